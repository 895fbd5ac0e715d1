// The chain view (14407): the strike bar with its filter buttons, the call, strike and put
// tables with their colours, grouping, menus and leg actions, and the settings strip whose
// changes go to the chain pane as ticket events.
#include "OptionChainPane.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include <algorithm>
#include <string>

#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "defaults/ProfileSetup.h"
#include "StrategyRec.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "options/OptionData.h"
#include "options/StrikeBar.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

// The strip's bound edits, in the order the binding takes them.
const int kEditIds[4] = {IDC_CHAIN_VOLATILITY, IDC_CHAIN_PRICE, IDC_CHAIN_DIVIDEND, IDC_CHAIN_RATE};

const COLORREF kBack = RGB(226, 236, 245);
const COLORREF kBarText = RGB(77, 77, 77);
const COLORREF kNoExpiry = RGB(192, 192, 192);
// Six colours serve any number of expirations: the bar takes (n - 1) % 6, so the 7th expiration
// falls back to the colour of the 1st when the strike table has no colour entry for it.
const COLORREF kBarColors[6] = {RGB(146, 189, 201), RGB(168, 146, 201), RGB(156, 201, 146),
                                RGB(207, 210, 133), RGB(216, 146, 146), RGB(219, 126, 49)};
const char kSaveFolder[] = "Save";

// One built-in colour entry. SetupChainTable uses the two colours, SetChainColorNames the name,
// the flags and the number, so names can be put back after a load without touching loaded colours.
struct ColorEntry {
    int nEntry;
    const char* pszName;
    COLORREF clrText, clrBack;
    int nFlags, nNumber;
};
const COLORREF W = RGB(255, 255, 255), B = RGB(0, 0, 0);
// The chain tables' built-in entries 0 to 37 (entries not listed: unnamed, white on black, 2 and 0).
const ColorEntry kEntries[] = {
    {0, "Table Defaults", W, B, 0, 1},      {7, "CBOE", W, B, 4, 32},   {8, "AMEX", W, B, 4, 31},
    {9, "PSE", W, B, 4, 35},                {10, "ISE", W, B, 4, 33},   {11, "PHLX", W, B, 4, 34},
    {12, "Strike:  Bid = Ask", RGB(255, 0, 0), B, 4, 20}, {13, "Strike:  Bid < Ask", RGB(0, 255, 0), B, 4, 21},
    {14, "Strike:  Bid > Ask", W, RGB(0, 0, 255), 4, 22}, {16, "BSE", W, B, 4, 36},
    {19, "At the Money", W, RGB(0, 19, 141), 8, 10},      {20, "At the Money +/- 1", W, RGB(47, 51, 238), 8, 11},
    {21, "At the Money +/- 2", W, RGB(98, 110, 255), 8, 12}, {22, "NDQ", W, B, 4, 37},
    {35, "Expire Button [All]", B, RGB(192, 192, 190), 0, 100}, {36, "BAT", W, B, 4, 38}, {37, "C2O", W, B, 4, 39},
};

// Gives the built-in settings of a colour entry: first the listed ones, then the twelve expiration
// entries 23 to 34, else the unnamed default. Entry 25 gives k = 2, so "Expire MonYr 3", the third
// bar colour and number 103.
ColorEntry EntryOf(int i)
{
    for (const ColorEntry& e : kEntries)
        if (e.nEntry == i)
            return e;
    if (i >= CHAIN_COLOR_EXPIRE_FIRST && i < CHAIN_COLOR_EXPIRE_FIRST + 12) {
        // Static because the returned entry holds only a pointer to its name. Each k has its own
        // buffer and the same text is written each time, so names handed out earlier stay valid.
        static char s_asz[12][20];
        int k = i - CHAIN_COLOR_EXPIRE_FIRST;
        snprintf(s_asz[k], sizeof s_asz[k], "Expire MonYr %d", k + 1);
        return {i, s_asz[k], B, kBarColors[k % 6], 0, 101 + k};
    }
    return {i, "", W, B, 2, 0};
}

const uint32_t kStrikeColumns[] = {CHAIN_FLD_MONYR, CHAIN_FLD_CLASSID, CHAIN_FLD_STRIKE, CHAIN_FLD_VOLATILITY};
// Symbol, Strike, Last, Bid, Ask, ExpDate, Delta, Gamma, Rho, Theta, Vega, Theoretical, Imp
// Volatility, Prev (the greeks by their field ids in the option tables' configuration).
const uint32_t kOptionColumns[] = {CHAIN_FLD_SYMBOL, CHAIN_FLD_STRIKE, CHAIN_FLD_LAST, CHAIN_FLD_BID,
                                   CHAIN_FLD_ASK, CHAIN_FLD_EXPDATE, 1083, 1084, 1085, 1086, 1087, 1088, 1090, 16032};

// Finds the view behind a window handle, for static callbacks that get no object. The user data is
// taken as a CDialogWnd before the cast checks its type, so h must be a window that keeps such a
// pointer, or nothing, there. The handle comparison rejects a view that no longer belongs to h.
COptionChainView* ViewOf(HWND h)
{
    auto* p = reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    auto* v = dynamic_cast<COptionChainView*>(p);
    return v && v->Window() == h ? v : nullptr;
}

// Translates a column index into its field id, because users can rearrange the columns and the
// actions depend on what a column shows. A missing table, a negative column or no column record
// gives 0, which matches none of the fields tested by the callers; a negative pane is read as pane
// 0.
int FieldOfColumn(tdWinTableRec* t, int nPane, int nCol)
{
    tdWtColumnRec* c = t && nCol >= 0 ? WtGetColumnRec(t, nPane < 0 ? 0 : nPane, nCol) : nullptr;
    return c ? (int)c->fieldId : 0;
}

// Creates a child with a placeholder size; Layout gives it its real place. The font is a stock
// object, so nobody has to delete it.
HWND MakeChild(HWND hParent, const char* pszClass, const char* pszText, DWORD dwStyle, int nId, DWORD dwEx = 0)
{
    HWND h = CreateWindowExA(dwEx, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 10, 10, hParent,
                             (HMENU)(INT_PTR)nId, (HINSTANCE)GetWindowLongPtrA(hParent, GWLP_HINSTANCE), nullptr);
    if (h)
        SendMessageA(h, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), 0);
    return h;
}

bool Checked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

} // namespace

// The expirations vector belongs to the view and lives as long as it does; AddExpirationItem fills
// it and ResetBar empties it together with the bar.
COptionChainView::COptionChainView(CSpreadTicket* pOwner)
    : CTicketPane(PANE_CHAIN_VIEW, pOwner), m_pExpirations(new std::vector<ChainExpiration>)
{
    m_Scheme.Init();
}

COptionChainView::~COptionChainView() { delete m_pExpirations; }

tdWinTableRec* COptionChainView::TableOfControl(int nId) const
{
    return nId == IDC_CHAIN_CALL_TABLE ? m_pCalls : nId == IDC_CHAIN_PUT_TABLE ? m_pPuts
                                                  : nId == IDC_CHAIN_STRIKE_TABLE ? m_pStrikes : nullptr;
}

// Owner type 460 has its own set of layout files, and the other owner types share the "Stw" set,
// so column changes in one kind of window do not overwrite the other's. A control other than the
// call or put table gets the strike file.
const char* COptionChainView::LayoutFile(int nControl) const
{
    const bool bSpindrel = m_nOwnerType == 460;
    switch (nControl) {
    case IDC_CHAIN_CALL_TABLE: return bSpindrel ? "OptionCall.cfg" : "StwOptionCall.cfg";
    case IDC_CHAIN_PUT_TABLE: return bSpindrel ? "OptionPut.cfg" : "StwOptionPut.cfg";
    default: return bSpindrel ? "OptionStrike.cfg" : "StwOptionStrike.cfg";
    }
}

// Sorts the window's messages: pane messages go to OnPaneMessage, commands to OnCommand, the rest
// is handled here or passed to the base. Returning false lets the default processing go on, which
// WM_ERASEBKGND, WM_DESTROY and WM_NOTIFY rely on.
bool COptionChainView::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    // The pane codes run from 1925 to 1963 with CPM_SET_FILTER (1847) standing apart. A code
    // inside the range without a case of its own is still consumed here and answers -1. lParam
    // must point to a PaneEventRec or be null.
    if ((uMsg >= CPM_RESET && uMsg <= CPM_SHADE_ATM) || uMsg == CPM_SET_FILTER) {
        *pResult = OnPaneMessage(uMsg, reinterpret_cast<const PaneEventRec*>(lParam));
        return true;
    }
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE: Layout(LOWORD(lParam), HIWORD(lParam)); *pResult = 0; return true;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The text background has to match the brush, or labels and boxes would show a differently
        // coloured strip behind their text.
        SetBkColor((HDC)wParam, kBack);
        *pResult = (LRESULT)m_hBrush;
        // Without a brush (before WM_INITDIALOG and after WM_DESTROY) the default colours apply.
        return m_hBrush != nullptr;
    case WM_RBUTTONUP: ShowMenu(lParam); *pResult = 0; return true;
    case WM_ERASEBKGND:
        // The tables, the bar, the edits and the combo paint themselves: only the gaps erased.
        for (int nId : std::initializer_list<int>{IDC_CHAIN_CALL_TABLE, IDC_CHAIN_STRIKE_TABLE, IDC_CHAIN_PUT_TABLE,
                                                  IDC_CHAIN_STRIKEBAR, IDC_CHAIN_PRICE, IDC_CHAIN_RATE,
                                                  IDC_CHAIN_VOLATILITY, IDC_CHAIN_DIVIDEND, IDC_CHAIN_VOL_SOURCE})
            ExcludeCtrlClip((HDC)wParam, nId, hWnd);
        return false;
    case WM_DESTROY:
        if (m_hBrush)
            DeleteObject(m_hBrush);
        // Cleared so that a later colour message does not hand out the deleted brush.
        m_hBrush = nullptr;
        return false;
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<const NMHDR*>(lParam);
        // A new date counts only while its box is checked. It is then handled like a click on the
        // box, which works out the time to expiry again and writes it to the rows.
        if (nm && nm->idFrom == IDC_CHAIN_DATE && nm->code == DTN_DATETIMECHANGE && Checked(hWnd, IDC_CHAIN_EXP_DATE))
            OnCommand(IDC_CHAIN_EXP_DATE, 0);
        return false;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        *pResult = 0;
        return true;
    default: return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    }
}

