// Reading one line: skipped lines, command words, typed parameters, assignments and variables.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "interp/command_table.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// A parameter's value has 32 bits and an atom 16, so the upper half is masked off. If an atom was
// widened with its sign, -16384 still gives 0xC000.
std::string AtomText(std::int32_t value) {
    return Atoms().Name(static_cast<Atom>(value & 0xFFFF));
}

// A record full of values no parse would write, to see what a parse leaves alone.
ParsedLine StaleRecord() {
    // Tests rely on these exact numbers: 77 shows that a skipped line wrote nothing, and 777 that
    // a position was not reached.
    ParsedLine line;
    line.code = 77;
    line.count = 77;
    for (auto& p : line.position)
        p = 777;
    return line;
}

class ParseLineTest : public test::SimFixture {};

// ---------------------------------------------------------------------------------------------
// Which lines are commands at all

TEST_F(ParseLineTest, BlankCommentAndLabelLinesAreSkippedUntouched) {
    // Leading blanks do not stop a line from being a comment or a label. A label has its colon in
    // front.
    for (const char* text : {"", "    ", "   ; note", ";", ":Loop", "  :Loop", ";GOTO x"}) {
        SCOPED_TRACE(text);
        ParsedLine line = StaleRecord();
        EXPECT_EQ(ParseLine(text, line), STATUS_SKIP);
        // A caller cannot take the code or count from a skipped line, since they still belong to
        // whatever was parsed before.
        EXPECT_EQ(line.code, 77);
        EXPECT_EQ(line.count, 77);
    }
}

TEST_F(ParseLineTest, UnknownCommandWords) {
    // The colon after "Loop" does not make it a label. A comma or a tab does not end a command
    // word, and a leading tab is not skipped like a blank, so "GOTO,Loop" and a tab before BEEP
    // are both unknown.
    const char* const lines[] = {
        "Loop:",
        "GOTO,Loop",
        "GOTO\tLoop",
        "BEEPX",
        "\tBEEP",
        // The last two words of the table are never searched.
        "PREVCHILD",
        "NEXTCHILD x",
        // A sigil followed by neither a letter nor "[" is no variable reference.
        "# = 5",
        "#1 = 5",
        "#[x] = 5",
    };
    for (const char* text : lines) {
        SCOPED_TRACE(text);
        ParsedLine line = StaleRecord();
        EXPECT_EQ(ParseLine(text, line), ERR_UNKNOWN_COMMAND);
        // Unlike a skipped line, an unknown command does write the record: the code becomes -1 and
        // no parameters are left.
        EXPECT_EQ(line.code, -1);
        EXPECT_EQ(line.count, 0);
    }
}

TEST_F(ParseLineTest, CommandWordMustEndAtABlankOrTheLineEnd) {
    struct Row {
        const char* text;
        std::int16_t code;
    };
    // The rows pair words that begin alike: DEL and DELETE, MD and MDITILE, REN and RENAME. A
    // search that accepted a mere prefix would give the wrong code for one of each pair.
    const Row rows[] = {
        {"DELETE x", CMD_DELETE},   {"DEL x", CMD_DEL},   {"delete", CMD_DELETE},
        {"   Beep", CMD_BEEP},      {"MD x", CMD_MD},     {"MDITILE", CMD_MDITILE},
        {"RENAME a b", CMD_RENAME}, {"REN a b", CMD_REN}, {"goto Loop", CMD_GOTO},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ParsedLine line;
        EXPECT_EQ(ParseLine(row.text, line), STATUS_OK);
        EXPECT_EQ(line.code, row.code);
    }
    // Fixes the numbers themselves, so a command inserted or moved in the table shows up here.
    EXPECT_EQ(CMD_DELETE, 119);
    EXPECT_EQ(CMD_DEL, 23);
}

// ---------------------------------------------------------------------------------------------
// Parameters

struct Param {
    std::int16_t kind;
    // Index in the line where the parameter begins. For a text this is its opening quote.
    std::int16_t position;
    std::string text;       // kinds 2 and 5
    std::int32_t value = 0; // kinds 1, 3 and 4
    // VAR_NONE unless the parameter begins with a variable. The kind and index then say which one,
    // next to the value read from it.
    std::int16_t varKind = VAR_NONE;
    std::int16_t varIndex = VAR_NONE;
};

