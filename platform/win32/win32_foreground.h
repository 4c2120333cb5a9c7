// Gives the foreground back after a box or dialog of ours. Wine hands the activation to the
// box's owner when it closes, and during a run that is our hidden main window: the next line
// would see it as the active window (MESSAGE then CENTER moved the interpreter's own window).
#pragma once
#include "platform/win32/win32.h"

#include "platform/win32/win32_handles.h"

namespace tavrin::win32 {

class ForegroundKeeper {
  public:
    ForegroundKeeper() : before_(GetForegroundWindow()) {}
    ~ForegroundKeeper() {
        HWND now = GetForegroundWindow();
        if (now && (!OwnedByUs(now) || IsWindowVisible(now))) return;
        if (before_ && before_ != now && IsWindow(before_) && IsWindowVisible(before_))
            SetForegroundWindow(before_);
    }
    ForegroundKeeper(const ForegroundKeeper&) = delete;
    ForegroundKeeper& operator=(const ForegroundKeeper&) = delete;

  private:
    HWND before_;
};

} // namespace tavrin::win32
