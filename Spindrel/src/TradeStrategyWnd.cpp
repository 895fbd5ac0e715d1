// The legs pane of the strategy legs host: the legs table and its editing rules, the leg
// buttons, the trade mode and the saved-strategy choice (the host is in TradeStrategyHost.cpp).
#include "TradeStrategyWnd.h"
#include "TradeStrategyParts.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <time.h>

#include "SpreadTicket.h"
#include "SpreadRoutes.h"
#include "SpreadTicketWnd.h"
#include "TradeDetailsWnd.h"
#include "TradeSettingWnd.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "feed/RecordArray.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/TextFit.h"
#include "WinTbl.h"

namespace {

// Shared background of the labels, buttons and dialog. m_hBrush and WM_ERASEBKGND paint with the
// same colour, so the drawn controls leave no visible box around themselves.
const COLORREF kBack = RGB(239, 238, 238);
const COLORREF kLabelText = RGB(50, 50, 50);
enum { IDC_TYPE_LABEL = 55010, IDC_MODE = 1056, IDC_SAVED = 1068 };

// The 25 columns a new table shows, in order.
const uint32_t kShownColumns[] = {1187,  1289,  1282,  1024,  1283,  16016, 16020, 16024, 16028,
                                  16012, 17320, 17321, 17322, 17323, 17324, 1083,  1084,  1085,
                                  1086,  1087,  1088,  1089,  1090,  16032, 16096};

// A missing table counts as zero rows, so loops over the rows simply do nothing when the table
// window could not be created.
int TableRows(tdWinTableRec* t) { return t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0; }

// Starting amount and ratio of a leg: 100 for a cash leg, 1 for an option leg. EditedCell falls
// back to it for a negative amount and for a ratio edited in trade mode 1.
int DefaultAmount(const TradeStrategyRec& r) { return IsCashLeg(r) ? 100 : 1; }

} // namespace

// nKey1 is used as the message number, nKey2 as wParam and nKey3 as lParam. The call waits until
// the window has handled the message.
int __cdecl LegQuoteChanged(intptr_t nUser, int nKey1, int nKey2, int nKey3)
{
    // The window may have been destroyed while the feed still holds its handle; the change is then
    // dropped.
    if (IsWindow((HWND)nUser))
        SendMessageA((HWND)nUser, (UINT)nKey1, (WPARAM)nKey2, (LPARAM)nKey3);
    return 0;
}

// ---- the legs pane ----

CTradeStrategyPane::CTradeStrategyPane(CTradeStrategyHost* pHost) : CTicketPane(PANE_TRADE_STRATEGY), m_pHost(pHost)
{
    // The list starts with five zeroed records. An empty szSymbol is what marks a row as unused
    // throughout this class, so a new row must be zeroed before it is shown.
    m_aRows.resize(kMinLegRows);
    memset(m_aRows.data(), 0, m_aRows.size() * sizeof(TradeStrategyRec));
}

CTradeStrategyPane::~CTradeStrategyPane() = default;

// Builds the controls at placeholder sizes, then the table, then the event subscriptions. Layout
// comes last because it positions all of them, and WtLoadSettings has to follow SetupTable, or the
// defaults would overwrite the user's saved table settings.
void CTradeStrategyPane::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    m_nPaneId = PANE_TRADE_STRATEGY;
    m_hBrush = CreateSolidBrush(kBack);
    const bool bMain = MainWindow();
    auto label = [&](CDrawLabel& l, int nId, const char* psz, int nHeight) {
        m_Panel.AddLabel(&l, hWnd, nId, psz, 0, 0, 10, 15, DCF_VISIBLE, kBack, kLabelText, kBack);
        l.SetFontFace("Arial", nHeight, FW_BOLD);
    };
    // Buttons start disabled. UpdateButtons enables them once there is a leg to act on.
    auto button = [&](CDrawButton& b, int nId, const char* psz) {
        m_Panel.AddButton(&b, hWnd, nId, psz, 0, 0, 10, 22, DCF_VISIBLE | DCF_DISABLED, kBack, RGB(254, 254, 254),
                          RGB(40, 40, 40));
        b.SetFontFace("MS Sans Serif", 15, FW_BOLD);
    };
    label(m_Title, 1069, "Trade Strategy", 16);
    label(m_CostValue, 1075, " 0.00", 14);
    label(m_CostLabel, 1076, "Total Order Cost: ", 14);
    label(m_TypeLabel, IDC_TYPE_LABEL, "Type:", 14);
    button(m_Delete, 1070, "Delete Leg");
    button(m_Clear, 1071, bMain ? "Clear Strategy" : "Clear");
    button(m_Flip, 1073, bMain ? "Flip All Legs" : "Flip All");
    button(m_Ticket, 1136, "Ticket");
    button(m_Save, 1074, "");
    m_Save.SetIcon(MAKEINTRESOURCEA(3001), 16, 16);
    m_Panel.AddCheckBox(&m_Individually, hWnd, 1072, "Send Trade(s) Individually", 0, 0, 180, 15, DCF_VISIBLE, kBack,
                        kLabelText, kBack);
    m_Individually.SetFontFace("Arial", 14, FW_BOLD);
    // Outside the main window the title, Ticket and Save are created all the same and only hidden,
    // so the rest of the code can use them without asking which window it is in.
    if (!bMain) {
        m_Title.Show(SW_HIDE);
        m_Ticket.Show(SW_HIDE);
        m_Save.Show(SW_HIDE);
    }
    HWND hTbl = CreateWindowExA(0, "WinTbl", "OP_TradeStrategyWinTbl", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10,
                                hWnd, (HMENU)(intptr_t)IDC_LEGS_TABLE, GetModuleHandleA(nullptr), nullptr);
    // m_pTable stays null when the window could not be created, which is why the methods that use
    // the table test it first.
    m_pTable = hTbl ? WtFromWindow(hTbl) : nullptr;
    if (hTbl)
        SetWindowTextA(hTbl, "Trade Strategy Table");
    SetupTable();
    if (m_pTable)
        WtLoadSettings(m_pTable, LegTableSettingsFile(m_nOwnerType), 2);
    // The mode list is there from the start (disabled until a leg is added).
    SendDlgItemMessageA(hWnd, IDC_MODE, CB_RESETCONTENT, 0, 0);
    if (!bMain)
        for (const char* psz : {"Buy Write", "Delta", "Delta Neutral"})
            SendDlgItemMessageA(hWnd, IDC_MODE, CB_ADDSTRING, 0, (LPARAM)psz);
    EnableWindow(GetDlgItem(hWnd, IDC_MODE), FALSE);
    ShowWindow(GetDlgItem(hWnd, IDC_SAVED), bMain ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_MODE), bMain ? SW_HIDE : SW_SHOW);
    m_TypeLabel.Show(bMain ? SW_HIDE : SW_SHOW);
    // This first entry is a prompt and not a strategy. KeepSavedChoice puts it back whenever
    // nothing else is chosen.
    SendDlgItemMessageA(hWnd, IDC_SAVED, CB_ADDSTRING, 0, (LPARAM) "Load Strategy...");
    SendDlgItemMessageA(hWnd, IDC_SAVED, CB_SETCURSEL, 0, 0);
    // Owner type 490 shows its legs read-only: WriteRow, UpdateButtons and SpinCell test the same
    // number.
    if (m_nOwnerType == 490)
        m_Individually.Enable(FALSE);
    // All these codes go to the one static handler, which finds the pane again through the window
    // handle. A code handled in OnTicketEvent but absent from this list would not arrive by this
    // route.
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TE_STRATEGY_SET, TE_TRADE_DEFAULTS, TE_SEND_INDIVIDUALLY, TE_SELECT_LEG, TE_REPRICE,
                          TE_SELECTED_LEG, TE_TRADE_MODE, TE_LOAD_FROM_SCREEN, 2012, 2013, TE_ROUTE_CHANGED, TE_ACCOUNT_CHANGED, 1852,
                          TE_ORDER_TYPE_STATE, TE_FEED_UNDERLYING, TE_SAVED_STRATEGY})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    if (m_pOwner)
        SubscribeLegSymbolCommand(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    Layout(rc.right, rc.bottom);
}

