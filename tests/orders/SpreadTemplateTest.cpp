// Spread orders as strategies: template files written into a throw-away installation folder
// and read back into the strategy record; the leaves of a working spread's legs from the record
// store; the reduction of the legs' ratios; and a leaves spawn refused when a leg has none.
#include "orders/OrdersFixture.h"

#include <float.h>
#include <stdio.h>

#include "StrategyRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "options/SpreadTicketOld.h"
#include "orders/CxlRep.h"
#include "orders/SpreadStrategy.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"

using namespace kdtest;

namespace {

// The spread tests start from this one buy-write text, change parts of it, write it to a file and
// have ReadSTWTxtOrderTemplate fill the strategy record, which the leaves and ratio functions then
// work on. The reader also looks the order up by its number, so Store has to put it into the
// record store first. A record is freed and initialised again before a new read or conversion is
// tried on it. The remaining tests call the date, ratio, conversion and line-reading functions
// directly.
const char kBuyWrite[] =
    "<Order Info>\n"
    "ComplexID: ~IBM_CB_0001_2\n"
    "Root: IBM\n"
    "NumLegs: 2\n"
    "Quantity: 10\n"
    "OrderType: LMT\n"
    "NetPrice: 1.25\n"
    "Route: OPTRTE1X\n"
    "Expiration: Day\n"
    "ChamCodes: 1 2 3 4 5 6\n"
    "User: USER1\n"
    "Account: ACC1\n"
    "Domain: DOM1\n"
    "<Leg Data>\n"
    "Leg: 1\n"
    "Symbol: IBMIQ\n"
    "Action: Sell to Open\n"
    "Ratio: 1\n"
    "Expiration: 20110917\n"
    "Strike: 150.00\n"
    "OptionType: CALL\n"
    "<Leg Data>\n"
    "Leg: 2\n"
    "Symbol: IBM\n"
    "Action: Buy to Open\n"
    "Ratio: 100\n"
    "OptionType: CASH\n"
    "Leg: 7\n"
    "Symbol: IGNORED\n";

class SpreadTemplateTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The static local makes the symbol table once for the process, however many tests use
        // this fixture.
        static const int s_nInit = InitSymbolTable();
        (void)s_nInit;
        InitStrategyRec(&m_s);
    }
    void TearDown() override
    {
        // The legs belong to the record and are released here. The spread order list and the
        // ticket flag are shared by all tests, so they are reset before the base fixture closes
        // down.
        FreeStrategyLegs(&m_s);
        ClearSpreadOrderList();
        g_bNewSpreadTicket = false;
        OrdersTest::TearDown();
    }
    // An order of the login in the store: its leaves are the shares less what executed.
    int Store(const char* pszOrderNo, const char* pszSymbol, int nAction, int nShares, int nExecuted)
    {
        tdBigTradeRec t = MakeTrade("ACC1", pszSymbol, pszOrderNo);
        t.Trade.bAction = (uint8_t)nAction;
        t.Trade.bOrderKind = 2;
        t.Trade.nShares = (uint32_t)nShares;
        // Ten shares with four executed leave six pending, and this is the quantity the leaves
        // tests expect.
        t.Trade.nPendingShares = (uint32_t)(nShares - nExecuted);
        t.Trade.nExecutedShares = (uint32_t)nExecuted;
        StorePendingTrade(&t);
        int nId = g_Kdf.FindOrderId(pszOrderNo);
        EXPECT_GT(nId, 0) << pszOrderNo;
        return nId;
    }
    // Links a leg's order to the parent order and the complex order. An empty leg number makes the
    // entry of the parent itself.
    void Spread(const char* pszComplex, const char* pszParent, const char* pszLeg)
    {
        SpreadOrderEntry e = {};
        snprintf(e.szComplexOrderId, sizeof e.szComplexOrderId, "%s", pszComplex);
        snprintf(e.szParentOrderNo, sizeof e.szParentOrderNo, "%s", pszParent);
        snprintf(e.szLegOrderNo, sizeof e.szLegOrderNo, "%s", pszLeg);
        e.bOwner = 1;
        AddSpreadOrderEntry(&e);
    }
    StrategyRec m_s;
};

