// The order texts as tables: the type, status and action texts of trade records, the packed
// order-type code's text, the exemption texts, the Order Details row built from an order
// server's trade record and its "DETAILFEED:" line, the detail filter, the order form spawned
// from an Orders row, and the spread template name read from its file.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "options/SpreadTemplates.h"
#include "toolkit/GwTrade.h"
#include "orders/OrdersFixture.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/OrderTexts.h"
#include "portfolio/PortfolioRows.h"

using namespace kdtest;

namespace {

// Every field not named here stays zero, so a case sets only what it is about. A bare Trade(2)
// reads as a plain "Day Limit" and Trade(1) as "Day Mkt"; the int arguments are narrowed to one
// byte each.
tdBigTradeRec Trade(int nKind, int nTif = 0, int nFlags = 0)
{
    tdBigTradeRec b;
    memset(&b, 0, sizeof b);
    b.Trade.bOrderKind = (uint8_t)nKind;
    b.Trade.bTimeInForce = (uint8_t)nTif;
    b.Trade.bOrderFlags = (uint8_t)nFlags;
    return b;
}

// The buffer starts full of 'x', so a text whose ending zero is misplaced shows up as stray
// letters in the comparison. The size passed on may be smaller than the buffer but must not exceed
// its 64 bytes.
std::string TypeText(const tdBigTradeRec& b, size_t cch = 32)
{
    char sz[64];
    memset(sz, 'x', sizeof sz);
    GetTradeTypeText(&b, sz, cch);
    return sz;
}

} // namespace

