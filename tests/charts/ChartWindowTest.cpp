// The Chart window on a frame-like desktop: opened through the frame's opener as the symbol
// commands open it, placed and closed; its object tree read back from the chart library; symbols
// passed in through the link group, the command link and drops; live quotes into its bars.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "ChartDesktop.h"
#include "DesktopSession.h"
#include "TestViews.h"
#include "WcDrawObj.h"
#include "WinChart.h"
#include "WinChartInt.h"
#include "charts/ChartWindow.h"
#include "charts/ChartState.h"
#include "charts/Charts.h"
#include "charts/HistoryFiles.h"
#include "charts/StudyEngine.h"
#include "frame/Layouts.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/ViewRegistry.h"
#include "frame/WorkTimer.h"
#include "frame/ZOrder.h"
#include "links/LinkNeighbours.h"
#include "quotes/QuotePage.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/DragDrop.h"
#include "WcFatal.h"
#include "toolkit/MsgBox.h"

using namespace kdtest;

namespace {

// The drawing objects the chart library holds, added as a drawing would add them.
WcObject* App() { return ChartLibObjectOf(g_hChartAppObject); }
// ChartLibNewDrawObject works on a ChartDrawList, so the application object's count and array are
// lent to one and written back afterwards. Without the write-back the object would keep its old
// count, and its old pointer if the array was replaced.
void AddDrawing(uint32_t uKey) {
    WcObject* a = App();
    ChartDrawList l = {};
    l.nCount = a->nDrawObjects;
    l.ppRecs = a->ppDrawObjects;
    WdObjectRec* r = ChartLibNewDrawObject(&l);
    r->wKind = 5;
    r->wLength = kDrawRecordBody;
    // The key is the chart window's handle cut to 32 bits, which loses nothing because Windows
    // handles have 32 significant bits. A system close finds the window's drawings by this key.
    r->uWindowKey = uKey;
    r->wPoints = 2;
    a->nDrawObjects = l.nCount;
    a->ppDrawObjects = l.ppRecs;
    a->nDrawCapacity = l.nCount;
}

std::vector<std::string> g_errors;
// Takes the place of the modal error box, which would wait for a user. The text is kept as
// "caption|message", the form the tests compare.
void RecordResourceError(HWND, int nText, int nCaption) { g_errors.push_back(kdtest::ResourceErrorText(nText, nCaption)); }

std::vector<std::string> g_linkCommands;
std::vector<tdRequestRec> g_requests;
int RecordRequest(const void* pPacket) {
    // Copied by value, so a later request built in the same block cannot change what a test has
    // recorded.
    g_requests.push_back(*static_cast<const tdRequestRec*>(pPacket));
    return 1;
}

class ChartDesktop : public ChartDesktopBase {
protected:
    void SetUp() override {
        ChartDesktopBase::SetUp();
        g_Host.pfnShowResourceError = RecordResourceError;
        // Keeps the command and the symbol as one string, such as "SETSYMBOL HPQ.X"; the window it
        // is meant for is not recorded.
        g_ChartHost.pfnSendLinkCommand = [](HWND, const char* pszCommand, const char* pszSymbol) {
            g_linkCommands.push_back(std::string(pszCommand) + " " + pszSymbol);
        };
        // These vectors are globals and outlive a test, so they are emptied for each one. The
        // hand-off record is cleared for the same reason: one left ready would look like the work
        // of the next test.
        g_errors.clear();
        g_linkCommands.clear();
        g_requests.clear();
        g_Host.pfnSendFeedRequest = RecordRequest;
        memset(&g_SymbolHandOff, 0, sizeof g_SymbolHandOff);
    }
    // Gives the chart n daily bars (from day nFirst) and rebuilds its tree.
    static void GiveBars(HWND h, int n, uint32_t uFirst = 739000, uint32_t uTime = 0) {
        // Open, high, low and close start out equal, then high and low move one point away. Each
        // bar closes one point above the one before it, and all bars carry the same uTime, so they
        // differ in time by their day alone.
        ReplaceBars(h, n, uFirst, [uTime](ChartBar& b, int i) {
            b.uTime = uTime;
            b.fOpen = b.fHigh = b.fLow = b.fClose = 10.0f + static_cast<float>(i);
            b.fHigh += 1;
            b.fLow -= 1;
            b.fVolume = 100;
        });
        // The studies run before the tree is built, because the line objects made by the build
        // point into the result blocks that the run leaves in the slots.
        RunChartStudies(ChartControlOf(h));
        BuildChartObjects(ChartControlOf(h));
    }
};


// ---- the window

TEST_F(ChartDesktop, SymbolCommandOpensAChartOfKindTenOnItsControl) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetViewType(h), VT_CHART);
    tdViewSettingsRec* s = ChartSettingsOf(h);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->szName, "IBM");
    EXPECT_EQ(s->nLinkGroup, 0) << "a chart opened for a symbol starts unlinked";
    EXPECT_EQ(Text(h).rfind("IBM", 0), 0u) << Text(h);
    HWND hControl = GetDlgItem(h, IDC_CHART_CONTROL);
    ASSERT_NE(hControl, nullptr);
    char szClass[32];
    GetClassNameA(hControl, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "WinChart");
    RECT rcClient, rcControl;
    GetClientRect(h, &rcClient);
    GetClientRect(hControl, &rcControl);
    EXPECT_EQ(rcControl.right, rcClient.right);
    EXPECT_EQ(rcControl.bottom, rcClient.bottom);
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    // The library's window object must name the control, not the MDI child around it.
    EXPECT_EQ(ChartLibGetVar(w->data.hWindowObj, WCV_WIN_HWND), reinterpret_cast<INT_PTR>(hControl));
    // The layout writer stores the records as they stand.
    EXPECT_EQ(reinterpret_cast<void*>(w), static_cast<void*>(&w->rec));
    // The header refers to its pens by the low 32 bits of their address inside this same block, so
    // the reference is right only for this window's own records.
    EXPECT_EQ(w->rec.header.uPenBlockRef, static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(&w->rec.pens)));
}

TEST_F(ChartDesktop, TheSixtySecondViewIsRefusedWithResourceError) {
    std::vector<HWND> others;
    for (int i = 0; i < 60; ++i) {
        others.push_back(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
        // The fillers are plain STATIC windows registered under kind 41, so they use up places in
        // the registry without counting as charts. Sixty of them and IBM make 61 views; MSFT would
        // be the 62nd.
        RegisterView(others.back(), 41, nullptr);
    }
    HWND h61 = Open("IBM");
    EXPECT_NE(h61, nullptr) << "with 60 registered the 61st opens";
    EXPECT_TRUE(g_errors.empty());
    EXPECT_EQ(Open("MSFT"), nullptr);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], "Resource Error|Max number Open Windows Reached. Shut down other windows before opening more");
    EXPECT_EQ(CountViewsOfType(VT_CHART), 1);
    // Each filler leaves the registry before its window is destroyed, so no dead handle stays
    // behind to count against the limit in a later test.
    for (HWND hOther : others) {
        UnregisterView(hOther);
        DestroyWindow(hOther);
    }
}

TEST_F(ChartDesktop, ASeriesTheLoaderCannotGiveShowsChartNotFoundAndOpensNothing) {
    // The destructor puts the real loader back even when an ASSERT leaves the test early;
    // otherwise the stub would go on refusing series in the tests that follow.
    struct LoaderBack {
        ~LoaderBack() { g_pfnLoadChartSeries = LoadStudySeries; }
    } back;
    // The stub answers -1 for whatever series it is asked, the loader's sign of failure.
    g_pfnLoadChartSeries = [](SeriesDescriptor*, const char*, int, int, bool, int, int, int, uint32_t, int, int, int,
                              float*, bool) { return -1; };
    EXPECT_EQ(Open("ZZNOPE"), nullptr);
    EXPECT_EQ(CountViewsOfType(VT_CHART), 0);
    // The message box is checked through the event log, where its text stands in brackets and the
    // symbol that failed follows.
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(Chart not Found. ):ZZNOPE"), std::string::npos)
        << m_dir->ReadEventLogs();
    EXPECT_EQ(PendingSettingsOf(VT_CHART)->nLinkGroup, 0) << "the pending settings are put back";

    // The loader's usual answer opens the chart, with no box.
    g_pfnLoadChartSeries = LoadStudySeries;
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(CountViewsOfType(VT_CHART), 1);
    EXPECT_EQ(m_dir->ReadEventLogs().find("Message Box(Chart not Found. ):IBM"), std::string::npos);
}

