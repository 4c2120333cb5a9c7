// A line parsed through its plan must come out exactly as a fresh parse, whatever the state:
// the record, the variables an assignment sets, the string table, and what the handler does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/dispatch.h"
#include "interp/expressions.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/script_lines.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

struct Snapshot {
    StatusCode status = 0;
    ParsedLine line;
    std::string texts[MAX_PARAMETERS]; // atom texts of strings and words
    VariableTables vars{};
    std::vector<std::string> strings; // texts of the string variables
    int atoms = 0;                    // entries in use once the line's atoms are released
};

// The variables apart from the atom numbers of the strings, which depend on the table's past.
bool SameNumbers(const VariableTables& a, const VariableTables& b) {
    return std::memcmp(a.integers, b.integers, sizeof a.integers) == 0 &&
           std::memcmp(a.longs, b.longs, sizeof a.longs) == 0 &&
           std::memcmp(a.handles, b.handles, sizeof a.handles) == 0 &&
           std::memcmp(a.integerArray, b.integerArray, sizeof a.integerArray) == 0 &&
           std::memcmp(a.longArray, b.longArray, sizeof a.longArray) == 0 &&
           std::memcmp(a.handleArray, b.handleArray, sizeof a.handleArray) == 0;
}

void TakeVariables(Snapshot& s) {
    std::memcpy(&s.vars, &g_vars, sizeof g_vars);
    for (Atom a : g_vars.strings)
        s.strings.push_back(Atoms().Name(a));
    for (Atom a : g_vars.stringArray)
        s.strings.push_back(Atoms().Name(a));
}

Snapshot Parse(const char* text, LinePlan* plan, LineAtoms atoms = LineAtoms::Made) {
    Snapshot s;
    s.status = plan ? ParseLineWithPlan(text, s.line, *plan, atoms) : ParseLine(text, s.line);
    for (int i = 0; i < s.line.count; ++i)
        if (!s.line.noAtoms && (s.line.kind[i] == PARAM_STRING || s.line.kind[i] == PARAM_WORD))
            s.texts[i] = Atoms().Name(static_cast<Atom>(s.line.value[i]));
    ReleaseLineAtoms(s.line);
    TakeVariables(s);
    s.atoms = Atoms().Used();
    return s;
}

void ExpectSame(const Snapshot& fresh, const Snapshot& planned, const std::string& where) {
    ASSERT_EQ(fresh.status, planned.status) << where;
    ASSERT_EQ(fresh.line.code, planned.line.code) << where;
    ASSERT_EQ(fresh.line.count, planned.line.count) << where;
    for (int i = 0; i < fresh.line.count; ++i) {
        EXPECT_EQ(fresh.line.kind[i], planned.line.kind[i]) << where << " parameter " << i;
        EXPECT_EQ(fresh.line.position[i], planned.line.position[i]) << where << " parameter " << i;
        EXPECT_EQ(fresh.line.varKind[i], planned.line.varKind[i]) << where << " parameter " << i;
        EXPECT_EQ(fresh.line.varIndex[i], planned.line.varIndex[i]) << where << " parameter " << i;
        if (fresh.line.kind[i] == PARAM_STRING) {
            EXPECT_EQ(ParameterText(fresh.line, i), ParameterText(planned.line, i)) << where;
        } else if (fresh.line.kind[i] != PARAM_WORD) {
            EXPECT_EQ(fresh.line.value[i], planned.line.value[i]) << where << " parameter " << i;
        }
        if (planned.line.noAtoms) {
            // No atoms: the record's own text reads as the table's spelling does, ignoring case.
            if (fresh.line.kind[i] == PARAM_STRING || fresh.line.kind[i] == PARAM_WORD) {
                EXPECT_TRUE(EqualIgnoreCase(fresh.texts[i], ParameterText(planned.line, i)))
                    << where << " parameter " << i;
            }
        } else {
            EXPECT_EQ(fresh.texts[i], planned.texts[i]) << where << " parameter " << i;
        }
    }
    if (fresh.line.count < MAX_PARAMETERS) {
        EXPECT_EQ(fresh.line.position[fresh.line.count], planned.line.position[planned.line.count])
            << where;
    }
    EXPECT_TRUE(SameNumbers(fresh.vars, planned.vars)) << where << ": variables";
    EXPECT_EQ(fresh.strings, planned.strings) << where << ": string variables";
    EXPECT_EQ(fresh.atoms, planned.atoms) << where << ": entries of the string table";
}

