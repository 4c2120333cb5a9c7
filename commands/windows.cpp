// The window state commands, EXECUTE and RUN, and the lookup of a window by its title.
#include "commands/windows.h"

#include <cstring>
#include <string>

#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {
// Only this many characters of a window's title are read.
constexpr int kTitleBuffer = 64;

struct ShowWord {
    const char* prefix;
    int show;
};

// A show word counts by its first three letters; any other word shows the program.
constexpr ShowWord kShowWords[] = {
    {"WIN", SW_SHOW},
    {"MAX", SW_SHOWMAXIMIZED},
    {"MIN", SW_MINIMIZE},
    {"HID", SW_HIDE},
};

int ShowFromWord(const std::string& word) {
    std::string_view cut(word.data(), word.size() < 3 ? word.size() : 3);
    for (const ShowWord& w : kShowWords)
        if (EqualIgnoreCase(cut, w.prefix)) return w.show;
    return SW_SHOW;
}

// The ShowWindow command of each state command that shows.
int ShowCommandOf(int code) {
    switch (code) {
    case CMD_MAXIMIZE:
        return SW_SHOWMAXIMIZED;
    case CMD_WINDOW:
        return SW_SHOWNORMAL;
    case CMD_MINIMIZE:
        return SW_SHOWMINIMIZED;
    case CMD_HIDE:
        return SW_HIDE;
    case CMD_UNHIDE:
        return SW_SHOW;
    default:
        return SW_RESTORE;
    }
}

} // namespace

Hwnd LookupWindowByTitle(const char* text) {
    WindowApi& w = *Os().windows;
    std::size_t n = std::strlen(text);
    std::string_view search(text, n);
    if (n > kTitleBuffer - 1) n = kTitleBuffer - 1;
    for (Hwnd h = w.GetWindow(Os().editor->MainWindow(), GW_HWNDFIRST); h;
         h = w.GetWindow(h, GW_HWNDNEXT)) {
        std::string title = w.GetWindowText(h, kTitleBuffer);
        if (title.size() > n) title.resize(n);
        if (EqualIgnoreCase(title, search)) return h;
    }
    return 0;
}

StatusCode ReadTitleParameter(const ParsedLine& line, int i, std::string& title) {
    if (i >= line.count || line.kind[i] != PARAM_STRING) return ERR_INVALID_PARAMETER;
    std::string_view text = ParameterText(line, i);
    if (text.size() > static_cast<std::size_t>(STORED_TEXT_MAX))
        text = text.substr(0, STORED_TEXT_MAX);
    if (text.empty()) return ERR_EMPTY_STRING;
    title.assign(text);
    return STATUS_OK;
}

StatusCode DesignateWindow(const ParsedLine& line, Hwnd& window) {
    if (line.count == 0) {
        window = Os().windows->GetActiveWindow();
        return STATUS_OK;
    }
    if (line.kind[0] == PARAM_HANDLE) {
        window = static_cast<Hwnd>(line.value[0]);
        return STATUS_OK;
    }
    std::string title;
    if (StatusCode status = ReadTitleParameter(line, 0, title); status != STATUS_OK) return status;
    window = LookupWindowByTitle(title.c_str());
    return window ? STATUS_OK : ERR_NO_WINDOW_TITLE;
}

StatusCode WindowStateCommand(ParsedLine& line) {
    Hwnd window = 0;
    if (StatusCode status = DesignateWindow(line, window); status != STATUS_OK) return status;
    // No active window (the desktop's counts as none): there is nothing to act on, and a
    // message posted to handle 0 would reach the interpreter itself.
    if (!window) return STATUS_OK;
    WindowApi& w = *Os().windows;
    if (line.code == CMD_CLOSE)
        w.PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (line.code == CMD_ACTIVATE)
        w.SetActiveWindow(window);
    else
        w.ShowWindow(window, ShowCommandOf(line.code));
    return STATUS_OK;
}

StatusCode ExecuteCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::string commandLine;
    if (StatusCode status = ReadTitleParameter(line, 0, commandLine); status != STATUS_OK)
        return status;
    int show = SW_SHOWNORMAL;
    if (line.count > 1 && line.kind[1] == PARAM_WORD)
        show = ShowFromWord(Atoms().Name(static_cast<Atom>(line.value[1] & 0xFFFF)));
    return Os().system->WinExec(commandLine, show) < 32 ? ERR_DOS : STATUS_OK;
}

} // namespace tavrin
