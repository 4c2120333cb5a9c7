// DDE conversations as DDEEXEC, DDEPOKE and DDEPEEK hold them: each call is one whole
// conversation, started and ended inside it, every object freed on every path.
#pragma once
#include <string>

namespace tavrin {

enum class DdeStage {
    NoInstance,     // DdeInitialize failed
    NoStringHandle, // a string handle could not be made
    NoConversation, // no server answered for the service and topic
    Transacted,     // the transaction ran; see acknowledged
};

struct DdeOutcome {
    DdeStage stage = DdeStage::NoInstance;
    // The server accepted the execute or poke, or gave data for the request.
    bool acknowledged = false;
    // The request's data up to its NUL; "" when the server gave none.
    std::string data;
};

class DdeApi {
  public:
    virtual ~DdeApi() = default;

    // Strings go with their terminating NUL, as Win32 servers expect. timeoutMs bounds the
    // whole transaction.
    virtual DdeOutcome Execute(const std::string& service, const std::string& topic,
                               const std::string& command, unsigned timeoutMs) = 0;
    virtual DdeOutcome Poke(const std::string& service, const std::string& topic,
                            const std::string& item, const std::string& data,
                            unsigned timeoutMs) = 0;
    virtual DdeOutcome Request(const std::string& service, const std::string& topic,
                               const std::string& item, unsigned timeoutMs) = 0;
};

} // namespace tavrin