// Sets colours, font, options and the column order back to the defaults. It also runs again on
// menu command 2002, so it must not rely on the table being new, and it ends by writing the rows
// again.
void CTradeStrategyPane::SetupTable()
{
    tdWinTableRec* t = m_pTable;
    if (!t)
        return;
    WtSetColorPair(t, WT_COLOR_ALTROWS, 2, RGB(236, 242, 253), RGB(255, 255, 255));
    WtSetColorPair(t, WT_COLOR_DEFAULT, 2, RGB(255, 255, 255), RGB(250, 100, 100));
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, RGB(100, 100, 100), 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(254, 254, 254), RGB(221, 221, 220));
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(200, 200, 200), 0);
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, RGB(84, 84, 84), 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(50, 150, 50), RGB(210, 210, 210));
    // Leg colours: 1 selling, 3 buying, 2 a cell the mode makes read-only, 4 a missing quote.
    const COLORREF aText[] = {RGB(0, 0, 0), RGB(190, 30, 30), RGB(120, 120, 120), RGB(30, 30, 190), RGB(0, 0, 0)};
    const COLORREF aBack[] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(225, 225, 225), RGB(255, 255, 255),
                              RGB(255, 230, 120)};
    // The position in the two arrays is the colour index that RowColours passes to WtSetCellColor,
    // so the entries cannot be reordered on their own.
    for (int i = 0; i < 5; ++i) {
        tdWtColorIndexRec e = {};
        e.text = aText[i];
        e.back = aBack[i];
        e.flags = 4;
        WtSetColorIndex(t, i, &e);
    }
    LOGFONTA lf = {};
    lf.lfHeight = 14;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSet(t, WT_TBL_SETOPTIONS, 0, 0x4 | 0x40 | 0x80 | 0x100, 0);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x10 | 0x200 | 0x1000 | 0x2000 | 0x4000, 0);
    WtSetColumnValue2(t, 0, 1024, 1.0f);
    WtSetColumnValue2(t, 0, 1289, 1.0f);
    // Initial user text of the table; SetCloseText switches it between this and "N/A".
    WtSetUserText(t, 0, "<Close>");
    int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
    // Every column is hidden first, so that one missing from kShownColumns stays hidden even if
    // earlier settings had shown it.
    for (int i = 0; i < nCols; i++)
        WtSet(t, WT_COL_SETFLAGS, i, WT_CF_HIDDEN, 0);
    // Columns are placed from left to right. Moving a column to position k leaves positions 0 to
    // k-1 as they are, so those already placed keep their order. A field the table does not have
    // is passed over.
    for (size_t k = 0; k < sizeof kShownColumns / sizeof kShownColumns[0]; k++)
        for (int i = 0; i < nCols; i++) {
            tdWtColumnRec* c = WtGetColumnRec(t, 0, i);
            if (!c || c->fieldId != kShownColumns[k])
                continue;
            WtSet(t, WT_COL_CLEARFLAGS, i, WT_CF_HIDDEN, 0);
            // The source is the column's current display position, read afresh from its record,
            // because earlier moves may have shifted it.
            WtMoveColumn(t, 0, c->displayPos, (int)k);
            break;
        }
    WriteAll();
}

