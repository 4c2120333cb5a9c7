#include "platform/win32/win32_input.h"

#include <cstdio>
#include <vector>

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_windows.h"

namespace tavrin::win32 {

namespace {

// How long an injected event may take to pass the break watcher's hook, and how long the focus
// window may take to answer: a hung target must not hang the script.
constexpr DWORD kSeenWaitMs = 500;
constexpr UINT kAnswerMs = 500;
// A key event reaches the target's queue after the hooks; the first answer can come before the
// key is taken, the second after its WM_KEYDOWN, the third after the WM_CHAR it made.
constexpr int kSyncs = 3;
// Where no hook can tell when an event has passed, it is given this long.
constexpr DWORD kUnpacedMs = 5;
// One pass of the GETKEY/GETCHAR wait loop.
constexpr DWORD kWaitForInputMs = 10;

constexpr std::uint32_t kExtendedBit = 1u << 24;
constexpr std::uint32_t kContextBit = 1u << 29;
constexpr std::uint32_t kPreviousBit = 1u << 30;
constexpr std::uint32_t kTransitionBit = 1u << 31;

const char kExitWindowsLog[] = "TAVRIN_EXITWINDOWS_LOG";

// The keyboard's focus window, whatever thread has it: SendInput delivers there.
HWND ForegroundFocus() {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return nullptr;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info)) return nullptr;
    return info.hwndFocus ? info.hwndFocus : info.hwndActive;
}

void Sync(HWND window) {
    if (!window) return;
    for (int i = 0; i < kSyncs; ++i) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &result))
            return;
    }
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

// The key hook of the running GETKEY or GETCHAR: a low-level hook has no context of its own,
// and only the interpreter's thread sets one.
struct KeyHook {
    HHOOK hook = nullptr;
    KeyHookProc proc = nullptr;
    void* context = nullptr;
    bool down[256] = {};
};
KeyHook g_keyHook;

// WH_KEYBOARD names a modifier without its side.
DWORD SidelessKey(DWORD vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

// A low-level event as the WH_KEYBOARD hook of the target's thread would have seen it.
LRESULT CALLBACK LowLevelKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION || !g_keyHook.proc) return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    DWORD vk = SidelessKey(key->vkCode) & 0xFF;
    bool up = (key->flags & LLKHF_UP) != 0;
    std::uint32_t data = 1 | (key->scanCode & 0xFF) << 16;
    if (key->flags & LLKHF_EXTENDED) data |= kExtendedBit;
    // A swallowed Alt never reaches the key state, so the hook's own record of it counts too.
    bool alt = vk == VK_MENU ? !up : g_keyHook.down[VK_MENU];
    if ((key->flags & LLKHF_ALTDOWN) || alt) data |= kContextBit;
    if (up)
        data |= kPreviousBit | kTransitionBit;
    else if (g_keyHook.down[vk])
        data |= kPreviousBit; // a repeat
    g_keyHook.down[vk] = !up;
    int result = g_keyHook.proc(g_keyHook.context, HC_ACTION, vk, data);
    // Ctrl+Break always goes on to the break watcher, or the wait could not be broken off.
    if (result == 1 && vk != VK_CANCEL) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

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

// Our thread's table does not see modifiers held while a low-level hook runs; the desktop's
// state does, so the held bits of Shift, Ctrl and Alt come from it.
void Win32Input::GetKeyboardState(std::uint8_t state[256]) {
    ::GetKeyboardState(state);
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL,
                    VK_LMENU, VK_RMENU}) {
        bool held = (GetAsyncKeyState(key) & 0x8000) != 0;
        state[key] = static_cast<std::uint8_t>(held ? state[key] | 0x80 : state[key] & ~0x80);
    }
}

// SetKeyboardState only changes our own thread's view. A lock key that must change is pressed
// once for the whole desktop, and our thread then takes the whole table as given.
void Win32Input::SetKeyboardState(const std::uint8_t state[256]) {
    BYTE current[256] = {};
    ::GetKeyboardState(current);
    INPUT taps[6];
    UINT count = 0;
    for (BYTE vk : {BYTE{VK_CAPITAL}, BYTE{VK_NUMLOCK}, BYTE{VK_SCROLL}}) {
        if (((current[vk] ^ state[vk]) & 1) == 0) continue;
        DWORD extended = vk == VK_NUMLOCK ? KEYEVENTF_EXTENDEDKEY : 0;
        WORD scan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        taps[count++] = KeyInput(vk, scan, extended);
        taps[count++] = KeyInput(vk, scan, extended | KEYEVENTF_KEYUP);
    }
    if (count) Deliver(taps, count, nullptr);
    ::SetKeyboardState(const_cast<BYTE*>(state));
}

