// A window list of its own, recording every call that acts on a window, over a simulated
// desktop that keeps the boxes, the clock and the break key; and a fixture that runs scripts
// with it.
//
//   TEST_F(WindowFixture, Something) { Hwnd a = win.Add("A"); Run("ACTIVATE \"A\""); ... }
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "interp/run_loop.h"
#include "platform/platform.h"
#include "sim_fixture.h"

namespace tavrin::test {

// A menu item: a command identifier, or a pop-up when it has items of its own.
struct FakeMenuItem {
    std::uint32_t id = 0;
    std::vector<FakeMenuItem> popup;
};

class FakeWindows : public WindowApi {
  public:
    static constexpr Hwnd kDesktop = 0x7000;

    FakeWindows(sim::SimDesktop& desktop, Hwnd main) : d_(desktop) {
        windows_[main] = {0, "Tavrin - TEST.TVR", "MarvaneWClass", {0, 744, 160, 768}, {}, {}};
        top_.push_back(main);
    }

    // A window below the others, or a child at the end of its parent's children.
    Hwnd Add(const std::string& title, const std::string& className = "App", Hwnd parent = 0) {
        Hwnd h = next_++;
        windows_[h] = {parent, title, className, {100, 50, 400, 250}, {}, {}};
        (parent ? windows_[parent].children : top_).push_back(h);
        return h;
    }
    void SetRect(Hwnd h, Rect r) { windows_[h].rect = r; }
    // The top-level windows, topmost first; the main window among them where it is given.
    void SetOrder(std::vector<Hwnd> order) { top_ = std::move(order); }
    void SetMenu(Hwnd h, std::vector<FakeMenuItem> menu) {
        windows_[h].menu = std::move(menu);
        windows_[h].hasMenu = true;
    }

    Hwnd active = 0;
    Hwnd focus = 0;
    int cx = 1024, cy = 768;
    std::intptr_t mdiActive = 0;
    // SendCommand presses Ctrl+Break on this poll of broken() (-1: never) and returns only
    // when broken() says so or after 100 polls.
    int breakOnPoll = -1;
    int textReads = 0;
    // Another window becomes active while the menu is read (0: none does).
    Hwnd activeAfterMenu = 0;
    // "move H X Y W H", "activate H", "focus H", "post H 0xMSG WP", "send H 0xMSG WP",
    // "arrange H", "menu H P...", "command H ID", "broken", "peek Keys", "peek Remove".
    std::vector<std::string> calls;

    int MessageBox(Hwnd o, const std::string& t, const std::string& c, unsigned s) override {
        return d_.MessageBox(o, t, c, s);
    }
    Hwnd GetWindow(Hwnd w, unsigned relation) override {
        auto it = windows_.find(w);
        if (it == windows_.end()) return 0;
        if (relation == GW_CHILD)
            return it->second.children.empty() ? 0 : it->second.children.front();
        const std::vector<Hwnd>& list =
            it->second.parent ? windows_[it->second.parent].children : top_;
        std::size_t i = 0;
        while (i < list.size() && list[i] != w)
            ++i;
        if (i == list.size()) return 0;
        switch (relation) {
        case GW_HWNDFIRST:
            return list.front();
        case GW_HWNDLAST:
            return list.back();
        case GW_HWNDNEXT:
            return i + 1 < list.size() ? list[i + 1] : 0;
        case GW_HWNDPREV:
            return i > 0 ? list[i - 1] : 0;
        default:
            return 0;
        }
    }
    std::string GetWindowText(Hwnd w, int max) override {
        ++textReads;
        auto it = windows_.find(w);
        if (it == windows_.end()) return {};
        return it->second.title.substr(0, static_cast<std::size_t>(max - 1));
    }
    void SetWindowText(Hwnd w, const std::string& t) override { windows_[w].title = t; }
    Hwnd GetActiveWindow() override { return active; }
    Hwnd GetFocus() override { return focus; }
    bool IsIconic(Hwnd) override { return false; }
    bool IsZoomed(Hwnd) override { return false; }
    bool GetWindowRect(Hwnd w, Rect& r) override {
        auto it = windows_.find(w);
        if (it == windows_.end()) return false;
        r = it->second.rect;
        return true;
    }
    bool ShowWindow(Hwnd, int) override { return true; }
    int GetSystemMetrics(int i) override {
        return i == SM_CXSCREEN ? cx : i == SM_CYSCREEN ? cy : d_.GetSystemMetrics(i);
    }
    std::int16_t GetKeyState(int vk) override { return d_.GetKeyState(vk); }
    const std::atomic<unsigned>* BreakPresses() const override { return d_.BreakPresses(); }
    bool IsWindow(Hwnd w) override { return windows_.count(w) != 0; }
    bool SetActiveWindow(Hwnd w) override {
        Log("activate", w);
        active = w;
        return true;
    }
    Hwnd SetFocus(Hwnd w) override {
        Log("focus", w);
        Hwnd was = focus;
        focus = w;
        return was;
    }
    bool PostMessage(Hwnd w, unsigned m, std::uintptr_t wp, std::intptr_t) override {
        LogMessage("post", w, m, wp);
        return true;
    }
    bool FlashWindow(Hwnd, bool) override { return true; }
    bool MessageBeep(unsigned) override { return true; }
    void PeekMessage(Hwnd w, PeekKind k) override {
        if (k == PeekKind::Keys) calls.push_back("peek Keys");
        if (k == PeekKind::Remove) calls.push_back("peek Remove");
        d_.PeekMessage(w, k);
    }
    void WaitForMessages(unsigned ms) override { d_.WaitForMessages(ms); }

