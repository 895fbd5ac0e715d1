// The Alerts window: creation, the page's loading and saving, colours, layout, activation, the
// commands and the table's notifications.
#include "monitor/AlertsWindow.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "monitor/AlertState.h"
#include "monitor/AlertsWindowState.h"
#include "monitor/MonitorViews.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTable.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// The callbacks used in this code are tested for null before each call, so a host that leaves one
// unset just loses that feature.
AlertsHost g_AlertsHost;

namespace {

// OnCreate adds a window's entry and OnDestroy erases it. A std::map does not move its elements,
// so pointers handed out by AlertsStateOf and AlertsOptionsOf stay valid while other windows come
// and go, but dangle once their own window's entry is erased.
std::map<HWND, AlertsWindowState> s_windows;
// OpenAlerts clears it before creating a view and sets it again when creation succeeds. While it
// is false, Layout leaves the position in the settings record alone, so the sizes that arrive
// during creation do not overwrite it.
bool s_bOpening = false;   // set while OpenAlerts runs after the view exists

// The panel's defaults ("Set as Default", "Load Defaults").
struct PanelDefaults {
    bool bSet = false;
    // Entry i holds the state of the button kPanelChecks[i]; the two arrays must keep the same
    // length.
    UINT auChecks[6] = {};
    // The times have room for five characters and the terminator, which "09:35" fills exactly.
    // GetDlgItemTextA cuts longer input to fit.
    char szFrom[6] = "09:35", szTo[6] = "16:00", szFormula[64] = "";
} s_panel;
// Layout passes both through MapDialogRect, so their pixel size follows the dialog's font.
const int kPanelTop = 120, kPanelHeight = 34;   // dialog units: the panel in the template
const int kPanelChecks[6] = {10009, 10010, 10016, 10000, 10001, 10004};

const uint32_t kEditable = 0x200;   // the column flag of cells the user edits

// Returns the host's live block, not a copy: callers in this code write through the pointer to
// change the defaults. It can be null, so test it first.
tdViewParamsRec* DefaultParams() { return DefaultAlertsParams(false); }

// The block's face and height at weight 400; false when the block names no font.
bool FontOfParams(const tdViewParamsRec* p, LOGFONTA* pFont)
{
    if (!p || p->nFontHeight == 0 || !p->szFace[0]) return false;
    // Zeroing leaves width, italic, underline and the rest at 0, so face and height are all that
    // carries over from the block.
    memset(pFont, 0, sizeof *pFont);
    pFont->lfHeight = p->nFontHeight;
    pFont->lfWeight = 400;
    lstrcpynA(pFont->lfFaceName, p->szFace, sizeof pFont->lfFaceName);
    return true;
}

// A block without a font leaves the control bar's font as it was.
void SetControlBarFont(const tdViewParamsRec* p)
{
    LOGFONTA lf;
    if (g_Host.pfnSendFontToToolBar && FontOfParams(p, &lf)) g_Host.pfnSendFontToToolBar(&lf);
}

void SetTableFont(tdWinTableRec* t, const tdViewParamsRec* p)
{
    LOGFONTA lf;
    if (t && FontOfParams(p, &lf)) WtSetFont(t, &lf);
}

void Caption(HWND hWnd, const std::string& page, const char* pszMore = "")
{
    std::string s = "Alerts - " + page + pszMore;
    SetWindowTextA(hWnd, s.c_str());
}

// ---- the parameter block ----

// 5007: the default block becomes the view's and is applied to the table.
void ApplyParams(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    ViewRecords v(hWnd);
    tdViewParamsRec* p = v.params();
    if (!p) return;
    // This overwrites the view's own block. A caller that has just changed the view's block must
    // call ShareParams first, or its change is lost here.
    if (DefaultParams()) *p = *DefaultParams();
    // The block has been taken over by now, so a window without its table still holds the right
    // parameters.
    if (!t) return;
    WtSetColorIndexColors(t, 0, 0x0000FF, p->aBack[0]);
    WtSetColorPair(t, WT_COLOR_GRID, 1, p->aText[8], 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, p->aText[7], 0);
    SetTableFont(t, p);
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    WtSetColorIndexColors(t, 0, p->aText[0], p->aBack[0]);
    // Display positions are turned into row numbers and each row's state goes back to colour entry
    // 0, the entry just given aText[0] and aBack[0]. Positions that yield no row are skipped.
    for (int i = 0; i < n; ++i) {
        int row = WtGetRowAt(t, 0, i);
        if (row < 0) continue;
        if (tdWtPaneRec* pane = WtGetPane(t, 0))
            if (tdWtRowStateRec* rs = WtGetRowState(t, pane, row)) rs->colorIndex = 0;
    }
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

// The view's block into the default block, owned by the window.
void ShareParams(HWND hWnd)
{
    // This is the opposite direction to ApplyParams. The usual order is to change the view's
    // block, share it, then apply it. If either block is missing, nothing is copied.
    ViewRecords v(hWnd);
    if (!v.params() || !DefaultParams()) return;
    *DefaultParams() = *v.params();
    // Windows keeps window handles within 32 significant bits, so the cast loses nothing in a
    // 64-bit build.
    DefaultParams()->nOwnerWindow = static_cast<int32_t>(reinterpret_cast<intptr_t>(hWnd));
}

// altcolor.tab: the names of the colour entries 0-17; entry 10 then takes entry 4's colours.
void LoadColorNames(HWND hWnd)
{
    ShareParams(hWnd);
    tdWinTableRec* t = AlertsTableOf(hWnd);
    ViewRecords v(hWnd);
    const tdViewParamsRec* p = v.params();
    if (!t || !p) return;
    // The name has no path, so the file is looked for in the current directory. If it is missing,
    // the loop still runs and sets the colours, with empty names.
    FILE* f = fopen("altcolor.tab", "r");
    for (int i = 0; i < ALC_COUNT; ++i) {
        char sz[256] = "";
        // At the end of the file fgets fails and the name is emptied, so a short file leaves the
        // remaining entries unnamed.
        if (f && !fgets(sz, sizeof sz, f)) sz[0] = 0;
        sz[strcspn(sz, "\r\n")] = 0;
        // Names are cut to 48 characters at most, before the copy applies the limit of the
        // record's own field.
        sz[48] = 0;
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        // The entry is read first so that fields other than text, back and name go back unchanged.
        WtGetColorIndex(t, i, &e);
        e.text = p->aText[i];
        e.back = p->aBack[i];
        lstrcpynA(e.name, sz, sizeof e.name);
        WtSetColorIndex(t, i, &e);
    }
    if (f) fclose(f);
    // This has to follow the loop, which has just given entry 10 its own colours from aText[10]
    // and aBack[10].
    WtSetColorIndexColors(t, 10, p->aText[4], p->aBack[4]);
}

// Puts the system block into both the view and the default block, then applies it. If the view's
// block or the system block is missing, nothing changes.
void ResetSystemDefaults(HWND hWnd)
{
    {
        ViewRecords v(hWnd);
        if (!v.params() || !DefaultAlertsParams(true)) return;
        *v.params() = *DefaultAlertsParams(true);
        // ApplyParams copies the default block over the view's, so without this line the old
        // defaults would replace the system ones just stored.
        if (DefaultParams()) *DefaultParams() = *DefaultAlertsParams(true);
    }
    ApplyParams(hWnd);
    SetControlBarFont(DefaultAlertsParams(true));
}

// The colours go into the default block because ApplyParams reads from there. As it copies the
// whole block, the view takes the other default fields along with the two colours.
void SetRowColour(HWND hWnd, COLORREF crText, COLORREF crBack)
{
    if (!DefaultParams()) return;
    DefaultParams()->aText[0] = crText;
    DefaultParams()->aBack[0] = crBack;
    ApplyParams(hWnd);
}

// Reads back the block that SaveAsDefault wrote, makes it the default and applies it. A missing or
// short file changes nothing.
void LoadUserDefault(HWND hWnd)
{
    tdViewParamsRec p;
    FILE* f = fopen("aldefalt.alt", "rb");
    if (!f) return;
    // The file is the raw structure, so its layout is the file format: if tdViewParamsRec grows,
    // files written earlier come up short here and are ignored.
    const bool bRead = fread(&p, 1, sizeof p, f) == sizeof p;
    fclose(f);
    if (!bRead || !DefaultParams()) return;
    *DefaultParams() = p;
    ApplyParams(hWnd);
    SetControlBarFont(&p);
}

// The block is passed by value, so stamping the version does not touch the caller's copy.
bool WriteParamBlock(const char* pszFile, tdViewParamsRec p)
{
    p.wVersion = ALERT_PAGE_VERSION;
    // The explicit length matters: the block contains zero bytes, at which a string built from the
    // pointer alone would stop.
    return WriteFileReplacing(pszFile, std::string(reinterpret_cast<const char*>(&p), sizeof p));
}

// Writes two files: the parameter block, which LoadUserDefault reads, and the table's settings,
// which LoadPage uses for a page that has no .al1 file yet.
void SaveAsDefault(HWND hWnd)
{
    ViewRecords v(hWnd);
    if (!v.params()) return;
    WriteParamBlock("aldefalt.alt", *v.params());
    if (tdWinTableRec* t = AlertsTableOf(hWnd)) WtSaveSettings(t, "aldefalt.al1", 7);
}

void SetupColors(HWND hWnd)
{
    // The dialog edits this copy, so cancelling leaves the view's block as it was. The request
    // holds a pointer to it, so it has to live until RunColorSetup returns.
    tdViewParamsRec work;
    {
        ViewRecords v(hWnd);
        if (!v.params()) return;
        work = *v.params();
    }
    ShareParams(hWnd);
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    lstrcpynA(req.szItemFile, "altcolor.tab", sizeof req.szItemFile);
    lstrcpynA(req.szCaption, "Alerts: Setup Colors", sizeof req.szCaption);
    if (RunColorSetup(hWnd, &req) != 1) return;
    {
        // The records are opened again after the dialog and not held across it, hence the second
        // test for a missing block.
        ViewRecords v(hWnd);
        if (!v.params()) return;
        *v.params() = work;
    }
    // Sharing must come before applying, since ApplyParams would otherwise put the old default
    // colours back over the new ones. LoadColorNames follows because ApplyParams sets colour entry
    // 0 alone, while LoadColorNames sets the whole range.
    ShareParams(hWnd);
    ApplyParams(hWnd);
    SetAlertRowColors(hWnd);
    LoadColorNames(hWnd);
}

// ---- layout and the panel ----

void Layout(HWND hWnd)
{
    // Works in three steps: record the window's position, give the table the space left above the
    // panel, then place, enable and show the panel's controls. It copes with a window that has no
    // state yet by treating the panel as hidden.
    AlertsWindowState* s = AlertsStateOf(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    // Minimised and maximised windows are left out, because their rectangle would replace the
    // normal size and position in the settings record.
    if (s && s_bOpening && !IsIconic(hWnd) && !IsZoomed(hWnd)) {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* st = v.settings()) {
            RECT w;
            GetWindowRect(hWnd, &w);
            HWND hParent = GetParent(hWnd);
            // GetWindowRect gives screen coordinates; a child window's position is stored relative
            // to its parent.
            if (hParent && (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
                MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&w), 2);
            const int nBar = g_Host.pfnTopToolBarHeight ? g_Host.pfnTopToolBarHeight() : 0;
            st->nLeft = w.left;
            // The height of the top tool bar is taken off the position: with a top of 130 and a
            // bar of 30, 100 is stored.
            st->nTop = w.top - nBar;
            st->nWidth = w.right - w.left;
            st->nHeight = w.bottom - w.top;
        }
    }
    const int nMode = s ? s->nPanelMode : 0;
    // The panel, when shown, takes the bottom of the client area beneath the table.
    int nPanel = 0;
    if (nMode != 0) {
        RECT r = {0, 0, 10, kPanelHeight};
        // Converts dialog units to pixels, so r.bottom becomes the panel's height on screen.
        MapDialogRect(hWnd, &r);
        nPanel = r.bottom;
    }
    // The height is held at 0 when the window is shorter than the panel: a client height of 40
    // with a panel of 55 gives 0, not -15.
    if (HWND h = GetDlgItem(hWnd, ALERTS_TABLE))
        MoveWindow(h, 0, 0, rc.right, rc.bottom - nPanel > 0 ? rc.bottom - nPanel : 0, TRUE);
    for (int id = 10000; id <= 10018; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        if (!h) continue;
        // Mode 0 hides the whole range. ALERT_PANEL_FORMULAS shows ids from 10009 up, so 10008
        // stays hidden and 10009 appears. Other modes show the full range.
        bool bShow = nMode != 0 && (nMode != ALERT_PANEL_FORMULAS || id >= 10009);
        if (bShow) {
            RECT r;
            GetWindowRect(h, &r);
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
            // The template places the controls within the panel's height from its top.
            RECT d = {0, 0, 0, kPanelTop};
            MapDialogRect(hWnd, &d);
            static std::map<int, int> s_top;   // the template's offsets, alike for every window
            // The offset is taken the first time a control is shown, while it still stands where
            // the template put it; after the move below, that position is gone. For example, a
            // control at 201 with the panel's top at 195 gets offset 6, and in a client area 400
            // high with a panel of 55 it lands at 400 - 55 + 6 = 351.
            if (!s_top.count(id)) s_top[id] = r.top - d.bottom;
            SetWindowPos(h, nullptr, r.left, rc.bottom - nPanel + s_top[id], 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        // Hidden controls are disabled as well, which keeps them from taking keyboard input.
        EnableWindow(h, bShow);
        ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
    }
}

// Check box 10000 governs 10001 to 10004: cleared, it greys those four; checked, it enables the
// whole panel range.
void EnablePanel(HWND hWnd)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    // With the panel hidden this must do nothing, or it would enable controls that Layout has
    // disabled.
    if (!s || s->nPanelMode == 0) return;
    if (IsDlgButtonChecked(hWnd, 10000) == BST_CHECKED) {
        for (int id = 10000; id <= 10018; ++id)
            if (HWND h = GetDlgItem(hWnd, id)) EnableWindow(h, TRUE);
    } else {
        for (int id : {10001, 10002, 10003, 10004})
            if (HWND h = GetDlgItem(hWnd, id)) EnableWindow(h, FALSE);
    }
}

void EnableApply(HWND hWnd, bool bOn)
{
    if (HWND h = GetDlgItem(hWnd, 10018)) EnableWindow(h, bOn);
}

// The values are kept in memory for the life of the process and are shared by the Alerts windows;
// nothing is written to disk.
void SetPanelDefaults(HWND hWnd)
{
    for (int i = 0; i < 6; ++i) s_panel.auChecks[i] = IsDlgButtonChecked(hWnd, kPanelChecks[i]);
    GetDlgItemTextA(hWnd, 10002, s_panel.szFrom, sizeof s_panel.szFrom);
    GetDlgItemTextA(hWnd, 10003, s_panel.szTo, sizeof s_panel.szTo);
    GetDlgItemTextA(hWnd, 10011, s_panel.szFormula, sizeof s_panel.szFormula);
    s_panel.bSet = true;
    EnablePanel(hWnd);
}

// Before the first "Set as Default" this loads the initial values: the six boxes cleared and the
// times 09:35 and 16:00.
void LoadPanelDefaults(HWND hWnd)
{
    for (int i = 0; i < 6; ++i) CheckDlgButton(hWnd, kPanelChecks[i], s_panel.auChecks[i]);
    SetDlgItemTextA(hWnd, 10002, s_panel.szFrom);
    SetDlgItemTextA(hWnd, 10003, s_panel.szTo);
    SetDlgItemTextA(hWnd, 10011, s_panel.szFormula);
    // CheckDlgButton sends no click notification, so the effects of a click on the boxes have to
    // be brought about here by hand.
    EnablePanel(hWnd);
    EnableApply(hWnd, true);
}

void TogglePanel(HWND hWnd)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    if (!s) return;
    // Modes other than ALERT_PANEL_FORMULAS, 0 included, switch to it; from there the toggle goes
    // back to 0.
    s->nPanelMode = s->nPanelMode == ALERT_PANEL_FORMULAS ? 0 : ALERT_PANEL_FORMULAS;
    if (g_AlertsHost.pfnCheckFrameMenuItem)
        g_AlertsHost.pfnCheckFrameMenuItem(10066, s->nPanelMode == ALERT_PANEL_FORMULAS);
    Layout(hWnd);
}

void Monitoring(HWND hWnd)
{
    const std::string page = AlertsPageOf(hWnd);
    // The plain caption is set first, which removes the monitoring text when the box has been
    // cleared.
    Caption(hWnd, page);
    if (IsDlgButtonChecked(hWnd, 10008) == BST_CHECKED) {
        WriteAlertLog("Start monitoring");
        Caption(hWnd, page, " *** Monitoring for Live order Execution");
        char sz[128];
        // The caption is read back so that the log holds what the title bar shows, up to 127
        // characters.
        GetWindowTextA(hWnd, sz, sizeof sz);
        WriteAlertLog(sz);
        WriteAlertPageLog(" *** Monitoring for Live order Execution", page.c_str());
    } else {
        WriteAlertLog("Stop Monitoring All Active Orders for Execution");
        char sz[128];
        GetWindowTextA(hWnd, sz, sizeof sz);
        WriteAlertLog(sz);
        WriteAlertPageLog("Stop Monitoring for Live order Execution", page.c_str());
    }
}

// 10018: the row held for "Apply" is written back and every row re-armed.
void Apply(HWND hWnd)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    tdWinTableRec* t = AlertsTableOf(hWnd);
    if (!s || !t) return;
    AlertTableRow r;
    if (ReadAlertRow(t, s->nApplyRow, &r)) WriteAlertRow(t, s->nApplyRow, &r);
    SetAlertRowColors(hWnd);
    ResubscribeAlertRows(hWnd);
    // The button stays grey until a panel control is used again; OnAlertsCommand turns it back on.
    EnableApply(hWnd, false);
}

void OpenPageLog(HWND hWnd)
{
    std::string file = AlertsPageOf(hWnd) + ".log";
    vwEditFile(g_Host.hFrame, file.c_str(), "*.log", 10, 10, 100, 100, 0);
}

// ---- the table popup menu ----

void BuildTableMenu(tdWinTableRec* t)
{
    // The second argument is the parent: 0 for the top level, otherwise the id of a popup. In a
    // label, & marks the shortcut letter and && draws one ampersand, so "&Time&&Sales" reads
    // Time&Sales.
    if (g_Host.bFreeWindows) WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
    WtAddMenuItem(t, 0, MF_STRING, 5921, "Alert Options");
    WtAddMenuItem(t, 0, MF_STRING, 5089, "&Symbol Lookup");
    WtAddMenuItem(t, 0, MF_STRING, 10067, "Add Open Position Symbols");
    WtAddMenuItem(t, 0, MF_STRING, 10068, "Apply to All Rows");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 5641, "&Chart");
    WtAddMenuItem(t, 0, MF_STRING, 5640, "&News");
    WtAddMenuItem(t, 0, MF_STRING, 5639, "&Quick Quote");
    WtAddMenuItem(t, 0, MF_STRING, 5643, "&Time&&Sales");
    WtAddMenuItem(t, 0, MF_STRING, 5642, "&Level II (Nasd II)");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 10399, "Preferences ...");
    // Popup 5567 is added before the items that name it as parent, and 10069 likewise; keep that
    // order when moving items.
    WtAddMenuItem(t, 0, MF_POPUP, 5567, "Setup ...");
    WtAddMenuItem(t, 5567, MF_STRING, 5550, "&Color Setup");
    WtAddMenuItem(t, 5567, MF_STRING, 5905, "Basic Colors");
    WtAddMenuItem(t, 5567, MF_STRING, 5906, "Extended Colors");
    WtAddMenuItem(t, 5567, MF_POPUP, 10069, "Reset Defaults ...");
    WtAddMenuItem(t, 10069, MF_STRING, 2013, "System Default");
    WtAddMenuItem(t, 10069, MF_STRING, 10070, "User Default");
    WtAddMenuItem(t, 5567, MF_STRING, 2001, "Save as Default");
    WtAddMenuItem(t, 0, MF_STRING, 5995, "Link to Group");
}

