// The lines of a multi-line edit control that does not wrap, found in its text the way the
// control finds them.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace tavrin::win32 {

struct EditLine {
    std::size_t start = 0;
    std::size_t length = 0; // without the line end
};

// Lines end at "\r\n" and at the soft break "\r\r\n"; where lfEnds, also at a lone "\n" (as
// under Wine; Windows keeps it in the line). The text after the last line end is a line too.
std::vector<EditLine> SplitEditLines(std::string_view text, bool lfEnds);

// Whether text holds a "\n" without a "\r" before it, where the two ways of splitting differ.
bool HasLoneLineFeed(std::string_view text);

} // namespace tavrin::win32
