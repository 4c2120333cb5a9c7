/*
 * Checks scripts one after another and prints what it finds, against a simulated platform whose
 * drive C: lies in a scratch folder. For each name CheckScripts finds the host file, lends it to
 * the simulated file system for the read, loads the text into the editor window and calls
 * CheckScript. That calls back into LookUpCall for the scripts named by CALL. Findings go to
 * standard output through Print, and the worst result becomes the exit status. Platform and
 * scratch folder are shared by all scripts of one call.
 */
#include "cli/check_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

#include "cli/box_printer.h"
#include "interp/ansi.h"
#include "interp/run_state.h"
#include "interp/script_check.h"
#include "interp/script_loader.h"
#include "platform/sim/sim_platform.h"

namespace tavrin::cli {

namespace {

namespace fs = std::filesystem;

// A folder of its own for the simulated drive C: and WIN.INI, so that what the parser reads
// (keywords such as TEMPFILENAME make files) touches nothing of the user's.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tavrin-check-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place. If it fails, path_ stays empty,
        // which CheckScripts tests before it goes on.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, as an exception leaving a
        // destructor would end the program.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, while the other might still be using it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// CALL's name as a host file beside the script; only a plain relative name is judged.
CallTarget LookUpCall(const fs::path& folder, const std::string& name, const HostLookup& host) {
    // Names with a drive or a leading slash count as found, so they bring no finding. An empty
    // name is no danger to name[0], which then reads the terminator.
    if (name.find(':') != std::string::npos || name[0] == '\\' || name[0] == '/')
        return CallTarget::Found;
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    std::string found = host((folder / relative).string());
    if (found.empty()) return CallTarget::Missing;
    std::error_code ec;
    auto size = fs::file_size(found, ec);
    if (ec) return CallTarget::Missing;
    // A script of exactly MAX_SCRIPT_BYTES still fits.
    return size > static_cast<std::uintmax_t>(MAX_SCRIPT_BYTES) ? CallTarget::TooLarge
                                                                : CallTarget::Found;
}

// The file name as the command line gave it, in a JSON string.
std::string JsonName(const std::string& name) {
    // Unlike JsonString this converts nothing: the name is in the host's encoding, and treating it
    // as ANSI would garble a UTF-8 name.
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void Print(const std::string& file, int line, bool error, const std::string& code,
           const std::string& text, bool json) {
    if (json) {
        // code goes in unescaped, so it must hold no quote, backslash or control character.
        std::cout << "{\"file\":" << JsonName(file) << ",\"line\":" << line << ",\"severity\":\""
                  << (error ? "error" : "warning") << "\",\"code\":\"" << code
                  << "\",\"text\":" << JsonString(text) << "}\n";
        return;
    }
    std::cout << file;
    if (line > 0) std::cout << ":" << line;
    std::cout << ": " << (error ? "error" : "warning") << ": " << Readable(text) << "\n";
}

} // namespace

int CheckScripts(const std::vector<std::string>& names, bool json, const HostLookup& host) {
    // Declared before the platform and so destroyed after it: the folder outlives everything that
    // uses it.
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        std::cerr << "tavrin-run: cannot make a scratch folder for the check\n";
        return 2;
    }
    sim::SimPlatform platform((fs::path(scratch.Path()) / "WIN.INI").string());
    platform.files.MapDrive('C', scratch.Path());
    platform.Install();
    // A box would mean that something ran: answered at once, never shown.
    platform.desktop.SetBoxHandler(
        [](const sim::SimBox& box) { return sim::DefaultButton(box.style); });

    int status = 0;
    for (const std::string& given : names) {
        std::string name = WithDefaultExtension(given);
        std::string found = host(name);
        if (!found.empty()) platform.files.LendHostFile(name, found);
        std::string text;
        int dosError = 0;
        ScriptRead read = ReadScriptFile(name, text, dosError);
        // Withdraws the lent file straight after the read, on success and failure alike, so it is
        // not there for the check or the next script.
        platform.files.LendHostFile({}, {});
        if (read != ScriptRead::Ok) {
            Print(name, 0, true, "load", ScriptReadMessage(read, name, dosError), json);
            // 3 replaces an earlier 1, and the test further down lets 1 replace only 0. An
            // unloadable script therefore decides the status wherever it stands in the list.
            status = 3;
            continue;
        }
        // CheckScript receives only the lookup for CALL, so the text has to be in the window
        // before it is called.
        platform.editor.LoadEditorText(platform.editor.MainWindow(), text, "Tavrin - " + name);
        fs::path folder = fs::path(found).parent_path();
        std::vector<CheckFinding> findings = CheckScript(
            [&](const std::string& called) { return LookUpCall(folder, called, host); });
        for (const CheckFinding& f : findings) {
            bool error = f.severity == CheckSeverity::Error;
            Print(name, f.line, error, f.code, f.text, json);
            // Warnings are printed but leave the status as it is.
            if (error && status == 0) status = 1;
        }
    }
    std::cout << std::flush;
    return status;
}

} // namespace tavrin::cli
