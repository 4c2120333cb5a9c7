/*
 * Runs the script from top to bottom: each pass takes one line, parses it, dispatches it if it
 * parsed as a command, reports a failure and releases the record's atoms. Control moves through
 * g_run.currentLine, a zero-based index advanced before the line runs, so a value stored there
 * during the pass picks the next line. EndRun uses the same index to stop the loop. Break is
 * polled after the parse, after the handler and after the message pump.
 */
#include "interp/run_loop.h"

#include <cstdio>
#include <string>

#include "commands/run_reset.h"
#include "interp/dispatch.h"
#include "interp/messages.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/script_lines.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The default "X" stands for a missing entry; an existing empty value is left alone.
void EnsureMouseSpeed() {
    SystemApi& sys = *Os().system;
    std::string speed = sys.GetProfileString("windows", "MouseSpeed", "X");
    if (!speed.empty() && speed[0] == 'X') sys.WriteProfileString("windows", "MouseSpeed", "1");
}

// After a parse-failure or handler-error box, a trap parked by HANDLE is armed again.
void RearmPendingTrap() {
    if (g_run.pendingTrap) {
        g_run.trapLine = g_run.pendingTrap;
        g_run.pendingTrap = 0;
    }
}

bool Trapped(StatusCode status) {
    if (!g_run.trapLine) return false;
    g_run.errLine = static_cast<std::int16_t>(g_run.lineNumber);
    g_run.currentLine = g_run.trapLine;
    g_run.errVal = status;
    return true;
}

int Ask(const char* text, const char* caption, unsigned style) {
    g_run.failureBoxShown = true;
    return Os().windows->MessageBox(Os().editor->MainWindow(), text, caption, style);
}

void ReportParseFailure(StatusCode status) {
    if (Trapped(status)) return;
    char text[512];
    std::snprintf(text, sizeof text, "%s on line %i.\n\nContinue with next line?",
                  ParseFailureText(status), g_run.lineNumber);
    if (Ask(text, "Tavrin", MB_YESNO | MB_ICONEXCLAMATION) == IDNO) EndRun();
    RearmPendingTrap();
}

// A status without a known text ends the run unasked; a known one lets the user continue.
void ReportHandlerFailure(StatusCode status) {
    if (Trapped(status)) return;
    char text[512];
    if (const char* known = HandlerFailureText(status)) {
        std::snprintf(text, sizeof text, "%s on line %i.  Continue with next line?", known,
                      g_run.lineNumber);
        if (Ask(text, "Tavrin - Error", MB_YESNO) == IDNO) EndRun();
        RearmPendingTrap();
        return;
    }
    char caption[64];
    std::snprintf(text, sizeof text,
                  "An unknown and/or unrecoverable error has occurred on line %i.  Terminating "
                  "current batch job.  Please report the problem to Norvask.",
                  g_run.lineNumber);
    std::snprintf(caption, sizeof caption, "Tavrin - Fatal Error #%i", status);
    Ask(text, caption, MB_ICONHAND);
    EndRun();
}

} // namespace

void RunScript() {
    const Platform& os = Os();
    EnsureMouseSpeed();
    Hwnd main = os.editor->MainWindow();
    os.windows->ShowWindow(main, SW_HIDE);

    ScriptLines& script = Script();
    script.Invalidate();
    ResetCommandRunState();
    g_run.forTop = -1;
    g_lineCounter = 0;
    g_fileCounter = 0;
    ClearVariables();
    g_run.failureBoxShown = false;
    g_run.breakSeen = false;
    g_run.linesRun = 0;

    // Baseline for BreakKeyChanged, so it must be read before the first line runs.
    g_run.breakState = os.windows->GetKeyState(VK_CANCEL);
    g_run.breakPresses = os.windows->BreakPresses();
    if (g_run.breakPresses)
        g_run.breakPressesAtStart = g_run.breakPresses->load(std::memory_order_relaxed);
    g_run.trapLine = 0;
    g_run.pendingTrap = 0;
    g_run.currentLine = 0;
    g_run.lineCount = os.editor->GetLineCount();

    while (g_run.currentLine < g_run.lineCount) {
        // The editor is asked once a line whether its text has changed; the line is then read
        // from the copy, which is what the editor holds.
        script.Refresh(*os.editor);
        ScriptLines::Line& line = script.LineAt(g_run.currentLine);
        g_run.lineNumber = ++g_run.currentLine;
        ++g_run.linesRun;
        // Skipped lines and assignments can return without filling the record; a count left from
        // the previous line would have its atoms released a second time.
        g_line.code = 0;
        g_line.count = 0;
        g_run.commandOffset = 0;
        StatusCode status =
            line.skipped ? STATUS_SKIP : ParsePlannedLine(line.text, g_line, line.PlansOf().whole);

        // The parse may already have made atoms, so they are released before leaving the loop.
        if (BreakPressed()) {
            g_run.breakSeen = true;
            ReleaseLineAtoms(g_line);
            EndRun();
            break;
        }
        bool parsed = status == STATUS_OK;
        if (status != STATUS_OK && status != STATUS_ASSIGNED && status != STATUS_SKIP)
            ReportParseFailure(status);

        // A line that was not parsed as a command becomes STATUS_OK here, so a parse failure
        // already reported is not reported again as a handler failure.
        status = parsed ? Dispatch(g_line) : STATUS_OK;
        g_run.status = status;

        // A break takes precedence over a handler failure, which then goes unreported.
        if (status == STATUS_BREAK || BreakPressed()) {
            g_run.breakSeen = true;
            EndRun();
            g_run.failureBoxShown = true;
            os.windows->MessageBox(os.windows->GetActiveWindow(), "USER_BREAK", "Tavrin", MB_OK);
            ReleaseLineAtoms(g_line);
            break;
        }
        if (status != STATUS_OK) ReportHandlerFailure(status);

        ReleaseLineAtoms(g_line);

        os.windows->PeekMessage(main, PeekKind::All);
        // The atoms are already released at this point, unlike at the two earlier break checks.
        if (BreakPressed()) {
            g_run.breakSeen = true;
            EndRun();
            break;
        }
    }

    g_run.breakPresses = nullptr;
    ReleaseStringVariables();
    os.windows->ShowWindow(main, SW_SHOWNA);
}

} // namespace tavrin
