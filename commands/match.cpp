// MATCH: one file of a pattern per call, the walk kept from one call to the next.
#include <string>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The pattern of the walk in progress (empty: none) and the search that carries it.
std::string g_matchPattern;
FindRecord g_matchRecord;

} // namespace

void ResetMatch() {
    g_matchPattern.clear();
    if (g_matchRecord.search && Os().files) Os().files->FindClose(g_matchRecord);
    g_matchRecord = FindRecord{};
}

StatusCode MatchCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (!IsTextParameter(line, 0)) return ERR_INVALID_PARAMETER;
    std::int16_t target = line.varKind[1];
    if (!IsStringVariable(target)) return ERR_INVALID_PARAMETER;
    std::string pattern;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, pattern); s != STATUS_OK) return s;

    FileApi& files = *Os().files;
    bool found = false;
    if (EqualIgnoreCase(pattern, g_matchPattern)) {
        found = files.FindNext(g_matchRecord);
    } else {
        g_matchPattern = pattern;
        found = files.FindFirst(pattern, 0, g_matchRecord);
    }
    if (!found) {
        // The walk has run out: the empty name, and the next call starts again.
        g_matchPattern.clear();
        g_matchRecord.name[0] = '\0';
    }
    StoreStringVariable(target, line.varIndex[1], g_matchRecord.name);
    return STATUS_OK;
}

} // namespace tavrin
