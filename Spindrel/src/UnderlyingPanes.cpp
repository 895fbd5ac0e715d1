// The underlying's symbol and quote panes (see UnderlyingPanes.h).
#include "UnderlyingPanes.h"

#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "OptionChainPane.h"
#include "SpreadTicketWnd.h"
#include "defaults/ProfileSetup.h"
#include "StrategyRec.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"

namespace {

// Drives two child panes of a ticket window that follow one underlying: a quote row in a table,
// and a symbol box with price and name labels. Events from the owning ticket arrive in a static
// OnTicketEvent, which finds the pane object behind the window and hands it the new symbol.
// Setting a symbol drops the old quote subscription and makes a new one that names the pane's
// window and message 0x7FFF; that message then refreshes the row or the labels. In the other
// direction, a choice in the symbol box fills a StrategyRec and passes it to the owner's
// SetStrategy. Both panes build their controls in WM_INITDIALOG, before they subscribe to ticket
// events.
const COLORREF kPaneBack = 0xEEEEEF;
const COLORREF kSymbolPaneGrey = 0x757575;

// Turns a window handle back into its pane object. The dynamic_cast gives null for no user data or
// for a pane of another class, and the Window() comparison rejects an object that does not hold
// this handle, so callers must expect null.
template <class T>
T* PaneOf(HWND h)
{
    auto* p = dynamic_cast<T*>(reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA)));
    return p && p->Window() == h ? p : nullptr;
}

// Colors are COLORREF values with blue in the high byte: 0x0000FF is red and 0xFF0000 is blue.
// CompleteColorIndexes writes nFlags, nNumber and pszName into the table's entry as its flags,
// value and name.
struct QuoteColor {
    COLORREF clrText, clrBack;
    uint32_t nFlags;
    int nNumber;
    const char* pszName;
};
// The position in this array is the table's color index, while nNumber is a separate number stored
// in the entry: index 1 carries number 18. Loops below use the literal 22, so a change in length
// must be made there too.
const QuoteColor kQuoteColors[22] = {
    {0x0000FF, 0xFFFFFF, 0, 1, "Table Defaults"},
    {0x00AA00, 0xFFFFDD, 0, 18, "Pos Price Changes(Sym/Exch)"},
    {0x0000DD, 0xB3FFFF, 0, 13, "Neg Price Changes(Sym/Exch)"},
    {0xFF0000, 0xFFFFFF, 0, 19, "Labels"},
    {0x408840, 0x000000, 2, 0, ""},
    {0xFF3BFF, 0x000000, 2, 0, ""},
    {0xAFAFAF, 0xFFFFFF, 0, 2, "Closed Out Trades"},
    {0x00AA00, 0xFFFFFF, 0, 14, "New High"},
    {0x0000FF, 0xFFFFFF, 0, 15, "New Low"},
    {0x00AA00, 0xFFFFFF, 0, 11, "Last Up"},
    {0x00AA00, 0xFFFFFF, 0, 10, "Last Down"},
    {0x00AA00, 0xFFFFDD, 0, 17, "Pos Price Changes (Change)"},
    {0x0000DD, 0xB3FFFF, 0, 12, "Neg Price Changes (Change)"},
    {0x000000, 0x4297EC, 0, 6, "Express Quote Bid (Bid)"},
    {0x000000, 0x4297EC, 0, 5, "Express Quote Ask (Ask)"},
    {0xFFFFFF, 0xBD5E55, 0, 7, "Imbalance Buy (Bid)"},
    {0xFFFFFF, 0xBD5E55, 0, 8, "Imbalance Sell (Ask)"},
    {0x000000, 0x424912, 0, 4, "Express Bid & Imbal Buy (Bid)"},
    {0x000000, 0x424912, 0, 3, "Express Ask & Imbal Sell (Ask)"},
    {0xFFFFFF, 0x67E31F, 0, 9, "Indication of Interest"},
    {0x000000, 0x00FF00, 2, 16, "News"},
    {0x000000, 0x00FF00, 2, 0, "Highlight Row"},
};
// The order here is the order handed to ShowTableColumnsInOrder. SetupTable also addresses 16052
// and 16088 by number.
const uint32_t kQuoteColumns[] = {16052, 16044, 1277,  16024, 16016, 16020, 16028, 16100,
                                  16012, 16032, 16701, 16268, 17700, 16088, 16269, 17092};

