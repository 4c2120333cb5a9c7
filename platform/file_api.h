// Files and directories with DOS semantics.
#pragma once
#include <cstdint>
#include <string>

namespace tavrin {

// DOS attribute bits.
inline constexpr int ATTR_READONLY = 0x01;
inline constexpr int ATTR_HIDDEN = 0x02;
inline constexpr int ATTR_SYSTEM = 0x04;
inline constexpr int ATTR_DIRECTORY = 0x10;
inline constexpr int ATTR_ARCHIVE = 0x20;

using FileHandle = int;
inline constexpr FileHandle HFILE_ERROR = -1;

enum class OpenMode { Read, Write, Create };

// The block that DOS find-first and find-next fill. DOS keeps its search state in the record's
// reserved bytes; the platform keeps a token for its own in `search` instead.
struct FindRecord {
    std::uintptr_t search = 0; // 0: no search in progress
    std::uint8_t attribute = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    std::uint32_t size = 0;
    char name[13] = {}; // bare 8.3 name, upper case
};

// Drives are numbered from 1 (A) in the calls below, as the DOS drive calls count them.
class FileApi {
  public:
    virtual ~FileApi() = default;

    // OpenFile: on failure returns HFILE_ERROR and sets dosError (2, 3, 5, ...).
    virtual FileHandle OpenFile(const std::string& name, OpenMode mode, int& dosError) = 0;
    virtual long FileLength(FileHandle file) = 0;
    // Returns the number of bytes read, or -1 on failure.
    virtual long Read(FileHandle file, char* buffer, long count) = 0;
    virtual long Write(FileHandle file, const char* buffer, long count) = 0;
    virtual void Close(FileHandle file) = 0;

    virtual bool DeleteFile(const std::string& name) = 0;
    // DOS attribute bits, or -1 when they cannot be read.
    virtual int GetFileAttributes(const std::string& name) = 0;
    // The current drive and directory, as "C:\DIR".
    virtual std::string GetCurrentDirectory() = 0;

    // The defaults below report failure, so that a host that lacks a call still builds.

    // Find first (4Eh): the first entry that the pattern (wildcards in its last part, an
    // optional drive and directory) matches. Hidden, system and directory entries are found
    // only when attributes holds their bit; read-only and archive files always. A search that
    // record still holds is ended first. False when nothing matches.
    virtual bool FindFirst(const std::string& /*pattern*/, int /*attributes*/,
                           FindRecord& /*record*/) {
        return false;
    }
    // Find next (4Fh). False when no entry is left; the search is then ended.
    virtual bool FindNext(FindRecord& /*record*/) { return false; }
    // Ends a search before it has run out (DOS needs no such call; Win32 does).
    virtual void FindClose(FindRecord& record) { record.search = 0; }

    // Set file attributes (43h, subfunction 01h): read-only, hidden, system and archive bits.
    virtual bool SetFileAttributes(const std::string& /*name*/, int /*attributes*/) {
        return false;
    }
    // Rename (56h): fails when the new name exists.
    virtual bool RenameFile(const std::string& /*oldName*/, const std::string& /*newName*/) {
        return false;
    }
    // Make directory (39h) and remove an empty directory (3Ah).
    virtual bool CreateDirectory(const std::string& /*path*/) { return false; }
    virtual bool RemoveDirectory(const std::string& /*path*/) { return false; }
    // Change directory (3Bh): the current directory of the path's drive (the current drive
    // when it names none); the current drive stays.
    virtual bool SetCurrentDirectory(const std::string& /*path*/) { return false; }
    // Get current drive (19h), 1 = A; 0 when unknown.
    virtual int GetCurrentDrive() { return 0; }
    // Select drive (0Eh); false when there is no such drive.
    virtual bool SetCurrentDrive(int /*drive*/) { return false; }
    // Get current directory (47h) of a drive, as "D:\DIR"; empty when there is no such drive.
    virtual std::string GetDriveDirectory(int /*drive*/) { return {}; }
    // The full name of a file as "C:\DIR\NAME.EXT", the same for every spelling of one file
    // (as DOS TRUENAME gives it); empty when the name cannot be resolved.
    virtual std::string GetFullPathName(const std::string& /*name*/) { return {}; }
};

} // namespace tavrin
