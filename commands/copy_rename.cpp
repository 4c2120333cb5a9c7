// COPY, REN and RENAME: every file that a pattern matches, named after a name pattern.
#include "commands/copy_rename.h"

#include <memory>
#include <new>
#include <string>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/run_state.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr long kCopyBuffer = 32768;
constexpr int kTemplate = 12; // name 0-7, dot 8, extension 9-11

// Lays a name out on the twelve places of an 8.3 name.
void LayOut(std::string_view text, char out[kTemplate]) {
    for (int i = 0; i < kTemplate; ++i)
        out[i] = ' ';
    int pos = 0;
    bool dot = false;
    for (char c : text) {
        if (c == '.') {
            if (dot) break;
            dot = true;
            out[8] = '.';
            pos = 9;
            continue;
        }
        if (pos < (dot ? kTemplate : 8)) out[pos++] = c;
    }
}

// A pattern taken apart: the directory as a full path ("C:\DATA"), its drive and the name
// pattern.
struct SplitPath {
    std::string directory;
    int drive = 0;
    std::string name;
};

// The directory is made a full path at once: the algorithm makes other directories current
// before it uses it, so a relative one would later be read from the wrong place.
StatusCode Split(const std::string& text, SplitPath& out) {
    FileApi& files = *Os().files;
    std::size_t cut = text.find_last_of("\\/:");
    std::string dir;
    if (cut == 1 && text[1] == ':') {
        out.drive = DriveOf(text);
        if (!out.drive || !files.SetCurrentDrive(out.drive)) return ERR_DOS;
        out.directory = files.GetDriveDirectory(out.drive);
        out.name = text.substr(2);
        return out.directory.empty() ? ERR_DOS : STATUS_OK;
    }
    if (cut != std::string::npos) {
        dir = text.substr(0, cut);
        out.name = text.substr(cut + 1);
    } else {
        out.name = text;
    }
    out.drive = DriveOf(dir);
    if (!out.drive) out.drive = files.GetCurrentDrive();
    std::string rest = DriveOf(dir) ? dir.substr(2) : dir;
    if (cut != std::string::npos && (rest.empty() || rest[0] == '\\' || rest[0] == '/')) {
        // Rooted ("\DATA", "C:\DATA"), or a root ("\", "C:\").
        out.directory =
            std::string{static_cast<char>('A' + out.drive - 1), ':'} + (rest.empty() ? "\\" : rest);
        return STATUS_OK;
    }
    std::string current = files.GetDriveDirectory(out.drive);
    if (current.empty()) return ERR_DOS;
    out.directory = rest.empty() ? current : JoinPath(current, rest);
    return STATUS_OK;
}

bool MakeCurrent(int drive, const std::string& directory) {
    FileApi& files = *Os().files;
    return files.SetCurrentDrive(drive) && files.SetCurrentDirectory(directory);
}

// A text that names an existing directory becomes that directory's full path and \*.*; the
// drive's current directory is left as it was.
void ExpandDirectory(std::string& text) {
    FileApi& files = *Os().files;
    int drive = DriveOf(text);
    if (!drive) drive = files.GetCurrentDrive();
    std::string before = files.GetDriveDirectory(drive);
    if (before.empty() || !files.SetCurrentDirectory(text)) return;
    std::string full = files.GetDriveDirectory(drive);
    files.SetCurrentDirectory(before);
    if (!full.empty()) text = JoinPath(full, "*.*");
}

bool SameFile(const std::string& a, const std::string& b) {
    FileApi& files = *Os().files;
    std::string fullA = files.GetFullPathName(a);
    std::string fullB = files.GetFullPathName(b);
    if (fullA.empty() || fullB.empty()) return EqualIgnoreCase(a, b);
    return EqualIgnoreCase(fullA, fullB);
}

// Copies one open file into another; false when a read or a write fails. Never writes more
// than was read.
bool CopyBytes(FileHandle from, FileHandle to, char* buffer) {
    FileApi& files = *Os().files;
    long got = 0;
    do {
        got = files.Read(from, buffer, kCopyBuffer);
        if (got < 0) return false;
        if (got > 0 && files.Write(to, buffer, got) != got) return false;
    } while (got == kCopyBuffer);
    return true;
}

