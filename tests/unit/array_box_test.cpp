// ARRAYBOX over the simulated list box: which elements are listed and how they are sorted,
// where the selected items go, and what LINES reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Runs ARRAYBOX lines through the parser and dispatcher against a simulated list box, then checks
// the status, what the box was asked to show, which elements were written and the count left in
// g_lineCounter. The fixture fills elements 10 to 16 before a test starts. A test installs its
// reply with Answer first, then calls Run, then looks at requests and Text. Requests pile up until
// a test clears them. The closing test needs no box and calls the sorting function directly.
constexpr std::int16_t kElement = VAR_STRING | VAR_ELEMENT;

class ArrayBoxTest : public test::SimFixture {
  protected:
    void SetUp() override {
        // Element 12 is empty and "apple" stands in both 11 and 16, so listing 10 to 16 gives six
        // items: apple, apple, Banana, cherry, fig, pear. Positions in replies count from 0 in
        // that sorted list, not in element order.
        const char* fruit[] = {"pear", "apple", "", "fig", "Banana", "cherry", "apple"};
        for (int i = 0; i < 7; ++i)
            StoreStringVariable(kElement, static_cast<std::int16_t>(10 + i), fruit[i]);
    }
    StatusCode Run(const std::string& text) {
        ParsedLine line;
        StatusCode s = ParseLine(text.c_str(), line);
        if (s == STATUS_OK) s = Dispatch(line);
        // Released after a failed parse too, because the record can already hold parameters
        // gathered before the failure.
        ReleaseLineAtoms(line);
        return s;
    }
    // Answers every box with reply and keeps what it was asked.
    void Answer(sim::ListBoxReply reply) {
        // The reply is captured by value since the handler runs later, from inside Run, when
        // Answer's parameter is gone.
        sim.dialogs.SetListHandler([this, reply](const sim::ListBoxRequest& request) {
            requests.push_back(request);
            return reply;
        });
    }
    // The leading false means the box was not cancelled, so Select({}) is OK with nothing picked,
    // while a default reply {} is Cancel.
    static sim::ListBoxReply Select(std::vector<int> positions) { return {false, positions}; }
    std::string Text(int index) {
        char text[256];
        ReadString(kElement, static_cast<std::int16_t>(index), text);
        return text;
    }
    std::vector<sim::ListBoxRequest> requests;
};

using Items = std::vector<std::string>;