Param Str(std::int16_t position, std::string text, std::int16_t varKind = VAR_NONE,
          std::int16_t varIndex = VAR_NONE) {
    return {PARAM_STRING, position, std::move(text), 0, varKind, varIndex};
}
Param Word(std::int16_t position, std::string text, std::int16_t varKind = VAR_NONE,
           std::int16_t varIndex = VAR_NONE) {
    return {PARAM_WORD, position, std::move(text), 0, varKind, varIndex};
}
Param Int(std::int16_t position, std::int32_t value, std::int16_t varKind = VAR_NONE,
          std::int16_t varIndex = VAR_NONE) {
    return {PARAM_INTEGER, position, "", value, varKind, varIndex};
}
// Has no variable arguments because the rows that expect a long are written as plain numbers. The
// !A row expects an integer, since its value 7 is small.
Param Long(std::int16_t position, std::int32_t value) {
    return {PARAM_LONG, position, "", value};
}
// The reference has no default here because each handle in the rows comes from a variable.
Param Handle(std::int16_t position, Hwnd value, std::int16_t varKind, std::int16_t varIndex) {
    return {PARAM_HANDLE, position, "", static_cast<std::int32_t>(value), varKind, varIndex};
}

struct LineRow {
    const char* text;
    std::int16_t code;
    std::vector<Param> params;
};

