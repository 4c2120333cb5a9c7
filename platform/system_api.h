// Versions, clock, system folders, task count and profile (INI) entries.
#pragma once
#include <cstdint>
#include <string>

namespace tavrin {

struct DosDate {
    int year = 1980; // with century
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int weekday = 0; // 0 = Sunday
};

struct DosTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class SystemApi {
  public:
    virtual ~SystemApi() = default;

    // GetVersion: low byte major, next byte minor.
    virtual std::uint32_t GetVersion() = 0;
    virtual std::uint32_t GetWinFlags() = 0;
    // DOS function 30h: low byte major, high byte minor.
    virtual std::uint16_t GetDosVersion() = 0;
    virtual int GetNumTasks() = 0;

    virtual DosDate GetDosDate() = 0;
    virtual DosTime GetDosTime() = 0;
    virtual std::uint32_t GetTickCount() = 0;

    virtual std::string GetWindowsDirectory() = 0;
    virtual std::string GetSystemDirectory() = 0;
    // GetTempFileName(drive, prefix, 0): makes the empty file and returns its name, or "" on
    // failure.
    virtual std::string GetTempFileName(char drive, const std::string& prefix) = 0;

    // Starts a program as WinExec does: a result below 32 is the error (2 file not found, 11 not
    // a program, ...), 32 and above means started.
    virtual unsigned WinExec(const std::string& commandLine, int show) = 0;

    // The multimedia library (MMSYSTEM.DLL; winmm.dll on Win32) loaded at start-up, and whether
    // it has sndPlaySound.
    virtual bool MultimediaLoaded() = 0;
    virtual bool HasSndPlaySound() = 0;
    // sndPlaySound(name, flags); a null name stops the sound that plays.
    virtual bool SndPlaySound(const char* name, unsigned flags) = 0;

    // WIN.INI.
    virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& defaultText) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value) = 0;
    // Profile files named by scripts.
    virtual std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                                const std::string& defaultText,
                                                const std::string& file) = 0;
    virtual bool WritePrivateProfileString(const std::string& section, const std::string& key,
                                           const std::string& value, const std::string& file) = 0;
};

} // namespace tavrin
