// Files and directories over Win32, with DOS results.
//
// Drives: DOS keeps a current directory for every drive, Win32 only one for the process. The
// process's current directory is the current drive's; the other drives' are kept in the
// environment variables "=C:", "=D:", ... as cmd.exe keeps them, which Win32 itself reads for a
// drive-relative name such as D:FILE.TXT. A drive with no such variable is at its root.
//
// Names: what these calls report is the DOS form, the short 8.3 name of every part where the
// file system has one, upper case. Searches report a found entry by its short name; an entry
// without one (the file system keeps no short names, or the long name is itself 8.3) is reported
// by its long name when that is a valid 8.3 name, and is passed over otherwise, so that patterns
// and the name builder only ever see DOS names.
#pragma once
#include "platform/win32/win32.h"

#include <map>
#include <vector>

#include "platform/file_api.h"

namespace tavrin::win32 {

class Win32Files : public FileApi {
  public:
    Win32Files() = default;
    Win32Files(const Win32Files&) = delete;
    Win32Files& operator=(const Win32Files&) = delete;
    ~Win32Files() override;

    FileHandle OpenFile(const std::string& name, OpenMode mode, int& dosError) override;
    long FileLength(FileHandle file) override;
    long Read(FileHandle file, char* buffer, long count) override;
    long Write(FileHandle file, const char* buffer, long count) override;
    void Close(FileHandle file) override;
    bool DeleteFile(const std::string& name) override;
    int GetFileAttributes(const std::string& name) override;
    std::string GetCurrentDirectory() override;

    bool FindFirst(const std::string& pattern, int attributes, FindRecord& record) override;
    bool FindNext(FindRecord& record) override;
    void FindClose(FindRecord& record) override;
    bool SetFileAttributes(const std::string& name, int attributes) override;
    bool RenameFile(const std::string& oldName, const std::string& newName) override;
    bool CreateDirectory(const std::string& path) override;
    bool RemoveDirectory(const std::string& path) override;
    bool SetCurrentDirectory(const std::string& path) override;
    int GetCurrentDrive() override;
    bool SetCurrentDrive(int drive) override;
    std::string GetDriveDirectory(int drive) override;
    std::string GetFullPathName(const std::string& name) override;

  private:
    struct Entry {
        std::string name;     // DOS name
        std::string longName; // the name Win32 knows it by
        WIN32_FIND_DATAA data;
    };
    struct Search {
        std::string directory; // full path, ending in a separator
        std::vector<Entry> entries;
        std::size_t next = 0;
        int attributes = 0;
    };

    HANDLE Find(FileHandle file) const;
    // The drive's current directory as Win32 spells it; empty when there is no such drive.
    std::string DriveDirectory(int drive);
    bool NextMatch(Search& search, FindRecord& record) const;

    std::map<FileHandle, HANDLE> open_;
    FileHandle next_ = 5; // after the DOS standard handles
    std::map<std::uintptr_t, Search> searches_;
    std::uintptr_t lastSearch_ = 0;
};

} // namespace tavrin::win32