    bool MoveWindow(Hwnd w, int x, int y, int width, int height) override {
        Log("move", w, {x, y, width, height});
        auto it = windows_.find(w);
        if (it == windows_.end()) return false;
        it->second.rect = {x, y, x + width, y + height};
        return true;
    }
    std::string GetClassName(Hwnd w, int max) override {
        auto it = windows_.find(w);
        if (it == windows_.end()) return {};
        return it->second.className.substr(0, static_cast<std::size_t>(max - 1));
    }
    Hwnd GetDesktopWindow() override { return kDesktop; }
    unsigned ArrangeIconicWindows(Hwnd w) override {
        Log("arrange", w);
        return 0;
    }
    std::intptr_t SendMessage(Hwnd w, unsigned m, std::uintptr_t wp, std::intptr_t) override {
        LogMessage("send", w, m, wp);
        return m == WM_MDIGETACTIVE ? mdiActive : 0;
    }
    bool MenuItemId(Hwnd w, const int* positions, int count, std::uint32_t& id) override {
        std::vector<long long> shown(positions, positions + count);
        Log("menu", w, shown);
        if (activeAfterMenu) active = activeAfterMenu;
        auto it = windows_.find(w);
        if (it == windows_.end() || !it->second.hasMenu) return false;
        const std::vector<FakeMenuItem>* menu = &it->second.menu;
        auto at = [&](int p) {
            return p >= 0 && static_cast<std::size_t>(p) < menu->size() ? &(*menu)[p] : nullptr;
        };
        for (int i = 0; i + 1 < count; ++i) {
            const FakeMenuItem* item = at(positions[i]);
            if (!item || item->popup.empty()) return false;
            menu = &item->popup;
        }
        const FakeMenuItem* item = at(positions[count - 1]);
        id = !item || !item->popup.empty() ? MENU_NO_ITEM : item->id;
        return true;
    }
    bool SendCommand(Hwnd w, unsigned id, const std::function<bool()>& broken) override {
        Log("command", w, {id});
        for (int poll = 0; poll < 100; ++poll) {
            if (poll == breakOnPoll) d_.PressBreak();
            if (broken()) {
                calls.push_back("broken");
                return false;
            }
            if (breakOnPoll < 0) break;
        }
        return IsWindow(w);
    }

  private:
    struct Window {
        Hwnd parent;
        std::string title;
        std::string className;
        Rect rect;
        std::vector<Hwnd> children;
        std::vector<FakeMenuItem> menu;
        bool hasMenu = false;
    };

    void Log(const char* what, Hwnd w, const std::vector<long long>& numbers = {}) {
        std::string entry = std::string(what) + " " + std::to_string(w);
        for (long long n : numbers)
            entry += " " + std::to_string(n);
        calls.push_back(entry);
    }
    // A message and its wParam, the message in hexadecimal.
    void LogMessage(const char* what, Hwnd w, unsigned m, std::uintptr_t wp) {
        char text[16];
        std::snprintf(text, sizeof text, " 0x%x", m);
        calls.push_back(std::string(what) + " " + std::to_string(w) + text + " " +
                        std::to_string(wp));
    }

    sim::SimDesktop& d_;
    Hwnd next_ = 0x1000;
    std::map<Hwnd, Window> windows_;
    std::vector<Hwnd> top_;
};

// Runs scripts with FakeWindows over the rest of a simulated platform.
class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() {
        InstallPlatform({&win, &env.sim.system, &env.sim.files, &env.sim.editor, &env.sim.input,
                         nullptr, &env.sim.dialogs});
    }
    void Run(const std::string& script) {
        seen_ = env.sim.desktop.Boxes().size();
        env.sim.editor.SetText(script);
        RunScript();
    }
    // The text of every box of the last run, in order.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        const auto& boxes = env.sim.desktop.Boxes();
        for (std::size_t i = seen_; i < boxes.size(); ++i)
            texts.push_back(boxes[i].text);
        return texts;
    }
    Hwnd Main() { return env.sim.editor.MainWindow(); }
    std::string H(Hwnd h) { return std::to_string(h); }

    SimEnvironment env;
    FakeWindows win{env.sim.desktop, env.sim.editor.MainWindow()};

  private:
    std::size_t seen_ = 0;
};

// The failure box of a command on the given line.
inline std::string FailureOn(const std::string& text, int line) {
    return text + " on line " + std::to_string(line) + ".  Continue with next line?";
}

} // namespace tavrin::test
