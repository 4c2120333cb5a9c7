// ALERT, ASK, QUERY, MESSAGE and STOP: a message box built from the line's parameters.
#include <string>
#include <string_view>

#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/command_table.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// Mask covers the whole group of style bits that value belongs to (buttons, icon or default
// button), so setting one option replaces its own group and leaves the other two alone.
struct OptionWord {
    std::string_view word;
    unsigned mask;
    unsigned value;
};

// NOICON has the value 0 under the icon mask: it sets nothing and only clears the icon that the
// command's default style brought in.
constexpr OptionWord kOptions[] = {
    {"OK", MB_TYPEMASK, MB_OK},
    {"OKCANCEL", MB_TYPEMASK, MB_OKCANCEL},
    {"YESNO", MB_TYPEMASK, MB_YESNO},
    {"YESNOCANCEL", MB_TYPEMASK, MB_YESNOCANCEL},
    {"RETRYCANCEL", MB_TYPEMASK, MB_RETRYCANCEL},
    {"ABORTRETRYIGNORE", MB_TYPEMASK, MB_ABORTRETRYIGNORE},
    {"INFO", MB_ICONMASK, MB_ICONINFORMATION},
    {"EXCLAMATION", MB_ICONMASK, MB_ICONEXCLAMATION},
    {"QUESTION", MB_ICONMASK, MB_ICONQUESTION},
    {"STOP", MB_ICONMASK, MB_ICONSTOP},
    {"NOICON", MB_ICONMASK, 0},
    {"DEF1", MB_DEFMASK, MB_DEFBUTTON1},
    {"DEF2", MB_DEFMASK, MB_DEFBUTTON2},
    {"DEF3", MB_DEFMASK, MB_DEFBUTTON3},
};

// Indexed by answer - 1, so the order must follow the Win32 identifiers IDOK (1) to IDNO (7):
// IDYES is 6 and picks element 5, "Yes".
constexpr const char* kAnswerWords[] = {"OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};

unsigned DefaultStyle(int code) {
    switch (code) {
    case CMD_ALERT:
        return MB_OK | MB_ICONEXCLAMATION;
    case CMD_ASK:
        return MB_YESNO | MB_ICONQUESTION;
    case CMD_QUERY:
        return MB_OKCANCEL | MB_ICONQUESTION;
    case CMD_STOP:
        return MB_OK | MB_ICONSTOP;
    default:
        return MB_OK;
    }
}

} // namespace

StatusCode MessageBoxCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    unsigned style = DefaultStyle(line.code);
    std::string text;
    std::string caption;
    int first = 0;
    bool asks = line.code == CMD_ASK || line.code == CMD_QUERY;
    std::int16_t target = line.varKind[0];
    // Without the element bit an array element passes the same type test as a plain variable; the
    // stores below still get the full kind.
    std::int16_t targetBase = static_cast<std::int16_t>(target & ~VAR_ELEMENT);
    if (asks) {
        if (target == VAR_NONE ||
            (targetBase != VAR_INTEGER && targetBase != VAR_LONG && targetBase != VAR_STRING))
            return ERR_INVALID_PARAMETER;
        first = 1;
    }

    int strings = 0;
    for (int i = first; i < line.count; ++i) {
        Atom atom = static_cast<Atom>(line.value[i] & 0xFFFF);
        if (line.kind[i] == PARAM_WORD) {
            std::string word = Atoms().Name(atom);
            if (word.empty()) return ERR_STRING_STORAGE;
            const OptionWord* found = nullptr;
            for (const OptionWord& o : kOptions)
                if (EqualIgnoreCase(word, o.word)) {
                    found = &o;
                    break;
                }
            if (!found) return ERR_INVALID_PARAMETER;
            // The last word of a group wins. ASK starts with MB_YESNO and the question icon;
            // OKCANCEL swaps the buttons and keeps the icon.
            style = (style & ~found->mask) | found->value;
        } else if (line.kind[i] == PARAM_STRING) {
            // The first string is the text and the second the caption, wherever option words stand
            // between them; a third is refused before any box appears.
            if (strings == 2) return ERR_INVALID_PARAMETER;
            (strings == 0 ? text : caption) = Atoms().Name(atom);
            ++strings;
        } else {
            return ERR_INVALID_PARAMETER;
        }
    }

    WindowApi& w = *Os().windows;
    // The owner is the topmost window in the Z order among the main window's siblings, which need
    // not be the main window.
    Hwnd owner = w.GetWindow(Os().editor->MainWindow(), GW_HWNDFIRST);
    int answer = w.MessageBox(owner, text, caption, style);
    if (!asks) return STATUS_OK;

    std::int16_t index = line.varIndex[0];
    if (targetBase == VAR_STRING) {
        // Keeps the table index in range: MessageBox returns 0 when it fails, which would give
        // index -1.
        if (answer < IDOK || answer > IDNO) return STATUS_FATAL;
        if (StoreStringVariable(target, index, kAnswerWords[answer - 1]) != STATUS_OK)
            return ERR_OUT_OF_MEMORY;
        return STATUS_OK;
    }
    // A long takes the result with a zero high word.
    StoreNumberVariable(target, index, static_cast<std::int32_t>(answer & 0xFFFF));
    return STATUS_OK;
}

} // namespace tavrin
