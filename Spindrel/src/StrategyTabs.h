// The strategy tabs: the tab strip (control 1041 of the window) with up to twelve strategies, one
// per tab, their names (free "Tab%d" names, distinct automatic names), the natural market of each
// strategy from its legs' quotes, the tab menu's rules, the save walk over the tabs on close and
// the tabs' strategies restored from "Strategies.cfg" under their names.
// Dependency rule: this library's headers.
#ifndef KD_SPINDREL_STRATEGYTABS_H
#define KD_SPINDREL_STRATEGYTABS_H

#include <windows.h>

#include <string>
#include <vector>

#include "StrategyRec.h"

class CSpreadTicket;
struct TradeDefaults;

enum { STRATEGY_TABS_MAX = 12 };
// The tab menu.
enum { IDM_TAB_ADD_BLANK = 2008, IDM_TAB_ADD_EXISTING = 2009, IDM_TAB_RENAME = 2010, IDM_TAB_REMOVE = 2011 };
// The tab timers on the strip: the tab change (500 ms) and the rename pause (1000 ms).
enum { TAB_TIMER_CHANGE = 100, TAB_TIMER_RENAME = 101 };

// A save question with Yes (6), No (7) and Cancel (2); with bYesToAll the "Yes to All" box is
// offered and its state returned in *pYesToAll.
typedef int (*StrategyQuestionFn)(void* pUser, HWND hOwner, const char* pszCaption, const char* pszLine1,
                                  const char* pszLine2, bool bYesToAll, int* pYesToAll);
// The strategy manager shown for a tab (its name), a symbol and whether Load is offered; the
// dialog's end code.
typedef int (*StrategyManagerFn)(void* pUser, HWND hOwner, const char* pszName, const char* pszSymbol,
                                 bool bLoadAllowed);

class CStrategyTabs {
public:
    CStrategyTabs() = default;
    ~CStrategyTabs();
    CStrategyTabs(const CStrategyTabs&) = delete;
    CStrategyTabs& operator=(const CStrategyTabs&) = delete;

    void Attach(CSpreadTicket* pOwner, TradeDefaults* pTradeDefaults);
    HWND Window() const { return m_hTabs; }
    // A tab with that name and no strategy at the end; -1 (nothing added) with twelve tabs.
    int AppendTab(const char* pszName);
    int TabCount() const { return (int)m_Tabs.size(); }
    int Selected() const;
    void Select(int nTab);
    // The trimmed name of a tab (-1 the selected one); empty for none.
    void GetTabName(int nTab, char* pszOut, int cchOut) const;
    const char* TabName(int nTab) const;
    // UM_LOADSTRATEGY: a named strategy (the manager's Load) goes to the tab of that name, or
    // replaces the selected tab's strategy once it is saved or dropped; without a name the
    // ticket's underlying changed (rec's symbolIndex): the manager is offered for an unsaved
    // strategy, then the selected tab starts afresh on the new underlying. A Cancel sets rec's
    // loadCancelled.
    void OpenStrategy(const char* pszName, StrategyRec* pRec);
    // The selected tab made ready for a new underlying (the chain's expiration filter, a free
    // Tab name unless it is a blank Tab); the selected index.
    int ResetCurrentTab(const char* pszSymbol);
    // A copy of rec into the selected tab (a new record when it has none), the tab named; with
    // bActivate it goes on screen at once without storing the screen anywhere.
    void SetCurrentTabStrategy(const char* pszName, const StrategyRec* pRec, bool bActivate);
    // Automatic names (with "Automatic Spread Identification"): -1 every tab, -2 the next one in
    // turn, else that tab; nothing while the rename pause runs.
    void RefreshAutoNames(int nWhich);
    // The first quote with a last price of an underlying whose tabs were named without one.
    void OnUnderlyingLast(int nSymbol);
    // Underlyings waited for (key 2 subscriptions of the strip).
    size_t LastWatchedCount() const { return m_LastWatched.size(); }
    // Every tab's strategy written under its name into the strategies file; with bPrompt each
    // new or changed one is asked about first (No drops a new tab). 2 when the user cancelled,
    // else the last answer (6 when nothing was asked).
    int SaveAllTabs(bool bPrompt);
    // Each tab's strategy read by its name; tabs without one are dropped, and a strip left
    // without tabs gets one blank tab.
    void RestoreTabStrategies();
    StrategyRec* TabStrategy(int nTab);
    StrategyRec* GetTabStrategy(int nTab) { return TabStrategy(nTab); }
    // Event 1735: the tab's strategy taken from the screen again and its name renewed.
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);

    // ---- tabs ----
    // Inserts a tab (-1 at the end) owning rec and selects it; with more than twelve tabs the
    // oldest one is offered for saving and removed. The selected index, or -1 when refused.
    int AddTab(int nIndex, const char* pszName, StrategyRec* pRec, bool bActivate);
    int AddBlankTab();
    // Refused (false) for the only tab.
    bool RemoveTab(int nIndex, bool bSelectNeighbour);
    int FindTabByName(const char* pszName, int nStart) const;
    // The first "Tab%d" that neither the strategies file nor a tab carries.
    std::string NextFreeTabName() const;
    // The name, or the first "%s [%d]" no other tab carries.
    void SetDistinctTabName(int nTab, const char* pszName);
    static bool MenuItemEnabled(int nId, int nTabs);
    // The selected tab renamed to "base (underlying)": a name already saved or carried by another
    // tab is asked about (Yes uses it, and removes that other tab). 1 when renamed, 0 when the
    // name was the same or the trader cancelled, -1 when the trader asked to choose again (No).
    int RenameCurrentTab(const char* pszBase);
    // 6, 7 or 2 as answered, -1 when nothing was asked (no legs, or saved unchanged).
    int PromptSaveTab(int nTab);
    // Menu items: the new tab's underlying asked ("Select Symbol"), a tab with a strategy chosen
    // in the strategy manager, the selected tab renamed through "Rename Strategy".
    void AskTabSymbol();
    void AddTabWithExistingStrategy();
    void RenameCurrentTabAsk();
    // The combo box whose symbols "Select Symbol" offers (the window's symbol pane).
    void SetSymbolSource(HWND hCombo) { m_hSymbolSource = hCombo; }
    void SetQuestion(StrategyQuestionFn pfn, void* pUser) { m_pfnQuestion = pfn; m_pQuestionUser = pUser; }
    void SetManagerHook(StrategyManagerFn pfn, void* pUser) { m_pfnManager = pfn; m_pManagerUser = pUser; }
    // The strategies file (none: the standard one).
    void SetStrategiesFile(const char* pszFile) { m_File = pszFile ? pszFile : ""; }
    void SetDefaultExpChecks(int n) { m_nDefaultExpChecks = n; }
    void SetSymbolText(const char* pszSymbol) { m_Symbol = pszSymbol ? pszSymbol : ""; }

    // ---- the strip's own messages ----
    // TCN_SELCHANGE and NM_RCLICK of the strip (from the window's WM_NOTIFY).
    bool OnNotify(const NMHDR* pHdr);
    // A quick series of tab clicks: handled at the first and 500 ms after the last.
    void OnSelChange();
    void OnTabChanged();
    void OnTimer(UINT_PTR nId);
    void ShowContextMenu(POINT ptScreen);
    void OnMenuCommand(int nId);
    // The screen into a tab's strategy (a tab without one gets a new record); the tab's name
    // follows a new underlying, and with bRename the automatic name is renewed.
    void LoadTabFromScreen(int nTab, bool bRename = false);

    // ---- markets ----
    // The natural market from the legs' quote snapshots (the first four legs): marketBid,
    // marketAsk, their sizes in whole strategy units; STRATEGY_NO_PRICE (negated for the bid)
    // and size 0 for a side that cannot be had.
    static void SumStrategyMarket(StrategyRec* p, bool bZeroForNoBidAsk, bool bInverse);
    // One side of a tab's second line: its price text and size text (empty for none); the
    // colour red for a negative price, dark blue for an available one, black for none.
    static COLORREF FormatMarketSide(float fPrice, int nSize, bool bBid, bool bShowNegative, char* pszPrice,
                                     int cchPrice, char* pszSize, int cchSize);
    void UpdateStrategyMarket(StrategyRec* p, bool bFromTicket);
    void UpdateMarkets(bool bAll);
    void RefreshQuoteSubscriptions();
    size_t WatchedCount() const { return m_Watched.size(); }
    int TabHeight() const;
    // The owner-drawn tab (WM_DRAWITEM of the strip): a vertical gradient from the bottom, the
    // name centred, and with "Show Bid/Ask Data" the strategy's market as a second line.
    void DrawTab(const DRAWITEMSTRUCT* pItem);
    void PaintTab(HDC hdc, RECT rc, int nTab, bool bSelected);

