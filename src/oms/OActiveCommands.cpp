// The OMS Active window's commands: the popup menus of its two tables, which buttons and items
// the selection enables, and the actions they run (confirm, reject, release, report, the
// commission override, the window switches). Every request is sent through the OMS requests;
// a send the link refuses is reported once per action.
#include "oms/OActiveInternal.h"

#include <stdio.h>
#include <string.h>

#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2Window.h"
#include "links/CmdLink.h"
#include "links/LinkNeighbours.h"
#include "oms/OActiveLinks.h"
#include "oms/OActiveSettings.h"
#include "oms/OmsBook.h"
#include "oms/OmsRequests.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "orders/OtMenus.h"
#include "portfolio/Portfolio.h"
#include "orders/TradeRecords.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/oms_ids.h"

// Builds the popup menus of the order and detail tables and of the window around them, enables
// their items from the selected rows, and runs the command chosen. Commands enter through
// OActiveOnCommand, which picks the action. The sending actions read rows as OMSREC copies, look
// their order up again through FindOmsNode, and count refused sends in an OmsActionSends.
// OActiveCurrent supplies the window and its tables, and code that gets null from it returns at
// once. Helpers that take the window and tables as arguments do not depend on it.
bool g_bOActiveMultiWarn = false;
// A letter 'A' to 'Z', or 0 for no group; the menu texts and check marks test it against 0.
char g_cOActiveLinkGroup = 0;

const char kOmsRequestNotSent[] = "OMS request not sent: the OMS link is closed or busy.";

// Runs when the action's scope ends, early returns included. Five refusals among twenty orders
// give five log lines but one box.
OmsActionSends::~OmsActionSends() {
    if (m_nRefused > 0) ShowMessageBox(m_hOwner, kOmsRequestNotSent, "OMS Error", MB_OK | MB_ICONERROR);
}

// Only 0 counts as a refusal. The answer is passed through unchanged, so a send can be wrapped in
// the call.
int OmsActionSends::Note(int nAnswer, int nType, int nOrderNo) {
    if (nAnswer == 0) {
        ++m_nRefused;
        LogEvent("OMS request %d for order %d not sent: the OMS link is closed or busy", nType, nOrderNo);
    }
    return nAnswer;
}

// Fills pRows with at most nMax rows and returns how many were read. A row that cannot be read
// does not advance n, so the next one takes its slot and the array has no gaps.
int ReadSelectedOmsRows(tdWinTableRec* t, OMSREC* pRows, int nMax) {
    if (!t || !pRows) return 0;
    int n = 0;
    tdWtCellPos cell;
    for (int nRow = WtGetFirstSelected(t, &cell); nRow >= 0 && n < nMax; nRow = WtGetNextSelected(t, &cell))
        if (WtDo(t, WT_ROW_READ, nRow, &pRows[n]) >= 0) ++n;
    // A click that only moved the focus selects the focus row.
    tdWtCellPos pos = {};
    // The focus gives a position in the table, read with WT_ROW_READAT, while the selection walk
    // gives row numbers for WT_ROW_READ; the two calls cannot be exchanged. The nMax test keeps a
    // zero-length array unwritten.
    if (n == 0 && nMax > 0 && WtGet(t, WT_CELL_FOCUS, 0, &pos) >= 0 && pos.row >= 0 &&
        pos.row < WtGet(t, WT_ROW_COUNT, 0, nullptr) && WtDo(t, WT_ROW_READAT, pos.row, &pRows[0]) >= 0)
        n = 1;
    return n;
}

namespace {

// A larger selection is cut at this many rows, in the tests as well as in the actions.
const int kMaxRows = 512;
const int kSubView = 7001, kSubSetup = 7002;

// The row is a copy that can outlive its order, so its pointer value is looked up by kind and not
// followed directly. Callers test for null before sending.
const COmsOrder* OrderOf(const OMSREC& r) {
    return static_cast<const COmsOrder*>(FindOmsNode(r.ipcOrderPtr, OMS_KIND_ORDER));
}
const COmsDetail* DetailOf(const OMSREC& r) {
    return static_cast<const COmsDetail*>(FindOmsNode(r.ipcOrderPtr, OMS_KIND_DETAIL));
}

// Held as a static local in each function that uses it, which keeps 512 records off the stack. The
// contents survive between calls, so n is set anew before the rows are used, and a function must
// not be entered again while it still needs them.
struct Rows {
    OMSREC a[kMaxRows];
    int n = 0;
};

// ---- Menus ----
void AddMenu(tdWinTableRec* t, bool bDetails) {
    auto Item = [t](int nParent, int nCommand, const char* pszText, UINT uFlags = MF_STRING) {
        WtAddMenuItem(t, nParent, uFlags, nCommand, pszText);
    };
    // The detail table gets these items greyed from the start, and UpdateOActiveButtons keeps them
    // so. Report stays available in both tables.
    const UINT uOrderOnly = bDetails ? MF_STRING | MF_GRAYED : MF_STRING;
    if (g_Host.bFreeWindows) Item(0, OMS_CMD_SHOW_MENU, "Show/Hide Menu");
    Item(0, OA_CMD_OTMENU_SETUP, "OT Menu Setup");
    AddOmsViewSubmenu(t, kSubView);
    Item(0, OA_CMD_MULTI_WARN, "Enable Multi-Selection Warning", MF_STRING | (g_bOActiveMultiWarn ? MF_CHECKED : 0));
    Item(0, OA_CMD_CLOSE_AFTER_TICKET, "Close Order Entry after Ticket",
         MF_STRING | (CloseOrderEntrySetting ? MF_CHECKED : 0));
    AddOmsTableItems(t);
    Item(0, OA_CMD_CANCEL, "Cancel", MF_STRING | MF_GRAYED);
    Item(0, OA_CMD_CXLREP, "Cancel / Replace", MF_STRING | MF_GRAYED);
    Item(0, 0, "", MF_SEPARATOR);
    Item(0, OA_CMD_CONFIRM, "Confirm", uOrderOnly);
    Item(0, OA_CMD_REJECT, "Reject", uOrderOnly);
    Item(0, OA_CMD_RELEASE, "Release", uOrderOnly);
    Item(0, OA_CMD_AUTOSEND, "Auto Send", uOrderOnly);
    Item(0, OA_CMD_TICKET, "Ticket", uOrderOnly);
    Item(0, OA_CMD_REPORT, "Report");
    Item(0, OA_CMD_COMMISSION, "Commission Override", uOrderOnly);
    Item(0, OA_CMD_LINK_CHILDREN, "Link Child Orders...", MF_STRING | MF_GRAYED);
    Item(0, OA_CMD_LINK_SUMMARY, "View Link Order Summary");
    Item(0, 0, "", MF_SEPARATOR);
    // The submenu is added before its items, which name it as their parent.
    Item(0, kSubSetup, "Setup ...", MF_POPUP);
    Item(kSubSetup, WT_CMD_COLUMNS, "Columns");
    Item(kSubSetup, OA_CMD_FONTS, "Fonts and Colors");
    Item(kSubSetup, 0, "", MF_SEPARATOR);
    Item(kSubSetup, OA_CMD_RESET_TABLE, "Reset Defaults");
}

} // namespace