// Gives the feed's text for a symbol index, or an empty string for an index that IsSymbolIndex
// rejects.
void SymbolTextOf(int nIndex, char* psz, size_t n)
{
    // The precision stops the read at the end of the szSymbol array, so a symbol that fills it
    // without a terminating null is still copied correctly.
    snprintf(psz, n, "%.*s", (int)sizeof QBuf[0].szSymbol, IsSymbolIndex(nIndex) ? QBuf[nIndex].szSymbol : "");
}

} // namespace

// ---- the quote pane ----

CUnderlyingQuotePane::CUnderlyingQuotePane(CSpreadTicket* pOwner) : CTicketPane(PANE_UNDERLYING_QUOTE, pOwner)
{
    m_Scheme.Init();
}

CUnderlyingQuotePane::~CUnderlyingQuotePane()
{
    // Quote subscriptions are registered under the window handle, so one call with that handle
    // drops whatever this pane still has.
    if (HWND h = Window())
        UnsubscribeAllQuotes((intptr_t)h);
    if (m_hBrush)
        DeleteObject(m_hBrush);
}

// Loading, reloading from the menu and saving all take the name from here, so they stay on the
// same file for a given owner type.
const char* CUnderlyingQuotePane::SettingsFile() const
{
    return m_nOwnerType == 460 ? "UnderlyingQuote.cfg" : "StwCQuote.cfg";
}

bool CUnderlyingQuotePane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult,
                                     LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE:
        // The table is created with a size of 0 by 0 and gets its real size here. The handle is
        // tested because a size message can come before the table exists.
        if (m_hTable)
            MoveWindow(m_hTable, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        *pResult = 0;
        return true;
    // Without a brush the message is reported as not handled, so a null brush is not offered as
    // the answer.
    case WM_CTLCOLORDLG: *pResult = (LRESULT)m_hBrush; return m_hBrush != nullptr;
    case WM_ERASEBKGND:
        // The table covers the pane and paints itself.
        ExcludeCtrlClip((HDC)wParam, IDC_UNDERLYING_QUOTE_TABLE, hWnd);
        *pResult = 1;
        return true;
    case WM_RBUTTONUP:
        if (m_pTable)
            WtShowPopupMenu(m_pTable);
        *pResult = 0;
        return true;
    case 0x7FFF:
        // lParam carries the symbol index. A message for a symbol the pane no longer shows is
        // ignored, so it cannot fill the row with another symbol's quote.
        if (m_pTable && (int)lParam > 0 && (int)lParam == m_nSymbol) {
            UpdateQuotePageRow((intptr_t)m_hTable, 0, 0, (int)lParam);
            // The scheme is applied after the row update, so that it works on the new values.
            m_Scheme.Apply(m_pTable);
        }
        *pResult = 0;
        return true;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_UNDERLYING_QUOTE_TABLE && m_pTable) {
            if (HIWORD(wParam) == WTN_MENUCOMMAND) {
                int nCmd = WtTakeMenuCommand(m_pTable);
                // The table gets the command first; only a negative result passes it on to the
                // pane's own commands.
                if (WtDoCommand(m_pTable, nCmd) < 0)
                    OnMenuCommand(nCmd);
            } else if (HIWORD(wParam) == WTN_POPUPMENU) {
                // The check mark and the trade defaults submenu are brought up to date at each
                // popup, since the confirmation setting belongs to the owner type and can change
                // elsewhere.
                WtSetMenuItemState(m_pTable, 0, 2007, TicketConfirmationOn(m_nOwnerType) ? MF_CHECKED : MF_UNCHECKED);
                RebuildTradeDefaultsMenu(m_pTable, this);
            }
            *pResult = 0;
            return true;
        }
        break;
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}

