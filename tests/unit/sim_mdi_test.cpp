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

static std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

} // namespace tavrin

namespace tavrin::test {
namespace {

class SimMdi : public SimFixture {
  protected:
    void SetUp() override {
        sim.files.MapDrive('C', temp.Path().string());
        ASSERT_EQ(sim.system.WinExec("testapp Docs mdi mdi.log", SW_SHOWNORMAL), 33u);
        frame = d.GetActiveWindow();
        client = d.GetWindow(frame, GW_CHILD);
        for (Hwnd w = d.GetWindow(client, GW_CHILD); w; w = d.GetWindow(w, GW_HWNDNEXT))
            docs.insert(docs.begin(), w); // creation order: Doc One, Doc Two, doc three
    }

    Rect RectOf(Hwnd window) {
        Rect r;
        EXPECT_TRUE(d.GetWindowRect(window, r));
        return r;
    }
    std::intptr_t Active() { return d.SendMessage(client, WM_MDIGETACTIVE, 0, 0); }
    void Post(unsigned message, Hwnd document = 0) {
        EXPECT_TRUE(d.PostMessage(client, message, document, 0));
        d.PeekMessage(0, PeekKind::Remove);
    }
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
    // The client is (124, 124, 616, 436): 492 x 312; Z order doc three, Doc Two, Doc One.
    struct Row {
        unsigned message;
        Rect one, two, three;
    };
    const Row rows[] = {
        {WM_MDITILE, {452, 124, 616, 436}, {288, 124, 452, 436}, {124, 124, 288, 436}},
        {WM_MDICASCADE, {124, 124, 528, 348}, {146, 146, 550, 370}, {168, 168, 572, 392}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        d.PostMessage(client, WM_MDIMAXIMIZE, docs[2], 0);
        d.PostMessage(client, row.message, 0, 0);
        EXPECT_EQ(RectOf(docs[0]), (Rect{124, 124, 364, 284})) << "not before the next yield";
        d.PeekMessage(0, PeekKind::Remove);
        EXPECT_FALSE(d.IsZoomed(docs[2])) << "a maximised document is restored first";
        EXPECT_EQ(RectOf(docs[0]), row.one);
        EXPECT_EQ(RectOf(docs[1]), row.two);
        EXPECT_EQ(RectOf(docs[2]), row.three);
        EXPECT_EQ(d.GetWindow(client, GW_CHILD), docs[2]) << "the Z order stays";
        for (int k = 0; k < 3; ++k)
            d.MoveWindow(docs[static_cast<std::size_t>(k)], 22 * k, 22 * k, 240, 160);
    }
}

TEST_F(SimMdi, TilingFourToFiveMakesColumnsOfRows) {
    // Two more documents: five, floor(sqrt(5)) = 2 rows a column, the last column three.
    for (const char* title : {"Four", "Five"})
        d.AddChild(client, title, "TargetDoc", {124, 124, 364, 284});
    Post(WM_MDITILE);
    std::vector<Rect> rects;
    for (Hwnd w = d.GetWindow(client, GW_CHILD); w; w = d.GetWindow(w, GW_HWNDNEXT))
        rects.push_back(RectOf(w));
    EXPECT_EQ(rects, (std::vector<Rect>{{124, 124, 370, 280},
                                        {124, 280, 370, 436},
                                        {370, 124, 616, 228},
                                        {370, 228, 616, 332},
                                        {370, 332, 616, 436}}));
}

TEST_F(SimMdi, MaximizeAndRestoreTakeTheDocument) {
    Post(WM_MDIMAXIMIZE, 0);
    EXPECT_FALSE(d.IsZoomed(docs[2])) << "wParam 0 does nothing";
    Post(WM_MDIMAXIMIZE, docs[2]);
    EXPECT_TRUE(d.IsZoomed(docs[2]));
    EXPECT_EQ(RectOf(docs[2]), (Rect{124, 124, 616, 436})) << "the client's area";
    // Activating another document hands the maximised state on.
    d.SendMessage(client, WM_MDIACTIVATE, docs[1], 0);
    EXPECT_FALSE(d.IsZoomed(docs[2]));
    EXPECT_TRUE(d.IsZoomed(docs[1]));
    Post(WM_MDIRESTORE, 0);
    EXPECT_TRUE(d.IsZoomed(docs[1]));
    Post(WM_MDIRESTORE, docs[1]);
    EXPECT_FALSE(d.IsZoomed(docs[1]));
    EXPECT_EQ(RectOf(docs[1]), (Rect{146, 146, 386, 306}));
    EXPECT_EQ(RectOf(docs[2]), (Rect{168, 168, 408, 328}));
}

TEST_F(SimMdi, IconsAreArrangedInsideTheClient) {
    d.ShowWindow(docs[0], SW_MINIMIZE);
    d.ShowWindow(docs[1], SW_MINIMIZE);
    EXPECT_EQ(RectOf(docs[0]), (Rect{124, 412, 284, 436}));
    EXPECT_EQ(RectOf(docs[1]), (Rect{284, 412, 444, 436}));
    d.MoveWindow(docs[0], 300, 10, 0, 0);
    Post(WM_MDIICONARRANGE);
    EXPECT_EQ(RectOf(docs[1]), (Rect{124, 412, 284, 436})) << "Z order from the top";
    EXPECT_EQ(RectOf(docs[0]), (Rect{284, 412, 444, 436}));
    Post(WM_MDITILE);
    EXPECT_EQ(RectOf(docs[2]), (Rect{124, 124, 616, 412})) << "the icons' row is left free";
    EXPECT_TRUE(d.IsIconic(docs[0]));
}

TEST_F(SimMdi, ResizingTheFrameFitsTheClientAndLayoutsUseIt) {
    d.MoveWindow(frame, 10, 20, 300, 200);
    EXPECT_EQ(RectOf(client), (Rect{14, 64, 306, 216}));
    EXPECT_EQ(RectOf(docs[0]), (Rect{14, 64, 254, 224})) << "moved along, size kept";
    // 292 x 152: two steps of 22, each document 248 x 108.
    Post(WM_MDICASCADE);
    EXPECT_EQ(RectOf(docs[0]), (Rect{14, 64, 262, 172}));
    EXPECT_EQ(RectOf(docs[2]), (Rect{58, 108, 306, 216}));
}

TEST_F(SimMdi, TheWindowMenuLaysOutTheDocuments) {
    EXPECT_TRUE(d.SendCommand(frame, 301, [] { return false; }));
    EXPECT_EQ(RectOf(docs[2]), (Rect{124, 124, 288, 436}));
    EXPECT_TRUE(d.SendCommand(frame, 302, [] { return false; }));
    EXPECT_EQ(RectOf(docs[2]), (Rect{168, 168, 572, 392}));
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
    d.PeekMessage(0, PeekKind::Remove);
    EXPECT_TRUE(d.IsWindow(progman));
    EXPECT_TRUE(d.GetWindow(pmClient, GW_CHILD) == 0);
}

} // namespace
} // namespace tavrin::test