TEST(OrderTexts, TradeTypeTexts)
{
    struct Case {
        const char* pszWhy;
        tdBigTradeRec b;
        const char* pszText;
    };
    // The order of the cases matters: the cut check at the end takes cases[4], the "Day+ Disc-Lmt"
    // record, so a new case goes after that one.
    std::vector<Case> cases;
    // The record is taken by value, so b can be changed and added again without touching the cases
    // already stored.
    auto add = [&](const char* pszWhy, tdBigTradeRec b, const char* pszText) { cases.push_back({pszWhy, b, pszText}); };
    tdBigTradeRec b = Trade(2, 1);
    b.Trade.nDisplayShares = -1;
    add("GTC invisible limit", b, "GTC LMT-INV");
    b = Trade(1, 0, 0x02);
    // Four bytes are copied without a zero; the cleared record supplies it. The stop kind set next
    // would give a plain day order a suffix, but an immediate order shows none.
    memcpy(b.Trade.szRoute, "ARCA", 4);
    b.Trade.bStopKind = 1;
    add("immediate market on ARCA, no suffix", b, "NOW Mkt");
    // Flag 0x02 and the stop kind carry over from the case above. Only the route differs, which
    // shows that the name is matched whole: a match on the first four letters would still give
    // "NOW".
    memcpy(b.Trade.szRoute, "ARCAX", 5);
    add("immediate market elsewhere", b, "IOC Mkt");
    b = Trade(2, 0, 0x02);
    add("immediate limit", b, "IOC Lmt");
    b = Trade(2);
    b.Trade.bExtended = 1;
    // The same field serves two meanings by its value: 20.25 reads as discretion here, while 3
    // further down reads as a peg to the last price.
    b.Trade.fOffset = 20.25f;
    add("day-plus discretion", b, "Day+ Disc-Lmt");
    b = Trade(2);
    b.Trade.bStopKind = 1;
    add("day stop limit", b, "Day Limit-Stop");
    // The record is still the limit order from the case above, now with stop kind 2. That kind
    // adds "-Trail" to a market order only, as the next case shows.
    b.Trade.bStopKind = 2;
    add("a trailing stop on a limit has no suffix", b, "Day Limit");
    b = Trade(1);
    b.Trade.bStopKind = 2;
    add("trailing market", b, "Day Mkt-Trail");
    b = Trade(2, 0, 0x20);
    add("fill or kill comes first", b, "FOK Limit");
    // Time in force 2 and the order flags 0x01 and 0x80 are three separate ways to the same "AON"
    // prefix, each of which replaces "Day".
    b = Trade(2, 2);
    add("all-or-none by time in force", b, "AON Limit");
    add("all-or-none by flag 0x01", Trade(1, 0, 0x01), "AON Mkt");
    add("all-or-none by flag 0x80", Trade(1, 0, 0x80), "AON Mkt");
    b = Trade(2);
    b.Trade.bPegFlags = 0x40;
    add("midpoint limit", b, "Day MPM-Lmt");
    b = Trade(1);
    b.Trade.bPegFlags = 0x40;
    add("midpoint market", b, "Day MPM-Mkt");
    b = Trade(2);
    b.Trade.fOffset = 3;
    add("offset 3 is a peg", b, "Day Peg-Last");
    b = Trade(2);
    b.Trade.bPegFlags = 0x10;
    add("peg flag prime", b, "Day Peg-Prime");
    // From here the order flags pick the type word and leave the prefix alone: 0x40 for NDirect,
    // 0x04 for the open, 0x08 for the close and 0x10 for the book.
    add("NDirect", Trade(2, 0, 0x40), "Day NDirect+");
    add("limit on open", Trade(2, 0, 0x04), "Day LOO");
    add("market on close", Trade(1, 0, 0x08), "Day MOC");
    add("book", Trade(2, 0, 0x10), "Day Lmt-Book");
    b = Trade(2);
    b.Trade.bRouteFlags = 0x40;
    add("XPress", b, "Day XPress");
    b = Trade(1);
    // 0x60 contains the 0x20 bit that alone means the end-of-day cross, so the two bits have to be
    // judged together. Testing 0x20 first would turn this case into "EOD-Cross-Mkt".
    b.Trade.bAlgoFlags = 0x60;
    add("pre-open cross", b, "Day PreOpen-Cross-Mkt");
    b.Trade.bAlgoFlags = 0x20;
    add("end-of-day cross", b, "Day EOD-Cross-Mkt");
    b = Trade(2);
    b.Trade.bAlgoFlags = 0x08;
    add("TWAP", b, "Day TWAP-Lmt");
    b = Trade(2);
    // This field sits in the outer record, not in its Trade part, so the text needs the whole big
    // record. Value 1 gives "-E-Stop" and 2 gives "-E-Trail"; algo flag 0x80 below leads to the
    // same "-E-Stop".
    b.bEOrderKind = 1;
    add("E-stop limit", b, "Day Limit-E-Stop");
    b = Trade(1);
    b.bEOrderKind = 2;
    add("E-trail", b, "Day Mkt-E-Trail");
    b = Trade(2);
    b.Trade.bAlgoFlags = 0x80;
    add("extended stop flag", b, "Day Limit-E-Stop");
    // The prefix is written before the kind is known to have a word, so its trailing space
    // remains.
    add("another kind has no type text", Trade(3), "Day ");
    for (const Case& c : cases)
        EXPECT_EQ(c.pszText, TypeText(c.b)) << c.pszWhy;
    // The text is cut to the size less one.
    EXPECT_EQ("Day+ Di", TypeText(cases[4].b, 8));
}

TEST(OrderTexts, StatusAndActionTexts)
{
    struct Case {
        int nStatus;
        const char* pszText;
        // The result is nonzero only for the two fill states, 1 for a part fill and 2 for a full
        // one, so a caller can use it as a fill test.
        int nResult;
    } k[] = {{0, "Confirmed", 0}, {1, "Part Fill", 1}, {2, "Filled", 2},     {3, "Expired", 0},
             {4, "Canceled", 0},  {8, "Rejected", 0},  {0xFF, "Placed", 0},  {0xFE, "Received", 0},
             {0xF9, "Will Lock", 0}, {5, "?????", 0},  {6, "?????", 0}};
    for (const Case& c : k) {
        tdTradeRec t;
        memset(&t, 0, sizeof t);
        t.bStatus = (uint8_t)c.nStatus;
        char sz[16] = "";
        EXPECT_EQ(c.nResult, GetTradeStatusText(&t, sz)) << c.nStatus;
        EXPECT_STREQ(c.pszText, sz) << c.nStatus;
        // The same code goes in as a signed byte here: 0xFF arrives as -1 and 0xF9 as -7, and both
        // must give the text that the record's unsigned byte gives.
        EXPECT_EQ(c.nResult, StatusCodeToText((int8_t)c.nStatus, sz));
        EXPECT_STREQ(c.pszText, sz);
    }
    char sz[16] = "keep";
    // Without a record the result is 0 and the caller's buffer keeps its old text.
    EXPECT_EQ(0, GetTradeStatusText(nullptr, sz));
    EXPECT_STREQ("keep", sz);
    // The index is the action code. Codes 0, 4 and 5 have no word and give an empty text.
    const char* kActions[] = {"", "BUY", "SELL", "SHORT", "", ""};
    for (int i = 0; i < 6; ++i) {
        tdTradeRec t;
        memset(&t, 0, sizeof t);
        t.bAction = (uint8_t)i;
        // The buffer is refilled each time, so an empty result proves that the call wrote the
        // empty text itself.
        strcpy(sz, "x");
        GetActionText(&t, sz);
        EXPECT_STREQ(kActions[i], sz) << i;
    }
}