// The order matters: base setup first, then the saved settings over it, then the color entries
// completed, because a loaded file can replace what the setup wrote. Events are subscribed only
// after the table is ready.
void CUnderlyingQuotePane::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    m_hBrush = CreateSolidBrush(kPaneBack);
    m_hTable = CreateWindowExA(0, "WinTbl", "CQDataTable", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0, hWnd,
                               (HMENU)(INT_PTR)IDC_UNDERLYING_QUOTE_TABLE,
                               (HINSTANCE)GetWindowLongPtrA(hWnd, GWLP_HINSTANCE), nullptr);
    m_pTable = m_hTable ? WtFromWindow(m_hTable) : nullptr;
    // With no table the pane stays empty and subscribes to no ticket events.
    if (!m_pTable)
        return;
    // The built-in column definitions are loaded only if the table came up without columns.
    if (WtGet(m_pTable, WT_COL_COUNT, 0, nullptr) <= 0)
        WtLoadConfigResource(m_pTable, "CQDataTable");
    SetupTable(false);
    // A negative result means that no saved settings could be loaded, and the second setup pass
    // then applies the default column layout.
    if (WtLoadSettingsIn(m_pTable, SettingsFile(), WT_SETTINGS_COLUMNS, "Save") < 0)
        SetupTable(true);
    CompleteColorIndexes();
    ResolveQuotePageColumns(m_pTable);
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TE_STRATEGY_SET, 1884, TE_SAVE_SETTINGS, TE_SESSION_STATE, TE_LAYOUT_RESTORED})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    m_Scheme.Reload(m_pTable, "CQUOTE");
}

// Runs once with false for colors, mark mode and menu, and again with true only when no settings
// load. The menu items are added in the false branch alone, so the second pass does not add them
// twice.
void CUnderlyingQuotePane::SetupTable(bool bDefaultColumns)
{
    if (bDefaultColumns) {
        WtSetStyle(m_pTable, WtGet(m_pTable, WT_TBL_STYLE, 0, nullptr) & ~0x0D42);
        WtSet(m_pTable, WT_TBL_SETOPTIONS, 0, 0xC4, 0);
    } else {
        DefaultColors();
        WtSetMarkMode(m_pTable);
        AddTicketTableMenu(m_pTable, this, false);
        WtAddMenuItem(m_pTable, 2003, MF_STRING, 2012, "Set All Colors to Blue");
    }
    WtSetColumnDecimals(m_pTable, 16088, 0);
    // The lookup is negative if the column is not in the table, and the flag is then left alone.
    int n = WtFindColumn(m_pTable, 16052, 0);
    if (n >= 0)
        WtSet(m_pTable, WT_COL_SETFLAGS, n, 0x400, 0);
    ShowTableColumnsInOrder(m_pTable, kQuoteColumns, sizeof kQuoteColumns / sizeof *kQuoteColumns);
}

void CUnderlyingQuotePane::DefaultColors()
{
    if (!m_pTable)
        return;
    // Sets text and back colors only; names, flags and numbers are the work of
    // CompleteColorIndexes.
    for (int i = 0; i < 22; ++i)
        WtSetColorIndexColors(m_pTable, i, kQuoteColors[i].clrText, kQuoteColors[i].clrBack);
    WtSetColorPair(m_pTable, WT_COLOR_HEADERGRAD, 2, 0xFEFEFE, 0xDCDDDD);
    WtSetColorPair(m_pTable, WT_COLOR_FOCUSRECT, 1, 0x646464, 0);
    WtSetColorPair(m_pTable, WT_COLOR_GRID, 1, 0xC8C8C8, 0);
    WtSetColorPair(m_pTable, WT_COLOR_HIGHLIGHT, 2, 0x000000, 0xD2D2D2);
    WtSetColorPair(m_pTable, WT_COLOR_HEADERTEXT, 1, 0x545454, 0);
    LOGFONTA lf = {};
    // A positive height asks for the height of the character cell, not of the characters alone.
    lf.lfHeight = 14;
    strcpy(lf.lfFaceName, "Arial");
    WtSetFont(m_pTable, &lf);
    int nOptions = WtGet(m_pTable, WT_TBL_OPTIONS, 0, nullptr);
    // The two masks share no bits, and options outside them are kept: 0x0011 loses 0x0010 and
    // becomes 0x12C5.
    WtSet(m_pTable, WT_TBL_OPTIONS, 0, (nOptions & ~0xE110) | 0x12C4, 0);
    // This mask clears the bits 0x01000D42, which include the 0x0D42 that SetupTable clears for
    // default columns.
    WtSetStyle(m_pTable, WtGet(m_pTable, WT_TBL_STYLE, 0, nullptr) & (int)0xFEFFF2BD);
}

