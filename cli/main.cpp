// tavrin-run: runs a script over the simulated desktop, printing every message box.
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/box_printer.h"
#include "cli/check_runner.h"
#include "cli/desktop_printer.h"
#include "cli/event_printer.h"
#include "interp/ansi.h"
#include "interp/run_loop.h"
#include "interp/run_state.h"
#include "interp/script_loader.h"
#include "platform/sim/desktop_file.h"
#include "platform/sim/sim_edit.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_platform.h"

namespace {

using namespace tavrin;

constexpr const char* kVersion = "tavrin-run 1.30";

// Defaults and ranges are repeated here as plain text, so a change to DEFAULT_MAX_VIRTUAL_MS, to
// the range in ParseShort or to an exit status in main has to be made here as well.
constexpr const char* kUsage =
    "Usage: tavrin-run [options] SCRIPT [ARGS...]\n"
    "       tavrin-run --check [--json] SCRIPT...\n"
    "Runs the Tavrin script SCRIPT (.TVR is added when the name has no extension) over a\n"
    "simulated desktop. Every message box is printed on standard output as one line.\n"
    "\n"
    "Options:\n"
    "  --answer WORD    answer the next message box with WORD: OK, Cancel, Abort, Retry,\n"
    "                   Ignore, Yes or No (any case); repeat for later boxes. When the answers\n"
    "                   run out the default button is pressed, or on a terminal you are asked.\n"
    "  --file PATH      answer the next file dialog (COMMFILEBOX) with the file PATH on the\n"
    "                   simulated drives, or Cancel; repeat for later dialogs. When none is\n"
    "                   left the dialog is cancelled, or on a terminal you are asked. A file\n"
    "                   the dialog refuses (Open: no such file; Save As: read-only) stops\n"
    "                   the run with status 2.\n"
    "  --input TEXT     answer the next input box (INPUT) with TEXT, or Cancel; repeat for\n"
    "                   later boxes. \\xHH in TEXT is the character HH (\\x20 a blank). When\n"
    "                   none is left OK is pressed on the default text, or on a terminal you\n"
    "                   are asked.\n"
    "  --select P,P,... select the items at the 0-based positions P of the next list box\n"
    "                   (ARRAYBOX) as it shows them, sorted, and press OK; none selects\n"
    "                   nothing, Cancel cancels; repeat for later boxes. When none is left\n"
    "                   the box is cancelled, or on a terminal you are asked. A position\n"
    "                   outside the list stops the run with status 2.\n"
    "  --json           print each box as a JSON object\n"
    "  --check          run nothing: report the faults of each SCRIPT as NAME:LINE: error:\n"
    "                   TEXT (or warning:); exit 0 with no error, 1 with one, 3 when a\n"
    "                   script cannot be loaded\n"
    "  --win-ini PATH   the WIN.INI file to use (also TAVRIN_WIN_INI)\n"
    "  --drive-c DIR    the folder that is drive C: (also TAVRIN_DRIVE_C; default: the\n"
    "                   current directory)\n"
    "  --desktop FILE   set the simulated desktop up from FILE: windows and programs that\n"
    "                   are there at the start, events at set virtual times\n"
    "  --trace          print every call that changes the desktop, and what its programs do\n"
    "  --dump-desktop   print the windows before every box and at the end\n"
    "  --max-virtual-ms N\n"
    "                   press Ctrl+Break when N virtual milliseconds have passed (default\n"
    "                   3600000)\n"
    "  --focus TITLE    a window TITLE is active, with an edit control that has the focus;\n"
    "                   ACTIVECHILD reads what was typed into it\n"
    "  --events         print every key, mouse, hardware-input, service and ExitWindows\n"
    "                   event the script makes\n"
    "  --press KEY      a key pressed while GETKEY or GETCHAR waits, [Shift+][Ctrl+][Alt+]NAME\n"
    "                   (a key character, F1-F24, Enter, Esc, Tab, Space, Backspace, Up, Del,\n"
    "                   KP0-KP9, Break, ...); repeat for later keys. When none is left,\n"
    "                   Ctrl+Break is pressed.\n"
    "  --clipboard FILE the clipboard's text: read from FILE at the start (none when it is\n"
    "                   missing), written back at the end when the run put text there\n"
    "  --clipboard-busy MS\n"
    "                   another program holds the clipboard open for the first MS virtual ms\n"
    "  --dde FILE       DDE servers, their items and answers, from FILE\n"
    "  --net FILE       network shares, their passwords and the drives connected at the\n"
    "                   start, from FILE\n"
    "  --service        the system service is present\n"
    "  --service-read N the service is present and READ gives N (-32768 to 32767)\n"
    "  --stats          print the lines run and the time taken on standard error\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 the script ran without a failure box, 1 a failure box was shown or the run\n"
    "was broken off (Ctrl+C acts as Ctrl+Break), 2 usage error, 3 the script could not be "
    "loaded.\n";

// A signal handler is passed no context of its own, so OnInterrupt reaches the desktop through
// this pointer. It is null until main has installed the platform, and main sets it before it
// registers the handler.
sim::SimDesktop* g_desktop = nullptr;

// Ctrl+C becomes a Ctrl+Break on the simulated desktop instead of ending the process, so main can
// still save the clipboard, print the last dump and return its own exit status.
extern "C" void OnInterrupt(int) {
    if (g_desktop) g_desktop->PressBreak();
}

// TAVRIN_WIN_INI names the file itself, while XDG_CONFIG_HOME and HOME only give the folder to
// build on. A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.config/tavrin/WIN.INI; with none of the three it is tavrin/WIN.INI under the current
// directory.
std::string DefaultWinIni() {
    if (const char* env = std::getenv("TAVRIN_WIN_INI"); env && *env) return env;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = ".";
    return (base / "tavrin" / "WIN.INI").string();
}

// The host file the command line names: as given, else the entry of its folder whose name
// matches in another case. Empty when there is none.
std::string HostScript(const std::string& name) {
    namespace fs = std::filesystem;
    // With an error_code the filesystem calls report failure instead of throwing: a folder that is
    // missing or cannot be read leaves the loop without entries, and the result is empty.
    std::error_code ec;
    fs::path given(name);
    if (fs::is_regular_file(given, ec)) return name;
    fs::path dir = given.has_parent_path() ? given.parent_path() : fs::path(".");
    std::string leaf = given.filename().string();
    std::string found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        // A folder is listed in no fixed order, so among names that differ only in case the
        // smallest in byte order is taken to make the choice repeatable: asked for run.tvr, with
        // RUN.TVR and Run.tvr there, it gives RUN.TVR.
        if (EqualIgnoreCase(candidate, leaf) && (found.empty() || candidate < found))
            found = candidate;
    }
    if (found.empty()) return {};
    // The folder is put back only if the caller gave one, so a bare name stays bare and does not
    // turn into ./NAME. The loop compares names alone, hence the last test: a folder that matches
    // gives an empty result.
    fs::path host = given.has_parent_path() ? given.parent_path() / found : fs::path(found);
    return fs::is_regular_file(host, ec) ? host.string() : std::string();
}

