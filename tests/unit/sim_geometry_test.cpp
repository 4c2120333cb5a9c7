// The simulated desktop's geometry: MoveWindow by state, the desktop window, class names and
// the arrangement of icons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sim_fixture.h"

namespace tavrin {

// Internal to this file, found through the type.
static bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A failed EXPECT_EQ prints both rectangles through this operator. GoogleTest finds it by the
// argument's type, so it has to stay in this namespace and not move into the test one.
static std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

} // namespace tavrin

namespace tavrin::test {
namespace {

class SimGeometry : public SimFixture {
  protected:
    sim::SimDesktop& d = sim.desktop;

    Rect RectOf(Hwnd window) {
        Rect r;
        EXPECT_TRUE(d.GetWindowRect(window, r));
        return r;
    }
};

// Each row takes a new window at (120,80)-(620,440), moves it in the given state and then restores
// it. A normal window keeps the moved place, such as 10+300=310 and 20+200=220. A maximised one
// takes the new rectangle but restores to the old one. An icon takes the position alone: it stays
// 160 by 24, so 500+160=660 and 500+24=524, although 300 by 300 was asked for.
TEST_F(SimGeometry, MoveWindowFollowsTheState) {
    struct Row {
        int show; // the state before the move
        int x, y, width, height;
        Rect moved;
        bool zoomed, iconic;
        Rect restored;
    };
    const Row rows[] = {
        {SW_SHOWNORMAL, 10, 20, 300, 200, {10, 20, 310, 220}, false, false, {10, 20, 310, 220}},
        {SW_SHOWNORMAL, -5, -7, 0, 0, {-5, -7, -5, -7}, false, false, {-5, -7, -5, -7}},
        {SW_SHOWMAXIMIZED, 50, 60, 400, 300, {50, 60, 450, 360}, true, false, {120, 80, 620, 440}},
        {SW_MINIMIZE, 500, 500, 300, 300, {500, 500, 660, 524}, false, true, {120, 80, 620, 440}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.show);
        Hwnd w = d.AddWindow("Target", "SimWindow", {120, 80, 620, 440});
        d.ShowWindow(w, row.show);
        EXPECT_TRUE(d.MoveWindow(w, row.x, row.y, row.width, row.height));
        EXPECT_EQ(RectOf(w), row.moved);
        EXPECT_EQ(d.IsZoomed(w), row.zoomed);
        EXPECT_EQ(d.IsIconic(w), row.iconic);
        d.ShowWindow(w, SW_RESTORE);
        EXPECT_EQ(RectOf(w), row.restored);
        d.RemoveWindow(w);
    }
}

TEST_F(SimGeometry, ChildrenMoveWithTheirParentAndAreMovedWithinIt) {
    Hwnd frame = d.AddWindow("Frame", "SimWindow", {120, 80, 620, 440});
    Hwnd edit = d.AddChild(frame, "", "Edit", {124, 124, 616, 436});
    // The frame goes from (120,80) to (20,30), and the child follows by the same -100 and -50:
    // 124-100=24 and 124-50=74.
    d.MoveWindow(frame, 20, 30, 500, 360);
    EXPECT_EQ(RectOf(edit), (Rect{24, 74, 516, 386}));
    // The child's coordinates count from the frame's corner at (20,30): 20+4=24 and 30+44=74.
    d.MoveWindow(edit, 4, 44, 100, 50);
    EXPECT_EQ(RectOf(edit), (Rect{24, 74, 124, 124})) << "relative to the parent";
    d.ShowWindow(frame, SW_SHOWMAXIMIZED);
    d.MoveWindow(frame, 0, 0, 200, 200);
    d.ShowWindow(frame, SW_RESTORE);
    EXPECT_EQ(RectOf(edit), (Rect{24, 74, 124, 124})) << "a maximised frame leaves them";
    // A null handle and the desktop window are refused.
    EXPECT_FALSE(d.MoveWindow(0, 1, 2, 3, 4));
    EXPECT_FALSE(d.MoveWindow(d.GetDesktopWindow(), 1, 2, 3, 4));
}

TEST_F(SimGeometry, TheDesktopWindowHoldsTheTopLevelWindows) {
    Hwnd top = d.AddWindow("Top");
    Hwnd desktop = d.GetDesktopWindow();
    EXPECT_NE(desktop, 0u);
    // The handle is valid for IsWindow and GetWindow, yet Find gives null for it, so its result
    // needs a check before use.
    EXPECT_EQ(d.Find(desktop), nullptr) << "no window of the list";
    EXPECT_TRUE(d.IsWindow(desktop));
    EXPECT_EQ(d.GetWindow(desktop, GW_CHILD), top);
    EXPECT_EQ(d.GetWindow(desktop, GW_HWNDNEXT), 0u);
    EXPECT_EQ(d.GetWindowText(desktop, 100), "");
    EXPECT_EQ(RectOf(desktop), (Rect{0, 0, 1024, 768}));
    EXPECT_FALSE(d.ShowWindow(desktop, SW_HIDE));
}

// The size counts the terminating zero: 4 leaves room for three characters and 1 for none. A size
// of 0 and a null window give an empty string too.
TEST_F(SimGeometry, ClassNamesAreCutToTheBuffer) {
    Hwnd w = d.AddWindow("W", "MDIClient");
    struct Row {
        Hwnd window;
        int max;
        const char* name;
    };
    const Row rows[] = {
        {w, 256, "MDIClient"},
        {w, 4, "MDI"},
        {w, 1, ""},
        {w, 0, ""},
        {0, 256, ""},
        {d.GetDesktopWindow(), 256, "#32769"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(d.GetClassName(row.window, row.max), row.name) << row.window << " " << row.max;
}

TEST_F(SimGeometry, ArrangingGivesEveryIconASlotTopmostFirst) {
    Hwnd main = d.MainWindow();
    // As in batch mode: the main window minimised and hidden.
    d.PlaceWindow(main, true, false);
    d.ShowWindow(main, SW_HIDE);
    Hwnd low = d.AddWindow("Low");
    Hwnd mid = d.AddWindow("Mid");
    Hwnd high = d.AddWindow("High");
    d.ShowWindow(low, SW_SHOWMINNOACTIVE);
    d.ShowWindow(high, SW_SHOWMINNOACTIVE);
    d.ShowWindow(high, SW_HIDE);
    // Pulls the icon away from the bottom row, so that arranging has something to put back.
    d.MoveWindow(low, 500, 500, 160, 24);
    // Slots are 160 by 24 and fill the bottom row from the left, at 768-24=744. They go by
    // stacking order: High, Low, then the main window. Mid is not minimised, so it is neither
    // moved nor counted.
    EXPECT_EQ(d.ArrangeIconicWindows(d.GetDesktopWindow()), 3u);
    EXPECT_EQ(RectOf(high), (Rect{0, 744, 160, 768})) << "hidden icons too";
    EXPECT_EQ(RectOf(low), (Rect{160, 744, 320, 768}));
    EXPECT_EQ(RectOf(main), (Rect{320, 744, 480, 768}));
    EXPECT_EQ(RectOf(mid), (Rect{0, 0, 639, 479}));
    // Three slots are taken, so the fourth starts at 3*160=480.
    d.ShowWindow(mid, SW_MINIMIZE);
    EXPECT_EQ(RectOf(mid), (Rect{480, 744, 640, 768})) << "the next free slot";
    EXPECT_EQ(d.ArrangeIconicWindows(0), 0u);
    EXPECT_EQ(d.ArrangeIconicWindows(mid), 0u) << "no minimised children";
}

} // namespace
} // namespace tavrin::test