void OnPopupMenu(HWND hWnd, tdWinTableRec* t)
{
    // "Apply to All Rows" is enabled when the focus is on a cell in an editable column. With no
    // focus cell it stays grey.
    bool bEditable = false;
    tdWtCellPos pos;
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 && pos.row >= 0 && pos.col >= 0) {
        if (tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFocusColumnIndex(t))) bEditable = (c->flags & kEditable) != 0;
    }
    WtSetMenuItemState(t, 0, 10068, MF_STRING | (bEditable ? MF_ENABLED : MF_GRAYED));
    // "Link to Group" shows the window's group.
    if (g_Host.pfnSetLinkGroupCaption) {
        ViewRecords v(hWnd);
        if (v.settings()) g_Host.pfnSetLinkGroupCaption(t->hwnd, v.settings());
    }
}

// ---- toggles of the three flags ----

void ToggleFlag(int nCommand)
{
    // The two conditional chains must agree: 8653 and 8654 are named and the remaining command,
    // 14216, falls to bOnTop and its file. A fourth flag needs a branch in both.
    int* pFlag = nCommand == 8653 ? &g_AlertFlags.bPopUp : nCommand == 8654 ? &g_AlertFlags.bFocus : &g_AlertFlags.bOnTop;
    const char* pszFile = nCommand == 8653 ? "Alerts.cfg" : nCommand == 8654 ? "AlertFocus.cfg" : "AlertsOnTop.cfg";
    *pFlag = !*pFlag;
    if (g_AlertsHost.pfnCheckFrameMenuItem) g_AlertsHost.pfnCheckFrameMenuItem(nCommand, *pFlag != 0);
    // Saved at each toggle, so the setting does not depend on how the program ends.
    WriteAlertFlagFile(pszFile, *pFlag != 0);
}

