// The order confirmation window: the base class CConfirmDlg, its view procedure, its set-up,
// layout of the controls, painting, the row operations and the settings its check box writes.
// The layout file "Confirm.dat" is ConfirmLayout.cpp's.
#include "orders/ConfirmDlg.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "../../RorUru64/src/WinTbl.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

namespace {

// Runs a modal window that lists an order as caption and value rows in one or two tables and lets
// the user send it. DoModal opens the view and ties it to the object; after that ConfirmDlgProc
// passes the messages to HandleMessage, which calls the set-up, sizing, painting and menu methods.
// These share the table pointers, the splitter rectangle, the background colour and the frame and
// warning flags. Rows go through RowOp and need the tables that OnInitView creates. OK stores the
// check box in a setting before the view ends.
const COLORREF kFrameDark = 0x99A8AC;
const COLORREF kFrameDarker = 0x646F71;
const char kCheckText[] = "Do not ask for Confirmations";
const char kCxlRepCheckText[] = "Do not ask for Cxl && Cxl/Rep Confirmations";

// Cuts the text to cb - 1 characters and terminates it; null becomes an empty text, so callers may
// pass optional texts straight through.
void CopyText(char* pszOut, size_t cb, const char* pszIn) { snprintf(pszOut, cb, "%s", pszIn ? pszIn : ""); }

// Null until DoModal has stored the object in the window's user data; ConfirmDlgProc then falls
// back to the default procedure.
CConfirmDlg* ObjectOf(HWND hWnd) { return reinterpret_cast<CConfirmDlg*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)); }

HVIEW ViewOf(void* p) { return static_cast<HVIEW>(p); }

void SetScrollBarColors(tdWinTableRec* t, COLORREF clr) {
    if (!t) return;
    for (WtScrollBarRec* s : {WtGetHScrollBar(t), WtGetVScrollBar(t)}) {
        // A table may have only one bar or none. A bar without a window still gets the colour
        // recorded, it just has nothing to repaint.
        if (!s) continue;
        s->customColor = clr;
        s->customColorOn = 1;
        if (s->hwnd) InvalidateRect(s->hwnd, nullptr, TRUE);
    }
}

HWND TableWindow(tdWinTableRec* t) { return t ? reinterpret_cast<HWND>((INT_PTR)WtGet(t, WT_TBL_HWND, 0, nullptr)) : nullptr; }

// The width of the first column, 0 without a table or column, so that AutoSizeWindow can add and
// compare widths without checking for a missing lower table.
int CaptionWidth(tdWinTableRec* t) {
    tdWtColumnRec* c = t ? WtGetColumnRec(t, 0, 0) : nullptr;
    return c ? (int)c->width : 0;
}
int ValueWidth(tdWinTableRec* t) {
    tdWtColumnRec* c = t ? WtGetColumnRec(t, 0, 1) : nullptr;
    return c ? (int)c->width : 0;
}
// Counts display positions until the table has no row at the next one. AutoSizeWindow needs the
// rows on view, as each of them takes 17 pixels of height.
int DisplayedRows(tdWinTableRec* t) {
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    if (!p || p->rowCount == 0) return 0;
    int n = 0;
    while (WtGetRowAt(t, 0, n) >= 0) ++n;
    return n;
}

// A client rectangle of a child window.
RECT ChildRect(HWND hParent, HWND hChild) {
    RECT rc = {0, 0, 0, 0};
    // A missing child yields an empty rectangle, which takes nothing out of the clip region in
    // OnEraseBkgnd.
    if (!hChild) return rc;
    GetWindowRect(hChild, &rc);
    // The count of 2 treats the rectangle as two points, so both corners go from screen to parent
    // coordinates in one call.
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

} // namespace

// ---- Construction ----

CConfirmDlg::CConfirmDlg(HWND hParent)
    : m_pOrderTbl(nullptr), m_pAlgoTbl(nullptr), m_lfTable(), m_hParent(hParent), m_hWnd(nullptr),
      m_szDetailedName(), m_szSectionHeader(), m_szTitle(), m_szPriceOverride(), m_bOption(false),
      m_bTwoPane(false), m_bShowFrame(false), m_bAutoSize(true), m_bSaveOnClose(false), m_bStrategyRow(false),
      m_bWarning(false), m_clrBackground(kConfirmBackground), m_rcOrderArea(), m_rcAlgoArea(), m_rcSplitter(),
      m_pOrderForm(nullptr), m_pOrderExt(nullptr), m_nSplitterPos(291), m_nAlgoRows(0), m_nOrderRows(0),
      m_nWidth(0), m_nHeight(0), m_nSymbolIndex(0), m_nRouteRow(-1), m_hView(nullptr), m_szWarning(),
      m_szLabel(), m_szStrategyCaption(), m_szRoute(), m_szRouteAccount(), m_nKind(CONFIRM_KIND_ORDER),
      m_hBoldFont(nullptr), m_hTableFont(nullptr), m_bLayoutRead(false) {
    // -1 stands for no row, because 0 is a valid row number; RowOp reports failure with the same
    // value.
    for (int i = 0; i < 5; ++i) m_aNewLegRows[i] = m_aPrevLegRows[i] = -1;
    // A positive lfHeight asks for the height of the character cell, a negative one would ask for
    // that of the characters alone.
    m_lfTable.lfHeight = 11;
    m_lfTable.lfWeight = FW_NORMAL;
    strcpy(m_lfTable.lfFaceName, "MS Sans Serif");
}

