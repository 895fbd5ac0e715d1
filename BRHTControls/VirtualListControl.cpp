// The owner-data list view: texts on demand from its report, every cell drawn here (tree lines
// included), sorting by the clicked column's index, the header menu and the column settings.
#define BRHTCONTROLS_BUILD
#include "BRHTControls.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "BRHTControlsRes.h"

// Fills a list view window from a report and keeps the user's column layout. RebuildControl turns
// the report's fields into list columns, and m_columns then translates between three numberings:
// the report's column, the list's sub-item and the position on screen. Clicks, text requests and
// drawing go through that translation before they reach the report. Initialize loads the stored
// layout and rebuilds, so a report has to be set before it for columns to appear; WM_DESTROY saves
// the layout while the window can still be asked for its widths.
int CVirtualListControl::IndentWidth = 12;

namespace {

// A solid one-pixel pen selected for the life of the object.
class PenScope {
public:
    // The members are initialised in the order they are declared, so m_pen exists before
    // SelectObject uses it; keep m_pen declared ahead of m_old.
    PenScope(HDC h, COLORREF c) : m_h(h), m_pen(CreatePen(PS_SOLID, 1, c)), m_old(SelectObject(h, m_pen)) {}
    ~PenScope()
    {
        // The old pen goes back first, because GDI does not delete a pen properly while it is
        // selected in a device context.
        SelectObject(m_h, m_old);
        DeleteObject(m_pen);
    }
    // A copy would restore and delete the same pen a second time.
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    HDC m_h;
    HPEN m_pen;
    HGDIOBJ m_old;
};

// LineTo leaves out the end point: from x 2 to x 6 the pixels 2, 3, 4 and 5 are drawn. The callers
// below pass ends one further where the last pixel matters.
void Segment(HDC h, int x0, int y0, int x1, int y1)
{
    MoveToEx(h, x0, y0, nullptr);
    LineTo(h, x1, y1);
}

} // namespace

// -1 stands for no column in both numbers, so a first click on column 0 counts as a new sort
// column and starts ascending instead of reversing.
CVirtualListControl::CVirtualListControl(CReportBase* pReport)
    : m_pReport(pReport), m_bAutoSave(true), m_nMenuColumn(-1), m_nSortColumn(-1),
      m_bSortAscending(true), m_bCollectSortColumns(false), m_bFiltersEnabled(false)
{
}

CVirtualListControl::~CVirtualListControl()
{
    // After WM_DESTROY the pointer is already null; this covers an object that goes away without
    // that message.
    if (m_pReport)
        m_pReport->RemoveView(this);
}

bool CVirtualListControl::SetReportBase(CReportBase* pReport)
{
    // Leaving the old report before joining the new one also means that setting the same report
    // again does not register this view twice. The columns are not rebuilt here.
    if (m_pReport)
        m_pReport->RemoveView(this);
    m_pReport = pReport;
    if (m_pReport)
        m_pReport->AddView(this);
    return true;
}

bool CVirtualListControl::Initialize()
{
    // The three settings load as a unit: if one is absent, whatever the others put into m_columns
    // is dropped and RebuildControl starts from the report's defaults.
    if (!LoadSettings())
        m_columns.ClearColumns();
    RebuildControl();
    return true;
}

// Deletes and reinserts every list column, then restores the screen order. Without a report it
// returns false with the columns already gone.
bool CVirtualListControl::RebuildControl()
{
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_columns.ClearCaches();
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    if (!m_pReport)
        return false;
    int nSub = 0;
    for (int c = 0; c < m_pReport->GetNumberOfFields(); ++c) {
        std::string title;
        m_pReport->GetFieldName(c, title);
        if (m_columns.Has(c)) {
            m_columns.SetTitle(c, title);
            // A hidden field uses up no sub-item number, so the numbers stay dense: with fields 0
            // to 3 and field 1 hidden, sub-items 0, 1, 2 are fields 0, 2, 3.
            if (!m_columns.IsVisible(c))
                continue;
            int w = m_columns.GetWidth(c);
            // Width 0 means none is stored yet; the report's own width is used and remembered.
            if (w == 0) {
                w = m_pReport->GetFieldWidth(c);
                m_columns.SetWidth(c, w);
            }
            InsertColumn(nSub++, title, m_pReport->GetFieldFormat(c), w);
        } else {
            // A field that m_columns does not know yet starts visible, at the position equal to
            // its own number.
            m_columns.SetOrder(c, c);
            int w = m_pReport->GetFieldWidth(c);
            InsertColumn(nSub++, title, m_pReport->GetFieldFormat(c), w);
            m_columns.SetVisible(c, true);
            m_columns.SetWidth(c, w);
            m_columns.SetTitle(c, title);
        }
    }
    // The loop may have added columns and changed their visibility, so the lookups below must not
    // answer from older cached numbers.
    m_columns.ClearCaches();
    std::vector<int> order;
    for (int p = 0; p < m_columns.GetCount(); ++p) {
        int c = m_columns.ColumnAtPosition(p);
        if (c >= 0 && m_columns.IsVisible(c))
            order.push_back(m_columns.SubItemOfColumn(c));
    }
    // The array lists sub-items from left to right. With field 1 of 4 hidden and the fields placed
    // 3, 0, 2, it holds 2, 0, 1.
    SetColumnOrderArray(order);
    SetItemCount(m_pReport->GetNumberOfRows());
    Invalidate();
    UpdateWindow();
    return true;
}

