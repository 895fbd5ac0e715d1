// The montage control in real windows of the test process: quotes into the bid and ask panes
// (read back row by row with their tiers and colours), the composite option rows, time and
// sales, the heat map's pixels, the layout of panes and splitters, and the colour schemes.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "BookMessages.h"
#include "FeedFixture.h"
#include "WinTbl.h"
#include "frame/SizeBar.h"
#include "level2/Level2Files.h"
#include "level2/Level2Options.h"
#include "level2/Montage.h"
#include "level2/MontageInt.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"

using namespace kdtest;

namespace {

// One quote as the case tables write it, filled by position: side, name, price, size, flags. Entry
// turns it into the record that the panes take, and the flags pass through unchanged, so a case
// can make an own order with 0x10 or a closed quote with 0x02.
struct Quote {
    int side;          // 1 bid, 2 ask
    const char* id;
    float price;
    int size;
    uint32_t flags;
};

// Zeroes the whole record first, so the fields a case does not name are 0 and the three names stay
// terminated, as strncpy stops one character short of the end. The name goes into all three fields
// because they serve different readers: Rows prints szMMID, while MontageFindRow is asked by
// cMMID.
Level2Entry Entry(const Quote& q) {
    Level2Entry e;
    memset(&e, 0, sizeof e);
    // Event 2 puts a maker in or changes it. FeedEventsReachThePanes overwrites it with 1 to take
    // a maker out and uses 3 to empty a side.
    e.event = 2;
    e.side = (uint8_t)q.side;
    strncpy(e.szMMID, q.id, sizeof(e.szMMID) - 1);
    strncpy(e.szMMIDAlt, q.id, sizeof(e.szMMIDAlt) - 1);
    strncpy(e.cMMID, q.id, sizeof(e.cMMID) - 1);
    e.fPrice = q.price;
    e.iSize = q.size;
    e.iFlags = q.flags;
    return e;
}

// The host gives the montage a parent and nothing more; whatever the child sends up to it ends in
// the default handling.
LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// Each test gets a fresh montage in a real window, already on the symbol IBM with a tick of 0.01.
// Tests push quotes through Apply or the feed callbacks and compare the panes as text made by Rows
// and Texts, which also shows order, tier and colour in one comparison.
class MontageTest : public FeedTest {
protected:
    // Each ASSERT here ends the set-up and keeps the test body from running, yet TearDown still
    // follows; that is why TearDown checks the host for null.
    void SetUp() override {
        FeedTest::SetUp();
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        // The table and splitter classes are registered before the montage is created, since its
        // panes and bars are windows of their own (hTable, hVertBar, hHorzBar).
        WtRegisterClasses(hInst);
        RegisterSizeBarClass(hInst);
        RegisterLvl2MontageClass(hInst);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = hInst;
        wc.lpszClassName = "MontageTestHost";
        // The result is not checked: a window class lasts as long as the process, so from the
        // second test on the call finds the name taken and the first registration serves.
        RegisterClassA(&wc);
        host = CreateWindowExA(0, "MontageTestHost", "montage", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 400,
                               nullptr, nullptr, hInst, nullptr);
        ASSERT_NE(host, nullptr);
        hMontage = CreateWindowExA(0, LVL2MONTAGE_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300, host,
                                   reinterpret_cast<HMENU>(5271), hInst, nullptr);
        ASSERT_NE(hMontage, nullptr);
        m = MontageFromWindow(hMontage);
        ASSERT_NE(m, nullptr);
        ASSERT_FALSE(m->bState & MST_FAILED);
        sym = Add("IBM");
        ASSERT_GT(sym, 0);
        // The format goes in before MontageSetSymbol. A test that changes it later sets the symbol
        // again, as the tick test does, before it expects new tiers.
        QBuf[sym].uiFormat = 0x200; // two decimals: a tick of 0.01
        MontageSetSymbol(m, sym);
        bid = GetMontagePane(m, MONTAGE_PANE_BID);
        ask = GetMontagePane(m, MONTAGE_PANE_ASK);
        ts = GetMontagePane(m, MONTAGE_PANE_TSALES);
    }
    // Destroying the host takes its child windows along, the montage and a second one if a test
    // left it. This comes before the base class tears down the feed that the montage follows.
    void TearDown() override {
        if (host) DestroyWindow(host);
        FeedTest::TearDown();
    }

    // Applies the quotes strictly in the given order, which matters because makers at an equal
    // price keep their order of arrival. Side 1 goes to the bid and any other value to the ask;
    // both panes are refreshed once at the end, so tiers and colours are read from the finished
    // book.
    void Apply(const std::vector<Quote>& qs) {
        for (const Quote& q : qs) {
            Level2Entry e = Entry(q);
            MontagePaneApplyQuote(q.side == 1 ? bid : ask, &e);
        }
        MontagePaneRefresh(bid);
        MontagePaneRefresh(ask);
    }

    // nPos counts rows as displayed, while the table keeps colours by its own row index, so
    // natural[] translates between them. Without that step a sorted pane would give another row's
    // colour: a maker that came first but has the worst price is displayed last.
    static int ColorAt(CLvl2MontagePane* p, int nPos) {
        tdWtPaneRec* pr = WtGetPane(p->pTable, 0);
        return WtGet(p->pTable, WT_ROW_COLOR, pr->natural[nPos], nullptr);
    }

    // "ID price size tier colour" per row, in display order.
    static std::string Rows(CLvl2MontagePane* p) {
        // Prices are printed with three decimals so that 9.996 and 10.000 differ in the text. A
        // row that cannot be read is left out, which makes the comparison fail by a missing entry.
        std::string s;
        Level2Entry r;
        for (int i = 0; i < MontagePaneRowCount(p); i++) {
            if (!MontagePaneReadRow(p, i, &r)) continue;
            char sz[96];
            snprintf(sz, sizeof sz, "%s%s %.3f %d t%d c%d", s.empty() ? "" : "|", r.szMMID, r.fPrice, r.iSize,
                     RowTierOf(r), ColorAt(p, i));
            s += sz;
        }
        return s;
    }

    // Joins the text column of the time and sales pane from the top, newest first. The minute
    // separators live in the same field and so appear among the prints as "---09:31---"; nMax cuts
    // the text short when just the newest rows matter.
    static std::string Texts(CLvl2MontagePane* p, int nMax = 1000) {
        std::string s;
        MontageTSalesRow r;
        for (int i = 0; i < MontagePaneRowCount(p) && i < nMax; i++)
            if (MontagePaneReadRow(p, i, &r)) s += (s.empty() ? "" : "|") + std::string(r.szPrice);
        return s;
    }

