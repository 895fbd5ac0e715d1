// 10,000 quotes into an open spread ticket (a cancel/replace of a two-leg IBM spread): each quote
// moves the underlying's last price and one leg's bid, the other fields unchanged, and goes
// through UpdateSpreadTktQuote and UpdateLegQuote of both legs; beside formatting and setting the
// text of every quote static of the same window per quote. One run, the ratio of the two.
//
// Run: tools/bench spread_quote_bench
#include "../BenchClock.h"
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "options/SpreadTemplates.h"
#include "options/SpreadTicketOld.h"
#include "options/SpreadTktHooks.h"
#include "options/SpreadTktWnd.h"
#include "orders/CxlRep.h"
#include "spreadtktold_ids.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// Handles the messages already queued and returns when there are none left; it does not wait for
// more.
void Pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// Makes a one-lot call leg. Both legs of the ticket share strike and expiration and differ in
// symbol and action. The symbol index is set to -1 because the zero left by memset could be read
// as an index.
SpreadLeg Leg(const char* pszSymbol, int nAction)
{
    SpreadLeg l;
    memset(&l, 0, sizeof l);
    snprintf(l.Symbol, sizeof l.Symbol, "%s", pszSymbol);
    l.nSymbolIndex = -1;
    l.Action = (int16_t)nAction;
    l.Ratio = 1;
    l.OptionType = SPREAD_LEG_CALL;
    snprintf(l.Expiration, sizeof l.Expiration, "20270115");
    l.Strike = 160;
    return l;
}

// Every quote static of the ticket: the underlying's and the legs' composite bid and ask.
const int kUnderlying[] = {IDC_ST_OPEN, IDC_ST_HIGH, IDC_ST_LOW, IDC_ST_ASK, IDC_ST_LAST, IDC_ST_BID, IDC_ST_CHANGE,
                           IDC_ST_PCTCHANGE, IDC_ST_CLOSE, IDC_ST_VWAP, IDC_ST_VOLUME, IDC_ST_LASTSIZE, IDC_ST_EXCHANGE};

// The baseline: formats and sets the texts without looking at what the statics already show. The
// first nine ids of kUnderlying are matched to af by position, so the two lists must keep the same
// order; the four ids after them have formats of their own and are set by name.
void SetEveryStatic(HWND h, const tdQBufRec& q, const tdQBufRec* const legs[2])
{
    char sz[32];
    // A previous close of zero gives a change of 0 percent instead of a division by zero. With the
    // prices set in main, 160.67 - 163.30 is -2.63, shown as -1.61 percent.
    const float af[] = {q.fOpen, q.fHigh, q.fLow, q.fAsk, q.fLast, q.fBid, q.fLast - q.fPrev,
                        q.fPrev ? (q.fLast - q.fPrev) / q.fPrev * 100 : 0, q.fPrev};
    for (size_t i = 0; i < sizeof af / sizeof af[0]; ++i) {
        snprintf(sz, sizeof sz, "%0.2f", af[i]);
        SetDlgItemTextA(h, kUnderlying[i], sz);
    }
    // The price-times-size total over the size total, or 0 before any size has been counted.
    snprintf(sz, sizeof sz, "%0.4f", q.fVwapSizeTotal > 0 ? q.fVwapSizexLast / q.fVwapSizeTotal : 0);
    SetDlgItemTextA(h, IDC_ST_VWAP, sz);
    snprintf(sz, sizeof sz, "%.0f", q.dCvol);
    SetDlgItemTextA(h, IDC_ST_VOLUME, sz);
    snprintf(sz, sizeof sz, "%ld", (long)q.fLastsize);
    SetDlgItemTextA(h, IDC_ST_LASTSIZE, sz);
    // The precision limits the read to the field's own size, so the exchange code needs no
    // terminating zero.
    snprintf(sz, sizeof sz, "%.*s", (int)sizeof q.XChange, q.XChange);
    SetDlgItemTextA(h, IDC_ST_EXCHANGE, sz);
    for (int l = 0; l < 2; ++l) {
        snprintf(sz, sizeof sz, "%0.2f", legs[l]->fBid);
        // Leg controls are numbered in blocks of eight, with the bid at offset 6 and the ask at 7:
        // leg 0 uses IDC_ST_LEG_FIRST + 6 and + 7, leg 1 uses + 14 and + 15.
        SetDlgItemTextA(h, IDC_ST_LEG_FIRST + 8 * l + 6, sz);
        snprintf(sz, sizeof sz, "%0.2f", legs[l]->fAsk);
        SetDlgItemTextA(h, IDC_ST_LEG_FIRST + 8 * l + 7, sz);
    }
}

} // namespace