// The buttons use m_hBoldFont without owning it, so it has to outlive them: it is deleted here and
// not when the window closes.
CConfirmDlg::~CConfirmDlg() {
    if (m_hBoldFont) DeleteObject(m_hBoldFont);
    m_hBoldFont = nullptr;
    if (m_hTableFont) DeleteObject(m_hTableFont);
    m_hTableFont = nullptr;
}

// ---- Showing ----

int CConfirmDlg::DoModal() {
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    // A ticket inside a modal view (a page of it) opens the confirmation over that view.
    KdView hView = OpenModalView(hInst, IDV_CONFIRM, ModalOwnerFor(m_hParent), ConfirmDlgProc, this);
    if (!hView) return 0;
    m_hView = hView;
    m_hWnd = vwGetViewWindow(ViewOf(hView));
    // ObjectOf reads this pointer back. Messages that arrive before it is stored reach DefViewProc
    // only.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    LogEvent("Confirmation window opened");
    int nCode = RunViewModal(hView, 0);
    // The kit has destroyed the window; the tables went with it.
    m_hWnd = nullptr;
    m_hView = nullptr;
    // With the pointers cleared, a row call made after the window has closed returns -1 and does
    // not touch a table that no longer exists.
    m_pOrderTbl = m_pAlgoTbl = nullptr;
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 2;
    }
    return nCode == 0 ? 2 : 1;
}

int CConfirmDlg::SetWarningText(const char* pszText) {
    if (!pszText || !*pszText) return 0;
    m_bWarning = true;
    CopyText(m_szWarning, sizeof m_szWarning, pszText);
    m_nHeight += 40;
    return m_nHeight;
}

// Works before and after the window opens: an open window is repainted with the new text, and a
// later OnInitView picks the same text from m_nKind. The kind also decides which setting
// StoreDoNotAsk writes.
void CConfirmDlg::SetCxlRepMode() {
    m_checkBox.SetText(kCxlRepCheckText);
    if (m_hWnd) InvalidateRect(m_hWnd, &m_checkBox.m_rc, TRUE);
    m_nKind = CONFIRM_KIND_CXLREP;
}

// ---- The view procedure ----

LRESULT CALLBACK ConfirmDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CConfirmDlg* p = ObjectOf(hWnd);
    if (!p) return DefViewProc(hWnd, uMsg, wParam, lParam);
    bool bDefault = true;
    LRESULT lr = p->HandleMessage(hWnd, uMsg, wParam, lParam, &bDefault);
    // The handler's result counts only when it has cleared the default flag; otherwise DefViewProc
    // processes the message as well and its result is returned.
    return bDefault ? DefViewProc(hWnd, uMsg, wParam, lParam) : lr;
}

LRESULT CConfirmDlg::HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool* pbDefault) {
    m_hWnd = hWnd;
    *pbDefault = true;
    RECT rcUpdate = {0, 0, 0, 0};
    if (uMsg == WM_PAINT) {
        // The update rectangle is read before anything paints, since BeginPaint empties the update
        // region. The frames are drawn through GetDC, which leaves that region in place, so the
        // panel and the default painting after it still find their work.
        GetUpdateRect(hWnd, &rcUpdate, FALSE);
        if (HDC hdc = GetDC(hWnd)) {
            PaintFrames(hdc);
            ReleaseDC(hWnd, hdc);
        }
    }
    int bHandled = 0;
    // The panel with the check box and the warning label sees every message first. One it reports
    // as handled ends here and does not reach the cases below.
    LRESULT lr = m_panel.WndProc(uMsg, wParam, lParam, DPW_ALL, &rcUpdate, &bHandled);
    if (bHandled) {
        *pbDefault = false;
        return 1;
    }
    (void)lr;
    switch (uMsg) {
    case WM_SIZE: {
        RECT rc;
        // OnSize works with the outer window size, not with the client size that an ordinary
        // WM_SIZE carries in lParam. wParam goes along because the splitter's id in it marks a
        // move of the bar and not of the window.
        GetWindowRect(hWnd, &rc);
        if (!OnSize((int)wParam, rc.right - rc.left, rc.bottom - rc.top)) {
            *pbDefault = false;
            return 0;
        }
        if (wParam == IDC_CONFIRM_SIZEBAR) *pbDefault = false;
        return 0;
    }
    case WM_CLOSE: OnClose(); return 0;
    case WM_ERASEBKGND:
        OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        *pbDefault = false;
        return 0;
    case WM_NOTIFY: {
        // The tables' notifications; a cell being drawn is no reason to size the window.
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr && (pHdr->idFrom == IDC_CONFIRM_ORDERTBL || pHdr->idFrom == IDC_CONFIRM_ALGOTBL) &&
            pHdr->code != WTN_CELLDRAW)
            OnNotify();
        return 0;
    }
    case WM_INITDIALOG:
        if (g_Host.bFreeWindows) SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        *pbDefault = false;
        return OnInitView();
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            LogEvent("Confirmation OK button clicked");
            return 0;
        case IDCANCEL:
            // Leaves without StoreDoNotAsk, so this branch does not put a ticked box into the
            // settings.
            if (m_hView) vwEndView(ViewOf(m_hView), IDCANCEL);
            return 0;
        case IDC_CONFIRM_ORDERTBL:
        case IDC_CONFIRM_ALGOTBL: OnTableCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        default: return 0;
        }
    default: return 0;
    }
}

