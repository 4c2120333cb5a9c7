// NETCONNECT, NETDISCONNECT and GETCONNECTION: parameters, what the network's codes mean, the
// simulated network, and a password that leaves no copy behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interp/atoms.h"
#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/run_loop.h"
#include "interp/status.h"
#include "platform/sim/sim_network.h"
#include "sim_fixture.h"

namespace tavrin::test {
namespace {

// Answers every call with one code; records what it was given, the password only as a length.
class FakeNetwork : public NetworkApi {
  public:
    // Every method returns this code, so a test sets it once to steer all three commands.
    unsigned code = WN_SUCCESS;
    std::vector<std::string> calls;

    unsigned AddConnection(const std::string& remote, const std::string& password,
                           const std::string& local) override {
        // Storing the size keeps the text itself out of the fake's records: the password "pw" is
        // logged as 2, and an absent one as 0.
        calls.push_back("add " + remote + " " + local + " " + std::to_string(password.size()));
        return code;
    }
    unsigned CancelConnection(const std::string& local, bool force) override {
        calls.push_back("cancel " + local + (force ? " force" : ""));
        return code;
    }
    unsigned GetConnection(const std::string& local, std::string& remote) override {
        calls.push_back("get " + local);
        // On failure the remote name is filled with a text no command should store. A command that
        // copied it without looking at the code would show "garbage" in the variable.
        remote = code == WN_SUCCESS ? "\\\\SRV\\DATA" : "garbage";
        return code;
    }
};

class NetworkTest : public SimFixture {
  protected:
    // Changes the network alone and keeps the other services of the fixture's platform. A null
    // pointer stands for a host without a network.
    void UseNetwork(NetworkApi* network) {
        Platform p = Os();
        p.network = network;
        InstallPlatform(p);
    }
    // Parses and carries out one line; assignments give STATUS_OK.
    StatusCode Run(const std::string& text) {
        // The record is a member and is reused from line to line. ParseLine leaves it untouched
        // for a skipped line, so without the reset ReleaseLineAtoms could meet the parameters of
        // the line before again.
        line.code = 0;
        line.count = 0;
        StatusCode s = ParseLine(text.c_str(), line);
        // STATUS_OK means a command that still has to be carried out. An assignment is already
        // complete when ParseLine returns, so it must not be dispatched.
        if (s == STATUS_OK)
            s = Dispatch(line);
        else if (s == STATUS_ASSIGNED)
            s = STATUS_OK;
        // Text parameters are held as atoms in the record, so they can be released once Dispatch
        // has finished with them, not before. Refused lines come through here too.
        ReleaseLineAtoms(line);
        return s;
    }
    // Takes a capital letter: 'A' is variable 0 and 'P' is variable 15.
    static std::string Named(char letter) {
        char buffer[MAX_LINE + 1];
        int n = ReadString(VAR_STRING, static_cast<std::int16_t>(letter - 'A'), buffer);
        return {buffer, static_cast<std::size_t>(n)};
    }
    // Runs a whole script as the program does, plans and all.
    void RunWhole(const std::string& script) {
        sim.editor.SetText(script);
        RunScript();
    }
    // Looks for the text anywhere inside any field of any recorded event, with case counting, so a
    // password buried in a longer message is found as well.
    bool EventsHold(const std::string& text) const {
        for (const sim::TraceEvent& e : sim.events.History())
            for (const sim::TraceField& f : e.fields)
                if (f.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Kept after Run so that a test can look at what the line's own text buffer still contains.
    ParsedLine line;
};

// The rows fix the order of the checks: first the number of parameters, then their kinds, then
// empty texts. That is why an empty local name followed by the number 5 is invalid rather than
// empty.
TEST_F(NetworkTest, ParametersAreCheckedAsTheCommandsDescribeThem) {
    FakeNetwork fake;
    UseNetwork(&fake);
    struct Case {
        const char* line;
        StatusCode status;
    } cases[] = {
        {"NETCONNECT", ERR_MISSING_PARAMETER},
        {"NETCONNECT F:", ERR_MISSING_PARAMETER},
        {"NETCONNECT 5 \\\\S\\X", ERR_INVALID_PARAMETER},
        {"NETCONNECT \"\" 5", ERR_INVALID_PARAMETER}, // kinds before texts
        {"NETCONNECT \"\" \\\\S\\X", ERR_EMPTY_STRING},
        {"NETCONNECT F: \"\"", ERR_EMPTY_STRING},
        {"NETCONNECT F: \\\\S\\X \"\"", ERR_EMPTY_STRING},
        {"NETCONNECT F: \\\\S\\X 1234", ERR_INVALID_PARAMETER},
        {"NETCONNECT F: \\\\S\\X pw 5", STATUS_OK}, // more are ignored
        {"NETDISCONNECT", ERR_MISSING_PARAMETER},
        {"NETDISCONNECT 5", ERR_INVALID_PARAMETER},
        {"NETDISCONNECT \"\"", ERR_EMPTY_STRING},
        {"GETCONNECTION F:", ERR_MISSING_PARAMETER},
        {"GETCONNECTION F: $[1]", ERR_INVALID_PARAMETER},
        {"GETCONNECTION F: \"$A\"", ERR_INVALID_PARAMETER},
        {"GETCONNECTION F: #A", ERR_INVALID_PARAMETER},
        {"GETCONNECTION 5 $A", ERR_INVALID_PARAMETER},
        {"GETCONNECTION \"\" $A", ERR_EMPTY_STRING},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.line), c.status) << c.line;
    // Among all the rows, the one that gives STATUS_OK is the one that reached the network. The
    // refused lines must fail before any call is made.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"add \\\\S\\X F: 2"});

    // Without a network even well-formed lines are refused, with a status of their own.
    UseNetwork(nullptr);
    for (const char* l : {"NETCONNECT F: \\\\S\\X", "NETDISCONNECT F:", "GETCONNECTION F: $A"})
        EXPECT_EQ(Run(l), ERR_COMMAND_UNAVAILABLE) << l;
}

// Only success counts, and for GETCONNECTION "not connected" too; a host's own code for it
// (Win32's 2250) must be mapped by the host before it reaches the commands.
TEST_F(NetworkTest, NetworkCodesGiveTheCommandsTheirStatus) {
    FakeNetwork fake;
    UseNetwork(&fake);
    struct Case {
        unsigned code;
        StatusCode connect, disconnect, get;
        // What $A holds after GETCONNECTION. "kept" means the command left the variable alone,
        // while the empty text means it was overwritten to say that there is no connection.
        const char* stored;
    } cases[] = {
        {WN_SUCCESS, STATUS_OK, STATUS_OK, STATUS_OK, "\\\\SRV\\DATA"},
        {WN_NOT_CONNECTED, ERR_NETWORK, ERR_NETWORK, STATUS_OK, ""},
        {2250, ERR_NETWORK, ERR_NETWORK, ERR_NETWORK, "kept"},
        {sim::WN_BAD_NETNAME, ERR_NETWORK, ERR_NETWORK, ERR_NETWORK, "kept"},
        {sim::WN_NOT_SUPPORTED, ERR_NETWORK, ERR_NETWORK, ERR_NETWORK, "kept"},
        {1222, ERR_NETWORK, ERR_NETWORK, ERR_NETWORK, "kept"},
    };
    for (const Case& c : cases) {
        fake.code = c.code;
        fake.calls.clear();
        // Restores the variable for each row. The WN_NOT_CONNECTED row empties it, and the rows
        // after it could not otherwise show that a failure leaves it unchanged.
        ASSERT_EQ(Run("$A = \"kept\""), STATUS_OK);
        EXPECT_EQ(Run("NETCONNECT f: \\\\Srv\\Data"), c.connect) << c.code;
        EXPECT_EQ(Run("NETDISCONNECT f:"), c.disconnect) << c.code;
        EXPECT_EQ(Run("GETCONNECTION f: $A"), c.get) << c.code;
        EXPECT_EQ(Named('A'), c.stored) << c.code;
        // No password is passed as the empty one; disconnecting always forces.
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"add \\\\Srv\\Data f: 0", "cancel f: force",
                                                        "get f:"}));
    }
}