// GoogleTest finds this through the row's namespace and shows the script line in a failure instead
// of the bytes of the struct.
void PrintTo(const LineRow& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

class CommandParameters : public test::SimFixtureWithParam<LineRow> {
  protected:
    // Gives the rows known values to read: #A + 1 is 5 because #A is 4. The letters map to indexes
    // from 0, so @B is handle 1 and $C is string 2.
    void SetUp() override {
        g_vars.integers[0] = 4;                     // #A
        g_vars.longs[0] = 7;                        // !A
        g_vars.handles[1] = 0x1234;                 // @B
        g_vars.handleArray[5] = 0x5678;             // @[5]
        StoreStringVariable(VAR_STRING, 2, "text"); // $C
    }
};

TEST_P(CommandParameters, Parse) {
    const LineRow& row = GetParam();
    // Starting from stale values shows any field that the parse should have written but did not.
    ParsedLine line = StaleRecord();
    ASSERT_EQ(ParseLine(row.text, line), STATUS_OK);
    EXPECT_EQ(line.code, row.code);
    // Must stop the test on a mismatch, because the loop below indexes by the expected number of
    // parameters.
    ASSERT_EQ(line.count, static_cast<std::int16_t>(row.params.size()));
    for (std::size_t i = 0; i < row.params.size(); ++i) {
        SCOPED_TRACE("parameter " + std::to_string(i));
        const Param& want = row.params[i];
        EXPECT_EQ(line.kind[i], want.kind);
        EXPECT_EQ(line.position[i], want.position);
        EXPECT_EQ(line.varKind[i], want.varKind);
        EXPECT_EQ(line.varIndex[i], want.varIndex);
        // A string or word is held as an atom whose number depends on what the table already
        // contains, so the text is compared and not the number.
        if (want.kind == PARAM_STRING || want.kind == PARAM_WORD)
            EXPECT_EQ(AtomText(line.value[i]), want.text);
        else
            EXPECT_EQ(line.value[i], want.value);
    }
    // With fewer than 32 parameters, the position after the last one is the end marker.
    EXPECT_EQ(line.position[row.params.size()], SCAN_END);
}

// Separators run together: the two commas and two blanks between "a" and "b" make no empty
// parameter, and "b" starts at 13. A number beyond 16 bits becomes a long, so 32767 is an integer
// and 40000 is not. A missing closing quote or parenthesis is accepted. & joins texts; before the
// number #A it is dropped and two parameters remain.
const LineRow kKinds[] = {
    {"BEEP", CMD_BEEP, {}},
    {"BEEP   ", CMD_BEEP, {}},
    // Positions count from the start of the line, leading blanks included.
    {"   BEEP   5", CMD_BEEP, {Int(10, 5)}},
    {"goto Loop", CMD_GOTO, {Word(5, "Loop")}},
    {"GOTO Loop extra", CMD_GOTO, {Word(5, "Loop"), Word(10, "extra")}},
    {"ALERT \"a\",,  \"b\"", CMD_ALERT, {Str(6, "a"), Str(13, "b")}},
    {"WAIT a,b ,c", CMD_WAIT, {Word(5, "a"), Word(7, "b"), Word(10, "c")}},
    {"WAIT 40000 32767", CMD_WAIT, {Long(5, 40000), Int(11, 32767)}},
    {"WAIT -32768", CMD_WAIT, {Int(5, -32768)}},
    {"WAIT -32769", CMD_WAIT, {Long(5, -32769)}},
    // Separators are skipped before the operator is looked for, so a minus sign
    // after a number continues its expression.
    {"WAIT 5, -3", CMD_WAIT, {Int(5, 2)}},
    {"WAIT 2 * (3 + 4) 5", CMD_WAIT, {Int(5, 14), Int(17, 5)}},
    {"WAIT (3 + 4", CMD_WAIT, {Int(5, 7)}},
    // A parameter that fails to evaluate is a bare word, not an error.
    {"WAIT 5/0", CMD_WAIT, {Word(5, "5/0")}},
    {"WAIT #A+", CMD_WAIT, {Word(5, "#A+", VAR_INTEGER, 0)}},
    {"WAIT -SCRW", CMD_WAIT, {Word(5, "-SCRW")}},
    {"MESSAGE \"\"", CMD_MESSAGE, {Str(8, "")}},
    {"MESSAGE \"abc", CMD_MESSAGE, {Str(8, "abc")}},
    {"MESSAGE \"abc\" \"def", CMD_MESSAGE, {Str(8, "abc"), Str(14, "def")}},
    {"MESSAGE $C", CMD_MESSAGE, {Str(8, "text", VAR_STRING, 2)}},
    {"MESSAGE \"Total \" & #A", CMD_MESSAGE, {Str(8, "Total "), Int(19, 4, VAR_INTEGER, 0)}},
};
INSTANTIATE_TEST_SUITE_P(Kinds, CommandParameters, ::testing::ValuesIn(kKinds));

// An element index is reduced by 1000, so #[1005] refers to element 5. The value and the reference
// are both kept, which lets a command either read the parameter or store into the variable it
// names.
const LineRow kVariables[] = {
    // An expression that begins with a variable keeps the reference.
    {"WAIT #A + 1", CMD_WAIT, {Int(5, 5, VAR_INTEGER, 0)}},
    // The kind follows the value, not the variable.
    {"WAIT !A", CMD_WAIT, {Int(5, 7, VAR_LONG, 0)}},
    {"WAIT #[1005]", CMD_WAIT, {Int(5, 0, VAR_INTEGER | VAR_ELEMENT, 5)}},
    {"ACTIVATE @B", CMD_ACTIVATE, {Handle(9, 0x1234, VAR_HANDLE, 1)}},
    {"ACTIVATE @[5] 1", CMD_ACTIVATE, {Handle(9, 0x5678, VAR_HANDLE | VAR_ELEMENT, 5), Int(14, 1)}},
    {"IF #A = 1 THEN BEEP",
     CMD_IF,
     {Int(3, 4, VAR_INTEGER, 0), Word(6, "="), Int(8, 1), Word(10, "THEN"), Word(15, "BEEP")}},
    // Without blanks the "=" is part of the variable's word and vanishes.
    {"IF #A=1 THEN", CMD_IF, {Int(3, 4, VAR_INTEGER, 0), Int(6, 1), Word(8, "THEN")}},
};
INSTANTIATE_TEST_SUITE_P(Variables, CommandParameters, ::testing::ValuesIn(kVariables));

// Hours starts with a keyword and gives the hour, 9, and Dates gives the date. Leftover starts
// with LEFT, which needs a text and a count, and so it stays a word. The time, date and screen
// width come from the simulated system.
const LineRow kKeywords[] = {
    // Keywords match as prefixes of unquoted words.
    {"WAIT Hours Timeout Dates Notepad",
     CMD_WAIT,
     {Int(5, 9), Str(11, "9:05:07 AM"), Str(19, "03/07/93"), Word(25, "Notepad")}},
    {"WAIT SCRW", CMD_WAIT, {Int(5, 1024)}},
    {"SENDKEYS Clipboard Leftover", CMD_SENDKEYS, {Word(9, "Clipboard"), Word(19, "Leftover")}},
};
INSTANTIATE_TEST_SUITE_P(Keywords, CommandParameters, ::testing::ValuesIn(kKeywords));

// Parameter 33 is dropped without an error. Code that walks the positions must therefore also stop
// at the count, since a full record has no end marker.
TEST_F(ParseLineTest, ThirtyThreeParametersKeepThirtyTwoWithoutEndMarker) {
    std::string text = "BEEP";
    for (int i = 1; i <= 33; ++i)
        text += " " + std::to_string(i);
    ParsedLine line = StaleRecord();
    ASSERT_EQ(ParseLine(text.c_str(), line), STATUS_OK);
    ASSERT_EQ(line.count, MAX_PARAMETERS);
    // The slots count from 0, so the last one holds the thirty-second number.
    EXPECT_EQ(line.value[31], 32);
    // Still the stale value: nothing is written behind the last slot.
    EXPECT_EQ(line.position[32], 777);
}

TEST_F(ParseLineTest, LineAtomsAreReleasedWithTheLine) {
    ParsedLine line;
    ASSERT_EQ(ParseLine("ALERT \"a\", \"A\", word, 5, \"\"", line), STATUS_OK);
    // Texts that differ in case alone share an entry, so "a" and "A" take one and the word takes
    // another. The number and the empty text take none.
    EXPECT_EQ(Atoms().Used(), 2);
    EXPECT_EQ(line.value[0], line.value[1]);
    // The shared entry has to be given back once for each of its two parameters, or it would stay
    // in the table.
    ReleaseLineAtoms(line);
    EXPECT_EQ(Atoms().Used(), 0);
}

// ---------------------------------------------------------------------------------------------
// Assignments

std::int64_t ReadVariable(std::int16_t kind, std::int16_t index) {
    // The element bit is masked off so that @A and @[3] take the same path. Handles are read by a
    // function of their own.
    if ((kind & ~VAR_ELEMENT) == VAR_HANDLE) return ReadHandle(kind, index);
    return ReadNumber(kind, index);
}

struct AssignRow {
    const char* text;
    StatusCode status;
    std::int16_t kind; // the variable to look at afterwards
    std::int16_t index;
    std::int32_t value; // on success; otherwise it keeps the value it had
};

void PrintTo(const AssignRow& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

class NumberAssignment : public test::SimFixtureWithParam<AssignRow> {};

// No accepted row expects 11, so a store that did nothing cannot pass for a success.
constexpr std::int32_t kBefore = 11;

// Fills the target first, then parses one assignment. An accepted line must leave the row's value,
// and a refused one must leave 11, so a failure halfway through may not have written anything.
TEST_P(NumberAssignment, Assigns) {
    const AssignRow& row = GetParam();
    // No row assigns to #B, so it stays -2 on the right-hand side and inside brackets: #B * #B is
    // 4 and #[#B + 10] is element 8.
    g_vars.integers[1] = -2; // #B, read by some right-hand sides
    if ((row.kind & ~VAR_ELEMENT) == VAR_HANDLE)
        StoreHandleVariable(row.kind, row.index, kBefore);
    else
        StoreNumberVariable(row.kind, row.index, kBefore);
    ParsedLine line;
    EXPECT_EQ(ParseLine(row.text, line), row.status);
    EXPECT_EQ(ReadVariable(row.kind, row.index),
              row.status == STATUS_ASSIGNED ? row.value : kBefore);
}

constexpr std::int16_t kIntElement = VAR_INTEGER | VAR_ELEMENT;
constexpr std::int16_t kLongElement = VAR_LONG | VAR_ELEMENT;

// The first letter alone names the variable, in either case, so #Apple is #A. Index -1001 leaves
// -1 after division by 1000 and becomes 999. Long arithmetic wraps: 2147483647 + 1 is stored as
// the lowest value.
const AssignRow kStored[] = {
    {"#A = 5", STATUS_ASSIGNED, VAR_INTEGER, 0, 5},
    {"#a = 5", STATUS_ASSIGNED, VAR_INTEGER, 0, 5},
    {"#Apple = 5", STATUS_ASSIGNED, VAR_INTEGER, 0, 5},
    {"  #Z = -32768", STATUS_ASSIGNED, VAR_INTEGER, 25, -32768},
    {"#A=1+2*3", STATUS_ASSIGNED, VAR_INTEGER, 0, 7},
    {"#A = #B * #B", STATUS_ASSIGNED, VAR_INTEGER, 0, 4},
    // Whatever stands between the reference and the "=" is ignored.
    {"#A junk = 5", STATUS_ASSIGNED, VAR_INTEGER, 0, 5},
    {"#[1005] = 7", STATUS_ASSIGNED, kIntElement, 5, 7},
    // A missing "]" still names the element.
    {"#[3 = 1", STATUS_ASSIGNED, kIntElement, 3, 1},
    {"#[2 * 3] = 1", STATUS_ASSIGNED, kIntElement, 6, 1},
    {"#[#B + 10] = 1", STATUS_ASSIGNED, kIntElement, 8, 1},
    // Negative indexes wrap into the array.
    {"#[-1] = 9", STATUS_ASSIGNED, kIntElement, 999, 9},
    {"#[-1000] = 9", STATUS_ASSIGNED, kIntElement, 0, 9},
    {"#[-1001] = 9", STATUS_ASSIGNED, kIntElement, 999, 9},
    {"!A = 40000", STATUS_ASSIGNED, VAR_LONG, 0, 40000},
    {"!A = 2147483647 + 1", STATUS_ASSIGNED, VAR_LONG, 0, INT32_MIN},
    {"!A = SCRW * 2", STATUS_ASSIGNED, VAR_LONG, 0, 2048},
    {"![999] = -70000", STATUS_ASSIGNED, kLongElement, 999, -70000},
};
INSTANTIATE_TEST_SUITE_P(Stored, NumberAssignment, ::testing::ValuesIn(kStored));

// The last column is not used here, since the old value is expected. Integers are checked and not
// cut: 32767 + 1 is worked out as 32768 and then refused. A missing bracket is an error on the
// right-hand side, though it is accepted in the variable being assigned. Handles take no numbers
// at all.
const AssignRow kRefused[] = {
    {"#A", ERR_EXPECTED_EQUAL, VAR_INTEGER, 0, 0},
    {"#A 5", ERR_EXPECTED_EQUAL, VAR_INTEGER, 0, 0},
    // A sigil alone is an incomplete reference, still an assignment.
    {"#", ERR_EXPECTED_EQUAL, VAR_INTEGER, 0, 0},
    {"#A =", ERR_INVALID_EQUATION, VAR_INTEGER, 0, 0},
    {"#A =    ", ERR_INVALID_EQUATION, VAR_INTEGER, 0, 0},
    {"#A = 40000", ERR_OVERFLOW, VAR_INTEGER, 0, 0},
    {"#A = -32769", ERR_OVERFLOW, VAR_INTEGER, 0, 0},
    {"#[4] = 32767 + 1", ERR_OVERFLOW, kIntElement, 4, 0},
    {"#A = 5/0", ERR_DIVIDE_BY_ZERO, VAR_INTEGER, 0, 0},
    {"!A = 5 % 0", ERR_REMAINDER_BY_ZERO, VAR_LONG, 0, 0},
    {"#A = #[5", ERR_MISSING_BRACKET, VAR_INTEGER, 0, 0},
    {"#A = 5 +", ERR_PARAMETER, VAR_INTEGER, 0, 0},
    {"#A = \"5\"", ERR_PARAMETER, VAR_INTEGER, 0, 0},
    {"#A = $B", ERR_PARAMETER, VAR_INTEGER, 0, 0},
    {"@A = 5", ERR_PARAMETER, VAR_HANDLE, 0, 0},
    {"@[3] = 5", ERR_PARAMETER, VAR_HANDLE | VAR_ELEMENT, 3, 0},
};
INSTANTIATE_TEST_SUITE_P(Refused, NumberAssignment, ::testing::ValuesIn(kRefused));

class StringAssignment : public test::SimFixture {
  protected:
    // Reads the text back through the buffer form, with one byte more than the longest line for
    // the closing zero.
    std::string Text(std::int16_t kind, std::int16_t index) {
        char buffer[MAX_LINE + 1];
        ReadString(kind, index, buffer);
        return buffer;
    }
    StatusCode Parse(const char* text) { return ParseLine(text, line); }
    ParsedLine line;
};

// Texts that are equal without regard to case share one entry, and the entry keeps the spelling
// that came first. So $B reads "Hello" after being given "HELLO".
TEST_F(StringAssignment, EqualTextsReadBackInTheFirstSpelling) {
    struct Row {
        const char* first;
        const char* second;
        const char* read;
    };
    const Row rows[] = {
        {"$A = \"Hello\"", "$B = \"HELLO\"", "Hello"},
        {"$A = \"abc\"", "$B = \"ABC\"", "abc"},
        {"$A = \"abc\"", "$B = \"abd\"", "abd"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.second);
        ASSERT_EQ(Parse(row.first), STATUS_ASSIGNED);
        ASSERT_EQ(Parse(row.second), STATUS_ASSIGNED);
        EXPECT_EQ(Text(VAR_STRING, 1), row.read);
        // The texts must be released before the variables are cleared. Clearing forgets the atoms
        // without releasing them, and "abc" from one row would then still be in the table for the
        // next.
        ReleaseStringVariables();
        ClearVariables();
    }
}

TEST_F(StringAssignment, ValuesAndStatuses) {
    // $#A in the rows turns this number into the text "-5", while a plain #A is refused because a
    // string takes no number.
    g_vars.integers[0] = -5;
    struct Row {
        const char* text;
        StatusCode status;
        std::int16_t kind;
        std::int16_t index;
        const char* read; // afterwards; "before" when refused
    };
    const Row rows[] = {
        {"$A = \"abc", STATUS_ASSIGNED, VAR_STRING, 0, "abc"},
        {"$A = $#A & \"!\"", STATUS_ASSIGNED, VAR_STRING, 0, "-5!"},
        {"$A = LEFT \"abcdef\" 3 & \"!\"", STATUS_ASSIGNED, VAR_STRING, 0, "abc!"},
        {"$[5] = \"q\"", STATUS_ASSIGNED, VAR_STRING | VAR_ELEMENT, 5, "q"},
        {"$[-1] = \"last\"", STATUS_ASSIGNED, VAR_STRING | VAR_ELEMENT, 999, "last"},
        {"$A = 5", ERR_PARAMETER, VAR_STRING, 0, "before"},
        {"$A = #A", ERR_PARAMETER, VAR_STRING, 0, "before"},
        {"$A = $[5", ERR_MISSING_BRACKET, VAR_STRING, 0, "before"},
        {"$A =", ERR_INVALID_EQUATION, VAR_STRING, 0, "before"},
        {"$A \"x\"", ERR_EXPECTED_EQUAL, VAR_STRING, 0, "before"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Each row prepares the variable it is about to assign, so a refused line can be told from
        // one that stored an empty text.
        ASSERT_EQ(StoreStringVariable(row.kind, row.index, "before"), STATUS_OK);
        EXPECT_EQ(Parse(row.text), row.status);
        EXPECT_EQ(Text(row.kind, row.index), row.read);
    }
}

TEST_F(StringAssignment, VariablesOwnTheirAtoms) {
    ASSERT_EQ(Parse("$A = \"ab\""), STATUS_ASSIGNED);
    // The right-hand side reads $A before $A is replaced, so the old text must stay alive until
    // the new one is complete.
    ASSERT_EQ(Parse("$A = $A & \"c\""), STATUS_ASSIGNED);
    EXPECT_EQ(Text(VAR_STRING, 0), "abc");
    EXPECT_EQ(Atoms().Used(), 1); // "ab" went when it was replaced

    // Finds the entry "abc" already in use by $A and adds a reference to it instead of a second
    // entry.
    ASSERT_EQ(Parse("$B = \"ABC\""), STATUS_ASSIGNED);
    Atom shared = ReadStringAtom(VAR_STRING, 0);
    EXPECT_EQ(ReadStringAtom(VAR_STRING, 1), shared);
    EXPECT_EQ(Atoms().References(shared), 2);

    // Storing the text a variable already holds keeps one reference for it.
    ASSERT_EQ(Parse("$A = \"abc\""), STATUS_ASSIGNED);
    EXPECT_EQ(Atoms().References(shared), 2);

    ASSERT_EQ(Parse("$A = \"\""), STATUS_ASSIGNED);
    // An empty text is atom 0 and has no entry in the table.
    EXPECT_EQ(ReadStringAtom(VAR_STRING, 0), 0);
    EXPECT_EQ(Atoms().References(shared), 1);
    // Emptying $A gave back its own reference and no more, so $B can still read the shared text.
    EXPECT_EQ(Text(VAR_STRING, 1), "abc");

    ASSERT_EQ(Parse("$B = \"\""), STATUS_ASSIGNED);
    // With the last reference gone the entry is freed, which leaves the table empty.
    EXPECT_EQ(Atoms().Used(), 0);
}

// ---------------------------------------------------------------------------------------------
// Variable references and the store operations commands use

TEST_F(ParseLineTest, VariableReferences) {
    g_vars.integers[0] = 4;
    struct Row {
        const char* text;
        // Either the index where scanning goes on, SCAN_END, or an error. Blanks after the
        // reference are skipped: "#apple" ends at 6 and the plus sign is at 7.
        ScanResult result;
        std::int16_t kind;
        std::int16_t index;
    };
    // A sigil with nothing after it is an incomplete reference and keeps its kind beside the
    // error. A sigil followed by a digit, an equals sign or a bad index gives kind 0, which means
    // no reference at all. Blanks may stand between sigil and letter.
    const Row rows[] = {
        {"#A", SCAN_END, VAR_INTEGER, 0},
        {"#apple + 1", 7, VAR_INTEGER, 0},
        {"$ z", SCAN_END, VAR_STRING, 25},
        {"!Q", SCAN_END, VAR_LONG, 16},
        {"@B x", 3, VAR_HANDLE, 1},
        {"#", ERR_PARAMETER, VAR_INTEGER, 0},
        {"$   ", ERR_PARAMETER, VAR_STRING, 0},
        {"#[5]", SCAN_END, VAR_INTEGER | VAR_ELEMENT, 5},
        {"$[1234] x", 8, VAR_STRING | VAR_ELEMENT, 234},
        {"![-1]", SCAN_END, VAR_LONG | VAR_ELEMENT, 999},
        {"@[2 * 3]", SCAN_END, VAR_HANDLE | VAR_ELEMENT, 6},
        {"#[#A + 1]", SCAN_END, VAR_INTEGER | VAR_ELEMENT, 5},
        {"#[5", ERR_MISSING_BRACKET, VAR_INTEGER | VAR_ELEMENT, 5},
        {"#[5 + 1", ERR_MISSING_BRACKET, VAR_INTEGER | VAR_ELEMENT, 6},
        {"#[x]", 0, 0, 0},
        {"#1", 0, 0, 0},
        {"#=", 0, 0, 0},
        {"%A", 0, 0, 0},
        {"A", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        VariableRef ref = ParseVariableRef(row.text);
        EXPECT_EQ(ref.kind, row.kind);
        // For kind 0 the other two fields are not compared, as they mean nothing without a
        // reference.
        if (!row.kind) continue;
        EXPECT_EQ(ref.result, row.result);
        EXPECT_EQ(ref.index, row.index);
    }
}

TEST_F(ParseLineTest, ElementIndexIsTheValueModulo1000MadeNonNegative) {
    // A negative remainder gets 1000 added: -2147483648 leaves -648, which becomes 352. Indexes
    // thus stay between 0 and 999 even at both ends of the 32-bit range.
    const std::pair<std::int32_t, std::int16_t> rows[] = {
        {0, 0},    {999, 999}, {1000, 0},    {1234, 234},      {-1, 999},
        {-999, 1}, {-1000, 0}, {-1001, 999}, {INT32_MIN, 352}, {INT32_MAX, 647},
    };
    for (auto [value, index] : rows) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ElementIndex(value), index);
    }
}

TEST_F(ParseLineTest, StoreStringVariableWritesStringVariablesOnly) {
    EXPECT_EQ(StoreStringVariable(VAR_STRING, 3, "named"), STATUS_OK);
    EXPECT_EQ(StoreStringVariable(VAR_STRING | VAR_ELEMENT, 999, "element"), STATUS_OK);
    char buffer[MAX_LINE + 1];
    ReadString(VAR_STRING, 3, buffer);
    EXPECT_STREQ(buffer, "named");
    ReadString(VAR_STRING | VAR_ELEMENT, 999, buffer);
    EXPECT_STREQ(buffer, "element");
    EXPECT_EQ(Atoms().Used(), 2);

    // Other kinds store nothing, and keep no atom for it either.
    for (std::int16_t kind : {VAR_INTEGER, VAR_LONG, VAR_HANDLE, VAR_NONE}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(StoreStringVariable(kind, 0, "nowhere"), STATUS_OK);
        EXPECT_EQ(ReadNumber(kind, 0), 0);
        // The count stays at the two texts stored above, so no entry was made for a text that has
        // no owner.
        EXPECT_EQ(Atoms().Used(), 2);
    }

    // Replacing a text releases the old one; an over-long text is kept to 255 and read as 254.
    EXPECT_EQ(StoreStringVariable(VAR_STRING, 3, std::string(300, 'x')), STATUS_OK);
    EXPECT_EQ(ReadString(VAR_STRING, 3, buffer), 254);
    EXPECT_EQ(std::string(buffer), std::string(254, 'x'));
    EXPECT_EQ(Atoms().Used(), 2);
}

// Here a number is cut to the variable's width, not refused as in an assignment: 70000 - 65536 is
// 4464, and the low 16 bits of 0x18000 read as -32768. Callers that need an overflow error must
// check first.
TEST_F(ParseLineTest, StoreNumberVariableTakesTheWidthOfTheVariable) {
    struct Row {
        std::int16_t kind;
        std::int16_t index;
        std::int32_t stored;
        std::int32_t read;
    };
    const Row rows[] = {
        {VAR_INTEGER, 0, 70000, 4464},
        {VAR_INTEGER | VAR_ELEMENT, 7, -1, -1},
        {VAR_INTEGER | VAR_ELEMENT, 8, 0x18000, -32768},
        {VAR_LONG, 0, 70000, 70000},
        {VAR_LONG | VAR_ELEMENT, 7, INT32_MIN, INT32_MIN},
        {VAR_STRING, 0, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        StoreNumberVariable(row.kind, row.index, row.stored);
        EXPECT_EQ(ReadNumber(row.kind, row.index), row.read);
    }
    // A string variable holds an atom, so a number written there would be taken for a text. The 5
    // must not have arrived.
    EXPECT_EQ(ReadStringAtom(VAR_STRING, 0), 0);
}

TEST_F(ParseLineTest, ClearVariablesZeroesEverythingButKeepsAtoms) {
    ParsedLine line;
    for (const char* text :
         {"#Z = 1", "!Q = 2", "#[999] = 3", "![0] = 4", "$A = \"x\"", "$[500] = \"y\""})
        ASSERT_EQ(ParseLine(text, line), STATUS_ASSIGNED) << text;
    // Set directly, because an assignment refuses a number for a handle.
    g_vars.handles[2] = 9;
    g_vars.handleArray[3] = 9;

    ClearVariables();
    EXPECT_EQ(ReadNumber(VAR_INTEGER, 25), 0);
    EXPECT_EQ(ReadNumber(VAR_LONG, 16), 0);
    EXPECT_EQ(ReadNumber(VAR_INTEGER | VAR_ELEMENT, 999), 0);
    EXPECT_EQ(ReadNumber(VAR_LONG | VAR_ELEMENT, 0), 0);
    EXPECT_EQ(ReadStringAtom(VAR_STRING, 0), 0);
    EXPECT_EQ(ReadStringAtom(VAR_STRING | VAR_ELEMENT, 500), 0);
    EXPECT_EQ(ReadHandle(VAR_HANDLE, 2), 0u);
    EXPECT_EQ(ReadHandle(VAR_HANDLE | VAR_ELEMENT, 3), 0u);
    // Releasing the texts is the end of a run's business, not this.
    EXPECT_EQ(Atoms().Used(), 2);
}

// $A and $B share an entry under two references, so the three variables use two entries. Releasing
// must drop a reference for each variable, elements included, or the shared text would stay
// behind.
TEST_F(ParseLineTest, ReleaseStringVariablesDropsTheirAtoms) {
    ParsedLine line;
    for (const char* text : {"$A = \"x\"", "$B = \"X\"", "$[999] = \"y\""})
        ASSERT_EQ(ParseLine(text, line), STATUS_ASSIGNED) << text;
    EXPECT_EQ(Atoms().Used(), 2);
    ReleaseStringVariables();
    EXPECT_EQ(Atoms().Used(), 0);
}

} // namespace
} // namespace tavrin