TEST_F(ChartDesktop, PlacementSavedRectOrDefaultClippedToTheArea) {
    // A saved rectangle with both sides is taken as it stands.
    tdViewSettingsRec* p = PendingSettingsOf(VT_CHART);
    // Both sides are non-zero here, which is what makes this a saved rectangle. The default frame
    // has room for it, so nothing is clipped.
    p->nLeft = 10, p->nTop = 20, p->nWidth = 300, p->nHeight = 250;
    HWND hSaved = CallViewOpener(VT_CHART, g_hMDIClient, 0, nullptr);
    ASSERT_NE(hSaved, nullptr);
    RECT rc;
    GetWindowRect(hSaved, &rc);
    // GetWindowRect answers in screen coordinates while the saved place is relative to the MDI
    // client area. The rectangle is mapped as its two corner points.
    MapWindowPoints(nullptr, g_hMDIClient, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right - rc.left, 300);
    EXPECT_EQ(rc.bottom - rc.top, 250);
    // Width 0: the default place, pulled into a small frame but never below 100 x 200.
    SetWindowPos(g_hFrameWnd, nullptr, 0, 0, 240, 180, SWP_NOZORDER);
    // Lets the frame finish its resizing first, so the charts below are placed against the small
    // area and not the earlier one.
    PumpPending();
    // A height without a width and no size at all must both lead to the default place. The minimum
    // of 100 x 200 holds even though the whole frame is only 180 high.
    for (int nHeight : {250, 0}) {
        *p = tdViewSettingsRec();
        p->nWidth = 0;
        p->nHeight = nHeight;
        HWND h = CallViewOpener(VT_CHART, g_hMDIClient, 0, nullptr);
        ASSERT_NE(h, nullptr);
        GetWindowRect(h, &rc);
        EXPECT_GE(rc.right - rc.left, 100) << nHeight;
        EXPECT_GE(rc.bottom - rc.top, 200) << nHeight;
        EXPECT_LT(rc.right - rc.left, 600) << "the 630-pixel default was clipped";
        DestroyWindow(h);
    }
}

TEST_F(ChartDesktop, SystemCloseRemovesTheWindowsDrawingsDestroyDoesNot) {
    HWND hA = Open("IBM");
    HWND hB = Open("MSFT");
    ASSERT_TRUE(hA && hB);
    // The drawing list belongs to the application object and is shared by all charts, so the test
    // counts from what it finds there and not from zero.
    const int nBefore = App()->nDrawObjects;
    AddDrawing(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hA)));
    AddDrawing(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hB)));
    ASSERT_EQ(App()->nDrawObjects, nBefore + 2);
    SendMessageA(hA, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpPending();
    EXPECT_FALSE(IsWindow(hA));
    EXPECT_EQ(App()->nDrawObjects, nBefore + 1) << "only the closed window's drawing went";
    DestroyWindow(hB);
    PumpPending();
    EXPECT_EQ(App()->nDrawObjects, nBefore + 1) << "a window destroyed otherwise leaves its drawings";
    // MSFT's drawing is still listed after its window has gone, so the test takes it out by its
    // key; the list outlives this test.
    WcObject* a = App();
    ChartDrawList l = {};
    l.nCount = a->nDrawObjects;
    l.ppRecs = a->ppDrawObjects;
    ChartLibUnlistByKey(&l, static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hB)));
    a->nDrawObjects = l.nCount;
    a->ppDrawObjects = l.ppRecs;
}

// ---- the layout

struct LayoutCase {
    const char* pszName;
    int anStudies[3];     // study numbers of slots 0 to 2 in use (-1: none)
    int bShowPrice;
    int nPaneShare;       // header byte 66
    int nExtraPanes;
    int nPanes;           // panes expected under the frame
    int anShares[3];      // their height shares
    bool bPriceSeries;    // a price series under pane 0
    int nStoredShare;     // byte 66 after the build
};

TEST_F(ChartDesktop, LayoutTable) {
    // The price pane and each extra price pane have a share of 300. A study pane has bPaneShare
    // percent of that: 300 * 50 / 100 = 150, and 300 * 40 / 100 = 120 for both panes when the
    // price is off. Study 0 is drawn in pane 0 and adds no pane, while study 5 takes one of its
    // own. The last case asks for 5, is set back to 50 and so gets 150.
    const LayoutCase cases[] = {
        {"no slot in use", {-1, -1, -1}, 0, 50, 0, 1, {300}, true, 50},
        {"extra price panes", {-1, -1, -1}, 1, 50, 2, 3, {300, 300, 300}, true, 50},
        {"studies 0 and 5", {0, 5, -1}, 1, 50, 0, 2, {300, 150}, true, 50},
        {"indicators only", {0, 5, -1}, 0, 40, 0, 2, {120, 120}, false, 40},
        {"5 % is reset to 50", {5, -1, -1}, 1, 5, 0, 2, {300, 150}, true, 50},
    };
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        for (int k = 0; k < 3; ++k) {
            // Each slot is cleared first, so a study from the case before does not stay in use; -1
            // leaves the slot empty.
            ChartStudySlot* s = ChartSlotAt(w, k);
            memset(s, 0, sizeof *s);
            if (c.anStudies[k] < 0) continue;
            s->nInUse = 1;
            s->nStudy = c.anStudies[k];
            s->nLines = 1;
            s->anParam[0] = 3;
        }
        w->rec.header.bShowPrice = static_cast<uint8_t>(c.bShowPrice);
        w->rec.header.bPaneShare = static_cast<uint8_t>(c.nPaneShare);
        w->rec.header.nExtraPricePanes = c.nExtraPanes;
        GiveBars(h, 30);
        std::vector<WcObject*> panes = Children(w->data.hFrame);
        ASSERT_EQ(static_cast<int>(panes.size()), c.nPanes);
        for (int i = 0; i < c.nPanes; ++i) EXPECT_EQ(panes[i]->nShare, c.anShares[i]) << "pane " << i;
        EXPECT_EQ(w->data.ahPriceSeries[1] != 0, c.bPriceSeries);
        if (c.bPriceSeries) {
            std::vector<WcObject*> under = Children(panes[0]);
            ASSERT_FALSE(under.empty());
            EXPECT_EQ(TextOf(under[0]), "IBM");
            WcObject* pSeries = ChartLibObjectOf(w->data.ahPriceSeries[1]);
            // The library is given the array from element 0, the count, and not from the first
            // bar. The stride of 32 bytes is the size of one bar.
            EXPECT_EQ(pSeries->pBars, reinterpret_cast<const BYTE*>(w->rec.header.mainSeries.pBars));
            EXPECT_EQ(pSeries->nStride, 32);
            EXPECT_EQ(pSeries->uScaleBits & 4u, 4u);
        }
        EXPECT_EQ(w->rec.header.bPaneShare, c.nStoredShare);
        if (c.anStudies[0] == 0 && c.anStudies[1] == 5) {
            // Holds for both cases with studies 0 and 5, whether the price shares pane 0 or not.
            EXPECT_EQ(ChartSlotAt(w, 0)->nPane, 0);
            EXPECT_EQ(ChartSlotAt(w, 1)->nPane, 1);
        }
        if (c.anStudies[0] < 0) {
            EXPECT_EQ(w->rec.header.bShowPrice, 1) << "no study: the price is shown";
        }
    }
    // Style words: a candle chart of daily bars, the frame's style word from the display options.
    w->rec.header.bChartType = 8;
    w->rec.header.bGridLines = 1;
    w->rec.header.bPriceLegend = 1;
    w->rec.header.bTitleBar = 1;
    for (int k = 0; k < 3; ++k) memset(ChartSlotAt(w, k), 0, sizeof(ChartStudySlot));
    // The options set in the header reach the library's objects when the tree is rebuilt, so the
    // styles are read only after this call.
    GiveBars(h, 30);
    WcObject* pSeries = ChartLibObjectOf(w->data.ahPriceSeries[1]);
    EXPECT_EQ(pSeries->uSeriesStyle, kChartSeriesStyles[8]);
    EXPECT_EQ(pSeries->uCandleFlags, 1u);
    EXPECT_EQ(ChartLibGetVar(w->data.hFrame, WCV_FRAME_STYLE), 3 + 16 + 384);
}