// The menu for a click outside the two tables. The order actions are greyed here because no row
// lies under the click. The caller owns the returned menu; destroying it also destroys the two
// submenus attached to it.
HMENU BuildOActiveWindowMenu(bool bQuickView) {
    HMENU h = CreatePopupMenu(), hView = CreatePopupMenu(), hSetup = CreatePopupMenu();
    const UINT uGray = MF_STRING | MF_GRAYED;
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, OMS_CMD_SHOW_MENU, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING, OA_CMD_OTMENU_SETUP, "OT Menu Setup");
    for (const OmsMenuItemText& v : kOmsViewItems) AppendMenuA(hView, MF_STRING, v.nCommand, v.pszText);
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "View ...");
    AppendMenuA(h, MF_STRING | (g_bOActiveMultiWarn ? MF_CHECKED : 0), OA_CMD_MULTI_WARN, "Enable Multi-Selection Warning");
    AppendMenuA(h, MF_STRING | (CloseOrderEntrySetting ? MF_CHECKED : 0), OA_CMD_CLOSE_AFTER_TICKET,
                "Close Order Entry after Ticket");
    AppendOmsWindowTableItems(h, g_cOActiveLinkGroup);
    AppendMenuA(h, uGray, OA_CMD_CANCEL, "Cancel");
    AppendMenuA(h, uGray, OA_CMD_CXLREP, "Cancel / Replace");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    const struct { int nCommand; const char* pszText; } kActions[] = {
        {OA_CMD_CONFIRM, "Confirm"}, {OA_CMD_REJECT, "Reject"}, {OA_CMD_RELEASE, "Release"},
        {OA_CMD_AUTOSEND, "Auto Send"}, {OA_CMD_TICKET, "Ticket"}, {OA_CMD_REPORT, "Report"},
        {OA_CMD_COMMISSION, "Commission Override"}, {OA_CMD_LINK_CHILDREN, "Link Child Orders..."}};
    for (const auto& a : kActions) AppendMenuA(h, uGray, a.nCommand, a.pszText);
    AppendMenuA(h, MF_STRING, OA_CMD_LINK_SUMMARY, "View Link Order Summary");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hSetup), "Setup ...");
    // Only the quick view has columns to set from this menu, so elsewhere the item is grey. The
    // reset item changes its command the same way.
    AppendMenuA(hSetup, bQuickView ? MF_STRING : uGray, OA_CMD_COLUMNS_QV, "Columns");
    AppendMenuA(hSetup, MF_STRING, OA_CMD_FONTS, "Fonts and Colors");
    AppendMenuA(hSetup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hSetup, MF_STRING, bQuickView ? OA_CMD_RESET_QV : OA_CMD_RESET_WINDOW, "Reset Defaults");
    return h;
}

void ShowOActiveWindowMenu(HWND hWnd, HWND hFrom, LPARAM lParam) {
    const OActiveTables* w = OActiveCurrent();
    if (!w || w->hWnd != hWnd) return;
    // True for the table's own window and for its children. A click in the order or detail table
    // is left to the menu that table carries itself.
    auto Within = [hFrom](const tdWinTableRec* t) { return t && t->hwnd && (hFrom == t->hwnd || IsChild(t->hwnd, hFrom)); };
    if (Within(w->pOrders) || Within(w->pDetails)) return;
    // The casts keep the sign: on a monitor left of the main one, a low word of 0xFF38 means x =
    // -200, not 65336.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    // An lParam of -1 means the menu was asked for from the keyboard and carries no position.
    if (lParam == -1) GetCursorPos(&pt);
    HMENU h = BuildOActiveWindowMenu(Within(w->pQuickView));
    // TPM_RETURNCMD hands the choice back instead of sending WM_COMMAND, so the menu can be
    // destroyed before the command runs. The result is 0 when the menu is dismissed.
    const int nCommand = (int)TrackPopupMenu(h, TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
    if (nCommand > 0) OActiveOnCommand(nullptr, nCommand);
}

// The frame's menu while the window is active: its switches checked, the link group named.
void RefreshOActiveMenuMarks() {
    HMENU hMenu = g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr;
    // GetMenuState answers -1 when the item is not there: the frame is then showing another menu,
    // which must stay untouched.
    if (!hMenu || GetMenuState(hMenu, OA_CMD_MULTI_WARN, MF_BYCOMMAND) == (UINT)-1) return;
    CheckMenuItem(hMenu, OA_CMD_MULTI_WARN, MF_BYCOMMAND | (g_bOActiveMultiWarn ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(hMenu, OA_CMD_CLOSE_AFTER_TICKET, MF_BYCOMMAND | (CloseOrderEntrySetting ? MF_CHECKED : MF_UNCHECKED));
    char sz[32] = "Link to Group";
    if (g_cOActiveLinkGroup) snprintf(sz, sizeof sz, "Linked to Group  %c", g_cOActiveLinkGroup);
    // ModifyMenu replaces the whole item, so the check mark has to be given along with the text.
    ModifyMenuA(hMenu, OA_CMD_LINK_GROUP, MF_BYCOMMAND | MF_STRING | (g_cOActiveLinkGroup ? MF_CHECKED : MF_UNCHECKED),
                OA_CMD_LINK_GROUP, sz);
    if (g_Host.hFrame) DrawMenuBar(g_Host.hFrame);
}

// One list for both kinds of menu, so their items and order agree. The doubled ampersand shows as
// a single one, and the single one marks the shortcut letter.
const OmsMenuItemText kOmsViewItems[5] = {{OA_CMD_VIEW_CHART, "&Chart"},
                                           {OA_CMD_VIEW_LEVEL2, "&Level II (Nasd II)"},
                                           {OA_CMD_VIEW_NEWS, "&News"},
                                           {OA_CMD_VIEW_QUOTE, "&Quick Quote"},
                                           {OA_CMD_VIEW_TSALES, "&Time&&Sales"}};

void AddOmsViewSubmenu(tdWinTableRec* t, int nSubmenu) {
    WtAddMenuItem(t, 0, MF_POPUP, nSubmenu, "View ...");
    for (const OmsMenuItemText& v : kOmsViewItems) WtAddMenuItem(t, nSubmenu, MF_STRING, v.nCommand, v.pszText);
}

// Sort, Find and Preferences act on a table, so they are grey in the window's menu and live in the
// one AddOmsTableItems builds.
void AppendOmsWindowTableItems(HMENU h, char cLinkGroup) {
    char szGroup[32] = "Link to Group";
    if (cLinkGroup) snprintf(szGroup, sizeof szGroup, "Linked to Group  %c", cLinkGroup);
    AppendMenuA(h, MF_STRING | (cLinkGroup ? MF_CHECKED : 0), OA_CMD_LINK_GROUP, szGroup);
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    for (const OmsMenuItemText& v : {OmsMenuItemText{WT_CMD_SORT, "Sort ..."}, OmsMenuItemText{WT_CMD_FIND, "Find ..."},
                                     OmsMenuItemText{WT_CMD_PREFERENCES, "Preferences ..."}})
        AppendMenuA(h, MF_STRING | MF_GRAYED, v.nCommand, v.pszText);
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
}

// The group item starts without a letter; ShowOmsLinkGroup puts the letter and the check mark on
// it later.
void AddOmsTableItems(tdWinTableRec* t) {
    WtAddMenuItem(t, 0, MF_STRING, OA_CMD_LINK_GROUP, "Link to Group");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_SORT, "Sort ...");
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_FIND, "Find ...");
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_PREFERENCES, "Preferences ...");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
}

