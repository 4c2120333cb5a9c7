// The four kinds of variables, their references and how values are stored.
#pragma once
#include <cstdint>
#include <string_view>

#include "interp/atoms.h"
#include "interp/status.h"
#include "platform/types.h"

namespace tavrin {

inline constexpr int NAMED_VARIABLES = 26;
inline constexpr int ARRAY_ELEMENTS = 1000;

struct VariableTables {
    std::int16_t integers[NAMED_VARIABLES];
    Atom strings[NAMED_VARIABLES];
    Hwnd handles[NAMED_VARIABLES];
    std::int32_t longs[NAMED_VARIABLES];
    std::int16_t integerArray[ARRAY_ELEMENTS];
    Atom stringArray[ARRAY_ELEMENTS];
    Hwnd handleArray[ARRAY_ELEMENTS];
    std::int32_t longArray[ARRAY_ELEMENTS];
};

extern VariableTables g_vars;

struct VariableRef {
    ScanResult result = 0;
    std::int16_t kind = 0; // 0: no reference
    std::int16_t index = 0;
};

VariableRef ParseVariableRefAt(const char* text);
// Most texts begin with no sigil at all; they are answered without a call.
inline VariableRef ParseVariableRef(const char* text) {
    char c = text[0];
    if (c != '#' && c != '$' && c != '@' && c != '!') return {};
    return ParseVariableRefAt(text);
}

// The element index of an array reference: the value modulo 1000, made non-negative so that
// a negative index can never address outside the array (-1 is element 999).
std::int16_t ElementIndex(std::int32_t value);

// Performs the assignment line that starts at text (a variable reference of kind ref).
StatusCode AssignVariable(const char* text, const VariableRef& ref);

// Counts reads of variables and keyword values: a parameter whose evaluation leaves it unchanged
// does not depend on the state of the run.
extern std::uint32_t g_stateReads;

// A reference to a string variable or an element of the string array.
inline bool IsStringVariable(std::int16_t kind) {
    return kind == VAR_STRING || kind == (VAR_STRING | VAR_ELEMENT);
}

inline bool IsHandleVariable(std::int16_t kind) {
    return kind == VAR_HANDLE || kind == (VAR_HANDLE | VAR_ELEMENT);
}

inline bool VariableInRange(std::int16_t kind, std::int16_t index) {
    if (index < 0) return false;
    return (kind & VAR_ELEMENT) ? index < ARRAY_ELEMENTS : index < NAMED_VARIABLES;
}

// Reads: 0 / empty for kinds that do not match.
inline std::int32_t ReadNumber(std::int16_t kind, std::int16_t index) {
    ++g_stateReads;
    if (!VariableInRange(kind, index)) return 0;
    switch (kind) {
    case VAR_INTEGER:
        return g_vars.integers[index];
    case VAR_LONG:
        return g_vars.longs[index];
    case VAR_INTEGER | VAR_ELEMENT:
        return g_vars.integerArray[index];
    case VAR_LONG | VAR_ELEMENT:
        return g_vars.longArray[index];
    default:
        return 0;
    }
}

inline Atom ReadStringAtom(std::int16_t kind, std::int16_t index) {
    ++g_stateReads;
    if (!VariableInRange(kind, index)) return 0;
    if (kind == VAR_STRING) return g_vars.strings[index];
    if (kind == (VAR_STRING | VAR_ELEMENT)) return g_vars.stringArray[index];
    return 0;
}

// Text of a string variable, read with a buffer of 255; returns the length.
int ReadString(std::int16_t kind, std::int16_t index, char* buffer);

inline Hwnd ReadHandle(std::int16_t kind, std::int16_t index) {
    ++g_stateReads;
    if (!VariableInRange(kind, index)) return 0;
    if (kind == VAR_HANDLE) return g_vars.handles[index];
    if (kind == (VAR_HANDLE | VAR_ELEMENT)) return g_vars.handleArray[index];
    return 0;
}

// The most characters a stored text reads back with: outside text (file lines, the clipboard)
// is cut into elements of this size so that no character is lost.
inline constexpr int STORED_TEXT_MAX = 254;

StatusCode StoreStringVariable(std::int16_t kind, std::int16_t index, std::string_view text);
// With the text's AtomTable::Hash already known.
StatusCode StoreStringVariable(std::int16_t kind, std::int16_t index, std::string_view text,
                               std::uint32_t hash);
// Where an integer variable or element, or a long one, is kept; null for other kinds and for
// indexes out of range.
inline std::int16_t* IntegerSlot(std::int16_t kind, std::int16_t index) {
    if (!VariableInRange(kind, index)) return nullptr;
    if (kind == VAR_INTEGER) return &g_vars.integers[index];
    if (kind == (VAR_INTEGER | VAR_ELEMENT)) return &g_vars.integerArray[index];
    return nullptr;
}
inline std::int32_t* LongSlot(std::int16_t kind, std::int16_t index) {
    if (!VariableInRange(kind, index)) return nullptr;
    if (kind == VAR_LONG) return &g_vars.longs[index];
    if (kind == (VAR_LONG | VAR_ELEMENT)) return &g_vars.longArray[index];
    return nullptr;
}

// Integer variables take the low 16 bits, long variables the whole value; other kinds nothing.
inline void StoreNumberVariable(std::int16_t kind, std::int16_t index, std::int32_t value) {
    if (!VariableInRange(kind, index)) return;
    switch (kind) {
    case VAR_INTEGER:
        g_vars.integers[index] = static_cast<std::int16_t>(value);
        break;
    case VAR_LONG:
        g_vars.longs[index] = value;
        break;
    case VAR_INTEGER | VAR_ELEMENT:
        g_vars.integerArray[index] = static_cast<std::int16_t>(value);
        break;
    case VAR_LONG | VAR_ELEMENT:
        g_vars.longArray[index] = value;
        break;
    default:
        break;
    }
}
void StoreHandleVariable(std::int16_t kind, std::int16_t index, Hwnd value);

void ClearVariables();
// Deletes the atoms held by all string variables.
void ReleaseStringVariables();

} // namespace tavrin