// The study catalogue names a line with its parameter where the study says so and gives a study
// in its own pane its value format: RSI two decimals with its period, volume the pane's own
// whole numbers without, and the engine's last numbers have rows too.
TEST_F(ChartDesktop, StudiesInTheirOwnPanesTakeTheCataloguesFormatAndNames) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    // Every slot gets the parameter 14, but studies 1 and 66 have it left out of the expected
    // name. A format of 0 in this table means that the format is not checked.
    struct { int nStudy; INT_PTR nFormat; const char* pszLine0; } cases[] = {
        {3, 0x200, "Study 3 14"}, {1, 0, "Study 1"}, {18, 0x300, "Study 18 14"}, {65, 0x200, "Study 65 14"},
        {66, 0x200, "Study 66"},
    };
    w->rec.header.bShowPrice = 1;
    w->rec.header.bPaneShare = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStudy);
        for (int k = 0; k < 3; ++k) memset(ChartSlotAt(w, k), 0, sizeof(ChartStudySlot));
        ChartStudySlot* s = ChartSlotAt(w, 0);
        s->nInUse = 1;
        s->nStudy = c.nStudy;
        s->nLines = 1;
        s->anParam[0] = 14;
        GiveBars(h, 30);
        std::vector<WcObject*> panes = Children(w->data.hFrame);
        // The price pane and the study's own pane.
        ASSERT_EQ(panes.size(), 2u);
        // For the highest study number only the pane's format is compared; its line name is not
        // looked up.
        if (c.nStudy == 66) {
            EXPECT_EQ(ChartLibGetVar(panes[1]->hSelf, WCV_PANE_FORMAT), 0x200);
            continue;
        }
        if (c.nFormat) {
            EXPECT_EQ(ChartLibGetVar(panes[1]->hSelf, WCV_PANE_FORMAT), c.nFormat);
        }
        WcObject* pLine = ChartLibObjectOf(static_cast<INT_PTR>(s->auSeriesObj[0]));
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(TextOf(pLine), c.pszLine0);
    }
    EXPECT_EQ(StudyCatalogue[5].nScaleHigh, 10000);
    EXPECT_EQ(StudyCatalogue[7].nScaleLow, 0);
    for (int k = 0; k < 3; ++k) memset(ChartSlotAt(w, k), 0, sizeof(ChartStudySlot));
}

// Studies 21 and 62 on an IBM daily chart against MSFT from the history store: IBM's closes
// divided by and reduced by MSFT's day by day; a Wednesday MSFT lacks carries its Tuesday, a
// Saturday bar of IBM is on no weekday and stays missing. MSFT's history is asked for once
// (kind 11, days 0, the chart's period), and the chart follows MSFT's downloads.
TEST_F(ChartDesktop, ComparisonStudiesAgainstAStoredSeriesDayByDay) {
    const uint32_t kMonday = 739987; // 2026-01-05
    auto store = [](const char* pszRecord, const std::vector<std::pair<uint32_t, float>>& days) {
        std::vector<VfmBar> bars;
        // All four prices of a day are the same number, so the expected results can be worked out
        // from one price per day whichever price the study reads.
        for (const auto& d : days) bars.push_back(VfmBar{d.first, 0, d.second, d.second, d.second, d.second, 100, 0});
        VfmFile* pFile = OpenHistoryDb(pszRecord);
        ASSERT_NE(nullptr, pFile);
        ASSERT_EQ(0, VfmCreateSeries(pFile, pszRecord, nullptr));
        VfmAppendBars(pFile, pszRecord, bars.data(), static_cast<int>(bars.size()));
    };
    // The days are offsets from a Monday: + 2 is Wednesday, + 5 Saturday and + 7 the next Monday.
    // MSFT has neither the Wednesday nor the Saturday.
    store("IBM.US1", {{kMonday, 10}, {kMonday + 1, 12}, {kMonday + 2, 9}, {kMonday + 3, 8}, {kMonday + 5, 7},
                      {kMonday + 7, 20}});
    store("MSFT.US1", {{kMonday, 5}, {kMonday + 1, 4}, {kMonday + 3, 2}, {kMonday + 7, 10}});
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->rec.header.mainSeries.pBars, nullptr);
    // Element 0 of a bar array keeps the number of bars in its uDate, so this is a count and not a
    // day.
    ASSERT_EQ(w->rec.header.mainSeries.pBars[0].uDate, 6u);
    HWND hControl = ChartControlOf(h);
    // -1 is free for this, since no quotient or difference in the table comes to it.
    const float kMissing = -1;   // stands for a missing value below
    struct Case {
        int nStudy;
        const char* pszTitle;
        // One value for each IBM bar. Monday gives 10 / 5 = 2 and 10 - 5 = 5. Wednesday uses
        // MSFT's Tuesday close of 4, giving 9 / 4 = 2.25 and 9 - 4 = 5. Saturday is missing, and
        // the next Monday gives 20 / 10 = 2 and 20 - 10 = 10.
        float afWant[6];
    } cases[] = {
        {21, "IBM/MSFT", {2, 3, 9.0f / 4, 4, kMissing, 2}},
        {62, "IBM-MSFT", {5, 8, 5, 6, kMissing, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStudy);
        g_requests.clear();
        // A history request goes out once per symbol and period in a run. Without forgetting the
        // first case's request, the second case would send none and the count below would be 0.
        ForgetChartRequests();
        ChartStudySlot* s = ChartSlotAt(w, 0);
        memset(s, 0, sizeof *s);
        s->nInUse = 1;
        s->nStudy = c.nStudy;
        s->nLines = 1;
        s->nPane = 1;
        lstrcpynA(s->szSecondSymbol, "MSFT", sizeof s->szSecondSymbol);
        RunChartStudies(hControl);
        BuildChartObjects(hControl);
        const StudyOutput* pOut = reinterpret_cast<const StudyOutput*>(static_cast<UINT_PTR>(s->uResultRef));
        ASSERT_NE(pOut, nullptr);
        for (int i = 0; i < 6; ++i) {
            // Results are numbered like the bars, from element 1, so expected value i belongs to
            // element i + 1.
            if (c.afWant[i] == kMissing) EXPECT_TRUE(IsStudyMissing(pOut[i + 1].main)) << i;
            else EXPECT_FLOAT_EQ(pOut[i + 1].main, c.afWant[i]) << i;
        }
        ASSERT_EQ(g_requests.size(), 1u);
        const tdRequestRec& r = g_requests[0];
        EXPECT_EQ(r.nType, 11);
        EXPECT_EQ(r.nLength, 132);
        EXPECT_STREQ(r.szSymbol, "MSFT");
        EXPECT_EQ(r.nValueA, 0);
        EXPECT_EQ(r.nValueB, 0);
        EXPECT_EQ(r.nValueE, CHART_PERIOD_DAILY);
        // -1 is the answer for no subscription. The control's handle is part of the search, so
        // this shows that this very chart follows MSFT and not just some window.
        EXPECT_NE(FindQuoteSubscriptionKey("MSFT", 0, reinterpret_cast<intptr_t>(hControl)), -1);
        std::vector<WcObject*> panes = Children(w->data.hFrame);
        ASSERT_EQ(panes.size(), 2u);
        EXPECT_EQ(TextOf(panes[1]), c.pszTitle);
    }
    // The request went out: the study's next run asks for nothing more this run.
    g_requests.clear();
    RunChartStudies(hControl);
    EXPECT_TRUE(g_requests.empty());
    memset(ChartSlotAt(w, 0), 0, sizeof(ChartStudySlot));
}

