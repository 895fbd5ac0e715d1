// The rows of the order confirmation kinds and the texts they share: each kind built from a
// fixture of the records its ticket hands over, its rows read back by caption and value, their
// colours by index.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "StrategyRec.h"
#include "batch/PairsOrder.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "options/ZedadiDivir.h"
#include "orders/AlgoParams.h"
#include "orders/ConfirmKinds.h"
#include "orders/CxlRepConfirmDlg.h"
#include "orders/TradeRecords.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "frame/SizeBar.h"
#include "orders/LayoutControls.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VovoButton.h"
#include "WinTbl.h"

using kdtest::ModalScript;

namespace {

SYSTEMTIME s_now;
void TestClock(SYSTEMTIME* p) { *p = s_now; }

void SetUtc(int nHour, int nMinute, int nSecond = 0)
{
    memset(&s_now, 0, sizeof s_now);
    s_now.wYear = 2026;
    s_now.wMonth = 12;
    s_now.wDay = 19;
    s_now.wHour = (WORD)nHour;
    s_now.wMinute = (WORD)nMinute;
    s_now.wSecond = (WORD)nSecond;
}

// Option facts of the fixture's symbols, by symbol index.
struct OptionFixture {
    int nIndex;
    ConfirmOptionFacts facts;
};
std::vector<OptionFixture> s_options;
bool TestOptionFacts(int nIndex, ConfirmOptionFacts* pOut)
{
    for (const OptionFixture& o : s_options)
        if (o.nIndex == nIndex) {
            *pOut = o.facts;
            return true;
        }
    return false;
}

int Symbol(const char* pszName, const char* pszCompany)
{
    if (!QBuf) {
        EXPECT_EQ(0, InitSymbolTable());
    }
    char sz[32];
    strcpy(sz, pszName);
    int n = LookupSymbolIndex(sz, 0);
    if (n <= 0)
        n = AddSymbol(pszName, 0);
    EXPECT_TRUE(IsSymbolIndex(n)) << pszName;
    strncpy(QBuf[n].szSymbol, pszName, sizeof QBuf[n].szSymbol - 1);
    QBuf[n].uiFormat = 0x200;
    strncpy(QExt[n].szCompanyName, pszCompany, sizeof QExt[n].szCompanyName - 1);
    EXPECT_EQ(n, LookupSymbolIndex(sz, 0)) << pszName;
    return n;
}

// The rows a kind adds, kept as the tables would hold them (order table and algo table apart).
struct Row {
    std::string caption, value;
    int nFlags, nValueColor, nCaptionColor;
};

template <class Kind> class Recorded : public Kind {
public:
    using Kind::Kind;
    std::vector<Row> order, algo;

    int AddRow(const char* pszCaption, const char* pszValue, int nFlags, int nValueColor, int nCaptionColor) override
    {
        std::vector<Row>& t = (nFlags & CONFIRM_ROW_ORDER) ? order : algo;
        t.push_back({pszCaption ? pszCaption : "", pszValue ? pszValue : "", nFlags, nValueColor, nCaptionColor});
        return (int)t.size() - 1;
    }
    int InsertRowAfter(int nRow, const char* pszCaption, const char* pszValue, int nFlags, int nValueColor,
                       int nCaptionColor) override
    {
        std::vector<Row>& t = (nFlags & CONFIRM_ROW_ORDER) ? order : algo;
        size_t n = nRow < 0 ? t.size() : (size_t)nRow + 1;
        t.insert(t.begin() + (n > t.size() ? t.size() : n),
                 {pszCaption ? pszCaption : "", pszValue ? pszValue : "", nFlags, nValueColor, nCaptionColor});
        return (int)n;
    }
    const Row* Find(const std::string& caption, bool bAlgo = false) const
    {
        for (const Row& r : bAlgo ? algo : order)
            if (r.caption == caption)
                return &r;
        return nullptr;
    }
    std::string Value(const std::string& caption, bool bAlgo = false) const
    {
        const Row* r = Find(caption, bAlgo);
        return r ? r->value : "(none)";
    }
    std::vector<std::string> Captions(bool bAlgo = false) const
    {
        std::vector<std::string> v;
        for (const Row& r : bAlgo ? algo : order)
            v.push_back(r.caption);
        return v;
    }
    const std::vector<int>& LateRows() const { return this->m_lateRows; }
    const char* Header() const { return this->m_szSectionHeader; }
    const char* Title() const { return this->m_szTitle; }
    int NewLegRow(int i) const { return this->m_aNewLegRows[i]; }
    int Width() const { return this->m_nWidth; }
    int Height() const { return this->m_nHeight; }
};

tdOrderFormRec Form(const char* pszSymbol, int nAction, int nShares, int nType)
{
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    strcpy(f.szUser, "TRADER1");
    strcpy(f.szAccount, "ACC1");
    strcpy(f.szSymbol, pszSymbol);
    strcpy(f.szRoute, "ARCA");
    f.bAction = (uint8_t)nAction;
    f.nShares = nShares;
    f.bOrderType = (uint8_t)nType;
    f.fPrice = 25.5f;
    return f;
}

class ConfirmRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUtc(14, 5, 9);
        SetConfirmClock(TestClock);
        SetConfirmOptionFactsSource(TestOptionFacts);
        s_options.clear();
        g_bMuteRegistration = true;
        g_Host.nInstallType = 1;
        m_nIbm = Symbol("IBM", "International Business Machines");
        m_nCall = Symbol("IBM LC#", "IBM option");
        m_nPut = Symbol("IBM XP#", "IBM option");
        OptionFixture call = {m_nCall, {}};
        strcpy(call.facts.szRoot, "IBM");
        call.facts.nExpiration = 20261218;
        call.facts.dStrike = 150;
        call.facts.cPutCall = 'C';
        strcpy(call.facts.szDescription, "Weekly");
        s_options.push_back(call);
        OptionFixture put = {m_nPut, {}};
        strcpy(put.facts.szRoot, "IBM");
        put.facts.nExpiration = 20261218;
        put.facts.dStrike = 142.5;
        put.facts.cPutCall = 'P';
        s_options.push_back(put);
    }
    void TearDown() override
    {
        SetConfirmClock(nullptr);
        SetConfirmOptionFactsSource(nullptr);
        g_bMuteRegistration = false;
        g_Host.nInstallType = 0;
    }
    int m_nIbm = 0, m_nCall = 0, m_nPut = 0;
};

// A limit buy of 100 whose extension carries an algorithm text, with its rows built.
struct TextOrder {
    TextOrder(const char* pszText, int nIndex) : f(Form("IBM", 1, 100, 2)), e(), dlg(nullptr, &f, &e, nIndex)
    {
        e.pszAlgoText = pszText;
        dlg.CreateListItems();
    }
    tdOrderFormRec f;
    tdOrderExtRec e;
    Recorded<COrderConfirmDlg> dlg;
};

// ---- shared texts ----

TEST_F(ConfirmRows, TimeIsFiveHoursBehindUniversalTimeBesideTheUniversalDate)
{
    struct Case { int h, m, s; const char* time; };
    const Case cases[] = {{0, 30, 0, "19:30:00"}, {5, 30, 0, "00:30:00"}, {4, 59, 59, "23:59:59"},
                          {23, 1, 2, "18:01:02"}};
    for (const Case& c : cases) {
        SetUtc(c.h, c.m, c.s);
        char szTime[CONFIRM_TEXT], szDate[CONFIRM_TEXT];
        FormatConfirmTime(szTime);
        FormatConfirmDate(szDate);
        EXPECT_STREQ(c.time, szTime) << c.h << ":" << c.m;
        EXPECT_STREQ("12/19/2026", szDate) << "the date stays the universal one at " << c.h << ":" << c.m;
    }
}

