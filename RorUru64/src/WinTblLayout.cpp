// WinTblLayout: WtLayout, run at the start of every full paint (panes evened out, displayed rows
// counted, header height and data area, the two scroll bars shown or hidden, the vertical offset
// clamped), and the pane visibility calls.
#include "WinTblInt.h"

namespace {

const int kBar = 16;   // thickness of the table's scroll bars

void ShowBar(HWND bar, bool show) {
    if (!bar) return;
    bool shown = (GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE) != 0;
    if (show != shown) ShowWindow(bar, show ? SW_SHOWNA : SW_HIDE);
}

// Moves a bar only when its place changed: a move repaints it.
void PlaceBar(HWND bar, HWND table, int x, int y, int w, int h) {
    if (!bar) return;
    RECT rc;
    GetWindowRect(bar, &rc);
    MapWindowPoints(nullptr, table, reinterpret_cast<POINT*>(&rc), 2);
    if (rc.left == x && rc.top == y && rc.right - rc.left == w && rc.bottom - rc.top == h) return;
    MoveWindow(bar, x, y, w, h, TRUE);
}

}  // namespace

int WtStretchLastColumn(tdWinTableRec* t) {
    if (!t || !(t->style & WT_STYLE_FITLAST) || t->paneCount < 1) return 0;
    tdWtPaneRec* p = t->panes[t->paneCount - 1];
    tdWtColumnRec* last = nullptr;
    for (int j = p->colCount - 1; j >= 0 && !last; --j) {
        int ci = p->cols[j].order;
        if (ci >= 0 && ci < p->colCount && p->cols[ci].left >= 0) last = &p->cols[ci];
    }
    if (!last) return 0;
    // What lies left of the last column stays; the last column takes the rest of the data area
    // but three pixels, never less than it needs to stay a column.
    int room = t->dataRect.right + t->hOffset - 3 - last->left;
    if (room < 8 || room == (int)last->width) return 0;
    if (room < (int)last->width && t->contentWidth - t->hOffset <= t->dataRect.right - 3) return 0;
    last->width = (uint32_t)room;
    WtLayoutColumns(t);
    t->geometryChanged = 0;
    t->relayout = 1;
    return 1;
}

// Steps shared by both layouts: every pane holds as many rows as the largest, the displayed
// rows are counted, later panes follow pane 0's display list. False when the tree count fails.
static bool WtLayoutRows(tdWinTableRec* t, bool* clearFocus) {
    // 1-2. Every pane holds as many rows as the largest.
    int maxRows = 0;
    for (int i = 0; i < t->paneCount; ++i)
        if (t->panes[i]->rowCount > maxRows) maxRows = t->panes[i]->rowCount;
    *clearFocus = false;
    if (maxRows == 0 && (t->style & WT_STYLE_BLANKROW)) {
        maxRows = 1;
        *clearFocus = true;
    }
    // Filler rows are the table's own: the owner's last action stays what it was.
    int action = t->lastAction;
    for (int i = 0; i < t->paneCount; ++i)
        while (t->panes[i]->rowCount < maxRows)
            if (WtAddRow(t, i, nullptr, WT_POS_END) < 0) break;
    t->lastAction = action;
    t->maxRows = maxRows;
    // 3. Displayed rows.
    if (!(t->style & WT_STYLE_ROWBLOCK) && t->paneCount > 0) {
        int d = t->displayed;
        if ((t->style & WT_STYLE_TREE) && !t->filterActive) {
            d = WtCountTreeRows(t, t->firstTreeRow, 0);
            if (d < 0) return false;
        }
        if (!t->editing) d = WtApplyFilter(t, 0);
        if (t->panes[0]->filterCount == 0 && !t->filterRebuild && !(t->style & WT_STYLE_TREE)) d = maxRows;
        t->displayed = d < 0 ? 0 : d;
    }
    // 4. Later panes show their own rows in the order of pane 0's display list.
    for (int i = 1; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        if (!p->display) continue;
        int n = t->panes[0]->displayCount < p->rowCount ? t->panes[0]->displayCount : p->rowCount;
        memcpy(p->display, p->natural, n * sizeof(int));
        p->displayCount = n;
    }
    WtUpdateDisplaySwitch(t);
    return true;
}

