// Reads one script line: skipped lines, assignments and command lines with their parameters.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interp/expressions.h"
#include "interp/parsed_line.h"
#include "interp/variables.h"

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
    std::int16_t position = 0;
    ScanResult next = 0;
    std::string text;       // of a fixed string parameter or bare word
    std::uint32_t hash = 0; // of text in the string table
};

// The record that a complete plan puts together before it reads the variables, laid out as in
// ParsedLine so that it is copied in a few moves of eight parameters at a time.
struct LineImage {
    static constexpr int kBlock = 8;
    int blocks = 0;
    std::int16_t kind[MAX_PARAMETERS] = {};
    std::int32_t value[MAX_PARAMETERS] = {};
    std::int16_t position[MAX_PARAMETERS] = {};
    std::int16_t varKind[MAX_PARAMETERS] = {};
    std::int16_t varIndex[MAX_PARAMETERS] = {};
    std::int16_t textStart[MAX_PARAMETERS] = {};
    std::int16_t textLength[MAX_PARAMETERS] = {};
    // The fixed texts one after the other, padded to whole blocks of kTextBlock.
    static constexpr std::size_t kTextBlock = 32;
    std::string texts;
    std::size_t textsUsed = 0;
};

// What the first run of an assignment line found. The target is known when its reference read
// no variable; the value is known when its expression read nothing either, and is otherwise
// worked out again, from the variables alone when the expression is made of numbers and named
// variables.
struct AssignmentPlan {
    std::int16_t kind = 0;
    std::int16_t index = 0;
    // The variable stored into, when the index is in range.
    std::int16_t* integer = nullptr;
    std::int32_t* longValue = nullptr;
    Atom* string = nullptr;
    // Not 0: the status that the line gives every time, with nothing stored.
    StatusCode status = 0;
    int value = 0; // offset of the value's text from the variable reference
    enum class Value : std::uint8_t { Evaluate, Fixed, Program } how = Value::Evaluate;
    bool tryProgram = true;
    std::int32_t number = 0;
    std::string text;
    std::uint32_t hash = 0;
    IntProgram program;
};

// What a handler worked out from the parts of a record that are the same every time its plan is
// replayed, kept for the next time; the handler's own to fill (IF: its form, or the failure it
// gives, and where its command part starts; GOTO: where its label is).
struct HandlerNote {
    bool known = false;
    StatusCode status = 0;
    std::uint8_t form = 0;
    std::uint8_t compare = 0;
    std::int16_t commandStart = 0;
    int target = 0;
    int lineCount = 0;
    std::uint64_t atomsGeneration = 0; // of the string table, for what depends on its spellings
};

enum class PlanKind : std::uint8_t {
    Unrecorded,
    Fresh, // parsed afresh every time: what the line is depends on the variables
    Skip,
    Unknown,
    Command,
    Assignment,
};

struct LinePlan {
    int offset = -1; // where in the script line the parsed text starts
    // Kept with the copy of the editor's lines, and dropped when the text changes: what a
    // handler notes about the script holds as long as the plan lives.
    bool ofScript = false;
    PlanKind kind = PlanKind::Unrecorded;
    // Command lines.
    std::int16_t code = 0;
    int afterWord = 0;
    ScanResult firstNext = 0;
    std::vector<ParameterPlan> parameters;
    // Every parameter is fixed or a plain variable: the line is put together without parsing,
    // from the texts of the fixed parameters and the values of the variables.
    bool complete = false;
    std::unique_ptr<LineImage> image;
    std::vector<std::uint8_t> variables;
    std::vector<std::uint8_t> textParameters; // string parameters and bare words
    bool textsFromRecord = false;             // the handler needs no atoms
    HandlerNote note;
    // Assignment lines.
    int head = 0; // offset of the variable reference
    std::unique_ptr<AssignmentPlan> assignment;
};

// Whether the record gets an atom for every string parameter and bare word. A handler that
// reads its texts from the record needs none; when the string table has room for all of them
// the parse then makes none, for the table would end the line as it began it.
enum class LineAtoms : std::uint8_t { Made, AsHandlerNeeds };

// ParseLine over text, which must be the same text every time it is called with this plan.
StatusCode ParseLineWithPlan(const char* text, ParsedLine& line, LinePlan& plan,
                             LineAtoms atoms = LineAtoms::Made);

StatusCode AssignWithPlan(const char* text, AssignmentPlan& plan);
// A complete command plan, as ParseLineWithPlan replays it with LineAtoms::AsHandlerNeeds.
StatusCode ReplayPlan(ParsedLine& line, LinePlan& plan);

// ParseLineWithPlan as the run loop and IF call it, with the lines that need no record taken
// first: skipped lines, assignments, and command lines without parameters.
inline StatusCode ParsePlannedLine(const char* text, ParsedLine& line, LinePlan& plan) {
    switch (plan.kind) {
    case PlanKind::Skip:
        return STATUS_SKIP;
    case PlanKind::Assignment:
        return AssignWithPlan(text + plan.head, *plan.assignment);
    case PlanKind::Command:
        if (plan.parameters.empty()) {
            line.code = plan.code;
            line.count = 0;
            line.textsUsed = 0;
            line.position[0] = SCAN_END;
            line.noAtoms = false;
            line.plan = &plan;
            return STATUS_OK;
        }
        if (plan.complete) return ReplayPlan(line, plan);
        break;
    default:
        break;
    }
    return ParseLineWithPlan(text, line, plan, LineAtoms::AsHandlerNeeds);
}

} // namespace tavrin
