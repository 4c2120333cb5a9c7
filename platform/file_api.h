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
};

} // namespace tavrin
