// Drawing objects on the object tree: the application object's list and its .WDO file, the
// series that show the records on the panes whose window key and name match, their removal,
// and the figure of a record drawn through the tool table.
#include <string.h>

#include <algorithm>
#include <vector>

#include "WcDrawObj.h"
#include "WcTools.h"
#include "WinChartInt.h"

namespace {

// Keeps two things in step: the application object's list of drawing records, and the series under
// the panes that point at those records. List work is done on a ChartDrawList copied out by
// ListOf; Store writes it back, and this must happen before anything reads the application object
// again. Attaching puts a group with one series under a matching pane. Removal runs the other way:
// series first, then the record, then a paint of the windows that lost something.
ChartDrawList ListOf(const WcObject* pApp) {
    ChartDrawList l = {};
    l.nCount = pApp->nDrawObjects;
    l.ppRecs = pApp->ppDrawObjects;
    memcpy(l.szLayout, pApp->szLayout, sizeof l.szLayout);
    return l;
}
// Needed after a call that may reallocate or free the pointer array; without it the application
// object would keep the old address.
void Store(WcObject* pApp, const ChartDrawList& l) {
    pApp->nDrawObjects = l.nCount;
    pApp->ppDrawObjects = l.ppRecs;
    // ChartLibNewDrawObject reallocates to exactly count + 1 entries, so the count is also the
    // capacity.
    pApp->nDrawCapacity = l.nCount;
    memcpy(pApp->szLayout, l.szLayout, sizeof l.szLayout);
}

// Calls f on the direct children of one level. They are gathered into a vector first, so f may
// free the child it is given, but not a sibling still waiting its turn.
template <class F>
void ForEachChild(WcObject* p, uint32_t uLevel, F f) {
    if (!p) return;
    WcObject* c = p->pFirstChild;
    std::vector<WcObject*> kids;
    // The siblings form a ring, so the child count ends the walk, not a null pointer.
    for (uint32_t i = 0; c && i < p->uChildCount; ++i, c = c->pNext)
        if (c->uLevel == uLevel) kids.push_back(c);
    for (WcObject* k : kids) f(k);   // a child may free itself on the way
}

// Frees every series that shows the record in the application's windows, and groups left
// without series; answers the controls that lost one (repainted once the record is unlisted:
// a paint attaches every listed record again).
std::vector<HWND> Unshow(WcObject* pApp, const WdObjectRec* pRec) {
    std::vector<HWND> lost;
    ForEachChild(pApp, WC_LEVEL_WINDOW, [&](WcObject* w) {
        bool bLost = false;
        ForEachChild(w, WC_LEVEL_FRAME, [&](WcObject* f) {
            ForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
                ForEachChild(p, WC_LEVEL_GROUP, [&](WcObject* g) {
                    ForEachChild(g, WC_LEVEL_SERIES, [&](WcObject* s) {
                        // The style bit is tested as well because pBars holds a record's address
                        // only in a drawing series. Records are matched by address, not by
                        // content.
                        if ((s->uSeriesStyle & WCS_DRAWOBJ) && s->pBars == reinterpret_cast<const BYTE*>(pRec)) {
                            ChartLibFreeObject(s->hSelf);
                            bLost = true;
                        }
                    });
                    // Tested after the walk over its series has ended, so the group is not freed
                    // under that walk.
                    if (g->uChildCount == 0) ChartLibFreeObject(g->hSelf);
                });
            });
        });
        if (bLost && w->hWnd) lost.push_back(w->hWnd);
    });
    return lost;
}

WcObject* AppOf(WcObject* p) { return ChartLibAncestor(p, WC_LEVEL_APP); }

}  // namespace

