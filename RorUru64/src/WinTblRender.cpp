// WinTblRender: the cells that are pictures (range map, tick map, mini chart, column bitmap,
// icon, check box), the drop-down and spin buttons, and the row label bitmaps. Each draws into
// the rectangle it is given in the one-row memory DC of the painter.
#include "WinTblInt.h"

#include <stdlib.h>

static_assert(sizeof(WtMiniChartCell) == 8, "mini chart cell is a callback and an argument");

// ---- Small drawing helpers shared by the paint files ----
void WtLine(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void WtFillSolid(HDC dc, int l, int t, int r, int b, COLORREF c) {
    // ExtTextOut with an opaque empty text fills without a brush object.
    RECT rc = {l, t, r, b};
    COLORREF old = SetBkColor(dc, c);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

HBRUSH WtBackCodeBrush(int code) {
    switch (code) {
    case 1: return WtSharedBrush(WT_BLUE);
    case 2: return WtSharedBrush(WT_GREEN);
    case 4: return WtSharedBrush(WT_RED);
    case 7: return WtSharedBrush(WT_WHITE);
    case 9: return WtSharedBrush(WT_LIGHT);
    default: return WtSharedBrush(WT_BLACK);
    }
}

static void WtFillBrush(HDC dc, const RECT* rc, HBRUSH b) {
    if (b) FillRect(dc, rc, b);
    else FillRect(dc, rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Highlighted pictures are inverted: the cell goes through a monochrome-compatible bitmap and
// back onto itself with XOR.
void WtInvertCell(HDC dc, const RECT* rc) {
    int w = rc->right - rc->left, h = rc->bottom - rc->top;
    if (w <= 0 || h <= 0) return;
    HDC tmp = CreateCompatibleDC(nullptr);
    HBITMAP bmp = tmp ? CreateCompatibleBitmap(tmp, w, h) : nullptr;
    if (tmp && bmp) {
        HGDIOBJ old = SelectObject(tmp, bmp);
        BitBlt(tmp, 0, 0, w, h, dc, rc->left, rc->top, SRCCOPY);
        BitBlt(dc, rc->left, rc->top, w, h, tmp, 0, 0, SRCINVERT);
        SelectObject(tmp, old);
    }
    if (bmp) DeleteObject(bmp);
    if (tmp) DeleteDC(tmp);
}

static void WtOpaqueText(HDC dc, const RECT* rc, const char* text) {
    UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    ExtTextOutA(dc, rc->left + 3, rc->top + 1, ETO_OPAQUE | ETO_CLIPPED, rc, text, (UINT)strlen(text), nullptr);
    SetTextAlign(dc, oldAlign);
}

// ---- Range map: a percentage as a green-yellow-red bar with a white marker ----
void WtDrawRangeMap(tdWinTableRec* t, HDC dc, const RECT* rc, int percent, int highlight) {
    (void)t;
    if (!dc || !rc) return;
    int left = rc->left, right = rc->right, bottom = rc->bottom, w = right - left;
    if (percent <= 0) WtFillBrush(dc, rc, WtSharedBrush(WT_RED));
    else if (percent >= 100) WtFillBrush(dc, rc, WtSharedBrush(WT_GREEN));
    else {
        int split = left + (int)((long long)w * percent / 100);
        if (split < left + 1) split = left + 1;
        TRIVERTEX v[4] = {
            {left, 0, 0, 0xFF00, 0, 0}, {split - 1, bottom, 0xFF00, 0xFF00, 0, 0},
            {split + 1, 0, 0xFF00, 0xFF00, 0, 0}, {right + 1, bottom, 0xFF00, 0, 0, 0},
        };
        GRADIENT_RECT g[2] = {{0, 1}, {2, 3}};
        GradientFill(dc, v, 4, g, 2, GRADIENT_FILL_RECT_H);
        HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_WHITE));
        for (int x = split + 1; x >= split - 1 && x >= left; --x) WtLine(dc, x, rc->top, x, bottom);
        SelectObject(dc, oldPen);
    }
    if (highlight) WtInvertCell(dc, rc);
}

// ---- Tick map: up to 16 two-bit states from the right edge leftwards ----
void WtDrawTickMap(tdWinTableRec* t, HDC dc, const RECT* rc, uint32_t ticks, int highlight) {
    if (!dc || !rc) return;
    if (!t || !t->memBitmap) {
        WtOpaqueText(dc, rc, "N/A");
        return;
    }
    if (highlight) ExtTextOutA(dc, rc->left, rc->top, ETO_OPAQUE, rc, " ", 1, nullptr);
    else WtFillBrush(dc, rc, WtSharedBrush(WT_BLACK));
    for (int i = 0; i < 16; ++i) {
        int r = rc->right - 6 * i, l = r - 6;
        if (r <= rc->left) break;
        if (l < rc->left) l = rc->left;
        int code = (int)((ticks >> (2 * i)) & 3);
        RECT tick = {l, rc->top, r, rc->bottom};
        WtFillBrush(dc, &tick, WtSharedBrush(code == 2 ? WT_RED : code == 3 ? WT_GREEN : WT_BLACK));
    }
    if (highlight) WtInvertCell(dc, rc);
}

// ---- Mini chart: the callback's series as one green polyline ----
int WtDrawMiniChart(tdWinTableRec* t, HDC dc, const RECT* rc, const void* chartCell, int highlight, char* text) {
    if (text) text[0] = 0;
    WtMiniChartCell cell = {};
    if (chartCell) memcpy(&cell, chartCell, sizeof cell);
    if (!t || !t->memBitmap || !cell.callback || !dc || !rc) {
        if (text) strcpy(text, "N/A");
        return 1;
    }
    const WtMiniChartData* data = cell.callback(cell.arg);
    // The data is the owner's: a point count beyond what a cell can show, a skip past the
    // points or a flat range would divide by zero or read past the series. Such data is no data.
    const int kMaxPoints = 100000;
    if (!data || data->count <= 0 || data->count > kMaxPoints) {
        if (text) strcpy(text, "No Data");
        return 1;
    }
    int count = data->count;
    long long firstX = data->points[0][0], lastX = data->points[count - 1][0];
    long long spanX = lastX - firstX + 2;
    long long spanY = ((long long)data->maxY + 1) - ((long long)data->minY - 1);
    long long skip = data->firstShown > firstX ? (long long)data->firstShown - firstX : 0;
    if (spanX <= 0 || spanY <= 0 || skip >= count) {
        if (text) strcpy(text, "No Data");
        return 1;
    }
    WtFillBrush(dc, rc, WtSharedBrush(WT_BLACK));
    int oldMode = SetGraphicsMode(dc, GM_ADVANCED);
    XFORM saved;
    GetWorldTransform(dc, &saved);
    int w = rc->right - rc->left;
    XFORM x = {};
    x.eM11 = (float)w / (float)spanX;
    x.eM22 = (float)(rc->top - rc->bottom + 4) / (float)spanY;
    x.eDx = (float)rc->left - (float)(firstX - 1) * x.eM11;
    x.eDy = 2.0f - (float)((long long)data->maxY + 1) * x.eM22;
    if (skip > 0) x.eDx = (float)rc->left - (float)(firstX + skip / 2) * x.eM11;
    SetWorldTransform(dc, &x);
    int shown = (int)(count - skip);
    POINT* pts = static_cast<POINT*>(malloc(sizeof(POINT) * (size_t)shown));
    if (pts) {
        for (int i = 0; i < shown; ++i) {
            pts[i].x = data->points[skip + i][0];
            pts[i].y = data->points[skip + i][1];
        }
        HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_GREEN));
        Polyline(dc, pts, shown);
        SelectObject(dc, oldPen);
        free(pts);
    }
    SetWorldTransform(dc, &saved);
    SetGraphicsMode(dc, oldMode);
    if (highlight) WtInvertCell(dc, rc);
    return 0;
}

