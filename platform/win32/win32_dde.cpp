// Each command's conversation runs on a thread of its own: after a time-out, DDEML's disconnect
// waits for the busy server, and a hung server would hold the script for as long as it hangs.
// The script waits for the conversation at most a little longer than its time-out and leaves a
// conversation that is still ending to finish by itself. Meanwhile our windows go on answering,
// as the server's and DDEML's broadcasts need.
#include "platform/win32/win32_dde.h"

#include <ddeml.h>

#include <atomic>
#include <memory>

namespace tavrin::win32 {

namespace {

// How much longer than its time-out a conversation may take to end before it is left alone.
constexpr DWORD kEndingGraceMs = 1000;
constexpr DWORD kDataLimit = 255;

enum class Kind { Execute, Poke, Request };

struct Conversation {
    Kind kind = Kind::Execute;
    std::string service, topic, item, data;
    unsigned timeoutMs = 0;
    DdeOutcome outcome;
    // Set by the conversation's thread once a server has answered.
    std::atomic<bool> connected{false};
};

HDDEDATA CALLBACK NoCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

void Converse(Conversation& c) {
    DWORD instance = 0;
    if (DdeInitializeA(&instance, NoCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        c.outcome.stage = DdeStage::NoInstance;
        return;
    }
    HSZ service = DdeCreateStringHandleA(instance, c.service.c_str(), CP_WINANSI);
    HSZ topic = service ? DdeCreateStringHandleA(instance, c.topic.c_str(), CP_WINANSI) : nullptr;
    HSZ item = nullptr;
    if (topic && c.kind != Kind::Execute)
        item = DdeCreateStringHandleA(instance, c.item.c_str(), CP_WINANSI);
    bool handles = service && topic && (c.kind == Kind::Execute || item);
    HCONV conversation = nullptr;
    HDDEDATA result = nullptr;
    if (!handles) {
        c.outcome.stage = DdeStage::NoStringHandle;
    } else if (!(conversation = DdeConnect(instance, service, topic, nullptr))) {
        c.outcome.stage = DdeStage::NoConversation;
    } else {
        c.outcome.stage = DdeStage::Transacted;
        c.connected = true;
        // Strings go with their NUL, as Win32 servers read them.
        auto* bytes = reinterpret_cast<LPBYTE>(const_cast<char*>(c.data.c_str()));
        DWORD size = static_cast<DWORD>(c.data.size() + 1);
        switch (c.kind) {
        case Kind::Execute:
            result = DdeClientTransaction(bytes, size, conversation, nullptr, 0, XTYP_EXECUTE,
                                          c.timeoutMs, nullptr);
            break;
        case Kind::Poke:
            result = DdeClientTransaction(bytes, size, conversation, item, CF_TEXT, XTYP_POKE,
                                          c.timeoutMs, nullptr);
            break;
        case Kind::Request:
            result = DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST,
                                          c.timeoutMs, nullptr);
            break;
        }
        c.outcome.acknowledged = result != nullptr;
        if (c.kind == Kind::Request && result) {
            char buffer[kDataLimit + 1] = {};
            DWORD n = DdeGetData(result, reinterpret_cast<LPBYTE>(buffer), kDataLimit, 0);
            if (n > kDataLimit) n = kDataLimit;
            buffer[n] = '\0';
            c.outcome.data = buffer;
        }
    }
    if (service) DdeFreeStringHandle(instance, service);
    if (topic) DdeFreeStringHandle(instance, topic);
    if (item) DdeFreeStringHandle(instance, item);
    if (c.kind == Kind::Request && result) DdeFreeDataHandle(result);
    if (conversation) DdeDisconnect(conversation);
    DdeUninitialize(instance);
}

DWORD WINAPI ConversationThread(LPVOID parameter) {
    auto* held = static_cast<std::shared_ptr<Conversation>*>(parameter);
    Converse(**held);
    delete held;
    return 0;
}

DdeOutcome Run(std::shared_ptr<Conversation> c) {
    // The thread holds the conversation too, so that one left to end by itself stays valid.
    auto* held = new std::shared_ptr<Conversation>(c);
    HANDLE thread = CreateThread(nullptr, 0, ConversationThread, held, 0, nullptr);
    if (!thread) {
        delete held;
        Converse(*c);
        return c->outcome;
    }
    DWORD limit = c->timeoutMs + kEndingGraceMs;
    DWORD start = GetTickCount();
    bool ended = false;
    for (;;) {
        DWORD spent = GetTickCount() - start;
        if (spent >= limit) break;
        DWORD wait = MsgWaitForMultipleObjects(1, &thread, FALSE, limit - spent, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        MSG msg;
        // Sent messages are answered by the peek itself; nothing is taken off the queue.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    CloseHandle(thread);
    if (ended) return c->outcome;
    // Still ending: the transaction timed out or the server hangs; what it achieved is not
    // known, only whether a server answered.
    DdeOutcome outcome;
    outcome.stage = c->connected ? DdeStage::Transacted : DdeStage::NoConversation;
    return outcome;
}

std::shared_ptr<Conversation> Make(Kind kind, const std::string& service, const std::string& topic,
                                   const std::string& item, const std::string& data,
                                   unsigned timeoutMs) {
    auto c = std::make_shared<Conversation>();
    c->kind = kind;
    c->service = service;
    c->topic = topic;
    c->item = item;
    c->data = data;
    c->timeoutMs = timeoutMs;
    return c;
}

} // namespace

DdeOutcome Win32Dde::Execute(const std::string& service, const std::string& topic,
                             const std::string& command, unsigned timeoutMs) {
    return Run(Make(Kind::Execute, service, topic, {}, command, timeoutMs));
}

DdeOutcome Win32Dde::Poke(const std::string& service, const std::string& topic,
                          const std::string& item, const std::string& data, unsigned timeoutMs) {
    return Run(Make(Kind::Poke, service, topic, item, data, timeoutMs));
}

DdeOutcome Win32Dde::Request(const std::string& service, const std::string& topic,
                             const std::string& item, unsigned timeoutMs) {
    return Run(Make(Kind::Request, service, topic, item, {}, timeoutMs));
}

} // namespace tavrin::win32