void LinkSetup(HWND hWnd)
{
    if (!g_Host.pfnShowLinkSetupDialog) return;
    int n = g_Host.pfnShowLinkSetupDialog(hWnd);
    // A negative result leaves the group unchanged, while 0 is stored and turns linking off in
    // OnFocusMoved.
    if (n < 0) return;
    ViewRecords v(hWnd);
    if (v.settings()) v.settings()->nLinkGroup = n;
}

void SymbolCommand(HWND hWnd, int nCommand)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    // The symbol stays empty when there is no table, no displayed row, no focus cell or no
    // readable row; the command is sent all the same.
    char sz[32] = "";
    tdWtCellPos pos;
    if (t && WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) > 0 && WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 && pos.row >= 0) {
        AlertTableRow r;
        // The focus gives a display position, which must be turned into a row number before the
        // row is read. A negative pane counts as pane 0.
        int row = WtGetRowAt(t, pos.pane < 0 ? 0 : pos.pane, pos.row);
        if (ReadAlertRow(t, row, &r)) lstrcpynA(sz, r.szSymbol, sizeof sz);
    }
    SendTableSymbolCommand(t, nCommand, sz);
}

// Commands of the window (frame menu, buttons, the table's popup menu); false when not its own.
bool OnAlertsCommand(HWND hWnd, int nCommand)
{
    // Some commands send a message to the window instead of calling the function, so the menu and
    // other senders of that message share one handler in AlertsProc. A case returns true even when
    // its host callback is unset, which stops the command from going on to the default procedure.
    switch (nCommand) {
    case 5303:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
        return true;
    case 5574:
        if (tdWinTableRec* t = AlertsTableOf(hWnd)) {
            // The print options point into this string, so it must stay in scope until
            // WtPrintTable returns.
            const std::string page = AlertsPageOf(hWnd);
            tdWtPrintOptions opt;
            memset(&opt, 0, sizeof opt);
            opt.size = sizeof opt;
            opt.docName = "WinTable Document";
            opt.title = page.c_str();
            WtPrintTable(t, nullptr, &opt);
        }
        return true;
    case 5550: SendMessageA(hWnd, 5044, 0, 0); return true;
    case 5921: ApplyAlertOptions(hWnd); return true;
    case 8908: SendMessageA(hWnd, UM_ALERT_FORMULAS, 0, 0); return true;
    case 10066: TogglePanel(hWnd); return true;
    case 2013: case 5013: SendMessageA(hWnd, 5062, 0, 0); return true;
    case 5089: AddAlertSymbol(hWnd); return true;
    case 10067: AddOpenPositionSymbols(hWnd); return true;
    case 10068: ApplyToAllAlertRows(hWnd); return true;
    case 5085: case 5896: LinkSetup(hWnd); return true;
    case 9009: SendMessageA(hWnd, 5096, 0, 0); return true;
    case 8653: case 8654: case 14216: ToggleFlag(nCommand); return true;
    case 2009: SendMessageA(hWnd, 5042, 0, 0); return true;
    case 2010: SendMessageA(hWnd, 5043, 0, 0); return true;
    case 2011: SendMessageA(hWnd, 5048, 0, 0); return true;
    // EnablePanel may enable the whole range or grey four controls; Apply is enabled after it,
    // since the box itself is a change waiting to be applied.
    case 10000: EnablePanel(hWnd); EnableApply(hWnd, true); return true;
    case 10001: case 10002: case 10003: case 10004: case 10009: case 10010: case 10011: case 10016:
        EnableApply(hWnd, true);
        return true;
    case 10008: Monitoring(hWnd); return true;
    case 10014: SetPanelDefaults(hWnd); return true;
    case 10015: LoadPanelDefaults(hWnd); return true;
    case 10017: OpenPageLog(hWnd); return true;
    case 10018: Apply(hWnd); return true;
    case 5639: case 5640: case 5641: case 5642: case 5643: SymbolCommand(hWnd, nCommand); return true;
    // A COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is pure blue and this gives white text on
    // blue. In the next case 0xAA6A6A is red 106, green 106, blue 170, under black text.
    case 5905: SetRowColour(hWnd, 0xFFFFFF, 0xFF0000); return true;
    case 5906: SetRowColour(hWnd, 0x000000, 0xAA6A6A); return true;
    case 10070: LoadUserDefault(hWnd); return true;
    case 2001: SaveAsDefault(hWnd); return true;
    case 6861:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return true;
    default: return false;
    }
}

