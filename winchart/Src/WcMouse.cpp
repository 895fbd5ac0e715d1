// Chart mouse interaction: drawing a new figure with the current tool, the zoom box, the data
// tip that follows the pointer, and the drawing-object menu on the right button.
//
// The mouse places two points. Tools 8 (line with parallel) and 9 (pitchfork) need a third: the
// release places point 2 and leaves the figure waiting, its third point following the pointer;
// the next left press in the plot places point 3 and finishes the figure (leaving the plot
// drops it).
#include <string.h>

#include "WcDrawObj.h"
#include "WcStatus.h"
#include "WcTools.h"
#include "WdObject.h"
#include "WinChartInt.h"

struct WcMouseState {
    WdObjectRec rec;        // the figure being drawn, in the record's layout
    int nOps;               // nonzero while an operation runs
    BOOL bDown;
    BOOL bHeld;             // the button went down in the plot
    BOOL bAwaitThird;       // points 1 and 2 placed; the third follows the pointer
    WcObject* pMoved;       // the drawing-object series being moved, or null
    INT_PTR hMoved;         // the same by handle
    int nHandle;            // its handle under the pointer at the press (0: the whole figure)
    POINT ptPrev;           // the snapped pointer at the last step
    // The drawing-object series under the pointer (highlighted) and its pane, by handle: a
    // rebuilt chart frees them, and a freed handle reads as none.
    INT_PTR hHover;
    INT_PTR hHoverPane;
    int nTool;
    int nSavedTool;
    POINT pt[3];
    int nPoints;
    WcObject* pPane;
    INT_PTR hPane;          // the same by handle, to see that it still lives
    void* pTip;
    RECT rcClip;            // the plot between the first and the last slot, client pixels
};

