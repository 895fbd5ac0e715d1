// The Horizontal Ticker's crawl: items (a symbol with its trade, or with its bid and ask) queued
// once per symbol with their newest values, taken one at a time when the previous ones have
// moved far enough into view, drawn at the right end of an off-screen strip that slides left by
// speed + 1 pixels per tick of the frame's periodic work.
// Dependency rule: <windows.h>, feed and quotes headers.
#ifndef KD_QUOTES_TICKERCRAWL_H
#define KD_QUOTES_TICKERCRAWL_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "quotes/TickerLines.h"

enum { kCrawlSlots = 4096, CMD_CRAWL_FASTER = 6955, CMD_CRAWL_SLOWER = 6956, CMD_CRAWL_RESET = 6957, CMD_CRAWL_FRAME = 6860 };
enum { CRAWL_TRADE = 0x10, CRAWL_BID = 4, CRAWL_ASK = 8, CRAWL_DOWN = 1, CRAWL_UP = 2 };

struct CrawlItem {
    int32_t nSymbol;
    uint32_t uFormat;
    char szSymbol[28];
    int32_t nParts;
    float fTrade, fTradeSize;
    float fBid, fBidSize, fAsk, fAskSize;
    float fNet;
    int32_t nSymbolColour;
    int32_t nDataColour;
};
static_assert(sizeof(CrawlItem) == 76, "CrawlItem");
static_assert(offsetof(CrawlItem, nParts) == 36, "CrawlItem.parts");
static_assert(offsetof(CrawlItem, nDataColour) == 72, "CrawlItem.dataColour");

struct CrawlState {
    int nRead = 0, nPending = 0;
    std::vector<CrawlItem> queue, history;
    int nHistoryPos = 0, nHistoryCount = 0;
    int nSpeed = 0;
    int nBacklog = 0;
    int cxStrip = 0, cyStrip = 0;
    HBITMAP hStrip = nullptr;
    HFONT hFont = nullptr;
    int cyChar = 0;
    COLORREF acrText[16] = {}, acrBack[16] = {};
    int nLabels = 1;
    // Dragging the window by its body while it has no border: the grab point in the window.
    bool bDragging = false;
    POINT ptGrab = {0, 0};
};

// An item from the update (false when the settings show nothing of it).
bool MakeCrawlItem(const TickerSettings& s, int nSymbol, const TickerQuote& q, const TickerUpdate& u, CrawlItem* pOut);
void QueueCrawlItem(CrawlState* p, const CrawlItem& item);
// The item's pieces as drawn: text, colour entry, and whether it is a size (drawn lower).
struct CrawlPiece {
    std::string text;
    int nColour;
    bool bLow;
};
std::vector<CrawlPiece> CrawlItemPieces(const CrawlItem& item, int nLabels);
std::string FormatCrawlSize(double dSize);

CrawlState* CreateCrawlState(int cxScreen);
void FreeCrawlState(CrawlState* p);
// The strip in the font and colours (from a ticker's block).
void ApplyCrawlFont(CrawlState* p, HFONT hFont, const tdViewParamsRec& colours);
// One tick (bFull false) or a full redraw from the history; the strip shown in the window.
void DrawCrawl(CrawlState* p, HWND hWnd, bool bFull);
// Faster, Slower, Reset.
void SetCrawlSpeed(CrawlState* p, int nCommand);
// The window's height for the strip: the width kept.
void FitCrawlWindow(CrawlState* p, HWND hWnd);
// WM_SIZING: the proposed bottom edge kept at the strip's height; only the width changes.
void LimitCrawlSizing(CrawlState* p, HWND hWnd, RECT* pProposed);
// "Hide Frame" (bHide) and "Show Frame": the caption and sizing border removed or put back with
// the strip kept where it is on the screen.
void SetCrawlFrame(CrawlState* p, HWND hWnd, bool bHide);
bool CrawlHasFrame(HWND hWnd);
// The frameless window dragged by its body: button down, mouse moves, button up. True when the
// message was taken.
bool CrawlDragMessage(CrawlState* p, HWND hWnd, UINT uMsg, LPARAM lParam, WPARAM wParam);

#endif
