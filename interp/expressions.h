// Integer and string expressions with their keywords.
#pragma once
#include <cstdint>

#include "interp/status.h"

namespace tavrin {

struct IntResult {
    ScanResult result = 0;
    std::int32_t value = 0;
    int width = 128; // WIDTH_16 or WIDTH_32
};

IntResult EvalIntegerExpression(const char* text);
IntResult EvalIntegerOperand(const char* text);

// Writes a text of at most 255 characters and a NUL into out (256 bytes).
ScanResult EvalStringExpression(const char* text, char* out);

} // namespace tavrin
