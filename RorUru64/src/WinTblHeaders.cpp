// WinTblHeaders: the column header band of a pane, and the summary and status lines below the
// data area. Each band is drawn into the table's memory bitmap and copied in one transfer.
#include "WinTblInt.h"

#include <stdio.h>

namespace {

const COLORREF* Pair(tdWinTableRec* t, int code) { return t->pairs[code - 0x601]; }

bool Shown(tdWinTableRec* t, const tdWtColumnRec& c) {
    if (c.flags & WT_CF_HIDDEN) return false;
    if ((c.flags & WT_CF_PRIVATE) && !(t->style & WT_STYLE_SHOWPRIVATE)) return false;
    return true;
}

void BlitBitmap(HDC dst, int x, int y, int w, int h, HBITMAP bmp) {
    HDC src = CreateCompatibleDC(dst);
    if (!src) return;
    HGDIOBJ old = SelectObject(src, bmp);
    BitBlt(dst, x, y, w, h, src, 0, 0, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
}

// The sort mark at the right end of a key column's label: a triangle of n + 1 lines pointing
// down for a descending key, up for an ascending one, red (blue while the running sort is on),
// with two or three ticks for the second and third key.
void SortMark(tdWinTableRec* t, HDC dc, int right, bool descending, int keyPlace) {
    const int n = t->avgCharWidth / 2 + 2;
    const int x0 = right - n - 4, cy = t->rowHeight / 2;
    HGDIOBJ oldPen = SelectObject(dc, WtSharedPen((t->options & WT_OPT_RUNSORT) ? WT_PEN_BLUE : WT_PEN_RED));
    for (int i = 0; i <= n; ++i) {
        int y = descending ? cy + i : cy - i;
        WtLine(dc, x0 - n + i, y, x0 + n - i + 1, y);
    }
    if (keyPlace == 1 || keyPlace == 2) {
        const int gap = keyPlace == 1 ? 4 : keyPlace + 1;
        const int top = descending ? cy - 5 : cy + 2;
        for (int x = x0 - (keyPlace + 1); x <= x0 + (keyPlace + 1); x += gap) WtLine(dc, x, top, x, top + 4);
    }
    SelectObject(dc, oldPen);
}

// The quick-filter cell of a column in the lower half of pane 0's header: a box with the
// column's filter text in black; the focus cell of the filter row gets a double frame. The cell
// the in-place editor is open on is left to the editor.
void FilterCell(tdWinTableRec* t, HDC dc, int pane, const tdWtColumnRec& c, int left, int right) {
    if (pane != 0) return;
    const int top = (t->options & WT_OPT_QUICKFILTER) ? t->headerHeight / 2 : 0, bottom = t->headerHeight - 1;
    const bool focusCell = t->qfRow && t->focus.pane == 0 && t->focus.col == c.displayPos;
    if (t->editing && t->edit.row < 0 && t->edit.pane == 0 && t->edit.col == (int)(&c - t->panes[0]->cols)) return;
    HGDIOBJ oldBrush = SelectObject(dc, WtSharedBrush(WT_WHITE));
    Rectangle(dc, left + 1, top, right - 1, bottom);
    SelectObject(dc, oldBrush);
    if (c.filterText && *c.filterText) {
        RECT box = {left + 2, top + 1, right - 2, bottom - 1};
        COLORREF old = SetTextColor(dc, RGB(0, 0, 0));
        ExtTextOutA(dc, left + 4, top + t->textBase - 1, ETO_CLIPPED, &box, c.filterText, (UINT)strlen(c.filterText), nullptr);
        SetTextColor(dc, old);
    }
    if (focusCell) {
        HGDIOBJ pen = SelectObject(dc, t->focusPen ? (HGDIOBJ)t->focusPen : GetStockObject(BLACK_PEN));
        HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, left + 2, top + 1, right - 2, bottom - 1);
        Rectangle(dc, left + 3, top + 2, right - 3, bottom - 2);
        SelectObject(dc, brush);
        SelectObject(dc, pen);
    }
}

// The tree header bitmap, loaded from the resource module on first use.
HBITMAP TreeHeaderBitmap(tdWinTableRec* t) {
    if (!t->treeHeaderBitmap && t->treeHeaderBitmapRes > 0)
        t->treeHeaderBitmap = LoadBitmapA(t->resInstance, MAKEINTRESOURCEA(t->treeHeaderBitmapRes));
    return t->treeHeaderBitmap;
}

// The header of the row label area: the tree's level cells, or the row label header bitmap.
void LabelHeader(tdWinTableRec* t, HDC win, HDC mem, int H) {
    if (t->style & WT_STYLE_TREE) {
        HBITMAP bmp = TreeHeaderBitmap(t);
        if (!bmp) return;   // nothing more of the label header this time
        const int levels = t->treeHeaderLevels > 0 ? t->treeHeaderLevels : 3;
        HDC src = CreateCompatibleDC(mem);
        if (!src) return;
        HGDIOBJ old = SelectObject(src, bmp);
        COLORREF corner = GetPixel(src, 0, 0);
        if (corner != CLR_INVALID) WtFillSolid(mem, 0, 0, levels * 21, H + 1, corner);
        BitBlt(mem, 0, (H + 1 - 19) / 2 - 1, levels * 21, 19, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
        for (int k = 1; k <= levels; ++k) WtLine(mem, k * 21, 0, k * 21, H);
        WtLine(mem, t->labelWidth - 1, 0, t->labelWidth - 1, H);
        WtLine(mem, 0, H - 1, t->labelWidth, H - 1);
        BitBlt(win, t->hOffset, 0, t->labelWidth, H, mem, 0, 0, SRCCOPY);
    } else if ((t->style & WT_STYLE_LABELBMP) && t->labelHeaderBitmap) {
        RECT lab = {0, 0, t->labelWidth, H};
        FillRect(mem, &lab, WtBackCodeBrush(t->labelHeaderBack));
        BlitBitmap(mem, 0, (H - t->labelHeaderHeight) / 2, t->labelHeaderWidth, t->labelHeaderHeight, t->labelHeaderBitmap);
        BitBlt(win, t->hOffset, 0, t->labelWidth, H, mem, 0, 0, SRCCOPY);
        WtLine(win, t->hOffset, H, t->hOffset + t->labelWidth, H);
    } else {
        BitBlt(win, t->hOffset, 0, t->labelWidth, H, mem, 0, 0, SRCCOPY);
    }
}

}  // namespace

void WtPaintHeaders(tdWinTableRec* t, HDC win, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    HDC mem = t ? t->memDC : nullptr;
    if (!p || !mem) return;
    const int H = t->headerHeight;
    if (H <= 0) return;
    const bool labels = (t->options & WT_OPT_LABELS) != 0;
    const bool qf = (t->options & WT_OPT_QUICKFILTER) != 0;
    SetBkMode(mem, TRANSPARENT);
    UINT oldAlign = SetTextAlign(mem, TA_LEFT | TA_TOP);
    // 1. The header of the row label area.
    if (pane == 0 && t->labelWidth > 0) {
        RECT lab = {0, 0, t->labelWidth, H};
        WtGradientFill(mem, &lab, 2, Pair(t, WT_COLOR_HEADERGRAD));
        if (labels || qf) {
            // The painter's clip keeps the label area out: the label header is drawn beside it.
            SelectClipRgn(win, nullptr);
            LabelHeader(t, win, mem, H);
        }
    }
    // 2. Clip to the header band right of the label area.
    HRGN clip = CreateRectRgn(t->labelWidth, 0, t->client.right, H + 1);
    SelectClipRgn(win, clip);
    // 3. The gradient and the band's own lines.
    const int width = p->right - p->left;
    RECT band = {0, 0, width + 1, H - 1};
    WtGradientFill(mem, &band, 2, Pair(t, WT_COLOR_HEADERGRAD));
    WtFillSolid(mem, 0, H - 1, width + 3, H, Pair(t, WT_COLOR_HEADERGRAD)[1]);
    if (t->options & 0x80) WtLine(mem, 0, 0, width + 1, 0);
    WtLine(mem, 0, 0, 0, H);
    WtLine(mem, 0, H - 1, width + 2, H - 1);
    // 4. The columns.
    const COLORREF headText = Pair(t, WT_COLOR_HEADERTEXT)[0];
    bool firstCol = true;
    for (int j = 0; j < p->colCount; ++j) {
        int ci = p->cols[j].order;
        if (ci < 0 || ci >= p->colCount) continue;
        tdWtColumnRec& c = p->cols[ci];
        if (!Shown(t, c) || c.left < 0) continue;
        COLORREF textColour = headText;
        if (c.flags & WT_CF_PRIVATE) {
            textColour = 0xFF0000;
            if (GetRValue(headText) <= 128 && GetGValue(headText) <= 128 && GetBValue(headText) >= 128) {
                COLORREF bottom = Pair(t, WT_COLOR_HEADERGRAD)[1];
                textColour = GetRValue(bottom) + GetGValue(bottom) + GetBValue(bottom) < 481 ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }
        }
        SetTextColor(mem, textColour);
        int L = c.left - p->left;
        if (!firstCol || (t->options & 0x80)) WtLine(mem, L, 0, L, H - 1);
        firstCol = false;
        RECT lab = {L + 1, 0, L + (int)c.width, H - 1};
        int labelH = qf ? H / 2 : H;
        if (labels) {
            int keyPos = 0;
            for (int k = 0; k < p->sortCount && k < 3; ++k)
                if (p->sortKeys[k] == ci) { keyPos = k + 1; break; }
            if (keyPos) lab.right -= 14;
            if (qf && c.quickFilterActive == 1) lab.right -= 12;
            if (c.type == WT_TYPE_CHECK && (c.flags & WT_CF_HDRCHECK)) {
                int top = (labelH - 13) / 2 > 1 ? (labelH - 13) / 2 : 1;
                int left = L + ((int)c.width - 13) / 2;
                WtFillSolid(mem, left, top, left + 13, top + 13, RGB(255, 255, 255));
                HGDIOBJ old = SelectObject(mem, WtSharedPen(WT_PEN_GREY));
                WtLine(mem, left, top + 12, left, top);
                LineTo(mem, left + 13, top);
                SelectObject(mem, old);
                if (c.headerCheck == 1 || c.headerCheck == 2)
                    WtFillSolid(mem, left + 3, top + 3, left + 10, top + 10, c.headerCheck == 1 ? 0 : 0x808080);
                continue;
            }
            if (c.headerBitmap) {
                FillRect(mem, &lab, WtBackCodeBrush(c.headerBitmapBack));
                int bw = lab.right - lab.left;
                int x = lab.left + ((bw - c.headerBitmapWidth) / 2 > 0 ? (bw - c.headerBitmapWidth) / 2 : 0);
                int y = (labelH - c.headerBitmapHeight) / 2 > 0 ? (labelH - c.headerBitmapHeight) / 2 : 0;
                BlitBitmap(mem, x, y, c.headerBitmapWidth, c.headerBitmapHeight, c.headerBitmap);
            } else {
                bool parentDrew = false;
                if (t->drawFlags & WT_DRAW_HEADER) {
                    RECT cellRc = lab;
                    if (qf) cellRc.bottom = H / 2;
                    parentDrew = WtCellDrawNotify(t, 2, mem, &cellRc, pane, -1, ci, (int)c.fieldId) != 0;
                    SetBkMode(mem, TRANSPARENT);
                    SetTextAlign(mem, TA_LEFT | TA_TOP);
                    SetTextColor(mem, textColour);
                }
                if (!parentDrew) {
                    const char* text = t->headerMode == 1 ? c.header : t->headerMode == 2 ? c.shortHeader : " ";
                    if (!text[0]) text = " ";
                    ExtTextOutA(mem, lab.left + 3, t->textBase - 1, ETO_CLIPPED, &lab, text, (UINT)strnlen(text, 31), nullptr);
                }
            }
            if (qf && c.quickFilterActive == 1) {
                HGDIOBJ oldPen = SelectObject(mem, WtSharedPen(WT_PEN_BLUE));
                HGDIOBJ oldBrush = SelectObject(mem, WtSharedBrush(WT_BLUE));
                Ellipse(mem, lab.right + 2, t->rowHeight / 2 - 4, lab.right + 10, t->rowHeight / 2 + 4);
                SelectObject(mem, oldBrush);
                SelectObject(mem, oldPen);
                lab.right += 10;
            }
            if (keyPos) SortMark(t, mem, lab.right + 14, (c.flags & WT_CF_DESC) != 0, keyPos - 1);
        }
        if (qf) FilterCell(t, mem, pane, c, L, L + (int)c.width);
    }
    // 5. Closing lines after the last pane.
    const bool lastPane = pane == t->paneCount - 1;
    if (lastPane) {
        WtLine(mem, width + 1, 0, width + 1, H + 2);
        if (t->options & 0x80) WtLine(mem, width, 0, width, H + 2);
    }
    // 6. One transfer to the window.
    BitBlt(win, p->left, 0, width + (lastPane ? 2 : 0), H, mem, 0, 0, SRCCOPY);
    SelectClipRgn(win, nullptr);
    DeleteObject(clip);
    SetTextAlign(mem, oldAlign);
    SetBkMode(mem, OPAQUE);
    t->dcText = t->dcBack = CLR_INVALID;
    t->dcAlign = (UINT)-1;
}

// The text of a summary value: the item's decimals, else the column's (integers none), else the
// column's own "%" format applied to the sum converted to the column's type.
static void WtSummaryValueText(tdWinTableRec* t, const tdWtSummaryRec& item, const tdWtColumnRec& c, double v, char* out) {
    (void)t;
    char fmt[16] = "%0.3lf";
    bool explicitDecimals = false;
    if ((item.flags & 1) && item.decimals >= '0' && item.decimals <= '9') {
        fmt[3] = item.decimals;
        explicitDecimals = true;
    } else if (c.type == WT_TYPE_INT || c.type == WT_TYPE_HEX) {
        fmt[3] = '0';
    } else if ((c.flags & WT_CF_OWNDEC) && c.decimals >= '0' && c.decimals <= '9') {
        fmt[3] = c.decimals;
        explicitDecimals = true;
    }
    int n;
    char text[64];
    const bool integral = c.type == WT_TYPE_INT || c.type == WT_TYPE_HEX || c.type == WT_TYPE_CHECK;
    if (!explicitDecimals && c.format[0] == '%') {
        // The column's own format is written for the column's type: an int column's "%i" gets
        // an int, never the double sum.
        tdWtColumnRec probe = c;
        probe.flags &= ~(uint32_t)(0x8 | WT_CF_OWNDEC | WT_CF_FACTOR);
        probe.flags |= 0x4;
        if (integral) {
            int32_t iv = v >= 2147483647.0 ? INT32_MAX : v <= -2147483648.0 ? INT32_MIN + 8 : (int32_t)v;
            probe.type = WT_TYPE_INT;
            n = WtFormatCell(nullptr, text, &iv, &probe, 0);
        } else {
            probe.type = WT_TYPE_DOUBLE;
            n = WtFormatCell(nullptr, text, &v, &probe, 0);
        }
        explicitDecimals = true;
    } else {
        n = snprintf(text, sizeof text, fmt, v);
        if (n < 0 || n >= 32) strcpy(text, "#");
    }
    if (strchr(text, '#')) text[0] = 0;
    if (!explicitDecimals && strchr(text, '.')) {
        size_t len = strlen(text);
        int keep = c.type == WT_TYPE_PRICE ? 2 : 0;
        char* dot = strchr(text, '.');
        while (len > 0 && text[len - 1] == '0' && (int)(len - 1 - (size_t)(dot - text)) > keep) text[--len] = 0;
        if (len > 0 && text[len - 1] == '.') text[--len] = 0;
    }
    if ((c.flags & 0x8) && text[0]) WtInsertThousands(text);
    strcpy(out, text);
}

int WtGetStatusTexts(tdWinTableRec* t, char* left, char* right) {
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || !left || !right) return -1;
    int largest = 0;
    for (int i = 0; i < t->paneCount; ++i)
        if (t->panes[i]->rowCount > largest) largest = t->panes[i]->rowCount;
    int total = largest * t->paneCount;
    int hidden = (p->rowCount - t->displayed) * t->paneCount;
    if (t->statusText[0]) snprintf(left, 128, "%s", t->statusText);
    else snprintf(left, 128, "%i of %i items selected, %i items hidden.", WtCountSelected(t), total, hidden);
    if (t->displayed <= 0) {
        snprintf(right, 128, "Row: %i, Col: %i ", 0, 0);
        return 0;
    }
    // The moving end of the selection: the block's end while the focus sits at its start.
    bool focusAtStart = t->focus.pane == t->selStart.pane && t->focus.row == t->selStart.row && t->focus.col == t->selStart.col;
    tdWtCellPos m = focusAtStart ? t->selEnd : t->selStart;
    if (m.pane < 0) m = t->focus;
    if (t->paneCount > 1) snprintf(right, 128, "Pane: %i, Row: %i, Col: %i ", m.pane + 1, m.row + 1, m.col + 1);
    else snprintf(right, 128, "Row: %i, Col: %i ", m.row + 1, m.col + 1);
    return 0;
}