namespace {

void SetItem(tdWinTableRec* t, int nCommand, bool bOn) {
    WtSetMenuItemState(t, 0, nCommand, bOn ? MF_ENABLED : MF_GRAYED);
}

void SetCheck(int nCommand, bool bOn) {
    const OActiveTables* w = OActiveCurrent();
    if (!w) return;
    for (tdWinTableRec* t : {w->pOrders, w->pDetails}) {
        // The present state is read first so that only the check bit changes and a greyed item
        // stays grey. A table without the item answers -1 and is passed over.
        UINT u = WtGetMenuItemState(t, 0, nCommand);
        if ((int)u == -1) continue;
        WtSetMenuItemState(t, 0, nCommand, (u & ~(UINT)MF_CHECKED) | (bOn ? MF_CHECKED : MF_UNCHECKED));
    }
    RefreshOActiveMenuMarks();
}

// ---- Colours and fonts ----
const int kOActiveColors = 28;
// Without the terminator: the buffer must hold 32 bytes.
const int kCommandSymbolChars = 31; // the frame's hand-off buffer
const int kBoldWord = 47, kItalicWord = 48; // option words of the colour block

// The tables' colours and font as the colour dialogs' block.
void TablesToBlock(const OActiveTables* w, tdViewParamsRec* p) {
    // Only the order table is read. Both tables get the same colours and font from
    // ApplyOActiveColors, so it stands for the pair.
    memset(p, 0, sizeof *p);
    for (int i = 0; i < kOActiveColors; ++i) {
        p->aText[i] = (COLORREF)WtGetColorIndexColor(w->pOrders, i, 0);
        p->aBack[i] = (COLORREF)WtGetColorIndexColor(w->pOrders, i, 1);
    }
    LOGFONTA lf = {};
    // The font is used only if GetObject fills the whole LOGFONT; otherwise the block gets Arial
    // at height 15.
    if (w->pOrders->font && GetObjectA(w->pOrders->font, sizeof lf, &lf) == sizeof lf) {
        // The block holds heights without a sign, so -13 is stored as 13.
        p->nFontHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        snprintf(p->szFace, sizeof p->szFace, "%s", lf.lfFaceName);
        p->aOptA[kBoldWord] = lf.lfWeight >= FW_BOLD ? 1 : 0;
        p->aOptA[kItalicWord] = lf.lfItalic ? 1 : 0;
    } else {
        p->nFontHeight = 15;
        snprintf(p->szFace, sizeof p->szFace, "%s", "Arial");
    }
}

} // namespace

// Colours and font to the order and detail tables: entry i of the block as colour index i,
// entries 18, 19 and 20 also the grid, focus-rectangle and highlighted-row colours.
void ApplyOActiveColors(const tdViewParamsRec& p) {
    const OActiveTables* w = OActiveCurrent();
    if (!w) return;
    LOGFONTA lf = {};
    lf.lfHeight = p.nFontHeight > 0 ? p.nFontHeight : 15;
    // Only the value 1 switches bold or italic on; any other word leaves it off.
    lf.lfWeight = p.aOptA[kBoldWord] == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = p.aOptA[kItalicWord] == 1 ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", p.szFace[0] ? p.szFace : "Arial");
    for (tdWinTableRec* t : {w->pOrders, w->pDetails}) {
        for (int i = 0; i < kOActiveColors; ++i) WtSetColorIndexColors(t, i, p.aText[i], p.aBack[i]);
        WtSetColorPair(t, WT_COLOR_GRID, 1, (INT_PTR)p.aText[18], 0);
        WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, (INT_PTR)p.aText[19], 0);
        WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, (INT_PTR)p.aText[20], (int)p.aBack[20]);
        WtSetFont(t, &lf);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
    InvalidateRect(w->hWnd, nullptr, FALSE);
}

// The window's colours and font (those of the order table) put on both tables again.
void ReapplyOActiveColors() {
    const OActiveTables* w = OActiveCurrent();
    if (!w) return;
    tdViewParamsRec p;
    TablesToBlock(w, &p);
    ApplyOActiveColors(p);
}

