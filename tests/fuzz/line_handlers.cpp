// The line run as line 1 of a script, as the run loop runs it, must do through its plans what it
// does with fresh records: IF notes its shape and GOTO where its label is, and both then read
// less of their records, and an assignment that finds its text already stored stores nothing.
// Each state is run twice, the second time with the string table as the first left it, as a
// loop runs a line. The fresh runs start from a new copy of the script every time, so that IF's
// command part is parsed afresh as well. Only lines whose command words all stay inside the
// interpreter and the simulated desktop are run: nothing touches a file or starts a program.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/control_flow.h"
#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/script_lines.h"
#include "line_checks.h"
#include "line_world.h"

namespace tavrin::fuzz {

namespace {

bool Harmless(std::int16_t code) {
    switch (code) {
    case CMD_IF:
    case CMD_GOTO:
    case CMD_FOR:
    case CMD_NEXT:
    case CMD_BREAK:
    case CMD_END:
    case CMD_STOP:
    case CMD_MESSAGE:
    case CMD_ALERT:
    case CMD_ASK:
    case CMD_QUERY:
    case CMD_ONERR:
    case CMD_HANDLE:
    case CMD_RETRY:
    case CMD_CONTINUE:
    case CMD_ERROFF:
        return true;
    default: {
        const CommandEntry& entry = CommandAt(code);
        return entry.kind != CommandKind::Command || !entry.handler;
    }
    }
}

// A command part may start anywhere in the line: every command word found is looked at.
bool Runnable(const char* text) {
    if (ReadsTempFileName(text)) return false;
    for (const char* p = text; *p; ++p) {
        std::int16_t code = MatchCommandWord(p);
        if (code > 0 && !Harmless(code)) return false;
    }
    return true;
}

// The line, then labels for GOTO to find (the line's own words as written and in either
// case), a NEXT for FOR and BREAK, and a line after it.
std::string ScriptOf(const char* text) {
    std::vector<std::string> labels = {"Top", "top", "TOP"};
    for (std::string word : LineWords()) {
        labels.push_back(word);
        AnsiUpper(word);
        labels.push_back(word);
        AnsiLower(word);
        labels.push_back(word);
    }
    std::string script = text;
    for (const std::string& label : labels)
        script += "\n:" + label;
    script += "\nNEXT\nBEEP";
    return script;
}

// The run state as the run loop leaves it before line 1, inside a FOR loop over #I.
void StartRun() {
    g_run.lineCount = Platform().editor.GetLineCount();
    g_run.lineNumber = 1;
    g_run.currentLine = 1;
    g_run.commandOffset = 0;
    g_run.trapLine = 0;
    g_run.pendingTrap = 0;
    g_run.errLine = 2;
    g_run.errVal = 5;
    for (ForEntry& e : g_run.forStack)
        e = ForEntry{};
    ForEntry& loop = g_run.forStack[0];
    loop.varKind = VAR_INTEGER;
    loop.varIndex = 8;
    loop.integer = &g_vars.integers[8];
    loop.start = 0;
    loop.limit = 5;
    loop.step = 1;
    g_run.forTop = 0;
}

struct RunOutcome {
    StatusCode status = 0;
    int currentLine = 0;
    int forTop = 0;
    ForEntry top;
    std::int16_t trapLine = 0;
    std::int16_t pendingTrap = 0;
    VariableSnapshot vars;
    int atoms = 0;
    std::vector<sim::SimBox> boxes;
};

ParsedLine g_record;

enum class With { FreshRecord, ScriptPlan, OwnPlan };

void RunLine(With with, LinePlan* own, RunOutcome& out) {
    StartRun();
    FillWithLeftovers(g_record);
    ScriptLines& script = Script();
    if (with == With::FreshRecord) script.Invalidate();
    script.Refresh();
    const char* text = script.Text(0);
    const auto& boxes = Platform().desktop.Boxes();
    std::size_t boxesBefore = boxes.size();
    switch (with) {
    case With::FreshRecord:
        out.status = ParseLine(text, g_record);
        break;
    case With::ScriptPlan:
        out.status = ParsePlannedLine(text, g_record, script.PlanAt(0, 0));
        break;
    case With::OwnPlan:
        out.status = ParsePlannedLine(text, g_record, *own);
        break;
    }
    if (out.status == STATUS_OK) out.status = Dispatch(g_record);
    ReleaseLineAtoms(g_record);
    out.currentLine = g_run.currentLine;
    out.forTop = g_run.forTop;
    out.top =
        g_run.forTop >= 0 && g_run.forTop < FOR_DEPTH ? g_run.forStack[g_run.forTop] : ForEntry{};
    out.trapLine = g_run.trapLine;
    out.pendingTrap = g_run.pendingTrap;
    out.vars.Take();
    out.atoms = Atoms().Used();
    out.boxes.assign(boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore), boxes.end());
}

std::string Number(long n) {
    return std::to_string(n);
}

void CompareRuns(const char* text, int state, bool again, const RunOutcome& fresh,
                 const RunOutcome& planned) {
    auto differs = [&](const std::string& what) {
        Fail("the planned run of [" + std::string(text) + "] in state " + Number(state) +
             (again ? ", run again," : "") + " does not do what a fresh one does: " + what);
    };
    if (fresh.status != planned.status)
        differs("status " + Number(fresh.status) + " / " + Number(planned.status));
    if (fresh.currentLine != planned.currentLine)
        differs("next line " + Number(fresh.currentLine) + " / " + Number(planned.currentLine));
    if (fresh.forTop != planned.forTop)
        differs("FOR depth " + Number(fresh.forTop) + " / " + Number(planned.forTop));
    const ForEntry& a = fresh.top;
    const ForEntry& b = planned.top;
    if (a.varKind != b.varKind || a.varIndex != b.varIndex || a.integer != b.integer ||
        a.longValue != b.longValue || a.loopStart != b.loopStart || a.start != b.start ||
        a.limit != b.limit || a.step != b.step)
        differs("the innermost FOR loop");
    if (fresh.trapLine != planned.trapLine || fresh.pendingTrap != planned.pendingTrap)
        differs("the error trap");
    if (!fresh.vars.SameAs(planned.vars)) differs("variables");
    if (fresh.atoms != planned.atoms)
        differs("entries of the string table " + Number(fresh.atoms) + " / " +
                Number(planned.atoms));
    if (fresh.boxes.size() != planned.boxes.size())
        differs("boxes shown " + Number(static_cast<long>(fresh.boxes.size())) + " / " +
                Number(static_cast<long>(planned.boxes.size())));
    for (std::size_t i = 0; i < fresh.boxes.size(); ++i) {
        const sim::SimBox& x = fresh.boxes[i];
        const sim::SimBox& y = planned.boxes[i];
        if (x.owner != y.owner || x.text != y.text || x.caption != y.caption || x.style != y.style)
            differs("box [" + x.text + "] [" + x.caption + "] style " + Number(x.style) + " / [" +
                    y.text + "] [" + y.caption + "] style " + Number(y.style));
    }
}

// The label line as reading the editor finds it: the first whose text after its blanks is ':'
// and the label, exactly.
int SearchLabel(std::string_view label) {
    sim::SimEditor& editor = Platform().editor;
    char buffer[MAX_LINE + 1];
    for (int i = 0; i < g_run.lineCount; ++i) {
        int n = std::clamp(editor.GetLine(i, buffer, MAX_LINE), 0, MAX_LINE);
        buffer[n] = 0;
        const char* p = buffer;
        while (*p == ' ')
            ++p;
        if (*p == ':' && label == std::string_view(p + 1)) return i;
    }
    return -1;
}

// A GOTO note that holds must name the line that a fresh record's label search finds.
void CheckGotoNote(const char* text, int state, const LinePlan& plan, int offset) {
    if (plan.kind != PlanKind::Command || plan.code != CMD_GOTO || !GotoNoteHolds(plan)) return;
    static ParsedLine fresh;
    FillWithLeftovers(fresh);
    StatusCode status = ParseLine(Script().Text(0) + offset, fresh);
    if (status != STATUS_OK || fresh.count < 1 || fresh.kind[0] != PARAM_WORD) {
        ReleaseLineAtoms(fresh);
        return;
    }
    std::string label(Atoms().View(static_cast<Atom>(fresh.value[0])));
    ReleaseLineAtoms(fresh);
    int found = SearchLabel(label);
    if (plan.note.target != found)
        Fail("GOTO " + label + " in [" + text + "] at " + Number(offset) + ", state " +
             Number(state) + ": its note names line " + Number(plan.note.target) +
             ", reading the editor finds " + Number(found));
}

void CheckGotoNotes(const char* text, int state) {
    ScriptLines::Line& line = Script().LineAt(0);
    if (!line.plans) return;
    CheckGotoNote(text, state, line.plans->whole, 0);
    for (const auto& part : line.plans->parts)
        CheckGotoNote(text, state, *part, part->offset);
}

// The shape IF notes once holds in every state: noted from a plan recorded in another state,
// it is the same.
void CheckIfNote(const char* text) {
    const LinePlan& whole = Script().PlanAt(0, 0);
    if (whole.kind != PlanKind::Command || whole.code != CMD_IF || !whole.note.known) return;
    HandlerNote noted = whole.note;
    RunOutcome ignored;
    for (int state = 1; state < kStates; ++state) {
        LinePlan own;
        SetState(state);
        RunLine(With::OwnPlan, &own, ignored); // recorded
        RunLine(With::OwnPlan, &own, ignored); // replayed, and noted
        const HandlerNote& n = own.note;
        if (!n.known) continue;
        if (n.status != noted.status || n.form != noted.form || n.compare != noted.compare ||
            n.commandStart != noted.commandStart)
            Fail("IF [" + std::string(text) + "] noted in state 0: status " + Number(noted.status) +
                 ", form " + Number(noted.form) + ", comparison " + Number(noted.compare) +
                 ", command part " + Number(noted.commandStart) + "; in state " + Number(state) +
                 ": status " + Number(n.status) + ", form " + Number(n.form) + ", comparison " +
                 Number(n.compare) + ", command part " + Number(n.commandStart));
    }
}

// Large: kept out of the stack.
RunOutcome g_fresh[kRounds][2];
RunOutcome g_planned;

} // namespace

void CheckHandlers(const char* text) {
    if (!Runnable(text)) return;
    sim::SimPlatform& os = FreshPlatform();
    os.editor.SetText(ScriptOf(text));
    Script().Invalidate();
    Script().Refresh();
    // A line end inside the line would have made it another line.
    if (std::strcmp(Script().Text(0), text) != 0) return;

    for (int round = 0; round < kRounds; ++round) {
        SetState(kStateOrder[round]);
        RunLine(With::FreshRecord, nullptr, g_fresh[round][0]);
        RunLine(With::FreshRecord, nullptr, g_fresh[round][1]);
    }
    Script().Invalidate();
    for (int round = 0; round < kRounds; ++round) {
        int state = kStateOrder[round];
        SetState(state);
        RunLine(With::ScriptPlan, nullptr, g_planned);
        CompareRuns(text, state, false, g_fresh[round][0], g_planned);
        RunLine(With::ScriptPlan, nullptr, g_planned);
        CompareRuns(text, state, true, g_fresh[round][1], g_planned);
        // After the second run only: the fresh parse it takes may change the string table.
        CheckGotoNotes(text, state);
    }
    CheckIfNote(text);
    Script().Invalidate();
}

} // namespace tavrin::fuzz
