// The window classes, the start-up splash, the main window and its edit control.
#include "res/resource.h"
#include "shell/shell.h"

namespace tavrin::shell {

HINSTANCE ShellInstance = nullptr;
HWND MainWindow = nullptr;
HWND EditorWindow = nullptr;
bool BatchMode = false;

namespace {

constexpr const char* kSplashCaption = "Tavrin 1.30";
constexpr DWORD kSplashMs = 1990;
constexpr int kSplashWidth = 400;
constexpr int kSplashHeight = 300;

bool RegisterClassWith(HINSTANCE instance, const char* name, WNDPROC procedure, const char* menu) {
    WNDCLASSA wc{};
    wc.style = 0;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "ProgramIcon");
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = menu;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

HWND CreateSplash(HINSTANCE instance) {
    const DWORD style = WS_POPUP | WS_CAPTION;
    // A Win32 frame is wider than Win16's, so the window is sized from the client area that
    // shows the whole bitmap, at the place Win16 gave it.
    RECT frame{0, 0, kSplashWidth, kSplashHeight};
    AdjustWindowRect(&frame, style, FALSE);
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - 202;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - 151;
    return CreateWindowA(kPlainClass, "", style, x, y, frame.right - frame.left,
                         frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
}

void DrawSplashBitmap(HWND splash, HDC dc) {
    HBITMAP bitmap = LoadBitmapA(ShellInstance, "BMPSW130");
    ShowWindow(splash, SW_SHOW);
    SetMapMode(dc, MM_TEXT);
    if (HDC memory = CreateCompatibleDC(dc)) {
        SetMapMode(memory, GetMapMode(dc));
        BITMAP info{};
        if (bitmap && GetObjectA(bitmap, sizeof info, &info)) {
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
        }
        DeleteDC(memory);
    }
    ReleaseDC(splash, dc);
    if (bitmap) DeleteObject(bitmap);
}

// Shown once, for two seconds, on every start; no message is taken meanwhile, so it is not
// repainted.
void ShowSplash(HWND splash) {
    if (HDC dc = GetDC(splash)) {
        DrawSplashBitmap(splash, dc);
        SetWindowTextA(splash, kSplashCaption);
        DWORD start = GetTickCount();
        while (GetTickCount() - start < kSplashMs)
            win32::YieldBriefly();
    }
    // Win16 left a splash without a device context in place, never shown; it goes in any case.
    DestroyWindow(splash);
}

} // namespace

bool RegisterShellClasses(HINSTANCE instance) {
    if (!RegisterClassWith(instance, kMainClass, TAVRINMAINPROC, "MarvaneMenu")) return false;
    return RegisterClassWith(instance, kPlainClass, DefWindowProcA, nullptr);
}

bool CreateShellWindows(HINSTANCE instance, int showCommand, const std::string& scriptName) {
    ShellInstance = instance;
    HWND splash = CreateSplash(instance);
    if (!splash) return false;

    MainWindow = CreateWindowA(kMainClass, "Tavrin - (untitled)", WS_OVERLAPPEDWINDOW,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                               nullptr, instance, nullptr);
    if (!MainWindow) {
        DestroyWindow(splash);
        return false;
    }
    RECT client{};
    GetClientRect(MainWindow, &client);
    // Created with our instance, the control keeps its text in a local block that
    // EM_GETHANDLE and EM_SETHANDLE hand over. WS_HSCROLL keeps long lines unwrapped, so that
    // each runs as one line.
    EditorWindow = CreateWindowA(
        "Edit", nullptr,
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
        client.right - client.left, client.bottom - client.top, MainWindow,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_EDITOR)), instance, nullptr);
    if (!EditorWindow) {
        DestroyWindow(splash);
        DestroyWindow(MainWindow);
        MainWindow = nullptr;
        return false;
    }
    // Wine's default limit is 30000: a loaded script up to the 32767 bytes that Open takes
    // could not be typed into, and Insert would put nothing in.
    SendMessageA(EditorWindow, EM_LIMITTEXT, 32767, 0);
    System().editor.Attach(MainWindow, EditorWindow);
    System().dialogs.Attach(MainWindow, instance);

    if (!scriptName.empty()) {
        showCommand = SW_SHOWMINIMIZED;
        BatchMode = true;
    }
    ShowSplash(splash);
    ShowWindow(MainWindow, showCommand);
    UpdateWindow(MainWindow);
    return true;
}

} // namespace tavrin::shell
