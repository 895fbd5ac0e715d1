// What the OMS Active window's parts share: its tables and switches (one window at a time), the
// commands and button states, and the dialogs its commands run.
// Dependency rule: the table control, the OMS row and <windows.h>.
#ifndef KD_OMS_OACTIVEINTERNAL_H
#define KD_OMS_OACTIVEINTERNAL_H

#include <windows.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "oms/OmsRow.h"

struct OActiveTables {
    HWND hWnd;
    tdWinTableRec* pOrders;
    tdWinTableRec* pDetails;
    tdWinTableRec* pQuickView;
};
// The open window's tables, or null when the window or one of its tables is missing.
const OActiveTables* OActiveCurrent();
// Writes the open window's settings and table layouts.
void SaveOActiveWindow();

// The OMS Staging window's tables (unconfirmed, confirmed), or null.
struct OStageTables {
    HWND hWnd;
    tdWinTableRec* pUnconf;
    tdWinTableRec* pConf;
};
const OStageTables* OStageCurrent();
void AttachStagingData(HWND hWnd);
void DetachStagingData(HWND hWnd);
void ClearStagingWindow();
extern bool g_bOStageMultiWarn;

// Release of the selected parent rows with a trader, after the question when open child orders
// are pending; the detail table (when given) is emptied.
void ReleaseOmsOrders(HWND hWnd, tdWinTableRec* pOrders, tdWinTableRec* pDetails);

// The window's switches: the multi-selection warning (off until set) and the link group letter
// (0 none); "Close Order Entry after Ticket" is the order tickets' CloseOrderEntrySetting.
extern bool g_bOActiveMultiWarn;
extern char g_cOActiveLinkGroup;

// The child order ticket of an order row (the OT menu list's choice), and for Auto Send its send
// command.
void OpenOmsChildTicket(HWND hWnd, const OMSREC& row, bool bAutoSend);

// Items every OMS table's popup menu has: the "View ..." submenu (the window kinds opened for the
// row's symbol), and "Link to Group" with the table's Sort, Find and Preferences between
// separators.
struct OmsMenuItemText {
    int nCommand;
    const char* pszText;
};
extern const OmsMenuItemText kOmsViewItems[5];
void AddOmsViewSubmenu(tdWinTableRec* t, int nSubmenu);
void AddOmsTableItems(tdWinTableRec* t);
// The same items on a window's own popup menu: "Link to Group" (or "Linked to Group  %c", checked,
// with a group letter), then the table commands greyed between separators.
void AppendOmsWindowTableItems(HMENU h, char cLinkGroup);

// A row's symbol in the symbol table (0 without a symbol) and its quote's bid, ask and last into
// the row (an empty traded currency takes the symbol's).
int OmsRowSymbolIndex(const OMSREC& r);
void PutOmsRowQuote(OMSREC* r, int nSym);

struct tdViewParamsRec;
// What both OMS windows' tables do: a "View ..." item opens its window in the frame for the
// symbol of the table's latest event row; "Print Tables" prints both tables under the window's
// title; "Link to Group" asks the letter (0 none) and names it in both tables' menus; a row's
// symbol goes to the windows of the group; a row dragged out of a table is dragged as its symbol.
void ViewOmsRowSymbol(tdWinTableRec* pSource, int nCommand);
void PrintOmsTables(HWND hWnd, tdWinTableRec* pFirst, tdWinTableRec* pSecond);
void AskOmsLinkGroup(HWND hWnd, char* pcLetter, tdWinTableRec* pFirst, tdWinTableRec* pSecond);
void ShowOmsLinkGroup(char cLetter, tdWinTableRec* pFirst, tdWinTableRec* pSecond);
void HandOmsRowToLinkGroup(const OMSREC& r, char cLetter);
void DragOmsRowSymbol(tdWinTableRec* t);

// Free-floating windows: "Show/Hide Menu" has the frame show or hide the window's own menu and
// makes the window taller or shorter by the menu's height; the height the menu takes now (0 when
// hidden or in the frame's own window mode). The tables' column headers shade from the dialog
// colour to white.
void ToggleOmsWindowMenu(HWND hWnd);
int OmsWindowMenuHeight(HWND hWnd);
void SetOmsHeaderColors(tdWinTableRec* t);