constexpr int kStates = 4;

// States the lines are parsed in, one after the other: the plan is recorded in the first. Every
// variable starts from 0, so that what one parse assigns cannot reach the next.
void SetState(int state) {
    ReleaseStringVariables();
    ClearVariables();
    static const std::int16_t a[kStates] = {65, 300, -1, -32768};
    static const std::int32_t longA[kStates] = {7, 40000, INT32_MIN, -1};
    g_vars.integers[0] = a[state];                                               // #A
    g_vars.longs[0] = longA[state];                                              // !A
    g_vars.longs[1] = state == 2 ? -1 : 3;                                       // !B
    g_vars.integers[8] = static_cast<std::int16_t>(state * 3);                   // #I
    g_vars.integers[10] = static_cast<std::int16_t>(state == 1 ? 32767 : state); // #K
    g_vars.handles[0] = static_cast<Hwnd>(0x100 + state);                        // @A
    static const char* const strings[kStates] = {"yes", "YES", "", "yes"};
    StoreStringVariable(VAR_STRING, 0, strings[state]);               // $A
    StoreStringVariable(VAR_STRING, 1, state == 3 ? "TOP" : "other"); // $B
    StoreStringVariable(VAR_STRING | VAR_ELEMENT, 3, "three");
}

class ParsePlan : public test::SimFixtureWithParam<const char*> {};

TEST_P(ParsePlan, GivesWhatAFreshParseGives) {
    const char* text = GetParam();
    SetState(0);
    ReleaseStringVariables();
    ClearVariables();
    const int atomsBefore = Atoms().Used();
    LinePlan plan;
    for (int state = 0; state < kStates; ++state) {
        SetState(state);
        Snapshot fresh = Parse(text, nullptr);
        SetState(state);
        Snapshot planned = Parse(text, &plan);
        ExpectSame(fresh, planned, std::string(text) + " in state " + std::to_string(state));
    }
    for (int state = kStates - 1; state >= 0; --state) {
        SetState(state);
        Snapshot fresh = Parse(text, nullptr);
        SetState(state);
        ExpectSame(fresh, Parse(text, &plan),
                   std::string(text) + " again in state " + std::to_string(state));
    }
    ReleaseStringVariables();
    ClearVariables();
    EXPECT_EQ(Atoms().Used(), atomsBefore) << text;
}

