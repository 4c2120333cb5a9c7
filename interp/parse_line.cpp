#include "interp/parse_line.h"

#include <cstring>

#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/expressions.h"
#include "interp/scan.h"
#include "interp/variables.h"

namespace tavrin {

std::uint32_t g_stateReads = 0;

namespace {

int CommandWordLength(std::int16_t code) {
    return static_cast<int>(CommandAt(code).keyword.size());
}

struct Parameter {
    std::int16_t kind = 0;
    std::int32_t value = 0;
    std::int16_t varKind = VAR_NONE;
    std::int16_t varIndex = VAR_NONE;
    ScanResult next = 0;
    const char* text = nullptr; // string parameter or bare word
    std::size_t length = 0;
    const std::uint32_t* hash = nullptr; // of text, when known
};

// The parameter at p: a string, else an integer, else a handle, else a bare word.
void EvaluateParameter(const char* p, Parameter& out) {
    VariableRef pref = ParseVariableRef(p);
    if (pref.kind) {
        out.varKind = pref.kind;
        out.varIndex = pref.index;
    } else {
        out.varKind = VAR_NONE;
        out.varIndex = VAR_NONE;
    }

    ScanResult r = EvalStringExpression(p, g_scratch);
    if (ScanOk(r)) {
        out.kind = PARAM_STRING;
        out.text = g_scratch;
        out.length = std::strlen(g_scratch);
        out.next = r;
        return;
    }

    IntResult e = EvalIntegerExpression(p);
    if (ScanOk(e.result)) {
        out.kind = e.width == WIDTH_16 ? PARAM_INTEGER : PARAM_LONG;
        out.value = e.value;
        out.next = e.result;
        return;
    }

    std::int16_t base = static_cast<std::int16_t>(pref.kind & ~VAR_ELEMENT);
    if (pref.kind && ScanOk(pref.result) && base == VAR_HANDLE) {
        out.kind = PARAM_HANDLE;
        out.value = static_cast<std::int32_t>(ReadHandle(pref.kind, pref.index));
        out.next = pref.result;
        return;
    }

    int length = 0;
    while (p[length] && p[length] != ' ' && p[length] != ',')
        ++length;
    if (!p[length]) {
        out.next = SCAN_END;
    } else {
        ScanResult n = NextToken(p + length);
        out.next = n == SCAN_END ? SCAN_END : static_cast<ScanResult>(n + length);
    }
    out.kind = PARAM_WORD;
    out.text = p;
    out.length = static_cast<std::size_t>(length);
}

// True when the parameter at p is one named variable and nothing more, so that every later
// evaluation gives that variable's value with the same kind and end.
bool IsPlainVariable(const char* p, const Parameter& prm, std::uint32_t reads) {
    if (reads != 1 || prm.varKind == VAR_NONE || (prm.varKind & VAR_ELEMENT)) return false;
    VariableRef ref = ParseVariableRef(p);
    if (!ScanOk(ref.result) || ref.result != prm.next) return false;
    switch (ref.kind) {
    case VAR_STRING:
        return prm.kind == PARAM_STRING;
    case VAR_INTEGER:
        return prm.kind == PARAM_INTEGER;
    case VAR_LONG:
        return prm.kind == PARAM_INTEGER || prm.kind == PARAM_LONG;
    case VAR_HANDLE:
        return prm.kind == PARAM_HANDLE;
    default:
        return false;
    }
}

void ReadVariableParameter(const ParameterPlan& plan, Parameter& prm) {
    prm.varKind = plan.varKind;
    prm.varIndex = plan.varIndex;
    prm.next = plan.next;
    switch (plan.varKind) {
    case VAR_STRING:
        prm.kind = PARAM_STRING;
        prm.length = static_cast<std::size_t>(ReadString(plan.varKind, plan.varIndex, g_scratch));
        prm.text = g_scratch;
        break;
    case VAR_HANDLE:
        prm.kind = PARAM_HANDLE;
        prm.value = static_cast<std::int32_t>(ReadHandle(plan.varKind, plan.varIndex));
        break;
    default:
        prm.value = ReadNumber(plan.varKind, plan.varIndex);
        prm.kind = prm.value >= -32768 && prm.value <= 32767 ? PARAM_INTEGER : PARAM_LONG;
        break;
    }
}

// Puts parameter j into the record; only the string table can refuse it.
StatusCode StoreParameter(ParsedLine& line, int j, const Parameter& prm) {
    line.kind[j] = prm.kind;
    line.varKind[j] = prm.varKind;
    line.varIndex[j] = prm.varIndex;
    if (prm.kind == PARAM_STRING || prm.kind == PARAM_WORD) {
        std::string_view text(prm.text, prm.length);
        Atom atom = prm.hash ? Atoms().AddAtom(text, *prm.hash) : Atoms().AddAtom(text);
        // A bare word is never atom 0: an empty one (a comma right after `&`) cannot be
        // stored either, so no handler ever sees it.
        if (!atom && (prm.length || prm.kind == PARAM_WORD)) return ERR_OUT_OF_MEMORY;
        line.value[j] = atom;
        if (prm.kind == PARAM_STRING) {
            line.textStart[j] = static_cast<std::int16_t>(line.textsUsed);
            line.textLength[j] = static_cast<std::int16_t>(prm.length);
            std::memcpy(line.texts + line.textsUsed, prm.text, prm.length);
            line.textsUsed += static_cast<int>(prm.length);
        }
    } else {
        line.value[j] = prm.value;
    }
    ++line.count;
    return STATUS_OK;
}

// Parameters of a command line from offset on, where next is the first NextToken result.
// With a plan that has been recorded, fixed parameters are taken from it as long as the
// parameters before them fell where they fell when it was recorded.
StatusCode ParseParameters(const char* text, int offset, ScanResult next, ParsedLine& line,
                           LinePlan* plan) {
    bool replay = plan && plan->recorded;
    bool record = plan && !plan->recorded;
    if (record) plan->parameters.clear();
    for (int j = 0; j < MAX_PARAMETERS; ++j) {
        if (next == SCAN_END) {
            line.position[j] = SCAN_END;
            break;
        }
        offset += next;
        line.position[j] = static_cast<std::int16_t>(offset);
        const char* p = text + offset;

        Parameter prm;
        const ParameterPlan* known = replay && static_cast<std::size_t>(j) < plan->parameters.size()
                                         ? &plan->parameters[j]
                                         : nullptr;
        if (known && known->variable) {
            ReadVariableParameter(*known, prm);
        } else if (known && known->fixed) {
            prm.kind = known->kind;
            prm.value = known->value;
            prm.varKind = known->varKind;
            prm.varIndex = known->varIndex;
            prm.next = known->next;
            prm.text = known->text.data();
            prm.length = known->text.size();
            prm.hash = &known->hash;
        } else {
            std::uint32_t reads = g_stateReads;
            EvaluateParameter(p, prm);
            if (record) {
                ParameterPlan& pp = plan->parameters.emplace_back();
                pp.fixed = reads == g_stateReads;
                pp.variable = IsPlainVariable(p, prm, g_stateReads - reads);
                pp.kind = prm.kind;
                pp.value = prm.value;
                pp.varKind = prm.varKind;
                pp.varIndex = prm.varIndex;
                pp.next = prm.next;
                if (pp.fixed && prm.text) {
                    pp.text.assign(prm.text, prm.length);
                    pp.hash = AtomTable::Hash(pp.text);
                }
            } else if (replay && (!known || known->next != prm.next)) {
                // The parameters fall elsewhere this time: the rest is evaluated afresh.
                replay = false;
            }
        }
        if (StatusCode st = StoreParameter(line, j, prm); st != STATUS_OK) {
            if (record) plan->parameters.clear();
            return st;
        }
        next = prm.next;
    }
    if (record) plan->recorded = true;
    return STATUS_OK;
}

// Skipped lines and assignments; otherwise the command word. Returns 0 for a command line.
StatusCode ParseHead(const char* text, ParsedLine& line, int& offset) {
    offset = 0;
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
    return 0;
}

} // namespace

StatusCode ParseLine(const char* text, ParsedLine& line) {
    int offset = 0;
    if (StatusCode st = ParseHead(text, line, offset); st != 0) return st;
    return ParseParameters(text, offset, NextToken(text + offset), line, nullptr);
}

StatusCode ParseLineWithPlan(const char* text, ParsedLine& line, LinePlan& plan) {
    if (plan.recorded) {
        line.code = plan.code;
        line.count = 0;
        line.textsUsed = 0;
        return ParseParameters(text, plan.afterWord, plan.firstNext, line, &plan);
    }
    int offset = 0;
    StatusCode st = ParseHead(text, line, offset);
    if (st != 0) return st; // only command lines have a plan
    plan.code = line.code;
    plan.afterWord = offset;
    plan.firstNext = NextToken(text + offset);
    return ParseParameters(text, offset, plan.firstNext, line, &plan);
}

} // namespace tavrin
