// The ticket pane framework: the panes of a ticket window (the Spindrel window, the spread
// tickets) are modeless child dialogs that talk to each other only through ticket events on
// their owning window (UM_SPREADCMD with a PaneEventRec), kept in the window's subscription
// list. Also the menu services every pane offers: the profile menu, the confirmation toggles and
// the ticket context menu.
// Dependency rule: <windows.h>, toolkit and defaults headers; never frame headers.
#ifndef KD_SPINDREL_TICKETPANE_H
#define KD_SPINDREL_TICKETPANE_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include "PaneEvent.h"
#include "toolkit/Wrappers.h"

struct tdWinTableRec;

struct TradeDefaults;
class CSpreadTicket;

// Pane ids used by the windows of this library.
enum {
    PANE_SPINDREL = 14401, PANE_TRADE_SETTINGS = 14404, PANE_OPTION_CHAIN = 14406, PANE_UNDERLYING_SYMBOL = 14413,
    PANE_UNDERLYING_QUOTE = 14414, PANE_TICKET_BROADCAST = 14415, PANE_ORDER_DETAILS = 14417, PANE_PRICE = 14419,
    PANE_BOOK = 14422,
};

// Ticket event codes raised and followed here.
enum {
    TE_LEG_FROM_CHAIN = 1732, TE_LEGS_CHANGED = 1735, TE_STRATEGY_SET = 1737, TE_TRADE_DEFAULTS = 1750,
    TE_LAYOUT_RESTORED = 1755, TE_SAVE_SETTINGS = 1756, TE_LEGS_LOADED = 1757, TE_SELECT_MARKET_TAB = 1758,
    TE_GET_MARKET_TAB = 1759, TE_LOAD_FROM_SCREEN = 1760, TE_SESSION_STATE = 1761, TE_WINDOW_COMPLETE = 1763,
    TE_SEND_INDIVIDUALLY = 1846, TE_LEG_COUNT = 1864, TE_GET_LEG = 1866, TE_QUANTITY = 1869, TE_SET_LEG = 1873,
    TE_CURRENT_LEG = 1894, TE_TRADE_MODE = 1997,
};

// A subscriber's callback: (target window, code, code, lParam); its answer is not used.
typedef LRESULT (*TicketEventFn)(HWND hTarget, UINT nCode, WPARAM nCode2, LPARAM lParam);

struct TicketEventEntry {
    HWND hTarget;            // 0: the subscriber's window
    int32_t nCode;           // 4: the event code subscribed to
    intptr_t nValue2;        // 8: kept, not used in dispatch
    intptr_t nValue;         // 12: kept, not used in dispatch
    TicketEventFn pfn;       // 16: may be none (the target is then sent message code)
};
static_assert(sizeof(TicketEventEntry) == 20, "TicketEventEntry: five 32-bit words");
static_assert(offsetof(TicketEventEntry, nCode) == 4, "TicketEventEntry.nCode");
static_assert(offsetof(TicketEventEntry, nValue2) == 8, "TicketEventEntry.nValue2");
static_assert(offsetof(TicketEventEntry, nValue) == 12, "TicketEventEntry.nValue");
static_assert(offsetof(TicketEventEntry, pfn) == 16, "TicketEventEntry.pfn");

struct TicketEventList {
    int32_t nCount;
    int32_t nCapacity;       // in entries; the array always keeps one free
    TicketEventEntry* pEntries;

    void InitTicketEventList();
    void FreeTicketEventList();
    // Appends a subscription; a list that cannot grow keeps its entries and drops this one.
    void SubscribeTicketEvent(int nCode, HWND hTarget, TicketEventFn pfn, intptr_t nValue, intptr_t nValue2);
    // Delivers to every subscriber of the code in the order of subscription (entries added
    // meanwhile are reached too); answers 0.
    LRESULT BroadcastTicketEvent(int nCode, LPARAM lParam);
};