namespace {

// "Fonts and Colors": the settings written, the shared dialogs over the tables' colours and
// font; OK applies them and writes the settings again.
void ColorsAndFonts(const OActiveTables* w) {
    SaveOActiveWindow();
    tdViewParamsRec work;
    TablesToBlock(w, &work);
    // The dialog works on a copy, so leaving it without OK needs no undo.
    if (RunOmsColorDialog(w->hWnd, &work, "OActive.tab", "OMS Active Window: Setup Fonts and Colors") != 1) return;
    ApplyOActiveColors(work);
    SaveOActiveWindow();
}

// ---- The live child orders of the Portfolio window ----
const int kPendingTable = 5957;

// The Portfolio window's Pending Orders row whose work order number is the OMS order's.
bool FindLiveChild(int32_t nOrderNo, PENDINGREC1* pRow) {
    // Order number 0 is never looked up, or it would match pending rows that carry no work order
    // number. Without a Portfolio window the answer is false.
    HWND hPortfolio = nOrderNo ? FindPortfolioWindow() : nullptr;
    tdWinTableRec* t = hPortfolio ? WtFromWindow(GetDlgItem(hPortfolio, kPendingTable)) : nullptr;
    for (int i = 0, n = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0; i < n; ++i) {
        PENDINGREC1 r;
        if (WtDo(t, WT_ROW_READAT, i, &r) >= 0 && r.Common.nWorkOrderNo == nOrderNo) {
            // The first match is copied out, so the caller does not depend on the row staying in
            // the table.
            if (pRow) *pRow = r;
            return true;
        }
    }
    return false;
}

// ---- Selection tests ----
// The state bits of a table's selected rows: 1 confirm, 2 reject, 4 release, 8 report, 0x10 one
// selected row without a parent, 0x20 a live child order, 0x40 a row that takes linked orders.
int SelectionBits(tdWinTableRec* t, bool bOrderTable) {
    // A bit is set as soon as one selected row qualifies, so a mixed selection still enables an
    // action, and Confirm and Reject test each row again. Two order rows, one fit for confirm and
    // one for report, give 1 + 8 = 9, and the last step takes the 8 away, leaving 1.
    static Rows rows;
    rows.n = ReadSelectedOmsRows(t, rows.a, kMaxRows);
    int nBits = 0;
    for (int i = 0; i < rows.n; ++i) {
        const OMSREC& r = rows.a[i];
        if (!r.szSymbol[0]) continue;
        if (OmsRowCanConfirm(r)) nBits |= 1;
        if (OmsRowCanReject(r)) nBits |= 2;
        if (OmsRowCanRelease(r)) nBits |= 4;
        if (OmsRowCanReport(r)) nBits |= 8;
        if (OmsRowCanTakeLinks(r)) nBits |= 0x40;
        // Each test walks the Portfolio's pending table, so it stops once one child has been
        // found.
        if (!(nBits & 0x20) && FindLiveChild(r.iOrderNo, nullptr)) nBits |= 0x20;
    }
    if (rows.n == 1 && rows.a[0].iParentOrderNo == 0) nBits |= 0x10;
    // Reporting from the order table works on the one event row, so it is not offered for several.
    if (bOrderTable && rows.n > 1) nBits &= ~8;
    return nBits;
}

// Type 1024 is also the type Report picks when it collects the details of an order.
bool AnyHeldDetail(tdWinTableRec* t) {
    static Rows rows;
    rows.n = ReadSelectedOmsRows(t, rows.a, kMaxRows);
    for (int i = 0; i < rows.n; ++i)
        if (rows.a[i].szSymbol[0] && rows.a[i].iType == 1024) return true;
    return false;
}

// ---- Actions ----
bool WarnedAway(const OActiveTables* w, int nSource, int nKind) {
    // True when the user backed out. With the warning switched off the dialog is not shown and the
    // action goes on.
    return g_bOActiveMultiWarn && !ShowOmsMultiSelectSummary(w->hWnd, 400, nSource, nKind);
}

void Confirm(const OActiveTables* w) {
    if (WarnedAway(w, IDC_OA_ORDERS, IDC_OA_CONFIRM)) return;
    static Rows rows;
    rows.n = ReadSelectedOmsRows(w->pOrders, rows.a, kMaxRows);
    OmsActionSends sends(w->hWnd);
    for (int i = 0; i < rows.n; ++i) {
        const OMSREC& r = rows.a[i];
        const COmsOrder* o = OrderOf(r);
        // An order that is gone, or a row that cannot be confirmed, is skipped without a message
        // while the rest go on.
        if (!o || !OmsRowCanConfirm(r)) continue;
        // The row's account can fill its field without a terminator, so the copy has one more byte
        // and the print is bounded by the field size.
        char szAccount[sizeof r.szAccount + 1];
        snprintf(szAccount, sizeof szAccount, "%.*s", (int)sizeof r.szAccount, r.szAccount);
        // Status '6' confirms the cancel instead of the order. The numbers 2305 and 2301 only tell
        // the two apart in the log.
        if (r.iCancelStatus == '6') sends.Note(SendOmsConfirmCxl(o), 2305, r.iOrderNo);
        else sends.Note(ConfirmOmsOrder(o, GetLoginDomain(), szAccount, GetLoginUser(), 0), 2301, r.iOrderNo);
    }
}

void Reject(const OActiveTables* w) {
    if (WarnedAway(w, IDC_OA_ORDERS, IDC_OA_REJECT)) return;
    static Rows rows;
    // Rows are copied before the reason is asked for, so a selection that changes under the dialog
    // does not change what is rejected. The orders themselves are looked up after it closes.
    rows.n = ReadSelectedOmsRows(w->pOrders, rows.a, kMaxRows);
    if (rows.n == 0) return;
    char szReason[1024] = "";
    if (!ShowRejectReasonDialog(w->hWnd, szReason, sizeof szReason)) return;
    OmsActionSends sends(w->hWnd);
    for (int i = 0; i < rows.n; ++i) {
        const OMSREC& r = rows.a[i];
        const COmsOrder* o = OrderOf(r);
        if (!o || !OmsRowCanReject(r)) continue;
        std::string domain = OmsFieldText(r.szDomain), account = OmsFieldText(r.szAccount);
        // Both '6' and 'E' reject the cancel or replace and not the order, whereas Confirm singles
        // out '6' alone. Domain and account come from the row; Confirm takes the domain from the
        // login.
        if (r.iCancelStatus == '6' || r.iCancelStatus == 'E')
            sends.Note(RejectOmsCxlRep(o, szReason, domain.c_str(), account.c_str(), GetLoginUser()), 2308, r.iOrderNo);
        else
            sends.Note(RejectOmsOrder(o, szReason, domain.c_str(), account.c_str(), GetLoginUser()), 2302, r.iOrderNo);
    }
}

// Reporting a detail needs its order too. That is found by searching column 1019 of the order
// table for the detail's order number; if any step fails, the detail is left out silently.
void ReportDetails(const OActiveTables* w, OmsActionSends& sends, const OMSREC& d) {
    const COmsDetail* pDetail = DetailOf(d);
    if (!pDetail) return;
    int nCol = WtFindColumn(w->pOrders, 1019, 0);
    int32_t nOrderNo = d.iOrderNo;
    int nRow = nCol < 0 ? -1 : WtFindTreeRow(w->pOrders, nCol, &nOrderNo);
    OMSREC o;
    if (nRow < 0 || WtDo(w->pOrders, WT_ROW_READ, nRow, &o) < 0) return;
    if (const COmsOrder* pOrder = OrderOf(o)) sends.Note(SendOmsReport(pOrder, pDetail), 2304, d.iOrderNo);
}

void Report(const OActiveTables* w, tdWinTableRec* pSource) {
    const bool bByOrder = pSource == w->pOrders;
    if (WarnedAway(w, bByOrder ? IDC_OA_ORDERS : IDC_OA_DETAILS, IDC_OA_REPORT)) return;
    OmsActionSends sends(w->hWnd);
    if (bByOrder) {
        OMSREC o;
        // From the order table the event row counts, not the selection.
        if (WtReadEventRow(w->pOrders, &o) < 0) return;
        const COmsOrder* pOrder = OrderOf(o);
        // Every type 1024 detail of that order is reported, whether selected or not. A null order
        // ends the loop before its first turn.
        for (int i = 0, n = WtGet(w->pDetails, WT_ROW_COUNT, 0, nullptr); pOrder && i < n; ++i) {
            OMSREC d;
            if (WtDo(w->pDetails, WT_ROW_READAT, i, &d) < 0 || d.iOrderNo != o.iOrderNo || d.iType != 1024) continue;
            if (const COmsDetail* pDetail = DetailOf(d)) sends.Note(SendOmsReport(pOrder, pDetail), 2304, d.iOrderNo);
        }
    } else {
        static Rows rows;
        rows.n = ReadSelectedOmsRows(w->pDetails, rows.a, kMaxRows);
        for (int i = 0; i < rows.n; ++i) ReportDetails(w, sends, rows.a[i]);
    }
    // The buttons are brought up to date before the box about refused sends, which appears when
    // sends goes out of scope.
    UpdateOActiveButtons(w->pOrders);
}

void Commission(const OActiveTables* w, tdWinTableRec* pSource) {
    OMSREC r;
    // Only a parent order from the order table can be overridden; anything else ends here without
    // a message.
    if (pSource != w->pOrders || WtReadEventRow(w->pOrders, &r) < 0 || r.iParentOrderNo != 0) return;
    char szValue[16] = "";
    int nType = 0;
    if (!ShowCommissionOverrideDialog(w->hWnd, r, szValue, &nType)) return;
    OmsActionSends sends(w->hWnd);
    if (const COmsOrder* o = OrderOf(r)) sends.Note(SendOmsCommission(o, szValue, nType), 2307, r.iOrderNo);
}

// Ticket and Auto Send: a cancelled or rejected order takes no new child order.
void Ticket(const OActiveTables* w, bool bAutoSend) {
    static Rows rows;
    rows.n = ReadSelectedOmsRows(w->pOrders, rows.a, kMaxRows);
    if (rows.n == 0) return;
    // Only the first selected row gets a ticket. The buttons are enabled for a single parent row,
    // so normally there is no second.
    const OMSREC& r = rows.a[0];
    if (r.iCancelStatus == '4' || r.iCancelStatus == '8') {
        char sz[128];
        snprintf(sz, sizeof sz, "This Order is Canceled or Rejected! [%d]", r.iOrderNo);
        SetSystemMessageLine(g_szSysMsgLine1, sz);
        SetSystemMessageLine(g_szSysMsgLine2, "No New Child Orders Can be Created.");
        ShowSystemMessage(w->hWnd, 2, w->hWnd);
        return;
    }
    OpenOmsChildTicket(w->hWnd, r, bAutoSend);
}

// Cancel and Cancel / Replace: the live child order of the latest event row, through the
// Portfolio window.
void CancelChild(const OActiveTables* w, bool bReplace) {
    OMSREC r;
    PENDINGREC1 p;
    // The child is searched for again because it may have left the pending table since the menu
    // item was enabled.
    if (WtReadEventRow(w->pOrders, &r) < 0 || !FindLiveChild(r.iOrderNo, &p)) {
        ShowMessageBox(w->hWnd, "Order is no longer valid for Cancel/Replace", "ERROR", MB_OK | MB_ICONERROR);
        return;
    }
    if (bReplace) CancelReplaceOrder(FindPortfolioWindow(), &p, 0);
    else CancelOrder(FindPortfolioWindow(), &p, 1, false);
}

} // namespace

