// The program's entry: one copy at a time, then the editor, or a script run at once when the
// command line names one.
#include <cstdio>
#include <cstring>

#include "interp/ansi.h"
#include "interp/script_loader.h"
#include "platform/win32/win32_multimedia.h"
#include "shell/shell.h"

namespace tavrin::shell {

namespace {

// The box is owned by whichever window of this thread is active; with none active, GetActiveWindow
// gives null and the box has no owner.
void Tell(const char* text) {
    MessageBoxA(GetActiveWindow(), text, "Tavrin", MB_OK);
}

// Loads the named script into the editor and runs it.
int RunBatchScript(const std::string& commandName) {
    std::string name = WithDefaultExtension(commandName);
    char message[1024];
    HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    std::string text;
    int dosError = 0;
    ScriptRead read = ReadScriptFile(name, text, dosError);
    if (read != ScriptRead::Ok) {
        // The wait cursor is put back before each message box and before the run, so every way out
        // after SetCursor has to restore it.
        SetCursor(cursor);
        Tell(ScriptReadMessage(read, name, dosError).c_str());
        return 0;
    }
    // The extra zeroed byte ends the text: a 5-byte script gets 6 bytes, and the copy below leaves
    // the last one 0. A moveable block is a handle, so it must be locked to get a pointer.
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, text.size() + 1);
    if (!block) {
        SetCursor(cursor);
        std::snprintf(message, sizeof message, "Not enough available memory to load\n%s.",
                      name.c_str());
        Tell(message);
        return 0;
    }
    std::memcpy(LocalLock(block), text.data(), text.size());
    LocalUnlock(block);
    std::string title = ScriptTitle();
    AnsiUpper(title);
    LoadEditorText(MainWindow, block, "Tavrin - " + title);
    SetCursor(cursor);
    RunCurrentScript();
    return 0;
}

// Runs until WM_QUIT makes GetMessageA return 0; the test is > 0 because an error returns -1,
// which would otherwise count as true. The result is the code given to PostQuitMessage.
int RunMessageLoop() {
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace

// Takes the first word, or the quoted name, and ignores what follows: `"a b.txt" x` gives `a
// b.txt`, and `a b.txt` gives `a`. A missing closing quote takes the rest; a blank line gives an
// empty name.
std::string ScriptNameFromCommandLine(const std::string& commandLine) {
    std::size_t start = commandLine.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    // Win32 paths may hold blanks, so a name in quotes is taken whole.
    if (commandLine[start] == '"') {
        std::size_t end = commandLine.find('"', start + 1);
        return commandLine.substr(start + 1,
                                  end == std::string::npos ? std::string::npos : end - start - 1);
    }
    std::size_t end = commandLine.find_first_of(" \t", start);
    return commandLine.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int Main(HINSTANCE instance, const char* commandLine, int showCommand) {
    if (win32::AnotherInstanceRuns()) return 0;
    g_commandLine = commandLine ? commandLine : "";
    System().Install();
    if ((System().system.GetVersion() & 0xFF) < 3) return 0;
    win32::LoadMultimedia();

    std::string scriptName = ScriptNameFromCommandLine(g_commandLine);
    if (!RegisterShellClasses(instance)) return 0;
    if (!CreateShellWindows(instance, showCommand, scriptName)) return 0;
    // Started before the two paths part, since scripts run from the menu as well as in batch mode.
    System().windows.StartBreakWatch();

    if (!BatchMode) {
        int result = RunMessageLoop();
        win32::FreeMultimedia();
        return result;
    }
    return RunBatchScript(scriptName);
}

} // namespace tavrin::shell

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return tavrin::shell::Main(instance, commandLine, showCommand);
}
