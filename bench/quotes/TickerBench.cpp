// Ticker drawing on 200 symbols: board rows rewritten and drawn through the line tape (what the
// board watcher does per update), and trade lines composed and committed to a scrolling tape
// (what the tape watcher does), each beside drawing the same texts with TextOut in the same
// window in the same run; and a Horizontal ticker's crawl tick (items queued from the same trades)
// beside one BitBlt of its strip.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "BenchClock.h"
#include "quotes/TickerCrawl.h"
#include "quotes/TickerLines.h"
#include "quotes/TickerTape.h"

namespace {

// Times three ways of drawing ticker data in one popup window, each against a plain GDI baseline.
// The board section formats rows and sends them cell by cell through TapeCommand, and the tape
// section does the same with composed trade lines; both keep their texts so that TextOut can then
// draw the same ones. The crawl section queues an item and draws a tick, then blits the crawl's
// own strip for comparison. The quotes vector is shared: the board section moves its prices, and
// the later sections read them as they were left.
LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// Creates the window visible, so that drawing through its device context reaches a real client
// area. Returns null if creation fails, which main tests.
HWND MakeWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTickerBench";
    RegisterClassA(&wc);
    return CreateWindowA("KdTickerBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// 200 symbols over 20 rounds give 4,000 updates in each section.
const int kSymbols = 200;
const int kRounds = 20;

} // namespace

int main() {
    HWND hWnd = MakeWindow();
    if (!hWnd) return 1;
    tdViewParamsRec c;
    TickerSystemDefaults(&c);
    TickerSettings s;
    TickerBuiltInSettings(&s);
    std::vector<TickerQuote> quotes(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        quotes[i].symbol = "S" + std::to_string(i);
        // Prices rise by a cent per symbol from a previous close of 10: symbol 150 starts at
        // 11.50, a net change of 1.50.
        quotes[i].fLast = 10 + i * 0.01f;
        quotes[i].fPrevClose = 10;
        quotes[i].fBid = quotes[i].fLast - 0.01f;
        quotes[i].fAsk = quotes[i].fLast + 0.01f;
        quotes[i].fLastSize = 100;
        quotes[i].dVolume = 12345;
    }
    TickerUpdate trade;
    trade.nKind = 0;
    trade.nSize = 100;
    trade.exchange = "NAS";
    // Column widths in characters, given to the tape and reused by the TextOut loop at 8 pixels a
    // character. They add up to 87, so a row spans 696 of the window's 800 pixels.
    const int widths[15] = {6, 6, 6, 6, 6, 8, 4, 6, 4, 6, 4, 6, 7, 6, 6};

    // Board: one update per symbol per round.
    void* board = reinterpret_cast<void*>(TapeCommand(hWnd, TAPE_CREATE, 15, reinterpret_cast<INT_PTR>(widths)));
    // The trade tape further down is created and resized without this command.
    TapeCommand(board, TAPE_BOARD, 0, 1);
    TapeCommand(board, TAPE_RESIZE, 0, 0);
    // One element more than the symbols, because symbol i uses row i + 1, the same number its
    // commit passes. Element 0 stays unused.
    std::vector<TickerLine> rows(kSymbols + 1);
    double t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r) {
        for (int i = 0; i < kSymbols; ++i) {
            // Down a cent in even rounds and up a cent in odd ones, so the price differs at each
            // update yet stays near its start over the run.
            quotes[i].fLast += (r & 1) ? 0.01f : -0.01f;
            trade.fPrice = quotes[i].fLast;
            TickerLine& row = rows[i + 1];
            UpdateTickerBoardRow(&row, c, quotes[i], trade);
            // The pointers refer to texts inside the row, so they are gathered after the update.
            // The vector is never resized, which keeps them valid.
            const char* cells[15] = {row.board.szSymbol, row.board.szLast, row.board.szNet, row.board.szBid, row.board.szAsk,
                                     row.board.szBSxAS, row.board.aszTradeSize[0], row.board.trades[0].szPrice,
                                     row.board.aszTradeSize[1], row.board.trades[1].szPrice, row.board.aszTradeSize[2],
                                     row.board.trades[2].szPrice, row.board.szVolume, row.board.szHigh, row.board.szLow};
            for (int k = 0; k < 15; ++k) {
                TapeCommand(board, TAPE_TEXTCOLOR, 0, row.board.crLast);
                TapeCommand(board, TAPE_CELLTEXT, k, reinterpret_cast<INT_PTR>(cells[k]));
            }
            // A row costs 31 commands: a colour and a text for each of 15 cells, then this commit.
            TapeCommand(board, TAPE_COMMIT, i + 1, 0);
        }
    }
    double tBoard = BenchNow() - t0;
    TapeCommand(board, TAPE_FREE, 0, 0);

