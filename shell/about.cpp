// The About box, with the logo drawn below its controls.
#include "platform/win32/win32_places.h"
#include "shell/shell.h"

namespace tavrin::shell {

namespace {

void DrawBitmapAt(HDC dc, int x, int y, HBITMAP bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetMapMode(memory, GetMapMode(dc));
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info))
        BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// Centred horizontally, its bottom edge 6 pixels above the client area's.
void DrawLogo(HWND dialog, HDC dc) {
    HBITMAP logo = LoadBitmapA(ShellInstance, "CompanyLogo");
    if (!logo) return;
    RECT client{};
    GetClientRect(dialog, &client);
    POINT corner{client.right, client.bottom};
    DPtoLP(dc, &corner, 1);
    SetMapMode(dc, MM_TEXT);
    DrawBitmapAt(dc, corner.x / 2 - 80, corner.y - 86, logo);
    DeleteObject(logo);
}

INT_PTR CALLBACK ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        win32::CentreOnScreen(dialog);
        SetFocus(GetDlgItem(dialog, IDOK));
        return FALSE;
    case WM_PAINT: {
        // Drawn on every repaint; the focus is left where it is, so that a repaint while
        // another program is in front does not take it.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(dialog, &paint);
        DrawLogo(dialog, dc);
        EndPaint(dialog, &paint);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowAbout() {
    const char* name = GetSystemMetrics(SM_CYSCREEN) > 400 ? "HELPABOUTBOXVGA" : "HELPABOUTBOXEGA";
    DialogBoxParamA(ShellInstance, name, MainWindow, ABOUT, 0);
}

} // namespace tavrin::shell