// Release: every selected parent row with a trader, after the question when open child orders
// are pending.
void ReleaseOmsOrders(HWND hWnd, tdWinTableRec* pOrders, tdWinTableRec* pDetails) {
    if (!pOrders || WtGet(pOrders, WT_ROW_DISPLAYED, 0, nullptr) <= 0) return;
    static Rows rows;
    rows.n = ReadSelectedOmsRows(pOrders, rows.a, kMaxRows);
    bool bPending = false;
    // Only parent rows count, as only they are released below.
    for (int i = 0; i < rows.n; ++i)
        if (rows.a[i].iParentOrderNo == 0 && rows.a[i].iTotalPending > 0) bPending = true;
    if (bPending) {
        static const char kLine1[] = "                                   One or More Open Child Orders Pending !!!!!!!!";
        static const char kLine2[] = "                                       Continue with the Release ?";
        SetSystemMessageLine(g_szSysMsgLine1, kLine1);
        SetSystemMessageLine(g_szSysMsgLine2, kLine2);
        LogEvent("%s", kLine1);
        LogEvent("%s", kLine2);
        // The dialog shows the two system lines set just above, so they must be filled first. Any
        // answer but IDOK releases nothing, not even rows without pending children.
        if (ShowShortSaleConfirm(hWnd, 0, hWnd) != IDOK) {
            LogEvent("Selected NOT to release open orders.");
            return;
        }
    }
    OmsActionSends sends(hWnd);
    for (int i = 0; i < rows.n; ++i) {
        const OMSREC& r = rows.a[i];
        // Child rows and parents without a trader are skipped silently.
        if (r.iParentOrderNo != 0 || !r.szTrader[0]) continue;
        if (const COmsOrder* o = OrderOf(r)) sends.Note(SendOmsRelease(o), 2303, r.iOrderNo);
    }
    if (pDetails) WtClearRows(pDetails, 0);
    // The click may have left the focus on a button; it goes back to the order table while that
    // has rows.
    if (WtGet(pOrders, WT_ROW_COUNT, 0, nullptr) > 0) SetFocus(pOrders->hwnd);
}

