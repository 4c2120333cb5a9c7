/*
 * Commands that decide which line runs next do so by writing g_run.currentLine; the status they
 * return only reports success or failure. IF boils its parameters down to a shape, tests the
 * values against it, then parses the rest of the line into the same record and dispatches that.
 * FOR, NEXT and BREAK share a stack of open loops whose top index is -1 when empty. ONERR sets the
 * trap line, while HANDLE, RETRY and CONTINUE find their way back from errLine. What GOTO and IF
 * work out can be kept in the plan's note and reused on later runs.
 */
#include "interp/control_flow.h"

#include <string>

#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/script_lines.h"
#include "interp/script_loader.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The CALL name must fit the 128-byte script name buffer.
constexpr std::size_t kMaxScriptName = 127;

// Integers and longs count as one class, so a variable that outgrows 16 bits does not change the
// form of an IF.
bool IsNumber(std::int16_t kind) {
    return kind == PARAM_INTEGER || kind == PARAM_LONG;
}

// The text of a string parameter or bare word as the string table reads it back: the first
// spelling of an equal text. Without atoms, the entry that AddAtom would have found.
std::string_view WordAt(const ParsedLine& line, int i) {
    // The atom of a text lies in the low 16 bits of its value.
    if (!line.noAtoms) return Atoms().View(static_cast<Atom>(line.value[i] & 0xFFFF));
    std::string_view own = ParameterText(line, i);
    // Lookup adds no reference, so there is nothing to release afterwards. The view points into
    // the table or the record and must be used before either changes.
    if (Atom known = Atoms().Lookup(own, AtomTable::Hash(own))) return Atoms().View(known);
    // A text the table does not know is cut to 254 characters, the most that View gives back.
    return own.substr(0, ATOM_MAX_TEXT - 1);
}

// Equal ignoring case to the table's spelling exactly when equal to the record's own text.
bool IsWord(const ParsedLine& line, int i, std::string_view word) {
    // The index may lie past the last parameter, as when AfterThen looks for THEN behind a
    // complete comparison; that is simply no match.
    return i < line.count && line.kind[i] == PARAM_WORD &&
           EqualIgnoreCase(ParameterText(line, i), word);
}

enum class Compare { None, Eq, Ne, Gt, Ge, Lt, Le, EqIgnoreCase, NeIgnoreCase };

// None means that the word is no comparison for numbers. IfShape then takes it as THEN or the
// start of the command part, not as an error.
Compare IntegerComparison(std::string_view w) {
    if (w.empty() || w.size() > 2) return Compare::None;
    static constexpr std::pair<std::string_view, Compare> words[] = {
        {"EQ", Compare::Eq}, {"=", Compare::Eq}, {"NE", Compare::Ne}, {"<>", Compare::Ne},
        {"GT", Compare::Gt}, {">", Compare::Gt}, {"GE", Compare::Ge}, {">=", Compare::Ge},
        {"LT", Compare::Lt}, {"<", Compare::Lt}, {"LE", Compare::Le}, {"<=", Compare::Le}};
    for (const auto& [word, c] : words)
        if (EqualIgnoreCase(w, word)) return c;
    return Compare::None;
}

// Texts have no order here: GT or < gives None, while EI and NI exist only for texts.
Compare StringComparison(std::string_view w) {
    if (w.empty() || w.size() > 2) return Compare::None;
    static constexpr std::pair<std::string_view, Compare> words[] = {
        {"EQ", Compare::Eq},           {"=", Compare::Eq},
        {"NE", Compare::Ne},           {"<>", Compare::Ne},
        {"EI", Compare::EqIgnoreCase}, {"NI", Compare::NeIgnoreCase}};
    for (const auto& [word, c] : words)
        if (EqualIgnoreCase(w, word)) return c;
    return Compare::None;
}

bool CompareNumbers(Compare c, std::int32_t a, std::int32_t b) {
    switch (c) {
    case Compare::Eq:
        return a == b;
    case Compare::Ne:
        return a != b;
    case Compare::Gt:
        return a > b;
    case Compare::Ge:
        return a >= b;
    case Compare::Lt:
        return a < b;
    case Compare::Le:
        return a <= b;
    default:
        return false;
    }
}

