// MOUSE: the checks, the divisor of a move, the button flag sequences and the yield.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input_fakes.h"

namespace tavrin::test {
namespace {

using MouseTest = InputFixture;

// The expected distance is target minus pointer, divided by twice the speed, or by 1 when the
// speed is 0. With speed 1 and the pointer at 20,30, a move to 100,50 sends (100 - 20) / 2 = 40
// and (50 - 30) / 2 = 10. The text "  3x" reads as 3, so 80 / 6 gives 13 and 20 / 6 gives 3.
TEST_F(MouseTest, MoveDividesTheDistanceByTwiceTheMouseSpeed) {
    struct Case {
        const char* speed; // null: no entry, which the run start makes 1
        Point pointer;
        const char* script;
        int dx, dy;
        // The target itself, sent undivided beside the distance. It is what is left after the cut
        // to 16 bits: 65636 - 65536 = 100.
        std::int32_t x, y;
    } cases[] = {
        {"0", {20, 30}, "MOUSE MOVE 100 50", 80, 20, 100, 50},
        {"1", {20, 30}, "MOUSE MOVE 100 50", 40, 10, 100, 50},
        {"2", {20, 30}, "MOUSE MOVE 100 50", 20, 5, 100, 50},
        {nullptr, {20, 30}, "MOUSE MOVE 100 50", 40, 10, 100, 50},
        // A speed below 1 divides by 1: -1 would send the pointer away from the target.
        {"-1", {20, 30}, "MOUSE MOVE 100 50", 80, 20, 100, 50},
        {"-5", {20, 30}, "MOUSE MOVE 100 50", 80, 20, 100, 50},
        // 2 x 32768 does not wrap to 0.
        {"32768", {20, 30}, "MOUSE MOVE 100 50", 0, 0, 100, 50},
        {"99999999999", {20, 30}, "MOUSE MOVE 100 50", 0, 0, 100, 50},
        {"abc", {20, 30}, "MOUSE MOVE 100 50", 80, 20, 100, 50},
        {"  3x", {20, 30}, "MOUSE MOVE 100 50", 13, 3, 100, 50},
        // Truncated toward zero.
        {"1", {0, 0}, "MOUSE MOVE -3 3", -1, 1, -3, 3},
        {"0", {0, 0}, "MOUSE MOVE -3 3", -3, 3, -3, 3},
        {"1", {9, 8}, "mouse move 2 1", -3, -3, 2, 1},
        // Coordinates take their low 16 bits.
        {"0", {0, 0}, "MOUSE MOVE 65636 0", 100, 0, 100, 0},
    };
    for (const Case& c : cases) {
        // A row with a null speed needs a profile without the entry, so no row may inherit the
        // speed written by the one before.
        SimEnvironment fresh;
        FakeInput in{fresh.sim.desktop};
        // The platform holds pointers to this row's own objects, so it has to be installed again
        // for each row before the script runs.
        InstallPlatform({&fresh.sim.desktop, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &in, nullptr});
        if (c.speed) fresh.sim.system.WriteProfileString("windows", "MouseSpeed", c.speed);
        in.pointer = c.pointer;
        fresh.sim.editor.SetText(c.script);
        RunScript();
        std::string what = std::string(c.script) + " speed " + (c.speed ? c.speed : "none");
        EXPECT_TRUE(fresh.sim.desktop.Boxes().empty()) << what;
        // Comparing the whole list also proves that a move is one event, not a series of steps.
        EXPECT_EQ(in.mouse, (std::vector<MouseCall>{{0x0001, c.dx, c.dy, c.x, c.y}})) << what;
    }
}

TEST_F(MouseTest, ButtonsSendTheirFlagSequences) {
    struct Case {
        const char* script;
        std::vector<unsigned> flags;
    } cases[] = {
        {"MOUSE LEFT DOWN", {0x02}},
        {"MOUSE LEFT UP", {0x04}},
        {"MOUSE left click", {0x02, 0x04}},
        {"MOUSE RIGHT DCLICK", {0x08, 0x10, 0x08, 0x10}},
        {"MOUSE Right Down", {0x08}},
        {"MOUSE MIDDLE UP", {0x40}},
        {"MOUSE middle dclick", {0x20, 0x40, 0x20, 0x40}},
    };
    for (const Case& c : cases) {
        // The fixture's input outlives a row, and the comparison below covers the complete list of
        // calls.
        input.mouse.clear();
        Run(c.script);
        // Button events carry no distance and no position. A DCLICK is the down and up pair sent
        // twice, so RIGHT gives 0x08, 0x10, 0x08, 0x10.
        std::vector<MouseCall> expected;
        for (unsigned f : c.flags)
            expected.push_back({f, 0, 0, 0, 0});
        EXPECT_EQ(input.mouse, expected) << c.script;
    }
    EXPECT_TRUE(Boxes().empty());
}

// Too few words is reported as missing, and a wrong word or kind as invalid. Quoting matters: LEFT
// is accepted bare but refused as a text.
TEST_F(MouseTest, FailuresSendNothing) {
    struct Case {
        const char* script;
        const char* text;
    } cases[] = {
        {"MOUSE", "Missing parameter(s)"},
        {"MOUSE LEFT", "Missing parameter(s)"},
        {"MOUSE MOVE 10", "Missing parameter(s)"},
        {"MOUSE LEFT TWICE", "Invalid parameter(s)"},
        {"MOUSE LEFT \"UP\"", "Invalid parameter(s)"},
        {"MOUSE LEFT 1", "Invalid parameter(s)"},
        {"MOUSE \"LEFT\" CLICK", "Invalid parameter(s)"},
        {"MOUSE 5 5", "Invalid parameter(s)"},
        {"MOUSE JUMP 1", "Invalid parameter(s)"},
        {"MOUSE MOVE 10 \"x\"", "Invalid parameter(s)"},
        {"MOUSE MOVE X 10", "Invalid parameter(s)"},
    };
    for (const Case& c : cases) {
        SimEnvironment fresh;
        FakeInput in{fresh.sim.desktop};
        InstallPlatform({&fresh.sim.desktop, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &in, nullptr});
        fresh.sim.editor.SetText(c.script);
        RunScript();
        // Stops the test here if there is no box, because the next line reads the first one.
        ASSERT_EQ(fresh.sim.desktop.Boxes().size(), 1u) << c.script;
        EXPECT_EQ(fresh.sim.desktop.Boxes()[0].text, Failure(c.text)) << c.script;
        EXPECT_TRUE(in.mouse.empty()) << c.script;
    }
}

// Each event is followed by a yield that takes nothing off our queue.
TEST_F(MouseTest, EveryEventIsFollowedByAYieldThatDropsNothing) {
    std::vector<std::size_t> peeksBefore;
    // The hook runs at each mouse event and notes how many peeks came before it. That count is
    // also the index of the first peek made after the event.
    input.onMouse = [&] { peeksBefore.push_back(windows.peeks.size()); };
    Run("MOUSE LEFT DCLICK");
    ASSERT_EQ(peeksBefore.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_GT(windows.peeks.size(), peeksBefore[i]);
        EXPECT_EQ(windows.peeks[peeksBefore[i]], PeekKind::All) << i;
        // An event's peeks run up to the next event's first peek. The last event has no successor,
        // so just its first peek is checked.
        std::size_t end = i + 1 < 4 ? peeksBefore[i + 1] : peeksBefore[i] + 1;
        for (std::size_t p = peeksBefore[i]; p < end; ++p)
            EXPECT_NE(windows.peeks[p], PeekKind::Remove) << i;
    }
}

} // namespace
} // namespace tavrin::test