TEST(OrderTexts, TypeCodeAndExemptTexts)
{
    // The type is the third argument of the code. An all-or-none second argument replaces the time
    // in force; together with IOC or NOW it also drops the type word, leaving "AON ", while with
    // no time in force the word stays, as in "AON Limit".
    struct Case {
        uint32_t uCode;
        const char* pszText;
    } k[] = {
        {MakeOrderTypeCode(TYPECODE_TIF_FOK, 1, 2, 1), "FOK Mkt"},
        {MakeOrderTypeCode(TYPECODE_TIF_IOC, TYPECODE_AON, 1, 1), "AON "},
        {MakeOrderTypeCode(TYPECODE_TIF_NOW, TYPECODE_AON, 2, 2), "AON "},
        {MakeOrderTypeCode(TYPECODE_TIF_NONE, TYPECODE_AON, 1, 2), "AON Limit"},
        {MakeOrderTypeCode(TYPECODE_TIF_DAY, 1, 1, 1), "Day Limit"},
        {MakeOrderTypeCode(TYPECODE_TIF_GTC, 1, 8, 2), "GTC Mkt-Stop"},
        {MakeOrderTypeCode(TYPECODE_TIF_DAY_PLUS, 1, 18, 3), "Day+ Disc-Lmt"},
        {MakeOrderTypeCode(TYPECODE_TIF_IOC, 1, 2, 1), "IOC Mkt"},
        {MakeOrderTypeCode(TYPECODE_TIF_NOW, 1, 7, 1), "NOW Lmt"},
        {MakeOrderTypeCode(TYPECODE_TIF_DAY, 1, 27, 1), "Day PreOpen-Cross-Mkt"},
        {MakeOrderTypeCode(TYPECODE_TIF_DAY, 1, 32, 1), "Day "},
        {MakeOrderTypeCode(TYPECODE_TIF_DAY, 1, 35, 1), "Day MPM-Lmt"},
    };
    for (const Case& c : k) {
        char sz[32] = "x";
        TypeCodeToText(c.uCode, sz, sizeof sz);
        EXPECT_STREQ(c.pszText, sz) << std::hex << c.uCode;
    }
    // The first argument lands in the lowest byte and the last in the highest: 5, 1, 2, 3 become
    // 0x05, 0x0100, 0x020000 and 0x03000000.
    EXPECT_EQ(0x03020105u, MakeOrderTypeCode(5, 1, 2, 3));
    char sz[32] = "x";
    // A size of 23 gives an empty text, not a cut one as GetTradeTypeText gives for a short
    // buffer.
    TypeCodeToText(MakeOrderTypeCode(1, 1, 1, 1), sz, 23);
    EXPECT_STREQ("", sz);

    const char* kExempt[] = {"", "EXEMPT", "EXEMPT 4:15 to 4am", "EXEMPT 8pm to 4am", "EXEMPT UNKNOWN"};
    for (int i = 0; i < 5; ++i) {
        GetExemptText(i, sz);
        EXPECT_STREQ(kExempt[i], sz);
    }
    // Values on both sides of the known range, 4 in the loop and -1 here, fall to the same text.
    GetExemptText(-1, sz);
    EXPECT_STREQ("EXEMPT UNKNOWN", sz);
}

