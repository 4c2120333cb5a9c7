// Files on the host's real file system, with DOS results.
#pragma once
#include <cstdio>
#include <map>

#include "platform/file_api.h"

namespace tavrin::sim {

class SimFiles : public FileApi {
  public:
    ~SimFiles() override;

    FileHandle OpenFile(const std::string& name, OpenMode mode, int& dosError) override;
    long FileLength(FileHandle file) override;
    long Read(FileHandle file, char* buffer, long count) override;
    long Write(FileHandle file, const char* buffer, long count) override;
    void Close(FileHandle file) override;
    bool DeleteFile(const std::string& name) override;
    // Directory 16, read-only 1 when the file cannot be written, hidden 2 for names that begin
    // with a dot, archive 32 for every plain file.
    int GetFileAttributes(const std::string& name) override;
    std::string GetCurrentDirectory() override;

  private:
    std::map<FileHandle, std::FILE*> open_;
    FileHandle next_ = 5; // after the DOS standard handles
};

// The host path of a name: an exact match, else a case-insensitive match of the last part, as
// DOS names ignore case.
std::string ResolveHostPath(const std::string& name);

} // namespace tavrin::sim
