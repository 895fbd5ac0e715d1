// The order records' reader of the order server's trade records: an 800-byte report made into
// the account's order record (and, for a complex order, its legs and master-leg text).
#include <string.h>

#include <stdexcept>
#include <string>

#include "feed/Feed.h"
#include "links/Kdf.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/TradeReports.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Feeds order reports into the portfolio code and checks the order record that comes out of the
// store. ReportSeed lays out a valid report, and the run copies any input over a zeroed one,
// passes it to UpdatePortfolioFromTrade, then finds the stored record by its order number and
// measures its texts. The symbol table and the record store must be up first, and the store keeps
// its records between runs.
std::string ReportSeed(const char* pszSymbol, const char* pszOrderNo, int nStatus, uint8_t bComplex,
                       const char* pszParent)
{
    tdBigTradeRec b;
    memset(&b, 0, sizeof b);
    strcpy(b.Trade.szUser, "USER1");
    strcpy(b.Trade.szAccount, "ACC1");
    strcpy(b.Trade.szDomain, "DOM1");
    strcpy(b.Trade.szSymbol, pszSymbol);
    strcpy(b.Trade.szRoute, "VASK");
    strcpy(b.Trade.szExecMarket, "NSDQ");
    strcpy(b.Trade.szOrderNo, pszOrderNo);
    memcpy(b.Trade.szFirstOrderNo, "20261219", 8);
    strcpy(b.Trade.szTimeText, "09:30:12.25");
    b.Trade.nShares = 500;
    b.Trade.nExecutedShares = 200;
    b.Trade.nLastShares = 100;
    b.Trade.dAvgPrice = 12.5;
    b.Trade.dLastExecPrice = 12.5;
    b.Trade.fPrice = 12.5f;
    b.Trade.bOrderKind = 2;
    b.Trade.bAction = 2;
    b.Trade.bStatus = (uint8_t)nStatus;
    b.nAlgoStart = 930;
    b.bBigOrderFlags = bComplex;
    strcpy(b.szLinkOrderNo, pszParent);
    return std::string(reinterpret_cast<const char*>(&b), sizeof b);
}

// A null pointer passes, as a record need not have every text. The limit counts characters without
// the zero: with 16, a text of 16 passes and one of 17 throws.
void Bounded(const char* p, size_t nMax, const char* pszName)
{
    if (p && strlen(p) > nMax)
        throw std::runtime_error(std::string(pszName) + " longer than its field");
}

} // namespace

void AddTradeReportEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "trade.orderrecord";
    // A plain order, a complex one whose link number is its own order number, and one linked to
    // that same number.
    e.seeds = {ReportSeed("IBM", "20261219-000001", 1, 0, ""),
               ReportSeed("SPRD_2", "20261219-000002", 0, 0x30, "20261219-000002"),
               ReportSeed("MSFT", "20261219-000003", 0, 0x10, "20261219-000002")};
    e.run = [](const std::string& in) {
        if (!QBuf && InitSymbolTable() != 0)
            throw std::runtime_error("no symbol table");
        // Tried once per process; if it fails, every later run throws as well.
        static bool s_bStore = g_Kdf.CheckKdfApiVersion() == 0;
        if (!s_bStore)
            throw std::runtime_error("no record store");
        // The store stays small: a fresh one every few hundred reports.
        static int s_nRuns = 0;
        // The reset falls on runs 500, 1000 and so on, before the report is applied, so the record
        // looked up below is never the one wiped.
        if (++s_nRuns % 500 == 0)
            g_Kdf.ResetKdfStore(10);
        tdBigTradeRec b;
        memset(&b, 0, sizeof b);
        // A short input leaves the rest of the report zero, and bytes past its size are ignored.
        memcpy(&b, in.data(), in.size() < sizeof b ? in.size() : sizeof b);
        ORDERSREC1 row;
        // The status byte is taken as signed, so 0xFF gives -1 + 100 = 99.
        UpdatePortfolioFromTrade(nullptr, (int8_t)b.Trade.bStatus + 100, 0, 0, 0, nullptr, &b, &row);
        char szOrderNo[20];
        // The input may fill the field without a zero, so the key is cut at 19 characters and
        // ended here.
        memcpy(szOrderNo, b.Trade.szOrderNo, 19);
        szOrderNo[19] = 0;
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        int nId = g_Kdf.FindOrderId(szOrderNo);
        if (nId <= 0)
            return false; // an order number the store takes no key from
        if (g_Kdf.GetOrderRec(nId, &o) != nId)
            throw std::runtime_error("a stored report cannot be read back");
        if (strnlen(o.szTrade172, sizeof o.szTrade172) >= sizeof o.szTrade172)
            throw std::runtime_error("last time without its end");
        Bounded(o.pszUser, 16, "user");
        Bounded(o.pszAccount, 16, "account");
        Bounded(o.pszDomain, 16, "domain");
        Bounded(o.pszPrefEcn, 8, "route");
        Bounded(o.pszPrefMmid, 8, "sub-route");
        Bounded(o.pszEcnId, 8, "executing route");
        Bounded(o.pszMmOrderId, 24, "market-maker id");
        Bounded(o.pszLinkOrderNo, 24, "linked order number");
        Bounded(o.pszText316, 31, "strategy label");
        return true;
    };
    v.push_back(e);
}

} // namespace robust
