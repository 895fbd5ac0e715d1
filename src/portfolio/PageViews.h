// What every order and position page view shares (Orders, Pending Orders, Order Details, Order
// Summary, Open and Closed Positions, and the same tables inside the Portfolio window): the page
// block on the view's data record, the page loader, the colour application and reset, the colour
// index files, the link-group letters and the page colour arrays of the page kinds.
// Dependency rule: includes <windows.h>, the view records and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PAGEVIEWS_H
#define KD_PORTFOLIO_PAGEVIEWS_H

#include <windows.h>

#include <string>

#include "toolkit/ViewRecords.h"

struct tdWinTableRec;

// ---- page colour arrays ----
// Each page kind (view types 41, 43, 44, 45, 46, 47) has one process-wide colour array and one
// default colour table: the frame's kind blocks (PendingParams and PendingParamsCopy ...), handed
// over at start-up by their addresses. Without them a page has no colour array and its colour
// operations do nothing.
void SetPageColorBlocks(int nViewType, tdViewParamsRec** ppArray, tdViewParamsRec** ppDefault);
tdViewParamsRec* PageColorArray(int nViewType);
tdViewParamsRec* PageDefaultColors(int nViewType);
// The kind's process-wide page parameters (what the page records keep for the process).
tdViewSettingsRec* PageParamsOf(int nViewType);

// Word k of a colour block (word 1 + i: text colour of index i, word 41 + i: its background).
inline int32_t& ColorWord(tdViewParamsRec* p, int k) { return reinterpret_cast<int32_t*>(p)[k]; }
inline int32_t ColorWord(const tdViewParamsRec* p, int k) { return reinterpret_cast<const int32_t*>(p)[k]; }

// ---- the page block ----
// The view's data record with its page parameters (pSettings) and colour block (pParams), locked
// for the scope; null members when the window has none.
class PageBlock {
public:
    explicit PageBlock(HWND hWnd);
    ~PageBlock();
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;
    tdViewDataRec* data() const { return m_p; }
    tdViewSettingsRec* params() const { return m_p ? m_p->pSettings : nullptr; }
    tdViewParamsRec* colors() const { return m_p ? static_cast<tdViewParamsRec*>(m_p->pParams) : nullptr; }
    bool whole() const { return params() && colors(); }

private:
    HANDLE m_h = nullptr;
    tdViewDataRec* m_p = nullptr;
};

// WM_CREATE of every page: the view's records (the frame's view records, with the parameters
// copied from the template and the view type written into them; 201 or 202 by the template's
// word 22 for the batch kinds), the two icons and the registration. 1, or 0 when a name or the
// records are missing. The parameters' text at byte 148 becomes the process-wide page text.
int InitTableViewProps(HWND hWnd, const tdViewSettingsRec& tmpl, int nViewType, const char* pszLargeIcon,
                       const char* pszSmallIcon);
// UM_VIEWFREE: the blocks go with the view's records.
void FreePageBlocks(HWND hWnd);
// The process-wide copy of the last page's parameter text at byte 148.
const char* PageTextValue();

// A page file name: the name as it stands, or with every "%08X" replaced by the window handle of
// parameter byte 116 as eight upper-case hex digits. No other '%' is formatted.
std::string PageFileName(const char* pszName, HWND hWnd);

// A page record's reader: (page-record name, window, page flag or window); see the page files.
typedef int (*PageRecordReader)(const char* pszName, HWND hWnd, INT_PTR nArg);
typedef void (*PageColorsFn)(HWND hWnd, const tdViewParamsRec* pColors);

// UM_VIEWLOADSETTINGS: the page record, the table's settings file (its reset when that cannot be
// read: columns from the resource, equal colour pairs black on 0x53FA, the layout file, labels),
// the colour block into the colour array, the caption. The page name text of the parameters
// (byte 54), or null when an argument or a block is missing.
const char* LoadPageSettings(HWND hWnd, int nTableId, const char* pszRecordName, const char* pszSettingsFile,
                             const char* pszLayoutFile, int nViewType, tdViewParamsRec* pArray,
                             PageRecordReader pfnReader, const char* pszCaptionPrefix);
// UM_VIEWREFRESH: the array copied into the window's block when bCopy, the page's colours applied
// (pfn with the window's block), the window invalidated.
void ApplyPageColors(HWND hWnd, const tdViewParamsRec* pArray, PageColorsFn pfn, bool bCopy);
// UM_VIEWRESETPARAMS and "Reset Defaults": the account's page file "<account><extension>" deleted
// (only a bare file name; anything else is logged and nothing deleted), the default table copied
// into the array and the window's block, UM_VIEWREFRESH, the font to the control bar.
void ResetPageDefaults(HWND hWnd, const char* pszExtension, tdViewParamsRec* pArray,
                       const tdViewParamsRec* pDefaults, int nStringId);
