// A whole script run on the simulated desktop, as tavrin-run runs it: drive C: and WIN.INI in a
// folder of this process's own, every box answered with its default button, and Ctrl+Break
// pressed once the run has taken its budget of lines. Nothing may be written outside the drive
// and the settings folder, and the run must give back every atom it took.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "interp/atoms.h"
#include "interp/run_loop.h"
#include "interp/run_state.h"
#include "platform/platform.h"
#include "platform/sim/sim_platform.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// Ctrl+Break comes after this many lines: enough for loops to go round, little enough that one
// input stays quick.
constexpr int kLineBudget = 2000;
// The largest script the batch start loads.
constexpr std::size_t kMaxScript = 32767;

// The drive and the settings folder lie three levels down, so that a name climbing out of
// either with `..` still lands where it is seen.
struct Box {
    fs::path root;     // box/
    fs::path drive;    // box/a/b/drive: C:
    fs::path settings; // box/a/b/settings: WIN.INI and the private profile files
    fs::path winIni;
    fs::path cwd; // the process's own current directory
};

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) fuzz::Fail("cannot write " + path.string());
}

// Empties a folder, whatever the run left in it (a file it made read-only included).
void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::error_code removed;
        fs::remove_all(e.path(), removed);
        if (!removed) continue;
        std::error_code ignored;
        for (const auto& inner : fs::recursive_directory_iterator(e.path(), ignored))
            fs::permissions(inner.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(e.path(), removed);
        if (removed) fuzz::Fail("cannot empty " + folder.string() + ": " + removed.message());
    }
    if (ec) fuzz::Fail("cannot list " + folder.string());
}

// What every run starts from: a few files and folders to find, read, copy and delete.
void FillFolders(const Box& box) {
    Empty(box.drive);
    Empty(box.settings);
    fs::create_directories(box.drive / "WINDOWS" / "SYSTEM");
    fs::create_directories(box.drive / "TEMP");
    fs::create_directories(box.drive / "DATA");
    fs::create_directories(box.drive / "LIB");
    WriteFile(box.drive / "AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\WINDOWS\r\n");
    WriteFile(box.drive / "CONFIG.SYS", "FILES=30\r\n");
    WriteFile(box.drive / "DATA" / "NOTES.TXT", "first line\r\nsecond line\r\n\r\nlast\r\n");
    WriteFile(box.drive / "DATA" / "EMPTY.TXT", "");
    WriteFile(box.drive / "LIB" / "CALLEE.TVR", "MESSAGE \"called with \" & PARAMETERS\r\n");
    WriteFile(box.winIni, "[windows]\r\nMouseSpeed=1\r\n\r\n[Tavrin]\r\nKey=Value\r\n");
    WriteFile(box.settings / "TAVRIN.INI", "[Section]\r\nEntry=1\r\n");
}

const Box& TheBox() {
    static const Box box = [] {
        Box b;
        b.root = fuzz::ProcessFolder();
        b.drive = b.root / "a" / "b" / "drive";
        b.settings = b.root / "a" / "b" / "settings";
        b.winIni = b.settings / "WIN.INI";
        fs::create_directories(b.drive);
        fs::create_directories(b.settings);
        fs::create_directories(b.root / "home");
        fs::create_directories(b.root / "tmp");
        // What the host would hand out as a home or a temporary folder is watched as well.
        setenv("HOME", (b.root / "home").c_str(), 1);
        setenv("TMPDIR", (b.root / "tmp").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("TAVRIN_WIN_INI");
        unsetenv("TAVRIN_DRIVE_C");
        b.cwd = fs::current_path();
        FillFolders(b);
        return b;
    }();
    return box;
}

// One line for the entry at path: its name, mode and, unless it is a folder whose content
// changes, its size and time.
void Stamp(const fs::path& path, bool withTime, std::vector<std::string>& out) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        out.push_back(path.string() + " missing");
        return;
    }
    std::string line = path.string() + " mode " + std::to_string(st.st_mode);
    if (withTime)
        line += " size " + std::to_string(st.st_size) + " time " +
                std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    out.push_back(std::move(line));
}

// Stamps folder and everything in it, but not what is inside the folders kept.
void StampTree(const fs::path& folder, const std::vector<fs::path>& kept,
               std::vector<std::string>& out) {
    Stamp(folder, true, out);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        bool inside = std::find(kept.begin(), kept.end(), it->path()) != kept.end();
        Stamp(it->path(), !inside, out);
        if (inside) it.disable_recursion_pending();
    }
    if (ec) out.push_back(folder.string() + " listing failed: " + ec.message());
}

// Everything in the box but the drive and the settings, and the process's current directory
// (which may be large: its own entry changes when a name is added).
std::vector<std::string> Outside(const Box& box) {
    std::vector<std::string> out;
    StampTree(box.root, {box.drive, box.settings}, out);
    Stamp(box.cwd, true, out);
    return out;
}

// What the runs may change.
std::vector<std::string> Inside(const Box& box) {
    std::vector<std::string> out;
    StampTree(box.drive, {}, out);
    StampTree(box.settings, {}, out);
    return out;
}

void CheckOutside(const Box& box, const std::vector<std::string>& before) {
    std::vector<std::string> after = Outside(box);
    if (after == before) return;
    std::string what;
    for (const std::string& line : after)
        if (std::find(before.begin(), before.end(), line) == before.end())
            what += "\n  now " + line;
    for (const std::string& line : before)
        if (std::find(after.begin(), after.end(), line) == after.end()) what += "\n  was " + line;
    fuzz::Fail("the run changed something outside its drive and settings:" + what);
}

} // namespace
} // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    if (size > kMaxScript) return 0;
    const Box& box = TheBox();
    static const std::vector<std::string> outside = Outside(box);
    // Every run starts from the same files; filling them afresh costs more than looking.
    static std::vector<std::string> inside = Inside(box);
    if (Inside(box) != inside) {
        FillFolders(box);
        inside = Inside(box);
    }
    const int atomsBefore = Atoms().Used();

    {
        sim::SimPlatform os(box.winIni.string());
        os.files.MapDrive('C', box.drive.string());
        os.desktop.SetBoxHandler([](const sim::SimBox& b) { return sim::DefaultButton(b.style); });
        int peeks = 0;
        os.desktop.onPeek = [&] {
            if (++peeks == kLineBudget) os.desktop.PressBreak();
        };
        os.Install();

        // As the batch start: the main window minimised, the script loaded and run at once.
        g_commandLine = "FUZZ.TVR";
        g_scriptTitle = "FUZZ.TVR";
        Hwnd main = os.editor.MainWindow();
        os.desktop.ShowWindow(main, SW_SHOWMINIMIZED);
        os.editor.LoadEditorText(main, std::string_view(reinterpret_cast<const char*>(data), size),
                                 "Tavrin - FUZZ.TVR");
        RunScript();
        InstallPlatform({});
    }

    if (Atoms().Used() != atomsBefore)
        fuzz::Fail("the run left " + std::to_string(Atoms().Used() - atomsBefore) + " atoms");
    CheckOutside(box, outside);
    return 0;
}
