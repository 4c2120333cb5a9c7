// A plan must give the record and the assignments that a fresh parse gives, in every state of
// the variables. A record without atoms must read as the fresh one does: the same own texts,
// equal ignoring case to the table's spellings, and no entry made.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/control_flow.h"
#include "interp/parse_line.h"
#include "line_checks.h"
#include "line_world.h"

namespace tavrin::fuzz {

namespace {

// Fresh is called with a null plan. The other paths dereference the plan, so Parse needs a real
// one for them.
enum class Path {
    Fresh,        // ParseLine
    Planned,      // ParseLineWithPlan, atoms made
    WithoutAtoms, // ParseLineWithPlan, LineAtoms::AsHandlerNeeds
    RunLoop,      // ParsePlannedLine
};

const char* NameOf(Path path) {
    switch (path) {
    case Path::Fresh:
        return "fresh";
    case Path::Planned:
        return "planned";
    case Path::WithoutAtoms:
        return "atom-free planned";
    case Path::RunLoop:
        return "run loop's planned";
    }
    return "?";
}

// Spellings, reference counts and table sizes are copied out during Parse, because the record's
// atoms are already released when Compare looks at it.
struct Outcome {
    StatusCode status = 0;
    ParsedLine line;
    std::string texts[MAX_PARAMETERS]; // the table's spellings of strings and words
    int references[MAX_PARAMETERS] = {};
    int atomsBefore = 0;
    int atomsParsed = 0;   // entries in use after the parse
    int atomsReleased = 0; // and once the record's atoms are released
    VariableSnapshot vars;
};

// For these two kinds a parameter's value is an atom, unless the record has none; for other kinds
// Compare takes the value as a plain number.
bool IsText(std::int16_t kind) {
    return kind == PARAM_STRING || kind == PARAM_WORD;
}

// Sets the state again on each call, since an assignment in the parse before may have changed a
// variable. Texts and references must be read while the record still holds its atoms, so the
// release comes after them and the last count after the release.
void Parse(const char* text, Path path, LinePlan* plan, int state, Outcome& out) {
    BeforeEvaluation();
    SetState(state);
    FillWithLeftovers(out.line);
    // Counted after SetState, which stores string variables and so changes the table itself.
    out.atomsBefore = Atoms().Used();
    switch (path) {
    case Path::Fresh:
        out.status = ParseLine(text, out.line);
        break;
    case Path::Planned:
        out.status = ParseLineWithPlan(text, out.line, *plan);
        break;
    case Path::WithoutAtoms:
        out.status = ParseLineWithPlan(text, out.line, *plan, LineAtoms::AsHandlerNeeds);
        break;
    case Path::RunLoop:
        out.status = ParsePlannedLine(text, out.line, *plan);
        break;
    }
    const ParsedLine& line = out.line;
    // Checked before anything is indexed: the loops here and in Compare run up to count over
    // arrays of MAX_PARAMETERS.
    if (line.count < 0 || line.count > MAX_PARAMETERS) Fail("parameter count");
    // A null plan in the record passes on every path. On the fresh path, where the argument is
    // null, nothing else does.
    if (line.plan && line.plan != plan) Fail("a record names a plan it was not made from");
    if (line.noAtoms && path != Path::WithoutAtoms && path != Path::RunLoop)
        Fail("a record without atoms where atoms were asked for");
    for (int i = 0; i < line.count; ++i) {
        out.texts[i].clear();
        out.references[i] = 0;
        if (!IsText(line.kind[i]) || line.noAtoms) continue;
        Atom atom = static_cast<Atom>(line.value[i]);
        out.texts[i] = Atoms().Name(atom);
        out.references[i] = Atoms().References(atom);
    }
    out.atomsParsed = Atoms().Used();
    ReleaseLineAtoms(out.line);
    out.atomsReleased = Atoms().Used();
    out.vars.Take();
}

// Does not return, so code after a comparison can rely on that comparison having held.
[[noreturn]] void Differs(const char* text, int state, Path path, const std::string& what) {
    Fail("the " + std::string(NameOf(path)) + " parse of [" + text + "] in state " +
         std::to_string(state) + " differs from a fresh one: " + what);
}

// The order matters: the counts must be known to agree before the loop indexes both records by
// a.count.
void Compare(const char* text, int state, Path path, const Outcome& fresh, const Outcome& other) {
    const ParsedLine& a = fresh.line;
    const ParsedLine& b = other.line;
    auto differs = [&](const std::string& what) { Differs(text, state, path, what); };
    if (fresh.status != other.status)
        differs("status " + std::to_string(fresh.status) + " / " + std::to_string(other.status));
    if (a.code != b.code)
        differs("command code " + std::to_string(a.code) + " / " + std::to_string(b.code));
    if (a.count != b.count)
        differs("count " + std::to_string(a.count) + " / " + std::to_string(b.count));
    for (int i = 0; i < a.count; ++i) {
        std::string at = " of parameter " + std::to_string(i);
        if (a.kind[i] != b.kind[i])
            differs("kind " + std::to_string(a.kind[i]) + " / " + std::to_string(b.kind[i]) + at);
        if (a.position[i] != b.position[i])
            differs("position " + std::to_string(a.position[i]) + " / " +
                    std::to_string(b.position[i]) + at);
        if (a.varKind[i] != b.varKind[i] || a.varIndex[i] != b.varIndex[i])
            differs("variable" + at);
        if (!IsText(a.kind[i])) {
            if (a.value[i] != b.value[i])
                differs("value " + std::to_string(a.value[i]) + " / " + std::to_string(b.value[i]) +
                        at);
            continue;
        }
        std::string own(ParameterText(b, i));
        if (ParameterText(a, i) != own)
            differs("own text [" + std::string(ParameterText(a, i)) + "] / [" + own + "]" + at);
        // The table may spell a word otherwise than the line does. In state 0 SetState stores the
        // line's words in capitals, so for "Top" the fresh spelling can be "TOP" while the own
        // text stays "Top". Hence case is ignored, and only here.
        if (b.noAtoms) {
            // The table's spelling, as GetAtomName with 255 would read it.
            if (!EqualIgnoreCase(fresh.texts[i], own.substr(0, ATOM_MAX_TEXT - 1)))
                differs("spelling [" + fresh.texts[i] + "] / own text [" + own + "]" + at);
            // FillWithLeftovers put 0x55 bytes here, so a 0 shows that the parse wrote the slot.
            if (b.value[i] != 0) differs("an atom in a record without atoms" + at);
        } else {
            // The atom numbers themselves are not compared, as they depend on what the table held
            // before; spelling and reference count stand in for them.
            if (fresh.texts[i] != other.texts[i])
                differs("spelling [" + fresh.texts[i] + "] / [" + other.texts[i] + "]" + at);
            if (fresh.references[i] != other.references[i])
                differs("references " + std::to_string(fresh.references[i]) + " / " +
                        std::to_string(other.references[i]) + at);
        }
    }
    // The slot after the last parameter holds where the parse ended. A full record skips this
    // check.
    if (a.count < MAX_PARAMETERS && a.position[a.count] != b.position[b.count])
        differs("end position");
    if (b.noAtoms) {
        // Measured against this parse's own start, because the fresh parse may well have made
        // entries.
        if (other.atomsParsed != other.atomsBefore)
            differs(std::to_string(other.atomsParsed - other.atomsBefore) +
                    " entries of the string table made for a record without atoms");
    } else if (fresh.atomsParsed != other.atomsParsed) {
        differs("entries of the string table after the parse " + std::to_string(fresh.atomsParsed) +
                " / " + std::to_string(other.atomsParsed));
    }
    // Holds for records without atoms too: a fresh parse that goes from 10 entries to 12 and back
    // to 10 matches one that stays at 10.
    if (fresh.atomsReleased != other.atomsReleased)
        differs("entries of the string table once the atoms are released " +
                std::to_string(fresh.atomsReleased) + " / " + std::to_string(other.atomsReleased));
    if (!fresh.vars.SameAs(other.vars)) differs("variables");
}

// Large: kept out of the stack.
Outcome g_fresh;
// Used twice in each round, so each result is compared before the next parse overwrites it.
Outcome g_other;

} // namespace

bool CheckRecords(const char* text) {
    // Both plans outlive the loop: round 0 records them and the later rounds replay them in other
    // states. Declared inside it, they would never be replayed.
    LinePlan planned;
    LinePlan atomFree;
    for (int round = 0; round < kRounds; ++round) {
        int state = kStateOrder[round];
        Parse(text, Path::Fresh, nullptr, state, g_fresh);
        Parse(text, Path::Planned, &planned, state, g_other);
        Compare(text, state, Path::Planned, g_fresh, g_other);
        // Recorded as ParseLineWithPlan does it; replayed by both entries in turn.
        Path path = round % 2 ? Path::RunLoop : Path::WithoutAtoms;
        // Rounds 0 and 2 go through ParseLineWithPlan in states 0 and 2, rounds 1 and 3 through
        // ParsePlannedLine in states 1 and 0.
        Parse(text, path, &atomFree, state, g_other);
        Compare(text, state, path, g_fresh, g_other);
    }
    // Read after the rounds, once the plan has its kind and code.
    return atomFree.kind == PlanKind::Assignment ||
           (atomFree.kind == PlanKind::Command && ReadsTextsFromRecord(atomFree.code));
}

} // namespace tavrin::fuzz
