// DDE conversations on Win32, through DDEML.
#pragma once
#include "platform/win32/win32.h"

#include "platform/dde_api.h"

namespace tavrin::win32 {

// Keeps nothing between calls: each one connects, makes a single transaction and disconnects.
class Win32Dde : public DdeApi {
  public:
    DdeOutcome Execute(const std::string& service, const std::string& topic,
                       const std::string& command, unsigned timeoutMs) override;
    DdeOutcome Poke(const std::string& service, const std::string& topic, const std::string& item,
                    const std::string& data, unsigned timeoutMs) override;
    // The reply is cut to 255 bytes and ends at its first NUL; an unacknowledged request fills in
    // no data.
    DdeOutcome Request(const std::string& service, const std::string& topic,
                       const std::string& item, unsigned timeoutMs) override;
};

} // namespace tavrin::win32
