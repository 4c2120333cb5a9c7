// How GETCLIPBOARD and SETCLIPBOARD read their range and cut the clipboard's text into lines.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "interp/parsed_line.h"

namespace tavrin {

// Elements first..last; empty when last < first.
struct ClipboardRange {
    int first = 0;
    int last = -1;
};

// Parameters 0 and 1 (integers; last 999 when absent). ERR_INVALID_PARAMETER for another kind
// or a first index outside the array; a last index beyond it is the array's last element.
ClipboardRange ReadClipboardRange(const ParsedLine& line, StatusCode& status);

// The line of text that starts at pos, into line; returns where the next one starts. Only CR LF
// ends a line (and is dropped); a line longer than an element can hold goes on in the next.
std::size_t NextClipboardLine(std::string_view text, std::size_t pos, std::string& line);

} // namespace tavrin