void CConfirmDlg::OnOK() {
    // Stored before the view is ended, while the check box still belongs to a live window.
    StoreDoNotAsk();
    if (m_hView) vwEndView(ViewOf(m_hView), IDOK);
}

// Writes the layout and the check box only with "Save On Close" ticked. The default flag stays set
// in HandleMessage, so DefViewProc still does the closing itself.
void CConfirmDlg::OnClose() {
    if (!m_bSaveOnClose) return;
    SaveLayout();
    StoreDoNotAsk();
}

void CConfirmDlg::StoreDoNotAsk() {
    // A warned confirmation has no check box: it never changes the settings.
    if (m_bWarning) return;
    // The two settings run in opposite directions: for cancel/replace 0 means do not ask, while
    // for orders 0 restores asking and kOrderConfirmOff stops it. Clearing the box therefore turns
    // a disabled confirmation on again.
    if (m_checkBox.m_nValue) {
        if (m_nKind == CONFIRM_KIND_CXLREP) CxlRepConfirmEnabled = 0;
        else OrderConfirmMode = kOrderConfirmOff;
        LogEvent("Disable Confirmation ");
    } else {
        if (m_nKind == CONFIRM_KIND_CXLREP) CxlRepConfirmEnabled = 1;
        else OrderConfirmMode = 0;
    }
}

void CConfirmDlg::OnNotify() {
    // Sizing repaints the tables, which may notify again.
    if (m_bNotifying) return;
    m_bNotifying = true;
    // The columns are fitted first, because AutoSizeWindow derives the window's width from them.
    // With m_bAutoSize off the columns still follow their texts but the window keeps its size.
    for (tdWinTableRec* t : {m_pOrderTbl, m_pAlgoTbl})
        if (t) WtAutoSizeColumns(t, 0, 1, 2);
    if (m_bAutoSize) AutoSizeWindow();
    m_bNotifying = false;
}

void CConfirmDlg::OnTableCommand(int nId, int nCode) {
    // A colour of 0 makes ApplyColors read the colour back from the table whose preferences were
    // changed, and spread it to the other table and the controls.
    if (nCode == WTN_MENUCOMMAND) OnMenuCommand(nId);
    else if (nCode == WTN_PREFSAPPLIED) ApplyColors(nId, 0);
}

void CConfirmDlg::OnMenuCommand(int nTableId) {
    tdWinTableRec* pSource = nTableId == IDC_CONFIRM_ALGOTBL ? m_pAlgoTbl : m_pOrderTbl;
    if (!pSource) return;
    // The notification tells only which table it came from; the chosen command is fetched from
    // that table.
    int nCommand = WtTakeMenuCommand(pSource);
    // The options belong to the window but both tables have their own menu, so a tick is set in
    // both or the two would disagree.
    auto tick = [this](int nCmd, bool bOn) {
        for (tdWinTableRec* t : {m_pOrderTbl, m_pAlgoTbl})
            if (t) WtSetMenuItemState(t, 0, nCmd, bOn ? MF_CHECKED : MF_UNCHECKED);
    };
    switch (nCommand) {
    case IDM_CONFIRM_SHOWFRAME:
        m_bShowFrame = !m_bShowFrame;
        tick(IDM_CONFIRM_SHOWFRAME, m_bShowFrame);
        ApplyColors(nTableId, 0);
        break;
    // This call may replace the tables, which is why pSource is looked up again after the switch
    // and not used as it stands.
    case IDM_CONFIRM_RESET: ApplyLayout("DefaultConfirm.dat", true); break;
    case IDM_CONFIRM_SAVE: SaveLayout(); break;
    case IDM_CONFIRM_AUTOSIZE: AutoSizeWindow(); break;
    case IDM_CONFIRM_DEFAUTOSIZE:
        m_bAutoSize = !m_bAutoSize;
        tick(IDM_CONFIRM_DEFAUTOSIZE, m_bAutoSize);
        break;
    case IDM_CONFIRM_SAVEONCLOSE:
        m_bSaveOnClose = !m_bSaveOnClose;
        tick(IDM_CONFIRM_SAVEONCLOSE, m_bSaveOnClose);
        break;
    default: break;
    }
    // The table's own handler carries out "Preferences..." and ignores the window's commands.
    // The tables are gone when "Reset Defaults" could not rebuild them.
    pSource = nTableId == IDC_CONFIRM_ALGOTBL ? m_pAlgoTbl : m_pOrderTbl;
    if (pSource && nCommand > 0) WtDoCommand(pSource, nCommand);
}

// ---- Set-up ----

