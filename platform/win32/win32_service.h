// The optional system service: TVRSYS.DLL beside the program, when there is one.
//
// The provider exports one C function for all six service functions:
//
//   int __stdcall SystemServiceEntry(int function, unsigned short values[3],
//                                    const unsigned char* bytes, int length);
//
//   function 1  type scan codes: bytes[0..length) (at most 64); values unused
//   function 2  set the settings: values = {flags, first, second}
//   function 3  get the settings: the provider fills values = {flags, first, second}
//   function 4  reboot
//   function 5  shut down
//   function 6  read: the provider puts the result in values[0] (a signed 16-bit value)
//
// bytes is null and length 0 except for function 1; values always points to three values, 0
// unless given. The result is not examined.
#pragma once
#include "platform/win32/win32.h"

#include "platform/input_api.h"

namespace tavrin::win32 {

class Win32SystemService : public SystemServiceApi {
  public:
    Win32SystemService() = default;
    Win32SystemService(const Win32SystemService&) = delete;
    Win32SystemService& operator=(const Win32SystemService&) = delete;
    ~Win32SystemService() override;

    // Loads the provider from the program's own folder; true when it is present.
    bool Load();
    bool Present() const { return entry_ != nullptr; }

    void TypeScanCodes(const std::uint8_t* codes, int length) override;
    void SetExec(std::uint16_t flags, std::uint16_t first, std::uint16_t second) override;
    void GetExec(std::uint16_t& flags, std::uint16_t& first, std::uint16_t& second) override;
    void Reboot() override;
    void Shutdown() override;
    std::int16_t Read() override;

  private:
    using Entry = int(__stdcall*)(int function, unsigned short values[3],
                                  const unsigned char* bytes, int length);
    void Call(int function, unsigned short values[3], const std::uint8_t* bytes = nullptr,
              int length = 0);

    HMODULE module_ = nullptr;
    Entry entry_ = nullptr;
    bool tried_ = false;
};

} // namespace tavrin::win32
