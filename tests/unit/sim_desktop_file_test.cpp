// Desktop files: the desktop they set up, the events they schedule, and every kind of bad line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/desktop_file.h"
#include "sim_fixture.h"

namespace tavrin::test {
namespace {

// Feeds small desktop texts to the simulator's parser and checks the resulting windows, clock,
// scheduled events and error reports. A test applies its text first, then hides the main window as
// a run would, and only then asks which window is active or lets virtual time pass. The first and
// third tests work on the fixture's own platform, while the table-driven ones build a fresh
// platform for each row and share only the error record.
class DesktopFile : public SimFixture {
  protected:
    void SetUp() override { sim.files.MapDrive('C', temp.Path().string()); }

    bool Apply(const std::string& text) { return sim::ApplyDesktopText(text, sim, error); }
    // As the runner starts a run: the main window minimised, then hidden by the run.
    void StartRun() {
        // Hiding the main window takes it out of the choice of active window, so GetActiveWindow
        // afterwards shows what the desktop text itself set up.
        Hwnd main = sim.editor.MainWindow();
        d.ShowWindow(main, SW_SHOWMINIMIZED);
        d.ShowWindow(main, SW_HIDE);
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (const sim::SimWindow& w : d.Windows())
            out.push_back(w.title);
        return out;
    }
    // The title must match an open window, because the result of Find is dereferenced unchecked.
    // The start of a title is enough: "a.txt" finds "a.txt - Notepad".
    const sim::SimWindow& Titled(const std::string& title) { return *d.Find(d.FindTitle(title)); }

    // Binding to the inherited platform is sound because the base class, and with it sim, is
    // constructed before this member.
    sim::SimDesktop& d = sim.desktop;
    sim::DesktopFileError error;
};

TEST_F(DesktopFile, SetsTheDesktopUpBelowTheMainWindow) {
    // The text mixes LF and CRLF endings, upper and lower case statements and both spellings of
    // minimised, so all of these must parse alike.
    ASSERT_TRUE(Apply("# a comment, then a blank line\n"
                      "\n"
                      "window \"Low\" class Frame rect 10 20 110 220\r\n"
                      "WINDOW \"Icon\" minimised   # comments may follow\n"
                      "window \"Big\" class \"#32770\" maximized hidden\n"
                      "run \"notepad.exe a.txt\" 6\n"
                      "run \"testapp Top\"\n"
                      "screen 800 600\n"
                      "ticks 0xFFFFF000\n"
                      "multimedia nosndplaysound\n"))
        << error.line << ": " << error.message;
    // Each new window goes in just below the main window and above the earlier ones, so the list
    // from top to bottom is the file order reversed: Low comes first in the text and last here.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Tavrin - (untitled)", "Top", "a.txt - Notepad",
                                                  "Big", "Icon", "Low"}));
    const sim::SimWindow& low = Titled("Low");
    EXPECT_EQ(low.className, "Frame");
    // The third rectangle number is the right edge, not a width, which would have given 10 + 110 =
    // 120.
    EXPECT_EQ(low.rect.right, 110);
    EXPECT_TRUE(Titled("Icon").minimized);
    // 576 is 24 less than the height of 600, although the screen line comes after the window line
    // in the text.
    EXPECT_EQ(Titled("Icon").rect.top, 576) << "the screen applies first";
    const sim::SimWindow& big = Titled("Big");
    EXPECT_TRUE(big.maximized && !big.visible);
    EXPECT_EQ(big.className, "#32770");
    // A maximized window reaches 4 pixels past the right edge of the 800 pixel screen.
    EXPECT_EQ(big.rect.right, 804);
    EXPECT_TRUE(Titled("a.txt").minimized);
    // Hexadecimal is accepted, and the value lies 4096 ms before the 32-bit count wraps to zero.
    EXPECT_EQ(sim.system.GetTickCount(), 0xFFFFF000u);
    EXPECT_TRUE(sim.system.MultimediaLoaded());
    EXPECT_FALSE(sim.system.HasSndPlaySound());

    StartRun();
    EXPECT_EQ(d.GetActiveWindow(), Titled("Top").handle) << "the topmost visible one";
    EXPECT_EQ(Titles().front(), "Tavrin - (untitled)") << "the main window stays on top";
}

