// The read-outs: status box texts and the data tip.
#include "WcStatus.h"

#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"

// Formats dates, times and values as text and runs a floating tip that shows them over a chart.
// ChartLibTip is the single entry for the tip: a record is created, given a DC and values, drawn,
// and finally destroyed. Drawing keeps two bitmaps in the record, the box itself and the pixels
// beneath it, so that the tip can move or vanish without the chart being repainted. A list of live
// records guards each command after creation.
void ChartLibStatusDate(int nYear, int nMonth, int nDay, char* pszOut) {
    // The limits keep the text at ten characters, so a buffer of 11 bytes is enough.
    if (nYear > 9999 || nYear < 0 || nMonth > 12 || nMonth < 0 || nDay > 31 || nDay < 0)
        strcpy(pszOut, "0000/00/00");
    else
        sprintf(pszOut, "%4.2u/%2.2u/%2.2u", unsigned(nYear), unsigned(nMonth), unsigned(nDay));
}

void ChartLibStatusTime(int nHour, int nMinute, int nSecond, char* pszOut) {
    // Hour 24 is accepted, so a time of 24:00:00 can be shown. The text is eight characters long
    // and needs 9 bytes.
    if (nHour > 24 || nHour < 0 || nMinute >= 60 || nMinute < 0 || nSecond >= 60 || nSecond < 0)
        strcpy(pszOut, "??:??:??");
    else
        sprintf(pszOut, "%2.2u:%2.2u:%2.2u", unsigned(nHour), unsigned(nMinute), unsigned(nSecond));
}

void ChartLibSlotDateTime(const WcSlot* s, bool bDays, char* pszDate, char* pszTime) {
    tdDayDate dd = {};
    dd.nDayNumber = s->nDay;
    DayNumberToDate(&dd);
    ChartLibStatusDate(dd.nYear, dd.nMonth, dd.nDay, pszDate);
    // Day charts have no time of their own and show 00:00:00, whatever the slot holds.
    uint32_t t = bDays ? 0 : s->uTime;
    ChartLibStatusTime(int(t >> 24), int((t >> 16) & 0xFF), int((t >> 8) & 0xFF), pszTime);
}

void ChartLibStatusValue(const float* pValue, int nFormat, char* pszOut) {
    // Set before the checks, so a null pointer or the missing value -FLT_MAX yields an empty text.
    pszOut[0] = 0;
    if (!pValue || *pValue == -FLT_MAX) return;
    WtFormatNumber(pszOut, *pValue, nFormat);
}

