// The token scanners that the parser and both evaluators lean on.
#include <gtest/gtest.h>

#include <string>

#include "interp/scan.h"

namespace tavrin {
namespace {

struct ScanRow {
    const char* text;
    ScanResult expected;
};

TEST(NextToken, SkipsTheRestOfAWordThenSeparators) {
    const ScanRow rows[] = {
        {"", SCAN_END},
        {"abc", SCAN_END},
        {"abc def", 4},
        {"abc  ,, ,def", 9},
        {"abc   ", SCAN_END},
        {"abc , ,", SCAN_END},
        // Punctuation that is no delimiter belongs to the word.
        {"a.b:c\\d=e<f>g[h;i j", 18},
        {"C:\\DIR\\FILE.TXT", SCAN_END},
        // A tab is an ordinary character, not a blank.
        {"abc\tdef", SCAN_END},
        {"abc\t def", 5},
        // Text that starts with a blank or a delimiter: step one does not move.
        {"  x", 2},
        {",x", 1},
        {"#A", 0},
        {"\"text\"", 0},
        {"12abc", 0},
        {"abc12", 3},
        {"=1 THEN", 1},
        {"Timer 5", 6},
    };
    for (const ScanRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NextToken(row.text), row.expected);
    }
}

TEST(NextToken, StopsAtEveryDelimiter) {
    for (char d : std::string(",!@#$+-*/%&])(\"0123456789")) {
        SCOPED_TRACE(std::string(1, d));
        std::string text = std::string("ab") + d + "x";
        // A comma is also a separator, so it is passed over as well.
        EXPECT_EQ(NextToken(text.c_str()), d == ',' ? 3 : 2);
        EXPECT_TRUE(IsDelimiter(d));
    }
    for (char c : std::string(".:;\\=<>[_?'\t")) {
        SCOPED_TRACE(std::string(1, c));
        std::string text = std::string("ab") + c + "x";
        EXPECT_EQ(NextToken(text.c_str()), SCAN_END);
        EXPECT_FALSE(IsDelimiter(c));
    }
}

TEST(SkipBlanks, SkipsSpacesOnly) {
    const ScanRow rows[] = {
        {"", SCAN_END}, {"   ", SCAN_END}, {"x", 0},    {"   x", 3},
        {",x", 0},      {"\tx", 0},        {" , x", 1},
    };
    for (const ScanRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(SkipBlanks(row.text), row.expected);
    }
}

TEST(FindEqualSign, FindsTheFirstEqualSign) {
    const ScanRow rows[] = {
        {"", SCAN_END}, {"#A 5", SCAN_END}, {"#A = 1", 3}, {"a==b", 1}, {"=", 0}, {"\"=\" = 2", 1},
    };
    for (const ScanRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FindEqualSign(row.text), row.expected);
    }
}

} // namespace
} // namespace tavrin
