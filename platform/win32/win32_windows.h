// Windows, message boxes, keyboard state and yielding over Win32.
#pragma once
#include "platform/win32/win32.h"

#include <atomic>
#include <vector>

#include "platform/win32/win32_peek_pacer.h"
#include "platform/window_api.h"

namespace tavrin::win32 {

// Counts Ctrl+Break presses anywhere on the desktop, from a thread of its own that holds a
// low-level keyboard hook (or, where none can be set, polls the key).
class BreakWatcher {
  public:
    BreakWatcher() = default;
    BreakWatcher(const BreakWatcher&) = delete;
    BreakWatcher& operator=(const BreakWatcher&) = delete;
    ~BreakWatcher();

    // Starts the thread and returns once it watches.
    void Start();
    unsigned Presses() const { return presses_.load(std::memory_order_relaxed); }
    const std::atomic<unsigned>* Counter() const { return &presses_; }
    // Every key event the hook has seen, and an event set after each, so that injected keys
    // can be paced; only while the hook is set.
    bool Hooked() const { return hooked_.load(std::memory_order_acquire); }
    unsigned KeyEvents() const { return keyEvents_.load(std::memory_order_acquire); }
    HANDLE KeySeen() const { return keySeen_; }

  private:
    static DWORD WINAPI ThreadMain(LPVOID self);
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    void Watch();

    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    HANDLE ready_ = nullptr;
    HANDLE keySeen_ = nullptr;
    std::atomic<unsigned> presses_{0};
    std::atomic<unsigned> keyEvents_{0};
    std::atomic<bool> hooked_{false};
};

class Win32Windows : public WindowApi {
  public:
    // Starts watching for Ctrl+Break.
    void StartBreakWatch() { break_.Start(); }
    const BreakWatcher& Watcher() const { return break_; }

    int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    Hwnd GetWindow(Hwnd window, unsigned relation) override;
    std::string GetWindowText(Hwnd window, int max) override;
    void SetWindowText(Hwnd window, const std::string& text) override;
    Hwnd GetActiveWindow() override;
    Hwnd GetFocus() override;
    bool IsIconic(Hwnd window) override;
    bool IsZoomed(Hwnd window) override;
    bool GetWindowRect(Hwnd window, Rect& rect) override;
    bool ShowWindow(Hwnd window, int command) override;
    int GetSystemMetrics(int index) override;
    std::int16_t GetKeyState(int virtualKey) override;
    const std::atomic<unsigned>* BreakPresses() const override { return break_.Counter(); }
    bool IsWindow(Hwnd window) override;
    bool SetActiveWindow(Hwnd window) override;
    Hwnd SetFocus(Hwnd window) override;
    bool PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    bool FlashWindow(Hwnd window, bool invert) override;
    bool MessageBeep(unsigned type) override;
    void PeekMessage(Hwnd window, PeekKind kind) override;
    void WaitForMessages(unsigned ms) override;
    bool MoveWindow(Hwnd window, int x, int y, int width, int height) override;
    std::string GetClassName(Hwnd window, int max) override;
    Hwnd GetDesktopWindow() override;
    unsigned ArrangeIconicWindows(Hwnd window) override;
    std::intptr_t SendMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool MenuItemId(Hwnd window, const int* positions, int count, std::uint32_t& id) override;
    bool SendCommand(Hwnd window, unsigned id, const std::function<bool()>& broken) override;
    Hwnd CreateUserWindow(int x, int y, int width, int height, Hwnd owner) override;
    bool DestroyOwnWindow(Hwnd window) override;

  private:
    BreakWatcher break_;
    PeekPacer pacer_;
    // The top-level windows as the last GW_HWNDFIRST found them, for the rest of that walk.
    std::vector<HWND> walk_;
    std::size_t walkAt_ = 0;
    DWORD walkTaken_ = 0;
};

} // namespace tavrin::win32