namespace {

bool IsTicks(const WcObject* f) { return f->nPeriodKind == 0; }

RECT PlotRect(const WcObject* f) {
    RECT rc;
    rc.left = f->rc.left + f->nPlotLeft;
    rc.right = rc.left + f->nPlotWidth;
    rc.top = f->rc.top;
    rc.bottom = f->rc.top + f->nPlotHeight;
    return rc;
}

bool InPlot(const WcObject* f, POINT pt) {
    RECT rc = PlotRect(f);
    return f->nPlotWidth > 0 && PtInRect(&rc, pt);
}

// The pane whose band holds the client y.
WcObject* PaneAt(WcObject* f, int y) {
    WcObject* p = f->pFirstChild;
    for (uint32_t i = 0; p && i < f->uChildCount; ++i, p = p->pNext)
        if (p->uLevel == WC_LEVEL_PANE && y >= f->rc.top + p->nTopOffset && y < f->rc.top + p->nBottomOffset) return p;
    p = f->pFirstChild;
    for (uint32_t i = 0; p && i < f->uChildCount; ++i, p = p->pNext)
        if (p->uLevel == WC_LEVEL_PANE) return p;   // a frame laid out as one band
    return nullptr;
}

WcMouseState* StateOf(WcObject* w) {
    if (!w->pMouse) w->pMouse = static_cast<WcMouseState*>(ChartLibAlloc(sizeof(WcMouseState)));
    return w->pMouse;
}

int BarCountOf(const WcObject* f) { return f->nBarCount > 0 ? f->nBarCount : 1; }

// The x of the bar under the pointer.
int SnapX(const WcObject* f, int x) {
    int bc = BarCountOf(f);
    int b = int(double(x - f->rc.left - f->nPlotLeft) * (bc + 1) / (f->nPlotWidth ? f->nPlotWidth : 1) + 0.5);
    if (b > bc + 1) b = bc + 1;
    if (b < 0) b = 0;
    return int(f->rc.left + f->nPlotLeft + double(unsigned(f->nPlotWidth)) * b / (bc + 1) + 0.5);
}

void Figure(WcContext* c, WcMouseState* s) {
    const ChartToolEntry& t = ChartLibTool(s->nTool);
    if (!t.pfnFigure) return;
    WcFigure fig = {};
    fig.hdc = c->hdc;
    fig.pPane = s->pPane;
    fig.nBarCount = c->pFrame->nBarCount;
    fig.nRight = s->rcClip.right;
    fig.nBottom = s->rcClip.bottom;
    memcpy(fig.apt, s->pt, sizeof fig.apt);
    fig.nPoints = s->nPoints;
    int nRop = SetROP2(c->hdc, R2_NOT);
    HGDIOBJ hOld = SelectObject(c->hdc, GetStockObject(BLACK_PEN));
    ChartLibDrawFigure(s->nTool, nullptr, nullptr, kFigDrawDcPen, &fig, {0, 0});
    SelectObject(c->hdc, hOld);
    SetROP2(c->hdc, nRop);
}

void TipAt(WcContext* c, WcMouseState* s, POINT pt) {
    if (!s->pTip || !s->pPane) return;
    WdAnchor a = {};
    ChartLibPointToAnchor(c, pt, &a);
    a.fPrice = float(pt.y);   // the tip reads the value at this y itself
    ChartTipPane tp = {};
    WcObject* p = s->pPane;
    bool bLeft = (p->uScaleBits & 2) != 0;
    tp.dTop = p->aScale[bLeft ? 1 : 0].fTop;
    tp.dRange = p->aScale[bLeft ? 1 : 0].fRange;
    tp.dRightTop = p->aScale[0].fTop;
    tp.dRightRange = p->aScale[0].fRange;
    tp.bLeft = bLeft;
    tp.nInnerTop = c->pFrame->rc.top + p->nInnerTop;
    tp.nInnerHeight = p->nInnerHeight;
    ChartLibTip(s->pTip, kTipSetValues, reinterpret_cast<INT_PTR>(&tp), &a);
    ChartLibTip(s->pTip, kTipDraw, 0, reinterpret_cast<void*>(UINT_PTR(MAKELONG(pt.x, pt.y))));
}

// The status boxes follow the bar under the pointer: each pane's box is drawn over a copy of the
// control's pixels and copied back, the tip's box left out.
void ShowStatus(WcContext* c, WcMouseState* s, POINT pt) {
    WcObject* f = c->pFrame;
    if (!(f->uStyle & WCF_STATUS) || !c->hdcMem) return;
    int bc = BarCountOf(f);
    int nBar = int(double(pt.x - f->rc.left - f->nPlotLeft) * (bc + 1) / (f->nPlotWidth ? f->nPlotWidth : 1) + 0.5);
    if (nBar < 1 || nBar > bc) return;
    int nDc = SaveDC(c->hdc);
    SelectClipRgn(c->hdc, nullptr);
    if (s->pTip) ChartLibTip(s->pTip, kTipExclude, 0, c->hdc);
    WcObject* pOld = c->pPane;
    WcObject* p = f->pFirstChild;
    for (uint32_t i = 0; p && i < f->uChildCount; ++i, p = p->pNext) {
        if (p->uLevel != WC_LEVEL_PANE) continue;
        int w = f->nWidth, h = p->nBottomOffset - p->nTopOffset;
        if (w <= 0 || h <= 0) continue;
        HBITMAP hbm = CreateCompatibleBitmap(c->hdc, w, h);
        HGDIOBJ hOld = SelectObject(c->hdcMem, hbm);
        int yPane = f->rc.top + p->nTopOffset;
        BitBlt(c->hdcMem, 0, 0, w, h, c->hdc, f->rc.left, yPane, SRCCOPY);
        int nSaved = SaveDC(c->hdcMem);
        ChartLibApplyFrameAttributes(c, c->hdcMem);
        ChartLibApplyAttributes(p, c->hdcMem);
        c->pPane = p;
        ChartLibDrawStatus(c, nBar);
        RestoreDC(c->hdcMem, nSaved);
        const RECT& rb = p->rcStatusBox;
        if (!IsRectEmpty(&rb))
            BitBlt(c->hdc, f->rc.left + rb.left, yPane + rb.top, rb.right - rb.left, rb.bottom - rb.top, c->hdcMem, rb.left,
                   rb.top, SRCCOPY);
        SelectObject(c->hdcMem, hOld);
        DeleteObject(hbm);
    }
    c->pPane = pOld;
    RestoreDC(c->hdc, nDc);
}

// The rubber figure is drawn in the plot between the first and the last slot, leaving out the
// status and name boxes.
void ClipDrag(WcContext* c, WcMouseState* s) {
    HRGN h = ChartLibDragClip(c, &s->rcClip);
    SelectClipRgn(c->hdc, h);
    if (h) DeleteObject(h);
}

void Begin(WcContext* c, WcMouseState* s, POINT pt) {
    WcObject* f = c->pFrame;
    s->bDown = TRUE;
    if (IsTicks(f)) return;
    s->pPane = PaneAt(f, pt.y);
    s->hPane = s->pPane ? s->pPane->hSelf : 0;
    ++s->nOps;
    s->rcClip = PlotRect(f);
    RECT rcScreen = s->rcClip;
    MapWindowPoints(c->hWnd, nullptr, reinterpret_cast<POINT*>(&rcScreen), 2);
    ClipCursor(&rcScreen);
    ClipDrag(c, s);
    s->nPoints = ChartLibTool(s->nTool).nPoints;
    if (s->nPoints > 2) s->nPoints = 2;   // the third point comes after the release
    pt.x = SnapX(f, pt.x);
    if (!s->pMoved) s->pt[0] = s->pt[1] = pt;
    s->ptPrev = pt;
    int nFlags = kTipDate | kTipValue | (f->nPeriodKind >= 4 ? 0 : kTipTime);
    if (s->pPane && (s->pPane->uScaleBits & 2)) nFlags |= kTipValue2;
    s->pTip = reinterpret_cast<void*>(ChartLibTip(nullptr, kTipCreate, nFlags, &s->rcClip));
    ChartLibTip(s->pTip, kTipSetDc, 0, c->hdc);
    TipAt(c, s, pt);
    Figure(c, s);
    ShowStatus(c, s, pt);
}

// The end of an operation: the rubber figure and the tip go, the pointer is free again; the
// zoom box zooms. Answers whether the figure may become a drawing object.
bool End(WcContext* c, WcMouseState* s) {
    s->bDown = FALSE;
    if (!s->nOps) return false;
    WcObject* f = c->pFrame;
    Figure(c, s);   // the rubber figure goes; a new object is drawn by the repaint
    if (s->pTip) {
        ChartLibTip(s->pTip, kTipRestore, 0, nullptr);
        ChartLibTip(s->pTip, kTipDestroy, 0, nullptr);
        s->pTip = nullptr;
    }
    ClipCursor(nullptr);
    SelectClipRgn(c->hdc, nullptr);
    s->nOps = 0;
    if (s->nTool == 4 && !IsTicks(f)) {
        int l = s->pt[0].x < s->pt[1].x ? s->pt[0].x : s->pt[1].x;
        int r = s->pt[0].x < s->pt[1].x ? s->pt[1].x : s->pt[0].x;
        int bc = BarCountOf(f);
        double perBar = double(f->nPlotWidth) / (bc + 1);
        int nLast = int((r - f->rc.left - f->nPlotLeft) / perBar + 0.5);
        if (f->nPeriodKind >= 1 && f->nPeriodKind <= 3) --nLast;
        // The first bar is the one under the left corner, as the last is under the right one:
        // a box over bars 20 to 40 shows 21 bars.
        int nFirst = int((l - f->rc.left - f->nPlotLeft) / perBar + 0.5);
        if (nLast > bc) nLast = bc;
        if (nFirst < 0) nFirst = 0;
        if (nLast >= 1 && nLast > nFirst && f->pSlotMap) {
            const WcSlot& last = f->pSlotMap[nLast];
            if (uint32_t(last.nDay) != f->uLastDate || last.uTime != f->uLastTime) {
                f->nZoomed = 1;
                ChartLibSetVar(f->hSelf, WCV_FRAME_LASTDATE, 0, last.nDay);
                ChartLibSetVar(f->hSelf, WCV_FRAME_LASTTIME, 0, INT_PTR(last.uTime));
            }
            ChartLibSetVar(f->hSelf, WCV_FRAME_BARS, 0, nLast - nFirst + 1);
            f->uRedraw |= WCR_REBUILD;
            InvalidateRect(c->hWnd, nullptr, FALSE);
        }
    }
    return s->nTool >= 5;
}

void Reset(WcContext* c, WcMouseState* s) {
    WcObject* app = c->pApp;
    if (ChartKeepDrawMode)
        app->nTool = s->nSavedTool;
    else
        app->nTool = ChartCrosshairMode ? 3 : 0;
    ChartLastTool = DWORD(app->nTool);
    s->bHeld = FALSE;
    s->bAwaitThird = FALSE;
    s->nPoints = 0;
    s->pMoved = nullptr;
    s->nHandle = 0;
}

void CreateObject(WcContext* c, WcMouseState* s) {
    WcObject* f = c->pFrame;
    if (IsTicks(f) || !s->pPane) return;
    ChartDrawList l = {};
    l.nCount = c->pApp->nDrawObjects;
    l.ppRecs = c->pApp->ppDrawObjects;
    memcpy(l.szLayout, c->pApp->szLayout, sizeof l.szLayout);
    WdObjectRec* r = ChartLibNewDrawObject(&l);
    c->pApp->nDrawObjects = l.nCount;
    c->pApp->ppDrawObjects = l.ppRecs;
    c->pApp->nDrawCapacity = l.nCount;
    if (!r) return;
    r->wKind = uint16_t(s->nTool);
    r->wLength = kDrawRecordBody;
    r->uPane = uint32_t(UINT_PTR(s->pPane));
    r->uWindowKey = c->pWin->uWindowKey;
    memcpy(r->szPane, s->pPane->szName, strnlen(s->pPane->szName, sizeof r->szPane - 1));
    r->lp = g_ChartDefaultPen;
    r->wPoints = uint16_t(ChartLibTool(s->nTool).nPoints);
    WcObject* pOld = c->pPane;
    c->pPane = s->pPane;   // the anchors' values on this pane's scale
    for (int i = 0; i < r->wPoints && i < 3; ++i) ChartLibPointToAnchor(c, s->pt[i], &r->aAnchor[i]);
    c->pPane = pOld;
    ChartLibAttachDrawObject(s->pPane, r);
    ChartLibRepaintName(c->pApp, r->szPane);
}

void Step(WcContext* c, WcMouseState* s, POINT pt) {
    Figure(c, s);   // erase
    if (s->pTip) ChartLibTip(s->pTip, kTipRestore, 0, nullptr);
    ClipDrag(c, s);
    pt.x = SnapX(c->pFrame, pt.x);
    if (s->pMoved) {
        // Handle 1 moves point 1, another handle point 2, the body both.
        int dx = pt.x - s->ptPrev.x, dy = pt.y - s->ptPrev.y;
        for (int i = 0; i < 2; ++i)
            if (s->nHandle == 0 || (s->nHandle == 1) == (i == 0)) {
                s->pt[i].x += dx;
                s->pt[i].y += dy;
            }
    } else {
        s->pt[s->bAwaitThird ? 2 : 1] = pt;
    }
    s->ptPrev = pt;
    TipAt(c, s, pt);
    Figure(c, s);
    ShowStatus(c, s, pt);
}

// The drawing-object series of the pane whose figure the point hits, or null.
WcObject* PickObject(WcContext* c, WcObject* pPane, POINT pt) {
    if (!pPane) return nullptr;
    WcObject* g = pPane->pFirstChild;
    for (uint32_t i = 0; g && i < pPane->uChildCount; ++i, g = g->pNext) {
        WcObject* s = g->pFirstChild;
        for (uint32_t j = 0; s && j < g->uChildCount; ++j, s = s->pNext) {
            if (!(s->uSeriesStyle & WCS_DRAWOBJ) || !s->pBars) continue;
            WdObjectRec* r = reinterpret_cast<WdObjectRec*>(const_cast<BYTE*>(s->pBars));
            WcFigure fig = {};
            c->pPane = pPane;
            c->pSeries = s;
            if (!ChartLibAnchorsToPixels(c, &fig, r->wPoints)) continue;
            // The figure's points are pane-relative; the pointer is the control's.
            int dx = c->pFrame->rc.left, dy = c->pFrame->rc.top + pPane->nInnerTop;
            for (POINT& p : fig.apt) {
                p.x += dx;
                p.y += dy;
            }
            fig.nRight += dx;
            fig.nBottom += dy;
            fig.hdc = nullptr;
            if (ChartLibDrawFigure(r->wKind, r, nullptr, kFigHitTest, &fig, pt) == 1) return s;
        }
    }
    return nullptr;
}

// Loads a drawing object under the pointer into the state for moving: its points as drawn, in
// the control's pixels, and the handle under the pointer.
bool LoadObject(WcContext* c, WcMouseState* s, WcObject* pSeries, WcObject* pPane, POINT pt) {
    WdObjectRec* r = reinterpret_cast<WdObjectRec*>(const_cast<BYTE*>(pSeries->pBars));
    WcFigure fig = {};
    c->pPane = pPane;
    c->pSeries = pSeries;
    if (!ChartLibAnchorsToPixels(c, &fig, r->wPoints)) return false;
    int dx = c->pFrame->rc.left, dy = c->pFrame->rc.top + pPane->nInnerTop;
    s->nHandle = 0;
    if (pSeries->pScreenPoints) {
        POINT ptPane = {pt.x - dx, pt.y - dy};
        s->nHandle = ChartLibDrawFigure(r->wKind, r, pSeries->pScreenPoints, kFigHandleTest, &fig, ptPane);
    }
    for (int i = 0; i < 3; ++i) s->pt[i] = {fig.apt[i].x + dx, fig.apt[i].y + dy};
    s->pMoved = pSeries;
    s->hMoved = pSeries->hSelf;
    s->nTool = r->wKind;
    return true;
}

// Draws (or, drawn again, takes away) the highlight of a drawing object: its figure in XOR with
// the squares of its handles.
void Highlight(WcContext* c, WcObject* pSeries, WcObject* pPane) {
    if (!pSeries || !pPane || !pSeries->pBars) return;
    WdObjectRec* r = reinterpret_cast<WdObjectRec*>(const_cast<BYTE*>(pSeries->pBars));
    WcFigure fig = {};
    c->pPane = pPane;
    c->pSeries = pSeries;
    if (!ChartLibAnchorsToPixels(c, &fig, r->wPoints)) return;
    int dx = c->pFrame->rc.left, dy = c->pFrame->rc.top + pPane->nInnerTop;
    for (POINT& p : fig.apt) {
        p.x += dx;
        p.y += dy;
    }
    fig.hdc = c->hdc;
    fig.nRight += dx;
    fig.nBottom += dy;
    int nRop = SetROP2(c->hdc, R2_NOT);
    HGDIOBJ hOldPen = SelectObject(c->hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ hOldBrush = SelectObject(c->hdc, GetStockObject(NULL_BRUSH));
    ChartLibDrawFigure(r->wKind, r, nullptr, kFigDrawDcPen, &fig, {0, 0});
    for (int i = 0; i < 2 && i < r->wPoints; ++i) Rectangle(c->hdc, fig.apt[i].x - 3, fig.apt[i].y - 3, fig.apt[i].x + 3, fig.apt[i].y + 3);
    SelectObject(c->hdc, hOldBrush);
    SelectObject(c->hdc, hOldPen);
    SetROP2(c->hdc, nRop);
}

// The pointer over the plot without a button: the object under it becomes the hovered one, the
// one it left loses its highlight; a hover in another chart is taken away there.
void Hover(WcContext* c, WcMouseState* s, POINT pt) {
    WcObject* pApp = c->pApp;
    if (pApp->pHoverWindow && pApp->pHoverWindow != c->pWin) {
        WcObject* w = pApp->pHoverWindow;
        if (w->pMouse) w->pMouse->hHover = w->pMouse->hHoverPane = 0;
        if (w->hWnd) InvalidateRect(w->hWnd, nullptr, FALSE);
        pApp->pHoverWindow = nullptr;
    }
    WcObject* pPane = InPlot(c->pFrame, pt) ? PaneAt(c->pFrame, pt.y) : nullptr;
    WcObject* pHit = pPane ? PickObject(c, pPane, pt) : nullptr;
    WcObject* pOld = s->hHover ? ChartLibObjectOf(s->hHover) : nullptr;
    if (!pOld && s->hHover) {
        // The hovered object went with its chart: nothing is left to take the highlight from.
        s->hHover = s->hHoverPane = 0;
        if (pApp->pHoverWindow == c->pWin) pApp->pHoverWindow = nullptr;
    }
    if (pHit != pOld) {
        Highlight(c, pOld, pOld ? ChartLibObjectOf(s->hHoverPane) : nullptr);
        s->hHover = pHit ? pHit->hSelf : 0;
        s->hHoverPane = pHit ? pPane->hSelf : 0;
        Highlight(c, pHit, pHit ? pPane : nullptr);
        pApp->pHoverWindow = pHit ? c->pWin : nullptr;
    }
    if (pHit) SetCursor(ChartLibCursor(WCCUR_MOVE));
}

// The highlight goes before anything else is drawn over it.
void Unhover(WcContext* c, WcMouseState* s) {
    if (!s->hHover) return;
    WcObject* pOld = ChartLibObjectOf(s->hHover);
    if (pOld) Highlight(c, pOld, ChartLibObjectOf(s->hHoverPane));
    s->hHover = s->hHoverPane = 0;
    if (c->pApp->pHoverWindow == c->pWin) c->pApp->pHoverWindow = nullptr;
}

int RightButton(WcContext* c, POINT pt) {
    WcObject* f = c->pFrame;
    if (!InPlot(f, pt)) return 0;
    WcObject* pPane = PaneAt(f, pt.y);
    WcObject* s = PickObject(c, pPane, pt);
    if (!s) return 0;
    HMENU hMenu = ChartLibObjectMenu();
    if (!hMenu) return 0;
    POINT ptScreen = pt;
    ClientToScreen(c->hWnd, &ptScreen);
    int nId = TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, ptScreen.x, ptScreen.y, 0, c->hWnd, nullptr);
    DestroyMenu(hMenu);
    WdObjectRec* r = reinterpret_cast<WdObjectRec*>(const_cast<BYTE*>(s->pBars));
    ChartObjectMenuHost host = {};
    host.hOwner = c->hWnd;
    ChartDrawList l = {};
    l.nCount = c->pApp->nDrawObjects;
    l.ppRecs = c->pApp->ppDrawObjects;
    memcpy(l.szLayout, c->pApp->szLayout, sizeof l.szLayout);
    host.pList = &l;
    struct Ctx { WcObject* pApp; };
    Ctx user = {c->pApp};
    host.pUser = &user;
    host.pfnRepaintName = [](void* p, const char* psz) { ChartLibRepaintName(static_cast<Ctx*>(p)->pApp, psz); };
    host.pfnDelete = [](void* p, WdObjectRec* pRec) { ChartLibDeleteDrawObject(static_cast<Ctx*>(p)->pApp, pRec); };
    if (nId == kObjMenuRemove) {
        ChartLibDeleteDrawObject(c->pApp, r);
        return 1;
    }
    if (nId == kObjMenuNewParallel) {
        // The copy's anchors are those of the drawn points, time lines a step to the right.
        WdObjectRec* pNew = ChartLibNewDrawObject(&l);
        c->pApp->nDrawObjects = l.nCount;
        c->pApp->ppDrawObjects = l.ppRecs;
        c->pApp->nDrawCapacity = l.nCount;
        if (!pNew) return 1;
        *pNew = *r;
        const ChartScreenBuf* b = reinterpret_cast<const ChartScreenBuf*>(s->pScreenPoints);
        c->pPane = pPane;
        for (int i = 0; i < 2 && b && b->nHandles; ++i) {
            POINT p = {b->aPts[2 * i] + (r->wKind == 11 ? 12 : 0) + c->pFrame->rc.left,
                       b->aPts[2 * i + 1] + c->pFrame->rc.top + pPane->nInnerTop};
            ChartLibPointToAnchor(c, p, &pNew->aAnchor[i]);
        }
        ChartLibAttachDrawObject(pPane, pNew);
        ChartLibRepaintName(c->pApp, r->szPane);
        return 1;
    }
    ChartLibObjectMenuCommand(&host, nId, r, nullptr);
    return 1;
}

}  // namespace

