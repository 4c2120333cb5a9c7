// The simulated DDE servers, each a service and topic with its items. tavrin-run reads them
// from a host file, one statement a line, `#` starting a comment, texts in double quotes (with
// the escapes \" \\ \r \n \t \xHH) or as bare words; keywords, names, items and commands
// are compared in any case:
//
//   server SERVICE TOPIC        a server answers conversations on SERVICE and TOPIC
//   item NAME "VALUE"           an item of the last server, with its value
//   refuse execute "COMMAND"    the last server refuses this command (* every command)
//   refuse poke NAME            ... refuses pokes of this item (* every item)
//   delay MS                    ... takes MS virtual ms over each transaction
//   timeout                     ... never answers: every transaction times out
//
// An execute is acknowledged unless refused; a poke stores its value, so that a request reads
// it back; a request gives the item's value, or no data for an unknown item. A transaction
// that takes as long as its time-out or longer moves the clock by the time-out and gives no
// answer. Every transaction is an event of the log.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dde_api.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_event_log.h"

namespace tavrin::sim {

struct DdeServer {
    std::string service;
    std::string topic;
    std::vector<std::pair<std::string, std::string>> items;
    std::vector<std::string> refusedExecutes; // "*": all
    std::vector<std::string> refusedPokes;
    std::uint64_t delayMs = 0;
    bool hangs = false;
};

struct DdeFileError {
    int line = 0; // 0: the file itself
    std::string message;
};

class SimDde : public DdeApi {
  public:
    SimDde(SimDesktop& desktop, SimEventLog& events) : desktop_(desktop), events_(events) {}

    // Pokes of new items stop here, so that a long run cannot grow a server without end.
    static constexpr std::size_t ITEM_LIMIT = 256;

    DdeOutcome Execute(const std::string& service, const std::string& topic,
                       const std::string& command, unsigned timeoutMs) override;
    DdeOutcome Poke(const std::string& service, const std::string& topic, const std::string& item,
                    const std::string& data, unsigned timeoutMs) override;
    DdeOutcome Request(const std::string& service, const std::string& topic,
                       const std::string& item, unsigned timeoutMs) override;

    // Adds the servers the statements describe; false at the first bad line (nothing added).
    bool ApplyText(std::string_view text, DdeFileError& error);
    bool LoadFile(const std::string& hostFile, DdeFileError& error);

    std::vector<DdeServer> servers;

  private:
    DdeServer* Find(const std::string& service, const std::string& topic);
    // Passes the server's time; false when the transaction timed out.
    bool Answers(const DdeServer& server, unsigned timeoutMs, std::uint64_t& waited);
    void Record(const char* type, const std::string& service, const std::string& topic,
                const std::string* item, const std::string& data, long long bytes,
                const char* result, std::uint64_t waited);

    SimDesktop& desktop_;
    SimEventLog& events_;
};

} // namespace tavrin::sim
