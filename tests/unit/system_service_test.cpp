// TYPE, SETEXEC, GETEXEC, REBOOT, SHUTDOWN and READ: the gate, each service function's
// arguments and SHUTDOWN's two ways.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input_fakes.h"

namespace tavrin::test {
namespace {

using Calls = std::vector<std::string>;

class SystemServiceTest : public InputFixture {
  protected:
    using Setup = std::function<void(FakeInput&, FakeService&)>;
    // Runs the script on a desktop of its own; returns the boxes' texts.
    Calls RunFresh(const std::string& script, bool withService, const Setup& setup = {}) {
        fresh_ = std::make_unique<SimEnvironment>();
        input_ = std::make_unique<FakeInput>(fresh_->sim.desktop);
        service_ = std::make_unique<FakeService>();
        Layout(*input_);
        if (setup) setup(*input_, *service_);
        InstallPlatform({&fresh_->sim.desktop, &fresh_->sim.system, &fresh_->sim.files,
                         &fresh_->sim.editor, input_.get(),
                         withService ? service_.get() : nullptr});
        fresh_->sim.editor.SetText(script);
        RunScript();
        Calls texts;
        for (const sim::SimBox& box : fresh_->sim.desktop.Boxes())
            texts.push_back(box.text);
        return texts;
    }
    virtual void Layout(FakeInput&) {}
    FakeInput& In() { return *input_; }
    FakeService& Service() { return *service_; }