// ---- table notifications ----

void OnEditStored(HWND hWnd, tdWinTableRec* t)
{
    // The stored cell decides what happens: a change of symbol or status renews the row's
    // subscription, the cell's marks are cleared, and a status of "Off" also resets the activated
    // lists.
    const int nRow = t->eventCell.row;
    const int nColumn = AlertColumnOf(t, t->eventCell.col);
    AlertTableRow r;
    if (nRow < 0 || !ReadAlertRow(t, nRow, &r)) return;
    if (nColumn == ALC_SYMBOL || nColumn == ALC_STATUS) SubscribeAlertRow(hWnd, nRow, r.szSymbol, true);
    // The row is read again because subscribing may have changed it; the write at the end would
    // otherwise put the earlier contents back.
    if (!ReadAlertRow(t, nRow, &r)) return;
    uint8_t abMarks[ALC_COUNT] = {};
    WtGetRowCellColors(t, 0, nRow, abMarks, ALC_COUNT);
    // A new status clears the marks of the whole row, while another edit clears just the mark of
    // its own column. A column that maps to no field clears nothing.
    if (nColumn == ALC_STATUS) memset(abMarks, 0, sizeof abMarks);
    else if (nColumn >= 0) abMarks[nColumn] = 0;
    WtSetRowCellColors(t, 0, nRow, abMarks, ALC_COUNT);
    // With the alert switched off, lists that read "Activated" go back to "Yes"; other texts are
    // kept. The shorter word fits wherever the longer one stood.
    if (nColumn == ALC_STATUS && strcmp(r.szActivated, "Off") == 0) {
        for (char* p : {r.szListNewHigh, r.szListNewLow, r.szListNews})
            if (strcmp(p, "Activated") == 0) strcpy(p, "Yes");
        WriteAlertRow(t, nRow, &r);
    }
}

