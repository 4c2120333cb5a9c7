// Network drive connections on Win32.
#pragma once
#include "platform/win32/win32.h"

#include "platform/network_api.h"

namespace tavrin::win32 {

// Forwards drive connection requests to the WNet functions and keeps no state; each method returns
// the call's code, and GetConnection empties remote when the lookup fails.
class Win32Network : public NetworkApi {
  public:
    unsigned AddConnection(const std::string& remote, const std::string& password,
                           const std::string& local) override;
    unsigned CancelConnection(const std::string& local, bool force) override;
    unsigned GetConnection(const std::string& local, std::string& remote) override;
};

} // namespace tavrin::win32