namespace {

class OrderDetailRowsTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // Once per program: the table keeps its symbols, and a second start would leave their
        // names found but their records outside the table.
        static const int s_nInit = InitSymbolTable();
        // The stored result is checked before each test, so a failed start of the table fails them
        // all, not just the first.
        ASSERT_EQ(0, s_nInit);
    }
    void TearDown() override
    {
        // The flag is global and would outlast its test. Clearing it here also covers a test that
        // a fatal assertion ended early.
        g_bAccountReloading = false;
        OrdersTest::TearDown();
    }
    // An update of an order placed on 20261217 (its number's first eight characters), today
    // the trading date unless told otherwise.
    static tdBigTradeRec Update(int nStatus, const char* pszTradingDate = "20261217")
    {
        tdBigTradeRec b;
        memset(&b, 0, sizeof b);
        tdTradeRec& t = b.Trade;
        strcpy(t.szUser, "USER1");
        strcpy(t.szAccount, "ACC1");
        strcpy(t.szSymbol, "IBM");
        strcpy(t.szSubRoute, "NITE");
        strcpy(t.szOrderNo, "20261217-123456");
        // Only the first eight characters are compared with the order number's date. Equal dates
        // make the order today's; passing "20261218" makes it an earlier day's order.
        memcpy(t.szFirstOrderNo, pszTradingDate, 8);
        t.nShares = 500;
        t.nDisplayShares = 100;
        t.wPriceFormat = 0x200; // two decimals
        t.fPrice = 12.5f;
        t.bAccountType = 1;
        t.bAction = 2;
        t.bOrderKind = 2;
        t.bStatus = (uint8_t)nStatus;
        strcpy(t.szTimeText, "09:30:12.25");
        strcpy(t.szExecMarket, "ARCA");
        strcpy(t.szContra, "GSCO");
        t.nPendingShares = 300;
        t.nLastShares = 200;
        t.nCanceledShares = 0;
        t.dLastExecPrice = 12.25;
        t.bAccountFlags = 0x0c;
        // Bit 0x40 tells that the liquidity is given: the price cases below keep 0x80 alone and
        // get a blank instead of "A".
        t.bAwayFlags = 0xC0;
        t.nExtInt = 7;
        // The price a second time, as a whole part and a fraction in ten-millionths: 12 and
        // 5000000 make 12.50.
        b.anTailInt[0] = 12;
        b.anTailInt[1] = 5000000;
        // The two liquidity characters lie at a byte offset in the record and are copied without a
        // zero, since the cleared record follows them with one.
        memcpy(reinterpret_cast<char*>(&b) + BIG_LIQUIDITY_OFFSET, "AX", 2);
        return b;
    }
};

// The length is bounded by the field's size, so a field filled to its last byte without a zero is
// still read within its own bytes.
std::string S(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }
// The field has to be a char array: for a pointer, sizeof would give the pointer's size and cut
// the text there.
#define FIELD(r, f) S((r).f, sizeof (r).f)

} // namespace

