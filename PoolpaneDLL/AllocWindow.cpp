// The Account Allocations window: the account list, the positions table, the allocation model's
// assignment table and status fields, and its commands (Save, Save && Submit, Reset, Setup
// Defaults, Refresh, Close Window).
#include "PoolpaneInternal.h"

#include <string.h>

namespace {

enum { kSelectionTimer = IDT_AL_SELECTION };

// How each control follows a size change.
enum { GROW_RIGHT = 1, GROW_DOWN = 2, MOVE_RIGHT = 4, MOVE_DOWN = 8 };
// The positions table grows into new height while the controls below it move down. A control can
// combine both kinds, such as growing to the right and moving down. IDCANCEL + 1 is 3, the id that
// WindowProc answers with SaveAndSubmit.
const struct {
    int nId, nAnchor;
} kAnchors[] = {
    {IDC_AL_ACCOUNTS, GROW_DOWN}, {IDC_AL_POSITIONS, GROW_RIGHT | GROW_DOWN}, {IDC_AL_SETUP, MOVE_RIGHT | MOVE_DOWN},
    {IDC_AL_STATUS, GROW_RIGHT | MOVE_DOWN}, {IDC_AL_STATUS2, GROW_RIGHT | MOVE_DOWN},
    {IDC_AL_ASSIGN, GROW_RIGHT | MOVE_DOWN}, {2682, MOVE_DOWN}, {IDC_AL_REFRESH, MOVE_DOWN},
    {2685, MOVE_RIGHT | MOVE_DOWN}, {IDC_AL_SYMBOL, MOVE_RIGHT | MOVE_DOWN}, {2686, MOVE_RIGHT | MOVE_DOWN},
    {IDC_AL_TOTAL, MOVE_RIGHT | MOVE_DOWN}, {2687, MOVE_RIGHT | MOVE_DOWN}, {IDC_AL_AVG, MOVE_RIGHT | MOVE_DOWN},
    {2688, MOVE_RIGHT | MOVE_DOWN}, {IDC_AL_COST, MOVE_RIGHT | MOVE_DOWN}, {IDC_AL_ALLOCATED, MOVE_RIGHT | MOVE_DOWN},
    {2690, MOVE_RIGHT | MOVE_DOWN}, {IDC_AL_AVAILABLE, MOVE_RIGHT | MOVE_DOWN}, {2691, MOVE_RIGHT | MOVE_DOWN},
    {IDC_AL_NEWAVG, MOVE_RIGHT | MOVE_DOWN}, {IDC_AL_RESET, MOVE_RIGHT | MOVE_DOWN}, {IDOK, MOVE_RIGHT | MOVE_DOWN},
    {IDC_AL_EXPORT, MOVE_RIGHT | MOVE_DOWN}, {IDCANCEL + 1, MOVE_RIGHT | MOVE_DOWN},
    {IDC_AL_PRINT, MOVE_RIGHT | MOVE_DOWN}, {IDCANCEL, MOVE_RIGHT | MOVE_DOWN}, {IDC_AL_UNALLOCATED, MOVE_DOWN}};

// The positions table's colour of a position.
int PositionColor(const AllocPositionRec& r)
{
    // With 500 of 500 allocated the result is 0, green. With nothing allocated and flag bit 2 set
    // it is 1, blue. With 200 of 500 it is 2, red, whatever the flag says. The numbers are the
    // colour indexes set up in OnInitDialog.
    if (r.nQuantity == r.nAllocated)
        return 0;
    if ((r.bFlags & 2) && r.nAllocated == 0)
        return 1;
    return 2;
}

// Splits a list entry at its first colon: "D1:A7" gives "D1" and "A7". An entry without a colon is
// an account of the pool's own domain.
std::pair<std::string, std::string> SplitEntry(const std::string& entry)
{
    size_t colon = entry.find(':');
    if (colon == std::string::npos)
        return {g_pool.domain, entry};
    return {entry.substr(0, colon), entry.substr(colon + 1)};
}

} // namespace

HDC AllocationWindow::s_hPrintDc = nullptr;

