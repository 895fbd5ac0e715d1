// The trade defaults dialog ("Level II Setup"): edits a trading window's TradeDefaults record on
// fixed pages (order, price, share, cancel and display options, every exchange's route
// defaults) and one page per market. It runs modally (template 7870, OK/Cancel/Apply, "Reset
// Globals", "Select Setting") or embedded as a child of the profile settings page (template
// 7869, no buttons), where the owner drives it with the TdDlg* calls and the commands 5915 (OK)
// and 3 (Apply).
// Dependency rule: <windows.h>, the toolkit's wrappers, the frame's tab strip and the trade
// defaults record.
#ifndef KD_DEFAULTS_TDDIALOG_H
#define KD_DEFAULTS_TDDIALOG_H

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "defaults/TradeDefaults.h"
#include "toolkit/TabStrip.h"
#include "toolkit/Wrappers.h"

enum {
    kTdDlgTemplate = 7870,
    kTdDlgEmbeddedTemplate = 7869,
    kTdDlgMaxMarkets = 24,
    kTdDlgMaxExchanges = 48,
    // Page keys.
    kTdPageOrder = 0x8000,
    kTdPagePrice = 0x8001,
    kTdPageShare = 0x8002,
    kTdPageCancel = 0x8003,
    kTdPageDisplay = 0x8005,
    kTdPageExchanges = 0x8006,
    kTdPageMarket = 0x8100,   // + market index
};

// Binding kinds of the data exchange.
enum {
    TDK_LABEL = 0,
    TDK_RADIO16 = 2,
    TDK_CHECK8 = 6,
    TDK_TEXT = 7,
    TDK_INT = 11,
    TDK_FLOAT = 17,
    TDK_LIST = 28,
    TDK_INC_LIST = 29,
    TDK_INC_LIST_TEXT = 33,
    TDK_CUSTOM = 36,
};

// Error codes of a refused value (the exchange record's kind).
enum { TDE_NOT_NUMBER = 2, TDE_TOO_LOW = 3, TDE_TOO_HIGH = 4, TDE_TOO_LONG = 5, TDE_NO_SELECTION = 6 };

// The working value of every bound control of the fixed pages (checks 0/1, group indexes).
struct TdDlgValues {
    // "Order Settings"
    uint8_t bReserve, bPrefMmid, bPrePostDay, bShort, bBidOffer, bNoSmartShort, bNoTradeAgainst,
        bDupWarning, bNDirect, bNoChgLmtType;
    // "Price Settings"
    float fTrailStopInc;
    uint8_t bUseDiscPrice, bJoinBidAsk;
    float fDiscDefault;
    uint8_t bLimitRangeWarning;
    float fLimitRange;
    int16_t wLimitRangeGroup;     // 0 "$", 1 "%"
    uint8_t bFollowMm;
    char szFollowMm[16];
    // "Share Settings"
    uint8_t bAdjustLessPending, bDefToPosition, bShowPending, bAdjustToPending, bResetAfterExec,
        bResetOnSymbol, bRoundVolume, bOddLot;
    // "Cancel Settings"
    int16_t wCancelGroup;         // 0 "All" ... 4 "Last Current Symbol"
    uint8_t bRepetitive;
    // "Display"
    int32_t nDragAmount;
    int32_t nDragSide;
    uint8_t bNetPrice, bSign, bQtyMode, bShowTabData, bIndividual, bInvTob, bSpreadId, bNoBidAsk,
        bZeroNoBidAsk, bRealTimeNet;
    int16_t wNbboGroup;           // 0 "NBBO", 1 "Route Based (Liquidity Seeking)"
    uint8_t bSpinnerSign;
    // Kept from byte 591 bit 0.
    uint8_t bOptionFlag0;
};

// The dialog's working data.
struct TdDlgData {
    TradeDefaults aRec[3];        // 0 working record, 1 the window's local, 2 the global settings
    TdDlgValues v;
    int16_t wScope;               // 0 global, 1 local
    tdExchangeDefaultsRec aExchanges[kTdDlgMaxExchanges];
    int nExchanges;
    tdMarketDefaultsRec aMarkets[kTdDlgMaxMarkets];
    int nMarkets;
};

// One binding of the data exchange.
struct TdBinding {
    HWND hPage;
    int nControlId;
    int nPageKey;
    void* pValue;
    int nLength;                  // text length, or precision (-1 default)
    int nKind;
    int nMin, nMax;
    double dMin, dMax;
    bool bMayBeEmpty;
    CSubclassCtrl* pCustom;       // kind 36: the control that exchanges itself
};