// Fills an order form from the row and opens a ticket on it. The login's account becomes the
// ticket's account and the row's account goes into the linked text. Shares are those still left on
// the order, not its full size.
void OpenOmsChildTicket(HWND hWnd, const OMSREC& r, bool bAutoSend) {
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    // Copies between fixed fields that may lack a terminator. Ten characters into a field of 8
    // copy 7 and add the zero.
    auto Put = [](char* pszTo, size_t cchTo, const char* pszFrom, size_t cchFrom) {
        size_t n = strnlen(pszFrom, cchFrom);
        if (n > cchTo - 1) n = cchTo - 1;
        memcpy(pszTo, pszFrom, n);
        pszTo[n] = 0;
    };
    Put(f.szUser, sizeof f.szUser, r.szTrader, sizeof r.szTrader);
    if (const char* pszAccount = GetLoginAccount()) Put(f.szAccount, sizeof f.szAccount, pszAccount, 16);
    Put(f.szLinkedText, sizeof f.szLinkedText, r.szAccount, sizeof r.szAccount);
    Put(f.szSymbol, sizeof f.szSymbol, r.szSymbol, 19);
    f.nShares = r.iLeaves;
    f.fPrice = r.fPrice;
    Put(f.szRoute, sizeof f.szRoute, r.szRoute, sizeof r.szRoute);
    // A child row passes on its parent's number, so the new ticket hangs on the parent order too.
    f.nWorkOrderId = (uint32_t)(r.iParentOrderNo ? r.iParentOrderNo : r.iOrderNo);
    const char* pszAction = r.szAction;
    // Only the start of the text is compared, and what matches none of the three becomes 14.
    int nAction = strncmp(pszAction, "Buy", 3) == 0 ? 11 : strncmp(pszAction, "Sell", 4) == 0 ? 12
                  : strncmp(pszAction, "Short", 5) == 0 ? 13 : 14;
    char szMenu[128] = "";
    GetDlgItemTextA(hWnd, IDC_OA_OTMENU, szMenu, sizeof szMenu);
    HWND hTicket;
    // No menu chosen, or the defaults entry, opens a Level II window; any other text names the
    // menu that makes the ticket.
    if (!szMenu[0] || strcmp(szMenu, "<Trade Defaults>") == 0) {
        // The Level II form counts actions from 1: 11 to 14 become 1 to 4. The menu ticket takes
        // them as they are.
        f.bAction = (uint8_t)(nAction - 10);
        hTicket = OpenLevel2ForWorkOrder(nullptr, &f);
    } else {
        f.bAction = (uint8_t)nAction;
        hTicket = TicketFromParentOrder(szMenu, 0, &f, nullptr);
    }
    if (bAutoSend && hTicket) {
        static const int kSend[] = {17, 18, 22, 57};
        // Indexed by the action from 11 up: a buy sends command 17, a sell 18, a short 22 and the
        // rest 57. Keep the table in step with the codes above. Without a ticket window nothing is
        // sent.
        SendLinkCommandToWindow(hTicket, kSend[nAction - 11], "", "");
    }
}

// The "View ..." items: the symbol of the source table's latest event row (empty without one)
// into the frame's hand-off buffer, the command to the frame.
void ViewOmsRowSymbol(tdWinTableRec* pSource, int nCommand) {
    // The buffer is filled before the message goes out, because SendMessage runs the frame's
    // handler at once. It is emptied when no row can be read, so the symbol of an earlier command
    // is not used again.
    char* pBuf = g_Host.pszCommandSymbol;
    if (!pBuf || !g_Host.hFrame) return;
    OMSREC r;
    if (pSource && WtReadEventRow(pSource, &r) >= 0)
        snprintf(pBuf, kCommandSymbolChars + 1, "%.*s", (int)strnlen(r.szSymbol, sizeof r.szSymbol), r.szSymbol);
    else
        pBuf[0] = 0;
    SendMessageA(g_Host.hFrame, WM_COMMAND, (WPARAM)nCommand, 0);
}

// "Print Tables": the first table, then the second, each under the window's title.
void PrintOmsTables(HWND hWnd, tdWinTableRec* pFirst, tdWinTableRec* pSecond) {
    char szTitle[128] = "";
    GetWindowTextA(hWnd, szTitle, sizeof szTitle);
    for (tdWinTableRec* t : {pFirst, pSecond}) {
        if (!t) continue;
        tdWtPrintOptions opt;
        memset(&opt, 0, sizeof opt);
        opt.size = sizeof opt;
        opt.docName = "WinTable Document";
        opt.title = szTitle;
        WtPrintTable(t, nullptr, &opt);
    }
}

// Letter 'C' gives "Linked to Group  C" with a check mark; 0 restores the plain text and removes
// the mark. Either table may be null.
void ShowOmsLinkGroup(char cLetter, tdWinTableRec* pFirst, tdWinTableRec* pSecond) {
    char sz[32] = "Link to Group";
    if (cLetter) snprintf(sz, sizeof sz, "Linked to Group  %c", cLetter);
    for (tdWinTableRec* t : {pFirst, pSecond}) {
        if (!t) continue;
        WtSetMenuItemText(t, 0, OA_CMD_LINK_GROUP, sz);
        WtSetMenuItemState(t, 0, OA_CMD_LINK_GROUP, cLetter ? MF_CHECKED : MF_UNCHECKED);
    }
}

void ToggleOmsWindowMenu(HWND hWnd) {
    if (!hWnd || !g_Host.bFreeWindows || !g_Host.pfnOnViewActivate) return;
    // The menu is compared before and after the call, since only a real change may alter the
    // window's size.
    const bool bWas = GetMenu(hWnd) != nullptr;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, OMS_CMD_SHOW_MENU, 0);
    const bool bNow = GetMenu(hWnd) != nullptr;
    if (bNow == bWas || IsZoomed(hWnd) || IsIconic(hWnd)) return;
    const int cy = GetSystemMetrics(SM_CYMENU);
    // Height grows or shrinks by one menu bar so that the client area keeps its size: with a bar
    // of 20, a window of 400 becomes 420 when the menu appears. Maximised and minimised windows
    // keep their size.
    SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top + (bNow ? cy : -cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// 0 when the window carries no menu of its own.
int OmsWindowMenuHeight(HWND hWnd) {
    return g_Host.bFreeWindows && hWnd && GetMenu(hWnd) ? GetSystemMetrics(SM_CYMENU) : 0;
}

void SetOmsHeaderColors(tdWinTableRec* t) {
    if (t) WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, (INT_PTR)GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255));
}