bool CVirtualListControl::RefreshView()
{
    if (!m_pReport) {
        SetItemCount(0);
        Invalidate();
        UpdateWindow();
        return false;
    }
    int n = m_pReport->GetNumberOfRows();
    SetItemCount(n);
    // An empty report would make the last index -1, so the redraw is skipped.
    if (n > 0)
        RedrawItems(0, n - 1);
    Invalidate();
    UpdateWindow();
    return true;
}

int CVirtualListControl::GetNumberOfRows() const { return m_pReport ? m_pReport->GetNumberOfRows() : 0; }

int CVirtualListControl::GetNumberOfVisibleRows()
{
    if (GetItemCount() == 0)
        InsertItem(0, ""); // a row to measure; it stays
    RECT rcClient = GetClientRect(), rcHeader = {}, rcItem = {};
    ::GetWindowRect(GetHeaderHwnd(), &rcHeader);
    GetItemRect(0, &rcItem, LVIR_BOUNDS);
    int h = rcItem.bottom - rcItem.top;
    if (h <= 0)
        return 0;
    // Whole rows only: a client height of 300, a header of 20 and rows of 17 give 280 / 17 = 16.
    return ((rcClient.bottom - rcClient.top) - (rcHeader.bottom - rcHeader.top)) / h;
}

void CVirtualListControl::HideColumn(int nSubItem)
{
    int c = m_columns.ColumnOfSubItem(nSubItem);
    if (c < 0)
        return;
    // The width must be read before the column is deleted; it is what the column gets back when it
    // is shown again.
    m_columns.SetWidth(c, GetColumnWidth(nSubItem));
    DeleteColumn(nSubItem);
    m_columns.ClearCaches();
    m_columns.SetVisible(c, false);
    // The list keeps each column's sub-item number from its insertion: rebuild so that sub-item
    // k is again the k-th visible column.
    RebuildControl();
}

// Both ends are inclusive, and a range reaching past the last item changes nothing. The result
// counts the items visited, so when selecting it includes those that were selected before.
int CVirtualListControl::SelectItemRange(bool bSelect, int nFirst, int nLast)
{
    int n = GetItemCount();
    if (nFirst >= n || nLast >= n)
        return 0;
    int nChanged = 0;
    // The search begins after the given index, hence nFirst - 1. When deselecting it visits
    // selected items only, which spares a call for each of the others.
    for (int i = GetNextItem(nFirst - 1, bSelect ? LVNI_ALL : LVNI_SELECTED); i >= 0 && i <= nLast;
         i = GetNextItem(i, bSelect ? LVNI_ALL : LVNI_SELECTED)) {
        SetItemState(i, bSelect ? LVIS_SELECTED : 0, LVIS_SELECTED);
        ++nChanged;
    }
    return nChanged;
}

void CVirtualListControl::SelectAllItems(bool bSelect) { SetItemState(-1, bSelect ? LVIS_SELECTED : 0, LVIS_SELECTED); }

bool CVirtualListControl::CopyEntry(int) { return true; }

// ---- messages ----

