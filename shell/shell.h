// The Windows program: its windows, the editor and the current script.
#pragma once
#include <string>

#include "interp/run_state.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_platform.h"

namespace tavrin::shell {

inline constexpr const char* kMainClass = "MarvaneWClass";
inline constexpr const char* kPlainClass = "MarvaneBClass";
inline constexpr const char* kUntitled = "(untitled)";

// The shell's globals, set by CreateShellWindows.
extern HINSTANCE ShellInstance;
extern HWND MainWindow;
extern HWND EditorWindow;
extern bool BatchMode;

// The real platform that the core runs on.
win32::Win32Platform& System();

// The name of the script given on the command line: up to the first blank, or between quotes
// when it starts with one. Empty when none was given.
std::string ScriptNameFromCommandLine(const std::string& commandLine);

bool RegisterShellClasses(HINSTANCE instance);
// Creates the splash, the main window and its editor, shows the splash for two seconds and
// then the main window (minimised when a script was named on the command line).
bool CreateShellWindows(HINSTANCE instance, int showCommand, const std::string& scriptName);

LRESULT CALLBACK TAVRINMAINPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The current script. Its title and path are the core's, which CALL changes too.
inline std::string& ScriptTitle() {
    return g_scriptTitle;
}
inline std::string& ScriptPath() {
    return g_scriptPath;
}
bool ScriptModified();

// Makes block (a moveable local block with a NUL-terminated text, or null for an empty text)
// the editor's text, sets window's caption, focuses the editor and clears ScriptModified.
void LoadEditorText(HWND window, HLOCAL block, const std::string& caption);

} // namespace tavrin::shell