// Places the controls for a client area of w by h. The main window has a title strip, so its
// buttons start at 23 instead of 2, and the two windows differ in which combo box they place.
void CTradeStrategyPane::Layout(int w, int h)
{
    const bool bMain = MainWindow();
    const int y = bMain ? 23 : 2;
    if (bMain) {
        m_Title.SetPos(0, 0, w, 21, 0);
        m_Delete.SetPos(4, y, 76, 22, 0);
        m_Clear.SetPos(86, y, 94, 22, 0);
        m_Flip.SetPos(186, y, 85, 22, 0);
        m_Ticket.SetPos(277, y, 85, 22, 0);
        // The fixed position takes over where the right-aligned one would run into the buttons. At
        // w = 531 the button is at 501, and at 530 or less it stays at 501, so nothing jumps at
        // the limit. The combo box below does the same at 370.
        m_Save.SetPos(w > 530 ? w - 30 : 501, y, 23, 22, 0);
        if (HWND hc = GetDlgItem(Window(), IDC_SAVED))
            SetWindowPos(hc, nullptr, w > 530 ? w - 161 : 370, y, 125, 200, SWP_NOZORDER);
    } else {
        m_Delete.SetPos(4, y, 76, 22, 0);
        m_Clear.SetPos(83, y, 40, 22, 0);
        m_Flip.SetPos(126, y, 50, 22, 0);
        if (HWND hc = GetDlgItem(Window(), IDC_MODE)) {
            // In a narrow pane the list is moved to a fixed place and keeps its present size; only
            // the wide case sets a width.
            if (w > 330) SetWindowPos(hc, nullptr, w - 113, y, 110, 200, SWP_NOZORDER);
            else SetWindowPos(hc, nullptr, 210, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        }
        m_TypeLabel.SetPos(w > 330 ? w - 146 : 179, y + 4, 30, 15, 0);
    }
    // Both windows end up with the same bottom line. For h = 200 the main table is 130 high and
    // starts at 47, the other is 151 high and starts at 26, and both end at 177 with the check box
    // at 180. Below h = 71 the main table has no height and the other keeps 21.
    int nTable = (h < 71 ? 0 : h - 70) + (bMain ? 0 : 21);
    if (m_pTable)
        SetWindowPos(GetDlgItem(Window(), IDC_LEGS_TABLE), nullptr, 0, y + 24, w, nTable, SWP_NOZORDER);
    int y2 = y + nTable + 27;
    m_Individually.SetPos(5, y2, 180, 15, 0);
    // The cost label follows the right edge down to w = 390, where w - 200 gives 190, and then
    // stops there so that it does not slide over the check box, which ends at 185.
    int e = w >= 390 ? w - 200 : 190;
    m_CostLabel.SetPos(e, y2, 95, 13, 0);
    m_CostValue.SetPos(e + 115 - 20, y2, 105, 13, 0);
    // Runs after the SetPos calls, since fitting the captions depends on the final button sizes.
    FitDrawnCaptions(&m_Panel);
    RECT rc = {0, h - 60, w, h};
    InvalidateRect(Window(), &rc, TRUE);
}

// Colours one row in layers: first the whole row by side, then the single cells that stand out.
// The order matters, because the row colour written last would wipe out the missing-quote and
// read-only marks.
void CTradeStrategyPane::RowColours(int nRow)
{
    if (!m_pTable || nRow < 0 || nRow >= (int)m_aRows.size())
        return;
    const TradeStrategyRec& r = m_aRows[nRow];
    // Rows of m_aRows follow display order, while the cell functions take the table's own row
    // number. A negative result means that the row is not in the table.
    int nPhys = WtDisplayToRow(m_pTable, 0, nRow);
    if (nPhys < 0)
        return;
    int nIndex = IsBuyLeg(r) ? 3 : 1;
    int nCols = WtGet(m_pTable, WT_COL_COUNT, 0, nullptr);
    for (int i = 0; i < nCols; ++i)
        if (tdWtColumnRec* c = WtGetColumnRec(m_pTable, 0, i))
            WtSetCellColor(m_pTable, 0, nPhys, (int)c->fieldId, nIndex);
    // Only a row with a symbol can miss a quote; without this test the empty rows would be marked
    // too, since their bid and ask are 0.
    if (r.szSymbol[0] && m_pTradeDefaults && TdHighlightNoBidAsk(m_pTradeDefaults)) {
        if (r.fBid == 0) WtSetCellColor(m_pTable, 0, nPhys, 16016, 4);
        if (r.fAsk == 0) WtSetCellColor(m_pTable, 0, nPhys, 16020, 4);
    }
    if (!GetSendIndividually(this))
        WtSetCellColor(m_pTable, 0, nPhys, 1283, 2);
    if (m_pTradeDefaults && TdQuantityMode(m_pTradeDefaults))
        WtSetCellColor(m_pTable, 0, nPhys, 1024, 2);
}

// Copies one record to the table, adding rows as needed, and then sets which cells can be edited
// and their colours. Changes to m_aRows become visible only through this method, so whoever
// changes a record has to call it or WriteAll.
void CTradeStrategyPane::WriteRow(int nRow)
{
    if (!m_pTable || nRow < 0 || nRow >= (int)m_aRows.size())
        return;
    // A copy, because the table shows the ratio without its sign: a stored -2 appears as 2 while
    // m_aRows keeps -2 at this point.
    TradeStrategyRec r = m_aRows[nRow];
    r.iRatio = r.iRatio < 0 ? -r.iRatio : r.iRatio;
    // Rows are added until nRow exists. With two rows in the table and nRow = 4, three are added.
    // A failed add ends the method, as the loop could otherwise run for ever.
    while (TableRows(m_pTable) <= nRow)
        if (WtAddRow(m_pTable, 0, &r, WT_POS_END) < 0)
            return;
    WtWriteRowAt(m_pTable, 0, nRow, &r);
    const bool bEditable = r.szSymbol[0] && m_nOwnerType != 490;
    // Column -1 sets the whole row, so this has to come before LockModeCells; the other way round
    // it would open the cells just locked.
    WtEnableRowEdit(m_pTable, 0, WtDisplayToRow(m_pTable, 0, nRow), -1, bEditable ? 1 : 0);
    if (bEditable)
        LockModeCells(nRow);
    RowColours(nRow);
    InvalidateRect(GetDlgItem(Window(), IDC_LEGS_TABLE), nullptr, FALSE);
}

bool CTradeStrategyPane::QuantityModeOn() const
{
    return m_pTradeDefaults && TdQuantityMode(m_pTradeDefaults);
}

// Closes cells that the current mode decides. It never opens one, so the caller must first enable
// the row or column, or a cell locked under an earlier mode stays locked.
void CTradeStrategyPane::LockModeCells(int nRow)
{
    if (!m_pTable || nRow < 0 || nRow >= (int)m_aRows.size())
        return;
    const int nPhys = WtDisplayToRow(m_pTable, 0, nRow);
    // With a hedging route the cash leg's size follows from the hedge, so both its ratio and its
    // amount are closed. Quantity mode closes only the amount, but on every leg.
    const bool bHedged = m_bEquityDeltaAdj && IsCashLeg(m_aRows[nRow]);
    for (int nField : {1289, 1024})
        if (bHedged || (nField == 1024 && QuantityModeOn())) {
            int nCol = WtFindColumn(m_pTable, nField, 0);
            if (nCol >= 0)
                WtEnableRowEdit(m_pTable, 0, nPhys, nCol, 0);
        }
    // A leg has a price of its own only when the legs go one by one at a limit order type.
    if (!GetSendIndividually(this) || m_bMarketLocked) {
        int nCol = WtFindColumn(m_pTable, 1283, 0);
        if (nCol >= 0)
            WtEnableRowEdit(m_pTable, 0, nPhys, nCol, 0);
    }
}

// Brings the amount column in line with the quantity mode after the trade defaults change. The
// column flags and the cells of each row are both set, as the rows carry their own edit state.
void CTradeStrategyPane::ApplyQuantityMode()
{
    if (!m_pTable || m_nOwnerType == 490)
        return;
    const int nCol = WtFindColumn(m_pTable, 1024, 0);
    if (nCol < 0)
        return;
    const int nRows = TableRows(m_pTable);
    if (QuantityModeOn()) {
        // An amount being typed is dropped: the strategy quantity decides it now.
        if (m_pTable->editing && m_pTable->edit.col == nCol)
            WtEndEdit(m_pTable, 0);
        for (int i = 0; i < nRows; ++i)
            WtEnableRowEdit(m_pTable, 0, WtDisplayToRow(m_pTable, 0, i), nCol, 0);
        WtSet(m_pTable, WT_COL_CLEARFLAGS, nCol, WT_CF_EDIT | 0x4, 0);
    } else {
        WtSet(m_pTable, WT_COL_SETFLAGS, nCol, WT_CF_EDIT | 0x4, 0);
        for (int i = 0; i < nRows; ++i) {
            // Only rows with a leg are opened again. LockModeCells then closes the amount of a
            // hedged cash leg once more, which the line before it has just opened.
            const bool bEditable = i < (int)m_aRows.size() && m_aRows[i].szSymbol[0];
            WtEnableRowEdit(m_pTable, 0, WtDisplayToRow(m_pTable, 0, i), nCol, bEditable ? 1 : 0);
            if (bEditable)
                LockModeCells(i);
        }
    }
    InvalidateRect(GetDlgItem(Window(), IDC_LEGS_TABLE), nullptr, FALSE);
}

// Makes the table match m_aRows: surplus rows go from the end, then each record is written. The
// table may hold more rows than the list after a leg was deleted.
void CTradeStrategyPane::WriteAll()
{
    if (!m_pTable)
        return;
    // The count is read again on each pass, and a failed delete leaves the loop, since the count
    // would then never fall.
    while (TableRows(m_pTable) > (int)m_aRows.size())
        if (WtDeleteRowAt(m_pTable, 0, TableRows(m_pTable) - 1) < 0)
            break;
    for (int i = 0; i < (int)m_aRows.size(); ++i)
        WriteRow(i);
}

// The opposite direction of WriteAll: takes the table's values into m_aRows. It must run before
// EditedCell, which expects the edited value to be in the record already. Rows beyond the shorter
// of the two lists are left alone.
void CTradeStrategyPane::ReadTable()
{
    if (!m_pTable)
        return;
    int n = TableRows(m_pTable);
    for (int i = 0; i < n && i < (int)m_aRows.size(); ++i)
        WtReadRowAt(m_pTable, 0, i, &m_aRows[i]);
}

// Replaces a leg in place or inserts one. A row past the end is added at the end in both cases:
// with five rows, nRow = 7 becomes the sixth row. Unlike AppendLeg it sends no TE_LEGS_CHANGED.
int CTradeStrategyPane::SetLeg(int nRow, const TradeStrategyRec& r, bool bInsert)
{
    if (nRow < 0)
        return -1;
    if (!bInsert && nRow < (int)m_aRows.size())
        m_aRows[nRow] = r;
    else
        m_aRows.insert(m_aRows.begin() + (nRow < (int)m_aRows.size() ? nRow : (int)m_aRows.size()), r);
    // The table keeps five rows at least: an empty row past them goes with an insert.
    if (bInsert && (int)m_aRows.size() > kMinLegRows && !m_aRows.back().szSymbol[0])
        m_aRows.pop_back();
    LogEvent("Spindrel: Add New Leg: Symbol: %s, Exp: %d, Strike: %f, Type: %d", r.szSymbol, r.iExpDate,
             (double)r.fStrike, r.iOptionType);
    WriteAll();
    UpdateButtons();
    return nRow;
}

// Adds behind the last row, empty rows included. After TE_STRATEGY_SET has emptied the list the
// first leg lands in row 0; behind the five blank rows it would land in row 5.
int CTradeStrategyPane::AppendLeg(const TradeStrategyRec& r)
{
    m_aRows.push_back(r);
    WriteAll();
    UpdateButtons();
    NotifyTicket(this, TE_LEGS_CHANGED, 3, 0);
    return (int)m_aRows.size() - 1;
}

// Sets the buttons and the mode list from the rows, the selection and the owner type. Call it
// after any change to one of these, as nothing here tracks them by itself.
void CTradeStrategyPane::UpdateButtons()
{
    // Row 0 stands for the whole list: the strategy counts as empty when its first row has no
    // symbol. The test for an empty vector is needed because TE_STRATEGY_SET leaves no rows at
    // all.
    const bool bAny = !m_aRows.empty() && m_aRows[0].szSymbol[0];
    const bool bEdit = m_nOwnerType != 490;
    m_Clear.Enable(bAny && bEdit);
    m_Flip.Enable(bAny && bEdit);
    m_Ticket.Enable(bAny && bEdit);
    m_Delete.Enable(bEdit && m_nSelected >= 0 && m_nSelected < (int)m_aRows.size() && m_aRows[m_nSelected].szSymbol[0]);
    // The mode list is enabled here only for owner type 470, and not while the legs go one by one
    // without the trade default asking for it. In that case the state set by OnSendIndividually is
    // left as it is.
    if (m_nOwnerType == 470 && bAny && !(GetSendIndividually(this) && !(m_pTradeDefaults && TdSendLegsIndividually(m_pTradeDefaults))))
        EnableWindow(GetDlgItem(Window(), IDC_MODE), TRUE);
    if (!bAny || !bEdit)
        EnableWindow(GetDlgItem(Window(), IDC_MODE), FALSE);
}

bool CTradeStrategyPane::ButtonEnabled(int nId) const
{
    // An id other than these four gives a null pointer and so the answer false.
    const CDrawButton* p = nId == 1070 ? &m_Delete : nId == 1071 ? &m_Clear : nId == 1073 ? &m_Flip : nId == 1136 ? &m_Ticket : nullptr;
    return p && !p->IsDisabled();
}

// Returns the pane to five blank rows with no selection and no trade mode. bNotify is false when
// the caller does not want the ticket told of the change.
void CTradeStrategyPane::ClearLegs(bool bNotify)
{
    LogEvent("Spindrel: Clear Legs Button Pressed");
    if (m_pTable)
        WtClearRows(m_pTable, 0);
    m_aRows.assign(kMinLegRows, TradeStrategyRec());
    memset(m_aRows.data(), 0, m_aRows.size() * sizeof(TradeStrategyRec));
    // Reset before UpdateButtons, which would otherwise judge Delete by a row that no longer holds
    // a leg.
    m_nSelected = -1;
    WriteAll();
    UpdateButtons();
    // Selecting by message does not send CBN_SELCHANGE, so clearing the list does not run
    // ChooseTradeMode and add a stock leg again.
    SendDlgItemMessageA(Window(), IDC_MODE, CB_SETCURSEL, (WPARAM)-1, 0);
    if (bNotify)
        NotifyTicket(this, TE_LEGS_CHANGED, 5, 0);
    if (m_pOwner)
        m_pOwner->SetTradeMode(0);
}

// Removes one leg, moves those below it up and fills the list to five rows again. A row without a
// symbol is ignored, so Delete on a blank line changes nothing.
void CTradeStrategyPane::DeleteLeg(int nRow)
{
    if (nRow < 0 || nRow >= (int)m_aRows.size() || !m_aRows[nRow].szSymbol[0])
        return;
    // The copy outlives the erase: the notification passes its address and the log line at the end
    // reads it.
    TradeStrategyRec r = m_aRows[nRow];
    m_aRows.erase(m_aRows.begin() + nRow);
    // The trade modes rest on the cash leg, so without it the mode goes back to 0 and the list
    // shows no choice.
    if (IsCashLeg(r)) {
        SendDlgItemMessageA(Window(), IDC_MODE, CB_SETCURSEL, (WPARAM)-1, 0);
        if (m_pOwner) m_pOwner->SetTradeMode(0);
    }
    NotifyTicket(this, TE_LEGS_CHANGED, 1, reinterpret_cast<intptr_t>(&r));
    // Five rows less one leaves four, so one blank row is added; six less one needs none. This
    // happens after the notification, so during it the list can be one row short.
    while ((int)m_aRows.size() < kMinLegRows) {
        m_aRows.push_back(TradeStrategyRec());
        memset(&m_aRows.back(), 0, sizeof(TradeStrategyRec));
    }
    m_nSelected = -1;
    WriteAll();
    NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
    LogEvent("Spindrel: Delete Leg: Symbol: %s, Exp: %d, Strike: %f, Type: %d", r.szSymbol, r.iExpDate,
             (double)r.fStrike, r.iOptionType);
    UpdateButtons();
}

// Turns every buy into a sell and the reverse. The Greeks carry the sign of the side, so they are
// negated along with it, and the totals are computed afterwards because they depend on both.
void CTradeStrategyPane::FlipAll()
{
    LogEvent("Spindrel: Flip All Legs Button Pressed");
    for (TradeStrategyRec& r : m_aRows) {
        if (!r.szSymbol[0]) continue;
        snprintf(r.szSide, sizeof r.szSide, "%s", FlippedSide(r.szSide));
        tdOptionCalcRec& c = r.Row.Opm;
        c.Delta = -c.Delta, c.Gamma = -c.Gamma, c.Rho = -c.Rho, c.Theta = -c.Theta, c.Vega = -c.Vega;
        // The underlying's last price goes into the totals; 0 is passed when there is no host or
        // no valid underlying.
        ComputeLegTotals(&r, m_pHost && IsSymbolIndex(m_pHost->Underlying()) ? QBuf[m_pHost->Underlying()].fLast : 0);
    }
    WriteAll();
    NotifyTicket(this, TE_FLIPPED, 0, 0);
    NotifyTicket(this, TE_LEGS_CHANGED, 6, 0);
    NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
    // Quantities are worked out again only when the legs go one by one.
    if (GetSendIndividually(this))
        NotifyTicket(this, TE_RECALC_QTY, 0, 0);
}

// Applies the rules for a cell the user has just changed. The record already holds the new value,
// so the old side is known only from m_cLastSide and the old ratio only from m_nRatioBase. The
// reference r is used again after the notifications, so their handlers must not add or remove rows
// here.
void CTradeStrategyPane::EditedCell(int nRow, int nFieldId)
{
    if (nRow < 0 || nRow >= (int)m_aRows.size())
        return;
    TradeStrategyRec& r = m_aRows[nRow];
    const bool bOdd = m_pTradeDefaults && m_pTradeDefaults->Flat.bOddLot;
    const int nDefault = DefaultAmount(r);
    const int nMode = GetTicketTradeMode(this);
    bool bSideChanged = false;
    if (nFieldId == 1289) {
        // In trade mode 1 the ratio is fixed, so the entry is replaced by the default: 100 for a
        // cash leg, 1 for an option.
        if (nMode == 1) {
            r.iRatio = nDefault;
        } else {
            if (r.iRatio < 1) r.iRatio = 1;
            // The amount is scaled from the former ratio, so m_nRatioBase may be moved on only
            // after this call. It then serves as the base for the next edit of the same leg.
            r.iAmount = AmountForRatio(m_aRows.data(), nRow, r.iRatio, m_nRatioBase, bOdd);
            m_nRatioBase = r.iRatio;
            LogEvent("Spindrel: Ratio Changed. Amount is now: %d, Leg: %d", r.iAmount, nRow + 1);
        }
    } else if (nFieldId == 1024) {
        if (r.iAmount < 0) r.iAmount = nDefault;
        // Without odd lots a cash leg is cut down to full hundreds by whole-number division: 250
        // becomes 200 and 99 becomes 0.
        if (IsCashLeg(r) && !bOdd) r.iAmount = r.iAmount / 100 * 100;
        if (IsCashLeg(r) && r.szSide[0] == 'S')
            NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
        LogEvent("Spindrel: Amount Changed. Amount: %d, Leg: %d", r.iAmount, nRow + 1);
    } else if (nFieldId == 1187) {
        char cOld = m_cLastSide;
        snprintf(r.szSide, sizeof r.szSide, "%s", ValidLegSide(r, r.szSide, MainWindow()));
        // True only when the leg crossed between selling and buying. From 'S' to a buy both sides
        // of the comparison are true, from a buy to a sell both are false. Going from one buying
        // side to another gives false and true, so the Greeks keep their sign.
        if (cOld && r.szSide[0] != cOld && (cOld == 'S') == IsBuyLeg(r)) {
            tdOptionCalcRec& c = r.Row.Opm;
            c.Delta = -c.Delta, c.Gamma = -c.Gamma, c.Rho = -c.Rho, c.Theta = -c.Theta, c.Vega = -c.Vega;
            bSideChanged = true;
            NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
        }
        m_cLastSide = r.szSide[0];
        LogEvent("Spindrel: Side Changed. Side is now: %s, Leg: %d", r.szSide, nRow + 1);
    } else if (nFieldId == 1283) {
        // Marks the price as the user's own. TE_REPRICE, a market order type and turning off
        // individual sending clear the mark again.
        r.iUserModifiedPrice = 1;
    }
    ComputeLegTotals(&r, m_pHost && IsSymbolIndex(m_pHost->Underlying()) ? QBuf[m_pHost->Underlying()].fLast : 0);
    WriteAll();
    NotifyTicket(this, TE_LEGS_CHANGED, 6, 0);
    (void)bSideChanged;
}

// Handles a step of the spin buttons for amount and ratio; other fields, owner type 490 and the
// amount in quantity mode are refused. The return value tells whether anything changed.
bool CTradeStrategyPane::SpinCell(int nRow, int nFieldId, int nDir)
{
    if (m_nOwnerType == 490 || nRow < 0 || nRow >= (int)m_aRows.size() || (nFieldId != 1024 && nFieldId != 1289))
        return false;
    const bool bOdd = m_pTradeDefaults && m_pTradeDefaults->Flat.bOddLot;
    const int nMode = GetTicketTradeMode(this);
    bool bDone;
    if (nFieldId == 1024) {
        if (m_pTradeDefaults && TdQuantityMode(m_pTradeDefaults))
            return false;
        bDone = SpinLegQuantity(m_aRows.data(), (int)m_aRows.size(), nRow, nDir,
                                GetMarketSizeIncrement(m_pTradeDefaults, 3), bOdd, nMode);
    } else {
        bDone = SpinLegRatio(m_aRows.data(), (int)m_aRows.size(), nRow, nDir, bOdd, nMode);
    }
    if (!bDone)
        return false;
    const float fUnder = m_pHost && IsSymbolIndex(m_pHost->Underlying()) ? QBuf[m_pHost->Underlying()].fLast : 0;
    // The step functions get the whole list and not just the row, so the totals of every leg are
    // computed again.
    for (TradeStrategyRec& r : m_aRows)
        if (r.szSymbol[0]) ComputeLegTotals(&r, fUnder);
    WriteAll();
    if (nFieldId == 1289)
        NotifyTicket(this, TE_LEGS_CHANGED, 6, 0);
    else
        NotifyTicket(this, TE_RECALC_QTY, 0, 0);
    return true;
}

void CTradeStrategyPane::SetCostText(const char* pszText, COLORREF clr)
{
    m_CostValue.SetColors(clr, kBack);
    m_CostValue.SetText(pszText);
}

std::string CTradeStrategyPane::CostText()
{
    char sz[64] = "";
    m_CostValue.GetText(sz, sizeof sz);
    return sz;
}

void CTradeStrategyPane::SetCloseText(bool bClosed)
{
    if (m_pTable) {
        WtSetUserText(m_pTable, 0, bClosed ? "<Close>" : "N/A");
        InvalidateRect(GetDlgItem(Window(), IDC_LEGS_TABLE), nullptr, FALSE);
    }
}

// Rebuilds the mode choices, which depend on the legs present and on whether the account can
// hedge, and then restores the selection.
void CTradeStrategyPane::FillModeList()
{
    HWND hc = GetDlgItem(Window(), IDC_MODE);
    char szShown[32] = "";
    // Read before the reset, which empties the box. The text is needed when the ticket's mode has
    // no name.
    GetWindowTextA(hc, szShown, sizeof szShown);
    SendMessageA(hc, CB_RESETCONTENT, 0, 0);
    // Without a host the summary says no legs, and -1 means that there is no cash row.
    LegSummary s = m_pHost ? m_pHost->Summary() : LegSummary{0, 0, 0, -1};
    const char* apsz[4];
    for (int i = 0, n = TradeModeChoices(s, m_bAccountHedging, apsz); i < n; ++i)
        SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)apsz[i]);
    const char* pszMode = TradeModeName(GetTicketTradeMode(this));
    SelectTradeModeText(pszMode[0] ? pszMode : szShown);
}