TEST_F(ConfirmRows, OrderTypeTextTakesTheLastMatchingVariant)
{
    struct Case { int type; unsigned typeFlags, peg; float offset; const char* text; };
    const Case cases[] = {
        {1, 0, 0, 0, "MKT"},          {1, 0x04, 0, 0, "MOO"},         {1, 0x0C, 0, 0, "MOC"},
        {2, 0, 0, 0, "LMT"},          {2, 0x40, 0, 0, "NDirect+"},    {2, 0, 0x10, 2.0f, "Peg-Prime"},
        {2, 0, 0, 2.0f, "Peg-Best"},  {2, 0, 0x08, 25.0f, "Peg-Mid"}, {2, 0, 0, 25.0f, "Disc-Lmt"},
        {2, 0, 0, 20.0f, "Disc-Lmt"}, {2, 0x10, 0, 25.0f, "LMT-Book"}, {2, 0x08, 0x01, 0, "LOC"},
        {3, 0, 0, 0, "Stop-Mkt"},     {4, 0, 0, 0, "Stop-Lmt"},       {6, 0, 0, 0, "LMT-INV"},
        {8, 0, 0, 0, "Unknown Lmt"},  {10, 0, 0, 0, "XPress"},        {18, 0, 0, 0, "PreOpen-Cross-Mkt"},
        {22, 0, 0, 0, "Peg-Win"},     {23, 0, 0, 0, "Unknown Lmt"},   {0, 0, 0, 0, "Unknown Lmt"},
    };
    for (const Case& c : cases) {
        tdOrderFormRec f = Form("IBM", 1, 100, c.type);
        f.bTypeFlags = (uint8_t)c.typeFlags;
        f.bPegFlags = (uint8_t)c.peg;
        f.fOffset = c.offset;
        char sz[CONFIRM_TEXT];
        FormatOrderTypeTextEx(&f, sz);
        EXPECT_STREQ(c.text, sz) << "type " << c.type << " flags " << c.typeFlags << " peg " << c.peg << " offset "
                                 << c.offset;
    }
}

TEST_F(ConfirmRows, TimeInForceTexts)
{
    struct Case { int tif, ext; unsigned typeFlags; const char* text; };
    const Case cases[] = {{0, 0, 0, "Day"},     {0, 1, 0, "Day+"},   {3, 0, 0, "IOC"},
                          {4, 0, 0, "Now"},     {1, 0, 0, "GTC 20261231 "}, {0, 0, 0x20, "FOK"},
                          {1, 1, 0x20, "FOK"},  {2, 0, 0, "Unknown"}, {3, 1, 0, "Unknown"}, {0, 2, 0, "Unknown"}};
    for (const Case& c : cases) {
        tdOrderFormRec f = Form("IBM", 1, 100, 2);
        f.bTimeInForce = (uint8_t)c.tif;
        f.bExtended = (uint8_t)c.ext;
        f.bTypeFlags = (uint8_t)c.typeFlags;
        f.nGtcDate = 20261231;
        char sz[CONFIRM_TEXT] = "previous row";
        FormatTifText(&f, sz);
        EXPECT_STREQ(c.text, sz) << c.tif << "/" << c.ext;
    }
}

TEST_F(ConfirmRows, AuxiliaryPriceCaptions)
{
    struct Case { const char* type; const char* caption; };
    const Case cases[] = {{"LMT", "Stop Price: "},      {"Stop-Mkt", "Stop Price: "}, {"Peg-Win", "Stop Price: "},
                          {"Trail", "Trail Amt: "},     {"Peg-Prime", "Peg Diff: "},  {"Peg-Mkt", "Peg Diff: "},
                          {"Disc-Lmt", "Disc Amt: "},   {"E-Trail", "Stop/Trail: "},  {"MKT", "Stop/Trail: "},
                          {"", "Stop/Trail: "}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.caption, FormatAuxPriceCaption(c.type)) << c.type;
    EXPECT_STREQ("Stop/Trail: ", FormatAuxPriceCaption(nullptr));
}

TEST_F(ConfirmRows, SideLineOfEquitiesAndOptions)
{
    struct Case { const char* symbol; bool option; int action; long long qty; const char* value; int color; };
    const Case cases[] = {
        {"IBM", false, 1, 1000, "Buy 1,000 IBM", 1},
        {"IBM", false, 2, 5, "Sell 5 IBM", 2},
        {"IBM", false, 3, 1234567, "Short 1,234,567 IBM", 2},
        {"IBM", false, 8, 100, "Cover 100 IBM", 1},
        {"IBM LC#", true, 1, 10, "Buy to Open: 10 IBM Dec 18, 2026 $150 Call (Weekly)", 1},
        {"IBM XP#", true, 8, 3, "Buy to Close: 3 IBM Dec 18, 2026 $142.50 Put", 1},
        {"IBM XP#", true, 3, 2, "Sell to Open: 2 IBM Dec 18, 2026 $142.50 Put", 2},
        // An option the quote table does not hold keeps its symbol text.
        {"XYZ AC#", true, 2, 1, "Sell to Close: 1 XYZ AC#", 2},
        {"IBM", false, 5, 100, " 100 IBM", -1},
    };
    for (const Case& c : cases) {
        char szValue[CONFIRM_TEXT], szSide[32];
        EXPECT_EQ(c.color, FormatSideValue(c.symbol, c.option, c.action, c.qty, szValue, szSide)) << c.value;
        EXPECT_STREQ(c.value, szValue);
    }
}

TEST_F(ConfirmRows, OptionFactsAreReadFromTheQuoteRecordsOwnFields)
{
    SetConfirmOptionFactsSource(nullptr);
    // A symbol in the standard series form carries its expiration, type and strike.
    int nCall = Symbol("IBM   261218C00150000#", "IBM option");
    int nPut = Symbol("IBM   261218P00142500#", "IBM option");
    strcpy(QBuf[nCall].szDescription2, "Weekly");
    ConfirmOptionFacts f;
    ASSERT_TRUE(ReadConfirmOptionFacts(nCall, &f));
    EXPECT_STREQ("IBM", f.szRoot);
    EXPECT_EQ(20261218, f.nExpiration);
    EXPECT_DOUBLE_EQ(150.0, f.dStrike);
    EXPECT_EQ('C', f.cPutCall);
    EXPECT_STREQ("Weekly", f.szDescription);
    ASSERT_TRUE(ReadConfirmOptionFacts(nPut, &f));
    EXPECT_DOUBLE_EQ(142.5, f.dStrike);
    EXPECT_EQ('P', f.cPutCall);
    EXPECT_STREQ("", f.szDescription);
    // The extended record's expiration wins over the text's.
    QExt[nPut].nExpiration = 20270115;
    ASSERT_TRUE(ReadConfirmOptionFacts(nPut, &f));
    EXPECT_EQ(20270115, f.nExpiration);
    EXPECT_FALSE(ReadConfirmOptionFacts(0, &f));
    QBuf[nCall].szDescription2[0] = 0;
    QExt[nPut].nExpiration = 0;
}

// An option symbol that spells no contract ("IBMAD#") is named from what its chain series left in
// its quote record: the underlying, the expiration, the strike and Call or Put.
TEST_F(ConfirmRows, SingleOptionOrderLineNamesTheContractOfItsQuoteRecord)
{
    SetConfirmOptionFactsSource(nullptr);
    struct Case { const char* symbol; char right; float strike; int action, qty; const char* order; };
    const Case cases[] = {
        {"IBMAD#", 'C', 155, 1, 5, "Buy to Open: 5 IBM Jan 15, 2027 $155 Call"},
        {"IBMMD#", 'P', 157.5f, 3, 2, "Sell to Open: 2 IBM Jan 15, 2027 $157.50 Put"},
        // No series described it: its symbol text, not "$0 Put".
        {"IBMAX#", 0, 0, 1, 10, "Buy to Open: 10 IBMAX#"},
    };
    for (const Case& c : cases) {
        int n = Symbol(c.symbol, "");
        QExt[n].nExpiration = c.right ? 20270115 : 0;
        QExt[n].cPutCall = c.right;
        QExt[n].fOptionStrike = c.strike;
        QExt[n].nUnderlyingIndex = c.right ? m_nIbm : 0;
        tdOrderFormRec f = Form(c.symbol, c.action, c.qty, 2);
        Recorded<COrderConfirmDlg> dlg(nullptr, &f, nullptr, n);
        dlg.CreateListItems();
        EXPECT_EQ(c.order, dlg.Value("Order: ")) << c.symbol;
        EXPECT_EQ(c.right ? "International Business Machines" : "", dlg.Value("Detailed Name: ")) << c.symbol;
        QExt[n] = tdQExtRec();
    }
}

// ---- the equity and option kind ----