TEST_F(OrderDetailRowsTest, RowFromTradeRecord)
{
    tdBigTradeRec b = Update(1);
    DETAILREC r;
    ASSERT_EQ(0, BuildDetailRowFromTrade(&b, &r, 0)); // today's order
    // The number "20261217-123456" is split at the dash: the sequence goes to element 0 and the
    // date to element 1.
    EXPECT_EQ(123456, r.OrderNo[0]);
    EXPECT_EQ(20261217, r.OrderNo[1]);
    EXPECT_EQ("20261217-123456", FIELD(r, OrderNoLong));
    EXPECT_EQ("IBM", FIELD(r, szSymbol));
    EXPECT_EQ("SELL", FIELD(r, szAction));
    EXPECT_EQ("Day Limit", FIELD(r, szType));
    EXPECT_EQ("12.50", FIELD(r, szPrice)); // from the whole and fraction parts
    EXPECT_EQ(500, r.Shares);
    EXPECT_EQ(300, r.Pending);
    EXPECT_EQ(200, r.LastShares);
    EXPECT_EQ("12.25", FIELD(r, szExePrice));
    EXPECT_EQ("09:30:12.25", FIELD(r, LastTime));
    EXPECT_EQ("Part Fill", FIELD(r, szStatus));
    EXPECT_EQ("ARCA", FIELD(r, szMMID));
    EXPECT_EQ(7, r.BatchOrder);
    EXPECT_EQ("USER1", FIELD(r, User));
    EXPECT_EQ("1", FIELD(r, AccType));
    EXPECT_EQ("GSCO", FIELD(r, szContra));
    // 8 + 1 + 11 characters do not fit 20 bytes with the zero: the time is cut.
    EXPECT_EQ("20261217 09:30:12.2", FIELD(r, DateTime));
    EXPECT_EQ("Y", FIELD(r, OverRide));
    EXPECT_EQ("C", FIELD(r, ClosingTrade));
    EXPECT_EQ("ACC1", FIELD(r, Account));
    EXPECT_EQ("NITE", FIELD(r, Pref));
    EXPECT_EQ("A", FIELD(r, AddLiquidity));
    EXPECT_EQ("AX", FIELD(r, Liquidity));
    // This field carries the record's displayed shares as text.
    EXPECT_EQ("100", FIELD(r, szReserved));

    // Market kinds show "MKT"; liquidity without its given bit is a blank.
    struct Case {
        // The kind decides, not the flags: flag 0x04 shows "MKT" with kind 1, but kind 2 with the
        // same flag keeps its price of 12.50.
        int nKind, nFlags;
        uint8_t bPeg;
        const char* pszPrice;
    } k[] = {{1, 0, 0, "MKT"}, {1, 0x04, 0, "MKT"}, {1, 0x08, 0, "MKT"}, {1, 0, 0x40, "MKT"}, {2, 0x04, 0, "12.50"}};
    for (const Case& c : k) {
        b = Update(0);
        b.Trade.bOrderKind = (uint8_t)c.nKind;
        b.Trade.bOrderFlags = (uint8_t)c.nFlags;
        b.Trade.bPegFlags = c.bPeg;
        b.Trade.bAwayFlags = 0x80;
        ASSERT_EQ(0, BuildDetailRowFromTrade(&b, &r, 0));
        EXPECT_EQ(c.pszPrice, FIELD(r, szPrice)) << FIELD(r, szType);
        EXPECT_EQ(" ", FIELD(r, AddLiquidity));
    }
    // A missing record or row gives -1, apart from the 0 and 1 that tell whether an earlier day's
    // fill counts.
    EXPECT_EQ(-1, BuildDetailRowFromTrade(nullptr, &r, 0));
    EXPECT_EQ(-1, BuildDetailRowFromTrade(&b, nullptr, 0));
}