TEST_F(SpreadTemplateTest, ABuyWriteTemplateReadsIntoTheStrategyWithItsNegatedNetPriceAndNames)
{
    ASSERT_TRUE(WriteWholeFile("~0002100-01-DOM1.dat", kBuyWrite));
    // Without this order in the store the reader returns -1, as the next test shows.
    Store("0002100-01", "~IBM_CB_0001_2", 1, 10, 0);
    ASSERT_EQ(ReadSTWTxtOrderTemplate(&m_s, "~0002100-01-DOM1.dat", "0002100-01"), 1);
    // The file's NetPrice of 1.25 is stored with its sign turned.
    EXPECT_FLOAT_EQ(m_s.NetPrice, -1.25f);
    EXPECT_STREQ(m_s.ComplexID, "~IBM_CB_0001_2");
    EXPECT_STREQ(m_s.UnderlySym, "IBM");
    EXPECT_STREQ(m_s.OrderType, "LMT");
    EXPECT_STREQ(m_s.Route, "OPTRTE1");  // seven characters
    EXPECT_STREQ(m_s.Domain, "DOM1");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(atoi(m_s.ChamCode[i]), i + 1);
    // The text goes on with a "Leg: 7" after the two legs; it must neither add a leg nor change
    // the second one.
    ASSERT_EQ(m_s.legCount, 2);
    const StrategyLeg& call = m_s.legs[0];
    const StrategyLeg& cash = m_s.legs[1];
    EXPECT_STREQ(call.Symbol, "IBMIQ");
    EXPECT_STREQ(call.Side, "Sell to Open");
    EXPECT_EQ(call.side, 'S');
    // A leg's amount is the order quantity times its ratio: 10 times 1 for the call and 10 times
    // 100 for the stock.
    EXPECT_EQ(call.Amount, 10);
    EXPECT_EQ(cash.Amount, 1000);
    EXPECT_STREQ(call.Root, "IBM");
    // An option is described by root, month with the year's last digit, strike and type; the stock
    // leg below has only its symbol.
    EXPECT_STREQ(call.Description, "IBM SEP1 150.00 CALL");
    EXPECT_STREQ(cash.Description, "IBM");
    EXPECT_STREQ(m_s.TradeType, "Buy Write");
    // With a stock leg, neither price limit is taken from the net price and both stay at FLT_MAX.
    EXPECT_EQ(m_s.EquityPrice, FLT_MAX);
    EXPECT_EQ(m_s.OptionPrice, FLT_MAX);
    EXPECT_EQ(m_s.loaded, 1);
    // The ratio reduction of quantities 10 and 1000.
    ReduceLegRatios(&m_s);
    // The greatest common divisor of 10 and 1000 is 10, which gives 1 and 100.
    EXPECT_EQ(m_s.legs[0].Ratio, 1);
    EXPECT_EQ(m_s.legs[1].Ratio, 100);
}