// A Symbol cell cleared (and a row about to go): the row gives up its subscription and empties.
void EmptyRow(HWND hWnd, tdWinTableRec* t, int nRow)
{
    // The subscription is given up first, while the row still holds its old contents.
    UnsubscribeAlertRow(hWnd, nRow);
    AlertTableRow r;
    memset(&r, 0, sizeof r);
    r.fLastb = -1.0f;
    r.fvolumeb = -1.0f;
    WriteAlertRow(t, nRow, &r);
    WtSetRowState(t, nRow, 0);
    ClearAlertMarks(t, nRow);
}

// Runs on WTN_EDITSTORING, so the old symbol's subscription is dropped and the row emptied before
// OnEditStored subscribes the new symbol. Edits in other columns pass through untouched.
void OnCellClear(HWND hWnd, tdWinTableRec* t)
{
    if (t->eventCell.row < 0 || AlertColumnOf(t, t->eventCell.col) != ALC_SYMBOL) return;
    EmptyRow(hWnd, t, t->eventCell.row);
}

void OnFocusMoved(HWND hWnd, tdWinTableRec* t)
{
    char c = 0;
    {
        // The group is copied out and the records are let go before the table and the host are
        // called. Group 0 means the window is not linked.
        ViewRecords v(hWnd);
        if (v.settings()) c = static_cast<char>(v.settings()->nLinkGroup);
    }
    // The order of the tests counts: the table's last action is taken only for a window that has a
    // group.
    if (!c || WtTakeLastAction(t) == 8 || !g_Host.pfnSetLetterTimer) return;
    AlertTableRow r;
    if (t->eventCell.row < 0 || !ReadAlertRow(t, t->eventCell.row, &r) || !r.szSymbol[0]) return;
    g_Host.pfnSetLetterTimer(r.szSymbol, c);
}

