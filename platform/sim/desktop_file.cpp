/*
 * Turns the text of a desktop file into calls on the simulated desktop. ApplyDesktopText first
 * parses the whole text into Statements, so a syntax error stops it before the desktop is touched.
 * It then hands them to Apply in two passes, between BeginSetUp and EndSetUp. An `at` statement
 * only queues a callback there; RunEvent carries it out later, when the desktop's clock reaches
 * its time. The platform must therefore outlive the events queued on it.
 */
#include "platform/sim/desktop_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "interp/ansi.h"
#include "platform/sim/sim_file_words.h"

namespace tavrin::sim {

namespace {

using Token = FileWord;

// One parsed line. The kind decides which of the other fields count; the rest keep their defaults,
// which are also what a `window` line gets for the options it leaves out.
struct Statement {
    enum class Kind { Screen, Ticks, Multimedia, Run, Window, Active, At };
    Kind kind = Kind::Screen;
    int line = 0;
    std::string text; // command line, title or target
    std::string className = "SimWindow";
    Rect rect{0, 0, 639, 479};
    bool hidden = false;
    bool minimized = false;
    bool maximized = false;
    long long first = 0; // screen width, ticks, show
    long long second = 0;
    bool loaded = true;
    bool sndPlaySound = true;
    std::uint64_t ms = 0;
    std::string action;
};

bool Is(const Token& t, const char* word) {
    return IsWord(t, word);
}

bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    return SplitFileLine(line, tokens, error, " \t", false);
}

// Takes decimal, or hexadecimal after 0x: "0x10" gives 16. The whole word must be used up, so
// "12a" fails, and so does a bare "0x", which is read as decimal and stops at the x. A value out
// of range may already be in value when this returns false.
bool Number(const Token& t, long long low, long long high, long long& value) {
    if (t.quoted || t.text.empty()) return false;
    const char* begin = t.text.data();
    const char* end = begin + t.text.size();
    int base = 10;
    if (t.text.size() > 2 && t.text[0] == '0' && (t.text[1] == 'x' || t.text[1] == 'X')) {
        begin += 2;
        base = 16;
    }
    auto [ptr, ec] = std::from_chars(begin, end, value, base);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Needs at least one token, since t[0] is read at once. On failure error is set and s may be half
// filled, so the caller must drop it.
bool ParseLine(const std::vector<Token>& t, Statement& s, std::string& error) {
    // Demands exactly n words, the keyword included. It is called before t[1] and later words are
    // read by index, which keeps those reads inside the vector.
    auto want = [&](std::size_t n) {
        if (t.size() > n) {
            error = "unexpected '" + t[n].text + "'";
            return false;
        }
        if (t.size() < n) {
            error = "'" + t[0].text + "' needs more";
            return false;
        }
        return true;
    };
    // Stores word i as the statement's text. A word without quotes is refused, so a forgotten
    // quote is reported instead of being taken as a one-word title.
    auto text = [&](std::size_t i, const char* what) {
        if (i < t.size() && t[i].quoted) {
            s.text = t[i].text;
            return true;
        }
        error = std::string("'") + t[0].text + "' needs " + what + " in double quotes";
        return false;
    };
    if (Is(t[0], "screen")) {
        s.kind = Statement::Kind::Screen;
        if (!want(3)) return false;
        if (!Number(t[1], 1, 32767, s.first) || !Number(t[2], 1, 32767, s.second)) {
            error = "the screen size is two numbers from 1 to 32767";
            return false;
        }
        return true;
    }
    if (Is(t[0], "ticks")) {
        s.kind = Statement::Kind::Ticks;
        if (!want(2)) return false;
        if (!Number(t[1], 0, 0xFFFFFFFFLL, s.first)) {
            error = "the tick count is a number from 0 to 4294967295";
            return false;
        }
        return true;
    }
    if (Is(t[0], "multimedia")) {
        s.kind = Statement::Kind::Multimedia;
        if (!want(2)) return false;
        if (Is(t[1], "off")) {
            s.loaded = s.sndPlaySound = false;
        } else if (Is(t[1], "nosndplaysound")) {
            s.sndPlaySound = false;
        } else {
            error = "'multimedia' takes off or nosndplaysound";
            return false;
        }
        return true;
    }
    if (Is(t[0], "run")) {
        s.kind = Statement::Kind::Run;
        if (!text(1, "a command line")) return false;
        s.first = SW_SHOWNORMAL;
        if (t.size() > 2 && !Number(t[2], 0, 11, s.first)) {
            error = "the show state is a number from 0 to 11";
            return false;
        }
        // The length is checked last, because the show state is optional: `run "X" 3` is three
        // words and passes, while `run "X" 3 4` stops at the unexpected '4'.
        return want(t.size() > 2 ? 3 : 2);
    }
    if (Is(t[0], "window")) {
        s.kind = Statement::Kind::Window;
        if (!text(1, "a title")) return false;
        for (std::size_t i = 2; i < t.size(); ++i) {
            // A `class` with no word after it, or a `rect` with fewer than four, does not enter
            // its branch and ends as an unexpected word. The values are taken with ++i, so the
            // loop goes on behind them.
            if (Is(t[i], "class") && i + 1 < t.size()) {
                s.className = t[++i].text;
            } else if (Is(t[i], "rect") && i + 4 < t.size()) {
                long long v[4];
                for (long long& n : v)
                    if (!Number(t[++i], -32768, 32767, n)) {
                        error = "a rectangle is four numbers from -32768 to 32767";
                        return false;
                    }
                s.rect = {static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]),
                          static_cast<std::int32_t>(v[2]), static_cast<std::int32_t>(v[3])};
            } else if (Is(t[i], "hidden")) {
                s.hidden = true;
            } else if (Is(t[i], "minimized") || Is(t[i], "minimised")) {
                s.minimized = true;
            } else if (Is(t[i], "maximized") || Is(t[i], "maximised")) {
                s.maximized = true;
            } else {
                error = "unexpected '" + t[i].text + "'";
                return false;
            }
        }
        if (s.minimized && s.maximized) {
            error = "a window is minimized or maximized, not both";
            return false;
        }
        return true;
    }
    if (Is(t[0], "active")) {
        s.kind = Statement::Kind::Active;
        // The title is checked before the count, so a lone `active` is told that it needs a title.
        return text(1, "a title") && want(2);
    }
    if (Is(t[0], "at")) {
        s.kind = Statement::Kind::At;
        long long ms = 0;
        // The size test comes first because t[1] and t[2] are both read below.
        if (t.size() < 3 || !Number(t[1], 0, 1LL << 53, ms)) {
            error = "'at' needs a time in virtual ms and what happens then";
            return false;
        }
        s.ms = static_cast<std::uint64_t>(ms);
        static const char* const actions[] = {"run",     "close", "maximize", "minimize",
                                              "restore", "hide",  "show",     "activate"};
        // The action is stored in the table's lower-case spelling, whatever the case in the file,
        // since RunEvent compares it exactly. A new action needs an entry here and a branch there.
        for (const char* a : actions)
            if (Is(t[2], a)) s.action = a;
        // `break` is kept out of the table because it takes no text: `at 500 break` is complete
        // with three words, where the others need four.
        if (Is(t[2], "break")) {
            s.action = "break";
            return want(3);
        }
        if (s.action.empty()) {
            error = "unknown event '" + t[2].text + "'";
            return false;
        }
        return text(3, s.action == "run" ? "a command line" : "a title") && want(4);
    }
    error = "unknown statement '" + t[0].text + "'";
    return false;
}

