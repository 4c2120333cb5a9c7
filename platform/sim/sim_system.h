// Simulated versions, clock, system folders and profile files. Profile files are real INI files
// on the host; the rest is fixed by default so that runs are repeatable.
#pragma once
#include <optional>
#include <string>

#include "platform/system_api.h"

namespace tavrin::sim {

struct SimClock {
    DosDate date{1993, 3, 7, 0};
    DosTime time{9, 5, 7};
};

class SimSystem : public SystemApi {
  public:
    // winIni: the WIN.INI file; private profile files without a folder live beside it.
    explicit SimSystem(std::string winIni);

    void SetVersion(std::uint32_t version) { version_ = version; }
    void SetWinFlags(std::uint32_t flags) { winFlags_ = flags; }
    void SetDosVersion(std::uint16_t version) { dosVersion_ = version; }
    void SetTasks(int tasks) { tasks_ = tasks; }
    // A fixed clock; without one the host's local time is used.
    void SetClock(std::optional<SimClock> clock) { clock_ = clock; }
    void AdvanceTicks(std::uint32_t ms) { ticks_ += ms; }
    void SetTempDirectory(std::string dir) { tempDir_ = std::move(dir); }
    const std::string& WinIni() const { return winIni_; }

    std::uint32_t GetVersion() override { return version_; }
    std::uint32_t GetWinFlags() override { return winFlags_; }
    std::uint16_t GetDosVersion() override { return dosVersion_; }
    int GetNumTasks() override { return tasks_; }
    DosDate GetDosDate() override;
    DosTime GetDosTime() override;
    std::uint32_t GetTickCount() override { return ticks_; }
    std::string GetWindowsDirectory() override { return "C:\\WINDOWS"; }
    std::string GetSystemDirectory() override { return "C:\\WINDOWS\\SYSTEM"; }
    std::string GetTempFileName(char drive, const std::string& prefix) override;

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
    std::string PrivateProfilePath(const std::string& file) const;

    std::string winIni_;
    std::uint32_t version_ = 0x0A03;    // Windows 3.10
    std::uint32_t winFlags_ = 0x0425;   // protected, 386 enhanced, 80386 (WF_80x87 too)
    std::uint16_t dosVersion_ = 0x0005; // DOS 5.00
    int tasks_ = 1;
    std::optional<SimClock> clock_;
    std::uint32_t ticks_ = 0;
    std::string tempDir_;
    unsigned tempCounter_ = 0;
};

} // namespace tavrin::sim