AllocationWindow::AllocationWindow() : CDialog(IDD_ALLOCATIONS)
{
    // The window classes must exist before the dialog is created, because its template holds table
    // controls and Windows cannot build a dialog with an unregistered control class.
    WtRegisterClasses(PoolpaneModule());
}

AllocationWindow::~AllocationWindow()
{
    // The window goes first, while the members are still alive: WM_DESTROY reaches WindowProc,
    // whose ResetWindowContents uses the model and the position map.
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // Closes the file of an export that had not finished.
    if (m_pExportFile)
        fclose(m_pExportFile);
    delete m_pPrintModel;
}

void AllocationWindow::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_AL_SYMBOL, m_strSymbol);
    DDX_Text(pDX, IDC_AL_TOTAL, m_strTotal);
    DDX_Text(pDX, IDC_AL_AVG, m_strAvg);
    DDX_Text(pDX, IDC_AL_COST, m_strCost);
    DDX_Text(pDX, IDC_AL_ALLOCATED, m_strAllocated);
    DDX_Text(pDX, IDC_AL_AVAILABLE, m_strAvailable);
    DDX_Text(pDX, IDC_AL_NEWAVG, m_strNewAvg);
    DDX_Text(pDX, IDC_AL_STATUS, m_strStatus);
    DDX_Text(pDX, IDC_AL_STATUS2, m_strStatus2);
    // DDX_Check works on an int, so the flag passes through a local one. The line after it matters
    // when data is read from the controls, and changes nothing when it is written to them.
    int nCheck = m_bUnallocatedOnly ? 1 : 0;
    DDX_Check(pDX, IDC_AL_UNALLOCATED, nCheck);
    m_bUnallocatedOnly = nCheck != 0;
}

BOOL AllocationWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pPositions = WtFromWindow(::GetDlgItem(m_hWnd, IDC_AL_POSITIONS));
    m_positionMap.clear();
    if (tdWinTableRec* t = m_pPositions) {
        WtClearRows(t, 1);
        SetUpAllocTable(t);
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x200, 0);
        // Indexes 0 to 2 are the results of PositionColor, and the status legend names the same
        // three colours. Index 3 has equal text and background colours, which hides the contents
        // of column 0 in ShowPositionRow.
        WtSetColorIndexColors(t, 0, RGB(0, 127, 0), RGB(255, 255, 255));
        WtSetColorIndexColors(t, 1, RGB(0, 0, 255), RGB(255, 255, 255));
        WtSetColorIndexColors(t, 2, RGB(255, 0, 0), RGB(255, 255, 255));
        WtSetColorIndexColors(t, 3, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
        WtSetColumnDecimals(t, 8, 4);
        WtSetColumnDecimals(t, 9, 4);
        WtSetColumnAttr(t, WT_COL_FLAGS, 7, IsPoolpaneFeature(0x80) ? 0x400 : 0x1C00);
        WtSetColumnAttr(t, WT_COL_FLAGS, 4, IsPoolpaneFeature(0x40) ? 0x400 : 0x1C00);
    }
    RequestAccountList();
    HWND hAssign = ::GetDlgItem(m_hWnd, IDC_AL_ASSIGN);
    ::ShowWindow(hAssign, SW_SHOW);
    if (m_model.AttachModelTable(hAssign))
        m_model.ClearModel();
    ::GetClientRect(m_hWnd, &m_rcInitialClient);
    // Records where each control starts, in client coordinates, as the base for Layout. An id that
    // is not in the dialog gets no entry, and Layout passes over it.
    for (const auto& a : kAnchors) {
        RECT r = {};
        HWND h = ::GetDlgItem(m_hWnd, a.nId);
        if (!h)
            continue;
        ::GetWindowRect(h, &r);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        m_controlRects[a.nId] = r;
    }
    // Sizing messages that come before this point are ignored. The starting rectangle would still
    // be empty, and the minimum size would come out as -100.
    m_bLayoutReady = true;
    return TRUE;
}

