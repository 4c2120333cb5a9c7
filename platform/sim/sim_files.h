// Files on the host's real file system, seen as DOS sees its disks.
//
// Drives: a drive letter in use is a host folder. C: is the host's current directory at the time
// this object is made (so C:\ is that folder) unless MapDrive says otherwise; other letters are
// no drive (DOS error 15).
// Every drive has its own current directory, kept here: the host's current directory never
// changes.
//
// Names: `\` and `/` both separate. A name without a drive is on the current drive; one without a
// leading separator is relative to that drive's current directory; `.` and `..` work as in DOS
// (`..` above the root is an error). Letter case is ignored, and a trailing dot means no
// extension. A part that names no host entry is tried again in its 8.3 form (name cut to eight
// characters, extension to three), as DOS cuts long names; new files and directories get that
// form in upper case, and must be valid 8.3 names. DOS names are given in upper case: a host
// entry keeps its own spelling, upper-cased.
//
// Searches: `*` and `?` match as DOS matches them, on the blank-padded name and extension.
// Only host names that are valid 8.3 names have DOS names; others are passed over, so a search
// never reports or deletes them. Matches come in name order, one per name when the host holds
// several spellings of it; a search lists its directory when it starts. Found records carry
// no time or date (0).
//
// Attributes: directory 16 for folders; read-only 1 for a file its owner may not write
// (SetFileAttributes adds or removes that permission); hidden 2 for names that begin with a dot.
// The host has no place for hidden, system and a cleared archive bit, so the hidden, system and
// archive bits that SetFileAttributes sets (and, for folders, read-only) are remembered by this
// object for its lifetime; every other file is archive 32. Creating or writing a file sets its
// archive bit again. As in DOS, a read-only file cannot be opened for writing, created over or
// deleted, a hidden or system file cannot be created over, and a file that is open here cannot be
// created over, deleted or renamed.
//
// Confinement: every host entry reached lies inside a drive's folder. A symbolic link that leads
// out of its drive (or nowhere) is an entry no one may use: names through it or on it are refused
// with access denied (5), and searches pass it over; a link within the drive is followed. Only
// regular files are opened (a device or pipe is access denied). Host paths mean nothing here:
// "/etc" is C:\ETC. The one exception is LendHostFile, through which the runner reads the script
// named on its command line.
//
// Length: as DOS, a directory's path (after the drive's root backslash) holds at most 63
// characters and a whole path at most 79 (C:\, 63, a backslash and an 8.3 name; 80 bytes with
// the closing NUL). A name beyond either is path not found (3), so directories cannot be made or
// entered deeper, and the current directory is never longer than 66 characters.
#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/file_api.h"

namespace tavrin::sim {

class SimFiles : public FileApi {
  public:
    SimFiles();
    ~SimFiles() override;
    SimFiles(const SimFiles&) = delete;
    SimFiles& operator=(const SimFiles&) = delete;

    // Makes drive letter (A to Z) the host folder; an empty folder removes the drive. The drive's
    // current directory becomes the host's current directory when that lies in the folder, else
    // the root.
    void MapDrive(char letter, const std::string& hostFolder);
    // The host file a DOS name stands for, for files written through other means (profile
    // files). Empty unless it is an existing file, or with create, a file that may be made or
    // rewritten there: a new valid 8.3 name in an existing directory, or a file that is neither
    // read-only nor open.
    std::string HostFile(const std::string& name, bool create);
    // Until called again, OpenFile of exactly name for reading opens the host file hostPath
    // wherever it lies; empty texts end that. The runner loads its script this way, before any
    // of the script runs.
    void LendHostFile(const std::string& name, const std::string& hostPath);

    static constexpr std::size_t kMaxDirectory = 63; // characters after "C:\"
    static constexpr std::size_t kMaxPath = 79;      // characters of a whole path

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
    // A DOS name taken apart: its drive, its parts as DOS names from the root, and the host
    // entry they lead to.
    struct Resolved {
        int error = 0; // DOS error; the rest is only valid when 0
        char drive = 0;
        std::vector<std::string> parts;
        std::filesystem::path host;
        bool exists = false;
    };
    struct OpenFileEntry {
        std::FILE* file = nullptr;
        std::filesystem::path host;
    };
    struct Entry {
        std::string name; // DOS name
        std::filesystem::path host;
    };
    struct Search {
        std::vector<Entry> entries;
        std::size_t next = 0;
        int attributes = 0;
    };

    Resolved Resolve(const std::string& name) const;
    std::string DosForm(char drive, const std::vector<std::string>& parts) const;
    int AttributesOf(const std::filesystem::path& host) const;
    bool IsOpen(const std::filesystem::path& host) const;
    void Fill(const Entry& entry, FindRecord& record) const;
    bool NextMatch(Search& search, FindRecord& record) const;

    std::map<char, std::filesystem::path> drives_;
    std::map<char, std::vector<std::string>> directories_; // each drive's current directory
    char current_ = 'C';
    std::map<FileHandle, OpenFileEntry> open_;
    FileHandle next_ = 5;                   // after the DOS standard handles
    std::map<std::string, int> attributes_; // host path -> bits the host cannot hold
    std::map<std::uintptr_t, Search> searches_;
    std::string lentName_;
    std::filesystem::path lentHost_;
};

// The host file of a plain name (no drive, no folder) in folder, found and made by the rules
// above: case ignored, the 8.3 form, links leading out of folder refused. Empty unless it is an
// existing file, or with create, a name that may be made or rewritten there.
std::string FileInFolder(const std::string& folder, const std::string& name, bool create);

// The DOS name rules the searches use, shared with the Windows host.
using tavrin::DosNameMatches;
using tavrin::IsDosName;

} // namespace tavrin::sim