void ChartLibLoadDrawObjects(WcContext* c, const char* pszFile) {
    if (!c || !c->pApp) return;
    // The charts stop showing the drawings that go, and show the new layout's once loaded.
    std::vector<HWND> lost;
    // Unshow frees series but no records, so the count and the array stay put during this loop. It
    // must finish before the load, which frees the old records.
    for (int i = 0; i < c->pApp->nDrawObjects; ++i) {
        std::vector<HWND> v = Unshow(c->pApp, c->pApp->ppDrawObjects[i]);
        lost.insert(lost.end(), v.begin(), v.end());
    }
    ChartDrawList l = ListOf(c->pApp);
    ChartLibLoadDrawObjects(&l, pszFile);
    Store(c->pApp, l);
    // A window that showed three of the drawings is in the list three times. unique drops only
    // neighbours, so the sort comes first and each window is painted once.
    std::sort(lost.begin(), lost.end());
    lost.erase(std::unique(lost.begin(), lost.end()), lost.end());
    for (HWND h : lost) SendMessageA(h, WM_PAINT, 0, 0);
}

void ChartLibSaveDrawObjects(WcObject* pHolder, const char* pszFile) {
    // Saving changes neither the array nor the layout name, so nothing is stored back.
    ChartDrawList l = ListOf(pHolder);
    ChartLibSaveDrawObjects(&l, pszFile);
}

void ChartLibFlushDrawObjects(WcObject* pHolder) {
    ChartDrawList l = ListOf(pHolder);
    ChartLibFlushDrawObjects(&l);
    // The flush frees the records and clears the layout name; unstored, the holder would keep
    // pointers to freed memory and a later flush would use them.
    Store(pHolder, l);
}

void ChartLibDeleteDrawObject(WcObject* pApp, WdObjectRec* pRec) {
    ChartDrawList l = ListOf(pApp);
    // Only the address is compared, so a record that has already been removed ends here without
    // being read.
    if (ChartLibFindDrawObject(&l, pRec) < 0) return;
    // The series go first: they point at the record.
    std::vector<HWND> lost = Unshow(pApp, pRec);
    ChartLibUnlistDrawObject(&l, pRec);
    // Must precede the messages: SendMessage paints at once, and that paint attaches whatever the
    // application object lists.
    Store(pApp, l);
    for (HWND h : lost) SendMessageA(h, WM_PAINT, 0, 0);
}

void ChartLibRemoveObjects(WcObject* pWin, uint32_t uKey) {
    WcObject* pApp = AppOf(pWin);
    if (!pApp) return;
    // Runs downward because unlisting moves the last pointer into the gap. With four records,
    // deleting index 1 puts number 3 there, and number 3 has already been checked.
    for (int i = pApp->nDrawObjects - 1; i >= 0; --i) {
        // The count is read afresh because each delete may paint windows before it returns, and an
        // emptied list has no array to index.
        if (i >= pApp->nDrawObjects) continue;
        WdObjectRec* r = pApp->ppDrawObjects[i];
        if (r->uWindowKey == uKey) ChartLibDeleteDrawObject(pApp, r);
    }
}

void ChartLibDeleteFrameObjects(WcObject* pFrame) {
    WcObject* pApp = AppOf(pFrame);
    if (!pApp) return;
    // Collected first, since a delete frees the series and groups being walked. A record shown on
    // two panes is listed twice; the second delete finds nothing. The records go from the
    // application's list, so they vanish from other windows too.
    std::vector<WdObjectRec*> shown;
    ForEachChild(pFrame, WC_LEVEL_PANE, [&](WcObject* p) {
        ForEachChild(p, WC_LEVEL_GROUP, [&](WcObject* g) {
            ForEachChild(g, WC_LEVEL_SERIES, [&](WcObject* s) {
                if (s->uSeriesStyle & WCS_DRAWOBJ)
                    shown.push_back(reinterpret_cast<WdObjectRec*>(const_cast<BYTE*>(s->pBars)));
            });
        });
    });
    for (WdObjectRec* r : shown) ChartLibDeleteDrawObject(pApp, r);
}

