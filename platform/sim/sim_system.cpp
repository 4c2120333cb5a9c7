#include "platform/sim/sim_system.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/sim/ini_file.h"

namespace tavrin::sim {

namespace fs = std::filesystem;

SimSystem::SimSystem(std::string winIni) : winIni_(std::move(winIni)) {}

DosDate SimSystem::GetDosDate() {
    if (clock_) return clock_->date;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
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
    return {tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

std::string SimSystem::GetTempFileName(char, const std::string& prefix) {
    std::error_code ec;
    fs::path dir = tempDir_.empty() ? fs::temp_directory_path(ec) : fs::path(tempDir_);
    if (ec) return {};
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        unsigned n = (++tempCounter_) & 0xFFFF;
        if (!n) continue;
        char name[32];
        std::snprintf(name, sizeof name, "~%.3s%04X.TMP", prefix.c_str(), n);
        fs::path p = dir / name;
        if (fs::exists(p, ec)) continue;
        std::ofstream f(p, std::ios::binary);
        if (!f) return {};
        return p.string();
    }
    return {};
}

std::string SimSystem::GetProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultText) {
    return ReadProfileString(winIni_, section, key, defaultText);
}

bool SimSystem::WriteProfileString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    return sim::WriteProfileString(winIni_, section, key, value);
}

std::string SimSystem::PrivateProfilePath(const std::string& file) const {
    fs::path p(file);
    if (p.has_parent_path()) return file;
    return (fs::path(winIni_).parent_path() / p).string();
}

std::string SimSystem::GetPrivateProfileString(const std::string& section, const std::string& key,
                                               const std::string& defaultText,
                                               const std::string& file) {
    return ReadProfileString(PrivateProfilePath(file), section, key, defaultText);
}

bool SimSystem::WritePrivateProfileString(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& file) {
    return sim::WriteProfileString(PrivateProfilePath(file), section, key, value);
}

} // namespace tavrin::sim