    // The montage and pane pointers are looked up from the window and not freed here. They belong
    // to hMontage, so a test that destroys that window must stop using them and set hMontage to
    // null.
    HWND host = nullptr, hMontage = nullptr;
    CLvl2Montage* m = nullptr;
    CLvl2MontagePane *bid = nullptr, *ask = nullptr, *ts = nullptr;
    int sym = 0;
};

// ---- book to rows ----
struct BookCase {
    const char* name;
    // Runs after the options are back at their defaults and before the first quote, so it can
    // choose size, tier and highlight options for its own case.
    std::function<void(CLvl2Montage*)> setup;
    std::vector<Quote> quotes;
    const char* bidRows;
    const char* askRows;
};

TEST_F(MontageTest, BookToRows) {
    auto none = [](CLvl2Montage*) {};
    // A row without a special state takes the colour entry of its tier. With a tick of 0.01, 9.996
    // lies 0.004 under 10.000, less than half a tick, and shares tier 1, while 9.990 lies 0.006
    // under 9.996 and opens tier 2. Tiers stop at 6, so P7 and P8 stay t6 c6. In lots of 100, 250
    // shares become 2 and 50 become 0, which drops the ECN's row; GSCO has no ECN flag and keeps
    // 50.
    const BookCase cases[] = {
        {"best first per side", none,
         {{1, "AAAA", 10.00f, 100, 0}, {1, "BBBB", 10.02f, 200, 0}, {1, "CCCC", 10.01f, 300, 0},
          {2, "XXXX", 10.05f, 100, 0}, {2, "YYYY", 10.03f, 100, 0}},
         "BBBB 10.020 200 t1 c1|CCCC 10.010 300 t2 c2|AAAA 10.000 100 t3 c3",
         "YYYY 10.030 100 t1 c1|XXXX 10.050 100 t2 c2"},
        {"equal price after existing makers, own orders first", none,
         {{1, "AAAA", 10.00f, 100, 0}, {1, "BBBB", 10.00f, 100, 0}, {1, "ZME", 10.00f, 100, 0x10},
          {1, "AME", 10.00f, 100, 0x10}, {1, "CCCC", 10.00f, 100, 0}},
         "ZME 10.000 100 t1 c20|AME 10.000 100 t1 c20|AAAA 10.000 100 t1 c1|BBBB 10.000 100 t1 c1|CCCC 10.000 100 t1 c1",
         ""},
        {"0.004 one tier, 0.006 a new one", none,
         {{1, "AAAA", 10.000f, 100, 0}, {1, "BBBB", 9.996f, 100, 0}, {1, "CCCC", 9.990f, 100, 0}},
         "AAAA 10.000 100 t1 c1|BBBB 9.996 100 t1 c1|CCCC 9.990 100 t2 c2", ""},
        {"seventh price and beyond tier 6", none,
         {{1, "P1", 10.00f, 1, 0}, {1, "P2", 9.99f, 1, 0}, {1, "P3", 9.98f, 1, 0}, {1, "P4", 9.97f, 1, 0},
          {1, "P5", 9.96f, 1, 0}, {1, "P6", 9.95f, 1, 0}, {1, "P7", 9.94f, 1, 0}, {1, "P8", 9.93f, 1, 0}},
         "P1 10.000 1 t1 c1|P2 9.990 1 t2 c2|P3 9.980 1 t3 c3|P4 9.970 1 t4 c4|P5 9.960 1 t5 c5|"
         "P6 9.950 1 t6 c6|P7 9.940 1 t6 c6|P8 9.930 1 t6 c6",
         ""},
        {"ECN lots of 100: a size below one lot vanishes", [](CLvl2Montage* c) { c->bSize = MSZ_ECN100; },
         {{1, "ARCA", 10.00f, 250, 0x01}, {1, "ISLD", 10.00f, 50, 0x01}, {1, "GSCO", 10.00f, 50, 0}},
         "ARCA 10.000 2 t1 c1|GSCO 10.000 50 t1 c1", ""},
        {"a maker's size 0 at its price deletes it", none,
         {{1, "AAAA", 10.00f, 100, 0}, {1, "BBBB", 9.99f, 100, 0}, {1, "AAAA", 10.00f, 0, 0}},
         "BBBB 9.990 100 t1 c1", ""},
        {"a price change moves the maker", none,
         {{1, "AAAA", 10.00f, 100, 0}, {1, "BBBB", 9.99f, 100, 0}, {1, "AAAA", 9.98f, 300, 0}},
         "BBBB 9.990 100 t1 c1|AAAA 9.980 300 t2 c2", ""},
        {"own order below a lot with both My Order options shows the negated size",
         [](CLvl2Montage* c) { c->bSize = MSZ_MYORDER100 | MSZ_ALWAYSMINE; },
         {{1, "MINE", 10.00f, 50, 0x10}, {1, "AAAA", 10.00f, 100, 0}}, "MINE 10.000 -50 t1 c20|AAAA 10.000 100 t1 c1",
         ""},
        {"own order below a lot with one My Order option vanishes", [](CLvl2Montage* c) { c->bSize = MSZ_MYORDER100; },
         {{1, "MINE", 10.00f, 50, 0x10}, {1, "AAAA", 10.00f, 100, 0}}, "AAAA 10.000 100 t1 c1", ""},
        {"closed and NYLQ quotes take their colours", none,
         {{1, "AAAA", 10.00f, 100, 0x02}, {1, "BBBB", 10.00f, 100, 0x80000}}, "AAAA 10.000 100 t1 c7|BBBB 10.000 100 t1 c27",
         ""},
        {"top tiers of the bid side", [](CLvl2Montage* c) { MontageSetTopTiers(c, 2, 'B'); },
         {{1, "AAAA", 10.00f, 1, 0}, {1, "BBBB", 9.99f, 1, 0}, {1, "CCCC", 9.98f, 1, 0}, {2, "XXXX", 10.01f, 1, 0}},
         "AAAA 10.000 1 t1 c32|BBBB 9.990 1 t2 c32|CCCC 9.980 1 t3 c3", "XXXX 10.010 1 t1 c1"},
        {"top tiers of side ' ' mark nothing",
         [](CLvl2Montage* c) {
             // Tiers are first marked on the ask so that the second call has something to undo;
             // otherwise the case would pass even if side ' ' left earlier marks standing.
             MontageSetTopTiers(c, 2, 'A');
             MontageSetTopTiers(c, 2, ' ');
         },
         {{1, "AAAA", 10.00f, 1, 0}, {2, "XXXX", 10.01f, 1, 0}}, "AAAA 10.000 1 t1 c1", "XXXX 10.010 1 t1 c1"},
        {"highlight mode 0", [](CLvl2Montage* c) { MontageSetFilterList(c, 2, "GSCO MSCO"); },
         {{1, "GSCO", 10.00f, 1, 0}, {1, "AAAA", 10.00f, 1, 0}}, "GSCO 10.000 1 t1 c29|AAAA 10.000 1 t1 c1", ""},
        {"highlight mode 1 mixes into entry 52 + tier",
         [](CLvl2Montage* c) {
             // GSCO is quoted a cent below AAAA and so falls in tier 2, which gives entry 52 + 2 =
             // 54.
             MontageSetFilterList(c, 2, "GSCO");
             MontageSetHighlightMode(c, 1);
         },
         {{1, "AAAA", 10.00f, 1, 0}, {1, "GSCO", 9.99f, 1, 0}}, "AAAA 10.000 1 t1 c1|GSCO 9.990 1 t2 c54", ""},
    };
    // The cases share one window, so each starts by undoing what an earlier set-up may have left.
    // An option added to the table has to be reset here too, or the result would depend on the
    // order of the cases.
    for (const BookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the same symbol again empties the panes; without it the makers of the last case
        // would still be in the expected rows.
        MontageSetSymbol(m, sym);
        MontageSetTopTiers(m, 0, ' ');
        MontageSetFilterList(m, 2, "");
        MontageSetHighlightMode(m, 0);
        m->bSize = 0;
        // The options must be in place before Apply, since a size option already decides whether
        // an arriving quote gets a row at all.
        c.setup(m);
        Apply(c.quotes);
        EXPECT_EQ(Rows(bid), c.bidRows);
        EXPECT_EQ(Rows(ask), c.askRows);
    }
}

TEST_F(MontageTest, WithoutADisplayFormatTheRecordsPriceCodeSetsTheTick) {
    QBuf[sym].uiFormat = 0;
    QBuf[sym].cPriceCode = 2; // prices in cents
    MontageSetSymbol(m, sym);
    Apply({{1, "AAAA", 10.00f, 1, 0}, {1, "BBBB", 9.99f, 1, 0}});
    EXPECT_EQ(Rows(bid), "AAAA 10.000 1 t1 c1|BBBB 9.990 1 t2 c2");
    QBuf[sym].cPriceCode = 0; // nothing known: whole units
    // Needed after each change of the price code: it clears the two rows and makes the montage
    // work out its tick anew.
    MontageSetSymbol(m, sym);
    Apply({{1, "AAAA", 10.00f, 1, 0}, {1, "BBBB", 9.99f, 1, 0}});
    EXPECT_EQ(Rows(bid), "AAAA 10.000 1 t1 c1|BBBB 9.990 1 t1 c1");
}

// A highlighted maker in tier 1 uses entry 53 in both mixing modes, and the mode decides what is
// written there. Mode 1 puts the tier's background as text on the highlight's background; mode 2
// puts the highlight's text on the tier's background.
TEST_F(MontageTest, HighlightModesMixColours) {
    MontageSetColorScheme(m, MONTAGE_SCHEME_CLASSIC, nullptr);
    MontageSetFilterList(m, 2, "GSCO");
    Apply({{1, "GSCO", 10.00f, 1, 0}});
    tdWinTableRec* t = bid->pTable;
    // The source colours are copied before any mode is set, so the checks compare with the
    // scheme's own entries 1 and 29.
    COLORREF tierBack = t->colorIndex[1].back, hiText = t->colorIndex[29].text, hiBack = t->colorIndex[29].back;
    MontageSetHighlightMode(m, 1);
    EXPECT_EQ(ColorAt(bid, 0), 53);
    EXPECT_EQ(t->colorIndex[53].text, tierBack);
    EXPECT_EQ(t->colorIndex[53].back, hiBack);
    MontageSetHighlightMode(m, 2);
    EXPECT_EQ(ColorAt(bid, 0), 53);
    EXPECT_EQ(t->colorIndex[53].text, hiText);
    EXPECT_EQ(t->colorIndex[53].back, tierBack);
    // The call reports -1 and still takes effect: the row leaves the mixed entry 53 for the plain
    // highlight entry 29.
    EXPECT_EQ(MontageSetHighlightMode(m, 7), -1); // another value is mode 0
    EXPECT_EQ(ColorAt(bid, 0), 29);
}

// The quote filter's rules, in order: each case a set-up and whether the quote is hidden.
TEST_F(MontageTest, QuoteFilterRulesInOrder) {
    struct FilterCase {
        const char* name;
        std::function<void(CLvl2Montage*)> setup;
        Quote quote;
        bool hidden;
    };
    auto none = [](CLvl2Montage*) {};
    // The mask constants are bits of one 32-bit value, and abMask holds it byte by byte from the
    // lowest, hence the shifts by 8 for abMask[1] and by 16 for abMask[2]. The order of the rules
    // shows in flags 0x4010: the kind 0x4000 alone hides a quote, but the own-order bit 0x10 is
    // judged first and keeps it, until MMASK_OWNHIDDEN is set. Excluding makers goes by the second
    // letter, so GSCO is hidden and Arca is not.
    const FilterCase cases[] = {
        {"plain maker shown", none, {1, "GSCO", 10, 1, 0}, false},
        {"hidden kind 0x4000", none, {1, "GSCO", 10, 1, 0x4000}, true},
        {"own order shown unless hidden by the window", none, {1, "MINE", 10, 1, 0x4010}, false},
        {"own order hidden by mask 0x10", [](CLvl2Montage* c) { c->abMask[0] = MMASK_OWNHIDDEN; }, {1, "MINE", 10, 1, 0x10}, true},
        {"Exclude ARCA BOOK and Archip", [](CLvl2Montage* c) { c->abMask[1] = MMASK_ARCA >> 8; }, {1, "Archip", 10, 1, 0}, true},
        {"Exclude BTRD BOOK and Btrdbk", [](CLvl2Montage* c) { c->abMask[2] = MMASK_BTRD >> 16; }, {1, "Btrdbk", 10, 1, 0}, true},
        {"Exclude NASDAQ BOOK and Nasdaq", [](CLvl2Montage* c) { c->abMask[1] = MMASK_NASDAQ >> 8; }, {1, "Nasdaq", 10, 1, 0}, true},
        {"Exclude NYSE RT and Nysert", [](CLvl2Montage* c) { c->abMask[1] = MMASK_NYSERT >> 8; }, {1, "Nysert", 10, 1, 0}, true},
        {"lower-case names hidden", [](CLvl2Montage* c) { c->abMask[0] = MMASK_LOWERCASE; }, {1, "arca", 10, 1, 0}, true},
        {"Exclude MM's: second letter upper case", [](CLvl2Montage* c) { c->abMask[0] = MMASK_MMS; }, {1, "GSCO", 10, 1, 0}, true},
        {"Exclude MM's keeps books", [](CLvl2Montage* c) { c->abMask[0] = MMASK_MMS; }, {1, "Arca", 10, 1, 0}, false},
        {"exclude list", [](CLvl2Montage* c) { c->bMode = MMD_EXCLUDE; MontageSetFilterList(c, 1, "MSCO GSCO"); }, {1, "GSCO", 10, 1, 0}, true},
        {"exclude list without its check", [](CLvl2Montage* c) { MontageSetFilterList(c, 1, "GSCO"); }, {1, "GSCO", 10, 1, 0}, false},
        {"include list misses", [](CLvl2Montage* c) { c->bMode = MMD_INCLUDE; MontageSetFilterList(c, 4, "MSCO"); }, {1, "GSCO", 10, 1, 0}, true},
        {"include list hits", [](CLvl2Montage* c) { c->bMode = MMD_INCLUDE; MontageSetFilterList(c, 4, "MSCO GSCO"); }, {1, "GSCO", 10, 1, 0}, false},
        {"mask shares a flag bit", [](CLvl2Montage* c) { c->abMask[1] = MMASK_OPT304 >> 8; }, {1, "GSCO", 10, 1, 0x200}, true},
        {"books only pre-market hides a maker", [](CLvl2Montage* c) { c->bSize = MSZ_BOOKSPRE; g_nMarketHoursState = 1; }, {1, "GSCO", 10, 1, 0}, true},
        {"books only pre-market keeps a book", [](CLvl2Montage* c) { c->bSize = MSZ_BOOKSPRE; g_nMarketHoursState = 1; }, {1, "ARCA", 10, 1, 0x01}, false},
        {"books only post-market outside its hours", [](CLvl2Montage* c) { c->bSize = MSZ_BOOKSPOST; g_nMarketHoursState = 1; }, {1, "GSCO", 10, 1, 0}, false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Masks, modes, lists and the market-hours state outlast a case, so they are put back to
        // nothing before each set-up. A set-up therefore has to name whatever its rule depends on.
        memset(m->abMask, 0, sizeof m->abMask);
        m->bMode = m->bSize = 0;
        g_nMarketHoursState = 0;
        // List 1 is the exclude list, 2 the highlight list and 4 the include list; 3 is no list
        // and is refused.
        for (int l : {1, 2, 4}) MontageSetFilterList(m, l, "");
        c.setup(m);
        Level2Entry e = Entry(c.quote);
        // Asks the filter directly, without putting the quote into a pane, so the answer depends
        // on the rules alone and not on rows or sizes.
        EXPECT_EQ(MontageIsQuoteHidden(m, &e), c.hidden);
    }
    // The state is a global that later tests in this process would see as well. The loop uses
    // EXPECT, so a failed case still reaches this line.
    g_nMarketHoursState = 0;
}

// The commas around a name are part of the match: "SCO" is not found within ",MSCO," because no
// comma stands before it. An empty name or an empty list matches nothing.
TEST_F(MontageTest, CommaListMatchesWholeNamesAndWildcardsFourCharacters) {
    EXPECT_TRUE(IsInCommaList(",GSCO,MSCO,", "MSCO"));
    EXPECT_FALSE(IsInCommaList(",GSCO,MSCO,", "SCO"));
    EXPECT_FALSE(IsInCommaList(",GSCOX,", "GSCO"));
    EXPECT_FALSE(IsInCommaList("", "GSCO"));
    EXPECT_FALSE(IsInCommaList(",GSCO,", ""));
    // A list whose first entry starts "__" compares four-character names with their fourth as '*'.
    EXPECT_TRUE(IsInCommaList(",__A*,", "__AB"));
    // XYAB with its fourth character replaced would be XYA*, which is in the list, but the list
    // does not begin with "__", so no wildcard is tried.
    EXPECT_FALSE(IsInCommaList(",XYA*,", "XYAB"));
}

// The setter turns the typed, space-separated text into the form IsInCommaList needs, with a comma
// before the first name and after the last. An empty text leaves a null pointer and not ",,", so
// readers of pszExclude must allow for null.
TEST_F(MontageTest, FilterListsAreCommaBounded) {
    EXPECT_EQ(MontageSetFilterList(m, 1, "GSCO MSCO"), 0);
    EXPECT_STREQ(m->pszExclude, ",GSCO,MSCO,");
    EXPECT_EQ(MontageSetFilterList(m, 1, ""), 0);
    EXPECT_EQ(m->pszExclude, nullptr);
    EXPECT_EQ(MontageSetFilterList(m, 3, "X"), -1);
}

TEST_F(MontageTest, FeedEventsReachThePanes) {
    // The feed's own records through the watcher: add, change, remove and clear.
    Level2Entry& b = g_Level2Events[0];
    // Both names are references into the shared event array, so the assignments below fill the
    // very records the callback reads: slot 0 for the bid and slot 1 for the ask.
    Level2Entry& a = g_Level2Events[1];
    b = Entry({1, "GSCO", 10.00f, 100, 0});
    a = Entry({2, "MSCO", 10.02f, 200, 0});
    // The first argument is the montage itself, passed as an integer. The 2 after it announces
    // Level 2 records; the time and sales tests pass 1 there for a print.
    MontageLevel2Callback(reinterpret_cast<intptr_t>(m), 2, 2, sym);
    MontageRefreshAll(m);
    EXPECT_EQ(Rows(bid), "GSCO 10.000 100 t1 c1");
    EXPECT_EQ(Rows(ask), "MSCO 10.020 200 t1 c1");
    // Wipes the old quotes so that the ask's record carries nothing but its event code. Event 3
    // has to empty the side without a name or a price, whereas event 1 on the bid names the maker
    // to remove.
    memset(g_Level2Events, 0, sizeof g_Level2Events);
    b = Entry({1, "GSCO", 10.00f, 100, 0});
    b.event = 1;
    a.event = 3;
    MontageLevel2Callback(reinterpret_cast<intptr_t>(m), 2, 2, sym);
    EXPECT_EQ(MontagePaneRowCount(bid), 0);
    EXPECT_EQ(MontagePaneRowCount(ask), 0);
    // The array is global, so it is left empty for whatever runs next.
    memset(g_Level2Events, 0, sizeof g_Level2Events);
}

// The feed's own path: a book (44, 85, 45) and then a maker's quote record (the id "MMAA" as
// octal pairs of six-bit characters).
TEST_F(MontageTest, FeedBookAndMakerRecordsMoveTheRows) {
    // The edge records 44 and 45 enclose the rows of a book, and each row 85 gives one maker's
    // bid, ask, bid size and ask size. The single row thus feeds both panes.
    Dispatch(44, L2BookEdge("IBM"));
    Dispatch(85, L2BookRow("IBM", "MMAA", 163.25f, 163.35f, 500, 300));
    Dispatch(85, L2BookRow("IBM", "MMAB", 163.27f, 163.31f, 200, 100));
    Dispatch(45, L2BookEdge("IBM"));
    MontageRefreshAll(m);
    EXPECT_EQ(Rows(bid), "MMAB 163.270 200 t1 c1|MMAA 163.250 500 t2 c2");
    EXPECT_EQ(Rows(ask), "MMAB 163.310 100 t1 c1|MMAA 163.350 300 t2 c2");
    // In the id each pair of octal digits is a letter's place in the alphabet: 15 is 13, M, and 01
    // is A. The prices come without a decimal point, 16330 for 163.30. MMAA's bid of 163.30 now
    // beats MMAB's 163.27 and moves to the top, while its ask of 163.32 still stands behind
    // 163.31.
    Feed(Rec(10, "IBMf2f66,15150101q16330p700r16332x400"));
    MontageRefreshAll(m);
    EXPECT_EQ(Rows(bid), "MMAA 163.300 700 t1 c1|MMAB 163.270 200 t2 c2");
    EXPECT_EQ(Rows(ask), "MMAB 163.310 100 t1 c1|MMAA 163.320 400 t2 c2");
}

TEST_F(MontageTest, OwnerHearsAppliedQuotes) {
    // Static because the callback is a lambda without captures, which is what lets it pass as a
    // plain function pointer. A static vector keeps its contents when the test is repeated in one
    // process, hence the clear.
    static std::vector<int> codes;
    codes.clear();
    // Table notifications reach the owner too (as WM_COMMAND and WM_NOTIFY); the codes are above them.
    MontageSetOwner(m, [](void*, int nCode, int, void*) {
        if (nCode >= MONTAGE_NOTIFY_LEVEL1) codes.push_back(nCode);
        return 0;
    }, nullptr);
    Apply({{1, "GSCO", 10.00f, 100, 0}});
    Level2Entry e = Entry({1, "GSCO", 10.00f, 100, 0});
    MontagePaneRemoveQuote(bid, &e);
    // One code for the quote applied and one for its removal; the refreshes inside Apply must not
    // add any.
    EXPECT_EQ(codes, (std::vector<int>{MONTAGE_NOTIFY_QUOTE, MONTAGE_NOTIFY_QUOTE}));
    // Detaches the callback before the window is destroyed, so that nothing sent during the
    // teardown reaches it.
    MontageSetOwner(m, nullptr, nullptr);
}

// Side and cMMID are the key. On a hit the call returns the row's position and fills the caller's
// record with the rest of the row, so the record is both question and answer.
TEST_F(MontageTest, FindRowCopiesTheRow) {
    Apply({{1, "GSCO", 10.00f, 100, 0}, {1, "MSCO", 9.99f, 300, 0}});
    Level2Entry e;
    memset(&e, 0, sizeof e);
    e.side = 1;
    strcpy(e.cMMID, "MSCO");
    EXPECT_EQ(MontageFindRow(m, &e), 1);
    EXPECT_EQ(e.iSize, 300);
    // The record still holds MSCO's price and size from the hit, so the miss shows that the name
    // decides and not the other fields.
    strcpy(e.cMMID, "NONE");
    EXPECT_EQ(MontageFindRow(m, &e), -1);
}

// ---- composite option rows ----
TEST_F(MontageTest, CompositeOptionRowsAndRootRow) {
    int u = sym;
    int opt = Add("IBMAX#");
    ASSERT_GT(opt, 0);
    QBuf[opt].uiFormat = 0x200;
    // The product type and the link to the underlying have to be there before MontageSetSymbol,
    // which then takes the symbol for an option and finds the root row's data through the link.
    QExt[opt].eProductType = PRODUCTTYPE_OPTION;
    QBuf[opt].nLinkedSymbol = u;
    QBuf[u].fLast = 163.5f;
    QBuf[u].fBid = 163.4f;
    QBuf[u].fAsk = 163.6f;
    // The underlying's sizes are in shares and the root row shows them in hundreds: 500 becomes 5
    // and 1200 becomes 12. The exchanges' own sizes, 10 and 20 for CBOE, are shown as they come.
    QBuf[u].fBidsize = 500;
    QBuf[u].fAsksize = 1200;
    MontageSetDisplayFlags(m, MDF_BIDASK | MDF_OPTCOMPOSITE | MDF_OPTPANE | MDF_OPTROOT);
    MontageSetSymbol(m, opt);
    ASSERT_TRUE(MontageComposite(m));
    CLvl2MontagePane* o = GetMontagePane(m, MONTAGE_PANE_OPTION);
    Level2Entry q = Entry({1, "CBOE", 5.20f, 10, 0});
    q.bookLetter = 'c';
    MontagePaneApplyQuote(bid, &q);
    q = Entry({2, "CBOE", 5.30f, 20, 0});
    q.bookLetter = 'c';
    MontagePaneApplyQuote(ask, &q);
    q = Entry({1, "ISEX", 5.10f, 5, 0});
    q.bookLetter = 'i';
    MontagePaneApplyQuote(bid, &q);
    MontageRefreshAll(m);
    // The summary row heads both panes: the best price and the first tier's size.
    EXPECT_EQ(Rows(bid), "COMP 5.200 10 t0 c31|CBOE 5.200 10 t1 c1|ISEX 5.100 5 t2 c2");
    EXPECT_EQ(Rows(ask), "COMP 5.300 20 t0 c31|CBOE 5.300 20 t1 c1");
    // The root row and one row for each exchange, not for each quote: CBOE's bid and ask came
    // separately and met in one row.
    ASSERT_EQ(MontagePaneRowCount(o), 3);
    MontageOptionRow r;
    ASSERT_TRUE(MontagePaneReadRow(o, 0, &r));
    EXPECT_STREQ(r.Exch, "IBM      Root");
    EXPECT_EQ(r.MMID[0], 0);
    EXPECT_FLOAT_EQ(r.Last, 163.5f);
    EXPECT_EQ(r.bSize, 5);
    EXPECT_EQ(r.aSize, 12);
    EXPECT_EQ(ColorAt(o, 0), 40);
    ASSERT_TRUE(MontagePaneReadRow(o, 1, &r));
    EXPECT_STREQ(r.MMID, "ISEX"); // a new exchange goes in under the root row
    EXPECT_EQ(ColorAt(o, 1), 44);
    ASSERT_TRUE(MontagePaneReadRow(o, 2, &r));
    EXPECT_STREQ(r.MMID, "CBOE");
    EXPECT_FLOAT_EQ(r.Bid, 5.20f);
    EXPECT_FLOAT_EQ(r.Ask, 5.30f);
    EXPECT_EQ(r.bSize, 10);
    EXPECT_EQ(r.aSize, 20);
    EXPECT_EQ(ColorAt(o, 2), 43);
    EXPECT_EQ(m->nOptionRows, 3);
}

// ---- time and sales ----
void SetPrint(int nHour, int nMin, float fPrice, int nSize, int nState, const char* pszSymbol) {
    // A print travels in the global g_FeedEvent, which the pane reads for itself;
    // TimeSalesPaneAddPrint gets no print as an argument. Every field the tests rely on is
    // therefore written each time, so nothing of the last print is left in them.
    g_FeedEvent.nHour = nHour;
    g_FeedEvent.nMin = nMin;
    g_FeedEvent.nSec = 0;
    g_FeedEvent.fPrice = fPrice;
    g_FeedEvent.nSize = nSize;
    g_FeedEvent.nState = nState;
    g_FeedEvent.uiFormat = 0x200;
    snprintf(g_FeedEvent.szSymbol, sizeof g_FeedEvent.szSymbol, "%s", pszSymbol);
}

TEST_F(MontageTest, TimeAndSalesSeparatorsColoursAndHundredRows) {
    // The quote of 10.00 to 10.10 sets the limits for the colours, and the last price above the
    // previous one decides the case of a print exactly at the ask.
    QBuf[sym].fBid = 10.00f;
    QBuf[sym].fAsk = 10.10f;
    QBuf[sym].fLast = 10.05f;
    QBuf[sym].fPrevLast = 10.00f;
    struct PrintCase {
        int min;
        float price;
        int state;
        int color;
    };
    const PrintCase prints[] = {
        {30, 10.05f, 0, 12}, // strictly between bid and ask
        {30, 10.20f, 0, 10}, // above the ask
        {31, 9.90f, 0, 11},  // below the bid
        {31, 10.10f, 0, 8},  // at the ask: the last rose
        {31, 10.10f, 15, 30},
    };
    // The pane puts the newest print on top, so position 0 is the one just added. The pane's
    // remembered last colour has to agree with it after every print.
    for (const PrintCase& p : prints) {
        SetPrint(9, p.min, p.price, 100, p.state, "IBM");
        MontageLevel2Callback(reinterpret_cast<intptr_t>(m), 1, 2, sym);
        EXPECT_EQ(ColorAt(ts, 0), p.color);
        EXPECT_EQ(TimeSalesPaneLastColor(ts), p.color);
    }
    // A separator is added before the first print of a new minute and so ends up just below it.
    // Reading from the bottom gives 09:30, its two prints, 09:31, its three prints.
    EXPECT_EQ(Texts(ts), "10.10 *100|10.10 *100|9.90 *100|---09:31---|10.20 *100|10.05 *100|---09:30---");
    EXPECT_EQ(ColorAt(ts, 3), 40);
    // A quote change (no print) and another symbol's print add nothing.
    g_FeedEvent.nState = FEV_QUOTE;
    MontageLevel2Callback(reinterpret_cast<intptr_t>(m), 1, 2, sym);
    SetPrint(9, 31, 10.0f, 1, 0, "MSFT");
    MontageLevel2Callback(reinterpret_cast<intptr_t>(m), 1, 2, sym);
    // Still the five prints and two separators from above.
    EXPECT_EQ(MontagePaneRowCount(ts), 7);
    // These prints go straight to the pane without the callback. With 7 rows already there, 120
    // more would make 127; the pane holds 100 and drops the oldest, and the size, which is the
    // loop counter, shows 119 on top.
    for (int i = 0; i < 120; i++) {
        SetPrint(9, 31, 10.05f, i, 0, "IBM");
        TimeSalesPaneAddPrint(ts);
    }
    EXPECT_EQ(MontagePaneRowCount(ts), 100);
    EXPECT_EQ(Texts(ts, 1), "10.05 *119");
    // Leaves the global event without a print for the tests that follow.
    g_FeedEvent.nState = FEV_NONE;
}

// Both montages follow the same symbol and read the same global event, so the last colour is the
// one thing that can differ: a print added to the first pane must leave the second at its starting
// value 40.
TEST_F(MontageTest, TwoPanesKeepTheirOwnLastColour) {
    HWND h2 = CreateWindowExA(0, LVL2MONTAGE_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    CLvl2Montage* m2 = MontageFromWindow(h2);
    ASSERT_NE(m2, nullptr);
    MontageSetSymbol(m2, sym);
    CLvl2MontagePane* ts2 = GetMontagePane(m2, MONTAGE_PANE_TSALES);
    QBuf[sym].fBid = 10.00f;
    QBuf[sym].fAsk = 10.10f;
    QBuf[sym].fLast = QBuf[sym].fPrevLast = 10.0f;
    SetPrint(9, 30, 10.20f, 100, 0, "IBM");
    TimeSalesPaneAddPrint(ts);
    EXPECT_EQ(TimeSalesPaneLastColor(ts), 10);
    EXPECT_EQ(TimeSalesPaneLastColor(ts2), 40);
    // At the ask with an unchanged last: no rule applies, so the pane's own last colour stays.
    SetPrint(9, 30, 10.10f, 100, 0, "IBM");
    TimeSalesPaneAddPrint(ts2);
    EXPECT_EQ(TimeSalesPaneLastColor(ts2), 40);
    EXPECT_EQ(ColorAt(ts2, 0), 0); // colour 40 is not written
    // The very same print as for the second pane, with another result: this pane last used colour
    // 10, and as no rule applies, the new row repeats it.
    TimeSalesPaneAddPrint(ts);
    EXPECT_EQ(ColorAt(ts, 0), 10);
    DestroyWindow(h2);
    g_FeedEvent.nState = FEV_NONE;
}

// ---- heat map ----
class HeatMapTest : public MontageTest {
protected:
    // Shows the heat map and sends WM_SIZE so that the strip gets its place, then has it painted.
    // UpdateWindow makes the window paint before it returns; without it the capture could hold old
    // pixels.
    Pixels Strip(CLvl2MontagePane* p) {
        MontageSetDisplayFlags(m, MDF_BIDASK | MDF_HEATMAP);
        SendMessageA(hMontage, WM_SIZE, 0, MAKELPARAM(600, 300));
        EXPECT_TRUE(IsWindowVisible(p->hHeatMap));
        InvalidateRect(p->hHeatMap, nullptr, TRUE);
        UpdateWindow(p->hHeatMap);
        return CaptureClient(p->hHeatMap);
    }
    // Runs of one colour along the strip's middle row: (colour, length) from the left.
    static std::vector<std::pair<COLORREF, int>> Runs(const Pixels& px, int x0, int x1) {
        // Neighbouring pixels of equal colour become one run, so a test can read each maker's
        // share of the strip as a width. x1 itself is not included.
        std::vector<std::pair<COLORREF, int>> runs;
        int y = px.height / 2 + 1;
        for (int x = x0; x < x1; x++) {
            COLORREF c = px.At(x, y);
            if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
            runs.back().second++;
        }
        return runs;
    }
};

TEST_F(HeatMapTest, WidthsBySizeGreyWhenEmptyPivotMirrorsOnlyTheBid) {
    // The bid holds 300 + 100 shares, so the best price fills three quarters of the strip. The ask
    // has the same sizes the other way round and starts with one quarter.
    Apply({{1, "AAAA", 10.00f, 300, 0}, {1, "BBBB", 9.99f, 100, 0}, {2, "XXXX", 10.01f, 100, 0},
           {2, "YYYY", 10.02f, 300, 0}});
    Pixels px = Strip(bid);
    ASSERT_FALSE(px.Empty());
    int inner = px.width - 4; // a 2-pixel frame either side
    // The second index 1 picks a level's background colour, the one the strip is painted with.
    COLORREF l1 = m->aLevelColors[1][1], l2 = m->aLevelColors[2][1];
    // Starts and ends two pixels inside, so the black frame does not count as a run. The widths
    // below are allowed to be off by two pixels for rounding.
    auto runs = Runs(px, 2, px.width - 2);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, l1);
    EXPECT_NEAR(runs[0].second, (px.width - 2) * 3 / 4, 2);
    EXPECT_EQ(runs[1].first, l2);
    EXPECT_EQ(px.At(0, px.height / 2), RGB(0, 0, 0)); // the frame
    (void)inner;

    // Pivot: the bid's strip starts from the right, the ask's does not move.
    MontageHeatMapCommand(m, IDM_HEATMAP_PIVOT);
    px = Strip(bid);
    runs = Runs(px, 2, px.width - 2);
    EXPECT_EQ(runs.back().first, l1);
    EXPECT_NEAR(runs.back().second, (px.width - 2) * 3 / 4, 2);
    Pixels pa = Strip(ask);
    auto ra = Runs(pa, 2, pa.width - 2);
    EXPECT_EQ(ra[0].first, l1);
    EXPECT_NEAR(ra[0].second, (pa.width - 2) / 4, 2);

    // Every row closed: nothing to size, a grey strip.
    MontageSetSymbol(m, sym);
    // Flag 0x02 marks the quote as closed. The row exists but adds no width, so the strip must be
    // mostly grey and show nothing of the first level's colour.
    Apply({{1, "AAAA", 10.00f, 300, 0x02}});
    px = Strip(bid);
    EXPECT_GT(px.Count(RGB(128, 128, 128)), px.width * (px.height - 2) / 2);
    EXPECT_EQ(px.Count(l1), 0);
}

// ---- layout ----
TEST_F(MontageTest, LayoutEdgeCases) {
    // Turns a screen rectangle into the montage's client coordinates, handing the RECT over as two
    // points, so that the results can be compared with the 600 by 300 given to WM_SIZE.
    auto rectOf = [&](HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, hMontage, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    MontageSetDisplayFlags(m, MDF_BIDASK | MDF_TSALES);
    SendMessageA(hMontage, WM_SIZE, 0, MAKELPARAM(600, 300));
    EXPECT_EQ(rectOf(m->hVertBar).left, 500);
    // Dragging the vertical bar: the time-and-sales width follows the bar.
    SetWindowPos(m->hVertBar, nullptr, 420, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // WM_SIZE's first parameter names the bar that moved, so the layout takes the new width from
    // the bar's position. With 0 it does the opposite and places the bar by the stored width.
    SendMessageA(hMontage, WM_SIZE, IDC_MONTAGE_VBAR, MAKELPARAM(600, 300));
    int nH, nV;
    MontageGetSplitters(m, &nH, &nV);
    // The stored value is measured from the right edge: 600 - 420 = 180. The bar is 5 wide, so
    // time and sales begins at 425, and the ask ends where the bar starts.
    EXPECT_EQ(nV, 180);
    EXPECT_EQ(rectOf(ts->hTable).left, 425);
    EXPECT_EQ(rectOf(ask->hTable).right, 420);

    // Flags neither exactly 0x80 nor with 0x8000: the bar goes off the right edge.
    MontageSetDisplayFlags(m, MDF_BIDASK | MDF_HEATMAP);
    SendMessageA(hMontage, WM_SIZE, 0, MAKELPARAM(600, 300));
    EXPECT_EQ(rectOf(m->hVertBar).left, 600);
    EXPECT_EQ(rectOf(ask->hTable).right, 600);
    EXPECT_FALSE(IsWindowVisible(ts->hTable));

    // Bid and ask hidden: the horizontal bar is hidden at row height - 5, or -5 without heat map.
    int nRow = WtGet(GetMontageOptionTable(m), WT_ROW_HEIGHT, 0, nullptr);
    MontageSetDisplayFlags(m, MDF_HEATMAP | MDF_TSALES);
    SendMessageA(hMontage, WM_SIZE, 0, MAKELPARAM(600, 300));
    EXPECT_FALSE(IsWindowVisible(m->hHorzBar));
    // Even while hidden the bar keeps a position, placed so that 5 more pixels reach the end of
    // the heat map's row, or 0 when there is no heat map.
    EXPECT_EQ(m->rcHorzBar.top, nRow - 5);
    MontageSetDisplayFlags(m, MDF_TSALES);
    SendMessageA(hMontage, WM_SIZE, 0, MAKELPARAM(600, 300));
    EXPECT_EQ(m->rcHorzBar.top, -5);
    EXPECT_FALSE(IsWindowVisible(bid->hTable));
}

TEST_F(MontageTest, OptionAreaIsRowsTimesHeightPlus8UnlessLoaded) {
    int opt = Add("IBMAX#");
    QExt[opt].eProductType = PRODUCTTYPE_OPTION;
    QBuf[opt].nLinkedSymbol = sym;
    MontageSetDisplayFlags(m, MDF_BIDASK | MDF_OPTPANE | MDF_OPTROOT);
    MontageSetSymbol(m, opt);
    // Two exchanges on the bid alone are enough, since a quote on one side already creates the
    // exchange's option row.
    for (const char* id : {"CBOE", "ISEX"}) {
        Level2Entry q = Entry({1, id, 5.0f, 1, 0});
        MontagePaneApplyQuote(bid, &q);
    }
    SendMessageA(hMontage, WM_SIZE, 0, MAKELPARAM(600, 300));
    int nRow = WtGet(GetMontageOptionTable(m), WT_ROW_HEIGHT, 0, nullptr);
    int nH, nV;
    MontageGetSplitters(m, &nH, &nV);
    EXPECT_EQ(nH, 3 * nRow + 8); // the root row and two exchanges
    // The option area lies at the bottom, so its height is counted up from the lower edge.
    EXPECT_EQ(m->rcHorzBar.top, 300 - nH);
    // A loaded value of 0 or more wins.
    MontageSetSplitters(m, 0, 100);
    SendMessageA(hMontage, WM_SIZE, 0, MAKELPARAM(600, 300));
    MontageGetSplitters(m, &nH, &nV);
    EXPECT_EQ(nH, 0);
    EXPECT_EQ(m->rcHorzBar.top, 300);
}

// ---- settings files ----
TEST_F(MontageTest, SettingsFilesKeepSplittersAndDestroyDeletesItsOwn) {
    // The current directory is the throw-away installation (the fixture's InstallDir).
    MontageSetSplitters(m, 77, 140);
    ASSERT_TRUE(SaveMontageSettings(MontageSettingsFiles(m), "Desk1"));
    ASSERT_TRUE(dir_->Exists("Desk1.L2"));
    // Changes both values after saving, so that 77 and 140 can come back from nowhere but the
    // file.
    MontageSetSplitters(m, -1, 100);
    ASSERT_TRUE(LoadMontageSettings(MontageSettingsFiles(m), "Desk1"));
    int nH, nV;
    MontageGetSplitters(m, &nH, &nV);
    EXPECT_EQ(nH, 77);
    EXPECT_EQ(nV, 140);
    EXPECT_STREQ(MontageGetSettingsName(m), "Desk1");
    EXPECT_FALSE(m->bFirstLayout) << "a stored height wins over the first layout's";

    // A window's own settings ("name#text") go with it: exactly the names ending in text ".L2".
    for (const char* f : {"A#W7.L2", "BW7.L2", "W7.L2x", "W77.L2", "LVL2Montage.L2"}) ASSERT_TRUE(dir_->Write(f, "x"));
    MontageSetSettingsName(m, "Desk#W7");
    // The files are deleted as the window is destroyed. The handle is then cleared, and m and the
    // pane pointers are not used past this point; TearDown still destroys the host.
    DestroyWindow(hMontage);
    hMontage = nullptr;
    EXPECT_FALSE(dir_->Exists("A#W7.L2"));
    EXPECT_FALSE(dir_->Exists("BW7.L2"));
    EXPECT_TRUE(dir_->Exists("W7.L2x"));
    EXPECT_TRUE(dir_->Exists("W77.L2"));
    EXPECT_TRUE(dir_->Exists("LVL2Montage.L2"));
}

// ---- colour schemes ----
TEST_F(MontageTest, SchemeEntries) {
    // Colours are written as COLORREF values, blue first and red last: 0xD5EFFF is red FF, green
    // EF, blue D5.
    struct SchemeCase {
        int scheme;
        int entry;
        COLORREF text, back;
    };
    const SchemeCase cases[] = {
        {MONTAGE_SCHEME_CLASSIC, 1, 0x000000, 0xD5EFFF},  {MONTAGE_SCHEME_CLASSIC, 6, 0xBFEFEF, 0x710B63},
        {MONTAGE_SCHEME_CLASSIC, 29, 0xFFFFFF, 0xFF0000}, {MONTAGE_SCHEME_DEFAULT, 1, 0xFFFFFF, 0x6A0000},
        {MONTAGE_SCHEME_DEFAULT, 0, 0x000000, 0xC8D0D4},  {MONTAGE_SCHEME_DEFAULT, 41, 0x00FFFF, 0x000000},
        {MONTAGE_SCHEME_BASIC, 1, 0x000000, 0x00FFFF},    {MONTAGE_SCHEME_BASIC, 4, 0x00B1FF, 0x000000},
        {MONTAGE_SCHEME_BASIC, 6, 0xFFFFFF, 0xFFBF59},    {MONTAGE_SCHEME_EXTENDED, 1, 0xFFFFFF, 0xA42F56},
        {MONTAGE_SCHEME_EXTENDED, 5, 0xFFFFFF, 0x8F7E6A}, {MONTAGE_SCHEME_EXTENDED, 7, 0x000000, 0xC0C0C0},
        {MONTAGE_SCHEME_EXTENDED, 50, 0x80FF80, 0x000000},
    };
    for (const SchemeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme << " entry " << c.entry);
        // The schemes are applied one after another to the same window, so each has to overwrite
        // the entries of the one before it.
        MontageSetColorScheme(m, c.scheme, nullptr);
        tdWtColorIndexRec e;
        ASSERT_EQ(WtGetColorIndex(bid->pTable, c.entry, &e), 0);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.back, c.back);
        // Every scheme carries the Classic names and numbers.
        EXPECT_STREQ(e.name, GetMontageColorTable()[c.entry].name);
        EXPECT_EQ(e.value, GetMontageColorTable()[c.entry].value);
    }
    EXPECT_STREQ(GetMontageColorTable()[30].name, "Special Trade Condition");
    // The table takes this background from the system at run time, so it is compared with
    // GetSysColor and not with a fixed value.
    EXPECT_EQ(GetMontageColorTable()[0].back, GetSysColor(COLOR_BTNFACE));
    // Time and sales: entry 0 white on black; the heat map takes the bid's level colours.
    MontageSetColorScheme(m, MONTAGE_SCHEME_CLASSIC, nullptr);
    EXPECT_EQ(ts->pTable->colorIndex[0].text, RGB(255, 255, 255));
    EXPECT_EQ(ts->pTable->colorIndex[0].back, RGB(0, 0, 0));
    EXPECT_EQ(m->aLevelColors[1][1], (COLORREF)0xD5EFFF);
    // An unknown id clears the entries.
    MontageSetColorScheme(m, 4242, nullptr);
    tdWtColorIndexRec e;
    // A result other than 0 means the table has no such entry. The unknown scheme must not leave
    // the Classic colours standing.
    EXPECT_NE(WtGetColorIndex(bid->pTable, 1, &e), 0);
}

// One options record feeds four places: the display flags, the size and mode bytes, the filter
// mask and the exclude list. The values are compared whole, so a bit set by mistake fails as
// surely as a missing one.
TEST_F(MontageTest, PreferencesBecomeFlagsAndOptionBytes) {
    tdLevel2Options o;
    memset(&o, 0, sizeof o);
    o.nTimeAndSales = kL2TimeSalesShown;
    o.nDisplayMontage = 1;
    o.nHeatIndex = 1;
    // Hiding the option data is why none of the option flags appears in the expected display
    // flags.
    o.nHideOptionData = 1;
    o.sAltBookNames = 1;
    o.nExcludeMMs = 1;
    o.sExcludeArcaBook = 1;
    o.sECNSize100s = 1;
    o.bFlags2 = kL2F2AlwaysMyOrders;
    o.bFlags1 = kL2F1ExcludeBtrd;
    strcpy(o.szExcludeList, "GSCO MSCO");
    o.sUseExcludeList = 1;
    MontageApplyPrefs(m, &o);
    EXPECT_EQ(MontageGetDisplayFlags(m), (uint32_t)(MDF_TSALES | MDF_BIDASK | MDF_HEATMAP | MDF_ALTNAMES));
    EXPECT_EQ(m->bSize, MSZ_ECN100 | MSZ_ALWAYSMINE);
    EXPECT_EQ(m->bMode, MMD_EXCLUDE);
    EXPECT_EQ(MontageMask(m), (uint32_t)(MMASK_MMS | MMASK_ARCA | MMASK_BTRD));
    EXPECT_STREQ(m->pszExclude, ",GSCO,MSCO,");
    // Installation types 3, 120, 125, 137 and 140 show special ECN quotes by the book rules.
    int nKept = g_Host.nInstallType;
    for (int t : {3, 120, 125, 137, 140, 121}) {
        g_Host.nInstallType = t;
        MontageApplyPrefs(m, &o);
        EXPECT_EQ((m->bMode & MMD_SPECIALINSTALL) != 0, t != 121) << t;
    }
    g_Host.nInstallType = nKept;
}

} // namespace
