// SETDIRECTORY, CHDIR, CD, MKDIR, MD, RMDIR, RD, REMOVE, DEL, DELETE and SETATTR.
#include <algorithm>
#include <string>
#include <string_view>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/command_table.h"
#include "interp/run_state.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

struct AttributeWord {
    std::string_view word;
    int bit; // 0: clears the value
};

constexpr AttributeWord kAttributeWords[] = {
    {"READONLY", ATTR_READONLY}, {"HIDDEN", ATTR_HIDDEN}, {"SYSTEM", ATTR_SYSTEM},
    {"ARCHIVE", ATTR_ARCHIVE},   {"NORMAL", 0},
};

// A path with a drive changes that drive's directory and then makes the drive current. The
// command fails unless both happen: reporting success for a directory change that failed would
// leave the next command (a DEL *.* say) working in another directory than the script thinks.
// A bare drive (D:) only switches drives.
StatusCode ChangeDirectory(const std::string& path) {
    FileApi& files = *Os().files;
    bool changed = files.SetCurrentDirectory(path);
    int drive = path.size() >= 2 && path[0] >= 'A' && path[0] <= 'Z' && path[1] == ':'
                    ? path[0] - 'A' + 1
                    : 0;
    if (!drive) return changed ? STATUS_OK : ERR_DOS;
    if (!changed && path.size() > 2) return ERR_DOS;
    files.SetCurrentDrive(drive);
    return files.GetCurrentDrive() == drive ? STATUS_OK : ERR_DOS;
}

} // namespace

StatusCode DirectoryCommand(ParsedLine& line) {
    // No parameter is an invalid one here, as these commands have always answered.
    if (line.count == 0) return ERR_INVALID_PARAMETER;
    std::string path;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, path); s != STATUS_OK) return s;
    std::replace(path.begin(), path.end(), '\\', '/');
    AnsiUpper(path);

    FileApi& files = *Os().files;
    switch (line.code) {
    case CMD_MKDIR:
    case CMD_MD:
        return files.CreateDirectory(path) ? STATUS_OK : ERR_DOS;
    case CMD_RMDIR:
    case CMD_RD:
    case CMD_REMOVE:
        return files.RemoveDirectory(path) ? STATUS_OK : ERR_DOS;
    default:
        return ChangeDirectory(path);
    }
}

StatusCode DeleteCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::string pattern;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, pattern); s != STATUS_OK) return s;

    g_fileCounter = 0;
    FileApi& files = *Os().files;
    std::string dir = DirectoryPart(pattern);
    FindRecord found;
    for (bool more = files.FindFirst(pattern, 0, found); more; more = files.FindNext(found)) {
        // A file that cannot be deleted (read-only) stays, is counted and is no error.
        files.DeleteFile(dir + found.name);
        ++g_fileCounter;
    }
    return STATUS_OK;
}

StatusCode SetAttrCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (!IsTextParameter(line, 0)) return ERR_INVALID_PARAMETER;
    for (int i = 1; i < line.count; ++i)
        if (line.kind[i] != PARAM_WORD) return ERR_INVALID_PARAMETER;
    std::string name;
    if (StatusCode s = ReadTextParameter(line, 0, ATTR_TEXT, name); s != STATUS_OK) return s;

    int value = 0;
    for (int i = 1; i < line.count; ++i) {
        std::string word;
        if (StatusCode s = ReadTextParameter(line, i, ATTR_TEXT, word); s != STATUS_OK) return s;
        const AttributeWord* known = nullptr;
        for (const AttributeWord& a : kAttributeWords)
            if (EqualIgnoreCase(word, a.word)) known = &a;
        if (!known) return ERR_INVALID_PARAMETER;
        value = known->bit ? value | known->bit : 0;
    }
    // A file whose attributes could not be set is reported: the script would otherwise take a
    // misspelt name for a protected file.
    return Os().files->SetFileAttributes(name, value) ? STATUS_OK : ERR_DOS;
}

} // namespace tavrin
