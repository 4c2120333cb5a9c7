/*
 * Gives a DOS view of host folders: a mapped drive letter stands for a folder, and DOS names are
 * looked up below it. Names go through Resolve, which yields the host path, the DOS parts and
 * whether the entry exists, or a DOS error; links that lead off the drive are refused. attributes_
 * remembers attribute bits by host path, so creating, deleting and renaming must keep it in step.
 * open_ and searches_ hold the state behind file handles and search records.
 */
#include "platform/sim/sim_files.h"

#include <algorithm>
#include <cerrno>

#include "interp/ansi.h"
#include "platform/dos_names.h"

namespace tavrin::sim {

namespace fs = std::filesystem;

namespace {

// DOS errors.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kInvalidDrive = 15;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

char UpperLetter(char c) {
    return static_cast<char>(AnsiUpperChar(static_cast<unsigned char>(c)));
}

std::string Upper(std::string text) {
    AnsiUpper(text);
    return text;
}

// Characters that no DOS name part may hold; a lookup with one of them finds nothing.
bool HasBadCharacter(const std::string& part) {
    for (char c : part) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            return true;
    }
    return false;
}

// A part as DOS reads it: upper case, trailing dots and blanks dropped ("README." is README).
std::string NormalPart(const std::string& part) {
    std::string p = Upper(part);
    // A part of dots and blanks alone, such as "..", comes out empty, which the callers refuse.
    while (!p.empty() && (p.back() == '.' || p.back() == ' '))
        p.pop_back();
    return p;
}

// The 8.3 form of a name: the name cut to eight characters, the extension to three.
std::string Cut83(const std::string& name) {
    // The first dot divides the name: LONGFILENAME.TEXT becomes LONGFILE.TEX and ARCHIVE.TAR.GZ
    // becomes ARCHIVE.TAR.
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.size() > 8) base.resize(8);
    if (ext.size() > 3) ext.resize(3);
    return ext.empty() ? base : base + "." + ext;
}

// The host entry of dir whose name is part, ignoring case; the exact spelling wins, else the
// first in name order.
bool FindEntryExactly(const fs::path& dir, const std::string& part, std::string& found) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link to nothing is found too and left for
    // LeadsOut to refuse.
    if (fs::exists(fs::symlink_status(dir / part, ec))) {
        found = part;
        return true;
    }
    bool any = false;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Hosts list a folder in no fixed order; taking the smallest name makes the choice
        // repeatable. With Readme and readme present, README finds Readme.
        if (EqualIgnoreCase(name, part) && (!any || name < found)) {
            found = name;
            any = true;
        }
    }
    return any;
}

bool FindEntry(const fs::path& dir, const std::string& part, std::string& found) {
    if (FindEntryExactly(dir, part, found)) return true;
    // The full name is tried first, so long host names stay reachable; the cut one is a second
    // try, made only when it differs.
    std::string cut = Cut83(part);
    return cut != part && FindEntryExactly(dir, cut, found);
}

std::string Key(const fs::path& host) {
    // Works on the text of the path alone, so it still gives the right key once the file has been
    // removed.
    return host.lexically_normal().string();
}

// True when host is root or lies below it; both are paths without links.
bool Within(const fs::path& host, const fs::path& root) {
    // The relative path is "." for root itself and starts with ".." for a path outside: /srv/a
    // seen from /srv/b is ../a.
    fs::path inside = host.lexically_relative(root);
    return !inside.empty() && *inside.begin() != "..";
}

// A link that leads out of root, or to nothing (so that a file made through it would be made
// wherever it points). Entries that are no link are fine.
bool LeadsOut(const fs::path& entry, const fs::path& root) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(entry, ec))) return false;
    // canonical follows the whole chain, so a link to a link is judged by where it ends.
    fs::path target = fs::canonical(entry, ec);
    return ec || !Within(target, root);
}