TEST_F(ArrayBoxTest, ParameterErrorsComeBeforeTheBox) {
    Answer(Select({0}));
    StoreNumberVariable(VAR_LONG, 0, 100000);
    // A marker value: a line refused for its parameters must leave the old count alone, whereas a
    // box that fails sets it to 0.
    g_lineCounter = 7;
    for (const char* text : {
             "ARRAYBOX \"Pick\" 10 16",          // three parameters, all valid
             "ARRAYBOX 10 16 20",                // three integers
             "ARRAYBOX \"Pick\" 10 16 40000",    // a long number
             "ARRAYBOX \"a\" \"b\" \"c\" 10 16", // a third string
             "ARRAYBOX 10 16 20 30 40",          // a fifth integer
             "ARRAYBOX \"Pick\" 10 16 @A",       // a handle
             "ARRAYBOX \"Pick\" 10 16 !A",       // a long variable beyond 16 bits
             "ARRAYBOX \"Pick\" 10 16 WORD",     // a bare word
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Run(text), ERR_INVALID_PARAMETER);
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(g_lineCounter, 7);
    EXPECT_EQ(Text(0), "");
}

TEST_F(ArrayBoxTest, TheListHoldsTheRangeUpToTheSecondIntegerSorted) {
    StoreStringVariable(kElement, 500, "five hundred");
    StoreStringVariable(kElement, 999, "last");
    StoreStringVariable(kElement, 0, "first");
    StoreStringVariable(VAR_STRING, 'P' - 'A', "From a variable");
    StoreNumberVariable(VAR_INTEGER, 'N' - 'A', -1);
    // Element numbers wrap by thousands into 0 to 999, so -1000 becomes 0 just as 1500 becomes
    // 500.
    StoreNumberVariable(VAR_INTEGER, 'M' - 'A', -1000);
    struct Row {
        const char* line;
        Items items;
    } rows[] = {
        // Empty elements are skipped; the order ignores case and keeps equal items.
        {"ARRAYBOX 10 16 0 0", {"apple", "apple", "Banana", "cherry", "fig", "pear"}},
        {"ARRAYBOX 12 14 0 0", {"Banana", "fig"}},
        {"ARRAYBOX 1500 500 0 0", {"five hundred"}}, // 1500 is element 500
        {"ARRAYBOX #N #N 0 0", {"last"}},            // -1 is element 999
        {"ARRAYBOX #M 0 0 0", {"first"}},
        {"ARRAYBOX 16 10 0 0", {}}, // first above the end: an empty list
        {"ARRAYBOX $P 10 \"Cap\" 11", {"apple", "pear"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Cancelling keeps the rows independent: their third and fourth integers are mostly 0, and
        // a selection would be stored from element 0 on and show up in later lists.
        Answer({});
        ASSERT_EQ(Run(row.line), STATUS_OK);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].items, row.items);
        requests.clear();
    }
}

TEST_F(ArrayBoxTest, PromptCaptionAndOwner) {
    Hwnd front = sim.desktop.AddWindow("Front");
    sim.desktop.SetActiveWindow(front);
    Answer({});
    // Strings and integers are told apart by type, not place: the first string is the prompt and
    // the second the caption, wherever the integers stand between them.
    ASSERT_EQ(Run("ARRAYBOX 10 \"Pick some\" 16 \"Fruit\""), STATUS_OK);
    ASSERT_EQ(Run("ARRAYBOX 10 16 20 30"), STATUS_OK);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].prompt, "Pick some");
    EXPECT_EQ(requests[0].caption, "Fruit");
    EXPECT_EQ(requests[0].owner, front);
    EXPECT_EQ(requests[1].prompt, "");
    EXPECT_EQ(requests[1].caption, "");
}