// The drag of a line between two areas of an OMS window: a press within the window's band
// starts it, the mouse moves it (the window gets the height the upper area would have and
// applies it within its limits), the release or a lost capture ends it; the cursor is the
// window's over the band.
struct OmsSplitDrag {
    bool bDragging = false;
    int nStartY = 0, nStartHeight = 0;
    // True when the message was the splitter's (*pResult its answer).
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int nHeight, bool (*pfnInBand)(HWND, int),
                   void (*pfnApply)(HWND, int), HCURSOR hCursor, LRESULT* pResult);
};

// The shared colours and fonts dialogs over a colour record, with the file of its names, the
// title and the font flags' option words; 1 when accepted (the record then holds the result).
int RunOmsColorDialog(HWND hWnd, tdViewParamsRec* pWork, const char* pszItemFile, const char* pszCaption);

// The popup menus of the order and detail tables.
void BuildOActiveMenus(tdWinTableRec* pOrders, tdWinTableRec* pDetails);
// The window's own popup menu for a right click outside the order and detail tables: their items
// in their order with the table commands and the order actions greyed; over the quick view its
// "Columns" (1020) and "Reset Defaults" (1030), elsewhere "Columns" greyed and 1026. The command
// chosen runs; a right click over the order or detail table opens none.
HMENU BuildOActiveWindowMenu(bool bQuickView);
void ShowOActiveWindowMenu(HWND hWnd, HWND hFrom, LPARAM lParam);
// Colours (entries 0 to 27) and font of a colour block to the order and detail tables.
void ApplyOActiveColors(const tdViewParamsRec& p);
// The window's colours and font (the order table's) on both tables again.
void ReapplyOActiveColors();
// The frame menu's check marks and link-group text while the window is active.
void RefreshOActiveMenuMarks();
// Enables the buttons and the table's popup items for the selection of a table.
void UpdateOActiveButtons(tdWinTableRec* pSource);
// A command of the window, of a button or of a table's popup menu (pSource the table; the
// detail table for buttons and the window's own commands). True when taken.
bool OActiveOnCommand(tdWinTableRec* pSource, int nCommand);

// The selected rows of a table that read, in selection order (the focus row without a selection).
int ReadSelectedOmsRows(tdWinTableRec* t, OMSREC* pRows, int nMax);

// The reject reason dialog (view 9603) over "OStageReject.oms" in the installation folder;
// 1 with the chosen reason in pszReason (cchReason at least 2), else 0.
int ShowRejectReasonDialog(HWND hOwner, char* pszReason, int cchReason);
// The reject reasons of a file: each line that is not empty, trimmed, up to 1023 characters
// (the rest of a longer line dropped); false when the file cannot be read.
bool ReadOmsRejectReasons(const char* pszPath, std::vector<std::string>* pOut);
// The commission override dialog (view 9608) for an order row: 1 with the typed value and the
// chosen type, else 0.
int ShowCommissionOverrideDialog(HWND hOwner, const OMSREC& row, char (&szValue)[16], int* pnType);
// The multi-selection confirmation (view 9609): non-zero when the action may go ahead.
int ShowOmsMultiSelectSummary(HWND hOwner, int nWindowType, int nSourceId, int nCommand);
// The rows each table of the confirmation shows for c compatible and d incompatible rows.
void OmsMultiSelectShownRows(int c, int d, int* pnCompatible, int* pnIncompatible);

// Collects the sends of one action; when any was refused, logs each and shows once "OMS
// request not sent: the OMS link is closed or busy." as the action ends.
class OmsActionSends {
public:
    explicit OmsActionSends(HWND hOwner) : m_hOwner(hOwner) {}
    ~OmsActionSends();
    OmsActionSends(const OmsActionSends&) = delete;
    OmsActionSends& operator=(const OmsActionSends&) = delete;
    // The sender's answer for a request of a type about an order (0 refused).
    int Note(int nAnswer, int nType, int nOrderNo);
    int Refused() const { return m_nRefused; }

private:
    HWND m_hOwner;
    int m_nRefused = 0;
};
extern const char kOmsRequestNotSent[];

#endif