// The horizontal scroll bar: hidden when the content fits (or may never show), else placed
// under the data area, which it shortens. Notifications 98 and 99 on a change.
static void WtLayoutHBar(tdWinTableRec* t) {
    const int clientW = t->client.right - t->client.left;
    bool hHide = (t->linkCount < 2 || (t->style & WT_STYLE_FITLAST)) &&
                 ((t->style & WT_STYLE_NOHSCROLL) || clientW >= t->contentWidth);
    if (hHide) {
        ShowBar(t->hScroll, false);
        if (t->stateFlags & 0x1) {
            t->stateFlags &= ~0x1u;
            WtNotifyCommand(t, WTN_HSCROLLHIDDEN);
        }
    } else {
        t->dataRect.bottom -= kBar;
        PlaceBar(t->hScroll, t->hwnd, 0, t->dataRect.bottom, clientW - kBar, kBar);
        if (!(t->stateFlags & 0x1)) {
            t->stateFlags |= 0x1;
            WtNotifyCommand(t, WTN_HSCROLLSHOWN);
        }
        ShowBar(t->hScroll, true);
    }
}

int WtLayout(tdWinTableRec* t) {
    if (!t) return -1;
    bool clearFocus = false;
    if (!WtLayoutRows(t, &clearFocus)) return -1;
    // 5-6. Header height, client and data rectangles, column positions.
    t->headerHeight = ((t->options & WT_OPT_LABELS) ? t->rowHeight + 1 : 0) + ((t->options & WT_OPT_QUICKFILTER) ? t->rowHeight : 0);
    if (t->hwnd) GetClientRect(t->hwnd, &t->client);
    t->dataRect = t->client;
    if (t->parent) GetWindowRect(t->parent, &t->parentRect);
    WtLayoutColumns(t);
    // 7. Horizontal scroll bar.
    WtLayoutHBar(t);
    // 8-10. The bottom bands, rows per page, content height.
    t->dataRect.top = t->headerHeight;
    if (t->options & WT_OPT_STATUS) t->dataRect.bottom -= t->rowHeight;
    if (t->options & WT_OPT_SUMMARY) t->dataRect.bottom -= t->rowHeight + 2;
    t->rowsPerPage = t->rowHeight > 0 ? t->dataRect.bottom / t->rowHeight : 0;
    t->contentHeight = (t->paneCount == 0 && !(t->style & WT_STYLE_TREE)) ? 1 : t->rowHeight * t->displayed + 1;
    // 11. Vertical offset: never past the last page, linked tables in step, never below 0.
    if (t->contentHeight < t->dataRect.bottom + t->vOffset - t->headerHeight)
        t->vOffset = t->contentHeight + t->headerHeight - t->dataRect.bottom;
    if (t->scrollSync && t->linkCount > 1 && t->linkPlace != 0 && t->ring[0] && t->ring[0] != t)
        t->vOffset = t->ring[0]->vOffset;
    if (t->vOffset < 0) t->vOffset = 0;
    // 12. Vertical scroll bar.
    bool vHide = (t->style & WT_STYLE_NOVSCROLL) || t->dataRect.bottom - t->headerHeight >= t->rowHeight * t->displayed;
    if (vHide) {
        ShowBar(t->vScroll, false);
        if (t->stateFlags & 0x2) {
            t->stateFlags &= ~0x2u;
            WtStretchLastColumn(t);
        }
    } else {
        t->dataRect.right -= kBar;
        PlaceBar(t->vScroll, t->hwnd, t->dataRect.right, t->client.top, kBar, t->client.bottom - kBar);
        ShowBar(t->vScroll, true);
        if (!(t->stateFlags & 0x2)) {
            t->stateFlags |= 0x2;
            WtStretchLastColumn(t);
        }
    }
    // 13. The data area's right edge closes the client rectangle.
    t->client.right = t->dataRect.right;
    t->relayout = 0;
    if (clearFocus) WtClearFocus(t);
    return t->dataRect.right;
}