// ---- Column bitmap: the column's picture centred on its background code colour ----
void WtDrawColumnBitmap(tdWinTableRec* t, HDC dc, const RECT* rc, int col, int highlight) {
    tdWtPaneRec* p0 = t ? WtPane(t, 0) : nullptr;
    if (!p0 || !dc || !rc || col < 0 || col >= p0->colCount) return;
    const tdWtColumnRec& c = p0->cols[col];
    WtFillBrush(dc, rc, WtBackCodeBrush(c.bitmapBack));
    if (!c.bitmap) return;
    int w = rc->right - rc->left, h = rc->bottom - rc->top;
    int x = rc->left + ((w - c.bitmapWidth) / 2 > 0 ? (w - c.bitmapWidth) / 2 : 0);
    int y = (h - c.bitmapHeight) / 2 > 0 ? (h - c.bitmapHeight) / 2 : 0;
    HDC src = CreateCompatibleDC(dc);
    if (!src) return;
    HGDIOBJ old = SelectObject(src, c.bitmap);
    int cw = c.bitmapWidth < rc->right - x ? c.bitmapWidth : rc->right - x;
    int ch = c.bitmapHeight < rc->bottom - y ? c.bitmapHeight : rc->bottom - y;
    if (cw > 0 && ch > 0) BitBlt(dc, x, y, cw, ch, src, 0, 0, (highlight & 3) ? SRCINVERT : SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
}

// ---- Icon or bitmap value ----
void WtDrawIcon(tdWinTableRec* t, HDC dc, const RECT* rc, const void* iconCell, const tdWtColumnRec* c, COLORREF back) {
    (void)t;
    if (!dc || !rc) return;
    HBRUSH b = CreateSolidBrush(back);
    FillRect(dc, rc, b);
    DeleteObject(b);
    if (!iconCell || !c) return;
    HANDLE h;
    uint32_t packed;
    memcpy(&h, iconCell, sizeof h);
    memcpy(&packed, static_cast<const uint8_t*>(iconCell) + 4, 4);
    if (!h) return;
    int w = (int)((packed >> 2) & 0xFFF), ht = (int)((packed >> 14) & 0xFFF);
    int cw = rc->right - rc->left, chh = rc->bottom - rc->top;
    int y = 0;
    if (ht < chh) {
        y = rc->top + (chh - ht) / 2;
        if (y < 2) y = 2;
    }
    int x = rc->left;
    if (w < cw) {
        int align = (int)(c->flags & WT_CF_ALIGN);
        x = align == 2 ? rc->right - w - 1 : align == 1 ? rc->left + (cw - w) / 2 + 1 : rc->left + 2;
    }
    if (packed & 1) DrawIconEx(dc, x, y, static_cast<HICON>(h), w, ht, 0, nullptr, DI_NORMAL);
    else if (packed & 2) {
        HDC src = CreateCompatibleDC(dc);
        if (!src) return;
        HGDIOBJ old = SelectObject(src, h);
        BitBlt(dc, x, y, w, ht, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
    }
}

// ---- Check box ----
static void WtDrawCheckMark(HDC dc, int left, int top, int right, int bottom) {
    HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_BLACK));
    for (int k = 0; k < 3; ++k) {
        WtLine(dc, left + 3, top + 5 + k, left + 6, bottom - 5 + k);
        WtLine(dc, left + 5, bottom - 6 + k, right - 3, top + 2 + k);
    }
    SelectObject(dc, oldPen);
}