// The entry of dir for one DOS name part, as FindEntry finds it, checked against root.
enum class Step { Found, Missing, Refused };
Step Lookup(const fs::path& root, const fs::path& dir, const std::string& part,
            std::string& found) {
    if (!FindEntry(dir, part, found)) return Step::Missing;
    // Refused is kept apart from Missing, so that no caller takes a refused link for a free name
    // and creates a file through it.
    return LeadsOut(dir / found, root) ? Step::Refused : Step::Found;
}

// The length of parts joined by backslashes.
std::size_t JoinedLength(const std::vector<std::string>& parts, std::size_t count) {
    // Starts with the number of backslashes: DOCS and OLD give 1 + 4 + 3 = 8.
    std::size_t n = count ? count - 1 : 0;
    for (std::size_t i = 0; i < count; ++i)
        n += parts[i].size();
    return n;
}

// Search tokens are unique across instances, so a record left from another one finds nothing.
std::uintptr_t NewSearchToken() {
    static std::uintptr_t last = 0;
    // The first token is 1, which leaves 0 to mean no search.
    return ++last;
}

} // namespace

// Gives the host path of a file directly in folder, without a drive, or an empty string when the
// name is refused. With create a new name is accepted too, but nothing is made here.
std::string FileInFolder(const std::string& folder, const std::string& name, bool create) {
    std::error_code ec;
    // The root must be free of links, because LeadsOut compares it as text with a link's canonical
    // target.
    fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    std::string part = NormalPart(name);
    // Separators and colons are refused, which keeps the name to one part inside the folder.
    if (ec || part.empty() || HasBadCharacter(part) ||
        part.find_first_of("\\/:") != std::string::npos)
        return {};
    std::string found;
    switch (Lookup(root, root, part, found)) {
    case Step::Refused:
        return {};
    case Step::Found: {
        fs::path host = root / found;
        fs::file_status st = fs::status(host, ec);
        if (!fs::is_regular_file(st)) return {};
        // A file its owner may not write counts as read-only and is not offered for writing.
        if (create && (st.permissions() & fs::perms::owner_write) == fs::perms::none) return {};
        return host.string();
    }
    case Step::Missing:
        break;
    }
    // Cut before it is checked, so a long name is judged, and later created, in its 8.3 form.
    std::string made = Cut83(part);
    return create && IsDosName(made) ? (root / made).string() : std::string();
}

SimFiles::SimFiles() {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    if (!ec) MapDrive('C', here.string());
}

SimFiles::~SimFiles() {
    for (auto& [h, f] : open_)
        std::fclose(f.file);
}

// An empty host folder takes the drive away together with its current directory. Mapping a letter
// again replaces its root and sets its directory anew.
void SimFiles::MapDrive(char letter, const std::string& hostFolder) {
    char d = UpperLetter(letter);
    if (hostFolder.empty()) {
        drives_.erase(d);
        directories_.erase(d);
        return;
    }
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(hostFolder, ec), ec);
    if (ec) root = fs::path(hostFolder);
    drives_[d] = root;
    // Start where the host is when that lies on the drive, so that relative names mean what
    // they mean to the host.
    std::vector<std::string>& dir = directories_[d];
    dir.clear();
    fs::path here = fs::weakly_canonical(fs::current_path(ec), ec);
    if (ec) return;
    fs::path inside = here.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return;
    // "." appears when the host stands at the root itself, and leaves the list empty. With root
    // /home/me and the host in /home/me/work/src the directory becomes WORK\SRC.
    for (const fs::path& part : inside)
        if (part != ".") dir.push_back(Upper(part.string()));
    if (JoinedLength(dir, dir.size()) > kMaxDirectory) dir.clear(); // out of DOS's reach
}

