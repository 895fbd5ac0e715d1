// The order entry pane (window class "OrderEntry"): the option analysis order strip that places
// Buy/Sell to Open/Close orders, its symbol, account and route loading, and its placement.
// Dependency rule: <windows.h>, the C runtime and the orders, links, feed, defaults and toolkit
// headers.
#ifndef KD_ORDERS_ORDERENTRYPANE_H
#define KD_ORDERS_ORDERENTRYPANE_H

#include <windows.h>

#include <stdint.h>

#include "defaults/TradeDefaults.h"
#include "orders/TradeRecords.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/Wrappers.h"

// RegisterOrderEntryPaneClass (start-up's call) is declared in orders/OrderTickets.h.
#define ORDER_ENTRY_CLASS "OrderEntry"

// The parent's direct calls (COrderEntry::OnTicketCommand).
enum {
    OE_CMD_SYMBOL = 1,      // a: price kind (1 bid, 2 ask, 0 none), b: symbol index
    OE_CMD_TEARDOWN = 2,
    OE_CMD_DOCK = 3,
    OE_CMD_REFRESH = 4,
    OE_CMD_COLOR = 5,       // b: background colour
    OE_CMD_SEND = 6,        // send the order announced with OE_NOTIFY_CONFIRM
    OE_CMD_DEFAULTS = 1290, // a: profile window type, b: a TradeDefaults record
    OE_CMD_ACCOUNTS = 1291, // show the account selector when the login allows it
};
// Between the pane and its parent (WM_COMMAND ids, and the defaults-changed message).
enum {
    OE_NOTIFY_CREATED = 1284,   // to the parent: lParam the COrderEntry
    OE_NOTIFY_MOVED = 1287,     // to the parent: lParam the pane's screen rectangle
    OE_FORGET_SYMBOL = 1288,    // from the parent
    OE_NOTIFY_CONFIRM = 1289,   // to the parent: confirm the prepared order, then OE_CMD_SEND
    OE_CLEAR_PANE = 1292,       // from the parent
    OE_FRAME_COMMAND = 14210,   // passed on to the frame window
    UM_TRADE_DEFAULTS_CHANGED = 1114, // wParam the profile window type
};
// Command 1's index that empties the symbol history and clears the pane.
enum { OE_SYMBOL_RESET = 999999999 };
// The right button's first parameter as the parent receives it.
enum { OE_RBUTTON_CODE = 260 };

// Child controls.
enum {
    IDC_OE_SYMBOL = 7702, IDC_OE_ROUTE = 7703, IDC_OE_SIZE = 7704, IDC_OE_PRICE = 7705,
    IDC_OE_TYPE = 7706, IDC_OE_DISPLAY = 7707, IDC_OE_ACCOUNT = 7709, IDC_OE_SUBROUTE = 7710,
    IDC_OE_PREFMM = 7715, IDC_OE_CHAM1 = 7716, IDC_OE_CHAM2 = 7717, IDC_OE_CHAM3 = 7718,
    IDC_OE_CHAM4 = 7719, IDC_OE_BUY_CLOSE = 7745, IDC_OE_BUY_OPEN = 7746,
    IDC_OE_SELL_CLOSE = 7747, IDC_OE_SELL_OPEN = 7748, IDC_OE_SIZE_SPIN = 7754,
    IDC_OE_DISPLAY_SPIN = 7755, IDC_OE_PRICE_SPIN = 7756,
};
// Label items of the caption bar (their ids are the control's plus 1000).
enum { OE_LABEL_BASE = 1000, OE_LABELS = 13 };

// The login's right to choose the account in order tickets (bit 28 of the login account's
// flags); 0 before login.
extern int g_nAccountSelectorRight;
// The market state of the server's market-state messages; 2 is the after-hours period.
extern int g_nMarketState;

// Full-display installations: an empty display quantity shows "Full" and means the whole size.
bool IsFullDisplayInstall();

class COrderEntry {
public:
    COrderEntry(HWND hWnd, HWND hParent);
    ~COrderEntry();
    COrderEntry(const COrderEntry&) = delete;
    COrderEntry& operator=(const COrderEntry&) = delete;

    LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnTicketCommand(int nCommand, intptr_t a, intptr_t b);
    void ShowPane(bool bHide);

    // Symbol, account and route loading.
    void SetSymbol(int nPriceKind, int nIndex);
    bool LoadSymbol(const char* pszName, int nIndex);
    void ReloadAccount(bool bReportChange);
    void LoadSymbolRoutes();
    void LoadTypes(bool bUseDefault);
    void OnTypePicked(bool bByUser);
    void LoadChamCodes();
    int FindRouteIndex();
    void OnRouteChanged();
    void OnSubRouteChanged();
    void OnAccountChange();
    void StepSize(bool bUp);
    void StepDisplay(bool bUp);
    void StepPrice(bool bUp);
    static int __cdecl OnFirstQuote(intptr_t nUser, int nKey1, int nKey2, int nKey3);

    // Placement.
    void PlaceOrder(int nButtonId);
    void ResetAfterSend();

    // What the parent's confirmation reads.
    const tdOrderFormRec& OrderForm() const { return orderForm; }
    const tdOrderExtRec& OrderExt() const { return orderExt; }
    int SymbolIndex() const { return symbolIndex; }
    const char* AlgoText() const { return pszAlgoText; }
    const TradeDefaults& Defaults() const { return tradeDefaults; }
    HWND Window() const { return window; }
    void SetParentObject(void* p) { parentObject = p; }

    // The pane's fields.
    char symbol[32] = "";
    int symbolIndex = 0;
    char accountName[16] = "";
    int accountId = 0;
    int routeIndex = -1;
    int typeIndex = -1;
    int size = 0;
    int displayQty = 0;
    float price = 0;
    char preferredType[16] = "";
    TradeDefaults tradeDefaults;
    tdOrderFormRec orderForm;
    tdOrderExtRec orderExt;
    char* pszAlgoText = nullptr;    // the algorithm parameter text of the prepared order
    HWND window = nullptr;
    HWND parentWindow = nullptr;
    void* parentObject = nullptr;
    int pendingSymbolIndex = 0;
    int pendingPriceKind = 0;
    bool showAccount = false;
    COLORREF background = RGB(255, 255, 255);
    CCaptionBar captionBar;
    void* viewState = nullptr;

private:
    void CreateControls();
    void SetUpControls();
    void Layout();
    void ClearPane();
    void Teardown();
    void Dock();
    void OnCommand(int nId, int nCode);
    void OnSymbolPicked();
    void OnSymbolEdited();
    void EraseBackground(HDC hdc);
    void ShowChamCodes(bool bShow);
    void ShowAccountSelector(bool bShow);
    void ShowPriceText(float fPrice);
    void ShowSizeTexts();
    void ReadEditInt(int nId, int* pValue);
    bool Ready() const { return bSetUp; }
    void FreeAlgoText();
    bool RouteRecord(int nPosition, void* pEntry);
    const struct tdQBufRec* Quote() const;
    // The look-ups of the trade defaults for the shown symbol.
    int DefaultSize() const;
    int ShowSize() const;
    int SizeStep() const;
    int MaxSize() const;

    HWND Item(int nId) const { return GetDlgItem(window, nId); }

    bool bSetUp = false;
    bool bTornDown = false;
    HistoryCombo symbolBox;
    EditChainRec sizeEdit = {}, priceEdit = {}, displayEdit = {}, prefEdit = {};
    CCaptionItem labels[OE_LABELS];
    CCaptionButton buttons[4];
    HFONT hArial = nullptr;
    HBRUSH hBackBrush = nullptr;
    COLORREF brushColour = 0;
    bool bQuoteWatch = false;
    char quoteSymbol[32] = "";
};

// The limit range warning of a priced order: false when the user declines.
bool CheckLimitRange(HWND hParent, float fPrice, const TradeDefaults* pDefaults, int nSymbolIndex, int nAction);
// Fills the form's price integer part and its fraction (10^-7 units) from a price text.
void SplitPriceText(const char* pszText, tdOrderFormRec* pForm);

#endif
