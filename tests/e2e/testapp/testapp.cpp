// testapp: a small program for the end-to-end tests to act on, with a known window, menu and
// (optionally) MDI documents, that writes what happens to it into a log.
//
//   testapp TITLE [mdi] [LOGFILE] [hidden]
//
// TITLE is the frame's title, with underscores for blanks (so that it can be one word of a
// command line). The frame (class TargetFrame) starts at (120, 80)-(620, 440) and is shown
// with the show command it was started with; `hidden` leaves it hidden. Its menu:
//   File: New 101, Open 102, -, Recent > (One 111, Two 112), -, Exit 103
//   Window (with mdi only): Tile 301, Cascade 302
//   Help: About 201 (a modal box "About Target"), Disabled item 202 (grayed)
// With `mdi` the frame holds an MDI client with the documents "Doc One", "Doc Two" and
// "doc three" (class TargetDoc, ids 1000 up), made in that order so that the last is active.
// Each log line is "MS EVENT" (MS the tick count), appended and flushed at once:
//   WM_COMMAND id=N | WM_SYSCOMMAND 0xNNNN | WM_NCACTIVATE 0|1 | WM_ACTIVATE N |
//   frame WM_SETFOCUS | child "T" WM_SETFOCUS | child "T" WM_MDIACTIVATE active=0|1 |
//   WM_CLOSE | about box closed
// It closes on SC_CLOSE, WM_CLOSE and File > Exit.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kLeft = 120, kTop = 80, kRight = 620, kBottom = 440;
constexpr UINT kFirstDocumentId = 1000;
// Documents overlap as a cascade would place them, at a known place.
constexpr int kDocumentStep = 22, kDocumentWidth = 240, kDocumentHeight = 160;

enum : UINT {
    kNew = 101,
    kOpen = 102,
    kExit = 103,
    kOne = 111,
    kTwo = 112,
    kAbout = 201,
    kDisabled = 202,
    kTile = 301,
    kCascade = 302,
};

std::FILE* g_log = nullptr;
HWND g_client = nullptr;

void Log(const std::string& event) {
    if (!g_log) return;
    std::fprintf(g_log, "%lu %s\n", static_cast<unsigned long>(GetTickCount()), event.c_str());
    std::fflush(g_log);
}

std::string TitleOf(HWND w) {
    char text[256] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

HMENU BuildMenu(bool mdi) {
    HMENU recent = CreatePopupMenu();
    AppendMenuA(recent, MF_STRING, kOne, "One");
    AppendMenuA(recent, MF_STRING, kTwo, "Two");
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kNew, "New");
    AppendMenuA(file, MF_STRING, kOpen, "Open");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Recent");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kExit, "Exit");
    HMENU help = CreatePopupMenu();
    AppendMenuA(help, MF_STRING, kAbout, "About");
    AppendMenuA(help, MF_STRING | MF_GRAYED, kDisabled, "Disabled item");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
    if (mdi) {
        HMENU window = CreatePopupMenu();
        AppendMenuA(window, MF_STRING, kTile, "Tile");
        AppendMenuA(window, MF_STRING, kCascade, "Cascade");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "Window");
    }
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "Help");
    return bar;
}

LRESULT PassOn(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return g_client ? DefFrameProcA(w, g_client, m, wp, lp) : DefWindowProcA(w, m, wp, lp);
}

LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_COMMAND: {
        UINT id = LOWORD(wp);
        Log("WM_COMMAND id=" + std::to_string(id));
        switch (id) {
        case kExit:
            SendMessageA(w, WM_CLOSE, 0, 0);
            return 0;
        case kAbout:
            MessageBoxA(w, "The end-to-end test program", "About Target", MB_OK);
            Log("about box closed");
            return 0;
        case kTile:
            if (g_client) SendMessageA(g_client, WM_MDITILE, 0, 0);
            return 0;
        case kCascade:
            if (g_client) SendMessageA(g_client, WM_MDICASCADE, 0, 0);
            return 0;
        default:
            break;
        }
        break;
    }
    case WM_SYSCOMMAND: {
        char text[32];
        std::snprintf(text, sizeof text, "WM_SYSCOMMAND 0x%04x",
                      static_cast<unsigned>(wp & 0xFFF0));
        Log(text);
        break;
    }
    case WM_NCACTIVATE:
        Log(std::string("WM_NCACTIVATE ") + (wp ? "1" : "0"));
        break;
    case WM_ACTIVATE:
        Log("WM_ACTIVATE " + std::to_string(LOWORD(wp)));
        break;
    case WM_SETFOCUS:
        Log("frame WM_SETFOCUS");
        break;
    case WM_CLOSE:
        Log("WM_CLOSE");
        DestroyWindow(w);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return PassOn(w, m, wp, lp);
}

LRESULT CALLBACK DocumentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_SETFOCUS:
        Log("child \"" + TitleOf(w) + "\" WM_SETFOCUS");
        break;
    case WM_MDIACTIVATE:
        Log("child \"" + TitleOf(w) +
            "\" WM_MDIACTIVATE active=" + (reinterpret_cast<HWND>(lp) == w ? "1" : "0"));
        break;
    default:
        break;
    }
    return DefMDIChildProcA(w, m, wp, lp);
}

void AddDocument(const char* title, int index) {
    MDICREATESTRUCTA create{};
    create.szClass = "TargetDoc";
    create.szTitle = title;
    create.hOwner = GetModuleHandleA(nullptr);
    create.x = index * kDocumentStep;
    create.y = index * kDocumentStep;
    create.cx = kDocumentWidth;
    create.cy = kDocumentHeight;
    SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create));
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    if (__argc < 2) {
        MessageBoxA(nullptr, "usage: testapp TITLE [mdi] [LOGFILE] [hidden]", "testapp", MB_OK);
        return 2;
    }
    std::string title = __argv[1];
    for (char& c : title)
        if (c == '_') c = ' ';
    bool mdi = false, hidden = false;
    const char* logName = nullptr;
    for (int i = 2; i < __argc; ++i) {
        if (lstrcmpiA(__argv[i], "mdi") == 0)
            mdi = true;
        else if (lstrcmpiA(__argv[i], "hidden") == 0)
            hidden = true;
        else
            logName = __argv[i];
    }
    if (logName) g_log = std::fopen(logName, "ab");

    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    frameClass.lpszClassName = "TargetFrame";
    WNDCLASSA documentClass{};
    documentClass.lpfnWndProc = DocumentProc;
    documentClass.hInstance = instance;
    documentClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    documentClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    documentClass.lpszClassName = "TargetDoc";
    if (!RegisterClassA(&frameClass) || !RegisterClassA(&documentClass)) return 1;

    HWND frame =
        CreateWindowA("TargetFrame", title.c_str(), WS_OVERLAPPEDWINDOW, kLeft, kTop,
                      kRight - kLeft, kBottom - kTop, nullptr, BuildMenu(mdi), instance, nullptr);
    if (!frame) return 1;
    if (mdi) {
        // No window menu: the menu stays as listed above, with no document entries added.
        CLIENTCREATESTRUCT client{nullptr, kFirstDocumentId};
        RECT area{};
        GetClientRect(frame, &area);
        g_client = CreateWindowA("MDICLIENT", nullptr,
                                 WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE,
                                 0, 0, area.right, area.bottom, frame, nullptr, instance, &client);
        if (!g_client) return 1;
        AddDocument("Doc One", 0);
        AddDocument("Doc Two", 1);
        AddDocument("doc three", 2);
    }
    if (!hidden) {
        ShowWindow(frame, show);
        UpdateWindow(frame);
    }

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (g_client && TranslateMDISysAccel(g_client, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (g_log) std::fclose(g_log);
    return 0;
}