// Returns the status for a usage error, so that main can report and leave in one statement. The
// text goes to standard error, which keeps standard output for the boxes, the trace and the dump.
int UsageError(const std::string& message) {
    std::cerr << "tavrin-run: " << message << "\n"
              << "Try 'tavrin-run --help'.\n";
    return 2;
}

// Asks on the terminal until a button of the box is named; Enter takes the default.
int AskOnTerminal(const sim::SimBox& box) {
    int def = sim::DefaultButton(box.style);
    for (;;) {
        // The question is written to standard error, so it still shows on the terminal, and stays
        // out of the results, when standard output is redirected.
        std::cerr << "[" << AnsiToUtf8(box.caption) << "] " << AnsiToUtf8(box.text) << "\n"
                  << cli::ButtonList(box.style) << "? " << std::flush;
        std::string reply;
        // Ctrl+D leaves the end-of-file and fail flags set on std::cin, and every later getline
        // would then fail at once. Clearing them lets the next box ask again; this one gets its
        // default button, as with Enter.
        if (!std::getline(std::cin, reply)) {
            std::cin.clear();
            return def;
        }
        // Blanks at the end would keep a word from matching, and a line of blanks only is to count
        // as Enter, so they go before the test for an empty reply.
        while (!reply.empty() && (reply.back() == ' ' || reply.back() == '\r'))
            reply.pop_back();
        if (reply.empty()) return def;
        // A word is accepted only if this box has that button: Retry typed at a box with just OK
        // and Cancel matches nothing in the loop, and the question is put again.
        int id = sim::ButtonFromWord(reply);
        for (int b : sim::BoxButtons(box.style))
            if (b == id) return id;
        std::cerr << "Answer one of: " << cli::ButtonList(box.style) << "\n";
    }
}

