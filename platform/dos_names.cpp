/*
 * Compares file names with DOS wildcard patterns and checks names for the 8.3 form. A pattern is
 * laid out as 11 places, eight for the name and three for the extension, padded with blanks; a
 * name is laid out likewise and compared place by place. Both sides must be in upper case, which
 * DosNameMatches sees to.
 */
#include "platform/dos_names.h"

#include <algorithm>
#include <string_view>

#include "interp/ansi.h"

namespace tavrin {

namespace {

// Lower case letters fail, so IsDosName expects a name already in upper case.
bool IsDosCharacter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 128) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

} // namespace

// "A*.T?" becomes A, seven question marks, T, one question mark and a blank. On false, out may be
// partly filled.
bool MakeDosTemplate(const std::string& pattern, DosTemplate& out) {
    std::string p = pattern;
    AnsiUpper(p);
    if (p.empty() || p == "." || p == "..") return false;
    std::fill(out.places, out.places + 11, ' ');
    std::size_t dot = p.find('.');
    std::string base = p.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : p.substr(dot + 1);
    if (ext.find('.') != std::string::npos) return false;
    auto put = [](const std::string& s, char* t, std::size_t n) {
        for (std::size_t i = 0; i < s.size() && i < n; ++i) {
            if (s[i] == '*') {
                std::fill(t + i, t + n, '?');
                return;
            }
            t[i] = s[i];
        }
    };
    put(base, out.places, 8);
    put(ext, out.places + 8, 3);
    return true;
}

bool DosTemplateMatches(const DosTemplate& pattern, const std::string& name) {
    char t[11];
    std::fill(t, t + 11, ' ');
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // A longer name has no place on the template (and would overrun it).
    if (base.size() > 8 || ext.size() > 3) return false;
    std::copy(base.begin(), base.end(), t);
    std::copy(ext.begin(), ext.end(), t + 8);
    // A ? also matches a blank, so "A?" fits the name A. "*" leaves the extension blank and fits
    // only names without one.
    for (int i = 0; i < 11; ++i)
        if (pattern.places[i] != '?' && pattern.places[i] != t[i]) return false;
    return true;
}

bool DosNameMatches(const std::string& pattern, const std::string& name) {
    DosTemplate t;
    std::string upper = name;
    AnsiUpper(upper);
    return MakeDosTemplate(pattern, t) && DosTemplateMatches(t, upper);
}

bool IsDosName(const std::string& name) {
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    if (base.empty() || base.size() > 8) return false;
    std::string ext;
    if (dot != std::string::npos) {
        ext = name.substr(dot + 1);
        if (ext.empty() || ext.size() > 3) return false;
    }
    // A second dot is refused here, as the dot is not a DOS character.
    for (char c : base + ext)
        if (!IsDosCharacter(c)) return false;
    return true;
}

} // namespace tavrin
