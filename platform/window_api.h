// Windows, message boxes, keyboard state and yielding, as the core uses them.
#pragma once
#include <atomic>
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

    // PeekMessage(window, all, PM_NOREMOVE): lets other programs run. A host may reach its queue
    // only at a bounded interval (a few milliseconds) unless the tick count was read since the
    // last call: a loop that waits for something must read the clock, as the waiting commands do.
    virtual void PeekMessage(Hwnd window) = 0;
};

} // namespace tavrin
