// The market panes' work per update: 1,000 Level II updates over 200 participants through the
// option montage (the price-order insert, the comp table and the level colours) beside a plain
// WT_ROW_WRITE of the same rows; and the book pane's five exchange rows and the implied depth of
// four legs with 10-level books beside reading the same montage rows, all in the same run, as
// ratios.
//
// Run: tools/bench market_pane_bench
#include "../BenchClock.h"
#include "../BenchGuard.h"
#include "BenchFeedTab.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "BookMath.h"
#include "OptionMontage.h"
#include "WinTbl.h"
#include "charts/StandInFeedHost.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

int NoSend(const void*, int) { return 1; }

Level2Entry Quote(int nSide, int nMaker, float fPrice, int nSize)
{
    Level2Entry e = {};
    e.event = L2EV_CHANGED;
    e.side = (uint8_t)nSide;
    snprintf(e.szMMID, sizeof e.szMMID, "P%03d", nMaker);
    e.fPrice = fPrice;
    e.iSize = nSize;
    e.iTime = (10u << 24) | (30u << 16);
    return e;
}

} // namespace

int main()
{
    const int nMakers = 200, nUpdates = 1000;
    const int nPasses = BenchScale(10, 1);
    WriteBenchFeedTab("kdmarketbench", false);
    g_bStressMode = true;
    CStandInFeedHost host;
    SetFeedHost(&host);
    CspInit(NoSend);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    g_Host.hInstance = GetModuleHandleA(nullptr);
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 900, 400, nullptr, nullptr, GetModuleHandleA(nullptr),
                                   nullptr);
    COptionMontage m(hParent);
    if (!m.CreateMontageDialog(PANE_OPTION_MONTAGE, hParent) || !m.BidTable() || m.SetMontageSymbol("OPTBENCH#") != 0) {
        printf("market pane benchmark: no montage\n");
        return 1;
    }
    // The book: every participant bids and offers once, then 1,000 updates move them about 50
    // price levels (a new price most of the time, the same price with a new size otherwise).
    std::vector<Level2Entry> updates;
    unsigned x = 12345;
    auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 16) & 0x7FFF; };
    for (int i = 0; i < nMakers; ++i) {
        m.HandleRecord(Quote(1, i, 2.00f - (float)(next() % 50) * 0.01f, 1 + (int)(next() % 50)), m.Symbol());
        m.HandleRecord(Quote(2, i, 2.10f + (float)(next() % 50) * 0.01f, 1 + (int)(next() % 50)), m.Symbol());
    }
    for (int i = 0; i < nUpdates; ++i) {
        const int nSide = 1 + (i & 1);
        const float fBase = nSide == 1 ? 2.00f : 2.10f;
        const float fStep = nSide == 1 ? -0.01f : 0.01f;
        updates.push_back(Quote(nSide, (int)(next() % nMakers), fBase + fStep * (float)(next() % 50), 1 + (int)(next() % 50)));
    }
    double t0 = BenchNow();
    for (int p = 0; p < nPasses; ++p)
        for (const Level2Entry& e : updates) m.HandleRecord(e, m.Symbol());
    const double dMontage = (BenchNow() - t0) / ((double)nPasses * nUpdates);
    // The same rows written plainly.
    tdWinTableRec* bid = m.BidTable();
    const int nRows = WtGet(bid, WT_ROW_COUNT, 0, nullptr);
    std::vector<int> phys((size_t)nRows);
    std::vector<Level2Entry> rows((size_t)nRows);
    for (int i = 0; i < nRows; ++i) phys[(size_t)i] = WtReadRowAt(bid, 0, i, &rows[(size_t)i]);
    t0 = BenchNow();
    for (int p = 0; p < nPasses; ++p)
        for (int i = 0; i < nUpdates; ++i) {
            const size_t k = (size_t)(i % nRows);
            rows[k].iSize = 1 + (i & 7);
            WtWriteRow(bid, 0, phys[k], &rows[k]);
        }
    const double dWrite = (BenchNow() - t0) / ((double)nPasses * nUpdates);

    // The book pane: four legs with 10-level ladders, the five exchange rows and the depth.
    DepthLevel aBid[4][10], aAsk[4][10];
    DepthLeg legs[4];
    BookLeg book[4];
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 10; ++j) {
            aBid[k][j] = {2.0f + k - 0.05f * (float)j, 10 + 3 * j + k};
            aAsk[k][j] = {2.1f + k + 0.05f * (float)j, 12 + 2 * j + k};
        }
        legs[k] = {k & 1 ? 2 : 1, 1 + (k & 1), aBid[k], 10, aAsk[k], 10};
        book[k] = {k & 1 ? 'S' : 'B', (float)(1 + (k & 1)), aBid[k][0].fPrice, aAsk[k][0].fPrice, aBid[k][0].nSize,
                   aAsk[k][0].nSize};
    }
    const int nBookPasses = BenchScale(2000, 20);
    int nSink = 0;
    t0 = BenchNow();
    for (int p = 0; p < nBookPasses; ++p) {
        TOPBOOKWINTBL r[5] = {};
        for (int i = 0; i < 5; ++i) {
            SumBookRow(book, 4, false, &r[i]);
            FinishBookRow(&r[i], false, 1);
        }
        int b, a;
        SmartBookRow(r, &r[3], &b, &a);
        MARKETDEPTHWINTBL d[10];
        nSink += ImpliedDepth(legs, 4, d, 10) + b + a;
    }
    const double dBook = (BenchNow() - t0) / nBookPasses;
    // Reading the same montage rows (four legs, both sides, 10 levels, and the five quotes).
    tdWinTableRec* comp = m.BidComp();
    t0 = BenchNow();
    for (int p = 0; p < nBookPasses; ++p) {
        Level2Entry r;
        for (int k = 0; k < 4 * 2 * 10 + 5 * 4 * 2; ++k) nSink += WtReadRowAt(comp, 0, k % 10, &r) >= 0;
    }
    const double dRead = (BenchNow() - t0) / nBookPasses;
    printf("%d participants, %d updates, %d passes (%d)\n", nMakers, nUpdates, nPasses, nSink & 1);
    printf("Level II update through the montage: %.2f us; ratio to a plain row write %.2f\n", dMontage * 1e6,
           dWrite > 0 ? dMontage / dWrite : 0.0);
    printf("book pane's five rows and implied depth (4 legs, 10 levels): %.2f us; ratio to reading the montage rows %.2f\n",
           dBook * 1e6, dRead > 0 ? dBook / dRead : 0.0);
    printf("plain WT_ROW_WRITE: %.2f us a row; reading the rows: %.2f us a pass\n", dWrite * 1e6, dRead * 1e6);
    DestroyWindow(hParent);
    return 0;
}