HRGN ChartLibDragClip(WcContext* c, const RECT* prc) {
    HRGN h = CreateRectRgn(prc->left, prc->top, prc->right, prc->bottom);
    if (!h || !c || !c->pFrame) return h;
    WcObject* f = c->pFrame;
    ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        int y = f->rc.top + p->nTopOffset;
        const RECT* aBox[2] = {(f->uStyle & WCF_STATUS) ? &p->rcStatusBox : nullptr,
                               (f->uStyle & WCF_NAMEBOX) ? &p->rcNameBox : nullptr};
        for (const RECT* rb : aBox) {
            if (!rb || IsRectEmpty(rb)) continue;
            HRGN hBox = CreateRectRgn(f->rc.left + rb->left, y + rb->top, f->rc.left + rb->right, y + rb->bottom);
            if (!hBox) continue;
            CombineRgn(h, h, hBox, RGN_DIFF);
            DeleteObject(hBox);
        }
    });
    return h;
}

int ChartLibMouse(WcContext* c, UINT msg, WPARAM, LPARAM lParam) {
    WcObject* w = c->pWin;
    WcMouseState* s = StateOf(w);
    if (!s || !c->pFrame || !c->pApp) return 0;
    POINT pt = {short(LOWORD(lParam)), short(HIWORD(lParam))};
    c->pApp->ptMouse = pt;
    WcObject* f = c->pFrame;
    switch (msg) {
    case WM_MOUSEMOVE:
        if (s->bHeld || s->bAwaitThird) {
            RECT rc = PlotRect(f);
            // Leaving the plot (10 pixels inside its top and bottom) ends the operation as a
            // release would, without a figure.
            // A pane freed meanwhile (the chart was rebuilt) ends it too.
            bool bPaneGone = s->nOps && (!s->hPane || ChartLibObjectOf(s->hPane) != s->pPane);
            if (bPaneGone) s->pPane = nullptr;
            if (bPaneGone || !InPlot(f, pt) || pt.y < rc.top + 10 || pt.y > rc.bottom - 10) {
                End(c, s);
                Reset(c, s);
                SetCursor(ChartLibCursor(WCCUR_ARROW));
                return 0;
            }
            SetCursor(ChartLibCursor(s->nTool == 4 ? WCCUR_ZOOM : s->nTool >= 5 ? WCCUR_DRAW : WCCUR_CROSS));
            if (s->nOps) Step(c, s, pt);
            return 0;
        }
        Hover(c, s, pt);
        if (s->hHover) return 0;
        if (!InPlot(f, pt)) SetCursor(ChartLibCursor(WCCUR_ARROW));
        else if (c->pApp->nTool == 4) SetCursor(ChartLibCursor(WCCUR_ZOOM));
        else if (c->pApp->nTool > 4) SetCursor(ChartLibCursor(WCCUR_DRAW));
        else SetCursor(ChartLibCursor(ChartCrosshairMode ? WCCUR_CROSS : WCCUR_ARROW));
        return 0;
    case WM_LBUTTONDOWN:
        if (s->bAwaitThird) {
            // The third point of tools 8 and 9.
            Step(c, s, pt);
            s->nPoints = 3;
            End(c, s);
            CreateObject(c, s);
            Reset(c, s);
            return 0;
        }
        Unhover(c, s);
        if (c->pApp->nTool > 12) c->pApp->nTool = 0;
        if (ChartKeepDrawMode) s->nSavedTool = c->pApp->nTool;
        if (!InPlot(f, pt)) {
            SetCursor(ChartLibCursor(WCCUR_ARROW));
            return 0;
        }
        s->nTool = c->pApp->nTool;
        s->pMoved = nullptr;
        s->bHeld = TRUE;
        {
            // A press on a drawing object moves it (by a handle, one of its points).
            WcObject* pPane = PaneAt(f, pt.y);
            WcObject* pHit = PickObject(c, pPane, pt);
            if (pHit && !LoadObject(c, s, pHit, pPane, pt)) s->nTool = c->pApp->nTool;
            SetCursor(ChartLibCursor(s->pMoved ? (s->nHandle ? WCCUR_PICK : WCCUR_MOVE) : WCCUR_ARROW));
        }
        Begin(c, s, pt);
        return 0;
    case WM_LBUTTONUP: {
        if (!s->bHeld) return 0;
        if (s->pMoved) {
            bool bRan = s->nOps != 0;
            End(c, s);
            WcObject* pMoved = ChartLibObjectOf(s->hMoved);   // null when the chart was rebuilt
            WdObjectRec* r = pMoved ? reinterpret_cast<WdObjectRec*>(const_cast<BYTE*>(pMoved->pBars)) : nullptr;
            if (bRan && r) {
                // The moved points become the object's anchors 1 and 2.
                WcObject* pOld = c->pPane;
                c->pPane = s->pPane;
                for (int i = 0; i < 2; ++i) ChartLibPointToAnchor(c, s->pt[i], &r->aAnchor[i]);
                c->pPane = pOld;
                ChartLibRepaintName(c->pApp, r->szPane);
            }
            s->pMoved = nullptr;
            s->nHandle = 0;
            Reset(c, s);
            return 0;
        }
        bool bFigure = s->nOps && s->nTool >= 5;
        if (bFigure && (s->nTool == 8 || s->nTool == 9)) {
            // Points 1 and 2 are placed; the operation goes on until the third is.
            s->bHeld = FALSE;
            s->bAwaitThird = TRUE;
            Figure(c, s);
            s->nPoints = 3;
            s->pt[2] = s->pt[1];
            Figure(c, s);
            return 0;
        }
        End(c, s);
        if (bFigure) CreateObject(c, s);
        Reset(c, s);
        return 0;
    }
    case WM_RBUTTONDOWN: return RightButton(c, pt);
    default: return 0;
    }
}

void ChartLibFreeMouseState(WcObject* pWin) {
    if (!pWin || !pWin->pMouse) return;
    if (pWin->pMouse->pTip) ChartLibTip(pWin->pMouse->pTip, kTipDestroy, 0, nullptr);
    ChartLibFree(pWin->pMouse);
    pWin->pMouse = nullptr;
}

BOOL ChartLibMouseBusy(const WcObject* pWin) { return pWin && pWin->pMouse && pWin->pMouse->nOps ? TRUE : FALSE; }
