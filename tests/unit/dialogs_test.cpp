// The message box commands' owner and what they do when the box itself fails.
#include <gtest/gtest.h>

#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Runs script lines through the parser and the dispatcher, then checks the status, the box the
// simulated desktop recorded and the variable that takes the answer. Each test prepares the
// desktop before its line runs, with a window, a box handler or a queued answer. The line's atoms
// are released whether or not it parsed.
class DialogsTest : public test::SimFixture {
  protected:
    StatusCode Run(const char* text) {
        ParsedLine line;
        StatusCode s = ParseLine(text, line);
        if (s == STATUS_OK) s = Dispatch(line);
        ReleaseLineAtoms(line);
        return s;
    }
};

TEST_F(DialogsTest, TheBoxBelongsToTheTopmostWindow) {
    Hwnd top = sim.desktop.AddWindow("Notepad");
    EXPECT_EQ(Run("MESSAGE \"x\""), STATUS_OK);
    ASSERT_EQ(sim.desktop.Boxes().size(), 1u);
    EXPECT_EQ(sim.desktop.Boxes()[0].owner, top);
}

TEST_F(DialogsTest, AFailedBoxIsFatalForAStringAnswerOnly) {
    sim.desktop.SetBoxHandler([](const sim::SimBox&) { return 0; });
    EXPECT_EQ(Run("ASK $A \"x\""), STATUS_FATAL);
    EXPECT_EQ(Run("ASK #A \"x\""), STATUS_OK);
    EXPECT_EQ(g_vars.integers[0], 0);
    EXPECT_EQ(Run("ALERT \"x\""), STATUS_OK);
}

TEST_F(DialogsTest, AFullStringTableLeavesTheAnswerUnstored) {
    StoreStringVariable(VAR_STRING, 0, "before");
    // The old value goes in before the table is filled, since a new string needs room there too.
    test::FillAtomTable();
    sim.desktop.QueueAnswer(IDNO);
    EXPECT_EQ(Run("ASK $A"), ERR_OUT_OF_MEMORY);
    char text[256];
    ReadString(VAR_STRING, 0, text);
    EXPECT_STREQ(text, "before");
}

} // namespace
} // namespace tavrin
