#include "platform/win32/win32_windows.h"

#include <vector>

#include "platform/win32/win32_drawing.h"
#include "platform/win32/win32_foreground.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_platform.h"

namespace tavrin::win32 {

namespace {

// How long a snapshot of the window list serves the walk that took it.
constexpr DWORD kWalkValidMs = 100;
// How long ACTIVATE waits for the window to be in the foreground, and how often it looks.
constexpr DWORD kActivationWaitMs = 500;
constexpr DWORD kActivationPollMs = 10;

BreakWatcher* g_watcher = nullptr;

// How long one pass of a polling loop such as the splash's may wait.
constexpr DWORD kYieldWaitMs = 10;
// How often the key is polled where no hook can be set.
constexpr DWORD kBreakPollMs = 10;
// How long another program may take to answer before it is left alone: a hung program must not
// hang the script.
constexpr UINT kAnswerMs = 1000;
// A flash is a caption redrawn; one that takes longer than this is skipped, keeping FLASH's pace.
constexpr UINT kFlashAnswerMs = 100;

bool OfOurThread(HWND window) {
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// Whether the window's thread takes messages within the time given.
bool Answers(HWND window, UINT ms) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ms, &result) != 0;
}

} // namespace

BreakWatcher::~BreakWatcher() {
    if (thread_) {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, 1000);
        CloseHandle(thread_);
    }
    if (ready_) CloseHandle(ready_);
    if (keySeen_) CloseHandle(keySeen_);
    if (g_watcher == this) g_watcher = nullptr;
}

void BreakWatcher::Start() {
    if (thread_) return;
    g_watcher = this;
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    keySeen_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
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
    if (code == HC_ACTION && g_watcher) {
        g_watcher->keyEvents_.fetch_add(1, std::memory_order_release);
        if (g_watcher->keySeen_) SetEvent(g_watcher->keySeen_);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Win16's GetKeyState(VK_CANCEL) saw Ctrl+Break system-wide; Win32's is per thread and only
// sees keys that reach our queue, so a hook thread counts the presses for the whole desktop.
void BreakWatcher::Watch() {
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // gives the thread its queue
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, HookProc, GetModuleHandleA(nullptr), 0);
    hooked_.store(hook != nullptr, std::memory_order_release);
    SetEvent(ready_);
    if (hook) {
        // The hook is called while this thread waits for messages.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
        hooked_.store(false, std::memory_order_release);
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
    ForegroundKeeper keeper;
    // Win16 boxes came up on top; Win32 leaves a background program's box behind the
    // foreground window unless asked.
    return MessageBoxA(ownerWindow, text.c_str(), caption.c_str(), style | MB_SETFOREGROUND);
}

static BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// A walk of the top-level windows with GW_HWNDNEXT follows the live Z order: a window raised
// behind the walk's back (another program activated when one of our boxes closes) is passed
// over, and a title lookup misses a window that is there. So the first window of the list
// takes a snapshot, in one call, that the next steps of the same walk follow.
Hwnd Win32Windows::GetWindow(Hwnd window, unsigned relation) {
    HWND w = ToHwnd(window);
    if (relation == GW_HWNDFIRST && w && GetAncestor(w, GA_PARENT) == ::GetDesktopWindow()) {
        walk_.clear();
        EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&walk_));
        walkAt_ = 0;
        walkTaken_ = GetTickCount();
        if (!walk_.empty()) return FromHwnd(walk_.front());
    } else if (relation == GW_HWNDNEXT && !walk_.empty() &&
               GetTickCount() - walkTaken_ < kWalkValidMs) {
        // The walk asks for the window after the one it was given last, as a rule.
        std::size_t i = walkAt_ < walk_.size() && walk_[walkAt_] == w ? walkAt_ : walk_.size();
        if (i == walk_.size())
            for (std::size_t j = 0; j < walk_.size(); ++j)
                if (walk_[j] == w) i = j;
        if (i < walk_.size()) {
            for (std::size_t j = i + 1; j < walk_.size(); ++j)
                if (::IsWindow(walk_[j])) {
                    walkAt_ = j;
                    return FromHwnd(walk_[j]);
                }
            return 0;
        }
    }
    return FromHwnd(::GetWindow(w, relation));
}

