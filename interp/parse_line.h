// Reads one script line: skipped lines, assignments and command lines with their parameters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/parsed_line.h"

namespace tavrin {

StatusCode ParseLine(const char* text, ParsedLine& line);

// What one parse of a command line found, kept so that the next parse of the same text can
// take over every parameter whose evaluation read no variable and no keyword: such a parameter
// comes out the same every time. The others are evaluated again.
struct ParameterPlan {
    bool fixed = false;
    // A plain named variable standing alone: its value is all that changes.
    bool variable = false;
    std::int16_t kind = 0;
    std::int32_t value = 0;
    std::int16_t varKind = VAR_NONE;
    std::int16_t varIndex = VAR_NONE;
    ScanResult next = 0;
    std::string text;  // of a fixed string parameter or bare word
    std::uint32_t hash = 0;  // of text in the string table
};

struct LinePlan {
    int offset = -1;  // where in the script line the parsed text starts
    bool recorded = false;
    std::int16_t code = 0;
    int afterWord = 0;
    ScanResult firstNext = 0;
    std::vector<ParameterPlan> parameters;
};

// ParseLine over text, which must be the same text every time it is called with this plan.
StatusCode ParseLineWithPlan(const char* text, ParsedLine& line, LinePlan& plan);

// Counts reads of variables and keyword values: a parameter whose evaluation leaves it unchanged
// does not depend on the state of the run.
extern std::uint32_t g_stateReads;

} // namespace tavrin
