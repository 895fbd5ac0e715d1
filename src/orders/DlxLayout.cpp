// The layout engine of DLX layouts in resizable windows: sizes kept from the file, taken as a
// percentage of what named neighbours leave free, or counted in character widths and line
// heights; positions measured from a corner of the parent (the client area for regions, the
// region for controls) past the named neighbours in between. Also the collapsible region, the
// overall sizes and the Level II hot buttons.
#include "orders/Dlx.h"

#include <windows.h>

#include <ctype.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "viewkit.h"

namespace {

// The percentage factor is the single-precision hundredth (slightly below 0.01) and the product
// is truncated: an exact percentage of a length comes out one below it.
const double kPercent = (double)0.01f;

int Percent(int nPercent, int nLength) { return (int)(nPercent * kPercent * nLength); }

bool IsControl(const tdDlxItemRec* p) { return p->nRegion < 0; }

// Whether the list text mentions the name: its first occurrence is not directly followed by a
// letter or digit. A "+" directly before or after it makes it parallel.
bool Mentioned(const char* pszList, const char* pszName, bool* pbParallel)
{
    *pbParallel = false;
    if (!pszList || !*pszList || !pszName || !*pszName)
        return false;
    const char* p = strstr(pszList, pszName);
    if (!p)
        return false;
    const char* pAfter = p + strlen(pszName);
    if (*pAfter && isalnum((unsigned char)*pAfter))
        return false;
    *pbParallel = *pAfter == '+' || (p > pszList && p[-1] == '+');
    return true;
}

tdDlxItemRec* NextInWalk(const tdDlxItemRec* p) { return IsControl(p) ? p->pNextControl : p->pNextRegion; }

// A region of kind 1 adds its height only while none of the shown records its text mentions
// (the walk's first record and the controls after it) has a height of its own.
bool TextNamesAShownHeight(const tdDlxItemRec* pRegion, tdDlxItemRec* pFirst)
{
    bool bParallel;
    for (tdDlxItemRec* p = pFirst; p; p = p->pNextControl)
        if (p->bShown && p->cyCur != 0 && Mentioned(pRegion->szText, p->szName, &bParallel))
            return true;
    return false;
}

} // namespace

int DlxSizeOfNames(bool bVertical, tdDlxItemRec* pFirst, const char* pszNames, bool bAlsoUnlisted)
{
    int nResult = 0;
    int nLowestTop = INT_MIN;
    const bool bNames = pszNames && *pszNames;
    for (tdDlxItemRec* p = pFirst; p; p = NextInWalk(p)) {
        if (!p->bShown)
            continue;
        bool bParallel = false;
        if (bNames && Mentioned(pszNames, p->szName, &bParallel)) {
            int n = bVertical ? p->cyCur : p->cxCur;
            if (bParallel) {
                if (n > nResult)
                    nResult = n;
            } else if (bVertical && !IsControl(p) && p->nRegionKind == 1) {
                if (!TextNamesAShownHeight(p, pFirst))
                    nResult += n;
            } else {
                nResult += n;
            }
        } else if (bAlsoUnlisted) {
            if (!bVertical) {
                nResult += p->cxCur;
            } else {
                int nTop = p->yCur ? p->yCur : DlxTopOf(p, 0, 0, pFirst);
                if (nTop >= nLowestTop) {
                    nLowestTop = nTop;
                    nResult = nTop + p->cyCur;
                }
            }
        }
    }
    return nResult;
}

int DlxTopOf(tdDlxItemRec* pRec, int nBase, int nExtent, tdDlxItemRec* pFirst)
{
    if (!pRec)
        return nBase;
    int nList = DlxSizeOfNames(true, pFirst, pRec->szTopList, false);
    if (pRec->nAnchor == 2 || pRec->nAnchor == 3)
        return nBase + nExtent - nList;
    return nBase + pRec->yCur + nList;
}

int DlxLeftOf(tdDlxItemRec* pRec, int nBase, int nExtent, tdDlxItemRec* pFirst)
{
    if (!pRec)
        return nBase;
    int nList = DlxSizeOfNames(false, pFirst, pRec->szLeftList, false);
    if (pRec->nAnchor == 1 || pRec->nAnchor == 2)
        return nBase + nExtent - nList;
    return nBase + pRec->xCur + nList;
}

