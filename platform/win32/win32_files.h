// Files and directories over Win32, with DOS results.
#pragma once
#include "platform/win32/win32.h"

#include <map>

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

  private:
    HANDLE Find(FileHandle file) const;

    std::map<FileHandle, HANDLE> open_;
    FileHandle next_ = 5; // after the DOS standard handles
};

} // namespace tavrin::win32