bool CompareTexts(Compare c, std::string_view s, std::string_view t) {
    switch (c) {
    case Compare::Eq:
        return s == t;
    case Compare::Ne:
        return s != t;
    case Compare::EqIgnoreCase:
        return EqualIgnoreCase(s, t);
    case Compare::NeIgnoreCase:
        return !EqualIgnoreCase(s, t);
    default:
        return false;
    }
}

// Where the command part starts: after an optional THEN at index then.
int AfterThen(const ParsedLine& line, int then) {
    // In IF 5 > 3 THEN BEEP the word at index 3 is THEN, so the command starts at 4; without THEN
    // it starts at 3.
    return IsWord(line, then, "THEN") ? then + 1 : then;
}

} // namespace

// True for commands that can do without atoms: IF and GOTO read words through ParameterText or
// WordAt, and FOR, NEXT and BREAK use no text. A handler that takes an atom straight from value[]
// must not be listed.
bool ReadsTextsFromRecord(std::int16_t code) {
    switch (code) {
    case CMD_IF:
    case CMD_GOTO:
    case CMD_FOR:
    case CMD_NEXT:
    case CMD_BREAK:
    case CMD_END:
        return true;
    default:
        return false;
    }
}

int FindLabel(std::string_view label) {
    return Script().FindLabel(label, g_run.lineCount);
}

// No match shows as a result at or past lineCount, unlike FindLabel, where it is negative.
int FindNextCommand(int from) {
    return Script().FindNext(from, g_run.lineCount);
}

namespace {

// The label search of GOTO, noted in the plan the record came from when that plan lives with
// the script's copy.
[[gnu::noinline]] int SearchGotoLabel(ParsedLine& line) {
    // A target is a line of one particular text, so it is noted only in a plan that belongs to the
    // script's copy.
    HandlerNote* note = line.plan && line.plan->ofScript ? &line.plan->note : nullptr;
    unsigned builds = Script().Builds();
    int target = FindLabel(WordAt(line, 0));
    // The search read the editor afresh; a plan of an older copy is gone with it.
    if (note && Script().Builds() == builds) {
        // A failed search is noted too, as a negative target. The line count and table generation
        // record the conditions under which the answer was found.
        note->known = true;
        note->target = target;
        note->lineCount = g_run.lineCount;
        note->atomsGeneration = Atoms().Generation();
    }
    return target;
}

} // namespace

StatusCode GotoCommand(ParsedLine& line) {
    if (line.count < 1 || line.kind[0] != PARAM_WORD) return ERR_INVALID_PARAMETER;
    int target =
        line.plan && GotoNoteHolds(*line.plan) ? line.plan->note.target : SearchGotoLabel(line);
    // The position is still unchanged here, so a missing label moves nothing.
    if (target < 0) return ERR_NO_SUCH_LABEL;
    g_run.currentLine = target;
    return STATUS_OK;
}

