// The editor's text cut into lines as the edit control cuts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win32_edit_lines.h"

namespace tavrin::win32 {
namespace {

std::vector<std::string> Lines(std::string_view text, bool lfEnds) {
    std::vector<std::string> out;
    for (const EditLine& l : SplitEditLines(text, lfEnds))
        out.emplace_back(text.substr(l.start, l.length));
    return out;
}

TEST(EditLines, CutAsTheControlCutsThem) {
    using Texts = std::vector<std::string>;
    struct Row {
        const char* what;
        std::string text;
        Texts windows; // a lone LF stays in the line
        Texts wine;    // a lone LF ends it
    } rows[] = {
        {"empty", "", {""}, {""}},
        {"one line", "abc", {"abc"}, {"abc"}},
        {"CR LF", "a\r\nb", {"a", "b"}, {"a", "b"}},
        {"ends with a line end", "a\r\n", {"a", ""}, {"a", ""}},
        {"empty lines", "\r\n\r\n", {"", "", ""}, {"", "", ""}},
        {"soft break", "a\r\r\nb", {"a", "b"}, {"a", "b"}},
        {"lone CR", "a\rb", {"a\rb"}, {"a\rb"}},
        {"lone LF", "a\nb\r\nc", {"a\nb", "c"}, {"a", "b", "c"}},
        {"LF first", "\nx", {"\nx"}, {"", "x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Lines(row.text, false), row.windows);
        EXPECT_EQ(Lines(row.text, true), row.wine);
        EXPECT_EQ(HasLoneLineFeed(row.text), row.windows != row.wine);
    }
}

} // namespace
} // namespace tavrin::win32