// Selects a mode by its text and adds the text if the list lacks it, so a mode from a loaded
// strategy can be shown even when it is not among the current choices. An empty text clears the
// selection and does not enable the list.
void CTradeStrategyPane::SelectTradeModeText(const char* pszText)
{
    HWND hc = GetDlgItem(Window(), IDC_MODE);
    if (!pszText || !pszText[0]) {
        SendMessageA(hc, CB_SETCURSEL, (WPARAM)-1, 0);
        return;
    }
    int i = (int)SendMessageA(hc, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText);
    if (i < 0)
        i = (int)SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)pszText);
    SendMessageA(hc, CB_SETCURSEL, (WPARAM)i, 0);
    if (m_nOwnerType == 470)
        EnableWindow(hc, TRUE);
}

// Carries out the user's choice of a mode. With a cash leg present the mode is set and the leg is
// adjusted; without one a stock leg on the underlying is built for the mode and sent to the ticket
// to be added.
void CTradeStrategyPane::ChooseTradeMode(const char* pszText)
{
    if (!pszText || !pszText[0] || !m_pHost)
        return;
    LegSummary s = m_pHost->Summary();
    if (s.nCashRow >= 0) {
        if (m_pOwner) m_pOwner->SetTradeMode(TradeModeByName(pszText));
        NotifyTicket(this, TE_ADD_CASH_LEG, TradeModeByName(pszText), 0);
        return;
    }
    const int nUnder = m_pHost->Underlying();
    if (!IsSymbolIndex(nUnder))
        return;
    TradeStrategyRec r = ModeStockLeg(QBuf[nUnder].szSymbol, nUnder, pszText);
    // Both pointers refer to memory that lives only during this call, so the receiver has to copy
    // what it wants to keep.
    NotifyTicket(this, TE_ADD_LEG, reinterpret_cast<intptr_t>(pszText), reinterpret_cast<intptr_t>(&r));
}