TEST_F(SpreadTemplateTest, AShortChamberListAMissingFileAndAMissingOrder)
{
    std::string t = kBuyWrite;
    // The replaced length has to equal the length of the text searched for, here 22, or the
    // neighbouring line would be damaged.
    t.replace(t.find("ChamCodes: 1 2 3 4 5 6"), 22, "ChamCodes: 7 8");
    // Without a stock leg the second price limit is the net price and no name is given.
    t.replace(t.find("OptionType: CASH"), 16, "OptionType: PUT");
    ASSERT_TRUE(WriteWholeFile("~0002200-01-DOM1.dat", t));
    // The order is not in the store yet, so the result is -1, but the file has been read by then:
    // the codes below are already filled in.
    EXPECT_EQ(ReadSTWTxtOrderTemplate(&m_s, "~0002200-01-DOM1.dat", "0002200-01"), -1);
    EXPECT_TRUE(Logged("ReadSTWTxtOrderTemplate looking for orderid."));
    EXPECT_STREQ(m_s.ChamCode[0], "7");
    EXPECT_STREQ(m_s.ChamCode[1], "8");
    // Codes that the list does not give stay empty.
    EXPECT_STREQ(m_s.ChamCode[2], "");
    // The failed read has already filled the record, so its legs are released and its fields reset
    // before the second try.
    FreeStrategyLegs(&m_s);
    InitStrategyRec(&m_s);
    Store("0002200-01", "~IBM_CB_0001_2", 1, 10, 0);
    ASSERT_EQ(ReadSTWTxtOrderTemplate(&m_s, "~0002200-01-DOM1.dat", "0002200-01"), 1);
    EXPECT_STREQ(m_s.TradeType, "");
    EXPECT_FLOAT_EQ(m_s.OptionPrice, -1.25f);
    // A missing file gives 0, which a caller can tell from the -1 for a missing order.
    EXPECT_EQ(ReadSTWTxtOrderTemplate(&m_s, "~missing-DOM1.dat", "0002200-01"), 0);
}

TEST_F(SpreadTemplateTest, LegExpirationsAndRatioReductions)
{
    struct {
        int expiration;
        const char* text;
    } kExp[] = {{20110917, "SEP1"}, {20120105, "JAN2"}, {20091231, "DEC9"}, {20110017, "MONTH ERROR"}, {20111317, "MONTH ERROR"}};
    for (const auto& c : kExp) {
        char sz[16];
        FormatLegExpiration(c.expiration, sz, sizeof sz);
        EXPECT_STREQ(sz, c.text) << c.expiration;
    }
    struct {
        std::vector<int> amounts, ratios;
    } kRatios[] = {
        {{6, 9, 0}, {2, 3, 0}},
        {{10, 1000}, {1, 100}},
        {{7, 5}, {7, 5}},
        {{4, -2}, {0, 0}},  // a negative quantity changes nothing
    };
    for (const auto& c : kRatios) {
        // The same record serves all rows, so the leg count goes from three to two after the first
        // one.
        ASSERT_TRUE(SetStrategyLegCount(&m_s, (int)c.amounts.size()));
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            m_s.legs[i].Amount = c.amounts[i];
            // Cleared so that the row with a negative amount can show that its ratios were left
            // alone. In the first row 6 and 9 share the divisor 3 and become 2 and 3, while the
            // zero amount stays at ratio 0.
            m_s.legs[i].Ratio = 0;
        }
        ReduceLegRatios(&m_s);
        for (size_t i = 0; i < c.amounts.size(); ++i)
            EXPECT_EQ(m_s.legs[i].Ratio, c.ratios[i]) << "leg " << i << " of " << c.amounts[0];
    }
}

