// GETKEY and GETCHAR: the checks, the two hooks, the wait and how it is broken off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_fakes.h"

namespace tavrin::test {
namespace {

// Runs GETKEY and GETCHAR scripts against a fake input service that feeds queued key events to the
// installed hook. The fake logs the drop, hook and unhook calls and the hook's answers, where 1
// swallows a key and 0 lets it pass. What a command stored is read back through a MESSAGE line, so
// the box text stands for the variable. Queued keys, name tables and key states have to be set
// before the script runs, because the whole wait takes place inside that run.
constexpr std::uint32_t UP = 0xC0000000u;
// lParam of a key going down: repeat count 1 and the scan code.
constexpr std::uint32_t Down(std::uint32_t scan) {
    // The shift binds tighter than the |, so Down(0x1E) is 0x001E0001, and with UP added
    // 0xC01E0001.
    return 1 | scan << 16;
}

using GetKeyTest = InputFixture;

TEST_F(GetKeyTest, ChecksComeAfterOneKeyMessageIsDroppedAndBeforeAnyHook) {
    struct Case {
        const char* script;
        const char* text;
    } cases[] = {
        {"GETKEY", "Missing parameter(s)"},       {"GETCHAR", "Missing parameter(s)"},
        {"GETKEY #A", "Invalid parameter(s)"},    {"GETCHAR !A", "Invalid parameter(s)"},
        {"GETKEY \"x\"", "Invalid parameter(s)"}, {"GETCHAR @A", "Invalid parameter(s)"},
    };
    // A new environment per case keeps the box count at one and the call log free of earlier
    // entries.
    for (const Case& c : cases) {
        SimEnvironment fresh;
        FakeInput in{fresh.sim.desktop};
        InstallPlatform({&fresh.sim.desktop, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &in, &service});
        fresh.sim.editor.SetText(c.script);
        RunScript();
        ASSERT_EQ(fresh.sim.desktop.Boxes().size(), 1u) << c.script;
        EXPECT_EQ(fresh.sim.desktop.Boxes()[0].text, Failure(c.text)) << c.script;
        // The log ends at "drop": the parameter check failed before a hook was set.
        EXPECT_EQ(in.calls, std::vector<std::string>{"drop"}) << c.script;
    }
}

TEST_F(GetKeyTest, GetKeyStoresTheNameOfTheFirstKeyGoingDown) {
    input.names = {{Down(0x3B), "F1"}, {Down(0x2A), "Shift"}};
    // A key coming up does not end the wait; Shift going down does, and every key is swallowed.
    input.keys = {{0x41, Down(0x1E) | UP}, {0x10, Down(0x2A)}};
    Run("GETKEY $[7]\r\nMESSAGE $[7]");
    EXPECT_EQ(OnlyBox(), "Shift");
    // Two events reached the hook and both were swallowed, including the release that did not end
    // the wait.
    EXPECT_EQ(input.hookResults, (std::vector<int>{1, 1}));
    // The name is looked up with the data of the key that ended the wait, not with that of the
    // release before it.
    EXPECT_EQ(input.nameLParam, Down(0x2A));
    EXPECT_EQ(input.nameMax, 128);
    EXPECT_EQ(input.calls, (std::vector<std::string>{"drop", "hook", "unhook"}));
}

TEST_F(GetKeyTest, NamesAreCutTo127Characters) {
    // The limit of 128 passed for the name includes the closing zero, so 127 of the 200 characters
    // remain.
    input.names = {{Down(0x3B), std::string(200, 'n')}};
    input.keys = {{0x70, Down(0x3B)}};
    Run("GETKEY $A\r\nMESSAGE $A");
    EXPECT_EQ(OnlyBox(), std::string(127, 'n'));
}

TEST_F(GetKeyTest, ASecondKeyBeforeTheFirstIsReadDoesNotOverwriteIt) {
    // With burst set, the hook receives the queued keys before the command gets to read the first
    // one. F1 has to survive F2 and the third key, which are still swallowed, as the three results
    // of 1 show.
    input.burst = true;
    input.names = {{Down(0x3B), "F1"}, {Down(0x3C), "F2"}};
    input.keys = {{0x70, Down(0x3B)}, {0x71, Down(0x3C)}, {0x5A, Down(0x2C)}};
    Run("GETKEY $A\r\nMESSAGE $A");
    EXPECT_EQ(OnlyBox(), "F1");
    EXPECT_EQ(input.hookResults, (std::vector<int>{1, 1, 1}));

    SimEnvironment fresh;
    FakeInput in{fresh.sim.desktop};
    InstallPlatform({&fresh.sim.desktop, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                     &in, &service});
    in.burst = true;
    // The same rule for GETCHAR: the second key must not replace the "a" made from the first.
    in.keys = {{0x41, Down(0x1E)}, {0x42, Down(0x30)}};
    fresh.sim.editor.SetText("GETCHAR $A\r\nMESSAGE $A");
    RunScript();
    ASSERT_EQ(fresh.sim.desktop.Boxes().size(), 1u);
    EXPECT_EQ(fresh.sim.desktop.Boxes()[0].text, "a");
}

// Ctrl+Break passes both hooks, so the break watcher sees it and the wait ends; the run then
// shows its break box. Running out of keys presses Ctrl+Break in the fake.
TEST_F(GetKeyTest, CtrlBreakPassesTheHookAndEndsTheWait) {
    for (const char* command : {"GETKEY $A", "GETCHAR $A"}) {
        SimEnvironment fresh;
        FakeInput in{fresh.sim.desktop};
        InstallPlatform({&fresh.sim.desktop, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &in, &service});
        in.keys = {{0x03, Down(0x46) | 1u << 24}, {0x41, Down(0x1E)}};
        // The second line would show a box of its own, so finding just the break box proves that
        // the run stopped at the wait.
        fresh.sim.editor.SetText(std::string(command) + "\r\nMESSAGE \"not reached\"");
        RunScript();
        ASSERT_EQ(fresh.sim.desktop.Boxes().size(), 1u) << command;
        EXPECT_EQ(fresh.sim.desktop.Boxes()[0].text, "USER_BREAK") << command;
        EXPECT_EQ(in.calls.back(), "unhook") << command;
        // The single 0 says that the break key was passed on and that the queued A no longer
        // reached the hook.
        EXPECT_EQ(in.hookResults, std::vector<int>{0}) << command;
    }
}

// GETKEY takes the first key going down, so Ctrl+Break ends it at Ctrl; GETCHAR lets Ctrl
// through to the break watcher.
TEST_F(GetKeyTest, GetKeyEndsAtCtrlBeforeTheBreakKey) {
    input.names = {{Down(0x1D), "Ctrl"}};
    input.keys = {{0x11, Down(0x1D)}, {0x03, Down(0x46) | 1u << 24}};
    Run("GETKEY $A\r\nMESSAGE $A");
    // The box comes from the MESSAGE line, so the script went on normally and was not broken off.
    EXPECT_EQ(OnlyBox(), "Ctrl");
}

TEST_F(GetKeyTest, NoKeysAtAllIsBrokenOffWithoutHanging) {
    Run("GETCHAR $A\r\nMESSAGE \"not reached\"");
    EXPECT_EQ(OnlyBox(), "USER_BREAK");
    // One wait is enough: the break ends the loop instead of starting another round.
    EXPECT_EQ(input.waits, 1);
}

TEST_F(GetKeyTest, AHookThatCannotBeSetIsReportedAsUnavailable) {
    input.hookWorks = false;
    Run("GETKEY $A");
    EXPECT_EQ(OnlyBox(), Failure("You cannot use the command specified"));
    // There is no "unhook" here, because a hook that was not set must not be removed.
    EXPECT_EQ(input.calls, (std::vector<std::string>{"drop", "hook"}));
}

// One row per key event that GETCHAR's hook sees first; "Z" then ends any wait that goes on.
TEST_F(GetKeyTest, CharHookPassesSwallowsAndTranslates) {
    struct Case {
        const char* what;
        // The optional third value is the hook code; by the Windows hook rule an event with a
        // negative code is passed on unprocessed.
        KeyEvent key;
        bool shift;
        bool caps;
        int result;       // the hook's answer to the first event
        // A "z" means that the first event stored nothing and the wait went on to the second key.
        const char* text; // what GETCHAR stores
    } cases[] = {
        {"Alt", {0x12, Down(0x38)}, false, false, 1, "z"},
        {"Shift", {0x10, Down(0x2A)}, false, false, 0, "z"},
        {"Ctrl", {0x11, Down(0x1D)}, false, false, 0, "z"},
        {"Caps Lock", {0x14, Down(0x3A)}, false, false, 0, "z"},
        {"Num Lock", {0x90, Down(0x45)}, false, false, 0, "z"},
        {"Shift up", {0x10, Down(0x2A) | UP}, false, false, 0, "z"},
        {"A up", {0x41, Down(0x1E) | UP}, false, false, 1, "z"},
        {"A", {0x41, Down(0x1E)}, false, false, 1, "a"},
        {"Shift+A", {0x41, Down(0x1E)}, true, false, 1, "A"},
        {"Caps Lock does not count", {0x41, Down(0x1E)}, false, true, 1, "a"},
        {"Z is a letter", {0x5A, Down(0x2C)}, true, false, 1, "Z"},
        {"the Windows key is none", {0x5B, Down(0x5B) | 1u << 24}, false, false, 1, "z"},
        {"F5 makes nothing", {0x74, Down(0x3F)}, false, false, 1, "z"},
        {"1", {0x31, Down(0x02)}, false, false, 1, "1"},
        {"Shift+1", {0x31, Down(0x02)}, true, false, 1, "!"},
        {"two characters", {0xDE, Down(0x28)}, false, false, 1, "'e"},
        {"a code below 0 passes", {0x31, Down(0x02), -1}, false, false, 0, "z"},
    };
    for (const Case& c : cases) {
        SimEnvironment fresh;
        FakeInput in{fresh.sim.desktop};
        ShiftableWindows w{fresh.sim.desktop};
        InstallPlatform(
            {&w, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor, &in, &service});
        // A key without an entry, such as F5, translates to nothing, while one entry may yield two
        // characters, which are stored together.
        in.typed = {{0x31, "1"}, {0xDE, "'e"}};
        in.shifted = {{0x31, "!"}};
        w.shiftHeld = c.shift;
        // Shift is set in two places, as a held key in the windows fake and in the keyboard state.
        // There the high bit marks a key that is down and the low bit, used for Caps Lock, one
        // that is toggled on.
        if (c.shift) in.state[0x10] = 0x80;
        if (c.caps) in.state[0x14] = 1;
        in.keys = {c.key, {0x5A, Down(0x2C)}};
        fresh.sim.editor.SetText("GETCHAR $A\r\nMESSAGE $A");
        RunScript();
        ASSERT_EQ(fresh.sim.desktop.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(fresh.sim.desktop.Boxes()[0].text, c.text) << c.what;
        ASSERT_FALSE(in.hookResults.empty()) << c.what;
        // Just the first answer is compared, as rows that go on waiting add a second one for Z.
        EXPECT_EQ(in.hookResults[0], c.result) << c.what;
    }
}

TEST_F(GetKeyTest, ToAsciiGetsTheHighWordOfTheKeyData) {
    input.typed = {{0x6B, "+"}};
    input.keys = {{0x6B, Down(0x4E) | 1u << 24}};
    Run("GETCHAR $A\r\nMESSAGE $A");
    EXPECT_EQ(OnlyBox(), "+");
    // The key data is 0x014E0001, so its high word is 0x014E: bit 24 is kept as bit 8 beside the
    // scan code 0x4E.
    EXPECT_EQ(input.asciiScan, 0x014Eu);
}

} // namespace
} // namespace tavrin::test