// Accepts or refuses the switch to sending legs one by one. On refusal the owner's setting is put
// back to its former value and nothing in the rows changes.
void CTradeStrategyPane::OnSendIndividually(int bOn)
{
    LegSummary s = m_pHost ? m_pHost->Summary() : LegSummary{0, 0, 0, -1};
    if (bOn && s.nCashRow >= 0) {
        ShowMessageBox(Window(), "You must delete the cash leg prior to choosing this setting.", "Trade Strategy Error", MB_OK);
        LogEvent("Spindrel: Error: You must delete the cash leg prior to choosing this setting.");
        m_pOwner->SetSendIndividually(0);
        return;
    }
    // A cash leg takes up one of five places, so four options may stand beside it. With no cash
    // leg five options pass and six are refused.
    int nAllowed = s.nCashRow >= 0 ? 4 : 5;
    if (!bOn && s.nOptions > nAllowed) {
        char sz[96];
        snprintf(sz, sizeof sz, "You may only have %i option legs prior to choosing this setting.", 5);
        ShowMessageBox(Window(), sz, "Trade Strategy Error", MB_OK);
        LogEvent("Spindrel: Error: You may only have 4 option legs prior to choosing this setting.");
        m_pOwner->SetSendIndividually(1);
        return;
    }
    // The check box follows the setting only here, once both tests have passed.
    m_Individually.SetValue(bOn);
    if (bOn && m_pTradeDefaults && !TdSendLegsIndividually(m_pTradeDefaults))
        EnableWindow(GetDlgItem(Window(), IDC_MODE), FALSE);
    // Legs sent together have no prices of their own, so the prices and their user marks are
    // dropped before the rows are written.
    if (!bOn)
        for (TradeStrategyRec& r : m_aRows)
            r.fPrice = 0, r.iUserModifiedPrice = 0;
    WriteAll();
    // Sending one by one works on a selected leg, so the first is selected when there is none.
    if (bOn && s.nOptions > 0 && m_nSelected < 0)
        NotifyTicket(this, TE_SELECT_LEG, 0, 0);
    NotifyTicket(this, TE_RECALC_QTY, 0, 0);
}