// The colour index file into the table of the control: a name of up to 48 characters a line
// (':' and a number end it), the colours from the block (equal pairs black on white), then the
// block's font. The table, or null without one.
tdWinTableRec* LoadColorTable(HWND hWnd, const tdViewParamsRec* pBlock, const char* pszFile, int nCount,
                              int nTableId);
// UM_VIEWSAVESTATE of a page with per-window files: with '%' in the record pattern the files of the
// window named before ("%08X.eq5", "%08X.45", "EQOrdDet%08X.def") go and the parameters take the
// block's word 188; the window then names the files, its page record is written under the
// pattern and its table's settings under the settings pattern.
void SetPerWindowFiles(HWND hWnd, PageRecordReader pfnWriter, const char* pszRecordPattern,
                       const char* pszSettingsPattern, int nTableId);
// The special-key handler of a page view (vwSetSpecialKey): key downs go to the program's hot
// keys; its answer, else FALSE.
BOOL CALLBACK PageKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The table control over the whole client area.
void SizeTableToClient(HWND hWnd, int nTableId);

// The link-group letter of a symbol: parameter byte 124 for a symbol of two or more characters
// ending in '#', else byte 120; 0 when none.
char LinkGroupLetter(const char* pszSymbol, const tdViewSettingsRec* pParams);
// Notification 16 of a page table: the colour block's owner becomes the window; on a linked page
// (parameter byte 0) a symbol with a link-group letter goes to its group when the table's last
// row action was 5 or 6.
void SetRowLinkSymbol(HWND hWnd, HWND hTable, const char* pszSymbol);
// The symbol (at most 31 characters; 29 are handed over) to the windows of its link group, by
// the group letter's timer; true while a hand-over runs (PageHandOverRunning).
void BroadcastRowSymbol(const char* pszSymbol, const tdViewSettingsRec* pParams);
bool PageHandOverRunning();
// Item 5995 of the table's popup menu: "Linked to Group  %c/%c", "Linked to Group  %c" or
// "Linked To Group" (only when bOn).
void SetLinkGroupCaption(HWND hTable, const tdViewSettingsRec* pParams, bool bOn);
// Item 5995 of the popup menus of the Portfolio window's Pending Orders (5957) and Order Summary
// (6523) tables: "Linked to Group  %c/%c" checked when the window's parameters name a group
// (byte 120), else "Link to Group" unchecked. A table found anywhere under the window counts.
void SetPageLinkMenu(HWND hWnd);

// The Portfolio window's colour set-up record made for the page of the table: the page's block
// and colour file, the caption "Portfolio Window - <table text>: Setup Colors".
void InitPortfolioColorSetup(HWND hWnd, int nTableId);
// The colour dialogs (as the user last chose them) over a copy of that page's block; on OK the
// page's block takes the result, the window's own block is kept, and the window gets
// UM_VIEWREFRESH (5007) for the table.
void SetupPortfolioPageColors(HWND hWnd, int nTableId);

// 5044 of the Orders and Pending Orders windows: the colour dialogs (as the user last chose them)
// over the window's colours with the page's colour file ("eq4color.tab", "eq1color.tab") and
// caption ("Orders: Setup Colors", "Pending Orders: Setup Colors"); on OK the window's block goes
// to the page colour array and the window and the Portfolio window (for the page's table) get
// UM_VIEWREFRESH. The Pending Orders window writes its table settings ("EQpage1D.def") first.
void SetupOrdersColors(HWND hWnd);
void SetupPendingColors(HWND hWnd);
// 5044 of the position windows (Closed Positions, Order Details, Order Summary, Open
// Positions): the same dialogs over the window's colours with the page's colour file and the
// caption "<page>: Setup Colors"; on OK the window's block goes to the page colour array and the
// Portfolio window repaints the page too, but an Order Details window keeps its colours as its
// own and only it repaints (UM_VIEWREFRESH with 1).
void SetupPageColors(HWND hWnd, int nTableId);

// UM_ messages of the pages.
enum : UINT {
    UM_PAGE_VIEWREFRESH = 5007, UM_PAGE_LOADSETTINGS = 5010, UM_PAGE_VIEWFREE = 5011,
    UM_PAGE_RESETPARAMS = 5062,
};
// The back colour that a reset gives colour pairs of equal text and background.
const COLORREF kResetBackColor = 0x53FA;

#endif
