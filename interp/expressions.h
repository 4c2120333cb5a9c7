// Integer and string expressions with their keywords.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "interp/status.h"

namespace tavrin {

struct IntResult {
    ScanResult result = 0;
    std::int32_t value = 0;
    int width = 128; // WIDTH_16 or WIDTH_32
};

IntResult EvalIntegerExpression(const char* text);
IntResult EvalIntegerOperand(const char* text);

// An integer expression made of numbers and named variables, kept so that its value can be
// worked out again from the variables without reading its text: the operands in order, each
// with the operator after it.
struct IntProgram {
    struct Step {
        std::int32_t value = 0; // of a constant operand
        // The named variable of a variable operand, read with its sign.
        const std::int16_t* integer = nullptr;
        const std::int32_t* longValue = nullptr;
        std::int8_t sign = 1;
        char op = 0; // 0 after the last operand

        std::int32_t Value() const;
    };
    std::vector<Step> steps;
    ScanResult result = 0;
    // Every operand was a constant or a named variable.
    bool complete = false;
    // An operand was something else: the expression can never be kept.
    bool impossible = false;

    // What EvalIntegerExpression gives for the text the program was recorded from.
    IntResult Run() const;
};

// EvalIntegerExpression, recording the program of the text when it can be kept.
IntResult EvalIntegerExpression(const char* text, IntProgram& program);

// The keyword that a text beginning at text is read as, if any: a string keyword (CLIPBOARD never
// is one) or an integer keyword, matched as the evaluations match them; empty when there is none.
std::string_view StringKeywordAt(const char* text);
std::string_view IntegerKeywordAt(const char* text);

// Writes a text of at most 255 characters and a NUL into out (256 bytes).
ScanResult EvalStringExpression(const char* text, char* out);

} // namespace tavrin
