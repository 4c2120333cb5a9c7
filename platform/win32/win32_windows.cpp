#include "platform/win32/win32_windows.h"

#include <vector>

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_platform.h"

namespace tavrin::win32 {

namespace {

BreakWatcher* g_watcher = nullptr;
std::atomic<bool> g_tickCountRead{false};

// How long a waiting loop's poll may sleep: short enough that WAIT keeps its precision.
constexpr DWORD kPollWaitMs = 1;
// How long one pass of a polling loop such as the splash's may wait.
constexpr DWORD kYieldWaitMs = 10;
// How often the key is polled where no hook can be set.
constexpr DWORD kBreakPollMs = 10;

bool OwnedByUs(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

} // namespace

void NoteTickCountRead() {
    g_tickCountRead.store(true, std::memory_order_relaxed);
}

BreakWatcher::~BreakWatcher() {
    if (thread_) {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, 1000);
        CloseHandle(thread_);
    }
    if (ready_) CloseHandle(ready_);
    if (g_watcher == this) g_watcher = nullptr;
}

void BreakWatcher::Start() {
    if (thread_) return;
    g_watcher = this;
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, &threadId_);
    if (thread_ && ready_) WaitForSingleObject(ready_, 5000);
}

DWORD WINAPI BreakWatcher::ThreadMain(LPVOID self) {
    static_cast<BreakWatcher*>(self)->Watch();
    return 0;
}

LRESULT CALLBACK BreakWatcher::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN) && g_watcher) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        if (key->vkCode == VK_CANCEL) g_watcher->presses_.fetch_add(1, std::memory_order_relaxed);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Win16's GetKeyState(VK_CANCEL) saw Ctrl+Break system-wide; Win32's is per thread and only
// sees keys that reach our queue, so a hook thread counts the presses for the whole desktop.
void BreakWatcher::Watch() {
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // gives the thread its queue
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, HookProc, GetModuleHandleA(nullptr), 0);
    SetEvent(ready_);
    if (hook) {
        // The hook is called while this thread waits for messages.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
        UnhookWindowsHookEx(hook);
        return;
    }
    bool held = false;
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_QUIT) return;
        bool down = (GetAsyncKeyState(VK_CANCEL) & 0x8000) != 0;
        if (down && !held) presses_.fetch_add(1, std::memory_order_relaxed);
        held = down;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kBreakPollMs, QS_ALLINPUT);
    }
}

int Win32Windows::MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                             unsigned style) {
    HWND ownerWindow = ToHwnd(owner);
    // A Win32 box owned by another program's window would disable that window and share its
    // input queue; such a box is shown without an owner.
    if (ownerWindow && (!::IsWindow(ownerWindow) || !OwnedByUs(ownerWindow))) ownerWindow = nullptr;
    // Win16 boxes came up on top; Win32 leaves a background program's box behind the
    // foreground window unless asked.
    return MessageBoxA(ownerWindow, text.c_str(), caption.c_str(), style | MB_SETFOREGROUND);
}

Hwnd Win32Windows::GetWindow(Hwnd window, unsigned relation) {
    return FromHwnd(::GetWindow(ToHwnd(window), relation));
}

std::string Win32Windows::GetWindowText(Hwnd window, int max) {
    if (max <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(max));
    int n = GetWindowTextA(ToHwnd(window), buffer.data(), max);
    return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

void Win32Windows::SetWindowText(Hwnd window, const std::string& text) {
    SetWindowTextA(ToHwnd(window), text.c_str());
}

// Win16's active window was the desktop's; Win32's GetActiveWindow only knows our thread's.
Hwnd Win32Windows::GetActiveWindow() {
    return FromHwnd(GetForegroundWindow());
}

// Likewise the focus: the focused window of the foreground window's thread.
Hwnd Win32Windows::GetFocus() {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return 0;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info)) return 0;
    return FromHwnd(info.hwndFocus);
}

bool Win32Windows::IsIconic(Hwnd window) {
    return ::IsIconic(ToHwnd(window)) != FALSE;
}

bool Win32Windows::IsZoomed(Hwnd window) {
    return ::IsZoomed(ToHwnd(window)) != FALSE;
}

bool Win32Windows::GetWindowRect(Hwnd window, Rect& rect) {
    RECT r{};
    if (!::GetWindowRect(ToHwnd(window), &r)) return false;
    rect = {r.left, r.top, r.right, r.bottom};
    return true;
}

bool Win32Windows::ShowWindow(Hwnd window, int command) {
    return ::ShowWindow(ToHwnd(window), command) != FALSE;
}

int Win32Windows::GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

std::int16_t Win32Windows::GetKeyState(int virtualKey) {
    // Ctrl+Break: the number of presses seen, so that every press changes what the run loop
    // compares with its value at the start of the run.
    if (virtualKey == VK_CANCEL) return static_cast<std::int16_t>(break_.Presses() & 0x7FFF);
    return ::GetKeyState(virtualKey);
}

// Win16's PeekMessage let other programs run; Win32 runs them anyway, so the run loop's peek
// once a line is only there to answer messages sent to our windows and keep them from looking
// hung. A real peek is a server round trip (tens of microseconds under Wine, the work of a
// thousand lines), so it is made only when the pacer says one is due, at a bounded interval. A
// waiting loop (which reads the tick count on every pass) peeks every pass and also sleeps briefly
// until input comes, so that it does not burn a core.
bool Win32Windows::IsWindow(Hwnd window) {
    return window && ::IsWindow(ToHwnd(window)) != FALSE;
}

bool Win32Windows::SetActiveWindow(Hwnd window) {
    return window && SetForegroundWindow(ToHwnd(window)) != FALSE;
}

Hwnd Win32Windows::SetFocus(Hwnd window) {
    return FromHwnd(::SetFocus(ToHwnd(window)));
}

bool Win32Windows::PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    // A null window would post to our own thread.
    return window && PostMessageA(ToHwnd(window), message, wParam, lParam) != FALSE;
}

bool Win32Windows::FlashWindow(Hwnd window, bool invert) {
    return window && ::FlashWindow(ToHwnd(window), invert ? TRUE : FALSE) != FALSE;
}

bool Win32Windows::MessageBeep(unsigned type) {
    return ::MessageBeep(type) != FALSE;
}

void Win32Windows::WaitForMessages(unsigned ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}

void Win32Windows::PeekMessage(Hwnd window, PeekKind) {
    bool waiting = g_tickCountRead.load(std::memory_order_relaxed);
    if (!waiting && !pacer_.Due()) return;
    MSG msg;
    PeekMessageA(&msg, ToHwnd(window), 0, 0, PM_NOREMOVE);
    pacer_.Peeked();
    if (waiting) {
        g_tickCountRead.store(false, std::memory_order_relaxed);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollWaitMs, QS_ALLINPUT);
    }
}

void YieldBriefly() {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kYieldWaitMs, QS_ALLINPUT);
}

} // namespace tavrin::win32