namespace {

// The live tips: a pointer is looked up here before anything is read through it, so a stale
// or foreign pointer is refused without touching freed memory.
std::vector<ChartTipRec*>& LiveTips() {
    static std::vector<ChartTipRec*> v;
    return v;
}

ChartTipRec* CheckTip(void* p) {
    auto& v = LiveTips();
    if (std::find(v.begin(), v.end(), static_cast<ChartTipRec*>(p)) == v.end()) return nullptr;
    ChartTipRec* t = static_cast<ChartTipRec*>(p);
    // A listed record must also still carry its tag and its own address, which catches one that
    // was overwritten while alive.
    return t->uTag == kTipTag && t->pSelf == t ? t : nullptr;
}

// Neither bitmap may be selected into a DC at this point, as GDI does not delete a selected
// bitmap.
void FreeBitmaps(ChartTipRec* t) {
    if (t->hbmBox) DeleteObject(t->hbmBox);
    if (t->hbmUnder) DeleteObject(t->hbmUnder);
    t->hbmBox = t->hbmUnder = nullptr;
}

// Composes the box off screen, saves the background at the new place, restores the old place and
// then shows the box. Without a DC it does nothing.
void Draw(ChartTipRec* t, int x, int y) {
    if (!t->hdc) return;
    char lines[4][48];
    int n = ChartLibTipLines(t, lines);
    HDC hMem = CreateCompatibleDC(t->hdc);
    // Measuring and drawing use the same font in the same memory DC, so the box fits its text.
    HGDIOBJ hOldFont = SelectObject(hMem, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(hMem, &tm);
    int w = 0;
    for (int i = 0; i < n; ++i) {
        SIZE sz;
        GetTextExtentPoint32A(hMem, lines[i], int(strlen(lines[i])), &sz);
        w = std::max<int>(w, sz.cx);
    }
    // Text starts 5 pixels in and 1 down, which leaves room for the border. Two lines of height 16
    // make a box 34 high.
    SIZE box = {w + 11, n * tm.tmHeight + 2};
    POINT at = ChartLibTipPlace(&t->rcClip, x, y, box);
    RECT rcNew = {at.x, at.y, at.x + box.cx, at.y + box.cy};

    // Made from the target DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP hbmBox = CreateCompatibleBitmap(t->hdc, box.cx, box.cy);
    HGDIOBJ hOldBmp = SelectObject(hMem, hbmBox);
    // Pen and brush are borrowed from the target DC, which keeps owning them; deleting the memory
    // DC does not destroy them.
    SelectObject(hMem, GetCurrentObject(t->hdc, OBJ_PEN));
    SelectObject(hMem, GetCurrentObject(t->hdc, OBJ_BRUSH));
    Rectangle(hMem, 0, 0, box.cx, box.cy);
    SetBkMode(hMem, TRANSPARENT);
    SetTextColor(hMem, GetTextColor(t->hdc));
    for (int i = 0; i < n; ++i) TextOutA(hMem, 5, 1 + i * tm.tmHeight, lines[i], int(strlen(lines[i])));

    // The pixels under the new place, then the old place given back outside the new box.
    HBITMAP hbmUnder = CreateCompatibleBitmap(t->hdc, box.cx, box.cy);
    HDC hUnder = CreateCompatibleDC(t->hdc);
    HGDIOBJ hOldUnder = SelectObject(hUnder, hbmUnder);
    // Must run before the new box is painted. Where the old box is still on screen this copies tip
    // pixels, which the next step replaces.
    BitBlt(hUnder, 0, 0, box.cx, box.cy, t->hdc, rcNew.left, rcNew.top, SRCCOPY);
    if (t->hbmUnder && !IsRectEmpty(&t->rcBox)) {
        // Where the old box overlaps the new one, the saved pixels are the true background.
        RECT rcBoth;
        HDC hOld = CreateCompatibleDC(t->hdc);
        HGDIOBJ hPrev = SelectObject(hOld, t->hbmUnder);
        if (IntersectRect(&rcBoth, &t->rcBox, &rcNew))
            BitBlt(hUnder, rcBoth.left - rcNew.left, rcBoth.top - rcNew.top, rcBoth.right - rcBoth.left,
                   rcBoth.bottom - rcBoth.top, hOld, rcBoth.left - t->rcBox.left, rcBoth.top - t->rcBox.top, SRCCOPY);
        int nSaved = SaveDC(t->hdc);
        // Keeps the old background from being painted where the new box goes, which avoids
        // flicker. SaveDC and RestoreDC limit the exclusion to this one copy.
        ExcludeClipRect(t->hdc, rcNew.left, rcNew.top, rcNew.right, rcNew.bottom);
        BitBlt(t->hdc, t->rcBox.left, t->rcBox.top, t->szBox.cx, t->szBox.cy, hOld, 0, 0, SRCCOPY);
        RestoreDC(t->hdc, nSaved);
        SelectObject(hOld, hPrev);
        DeleteDC(hOld);
    }
    BitBlt(t->hdc, rcNew.left, rcNew.top, box.cx, box.cy, hMem, 0, 0, SRCCOPY);
    SelectObject(hUnder, hOldUnder);
    DeleteDC(hUnder);
    SelectObject(hMem, hOldBmp);
    SelectObject(hMem, hOldFont);
    DeleteDC(hMem);
    // The old background was needed until here; only now may the old pair be freed and replaced.
    FreeBitmaps(t);
    t->hbmBox = hbmBox;
    t->hbmUnder = hbmUnder;
    t->rcBox = rcNew;
    t->szBox = box;
}

// Paints either the box image or the saved background over the tip's place, then clips the DC to
// that rectangle. The narrowed clipping remains in the DC on return.
void Restore(ChartTipRec* t, bool bImage) {
    if (!t->hdc || IsRectEmpty(&t->rcBox)) return;
    HBITMAP hbm = bImage ? t->hbmBox : t->hbmUnder;
    if (hbm) {
        HDC hMem = CreateCompatibleDC(t->hdc);
        HGDIOBJ hOld = SelectObject(hMem, hbm);
        BitBlt(t->hdc, t->rcBox.left, t->rcBox.top, t->szBox.cx, t->szBox.cy, hMem, 0, 0, SRCCOPY);
        SelectObject(hMem, hOld);
        DeleteDC(hMem);
    }
    IntersectClipRect(t->hdc, t->rcBox.left, t->rcBox.top, t->rcBox.right, t->rcBox.bottom);
}

void Exclude(ChartTipRec* t, bool bExclude) {
    if (!t->hdc || IsRectEmpty(&t->rcBox)) return;
    // The box leaves the clipping region and comes back by the same XOR.
    HRGN hBox = CreateRectRgnIndirect(&t->rcBox);
    // GetClipRgn fills an existing region, so an empty one is created first. It returns 1 only
    // when the DC has a clipping region.
    HRGN hClip = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(t->hdc, hClip) == 1) {
        // The XOR toggles, so the calls must alternate and rcBox must stay the same between them;
        // bExclude matters only when the DC has no region.
        CombineRgn(hClip, hClip, hBox, RGN_XOR);
        SelectClipRgn(t->hdc, hClip);
    } else if (bExclude) {
        ExcludeClipRect(t->hdc, t->rcBox.left, t->rcBox.top, t->rcBox.right, t->rcBox.bottom);
    }
    // SelectClipRgn works with a copy, so both regions can be deleted here.
    DeleteObject(hClip);
    DeleteObject(hBox);
}

}  // namespace

