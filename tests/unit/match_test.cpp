// MATCH: its walk, its restarts and its reset at run start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_commands_fixture.h"
#include "interp/run_loop.h"
#include "interp/status.h"

namespace tavrin {
namespace {

using test::FileCommandTest;

// Steps MATCH through a small set of files and checks the name left in $A after each line. The
// walk's position lives between commands, so the steps of a test depend on their order.
class MatchTest : public FileCommandTest {
  protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        // Made out of order and in mixed case, yet the walks give A.TXT before B.TXT, in capitals.
        // X.TXT is in a subdirectory and appears only in a walk begun there.
        for (const char* name : {"C:b.txt", "C:A.TXT", "C:C.DOC", "C:D.DOC", "C:SUB/X.TXT"})
            Make(name);
    }
    struct Step {
        const char* line;
        const char* a; // $A afterwards
    };
    // A failed ASSERT leaves only this function, not the test that called it.
    void Walk(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.line);
            ASSERT_EQ(Run(step.line), STATUS_OK);
            EXPECT_EQ(Named('A'), step.a);
        }
    }
};

TEST_F(MatchTest, WalksThePatternAndStartsOverAfterTheEmptyName) {
    Walk({
        {"MATCH *.TXT $A", "A.TXT"},
        {"MATCH *.txt $A", "B.TXT"}, // the same pattern in another case goes on
        {"MATCH *.TXT $A", ""},
        {"MATCH *.TXT $A", "A.TXT"},
    });
}

// Only one walk is remembered. Even a pattern that finds nothing replaces it, so after *.NONE the
// *.DOC walk is back at C.DOC.
TEST_F(MatchTest, AnotherPatternAbandonsTheWalk) {
    Walk({
        {"MATCH *.TXT $A", "A.TXT"},
        {"MATCH *.DOC $A", "C.DOC"},
        {"MATCH *.TXT $A", "A.TXT"},
        {"MATCH *.DOC $A", "C.DOC"},
        {"MATCH *.DOC $A", "D.DOC"},
        {"MATCH *.NONE $A", ""},
        {"MATCH *.DOC $A", "C.DOC"},
    });
}

TEST_F(MatchTest, TheWalkStaysInTheDirectoryWhereItBegan) {
    Walk({
        {"MATCH *.TXT $A", "A.TXT"},
        {"CD SUB", "A.TXT"},
        {"MATCH *.TXT $A", "B.TXT"},
        {"MATCH *.TXT $A", ""},
        {"MATCH *.TXT $A", "X.TXT"},
    });
    // Storing into an element continues the same walk: X.TXT was the only match in SUB, so the end
    // comes next.
    ASSERT_EQ(Run("MATCH *.TXT $[12]"), STATUS_OK);
    EXPECT_EQ(Element(12), "");
}

TEST_F(MatchTest, RefusedParameters) {
    struct Row {
        const char* line;
        StatusCode status;
    };
    const Row rows[] = {
        {"MATCH *.TXT", ERR_MISSING_PARAMETER},       {"MATCH \"\" $A", ERR_EMPTY_STRING},
        {"MATCH *.TXT \"x\"", ERR_INVALID_PARAMETER}, {"MATCH *.TXT #A", ERR_INVALID_PARAMETER},
        {"MATCH 5 $A", ERR_INVALID_PARAMETER},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Run(row.line), row.status) << row.line;
    // None of them moved the walk.
    Walk({{"MATCH *.TXT $A", "A.TXT"}});
}

// The first line leaves the walk at A.TXT. Without the reset the script would go on to B.TXT.
TEST_F(MatchTest, ARunStartsWithNoWalk) {
    Walk({{"MATCH *.TXT $A", "A.TXT"}});
    sim.editor.SetText("MATCH *.TXT $A\r\nMESSAGE $A\r\n");
    RunScript();
    ASSERT_EQ(sim.desktop.Boxes().size(), 1u);
    EXPECT_EQ(sim.desktop.Boxes()[0].text, "A.TXT");
}

} // namespace
} // namespace tavrin