TEST_F(ConfirmRows, EquityBuyShowsFullDisplayAndTheRowsInOrder)
{
    tdOrderFormRec f = Form("IBM", 1, 1000, 2);
    Recorded<COrderConfirmDlg> dlg(nullptr, &f, nullptr, m_nIbm);
    dlg.CreateListItems();
    const std::vector<std::string> expected = {"User: ", "Date: ", "Time: ", "Account: ", "Account Type: ",
                                               "Detailed Name: ", "Route: ", "Symbol: ", "Display Qty: ", "",
                                               "Order: ", "", "Type: ", "Price: ", "Side: ", "Quantity: ",
                                               "TimeInForce: "};
    EXPECT_EQ(expected, dlg.Captions());
    EXPECT_STREQ("[ORDERS_EQUITY]\r\n", dlg.Header());
    EXPECT_STREQ("Order Confirmation", dlg.Title());
    EXPECT_EQ(320, dlg.Width());
    EXPECT_EQ("TRADER1", dlg.Value("User: "));
    EXPECT_EQ("12/19/2026", dlg.Value("Date: "));
    EXPECT_EQ("09:05:09", dlg.Value("Time: "));
    EXPECT_EQ("Margin", dlg.Value("Account Type: "));
    EXPECT_EQ("International Business Machines", dlg.Value("Detailed Name: "));
    EXPECT_EQ("Full", dlg.Value("Display Qty: "));
    EXPECT_EQ("Buy 1,000 IBM", dlg.Value("Order: "));
    EXPECT_EQ(1, dlg.Find("Order: ")->nValueColor);
    EXPECT_EQ("LMT", dlg.Value("Type: "));
    EXPECT_EQ("25.50", dlg.Value("Price: "));
    EXPECT_EQ(1, dlg.Find("Price: ")->nValueColor);
    {
        // A symbol whose price format has not come yet keeps its cents.
        QBuf[m_nIbm].uiFormat = 0;
        tdOrderFormRec g = Form("IBM", 1, 100, 2);
        g.fPrice = 10.25f;
        Recorded<COrderConfirmDlg> noFormat(nullptr, &g, nullptr, m_nIbm);
        noFormat.CreateListItems();
        QBuf[m_nIbm].uiFormat = 0x200;
        EXPECT_EQ("10.25", noFormat.Value("Price: "));
    }
    EXPECT_EQ("Buy", dlg.Value("Side: "));
    EXPECT_EQ(1, dlg.Find("Side: ")->nValueColor);
    // The table inserts the separators for flag 4.
    EXPECT_EQ("1000", dlg.Value("Quantity: "));
    EXPECT_TRUE(dlg.Find("Quantity: ")->nFlags & CONFIRM_ROW_THOUSANDS);
    EXPECT_EQ("Day", dlg.Value("TimeInForce: "));
    EXPECT_TRUE(dlg.algo.empty());
    EXPECT_TRUE(dlg.LateRows().empty());
}

TEST_F(ConfirmRows, QuantitiesFollowTheInstallationType)
{
    struct Case { int install; int shares, shares2; const char* qty; const char* display; };
    const Case cases[] = {{1, 500, 100, "500", "100"}, {2, 500, 100, "100", "500"}, {2, 500, 0, "500", "500"},
                          {3, 0, 200, "200", "200"}};
    for (const Case& c : cases) {
        g_Host.nInstallType = c.install;
        tdOrderFormRec f = Form("IBM", 2, c.shares, 1);
        f.nShares2 = c.shares2;
        Recorded<COrderConfirmDlg> dlg(nullptr, &f, nullptr, m_nIbm);
        dlg.CreateListItems();
        EXPECT_EQ(c.qty, dlg.Value("Quantity: ")) << c.install << " " << c.shares << "/" << c.shares2;
        EXPECT_EQ(c.display, dlg.Value("Display Qty: ")) << c.install;
        EXPECT_EQ("MKT", dlg.Value("Price: "));
        EXPECT_EQ(2, dlg.Find("Order: ")->nValueColor);
    }
}

TEST_F(ConfirmRows, LateRowsOfPegDiscretionStopAndPreference)
{
    struct Case { float offset; unsigned peg, routeFlags; float stop; const char* pref; const char* type;
                  std::vector<std::string> late; std::vector<std::string> values; };
    const Case cases[] = {
        {25.0f, 0, 0, 0, "", "Disc-Lmt", {"Disc Amt: "}, {"5.000"}},
        {2.0f, 0x10, 0, 0, "", "Peg-Prime", {}, {}},
        {22.5f, 0x10, 0, 0, "", "Peg-Prime", {"Peg Diff: "}, {"2.500"}},
        {22.5f, 0x01, 0x40, 0, "", "Peg-Mkt", {"Peg Diff: "}, {"-2.500"}},
        {22.5f, 0x04, 0, 0, "", "Peg-Last", {}, {}},
        {0, 0, 0, 24.25f, "NSDQ", "LMT", {"PrefMM: ", "Stop Price: "}, {"NSDQ", "24.25"}},
    };
    for (const Case& c : cases) {
        tdOrderFormRec f = Form("IBM", 1, 100, 2);
        f.fOffset = c.offset;
        f.bPegFlags = (uint8_t)c.peg;
        f.bRouteFlags = (uint8_t)c.routeFlags;
        f.fStopPrice = c.stop;
        strcpy(f.szPref, c.pref);
        Recorded<COrderConfirmDlg> dlg(nullptr, &f, nullptr, m_nIbm);
        dlg.CreateListItems();
        EXPECT_EQ(c.type, dlg.Value("Type: "));
        std::vector<std::string> late, values;
        for (int n : dlg.LateRows()) {
            late.push_back(dlg.order[n].caption);
            values.push_back(dlg.order[n].value);
        }
        EXPECT_EQ(c.late, late) << c.type << " offset " << c.offset;
        EXPECT_EQ(c.values, values) << c.type << " offset " << c.offset;
    }
}

TEST_F(ConfirmRows, OptionBuyDeltaAdjustedShowsDebitAndStartingPriceInBlue)
{
    tdOrderFormRec f = Form("IBM LC#", 1, 10, 2);
    f.fPrice = 1.5f;
    tdOrderExtRec e;
    memset(&e, 0, sizeof e);
    e.pszAlgoText = "LABEL=Delta Adjusted|";
    Recorded<COrderConfirmDlg> dlg(nullptr, &f, &e, m_nCall);
    dlg.CreateListItems();
    EXPECT_STREQ("[ORDERS_OPTION]\r\n", dlg.Header());
    EXPECT_EQ(480, dlg.Width());
    // The detailed name is the underlying's.
    EXPECT_EQ("International Business Machines", dlg.Value("Detailed Name: "));
    EXPECT_EQ("Buy to Open: 10 IBM Dec 18, 2026 $150 Call (Weekly)", dlg.Value("Order: "));
    EXPECT_EQ("1.50 (Debit) Starting Option Price", dlg.Value("Price: "));
    EXPECT_EQ(1, dlg.Find("Price: ")->nValueColor);

    f.bAction = 2;
    e.pszAlgoText = nullptr;
    Recorded<COrderConfirmDlg> sell(nullptr, &f, &e, m_nCall);
    sell.CreateListItems();
    EXPECT_EQ("1.50 (Credit)", sell.Value("Price: "));
    EXPECT_EQ(2, sell.Find("Price: ")->nValueColor);
}

TEST_F(ConfirmRows, SymbolOutsideTheQuoteTableKeepsNoLayoutAndTwoDecimals)
{
    tdOrderFormRec f = Form("NOPE", 1, 100, 4);
    f.fStopPrice = 3.14159f;
    Recorded<COrderConfirmDlg> dlg(nullptr, &f, nullptr, 0);
    dlg.CreateListItems();
    EXPECT_STREQ("", dlg.Header());
    EXPECT_EQ("Stop-Lmt", dlg.Value("Type: "));
    EXPECT_EQ("3.14", dlg.Value("Stop Price: "));
}

TEST_F(ConfirmRows, AlgorithmTextWithDurationShowsDurationAndNoEndTime)
{
    TextOrder o("_TYPE=ZZTEST|_VERSION=3.0|DURATION=1|Efftime=0930|Exptime=45|MODE=0|POV=0|"
                "Strategy=1|OrderRoute=X|MaxPct=15|",
                m_nIbm);
    const Recorded<COrderConfirmDlg>& dlg = o.dlg;
    const std::vector<std::string> expected = {"Start Time: ", "Duration: ", "Mode: ", "Strategy: ", "Maxpct: "};
    EXPECT_EQ(expected, dlg.Captions(true));
    EXPECT_EQ("45", dlg.Value("Duration: ", true));
    EXPECT_EQ(nullptr, dlg.Find("End Time: ", true));
    EXPECT_EQ("Neutral", dlg.Value("Mode: ", true)) << "extension mode 0 shows urgency 1";
    EXPECT_EQ("15", dlg.Value("Maxpct: ", true));

    // Without the duration mark the same key is the end time.
    TextOrder plain("_TYPE=ZZTEST|_VERSION=3.0|Exptime=1600|", m_nIbm);
    EXPECT_EQ("1600", plain.dlg.Value("End Time: ", true));
}