// A record whose handler reads its texts from it needs no atoms: it then gets none, and is
// otherwise the record a fresh parse gives.
TEST_P(ParsePlan, GivesTheSameRecordWithoutAtomsWhereTheHandlerNeedsNone) {
    const char* text = GetParam();
    LinePlan plan;
    for (int state = 0; state < kStates; ++state) {
        SetState(state);
        Snapshot fresh = Parse(text, nullptr);
        SetState(state);
        int before = Atoms().Used();
        Snapshot planned = Parse(text, &plan, LineAtoms::AsHandlerNeeds);
        std::string where = std::string(text) + " in state " + std::to_string(state);
        ExpectSame(fresh, planned, where);
        if (planned.line.noAtoms) {
            EXPECT_EQ(Atoms().Used(), before) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParsePlan,
    ::testing::Values(
        // Command lines.
        "IF $A EI \"yes\" THEN #K = 1", "MESSAGE \"a\" & ANSI #A \"b\" DEF2",
        "WAIT !A 40000 -5 5/0 #A+", "MESSAGE $A & \"x\", $[#I] @A \"quoted\"",
        "ALERT \"He said \"\"hi\"\"\" YESNO", "IF #A < 100 THEN GOTO Top",
        "MESSAGE TIME DATE Hours LENGTH $A", "MOVE @A 10 20", "BEEP", "NOSUCH command",
        "  ; comment", "FOR #I = 1 TO 3 STEP #A", "MESSAGE \"unclosed & ANSI #A", "GOTO top",
        "IF !A > 10 GOTO Top", "IF $A NI $B THEN GOTO TOP", "NEXT", "  :Label", "",
        // Assignments: fixed values and failures, programs of numbers and named variables,
        // values worked out afresh, and element references.
        "#A = #A + 1", "#K = #K + 1", "!A = !A * !A - 5", "#A = -#A - 3", "#A = - #A",
        "#B = 100 / #I", "!B = !A % #I", "!C = !A / !B", "#Z = #A * 300",
        "!A = 1 + 2 * #A - #I / 3 % 2", "#A = #A, 5", "#A = 5", "#A = 40000", "!A = 40000",
        "!A = 99999999999", "#A = 5/0", "#A = 5 %0", "#A = 5 +", "#A", "#A =", "@A = 5",
        "#A = \"x\"", "#A = (#A + 1) * 2", "#A = HOUR", "#[5] = #A + 1", "#[#I] = 7", "#[3 = 1",
        "#[#A/0] = 1", "#[5/#I] = 1", "!Apple = !A + !A", "$A = \"yes\"", "$B = \"YES\"",
        "$B = \"a quoted text\"", "$A = \"\"", "$B = $A & \"x\"", "$[7] = \"seven\"",
        "$[#I] = \"e\" & $#I", "$A = 5", "$A = TIME"));

// A recorded program gives what the expression gives, in every state of its variables.
class IntegerProgramTest : public test::SimFixtureWithParam<const char*> {};

TEST_P(IntegerProgramTest, RunsAsTheExpressionEvaluates) {
    const char* text = GetParam();
    SetState(1); // no divisor is 0 here
    IntProgram program;
    IntResult recorded = EvalIntegerExpression(text, program);
    ASSERT_TRUE(ScanOk(recorded.result)) << text;
    ASSERT_TRUE(program.complete) << text;
    for (int state = 0; state < kStates; ++state) {
        SetState(state);
        IntResult fresh = EvalIntegerExpression(text);
        IntResult run = program.Run();
        std::string where = std::string(text) + " in state " + std::to_string(state);
        EXPECT_EQ(fresh.result, run.result) << where;
        if (ScanOk(fresh.result)) {
            EXPECT_EQ(fresh.value, run.value) << where;
            EXPECT_EQ(fresh.width, run.width) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Expressions, IntegerProgramTest,
                         ::testing::Values("#A + 1", "#A", "!A * !A", "!A * -1", "-!A", "- #A",
                                           "#A-1", "!A / !B", "!A % !B", "100 / #I", "#A % #I",
                                           "1 + 2 * #A - #I / 3", "#A * #A * #A", "!A - !A - 1",
                                           "#A, 5", "#A) + 1", "#Apple + #I", "(1 + 2) * #A",
                                           "#K + 1 garbage"));

class IntegerProgramOperands : public test::SimFixture {};

TEST_F(IntegerProgramOperands, KeepNoProgramWhenOneIsNoNumberAndNoNamedVariable) {
    SetState(0);
    for (const char* text : {"(#A + 1) * 2", "HOUR + 1", "#[1] + 1", "LENGTH \"ab\" + #A"}) {
        IntProgram program;
        EvalIntegerExpression(text, program);
        EXPECT_FALSE(program.complete) << text;
        EXPECT_TRUE(program.impossible) << text;
    }
}

// What the handler of a line does with a replayed record (IF and GOTO note what they found and
// read less of it the next time) is what it does with a fresh one.
struct Outcome {
    StatusCode status = 0;
    int currentLine = 0;
    VariableTables vars{};
    std::vector<std::string> strings;
    int atoms = 0;
};

class PlannedHandler : public test::SimFixtureWithParam<const char*> {
  protected:
    // The line under test is line 1 of the script, with the labels GOTO looks for after it.
    void Load(const char* text) {
        sim.editor.SetText(std::string(text) + "\r\n:Top\r\n:top\r\n:TOP\r\nBEEP");
        Script().Refresh();
        g_run.lineCount = sim.editor.GetLineCount();
    }
    Outcome Run(bool planned) {
        g_run.lineNumber = 1;
        g_run.currentLine = 1;
        g_run.commandOffset = 0;
        g_run.forTop = -1;
        // What a line before left in the record, as the run loop leaves it.
        ParsedLine& line = g_line;
        std::memset(line.kind, 0x55, sizeof line.kind);
        std::memset(line.value, 0x55, sizeof line.value);
        std::memset(line.position, 0x55, sizeof line.position);
        std::memset(line.textStart, 0x15, sizeof line.textStart);
        std::memset(line.textLength, 0x05, sizeof line.textLength);
        std::memset(line.texts, 'x', sizeof line.texts);
        line.code = 0;
        line.count = 0;
        line.noAtoms = false;
        line.plan = nullptr;
        Script().Refresh();
        const char* text = Script().Text(0);
        Outcome o;
        o.status =
            planned ? ParsePlannedLine(text, line, Script().PlanAt(0, 0)) : ParseLine(text, line);
        if (o.status == STATUS_OK) o.status = Dispatch(line);
        ReleaseLineAtoms(line);
        o.currentLine = g_run.currentLine;
        std::memcpy(&o.vars, &g_vars, sizeof g_vars);
        for (Atom a : g_vars.strings)
            o.strings.push_back(Atoms().Name(a));
        o.atoms = Atoms().Used();
        return o;
    }
};

void ExpectSameOutcome(const Outcome& fresh, const Outcome& planned, const std::string& where) {
    EXPECT_EQ(fresh.status, planned.status) << where;
    EXPECT_EQ(fresh.currentLine, planned.currentLine) << where;
    EXPECT_TRUE(SameNumbers(fresh.vars, planned.vars)) << where;
    EXPECT_EQ(fresh.strings, planned.strings) << where;
    EXPECT_EQ(fresh.atoms, planned.atoms) << where;
}

TEST_P(PlannedHandler, DoesWhatItDoesWithAFreshRecord) {
    const char* text = GetParam();
    Load(text);
    // The plan is recorded, then noted by the handler, then replayed with the note; the second
    // run of each pair follows the first with the string table unchanged, as a loop does.
    for (int round = 0; round < 2; ++round) {
        for (int state = 0; state < kStates; ++state) {
            SetState(state);
            Outcome fresh = Run(false);
            Outcome freshAgain = Run(false);
            SetState(state);
            Outcome planned = Run(true);
            Outcome plannedAgain = Run(true);
            std::string where = std::string(text) + " in state " + std::to_string(state) +
                                ", round " + std::to_string(round);
            ExpectSameOutcome(fresh, planned, where);
            ExpectSameOutcome(freshAgain, plannedAgain, where + ", run again");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlannedHandler,
    ::testing::Values("IF $A EI \"yes\" THEN #K = 1", "IF $A = \"yes\" THEN #K = #K + 1",
                      "IF #A < 100 THEN GOTO Top", "IF !A > 10 GOTO top", "IF #A THEN GOTO TOP",
                      "IF $A THEN #K = 2", "IF $A NI $B THEN GOTO top",
                      "IF $A = \"yes\" THEN IF #A THEN GOTO Top", "IF #A BEEP",
                      "IF #A = \"x\" THEN BEEP", "IF @A = 1 THEN BEEP", "IF #K >= 3 THEN NOSUCH",
                      "IF #I THEN ; nothing", "GOTO top", "GOTO Top", "GOTO nowhere",
                      "GOTO \"Top\"", "FOR #I = 1 TO 3", "NEXT", "END"));

// A string table with room for fewer new entries than the line needs fails the line as a fresh
// parse does, though its handler reads no atoms.
class PlanWithFullStringTable : public test::SimFixture {};

TEST_F(PlanWithFullStringTable, FailsLinesWithoutAtomsAsFreshOnes) {
    const char* text = "IF #A = 1 THEN GOTO Top";
    LinePlan plan;
    SetState(0);
    Parse(text, &plan, LineAtoms::AsHandlerNeeds);
    for (int room = 0; room <= 4; ++room) {
        SetState(0);
        test::FillAtomTable();
        std::vector<Atom> freed;
        for (int i = 0; i < room; ++i) {
            char filler[32];
            std::snprintf(filler, sizeof filler, "\x01 filler %d", i);
            Atom a = Atoms().AddAtom(filler);
            Atoms().DeleteAtom(a);
            Atoms().DeleteAtom(a);
        }
        Snapshot fresh = Parse(text, nullptr);
        Snapshot planned = Parse(text, &plan, LineAtoms::AsHandlerNeeds);
        std::string where = std::string(text) + " with room for " + std::to_string(room);
        ExpectSame(fresh, planned, where);
        EXPECT_EQ(fresh.status, room < 4 ? ERR_OUT_OF_MEMORY : STATUS_OK) << where;
        Atoms().Reset();
    }
}

} // namespace
} // namespace tavrin
