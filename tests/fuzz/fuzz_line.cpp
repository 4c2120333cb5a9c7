// One script line through the parser, fresh and through its parse plan, and through both
// expression evaluators. The plan must give what a fresh parse gives in every state of the
// variables, and once the line's atoms are released and the variables cleared, the string table
// must be as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "interp/atoms.h"
#include "interp/expressions.h"
#include "interp/parse_line.h"
#include "interp/variables.h"
#include "platform/platform.h"
#include "platform/sim/sim_platform.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path winIni;
    fs::path drive;
};

const Folders& TheFolders() {
    static const Folders folders = [] {
        Folders f;
        const fs::path& base = fuzz::ProcessFolder();
        f.winIni = base / "WIN.INI";
        f.drive = base / "drive";
        fs::create_directories(f.drive / "WINDOWS");
        fs::create_directories(f.drive / "TEMP");
        std::ofstream(f.winIni, std::ios::binary) << "[windows]\r\nMouseSpeed=1\r\n";
        std::ofstream(f.drive / "AUTOEXEC.BAT", std::ios::binary) << "PATH C:\\WINDOWS\r\n";
        return f;
    }();
    return folders;
}

// Made afresh before every parse, so that keywords with effects of their own (TEMPFILENAME
// counts up) give the same text to both parses that are compared.
std::optional<sim::SimPlatform> g_platform;

void FreshPlatform() {
    const Folders& f = TheFolders();
    InstallPlatform({});
    g_platform.reset();
    g_platform.emplace(f.winIni.string());
    g_platform->system.SetClock(sim::SimClock{{1993, 3, 7, 0}, {9, 5, 7}});
    g_platform->files.MapDrive('C', f.drive.string());
    g_platform->desktop.AddWindow("Notepad - README.TXT", "Notepad");
    g_platform->Install();
}

// The variables the lines read, in one of three states: the plan is recorded in the first.
void SetState(int state) {
    ReleaseStringVariables();
    ClearVariables();
    g_vars.integers[0] = static_cast<std::int16_t>(state == 0 ? 65 : state == 1 ? 300 : -1);
    g_vars.longs[0] = state == 1 ? 40000 : 7;
    g_vars.integers[8] = static_cast<std::int16_t>(state * 3);
    g_vars.handles[0] = static_cast<Hwnd>(0x100 + state);
    g_vars.integerArray[1] = static_cast<std::int16_t>(state - 1);
    StoreStringVariable(VAR_STRING, 0, state == 2 ? "" : state == 1 ? "YES" : "yes");
    StoreStringVariable(VAR_STRING, 1, state == 1 ? "Notepad" : "1234");
    StoreStringVariable(VAR_STRING | VAR_ELEMENT, 3, "three");
}

struct Outcome {
    StatusCode status = 0;
    ParsedLine line;
    std::string texts[MAX_PARAMETERS]; // atom texts of strings and words
    // The variables after the parse, which makes assignments; string variables by their texts.
    VariableTables vars;
    std::vector<std::pair<int, std::string>> strings;
};

void Parse(const char* text, LinePlan* plan, int state, Outcome& out) {
    FreshPlatform();
    SetState(state);
    out.line = ParsedLine{};
    out.strings.clear();
    out.status = plan ? ParseLineWithPlan(text, out.line, *plan) : ParseLine(text, out.line);
    if (out.line.count < 0 || out.line.count > MAX_PARAMETERS) fuzz::Fail("parameter count");
    for (int i = 0; i < out.line.count; ++i)
        if (out.line.kind[i] == PARAM_STRING || out.line.kind[i] == PARAM_WORD)
            out.texts[i] = Atoms().Name(static_cast<Atom>(out.line.value[i]));
    ReleaseLineAtoms(out.line);
    std::memcpy(&out.vars, &g_vars, sizeof g_vars);
    for (int i = 0; i < NAMED_VARIABLES; ++i)
        if (Atom a = g_vars.strings[i]) out.strings.emplace_back(i, Atoms().Name(a));
    for (int i = 0; i < ARRAY_ELEMENTS; ++i)
        if (Atom a = g_vars.stringArray[i])
            out.strings.emplace_back(NAMED_VARIABLES + i, Atoms().Name(a));
}