// One control taking part in the exchange.
struct TdControlEntry {
    int nPageKey;
    HWND hPage;
    int nControlId;
    int nKind;
    char szTooltipKey[45];
    CSubclassCtrl* pWrapper;
    void* pField;
};

class CTdPageDlg;
class CTradeDefaultsDlg;

// One row of the fixed pages' control table; nGroup: the buttons of a radio group at its first
// button, -1 at the others.
struct TdStaticControl {
    int nPageKey;
    int nControlId;
    int nKind;
    const char* pszTooltipKey;
    int nGroup;
};
extern const TdStaticControl kTdStaticControls[];
extern const int kTdStaticControlCount;

// One page: a child dialog with its key, template, title and flags.
struct TdPage {
    CTdPageDlg* pDlg;
    int nPageKey;
    int nTemplateId;
    char szTitle[32];
    int nFlags;                   // market pages: bit 0 always, bit 1 AutoPriceInc, bit 3 PriceFrameTxtField
    int nFocusId;                 // the control that had the focus when it was last hidden
    CSubclassCtrl* pRouteList;    // "Exchange Defaults" and market pages
};

class CTradeDefaultsDlg : public CDialogWnd {
public:
    explicit CTradeDefaultsDlg(HWND hOwner = nullptr);
    ~CTradeDefaultsDlg() override;
    CTradeDefaultsDlg(const CTradeDefaultsDlg&) = delete;
    CTradeDefaultsDlg& operator=(const CTradeDefaultsDlg&) = delete;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // Walks the binding list (control filter -1: all; page filter 0: all pages); false when any
    // binding failed, after the error of the last failure has been shown.
    bool DoDataExchange(FieldBinding* pRec, int nDirection, int nControlId, int nUserValue) override;
    virtual void OnExchangeError(FieldBinding* pRec);

    // ---- state the openers and the tests read ----
    TdDlgData& Data() { return m_data; }
    HWND PageWindow(int nPageKey) const;
    int CurrentPage() const { return m_nCurrentPage; }
    int CurrentPageKey();
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const TdPage& PageAt(int i) const { return m_pages[static_cast<size_t>(i)]; }
    CTabStrip& PageTabs() { return m_pageTabs; }
    CTabStrip& MarketTabs() { return m_marketTabs; }
    bool Applied() const { return m_bApplied; }
    bool Embedded() const { return m_bEmbedded; }
    const char* MarketFilter() const { return m_szMarketFilter; }
    int WindowType() const { return m_data.aRec[0].Flat.bWindowType; }

    // ---- internals shared by the dialog's source files ----
    void ShowPage(int nPageKey);
    void RunEnableRules(int nPageKey, int nControlId);
    void OnPageCommand(CTdPageDlg* pPage, int nControlId, int nCode);
    void AddFixedPages();
    void BindFixedPages();
    void AddMarketPages();
    void BindMarketPages();
    void RebuildMarketPages();
    void FillExchangeList(CSubclassCtrl* pList);
    void CloseListEditors();
    TdPage* FindPage(int nPageKey);
    TdPage* PageOfWindow(HWND hPage);
    void Bind(HWND hPage, int nPageKey, int nControlId, int nKind, void* pValue, int nLength = 0,
              bool bMayBeEmpty = false, CSubclassCtrl* pCustom = nullptr);
    void AttachControl(TdControlEntry* pEntry);
    void SetTooltip(HWND hCtrl, const char* pszKey);
    HWND SelectSettingList() const;
    void FillSelectSetting();
    void OnOK();
    void OnApply();
    void OnCancel();
    void OnSelectSetting();
    void OnResetGlobals();
    void StoreAndPublish(bool bLog);
    void FreeAll();

    char* m_pszCaption = nullptr;
    HWND m_hOpener = nullptr;
    TdDlgData m_data;
    std::vector<TdPage> m_pages;
    std::vector<TdControlEntry> m_controls;
    std::vector<TdBinding> m_bindings;
    CTopTabStrip m_pageTabs;
    CTopTabStrip m_marketTabs;
    int m_nCurrentPage = -1;      // a page tab index, 1000 + a market tab index, -1 none
    bool m_bApplied = false;
    bool m_bEmbedded = false;
    HWND m_hToolTip = nullptr;
    TradeDefaults m_template;
    bool m_bTemplateRead = false;
    int m_nInstallationType = 0;
    char m_szMarketFilter[256] = "*";
    bool m_bFilling = false;
    bool m_bQuiet = false;        // an exchange that reports no error
};