void AskOmsLinkGroup(HWND hWnd, char* pcLetter, tdWinTableRec* pFirst, tdWinTableRec* pSecond) {
    if (g_Host.pfnShowLinkSetupDialog) {
        int n = g_Host.pfnShowLinkSetupDialog(hWnd);
        // A negative answer keeps the present letter. Any other value outside 'A' to 'Z' clears
        // the group, so 0 unlinks.
        if (n >= 0) *pcLetter = n >= 'A' && n <= 'Z' ? (char)n : 0;
    }
    ShowOmsLinkGroup(*pcLetter, pFirst, pSecond);
}

// Does nothing without a group or a symbol. The symbol is cut to 29 characters.
void HandOmsRowToLinkGroup(const OMSREC& r, char cLetter) {
    if (!cLetter || !g_Host.pfnSetLetterTimer) return;
    char sz[30];
    snprintf(sz, sizeof sz, "%.*s", (int)strnlen(r.szSymbol, sizeof r.szSymbol), r.szSymbol);
    if (sz[0]) g_Host.pfnSetLetterTimer(sz, cLetter);
}

void DragOmsRowSymbol(tdWinTableRec* t) {
    if (!t || g_DragDropMgr.Dragging()) return;
    // Emptied before the row is checked, so a drag that fails to start leaves no symbol of an
    // earlier one behind.
    g_DragDropMgr.ClearItems();
    OMSREC r;
    // The drag start is a position within a pane and has to be turned into a row number for
    // WT_ROW_READ. A negative pane is taken as pane 0.
    const int nRow = WtGetRowAt(t, t->dragStart.pane >= 0 ? t->dragStart.pane : 0, t->dragStart.row);
    if (t->dragStart.row < 0 || nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0) return;
    char sz[32];
    snprintf(sz, sizeof sz, "%.*s", (int)strnlen(r.szSymbol, sizeof r.szSymbol), r.szSymbol);
    if (!sz[0]) return;
    g_DragDropMgr.AddSymbol(sz);
    g_DragDropMgr.BeginDrag(t->hwnd);
}

// pWork is edited in place, so callers pass a copy and apply it when the answer is 1. The bold and
// italic indexes name the same option words that ApplyOActiveColors reads.
int RunOmsColorDialog(HWND hWnd, tdViewParamsRec* pWork, const char* pszItemFile, const char* pszCaption) {
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = pWork;
    lstrcpynA(req.szItemFile, pszItemFile, sizeof req.szItemFile);
    lstrcpynA(req.szCaption, pszCaption, sizeof req.szCaption);
    req.nBoldIndex = kBoldWord;
    req.nItalicIndex = kItalicWord;
    return RunColorSetup(hWnd, &req);
}

// Returns true when the message was used, with *pResult as its answer; false leaves it to the
// caller. The new height is counted from the start of the drag, not from the last move: started at
// y 200 with height 150, a move to 230 asks for 180. pfnApply receives that height without limits,
// so any clamping belongs there.
bool OmsSplitDrag::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int nHeight,
                             bool (*pfnInBand)(HWND, int), void (*pfnApply)(HWND, int), HCURSOR hCursor,
                             LRESULT* pResult) {
    // Signed, because the captured mouse can move above the window and give a negative y.
    const int y = (short)HIWORD(lParam);
    switch (uMsg) {
    case WM_SETCURSOR: {
        // Here lParam carries the hit test and not a position, which is why the cursor is asked
        // for below.
        if (reinterpret_cast<HWND>(wParam) != hWnd || LOWORD(lParam) != HTCLIENT) return false;
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hWnd, &pt);
        // During a drag the cursor shape stays even when the mouse has left the band.
        if (!bDragging && !pfnInBand(hWnd, pt.y)) return false;
        SetCursor(hCursor);
        *pResult = TRUE;
        return true;
    }
    case WM_LBUTTONDOWN:
        if (!pfnInBand(hWnd, y)) return false;
        bDragging = true;
        nStartY = y;
        nStartHeight = nHeight;
        // Keeps the moves and the button release coming when the mouse leaves the window.
        SetCapture(hWnd);
        SetCursor(hCursor);
        *pResult = 0;
        return true;
    case WM_MOUSEMOVE:
        if (!bDragging) return false;
        pfnApply(hWnd, nStartHeight + (y - nStartY));
        *pResult = 0;
        return true;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (!bDragging) return false;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this method; that
        // call then finds no drag and returns. When the capture is lost some other way, lParam is
        // no position, so the last applied height stands.
        bDragging = false;
        if (uMsg == WM_LBUTTONUP) {
            pfnApply(hWnd, nStartHeight + (y - nStartY));
            ReleaseCapture();
        }
        *pResult = 0;
        return true;
    default: return false;
    }
}