void WtDrawCheckBox(tdWinTableRec* t, HDC dc, const RECT* rc, int pane, int row, int col, COLORREF back) {
    if (!dc || !rc) return;
    HBRUSH fill = CreateSolidBrush(back);
    FillRect(dc, rc, fill);
    DeleteObject(fill);
    tdWtPaneRec* p = t ? WtPane(t, pane) : nullptr;
    if (!p || row < 0 || row >= p->capacity || col < 0 || col >= p->colCount) return;
    const tdWtColumnRec& c = p->cols[col];
    int32_t value;
    memcpy(&value, WtCell(p, row, &c), 4);
    int h = rc->bottom - rc->top, w = rc->right - rc->left;
    int top = (h - 13) / 2 + 1;
    if (top < 2) top = 2;
    top += rc->top;
    int bottom = top + 13;
    if (bottom > rc->bottom - 1) bottom = rc->bottom - 1;
    int align = (int)(c.flags & WT_CF_ALIGN), left, right;
    if (align == 2) { left = rc->right - 18; right = rc->right - 5; }
    else if (align == 1) { left = rc->left + w / 2 - 6; right = rc->left + w / 2 + 7; }
    else { left = rc->left + 5; right = rc->left + 18; }
    bool editable = (c.flags & WT_CF_EDIT) != 0;
    WtFillSolid(dc, left, top, right, bottom, editable ? RGB(255, 255, 255) : 0xC8D0D4);
    HPEN outerDark = WtCachedPen(PS_SOLID, 0, 0x808080), innerDark = WtCachedPen(PS_SOLID, 0, 0x404040);
    HPEN white = WtCachedPen(PS_SOLID, 0, 0xFFFFFF), light = WtCachedPen(PS_SOLID, 0, 0xC8D0D4);
    HGDIOBJ oldPen = SelectObject(dc, outerDark);
    WtLine(dc, left, bottom - 1, left, top);
    WtLine(dc, left, top, right, top);
    SelectObject(dc, white);
    WtLine(dc, left, bottom - 1, right - 1, bottom - 1);
    WtLine(dc, right - 1, bottom - 1, right - 1, top - 1);
    SelectObject(dc, innerDark);
    WtLine(dc, left + 1, bottom - 2, left + 1, top + 1);
    WtLine(dc, left + 1, top + 1, right - 1, top + 1);
    SelectObject(dc, light);
    WtLine(dc, left + 1, bottom - 2, right - 2, bottom - 2);
    WtLine(dc, right - 2, bottom - 2, right - 2, top);
    SelectObject(dc, oldPen);
    WtGdiRelease(outerDark);
    WtGdiRelease(innerDark);
    WtGdiRelease(white);
    WtGdiRelease(light);
    bool noTick = (c.flags2 & 0x20) != 0;
    if (value == 1 && editable && !noTick) WtDrawCheckMark(dc, left, top, right, bottom);
    else if (value == 1 || value == 2) {
        COLORREF mark = !editable ? RGB(128, 128, 128) : (value == 2 && noTick) ? RGB(128, 128, 128) : RGB(0, 0, 0);
        WtFillSolid(dc, left + 3, top + 3, right - 3, bottom - 3, mark);
    }
}

