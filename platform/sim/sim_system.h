// Simulated versions, clock, system folders, temporary files and profile files. Profile files
// are real INI files on the host; the rest is fixed by default so that runs are repeatable.
//
// Profile files are named as the Windows profile functions take them: a plain name (no drive, no
// folder) lives beside WIN.INI, whose folder plays the Windows directory; any other name is a
// DOS name on the simulated drives, relative to the current directory, with DOS's `..` rules.
// No folder is ever made for one: a write into a folder that does not exist fails, and a read
// gives the default. WIN.INI itself is the file the host named.
//
// Temporary files are made on the simulated drives, where the file commands reach them: in the
// TEMP directory (C:\TEMP unless SetTempDirectory names another) when it exists, else in the
// root of drive C:, or in the root of the given drive when its letter has bit 0x80 (Windows'
// TF_FORCEDRIVE).
//
// The tick count is the desktop's virtual clock, and WinExec starts the desktop's program
// models (sim_models.h). The multimedia library is there, with sndPlaySound, unless switched
// off; a sound is logged and traced by the desktop, and "plays" when the file exists on the
// simulated drives (no name: stopping always works).
#pragma once
#include <optional>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_files.h"
#include "platform/system_api.h"
#include "platform/types.h"

namespace tavrin::sim {

struct SimClock {
    DosDate date{1993, 3, 7, 0};
    DosTime time{9, 5, 7};
};

class SimSystem : public SystemApi {
  public:
    // winIni: the WIN.INI file; files: the drives that other profile files, temporary files
    // and the files of programs are named on; desktop: where programs start.
    SimSystem(std::string winIni, SimFiles& files, SimDesktop& desktop);

    void SetVersion(std::uint32_t version) { version_ = version; }
    void SetWinFlags(std::uint32_t flags) { winFlags_ = flags; }
    void SetDosVersion(std::uint16_t version) { dosVersion_ = version; }
    void SetTasks(int tasks) { tasks_ = tasks; }
    // A fixed clock; without one the host's local time is used.
    void SetClock(std::optional<SimClock> clock) { clock_ = clock; }
    void SetMultimedia(bool loaded, bool hasSndPlaySound) {
        multimedia_ = loaded;
        sndPlaySound_ = loaded && hasSndPlaySound;
    }
    // The TEMP setting: a DOS directory.
    void SetTempDirectory(std::string dosDirectory) { tempDir_ = std::move(dosDirectory); }
    const std::string& WinIni() const { return winIni_; }

    std::uint32_t GetVersion() override { return version_; }
    std::uint32_t GetWinFlags() override { return winFlags_; }
    std::uint16_t GetDosVersion() override { return dosVersion_; }
    int GetNumTasks() override { return tasks_; }
    DosDate GetDosDate() override;
    DosTime GetDosTime() override;
    std::uint32_t GetTickCount() override { return desktop_.TickCount(); }
    std::string GetWindowsDirectory() override { return "C:\\WINDOWS"; }
    std::string GetSystemDirectory() override { return "C:\\WINDOWS\\SYSTEM"; }
    std::string GetTempFileName(char drive, const std::string& prefix) override;

    unsigned WinExec(const std::string& commandLine, int show) override;
    bool MultimediaLoaded() override { return multimedia_; }
    bool HasSndPlaySound() override { return sndPlaySound_; }
    bool SndPlaySound(const char* name, unsigned flags) override;

    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultText) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;
    std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultText,
                                        const std::string& file) override;
    bool WritePrivateProfileString(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& file) override;

  private:
    std::string PrivateProfilePath(const std::string& file, bool write);

    std::string winIni_;
    SimFiles& files_;
    SimDesktop& desktop_;
    std::uint32_t version_ = 0x0A03;    // Windows 3.10
    std::uint32_t winFlags_ = 0x0425;   // protected, 386 enhanced, 80386 (WF_80x87 too)
    std::uint16_t dosVersion_ = 0x0005; // DOS 5.00
    int tasks_ = 1;
    std::optional<SimClock> clock_;
    bool multimedia_ = true;
    bool sndPlaySound_ = true;
    std::string tempDir_ = "C:\\TEMP";
    unsigned tempCounter_ = 0;
};

} // namespace tavrin::sim
