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

// Reads: 0 / empty for kinds that do not match.
std::int32_t ReadNumber(std::int16_t kind, std::int16_t index);
Atom ReadStringAtom(std::int16_t kind, std::int16_t index);
// Text of a string variable, read with a buffer of 255; returns the length.
int ReadString(std::int16_t kind, std::int16_t index, char* buffer);
Hwnd ReadHandle(std::int16_t kind, std::int16_t index);

// The most characters a stored text reads back with: outside text (file lines, the clipboard)
// is cut into elements of this size so that no character is lost.
inline constexpr int STORED_TEXT_MAX = 254;

StatusCode StoreStringVariable(std::int16_t kind, std::int16_t index, std::string_view text);
// Integer variables take the low 16 bits, long variables the whole value; other kinds nothing.
void StoreNumberVariable(std::int16_t kind, std::int16_t index, std::int32_t value);
void StoreHandleVariable(std::int16_t kind, std::int16_t index, Hwnd value);

void ClearVariables();
// Deletes the atoms held by all string variables.
void ReleaseStringVariables();

} // namespace tavrin
