// The Spindrel window's option chain on 400 strikes (800 options): one quote tick per strike
// through the pane's quote notification to the written rows (the option row, its cell colours
// and its strike row), beside a plain WT_ROW_WRITE of the same rows; and the pricing pass
// (CalcOptionChain) with every input changed and with none, beside writing every row plainly,
// all in the same run, as ratios.
//
// Run: tools/bench chain_pane_bench
#include "../BenchClock.h"
#include "../BenchGuard.h"
#include "../BenchProfile.h"
#include "BenchFeedTab.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "OptionChainPane.h"
#include "SpindrelWnd.h"
#include "StrategyRec.h"
#include "WinTbl.h"
#include "charts/StandInFeedHost.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// Opens a Spindrel window, feeds it a synthetic option chain as raw feed records and times how its
// chain pane handles quote ticks and pricing passes. Pump wraps each record body in a header and
// dispatches it, and main sends the records in order: the underlying, two expiration groups, the
// options, then the closing record. Once the chain shows one row per strike, main changes quotes
// directly in QBuf and notifies the pane itself. The same rows written plainly give the time that
// the ratios divide by.
struct SendingHost : CStandInFeedHost {
    // SendMessageA returns after the window procedure has handled the message, so work that the
    // feed passes to a window is finished when this call returns.
    intptr_t SendWindowMessage(uintptr_t h, int m, int w, int l) override
    {
        return (intptr_t)SendMessageA((HWND)h, (UINT)m, (WPARAM)w, (LPARAM)l);
    }
};

int NoSend(const void*, int) { return 1; }

// The header is the type and the body length, each as two bytes with the low byte first: type 55
// with a 72-byte body starts 37 00 48 00 in hex. The length has 16 bits, so a body must stay below
// 65,536 bytes.
void Pump(int nType, const std::string& body)
{
    // The extra zero byte after the body is not counted in the length.
    std::vector<char> buf(4 + body.size() + 1, 0);
    buf[0] = (char)(nType & 0xFF);
    buf[1] = (char)(nType >> 8);
    buf[2] = (char)(body.size() & 0xFF);
    buf[3] = (char)(body.size() >> 8);
    memcpy(buf.data() + 4, body.data(), body.size());
    FeedPumpDispatch(buf.data());
}

// Copies the four bytes as they lie in memory, so it serves ints and floats alike. The string must
// already reach at + 4; it is not grown.
void Put32(std::string& b, size_t at, const void* p) { memcpy(&b[at], p, 4); }

} // namespace

