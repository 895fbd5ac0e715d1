// The Orders window over a full day: 5,000 store orders of the login account, replayed into a
// newly opened Orders window (every row built, inserted on top, subscribed to its order and its
// quotes), beside plain WT_ROW_INSERT of the same 5,000 rows into a table of the same columns;
// then one quote of a symbol that 500 live rows follow, beside plain WT_ROW_READ and
// WT_ROW_WRITE of those 500 rows. One run; the figures are ratios to the plain table calls.
//
// Run: wine build/bin/orders_page_bench.exe
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "frame/ViewRegistry.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

const int kOrders = 5000, kQuoted = 500;

// Order n of the day: every tenth of the first 5,000 on the quoted symbol "QQQ" and live.
void StoreOrder(int n)
{
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    snprintf(o.szOrderNo, sizeof o.szOrderNo, "20261219-%06d", n + 1);
    int nId = g_Kdf.GetOrderRec(0, &o);
    o.nOrderId = nId;
    char szSymbol[20];
    snprintf(szSymbol, sizeof szSymbol, n % 10 == 0 ? "QQQ" : "SYM%d", n % 97);
    o.nSymbolIndex = SubscribeSymbol(szSymbol);
    o.nKeyLow = 20261219;
    o.nKeyHigh = n + 1;
    o.nStatusCode = n % 10 == 0 ? 0 : (n % 3 == 0 ? 2 : 1);
    o.nAction = 1 + n % 3;
    o.nType = 2;
    o.fPrice = 20.5f;
    o.fStopPrice = -1.0f;
    o.nShares = 900;
    o.anTrade244[0] = 500;
    o.anTrade244[1] = 400;
    o.dTradedValue = 400 * 20.5;
    g_Kdf.AddString(IDF_P_ACCOUNT, "ACC1", &o.pszAccount);
    g_Kdf.AddString(IDF_P_ORDER_STATUS, "Confirmed", &o.pszOrderStatus);
    g_Kdf.WriteOrderRec(nId, &o);
}

} // namespace

int main()
{
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    strcat(szDir, "kd_orders_page_bench");
    CreateDirectoryA(szDir, nullptr);
    SetCurrentDirectoryA(szDir);
    SetEventLogBatch(true);
    if (g_Kdf.CheckKdfApiVersion() != 0 || (!QBuf && InitSymbolTable() < 0)) {
        printf("the record store or the symbol table does not answer\n");
        return 1;
    }
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    vwInitViews(hInst);
    g_Host.hInstance = hInst;
    g_Host.bFreeWindows = true;
    // The frame's view records, which the page's window keeps its settings in.
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, static_cast<ViewType>(nType), p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    g_Kdf.ResetKdfStore(10);
    for (int n = 0; n < kOrders; ++n)
        StoreOrder(n);

    // Opening the window: its rows come from the store's replay.
    double t0 = BenchNow();
    HWND hWnd = OpenOrdersWindow(nullptr, 1);
    double dOpen = BenchNow() - t0;
    HWND hTable = hWnd ? GetDlgItem(hWnd, IDC_ORDERS_TABLE) : nullptr;
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || WtGet(t, WT_ROW_COUNT, 0, nullptr) != kOrders) {
        printf("the Orders window did not open with its %d rows\n", kOrders);
        return 1;
    }

    // The same rows into a plain table of the same columns.
    std::vector<ORDERSREC1> rows(kOrders);
    for (int n = 0; n < kOrders; ++n) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        g_Kdf.GetOrderRec(n + 1, &o);
        BuildOrdersRec(&o, &rows[(size_t)n]);
    }
    HWND hPlain = CreateWindowExA(0, "WinTbl", "OrdersWinTbl", WS_POPUP, 0, 0, 624, 473, nullptr, nullptr, hInst, nullptr);
    tdWinTableRec* p = WtFromWindow(hPlain);
    if (!p || WtLoadConfigResource(p, "OrdersWinTbl") < 0) {
        printf("the plain table could not be made\n");
        return 1;
    }
    t0 = BenchNow();
    for (const ORDERSREC1& r : rows)
        WtDo(p, WT_ROW_INSERT, -3, const_cast<ORDERSREC1*>(&r));
    double dInsert = BenchNow() - t0;

    // One quote of the symbol the live rows follow.
    int nSym = LookupSymbolIndex("QQQ", 0);
    QBuf[nSym].fBid = 101.25f;
    QBuf[nSym].fAsk = 101.5f;
    t0 = BenchNow();
    NotifyQuoteSubscribers("QQQ", 0);
    double dQuote = BenchNow() - t0;
    t0 = BenchNow();
    for (int n = 0; n < kOrders; n += 10) {
        ORDERSREC1 r;
        WtDo(p, WT_ROW_READ, n, &r);
        r.Common.fBid = 101.25f;
        r.Common.fAsk = 101.5f;
        WtDo(p, WT_ROW_WRITE, n, &r);
    }
    double dWrite = BenchNow() - t0;
    ORDERSREC1 check;
    WtDo(t, WT_ROW_READAT, kOrders - 1, &check);

    printf("opening Orders with %d store orders: %.1f ms (%.1f us a row)\n", kOrders, dOpen * 1e3, dOpen * 1e6 / kOrders);
    printf("plain WT_ROW_INSERT of the %d rows: %.1f ms; ratio %.1f\n", kOrders, dInsert * 1e3,
           dInsert > 0 ? dOpen / dInsert : 0.0);
    printf("a quote on %d subscribed rows: %.2f ms (%.2f us a row)\n", kQuoted, dQuote * 1e3, dQuote * 1e6 / kQuoted);
    printf("plain WT_ROW_READ + WT_ROW_WRITE of the %d rows: %.2f ms; ratio %.1f\n", kQuoted, dWrite * 1e3,
           dWrite > 0 ? dQuote / dWrite : 0.0);
    printf("(the oldest quoted row reads bid %.2f ask %.2f)\n", check.Common.fBid, check.Common.fAsk);
    DestroyWindow(hPlain);
    DestroyWindow(hWnd);
    return 0;
}
