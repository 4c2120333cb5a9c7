// The keyboard layout, key state, key messages, keyboard hooks and the mouse, as the keyboard and
// mouse commands use them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace tavrin {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A keyboard hook in the WH_KEYBOARD shape: code, wParam the virtual key, lParam the key data.
// Returns 1 to discard the key, 0 to pass it on.
using KeyHookProc = int (*)(void* context, int code, std::uint32_t wParam, std::uint32_t lParam);

class InputApi {
  public:
    virtual ~InputApi() = default;

    // The current layout's VkKeyScan: low byte the virtual key, high byte the shift state
    // (1 Shift, 2 Ctrl, 4 Alt); -1 when the layout cannot type the character.
    virtual std::int16_t VkKeyScan(std::uint8_t ansi) = 0;
    virtual std::uint8_t AnsiToOem(std::uint8_t ansi) = 0;
    // Low word the scan code, high word the shift state; 0xFFFFFFFF when there is none.
    virtual std::uint32_t OemKeyScan(std::uint8_t oem) = 0;
    // type 0: virtual key to scan code; 1: scan code to virtual key; 2: virtual key to character.
    virtual unsigned MapVirtualKey(unsigned code, unsigned type) = 0;
    // At most max - 1 characters.
    virtual std::string GetKeyNameText(std::uint32_t lParam, int max) = 0;
    // The characters the key makes with the given state: 0, 1 or 2, written to out.
    virtual int ToAscii(unsigned virtualKey, unsigned scanCode, const std::uint8_t state[256],
                        char out[2]) = 0;

    virtual void GetKeyboardState(std::uint8_t state[256]) = 0;
    virtual void SetKeyboardState(const std::uint8_t state[256]) = 0;
    // Returns the previous setting.
    virtual bool EnableHardwareInput(bool enable) = 0;

    // One key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR) for target,
    // delivered before the call returns.
    virtual void PostKeyMessage(Hwnd target, unsigned message, std::uint32_t wParam,
                                std::uint32_t lParam) = 0;

    // A keyboard hook for the whole desktop, for the length of one command.
    virtual bool SetKeyboardHook(KeyHookProc proc, void* context) = 0;
    virtual void UnhookKeyboard() = 0;
    // Takes one key message off our queue and drops it.
    virtual void DropKeyMessage() = 0;
    // One pass of a loop that waits for the hook: lets keys reach it, takes nothing.
    virtual void WaitForInput() = 0;

    virtual bool GetCursorPos(Point& point) = 0;
    // One mouse event: flags as mouse_event takes them, the relative motion, and the point a
    // move means to reach.
    virtual void MouseEvent(unsigned flags, int dx, int dy, Point target) = 0;

    // Ends the Windows session; true when it ends.
    virtual bool ExitWindows(std::uint32_t returnCode, std::uint16_t reserved) = 0;
};

// The system service of the DOS-session commands (TYPE, SETEXEC, GETEXEC, REBOOT, SHUTDOWN,
// READ); absent unless a provider is installed.
class SystemServiceApi {
  public:
    virtual ~SystemServiceApi() = default;

    virtual void TypeScanCodes(const std::uint8_t* codes, int length) = 0;
    virtual void SetExec(std::uint16_t flags, std::uint16_t first, std::uint16_t second) = 0;
    virtual void GetExec(std::uint16_t& flags, std::uint16_t& first, std::uint16_t& second) = 0;
    virtual void Reboot() = 0;
    virtual void Shutdown() = 0;
    virtual std::int16_t Read() = 0;
};

} // namespace tavrin
