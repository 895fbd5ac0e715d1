// A Level II window's symbol change (ChangeMontageSymbol, declared in Level2.h) with the refresh
// that follows a known symbol, the ticket clear, the window caption, drops onto the window, and
// the events of the montage's tables.
// Dependency rule: <windows.h> and the Level II headers; UI thread only.
#ifndef KD_LEVEL2_LEVEL2SYMBOL_H
#define KD_LEVEL2_LEVEL2SYMBOL_H

#include <windows.h>

struct tdLevel2Data;

// Flags of ChangeMontageSymbol.
enum { L2SYM_NO_LINK = 0x01, L2SYM_REFRESH = 0x02, L2SYM_RELOAD = 0x04 };

// The refresh after a known symbol: quote fields dirty, the ticket cleared with its field set-up,
// the default route and order and the symbol defaults, the caption and the quote cache.
void ApplyLevel2Symbol(HWND hWnd, void* pView);
void ClearLevel2Ticket(HWND hWnd, bool bSetupFields, bool bClearMontage);
// The two ticket flag bits (0x0C of the window data's form bits, sent as the order's ticket flag
// bits 6-7) cleared on a Level II window; any other window is left alone. The order tickets call
// it once an algorithm route's layout file has been checked.
void ClearLevel2TicketBits(HWND hWnd);
// "Order Entry, " / "Open Book, " / no prefix, then the symbol with its position and name (or,
// trading in another account, the name only). bPrefixOnly rebuilds the prefix alone.
void SetLevel2Caption(HWND hWnd, void* pView, tdLevel2Data* pData, bool bPrefixOnly);
// Forgets what the symbol change keeps of a window (its destruction).
void ForgetLevel2SymbolState(HWND hWnd);
// The window's caption prefix as SetLevel2Caption last built it.
const char* Level2CaptionPrefix(HWND hWnd);
int RefreshLevel2FromFeed(HWND hWnd, int nSymbolIndex);
// Whether the quote of the symbol index marks a buyer-beware symbol: market 11, tier code (the
// region letter) none, '0', 'k' or 'p', and the feed's buyer-beware flag.
bool IsCaveatEmptorSymbol(int nSymbolIndex);
// Sets the window's caveat emptor flag from its symbol's quote and places or hides the button.
void UpdateCaveatEmptor(HWND hWnd);
int OpenLevel2Alias(HWND hWnd, int nSymbolIndex);
// A left click on the active window itself, with a symbol and no drag under way: drags the symbol
// with the Volume field's shares and whether the account type is other than margin.
void StartLevel2Drag(HWND hWnd);
// Message 14100: the first item of the drag being dropped (or the pending item) onto the window.
int DropOnLevel2(HWND hWnd, WPARAM wParam, LPARAM lParam);
// What a drop brings (the drag items come with the drag source).
struct tdLevel2DragItem {
    char szSymbol[32];
    long nShares;            // 0: none
    int nAccountTypeIndex;   // of box 6567
};
// The pending drag item a drop takes (null: none); the drag source sets it.
void SetLevel2DragItem(const tdLevel2DragItem* pItem);

// The montage's callback (codes 1025, 1026, 1028, WM_COMMAND, WM_NOTIFY) and the row actions.
int MontageTableCallback(HWND hWnd, int nCode, int nSymbol, void* pRecord);
int CCentral(HWND hWnd, WPARAM wParam, LPARAM lParam);

// The window's trade defaults become the process copy the order path reads; a window with none
// loaded (no markets, no exchanges) takes the process copy instead.
void ShareLevel2TradeDefaults(tdLevel2Data* pData);

// The process-wide refresh flag: set while a change with flag 2 runs.
extern bool g_bLevel2SymbolRefresh;
// The frame's program-wide command state word: quote updates re-evaluate a window while -1.
extern int g_nLevel2CommandState;

#endif
