/*
 * Walks NUL-terminated text and answers with offsets from its start, SCAN_END covering both a
 * search that runs out of text and an offset above 255.
 */
#include "interp/scan.h"

namespace tavrin {

namespace {

struct DelimiterTable {
    bool is[256] = {};
    constexpr DelimiterTable() {
        for (const char* p = ",!@#$+-*/%&])(\"0123456789"; *p; ++p)
            is[static_cast<unsigned char>(*p)] = true;
    }
};
constexpr DelimiterTable kDelimiters;

} // namespace

bool IsDelimiter(char c) {
    return kDelimiters.is[static_cast<unsigned char>(c)];
}

// In "AB, CD" the word ends at 2 and the comma and blank are passed, giving 4; "A+B" gives 1,
// since other delimiters are not passed.
ScanResult NextToken(const char* text) {
    int i = 0;
    while (text[i] && text[i] != ' ' && !IsDelimiter(text[i]))
        ++i;
    if (!text[i]) return SCAN_END;
    while (text[i] == ' ' || text[i] == ',')
        ++i;
    if (!text[i] || i > 255) return SCAN_END;
    return static_cast<ScanResult>(i);
}

ScanResult SkipBlanks(const char* text) {
    int i = 0;
    while (text[i] == ' ')
        ++i;
    if (!text[i] || i > 255) return SCAN_END;
    return static_cast<ScanResult>(i);
}

ScanResult FindEqualSign(const char* text) {
    for (int i = 0; text[i] && i <= 255; ++i)
        if (text[i] == '=') return static_cast<ScanResult>(i);
    return SCAN_END;
}

} // namespace tavrin