TEST_F(ConfirmRows, OlderStrategyFieldsWithoutText)
{
    struct Case { const char* route; unsigned bits; int mode, start, end, code; const char* startText;
                  const char* endCaption; const char* endText; const char* modeText; };
    const Case cases[] = {
        {"VASK", 0x08, 5, 0, 0, 0, "Now", "End Time: ", "None Specified", "Passive"},
        {"TORV", 0x04, 10, 930, 0, 0, "09:30", "End Time: ", "Close", "Aggressive"},
        {"VASKSB", 0, 7, 0, 1545, 0, "N/A", "End Time: ", "15:45", "Unexpected: 7 * "},
        {"ARCA", 0, 3, 1000, 30, 1, "10:00", "Duration: ", "30", "3 * "},
        {"ARCA", 0, 0, 1000, 0, 2, "10:00", "Duration: ", "2", "N/A"},
    };
    for (const Case& c : cases) {
        tdOrderFormRec f = Form("IBM", 1, 100, 2);
        strcpy(f.szRoute, c.route);
        tdOrderExtRec e;
        memset(&e, 0, sizeof e);
        e.bStrategy = 1;
        e.bOptionBits = (uint8_t)c.bits;
        e.bMode = (uint8_t)c.mode;
        e.nStartTime = c.start;
        e.nEndTime = c.end;
        e.nDurationCode = c.code;
        e.nAlgoInt = 12;
        Recorded<COrderConfirmDlg> dlg(nullptr, &f, &e, m_nIbm);
        dlg.CreateListItems();
        // The strategy row follows the route row.
        std::vector<std::string> captions = dlg.Captions();
        ASSERT_GE(captions.size(), 8u);
        EXPECT_EQ("Route: ", captions[6]);
        EXPECT_EQ("Strategy: ", captions[7]);
        EXPECT_EQ(CONFIRM_ROW_ORDER | CONFIRM_ROW_STRATEGY, dlg.Find("Strategy: ")->nFlags);
        EXPECT_EQ(c.startText, dlg.Value("Start Time: ", true)) << c.route;
        EXPECT_EQ(c.endText, dlg.Value(c.endCaption, true)) << c.route;
        EXPECT_EQ(c.modeText, dlg.Value("Mode: ", true)) << c.route;
        EXPECT_EQ("12", dlg.Value("%Volume: ", true));
    }
}

// ---- algorithm layouts ----

// A layout file of one region and its controls (the form the layout code reads).
std::string LayoutControl(int nId, const std::string& name, int nClass, const std::string& keys,
                          const std::string& caption)
{
    std::string s = "    CONTROL," + std::to_string(nId) + "," + name + "," + caption + "," + std::to_string(nClass) +
                    ",10,10,40,12,0,1,0,0,-,-,-,-,0\n";
    if (!keys.empty())
        s += "\t" + keys + "\n";
    return s;
}

class LayoutRows : public ConfirmRows {
protected:
    void SetUp() override
    {
        ConfirmRows::SetUp();
        m_pDir = new kdtest::InstallDir();
        CreateDirectoryA(m_pDir->File("downloads").c_str(), nullptr);
        m_pDir->Write("downloads\\ALGOC.dlx",
                      "REGION,1,901,IDC_Region1,cap,0,0,0,200,100,0,0,1,0,0,-,-,-,-,text\n" +
                          LayoutControl(1202, "STRATEGY", 8, "<MISC><None,VWAP,TWAP><INDEX><0,1,5>", "Strategy") +
                          LayoutControl(1203, "MODE", 10, "<MISC><Passive,Neutral,Aggressive>", "Urgency") +
                          LayoutControl(1205, "QTY", 1, "", "Quantity") +
                          LayoutControl(1207, "Efftime", 1, "", "Start"));
    }
    void TearDown() override
    {
        SetCurrentAlgoTypeText(nullptr);
        g_nAlgoVersion = 0;
        delete m_pDir;
        ConfirmRows::TearDown();
    }
    kdtest::InstallDir* m_pDir = nullptr;
};

TEST_F(LayoutRows, VersionFourUsesTheLayoutsCaptionsAndRenamesTheOthers)
{
    TextOrder o("_TYPE=ALGOC|_VERSION=4.1|STRATEGY=5|MODE=2|TRIGGERQTY=1500|12055=NSDQ|"
                "LABEL=Pairs One|ContraAccount=C1|Price=1.25|STRATEGY2=x|$HIDDEN=1|QTY=0|",
                m_nIbm);
    const Recorded<COrderConfirmDlg>& dlg = o.dlg;
    const std::vector<std::string> algo = {"Urgency: ", "MinTrigger: ", "Destinations: ", "Contra Account: ",
                                           "Price: ", "STRATEGY2: "};
    EXPECT_EQ(algo, dlg.Captions(true));
    EXPECT_EQ("Aggressive", dlg.Value("Urgency: ", true));
    EXPECT_TRUE(dlg.Find("MinTrigger: ", true)->nFlags & CONFIRM_ROW_THOUSANDS);
    EXPECT_EQ("1.25", dlg.Value("Price: ", true)) << "not an extended order: no contra price";
    // Both strategy rows follow the route row (the later one first).
    std::vector<std::string> order = dlg.Captions();
    ASSERT_GE(order.size(), 9u);
    EXPECT_EQ("Route: ", order[6]);
    EXPECT_EQ("Strategy: ", order[7]);
    EXPECT_EQ("Pairs One", dlg.order[7].value);
    EXPECT_EQ("Strategy: ", order[8]);
    EXPECT_EQ("TWAP", dlg.order[8].value);
    EXPECT_EQ("Symbol: ", order[9]);
}

TEST_F(LayoutRows, ExtendedOrderRenamesContraKeysAndTheStrategyTicketDropsDestinations)
{
    TextOrder o("_TYPE=ALGOC|_VERSION=4.0|KIND=EXT_ORDER|12055=A|Price=2|OpenClose=O|Mkt=1|", m_nIbm);
    const Recorded<COrderConfirmDlg>& dlg = o.dlg;
    const std::vector<std::string> algo = {"KIND: ", "Destinations: ", "Contra Price: ", "Contra OpenClose: ",
                                           "Contra Mkt: "};
    EXPECT_EQ(algo, dlg.Captions(true));

    StrategyRec s;
    memset(&s, 0, sizeof s);
    Recorded<COptConfirmDlg> opt(nullptr, &s, OPT_CONFIRM_NEW, "_TYPE=ALGOC|_VERSION=4.0|12055=A|QTY=5|", nullptr);
    opt.AddAlgoRows();
    const std::vector<std::string> optAlgo = {"Quantity: "};
    EXPECT_EQ(optAlgo, opt.Captions(true));
}

TEST_F(LayoutRows, BelowVersionFourTheLayoutGivesValuesAndAnUnknownKeyEndsTheWalk)
{
    TextOrder o("_TYPE=ALGOC|_VERSION=3.6|STRATEGY=5|MODE=2|Efftime=0930|QTY=300|NOTINLAYOUT=4|MaxPct=9|", m_nIbm);
    const Recorded<COrderConfirmDlg>& dlg = o.dlg;
    // The layout's rows, then the rest as plain pairs: nothing twice.
    const std::vector<std::string> algo = {"Strategy: ", "Mode: ", "Start Time: ", "Qty: ", "Notinlayout: ",
                                           "Maxpct: "};
    EXPECT_EQ(algo, dlg.Captions(true));
    EXPECT_EQ("TWAP", dlg.algo[0].value);
    EXPECT_EQ("Aggressive", dlg.algo[1].value);
    EXPECT_EQ("09:30", dlg.algo[2].value);
    EXPECT_EQ("300", dlg.algo[3].value);
    EXPECT_EQ("4", dlg.algo[4].value);

    // A duration mark before the unknown key still names the end time that follows it.
    TextOrder marked("_TYPE=ALGOC|_VERSION=3.6|DURATION=1|QTY=300|NOTINLAYOUT=4|Exptime=90|", m_nIbm);
    const std::vector<std::string> markedAlgo = {"Qty: ", "Notinlayout: ", "Duration: "};
    EXPECT_EQ(markedAlgo, marked.dlg.Captions(true));

    // Version 3.5 and below: the plain walk only.
    TextOrder old("_TYPE=ALGOC|_VERSION=3.5|STRATEGY=5|Efftime=0930|", m_nIbm);
    EXPECT_EQ("0930", old.dlg.Value("Start Time: ", true));
}

// ---- pairs ----