POINT ChartLibTipPlace(const RECT* pClip, int x, int y, SIZE size) {
    // Normally right of and below the pointer. With a right edge of 640, x = 600 and a width of
    // 80, 616 + 80 goes too far and the box moves to 520, left of the pointer.
    POINT p = {x + 16, y + 20};
    if (p.x + size.cx > pClip->right) p.x = x - size.cx;
    if (p.y + size.cy > pClip->bottom) p.y = y - size.cy - 20;
    return p;
}

// Writes one line per flag set, at most four, so pLines needs four rows. A second value changes
// the first one's label to LValue. Returns the number of lines.
int ChartLibTipLines(const ChartTipRec* t, char (*pLines)[48]) {
    int n = 0;
    if (t->nFlags & kTipDate)
        snprintf(pLines[n++], 48, "Date: %2.2i/%2.2i/%2.2i ", t->bYear, t->bMonth, t->bDay);
    if (t->nFlags & kTipTime)
        snprintf(pLines[n++], 48, "Time: %2.2i:%2.2i:%2.2i ", t->bHour, t->bMinute, t->bSecond);
    if (t->nFlags & kTipValue)
        snprintf(pLines[n++], 48, (t->nFlags & kTipValue2) ? "LValue: %.4f" : "Value: %.4f", double(t->fValue));
    if (t->nFlags & kTipValue2) snprintf(pLines[n++], 48, "RValue: %.4f", double(t->fValue2));
    return n;
}

// Creation ignores pTip and returns the new record as a number. The other commands return 1 when
// carried out, and 0 for an unknown record, unknown command or missing argument. The meaning of a
// and p depends on the command.
INT_PTR ChartLibTip(void* pTip, int nCommand, INT_PTR a, void* p) {
    if (nCommand == kTipCreate) {
        ChartTipRec* t = static_cast<ChartTipRec*>(calloc(1, sizeof(ChartTipRec)));
        if (!t) return 0;
        t->uTag = kTipTag;
        t->pSelf = t;
        t->nFlags = int(a);
        // The rectangle is copied, so the caller's need not outlive the call.
        if (p) t->rcClip = *static_cast<const RECT*>(p);
        LiveTips().push_back(t);
        return reinterpret_cast<INT_PTR>(t);
    }
    ChartTipRec* t = CheckTip(pTip);
    if (!t) return 0;
    switch (nCommand) {
    case kTipSetValues: {
        const ChartTipPane* pane = reinterpret_cast<const ChartTipPane*>(a);
        const WdAnchor* an = static_cast<const WdAnchor*>(p);
        if (!pane || !an) return 0;
        tdDayDate dd = {};
        dd.nDayNumber = int32_t(an->uDay);
        DayNumberToDate(&dd);
        t->bDay = uint8_t(dd.nDay);
        t->bMonth = uint8_t(dd.nMonth);
        t->bYear = uint8_t(dd.nYear % 100);
        t->bCentury = uint8_t(dd.nYear / 100);
        t->bHour = uint8_t(an->uTime >> 24);
        t->bMinute = uint8_t(an->uTime >> 16);
        t->bSecond = uint8_t(an->uTime >> 8);
        // Here the anchor's price field carries a pixel row, which the pane's scale turns into a
        // value. With top 110, range 20 and height 200, row 50 gives 105.
        double y = an->fPrice;
        double h = pane->nInnerHeight ? pane->nInnerHeight : 1;
        t->fValue = float(pane->dTop - pane->dRange * (y - pane->nInnerTop) / h);
        // Without bLeft the second value keeps whatever it held before.
        if (pane->bLeft) t->fValue2 = float(pane->dRightTop - pane->dRightRange * (y - pane->nInnerTop) / h);
        return 1;
    }
    case kTipSetDc: t->hdc = static_cast<HDC>(p); return 1;
    case kTipExclude: Exclude(t, p != nullptr); return 1;
    case kTipRestore: Restore(t, p != nullptr); return 1;
    case kTipDraw: {
        DWORD xy = DWORD(reinterpret_cast<UINT_PTR>(p));
        // The casts to short keep the sign of the packed coordinates, so positions left of or
        // above the origin survive.
        Draw(t, short(LOWORD(xy)), short(HIWORD(xy)));
        return 1;
    }
    // Leaves the list before the memory is freed, so a later call with the same pointer is
    // refused. The screen is not restored here.
    case kTipDestroy: {
        FreeBitmaps(t);
        t->uTag = 0;
        t->pSelf = nullptr;
        auto& v = LiveTips();
        v.erase(std::find(v.begin(), v.end(), t));
        free(t);
        return 1;
    }
    default: return 0;
    }
}
