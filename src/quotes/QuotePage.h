// Quote pages: the Condensed (kind 0) and Detailed (kind 1) quote page windows, their rows, their
// settings and colours, their table events and their bottom page tabs. Other subsystems' tables
// whose window text is "CQDataTable" share the row layout and the row update.
// Dependency rule: includes <windows.h>, toolkit, feed and table-control headers; never frame
// headers (frame services come through ToolkitHost).
#ifndef KD_QUOTES_QUOTEPAGE_H
#define KD_QUOTES_QUOTEPAGE_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "toolkit/ViewRecords.h"

struct tdWinTableRec;

// ---- the window (QuotePageWindow.cpp) ----
enum {
    kQuotePageView = 10901,       // view definition of both kinds
    IDC_QP_TABLE = 1000,          // table control, window text "CQDataTable"
    IDC_QP_DIVIDER = 1001,        // splitter between table and chart pane
    IDC_QP_CHART = 1002,          // chart pane
    IDC_QP_TABS = 1058,           // bottom page tabs
    kQuotePageTabHeight = 17,
    kQuotePageDivider = 10,
    kQuotePageMinPane = 100,
};
// Opens a page of kind 0 (Condensed) or 1 (Detailed) in the low 16 bits; bit 16 keeps the default
// settings file's link group off the new page. 1 shown, 0 refused or failed.
int OpenQuotePage(HWND hOwner, int nKind);
// The same for the frame's openers: the page window, or null.
HWND OpenQuotePageWindow(HWND hOwner, int nKind);
LRESULT CALLBACK QuotePageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void GetQuotePageMinSize(HWND hWnd, int* pnWidth, int* pnHeight);
void UpdateQuotePageTitle(HWND hPage);
// The page's popup-menu, frame and control-bar commands; 1 handled, 0 not the page's.
int HandleQuotePageCommand(HWND hTable, int nId);
void RefreshQuotePage(HWND hPage, bool bSwitching);
int CreateQuotePageData(HWND hPage);
void FreeQuotePageData(HWND hPage);
int SetChartPosition(HWND hPage, int nCommand);

// A page's records (null when the window is not a quote page or its data is gone).
tdViewDataRec* QuotePageData(HWND hPage);     // not locked: the block stays put while attached
tdViewSettingsRec* QuotePageSettings(HWND hPage);
tdViewParamsRec* QuotePageParams(HWND hPage);
int QuotePageKind(HWND hPage);                // 0, 1, or -1
HWND QuotePageTable(HWND hPage);              // control 1000
// A row's Symbol text (at most cchOut - 1 characters), "" when the row or the column has none.
void QuotePageRowSymbol(tdWinTableRec* pTable, int nPane, int nRow, char* pszOut, int cchOut);
HWND QuotePageOfTable(HWND hTable);           // the page that holds a table, or null
bool QuotePageShowsChart(HWND hPage);
// The two default blocks of a kind: the one new pages copy, and the built-in one.
tdViewParamsRec* QuotePageDefaultBlock(int nKind, bool bBuiltIn);

// Shared state of all pages: the current page name (the next created or switched page takes it)
// and the page-open mode (0 normal, 2 replace the selected tab, 3 add a tab to the remembered
// window, 4 show the existing tab).
extern char g_szCurrentPageName[30];
extern int g_nPageOpenMode;
extern HWND g_hRememberedPageWindow;
extern int g_nCurrentQuoteKind;

// ---- rows (QuotePageRows.cpp) ----
// The feed's quote callback of every row: (table window, pane, row, symbol index).
int __cdecl UpdateQuotePageRow(intptr_t hTable, int nPane, int nRow, int nIndex);
void ResolveQuotePageColumns(tdWinTableRec* pTable);
int HandleQuotePageLinkCommand(HWND hTable, int nCommand, const char* pszText);
void ExportQuoteLine(intptr_t nId, int nIndex);
// Frees the table's export record (the page's data going calls it).
void FreeQuotePageExport(HWND hTable);

// ---- settings and colours (QuotePageSettings.cpp) ----
void WriteQuotePageSettings(HWND hPage, const char* pszFile, bool bWithWindowKeys);
void ReadQuotePageSettings(HWND hPage, const char* pszFile, unsigned uKeyMask);
int ApplyQuotePageColors(HWND hPage, const tdViewParamsRec* pParams);
void ShowQuotePageColors(HWND hPage);         // the fonts and colours dialog
// "Original Defs" (built-in) or "User Defined" (the kind's default settings file); 0 or -1.
int ResetQuotePageDefaults(HWND hPage, bool bBuiltIn);
// The colour time stamp of the local time (of the clock set for tests): the decimal digits of
// years since 2006, hour of the year, minute and second, unsigned (it runs to the end of 2048).
uint32_t MakeColorTimeStamp();
uint32_t ColorTimeStampOf(const SYSTEMTIME& st);
void SetColorStampClock(void (*pfnNow)(SYSTEMTIME* pNow));   // null: the local time
// A stamp as the files hold it: decimal, unsigned; a negative or missing number reads 0.
uint32_t ParseColorTimeStamp(const char* pszText);

