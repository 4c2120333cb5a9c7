// Windows ANSI (code page 1252) letter case, as AnsiUpper, AnsiLower and lstrcmpi see it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin {

unsigned char AnsiUpperChar(unsigned char c);
unsigned char AnsiLowerChar(unsigned char c);
void AnsiUpper(std::string& text);
void AnsiLower(std::string& text);

// lstrcmpi equality.
bool EqualIgnoreCase(std::string_view a, std::string_view b);
// True when the first keyword.size() characters of text equal keyword, ignoring case.
bool StartsWithIgnoreCase(const char* text, std::string_view keyword);

// Code page 1252 text as UTF-8, for hosts whose terminals speak UTF-8.
std::string AnsiToUtf8(std::string_view text);

} // namespace tavrin