int WtLayoutHorizontalHeaders(tdWinTableRec* t) {
    if (!t) return -1;
    bool clearFocus = false;
    if (!WtLayoutRows(t, &clearFocus)) return -1;
    // Every displayed column is a line one header height high; every row a strip one virtual
    // column wide, right of the label strip (virtual column 0).
    t->headerHeight = ((t->options & WT_OPT_LABELS) ? t->rowHeight + 1 : 0) + ((t->options & WT_OPT_QUICKFILTER) ? t->rowHeight : 0);
    if (t->headerHeight <= 0) t->headerHeight = t->rowHeight;
    if (t->hwnd) GetClientRect(t->hwnd, &t->client);
    t->dataRect = t->client;
    if (t->parent) GetWindowRect(t->parent, &t->parentRect);
    WtLayoutColumns(t);
    t->transposedPrev = t->transposedCount;
    // The virtual rows are the column lines of every pane, stacked.
    t->transposedCount = 0;
    for (int i = 0; i < t->paneCount; ++i) t->transposedCount += t->panes[i]->visibleCount;
    int vw = t->contentWidth > 0 ? t->contentWidth : t->virtualColWidth;
    if (vw <= 0) vw = 80;
    t->virtualColWidth = vw;
    t->contentWidth = vw * (t->displayed + 1);
    WtLayoutHBar(t);
    t->dataRect.left = vw - t->hOffset;
    t->dataRect.top = t->headerHeight;
    if (t->options & WT_OPT_STATUS) t->dataRect.bottom -= t->rowHeight;
    if (t->options & WT_OPT_SUMMARY) t->dataRect.bottom -= t->rowHeight + 2;
    t->rowsPerPage = t->headerHeight > 0 ? t->dataRect.bottom / t->headerHeight : 0;
    t->contentHeight = (t->style & WT_STYLE_TREE) ? t->headerHeight * t->displayed + 1
                                                  : t->headerHeight * (t->transposedCount + 1);
    if (t->contentHeight < t->dataRect.bottom + t->vOffset) t->vOffset = t->contentHeight - t->dataRect.bottom;
    if (t->scrollSync && t->linkCount > 1 && t->linkPlace != 0 && t->ring[0] && t->ring[0] != t)
        t->vOffset = t->ring[0]->vOffset;
    if (t->vOffset < 0) t->vOffset = 0;
    // The lines are one header height high, not one row height: measured by rows, the bar
    // would stay hidden while the last lines (a line short for every 16 lines of the stacked
    // panes) lie below the data area.
    bool vHide = (t->style & WT_STYLE_NOVSCROLL) || t->dataRect.bottom >= t->headerHeight * (t->transposedCount + 1);
    if (vHide) {
        ShowBar(t->vScroll, false);
        t->stateFlags &= ~0x2u;
    } else {
        t->dataRect.right -= kBar;
        PlaceBar(t->vScroll, t->hwnd, t->dataRect.right, t->client.top, kBar, t->client.bottom - kBar);
        ShowBar(t->vScroll, true);
        t->stateFlags |= 0x2;
    }
    t->client.right = t->dataRect.right;
    t->relayout = 0;
    if (clearFocus) WtClearFocus(t);
    return 0;
}

int WtIsPaneVisible(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    int L = t->labelWidth + t->hOffset;
    int R = L + (t->client.right - t->client.left);
    if (p->right <= L || p->left >= R) return -1;
    if (p->left < L || p->right > R) return 0;
    return 1;
}

int WtShowPane(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    // One column at a time, and no more steps than there are columns: a step that cannot move
    // the offset ends the walk.
    int guard = t->visCount + 2;
    while (WtIsPaneVisible(t, pane) != 1 && guard-- > 0) {
        int before = t->hOffset;
        if (p->left < t->labelWidth + t->hOffset) WtHScroll(t, WM_HSCROLL, SB_LINELEFT);
        else if (p->left >= t->hOffset + (t->client.right - t->client.left)) WtHScroll(t, WM_HSCROLL, SB_LINERIGHT);
        else break;
        if (t->hOffset == before) break;
    }
    t->relayout = 1;
    return 0;
}
