/*
 * Creates popup windows that remember what was drawn into them, and draws colour, text and bitmaps
 * into windows. CreateUserWindow stores a picture for the new window in g_backings, then puts
 * UserWindowProc in front of the class's procedure. The drawing methods hand a paint function to
 * Draw, which runs it on the window's DC and then on the picture; UserWindowProc answers WM_PAINT
 * by copying from that picture. A window without an entry is drawn on the screen only.
 */
#include "platform/win32/win32_drawing.h"

#include <functional>
#include <map>
#include <string>

#include "platform/win32/win32_handles.h"

namespace tavrin::win32 {

namespace {

constexpr const char* kUserClass = "MarvaneBClass";
constexpr const char* kUserTitle = "UserWindow";

// What a user window shows: a picture of its client area, white at first, that every drawing
// goes into as well as onto the screen.
struct Backing {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    WNDPROC previous = nullptr;
};

std::map<HWND, Backing> g_backings;

Backing* BackingOf(HWND window) {
    auto found = g_backings.find(window);
    return found == g_backings.end() ? nullptr : &found->second;
}

// The DC gets its first bitmap back before anything is deleted, since GDI does not delete a bitmap
// that is still selected. The fields end null, so a second call does nothing.
void FreePicture(Backing& b) {
    if (b.dc) {
        SelectObject(b.dc, b.old);
        DeleteDC(b.dc);
    }
    if (b.bitmap) DeleteObject(b.bitmap);
    b.dc = nullptr;
    b.bitmap = nullptr;
    b.old = nullptr;
}

// On failure b.dc stays null, which means no picture: painting then goes to the previous procedure
// and Draw reaches only the screen.
void MakePicture(HWND window, Backing& b) {
    RECT client{};
    GetClientRect(window, &client);
    int w = client.right > 0 ? client.right : 1;
    int h = client.bottom > 0 ? client.bottom : 1;
    HDC screen = GetDC(window);
    if (!screen) return;
    b.dc = CreateCompatibleDC(screen);
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and one
    // compatible with it would be monochrome too.
    b.bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(window, screen);
    if (!b.dc || !b.bitmap) {
        FreePicture(b);
        return;
    }
    b.old = SelectObject(b.dc, b.bitmap);
    RECT all{0, 0, w, h};
    FillRect(b.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

LRESULT CALLBACK UserWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Backing* b = BackingOf(window);
    WNDPROC previous = b ? b->previous : DefWindowProcA;
    switch (message) {
    case WM_ERASEBKGND:
        if (b && b->dc) return 1;
        break;
    case WM_PAINT:
        if (b && b->dc) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            const RECT& r = paint.rcPaint;
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, b->dc, r.left, r.top,
                   SRCCOPY);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        // The previous procedure gets this last message first; then the entry goes, because the
        // system may give the same handle value to a later window.
        LRESULT result = CallWindowProcA(previous, window, message, wParam, lParam);
        if (b) {
            FreePicture(*b);
            g_backings.erase(window);
        }
        return result;
    }
    default:
        break;
    }
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

// Draws with paint into the window and, for a user window, into its picture too. The drawing
// reaches the screen at the next look at the queue, so one is made here.
DrawResult Draw(Hwnd handle, const std::function<bool(HDC, HWND)>& paint) {
    HWND window = ToHwnd(handle);
    if (!handle || !IsWindow(window)) return DrawResult::NoDc;
    HDC dc = GetDC(window);
    if (!dc) return DrawResult::NoDc;
    SetMapMode(dc, MM_TEXT);
    bool ok = paint(dc, window);
    ReleaseDC(window, dc);
    if (!ok) return DrawResult::Failed;
    // paint runs a second time here, so it must give the same result twice. After a failed first
    // run the picture stays as it was.
    if (Backing* b = BackingOf(window); b && b->dc) paint(b->dc, window);
    GdiFlush();
    MSG msg;
    // PM_NOREMOVE leaves posted messages queued, but the call delivers messages sent from other
    // threads, so window procedures can run before Draw returns.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    return DrawResult::Ok;
}

} // namespace

HWND CreateUserWindow(int x, int y, int width, int height, HWND owner) {
    HWND window = CreateWindowA(kUserClass, kUserTitle, WS_POPUP | WS_BORDER, x, y, width, height,
                                owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    Backing& b = g_backings[window];
    // The picture is filled before UserWindowProc is installed and the window shown, so the first
    // WM_PAINT already finds it.
    MakePicture(window, b);
    b.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UserWindowProc)));
    ShowWindow(window, SW_SHOW);
    return window;
}

DrawResult Win32Drawing::PaintClient(Hwnd window, Rgb colour) {
    return Draw(window, [colour](HDC dc, HWND w) {
        RECT client{};
        if (!GetClientRect(w, &client)) return false;
        HRGN region = CreateRectRgn(0, 0, client.right, client.bottom);
        LOGBRUSH style{BS_SOLID, RGB(colour.red, colour.green, colour.blue), 0};
        HBRUSH brush = CreateBrushIndirect(&style);
        if (region && brush) {
            HGDIOBJ old = SelectObject(dc, brush);
            PaintRgn(dc, region);
            SelectObject(dc, old);
        }
        if (brush) DeleteObject(brush);
        if (region) DeleteObject(region);
        return true;
    });
}

DrawResult Win32Drawing::TextOut(Hwnd window, int x, int y, std::string_view text) {
    std::string line(text);
    return Draw(window, [&](HDC dc, HWND) {
        ::TextOutA(dc, x, y, line.c_str(), static_cast<int>(line.size()));
        return true;
    });
}

DrawResult Win32Drawing::DrawBitmap(Hwnd window, int x, int y, const BitmapFile& file) {
    // The core has checked that the headers and the pixels lie inside the bytes.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.bytes.data() + 14);
    // bitsOffset counts from the start of the file: with a 40-byte info header and no colour table
    // it is 14 + 40 = 54.
    const auto* bits = file.bytes.data() + file.bitsOffset;
    return Draw(window, [&](HDC dc, HWND) {
        HBITMAP picture =
            CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
        if (!picture) return false;
        HDC memory = CreateCompatibleDC(dc);
        bool ok = memory != nullptr;
        if (ok) {
            HGDIOBJ old = SelectObject(memory, picture);
            // The bitmap's size in pixels is used below as logical units, which holds because Draw
            // set MM_TEXT, one unit to a pixel.
            SetMapMode(memory, GetMapMode(dc));
            BITMAP size{};
            GetObjectA(picture, sizeof size, &size);
            BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        DeleteObject(picture);
        return ok;
    });
}

} // namespace tavrin::win32
