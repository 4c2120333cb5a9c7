// The texts the run loop shows for failing lines.
#pragma once
#include "interp/status.h"

namespace tavrin {

// Text of a parse failure; "Undefined error" for a status the table does not know.
const char* ParseFailureText(StatusCode status);
// Text of a handler failure, or null for a status that is fatal.
const char* HandlerFailureText(StatusCode status);

} // namespace tavrin
