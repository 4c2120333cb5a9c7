/*
 * Reads server descriptions line by line and plays the three DDE transactions against them.
 * ApplyText splits the text, ApplyStatement builds servers in a separate list, and servers grows
 * only when the whole text was good. Execute, Poke and Request share one path: Find picks the
 * server, Answers spends the virtual time, the refusal lists or items decide the outcome, and
 * Record logs it. A poke changes the items that later requests read.
 */
#include "platform/sim/sim_dde.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "interp/ansi.h"
#include "platform/sim/sim_file_words.h"

namespace tavrin::sim {

namespace {

constexpr const char* kAll = "*";

using Token = FileWord;

// ApplyText cuts at '\n' alone, so the '\r' of a CRLF line is still there and is passed among the
// blanks.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    return SplitFileLine(line, tokens, error, " \t\r", true);
}

bool Is(const Token& t, const char* word) {
    return IsWord(t, word);
}

bool Listed(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& entry : list)
        if (entry == kAll || EqualIgnoreCase(entry, name)) return true;
    return false;
}

// One statement into servers; false with the reason.
bool ApplyStatement(const std::vector<Token>& t, std::vector<DdeServer>& servers,
                    std::string& error) {
    // n counts the keyword too: "item A" has 2 of 3 tokens and needs more, while "timeout 5" has 2
    // for 1 and '5' is reported as unexpected.
    auto count = [&](std::size_t n) {
        if (t.size() == n) return true;
        error = t.size() < n ? "'" + t[0].text + "' needs more" : "unexpected '" + t[n].text + "'";
        return false;
    };
    auto name = [&](std::size_t i) {
        if (!t[i].text.empty() && t[i].text.size() <= 254) return true;
        error = "a name has 1 to 254 characters";
        return false;
    };
    // t[0] exists because ApplyText passes no empty line here.
    if (Is(t[0], "server")) {
        if (!count(3) || !name(1) || !name(2)) return false;
        servers.push_back({t[1].text, t[2].text, {}, {}, {}, 0, false});
        return true;
    }
    if (servers.empty()) {
        error = "'" + t[0].text + "' before any 'server' line";
        return false;
    }
    DdeServer& s = servers.back();
    if (Is(t[0], "item")) {
        if (!count(3) || !name(1)) return false;
        if (s.items.size() >= SimDde::ITEM_LIMIT) {
            error = "a server has at most 256 items";
            return false;
        }
        // Names are not checked for duplicates: a second "item A" is kept, but Poke and Request
        // stop at the first one.
        s.items.emplace_back(t[1].text, t[2].text);
        return true;
    }
    if (Is(t[0], "refuse")) {
        if (!count(3)) return false;
        if (Is(t[1], "execute") && !t[2].text.empty()) {
            s.refusedExecutes.push_back(t[2].text);
        } else if (Is(t[1], "poke") && name(2)) {
            s.refusedPokes.push_back(t[2].text);
        } else {
            // name(2) may have given its own reason, which is kept.
            if (error.empty()) error = "'refuse' takes execute \"COMMAND\" or poke NAME";
            return false;
        }
        return true;
    }
    if (Is(t[0], "delay")) {
        if (!count(2)) return false;
        const std::string& v = t[1].text;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), s.delayMs);
        // The whole word must be a number: "12x" leaves ptr at 'x', and 4294967296 fits the 64-bit
        // field but not the limit. A bad value already written to delayMs goes away with the list
        // that ApplyText then drops.
        if (t[1].quoted || v.empty() || ec != std::errc() || ptr != v.data() + v.size() ||
            s.delayMs > 0xFFFFFFFFULL) {
            error = "the delay is a number of milliseconds from 0 to 4294967295";
            return false;
        }
        return true;
    }
    if (Is(t[0], "timeout")) {
        if (!count(1)) return false;
        s.hangs = true;
        return true;
    }
    error = "unknown statement '" + t[0].text + "'";
    return false;
}

} // namespace

bool SimDde::ApplyText(std::string_view text, DdeFileError& error) {
    std::vector<DdeServer> added;
    int number = 0;
    // start may equal the size, so an empty text counts as one empty line and a text ending in
    // '\n' gets one more; neither makes a statement.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<Token> tokens;
        if (!Tokenize(line, tokens, error.message) ||
            (!tokens.empty() && !ApplyStatement(tokens, added, error.message))) {
            error.line = number;
            return false;
        }
    }
    // New servers go behind those already there, so for a repeated service and topic the earlier
    // one keeps answering.
    for (DdeServer& s : added)
        servers.push_back(std::move(s));
    return true;
}

bool SimDde::LoadFile(const std::string& hostFile, DdeFileError& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(hostFile, ec)) {
        error = {0, "no such file"};
        return false;
    }
    std::ifstream in(hostFile, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return ApplyText(text, error);
}