// A layout saved with an IBM chart brings it back with its stored bars, its symbol in the table
// and followed, and its history asked for; a chart whose symbol has no stored history (a new
// start: every connect empties the history files) comes back empty and asks for all of it.
TEST_F(ChartDesktop, ALayoutBringsTheChartBackWithItsBars) {
    // Stored before the chart is opened, so the opener finds 30 bars, for days 739000 to 739029.
    // NOHIST is given no record at all.
    StoreDailyHistory("IBM.US1", 30, 739000u, 80.0f, 7);
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    HWND hEmpty = Open("NOHIST");
    ASSERT_NE(hEmpty, nullptr) << "a chart of a symbol without history opens empty";
    strcpy(g_szLayoutName, "Charts.lay");
    ASSERT_TRUE(SaveLayout());
    for (HWND k : {h, hEmpty}) SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(k), 0);
    PumpPending();
    ASSERT_EQ(CountViewsOfType(VT_CHART), 0);
    // Saving, opening and closing have left requests behind. Both the recorded packets and the
    // memory of what was sent are cleared, so that the restored charts have to ask again.
    g_requests.clear();
    ForgetChartRequests();

    EXPECT_EQ(RestoreScheme("Charts.lay", 1), 1);
    PumpPending();
    HWND ah[2] = {};
    // The tests below rely on the order of the views: IBM, opened and saved first, is ah[0] and
    // NOHIST is ah[1].
    ASSERT_EQ(GetViewsOfType(ah, VT_CHART, 2), 2) << "the chart without history comes back too";
    HWND hBack = ah[0];
    ChartWindow* w = ChartWindowOf(hBack);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(ChartSettingsOf(hBack)->szName, "IBM");
    ASSERT_NE(w->rec.header.mainSeries.pBars, nullptr);
    EXPECT_EQ(w->rec.header.mainSeries.pBars[0].uDate, 30u);
    EXPECT_EQ(w->rec.header.mainSeries.pBars[30].uDate, 739029u);
    EXPECT_GT(w->data.nSymbolIndex, 0);
    EXPECT_NE(FindQuoteSubscriptionKey("IBM", 0, reinterpret_cast<intptr_t>(ChartControlOf(hBack))), -1);
    ASSERT_GE(g_requests.size(), 2u);
    EXPECT_EQ(g_requests[0].nType, 11);
    EXPECT_STREQ(g_requests[0].szSymbol, "IBM");
    // A chart that has bars asks for the range they cover: the first bar's day 739000 and the last
    // bar's day, 739000 + 29 = 739029.
    EXPECT_EQ(g_requests[0].nValueA, 739000);
    EXPECT_EQ(g_requests[0].nValueB, 739029);
    EXPECT_EQ(g_requests[0].nValueE, CHART_PERIOD_DAILY);
    EXPECT_NE(w->data.hFrame, 0) << "its tree is built";

    ChartWindow* wEmpty = ChartWindowOf(ah[1]);
    ASSERT_NE(wEmpty, nullptr);
    EXPECT_STREQ(ChartSettingsOf(ah[1])->szName, "NOHIST");
    ASSERT_NE(wEmpty->rec.header.mainSeries.pBars, nullptr) << "the empty series";
    // A chart without history still has an array, with a blank first bar whose day is 0. Code that
    // reads the series therefore finds a valid pointer and has to go by the dates or the count.
    EXPECT_EQ(wEmpty->rec.header.mainSeries.pBars[1].uDate, 0u);
    EXPECT_NE(FindQuoteSubscriptionKey("NOHIST", 0, reinterpret_cast<intptr_t>(ChartControlOf(ah[1]))), -1);
    const tdRequestRec* pAsked = nullptr;
    // Takes the first request for NOHIST, wherever it stands among those of the other chart.
    for (const tdRequestRec& r : g_requests)
        if (strcmp(r.szSymbol, "NOHIST") == 0 && !pAsked) pAsked = &r;
    ASSERT_NE(pAsked, nullptr) << "its history is asked for";
    EXPECT_EQ(pAsked->nType, 11);
    EXPECT_EQ(pAsked->nValueA, 0) << "the whole history";
    EXPECT_EQ(pAsked->nValueE, CHART_PERIOD_DAILY);
    for (HWND k : ah) SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(k), 0);
    PumpPending();
}

TEST_F(ChartDesktop, ZoomAndTickTypes) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    HWND hc = ChartControlOf(h);
    ChartWindow* w = ChartWindowOf(h);
    GiveBars(h, 30);
    // A step is about a fifth: 5 goes to 6, and 100 goes back to 100 / 1.2 = 83. From 1 a fifth is
    // less than one bar, yet the view still moves on to 2. The range ends at 1 and at 8500: 7100 *
    // 1.2 would be 8520 and is held to 8500.
    struct { int nFrom, nDirection, nTo; } zooms[] = {{1, -1, 1}, {1, 1, 2}, {4, 1, 5}, {5, 1, 6}, {7100, 1, 8500}, {8500, 1, 8500}, {100, -1, 83}};
    for (auto& z : zooms) {
        w->rec.header.uVisibleBars = static_cast<uint16_t>(z.nFrom);
        ZoomChart(hc, z.nDirection);
        EXPECT_EQ(w->rec.header.uVisibleBars, z.nTo) << z.nFrom << " " << z.nDirection;
        // The header may keep 1 or 2 visible bars, but the frame object is given at least 3.
        EXPECT_EQ(ChartLibObjectOf(w->data.hFrame)->nBarCount, z.nTo < 3 ? 3 : z.nTo);
    }
    w->rec.header.nPeriod = CHART_PERIOD_TICK;
    w->rec.header.bChartType = 4;
    // A tick chart refuses these types with -1 and keeps the type it had; type 4 is accepted with
    // 0.
    for (int nType : {0, 2, 8}) EXPECT_EQ(SetChartType(hc, nType), -1) << nType;
    EXPECT_EQ(w->rec.header.bChartType, 4);
    EXPECT_EQ(SetChartType(hc, 4), 0);
}

TEST_F(ChartDesktop, OverlaysTwoInAPaneShareTheSecondScaleThreeTheFirst) {
    HWND h = Open("IBM");
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    const char* apsz[] = {"MSFT", "ORCL", "AAPL"};
    for (int nCount : {2, 3}) {
        for (int i = 0; i < kChartOverlays; ++i) {
            ChartOverlay& o = w->rec.overlays[i];
            // All overlays in use go into pane 0. The second round adds AAPL to the same two,
            // which moves every one of them from scale 2 to scale 1.
            o.nInUse = i < nCount;
            o.nPane = 0;
            if (i < 3) lstrcpynA(w->aszOverlaySymbols[i], apsz[i], 64);
            // Frees the array of the round before, since the next line replaces the pointer. The
            // new array has room for bars but holds none, so the overlays are built without
            // needing data.
            FreeSeriesOf(&o.series);
            o.series.pBars = VfmAllocBars(4);
        }
        GiveBars(h, 10);
        for (int i = 0; i < nCount; ++i) {
            WcObject* p = ChartLibObjectOf(static_cast<INT_PTR>(w->rec.overlays[i].uSeriesObj));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->uScaleBits & 3u, nCount == 2 ? 2u : 1u) << nCount << " overlays, overlay " << i;
            // The symbol is the text of the title object, and the overlay's series hangs below
            // that title.
            EXPECT_EQ(TextOf(p->pParent), apsz[i]);
        }
    }
    // The overlays were switched on by hand, so they are switched off again before the window is
    // closed.
    for (ChartOverlay& o : w->rec.overlays) o.nInUse = 0;
}

TEST_F(ChartDesktop, LayoutWriterStoresTheRecordsWithTheOverlayNames) {
    HWND h = Open("IBM");
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    // Slots 0 and 3 are used with a gap between them, which shows that each name is stored at its
    // own slot's index and not moved up to fill the gap.
    w->rec.overlays[0].nInUse = 1;
    w->rec.overlays[3].nInUse = 1;
    lstrcpynA(w->aszOverlaySymbols[0], "MSFT", 64);
    lstrcpynA(w->aszOverlaySymbols[3], "ORCL", 64);
    // Sent before the file is written: the writer below is given the view data's pChartState and
    // not the window's live records.
    SendMessageA(h, UM_CHART_SAVESTATE, 0, 0);
    FILE* f = fopen("chart.lay", "wb");
    ASSERT_NE(f, nullptr);
    tdViewDataRec* p = LockChartViewData(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(WriteChartState(VT_CHART, p->pChartState, f));
    UnlockChartViewData(h);
    fclose(f);
    std::string s = ReadWholeFile("chart.lay");
    // The size is fixed and does not depend on how many overlays are in use.
    ASSERT_EQ(s.size(), 24300u);
    uint32_t uMarker;
    // Read with memcpy at its byte offset, so the check rests on the file's layout and not on the
    // struct used below.
    memcpy(&uMarker, s.data() + 280, 4);
    EXPECT_EQ(uMarker, 0xFEEDBEEFu);
    const ChartStateRecords* r = reinterpret_cast<const ChartStateRecords*>(s.data());
    EXPECT_STREQ(r->names.aszNames[0], "MSFT");
    EXPECT_STREQ(r->names.aszNames[3], "ORCL");
    EXPECT_STREQ(r->names.aszNames[1], "");
    // Saving must leave the live header pointing at its own pens, as the window goes on using
    // them.
    EXPECT_EQ(w->rec.header.uPenBlockRef, static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(&w->rec.pens)));
    for (ChartOverlay& o : w->rec.overlays) o.nInUse = 0;
}

// ---- symbols and the link group

