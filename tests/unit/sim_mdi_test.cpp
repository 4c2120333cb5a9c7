// The MDI clients of the simulated desktop's programs: sent and posted WM_MDI* messages.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin {

// Internal to this file, found through the type.
static bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Gives gtest a readable form of a Rect in failure messages. Like the comparison, it has to stay
// in Rect's own namespace, because gtest finds both by argument-dependent lookup.
static std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

} // namespace tavrin

namespace tavrin::test {
namespace {

// Starts each test below with one frame, its MDI client and three documents already open. Tests
// index docs by creation, so docs[2] is doc three, the active document on top at the start.
class SimMdi : public SimFixture {
  protected:
    void SetUp() override {
        sim.files.MapDrive('C', temp.Path().string());
        ASSERT_EQ(sim.system.WinExec("testapp Docs mdi mdi.log", SW_SHOWNORMAL), 33u);
        frame = d.GetActiveWindow();
        client = d.GetWindow(frame, GW_CHILD);
        // The walk goes down the Z order, newest document first, so each handle is put in front of
        // those before it: doc three, Doc Two, Doc One is stored as Doc One, Doc Two, doc three.
        for (Hwnd w = d.GetWindow(client, GW_CHILD); w; w = d.GetWindow(w, GW_HWNDNEXT))
            docs.insert(docs.begin(), w); // creation order: Doc One, Doc Two, doc three
    }

    Rect RectOf(Hwnd window) {
        Rect r;
        EXPECT_TRUE(d.GetWindowRect(window, r));
        return r;
    }
    // The result is compared whole with a handle, also while the document is maximised, so the
    // client must not add a maximised flag to it.
    std::intptr_t Active() { return d.SendMessage(client, WM_MDIGETACTIVE, 0, 0); }
    // Posts to the client and yields once, so the message has been handled on return. The document
    // travels in wParam; the layout messages leave it 0.
    void Post(unsigned message, Hwnd document = 0) {
        EXPECT_TRUE(d.PostMessage(client, message, document, 0));
        d.PeekMessage(0, PeekKind::Remove);
    }
    // Cuts the time column off each line: "5000 WM_CLOSE" gives "WM_CLOSE". A line without a space
    // stays whole, because find returns npos and npos + 1 wraps to 0.
    std::vector<std::string> LogEvents() {
        std::ifstream in(temp.File("MDI.LOG"), std::ios::binary);
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);)
            events.push_back(line.substr(line.find(' ') + 1));
        return events;
    }

    sim::SimDesktop& d = sim.desktop;
    Hwnd frame = 0, client = 0;
    std::vector<Hwnd> docs;
};

TEST_F(SimMdi, TheClientAnswersAndActivatesWhenSent) {
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(d.GetClassName(client, 256), "MDIClient");
    EXPECT_EQ(Active(), static_cast<std::intptr_t>(docs[2]));
    EXPECT_EQ(d.SendMessage(client, WM_MDIACTIVATE, docs[0], 0), 0);
    EXPECT_EQ(Active(), static_cast<std::intptr_t>(docs[0]));
    EXPECT_EQ(d.GetFocus(), docs[0]);
    EXPECT_EQ(d.GetWindow(client, GW_CHILD), docs[0]) << "on top of its siblings";
    std::vector<std::string> log = LogEvents();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"child \"doc three\" WM_MDIACTIVATE active=0",
                                        "child \"Doc One\" WM_MDIACTIVATE active=1",
                                        "child \"Doc One\" WM_SETFOCUS"}));
    // Not a document of this client, or no window: nothing.
    EXPECT_EQ(d.SendMessage(client, WM_MDIACTIVATE, frame, 0), 0);
    EXPECT_EQ(d.SendMessage(client, WM_MDIACTIVATE, 0, 0), 0);
    EXPECT_EQ(Active(), static_cast<std::intptr_t>(docs[0]));
    EXPECT_EQ(d.SendMessage(0, WM_MDIGETACTIVE, 0, 0), 0);
    EXPECT_EQ(d.SendMessage(frame, WM_MDIGETACTIVE, 0, 0), 0) << "the frame is no client";
}