TEST_F(ConfirmRows, PairsRowsAndLegColours)
{
    PairsOrderRec p;
    memset(&p, 0, sizeof p);
    strcpy(p.szAccount1, "ACC1");
    strcpy(p.szAccount2, "ACC2");
    strcpy(p.szDetailedName1, "Alpha");
    strcpy(p.szDetailedName2, "Beta");
    strcpy(p.szRoute, "ARCA");
    strcpy(p.szStrategy, "Spread");
    strcpy(p.szTradingRatio, "1:2");
    strcpy(p.szLeg1, "S 100 AAA");
    strcpy(p.szLeg2, "X 200 BBB");
    strcpy(p.szPairModel, "Ratio");
    strcpy(p.szType, "LMT");
    strcpy(p.szTimeInForce, "Day");
    strcpy(p.szStartTime, "09:30");
    strcpy(p.szRatioType, "Shares");
    Recorded<CPairConfirmDlg> dlg(nullptr, &p);
    dlg.CreateListItems();
    const std::vector<std::string> expected = {"Account1: ", "Account2: ", "Detailed Name1: ", "Detailed Name2: ",
                                               "Route: ", "Strategy: ", "Trading Ratio: ", "", "Leg 1: ", "Leg 2: ",
                                               "", "Pair Model: ", "Type: ", "TimeInForce: ", "", "Start Time: ",
                                               "Ratio Type: "};
    EXPECT_EQ(expected, dlg.Captions());
    EXPECT_EQ(2, dlg.Find("Leg 1: ")->nValueColor);
    EXPECT_EQ(1, dlg.Find("Leg 2: ")->nValueColor);
    EXPECT_STREQ("Order Confirmation", dlg.Title());
    EXPECT_STREQ("[PAIRS]\r\n", dlg.Header());
    p.bReplace = 1;
    strcpy(p.szLeg1, "B 100 AAA");
    strcpy(p.szLeg2, "S 200 BBB");
    Recorded<CPairConfirmDlg> rep(nullptr, &p);
    rep.CreateListItems();
    EXPECT_STREQ("Cancel/Replace", rep.Title());
    EXPECT_EQ(1, rep.Find("Leg 1: ")->nValueColor);
    EXPECT_EQ(2, rep.Find("Leg 2: ")->nValueColor);
    EXPECT_TRUE(rep.algo.empty());
}

// ---- the strategy ticket ----

class StrategyRows : public ConfirmRows {
protected:
    void SetUp() override
    {
        ConfirmRows::SetUp();
        memset(&m_s, 0, sizeof m_s);
        memset(m_legs, 0, sizeof m_legs);
        strcpy(m_s.User, "TRADER1");
        strcpy(m_s.Account, "ACC1");
        strcpy(m_s.Route, "CBOE");
        strcpy(m_s.ComplexID, "CX-17");
        strcpy(m_s.SpreadID, "IBM Vertical");
        strcpy(m_s.OrderType, "LMT");
        strcpy(m_s.Expiration, "GTC");
        strcpy(m_s.GtcDate, "20270115");
        strcpy(m_s.UnderlySym, "IBM");
        m_s.NetPrice = 1.5f;
        m_s.Quantity = 0;
        Leg(0, "IBM LC#", "BO", "CALL", 10, 150.0f);
        Leg(1, "IBM XP#", "SO", "PUT", 10, 142.5f);
        Leg(2, "IBM", "SC", "CASH", 1000, 0);
        Leg(3, "NOTHERE", "BO", "CALL", 5, 10);
        m_s.legs = m_legs;
        m_s.legCount = 4;
    }
    void Leg(int i, const char* pszSymbol, const char* pszSide, const char* pszType, int nAmount, float fStrike)
    {
        StrategyLeg& l = m_legs[i];
        strcpy(l.Symbol, pszSymbol);
        strcpy(l.Root, "IBM");
        strcpy(l.Side, pszSide);
        strcpy(l.OptionType, pszType);
        l.Amount = nAmount;
        l.Ratio = 1;
        l.Strike = fStrike;
        l.ExpDate = strcmp(pszType, "CASH") ? 20261218 : 0;
    }
    StrategyRec m_s;
    StrategyLeg m_legs[4];
};

// Each mode of the strategy ticket's confirmation has its own title, header and size; the
// cancel and cancel/replace modes tick the cancel/replace confirmations off.
TEST_F(StrategyRows, EachModeHasItsTitleHeaderAndSize)
{
    struct Case {
        int nMode, nLegs;
        const char *pszTitle, *pszHeader;
        int nHeight, nKind;
    } kCases[] = {
        {OPT_CONFIRM_NEW, 4, "Order Confirmation", "[SPINDREL]\r\n", 373, CONFIRM_KIND_ORDER},
        {OPT_CONFIRM_NEW, 1, "Order Confirmation", "[SPINDREL_SINGLE]\r\n", 373, CONFIRM_KIND_ORDER},
        {OPT_CONFIRM_CANCEL, 4, "Cancel Confirmation", "[ORDER_CXLONLY]\r\n", 373, CONFIRM_KIND_CXLREP},
        {OPT_CONFIRM_CXLREP, 4, "Cancel/Replace", "[SPREAD_CXL]\r\n", 551, CONFIRM_KIND_CXLREP},
        {OPT_CONFIRM_CXLREP, 1, "Cancel/Replace", "[ORDERS_CXL]\r\n", 551, CONFIRM_KIND_CXLREP},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nMode) + "/" + std::to_string(c.nLegs));
        m_s.legCount = c.nLegs;
        Recorded<COptConfirmDlg> dlg(nullptr, &m_s, c.nMode, nullptr, "0001-01");
        EXPECT_STREQ(c.pszTitle, dlg.Title());
        EXPECT_STREQ(c.pszHeader, dlg.Header());
        EXPECT_EQ(480, dlg.Width());
        EXPECT_EQ(c.nHeight, dlg.Height());
        EXPECT_EQ(c.nKind, dlg.GetKind());
    }
}

TEST_F(StrategyRows, MultiLegRowsLegTextsAndPrice)
{
    Recorded<COptConfirmDlg> dlg(nullptr, &m_s, OPT_CONFIRM_NEW, nullptr, nullptr);
    strcpy(dlg.m_szPrice, "1.5");
    dlg.CreateListItems();
    EXPECT_STREQ("[SPINDREL]\r\n", dlg.Header());
    const std::vector<std::string> expected = {"User: ", "Date: ", "Time: ", "Account: ", "Detailed Name: ", "Route: ",
                                               "Order ID: ", "Spread ID: ", "", "Display Qty: ", "", "Leg 1: ",
                                               "Leg 2: ", "Leg 3: ", "", "Type: ", "Price: ", "TimeInForce: ", ""};
    EXPECT_EQ(expected, dlg.Captions());
    EXPECT_EQ("Buy to Open: 10 IBM Dec 18, 2026 $150 Call (Weekly)", dlg.Value("Leg 1: "));
    EXPECT_EQ(1, dlg.Find("Leg 1: ")->nValueColor);
    EXPECT_EQ("Sell to Open: 10 IBM Dec 18, 2026 $142.50 Put", dlg.Value("Leg 2: "));
    EXPECT_EQ(2, dlg.Find("Leg 2: ")->nValueColor);
    EXPECT_EQ("Sell to Close: 1,000 IBM Cash", dlg.Value("Leg 3: "));
    // The fourth leg's symbol is not in the quote table: left out.
    EXPECT_EQ(11, dlg.NewLegRow(0));
    EXPECT_EQ(-1, dlg.NewLegRow(3));
    EXPECT_EQ("CX-17", dlg.Value("Order ID: "));
    EXPECT_EQ("$1.50 (Debit)", dlg.Value("Price: "));
    EXPECT_EQ(1, dlg.Find("Price: ")->nValueColor);
    EXPECT_EQ("GTC 20270115 ", dlg.Value("TimeInForce: "));
}

TEST_F(StrategyRows, PriceTextsOfCreditsDeltaAdjustedAndAutoHedge)
{
    struct Case { const char* price; float net; const char* label; bool hedge; const char* value; int color; };
    const Case cases[] = {
        {"1.5", 1.5f, "", false, "$1.50 (Debit)", 1},
        {"-2.125", -2.125f, "", false, "$-2.125 (Credit)", 2},
        {"3", 3.0f, "Delta Adjusted", false, "$3.00 (Debit) Starting Option Price", 1},
        {"0.75", 0.75f, "", true, "$0.75 (Starting Option Price)", -1},
    };
    for (const Case& c : cases) {
        m_s.NetPrice = c.net;
        strcpy(m_s.TradeType, c.label);
        Recorded<COptConfirmDlg> dlg(nullptr, &m_s, OPT_CONFIRM_NEW, nullptr, nullptr);
        strcpy(dlg.m_szPrice, c.price);
        dlg.m_bAutoHedge = c.hedge;
        dlg.CreateListItems();
        EXPECT_EQ(c.value, dlg.Value("Price: ")) << c.price;
        EXPECT_EQ(c.color, dlg.Find("Price: ")->nValueColor) << c.price;
    }
    m_s.NetPrice = 1;
    strcpy(m_s.OrderType, "MKT");
    Recorded<COptConfirmDlg> mkt(nullptr, &m_s, OPT_CONFIRM_NEW, nullptr, nullptr);
    mkt.CreateListItems();
    EXPECT_EQ("MKT", mkt.Value("Price: "));
}

