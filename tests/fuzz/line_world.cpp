/*
 * Builds the world in which a line is evaluated: a simulated platform over files on disk, and
 * variables set to one of three states. StartLine comes first, because it installs the platform
 * and splits off the words that SetState later stores. Before an evaluation, BeforeEvaluation
 * renews the platform if the line needs it, SetState resets the variables, and FillWithLeftovers
 * dirties the record; a VariableSnapshot taken afterwards is what the paths are compared by. The
 * platform, the words and the renewal flag are shared by these functions.
 */
#include "line_world.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "fuzz_support.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/run_state.h"
#include "platform/platform.h"

namespace tavrin::fuzz {

namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path winIni;
    fs::path drive;
};

// The files are written once per process, and every later platform maps the same ones.
const Folders& TheFolders() {
    static const Folders folders = [] {
        Folders f;
        const fs::path& base = ProcessFolder();
        f.winIni = base / "WIN.INI";
        f.drive = base / "drive";
        fs::create_directories(f.drive / "WINDOWS");
        fs::create_directories(f.drive / "TEMP");
        // Binary mode keeps each \r\n as written on any host.
        std::ofstream(f.winIni, std::ios::binary) << "[windows]\r\nMouseSpeed=1\r\n";
        std::ofstream(f.drive / "AUTOEXEC.BAT", std::ios::binary) << "PATH C:\\WINDOWS\r\n";
        return f;
    }();
    return folders;
}

// Empty until the first FreshPlatform, then rebuilt in place.
std::optional<sim::SimPlatform> g_platform;
bool g_freshEveryTime = false;
std::vector<std::string> g_words;
constexpr std::size_t kWords = 6;
constexpr int kFirstWordElement = 900;

} // namespace

// The old platform is uninstalled before it is destroyed, so that no installed pointer outlives
// it. References into the old desktop, such as its list of boxes, end here. The clock is fixed so
// that runs compared read the same time.
sim::SimPlatform& FreshPlatform() {
    const Folders& f = TheFolders();
    InstallPlatform({});
    g_platform.reset();
    g_platform.emplace(f.winIni.string());
    g_platform->system.SetClock(sim::SimClock{{1993, 3, 7, 0}, {9, 5, 7}});
    g_platform->files.MapDrive('C', f.drive.string());
    g_platform->desktop.AddWindow("Notepad - README.TXT", "Notepad");
    g_platform->Install();
    return *g_platform;
}

sim::SimPlatform& Platform() {
    return *g_platform;
}

// Matches anywhere, even inside a longer word or a quoted text.
bool ReadsTempFileName(const char* text) {
    for (const char* p = text; *p; ++p)
        if (StartsWithIgnoreCase(p, "TEMPFILENAME")) return true;
    return false;
}

void StartLine(const char* text) {
    g_freshEveryTime = ReadsTempFileName(text);
    g_words.clear();
    std::string_view rest(text);
    // "IF #A = 1,GOTO Top" gives IF, #A, =, 1, GOTO and Top; a seventh word would be dropped.
    while (g_words.size() < kWords && !rest.empty()) {
        std::size_t end = rest.find_first_of(" ,");
        std::string_view word = rest.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last word would be taken again
        // and again.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!word.empty()) g_words.emplace_back(word);
    }
    FreshPlatform();
    // ERRLINE and ERRVAL read them; HANDLE and RETRY need a failed line to go back to.
    g_run.errLine = 2;
    g_run.errVal = 5;
}

void BeforeEvaluation() {
    if (g_freshEveryTime) FreshPlatform();
}

const std::vector<std::string>& LineWords() {
    return g_words;
}

// Nonzero filling makes a slot that a parse forgot to write show up as a difference. Count is 0 so
// that a parse that stops early leaves no filler to be read as atoms.
void FillWithLeftovers(ParsedLine& line) {
    std::memset(line.kind, 0x55, sizeof line.kind);
    std::memset(line.value, 0x55, sizeof line.value);
    std::memset(line.position, 0x55, sizeof line.position);
    std::memset(line.varKind, 0x55, sizeof line.varKind);
    std::memset(line.varIndex, 0x55, sizeof line.varIndex);
    std::memset(line.textStart, 0x15, sizeof line.textStart);
    std::memset(line.textLength, 0x05, sizeof line.textLength);
    std::memset(line.texts, 'x', sizeof line.texts);
    line.textsUsed = 7;
    line.code = 0;
    line.count = 0;
    line.noAtoms = false;
    line.plan = nullptr;
}

void SetState(int state) {
    // Released before clearing, while the variables still hold their atoms.
    ReleaseStringVariables();
    ClearVariables();
    g_vars.integers[0] = static_cast<std::int16_t>(state == 0 ? 65 : state == 1 ? 300 : -1); // #A
    // 40000 does not fit in 16 bits; INT32_MIN divided by the -1 in !B does not fit in 32.
    g_vars.longs[0] = state == 1 ? 40000 : state == 2 ? INT32_MIN : 7;                       // !A
    g_vars.longs[1] = state == 2 ? -1 : 3;                                                   // !B
    g_vars.integers[8] = static_cast<std::int16_t>(state * 3);                               // #I
    // One more than 32767 leaves the 16-bit range.
    g_vars.integers[10] = static_cast<std::int16_t>(state == 1 ? 32767 : state);             // #K
    g_vars.handles[0] = static_cast<Hwnd>(0x100 + state);                                    // @A
    g_vars.integerArray[1] = static_cast<std::int16_t>(state - 1);
    StoreStringVariable(VAR_STRING, 0, state == 2 ? "" : state == 1 ? "YES" : "yes");
    StoreStringVariable(VAR_STRING, 1, state == 1 ? "Notepad" : "1234");
    StoreStringVariable(VAR_STRING | VAR_ELEMENT, 3, "three");
    if (state == 2) return;
    for (std::size_t i = 0; i < g_words.size(); ++i) {
        std::string word = g_words[i];
        state == 0 ? AnsiUpper(word) : AnsiLower(word);
        StoreStringVariable(VAR_STRING | VAR_ELEMENT, kFirstWordElement + static_cast<int>(i),
                            word);
    }
}

void VariableSnapshot::Take() {
    std::memcpy(&numbers, &g_vars, sizeof g_vars);
    strings.clear();
    // Named variables use their index as key and elements start at NAMED_VARIABLES, so the two
    // cannot collide.
    for (int i = 0; i < NAMED_VARIABLES; ++i)
        if (Atom a = g_vars.strings[i]) strings.emplace_back(i, Atoms().Name(a));
    for (int i = 0; i < ARRAY_ELEMENTS; ++i)
        if (Atom a = g_vars.stringArray[i])
            strings.emplace_back(NAMED_VARIABLES + i, Atoms().Name(a));
}

// Compares table by table, because the copied string tables hold atom numbers, which may differ
// for equal texts. A numeric table added to VariableTables needs its own line here.
bool VariableSnapshot::SameAs(const VariableSnapshot& other) const {
    const VariableTables& a = numbers;
    const VariableTables& b = other.numbers;
    return std::memcmp(a.integers, b.integers, sizeof a.integers) == 0 &&
           std::memcmp(a.longs, b.longs, sizeof a.longs) == 0 &&
           std::memcmp(a.handles, b.handles, sizeof a.handles) == 0 &&
           std::memcmp(a.integerArray, b.integerArray, sizeof a.integerArray) == 0 &&
           std::memcmp(a.longArray, b.longArray, sizeof a.longArray) == 0 &&
           std::memcmp(a.handleArray, b.handleArray, sizeof a.handleArray) == 0 &&
           strings == other.strings;
}

} // namespace tavrin::fuzz