TEST_F(DesktopFile, TheActiveWindowAtTheStart) {
    struct Row {
        const char* text;
        const char* active; // nullptr: none
    };
    // In the third row the active line picks A although A was declared hidden and B is later
    // placed above it; the title also matches regardless of case.
    const Row rows[] = {
        {"window \"A\"\nwindow \"B\"\n", "B"},
        {"window \"A\"\nwindow \"B\" hidden\n", "A"},
        {"window \"A\" hidden\nactive \"a\"\nwindow \"B\"\n", "A"},
        {"window \"A\" hidden\n", nullptr},
        {"multimedia off\n", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SimEnvironment fresh;
        sim::SimPlatform& p = fresh.sim;
        ASSERT_TRUE(sim::ApplyDesktopText(row.text, p, error)) << error.message;
        Hwnd main = p.editor.MainWindow();
        p.desktop.ShowWindow(main, SW_SHOWMINIMIZED);
        p.desktop.ShowWindow(main, SW_HIDE);
        Hwnd active = p.desktop.GetActiveWindow();
        if (row.active)
            EXPECT_EQ(p.desktop.Find(active)->title, row.active);
        else
            EXPECT_EQ(active, 0u);
    }
}

TEST_F(DesktopFile, EventsHappenAtTheirTime) {
    ASSERT_TRUE(Apply("window \"Target\"\n"
                      "at 100 maximize \"target\"\n"
                      "at 200 minimize \"Target\"\n"
                      "at 300 restore \"Target\"\n"
                      "at 400 hide \"Target\"\n"
                      "at 500 show \"Target\"\n"
                      "at 600 run \"notepad\"\n"
                      "at 700 activate \"Target\"\n"
                      "at 800 close \"Untitled - Notepad\"\n"
                      "at 900 close \"No such window\"\n"
                      "at 1000 break\n"))
        << error.message;
    StartRun();
    Hwnd target = d.FindTitle("Target");
    // The key state is compared with this starting value, so the test depends on the change and
    // not on an absolute number.
    std::int16_t breaks = d.GetKeyState(VK_CANCEL);
    struct Step {
        bool visible, minimized, maximized, notepad, targetActive;
    };
    // One row for each event from 100 to 900 ms. Restoring at 300 brings back the maximized state
    // held before the minimize, hiding at 400 gives up activation until the show at 500, and
    // closing an unknown title at 900 changes nothing.
    const Step steps[] = {
        {true, false, true, false, true}, {true, true, false, false, true},
        {true, false, true, false, true}, {false, false, true, false, false},
        {true, false, true, false, true}, {true, false, true, true, false},
        {true, false, true, true, true},  {true, false, true, false, true},
        {true, false, true, false, true},
    };
    for (const Step& step : steps) {
        // Each pass moves virtual time on to the next event; nine passes end at 900 ms, just short
        // of the break at 1000.
        d.WaitForMessages(100);
        SCOPED_TRACE(d.Elapsed());
        // The window is looked up again by handle after each wait, since the run and close events
        // change the window list.
        const sim::SimWindow& w = *d.Find(target);
        EXPECT_EQ(w.visible, step.visible);
        EXPECT_EQ(w.minimized, step.minimized);
        EXPECT_EQ(w.maximized, step.maximized);
        EXPECT_EQ(d.FindTitle("Untitled - Notepad") != 0, step.notepad);
        EXPECT_EQ(d.GetActiveWindow() == target, step.targetActive);
    }
    EXPECT_EQ(d.GetKeyState(VK_CANCEL), breaks);
    d.WaitForMessages(100);
    EXPECT_EQ(d.GetKeyState(VK_CANCEL), breaks + 1);
}

TEST_F(DesktopFile, BadLinesAreNamedByNumber) {
    struct Row {
        const char* text;
        int line;
        const char* message;
    };
    const Row rows[] = {
        {"# comment\n\nfrobnicate\n", 3, "unknown statement 'frobnicate'"},
        {"screen 640\n", 1, "'screen' needs more"},
        {"screen 640 480 8\n", 1, "unexpected '8'"},
        {"screen 0 480\n", 1, "the screen size is two numbers from 1 to 32767"},
        {"screen wide 480\n", 1, "the screen size is two numbers from 1 to 32767"},
        {"ticks -1\n", 1, "the tick count is a number from 0 to 4294967295"},
        {"ticks 4294967296\n", 1, "the tick count is a number from 0 to 4294967295"},
        {"multimedia loud\n", 1, "'multimedia' takes off or nosndplaysound"},
        {"run notepad\n", 1, "'run' needs a command line in double quotes"},
        {"run \"notepad\" 12\n", 1, "the show state is a number from 0 to 11"},
        {"run \"notepad\" 1 2\n", 1, "unexpected '2'"},
        {"window \"A\"\nrun \"nosuch.exe\"\n", 2, "\"nosuch.exe\" did not start (WinExec gives 2)"},
        {"window Bare\n", 1, "'window' needs a title in double quotes"},
        {"window \"A\" rect 1 2 3\n", 1, "unexpected 'rect'"},
        {"window \"A\" rect 1 2 3 x\n", 1, "a rectangle is four numbers from -32768 to 32767"},
        {"window \"A\" minimized maximized\n", 1, "a window is minimized or maximized, not both"},
        {"window \"A\" colour red\n", 1, "unexpected 'colour'"},
        {"window \"A\nwindow \"B\"\n", 1, "a text has no closing quote"},
        {"window \"A\"\nactive \"Nobody\"\n", 2, "no window titled \"Nobody\""},
        {"active \"Tavrin\"\n", 1, "no window titled \"Tavrin\""},
        {"at soon close \"A\"\n", 1, "'at' needs a time in virtual ms and what happens then"},
        {"at 100\n", 1, "'at' needs a time in virtual ms and what happens then"},
        {"at 100 explode \"A\"\n", 1, "unknown event 'explode'"},
        {"at 100 close\n", 1, "'at' needs a title in double quotes"},
        {"at 100 run notepad\n", 1, "'at' needs a command line in double quotes"},
        {"at 100 break now\n", 1, "unexpected 'now'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SimEnvironment fresh;
        // Clearing the record keeps the line and message of the previous row from satisfying this
        // one.
        error = {};
        EXPECT_FALSE(sim::ApplyDesktopText(row.text, fresh.sim, error));
        EXPECT_EQ(error.line, row.line);
        EXPECT_EQ(error.message, row.message);
    }
    EXPECT_FALSE(sim::LoadDesktopFile(temp.File("missing.desk"), sim, error));
    EXPECT_EQ(error.line, 0);
    EXPECT_FALSE(sim::LoadDesktopFile(temp.Path().string(), sim, error)) << "a folder";
}

} // namespace
} // namespace tavrin::test