BOOL CConfirmDlg::OnInitView() {
    HWND hWnd = m_hWnd;
    RECT rcWnd;
    GetWindowRect(hWnd, &rcWnd);
    // Offsets the window by 10 pixels from its parent's corner, so that the parent's edge stays
    // visible. Without a live parent it stays where the view kit put it.
    if (m_hParent && IsWindow(m_hParent)) {
        RECT rcParent;
        GetWindowRect(m_hParent, &rcParent);
        SetWindowPos(hWnd, nullptr, rcParent.left + 10, rcParent.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!m_hView) m_hView = vwGetView(hWnd);
    if (m_nWidth <= 0) m_nWidth = rcWnd.right - rcWnd.left;
    if (m_nHeight <= 0) m_nHeight = rcWnd.bottom - rcWnd.top;

    HWND hSend = GetDlgItem(hWnd, IDOK), hCancel = GetDlgItem(hWnd, IDCANCEL);
    // A warned confirmation is worded as a question, so the buttons read Yes and No. Their ids
    // stay IDOK and IDCANCEL, and the command handling does not change.
    SetWindowTextA(hSend, m_bWarning ? "Yes" : "Send");
    if (m_bWarning) SetWindowTextA(hCancel, "No");
    SetWindowTextA(hWnd, m_szTitle);
    SetIcon();

    // The tables come before ApplyColors and ApplyLayout: ApplyColors takes its colour from the
    // order table, and rows cannot be added without them.
    CreateTable(&m_pOrderTbl, IDC_CONFIRM_ORDERTBL, "OrderWinTbl");
    CreateTable(&m_pAlgoTbl, IDC_CONFIRM_ALGOTBL, "AlgoWinTbl");

    btnSetColor(hSend, VBC_FACE, RGB(0, 255, 0));
    btnSetColor(hCancel, VBC_FACE, RGB(255, 0, 0));
    btnSetColor(hSend, VBC_OUTER, m_clrBackground);
    btnSetColor(hCancel, VBC_OUTER, m_clrBackground);

    LOGFONTA lfBold = {};
    lfBold.lfHeight = 13;
    lfBold.lfWeight = FW_BOLD;
    strcpy(lfBold.lfFaceName, "MS Sans Serif");
    // Created once and kept, so that a second set-up of the same object does not lose a font
    // handle.
    if (!m_hBoldFont) m_hBoldFont = CreateFontIndirectA(&lfBold);
    SendMessageA(hSend, WM_SETFONT, reinterpret_cast<WPARAM>(m_hBoldFont), FALSE);
    SendMessageA(hCancel, WM_SETFONT, reinterpret_cast<WPARAM>(m_hBoldFont), FALSE);

    char szCheck[sizeof m_checkBox.m_szText];
    CopyText(szCheck, sizeof szCheck, m_nKind == CONFIRM_KIND_CXLREP ? kCxlRepCheckText : kCheckText);
    m_panel.AddCheckBox(&m_checkBox, hWnd, IDC_CONFIRM_CHECK, szCheck, 11, 171, 262, 15, DCF_VISIBLE | DCF_TABSTOP,
                        m_clrBackground, RGB(0, 0, 0), m_clrBackground);
    m_checkBox.SetFont(&lfBold);
    // The label goes to the same spot as the check box, 11 by 171, and the box is hidden, so only
    // one of them shows. StoreDoNotAsk leaves the settings alone in this state.
    if (m_bWarning) {
        m_panel.AddLabel(&m_warningLabel, hWnd, IDC_CONFIRM_WARNING, m_szWarning, 11, 171, 260, 17, DCF_VISIBLE,
                         m_clrBackground, RGB(255, 0, 0), m_clrBackground);
        m_warningLabel.SetFont(&lfBold);
        m_checkBox.Show(0);
    }
    m_checkBox.SetFaceColor(kConfirmBackground);
    InvalidateRect(hWnd, &m_checkBox.m_rc, TRUE);

    m_sizeBar.Attach(hWnd, IDC_CONFIRM_SIZEBAR);
    m_sizeBar.SetColor(GetSysColor(COLOR_BTNFACE));
    m_sizeBar.SetLeadingLimits(nullptr, 110);
    m_sizeBar.SetTrailingLimits(nullptr, 100);
    // Taken now because OnSize and PaintFrames measure both table areas from this rectangle.
    m_rcSplitter = ChildRect(hWnd, GetDlgItem(hWnd, IDC_CONFIRM_SIZEBAR));

    ApplyColors(IDC_CONFIRM_ORDERTBL, 0);

    // Looks up the route's own word for a strategy and makes a caption of it: a list text "Plan"
    // gives "Plan: ". The entry is static and keeps its last contents, so it is cleared before
    // each look-up. Without a route or a first list text the caption stays as it was.
    if (m_szRoute[0]) {
        static tdRouteEntry s_entry;
        memset(&s_entry, 0, sizeof s_entry);
        if (GetAccountRoute(&s_entry, m_szRoute, m_szRouteAccount, nullptr) && s_entry.aszList24[0][0])
            snprintf(m_szStrategyCaption, sizeof m_szStrategyCaption, "%.29s: ", s_entry.aszList24[0]);
    }

    ApplyLayout("Confirm.dat", false);
    return TRUE;
}

bool CConfirmDlg::CreateTable(tdWinTableRec** ppTable, int nId, const char* pszName) {
    *ppTable = nullptr;
    // Lets the method run again on an open window: a leftover table with this id would otherwise
    // be found by GetDlgItem instead of the new one.
    if (HWND hOld = GetDlgItem(m_hWnd, nId)) DestroyWindow(hOld);
    // Created with no size; OnSize gives the table its place.
    HWND hTbl = CreateWindowExA(0, "WinTbl", pszName, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                reinterpret_cast<HMENU>((INT_PTR)nId), GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = hTbl ? WtFromWindow(hTbl) : nullptr;
    // *ppTable is still null here. The other methods test for that, so a table that could not be
    // made leaves the window running without it.
    if (!t) return false;
    *ppTable = t;
    // Below the splitter bar in z-order, so that the bar's 5 pixels stay on top.
    SetWindowPos(hTbl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_PREFERENCES, "Preferences...");
    WtAddMenuItem(t, 0, MF_STRING, IDM_CONFIRM_SHOWFRAME, "Show Frame");
    WtAddMenuItem(t, 0, MF_STRING, IDM_CONFIRM_RESET, "Reset Defaults");
    WtAddMenuItem(t, 0, MF_STRING, IDM_CONFIRM_SAVE, "Save Settings");
    WtAddMenuItem(t, 0, MF_STRING, IDM_CONFIRM_DEFAUTOSIZE, "Default to AutoSize");
    WtAddMenuItem(t, 0, MF_STRING, IDM_CONFIRM_AUTOSIZE, "AutoSize");
    WtAddMenuItem(t, 0, MF_STRING, IDM_CONFIRM_SAVEONCLOSE, "Save On Close");
    ResetRowColors(t);
    WtSetFont(t, &m_lfTable);
    WtSetUserText(t, 0, m_szTitle);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_LABELS, 0);
    // The ticks come from the window's flags, so a rebuilt table shows the options in force and
    // not a default.
    WtSetMenuItemState(t, 0, IDM_CONFIRM_SHOWFRAME, m_bShowFrame ? MF_CHECKED : MF_UNCHECKED);
    WtSetMenuItemState(t, 0, IDM_CONFIRM_DEFAUTOSIZE, m_bAutoSize ? MF_CHECKED : MF_UNCHECKED);
    WtSetMenuItemState(t, 0, IDM_CONFIRM_SAVEONCLOSE, m_bSaveOnClose ? MF_CHECKED : MF_UNCHECKED);
    WtSetPrefsPage(t, 7);
    WtEnableColorSetup(t, 1, nullptr, nullptr);
    return true;
}

void CConfirmDlg::ResetRowColors(tdWinTableRec* t) {
    if (!t) return;
    struct Entry {
        COLORREF text;
        bool bBackText;
        uint32_t style;
        const char* name;
    };
    // The positions are the colour numbers that callers pass to the row methods: 1 draws blue, 2
    // red. The last entry takes the background as its text colour, which makes a text invisible,
    // and it follows m_clrBackground because the table is filled at run time.
    const Entry entries[4] = {{RGB(0, 0, 0), false, 1, "Table Defaults"},
                              {RGB(0, 0, 255), false, 4, "Buy"},
                              {RGB(255, 0, 0), false, 4, "Sell"},
                              {0, true, 0, ""}};
    for (int i = 0; i < 4; ++i) {
        tdWtColorIndexRec e = {};
        e.text = entries[i].bBackText ? m_clrBackground : entries[i].text;
        e.back = m_clrBackground;
        e.flags = entries[i].style;
        CopyText(e.name, sizeof e.name, entries[i].name);
        WtSetColorIndex(t, i, &e);
    }
}

void CConfirmDlg::SetIcon() {}
void CConfirmDlg::CreateListItems() {}

// ---- Colours ----

void CConfirmDlg::ApplyColors(int nTableId, COLORREF clr) {
    tdWinTableRec* pSource = nTableId == IDC_CONFIRM_ALGOTBL ? m_pAlgoTbl : m_pOrderTbl;
    // 0 means "use what the source table has". If that is 0 too, the old background is kept, so
    // black can never become the background through this method.
    if (clr == 0 && pSource) clr = (COLORREF)WtGetColorIndexColor(pSource, 0, 1);
    if (clr != 0) m_clrBackground = clr;
    for (tdWinTableRec* t : {m_pOrderTbl, m_pAlgoTbl}) {
        if (!t) continue;
        for (int i = 0; i < 4; ++i) WtSetColorIndexColors(t, i, (COLORREF)-1, m_clrBackground);
        WtSetMenuItemState(t, 0, IDM_CONFIRM_SHOWFRAME, m_bShowFrame ? MF_CHECKED : MF_UNCHECKED);
        WtSetMenuItemState(t, 0, IDM_CONFIRM_DEFAUTOSIZE, m_bAutoSize ? MF_CHECKED : MF_UNCHECKED);
        WtSetMenuItemState(t, 0, IDM_CONFIRM_SAVEONCLOSE, m_bSaveOnClose ? MF_CHECKED : MF_UNCHECKED);
        SetScrollBarColors(t, m_clrBackground);
    }
    if (pSource) WtSetColorIndexColors(pSource, CONFIRM_COLOR_HIDDEN, m_clrBackground, m_clrBackground);
    // With frames on, the surface around the tables takes the fixed dialog colour and only the
    // tables keep the chosen one; with frames off, everything has the same colour. The buttons,
    // check box and label sit on that surface and must match it.
    const COLORREF clrFrame = m_bShowFrame ? kConfirmBackground : m_clrBackground;
    if (m_hWnd) {
        btnSetColor(GetDlgItem(m_hWnd, IDOK), VBC_OUTER, clrFrame);
        btnSetColor(GetDlgItem(m_hWnd, IDCANCEL), VBC_OUTER, clrFrame);
    }
    m_checkBox.SetFaceColor(clrFrame);
    m_checkBox.m_clrBack = clrFrame;
    m_warningLabel.m_clrBack = clrFrame;
    m_warningLabel.SetFaceColor(clrFrame);
    if (m_bTwoPane) {
        m_sizeBar.SetColor(clrFrame);
        m_sizeBar.Invalidate();
    }
    if (m_hWnd) {
        InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow(m_hWnd);
    }
}

// ---- Layout of the controls ----

bool CConfirmDlg::OnSize(int nId, int nWidth, int nHeight) {
    if (!m_hWnd) return false;
    // Sizes of zero or less ask for a fresh layout at the window's present size; AutoSizeWindow
    // calls it that way.
    if (nWidth <= 0 || nHeight <= 0) {
        RECT rc;
        GetWindowRect(m_hWnd, &rc);
        nWidth = rc.right - rc.left;
        nHeight = rc.bottom - rc.top;
    }
    HWND hBar = GetDlgItem(m_hWnd, IDC_CONFIRM_SIZEBAR);
    // After a drag the bar's new position is read first, because the size check and both table
    // heights below depend on it.
    if (nId == IDC_CONFIRM_SIZEBAR) m_rcSplitter = ChildRect(m_hWnd, hBar);
    // The lower table gets what is left after the splitter and 90 pixels for the buttons. With the
    // bar's bottom at 296, a height of 386 leaves 0 and is refused, while 387 leaves 1 and passes.
    // A refusal comes before any control has moved.
    if (m_bTwoPane ? nHeight - m_rcSplitter.bottom - 90 <= 0 : nHeight - 90 < 0) return false;
    if (nWidth < 184) return false;

    HWND hSend = GetDlgItem(m_hWnd, IDOK), hCancel = GetDlgItem(m_hWnd, IDCANCEL);
    RECT rcButton = ChildRect(m_hWnd, hSend);
    const int w = rcButton.right - rcButton.left, h = rcButton.bottom - rcButton.top;
    const UINT uFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The buttons stand 4 pixels to each side of the centre. At a width of 300 and a button width
    // of 75, Send runs from 71 to 146 and Cancel starts at 154.
    SetWindowPos(hSend, nullptr, nWidth / 2 - w - 4, nHeight - h - 35, 0, 0, uFlags);
    SetWindowPos(hCancel, nullptr, nWidth / 2 + 4, nHeight - h - 35, 0, 0, uFlags);
    if (m_bWarning) m_warningLabel.SetPos(11, nHeight - 85, 0, 0, DCP_KEEPSIZE);
    m_checkBox.SetPos(11, nHeight - h - 60, 0, 0, DCP_KEEPSIZE);
    // During a drag the bar is already where the user put it, so only a change of the window
    // widens it. Its rectangle is read again because the tables are placed from it.
    if (nId != IDC_CONFIRM_SIZEBAR && hBar) {
        SetWindowPos(hBar, nullptr, m_rcSplitter.left, m_rcSplitter.top, nWidth - 10, 5, SWP_NOZORDER | SWP_NOACTIVATE);
        m_rcSplitter = ChildRect(m_hWnd, hBar);
    }
    if (HWND hOrder = TableWindow(m_pOrderTbl))
        MoveWindow(hOrder, 2, 2, nWidth - 12, m_bTwoPane ? m_rcSplitter.top - 3 : nHeight - 100, TRUE);
    if (HWND hAlgo = TableWindow(m_pAlgoTbl))
        MoveWindow(hAlgo, 2, m_rcSplitter.bottom + 2, nWidth - 12, nHeight - m_rcSplitter.bottom - 90, TRUE);
    // Recorded only after a layout that was carried out, so a refused size does not get into these
    // members.
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow(m_hWnd);
    return true;
}

// Moves the bar to m_nSplitterPos and makes it nWidthLess pixels narrower than m_nWidth, so both
// members must be up to date. bZOrder also raises it above the tables and lets it redraw; without
// it the caller has to repaint. The rectangle is read back for OnSize and PaintFrames.
void CConfirmDlg::PlaceSplitter(int nWidthLess, bool bZOrder) {
    HWND hBar = m_hWnd ? GetDlgItem(m_hWnd, IDC_CONFIRM_SIZEBAR) : nullptr;
    if (!hBar) return;
    UINT uFlags = SWP_NOACTIVATE | (bZOrder ? 0 : SWP_NOZORDER | SWP_NOREDRAW);
    SetWindowPos(hBar, bZOrder ? HWND_TOP : nullptr, m_rcSplitter.left, m_nSplitterPos, m_nWidth - nWidthLess, 5, uFlags);
    m_rcSplitter = ChildRect(m_hWnd, hBar);
}

void CConfirmDlg::AutoSizeWindow() {
    if (!m_hWnd || !m_pOrderTbl) return;
    const int a = m_bTwoPane ? DisplayedRows(m_pAlgoTbl) : 0;
    int o = DisplayedRows(m_pOrderTbl);
    // An empty order table still gets the height of two rows.
    if (o == 0) o = 2;
    // Both tables share the wider caption column, so that their value columns start at the same x.
    const int nCaption = std::max(CaptionWidth(m_pOrderTbl), CaptionWidth(m_pAlgoTbl));
    for (tdWinTableRec* t : {m_pOrderTbl, m_pAlgoTbl})
        if (tdWtColumnRec* c = t ? WtGetColumnRec(t, 0, 0) : nullptr) c->width = (uint32_t)nCaption;
    const int nAlgo = m_bTwoPane ? nCaption + ValueWidth(m_pAlgoTbl) : 0;
    const int nOrder = std::max(nCaption + ValueWidth(m_pOrderTbl), m_checkBox.Width());
    // Example: a caption column of 90 with values of 120 above and 150 below gives 210 and 240. A
    // check box 262 wide beats both, and with the margin the window becomes 292 wide.
    int nWidth = std::max(nAlgo, nOrder) + 30;
    if (m_bWarning) nWidth = std::max(nWidth, 290);
    // Six order rows put the bar at 102. With three rows below, the height becomes 102 + 51 + 100
    // = 253, or 293 with a warning. The bar then ends at 107, and OnSize leaves 56 pixels for the
    // lower table's 51.
    m_nSplitterPos = 17 * o;
    // The warning line takes the place of the check box and 40 pixels more.
    int nHeight = 17 * o + 17 * a + 100 + (m_bWarning ? 40 : 0);
    SetWindowPos(m_hWnd, nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // Resizing the window above may already have run OnSize with the old splitter position. The
    // bar is therefore moved first and the layout repeated, or the tables would be split at the
    // old place.
    PlaceSplitter(10, false);
    OnSize(0, 0, 0);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---- Painting ----

void CConfirmDlg::FillBackground(HDC hdc) {
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    HBRUSH hBrush = GetCachedSolidBrush(m_bShowFrame ? kConfirmBackground : m_clrBackground);
    FillRect(hdc, &rc, hBrush);
    // The brush belongs to the cache, so it is handed back and not deleted; other users may hold
    // the same one.
    ReleaseGdiObject(hBrush);
}

// Fills the area, then draws a border two pixels thick: dark lines at the top and left, white ones
// at the bottom and right, which makes the area look pressed in. The fill must come first or it
// would cover the lines.
void CConfirmDlg::DrawSunkenFrame(HDC hdc, const RECT* prc) {
    HBRUSH hBrush = GetCachedSolidBrush(m_clrBackground);
    FillRect(hdc, prc, hBrush);
    ReleaseGdiObject(hBrush);
    const RECT& r = *prc;
    DrawItemLine(hdc, r.left, r.top, r.right, r.top, kFrameDark);
    DrawItemLine(hdc, r.left, r.top, r.left, r.bottom, kFrameDark);
    DrawItemLine(hdc, r.left + 1, r.top + 1, r.right - 1, r.top + 1, kFrameDarker);
    DrawItemLine(hdc, r.left + 1, r.top + 1, r.left + 1, r.bottom - 1, kFrameDarker);
    DrawItemLine(hdc, r.left, r.bottom - 1, r.right, r.bottom - 1, RGB(255, 255, 255));
    DrawItemLine(hdc, r.right - 1, r.top, r.right - 1, r.bottom, RGB(255, 255, 255));
    DrawItemLine(hdc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2, RGB(255, 255, 255));
    DrawItemLine(hdc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 1, RGB(255, 255, 255));
}

void CConfirmDlg::PaintFrames(HDC hdc) {
    if (!m_hWnd) return;
    // The fill covers the whole client area, so it has to come before the frames.
    FillBackground(hdc);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    // The areas are the framed rectangles: the erase leaves them (and their frames) alone.
    m_rcOrderArea = {rc.left + 2, rc.top + 2, rc.right - 2, (m_bTwoPane ? m_rcSplitter.top : rc.bottom - 70) - 1};
    if (m_bShowFrame) DrawSunkenFrame(hdc, &m_rcOrderArea);
    if (m_bTwoPane) {
        // Set in two-pane mode alone, from the bar's bottom down to 60 pixels above the client's
        // end, where the buttons stand.
        m_rcAlgoArea = {rc.left + 2, m_rcSplitter.bottom, rc.right - 2, rc.bottom - 60};
        if (m_bShowFrame) DrawSunkenFrame(hdc, &m_rcAlgoArea);
    }
}

BOOL CConfirmDlg::OnEraseBkgnd(HDC hdc) {
    if (!m_hWnd) return FALSE;
    // Each rectangle is taken out of the clip region before the fill, so the tables, bar and
    // buttons are not wiped and drawn again, which would flicker. The two areas come from the last
    // PaintFrames and are empty before the first one.
    auto exclude = [hdc](const RECT& r) { ExcludeClipRect(hdc, r.left, r.top, r.right, r.bottom); };
    exclude(ChildRect(m_hWnd, TableWindow(m_pOrderTbl)));
    exclude(m_rcOrderArea);
    if (m_bTwoPane) {
        exclude(ChildRect(m_hWnd, GetDlgItem(m_hWnd, IDC_CONFIRM_SIZEBAR)));
        exclude(ChildRect(m_hWnd, TableWindow(m_pAlgoTbl)));
        exclude(m_rcAlgoArea);
    }
    exclude(ChildRect(m_hWnd, GetDlgItem(m_hWnd, IDOK)));
    exclude(ChildRect(m_hWnd, GetDlgItem(m_hWnd, IDCANCEL)));
    FillBackground(hdc);
    return TRUE;
}

// ---- Row operations ----

const char* CConfirmDlg::AliasCaption(const char* pszCaption) const {
    // Static because the method may return a pointer to it, which must stay valid after the call.
    static const char kStrategy[] = "Strategy: ";
    if (!pszCaption || !m_szRoute[0]) return pszCaption;
    const size_t nRoute = strlen(m_szRoute), nCaption = strlen(pszCaption);
    // With the route "ABC", the caption "ABC Strategy: " becomes "Strategy: ", while "ABC Limit: "
    // comes back unchanged, as does any caption that does not start with the route.
    if (nCaption <= nRoute || strncmp(pszCaption, m_szRoute, nRoute) != 0) return pszCaption;
    const char* pszRest = pszCaption + nRoute;
    if (*pszRest == ' ') ++pszRest;
    return strcmp(pszRest, kStrategy) == 0 ? kStrategy : pszCaption;
}

// Writes a fraction given in ten-millionths as its decimal digits. The padding to seven digits
// keeps leading zeros, and trailing zeros go until two digits are left: 5000000 gives "50",
// 1250000 gives "125" and 500 gives "00005". The caller's buffer needs 11 bytes for the largest
// value.
void CConfirmDlg::FormatPriceFraction(unsigned int nValue, char* pszOut) {
    if (!pszOut) return;
    if (nValue == 0) {
        strcpy(pszOut, "00");
        return;
    }
    char sz[16];
    snprintf(sz, sizeof sz, "%07u", nValue);
    size_t n = strlen(sz);
    while (n > 2 && sz[n - 1] == '0') sz[--n] = '\0';
    strcpy(pszOut, sz);
}

// nMode: 0 append, 1 rewrite nRow, 2 insert after nRow.
int CConfirmDlg::RowOp(int nMode, int nRow, const char* pszCaption, const char* pszValue, int nFlags, int nValueColor,
                       int nCaptionColor) {
    // CONFIRM_ROW_ORDER selects the upper table and wins over the algo flag; any row without it
    // goes to the lower one. Until OnInitView has made the tables, every call returns -1.
    tdWinTableRec* t = (nFlags & CONFIRM_ROW_ORDER) ? m_pOrderTbl : m_pAlgoTbl;
    if (!t) return -1;
    // Rewriting and inserting need a row and both texts. An append accepts null texts and shows
    // them as empty.
    if (nMode != 0 && (nRow < 0 || !pszCaption || !pszValue)) return -1;
    ConfirmRowRec row = {};
    CopyText(row.szCaption, sizeof row.szCaption, AliasCaption(pszCaption));
    CopyText(row.szValue, sizeof row.szValue, pszValue);
    // 127 digits take 42 separators, 169 characters in all, which fit the doubled buffer. The copy
    // back cuts the result to the size of the field.
    if (nFlags & CONFIRM_ROW_THOUSANDS) {
        char sz[2 * sizeof row.szValue];   // room for the separators of a 127-digit text
        CopyText(sz, sizeof sz, row.szValue);
        WtInsertThousands(sz);
        CopyText(row.szValue, sizeof row.szValue, sz);
    }
    int nResult;
    if (nMode == 1) {
        nResult = WtWriteRow(t, 0, nRow, &row) < 0 ? -1 : nRow;
    } else if (nMode == 2) {
        // The table inserts by display position, but callers hold row numbers, and the two differ
        // once rows have been inserted. With natural holding 0, 2, 1, the row 2 is found at
        // position 1. A row that is not displayed fails the call.
        tdWtPaneRec* p = WtGetPane(t, 0);
        int nPos = -1;
        for (int i = 0; p && i < p->rowCount; ++i)
            if (p->natural[i] == nRow) nPos = i;
        if (nPos < 0) return -1;
        nResult = WtAddRow(t, 0, &row, nPos);
        if (nResult >= 0 && (nFlags & CONFIRM_ROW_STRATEGY)) m_bStrategyRow = true;
    } else {
        nResult = WtAddRow(t, 0, &row, WT_POS_END);
    }
    if (nResult < 0) return -1;
    // A rewritten row was counted when it was added, so only the other two modes raise the
    // counters.
    if (nMode != 1) {
        if (nFlags & CONFIRM_ROW_ALGO) ++m_nAlgoRows;
        if (nFlags & CONFIRM_ROW_ORDER) ++m_nOrderRows;
    }
    // A negative colour leaves the cell as it is; 0 is a real colour number.
    if (nValueColor >= 0) WtSetCellColor(t, 0, nResult, CONFIRM_FIELD_RIGHT, nValueColor);
    if (nCaptionColor >= 0) WtSetCellColor(t, 0, nResult, CONFIRM_FIELD_LEFT, nCaptionColor);
    // A new row carries the table's title-row mark until it is cleared: a title row is left out
    // when the value column is sized to its texts, and the window would clip every value.
    WtSet(t, WT_ROW_STATE, nResult, 0, 0);
    if (tdWtPaneRec* p = WtGetPane(t, 0))
        if (tdWtRowStateRec* rs = WtGetRowState(t, p, nResult)) rs->change = 0;
    return nResult;
}

// Returns the new row's number, which SetRow and InsertRowAfter take as nRow, or -1 on failure.
int CConfirmDlg::AddRow(const char* pszCaption, const char* pszValue, int nFlags, int nValueColor, int nCaptionColor) {
    return RowOp(0, -1, pszCaption, pszValue, nFlags, nValueColor, nCaptionColor);
}

int CConfirmDlg::SetRow(int nRow, const char* pszCaption, const char* pszValue, int nFlags, int nValueColor,
                        int nCaptionColor) {
    return RowOp(1, nRow, pszCaption, pszValue, nFlags, nValueColor, nCaptionColor);
}

int CConfirmDlg::InsertRowAfter(int nRow, const char* pszCaption, const char* pszValue, int nFlags, int nValueColor,
                                int nCaptionColor) {
    return RowOp(2, nRow, pszCaption, pszValue, nFlags, nValueColor, nCaptionColor);
}