// Builds the view in a fixed order: the bar, the strip, the tables, then the texts and states that
// need them all. If the bar or a table cannot be made it returns early with m_bInitialised still
// false, and the strip's commands and the data exchange then do nothing.
void COptionChainView::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    SetWindowTextA(hWnd, "SPINDREL");
    m_hBrush = CreateSolidBrush(kBack);
    HINSTANCE hInst = (HINSTANCE)GetWindowLongPtrA(hWnd, GWLP_HINSTANCE);
    RegisterStrikeBarClass(hInst);
    m_hBar = CreateWindowExA(0, kStrikeBarClass, "", WS_CHILD | WS_VISIBLE, 5, 5, 400, 21, hWnd,
                             (HMENU)(INT_PTR)IDC_CHAIN_STRIKEBAR, hInst, nullptr);
    if (!m_hBar || !StrikeBarOf(m_hBar))
        return;
    SetStrikeBarColor(StrikeBarOf(m_hBar), kBack);
    CreateStrip(hWnd);
    CreateTables(hWnd);
    if (!m_pCalls || !m_pPuts || !m_pStrikes)
        return;
    for (int i = 0; i < 4; ++i)
        snprintf(m_aszEdits[i], sizeof m_aszEdits[i], "%s", kEditIds[i] == IDC_CHAIN_RATE ? "1.00" : "0.00");
    // Has to be set before UpdateData, since DoDataExchange returns at once while it is false and
    // the starting texts would not reach the edits.
    m_bInitialised = true;
    UpdateData(0, -1, 0);
    EnableWindow(GetDlgItem(hWnd, IDC_CHAIN_VOLATILITY), FALSE);
    EnableWindow(GetDlgItem(hWnd, IDC_CHAIN_PRICE), FALSE);
    HWND hCombo = GetDlgItem(hWnd, IDC_CHAIN_VOL_SOURCE);
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    const char* const kSources[] = {"Custom", "Historic", "Implied"};
    // The item data gives each source its mode number: 0 Custom, 1 Historic, 2 Implied, the same
    // numbers that TE_VOL_MODE carries.
    for (int i = 0; i < 3; ++i) {
        int n = (int)SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)kSources[i]);
        SendMessageA(hCombo, CB_SETITEMDATA, (WPARAM)n, i);
    }
    SendMessageA(hCombo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"Implied");
    // Runs each box's command once by hand, so the field beside an unchecked box is disabled and
    // the ticket's subscribers hear the starting state. The volatility box is left out: its edit
    // was disabled above and "Implied" is already chosen.
    for (int nId : std::initializer_list<int>{IDC_CHAIN_DIV_BOX, IDC_CHAIN_EXP_DATE, IDC_CHAIN_RATE_BOX, IDC_CHAIN_PRICE_STATIC})
        OnCommand(nId, 0);
    for (tdWinTableRec* t : {m_pCalls, m_pPuts}) {
        int n = WtFindColumn(t, CHAIN_FLD_SYMBOL, 0);
        if (n >= 0 && (WtGet(t, WT_COL_FLAGS, n, nullptr) & 0x8000))
            WtSet(t, WT_COL_CLEARFLAGS, n, 0x8000, 0);
    }
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TE_CHAIN_1844, TE_CHAIN_1845, TE_GET_FILTER})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    // Brings the strip's visibility and the menu marks in line with the flag and lays the window
    // out, now that the children exist.
    SetDisplayTheoreticals(m_bDispTheor, true);
    // The scheme comes last, so that its colours go over the built-in ones set up by CreateTables.
    // It is loaded through the call table and applied to both option tables.
    m_Scheme.Reload(m_pCalls, "OAW");
    m_Scheme.Apply(m_pCalls);
    m_Scheme.Apply(m_pPuts);
}

// Answers the ticket events the view subscribed to. TE_GET_FILTER is a query: nValue holds the
// address of an int32_t that receives the filter bits, and a null address gives -1. The other two
// events are accepted without effect.
LRESULT COptionChainView::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    COptionChainView* v = ViewOf(hTarget);
    const PaneEventRec* r = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!v || !r)
        return -1;
    if (nCode == TE_GET_FILTER) {
        if (int32_t* pn = reinterpret_cast<int32_t*>(r->nValue))
            *pn = v->m_nFilterBits;
        else
            return -1;
    }
    return 0;
}

void COptionChainView::CreateStrip(HWND hWnd)
{
    MakeChild(hWnd, "STATIC", "Calls", SS_CENTER, IDC_CHAIN_CALLS_LABEL);
    MakeChild(hWnd, "STATIC", "", SS_CENTER, IDC_CHAIN_STRIKES_LABEL);
    MakeChild(hWnd, "STATIC", "Puts", SS_CENTER, IDC_CHAIN_PUTS_LABEL);
    struct { int nId; const char* psz; } aBoxes[] = {
        {IDC_CHAIN_PRICE_STATIC, "Price Static"}, {IDC_CHAIN_EXP_DATE, "Exp Date"}, {IDC_CHAIN_VOL_BOX, "Volatility"},
        {IDC_CHAIN_RATE_BOX, "Int. Rate"}, {IDC_CHAIN_DIV_BOX, "Div. Amt"},
    };
    for (auto& b : aBoxes)
        MakeChild(hWnd, "BUTTON", b.psz, BS_AUTOCHECKBOX, b.nId);
    struct { int nId; const char* psz; } aFilters[] = {
        {IDC_CHAIN_FILTER_W, "W"}, {IDC_CHAIN_FILTER_Q, "Q"}, {IDC_CHAIN_FILTER_R, "R"},
    };
    // The filter buttons start pressed, in step with m_nFilterBits, whose starting value 15 has
    // the bits 1, 2 and 4 set.
    for (auto& b : aFilters)
        if (HWND h = MakeChild(hWnd, "BUTTON", b.psz, BS_AUTOCHECKBOX | BS_PUSHLIKE, b.nId))
            SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
    if (HWND h = MakeChild(hWnd, DATETIMEPICK_CLASSA, "", DTS_SHORTDATEFORMAT, IDC_CHAIN_DATE))
        EnableWindow(h, FALSE);
}

// Creates all three tables before setting up any of them, because the setup tells the tables apart
// by the members and copies the call table's style. The array order calls, strikes, puts is also
// the order in which they are linked.
void COptionChainView::CreateTables(HWND hWnd)
{
    struct { int nId; const char* pszName; const char* pszConfig; const char* pszOlder; const char* pszTitle; } aTables[] = {
        {IDC_CHAIN_CALL_TABLE, "coptionCallPutTbl", "COPTIONCALLPUTTBL", "OPTIONS.OC1", "Option Call Table"},
        {IDC_CHAIN_STRIKE_TABLE, "coptionStrikeTbl", "COPTIONSTRIKETBL", "OPTIONS.OS1", "Option Strike Table"},
        {IDC_CHAIN_PUT_TABLE, "coptionCallPutTbl", "COPTIONCALLPUTTBL", "OPTIONS.OP1", "Option Put Table"},
    };
    HWND ah[3] = {};
    for (int i = 0; i < 3; ++i) {
        ah[i] = MakeChild(hWnd, "WinTbl", aTables[i].pszName, WS_BORDER, aTables[i].nId);
        tdWinTableRec* t = ah[i] ? WtFromWindow(ah[i]) : nullptr;
        // The built-in column configuration is loaded only when the table came up without columns.
        if (t && WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0)
            WtLoadConfigResource(t, aTables[i].pszConfig);
        // The table took its name at creation; its window text is the title its prints carry.
        if (ah[i]) SetWindowTextA(ah[i], aTables[i].pszTitle);
        (aTables[i].nId == IDC_CHAIN_CALL_TABLE ? m_pCalls : aTables[i].nId == IDC_CHAIN_PUT_TABLE ? m_pPuts : m_pStrikes) = t;
    }
    if (!m_pCalls || !m_pPuts || !m_pStrikes)
        return;
    for (int i = 0; i < 3; ++i) {
        tdWinTableRec* t = TableOfControl(aTables[i].nId);
        // The defaults go in first and the saved layout is loaded over them, so whatever a layout
        // file does not carry keeps a defined value.
        SetupChainTable(t, false);
        const bool bStrike = t == m_pStrikes;
        if (g_Host.bFreeWindows)
            WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
        if (bStrike) {
            WtAddMenuItem(t, 0, MF_STRING | MF_GRAYED, 14487, "Launch Conv/Rev Ticket");
        } else {
            WtAddMenuItem(t, 0, MF_STRING, 2016, "Launch Spread Ticket");
            WtAddMenuItem(t, 0, MF_STRING, 2017, "Add Leg To Active Ticket");
        }
        // "Trade Defaults": the owner's profiles ("<setup...>" opens the profile setup).
        AddTicketTableCommands(t, this, false);
        WtAddMenuItem(t, 0, MF_STRING, 2001, "Display Theoreticals");
        AddTicketTableResetMenu(t);
        // Three sources in turn: the layout in the Save folder, the older file by its bare name,
        // then the default columns. Only the column part of either file is taken.
        if (WtLoadSettingsIn(t, LayoutFile(aTables[i].nId), WT_SETTINGS_COLUMNS, kSaveFolder) < 0) {
            if (!PathFileExistsA(aTables[i].pszOlder) || WtLoadSettings(t, aTables[i].pszOlder, WT_SETTINGS_COLUMNS) < 0)
                SetDefaultChainColumns(t);
        }
        // Done after the load, so the names, flags and numbers of the built-in entries hold
        // whatever the file brought.
        SetChainColorNames(t);
    }
    // The column indexes can be looked up only now that the configuration and the saved columns
    // are in place.
    LookUpColumns();
    WtSet(m_pCalls, WT_TBL_SETOPTIONS, 0, 0x100, 0);
    // The linked tables show one chain row side by side, which is why AddChainRow appends to all
    // three together and GroupChainStrikes sorts them by the same keys.
    WtLinkTables(m_pCalls, 3, ah);
    for (tdWinTableRec* t : {m_pCalls, m_pStrikes, m_pPuts}) {
        WtSetStyle(t, WtGet(t, WT_TBL_STYLE, 0, nullptr) | 0x20000);
        WtSyncScroll(t, 1);
    }
}

// Puts a table back to its built-in look. With bColorsOnly the columns and the other settings stay
// and only the font and the colours are rewritten; otherwise the table is reset first and gets the
// default columns at the end, after the reset that would undo them.
void COptionChainView::SetupChainTable(tdWinTableRec* t, bool bColorsOnly)
{
    if (!t)
        return;
    if (!bColorsOnly)
        WtResetTable(t);
    LOGFONTA lf = {};
    lf.lfHeight = 8;
    lf.lfWeight = 700;
    strcpy(lf.lfFaceName, "MS Sans Serif");
    WtSetFont(t, &lf);
    // Writes entries 0 to 37 only. SetChainColorNames deals with the names and with the entries
    // above.
    for (int i = 0; i < CHAIN_COLOR_ENTRIES; ++i) {
        ColorEntry e = EntryOf(i);
        WtSetColorIndexColors(t, i, e.clrText, e.clrBack);
    }
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, RGB(100, 100, 100), 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(85, 85, 85), 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(0, 0, 0), RGB(122, 133, 149));
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, RGB(84, 84, 84), 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(254, 254, 254), RGB(221, 221, 220));
    if (!bColorsOnly)
        SetDefaultChainColumns(t);
}

// Shows the default columns in their default order. The style is taken from the call table, less a
// few bits, so the three tables keep a common look; before the call table exists the style is left
// alone.
void COptionChainView::SetDefaultChainColumns(tdWinTableRec* t)
{
    if (!t)
        return;
    if (m_pCalls)
        WtSetStyle(t, WtGet(m_pCalls, WT_TBL_STYLE, 0, nullptr) & ~0x01000D42);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x8000 | 0x4000 | 0x2000 | 0x1000 | 0x200 | 0x10, 0);
    WtSet(t, WT_TBL_SETOPTIONS, 0, 0x4 | 0x40 | 0x80 | 0x100, 0);
    if (t == m_pStrikes)
        ShowTableColumnsInOrder(t, kStrikeColumns, sizeof kStrikeColumns / sizeof *kStrikeColumns);
    else
        ShowTableColumnsInOrder(t, kOptionColumns, sizeof kOptionColumns / sizeof *kOptionColumns);
}

