// An integer expression evaluated while its program is recorded gives what it gives without
// one; a complete program, run in any state of the variables, gives what the expression gives.
#include <string>

#include "fuzz_support.h"
#include "interp/expressions.h"
#include "line_checks.h"
#include "line_world.h"

namespace tavrin::fuzz {

namespace {

std::string Show(const IntResult& r) {
    std::string s = "result " + std::to_string(r.result);
    if (ScanOk(r.result))
        s += ", value " + std::to_string(r.value) + ", width " + std::to_string(r.width);
    return s;
}

bool Same(const IntResult& a, const IntResult& b) {
    if (a.result != b.result) return false;
    return !ScanOk(a.result) || (a.value == b.value && a.width == b.width);
}

} // namespace

void CheckIntegerPrograms(const char* text) {
    IntResult plain[kStates];
    IntResult recorded[kStates];
    IntProgram programs[kStates];
    for (int state = 0; state < kStates; ++state) {
        BeforeEvaluation();
        SetState(state);
        plain[state] = EvalIntegerExpression(text);
        BeforeEvaluation();
        SetState(state);
        recorded[state] = EvalIntegerExpression(text, programs[state]);
        if (!Same(plain[state], recorded[state]))
            Fail("[" + std::string(text) + "] in state " + std::to_string(state) +
                 " evaluates otherwise while its program is recorded: " + Show(plain[state]) +
                 " / " + Show(recorded[state]));
        if (programs[state].complete && programs[state].impossible)
            Fail("the program of [" + std::string(text) + "] is complete and impossible");
    }
    for (int state = 0; state < kStates; ++state) {
        SetState(state);
        for (int from = 0; from < kStates; ++from) {
            // As assignments keep programs: complete, from an evaluation that went through.
            if (!programs[from].complete || !ScanOk(recorded[from].result)) continue;
            IntResult run = programs[from].Run();
            if (!Same(plain[state], run))
                Fail("the program of [" + std::string(text) + "] recorded in state " +
                     std::to_string(from) + " gives in state " + std::to_string(state) + " " +
                     Show(run) + ", the expression " + Show(plain[state]));
        }
    }
}

} // namespace tavrin::fuzz
