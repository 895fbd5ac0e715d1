// The strategy tabs without a window: the free and distinct tab names, the menu's rules, the
// tab limit, the natural market of a strategy from its legs' quotes and the save walk on close
// over "Strategies.cfg" in a throw-away installation.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpindrelTestUtil.h"
#include "StrategyTabs.h"
#include "defaults/TradeDefaults.h"

namespace {

StrategyRec* NewRec(int nLegs = 0)
{
    StrategyRec* p = static_cast<StrategyRec*>(malloc(sizeof(StrategyRec)));
    InitStrategyRec(p);
    if (nLegs)
        SetStrategyLegCount(p, nLegs);
    return p;
}

void Quote(StrategyLeg& l, const char* sym, const char* side, float bid, float ask, float bs, float as,
           const char* type = "CALL", int ratio = 1)
{
    snprintf(l.Symbol, sizeof l.Symbol, "%s", sym);
    snprintf(l.Root, sizeof l.Root, "XYZ");
    snprintf(l.Side, sizeof l.Side, "%s", side);
    snprintf(l.OptionType, sizeof l.OptionType, "%s", type);
    l.symbolIndex = 7;
    l.Ratio = ratio;
    l.bid = bid;
    l.ask = ask;
    l.bidSize = bs;
    l.askSize = as;
}

struct Market {
    float bid, ask;
    int bidSize, askSize;
};

Market Sum(StrategyRec* p, bool bZero = false, bool bInverse = false)
{
    CStrategyTabs::SumStrategyMarket(p, bZero, bInverse);
    return {p->marketBid, p->marketAsk, p->marketBidSize, p->marketAskSize};
}

// Scripted answers to the save questions, with the texts asked.
struct Answers {
    std::vector<int> answers;
    std::vector<std::string> asked;
    static int Ask(void* pUser, HWND, const char* pszCaption, const char*, const char* pszLine2, bool, int* pYesToAll)
    {
        Answers* p = static_cast<Answers*>(pUser);
        p->asked.push_back(std::string(pszCaption) + ": " + pszLine2);
        if (pYesToAll)
            *pYesToAll = 0;
        if (p->answers.empty())
            return IDCANCEL;
        int n = p->answers.front();
        p->answers.erase(p->answers.begin());
        return n;
    }
};

} // namespace

TEST(StrategyTabs, NaturalMarketOfTheLegs)
{
    const float N = STRATEGY_NO_PRICE;
    StrategyRec* p = NewRec(2);
    // A vertical bought: 2.00 x 2.20 (1000 x 500) bought, 1.00 x 1.10 (300 x 800) sold.
    Quote(p->legs[0], "XYZA", "Buy to Open", 2.00f, 2.20f, 1000, 500);
    Quote(p->legs[1], "XYZB", "Sell to Open", 1.00f, 1.10f, 300, 800);
    Market m = Sum(p);
    EXPECT_FLOAT_EQ(0.90f, m.bid);
    EXPECT_FLOAT_EQ(1.20f, m.ask);
    EXPECT_EQ(8, m.bidSize);
    EXPECT_EQ(3, m.askSize);

    // The sold leg without a bid: the ask side needs it and is none, the bid side stands.
    p->legs[1].bid = 0;
    m = Sum(p);
    EXPECT_FLOAT_EQ(0.90f, m.bid);
    EXPECT_EQ(N, m.ask);
    EXPECT_EQ(0, m.askSize);
    m = Sum(p, true);
    EXPECT_FLOAT_EQ(2.20f, m.ask) << "computed with the zero bid";
    EXPECT_EQ(3, m.askSize);
    // A bid size below the ratio's 100 shares counts as no bid.
    p->legs[1].bid = 1.00f;
    p->legs[1].bidSize = 99;
    EXPECT_EQ(N, Sum(p).ask);

    // A credit spread: the sold leg dearer; inverted, the market is negated and its sides swap.
    Quote(p->legs[0], "XYZA", "Sell to Open", 2.00f, 2.20f, 1000, 500);
    Quote(p->legs[1], "XYZB", "Buy to Open", 1.00f, 1.10f, 300, 800);
    m = Sum(p);
    EXPECT_FLOAT_EQ(-1.20f, m.bid);
    EXPECT_FLOAT_EQ(-0.90f, m.ask);
    m = Sum(p, false, true);
    EXPECT_FLOAT_EQ(0.90f, m.bid);
    EXPECT_FLOAT_EQ(1.20f, m.ask);
    EXPECT_EQ(8, m.bidSize);
    EXPECT_EQ(3, m.askSize);

    // Only the first four legs count; an equity leg is passed over and the options go on.
    ASSERT_TRUE(SetStrategyLegCount(p, 5));
    Quote(p->legs[0], "XYZ", "Buy", 50.0f, 50.1f, 10000, 10000, "CASH");
    Quote(p->legs[1], "XYZA", "Buy to Open", 2.00f, 2.20f, 1000, 500);
    Quote(p->legs[2], "XYZB", "Sell to Open", 1.00f, 1.10f, 300, 800);
    Quote(p->legs[3], "", "Buy to Open", 1, 1, 1000, 1000);
    Quote(p->legs[4], "XYZC", "Buy to Open", 5.00f, 5.10f, 1000, 1000);
    m = Sum(p);
    EXPECT_FLOAT_EQ(0.90f, m.bid);
    EXPECT_FLOAT_EQ(1.20f, m.ask);
    // No option leg at all: both sides none.
    ASSERT_TRUE(SetStrategyLegCount(p, 1));
    m = Sum(p);
    EXPECT_EQ(-N, m.bid);
    EXPECT_EQ(N, m.ask);
    FreeStrategyLegs(p);
    free(p);
}