LRESULT CVirtualListControl::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_DESTROY: {
        // Saving comes before the base class handles the message, and the report is released last,
        // because SaveColumnInfo asks the live window for column widths.
        OnDestroy();
        LRESULT r = CWnd::WindowProc(nMsg, wParam, lParam);
        SetReportBase(nullptr);
        return r;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == VLC_CMD_HIDE) {
            OnHideColumn();
            return 0;
        }
        if (LOWORD(wParam) == VLC_CMD_PROPERTIES) {
            OnColumnProperties();
            return 0;
        }
        break;
    case WM_KEYDOWN: OnKeyDown(wParam); break;
    case WM_KEYUP: OnKeyUp(wParam); break;
    case WM_NOTIFY:
        // Only the header's own notifications are taken here; they still continue to the base
        // class afterwards.
        if (lParam && reinterpret_cast<NMHDR*>(lParam)->hwndFrom == GetHeaderHwnd())
            OnNotify(reinterpret_cast<NMHDR*>(lParam));
        break;
    default: break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

// Handles the messages the control's parent receives about it. True means the message is answered,
// with the result in pResult.
bool CVirtualListControl::OnChildNotify(UINT nMsg, WPARAM, LPARAM lParam, LRESULT* pResult)
{
    if (nMsg == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *pResult = TRUE;
        return true;
    }
    if (nMsg != WM_NOTIFY)
        return false;
    NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
    if (h->code == LVN_GETDISPINFOA) {
        OnGetdispinfo(reinterpret_cast<NMLVDISPINFOA*>(lParam));
        *pResult = 0;
        return true;
    }
    if (h->code == LVN_COLUMNCLICK) {
        OnColumnclick(reinterpret_cast<NMLISTVIEW*>(lParam));
        *pResult = 0;
        return true;
    }
    return false; // the owner sees the other notifications
}

void CVirtualListControl::OnGetdispinfo(NMLVDISPINFOA* p)
{
    if (!(p->item.mask & LVIF_TEXT) || !p->item.pszText || p->item.cchTextMax <= 0)
        return;
    p->item.pszText[0] = 0;
    if (!m_pReport)
        return;
    int c = m_columns.ColumnOfSubItem(p->item.iSubItem);
    if (c < 0)
        return;
    // Descending order is only a mirrored row number, the report is not sorted backwards: with 10
    // items, item 0 shows row 9 and item 9 shows row 0.
    int nRow = m_bSortAscending ? p->item.iItem : GetItemCount() - 1 - p->item.iItem;
    std::string s;
    m_pReport->GetFieldData(nRow, c, s);
    // One byte is kept for the terminating zero: a buffer of 260 takes at most 259 bytes of text,
    // and a longer text is cut.
    size_t n = std::min(s.size(), (size_t)p->item.cchTextMax - 1);
    memcpy(p->item.pszText, s.data(), n);
    p->item.pszText[n] = 0;
}

void CVirtualListControl::OnColumnclick(NMLISTVIEW* p)
{
    int c = m_columns.ColumnOfSubItem(p->iSubItem);
    if (c < 0 || !m_pReport)
        return;
    // While Ctrl is down clicks only collect columns, each once and in click order; OnKeyUp hands
    // the list to the report.
    if (m_bCollectSortColumns) {
        if (std::find(m_sortColumns.begin(), m_sortColumns.end(), c) == m_sortColumns.end())
            m_sortColumns.push_back(c);
        return;
    }
    // A second click on the same column reverses the direction; another column starts ascending.
    if (c == m_nSortColumn) {
        m_bSortAscending = !m_bSortAscending;
    } else {
        m_nSortColumn = c;
        m_bSortAscending = true;
    }
    m_pReport->SetActiveColumn(c, false);
}

void CVirtualListControl::OnDestroy()
{
    SaveSettings();
}

void CVirtualListControl::OnKeyDown(WPARAM nKey)
{
    if (nKey == VK_CONTROL)
        m_bCollectSortColumns = true;
}

void CVirtualListControl::OnKeyUp(WPARAM nKey)
{
    if (nKey != VK_CONTROL)
        return;
    m_bCollectSortColumns = false;
    if (!m_sortColumns.empty()) {
        // The view is refreshed only if the report accepts the columns. The collected list is
        // emptied either way, so the next Ctrl sequence starts fresh.
        if (m_pReport && m_pReport->SetSortColumns(m_sortColumns))
            RefreshView();
        m_sortColumns.clear();
    }
}