// Works in two passes: the first splits the name into parts as text, the second walks them through
// the host folders. A missing last part is no error: exists is false and host is the path a new
// entry would get. A missing part before it is an error.
SimFiles::Resolved SimFiles::Resolve(const std::string& name) const {
    Resolved r;
    if (name.empty()) {
        r.error = kFileNotFound;
        return r;
    }
    std::size_t pos = 0;
    char drive = current_;
    if (name.size() >= 2 && name[1] == ':' && IsLetter(name[0])) {
        drive = UpperLetter(name[0]);
        pos = 2;
    }
    auto root = drives_.find(drive);
    if (root == drives_.end()) {
        r.error = kInvalidDrive;
        return r;
    }
    r.drive = drive;

    std::vector<std::string> parts;
    // Without a leading separator the name starts in that drive's own current directory, so
    // D:A.TXT depends on it and D:\A.TXT does not.
    if (pos >= name.size() || !IsSeparator(name[pos])) {
        auto dir = directories_.find(drive);
        if (dir != directories_.end()) parts = dir->second;
    }
    // These carry host spellings, so NormalPart is not applied to them again; it would drop a
    // trailing dot that belongs to the host's name.
    std::size_t known = parts.size(); // these are resolved already
    while (pos < name.size()) {
        std::size_t end = pos;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        std::string piece = name.substr(pos, end - pos);
        pos = end + 1;
        if (piece.empty() || piece == ".") continue;
        // Undone as text before the walk, so a folder cancelled by ".." is not looked up. Going
        // above the root is an error.
        if (piece == "..") {
            if (parts.empty()) {
                r.error = kPathNotFound;
                return r;
            }
            parts.pop_back();
            // A part added after going up is new: from A\B the name ..\X lowers known to 1, so
            // that X is normalised.
            known = std::min(known, parts.size());
            continue;
        }
        parts.push_back(piece);
    }

    const fs::path& top = root->second;
    fs::path host = top;
    std::error_code ec;
    // Stays true when there are no parts, which is the drive's root. Callers know the root by its
    // empty parts, and those that create, delete or rename refuse it.
    r.exists = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string part = i < known ? parts[i] : NormalPart(parts[i]);
        if (part.empty() || HasBadCharacter(part)) {
            // DOS tells a bad file name from a bad folder on the way to it.
            r.error = last ? kFileNotFound : kPathNotFound;
            return r;
        }
        std::string found;
        Step step = Lookup(top, host, part, found);
        if (step == Step::Refused) {
            r.error = kAccessDenied;
            return r;
        }
        if (step == Step::Found) {
            host /= found;
            // Records the entry found, not the name asked for, so a lookup that succeeded by its
            // cut form reports that form.
            r.parts.push_back(Upper(found));
            if (!last && !fs::is_directory(host, ec)) {
                r.error = kPathNotFound;
                return r;
            }
        } else if (last) {
            // Whether the new name is a valid one is left to the callers, which ask IsDosName
            // before they create anything.
            std::string created = Cut83(part);
            host /= created;
            r.parts.push_back(created);
            r.exists = false;
        } else {
            r.error = kPathNotFound;
            return r;
        }
        // Checked on the way, so that a deep host tree costs no more than DOS could reach.
        std::size_t length = JoinedLength(r.parts, r.parts.size());
        bool directory = !last || (r.exists && fs::is_directory(host, ec));
        // The 3 counts the drive, colon and backslash in front of the joined parts. A directory
        // has to keep the shorter limit as well.
        if ((directory && length > kMaxDirectory) || 3 + length > kMaxPath) {
            r.error = kPathNotFound;
            return r;
        }
    }
    r.host = host;
    return r;
}

// The root keeps its backslash, C:\, while a deeper directory has none at its end, C:\DOCS.
std::string SimFiles::DosForm(char drive, const std::vector<std::string>& parts) const {
    std::string s{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) s += '\\';
        s += parts[i];
    }
    return s;
}