private:
    struct Tab {
        std::string name;
        StrategyRec* pRec;
    };
    void SetTabText(int nTab, const char* pszName);
    void SyncItemText(int nTab);
    void Activate(int nTab);
    int Ask(const char* pszCaption, const char* pszLine1, const char* pszLine2, bool bYesToAll, int* pYesToAll);
    const char* File() const { return m_File.empty() ? nullptr : m_File.c_str(); }
    bool Option(int (*pfn)(const TradeDefaults*)) const;

    CSpreadTicket* m_pOwner = nullptr;
    TradeDefaults* m_pTradeDefaults = nullptr;
    HWND m_hTabs = nullptr;
    std::vector<Tab> m_Tabs;
    int m_nSelected = -1;
    int m_nPreviousTab = -2;
    int m_nNextMarketTab = 0;
    int m_nDefaultExpChecks = 15;
    bool m_bChangeTimer = false;
    bool m_bRenamePause = false;
    WNDPROC m_pfnStripProc = nullptr;
    static LRESULT CALLBACK StripProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    std::vector<int> m_Watched;
    std::string m_File;
    std::string m_Symbol;
    HWND m_hSymbolSource = nullptr;
    bool m_bReplaceCurrentOnOpen = false;
    StrategyQuestionFn m_pfnQuestion = nullptr;
    void* m_pQuestionUser = nullptr;
    StrategyManagerFn m_pfnManager = nullptr;
    void* m_pManagerUser = nullptr;
    int RunManager(const char* pszName, const char* pszSymbol, bool bLoadAllowed);
    // A tab's automatic name; a key 2 subscription waits for an underlying without a last price.
    bool AutoName(int nTab);
    void WatchUnderlyingLast(int nSymbol);
    void DropLastWatches();
    std::vector<int> m_LastWatched;
    int32_t m_nSymbolIndex = 0;   // the underlying last given with a strategy
    int m_nNextAutoName = 0;
    bool m_bActivating = false;
    bool m_bManagerOpen = false;
    HFONT m_hBold = nullptr, m_hNormal = nullptr;  // Tahoma 11, weights 700 and 400
};

#endif
