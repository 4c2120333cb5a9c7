// How tavrin-run prints the input events of --events, one line each.
#pragma once
#include <string>

#include "platform/sim/sim_trace.h"

namespace tavrin::cli {

// {"event":KIND,...} with the fields in order, or "event: KIND name=value ...".
std::string FormatEvent(const sim::TraceEvent& event, bool json);

} // namespace tavrin::cli
