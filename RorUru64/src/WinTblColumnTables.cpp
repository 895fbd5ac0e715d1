// WinTblColumnTables: the table mode of the column page: when the table has an enabled column
// hook, two small tables ("WinServTbl" in a "WinServParent") replace the page's list boxes and
// the hook fills them, allows the moves and applies the visible side.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

#include <vector>

namespace {

const char* const kAvailProp = "WtServAvail";
const char* const kVisProp = "WtServVisible";
const char* const kTableProp = "WtServTable";

LRESULT CALLBACK ServParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The page hears its side tables' notifications. A double click moves its row across, so
    // the table is told it was taken: the row is gone, no editor may open on it.
    if (m == WM_COMMAND && HIWORD(w) == WTN_LBUTTONDBLCLK) {
        SendMessageA(GetParent(h), m, w, l);
        return 1;
    }
    if (m == WM_COMMAND || m == WM_NOTIFY) return SendMessageA(GetParent(h), m, w, l);
    return DefWindowProcA(h, m, w, l);
}

tdWinTableRec* Side(HWND page, const char* prop) {
    HWND w = static_cast<HWND>(GetPropA(page, prop));
    return w && IsWindow(w) ? WtFromWindow(w) : nullptr;
}

tdWinTableRec* PageTable(HWND page) { return static_cast<tdWinTableRec*>(GetPropA(page, kTableProp)); }

void SetUpSide(tdWinTableRec* s) {
    s->options = (s->options | 0x1100) & ~0xC0u;
    COLORREF grad[2] = {0xFEFEFE, 0xDCDDDD};
    WtSetColorPair(s, WT_COLOR_HEADERGRAD, 0, reinterpret_cast<INT_PTR>(grad), 0);
    WtSetColorPair(s, WT_COLOR_FOCUSRECT, 1, 0x646464, 0);
    WtSetColorPair(s, WT_COLOR_GRID, 1, 0xC8C8C8, 0);
    WtSetColorPair(s, WT_COLOR_HIGHLIGHT, 2, 0x329632, 0xD2D2D2);
    WtSetColorPair(s, WT_COLOR_DEFAULT, 2, 0xFFFFFF, 0x6464FA);
    WtSetColorPair(s, WT_COLOR_HEADERTEXT, 1, 0x545454, 0);
    WtSetColorPair(s, WT_COLOR_ALTROWS, 2, 0xFDF2EC, 0xFFFFFF);
    WtSetColorIndexColors(s, 0, 0xFF0000, 0xFFFFFF);
    LOGFONTA lf = {};
    lf.lfHeight = 14;
    lstrcpyA(lf.lfFaceName, "Arial");
    WtSetFont(s, &lf);
}

// A parent window with a table of its size in place of a list box; the table window, or null.
HWND ReplaceList(HWND page, int listId) {
    HWND list = GetDlgItem(page, listId);
    if (!list) return nullptr;
    RECT rc;
    GetWindowRect(list, &rc);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rc), 2);
    HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    HWND parent = CreateWindowExA(0, "WinServParent", "A Parent", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER, rc.left,
                                  rc.top, rc.right - rc.left, rc.bottom - rc.top, page, nullptr, inst, nullptr);
    if (!parent) return nullptr;
    RECT in;
    GetClientRect(parent, &in);
    HWND table = CreateWindowExA(0, "WinServTbl", "", WS_CHILD | WS_VISIBLE, 0, 0, in.right, in.bottom, parent,
                                 reinterpret_cast<HMENU>((INT_PTR)listId), inst, nullptr);
    if (!table || !WtFromWindow(table)) {
        DestroyWindow(parent);
        return nullptr;
    }
    ShowWindow(list, SW_HIDE);
    return table;
}

