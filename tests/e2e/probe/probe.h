// What the probe's commands share: reading windows of other processes, finding them, waiting.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace probe {

constexpr DWORD kDefaultTimeout = 20000;
constexpr DWORD kPollMs = 50;
// How long a window may take to answer a message.
constexpr DWORD kAnswerMs = 2000;

// CR, LF, tab and backslash written as \r, \n, \t and \\; Unescaped also reads \xNN.
std::string Escaped(const std::string& text);
std::string Unescaped(const std::string& text);
std::string Narrow(const wchar_t* text);
std::wstring Widened(const std::string& text);

std::string TextOf(HWND window);
std::string ClassOf(HWND window);
std::string Handle(HWND window);
std::vector<HWND> TopLevelWindows();
// Every window inside the parent, at any depth.
std::vector<HWND> Children(HWND parent);
HWND FindTitled(const std::string& title);
// The first Edit inside the window titled TITLE.
HWND EditOf(const char* title);

// The title of the window's owner, empty without one.
std::string OwnerTitle(HWND window);
bool IsMessageBox(HWND window);
// A visible message box; with an owner given, only one owned by a window of that title.
HWND FindMessageBox(const char* owner);

DWORD TimeoutArg(int argc, char** argv, int index);

template <typename Test> bool WaitFor(DWORD timeout, Test test) {
    DWORD start = GetTickCount();
    for (;;) {
        if (test()) return true;
        if (GetTickCount() - start >= timeout) return false;
        Sleep(kPollMs);
    }
}

// The editor's and the dialogs' commands (probe_dialogs.cpp); -1 for a command that is not
// one of them.
int RunDialogCommand(int argc, char** argv);
void PrintDialogUsage();

} // namespace probe
