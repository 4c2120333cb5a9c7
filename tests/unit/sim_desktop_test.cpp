// The simulated desktop: show states, activation, focus, the window tree, the queues, the
// virtual clock and its events, and the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace tavrin {
namespace {

using sim::SimDesktop;
using sim::SimWindow;

// The match is exact on all four edges, so a rectangle that is one pixel off fails.
bool Same(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Windows() runs from the top of the Z order down: its front is the window raised last. Tests
// compare whole lists, so a change anywhere in the order shows up.
std::vector<Hwnd> TopLevelOrder(const SimDesktop& d) {
    std::vector<Hwnd> out;
    for (const SimWindow& w : d.Windows())
        out.push_back(w.handle);
    return out;
}

TEST(SimShowStates, EachCommandFromEachState) {
    // The state after ShowWindow(0..9) from normal, minimised, maximised and minimised from
    // maximised: N normal, m minimised, M maximised.
    struct Row {
        const char* start;
        std::vector<int> setUp;
        // One letter per command, indexed by its number. In the normal row, letter 6 is m, so
        // SW_MINIMIZE minimises; in the minimised row, letter 4 is also m, so showing without
        // activating does not restore.
        const char* after;
    };
    const Row rows[] = {
        {"normal", {}, "NNmMNNmmNN"},
        {"minimised", {SW_MINIMIZE}, "mNmMmmmmmN"},
        {"maximised", {SW_SHOWMAXIMIZED}, "MNmMMMmmMN"},
        {"minimised from maximised", {SW_SHOWMAXIMIZED, SW_MINIMIZE}, "mMmMmmmmmM"},
    };
    const Rect normal{10, 20, 310, 220};
    // Maximised, the frame lies four pixels outside a 1024 by 768 screen on each side: 1024 + 4 =
    // 1028 and 768 + 4 = 772.
    const Rect maximised{-4, -4, 1028, 772};
    // The first icon slot, 160 wide and 24 high, at the bottom left of the screen: 768 - 24 = 744.
    const Rect icon{0, 744, 160, 768};
    for (const Row& row : rows)
        for (int command = 0; command <= 9; ++command) {
            SCOPED_TRACE(std::string(row.start) + ", command " + std::to_string(command));
            // Each pair of start state and command gets a desktop of its own, so no command sees
            // what an earlier one left behind.
            SimDesktop d;
            Hwnd w = d.AddWindow("Target", "Frame", normal);
            Hwnd other = d.AddWindow("Other");
            for (int c : row.setUp)
                d.ApplyShow(w, c);
            // The set-up commands may have activated the target. Making the other window active
            // and topmost gives a known start, from which the checks below can tell whether the
            // command itself activates.
            d.SetActive(other);
            // ShowWindow returns whether the window was visible before the call. The target is
            // visible in all four start states, so even SW_HIDE returns true.
            EXPECT_TRUE(d.ShowWindow(w, command)) << "was visible";
            const SimWindow& s = *d.Find(w);
            char want = row.after[command];
            EXPECT_EQ(s.minimized, want == 'm');
            EXPECT_EQ(s.maximized, want == 'M');
            EXPECT_TRUE(Same(s.rect, want == 'N' ? normal : want == 'M' ? maximised : icon));
            EXPECT_EQ(s.visible, command != SW_HIDE);
            // These five commands both activate and raise. The others must leave the other window
            // active and in front, including SW_MINIMIZE (6), as the target is not the active
            // window here.
            bool activates =
                command == 1 || command == 2 || command == 3 || command == 5 || command == 9;
            EXPECT_EQ(d.GetActiveWindow(), activates ? w : other);
            EXPECT_EQ(d.Windows().front().handle, activates ? w : other) << "raised";
        }
}

TEST(SimShowStates, HidingKeepsTheStateAndShowingAgainKeepsIt) {
    SimDesktop d;
    Hwnd w = d.AddWindow("Target");
    d.ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(d.ShowWindow(w, SW_HIDE));
    // The result tells of the state before the call, so it is false here although the window is
    // visible afterwards.
    EXPECT_FALSE(d.ShowWindow(w, SW_SHOW)) << "it was hidden";
    EXPECT_TRUE(d.IsZoomed(w));
    EXPECT_FALSE(d.ShowWindow(0, SW_SHOW));
    EXPECT_FALSE(d.ShowWindow(w, 12)) << "no such command";
}

// A, B and C take slots 0, 1 and 2. Slots are 160 wide, so C's runs from 2 * 160 = 320 to 480.
TEST(SimShowStates, MinimisedWindowsTakeTheFirstFreeIconSlot) {
    SimDesktop d;
    Hwnd a = d.AddWindow("A"), b = d.AddWindow("B"), c = d.AddWindow("C"), e = d.AddWindow("E");
    for (Hwnd h : {a, b, c})
        d.ShowWindow(h, SW_SHOWMINIMIZED);
    Rect r;
    ASSERT_TRUE(d.GetWindowRect(c, r));
    EXPECT_TRUE(Same(r, {320, 744, 480, 768}));
    d.ShowWindow(a, SW_HIDE); // hidden, it keeps its slot
    // Restoring B frees slot 1, from 160 to 320. A's slot 0 is still taken although A is hidden,
    // so E must land in slot 1 and not in slot 0.
    d.ShowWindow(b, SW_RESTORE);
    d.ShowWindow(e, SW_MINIMIZE);
    ASSERT_TRUE(d.GetWindowRect(e, r));
    EXPECT_TRUE(Same(r, {160, 744, 320, 768})) << "the slot B gave up";
    // With the screen now 480 high, the next icon sits at 480 - 24 = 456. Slots 0 to 2 are held by
    // A, E and C, so B gets slot 3, which starts at 3 * 160 = 480.
    d.SetScreen(640, 480);
    d.ShowWindow(b, SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(d.GetWindowRect(b, r));
    EXPECT_TRUE(Same(r, {480, 456, 640, 480}));
}

TEST(SimActivation, HidingTheActiveWindowActivatesTheNext) {
    // Four windows, 0 lowest; the active one is made before those above it, so it keeps its
    // place in the Z order.
    struct Row {
        const char* name;
        int active;
        // Indices into the windows made below, not handles.
        std::vector<int> hidden, disabled;
        int owner; // of the active window, or -1
        int want;  // -1: nothing active
    };
    const Row rows[] = {
        {"the next below", 3, {}, {}, -1, 2},
        {"passes hidden and disabled ones", 3, {2}, {1}, -1, 0},
        {"its visible owner first", 3, {}, {}, 0, 0},
        {"from the top when none below can be", 1, {0}, {}, -1, 3},
        {"none when no other is visible", 1, {0, 2, 3}, {}, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SimDesktop d;
        Hwnd w[4];
        for (int i = 0; i < 4; ++i) {
            w[i] = d.AddWindow("W" + std::to_string(i));
            // Activating raises a window, so this must happen before the windows above it are
            // made. Done after the loop, it would bring the window to the top and there would be
            // nothing above it to test.
            if (i == row.active) d.SetActive(w[i]);
        }
        // None of these is the active window, so hiding them hands nothing over and the active one
        // is still in place for the assertion below.
        for (int i : row.hidden)
            d.ShowWindow(w[i], SW_HIDE);
        for (int i : row.disabled)
            d.EnableWindow(w[i], false);
        // The owner is set directly on the window's record, after the activations, so it cannot
        // affect the order built so far.
        if (row.owner >= 0) d.Find(w[row.active])->owner = w[row.owner];
        ASSERT_EQ(d.GetActiveWindow(), w[row.active]);
        // Taken just before the hand-over. The list holds hidden windows too, so the window being
        // hidden must also keep its place.
        std::vector<Hwnd> before = TopLevelOrder(d);
        d.ShowWindow(w[row.active], SW_HIDE);
        EXPECT_EQ(d.GetActiveWindow(), row.want < 0 ? 0 : w[row.want]);
        EXPECT_EQ(d.GetFocus(), d.GetActiveWindow());
        EXPECT_EQ(TopLevelOrder(d), before) << "handing over raises nothing";
    }
}

// Activation raises a window and gives it the focus, but neither shows a hidden window nor
// restores a minimised one. A call with no window or an unknown handle fails and leaves the active
// window as it was.
TEST(SimActivation, HiddenAndMinimisedWindowsCanBeActivated) {
    SimDesktop d;
    Hwnd hidden = d.AddWindow("Hidden", "SimWindow", {}, false);
    Hwnd icon = d.AddWindow("Icon");
    d.ShowWindow(icon, SW_SHOWMINNOACTIVE);
    d.AddWindow("Top");
    for (Hwnd h : {hidden, icon}) {
        EXPECT_TRUE(d.SetActiveWindow(h));
        EXPECT_EQ(d.GetActiveWindow(), h);
        EXPECT_EQ(d.GetFocus(), h);
        EXPECT_EQ(d.Windows().front().handle, h);
    }
    EXPECT_FALSE(d.Find(hidden)->visible);
    EXPECT_TRUE(d.IsIconic(icon));
    EXPECT_FALSE(d.SetActiveWindow(0));
    EXPECT_FALSE(d.SetActiveWindow(0x4444));
    EXPECT_EQ(d.GetActiveWindow(), icon);
}

// The order starts as Other, Dialog, Owner. Activating the owner lifts the dialog above Other as
// well, and the dialog stays above its owner.
TEST(SimActivation, OwnedWindowsComeUpWithTheirOwner) {
    SimDesktop d;
    Hwnd owner = d.AddWindow("Owner");
    Hwnd dialog = d.AddWindow("Dialog");
    d.Find(dialog)->owner = owner;
    Hwnd other = d.AddWindow("Other");
    d.SetActiveWindow(owner);
    EXPECT_EQ(TopLevelOrder(d), (std::vector<Hwnd>{dialog, owner, other}));
}

TEST(SimFocus, ActivationGivesTheFocusToTheLastFocusChild) {
    SimDesktop d;
    Hwnd a = d.AddWindow("A");
    Hwnd edit = d.AddChild(a, "", "Edit");
    Hwnd button = d.AddChild(a, "OK", "Button");
    Hwnd b = d.AddWindow("B");
    EXPECT_EQ(d.GetWindow(a, GW_CHILD), edit) << "children follow each other as made";
    EXPECT_EQ(d.GetWindow(edit, GW_HWNDNEXT), button);
    EXPECT_EQ(d.GetWindow(button, GW_HWNDFIRST), edit);
    EXPECT_EQ(d.GetWindow(button, GW_CHILD), 0u);
    EXPECT_EQ(d.GetWindow(b, GW_HWNDNEXT), a) << "the top-level list";

    d.SetActive(b);
    EXPECT_EQ(d.SetFocus(button), b) << "the previous focus";
    EXPECT_EQ(d.GetActiveWindow(), a) << "focusing a child activates its window";
    EXPECT_EQ(d.GetFocus(), button);
    d.SetActiveWindow(b);
    EXPECT_EQ(d.GetFocus(), b);
    d.SetActiveWindow(a);
    EXPECT_EQ(d.GetFocus(), button) << "remembered";
    d.ShowWindow(button, SW_HIDE);
    EXPECT_EQ(d.GetFocus(), a) << "a hidden child gives the focus to its parent";
    // Clearing the focus returns the window that had it and leaves the activation alone, so a
    // window can be active with no focus anywhere.
    EXPECT_EQ(d.SetFocus(0), a);
    EXPECT_EQ(d.GetFocus(), 0u);
    EXPECT_EQ(d.GetActiveWindow(), a);
    EXPECT_EQ(d.SetFocus(0x4444), 0u);
    // Removing a window takes its children with it, and as it was active, the activation passes to
    // B.
    d.RemoveWindow(a);
    EXPECT_FALSE(d.IsWindow(edit));
    EXPECT_EQ(d.GetActiveWindow(), b);
}

TEST(SimQueues, PostedMessagesWaitForTheNextYield) {
    struct Row {
        const char* name;
        unsigned message;
        std::uintptr_t wParam;
        bool child;
        bool closes;
    };
    const Row rows[] = {
        {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE, false, true},
        {"WM_CLOSE", WM_CLOSE, 0, false, true},
        {"SC_CLOSE to a child closes the child", WM_SYSCOMMAND, SC_CLOSE, true, true},
        {"an unknown message", 0x0400, 0, false, false},
    };
    // Waiting and peeking are both yields, so each row must end the same way with either. The wait
    // lasts 0 ms: delivery does not depend on the clock moving.
    for (bool wait : {false, true})
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (wait ? ", wait" : ", peek"));
            SimDesktop d;
            Hwnd frame = d.AddWindow("Frame");
            Hwnd target = row.child ? d.AddChild(frame, "", "Edit") : frame;
            EXPECT_TRUE(d.PostMessage(target, row.message, row.wParam, 0));
            EXPECT_TRUE(d.IsWindow(target)) << "still there until the next yield";
            if (wait)
                d.WaitForMessages(0);
            else
                d.PeekMessage(0, PeekKind::Keys);
            EXPECT_EQ(d.IsWindow(target), !row.closes);
            // When the target is a child, its frame must outlive it. In the other rows the target
            // is the frame itself, and the second half makes the check pass.
            EXPECT_TRUE(d.IsWindow(frame) || !row.child);
        }
}

// A post to no window or to a closed one is refused at once. A close for the main window is
// accepted, but the yield leaves the window standing.
TEST(SimQueues, NothingHappensForNoWindowOrTheMainWindow) {
    SimDesktop d;
    Hwnd main = d.AddWindow("Tavrin - (untitled)", "MarvaneWClass");
    d.SetMainWindow(main);
    Hwnd gone = d.AddWindow("Gone");
    d.RemoveWindow(gone);
    EXPECT_FALSE(d.PostMessage(0, WM_CLOSE, 0, 0));
    EXPECT_FALSE(d.PostMessage(gone, WM_CLOSE, 0, 0));
    EXPECT_TRUE(d.PostMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0));
    d.WaitForMessages(10);
    EXPECT_TRUE(d.IsWindow(main));
    // Handles go up in steps of 4, and the removed window's handle is skipped over, so a stale
    // handle cannot come to mean a newer window.
    EXPECT_EQ(d.AddWindow("New"), gone + 4) << "handles are never used again";
}

// A full queue refuses further posts instead of dropping older ones or growing. One yield makes
// room again. The message used closes nothing, so the window is still there for the last post.
TEST(SimQueues, TheQueuesAreBounded) {
    SimDesktop d;
    Hwnd w = d.AddWindow("Busy");
    for (std::size_t i = 0; i < SimDesktop::QUEUE_LIMIT; ++i)
        ASSERT_TRUE(d.PostMessage(w, 0x0400, i, 0));
    EXPECT_FALSE(d.PostMessage(w, 0x0400, 0, 0));
    d.PeekMessage(0, PeekKind::All);
    EXPECT_TRUE(d.PostMessage(w, 0x0400, 0, 0));
}

// FlashWindow returns how the caption was drawn before the call. With true it inverts the drawing;
// with false it goes back to what the activation calls for. For the inactive window that is false
// to true, then true to false.
TEST(SimCaption, FlashWindowDrawsTheCaptionTheOtherWay) {
    SimDesktop d;
    Hwnd w = d.AddWindow("W");
    Hwnd active = d.AddWindow("Active");
    d.SetActive(active);
    EXPECT_FALSE(d.FlashWindow(w, true));
    EXPECT_TRUE(d.Find(w)->captionActive);
    EXPECT_TRUE(d.FlashWindow(w, false));
    EXPECT_FALSE(d.Find(w)->captionActive);
    d.FlashWindow(active, true);
    EXPECT_FALSE(d.Find(active)->captionActive);
    EXPECT_FALSE(d.FlashWindow(0x4444, true));
}

TEST(SimClock, OnlyWaitsMoveTheClockAndEventsRunOnTime) {
    SimDesktop d;
    std::vector<std::uint64_t> ran;
    // Each event records the time at which it runs, not the time it was set for, so the list shows
    // a late or early event.
    auto at = [&](std::uint64_t ms) { d.At(ms, [&d, &ran] { ran.push_back(d.Elapsed()); }); };
    at(0);
    at(150);
    at(150);
    at(1000);
    for (int i = 0; i < 100; ++i)
        d.PeekMessage(0, PeekKind::All);
    EXPECT_EQ(d.TickCount(), 0u) << "peeks alone do not move the clock";
    EXPECT_EQ(ran, (std::vector<std::uint64_t>{0}));
    // The second wait covers 100 to 200. Both events at 150 must record 150: the clock stops at an
    // event's time on the way instead of jumping to the end of the wait.
    d.WaitForMessages(100);
    d.WaitForMessages(100);
    EXPECT_EQ(ran, (std::vector<std::uint64_t>{0, 150, 150})) << "at their time, within a wait";
    EXPECT_EQ(d.TickCount(), 200u);
    Hwnd w = d.AddWindow("W");
    // The last argument ties the event to a window. Its 9999 would show up in the list if the
    // event outlived the window.
    d.At(
        500, [&ran] { ran.push_back(9999); }, w);
    d.RemoveWindow(w);
    // This goes from 200 to exactly 1000, so an event due at the very end of a wait still runs
    // within it.
    d.WaitForMessages(800);
    EXPECT_EQ(ran, (std::vector<std::uint64_t>{0, 150, 150, 1000}))
        << "an event of a closed window is gone";
    EXPECT_EQ(d.PendingEvents(), 0u);
}

TEST(SimClock, TheTickCountWrapsAndWaitsKeepTheirLength) {
    // The first start crosses the sign bit: 0x7FFFFC00 + 0x2000 = 0x80001C00. The second passes
    // zero: 0xFFFFF000 + 0x2000 = 0x1000 in 32 bits. Unsigned subtraction gives the true length in
    // both cases, and Elapsed() does not depend on the start.
    for (std::uint32_t start : {0x7FFFFC00u, 0xFFFFF000u}) {
        SimDesktop d;
        d.SetTicks(start);
        EXPECT_EQ(d.TickCount(), start);
        d.WaitForMessages(0x2000);
        EXPECT_EQ(d.TickCount(), start + 0x2000u);
        EXPECT_EQ(static_cast<std::uint32_t>(d.TickCount() - start), 0x2000u);
        EXPECT_EQ(d.Elapsed(), 0x2000u);
    }
}

// The limit of 1000 ms falls inside the second wait, which ends at 1200. The key state goes up by
// one there and stays put through the third wait, although the clock runs on to 6200.
TEST(SimClock, TheGuardPressesCtrlBreakOnce) {
    SimDesktop d;
    d.SetMaxVirtualMs(1000);
    std::int16_t before = d.GetKeyState(VK_CANCEL);
    d.WaitForMessages(600);
    EXPECT_EQ(d.GetKeyState(VK_CANCEL), before);
    d.WaitForMessages(600);
    EXPECT_EQ(d.GetKeyState(VK_CANCEL), before + 1);
    d.WaitForMessages(5000);
    EXPECT_EQ(d.GetKeyState(VK_CANCEL), before + 1);
    EXPECT_EQ(d.Elapsed(), 6200u);
}

// Waits that follow each other become one line stamped with the time the first began. The event at
// 45 splits the third wait, so the 80 ms appear as 45 and 35.
TEST(SimTrace, WaitsAreFoldedAndEventsKeepTheirOrder) {
    SimDesktop d;
    std::vector<std::string> lines;
    d.SetTraceSink([&](const sim::TraceEvent& e) {
        std::string line = std::to_string(e.ms) + " " + e.kind;
        for (const sim::TraceField& f : e.fields)
            line += " " + std::string(f.name) + "=" +
                    (f.kind == sim::TraceField::Kind::Text ? f.text : std::to_string(f.number));
        lines.push_back(line);
    });
    Hwnd w = d.AddWindow("W");
    d.At(45, [&d] { d.Trace(d.TraceOf("event")); });
    for (int i = 0; i < 4; ++i)
        d.WaitForMessages(20);
    d.ShowWindow(w, SW_HIDE);
    d.WaitForMessages(5);
    // The message box leaves no line in this trace, but it ends the running wait: the 5 ms before
    // it and the 7 ms after it are not added together.
    d.MessageBox(0, "text", "caption", MB_OK);
    d.WaitForMessages(7);
    // The last wait is still open, as another might be added to it, so its line is missing until
    // FlushTrace() writes it out.
    EXPECT_EQ(lines.size(), 6u);
    d.FlushTrace();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"0 open window=W class=SimWindow", "0 wait waited=45",
                                        "45 event", "45 wait waited=35", "80 show window=W show=0",
                                        "80 wait waited=5", "85 wait waited=7"}));
}

} // namespace
} // namespace tavrin
