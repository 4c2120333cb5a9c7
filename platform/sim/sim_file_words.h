// The words of a line of the runner's set-up files (desktop, DDE and network files): bare
// words and quoted texts, '#' starting a comment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::sim {

struct FileWord {
    std::string text;
    bool quoted = false;
};

// blanks separate words. With escapes a quoted text takes \" \\ \r \n \t and \xHH (not \x00);
// without, it runs to the next quote. False with the reason for a text that does not end or
// an escape that is not one.
bool SplitFileLine(std::string_view line, std::vector<FileWord>& words, std::string& error,
                   std::string_view blanks, bool escapes);

// A bare word, in any case.
bool IsWord(const FileWord& word, const char* text);

} // namespace tavrin::sim
