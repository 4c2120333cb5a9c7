/*
 * Turns parsed parameters into the texts and indexes that commands work with, takes paths apart
 * and joins them, and restores the current place after a command. The readers check a parameter's
 * kind before they use its value. DriveOf also serves SavedPlace, whose destructor uses it to find
 * the drive to return to.
 */
#include "commands/file_parameters.h"

#include "interp/atoms.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

bool IsTextParameter(const ParsedLine& line, int i) {
    return line.kind[i] == PARAM_STRING || line.kind[i] == PARAM_WORD;
}

StatusCode ReadTextParameter(const ParsedLine& line, int i, std::size_t max, std::string& text) {
    if (line.kind[i] == PARAM_STRING) {
        text = ParameterText(line, i);
        if (text.empty()) return ERR_EMPTY_STRING;
    } else if (line.kind[i] == PARAM_WORD) {
        // A bare word holds only an atom, in the low 16 bits of its value.
        text = Atoms().Name(static_cast<Atom>(line.value[i] & 0xFFFF));
        if (text.empty()) return STATUS_FATAL;
    } else {
        return ERR_INVALID_PARAMETER;
    }
    if (text.size() > max) text.resize(max);
    return STATUS_OK;
}

bool ReadIndexParameter(const ParsedLine& line, int i, std::int16_t& index) {
    if (line.kind[i] != PARAM_INTEGER) return false;
    index = ElementIndex(line.value[i]);
    return true;
}

std::string DirectoryPart(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/:");
    // The separator is kept so that a bare name can be appended directly: "D:X" gives "D:", and
    // "X" gives an empty text.
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '\\' || dir.back() == '/') return dir + name;
    return dir + "\\" + name;
}

int DriveOf(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return 0;
    char c = path[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}

SavedPlace::SavedPlace() : place_(Os().files->GetCurrentDirectory()) {}

SavedPlace::~SavedPlace() {
    if (place_.empty()) return;
    FileApi& files = *Os().files;
    // A place without a drive letter gives 0 and leaves the drive as it is.
    if (int drive = DriveOf(place_)) files.SetCurrentDrive(drive);
    files.SetCurrentDirectory(place_);
}

} // namespace tavrin
