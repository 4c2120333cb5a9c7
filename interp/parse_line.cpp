#include "interp/parse_line.h"

#include <cstring>

#include "interp/assign_plan.h"
#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/control_flow.h"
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
    Atom source = 0;                     // the atom text was read from, when it was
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
    case VAR_STRING: {
        // The text as GetAtomName with 255 reads it, straight from the table.
        prm.kind = PARAM_STRING;
        prm.source = ReadStringAtom(plan.varKind, plan.varIndex);
        std::string_view text = Atoms().View(prm.source);
        prm.text = text.data();
        prm.length = text.size();
        break;
    }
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

void TakeFixedParameter(const ParameterPlan& plan, Parameter& prm) {
    prm.kind = plan.kind;
    prm.value = plan.value;
    prm.varKind = plan.varKind;
    prm.varIndex = plan.varIndex;
    prm.next = plan.next;
    prm.text = plan.text.data();
    prm.length = plan.text.size();
    prm.hash = &plan.hash;
}

// Puts parameter j into the record; only the string table can refuse it.
StatusCode StoreParameter(ParsedLine& line, int j, const Parameter& prm, bool makeAtoms) {
    line.kind[j] = prm.kind;
    line.varKind[j] = prm.varKind;
    line.varIndex[j] = prm.varIndex;
    if (prm.kind == PARAM_STRING || prm.kind == PARAM_WORD) {
        if (makeAtoms) {
            std::string_view text(prm.text, prm.length);
            Atom atom = prm.source ? Atoms().AddAtomOf(prm.source)
                        : prm.hash ? Atoms().AddAtom(text, *prm.hash)
                                   : Atoms().AddAtom(text);
            // A bare word is never atom 0: an empty one (a comma right after `&`) cannot be
            // stored either, so no handler ever sees it.
            if (!atom && (prm.length || prm.kind == PARAM_WORD)) return ERR_OUT_OF_MEMORY;
            line.value[j] = atom;
        } else {
            line.value[j] = 0;
        }
        line.textStart[j] = static_cast<std::int16_t>(line.textsUsed);
        line.textLength[j] = static_cast<std::int16_t>(prm.length);
        if (prm.length) std::memcpy(line.texts + line.textsUsed, prm.text, prm.length);
        line.textsUsed += static_cast<int>(prm.length);
    } else {
        line.value[j] = prm.value;
    }
    ++line.count;
    return STATUS_OK;
}

enum class Pass { Fresh, Record, Replay };

constexpr std::size_t kCopyBlock = 16;

// Copies n bytes in blocks of kCopyBlock: the source must be readable and the destination
// writable up to the next whole block (the string table's buffers, a line image's padded
// texts, the record's texts, which have room for every parameter and a block more).
inline void CopyInBlocks(char* dst, const char* src, std::size_t n) {
    for (std::size_t i = 0; i < n; i += kCopyBlock)
        std::memcpy(dst + i, src + i, kCopyBlock);
}

// After a recording that went through: what the line is, and whether it can be put together
// from the plan alone.
void FinishPlan(LinePlan& plan) {
    plan.kind = PlanKind::Command;
    plan.textsFromRecord = ReadsTextsFromRecord(plan.code);
    plan.complete = true;
    plan.variables.clear();
    plan.textParameters.clear();
    for (std::size_t j = 0; j < plan.parameters.size(); ++j) {
        const ParameterPlan& pp = plan.parameters[j];
        if (pp.variable)
            plan.variables.push_back(static_cast<std::uint8_t>(j));
        else if (!pp.fixed)
            plan.complete = false;
        if (pp.kind == PARAM_STRING || pp.kind == PARAM_WORD)
            plan.textParameters.push_back(static_cast<std::uint8_t>(j));
    }
    plan.image.reset();
    if (!plan.complete) return;
    LineImage& image = *(plan.image = std::make_unique<LineImage>());
    const int n = static_cast<int>(plan.parameters.size());
    image.blocks = (n + LineImage::kBlock - 1) / LineImage::kBlock;
    for (int j = 0; j < n; ++j) {
        const ParameterPlan& pp = plan.parameters[static_cast<std::size_t>(j)];
        image.kind[j] = pp.kind;
        image.value[j] = pp.variable ? 0 : pp.value;
        image.position[j] = pp.position;
        image.varKind[j] = pp.varKind;
        image.varIndex[j] = pp.varIndex;
        if (pp.fixed && (pp.kind == PARAM_STRING || pp.kind == PARAM_WORD)) {
            image.textStart[j] = static_cast<std::int16_t>(image.texts.size());
            image.textLength[j] = static_cast<std::int16_t>(pp.text.size());
            image.texts += pp.text;
        }
    }
    image.textsUsed = image.texts.size();
    // Room for a copy in blocks from any text's start.
    std::size_t padded = (image.textsUsed + kCopyBlock + LineImage::kTextBlock - 1) /
                         LineImage::kTextBlock * LineImage::kTextBlock;
    image.texts.resize(padded);
}