void CVirtualListControl::OnNotify(NMHDR* p)
{
    if (p->code == HDN_ENDDRAG) {
        NMHEADERA* h = reinterpret_cast<NMHEADERA*>(p);
        // The header reports the dragged column as a sub-item and the drop place as a position
        // among the visible columns, so only the first needs translating.
        int c = m_columns.ColumnOfSubItem(h->iItem);
        if (c >= 0 && h->pitem)
            m_columns.MoveToVisiblePosition(c, h->pitem->iOrder);
    } else if (p->code == NM_RCLICK) {
        DWORD pos = GetMessagePos();
        // The casts to short keep the sign: on a monitor left of the primary one, a low word of
        // 0xFFF6 means x = -10, not 65526.
        POINT pt = {(short)LOWORD(pos), (short)HIWORD(pos)};
        POINT ptHeader = pt;
        ScreenToClient(GetHeaderHwnd(), &ptHeader);
        RECT r;
        // Header_GetItemRect fails for an index past the last column, which ends the loop.
        for (int i = 0; Header_GetItemRect(GetHeaderHwnd(), i, &r); ++i) {
            if (PtInRect(&r, ptHeader)) {
                m_nMenuColumn = i;
                break;
            }
        }
        DisplayColumnMenu(pt);
    }
}

