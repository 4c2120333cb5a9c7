#include "platform/win32/win32_files.h"

namespace tavrin::win32 {

namespace {

// The DOS attribute bits are the low bits of Win32's; the rest (normal, compressed, ...) had no
// DOS meaning.
constexpr DWORD kDosAttributeBits =
    ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY | ATTR_ARCHIVE;

} // namespace

Win32Files::~Win32Files() {
    for (auto& [file, handle] : open_)
        CloseHandle(handle);
}

// OpenFile's OFSTRUCT holds paths of at most 128 bytes, so files are opened with CreateFile.
// Win32's error codes below 100 are DOS's (2 file not found, 3 path not found, 5 access
// denied, 32 sharing violation), so GetLastError stands for OpenFile's error code.
FileHandle Win32Files::OpenFile(const std::string& name, OpenMode mode, int& dosError) {
    DWORD access = mode == OpenMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = mode == OpenMode::Create ? CREATE_ALWAYS : OPEN_EXISTING;
    HANDLE handle = CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        dosError = static_cast<int>(GetLastError());
        return HFILE_ERROR;
    }
    dosError = 0;
    FileHandle file = next_++;
    open_[file] = handle;
    return file;
}

HANDLE Win32Files::Find(FileHandle file) const {
    auto it = open_.find(file);
    return it == open_.end() ? INVALID_HANDLE_VALUE : it->second;
}

long Win32Files::FileLength(FileHandle file) {
    LARGE_INTEGER size{};
    HANDLE handle = Find(file);
    if (handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle, &size)) return -1;
    // Lengths beyond a long are as good as too long.
    return size.QuadPart > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<long>(size.QuadPart);
}

long Win32Files::Read(FileHandle file, char* buffer, long count) {
    HANDLE handle = Find(file);
    DWORD got = 0;
    if (handle == INVALID_HANDLE_VALUE || count < 0 ||
        !ReadFile(handle, buffer, static_cast<DWORD>(count), &got, nullptr))
        return -1;
    return static_cast<long>(got);
}

long Win32Files::Write(FileHandle file, const char* buffer, long count) {
    HANDLE handle = Find(file);
    DWORD put = 0;
    if (handle == INVALID_HANDLE_VALUE || count < 0 ||
        !WriteFile(handle, buffer, static_cast<DWORD>(count), &put, nullptr))
        return -1;
    return static_cast<long>(put);
}

void Win32Files::Close(FileHandle file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    CloseHandle(it->second);
    open_.erase(it);
}

bool Win32Files::DeleteFile(const std::string& name) {
    return DeleteFileA(name.c_str()) != FALSE;
}

int Win32Files::GetFileAttributes(const std::string& name) {
    DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
    return static_cast<int>(attributes & kDosAttributeBits);
}

std::string Win32Files::GetCurrentDirectory() {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

} // namespace tavrin::win32
