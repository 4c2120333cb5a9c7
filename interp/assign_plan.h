// Assignment lines through their plan: the first run records what the line is, later runs take
// over what cannot have changed.
#pragma once
#include "interp/parse_line.h"
#include "interp/variables.h"

namespace tavrin {

// The assignment that starts at text (a variable reference of kind ref that read no variable),
// recording its plan as it goes.
StatusCode RecordAssignment(const char* text, const VariableRef& ref, AssignmentPlan& plan);

// The same assignment again, on the same text (AssignWithPlan, in parse_line.h).

} // namespace tavrin
