// DOS file names: what an 8.3 name may hold, and how find-first matches `*` and `?` on one.
#pragma once
#include <string>

namespace tavrin {

// A pattern's last part laid out as DOS find-first compares it: the name padded with blanks to
// eight places and the extension to three, each `*` turned into `?` to the end of its part.
struct DosTemplate {
    char places[11] = {};
};

// False for a pattern that matches nothing (empty, "." or "..", two dots).
bool MakeDosTemplate(const std::string& pattern, DosTemplate& out);
// True when the 8.3 name (upper case) fits the template.
bool DosTemplateMatches(const DosTemplate& pattern, const std::string& name);

// True when the 8.3 name matches the pattern's last part; case is ignored.
bool DosNameMatches(const std::string& pattern, const std::string& name);
// True for a valid 8.3 name in upper case (one to eight characters, an optional extension of one
// to three, no blanks and none of . " / \ [ ] : | < > + = ; , * ?).
bool IsDosName(const std::string& name);

} // namespace tavrin