void DlxLayoutRegions(int cxClient, int cyClient, tdDlxItemRec* pList, void* pView, HWND hWnd, int c, int d)
{
    HVIEW view = pView ? static_cast<HVIEW>(pView) : (hWnd ? vwGetView(hWnd) : nullptr);
    // Every record starts from its file values; a region is shown while a control of it is.
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion) {
        r->xCur = r->x, r->yCur = r->y, r->cxCur = r->cx, r->cyCur = r->cy;
        unsigned bAny = 0;
        for (tdDlxItemRec* k = r->pNextControl; k; k = k->pNextControl) {
            k->xCur = k->x, k->yCur = k->y, k->cxCur = k->cx, k->cyCur = k->cy;
            bAny |= k->bShown ? 1u : 0u;
        }
        r->bShown = bAny;
    }
    if (!pList)
        Beep(1000, 500);
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion) {
        r->xCur = DlxLeftOf(r, 0, cxClient - 20, pList);
        if (r->cx == 0)
            r->cxCur = Percent(r->nPercentWidth, cxClient - DlxSizeOfNames(false, pList, r->szWidthList, false));
        else if (r->cx < 0)
            r->cxCur = abs(r->cx * c);
        r->yCur = DlxTopOf(r, 0, cyClient - 20, pList);
        if (r->cy == 0)
            r->cyCur = Percent(r->nPercentHeight, cyClient - DlxSizeOfNames(true, pList, r->szHeightList, false));
        else if (r->cy < 0)
            r->cyCur = abs(r->cy * d) + d / 2 - 1;

        tdDlxItemRec* pControls = r->pNextControl;
        for (tdDlxItemRec* k = pControls; k; k = k->pNextControl) {
            if (!k->bShown)
                continue;
            k->xCur = DlxLeftOf(k, r->xCur, r->cxCur, pControls);
            if (k->cx == 0)
                k->cxCur = Percent(k->nPercentWidth, r->cxCur - DlxSizeOfNames(false, pControls, k->szWidthList, false));
            else if (k->cx < 0)
                k->cxCur = abs(k->cx * c);
            k->yCur = DlxTopOf(k, r->yCur, r->cyCur, pControls);
            if (k->cy == 0) {
                int n = Percent(k->nPercentHeight, r->cyCur - DlxSizeOfNames(true, pControls, k->szHeightList, false)) - 1;
                k->cyCur = n < 0 ? 0 : n;
            } else if (k->cy < 0) {
                int n = k->nClass == 4 ? abs(k->cy * d) + d / 2 - 1 : abs(k->cy * c) - 1;
                k->cyCur = n > r->cyCur ? r->cyCur : n;
            }
        }
    }
    // Place the windows: one invalidation at the end instead of a redraw per move.
    for (tdDlxItemRec* r = pList; r && hWnd; r = r->pNextRegion)
        for (tdDlxItemRec* k = r->pNextControl; k; k = k->pNextControl) {
            HWND h = GetDlgItem(hWnd, (int)k->nId);
            if (!h)
                continue;
            if (!(r->bShown && k->bShown)) {
                if (view)
                    vwHideField(view, (int)k->nId);
                else
                    ShowWindow(h, SW_HIDE);
                continue;
            }
            if ((k->nClass >= 10 && k->nClass <= 13) || k->nClass > 15)
                continue;
            int cx = k->cxCur, cy = k->nClass == 9 ? 100 : k->cyCur;
            int x = k->xCur, y = k->yCur;
            if (k->nAnchor == 1 || k->nAnchor == 2)
                x -= cx;
            if (k->nAnchor == 2 || k->nAnchor == 3)
                y -= cy;
            SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            if (view)
                vwUnhideField(view, (int)k->nId);
            else
                ShowWindow(h, SW_SHOWNA);
        }
    if (hWnd)
        InvalidateRect(hWnd, nullptr, TRUE);
}

int DlxToggleRegion(HWND hWnd, tdDlxItemRec* pList, bool bShow, bool bKeepEmpty)
{
    if (!pList)
        return 0;
    tdDlxItemRec* r = pList;
    while (r && r->nRegionKind != 2)
        r = r->pNextRegion;
    if (!r)
        return 2;
    if ((r->bShown != 0) == bShow)
        return (int)r->bShown;
    DlxShowRegion(bShow ? 1u : 0u, r);
    RECT rcWindow = {}, rcClient = {};
    if (hWnd) {
        GetWindowRect(hWnd, &rcWindow);
        GetClientRect(hWnd, &rcClient);
    }
    int cx = rcWindow.right - rcWindow.left;
    int cy = rcWindow.bottom - rcWindow.top;
    if (bShow) {
        int h = DlxSizeOfNames(true, r->pNextControl, nullptr, true);
        if (h == 0 && bKeepEmpty)
            return 0;
        r->cy = h + 5;
        cy += h + 5;
    } else {
        cy -= r->cy;
    }
    int nMax = DlxMaxRegionWidth(pList);
    if (rcClient.right < nMax)
        cx += nMax - rcClient.right;
    if (!hWnd)
        return 0;
    return SetWindowPos(hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) ? 1 : 0;
}

int DlxMaxRegionWidth(tdDlxItemRec* pList)
{
    int n = 0;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        if (r->bShown && r->cx > n)
            n = r->cx;
    return n;
}

int DlxTotalRegionHeight(tdDlxItemRec* pList)
{
    int n = 0;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        if (r->bShown)
            n += r->cy ? r->cy : 30;
    return n;
}

void DlxShiftHotButtons(tdDlxItemRec* pList, bool bApply)
{
    if (!bApply)
        return;
    int n = 0;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* k = r->pNextControl; k; k = k->pNextControl) {
            if (!strstr(k->szName, "IDC_L2HOTBUTTON"))
                continue;
            int nShift = 40 * (n % 4);
            k->cx -= 40;
            k->cxCur -= 40;
            k->x -= nShift;
            k->xCur -= nShift;
            ++n;
        }
}
