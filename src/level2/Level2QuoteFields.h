// The Level II window's Level 1 quote line and its order buttons' captions: the quote cache that
// quote updates compare and mark dirty, the periodic refresh that writes only the dirty fields,
// the Buy and Sell captions ("Buy 10.25", "Bid", "Short Mkt" ...), the automatic order size, the
// position shown in the window titles, the hot buttons and the increments a symbol change takes.
// Dependency rule: <windows.h> and the Level II, feed and trade defaults headers; UI thread only.
#ifndef KD_LEVEL2_LEVEL2QUOTEFIELDS_H
#define KD_LEVEL2_LEVEL2QUOTEFIELDS_H

#include <windows.h>

#include <stdint.h>

struct tdLevel2Data;
struct TradeDefaults;

// Dirty bits of the three bytes (tdLevel2Data.abCacheFlags).
enum : uint8_t {
    L2Q_D0_ASK = 0x01, L2Q_D0_BID = 0x02, L2Q_D0_VOLUME = 0x04, L2Q_D0_BIDVOL = 0x08, L2Q_D0_ASKVOL = 0x10,
    L2Q_D0_LASTSIZE = 0x20,
    L2Q_D1_CLOSING = 0x01, L2Q_D1_LAST = 0x02, L2Q_D1_CHANGE = 0x04, L2Q_D1_PERCENT = 0x08, L2Q_D1_VWAP = 0x10,
    L2Q_D1_ETB = 0x20,
    L2Q_D2_CLOSE = 0x01, L2Q_D2_OPEN = 0x02, L2Q_D2_HIGH = 0x04, L2Q_D2_LOW = 0x08, L2Q_D2_EXCHANGE = 0x10,
};

// Caption states of the Buy (0-4) and Sell (5-12) buttons.
enum {
    L2CAP_BUY_MKT = 0, L2CAP_BUY = 1, L2CAP_BUY_TEXT = 2, L2CAP_BID = 3, L2CAP_BID_TEXT = 4,
    L2CAP_SHORT_MKT = 5, L2CAP_SHORT = 6, L2CAP_SELL_MKT = 7, L2CAP_SELL = 8, L2CAP_SHORT_TEXT = 9,
    L2CAP_SELL_TEXT = 10, L2CAP_OFFER = 11, L2CAP_OFFER_TEXT = 12,
};
const int kL2WideButton = 80;  // buttons wider than this show the price or the symbol

// Quote updates: compares the symbol's quote record with the cache and sets the dirty bits. 0, or
// -1 when the symbol is not in the symbol table.
int UpdateLevel2QuoteCache(HWND hWnd);
// Writes the fields whose dirty bits are set (all of them once after a refresh-all) and clears
// the bits; then the button captions. 0, or -1 without a data block.
int RefreshLevel2QuoteFields(HWND hWnd, int nFlag);
// The captions of Buy and Sell from the cache; a caption is rewritten only when it changed.
void UpdateOrderButtonCaptions(HWND hWnd, tdLevel2Data* pData);
// The same rules for a given symbol, comparing the texts (the window's activation).
void UpdateOrderButtonCaptionsForSymbol(HWND hWnd, const char* pszSymbol);
// The order-type index and caption class of the order type named (the text of the selected item of
// the order-type box, as the captions would read it).
void SetLevel2OrderTypeRead(tdLevel2Data* pData, const char* pszType);
// Forgets the widths, the order-type index and class and both states (order type and skin
// changes); installation types 125, 137 and 140 with skins 9 and 12 keep "Sell Close".
void ResetOrderButtonCaptions(HWND hWnd, tdLevel2Data* pData);
// The text a button shows for a caption state and text ("Sell Close" where the installation's
// skin says so for the Sell button).
bool SellReadsSellClose(int nInstallType, int nSkin);

// The automatic size: the symbol's position (positive long), and for modes 1-3 the size, the
// bracket text ("[B:%ld,S:%ld]", 32 bytes) and the size text ("%ld" or "Auto", 16 bytes).
// nSide 0: the size is 0 in mode 3; 1 the buy size; other the sell size.
int ComputeAutoSize(const TradeDefaults* pDefaults, const char* pszSymbol, int nSide, int* pnSize,
                    char* pszBracket, char* pszSizeText, int nSymbolIndex);
// The position source ComputeAutoSize reads (null: the portfolio's open positions).
typedef int (*Level2PositionFn)(const char* pszSymbol);
void SetLevel2PositionSource(Level2PositionFn pfn);
// Writes the automatic size into the volume (or reserve) field; whether it changed.
bool ApplyAutoSize(HWND hWnd, tdLevel2Data* pData);
// The size setter of the buttons and hot keys: size text (or "Auto" for 0 with bAuto) into the
// volume field, or with bReserve and 6562 checked split between volume and reserve by the
// installation type.
void SetLevel2OrderSize(HWND hWnd, long nSize, long nShowSize, bool bReserve, bool bAuto);
// After a trade of a symbol: every Level II window of that symbol adjusts its volume and title.
// nShares, nExecuted and nRemaining are the trade's; nAction the form's action code.
void UpdateLevel2PositionCaptions(const char* pszSymbol, long nShares, long nExecuted, long nRemaining,
                                  int nAction);
// The window title of a symbol with its position ("IBM [Short 1,500] ...").
void FormatLevel2PositionTitle(char* pszOut, int cch, const char* pszFirst, int nPosition, const char* pszBracket,
                               const char* pszName);

// Hot buttons 1-16 (HotButtonControl), bound to "BUT+%d".
void SetupHotButtons(HWND hWnd, bool bKeepLayout);
void RefreshAllHotButtons(HWND hWnd);
// The symbol's volume increment and the window's price increment and show size.
void RefreshTicketIncrements(HWND hWnd);
// The window's colours dialog (0 when cancelled).
int EditLevel2Colors(HWND hWnd);

#endif