// Gives the 22 entries their fixed names, flags and numbers while keeping the colors that were
// loaded or set. Needed after each load, since a file can bring other values.
void CUnderlyingQuotePane::CompleteColorIndexes()
{
    if (!m_pTable)
        return;
    // Indexes 22 to 63 have no definition in kQuoteColors and are given a null record.
    for (int i = 22; i < 64; ++i)
        WtSetColorIndex(m_pTable, i, nullptr);
    // A loaded entry 1 of number 0 in blue on white (an older "all blue" file) makes every
    // defined entry blue on white: told before the entries take their numbers.
    tdWtColorIndexRec r1;
    const bool bAllBlue = WtGetColorIndex(m_pTable, 1, &r1) >= 0 && r1.value == 0 && r1.text == 0xFF0000 &&
                          r1.back == 0xFFFFFF;
    for (int i = 0; i < 22; ++i) {
        tdWtColorIndexRec r;
        if (WtGetColorIndex(m_pTable, i, &r) < 0)
            continue;
        snprintf(r.name, sizeof r.name, "%.47s", kQuoteColors[i].pszName);
        // Only bit 0 of the entry's own flags survives: flags of 7 on an entry defined with 2
        // become 3, and flags of 6 on one defined with 0 become 0.
        r.flags = (r.flags & 1) | kQuoteColors[i].nFlags;
        r.value = kQuoteColors[i].nNumber;
        WtSetColorIndex(m_pTable, i, &r);
    }
    if (bAllBlue)
        for (int i = 2; i < 22; ++i) {
            tdWtColorIndexRec r;
            if (WtGetColorIndex(m_pTable, i, &r) >= 0)
                WtSetColorIndexColors(m_pTable, i, 0xFF0000, 0xFFFFFF);
        }
}

void CUnderlyingQuotePane::SetAllColorsToBlue()
{
    for (int i = 0; i < 64; ++i) {
        tdWtColorIndexRec r;
        // Stops at the first index that cannot be read, so defined entries must lie together from
        // 0 up.
        if (WtGetColorIndex(m_pTable, i, &r) < 0)
            break;
        WtSetColorIndexColors(m_pTable, i, 0xFF0000, 0xFFFFFF);
    }
    m_Scheme.Refresh(m_pTable);
    WtPaintTable(m_pTable, 1);
}

// Receives the commands that the table itself did not take.
void CUnderlyingQuotePane::OnMenuCommand(int nId)
{
    switch (nId) {
    // Unlike 2004, this also restores the names, flags and numbers of the entries.
    case 2002: DefaultColors(); CompleteColorIndexes(); m_Scheme.Refresh(m_pTable); return;
    case 2004: DefaultColors(); m_Scheme.Refresh(m_pTable); return;
    case 2005:
    case 10070:
        // Both commands read the same saved file again; 2005 limits the load to the colors. The
        // entries are completed afterwards, as in the first load.
        WtLoadSettingsIn(m_pTable, SettingsFile(), nId == 2005 ? WT_SETTINGS_COLORS_ONLY : 3, "Save");
        CompleteColorIndexes();
        m_Scheme.Refresh(m_pTable);
        return;
    case 2006: ShowTicketProfiles(this); return;
    case 2007: ToggleConfirmation(m_nOwnerType); return;
    case 2012: SetAllColorsToBlue(); return;
    case 5080:
        // The scheme's color indexes are taken out before the layout is saved, so a table save
        // made during SaveLayout does not include them. Refresh has to come after the save.
        m_Scheme.RemoveColorIndexes(m_pTable);
        if (m_pOwner)
            m_pOwner->SaveLayout(nullptr, nullptr);
        m_Scheme.Refresh(m_pTable);
        return;
    case 6861: ToggleTicketMenu(this); return;
    default:
        // Numbers from kProfileMenuFirstId up belong to the profile menu; other unknown numbers
        // are ignored.
        if (nId >= kProfileMenuFirstId)
            TicketSetupMenuCmd(this, nId);
        return;
    }
}