// Puts together remembered bits and what the host shows now; -1 means there is nothing there or
// the host could not tell.
int SimFiles::AttributesOf(const fs::path& host) const {
    std::error_code ec;
    fs::file_status st = fs::status(host, ec);
    if (ec || !fs::exists(st)) return -1;
    auto remembered = attributes_.find(Key(host));
    int attr = 0;
    if (fs::is_directory(st)) {
        attr = ATTR_DIRECTORY | (remembered != attributes_.end() ? remembered->second : 0);
    } else {
        // A file with no record reports the archive bit, as a newly made one would.
        attr = remembered != attributes_.end() ? remembered->second : ATTR_ARCHIVE;
        // For a file the read-only bit comes from the host's permissions each time, so a change
        // made outside shows. For a directory it is only remembered.
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) attr |= ATTR_READONLY;
    }
    std::string leaf = host.filename().string();
    // Names that begin with a dot are hidden on the host, so they are reported as hidden here too.
    if (leaf.size() > 1 && leaf[0] == '.' && leaf != "..") attr |= ATTR_HIDDEN;
    return attr;
}

bool SimFiles::IsOpen(const fs::path& host) const {
    for (const auto& [h, f] : open_) {
        std::error_code ec;
        // Compares the files themselves rather than their paths, so a file opened under another
        // name or through a link is recognised.
        if (fs::equivalent(f.host, host, ec) && !ec) return true;
    }
    return false;
}

// Gives the host path behind a DOS name, or an empty string. Without create it must be an existing
// regular file; with create a new valid name will do, but a file that is read-only or open here is
// refused.
std::string SimFiles::HostFile(const std::string& name, bool create) {
    Resolved r = Resolve(name);
    std::error_code ec;
    if (r.error || r.parts.empty()) return {};
    if (r.exists) {
        if (!fs::is_regular_file(r.host, ec)) return {};
        if (create && ((AttributesOf(r.host) & ATTR_READONLY) || IsOpen(r.host))) return {};
    } else if (!create || !IsDosName(r.parts.back())) {
        return {};
    }
    return r.host.string();
}

// One name is lent at a time: a new call replaces the last, and an empty name ends the loan.
void SimFiles::LendHostFile(const std::string& name, const std::string& hostPath) {
    lentName_ = name;
    lentHost_ = hostPath;
}

FileHandle SimFiles::OpenFile(const std::string& name, OpenMode mode, int& dosError) {
    Resolved r = Resolve(name);
    std::error_code ec;
    fs::path path;
    // Tested before r.error, so a lent name opens for reading even when it resolves to nothing.
    // The match is exact, letter case included.
    if (mode == OpenMode::Read && !lentName_.empty() && name == lentName_) {
        path = lentHost_;
    } else if (!r.error && mode == OpenMode::Create) {
        if (r.parts.empty()) {
            dosError = kAccessDenied;
            return HFILE_ERROR;
        }
        if (r.exists) {
            // These tests must come before fopen, because "wb" empties an existing file as it
            // opens it.
            if (!fs::is_regular_file(r.host, ec) ||
                (AttributesOf(r.host) & (ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM)) ||
                IsOpen(r.host)) {
                dosError = kAccessDenied;
                return HFILE_ERROR;
            }
        } else if (!IsDosName(r.parts.back())) {
            dosError = kPathNotFound;
            return HFILE_ERROR;
        }
        path = r.host;
    } else if (!r.error && r.exists) {
        if (!fs::is_regular_file(r.host, ec) ||
            (mode == OpenMode::Write && (AttributesOf(r.host) & ATTR_READONLY))) {
            dosError = kAccessDenied;
            return HFILE_ERROR;
        }
        path = r.host;
    } else {
        dosError = r.error ? r.error : kFileNotFound;
        return HFILE_ERROR;
    }

    // "r+b" keeps the contents and needs an existing file, while "wb" makes or empties one. The b
    // keeps line ends as they are.
    const char* how = mode == OpenMode::Read ? "rb" : mode == OpenMode::Write ? "r+b" : "wb";
    // Cleared so that a failure which sets no errno is not read as an older error; 0 ends as file
    // not found.
    errno = 0;
    std::FILE* f = std::fopen(path.string().c_str(), how);
    if (!f) {
        int e = errno;
        if (e == ENOENT) {
            dosError = kFileNotFound;
        } else if (e == ENOTDIR) {
            dosError = kPathNotFound;
        } else if (e == EACCES || e == EPERM || e == EISDIR || e == EROFS) {
            dosError = kAccessDenied;
        } else if (e == EMFILE || e == ENFILE) {
            dosError = 4;
        } else {
            dosError = kFileNotFound;
        }
        return HFILE_ERROR;
    }
    if (mode == OpenMode::Create) {
        // A created file starts afresh, without bits remembered for an earlier file of that path.
        attributes_.erase(Key(path));
    } else if (mode == OpenMode::Write) {
        // Only a record needs the bit set; a file without one reports it anyway.
        if (auto it = attributes_.find(Key(path)); it != attributes_.end())
            it->second |= ATTR_ARCHIVE;
    }
    FileHandle h = next_++;
    open_[h] = {f, path};
    dosError = 0;
    return h;
}

