// The Portfolio window's row readers of outside bytes: an order server's 800-byte trade record
// made into Order Details and Order Summary rows, and a 160-byte position record made into Open
// Positions rows, in a real (hidden) Portfolio window.
#include <string.h>

#include <stdexcept>
#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "robust/RobustEntries.h"
#include "toolkit/ToolkitHost.h"

namespace robust {

namespace {

// Finds the open Portfolio window or makes one, so later inputs share it. The symbol table comes
// first, and is made once, because QBuf is set after that; failures throw, so callers never get
// null.
HWND Portfolio()
{
    if (!QBuf && InitSymbolTable() != 0)
        throw std::runtime_error("no symbol table");
    if (HWND h = FindPortfolioWindow())
        return h;
    // The instance and the table classes must be registered before the window opens, since its
    // page tables are windows of those classes.
    g_Host.hInstance = GetModuleHandleA(nullptr);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    HWND h = OpenPortfolioWindow(nullptr);
    if (!h)
        throw std::runtime_error("no Portfolio window");
    ShowWindow(h, SW_HIDE);
    return h;
}

// Taking the field as an array reference lets N come from its declaration; a pointer would not
// compile. A text of N characters with no zero fails, one of N - 1 passes.
template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N)
        throw std::runtime_error(std::string(pszName) + " without its end");
}

// Every row of the table read back whole, its texts ended; the table emptied for the next input.
template <typename Row, typename Check> void CheckRows(HWND hWnd, int nId, Check check)
{
    // Row must be the type the table stores, because the read below fills r with a whole row and
    // nothing here compares the sizes.
    tdWinTableRec* t = WtFromWindow(FindPageTable(hWnd, nId));
    if (!t)
        throw std::runtime_error("a page table is missing");
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        Row r;
        if (WtDo(t, WT_ROW_READAT, i, &r) < 0)
            throw std::runtime_error("a row does not read back");
        check(r);
    }
    WtClearRows(t, 0);
}

std::string TradeSeed(int nStatus, int nAction, uint8_t bAccountFlags)
{
    tdBigTradeRec b;
    memset(&b, 0, sizeof b);
    strcpy(b.Trade.szUser, "USER1");
    strcpy(b.Trade.szAccount, "ACC1");
    strcpy(b.Trade.szSymbol, "IBM");
    strcpy(b.Trade.szOrderNo, "20261217-123456");
    // Eight characters are copied without an ending zero, so what follows them is the zero fill
    // from above.
    memcpy(b.Trade.szFirstOrderNo, "20261217", 8);
    strcpy(b.Trade.szExecMarket, "ARCA");
    b.Trade.nShares = 500;
    // 200 of the 500 shares are executed, all in the last execution, which is why the average and
    // last prices agree.
    b.Trade.nExecutedShares = b.Trade.nLastShares = 200;
    b.Trade.dAvgPrice = b.Trade.dLastExecPrice = 12.25;
    b.Trade.bStatus = (uint8_t)nStatus;
    b.Trade.bAction = (uint8_t)nAction;
    b.Trade.bAccountFlags = bAccountFlags;
    return std::string(reinterpret_cast<const char*>(&b), sizeof b);
}

// The side, the share counts and the account type vary by seed, while day and overnight shares
// keep different prices, 20 and 40.
std::string PositionSeed(int nSide, int nDay, int nNight, int nType)
{
    tdDbPositionRec p;
    memset(&p, 0, sizeof p);
    strcpy(p.szSymbol, "MSFT");
    strcpy(p.szAccount, "ACC1");
    p.nSide = nSide;
    p.nDayShares = nDay;
    p.nOvernightShares = nNight;
    p.dDayPrice = 20;
    p.dOvernightPrice = 40;
    p.wAccountType = (uint16_t)nType;
    return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

// The custom-field codes of an Orders row (24 bytes) followed by the login account's tag records
// (108 bytes each, as message 810 brings them).
std::string TagSeed()
{
    std::string s(24, '\0');
    // The pairs set here, 2 with 5 and 3 with 1, are the type and number of the "NY" and "JS"
    // records below, so the row's codes have records to match.
    s[2] = 2, s[3] = 5, s[5] = 3, s[6] = 1;
    auto rec = [&](int nType, int nNumber, const char* pszName) {
        tdDbCodeRec c;
        memset(&c, 0, sizeof c);
        c.bCodeType = static_cast<uint8_t>(nType);
        c.wCodeNumber = static_cast<uint16_t>(nNumber);
        // Copying at most one byte less than the field into a zeroed record keeps the name ended
        // even when it is too long.
        strncpy(c.szName, pszName, sizeof c.szName - 1);
        s.append(reinterpret_cast<const char*>(&c), sizeof c);
    };
    rec(2, 0, "DESK");
    rec(2, 5, "NY");
    rec(3, 0, "TRADER");
    rec(3, 1, "JS");
    return s;
}

} // namespace

