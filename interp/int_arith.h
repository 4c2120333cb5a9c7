// The arithmetic of integer expressions, shared by their evaluation and by recorded programs.
#pragma once
#include <cstdint>

#include "interp/expressions.h"
#include "interp/status.h"
#include "interp/variables.h"

namespace tavrin {

inline int WidthOf(std::int32_t v) {
    return v >= -32768 && v <= 32767 ? WIDTH_16 : WIDTH_32;
}

inline std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The one step of a product or quotient: STATUS_OK, or the failure of a division.
inline StatusCode Multiply(char op, std::int32_t a, std::int32_t b, std::int32_t& out) {
    if (op == '*') {
        out = Wrap(static_cast<std::int64_t>(a) * b);
    } else if (b == 0) {
        return op == '/' ? ERR_DIVIDE_BY_ZERO : ERR_REMAINDER_BY_ZERO;
    } else if (a == INT32_MIN && b == -1) {
        // The one quotient that does not fit: wrap it as 32-bit hardware would.
        out = op == '/' ? INT32_MIN : 0;
    } else {
        out = op == '/' ? a / b : a % b;
    }
    return STATUS_OK;
}

inline std::int32_t Add(char op, std::int32_t a, std::int32_t b) {
    return Wrap(op == '+' ? static_cast<std::int64_t>(a) + b : static_cast<std::int64_t>(a) - b);
}

inline bool IsMultiplicative(char op) {
    return op == '*' || op == '/' || op == '%';
}

// Sums and terms of an expression, left to right, with * / % before + and -.
struct IntAccumulator {
    std::int32_t sum = 0;
    std::int32_t term = 0;
    char pending = '+';
    char termSign = '+';

    // Takes the next operand and the operator after it (0 after the last one): STATUS_OK, or
    // the failure of a division.
    StatusCode Take(std::int32_t v, char op) {
        bool multiplicative = IsMultiplicative(op);
        if (IsMultiplicative(pending)) {
            if (StatusCode st = Multiply(pending, term, v, term); st != STATUS_OK) return st;
            if (!multiplicative) sum = Add(termSign, sum, term);
        } else if (multiplicative) {
            termSign = pending;
            term = v;
        } else {
            sum = Add(pending, sum, v);
        }
        if (op) pending = op;
        return STATUS_OK;
    }
};

inline std::int32_t IntProgram::Step::Value() const {
    if (!integer && !longValue) return value;
    ++g_stateReads;
    std::int32_t v = integer ? *integer : *longValue;
    return sign < 0 ? Wrap(-static_cast<std::int64_t>(v)) : v;
}

// IntProgram::Run.
inline IntResult RunProgram(const IntProgram& program) {
    std::int32_t sum = 0;
    if (program.steps.size() == 2) {
        // a op b, the most common expression of all, without the general bookkeeping.
        const IntProgram::Step& a = program.steps[0];
        std::int32_t left = a.Value();
        std::int32_t right = program.steps[1].Value();
        if (IsMultiplicative(a.op)) {
            if (StatusCode st = Multiply(a.op, left, right, sum); st != STATUS_OK) return {st};
        } else {
            sum = Add(a.op, left, right);
        }
    } else {
        IntAccumulator acc;
        for (const IntProgram::Step& s : program.steps)
            if (StatusCode st = acc.Take(s.Value(), s.op); st != STATUS_OK) return {st};
        sum = acc.sum;
    }
    return {program.result, sum, WidthOf(sum)};
}

} // namespace tavrin
