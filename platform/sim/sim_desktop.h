// A simulated desktop: top-level windows in Z order, focus, keyboard state, message boxes and a
// log of what the core asked of it. Deterministic; tests drive and inspect it.
#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/window_api.h"

namespace tavrin::sim {

struct SimWindow {
    Hwnd handle = 0;
    std::string title;
    std::string className;
    Hwnd owner = 0;
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    Rect rect;
};

struct SimBox {
    Hwnd owner = 0;
    std::string text;
    std::string caption;
    unsigned style = 0;
};

// The buttons of a box style, in order, as MessageBox results (IDOK...).
std::vector<int> BoxButtons(unsigned style);
// The button pressed by Enter: the default button, or the first when it names none.
int DefaultButton(unsigned style);
// "OK", "Cancel", ... for IDOK, IDCANCEL, ...
const char* ButtonWord(int id);
// IDOK... for a button word in any case, 0 if none.
int ButtonFromWord(const std::string& word);

class SimDesktop : public WindowApi {
  public:
    SimDesktop();

    // Desktop set-up, for hosts and tests.
    Hwnd AddWindow(const std::string& title, const std::string& className = "SimWindow",
                   Rect rect = {0, 0, 639, 479}, bool visible = true);
    void RemoveWindow(Hwnd window);
    SimWindow* Find(Hwnd window);
    const std::vector<SimWindow>& Windows() const { return windows_; }
    void SetActive(Hwnd window);
    void SetFocusWindow(Hwnd window) { focus_ = window; }
    void SetScreen(int width, int height);
    void SetNumTasks(int tasks) { tasks_ = tasks; }
    int NumTasks() const { return tasks_; }

    // Keyboard: a press toggles the low bit of the key's state.
    void PressKey(int virtualKey);
    // Safe to call from a signal handler.
    void PressBreak() { breakPresses_.fetch_add(1, std::memory_order_relaxed); }

    // Message boxes go to the handler when one is set; else the queued answers are used in
    // order, then the default button.
    using BoxHandler = std::function<int(const SimBox&)>;
    void SetBoxHandler(BoxHandler handler) { boxHandler_ = std::move(handler); }
    void QueueAnswer(int id) { answers_.push_back(id); }
    // The most recent boxes and log entries, at most HISTORY_LIMIT of each, so that a long run
    // does not grow; hosts that need every box take them from the handler.
    static constexpr std::size_t HISTORY_LIMIT = 1000;
    const std::deque<SimBox>& Boxes() const { return boxes_; }

    // Called on every PeekMessage; tests use it to act "while the script runs".
    std::function<void()> onPeek;

    const std::deque<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

    // WindowApi
    int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    Hwnd GetWindow(Hwnd window, unsigned relation) override;
    std::string GetWindowText(Hwnd window, int max) override;
    void SetWindowText(Hwnd window, const std::string& text) override;
    Hwnd GetActiveWindow() override { return active_; }
    Hwnd GetFocus() override { return focus_; }
    bool IsIconic(Hwnd window) override;
    bool IsZoomed(Hwnd window) override;
    bool GetWindowRect(Hwnd window, Rect& rect) override;
    bool ShowWindow(Hwnd window, int command) override;
    int GetSystemMetrics(int index) override;
    std::int16_t GetKeyState(int virtualKey) override;
    const std::atomic<unsigned>* BreakPresses() const override { return &breakPresses_; }
    bool IsWindow(Hwnd window) override { return Find(window) != nullptr; }
    bool SetActiveWindow(Hwnd window) override;
    Hwnd SetFocus(Hwnd window) override;
    bool PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    bool FlashWindow(Hwnd window, bool invert) override;
    bool MessageBeep(unsigned type) override;
    void PeekMessage(Hwnd window, PeekKind kind) override;
    void WaitForMessages(unsigned ms) override;

  private:
    int IndexOf(Hwnd window) const;
    void Record(std::string entry);

    std::vector<SimWindow> windows_; // Z order, topmost first
    Hwnd nextHandle_ = 0x100;
    Hwnd active_ = 0;
    Hwnd focus_ = 0;
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
    int tasks_ = 1;
    std::map<int, std::int16_t> keys_;
    std::atomic<unsigned> breakPresses_{0};
    BoxHandler boxHandler_;
    std::deque<int> answers_;
    std::deque<SimBox> boxes_;
    std::deque<std::string> log_;
};

} // namespace tavrin::sim
