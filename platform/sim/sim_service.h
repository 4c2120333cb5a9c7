// The simulated system service (tavrin-run's --service): it keeps the DOS-session settings,
// answers READ with a set value and records every call; it reboots and shuts down nothing.
#pragma once
#include "platform/input_api.h"
#include "platform/sim/sim_event_log.h"

namespace tavrin::sim {

class SimService : public SystemServiceApi {
  public:
    explicit SimService(SimEventLog& events) : events_(events) {}

    void SetReadValue(std::int16_t value) { read_ = value; }

    void TypeScanCodes(const std::uint8_t* codes, int length) override;
    void SetExec(std::uint16_t flags, std::uint16_t first, std::uint16_t second) override;
    void GetExec(std::uint16_t& flags, std::uint16_t& first, std::uint16_t& second) override;
    void Reboot() override;
    void Shutdown() override;
    std::int16_t Read() override;

  private:
    void Called(int function);

    SimEventLog& events_;
    // A background DOS session with the usual time-slice priorities.
    std::uint16_t flags_ = 0x0002;
    std::uint16_t first_ = 100;
    std::uint16_t second_ = 50;
    std::int16_t read_ = 0;
};

} // namespace tavrin::sim