long SimFiles::FileLength(FileHandle file) {
    auto it = open_.find(file);
    if (it == open_.end()) return -1;
    std::FILE* f = it->second.file;
    // The position is noted first and restored afterwards, so asking for the length does not
    // disturb reading or writing.
    long here = std::ftell(f);
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return length;
}

long SimFiles::Read(FileHandle file, char* buffer, long count) {
    auto it = open_.find(file);
    // A negative count would become a huge size in the cast below.
    if (it == open_.end() || count < 0) return -1;
    std::FILE* f = it->second.file;
    std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(count), f);
    // A short count at the end of the file is a normal result; only a stream error gives -1.
    if (n < static_cast<std::size_t>(count) && std::ferror(f)) return -1;
    return static_cast<long>(n);
}

// Written through at once, so that a failure shows in the call that caused it.
long SimFiles::Write(FileHandle file, const char* buffer, long count) {
    auto it = open_.find(file);
    if (it == open_.end() || count < 0) return -1;
    std::FILE* f = it->second.file;
    std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(count), f);
    if (std::fflush(f) != 0 || std::ferror(f)) return -1;
    return static_cast<long>(n);
}

void SimFiles::Close(FileHandle file) {
    auto it = open_.find(file);
    // An unknown handle is ignored, so closing twice does not reach fclose with a dead stream.
    if (it == open_.end()) return;
    std::fclose(it->second.file);
    open_.erase(it);
}

bool SimFiles::DeleteFile(const std::string& name) {
    std::error_code ec;
    Resolved r = Resolve(name);
    if (r.error || !r.exists || r.parts.empty()) return false;
    const fs::path& path = r.host;
    // The host may well allow removing a read-only or open file, so the DOS refusals are made
    // here.
    if (!fs::is_regular_file(path, ec) || (AttributesOf(path) & ATTR_READONLY) || IsOpen(path))
        return false;
    if (!fs::remove(path, ec)) return false;
    // Otherwise a later file of the same name would inherit these bits.
    attributes_.erase(Key(path));
    return true;
}

int SimFiles::GetFileAttributes(const std::string& name) {
    Resolved r = Resolve(name);
    return !r.error && r.exists ? AttributesOf(r.host) : -1;
}

std::string SimFiles::GetCurrentDirectory() {
    return GetDriveDirectory(current_ - 'A' + 1);
}

void SimFiles::Fill(const Entry& entry, FindRecord& record) const {
    std::error_code ec;
    int attr = AttributesOf(entry.host);
    // The entry can vanish after NextMatch has looked at it; its attribute is then reported as 0.
    record.attribute = static_cast<std::uint8_t>(attr < 0 ? 0 : attr);
    record.time = 0;
    record.date = 0;
    std::uintmax_t size = (attr & ATTR_DIRECTORY) ? 0 : fs::file_size(entry.host, ec);
    // The record's size has 32 bits, so a larger file shows 0xFFFFFFFF, and one whose size cannot
    // be read shows 0.
    record.size = ec ? 0 : static_cast<std::uint32_t>(std::min<std::uintmax_t>(size, 0xFFFFFFFF));
    std::size_t n = std::min<std::size_t>(entry.name.size(), sizeof record.name - 1);
    std::copy(entry.name.begin(), entry.name.begin() + static_cast<std::ptrdiff_t>(n), record.name);
    record.name[n] = '\0';
}

