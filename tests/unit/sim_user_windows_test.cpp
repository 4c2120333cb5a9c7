// The script's own windows on the simulated desktop, and drawing into windows: what they are,
// their owner, activation, what may be destroyed, and the events that report them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin::test {
namespace {

using sim::SimDesktop;

// "window call=create window=0x0104 ..." as the events are kept.
std::string Show(const sim::TraceEvent& e) {
    // The result is one flat line, the kind and then " name=value" for each field in stored order,
    // so a single string comparison checks an event's fields, their order and their values. Text
    // goes in unquoted, and an empty one leaves a bare "text=".
    std::string line = e.kind;
    for (const sim::TraceField& f : e.fields) {
        line += std::string(" ") + f.name + "=";
        // Text and Rect fields both carry their value ready-made in f.text. What falls to the
        // default is printed in decimal, so a handle that shows as 0x0104 must have been stored as
        // text.
        switch (f.kind) {
        case sim::TraceField::Kind::Text:
        case sim::TraceField::Kind::Rect:
            line += f.text;
            break;
        case sim::TraceField::Kind::Null:
            line += "none";
            break;
        default:
            line += std::to_string(f.number);
            break;
        }
    }
    return line;
}

// Tests act through desktop and compare what was recorded in sim.events. The history builds up
// within a test, so one that is interested only in later steps calls sim.events.Clear() after its
// setup.
class SimUserWindowsTest : public SimFixture {
  protected:
    SimDesktop& desktop = sim.desktop;

    std::vector<std::string> Events() const {
        std::vector<std::string> lines;
        for (const sim::TraceEvent& e : sim.events.History())
            lines.push_back(Show(e));
        return lines;
    }
    // The main window as a batch run has it: minimised and hidden.
    Hwnd HideMain() {
        Hwnd main = desktop.MainWindow();
        // The hide comes last so that it decides the final visibility. Neither step adds an event,
        // which CreationAndEveryWayOfGoingAreEvents relies on, as it never clears the history.
        desktop.ApplyShow(main, SW_MINIMIZE);
        desktop.ApplyShow(main, SW_HIDE);
        return main;
    }
};

TEST_F(SimUserWindowsTest, ANewWindowIsShownOnTopActiveAndFocused) {
    Hwnd other = desktop.AddWindow("Other");
    // Another window is made active first, so the activation and focus checked below must come
    // from the creation itself.
    desktop.SetActive(other);
    Hwnd h = desktop.CreateUserWindow(10, 10, 200, 100, 0);
    ASSERT_NE(h, 0u);
    // The front of Windows() is the top of the stacking order, so finding the new handle here is
    // what proves it is on top.
    const sim::SimWindow& w = desktop.Windows().front();
    EXPECT_EQ(w.handle, h);
    EXPECT_EQ(w.title, "UserWindow");
    EXPECT_EQ(w.className, "MarvaneBClass");
    EXPECT_TRUE(w.visible);
    EXPECT_FALSE(w.minimized || w.maximized);
    EXPECT_EQ(w.parent, 0u);
    Rect r;
    ASSERT_TRUE(desktop.GetWindowRect(h, r));
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{10, 10, 210, 110}));
    EXPECT_EQ(desktop.GetActiveWindow(), h);
    EXPECT_EQ(desktop.GetFocus(), h);
    EXPECT_EQ(desktop.GetWindowText(h, 255), "UserWindow");
    // What counts is how a window was made: one from CreateUserWindow is a user window, one from
    // AddWindow is not.
    EXPECT_TRUE(desktop.IsUserWindow(h));
    EXPECT_FALSE(desktop.IsUserWindow(other));
}

