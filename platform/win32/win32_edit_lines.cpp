/*
 * Cuts text into lines in one pass, as offsets into the caller's text, and tells whether the
 * lfEnds choice can matter for it.
 */
#include "platform/win32/win32_edit_lines.h"

namespace tavrin::win32 {

std::vector<EditLine> SplitEditLines(std::string_view text, bool lfEnds) {
    std::vector<EditLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        std::size_t end = i;
        if (i > start && text[i - 1] == '\r') {
            end = i - 1;
            // For "ab\r\r\ncd", i is 4 and end drops to 3, then 2: the line is {0, 2} and the next
            // starts at 5.
            if (end > start && text[end - 1] == '\r') --end;
        } else if (!lfEnds) {
            continue;
        }
        lines.push_back({start, end - start});
        start = i + 1;
    }
    lines.push_back({start, text.size() - start});
    return lines;
}

bool HasLoneLineFeed(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    return false;
}

} // namespace tavrin::win32