TEST_F(SpreadTemplateTest, TheLegsLeavesComeFromTheirOrdersAndALegWithoutLeavesRefuses)
{
    std::string t = kBuyWrite;
    t.replace(t.find("OptionType: CASH"), 16, "OptionType: PUT");
    // The search text runs on into the Action line because "Symbol: IBM" alone would also match
    // the start of the first leg's "Symbol: IBMIQ".
    t.replace(t.find("Symbol: IBM\nAction: Buy to Open"), 31, "Symbol: IBMUQ\nAction: Buy to Open");
    ASSERT_TRUE(WriteWholeFile("~0002300-01-DOM1.dat", t));
    Store("0002300-01", "~IBM_CB_0001_2", 1, 10, 0);
    Store("0002300-02", "IBMIQ", 3, 10, 4);   // six left
    Store("0002300-03", "IBMUQ", 1, 10, 1);   // nine left
    // The parent's entry has no leg number; the two after it tie each leg's order to the same
    // parent.
    Spread("~IBM_CB_0001_2", "0002300-01", "");
    Spread("~IBM_CB_0001_2", "0002300-01", "0002300-02");
    Spread("~IBM_CB_0001_2", "0002300-01", "0002300-03");
    ASSERT_EQ(ReadSTWTxtOrderTemplate(&m_s, "~0002300-01-DOM1.dat", "0002300-01"), 1);
    // A copy of the first entry, the parent's, used for both leaves calculations.
    SpreadOrderEntry e = *SpreadOrderAt(0);
    EXPECT_EQ(CalcSTWLeaves(&m_s, e), 0);
    // The amounts from the template, 10 for each leg, are replaced by what is still open, 6 and 9.
    // Their divisor 3 gives the ratios 2 and 3.
    EXPECT_EQ(m_s.legs[0].Amount, 6);
    EXPECT_EQ(m_s.legs[1].Amount, 9);
    EXPECT_EQ(m_s.legs[0].Ratio, 2);
    EXPECT_EQ(m_s.legs[1].Ratio, 3);

    // A leg all executed has no leaves: the leaves spawn is refused.
    Store("0002300-03", "IBMUQ", 1, 10, 10);
    FreeStrategyLegs(&m_s);
    InitStrategyRec(&m_s);
    ASSERT_EQ(ReadSTWTxtOrderTemplate(&m_s, "~0002300-01-DOM1.dat", "0002300-01"), 1);
    EXPECT_EQ(CalcSTWLeaves(&m_s, e), -1);
}

TEST_F(SpreadTemplateTest, ASingleOptionOrderBecomesAOneLegStrategyOfItsLeaves)
{
    int nId = Store("0002400-01", "IBMIQ", 3, 10, 4);
    KDF_ORDER_REC rec = {};
    ASSERT_GT(g_Kdf.GetOrderRec(nId, &rec), 0);
    // The index is checked before it is used on QExt below.
    ASSERT_TRUE(IsSymbolIndex(rec.nSymbolIndex));
    tdOrderRowCommon row = {};
    strcpy(row.szOrderNo, "0002400-01");
    row.pszRoute = "OPTRTE";
    // Without an expiration the option names no month: no strategy.
    QExt[rec.nSymbolIndex].nExpiration = 0;
    EXPECT_EQ(ConvertOrderRecToStrategyRec(&row, &m_s, true), -1);
    QExt[rec.nSymbolIndex].nExpiration = 20110917;
    ASSERT_EQ(ConvertOrderRecToStrategyRec(&row, &m_s, true), 0);
    ASSERT_EQ(m_s.legCount, 1);
    // With the leaves flag set, the leg and the strategy both take the six open shares, not the
    // ten ordered.
    EXPECT_EQ(m_s.legs[0].Amount, 6);
    EXPECT_EQ(m_s.Quantity, 6);
    EXPECT_EQ(m_s.legs[0].Ratio, 1);
    EXPECT_STREQ(m_s.legs[0].Side, "Sell to Open");
    EXPECT_STREQ(m_s.legs[0].Symbol, "IBMIQ");
    EXPECT_EQ(m_s.legs[0].ExpDate, 20110917);
    EXPECT_STREQ(m_s.OrderType, "LMT");
    EXPECT_STREQ(m_s.Expiration, "Day");
    EXPECT_STREQ(m_s.Route, "OPTRTE");
    EXPECT_EQ(m_s.loaded, 1);
    EXPECT_EQ(m_s.converted, 1);
    // The option's quote record names no contract: the leg's type stays empty, not a put.
    EXPECT_STREQ(m_s.legs[0].OptionType, "");
    EXPECT_EQ(StrategyLegKind(m_s.legs[0]), STRATEGY_LEG_NONE);
    // Without the leaves flag the order's whole quantity; the leg's type and strike are the
    // option's own, a call as a call and a put as a put.
    struct { char right; float strike; const char* type; int kind; } kContracts[] = {
        {'C', 155, "CALL", STRATEGY_LEG_CALL}, {'P', 142.5f, "PUT", STRATEGY_LEG_PUT}};
    for (const auto& c : kContracts) {
        QExt[rec.nSymbolIndex].cPutCall = c.right;
        QExt[rec.nSymbolIndex].fOptionStrike = c.strike;
        // Each contract is converted into a fresh record, so a type or strike from the previous
        // round cannot pass the checks.
        FreeStrategyLegs(&m_s);
        InitStrategyRec(&m_s);
        ASSERT_EQ(ConvertOrderRecToStrategyRec(&row, &m_s, false), 0);
        EXPECT_EQ(m_s.legs[0].Amount, 10);
        EXPECT_STREQ(m_s.legs[0].OptionType, c.type);
        EXPECT_EQ(StrategyLegKind(m_s.legs[0]), c.kind);
        EXPECT_FLOAT_EQ(m_s.legs[0].Strike, c.strike);
    }
    // The underlying the option's chain series named, where its quote record has no text.
    char szUnder[] = "IBM";
    // The underlying is given as an index into the symbol table, from which its name has to be
    // found.
    QExt[rec.nSymbolIndex].nUnderlyingIndex = SubscribeSymbol(szUnder);
    FreeStrategyLegs(&m_s);
    InitStrategyRec(&m_s);
    ASSERT_EQ(ConvertOrderRecToStrategyRec(&row, &m_s, false), 0);
    EXPECT_STREQ(GetStrategyUnderlying(&m_s), "IBM");
    // QExt outlives the test, so the contract's type, strike and underlying are cleared for
    // whoever uses the symbol next.
    QExt[rec.nSymbolIndex].cPutCall = 0;
    QExt[rec.nSymbolIndex].fOptionStrike = 0;
    QExt[rec.nSymbolIndex].nUnderlyingIndex = 0;
    strcpy(row.szOrderNo, "0009999-99");
    // An order number that the store does not know gives -1 and a line in the log.
    EXPECT_EQ(ConvertOrderRecToStrategyRec(&row, &m_s, false), -1);
    EXPECT_TRUE(Logged("ConvertOrderRecToStrategyRec looking for orderid"));
}

