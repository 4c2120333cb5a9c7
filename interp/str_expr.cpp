// String expressions: quoted texts, string variables, numbers as text, string keywords, &.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "interp/ansi.h"
#include "interp/expressions.h"
#include "interp/keyword_index.h"
#include "interp/parse_line.h"
#include "interp/parsed_line.h"
#include "interp/run_state.h"
#include "interp/scan.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The order must match kStrKeywords, because the number that Match returns is compared with these
// names. Insert a new keyword at the same place in both.
enum StrKeyword {
    KW_RIGHT,
    KW_LEFT,
    KW_MID,
    KW_ACTIVEWINDOW,
    KW_WINDIRECTORY,
    KW_SYSDIRECTORY,
    KW_ANSI,
    KW_UPPERCASE,
    KW_LOWERCASE,
    KW_CPU,
    KW_MODE,
    KW_PARAMETERS,
    KW_GETDIRECTORY,
    KW_TIME,
    KW_DATE,
    KW_LEDS,
    KW_CLIPBOARD,
    KW_TEMPFILENAME,
    KW_ACTIVECHILD,
};

constexpr std::array<std::string_view, 19> kStrKeywords = {
    "RIGHT",     "LEFT",      "MID",       "ACTIVEWINDOW", "WINDIRECTORY", "SYSDIRECTORY", "ANSI",
    "UPPERCASE", "LOWERCASE", "CPU",       "MODE",         "PARAMETERS",   "GETDIRECTORY", "TIME",
    "DATE",      "LEDS",      "CLIPBOARD", "TEMPFILENAME", "ACTIVECHILD"};

const KeywordIndex& StrKeywords() {
    static const KeywordIndex index(kStrKeywords);
    return index;
}

// Turns a result relative to text + offset into one relative to text: offset 5 and next 3 give 8.
// SCAN_END passes through, since 5 + 256 = 261 would read as a failure.
ScanResult After(int offset, ScanResult next) {
    return next == SCAN_END ? SCAN_END : static_cast<ScanResult>(offset + next);
}

// Cuts the text to MAX_LINE characters and ends it with a NUL, so out needs room for MAX_LINE + 1
// bytes.
void Put(char* out, std::string_view text) {
    std::size_t n = text.size() < MAX_LINE ? text.size() : MAX_LINE;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

// A path that a variable could not hold whole is no text at all: a cut path names another
// directory (a parent, whose files DEL *.* would then delete).
bool PutPath(char* out, const std::string& path) {
    // A path of 254 characters still passes and one of 255 does not. On false, out has not been
    // written.
    if (path.size() > static_cast<std::size_t>(STORED_TEXT_MAX)) return false;
    Put(out, path);
    return true;
}

// Twelve-hour clock in which hours 0 and 12 both show as 12. 0:05:09 becomes "12:05:09 AM" and
// 13:05:09 becomes "1:05:09 PM"; the hour gets no leading zero.
std::string TimeText(const DosTime& t) {
    int h = t.hour % 12 == 0 ? 12 : t.hour % 12;
    const char* half = t.hour < 12 ? " AM" : " PM";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%i:%s%i:%s%i%s", h, t.minute < 10 ? "0" : "", t.minute,
                  t.second < 10 ? "0" : "", t.second, half);
    return buffer;
}

// Month, day and the last two digits of the year, each padded to two places: 7 March 2004 gives
// "03/07/04".
std::string DateText(const DosDate& d) {
    int y = d.year % 100;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%i/%s%i/%s%i", d.month < 10 ? "0" : "", d.month,
                  d.day < 10 ? "0" : "", d.day, y < 10 ? "0" : "", y);
    return buffer;
}

std::string CpuText(std::uint32_t flags) {
    if (flags & WF_CPU086) return "8086";
    if (flags & WF_CPU186) return "80186";
    if (flags & WF_CPU286) return "80286";
    if (flags & WF_CPU386) return "80386";
    if (flags & WF_CPU486) return "80486";
    return "Undefined";
}