// Static, so the pane is found from the target window. The meaning of the record's nData depends
// on the code: a StrategyRec for TE_STRATEGY_SET, symbol text for 1884. Returns -1 when the pane,
// record or table is missing.
LRESULT CUnderlyingQuotePane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    auto* p = PaneOf<CUnderlyingQuotePane>(hTarget);
    const PaneEventRec* r = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || !r || !p->m_pTable)
        return -1;
    switch (nCode) {
    case TE_STRATEGY_SET:
        if (auto* s = reinterpret_cast<const StrategyRec*>(r->nData)) {
            char sz[24];
            snprintf(sz, sizeof sz, "%.19s", s->UnderlySym);
            p->SetUnderlyingSymbol(s->symbolIndex, sz);
        }
        return 0;
    case 1884: p->SetUnderlyingSymbol((int)r->nValue, reinterpret_cast<const char*>(r->nData)); return 0;
    case TE_SAVE_SETTINGS: return WtSaveSettingsIn(p->m_pTable, p->SettingsFile(), 0, "Save") < 0 ? -1 : 0;
    case TE_SESSION_STATE:
        WtSetUserText(p->m_pTable, 0, g_nTicketSessionState ? "<Close>" : "N/A");
        WtPaintTable(p->m_pTable, 1);
        return 0;
    default: return 0;
    }
}

// Resolves the symbol, drops the old subscription, rebuilds the single row and subscribes again.
// If no symbol results, a blank row remains and nothing is subscribed.
void CUnderlyingQuotePane::SetUnderlyingSymbol(int nIndex, const char* pszText)
{
    if (!m_pTable)
        return;
    if (nIndex <= 0) {
        char sz[32] = "";
        snprintf(sz, sizeof sz, "%.31s", pszText ? pszText : "");
        // An index of -1 with the text "ABC" is resolved by SubscribeSymbol, while empty text
        // gives 0. This comes before the comparison below, so text naming the symbol already shown
        // also counts as no change.
        nIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    }
    if (nIndex == m_nSymbol)
        return;
    char szOld[32];
    // Must run before m_nSymbol is overwritten, because the old text is looked up from it. Symbol,
    // window and message match those given to SubscribeQuote.
    if (m_nSymbol > 0) {
        SymbolTextOf(m_nSymbol, szOld, sizeof szOld);
        UnsubscribeQuote(szOld, 0, nullptr, (intptr_t)Window(), 0x7FFF, 0, m_nSymbol);
    }
    WtClearRows(m_pTable, 1);
    m_nSymbol = nIndex;
    QuotePageRow row;
    memset(&row, 0, sizeof row);
    if (nIndex > 0)
        SymbolTextOf(nIndex, row.Symbol, sizeof row.Symbol);
    // The row was just cleared away, so the new one should be number 0, the row that the quote
    // updates write to. Adding at the end is the second try if the insert fails.
    int n = WtInsertRow(m_pTable, 0, &row, WT_POS_TOP);
    if (n < 0)
        n = WtAddRow(m_pTable, 0, &row, WT_POS_END);
    if (n == 0)
        WtSet(m_pTable, WT_ROW_STATE, 0, 0, 0);
    if (nIndex > 0 && IsSymbolIndex(nIndex)) {
        SubscribeQuote(row.Symbol, 0, nullptr, (intptr_t)Window(), 0x7FFF, 0, nIndex);
        // Fills the row at once from what the feed already holds, without waiting for the first
        // 0x7FFF.
        UpdateQuotePageRow((intptr_t)m_hTable, 0, 0, nIndex);
        m_Scheme.Apply(m_pTable);
    }
}

// ---- the symbol pane ----

CUnderlyingSymbolPane::CUnderlyingSymbolPane(CSpreadTicket* pOwner) : CTicketPane(PANE_UNDERLYING_SYMBOL, pOwner) {}

CUnderlyingSymbolPane::~CUnderlyingSymbolPane()
{
    if (HWND h = Window())
        UnsubscribeAllQuotes((intptr_t)h);
    if (m_hBrush)
        DeleteObject(m_hBrush);
    if (m_hPriceFont)
        DeleteObject(m_hPriceFont);
    if (m_hNameFont)
        DeleteObject(m_hNameFont);
}