// Adapts the cash leg and the mode to the chosen route. While legs go one by one the route is
// ignored and m_bEquityDeltaAdj keeps its last value.
void CTradeStrategyPane::OnRouteChosen(int nFlags, const tdRouteEntry* pEntry)
{
    if (GetSendIndividually(this))
        return;
    // No entry counts as a route without hedging.
    m_bEquityDeltaAdj = pEntry && IsHedgingRoute(*pEntry);
    if (m_nOwnerType != 490 && m_pTable) {
        const bool bEditable = !m_bEquityDeltaAdj;
        for (int nField : {1289, 1024}) {
            int nCol = WtFindColumn(m_pTable, nField, 0);
            for (int i = 0; nCol >= 0 && i < (int)m_aRows.size(); ++i)
                if (m_aRows[i].szSymbol[0] && IsCashLeg(m_aRows[i]))
                    WtEnableRowEdit(m_pTable, 0, WtDisplayToRow(m_pTable, 0, i), nCol, bEditable ? 1 : 0);
        }
    }
    if (m_nOwnerType != 470)
        return;
    HWND hc = GetDlgItem(Window(), IDC_MODE);
    char szShown[32] = "";
    GetWindowTextA(hc, szShown, sizeof szShown);
    const bool bEmpty = SendMessageA(hc, CB_GETCOUNT, 0, 0) <= 0;
    // Leaves a single choice in the list and selects it. The selection is made by message, so the
    // mode itself still has to be set by the lines that follow each call.
    auto only = [&](const char* pszMode) {
        SendMessageA(hc, CB_RESETCONTENT, 0, 0);
        SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)pszMode);
        SendMessageA(hc, CB_SETCURSEL, 0, 0);
    };
    if (bEmpty && m_bEquityDeltaAdj) {
        only("Delta Adj. Hedged");
        ChooseTradeMode("Delta Adj. Hedged");
        return;
    }
    // The text shown is compared so that a ticket already in the hedged mode is not switched a
    // second time.
    if (nFlags == 32 && m_bEquityDeltaAdj && strcmp(szShown, "Delta Adj. Hedged") != 0) {
        only("Delta Adj. Hedged");
        // The hedge is the stock leg: without one the order would go without its hedge, so the
        // leg is added here as choosing the mode adds it.
        if (m_pHost && m_pHost->Summary().nCashRow < 0) {
            ChooseTradeMode("Delta Adj. Hedged");
        } else {
            if (m_pOwner) m_pOwner->SetTradeMode(5);
            NotifyTicket(this, TE_ADD_CASH_LEG, 5, 0);
        }
    } else if (!m_bEquityDeltaAdj && GetTicketTradeMode(this) == 5) {
        // Mode 5 needs a hedging route. When the new route is not one, the ticket falls back to
        // mode 3 and the cash leg is worked out again for it.
        only("Delta Neutral");
        if (m_pOwner) m_pOwner->SetTradeMode(3);
        NotifyTicket(this, TE_ADD_CASH_LEG, 3, 0);
    }
}

// Kept for FillModeList, which passes it on when it asks for the possible modes.
void CTradeStrategyPane::OnAccountChosen(int nAccountId)
{
    m_bAccountHedging = AccountHasHedgingRoute(nAccountId, "TradeStrategyWnd", 2808);
}

// Runs each time the list drops down, so newly saved strategies appear. The reset also removes the
// prompt and the selection; KeepSavedChoice restores an entry on closing.
void CTradeStrategyPane::FillSavedStrategies()
{
    HWND hc = GetDlgItem(Window(), IDC_SAVED);
    SendMessageA(hc, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : StrategyIdentifiers(nullptr))
        SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)name.c_str());
}

// Makes sure that the box shows something after it closes: the chosen name, or the prompt if
// nothing was chosen.
void CTradeStrategyPane::KeepSavedChoice()
{
    HWND hc = GetDlgItem(Window(), IDC_SAVED);
    char sz[128] = "Load Strategy...";
    const LRESULT i = SendMessageA(hc, CB_GETCURSEL, 0, 0);
    // The length excludes the ending zero, so up to 127 characters fit in the buffer. A longer
    // name is not copied and the prompt is used instead.
    if (i >= 0 && SendMessageA(hc, CB_GETLBTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof sz)
        SendMessageA(hc, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
    LRESULT k = SendMessageA(hc, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sz);
    if (k < 0)
        k = SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)sz);
    SendMessageA(hc, CB_SETCURSEL, (WPARAM)k, 0);
}

void CTradeStrategyPane::SelectSavedStrategy(const char* pszName)
{
    HWND hc = GetDlgItem(Window(), IDC_SAVED);
    // One entry or none means that only the prompt is there and the names have not been read yet.
    if (SendMessageA(hc, CB_GETCOUNT, 0, 0) <= 1)
        FillSavedStrategies();
    const LRESULT i = pszName && *pszName ? SendMessageA(hc, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszName) : CB_ERR;
    // An empty or unknown name selects nothing, and KeepSavedChoice then shows the prompt.
    SendMessageA(hc, CB_SETCURSEL, (WPARAM)(i == CB_ERR ? -1 : i), 0);
    KeepSavedChoice();
}

// Takes over the underlying delivered by the feed. A null symbol means that the request failed,
// and the ticket is closed.
void CTradeStrategyPane::OnFeedUnderlying(const char* pszSymbol)
{
    if (!pszSymbol) {
        ShowMessageBox(Window(), "Error occurred\nWindow will be closed!", "External Spread Tkt Error", MB_OK);
        // Posted, not sent, so that the window closes after this handler has returned.
        if (m_hOwnerWnd)
            PostMessageA(m_hOwnerWnd, WM_CLOSE, 0, 0);
        return;
    }
    char sz[32];
    snprintf(sz, sizeof sz, "%.31s", pszSymbol);
    const int n = SubscribeSymbol(sz);
    if (!IsSymbolIndex(n)) {
        ShowMessageBox(Window(), "Error occurred", "Trade Strategy Error", MB_OK);
        return;
    }
    if (m_pHost)
        m_pHost->SetUnderlying(n);
    // The root goes into every row, the blank ones too.
    for (TradeStrategyRec& r : m_aRows)
        snprintf(r.szRoot, sizeof r.szRoot, "%s", sz);
    WriteAll();
}