// Page set-up when a page is created, and the page area inside the dialog.
void TdSetupFixedPage(CTradeDefaultsDlg* pDlg, int nPageKey, HWND hPage);
void TdSetupMarketPage(CTradeDefaultsDlg* pDlg, TdPage* pPage, HWND hPage);
void TdPageArea(CTradeDefaultsDlg* pDlg, RECT* prc);
// The control wrappers of the binding kinds, the route lists and the pages' reflection.
CSubclassCtrl* TdNewControlWrapper(int nKind, HWND hCtrl);
void TdDeleteControlWrapper(int nKind, CSubclassCtrl* p);
CSubclassCtrl* TdNewRouteList(HWND hList, TdDlgData* pData, int nPageKey);
void TdDeleteRouteList(CSubclassCtrl* p);
void TdRouteListClear(CSubclassCtrl* p);
void TdRouteListAddRow(CSubclassCtrl* p, const tdExchangeDefaultsRec* pEntry);
void TdRouteListCloseEditors(CSubclassCtrl* p);
LRESULT TdReflectToChild(HWND hPage, UINT uMsg, WPARAM wParam, LPARAM lParam, bool* pbHandled);

// One page of the dialog: its clicks go to the dialog's enable rules, its controls'
// notifications back to the controls.
class CTdPageDlg : public CDialogWnd {
public:
    CTdPageDlg(CTradeDefaultsDlg* pOwner, int nTemplateId) : CDialogWnd(nTemplateId, nullptr), m_pOwner(pOwner) {}
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    CTradeDefaultsDlg* m_pOwner;
};

// Set when the dialog refuses an entry; the profile settings page clears it before it sends OK
// or Apply and tests it afterwards.
extern bool TdEntryRefused;

void TradeDefaultsDlgInit(CTradeDefaultsDlg* pDlg, const TradeDefaults* pRecord, int nInstallationType, HWND hOpener,
                          const char* pszCaption, bool bEmbedded);
void TradeDefaultsDlgFree(CTradeDefaultsDlg* pDlg);
void TdDlgSetup(TdDlgData* pData, const TradeDefaults* pRecord);
void TdDlgSetMarketFilter(CTradeDefaultsDlg* pDlg, const char* pszFilter);
void TdDlgSetProfileName(CTradeDefaultsDlg* pDlg, const char* pszName);
void TdDlgSetGlobal(CTradeDefaultsDlg* pDlg, bool bGlobal);
// Record 0 after the working values went into it and its flat fields were refreshed.
TradeDefaults* TdDlgResult(CTradeDefaultsDlg* pDlg);
void TdDlgSyncExchangeLists(CTradeDefaultsDlg* pDlg);
void TdDlgShowPage(CTradeDefaultsDlg* pDlg, int nPageKey);

// ---- working values and records ----
bool TdDlgLoad(TdDlgData* pData, const TradeDefaults* pRecord);
bool TdDlgStore(TdDlgData* pData, TradeDefaults* pRecord);
// The working value a control is bound to (none for labels and the later buttons of a group);
// *pcch gets a text's length.
void* TdDlgFieldForControl(TdDlgData* pData, int nControlId, int* pcch = nullptr);
// The working exchange entry's field of a route list column (0 to 9), none when no working
// entry has the key; *pcch gets the text length (0 for the number columns).
void* TdDlgExchangeField(TdDlgData* pData, uint32_t uKey, int nColumn, int* pcch = nullptr);
// The working market entry's field of a market page control, none otherwise.
void* TdDlgMarketField(TdDlgData* pData, int nMarket, int nControlId);
// The cancel code of the record and the group position of the page.
int TdCancelGroupOfCode(int nCode);
int TdCancelCodeOfGroup(int nGroup);

// ---- numbers and increment lists ----
// Blanks and tabs around allowed; empty is 0; the whole text must be a number; 0 counts only
// when the text starts with the digit 0.
bool ParseNumberText(const char* pszText, double* pOut);
double ParseIncrementText(const char* pszText);
// The file's lines joined with ",".
std::string ReadListFile(const char* pszFile);
int FillIncrementList(HWND hCombo, const char* pszText);
// The text a float value shows: 7 significant digits, no exponent, no trailing zeros.
void FormatWorkingFloat(double d, char* pszOut, int cch);

// The temporary opener's path: runs template 7870 over the record with the frame as opener;
// 1 when the record took the result.
INT_PTR RunTradeDefaultsDialog(HWND hOpener, TradeDefaults* pRecord, int nInstallationType);

#endif