// The pointer is into servers and holds only until that vector grows or shrinks.
DdeServer* SimDde::Find(const std::string& service, const std::string& topic) {
    for (DdeServer& s : servers)
        if (EqualIgnoreCase(s.service, service) && EqualIgnoreCase(s.topic, topic)) return &s;
    return nullptr;
}

// Time is up when the delay reaches the time-out: with 1000 ms, a delay of 999 answers after 999
// and one of 1000 fails after 1000. waited never exceeds timeoutMs, so the cast back to unsigned
// loses nothing. A time-out of 0 fails without moving the clock.
bool SimDde::Answers(const DdeServer& server, unsigned timeoutMs, std::uint64_t& waited) {
    bool answers = !server.hangs && server.delayMs < timeoutMs;
    waited = answers ? server.delayMs : timeoutMs;
    if (waited) desktop_.WaitForMessages(static_cast<unsigned>(waited));
    return answers;
}

void SimDde::Record(const char* type, const std::string& service, const std::string& topic,
                    const std::string* item, const std::string& data, long long bytes,
                    const char* result, std::uint64_t waited) {
    TraceEvent e = events_.Make("dde");
    e.Text("type", type).Text("service", service).Text("topic", topic);
    if (item) e.Text("item", *item);
    e.Text("data", data).Number("bytes", bytes).Text("result", result);
    if (waited) e.Number("waited", static_cast<long long>(waited));
    events_.Emit(std::move(e));
}

// Execute and poke data go with their NUL: bytes counts it.
DdeOutcome SimDde::Execute(const std::string& service, const std::string& topic,
                           const std::string& command, unsigned timeoutMs) {
    DdeServer* s = Find(service, topic);
    if (!s) {
        Record("execute", service, topic, nullptr, command, 0, "noconv", 0);
        return {DdeStage::NoConversation, false, {}};
    }
    std::uint64_t waited = 0;
    bool answered = Answers(*s, timeoutMs, waited);
    // A timed-out and a refused command give the caller the same outcome; only the logged result
    // tells them apart.
    bool ack = answered && !Listed(s->refusedExecutes, command);
    long long bytes = static_cast<long long>(command.size()) + 1;
    Record("execute", service, topic, nullptr, command, bytes,
           !answered ? "timeout"
           : ack     ? "ack"
                     : "nack",
           waited);
    return {DdeStage::Transacted, ack, {}};
}

DdeOutcome SimDde::Poke(const std::string& service, const std::string& topic,
                        const std::string& item, const std::string& data, unsigned timeoutMs) {
    DdeServer* s = Find(service, topic);
    if (!s) {
        Record("poke", service, topic, &item, data, 0, "noconv", 0);
        return {DdeStage::NoConversation, false, {}};
    }
    std::uint64_t waited = 0;
    bool answered = Answers(*s, timeoutMs, waited);
    bool ack = answered && !Listed(s->refusedPokes, item);
    // The value changes only on an acknowledged poke. The first item of that name is overwritten
    // even when the server is full; a new name on a server with 256 items is turned into a nack.
    if (ack) {
        auto it = s->items.begin();
        while (it != s->items.end() && !EqualIgnoreCase(it->first, item))
            ++it;
        if (it != s->items.end())
            it->second = data;
        else if (s->items.size() < ITEM_LIMIT)
            s->items.emplace_back(item, data);
        else
            ack = false;
    }
    long long bytes = static_cast<long long>(data.size()) + 1;
    Record("poke", service, topic, &item, data, bytes,
           !answered ? "timeout"
           : ack     ? "ack"
                     : "nack",
           waited);
    return {DdeStage::Transacted, ack, {}};
}

DdeOutcome SimDde::Request(const std::string& service, const std::string& topic,
                           const std::string& item, unsigned timeoutMs) {
    DdeServer* s = Find(service, topic);
    if (!s) {
        Record("request", service, topic, &item, {}, 0, "noconv", 0);
        return {DdeStage::NoConversation, false, {}};
    }
    std::uint64_t waited = 0;
    const std::string* value = nullptr;
    if (Answers(*s, timeoutMs, waited)) {
        for (const auto& [name, text] : s->items)
            if (!value && EqualIgnoreCase(name, item)) value = &text;
    } else {
        Record("request", service, topic, &item, {}, 0, "timeout", waited);
        return {DdeStage::Transacted, false, {}};
    }
    // An answer came but no item has that name. An item with an empty value does not end here:
    // value is then set, and it is logged as data of 1 byte.
    if (!value) {
        Record("request", service, topic, &item, {}, 0, "nodata", waited);
        return {DdeStage::Transacted, false, {}};
    }
    Record("request", service, topic, &item, *value, static_cast<long long>(value->size()) + 1,
           "data", waited);
    return {DdeStage::Transacted, true, *value};
}

} // namespace tavrin::sim
