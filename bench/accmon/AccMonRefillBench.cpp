// The Account Monitor window over a day of 10,000 filled orders of 50 viewed accounts of 100
// positions each (the SUMMARY account's trade records, brought in through the order server's 853
// on the monitor link): one RefillAccountMonitorRows of its rows, beside plain WT_ROW_ADD of the
// same Orders and P&L rows into tables of the same configurations; then a quote on each of the
// 5,000 positions, which both P&L trees (8811 and 8819) revalue through their rows' quote tasks,
// beside WT_ROW_WRITE of those rows in the plain tables. One run, the ratios within it.
//
// Run: tools/bench accmon_refill_bench
#include "../BenchStoreSession.h"
#include "../BenchClock.h"
#include "AccMonBenchSymbols.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "KdfApi.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountMonitorWindow.h"
#include "monitor/AccountTable.h"
#include "monitor/PnlRow.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

namespace {

// The three counts fix every expected total: 50 x 100 gives 5,000 positions in each P&L tree, and
// two fills on each give 10,000 orders. The exit code at the end of main is worked out from them.
const int kAccounts = 50, kSymbols = 100, kOrdersPerPosition = 2;

// The account's name and the slot its orders come on.
void AddViewedAccount(const char* pszName)
{
    KDF_ACCOUNT_REC a;
    memset(&a, 0, sizeof a);
    const int nId = g_Kdf.GetAccountId(pszName, "DOM1", true);
    // The record is read, changed in one field and written back whole, so its other fields keep
    // what the store holds. An id of 0 or less skips this step.
    if (nId > 0 && g_Kdf.GetAccountRec(nId, &a) > 0) {
        a.nTradingSlot = CON_MONITOR;
        g_Kdf.SetAccountRec(nId, &a);
    }
    AddDbAccount(pszName, CON_MONITOR);
    AccountEntry* e = AccountAt(FindAccount(pszName, 1));
    if (e) {
        // The flags are or-ed in so that bits already set on the entry survive; a null entry is
        // passed over.
        e->flags |= ACCF_LISTED | ACCF_VIEWED;
        e->tradeAllowed = 1;
    }
}

// A filled order of the account (853 on the monitor link).
void Fill(const char* pszAccount, const char* pszSymbol, int nOrder, int nShares, double dPrice)
{
    tdBigTradeRec t;
    // The zeroing also ends the strings: the memcpy calls below copy only the characters, without
    // a terminator.
    memset(&t, 0, sizeof t);
    memcpy(t.Trade.szUser, "USER1", 5);
    memcpy(t.Trade.szDomain, "DOM1", 4);
    snprintf(t.Trade.szAccount, sizeof t.Trade.szAccount, "%s", pszAccount);
    snprintf(t.Trade.szSymbol, sizeof t.Trade.szSymbol, "%s", pszSymbol);
    memcpy(t.Trade.szRoute, "ROUTE", 5);
    char szNo[24];
    // Eight digits, a dash and nOrder padded to seven digits make 16 characters, well within szNo.
    // The number is distinct as long as the caller never repeats nOrder.
    snprintf(szNo, sizeof szNo, "20261228-%07d", nOrder);
    memcpy(t.Trade.szOrderNo, szNo, strlen(szNo));
    memcpy(t.Trade.szFirstOrderNo, szNo, 8);
    t.Trade.nShares = nShares;
    t.Trade.bAction = 1;
    t.Trade.bStatus = 2;
    t.Trade.fPrice = static_cast<float>(dPrice);
    t.Trade.nTrade260 = nShares;
    // Shares times price: 100 shares at 19.5 give 1950.0, while the field after it holds the price
    // alone.
    t.Trade.dTrade296 = nShares * dPrice;
    t.Trade.dTrade312 = dPrice;
    // The message is a 4-byte header of two 16-bit words (type, length), 16 bytes left zero, then
    // the trade record at offset 20. The length word leaves out the header itself, and as it is 16
    // bits wide the record may not exceed 65,519 bytes.
    std::string f(4 + 16 + sizeof t, '\0');
    const uint16_t w[2] = {853, static_cast<uint16_t>(16 + sizeof t)};
    memcpy(&f[0], w, 4);
    memcpy(&f[20], &t, sizeof t);
    ProcessOrderServerMsg(f.data(), CON_MONITOR);
}

HWND PlainTable(HWND hParent, const char* pszConfig, int nId)
{
    // The configuration name doubles as the window title. The child belongs to hParent and goes
    // when that is destroyed, also when loading the configuration fails and null is returned.
    HWND h = CreateWindowExA(0, "WinTbl", pszConfig, WS_CHILD, 0, 0, 800, 400, hParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = h ? WtFromWindow(h) : nullptr;
    return t && WtLoadConfigResource(t, pszConfig) >= 0 ? h : nullptr;
}

tdWinTableRec* MonitorTable(HWND hWnd, int nId) { return WtFromWindow(GetDlgItem(hWnd, nId)); }

// Every row of a table, in display order, as raw row bytes.
std::vector<std::string> ReadRows(tdWinTableRec* t)
{
    std::vector<std::string> rows;
    // Length and count are taken once, so the table must not change during the loop. A row that
    // cannot be read is left out, which makes the result shorter than the table; a row length of 0
    // gives an empty result.
    const int nLength = WtGet(t, WT_ROW_LENGTH, 0, nullptr), nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < nRows && nLength > 0; ++i) {
        std::string r(static_cast<size_t>(nLength), '\0');
        if (WtDo(t, WT_ROW_READAT, i, &r[0]) >= 0)
            rows.push_back(r);
    }
    return rows;
}

// The position rows of a P&L tree ("ParentLine" "No"), as raw row bytes.
std::vector<std::string> PositionRows(tdWinTableRec* t)
{
    std::vector<std::string> out;
    // The cast holds only for tables whose rows are laid out as ACCMONAGGREC, so pass one of the
    // P&L tables. Display order is kept, which the comparison by index in main relies on.
    for (std::string& r : ReadRows(t))
        if (strcmp(reinterpret_cast<const ACCMONAGGREC*>(r.data())->szParentLine, "No") == 0)
            out.push_back(r);
    return out;
}

} // namespace

