/*
 * Parses variable references, carries out assignment lines and keeps the tables in g_vars up to
 * date. A reference yields a kind and an index, which the read and store functions use to pick a
 * table and a place in it. AssignVariable evaluates the right side completely before it stores, so
 * a failed evaluation leaves the variable as it was. String variables hold atoms, not characters:
 * each filled slot owns one reference, which is given back when the slot is overwritten. At the
 * end of their use, ReleaseStringVariables has to come before ClearVariables.
 */
#include "interp/variables.h"

#include <cstring>

#include "interp/expressions.h"
#include "interp/parse_line.h"
#include "interp/parsed_line.h"
#include "interp/scan.h"

namespace tavrin {

VariableTables g_vars;

namespace {

std::int16_t KindOfSigil(char c) {
    switch (c) {
    case '#':
        return VAR_INTEGER;
    case '$':
        return VAR_STRING;
    case '@':
        return VAR_HANDLE;
    case '!':
        return VAR_LONG;
    default:
        return 0;
    }
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

ScanResult After(int offset, ScanResult next) {
    return next == SCAN_END ? SCAN_END : static_cast<ScanResult>(offset + next);
}

} // namespace

// The C++ remainder takes the sign of the dividend: -2500 leaves -500, which becomes 500.
// Multiples such as -1000 give 0.
std::int16_t ElementIndex(std::int32_t value) {
    std::int32_t r = value % ARRAY_ELEMENTS;
    if (r < 0) r += ARRAY_ELEMENTS;
    return static_cast<std::int16_t>(r);
}

// Fails in two ways. Kind 0 means that no reference was recognised, with result 0, which passes
// ScanOk, so callers check kind first. A kind together with a failing result means a reference
// that was begun but is incomplete.
VariableRef ParseVariableRefAt(const char* text) {
    std::int16_t kind = KindOfSigil(text[0]);
    if (!kind) return {};
    int i = 1;
    while (text[i] == ' ')
        ++i;
    if (!text[i]) return {ERR_PARAMETER, kind, 0};
    if (IsAsciiLetter(text[i])) {
        // Setting bit 0x20 folds upper case into lower, so C and c both give index 2.
        std::int16_t index = static_cast<std::int16_t>((text[i] | 0x20) - 'a');
        return {After(i, NextToken(text + i)), kind, index};
    }
    if (text[i] != '[') return {};
    IntResult e = EvalIntegerExpression(text + i + 1);
    if (!ScanOk(e.result)) return {};
    kind = static_cast<std::int16_t>(kind | VAR_ELEMENT);
    std::int16_t index = ElementIndex(e.value);
    if (e.result == SCAN_END) return {ERR_MISSING_BRACKET, kind, index};
    int pos = i + 1 + e.result;
    // Whatever stands between the end of the index expression and the ] is passed over.
    while (text[pos] && text[pos] != ']')
        ++pos;
    if (!text[pos]) return {ERR_MISSING_BRACKET, kind, index};
    return {After(pos + 1, NextToken(text + pos + 1)), kind, index};
}

StatusCode AssignVariable(const char* text, const VariableRef& ref) {
    ScanResult eq = FindEqualSign(text);
    if (eq == SCAN_END) return ERR_EXPECTED_EQUAL;
    ScanResult s = SkipBlanks(text + eq + 1);
    if (s == SCAN_END) return ERR_INVALID_EQUATION;
    const char* rhs = text + eq + 1 + s;
    std::int16_t base = static_cast<std::int16_t>(ref.kind & ~VAR_ELEMENT);
    if (base == VAR_INTEGER || base == VAR_LONG) {
        IntResult e = EvalIntegerExpression(rhs);
        if (!ScanOk(e.result)) return e.result;
        // Checked before storing, because StoreNumberVariable would silently keep just the low 16
        // bits.
        if (base == VAR_INTEGER && e.width != WIDTH_16) return ERR_OVERFLOW;
        StoreNumberVariable(ref.kind, ref.index, e.value);
        return STATUS_ASSIGNED;
    }
    if (base == VAR_STRING) {
        char value[MAX_LINE + 1];
        ScanResult r = EvalStringExpression(rhs, value);
        if (!ScanOk(r)) return r;
        // The whole buffer is copied, so g_scratch needs at least MAX_LINE + 1 bytes.
        std::memcpy(g_scratch, value, sizeof value);
        StatusCode st = StoreStringVariable(ref.kind, ref.index, value);
        return st == STATUS_OK ? STATUS_ASSIGNED : st;
    }
    // Handle variables end here: they cannot be set with an equal sign.
    return ERR_PARAMETER;
}

int ReadString(std::int16_t kind, std::int16_t index, char* buffer) {
    return Atoms().GetAtomName(ReadStringAtom(kind, index), buffer, ATOM_MAX_TEXT);
}

namespace {

Atom* StringSlot(std::int16_t kind, std::int16_t index) {
    if (!VariableInRange(kind, index)) return nullptr;
    if (kind == VAR_STRING) return &g_vars.strings[index];
    if (kind == (VAR_STRING | VAR_ELEMENT)) return &g_vars.stringArray[index];
    return nullptr;
}

StatusCode Store(std::int16_t kind, std::int16_t index, std::string_view text, Atom atom) {
    // Atom 0 is the proper value for an empty text; for any other text it means that the atom
    // could not be added.
    if (!atom && !text.empty()) return ERR_OUT_OF_MEMORY;
    Atom* slot = StringSlot(kind, index);
    if (!slot) {
        // Takes over the caller's reference to atom, so with no slot to keep it in, it must be
        // given back here.
        Atoms().DeleteAtom(atom);
        return STATUS_OK;
    }
    // The new atom was added before the old one is dropped, so storing the same text again never
    // lets its entry go in between.
    Atom old = *slot;
    *slot = atom;
    Atoms().DeleteAtom(old);
    return STATUS_OK;
}

// The variable already holds this very text: AddAtom would find its entry, and dropping the
// old reference would take that reference back.
bool HoldsText(std::int16_t kind, std::int16_t index, std::string_view text) {
    Atom* slot = StringSlot(kind, index);
    return slot && Atoms().HoldsExactly(*slot, text);
}

} // namespace

StatusCode StoreStringVariable(std::int16_t kind, std::int16_t index, std::string_view text) {
    return Store(kind, index, text, Atoms().AddAtom(text));
}

StatusCode StoreStringVariable(std::int16_t kind, std::int16_t index, std::string_view text,
                               std::uint32_t hash) {
    if (HoldsText(kind, index, text)) return STATUS_OK;
    return Store(kind, index, text, Atoms().AddAtom(text, hash));
}

void StoreHandleVariable(std::int16_t kind, std::int16_t index, Hwnd value) {
    if (!VariableInRange(kind, index)) return;
    if (kind == VAR_HANDLE) g_vars.handles[index] = value;
    if (kind == (VAR_HANDLE | VAR_ELEMENT)) g_vars.handleArray[index] = value;
}

// Only zeroes the tables. Atoms still held would lose their last record here, so release them
// first.
void ClearVariables() {
    std::memset(&g_vars, 0, sizeof g_vars);
}

// The slots keep their old atom numbers. Clear them before the next store, which would otherwise
// delete those atoms a second time.
void ReleaseStringVariables() {
    for (Atom a : g_vars.strings)
        if (a) Atoms().DeleteAtom(a);
    for (Atom a : g_vars.stringArray)
        if (a) Atoms().DeleteAtom(a);
}

} // namespace tavrin
