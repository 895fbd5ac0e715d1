// The row-number cell painter the batch screens, the chart dialogs, the basket editor and the
// scan windows share.
#include "toolkit/RowNumberCell.h"

#include <stdio.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "toolkit/GdiCache.h"

namespace {

void Line(HDC dc, HPEN pen, int x0, int y0, int x1, int y1)
{
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
}

} // namespace

int PaintRowNumberCell(tdWinTableRec* t, const WtCellDrawRec* r, const COLORREF* pColours, int nFlags)
{
    // Answers 0 before anything is drawn, against -1 for a painted cell. A null t is accepted: it
    // costs the display-row lookup and the frame, not the number.
    if (!r || !r->dc || !pColours) return 0;
    HDC dc = r->dc;
    RECT rc = r->rc;
    HBRUSH hBrush = GetCachedSolidBrush(pColours[1]);
    FillRect(dc, &rc, hBrush);
    ReleaseGdiObject(hBrush);
    // The record's row is turned into its place on display in pane 0, so the numbers run in
    // display order; a negative answer falls back to the row itself. Display row 0 prints as 1.
    int nDisplay = t ? WtFindDisplayRow(t, 0, r->hdr.row) : r->hdr.row;
    if (nDisplay < 0) nDisplay = r->hdr.row;
    char sz[16];
    snprintf(sz, sizeof sz, "%d", nDisplay + 1);
    RECT rcText = {rc.left + 4, rc.top, rc.right - 4, rc.bottom};
    int nOldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF crOld = SetTextColor(dc, pColours[0]);
    DrawTextA(dc, sz, -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, crOld);
    SetBkMode(dc, nOldMode);
    if ((nFlags & ROWNUMBER_FRAME) && t) {
        // pair[0] is preset to grey so that the pens below have a defined colour before the call.
        COLORREF pair[2] = {RGB(128, 128, 128), 0};
        WtGetColorPair(t, WT_COLOR_GRID, pair);
        tdWtPaneRec* p = WtGetPane(t, 0);
        int nRows = p ? p->displayCount : 0;
        RECT e = rc;
        e.right -= 1;
        // A lone row also pulls its bottom edge up by one, and its bottom line is 2 wide instead
        // of 5.
        if (nRows == 1) e.bottom -= 1;
        HPEN pen1 = GetCachedPen(PS_SOLID, 1, pair[0]);
        Line(dc, pen1, e.left, e.top, e.right, e.top);
        Line(dc, pen1, e.right, e.top, e.right, e.bottom);
        ReleaseGdiObject(pen1);
        // The bottom line belongs to the last displayed row: with nRows 10 that is nDisplay 9, the
        // cell that prints 10.
        if (nDisplay == nRows - 1) {
            HPEN penB = GetCachedPen(PS_SOLID, nRows == 1 ? 2 : 5, pair[0]);
            Line(dc, penB, e.left, e.bottom, e.right, e.bottom);
            ReleaseGdiObject(penB);
        }
        HPEN pen2 = GetCachedPen(PS_SOLID, 2, pair[0]);
        Line(dc, pen2, e.left, e.top, e.left, e.bottom);
        ReleaseGdiObject(pen2);
    }
    return -1;
}

int DrawRowNumberCell(tdWinTableRec* t, const WtCellDrawRec* r, const COLORREF* pColours, int nFlags)
{
    if (!r || r->hdr.fieldId != ROWNUMBER_FIELD || r->hdr.row < 0) return 0;
    return PaintRowNumberCell(t, r, pColours, nFlags);
}