// Entries gone since the listing are passed over; attributes are read when an entry is reported.
bool SimFiles::NextMatch(Search& search, FindRecord& record) const {
    constexpr int kOnlyWhenAsked = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
    while (search.next < search.entries.size()) {
        // Advanced before the tests, so that an entry passed over is not looked at again.
        const Entry& e = search.entries[search.next++];
        int attr = AttributesOf(e.host);
        // Skips an entry with a hidden, system or directory bit that was not asked for: a hidden
        // directory needs both bits. Read-only and archive never keep an entry out.
        if (attr < 0 || (attr & kOnlyWhenAsked & ~search.attributes)) continue;
        Fill(e, record);
        return true;
    }
    return false;
}

// Lists and sorts the matches once and keeps them for FindNext, so entries made later do not
// appear in a running search.
bool SimFiles::FindFirst(const std::string& pattern, int attributes, FindRecord& record) {
    // Ends a search the record still carries, so record.search must hold 0 or an earlier token on
    // entry.
    FindClose(record);
    std::string dir;
    std::string leaf = pattern;
    std::size_t cut = pattern.find_last_of("\\/");
    if (cut != std::string::npos) {
        // The separator stays with the directory: C:\*.TXT searches the root C:\, while C: alone
        // would mean the drive's current directory.
        dir = pattern.substr(0, cut + 1);
        leaf = pattern.substr(cut + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':' && IsLetter(pattern[0])) {
        dir = pattern.substr(0, 2);
        leaf = pattern.substr(2);
    }
    DosTemplate tmpl;
    if (!MakeDosTemplate(leaf, tmpl)) return false;
    Resolved d = Resolve(dir.empty() ? "." : dir);
    std::error_code ec;
    if (d.error || !d.exists || !fs::is_directory(d.host, ec)) return false;

    Search search;
    search.attributes = attributes;
    std::vector<std::pair<Entry, std::string>> found; // with the host spelling, for the order
    for (fs::directory_iterator it(d.host, ec), end; !ec && it != end; it.increment(ec)) {
        std::string spelling = it->path().filename().string();
        std::string name = Upper(spelling);
        if (!IsDosName(name) || !DosTemplateMatches(tmpl, name)) continue;
        if (LeadsOut(it->path(), drives_.at(d.drive))) continue;
        found.push_back({{name, it->path()}, spelling});
    }
    // Ordered by DOS name and then by host spelling, which puts names that differ only in case
    // side by side. The loop after it keeps the first, so Readme.txt and readme.txt are listed
    // once.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.name != b.first.name ? a.first.name < b.first.name : a.second < b.second;
    });
    for (const auto& [entry, spelling] : found)
        if (search.entries.empty() || search.entries.back().name != entry.name)
            search.entries.push_back(entry);

    // No search is stored without a first match, so a failed call leaves record.search at 0 and
    // nothing to close.
    if (!NextMatch(search, record)) return false;
    record.search = NewSearchToken();
    searches_[record.search] = std::move(search);
    return true;
}

bool SimFiles::FindNext(FindRecord& record) {
    auto it = searches_.find(record.search);
    if (it != searches_.end() && NextMatch(it->second, record)) return true;
    // The end of the list closes the search, so further calls with this record also return false.
    FindClose(record);
    return false;
}

void SimFiles::FindClose(FindRecord& record) {
    searches_.erase(record.search);
    record.search = 0;
}

bool SimFiles::SetFileAttributes(const std::string& name, int attributes) {
    constexpr int kSettable = ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE;
    if (attributes & ~kSettable) return false;
    Resolved r = Resolve(name);
    std::error_code ec;
    if (r.error || !r.exists || r.parts.empty()) return false;
    if (fs::is_directory(r.host, ec)) {
        // For a directory the bits are only remembered, read-only included; the host's permissions
        // stay as they are.
        attributes_[Key(r.host)] = attributes;
        return true;
    }
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Setting read-only takes the write permission from owner, group and others, but clearing it
    // gives it back to the owner alone: 0666 becomes 0444 and then 0644.
    if (attributes & ATTR_READONLY)
        fs::permissions(r.host, kWrite, fs::perm_options::remove, ec);
    else
        fs::permissions(r.host, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) return false;
    // Read-only is left out because AttributesOf takes it from the permissions. A stored 0 counts
    // too: it turns off the archive bit that a file without a record reports.
    attributes_[Key(r.host)] = attributes & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE);
    return true;
}

