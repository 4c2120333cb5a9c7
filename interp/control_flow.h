// GOTO, IF, FOR, NEXT, BREAK and CALL, and the searches they share.
#pragma once
#include <string_view>

#include "interp/parsed_line.h"

namespace tavrin {

// Index of the label line ":label" (exact, case counts), or -1.
int FindLabel(std::string_view label);
// Index of the first NEXT line at or after from, or the line count.
int FindNextCommand(int from);

StatusCode GotoCommand(ParsedLine& line);
StatusCode IfCommand(ParsedLine& line);
StatusCode ForCommand(ParsedLine& line);
StatusCode NextCommand(ParsedLine& line);
StatusCode BreakCommand(ParsedLine& line);
StatusCode CallCommand(ParsedLine& line);

// ONERR, HANDLE, RETRY, CONTINUE, ERROFF.
StatusCode OnErrCommand(ParsedLine& line);
StatusCode HandleCommand(ParsedLine& line);
StatusCode RetryCommand(ParsedLine& line);
StatusCode ContinueCommand(ParsedLine& line);
StatusCode ErrOffCommand(ParsedLine& line);

} // namespace tavrin