TEST_F(OrderDetailRowsTest, EarlierDayOrdersAndTheResult)
{
    struct Case {
        const char* pszWhy;
        int nStatus, nReplaces;
        bool bCxl;
        int nFlag;
        bool bReloading;
        const char* pszType;
        const char* pszStatus;
        // The result is 1 only when an earlier day's order has a full or part fill, the caller's
        // flag is 0 and no account is reloading. A cancel request hides the part fill, so that
        // case gives 0.
        int nResult;
    } k[] = {
        {"yesterday's order replaced twice, now canceled", 4, 2, false, 0, false, "Overnight", "(CR2)Canceled", 0},
        {"yesterday's fill counts", 2, 0, false, 0, false, "Overnight", "Filled", 1},
        {"a part fill counts", 1, 1, false, 0, false, "Overnight", "(CR1)Part Fill", 1},
        {"not with the caller's flag", 2, 0, false, 1, false, "Overnight", "Filled", 0},
        {"not while an account reloads", 2, 0, false, 0, true, "Overnight", "Filled", 0},
        {"a cancel request is no fill; the composed text is cut", 1, 2, true, 0, false, "Overnight",
         "(CR2)CXL Reques", 0},
        {"placed", 0xFF, 0, false, 0, false, "Overnight", "Placed", 0},
    };
    for (const Case& c : k) {
        // The trading date is one day after the date in the order number, which turns the type
        // text into "Overnight" and lets a replace count show as "(CRn)" before the status.
        tdBigTradeRec b = Update(c.nStatus, "20261218");
        b.Trade.bReplaceCount = (uint8_t)c.nReplaces;
        if (c.bCxl)
            b.Trade.bAlgoFlags |= TRADE_UPD_CANCEL_REQUESTED;
        g_bAccountReloading = c.bReloading;
        DETAILREC r;
        EXPECT_EQ(c.nResult, BuildDetailRowFromTrade(&b, &r, c.nFlag)) << c.pszWhy;
        EXPECT_EQ(c.pszType, FIELD(r, szType)) << c.pszWhy;
        EXPECT_EQ(c.pszStatus, FIELD(r, szStatus)) << c.pszWhy;
        // "(CR2)CXL Requested" is longer than the field, so 15 characters are kept and the last
        // byte must remain the zero.
        EXPECT_EQ(0, r.szStatus[sizeof r.szStatus - 1]) << c.pszWhy;
    }
    // Today's cancel request keeps its type text.
    tdBigTradeRec b = Update(1);
    b.Trade.bAlgoFlags = TRADE_UPD_CANCEL_REQUESTED;
    // The count is set but no "(CR2)" appears below: the prefix belongs to orders of an earlier
    // day.
    b.Trade.bReplaceCount = 2;
    DETAILREC r;
    EXPECT_EQ(0, BuildDetailRowFromTrade(&b, &r, 0));
    EXPECT_EQ("Day Limit", FIELD(r, szType));
    EXPECT_EQ("CXL Requested", FIELD(r, szStatus));
}

TEST_F(OrderDetailRowsTest, DetailFeedLineAndFilter)
{
    // The symbol's currency and full name come from its quote and extended records.
    char szIbm[] = "IBM";
    // The returned number indexes both the quote and the extended records, so the two are filled
    // through it. They must be filled before the row is built, because the row takes its currency,
    // exchange and company name from them.
    int nIbm = SubscribeSymbol(szIbm);
    ASSERT_GT(nIbm, 0);
    memcpy(QBuf[nIbm].szMarketCode, "001", 3);
    QBuf[nIbm].cExchange = 'N';
    strcpy(QExt[nIbm].szCompanyName, "Intl Business Machines");
    char szCur[4] = "";
    EXPECT_EQ(nIbm, GetSymbolCurrency("IBM", szCur, nIbm));
    EXPECT_STREQ("USD", szCur);
    tdBigTradeRec b = Update(1);
    DETAILREC r;
    ASSERT_EQ(0, BuildDetailRowFromTrade(&b, &r, 0));
    EXPECT_EQ("USD", FIELD(r, TradedCurrency));
    EXPECT_EQ("Intl Business Machines", FIELD(r, FullName));
    EXPECT_EQ('N', r.Exchange);
    char sz[DETAIL_FEED_LINE_MAX];
    ASSERT_GT(FormatDetailFeedLine(&r, sz, sizeof sz), 0);
    // The line has no quoting; a field is known only by its place between commas. The 0 after 500,
    // 300 and 200 is the canceled shares.
    EXPECT_EQ("DETAILFEED:ACC1,20261217-123456,IBM,SELL,Day Limit,ARCA,12.50,12.25,500,300,200,0,Part Fill,"
              "09:30:12.25,20261217 09:30:12.2,7,USER1,1,GSCO,Y,C,NITE,A,USD,Intl Business Machines",
              std::string(sz));
    // The account type's first character: "Margin" gives 'M' as the eighteenth field.
    strcpy(r.AccType, "Margin");
    r.OverRide[0] = 0; // an empty one-character field is a blank, never a zero inside the line
    ASSERT_GT(FormatDetailFeedLine(&r, sz, sizeof sz), 0);
    std::vector<std::string> fields;
    // The prefix is skipped, and the comma added in the loop closes the last field, which has none
    // of its own.
    std::string line(sz + strlen("DETAILFEED:")), f;
    for (char ch : line + ",") {
        if (ch == ',') { fields.push_back(f); f.clear(); }
        else f += ch;
    }
    ASSERT_EQ(25u, fields.size());
    EXPECT_EQ("M", fields[17]);
    EXPECT_EQ(" ", fields[19]);
    // A CR or LF from the server cannot end the line early and start another at the clients.
    strcpy(r.szSymbol, "IB\r\nEXIT:");
    ASSERT_GT(FormatDetailFeedLine(&r, sz, sizeof sz), 0);
    // Each control character becomes one space, so "IB", CR, LF, "EXIT:" turns into "IB", two
    // spaces, "EXIT:" and the rest of the line keeps its places.
    EXPECT_NE(nullptr, strstr(sz, ",IB  EXIT:,"));
    EXPECT_EQ(nullptr, strpbrk(sz, "\r\n"));
    // A line that does not fit is refused with -1, not cut, since a cut line would lose fields.
    EXPECT_EQ(-1, FormatDetailFeedLine(&r, sz, 20));
    EXPECT_EQ(-1, FormatDetailFeedLine(nullptr, sz, sizeof sz));

    struct Case {
        const char* pszStatus;
        // The index is the filter: 0 passes every status here, 1 the full and part fills, 2 the
        // canceled orders. "(CR2)Canceled" passes like "Canceled", so the word has to be found
        // behind the prefix too.
        bool abPass[3];
    } k[] = {{"Canceled", {true, false, true}}, {"Part Fill", {true, true, false}},
             {"Filled", {true, true, false}},   {"(CR2)Canceled", {true, false, true}},
             {"Confirmed", {true, false, false}}};
    for (const Case& c : k) {
        strcpy(r.szStatus, c.pszStatus);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.abPass[i], DetailRowPassesFilter(&r, i)) << c.pszStatus << " " << i;
    }
}

