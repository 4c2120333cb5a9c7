// INPUT over the simulated input box: what the box is asked, and what the command stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Feeds INPUT lines through parsing and dispatch while a scripted handler plays the user. A test
// sets the reply with Answer, runs a line, then checks both sides: the requests the handler
// recorded and the text left in the string variable. The request list grows for the whole of a
// test, since a new Answer replaces the handler but does not empty the list.
class InputBoxTest : public test::SimFixture {
  protected:
    StatusCode Run(const char* text) {
        ParsedLine line;
        StatusCode s = ParseLine(text, line);
        // A line that fails to parse is not dispatched, yet its atoms are released on both paths,
        // so an error row leaves none behind for the next one.
        if (s == STATUS_OK) s = Dispatch(line);
        ReleaseLineAtoms(line);
        return s;
    }
    // Answers every box with reply and keeps what it was asked.
    void Answer(sim::InputBoxReply reply) {
        // The reply is captured by value, so a temporary passed to Answer stays usable for every
        // later box.
        sim.dialogs.SetInputHandler([this, reply](const sim::InputBoxRequest& request) {
            requests.push_back(request);
            return reply;
        });
    }
    std::string Text(std::int16_t kind, std::int16_t index) {
        char text[256];
        ReadString(kind, index, text);
        return text;
    }
    std::vector<sim::InputBoxRequest> requests;
};

TEST_F(InputBoxTest, ParameterErrorsComeBeforeTheBox) {
    // With a handler in place, a box opened before the checks were done would show up in requests
    // and replace "old" with "typed".
    Answer({false, "typed"});
    StoreStringVariable(VAR_STRING, 0, "old");
    // The wrong kinds go through the positions in turn: target, prompt, default text and caption.
    struct Row {
        const char* line;
        StatusCode status;
    } rows[] = {
        {"INPUT", ERR_MISSING_PARAMETER},
        {"INPUT $A", ERR_MISSING_PARAMETER},
        {"INPUT #A \"Name?\"", ERR_INVALID_PARAMETER},
        {"INPUT !A \"Name?\"", ERR_INVALID_PARAMETER},
        {"INPUT @A \"Name?\"", ERR_INVALID_PARAMETER},
        {"INPUT \"A\" \"Name?\"", ERR_INVALID_PARAMETER},
        {"INPUT $A 5", ERR_INVALID_PARAMETER},
        {"INPUT $A NAME", ERR_INVALID_PARAMETER},
        {"INPUT $A \"Name?\" 5", ERR_INVALID_PARAMETER},
        {"INPUT $A \"Name?\" \"Bob\" #A", ERR_INVALID_PARAMETER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Text(VAR_STRING, 0), "old");
}

TEST_F(InputBoxTest, TheBoxShowsPromptDefaultAndCaptionOwnedByTheActiveWindow) {
    Hwnd front = sim.desktop.AddWindow("Front");
    sim.desktop.SetActiveWindow(front);
    Answer({false, "x"});
    // The fifth and sixth parameters are ignored: a bare 5 is refused as prompt or default, but
    // here the line still succeeds.
    ASSERT_EQ(Run("INPUT $A \"Name?\" \"Bob\" \"Who\" 5 NOTLOOKED"), STATUS_OK);
    // Without the third and fourth parameters the field and the title bar are empty.
    ASSERT_EQ(Run("INPUT $[3] \"Again\""), STATUS_OK);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].owner, front);
    EXPECT_EQ(requests[0].prompt, "Name?");
    EXPECT_EQ(requests[0].defaultText, "Bob");
    EXPECT_EQ(requests[0].caption, "Who");
    EXPECT_EQ(requests[1].prompt, "Again");
    EXPECT_EQ(requests[1].defaultText, "");
    EXPECT_EQ(requests[1].caption, "");
}

TEST_F(InputBoxTest, TheAnswerIsStored) {
    // Of 300 typed characters 254 are kept. Both strings are named locals because the rows hold
    // only their c_str() pointers.
    const std::string typed300(300, 'x');
    const std::string kept254(254, 'x');
    enum Press { AtOnce, Ok, Cancel };
    struct Row {
        const char* line;
        Press press; // AtOnce: no handler, OK is pressed on the default text
        const char* typed;
        // Where the answer must land: $[7] is element 7, and $[-1] counts from the end and reaches
        // element 999.
        std::int16_t kind;
        std::int16_t index;
        const char* stored;
    } rows[] = {
        {"INPUT $A \"Name?\" \"Bob\"", AtOnce, "", VAR_STRING, 0, "Bob"},
        {"INPUT $A \"Name?\" \"Bob\"", Ok, "Alice", VAR_STRING, 0, "Alice"},
        {"INPUT $A \"Name?\" \"Bob\"", Cancel, "ignored", VAR_STRING, 0, ""},
        {"INPUT $A \"Name?\" \"Bob\"", Ok, "", VAR_STRING, 0, ""},
        {"INPUT $[7] \"Name?\"", Ok, typed300.c_str(), VAR_STRING | VAR_ELEMENT, 7,
         kept254.c_str()},
        {"INPUT $[-1] \"Name?\"", Ok, "last", VAR_STRING | VAR_ELEMENT, 999, "last"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Starting from "old" tells a stored empty string from no store at all: Cancel and an
        // empty answer must both clear the variable.
        StoreStringVariable(row.kind, row.index, "old");
        if (row.press == AtOnce)
            sim.dialogs.SetInputHandler({});
        else
            Answer({row.press == Cancel, row.typed});
        EXPECT_EQ(Run(row.line), STATUS_OK);
        EXPECT_EQ(Text(row.kind, row.index), row.stored);
    }
}

TEST_F(InputBoxTest, ABoxThatCannotBeMadeStoresNothing) {
    Answer({false, "answer"});
    // One successful box first gives the failing runs something to preserve: the text "answer" and
    // a request count of 1.
    ASSERT_EQ(Run("INPUT $A \"First\""), STATUS_OK);
    bool reported = false;
    sim.dialogs.SetInputReport(
        [&](const sim::InputBoxRequest&, const sim::InputBoxReply&) { reported = true; });
    // The box fails before the handler is asked, so the count stays at 1 and the report callback
    // is not called.
    sim.dialogs.FailNextBox();
    EXPECT_EQ(Run("INPUT $A \"Second\" \"other\""), ERR_COMMAND_FAILED);
    EXPECT_EQ(Text(VAR_STRING, 0), "answer");
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FALSE(reported);

    // Only the dialogs pointer is cleared in this copy. A missing dialog service gives a different
    // status from a box that failed to open.
    Platform without = Os();
    without.dialogs = nullptr;
    InstallPlatform(without);
    EXPECT_EQ(Run("INPUT $A \"Third\""), ERR_COMMAND_UNAVAILABLE);
    EXPECT_EQ(Text(VAR_STRING, 0), "answer");
}

TEST_F(InputBoxTest, AFullStringTableIsOutOfMemory) {
    Answer({false, "a new text"});
    // The table is filled before the run. The line still gets as far as its box, so the error
    // comes from storing the answer, after the user has typed it.
    test::FillAtomTable();
    EXPECT_EQ(Run("INPUT $A \"\""), ERR_OUT_OF_MEMORY);
    EXPECT_EQ(requests.size(), 1u);
    // An empty answer needs no room.
    Answer({true, {}});
    EXPECT_EQ(Run("INPUT $A \"\""), STATUS_OK);
}

} // namespace
} // namespace tavrin
