/*
 * Looks for an optional provider DLL beside the program, resolves its one entry point and sends
 * every request through it as a function number with three 16-bit values. Load has to succeed
 * first: while entry_ is null, Call does nothing, so commands are dropped silently and GetExec and
 * Read give zeros. The module stays loaded until the object is destroyed.
 */
#include "platform/win32/win32_service.h"

#include <string>

namespace tavrin::win32 {

namespace {

constexpr wchar_t kProvider[] = L"TVRSYS.DLL";
constexpr char kEntry[] = "SystemServiceEntry";
constexpr int kMaxScanCodes = 64;

// The program's own folder with its trailing backslash; empty when it cannot be known.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A truncated path returns the full buffer size, so only a smaller n means a whole path.
        // The buffer doubles from 260 to 520 and on to 33280, where the loop gives up.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

} // namespace

Win32SystemService::~Win32SystemService() {
    if (module_) FreeLibrary(module_);
}

// By full path only: a provider found through the search order could be planted in the
// script's folder.
bool Win32SystemService::Load() {
    // One attempt per object: later calls only report how the first one ended.
    if (tried_) return Present();
    tried_ = true;
    std::wstring folder = ProgramFolder();
    if (folder.empty()) return false;
    std::wstring path = folder + kProvider;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module_) return false;
    entry_ = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module_, kEntry)));
    // Clearing module_ keeps the destructor from freeing the library a second time.
    if (!entry_) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
    return Present();
}

void Win32SystemService::Call(int function, unsigned short values[3], const std::uint8_t* bytes,
                              int length) {
    if (entry_) entry_(function, values, bytes, length);
}

void Win32SystemService::TypeScanCodes(const std::uint8_t* codes, int length) {
    if (!codes || length <= 0) return;
    // Longer input is cut, not refused: of 100 codes the first 64 are sent.
    if (length > kMaxScanCodes) length = kMaxScanCodes;
    unsigned short values[3] = {};
    Call(1, values, codes, length);
}

void Win32SystemService::SetExec(std::uint16_t flags, std::uint16_t first, std::uint16_t second) {
    unsigned short values[3] = {flags, first, second};
    Call(2, values);
}

void Win32SystemService::GetExec(std::uint16_t& flags, std::uint16_t& first,
                                 std::uint16_t& second) {
    unsigned short values[3] = {};
    Call(3, values);
    flags = values[0];
    first = values[1];
    second = values[2];
}

void Win32SystemService::Reboot() {
    unsigned short values[3] = {};
    Call(4, values);
}

void Win32SystemService::Shutdown() {
    unsigned short values[3] = {};
    Call(5, values);
}

std::int16_t Win32SystemService::Read() {
    unsigned short values[3] = {};
    Call(6, values);
    // The cast restores the sign: 0xFFFF in values[0] is returned as -1.
    return static_cast<std::int16_t>(values[0]);
}

} // namespace tavrin::win32