TEST_F(SimUserWindowsTest, SizesPassThroughAsGiven) {
    struct Row {
        int x, y, width, height;
        Rect want;
    };
    // The far edges are position plus size, with negative sizes kept: -50 + -10 gives -60, a right
    // edge left of the left one. In the last row 2147483000 + 2000 would be 2147485000, so it
    // stops at 2147483647, and -2147483000 - 2000 stops at -2147483648 in the same way.
    const Row rows[] = {
        {0, 0, 40000, 40000, {0, 0, 40000, 40000}},
        {-50, -50, -10, -10, {-50, -50, -60, -60}},
        {5, 6, 0, 0, {5, 6, 5, 6}},
        // Kept inside a rectangle's 32 bits.
        {2147483000, -2147483000, 2000, -2000, {2147483000, -2147483000, 2147483647, -2147483648}},
    };
    for (const Row& row : rows) {
        Hwnd h = desktop.CreateUserWindow(row.x, row.y, row.width, row.height, 0);
        ASSERT_NE(h, 0u);
        Rect r;
        ASSERT_TRUE(desktop.GetWindowRect(h, r));
        EXPECT_EQ(
            (std::vector<long long>{r.left, r.top, r.right, r.bottom}),
            (std::vector<long long>{row.want.left, row.want.top, row.want.right, row.want.bottom}))
            << row.x << "," << row.y << " " << row.width << "x" << row.height;
    }
}

TEST_F(SimUserWindowsTest, TheOwnerIsOnlyEverAWindowOfOurs) {
    Hwnd main = HideMain();
    Hwnd editor = desktop.AddChild(main, "", "Edit");
    Hwnd user = desktop.CreateUserWindow(0, 0, 10, 10, 0);
    Hwnd program = desktop.AddWindow("Untitled - Notepad", "Notepad");
    Hwnd gone = desktop.CreateUserWindow(0, 0, 10, 10, 0);
    // The handle is kept after its window is gone, to serve as a stale owner below.
    desktop.DestroyOwnWindow(gone);
    struct Row {
        const char* name;
        Hwnd owner;
        Hwnd want;
    };
    const Row rows[] = {
        {"main window", main, main},
        {"main window's child", editor, main},
        {"user window", user, user},
        {"another program's window", program, 0},
        {"desktop", SimDesktop::DESKTOP_WINDOW, 0},
        {"none", 0, 0},
        {"destroyed window", gone, 0},
    };
    // An unsuitable owner does not make the creation fail: the window is still made, just without
    // an owner. A child is replaced by the main window it belongs to.
    for (const Row& row : rows) {
        Hwnd h = desktop.CreateUserWindow(0, 0, 10, 10, row.owner);
        ASSERT_NE(h, 0u) << row.name;
        EXPECT_EQ(desktop.GetWindow(h, GW_OWNER), row.want) << row.name;
    }
}

TEST_F(SimUserWindowsTest, DestroyingTakesTheOwnedWindowsAndMovesTheActivation) {
    // With the main window hidden and minimised, the activation has to fall to another window once
    // the owned ones are gone.
    HideMain();
    Hwnd other = desktop.AddWindow("Other");
    desktop.SetActive(other);
    std::size_t before = desktop.WindowCount();
    Hwnd a = desktop.CreateUserWindow(0, 0, 10, 10, other); // not ours: no owner
    // The owners form a chain, a over b over c, and each creation takes the activation, so c ends
    // up active.
    Hwnd b = desktop.CreateUserWindow(0, 0, 10, 10, a);
    Hwnd c = desktop.CreateUserWindow(0, 0, 10, 10, b);
    ASSERT_EQ(desktop.GetActiveWindow(), c);

    // The owner takes the activation when it can.
    EXPECT_TRUE(desktop.DestroyOwnWindow(c));
    EXPECT_EQ(desktop.GetActiveWindow(), b);
    EXPECT_EQ(desktop.GetFocus(), b);

    // d takes the place of c, so the active window is again two levels below a. Destroying a then
    // has to reach d through b, and with no owner left alive the activation goes back to the other
    // program's window.
    Hwnd d = desktop.CreateUserWindow(0, 0, 10, 10, b);
    EXPECT_TRUE(desktop.DestroyOwnWindow(a));
    for (Hwnd h : {a, b, d})
        EXPECT_FALSE(desktop.IsWindow(h)) << h;
    EXPECT_EQ(desktop.GetActiveWindow(), other);
    EXPECT_EQ(desktop.GetFocus(), other);
    // An equal count shows that the whole chain is gone and that nothing else was taken with it.
    EXPECT_EQ(desktop.WindowCount(), before);
}