TEST_F(ChartDesktop, AQuotePagePaneLoadsItsOwnSymbolAndGoesLiveOnlyWhileShown) {
    StoreDailyHistory("MSFT.US1", 5, 739000u, 30.0f, 5);

    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    HWND hControl = ChartControlOf(h);
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    tdViewDataRec* d = LockChartViewData(h);
    ASSERT_NE(d, nullptr);
    tdViewParamsRec params = {};
    void* pKept = d->pParams;
    // The view data borrows this local record so that the test can set the chart position. The
    // pointer it had is put back at the end; otherwise the view would keep an address on a stack
    // frame that no longer exists.
    d->pParams = &params;
    UnlockChartViewData(h);
    const std::string caption = Text(h);
    w->bQuotePane = true;
    lstrcpynA(w->szSymbol, "MSFT", sizeof w->szSymbol);
    // AAPL as the pending symbol and IBM as the window's name are both there to mislead the load.
    // A pane has to take MSFT from its own szSymbol.
    SetChartPendingSymbol("AAPL");
    g_requests.clear();

    // At position 0 the page does not show its chart, at 2 it does. The bars are loaded at both,
    // and only the live subscription differs.
    for (int nPosition : {0, 2}) {
        SCOPED_TRACE(nPosition);
        params.nChartPosition = nPosition;
        ASSERT_EQ(0, LoadChartSymbol(hControl, 1));
        EXPECT_STREQ(ChartSettingsOf(h)->szName, "IBM") << "a pane keeps no pending symbol";
        EXPECT_EQ(Text(h), caption) << "the page titles itself";
        EXPECT_STREQ(w->szSymbol, "MSFT");
        char szMsft[] = "MSFT";
        // MSFT is in the symbol table by now, so SubscribeSymbol serves as the lookup of its
        // index.
        EXPECT_EQ(w->data.nSymbolIndex, SubscribeSymbol(szMsft));
        EXPECT_EQ(FindQuoteSubscriptionKey("IBM", 0, reinterpret_cast<intptr_t>(hControl)), -1);
        EXPECT_EQ(FindQuoteSubscriptionKey("MSFT", 0, reinterpret_cast<intptr_t>(hControl)) != -1, nPosition != 0)
            << "live quotes only while the page shows its chart";
        ChartBar* p = w->rec.header.mainSeries.pBars;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0].uDate, 5u);
    }
    ASSERT_FALSE(g_requests.empty());
    EXPECT_STREQ(g_requests[0].szSymbol, "MSFT") << "the request names the pane's symbol";

    w->bQuotePane = false;
    // Ends what the control subscribed to while it was treated as a pane, before the window
    // becomes an ordinary chart again.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hControl));
    d = LockChartViewData(h);
    d->pParams = pKept;
    UnlockChartViewData(h);
}

// A real quote page: its pane takes the symbol the page names in its text, charts it from the
// history store, follows live quotes only while shown, takes the focus row's symbol through the
// frame's hook, runs the page's chart commands and goes with the page.
TEST_F(ChartDesktop, AQuotePagesChartPaneChartsTheSymbolItIsGiven) {
    // Six bars for MSFT and four for IBM, so the count in element 0 tells whose history the pane
    // has loaded.
    StoreDailyHistory("MSFT.US1", 6, 739000u, 30.0f, 6);
    StoreDailyHistory("IBM.US1", 4, 739000u, 80.0f, 4);
    lstrcpynA(g_szCurrentPageName, "PANE", sizeof g_szCurrentPageName);
    HWND hPage = OpenQuotePageWindow(g_hMDIClient, 0);
    PumpPending();
    ASSERT_NE(hPage, nullptr);
    HWND hControl = GetDlgItem(hPage, 1002);
    ASSERT_NE(hControl, nullptr);
    g_requests.clear();

    // The page names the symbol by setting the control's text, and that alone makes the pane
    // create its records and load. The blank at the end must not become part of the symbol.
    SetWindowTextA(hControl, "MSFT ");
    ChartWindow* w = ChartWindowOf(hControl);
    ASSERT_NE(w, nullptr) << "the pane has its own chart records";
    EXPECT_TRUE(w->bQuotePane);
    EXPECT_STREQ(w->szSymbol, "MSFT");
    ASSERT_NE(w->rec.header.mainSeries.pBars, nullptr);
    EXPECT_EQ(w->rec.header.mainSeries.pBars[0].uDate, 6u);
    EXPECT_NE(w->data.hFrame, 0) << "its tree is built";
    EXPECT_STREQ(ChartSettingsOf(hControl)->szName, "PANE") << "the page keeps its name";
    ASSERT_FALSE(g_requests.empty());
    EXPECT_STREQ(g_requests.back().szSymbol, "MSFT");
    EXPECT_EQ(FindQuoteSubscriptionKey("MSFT", 0, reinterpret_cast<intptr_t>(hControl)), -1) << "hidden: not live";

    // This command is a toggle: the first call shows the chart on the right, and the same call
    // further down hides it again.
    SetChartPosition(hPage, 5475);   // "Chart Right"
    PumpPending();
    ASSERT_TRUE(GetWindowLongA(hControl, GWL_STYLE) & WS_VISIBLE);
    EXPECT_NE(FindQuoteSubscriptionKey("MSFT", 0, reinterpret_cast<intptr_t>(hControl)), -1) << "shown: live";

    ASSERT_NE(g_Host.pfnLoadChartSymbol, nullptr);
    // The hook is given the page's window and has to find the chart control inside it. The old
    // symbol's subscription must end when the new one begins, or the pane would go on taking
    // quotes for MSFT.
    g_Host.pfnLoadChartSymbol(hPage, "IBM");
    EXPECT_STREQ(w->szSymbol, "IBM");
    EXPECT_EQ(w->rec.header.mainSeries.pBars[0].uDate, 4u);
    EXPECT_EQ(FindQuoteSubscriptionKey("MSFT", 0, reinterpret_cast<intptr_t>(hControl)), -1);
    EXPECT_NE(FindQuoteSubscriptionKey("IBM", 0, reinterpret_cast<intptr_t>(hControl)), -1);

    // The page's menu commands reach its pane: "&Weekly".
    SendMessageA(hPage, WM_COMMAND, 5362, 0);
    EXPECT_EQ(w->rec.header.nPeriod, CHART_PERIOD_DAILY + 1);

    // A Chart window's control is no pane, whatever its text.
    HWND hChart = Open("AAPL");
    ASSERT_NE(hChart, nullptr);
    // Null is the refusal: the control belongs to a Chart window, which already has its records.
    EXPECT_EQ(AttachQuotePaneChart(ChartControlOf(hChart)), nullptr);
    EXPECT_FALSE(ChartWindowOf(hChart)->bQuotePane);

    SetChartPosition(hPage, 5475);   // hidden again: no live quotes
    PumpPending();
    EXPECT_EQ(FindQuoteSubscriptionKey("IBM", 0, reinterpret_cast<intptr_t>(hControl)), -1);
    SendMessageA(hPage, WM_COMMAND, 5361, 0);
    // The period is still the weekly one chosen while the pane was shown, so command 5361 had no
    // effect.
    EXPECT_EQ(w->rec.header.nPeriod, CHART_PERIOD_DAILY + 1) << "a hidden pane takes no menu command";
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hPage), 0);
    PumpPending();
    EXPECT_FALSE(IsWindow(hPage));
    EXPECT_EQ(FindQuoteSubscriptionKey("IBM", 0, reinterpret_cast<intptr_t>(hControl)), -1);
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChart), 0);
    PumpPending();
}

TEST_F(ChartDesktop, LoadingSendsTheRequestBlockOncePerSymbol) {
    // New charts copy the default header, so this chart opens as a 5-minute one. The header is
    // global, which is why the period is set back to daily at the end.
    ChartDefaultHeader()->nPeriod = CHART_PERIOD_INTRADAY;
    ChartDefaultHeader()->nBarSize = 5;
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // The opener asks for the symbol's history: request 11, the symbol, the period.
    ASSERT_EQ(g_requests.size(), 1u);
    const tdRequestRec& r = g_requests[0];
    EXPECT_EQ(r.nType, 11);
    EXPECT_EQ(r.nLength, 132);
    EXPECT_STREQ(r.szSymbol, "IBM");
    EXPECT_EQ(r.nValueE, CHART_PERIOD_INTRADAY);
    const BYTE* pb = reinterpret_cast<const BYTE*>(&r);
    // The packet is also checked byte by byte, apart from the struct's field names: the type at
    // offset 0, the length at 2 and the symbol with its closing null at 4. The numbers are
    // little-endian and small enough to show in their first byte.
    EXPECT_EQ(pb[0], 11);
    EXPECT_EQ(pb[2], 132);
    EXPECT_EQ(memcmp(pb + 4, "IBM", 4), 0);
    // A chart with bars asks again for its range, but each kind of history goes once a run.
    GiveBars(h, 5, 739000);
    LoadChartSymbol(ChartControlOf(h), 0);
    EXPECT_EQ(g_requests.size(), 1u) << "intraday history is asked for once per symbol";
    // The period is part of what counts as already sent, so daily history for IBM goes out
    // although the intraday request for it has gone.
    FillChartRequest(11, "IBM", 0, 0, 0, 0, CHART_PERIOD_DAILY);
    SendChartRequest(0);
    ASSERT_EQ(g_requests.size(), 2u) << "daily history once more";
    EXPECT_EQ(g_requests[1].nValueE, CHART_PERIOD_DAILY);
    ChartDefaultHeader()->nPeriod = CHART_PERIOD_DAILY;
}