void OnDoubleClick(tdWinTableRec* t)
{
    if (t->eventCell.row < 0 || t->eventCell.col < 0) return;
    int nColumn = AlertColumnOf(t, t->eventCell.col);
    if (nColumn < 0) return;
    uint8_t abMarks[ALC_COUNT] = {};
    // The marks are read, one byte is cleared and the array is written back, so the other cells of
    // the row keep theirs.
    WtGetRowCellColors(t, 0, t->eventCell.row, abMarks, ALC_COUNT);
    abMarks[nColumn] = 0;
    WtSetRowCellColors(t, 0, t->eventCell.row, abMarks, ALC_COUNT);
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

// A row dragged out of the table: its symbol, unless another drag is under way.
void DragRowSymbol(tdWinTableRec* t)
{
    tdWtCellPos pos;
    AlertTableRow r;
    if (g_DragDropMgr.Dragging() || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0) return;
    // The focus cell holds a display position; the row number behind it can differ.
    const int nRow = WtDisplayToRow(t, 0, pos.row);
    if (nRow < 0 || !ReadAlertRow(t, nRow, &r) || !r.szSymbol[0]) return;
    // Items left from an earlier drag would otherwise travel with this symbol.
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol(r.szSymbol);
    g_DragDropMgr.BeginDrag(t->hwnd);
}

void OnTableNotify(HWND hWnd, int nCode)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    if (!t) return;
    switch (nCode) {
    case WTN_EDITSTORED: OnEditStored(hWnd, t); break;
    case WTN_EDITSTORING: OnCellClear(hWnd, t); break;
    case WTN_FOCUSCHANGED: OnFocusMoved(hWnd, t); break;
    case WTN_DELETINGROW:
        // The row is emptied while its number is still valid, so its subscription does not outlive
        // it.
        if (t->eventCell.row >= 0) EmptyRow(hWnd, t, t->eventCell.row);
        break;
    case WTN_MENUCOMMAND: {
        int n = WtTakeMenuCommand(t);
        // The table is offered the command first; a non-zero result passes it on to the window's
        // own commands.
        if (n > 0 && WtDoCommand(t, n) != 0) OnAlertsCommand(hWnd, n);
        break;
    }
    // Pasting can change rows and their symbols, so the subscriptions are dropped before it and
    // rebuilt from the table at WTN_PASTED.
    case WTN_PASTING: UnsubscribeAlertRows(hWnd); break;
    case WTN_POPUPMENU: OnPopupMenu(hWnd, t); break;
    case WTN_DRAGOUT: DragRowSymbol(t); break;
    case WTN_PASTED: ResubscribeAlertRows(hWnd); break;
    case WTN_LBUTTONDOWN: ClearTriggeredAlerts(); break;
    case WTN_LBUTTONDBLCLK: OnDoubleClick(t); break;
    default: break;
    }
}

// ---- the page ----

// A loaded page's block becomes the default block and is applied, with the control bar's font.
void TakeLoadedParams(HWND hWnd)
{
    // Message 5007 copies the default block over the view's, so the loaded block must be shared
    // first. SendMessageA returns after the work is done, so the font read below is the applied
    // one.
    ShareParams(hWnd);
    SendMessageA(hWnd, 5007, 0, 0);
    {
        ViewRecords v(hWnd);
        SetControlBarFont(v.params());
    }
    SetAlertRowColors(hWnd);
}