// Win32 has no EnableHardwareInput, and BlockInput needs rights (Wine lacks it) and would lock
// the user out if we died mid-command; input is never disabled, so it was always enabled.
bool Win32Input::EnableHardwareInput(bool) {
    return true;
}

// A posted key message meets a keyboard state that is the target thread's and not ours, and
// never passes the translation of Alt and Ctrl shortcuts; injected input does both. Each message
// is injected alone and paced, so that the whole text has arrived when the command ends.
void Win32Input::PostKeyMessage(Hwnd target, unsigned message, std::uint32_t wParam,
                                std::uint32_t lParam) {
    if (!target) return;
    INPUT inputs[5];
    UINT count = 0;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD vk = static_cast<WORD>(wParam & 0xFF);
        WORD scan = static_cast<WORD>((lParam >> 16) & 0xFF);
        if (!scan) scan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        DWORD extended = (lParam & kExtendedBit) ? KEYEVENTF_EXTENDEDKEY : 0;
        bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
        DWORD flags = extended | (up ? KEYEVENTF_KEYUP : 0);
        constexpr WORD kModifiers[3] = {VK_SHIFT, VK_CONTROL, VK_MENU};
        bool modifier = false;
        for (int m = 0; m < 3; ++m)
            if (vk == kModifiers[m]) {
                held_[m] = {!up, scan, extended};
                modifier = true;
            }
        // Wine's X driver takes the modifiers from the X keyboard when the focus moves to another
        // window, which releases the ones we pressed: a key that needs them presses them again.
        if (!modifier && !up)
            for (int m = 0; m < 3; ++m)
                if (held_[m].down && !(GetAsyncKeyState(kModifiers[m]) & 0x8000))
                    inputs[count++] = KeyInput(kModifiers[m], held_[m].scan, held_[m].extended);
        inputs[count++] = KeyInput(vk, scan, flags);
        bool lock = vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
        if (lock && !(flags & KEYEVENTF_KEYUP)) {
            // The lock toggles for the desktop, but our thread, which takes no input, may not
            // see it yet; its state follows, so that the next SetKeyboardState keeps it.
            BYTE state[256] = {};
            ::GetKeyboardState(state);
            BYTE before = state[vk] & 1;
            Deliver(inputs, count, ToHwnd(target));
            ::GetKeyboardState(state);
            if ((state[vk] & 1) == before) {
                state[vk] ^= 1;
                ::SetKeyboardState(state);
            }
            return;
        }
        break;
    }
    case WM_CHAR: {
        // A character the layout cannot make: typed as itself.
        char ansi = static_cast<char>(wParam & 0xFF);
        wchar_t wide = 0;
        if (MultiByteToWideChar(CP_ACP, 0, &ansi, 1, &wide, 1) != 1) return;
        inputs[count++] = KeyInput(0, wide, KEYEVENTF_UNICODE);
        inputs[count++] = KeyInput(0, wide, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
        break;
    }
    default:
        return;
    }
    Deliver(inputs, count, ToHwnd(target));
}

void Win32Input::Deliver(INPUT* inputs, UINT count, HWND fallback) {
    unsigned before = watcher_ ? watcher_->KeyEvents() : 0;
    UINT sent = SendInput(count, inputs, sizeof(INPUT));
    if (sent == 0) return;
    WaitUntilSeen(before, sent);
    HWND focus = ForegroundFocus();
    Sync(focus ? focus : fallback);
}

void Win32Input::WaitUntilSeen(unsigned before, UINT count) {
    if (!watcher_ || !watcher_->Hooked() || !watcher_->KeySeen()) {
        Sleep(kUnpacedMs);
        return;
    }
    // Windows drops a hook that was too slow; once a wait has run out, the next are short.
    ULONGLONG deadline = GetTickCount64() + (missedLast_ ? kUnpacedMs : kSeenWaitMs);
    while (watcher_->KeyEvents() - before < count) {
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            missedLast_ = true;
            return;
        }
        WaitForSingleObject(watcher_->KeySeen(), static_cast<DWORD>(deadline - now));
    }
    missedLast_ = false;
}

