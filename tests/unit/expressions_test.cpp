// Integer and string expressions, their keywords, and where each evaluator says it stopped.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "interp/expressions.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Variables every table below may refer to.
void SetUpVariables() {
    // Letter variables are indexed by their place in the alphabet, A at 0 and L at 11.
    g_vars.integers[0] = 3;                                    // #A
    g_vars.integers[1] = -5;                                   // #B
    g_vars.longs[0] = 100000;                                  // !A
    // Large enough that doubling it leaves the signed 32-bit range, which the wrapping rows rely
    // on.
    g_vars.longs[11] = 1 << 30;                                // !L
    g_vars.integerArray[5] = 42;                               // #[5]
    // The last element, which an index of -1 must reach.
    g_vars.integerArray[999] = 99;                             // #[999]
    g_vars.handles[0] = 0x104;                                 // @A
    StoreStringVariable(VAR_STRING, 0, "abc");                 // $A
    // VAR_ELEMENT selects the array; without it the index would mean a letter.
    StoreStringVariable(VAR_STRING | VAR_ELEMENT, 7, "seven"); // $[7]
}

// ---------------------------------------------------------------------------------------------
// Integer expressions

struct IntRow {
    const char* text;
    // SCAN_END when the whole text was used, the offset of the next token when something is left
    // over, or an error code.
    ScanResult result;
    std::int32_t value = 0; // only read on success
    // Rows name the width only when the result lies outside -32768 to 32767.
    int width = WIDTH_16;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const IntRow& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

class IntegerExpression : public test::SimFixtureWithParam<IntRow> {
  protected:
    void SetUp() override { SetUpVariables(); }
};

TEST_P(IntegerExpression, Evaluates) {
    const IntRow& row = GetParam();
    IntResult r = EvalIntegerExpression(row.text);
    ASSERT_EQ(r.result, row.result);
    // After an error the value and the width mean nothing, so only the code is compared.
    if (!ScanOk(row.result)) return;
    EXPECT_EQ(r.value, row.value);
    EXPECT_EQ(r.width, row.width);
}

// Operators of equal rank work from left to right: 2 - 3 * 4 - 5 is 2 - 12 - 5, or -15, and 100 /
// 7 * 7 is 14 * 7, or 98. Division cuts toward zero and the remainder takes the sign of the left
// operand, so -7 / 2 is -3 and -7 % 2 is -1. A bracket left open at the end of the text is
// accepted.
const IntRow kArithmetic[] = {
    {"2 - 3 * 4 - 5", SCAN_END, -15},
    {"10 / 2 / 5", SCAN_END, 1},
    {"-7 / 2", SCAN_END, -3},
    {"-7 % 2", SCAN_END, -1},
    {"7 % -2", SCAN_END, 1},
    {"100 / 7 * 7", SCAN_END, 98},
    {"1 - 2 * 3 * 4", SCAN_END, -23},
    {"2 * 3 + 4 * 5", SCAN_END, 26},
    {"2*3-1", SCAN_END, 5},
    {"2 * (3 + 4)", SCAN_END, 14},
    {"(1 + 2) * 3", SCAN_END, 9},
    {"10 - (2 + 3) - 1", SCAN_END, 4},
    {"((2))", SCAN_END, 2},
    {"2 * (3 + 4) * 2", SCAN_END, 28},
    {"((1 + 2) * 3)", SCAN_END, 9},
    {"(2 + 3) * (4 - 1)", SCAN_END, 15},
    {"2 * -3", SCAN_END, -6},
    {"(3 + 4", SCAN_END, 7},
    {"3 - -5", SCAN_END, 8},
    {"  5", SCAN_END, 5},
    {"0 / 4", SCAN_END, 0},
    // There is no unary plus.
    {"3 + +5", ERR_PARAMETER},
    {"5 +", ERR_PARAMETER},
    {"5 * ", ERR_PARAMETER},
    {"4 / 0", ERR_DIVIDE_BY_ZERO},
    {"4 / (1 - 1)", ERR_DIVIDE_BY_ZERO},
    {"4 % 0", ERR_REMAINDER_BY_ZERO},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, IntegerExpression, ::testing::ValuesIn(kArithmetic));

// Arithmetic keeps the low 32 bits and reports no overflow. 65536 * 65536 is 2 to the power 32 and
// becomes 0, !L * 2 is 2 to the power 31 and becomes INT32_MIN, and 4294967295 has all 32 bits set
// and reads as -1, which fits 16 bits again.
const IntRow kWidthAndWrapping[] = {
    {"32767", SCAN_END, 32767},
    {"-32768", SCAN_END, -32768},
    {"32767 + 1", SCAN_END, 32768, WIDTH_32},
    {"-32769", SCAN_END, -32769, WIDTH_32},
    // The flag follows the result, not the operands.
    {"40000 - 40000", SCAN_END, 0},
    {"2147483647 + 1", SCAN_END, INT32_MIN, WIDTH_32},
    {"4294967295", SCAN_END, -1},
    {"65536 * 65536", SCAN_END, 0},
    {"!L * 2", SCAN_END, INT32_MIN, WIDTH_32},
    {"!L * 4", SCAN_END, 0},
};
INSTANTIATE_TEST_SUITE_P(WidthAndWrapping, IntegerExpression,
                         ::testing::ValuesIn(kWidthAndWrapping));

// Only the letter after the type sign counts, so "#Apple" is #A. Array indexes wrap around at
// 1000: 1005 reaches element 5 and -1 reaches element 999. Hexadecimal is not read, so "0x10"
// gives 0 and stops at offset 2. A missing "]" has an error of its own, which also comes through
// when the operand stands behind an operator.
const IntRow kOperands[] = {
    {"-5", SCAN_END, -5},
    {"- 5", SCAN_END, -5},
    {"-#A", SCAN_END, -3},
    {"-!A", SCAN_END, -100000, WIDTH_32},
    // A minus sign skips a word, so it cannot stand before a keyword or a bracket.
    {"-SCRW", ERR_PARAMETER},
    {"-(2)", ERR_PARAMETER},
    {"-", ERR_PARAMETER},
    {"12abc", SCAN_END, 12},
    {"0x10", 2, 0},
    {"12abc + 1", SCAN_END, 13},
    {"#A", SCAN_END, 3},
    {"#a", SCAN_END, 3},
    {"#Apple", SCAN_END, 3},
    {"#B * #A", SCAN_END, -15},
    {"!A", SCAN_END, 100000, WIDTH_32},
    {"#C", SCAN_END, 0},
    {"#[5]", SCAN_END, 42},
    {"#[1005]", SCAN_END, 42},
    {"#[-1]", SCAN_END, 99},
    {"#[2 + 3] * 2", SCAN_END, 84},
    {"$A", ERR_PARAMETER},
    {"@A", ERR_PARAMETER},
    {"#", ERR_PARAMETER},
    {"#[5", ERR_MISSING_BRACKET},
    {"#[5 + 1", ERR_MISSING_BRACKET},
    {"1 + #[5", ERR_MISSING_BRACKET},
    {"+5", ERR_PARAMETER},
    {"abc", ERR_PARAMETER},
    {"", ERR_PARAMETER},
    {"\"5\"", ERR_PARAMETER},
};
INSTANTIATE_TEST_SUITE_P(Operands, IntegerExpression, ::testing::ValuesIn(kOperands));

// Where the expression stops: the offset of the token after it, for the caller to go on from.
const IntRow kEnds[] = {
    {"1 2", 2, 1},
    {"5 THEN GOTO x", 2, 5},
    {"#A = 1", 3, 3},
    // "=" is part of the variable's word.
    {"#A=1", 3, 3},
    {"3, 4", 3, 3},
    {"3 , 4", 4, 3},
    {"7,,8", 3, 7},
    {"(2 + 3) x", 8, 5},
    {"2 ) x", 4, 2},
    {"5 ] x", 2, 5},
    {"7 & 8", 2, 7},
    {"SCRW TO 5", 5, 1024},
};
// Separators are skipped before the offset is taken, so "7,,8" goes on at the 8, offset 3. A stray
// ")" is passed over as well, as "2 ) x" goes on at the x, but a stray "]" stays in place and is
// itself the next token.
INSTANTIATE_TEST_SUITE_P(Ends, IntegerExpression, ::testing::ValuesIn(kEnds));

TEST(IntegerExpressionLength, ScanMayNotPass255Characters) {
    std::string text = "1";
    // Each turn adds two characters and one to the sum: 127 turns take the text from 1 to 255
    // characters and the value from 1 to 128.
    while (text.size() < 255)
        text += "+1";
    ASSERT_EQ(text.size(), 255u);
    IntResult r = EvalIntegerExpression(text.c_str());
    EXPECT_EQ(r.result, SCAN_END);
    EXPECT_EQ(r.value, 128);

    // A longer text fails as a whole; it does not give the sum of the part that was scanned.
    text += "+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1";
    EXPECT_EQ(EvalIntegerExpression(text.c_str()).result, ERR_PARAMETER);
}

// Operators are left for the caller here: "2 + 3" gives 2 and stops at the "+", offset 2. A minus
// sign still belongs to its number, but a bracket is not an operand.
TEST(IntegerOperand, StopsAfterOneOperand) {
    const IntRow rows[] = {
        {"2 + 3", 2, 2},
        {"-4 * 2", 3, -4},
        {"(2)", ERR_PARAMETER},
        {"12abc x", 6, 12},
    };
    for (const IntRow& row : rows) {
        SCOPED_TRACE(row.text);
        IntResult r = EvalIntegerOperand(row.text);
        ASSERT_EQ(r.result, row.result);
        if (ScanOk(row.result)) {
            EXPECT_EQ(r.value, row.value);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Integer keywords

const IntRow kKeywords[] = {
    {"TVRVER", SCAN_END, 130},
    {"WINVER", SCAN_END, 310},
    {"DOSVER", SCAN_END, 500},
    {"SCRW", SCAN_END, 1024},
    {"SCRH", SCAN_END, 768},
    {"NUMAPPS", SCAN_END, 0},
    {"tvrVer", SCAN_END, 130},
    {"SCRW - 24", SCAN_END, 1000},
    // A delimiter ends the keyword's word.
    {"SCRW/2", SCAN_END, 512},
    // The fixture's clock: Sunday 7 March 1993, 9:05:07.
    {"SECONDS", SCAN_END, 7},
    {"MINUTES", SCAN_END, 5},
    {"HOUR", SCAN_END, 9},
    {"WEEKDAY", SCAN_END, 0},
    {"DAY", SCAN_END, 7},
    {"MONTH", SCAN_END, 3},
    {"YEAR", SCAN_END, 1993},
    // Prefixes match without a look at what follows.
    {"HOURS", SCAN_END, 9},
    {"Days", SCAN_END, 7},
    {"HOURS * 60 + MINUTES", SCAN_END, 545},
    {"HOU", ERR_PARAMETER},
    {"XYZ", ERR_PARAMETER},
    {"LENGTH \"abc\"", SCAN_END, 3},
    {"LENGTH \"\"", SCAN_END, 0},
    {"LENGTH $A", SCAN_END, 3},
    {"LENGTH \"abc\" + 1", SCAN_END, 4},
    {"LENGTH \"abc\" * 2", SCAN_END, 6},
    {"LENGTH \"a\" & \"bc\"", SCAN_END, 3},
    {"LENGTH \"abc\" x", 13, 3},
    {"-LENGTH \"abc\"", ERR_PARAMETER},
    {"LENGTH", ERR_PARAMETER},
    {"LENGTH 5", ERR_PARAMETER},
    {"LENGTHY", ERR_PARAMETER},
    {"LENGTH $[7", ERR_MISSING_BRACKET},
    {"GETATTR", ERR_PARAMETER},
    {"ISOPEN", ERR_PARAMETER},
};
// LENGTH takes a whole joined string, so "a" & "bc" counts 3, and the arithmetic then goes on with
// that number: LENGTH "abc" * 2 is 6. In LENGTH "abc" x the scan stops at the x, offset 13. HOURS
// * 60 + MINUTES is 9 * 60 + 5, or 545.
INSTANTIATE_TEST_SUITE_P(Keywords, IntegerExpression, ::testing::ValuesIn(kKeywords));

class IntegerKeywords : public test::SimFixture {};

TEST_F(IntegerKeywords, CountersAndTrappedErrorsAre16BitValues) {
    struct Row {
        const char* text;
        std::uint16_t counter;
        std::int32_t value;
    };
    // Counters are unsigned but scripts read them as signed 16-bit values, so 65535 becomes -1 and
    // 40000 becomes 40000 - 65536, or -25536.
    const Row rows[] = {{"FILES", 4, 4},
                        {"FILESIZE", 4, 4},
                        {"LINES", 12, 12},
                        {"FILES", 65535, -1},
                        {"LINES", 40000, -25536}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Both counters get the same number, so one row type serves the file keywords and the line
        // keyword alike.
        g_fileCounter = g_lineCounter = row.counter;
        IntResult r = EvalIntegerExpression(row.text);
        ASSERT_EQ(r.result, SCAN_END);
        EXPECT_EQ(r.value, row.value);
    }
    g_run.errVal = ERR_DIVIDE_BY_ZERO;
    g_run.errLine = 17;
    // Scripts see the bare number of the status code, so renumbering ERR_DIVIDE_BY_ZERO would
    // change what they compare with.
    EXPECT_EQ(EvalIntegerExpression("ERRVAL").value, 514);
    EXPECT_EQ(EvalIntegerExpression("ERRLINE").value, 17);
}

TEST_F(IntegerKeywords, VersionsTasksAndScreenComeFromTheSystem) {
    struct Row {
        std::uint32_t windows;
        std::uint16_t dos;
        int tasks;
        int width, height;
        std::int32_t winver, dosver, numapps;
    };
    // Both versions hold the major number in the low byte and the minor in the high byte, and the
    // keywords give major * 100 + minor. 0x0A03 is 3 and 10, so 310, and 0x1E03 is 3 and 30, so
    // 330. NUMAPPS is one less than the number of tasks.
    const Row rows[] = {
        {0x0A03, 0x0005, 1, 1024, 768, 310, 500, 0},
        {0x0003, 0x1E03, 5, 640, 480, 300, 330, 4},
        {0x5F03, 0x0006, 12, 800, 600, 395, 600, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.winver);
        sim.system.SetVersion(row.windows);
        sim.system.SetDosVersion(row.dos);
        sim.system.SetTasks(row.tasks);
        sim.desktop.SetScreen(row.width, row.height);
        EXPECT_EQ(EvalIntegerExpression("WINVER").value, row.winver);
        EXPECT_EQ(EvalIntegerExpression("DOSVER").value, row.dosver);
        EXPECT_EQ(EvalIntegerExpression("NUMAPPS").value, row.numapps);
        EXPECT_EQ(EvalIntegerExpression("SCRW").value, row.width);
        EXPECT_EQ(EvalIntegerExpression("SCRH").value, row.height);
    }
}

TEST_F(IntegerKeywords, GeometryKeywordsReadTheActiveWindow) {
    struct Row {
        Rect rect;
        bool minimized, maximized;
        std::int32_t xpos, ypos, width, height, ismin, iswin, ismax;
    };
    // Width and height are the difference of the edges plus one: 110 - 10 + 1 is 101, and 1028 -
    // (-4) + 1 is 1033. ISWIN is 1 only for a window that is neither minimized nor maximized.
    const Row rows[] = {
        {{0, 0, 640, 480}, false, false, 0, 0, 641, 481, 0, 1, 0},
        {{10, 20, 110, 220}, true, false, 10, 20, 101, 201, 1, 0, 0},
        {{-4, -4, 1028, 772}, false, true, -4, -4, 1033, 777, 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        Hwnd h = sim.desktop.AddWindow("Editor", "SimWindow", row.rect);
        sim.desktop.Find(h)->minimized = row.minimized;
        sim.desktop.Find(h)->maximized = row.maximized;
        // Windows from earlier rows are still on the desktop, so the new one has to be made active
        // for the keywords to read it.
        sim.desktop.SetActive(h);
        EXPECT_EQ(EvalIntegerExpression("XPOS").value, row.xpos);
        EXPECT_EQ(EvalIntegerExpression("YPOS").value, row.ypos);
        EXPECT_EQ(EvalIntegerExpression("WIDTH").value, row.width);
        EXPECT_EQ(EvalIntegerExpression("HEIGHT").value, row.height);
        EXPECT_EQ(EvalIntegerExpression("ISMIN").value, row.ismin);
        EXPECT_EQ(EvalIntegerExpression("ISWIN").value, row.iswin);
        EXPECT_EQ(EvalIntegerExpression("ISMAX").value, row.ismax);
    }
}

TEST_F(IntegerKeywords, IsOpenMatchesTitlePrefixesIgnoringCase) {
    // The two long titles use different letters, so neither can answer a search for the other. The
    // first has exactly the 63 characters that are read and still matches in full.
    const std::string title63(63, 'T');
    const std::string title64 = std::string(63, 'U') + "u";
    sim.desktop.AddWindow("Notepad - README.TXT");
    sim.desktop.AddWindow("Calculator", "SciCalc", {}, false); // hidden windows count
    sim.desktop.AddWindow(title63);
    sim.desktop.AddWindow(title64);
    StoreStringVariable(VAR_STRING, 2, "CALC"); // $C

    struct Row {
        std::string text;
        std::int32_t value;
    };
    // The search text must be a prefix of the title, so one character too many gives 0. The result
    // is a plain number, and two searches can be added up to 2.
    const Row rows[] = {
        {"ISOPEN \"Note\"", 1},
        {"ISOPEN \"note\"", 1},
        {"ISOPEN \"NOTEPAD - readme.txt\"", 1},
        {"ISOPEN \"Notepad - README.TXT!\"", 0},
        {"ISOPEN \"Paint\"", 0},
        {"ISOPEN $C", 1},
        {"ISOPEN \"Note\" + ISOPEN \"Calc\"", 2},
        {"ISOPEN \"" + title63 + "\"", 1},
        // Only 63 characters of a title are read, so a longer search text never matches.
        {"ISOPEN \"" + title64 + "\"", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        IntResult r = EvalIntegerExpression(row.text.c_str());
        ASSERT_EQ(r.result, SCAN_END);
        EXPECT_EQ(r.value, row.value);
    }
}

TEST_F(IntegerKeywords, GetAttrReadsFileAttributes) {
    // The simulated drive C: shows the temporary directory, so files written there on the host can
    // be named by DOS paths.
    sim.files.MapDrive('C', temp.Path().string());
    std::string plain = temp.Write("PLAIN.TXT", "x");
    std::string locked = temp.Write("LOCKED.TXT", "x");
    // Taking the owner's write permission away on the host is what makes the file read-only to the
    // script.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::create_directory(temp.Path() / "DIR");
    struct Row {
        std::string name;
        std::int32_t value;
    };
    // The values are sums of DOS attribute bits: 32 is archive, 33 is archive and read-only, 16 is
    // a directory. "locked.txt" also shows that case is ignored and that a name without a path is
    // looked up in the current directory.
    const Row rows[] = {
        {"C:\\MISSING.TXT", -1}, {"C:\\PLAIN.TXT", 32}, {"locked.txt", 33},
        {"C:\\DIR", 16},         {plain, -1}, // a host path is only a name on drive C:
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = "GETATTR \"" + row.name + "\"";
        IntResult r = EvalIntegerExpression(text.c_str());
        ASSERT_EQ(r.result, SCAN_END);
        EXPECT_EQ(r.value, row.value);
    }
}

// ---------------------------------------------------------------------------------------------
// String expressions

struct StrRow {
    const char* text;
    // Read as in IntRow: the end, an offset to go on from, or an error.
    ScanResult result;
    const char* value = ""; // only read on success
};

void PrintTo(const StrRow& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

class StringExpression : public test::SimFixtureWithParam<StrRow> {
  protected:
    void SetUp() override {
        SetUpVariables();
        // Replaces the 3 set just before, so that turning #A into text has a sign to show.
        g_vars.integers[0] = -5;
        // The text that PARAMETERS gives back.
        g_commandLine = "TEST.TVR /q";
    }
};

TEST_P(StringExpression, Evaluates) {
    const StrRow& row = GetParam();
    // Room for the longest text and its closing null.
    char out[MAX_LINE + 1];
    ScanResult r = EvalStringExpression(row.text, out);
    ASSERT_EQ(r, row.result);
    if (ScanOk(row.result)) {
        EXPECT_STREQ(out, row.value);
    }
}

// Inside quotes a doubled quote stands for one, and a text that is never closed runs to the end of
// the line. A "$" before a number variable turns it into text, so $#A is "-5". Bare words, numbers
// and number variables without the "$" are refused, and an unset string variable is empty.
const StrRow kStringOperands[] = {
    {"\"He said \"\"hi\"\"\"", SCAN_END, "He said \"hi\""},
    {"\"abc", SCAN_END, "abc"},
    {"\"\"", SCAN_END, ""},
    {"\"\"\"\"", SCAN_END, "\""},
    {"\"a;b, c\"", SCAN_END, "a;b, c"},
    {"\"abc\" def", 6, "abc"},
    // The quotes open again at "" and never close: the rest of the line is text.
    {"\"a\"\"b", SCAN_END, "a\"b"},
    {"$#A", SCAN_END, "-5"},
    {"$!A", SCAN_END, "100000"},
    {"$#[5]", SCAN_END, "42"},
    {"$#C", SCAN_END, "0"},
    {"$#", ERR_PARAMETER},
    {"$A", SCAN_END, "abc"},
    {"$a x", 3, "abc"},
    {"$[7]", SCAN_END, "seven"},
    {"$[1007]", SCAN_END, "seven"},
    {"$Z", SCAN_END, ""},
    {"$", ERR_PARAMETER},
    {"$1", ERR_PARAMETER},
    {"$[7", ERR_MISSING_BRACKET},
    {"#A", ERR_PARAMETER},
    {"!A", ERR_PARAMETER},
    {"@A", ERR_PARAMETER},
    {"5", ERR_PARAMETER},
    {"-5", ERR_PARAMETER},
    {"Notepad", ERR_PARAMETER},
    {"SCRW", ERR_PARAMETER},
    {"", ERR_PARAMETER},
};
INSTANTIATE_TEST_SUITE_P(Operands, StringExpression, ::testing::ValuesIn(kStringOperands));

// Once the first operand is read, joining does not fail: the text so far is the result and the
// offset points at what could not be joined. In "Total " & #A that is the "#", offset 11. LEFT
// without its count stops at offset 6, the start of LEFT, not at the place where its count was
// missing.
const StrRow kJoining[] = {
    {"\"a\" & \"b\" & \"c\"", SCAN_END, "abc"},
    {"\"a\"&\"b\"", SCAN_END, "ab"},
    {"$#A & $!A", SCAN_END, "-5100000"},
    // A trailing "&" is ignored.
    {"\"a\" &", SCAN_END, "a"},
    {"\"a\" &   ", SCAN_END, "a"},
    {"\"a\" & \"b\" x", 10, "ab"},
    {"\"a\", \"b\"", 5, "a"},
    // A failing operand is left for the caller, as the next parameter.
    {"\"Total \" & #A", 11, "Total "},
    {"\"a\" & \"b\" & 5", 12, "ab"},
    {"\"x\" & LEFT \"abc\"", 6, "x"},
};
INSTANTIATE_TEST_SUITE_P(Joining, StringExpression, ::testing::ValuesIn(kJoining));

// The string argument takes every "&" before the count, and an "&" after the count joins to the
// result, so LEFT "abc" & "def" 4 is "abcd" and LEFT "abcdef" 2 & "X" is "abX". MID counts from 1,
// and a start or a length beyond the end just gives less text. ANSI takes -1 to 255, where -1 is
// the same character as 255 and 0 gives an empty text.
const StrRow kTextFunctions[] = {
    {"LEFT \"abcdef\" 2", SCAN_END, "ab"},
    {"RIGHT \"abcdef\" 2", SCAN_END, "ef"},
    {"RIGHT \"ab\" 5", SCAN_END, "ab"},
    {"LEFT \"ab\" 5", SCAN_END, "ab"},
    {"LEFT \"abc\" 0", SCAN_END, ""},
    {"RIGHT \"abc\",2", SCAN_END, "bc"},
    {"left $A 1 + 1", SCAN_END, "ab"},
    {"LEFT \"abc\" & \"def\" 4", SCAN_END, "abcd"},
    {"LEFT \"abcdef\" 2 & \"X\"", SCAN_END, "abX"},
    {"LEFT \"abcdef\" 2 x", 16, "ab"},
    {"MID \"ABCDE\" 2 3", SCAN_END, "BCD"},
    {"MID \"ABCDE\" 1 4", SCAN_END, "ABCD"},
    {"MID \"ABCDE\" 6 1", SCAN_END, ""},
    {"MID \"ABCDE\" 4 10", SCAN_END, "DE"},
    {"MID \"ABCDE\" 2 3 & \"X\"", SCAN_END, "BCDX"},
    {"LEFT", ERR_PARAMETER},
    {"LEFT \"abc\"", ERR_PARAMETER},
    {"LEFT \"abc\" x", ERR_PARAMETER},
    {"LEFT 5 2", ERR_PARAMETER},
    {"LEFTOVER", ERR_PARAMETER},
    {"MID \"abc\" 2", ERR_PARAMETER},
    {"ANSI 65", SCAN_END, "A"},
    {"ANSI 0", SCAN_END, ""},
    {"ANSI -1", SCAN_END, "\xFF"},
    {"ANSI 255", SCAN_END, "\xFF"},
    {"ANSI 60 + 5", SCAN_END, "A"},
    {"ANSI 65 & ANSI 66", SCAN_END, "AB"},
    {"ANSI 256", ERR_PARAMETER},
    {"ANSI -2", ERR_PARAMETER},
    {"ANSI", ERR_PARAMETER},
    {"ANSI \"A\"", ERR_PARAMETER},
    // The argument is the whole joined expression.
    {"UPPERCASE \"abc\" & \"d\"", SCAN_END, "ABCD"},
    {"LOWERCASE \"MIXed 1\"", SCAN_END, "mixed 1"},
    {"UPPERCASE \"\xE4\xF6\xFC\"", SCAN_END, "\xC4\xD6\xDC"},
    {"UPPERCASE", ERR_PARAMETER},
    {"LOWERCASE 5", ERR_PARAMETER},
    {"CLIPBOARD", ERR_PARAMETER},
    {"Clipboards", ERR_PARAMETER},
};
INSTANTIATE_TEST_SUITE_P(TextFunctions, StringExpression, ::testing::ValuesIn(kTextFunctions));

// The values are what the fixture sets up, with the clock at 9:05:07 on 7 March 1993. As only the
// start of a word is compared, "Timeout 5" is TIME and the scan goes on at the 5, offset 8.
const StrRow kSystemTexts[] = {
    {"TIME", SCAN_END, "9:05:07 AM"},
    {"DATE", SCAN_END, "03/07/93"},
    // Unquoted words that begin with a keyword are that keyword.
    {"Timer", SCAN_END, "9:05:07 AM"},
    {"Timeout 5", 8, "9:05:07 AM"},
    {"dates", SCAN_END, "03/07/93"},
    {"WINDIRECTORY", SCAN_END, "C:\\WINDOWS"},
    {"SYSDIRECTORY", SCAN_END, "C:\\WINDOWS\\SYSTEM"},
    {"CPU", SCAN_END, "80386"},
    {"MODE", SCAN_END, "386 Enhanced mode"},
    {"PARAMETERS", SCAN_END, "TEST.TVR /q"},
    {"LEDS", SCAN_END, "   "},
    {"DATE & \" \" & TIME", SCAN_END, "03/07/93 9:05:07 AM"},
};
INSTANTIATE_TEST_SUITE_P(SystemTexts, StringExpression, ::testing::ValuesIn(kSystemTexts));

class StringKeywords : public test::SimFixture {};

TEST_F(StringKeywords, JoinedTextIsCutAt255Characters) {
    StoreStringVariable(VAR_STRING, 0, std::string(200, 'a'));
    StoreStringVariable(VAR_STRING, 1, std::string(100, 'b'));
    char out[MAX_LINE + 1];
    // Cutting is not an error. All 200 characters of $A fit, then 55 of the 100 in $B, and a third
    // string adds nothing. LENGTH below sees the cut text too, 255 and not 300.
    ASSERT_EQ(EvalStringExpression("$A & $B", out), SCAN_END);
    EXPECT_EQ(std::string(out), std::string(200, 'a') + std::string(55, 'b'));
    ASSERT_EQ(EvalStringExpression("$A & $B & $A", out), SCAN_END);
    EXPECT_EQ(std::string(out), std::string(200, 'a') + std::string(55, 'b'));
    EXPECT_EQ(EvalIntegerExpression("LENGTH $A & $B").value, 255);
}

TEST_F(StringKeywords, TimeIsShownOnATwelveHourClock) {
    struct Row {
        int hour, minute, second;
        const char* text;
    };
    // Hours 0 and 12 both show as 12, with AM and PM telling them apart, and 13 shows as 1. The
    // hour has no leading zero, while minutes and seconds have two digits. HOUR goes on giving the
    // 24-hour value.
    const Row rows[] = {
        {12, 30, 5, "12:30:05 PM"},  {0, 5, 0, "12:05:00 AM"}, {9, 5, 7, "9:05:07 AM"},
        {11, 59, 59, "11:59:59 AM"}, {13, 0, 9, "1:00:09 PM"}, {23, 10, 10, "11:10:10 PM"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        sim.system.SetClock(
            tavrin::sim::SimClock{{1993, 3, 7, 0}, {row.hour, row.minute, row.second}});
        char out[MAX_LINE + 1];
        ASSERT_EQ(EvalStringExpression("TIME", out), SCAN_END);
        EXPECT_STREQ(out, row.text);
        EXPECT_EQ(EvalIntegerExpression("HOUR").value, row.hour);
    }
}

TEST_F(StringKeywords, DateIsMonthDayAndTwoDigitYear) {
    struct Row {
        DosDate date;
        const char* text;
    };
    // The last number of a date is the weekday, with Sunday as 0. DATE shows only the last two
    // digits of the year, so 2000 is "00", while YEAR gives it in full.
    const Row rows[] = {
        {{1993, 3, 7, 0}, "03/07/93"},
        {{2005, 12, 25, 0}, "12/25/05"},
        {{2000, 1, 1, 6}, "01/01/00"},
        {{1999, 10, 31, 0}, "10/31/99"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        sim.system.SetClock(tavrin::sim::SimClock{row.date, {9, 5, 7}});
        char out[MAX_LINE + 1];
        ASSERT_EQ(EvalStringExpression("DATE", out), SCAN_END);
        EXPECT_STREQ(out, row.text);
        EXPECT_EQ(EvalIntegerExpression("YEAR").value, row.date.year);
        EXPECT_EQ(EvalIntegerExpression("WEEKDAY").value, row.date.weekday);
    }
}

TEST_F(StringKeywords, CpuAndModeComeFromTheWinFlags) {
    struct Row {
        std::uint32_t flags;
        const char* cpu;
        const char* mode;
    };
    // Enhanced is looked at before standard, so the 80486 row with both bits is in enhanced mode.
    // With neither bit the answer is real mode, and with no processor bit the name is "Undefined".
    const Row rows[] = {
        {WF_PMODE | WF_CPU386 | WF_ENHANCED, "80386", "386 Enhanced mode"},
        {WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_STANDARD, "80486", "386 Enhanced mode"},
        {WF_PMODE | WF_CPU286 | WF_STANDARD, "80286", "Standard mode"},
        {WF_CPU086, "8086", "Real mode"},
        {WF_CPU186, "80186", "Real mode"},
        // The first bit in the order 8086, 80186, 80286, 80386, 80486 wins.
        {WF_CPU486 | WF_CPU086, "8086", "Real mode"},
        {0, "Undefined", "Real mode"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        sim.system.SetWinFlags(row.flags);
        char out[MAX_LINE + 1];
        ASSERT_EQ(EvalStringExpression("CPU", out), SCAN_END);
        EXPECT_STREQ(out, row.cpu);
        ASSERT_EQ(EvalStringExpression("MODE", out), SCAN_END);
        EXPECT_STREQ(out, row.mode);
    }
}

TEST_F(StringKeywords, GetDirectoryFollowsTheCurrentDirectory) {
    sim.files.MapDrive('C', temp.Path().string());
    std::filesystem::create_directory(temp.Path() / "Work");
    // DOS names are upper case, so the host's "Work" is reached, and reported, as WORK.
    ASSERT_TRUE(sim.files.SetCurrentDirectory("C:\\WORK"));
    char out[MAX_LINE + 1];
    ASSERT_EQ(EvalStringExpression("GETDIRECTORY", out), SCAN_END);
    EXPECT_STREQ(out, "C:\\WORK");
}

// A host with longer paths than a variable holds: the keyword fails instead of giving a
// cut path, which would name the parent directory.
TEST_F(StringKeywords, PathKeywordsRefusePathsAVariableCannotHold) {
    // Everything but the current directory comes from the usual simulated files.
    struct LongPaths : sim::SimFiles {
        std::string path;
        std::string GetCurrentDirectory() override { return path; }
    } files;
    // Works on a copy of the installed platform, so only the file services change and the rest
    // stays simulated.
    Platform os = Os();
    os.files = &files;
    InstallPlatform(os);
    char out[MAX_LINE + 1];
    // Three characters for the drive and root and 251 for the name make 254, the longest path that
    // is accepted. The "E" added below makes 255 and is refused.
    files.path = "C:\\" + std::string(251, 'D'); // 254 characters
    EXPECT_EQ(EvalStringExpression("GETDIRECTORY", out), SCAN_END);
    EXPECT_EQ(std::string(out), files.path);
    files.path += "E";
    EXPECT_EQ(EvalStringExpression("GETDIRECTORY", out), ERR_PARAMETER);
    // An assignment meets the same refusal while the line is parsed, before any command could run.
    EXPECT_EQ(ParseLine("$P = GETDIRECTORY", g_line), ERR_PARAMETER);
    files.path.clear(); // the host could not tell
    EXPECT_EQ(EvalStringExpression("GETDIRECTORY", out), ERR_PARAMETER);
    // Puts the fixture's platform back before the local file services go out of scope, as later
    // calls would otherwise reach a destroyed object.
    sim.Install();
}

TEST_F(StringKeywords, WindowTitlesOfTheActiveWindowAndTheFocus) {
    Hwnd editor = sim.desktop.AddWindow("Notepad - README.TXT");
    Hwnd child = sim.desktop.AddWindow("Edit field");
    sim.desktop.SetActive(editor);
    // The focus is set apart from the active window: ACTIVEWINDOW reads the title of the one,
    // ACTIVECHILD that of the other.
    sim.desktop.SetFocusWindow(child);
    char out[MAX_LINE + 1];
    ASSERT_EQ(EvalStringExpression("ACTIVEWINDOW", out), SCAN_END);
    EXPECT_STREQ(out, "Notepad - README.TXT");
    ASSERT_EQ(EvalStringExpression("ACTIVECHILD", out), SCAN_END);
    EXPECT_STREQ(out, "Edit field");

    // Without an active window the keyword succeeds with an empty text.
    sim.desktop.SetActive(0);
    ASSERT_EQ(EvalStringExpression("ACTIVEWINDOW", out), SCAN_END);
    EXPECT_STREQ(out, "");
}

TEST_F(StringKeywords, LedsShowTheToggledLockKeys) {
    struct Row {
        int key; // pressed before reading
        const char* leds;
    };
    // Each press toggles its key and the state carries over from row to row, so the second press
    // of Caps Lock in the last row turns it off. Every lamp has a fixed place, and a blank stands
    // for one that is off.
    const Row rows[] = {
        {VK_CAPITAL, "C  "},
        {VK_SCROLL, "C S"},
        {VK_NUMLOCK, "CNS"},
        {VK_CAPITAL, " NS"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.leds);
        sim.desktop.PressKey(row.key);
        char out[MAX_LINE + 1];
        ASSERT_EQ(EvalStringExpression("LEDS", out), SCAN_END);
        EXPECT_STREQ(out, row.leds);
    }
}

TEST_F(StringKeywords, TempFileNameNamesANewFileThatIsGone) {
    sim.files.MapDrive('C', temp.Path().string());
    char first[MAX_LINE + 1];
    char second[MAX_LINE + 1];
    ASSERT_EQ(EvalStringExpression("TEMPFILENAME", first), SCAN_END);
    // A second call moves on to the next number, so a script can take two names in a row without
    // getting the same one twice.
    ASSERT_EQ(EvalStringExpression("TEMPFILENAME", second), SCAN_END);
    EXPECT_STREQ(first, "C:\\~TVR0001.TMP");
    EXPECT_STREQ(second, "C:\\~TVR0002.TMP");
    // Neither file is on the host afterwards: the script gets a name, not a file.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "~TVR0001.TMP"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "~TVR0002.TMP"));
}

} // namespace
} // namespace tavrin
