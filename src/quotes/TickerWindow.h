// The Ticker window (view 6763, kind 300): the trades and quotes of a symbol list as a scrolling
// tape (Traditional) or a board of one row per symbol (NYSE Tape); the Horizontal style opens
// with its settings and symbols but draws no crawl yet.
// Dependency rule: <windows.h>, toolkit, feed and quotes headers; frame services through the
// toolkit host.
#ifndef KD_QUOTES_TICKERWINDOW_H
#define KD_QUOTES_TICKERWINDOW_H

#include <windows.h>

#include <stdint.h>

#include "quotes/TickerCrawl.h"
#include "quotes/TickerSettings.h"
#include "quotes/TickerTape.h"

enum {
    kTickerView = 6763,
    UM_TICKER_INIT = 5010, UM_TICKER_APPLY = 5007, UM_TICKER_FONT = 5053, UM_TICKER_RESTORE = 5062,
    UM_TICKER_SETUPCOLORS = 5044,
    CMD_TICKER_COLORS = 4012, CMD_TICKER_RESTORE = 2013, CMD_TICKER_EDITDATA = 6595, CMD_TICKER_PREFS = 6807,
    CMD_TICKER_SAVEDEFAULT = 2001,
};

// A Ticker under the name and style of the frame's pending Ticker settings (the name at 54, the
// style word at 112); place 1 puts it at (32, 37), 624 x 473. The window, or null.
HWND OpenTicker(HWND hOwner, int nPlace);
LRESULT CALLBACK TickerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Reloads the symbol list of the ticker (after Edit Data, Preferences and a feed reconnect).
void LoadTickerSymbols(HWND hWnd);
// Ticker Setup (view 6849) for the ticker of that name: its end code (1 OK, the symbol file
// written; 0 Cancel or not shown); pbPositions gives the list kind to start with (true: the
// open positions) and takes the one chosen.
int OpenTickerData(HWND hOwner, const char* pszName, bool* pbPositions);
// The open position symbols of the account's portfolio page file (ACCOUNT.eqa) added to the
// dialog's symbol list, each once.
void ReadPositionSymbols(const char* pszAccount, HWND hDlg);
// Ticker Options (view 6850) on the settings: its end code; OK writes the edited copy back.
int OpenTickerOptions(HWND hOwner, TickerSettings* pSettings);
// The feed watchers' callbacks (user: the window; key 1 the symbol index, key 2 the row).
int __cdecl TickerQuoteCallback(intptr_t nUser, int nEvent, int nSymbol, int nRow);
int __cdecl TickerBoardCallback(intptr_t nUser, int nEvent, int nSymbol, int nRow);

// A ticker's state, for its owner and tests (null for another window).
struct TickerState {
    TickerSettings settings;
    tdViewParamsRec params;
    char szName[kTickerNameMax + 1];
    TapeContext* pTape;
    TickerLine aLines[256];
    int nHistory;                   // the next history record (Traditional)
    LOGFONTA font;
    HFONT hFont;
    CrawlState* pCrawl;             // the Horizontal style's crawl
};
TickerState* TickerStateOf(HWND hWnd);
// One tick of a Horizontal ticker's crawl (the frame's periodic pass over the views of kind 300).
void GraphPaneDraw(HWND hWnd, bool bFull);

#endif