// Win16's WH_KEYBOARD hook saw every key of the desktop; Win32's needs a DLL in every process
// of each bitness and misses nothing only as a low-level hook, which is called while the
// installing thread waits for messages.
bool Win32Input::SetKeyboardHook(KeyHookProc proc, void* context) {
    if (!proc || g_keyHook.hook) return false;
    g_keyHook = KeyHook{};
    g_keyHook.proc = proc;
    g_keyHook.context = context;
    g_keyHook.hook =
        SetWindowsHookExA(WH_KEYBOARD_LL, LowLevelKeyHook, GetModuleHandleA(nullptr), 0);
    if (!g_keyHook.hook) g_keyHook.proc = nullptr;
    return g_keyHook.hook != nullptr;
}

void Win32Input::UnhookKeyboard() {
    if (g_keyHook.hook) UnhookWindowsHookEx(g_keyHook.hook);
    g_keyHook = KeyHook{};
}

void Win32Input::DropKeyMessage() {
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
}

void Win32Input::WaitForInput() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitForInputMs, QS_ALLINPUT);
    // The hook is called from within the peek; nothing is taken off the queue.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

bool Win32Input::GetCursorPos(Point& point) {
    POINT p{};
    if (!::GetCursorPos(&p)) return false;
    point = {p.x, p.y};
    return true;
}

namespace {

// How long a move may take to reach the pointer's position.
constexpr DWORD kMoveWaitMs = 150;

LONG Clamped(LONG pixel, int size) {
    if (pixel > size - 1) pixel = size - 1;
    return pixel < 0 ? 0 : pixel;
}

// The absolute coordinate whose pixel is exactly `pixel`: Windows maps it back as n * size / 65536.
LONG Normalized(LONG pixel, int size) {
    if (size <= 0) return 0;
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + size - 1) / size);
}

// Wine may take its pointer to the screen's last column only when it next asks its driver,
// 100 ms after the move.
void WaitForPointer(POINT target) {
    ULONGLONG deadline = GetTickCount64() + kMoveWaitMs;
    POINT at{};
    while (::GetCursorPos(&at) && (at.x != target.x || at.y != target.y) &&
           GetTickCount64() < deadline)
        Sleep(1);
}

} // namespace

// Win16's mouse driver moved by mickeys that the script's divisor had undone; Wine accelerates
// relative motion, so a move goes straight to the point it means to reach.
void Win32Input::MouseEvent(unsigned flags, int, int, Point target) {
    INPUT inputs[2] = {};
    UINT count = 0;
    const bool moves = (flags & MOUSEEVENTF_MOVE) != 0;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const POINT to{Clamped(target.x, width), Clamped(target.y, height)};
    if (moves) {
        INPUT& move = inputs[count++];
        move.type = INPUT_MOUSE;
        move.mi.dx = Normalized(to.x, width);
        move.mi.dy = Normalized(to.y, height);
        move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    const unsigned buttons = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTDOWN |
                             MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_MIDDLEUP;
    if (flags & buttons) {
        // Wine sends a button event with no position where the pointer was one move before:
        // the press carries the point the pointer is at now.
        POINT now{};
        if (!::GetCursorPos(&now)) now = to;
        if (moves) now = to;
        INPUT& press = inputs[count++];
        press.type = INPUT_MOUSE;
        press.mi.dx = Normalized(Clamped(now.x, width), width);
        press.mi.dy = Normalized(Clamped(now.y, height), height);
        press.mi.dwFlags = (flags & buttons) | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    if (count == 0 || SendInput(count, inputs, sizeof(INPUT)) == 0) return;
    // The window under the pointer has handled the event before the next command.
    POINT at{};
    if (moves)
        at = to;
    else
        ::GetCursorPos(&at);
    Sync(WindowFromPoint(at));
    if (moves) WaitForPointer(to);
}

// ExitWindowsEx is asynchronous: TRUE means the session is ending. With TAVRIN_EXITWINDOWS_LOG
// set, the call is only recorded, so that tests never end a session.
bool Win32Input::ExitWindows(std::uint32_t returnCode, std::uint16_t reserved) {
    DWORD size = GetEnvironmentVariableA(kExitWindowsLog, nullptr, 0);
    if (size > 0) {
        std::vector<char> path(size);
        DWORD n = GetEnvironmentVariableA(kExitWindowsLog, path.data(), size);
        if (n > 0 && n < size) {
            if (std::FILE* log = std::fopen(path.data(), "ab")) {
                std::fprintf(log, "ExitWindowsEx %lu %u\n", static_cast<unsigned long>(returnCode),
                             static_cast<unsigned>(reserved));
                std::fclose(log);
            }
        }
        return false;
    }
    return ExitWindowsEx(EWX_LOGOFF, reserved) != FALSE;
}

} // namespace tavrin::win32