// Asks on the terminal until the dialog takes the file named; Enter cancels.
sim::FileDialogAnswer AskFileOnTerminal(sim::SimDialogs& dialogs,
                                        const sim::FileDialogRequest& request) {
    for (;;) {
        std::cerr << cli::FileDialogHeading(request) << "\nFile (Enter: Cancel)? " << std::flush;
        std::string reply;
        // End of input gives the same default-made answer as Enter and Cancel do below. The flags
        // on std::cin are cleared so that a later dialog can still ask.
        if (!std::getline(std::cin, reply)) {
            std::cin.clear();
            return {};
        }
        while (!reply.empty() && (reply.back() == ' ' || reply.back() == '\r'))
            reply.pop_back();
        if (reply.empty() || EqualIgnoreCase(reply, "Cancel")) return {};
        // The file is tried here, before the answer is given, so that a refusal can be shown and
        // another name asked for. A name from --file has no such second chance: its refusal
        // reaches the report handler in main, which ends the run.
        sim::FileDialogOutcome outcome = dialogs.Take(request.save, reply);
        if (outcome.chosen) return {false, reply};
        std::cerr << "'" << reply << "' " << outcome.refusal << "\n";
    }
}

// An --input text: \xHH is the character HH, so that a blank can be given where words are split.
std::string InputText(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // All four characters must be there and the x must be small; anything less is kept as
        // typed. So a\x20b becomes a b, while \x2 and \xZZ pass through unchanged. The casts
        // matter because isxdigit is undefined for a negative char.
        if (value[i] == '\\' && i + 3 < value.size() && value[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(value[i + 3]))) {
            out.push_back(static_cast<char>(std::stoi(value.substr(i + 2, 2), nullptr, 16)));
            // Three more characters are stepped over here, and the loop's own increment takes the
            // fourth.
            i += 3;
        } else {
            out.push_back(value[i]);
        }
    }
    return out;
}

// An --select answer: Cancel, none, or positions separated by commas.
bool ParseSelection(const std::string& value, sim::ListBoxReply& reply) {
    // A fresh reply stands for a cancelled box, so Cancel can return at once, and the other forms
    // must clear the flag. When the result is false the reply may already hold some positions;
    // both callers drop it then.
    reply = {};
    if (EqualIgnoreCase(value, "Cancel")) return true;
    reply.cancelled = false;
    if (EqualIgnoreCase(value, "none")) return true;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = value.find(',', start);
        // In 0,12 the first comma is at 1, which gives the item 0 and a new start of 2; no comma
        // follows, so the count is npos and substr takes the rest, 12.
        std::string item = value.substr(start, comma == std::string::npos ? comma : comma - start);
        // An empty item turns away an empty value as well as 0,,2 and a comma at the end. Nine
        // digits at most keep the number at 999999999 or below, within a 32-bit int, so stoi
        // cannot throw. Whether a position lies in the list is not tested here, as the list is not
        // known to this function.
        if (item.empty() || item.size() > 9 || item.find_first_not_of("0123456789") != item.npos)
            return false;
        reply.positions.push_back(std::stoi(item));
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// Asks on the terminal for the text; Enter takes the default, end of input cancels.
sim::InputBoxReply AskInputOnTerminal(const sim::InputBoxRequest& request) {
    std::cerr << cli::InputBoxHeading(request) << "\nText (Enter: the default, Ctrl+D: Cancel)? "
              << std::flush;
    std::string reply;
    if (!std::getline(std::cin, reply)) {
        std::cin.clear();
        return {true, {}};
    }
    // Only the carriage return is dropped, since blanks at the end may be part of the text. What
    // is typed here does not go through InputText, so \x20 stays four characters. An empty line
    // means the default, so an empty text can only come from a default that is empty itself.
    if (!reply.empty() && reply.back() == '\r') reply.pop_back();
    return {false, reply.empty() ? request.defaultText : reply};
}

// Asks on the terminal until positions in the list are given; Enter cancels.
sim::ListBoxReply AskListOnTerminal(const sim::ListBoxRequest& request) {
    for (;;) {
        std::cerr << cli::ListBoxHeading(request)
                  << "\nPositions (such as 0,2; none; Enter: Cancel)? " << std::flush;
        std::string text;
        if (!std::getline(std::cin, text)) {
            std::cin.clear();
            return {};
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
            text.pop_back();
        // The reply is made anew in each round, so positions from a refused attempt are not
        // carried into the next. Untouched, it is the cancelled reply that Enter returns.
        sim::ListBoxReply reply;
        if (text.empty()) return reply;
        if (!ParseSelection(text, reply)) {
            std::cerr << "Give positions such as 0,2, or none, or Cancel\n";
            continue;
        }
        // ParseSelection has only checked the form; this checks the positions against the list
        // that is shown. An empty refusal means they fit.
        std::string refusal = sim::SimDialogs::Refusal(request, reply.positions);
        if (refusal.empty()) return reply;
        std::cerr << refusal << "\n";
    }
}

// Reads a whole number from -32768 to 32767 and writes value only on success. A plus sign, a
// blank, an empty text and a lone minus are all refused.
bool ParseShort(const std::string& text, std::int16_t& value) {
    // The index of the first digit: 1 after a minus, else 0. At most five digits may follow it, so
    // stol cannot overflow, and the range test then settles cases such as 32768, which is refused,
    // and -32768, which is taken.
    std::size_t digits = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (text.size() == digits || text.size() > digits + 5 ||
        text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    long n = std::stol(text);
    if (n < -32768 || n > 32767) return false;
    value = static_cast<std::int16_t>(n);
    return true;
}

// Takes digits only, so there is no sign and no negative count. Eighteen digits reach
// 999999999999999999 at most, which fits in 64 bits, so stoull cannot throw. On failure value
// keeps what it had.
bool ParseCount(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoull(text);
    return true;
}

// Puts the words back into one command line. A word with a blank is quoted to keep its bounds
// visible: the words RUN.TVR and my file become RUN.TVR "my file".
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += ' ';
        out += w.find(' ') == std::string::npos ? w : "\"" + w + "\"";
    }
    return out;
}

} // namespace

