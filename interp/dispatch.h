#pragma once
#include "interp/parsed_line.h"

namespace tavrin {

StatusCode Dispatch(ParsedLine& line);

// Set by a host that can reach the outside system service; commands bound to it answer 103
// while it is null.
extern void* g_systemServiceEntry;

} // namespace tavrin
