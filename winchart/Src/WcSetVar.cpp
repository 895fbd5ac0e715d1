// Chart variables: ChartLibSetVar and ChartLibGetVar, the generic variables inherited down the
// tree, the level variables of each object, and the value lines a series' style creates.
#include "WinChartInt.h"
#include "WcFatal.h"

#include <string.h>

void ChartLibReleaseOwnedVar(WcObject* p, int n);

namespace {

void NewValueLine(WcObject* pSeries, const char* pszName, int nSlot) {
    INT_PTR h = ChartLibNewObject(pSeries);
    WcObject* p = ChartLibObjectOf(h);
    if (!p) return;
    strncpy(p->szLineName, pszName, sizeof p->szLineName - 1);
    p->nLineNameLen = static_cast<int>(strlen(p->szLineName));
    p->nNameSlot = nSlot;
}

void SetGeneric(WcObject* p, int n, INT_PTR value) {
    if (n == 5 || (n >= 11 && n <= 15)) ChartLibFatal("Exit - No 13", -1);
    ChartLibReleaseOwnedVar(p, n);
    p->aVar[n] = value;
    p->uSetMask |= 1u << n;
    if (n == WCV_FONT) {
        // A font handed in stays the caller's: only fonts made from a description are released.
        p->uSetMask |= 1u << 5;
        p->uOwnedMask &= ~((1u << 4) | (1u << 5));
    }
    if (n == WCV_TEXT) {
        const char* psz = reinterpret_cast<const char*>(value);
        p->nTextLen = psz ? static_cast<int>(strlen(psz)) : 0;
        if (p->uLevel == WC_LEVEL_SERIES) {
            ChartLibDeleteChildren(p);
            NewValueLine(p, psz ? psz : "", 0);
        }
    }
}

void CreateGeneric(WcObject* p, int n, INT_PTR value) {
    if (n == 16 || n == 17 || n == 21 || n >= 26) ChartLibFatal("Exit - No 7", -1);
    int nVar = n - 16;
    ChartLibReleaseOwnedVar(p, nVar);
    HGDIOBJ h = ChartLibCreateGdi(reinterpret_cast<const void*>(value), ChartLibGdiKindOfVar(nVar));
    p->aVar[nVar] = reinterpret_cast<INT_PTR>(h);
    p->uSetMask |= 1u << nVar;
    p->uOwnedMask |= 1u << nVar;
    if (nVar == WCV_FONT) {
        p->uSetMask |= 1u << 5;
        p->uOwnedMask |= 1u << 5;
    }
}

const INT_PTR kMaxBars = 0x1000000;

uint32_t MinutesOfTime(uint32_t uTime) { return (uTime >> 24) * 60 + ((uTime >> 16) & 0xFF); }

void SetLevel(WcObject* p, int nCode, int nThird, INT_PTR value) {
    switch (nCode) {
    case WCV_APP_HOSTWND:
        p->hWnd = reinterpret_cast<HWND>(value);
        if (WcObject* pRoot = ChartLibRoot()) pRoot->hHostParent = value ? GetParent(p->hWnd) : nullptr;
        break;
    case WCV_APP_TOOL:
        p->nTool = static_cast<int>(value & 0xFFFF);
        ChartLastTool = static_cast<DWORD>(value);
        break;
    case WCV_APP_LAYOUT: {
        WcContext c;
        memset(&c, 0, sizeof c);
        c.pApp = p;
        ChartLibLoadDrawObjects(&c, reinterpret_cast<const char*>(value));
        break;
    }
    case WCV_WIN_HWND:
        p->hWnd = reinterpret_cast<HWND>(value);
        if (p->pParent) p->pParent->hHostParent = value ? GetParent(p->hWnd) : nullptr;
        break;
    case WCV_WIN_KEY: p->uWindowKey = static_cast<uint32_t>(value); break;
    case WCV_FRAME_LASTDATE:
        if (value && static_cast<uint32_t>(value) != p->uLastDate) {
            p->uLastDate = static_cast<uint32_t>(value);
            p->uRedraw |= WCR_REBUILD;
        }
        break;
    case WCV_FRAME_BARS: {
        int n = value < 3 ? 3 : static_cast<int>(value);
        ChartLibFree(p->pSlotMap);
        // A count whose map size would not fit the address space gets no map (and draws
        // nothing) instead of a short block written past its end.
        p->pSlotMap = value <= kMaxBars ? static_cast<WcSlot*>(ChartLibAlloc((n + 2) * sizeof(WcSlot))) : nullptr;
        p->nBarCount = p->pSlotMap ? n : 0;
        break;
    }
    case WCV_FRAME_STYLE: p->uStyle = static_cast<uint32_t>(value & 0xFFFF); break;
    case WCV_FRAME_LASTTIME:
        if (value && static_cast<uint32_t>(value) != p->uLastTime) {
            p->uLastTime = static_cast<uint32_t>(value);
            p->uRedraw |= WCR_REBUILD;
        }
        break;
    case WCV_FRAME_PERIOD:
        p->nPeriodKind = nThird;
        p->nPeriodMinutes = static_cast<int>(value);
        break;
    case WCV_FRAME_BUSY: break;  // answered from the mouse state only
    case WCV_FRAME_ZOOMED: p->nZoomed = static_cast<int>(value); break;
    case WCV_FRAME_OPEN: {
        int nMinutes = static_cast<int>(MinutesOfTime(static_cast<uint32_t>(value)));
        if (nMinutes != p->nOpenMinute) {
            p->nOpenMinute = nMinutes;
            p->uRedraw |= WCR_REBUILD;
        }
        break;
    }
    case WCV_PANE_GRID: p->uStyle = static_cast<uint32_t>(value & 0xFFFF); break;
    case WCV_PANE_FORMAT: {
        WcScale* s = &p->aScale[nThird ? 1 : 0];
        ChartLibSetFormat(s, static_cast<uint16_t>(value));
        p->uDirty |= nThird ? WCD_LEFT : WCD_RIGHT;
        break;
    }
    case WCV_PANE_SHARE:
        if (p->pParent) p->pParent->nShareSum -= p->nShare;
        p->nShare = static_cast<int>(value & 0xFFFF);
        if (p->pParent) p->pParent->nShareSum += p->nShare;
        break;
    case WCV_SERIES_BARS: p->pBars = reinterpret_cast<const BYTE*>(value); break;
    case WCV_SERIES_VALUES: p->pValues = reinterpret_cast<const BYTE*>(value); break;
    case WCV_SERIES_STYLE:
        if (value == 1 || value == 2)
            p->uScaleBits = (p->uScaleBits & 4) | static_cast<uint32_t>(value);
        else if (value == 4)
            p->uScaleBits = nThird ? (p->uScaleBits | 4) : 0;
        else {
            p->uSeriesStyle = static_cast<uint32_t>(value);
            if (value & (WCS_BARS | WCS_CANDLES)) ChartLibSetValueLines(p);
        }
        break;
    case WCV_SERIES_STRIDE: p->nStride = static_cast<int>(value & 0xFFFF); break;
    case WCV_SERIES_CANDLE: p->uCandleFlags = static_cast<uint32_t>(value & 0xFFFF); break;
    case WCV_SERIES_USER:
        p->fUser = static_cast<float>(value);
        p->nUser = nThird;
        break;
    default: ChartLibFatal("Exit - No 8", -1);
    }
}

}  // namespace