  private:
    std::unique_ptr<SimEnvironment> fresh_;
    std::unique_ptr<FakeInput> input_;
    std::unique_ptr<FakeService> service_;
};

const std::string kUnavailable = "You cannot use the command specified";

TEST_F(SystemServiceTest, WithoutTheServiceFiveCommandsAreUnavailableWhateverTheirParameters) {
    for (const char* script :
         {"TYPE \"a\"", "TYPE", "TYPE 5", "SETEXEC 1", "SETEXEC", "SETEXEC FOO", "GETEXEC #A",
          "GETEXEC", "GETEXEC $A", "REBOOT", "REBOOT 1", "READ", "READ \"x\""}) {
        EXPECT_EQ(RunFresh(script, false), Calls{Failure(kUnavailable)}) << script;
        EXPECT_TRUE(In().calls.empty()) << script;
    }
}

TEST_F(SystemServiceTest, ShutdownCallsExitWindowsOrTheServiceAndEndsTheRunWhenTheSessionEnds) {
    struct Case {
        const char* script;
        bool service;
        bool sessionEnds;
        Calls input;  // ExitWindows calls
        Calls served; // service calls
        Calls boxes;
    } cases[] = {
        {"SHUTDOWN", false, false, {"exit 0 0"}, {}, {Failure(kUnavailable)}},
        {"SHUTDOWN\r\nMESSAGE \"after\"", false, true, {"exit 0 0"}, {}, {}},
        {"SHUTDOWN 7", false, false, {"exit 0 0"}, {}, {Failure(kUnavailable)}},
        {"SHUTDOWN 7 X", false, false, {"exit 0 7"}, {}, {Failure(kUnavailable)}},
        {"SHUTDOWN 65543 \"x\"", false, true, {"exit 0 7"}, {}, {}},
        {"SHUTDOWN \"x\" 7", false, false, {"exit 0 0"}, {}, {Failure(kUnavailable)}},
        // The service is not consulted when a reserved value is given.
        {"SHUTDOWN 7 X", true, true, {"exit 0 7"}, {}, {}},
        // Function 5 returning: the system did not go down.
        {"SHUTDOWN\r\nMESSAGE \"after\"", true, true, {}, {"5"}, {Failure(kUnavailable), "after"}},
    };
    for (const Case& c : cases) {
        Calls boxes = RunFresh(c.script, c.service, [&](FakeInput& in, FakeService&) {
            in.sessionEnds = c.sessionEnds;
        });
        EXPECT_EQ(boxes, c.boxes) << c.script;
        EXPECT_EQ(In().calls, c.input) << c.script;
        EXPECT_EQ(Service().calls, c.served) << c.script;
    }
}

TEST_F(SystemServiceTest, RebootCallsFunctionFour) {
    Run("REBOOT");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(service.calls, Calls{"4"});
}

TEST_F(SystemServiceTest, ReadShowsTheSignedValueInABoxOfTheActiveWindow) {
    service.readValue = -7;
    Run("READ");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Result = -7");
    EXPECT_EQ(Boxes()[0].caption, "Tavrin");
    EXPECT_EQ(Boxes()[0].style, MB_OK);
    EXPECT_EQ(Boxes()[0].owner, env.sim.desktop.GetActiveWindow());
    EXPECT_EQ(service.calls, Calls{"6"});
}

TEST_F(SystemServiceTest, GetExecStoresFirstSecondAndFlagsInTurn) {
    struct Case {
        const char* script;
        Calls boxes;
        Calls served;
    } cases[] = {
        {"GETEXEC #A !B #[3]\r\nMESSAGE $#A & \" \" & $!B & \" \" & $#[3]", {"-1 50 2"}, {"3"}},
        {"GETEXEC !A\r\nMESSAGE $!A", {"-1"}, {"3"}},
        {"GETEXEC !A #B #C #D\r\nMESSAGE $#C", {"2"}, {"3"}},
        {"GETEXEC", {Failure("Missing parameter(s)")}, {}},
        // Function 3 is called before the parameters are looked at.
        {"GETEXEC $A", {Failure("Invalid parameter(s)")}, {"3"}},
        // Variables stored before the bad one keep their values.
        {"GETEXEC #A 5\r\nMESSAGE $#A", {Failure("Invalid parameter(s)"), "-1"}, {"3"}},
    };
    for (const Case& c : cases) {
        Calls texts =
            RunFresh(c.script, true, [](FakeInput&, FakeService& s) { s.first = 0xFFFF; });
        EXPECT_EQ(texts, c.boxes) << c.script;
        EXPECT_EQ(Service().calls, c.served) << c.script;
    }
}

// The service starts at flags 2, first 100, second 50.
TEST_F(SystemServiceTest, SetExecFillsItsPlacesAndAsksForTheMissingOnes) {
    struct Case {
        const char* script;
        Calls served;
        const char* failure; // null: none
    } cases[] = {
        {"SETEXEC 50", {"3", "2 2 50 50"}, nullptr},
        {"SETEXEC 50 100 BACK EXCL", {"2 3 50 100"}, nullptr},
        {"SETEXEC 60 70 HIGH", {"2 512 60 70"}, nullptr},
        // A 0 keeps its place open: 100 becomes the first setting.
        {"SETEXEC 0 100", {"3", "2 2 100 50"}, nullptr},
        // A third number is the flags, of which bits 0x0203 are kept.
        {"SETEXEC 1 2 7", {"2 3 1 2"}, nullptr},
        // Flags are masked after the test for missing values: 4 is given, and sent as 0.
        {"SETEXEC 1 2 4", {"2 0 1 2"}, nullptr},
        {"SETEXEC background 5 6", {"2 2 5 6"}, nullptr},
        {"SETEXEC Highest 5 6", {"2 512 5 6"}, nullptr},
        {"SETEXEC 65636 6 EXCL", {"2 1 100 6"}, nullptr},
        {"SETEXEC", {}, "Missing parameter(s)"},
        {"SETEXEC 1 2 3 4", {}, "Invalid parameter(s)"},
        {"SETEXEC FOO", {}, "Invalid parameter(s)"},
        {"SETEXEC BA 1 2", {}, "Invalid parameter(s)"},
        {"SETEXEC \"BACK\"", {}, "Invalid parameter(s)"},
    };
    for (const Case& c : cases) {
        Calls boxes = RunFresh(c.script, true);
        EXPECT_EQ(boxes, c.failure ? Calls{Failure(c.failure)} : Calls{}) << c.script;
        EXPECT_EQ(Service().calls, c.served) << c.script;
    }
}

// A US layout, as much of it as the rows need.
class TypeTest : public SystemServiceTest {
  protected:
    void Layout(FakeInput& in) override {
        in.scans = {{0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}, {0x41, 0x1E},
                    {0x48, 0x23}, {0x49, 0x17}, {0x26, 0x48}, {0x28, 0x50},
                    {0x70, 0x3B}, {0xBF, 0x35}, {0x31, 0x02}};
        in.vkScan = {{'a', 0x41},   {'H', 0x0148},    {'i', 0x49}, {'/', 0xBF},
                     {'!', 0x0131}, {'\x01', 0x0241}, {'(', -1}};
    }
};

TEST_F(TypeTest, EachItemIsAPressAndAReleaseSequence) {
    struct Case {
        const char* text;
        Calls served;
    } cases[] = {
        {"Hi", {"1 2A 23", "1 A3 AA", "1 17", "1 97"}},
        {"!", {"1 2A 02", "1 82 AA"}},
        {"\x01", {"1 1D 1E", "1 9E 9D"}},
        {"/sa", {"1 2A 1E", "1 9E AA"}},
        {"/A/Ca", {"1 38 1D 1E", "1 9E B8 9D"}},
        {"/E{UP}", {"1 00 48", "1 00 C8"}},
        {"/Ea", {"1 00 1E", "1 00 9E"}},
        // After /E a modifier prefix is the right-hand key only.
        {"/E/Sa", {"1 36 1E", "1 9E B6"}},
        {"/E/Ca", {"1 00 1D 1E", "1 9E 00 9D"}},
        {"/E/A{F1}", {"1 00 38 3B", "1 BB 00 B8"}},
        {"/A/E/Aa", {"1 38 00 38 1E", "1 9E B8 00 B8"}},
        // Shift itself after /E is the right Shift key.
        {"/E{SHIFT}", {"1 36", "1 B6"}},
        {"{SHIFT}", {"1 2A", "1 AA"}},
        {"{ctrl}{ALT}", {"1 1D", "1 9D", "1 38", "1 B8"}},
        {"{ nosuch }", {"1 2A", "1 AA"}},
        {"{UP", {"1 48", "1 C8"}},
        {"{up}a", {"1 48", "1 C8", "1 1E", "1 9E"}},
        {"//", {"1 35", "1 B5"}},
        // No scan code: nothing.
        {"{F13}a", {"1 1E", "1 9E"}},
        // A character the layout cannot type sends nothing (not the virtual key it equals).
        {"(a", {"1 1E", "1 9E"}},
        // A trailing prefix has no key.
        {"a/", {"1 1E", "1 9E"}},
        {"a/E/S", {"1 1E", "1 9E"}},
    };
    for (const Case& c : cases) {
        std::string script = std::string("TYPE \"") + c.text + "\"";
        EXPECT_EQ(RunFresh(script, true), Calls{}) << c.text;
        EXPECT_EQ(Service().calls, c.served) << c.text;
        EXPECT_EQ(In().calls, (Calls{"hw 0", "hw 1"})) << c.text;
    }
}

TEST_F(TypeTest, FailuresTouchNeitherTheServiceNorHardwareInput) {
    struct Case {
        const char* script;
        const char* text;
    } cases[] = {
        {"TYPE", "Missing parameter(s)"},
        {"TYPE 5", "Invalid parameter(s)"},
        {"TYPE WORD", "Invalid parameter(s)"},
        {"TYPE \"\"", "An empty string was used for a parameter which requires a non-empty string"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunFresh(c.script, true), Calls{Failure(c.text)}) << c.script;
        EXPECT_TRUE(Service().calls.empty()) << c.script;
        EXPECT_TRUE(In().calls.empty()) << c.script;
    }
}

} // namespace
} // namespace tavrin::test