std::string Win32Windows::GetWindowText(Hwnd window, int max) {
    // Wine's GetWindowTextA(NULL) gives two bytes of garbage.
    if (max <= 0 || !window) return {};
    std::vector<char> buffer(static_cast<std::size_t>(max));
    int n = GetWindowTextA(ToHwnd(window), buffer.data(), max);
    return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

void Win32Windows::SetWindowText(Hwnd window, const std::string& text) {
    SetWindowTextA(ToHwnd(window), text.c_str());
}

// Win16's active window was the desktop's; Win32's GetActiveWindow only knows our thread's. The
// foreground can be the desktop or shell window, which no command may act on: SC_CLOSE posted to
// Wine's desktop window ends the whole session.
Hwnd Win32Windows::GetActiveWindow() {
    HWND foreground = GetForegroundWindow();
    if (foreground == ::GetDesktopWindow() || foreground == GetShellWindow()) return 0;
    return FromHwnd(foreground);
}

// Likewise the focus: the focused window of the active window's thread.
Hwnd Win32Windows::GetFocus() {
    HWND active = ToHwnd(GetActiveWindow());
    if (!active) return 0;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(active, nullptr), &info)) return 0;
    HWND focus = info.hwndFocus;
    if (focus == ::GetDesktopWindow() || focus == GetShellWindow()) return 0;
    return FromHwnd(focus);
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

// ShowWindow on another thread's window waits for that thread; a program that does not answer
// gets the request queued instead (IsHungAppWindow alone would wait five seconds to say so).
bool Win32Windows::ShowWindow(Hwnd window, int command) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w)) return false;
    if (!OfOurThread(w) && !Answers(w, kAnswerMs)) return ShowWindowAsync(w, command) != FALSE;
    return ::ShowWindow(w, command) != FALSE;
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

bool Win32Windows::IsWindow(Hwnd window) {
    return window && ::IsWindow(ToHwnd(window)) != FALSE;
}

// SetActiveWindow fails across processes; SetForegroundWindow reaches any program's window,
// hidden or minimised, and leaves it so. Where Windows' foreground lock refuses it, the call is
// made again with our input attached to the foreground window's thread.
bool Win32Windows::SetActiveWindow(Hwnd window) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w)) return false;
    bool done = SetForegroundWindow(w) != FALSE;
    if (!done) {
        HWND foreground = GetForegroundWindow();
        DWORD theirs = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
        DWORD ours = GetCurrentThreadId();
        if (!theirs || theirs == ours) return false;
        bool attached = AttachThreadInput(ours, theirs, TRUE) != FALSE;
        done = SetForegroundWindow(w) != FALSE;
        if (attached) AttachThreadInput(ours, theirs, FALSE);
        if (!done) return false;
    }
    // The foreground is none until the window's own thread has taken the activation: without
    // this wait the next line's "active window" could be nothing. A hung program costs the
    // bound at most.
    DWORD start = GetTickCount();
    while (GetForegroundWindow() != w && GetTickCount() - start < kActivationWaitMs)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kActivationPollMs, QS_ALLINPUT);
    // Under Wine the new foreground's thread takes the keyboard's modifier state from the X
    // server when it handles its focus events, which would release keys typed right after;
    // two round trips let it handle them first.
    if (!OfOurThread(w))
        for (int i = 0; i < 2; ++i) {
            DWORD_PTR result = 0;
            SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kActivationWaitMs, &result);
        }
    return true;
}

// SetFocus acts only on the windows of the caller's thread; another thread's window is reached
// by sharing that thread's input state for the call.
Hwnd Win32Windows::SetFocus(Hwnd window) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w)) return 0;
    if (OfOurThread(w)) return FromHwnd(::SetFocus(w));
    DWORD ours = GetCurrentThreadId();
    DWORD theirs = GetWindowThreadProcessId(w, nullptr);
    if (!theirs || !AttachThreadInput(ours, theirs, TRUE)) return 0;
    HWND previous = ::SetFocus(w);
    AttachThreadInput(ours, theirs, FALSE);
    return FromHwnd(previous);
}