// Asks for the entries of the account list, with kind 3 when only unallocated ones are wanted and
// 2 otherwise. The id is stored before sending, so it is there when the reply comes. The list
// itself is not emptied here.
void AllocationWindow::RequestAccountList()
{
    AccountListReq q = {};
    q.nRequestId = NextAllocRequestId();
    PutText(q.szDomain, sizeof q.szDomain, g_pool.domain);
    q.nKind = m_bUnallocatedOnly ? 3 : 2;
    g_pool.nListId = q.nRequestId;
    SendAlloc(MSG_ACCOUNT_LIST_REQ, &q, sizeof q);
}

// Starts a fresh load: shows the window, creating it if needed, sends the request and clears
// everything tied to the old positions. The rows come in later through ShowPositionRow.
void AllocationWindow::RequestAllocations(const char* pszDomain, const char* pszAccount)
{
    if (!m_hWnd)
        Create(IDD_ALLOCATIONS, nullptr);
    ::ShowWindow(m_hWnd, SW_SHOW);
    // A print still waiting for its rows would hide the new load's position rows.
    if (m_nPrintId > 0) {
        DiscardPrint();
        m_nPrintId = -1;
    }
    // Unless both arguments are given, the current domain and account stay, which makes a call
    // with nulls a plain reload. An empty string is not null: the Refresh command passes one to
    // drop the account.
    if (pszDomain && pszAccount) {
        m_domain = pszDomain;
        m_account = pszAccount;
    }
    ::SetWindowTextA(m_hWnd, ("Allocation : " + m_domain + " : " + m_account).c_str());
    AllocPositionRec q = {};
    q.nRequestId = ALLOC_ID_LOAD;
    PutText(q.szDomain, sizeof q.szDomain, m_domain);
    PutText(q.szAccount, sizeof q.szAccount, m_account);
    SendAlloc(MSG_ALLOC_POSITION, &q, sizeof q);
    // Makes ShowPositionRow select the account in the list once, for the first position row with
    // an account that it shows.
    m_bSelectInList = true;
    m_model.SetModelPosition(nullptr);
    ClearPositions();
}

// The map is keyed by table row, so it is emptied together with the table. Zeroing the key also
// matters: ResetToDefaults reads an empty symbol as no position selected.
void AllocationWindow::ClearPositions()
{
    m_positionMap.clear();
    if (m_pPositions)
        WtClearRows(m_pPositions, 1);
    m_model.ClearModel();
    memset(&m_key, 0, sizeof m_key);
    m_orderId.clear();
    UpdateAllocationStatus();
}

void AllocationWindow::AddAccountListEntry(const std::string& entry)
{
    SendDlgItemMessageA(m_hWnd, IDC_AL_ACCOUNTS, LB_ADDSTRING, 0, (LPARAM)entry.c_str());
}

