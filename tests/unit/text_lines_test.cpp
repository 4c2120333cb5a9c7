// READFROM, WRITETO, TITLEFILL and FILEFILL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_commands_fixture.h"
#include "interp/status.h"

namespace tavrin {
namespace {

using test::FileCommandTest;
using Texts = std::vector<std::string>;

// Runs script lines through the interpreter and checks the status, the string elements and
// g_lineCounter that they leave. Fill plants known texts, Run executes one line, and Elements or
// Content reads back the result. The elements and the counter outlive a run, so the table tests
// refill the elements before each row, and a filler such as "old" or "-" still standing beside the
// expected texts shows that the command stopped in time.
class TextLinesTest : public FileCommandTest {
  protected:
    // Elements from..to.
    static Texts Elements(int from, int to) {
        Texts texts;
        // Both ends are inclusive: 3 and 6 give four texts, and an end below the start gives none.
        for (int i = from; i <= to; ++i)
            texts.push_back(Element(i));
        return texts;
    }
    // texts[0] goes to element `from`, the next to `from + 1`; elements outside that run keep what
    // they held.
    static void Fill(int from, const Texts& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            StoreStringVariable(VAR_STRING | VAR_ELEMENT, static_cast<std::int16_t>(from + i),
                                texts[i]);
    }
};

TEST_F(TextLinesTest, WriteToWritesEveryElementOfTheRangeAsALine) {
    // The empty middle element shows that an empty text still takes a line of its own, here a bare
    // CR LF.
    Fill(1, {"a", "", "b"});
    ASSERT_EQ(Run("WRITETO OUT.TXT 1 3"), STATUS_OK);
    EXPECT_EQ(Content("C:OUT.TXT"), "a\r\n\r\nb\r\n");
    EXPECT_EQ(g_lineCounter, 3);
    ASSERT_EQ(Run("WRITETO OUT.TXT 2 2"), STATUS_OK);
    EXPECT_EQ(Content("C:OUT.TXT"), "\r\n") << "an existing file is emptied first";
    // The count starts again with each command: 1 here, not 4.
    EXPECT_EQ(g_lineCounter, 1);
}

TEST_F(TextLinesTest, ReadFromTakesTextStreamLines) {
    // The letter changes after character 254, where a long line is split, so a character lost or
    // doubled at the cut would show.
    const std::string long300 = std::string(254, 'x') + std::string(46, 'y');
    // CR LF split across the reader's 4096-byte chunks.
    std::string chunky;
    // Twenty lines of 202 bytes make 4040 and the 55 b's bring that to 4095, so the last CR is
    // byte 4096, the end of the first chunk, and its LF opens the second.
    for (int i = 0; i < 20; ++i)
        chunky += std::string(200, 'a') + "\r\n";
    chunky += std::string(55, 'b') + "\r\n";
    Texts chunkyLines(20, std::string(200, 'a'));
    chunkyLines.push_back(std::string(55, 'b'));
    // A line end separates two texts, so a final one leaves an empty last element.
    chunkyLines.push_back("");

    struct Row {
        const char* what;
        std::string content;
        Texts lines;
    };
    const std::vector<Row> rows = {
        {"ends with a line end", "a\r\n\r\nb\r\n", {"a", "", "b", ""}},
        {"ends without one", "a\r\nb", {"a", "b"}},
        {"empty", "", {""}},
        {"lone LF", "one\ntwo\r\n", {"one", "two", ""}},
        {"lone CR is a character", "x\ry\r\n", {"x\ry", ""}},
        {"CR CR LF", "x\r\r\n", {"x\r", ""}},
        {"Ctrl+Z ends the file", "a\r\nb\032c\r\nd", {"a", "b"}},
        {"Ctrl+Z first", "\032abc", {""}},
        {"byte 255 is data", "\xff\r\n", {"\xff", ""}},
        {"254 characters", std::string(254, 'z'), {std::string(254, 'z')}},
        {"254 and a line end", std::string(254, 'z') + "\r\n", {std::string(254, 'z'), ""}},
        {"254 and a lone LF", std::string(254, 'z') + "\nq", {std::string(254, 'z'), "q"}},
        {"254 and a lone CR", std::string(254, 'z') + "\rq", {std::string(254, 'z'), "\rq"}},
        {"255 characters", std::string(255, 'z'), {std::string(254, 'z'), "z"}},
        {"300 characters", long300 + "\r\n", {std::string(254, 'x'), std::string(46, 'y'), ""}},
        {"600 characters",
         std::string(600, 'w'),
         {std::string(254, 'w'), std::string(254, 'w'), std::string(92, 'w')}},
        {"CR LF across chunks", chunky, chunkyLines},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Thirty fillers outnumber the longest row, whose 22 texts leave element 23 as "old", and
        // they wipe out the row before.
        Fill(1, Texts(30, "old"));
        Make("C:IN.TXT", row.content);
        ASSERT_EQ(Run("READFROM IN.TXT 1"), STATUS_OK);
        // Reading starts at element 1, so the number of texts is also the index of the last one.
        int n = static_cast<int>(row.lines.size());
        EXPECT_EQ(g_lineCounter, n);
        // Every character arrives: elements read back whole.
        EXPECT_EQ(Elements(1, n), row.lines);
        EXPECT_EQ(Element(n + 1), "old");
    }
}

TEST_F(TextLinesTest, RangesAndIndexes) {
    // Five lines and the empty text after the last line end make six texts, more than any range
    // below takes.
    Make("C:FIVE.TXT", "1\r\n2\r\n3\r\n4\r\n5\r\n");
    struct Row {
        const char* line;
        StatusCode status;
        // The first element compared, which may lie one before the command's range to show that it
        // was left alone.
        int from;
        Texts elements;
        int lines; // LINES afterwards
    };
    // Indexes wrap by 1000: 1005 is element 5, -3 is 997 and -999 is 1. A range without an end
    // stops at 999, so 998 takes two texts and does not go on at element 0. A failing line leaves
    // both the elements and the counter as they were.
    const std::vector<Row> rows = {
        {"READFROM FIVE.TXT 10 11", STATUS_OK, 10, {"1", "2", "-"}, 2},
        {"READFROM FIVE.TXT 1005 1006", STATUS_OK, 5, {"1", "2", "-"}, 2},
        // An empty range opens nothing and leaves LINES.
        {"READFROM NOSUCH.TXT 20 10", STATUS_OK, 10, {"-"}, 7},
        // Negative indexes name the elements that $[-3] ... $[-1] name (#N is -1: "-3 -1"
        // would be one expression).
        {"READFROM FIVE.TXT -3 #N", STATUS_OK, 996, {"-", "1", "2", "3"}, 3},
        {"READFROM FIVE.TXT 998", STATUS_OK, 997, {"-", "1", "2"}, 2},
        {"READFROM FIVE.TXT 1 #M", STATUS_OK, 1, {"1", "-"}, 1},
        {"READFROM NOSUCH.TXT 1", ERR_DOS, 1, {"-"}, 7},
        {"READFROM FIVE.TXT 40000", ERR_INVALID_PARAMETER, 1, {"-"}, 7},
        {"READFROM FIVE.TXT 1 \"2\"", ERR_INVALID_PARAMETER, 1, {"-"}, 7},
        {"READFROM FIVE.TXT", ERR_MISSING_PARAMETER, 1, {"-"}, 7},
        {"READFROM 5 1", ERR_INVALID_PARAMETER, 1, {"-"}, 7},
        {"READFROM \"\" 1", ERR_EMPTY_STRING, 1, {"-"}, 7},
        {"WRITETO \"\" 1", ERR_EMPTY_STRING, 1, {"-"}, 7},
    };
    ASSERT_EQ(Run("#N = -1"), STATUS_OK);
    ASSERT_EQ(Run("#M = -999"), STATUS_OK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        Fill(0, Texts(1000, "-"));
        // FIVE.TXT cannot yield seven texts, so a 7 afterwards means that the counter was not
        // touched.
        g_lineCounter = 7;
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(Elements(row.from, row.from + static_cast<int>(row.elements.size()) - 1),
                  row.elements);
        EXPECT_EQ(g_lineCounter, row.lines);
    }
    // With all other elements empty, the single line "last" proves that -1 names element 999 and
    // that the open range ends there.
    Fill(0, Texts(1000, ""));
    Fill(999, {"last"});
    ASSERT_EQ(Run("WRITETO OUT.TXT -1"), STATUS_OK);
    EXPECT_EQ(Content("C:OUT.TXT"), "last\r\n");
}

TEST_F(TextLinesTest, FailedTransfersAreReported) {
    UseFaultyFiles();
    Fill(1, {"one", "two", "three"});
    // "one" and its line end take 5 bytes and fit; "two" would need 10. The counter therefore
    // stops at the one line written whole.
    faulty.shortWriteAfter = 6;
    EXPECT_EQ(Run("WRITETO OUT.TXT 1 3"), ERR_DOS);
    EXPECT_EQ(g_lineCounter, 1);
    faulty.shortWriteAfter = -1;

    Make("C:IN.TXT", std::string(5000, 'a'));
    // The first read brings 4096 of the 5000 characters. Sixteen elements use 4064 of them; the
    // other 32 belong to an element that the failed second read leaves unfinished, and it is not
    // counted.
    faulty.failReadNumber = 2;
    EXPECT_EQ(Run("READFROM IN.TXT 1"), ERR_DOS);
    EXPECT_EQ(g_lineCounter, 16) << "the 254-character elements read before the failure";
}

TEST_F(TextLinesTest, TitleFillListsEachTopWindowOnce) {
    sim::SimDesktop& d = sim.desktop;
    Hwnd main = sim.editor.MainWindow();
    // Added last is topmost: the Z order is the reverse of these lines.
    Hwnd mainOwned = d.AddWindow("Tavrin message");
    // Neither the main window nor a window it owns appears in the expected lists.
    d.Find(mainOwned)->owner = main;
    Hwnd hidden = d.AddWindow("Hidden tool", "SimWindow", {}, false);
    (void)hidden;
    Hwnd owner = d.AddWindow("Owner above its window");
    Hwnd ownedBelow = d.AddWindow("Owned, below in the list");
    d.Find(ownedBelow)->owner = owner;
    std::swap(*d.Find(owner), *d.Find(ownedBelow)); // the owner now lies above its window
    d.AddWindow("");
    Hwnd editor = d.AddWindow("Editor");
    d.AddWindow("Between");
    Hwnd dialog = d.AddWindow("Save As");
    d.Find(dialog)->owner = editor;
    // An owner without a title hides its window too: "Palette" has a title but is not listed.
    Hwnd untitledOwner = d.AddWindow("");
    Hwnd ownedByUntitled = d.AddWindow("Palette");
    d.Find(ownedByUntitled)->owner = untitledOwner;
    std::swap(*d.Find(untitledOwner), *d.Find(ownedByUntitled));

    Fill(0, Texts(12, "-"));
    // Bounds given backwards still fill upwards from the lower one. "Save As" is represented by
    // its owner "Editor", and "Owned, below in the list" adds nothing because its owner is already
    // stored.
    ASSERT_EQ(Run("TITLEFILL 9 1"), STATUS_OK);
    // "Between" lies between the dialog and its owner and is passed over.
    EXPECT_EQ(Elements(0, 6),
              (Texts{"-", "Editor", "Owner above its window", "Hidden tool", "-", "-", "-"}));
    EXPECT_EQ(g_lineCounter, 3);

    Fill(0, Texts(12, "-"));
    // Two elements hold two titles, so "Hidden tool" is cut off and not counted.
    ASSERT_EQ(Run("TITLEFILL 4 5"), STATUS_OK);
    EXPECT_EQ(Elements(3, 6), (Texts{"-", "Editor", "Owner above its window", "-"}));
    EXPECT_EQ(g_lineCounter, 2);

    EXPECT_EQ(Run("TITLEFILL"), ERR_MISSING_PARAMETER);
    EXPECT_EQ(Run("TITLEFILL \"1\""), ERR_INVALID_PARAMETER);
    EXPECT_EQ(Run("TITLEFILL 1 40000"), ERR_INVALID_PARAMETER);
}

TEST_F(TextLinesTest, FileFillStoresTheNamesThatThePatternMatches) {
    // The lower-case name is made first, yet it is expected second and in capitals; the file in
    // SUB must not appear for a pattern without a directory.
    for (const char* name : {"C:b.txt", "C:A.TXT", "C:C.DOC", "C:SUB/D.TXT"})
        Make(name);
    struct Row {
        const char* line;
        int from;
        Texts names;
        int lines;
    };
    // An empty pattern acts as *.*, a directory in the pattern is not part of the stored name, and
    // a pattern without a match is a success with a count of 0.
    const std::vector<Row> rows = {
        {"FILEFILL \"\" 1", 1, {"A.TXT", "B.TXT", "C.DOC", "-"}, 3},
        {"FILEFILL *.TXT 1 1", 1, {"A.TXT", "-"}, 1},
        {"FILEFILL sub\\*.* 5", 5, {"D.TXT", "-"}, 1},
        {"FILEFILL *.NONE 1", 1, {"-"}, 0},
        {"FILEFILL *.* 5 4", 4, {"-", "-"}, 0},
        {"FILEFILL *.* -1", 999, {"A.TXT"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        Fill(0, Texts(1000, "-"));
        ASSERT_EQ(Run(row.line), STATUS_OK);
        EXPECT_EQ(Elements(row.from, row.from + static_cast<int>(row.names.size()) - 1), row.names);
        EXPECT_EQ(g_lineCounter, row.lines);
    }
    EXPECT_EQ(Run("FILEFILL *.*"), ERR_MISSING_PARAMETER);
    EXPECT_EQ(Run("FILEFILL 1 1"), ERR_INVALID_PARAMETER);
    EXPECT_EQ(Run("FILEFILL *.* 1 \"3\""), ERR_INVALID_PARAMETER);
}

} // namespace
} // namespace tavrin