std::string ModeText(std::uint32_t flags) {
    if (flags & WF_ENHANCED) return "386 Enhanced mode";
    if (flags & WF_STANDARD) return "Standard mode";
    return "Real mode";
}

// The low bit of GetKeyState is the toggle state, not whether the key is down. Each lamp has a
// fixed place, so Caps Lock and Scroll Lock without Num Lock give "C S".
std::string LedsText() {
    WindowApi& w = *Os().windows;
    std::string t = "   ";
    if (w.GetKeyState(VK_CAPITAL) & 1) t[0] = 'C';
    if (w.GetKeyState(VK_NUMLOCK) & 1) t[1] = 'N';
    if (w.GetKeyState(VK_SCROLL) & 1) t[2] = 'S';
    return t;
}

// Only the name is wanted, so a file that exists under it is deleted. An empty name skips the
// delete, and PutPath then writes it as an empty text, not as a failure.
std::string TempFileName() {
    std::string name = Os().system->GetTempFileName('C', "TVR");
    if (!name.empty()) Os().files->DeleteFile(name);
    return name;
}

// Reads the string argument that starts at p; it must be followed by something.
// Returns the offset after it, or a failure.
ScanResult StringArgument(const char* p, char* out, bool mustContinue) {
    // Evaluates a whole expression, so joins belong to the argument: in LEFT "AB" & "CD" 3 the
    // text is "ABCD". Every failure is reported as ERR_PARAMETER, whatever its cause.
    ScanResult r = EvalStringExpression(p, out);
    if (!ScanOk(r)) return ERR_PARAMETER;
    if (mustContinue && r == SCAN_END) return ERR_PARAMETER;
    return r;
}

// Keeps the low 16 bits of the result, so 65537 arrives as 1. On failure value is left as it was.
ScanResult IntegerArgument(const char* p, std::int16_t& value, bool mustContinue) {
    IntResult e = EvalIntegerExpression(p);
    if (!ScanOk(e.result)) return ERR_PARAMETER;
    if (mustContinue && e.result == SCAN_END) return ERR_PARAMETER;
    value = static_cast<std::int16_t>(e.value);
    return e.result;
}

