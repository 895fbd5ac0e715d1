// WinTblScroll: vertical scrolling by rows (repeated once in each linked table while scrolling
// is synchronised) and horizontal scrolling by whole columns. The calls only move the offsets
// and ask for a full repaint; the next paint's layout clamps them and draws.
#include "WinTblInt.h"

namespace {

int g_vDepth = 0;      // walks of the link ring: each member has the code once
int g_syncDepth = 0;
int g_trackPos = 0;    // the thumb position read by the first table of a chain

tdWtColumnRec* ColumnAt(tdWtPaneRec* p, int pos) {
    if (!p || pos < 0 || pos >= p->colCount) return nullptr;
    int ci = p->cols[pos].order;
    return ci >= 0 && ci < p->colCount ? &p->cols[ci] : nullptr;
}

bool Displayed(const tdWtColumnRec* c) { return c && c->left >= 0; }

int ClientWidth(tdWinTableRec* t) { return t->client.right - t->client.left; }

int TrackPosition(HWND bar) {
    SCROLLINFO si = {sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    if (!bar) return 0;
    SendMessageA(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
    return si.nTrackPos;
}

void SetBar(HWND bar, int minimum, int maximum, int page, int pos) {
    if (!bar) return;
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, minimum, maximum, (UINT)(page < 0 ? 0 : page), pos, 0};
    SendMessageA(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
}

}  // namespace

int WtMouseWheel(tdWinTableRec* t, WPARAM wParam) {
    if (!t) return -1;
    // One line per notch of 120, a part notch counting whole.
    const int delta = (short)HIWORD(wParam);
    const int code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    const int steps = delta > 0 ? (delta + 119) / 120 : (-delta + 119) / 120;
    for (int i = 0; i < steps; ++i) WtVScroll(t, code);
    return 0;
}

int WtVScroll(tdWinTableRec* t, int code) {
    if (!t) return -1;
    // The editor goes when the table scrolls under it: a cell edit is dropped, a filter stored.
    if (t->editing) WtEndEdit(t, 0);
    const bool first = g_vDepth == 0;
    if (first || t->scrollSync) {
        tdWtNotifyRec rec = {};
        rec.wordA = code;
        WtNotify(t, WTN_VSCROLL, &rec);
        int step = (t->style & WT_STYLE_TRANSPOSED) ? t->headerHeight : t->rowHeight;
        int off = t->vOffset;
        switch (code & 0xFFFF) {
        case SB_LINEUP: off -= step; break;
        case SB_LINEDOWN: off += step; break;
        case SB_PAGEUP: off = off + step - t->dataRect.bottom; break;
        case SB_PAGEDOWN: off = off + t->dataRect.bottom - step; break;
        case SB_TOP: off = 0; break;
        case SB_BOTTOM: off = t->contentHeight; break;
        case SB_THUMBPOSITION: case SB_THUMBTRACK:
            if (first) g_trackPos = TrackPosition(t->vScroll);
            off = g_trackPos;
            break;
        default: break;
        }
        if (off != t->vOffset) {
            t->vOffset = off;
            t->relayout = 1;
        }
    }
    WtPassOn(t, g_vDepth, [&](tdWinTableRec* o) { WtVScroll(o, code); });
    return 0;
}

int WtFindLeftColumn(tdWinTableRec* t, tdWtCellPos* out) {
    if (!t) return -1;
    if (t->hOffset > t->maxHOffset) t->hOffset = t->maxHOffset;
    if (t->hOffset < 0) t->hOffset = 0;
    int x = t->labelWidth + t->hOffset + 1;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        if (p->left > x || x > p->right) continue;
        int col = p->colCount, colX = -1;
        for (int j = 0; j < p->colCount; ++j) {
            tdWtColumnRec* c = ColumnAt(p, j);
            if (Displayed(c) && c->left <= x && x <= c->right) {
                col = j;
                colX = c->left;
                break;
            }
        }
        if (out) *out = {i, 0, col};
        t->leftPane = i;
        t->leftCol = col;
        return colX;
    }
    if (out) *out = {-1, -1, -1};
    return -1;
}

int WtNextColumnEdge(tdWinTableRec* t, tdWtCellPos* cell) {
    if (!t || !cell || cell->pane < 0) return -1;
    int edge = t->hOffset + ClientWidth(t) - 1;
    for (int i = cell->pane; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        if (p->left > edge || edge > p->right) continue;
        for (int j = i == cell->pane ? cell->col + 1 : 0; j < p->colCount; ++j) {
            tdWtColumnRec* c = ColumnAt(p, j);
            if (!Displayed(c) || c->right + 1 < edge) continue;
            cell->pane = i;
            cell->col = j;
            return c->left;
        }
    }
    return -1;
}

int WtNextVisibleColumn(tdWinTableRec* t, tdWtCellPos* cell) {
    if (!t || !cell || cell->pane < 0) return -1;
    for (int i = cell->pane; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = i == cell->pane ? cell->col + 1 : 0; j < p->colCount; ++j) {
            tdWtColumnRec* c = ColumnAt(p, j);
            if (!Displayed(c)) continue;
            cell->pane = i;
            cell->col = j;
            return c->left;
        }
    }
    return -1;
}

