// Small operations of the Level II window and its ticket: the link value slots, the hidden
// key-value text (control 8000), hot-button numbers, the volume and reserve texts and their
// spinners, the symbol history, hit tests, selective routes, route permission by product, the
// sub-route list text and a few tests of the window's state.
// Dependency rule: includes <windows.h>, the links' route table and the order records; never
// frame headers.
#ifndef KD_LEVEL2_LEVEL2UTILS_H
#define KD_LEVEL2_LEVEL2UTILS_H

#include <windows.h>

#include "links/Routes.h"

struct tdLevel2Data;
struct tdOrderFormRec;
struct tdOrderExtRec;

// ---- link value slots ----
// Raises the flag of the kind's slot in the window's link value block and stores the text (127
// characters): kinds 4, 5, 3, 7, 6, 8 to 16 are slots 0 to 13; other kinds do nothing. False
// when nothing was stored.
bool SetPendingTicketText(HWND hWnd, int nKind, const char* pszText);
// The slot of a kind, -1 for kinds without one.
int PendingTicketSlot(int nKind);

// ---- hidden values ----
// The hidden static 8000 holds "`key~value`" entries (255 characters at most). Setting removes
// the key's entry and appends the new one; false when the control is missing or the text would
// not fit (it is then unchanged). Getting copies the value (cch with its zero) or "" when absent.
enum { kHiddenValueChars = 255 };
bool SetHiddenValue(HWND hWnd, const char* pszKey, const char* pszValue);
void GetHiddenValue(HWND hWnd, const char* pszKey, char* pszOut, int cch);
// The same on a text, for the window-free callers: the new text into pszText (cch bytes).
bool SetHiddenValueText(char* pszText, int cch, const char* pszKey, const char* pszValue);
void GetHiddenValueText(const char* pszText, const char* pszKey, char* pszOut, int cch);

// ---- hot buttons ----
// Button n (1-16) is control 9063 + n (1-6), 9085 + n (7-12), 9093 + n (13-16).
int HotButtonNumber(int nControlId);   // 0 for other ids
int HotButtonControl(int nNumber);     // 0 for other numbers
// Runs the key list of hot button n (1-16, the program's hot button table): each listed key whose
// saved definition holds an action runs through ExecuteLevel2HotKey, in list order; keys without
// one are skipped. A key whose own definition runs a list is not followed inside a list (such a
// chain could loop). The number of keys run.
int RunHotButtonCommands(HWND hWnd, int nButton);

// ---- volume and reserve ----
// Whether the installation shows the reserve as a display quantity ("Full" for 0): types 3, 99,
// 120, 125, 137 and 140; and the wider set that keeps the volume in 6281 (1, 3, 6, 99, 120, 125,
// 137, 140).
bool IsDisplaySizeInstallType(int nType);
bool KeepsVolumeInstallType(int nType);
void SetVolumeAndReserve(HWND hWnd, long nVolume, long nReserve, bool bUseReserve, bool bAuto);
void ToggleReserve(HWND hWnd, bool bCopy);
// UDN_DELTAPOS of the ticket's spinners: 1 when handled. Volume, reserve and random reserve step
// by the delta (to lot multiples with the trade defaults' option); price, stop and display
// spinners send the matching step command to the window.
int OnTicketSpin(HWND hWnd, const NMHDR* pHeader);
// The spinner rule on numbers: the new value of a stepped by d.
long SpinValue(long a, long d, bool bLotMultiple);

// ---- symbol history ----
void AddSymbolToHistory(HWND hWnd, const char* pszSymbol);
enum { kSymbolHistoryItems = 10 };

// ---- hit tests ----
bool IsPointInDlgItem(HWND hWnd, int nItem, int x, int y);
int QuoteFieldAtPoint(HWND hWnd, LPARAM lPoint);

// ---- selective routes ----
enum { kSelectiveRouteFirst = 9141, kSelectiveRouteBoxes = 9 };
// With the flag and a route index of 0 or more the boxes follow the route's selective names
// (the window's trade-in entry when one is chosen); otherwise all nine take the flag. Gives 9
// minus the boxes walked.
int EnableSelectiveRoutes(HWND hWnd, bool bFlag, int nRoute);
// "key=" and the ticked, enabled, non-empty boxes' texts joined by ',' and ended with '|' (cch
// bytes); the number of names.
int BuildSelectiveRoutes(HWND hWnd, char* pszOut, int cch, const char* pszKey);

// ---- routes ----
bool IsSymbolAllowedOnRoute(int nSymbolIndex, const tdRouteEntry& e);
// The route's sub-route names joined by ',' (nSize bytes with the zero): 1 when all fit, 0 when
// the route is unknown (empty text) or a name did not fit (the text ends before it).
int JoinSubRouteNames(const char* pszRoute, char* pszOut, int nSize);
int LookupSubRouteName(const tdOrderFormRec* pForm);
bool UseTagOrderMessage(const tdOrderFormRec* pForm, const char* pszAlgoText, bool bForce);
bool HasPegFlags(const tdOrderFormRec* pForm);