// A keyword operand at p; writes its text, returns the offset after it.
ScanResult KeywordOperand(const char* p, char* out) {
    int keyword = StrKeywords().Match(p);
    if (keyword < 0 || keyword == KW_CLIPBOARD) return ERR_PARAMETER;
    // Counted for every keyword, including RIGHT or ANSI with constant arguments, so a parameter
    // that uses one counts as depending on the state of the run.
    ++g_stateReads;
    ScanResult next = NextToken(p);
    const Platform& os = Os();
    switch (keyword) {
    case KW_RIGHT:
    case KW_LEFT:
    case KW_MID: {
        if (next == SCAN_END) return ERR_PARAMETER;
        // The argument may itself be a keyword with arguments, which comes back into this
        // function. Each level therefore needs its own buffer, and out is written only once all
        // arguments are known.
        char s[MAX_LINE + 1];
        // Runs along p from argument to argument, because each result is relative to where its own
        // argument began. If the text starts at 5 and its result is 7, the number is read at 12.
        // The last result is added by After at the end, since it may be SCAN_END.
        int pos = next;
        ScanResult r = StringArgument(p + pos, s, true);
        if (!ScanOk(r)) return r;
        pos += r;
        std::int16_t n = 0;
        std::int16_t count = 0;
        r = IntegerArgument(p + pos, n, keyword == KW_MID);
        if (!ScanOk(r)) return r;
        if (keyword == KW_MID) {
            pos += r;
            r = IntegerArgument(p + pos, count, false);
            if (!ScanOk(r)) return r;
        }
        std::string_view text(s);
        int length = static_cast<int>(text.size());
        // Negative counts give the empty text; a MID start below 1 counts from the first
        // character.
        if (keyword == KW_LEFT) {
            Put(out,
                text.substr(0, static_cast<std::size_t>(n < 0 ? 0 : (n < length ? n : length))));
        } else if (keyword == KW_RIGHT) {
            // RIGHT "ABCDE" 2 takes 2 and copies from position 3, giving "DE". A count of 9 is
            // held to 5 and gives the whole text; without that limit the start would go negative.
            int take = n < 0 ? 0 : (n < length ? n : length);
            Put(out, text.substr(static_cast<std::size_t>(length - take)));
        } else {
            // Starts count from 1: MID "ABCDE" 4 9 calls substr(3, 9), which stops at the end and
            // gives "DE". A start past the end must be caught first, because substr throws when
            // its position exceeds the size.
            int start = n < 1 ? 1 : n;
            if (start > length || count <= 0)
                Put(out, "");
            else
                Put(out, text.substr(static_cast<std::size_t>(start - 1),
                                     static_cast<std::size_t>(count)));
        }
        return After(pos, r);
    }
    case KW_ANSI: {
        if (next == SCAN_END) return ERR_PARAMETER;
        std::int16_t n = 0;
        ScanResult r = IntegerArgument(p + next, n, false);
        if (!ScanOk(r)) return r;
        if (n < -1 || n > 255) return ERR_PARAMETER;
        // Both -1 and 255 give character 255. 0 gives the empty text, as the character is itself
        // the terminator.
        out[0] = n == -1 ? static_cast<char>(255) : static_cast<char>(n);
        out[1] = 0;
        return After(next, r);
    }
    case KW_UPPERCASE:
    case KW_LOWERCASE: {
        if (next == SCAN_END) return ERR_PARAMETER;
        // Evaluated straight into out and converted in place. The argument takes in joins, so
        // UPPERCASE "ab" & "cd" gives "ABCD".
        ScanResult r = StringArgument(p + next, out, false);
        if (!ScanOk(r)) return r;
        for (char* c = out; *c; ++c) {
            unsigned char u = static_cast<unsigned char>(*c);
            *c = static_cast<char>(keyword == KW_UPPERCASE ? AnsiUpperChar(u) : AnsiLowerChar(u));
        }
        return After(next, r);
    }
    case KW_ACTIVEWINDOW:
        Put(out, os.windows->GetWindowText(os.windows->GetActiveWindow(), 255));
        break;
    case KW_ACTIVECHILD:
        Put(out, os.windows->GetWindowText(os.windows->GetFocus(), 255));
        break;
    case KW_WINDIRECTORY:
        if (!PutPath(out, os.system->GetWindowsDirectory())) return ERR_PARAMETER;
        break;
    case KW_SYSDIRECTORY:
        if (!PutPath(out, os.system->GetSystemDirectory())) return ERR_PARAMETER;
        break;
    case KW_CPU:
        Put(out, CpuText(os.system->GetWinFlags()));
        break;
    case KW_MODE:
        Put(out, ModeText(os.system->GetWinFlags()));
        break;
    case KW_PARAMETERS:
        Put(out, g_commandLine);
        break;
    case KW_GETDIRECTORY: {
        // No directory at all (the host could not say) is no text either.
        std::string directory = os.files->GetCurrentDirectory();
        if (directory.empty() || !PutPath(out, directory)) return ERR_PARAMETER;
        break;
    }
    case KW_TIME:
        Put(out, TimeText(os.system->GetDosTime()));
        break;
    case KW_DATE:
        Put(out, DateText(os.system->GetDosDate()));
        break;
    case KW_LEDS:
        Put(out, LedsText());
        break;
    case KW_TEMPFILENAME:
        if (!PutPath(out, TempFileName())) return ERR_PARAMETER;
        break;
    default:
        return ERR_PARAMETER;
    }
    // Reached by the keywords that take no arguments: scanning goes on at the token after the
    // word, or ends with SCAN_END.
    return next;
}