// ---- Drop-down and spin buttons at the cell's right edge ----
static void WtRoundFrame(HDC dc, int l, int t, int r, int b) {
    HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_MID));
    HGDIOBJ oldBrush = SelectObject(dc, WtSharedBrush(WT_WHITE));
    RoundRect(dc, l, t, r, b, 3, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

static void WtTriangle(HDC dc, POINT a, POINT b, POINT c) {
    POINT pts[3] = {a, b, c};
    HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_DARK));
    HGDIOBJ oldBrush = SelectObject(dc, WtSharedBrush(WT_BLACK));
    Polygon(dc, pts, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void WtDrawDropButton(tdWinTableRec* t, HDC dc, int H, const RECT* rc) {
    if (!t || !dc || !rc) return;
    int R = rc->right, T = rc->top, B = rc->bottom;
    if (t->markMode) {
        WtRoundFrame(dc, R - 13, T + 1, R, T + H);
        int c = (H - 3) / 3;
        WtFillSolid(dc, R - 12, T + c + 2, R - 1, T + 2 * c + 2, 0xE6E6E6);
        WtFillSolid(dc, R - 12, T + 2 * c + 2, R - 1, T + H - 1, 0xD2D2D2);
        int M = T + 1 + (H - 1) / 2;
        WtTriangle(dc, {R - 10, M - 1}, {R - 4, M - 1}, {R - 7, M + 2});
        return;
    }
    RECT face = {R - 15, T, R, B};
    FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_BLACK));
    int Y = B - H / 2 + 1;
    for (int i = 0; i < 4; ++i) WtLine(dc, R - 9 - i, Y - i, R - 8 + i, Y - i);
    SelectObject(dc, WtSharedPen(WT_PEN_WHITE));
    WtLine(dc, R - 2, T + 2, R - 15, T + 2);
    LineTo(dc, R - 15, B - 1);
    SelectObject(dc, WtSharedPen(WT_PEN_GREY));
    LineTo(dc, R - 2, B - 1);
    LineTo(dc, R - 2, T + 1);
    SelectObject(dc, oldPen);
}

void WtDrawSpinButton(tdWinTableRec* t, HDC dc, int H, const RECT* rc) {
    if (!t || !dc || !rc) return;
    int R = rc->right, T = rc->top, B = rc->bottom;
    if (t->markMode) {
        int h = (H - 1) % 2 ? H - 1 : H - 2;
        WtRoundFrame(dc, R - 13, T + 1, R, T + 1 + h);
        int b = (h - 3) / 6;
        WtFillSolid(dc, R - 12, T + b + 2, R - 1, T + h - 2 * b + 2, 0xE6E6E6);
        WtFillSolid(dc, R - 12, T + 2 * b + 2, R - 1, T + h - 3 * b + 2, 0xD2D2D2);
        int M = T + 1 + h / 2;
        HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_MID));
        WtLine(dc, R - 12, M, R - 1, M);
        SelectObject(dc, oldPen);
        int tip = 6, base = 3, half = 3;
        if (h < 16) { tip = 5; base = 2; half = 2; }
        int shift = h < 12 ? 1 : 0;
        WtTriangle(dc, {R - 7, M - tip + shift}, {R - 7 - half, M - base}, {R - 7 + half, M - base});
        WtTriangle(dc, {R - 7, M + tip - shift}, {R - 7 - half, M + base}, {R - 7 + half, M + base});
        return;
    }
    RECT face = {R - 14, T + 1, R, B};
    FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    HGDIOBJ oldPen = SelectObject(dc, WtSharedPen(WT_PEN_BLACK));
    int Y1 = B - H / 2 - 5, Y2 = B - H / 2 + 4;
    for (int i = 0; i < 4; ++i) {
        WtLine(dc, R - 8 - i, Y1 + i, R - 7 + i, Y1 + i);
        WtLine(dc, R - 8 - i, Y2 - i, R - 7 + i, Y2 - i);
    }
    SelectObject(dc, WtSharedPen(WT_PEN_WHITE));
    WtLine(dc, R - 2, T + 1, R - 15, T + 1);
    LineTo(dc, R - 15, B - 1);
    SelectObject(dc, WtSharedPen(WT_PEN_GREY));
    WtLine(dc, R - 1, T + 1, R - 1, B - 1);
    LineTo(dc, R - 15, B - 1);
    SelectObject(dc, oldPen);
}