TEST_F(SpreadTemplateTest, TheTemplateLineReader)
{
    // The sample mixes CR LF and LF endings, leading blanks and a tab, an empty line, a line
    // without a colon and a last line without an end.
    ASSERT_TRUE(WriteWholeFile("lines.dat", "  <Leg Data>  \r\n\tKey:  value one \r\n\nnocolon\nShort: x\nLast:tail"));
    FILE* f = fopen("lines.dat", "r");
    ASSERT_TRUE(f);
    char szSection[32] = "", szKey[300], szValue[300];
    // A section line gives -1, the same as a line to be skipped, but it leaves its name in
    // szSection without brackets or outer blanks.
    EXPECT_EQ(ReadTemplateLine(szSection, szKey, szValue, f), -1);
    EXPECT_STREQ(szSection, "Leg Data");
    EXPECT_EQ(ReadTemplateLine(szSection, szKey, szValue, f), 1);
    EXPECT_STREQ(szKey, "Key");
    // Blanks around the value are cut and the one inside it is kept.
    EXPECT_STREQ(szValue, "value one");
    EXPECT_EQ(ReadTemplateLine(szSection, szKey, szValue, f), -1);  // empty
    EXPECT_EQ(ReadTemplateLine(szSection, szKey, szValue, f), -1);  // no colon
    EXPECT_EQ(ReadTemplateLine(szSection, szKey, szValue, f), 1);
    EXPECT_STREQ(szValue, "x");
    EXPECT_EQ(ReadTemplateLine(szSection, szKey, szValue, f), 1);
    // The last line still counts as a pair although no line end follows it.
    EXPECT_STREQ(szKey, "Last");
    EXPECT_STREQ(szValue, "tail");
    // Only the end of the file gives 0, so a loop can go on past the -1 lines and stop here.
    EXPECT_EQ(ReadTemplateLine(szSection, szKey, szValue, f), 0);
    fclose(f);
}

} // namespace