void CVirtualListControl::DisplayColumnMenu(POINT pt)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, VLC_CMD_HIDE, "Hide");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, VLC_CMD_PROPERTIES, "Properties");
    // The menu is owned by this window, so the choice comes back as WM_COMMAND in WindowProc,
    // which acts on m_nMenuColumn.
    CMenu::TrackPopupMenu(menu.m_hMenu, TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

void CVirtualListControl::OnHideColumn()
{
    if (m_nMenuColumn >= 0)
        HideColumn(m_nMenuColumn);
}

// ---- drawing ----

void CVirtualListControl::DrawItem(const DRAWITEMSTRUCT* p)
{
    if (!m_pReport)
        return;
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    for (int i = 0; i < pHeader->GetItemCount(); ++i) {
        RECT rh;
        if (!pHeader->GetItemRect(i, &rh))
            continue;
        RECT rc = p->rcItem;
        // Header rectangles start at the header's left edge, while the row's left edge moves with
        // scrolling. With the row at -40, a column at 100 that is 60 wide is drawn from 60 to 120.
        rc.left = p->rcItem.left + rh.left;
        rc.right = rc.left + (rh.right - rh.left);
        RECT x;
        // A column of width 0 has an empty rectangle and is skipped here.
        if (!IntersectRect(&x, &rc, &p->rcItem))
            continue;
        DrawItem(i, pHeader, p, rc);
    }
}

void CVirtualListControl::DrawItem(int nSubItem, CHeaderCtrl*, const DRAWITEMSTRUCT* p, const RECT& rc)
{
    int c = m_columns.ColumnOfSubItem(nSubItem);
    int nRow = (int)p->itemID;
    HDC h = p->hDC;
    COLORREF oldText = GetTextColor(h), oldBack = GetBkColor(h);
    bool bSelected = (p->itemState & ODS_SELECTED) != 0;
    COLORREF text, back;
    if (m_pReport) {
        if (!m_pReport->GetFieldColors(nRow, c, text, back)) {
            text = GetSysColor(COLOR_WINDOWTEXT);
            back = GetSysColor(COLOR_WINDOW);
        }
        if (bSelected)
            std::swap(text, back);
    } else {
        text = GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        back = GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    }
    SetTextColor(h, text);
    SetBkColor(h, back);
    std::string s;
    m_pReport->GetFieldData(nRow, c, s);
    ClearCell(h, rc, back, text, false);
    int nLevel = 0;
    uint64_t nMask = 0;
    // False means the cell is not part of the tree and its text starts at the cell's left edge.
    if (!m_pReport->GetIndentInfo(nRow, c, nLevel, nMask)) {
        ExtTextOutA(h, rc.left, rc.top, ETO_CLIPPED, &rc, s.c_str(), (UINT)s.size(), nullptr);
        return;
    }
    const int W = IndentWidth;
    // The text starts one indent step right of the tree sign. At width 12 and level 2, the sign
    // takes left+24 to left+36 and the text begins at left+36.
    int xText = nLevel == 0 ? rc.left + W : rc.left + W * (nLevel + 1);
    int x0 = rc.left + W * nLevel;
    {
        PenScope pen(h, text);
        // Bit 62 draws a box, and bit 63 ends the line at this row: alone it gives a hook, with a
        // box it drops the part below. With neither bit, a row below level 0 gets a tee.
        if (nMask & (1ull << 62))
            DrawBox(h, x0, rc, '-', nLevel > 0, nLevel > 0 && !(nMask & (1ull << 63)));
        else if (nMask & (1ull << 63))
            DrawRightHook(h, x0, rc);
        else if (nLevel != 0)
            DrawTeeBar(h, x0, rc);
        // Bit i continues the line i levels further out: at level 3, bit 1 draws in step 2 and bit
        // 2 in step 1. The limit of 64 keeps the shift defined.
        for (int i = 1; i < nLevel && i < 64; ++i)
            if (nMask & (1ull << i))
                DrawVerticalBar(h, rc.left + W * (nLevel - i), rc);
    }
    ExtTextOutA(h, xText, rc.top, ETO_CLIPPED, &rc, s.c_str(), (UINT)s.size(), nullptr);
    SetTextColor(h, oldText);
    SetBkColor(h, oldBack);
}

void CVirtualListControl::DrawVerticalBar(HDC h, int x, const RECT& rc)
{
    int cx = x + IndentWidth / 2;
    Segment(h, cx, rc.top, cx, rc.bottom);
}

void CVirtualListControl::DrawRightHook(HDC h, int x, const RECT& rc)
{
    int cx = x + IndentWidth / 2, cy = rc.top + (rc.bottom - rc.top) / 2;
    // The vertical part stops one pixel above cy; the horizontal part starts at cx, cy and fills
    // the corner.
    Segment(h, cx, rc.top, cx, cy);
    Segment(h, cx, cy, x + IndentWidth, cy);
}

void CVirtualListControl::DrawTeeBar(HDC h, int x, const RECT& rc)
{
    int cx = x + IndentWidth / 2, cy = rc.top + (rc.bottom - rc.top) / 2;
    Segment(h, cx, rc.top, cx, rc.bottom);
    Segment(h, cx, cy, x + IndentWidth, cy);
}

void CVirtualListControl::DrawBox(HDC h, int x, const RECT& rc, char chSign, bool bUpper, bool bLower)
{
    // The box reaches 4 pixels each way from the centre: with x = 0 and a width of 12, cx is 6 and
    // the box covers 6 - 4 = 2 to 10.
    int cx = x + IndentWidth / 2, cy = rc.top + (rc.bottom - rc.top) / 2;
    if (bUpper)
        Segment(h, cx, rc.top, cx, cy - 4);
    if (bLower)
        Segment(h, cx, cy + 4, cx, rc.bottom);
    Segment(h, cx + 4, cy, x + IndentWidth, cy);
    Segment(h, cx - 4, cy - 4, cx + 4, cy - 4);
    Segment(h, cx - 4, cy - 4, cx - 4, cy + 4);
    Segment(h, cx + 4, cy - 4, cx + 4, cy + 4);
    // The end is cx + 5 so that the pixel at cx + 4 is drawn; the right edge stops one pixel above
    // this corner.
    Segment(h, cx - 4, cy + 4, cx + 5, cy + 4);
    Segment(h, cx - 2, cy, cx + 3, cy);
    if (chSign == '+')
        Segment(h, cx, cy - 2, cx, cy + 3);
}

void CVirtualListControl::ClearCell(HDC h, const RECT& rc, COLORREF fill, COLORREF line, bool bGrid)
{
    HBRUSH br = CreateSolidBrush(fill);
    FillRect(h, &rc, br);
    FrameRect(h, &rc, br);
    DeleteObject(br);
    if (bGrid) {
        PenScope pen(h, line);
        Segment(h, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1);
        Segment(h, rc.right - 1, rc.top, rc.right - 1, rc.bottom - 1);
    }
}

// ---- settings ----

void CVirtualListControl::SetConfigurationFile(const std::string& file, const std::string& section)
{
    m_strConfigFile = file;
    m_strSection = section;
}

// Reads a comma-separated number list; an entry's place in it is the column number. An empty entry
// counts as 0, so "1,,2" gives 1, 0, 2, while a comma at the end adds nothing.
std::vector<int> CVirtualListControl::ReadKey(const char* pszKey, bool* pbAny)
{
    std::vector<int> v;
    *pbAny = false;
    if (m_strConfigFile.empty() || m_strSection.empty())
        return v;
    char sz[4096];
    GetPrivateProfileStringA(m_strSection.c_str(), pszKey, "", sz, sizeof sz, m_strConfigFile.c_str());
    if (!sz[0])
        return v;
    const char* p = sz;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        v.push_back(atoi(p));
        p = strchr(p, ',');
        if (!p)
            break;
        ++p;
    }
    *pbAny = true;
    return v;
}

