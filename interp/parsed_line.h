// The record filled for one command line and read by every handler.
#pragma once
#include <cstdint>

#include "interp/status.h"

namespace tavrin {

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
};

// The shared 256-byte text buffer for expression results and line copies.
extern char g_scratch[MAX_LINE + 1];

// Drops the atoms of the record's string parameters and bare words.
void ReleaseLineAtoms(ParsedLine& line);

} // namespace tavrin