// Parameters of a command line from offset on, where next is the first NextToken result.
// Replaying a plan, fixed parameters are taken from it as long as the parameters before them
// fell where they fell when it was recorded.
StatusCode ParseParameters(const char* text, int offset, ScanResult next, ParsedLine& line,
                           LinePlan* plan, Pass pass) {
    bool replay = pass == Pass::Replay;
    bool record = pass == Pass::Record;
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
            TakeFixedParameter(*known, prm);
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
                pp.position = static_cast<std::int16_t>(offset);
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
        if (StatusCode st = StoreParameter(line, j, prm, true); st != STATUS_OK) {
            if (record) plan->parameters.clear();
            return st;
        }
        next = prm.next;
    }
    if (record) FinishPlan(*plan);
    return STATUS_OK;
}

// Parameter j of a complete plan's record, before its variable is read.
inline void PutParameter(ParsedLine& line, const LineImage& image, int j) {
    line.kind[j] = image.kind[j];
    line.value[j] = image.value[j];
    line.position[j] = image.position[j];
    line.varKind[j] = image.varKind[j];
    line.varIndex[j] = image.varIndex[j];
    line.textStart[j] = image.textStart[j];
    line.textLength[j] = image.textLength[j];
}

// The fixed texts, in whole blocks: what lies after them is undefined in any record.
inline void PutFixedTexts(ParsedLine& line, const LineImage& image) {
    constexpr std::size_t T = LineImage::kTextBlock;
    for (std::size_t i = 0; i < image.texts.size(); i += T)
        std::memcpy(line.texts + i, image.texts.data() + i, T);
}

// Reads plain variable j into the record; the text of a string goes after used.
inline void PutVariable(ParsedLine& line, const ParameterPlan& pp, int j, std::size_t& used,
                        Atom& source) {
    std::int16_t kind = pp.varKind;
    std::int16_t index = pp.varIndex;
    if (kind == VAR_STRING) {
        // The text as GetAtomName with 255 reads it, straight from the table.
        source = ReadStringAtom(kind, index);
        std::string_view text = Atoms().View(source);
        static_assert(AtomTable::kTextBuffer % kCopyBlock == 0);
        CopyInBlocks(line.texts + used, text.data(), text.size());
        line.textStart[j] = static_cast<std::int16_t>(used);
        line.textLength[j] = static_cast<std::int16_t>(text.size());
        used += text.size();
    } else if (kind == VAR_HANDLE) {
        line.value[j] = static_cast<std::int32_t>(ReadHandle(kind, index));
    } else {
        std::int32_t v = ReadNumber(kind, index);
        line.value[j] = v;
        line.kind[j] = v >= -32768 && v <= 32767 ? PARAM_INTEGER : PARAM_LONG;
    }
}