void Differs(const char* text, int state, const std::string& what) {
    fuzz::Fail("the planned parse of [" + std::string(text) + "] in state " +
               std::to_string(state) + " differs from a fresh one: " + what);
}

void Compare(const char* text, int state, const Outcome& fresh, const Outcome& planned) {
    const ParsedLine& a = fresh.line;
    const ParsedLine& b = planned.line;
    if (fresh.status != planned.status)
        Differs(text, state,
                "status " + std::to_string(fresh.status) + " / " + std::to_string(planned.status));
    if (a.code != b.code) Differs(text, state, "command code");
    if (a.count != b.count)
        Differs(text, state, "count " + std::to_string(a.count) + " / " + std::to_string(b.count));
    for (int i = 0; i < a.count; ++i) {
        std::string at = " of parameter " + std::to_string(i);
        if (a.kind[i] != b.kind[i]) Differs(text, state, "kind" + at);
        if (a.position[i] != b.position[i]) Differs(text, state, "position" + at);
        if (a.varKind[i] != b.varKind[i] || a.varIndex[i] != b.varIndex[i])
            Differs(text, state, "variable" + at);
        if (fresh.texts[i] != planned.texts[i])
            Differs(text, state, "text [" + fresh.texts[i] + "] / [" + planned.texts[i] + "]" + at);
        if (a.kind[i] == PARAM_STRING) {
            if (ParameterText(a, i) != ParameterText(b, i)) Differs(text, state, "spelling" + at);
        } else if (a.kind[i] != PARAM_WORD && a.value[i] != b.value[i]) {
            Differs(text, state, "value" + at);
        }
    }
    if (a.count < MAX_PARAMETERS && a.position[a.count] != b.position[b.count])
        Differs(text, state, "end position");
    if (std::memcmp(fresh.vars.integers, planned.vars.integers, sizeof fresh.vars.integers) ||
        std::memcmp(fresh.vars.longs, planned.vars.longs, sizeof fresh.vars.longs) ||
        std::memcmp(fresh.vars.handles, planned.vars.handles, sizeof fresh.vars.handles) ||
        std::memcmp(fresh.vars.integerArray, planned.vars.integerArray,
                    sizeof fresh.vars.integerArray) ||
        std::memcmp(fresh.vars.longArray, planned.vars.longArray, sizeof fresh.vars.longArray) ||
        std::memcmp(fresh.vars.handleArray, planned.vars.handleArray,
                    sizeof fresh.vars.handleArray))
        Differs(text, state, "variables");
    if (fresh.strings != planned.strings) Differs(text, state, "string variables");
}

// Large: kept out of the stack.
Outcome g_fresh;
Outcome g_planned;

} // namespace
} // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    // A line as the editor hands it over: no NUL, no line end, at most 255 characters.
    char text[MAX_LINE + 1];
    std::size_t length = 0;
    while (length < size && length < MAX_LINE && data[length] && data[length] != '\n') {
        text[length] = static_cast<char>(data[length]);
        ++length;
    }
    text[length] = 0;

    FreshPlatform();
    SetState(0);
    ReleaseStringVariables();
    ClearVariables();
    const int atomsBefore = Atoms().Used();

    LinePlan plan;
    for (int state = 0; state < 3; ++state) {
        Parse(text, nullptr, state, g_fresh);
        Parse(text, &plan, state, g_planned);
        Compare(text, state, g_fresh, g_planned);
    }

    FreshPlatform();
    SetState(1);
    char out[MAX_LINE + 1];
    std::memset(out, 'x', sizeof out);
    if (ScanOk(EvalStringExpression(text, out)) && !std::memchr(out, 0, sizeof out))
        fuzz::Fail("a string result without its NUL");
    EvalIntegerExpression(text);
    EvalIntegerOperand(text);

    ReleaseStringVariables();
    ClearVariables();
    if (Atoms().Used() != atomsBefore)
        fuzz::Fail("atoms left after [" + std::string(text) +
                   "]: " + std::to_string(Atoms().Used() - atomsBefore));
    return 0;
}