TEST_F(StrategyRows, SingleLegShowsSymbolSideAndQuantity)
{
    m_s.legCount = 1;
    Recorded<COptConfirmDlg> dlg(nullptr, &m_s, OPT_CONFIRM_NEW, nullptr, nullptr);
    strcpy(dlg.m_szPrice, "1.25");
    dlg.CreateListItems();
    EXPECT_STREQ("[SPINDREL_SINGLE]\r\n", dlg.Header());
    EXPECT_EQ("Margin", dlg.Value("Account Type: "));
    EXPECT_EQ("IBM LC#", dlg.Value("Symbol: "));
    EXPECT_EQ(nullptr, dlg.Find("Order ID: "));
    EXPECT_EQ("Buy to Open: 10 IBM Dec 18, 2026 $150 Call (Weekly)", dlg.Value("Order: "));
    EXPECT_EQ("BO", dlg.Value("Side: "));
    EXPECT_EQ(1, dlg.Find("Side: ")->nValueColor);
    EXPECT_EQ("10", dlg.Value("Quantity: "));
}

TEST_F(StrategyRows, UnknownUnderlyingShowsNoRows)
{
    // A strategy that names one leg but holds no leg array is no single-leg order.
    StrategyRec bare = m_s;
    bare.legs = nullptr;
    bare.legCount = 1;
    Recorded<COptConfirmDlg> noLegs(nullptr, &bare, OPT_CONFIRM_NEW, nullptr, nullptr);
    noLegs.CreateListItems();
    EXPECT_STREQ("[SPINDREL]\r\n", noLegs.Header());
    EXPECT_EQ(nullptr, noLegs.Find("Leg 1: "));

    strcpy(m_legs[0].Root, "NOTHERE");
    Recorded<COptConfirmDlg> dlg(nullptr, &m_s, OPT_CONFIRM_NEW, nullptr, nullptr);
    dlg.CreateListItems();
    EXPECT_TRUE(dlg.order.empty());
    Recorded<CRfqConfirmDlg> rfq(nullptr, &m_s);
    rfq.CreateListItems();
    EXPECT_TRUE(rfq.order.empty());
}

TEST_F(StrategyRows, ComplexOrderTextGivesContraRows)
{
    const char* pszText = "_TYPE=EXT_ORDER|_VERSION=1|BeginString=KD|Account=ACC1|ContraAccount=X77|"
                          "Price=-1.5|Mkt=0|SpreadInfo=a|b|ContraPositionEffect=C|ContraSide=1|"
                          "ContraPositionEffect=O|ContraSide=2|OpenClose=O|Mkt=1|";
    Recorded<COptConfirmDlg> dlg(nullptr, &m_s, OPT_CONFIRM_NEW, pszText, nullptr);
    dlg.AddAlgoRows();
    const std::vector<std::string> expected = {"Contra Account: ", "Contra Price: ", "Contra Leg 1: ",
                                               "Contra Leg 2: ", "Contra OpenClose: ", "Contra Price: "};
    EXPECT_EQ(expected, dlg.Captions(true));
    EXPECT_EQ("X77", dlg.algo[0].value);
    EXPECT_EQ("$1.50 (Credit)", dlg.algo[1].value);
    EXPECT_EQ(2, dlg.algo[1].nValueColor);
    EXPECT_EQ("Cover", dlg.algo[2].value);
    EXPECT_EQ("Short", dlg.algo[3].value);
    EXPECT_EQ("Mkt", dlg.algo[5].value);

    Recorded<COptConfirmDlg> debit(nullptr, &m_s, OPT_CONFIRM_NEW, "_TYPE=DELTA_HEDGE|Price=2|", nullptr);
    debit.AddAlgoRows();
    ASSERT_EQ(1u, debit.algo.size());
    EXPECT_EQ("$2.00 (Debit)", debit.algo[0].value);
    EXPECT_EQ(1, debit.algo[0].nValueColor);
}

TEST_F(StrategyRows, RequestForQuoteRowsWithoutAWindow)
{
    Recorded<CRfqConfirmDlg> dlg(nullptr, &m_s);
    dlg.CreateListItems();
    const std::vector<std::string> expected = {"", "Account: ", "Leg 1: ", "Leg 2: ", "Leg 3: ", ""};
    EXPECT_EQ(expected, dlg.Captions());
    EXPECT_STREQ("RFQ Submission", dlg.Title());
    EXPECT_STREQ("[RFQ]\r\n", dlg.Header());
    EXPECT_TRUE(dlg.algo.empty());
}

// ---- the older spread ticket ----

BOOL CALLBACK FindBoxText(HWND hChild, LPARAM lParam)
{
    char t[256];
    if (GetWindowTextA(hChild, t, sizeof t) && strstr(t, "too large"))
        strcpy(reinterpret_cast<char*>(lParam), t);
    return TRUE;
}