TEST(StrategyTabs, MarketSideTextsAndColours)
{
    struct {
        float f;
        int n;
        bool bBid, bNeg;
        const char *pszPrice, *pszSize;
        COLORREF cr;
    } aCases[] = {
        {0.90f, 8, true, false, "0.90", "8", RGB(0, 0, 170)},
        {-0.35f, 5, false, false, "0.35", "5", RGB(248, 0, 0)},
        {-0.35f, 5, false, true, "-0.35", "5", RGB(248, 0, 0)},
        {-STRATEGY_NO_PRICE, 0, true, false, " N/A ", "", RGB(0, 0, 0)},
        {STRATEGY_NO_PRICE, 0, false, false, " N/A ", "", RGB(0, 0, 0)},
    };
    for (auto& c : aCases) {
        char szPrice[16], szSize[16];
        EXPECT_EQ(c.cr, CStrategyTabs::FormatMarketSide(c.f, c.n, c.bBid, c.bNeg, szPrice, sizeof szPrice, szSize,
                                                        sizeof szSize));
        EXPECT_STREQ(c.pszPrice, szPrice);
        EXPECT_STREQ(c.pszSize, szSize);
    }
}

TEST(StrategyTabs, NamesLimitsAndMenu)
{
    TempFolder tmp;
    WriteBytes("Strategies.cfg", "Identifier: Tab1\n");
    CStrategyTabs tabs;
    EXPECT_EQ(0, tabs.AppendTab("Tab2"));
    EXPECT_EQ("Tab3", tabs.NextFreeTabName()) << "Tab1 in the file, Tab2 a tab";
    tabs.AppendTab("Tab30 (XYZ)");
    EXPECT_EQ("Tab3", tabs.NextFreeTabName()) << "Tab30 does not take Tab3";

    tabs.AppendTab("B Jan $50 Straddle (XYZ)");
    tabs.AppendTab("x");
    tabs.SetDistinctTabName(3, "B Jan $50 Straddle (XYZ)");
    EXPECT_STREQ("B Jan $50 Straddle (XYZ) [1]", tabs.TabName(3));
    tabs.SetDistinctTabName(2, "B Jan $50 Straddle (XYZ)");
    EXPECT_STREQ("B Jan $50 Straddle (XYZ)", tabs.TabName(2)) << "its own name is no duplicate";
    EXPECT_EQ(3, tabs.FindTabByName("B Jan $50 Straddle (XYZ) [1]", 0));
    EXPECT_EQ(-1, tabs.FindTabByName("b jan $50 straddle (xyz)", 0)) << "names compare exactly";

    while (tabs.TabCount() < STRATEGY_TABS_MAX)
        tabs.AppendTab("more");
    EXPECT_EQ(-1, tabs.AppendTab("thirteenth"));
    EXPECT_EQ(STRATEGY_TABS_MAX, tabs.TabCount());
    struct { int nId, nTabs; bool b; } aMenu[] = {
        {IDM_TAB_ADD_BLANK, 12, false}, {IDM_TAB_ADD_EXISTING, 12, false}, {IDM_TAB_ADD_BLANK, 11, true},
        {IDM_TAB_REMOVE, 1, false},     {IDM_TAB_REMOVE, 2, true},         {IDM_TAB_RENAME, 1, true},
    };
    for (auto& m : aMenu)
        EXPECT_EQ(m.b, CStrategyTabs::MenuItemEnabled(m.nId, m.nTabs)) << m.nId << " " << m.nTabs;

    // A thirteenth tab added by the trader pushes out the oldest one.
    tabs.AddTab(-1, "newest", NewRec(), true);
    EXPECT_EQ(STRATEGY_TABS_MAX, tabs.TabCount());
    EXPECT_STREQ("Tab30 (XYZ)", tabs.TabName(0));
    EXPECT_STREQ("newest", tabs.TabName(-1));

    while (tabs.TabCount() > 1)
        EXPECT_TRUE(tabs.RemoveTab(0, true));
    EXPECT_FALSE(tabs.RemoveTab(0, true)) << "the only tab stays";
}