// Adds a position to the table or updates the row it already has, so a position that is sent again
// does not appear twice. Rows that arrive during an export are ignored.
void AllocationWindow::ShowPositionRow(const AllocPositionRec& r)
{
    if (m_bExporting || !m_pPositions)
        return;
    std::string domain = Field(r.szDomain, sizeof r.szDomain), account = Field(r.szAccount, sizeof r.szAccount),
                symbol = Field(r.key.szSymbol, sizeof r.key.szSymbol), order = Field(r.szOrderId, sizeof r.szOrderId);
    // A record without account, symbol and quantity is an end marker, not a position. It gets no
    // row in the table.
    if (account.empty() && r.nQuantity == 0 && symbol.empty()) {
        if (WtGet(m_pPositions, WT_ROW_COUNT, 0, nullptr) > 1)
            ::ShowWindow(m_hWnd, SW_SHOW);
        else
            ::SetWindowTextA(m_hWnd, ("Allocation : " + m_domain + " : " + m_account +
                                      " : No Allocations need to be done")
                                         .c_str());
        return;
    }
    // A print waiting for its rows ignores the position rows.
    if (m_nPrintId > 0)
        return;
    // The table stores side and account type as text, so the codes are turned into names before
    // the rows are compared.
    std::string side = AllocSideName(r.nSide), type = AccountTypeName(r.nAccountType);
    int nRow = -1;
    int nCount = WtGet(m_pPositions, WT_ROW_COUNT, 0, nullptr);
    AggregateRow row = {};
    // A row matches when domain, account, symbol, side, order and type all agree. The matching row
    // is copied into row, so its other columns survive when it is written back below.
    for (int i = 0; i < nCount && nRow < 0; ++i) {
        AggregateRow x = {};
        if (WtReadRowAt(m_pPositions, 0, i, &x) < 0)
            continue;
        if (Field(x.szDomain, sizeof x.szDomain) == domain && Field(x.szAccount, sizeof x.szAccount) == account &&
            Field(x.szSymbol, sizeof x.szSymbol) == symbol &&
            _stricmp(Field(x.szSide, sizeof x.szSide).c_str(), side.c_str()) == 0 &&
            Field(x.szOrder, sizeof x.szOrder) == order &&
            _stricmp(Field(x.szType, sizeof x.szType).c_str(), type.c_str()) == 0) {
            nRow = WtGetRowAt(m_pPositions, 0, i);
            row = x;
        }
    }
    if (nRow < 0) {
        AggregateRow blank = {};
        nRow = WtAddRow(m_pPositions, 0, &blank, WT_POS_END);
        if (nRow < 0)
            return;
        WtSetRowState(m_pPositions, nRow, 0);
        PutText(row.szDomain, sizeof row.szDomain, domain);
        PutText(row.szAccount, sizeof row.szAccount, account);
        PutText(row.szUser, sizeof row.szUser, Field(r.szUser, sizeof r.szUser));
        PutText(row.szType, sizeof row.szType, type);
        PutText(row.szSymbol, sizeof row.szSymbol, symbol);
        PutText(row.szSide, sizeof row.szSide, side);
        PutText(row.szOrder, sizeof row.szOrder, order);
    }
    // New and existing rows both get the current figures. A quantity of 300 at an average price of
    // 25.5 gives a cost of 7650.
    row.dPrice = r.dAvgPrice;
    row.dCost = (double)r.nQuantity * r.dAvgPrice;
    row.nQuantity = r.nQuantity;
    row.nAllocated = r.nAllocated;
    WtWriteRow(m_pPositions, 0, nRow, &row);
    // Keeps the full record under the table's row number. SelectPositionRow needs its key and its
    // side and type codes, and the table holds just the display text.
    m_positionMap[nRow] = r;
    int nColumns = WtGet(m_pPositions, WT_COL_COUNT, 0, nullptr);
    if (nColumns > 0) {
        std::vector<unsigned char> colors((size_t)nColumns, (unsigned char)PositionColor(r));
        colors[0] = 3;
        WtSetRowCellColors(m_pPositions, 0, nRow, colors.data(), nColumns);
    }
    // The list may hold the bare account or "domain:account", the two forms SplitEntry reads, so
    // both are tried. If neither is found the selection is cleared. Setting the selection by
    // message sends no LBN_SELCHANGE, so this does not start another load.
    if (m_bSelectInList && !account.empty()) {
        HWND hList = ::GetDlgItem(m_hWnd, IDC_AL_ACCOUNTS);
        int n = (int)::SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)account.c_str());
        if (n == LB_ERR)
            n = (int)::SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(domain + ":" + account).c_str());
        ::SendMessageA(hList, LB_SETCURSEL, (WPARAM)(n == LB_ERR ? -1 : n), 0);
        m_bSelectInList = false;
    }
    InvalidateRect(::GetDlgItem(m_hWnd, IDC_AL_POSITIONS), nullptr, TRUE);
}

// Sends each row to one of three places: the export, recognised by its request id; the print
// model, while a print waits for its rows; or else the window's own model.
void AllocationWindow::TakeAllocationRow(const AllocRowRec& r)
{
    if (r.nRequestId == ALLOC_ID_EXPORT) {
        ExportAllocationsCsv(r);
        return;
    }
    // A row without account, shares and symbol ends the list. It is still handed to the model
    // before the end is acted on.
    bool bEnd = !r.szAllocAccount[0] && r.nShares == 0 && !r.key.szSymbol[0];
    if (m_nPrintId > 0 && m_pPrintModel) {
        m_pPrintModel->AddModelRecord(r);
        // Printing has to wait for the end marker, when the print model holds every row. Setting
        // the print id back to -1 lets later rows reach the window again.
        if (bEnd) {
            tdWtPrintOptions o = {};
            o.size = sizeof o;
            o.docName = "Account Allocations";
            o.title = "Account Allocations";
            o.further[0] = 1;
            WtPrintTable(m_pPrintModel->Table(), s_hPrintDc, &o);
            DiscardPrint();
            m_nPrintId = -1;
        }
        return;
    }
    m_model.AddModelRecord(r);
    // The end of the load turns the question about unsaved changes back on in SelectPositionRow.
    // The status is worked out once here and not after every row.
    if (bEnd) {
        m_bLoading = false;
        UpdateAllocationStatus();
    }
}