// Replaces the window procedure of the edit inside the combo, so the pane is two parents up. If
// the pane cannot be found, the saved procedure is out of reach and DefWindowProcA serves instead.
LRESULT CALLBACK CUnderlyingSymbolPane::EditProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    HWND hCombo = GetParent(h);
    auto* p = PaneOf<CUnderlyingSymbolPane>(GetParent(hCombo));
    WNDPROC pfn = p ? p->m_pfnEditProc : DefWindowProcA;
    // Claims Enter for the edit; otherwise the dialog's keyboard handling would take it for the
    // default button.
    if (p && m == WM_GETDLGCODE && w == VK_RETURN)
        return DLGC_WANTALLKEYS;
    if (p && (m == WM_KEYDOWN || m == WM_CHAR) && w == VK_RETURN) {
        // Enter takes the typed symbol as a choice from the list: found or added, selected.
        if (m == WM_KEYDOWN) {
            char sz[32] = "";
            GetWindowTextA(hCombo, sz, sizeof sz);
            CharUpperA(sz);
            char* t = TrimRight(TrimLeft(sz));
            if (t[0]) {
                // A start of -1 searches the whole list, so a symbol typed again does not get a
                // second entry.
                int n = (int)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)t);
                if (n < 0)
                    n = (int)SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)t);
                SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)n, 0);
                // CB_SETCURSEL sends no CBN_SELCHANGE, so the choice has to be reported directly.
                p->OnChoice();
            }
        }
        return 0;
    }
    return CallWindowProcA(pfn, h, m, w, l);
}

bool CUnderlyingSymbolPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult,
                                      LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_CTLCOLORDLG: *pResult = (LRESULT)m_hBrush; return m_hBrush != nullptr;
    case WM_CTLCOLORSTATIC:
        // The price and name labels: grey on white.
        SetTextColor((HDC)wParam, kSymbolPaneGrey);
        SetBkColor((HDC)wParam, RGB(255, 255, 255));
        *pResult = (LRESULT)GetStockObject(WHITE_BRUSH);
        return true;
    // The labels are read from the current m_nSymbol, so a late message for an earlier symbol does
    // no harm.
    case 0x7FFF: RefreshLabels(); *pResult = 0; return true;
    case WM_ERASEBKGND: {
        // The combo paints itself; the rest of the pane in the labels' grey.
        HDC hdc = (HDC)wParam;
        ExcludeCtrlClip(hdc, IDC_UNDERLYING_COMBO, hWnd);
        RECT rc;
        GetClientRect(hWnd, &rc);
        if (HBRUSH hGrey = CreateSolidBrush(kSymbolPaneGrey)) {
            FillRect(hdc, &rc, hGrey);
            DeleteObject(hGrey);
        }
        *pResult = 1;
        return true;
    }
    case WM_RBUTTONUP: {
        HMENU hMenu = CreatePopupMenu();
        AppendTicketMenu(hMenu, m_nOwnerType);
        const int nCmd = TrackPaneMenu(hWnd, hMenu, lParam);
        // The confirmation toggle is handled on the spot. Other choices go back through
        // WM_COMMAND, where 5080 is taken here and the rest by the base class; 0 means nothing was
        // chosen.
        if (nCmd == 2007)
            ToggleConfirmation(m_nOwnerType);
        else if (nCmd)
            SendMessageA(hWnd, WM_COMMAND, (WPARAM)nCmd, 0);
        *pResult = 0;
        return true;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_UNDERLYING_COMBO && HIWORD(wParam) == CBN_SELCHANGE) {
            OnChoice();
            *pResult = 0;
            return true;
        }
        if (LOWORD(wParam) == 5080) {
            if (m_pOwner)
                m_pOwner->SaveLayout(nullptr, nullptr);
            return true;
        }
        break;
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}

bool CUnderlyingSymbolPane::DoDataExchange(FieldBinding*, int, int, int)
{
    // Attached once only; if the combo is missing or Attach fails, the flag stays false and the
    // next exchange tries again.
    if (!m_bComboBound)
        if (HWND hCombo = GetDlgItem(Window(), IDC_UNDERLYING_COMBO))
            m_bComboBound = m_Combo.Attach(hCombo) != 0;
    return true;
}