// The order of the stages matters: options are parsed, --check leaves before a platform is made,
// then the platform is installed, the set-up files are loaded into it, and the handlers are in
// place before the script is loaded and run. A bad option or set-up file returns 2 before the
// script starts, a script that does not load returns 3.
int main(int argc, char** argv) {
    // Each kind of dialog has its own queue, emptied from the front, so answers keep their
    // command-line order within a kind, and it does not matter how --answer, --file, --input and
    // --select are mixed.
    std::deque<std::string> answers;
    std::deque<std::string> fileAnswers;
    std::deque<sim::InputBoxReply> inputAnswers;
    std::deque<sim::ListBoxReply> listAnswers;
    bool json = false;
    bool check = false;
    bool stats = false;
    bool trace = false;
    bool dump = false;
    bool events = false;
    bool service = false;
    std::int16_t serviceRead = 0;
    bool focus = false;
    std::string focusTitle;
    std::vector<sim::KeyPress> presses;
    std::string desktopFile;
    std::string netFile;
    std::string clipboardFile;
    std::uint64_t clipboardBusyMs = 0;
    std::string ddeFile;
    std::uint64_t maxVirtualMs = sim::SimDesktop::DEFAULT_MAX_VIRTUAL_MS;
    std::string winIni;
    std::string driveC;
    int i = 1;
    // Options end at the first word that is not one, so whatever follows the script's name belongs
    // to the script, even if it starts with a dash. A -- ends them too, which lets a script's name
    // begin with a dash; a lone - is taken as a name.
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--version") {
            std::cout << kVersion << "\n";
            return 0;
        }
        if (a == "--json") {
            json = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--dump-desktop") {
            dump = true;
        } else if (a == "--events") {
            events = true;
        } else if (a == "--net") {
            if (i + 1 >= argc) return UsageError(a + " needs a value");
            netFile = argv[++i];
        } else if (a == "--service") {
            service = true;
        } else if (a == "--clipboard" || a == "--clipboard-busy" || a == "--dde") {
            if (i + 1 >= argc) return UsageError(a + " needs a value");
            std::string v = argv[++i];
            if (a == "--clipboard")
                clipboardFile = v;
            else if (a == "--dde")
                ddeFile = v;
            else if (!ParseCount(v, clipboardBusyMs))
                return UsageError("--clipboard-busy needs a number of milliseconds, not '" + v +
                                  "'");
        } else if (a == "--answer" || a == "--win-ini" || a == "--drive-c" || a == "--desktop" ||
                   a == "--max-virtual-ms" || a == "--focus" || a == "--press" ||
                   a == "--service-read" || a == "--file" || a == "--input" || a == "--select") {
            if (i + 1 >= argc) return UsageError(a + " needs a value");
            std::string v = argv[++i];
            if (a == "--file") {
                fileAnswers.push_back(v);
            } else if (a == "--input") {
                inputAnswers.push_back(EqualIgnoreCase(v, "Cancel")
                                           ? sim::InputBoxReply{true, {}}
                                           : sim::InputBoxReply{false, InputText(v)});
            } else if (a == "--select") {
                sim::ListBoxReply reply;
                if (!ParseSelection(v, reply))
                    return UsageError("--select needs positions such as 0,2, or none, or Cancel, "
                                      "not '" +
                                      v + "'");
                listAnswers.push_back(reply);
            } else if (a == "--focus") {
                focus = true;
                focusTitle = v;
            } else if (a == "--press") {
                sim::KeyPress press;
                if (!sim::ParseKeyPress(v, press))
                    return UsageError("unknown key '" + v +
                                      "' (use [Shift+][Ctrl+][Alt+] and a key character or a "
                                      "name such as F1, Enter, Esc, Up, Del)");
                presses.push_back(press);
            } else if (a == "--service-read") {
                if (!ParseShort(v, serviceRead))
                    return UsageError("--service-read needs a number from -32768 to 32767, not '" +
                                      v + "'");
                // A value to read implies that the service is there, so --service need not be
                // given as well.
                service = true;
            } else if (a == "--desktop") {
                desktopFile = v;
            } else if (a == "--max-virtual-ms") {
                if (!ParseCount(v, maxVirtualMs))
                    return UsageError("--max-virtual-ms needs a number of milliseconds, not '" + v +
                                      "'");
            } else if (a == "--win-ini") {
                winIni = v;
            } else if (a == "--drive-c") {
                driveC = v;
            } else {
                // Only the word itself can be checked now. Whether the box it meets has that
                // button is found out when the box opens, in the box handler.
                if (!sim::ButtonFromWord(v))
                    return UsageError("unknown answer '" + v +
                                      "' (use OK, Cancel, Abort, Retry, Ignore, Yes or No)");
                answers.push_back(v);
            }
        } else if (a == "--") {
            ++i;
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("unknown option '" + a + "'");
        } else {
            break;
        }
    }
    // From here on words has at least one entry, which the use of words[0] below relies on.
    if (i >= argc) return UsageError("no script named");
    std::vector<std::string> words(argv + i, argv + argc);
    if (check) return cli::CheckScripts(words, json, HostScript);

    // The environment is asked only when --drive-c gave nothing, so the command line wins. If both
    // are empty no drive is mapped here.
    if (driveC.empty())
        if (const char* env = std::getenv("TAVRIN_DRIVE_C"); env && *env) driveC = env;
    std::error_code folderError;
    if (!driveC.empty() && !std::filesystem::is_directory(driveC, folderError))
        return UsageError("no folder '" + driveC + "' for drive C:");

    if (winIni.empty()) winIni = DefaultWinIni();
    // The settings folder is the user's choice, so it is made here; scripts make no folders
    // for their profile files.
    std::filesystem::path settings = std::filesystem::path(winIni).parent_path();
    // An error from making the folder is not tested, so the run goes on without it. A bare file
    // name has no parent folder, and there is nothing to make.
    if (!settings.empty()) std::filesystem::create_directories(settings, folderError);
    sim::SimPlatform platform(winIni);
    if (!driveC.empty()) platform.files.MapDrive('C', driveC);
    platform.servicePresent = service;
    platform.service.SetReadValue(serviceRead);
    for (const sim::KeyPress& press : presses)
        platform.input.QueuePress(press);
    platform.Install();
    g_desktop = &platform.desktop;
    platform.desktop.SetMaxVirtualMs(maxVirtualMs);
    if (!desktopFile.empty()) {
        sim::DesktopFileError error;
        if (!sim::LoadDesktopFile(desktopFile, platform, error))
            return UsageError(desktopFile + (error.line ? ":" + std::to_string(error.line) : "") +
                              ": " + error.message);
    }
    if (!clipboardFile.empty()) {
        std::string error;
        if (!platform.clipboard.Load(clipboardFile, error))
            return UsageError(clipboardFile + ": " + error);
    }
    platform.clipboard.HoldUntil(clipboardBusyMs);
    if (!ddeFile.empty()) {
        sim::DdeFileError error;
        if (!platform.dde.LoadFile(ddeFile, error))
            return UsageError(ddeFile + (error.line ? ":" + std::to_string(error.line) : "") +
                              ": " + error.message);
    }
    if (!netFile.empty()) {
        sim::NetFileError error;
        if (!platform.network.Load(netFile, error))
            return UsageError(netFile + (error.line ? ":" + std::to_string(error.line) : "") +
                              ": " + error.message);
    }
    // Opened last, so that it is the window in front whatever the desktop file made active.
    if (focus && !sim::OpenFocusWindow(platform.desktop, focusTitle))
        return UsageError("no room for the --focus window");

    // Standard input decides, not standard output: with input from a pipe or a file no question is
    // asked, and a dialog without a prepared answer takes its fixed one, so the run does not wait
    // for a user.
    bool interactive = isatty(STDIN_FILENO) != 0;
    // Called for each message box while the script waits. The handlers here hold references to
    // main's locals, so they may be called only while main is running. The line is printed after
    // the answer is known, because it names the button.
    platform.desktop.SetBoxHandler([&](const sim::SimBox& box) {
        if (dump) cli::PrintDesktop(std::cout, platform.desktop, json);
        std::cout << std::flush; // the trace and the dump come before a question on the terminal
        int answer = 0;
        if (!answers.empty()) {
            std::string word = answers.front();
            answers.pop_front();
            int id = sim::ButtonFromWord(word);
            for (int b : sim::BoxButtons(box.style))
                if (b == id) answer = id;
            // Zero means that no button of this box matched: --answer Retry meeting an OK and
            // Cancel box ends here. The run stops, since later answers would meet the wrong boxes.
            // std::exit leaves from inside the handler, so the clipboard save and the last dump in
            // main are not reached.
            if (!answer) {
                std::cerr << "tavrin-run: the answer '" << word << "' names no button of the box \""
                          << AnsiToUtf8(box.text)
                          << "\" (its buttons: " << cli::ButtonList(box.style) << ")\n";
                std::exit(2);
            }
        } else {
            answer = interactive ? AskOnTerminal(box) : sim::DefaultButton(box.style);
        }
        // Flushed for each box, so that a program reading the output through a pipe sees the line
        // when the box is answered and not at the end of the run.
        std::cout << cli::FormatBox(box, answer, json) << "\n" << std::flush;
        return answer;
    });

    platform.dialogs.SetHandler([&](const sim::FileDialogRequest& request) {
        // Trace lines still held back are let out first, so that they stand before the dump and
        // the question, in the order in which things happened.
        platform.desktop.FlushTrace();
        if (dump) cli::PrintDesktop(std::cout, platform.desktop, json);
        std::cout << std::flush;
        if (fileAnswers.empty())
            return interactive ? AskFileOnTerminal(platform.dialogs, request)
                               : sim::FileDialogAnswer{};
        std::string file = fileAnswers.front();
        fileAnswers.pop_front();
        if (EqualIgnoreCase(file, "Cancel")) return sim::FileDialogAnswer{};
        return sim::FileDialogAnswer{false, file};
    });
    // Runs with the outcome, after the handler above has given its answer. A refusal ends the run
    // here, as the --file answers no longer fit the script; otherwise the dialog is printed as one
    // line.
    platform.dialogs.SetReport([&](const sim::FileDialogRequest& request,
                                   const sim::FileDialogAnswer& answer,
                                   const sim::FileDialogOutcome& outcome) {
        if (!outcome.refusal.empty()) {
            std::cerr << "tavrin-run: the " << (request.save ? "Save As" : "Open")
                      << " dialog does not take the file '" << answer.file << "': it "
                      << outcome.refusal << "\n";
            std::exit(2);
        }
        std::cout << cli::FormatFileDialog(request, outcome, json) << "\n" << std::flush;
    });

    platform.dialogs.SetInputHandler([&](const sim::InputBoxRequest& request) {
        platform.desktop.FlushTrace();
        if (dump) cli::PrintDesktop(std::cout, platform.desktop, json);
        std::cout << std::flush;
        // With no answer left and no terminal, an input box is confirmed with its default text,
        // whereas the file dialog and the list box are cancelled.
        if (inputAnswers.empty())
            return interactive ? AskInputOnTerminal(request)
                               : sim::InputBoxReply{false, request.defaultText};
        sim::InputBoxReply reply = inputAnswers.front();
        inputAnswers.pop_front();
        return reply;
    });
    platform.dialogs.SetInputReport(
        [&](const sim::InputBoxRequest& request, const sim::InputBoxReply& reply) {
            std::cout << cli::FormatInputBox(request, reply, json) << "\n" << std::flush;
        });
    platform.dialogs.SetListHandler([&](const sim::ListBoxRequest& request) {
        platform.desktop.FlushTrace();
        if (dump) cli::PrintDesktop(std::cout, platform.desktop, json);
        std::cout << std::flush;
        if (listAnswers.empty())
            return interactive ? AskListOnTerminal(request) : sim::ListBoxReply{};
        sim::ListBoxReply reply = listAnswers.front();
        listAnswers.pop_front();
        return reply;
    });
    platform.dialogs.SetListReport([&](const sim::ListBoxRequest& request,
                                       const sim::ListBoxReply& reply, const std::string& refusal) {
        // Whether a --select answer fits can be told only against the list shown, so a position
        // outside it turns up here, and the run stops with status 2 before the box is printed.
        if (!refusal.empty()) {
            std::cerr << "tavrin-run: the --select answer does not fit the list box \""
                      << AnsiToUtf8(request.prompt) << "\": " << refusal << "\n";
            std::exit(2);
        }
        std::cout << cli::FormatListBox(request, reply, json) << "\n" << std::flush;
    });

    struct sigaction sa {};
    // The flags stay zero, so SA_RESTART is off: a system call that is blocked when Ctrl+C arrives
    // may fail with EINTR instead of being taken up again.
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);

    // As the batch start: the main window is minimised, the script loaded and run at once.
    g_commandLine = Joined(words);
    Hwnd main = platform.editor.MainWindow();
    platform.desktop.ShowWindow(main, SW_SHOWMINIMIZED);
    // The sinks write their lines without flushing; the dialog handlers flush before a question,
    // and main does at the end. Both sinks write to standard output, so the trace, the events and
    // the boxes share one stream.
    if (trace)
        platform.desktop.SetTraceSink([json](const sim::TraceEvent& event) {
            std::cout << cli::FormatTrace(event, json) << "\n";
        });
    if (events)
        platform.events.SetSink([json](const sim::TraceEvent& event) {
            std::cout << cli::FormatEvent(event, json) << "\n";
        });
    // The extension is added before the search of the host, so a script named without one is
    // looked for as it will be loaded. The command line built above keeps the name as typed.
    std::string name = WithDefaultExtension(words[0]);
    // The script named here is read from the host wherever it lies, but only this once: what
    // it names itself (CALL too) is on the simulated drives. A name the host lacks is looked
    // for on the drives, which also give the DOS error for the start-up message.
    std::string host = HostScript(name);
    if (!host.empty()) platform.files.LendHostFile(name, host);
    bool loaded = LoadBatchScript(name);
    // Empty names end the loan. It is done before the result is tested, so the loan is over on
    // both paths, and before RunScript, so the running script does not find the host file under
    // its own name.
    platform.files.LendHostFile({}, {});
    if (!loaded) return 3;
    // Started after loading, so reading the script is not in the figure. The time is taken after
    // the clipboard is saved and the last dump printed, and includes any wait for answers on the
    // terminal.
    auto started = std::chrono::steady_clock::now();
    RunScript();
    platform.desktop.FlushTrace();
    // A failed save returns 2 even when the script itself ran well, and leaves out the last dump
    // and the statistics.
    if (!clipboardFile.empty() && !platform.clipboard.Save(clipboardFile)) {
        std::cerr << "tavrin-run: cannot write the clipboard to '" << clipboardFile << "'\n";
        return 2;
    }
    if (dump) cli::PrintDesktop(std::cout, platform.desktop, json);
    std::cout << std::flush;
    if (stats) {
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::cerr << "lines " << g_run.linesRun << " seconds " << took.count() << "\n";
    }
    // The two flags are joined before the ?: applies, so either alone gives 1, and 0 needs both to
    // be clear.
    return g_run.failureBoxShown || g_run.breakSeen ? 1 : 0;
}