void AddPortfolioRowEntries(std::vector<Entry>& v)
{
    // One Entry is refilled for all three entries: push_back stores a copy, so later changes do
    // not reach those already added, and the shape carries over.
    Entry e;
    e.shape = SHAPE_BINARY;

    e.name = "trade.portfoliorows";
    e.seeds = {TradeSeed(1, 1, 0), TradeSeed(2, 1, 0x08), TradeSeed(2, 3, 0), TradeSeed(4, 2, 0x0c)};
    e.run = [](const std::string& in) {
        HWND h = Portfolio();
        tdBigTradeRec b;
        memset(&b, 0, sizeof b);
        // A short input leaves the rest of the record zero and a long one is cut at the record's
        // size, so any length gives a full record.
        memcpy(&b, in.data(), in.size() < sizeof b ? in.size() : sizeof b);
        // The same record feeds both tables: the first call makes the details row and the second
        // updates the summary, and each table is then checked with its own row type.
        BuildOrderDetailRow(h, 858, 0, &b);
        UpdatePositionRows(h, 0, &b);
        CheckRows<DETAILREC>(h, PORT_TABLE_ORDER_DETAILS, [](const DETAILREC& r) {
            Ended(r.OrderNoLong, "OrderNoLong");
            Ended(r.szSymbol, "Symbol");
            Ended(r.szType, "Type");
            Ended(r.szStatus, "Status");
        });
        CheckRows<AGGREC>(h, PORT_TABLE_ORDER_SUMMARY, [](const AGGREC& r) {
            Ended(r.Symbol, "Symbol");
            Ended(r.Side, "Side");
            Ended(r.LoginID, "Login ID");
            Ended(r.Account, "Account");
            Ended(r.LastTime, "Last Time");
            Ended(r.Pref, "Pref");
            Ended(r.route, "Route");
            Ended(r.FullName, "Full Name");
            // A record that leaves no shares must not leave a summary row behind.
            if (r.Qty == 0)
                throw std::runtime_error("a summary row of no shares");
        });
        return true;
    };
    v.push_back(e);

    // Tag records naming the Orders table's tag columns, and a row's codes shown under them.
    e.name = "rows.tagcolumns";
    e.seeds = {TagSeed()};
    e.run = [](const std::string& in) {
        HWND h = Portfolio();
        // A login already set by other code is kept. The account is read again afterwards because
        // the pointer tested here may have been null or empty.
        if (!GetLoginAccount() || !*GetLoginAccount())
            SetLoginIdentity("USER1", "DOM1", "ACC1");
        const char* pszAccount = GetLoginAccount();
        // The account is registered before the loop so that the tag records have an account to be
        // stored under.
        RegisterDbAccount("USER1", pszAccount, "DOM1", "", -1);
        // Records start after the 24 code bytes and a partial last one is dropped. The seed is 24
        // + 4 x 108 = 456 bytes, read at 24, 132, 240 and 348; an input under 132 bytes stores
        // none.
        for (size_t at = 24; at + sizeof(tdDbCodeRec) <= in.size(); at += sizeof(tdDbCodeRec)) {
            tdDbCodeRec c;
            memcpy(&c, in.data() + at, sizeof c);
            PutAccountCodeRec(pszAccount, &c);
        }
        // The columns are set up after the records are stored, since those records name them; the
        // row is filled last.
        SetupOrderTagColumns(h);
        ORDERSREC1 r;
        memset(&r, 0, sizeof r);
        memcpy(r.szChamValues, in.data(), in.size() < sizeof r.szChamValues ? in.size() : sizeof r.szChamValues);
        FillOrderTagColumns(&r);
        // A column without a value may be null. The search for the ending zero stops at the
        // record's size, so 107 characters pass and 108 fail.
        for (const char* p : r.apszCham)
            if (p && strnlen(p, sizeof(tdDbCodeRec)) >= sizeof(tdDbCodeRec))
                throw std::runtime_error("a tag value longer than its record");
        return true;
    };
    v.push_back(e);

    e.name = "position.openrows";
    // The seeds hold overnight shares alone, day and overnight shares together (100 + 300), and no
    // shares at all; the last must not leave a row, as the check below refuses a position of 0.
    e.seeds = {PositionSeed(2, 0, 200, 0), PositionSeed(1, 100, 300, 1), PositionSeed(1, 0, 0, 7)};
    e.run = [](const std::string& in) {
        HWND h = Portfolio();
        tdDbPositionRec p;
        memset(&p, 0, sizeof p);
        // As with the trade record, missing bytes stay zero and extra ones are ignored.
        memcpy(&p, in.data(), in.size() < sizeof p ? in.size() : sizeof p);
        UpdateOpenPosition(h, 0, &p);
        CheckRows<OPENREC>(h, PORT_TABLE_OPEN_POSITIONS, [](const OPENREC& r) {
            Ended(r.Symbol, "Symbol");
            Ended(r.AccType, "AccType");
            Ended(r.Account, "Account");
            Ended(r.FullName, "FullName");
            if (r.Position == 0)
                throw std::runtime_error("an open position of no shares");
        });
        return true;
    };
    v.push_back(e);
}

} // namespace robust