void CUnderlyingSymbolPane::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    m_hBrush = CreateSolidBrush(kPaneBack);
    HWND hCombo = GetDlgItem(hWnd, IDC_UNDERLYING_COMBO);
    // 31 characters and the terminating null fill the 32-byte buffers that the symbol text is read
    // into.
    SendMessageA(hCombo, CB_LIMITTEXT, 31, 0);
    // The old procedure is kept because EditProc passes on to it whatever it does not handle
    // itself.
    if (HWND hEdit = FindWindowExA(hCombo, nullptr, "Edit", nullptr))
        m_pfnEditProc = (WNDPROC)SetWindowLongPtrA(hEdit, GWLP_WNDPROC, (LONG_PTR)EditProc);
    HINSTANCE hInst = (HINSTANCE)GetWindowLongPtrA(hWnd, GWLP_HINSTANCE);
    m_hPriceFont = CreateFontA(22, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    m_hNameFont = CreateFontA(14, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HWND hPrice = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 112, 12, 78, 20, hWnd,
                                  (HMENU)(INT_PTR)IDC_UNDERLYING_PRICE, hInst, nullptr);
    HWND hName = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 8, 37, 170, 26, hWnd,
                                 (HMENU)(INT_PTR)IDC_UNDERLYING_NAME, hInst, nullptr);
    SendMessageA(hPrice, WM_SETFONT, (WPARAM)m_hPriceFont, 0);
    SendMessageA(hName, WM_SETFONT, (WPARAM)m_hNameFont, 0);
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TE_STRATEGY_SET, TE_WINDOW_COMPLETE})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
}

LRESULT CUnderlyingSymbolPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    auto* p = PaneOf<CUnderlyingSymbolPane>(hTarget);
    const PaneEventRec* r = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || !r)
        return -1;
    if (nCode == TE_STRATEGY_SET) {
        auto* s = reinterpret_cast<const StrategyRec*>(r->nData);
        if (!s)
            return -1;
        char sz[24];
        snprintf(sz, sizeof sz, "%.19s", s->UnderlySym);
        // Selecting the symbol in the list does not lead to OnChoice, so an event from the ticket
        // does not set off another new strategy.
        p->SetSymbolPaneSymbol(s->symbolIndex, sz, true);
    } else if (nCode == TE_WINDOW_COMPLETE) {
        HWND hCombo = GetDlgItem(hTarget, IDC_UNDERLYING_COMBO);
        PostMessageA(hCombo, WM_SETFOCUS, 0, 0);
        SetFocus(hCombo);
    }
    return 0;
}

// Leaves m_nSymbol as it is; callers give it a new value straight afterwards.
void CUnderlyingSymbolPane::Unsubscribe()
{
    if (m_nSymbol > 0) {
        char sz[32];
        SymbolTextOf(m_nSymbol, sz, sizeof sz);
        UnsubscribeQuote(sz, 0, nullptr, (intptr_t)Window(), 0x7FFF, 0, m_nSymbol);
    }
}

void CUnderlyingSymbolPane::RefreshLabels()
{
    HWND h = Window();
    if (!h || m_nSymbol <= 0 || !IsSymbolIndex(m_nSymbol))
        return;
    char sz[64];
    // QExt can be null, and the name is then shown empty.
    snprintf(sz, sizeof sz, "%.39s", QExt ? QExt[m_nSymbol].szCompanyName : "");
    SetDlgItemTextA(h, IDC_UNDERLYING_NAME, sz);
    // Two decimals with a minimum width of 3: 7.5 is shown as "7.50".
    snprintf(sz, sizeof sz, "%3.02f", (double)QBuf[m_nSymbol].fLast);
    SetDlgItemTextA(h, IDC_UNDERLYING_PRICE, sz);
}