// 5010: the page of the settings record's name.
void LoadPage(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    std::string page;
    {
        ViewRecords v(hWnd);
        if (!v.settings() || !v.params() || !t) return;
        page = AlertPageName(v.settings()->szName);
        // The cleaned page name is written back, so AlertsPageOf and the later save start from the
        // same name.
        lstrcpynA(v.settings()->szName, page.c_str(), sizeof v.settings()->szName);
    }
    // Subscriptions are tied to rows, so they go before the rows are cleared.
    UnsubscribeAlertRows(hWnd);
    WtClearRows(t, 1);
    WtSetColorIndexColors(t, 0, 0x0000FF, 0);
    Caption(hWnd, page);
    const std::string al1 = page + ".al1";
    // There are three ways in. If the .al1 file loads, the colours and font come from the .alt
    // file beside it. If it exists but WtLoadSettings rejects it, LoadAlertFile reads the page
    // instead. If there is no .al1 file, the page is new and starts with five default rows.
    if (GetFileAttributesA(al1.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (WtLoadSettings(t, al1.c_str(), 7) < 0) {
            LoadAlertFile(hWnd, page.c_str());
            TakeLoadedParams(hWnd);
            WtSet(t, WT_TBL_SETOPTIONS, 0, 0x1004, 0);
        } else if (FILE* f = fopen((page + ".alt").c_str(), "rb")) {
            tdViewParamsRec p;
            bool bRead = fread(&p, 1, sizeof p, f) == sizeof p;
            fclose(f);
            // A short .alt file is ignored and the view keeps the block it had, which is then
            // shared and applied in the usual way.
            if (bRead) {
                ViewRecords v(hWnd);
                if (v.params()) *v.params() = p;
            }
            TakeLoadedParams(hWnd);
        }
    } else {
        if (GetFileAttributesA("aldefalt.al1") != INVALID_FILE_ATTRIBUTES) WtLoadSettings(t, "aldefalt.al1", 2);
        for (int i = 0; i < 5; ++i) {
            AlertTableRow r;
            DefaultAlertRow(&r);
            int row = WtDo(t, WT_ROW_ADD, -1, &r);
            if (row >= 0) WtSetRowState(t, row, 0);
        }
        WtSet(t, WT_TBL_SETOPTIONS, 0, 0x10C4, 0);
    }
    // The table's font goes into the block the window then applies (a new page's own block is
    // still empty: it takes the default block's colours).
    LOGFONTA lf;
    // The font goes into the default block, not the view's, because ApplyParams below overwrites
    // the view's block from there. A table that reports no face name leaves the default font
    // alone.
    if (WtGet(t, WT_TBL_LOGFONT, 0, &lf) >= 0 && DefaultParams() && lf.lfFaceName[0]) {
        DefaultParams()->nFontHeight = lf.lfHeight;
        const char* p = lf.lfFaceName;
        while (*p == ' ') ++p;
        lstrcpynA(DefaultParams()->szFace, p, sizeof DefaultParams()->szFace);
    }
    ApplyParams(hWnd);
    // Comes after the rows are in place, since the subscriptions are made from them.
    ResubscribeAlertRows(hWnd);
    WriteAlertLog(("Alerts - " + page + "Opened").c_str());
    // A loaded page starts with monitoring off. Clearing the box this way sends no click, so
    // Monitoring does not run and no stop entry is logged.
    CheckDlgButton(hWnd, 10008, BST_UNCHECKED);
    Layout(hWnd);
    InvalidateRect(hWnd, nullptr, TRUE);
}

// ---- the window's life ----

void OnCreate(HWND hWnd)
{
    AlertsWindowState& s = s_windows[hWnd];
    // Assigning a fresh state matters if Windows reuses a handle whose earlier entry is still in
    // the map.
    s = AlertsWindowState();
    HANDLE h = g_Host.pfnInitViewRecords ? g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), ALERTS_TYPE, nullptr) : nullptr;
    if (!h) {
        ShowMessageBox(hWnd,
                       " Insufficient Window Resources to process request!\n\n"
                       "Please close one or more windows before continuing.\n",
                       " RESOURCE WARNING", MB_ICONWARNING | MB_TASKMODAL);
        // The close is posted, not sent, so it arrives after creation has finished. The question
        // in OnClose is tied to SC_CLOSE, so it is not asked here.
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return;
    }
    {
        ViewRecords v(hWnd);
        if (v.data()) s.bTabHosted = (v.data()->bFlags & kViewTabHosted) != 0;
    }
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON hi = LoadIconA(hInst, "IDI_ALERTSB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hi));
    if (HICON hi = LoadIconA(hInst, "IDI_ALERTSS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hi));
}

void OnInitDialog(HWND hWnd)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    tdWinTableRec* t = AlertsTableOf(hWnd);
    if (!s) return;
    if (t) {
        WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_LABELS, 0);
        // A row dragged out of the table tells the window (its symbol is dragged on).
        if (uint8_t* pSwitches = WtGetOptionBlock(t)) pSwitches[10] = 1;
    }
    // The page is loaded before this call returns, so the steps below work on its rows and
    // colours.
    SendMessageA(hWnd, 5010, 0, 0);
    memset(&s->options, 0, sizeof s->options);
    // From here on AlertsOptionsOf returns the record instead of null; it was zeroed first so that
    // it holds no leftovers.
    s->bHaveOptions = true;
    ReadAlertOptionsRecord(&s->options);
    TakeAlertFlags(&s->options);
    SetAlertSoundFile((s->options.bFlags & ALERTOPT_CUSTOM_SOUND) ? s->options.szSoundFile : "");
    Layout(hWnd);
    ResetFirmViewFlag(hWnd);
    if (g_Host.bFreeWindows) {
        SetActiveWindow(hWnd);
        SetFocus(hWnd);
    }
    // Has to follow the page load, because it fills the colour entries from the view's block.
    LoadColorNames(hWnd);
    if (t) BuildTableMenu(t);
    // Left until last, because Layout can enable the button along with the rest of the panel.
    EnableApply(hWnd, false);
}

void OnDestroy(HWND hWnd)
{
    // The order matters: the page is saved while the view records, which hold its name, still
    // exist. A parent gets WM_DESTROY before its children are destroyed, so the table is still
    // there too. Freeing the records and erasing the state come afterwards.
    UnsubscribeAlertRows(hWnd);
    SaveAlertPage(hWnd);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    s_windows.erase(hWnd);
    // The alert display is cleared if this window was the one alerting, so it does not go on
    // referring to a destroyed window.
    if (AlertingWindow() == hWnd) ClearTriggeredAlerts();
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

void OnActivate(HWND hWnd)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    if (!s) return;
    if (g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hWnd, ALERTS_TYPE, AlertsTableOf(hWnd), s->bTabHosted ? 1 : 0);
    ClearTriggeredAlerts();
    ViewRecords v(hWnd);
    if (!v.settings() || !v.params()) return;
    // The frame's menu serves several windows, so the check mark is set again for the panel of the
    // window now active.
    if (g_AlertsHost.pfnCheckFrameMenuItem)
        g_AlertsHost.pfnCheckFrameMenuItem(10066, s->nPanelMode == ALERT_PANEL_FORMULAS);
    if (HWND h = GetDlgItem(hWnd, ALERTS_TABLE)) SetFocus(h);
    SetControlBarFont(v.params());
}

