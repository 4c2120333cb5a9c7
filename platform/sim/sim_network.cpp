#include "platform/sim/sim_network.h"

namespace tavrin::sim {

// WN_BAD_NETNAME: no share exists.
unsigned SimNetwork::AddConnection(const std::string&, const std::string&, const std::string&) {
    return 0x32;
}

unsigned SimNetwork::CancelConnection(const std::string&, bool) {
    return WN_NOT_CONNECTED;
}

unsigned SimNetwork::GetConnection(const std::string&, std::string& remote) {
    remote.clear();
    return WN_NOT_CONNECTED;
}

} // namespace tavrin::sim
