// PREVAPP, NEXTAPP and ALIGN: the walks of the window list and the icon arrangement.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "window_fakes.h"

namespace tavrin::test {
namespace {

using AppSwitchingTest = WindowFixture;

TEST_F(AppSwitchingTest, WalksSkipTheMainWindowUntitledAndInputMethodWindows) {
    // The window list topmost first: M the main window, U untitled, I and i input-method
    // windows ("IME" in any case), C the text-service one, other letters titled programs.
    struct Case {
        const char* command;
        const char* order;
        char chosen; // '-' when the walk ends without a window
    } cases[] = {
        {"NEXTAPP", "MAB", 'A'},  {"NEXTAPP", "MUICB", 'B'},       {"NEXTAPP", "UMiA", 'A'},
        {"NEXTAPP", "AMU", '-'},  {"NEXTAPP", "ABM", '-'},         {"NEXTAPP", "M", '-'},
        {"NEXTAPP", "MICU", '-'}, {"nextapp 3 \"x\"", "AMB", 'B'}, {"PREVAPP", "MAB", 'B'},
        {"PREVAPP", "MABU", 'B'}, {"PREVAPP", "AM", 'A'},          {"PREVAPP", "MAI", 'A'},
        {"PREVAPP", "MBAC", 'A'}, {"PREVAPP", "MUI", '-'},         {"PREVAPP", "UM", '-'},
        {"PREVAPP", "M", '-'},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.command) + " over " + c.order;
        SimEnvironment fresh;
        FakeWindows w{fresh.sim.desktop, fresh.sim.editor.MainWindow()};
        InstallPlatform({&w, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &fresh.sim.input, nullptr, &fresh.sim.dialogs});
        std::vector<Hwnd> order;
        std::map<char, Hwnd> named;
        for (const char* p = c.order; *p; ++p) {
            Hwnd h = fresh.sim.editor.MainWindow();
            if (*p == 'U') h = w.Add("");
            if (*p == 'I') h = w.Add("Default IME", "IME");
            if (*p == 'i') h = w.Add("Default IME", "ime");
            if (*p == 'C') h = w.Add("MSCTFIME UI", "MSCTFIME UI");
            if (*p >= 'A' && *p <= 'B') h = w.Add(std::string(1, *p) + " program");
            named[*p] = h;
            order.push_back(h);
        }
        w.SetOrder(order);
        fresh.sim.editor.SetText(c.command);
        RunScript();
        EXPECT_TRUE(fresh.sim.desktop.Boxes().empty()) << what;
        std::vector<std::string> calls;
        if (c.chosen != '-') calls.push_back("activate " + std::to_string(named[c.chosen]));
        EXPECT_EQ(w.calls, calls) << what;
    }
}

TEST_F(AppSwitchingTest, AlignArrangesTheDesktopsIcons) {
    win.active = win.Add("A");
    Run("ALIGN\nALIGN 5");
    EXPECT_TRUE(Boxes().empty());
    std::string arrange = "arrange " + H(FakeWindows::kDesktop);
    EXPECT_EQ(win.calls, (std::vector<std::string>{arrange, arrange}));
}

} // namespace
} // namespace tavrin::test