// Writes the name, flags and number of each built-in entry and keeps the colours the table holds
// at the moment, so it can run after a user's colours are loaded. Entries 38 to 63 are removed.
int COptionChainView::SetChainColorNames(tdWinTableRec* t)
{
    if (!t)
        return 0;
    for (int i = 0; i < 64; ++i) {
        tdWtColorIndexRec r;
        if (i >= CHAIN_COLOR_ENTRIES) {
            WtSetColorIndex(t, i, nullptr);
            continue;
        }
        if (WtGetColorIndex(t, i, &r) < 0)
            continue;
        ColorEntry e = EntryOf(i);
        snprintf(r.name, sizeof r.name, "%s", e.pszName);
        // Bit 0 stays as the table has it and the other bits come from the built-in entry: a table
        // value of 3 with built-in flags 4 becomes 5.
        r.flags = (r.flags & 1) | ((uint32_t)e.nFlags & ~1u);
        r.value = e.nNumber;
        WtSetColorIndex(t, i, &r);
    }
    return CHAIN_COLOR_ENTRIES;
}

// Places all children for a client area of W by H. It is called from WM_SIZE, which can arrive
// before the bar exists, and from SetDisplayTheoreticals when the strip appears or goes.
void COptionChainView::Layout(int W, int H)
{
    if (!m_hBar)
        return;
    HWND h = Window();
    MoveWindow(m_hBar, 5, 5, W - 70 > 0 ? W - 70 : 0, 21, TRUE);
    MoveWindow(GetDlgItem(h, IDC_CHAIN_FILTER_W), W - 65, 2, 31, 12, TRUE);
    MoveWindow(GetDlgItem(h, IDC_CHAIN_FILTER_Q), W - 65, 17, 31, 14, TRUE);
    MoveWindow(GetDlgItem(h, IDC_CHAIN_FILTER_R), W - 30, 2, 31, 12, TRUE);
    int s = m_pStrikes ? WtGetTotalWidth(m_pStrikes) : 120;
    // The strike table gets its full column width if a third of the window can hold it, and the
    // option tables share the rest: W 700 with 120 wide strikes gives 285, 120, 285. In a narrow
    // window all three get a third: W 310 gives 100 each.
    int c = (W - 10) / 3;
    if (c < s)
        s = c;
    else
        c = (W - s - 10) / 2;
    // The put side takes what is left over, so the odd pixel of the division by two is not lost.
    int p = W - c - s - 10;
    MoveWindow(GetDlgItem(h, IDC_CHAIN_CALLS_LABEL), 5, 31, c, 21, TRUE);
    MoveWindow(GetDlgItem(h, IDC_CHAIN_STRIKES_LABEL), c + 5, 31, s, 21, TRUE);
    MoveWindow(GetDlgItem(h, IDC_CHAIN_PUTS_LABEL), c + 5 + s, 31, p, 21, TRUE);
    // The strip costs the tables 51 pixels: with H 400 they are 283 high when it is shown and 334
    // when it is hidden. A small window would give a negative height, hence the limit of 0.
    int nTable = m_bDispTheor ? H - 105 - 12 : H - 54 - 12;
    if (nTable < 0)
        nTable = 0;
    MoveWindow(GetDlgItem(h, IDC_CHAIN_CALL_TABLE), 5, 57, c, nTable, TRUE);
    MoveWindow(GetDlgItem(h, IDC_CHAIN_STRIKE_TABLE), c + 5, 57, s, nTable, TRUE);
    MoveWindow(GetDlgItem(h, IDC_CHAIN_PUT_TABLE), c + 5 + s, 57, p, nTable, TRUE);
    // The strip hangs below the tables, so its place follows from their height: 283 puts it at
    // 342. The 120 given to the volatility source combo includes its drop-down list.
    const int y = nTable + 59;
    struct { int nId, x, dy, w, h; } aStrip[] = {
        {IDC_CHAIN_PRICE_STATIC, 10, 0, 95, 16}, {IDC_CHAIN_RATE_BOX, 110, 0, 80, 16},
        {IDC_CHAIN_EXP_DATE, 195, 0, 110, 16},   {IDC_CHAIN_VOL_BOX, 310, 0, 80, 16},
        {IDC_CHAIN_DIV_BOX, 392, 0, 80, 16},     {IDC_CHAIN_PRICE, 10, 16, 90, 20},
        {IDC_CHAIN_RATE, 110, 16, 80, 20},       {IDC_CHAIN_DATE, 195, 16, 110, 20},
        {IDC_CHAIN_VOLATILITY, 310, 16, 78, 20}, {IDC_CHAIN_DIVIDEND, 392, 16, 80, 20},
        {IDC_CHAIN_VOL_SOURCE, 310, 36, 78, 120},
    };
    for (auto& a : aStrip)
        MoveWindow(GetDlgItem(h, a.nId), a.x, y + a.dy, a.w, a.h, TRUE);
    InvalidateRect(h, nullptr, TRUE);
}

// Switches the theoretical settings strip. While the analytics are in use the strip is forced off
// and the menu item greyed, whatever bOn says. Without a window only the flag is kept, and
// OnInitDialog applies it later.
void COptionChainView::SetDisplayTheoreticals(bool bOn, bool bRelayout)
{
    const bool bForcedOff = m_pfnAnalyticsInUse && m_pfnAnalyticsInUse(m_pAnalyticsUser);
    m_bDispTheor = bOn && !bForcedOff;
    HWND h = Window();
    if (!h)
        return;
    for (int nId : std::initializer_list<int>{IDC_CHAIN_PRICE_STATIC, IDC_CHAIN_EXP_DATE, IDC_CHAIN_VOL_BOX, IDC_CHAIN_RATE_BOX, IDC_CHAIN_DIV_BOX,
                    IDC_CHAIN_PRICE, IDC_CHAIN_RATE, IDC_CHAIN_VOLATILITY, IDC_CHAIN_DIVIDEND, IDC_CHAIN_DATE,
                    IDC_CHAIN_VOL_SOURCE})
        ShowWindow(GetDlgItem(h, nId), m_bDispTheor ? SW_SHOW : SW_HIDE);
    for (tdWinTableRec* t : {m_pCalls, m_pPuts, m_pStrikes})
        if (t)
            WtSetMenuItemState(t, 0, 2001, bForcedOff ? MF_GRAYED : m_bDispTheor ? MF_CHECKED : MF_UNCHECKED);
    // A strip that comes up shows the underlying's last price in the symbol's own format, or with
    // two decimals if the formatter returns an empty text. Without a valid underlying the old text
    // stays.
    if (m_bDispTheor && IsSymbolIndex(m_nUnderlying)) {
        char sz[32];
        WtFormatFloat(sz, QBuf[m_nUnderlying].fLast, (int)QBuf[m_nUnderlying].uiFormat);
        if (!sz[0])
            snprintf(sz, sizeof sz, "%.2f", (double)QBuf[m_nUnderlying].fLast);
        SetDlgItemTextA(h, IDC_CHAIN_PRICE, sz);
    }
    // The caller can skip this when only the state matters. A change of the strip's visibility
    // without it leaves the tables at their old height.
    if (bRelayout) {
        RECT rc;
        GetClientRect(h, &rc);
        Layout(rc.right, rc.bottom);
    }
}

// Reads one edit through the binding and converts it. atof stops at the first character that is no
// part of a number, so "5.25%" gives 5.25, and an empty or unreadable text gives 0.
float COptionChainView::EditNumber(int nId)
{
    UpdateData(1, nId, 0);
    return (float)atof(EditText(nId));
}

const char* COptionChainView::EditText(int nId) const
{
    for (int i = 0; i < 4; ++i)
        if (kEditIds[i] == nId)
            return m_aszEdits[i];
    return "";
}

// Copies between the four edits and m_aszEdits, either all of them (nControlId -1) or one. A
// failing field does not stop the loop: it is reported, the others are still exchanged, and the
// result is false at the end.
bool COptionChainView::DoDataExchange(FieldBinding* pRec, int nDirection, int nControlId, int nUserValue)
{
    HWND h = Window();
    // The strip is built in WM_INITDIALOG, after the dialog's own first exchange: nothing to
    // bind before it.
    if (!m_bInitialised || !h)
        return true;
    // Done at the first exchange after the strip is built, and the flag keeps the controls from
    // being subclassed a second time. A control that is not there is simply skipped.
    if (!m_bBound) {
        m_bBound = true;
        const int aIds[5] = {IDC_CHAIN_VOL_SOURCE, IDC_CHAIN_PRICE, IDC_CHAIN_RATE, IDC_CHAIN_VOLATILITY, IDC_CHAIN_DIVIDEND};
        for (int i = 0; i < 5; ++i)
            if (HWND c = GetDlgItem(h, aIds[i]))
                m_aBound[i].Attach(c);
    }
    bool bAll = true;
    for (int i = 0; i < 4; ++i) {
        const int nId = kEditIds[i];
        if (nControlId != -1 && nControlId != nId)
            continue;
        HWND c = GetDlgItem(h, nId);
        bool bDone = false;
        // Reading cuts the text to 63 characters, the room in the buffer with its terminating
        // zero.
        if (c && nDirection) {
            char sz[sizeof m_aszEdits[i]] = "";
            GetWindowTextA(c, sz, sizeof sz);
            memcpy(m_aszEdits[i], sz, sizeof sz);
            bDone = true;
        } else if (c) {
            char sz[sizeof m_aszEdits[i]] = "";
            GetWindowTextA(c, sz, sizeof sz);
            // An equal text is not written again. Setting an edit's text raises EN_CHANGE, and
            // OnCommand would answer that by reading the field and sending a ticket event for a
            // value that did not change.
            bDone = strcmp(sz, m_aszEdits[i]) == 0 || SetWindowTextA(c, m_aszEdits[i]);
        }
        if (bDone)
            continue;
        bAll = false;
        FieldBinding r;
        memset(&r, 0, sizeof r);
        r.nKind = FB_MISSING;
        r.nControlKind = 8;
        r.nDirection = nDirection;
        r.hDialog = h;
        r.nControlId = nId;
        r.nUserValue = nUserValue;
        // With several failing fields pRec ends up describing the last one, while
        // OnExchangeFailure is called for each of them.
        if (pRec)
            *pRec = r;
        OnExchangeFailure(r.nKind, r.nDirection, r.nControlKind, r.hDialog, r.nControlId, r.nUserValue, nullptr, 0, 0,
                          0, 0, 0, 0);
    }
    return bAll;
}

void COptionChainView::OnExchangeFailure(int nKind, int nDirection, int, HWND, int nControlId, int, void*, int, double,
                                         int, int, double, double)
{
    // The count lets a caller see that an exchange failed without reading the log.
    ++m_nExchangeFailures;
    LogEvent("Spindrel: option chain settings field %d cannot be %s (%d)", nControlId, nDirection ? "read" : "set",
             nKind);
}

// The argument that ForEachOptionRow hands to FillRow: nMode picks which one of the values is
// written into the row.
struct RowFill {
    float fRate;
    bool bRate;
    int nDays;
    int nMode; // 0 rate, 1 days, 2 days back from Expiry, 3 historic volatility
    float fHv;
};

// Runs fn over a copy of each row of both option tables and writes the copy back. The position i
// is the displayed one, so read and write hit the same row as long as fn does not sort or add
// rows. Blank rows standing in for a missing call or put are visited too.
void COptionChainView::ForEachOptionRow(void (*fn)(tdOptionRow&, void*), void* p)
{
    for (tdWinTableRec* t : {m_pCalls, m_pPuts}) {
        if (!t)
            continue;
        const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; ++i) {
            tdOptionRow r;
            if (WtDo(t, WT_ROW_READAT, i, &r) < 0)
                continue;
            fn(r, p);
            WtDo(t, WT_ROW_WRITEAT, i, &r);
        }
    }
}