// A plan whose parameters are all fixed or plain variables: the record is put together from
// it alone, with the same positions, kinds, values and texts, and the same atoms made in the
// same order.
[[gnu::noinline]] StatusCode ReplayComplete(ParsedLine& line, LinePlan& plan, bool makeAtoms) {
    const LineImage& image = *plan.image;
    const int n = static_cast<int>(plan.parameters.size());
    constexpr int B = LineImage::kBlock;
    if (n <= 2) {
        for (int j = 0; j < n; ++j)
            PutParameter(line, image, j);
    } else {
        // Whole blocks: entries at and after count are undefined in any record.
        for (int b = 0; b < image.blocks * B; b += B) {
            std::memcpy(line.kind + b, image.kind + b, sizeof image.kind[0] * B);
            std::memcpy(line.value + b, image.value + b, sizeof image.value[0] * B);
            std::memcpy(line.position + b, image.position + b, sizeof image.position[0] * B);
            std::memcpy(line.varKind + b, image.varKind + b, sizeof image.varKind[0] * B);
            std::memcpy(line.varIndex + b, image.varIndex + b, sizeof image.varIndex[0] * B);
            std::memcpy(line.textStart + b, image.textStart + b, sizeof image.textStart[0] * B);
            std::memcpy(line.textLength + b, image.textLength + b, sizeof image.textLength[0] * B);
        }
    }
    if (n < MAX_PARAMETERS) line.position[n] = SCAN_END;
    PutFixedTexts(line, image);
    std::size_t used = image.textsUsed;
    const ParameterPlan* pp = plan.parameters.data();
    Atom sources[MAX_PARAMETERS];
    for (std::uint8_t j : plan.variables)
        PutVariable(line, pp[j], j, used, sources[j]);
    line.textsUsed = static_cast<int>(used);
    line.count = static_cast<std::int16_t>(n);
    line.noAtoms = !makeAtoms;
    line.plan = &plan;
    if (!makeAtoms) return STATUS_OK;
    for (std::uint8_t j : plan.textParameters) {
        Atom atom = pp[j].variable ? Atoms().AddAtomOf(sources[j])
                                   : Atoms().AddAtom(pp[j].text, pp[j].hash);
        if (!atom && (line.textLength[j] || line.kind[j] == PARAM_WORD)) {
            line.count = static_cast<std::int16_t>(j);
            return ERR_OUT_OF_MEMORY;
        }
        line.value[j] = atom;
    }
    return STATUS_OK;
}

// An IF without atoms whose shape its handler has noted reads no more of its record than the
// two values it compares, the count and where its command part starts; nothing else sees a
// record without atoms, so the rest is left out.
StatusCode ReplayIfCondition(ParsedLine& line, LinePlan& plan) {
    const LineImage& image = *plan.image;
    const int n = static_cast<int>(plan.parameters.size());
    std::size_t used = 0;
    Atom source;
    for (int j = 0; j <= 2 && j < n; j += 2) {
        const ParameterPlan& pp = plan.parameters[static_cast<std::size_t>(j)];
        line.kind[j] = image.kind[j];
        if (pp.variable) {
            PutVariable(line, pp, j, used, source);
        } else if (pp.kind == PARAM_STRING || pp.kind == PARAM_WORD) {
            std::size_t length = static_cast<std::size_t>(image.textLength[j]);
            CopyInBlocks(line.texts + used, image.texts.data() + image.textStart[j], length);
            line.textStart[j] = static_cast<std::int16_t>(used);
            line.textLength[j] = static_cast<std::int16_t>(length);
            used += length;
        } else {
            line.value[j] = image.value[j];
        }
    }
    int commandStart = plan.note.commandStart;
    if (commandStart < n) line.position[commandStart] = image.position[commandStart];
    line.textsUsed = static_cast<int>(used);
    line.count = static_cast<std::int16_t>(n);
    line.noAtoms = true;
    line.plan = &plan;
    return STATUS_OK;
}

void StartCommandLine(ParsedLine& line) {
    line.code = -1;
    line.count = 0;
    line.textsUsed = 0;
    line.noAtoms = false;
    line.plan = nullptr;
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

    StartCommandLine(line);
    std::int16_t code = MatchCommandWord(text + offset);
    if (code < 0) return ERR_UNKNOWN_COMMAND;
    line.code = code;
    offset += CommandWordLength(code);
    return 0;
}