// A script step that notes the text of the "Data Error" box and answers it.
void AnswerDataError(ModalScript& script)
{
    script.Add([&script] {
        HWND h = FindWindowA(nullptr, "Data Error");
        if (!h)
            return false;
        char sz[256] = "";
        EnumChildWindows(h, FindBoxText, (LPARAM)sz);
        script.Notes.push_back(sz);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
}

class SpreadRows : public ConfirmRows {
protected:
    void SetUp() override
    {
        ConfirmRows::SetUp();
        memset(&m_o, 0, sizeof m_o);
        strcpy(m_o.Form.szAccount, "ACC1");
        strcpy(m_o.Order.Root, "IBM");
        strcpy(m_o.Form.szRoute, "CBOE");
        strcpy(m_o.Order.ComplexID, "SP-5");
        m_o.Order.OrderType = SPREAD_TYPE_LMT;
        m_o.Order.Quantity = 20;
        m_o.Order.NumLegs = 2;
        m_o.Order.legs[0] = {"IBM LC#", 0, SPREAD_ACT_BUY_OPEN, 1, "20261218", 150.0, SPREAD_LEG_CALL};
        m_o.Order.legs[1] = {"IBM", 0, SPREAD_ACT_SHORT, 100, "", 0, SPREAD_LEG_CASH};
    }
    ZedadiDivirData m_o;
};

TEST_F(SpreadRows, NewSpreadRows)
{
    Recorded<CSpreadCxlConfirmDlg> dlg(nullptr, &m_o, -0.35, -1);
    dlg.CreateListItems();
    const std::vector<std::string> expected = {"User: ", "Date: ", "Time: ", "Account: ", "Detailed Name: ",
                                               "Route: ", "Order ID: ", "Buy to Open: ", "Short: ", "Type: ",
                                               "Price: ", "Quantity: ", "TimeInForce: "};
    EXPECT_EQ(expected, dlg.Captions());
    EXPECT_STREQ("[SPREAD]\r\n", dlg.Header());
    EXPECT_EQ("20 of IBM Dec 18, 2026 $150 Call (Weekly)", dlg.Value("Buy to Open: "));
    EXPECT_EQ(1, dlg.Find("Buy to Open: ")->nValueColor);
    EXPECT_EQ("2,000 of IBM Stock", dlg.Value("Short: "));
    EXPECT_EQ(2, dlg.Find("Short: ")->nValueColor);
    EXPECT_EQ("LMT", dlg.Value("Type: "));
    EXPECT_EQ("$0.35 (Credit)", dlg.Value("Price: "));
    EXPECT_EQ(2, dlg.Find("Price: ")->nValueColor);
    EXPECT_EQ("International Business Machines", dlg.Value("Detailed Name: "));
}

TEST_F(SpreadRows, OverflowingLegQuantityShowsTheTrueNumberAndTheBox)
{
    m_o.Order.Quantity = 50000;
    m_o.Order.legs[1].Ratio = 100000;
    ModalScript script;
    AnswerDataError(script);
    Recorded<CSpreadCxlConfirmDlg> dlg(nullptr, &m_o, 1.0, -1);
    dlg.CreateListItems();
    EXPECT_TRUE(script.Finished());
    ASSERT_EQ(1u, script.Notes.size());
    EXPECT_EQ("Your Quantity and Ratio(s) are too large to process correctly", script.Notes[0]);
    // 100,000 x 50,000 wraps an int; the row shows the product itself.
    EXPECT_EQ("5,000,000,000 of IBM Stock", dlg.Value("Short: "));
    EXPECT_EQ("50,000 of IBM Dec 18, 2026 $150 Call (Weekly)", dlg.Value("Buy to Open: "));
}

// ---- the kinds in the window's real tables ----

// Caption, value and the colour indexes (value cell, caption cell) of each row, in row order.
std::vector<Row> TableRows(tdWinTableRec* t)
{
    std::vector<Row> v;
    int n = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0;
    for (int i = 0; i < n; ++i) {
        ConfirmRowRec r = {};
        WtReadRow(t, 0, i, &r);
        unsigned char colors[2] = {0, 0};
        WtGetRowCellColors(t, 0, i, colors, 2);
        v.push_back({r.szCaption, r.szValue, 0, colors[1], colors[0]});
    }
    return v;
}
const Row* FindRow(const std::vector<Row>& rows, const std::string& caption)
{
    for (const Row& r : rows)
        if (r.caption == caption)
            return &r;
    return nullptr;
}

// A kind whose two tables are the window's own, made in a plain host window.
template <class Kind> class InTables : public Kind {
public:
    template <class... A> explicit InTables(A... a) : Kind(a...)
    {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        m_hHost = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr,
                                  nullptr, nullptr);
        this->m_hWnd = m_hHost;
        bTables = this->CreateTable(&this->m_pOrderTbl, IDC_CONFIRM_ORDERTBL, "OrderWinTbl") &&
                  this->CreateTable(&this->m_pAlgoTbl, IDC_CONFIRM_ALGOTBL, "AlgoWinTbl");
    }
    ~InTables() override
    {
        this->m_hWnd = nullptr;
        DestroyWindow(m_hHost);
    }
    std::vector<Row> Rows(bool bAlgo) const { return TableRows(bAlgo ? this->m_pAlgoTbl : this->m_pOrderTbl); }
    const Row* Find(const std::string& caption, bool bAlgo = false)
    {
        m_rows = Rows(bAlgo);
        return FindRow(m_rows, caption);
    }
    bool bTables = false;

private:
    HWND m_hHost = nullptr;
    std::vector<Row> m_rows;
};

TEST_F(ConfirmRows, EquityRowsInTheTablesCarryTheirSeparatorsAndColours)
{
    tdOrderFormRec f = Form("IBM", 3, 1000, 2);
    f.anTailInt[0] = 25;
    f.anTailInt[1] = 1250000;
    InTables<COrderConfirmDlg> dlg(nullptr, &f, nullptr, m_nIbm);
    ASSERT_TRUE(dlg.bTables);
    dlg.CreateListItems();
    const Row* r = dlg.Find("Quantity: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("1,000", r->value);
    r = dlg.Find("Display Qty: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("Full", r->value);
    r = dlg.Find("Order: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("Short 1,000 IBM", r->value);
    EXPECT_EQ(CONFIRM_COLOR_SELL, r->nValueColor);
    EXPECT_EQ(CONFIRM_COLOR_DEFAULT, r->nCaptionColor);
    // Whole dollars and a fraction code: "$%ld.%s" with the trailing zeros of the code removed.
    r = dlg.Find("Price: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("$25.125", r->value);
    EXPECT_EQ(CONFIRM_COLOR_SELL, r->nValueColor);
    // A spacer is a row with neither caption nor value.
    std::vector<Row> rows = dlg.Rows(false);
    ASSERT_GT(rows.size(), 9u);
    EXPECT_EQ("", rows[9].caption);
    EXPECT_EQ("", rows[9].value);
}

TEST_F(ConfirmRows, NegativeAndZeroPriceCodes)
{
    struct Case { int dollars, fraction; const char* price; };
    const Case cases[] = {{-3, 5000000, "-$3.50"}, {2, -2500000, "-$2.25"}, {7, 0, "$7.00"}, {0, 0, "25.50"}};
    for (const Case& c : cases) {
        tdOrderFormRec f = Form("IBM", 1, 100, 2);
        f.anTailInt[0] = c.dollars;
        f.anTailInt[1] = c.fraction;
        InTables<COrderConfirmDlg> dlg(nullptr, &f, nullptr, m_nIbm);
        ASSERT_TRUE(dlg.bTables);
        dlg.CreateListItems();
        const Row* r = dlg.Find("Price: ");
        ASSERT_TRUE(r);
        EXPECT_EQ(c.price, r->value) << c.dollars << "/" << c.fraction;
    }
}

TEST_F(StrategyRows, ContraPriceInTheAlgoTableIsRedForACredit)
{
    InTables<COptConfirmDlg> dlg(nullptr, &m_s, OPT_CONFIRM_NEW, "_TYPE=EXT_ORDER|Price=-1.5|", nullptr);
    ASSERT_TRUE(dlg.bTables);
    strcpy(dlg.m_szPrice, "1.5");
    dlg.CreateListItems();
    const Row* r = dlg.Find("Contra Price: ", true);
    ASSERT_TRUE(r);
    EXPECT_EQ("$1.50 (Credit)", r->value);
    EXPECT_EQ(CONFIRM_COLOR_SELL, r->nValueColor);
    r = dlg.Find("Leg 1: ");
    ASSERT_TRUE(r);
    EXPECT_EQ(CONFIRM_COLOR_BUY, r->nValueColor);
    r = dlg.Find("Price: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("$1.50 (Debit)", r->value);
    EXPECT_EQ(CONFIRM_COLOR_BUY, r->nValueColor);
}

TEST_F(StrategyRows, RequestForQuoteMakesItsCommentAndLabelsAndDropsTheAlgoTable)
{
    InTables<CRfqConfirmDlg> dlg(nullptr, &m_s);
    ASSERT_TRUE(dlg.bTables);
    dlg.CreateListItems();
    HWND hComment = GetDlgItem(dlg.GetWindow(), IDC_RFQ_COMMENT);
    ASSERT_TRUE(hComment);
    EXPECT_EQ(127, (int)SendMessageA(hComment, EM_GETLIMITTEXT, 0, 0));
    EXPECT_TRUE(GetWindowLongA(hComment, GWL_STYLE) & ES_MULTILINE);
    EXPECT_FALSE(GetDlgItem(dlg.GetWindow(), IDC_CONFIRM_ALGOTBL));
    EXPECT_EQ(nullptr, dlg.AlgoTable());
    const Row* r = dlg.Find("Account: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("ACC1", r->value);
    EXPECT_TRUE(dlg.Find("Leg 2: "));
    // Send copies the comment out (the submission type comes from the view's combo box).
    SetWindowTextA(hComment, "two-way please");
    dlg.OnOK();
    EXPECT_STREQ("two-way please", dlg.m_szComment);
    // Sizes below the smallest are refused.
    EXPECT_FALSE(dlg.OnSize(0, 183, 400));
    EXPECT_FALSE(dlg.OnSize(0, 400, 89));
    EXPECT_TRUE(dlg.OnSize(0, 480, 373));
    RECT rc;
    GetWindowRect(hComment, &rc);
    EXPECT_EQ(315, rc.right - rc.left);
    EXPECT_EQ(60, rc.bottom - rc.top);
}

// ---- shown modally ----

void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// The rows of a shown confirmation's table, read from its window.
std::vector<Row> ShownRows(HWND hWnd, int nId)
{
    HWND hTable = GetDlgItem(hWnd, nId);
    return hTable ? TableRows(WtFromWindow(hTable)) : std::vector<Row>();
}

class ShownConfirm : public SpreadRows {
protected:
    static void SetUpTestSuite()
    {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        kdtest::InitLayoutControls(QuietKit);
        WtRegisterClasses(hInst);
        RegisterSizeBarClass(hInst);
        RegisterVovoButtonClass(hInst);
    }
    void SetUp() override
    {
        SpreadRows::SetUp();
        m_pDir = new kdtest::InstallDir();
        m_hTicket = CreateWindowExA(0, "STATIC", "Ticket", WS_POPUP | WS_VISIBLE, 40, 40, 200, 120, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hTicket);
        delete m_pDir;
        SpreadRows::TearDown();
    }
    kdtest::InstallDir* m_pDir = nullptr;
    HWND m_hTicket = nullptr;
};

TEST_F(ShownConfirm, OptionOrderWithAlgorithmRowsOpensTwoPaneAndCancels)
{
    tdOrderFormRec f = Form("IBM LC#", 1, 10, 2);
    f.fPrice = 1.5f;
    tdOrderExtRec e;
    memset(&e, 0, sizeof e);
    e.pszAlgoText = "LABEL=Delta Adjusted|_VERSION=3.0|MaxPct=15|";
    COrderConfirmDlg dlg(m_hTicket, &f, &e, m_nCall);
    std::vector<Row> order, algo;
    ModalScript script;
    script.Add([&] {
        HWND h = kdtest::FindThreadWindow(nullptr, "Order Confirmation");
        if (!h || !IsWindowVisible(h))
            return false;
        order = ShownRows(h, IDC_CONFIRM_ORDERTBL);
        algo = ShownRows(h, IDC_CONFIRM_ALGOTBL);
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(h, IDCANCEL));
        return true;
    });
    EXPECT_EQ(2, dlg.DoModal());
    EXPECT_TRUE(script.Finished());
    const Row* r = FindRow(order, "Price: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("1.50 (Debit) Starting Option Price", r->value);
    EXPECT_EQ(CONFIRM_COLOR_BUY, r->nValueColor);
    r = FindRow(order, "Quantity: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("10", r->value);
    r = FindRow(algo, "Maxpct: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("15", r->value);
    EXPECT_TRUE(FindRow(algo, "Label: ")) << "the plain walk shows the label as a parameter";
}

TEST_F(ShownConfirm, SpreadWithAnOverflowingLegAsksFirstThenShowsTheTrueQuantity)
{
    m_o.Order.Quantity = 50000;
    m_o.Order.legs[1].Ratio = 100000;
    CSpreadCxlConfirmDlg dlg(m_hTicket, &m_o, 1.0, -1);
    std::vector<Row> order;
    ModalScript script;
    AnswerDataError(script);
    script.Add([&] {
        HWND h = kdtest::FindThreadWindow(nullptr, "Order Confirmation");
        if (!h || !IsWindowVisible(h))
            return false;
        order = ShownRows(h, IDC_CONFIRM_ORDERTBL);
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(h, IDOK));
        return true;
    });
    EXPECT_EQ(1, dlg.DoModal());
    EXPECT_TRUE(script.Finished());
    ASSERT_FALSE(script.Notes.empty());
    EXPECT_EQ("Your Quantity and Ratio(s) are too large to process correctly", script.Notes[0]);
    const Row* r = FindRow(order, "Short: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("5,000,000,000 of IBM Stock", r->value);
    EXPECT_EQ(CONFIRM_COLOR_SELL, r->nValueColor);
}

TEST_F(ShownConfirm, RequestForQuoteSendsTheChosenTypeAndTheComment)
{
    StrategyRec st;
    memset(&st, 0, sizeof st);
    StrategyLeg leg;
    memset(&leg, 0, sizeof leg);
    strcpy(leg.Symbol, "IBM LC#");
    strcpy(leg.Root, "IBM");
    strcpy(leg.Side, "BO");
    strcpy(leg.OptionType, "CALL");
    leg.Amount = 5;
    leg.ExpDate = 20261218;
    leg.Strike = 150;
    strcpy(st.Account, "ACC1");
    st.legs = &leg;
    st.legCount = 1;
    CRfqConfirmDlg dlg(m_hTicket, &st);
    std::string type, shown;
    std::vector<Row> order;
    bool bAlgoTable = true;
    ModalScript script;
    script.Add([&] {
        HWND h = kdtest::FindThreadWindow(nullptr, "RFQ Submission");
        if (!h || !IsWindowVisible(h))
            return false;
        HWND hCombo = GetDlgItem(h, IDC_CONFIRM_RFQCOMBO);
        char sz[64] = "";
        GetWindowTextA(hCombo, sz, sizeof sz);
        shown = sz;
        type = IsWindowVisible(hCombo) ? "visible" : "hidden";
        bAlgoTable = GetDlgItem(h, IDC_CONFIRM_ALGOTBL) != nullptr;
        order = ShownRows(h, IDC_CONFIRM_ORDERTBL);
        SendMessageA(hCombo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"Sell");
        SetWindowTextA(GetDlgItem(h, IDC_RFQ_COMMENT), "size 50 up");
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(h, IDOK));
        return true;
    });
    EXPECT_EQ(1, dlg.DoModal());
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ("TwoWay", shown);
    EXPECT_EQ("visible", type);
    EXPECT_FALSE(bAlgoTable);
    EXPECT_STREQ("Sell", dlg.m_szSubmissionType);
    EXPECT_STREQ("size 50 up", dlg.m_szComment);
    const Row* r = FindRow(order, "Leg 1: ");
    ASSERT_TRUE(r);
    EXPECT_EQ("Buy to Open: 5 IBM Dec 18, 2026 $150 Call (Weekly)", r->value);
}

} // namespace

// A replace of a multi-leg symbol of the feed lists its legs in the algo table: each leg's name,
// its side from the order's action and the sign of its ratio, and the ratio; past eight legs the
// number not shown.
TEST_F(ConfirmRows, AReplaceOfAMultiLegSymbolListsItsLegs)
{
    const int n = Symbol("ESZ6-ESH7", "E-mini calendar");
    tdQExtRec& x = QExt[n];
    const tdQExtRec saved = x;
    x.eProductType = PRODUCTTYPE_FUTURESPREAD;
    struct Case {
        int nAction, nLegs;
        std::vector<std::string> actions;
        const char* pszNotShown;
    } kCases[] = {
        {2, 2, {"Sell", "Buy"}, "(none)"},
        {3, 2, {"Short Sell", "Short Buy"}, "(none)"},
        {1, 9, {"Buy", "Sell"}, "1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nAction);
        x.nLegs = c.nLegs;
        for (int i = 0; i < 8; ++i) {
            snprintf(x.legs[i].szName, sizeof x.legs[i].szName, "ES LEG%d", i + 1);
            x.legs[i].nValue = i % 2 ? -2 : 1;
        }
        PENDINGREC1 row = {};
        row.Common.pszSymbol = "ESZ6-ESH7";
        row.Common.nActionCode = c.nAction;
        Recorded<CCxlRepConfirmDlg> dlg(nullptr, &row, &row, nullptr, nullptr);
        dlg.AddAlgoRows();
        ASSERT_FALSE(dlg.algo.empty());
        EXPECT_EQ("", dlg.algo[0].caption) << "a spacer first";
        EXPECT_EQ("ES LEG1", dlg.Value("Leg 1 Name: ", true));
        EXPECT_EQ("ES LEG2", dlg.Value("Leg 2 Name: ", true));
        EXPECT_EQ(c.actions[0], dlg.algo[2].value);
        EXPECT_EQ("1", dlg.algo[3].value);
        EXPECT_EQ(c.actions[1], dlg.algo[5].value);
        EXPECT_EQ("2", dlg.algo[6].value);
        EXPECT_EQ(c.pszNotShown, dlg.Value("#Legs not Displayed: ", true));
        EXPECT_EQ(c.nLegs > 8 ? "ES LEG8" : "(none)", dlg.Value("Leg 8 Name: ", true));
    }
    x = saved;
}

// A future's VASK parameters of a replace are read as the VASKF type's; an equity's stay VASK.
TEST_F(ConfirmRows, AReplaceOfAFuturesVaskOrderReadsTheVaskfType)
{
    char szSaved[sizeof g_szAlgoType];
    memcpy(szSaved, g_szAlgoType, sizeof szSaved);
    const int n = Symbol("ESZ6", "E-mini");
    const int nSavedKind = QExt[n].eProductType;
    struct Case {
        const char* pszSymbol;
        int nKind;
        const char* pszType;
    } kCases[] = {{"ESZ6", PRODUCTTYPE_FUTURE, "VASKF"}, {"IBM", PRODUCTTYPE_EQUITY, "VASK"}};
    for (const Case& c : kCases) {
        QExt[LookupSymbolIndex(const_cast<char*>(c.pszSymbol), 0)].eProductType = c.nKind;
        PENDINGREC1 row = {};
        row.Common.pszSymbol = c.pszSymbol;
        row.Common.nActionCode = 1;
        row.Common.pszStrategy = "VWAP";
        Recorded<CCxlRepConfirmDlg> dlg(nullptr, &row, &row, nullptr, "_TYPE=VASK|_VERSION=36|STRATEGY=1");
        dlg.AddAlgoRows();
        EXPECT_STREQ(c.pszType, CurrentAlgoTypeText()) << c.pszSymbol;
    }
    QExt[n].eProductType = nSavedKind;
    memcpy(g_szAlgoType, szSaved, sizeof szSaved);
}
