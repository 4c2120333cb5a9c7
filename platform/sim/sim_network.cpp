/*
 * Keeps a table of shares and a map from device to share name, and answers the add, cancel and get
 * calls from them. Device turns what a caller writes into the map's upper-case key, so each lookup
 * and change goes through it first. Setup fills the same two tables, either directly or from a
 * file's text, which is checked in full before it touches them. The three calls report failure by
 * code and log one "net" event whatever the result, while setup logs nothing.
 */
#include "platform/sim/sim_network.h"

#include <fstream>
#include <utility>

#include "interp/ansi.h"
#include "platform/sim/sim_file_words.h"

namespace tavrin::sim {

namespace {

// More than any network file needs; a larger one is refused unread.
constexpr std::streamoff kFileLimit = 1 << 20;

using Token = FileWord;

bool Is(const Token& t, const char* word) {
    return IsWord(t, word);
}

} // namespace

// The first match wins, so a later share of the same name is never found. The pointer goes into
// shares_ and holds only until a share is added.
const SimNetwork::Share* SimNetwork::FindShare(std::string_view name) const {
    for (const Share& s : shares_)
        if (EqualIgnoreCase(s.name, name)) return &s;
    return nullptr;
}

std::string SimNetwork::Device(std::string_view local) {
    std::string d(local);
    // The cast keeps characters above 127 from turning negative where char is signed.
    for (char& c : d)
        c = static_cast<char>(AnsiUpperChar(static_cast<unsigned char>(c)));
    if (d.size() == 2 && d[0] >= 'A' && d[0] <= 'Z' && d[1] == ':') return d;
    if (d == "LPT1" || d == "LPT2" || d == "LPT3") return d;
    return {};
}

// Expects a result of Device, because the letter is used unchecked: "C:" asks for drive 3. An
// empty name or a printer port fails the size test before any index is read.
bool SimNetwork::IsLocalDrive(const std::string& device) const {
    return device.size() == 2 && device[1] == ':' &&
           !files_.GetDriveDirectory(device[0] - 'A' + 1).empty();
}

void SimNetwork::AddShare(std::string_view name, std::string_view password, bool locked) {
    present_ = true;
    shares_.push_back({std::string(name), std::string(password), locked});
}

// Asks for no password, even for a locked share, and replaces the connection a device already has.
bool SimNetwork::ConnectAtStart(std::string_view local, std::string_view share) {
    std::string device = Device(local);
    const Share* s = FindShare(share);
    if (device.empty() || !s || IsLocalDrive(device)) return false;
    present_ = true;
    connections_[device] = s->name;
    return true;
}

unsigned SimNetwork::AddConnection(const std::string& remote, const std::string& password,
                                   const std::string& local) {
    unsigned result = WN_SUCCESS;
    std::string device = Device(local);
    const Share* share = FindShare(remote);
    // The order decides which code is given when several things are wrong: a device in use is
    // reported before an unknown share, and a password is compared only once the share is found.
    // The share's own spelling is stored, so GetConnection may return other letter case than the
    // caller wrote.
    if (!present_)
        result = WN_NOT_SUPPORTED;
    else if (device.empty())
        result = WN_BAD_LOCALNAME;
    else if (connections_.count(device) || IsLocalDrive(device))
        result = WN_ALREADY_CONNECTED;
    else if (!share)
        result = WN_BAD_NETNAME;
    else if (share->locked && password != share->password)
        result = WN_BAD_PASSWORD;
    else
        connections_[device] = share->name;
    TraceEvent e = events_.Make("net");
    e.Text("call", "add").Text("local", local).Text("remote", remote);
    e.Text("password", password.empty() ? "none" : "given").Number("result", result);
    events_.Emit(std::move(e));
    return result;
}

// An invalid device becomes the empty key, which is never stored, so it ends as not connected. The
// force flag changes only the event.
unsigned SimNetwork::CancelConnection(const std::string& local, bool force) {
    unsigned result = WN_NOT_CONNECTED;
    if (!present_)
        result = WN_NOT_SUPPORTED;
    else if (connections_.erase(Device(local)))
        result = WN_SUCCESS;
    TraceEvent e = events_.Make("net");
    e.Text("call", "cancel").Text("local", local).Bool("force", force).Number("result", result);
    events_.Emit(std::move(e));
    return result;
}

unsigned SimNetwork::GetConnection(const std::string& local, std::string& remote) {
    remote.clear();
    std::string device = Device(local);
    unsigned result = WN_BAD_LOCALNAME;
    if (auto it = connections_.find(device); it != connections_.end()) {
        remote = it->second;
        // This branch does not look at present_, so a drive of the files is reported as not
        // connected even without a network.
        result = WN_SUCCESS;
    } else if (IsLocalDrive(device) || device.rfind("LPT", 0) == 0) {
        result = WN_NOT_CONNECTED;
    }
    TraceEvent e = events_.Make("net");
    e.Text("call", "get").Text("local", local).Text("remote", remote).Number("result", result);
    events_.Emit(std::move(e));
    return result;
}

bool SimNetwork::ApplyText(std::string_view text, NetFileError& error) {
    struct Drive {
        std::string device;
        std::string share;
    };
    // Statements gather in these local lists, so a bad line can return at any point with the
    // members unchanged.
    std::vector<Share> shares;
    std::vector<Drive> drives;
    auto fail = [&](int line, std::string message) {
        error = {line, std::move(message)};
        return false;
    };
    int number = 0;
    // The <= gives empty text one pass; the last line sets start to size + 1, which ends the loop.
    // "a\n" counts as two lines, the second empty.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<Token> t;
        std::string reason;
        if (!SplitFileLine(line, t, reason, " \t\r", false)) return fail(number, reason);
        if (t.empty()) continue;
        // No token of a share line is ever repeated: one of them may be a password.
        if (Is(t[0], "share")) {
            // Two words make an open share and four a locked one, so three words, a "password"
            // with nothing after it, are refused.
            bool shaped = t.size() == 2 || (t.size() == 4 && Is(t[2], "password"));
            if (!shaped || t[1].quoted || t[1].text.rfind("\\\\", 0) != 0)
                return fail(number, "a share is: share \\\\SERVER\\NAME [password TEXT]");
            if (t.size() == 4 && t[3].text.empty()) return fail(number, "a password is not empty");
            shares.push_back({t[1].text, t.size() == 4 ? t[3].text : std::string(), t.size() == 4});
        } else if (Is(t[0], "drive")) {
            if (t.size() != 3) return fail(number, "a drive is: drive DEVICE \\\\SERVER\\NAME");
            std::string device = Device(t[1].text);
            if (device.empty())
                return fail(number, "'" + t[1].text + "' is no device (A: to Z:, LPT1 to LPT3)");
            if (IsLocalDrive(device)) return fail(number, device + " is a drive of the files");
            bool known = false;
            // Only shares named earlier in this same text count, not those already in shares_.
            for (const Share& s : shares)
                known = known || EqualIgnoreCase(s.name, t[2].text);
            if (!known) return fail(number, "no share '" + t[2].text + "' named before");
            for (const Drive& d : drives)
                if (d.device == device) return fail(number, device + " is connected already");
            drives.push_back({device, t[2].text});
        } else {
            return fail(number, "unknown statement '" + t[0].text + "'");
        }
    }
    present_ = true;
    for (Share& s : shares)
        shares_.push_back(std::move(s));
    // The shares must be moved in first, since ConnectAtStart looks them up in shares_. The checks
    // above cover its reasons to refuse, so its result is not needed.
    for (const Drive& d : drives)
        ConnectAtStart(d.device, d.share);
    return true;
}

bool SimNetwork::Load(const std::string& hostPath, NetFileError& error) {
    // Binary mode keeps the size measured below equal to the bytes read; the carriage returns this
    // leaves are among the blanks ApplyText passes to SplitFileLine.
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        error = {0, "cannot be read"};
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // A failed tellg gives -1, which must be caught before the size is cast to unsigned. A file of
    // exactly 1048576 bytes is still accepted.
    if (size < 0 || size > kFileLimit) {
        error = {0, "is too large"};
        return false;
    }
    in.seekg(0);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    if (in.gcount() != size) {
        error = {0, "cannot be read"};
        return false;
    }
    return ApplyText(text, error);
}

} // namespace tavrin::sim