TEST_F(ChartDesktop, CommandLinkTextIsCutAtTwentyNineCharacters) {
    HWND h = Open("IBM");
    HWND hc = ChartControlOf(h);
    std::string sLong(40, 'X');
    // The text has the form " number:symbol". A return of 1 means ignored and 0 means taken.
    EXPECT_EQ(SetChartSymbolFromLink(hc, (" 3:" + sLong).c_str()), 1) << "a number other than 2 is ignored";
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "IBM");
    EXPECT_EQ(SetChartSymbolFromLink(hc, (" 2:" + sLong).c_str()), 0);
    // The 29 characters and their closing null fill the 30 bytes of szName. The pending symbol is
    // cut at the same length, so the two agree.
    EXPECT_EQ(std::string(ChartSettingsOf(h)->szName), sLong.substr(0, 29));
    EXPECT_EQ(std::string(g_szChartPendingSymbol), sLong.substr(0, 29));
    EXPECT_EQ(SetChartSymbolFromLink(hc, " 2:MSFT"), 0);
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "MSFT");
}

TEST_F(ChartDesktop, DropTakesTheFirstItemWithASymbol) {
    HWND h = Open("IBM");
    ChartSettingsOf(h)->nLinkGroup = 'C';
    g_DragDropMgr.ClearItems();
    // The empty first item has to be passed over, not taken as a blank symbol.
    g_DragDropMgr.AddSymbol("");
    g_DragDropMgr.AddSymbol("ORCL");
    // The message carries no data: the window reads the dropped items from the global manager, so
    // they must be in place before it is sent.
    SendMessageA(h, UM_CHART_DROPSYMBOL, 0, 0);
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "ORCL");
    EXPECT_EQ(g_SymbolHandOff.bReady, 1) << "a linked chart hands the symbol to its group";
    EXPECT_STREQ(g_SymbolHandOff.szSymbol, "ORCL");
    EXPECT_EQ(g_SymbolHandOff.cLetter, 'C');
    g_DragDropMgr.ClearItems();
}

// A test view of a kind, with the link letter, recording what it is sent.
struct Recorded {
    UINT uMsg;
    WPARAM wParam;
    std::string sText;
};
std::vector<Recorded> g_sent;
LRESULT CALLBACK RecordingViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // A command from a child control has the control's window handle in lParam, so what the edit
    // fields send when their text changes is not recorded. Only commands with 0 or 512 there get
    // through to the next branch.
    if (m == WM_COMMAND && (LOWORD(w) == 5227 || w == 0x0200146B) && l != 0 && l != 512) {
    } else if (m == WM_COMMAND && (LOWORD(w) == 5227 || w == 0x0200146B)) {
        g_sent.push_back({m, w, ""});
    } else if (m == WM_NOTIFY && w == 0x03002A69) {
        // The text is copied while the message is being handled, because the pointer in lParam
        // belongs to the sender.
        g_sent.push_back({m, w, reinterpret_cast<const char*>(l)});
        return 0;
    }
    return DefViewProc(h, m, w, l);
}

TEST_F(ChartDesktop, GroupSymbolReachesEveryKindOfTheLetter) {
    HWND hSource = Open("IBM");
    HWND hChart = Open("DELL");
    ChartSettingsOf(hSource)->nLinkGroup = 'A';
    ChartSettingsOf(hChart)->nLinkGroup = 'A';
    g_sent.clear();
    struct KindView { ViewType nKind; TestView v; };
    std::vector<KindView> views;
    for (ViewType k : {60, 50, 20, 120, 51, 70}) {
        TestView v = MakeView(k, "OLD", 0, true, RecordingViewProc);
        ViewSettingsOf(v.hWnd)->nLinkGroup = 'A';
        // ViewSettingsOf locks the view's data, so each use of it on these views is followed by an
        // unlock.
        UnlockViewData(v.hWnd);
        views.push_back({k, v});
        m_views.push_back(v);
    }
    TestView other = MakeView(50, "OLD", 0, true, RecordingViewProc);  // another letter
    ViewSettingsOf(other.hWnd)->nLinkGroup = 'B';
    UnlockViewData(other.hWnd);
    m_views.push_back(other);

    ChartSymbolHandOff r = {1, "HPQ.X", 'A'};
    // Handing in the source window does two things: it is left out of the broadcast, and its own
    // letter decides whether anything is sent.
    BroadcastGroupSymbol(&r, hSource, 0);
    EXPECT_STREQ(ChartSettingsOf(hChart)->szName, "HPQ.X") << "the other chart loads it";
    EXPECT_STREQ(ChartSettingsOf(hSource)->szName, "IBM") << "the source is left alone";
    // The one command is for the view of kind 60. The other kinds get the symbol through their
    // edit fields, a command or a notification.
    ASSERT_EQ(g_linkCommands.size(), 1u);
    EXPECT_EQ(g_linkCommands[0], "SETSYMBOL HPQ.X");
    auto find = [&](ViewType k) {
        for (auto& kv : views) {
            if (kv.nKind == k) return kv.v.hWnd;
        }
        return HWND();
    };
    EXPECT_EQ(Text(GetDlgItem(find(50), 5227)), "HPQ.X");
    // Kind 51 takes "HPQ.X" without the part from the point on, and its stored name is cut in the
    // same way. Kinds 50, 70 and 20 show the symbol whole.
    EXPECT_EQ(Text(GetDlgItem(find(51), 5227)), "HPQ") << "cut at its first point";
    EXPECT_STREQ(ViewSettingsOf(find(51))->szName, "HPQ");
    UnlockViewData(find(51));
    EXPECT_EQ(Text(GetDlgItem(find(70), 5192)), "HPQ.X");
    EXPECT_EQ(Text(GetDlgItem(find(20), 101)), "HPQ.X");
    EXPECT_EQ(Text(GetDlgItem(other.hWnd, 5227)), "") << "another letter gets nothing";
    // The records are searched as a whole, so the test does not depend on the order in which the
    // views are reached.
    bool bNews = false, bQuick = false, bFund = false;
    for (const Recorded& s : g_sent) {
        bNews |= s.uMsg == WM_NOTIFY && s.sText == "HPQ";
        bQuick |= s.uMsg == WM_COMMAND && s.wParam == 5227;
        bFund |= s.uMsg == WM_COMMAND && s.wParam == 0x0200146B;
    }
    EXPECT_TRUE(bNews && bQuick && bFund);

    // A Level II window whose symbol is already the one gets no command; a source without a
    // letter sends nothing at all.
    g_linkCommands.clear();
    lstrcpynA(ViewSettingsOf(find(60))->szName, "HPQ.X", 30);
    UnlockViewData(find(60));
    BroadcastGroupSymbol(&r, hSource, 0);
    EXPECT_TRUE(g_linkCommands.empty());
    ChartSettingsOf(hSource)->nLinkGroup = 0;
    // The record still carries the letter A, but the source's letter is now 0 and nothing is sent.
    // With no source window, as in the last call, the record's own letter is used.
    ChartSymbolHandOff r2 = {1, "NEW", 'A'};
    BroadcastGroupSymbol(&r2, hSource, 0);
    EXPECT_STREQ(ChartSettingsOf(hChart)->szName, "HPQ.X");
    // From outside (the command link) every view of the letter takes it, a chart too.
    BroadcastGroupSymbol(&r2, nullptr, 1);
    EXPECT_STREQ(ChartSettingsOf(hChart)->szName, "NEW");
}

TEST_F(ChartDesktop, WorkTimerPassesAChartsHandOffToItsGroup) {
    HWND hA = Open("IBM");
    HWND hB = Open("DELL");
    ChartSettingsOf(hA)->nLinkGroup = 'D';
    ChartSettingsOf(hB)->nLinkGroup = 'D';
    HWND hc = ChartControlOf(hA);
    EXPECT_EQ(SetChartSymbolFromLink(hc, " 2:CSCO"), 0);
    ASSERT_EQ(g_SymbolHandOff.bReady, 1);
    // Switched on just around the call, so that the work timer's step passes the symbol on and
    // later tests do not find the flag set.
    g_bConnectActive = true;
    // Tells the order tracker that hA is the active window, since the hand-off is made on behalf
    // of the top one.
    KDZOrder(hA, WM_ACTIVATE, WA_ACTIVE, 0);
    HandOffSymbolToTopWindow();
    g_bConnectActive = false;
    // The record is marked as used once it has been passed on, so the next timer tick does not
    // send the same symbol again.
    EXPECT_EQ(g_SymbolHandOff.bReady, 0);
    EXPECT_STREQ(ChartSettingsOf(hB)->szName, "CSCO");
}

