// The keyboard layout, key state, key messages, keyboard hooks and the mouse over Win32.
#pragma once
#include "platform/win32/win32.h"

#include "platform/input_api.h"

namespace tavrin::win32 {

class BreakWatcher;

class Win32Input : public InputApi {
  public:
    // The watcher whose low-level hook tells when an injected key has left the input queue.
    void PaceWith(const BreakWatcher* watcher) { watcher_ = watcher; }

    std::int16_t VkKeyScan(std::uint8_t ansi) override;
    std::uint8_t AnsiToOem(std::uint8_t ansi) override;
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
    void DropKeyMessage() override;
    void WaitForInput() override;
    bool GetCursorPos(Point& point) override;
    void MouseEvent(unsigned flags, int dx, int dy, Point target) override;
    bool ExitWindows(std::uint32_t returnCode, std::uint16_t reserved) override;

  private:
    // Injects the events and returns once the focus window has handled them.
    void Deliver(INPUT* inputs, UINT count, HWND fallback);
    void WaitUntilSeen(unsigned before, UINT count);

    const BreakWatcher* watcher_ = nullptr;
    bool missedLast_ = false;
    // The modifiers we hold down (Shift, Ctrl, Alt), as last pressed: 0 when released.
    struct HeldKey {
        bool down = false;
        WORD scan = 0;
        DWORD extended = 0;
    };
    HeldKey held_[3];
};

} // namespace tavrin::win32