// ---- window state ----
// Whether the window offers a strategy (sub-route) box: by its layout when it has one, else by
// the installation type and skin.
bool HasStrategyBox(HWND hWnd);
bool IsLevel2OptionWindow(HWND hWnd);
void FocusSymbolBox(HWND hWnd);
// The algorithm skins: 0 unless the program's option is on; then on installation types 125, 137
// and 140, 2 for skins 9-11 and 1 for the others (0 on other types).
extern bool g_bLevel2AlgoSkins;
int Level2AlgoSkinMode(const tdLevel2Data* d);
// The caveat emptor button beside the exchange field while the window's flag is set (to its right
// on installation types 3, 99, 120, 125, 137, 140 with skins 3 and 8, else to its left); hidden
// otherwise.
void PlaceCaveatEmptorButton(HWND hWnd);
void SetTicketFromWorkOrder(HWND hWnd, const tdOrderFormRec* pWorkOrder);
void SetTicketFonts(HWND hWnd, HFONT hFont);
// The ticket's quote cache cleared (the symbol index kept), the button states unknown and every
// field marked for repaint.
void ResetTicketCache(HWND hWnd);
// The cached button states unknown again; firm installations' skins 9 and 12 read "Sell Close".
void ResetTicketButtons(HWND hWnd, tdLevel2Data* d);
// Selects in the route option lists the values a code text names: up to two (code, value) byte
// pairs from its first non-zero byte among the first four.
void PresetCodeBoxes(HWND hWnd, const char* pszCodeText);
// The price of a named maker in the window's montage (the ask side with bAsk): 0 and *pbFound
// false when the montage has no such row; the price text in the symbol's format when asked.
double GetMontageMakerPrice(HWND hWnd, bool bAsk, const char* pszName, char* pszPrice, int cch, bool* pbFound);
// The per-market montage option (market codes 1-31): without a window the program-wide word of
// the code is set or cleared and every open window on that market follows; with one, only that
// window's montage (its mode bit 0x04).
extern uint8_t g_abPerMarketMontageOption[32];
void SetPerMarketMontageOption(HWND hWnd, int nMarketCode, bool bOn);
// An extension without algorithm text takes the text of the order the ticket was opened from
// (the window's pending store index, cleared when taken): true when it did.
bool TakePendingAlgoText(HWND hWnd, tdOrderExtRec* pExt);
tdLevel2Data* GetLevel2Data(HWND hWnd);
void RefreshLevel2Montage(HWND hWnd);
void ClearLevel2Montage(HWND hWnd);
void FreeLevel2TradeDefaults(tdLevel2Data* d);
// ---- ticket controls and the montage's parts ----
// Shows or hides the ticket's controls for the options and the skin: all of the order entry part
// hidden when the options hide it, else the montage, the order buttons (the one side of a work
// order's ticket), the fields and labels by installation type and skin. The window's layout list
// (when it has one) follows, so that its next layout keeps the choice.
void ShowTicketControls(HWND hWnd, tdLevel2Data* d);
// The window's minimum tracking height: 0 when the montage is hidden, or when neither the heat
// index nor the montage is displayed and time and sales is hidden; else the heights of the shown
// layout regions (30 for one without a height) less 7. Stored in the data block and returned.
int UpdateMontageMinHeight(HWND hWnd, tdLevel2Data* d);
// The window's market maker highlight list (its settings record, 80 characters): with bAdd
// ",name" is appended unless already there; without, the list is emptied. The montage takes the
// list. -1 (the list unchanged) when it would grow past 80 characters or the window has no
// settings; else 0.
enum { kHighlightListChars = 80 };
int SetMontageHighlightList(HWND hWnd, bool bAdd, const char* pszName);
// The montage's heat map choices into the options' heat map byte: 2 for "Entire Montage", plus 4
// for "Pivot Bid Side".
void StoreHeatMapOptions(tdLevel2Data* d);
// Deletes the market makers from the montage of every open window that excludes them.
void DeleteMakersInAllLevel2();
// Whether the window's bid pane shows the maker named by name and suffix (7 characters at most);
// asked only when the window's trade defaults follow a maker.
bool HasMontageMaker(HWND hWnd, const char* pszName, const char* pszSuffix);
// Shows or hides layout region 6 of the given window or of every open Level II window (null) and
// lays the window out again.
enum { kLoginFeatureRegion = 6 };
void ShowLevel2Region(HWND hWnd, bool bShow);
// The first open Portfolio Analysis window when its settings text is the account; else null.
HWND FindPortfolioWindowForAccount(const char* pszAccount);

// The program-wide hot-key text (128 characters).
extern char g_szLevel2HotKeyText[128];
void ClearHotKeyText();

#endif
