// The simulated network drives.
#pragma once
#include "platform/network_api.h"

namespace tavrin::sim {

class SimNetwork : public NetworkApi {
  public:
    unsigned AddConnection(const std::string& remote, const std::string& password,
                           const std::string& local) override;
    unsigned CancelConnection(const std::string& local, bool force) override;
    unsigned GetConnection(const std::string& local, std::string& remote) override;
};

} // namespace tavrin::sim