TEST_F(NetworkTest, SimulatedNetworkGivesTheDriversCodes) {
    // Without a network only the local drive answers.
    UseNetwork(&sim.network);
    // One string serves every query, so a query that fails must empty it. The lookup of H: expects
    // an empty text although an earlier one left a share name here.
    std::string remote;
    EXPECT_EQ(sim.network.AddConnection("\\\\SERVER\\SHARE", "", "F:"), sim::WN_NOT_SUPPORTED);
    EXPECT_EQ(sim.network.CancelConnection("F:", true), sim::WN_NOT_SUPPORTED);
    EXPECT_EQ(sim.network.GetConnection("c:", remote), WN_NOT_CONNECTED);

    sim::NetFileError error;
    // Statement words and share names are matched without regard to case, and lines may end in
    // either style. The text after # on the first line is a comment.
    ASSERT_TRUE(sim.network.ApplyText("share \\\\SERVER\\SHARE # open\r\n"
                                      "SHARE \\\\server\\locked PASSWORD \"open sesame\"\r\n"
                                      "drive G: \\\\SERVER\\SHARE\n",
                                      error))
        << error.message;
    // The rows run in order on one network and build on each other: H: can be cancelled because an
    // earlier row connected it, and the second cancel finds nothing left. Names ignore case but
    // passwords do not, so "Open sesame" is refused. An open share accepts any password.
    struct Case {
        const char* call; // add LOCAL REMOTE PASSWORD | cancel LOCAL | get LOCAL
        const char* local;
        const char* remote;
        const char* password;
        unsigned code;
        const char* connection;
    } cases[] = {
        {"get", "g:", "", "", WN_SUCCESS, "\\\\SERVER\\SHARE"},
        {"add", "f:", "\\\\server\\share", "", WN_SUCCESS, ""},
        {"get", "F:", "", "", WN_SUCCESS, "\\\\SERVER\\SHARE"},
        {"add", "F:", "\\\\SERVER\\LOCKED", "open sesame", sim::WN_ALREADY_CONNECTED, ""},
        {"add", "C:", "\\\\SERVER\\SHARE", "", sim::WN_ALREADY_CONNECTED, ""},
        {"add", "H:", "\\\\SERVER\\LOCKED", "Open sesame", sim::WN_BAD_PASSWORD, ""},
        {"add", "H:", "\\\\SERVER\\LOCKED", "", sim::WN_BAD_PASSWORD, ""},
        {"add", "H:", "\\\\SERVER\\LOCKED", "open sesame", WN_SUCCESS, ""},
        {"add", "I:", "\\\\SERVER\\NONE", "", sim::WN_BAD_NETNAME, ""},
        {"add", "F:\\", "\\\\SERVER\\SHARE", "", sim::WN_BAD_LOCALNAME, ""},
        {"add", "lpt1", "\\\\SERVER\\SHARE", "any", WN_SUCCESS, ""},
        {"cancel", "H:", "", "", WN_SUCCESS, ""},
        {"cancel", "H:", "", "", WN_NOT_CONNECTED, ""},
        {"get", "H:", "", "", sim::WN_BAD_LOCALNAME, ""},
        {"get", "LPT2", "", "", WN_NOT_CONNECTED, ""},
        {"get", "C:", "", "", WN_NOT_CONNECTED, ""},
        {"get", "nonsense", "", "", sim::WN_BAD_LOCALNAME, ""},
    };
    for (const Case& c : cases) {
        std::string call = c.call;
        unsigned code = call == "add" ? sim.network.AddConnection(c.remote, c.password, c.local)
                        : call == "cancel" ? sim.network.CancelConnection(c.local, true)
                                           : sim.network.GetConnection(c.local, remote);
        EXPECT_EQ(code, c.code) << c.call << " " << c.local << " " << c.remote;
        if (call == "get") {
            EXPECT_EQ(remote, c.connection) << c.local;
        }
    }
    // Both the right and the wrong spelling tried above contain this word, so one search covers
    // accepted and refused passwords.
    EXPECT_FALSE(EventsHold("sesame"));
    const sim::TraceEvent& last = sim.events.History().back();
    EXPECT_STREQ(last.kind, "net");
    // Each call leaves one event: three before the shares were set up and seventeen from the rows.
    // Reading the shares adds none.
    ASSERT_EQ(sim.events.History().size(), 20u);
    // Index 10 is the eighth row, after the three early calls and seven rows: the connection of H:
    // with the right password. Its event says that a password was given, not which one.
    const sim::TraceEvent& locked = sim.events.History()[10];
    ASSERT_EQ(locked.fields.size(), 5u);
    EXPECT_EQ(locked.fields[3].text, "given");
}