// The table control's colour index record as the quote pages define it (64 bytes).
struct QuoteColorEntry {
    COLORREF crText;
    COLORREF crBack;
    uint32_t uFlags;      // 2: not offered for editing
    int32_t nId;
    char szName[48];
};
static_assert(sizeof(QuoteColorEntry) == 64, "QuoteColorEntry");
static_assert(offsetof(QuoteColorEntry, uFlags) == 8, "QuoteColorEntry.8");
static_assert(offsetof(QuoteColorEntry, nId) == 12, "QuoteColorEntry.12");
static_assert(offsetof(QuoteColorEntry, szName) == 16, "QuoteColorEntry.16");
enum { kQuoteColorEntries = 22, kQuoteColorPairs = 40 };
// The program's built-in table of the 22 entries; the count through pnCount when given.
const QuoteColorEntry* GetQuoteColorTable(int* pnCount);
// Applies the colours to every open page of the kind and writes "CQuote_clr.def" (0) or
// "DQuote_clr.def" (1).
void WriteQuotePageColorFile(const tdViewParamsRec* pParams, int nKind);
int TakeColorsFromTable(HWND hPage);
// Set as Default: the table settings without rows and the section with window keys go to the
// kind's default settings file ("CQuote.def" or "DQuote.def"). 0 or -1.
int SaveQuotePageAsDefault(HWND hPage);
// Calls pfn for every open page of the kind (-1: both kinds).
void ForEachQuotePage(int nKind, void (*pfn)(HWND hPage, void* pArg), void* pArg);
const char* QuotePageDefaultFile(int nKind);
const char* QuotePageColorFile(int nKind);
// Selectors: 1 chart position, 2 chart size, 8 colour stamp, 16 height, 32 link group, 64 menu
// flag, 128 show state, 256 width, 1024 view type, 2048 x, 4096 y; Set with 512 captures the
// window rectangle (restored windows only). -1 without a page.
int GetQuotePageSetting(HWND hPage, unsigned uSelector);
void SetQuotePageSetting(HWND hPage, unsigned uSelector, int nValue);
void SendPageFontToToolBar(HWND hPage);

// ---- table events and open positions (QuotePageEvents.cpp) ----
int HandleQuotePageTableNotify(HWND hTable, int nNotification);
void ResubscribeQuotePage(HWND hTable, bool bFundamentals);
void UpdateQuotePagePositions(HWND hPage, int nCode, const char* pszSymbol);
void BroadcastPositionToQuotePages(int nCode, const char* pszSymbol);
void ReplaceEventRowSymbol(HWND hTable, const char* pszSymbol);   // Symbol Lookup's OK

// ---- dynamic fundamental columns (QuotePageFundamentals.cpp) ----
void LoadDynHeaderSelection(HWND hPage, HWND hTable, int nMode);
void SetDynHeaderColumns(HWND hPage, HWND hTable, bool bApply);
void ClearQuotePageSisState(HWND hPage);
void OnQuotePageSisData(HWND hPage, WPARAM wParam, LPARAM lParam);   // message 9572
// The fundamental layer's messages 9570 to 9577 to a page (the page's window procedure hands
// them on); true when the message was one of them.
bool HandleQuotePageSisMessage(HWND hPage, UINT uMsg, WPARAM wParam, LPARAM lParam);
void ShowFundamentalSetup(HWND hPage);                               // command 9588
// The setup dialog's Apply (and the page's message 1034): the chosen fields into the columns.
void ApplyFundamentalSetup(HWND hPage);
void RequestRowSisFields(HWND hPage, HWND hTable, int nPane, int nRow, int nIndex);

// ---- page files (QuotePageFiles.cpp) ----
// 0, or -1 (no page name, no table).
int LoadQuotePage(HWND hPage, bool bSwitching);
int SaveQuotePage(HWND hPage, bool bWithWindowKeys);
// The page files of a kind: NAME.QPA (Detailed) or NAME.QDA (Condensed).
void QuotePageFileName(char* pszOut, size_t cb, const char* pszName, int nKind);

// ---- bottom tabs (QuotePageTabs.cpp) ----
void CreateBottomTabStrip(HWND hPage);
LRESULT OnBottomTabNotify(HWND hPage, NMHDR* pHdr);
void SwitchQuotePage(HWND hPage);
int OpenPageInWindow(const char* pszPageFile, int nViewType);
// The page chosen in the control bar's page box: the top window's kind shows it, in the window
// that has it as a tab (switched to it and activated) or else in the top window in place of its
// selected tab. 1 shown, 0 for an empty text or a top window that is not a quote page.
int OpenPageFromCombo(const char* pszText);
void RestoreBottomTabs(HWND hPage, const char* pszList, const char* pszCurrent, int nKind);
void AddCurrentPageTab(HWND hPage);
void ReplaceCurrentTabText(HWND hPage);
void DestroyBottomTabStrip(HWND hPage);
// The tab popup menu's commands: 5094 a new page as a tab, 5095 an existing page as a tab
// (both through the frame's page commands), 104 remove tab nTab.
void RunBottomTabCommand(HWND hPage, int nCommand, int nTab);
void RemoveBottomTab(HWND hPage, int nIndex, const char* pszName);
bool HasBottomTab(HWND hPage, const char* pszName);
bool IsPageTabOpen(const char* pszName, int nKind);
void RemovePageTabEverywhere(const char* pszName, int nKind);
HWND FindWindowByTypeAndName(int nViewType, const char* pszPageName);
int BottomTabCount(HWND hPage);
void BottomTabText(HWND hPage, int nIndex, char* pszOut, int cchOut);

// ---- the chooser and the new page dialog (QuotePageChooser.cpp) ----
// Kinds 0 Condensed, 1 alert, 2 tabbed view, 3 ticker, 4 Detailed; the view's result.
int ChooseExistingWindow(HWND hOwner, int nKind);
int OpenNewPageDialog(HWND hOwner, bool bBatchMode);
// The name the dialog took last (its batch-file mode leaves it there).
const char* NewPageDialogName();
// A new page of the kind (0, 1) under a name the frame's name dialog took; 1 opened.
int OpenNewNamedPage(HWND hOwner, int nKind, const char* pszName);
int OpenNamedNewPage(HWND hOwner, int nKind);
// The frame's quote page commands: 5093, 5095 the chooser (true: taken).
bool RunQuotePageFrameCommand(HWND hOwner, int nCommand);

#endif