TEST_F(ChartDesktop, BasketNamesPlaylistSteppingAndACancelledReplace) {
    // A "#" is put in front unless the name has one, and an ending of ".bsk" in either case is
    // dropped. Other endings stay, and so does ".bsk" when it is the whole name. "ABC" is shorter
    // than the ending and is taken as it is.
    struct { const char* pszName; const char* pszSymbol; } baskets[] = {
        {"TECH.bsk", "#TECH"}, {"TECH.BSK", "#TECH"}, {"TECH", "#TECH"}, {"ABC", "#ABC"}, {"AB.txt", "#AB.txt"},
        {"#TECH", "#TECH"}, {"#TECH.bsk", "#TECH"}, {".bsk", "#.bsk"},
    };
    for (auto& b : baskets) {
        char sz[64] = "";
        EXPECT_TRUE(BasketChartSymbol(b.pszName, sz, sizeof sz)) << b.pszName;
        EXPECT_STREQ(sz, b.pszSymbol) << b.pszName;
    }
    char sz[64];
    EXPECT_FALSE(BasketChartSymbol("", sz, sizeof sz));
    EXPECT_FALSE(BasketChartSymbol("#.bsk", sz, sizeof sz));

    HWND h = Open("IBM");
    HWND hc = ChartControlOf(h);
    // Answers as a user would who chose GROWTH.bsk in the dialog; the chart's symbol is made from
    // that name by the rule above.
    g_ChartHost.pfnBasketDialog = [](HWND, bool, char* psz, int cch) {
        lstrcpynA(psz, "GROWTH.bsk", cch);
        return true;
    };
    EXPECT_EQ(ChartFromNewBasket(hc), 0);
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "#GROWTH");

    // No playlist member: the symbol stays after count - 1 tries.
    for (int k = 1; k < g_nSymbolNodes; ++k) QBuf[k].play = 0;
    char a[8] = "AAA", b[8] = "BBB";
    SubscribeSymbol(a);
    int nB = SubscribeSymbol(b);
    // Finding no member still returns 0, so the symbol's name has to be compared to see that
    // nothing changed.
    EXPECT_EQ(StepChartSymbol(hc, 1), 0);
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "#GROWTH");
    // Only BBB is a member now. The step must pass over AAA and the other entries to reach it,
    // wherever it starts.
    QBuf[nB].play = 1;
    EXPECT_EQ(StepChartSymbol(hc, 1), 0);
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "BBB");
    QBuf[nB].play = 0;

    // A cancelled symbol input changes nothing.
    g_ChartHost.pfnRunSymbolInput = [](HWND, char*, int) { return false; };
    // Cancelling returns 0 just as a successful replace does, so again it is the name that tells
    // them apart.
    EXPECT_EQ(ReplaceChartSymbol(hc), 0);
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "BBB");
    g_ChartHost.pfnRunSymbolInput = [](HWND, char* psz, int cch) {
        lstrcpynA(psz, "CSCO", cch);
        return true;
    };
    EXPECT_EQ(ReplaceChartSymbol(hc), 0);
    EXPECT_STREQ(ChartSettingsOf(h)->szName, "CSCO");
}

TEST_F(ChartDesktop, RequestAllHistoryAsksForEverySymbolInUse) {
    char a[8] = "AAA";
    SubscribeSymbol(a);
    int nInUse = 0;
    // Counts the entries that have a name, because an entry can be empty. AAA makes sure that
    // there is at least one.
    for (int k = 1; k < g_nSymbolNodes; ++k) nInUse += QBuf[k].szSymbol[0] != 0;
    g_requests.clear();
    RequestAllSymbolHistory();
    ASSERT_EQ(static_cast<int>(g_requests.size()), 2 * nInUse);
    for (size_t i = 0; i < g_requests.size(); ++i) {
        const tdRequestRec& r = g_requests[i];
        EXPECT_EQ(r.nType, 11);
        EXPECT_NE(r.szSymbol[0], 0) << "only symbol entries in use";
        EXPECT_STREQ(r.szText2, ".US1");
        // Each symbol has two requests in a row, intraday at the even index and daily at the odd
        // one.
        EXPECT_EQ(r.nValueE, i % 2 == 0 ? CHART_PERIOD_INTRADAY : CHART_PERIOD_DAILY);
        // The OR is 0 only when all four values are 0.
        EXPECT_EQ(r.nValueA | r.nValueB | r.nValueC | r.nValueD, 0);
    }
}

// ---- live bars

TEST_F(ChartDesktop, TradesAmendTheNewestBarAndGrowTheSeries) {
    HWND h = Open("IBM");
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    HWND hc = ChartControlOf(h);
    ChartHeader& hd = w->rec.header;
    hd.nPeriod = CHART_PERIOD_INTRADAY;
    hd.nBarSize = 5;
    hd.nPrePost = 0;
    // The day's opening time as the bar code packs it. With nPrePost at 0, trades outside the
    // regular hours are left out, which the 16:30 trade below relies on.
    hd.anLoaderArgs[1] = static_cast<int32_t>(PackBarTime(9, 30, 0));
    // A study in use has its result grown and re-pointed with the bars.
    ChartStudySlot* s = ChartSlotAt(w, 0);
    memset(s, 0, sizeof *s);
    s->nInUse = 1;
    s->nStudy = 0;
    s->nLines = 1;
    s->anParam[0] = 2;
    // Three bars for days 739000 to 739002, each at 09:35. The trades are dated 739002, so they
    // meet the last of these bars.
    GiveBars(h, 3, 739000, PackBarTime(9, 35, 0));
    char szSym[8] = "IBM";
    int n = SubscribeSymbol(szSym);
    ASSERT_GT(n, 0);
    tdQBufRec& q = QBuf[n];
    q.cDate = 739002;
    // Fills the symbol's quote record and the feed event as a trade would, then calls the callback
    // the feed would call. The -1 stands for the chart's main series; overlays have numbers from
    // 0.
    auto trade = [&](int hh, int mm, float f) {
        q.t1.tm_hour = hh;
        q.t1.tm_min = mm;
        q.t1.tm_sec = 0;
        q.fLast = f;
        q.fLastsize = 10;
        g_FeedEvent.nState = FEV_TRADE;
        lstrcpynA(g_FeedEvent.szSymbol, "IBM", sizeof g_FeedEvent.szSymbol);
        return ChartQuoteCallback(hc, 0, -1, n);
    };
    const uint32_t nBefore = hd.mainSeries.pBars[0].uDate;
    EXPECT_EQ(trade(9, 37, 20.0f), 0);
    EXPECT_EQ(trade(9, 39, 21.0f), 0);
    EXPECT_EQ(hd.mainSeries.pBars[0].uDate, nBefore) << "09:37 and 09:39 amend the 09:35 bar";
    EXPECT_EQ(trade(9, 41, 19.0f), 0);
    // The array is fetched again after each trade that may add a bar, because growing it can move
    // it.
    ChartBar* p = hd.mainSeries.pBars;
    ASSERT_EQ(p[0].uDate, nBefore + 1) << "09:41 starts the 09:40 bar";
    // With the count in element 0, p[p[0].uDate] is the newest bar. Bars of 5 minutes start on
    // multiples of 5, so 09:41 falls into 09:40.
    EXPECT_EQ(p[p[0].uDate].uTime, PackBarTime(9, 40, 0));
    EXPECT_FLOAT_EQ(p[p[0].uDate].fClose, 19.0f);
    // The price series and the study line follow the array.
    WcObject* pSeries = ChartLibObjectOf(w->data.ahPriceSeries[1]);
    EXPECT_EQ(pSeries->pBars, reinterpret_cast<const BYTE*>(p));
    WcObject* pLine = ChartLibObjectOf(static_cast<INT_PTR>(s->auSeriesObj[0]));
    ASSERT_NE(pLine, nullptr);
    // The line's values start in element 1 of the results: 16 bytes pass over element 0, and 4
    // more reach the value inside the next one. A stale pointer here would make the library draw
    // from a block that has been replaced.
    EXPECT_EQ(pLine->pValues, reinterpret_cast<const BYTE*>(static_cast<UINT_PTR>(s->uResultRef)) + 16 + 4);
    EXPECT_EQ(ChartLibObjectOf(w->data.hFrame)->uLastTime, PackBarTime(9, 40, 0));
    // 16:30 without pre- and post-market is ignored.
    EXPECT_EQ(trade(16, 30, 30.0f), 0);
    EXPECT_EQ(hd.mainSeries.pBars[0].uDate, nBefore + 1);
    EXPECT_FLOAT_EQ(hd.mainSeries.pBars[nBefore + 1].fClose, 19.0f);
    // A trade whose record has no trading date is dated today, never day 0.
    int (*pfnToday)() = g_pfnTodayDayNumber;
    // The clock is fixed at day 739005 for one trade and put back straight after it, so the
    // expected date does not depend on the day the test is run.
    g_pfnTodayDayNumber = [] { return 739005; };
    q.cDate = 0;
    EXPECT_EQ(trade(9, 45, 18.0f), 0);
    g_pfnTodayDayNumber = pfnToday;
    p = hd.mainSeries.pBars;
    EXPECT_EQ(p[p[0].uDate].uDate, 739005u);
    EXPECT_FLOAT_EQ(p[p[0].uDate].fClose, 18.0f);
    // No chart, no symbol or an overlay number out of range: nothing.
    EXPECT_EQ(ChartQuoteCallback(nullptr, 0, -1, n), -1);
    // 11 is past the last overlay. Each of the three calls has one bad argument and must give -1.
    EXPECT_EQ(ChartQuoteCallback(hc, 0, 11, n), -1);
    EXPECT_EQ(ChartQuoteCallback(hc, 0, -1, 0), -1);
}

