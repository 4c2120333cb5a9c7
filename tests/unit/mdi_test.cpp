// The MDI commands, FOCUSON and MDIACTIVATE: the client among the active window's children, the
// requests posted to it, and the lookup of a child by its title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/variables.h"
#include "window_fakes.h"

namespace tavrin::test {
namespace {

using MdiTest = WindowFixture;

// Runs window commands over a fake window tree and compares the ordered log of calls with what
// each should cause. The first tests cover finding the client below the active window and the
// request posted to it; FocusTest covers the title search that starts from the focused window.
// Failures are checked by their box text together with an empty call log, so a refused command
// must have no side effects.
const char* const kNoTitle = "No window exists with the title specified";
const char* const kNotMdi = "Not an MDI application error";

TEST_F(MdiTest, EachCommandPostsItsRequestToTheClient) {
    struct Case {
        const char* command;
        const char* message;
        // Whether the posted request carries the active document's handle; the other requests
        // carry 0.
        bool onDocument;
    } cases[] = {
        {"MDICASCADE", "0x227", false}, {"MDITILE", "0x226", false},
        {"MDIALIGN", "0x228", false},   {"MDIMAXIMIZE", "0x225", true},
        {"MDIRESTORE", "0x223", true},  {"mditile 1 \"x\"", "0x226", false},
    };
    // The second round has no active document, and the requests are posted all the same, with 0 in
    // place of a handle.
    for (std::intptr_t document : {0x1234, 0}) {
        for (const Case& c : cases) {
            std::string what = std::string(c.command) + " document " + std::to_string(document);
            // Each case gets its own environment and window tree, so the boxes and calls compared
            // below belong to that case alone.
            SimEnvironment fresh;
            FakeWindows w{fresh.sim.desktop, fresh.sim.editor.MainWindow()};
            InstallPlatform({&w, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                             &fresh.sim.input, nullptr, &fresh.sim.dialogs});
            Hwnd frame = w.Add("Frame");
            // Comes before the client, so the search has to go past a first child of another
            // class.
            w.Add("", "Toolbar", frame);
            Hwnd client = w.Add("", "MDIClient", frame);
            w.active = frame;
            w.mdiActive = document;
            fresh.sim.editor.SetText(c.command);
            RunScript();
            EXPECT_TRUE(fresh.sim.desktop.Boxes().empty()) << what;
            std::string h = std::to_string(client);
            std::string wp = c.onDocument ? std::to_string(document) : "0";
            // The client is first asked for its active document, even by commands that do not use
            // the answer, then the request is posted and messages are peeked. The extra parameters
            // of "mditile 1" change nothing.
            EXPECT_EQ(w.calls, (std::vector<std::string>{"send " + h + " 0x229 0",
                                                         "post " + h + " " + c.message + " " + wp,
                                                         "peek Remove"}))
                << what;
        }
    }
}

TEST_F(MdiTest, TheClientIsADirectChildOfAnyLetterCase) {
    struct Case {
        const char* className;
        bool grandchild;
        bool found;
    } cases[] = {
        {"MDICLIENT", false, true}, {"mdiclient", false, true},   {"MdiClient", false, true},
        {"MDIClient", true, false}, {"MDICLIENTX", false, false}, {"MDICLIEN", false, false},
    };
    // The class name must match in full apart from case: one letter more or less is refused. A
    // client one level further down does not count.
    for (const Case& c : cases) {
        std::string what = std::string(c.className) + (c.grandchild ? " below a child" : "");
        SimEnvironment fresh;
        FakeWindows w{fresh.sim.desktop, fresh.sim.editor.MainWindow()};
        InstallPlatform({&w, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &fresh.sim.input, nullptr, &fresh.sim.dialogs});
        Hwnd frame = w.Add("Frame");
        Hwnd panel = w.Add("", "Panel", frame);
        w.Add("", c.className, c.grandchild ? panel : frame);
        w.active = frame;
        fresh.sim.editor.SetText("MDICASCADE");
        RunScript();
        // Stops the test before Boxes()[0] is read from an empty list.
        ASSERT_EQ(fresh.sim.desktop.Boxes().size(), c.found ? 0u : 1u) << what;
        if (!c.found) {
            EXPECT_EQ(fresh.sim.desktop.Boxes()[0].text, FailureOn(kNotMdi, 1)) << what;
            EXPECT_TRUE(w.calls.empty()) << what;
        }
    }
}

// A frame with a client exists but is not active, so it is not searched for. The second line is
// reached after the first fails, and MDIMINIMIZE gives an error of its own.
TEST_F(MdiTest, WithoutAnActiveWindowThereIsNoClient) {
    Hwnd frame = win.Add("Frame");
    win.Add("", "MDIClient", frame);
    Run("MDITILE\nMDIMINIMIZE");
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{FailureOn(kNotMdi, 1),
                                        FailureOn("You cannot use the command specified", 2)}));
    EXPECT_TRUE(win.calls.empty());
}

