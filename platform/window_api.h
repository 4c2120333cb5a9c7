// Windows, message boxes, keyboard state and yielding, as the core uses them.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/types.h"

namespace tavrin {

class WindowApi {
  public:
    virtual ~WindowApi() = default;

    virtual int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                           unsigned style) = 0;

    virtual Hwnd GetWindow(Hwnd window, unsigned relation) = 0;
    // At most max - 1 characters, as GetWindowText with a buffer of max bytes.
    virtual std::string GetWindowText(Hwnd window, int max) = 0;
    virtual void SetWindowText(Hwnd window, const std::string& text) = 0;
    virtual Hwnd GetActiveWindow() = 0;
    virtual Hwnd GetFocus() = 0;
    virtual bool IsIconic(Hwnd window) = 0;
    virtual bool IsZoomed(Hwnd window) = 0;
    virtual bool GetWindowRect(Hwnd window, Rect& rect) = 0;
    virtual bool ShowWindow(Hwnd window, int command) = 0;
    virtual int GetSystemMetrics(int index) = 0;

    // The 16-bit key state: low bit toggles at every press, high bit while held.
    virtual std::int16_t GetKeyState(int virtualKey) = 0;
    // The count of Ctrl+Break presses behind GetKeyState(VK_CANCEL), for hosts that keep one:
    // the run loop reads it directly instead of asking once a line. Null: ask GetKeyState.
    virtual const std::atomic<unsigned>* BreakPresses() const { return nullptr; }

    virtual bool IsWindow(Hwnd window) = 0;
    // Makes the window the active one, hidden or minimised as it is. Win32: the foreground
    // window, which other programs' windows can become.
    virtual bool SetActiveWindow(Hwnd window) = 0;
    // The previous focus window, 0 when the focus could not be set.
    virtual Hwnd SetFocus(Hwnd window) = 0;
    // Queues the message for the window's program and returns at once; nothing for handle 0.
    virtual bool PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // Shows the caption active (invert) or as it was.
    virtual bool FlashWindow(Hwnd window, bool invert) = 0;
    virtual bool MessageBeep(unsigned type) = 0;

    // PeekMessage(window, ..., never dispatching): lets other programs run. Keys and All leave
    // the queue as it is; Remove takes one message for the window off it and drops it. A host
    // may reach its queue only at a bounded interval (a few milliseconds): a loop that waits for
    // something also calls WaitForMessages.
    virtual void PeekMessage(Hwnd window, PeekKind kind) = 0;
    // Sleeps until input comes or ms milliseconds have passed: the one way a waiting loop
    // passes time. A simulated desktop moves its clock by ms and runs what falls due.
    virtual void WaitForMessages(unsigned ms) = 0;

    // Geometry, MDI and menus. A host that lacks them answers as a system would that has no
    // such window.
    // MoveWindow(window, x, y, width, height, TRUE): width and height are the rectangle's
    // extent, right - left and bottom - top.
    virtual bool MoveWindow(Hwnd /*window*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {
        return false;
    }
    // At most max - 1 characters, as GetClassName with a buffer of max bytes.
    virtual std::string GetClassName(Hwnd /*window*/, int /*max*/) { return {}; }
    virtual Hwnd GetDesktopWindow() { return 0; }
    // Lines up the minimised windows inside window (the desktop: the top-level icons); how many
    // were arranged.
    virtual unsigned ArrangeIconicWindows(Hwnd /*window*/) { return 0; }
    // Sends the message and returns the program's answer; a program that does not answer in
    // time, or a window that is none, gives 0.
    virtual std::intptr_t SendMessage(Hwnd /*window*/, unsigned /*message*/,
                                      std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
        return 0;
    }
    // Walks window's menu bar: every position but the last chooses a pop-up of the menu reached
    // so far, and id receives GetMenuItemID of the last (0 for a separator, MENU_NO_ITEM for a
    // pop-up or a position with no item). False when the window has no menu bar or a position
    // leads to no pop-up.
    virtual bool MenuItemId(Hwnd /*window*/, const int* /*positions*/, int /*count*/,
                            std::uint32_t& /*id*/) {
        return false;
    }
    // Sends WM_COMMAND id to window and waits until the program has handled it (a modal dialog
    // it opens has closed), asking broken() between waits. True when handled; false when
    // broken() said to stop or the window is none (the command then stays with the program).
    virtual bool SendCommand(Hwnd /*window*/, unsigned /*id*/,
                             const std::function<bool()>& /*broken*/) {
        return false;
    }

    // User windows: a shown WS_POPUP | WS_BORDER window of class MarvaneBClass titled
    // "UserWindow" at (x, y), width by height; 0 when none could be made. The owner is used
    // only when it is a window of ours.
    virtual Hwnd CreateUserWindow(int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                                  Hwnd /*owner*/) {
        return 0;
    }
    // Destroys a window of this program; false when it was not destroyed (another program's
    // window, which Win32 refuses, or none).
    virtual bool DestroyOwnWindow(Hwnd /*window*/) { return false; }
};

} // namespace tavrin