bool CVirtualListControl::LoadColumnOrder()
{
    bool bAny;
    std::vector<int> v = ReadKey("ColumnOrder", &bAny);
    if (!bAny || v.empty())
        return false;
    for (size_t i = 0; i < v.size(); ++i)
        m_columns.SetOrder((int)i, v[i]);
    return true;
}

bool CVirtualListControl::LoadColumnWidths()
{
    bool bAny;
    std::vector<int> v = ReadKey("ColumnWidths", &bAny);
    if (!bAny)
        return false;
    for (size_t i = 0; i < v.size(); ++i)
        m_columns.SetWidth((int)i, v[i]);
    return true;
}

bool CVirtualListControl::LoadColumnFlags()
{
    bool bAny;
    std::vector<int> v = ReadKey("ColumnFlags", &bAny);
    if (!bAny)
        return false;
    // Only bit 0 decides visibility: 1 and 3 show the column, 0 and 2 hide it.
    for (size_t i = 0; i < v.size(); ++i)
        m_columns.SetVisible((int)i, (v[i] & 1) != 0);
    return true;
}

bool CVirtualListControl::LoadSettings()
{
    // Each part is loaded even if an earlier one failed; only the combined result tells Initialize
    // whether to keep them.
    bool a = LoadColumnOrder();
    bool b = LoadColumnWidths();
    bool c = LoadColumnFlags();
    return a && b && c;
}

// Joins the values in the form ReadKey parses: 3, 0 and 12 become "3, 0, 12". Flags are reduced to
// 1 or 0.
bool CVirtualListControl::WriteKey(const char* pszKey, const std::vector<int>& values, bool bFlags)
{
    std::string s;
    char sz[32];
    for (size_t i = 0; i < values.size(); ++i) {
        if (bFlags)
            snprintf(sz, sizeof sz, i ? ", %c" : "%c", values[i] ? '1' : '0');
        else
            snprintf(sz, sizeof sz, i ? ", %d" : "%d", values[i]);
        s += sz;
    }
    return WritePrivateProfileStringA(m_strSection.c_str(), pszKey, s.c_str(), m_strConfigFile.c_str()) != FALSE;
}

bool CVirtualListControl::SaveColumnOrder()
{
    if (m_strConfigFile.empty() || m_strSection.empty())
        return false;
    std::vector<int> v;
    for (int c = 0; c < m_columns.GetCount(); ++c)
        v.push_back(m_columns.GetOrder(c));
    return WriteKey("ColumnOrder", v, false);
}

bool CVirtualListControl::SaveColumnInfo()
{
    if (m_strConfigFile.empty() || m_strSection.empty())
        return false;
    // The user may have dragged a header divider, so the widths of visible columns are fetched
    // from the window first. Hidden columns have no sub-item and keep their stored width.
    if (m_hWnd) {
        for (int c = 0; c < m_columns.GetCount(); ++c) {
            if (!m_columns.IsVisible(c))
                continue;
            int k = m_columns.SubItemOfColumn(c);
            if (k >= 0 && k < GetColumnCount())
                m_columns.SetWidth(c, GetColumnWidth(k));
        }
    }
    std::vector<int> w, f;
    for (int c = 0; c < m_columns.GetCount(); ++c) {
        w.push_back(m_columns.GetWidth(c));
        f.push_back(m_columns.IsVisible(c) ? 1 : 0);
    }
    bool a = WriteKey("ColumnWidths", w, false);
    bool b = WriteKey("ColumnFlags", f, true);
    return a && b;
}

bool CVirtualListControl::SaveSettings()
{
    bool a = SaveColumnOrder();
    bool b = SaveColumnInfo();
    return a && b;
}

bool CVirtualListControl::UpdateColumnInfoManager()
{
    std::vector<int> order = GetColumnOrderArray();
    m_columns.ApplyOrderArray(order.data(), (int)order.size());
    return true;
}

void CVirtualListControl::OnColumnProperties()
{
    CVLCColumnProperties dlg(m_columns, this);
    if (dlg.DoModal() == IDOK) {
        // Only OK takes over the dialog's columns; the rebuild then applies their visibility,
        // widths and order to the list.
        m_columns = dlg.m_workColumns;
        RebuildControl();
    }
}