TEST_F(ArrayBoxTest, SelectedItemsGoFromTheThirdIntegerToTheFourth) {
    // The list shown: apple, apple, Banana, cherry, fig, pear.
    struct Row {
        const char* name;
        std::string line;
        sim::ListBoxReply reply;
        // Counts the distinct selected items, not the stored ones: five selected with room for
        // three still gives 5.
        int lines;
        // The closing "old" shows that writing stopped there. With Select({1, 6}) it is the only
        // entry, since one bad position refuses the whole answer.
        Items stored; // elements 100 on
    } rows[] = {
        {"in list order",
         "ARRAYBOX 10 16 100 110",
         Select({4, 2, 0}),
         3,
         {"apple", "Banana", "fig", "old"}},
        {"repeats count once", "ARRAYBOX 10 16 100 110", Select({2, 2}), 1, {"Banana", "old"}},
        {"five selected, room for three",
         "ARRAYBOX 10 16 100 102",
         Select({0, 1, 2, 3, 4}),
         5,
         {"apple", "apple", "Banana", "old"}},
        {"fourth below third: one", "ARRAYBOX 10 16 100 50", Select({3, 5}), 2, {"cherry", "old"}},
        {"fourth 0 is 999", "ARRAYBOX 10 16 100 0", Select({3, 5}), 2, {"cherry", "pear", "old"}},
        {"OK with none", "ARRAYBOX 10 16 100 110", Select({}), 0, {"old"}},
        {"Cancel", "ARRAYBOX 10 16 100 110", {}, 0, {"old"}},
        {"refused answer", "ARRAYBOX 10 16 100 110", Select({1, 6}), 0, {"old"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes what the previous row stored, so "old" again marks an untouched element.
        for (int i = 100; i < 110; ++i)
            StoreStringVariable(kElement, static_cast<std::int16_t>(i), "old");
        g_lineCounter = 9;
        Answer(row.reply);
        ASSERT_EQ(Run(row.line), STATUS_OK);
        EXPECT_EQ(g_lineCounter, row.lines);
        for (std::size_t i = 0; i < row.stored.size(); ++i)
            EXPECT_EQ(Text(100 + static_cast<int>(i)), row.stored[i]) << "element " << 100 + i;
    }
    // The last element takes a selection and nothing wraps round to element 0.
    Answer(Select({0, 1}));
    ASSERT_EQ(Run("ARRAYBOX 10 16 999 999"), STATUS_OK);
    EXPECT_EQ(Text(999), "apple");
    EXPECT_EQ(Text(0), "");
}

TEST_F(ArrayBoxTest, ARefusedAnswerIsReportedWithItsReason) {
    std::string refusal;
    sim.dialogs.SetListReport(
        [&](const sim::ListBoxRequest&, const sim::ListBoxReply& reply, const std::string& why) {
            refusal = why;
            // The simulation has already turned the refused answer into a cancel when it reports
            // it, which is why Run still returns STATUS_OK.
            EXPECT_TRUE(reply.cancelled);
        });
    Answer(Select({6}));
    ASSERT_EQ(Run("ARRAYBOX 10 16 100 110"), STATUS_OK);
    EXPECT_EQ(refusal, "position 6 is not in the list (0 to 5)");
    ASSERT_EQ(Run("ARRAYBOX 16 10 100 110"), STATUS_OK);
    EXPECT_EQ(refusal, "position 6 is not in the list (it is empty)");
}

TEST_F(ArrayBoxTest, ABoxThatCannotBeMadeLeavesNoCount) {
    Answer(Select({0, 1, 2}));
    // A successful run first, so that the 0 expected below must come from the failing command and
    // is not just a leftover.
    ASSERT_EQ(Run("ARRAYBOX 10 16 100 110"), STATUS_OK);
    ASSERT_EQ(g_lineCounter, 3);
    sim.dialogs.FailNextBox();
    EXPECT_EQ(Run("ARRAYBOX 10 16 200 210"), ERR_COMMAND_FAILED);
    EXPECT_EQ(g_lineCounter, 0);
    EXPECT_EQ(Text(200), "");
    // Still the one request of the first run: the failed box never reached the handler.
    EXPECT_EQ(requests.size(), 1u);

    g_lineCounter = 3;
    Platform without = Os();
    without.dialogs = nullptr;
    InstallPlatform(without);
    EXPECT_EQ(Run("ARRAYBOX 10 16 200 210"), ERR_COMMAND_UNAVAILABLE);
    EXPECT_EQ(g_lineCounter, 0);
}

// Folding to lower case matters for marks: '_' is 0x5F, below 'a' (0x61) but above 'B' (0x42), so
// folding to capitals would list "_x" after "b".
TEST(ListBoxSortTest, LetterCaseIsIgnoredAndEqualItemsKeepTheirOrder) {
    struct Row {
        Items given;
        Items shown;
    } rows[] = {
        {{"b", "B", "a", "A"}, {"a", "A", "b", "B"}},
        {{"abc", "ab", "ABD", ""}, {"", "ab", "abc", "ABD"}},
        // Lower case for both: the marks between the capitals and small letters come first.
        {{"b", "_x", "A", "[", "1"}, {"1", "[", "_x", "A", "b"}},
        // Code page 1252 case pairs; accented letters sort after z by their code.
        {{"\xC9t\xE9", "\xE9T\xC9", "zoo", "\x8A", "\x9A"},
         {"zoo", "\x8A", "\x9A", "\xC9t\xE9", "\xE9T\xC9"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(sim::SimDialogs::SortedItems(row.given), row.shown);
}

} // namespace
} // namespace tavrin