// Static receiver for all ticket events. It gets the pane from the window's user data and goes on
// only if that pane still belongs to this window.
LRESULT CTradeStrategyPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CTradeStrategyPane* p = PaneOfTarget<CTradeStrategyPane>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    // Handled before the test for a missing record, because here a missing record is itself a
    // message: OnFeedUnderlying reports the error for a null symbol.
    if (p && p->Window() == hTarget && (int)nCode == TE_FEED_UNDERLYING)
        p->OnFeedUnderlying(e ? reinterpret_cast<const char*>(e->nData) : nullptr);
    if (!p || p->Window() != hTarget || !e)
        return 0;
    switch ((int)nCode) {
    // Leaves the list with no rows, not five blank ones, so that the legs appended next start at
    // row 0.
    case TE_STRATEGY_SET:
        if (p->m_pTable) WtClearRows(p->m_pTable, 0);
        p->m_aRows.clear();
        p->m_nSelected = -1;
        break;
    case TE_TRADE_DEFAULTS:
        p->ApplyQuantityMode();
        p->WriteAll();
        break;
    case TE_ROUTE_CHANGED: p->OnRouteChosen((int)e->nValue, reinterpret_cast<const tdRouteEntry*>(e->nData)); break;
    case TE_ACCOUNT_CHANGED: if (e->nValue) p->OnAccountChosen((int)e->nValue); break;
    case TE_SEND_INDIVIDUALLY: p->OnSendIndividually((int)e->nData); break;
    case TE_SELECT_LEG:
        // An index past the end clears the selection.
        p->m_nSelected = (int)e->nData < (int)p->m_aRows.size() ? (int)e->nData : -1;
        p->UpdateButtons();
        break;
    case TE_REPRICE:
        for (TradeStrategyRec& r : p->m_aRows) r.iUserModifiedPrice = 0;
        break;
    // A question and not a notice: the caller passes addresses that receive the leg and its row.
    // Without a selection row 0 is reported. With no rows the leg is left untouched but the row is
    // still written.
    case TE_SELECTED_LEG: {
        int n = p->m_nSelected >= 0 ? p->m_nSelected : 0;
        if (auto* pOut = reinterpret_cast<TradeStrategyRec*>(e->nValue))
            if (n < (int)p->m_aRows.size()) *pOut = p->m_aRows[n];
        if (auto* pn = reinterpret_cast<int32_t*>(e->nData)) *pn = n;
        break;
    }
    case 1852: {
        // The selected leg's own price, set from the trade settings (legs sent one by one).
        const int n = p->m_nSelected >= 0 ? p->m_nSelected : 0;
        const float* pf = reinterpret_cast<const float*>(e->nData);
        // An unchanged price is skipped, so the leg is not marked as the user's own for a value it
        // already had.
        if (pf && n < (int)p->m_aRows.size() && p->m_aRows[n].szSymbol[0] && p->m_aRows[n].fPrice != *pf) {
            p->m_aRows[n].fPrice = *pf;
            p->m_aRows[n].iUserModifiedPrice = 1;
            p->WriteRow(n);
        }
        break;
    }
    case TE_SAVED_STRATEGY:
        if (p->MainWindow()) p->SelectSavedStrategy(reinterpret_cast<const char*>(e->nData));
        break;
    case TE_ORDER_TYPE_STATE:
        // Legs sent one by one: a market order type takes the legs' own prices away and locks
        // their Lmt/Mkt cells; a limit type gives the cells back.
        if (!GetSendIndividually(p) || p->m_nOwnerType == 490) {
            // The lock matters only for legs sent one by one. In the other case LockModeCells
            // closes the price cells anyway, through its first test.
            p->m_bMarketLocked = false;
            break;
        }
        p->m_bMarketLocked = (e->nData & 8) != 0;
        if (p->m_bMarketLocked)
            for (TradeStrategyRec& r : p->m_aRows)
                r.fPrice = 0, r.iUserModifiedPrice = 0;
        // Writing the rows applies the new lock, as WriteRow opens each leg's row and
        // LockModeCells then reads m_bMarketLocked.
        p->WriteAll();
        break;
    case TE_TRADE_MODE:
        if (!p->MainWindow()) {
            p->FillModeList();
            // Done after the list is filled, because FillModeList selects the ticket's present
            // mode while the event names the one to show.
            p->SelectTradeModeText(TradeModeName((int)e->nData));
        }
        break;
    case TE_LOAD_FROM_SCREEN:
        if (!p->MainWindow())
            if (auto* s = reinterpret_cast<StrategyRec*>(e->nData)) {
                char sz[32] = "";
                GetDlgItemTextA(hTarget, IDC_MODE, sz, sizeof sz);
                snprintf(s->TradeType, sizeof s->TradeType, "%.31s", sz);
            }
        break;
    // Until the feed answers, a leg carries its entry number as its symbol. For entry 17 every row
    // whose symbol is "17" gets the real name and a new subscription.
    case 2012: {
        // A leg symbol the feed found for an entry number.
        char szNo[16];
        snprintf(szNo, sizeof szNo, "%d", (int)e->nValue);
        const char* pszSym = reinterpret_cast<const char*>(e->nData);
        bool bAny = false;
        for (int i = 0; pszSym && i < (int)p->m_aRows.size(); ++i) {
            TradeStrategyRec& r = p->m_aRows[i];
            if (strcmp(r.szSymbol, szNo) != 0) continue;
            int nOld = r.iTaskSymId;
            snprintf(r.szSymbol, sizeof r.szSymbol, "%.31s", pszSym);
            char sz[32];
            snprintf(sz, sizeof sz, "%.19s", r.szSymbol);
            r.iTaskSymId = SubscribeSymbol(sz);
            p->WriteRow(i);
            NotifyTicket(p, TE_LEGS_CHANGED, 7, 0);
            // The former subscription number is saved before it is overwritten; only a positive
            // one is given back.
            if (nOld > 0) NotifyTicket(p, TE_UNSUBSCRIBE_LEG, i, nOld);
            NotifyTicket(p, TE_SUBSCRIBE_LEG, i, r.iTaskSymId);
            bAny = true;
        }
        if (bAny) p->UpdateButtons();
        break;
    }
    // The entry could not be resolved. The loop stops at the first matching row, so the user sees
    // one message even if several legs share the entry.
    case 2013: {
        char szNo[16];
        snprintf(szNo, sizeof szNo, "%d", (int)e->nData);
        for (const TradeStrategyRec& r : p->m_aRows)
            if (strcmp(r.szSymbol, szNo) == 0) {
                char sz[160];
                snprintf(sz, sizeof sz, "%s %s %s", "Unknown option component:", r.szDescription,
                         "\nPlease close Ticket window!");
                ShowMessageBox(hTarget, sz, "Trade Strategy Error", MB_OK);
                break;
            }
        break;
    }
    default: break;
    }
    return 0;
}

