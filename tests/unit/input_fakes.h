// Recording stand-ins for the keyboard and mouse seam and the system service, over a simulated
// desktop, and a fixture that runs scripts with them.
//
//   TEST_F(InputFixture, Something) { input.keys.push_back({0x70, 0x003B0001}); Run("GETKEY $A"); }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "interp/run_loop.h"
#include "platform/platform.h"
#include "sim_fixture.h"

namespace tavrin::test {

struct KeyEvent {
    std::uint32_t wParam;
    std::uint32_t lParam;
    int code = 0;
};

struct MouseCall {
    unsigned flags;
    int dx, dy;
    std::int32_t x, y;
    bool operator==(const MouseCall&) const = default;
};

inline std::string Hex2(unsigned b) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", b & 0xFF);
    return text;
}

class FakeInput : public InputApi {
  public:
    explicit FakeInput(sim::SimDesktop& desktop) : desktop_(desktop) {}

    // What the user presses while a hook waits: one event to the hook per WaitForInput. When
    // they run out Ctrl+Break is pressed, so that no test can hang.
    std::deque<KeyEvent> keys;
    std::vector<int> hookResults;
    // Every queued key reaches the hook in one pass, as keys typed faster than the loop polls.
    bool burst = false;
    std::map<unsigned, std::string> typed;       // vk -> ToAscii's characters
    std::map<unsigned, std::string> shifted;     // the same with Shift (byte 0x10) down
    std::map<std::uint32_t, std::string> names;  // lParam -> GetKeyNameText
    std::map<std::uint8_t, std::int16_t> vkScan; // character -> VkKeyScan, else -1
    std::map<unsigned, unsigned> scans;          // vk -> MapVirtualKey(vk, 0), else 0
    std::uint8_t state[256] = {};
    bool hookWorks = true;
    Point pointer{20, 30};
    std::vector<MouseCall> mouse;
    bool sessionEnds = false;
    std::vector<std::string> calls; // in order: "drop", "hook", "unhook", "hw 0", "exit 0 7", ...
    int waits = 0;
    std::uint32_t nameLParam = 0;
    int nameMax = 0;
    unsigned asciiScan = 0;

    std::int16_t VkKeyScan(std::uint8_t ansi) override {
        auto it = vkScan.find(ansi);
        return it == vkScan.end() ? std::int16_t{-1} : it->second;
    }
    std::uint8_t AnsiToOem(std::uint8_t ansi) override { return ansi; }
    std::uint32_t OemKeyScan(std::uint8_t) override { return 0xFFFFFFFF; }
    unsigned MapVirtualKey(unsigned code, unsigned type) override {
        auto it = scans.find(code);
        return type != 0 || it == scans.end() ? 0 : it->second;
    }
    std::string GetKeyNameText(std::uint32_t lParam, int max) override {
        nameLParam = lParam;
        nameMax = max;
        auto it = names.find(lParam);
        return it == names.end() ? "?" : it->second;
    }
    int ToAscii(unsigned vk, unsigned scanCode, const std::uint8_t s[256], char out[2]) override {
        asciiScan = scanCode;
        const auto& table = (s[0x10] & 0x80) ? shifted : typed;
        auto it = table.find(vk);
        if (it == table.end()) return 0;
        for (std::size_t i = 0; i < it->second.size(); ++i)
            out[i] = it->second[i];
        return static_cast<int>(it->second.size());
    }
    void GetKeyboardState(std::uint8_t s[256]) override {
        for (int i = 0; i < 256; ++i)
            s[i] = state[i];
    }
    void SetKeyboardState(const std::uint8_t s[256]) override {
        for (int i = 0; i < 256; ++i)
            state[i] = s[i];
    }
    bool EnableHardwareInput(bool enable) override {
        calls.push_back(enable ? "hw 1" : "hw 0");
        return true;
    }
    void PostKeyMessage(Hwnd, unsigned, std::uint32_t, std::uint32_t) override {}
    bool SetKeyboardHook(KeyHookProc proc, void* context) override {
        calls.push_back("hook");
        if (!hookWorks) return false;
        proc_ = proc;
        context_ = context;
        return true;
    }
    void UnhookKeyboard() override {
        calls.push_back("unhook");
        proc_ = nullptr;
    }
    void DropKeyMessage() override { calls.push_back("drop"); }
    void WaitForInput() override {
        ++waits;
        if (!proc_) return;
        if (keys.empty()) {
            desktop_.PressBreak();
            return;
        }
        do {
            KeyEvent e = keys.front();
            keys.pop_front();
            int result = proc_(context_, e.code, e.wParam, e.lParam);
            hookResults.push_back(result);
            // A key passed on reaches the break watcher behind the hook.
            if (result == 0 && (e.wParam & 0xFF) == VK_CANCEL) desktop_.PressBreak();
        } while (burst && !keys.empty());
    }
    bool GetCursorPos(Point& p) override {
        p = pointer;
        return true;
    }
    void MouseEvent(unsigned flags, int dx, int dy, Point target) override {
        mouse.push_back({flags, dx, dy, target.x, target.y});
        if (onMouse) onMouse();
    }
    std::function<void()> onMouse;
    bool ExitWindows(std::uint32_t code, std::uint16_t reserved) override {
        calls.push_back("exit " + std::to_string(code) + " " + std::to_string(reserved));
        return sessionEnds;
    }