// Follows the same choice as TakeAllocationRow, so accounts and rows of one request end up in the
// same model.
void AllocationWindow::TakeAllocAccountRecord(const AllocAccountRec& r)
{
    if (m_bExporting)
        return;
    (m_nPrintId > 0 && m_pPrintModel ? *m_pPrintModel : m_model).AddModelAccount(r);
}

// The key is in capitals, so "abc" and "ABC" count as the same symbol. The cast to unsigned char
// is needed because toupper is undefined for negative values other than EOF.
void AllocationWindow::StoreOptionInfo(const OptionInfoRec& r)
{
    std::string key = Field(r.szSymbol, sizeof r.szSymbol);
    for (char& c : key)
        c = (char)toupper((unsigned char)c);
    m_options.emplace(key, r);
}

// Runs when the selection timer fires. A row number without a record, such as -1, is ignored.
void AllocationWindow::SelectPositionRow(int nRow)
{
    auto it = m_positionMap.find(nRow);
    if (it == m_positionMap.end())
        return;
    // The question is left out while a load is running. No is the default button, so pressing
    // Enter keeps the edits.
    if (m_model.IsChanged() && !m_bLoading &&
        AllocMessageBox(m_hWnd, "Discard changes made in Allocation Window ??", MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // Works on a copy, so the calls below do not depend on the map entry staying in place.
    AllocPositionRec r = it->second;
    QueryPositionAllocations(Field(r.szDomain, sizeof r.szDomain), Field(r.szAccount, sizeof r.szAccount),
                             Field(r.szOrderId, sizeof r.szOrderId), r.key, r.nSide, r.nAccountType);
    m_model.ClearModel();
    m_model.SetModelPosition(&r);
    // Kept for RequeryPosition, which hands the same position to the model again after a save or a
    // reset.
    m_position = r;
    UpdateAllocationStatus();
}

// Remembers which position is selected, then asks for its allocations. The remembered key, order,
// side and account type are what Save, ResetToDefaults and RequeryPosition use later.
void AllocationWindow::QueryPositionAllocations(const std::string& domain, const std::string& account,
                                                const std::string& order, const AllocPositionKey& key, int nSide,
                                                int nAccountType)
{
    // RequeryPosition passes these same members in by reference. They are then assigned to
    // themselves, which changes nothing.
    m_key = key;
    m_orderId = order;
    m_nSide = nSide;
    m_nAccountType = nAccountType;
    m_strSymbol = Field(key.szSymbol, sizeof key.szSymbol);
    AllocPositionRec q = {};
    q.nRequestId = NextAllocRequestId();
    g_pool.nPositionQueryId = q.nRequestId;
    PutText(q.szDomain, sizeof q.szDomain, domain);
    PutText(q.szAccount, sizeof q.szAccount, account);
    q.key = key;
    q.nSide = nSide;
    PutText(q.szOrderId, sizeof q.szOrderId, order);
    q.nAccountType = (int8_t)nAccountType;
    SendAlloc(MSG_ALLOC_POSITION, &q, sizeof q);
    m_bSelectInList = true;
    // Stays set until TakeAllocationRow sees the end marker.
    m_bLoading = true;
    UpdateData(false);
    m_model.ClearModel();
}

// Recomputes the status fields from the model and enables or disables the save buttons. It is
// called after anything that changes the model or the position, and returns at once if there is no
// window.
void AllocationWindow::UpdateAllocationStatus()
{
    if (!m_hWnd)
        return;
    std::string message;
    int nAllocated = 0, nAvailable = 0, nTotal = 0;
    double dNewAvg = 0, dAvg = 0, dCost = 0;
    // One call gives both the status message and whether saving is allowed. An empty message makes
    // room for the colour legend.
    bool bSave = m_model.CheckAllocationBalance(message, nAllocated, nAvailable, dNewAvg);
    m_model.GetModelTotals(nTotal, dAvg, dCost);
    m_strStatus = message.empty() ? "RED=Un-allocated, BLUE=Default available, GREEN=Done" : message;
    m_strAvg = FormatDecimals(dAvg, 0, 4, false, true);
    m_strNewAvg = FormatDecimals(dNewAvg, 0, 4, false, true);
    // Rounded to its fourth decimal: 150250 shows 150250.0000, not 150250.0001.
    char sz[64];
    snprintf(sz, sizeof sz, "%.4lf", dCost);
    m_strCost = sz;
    m_strTotal = std::to_string((long)nTotal);
    m_strAllocated = std::to_string((long)nAllocated);
    m_strAvailable = std::to_string((long)nAvailable);
    EnableWindow(::GetDlgItem(m_hWnd, IDOK), bSave);
    // Save and submit needs a balanced model and also the feature; plain Save needs just the
    // first.
    EnableWindow(::GetDlgItem(m_hWnd, 3), bSave && IsPoolpaneFeature(0x800000));
    UpdateData(false);
}

// Reads the position back after a save or a reset, so the window shows what the server now holds
// and not the local edits. The model is cleared before it gets its position again.
void AllocationWindow::RequeryPosition()
{
    QueryPositionAllocations(m_domain, m_account, m_orderId, m_key, m_nSide, m_nAccountType);
    m_model.ClearModel();
    m_model.SetModelPosition(&m_position);
    SetFocus(::GetDlgItem(m_hWnd, IDC_AL_ACCOUNTS));
}

void AllocationWindow::Save()
{
    // The answer is kept in a member because SaveAndSubmit has to know whether the save went
    // ahead.
    m_nLastSaveAnswer = AllocMessageBox(m_hWnd, "Save allocations to server? ", MB_YESNOCANCEL);
    if (m_nLastSaveAnswer != IDYES)
        return;
    m_model.SaveModelRows(m_domain, m_account, m_orderId, m_key, m_nSide, m_nAccountType);
    RequeryPosition();
}

// Stops unless the user confirmed the save. The submit request names a domain and an account but
// no position, so it is not limited to the selected row. The account chosen in the list is loaded
// again afterwards.
void AllocationWindow::SaveAndSubmit()
{
    Save();
    if (m_nLastSaveAnswer != IDYES)
        return;
    AllocSubmitReq q = {};
    q.nRequestId = NextAllocRequestId();
    PutText(q.szDomain, sizeof q.szDomain, m_domain, 15);
    PutText(q.szAccount, sizeof q.szAccount, m_account, 15);
    SendAlloc(MSG_ALLOC_SUBMIT, &q, sizeof q);
    OnAccountListSelected();
}

void AllocationWindow::ResetToDefaults()
{
    // The symbol is filled in by selecting a position and emptied by ClearPositions, so this
    // refuses a reset when just an account has been chosen.
    if (m_domain.empty() || m_account.empty() || !m_key.szSymbol[0]) {
        AllocMessageBox(m_hWnd, "Please select the position to reset first!", MB_OK);
        return;
    }
    if (AllocMessageBox(m_hWnd, "Reset allocations to default? ", MB_YESNOCANCEL) != IDYES)
        return;
    m_model.SendAllocReset(m_domain, m_account, m_orderId, m_key, m_nSide, m_nAccountType);
    RequeryPosition();
}

// Loads the account selected in the list, after asking about unsaved changes. With no selection it
// does nothing.
void AllocationWindow::OnAccountListSelected()
{
    if (m_model.IsChanged() &&
        AllocMessageBox(m_hWnd, "Discard changes made ??", MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    HWND hList = ::GetDlgItem(m_hWnd, IDC_AL_ACCOUNTS);
    int n = (int)::SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (n == LB_ERR)
        return;
    int nLen = (int)::SendMessageA(hList, LB_GETTEXTLEN, (WPARAM)n, 0);
    if (nLen < 0)
        return;
    // LB_GETTEXT also writes a terminating zero, hence the extra character. LB_GETTEXTLEN may
    // report more than the real length, so the string is then cut at its first zero.
    std::string entry((size_t)nLen + 1, '\0');
    ::SendMessageA(hList, LB_GETTEXT, (WPARAM)n, (LPARAM)&entry[0]);
    entry.resize(strlen(entry.c_str()));
    auto da = SplitEntry(entry);
    RequestAllocations(da.first.c_str(), da.second.c_str());
}

// Called on cancel, close and destroy, so it can run more than once for the same window and has to
// allow for contents that are already empty.
void AllocationWindow::ResetWindowContents()
{
    m_model.SaveAllocToolSettings();
    SendDlgItemMessageA(m_hWnd, IDC_AL_ACCOUNTS, LB_SETCURSEL, (WPARAM)-1, 0);
    m_positionMap.clear();
    if (m_pPositions)
        WtClearRows(m_pPositions, 1);
}

// The OK button saves but does not close the window, because the base class's OnOK is not called.
void AllocationWindow::OnOK() { Save(); }

// The window is hidden and not destroyed, and RequestAllocations shows it again later.
void AllocationWindow::OnCancel()
{
    if (AllocMessageBox(m_hWnd, "Close Allocation window? ", MB_YESNO) != IDYES)
        return;
    ResetWindowContents();
    ::ShowWindow(m_hWnd, SW_HIDE);
}

// Works from the starting rectangles, not the current ones. If the client area grows from 800 x
// 600 to 900 x 650, the positions table becomes 100 wider and 50 taller, while a status line keeps
// its height, moves down 50 and gains 100 in width.
void AllocationWindow::Layout(int cx, int cy)
{
    int dx = cx - m_rcInitialClient.right, dy = cy - m_rcInitialClient.bottom;
    HDWP h = BeginDeferWindowPos((int)m_controlRects.size());
    for (const auto& a : kAnchors) {
        auto it = m_controlRects.find(a.nId);
        // Once DeferWindowPos has failed, h is null and the remaining controls are passed over.
        if (it == m_controlRects.end() || !h)
            continue;
        RECT r = it->second;
        if (a.nAnchor & GROW_RIGHT)
            r.right += dx;
        if (a.nAnchor & GROW_DOWN)
            r.bottom += dy;
        if (a.nAnchor & MOVE_RIGHT)
            OffsetRect(&r, dx, 0);
        if (a.nAnchor & MOVE_DOWN)
            OffsetRect(&r, 0, dy);
        h = DeferWindowPos(h, ::GetDlgItem(m_hWnd, a.nId), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           SWP_NOZORDER | SWP_NOREDRAW);
    }
    if (h)
        EndDeferWindowPos(h);
    // The moves above suppress drawing, so everything is repainted here at once.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT AllocationWindow::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_TIMER:
        if (wParam == kSelectionTimer) {
            // The timer is stopped first because SelectPositionRow may open a message box, whose
            // message loop would let the timer fire again.
            KillTimer(m_hWnd, kSelectionTimer);
            SelectPositionRow(m_nPendingRow);
            // Cleared so that returning to the same row counts as a change and selects it again.
            m_nPendingRow = -1;
            return 0;
        }
        break;
    case WM_COMMAND:
        // The tables tell their owner of their events as commands: the code in the high word.
        if (LOWORD(wParam) == IDC_AL_POSITIONS && m_pPositions && lParam) {
            if (HIWORD(wParam) == WTN_FOCUSCHANGED) {
                int nRow = m_pPositions->eventCell.row;
                // Setting a timer that is already running restarts it. Moving quickly through ten
                // rows therefore queries just the last one, 200 ms after the focus comes to rest.
                // A repeated event for the same row does not restart the wait.
                if (nRow != m_nPendingRow) {
                    m_nPendingRow = nRow;
                    SetTimer(m_hWnd, kSelectionTimer, 200, nullptr);
                }
            } else if (HIWORD(wParam) == WTN_MENUCOMMAND) {
                WtDoCommand(m_pPositions, WtTakeMenuCommand(m_pPositions));
            }
            return 0;
        }
        if (LOWORD(wParam) == IDC_AL_ASSIGN && m_model.Table() && lParam) {
            tdWinTableRec* t = m_model.Table();
            if (HIWORD(wParam) == WTN_EDITSTORED) {
                // The model may refuse an edit, and its reason is then shown to the user. The
                // status is refreshed in either case.
                m_model.ApplyModelCellEdit(t->eventCell.row, t->eventCell.col);
                std::string refusal = m_model.TakeRefusal();
                if (!refusal.empty())
                    AllocMessageBox(m_hWnd, refusal, MB_OK | MB_ICONEXCLAMATION);
                UpdateAllocationStatus();
            } else if (HIWORD(wParam) == WTN_MENUCOMMAND) {
                WtDoCommand(t, WtTakeMenuCommand(t));
            }
            return 0;
        }
        switch (LOWORD(wParam)) {
        case 3: SaveAndSubmit(); return 0;
        case IDC_AL_RESET: ResetToDefaults(); return 0;
        case IDC_AL_SETUP:
            if (m_domain.empty() || m_account.empty())
                AllocMessageBox(m_hWnd, "Select an account please", MB_OK);
            else
                OpenDefaultAllocationSetup(m_domain, m_account);
            return 0;
        case IDC_AL_EXPORT: StartExportAll(); return 0;
        case IDC_AL_PRINT: PrintAllocations(); return 0;
        case IDC_AL_REFRESH:
        case IDC_AL_UNALLOCATED:
            if (HIWORD(wParam) != BN_CLICKED)
                break;
            // Reads the tick box into its member before anything else. RequestAllocations ends by
            // writing the members back to the controls, which would otherwise undo the user's
            // click, and RequestAccountList needs the new value.
            UpdateData(true);
            RequestAllocations(m_domain.c_str(), "");
            // The list is emptied before its entries are requested again, since
            // AddAccountListEntry simply adds to what is there.
            SendDlgItemMessageA(m_hWnd, IDC_AL_ACCOUNTS, LB_RESETCONTENT, 0, 0);
            RequestAccountList();
            return 0;
        case IDC_AL_ACCOUNTS:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                OnAccountListSelected();
                return 0;
            }
            break;
        default: break;
        }
        break;
    case WM_CLOSE: ResetWindowContents(); break;
    case WM_DESTROY: ResetWindowContents(); break;
    case WM_GETMINMAXINFO:
        if (m_bLayoutReady) {
            MINMAXINFO* p = reinterpret_cast<MINMAXINFO*>(lParam);
            // The window may shrink to 100 pixels below its starting client size in each
            // direction.
            p->ptMinTrackSize.x = m_rcInitialClient.right - 100;
            p->ptMinTrackSize.y = m_rcInitialClient.bottom - 100;
        }
        return 0;
    case WM_SIZE:
        if (m_bLayoutReady)
            Layout(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ERASEBKGND: {
        LRESULT r = CDialog::WindowProc(nMsg, wParam, lParam);
        // A maximised window cannot be resized by its corner, so it gets no size grip.
        if (!IsZoomed(m_hWnd)) {
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            int cx = GetSystemMetrics(SM_CXHSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
            RECT g = {rc.right - cx, rc.bottom - cy, rc.right, rc.bottom};
            DrawFrameControl(reinterpret_cast<HDC>(wParam), &g, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        }
        return r;
    }
    case WM_NCHITTEST: {
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ScreenToClient(m_hWnd, &pt);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        // This test runs before the base class's, so the upper limits are needed: points beyond
        // the client area, such as the real border, stay with the base class.
        if (pt.x >= rc.right - GetSystemMetrics(SM_CXHSCROLL) && pt.y >= rc.bottom - GetSystemMetrics(SM_CYHSCROLL) &&
            pt.x < rc.right && pt.y < rc.bottom)
            return HTBOTTOMRIGHT;
        break;
    }
    default: break;
    }
    return CDialog::WindowProc(nMsg, wParam, lParam);
}
