// GETCLIPBOARD, SETCLIPBOARD, DDEEXEC, DDEPOKE and DDEPEEK over the simulated clipboard and
// DDE servers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "file_commands_fixture.h"
#include "interp/status.h"

namespace tavrin {
namespace {

using test::FileCommandTest;
using Texts = std::vector<std::string>;

// Runs script lines through the interpreter against a simulated clipboard and simulated DDE
// servers, then compares status, LINES (g_lineCounter), string variables and virtual time with
// tables of expected values. The clipboard tests preset the string array with markers, so that an
// element left alone can be told from one that was written. The DDE tests load their servers from
// a small text and read the last logged event to see how the conversation ended. Two tests swap in
// platform services that fail on demand, and the last one hands faulty server texts straight to
// the parser.
class ClipboardTest : public FileCommandTest {
  protected:
    // Both ends are included, so Elements(1, 3) gives three texts; a `to` below `from` gives an
    // empty list.
    static Texts Elements(int from, int to) {
        Texts texts;
        for (int i = from; i <= to; ++i)
            texts.push_back(Element(i));
        return texts;
    }
    // Writes consecutive elements starting at `from`; the rest of the array keeps its contents, so
    // callers clear or preset it first.
    static void Fill(int from, const Texts& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            StoreStringVariable(VAR_STRING | VAR_ELEMENT, static_cast<std::int16_t>(from + i),
                                texts[i]);
    }
    // The marker is "-" and not an empty string because an empty clipboard line is stored as "",
    // which must count as written.
    static void FillOld() {
        for (int i = 0; i < ARRAY_ELEMENTS; ++i)
            StoreStringVariable(VAR_STRING | VAR_ELEMENT, static_cast<std::int16_t>(i), "-");
    }
};

// Only the pair CR LF ends a line. Each row also checks the element after the last expected one,
// so a line too many fails as surely as a line missing.
TEST_F(ClipboardTest, GetCutsTheTextAtCrLfOnly) {
    const std::string x254(254, 'x');
    struct Row {
        const char* what;
        std::string text;
        Texts lines;
    };
    // A final CR LF ends the last line without opening another, so "a\r\n\r\n" is two elements,
    // "a" and "". A line longer than 254 characters runs on in the next element: 300 characters
    // become 254 and 46. A CR LF straight after 254 characters belongs to that line and adds no
    // empty element, while a lone CR in the same place is data and starts the next one.
    const std::vector<Row> rows = {
        {"three lines", "one\r\ntwo\r\nthree", {"one", "two", "three"}},
        {"a final CR LF adds no element", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        {"empty lines", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"ends in an empty line", "a\r\n\r\n", {"a", ""}},
        {"empty text", "", {""}},
        {"lone LF and lone CR stay", "lone\nLF and lone\rCR", {"lone\nLF and lone\rCR"}},
        {"CR CR LF", "x\r\r\n", {"x\r"}},
        {"254 characters", x254, {x254}},
        {"254 and CR LF", x254 + "\r\nq", {x254, "q"}},
        {"254 and a lone CR", x254 + "\rq", {x254, "\rq"}},
        {"255 characters", x254 + "z", {x254, "z"}},
        {"300 characters", x254 + std::string(46, 'y') + "\r\n", {x254, std::string(46, 'y')}},
        {"byte 255 is data", "\xff", {"\xff"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this, texts left by a longer row before could pass as results of this one.
        FillOld();
        sim.clipboard.text = row.text;
        ASSERT_EQ(Run("GETCLIPBOARD 1"), STATUS_OK);
        int n = static_cast<int>(row.lines.size());
        EXPECT_EQ(g_lineCounter, n);
        EXPECT_EQ(Elements(1, n), row.lines);
        // The marker just past the last line must survive.
        EXPECT_EQ(Element(n + 1), "-");
        EXPECT_FALSE(sim.clipboard.open);
    }
}

// The first index must lie in the array, but the end is lenient: past the array it is cut, and
// before the start it means no lines at all.
TEST_F(ClipboardTest, RangesAreTakenAsTheyAre) {
    struct Row {
        const char* line;
        StatusCode status;
        int from;
        // The list may begin one element below the range, to show that the neighbour is untouched:
        // the row for 997 starts at 996.
        Texts elements; // from `from` on; "-" untouched
        int lines;      // LINES afterwards (7 before)
    };
    // The last index is 999. With 998 to 5000 the end is cut there and two lines are stored; 5 to
    // 3 stores none, sets LINES to 0 and is still STATUS_OK. An end of 100000 is refused and not
    // cut. Refused lines leave LINES at 7, and a surplus third parameter is ignored.
    const std::vector<Row> rows = {
        {"GETCLIPBOARD 1 2", STATUS_OK, 1, {"1", "2", "-"}, 2},
        {"GETCLIPBOARD 5 3", STATUS_OK, 3, {"-", "-", "-"}, 0},
        {"GETCLIPBOARD 5 #N", STATUS_OK, 5, {"-"}, 0}, // #N is -1
        {"GETCLIPBOARD 997", STATUS_OK, 996, {"-", "1", "2", "3"}, 3},
        {"GETCLIPBOARD 998 5000", STATUS_OK, 997, {"-", "1", "2"}, 2},
        {"GETCLIPBOARD 0 0", STATUS_OK, 0, {"1", "-"}, 1},
        {"GETCLIPBOARD #N", ERR_INVALID_PARAMETER, 999, {"-"}, 7},
        {"GETCLIPBOARD 1000", ERR_INVALID_PARAMETER, 0, {"-"}, 7},
        {"GETCLIPBOARD", ERR_MISSING_PARAMETER, 0, {"-"}, 7},
        {"GETCLIPBOARD \"1\"", ERR_INVALID_PARAMETER, 0, {"-"}, 7},
        {"GETCLIPBOARD 1 \"2\"", ERR_INVALID_PARAMETER, 1, {"-"}, 7},
        {"GETCLIPBOARD 1 100000", ERR_INVALID_PARAMETER, 1, {"-"}, 7},
        {"GETCLIPBOARD 1 2 junk", STATUS_OK, 1, {"1", "2", "-"}, 2},
        {"SETCLIPBOARD -5", ERR_INVALID_PARAMETER, 0, {"-"}, 7},
    };
    // Set once before the loop, as no row assigns #N.
    ASSERT_EQ(Run("#N = -1"), STATUS_OK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        FillOld();
        // Five lines are more than any successful row takes, so the range and not the text decides
        // how many are stored.
        sim.clipboard.text = "1\r\n2\r\n3\r\n4\r\n5\r\n";
        // No successful row gives 7, so finding it afterwards means that the command did not set
        // LINES.
        g_lineCounter = 7;
        EXPECT_EQ(Run(row.line), row.status);
        // The last index is from + size - 1; three texts from 3 cover elements 3 to 5.
        EXPECT_EQ(Elements(row.from, row.from + static_cast<int>(row.elements.size()) - 1),
                  row.elements);
        EXPECT_EQ(g_lineCounter, row.lines);
        EXPECT_EQ(*sim.clipboard.text, "1\r\n2\r\n3\r\n4\r\n5\r\n");
        EXPECT_FALSE(sim.clipboard.open);
    }
}

// Every element is followed by CR LF, the last one too, so an empty element still counts as a
// line.
TEST_F(ClipboardTest, SetJoinsTheElementsAsLines) {
    const std::string x254(254, 'x');
    struct Row {
        const char* line;
        std::string text;
        int lines;
    };
    // A reversed range is no error: it replaces the old text with an empty one and sets LINES to
    // 0. From 997 on, the elements are "", "c" and "", which gives "\r\nc\r\n\r\n". Element 4 was
    // given 258 characters, of which 254 reach the clipboard.
    const std::vector<Row> rows = {
        {"SETCLIPBOARD 1 3", "a\r\n\r\nb\r\n", 3},
        {"SETCLIPBOARD 3 1", "", 0},
        {"SETCLIPBOARD 997", "\r\nc\r\n\r\n", 3},
        {"SETCLIPBOARD 4 4", x254 + "\r\n", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // The row for 997 relies on this: elements 997 and 999 are never filled and must read as
        // empty lines.
        ClearVariables();
        Fill(1, {"a", "", "b", x254 + "tail"});
        Fill(998, {"c"});
        sim.clipboard.text = "old";
        EXPECT_EQ(Run(row.line), STATUS_OK);
        EXPECT_EQ(sim.clipboard.text, row.text);
        EXPECT_EQ(g_lineCounter, row.lines);
        EXPECT_FALSE(sim.clipboard.open);
    }
    // The whole array fits.
    for (int i = 0; i < ARRAY_ELEMENTS; ++i)
        Fill(i, {x254});
    ASSERT_EQ(Run("SETCLIPBOARD 0"), STATUS_OK);
    // 1000 elements of 254 characters, each with the two characters of CR LF.
    EXPECT_EQ(sim.clipboard.text->size(), 1000u * 256u);
    EXPECT_EQ(g_lineCounter, 1000);
}

// A clipboard holding no text differs from one holding empty text: here LINES is 0 and the array
// is untouched, while empty text stores one empty element and counts 1.
TEST_F(ClipboardTest, NoTextLeavesTheArray) {
    FillOld();
    sim.clipboard.text.reset();
    g_lineCounter = 7;
    ASSERT_EQ(Run("GETCLIPBOARD 1"), STATUS_OK);
    EXPECT_EQ(g_lineCounter, 0);
    EXPECT_EQ(Element(1), "-");
    EXPECT_FALSE(sim.clipboard.open);
}

// Another program holding the clipboard is waited for a little, then taken as busy.
TEST_F(ClipboardTest, BusyClipboardIsWaitedForABoundedTime) {
    // Giving up is not reported as an error: the status stays STATUS_OK and only LINES = 0 tells
    // the script.
    struct Row {
        const char* line;
        std::uint64_t heldMs;
        int lines;
        std::uint64_t waitedMs;
    };
    // The wait ends after 100 ms however long the clipboard is held. It advances in steps, so a
    // hold of 35 ms is noticed at 40 ms, and a free clipboard costs no time.
    const std::vector<Row> rows = {
        {"GETCLIPBOARD 1", 3600000, 0, 100},
        {"SETCLIPBOARD 1 2", 3600000, 0, 100},
        {"GETCLIPBOARD 1", 35, 2, 40},
        {"SETCLIPBOARD 1 2", 0, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        FillOld();
        sim.clipboard.text = "x\r\ny";
        // HoldUntil takes a point on the virtual clock, which keeps running from row to row, so
        // the hold is added to the current time.
        sim.clipboard.HoldUntil(sim.desktop.Elapsed() + row.heldMs);
        g_lineCounter = 7;
        std::uint64_t start = sim.desktop.Elapsed();
        EXPECT_EQ(Run(row.line), STATUS_OK);
        EXPECT_EQ(sim.desktop.Elapsed() - start, row.waitedMs);
        EXPECT_EQ(g_lineCounter, row.lines);
        // A command that gave up must have changed neither side, the array nor the clipboard.
        if (row.lines == 0) {
            EXPECT_EQ(Element(1), "-");
            EXPECT_EQ(sim.clipboard.text, "x\r\ny");
        }
        EXPECT_FALSE(sim.clipboard.open);
    }
}

// Only storing text fails; the rest is inherited, so the command gets past opening the clipboard
// before it meets the error.
class NoMemoryClipboard : public sim::SimClipboard {
  public:
    using SimClipboard::SimClipboard;
    bool SetText(std::string_view) override { return false; }
};

TEST_F(ClipboardTest, SetWithoutMemoryLeavesTheClipboard) {
    NoMemoryClipboard clipboard(sim.desktop, sim.events);
    clipboard.text = "old";
    // The list is positional. It repeats the simulated services and replaces just the clipboard.
    InstallPlatform({&sim.desktop, &sim.system, &sim.files, &sim.editor, &sim.input, nullptr,
                     &sim.dialogs, &clipboard, &sim.dde, &sim.network});
    g_lineCounter = 7;
    EXPECT_EQ(Run("SETCLIPBOARD 1 3"), ERR_NO_BUFFER_MEMORY);
    // The command had already begun, so LINES drops to 0, whereas a refused parameter leaves it
    // alone.
    EXPECT_EQ(g_lineCounter, 0);
    EXPECT_EQ(clipboard.text, "old");
    EXPECT_FALSE(clipboard.open);
    // This list ends before the clipboard and DDE entries, and commands that need them must say so
    // by status.
    InstallPlatform({&sim.desktop, &sim.system, &sim.files, &sim.editor});
    EXPECT_EQ(Run("GETCLIPBOARD 1"), ERR_COMMAND_UNAVAILABLE);
    EXPECT_EQ(Run("DDEEXEC \"S\" \"T\" \"C\""), ERR_COMMAND_UNAVAILABLE);
}

class DdeTest : public FileCommandTest {
  protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        sim::DdeFileError error;
        // Each "server" line opens a service and topic, and the lines below it apply to that pair.
        // DATA answers at once, SLOW after 2000 ms, and HUNG lets every request time out. The item
        // Long has 300 characters, more than a string variable holds.
        ASSERT_TRUE(sim.dde.ApplyText("server TAVTEST DATA\n"
                                      "item Name \"Tavrin test server\"\n"
                                      "item Long \"" +
                                          std::string(300, 'x') +
                                          "\"\n"
                                          "refuse execute \"[bad]\"\n"
                                          "refuse poke Locked\n"
                                          "server TAVTEST SLOW\n"
                                          "delay 2000\n"
                                          "item Name \"slow server\"\n"
                                          "server TAVTEST HUNG\n"
                                          "timeout\n",
                                      error))
            << error.line << ": " << error.message;
        // The log then holds only what the test itself causes.
        sim.events.Clear();
    }
    // Counts over the whole history, so clear the log first to count a single command.
    std::size_t DdeEvents() const {
        std::size_t n = 0;
        for (const sim::TraceEvent& e : sim.events.History())
            n += std::string(e.kind) == "dde";
        return n;
    }
    // Gives numbers as decimal text, so tables can state every field as a string. The log must not
    // be empty, because back() needs an element.
    std::string LastField(const char* name) const {
        const sim::TraceEvent& e = sim.events.History().back();
        for (const sim::TraceField& f : e.fields)
            if (std::string(f.name) == name)
                return f.kind == sim::TraceField::Kind::Text ? f.text : std::to_string(f.number);
        return "(none)";
    }
};

TEST_F(DdeTest, ParametersAreCheckedBeforeAnyCall) {
    struct Row {
        const char* line;
        StatusCode status;
    };
    // Unquoted words and numbers are refused as text, and DDEPEEK accepts only a string variable
    // as its target, so #A fails. $Z was never assigned and counts as an empty string.
    const std::vector<Row> rows = {
        {"DDEEXEC \"TAVTEST\" \"DATA\"", ERR_MISSING_PARAMETER},
        {"DDEPOKE \"TAVTEST\" \"DATA\" \"Name\"", ERR_MISSING_PARAMETER},
        {"DDEPEEK \"TAVTEST\" \"DATA\" \"Name\"", ERR_MISSING_PARAMETER},
        {"DDEEXEC TAVTEST DATA \"[x]\"", ERR_INVALID_PARAMETER},
        {"DDEEXEC \"TAVTEST\" \"DATA\" 5", ERR_INVALID_PARAMETER},
        {"DDEPOKE \"TAVTEST\" \"DATA\" \"Name\" 5", ERR_INVALID_PARAMETER},
        {"DDEPOKE \"TAVTEST\" \"DATA\" \"Name\" Blue", ERR_INVALID_PARAMETER},
        {"DDEPEEK \"TAVTEST\" \"DATA\" \"Name\" \"text\"", ERR_INVALID_PARAMETER},
        {"DDEPEEK \"TAVTEST\" \"DATA\" \"Name\" #A", ERR_INVALID_PARAMETER},
        {"DDEEXEC \"TAVTEST\" \"DATA\" \"\"", ERR_EMPTY_STRING},
        {"DDEEXEC \"\" \"DATA\" \"[x]\"", ERR_EMPTY_STRING},
        {"DDEPEEK \"TAVTEST\" $Z \"Name\" $A", ERR_EMPTY_STRING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        ASSERT_EQ(Run("$A = \"old\""), STATUS_OK);
        sim.events.Clear();
        EXPECT_EQ(Run(row.line), row.status);
        // No event means that the check came before any contact with a server.
        EXPECT_EQ(DdeEvents(), 0u);
        EXPECT_EQ(Named('A'), "old");
    }
}

TEST_F(DdeTest, ConversationsAndTheirAnswers) {
    struct Row {
        const char* line;
        StatusCode status;
        const char* result; // of the event
        const char* bytes;
        std::string peeked; // $A afterwards ("old" before)
        std::uint64_t ms;   // virtual time taken
    };
    // The byte counts include a closing zero: "[open(a.txt)]" has 13 characters and gives 14, and
    // an empty poke gives 1. Only a missing conversation is ERR_DDE; a refusal, an unknown item
    // and a timeout are all STATUS_OK. A peek without an answer empties $A instead of keeping
    // "old". Service, topic and item names match in any case.
    const std::vector<Row> rows = {
        {"DDEEXEC \"tavtest\" \"data\" \"[open(a.txt)]\"", STATUS_OK, "ack", "14", "old", 0},
        {"DDEEXEC \"TAVTEST\" \"DATA\" \"[bad]\"", STATUS_OK, "nack", "6", "old", 0},
        {"DDEEXEC \"NOSUCH\" \"DATA\" \"[x]\"", ERR_DDE, "noconv", "0", "old", 0},
        {"DDEEXEC \"TAVTEST\" \"OTHER\" \"[x]\"", ERR_DDE, "noconv", "0", "old", 0},
        {"DDEPOKE \"TAVTEST\" \"DATA\" \"Colour\" \"\"", STATUS_OK, "ack", "1", "old", 0},
        {"DDEPOKE \"TAVTEST\" \"DATA\" \"Locked\" \"x\"", STATUS_OK, "nack", "2", "old", 0},
        {"DDEPEEK \"TAVTEST\" \"DATA\" \"NAME\" $A", STATUS_OK, "data", "19", "Tavrin test server",
         0},
        {"DDEPEEK \"TAVTEST\" \"DATA\" \"Long\" $A", STATUS_OK, "data", "301",
         std::string(254, 'x'), 0},
        {"DDEPEEK \"TAVTEST\" \"DATA\" \"Unknown\" $A", STATUS_OK, "nodata", "0", "", 0},
        {"DDEPEEK \"NOSUCH\" \"DATA\" \"Name\" $A", ERR_DDE, "noconv", "0", "", 0},
        {"DDEPEEK \"TAVTEST\" \"SLOW\" \"Name\" $A", STATUS_OK, "data", "12", "slow server", 2000},
        {"DDEPEEK \"TAVTEST\" \"HUNG\" \"Name\" $A", STATUS_OK, "timeout", "0", "", 60000},
        {"DDEEXEC \"TAVTEST\" \"HUNG\" \"[x]\"", STATUS_OK, "timeout", "4", "old", 60000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        ASSERT_EQ(Run("$A = \"old\""), STATUS_OK);
        std::uint64_t start = sim.desktop.Elapsed();
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(LastField("result"), row.result);
        EXPECT_EQ(LastField("bytes"), row.bytes);
        EXPECT_EQ(Named('A'), row.peeked);
        // This is virtual time, so the 60000 ms timeouts do not slow the test.
        EXPECT_EQ(sim.desktop.Elapsed() - start, row.ms);
    }
}

// Colour is not among the items loaded in SetUp, so the poke itself creates it. A refused poke is
// STATUS_OK as well, and only reading back shows that nothing was stored.
TEST_F(DdeTest, PokedValueReadsBack) {
    ASSERT_EQ(Run("DDEPOKE \"TAVTEST\" \"DATA\" \"Colour\" \"Blue\""), STATUS_OK);
    ASSERT_EQ(Run("DDEPEEK \"TAVTEST\" \"DATA\" \"colour\" $[7]"), STATUS_OK);
    EXPECT_EQ(Element(7), "Blue");
    ASSERT_EQ(Run("DDEPOKE \"TAVTEST\" \"DATA\" \"Locked\" \"Red\""), STATUS_OK);
    ASSERT_EQ(Run("DDEPEEK \"TAVTEST\" \"DATA\" \"Locked\" $[7]"), STATUS_OK);
    EXPECT_EQ(Element(7), "") << "a refused poke stores nothing";
}

// A host whose DDE fails at a chosen stage, or answers with chosen data.
class FixedDde : public DdeApi {
  public:
    DdeOutcome outcome;
    unsigned timeoutMs = 0;
    int calls = 0;
    DdeOutcome Execute(const std::string&, const std::string&, const std::string&,
                       unsigned t) override {
        return Called(t);
    }
    DdeOutcome Poke(const std::string&, const std::string&, const std::string&, const std::string&,
                    unsigned t) override {
        return Called(t);
    }
    DdeOutcome Request(const std::string&, const std::string&, const std::string&,
                       unsigned t) override {
        return Called(t);
    }

  private:
    // All three calls end here, ignoring their texts, so one preset outcome serves exec, poke and
    // peek alike.
    DdeOutcome Called(unsigned t) {
        ++calls;
        timeoutMs = t;
        return outcome;
    }
};

TEST_F(DdeTest, StagesGiveTheirStatus) {
    struct Row {
        DdeStage stage;
        std::string data;
        StatusCode status;
        std::string peeked; // "old" when the variable is not written
    };
    // The variable is written once a conversation has been tried: the two earlier stages keep
    // "old", NoConversation empties it. The length 7 is needed to carry the zero byte into the
    // string; the stored value ends before that byte, giving "abc".
    const std::vector<Row> rows = {
        {DdeStage::NoInstance, "", ERR_DDE, "old"},
        {DdeStage::NoStringHandle, "", ERR_DDE, "old"},
        {DdeStage::NoConversation, "", ERR_DDE, ""},
        {DdeStage::Transacted, "", STATUS_OK, ""},
        {DdeStage::Transacted, std::string("abc\0def", 7), STATUS_OK, "abc"},
        {DdeStage::Transacted, std::string(400, 'q'), STATUS_OK, std::string(254, 'q')},
    };
    FixedDde dde;
    InstallPlatform({&sim.desktop, &sim.system, &sim.files, &sim.editor, &sim.input, nullptr,
                     &sim.dialogs, &sim.clipboard, &dde, &sim.network});
    for (const Row& row : rows) {
        dde.outcome.stage = row.stage;
        // The row with empty data is thus also an unacknowledged transaction, which still gives
        // STATUS_OK.
        dde.outcome.acknowledged = !row.data.empty();
        dde.outcome.data = row.data;
        ASSERT_EQ(Run("$A = \"old\""), STATUS_OK);
        EXPECT_EQ(Run("DDEPEEK \"S\" \"T\" \"I\" $A"), row.status);
        EXPECT_EQ(Named('A'), row.peeked);
        EXPECT_EQ(Run("DDEEXEC \"S\" \"T\" \"C\""), row.status);
        EXPECT_EQ(Run("DDEPOKE \"S\" \"T\" \"I\" \"D\""), row.status);
        EXPECT_EQ(dde.timeoutMs, 60000u);
    }
    // Every row makes one peek, one exec and one poke, and each must reach the host even when it
    // fails: 3 * 6 = 18.
    EXPECT_EQ(dde.calls, 3 * static_cast<int>(rows.size()));
}

TEST(SimDdeFile, BadLinesAreNamed) {
    struct Row {
        const char* text;
        int line;
    };
    const std::vector<Row> rows = {
        {"item Name \"x\"", 1},
        {"server TAVTEST\n", 1},
        {"# servers\nserver S T\nitem Name", 3},
        {"server S T\nrefuse open \"x\"", 2},
        {"server S T\ndelay soon", 2},
        {"server S T\nitem N \"no end", 2},
        {"server S T\nitem N \"bad \\q escape\"", 2},
        {"server S T extra", 1},
        {"wobble", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Built anew for each row, so no server from an earlier text can be present.
        sim::SimDesktop desktop;
        sim::SimEventLog events{desktop};
        sim::SimDde dde{desktop, events};
        sim::DdeFileError error;
        EXPECT_FALSE(dde.ApplyText(row.text, error));
        EXPECT_EQ(error.line, row.line);
        EXPECT_FALSE(error.message.empty());
        // Loading is all or nothing: a valid server line before the bad one is dropped too.
        EXPECT_TRUE(dde.servers.empty());
    }
}

} // namespace
} // namespace tavrin
