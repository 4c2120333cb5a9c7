#include "platform/win32/win32_files.h"

#include <algorithm>

#include "interp/ansi.h"
#include "platform/dos_names.h"

namespace tavrin::win32 {

namespace {

// The DOS attribute bits are the low bits of Win32's; the rest (normal, compressed, ...) had no
// DOS meaning.
constexpr DWORD kDosAttributeBits =
    ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY | ATTR_ARCHIVE;

std::string Upper(std::string text) {
    AnsiUpper(text);
    return text;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// 1 for A: ...; 0 when the name begins with no drive.
int DriveOf(const std::string& name) {
    if (name.size() < 2 || name[1] != ':') return 0;
    char c = static_cast<char>(AnsiUpperChar(static_cast<unsigned char>(name[0])));
    return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}

bool DriveExists(int drive) {
    return drive >= 1 && drive <= 26 && (GetLogicalDrives() & (1UL << (drive - 1))) != 0;
}

std::string DriveVariable(int drive) {
    return std::string{'=', static_cast<char>('A' + drive - 1), ':'};
}

std::string ProcessDirectory() {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = ::GetCurrentDirectoryA(sizeof buffer, buffer);
    return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

std::string FullPath(const std::string& name) {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = ::GetFullPathNameA(name.c_str(), sizeof buffer, buffer, nullptr);
    return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// The DOS form of an existing full path: its 8.3 spelling where the file system has one.
std::string DosForm(const std::string& full) {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetShortPathNameA(full.c_str(), buffer, sizeof buffer);
    return Upper(n && n < sizeof buffer ? std::string(buffer, n) : full);
}

bool IsDirectory(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The name a search reports: the short name, else the long one when it is 8.3 already; empty
// for a name that has no DOS form (passed over).
std::string DosNameOf(const WIN32_FIND_DATAA& data) {
    if (data.cAlternateFileName[0]) return Upper(data.cAlternateFileName);
    std::string name = Upper(data.cFileName);
    return IsDosName(name) ? name : std::string();
}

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

// A short write (a full disk) returns the count written, and the caller sees it fall short.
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
    int drive = GetCurrentDrive();
    return drive ? GetDriveDirectory(drive) : ProcessDirectory();
}

int Win32Files::GetCurrentDrive() {
    return DriveOf(ProcessDirectory());
}

std::string Win32Files::DriveDirectory(int drive) {
    if (!DriveExists(drive)) return {};
    if (drive == GetCurrentDrive()) return ProcessDirectory();
    char buffer[MAX_PATH + 1] = {};
    std::string variable = DriveVariable(drive);
    DWORD n = GetEnvironmentVariableA(variable.c_str(), buffer, sizeof buffer);
    std::string kept = n && n < sizeof buffer ? std::string(buffer, n) : std::string();
    if (DriveOf(kept) == drive) return kept;
    return std::string{static_cast<char>('A' + drive - 1), ':', '\\'};
}

std::string Win32Files::GetDriveDirectory(int drive) {
    std::string directory = DriveDirectory(drive);
    return directory.empty() ? directory : DosForm(directory);
}

// Win32's SetCurrentDirectory also makes the path's drive current; DOS's changes only the
// directory of that drive, so another drive's is only noted in its "=X:" variable.
bool Win32Files::SetCurrentDirectory(const std::string& path) {
    int drive = DriveOf(path);
    std::string rest = drive ? path.substr(2) : path;
    if (!drive) drive = GetCurrentDrive();
    std::string start = DriveDirectory(drive);
    if (start.empty()) return false;

    // The parts from the root, resolved here because Win32 stops `..` at the root where DOS
    // fails.
    std::vector<std::string> parts;
    std::size_t pos = 0;
    if (rest.empty() || !IsSeparator(rest[0])) {
        rest = start.substr(2) + "\\" + rest;
    }
    while (pos < rest.size()) {
        std::size_t end = pos;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        std::string part = rest.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string full{static_cast<char>('A' + drive - 1), ':'};
    for (const std::string& part : parts)
        full += "\\" + part;
    if (parts.empty()) full += "\\";
    if (!IsDirectory(full)) return false;

    if (drive == GetCurrentDrive()) return ::SetCurrentDirectoryA(full.c_str()) != FALSE;
    return SetEnvironmentVariableA(DriveVariable(drive).c_str(), full.c_str()) != FALSE;
}

// Selecting a drive makes its kept directory the process's, and keeps the one left behind.
bool Win32Files::SetCurrentDrive(int drive) {
    if (!DriveExists(drive)) return false;
    int current = GetCurrentDrive();
    if (drive == current) return true;
    std::string target = DriveDirectory(drive);
    if (current) {
        std::string here = ProcessDirectory();
        SetEnvironmentVariableA(DriveVariable(current).c_str(), here.c_str());
    }
    // A kept directory removed from outside since: the drive's root, as after a disk change.
    if (!::SetCurrentDirectoryA(target.c_str())) {
        std::string root{static_cast<char>('A' + drive - 1), ':', '\\'};
        if (!::SetCurrentDirectoryA(root.c_str())) return false;
    }
    return GetCurrentDrive() == drive;
}

// Win32 gives the spelling it was handed; DOS's TRUENAME one name per file, so the short form is
// taken, and for a file that does not exist yet its directory's short form and its own name.
std::string Win32Files::GetFullPathName(const std::string& name) {
    if (name.empty()) return {};
    std::string full = FullPath(name);
    if (full.empty()) return {};
    if (GetFileAttributesA(full.c_str()) != INVALID_FILE_ATTRIBUTES) return DosForm(full);
    std::size_t cut = full.find_last_of("\\/");
    if (cut == std::string::npos) return Upper(full);
    std::string directory = full.substr(0, cut + 1);
    return DosForm(directory) + Upper(full.substr(cut + 1));
}

bool Win32Files::CreateDirectory(const std::string& path) {
    return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

// DOS refuses to remove a drive's current directory; Win32 only refuses the process's own (and
// Wine not even that).
bool Win32Files::RemoveDirectory(const std::string& path) {
    std::string full = GetFullPathName(path);
    int drive = DriveOf(full);
    if (full.empty() || (drive && EqualIgnoreCase(full, GetDriveDirectory(drive)))) return false;
    return ::RemoveDirectoryA(path.c_str()) != FALSE;
}

// Win32 wants FILE_ATTRIBUTE_NORMAL where DOS took no bits at all.
bool Win32Files::SetFileAttributes(const std::string& name, int attributes) {
    constexpr int kSettable = ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE;
    if (attributes & ~kSettable) return false;
    DWORD bits = attributes ? static_cast<DWORD>(attributes) : FILE_ATTRIBUTE_NORMAL;
    return SetFileAttributesA(name.c_str(), bits) != FALSE;
}

// MoveFileEx without flags fails across drives and onto another file, as DOS's rename; a rename
// of a file onto its own name, which Win32 lets through, is refused here as DOS refused it.
bool Win32Files::RenameFile(const std::string& oldName, const std::string& newName) {
    if (GetFileAttributesA(newName.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    return MoveFileExA(oldName.c_str(), newName.c_str(), 0) != FALSE;
}

// Win32's wildcards are not DOS's ("*.*" matches names without a dot only by a special case,
// and long names take part), so the directory is listed whole and matched here on DOS names.
// The listing is taken at once, in name order, so that deleting or copying during a walk
// changes nothing of it.
bool Win32Files::FindFirst(const std::string& pattern, int attributes, FindRecord& record) {
    FindClose(record);
    std::size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string::npos && DriveOf(pattern)) cut = 1;
    std::string dir = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    DosTemplate tmpl;
    if (!MakeDosTemplate(pattern.substr(dir.size()), tmpl)) return false;

    Search search;
    search.attributes = attributes;
    search.directory = FullPath(dir.empty() ? std::string(".") : dir);
    if (search.directory.empty()) return false;
    if (!IsSeparator(search.directory.back())) search.directory += '\\';

    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((search.directory + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    do {
        std::string name = DosNameOf(data);
        if (name.empty() || !DosTemplateMatches(tmpl, name)) continue;
        search.entries.push_back({name, data.cFileName, data});
    } while (FindNextFileA(find, &data));
    ::FindClose(find);
    std::sort(search.entries.begin(), search.entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });

    if (!NextMatch(search, record)) return false;
    record.search = ++lastSearch_;
    searches_[record.search] = std::move(search);
    return true;
}

// Entries gone since the listing are passed over; attributes are read when an entry is reported.
bool Win32Files::NextMatch(Search& search, FindRecord& record) const {
    constexpr int kOnlyWhenAsked = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
    while (search.next < search.entries.size()) {
        const Entry& e = search.entries[search.next++];
        DWORD now = GetFileAttributesA((search.directory + e.longName).c_str());
        if (now == INVALID_FILE_ATTRIBUTES) continue;
        int attr = static_cast<int>(now & kDosAttributeBits);
        if (attr & kOnlyWhenAsked & ~search.attributes) continue;
        record.attribute = static_cast<std::uint8_t>(attr);
        FILETIME local{};
        WORD date = 0;
        WORD time = 0;
        if (FileTimeToLocalFileTime(&e.data.ftLastWriteTime, &local))
            FileTimeToDosDateTime(&local, &date, &time);
        record.date = date;
        record.time = time;
        // Sizes beyond 32 bits had no DOS form.
        record.size = e.data.nFileSizeHigh ? 0xFFFFFFFF : e.data.nFileSizeLow;
        std::size_t n = std::min<std::size_t>(e.name.size(), sizeof record.name - 1);
        std::copy(e.name.begin(), e.name.begin() + static_cast<std::ptrdiff_t>(n), record.name);
        record.name[n] = '\0';
        return true;
    }
    return false;
}

bool Win32Files::FindNext(FindRecord& record) {
    auto it = searches_.find(record.search);
    if (it != searches_.end() && NextMatch(it->second, record)) return true;
    FindClose(record);
    return false;
}

void Win32Files::FindClose(FindRecord& record) {
    searches_.erase(record.search);
    record.search = 0;
}

} // namespace tavrin::win32