class CTicketPane : public CDialogWnd {
public:
    explicit CTicketPane(int nPaneId);
    CTicketPane(int nPaneId, CSpreadTicket* pOwner);
    ~CTicketPane() override;

    bool PreFilter(MSG*) override { return false; }
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    void OnAttach() override {}
    bool DoDataExchange(FieldBinding*, int, int, int) override { return true; }

    // Creates the pane's modeless dialog (template = pane id) under the owner's window, or
    // under parent pane's window; the dialog window or none.
    HWND CreatePaneDialog(int nPaneId, CSpreadTicket* pOwner);
    HWND CreatePaneDialog(int nPaneId, CTicketPane* pParentPane, CSpreadTicket* pOwner);

    HWND m_hParent = nullptr;        // window the dialog is created under
    int32_t m_nTemplateId = 0;       // equal to the pane id
    CSpreadTicket* m_pOwner = nullptr;
    HWND m_hRequestWnd = nullptr;    // receives SendPaneMsg; set by each pane class
    HWND m_hOwnerWnd = nullptr;      // the ticket window, target of NotifyTicket
    int32_t m_nPaneId = 0;
    int32_t m_nClassData = 0;
    int32_t m_nSymbol = 0;           // the symbol index the pane shows
    TradeDefaults* m_pTradeDefaults = nullptr;
    int32_t m_nOwnerType = 0;        // 460, 470 or 490
};

// A request to the pane's request window (message code, wParam 0, lParam the record).
LRESULT SendPaneMsg(CTicketPane* pPane, int nCode, intptr_t nValue, intptr_t nData);
// An event raised through the owner window (UM_SPREADCMD, wParam the code); its answer.
LRESULT NotifyTicket(CTicketPane* pPane, int nCode, intptr_t nValue, intptr_t nData);
int GetSendIndividually(CTicketPane* pPane);
int GetTicketTradeMode(CTicketPane* pPane);
void ShowTicketProfiles(CTicketPane* pPane);
void ToggleTicketMenu(CTicketPane* pPane);
// WM_COMMAND 2006 (profile setup), 6861 (menu) and the profile menu items; 1 when it acted.
int TicketPaneOnCommand(CTicketPane* pPane, UINT uMsg, WPARAM wParam, LPARAM lParam);
void TicketSetupMenuCmd(CTicketPane* pPane, int nCommandId);

// Menus.
void ToggleConfirmation(int nWindowType);
bool TicketConfirmationOn(int nWindowType);
void AppendTicketMenu(HMENU hMenu, int nWindowType);
// The ticket context menu into a popup menu (the table control's own popup is one too).
void BuildTicketContextMenu(HMENU hMenu, int nWindowType);
// The same menu in a table's own popup menu: "Show/Hide Menu" when asked for (free windows only),
// "Trade Defaults" with the pane's profiles (not for type 490), the table preferences, the
// owner's save, the confirmation switch and the two reset submenus (2013 and 2003).
void AddTicketTableMenu(tdWinTableRec* t, const CTicketPane* pPane, bool bShowHide);
// Its two halves: the commands down to the confirmation switch, and "Reset Defaults ...".
void AddTicketTableCommands(tdWinTableRec* t, const CTicketPane* pPane, bool bShowHide);
void AddTicketTableResetMenu(tdWinTableRec* t);
void CheckTicketMenu(HMENU hMenu, int nWindowType);

// Hooks the window host fills in (the frame's view activation hook for 6861, its free-window
// mode and its trade-defaults flag); all may stay empty.
struct TicketHost {
    void (*pfnToggleMenu)(HWND hOwner) = nullptr;
    bool bFreeWindows = false;
    bool bTradeDefaultsReady = false;
    // Opens the profile setup for the owner window; empty: the setup of the trade defaults tab.
    void (*pfnShowProfiles)(HWND hOwner) = nullptr;
};
extern TicketHost g_TicketHost;

// Removes a dialog control's rectangle from the device context's clip region.
void ExcludeCtrlClip(HDC hdc, int nControlId, HWND hDialog);

#endif
