// The Bid/Offer ticket's kind 6 over 2,000 pending rows of one symbol in the Portfolio window:
// the list of the symbol's orders filled (FillSymbolOrderList) and the whole ticket opened until
// it shows, beside sorting the same lines in a plain vector in the same run.
//
// Run: KD_BIN_DIR=<build>/bin wine build/bin/bidoffer_bench.exe     (or tools/bench bidoffer_bench)
#include "../BenchClock.h"
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "orders/BidOfferPriv.h"
#include "portfolio/Portfolio.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

const int kRows = 2000;
const int kRounds = 5;

// One order line with its sort keys worked out beforehand: nGroup is 1 for a market buy, 2 for a
// limit buy, 3 for a market sell or short, 4 for a limit sell or short. nPrice is cents times 100,
// so 10.19 is held as 101900, and a market order has 0.
struct Line {
    std::string text;
    int nGroup;
    long nPrice;
};

const char* const kSides[] = {"BUY", "SELL", "SHORT"};

double s_tShown = 0;
// Runs from the thread's message dispatch while OpenBidOfferTicket is still on the stack. The test
// for zero lets just the first tick that sees the ticket visible take the time and post one
// Cancel. Windows raises timer periods under 10 ms to 10 ms, so the stamp can come about a tick
// late.
VOID CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR, DWORD)
{
    HWND h = FindBidOfferTicket();
    if (h && IsWindowVisible(h) && s_tShown == 0) {
        s_tShown = BenchNow();
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

} // namespace

int main()
{
    if (g_Kdf.CheckKdfApiVersion() != 0)
        return 1;
    SetEventLogBatch(true);
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    g_Host.hInstance = GetModuleHandleA(nullptr);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    vwInitViews(GetModuleHandleA(nullptr));
    if (InitSymbolTable() != 0)
        return 1;
    g_bMuteRegistration = true;
    char szSymbol[8] = "IBM";
    int nIndex = SubscribeSymbol(szSymbol);
    QBuf[nIndex].uiFormat = 0x200;
    HWND hWnd = OpenPortfolioWindow(nullptr);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, 5957));
    if (!t)
        return 1;
    std::vector<Line> plain;
    for (int i = 0; i < kRows; ++i) {
        PENDINGREC1 p = {};
        snprintf(p.Common.szOrderNo, sizeof p.Common.szOrderNo, "%010d", 7000000 + i);
        p.Common.pszSymbol = "IBM";
        p.Common.pszAction = kSides[i % 3];
        p.Common.pszType = "Day";
        bool bMarket = i % 17 == 0;
        // 7919 leaves 119 modulo 200, which shares no factor with 200, so the prices visit every
        // cent from 9.00 to 10.99 before repeating. Row 1 gets 1019 cents, "10.19"; row 2 gets
        // 938, "9.38".
        long nCents = 900 + (i * 7919) % 200;
        if (bMarket)
            snprintf(p.Common.szPrice, sizeof p.Common.szPrice, "MKT");
        else
            snprintf(p.Common.szPrice, sizeof p.Common.szPrice, "%ld.%02ld", nCents / 100, nCents % 100);
        p.Common.nPending = p.Common.nShares = 100 + i;
        p.Common.pszAccount = "ACC1";
        p.Common.pszUser = "USER1";
        p.Common.pszRoute = "ROUTE";
        p.Common.pszStrategy = "";
        strcpy(p.szTradeAcct, "Yes");
        WtDo(t, WT_ROW_ADD, -1, &p);
        // SHORT is grouped with SELL, since only BUY has i % 3 == 0.
        bool bBuy = i % 3 == 0;
        plain.push_back({BoListLineText(kSides[i % 3], p.Common.szPrice, p.Common.nPending, p.Common.szOrderNo),
                         bBuy ? (bMarket ? 1 : 2) : (bMarket ? 3 : 4), bMarket ? 0 : nCents * 100});
    }
    // Read back from the table, so the printed count is what it really holds.
    int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);

    // The list filled into a list box of its own, as the ticket fills its list 6991.
    HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    double tFill = 1e9;
    size_t nLines = 0;
    for (int r = 0; r < kRounds; ++r) {
        SendMessageA(hList, LB_RESETCONTENT, 0, 0);
        BidOfferState s;
        s.nMode = BO_MODE_BOTH_SIDES;
        s.nSymbolIndex = nIndex;
        // The global points at this round's local state, so it is cleared again before s goes out
        // of scope.
        g_pBidOffer = &s;
        memset(&g_BidOfferForm, 0, sizeof g_BidOfferForm);
        strcpy(g_BidOfferForm.szSymbol, "IBM");
        double t0 = BenchNow();
        FillSymbolOrderList(hList);
        tFill = std::min(tFill, BenchNow() - t0);
        nLines = s.lines.size();
        g_pBidOffer = nullptr;
    }

    // The whole ticket in kind 6, from the call until it shows.
    double tOpen = 1e9;
    // With no window given, Windows picks the timer's identifier, and KillTimer needs that
    // returned value.
    UINT_PTR uTimer = SetTimer(nullptr, 0, 1, CloseWhenShown);
    for (int r = 0; r < kRounds; ++r) {
        memset(&g_BidOfferForm, 0, sizeof g_BidOfferForm);
        strcpy(g_BidOfferForm.szSymbol, "IBM");
        strcpy(g_BidOfferForm.szAccount, "ACC1");
        strcpy(g_BidOfferForm.szRoute, "ROUTE");
        g_BidOfferForm.bAction = ACTION_BUY;
        g_BidOfferForm.bOrderType = ORDER_TYPE_LMT;
        g_BidOfferForm.fPrice = 10.0f;
        g_BidOfferForm.nShares = 100;
        g_BidOfferForm.bTicketMode = BO_KIND_REPLACE_LIST;
        // Must be zero before each opening, or CloseWhenShown would neither stamp the time nor
        // cancel the ticket.
        s_tShown = 0;
        double t0 = BenchNow();
        // The number is that of row 0, a market buy.
        OpenBidOfferTicket(hWnd, BO_MODE_BOTH_SIDES, "0007000000", 1, nullptr);
        // Closing the ticket is not counted. If no round saw it shown, tOpen keeps its starting
        // 1e9.
        if (s_tShown > 0)
            tOpen = std::min(tOpen, s_tShown - t0);
    }
    KillTimer(nullptr, uTimer);

    // The same lines sorted in a plain vector.
    double tSort = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        // Copied before the clock starts, so each round sorts the unsorted order.
        std::vector<Line> v = plain;
        double t0 = BenchNow();
        // Limit buys run from the highest price down, limit sells and shorts from the lowest up:
        // row 3 (10.57) precedes row 6 (10.14), and row 2 (9.38) precedes row 1 (10.19). Market
        // lines compare equal and keep their row order through the stable sort.
        std::stable_sort(v.begin(), v.end(), [](const Line& a, const Line& b) {
            if (a.nGroup != b.nGroup)
                return a.nGroup < b.nGroup;
            return a.nGroup == 2 ? a.nPrice > b.nPrice : a.nGroup == 4 ? a.nPrice < b.nPrice : false;
        });
        tSort = std::min(tSort, BenchNow() - t0);
    }
    // The 1e-9 stands in for a sort too quick for the clock and avoids dividing by zero.
    printf("kind 6 over %d pending rows of one symbol: list of %u lines filled in %.4f s, ticket shown in %.4f s; "
           "the same lines sorted in a vector in %.5f s; ratios fill/sort %.1f, open/sort %.1f\n",
           nRows, (unsigned)nLines, tFill, tOpen, tSort, tFill / (tSort > 0 ? tSort : 1e-9),
           tOpen / (tSort > 0 ? tSort : 1e-9));
    DestroyWindow(hList);
    DestroyWindow(hWnd);
    return 0;
}
