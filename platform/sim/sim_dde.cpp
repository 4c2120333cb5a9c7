#include "platform/sim/sim_dde.h"

namespace tavrin::sim {

DdeOutcome SimDde::Execute(const std::string&, const std::string&, const std::string&, unsigned) {
    return {DdeStage::NoConversation, false, {}};
}

DdeOutcome SimDde::Poke(const std::string&, const std::string&, const std::string&,
                        const std::string&, unsigned) {
    return {DdeStage::NoConversation, false, {}};
}

DdeOutcome SimDde::Request(const std::string&, const std::string&, const std::string&, unsigned) {
    return {DdeStage::NoConversation, false, {}};
}

} // namespace tavrin::sim
