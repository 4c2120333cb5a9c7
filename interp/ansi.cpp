/*
 * Changes the case of code page 1252 text in place, one byte at a time through the header's
 * tables, and converts such text to UTF-8.
 */
#include "interp/ansi.h"

namespace tavrin {

namespace {

// Code points of 0x80..0x9F in code page 1252; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

void AnsiUpper(std::string& text) {
    for (char& c : text) c = static_cast<char>(AnsiUpperChar(static_cast<unsigned char>(c)));
}

void AnsiLower(std::string& text) {
    for (char& c : text) c = static_cast<char>(AnsiLowerChar(static_cast<unsigned char>(c)));
}

std::string AnsiToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        unsigned c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
            continue;
        }
        unsigned cp = c;
        // Only 0x80..0x9F needs the table; from 0xA0 up the byte is its own code point. 0x80 gives
        // 0x20AC, while 0x81 has a 0 entry and becomes U+FFFD.
        if (c < 0xA0) cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
        if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // No code point here exceeds 0xFFFD, so three bytes are the longest form: 0x20AC gives
            // 0xE2 0x82 0xAC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace tavrin
