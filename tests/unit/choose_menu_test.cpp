// CHOOSEMENU: the parameters, the walk's failures, one active window for the walk and the send,
// and Ctrl+Break while the program handles the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_fakes.h"

namespace tavrin::test {
namespace {

const char* const kNoMenu = "No such menu exists as specified";

// "Program" with File (101, 102, a separator, a Recent pop-up of 111 and 112), Edit (201) and a
// command item 300 on the bar; "Plain" without a menu bar.
class ChooseMenuTest : public WindowFixture {
  protected:
    ChooseMenuTest() {
        program = win.Add("Program");
        plain = win.Add("Plain");
        win.SetMenu(program, {{0, {{101, {}}, {102, {}}, {0, {}}, {0, {{111, {}}, {112, {}}}}}},
                              {0, {{201, {}}}},
                              {300, {}}});
        win.active = program;
    }
    std::string Program() { return H(program); }
    Hwnd program, plain;
};

TEST_F(ChooseMenuTest, SendsTheIdentifierOfTheItemAtThePath) {
    struct Case {
        const char* script;
        const char* positions;
        unsigned id;
    } cases[] = {
        {"CHOOSEMENU 0 0", "0 0", 101},
        {"CHOOSEMENU 0 1", "0 1", 102},
        {"CHOOSEMENU 0 3 1", "0 3 1", 112},
        {"choosemenu 1 0", "1 0", 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        win.calls.clear();
        Run(c.script);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(win.calls,
                  (std::vector<std::string>{"menu " + Program() + " " + c.positions,
                                            "command " + Program() + " " + std::to_string(c.id),
                                            "peek Keys"}));
    }
}

TEST_F(ChooseMenuTest, EveryFailureSendsNothing) {
    struct Case {
        const char* script;
        const char* error;
        bool walks; // the menu is read before the failure
    } cases[] = {
        {"CHOOSEMENU", "Missing parameter(s)", false},
        {"CHOOSEMENU 0", "Missing parameter(s)", false},
        {"CHOOSEMENU 0 File", "Invalid parameter(s)", false},
        {"CHOOSEMENU File 0", "Invalid parameter(s)", false},
        {"CHOOSEMENU 0 \"1\"", "Invalid parameter(s)", false},
        {"CHOOSEMENU 0 70000", "Invalid parameter(s)", false},
        {"CHOOSEMENU 0 0 X", "Invalid parameter(s)", false},
        // A pop-up step that finds no pop-up: beyond the bar, on a command item, negative.
        {"CHOOSEMENU 5 0", kNoMenu, true},
        {"CHOOSEMENU 2 0", kNoMenu, true},
        {"CHOOSEMENU -1 0", kNoMenu, true},
        {"CHOOSEMENU 0 0 0", kNoMenu, true},
        // The last position on a separator (0), a pop-up or no item (MENU_NO_ITEM).
        {"CHOOSEMENU 0 2", kNoMenu, true},
        {"CHOOSEMENU 0 3", kNoMenu, true},
        {"CHOOSEMENU 0 9", kNoMenu, true},
        {"#N = -1\nCHOOSEMENU 0 #N", kNoMenu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        win.calls.clear();
        Run(c.script);
        int lineNumber = std::string(c.script).find('\n') == std::string::npos ? 1 : 2;
        EXPECT_EQ(Boxes(), (std::vector<std::string>{FailureOn(c.error, lineNumber)}));
        ASSERT_EQ(win.calls.size(), c.walks ? 1u : 0u);
        if (c.walks) {
            EXPECT_EQ(win.calls[0].rfind("menu " + Program(), 0), 0u);
        }
    }
}

TEST_F(ChooseMenuTest, NoMenuBarOrNoActiveWindowIsNoSuchMenu) {
    win.active = plain;
    Run("CHOOSEMENU 0 0");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{FailureOn(kNoMenu, 1)}));
    EXPECT_EQ(win.calls, (std::vector<std::string>{"menu " + H(plain) + " 0 0"}));
    win.calls.clear();
    win.active = 0;
    Run("CHOOSEMENU 0 0");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{FailureOn(kNoMenu, 1)}));
    EXPECT_TRUE(win.calls.empty());
}

TEST_F(ChooseMenuTest, TheCommandGoesToTheWindowWhoseMenuWasRead) {
    win.activeAfterMenu = plain;
    Run("CHOOSEMENU 0 1");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(win.calls, (std::vector<std::string>{"menu " + Program() + " 0 1",
                                                   "command " + Program() + " 102", "peek Keys"}));
}

TEST_F(ChooseMenuTest, CtrlBreakEndsTheWaitForTheProgram) {
    win.breakOnPoll = 3;
    Run("CHOOSEMENU 0 0\nMESSAGE \"after\"");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"USER_BREAK"}));
    EXPECT_EQ(win.calls, (std::vector<std::string>{"menu " + Program() + " 0 0",
                                                   "command " + Program() + " 101", "broken"}));
}

} // namespace
} // namespace tavrin::test