// Moving another thread's window waits for that thread, as ShowWindow does.
bool Win32Windows::MoveWindow(Hwnd window, int x, int y, int width, int height) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w)) return false;
    if (!OfOurThread(w) && !Answers(w, kAnswerMs))
        return SetWindowPos(w, nullptr, x, y, width, height,
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS) != FALSE;
    return ::MoveWindow(w, x, y, width, height, TRUE) != FALSE;
}

std::string Win32Windows::GetClassName(Hwnd window, int max) {
    if (!window || max <= 1) return {};
    std::string name(static_cast<std::size_t>(max), '\0');
    int n = GetClassNameA(ToHwnd(window), name.data(), max);
    name.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return name;
}

Hwnd Win32Windows::GetDesktopWindow() {
    return FromHwnd(::GetDesktopWindow());
}

unsigned Win32Windows::ArrangeIconicWindows(Hwnd window) {
    return ::ArrangeIconicWindows(ToHwnd(window));
}

// A window of another program as owner would keep the user window alive past that program and
// tie the two programs' input together.
Hwnd Win32Windows::CreateUserWindow(int x, int y, int width, int height, Hwnd owner) {
    HWND o = ToHwnd(owner);
    if (!owner || !::IsWindow(o) || !OwnedByUs(o)) o = nullptr;
    return FromHwnd(win32::CreateUserWindow(x, y, width, height, o));
}

// Win32 refuses to destroy another thread's windows.
bool Win32Windows::DestroyOwnWindow(Hwnd window) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w) || !OfOurThread(w)) return false;
    return ::DestroyWindow(w) != FALSE;
}

// With a time-out, so that a hung program cannot hang the script; it answers 0.
std::intptr_t Win32Windows::SendMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w)) return 0;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(w, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &result))
        return 0;
    return static_cast<std::intptr_t>(result);
}

bool Win32Windows::PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    // A null window would post to our own thread.
    return window && PostMessageA(ToHwnd(window), message, wParam, lParam) != FALSE;
}

// Wine's FlashWindow does nothing to another process's window; the caption is drawn by the
// WM_NCACTIVATE that FlashWindow would send, inverted or as the window's state is.
bool Win32Windows::FlashWindow(Hwnd window, bool invert) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w)) return false;
    if (OwnedByUs(w)) {
        ::FlashWindow(w, invert ? TRUE : FALSE);
        return true;
    }
    bool active = GetForegroundWindow() == w;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(w, WM_NCACTIVATE, (invert ? !active : active) ? TRUE : FALSE, 0,
                               SMTO_ABORTIFHUNG, kFlashAnswerMs, &result) != 0;
}

bool Win32Windows::MessageBeep(unsigned type) {
    return ::MessageBeep(type) != FALSE;
}

// MsgWaitForMultipleObjects wakes for input that came after the queue was last looked at, and
// the paced peek may not have looked: a message that came meanwhile and stays in the queue (the
// run never dispatches) would end every wait at once. So the queue is looked at first, which
// also answers the messages that other programs send to our windows.
void Win32Windows::WaitForMessages(unsigned ms) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    pacer_.Peeked();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}

// Win16's PeekMessage let other programs run; Win32 runs them anyway, so a peek only answers the
// messages sent to our windows and keeps them from looking hung. A real peek is a server round
// trip (tens of microseconds under Wine, the work of a thousand lines), so the full peek, which is
// also the run loop's once a line, reaches the queue only when the pacer says one is due.
void Win32Windows::PeekMessage(Hwnd window, PeekKind kind) {
    MSG msg;
    HWND w = ToHwnd(window);
    switch (kind) {
    case PeekKind::Keys:
        PeekMessageA(&msg, w, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
        break;
    case PeekKind::All:
        if (!pacer_.Due()) return;
        PeekMessageA(&msg, w, 0, 0, PM_NOREMOVE);
        break;
    case PeekKind::Remove:
        // The message is dropped; a quit request, which belongs to no window, is kept.
        if (PeekMessageA(&msg, w, 0, 0, PM_REMOVE) && msg.message == WM_QUIT)
            PostQuitMessage(static_cast<int>(msg.wParam));
        break;
    }
    pacer_.Peeked();
}

void YieldBriefly() {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kYieldWaitMs, QS_ALLINPUT);
}

} // namespace tavrin::win32
