// Network drive connections (WNetAddConnection and friends).
#pragma once
#include <string>

namespace tavrin {

inline constexpr unsigned WN_SUCCESS = 0;
// Win16's code for "not connected"; hosts map their own (Win32: 2250) to it.
inline constexpr unsigned WN_NOT_CONNECTED = 0x30;

class NetworkApi {
  public:
    virtual ~NetworkApi() = default;

    // The password is never logged, shown or kept by the host; the caller wipes its copies.
    virtual unsigned AddConnection(const std::string& remote, const std::string& password,
                                   const std::string& local) = 0;
    virtual unsigned CancelConnection(const std::string& local, bool force) = 0;
    virtual unsigned GetConnection(const std::string& local, std::string& remote) = 0;
};

} // namespace tavrin
