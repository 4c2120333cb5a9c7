/*
 * Reads and writes single keys of an INI file with no state kept between calls. Both functions
 * load the whole file through ReadLines and walk it line by line, using SectionOf to follow the
 * current section and KeyOf to split the entries. A write builds the complete new list of lines,
 * saves it to a temporary file and renames that over the old one.
 */
#include "platform/sim/ini_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "interp/ansi.h"

namespace tavrin::sim {

namespace {

std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

std::vector<std::string> ReadLines(const std::string& path, bool& exists) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    // False also for a file that is there but cannot be opened; the caller then sees no lines.
    exists = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string> SectionOf(const std::string& line) {
    std::string t = Trim(line);
    // Text behind the bracket is ignored: "[ Fonts ] x" names the section "Fonts".
    if (t.size() < 2 || t[0] != '[') return std::nullopt;
    std::size_t close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing.
std::optional<std::string> KeyOf(const std::string& line, std::string* value) {
    // The first = divides, so "a = b=c" has the key "a" and the value "b=c". A line that begins
    // with ; is a comment even if it holds a =.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') return std::nullopt;
    if (value) *value = Trim(line.substr(eq + 1));
    return Trim(line.substr(0, eq));
}

std::string Unquote(const std::string& v) {
    // Takes off one matching pair; a value with different marks at its ends stays whole.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& defaultText) {
    bool exists = false;
    std::vector<std::string> lines = ReadLines(path, exists);
    bool inSection = false;
    for (const std::string& line : lines) {
        if (auto s = SectionOf(line)) {
            inSection = EqualIgnoreCase(*s, section);
            continue;
        }
        if (!inSection) continue;
        std::string value;
        // The first match wins. A key with nothing after the = returns an empty string, not
        // defaultText.
        if (auto k = KeyOf(line, &value); k && EqualIgnoreCase(*k, key)) return Unquote(value);
    }
    return defaultText;
}

// Without a key the section is removed and value is ignored; with a key but no value, that key is
// removed. Lines that are not concerned are kept in their order.
bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::optional<std::string>& key,
                        const std::optional<std::string>& value) {
    bool exists = false;
    std::vector<std::string> lines = ReadLines(path, exists);
    std::vector<std::string> out;
    bool inSection = false;
    bool sectionFound = false;
    bool done = false;
    std::size_t sectionEnd = 0; // where a new key of the section goes
    for (const std::string& line : lines) {
        if (auto s = SectionOf(line)) {
            inSection = EqualIgnoreCase(*s, section);
            if (inSection && !sectionFound) {
                sectionFound = true;
                if (!key) continue; // the section header goes with the section
                out.push_back(line);
                sectionEnd = out.size();
                continue;
            }
            out.push_back(line);
            continue;
        }
        if (inSection && sectionFound && !key) continue;
        if (inSection && !done) {
            if (auto k = KeyOf(line, nullptr); k && EqualIgnoreCase(*k, *key)) {
                done = true;
                // The key keeps the file's spelling but loses its blanks: "Size = 4" set to 5
                // becomes "Size=5". Without a value the line is left out.
                if (value) out.push_back(*k + "=" + *value);
                sectionEnd = out.size();
                continue;
            }
            // Points behind the last line that is not blank, plus one because this line is pushed
            // just below. For "[A]", "x=1", "" the result is 2, so a new key lands before the
            // blank line.
            if (!Trim(line).empty()) sectionEnd = out.size() + 1;
        }
        out.push_back(line);
    }
    if (key && value && !done) {
        if (sectionFound) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(sectionEnd), *key + "=" + *value);
        } else {
            if (!out.empty() && !Trim(out.back()).empty()) out.push_back("");
            out.push_back("[" + section + "]");
            out.push_back(*key + "=" + *value);
        }
    } else if (!sectionFound || (key && !done && !value)) {
        // There was nothing to remove, and a missing file is not created for that.
        if (!exists) return true;
    }
    // Written beside the file and moved over it, so that a failed write leaves the old one. No
    // folder is made, nothing in the way of the new file is replaced, and a file that may not
    // be written stays as it is.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // Checked here because a rename can replace a write-protected file where only the folder's
    // permissions count.
    if (fs::exists(st) && (!fs::is_regular_file(st) ||
                           (st.permissions() & fs::perms::owner_write) == fs::perms::none))
        return false;
    std::string temp;
    for (int n = 0; n < 100 && temp.empty(); ++n) {
        std::string candidate = path + ".tmp" + (n ? std::to_string(n) : std::string());
        // symlink_status does not follow links, so a link that leads nowhere also counts as a name
        // in use.
        if (!fs::exists(fs::symlink_status(candidate, ec))) temp = candidate;
    }
    if (temp.empty()) return false;
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        for (const std::string& line : out)
            f << line << "\r\n";
        // Flushing brings a full disk to light before the old file is replaced. The stream is
        // closed before the removal, as Windows does not delete a file that is open this way.
        if (!f.flush()) {
            f.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    // The stream's block has ended, so the file is closed by now. Both names lie in one folder,
    // which keeps the move within a file system.
    fs::rename(temp, path, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

} // namespace tavrin::sim