WcObject* ChartLibAttachDrawObject(WcObject* pPane, WdObjectRec* pRec) {
    WcObject* g = ChartLibObjectOf(ChartLibNewObject(pPane));
    if (!g) return nullptr;
    WcObject* s = ChartLibObjectOf(ChartLibNewObject(g));
    if (!s) {
        // Without its series the group would stay on the pane empty.
        ChartLibFreeObject(g->hSelf);
        return nullptr;
    }
    // The series borrows the record and does not copy it, so the record must outlive the series.
    s->pBars = reinterpret_cast<const BYTE*>(pRec);
    s->nStride = kDrawRecordSize;
    s->uSeriesStyle = WCS_DRAWOBJ;
    // Each series has its own screen points, as one record can be shown on several panes at
    // different pixels.
    s->pScreenPoints = static_cast<BYTE*>(ChartLibAlloc(sizeof(ChartScreenBuf)));
    return s;
}

void ChartLibAttachDrawObjects(WcContext* c) {
    if (!c || !c->pApp || !c->pWin || !c->pPane) return;
    WcObject* pPane = c->pPane;
    for (int i = 0; i < c->pApp->nDrawObjects; ++i) {
        WdObjectRec* r = c->pApp->ppDrawObjects[i];
        // The window key and the pane name must both match; the compare is bounded by the record's
        // name field.
        if (r->uWindowKey != c->pWin->uWindowKey || strncmp(r->szPane, pPane->szName, sizeof r->szPane) != 0) continue;
        bool bShown = false;
        ForEachChild(pPane, WC_LEVEL_GROUP, [&](WcObject* g) {
            ForEachChild(g, WC_LEVEL_SERIES, [&](WcObject* s) {
                // Keeps a repeated call from adding a second series for the same record on this
                // pane.
                if ((s->uSeriesStyle & WCS_DRAWOBJ) && s->pBars == reinterpret_cast<const BYTE*>(r)) bShown = true;
            });
        });
        if (!bShown) ChartLibAttachDrawObject(pPane, r);
    }
}

void ChartLibRepaintName(WcObject* pApp, const char* pszName) {
    ForEachChild(pApp, WC_LEVEL_WINDOW, [&](WcObject* w) {
        bool bShows = false;
        ForEachChild(w, WC_LEVEL_FRAME, [&](WcObject* f) {
            ForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
                // The window key plays no part, so windows with other keys are painted too. The
                // flag makes it one paint per window, however many panes match.
                if (strncmp(p->szName, pszName, 16) == 0) bShows = true;
            });
        });
        if (bShows && w->hWnd) SendMessageA(w->hWnd, WM_PAINT, 0, 0);
    });
}

int ChartLibDrawFigure(int nTool, WdObjectRec* pObj, BYTE* pBuffer, int nRequest, WcFigure* pFig, POINT pt) {
    const ChartToolEntry& t = ChartLibTool(nTool);
    // A tool without a figure function draws nothing and answers 0.
    if (!t.pfnFigure || !pFig) return 0;
    ChartFigureCtx c = {};
    c.hdc = pFig->hdc;
    c.pPane = pFig->pPane;
    c.nPoints = pFig->nPoints;
    memcpy(c.pt, pFig->apt, sizeof c.pt);
    c.nRight = pFig->nRight;
    c.nBottom = pFig->nBottom;
    // The figure's own coordinates: lines over the whole height end at its bottom limit.
    c.nPlotHeight = pFig->nBottom;
    // Without a pane or a frame above it, the width keeps the 0 set by the initialiser.
    if (WcObject* f = pFig->pPane ? ChartLibAncestor(pFig->pPane, WC_LEVEL_FRAME) : nullptr) c.nWidthNoAxis = f->nNoRightAxis;
    return t.pfnFigure(pObj, reinterpret_cast<ChartScreenBuf*>(pBuffer), nRequest, &c, pt);
}
