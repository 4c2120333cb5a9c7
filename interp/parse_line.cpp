#include "interp/parse_line.h"

#include <cstring>

#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/expressions.h"
#include "interp/scan.h"
#include "interp/variables.h"

namespace tavrin {

namespace {

int CommandWordLength(std::int16_t code) {
    return static_cast<int>(CommandAt(code).keyword.size());
}

} // namespace

LineClass ClassifyLine(const char* text, std::int16_t& code) {
    code = 0;
    int start = 0;
    while (text[start] == ' ')
        ++start;
    char c = text[start];
    if (!c || c == ';' || c == ':') return LineClass::Skip;
    if (ParseVariableRef(text + start).kind) return LineClass::Assignment;
    code = MatchCommandWord(text + start);
    return code < 0 ? LineClass::Unknown : LineClass::Command;
}

StatusCode ParseLine(const char* text, ParsedLine& line) {
    int offset = 0;
    while (text[offset] == ' ')
        ++offset;
    char c = text[offset];
    if (!c || c == ';' || c == ':') return STATUS_SKIP;

    VariableRef ref = ParseVariableRef(text + offset);
    if (ref.kind) return AssignVariable(text + offset, ref);

    line.code = -1;
    line.count = 0;
    line.textsUsed = 0;
    std::int16_t code = MatchCommandWord(text + offset);
    if (code < 0) return ERR_UNKNOWN_COMMAND;
    line.code = code;
    offset += CommandWordLength(code);
    ScanResult next = NextToken(text + offset);

    for (int j = 0; j < MAX_PARAMETERS; ++j) {
        if (next == SCAN_END) {
            line.position[j] = SCAN_END;
            break;
        }
        offset += next;
        line.position[j] = static_cast<std::int16_t>(offset);
        const char* p = text + offset;

        VariableRef pref = ParseVariableRef(p);
        if (pref.kind) {
            line.varKind[j] = pref.kind;
            line.varIndex[j] = pref.index;
        } else {
            line.varKind[j] = VAR_NONE;
            line.varIndex[j] = VAR_NONE;
        }

        ScanResult r = EvalStringExpression(p, g_scratch);
        if (ScanOk(r)) {
            std::size_t n = std::strlen(g_scratch);
            Atom atom = Atoms().AddAtom({g_scratch, n});
            if (!atom && n) return ERR_OUT_OF_MEMORY;
            line.textStart[j] = static_cast<std::int16_t>(line.textsUsed);
            line.textLength[j] = static_cast<std::int16_t>(n);
            std::memcpy(line.texts + line.textsUsed, g_scratch, n);
            line.textsUsed += static_cast<int>(n);
            line.kind[j] = PARAM_STRING;
            line.value[j] = atom;
            next = r;
            ++line.count;
            continue;
        }

        IntResult e = EvalIntegerExpression(p);
        if (ScanOk(e.result)) {
            line.kind[j] = e.width == WIDTH_16 ? PARAM_INTEGER : PARAM_LONG;
            line.value[j] = e.value;
            next = e.result;
            ++line.count;
            continue;
        }

        std::int16_t base = static_cast<std::int16_t>(pref.kind & ~VAR_ELEMENT);
        if (pref.kind && ScanOk(pref.result) && base == VAR_HANDLE) {
            line.kind[j] = PARAM_HANDLE;
            line.value[j] = static_cast<std::int32_t>(ReadHandle(pref.kind, pref.index));
            next = pref.result;
            ++line.count;
            continue;
        }

        int length = 0;
        while (p[length] && p[length] != ' ' && p[length] != ',')
            ++length;
        if (!p[length]) {
            next = SCAN_END;
        } else {
            ScanResult n = NextToken(p + length);
            next = n == SCAN_END ? SCAN_END : static_cast<ScanResult>(n + length);
        }
        Atom atom = Atoms().AddAtom(std::string_view(p, static_cast<std::size_t>(length)));
        if (!atom) return ERR_OUT_OF_MEMORY;
        line.kind[j] = PARAM_WORD;
        line.value[j] = atom;
        ++line.count;
    }
    return STATUS_OK;
}

} // namespace tavrin
