// Windows ANSI (code page 1252) letter case, as AnsiUpper, AnsiLower and lstrcmpi see it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin {

namespace detail {

struct AnsiCase {
    unsigned char upper[256] = {};
    unsigned char lower[256] = {};
};

constexpr AnsiCase MakeAnsiCase() {
    AnsiCase t;
    for (int c = 0; c < 256; ++c)
        t.upper[c] = t.lower[c] = static_cast<unsigned char>(c);
    auto pair = [&t](int big, int small) {
        t.upper[small] = static_cast<unsigned char>(big);
        t.lower[big] = static_cast<unsigned char>(small);
    };
    for (int c = 'a'; c <= 'z'; ++c)
        pair(c - 32, c);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) pair(c - 32, c);
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
    return t;
}

inline constexpr AnsiCase kAnsiCase = MakeAnsiCase();

} // namespace detail

inline unsigned char AnsiUpperChar(unsigned char c) {
    return detail::kAnsiCase.upper[c];
}
inline unsigned char AnsiLowerChar(unsigned char c) {
    return detail::kAnsiCase.lower[c];
}
void AnsiUpper(std::string& text);
void AnsiLower(std::string& text);

// lstrcmpi equality.
inline bool EqualIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && AnsiUpperChar(static_cast<unsigned char>(a[i])) !=
                                AnsiUpperChar(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// True when the first keyword.size() characters of text equal keyword, ignoring case.
inline bool StartsWithIgnoreCase(const char* text, std::string_view keyword) {
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) return false;
        if (AnsiUpperChar(c) != AnsiUpperChar(static_cast<unsigned char>(keyword[i]))) return false;
    }
    return true;
}

// Code page 1252 text as UTF-8, for hosts whose terminals speak UTF-8.
std::string AnsiToUtf8(std::string_view text);

} // namespace tavrin
