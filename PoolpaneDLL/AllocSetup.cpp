// The default-allocation setup dialog: an account's default allocations in one grid per tab,
// loaded with 842 and its 843 replies, saved as 843 records.
#include "PoolpaneInternal.h"

#include <string.h>

namespace {

// The structure starts zeroed, so a field the read leaves alone is zero or empty text instead of
// stack garbage.
DefaultAllocRow ReadSetupRow(tdWinTableRec* t, int nRow)
{
    DefaultAllocRow row = {};
    WtReadRow(t, 0, nRow, &row);
    return row;
}

} // namespace

// One dialog object serves every account: the first call builds it and later calls load it again.
// Its window is not created here but in LoadDefaultAllocations.
void OpenDefaultAllocationSetup(const std::string& domain, const std::string& account)
{
    if (!g_pSetupDialog)
        g_pSetupDialog = new AllocationSetupDialog;
    g_pSetupDialog->LoadDefaultAllocations(domain, account);
}

AllocationSetupDialog::AllocationSetupDialog() : CDialog(IDD_ALLOC_SETUP) {}

// The handle is tested with IsWindow because the window may already have been destroyed before the
// object.
AllocationSetupDialog::~AllocationSetupDialog()
{
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

void AllocationSetupDialog::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_AS_ACCOUNT, m_strAccountText); }