// Prepares the host, the symbol table and a saved two-leg order, opens its cancel/replace ticket,
// then times both ways of showing a quote on that one window. Returns 1 when the set-up fails and
// 3 when no ticket opened.
int main()
{
    if (g_Kdf.CheckKdfApiVersion() != 0)
        return 1;
    SetEventLogBatch(true);
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    vwInitViews(GetModuleHandleA(nullptr));
    // Has to come before the SubscribeSymbol calls below, which need the symbol table.
    if (InitSymbolTable() != 0)
        return 1;
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    std::string dir = std::string(szDir) + "kd_spread_quote_bench";
    CreateDirectoryA(dir.c_str(), nullptr);
    SetCurrentDirectoryA(dir.c_str());
    // The spread files folder is the current directory too, so the template written below under a
    // bare file name lands in it.
    SetSpreadFilesFolder(dir.c_str());
    InstallSpreadTktWindow();
    SetSpreadTradingRight(true);

    // The underlying comes first and the legs follow in the order of o.legs, so an[0] is the
    // underlying and an[1] and an[2] are the legs.
    const char* const aszSymbols[] = {"IBM", "IBM AA", "IBM AB"};
    int an[3];
    for (int i = 0; i < 3; ++i) {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", aszSymbols[i]);
        an[i] = SubscribeSymbol(sz);
        if (an[i] <= 0)
            return 1;
    }
    tdQBufRec& q = QBuf[an[0]];
    q.fOpen = 160.59f, q.fHigh = 160.67f, q.fLow = 160.59f, q.fLast = 160.67f, q.fPrev = 163.30f;
    q.fBid = 160.51f, q.fAsk = 160.59f, q.dCvol = 18100, q.fLastsize = 300;
    // The total is price times volume, so dividing it by the 18,100 shares gives back 160.6167.
    q.fVwapSizexLast = 160.6167f * 18100, q.fVwapSizeTotal = 18100;
    for (int l = 1; l < 3; ++l)
        QBuf[an[l]].fBid = 4.43f, QBuf[an[l]].fAsk = 4.65f;

    ZedadiDivirData d;
    memset(&d, 0, sizeof d);
    SpreadOrderTemplate& o = d.Order;
    snprintf(o.Root, sizeof o.Root, "IBM");
    snprintf(o.ComplexID, sizeof o.ComplexID, "~IBM_CB_0001_2");
    snprintf(o.Route, sizeof o.Route, "CBOE");
    snprintf(o.Expiration, sizeof o.Expiration, "DAY");
    o.NumLegs = 2;
    o.Quantity = 1;
    o.OrderType = SPREAD_TYPE_LMT;
    o.NetPrice = -0.22;
    o.legs[0] = Leg("IBM AA", SPREAD_ACT_BUY_OPEN);
    o.legs[1] = Leg("IBM AB", SPREAD_ACT_SELL_OPEN);
    // Written before the ticket is opened. The file name joins the order number of the pending row
    // below and the DOM1 of the login identity, so the three must be changed together.
    if (!WriteSpreadOrderTemplate(&o, "~0002100-01-DOM1.dat"))
        return 1;
    PENDINGREC1 row;
    memset(&row, 0, sizeof row);
    snprintf(row.Common.szOrderNo, sizeof row.Common.szOrderNo, "0002100-01");
    // The same id as the template's ComplexID.
    row.Common.pszSymbol = "~IBM_CB_0001_2";
    row.Common.pszAccount = "ACC1";
    row.Common.nPending = 1;
    OpenSpreadTkt(nullptr, SPREAD_TKT_CXLREP, &row);
    // Clears the messages left by the opening, so they are not handled later on.
    Pump();
    // Exactly one ticket is expected; any other count is treated as a failure.
    HWND h = SpreadTktCount() == 1 ? SpreadTktAt(0) : nullptr;
    if (!h)
        return 3;

    const int nQuotes = BenchScale(10000, 200);
    // Pointers into QBuf, not copies, so the baseline reads the leg quotes as Move leaves them.
    const tdQBufRec* const legs[2] = {&QBuf[an[1]], &QBuf[an[2]]};
    // The same moves for both: the last by a cent up and down, one leg's bid a cent.
    auto Move = [&](int i) {
        // Even quotes have a last of 160.67 and odd ones 160.68, so the underlying's price differs
        // from the quote before.
        q.fLast = 160.67f + (i & 1) * 0.01f;
        QBuf[an[1 + (i >> 1) % 2]].fBid = 4.43f + (i & 2 ? 0.01f : 0.0f);
    };
    double t0 = BenchNow();
    for (int i = 0; i < nQuotes; ++i) {
        Move(i);
        // The underlying's update is given its QBuf index; the leg updates are given the leg
        // number, 0 or 1.
        UpdateSpreadTktQuote((intptr_t)h, 0, 0, an[0]);
        UpdateLegQuote((intptr_t)h, 0, 0, 0);
        UpdateLegQuote((intptr_t)h, 1, 0, 0);
    }
    const double tUpdate = BenchNow() - t0;
    // Runs on the same window with the same sequence of quotes, so the two times can be compared.
    t0 = BenchNow();
    for (int i = 0; i < nQuotes; ++i) {
        Move(i);
        SetEveryStatic(h, q, legs);
    }
    const double tEvery = BenchNow() - t0;
    char szLast[32] = "", szBid[32] = "";
    // One more update outside the timing, before the two texts are read back for the printed line.
    UpdateSpreadTktQuote((intptr_t)h, 0, 0, an[0]);
    UpdateLegQuote((intptr_t)h, 0, 0, 0);
    GetDlgItemTextA(h, IDC_ST_LAST, szLast, sizeof szLast);
    GetDlgItemTextA(h, IDC_ST_LEG_FIRST + 6, szBid, sizeof szBid);
    printf("UpdateSpreadTktQuote + UpdateLegQuote x2: %.2f us a quote (%d quotes)\n", tUpdate / nQuotes * 1e6, nQuotes);
    printf("every static's text set: %.2f us a quote\n", tEvery / nQuotes * 1e6);
    printf("the updates take %.2fx the setting of every static (last %s, leg 1 bid %s)\n", tUpdate / tEvery, szLast, szBid);
    DestroyWindow(h);
    // Removes the template, so the next run starts without it.
    DeleteFileA("~0002100-01-DOM1.dat");
    return 0;
}
