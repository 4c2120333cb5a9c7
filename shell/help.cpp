// Help. No help compiler exists for this platform's build, so the help is the user manual as
// a text file beside the program, opened in the system's viewer; a TAVRIN.HLP put there
// instead is opened through WinHelp. Either is called from a thread of its own: Wine's help
// viewer holds its caller until its "Cannot find" box is answered, and the editor must go on
// answering meanwhile.
#include "platform/win32/win32_places.h"
#include "shell/shell.h"

#include <objbase.h>
#include <shellapi.h>

namespace tavrin::shell {

namespace {

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

DWORD WINAPI OpenHelp(LPVOID parameter) {
    UINT command = static_cast<UINT>(reinterpret_cast<UINT_PTR>(parameter));
    std::string folder = win32::ProgramFolder();
    if (folder.empty()) return 0;
    std::string helpFile = folder + "TAVRIN.HLP";
    if (FileExists(helpFile)) {
        WinHelpA(MainWindow, helpFile.c_str(), command, 0);
        return 0;
    }
    std::string manual = folder + "TAVRIN.TXT";
    if (!FileExists(manual)) return 0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    HINSTANCE opened =
        ShellExecuteA(nullptr, "open", manual.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
    // A system that has no program for text files still has Notepad.
    if (reinterpret_cast<INT_PTR>(opened) <= 32) {
        std::string quoted = "\"" + manual + "\"";
        ShellExecuteA(nullptr, "open", "notepad.exe", quoted.c_str(), folder.c_str(),
                      SW_SHOWNORMAL);
    }
    CoUninitialize();
    return 0;
}

} // namespace

void ShowHelp(UINT command) {
    // Failures of the help are not reported, as WinHelp's never were.
    HANDLE thread = CreateThread(
        nullptr, 0, OpenHelp, reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(command)), 0, nullptr);
    if (thread) CloseHandle(thread);
}

} // namespace tavrin::shell