int main()
{
    const int nStrikes = 400;
    // The number of passes can vary with BenchScale, so the averages below divide by nPasses and
    // not by a fixed 20.
    const int nPasses = BenchScale(20, 1);
    WriteBenchFeedTab("kdchainbench", false);
    g_bStressMode = true;
    SendingHost host;
    // The host is a local of main, so it outlives all the feed and window work below.
    SetFeedHost(&host);
    CspInit(NoSend);
    vwInitViews(GetModuleHandleA(nullptr));
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    // The lambda captures nothing, so it converts to a plain function pointer.
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, nType, p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    AllocViewParamBlocks();
    BuildViewParamBlocks(false);
    HWND hWnd = OpenSpindrelWnd(nullptr);
    CSpindrelWnd* w = CSpindrelWnd::FromWindow(hWnd);
    if (!w || !w->ChainPane().View().Calls()) {
        printf("chain pane benchmark: no window\n");
        return 1;
    }
    char szUnder[8] = "IBM";
    int u = SubscribeSymbol(szUnder);
    QBuf[u].fLast = 100, QBuf[u].fBid = 99.95f, QBuf[u].fAsk = 100.05f, QBuf[u].fPrev = 99;
    std::string start(28, '\0');
    memcpy(&start[2], "IBM", 3);
    Put32(start, 24, &u);
    Pump(51, start);
    const int aDates[2] = {20270115, 20270219};
    for (int g = 0; g < 2; ++g) {
        // The group number is written as text at offset 0; the option records repeat it at offset
        // 48.
        std::string b(68, '\0');
        snprintf(&b[0], 12, "%d", g + 1);
        memcpy(&b[12], "R   ", 4);
        Put32(b, 64, &u);
        Pump(52, b);
    }
    for (int i = 0; i < nStrikes; ++i) {
        // Strikes 0 to 199 go to the first expiration and 200 to 399 to the second.
        const int g = i / (nStrikes / 2);
        for (char cRight : {'C', 'P'}) {
            std::string b(72, '\0');
            snprintf(&b[2], 24, "OPT%03d%c#", i, cRight);
            memcpy(&b[26], "R   ", 4);
            // At most 11 bytes from offset 48, terminator included, so the write ends before the
            // right at offset 59.
            snprintf(&b[48], 11, "%d", g + 1);
            b[59] = cRight;
            // Strikes restart at 50 in each expiration and rise by 0.5: i = 250 is in the second
            // group with strike 75.
            float fStrike = 50.0f + (float)(i % (nStrikes / 2)) * 0.5f;
            Put32(b, 60, &aDates[g]);
            Put32(b, 64, &fStrike);
            Put32(b, 68, &u);
            Pump(55, b);
        }
    }
    std::string done(40, '\0');
    done[24] = '0';
    Put32(done, 36, &u);
    Pump(56, done);
    StrategyRec s;
    InitStrategyRec(&s);
    s.symbolIndex = u;
    snprintf(s.UnderlySym, sizeof s.UnderlySym, "IBM");
    s.ExpChecks = 15;
    w->SetStrategy(nullptr, &s);
    COptionChainPane& pane = w->ChainPane();
    COptionChainView& view = pane.View();
    SendMessageA(view.Window(), WM_COMMAND, CHAIN_BAR_ALL, 0);
    tdWinTableRec* calls = view.Calls();
    const int nRows = WtGet(calls, WT_ROW_COUNT, 0, nullptr);
    // The averages divide by nRows, so the run stops unless both expirations show in full, one row
    // per strike.
    if (nRows != nStrikes) {
        printf("chain pane benchmark: %d rows, not %d\n", nRows, nStrikes);
        return 1;
    }
    std::vector<int> phys((size_t)nRows), index((size_t)nRows);
    std::vector<tdOptionRow> rows((size_t)nRows);
    for (int i = 0; i < nRows; ++i) {
        // Keeps the row number the table returns for display position i, since the notifications
        // and row writes below address rows by it.
        phys[(size_t)i] = WtDo(calls, WT_ROW_READAT, i, &rows[(size_t)i]);
        index[(size_t)i] = rows[(size_t)i].iTmp;
        QBuf[index[(size_t)i]].fBid = 4.9f, QBuf[index[(size_t)i]].fAsk = 5.1f, QBuf[index[(size_t)i]].fLast = 5;
    }
    // One tick a strike through the pane's notification.
    double t0 = BenchNow();
    for (int p = 0; p < nPasses; ++p)
        for (int i = 0; i < nRows; ++i) {
            QBuf[index[(size_t)i]].fBid = (p & 1) ? 4.95f : 4.9f;
            // Sent and not posted, so the clock covers the pane's whole handling. The key carries
            // the low 16 bits of the symbol index.
            SendMessageA(pane.Window(), 0x7FFF, (WPARAM)phys[(size_t)i], CHAIN_KEY_OPTION + (index[(size_t)i] & 0xFFFF));
        }
    const double dTick = (BenchNow() - t0) / ((double)nPasses * nRows);
    // The same rows written plainly, one changed field each.
    t0 = BenchNow();
    for (int p = 0; p < nPasses; ++p)
        for (int i = 0; i < nRows; ++i) {
            // These bids differ from those of the tick loop, so the first pass changes the field
            // too.
            rows[(size_t)i].fBid = (p & 1) ? 4.85f : 4.8f;
            WtDo(calls, WT_ROW_WRITE, phys[(size_t)i], &rows[(size_t)i]);
        }
    const double dWrite = (BenchNow() - t0) / ((double)nPasses * nRows);
    // The pricing pass: every input changed (the underlying and the dividend), then none.
    pane.CalcOptionChain(3, -1);
    t0 = BenchNow();
    for (int p = 0; p < nPasses; ++p) {
        QBuf[u].fLast = (p & 1) ? 100.05f : 99.95f;
        float fDiv = (p & 1) ? 0.25f : 0.2f;
        // The event holds the address of a local, which is valid because SendMessageA returns
        // before fDiv goes out of scope.
        PaneEventRec e = {view.Window(), PANE_CHAIN_VIEW, TE_DIVIDEND, 1, reinterpret_cast<intptr_t>(&fDiv)};
        SendMessageA(hWnd, UM_SPREADCMD, TE_DIVIDEND, reinterpret_cast<LPARAM>(&e));
        pane.CalcOptionChain(3, -1);
    }
    // A row holds a call and a put, so 400 rows make 800 options a pass.
    const double dAll = (BenchNow() - t0) / ((double)nPasses * 2 * nRows);
    BenchProfileStart();
    t0 = BenchNow();
    // The inputs stay as the previous loop left them, so this measures a pass that finds nothing
    // new to price.
    for (int p = 0; p < nPasses; ++p)
        pane.CalcOptionChain(3, -1);
    BenchProfileStop();
    const double dNone = (BenchNow() - t0) / ((double)nPasses * 2 * nRows);
    printf("%d strikes, %d options, %d passes\n", nStrikes, 2 * nStrikes, nPasses);
    printf("quote tick through the pane to its rows: %.2f us a strike; ratio to a plain row write %.2f\n",
           dTick * 1e6, dWrite > 0 ? dTick / dWrite : 0.0);
    printf("CalcOptionChain, every input changed: %.2f us an option; ratio to a plain row write %.2f\n",
           dAll * 1e6, dWrite > 0 ? dAll / dWrite : 0.0);
    printf("CalcOptionChain, nothing changed: %.2f us an option; ratio to a plain row write %.2f\n",
           dNone * 1e6, dWrite > 0 ? dNone / dWrite : 0.0);
    printf("plain WT_ROW_WRITE: %.2f us a row\n", dWrite * 1e6);
    DestroyWindow(hWnd);
    return 0;
}
