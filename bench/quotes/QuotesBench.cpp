// The quote page row update: 500 rows of a "CQDataTable" table, each subscribed to its symbol,
// fed records through the feed's own path (the quote queue's record handler): full updates
// (trade records), tick updates (the same trades while the feed marks a tick update) and
// bid/ask records, each measured apart; beside a plain WT_ROW_READ + WT_ROW_WRITE of the same
// rows in the same run.
//
// Prints the time per update, its median and 99th percentile, the ratio to the plain read and
// write, and the cells the table would repaint per update (cells whose value or colour changed).
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchFeedTab.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"

enum { ROWS = 500, PASSES = 40 };

static char s_Names[ROWS][8];
static int s_Index[ROWS];
static int NoSend(const void*, int) { return 1; }
static tdWinTableRec* s_Table;

static std::string Record(int i, int k, bool bTrade)
{
    char buf[64];
    if (bTrade)
        snprintf(buf, sizeof buf, "%cf2t%di%dz%02d%02d", 14, 1000 + (k * 13 + i) % 900, 100 + k % 9, 10 + k % 6, k % 60);
    else {
        int bid = 1000 + (k * 7 + i) % 900;
        snprintf(buf, sizeof buf, "%cf2b%da%dj%dk%d", 14, bid * 10, bid * 10 + 5, 100 + k % 50, 200 + k % 70);
    }
    return std::string(buf, 1) + s_Names[i] + std::string(buf + 1);
}

// Cells of a row marked for repainting since the last call; the marks are cleared.
static int TakeRepaints(int nRow)
{
    tdWtPaneRec* p = WtGetPane(s_Table, 0);
    tdWtRowStateRec* rs = WtGetRowState(s_Table, p, nRow);
    if (!rs) return 0;
    uint8_t* c = WtCellChanges(rs, p->colCount);
    int n = 0;
    for (int i = 0; i < p->colCount; ++i) n += c[i] != 0;
    memset(c, 0, p->colCount);
    rs->change = 0;
    return n;
}

struct Figures {
    double dMeanNs, dMedianNs, dP99Ns, dCells;
};

static Figures Summarise(std::vector<double>& ns, long nCells)
{
    std::sort(ns.begin(), ns.end());
    double dSum = 0;
    for (double d : ns) dSum += d;
    return {dSum / ns.size(), ns[ns.size() / 2], ns[ns.size() * 99 / 100], (double)nCells / ns.size()};
}

// kind 0 full (trade records), 1 tick (the same trades as a tick update), 2 bid/ask records.
static Figures Run(int nKind)
{
    std::vector<std::string> recs;
    for (int k = 0; k < PASSES; ++k)
        for (int i = 0; i < ROWS; ++i) recs.push_back(Record(i, k, nKind != 2));
    std::vector<double> ns;
    ns.reserve(recs.size());
    long nCells = 0;
    std::vector<char> buf(128);
    for (size_t j = 0; j < recs.size(); ++j) {
        int i = (int)(j % ROWS);
        TakeRepaints(i);
        memcpy(buf.data(), recs[j].data(), recs[j].size());
        double t0 = BenchNow();
        if (nKind == 1) {
            // A tick update: the feed notifies the symbol's subscribers with its marker off.
            QBuf[s_Index[i]].fLast += 0.01f;
            g_bFeedFullUpdate = false;
            NotifySymbolUpdate(s_Index[i]);
            g_bFeedFullUpdate = true;
        } else {
            CspProcessRecord(buf.data(), (int)recs[j].size());
        }
        ns.push_back((BenchNow() - t0) * 1e9);
        nCells += TakeRepaints(i);
    }
    return Summarise(ns, nCells);
}

static Figures RunPlain()
{
    std::vector<double> ns;
    QuotePageRow row;
    for (int k = 0; k < PASSES; ++k)
        for (int i = 0; i < ROWS; ++i) {
            double t0 = BenchNow();
            WtDo(s_Table, WT_ROW_READ, i, &row);
            WtDo(s_Table, WT_ROW_WRITE, i, &row);
            ns.push_back((BenchNow() - t0) * 1e9);
        }
    return Summarise(ns, 0);
}

int main()
{
    WriteBenchFeedTab("kdquotesbench", true);
    CspInit(NoSend);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    HWND hOwner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 650, 350, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    HWND hTable = CreateWindowExA(0, "WinTbl", "CQDataTable", WS_CHILD | WS_VISIBLE, 0, 0, 640, 300, hOwner,
                                  (HMENU)(INT_PTR)IDC_QP_TABLE, GetModuleHandleA(nullptr), nullptr);
    s_Table = WtFromWindow(hTable);
    if (!s_Table) {
        printf("quotes benchmark: no CQDataTable table\n");
        return 1;
    }
    WtSet(s_Table, WT_PANE_CURRENT, 0, 0, 0);
    for (int i = 0; i < ROWS; ++i) {
        snprintf(s_Names[i], sizeof s_Names[i], "Q%04d", i);
        char text[8];
        memcpy(text, s_Names[i], sizeof text);
        s_Index[i] = SubscribeSymbol(text);
        QBuf[s_Index[i]].bSvrAck = 1;
        QuotePageRow row;
        memset(&row, 0, sizeof row);
        strcpy(row.Symbol, s_Names[i]);
        int r = WtDo(s_Table, WT_ROW_ADD, -1, &row);
        SubscribeQuote(s_Names[i], 0, UpdateQuotePageRow, (intptr_t)hTable, 0, r, s_Index[i]);
    }
    Run(0); // warm-up: every row has data
    Figures plain = RunPlain();
    Figures full = Run(0);
    Figures tick = Run(1);
    Figures quote = Run(2);
    printf("quote page rows benchmark: %d rows, %d updates per kind\n", ROWS, ROWS * PASSES);
    printf("plain WT_ROW_READ + WT_ROW_WRITE: mean %.0f ns, median %.0f ns, 99th percentile %.0f ns\n", plain.dMeanNs,
           plain.dMedianNs, plain.dP99Ns);
    const struct {
        const char* pszName;
        Figures f;
    } kRows[] = {{"full (trade records)", full}, {"tick updates", tick}, {"bid/ask records", quote}};
    for (const auto& k : kRows)
        printf("%-22s mean %.0f ns, median %.0f ns, 99th percentile %.0f ns, ratio %.2f to the plain read and "
               "write, %.1f cells repainted per update\n",
               k.pszName, k.f.dMeanNs, k.f.dMedianNs, k.f.dP99Ns, k.f.dMedianNs / plain.dMedianNs, k.f.dCells);
    UnsubscribeAllQuotes((intptr_t)hTable);
    DestroyWindow(hOwner);
    CspShutdown();
    return 0;
}
