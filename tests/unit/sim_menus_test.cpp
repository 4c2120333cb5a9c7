// Menus of the simulated desktop's programs and the commands sent to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin::test {
namespace {

class SimMenus : public SimFixture {
  protected:
    void SetUp() override { sim.files.MapDrive('C', temp.Path().string()); }

    // Starts a program and returns the window that is active afterwards. The check is an EXPECT
    // because gtest's ASSERT macros need a function returning void; a failed start is reported,
    // but the caller still gets a handle.
    Hwnd Start(const std::string& commandLine) {
        EXPECT_EQ(sim.system.WinExec(commandLine, SW_SHOWNORMAL), 33u);
        return d.GetActiveWindow();
    }

    sim::SimDesktop& d = sim.desktop;
};

TEST_F(SimMenus, TheWalkGivesTheItemId) {
    // Two outcomes must be kept apart: the walk fails (false) when a position before the last is
    // no pop-up, and succeeds with MENU_NO_ITEM when only the last one names a pop-up or nothing.
    constexpr std::uint32_t none = MENU_NO_ITEM;
    struct Row {
        const char* program;
        std::vector<int> positions;
        bool found;
        std::uint32_t id;
    };
    // Positions count from 0, the first on the menu bar, the last naming the item. With mdi the
    // entry holding 302 stands at bar position 1, so 201 is reached through position 2, while the
    // plain program has 202 under position 1.
    const Row rows[] = {
        {"testapp Plain", {0, 0}, true, 101},
        {"testapp Plain", {0, 3, 1}, true, 112},   // three levels
        {"testapp Plain", {0, 2}, true, 0},        // a separator
        {"testapp Plain", {0, 3}, true, none},     // a pop-up
        {"testapp Plain", {0}, true, none},        // a pop-up of the bar
        {"testapp Plain", {0, 9}, true, none},     // no item there
        {"testapp Plain", {0, -1}, true, none},    // negative: missing
        {"testapp Plain", {2}, true, none},        // past the bar
        {"testapp Plain", {1, 1}, true, 202},      // grayed items still have their id
        {"testapp Plain", {0, 0, 0}, false, 0},    // New is no pop-up
        {"testapp Plain", {5, 0}, false, 0},       // no pop-up there
        {"testapp Plain", {-1, 0}, false, 0},      // negative
        {"testapp Plain", {0, 3, 1, 0}, false, 0}, // One is no pop-up
        {"testapp Win mdi", {1, 1}, true, 302},
        {"testapp Win mdi", {2, 0}, true, 201},
        {"notepad", {4, 1}, true, 308},
        {"notepad", {0, 9}, true, 264},
        {"notepad", {1, 1}, true, 0},
        {"notepad", {3, 0}, true, 517},
        {"notepad", {2, 3}, true, 402},
        {"notepad", {5, 0}, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.program) + " " + std::to_string(row.positions[0]) + "...");
        Hwnd w = Start(row.program);
        // A value no row expects, so a walk that reports success without setting the id is caught.
        std::uint32_t id = 12345;
        EXPECT_EQ(d.MenuItemId(w, row.positions.data(), static_cast<int>(row.positions.size()), id),
                  row.found);
        if (row.found) {
            EXPECT_EQ(id, row.id);
        }
        d.DestroyWindow(w);
    }
    const int path[] = {0, 0};
    std::uint32_t id = 0;
    EXPECT_FALSE(d.MenuItemId(d.AddWindow("No menu"), path, 2, id));
    EXPECT_FALSE(d.MenuItemId(0, path, 2, id));
    EXPECT_FALSE(d.MenuItemId(d.GetDesktopWindow(), path, 2, id));
}

TEST_F(SimMenus, SendCommandWaitsForTheModalDialog) {
    struct Row {
        const char* program;
        unsigned id;
        std::uint64_t waited; // virtual ms until the command was handled
        const char* boxLeft;  // a window the command leaves open, or null
        bool frameLeft;
    };
    const Row rows[] = {
        {"notepad", 308, 1000, nullptr, true},              // About Notepad closes itself
        {"testapp Target t.log", 201, 1000, nullptr, true}, // About Target likewise
        {"testapp Target t.log", 101, 0, nullptr, true},
        {"testapp Target t.log", 103, 0, nullptr, false}, // Exit
        {"notepad", 264, 0, nullptr, false},              // Exit
        {"notepad", 288, 0, "Find", true},                // modeless: at once
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.program) + " " + std::to_string(row.id));
        Hwnd w = Start(row.program);
        // Virtual time runs on from row to row, so each wait is measured from its own start.
        std::uint64_t start = d.Elapsed();
        int asked = 0;
        // The callback is asked whether to break off the wait. The comma counts the call and then
        // answers false, so the command is waited for to its end.
        EXPECT_TRUE(d.SendCommand(w, row.id, [&] { return ++asked, false; }));
        EXPECT_EQ(d.Elapsed() - start, row.waited);
        // One question for each poll interval waited; a command handled at once asks none.
        EXPECT_EQ(asked, static_cast<int>(row.waited / sim::SimDesktop::COMMAND_POLL_MS));
        EXPECT_EQ(d.IsWindow(w), row.frameLeft);
        if (row.frameLeft) {
            EXPECT_TRUE(d.Find(w)->enabled);
        }
        Hwnd box = row.boxLeft ? d.FindTitle(row.boxLeft) : 0;
        EXPECT_EQ(box != 0, row.boxLeft != nullptr);
        if (box) d.DestroyWindow(box);
        if (row.frameLeft) d.DestroyWindow(w);
    }
    EXPECT_FALSE(d.SendCommand(0, 101, [] { return false; }));
}

TEST_F(SimMenus, ABreakEndsTheWaitAndLeavesTheDialogUp) {
    Hwnd w = Start("testapp Target t.log");
    int asked = 0;
    // The questions come after 0, 1 and 2 poll intervals; the third is answered true, so exactly
    // two intervals have passed.
    EXPECT_FALSE(d.SendCommand(w, 201, [&] { return ++asked == 3; }));
    EXPECT_EQ(d.Elapsed(), 2 * sim::SimDesktop::COMMAND_POLL_MS);
    Hwnd box = d.FindTitle("About Target");
    ASSERT_NE(box, 0u) << "the command stays with the program";
    EXPECT_FALSE(d.Find(w)->enabled);
    // The box still closes by itself 1000 virtual ms after it opened, and that enables its owner
    // again.
    d.WaitForMessages(1000);
    EXPECT_FALSE(d.IsWindow(box));
    EXPECT_TRUE(d.Find(w)->enabled);
}

TEST_F(SimMenus, TheTraceShowsTheCommandsStartAndEnd) {
    Hwnd w = Start("notepad");
    std::vector<std::string> lines;
    // Turns each event into one line of its time, its kind and its text fields. Fields of other
    // kinds are skipped and so do not appear in the expected lines.
    d.SetTraceSink([&](const sim::TraceEvent& e) {
        std::string line = std::to_string(e.ms) + " " + e.kind;
        for (const sim::TraceField& f : e.fields)
            if (f.kind == sim::TraceField::Kind::Text) line += " " + f.text;
        lines.push_back(line);
    });
    d.SendCommand(w, 308, [] { return false; });
    d.FlushTrace();
    // The whole wait of 1000 ms shows as a single wait line, however many polls it took.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 command Untitled - Notepad",
                                               "0 open About Notepad #32770", "0 wait",
                                               "1000 close About Notepad",
                                               "1000 command-end Untitled - Notepad handled"}));
}

} // namespace
} // namespace tavrin::test