// Shows a symbol given by index or, for an index of 0 or less, by text. It changes this pane only
// and sets no strategy; that is left to OnChoice.
void CUnderlyingSymbolPane::SetSymbolPaneSymbol(int nIndex, const char* pszText, bool bSelectInList)
{
    HWND h = Window();
    // An index of 0 or less never counts as the same symbol, because the text may name another
    // one.
    if (nIndex == m_nSymbol && nIndex > 0)
        return;
    Unsubscribe();
    m_nSymbol = nIndex;
    SetDlgItemTextA(h, IDC_UNDERLYING_PRICE, "");
    SetDlgItemTextA(h, IDC_UNDERLYING_NAME, "");
    if (m_nSymbol <= 0 && pszText && pszText[0]) {
        char sz[32];
        snprintf(sz, sizeof sz, "%.31s", pszText);
        m_nSymbol = SubscribeSymbol(sz);
    }
    HWND hCombo = GetDlgItem(h, IDC_UNDERLYING_COMBO);
    if (m_nSymbol > 0 && IsSymbolIndex(m_nSymbol)) {
        char sz[32];
        SymbolTextOf(m_nSymbol, sz, sizeof sz);
        if (bSelectInList) {
            int n = (int)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sz);
            if (n < 0)
                n = (int)SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)sz);
            SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)n, 0);
        }
        SubscribeQuote(sz, 0, nullptr, (intptr_t)h, 0x7FFF, 0, m_nSymbol);
        RefreshLabels();
    } else if (bSelectInList) {
        // A selection of -1 also clears the text in the combo's edit.
        SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)-1, 0);
    }
}

// Takes the selected item as the new underlying, subscribes to it and sets a new strategy.
// Choosing the symbol already shown is not cut short: it sets a new strategy too.
void CUnderlyingSymbolPane::OnChoice()
{
    HWND h = Window();
    HWND hCombo = GetDlgItem(h, IDC_UNDERLYING_COMBO);
    const int nSel = (int)SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    // Items left empty are taken out, but for the first one.
    for (int i = (int)SendMessageA(hCombo, CB_GETCOUNT, 0, 0) - 1; i >= 1; --i) {
        // The loop runs from the last item down, so a deletion does not shift the items still to
        // be visited. The selected item is kept even if blank.
        if (i == nSel)
            continue;
        char sz[64] = "";
        // The length leaves out the terminating null, so it must be below 64 for the text to fit.
        if (SendMessageA(hCombo, CB_GETLBTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof sz)
            SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
        if (!TrimRight(TrimLeft(sz))[0])
            SendMessageA(hCombo, CB_DELETESTRING, (WPARAM)i, 0);
    }
    // Read again because deletions can move the selection: with item 3 selected, removing item 1
    // leaves the same text at 2.
    const int nNow = (int)SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (nNow < 0)
        return;
    char szText[64] = "";
    if (SendMessageA(hCombo, CB_GETLBTEXTLEN, (WPARAM)nNow, 0) < (LRESULT)sizeof szText)
        SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)nNow, (LPARAM)szText);
    // Has to come before m_nSymbol is set to 0, since it works from the old index.
    Unsubscribe();
    m_nSymbol = 0;
    SetDlgItemTextA(h, IDC_UNDERLYING_PRICE, "");
    SetDlgItemTextA(h, IDC_UNDERLYING_NAME, "");
    char* t = TrimRight(TrimLeft(szText));
    t[31] = 0;
    if (t[0])
        m_nSymbol = SubscribeSymbol(t);
    if (m_nSymbol > 0 && IsSymbolIndex(m_nSymbol)) {
        char sz[32];
        SymbolTextOf(m_nSymbol, sz, sizeof sz);
        SubscribeQuote(sz, 0, nullptr, (intptr_t)h, 0x7FFF, 0, m_nSymbol);
        RefreshLabels();
    }
    StrategyRec rec;
    InitStrategyRec(&rec);
    // m_nSymbol is final before SetStrategy runs, so a TE_STRATEGY_SET that comes back with the
    // same valid index ends early in SetSymbolPaneSymbol.
    rec.symbolIndex = m_nSymbol;
    if (m_nSymbol > 0 && IsSymbolIndex(m_nSymbol))
        snprintf(rec.UnderlySym, sizeof rec.UnderlySym, "%.19s", QBuf[m_nSymbol].szSymbol);
    else
        GetWindowTextA(hCombo, rec.UnderlySym, 20);
    rec.ExpChecks = m_pOwner ? m_pOwner->m_nExpChecks : 15;
    if (m_pOwner)
        m_pOwner->SetStrategy(nullptr, &rec);
    // The record is local, so its legs are released here once SetStrategy has returned.
    FreeStrategyLegs(&rec);
}
