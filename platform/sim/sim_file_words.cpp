/*
 * Splits one line into bare words and quoted texts. SplitFileLine moves a single index through the
 * line, and EscapedText advances that same index when escapes are taken. On failure error is set,
 * and words keeps what was read before the fault.
 */
#include "platform/sim/sim_file_words.h"

#include "interp/ansi.h"

namespace tavrin::sim {

namespace {

// The -1 doubles as the test for a hex digit; 'b' gives 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A quoted text from just after its opening quote; i ends after the closing one.
bool EscapedText(std::string_view line, std::size_t& i, std::string& text, std::string& error) {
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash at the end of the line yields NUL here, which matches no escape and so is
        // refused.
        char e = i + 1 < line.size() ? line[++i] : '\0';
        if (e == '"' || e == '\\') {
            text += e;
        } else if (e == 'r') {
            text += '\r';
        } else if (e == 'n') {
            text += '\n';
        } else if (e == 't') {
            text += '\t';
        } else if (e == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
                   HexDigit(line[i + 2]) >= 0 && (line[i + 1] != '0' || line[i + 2] != '0')) {
            text += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
            // Leaves i on the second digit, and the loop steps past it. For \x41 the value is 4 *
            // 16 + 1 = 65, an 'A'.
            i += 2;
        } else {
            error = "unknown escape in a text (use \\\" \\\\ \\r \\n \\t \\xHH, not \\x00)";
            return false;
        }
    }
    error = "a text has no closing quote";
    return false;
}

} // namespace

bool SplitFileLine(std::string_view line, std::vector<FileWord>& words, std::string& error,
                   std::string_view blanks, bool escapes) {
    // A bare word ends at a blank or a quote, so ab"cd" is two words. '#' is not among the ends:
    // a#b stays one word, and a comment starts only where a word could.
    std::string ends(blanks);
    ends += '"';
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (blanks.find(c) != std::string_view::npos) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            FileWord word{{}, true};
            ++i;
            if (escapes) {
                if (!EscapedText(line, i, word.text, error)) return false;
            } else {
                // Here a backslash is an ordinary character, so a path such as "C:\NEW" stays as
                // written.
                std::size_t end = line.find('"', i);
                if (end == std::string_view::npos) {
                    error = "a text has no closing quote";
                    return false;
                }
                word.text = std::string(line.substr(i, end - i));
                i = end + 1;
            }
            words.push_back(std::move(word));
        } else {
            // c is neither blank nor quote, so end lies beyond i and the loop moves on.
            std::size_t end = line.find_first_of(ends, i);
            if (end == std::string_view::npos) end = line.size();
            words.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return true;
}

bool IsWord(const FileWord& word, const char* text) {
    // A quoted text that spells a keyword stays plain text.
    return !word.quoted && EqualIgnoreCase(word.text, text);
}

} // namespace tavrin::sim