namespace {

enum class IfForm : std::uint8_t { Numbers, NumberNonZero, Texts, TextNonEmpty };

// What IF makes of its parameters apart from the values it compares: its form and comparison,
// or the failure it gives, and where its command part starts.
HandlerNote IfShape(const ParsedLine& line) {
    HandlerNote n;
    n.known = true;
    auto form = [&n](IfForm f, Compare c, int commandStart) {
        n.form = static_cast<std::uint8_t>(f);
        n.compare = static_cast<std::uint8_t>(c);
        n.commandStart = static_cast<std::int16_t>(commandStart);
    };
    // This also guarantees that kind[1] and kind[2] below are filled in.
    if (line.count < 3) {
        n.status = ERR_MISSING_PARAMETER;
    } else if (IsNumber(line.kind[0])) {
        if (line.kind[1] != PARAM_WORD) {
            n.status = ERR_INVALID_PARAMETER;
            return n;
        }
        // In IF 5 > 3 THEN BEEP the word gives Gt and index 2 must be a number. In IF 5 THEN BEEP
        // it gives None, so the test is 5 != 0 and the command starts at 2.
        Compare c = IntegerComparison(ParameterText(line, 1));
        if (c == Compare::None)
            form(IfForm::NumberNonZero, c, AfterThen(line, 1));
        else if (!IsNumber(line.kind[2]))
            n.status = ERR_MISMATCHED_OPERANDS;
        else
            form(IfForm::Numbers, c, AfterThen(line, 3));
    } else if (line.kind[0] == PARAM_STRING) {
        // After a text the command part may begin with something other than a word; after a number
        // that is refused.
        if (line.kind[1] != PARAM_WORD) {
            form(IfForm::TextNonEmpty, Compare::None, 1);
            return n;
        }
        Compare c = StringComparison(ParameterText(line, 1));
        if (c == Compare::None)
            form(IfForm::TextNonEmpty, c, AfterThen(line, 1));
        else if (line.kind[2] != PARAM_STRING)
            n.status = ERR_MISMATCHED_OPERANDS;
        else
            form(IfForm::Texts, c, AfterThen(line, 3));
    } else {
        n.status = ERR_INVALID_PARAMETER;
    }
    return n;
}

bool IfHolds(const HandlerNote& shape, const ParsedLine& line) {
    Compare c = static_cast<Compare>(shape.compare);
    switch (static_cast<IfForm>(shape.form)) {
    case IfForm::Numbers:
        return CompareNumbers(c, line.value[0], line.value[2]);
    case IfForm::NumberNonZero:
        return line.value[0] != 0;
    case IfForm::Texts:
        // The record's own texts are compared because EQ minds letter case: the table would hand
        // back "abc" for "ABC" if that spelling had come first.
        return CompareTexts(c, ParameterText(line, 0), ParameterText(line, 2));
    case IfForm::TextNonEmpty:
        return !ParameterText(line, 0).empty();
    }
    return false;
}

// The command part of an IF of that shape, when its condition holds.
StatusCode IfPart(ParsedLine& line, const HandlerNote& shape) {
    if (shape.status) return shape.status;
    // Copied out because shape may be a note inside a plan, and plans can go when the script is
    // refreshed below.
    int commandStart = shape.commandStart;
    if (!IfHolds(shape, line) || commandStart >= line.count) return STATUS_OK;

    // The command part is parsed again from its place in the line, into the same record.
    int start = g_run.commandOffset + line.position[commandStart];
    // The condition and the start of the command part had to be read before this, since the record
    // is now emptied for reuse.
    ReleaseLineAtoms(line);
    line.code = 0;
    line.count = 0;
    ScriptLines& script = Script();
    script.Refresh();
    ScriptLines::Line& whole = script.LineAt(g_run.lineNumber - 1);
    // If the line has become shorter, an empty rest is parsed instead of reading past its end.
    if (start > whole.length) start = whole.length;
    // Positions count from the start of the parsed part, so a nested IF adds to this offset: a
    // command at 10 holding another at 8 puts the inner one at 18. The outer value returns at the
    // end, after failures as well.
    int outer = g_run.commandOffset;
    g_run.commandOffset = start;
    StatusCode status = ParsePlannedLine(whole.text + start, line, script.PlanAt(whole, start));
    // A skipped line or a finished assignment leaves nothing to dispatch and counts as success.
    if (status == STATUS_OK)
        status = Dispatch(line);
    else if (status == STATUS_SKIP || status == STATUS_ASSIGNED)
        status = STATUS_OK;
    g_run.commandOffset = outer;
    return status;
}

} // namespace

// Reports how an IF would be understood without testing its values or running its command part.
IfReading ReadIf(const ParsedLine& line) {
    HandlerNote shape = IfShape(line);
    IfReading r;
    r.status = shape.status;
    r.commandStart = shape.commandStart;
    // The form means something only when the shape has no failure.
    r.textTest = !shape.status && static_cast<IfForm>(shape.form) == IfForm::TextNonEmpty;
    if (line.count >= 2 && line.kind[1] == PARAM_WORD) {
        std::string_view w = ParameterText(line, 1);
        bool numberIf = IsNumber(line.kind[0]);
        bool textIf = line.kind[0] == PARAM_STRING;
        // Catches words that compare the other kind, such as EI after a number or > after a text.
        // The status can still be 0 then, because IfShape reads such a word as the start of the
        // command.
        r.otherKindComparison = shape.status == ERR_MISMATCHED_OPERANDS ||
                                (numberIf && IntegerComparison(w) == Compare::None &&
                                 StringComparison(w) != Compare::None) ||
                                (textIf && StringComparison(w) == Compare::None &&
                                 IntegerComparison(w) != Compare::None);
    }
    return r;
}

