#include "platform/win32/win32_system.h"

#include "platform/win32/win32_multimedia.h"

#include <set>

namespace tavrin::win32 {

namespace {

// Profile texts are read into buffers of 256 bytes, as every text of the core.
constexpr DWORD kProfileBuffer = 256;

// GetTempFileName's drive argument: with this bit the drive is used, else the TEMP folder.
constexpr unsigned char kForceDrive = 0x80;

// GetWinFlags bits that the seam does not name.
constexpr std::uint32_t kWf80x87 = 0x0400;
constexpr std::uint32_t kWfWinNt = 0x4000;

} // namespace

// Win32's GetVersion has Win16's layout in its low word (major, then minor), so the real
// version is kept; its high word, the build number, becomes Win16's DOS version.
std::uint32_t Win32System::GetVersion() {
    DWORD version = ::GetVersion();
    std::uint32_t dos =
        static_cast<std::uint32_t>(((kDosVersion & 0xFF) << 8) | ((kDosVersion >> 8) & 0xFF));
    return (version & 0xFFFF) | (dos << 16);
}

// GetWinFlags has no Win32 twin. Win32 always runs in protected "enhanced" mode with a
// coprocessor, and 80486 is the newest processor Win16 could name, as Windows NT's WOW layer
// reported (with its WF_WINNT bit).
std::uint32_t Win32System::GetWinFlags() {
    return WF_PMODE | WF_ENHANCED | WF_CPU486 | kWf80x87 | kWfWinNt;
}

// Win16 counted the running programs as tasks. Win32 has many processes that nobody would call
// a program, so a task is a process with a visible top-level window; ours always counts.
int Win32System::GetNumTasks() {
    std::set<DWORD> processes{GetCurrentProcessId()};
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            if (!IsWindowVisible(window)) return TRUE;
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            reinterpret_cast<std::set<DWORD>*>(found)->insert(process);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&processes));
    return static_cast<int>(processes.size());
}

DosDate Win32System::GetDosDate() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wDayOfWeek};
}

DosTime Win32System::GetDosTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond};
}

std::uint32_t Win32System::GetTickCount() {
    return ::GetTickCount();
}

unsigned Win32System::WinExec(const std::string& commandLine, int show) {
    return ::WinExec(commandLine.c_str(), static_cast<UINT>(show));
}

bool Win32System::MultimediaLoaded() {
    return MultimediaLibrary().module != nullptr;
}

bool Win32System::HasSndPlaySound() {
    return MultimediaLibrary().sndPlaySound != nullptr;
}

bool Win32System::SndPlaySound(const char* name, unsigned flags) {
    Multimedia& library = MultimediaLibrary();
    return library.sndPlaySound && library.sndPlaySound(name, flags);
}

std::string Win32System::GetWindowsDirectory() {
    char buffer[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryA(buffer, sizeof buffer);
    return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

std::string Win32System::GetSystemDirectory() {
    char buffer[MAX_PATH + 1] = {};
    UINT n = GetSystemDirectoryA(buffer, sizeof buffer);
    return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// Win16 took a drive letter and used the TEMP folder unless told to force the drive; Win32
// takes a folder.
std::string Win32System::GetTempFileName(char drive, const std::string& prefix) {
    char folder[MAX_PATH + 1] = {};
    unsigned char d = static_cast<unsigned char>(drive);
    if (d & kForceDrive) {
        folder[0] = static_cast<char>(d & ~kForceDrive);
        folder[1] = ':';
        folder[2] = '\\';
    } else {
        DWORD n = GetTempPathA(sizeof folder, folder);
        if (n == 0 || n >= sizeof folder) return {};
    }
    char name[MAX_PATH + 1] = {};
    if (!GetTempFileNameA(folder, prefix.c_str(), 0, name)) return {};
    return name;
}

std::string Win32System::GetProfileString(const std::string& section, const std::string& key,
                                          const std::string& defaultText) {
    char buffer[kProfileBuffer] = {};
    DWORD n = GetProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(), buffer,
                                kProfileBuffer);
    return std::string(buffer, n);
}

bool Win32System::WriteProfileString(const std::string& section, const std::string& key,
                                     const std::string& value) {
    return WriteProfileStringA(section.c_str(), key.c_str(), value.c_str()) != FALSE;
}

std::string Win32System::GetPrivateProfileString(const std::string& section, const std::string& key,
                                                 const std::string& defaultText,
                                                 const std::string& file) {
    char buffer[kProfileBuffer] = {};
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(), buffer,
                                       kProfileBuffer, file.c_str());
    return std::string(buffer, n);
}

bool Win32System::WritePrivateProfileString(const std::string& section, const std::string& key,
                                            const std::string& value, const std::string& file) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
           FALSE;
}

} // namespace tavrin::win32