// Sets one pricing input of a row and leaves the rest alone. Mode 2 undoes mode 1: the row keeps
// its own time to expiry in lExpiry, so a date typed by the user can be taken back without loading
// the chain again.
static void FillRow(tdOptionRow& r, void* p)
{
    const RowFill& f = *static_cast<const RowFill*>(p);
    switch (f.nMode) {
    case 0: r.Opm.Current.Rate = f.fRate; break;
    case 1: r.Opm.Current.Time = f.nDays; break;
    case 2: r.Opm.Current.Time = r.lExpiry; break;
    default: r.HVol = f.fHv; break;
    }
}

// The one place where the strip, the bar, the tables and the menus arrive. Table and bar ids are
// handled before the m_bInitialised test; the settings below it need the finished strip. The
// values in the ticket events are addresses of locals, so subscribers must read them during the
// call and not keep the pointer.
void COptionChainView::OnCommand(int nId, int nCode)
{
    HWND h = Window();
    if (nId == IDC_CHAIN_CALL_TABLE || nId == IDC_CHAIN_PUT_TABLE || nId == IDC_CHAIN_STRIKE_TABLE) {
        OnTableNotify(nId, nCode);
        return;
    }
    if (nId >= CHAIN_BAR_ALL && nId <= CHAIN_BAR_ST) {
        ClickBarItem(nId);
        return;
    }
    if (nId > CHAIN_BAR_ST && nId < CHAIN_BAR_LATE_FIRST + 1000)
        return; // expirations past the 49th are shown and take no clicks
    // Children send notifications while they are being created and filled; those must not be taken
    // for user input.
    if (!m_bInitialised)
        return;
    switch (nId) {
    case IDC_CHAIN_PRICE_STATIC: {
        bool b = Checked(h, nId);
        EnableWindow(GetDlgItem(h, IDC_CHAIN_PRICE), b);
        // An unchecked box reports 0 without reading the edit, so the text the user typed stays
        // there for the next time the box is checked.
        float f = b ? EditNumber(IDC_CHAIN_PRICE) : 0;
        NotifyTicket(this, TE_PRICE_STATIC, b, reinterpret_cast<intptr_t>(&f));
        return;
    }
    case IDC_CHAIN_DIV_BOX: {
        bool b = Checked(h, nId);
        EnableWindow(GetDlgItem(h, IDC_CHAIN_DIVIDEND), b);
        float f = b ? EditNumber(IDC_CHAIN_DIVIDEND) : 0;
        NotifyTicket(this, TE_DIVIDEND, b, reinterpret_cast<intptr_t>(&f));
        return;
    }
    case IDC_CHAIN_RATE_BOX: {
        bool b = Checked(h, nId);
        EnableWindow(GetDlgItem(h, IDC_CHAIN_RATE), b);
        float x = b ? EditNumber(IDC_CHAIN_RATE) : 0;
        // The edit holds percent and the rows hold a fraction: 5.25 becomes 0.0525. With the box
        // off the rows go back to 1 percent.
        RowFill f = {b ? x * 0.01f : 0.01f, b, 0, 0, 0};
        // The rows get the new rate before the ticket hears of it, so a subscriber that reprices
        // on the event already reads the new value.
        ForEachOptionRow(FillRow, &f);
        NotifyTicket(this, TE_RATE, b, reinterpret_cast<intptr_t>(&x));
        return;
    }
    case IDC_CHAIN_VOL_BOX: {
        bool b = Checked(h, nId);
        EnableWindow(GetDlgItem(h, IDC_CHAIN_VOLATILITY), b);
        // Choosing a combo entry by message raises no CBN_SELCHANGE, so the mode has to be sent
        // explicitly below. The mode goes out before the volatility itself.
        SendDlgItemMessageA(h, IDC_CHAIN_VOL_SOURCE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(b ? "Custom" : "Implied"));
        NotifyTicket(this, TE_VOL_MODE, b ? 0 : 2, 0);
        float f = EditNumber(IDC_CHAIN_VOLATILITY);
        NotifyTicket(this, TE_VOLATILITY, b, reinterpret_cast<intptr_t>(&f));
        return;
    }
    case IDC_CHAIN_EXP_DATE: {
        bool b = Checked(h, nId);
        EnableWindow(GetDlgItem(h, IDC_CHAIN_DATE), b);
        int nDays = 0;
        if (b) {
            SYSTEMTIME st = {}, now = {};
            DateTime_GetSystemtime(GetDlgItem(h, IDC_CHAIN_DATE), &st);
            // The picker returns local time, so the current time is taken as local time as well
            // before the two are compared.
            GetLocalTime(&now);
            FILETIME ftPicked, ftNow;
            SystemTimeToFileTime(&st, &ftPicked);
            SystemTimeToFileTime(&now, &ftNow);
            nDays = ExpiryUnitsAhead(ftPicked, ftNow);
        }
        // Checked writes the chosen time into the rows (mode 1); unchecked restores each row's own
        // time to expiry (mode 2), and nDays goes out as 0.
        RowFill f = {0, false, nDays, b ? 1 : 2, 0};
        ForEachOptionRow(FillRow, &f);
        NotifyTicket(this, TE_EXP_DATE, b, nDays);
        return;
    }
    case IDC_CHAIN_VOL_SOURCE:
        if (nCode == CBN_SELCHANGE) {
            char sz[32] = "";
            int n = (int)SendDlgItemMessageA(h, nId, CB_GETCURSEL, 0, 0);
            if (n >= 0)
                SendDlgItemMessageA(h, nId, CB_GETLBTEXT, (WPARAM)n, (LPARAM)sz);
            // 0 is Custom. The mode is taken from the entry's text, and an empty selection leaves
            // the box and the edit as they are but still reports 0.
            int nSource = 0;
            if (strcmp(sz, "Implied") == 0 || strcmp(sz, "Historic") == 0) {
                // Keeps the box in step with the combo: it is checked for Custom only.
                // CheckDlgButton raises no click, so this does not come back as IDC_CHAIN_VOL_BOX.
                CheckDlgButton(h, IDC_CHAIN_VOL_BOX, BST_UNCHECKED);
                EnableWindow(GetDlgItem(h, IDC_CHAIN_VOLATILITY), FALSE);
                nSource = sz[0] == 'I' ? 2 : 1;
            } else if (strcmp(sz, "Custom") == 0) {
                CheckDlgButton(h, IDC_CHAIN_VOL_BOX, BST_CHECKED);
                EnableWindow(GetDlgItem(h, IDC_CHAIN_VOLATILITY), TRUE);
            }
            NotifyTicket(this, TE_VOL_MODE, nSource, 0);
        }
        return;
    case IDC_CHAIN_PRICE:
    case IDC_CHAIN_DIVIDEND:
    case IDC_CHAIN_VOLATILITY:
    case IDC_CHAIN_RATE:
        // Raised at every keystroke and also when the program sets the text. The state of the box
        // goes with the value, so a subscriber can tell whether the user's value is switched on. A
        // rate of 0 or less, as while the field is empty during typing, is not passed on.
        if (nCode == EN_CHANGE) {
            float f = EditNumber(nId);
            if (nId == IDC_CHAIN_PRICE)
                NotifyTicket(this, TE_PRICE_STATIC, Checked(h, IDC_CHAIN_PRICE_STATIC), reinterpret_cast<intptr_t>(&f));
            else if (nId == IDC_CHAIN_DIVIDEND)
                NotifyTicket(this, TE_DIVIDEND, Checked(h, IDC_CHAIN_DIV_BOX), reinterpret_cast<intptr_t>(&f));
            else if (nId == IDC_CHAIN_VOLATILITY)
                NotifyTicket(this, TE_VOLATILITY, Checked(h, IDC_CHAIN_VOL_BOX), reinterpret_cast<intptr_t>(&f));
            else if (f > 0) {
                bool b = Checked(h, IDC_CHAIN_RATE_BOX);
                // The same conversion as for the rate box: percent to a fraction if the box is
                // checked, else 1 percent.
                RowFill fill = {b ? f * 0.01f : 0.01f, b, 0, 0, 0};
                ForEachOptionRow(FillRow, &fill);
                NotifyTicket(this, TE_RATE, b, reinterpret_cast<intptr_t>(&f));
            }
        }
        return;
    case IDC_CHAIN_FILTER_W:
    case IDC_CHAIN_FILTER_Q:
    case IDC_CHAIN_FILTER_R: {
        // The ids follow one another, so W gives bit 1, Q bit 2 and R bit 4. Bit 8 of the starting
        // value 15 has no button and stays set through these clicks.
        const int nBit = 1 << (nId - IDC_CHAIN_FILTER_W);
        if (Checked(h, nId))
            m_nFilterBits |= nBit;
        else
            m_nFilterBits &= ~nBit;
        // The event carries no bits; a subscriber fetches them with TE_GET_FILTER, so the member
        // has to be changed before this call.
        NotifyTicket(this, TE_FILTER_CHANGED, 0, 0);
        return;
    }
    case 2001: SetDisplayTheoreticals(!m_bDispTheor, true); return;
    case 2007: ToggleConfirmation(m_nOwnerType); return;
    case 5080:
        if (m_pOwner)
            m_pOwner->SaveLayout(nullptr, nullptr);
        return;
    // Commands the view does not know belong to the ticket pane's common menu.
    default: TicketPaneOnCommand(this, WM_COMMAND, (WPARAM)nId, 0); return;
    }
}

// Builds the menu anew at each click, so the marks show the current state. TrackPaneMenu destroys
// it, so it must not be used after that call.
void COptionChainView::ShowMenu(LPARAM lParam)
{
    HMENU hMenu = CreatePopupMenu();
    if (!hMenu)
        return;
    AppendTicketMenu(hMenu, m_nOwnerType);
    const bool bForced = m_pfnAnalyticsInUse && m_pfnAnalyticsInUse(m_pAnalyticsUser);
    AppendMenuA(hMenu, MF_STRING | (bForced ? MF_GRAYED : m_bDispTheor ? MF_CHECKED : 0), 2001, "Display Theoreticals");
    // The tracker returns the choice instead of sending WM_COMMAND, so the command is run here; 0
    // means that nothing was chosen.
    if (int nCmd = TrackPaneMenu(Window(), hMenu, lParam))
        OnCommand(nCmd, 0);
}

int (*g_pfnTrackPaneMenu)(HMENU hMenu, HWND hWnd, POINT ptScreen) = [](HMENU hMenu, HWND hWnd, POINT pt) {
    return (int)TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hWnd, nullptr);
};

int TrackPaneMenu(HWND hWnd, HMENU hMenu, LPARAM lParam)
{
    if (!hMenu)
        return 0;
    // The casts to short keep the sign: coordinates packed into lParam are 16 bits each, and -3
    // would otherwise be read as 65533.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    ClientToScreen(hWnd, &pt);
    int nCmd = g_pfnTrackPaneMenu ? g_pfnTrackPaneMenu(hMenu, hWnd, pt) : 0;
    // The menu goes before the command is run, so a command that opens a window or another menu
    // does not keep it alive.
    DestroyMenu(hMenu);
    return nCmd;
}

// ---- pane messages ----

