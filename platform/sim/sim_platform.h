// Everything of the simulated desktop together, installed as the core's platform.
#pragma once
#include <filesystem>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/sim/ini_file.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_editor.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_system.h"

namespace tavrin::sim {

// Private profile files named as the Windows profile functions take them: a name with a drive
// or a leading separator is a DOS name on the simulated drives; any other name is beside
// WIN.INI, the Windows directory. Letter case is ignored.
class SimProfileSystem : public SimSystem {
  public:
    SimProfileSystem(std::string winIni, SimFiles& files)
        : SimSystem(std::move(winIni)), files_(files) {}

    std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultText,
                                        const std::string& file) override {
        std::string path = ProfilePath(file);
        return path.empty() ? defaultText : ReadProfileString(path, section, key, defaultText);
    }
    bool WritePrivateProfileString(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& file) override {
        std::string path = ProfilePath(file);
        return !path.empty() && sim::WriteProfileString(path, section, key, value);
    }

  private:
    std::string ProfilePath(const std::string& file) {
        bool drive = file.size() >= 2 && file[1] == ':';
        if (drive || (!file.empty() && (file[0] == '\\' || file[0] == '/'))) {
            // The folder must exist: the profile functions make no directories.
            std::string host = files_.HostPath(file);
            std::error_code ec;
            if (host.empty() ||
                !std::filesystem::is_directory(std::filesystem::path(host).parent_path(), ec))
                return {};
            return host;
        }
        std::string relative = file;
        for (char& c : relative)
            if (c == '\\') c = '/';
        std::filesystem::path beside = std::filesystem::path(WinIni()).parent_path() / relative;
        return ResolveHostPath(beside.string());
    }

    SimFiles& files_;
};

struct SimPlatform {
    explicit SimPlatform(std::string winIni) : system(std::move(winIni), files), editor(desktop) {}
    void Install() { InstallPlatform({&desktop, &system, &files, &editor}); }

    SimDesktop desktop;
    SimFiles files; // before system, which names its files through it
    SimProfileSystem system;
    SimEditor editor;
};

} // namespace tavrin::sim
