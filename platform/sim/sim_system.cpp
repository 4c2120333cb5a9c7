/*
 * Answers the core's questions about the system from settings, the simulated drives, the desktop
 * or the host. Dates and times come from the fixed clock when one is set, otherwise from the host.
 * Profile calls first settle on a host path and then use the INI functions, while temporary files
 * go through files_ alone. The files and desktop are held by reference and must outlive this
 * object.
 */
#include "platform/sim/sim_system.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/sim/ini_file.h"
#include "platform/sim/sim_models.h"

namespace tavrin::sim {

namespace fs = std::filesystem;

namespace {

// GetTempFileName's drive argument: with this bit the drive's root is used, else TEMP.
constexpr unsigned char kForceDrive = 0x80;

} // namespace

SimSystem::SimSystem(std::string winIni, SimFiles& files, SimDesktop& desktop)
    : winIni_(std::move(winIni)), files_(files), desktop_(desktop) {}

unsigned SimSystem::WinExec(const std::string& commandLine, int show) {
    return StartProgram(desktop_, files_, commandLine, show);
}

bool SimSystem::SndPlaySound(const char* name, unsigned flags) {
    // Recorded before the file is looked up, so a sound that cannot play is still reported.
    desktop_.RecordSound(name, flags);
    if (!name) return true;
    int attributes = files_.GetFileAttributes(name);
    return attributes >= 0 && !(attributes & ATTR_DIRECTORY);
}

DosDate SimSystem::GetDosDate() {
    if (clock_) return clock_->date;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    // tm counts years from 1900 and months from 0: March 1993 is held as 93 and 2.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

DosTime SimSystem::GetDosTime() {
    if (clock_) return clock_->time;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    // tm_sec can be 60 in a leap second, which is cut to 59.
    return {tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

std::string SimSystem::GetTempFileName(char drive, const std::string& prefix) {
    unsigned char d = static_cast<unsigned char>(drive);
    std::string dir;
    // 'C' with the bit set is 0xC3; clearing it gives back 'C' and the folder "C:\".
    if (d & kForceDrive) {
        dir = {static_cast<char>(d & ~kForceDrive), ':', '\\'};
    } else {
        int attr = files_.GetFileAttributes(tempDir_);
        if (attr >= 0 && (attr & ATTR_DIRECTORY)) dir = files_.GetFullPathName(tempDir_);
        if (dir.empty()) dir = "C:\\";
        // A root already ends in a backslash; other folders need one before the leaf.
        if (dir.back() != '\\') dir += '\\';
    }
    // The counter lives on between calls, so a new call goes on from the last number. It wraps at
    // 16 bits and skips 0, so the loop tries every other number once before giving up with an
    // empty name.
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        unsigned n = (++tempCounter_) & 0xFFFF;
        if (!n) continue;
        char leaf[32];
        // At most three characters of the prefix are used, which keeps the name within 8.3: "abcd"
        // and 26 give "~abc001A.TMP".
        std::snprintf(leaf, sizeof leaf, "~%.3s%04X.TMP", prefix.c_str(), n);
        std::string name = dir + leaf;
        if (files_.GetFileAttributes(name) >= 0) continue;
        int error = 0;
        // Creating the file reserves the name, as later calls skip names that exist. A failed
        // create ends the search at once.
        FileHandle f = files_.OpenFile(name, OpenMode::Create, error);
        if (f == HFILE_ERROR) return {};
        files_.Close(f);
        return name;
    }
    return {};
}

std::string SimSystem::GetProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultText) {
    return ReadProfileString(winIni_, section, key, defaultText);
}

bool SimSystem::WriteProfileString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    // The member of the same name hides the namespace's function, hence the sim:: here.
    return sim::WriteProfileString(winIni_, section, key, value);
}

// An empty path means that no file can be named; reads then give the default and writes return
// false.
std::string SimSystem::PrivateProfilePath(const std::string& file, bool write) {
    if (file.find_first_of("\\/:") != std::string::npos) return files_.HostFile(file, write);
    std::error_code ec;
    // Made absolute first, since a bare "WIN.INI" would have an empty parent folder.
    fs::path folder = fs::absolute(winIni_, ec).parent_path();
    return ec ? std::string() : FileInFolder(folder.string(), file, write);
}

std::string SimSystem::GetPrivateProfileString(const std::string& section, const std::string& key,
                                               const std::string& defaultText,
                                               const std::string& file) {
    std::string path = PrivateProfilePath(file, false);
    return path.empty() ? defaultText : ReadProfileString(path, section, key, defaultText);
}

bool SimSystem::WritePrivateProfileString(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& file) {
    std::string path = PrivateProfilePath(file, true);
    return !path.empty() && sim::WriteProfileString(path, section, key, value);
}

} // namespace tavrin::sim
