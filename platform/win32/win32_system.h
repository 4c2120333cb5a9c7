// Versions, clock, system folders, task count and profile entries over Win32, with the Win16
// values that have no Win32 twin synthesised.
#pragma once
#include "platform/win32/win32.h"

#include "platform/system_api.h"

namespace tavrin::win32 {

// What a Win16 program saw of DOS: 5.00, the version that Windows NT's DOS box reports.
inline constexpr std::uint16_t kDosVersion = 0x0005;

class Win32System : public SystemApi {
  public:
    std::uint32_t GetVersion() override;
    std::uint32_t GetWinFlags() override;
    std::uint16_t GetDosVersion() override { return kDosVersion; }
    int GetNumTasks() override;

    DosDate GetDosDate() override;
    DosTime GetDosTime() override;
    std::uint32_t GetTickCount() override;

    std::string GetWindowsDirectory() override;
    std::string GetSystemDirectory() override;
    std::string GetTempFileName(char drive, const std::string& prefix) override;

    unsigned WinExec(const std::string& commandLine, int show) override;
    bool MultimediaLoaded() override;
    bool HasSndPlaySound() override;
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
};

} // namespace tavrin::win32