StatusCode IfCommand(ParsedLine& line) {
    // Kinds of a replayed plan keep their class (a variable's value may make an integer a long)
    // and its words are fixed, so the shape found once holds every time.
    if (!line.plan) return IfPart(line, IfShape(line));
    HandlerNote& note = line.plan->note;
    // A failing shape is kept as well, so the same status comes back on later runs.
    if (!note.known) note = IfShape(line);
    return IfPart(line, note);
}

StatusCode ForCommand(ParsedLine& line) {
    // Entries run from 0 to FOR_DEPTH - 1, so this refuses once the last one is taken.
    if (g_run.forTop >= FOR_DEPTH - 1) return ERR_FOR_NESTING;
    std::int16_t vk = line.count > 0 ? line.varKind[0] : VAR_NONE;
    if (vk != VAR_INTEGER && vk != VAR_LONG && vk != (VAR_INTEGER | VAR_ELEMENT) &&
        vk != (VAR_LONG | VAR_ELEMENT))
        return ERR_INVALID_PARAMETER;
    // Start, limit and step in the order given, with a step of 1 when it is left out.
    std::int32_t numbers[3] = {0, 0, 1};
    int given = 0;
    for (int i = 1; i < line.count; ++i) {
        std::int16_t k = line.kind[i];
        if (k == PARAM_STRING || k == PARAM_HANDLE) return ERR_INVALID_PARAMETER;
        // Words such as TO or STEP are passed over unread; only the order of the numbers counts.
        if (k == PARAM_WORD) continue;
        if (given == 3) return ERR_INVALID_PARAMETER;
        numbers[given++] = line.value[i];
    }
    std::int32_t start = numbers[0];
    std::int32_t limit = numbers[1];
    std::int32_t step = numbers[2];
    // Only a missing step is turned round: 10 to 1 counts down, but 10 to 1 with an explicit step
    // of 1 runs no pass at all.
    if (given == 2 && start > limit) step = -1;
    if ((step > 0 && start > limit) || (step < 0 && start < limit)) {
        int next = FindNextCommand(g_run.currentLine);
        if (next >= g_run.lineCount) return ERR_BREAK_WITHOUT_NEXT;
        // The body is skipped with no loop opened and the variable left at its old value.
        g_run.currentLine = next + 1;
        return STATUS_OK;
    }
    ForEntry& e = g_run.forStack[++g_run.forTop];
    e.varKind = vk;
    e.varIndex = line.varIndex[0];
    // NEXT reads and writes through these pointers without looking the variable up again, so its
    // storage must stay in place while the loop is open.
    e.integer = IntegerSlot(vk, e.varIndex);
    e.longValue = LongSlot(vk, e.varIndex);
    e.loopStart = static_cast<std::int16_t>(g_run.currentLine);
    e.start = start;
    e.limit = limit;
    e.step = step;
    StoreNumberVariable(vk, e.varIndex, start);
    return STATUS_OK;
}

StatusCode NextCommand(ParsedLine&) {
    if (g_run.forTop < 0) return ERR_NEXT_WITHOUT_FOR;
    ForEntry& e = g_run.forStack[g_run.forTop];
    // ReadNumber and StoreNumberVariable, through the places found when the loop began.
    ++g_stateReads;
    std::int32_t now = e.integer ? *e.integer : e.longValue ? *e.longValue : 0;
    // Adding as unsigned wraps round at the 32-bit limit, where signed overflow would be
    // undefined.
    std::int32_t value = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) +
                                                   static_cast<std::uint32_t>(e.step));
    if (e.integer)
        *e.integer = static_cast<std::int16_t>(value);
    else if (e.longValue)
        *e.longValue = value;
    // Direction comes from start and limit, not from the step. From 1 to 3 the values 2 and 3 go
    // on and 4 ends the loop, leaving 4 in the variable. The unshortened value is tested: with an
    // integer variable and limit 32767, 32768 ends the loop although the slot now holds -32768.
    bool goesOn = e.limit < e.start ? value >= e.limit : value <= e.limit;
    if (goesOn)
        g_run.currentLine = e.loopStart;
    else
        --g_run.forTop;
    return STATUS_OK;
}

