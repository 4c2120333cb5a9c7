// Reads one script line: skipped lines, assignments and command lines with their parameters.
#pragma once
#include "interp/parsed_line.h"

namespace tavrin {

StatusCode ParseLine(const char* text, ParsedLine& line);

// What a line is, without performing or keeping anything: for the forward search of NEXT.
enum class LineClass { Skip, Assignment, Command, Unknown };
LineClass ClassifyLine(const char* text, std::int16_t& code);

} // namespace tavrin