TEST(StrategyTabs, SaveWalkOnClose)
{
    TempFolder tmp;
    CStrategyTabs tabs;
    Answers a;
    tabs.SetQuestion(Answers::Ask, &a);
    for (const char* psz : {"Tab1 (XYZ)", "Tab2 (XYZ)", "Tab3 (XYZ)"}) {
        StrategyRec* p = NewRec(1);
        Quote(p->legs[0], "XYZA", "Buy to Open", 1, 1, 100, 100);
        snprintf(p->Route, sizeof p->Route, "%.4s", psz);
        tabs.AddTab(-1, psz, p, false);
    }
    // No for the first new tab removes it, Yes saves the second, Cancel stops the walk: the
    // file keeps what was confirmed and the window stays.
    a.answers = {IDNO, IDYES, IDCANCEL};
    EXPECT_EQ(IDCANCEL, tabs.SaveAllTabs(true));
    ASSERT_EQ(3u, a.asked.size());
    EXPECT_EQ("Save Strategy: Tab1 (XYZ)", a.asked[0]);
    EXPECT_EQ("Save Strategy: Tab2 (XYZ)", a.asked[1]) << "the walk goes on with the tab that took its place";
    EXPECT_EQ(2, tabs.TabCount());
    std::string s = ReadBytes("Strategies.cfg");
    EXPECT_NE(std::string::npos, s.find("Identifier: Tab2 (XYZ)"));
    EXPECT_EQ(std::string::npos, s.find("Tab1 (XYZ)"));
    EXPECT_EQ(std::string::npos, s.find("Tab3 (XYZ)"));

    // Saved unchanged strategies are not asked about again; without prompting all are written.
    a.asked.clear();
    a.answers = {IDYES};
    EXPECT_EQ(IDYES, tabs.SaveAllTabs(true));
    EXPECT_EQ(std::vector<std::string>{"Save Strategy: Tab3 (XYZ)"}, a.asked);
    a.asked.clear();
    EXPECT_EQ(-1, tabs.PromptSaveTab(0)) << "saved and unchanged";
    EXPECT_TRUE(a.asked.empty());
    EXPECT_EQ(6, tabs.SaveAllTabs(false));

    // After a restart the tabs come back by name; one missing from the file is lost.
    CStrategyTabs again;
    again.AppendTab("Tab2 (XYZ)");
    again.AppendTab("Gone");
    again.AppendTab("Tab3 (XYZ)");
    again.RestoreTabStrategies();
    ASSERT_EQ(2, again.TabCount());
    EXPECT_STREQ("Tab2 (XYZ)", again.TabName(0));
    ASSERT_NE(nullptr, again.TabStrategy(1));
    EXPECT_STREQ("Tab3", again.TabStrategy(1)->Route);
    // All lost: one blank tab with the next free name.
    CStrategyTabs lost;
    lost.AppendTab("Gone");
    lost.RestoreTabStrategies();
    ASSERT_EQ(1, lost.TabCount());
    EXPECT_STREQ("Tab1", lost.TabName(0));
    ASSERT_NE(nullptr, lost.TabStrategy(0));
    EXPECT_EQ(15, lost.TabStrategy(0)->ExpChecks);
}

#include "StrategyManager.h"

