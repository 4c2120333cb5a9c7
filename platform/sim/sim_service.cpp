/*
 * Answers the service calls by emitting a "service" event for each, told apart by function numbers
 * 1 to 6. Called serves the functions with no arguments to record; the other two build their own
 * events. The only state a call changes is the three values SetExec stores and GetExec hands back.
 */
#include "platform/sim/sim_service.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tavrin::sim {

namespace {

// The core sends at most 64 bytes; more would only be cut in the record.
constexpr int kMaxRecorded = 256;

} // namespace

void SimService::Called(int function) {
    TraceEvent e = events_.Make("service");
    e.Number("function", function);
    events_.Emit(std::move(e));
}

void SimService::TypeScanCodes(const std::uint8_t* codes, int length) {
    std::string bytes;
    // Null codes or a length of 0 or less still emit an event, with empty bytes. Codes 0x1C and
    // 0x9C are recorded as "1C 9C".
    for (int i = 0; codes && i < std::min(length, kMaxRecorded); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(codes[i]));
        if (!bytes.empty()) bytes += ' ';
        bytes += hex;
    }
    TraceEvent e = events_.Make("service");
    e.Number("function", 1).Text("bytes", bytes);
    events_.Emit(std::move(e));
}

void SimService::SetExec(std::uint16_t flags, std::uint16_t first, std::uint16_t second) {
    TraceEvent e = events_.Make("service");
    e.Number("function", 2).Number("flags", flags).Number("first", first).Number("second", second);
    events_.Emit(std::move(e));
    flags_ = flags;
    first_ = first;
    second_ = second;
}

// Before any SetExec this gives the initial 2, 100 and 50.
void SimService::GetExec(std::uint16_t& flags, std::uint16_t& first, std::uint16_t& second) {
    Called(3);
    flags = flags_;
    first = first_;
    second = second_;
}

void SimService::Reboot() {
    Called(4);
}

void SimService::Shutdown() {
    Called(5);
}

std::int16_t SimService::Read() {
    Called(6);
    return read_;
}

} // namespace tavrin::sim
