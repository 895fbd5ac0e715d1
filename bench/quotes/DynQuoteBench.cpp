// The Dynamic Quote window's refresh: all 79 catalogue fields of one symbol formatted after each
// quote update (RefreshDynQuoteCells), beside snprintf of the same 79 raw values into stack
// buffers in the same run, and the window's whole quote callback on a window of every field.
// Prints the times per update and their ratios.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "BenchClock.h"
#include "BenchFeedTab.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/DynQuoteFields.h"
#include "quotes/DynQuoteWindow.h"

enum { UPDATES = 20000 };

static int NoSend(const void*, int) { return 1; }

int main()
{
    WriteBenchFeedTab("kddynquotebench", false);
    CspInit(NoSend);
    char szSymbol[8] = "IBM";
    int n = SubscribeSymbol(szSymbol);
    if (n <= 0) {
        printf("dynamic quote benchmark: no symbol\n");
        return 1;
    }
    tdQBufRec& q = QBuf[n];
    tdQExtRec& x = QExt[n];
    q.uiFormat = 2;
    strcpy(x.szCompanyName, "International Business Machines");
    x.fund1.nDivDate = 20261231;
    std::vector<DynQuoteItem> items(DYN_QUOTE_FIELDS);
    std::vector<DynQuoteItem*> cells;
    for (int i = 0; i < DYN_QUOTE_FIELDS; ++i) {
        memset(&items[i], 0, sizeof items[i]);
        items[i].pField = &DynQuoteFields[i];
        cells.push_back(&items[i]);
    }
    RefreshDynQuoteCells(cells.data(), DYN_QUOTE_FIELDS, n);

    // Update k of the quote: a trade and a quote change.
    auto move = [&](int k) {
        q.fLast = 100.0f + (k % 200) * 0.01f;
        q.fBid = q.fLast - 0.01f;
        q.fAsk = q.fLast + 0.01f;
        q.fLastsize = static_cast<float>(100 + k % 9);
        q.dCvol += q.fLastsize;
    };
    long nChanged = 0;
    double t0 = BenchNow();
    for (int k = 0; k < UPDATES; ++k) {
        move(k);
        nChanged += RefreshDynQuoteCells(cells.data(), DYN_QUOTE_FIELDS, n);
    }
    double tRefresh = BenchNow() - t0;

    // The baseline: the same raw values read from the same records, printed plainly.
    volatile int nSink = 0;
    t0 = BenchNow();
    for (int k = 0; k < UPDATES; ++k) {
        q.fLast = 100.0f + (k % 200) * 0.01f;
        for (int i = 0; i < DYN_QUOTE_FIELDS; ++i) {
            const DynQuoteField& f = DynQuoteFields[i];
            const char* p = reinterpret_cast<const char*>(f.nSource == DYN_SOURCE_QUOTE ? static_cast<void*>(&q)
                                                                                          : static_cast<void*>(&x)) +
                            f.nOffset;
            char sz[DYN_VALUE_CHARS + 1];
            float fValue;
            memcpy(&fValue, p, sizeof fValue);
            nSink += snprintf(sz, sizeof sz, "%.3f", fValue);
        }
    }
    double tPlain = BenchNow() - t0;
    // The window's quote callback on a window of all 79 cells and the 5 header cells: the time
    // text, both lists and the repaint of the changed cells' rectangles.
    HWND hWnd = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    QQWinParms parms{};
    parms.layout = DynQuoteLayout{hWnd, 16, 2, 84, 16, 4, 2, 140, 10, 30, 5};
    std::vector<DynQuoteItem> windowItems(DYN_QUOTE_FIELDS + DYN_QUOTE_HEADER_FIELDS);
    for (int i = 0; i < DYN_QUOTE_FIELDS + DYN_QUOTE_HEADER_FIELDS; ++i) {
        memset(&windowItems[i], 0, sizeof windowItems[i]);
        bool bHeader = i >= DYN_QUOTE_FIELDS;
        windowItems[i].pField = bHeader ? &DynQuoteHeaderFields[i - DYN_QUOTE_FIELDS] : &DynQuoteFields[i];
        windowItems[i].nKind = bHeader ? 1 : 0;
        (bHeader ? parms.header : parms.items).push_back(&windowItems[i]);
    }
    RefreshDynQuoteParms(hWnd, &parms, n);
    t0 = BenchNow();
    for (int k = 0; k < UPDATES; ++k) {
        move(k);
        RefreshDynQuoteParms(hWnd, &parms, n);
        for (DynQuoteItem& it : windowItems) it.bChanged = 0;   // as painting leaves them
    }
    double tWindow = BenchNow() - t0;
    printf("dynamic quote refresh, 79 fields: %.0f ns an update, snprintf of the 79 values %.0f ns, ratio %.2f; "
           "%.1f cells changed an update\n",
           tRefresh * 1e9 / UPDATES, tPlain * 1e9 / UPDATES, tRefresh / tPlain, (double)nChanged / UPDATES);
    printf("dynamic quote window update, 79 + 5 cells with the time text and repaint rectangles: %.0f ns, "
           "ratio to snprintf %.2f\n",
           tWindow * 1e9 / UPDATES, tWindow / tPlain);
    for (DynQuoteItem& it : windowItems) FreeDynQuoteItemTexts(&it);
    DestroyWindow(hWnd);
    for (DynQuoteItem& it : items) FreeDynQuoteItemTexts(&it);
    return 0;
}