bool CTradeStrategyPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    // The drawn buttons and labels see each message first, and one they handle goes no further.
    if (m_Panel.m_hHost) {
        int bHandled = 0;
        LRESULT lr = m_Panel.WndProc(uMsg, wParam, lParam, DPW_ALL, nullptr, &bHandled);
        if (bHandled) {
            *pResult = lr;
            return true;
        }
    }
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE: Layout(LOWORD(lParam), HIWORD(lParam)); *pResult = 0; return true;
    case WM_DESTROY:
        if (m_hBrush) DeleteObject(m_hBrush);
        m_hBrush = nullptr;
        // False lets the remaining handling of WM_DESTROY continue after the brush is gone.
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: *pResult = (LRESULT)m_hBrush; return true;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hWnd, &rc);
        HBRUSH h = CreateSolidBrush(kBack);
        FillRect((HDC)wParam, &rc, h);
        DeleteObject(h);
        *pResult = 1;
        return true;
    }
    case PM_SET_LEG: if (e && e->nData) *pResult = SetLeg((int)e->nValue, *reinterpret_cast<const TradeStrategyRec*>(e->nData), false); return true;
    case PM_INSERT_LEG: if (e && e->nData) *pResult = SetLeg((int)e->nValue, *reinterpret_cast<const TradeStrategyRec*>(e->nData), true); return true;
    case PM_APPEND_LEG: if (e && e->nData) *pResult = AppendLeg(*reinterpret_cast<const TradeStrategyRec*>(e->nData)); return true;
    // Replaces a record only within the existing rows; unlike PM_SET_LEG it never makes the list
    // longer.
    case PM_WRITE_ROW:
        if (e && e->nData && e->nValue >= 0 && e->nValue < (intptr_t)m_aRows.size()) {
            m_aRows[e->nValue] = *reinterpret_cast<const TradeStrategyRec*>(e->nData);
            WriteRow((int)e->nValue);
        }
        *pResult = 0;
        return true;
    case PM_NEW_UNDERLYING:
        if (e) m_nSymbol = (int)e->nValue;
        // Filling the list can enable it through SelectTradeModeText, so the line that disables it
        // has to come afterwards. A new underlying starts without legs, and the list waits for the
        // first one.
        if (m_nOwnerType == 470) FillModeList();
        EnableWindow(GetDlgItem(hWnd, IDC_MODE), FALSE);
        ClearLegs(e && e->nData);
        *pResult = 0;
        return true;
    case WM_COMMAND: {
        int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        switch (nId) {
        case 1070: DeleteLeg(m_nSelected); return true;
        case 1071: ClearLegs(true); return true;
        case 1073: FlipAll(); return true;
        case 1072:
            if (m_pOwner) m_pOwner->SetSendIndividually(m_Individually.m_nValue ? 1 : 0);
            return true;
        case IDC_SAVED:
            if (nCode == CBN_DROPDOWN) FillSavedStrategies();
            else if (nCode == CBN_CLOSEUP) KeepSavedChoice();
            else break;
            return true;
        case 1136:
            // Opens a second ticket with a copy of the strategy on screen. SendMessage returns
            // only when the new window has processed the record, so its legs can be freed right
            // after.
            if (HWND hNew = OpenSpreadTicket(nullptr, 0, 0)) {
                StrategyRec s;
                InitStrategyRec(&s);
                LoadFromScreen(&s, m_hOwnerWnd, -2);
                s.symbolIndex = m_pHost ? m_pHost->Underlying() : 0;
                SendMessageA(hNew, UM_LOADSTRATEGY, 0, reinterpret_cast<LPARAM>(&s));
                FreeStrategyLegs(&s);
            }
            return true;
        case IDC_MODE:
            if (nCode == CBN_DROPDOWN) FillModeList();
            if (nCode == CBN_SELCHANGE) {
                char sz[32] = "";
                int i = (int)SendDlgItemMessageA(hWnd, IDC_MODE, CB_GETCURSEL, 0, 0);
                if (i >= 0) SendDlgItemMessageA(hWnd, IDC_MODE, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
                ChooseTradeMode(sz);
            }
            return true;
        case 2007: ToggleConfirmation(m_nOwnerType); return true;
        case 5080:
            if (m_pOwner) m_pOwner->SaveLayout(nullptr, nullptr);
            return true;
        case IDC_LEGS_TABLE:
            // The choices depend on the leg being edited. The side is remembered now, before the
            // edit, because EditedCell needs it to see whether the leg changed direction.
            if (nCode == WTN_EDITLIST) {
                tdWtCellPos pos = {};
                WtGetCellPos(m_pTable, WT_CELL_EDIT, &pos);
                if (pos.row >= 0 && pos.row < (int)m_aRows.size()) {
                    WtSetNextChoices(m_pTable, LegSideChoices(m_aRows[pos.row], MainWindow()));
                    m_cLastSide = m_aRows[pos.row].szSide[0];
                }
            } else if (nCode == WTN_EDITSTORED) {
                tdWtCellPos pos = {};
                WtGetCellPos(m_pTable, WT_CELL_FOCUS, &pos);
                // The focus holds a display position: the column shown there.
                tdWtColumnRec* c = WtGetColumnRec(m_pTable, 0, WtFocusColumnIndex(m_pTable));
                // The stored value is so far only in the table; EditedCell works on m_aRows, so
                // the rows are read first.
                ReadTable();
                EditedCell(pos.row, c ? (int)c->fieldId : 0);
            } else if (nCode == WTN_FOCUSCHANGED) {
                tdWtCellPos pos = {};
                WtGetCellPos(m_pTable, WT_CELL_FOCUS, &pos);
                if (pos.row >= 0 && pos.row < (int)m_aRows.size()) {
                    // Moving the focus selects the leg and also takes its ratio and side as the
                    // starting values for the next edit.
                    m_nSelected = pos.row;
                    m_nRatioBase = m_aRows[pos.row].iRatio;
                    m_cLastSide = m_aRows[pos.row].szSide[0];
                    NotifyTicket(this, TE_CURRENT_LEG, reinterpret_cast<intptr_t>(&m_aRows[pos.row]), 0);
                }
                UpdateButtons();
            } else if (nCode == WTN_MENUCOMMAND) {
                int nCmd = WtTakeMenuCommand(m_pTable);
                // These two commands are sent back to this same handler, so the table menu and the
                // pane's own menu share one path.
                if (nCmd == 5080 || nCmd == 2007) SendMessageA(hWnd, WM_COMMAND, (WPARAM)nCmd, 0);
                else if (nCmd == 2005 || nCmd == 10070) { WtLoadSettings(m_pTable, LegTableSettingsFile(m_nOwnerType), nCmd == 2005 ? 8 : 3); WriteAll(); }
                else if (nCmd == 2002) { SetupTable(); }
            }
            return true;
        default: break;
        }
        break;
    }
    case WM_NOTIFY: {
        const tdWtNotifyRec* n = reinterpret_cast<const tdWtNotifyRec*>(lParam);
        if (!n || n->idFrom != IDC_LEGS_TABLE)
            break;
        if (n->code == WTN_SPINSTEP) {
            int nDir = 0;
            // The direction is an int directly behind the notification header, copied out byte by
            // byte.
            memcpy(&nDir, reinterpret_cast<const char*>(n) + sizeof *n, sizeof nDir);
            SpinCell(n->dispRow, n->fieldId, nDir);
            *pResult = 1; // the table does not step the cell itself
            return true;
        }
        if (n->code == WTN_EDITOPENED) {
            // The editor's steps: the size increment of market 3 for the amount, its price
            // increment for Lmt/Mkt.
            tdWtColumnRec* c = n->col >= 0 ? WtGetColumnRec(m_pTable, n->pane, n->col) : nullptr;
            if (c && c->fieldId == 1024) c->spinStep = (float)GetMarketSizeIncrement(m_pTradeDefaults, 3);
            if (c && c->fieldId == 1283) c->spinStep = (float)GetMarketPriceIncrement(m_pTradeDefaults, 3);
            *pResult = 0;
            return true;
        }
        // Only the ratio field can be answered with 1: for owner type 490, or when
        // RatioEditStepAllowed turns down the current text and step. Any other field gets 0.
        if (n->code == WTN_EDITSTEP) {
            char sz[32] = "";
            if (n->wordC) GetWindowTextA(reinterpret_cast<HWND>((intptr_t)n->wordC), sz, sizeof sz);
            *pResult = n->fieldId == 1289 && (m_nOwnerType == 490 || !RatioEditStepAllowed(sz, n->wordB)) ? 1 : 0;
            return true;
        }
        break;
    }
    case WM_RBUTTONDOWN: {
        HMENU h = CreatePopupMenu();
        if (h) {
            BuildTicketContextMenu(h, m_nOwnerType);
            POINT pt;
            GetCursorPos(&pt);
            // TPM_RETURNCMD hands the choice back instead of posting it, so the command is sent by
            // hand below. 0 means that the menu was closed without a choice.
            int nCmd = (int)TrackPopupMenu(h, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hWnd, nullptr);
            DestroyMenu(h);
            if (nCmd) SendMessageA(hWnd, WM_COMMAND, (WPARAM)nCmd, 0);
        }
        return false;
    }
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}