LRESULT COptionChainView::PaneRequest(CTicketPane* pFrom, int nCode, intptr_t nValue, intptr_t nData)
{
    // Packs the arguments like a real pane message, so a direct call and a sent message run
    // through the same code. The record lives on the stack and is valid only during the call.
    const PaneEventRec r = {pFrom ? pFrom->Window() : nullptr, pFrom ? pFrom->m_nPaneId : 0, nCode, nValue, nData};
    return OnPaneMessage((UINT)nCode, &r);
}

// Carries out a request of the chain pane. nValue and nData are numbers or addresses depending on
// the code; a missing address gives -1 and changes nothing. Rows are numbered physically in the
// write and quote requests, so they hold after a sort.
LRESULT COptionChainView::OnPaneMessage(UINT uMsg, const PaneEventRec* r)
{
    if (!r)
        return -1;
    switch (uMsg) {
    case CPM_RESET: ResetBar(r->nValue, r->nData); return 0;
    case CPM_SET_FILTER:
        m_nFilterBits = (int)r->nValue;
        // Setting the checks by program raises no clicks, so a filter that comes from the ticket
        // is not reported back as TE_FILTER_CHANGED.
        CheckDlgButton(Window(), IDC_CHAIN_FILTER_W, m_nFilterBits & 1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(Window(), IDC_CHAIN_FILTER_Q, m_nFilterBits & 2 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(Window(), IDC_CHAIN_FILTER_R, m_nFilterBits & 4 ? BST_CHECKED : BST_UNCHECKED);
        return 0;
    case CPM_ADD_ROW: {
        auto* s = reinterpret_cast<const tdStrikeRow*>(r->nValue);
        auto* o = reinterpret_cast<const tdOptionRow*>(r->nData);
        return s && o ? AddChainRow(*s, *o) : -1;
    }
    case CPM_WRITE_CALL:
    case CPM_WRITE_PUT:
    case CPM_WRITE_STRIKE: {
        tdWinTableRec* t = uMsg == CPM_WRITE_CALL ? m_pCalls : uMsg == CPM_WRITE_PUT ? m_pPuts : m_pStrikes;
        if (!t || !r->nData)
            return -1;
        return WtDo(t, WT_ROW_WRITE, (int)r->nValue, reinterpret_cast<void*>(r->nData));
    }
    case CPM_ADD_EXPIRATION:
        if (!r->nData)
            return -1;
        AddExpirationItem(reinterpret_cast<const ChainExpiration*>(r->nData));
        return 0;
    case CPM_HIST_VOL:
        if (!r->nValue)
            return -1;
        SetHistoricVolatility(*reinterpret_cast<const float*>(r->nValue));
        return 0;
    case CPM_QUOTE_CALL:
    case CPM_QUOTE_PUT:
        if (!r->nData)
            return -1;
        WriteOptionQuoteRow(uMsg == CPM_QUOTE_CALL ? 0 : 1, (int)r->nValue, reinterpret_cast<tdOptionRow*>(r->nData));
        return 0;
    case CPM_LOAD_DONE:
        // Grouping has to wait for the end of a load: it sorts the tables and numbers the strikes,
        // and the shading needs the counts it writes. The ST switch is added after the expirations
        // so that it ends up last on the bar.
        GroupChainStrikes();
        if (r->nValue == 1)
            AddStItem();
        UpdateBarText();
        return 0;
    case CPM_PRICE_TEXT:
        if (!r->nData)
            return -1;
        SetDlgItemTextA(Window(), IDC_CHAIN_PRICE, reinterpret_cast<const char*>(r->nData));
        return 0;
    case CPM_SET_THEOR: SetDisplayTheoreticals(r->nValue != 0, r->nData != 0); return 0;
    case CPM_GET_THEOR: return m_bDispTheor ? 1 : 0;
    case CPM_SET_ST:
        // Kept even when the bar has no ST item yet; AddStItem then brings the new item up in this
        // state.
        m_bStOn = r->nData != 0;
        if (StrikeBarItem* it = FindStrikeBarItem(StrikeBarOf(m_hBar), CHAIN_BAR_ST))
            if ((it->bToggleOn != 0) != m_bStOn)
                ToggleStrikeBarItem(it);
        return 0;
    case CPM_GET_ST: return m_bStOn ? 1 : 0;
    case CPM_SHADE_ATM:
        // A value of 0 or less keeps the underlying known so far. The unforced shading costs
        // little when the price is still inside its bracket, so this can be sent often.
        m_nUnderlying = (int)r->nValue > 0 ? (int)r->nValue : m_nUnderlying;
        ShadeAtTheMoney(false);
        return 0;
    default: return -1;
    }
}

// Clears the view for new data in three ways. nValue > 0 is a new underlying: bar, list and rows
// go and the first expiration is preselected. A positive nData rebuilds the bar with "All" and
// clears the rows, and -1 rebuilds the bar only. Both 0 keeps the bar and clears just the rows.
void COptionChainView::ResetBar(intptr_t nValue, intptr_t nData)
{
    StrikeBarData* d = StrikeBarOf(m_hBar);
    if (nValue > 0) {
        m_nUnderlying = (int)nValue;
        m_nSelectedItem = CHAIN_BAR_FIRST;
        m_cSelectedKind = 0;
        ClearStrikeBar(d);
        m_pExpirations->clear();
    } else if (nData > 0 || nData == -1) {
        ClearStrikeBar(d);
        m_pExpirations->clear();
        AddStrikeBarItem(d, "All", CHAIN_BAR_ALL, kBarText, RGB(192, 192, 190), nullptr);
        SelectStrikeBarItem(d, CHAIN_BAR_ALL);
        if (nData == -1)
            return;
    } else if (nValue == 0 && nData == 0) {
        // An expiration chosen: the bar stays.
    }
    if (nValue == 0 && nData == 0 && !m_pCalls)
        return;
    for (tdWinTableRec* t : {m_pCalls, m_pStrikes, m_pPuts})
        if (t)
            WtClearRows(t, 0);
    // An empty bracket makes the next ShadeAtTheMoney run in full, since no price lies strictly
    // between 0 and 0.
    m_fAtmLow = m_fAtmHigh = 0;
}

// Puts an expiration on the bar and remembers it in m_pExpirations in the same order. That order
// ties the bar, the item ids and the row colours together, so the two must be filled and cleared
// together. The first expiration also brings the "All" item ahead of it.
void COptionChainView::AddExpirationItem(const ChainExpiration* e)
{
    StrikeBarData* d = StrikeBarOf(m_hBar);
    if (!d || !e)
        return;
    if (d->items.empty()) {
        AddStrikeBarItem(d, "All", CHAIN_BAR_ALL, kBarText, RGB(192, 192, 190), nullptr);
        SelectStrikeBarItem(d, CHAIN_BAR_ALL);
    }
    // The n-th expiration (n the items already on the bar, "All" counted).
    const int n = (int)m_pExpirations->size() + 1;
    // Skips the ST switch's id: the 1st expiration gets 14104, the 49th 14152 and the 50th 14154,
    // while 14153 stays free for ST.
    const int nId = n < 50 ? CHAIN_BAR_ALL + n : CHAIN_BAR_LATE_FIRST + (n - 50);
    m_pExpirations->push_back(*e);
    char sz[16], label[2] = {e->cKind[0] != ' ' ? e->cKind[0] : '\0', 0};
    snprintf(sz, sizeof sz, "%ld", (long)e->nDate);
    tdWtColorIndexRec c;
    // The colour comes from the strike table's entries 23 to 34 if they can be read, so the bar
    // follows the user's colour settings; the 13th expiration starts again at 23. A text colour of
    // 0 is taken as unset and replaced by the bar's grey.
    COLORREF clrText = kBarText, clrBack = kBarColors[(n - 1) % 6];
    if (m_pStrikes && WtGetColorIndex(m_pStrikes, CHAIN_COLOR_EXPIRE_FIRST + (n - 1) % 12, &c) >= 0) {
        clrText = c.text ? c.text : kBarText;
        clrBack = c.back;
    }
    AddStrikeBarItem(d, sz, nId, clrText, clrBack, label);
    // The date picker starts at the first expiration. The date is split by digits: 20270115 gives
    // 2027, 1 and 15. A month outside 1 to 12 or a day of 0 leaves the picker as it is.
    if (n == 1) {
        SYSTEMTIME st = {};
        st.wYear = (WORD)(e->nDate / 10000);
        st.wMonth = (WORD)(e->nDate / 100 % 100);
        st.wDay = (WORD)(e->nDate % 100);
        if (st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1)
            DateTime_SetSystemtime(GetDlgItem(Window(), IDC_CHAIN_DATE), GDT_VALID, &st);
    }
}

void COptionChainView::AddStItem()
{
    StrikeBarData* d = StrikeBarOf(m_hBar);
    if (!d || FindStrikeBarItem(d, CHAIN_BAR_ST))
        return;
    // Set before the item is added, as the switch has its place at the right end of the bar.
    d->bRightReserve = true;
    StrikeBarItem* it = AddStrikeBarItem(d, "ST OFF", CHAIN_BAR_ST, kBarText, RGB(212, 0, 26), nullptr);
    if (it && m_bStOn)
        ToggleStrikeBarItem(it);
}

// The bar's window text lists its items ("All 20270115 20270219 ST OFF"), for readers of the window.
void COptionChainView::UpdateBarText()
{
    StrikeBarData* d = StrikeBarOf(m_hBar);
    if (!d)
        return;
    std::string s;
    for (StrikeBarItem* it : d->items) {
        if (!s.empty())
            s += ' ';
        // "All" and the ST switch show their text, the expirations their date key, which
        // ClickBarItem also reports.
        s += it->bAll || it->bToggle ? it->szText : it->szKey;
    }
    SetWindowTextA(m_hBar, s.c_str());
    InvalidateRect(m_hBar, nullptr, FALSE);
}

// Takes the colours from the strike table again after its settings changed. n counts expirations
// only, skipping "All" and ST, so each one gets the same entry as in AddExpirationItem.
void COptionChainView::RecolourBar()
{
    StrikeBarData* d = StrikeBarOf(m_hBar);
    if (!d)
        return;
    int n = 0;
    for (StrikeBarItem* it : d->items) {
        tdWtColorIndexRec c;
        if (it->bAll) {
            if (m_pStrikes && WtGetColorIndex(m_pStrikes, CHAIN_COLOR_EXPIRE_ALL, &c) >= 0) {
                it->clrText = c.text ? c.text : kBarText;
                it->clrBack = c.back;
            }
        } else if (!it->bToggle) {
            ++n;
            if (m_pStrikes && WtGetColorIndex(m_pStrikes, CHAIN_COLOR_EXPIRE_FIRST + (n - 1) % 12, &c) >= 0) {
                it->clrText = c.text ? c.text : kBarText;
                it->clrBack = c.back;
            } else {
                it->clrText = kBarText;
                it->clrBack = kBarColors[(n - 1) % 6];
            }
        }
    }
    InvalidateRect(m_hBar, nullptr, FALSE);
}

// Handles a click on "All", an expiration or ST and tells the ticket which expiration to load. The
// pane gets the date as text, "" for "All", and the ST state with it; the text is a local buffer,
// valid during the notification only.
void COptionChainView::ClickBarItem(int nId)
{
    StrikeBarData* d = StrikeBarOf(m_hBar);
    if (!d)
        return;
    StrikeBarItem* pSt = FindStrikeBarItem(d, CHAIN_BAR_ST);
    // Read from the item, whose toggle state is the one that counts here; without an ST item the
    // switch is off.
    m_bStOn = pSt && pSt->bToggleOn;
    int nReported = nId;
    // ST is a switch and no choice of expiration, so a click on it reports the expiration selected
    // before, now with the new ST state.
    if (nId == CHAIN_BAR_ST)
        nReported = m_nSelectedItem;
    else
        m_nSelectedItem = nId;
    SelectStrikeBarItem(d, nReported);
    StrikeBarItem* it = FindStrikeBarItem(d, nReported);
    m_cSelectedKind = it ? it->szLabel[0] : 0;
    char szDate[16] = "";
    if (it && !it->bAll)
        snprintf(szDate, sizeof szDate, "%s", it->szKey);
    UpdateBarText();
    InvalidateRect(m_hBar, nullptr, FALSE);
    NotifyTicket(this, TE_EXPIRATION_CHOSEN, reinterpret_cast<intptr_t>(szDate), m_bStOn ? 1 : 0);
}

// Writes the volatility into the rows if it is 0 or more, and its text with three decimals into
// the edit. The new text raises EN_CHANGE, so the value also goes out as TE_VOLATILITY.
void COptionChainView::SetHistoricVolatility(float v)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%0.3f", (double)v);
    if (m_pCalls && m_pPuts && v >= 0) {
        RowFill f = {0, false, 0, 3, v};
        ForEachOptionRow(FillRow, &f);
    }
    SetDlgItemTextA(Window(), IDC_CHAIN_VOLATILITY, sz);
}

// ---- rows ----

int COptionChainView::FindChainRow(const tdStrikeRow& S, const tdOptionRow& O)
{
    // Looks for a displayed row that can take the option: same expiration, strike and root, and a
    // place on the option's side that fits. The result is a display position, not a physical row
    // number, and -1 asks AddChainRow for a new row.
    if (!m_pStrikes)
        return -1;
    const bool bCall = O.nSide == OPTION_ROW_CALL;
    // The call and the put of one contract have symbols that differ in a single character, so one
    // difference identifies the mate. This keeps an adjusted series with the same strike and date
    // from being paired with a standard one.
    auto OneApart = [](const char* a, const char* b) { return CountCharDiffs(a, b) == 1; };
    const int n = WtGet(m_pStrikes, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        tdStrikeRow s;
        if (WtDo(m_pStrikes, WT_ROW_READAT, i, &s) < 0)
            continue;
        // Strikes are compared exactly as floats, which works because they are stored values and
        // not results of arithmetic here.
        if (s.lExpDate != S.lExpDate || s.Strike != S.Strike || strncmp(s.Root, S.Root, sizeof s.Root) != 0)
            continue;
        tdOptionRow c, p;
        const bool bC = WtDo(m_pCalls, WT_ROW_READAT, i, &c) >= 0, bP = WtDo(m_pPuts, WT_ROW_READAT, i, &p) >= 0;
        const bool bCSym = bC && c.szSymbol[0], bPSym = bP && p.szSymbol[0];
        // A row without a symbol on either side is free and is used at once.
        if (!bCSym && !bPSym)
            return i;
        // Only the put is there: a call that is its mate fills the gap, and another option
        // searches on.
        if (!bCSym && bPSym) {
            if (bCall && OneApart(O.szSymbol, p.szSymbol))
                return i;
            continue;
        }
        if (bCSym && !bPSym) {
            if (!bCall && OneApart(O.szSymbol, c.szSymbol))
                return i;
            continue;
        }
        // Both sides are taken, so only the same symbol fits and its row is rewritten. A different
        // contract at this strike goes on and gets a row of its own.
        if ((bCall && strncmp(c.szSymbol, O.szSymbol, 32) == 0) || (!bCall && strncmp(p.szSymbol, O.szSymbol, 32) == 0))
            return i;
    }
    return -1;
}

// Puts an option into the chain and returns its physical row number, which is the number the pane
// uses for later quote writes. Either the option fills the free side of an existing strike or a
// new row is added to all three tables. O is taken by value because its background colour is set
// here.
int COptionChainView::AddChainRow(const tdStrikeRow& S, tdOptionRow O)
{
    if (!m_pCalls || !m_pPuts || !m_pStrikes)
        return -1;
    tdWinTableRec* t = O.nSide == OPTION_ROW_CALL ? m_pCalls : m_pPuts;
    int nPos = FindChainRow(S, O);
    int nPhys;
    tdWtColorIndexRec c;
    // Reserved holds the row's background colour; it starts as the back colour of entry 0 until
    // the shading changes it.
    O.Reserved = WtGetColorIndex(t, 0, &c) >= 0 ? (int32_t)c.back : 0;
    if (nPos < 0) {
        // The three tables are appended together: one physical row number in all three.
        nPhys = WtDo(m_pStrikes, WT_ROW_ADD, -1, const_cast<tdStrikeRow*>(&S));
        if (nPhys < 0)
            return -1;
        WtSet(m_pStrikes, WT_ROW_STATE, nPhys, 0, 0);
        WtSet(m_pStrikes, WT_ROW_PRICEFMT, nPhys, 512, 0);
        // The blank row still carries strike and expiration, the two sort keys. Without them the
        // side that has no option would sort elsewhere and the three tables would no longer line
        // up.
        tdOptionRow z;
        memset(&z, 0, sizeof z);
        z.Strike = S.Strike;
        z.lExpDate = S.lExpDate;
        for (tdWinTableRec* x : {m_pCalls, m_pPuts}) {
            int n = WtDo(x, WT_ROW_ADD, -1, &z);
            if (n >= 0)
                WtSet(x, WT_ROW_STATE, n, 0, 0);
        }
        WtDo(t, WT_ROW_WRITE, nPhys, &O);
    } else {
        tdOptionRow tmp;
        // The read is made for its result: it turns the display position into the physical row
        // number that has to be returned.
        nPhys = WtDo(t, WT_ROW_READAT, nPos, &tmp);
        if (nPhys < 0)
            return -1;
        WtDo(t, WT_ROW_WRITEAT, nPos, &O);
    }
    m_Scheme.ApplyToRow(t, nPhys);
    return nPhys;
}

// Remembers where the quoted columns are, so a quote update need not search for them. Must be
// called again after columns are loaded, as WriteOptionQuoteRow trusts these indexes for both
// option tables.
void COptionChainView::LookUpColumns()
{
    const int aFields[7] = {CHAIN_FLD_STRIKE, CHAIN_FLD_LAST, CHAIN_FLD_LAST_SIZE, CHAIN_FLD_BID,
                            CHAIN_FLD_BID_SIZE, CHAIN_FLD_ASK, CHAIN_FLD_ASK_SIZE};
    for (int i = 0; i < 7; ++i)
        m_anQuoteCols[i] = m_pCalls ? WtFindColumn(m_pCalls, aFields[i], 0) : -1;
    m_nColCount = m_pCalls ? WtGet(m_pCalls, WT_COL_COUNT, 0, nullptr) : 0;
}

// Writes a quoted row and colours its cells: the strike by bid against ask, the prices and sizes
// by the exchange they come from. A row that has no symbol index is not written at all.
void COptionChainView::WriteOptionQuoteRow(int nSide, int nPhys, tdOptionRow* r)
{
    tdWinTableRec* t = nSide == 0 ? m_pCalls : m_pPuts;
    if (!t || !r || r->iTmp <= 0)
        return;
    // The cell colours of the quoted cells only: the row's colour bytes read, changed and put back.
    unsigned char ab[128];
    // Cell colours are left to the scheme while one is loaded. The table must also return exactly
    // the expected number of colour bytes, at most 128, else the cells keep their colours and only
    // the row's data is written.
    if (!m_Scheme.bLoaded && IsSymbolIndex(r->iTmp) && m_nColCount > 0 && m_nColCount <= (int)sizeof ab &&
        WtGetRowCellColors(t, 0, nPhys, ab, m_nColCount) == m_nColCount) {
        const tdQBufRec& q = QBuf[r->iTmp];
        const int nStrike = ChainStrikeMarkingOff(m_pTradeDefaults) ? 0 : StrikeCellEntry(r->fBid, r->fAsk);
        const int aEntries[7] = {nStrike, ChainExchangeEntry(q.cLastRegion),
                                 ChainExchangeEntry(q.cLastRegion), ChainExchangeEntry(q.cBidRegion),
                                 ChainExchangeEntry(q.cBidRegion), ChainExchangeEntry(q.cAskRegion),
                                 ChainExchangeEntry(q.cAskRegion)};
        bool bChanged = false;
        for (int i = 0; i < 7; ++i) {
            const int c = m_anQuoteCols[i];
            // Colours are written back only on a change, since most updates move a price and not
            // its exchange.
            if (c >= 0 && c < m_nColCount && ab[c] != (unsigned char)aEntries[i]) {
                ab[c] = (unsigned char)aEntries[i];
                bChanged = true;
            }
        }
        if (bChanged)
            WtSetRowCellColors(t, 0, nPhys, ab, m_nColCount);
    }
    WtDo(t, WT_ROW_WRITE, nPhys, r);
}

// Sorts the three tables by expiration and strike, then numbers the strikes of each expiration and
// notes their count. ShadeAtTheMoney takes the groups from these counts, so this must run after
// rows were added and before the shading, which ColourExpiryRows starts at the end.
void COptionChainView::GroupChainStrikes()
{
    if (!m_pCalls || !m_pPuts || !m_pStrikes)
        return;
    for (tdWinTableRec* t : {m_pCalls, m_pStrikes, m_pPuts}) {
        int aOld[3] = {-1, -1, -1};
        // The user's own sort keys and the direction flags of the two columns are saved here and
        // put back after the sort, so the grouping leaves the sort settings as it found them.
        int nOld = WtReadSortKeys(t, 0, 3, aOld);
        int aKeys[2] = {WtFindColumn(t, CHAIN_FLD_EXPDATE, 0), WtFindColumn(t, CHAIN_FLD_STRIKE, 0)};
        if (aKeys[0] < 0 || aKeys[1] < 0)
            continue;
        uint32_t aFlags[2];
        for (int k = 0; k < 2; ++k) {
            aFlags[k] = (uint32_t)WtGet(t, WT_COL_FLAGS, aKeys[k], nullptr);
            // Rising order is required: ChainAtmEntries looks for the first strike above the
            // price.
            WtSet(t, WT_COL_SETFLAGS, aKeys[k], WT_CF_ASC, 0);
            WtSet(t, WT_COL_CLEARFLAGS, aKeys[k], WT_CF_DESC, 0);
        }
        WtSetSortKeys(t, 0, 2, aKeys);
        WtSortAll(t);
        for (int k = 0; k < 2; ++k) {
            WtSet(t, WT_COL_CLEARFLAGS, aKeys[k], WT_CF_ASC | WT_CF_DESC, 0);
            WtSet(t, WT_COL_SETFLAGS, aKeys[k], aFlags[k] & (WT_CF_ASC | WT_CF_DESC), 0);
        }
        if (nOld > 0)
            WtSetSortKeys(t, 0, nOld, aOld);
    }
    const int n = WtGet(m_pStrikes, WT_ROW_COUNT, 0, nullptr);
    int nGroup = -1, nStart = 0, nLastDate = 0;
    std::vector<int> phys;
    // Runs when a group's end is known, because the count belongs in each of its rows: a group
    // from position 12 up to 20 writes 8 into all eight.
    auto EndGroup = [&](int nEnd) {
        for (int j = nStart; j < nEnd; ++j) {
            tdStrikeRow s;
            if (WtDo(m_pStrikes, WT_ROW_READAT, j, &s) < 0)
                continue;
            s.lNumStrikes = nEnd - nStart;
            WtDo(m_pStrikes, WT_ROW_WRITEAT, j, &s);
        }
    };
    for (int i = 0; i < n; ++i) {
        tdStrikeRow s;
        if (WtDo(m_pStrikes, WT_ROW_READAT, i, &s) < 0)
            continue;
        // A change of date starts a new group, which works only because the rows are sorted by
        // date.
        if (nGroup < 0 || s.lExpDate != nLastDate) {
            if (nGroup >= 0)
                EndGroup(i);
            ++nGroup;
            nStart = i;
            nLastDate = s.lExpDate;
        }
        // The group goes in the high word and the place within it in the low word: the third
        // strike of the second expiration gets 65536 + 2 = 65538.
        s.ClassId = nGroup * 65536 + (i - nStart);
        WtDo(m_pStrikes, WT_ROW_WRITEAT, i, &s);
    }
    if (nGroup >= 0)
        EndGroup(n);
    ColourExpiryRows();
}

// Gives each strike row the colour of its expiration's bar item. It is matched by date and kind
// letter, since a weekly and another series can fall on the same day. It ends with a forced
// shading because the rows may have moved.
void COptionChainView::ColourExpiryRows()
{
    WtSet(m_pCalls, WT_TBL_SETOPTIONS, 0, 0x20, 0);
    StrikeBarData* d = StrikeBarOf(m_hBar);
    const int n = WtGet(m_pStrikes, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        tdStrikeRow s;
        int nPhys = WtDo(m_pStrikes, WT_ROW_READAT, i, &s);
        if (nPhys < 0)
            continue;
        // Rows whose expiration is not on the bar keep this grey.
        s.Reserved = (int32_t)kNoExpiry;
        // With fewer than two items there is no expiration on the bar to match.
        if (d && d->items.size() >= 2) {
            for (size_t k = 0; k < m_pExpirations->size(); ++k) {
                const ChainExpiration& e = (*m_pExpirations)[k];
                if (e.nDate != s.lExpDate || e.cKind[0] != s.ExpType[0])
                    continue;
                const int nEntry = CHAIN_COLOR_EXPIRE_FIRST + (int)(k % 12);
                WtSet(m_pStrikes, WT_ROW_COLOR, nPhys, nEntry, 0);
                tdWtColorIndexRec c;
                s.Reserved = WtGetColorIndex(m_pStrikes, CHAIN_COLOR_EXPIRE_FIRST + (int)(k % 6), &c) >= 0
                                 ? (int32_t)c.back : (int32_t)kBarColors[k % 6];
                break;
            }
        }
        WtDo(m_pStrikes, WT_ROW_WRITE, nPhys, &s);
    }
    ShadeAtTheMoney(true);
}

// Colours the option rows around the underlying's last price, separately for each expiration. The
// rows' Reserved colour and the table's row colour are both set, and the scheme is applied last so
// that it can override them.
void COptionChainView::ShadeAtTheMoney(bool bForce)
{
    if (!m_pCalls || !m_pPuts || !m_pStrikes || !IsSymbolIndex(m_nUnderlying))
        return;
    const float U = QBuf[m_nUnderlying].fLast;
    // Nothing moves while the price stays strictly inside the last bracket: with 105 and 110, a
    // move from 107 to 108 returns here. A price right on a strike does not pass the test and
    // shades again.
    if (!bForce && m_fAtmLow < U && U < m_fAtmHigh)
        return;
    COLORREF aBack[4] = {};
    const int aEntries[4] = {0, CHAIN_COLOR_ATM, CHAIN_COLOR_ATM1, CHAIN_COLOR_ATM2};
    for (int k = 0; k < 4; ++k) {
        tdWtColorIndexRec c;
        aBack[k] = WtGetColorIndex(m_pCalls, aEntries[k], &c) >= 0 ? c.back : 0;
    }
    const int n = WtGet(m_pStrikes, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n;) {
        tdStrikeRow s;
        if (WtDo(m_pStrikes, WT_ROW_READAT, i, &s) < 0) {
            ++i;
            continue;
        }
        // The group's size comes from GroupChainStrikes. If it is 0 or would run past the last
        // row, the row is treated as a group of one, which keeps the loop moving and the reads
        // inside the table.
        const int nCount = s.lNumStrikes > 0 && i + s.lNumStrikes <= n ? s.lNumStrikes : 1;
        std::vector<float> strikes((size_t)nCount);
        for (int j = 0; j < nCount; ++j) {
            tdStrikeRow g;
            strikes[(size_t)j] = WtDo(m_pStrikes, WT_ROW_READAT, i + j, &g) >= 0 ? g.Strike : 0;
        }
        std::vector<int> entries((size_t)nCount, 0);
        if (ChainAtmEntries(strikes.data(), nCount, U, entries.data(), &m_fAtmLow, &m_fAtmHigh))
            for (int j = 0; j < nCount; ++j) {
                const int e = entries[(size_t)j];
                const COLORREF clr = e == CHAIN_COLOR_ATM ? aBack[1] : e == CHAIN_COLOR_ATM1 ? aBack[2]
                                                         : e == CHAIN_COLOR_ATM2 ? aBack[3] : aBack[0];
                for (tdWinTableRec* t : {m_pCalls, m_pPuts}) {
                    tdOptionRow o;
                    int nPhys = WtDo(t, WT_ROW_READAT, i + j, &o);
                    if (nPhys < 0)
                        continue;
                    // Written for unshaded rows too (entry 0), which clears the shading a row had
                    // at an earlier price.
                    o.Reserved = (int32_t)clr;
                    WtDo(t, WT_ROW_WRITEAT, i + j, &o);
                    WtSet(t, WT_ROW_COLOR, nPhys, e, 0);
                    m_Scheme.ApplyToRow(t, nPhys);
                }
            }
        i += nCount;
    }
    // Both tables are painted once at the end, after all groups are done.
    WtPaintTable(m_pCalls, 1);
    WtPaintTable(m_pPuts, 1);
}

// Saves the layouts of the three tables into the Save folder, -1 if a table is missing. The
// results of the single saves are not reported.
int COptionChainView::SaveTableLayouts()
{
    if (!m_pCalls || !m_pPuts || !m_pStrikes)
        return -1;
    // The scheme's own colour entries are taken out for the save, so they do not end up in the
    // layout files, and put back afterwards.
    m_Scheme.RemoveColorIndexes(m_pCalls);
    m_Scheme.RemoveColorIndexes(m_pPuts);
    WtSaveSettingsIn(m_pCalls, LayoutFile(IDC_CHAIN_CALL_TABLE), 0, kSaveFolder);
    WtSaveSettingsIn(m_pStrikes, LayoutFile(IDC_CHAIN_STRIKE_TABLE), 0, kSaveFolder);
    WtSaveSettingsIn(m_pPuts, LayoutFile(IDC_CHAIN_PUT_TABLE), 0, kSaveFolder);
    m_Scheme.Refresh(m_pCalls);
    m_Scheme.Apply(m_pCalls);
    m_Scheme.Apply(m_pPuts);
    return 0;
}

// ---- tables: notifications, menus and legs ----

void COptionChainView::OnTableNotify(int nId, int nCode)
{
    // The notifications come from three tables with the same handling, so the table is found
    // first; before the tables exist this returns.
    tdWinTableRec* t = TableOfControl(nId);
    if (!t)
        return;
    switch (nCode) {
    case WTN_POPUPMENU: {
        if (t == m_pStrikes) {
            tdWtCellPos pos = {};
            // The conversion and reversal command needs a strike row and one of the four
            // conversion or reversal columns, so it is enabled by the focused cell at the moment
            // the menu opens.
            int f = WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 && pos.row >= 0 ? FieldOfColumn(t, 0, WtFocusColumnIndex(t)) : 0;
            bool bArb = f == CHAIN_FLD_CR_ASK || f == CHAIN_FLD_CONV_ARB || f == CHAIN_FLD_CR_BID || f == CHAIN_FLD_REV_ARB;
            WtSetMenuItemState(t, 0, 14487, bArb ? MF_ENABLED : MF_GRAYED);
        }
        WtSetMenuItemState(t, 0, 2007, TicketConfirmationOn(m_nOwnerType) ? MF_CHECKED : MF_UNCHECKED);
        // The profiles can change while the window is up, so the submenu is made anew each time
        // the menu opens.
        RebuildTradeDefaultsMenu(t, this);
        const bool bForced = m_pfnAnalyticsInUse && m_pfnAnalyticsInUse(m_pAnalyticsUser);
        WtSetMenuItemState(t, 0, 2001, bForced ? MF_GRAYED : m_bDispTheor ? MF_CHECKED : MF_UNCHECKED);
        return;
    }
    case WTN_MENUCOMMAND: {
        int nCmd = WtTakeMenuCommand(t);
        // The table gets the command first; only those it does not know come to OnMenuCommand.
        if (WtDoCommand(t, nCmd) >= 0)
            return;
        OnMenuCommand(t, nCmd);
        return;
    }
    case WTN_LBUTTONDBLCLK:
        if (t != m_pStrikes)
            OnChainDoubleClick(t);
        return;
    case WTN_LBUTTONDOWN: {
        const int nSide = t == m_pCalls ? 0 : t == m_pPuts ? 1 : 2;
        tdOptionRow r;
        memset(&r, 0, sizeof r);
        int nRow = -1;
        if (nSide != 2 && WtReadEventRow(t, &r) >= 0)
            nRow = t->eventCell.row;
        // The row goes in the high word and the side in the low word: row 5 of the puts gives
        // 0x50001. Without a row the high word is 0xFFFF and the option record is all zero. Side 2
        // is the strike table.
        NotifyTicket(this, TE_CHAIN_PRESS, (intptr_t)(((uint32_t)nRow << 16) | (uint32_t)nSide), reinterpret_cast<intptr_t>(&r));
        if (nSide != 2)
            BeginChainDrag(t);
        return;
    }
    case WTN_PREFSAPPLIED:
        // New preferences can change colours and columns, so the bracket is dropped, the bar
        // recoloured and the rows grouped and shaded again.
        m_fAtmLow = m_fAtmHigh = 0;
        RecolourBar();
        GroupChainStrikes();
        return;
    default: return;
    }
}

// Runs a command from a table's menu. Commands that change the look act on all three tables,
// whichever one the menu was opened on, so the chain stays uniform.
void COptionChainView::OnMenuCommand(tdWinTableRec* t, int nId)
{
    auto Refresh = [this] {
        RecolourBar();
        GroupChainStrikes();
        m_Scheme.Refresh(m_pCalls);
        m_Scheme.Apply(m_pCalls);
        m_Scheme.Apply(m_pPuts);
    };
    // Reads the saved layouts back, as much of them as nMode asks for. Names and column indexes
    // are renewed afterwards because a loaded file can replace both.
    auto Reload = [this](int nMode) {
        const int aIds[3] = {IDC_CHAIN_CALL_TABLE, IDC_CHAIN_STRIKE_TABLE, IDC_CHAIN_PUT_TABLE};
        for (int nCtl : aIds)
            WtLoadSettingsIn(TableOfControl(nCtl), LayoutFile(nCtl), nMode, kSaveFolder);
        for (tdWinTableRec* x : {m_pCalls, m_pStrikes, m_pPuts})
            SetChainColorNames(x);
        LookUpColumns();
    };
    switch (nId) {
    case 2001: SetDisplayTheoreticals(!m_bDispTheor, true); return;
    case 2002:
        // The scheme's entries go before the reset, and Refresh brings them back on top of the
        // built-in colours.
        m_Scheme.RemoveColorIndexes(m_pCalls);
        for (tdWinTableRec* x : {m_pCalls, m_pStrikes, m_pPuts})
            SetupChainTable(x, false);
        for (tdWinTableRec* x : {m_pCalls, m_pStrikes, m_pPuts})
            SetChainColorNames(x);
        Refresh();
        return;
    case 2004:
        // Only the colours go back to the built-in ones; the columns and the names stay.
        for (tdWinTableRec* x : {m_pCalls, m_pStrikes, m_pPuts})
            SetupChainTable(x, true);
        Refresh();
        return;
    case 2005: Reload(WT_SETTINGS_COLORS_ONLY); Refresh(); return;
    case 10070: Reload(3); Refresh(); return;
    case 2006: ShowTicketProfiles(this); return;
    case 2007: ToggleConfirmation(m_nOwnerType); return;
    case 2016:
    case 2017: {
        // A strike row names no single option, so there is no leg to send: 2016 opens an empty
        // ticket and 2017 does nothing.
        if (t == m_pStrikes) {
            if (nId == 2016)
                OpenSpreadTicket(m_hOwnerWnd, 0, 0);
            return;
        }
        tdWtCellPos pos = {};
        tdOptionRow r;
        if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0 || WtDo(t, WT_ROW_READAT, pos.row, &r) < 0)
            return;
        // The focused column decides the side of the leg, sold on the bid columns and bought on
        // the others.
        SendChainLeg(t == m_pCalls ? 0 : 1, FieldOfColumn(t, pos.pane, WtFocusColumnIndex(t)), r, nId == 2016);
        return;
    }
    case 5080:
        if (m_pOwner)
            m_pOwner->SaveLayout(nullptr, nullptr);
        return;
    case 6861: ToggleTicketMenu(this); return;
    case 14487: LaunchConvRevTicket(); return;
    default:
        // The ids from kProfileMenuFirstId on belong to the profiles listed under "Trade
        // Defaults".
        if (nId >= kProfileMenuFirstId)
            TicketSetupMenuCmd(this, nId);
        return;
    }
}

