// The chart's special-key handler: a symbol typed into the chart and loaded with Enter, and the
// hot keys whose records in "charts.ctl" change the chart's type, period, zoom, scaling and
// panes or bring other windows forward.
#include <string.h>

#include "charts/ChartHotKeys.h"
#include "charts/ChartMenu.h"
#include "charts/ChartWindow.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/KeyModifiers.h"

namespace {

void ReloadWithSettingsSymbol(HWND hControl)
{
    if (tdViewSettingsRec* s = ChartSettingsOf(hControl)) SetChartPendingSymbol(s->szName);
    LoadChartSymbol(hControl, 1);
    CheckChartPeriodMenu(hControl);
    InvalidateRect(hControl, nullptr, FALSE);
}

void BringKindForward(int nKind)
{
    if (!g_Host.pfnGetViewsOfType) return;
    HWND ah[64];
    int n = g_Host.pfnGetViewsOfType(ah, nKind, 64);
    for (int i = 0; i < n && i < 64; ++i) BringWindowToTop(ah[i]);
}

// The next (or previous) Chart window in z-order among the view's siblings.
HWND NeighbourChart(HWND hView, bool bNext)
{
    for (HWND h = GetWindow(hView, bNext ? GW_HWNDNEXT : GW_HWNDPREV); h; h = GetWindow(h, bNext ? GW_HWNDNEXT : GW_HWNDPREV)) {
        ChartWindow* w = ChartWindowOf(h);
        if (w && !w->bQuotePane && ChartViewOf(h) == h) return h;
    }
    return nullptr;
}

void ApplyHotKey(HWND hControl, ChartWindow* w, const ChartHotKeyRec& r)
{
    ChartHeader& h = w->rec.header;
    const struct {
        int nWord, nType;
    } types[] = {{CHK_CANDLES, 8}, {CHK_LINE, 0}, {CHK_OHLC, 2}, {CHK_HLC, 4}};
    for (const auto& t : types)
        if (r.auAction[t.nWord]) {
            h.bChartType = static_cast<uint8_t>(t.nType);
            break;
        }
    if (r.auAction[CHK_NEXT_SYMBOL]) StepChartPlaylist(hControl, 1);
    else if (r.auAction[CHK_PREV_SYMBOL]) StepChartPlaylist(hControl, -1);
    if (r.auAction[CHK_ZOOM_IN]) ZoomChart(hControl, 1);
    else if (r.auAction[CHK_ZOOM_OUT]) ZoomChart(hControl, -1);
    if (r.auAction[CHK_PRICE_SCALE]) h.bScaling = 0;
    else if (r.auAction[CHK_PERCENT_SCALE]) h.bScaling = 2;
    int nSize = h.nBarSize, nPrePost = h.nPrePost;
    if (int nPeriod = HotKeyRecPeriod(r, &nSize, &nPrePost)) {
        h.nPeriod = nPeriod;
        if (nPeriod == CHART_PERIOD_INTRADAY) {
            h.nBarSize = nSize;
            h.nPrePost = nPrePost;
        }
    }
    if (r.auAction[CHK_WEIGHT_UP]) h.bPaneShare = static_cast<uint8_t>(h.bPaneShare + 2);
    else if (r.auAction[CHK_WEIGHT_DOWN]) h.bPaneShare = static_cast<uint8_t>(h.bPaneShare - 2);
    if (r.auAction[CHK_LEVEL2_FRONT]) BringKindForward(60);
    if (r.auAction[CHK_PORTFOLIO_FRONT]) BringKindForward(40);
    const bool bNext = r.auAction[CHK_NEXT_WINDOW] != 0;
    if (bNext || r.auAction[CHK_PREV_WINDOW]) {
        if (HWND hOther = NeighbourChart(ChartViewOf(hControl), bNext)) {
            BringWindowToTop(hOther);
            SetActiveWindow(hOther);
            SetFocus(hOther);
        }
    }
}

}  // namespace

int RunChartHotKey(HWND hControl, UINT uMsg, WPARAM wKey)
{
    if (uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN) return 0;
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return 0;
    // A key that picks a menu item (a popup's mnemonic, Enter) is the menu's: typed into the
    // chart as well, it would load a symbol nobody asked for.
    GUITHREADINFO gti;
    gti.cbSize = sizeof gti;
    if (g_bChartMenuUp ||
        (GetGUIThreadInfo(GetCurrentThreadId(), &gti) && (gti.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE))))
        return 0;
    const UINT uVk = static_cast<UINT>(wKey);
    if (uVk == VK_BACK) {
        char sz[kChartTypedChars + 1];
        lstrcpynA(sz, ChartTypedSymbol(), sizeof sz);
        ClearChartTypedSymbol();
        for (size_t i = 0; sz[i] && sz[i + 1]; ++i) AppendChartTypedChar(sz[i]);
        return 0;
    }
    if (uVk == VK_RETURN) {
        if (ChartTypedSymbol()[0]) {
            SetChartPendingSymbol(ChartTypedSymbol());
            ClearChartTypedSymbol();
            LoadChartSymbol(hControl, 1);
            CheckChartPeriodMenu(hControl);
            InvalidateRect(hControl, nullptr, FALSE);
        }
        return 0;
    }
    if (uVk == VK_SPACE) {
        ClearChartTypedSymbol();
        return 0;
    }
    const KeyModifiers m = ReadKeyModifiers();
    ChartKeyPress k = DescribeChartKey(uVk, m.bShift, m.bCtrl, m.bAlt);
    if (k.cTyped) AppendChartTypedChar(k.cTyped);
    if (!k.bHotKey) return 0;
    LogEvent("%s", k.szName);
    ChartHotKeyRec r;
    if (!ChartHotKeyHasAction(&r, k.szName)) {
        LogEvent("Chart Hot Key Not Found %s", k.szName);
        return 0;
    }
    LogEvent("Executing Chart Hot Key CTL-%s %ld", k.szName, static_cast<long>(reinterpret_cast<INT_PTR>(ChartViewOf(hControl))));
    ApplyHotKey(hControl, w, r);
    ReloadWithSettingsSymbol(hControl);
    ClearChartTypedSymbol();
    return 1;
}