bool OnClose(HWND hWnd)
{
    // Closing goes ahead only on Yes; AlertsProc swallows the system command for other answers.
    return ShowMessageBox(hWnd, "Closing This Window will prevent Alerts from being triggered. Close Anyway?", "Info",
                          MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void OnSetFont(HWND hWnd, const LOGFONTA* pFont)
{
    if (!pFont || !pFont->lfFaceName[0]) return;
    {
        ViewRecords v(hWnd);
        if (!v.params()) return;
        // The block keeps just the height and face. The table gets the full font below, but weight
        // and style are not stored, and a later ApplyParams uses weight 400.
        v.params()->nFontHeight = pFont->lfHeight;
        lstrcpynA(v.params()->szFace, pFont->lfFaceName, sizeof v.params()->szFace);
    }
    // Without this, the next ApplyParams would bring back the previous font from the default
    // block.
    ShareParams(hWnd);
    if (tdWinTableRec* t = AlertsTableOf(hWnd)) WtSetFont(t, pFont);
}

LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Free windows and MDI children need different default procedures; the wrong one would break
    // activation and sizing of the MDI frame's children.
    return g_Host.bFreeWindows ? DefViewProc(hWnd, uMsg, wParam, lParam) : DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

tdViewParamsRec* DefaultAlertsParams(bool bSystem)
{
    // Null when the host gives no callback, so callers have to test the result.
    return g_AlertsHost.pfnDefaultParams ? g_AlertsHost.pfnDefaultParams(bSystem) : nullptr;
}

// The rows' colours follow their marks alone: the pass reads the rows and changes nothing.
void SetAlertRowColors(HWND hWnd)
{
    WriteAlertLog("SetAlertRowColors Begin");
    tdWinTableRec* t = AlertsTableOf(hWnd);
    const int n = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0;
    for (int i = 0; i < n; ++i) {
        AlertTableRow r;
        ReadAlertRow(t, WtGetRowAt(t, 0, i), &r);
    }
    WriteAlertLog("SetAlertRowColors End");
}

AlertsWindowState* AlertsStateOf(HWND hWnd)
{
    // Uses find, not the index operator, so asking about an unknown window adds no entry. The
    // result is null before WM_CREATE and after WM_DESTROY.
    auto it = s_windows.find(hWnd);
    return it == s_windows.end() ? nullptr : &it->second;
}

tdWinTableRec* AlertsTableOf(HWND hWnd)
{
    // Gives null for a null window and for one whose table control does not exist, so callers need
    // a single test.
    HWND h = hWnd ? GetDlgItem(hWnd, ALERTS_TABLE) : nullptr;
    return h ? WtFromWindow(h) : nullptr;
}

std::string AlertsPageOf(HWND hWnd)
{
    // The name is returned as a string of its own and stays good after the records are let go.
    ViewRecords v(hWnd);
    return AlertPageName(v.settings() ? v.settings()->szName : "");
}

AlertOptionsRec* AlertsOptionsOf(HWND hWnd)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    // Null until OnInitDialog has read the options. The pointer leads into the window's state and
    // ends with it.
    return s && s->bHaveOptions ? &s->options : nullptr;
}

LRESULT CALLBACK AlertsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Sees each message before the switch does, including those that return early. Cases that
    // break go on to the default procedure; cases that return end there.
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE: OnCreate(hWnd); break;
    case WM_INITDIALOG: OnInitDialog(hWnd); return TRUE;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_SIZE: Layout(hWnd); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (TakenAsHotKey(hWnd, uMsg, wParam)) return 0;
        break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
        if (uMsg == WM_ACTIVATE && RefocusModalWindow(hWnd, LOWORD(wParam))) return 0;
        // Losing activation is ignored for WM_ACTIVATE. The host is asked next, and a false result
        // stops OnActivate; with no callback set, activation goes ahead.
        if ((uMsg == WM_MDIACTIVATE || LOWORD(wParam) != WA_INACTIVE) &&
            (!g_Host.pfnOnViewActivate || g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam)))
            OnActivate(hWnd);
        break;
    case WM_SETFOCUS: ClearTriggeredAlerts(); break;
    case WM_PAINT: {
        RECT rc;
        if (GetUpdateRect(hWnd, &rc, FALSE)) InvalidateRect(hWnd, &rc, FALSE);
        break;
    }
    // Leaving the table's area out of the background erase avoids flicker, since the table paints
    // itself.
    case WM_ERASEBKGND: ExcludeChildFromErase(hWnd, ALERTS_TABLE, reinterpret_cast<HDC>(wParam)); break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_NCLBUTTONDBLCLK:
        if (AlertsWindowState* s = AlertsStateOf(hWnd))
            if (s->bTabHosted) return 1;
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam internally for this message, so they are masked
        // off before the comparison.
        if ((wParam & 0xFFF0) == SC_CLOSE && !OnClose(hWnd)) return 0;
        break;
    case WM_COMMAND:
        // The host has the first say, then the table's notifications, then the window's own
        // commands.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        // lParam holds the control's handle and is 0 for menu commands. The table puts its
        // notification code in the high word, where the low word would carry the id.
        if (lParam && reinterpret_cast<HWND>(lParam) == GetDlgItem(hWnd, ALERTS_TABLE)) {
            OnTableNotify(hWnd, HIWORD(wParam));
            return 0;
        }
        if (OnAlertsCommand(hWnd, LOWORD(wParam))) return 0;
        break;
    case 5007: ApplyParams(hWnd); return 0;
    case 5010: LoadPage(hWnd); return 0;
    case 5011: SaveAlertPage(hWnd); return 0;
    case 5044: SetupColors(hWnd); return 0;
    case 5053: OnSetFont(hWnd, reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case 5062: ResetSystemDefaults(hWnd); return 0;
    case UM_ALERT_FORMULAS: RunAlertFormulas(hWnd); return 0;
    case 5096: SaveAlertPage(hWnd); return 0;
    case UM_ALERT_QUOTE:
        AlertQuoteTask(reinterpret_cast<intptr_t>(hWnd), 0, static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case 5856:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    default: break;
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenAlerts(HWND hFrame, int, void*)
{
    s_bOpening = false;
    HWND h = OpenMonitorView(ALERTS_VIEW, hFrame, reinterpret_cast<WNDPROC>(AlertsProc), nullptr);
    if (h) {
        s_bOpening = true;
        AlertsWindowState* s = AlertsStateOf(h);
        // A tab-hosted window also leaves its page name in the host's default settings, read back
        // through AlertsPageOf now that the page has been loaded.
        if (s && s->bTabHosted && g_AlertsHost.pfnDefaultSettings) {
            if (tdViewSettingsRec* d = g_AlertsHost.pfnDefaultSettings())
                lstrcpynA(d->szName, AlertsPageOf(h).c_str(), sizeof d->szName);
        }
    }
    return h;
}
