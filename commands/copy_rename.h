// The name that COPY and REN give a file.
#pragma once
#include <string>
#include <string_view>

namespace tavrin {

// The name built from a found 8.3 name and a name pattern: `?` takes the found name's character
// at its place, `*` the rest of the found name's part (name or extension), anything else is
// taken from the pattern; blanks are dropped. An empty pattern gives the found name. Texts that
// are no 8.3 names are cut as DOS cuts them: a name part keeps its first eight characters, an
// extension its first three, and a second dot ends the text. A name left with a dot and no
// extension loses the dot.
std::string BuildFileName(std::string_view found, std::string_view pattern);

} // namespace tavrin