void RebuildTradeDefaultsMenu(tdWinTableRec* t, const CTicketPane* pPane)
{
    if (!t || !pPane || pPane->m_nOwnerType == 490 || !g_TicketHost.bTradeDefaultsReady)
        return;
    int nAt = -1;
    // The position is found before the item is removed, since it cannot be told afterwards. Only
    // the top level counts, and the first match ends the search.
    for (int i = 0; i < t->menuCount && nAt < 0; ++i)
        if (t->menuItems[i].parent == 0 && t->menuItems[i].command == 2006)
            nAt = i;
    if (nAt < 0)
        return;
    // The item and its profiles go, the item comes back in its place with today's profiles.
    WtRemoveMenuItem(t, 0, MF_POPUP, 2006, 0);
    if (WtInsertMenuItem(t, 0, MF_POPUP, 2006, nAt, "Trade Defaults") < 0)
        WtAddMenuItem(t, 0, MF_POPUP, 2006, "Trade Defaults");
    BuildProfileMenu(t, pPane->m_pTradeDefaults ? TdProfileName(pPane->m_pTradeDefaults) : "", 2006);
}

namespace {
// The owner's default option size, or 0 when the pane has no trade defaults.
int DefaultAmount(CTicketPane* p) { return p->m_pTradeDefaults ? (int)p->m_pTradeDefaults->Flat.nOptSizeDef : 0; }
// Copies the underlying's symbol into the caller's buffer, or "" without a valid underlying. The
// precision limits the read to the symbol field, so it need not end in a zero.
const char* RootOf(const COptionChainView* v, char* psz, size_t n)
{
    psz[0] = 0;
    if (IsSymbolIndex(v->Underlying()))
        snprintf(psz, n, "%.*s", (int)sizeof QBuf[0].szSymbol, QBuf[v->Underlying()].szSymbol);
    return psz;
}
// Hands a leg to a ticket window. SendMessage returns only after the ticket has handled it, so the
// record and the text may be locals of the caller. Without a window nothing is sent.
void SendLegTo(HWND hTicket, const TradeStrategyRec* pRec, const char* pszValue)
{
    if (!hTicket || !pRec)
        return;
    PaneEventRec e = {nullptr, PANE_CHAIN_VIEW, TICKET_EVENT_NEW_LEG, reinterpret_cast<intptr_t>(pszValue),
                      reinterpret_cast<intptr_t>(pRec)};
    SendMessageA(hTicket, UM_SPREADCMD, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
}
} // namespace

// Builds a leg from a cell and sends it to a new ticket or to the active one. A blank row,
// standing in for a missing call or put, is refused here, and a leg that cannot be built opens no
// ticket.
void COptionChainView::SendChainLeg(int nSide, int nFieldId, const tdOptionRow& r, bool bNew)
{
    if (!r.szSymbol[0])
        return;
    char szRoot[32];
    TradeStrategyRec rec;
    if (!BuildTradeStrategyRec(&rec, &r, RootOf(this, szRoot, sizeof szRoot), ChainLegSide(nFieldId), DefaultAmount(this)))
        return;
    rec.iOptionType = nSide == 1 ? TRADE_LEG_PUT : TRADE_LEG_CALL;
    // With bNew the active ticket is not even asked for. Otherwise a new ticket is opened only if
    // none is active, and a minimised one is restored so that the user sees the leg arrive.
    HWND hTicket = bNew ? nullptr : GetActiveSpreadTicket();
    if (!hTicket)
        hTicket = OpenSpreadTicket(m_hOwnerWnd, 0, 0);
    else if (IsIconic(hTicket))
        SendMessageA(hTicket, WM_SYSCOMMAND, SC_RESTORE, 0);
    SendLegTo(hTicket, &rec, nullptr);
}

// Opens a ticket with the three legs of the focused strike. The focused column decides the kind:
// the bid and reversal columns give a reversal, the ask and conversion columns a conversion, and
// other columns do nothing.
void COptionChainView::LaunchConvRevTicket()
{
    if (!m_pStrikes)
        return;
    tdWtCellPos pos = {};
    tdStrikeRow s;
    if (WtGetCellPos(m_pStrikes, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0)
        return;
    int nPhys = WtDo(m_pStrikes, WT_ROW_READAT, pos.row, &s);
    const int f = FieldOfColumn(m_pStrikes, pos.pane, WtFocusColumnIndex(m_pStrikes));
    const bool bReversal = f == CHAIN_FLD_CR_BID || f == CHAIN_FLD_REV_ARB;
    if (nPhys < 0 || (!bReversal && f != CHAIN_FLD_CR_ASK && f != CHAIN_FLD_CONV_ARB))
        return;
    tdOptionRow call, put;
    // Read by physical number, which is common to the three tables; pos.row is only the displayed
    // position.
    if (WtDo(m_pCalls, WT_ROW_READ, nPhys, &call) < 0 || WtDo(m_pPuts, WT_ROW_READ, nPhys, &put) < 0)
        return;
    HWND hTicket = OpenSpreadTicket(m_hOwnerWnd, 0, 0);
    // The same first leg that BuildConvRevLegs puts first, as its multiplier becomes the stock
    // leg's ratio.
    const tdOptionRow& first = bReversal ? call : put;
    const float fMult = IsSymbolIndex(first.iTmp) ? QBuf[first.iTmp].fMultiplier : 0;
    char szRoot[32];
    TradeStrategyRec legs[3];
    int n = BuildConvRevLegs(call, put, !bReversal, RootOf(this, szRoot, sizeof szRoot), m_nUnderlying, fMult,
                             DefaultAmount(this), legs);
    // Option legs go without a value and the stock leg with "Delta", and the stock leg only if
    // both options were built. With a result of 1 the ticket gets the first option alone.
    for (int i = 0; i < n && i < 2; ++i)
        SendLegTo(hTicket, &legs[i], nullptr);
    if (n == 3)
        SendLegTo(hTicket, &legs[2], "Delta");
}

// Reports the clicked option to the ticket that owns the pane as TE_LEG_FROM_CHAIN, unlike
// SendChainLeg, which addresses another ticket window. The owner's defaults can swap the sides of
// Bid and Ask.
void COptionChainView::OnChainDoubleClick(tdWinTableRec* t)
{
    tdOptionRow r;
    if (WtReadEventRow(t, &r) < 0 || !r.szSymbol[0])
        return;
    const int nField = FieldOfColumn(t, t->eventCell.pane, t->eventCell.col);
    char szRoot[32];
    TradeStrategyRec rec;
    if (!BuildTradeStrategyRec(&rec, &r, RootOf(this, szRoot, sizeof szRoot),
                               ChainClickSide(nField, ChainClickSidesReversed(m_pTradeDefaults)), DefaultAmount(this)))
        return;
    rec.iOptionType = t == m_pPuts ? TRADE_LEG_PUT : TRADE_LEG_CALL;
    tdStrikeRow s;
    // The fitted volatility stands in the strike table only. The strike comparison makes sure that
    // the row read there really belongs to the clicked option.
    if (m_pStrikes && WtDo(m_pStrikes, WT_ROW_READ, t->eventCell.row, &s) >= 0 && s.Strike == r.Strike)
        rec.fFittedVol = s.fFittedVol;
    NotifyTicket(this, TE_LEG_FROM_CHAIN, 0, reinterpret_cast<intptr_t>(&rec));
}

// Collects the options to drag and starts the drag only if at least one was found.
void COptionChainView::BeginChainDrag(tdWinTableRec* t)
{
    // Only while the left button is really down (a drag starts from the press).
    if (!(GetKeyState(VK_LBUTTON) & 0x8000))
        return;
    // Items left from an earlier press are dropped, so they do not travel with this drag.
    g_DragDropMgr.ClearItems();
    if (g_DragDropMgr.Dragging())
        return;
    std::vector<tdWinTableRec*> tables;
    // With multiple selection on, a drag takes the selected rows of both tables, so calls and puts
    // can be moved together; otherwise it takes the pressed row only.
    if (WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & 0x200)
        tables = {m_pCalls, m_pPuts};
    else
        tables = {t};
    int nItems = 0;
    for (tdWinTableRec* x : tables) {
        std::vector<int> rows;
        if (x == t && !(WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & 0x200)) {
            rows.push_back(t->eventCell.row);
        } else {
            tdWtCellPos c = {};
            // The selection gives displayed positions, which are turned into physical rows because
            // the read below expects those.
            for (int n = WtGetFirstSelected(x, &c); n >= 0; n = WtGetNextSelected(x, &c))
                rows.push_back(WtGetRowAt(x, c.pane, c.row));
        }
        bool bRowZero = false;
        for (int nPhys : rows) {
            tdOptionRow r;
            if (nPhys < 0 || WtDo(x, WT_ROW_READ, nPhys, &r) < 0 || !r.szSymbol[0])
                continue;
            // Physical row 0 is taken once per table, even if the selection yields it several
            // times.
            if (nPhys == 0 && bRowZero)
                continue;
            bRowZero = bRowZero || nPhys == 0;
            tdOptionDataRec d = {};
            snprintf(d.szSymbol, sizeof d.szSymbol, "%.31s", r.szSymbol);
            d.fStrike = r.Strike;
            d.nType = r.nSide == OPTION_ROW_PUT ? OPTION_TYPE_PUT : OPTION_TYPE_CALL;
            g_DragDropMgr.AddOption(&d);
            ++nItems;
        }
    }
    if (nItems)
        g_DragDropMgr.BeginDrag(Window());
}
