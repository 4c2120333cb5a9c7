// Every command handler the dispatcher can call.
#pragma once
#include "interp/parsed_line.h"
#include "platform/types.h"

namespace tavrin {

// Message boxes: ALERT, ASK, QUERY, MESSAGE, STOP.
StatusCode MessageBoxCommand(ParsedLine& line);

} // namespace tavrin
