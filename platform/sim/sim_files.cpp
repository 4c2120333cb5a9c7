#include "platform/sim/sim_files.h"

#include <cerrno>
#include <filesystem>

#include "interp/ansi.h"

namespace tavrin::sim {

namespace fs = std::filesystem;

std::string ResolveHostPath(const std::string& name) {
    std::error_code ec;
    fs::path p(name);
    if (fs::exists(p, ec)) return name;
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::string leaf = p.filename().string();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (EqualIgnoreCase(candidate, leaf))
            return p.has_parent_path() ? (p.parent_path() / candidate).string() : candidate;
    }
    return name;
}

SimFiles::~SimFiles() {
    for (auto& [h, f] : open_)
        std::fclose(f);
}

FileHandle SimFiles::OpenFile(const std::string& name, OpenMode mode, int& dosError) {
    std::string path = mode == OpenMode::Create ? name : ResolveHostPath(name);
    std::error_code ec;
    if (mode != OpenMode::Create && fs::is_directory(path, ec)) {
        dosError = 5;
        return HFILE_ERROR;
    }
    const char* how = mode == OpenMode::Read ? "rb" : mode == OpenMode::Write ? "r+b" : "wb";
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), how);
    if (!f) {
        int e = errno;
        if (e == ENOENT) {
            fs::path parent = fs::path(path).parent_path();
            dosError = parent.empty() || fs::is_directory(parent, ec) ? 2 : 3;
        } else if (e == ENOTDIR) {
            dosError = 3;
        } else if (e == EACCES || e == EPERM || e == EISDIR || e == EROFS) {
            dosError = 5;
        } else if (e == EMFILE || e == ENFILE) {
            dosError = 4;
        } else {
            dosError = 2;
        }
        return HFILE_ERROR;
    }
    FileHandle h = next_++;
    open_[h] = f;
    dosError = 0;
    return h;
}

long SimFiles::FileLength(FileHandle file) {
    auto it = open_.find(file);
    if (it == open_.end()) return -1;
    long here = std::ftell(it->second);
    if (std::fseek(it->second, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(it->second);
    std::fseek(it->second, here, SEEK_SET);
    return length;
}

long SimFiles::Read(FileHandle file, char* buffer, long count) {
    auto it = open_.find(file);
    if (it == open_.end() || count < 0) return -1;
    std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(count), it->second);
    if (n < static_cast<std::size_t>(count) && std::ferror(it->second)) return -1;
    return static_cast<long>(n);
}

long SimFiles::Write(FileHandle file, const char* buffer, long count) {
    auto it = open_.find(file);
    if (it == open_.end() || count < 0) return -1;
    std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(count), it->second);
    return static_cast<long>(n);
}

void SimFiles::Close(FileHandle file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    std::fclose(it->second);
    open_.erase(it);
}

bool SimFiles::DeleteFile(const std::string& name) {
    std::error_code ec;
    fs::path p(ResolveHostPath(name));
    if (fs::is_directory(p, ec)) return false;
    return fs::remove(p, ec);
}

int SimFiles::GetFileAttributes(const std::string& name) {
    std::error_code ec;
    fs::path p(ResolveHostPath(name));
    fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return -1;
    int attr = 0;
    if (fs::is_directory(st))
        attr |= ATTR_DIRECTORY;
    else
        attr |= ATTR_ARCHIVE;
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) attr |= ATTR_READONLY;
    std::string leaf = p.filename().string();
    if (leaf.size() > 1 && leaf[0] == '.' && leaf != "..") attr |= ATTR_HIDDEN;
    return attr;
}

std::string SimFiles::GetCurrentDirectory() {
    std::error_code ec;
    return fs::current_path(ec).string();
}

} // namespace tavrin::sim
