#include "platform/win32/win32_input.h"

#include <vector>

#include "platform/win32/win32_handles.h"

namespace tavrin::win32 {

std::int16_t Win32Input::VkKeyScan(std::uint8_t ansi) {
    return ::VkKeyScanA(static_cast<CHAR>(ansi));
}

std::uint8_t Win32Input::AnsiToOem(std::uint8_t ansi) {
    char in[2] = {static_cast<char>(ansi), 0};
    char out[2] = {};
    CharToOemBuffA(in, out, 1);
    return static_cast<std::uint8_t>(out[0]);
}

std::uint32_t Win32Input::OemKeyScan(std::uint8_t oem) {
    return ::OemKeyScan(oem);
}

unsigned Win32Input::MapVirtualKey(unsigned code, unsigned type) {
    return MapVirtualKeyA(code, type);
}

std::string Win32Input::GetKeyNameText(std::uint32_t lParam, int max) {
    if (max <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(max));
    int n = GetKeyNameTextA(static_cast<LONG>(lParam), buffer.data(), max);
    return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

int Win32Input::ToAscii(unsigned virtualKey, unsigned scanCode, const std::uint8_t state[256],
                        char out[2]) {
    WORD chars = 0;
    int n = ::ToAscii(virtualKey, scanCode, state, &chars, 0);
    out[0] = static_cast<char>(chars & 0xFF);
    out[1] = static_cast<char>(chars >> 8);
    return n < 0 ? 0 : n;
}

void Win32Input::GetKeyboardState(std::uint8_t state[256]) {
    ::GetKeyboardState(state);
}

void Win32Input::SetKeyboardState(const std::uint8_t state[256]) {
    ::SetKeyboardState(const_cast<BYTE*>(state));
}

bool Win32Input::EnableHardwareInput(bool enable) {
    bool previous = hardwareInput_;
    hardwareInput_ = enable;
    return previous;
}

void Win32Input::PostKeyMessage(Hwnd target, unsigned message, std::uint32_t wParam,
                                std::uint32_t lParam) {
    if (target) PostMessageA(ToHwnd(target), message, wParam, static_cast<LPARAM>(lParam));
}

bool Win32Input::SetKeyboardHook(KeyHookProc, void*) {
    return false;
}

void Win32Input::UnhookKeyboard() {}

void Win32Input::DropKeyMessage() {
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
}

void Win32Input::WaitForInput() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
}

bool Win32Input::GetCursorPos(Point& point) {
    POINT p{};
    if (!::GetCursorPos(&p)) return false;
    point = {p.x, p.y};
    return true;
}

void Win32Input::MouseEvent(unsigned, int, int, Point) {}

bool Win32Input::ExitWindows(std::uint32_t, std::uint16_t) {
    return false;
}

} // namespace tavrin::win32