StatusCode ReadTwoNames(const ParsedLine& line, std::string& first, std::string& second) {
    if (!IsTextParameter(line, 0) || (line.count > 1 && !IsTextParameter(line, 1)))
        return ERR_INVALID_PARAMETER;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, first); s != STATUS_OK) return s;
    if (line.count > 1) return ReadTextParameter(line, 1, NAME_TEXT, second);
    return STATUS_OK;
}

} // namespace

std::string BuildFileName(std::string_view found, std::string_view pattern) {
    if (pattern.empty()) return std::string(found);
    char f[kTemplate];
    char p[kTemplate];
    char out[kTemplate];
    LayOut(found, f);
    LayOut(pattern, p);
    int pos = 0;
    while (pos < kTemplate) {
        if (p[pos] == '*') {
            int end = pos < 8 ? 8 : kTemplate;
            for (; pos < end; ++pos)
                out[pos] = f[pos];
        } else {
            out[pos] = p[pos] == '?' ? f[pos] : p[pos];
            ++pos;
        }
    }
    std::string name;
    for (char c : out)
        if (c != ' ') name += c;
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

StatusCode CopyCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::string source;
    std::string destination = "*.*";
    if (StatusCode s = ReadTwoNames(line, source, destination); s != STATUS_OK) return s;

    SavedPlace saved;
    // No destination means the current directory. Named in full, it stays that directory even
    // when splitting a source such as D:*.TXT makes another drive current first.
    if (line.count < 2) destination = JoinPath(Os().files->GetCurrentDirectory(), "*.*");
    AnsiUpper(source);
    AnsiUpper(destination);
    ExpandDirectory(source);
    ExpandDirectory(destination);
    SplitPath from;
    SplitPath to;
    if (StatusCode s = Split(source, from); s != STATUS_OK) return s;
    if (StatusCode s = Split(destination, to); s != STATUS_OK) return s;
    if (!MakeCurrent(to.drive, to.directory) || !MakeCurrent(from.drive, from.directory))
        return ERR_DOS;

    g_fileCounter = 0;
    FileApi& files = *Os().files;
    Hwnd main = Os().editor->MainWindow();
    FindRecord found;
    for (bool more = files.FindFirst(from.name, 0, found); more; more = files.FindNext(found)) {
        std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBuffer]);
        if (!buffer) {
            files.FindClose(found);
            return ERR_NO_BUFFER_MEMORY;
        }
        std::string target = BuildFileName(found.name, to.name);
        // A file copied onto itself would be emptied before it is read: it is left alone.
        if (!SameFile(JoinPath(from.directory, found.name), JoinPath(to.directory, target))) {
            // A file that cannot be read or written is reported, and no part of a copy stays.
            int dosError = 0;
            FileHandle in = files.OpenFile(found.name, OpenMode::Read, dosError);
            if (in == HFILE_ERROR || !MakeCurrent(to.drive, to.directory)) {
                if (in != HFILE_ERROR) files.Close(in);
                files.FindClose(found);
                return ERR_DOS;
            }
            FileHandle out = files.OpenFile(target, OpenMode::Create, dosError);
            bool copied = out != HFILE_ERROR && CopyBytes(in, out, buffer.get());
            files.Close(in);
            if (out != HFILE_ERROR) files.Close(out);
            if (!copied) {
                if (out != HFILE_ERROR) files.DeleteFile(target);
                files.FindClose(found);
                return ERR_DOS;
            }
            ++g_fileCounter;
            if (!MakeCurrent(from.drive, from.directory)) {
                files.FindClose(found);
                return ERR_DOS;
            }
        }
        buffer.reset();
        Os().windows->PeekMessage(main, PeekKind::All);
    }
    return STATUS_OK;
}

StatusCode RenameCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    std::string source;
    std::string pattern;
    if (StatusCode s = ReadTwoNames(line, source, pattern); s != STATUS_OK) return s;

    SavedPlace saved;
    SplitPath from;
    if (StatusCode s = Split(source, from); s != STATUS_OK) return s;
    if (pattern.find_first_of("\\/:") != std::string::npos) return ERR_INVALID_PARAMETER;
    g_fileCounter = 0;
    if (!MakeCurrent(from.drive, from.directory)) return ERR_DOS;

    FileApi& files = *Os().files;
    FindRecord found;
    for (bool more = files.FindFirst(from.name, 0, found); more; more = files.FindNext(found)) {
        // A rename that fails (the new name exists, or is no name) is skipped and not counted.
        if (files.RenameFile(found.name, BuildFileName(found.name, pattern))) ++g_fileCounter;
    }
    return STATUS_OK;
}

} // namespace tavrin