BOOL AllocationSetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::vector<SetupTab> tabs = SetupTabs();
    // Gives a control's rectangle in the dialog's client coordinates. The values stored below are
    // the starting layout, from which WM_SIZE works out each later one.
    auto rectOf = [this](int nId) {
        RECT r = {};
        ::GetWindowRect(::GetDlgItem(m_hWnd, nId), &r);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    ::GetClientRect(m_hWnd, &m_rcClient);
    // IDC_AS_GRID is a placeholder that marks where the grids go. Its rectangle has to be read
    // before the control is destroyed further down.
    m_rcGrid = rectOf(IDC_AS_GRID);
    m_rcTabs = rectOf(IDC_AS_TABS);
    m_rcNote = rectOf(IDC_AS_NOTE);
    m_rcOk = rectOf(IDOK);
    m_rcCancel = rectOf(IDCANCEL);
    HWND hTabs = ::GetDlgItem(m_hWnd, IDC_AS_TABS);
    for (size_t i = 0; i < tabs.size(); ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(tabs[i].pszName);
        TabCtrl_InsertItem(hTabs, (int)i, &item);
    }
    ::DestroyWindow(::GetDlgItem(m_hWnd, IDC_AS_GRID));
    // Index i ties together the page of the tab control, the entry in m_tabs and the control id
    // IDC_AS_TABLE_FIRST + i. OnTabChanged and WindowProc find a grid by that index, so the three
    // must stay in step.
    m_tabs.clear();
    m_tabs.resize(tabs.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        Tab& tab = m_tabs[i];
        tab.tab = tabs[i];
        // The grids lie on top of each other in the same rectangle and are created without
        // WS_VISIBLE. OnTabChanged then shows the selected one.
        tab.hTable = CreateWindowExA(0x208, "WinTbl", "ACCALLOCSETUP", WS_CHILD | WS_BORDER | WS_TABSTOP, m_rcGrid.left,
                                     m_rcGrid.top, m_rcGrid.right - m_rcGrid.left, m_rcGrid.bottom - m_rcGrid.top,
                                     m_hWnd, reinterpret_cast<HMENU>((INT_PTR)(IDC_AS_TABLE_FIRST + i)),
                                     PoolpaneModule(), nullptr);
        tab.pTable = WtFromWindow(tab.hTable);
        if (tdWinTableRec* t = tab.pTable) {
            SetUpAllocTable(t);
            // Index 0 is the normal cell colour and index 1 the greyed one. ShowRecord picks
            // between them cell by cell.
            WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
            WtSetColorIndexColors(t, 1, GetSysColor(COLOR_GRAYTEXT), RGB(255, 255, 255));
            WtSetColumnDecimals(t, 2, 4);
            WtSetColumnDecimals(t, 5, 4);
            if (IsPoolpaneFeature(0x800000))
                WtSetColumnAttr(t, WT_COL_HEADER, 3, reinterpret_cast<INT_PTR>("Custodian"));
        }
    }
    // Set only once the rectangles and grids exist, and before the SetWindowPos below, whose
    // WM_SIZE must already move the controls.
    m_bLayoutReady = true;
    OnTabChanged();
    RECT rw;
    ::GetWindowRect(m_hWnd, &rw);
    // The present window size is passed as the fallback, so without a stored width or height the
    // dialog keeps the size of its template.
    char szWidth[500], szHeight[500], szDefWidth[16], szDefHeight[16];
    snprintf(szDefWidth, sizeof szDefWidth, "%d", (int)(rw.right - rw.left));
    snprintf(szDefHeight, sizeof szDefHeight, "%d", (int)(rw.bottom - rw.top));
    ReadSetupIni("AccAllocSetup", "width", szWidth, szDefWidth);
    ReadSetupIni("AccAllocSetup", "height", szHeight, szDefHeight);
    SetWindowPos(m_hWnd, nullptr, 0, 0, atoi(szWidth), atoi(szHeight), SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

// Shows the dialog, creating it on first use, then requests the account's defaults and empties the
// grids for the answer. The domain and account kept here are the ones SaveDefaultAllocations
// stamps on every record it sends.
void AllocationSetupDialog::LoadDefaultAllocations(const std::string& domain, const std::string& account)
{
    CResourceScope scope(PoolpaneModule());
    if (!m_hWnd)
        Create(IDD_ALLOC_SETUP, nullptr);
    ::ShowWindow(m_hWnd, SW_SHOW);
    m_domain = domain;
    m_account = account;
    std::string caption = "Allocation : " + domain + " : " + account;
    // The columns changed here, 0 and 2, are the same two that ShowRecord paints grey in this
    // mode.
    if (g_pool.bDefaultsOnly)
        for (Tab& tab : m_tabs)
            if (tab.pTable) {
                WtSetColumnAttr(tab.pTable, WT_COL_FLAGS, 0, 0x400);
                WtSetColumnAttr(tab.pTable, WT_COL_SETFLAGS, 2, 0x400);
            }
    ::SetWindowTextA(m_hWnd, caption.c_str());
    m_strAccountText = account;
    UpdateData(false);
    DefaultAllocReq q = {};
    q.nRequestId = NextAllocRequestId();
    // Stored before the request goes out, so the id is in place by the time a reply can arrive.
    g_pool.nSetupRequestId = q.nRequestId;
    PutText(q.szDomain, sizeof q.szDomain, domain, 15);
    PutText(q.szAccount, sizeof q.szAccount, account, 15);
    SendAlloc(MSG_DEFAULT_ALLOC_REQ, &q, sizeof q);
    // Records are keyed by grid row number, so rows and records must be cleared together. A record
    // left behind could attach itself to a new row with the same number.
    for (Tab& tab : m_tabs) {
        tab.records.clear();
        if (tab.pTable)
            WtClearRows(tab.pTable, 1);
    }
    EnsureBlankSetupRow();
}

// Keeps a row with an empty account at the end of the selected tab's grid, where the user types a
// new allocation. Other tabs get theirs when they are selected. With no tab selected or no grid it
// does nothing.
void AllocationSetupDialog::EnsureBlankSetupRow()
{
    int n = TabCtrl_GetCurSel(::GetDlgItem(m_hWnd, IDC_AS_TABS));
    if (n < 0 || n >= (int)m_tabs.size() || !m_tabs[(size_t)n].pTable)
        return;
    Tab& tab = m_tabs[(size_t)n];
    int nCount = WtGet(tab.pTable, WT_ROW_COUNT, 0, nullptr);
    if (nCount > 0) {
        DefaultAllocRow row = {};
        WtReadRowAt(tab.pTable, 0, nCount - 1, &row);
        if (!row.szAccount[0])
            return;
    }
    // The tab's own mask makes AddSetupRecord match this tab. The entry id stays 0, which marks
    // the record as new, and SaveDefaultAllocations skips it while its account is empty.
    DefaultAllocRec r = {};
    r.nProductMask = tab.tab.nMask;
    AddSetupRecord(r);
}

// Puts a copy of the record in every tab whose mask shares a bit with it: mask 0x3 lands in a tab
// with mask 0x1 and in one with mask 0x2. Each tab then edits its own copy, and
// SaveDefaultAllocations sorts out the repeated entry id.
void AllocationSetupDialog::AddSetupRecord(const DefaultAllocRec& rec)
{
    DefaultAllocRec r = rec;
    // A mask with all bits set, whatever bit 0x10 holds, is turned into 0. For example 0xFFFFFFEF
    // | 0x10 gives 0xFFFFFFFF, so the record goes to a tab with mask 0 instead of to every other
    // tab.
    if ((r.nProductMask | 0x10) == 0xFFFFFFFFu)
        r.nProductMask = 0;
    for (size_t i = m_tabs.size(); i-- > 0;) {
        Tab& tab = m_tabs[i];
        // A zero mask shares no bit with anything, so the second half of the test is what lets it
        // match a tab whose mask is also 0.
        if (!tab.pTable || !((r.nProductMask & tab.tab.nMask) || (r.nProductMask == 0 && tab.tab.nMask == 0)))
            continue;
        int nRow = -1;
        int nCount = WtGet(tab.pTable, WT_ROW_COUNT, 0, nullptr);
        if (nCount > 0) {
            DefaultAllocRow last = {};
            WtReadRowAt(tab.pTable, 0, nCount - 1, &last);
            // A blank last row is filled before a new one is added, so loaded records leave no
            // gap. Filling it uses up the blank row, and EnsureBlankSetupRow has to add the next
            // one.
            if (!last.szAccount[0])
                nRow = WtGetRowAt(tab.pTable, 0, nCount - 1);
        }
        if (nRow < 0) {
            DefaultAllocRow blank = {};
            nRow = WtAddRow(tab.pTable, 0, &blank, WT_POS_END);
            if (nRow < 0)
                continue;
            WtSetRowState(tab.pTable, nRow, 0);
        }
        // The key is the table's row number, not the position on screen. WtGetRowAt turns a
        // position into that number.
        tab.records[nRow] = r;
        ShowRecord(tab, nRow);
    }
}

// Writes the stored record over the whole grid row. The record must already be in tab.records,
// since indexing with an unknown row would create an empty one. An unknown commission type leaves
// the type cell blank.
void AllocationSetupDialog::ShowRecord(Tab& tab, int nRow)
{
    const DefaultAllocRec& r = tab.records[nRow];
    DefaultAllocRow row = {};
    PutText(row.szAccount, sizeof row.szAccount, Field(r.szAllocAccount, sizeof r.szAllocAccount), 15);
    PutText(row.szCmta, sizeof row.szCmta, Field(r.szCmta, sizeof r.szCmta), 15);
    row.dPercentage = r.dPercentage;
    PutText(row.szName, sizeof row.szName, Field(r.szName, sizeof r.szName), 39);
    row.dComms = r.dCommission;
    if (const CommissionType* c = FindCommissionType(r.nCommType)) {
        PutText(row.szCommsType, sizeof row.szCommsType, c->pszName, 23);
        // A type that takes no amount shows 0, whatever amount the record carries.
        if (!c->bAmount)
            row.dComms = 0.0;
    }
    WtWriteRow(tab.pTable, 0, nRow, &row);
    int nColumns = WtGet(tab.pTable, WT_COL_COUNT, 0, nullptr);
    // The column count is checked because colors[2] is written below. The vector holds one colour
    // index per column.
    if (nColumns >= 4) {
        std::vector<unsigned char> colors((size_t)nColumns, 0);
        if (g_pool.bDefaultsOnly)
            colors[0] = colors[2] = 1;
        WtSetRowCellColors(tab.pTable, 0, nRow, colors.data(), nColumns);
    }
}

// With no tab selected, n is -1 and every grid is hidden. The newly shown tab may not have a blank
// row yet, so one is ensured last.
void AllocationSetupDialog::OnTabChanged()
{
    int n = TabCtrl_GetCurSel(::GetDlgItem(m_hWnd, IDC_AS_TABS));
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        ::ShowWindow(m_tabs[i].hTable, (int)i == n ? SW_SHOW : SW_HIDE);
        if ((int)i == n)
            BringWindowToTop(m_tabs[i].hTable);
    }
    EnsureBlankSetupRow();
}

// Works in stages: settle repeated entry ids, copy each grid into its records, send them tab by
// tab, and warn at the end. The warning comes after the sending, so a total above 100% does not
// hold back the save.
bool AllocationSetupDialog::SaveDefaultAllocations()
{
    std::set<int32_t> seen;
    // A record shown in several tabs has the same entry id in each copy. The first copy keeps it
    // and the others become new entries: with id 57 in tabs 0 and 2, tab 0 sends 57 and tab 2
    // sends 0.
    for (Tab& tab : m_tabs)
        for (auto& e : tab.records) {
            if (e.second.nEntryId != 0 && !seen.insert(e.second.nEntryId).second)
                e.second.nEntryId = 0;
        }
    std::vector<std::string> over;
    for (Tab& tab : m_tabs) {
        if (!tab.pTable)
            continue;
        double dTotal = 0;
        int nCount = WtGet(tab.pTable, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < nCount; ++i) {
            int nRow = WtGetRowAt(tab.pTable, 0, i);
            auto it = tab.records.find(nRow);
            if (nRow < 0 || it == tab.records.end())
                continue;
            DefaultAllocRow row = {};
            if (WtReadRow(tab.pTable, 0, nRow, &row) < 0)
                continue;
            DefaultAllocRec& r = it->second;
            std::string account = TrimSpaces(Field(row.szAccount, sizeof row.szAccount).substr(0, 15));
            // Skips the untouched blank row. A record that has an entry id goes on even when its
            // account was cleared, and is sent with an empty account.
            if (account.empty() && r.nEntryId == 0)
                continue;
            PutText(r.szAllocAccount, sizeof r.szAllocAccount, account, 15);
            std::string cmta = TrimSpaces(Field(row.szCmta, sizeof row.szCmta).substr(0, 5));
            // The field is zeroed first because only the text's own length is copied. Otherwise
            // "678" written over "12345" would leave "67845".
            memset(r.szCmta, 0, sizeof r.szCmta);
            memcpy(r.szCmta, cmta.data(), cmta.size());
            r.dPercentage = row.dPercentage;
            dTotal += row.dPercentage;
            PutText(r.szName, sizeof r.szName, Field(row.szName, sizeof row.szName), 39);
            r.dCommission = row.dComms;
            // A name that matches no type leaves the record's earlier type code as it was, while
            // the amount from the grid is still taken.
            if (const CommissionType* c = FindCommissionTypeByName(Field(row.szCommsType, sizeof row.szCommsType))) {
                r.nCommType = (uint8_t)c->nCode;
                if (!c->bAmount)
                    r.dCommission = 0.0;
            }
        }
        // Exactly 100 passes. Rows of 60 and 40.5 add up to 100.5 and put the tab's name in the
        // warning.
        if (nCount > 0 && dTotal > 100)
            over.push_back(tab.tab.pszName);
        int nSequence = 1;
        // Domain, account and sequence go into a copy, so the stored records stay free of them.
        // The sequence restarts at 1 in each tab and counts only records that are sent, so a
        // skipped blank row leaves no gap.
        for (const auto& e : tab.records) {
            DefaultAllocRec r = e.second;
            if (!r.szAllocAccount[0] && r.nEntryId == 0)
                continue;
            PutText(r.szDomain, sizeof r.szDomain, m_domain, 15);
            PutText(r.szAccount, sizeof r.szAccount, m_account, 15);
            if (tab.tab.nMask == 0)
                r.nProductMask = 0;
            r.nSequence = nSequence++;
            SendAlloc(MSG_DEFAULT_ALLOC_REC, &r, sizeof r);
        }
    }
    if (!over.empty()) {
        std::string text = "WARNING: Total percentage for ";
        for (size_t i = 0; i < over.size(); ++i)
            text += (i ? ", " : "") + over[i];
        text += " exceed";
        if (over.size() == 1)
            text += "s";
        text += " 100%";
        MessageBoxA(m_hWnd, text.c_str(), "Error", MB_OK);
    }
    return true;
}

// Runs after the grid has stored an edit. Only the grid row is corrected here; the record behind
// it is updated on saving. If the edit put an account in the last row, a new blank row follows.
void AllocationSetupDialog::ApplyCellEdit(Tab& tab, int nRow, int)
{
    DefaultAllocRow row = ReadSetupRow(tab.pTable, nRow);
    const CommissionType* c = FindCommissionTypeByName(Field(row.szCommsType, sizeof row.szCommsType));
    if (c && !c->bAmount) {
        row.dComms = 0.0;
        WtWriteRow(tab.pTable, 0, nRow, &row);
    }
    EnsureBlankSetupRow();
}

// No and Cancel both leave the dialog open with its edits. After a save the allocation window
// reloads, and the null arguments make it keep its own account.
void AllocationSetupDialog::OnOK()
{
    if (MessageBoxA(m_hWnd, "Save allocations to server?", "Confirmation", MB_YESNOCANCEL) != IDYES)
        return;
    SaveDefaultAllocations();
    if (g_pAllocWindow)
        g_pAllocWindow->RequestAllocations(nullptr, nullptr);
    ::ShowWindow(m_hWnd, SW_HIDE);
}

void AllocationSetupDialog::OnCancel() { ::ShowWindow(m_hWnd, SW_HIDE); }

LRESULT AllocationSetupDialog::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_NOTIFY: {
        NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
        if (h->idFrom == IDC_AS_TABS && h->code == TCN_SELCHANGE) {
            OnTabChanged();
            return 0;
        }
        break;
    }
    case WM_COMMAND: {
        // The grids tell their owner of their events as commands: the code in the high word.
        int i = (int)LOWORD(wParam) - IDC_AS_TABLE_FIRST;
        // A nonzero lParam means the command comes from a control and not from a menu or
        // accelerator. Ids in the range without a grid are swallowed too.
        if (lParam && i >= 0 && i <= 20) {
            if (i < (int)m_tabs.size() && m_tabs[(size_t)i].pTable) {
                Tab& tab = m_tabs[(size_t)i];
                if (HIWORD(wParam) == WTN_EDITSTORED)
                    ApplyCellEdit(tab, tab.pTable->eventCell.row, tab.pTable->eventCell.col);
                else if (HIWORD(wParam) == WTN_MENUCOMMAND)
                    WtDoCommand(tab.pTable, WtTakeMenuCommand(tab.pTable));
            }
            return 0;
        }
        break;
    }
    // Stores the size that OnInitDialog reads back, then lets the base class handle the close.
    case WM_CLOSE: {
        RECT r;
        ::GetWindowRect(m_hWnd, &r);
        WriteSetupIni("AccAllocSetup", "width", std::to_string(r.right - r.left).c_str());
        WriteSetupIni("AccAllocSetup", "height", std::to_string(r.bottom - r.top).c_str());
        break;
    }
    case WM_GETMINMAXINFO: {
        MINMAXINFO* p = reinterpret_cast<MINMAXINFO*>(lParam);
        p->ptMinTrackSize.x = 300;
        p->ptMinTrackSize.y = 400;
        return 0;
    }
    case WM_SIZE:
        if (m_bLayoutReady) {
            // Each layout is worked out from the starting rectangles, so repeated resizing adds up
            // no drift. If the client area goes from 600 x 400 to 650 x 380, dx is 50 and dy is
            // -20, and a button at 500, 370 moves to 550, 350.
            int dx = LOWORD(lParam) - m_rcClient.right, dy = HIWORD(lParam) - m_rcClient.bottom;
            // Room for one move per grid plus the note, the two buttons and the tab control.
            HDWP h = BeginDeferWindowPos((int)m_tabs.size() + 4);
            auto move = [&](HWND hw, RECT r) {
                // DeferWindowPos returns null when it fails. The remaining moves and the final
                // EndDeferWindowPos are then skipped.
                if (h && hw)
                    h = DeferWindowPos(h, hw, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                       SWP_NOZORDER | SWP_NOREDRAW);
            };
            RECT r = m_rcNote;
            OffsetRect(&r, 0, dy);
            r.right += dx;
            move(::GetDlgItem(m_hWnd, IDC_AS_NOTE), r);
            for (auto p : {std::make_pair(IDOK, m_rcOk), std::make_pair(IDCANCEL, m_rcCancel)}) {
                r = p.second;
                OffsetRect(&r, dx, dy);
                move(::GetDlgItem(m_hWnd, p.first), r);
            }
            r = m_rcTabs;
            r.right += dx;
            r.bottom += dy;
            move(::GetDlgItem(m_hWnd, IDC_AS_TABS), r);
            // Hidden grids are resized as well, so switching tabs needs no new layout.
            for (Tab& tab : m_tabs) {
                r = m_rcGrid;
                r.right += dx;
                r.bottom += dy;
                move(tab.hTable, r);
            }
            if (h)
                EndDeferWindowPos(h);
            // The children were moved without redrawing, so the whole dialog is repainted in one
            // go afterwards.
            LRESULT res = CDialog::WindowProc(nMsg, wParam, lParam);
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            return res;
        }
        break;
    case WM_ERASEBKGND: {
        CDialog::WindowProc(nMsg, wParam, lParam);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        RECT g = {rc.right - GetSystemMetrics(SM_CXVSCROLL), rc.bottom - GetSystemMetrics(SM_CYHSCROLL), rc.right,
                  rc.bottom};
        DrawFrameControl(reinterpret_cast<HDC>(wParam), &g, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        // Nonzero tells Windows that the background is done, so the size grip just drawn is not
        // erased.
        return 1;
    }
    case WM_NCHITTEST: {
        LRESULT r = CDialog::WindowProc(nMsg, wParam, lParam);
        if (r == HTCLIENT) {
            // The casts to short keep the sign: on a monitor left of the primary one, x can be
            // 0xFF9C, which is -100. A hit on the grip's corner is reported as the window border,
            // so dragging it resizes the dialog.
            POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            ScreenToClient(m_hWnd, &pt);
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            if (pt.x >= rc.right - GetSystemMetrics(SM_CXVSCROLL) && pt.y >= rc.bottom - GetSystemMetrics(SM_CYHSCROLL))
                return HTBOTTOMRIGHT;
        }
        return r;
    }
    default: break;
    }
    return CDialog::WindowProc(nMsg, wParam, lParam);
}
