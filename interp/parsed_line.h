// The record filled for one command line and read by every handler.
#pragma once
#include <cstdint>
#include <string_view>

#include "interp/status.h"

namespace tavrin {

struct LinePlan;

inline constexpr int MAX_PARAMETERS = 32;
inline constexpr int MAX_LINE = 255;

struct ParsedLine {
    std::int16_t code = 0;
    std::int16_t count = 0;
    std::int16_t kind[MAX_PARAMETERS] = {};
    std::int32_t value[MAX_PARAMETERS] = {};
    // One more than the parameters, for the end marker.
    std::int16_t position[MAX_PARAMETERS + 1] = {};
    std::int16_t varKind[MAX_PARAMETERS] = {};
    std::int16_t varIndex[MAX_PARAMETERS] = {};

    // Each string parameter's and bare word's text as evaluated, in its own letter case: the
    // string table hands back the first spelling of an equal text, which would make IF's EQ and
    // NE ignore case.
    std::int16_t textStart[MAX_PARAMETERS] = {};
    std::int16_t textLength[MAX_PARAMETERS] = {};
    int textsUsed = 0;
    char texts[MAX_PARAMETERS * (MAX_LINE + 1)] = {};

    // The parse made no atoms (value holds 0 for every text): the handler reads its texts here.
    bool noAtoms = false;
    // The plan the record was put together from, when every parameter came from it; null when
    // the line was parsed.
    LinePlan* plan = nullptr;
};

// The text of string parameter or bare word i as it was evaluated.
inline std::string_view ParameterText(const ParsedLine& line, int i) {
    return {line.texts + line.textStart[i], static_cast<std::size_t>(line.textLength[i])};
}

// The shared 256-byte text buffer for expression results and line copies.
extern char g_scratch[MAX_LINE + 1];

void ReleaseAtomsOf(ParsedLine& line);
// Drops the atoms of the record's string parameters and bare words.
inline void ReleaseLineAtoms(ParsedLine& line) {
    if (!line.noAtoms && line.count > 0) ReleaseAtomsOf(line);
}

} // namespace tavrin