// Runs an `at` event: the trace says what happened, then it happens.
void RunEvent(SimPlatform& platform, const std::string& action, const std::string& text) {
    SimDesktop& d = platform.desktop;
    TraceEvent e = d.TraceOf("at");
    d.Record("At " + std::to_string(d.Elapsed()) + ": " + action + " \"" + text + "\"");
    if (action == "break") {
        // In each branch the trace is written before the action runs, so that whatever the action
        // itself records comes after its cause.
        e.Text("action", action);
        d.Trace(e);
        d.PressBreak();
        return;
    }
    if (action == "run") {
        e.Text("action", action).Text("command", text);
        d.Trace(e);
        platform.system.WinExec(text, SW_SHOWNORMAL);
        return;
    }
    // The title is looked up when the event fires, not when the file is read, so an event can
    // reach a window that a program opened in the meantime. Without a match the event is still
    // traced.
    Hwnd h = d.FindTitle(text);
    d.AddWindowField(e, h);
    e.Text("action", action).Text("target", text);
    d.Trace(e);
    if (!h) return;
    // As the user does it: the buttons of the caption, the task list.
    if (action == "close")
        d.Post({h, WM_SYSCOMMAND, SC_CLOSE, 0});
    else if (action == "maximize")
        d.ApplyShow(h, SW_SHOWMAXIMIZED);
    else if (action == "minimize")
        d.ApplyShow(h, SW_MINIMIZE);
    else if (action == "restore")
        d.ApplyShow(h, SW_RESTORE);
    else if (action == "hide")
        d.ApplyShow(h, SW_HIDE);
    else if (action == "show")
        d.ApplyShow(h, SW_SHOW);
    else if (action == "activate")
        d.Activate(h);
}