std::vector<int> SelectedRows(tdWinTableRec* s, bool all) {
    std::vector<int> rows;
    tdWtPaneRec* p = WtPane(s, 0);
    if (!p) return rows;
    for (int i = 0; i < p->rowCount; ++i) {
        int row = p->natural[i];
        if (all || (WtState(p, row)->state & WT_RS_SELECTED)) rows.push_back(row);
    }
    if (rows.empty() && !all && s->focus.pane == 0 && s->focus.row >= 0) {
        int row = WtGetRowAt(s, 0, s->focus.row);
        if (row >= 0) rows.push_back(row);
    }
    return rows;
}

void Refresh(tdWinTableRec* s) {
    s->relayout = 1;
    s->repaintPending = 1;
    if (s->hwnd) InvalidateRect(s->hwnd, nullptr, FALSE);
}

}  // namespace

int WtRegisterServClasses(HINSTANCE instance) {
    static bool done = false;
    if (done) return 1;
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WinTableWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "WinServTbl";
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return 0;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ServParentProc;
    wc.cbWndExtra = 0;
    wc.lpszClassName = "WinServParent";
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return 0;
    done = true;
    return 1;
}

// Sets up the page's two side tables and lets the hook fill them; false when either window
// cannot be made (the page then stays in list mode).
bool WtColumnPageTables(tdWinTableRec* t, HWND page) {
    tdWtColumnHook* h = WtActiveColumnHook(t);
    if (!h) return false;
    WtRegisterServClasses(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE)));
    HWND avail = ReplaceList(page, 1001);
    HWND vis = avail ? ReplaceList(page, 1002) : nullptr;
    if (!avail || !vis) {
        if (avail) DestroyWindow(GetParent(avail));
        ShowWindow(GetDlgItem(page, 1001), SW_SHOW);
        return false;
    }
    SetPropA(page, kAvailProp, avail);
    SetPropA(page, kVisProp, vis);
    SetPropA(page, kTableProp, t);
    tdWinTableRec* a = WtFromWindow(avail);
    tdWinTableRec* v = WtFromWindow(vis);
    SetUpSide(a);
    SetUpSide(v);
    if (h->pageTables) h->pageTables(h, t, a, v);
    tdWtPaneRec* p = WtPane(t, 0);
    if (p)
        for (int j = 0; j < p->colCount; ++j) {
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount) continue;
            const tdWtColumnRec& c = p->cols[ci];
            if ((c.flags & WT_CF_PRIVATE) || c.fieldId == 0) continue;
            if (c.flags & WT_CF_HIDDEN) { if (h->addHidden) h->addHidden(h, t, (int)c.fieldId); }
            else if (h->addVisible) h->addVisible(h, t, &c, ci);
        }
    for (int id : {1003, 1004, 1005, 1006}) EnableWindow(GetDlgItem(page, id), TRUE);
    Refresh(a);
    Refresh(v);
    return true;
}

bool WtColumnPageInTableMode(HWND page) { return GetPropA(page, kAvailProp) != nullptr; }

void WtColumnPageDropTables(HWND page) {
    RemovePropA(page, kAvailProp);
    RemovePropA(page, kVisProp);
    RemovePropA(page, kTableProp);
}

void WtTableMoveRight(HWND page, int all) {
    tdWinTableRec* t = PageTable(page);
    tdWinTableRec* a = Side(page, kAvailProp);
    tdWtColumnHook* h = WtActiveColumnHook(t);
    if (!t || !a || !h) return;
    std::vector<int> rows = SelectedRows(a, all != 0);
    std::vector<int> gone;
    for (int row : rows) {
        // A top-level row brings its child rows.
        if ((a->style & WT_STYLE_TREE) && WtGet(a, WT_GRP_PARENT, row, nullptr) >= 0) continue;
        if (h->moveToVisible && h->moveToVisible(h, t, row)) gone.push_back(row);
    }
    for (size_t k = gone.size(); k-- > 0;) {
        if (a->style & WT_STYLE_TREE) WtDeleteTreeRow(a, gone[k], 1);
        else WtDeleteRowEx(a, 0, gone[k], 0);
    }
    Refresh(a);
    if (tdWinTableRec* v = Side(page, kVisProp)) Refresh(v);
}

