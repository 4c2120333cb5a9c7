// The simulated DDE servers.
#pragma once
#include "platform/dde_api.h"

namespace tavrin::sim {

class SimDde : public DdeApi {
  public:
    DdeOutcome Execute(const std::string& service, const std::string& topic,
                       const std::string& command, unsigned timeoutMs) override;
    DdeOutcome Poke(const std::string& service, const std::string& topic, const std::string& item,
                    const std::string& data, unsigned timeoutMs) override;
    DdeOutcome Request(const std::string& service, const std::string& topic,
                       const std::string& item, unsigned timeoutMs) override;
};

} // namespace tavrin::sim