StatusCode BreakCommand(ParsedLine&) {
    if (g_run.forTop < 0) return ERR_BREAK_WITHOUT_FOR;
    int next = FindNextCommand(g_run.currentLine);
    // Tested before the loop is closed, so a failing BREAK leaves the stack as it was.
    if (next >= g_run.lineCount) return ERR_BREAK_WITHOUT_NEXT;
    --g_run.forTop;
    g_run.currentLine = next + 1;
    return STATUS_OK;
}

// Replaces the running script with another file instead of nesting it: no place to return to is
// saved.
StatusCode CallCommand(ParsedLine& line) {
    if (line.count < 1) return ERR_MISSING_PARAMETER;
    if (line.kind[0] != PARAM_STRING) return ERR_INVALID_PARAMETER;
    std::string name(WordAt(line, 0));
    if (name.empty()) return ERR_EMPTY_STRING;
    if (name.size() > kMaxScriptName) return ERR_INVALID_PARAMETER;
    std::string text;
    int dosError = 0;
    // Failures return before the editor or the run state is touched, so the present script stays
    // loaded.
    switch (ReadScriptFile(name, text, dosError)) {
    case ScriptRead::OpenFailed:
    case ScriptRead::ReadFailed:
        return ERR_DOS;
    case ScriptRead::TooLarge:
        return ERR_FILE_TOO_LARGE;
    case ScriptRead::Ok:
        break;
    }
    // The editor's Save writes to the script path: it must be the file now shown.
    std::string full = Os().files->GetFullPathName(name);
    g_scriptPath = full.empty() ? name : full;
    EditorApi& editor = *Os().editor;
    editor.LoadEditorText(editor.MainWindow(), text, "Tavrin - " + g_scriptTitle);
    // The line count can be taken only after the load, and the trap is dropped because it named a
    // line of the old text.
    g_run.currentLine = 0;
    g_run.lineCount = editor.GetLineCount();
    g_run.trapLine = 0;
    return STATUS_OK;
}

StatusCode OnErrCommand(ParsedLine& line) {
    // Cleared before the parameter is checked, so a faulty ONERR also ends the earlier trap.
    g_run.trapLine = 0;
    if (line.count < 1) return ERR_MISSING_PARAMETER;
    if (line.kind[0] == PARAM_INTEGER) {
        std::int32_t n = line.value[0];
        // 0 is refused because it stands for no trap. With 10 lines, 1 to 9 are accepted.
        if (n < 1 || n >= g_run.lineCount) return ERR_INVALID_PARAMETER;
        g_run.trapLine = static_cast<std::int16_t>(n);
        return STATUS_OK;
    }
    if (line.kind[0] == PARAM_WORD) {
        int target = FindLabel(WordAt(line, 0));
        if (target < 0) return ERR_NO_SUCH_LABEL;
        g_run.trapLine = static_cast<std::int16_t>(target);
        return STATUS_OK;
    }
    return ERR_INVALID_PARAMETER;
}

// With nothing trapped yet there is no failed line to go back to: HANDLE and RETRY refuse.
StatusCode HandleCommand(ParsedLine&) {
    // The trap is set aside and switched off before the test below, so this happens even when
    // HANDLE then refuses.
    g_run.pendingTrap = g_run.trapLine;
    g_run.trapLine = 0;
    if (g_run.errLine < 1) return ERR_COMMAND_FAILED;
    g_run.currentLine = g_run.errLine - 1;
    return STATUS_OK;
}

StatusCode RetryCommand(ParsedLine&) {
    if (g_run.errLine < 1) return ERR_COMMAND_FAILED;
    g_run.currentLine = g_run.errLine - 1;
    return STATUS_OK;
}

StatusCode ContinueCommand(ParsedLine&) {
    // The same number without the -1 is the line after the failed one: 7 is the eighth line.
    g_run.currentLine = g_run.errLine;
    return STATUS_OK;
}

StatusCode ErrOffCommand(ParsedLine&) {
    g_run.trapLine = 0;
    return STATUS_OK;
}

} // namespace tavrin