// Carries out one statement during set-up. startActive is only noted here; the caller passes it to
// EndSetUp once the windows are in place.
bool Apply(const Statement& s, SimPlatform& platform, Hwnd& startActive, std::string& error) {
    SimDesktop& d = platform.desktop;
    switch (s.kind) {
    case Statement::Kind::Screen:
        d.SetScreen(static_cast<int>(s.first), static_cast<int>(s.second));
        return true;
    case Statement::Kind::Ticks:
        d.SetTicks(static_cast<std::uint32_t>(s.first));
        return true;
    case Statement::Kind::Multimedia:
        platform.system.SetMultimedia(s.loaded, s.sndPlaySound);
        return true;
    case Statement::Kind::Run: {
        unsigned r = platform.system.WinExec(s.text, static_cast<int>(s.first));
        // WinExec reports success with a value above 31; smaller ones are error codes, such as 2
        // for a file that was not found.
        if (r < 32) {
            error = "\"" + s.text + "\" did not start (WinExec gives " + std::to_string(r) + ")";
            return false;
        }
        return true;
    }
    case Statement::Kind::Window: {
        NewWindow fresh;
        fresh.title = s.text;
        fresh.className = s.className;
        fresh.rect = s.rect;
        fresh.visible = !s.hidden;
        Hwnd h = d.CreateWindow(fresh);
        if (!h) {
            error = "no room for more windows";
            return false;
        }
        d.PlaceWindow(h, s.minimized, s.maximized);
        return true;
    }
    case Statement::Kind::Active:
        // Cleared first, so that the last `active` line wins. The title is matched by its
        // beginning in any case: "note" finds "Notepad - A". Only windows that exist by now are
        // searched, so the line must follow the one that opens its window.
        startActive = 0;
        for (const SimWindow& w : d.Windows())
            if (w.handle != d.MainWindow() && w.title.size() >= s.text.size() &&
                EqualIgnoreCase(std::string_view(w.title).substr(0, s.text.size()), s.text)) {
                startActive = w.handle;
                break;
            }
        if (!startActive) {
            error = "no window titled \"" + s.text + "\"";
            return false;
        }
        return true;
    case Statement::Kind::At:
        // The strings are copied into the callback because the statements are gone when it runs;
        // the platform is held by reference.
        d.At(s.ms,
             [&platform, action = s.action, text = s.text] { RunEvent(platform, action, text); });
        return true;
    }
    return true;
}

} // namespace

bool ApplyDesktopText(std::string_view text, SimPlatform& platform, DesktopFileError& error) {
    std::vector<Statement> statements;
    int number = 0;
    std::size_t start = 0;
    // With <= the text after a final newline counts as one more, empty line, which is harmless
    // because lines without tokens are skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // Blank lines count too, so that the number in an error matches the one an editor shows.
        ++number;
        std::vector<Token> tokens;
        Statement s;
        s.line = number;
        if (!Tokenize(line, tokens, error.message)) {
            error.line = number;
            return false;
        }
        // ParseLine must not be given an empty list.
        if (tokens.empty()) continue;
        if (!ParseLine(tokens, s, error.message)) {
            error.line = number;
            return false;
        }
        statements.push_back(std::move(s));
    }

    SimDesktop& d = platform.desktop;
    Hwnd startActive = 0;
    d.BeginSetUp();
    bool ok = true;
    // Pass 0 applies screen, ticks and multimedia, pass 1 the rest, so programs and windows start
    // on a finished desktop even when `screen` stands last in the file.
    for (int pass = 0; pass < 2 && ok; ++pass)
        for (const Statement& s : statements) {
            bool early = s.kind == Statement::Kind::Screen || s.kind == Statement::Kind::Ticks ||
                         s.kind == Statement::Kind::Multimedia;
            if (early != (pass == 0)) continue;
            if (!Apply(s, platform, startActive, error.message)) {
                error.line = s.line;
                ok = false;
                break;
            }
        }
    // Reached after a failure too, so that BeginSetUp is always paired. What was applied before
    // the failing statement stays.
    d.EndSetUp(startActive);
    return ok;
}

bool LoadDesktopFile(const std::string& hostPath, SimPlatform& platform, DesktopFileError& error) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(hostPath, ec)) in.open(hostPath, std::ios::binary);
    if (!in.is_open()) {
        error = {0, "cannot be read"};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ApplyDesktopText(text.str(), platform, error);
}

} // namespace tavrin::sim