// A bad line is named, and a share line's words (a password among them) are never repeated.
TEST_F(NetworkTest, NetworkFilesRefuseBadLinesWithNothingApplied) {
    struct Case {
        const char* text;
        // Counted from 1, and it names the bad line itself, not the first line of the text.
        int line;
        const char* message;
    } cases[] = {
        {"share \\\\S\\X\nshare \\\\S\\Y hushhush\n", 2,
         "a share is: share \\\\SERVER\\NAME [password TEXT]"},
        {"share \\\\S\\Y password hushhush extra\n", 1,
         "a share is: share \\\\SERVER\\NAME [password TEXT]"},
        {"share S\\Y\n", 1, "a share is: share \\\\SERVER\\NAME [password TEXT]"},
        {"share \\\\S\\Y password \"\"\n", 1, "a password is not empty"},
        {"share \\\\S\\Y password \"hush\n", 1, "a text has no closing quote"},
        {"drive F: \\\\S\\X\n", 1, "no share '\\\\S\\X' named before"},
        {"share \\\\S\\X\ndrive C: \\\\S\\X\n", 2, "C: is a drive of the files"},
        {"share \\\\S\\X\ndrive F:\\ \\\\S\\X\n", 2,
         "'F:\\' is no device (A: to Z:, LPT1 to LPT3)"},
        {"share \\\\S\\X\ndrive F: \\\\S\\X\ndrive f: \\\\S\\X\n", 3, "F: is connected already"},
        {"printer \\\\S\\X\n", 1, "unknown statement 'printer'"},
    };
    for (const Case& c : cases) {
        // Each row needs a network with nothing applied yet. It shares the fixture's files because
        // their drives are taken: C: is refused for that reason.
        sim::SimNetwork network(sim.events, sim.files);
        sim::NetFileError error;
        EXPECT_FALSE(network.ApplyText(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        // Several rows begin with a good line. The network must still count as absent, so a file
        // is applied as a whole or not at all.
        EXPECT_FALSE(network.Present()) << c.text;
        // Searching for the first half finds "hushhush" as well as the text whose quote is not
        // closed.
        EXPECT_EQ(error.message.find("hush"), std::string::npos);
    }
    // A text with no statements is valid and still makes a network present, one that has no
    // shares.
    sim::SimNetwork empty(sim.events, sim.files);
    sim::NetFileError error;
    EXPECT_TRUE(empty.ApplyText("# nothing but a network\n", error));
    EXPECT_TRUE(empty.Present());
}

// However the password comes (a literal, a bare word, an expression, a variable, after IF,
// refused or accepted), once the line is done no entry of the string table holds it, freed
// ones included, and no event shows it.
TEST_F(NetworkTest, PasswordLeavesNoCopyInTheStringTable) {
    // The first script's password has a blank the share's does not, so it is refused. The one
    // built with & leaves both halves and the joined text to be cleared, and a search for "Sesame"
    // finds the second half and the whole.
    const char* scripts[] = {
        "NETCONNECT F: \\\\SERVER\\LOCKED \"Open Sesame\"",
        "NETCONNECT F: \\\\SERVER\\LOCKED OpenSesame\r\nNETCONNECT G: \\\\SERVER\\LOCKED "
        "OpenSesame",
        "NETCONNECT F: \\\\SERVER\\LOCKED \"Open\" & \"Sesame\"",
        "$P = \"OpenSesame\"\r\nNETCONNECT F: \\\\SERVER\\LOCKED $P",
        "IF 1 = 1 THEN NETCONNECT F: \\\\SERVER\\LOCKED \"OpenSesame\"",
        "NETCONNECT 5 \\\\SERVER\\LOCKED \"OpenSesame\"",
        "NETCONNECT F: \\\\SERVER\\NONE \"OpenSesame\"",
        // A freed entry that held it before the call.
        "$P = \"OpenSesame\"\r\n$Q = \"other\"\r\n$P = \"\"\r\n$Q = \"\"\r\n"
        "NETCONNECT F: \\\\SERVER\\LOCKED \"OpenSesame\"",
    };
    UseNetwork(&sim.network);
    sim::NetFileError error;
    ASSERT_TRUE(sim.network.ApplyText("share \\\\SERVER\\LOCKED password OpenSesame\n", error));
    for (const char* script : scripts) {
        for (int run = 0; run < 2; ++run) { // the second run replays the lines' plans
            // Drops the events of the run before, so a failure below belongs to this script and
            // this run.
            sim.events.Clear();
            RunWhole(script);
            // This is asked after the run has ended, when variables such as $P have let go of
            // their texts too. While the script runs, $P may still hold the password.
            EXPECT_FALSE(Atoms().AnyBufferHolds("Sesame")) << script;
            // A copy changed to capitals gets a check of its own.
            EXPECT_FALSE(Atoms().AnyBufferHolds("SESAME")) << script;
            EXPECT_FALSE(EventsHold("Sesame")) << script;
            // The shared scratch buffer is a place outside the string table where a copy could
            // stay behind.
            EXPECT_EQ(std::strstr(g_scratch, "Sesame"), nullptr) << script;
            // Frees both devices a script may have connected. Otherwise the second run would be
            // refused because F: is in use, and the accepted path would not be tried again.
            sim.network.CancelConnection("F:", true);
            sim.network.CancelConnection("G:", true);
        }
    }
}

// A variable keeps the password as long as it holds it; the entry is wiped when it lets go.
TEST_F(NetworkTest, VariableHoldingThePasswordIsWipedWhenItChanges) {
    UseNetwork(&sim.network);
    sim::NetFileError error;
    ASSERT_TRUE(sim.network.ApplyText("share \\\\SERVER\\LOCKED password OpenSesame\n", error));
    ASSERT_EQ(Run("$P = \"OpenSesame\""), STATUS_OK);
    // Run has released the line's atoms when it returns, so what is looked at next is what remains
    // after a complete line.
    ASSERT_EQ(Run("NETCONNECT F: \\\\SERVER\\LOCKED $P"), STATUS_OK);
    // The view spans the whole buffer by its size, so a zero byte in the middle cannot hide what
    // follows it.
    std::string_view texts(line.texts, sizeof line.texts);
    EXPECT_EQ(texts.find("Sesame"), std::string_view::npos);
    // Wiping must stop at the line's own copy, because the script may use $P again.
    EXPECT_EQ(Named('P'), "OpenSesame");
    // The new text takes away the last reference to the old one, and that is the moment its entry
    // has to be wiped.
    ASSERT_EQ(Run("$P = \"x\""), STATUS_OK);
    EXPECT_FALSE(Atoms().AnyBufferHolds("Sesame"));
}

} // namespace
} // namespace tavrin::test