int main()
{
    if (!BeginStoreBench("kd_accmon_refill_bench"))
        return 1;
    // The symbol table is set up only if nothing before this point has done so.
    if (!QBuf && InitSymbolTable() != 0) {
        printf("no symbol table\n");
        return 1;
    }
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    WtRegisterClasses(hInst);
    vwInitViews(hInst);
    SetLoginIdentity("USER1", "DOM1", "ACC00");
    DestroyAccountDb();
    CreateAccountDb();
    g_Kdf.ClearKdfAccounts(1);
    g_Kdf.ResetKdfStore(10);
    InstallAccountTable(false);
    SetPnLPricePreference(1, false); // the last price: every quote revalues the rows
    InstallFrameOrderHost();
    g_Host.hInstance = hInst;
    g_Host.bFreeWindows = true;
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, nType, p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    // Returns the number of handles written: 1 for the Account Monitor type once its window
    // exists, and 0 for another type, no room in the array or no window yet.
    g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) {
        if (nType != ACCMON_TYPE || nMax < 1 || !AccountMonitorWindow())
            return 0;
        *ph = AccountMonitorWindow();
        return 1;
    };
    g_Host.hFrame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, CreateMenu(),
                                    hInst, nullptr);

    // Passing true subscribes the symbols instead of just adding them, since the quotes further
    // down go out through NotifyQuoteSubscribers.
    const std::vector<int> symbols = MakeAccMonBenchSymbols(kSymbols, true);
    if (symbols.empty())
        return 1;
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    for (int a = 0; a < kAccounts; ++a) {
        char sz[16];
        snprintf(sz, sizeof sz, "ACC%02d", a);
        AddViewedAccount(sz);
    }
    // The day: two fills on each position, before any window (the stores and the account table
    // keep them).
    int nOrder = 0;
    // The rounds are the outer loop, so a position gets its second fill only after all 5,000 have
    // had their first.
    for (int k = 0; k < kOrdersPerPosition; ++k)
        for (int a = 0; a < kAccounts; ++a)
            for (int s = 0; s < kSymbols; ++s) {
                // The names must match those made by AddViewedAccount's caller above and by
                // MakeAccMonBenchSymbols. For k = 1, a = 2, s = 3 this is order 5,204: 103 shares
                // of ACM003 for ACC02 at 19.51.
                char szAccount[16], szSymbol[16];
                snprintf(szAccount, sizeof szAccount, "ACC%02d", a);
                snprintf(szSymbol, sizeof szSymbol, "ACM%03d", s);
                Fill(szAccount, szSymbol, ++nOrder, 100 + s, 19.5 + 0.01 * k);
            }

    HWND hWnd = OpenAccountMonitor(nullptr, 0, nullptr);
    if (!hWnd) {
        printf("no Account Monitor window\n");
        return 1;
    }
    tdWinTableRec* tOrders = MonitorTable(hWnd, ACCMON_TABLE_ORDERS);
    tdWinTableRec* tAccount = MonitorTable(hWnd, ACCMON_TABLE_PL_ACCOUNT);
    tdWinTableRec* tPosition = MonitorTable(hWnd, ACCMON_TABLE_PL_POSITION);
    if (!tOrders || !tAccount || !tPosition) {
        printf("the Account Monitor's tables are missing\n");
        return 1;
    }

    // One refill of every row from the account store.
    double t0 = BenchNow();
    RefillAccountMonitorRows(hWnd);
    const double dRefill = BenchNow() - t0;
    // The rows are copied out after the clock is read, so the copying is not part of the refill's
    // time.
    const std::vector<std::string> orders = ReadRows(tOrders), accountRows = ReadRows(tAccount),
                                   positionRows = ReadRows(tPosition);

    // The same rows added plainly.
    HWND hPlain = CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 800, 400, nullptr, nullptr, hInst, nullptr);
    // Rows are moved between tables as raw bytes, so each plain table needs the same configuration
    // as its source; both P&L trees use PLWINTBL.
    HWND hPlainOrders = PlainTable(hPlain, "OrdersWinTbl", 1);
    HWND hPlainAccount = PlainTable(hPlain, "PLWINTBL", 2);
    HWND hPlainPosition = PlainTable(hPlain, "PLWINTBL", 3);
    if (!hPlainOrders || !hPlainAccount || !hPlainPosition) {
        printf("the table configurations OrdersWinTbl and PLWINTBL are missing\n");
        return 1;
    }
    tdWinTableRec* pOrders = WtFromWindow(hPlainOrders);
    tdWinTableRec* pAccount = WtFromWindow(hPlainAccount);
    tdWinTableRec* pPosition = WtFromWindow(hPlainPosition);
    t0 = BenchNow();
    // WtDo takes a non-const pointer, hence the cast. The strings remain owned by the vectors,
    // which are used again for the counts below.
    for (const std::string& r : orders)
        WtDo(pOrders, WT_ROW_ADD, -1, const_cast<char*>(r.data()));
    for (const std::string& r : accountRows)
        WtDo(pAccount, WT_ROW_ADD, -1, const_cast<char*>(r.data()));
    for (const std::string& r : positionRows)
        WtDo(pPosition, WT_ROW_ADD, -1, const_cast<char*>(r.data()));
    const double dAdds = BenchNow() - t0;

    // A quote on every position: each symbol moves once, its 50 positions revalued in both trees.
    const std::vector<std::string> accountPositions = PositionRows(tAccount), treePositions = PositionRows(tPosition);
    // All prices are set before the clock starts, so only the notifications are timed. The last
    // price goes from 20.00 to 20.25, with bid and ask a cent to either side.
    for (int n : symbols) {
        QBuf[n].fLast = 20.25f;
        QBuf[n].fBid = 20.24f;
        QBuf[n].fAsk = 20.26f;
    }
    t0 = BenchNow();
    // These 100 calls stand for 10,000 position rows: 50 accounts per symbol in each of two trees.
    for (int n : symbols)
        NotifyQuoteSubscribers(QBuf[n].szSymbol, 0);
    const double dQuotes = BenchNow() - t0;
    const std::vector<std::string> accountAfter = PositionRows(tAccount);
    t0 = BenchNow();
    // Position rows are written from index 0 up, so row i need not be the one the bytes came from.
    // The index stays in range because the plain table also holds the tree's other rows.
    for (size_t i = 0; i < accountPositions.size(); ++i)
        WtDo(pAccount, WT_ROW_WRITE, static_cast<int>(i), const_cast<char*>(accountPositions[i].data()));
    for (size_t i = 0; i < treePositions.size(); ++i)
        WtDo(pPosition, WT_ROW_WRITE, static_cast<int>(i), const_cast<char*>(treePositions[i].data()));
    const double dWrites = BenchNow() - t0;
    int nRevalued = 0;
    // Each differing row adds 1. Old and new are paired by index, so a row that changed place
    // would count as well.
    for (size_t i = 0; i < accountAfter.size() && i < accountPositions.size(); ++i)
        nRevalued += accountAfter[i] != accountPositions[i];

    const size_t nAdded = orders.size() + accountRows.size() + positionRows.size();
    printf("RefillAccountMonitorRows: %d SUMMARY orders of %d accounts x %d positions: %zu Orders, %zu P&L account "
           "and %zu P&L position rows in %.1f ms\n",
           nOrder, kAccounts, kSymbols, orders.size(), accountRows.size(), positionRows.size(), dRefill * 1e3);
    printf("WT_ROW_ADD of the same %zu rows: %.1f ms; ratio %.1f\n", nAdded, dAdds * 1e3,
           dAdds > 0 ? dRefill / dAdds : 0.0);
    // The 1 added to the divisor avoids dividing by zero when there are no position rows; with
    // 10,000 of them it shifts the figure by about 0.01%.
    printf("a quote on each of %zu positions (8811) and %zu (8819): %.1f ms (%.2f us a position row); %d of the "
           "8811 rows revalued\n",
           accountPositions.size(), treePositions.size(), dQuotes * 1e3,
           dQuotes * 1e6 / static_cast<double>(accountPositions.size() + treePositions.size() + 1), nRevalued);
    printf("WT_ROW_WRITE of the same %zu rows: %.1f ms; ratio %.1f\n", accountPositions.size() + treePositions.size(),
           dWrites * 1e3, dWrites > 0 ? dQuotes / dWrites : 0.0);
    DestroyWindow(hWnd);
    DestroyWindow(hPlain);
    // Success means one Orders row per fill and 5,000 position rows in each tree. The number of
    // revalued rows is only printed and does not affect the exit code.
    const bool bFull = orders.size() == static_cast<size_t>(nOrder) &&
                       accountPositions.size() == static_cast<size_t>(kAccounts * kSymbols) &&
                       treePositions.size() == static_cast<size_t>(kAccounts * kSymbols);
    if (!bFull)
        printf("the rows are not all there\n");
    return bFull ? 0 : 1;
}