TEST(OrderTexts, OrderFormFromOrdersRow)
{
    struct Case {
        const char *pszPrice, *pszType, *pszRoute;
        int nType, nTif, nExtended;
        float fPrice;
        // The fraction is in ten-millionths, as in the trade record: 3.0625 gives 3 and 625000,
        // and 12.5 gives 12 and 5000000.
        int nWhole, nFraction;
    } k[] = {
        {"MKT", "Day Mkt", "ARCA", ORDER_TYPE_MKT, TIF_SPAWNED, 0, 0, 0, 0},
        {"12.5", "GTC Limit", "NSDQ", ORDER_TYPE_LMT, TIF_GTC, 0, 12.5f, 12, 5000000},
        {"3.0625", "Day+ Limit", "NITEROUTE", ORDER_TYPE_LMT, TIF_SPAWNED, 1, 3.0625f, 3, 625000},
    };
    for (const Case& c : k) {
        ORDERSREC1 row;
        memset(&row, 0, sizeof row);
        row.Common.nShares = 300;
        // The row holds only pointers to its texts, while the form has fixed arrays. The 26
        // letters are cut to 19, and "NITEROUTE" below to the seven characters "NITEROU".
        row.Common.pszSymbol = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        row.Common.pszRoute = c.pszRoute;
        row.Common.pszType = c.pszType;
        strcpy(row.Common.szPrice, c.pszPrice);
        tdOrderFormRec f;
        // The form starts with a nonzero pattern, so the zeros expected below for the strategy and
        // the GTC date must have been written by the call.
        memset(&f, 0x5a, sizeof f);
        BuildOrderFormFromOrderRow(&row, &f);
        EXPECT_EQ(300, f.nShares);
        EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", f.szSymbol);
        EXPECT_EQ(std::string(c.pszRoute).substr(0, 7), f.szRoute);
        EXPECT_EQ(c.nType, f.bOrderType) << c.pszPrice;
        EXPECT_EQ(c.nTif, f.bTimeInForce) << c.pszType;
        EXPECT_EQ(c.nExtended, f.bExtended) << c.pszType;
        EXPECT_FLOAT_EQ(c.fPrice, f.fPrice);
        EXPECT_EQ(c.nWhole, f.anTailInt[0]) << c.pszPrice;
        EXPECT_EQ(c.nFraction, f.anTailInt[1]) << c.pszPrice;
        EXPECT_EQ(0, f.Ext.bStrategy);
        EXPECT_EQ(0, f.nGtcDate);
    }
    // The "VASK" route carries its algorithm values.
    struct Algo {
        int nExp;
        const char *pszStart, *pszMode, *pszStrategy;
        // An expiry of 1545 is passed on as the end time with duration code 0, while 30 gives code
        // 1. The start time is read as digits without the colon, so "9:45" becomes 945, and an
        // unknown strategy name gives 0.
        int nEnd, nDuration, nStart, nMode, nStrategy;
    } a[] = {
        {1545, "9:45", "Pass", "VWAP", 1545, 0, 945, ALGO_MODE_PASSIVE, 1},
        {30, "1000", "Aggr", "TWAP", 30, 1, 1000, ALGO_MODE_AGGRESSIVE, 5},
        {0, "", "Norm", "OTHER", 0, 0, 0, ALGO_MODE_NORMAL, 0},
    };
    for (const Algo& c : a) {
        ORDERSREC1 row;
        // The symbol and type pointers stay null for these rows, so the call has to cope with both
        // being absent.
        memset(&row, 0, sizeof row);
        row.Common.pszRoute = "VASK";
        row.Common.nExpTime = c.nExp;
        row.Common.nRateLimit = 15;
        row.Common.pszMode = c.pszMode;
        row.Common.pszStrategy = c.pszStrategy;
        row.pszStartTime = c.pszStart;
        strcpy(row.Common.szPrice, "MKT");
        tdOrderFormRec f;
        BuildOrderFormFromOrderRow(&row, &f);
        EXPECT_EQ(c.nEnd, f.Ext.nEndTime) << c.nExp;
        EXPECT_EQ(c.nDuration, f.Ext.nDurationCode) << c.nExp;
        EXPECT_EQ(c.nStart, f.Ext.nStartTime) << c.pszStart;
        EXPECT_EQ(c.nMode, f.Ext.bMode) << c.pszMode;
        EXPECT_EQ(c.nStrategy, f.Ext.bStrategy) << c.pszStrategy;
        EXPECT_EQ(15, f.Ext.nAlgoInt);
    }
}