int WtSetStatusText(tdWinTableRec* t, const char* text) {
    if (!t) return -1;
    snprintf(t->statusText, sizeof t->statusText, "%s", text ? text : "");
    t->statusStale = 1;
    return 0;
}

int WtFormatSummaryValue(tdWinTableRec* t, int pane, int item, char* out) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!out) return -1;
    out[0] = 0;
    if (!p || item < 0 || item >= t->sumCount || !t->sums) return -1;
    const tdWtSummaryRec& it = t->sums[item];
    if (it.column < 0 || it.column >= p->colCount) return -1;
    double v = (p->sums && item < p->sumCount) ? p->sums[item] : 0;
    WtSummaryValueText(t, it, p->cols[it.column], v, out);
    return (int)strlen(out);
}

void WtPaintStatusLines(tdWinTableRec* t, HDC win, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    HDC mem = t ? t->memDC : nullptr;
    if (!p || !mem) return;
    const bool status = (t->options & WT_OPT_STATUS) != 0 && pane == 0;
    const bool summary = (t->options & WT_OPT_SUMMARY) != 0;
    if (!status && !summary) return;
    RECT whole;
    GetClientRect(t->hwnd, &whole);
    const int top = t->dataRect.bottom;
    int H = whole.bottom - top - 1 - ((t->stateFlags & 0x1) ? 16 : 0);
    if (H <= 0) return;
    const int x0 = pane == 0 ? 0 : p->left - t->hOffset;
    const int W = t->client.right - x0;
    if (W <= 0) return;
    const int rh = t->rowHeight;
    if (status) {
        RECT part = {0, summary ? rh + 2 : 0, W, H};
        if (summary) WtFillSolid(mem, 0, rh, W, rh + 2, Pair(t, WT_COLOR_HEADERGRAD)[0]);
        WtGradientFill(mem, &part, 2, Pair(t, WT_COLOR_HEADERGRAD));
        t->statusDrawn = 1;
    }
    if (summary) WtFillSolid(mem, 0, 0, W, status ? rh : H, Pair(t, WT_COLOR_SUMMARY)[1]);
    HGDIOBJ oldPen = SelectObject(mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
    if (pane == 0) {
        WtLine(mem, 0, 0, W, 0);
        if (status && summary) WtLine(mem, 0, rh + 1, W, rh + 1);
    }
    SetBkMode(mem, TRANSPARENT);
    UINT oldAlign = SetTextAlign(mem, TA_LEFT | TA_TOP);
    if (summary) {
        t->summaryDrawn = 1;
        SetTextColor(mem, Pair(t, WT_COLOR_SUMMARY)[0]);
        bool parentDrew = false;
        if (t->drawFlags & WT_DRAW_SUMMARY) {
            RECT rc = {0, 0, W, rh};
            parentDrew = WtCellDrawNotify(t, 1, mem, &rc, pane, -1, -1, 0) != 0;
            SetBkMode(mem, TRANSPARENT);
            SetTextAlign(mem, TA_LEFT | TA_TOP);
            SetTextColor(mem, Pair(t, WT_COLOR_SUMMARY)[0]);
        }
        if (!parentDrew) {
            int drawn = 0;
            if (t->summaryPage && p->sums && p->sumCount > 0 && t->sumCount > 0 && t->sums) {
                int x = (pane == 0 ? p->left - t->hOffset : 0) + 3;
                for (int k = 0; k < t->sumCount && k < p->sumCount; ++k) {
                    const tdWtSummaryRec& item = t->sums[k];
                    if (item.column < 0 || item.column >= p->colCount) continue;
                    char value[64];
                    WtSummaryValueText(t, item, p->cols[item.column], p->sums[k], value);
                    char text[128];
                    snprintf(text, sizeof text, "%.31s%s", item.name, value);
                    int w = item.width > 0 ? item.width : 80;
                    HGDIOBJ old = SelectObject(mem, WtSharedPen(WT_PEN_GREY));
                    WtLine(mem, x - 2, rh, x - 2, 1);
                    LineTo(mem, x + w, 1);
                    SelectObject(mem, WtSharedPen(WT_PEN_WHITE));
                    WtLine(mem, x - 2, rh + 1, x + w, rh + 1);
                    LineTo(mem, x + w, 0);
                    SelectObject(mem, old);
                    RECT box = {x, 2, x + w, rh};
                    ExtTextOutA(mem, x, t->textBase + 1, ETO_CLIPPED, &box, text, (UINT)strlen(text), nullptr);
                    x += w + 4;
                    ++drawn;
                }
            }
            if (pane == 0 && drawn == 0)
                ExtTextOutA(mem, 2, t->textBase + 1, 0, nullptr, t->macro, (UINT)strnlen(t->macro, 127), nullptr);
        }
    }
    if (status) {
        SetTextColor(mem, Pair(t, WT_COLOR_HEADERTEXT)[0]);
        int y = t->textBase + (summary ? rh + 2 : 0);
        t->statusStale = 0;
        char left[128], right[128];
        WtGetStatusTexts(t, left, right);
        SIZE ls = {}, rs = {};
        GetTextExtentPoint32A(mem, left, (int)strlen(left), &ls);
        GetTextExtentPoint32A(mem, right, (int)strlen(right), &rs);
        ExtTextOutA(mem, 2, y, 0, nullptr, left, (UINT)strlen(left), nullptr);
        if (2 + ls.cx + rs.cx < W) {
            SetTextAlign(mem, TA_RIGHT | TA_TOP);
            ExtTextOutA(mem, W, y, 0, nullptr, right, (UINT)strlen(right), nullptr);
        }
    }
    SelectObject(mem, oldPen);
    SetTextAlign(mem, oldAlign);
    SetBkMode(mem, OPAQUE);
    t->dcText = t->dcBack = CLR_INVALID;
    t->dcAlign = (UINT)-1;
    // The window DC's origin is (horizontal offset, vertical offset): the band goes to the
    // device point (x0, data bottom).
    BitBlt(win, t->hOffset + x0, t->vOffset + top, W, H, mem, 0, 0, SRCCOPY);
}