    // The same texts with TextOut.
    HDC hdc = GetDC(hWnd);
    // The texts are those left by the last round, so this loop measures drawing without any
    // formatting, while the board time includes both.
    t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r) {
        for (int i = 0; i < kSymbols; ++i) {
            const TickerLine& row = rows[i + 1];
            const char* cells[15] = {row.board.szSymbol, row.board.szLast, row.board.szNet, row.board.szBid, row.board.szAsk,
                                     row.board.szBSxAS, row.board.aszTradeSize[0], row.board.trades[0].szPrice,
                                     row.board.aszTradeSize[1], row.board.trades[1].szPrice, row.board.aszTradeSize[2],
                                     row.board.trades[2].szPrice, row.board.szVolume, row.board.szHigh, row.board.szLow};
            // Wraps after 30 lines of 16 pixels, so drawing stays within 480 of the window's 600
            // pixels. Symbol 29 is back at y 0.
            int x = 0, y = ((i + 1) % 30) * 16;
            for (int k = 0; k < 15; ++k) {
                SetTextColor(hdc, row.board.crLast);
                TextOutA(hdc, x, y, cells[k], static_cast<int>(strlen(cells[k])));
                x += widths[k] * 8;
            }
        }
    }
    double tBoardText = BenchNow() - t0;

    // Tape: one trade line per symbol per round.
    const int tw[4] = {5, 4, 6, 6};
    void* tape = reinterpret_cast<void*>(TapeCommand(hWnd, TAPE_CREATE, 4, reinterpret_cast<INT_PTR>(tw)));
    TapeCommand(tape, TAPE_RESIZE, 0, 0);
    std::vector<TickerLine> lines;
    t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r) {
        for (int i = 0; i < kSymbols; ++i) {
            trade.fPrice = quotes[i].fLast;
            // A trade may yield several lines, each committed on its own, or none, in which case
            // nothing is committed.
            for (const TickerLine& l : ComposeTickerLines(s, c, quotes[i], trade, 0)) {
                const char* cells[4] = {l.tape.szSymbol, l.tape.szKind, l.tape.szPrice, l.tape.szSize};
                for (int k = 0; k < 4; ++k) {
                    TapeCommand(tape, TAPE_TEXTCOLOR, 0, l.tape.acrText[k]);
                    // The background is sent once per line, ahead of the first text, while the
                    // text colour can differ from cell to cell.
                    if (k == 0) TapeCommand(tape, TAPE_CELLBACK, 0, l.tape.crBack);
                    TapeCommand(tape, TAPE_CELLTEXT, k, reinterpret_cast<INT_PTR>(cells[k]));
                }
                TapeCommand(tape, TAPE_COMMIT, 0, 0);
                // Keeps copies of the first 200 lines for the TextOut loop that follows.
                if (lines.size() < static_cast<size_t>(kSymbols)) lines.push_back(l);
            }
        }
    }
    double tTape = BenchNow() - t0;
    TapeCommand(tape, TAPE_FREE, 0, 0);
    t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const TickerLine& l = lines[i];
            const char* cells[4] = {l.tape.szSymbol, l.tape.szKind, l.tape.szPrice, l.tape.szSize};
            int x = 0, y = static_cast<int>(i % 30) * 16;
            for (int k = 0; k < 4; ++k) {
                SetTextColor(hdc, l.tape.acrText[k]);
                TextOutA(hdc, x, y, cells[k], static_cast<int>(strlen(cells[k])));
                x += tw[k] * 8;
            }
        }
    }
    double tTapeText = BenchNow() - t0;
    ReleaseDC(hWnd, hdc);
    const double n = static_cast<double>(kSymbols) * kRounds;
    // The ratios divide tape time by TextOut time, so 2.00 means the tape takes twice as long.
    printf("ticker board rows: %.0f updates/s through the tape, %.0f rows/s with TextOut, ratio %.2f\n", n / tBoard,
           n / tBoardText, tBoard / tBoardText);
    printf("ticker tape lines: %.0f lines/s composed and committed, %.0f lines/s with TextOut, ratio %.2f\n", n / tTape,
           n / tTapeText, tTape / tTapeText);

    // Crawl: a tick after each symbol's trade item is queued, beside one BitBlt of the strip.
    CrawlState* crawl = CreateCrawlState(800);
    // A stock font belongs to the system, so it is not deleted at the end.
    HFONT hFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ApplyCrawlFont(crawl, hFont, c);
    FitCrawlWindow(crawl, hWnd);
    const int kTicks = kSymbols * kRounds;
    t0 = BenchNow();
    for (int k = 0; k < kTicks; ++k) {
        CrawlItem item;
        TickerQuote& q = quotes[k % kSymbols];
        trade.fPrice = q.fLast;
        // Symbol numbers start at 1 here: tick 200 wraps to quote 0 and passes 1. When no item is
        // made the tick is still drawn, so the count of draws stays at 4,000.
        if (MakeCrawlItem(s, k % kSymbols + 1, q, trade, &item)) QueueCrawlItem(crawl, item);
        DrawCrawl(crawl, hWnd, false);
    }
    double tCrawl = BenchNow() - t0;
    hdc = GetDC(hWnd);
    HDC hMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hMem, crawl->hStrip);
    t0 = BenchNow();
    // The target shifts from 0 to 7 pixels left and then starts over, so successive blits land in
    // different places as a crawl's would.
    for (int k = 0; k < kTicks; ++k) BitBlt(hdc, -(k % 8), 0, crawl->cxStrip, crawl->cyStrip, hMem, 0, 0, SRCCOPY);
    // GDI may batch calls, so the flush belongs inside the timed span; otherwise blits still
    // waiting would not be counted.
    GdiFlush();
    double tBlit = BenchNow() - t0;
    // Takes the strip out of the memory context before that is deleted and before FreeCrawlState
    // runs.
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    ReleaseDC(hWnd, hdc);
    // Copied out because the crawl state is freed before the sizes are printed.
    const int cxStrip = crawl->cxStrip, cyStrip = crawl->cyStrip;
    FreeCrawlState(crawl);
    printf("ticker crawl: %.0f ns a tick, one BitBlt of its %d x %d strip %.0f ns, ratio %.2f\n", tCrawl / kTicks * 1e9,
           cxStrip, cyStrip, tBlit / kTicks * 1e9, tCrawl / tBlit);
    DestroyWindow(hWnd);
    return 0;
}
