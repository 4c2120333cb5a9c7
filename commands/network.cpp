// NETCONNECT, NETDISCONNECT and GETCONNECTION: network connections of local devices.
#include <string>
#include <string_view>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/atoms.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// What a network call's result means for the script. GETCONNECTION alone takes "not connected"
// as an answer: a device that is not redirected is no error.
StatusCode NetworkStatus(unsigned code) {
    return code == WN_SUCCESS ? STATUS_OK : ERR_NETWORK;
}

// The password's parameter read from the record, without a copy, as the script wrote it: the
// string table would give a bare word the first spelling of an equal text, and a password's
// letter case counts.
StatusCode PasswordText(const ParsedLine& line, int i, std::string_view& text) {
    if (!IsTextParameter(line, i)) return ERR_INVALID_PARAMETER;
    text = ParameterText(line, i);
    if (text.empty()) return line.kind[i] == PARAM_STRING ? ERR_EMPTY_STRING : STATUS_FATAL;
    if (text.size() > NAME_TEXT) text = text.substr(0, NAME_TEXT);
    return STATUS_OK;
}

// On every way out of NETCONNECT the password is taken out of everything the line put it in:
// the string table (now, or when the last reference goes: a variable that holds it keeps it
// until it changes or the run ends), the record's texts and the expression buffer.
class PasswordWiper {
  public:
    explicit PasswordWiper(ParsedLine& line) : line_(line) {}
    ~PasswordWiper() {
        if (line_.count < 3) return;
        if (IsTextParameter(line_, 2))
            Atoms().ForgetText(ParameterText(line_, 2));
        else
            line_.value[2] = 0;
        // Whole buffers: a parse that went before (IF's) may have left a copy further on.
        WipeBytes(line_.texts, sizeof line_.texts);
        WipeBytes(g_scratch, sizeof g_scratch);
    }
    PasswordWiper(const PasswordWiper&) = delete;
    PasswordWiper& operator=(const PasswordWiper&) = delete;

  private:
    ParsedLine& line_;
};

// The one copy handed to the network, overwritten before its memory goes back.
class PasswordCopy {
  public:
    PasswordCopy() { text_.reserve(NAME_TEXT + 1); }
    ~PasswordCopy() { WipeBytes(text_.data(), text_.size()); }
    PasswordCopy(const PasswordCopy&) = delete;
    PasswordCopy& operator=(const PasswordCopy&) = delete;

    void Assign(std::string_view text) { text_.assign(text); } // within the capacity reserved
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

} // namespace

StatusCode NetConnectCommand(ParsedLine& line) {
    PasswordWiper wiper(line);
    NetworkApi* network = Os().network;
    if (!network) return ERR_COMMAND_UNAVAILABLE;
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (!IsTextParameter(line, 0) || !IsTextParameter(line, 1)) return ERR_INVALID_PARAMETER;
    std::string local;
    std::string remote;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, local); s != STATUS_OK) return s;
    if (StatusCode s = ReadTextParameter(line, 1, NAME_TEXT, remote); s != STATUS_OK) return s;
    PasswordCopy password;
    if (line.count > 2) {
        std::string_view text;
        if (StatusCode s = PasswordText(line, 2, text); s != STATUS_OK) return s;
        password.Assign(text);
    }
    return NetworkStatus(network->AddConnection(remote, password.Text(), local));
}

StatusCode NetDisconnectCommand(ParsedLine& line) {
    NetworkApi* network = Os().network;
    if (!network) return ERR_COMMAND_UNAVAILABLE;
    if (line.count < 1) return ERR_MISSING_PARAMETER;
    std::string local;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, local); s != STATUS_OK) return s;
    return NetworkStatus(network->CancelConnection(local, true));
}

StatusCode GetConnectionCommand(ParsedLine& line) {
    NetworkApi* network = Os().network;
    if (!network) return ERR_COMMAND_UNAVAILABLE;
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (!IsTextParameter(line, 0) || line.varKind[1] != VAR_STRING) return ERR_INVALID_PARAMETER;
    std::string local;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, local); s != STATUS_OK) return s;
    std::string remote;
    unsigned code = network->GetConnection(local, remote);
    if (code == WN_NOT_CONNECTED)
        remote.clear();
    else if (code != WN_SUCCESS)
        return NetworkStatus(code);
    // The result buffer holds 255 bytes.
    if (remote.size() > NAME_TEXT) remote.resize(NAME_TEXT);
    return StoreStringVariable(VAR_STRING, line.varIndex[1], remote);
}

} // namespace tavrin