// ---- Row label bitmaps (style 0x200), after a full paint ----
void WtDrawRowLabelBitmaps(tdWinTableRec* t, HDC win) {
    tdWtPaneRec* p0 = t ? WtPane(t, 0) : nullptr;
    if (!p0 || !win || !t->memDC || t->labelWidth <= 0 || t->rowHeight <= 0) return;
    HRGN clip = CreateRectRgn(0, t->headerHeight, t->labelWidth, t->dataRect.bottom);
    SelectClipRgn(win, clip);
    POINT oldOrg;
    SetWindowOrgEx(win, 0, t->vOffset, &oldOrg);
    int y = t->headerHeight + t->firstVisible * t->rowHeight;
    int pos = t->firstVisible;
    HDC src = CreateCompatibleDC(t->memDC);
    char text[1024];
    for (; pos < t->displayed && y < t->vOffset + t->dataRect.bottom; ++pos, y += t->rowHeight) {
        int row = WtGetRowAt(t, 0, pos);
        if (row < 0) continue;
        HBITMAP bmp = t->labelBitmap;
        HBRUSH back = WtBackCodeBrush(t->labelBitmapBack);
        if (t->labelBitmapAlt && p0->colCount > 0) {
            WtFormatCell(t, text, WtCell(p0, row, &p0->cols[0]), &p0->cols[0], WtState(p0, row)->priceCode);
            if (!text[0] || text[0] == ' ') {
                bmp = t->labelBitmapAlt;
                back = WtSharedBrush(WT_LIGHT);
            }
        }
        // The last row's strip is copied two pixels taller: fill what is copied, or the pixel
        // row under it shows what the memory bitmap last held.
        const int h = t->rowHeight + (pos == t->displayed - 1 ? 2 : 1);
        RECT rc = {0, 0, t->labelWidth, h};
        FillRect(t->memDC, &rc, back ? back : WtSharedBrush(WT_BLACK));
        if (bmp && src) {
            HGDIOBJ old = SelectObject(src, bmp);
            BitBlt(t->memDC, 0, (t->rowHeight - t->labelBitmapHeight) / 2, t->labelBitmapWidth, t->labelBitmapHeight, src, 0, 0, SRCCOPY);
            SelectObject(src, old);
        }
        BitBlt(win, 0, y, t->labelWidth, pos == t->displayed - 1 ? h : t->rowHeight, t->memDC, 0, 0, SRCCOPY);
    }
    if (src) DeleteDC(src);
    // The rest starts under the last row's two extra pixels.
    if (pos == t->displayed && pos > t->firstVisible) y += 2;
    if (y < t->vOffset + t->dataRect.bottom) {
        RECT rest = {0, y, t->labelWidth, t->vOffset + t->dataRect.bottom};
        ExtTextOutA(win, 0, y, ETO_OPAQUE, &rest, " ", 1, nullptr);
    }
    SetWindowOrgEx(win, oldOrg.x, oldOrg.y, nullptr);
    SelectClipRgn(win, nullptr);
    DeleteObject(clip);
}

// ---- Mark mode and draw flags ----
int WtSetMarkMode(tdWinTableRec* t) {
    if (!t) return -1;
    t->markMode = 1;
    t->repaintPending = 1;
    t->relayout = 1;
    return 0;
}

uint8_t* WtGetDrawFlags(tdWinTableRec* t, uint8_t* out) {
    if (t && out) *out = t->drawFlags;
    return out;
}

int WtSetDrawFlags(tdWinTableRec* t, const uint8_t* in) {
    if (!t || !in) return -1;
    t->drawFlags = *in;
    t->relayout = 1;
    return 0;
}