// One operand at text; writes its text, returns the offset after it or a failure.
ScanResult Operand(const char* text, char* out) {
    char c = text[0];
    // A number read as text: with 12 in A, $#A gives "12". Only the one operand is evaluated,
    // starting at its own sigil, and After(1, ...) adds the skipped $ back.
    if (c == '$' && (text[1] == '#' || text[1] == '!')) {
        IntResult e = EvalIntegerOperand(text + 1);
        if (!ScanOk(e.result)) return e.result;
        std::snprintf(out, MAX_LINE + 1, "%ld", static_cast<long>(e.value));
        return After(1, e.result);
    }
    if (c == '$') {
        VariableRef ref = ParseVariableRef(text);
        // The kind must be tested before the result: a text that is no reference comes back with
        // result 0, which ScanOk accepts. A reference that is broken, such as one without its ],
        // keeps its own error code.
        if (!ref.kind) return ERR_PARAMETER;
        if (!ScanOk(ref.result)) return ref.result;
        ReadString(ref.kind, ref.index, out);
        return ref.result;
    }
    if (c == '"') {
        int i = 1;
        int n = 0;
        for (;;) {
            // A missing closing quote is no error: the text runs to the end of the line.
            if (!text[i]) {
                out[n] = 0;
                return SCAN_END;
            }
            if (text[i] == '"') {
                // Two quotes in a row stand for one, so "a""b" gives a"b.
                if (text[i + 1] == '"') {
                    if (n < MAX_LINE) out[n++] = '"';
                    i += 2;
                    continue;
                }
                break;
            }
            // Characters beyond MAX_LINE are dropped, but i still moves on to the closing quote so
            // that the returned offset stays right.
            if (n < MAX_LINE) out[n++] = text[i];
            ++i;
        }
        out[n] = 0;
        return After(i + 1, NextToken(text + i + 1));
    }
    if (c == '#' || c == '!' || c == '@' || (c >= '0' && c <= '9')) return ERR_PARAMETER;
    return KeywordOperand(text, out);
}

} // namespace

// Gives the table's own word, or an empty view when no keyword stands here. CLIPBOARD counts as
// none, in step with KeywordOperand, which refuses it.
std::string_view StringKeywordAt(const char* text) {
    int keyword = StrKeywords().Match(text);
    if (keyword < 0 || keyword == KW_CLIPBOARD) return {};
    return StrKeywords().Word(keyword);
}

namespace {

// Joins the expression after the & at text + pos to out; returns where the whole ends.
[[gnu::noinline]] ScanResult JoinRest(const char* text, int pos, char* out) {
    // Kept in a function of its own that is not inlined, so that EvalStringExpression, which
    // nested arguments call again, does not carry this buffer on the stack at each level.
    char rest[MAX_LINE + 1];
    // The recursion takes in all further joins: for a & b & c, rest already holds b and c
    // together.
    ScanResult r2 = EvalStringExpression(text + pos, rest);
    // A right side that cannot be read is not a failure: out keeps the left text, and the offset
    // returned is where the unread part begins.
    if (!ScanOk(r2)) return static_cast<ScanResult>(pos);
    std::size_t have = std::strlen(out);
    std::size_t add = std::strlen(rest);
    // The joined text is held to MAX_LINE characters; what does not fit is dropped from the right
    // part.
    if (have + add > MAX_LINE) add = MAX_LINE - have;
    std::memcpy(out + have, rest, add);
    out[have + add] = 0;
    return After(pos, r2);
}

} // namespace

// Writes the text to out, which needs MAX_LINE + 1 bytes, and returns the offset where the
// expression ends, SCAN_END or a failure. Texts that begin like a number are refused here; a
// number becomes text only through $# or $!.
ScanResult EvalStringExpression(const char* text, char* out) {
    char c = text[0];
    if (c == '#' || c == '!' || c == '@' || (c >= '0' && c <= '9')) return ERR_PARAMETER;
    ScanResult r = Operand(text, out);
    if (!ScanOk(r)) return r;
    // SCAN_END must be ruled out before r is used as an index into text.
    if (r == SCAN_END || text[r] != '&') return r;
    ScanResult s = SkipBlanks(text + r + 1);
    // An & with nothing behind it is accepted, and the left text stands alone.
    if (s == SCAN_END) return SCAN_END;
    return JoinRest(text, r + 1 + s, out);
}

} // namespace tavrin
