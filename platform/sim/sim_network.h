// The simulated network drives: the shares a network offers, each with an optional password,
// and the local devices connected to them. Every call is an event; a password given to a call
// never is, only whether one was given, and a share's password is never repeated either.
//
// Without a network (nothing set up) adding and cancelling give WN_NOT_SUPPORTED, as with no
// network driver. With one, results are the network driver's codes:
//   add      WN_BAD_LOCALNAME for a device that is not A: to Z: or LPT1 to LPT3,
//            WN_ALREADY_CONNECTED for a device in use (a drive of the files, or connected),
//            WN_BAD_NETNAME for a share the network lacks, WN_BAD_PASSWORD for a password that
//            is not the share's (a share without one takes any);
//   cancel   WN_NOT_CONNECTED for a device that is not connected;
//   get      the share of a connected device; WN_NOT_CONNECTED for a drive of the files or a
//            printer port that is not connected, WN_BAD_LOCALNAME for anything else.
// Devices and shares are compared without regard to case; passwords exactly.
//
// Network files (tavrin-run's --net): one statement a line, `#` starts a comment, a text with
// blanks in double quotes, keywords in any case:
//   share \\SERVER\NAME [password TEXT]   a share, with the password it asks for
//   drive DEVICE \\SERVER\NAME            a device connected to a share named before when the
//                                         run starts
// A file, even an empty one, makes the network present.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_api.h"
#include "platform/network_api.h"
#include "platform/sim/sim_event_log.h"

namespace tavrin::sim {

// Network drivers' codes besides the seam's two.
inline constexpr unsigned WN_NOT_SUPPORTED = 0x01;
inline constexpr unsigned WN_BAD_PASSWORD = 0x06;
inline constexpr unsigned WN_BAD_NETNAME = 0x32;
inline constexpr unsigned WN_BAD_LOCALNAME = 0x33;
inline constexpr unsigned WN_ALREADY_CONNECTED = 0x34;

struct NetFileError {
    int line = 0; // 0: the file itself
    std::string message;
};

class SimNetwork : public NetworkApi {
  public:
    SimNetwork(SimEventLog& events, FileApi& files) : events_(events), files_(files) {}

    unsigned AddConnection(const std::string& remote, const std::string& password,
                           const std::string& local) override;
    unsigned CancelConnection(const std::string& local, bool force) override;
    unsigned GetConnection(const std::string& local, std::string& remote) override;

    // Setting up, before the run. Each makes the network present.
    void AddShare(std::string_view name, std::string_view password, bool locked);
    // False when the device is no device name or the share is not there.
    bool ConnectAtStart(std::string_view local, std::string_view share);
    // The statements of a network file; false at the first bad line, with nothing applied.
    bool ApplyText(std::string_view text, NetFileError& error);
    bool Load(const std::string& hostPath, NetFileError& error);

    bool Present() const { return present_; }

  private:
    struct Share {
        std::string name;
        std::string password;
        bool locked = false;
    };
    const Share* FindShare(std::string_view name) const;
    // The device's name in upper case, empty for no device name.
    static std::string Device(std::string_view local);
    bool IsLocalDrive(const std::string& device) const;

    SimEventLog& events_;
    FileApi& files_;
    bool present_ = false;
    std::vector<Share> shares_;
    std::map<std::string, std::string> connections_; // device → share's name
};

} // namespace tavrin::sim