// ---- the right button: the library's object menu on a drawn line, the chart's own elsewhere

// The shown popup menu of this thread and its items, or null.
HWND ShownMenu() {
    // "#32768" is the system's window class for popup menus. A menu window that exists but is
    // hidden counts as none.
    HWND h = FindWindowA("#32768", nullptr);
    return h && IsWindowVisible(h) ? h : nullptr;
}
std::string ItemText(HMENU m, int i) {
    char sz[64] = "";
    GetMenuStringA(m, i, sz, sizeof sz, MF_BYPOSITION);
    return sz;
}
// The shown pen dialog (its style box and width box), or null.
HWND g_hPenDlg;
BOOL CALLBACK FindPenDlg(HWND h, LPARAM) {
    // The dialog is recognised by having both of these controls, as its title is not looked at.
    // FALSE ends the enumeration at the first match.
    if (IsWindowVisible(h) && GetDlgItem(h, 350) && GetDlgItem(h, 349)) {
        g_hPenDlg = h;
        return FALSE;
    }
    return TRUE;
}
HWND PenDlg() {
    // Cleared before each search; otherwise a dialog found earlier would still be reported after
    // it had closed.
    g_hPenDlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPenDlg, 0);
    return g_hPenDlg;
}

TEST_F(ChartDesktop, RightClickOnALineTheObjectMenuOpensEditPenAndOffItTheChartMenu) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    HWND hc = ChartControlOf(h);
    GiveBars(h, 30);
    // Painting lays out the frame, so its plot size and slot positions are read only after this.
    SendMessageA(hc, WM_PAINT, 0, 0);
    WcObject* f = ChartLibObjectOf(w->data.hFrame);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->nPlotWidth, 50);
    int nBefore = App()->nDrawObjects;
    // A trend line across the plot's middle, drawn with the mouse on the control.
    int x1 = f->rc.left + f->pSlotMap[f->nBarCount / 4].nX, x2 = f->rc.left + f->pSlotMap[3 * f->nBarCount / 4].nX;
    // Slot positions and the plot's height count from the frame's corner, so rc is added to get
    // the control's mouse coordinates. The line is level, and each point between x1 and x2 at this
    // height lies on it.
    int y = f->rc.top + f->nPlotHeight / 2;
    ChartLibSetVar(g_hChartAppObject, WCV_APP_TOOL, 0, 5);
    SendMessageA(hc, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x1, y));
    SendMessageA(hc, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x2, y));
    SendMessageA(hc, WM_LBUTTONUP, 0, MAKELPARAM(x2, y));
    ASSERT_EQ(nBefore + 1, App()->nDrawObjects);
    const WdObjectRec* r = App()->ppDrawObjects[App()->nDrawObjects - 1];
    // A copy, because r points at the library's own record, which the pen dialog could change. The
    // record is fetched again before the comparison.
    LOGPEN penBefore = r->lp;

    // On the line: the library's object menu; Edit Pen opens the pen dialog, which is cancelled.
    std::string first;
    bool bDialog = false;
    // The steps are set up before the click, since the menu and the dialog run their own message
    // loops and the test cannot act between them. A step that returns false is tried again, and
    // true moves on to the next.
    ModalScript s;
    s.Add([&] {
        HWND hMenu = ShownMenu();
        if (!hMenu) return false;
        HMENU m = reinterpret_cast<HMENU>(SendMessageA(hMenu, MN_GETHMENU, 0, 0));
        if (!m) return false;
        // Kept from the first look at the menu only, as this step runs again for every key press.
        if (first.empty()) first = ItemText(m, 0);
        // The keyboard walks the items until Edit Pen is highlighted, then chooses it.
        if (ItemText(m, 1) == "Edit Pen" && (GetMenuState(m, 1, MF_BYPOSITION) & MF_HILITE)) {
            // The key is posted and not sent, so the step has returned before the menu acts on it
            // and opens the dialog.
            PostMessageA(hMenu, WM_KEYDOWN, VK_RETURN, 0);
            return true;
        }
        PostMessageA(hMenu, WM_KEYDOWN, VK_DOWN, 0);
        return false;
    });
    s.Add([&] {
        HWND hDlg = PenDlg();
        if (!hDlg) return false;
        bDialog = true;
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    int xMid = (x1 + x2) / 2;
    SendMessageA(hc, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(xMid, y));
    // Waits for the end of the script whether it was completed or given up, so a menu that does
    // not appear is a failed check and not a hang.
    ASSERT_TRUE(PumpUntil([&] { return s.Finished() || s.GaveUp(); }));
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ("Format Object", first);
    EXPECT_TRUE(bDialog);
    ASSERT_EQ(nBefore + 1, App()->nDrawObjects);
    r = App()->ppDrawObjects[App()->nDrawObjects - 1];
    EXPECT_EQ(0, memcmp(&penBefore, &r->lp, sizeof penBefore)) << "Cancel leaves the pen";

    // Off the line: the chart's own menu, not the object menu.
    std::string offFirst;
    ModalScript s2;
    s2.Add([&] {
        HWND hMenu = ShownMenu();
        if (!hMenu) return false;
        HMENU m = reinterpret_cast<HMENU>(SendMessageA(hMenu, MN_GETHMENU, 0, 0));
        offFirst = m ? ItemText(m, 0) : "?";
        PostMessageA(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
    });
    // The line lies at half the plot's height and this click at a quarter, so it falls well clear
    // of the line at the same x.
    SendMessageA(hc, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(xMid, f->rc.top + f->nPlotHeight / 4));
    ASSERT_TRUE(PumpUntil([&] { return s2.Finished() || s2.GaveUp(); }));
    EXPECT_FALSE(offFirst.empty());
    EXPECT_NE("Format Object", offFirst);
}

}  // namespace

// The chart holds its study results and titles as blocks of its own: a study in use has both,
// and closing a chart frees them with its empty slots and missing overlays skipped, never a stop.
TEST_F(ChartDesktop, AChartWithOneStudyAndNoOverlaysClosesWithoutAStop) {
    static int s_nStops;
    // The counter is static so that the hook, a lambda without captures, can reach it. It is set
    // to 0 here because a static keeps its value when the test is repeated in one process.
    s_nStops = 0;
    struct Guard {
        // Setting the hook returns the one before it, which the destructor puts back however the
        // test ends. The throw leaves the library's fatal path, so a stop is counted and does not
        // go on to end the process.
        ChartLibFatalHook pfn = SetChartLibFatalHook([](const char*, int) {
            ++s_nStops;
            throw 0;
        });
        ~Guard() { SetChartLibFatalHook(pfn); }
    } guard;
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    // Every slot is emptied before slot 0 is filled, so the chart closes with one study's blocks
    // to free and null references in all the other slots.
    for (int k = 0; k < kChartStudySlots; ++k) memset(ChartSlotAt(w, k), 0, sizeof(ChartStudySlot));
    for (ChartOverlay& o : w->rec.overlays) EXPECT_EQ(0, o.nInUse);
    ChartStudySlot* s = ChartSlotAt(w, 0);
    s->nInUse = 1;
    s->nStudy = 0;
    s->nLines = 1;
    s->anParam[0] = 3;
    GiveBars(h, 30);
    EXPECT_NE(0u, s->uResultRef);
    EXPECT_NE(0u, s->uTitleRef);
    EXPECT_EQ(0u, ChartSlotAt(w, 1)->uResultRef);
    // Destroying the window frees the records, so a stop over an empty slot or a missing overlay
    // would be counted during this call or the pump after it.
    DestroyWindow(h);
    PumpPending();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(0, s_nStops);
}