bool SimFiles::RenameFile(const std::string& oldName, const std::string& newName) {
    Resolved from = Resolve(oldName);
    Resolved to = Resolve(newName);
    std::error_code ec;
    if (from.error || to.error || !from.exists || from.parts.empty()) return false;
    // An existing target is refused here, since a host rename may silently replace it.
    if (from.drive != to.drive || to.exists || to.parts.empty()) return false;
    if (!IsDosName(to.parts.back()) || !fs::is_regular_file(from.host, ec) || IsOpen(from.host))
        return false;
    fs::rename(from.host, to.host, ec);
    if (ec) return false;
    if (auto it = attributes_.find(Key(from.host)); it != attributes_.end()) {
        // Copied before the erase, which invalidates it, and then stored under the new path so
        // that the file keeps its attributes.
        int bits = it->second;
        attributes_.erase(it);
        attributes_[Key(to.host)] = bits;
    }
    return true;
}

bool SimFiles::CreateDirectory(const std::string& path) {
    Resolved r = Resolve(path);
    if (r.error || r.exists || r.parts.empty() || !IsDosName(r.parts.back())) return false;
    // Resolve holds a missing last part only to the limit for a whole path; as a directory it must
    // keep the shorter one.
    if (JoinedLength(r.parts, r.parts.size()) > kMaxDirectory) return false;
    std::error_code ec;
    return fs::create_directory(r.host, ec) && !ec;
}

bool SimFiles::RemoveDirectory(const std::string& path) {
    Resolved r = Resolve(path);
    std::error_code ec;
    if (r.error || !r.exists || r.parts.empty() || !fs::is_directory(r.host, ec)) return false;
    // DOS refuses to remove a drive's current directory.
    auto current = directories_.find(r.drive);
    // Both lists hold upper-cased host names, so comparing parts is enough.
    if (current != directories_.end() && current->second == r.parts) return false;
    if (!fs::is_empty(r.host, ec) || ec) return false;
    if (!fs::remove(r.host, ec)) return false;
    attributes_.erase(Key(r.host));
    return true;
}

// Changes the directory of the drive that path names, without making that drive current; the host
// process stays in its own folder.
bool SimFiles::SetCurrentDirectory(const std::string& path) {
    Resolved r = Resolve(path);
    std::error_code ec;
    if (r.error || !r.exists || !fs::is_directory(r.host, ec)) return false;
    directories_[r.drive] = r.parts;
    return true;
}

int SimFiles::GetCurrentDrive() {
    return current_ - 'A' + 1;
}

// Drives count from 1 for A to 26 for Z. An unmapped one is refused and the current drive stays.
bool SimFiles::SetCurrentDrive(int drive) {
    if (drive < 1 || drive > 26) return false;
    char letter = static_cast<char>('A' + drive - 1);
    if (!drives_.count(letter)) return false;
    current_ = letter;
    return true;
}

std::string SimFiles::GetDriveDirectory(int drive) {
    if (drive < 1 || drive > 26) return {};
    char letter = static_cast<char>('A' + drive - 1);
    if (!drives_.count(letter)) return {};
    auto dir = directories_.find(letter);
    // A mapped drive without a stored directory is at its root.
    return DosForm(letter, dir != directories_.end() ? dir->second : std::vector<std::string>{});
}

// The last part need not exist, which lets a Save As dialog get the full path of a new file.
std::string SimFiles::GetFullPathName(const std::string& name) {
    Resolved r = Resolve(name);
    return r.error ? std::string() : DosForm(r.drive, r.parts);
}

} // namespace tavrin::sim