// Subscribes the row's symbol and returns its index, or 0 for an empty symbol, which is not
// subscribed.
int OmsRowSymbolIndex(const OMSREC& r) {
    char sz[SUBSCRIBE_CHARS + 1];
    snprintf(sz, sizeof sz, "%.*s", (int)strnlen(r.szSymbol, sizeof r.szSymbol), r.szSymbol);
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

void PutOmsRowQuote(OMSREC* r, int nSym) {
    // The index must be checked before it is used on QBuf; a bad one leaves the row as it was.
    if (!IsSymbolIndex(nSym)) return;
    r->fBid = QBuf[nSym].fBid;
    r->fAsk = QBuf[nSym].fAsk;
    r->fLast = QBuf[nSym].fLast;
    // A currency already in the row is kept; the lookup only fills an empty one.
    if (!r->szTradedCurrency[0]) {
        char sz[4] = "";
        GetSymbolCurrency(QBuf[nSym].szSymbol, sz, nSym);
        snprintf(r->szTradedCurrency, sizeof r->szTradedCurrency, "%s", sz);
    }
}

void BuildOActiveMenus(tdWinTableRec* pOrders, tdWinTableRec* pDetails) {
    if (pOrders) AddMenu(pOrders, false);
    if (pDetails) AddMenu(pDetails, true);
}

// Call this after a selection changes, with the table it changed in. Only the order table moves
// the five order buttons; a selection in the details leaves them as they are and greys the order
// items of its own menu.
void UpdateOActiveButtons(tdWinTableRec* pSource) {
    const OActiveTables* w = OActiveCurrent();
    if (!w || !pSource) return;
    const bool bOrders = pSource == w->pOrders;
    const int nBits = SelectionBits(pSource, bOrders);
    if (bOrders) {
        EnableWindow(GetDlgItem(w->hWnd, IDC_OA_CONFIRM), (nBits & 1) != 0);
        EnableWindow(GetDlgItem(w->hWnd, IDC_OA_REJECT), (nBits & 2) != 0);
        EnableWindow(GetDlgItem(w->hWnd, IDC_OA_RELEASE), (nBits & 4) != 0);
        EnableWindow(GetDlgItem(w->hWnd, IDC_OA_TICKET), (nBits & 0x10) != 0);
        EnableWindow(GetDlgItem(w->hWnd, IDC_OA_AUTOSEND), (nBits & 0x10) != 0);
    }
    SetItem(pSource, OA_CMD_CONFIRM, bOrders && (nBits & 1));
    SetItem(pSource, OA_CMD_REJECT, bOrders && (nBits & 2));
    SetItem(pSource, OA_CMD_RELEASE, bOrders && (nBits & 4));
    SetItem(pSource, OA_CMD_AUTOSEND, bOrders && (nBits & 0x10));
    SetItem(pSource, OA_CMD_TICKET, bOrders && (nBits & 0x10));
    SetItem(pSource, OA_CMD_COMMISSION, bOrders && (nBits & 0x10));
    SetItem(pSource, OA_CMD_LINK_CHILDREN, (nBits & 0x40) != 0);
    SetItem(pSource, OA_CMD_CANCEL, (nBits & 0x20) != 0);
    SetItem(pSource, OA_CMD_CXLREP, (nBits & 0x20) != 0);
    // The Report button follows the selected details whichever table is the source, while the menu
    // item follows the table it belongs to.
    const bool bHeld = AnyHeldDetail(w->pDetails);
    EnableWindow(GetDlgItem(w->hWnd, IDC_OA_REPORT), bHeld);
    SetItem(pSource, OA_CMD_REPORT, bOrders ? (nBits & 8) != 0 : bHeld);
}

// Returns true for each command known here, even when the action found nothing to do, and false so
// that the caller can try others. Buttons and menu items share the same cases.
bool OActiveOnCommand(tdWinTableRec* pSource, int nCommand) {
    const OActiveTables* w = OActiveCurrent();
    if (!w) return false;
    // The window's own menu passes no table. Details then serve as the source, so Report works
    // from the selected details and Commission does nothing.
    if (!pSource) pSource = w->pDetails;
    switch (nCommand) {
    case IDC_OA_CONFIRM: case OA_CMD_CONFIRM: Confirm(w); return true;
    case IDC_OA_REJECT: case OA_CMD_REJECT: Reject(w); return true;
    case IDC_OA_RELEASE: case OA_CMD_RELEASE:
        // The warning is asked here because ReleaseOmsOrders, unlike Confirm and Reject, does not
        // ask it.
        if (WarnedAway(w, IDC_OA_ORDERS, IDC_OA_RELEASE)) return true;
        ReleaseOmsOrders(w->hWnd, w->pOrders, w->pDetails);
        return true;
    case IDC_OA_REPORT: case OA_CMD_REPORT: Report(w, pSource); return true;
    case OA_CMD_COMMISSION: Commission(w, pSource); return true;
    case IDC_OA_TICKET: case OA_CMD_TICKET: Ticket(w, false); return true;
    case IDC_OA_AUTOSEND: case OA_CMD_AUTOSEND: Ticket(w, true); return true;
    case OA_CMD_MULTI_WARN:
        g_bOActiveMultiWarn = !g_bOActiveMultiWarn;
        LogEvent(g_bOActiveMultiWarn ? "OActive: Multi-Select warning ENABLED" : "OActive: Multi-Select warning DISABLED");
        SetCheck(OA_CMD_MULTI_WARN, g_bOActiveMultiWarn);
        return true;
    case OA_CMD_RESET_WINDOW: case OA_CMD_RESET_ORDERS: case OA_CMD_RESET_DETAILS: case OA_CMD_RESET_QV:
    case OA_CMD_RESET_TABLE:
        // All the reset commands do the same and reset the tables together.
        ResetOmsTables(w->hWnd, true);
        return true;
    case OA_CMD_COLUMNS_QV:
        // The quick view's preferences on their first page.
        if (w->pQuickView) WtDoCommand(w->pQuickView, WT_CMD_COLUMNS);
        return true;
    case OMS_CMD_SHOW_MENU: ToggleOmsWindowMenu(w->hWnd); return true;
    case OA_CMD_LINK_GROUP:
        AskOmsLinkGroup(w->hWnd, &g_cOActiveLinkGroup, w->pOrders, w->pDetails);
        RefreshOActiveMenuMarks();
        return true;
    case OA_CMD_VIEW_QUOTE: case OA_CMD_VIEW_NEWS: case OA_CMD_VIEW_CHART: case OA_CMD_VIEW_LEVEL2: case OA_CMD_VIEW_TSALES:
        ViewOmsRowSymbol(pSource, nCommand);
        return true;
    case OA_CMD_PRINT_TABLES: PrintOmsTables(w->hWnd, w->pOrders, w->pDetails); return true;
    case OA_CMD_PRINT_BITMAP:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(w->hWnd);
        return true;
    case OA_CMD_FONTS: case OA_CMD_COLORS: case OA_CMD_COLORS_MENU: ColorsAndFonts(w); return true;
    case OA_CMD_CANCEL: CancelChild(w, false); return true;
    case OA_CMD_CXLREP: CancelChild(w, true); return true;
    case OA_CMD_LINK_CHILDREN: ShowLinkOrdersDialog(w->hWnd); return true;
    case OA_CMD_LINK_SUMMARY: ShowLinkSummary(true); return true;
    case OA_CMD_CLOSE_AFTER_TICKET:
        CloseOrderEntrySetting = !CloseOrderEntrySetting;
        // Sets the mark in both table menus and then in the frame's menu, so the three agree.
        SetCheck(OA_CMD_CLOSE_AFTER_TICKET, CloseOrderEntrySetting);
        return true;
    default: break;
    }
    return false;
}