int WtPrevVisibleColumn(tdWinTableRec* t, tdWtCellPos* cell) {
    if (!t || !cell || cell->pane < 0 || cell->pane >= t->paneCount) return -1;
    for (int i = cell->pane; i >= 0; --i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = i == cell->pane ? cell->col - 1 : p->colCount - 1; j >= 0; --j) {
            tdWtColumnRec* c = ColumnAt(p, j);
            if (!Displayed(c)) continue;
            cell->pane = i;
            cell->col = j;
            return c->left;
        }
    }
    return -1;
}

// Horizontal column headers: the rows are strips of one virtual column width and a step moves
// by whole strips, so a strip never shows in part.
static int WtHScrollStrips(tdWinTableRec* t, int code) {
    const int vw = t->virtualColWidth > 0 ? t->virtualColWidth : 80;
    const int clientW = ClientWidth(t);
    int room = t->contentWidth - clientW;
    int maxOff = room > 0 ? (room + vw - 1) / vw * vw : 0;
    int page = (clientW - vw) / vw * vw;
    if (page < vw) page = vw;
    int off = t->hOffset;
    switch (code & 0xFFFF) {
    case SB_LINELEFT: off -= vw; break;
    case SB_LINERIGHT: off += vw; break;
    case SB_PAGELEFT: off -= page; break;
    case SB_PAGERIGHT: off += page; break;
    case SB_LEFT: off = 0; break;
    case SB_RIGHT: off = maxOff; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: off = TrackPosition(t->hScroll) / vw * vw; break;
    default: break;
    }
    if (off > maxOff) off = maxOff;
    if (off < 0) off = 0;
    t->maxHOffset = maxOff;
    if (off != t->hOffset) {
        t->hOffset = off;
        t->relayout = 1;
    }
    return 0;
}