  private:
    sim::SimDesktop& desktop_;
    KeyHookProc proc_ = nullptr;
    void* context_ = nullptr;
};

class FakeService : public SystemServiceApi {
  public:
    std::uint16_t flags = 0x0002, first = 100, second = 50;
    std::int16_t readValue = 0;
    // "1 2A 23", "2 3 50 100" (flags first second), "3", "4", "5", "6".
    std::vector<std::string> calls;

    void TypeScanCodes(const std::uint8_t* codes, int length) override {
        std::string entry = "1";
        for (int i = 0; i < length; ++i)
            entry += " " + Hex2(codes[i]);
        calls.push_back(entry);
    }
    void SetExec(std::uint16_t f, std::uint16_t a, std::uint16_t b) override {
        calls.push_back("2 " + std::to_string(f) + " " + std::to_string(a) + " " +
                        std::to_string(b));
        flags = f;
        first = a;
        second = b;
    }
    void GetExec(std::uint16_t& f, std::uint16_t& a, std::uint16_t& b) override {
        calls.push_back("3");
        f = flags;
        a = first;
        b = second;
    }
    void Reboot() override { calls.push_back("4"); }
    void Shutdown() override { calls.push_back("5"); }
    std::int16_t Read() override {
        calls.push_back("6");
        return readValue;
    }
};

// The simulated desktop with a Shift key that tests hold down: the desktop models no held keys.
class ShiftableWindows : public WindowApi {
  public:
    explicit ShiftableWindows(sim::SimDesktop& d) : d_(d) {}
    bool shiftHeld = false;
    std::vector<PeekKind> peeks;

    int MessageBox(Hwnd o, const std::string& t, const std::string& c, unsigned s) override {
        return d_.MessageBox(o, t, c, s);
    }
    Hwnd GetWindow(Hwnd w, unsigned r) override { return d_.GetWindow(w, r); }
    std::string GetWindowText(Hwnd w, int max) override { return d_.GetWindowText(w, max); }
    void SetWindowText(Hwnd w, const std::string& t) override { d_.SetWindowText(w, t); }
    Hwnd GetActiveWindow() override { return d_.GetActiveWindow(); }
    Hwnd GetFocus() override { return d_.GetFocus(); }
    bool IsIconic(Hwnd w) override { return d_.IsIconic(w); }
    bool IsZoomed(Hwnd w) override { return d_.IsZoomed(w); }
    bool GetWindowRect(Hwnd w, Rect& r) override { return d_.GetWindowRect(w, r); }
    bool ShowWindow(Hwnd w, int c) override { return d_.ShowWindow(w, c); }
    int GetSystemMetrics(int i) override { return d_.GetSystemMetrics(i); }
    std::int16_t GetKeyState(int vk) override {
        if (vk == 0x10) return shiftHeld ? std::int16_t{-128} : std::int16_t{0};
        return d_.GetKeyState(vk);
    }
    const std::atomic<unsigned>* BreakPresses() const override { return d_.BreakPresses(); }
    bool IsWindow(Hwnd w) override { return d_.IsWindow(w); }
    bool SetActiveWindow(Hwnd w) override { return d_.SetActiveWindow(w); }
    Hwnd SetFocus(Hwnd w) override { return d_.SetFocus(w); }
    bool PostMessage(Hwnd w, unsigned m, std::uintptr_t wp, std::intptr_t lp) override {
        return d_.PostMessage(w, m, wp, lp);
    }
    bool FlashWindow(Hwnd w, bool i) override { return d_.FlashWindow(w, i); }
    bool MessageBeep(unsigned t) override { return d_.MessageBeep(t); }
    void PeekMessage(Hwnd w, PeekKind k) override {
        peeks.push_back(k);
        d_.PeekMessage(w, k);
    }
    void WaitForMessages(unsigned ms) override { d_.WaitForMessages(ms); }

  private:
    sim::SimDesktop& d_;
};

// Runs scripts over the simulated desktop with the fakes above; the service is present unless
// a test removes it.
class InputFixture : public ::testing::Test {
  protected:
    InputFixture() { Install(true); }

    void Install(bool withService) {
        InstallPlatform({&windows, &env.sim.system, &env.sim.files, &env.sim.editor, &input,
                         withService ? &service : nullptr});
    }
    void Run(const std::string& script) {
        env.sim.editor.SetText(script);
        RunScript();
    }
    const std::deque<sim::SimBox>& Boxes() { return env.sim.desktop.Boxes(); }
    // The text of the only box, or a note of how many there were.
    std::string OnlyBox() {
        if (Boxes().size() != 1) return std::to_string(Boxes().size()) + " boxes";
        return Boxes()[0].text;
    }

    SimEnvironment env;
    FakeInput input{env.sim.desktop};
    FakeService service;
    ShiftableWindows windows{env.sim.desktop};
};

// The failure box of a command on line 1.
inline std::string Failure(const std::string& text) {
    return text + " on line 1.  Continue with next line?";
}

} // namespace tavrin::test