void WtTableMoveLeft(HWND page, int all) {
    tdWinTableRec* t = PageTable(page);
    tdWinTableRec* v = Side(page, kVisProp);
    tdWtColumnHook* h = WtActiveColumnHook(t);
    if (!t || !v || !h) return;
    std::vector<int> rows = SelectedRows(v, all != 0);
    for (int row : rows)
        if (h->giveBack) h->giveBack(h, t, row);
    if (all) WtClearRows(v, 0);
    else
        for (size_t k = rows.size(); k-- > 0;) {
            if (v->style & WT_STYLE_TREE) WtDeleteTreeRow(v, rows[k], 1);
            else WtDeleteRowEx(v, 0, rows[k], 0);
        }
    Refresh(v);
    if (tdWinTableRec* a = Side(page, kAvailProp)) Refresh(a);
}

void WtTableMoveStep(HWND page, int down, int once) {
    tdWinTableRec* v = Side(page, kVisProp);
    tdWtPaneRec* p = v ? WtPane(v, 0) : nullptr;
    if (!p || p->rowCount <= 0) return;
    // The rows that move: the selected ones, else the focus row; the focus goes with its row.
    std::vector<char> moving((size_t)p->capacity, 0);
    for (int row : SelectedRows(v, false))
        if (row >= 0 && row < p->capacity) moving[(size_t)row] = 1;
    const int focusRow = v->focus.pane == 0 && v->focus.row >= 0 ? WtGetRowAt(v, 0, v->focus.row) : -1;
    int* map = v->displayList ? p->display : p->natural;
    const int n = v->displayList ? p->displayCount : p->rowCount;
    auto sel = [&](int i) { return map[i] >= 0 && map[i] < p->capacity && moving[(size_t)map[i]]; };
    for (int pass = once ? 1 : n; pass > 0; --pass) {
        if (!down) {
            int limit = 0;
            for (int i = 0; i < n; ++i) {
                if (!sel(i)) continue;
                if (i == limit) { ++limit; continue; }
                int tmp = map[i];
                map[i] = map[i - 1];
                map[i - 1] = tmp;
            }
        } else {
            int limit = n - 1;
            for (int i = limit; i >= 0; --i) {
                if (!sel(i)) continue;
                if (i == limit) { --limit; continue; }
                int tmp = map[i];
                map[i] = map[i + 1];
                map[i + 1] = tmp;
            }
        }
    }
    if (focusRow >= 0)
        for (int i = 0; i < n; ++i)
            if (map[i] == focusRow) {
                v->focus.row = v->active.row = v->selStart.row = v->selEnd.row = i;
                // A row that would leave the view scrolls the table with it.
                tdWtCellPos at = v->focus;
                if (at.col < 0) at.col = 0;
                WtScrollToCell(v, &at);
                break;
            }
    Refresh(v);
}

// Apply in table mode: 0 applied, -1 when the visible side is empty.
int WtColumnPageApplyTables(tdWinTableRec* t, HWND page) {
    tdWtColumnHook* h = WtActiveColumnHook(t);
    tdWinTableRec* v = Side(page, kVisProp);
    if (!h || !v) return -1;
    if (WtPane(v, 0) == nullptr || v->panes[0]->rowCount == 0) {
        if (h->error) h->error(h, t);
        if (t->prefsPass == 0) MessageBoxA(page, "Must have at least one visible column.", "Column SetUp Error", MB_OK | MB_ICONWARNING);
        return -1;
    }
    if (h->apply) h->apply(h, t);
    t->style &= ~WT_STYLE_SHOWPRIVATE;
    if (IsDlgButtonChecked(page, 1021) == BST_CHECKED) t->style |= WT_STYLE_SHOWPRIVATE;
    if (t->hwnd) WtPaintTable(t, 1);
    tdWtNotifyRec rec = {};
    WtNotify(t, 105, &rec);
    return 0;
}
