#include "platform/win32/win32_network.h"

#include <winnetwk.h>
// Its codes are Win32's; the seam's own names are meant below.
#undef WN_SUCCESS
#undef WN_NOT_CONNECTED

namespace tavrin::win32 {

namespace {

// Win32's "not connected" is 2250 where Win16's was 0x30; everything else is passed on.
unsigned Mapped(DWORD code) {
    return code == ERROR_NOT_CONNECTED ? tavrin::WN_NOT_CONNECTED : static_cast<unsigned>(code);
}

} // namespace

// The password is handed on and never copied here.
unsigned Win32Network::AddConnection(const std::string& remote, const std::string& password,
                                     const std::string& local) {
    return Mapped(WNetAddConnectionA(remote.c_str(), password.c_str(), local.c_str()));
}

unsigned Win32Network::CancelConnection(const std::string& local, bool force) {
    return Mapped(WNetCancelConnectionA(local.c_str(), force ? TRUE : FALSE));
}

unsigned Win32Network::GetConnection(const std::string& local, std::string& remote) {
    char buffer[255] = {};
    DWORD size = sizeof buffer;
    DWORD code = WNetGetConnectionA(local.c_str(), buffer, &size);
    remote = code == NO_ERROR ? std::string(buffer) : std::string();
    return Mapped(code);
}

} // namespace tavrin::win32