TEST_F(SimMdi, OtherSentMessagesAreHandledAtOnce) {
    EXPECT_EQ(d.SendMessage(frame, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(d.IsWindow(frame));
    EXPECT_EQ(d.SendMessage(d.MainWindow(), WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(d.IsWindow(d.MainWindow())) << "the interpreter's own window ignores it";
}

TEST_F(SimMdi, PostedLayoutsFollowWine) {
    // The client is (124, 122, 616, 436): 492 x 314; Z order doc three, Doc Two, Doc One.
    struct Row {
        unsigned message;
        Rect one, two, three;
    };
    // Tiling puts three documents into one row of three columns, 492 / 3 = 164 wide, with the top
    // of the Z order leftmost. Cascading starts with the bottom document, moves each next one 22
    // right and down, and takes four steps off the size: 492 - 88 = 404 by 314 - 88 = 226.
    const Row rows[] = {
        {WM_MDITILE, {452, 122, 616, 436}, {288, 122, 452, 436}, {124, 122, 288, 436}},
        {WM_MDICASCADE, {124, 122, 528, 348}, {146, 144, 550, 370}, {168, 166, 572, 392}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Both messages wait in the queue until the single PeekMessage below handles them in
        // order, so the layout meets a maximised doc three.
        d.PostMessage(client, WM_MDIMAXIMIZE, docs[2], 0);
        d.PostMessage(client, row.message, 0, 0);
        EXPECT_EQ(RectOf(docs[0]), (Rect{124, 122, 364, 282})) << "not before the next yield";
        d.PeekMessage(0, PeekKind::Remove);
        EXPECT_FALSE(d.IsZoomed(docs[2])) << "a maximised document is restored first";
        EXPECT_EQ(RectOf(docs[0]), row.one);
        EXPECT_EQ(RectOf(docs[1]), row.two);
        EXPECT_EQ(RectOf(docs[2]), row.three);
        EXPECT_EQ(d.GetWindow(client, GW_CHILD), docs[2]) << "the Z order stays";
        // Puts the documents back at their starting places for the next row. MoveWindow takes
        // client coordinates here: k = 1 gives 124 + 22 and 122 + 22, which is 146, 144 on the
        // screen.
        for (int k = 0; k < 3; ++k)
            d.MoveWindow(docs[static_cast<std::size_t>(k)], 22 * k, 22 * k, 240, 160);
    }
}

TEST_F(SimMdi, TilingFourToFiveMakesColumnsOfRows) {
    // Two more documents: five, floor(sqrt(5)) = 2 rows a column, the last column three.
    for (const char* title : {"Four", "Five"})
        d.AddChild(client, title, "TargetDoc", {124, 122, 364, 282});
    Post(WM_MDITILE);
    std::vector<Rect> rects;
    for (Hwnd w = d.GetWindow(client, GW_CHILD); w; w = d.GetWindow(w, GW_HWNDNEXT))
        rects.push_back(RectOf(w));
    // Two columns of 492 / 2 = 246. The first holds two rows of 314 / 2 = 157; the second holds
    // three of 314 / 3 = 104, rounded down, so it ends at 434 and leaves two pixels of the client
    // uncovered.
    EXPECT_EQ(rects, (std::vector<Rect>{{124, 122, 370, 279},
                                        {124, 279, 370, 436},
                                        {370, 122, 616, 226},
                                        {370, 226, 616, 330},
                                        {370, 330, 616, 434}}));
}

TEST_F(SimMdi, MaximizeAndRestoreTakeTheDocument) {
    Post(WM_MDIMAXIMIZE, 0);
    EXPECT_FALSE(d.IsZoomed(docs[2])) << "wParam 0 does nothing";
    Post(WM_MDIMAXIMIZE, docs[2]);
    EXPECT_TRUE(d.IsZoomed(docs[2]));
    EXPECT_EQ(RectOf(docs[2]), (Rect{120, 99, 620, 440})) << "its frame outside the client";
    EXPECT_EQ(d.GetWindowText(frame, 256), "Docs - [doc three]");
    // Activating another document hands the maximised state on.
    d.SendMessage(client, WM_MDIACTIVATE, docs[1], 0);
    EXPECT_FALSE(d.IsZoomed(docs[2]));
    EXPECT_TRUE(d.IsZoomed(docs[1]));
    EXPECT_EQ(d.GetWindowText(frame, 256), "Docs - [Doc Two]");
    // A title set meanwhile is the frame's own.
    d.SetWindowText(frame, "Renamed");
    EXPECT_EQ(d.GetWindowText(frame, 256), "Renamed - [Doc Two]");
    Post(WM_MDIRESTORE, 0);
    EXPECT_TRUE(d.IsZoomed(docs[1]));
    Post(WM_MDIRESTORE, docs[1]);
    EXPECT_FALSE(d.IsZoomed(docs[1]));
    EXPECT_EQ(d.GetWindowText(frame, 256), "Renamed");
    // Both documents return to the rectangles they had before maximising, 240 x 160, though doc
    // three lost the state through another's activation and not through a restore.
    EXPECT_EQ(RectOf(docs[1]), (Rect{146, 144, 386, 304}));
    EXPECT_EQ(RectOf(docs[2]), (Rect{168, 166, 408, 326}));
    // The maximised document closed: the frame's own title again.
    Post(WM_MDIMAXIMIZE, docs[1]);
    d.DestroyWindow(docs[1]);
    EXPECT_EQ(d.GetWindowText(frame, 256), "Renamed");
}

TEST_F(SimMdi, IconsAreArrangedInsideTheClient) {
    d.ShowWindow(docs[0], SW_MINIMIZE);
    d.ShowWindow(docs[1], SW_MINIMIZE);
    // An icon is 160 x 24 and stands on the client's bottom edge: 436 - 24 = 412. The second goes
    // to the right of the first, from 284 to 444.
    EXPECT_EQ(RectOf(docs[0]), (Rect{124, 412, 284, 436}));
    EXPECT_EQ(RectOf(docs[1]), (Rect{284, 412, 444, 436}));
    // Displaces one icon so that the arranging has work to do. Doc Two lies above Doc One and so
    // takes the first place, the reverse of the order they were minimised in.
    d.MoveWindow(docs[0], 300, 10, 0, 0);
    Post(WM_MDIICONARRANGE);
    EXPECT_EQ(RectOf(docs[1]), (Rect{124, 412, 284, 436})) << "Z order from the top";
    EXPECT_EQ(RectOf(docs[0]), (Rect{284, 412, 444, 436}));
    Post(WM_MDITILE);
    EXPECT_EQ(RectOf(docs[2]), (Rect{124, 122, 616, 254})) << "room for icons is left free";
    EXPECT_TRUE(d.IsIconic(docs[0]));
}

TEST_F(SimMdi, AShortClientKeepsWhatTheIconsWouldTake) {
    // 292 x 154 with an icon: tiling would leave less than an icon's height and takes it
    // all; cascading leaves 47, no step.
    d.MoveWindow(frame, 10, 20, 300, 200);
    d.ShowWindow(docs[0], SW_MINIMIZE);
    Post(WM_MDITILE);
    EXPECT_EQ(RectOf(docs[2]), (Rect{14, 62, 160, 216}));
    Post(WM_MDICASCADE);
    EXPECT_EQ(RectOf(docs[2]), (Rect{14, 62, 306, 109}));
    EXPECT_EQ(RectOf(docs[1]), (Rect{14, 62, 306, 109}));
}

// Wine's MDI client, step by step as the end-to-end case takes it: what the frame's title and
// each document (iconic, zoomed, active, rectangle) are after each step.
TEST_F(SimMdi, StepsFollowWine) {
    constexpr unsigned kScMinimize = 0xF020;
    // One entry for each document in creation order: title, then 1 or 0 for iconic, zoomed and
    // active, then the four screen coordinates.
    auto state = [&] {
        std::vector<std::string> lines;
        for (Hwnd w : docs) {
            Rect r = RectOf(w);
            lines.push_back(d.GetWindowText(w, 256) + ": " + (d.IsIconic(w) ? "1 " : "0 ") +
                            (d.IsZoomed(w) ? "1 " : "0 ") + (Active() == w ? "1 " : "0 ") +
                            std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                            std::to_string(r.right) + " " + std::to_string(r.bottom) + ";");
        }
        std::string all;
        for (const std::string& l : lines)
            all += l;
        return all;
    };
    const std::string cascade = "Doc One: 0 0 0 124 122 528 348;";
    const std::string iconTwo = "Doc Two: 1 0 0 284 412 444 436;";
    const std::string aligned = "Doc Two: 1 0 0 124 412 284 436;";
    const std::string made = "Doc One: 0 0 0 124 122 364 282;Doc Two: 0 0 0 146 144 386 304;";
    const std::string zoomed = "doc three: 0 1 1 120 99 620 440;";
    struct Step {
        unsigned message; // posted for the active document, or sent with wParam 0
        bool minimize;    // then the frame's menu bar minimises the maximised document
        const char* title;
        std::string documents;
    };
    // The steps build on each other: a row expects the state the rows before it have left, so it
    // cannot be moved or dropped alone. In rows 5 and 6 minimising the maximised document makes
    // another one active, unzoomed, and the icons fill the bottom edge from 124 and then from 284.
    const Step steps[] = {
        {WM_MDIMAXIMIZE, false, "Docs - [doc three]", made + zoomed},
        {WM_MDIRESTORE, false, "Docs", made + "doc three: 0 0 1 168 166 408 326;"},
        {WM_MDITILE, false, "Docs",
         "Doc One: 0 0 0 452 122 616 436;Doc Two: 0 0 0 288 122 452 436;"
         "doc three: 0 0 1 124 122 288 436;"},
        {WM_MDICASCADE, false, "Docs",
         cascade + "Doc Two: 0 0 0 146 144 550 370;doc three: 0 0 1 168 166 572 392;"},
        {WM_MDIMAXIMIZE, true, "Docs - [doc three]",
         cascade + "Doc Two: 0 0 1 146 144 550 370;doc three: 1 0 0 124 412 284 436;"},
        {WM_MDIMAXIMIZE, true, "Docs - [Doc Two]",
         "Doc One: 0 0 1 124 122 528 348;" + iconTwo + "doc three: 1 0 0 124 412 284 436;"},
        {WM_MDIRESTORE, false, "Docs - [doc three]", cascade + iconTwo + zoomed},
        {WM_MDIRESTORE, false, "Docs", cascade + iconTwo + "doc three: 0 0 1 168 166 572 392;"},
        {WM_MDIICONARRANGE, false, "Docs", cascade + aligned + "doc three: 0 0 1 168 166 572 392;"},
        {WM_MDITILE, false, "Docs",
         "Doc One: 0 0 0 370 122 616 254;" + aligned + "doc three: 0 0 1 124 122 370 254;"},
        {WM_MDICASCADE, false, "Docs",
         "Doc One: 0 0 0 124 122 550 263;" + aligned + "doc three: 0 0 1 146 144 572 285;"},
    };
    // Numbers the steps from 1 for the trace. Step 7 is also singled out by this number, so a row
    // inserted before it needs the condition changed too.
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++n);
        // Before the second restore, doc three, an icon that was maximised, is activated.
        if (n == 7) d.SendMessage(client, WM_MDIACTIVATE, docs[2], 0);
        // Maximise and restore do nothing with wParam 0, so they get the document that is active
        // at this moment; the layout messages take 0.
        bool forDocument = step.message == WM_MDIMAXIMIZE || step.message == WM_MDIRESTORE;
        Post(step.message, forDocument ? static_cast<Hwnd>(Active()) : 0);
        EXPECT_EQ(d.GetWindowText(frame, 256), step.title);
        if (step.minimize) {
            EXPECT_TRUE(d.SendCommand(frame, kScMinimize, [] { return false; }));
            EXPECT_EQ(d.GetWindowText(frame, 256), "Docs");
        }
        EXPECT_EQ(state(), step.documents);
    }
}

TEST_F(SimMdi, ResizingTheFrameFitsTheClientAndLayoutsUseIt) {
    d.MoveWindow(frame, 10, 20, 300, 200);
    // The frame covers 10,20,310,220. It keeps 4 at the left, right and bottom and 42 at the top,
    // which leaves the client 10 + 4 = 14, 20 + 42 = 62, 310 - 4 = 306 and 220 - 4 = 216.
    EXPECT_EQ(RectOf(client), (Rect{14, 62, 306, 216}));
    EXPECT_EQ(RectOf(docs[0]), (Rect{14, 62, 254, 222})) << "moved along, size kept";
    // 292 x 154: two steps of 22, each document 248 x 110.
    Post(WM_MDICASCADE);
    EXPECT_EQ(RectOf(docs[0]), (Rect{14, 62, 262, 172}));
    EXPECT_EQ(RectOf(docs[2]), (Rect{58, 106, 306, 216}));
}

TEST_F(SimMdi, TheWindowMenuLaysOutTheDocuments) {
    EXPECT_TRUE(d.SendCommand(frame, 301, [] { return false; }));
    EXPECT_EQ(RectOf(docs[2]), (Rect{124, 122, 288, 436}));
    EXPECT_TRUE(d.SendCommand(frame, 302, [] { return false; }));
    EXPECT_EQ(RectOf(docs[2]), (Rect{168, 166, 572, 392}));
}

TEST_F(SimMdi, AClientWithoutDocumentsDoesNothing) {
    ASSERT_EQ(sim.system.WinExec("progman", SW_SHOWNORMAL), 33u);
    Hwnd progman = d.GetActiveWindow();
    Hwnd pmClient = d.GetWindow(progman, GW_CHILD);
    EXPECT_EQ(d.GetClassName(pmClient, 256), "MDIClient");
    EXPECT_EQ(d.SendMessage(pmClient, WM_MDIGETACTIVE, 0, 0), 0);
    for (unsigned message :
         {WM_MDIMAXIMIZE, WM_MDIRESTORE, WM_MDITILE, WM_MDICASCADE, WM_MDIICONARRANGE})
        EXPECT_TRUE(d.PostMessage(pmClient, message, 0, 0));
    // One yield handles all five messages. The point is that none of them fails on a client with
    // no active document; the checks after it only need the windows unchanged.
    d.PeekMessage(0, PeekKind::Remove);
    EXPECT_TRUE(d.IsWindow(progman));
    EXPECT_TRUE(d.GetWindow(pmClient, GW_CHILD) == 0);
}

} // namespace
} // namespace tavrin::test
