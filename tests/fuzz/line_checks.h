// The checks the line target makes of one line: each shortcut of the interpreter against the
// plain path it stands for. Each aborts through Fail on the first difference.
#pragma once

namespace tavrin::fuzz {

// The record and the variables from a fresh parse, from a plan with atoms, and from a plan
// that leaves out the atoms a handler does not need (as ParseLineWithPlan and the run loop's
// ParsePlannedLine give it). True when the line is one whose handler works from its plan (IF,
// GOTO, FOR, NEXT, BREAK, END) or an assignment.
bool CheckRecords(const char* text);

// The program an integer expression records against the expression itself.
void CheckIntegerPrograms(const char* text);

// What the handler does, run as line 1 of a script, with a fresh record and with its plan.
void CheckHandlers(const char* text);

} // namespace tavrin::fuzz
