#include "platform/sim/sim_input.h"

#include <algorithm>

namespace tavrin::sim {

void SimInput::GetKeyboardState(std::uint8_t state[256]) {
    std::copy(keys_, keys_ + 256, state);
}

void SimInput::SetKeyboardState(const std::uint8_t state[256]) {
    std::copy(state, state + 256, keys_);
}

bool SimInput::EnableHardwareInput(bool enable) {
    bool previous = hardwareInput_;
    hardwareInput_ = enable;
    return previous;
}

bool SimInput::GetCursorPos(Point& point) {
    point = cursor_;
    return true;
}

} // namespace tavrin::sim