TEST(StrategyManager, NameRules)
{
    struct { const char *pszIn, *pszOut; } aCases[] = {
        {"Fly (XYZ)", "Fly"}, {"Fly(XYZ)", "Fly"}, {"A (b) (XYZ)", "A (b)"}, {"Fly", "Fly"}, {"(XYZ)", "(XYZ)"},
        {" (XYZ)", " (XYZ)"}, {"", ""},
    };
    for (auto& c : aCases)
        EXPECT_EQ(c.pszOut, StripNameSuffix(std::string(c.pszIn))) << c.pszIn;
    EXPECT_EQ(120, YesToAllWidening(400));
    EXPECT_EQ(0, YesToAllWidening(200));
}

TEST(StrategyManager, SaveDeleteAndEveryEndWrites)
{
    TempFolder tmp;
    Answers a;
    auto rec = [](const char* pszRoute) {
        StrategyRec* p = NewRec();
        snprintf(p->Route, sizeof p->Route, "%s", pszRoute);
        return p;
    };
    {
        HWND hList = CreateWindowExA(0, "LISTBOX", "", LBS_SORT | LBS_HASSTRINGS, 0, 0, 0, 0, nullptr, nullptr,
                                     nullptr, nullptr);
        CStrategyManagerDlg dlg;
        dlg.SetQuestion(Answers::Ask, &a);
        dlg.AttachList(hList, nullptr); // no file yet: an empty list
        EXPECT_EQ(0, dlg.Count());
        EXPECT_EQ(0, dlg.SaveStrategyAs("zeta", rec("Z"), "XYZ"));
        EXPECT_EQ(0, dlg.SaveStrategyAs("abc", rec("A1"), "XYZ"));
        EXPECT_EQ("abc (XYZ)", dlg.EntryName(0));
        // The same name in another case is a duplicate: No keeps the old one, Yes replaces it.
        a.answers = {IDNO, IDYES};
        EXPECT_EQ(-1, dlg.SaveStrategyAs("ABC", rec("A2"), "XYZ"));
        EXPECT_STREQ("A1", dlg.EntryStrategy(0)->Route);
        EXPECT_EQ(0, dlg.SaveStrategyAs("ABC", rec("A3"), "XYZ"));
        EXPECT_STREQ("A3", dlg.EntryStrategy(0)->Route);
        ASSERT_EQ(2u, a.asked.size());
        EXPECT_EQ("Duplicate Strategy: Do you want to replace old Strategy with this one?", a.asked[0]);
        EXPECT_EQ(-1, dlg.SaveStrategyAs("", rec("E"), "XYZ")) << "an empty name saves nothing";
        EXPECT_EQ(1, dlg.SaveStrategyAs("mid", rec("M"), "XYZ"));
        EXPECT_TRUE(dlg.DeleteEntry(2));
        EXPECT_EQ(2, dlg.Count());
        // Ended by its close box like by Close: the list is written, alphabetically.
        EXPECT_TRUE(dlg.End());
        DestroyWindow(hList);
    }
    std::string s = ReadBytes("Strategies.cfg");
    size_t nAbc = s.find("Identifier: abc (XYZ)"), nMid = s.find("Identifier: mid (XYZ)");
    ASSERT_NE(std::string::npos, nAbc);
    ASSERT_NE(std::string::npos, nMid);
    EXPECT_LT(nAbc, nMid);
    EXPECT_EQ(std::string::npos, s.find("zeta")) << "the deletion is kept";
    StrategyRec* p = ReadStrategiesFile(nullptr, "abc (XYZ)", nullptr);
    ASSERT_NE(nullptr, p);
    EXPECT_STREQ("A3", p->Route);
    FreeStrategyLegs(p);
    free(p);
}