TEST_F(OrdersTest, SpreadTemplateName)
{
    // The template of key "SPX1" for the login's domain DOM1.
    FILE* p = fopen("~SPX1-DOM1.dat", "w");
    ASSERT_TRUE(p);
    // The name is the text after the label with its leading blanks dropped, up to the line's end;
    // the blanks inside "Iron Condor March" belong to it.
    fputs("<Order Info>\n\tComplexID:   Iron Condor March\n\tNumLegs:     0\n", p);
    fclose(p);
    // A file without an identifier names nothing.
    p = fopen("~SHORT-DOM1.dat", "w");
    ASSERT_TRUE(p);
    fputs("<Order Info>\n", p);
    fclose(p);
    // A missing file returns false and leaves the old name, while a file without an identifier
    // returns true and empties it. A key containing a backslash, slash or colon could lead to
    // another directory or drive; it returns false with the name "UNKNOWN".
    struct Case {
        const char* pszKey;
        bool bResult;
        const char* pszName;
    } k[] = {{"SPX1", true, "Iron Condor March"}, {"NONE", false, "before"}, {"SHORT", true, ""},
             {"..\\..\\x", false, "UNKNOWN"},    {"a/b", false, "UNKNOWN"},   {"C:x", false, "UNKNOWN"}};
    for (const Case& c : k) {
        tdComplexOrderTextRec r;
        memset(&r, 0, sizeof r);
        // The starting name tells an untouched field from one that was emptied or replaced.
        strcpy(r.szName, "before");
        strcpy(r.szKey, c.pszKey);
        EXPECT_EQ(c.bResult, ReadSpreadTemplateName(&r)) << c.pszKey;
        EXPECT_STREQ(c.pszName, r.szName) << c.pszKey;
    }
    EXPECT_FALSE(ReadSpreadTemplateName(nullptr));
}
