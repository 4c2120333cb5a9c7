// GETENTRY and SETENTRY: one entry of WIN.INI or of a private profile file.
#include <string>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/command_table.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// Parameter i, cut to NAME_TEXT characters. An empty text is an error, so SETENTRY cannot write an
// empty value.
StatusCode ReadProfileText(const ParsedLine& line, int i, std::string& text) {
    text = ParameterText(line, i);
    if (text.empty()) return ERR_EMPTY_STRING;
    if (text.size() > NAME_TEXT) text.resize(NAME_TEXT);
    return STATUS_OK;
}

} // namespace

StatusCode ProfileEntryCommand(ParsedLine& line) {
    if (line.count < 3) return ERR_MISSING_PARAMETER;
    // This covers GETENTRY's target too: the variable must pass as a string parameter here and as
    // a string variable below.
    for (int i = 0; i < line.count; ++i)
        if (line.kind[i] != PARAM_STRING) return ERR_INVALID_PARAMETER;
    bool get = line.code == CMD_GETENTRY;
    std::int16_t target = line.varKind[2];
    if (get && !IsStringVariable(target)) return ERR_INVALID_PARAMETER;

    std::string section;
    std::string key;
    std::string value;
    std::string file;
    if (StatusCode s = ReadProfileText(line, 0, section); s != STATUS_OK) return s;
    if (StatusCode s = ReadProfileText(line, 1, key); s != STATUS_OK) return s;
    // For GETENTRY the third parameter is just the place for the answer, so its present text is
    // not read and may be empty.
    if (!get)
        if (StatusCode s = ReadProfileText(line, 2, value); s != STATUS_OK) return s;
    // A fourth parameter names the private file; without it the entry is in WIN.INI. Further
    // strings are ignored.
    bool privateFile = line.count > 3;
    if (privateFile)
        if (StatusCode s = ReadProfileText(line, 3, file); s != STATUS_OK) return s;

    SystemApi& system = *Os().system;
    if (!get) {
        bool written = privateFile ? system.WritePrivateProfileString(section, key, value, file)
                                   : system.WriteProfileString(section, key, value);
        return written ? STATUS_OK : ERR_COMMAND_FAILED;
    }
    // A missing entry gives the empty default, so the script receives an empty text and not an
    // error.
    std::string text = privateFile ? system.GetPrivateProfileString(section, key, "", file)
                                   : system.GetProfileString(section, key, "");
    if (text.size() > NAME_TEXT) text.resize(NAME_TEXT);
    return StoreStringVariable(target, line.varIndex[2], text);
}

} // namespace tavrin