TEST(StrategyTabs, RenameAsksAboutNamesInUse)
{
    TempFolder tmp;
    CStrategyTabs tabs;
    Answers a;
    tabs.SetQuestion(Answers::Ask, &a);
    StrategyRec* pFile = NewRec(1);
    Quote(pFile->legs[0], "XYZA", "Buy to Open", 1, 1, 100, 100);
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Saved (XYZ)", pFile, nullptr));
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Old (XYZ)", pFile, nullptr));
    tabs.AddTab(-1, "Other (XYZ)", NewRec(), false);
    StrategyRec* p = NewRec(1);
    Quote(p->legs[0], "XYZA", "Buy to Open", 1, 1, 100, 100);
    tabs.AddTab(-1, "Old (XYZ)", p, false);

    EXPECT_EQ(0, tabs.RenameCurrentTab("Old")) << "the same name";
    a.answers = {IDNO, IDCANCEL};
    EXPECT_EQ(-1, tabs.RenameCurrentTab("Saved")) << "No: choose again";
    EXPECT_EQ(0, tabs.RenameCurrentTab("Saved")) << "Cancel: the rename ends";
    EXPECT_EQ("Duplicate Strategy: Do you still want to use this name for the tab?", a.asked[0]);
    EXPECT_STREQ("Old (XYZ)", tabs.TabName(-1));
    // Yes to another tab's name removes that tab; the saved strategy follows the new name.
    a.answers = {IDYES};
    EXPECT_EQ(1, tabs.RenameCurrentTab("Other"));
    EXPECT_EQ("Duplicate Strategy: Do you still want to use this name and remove the other tab?", a.asked.back());
    ASSERT_EQ(1, tabs.TabCount());
    EXPECT_STREQ("Other (XYZ)", tabs.TabName(0));
    EXPECT_TRUE(FindStrategyInFile(nullptr, "Other (XYZ)", 0));
    EXPECT_FALSE(FindStrategyInFile(nullptr, "Old (XYZ)", 0));
    FreeStrategyLegs(pFile);
    free(pFile);
}

namespace {
// Colours found in a band of rows of a 32-bit DIB: red, dark blue, black (tolerant of smoothed
// text edges).
struct Found { bool bRed = false, bBlue = false, bBlack = false; };
Found ColoursIn(const uint32_t* px, int w, int y0, int y1)
{
    Found f;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = px[y * w + x];
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            f.bRed |= r > 200 && g < 60 && b < 60;
            f.bBlue |= r < 50 && g < 50 && b > 120 && b < 210;
            f.bBlack |= r < 40 && g < 40 && b < 40;
        }
    return f;
}
} // namespace

TEST(StrategyTabs, TheSecondLineDrawsTheMarketInItsColours)
{
    TempFolder tmp;
    TradeDefaults td;
    TradeDefaultsInit(&td);
    td.Flat.bDisplayOptions |= 1 << 3; // "Show Bid/Ask Data"
    CStrategyTabs tabs;
    tabs.Attach(nullptr, &td);
    for (int i = 0; i < 2; ++i) {
        StrategyRec* p = static_cast<StrategyRec*>(calloc(1, sizeof(StrategyRec)));
        InitStrategyRec(p);
        SetStrategyLegCount(p, 2);
        tabs.AddTab(-1, i ? "Tab2" : "Tab1", p, false);
    }
    // The markets as the last update left them.
    for (int i = 0; i < 2; ++i) {
        StrategyRec* p = tabs.TabStrategy(i);
        ASSERT_NE(nullptr, p);
        p->marketBid = i ? -STRATEGY_NO_PRICE : -0.35f, p->marketBidSize = i ? 0 : 8;
        p->marketAsk = 1.20f, p->marketAskSize = 3;
    }
    const int w = 300, h = 29;
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hbm);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    const uint32_t* px = static_cast<const uint32_t*>(pBits);
    // A negative bid in red, the available ask in dark blue, the name in black.
    tabs.PaintTab(hdc, RECT{0, 0, w, h}, 0, true);
    GdiFlush();
    Found top = ColoursIn(px, w, 0, 15), second = ColoursIn(px, w, 15, h);
    EXPECT_TRUE(top.bBlack) << "the name";
    EXPECT_TRUE(second.bRed) << "the negative bid";
    EXPECT_TRUE(second.bBlue) << "the ask";
    // A side that cannot be had: " N/A " in black, no red.
    tabs.PaintTab(hdc, RECT{0, 0, w, h}, 1, false);
    GdiFlush();
    second = ColoursIn(px, w, 15, h);
    EXPECT_TRUE(second.bBlack);
    EXPECT_FALSE(second.bRed);
    EXPECT_TRUE(second.bBlue);
    // The gradient: lighter at the top than at the bottom.
    const uint32_t cTop = px[1 * w + 2], cBottom = px[(h - 1) * w + 2];
    EXPECT_GT(cTop & 0xFF, cBottom & 0xFF);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}