void ChartLibSetFormat(WcScale* s, uint16_t wFormat) {
    s->wFormat = wFormat;
    s->nDecimals = (wFormat >> 8) & 0xFF;
    if (s->nDecimals > 9) s->nDecimals = 9;
    s->nFraction = wFormat & 0xF;
    double d = 1.0;
    for (int i = 0; i < s->nDecimals; ++i) d *= 10.0;
    for (int i = 0; i < s->nFraction; ++i) d *= 2.0;
    s->fStep = static_cast<float>(1.0 / d);
}

void ChartLibSetValueLines(WcObject* pSeries) {
    static const char* const apszPrices[] = {"Open", "High", "Low", "Last"};
    static const char* const apszLines[] = {"", "Ask", "Bid", "Last"};
    ChartLibDeleteChildren(pSeries);
    const char* const* ppszNames = (pSeries->uSeriesStyle & WCS_FIELDLINES) ? apszLines : apszPrices;
    for (int i = 0; i < 4; ++i)
        if (pSeries->uSeriesStyle & (1u << i)) NewValueLine(pSeries, ppszNames[i], 4 * i);
}

INT_PTR ChartLibSetVar(INT_PTR hChart, int nVar, int nIndex, INT_PTR value) {
    WcObject* p = ChartLibLockHandle(hChart);
    if (!p) return 0;
    uint32_t uL = static_cast<uint32_t>(nVar) & 0xFF00;
    int n = nVar & 0xFF;
    WcObject* pHolder = uL > p->uLevel ? nullptr : (uL ? ChartLibAncestor(p, uL) : p);
    if (pHolder) {
        if (n < 16)
            SetGeneric(pHolder, n, value);
        else if (n < 32)
            CreateGeneric(pHolder, n, value);
        else
            SetLevel(pHolder, static_cast<int>(uL) | n, nIndex, value);
    }
    ChartLibUnlockHandle(hChart);
    return 0;
}

INT_PTR ChartLibGetVar(INT_PTR hChart, int nVar) {
    WcObject* p = ChartLibLockHandle(hChart);
    if (!p) return 0;
    uint32_t uL = static_cast<uint32_t>(nVar) & 0xFF00;
    int n = nVar & 0xFF;
    INT_PTR r = 0;
    if (n < 32) {
        WcObject* pStart = uL && uL <= p->uLevel ? ChartLibAncestor(p, uL) : p;
        if (n < WC_GENERIC_COUNT) r = ChartLibInherited(pStart, n);
    } else if (uL <= p->uLevel) {
        WcObject* q = ChartLibAncestor(p, uL);
        if (q) {
            switch (static_cast<int>(uL) | n) {
            case WCV_APP_TOOL: r = q->nTool; break;
            case WCV_WIN_HWND: r = reinterpret_cast<INT_PTR>(q->hWnd); break;
            case WCV_FRAME_STYLE: r = static_cast<INT_PTR>(q->uStyle); break;
            case WCV_FRAME_BUSY: r = q->pParent && ChartLibMouseBusy(q->pParent) ? 1 : 0; break;
            case WCV_PANE_GRID: r = static_cast<INT_PTR>(q->uStyle); break;
            case WCV_PANE_FORMAT: r = q->aScale[0].wFormat; break;
            default: break;
            }
        }
    }
    ChartLibUnlockHandle(hChart);
    return r;
}
