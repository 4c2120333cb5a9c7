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

// While a script runs or a dialog of the shell is open, the modal loops still dispatch the
// menu commands and close requests that other programs post (and that the user gives through
// a window left enabled): they must not replace or save a text that is in use. The menu
// dispatch, WM_CLOSE and WM_QUERYENDSESSION hold it while they run.
class ShellBusy {
  public:
    ShellBusy();
    ~ShellBusy();
    ShellBusy(const ShellBusy&) = delete;
    ShellBusy& operator=(const ShellBusy&) = delete;
};
bool ShellIsBusy();
// Runs the editor's text as the script. A close request that arrives meanwhile is carried out
// afterwards.
void RunCurrentScript();

// The shell's message boxes, owned by the main window.
int ShellMessage(const std::string& text, const char* caption, UINT style);

// Script files.
// Asks about unsaved changes: true to go on, false when the user cancelled or the save failed.
bool QuerySaveChanges();
bool WriteScriptFile();
void NewScript();
void OpenScript();
void SaveScript();
void SaveScriptAs();

// The Insert menu: types the command's or keyword's template at the caret.
void InsertTemplate(int id);
void ShowAbout();
void GotoLine();
// Opens the help (HELP_INDEX or HELP_HELPONHELP) without waiting for it.
void ShowHelp(UINT command);

} // namespace tavrin::shell
