// The simulated keyboard and mouse: a US layout, the desktop's key-state table, key messages
// applied to edit controls at once, keyboard hooks fed from queued presses, and a pointer.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "platform/input_api.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_event_log.h"
#include "platform/sim/sim_press.h"

namespace tavrin::sim {

class SimInput : public InputApi {
  public:
    SimInput(SimDesktop& desktop, SimEventLog& events) : desktop_(desktop), events_(events) {}

    // The keys a user presses while a hook waits, in order. A press that does not fit is
    // dropped: presses come from the command line, so the bound is never reached there.
    static constexpr std::size_t PRESS_LIMIT = 10000;
    void QueuePress(const KeyPress& press);
    std::size_t PendingPresses() const { return presses_.size(); }
    bool Hooked() const { return hook_ != nullptr; }

    std::int16_t VkKeyScan(std::uint8_t ansi) override;
    // The identity: a US keyboard types no character beyond ASCII, so nothing else reaches
    // OemKeyScan.
    std::uint8_t AnsiToOem(std::uint8_t ansi) override { return ansi; }
    std::uint32_t OemKeyScan(std::uint8_t oem) override;
    unsigned MapVirtualKey(unsigned code, unsigned type) override;
    std::string GetKeyNameText(std::uint32_t lParam, int max) override;
    int ToAscii(unsigned virtualKey, unsigned scanCode, const std::uint8_t state[256],
                char out[2]) override;
    void GetKeyboardState(std::uint8_t state[256]) override;
    void SetKeyboardState(const std::uint8_t state[256]) override;
    bool EnableHardwareInput(bool enable) override;
    void PostKeyMessage(Hwnd target, unsigned message, std::uint32_t wParam,
                        std::uint32_t lParam) override;
    bool SetKeyboardHook(KeyHookProc proc, void* context) override;
    void UnhookKeyboard() override;
    // Key messages reach the edit controls at once, so none ever waits in our queue.
    void DropKeyMessage() override {}
    void WaitForInput() override;
    bool GetCursorPos(Point& point) override;
    void MouseEvent(unsigned flags, int dx, int dy, Point target) override;
    bool ExitWindows(std::uint32_t returnCode, std::uint16_t reserved) override;

  private:
    // A key event that was passed on: the key state, then the focus window.
    void ApplyKey(const KeyEvent& event);
    // A key message for a window: an edit control's text changes.
    void Deliver(Hwnd target, unsigned message, std::uint32_t wParam);
    void StartCursor();

    SimDesktop& desktop_;
    SimEventLog& events_;
    bool hardwareInput_ = true;

    std::deque<KeyPress> presses_;
    KeyEvent current_[MAX_PRESS_EVENTS];
    int currentCount_ = 0;
    int currentNext_ = 0;
    KeyHookProc hook_ = nullptr;
    void* hookContext_ = nullptr;
    bool breakPressed_ = false;

    // The caret of the edit control last typed into; another control's starts at its end.
    Hwnd caretWindow_ = 0;
    std::size_t caret_ = 0;

    bool cursorSet_ = false;
    Point cursor_;
};

} // namespace tavrin::sim