// The first parse through a plan: as ParseLine, noting what the line is.
[[gnu::noinline]] StatusCode Record(const char* text, ParsedLine& line, LinePlan& plan) {
    int offset = 0;
    while (text[offset] == ' ')
        ++offset;
    char c = text[offset];
    if (!c || c == ';' || c == ':') {
        plan.kind = PlanKind::Skip;
        return STATUS_SKIP;
    }

    // A reference whose element index reads a variable may be no reference another time.
    std::uint32_t reads = g_stateReads;
    VariableRef ref = ParseVariableRef(text + offset);
    bool known = reads == g_stateReads;
    if (ref.kind) {
        if (!known) {
            plan.kind = PlanKind::Fresh;
            return AssignVariable(text + offset, ref);
        }
        plan.kind = PlanKind::Assignment;
        plan.head = offset;
        plan.assignment = std::make_unique<AssignmentPlan>();
        return RecordAssignment(text + offset, ref, *plan.assignment);
    }

    StartCommandLine(line);
    std::int16_t code = MatchCommandWord(text + offset);
    if (code < 0) {
        plan.kind = known ? PlanKind::Unknown : PlanKind::Fresh;
        return ERR_UNKNOWN_COMMAND;
    }
    line.code = code;
    offset += CommandWordLength(code);
    plan.code = code;
    plan.afterWord = offset;
    plan.firstNext = NextToken(text + offset);
    return ParseParameters(text, offset, plan.firstNext, line, &plan, Pass::Record);
}

} // namespace

StatusCode ParseLine(const char* text, ParsedLine& line) {
    int offset = 0;
    if (StatusCode st = ParseHead(text, line, offset); st != 0) return st;
    return ParseParameters(text, offset, NextToken(text + offset), line, nullptr, Pass::Fresh);
}

StatusCode ReplayPlan(ParsedLine& line, LinePlan& plan) {
    line.code = plan.code;
    line.count = 0;
    line.textsUsed = 0;
    bool makeAtoms =
        !plan.textsFromRecord || Atoms().Free() < static_cast<int>(plan.textParameters.size());
    if (!makeAtoms && plan.code == CMD_IF && plan.note.known) return ReplayIfCondition(line, plan);
    if (!makeAtoms && plan.code == CMD_GOTO && GotoNoteHolds(plan)) {
        // All that GOTO reads of a record like this.
        line.kind[0] = plan.image->kind[0];
        line.count = static_cast<std::int16_t>(plan.parameters.size());
        line.noAtoms = true;
        line.plan = &plan;
        return STATUS_OK;
    }
    return ReplayComplete(line, plan, makeAtoms);
}

StatusCode ParseLineWithPlan(const char* text, ParsedLine& line, LinePlan& plan, LineAtoms atoms) {
    switch (plan.kind) {
    case PlanKind::Skip:
        return STATUS_SKIP;
    case PlanKind::Unknown:
        StartCommandLine(line);
        return ERR_UNKNOWN_COMMAND;
    case PlanKind::Assignment:
        return AssignWithPlan(text + plan.head, *plan.assignment);
    case PlanKind::Command:
        if (plan.complete) {
            if (atoms == LineAtoms::AsHandlerNeeds) return ReplayPlan(line, plan);
            line.code = plan.code;
            line.count = 0;
            line.textsUsed = 0;
            return ReplayComplete(line, plan, true);
        }
        line.code = plan.code;
        line.count = 0;
        line.textsUsed = 0;
        line.noAtoms = false;
        line.plan = nullptr;
        return ParseParameters(text, plan.afterWord, plan.firstNext, line, &plan, Pass::Replay);
    case PlanKind::Fresh:
        return ParseLine(text, line);
    case PlanKind::Unrecorded:
        break;
    }
    return Record(text, line, plan);
}

} // namespace tavrin
