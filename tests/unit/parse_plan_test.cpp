// A line parsed through its plan must come out exactly as a fresh parse, whatever the state.
#include <gtest/gtest.h>

#include <string>

#include "interp/atoms.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

struct Snapshot {
    StatusCode status = 0;
    ParsedLine line;
    std::string texts[MAX_PARAMETERS];  // atom texts of strings and words
};

Snapshot Parse(const char* text, LinePlan* plan) {
    Snapshot s;
    s.status = plan ? ParseLineWithPlan(text, s.line, *plan) : ParseLine(text, s.line);
    for (int i = 0; i < s.line.count; ++i)
        if (s.line.kind[i] == PARAM_STRING || s.line.kind[i] == PARAM_WORD)
            s.texts[i] = Atoms().Name(static_cast<Atom>(s.line.value[i]));
    ReleaseLineAtoms(s.line);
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
        EXPECT_EQ(fresh.texts[i], planned.texts[i]) << where << " parameter " << i;
        if (fresh.line.kind[i] == PARAM_STRING) {
            EXPECT_EQ(ParameterText(fresh.line, i), ParameterText(planned.line, i)) << where;
        } else if (fresh.line.kind[i] != PARAM_WORD) {
            EXPECT_EQ(fresh.line.value[i], planned.line.value[i]) << where << " parameter " << i;
        }
    }
    if (fresh.line.count < MAX_PARAMETERS) {
        EXPECT_EQ(fresh.line.position[fresh.line.count], planned.line.position[planned.line.count]);
    }
}

// States the lines are parsed in, one after the other: the plan is recorded in the first.
void SetState(int state) {
    g_vars.integers[0] = static_cast<std::int16_t>(state == 0 ? 65 : state == 1 ? 300 : -1);  // #A
    g_vars.longs[0] = state == 1 ? 40000 : 7;                                                // !A
    g_vars.integers[8] = static_cast<std::int16_t>(state * 3);                                // #I
    g_vars.handles[0] = static_cast<Hwnd>(0x100 + state);                                     // @A
    StoreStringVariable(VAR_STRING, 0, state == 2 ? "" : state == 1 ? "YES" : "yes");         // $A
    StoreStringVariable(VAR_STRING | VAR_ELEMENT, 3, "three");
}

class ParsePlan : public test::SimFixtureWithParam<const char*> {};

TEST_P(ParsePlan, GivesWhatAFreshParseGives) {
    const char* text = GetParam();
    LinePlan plan;
    for (int state = 0; state < 3; ++state) {
        SetState(state);
        Snapshot fresh = Parse(text, nullptr);
        Snapshot planned = Parse(text, &plan);
        ExpectSame(fresh, planned, std::string(text) + " in state " + std::to_string(state));
    }
    for (int state = 2; state >= 0; --state) {
        SetState(state);
        ExpectSame(Parse(text, nullptr), Parse(text, &plan),
                   std::string(text) + " again in state " + std::to_string(state));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParsePlan,
    ::testing::Values("IF $A EI \"yes\" THEN #K = 1", "MESSAGE \"a\" & ANSI #A \"b\" DEF2",
                      "WAIT !A 40000 -5 5/0 #A+", "MESSAGE $A & \"x\", $[#I] @A \"quoted\"",
                      "ALERT \"He said \"\"hi\"\"\" YESNO", "IF #A < 100 THEN GOTO Top",
                      "MESSAGE TIME DATE Hours LENGTH $A", "MOVE @A 10 20", "BEEP",
                      "NOSUCH command", "  ; comment", "#A = #A + 1", "FOR #I = 1 TO 3 STEP #A",
                      "MESSAGE \"unclosed & ANSI #A"));

} // namespace
} // namespace tavrin