int WtHScroll(tdWinTableRec* t, UINT msg, int code) {
    if (!t) return -1;
    const int clientW = ClientWidth(t);
    if (msg != WM_HSCROLL) {
        if (code != 0) {
            t->hOffset = t->maxHOffset = t->leftCol = t->leftPane = 0;
            t->contentWidth = 0;
            t->firstVisible = 0;
            return 0;
        }
        t->maxHOffset = t->contentWidth - clientW + 1 > 0 ? t->contentWidth - clientW + 1 : 0;
        if (t->stateFlags & 0x1) {
            SetBar(t->hScroll, 0, t->contentWidth, t->dataRect.right - 1, t->hOffset);
            // With horizontal column headers a linked table shows the bar even when its strips
            // all fit: its arrows then say that nothing scrolls.
            WtScrollBarRec* bar = (t->style & WT_STYLE_TRANSPOSED) ? WtGetHScrollBar(t) : nullptr;
            if (bar) {
                bool can = t->contentWidth > clientW;
                if (bar->parts[0].enabled != can) {
                    bar->parts[0].enabled = bar->parts[1].enabled = can ? 1 : 0;
                    bar->dirty = 1;
                }
            }
            return 0;
        }
        t->hOffset = t->leftCol = t->leftPane = 0;
        return 0;
    }
    if (t->editing) WtEndEdit(t, 0);
    if (t->style & WT_STYLE_TRANSPOSED) return WtHScrollStrips(t, code);
    t->maxHOffset = t->contentWidth - clientW + 1 > 0 ? t->contentWidth - clientW + 1 : 0;
    int off = t->hOffset;
    if (t->contentWidth < clientW) {
        off = 0;
    } else {
        tdWtCellPos left;
        int x = WtFindLeftColumn(t, &left);
        if (left.pane < 0) return 0;
        if (left.pane >= t->paneCount) {
            WT_REPORT(t, "Invalid pane!");
            return -1;
        }
        off = t->hOffset;
        tdWtColumnRec* lc = ColumnAt(t->panes[left.pane], left.col);
        switch (code & 0xFFFF) {
        case SB_LINELEFT:
            if (x >= 0 && x < t->hOffset + t->labelWidth) off = x - t->labelWidth;
            else {
                tdWtCellPos prev = left;
                int px = WtPrevVisibleColumn(t, &prev);
                if (px >= 0) off = px - t->labelWidth;
            }
            break;
        case SB_LINERIGHT: {
            tdWtCellPos e = left;
            if (WtNextColumnEdge(t, &e) < 0) break;
            tdWtColumnRec* ec = ColumnAt(t->panes[e.pane], e.col);
            int visibleRight = off + t->labelWidth + clientW - 1;
            if (ec && ec->right > visibleRight) off += ec->right - visibleRight;
            else {
                tdWtCellPos n = e;
                if (WtNextVisibleColumn(t, &n) >= 0) {
                    tdWtColumnRec* nc = ColumnAt(t->panes[n.pane], n.col);
                    if (nc) off = nc->right - clientW + 1;
                }
            }
            break;
        }
        case SB_PAGELEFT:
            if (lc) off = lc->right - clientW + 1;
            break;
        case SB_PAGERIGHT: {
            tdWtCellPos e = left;
            int ex = WtNextColumnEdge(t, &e);
            if (ex >= 0) off = ex;
            break;
        }
        case SB_LEFT: off = 0; break;
        case SB_RIGHT: off = t->maxHOffset; break;
        case SB_THUMBPOSITION: case SB_THUMBTRACK: off = TrackPosition(t->hScroll); break;
        default: break;
        }
    }
    t->hOffset = off;
    WtFindLeftColumn(t, nullptr);
    t->relayout = 1;
    return 0;
}

int WtUpdateVScrollBar(tdWinTableRec* t) {
    if (!t || !(t->stateFlags & 0x2) || !t->vScroll) return 0;
    // With horizontal column headers the range is the stacked lines, each one header high.
    int maximum = (t->style & WT_STYLE_TRANSPOSED) ? t->headerHeight * (t->transposedCount + 1)
                                                   : t->displayed * t->rowHeight + t->headerHeight;
    SetBar(t->vScroll, 0, maximum, t->dataRect.bottom, t->vOffset);
    if (WtScrollBarRec* bar = WtGetVScrollBar(t)) {
        bool can = maximum > t->dataRect.bottom;
        if (bar->parts[0].enabled != can) {
            bar->parts[0].enabled = bar->parts[1].enabled = can ? 1 : 0;
            bar->dirty = 1;
        }
    }
    InvalidateRect(t->vScroll, nullptr, FALSE);
    return 0;
}

int WtSyncScroll(tdWinTableRec* t, int on) {
    if (!t) return -1;
    t->scrollSync = on ? 1 : 0;
    WtPassOn(t, g_syncDepth, [&](tdWinTableRec* o) { WtSyncScroll(o, on); });
    return 0;
}

WtScrollBarRec* WtGetHScrollBar(tdWinTableRec* t) {
    return t && t->hScroll ? reinterpret_cast<WtScrollBarRec*>(GetWindowLongPtrA(t->hScroll, GWLP_USERDATA)) : nullptr;
}

WtScrollBarRec* WtGetVScrollBar(tdWinTableRec* t) {
    return t && t->vScroll ? reinterpret_cast<WtScrollBarRec*>(GetWindowLongPtrA(t->vScroll, GWLP_USERDATA)) : nullptr;
}