TEST_F(SimUserWindowsTest, OnlyUserWindowsAreDestroyed) {
    Hwnd main = HideMain();
    Hwnd program = desktop.AddWindow("Untitled - Notepad", "Notepad");
    // A window of another program that only looks like ours.
    Hwnd lookalike = desktop.AddWindow("UserWindow", "MarvaneBClass");
    Hwnd child = desktop.AddChild(program, "", "Edit");
    Hwnd gone = desktop.CreateUserWindow(0, 0, 10, 10, 0);
    ASSERT_TRUE(desktop.DestroyOwnWindow(gone));
    std::size_t count = desktop.WindowCount();
    // Creating and destroying the last user window left events; they are dropped so that the check
    // for none covers just the refusals.
    sim.events.Clear();
    // Besides live windows that are not user windows, the list holds the desktop, zero, an already
    // destroyed handle and a number that belongs to no window. Each refusal must leave the window
    // count and the history untouched.
    for (Hwnd h : {main, program, lookalike, child, SimDesktop::DESKTOP_WINDOW, Hwnd{0}, gone,
                   Hwnd{0x7FFF0000}})
        EXPECT_FALSE(desktop.DestroyOwnWindow(h)) << h;
    EXPECT_EQ(desktop.WindowCount(), count);
    EXPECT_TRUE(Events().empty());
}

TEST_F(SimUserWindowsTest, NoWindowIsMadeBeyondTheLimit) {
    // The loop leaves exactly one free place. Windows from AddWindow and CreateUserWindow count
    // towards the same limit, and the assertion ends the test if a filler cannot be made, where
    // the loop would otherwise never finish.
    while (desktop.WindowCount() < SimDesktop::WINDOW_LIMIT - 1)
        ASSERT_NE(desktop.AddWindow("Filler"), 0u);
    EXPECT_NE(desktop.CreateUserWindow(0, 0, 10, 10, 0), 0u);
    sim.events.Clear();
    // At the limit the call returns 0 and records nothing, so a creation event always stands for a
    // window that exists.
    EXPECT_EQ(desktop.CreateUserWindow(0, 0, 10, 10, 0), 0u);
    EXPECT_EQ(desktop.WindowCount(), SimDesktop::WINDOW_LIMIT);
    EXPECT_TRUE(Events().empty());
}

TEST_F(SimUserWindowsTest, CreationAndEveryWayOfGoingAreEvents) {
    Hwnd main = HideMain();
    Hwnd a = desktop.CreateUserWindow(10, 10, 200, 100, main);
    // Negative positions go into the event unchanged: -5 + 1 gives a right edge of -4. As b is
    // owned by a, destroying a below reports b first and then a.
    Hwnd b = desktop.CreateUserWindow(-5, 0, 1, 2, a);
    Hwnd c = desktop.CreateUserWindow(0, 0, 3, 3, 0);
    EXPECT_TRUE(desktop.DestroyOwnWindow(a));
    // CLOSE: the default window procedure destroys it.
    ASSERT_TRUE(desktop.PostMessage(c, WM_CLOSE, 0, 0));
    // Posting only queues the message; c is destroyed when the wait handles it. That must happen
    // before d is created for the events to come in the order listed.
    desktop.WaitForMessages(0);
    Hwnd d = desktop.CreateUserWindow(0, 0, 3, 3, main);
    // Removing the main window adds no event of its own; only the user window it owned is
    // reported.
    desktop.RemoveWindow(main); // its owned windows go with it
    ASSERT_FALSE(desktop.IsWindow(d));
    auto hex = [](Hwnd h) { return sim::HandleText(h); };
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "window call=create window=" + hex(a) +
                                " class=MarvaneBClass rect=10,10,210,110 owner=" + hex(main),
                            "window call=create window=" + hex(b) +
                                " class=MarvaneBClass rect=-5,0,-4,2 owner=" + hex(a),
                            "window call=create window=" + hex(c) +
                                " class=MarvaneBClass rect=0,0,3,3 owner=none",
                            "window call=destroy window=" + hex(b),
                            "window call=destroy window=" + hex(a),
                            "window call=destroy window=" + hex(c),
                            "window call=create window=" + hex(d) +
                                " class=MarvaneBClass rect=0,0,3,3 owner=" + hex(main),
                            "window call=destroy window=" + hex(d),
                        }));
    // Handles are padded to at least four hex digits, and longer ones are not cut.
    EXPECT_EQ(sim::HandleText(0x104), "0x0104");
    EXPECT_EQ(sim::HandleText(0x12345), "0x12345");
}