// An MDI frame whose client holds three documents, and a dialog with an edit and two buttons.
class FocusTest : public WindowFixture {
  public:
    // The order of creation matters to the tests: "Doc" fits both "Doc One" and "Doc Three", and
    // the first one made is expected.
    FocusTest() {
        frame = win.Add("Frame");
        client = win.Add("", "MDIClient", frame);
        one = win.Add("Doc One", "Document", client);
        two = win.Add("doc two", "Document", client);
        three = win.Add("Doc Three", "Document", client);
        control = win.Add("Doc Control", "Edit", three);
        dialog = win.Add("Find");
        edit = win.Add("text", "Edit", dialog);
        ok = win.Add("OK", "Button", dialog);
        cancel = win.Add("Cancel", "Button", dialog);
    }
    // Public because the case tables form pointers such as &FocusTest::one, which a derived test
    // class could not do with protected members.
    Hwnd frame, client, one, two, three, control, dialog, edit, ok, cancel;
};

TEST_F(FocusTest, FindsTheDocumentsOfAFocusedClientByCasedPrefix) {
    // The tables name windows by pointer to member, and each test resolves them with this->* on
    // its own fixture.
    struct Case {
        const char* script;
        // With the client focused, its children are searched and case counts: "doc" finds only
        // "doc two", and "DOC" finds nothing. The title must be at least as long as the text, so
        // "Doc Threes" does not match "Doc Three".
        Hwnd FocusTest::*chosen; // null: none found
    } cases[] = {
        {"FOCUSON \"Doc\"", &FocusTest::one},
        {"FOCUSON \"doc\"", &FocusTest::two},
        {"MDIACTIVATE \"Doc T\"", &FocusTest::three},
        {"MDIACTIVATE \"Doc Three\"", &FocusTest::three},
        {"FOCUSON \"DOC\"", nullptr},
        {"FOCUSON \"Doc Threes\"", nullptr},
        // Documents only: the control inside one is not among them.
        {"FOCUSON \"Doc Control\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Log, active window and focus are set again for each case, so that none depends on what
        // the one before it did.
        win.calls.clear();
        win.active = frame;
        win.focus = client;
        Run(c.script);
        if (!c.chosen) {
            EXPECT_EQ(Boxes(), (std::vector<std::string>{FailureOn(kNoTitle, 1)}));
            EXPECT_TRUE(win.calls.empty());
            continue;
        }
        Hwnd h = this->*c.chosen;
        EXPECT_TRUE(Boxes().empty());
        // The focus moves first, then the client is sent the handle of the document found.
        EXPECT_EQ(win.calls, (std::vector<std::string>{"focus " + H(h),
                                                       "send " + H(client) + " 0x222 " + H(h)}));
    }
}

// The search covers the children of the focused window's parent. That includes the focused window
// itself, as "te" shows, but not the parent: "Find" is the dialog's own title and is not found.
TEST_F(FocusTest, FindsTheSiblingsOfAFocusedControl) {
    struct Case {
        Hwnd FocusTest::*active;
        Hwnd FocusTest::*focus;
        const char* text;
        Hwnd FocusTest::*chosen;
    } cases[] = {
        // No client in the dialog: the focus moves and nothing is sent.
        {&FocusTest::dialog, &FocusTest::edit, "Cancel", &FocusTest::cancel},
        {&FocusTest::dialog, &FocusTest::edit, "O", &FocusTest::ok},
        {&FocusTest::dialog, &FocusTest::edit, "te", &FocusTest::edit},
        {&FocusTest::dialog, &FocusTest::cancel, "text", &FocusTest::edit},
        {&FocusTest::dialog, &FocusTest::edit, "Find", nullptr},
        {&FocusTest::dialog, &FocusTest::edit, "ok", nullptr},
        // A control focused inside a document searches its siblings, not the documents; the
        // frame's client is told to activate what was found.
        {&FocusTest::frame, &FocusTest::control, "Doc C", &FocusTest::control},
        {&FocusTest::frame, &FocusTest::control, "Doc One", nullptr},
        // A focused document searches the documents, itself included.
        {&FocusTest::frame, &FocusTest::two, "Doc One", &FocusTest::one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        win.calls.clear();
        win.active = this->*c.active;
        win.focus = this->*c.focus;
        Run(std::string("FOCUSON \"") + c.text + "\"");
        if (!c.chosen) {
            EXPECT_EQ(Boxes(), (std::vector<std::string>{FailureOn(kNoTitle, 1)}));
            EXPECT_TRUE(win.calls.empty());
            continue;
        }
        Hwnd h = this->*c.chosen;
        std::vector<std::string> calls{"focus " + H(h)};
        // Only the frame has a client, so cases in the dialog expect the focus call alone.
        if (c.active == &FocusTest::frame) calls.push_back("send " + H(client) + " 0x222 " + H(h));
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(win.calls, calls);
    }
}

TEST_F(FocusTest, ParameterFailuresAndTextsLongerThanAChildsTitleBuffer) {
    // A title is cut to 127 characters when read. The button's 200 letters therefore match a text
    // of 127, while a text of 128 could not match any title.
    const std::string a127(127, 'A'), a128(128, 'A'), a200(200, 'A');
    // A sibling of the edit that holds the focus in each case, so it is among the windows
    // searched.
    Hwnd long1 = win.Add(a200, "Button", dialog);
    win.active = dialog;
    struct Case {
        std::string script;
        const char* error; // null: long1 is focused
        // Separates a search that found nothing from one that was not started, since both give the
        // same error box.
        bool readsTitles;
    } cases[] = {
        {"FOCUSON", "Missing parameter(s)", false},
        {"MDIACTIVATE", "Missing parameter(s)", false},
        {"FOCUSON 5", "Invalid parameter(s)", false},
        {"FOCUSON @A", "Invalid parameter(s)", false},
        {"FOCUSON Cancel", "Invalid parameter(s)", false},
        {"FOCUSON \"\"",
         "An empty string was used for a parameter which requires a non-empty string", false},
        {"FOCUSON \"" + a127 + "\"", nullptr, true},
        // Longer than the 127 characters of a title read: nothing matches, nothing is read.
        {"FOCUSON \"" + a128 + "\"", kNoTitle, false},
        {"MDIACTIVATE \"" + a200 + "\"", kNoTitle, false},
    };
    for (const Case& c : cases) {
        // Shortened so that a failure message does not carry up to 200 repeated letters.
        SCOPED_TRACE(c.script.substr(0, 20));
        win.calls.clear();
        win.textReads = 0;
        win.focus = edit;
        Run(c.script);
        // Parameter errors and texts that are too long must be settled before the first title is
        // read.
        EXPECT_EQ(win.textReads > 0, c.readsTitles);
        if (c.error) {
            EXPECT_EQ(Boxes(), (std::vector<std::string>{FailureOn(c.error, 1)}));
            EXPECT_TRUE(win.calls.empty());
        } else {
            EXPECT_TRUE(Boxes().empty());
            // The dialog has no client, so the focus call is the whole log.
            EXPECT_EQ(win.calls, (std::vector<std::string>{"focus " + H(long1)}));
        }
    }
}

// The search starts from the focused window, not the active one. The active frame has documents
// beginning with "Doc", but without a focus the command ends in the same error as an unknown
// title.
TEST_F(FocusTest, NoFocusFindsNothing) {
    win.active = frame;
    win.focus = 0;
    Run("FOCUSON \"Doc\"");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{FailureOn(kNoTitle, 1)}));
    EXPECT_TRUE(win.calls.empty());
}

} // namespace
} // namespace tavrin::test
