// How tavrin-run prints what happens on the simulated desktop (--trace) and how it looks
// (--dump-desktop), one line each, readable or as JSON objects.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace tavrin::cli {

// The fields as JSON members, each with a comma before it: texts as strings, numbers in
// decimal, true/false, null.
void AppendJsonFields(std::string& line, const std::vector<sim::TraceField>& fields);

// "trace: MS KIND "TITLE" name=value ..." or {"trace":KIND,"ms":MS,"window":...,...}.
std::string FormatTrace(const sim::TraceEvent& event, bool json);
// One line per top-level window in Z order, topmost first, each followed by its children
// (indented, in their Z order).
void PrintDesktop(std::ostream& out, sim::SimDesktop& desktop, bool json);

} // namespace tavrin::cli
