// What the line target runs its line in: the simulated desktop, and the states of the variables
// that the fresh and the planned paths are compared in.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "interp/parsed_line.h"
#include "interp/variables.h"
#include "platform/sim/sim_platform.h"

namespace tavrin::fuzz {

inline constexpr int kStates = 3;
// The states one input goes through in turn: plans are recorded in the first and replayed in
// every one, the first included.
inline constexpr int kStateOrder[] = {0, 1, 2, 0};
inline constexpr int kRounds = static_cast<int>(sizeof kStateOrder / sizeof kStateOrder[0]);

// A new desktop, installed.
sim::SimPlatform& FreshPlatform();
sim::SimPlatform& Platform();

// TEMPFILENAME counts up on the desktop: a line that can read it gets a fresh desktop before
// every evaluation, so that the paths compared read the same name.
bool ReadsTempFileName(const char* text);
// A fresh desktop and the same run state for every input, so that an input found does the same
// when it is run alone.
void StartLine(const char* text);
void BeforeEvaluation();

// What a line before leaves in the record, as the run loop hands it over.
void FillWithLeftovers(ParsedLine& line);

// The first words of the line (as split at blanks and commas), as StartLine found them.
const std::vector<std::string>& LineWords();

// Sets the variables the lines read to state 0, 1 or 2; every other variable is 0. Elements
// 900 on hold the line's words in capitals in state 0, in small letters in state 1 and not at
// all in state 2, so that the table's spelling of a word changes from state to state.
void SetState(int state);

// The variables, string variables by their texts (their atoms depend on the table's past).
struct VariableSnapshot {
    VariableTables numbers{};
    std::vector<std::pair<int, std::string>> strings;

    void Take();
    bool SameAs(const VariableSnapshot& other) const;
};

} // namespace tavrin::fuzz