TEST_F(SimUserWindowsTest, DrawingNeedsAWindowAndIsAnEvent) {
    Hwnd h = desktop.CreateUserWindow(0, 0, 100, 100, 0);
    Hwnd gone = desktop.CreateUserWindow(0, 0, 100, 100, 0);
    desktop.DestroyOwnWindow(gone);
    Hwnd other = desktop.AddWindow("Other");
    BitmapFile bitmap;
    bitmap.width = 64;
    bitmap.height = -32; // top-down
    bitmap.bitCount = 24;
    sim.events.Clear();
    // No window, a destroyed one and a number never in use all give NoDc for the three drawing
    // calls, and a failed call leaves no event.
    for (Hwnd missing : {Hwnd{0}, gone, Hwnd{0x7FFF0000}}) {
        EXPECT_EQ(sim.drawing.PaintClient(missing, {1, 2, 3}), DrawResult::NoDc) << missing;
        EXPECT_EQ(sim.drawing.TextOut(missing, 0, 0, "x"), DrawResult::NoDc) << missing;
        EXPECT_EQ(sim.drawing.DrawBitmap(missing, 0, 0, bitmap), DrawResult::NoDc) << missing;
    }
    EXPECT_TRUE(Events().empty());

    EXPECT_EQ(sim.drawing.PaintClient(h, {128, 128, 128}), DrawResult::Ok);
    // The desktop can be painted although it can be neither an owner nor destroyed. Colours are
    // recorded as two hex digits each for red, green and blue, so 255, 128, 0 becomes FF8000.
    EXPECT_EQ(sim.drawing.PaintClient(SimDesktop::DESKTOP_WINDOW, {255, 128, 0}), DrawResult::Ok);
    EXPECT_EQ(sim.drawing.TextOut(h, 5, -5, "Hello"), DrawResult::Ok);
    // Drawing is not limited to user windows, and an empty text still succeeds and is recorded.
    EXPECT_EQ(sim.drawing.TextOut(other, 0, 0, ""), DrawResult::Ok);
    // The event gives the height without its sign, so -32 appears as 32.
    EXPECT_EQ(sim.drawing.DrawBitmap(h, 0, 7, bitmap), DrawResult::Ok);
    std::string hh = sim::HandleText(h);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "draw call=paint window=" + hh + " rgb=808080",
                            "draw call=paint window=0x0010 rgb=FF8000",
                            "draw call=text window=" + hh + " x=5 y=-5 text=Hello",
                            "draw call=text window=" + sim::HandleText(other) + " x=0 y=0 text=",
                            "draw call=bitmap window=" + hh + " x=0 y=7 width=64 height=32 bits=24",
                        }));
}

TEST_F(SimUserWindowsTest, AnEventKeepsABoundedText) {
    Hwnd h = desktop.CreateUserWindow(0, 0, 100, 100, 0);
    // Ten characters over the bound. The call still returns Ok; only the recorded copy is
    // shortened.
    std::string text(sim::SimDrawing::RECORDED_TEXT + 10, 'a');
    ASSERT_EQ(sim.drawing.TextOut(h, 0, 0, text), DrawResult::Ok);
    // This relies on the text being the last field of a text event, and on that event being the
    // newest in the history.
    const sim::TraceField& f = sim.events.History().back().fields.back();
    EXPECT_EQ(f.text, std::string(sim::SimDrawing::RECORDED_TEXT, 'a'));
}

} // namespace
} // namespace tavrin::test
