#include "platform/sim/sim_desktop.h"

#include <algorithm>

#include "interp/ansi.h"

namespace tavrin::sim {

std::vector<int> BoxButtons(unsigned style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int DefaultButton(unsigned style) {
    std::vector<int> buttons = BoxButtons(style);
    std::size_t index = (style & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

const char* ButtonWord(int id) {
    static const char* const words[] = {"",      "OK",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};
    return id >= 1 && id <= 7 ? words[id] : "";
}

int ButtonFromWord(const std::string& word) {
    for (int id = 1; id <= 7; ++id)
        if (EqualIgnoreCase(word, ButtonWord(id))) return id;
    return 0;
}

SimDesktop::SimDesktop() = default;

Hwnd SimDesktop::AddWindow(const std::string& title, const std::string& className, Rect rect,
                           bool visible) {
    SimWindow w;
    w.handle = nextHandle_;
    nextHandle_ += 4;
    w.title = title;
    w.className = className;
    w.rect = rect;
    w.visible = visible;
    windows_.insert(windows_.begin(), w);
    return w.handle;
}

void SimDesktop::RemoveWindow(Hwnd window) {
    int i = IndexOf(window);
    if (i < 0) return;
    windows_.erase(windows_.begin() + i);
    if (active_ == window) active_ = 0;
    if (focus_ == window) focus_ = 0;
}

int SimDesktop::IndexOf(Hwnd window) const {
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i].handle == window) return static_cast<int>(i);
    return -1;
}

SimWindow* SimDesktop::Find(Hwnd window) {
    int i = IndexOf(window);
    return i < 0 ? nullptr : &windows_[static_cast<std::size_t>(i)];
}

void SimDesktop::SetActive(Hwnd window) {
    int i = IndexOf(window);
    if (i < 0) {
        active_ = focus_ = 0;
        return;
    }
    // The active window comes to the top of the Z order.
    SimWindow w = windows_[static_cast<std::size_t>(i)];
    windows_.erase(windows_.begin() + i);
    windows_.insert(windows_.begin(), w);
    active_ = focus_ = window;
}

void SimDesktop::SetScreen(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void SimDesktop::PressKey(int virtualKey) {
    if (virtualKey == VK_CANCEL) {
        PressBreak();
        return;
    }
    keys_[virtualKey] = static_cast<std::int16_t>(keys_[virtualKey] ^ 1);
}

void SimDesktop::Record(std::string entry) {
    if (log_.size() == HISTORY_LIMIT) log_.pop_front();
    log_.push_back(std::move(entry));
}

int SimDesktop::MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                           unsigned style) {
    SimBox box{owner, text, caption, style};
    if (boxes_.size() == HISTORY_LIMIT) boxes_.pop_front();
    boxes_.push_back(box);
    Record("MessageBox \"" + caption + "\" style " + std::to_string(style));
    if (boxHandler_) return boxHandler_(box);
    if (!answers_.empty()) {
        int id = answers_.front();
        answers_.pop_front();
        return id;
    }
    return DefaultButton(style);
}

Hwnd SimDesktop::GetWindow(Hwnd window, unsigned relation) {
    int i = IndexOf(window);
    if (i < 0 || windows_.empty()) return 0;
    switch (relation) {
    case GW_HWNDFIRST:
        return windows_.front().handle;
    case GW_HWNDLAST:
        return windows_.back().handle;
    case GW_HWNDNEXT:
        return static_cast<std::size_t>(i + 1) < windows_.size()
                   ? windows_[static_cast<std::size_t>(i + 1)].handle
                   : 0;
    case GW_HWNDPREV:
        return i > 0 ? windows_[static_cast<std::size_t>(i - 1)].handle : 0;
    case GW_OWNER:
        return windows_[static_cast<std::size_t>(i)].owner;
    default:
        return 0;
    }
}

std::string SimDesktop::GetWindowText(Hwnd window, int max) {
    const SimWindow* w = Find(window);
    if (!w || max <= 0) return {};
    std::string t = w->title;
    if (t.size() > static_cast<std::size_t>(max - 1)) t.resize(static_cast<std::size_t>(max - 1));
    return t;
}

void SimDesktop::SetWindowText(Hwnd window, const std::string& text) {
    if (SimWindow* w = Find(window)) w->title = text;
}

bool SimDesktop::IsIconic(Hwnd window) {
    const SimWindow* w = Find(window);
    return w && w->minimized;
}

bool SimDesktop::IsZoomed(Hwnd window) {
    const SimWindow* w = Find(window);
    return w && w->maximized;
}

bool SimDesktop::GetWindowRect(Hwnd window, Rect& rect) {
    const SimWindow* w = Find(window);
    if (!w) return false;
    rect = w->rect;
    return true;
}

bool SimDesktop::ShowWindow(Hwnd window, int command) {
    Record("ShowWindow " + std::to_string(window) + " " + std::to_string(command));
    SimWindow* w = Find(window);
    if (!w) return false;
    bool wasVisible = w->visible;
    switch (command) {
    case SW_HIDE:
        w->visible = false;
        if (active_ == window) {
            // Windows hands activation to the next visible top-level window.
            active_ = focus_ = 0;
            for (const SimWindow& other : windows_)
                if (other.visible && other.handle != window) {
                    active_ = focus_ = other.handle;
                    break;
                }
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        w->visible = true;
        w->minimized = w->maximized = false;
        SetActive(window);
        break;
    case SW_SHOWMINIMIZED:
        w->visible = true;
        w->minimized = true;
        w->maximized = false;
        SetActive(window);
        break;
    case SW_SHOWMAXIMIZED:
        w->visible = true;
        w->maximized = true;
        w->minimized = false;
        SetActive(window);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        w->visible = true;
        w->minimized = true;
        w->maximized = false;
        break;
    case SW_SHOW:
        w->visible = true;
        SetActive(window);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        w->visible = true;
        break;
    default:
        break;
    }
    return wasVisible;
}

int SimDesktop::GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenWidth_;
    case SM_CYSCREEN:
        return screenHeight_;
    case SM_CYCAPTION:
        return 20;
    default:
        return 0;
    }
}

std::int16_t SimDesktop::GetKeyState(int virtualKey) {
    if (virtualKey == VK_CANCEL)
        // The count of presses: its low bit toggles as the real state does, and two quick
        // presses still read as a change.
        return static_cast<std::int16_t>(breakPresses_.load(std::memory_order_relaxed));
    auto it = keys_.find(virtualKey);
    return it == keys_.end() ? 0 : it->second;
}

bool SimDesktop::SetActiveWindow(Hwnd window) {
    Record("SetActiveWindow " + std::to_string(window));
    if (!Find(window)) return false;
    SetActive(window);
    return true;
}

Hwnd SimDesktop::SetFocus(Hwnd window) {
    Hwnd previous = focus_;
    if (window && !Find(window)) return 0;
    focus_ = window;
    return previous;
}

bool SimDesktop::PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    Record("PostMessage " + std::to_string(window) + " " + std::to_string(message) + " " +
           std::to_string(wParam) + " " + std::to_string(lParam));
    return Find(window) != nullptr;
}

bool SimDesktop::FlashWindow(Hwnd window, bool invert) {
    Record("FlashWindow " + std::to_string(window) + " " + (invert ? "1" : "0"));
    return Find(window) != nullptr;
}

bool SimDesktop::MessageBeep(unsigned type) {
    Record("MessageBeep " + std::to_string(type));
    return true;
}

void SimDesktop::PeekMessage(Hwnd, PeekKind) {
    if (onPeek) onPeek();
}

void SimDesktop::WaitForMessages(unsigned) {
    if (onPeek) onPeek();
}

} // namespace tavrin::sim
