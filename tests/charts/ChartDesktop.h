// A frame-like desktop with the chart library's engine started once and the Chart window's opener
// installed: the base of the tests that open Chart windows and drive them.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "DesktopSession.h"
#include "WinChart.h"
#include "WinChartInt.h"
#include "charts/ChartWindow.h"
#include "charts/Charts.h"
#include "charts/HistoryFiles.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/ViewRegistry.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

namespace kdtest {

// ---- reading the chart library's tree
inline std::vector<WcObject*> Children(INT_PTR h)
{
    std::vector<WcObject*> v;
    WcObject* p = ChartLibObjectOf(h);
    if (!p || !p->pFirstChild) return v;
    WcObject* c = p->pFirstChild;
    do {
        v.push_back(c);
        c = c->pNext;
    } while (c && c != p->pFirstChild);
    return v;
}
inline std::vector<WcObject*> Children(WcObject* p) { return p ? Children(p->hSelf) : std::vector<WcObject*>(); }
inline std::string TextOf(const WcObject* p)
{
    const char* psz = reinterpret_cast<const char*>(p->aVar[WCV_TEXT]);
    return psz ? psz : "";
}

class ChartDesktopBase : public UnshownDesktop {
protected:
    void SetUp() override
    {
        UnshownDesktop::SetUp();
        static bool s_bEngine = false;
        if (!s_bEngine) {
            g_hChartEngine = ChartLibProc(reinterpret_cast<INT_PTR>(GetModuleHandleA(nullptr)), 0x8004, 0, 0);
            RegisterChartControlClass(GetModuleHandleA(nullptr));
            ASSERT_EQ(0, InitSymbolTable());
            s_bEngine = true;
        }
        InstallQuotePageHost();
        InstallChartWindowOpener();
        ForgetChartRequests();
        *PendingSettingsOf(VT_CHART) = tdViewSettingsRec();
        ChartHeader* h = ChartDefaultHeader();
        h->nPeriod = CHART_PERIOD_DAILY;
        h->uVisibleBars = 100;
        h->bShowPrice = 1;
        memset(g_ChartDefaults.slots, 0, sizeof g_ChartDefaults.slots);
    }
    void TearDown() override
    {
        g_Host.pfnSendFeedRequest = nullptr;
        SetViewOpener(VT_CHART, nullptr);
        g_ChartHost = ChartWindowHost();
        UnshownDesktop::TearDown();
    }
    // Opens a Chart window for the symbol as the symbol commands do.
    HWND Open(const char* pszSymbol)
    {
        char sz[32];
        lstrcpynA(sz, pszSymbol, sizeof sz);
        HWND h = CallViewOpener(VT_CHART, g_hMDIClient, 0, sz);
        // A chart opened for a symbol asks for its scaling page at once: Cancel closes it.
        MSG m;
        if (h && PeekMessageA(&m, h, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) && LOWORD(m.wParam) == 4009) {
            ModalScript s;
            s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Chart Options"); },
                            [](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }));
            PumpPending();
            EXPECT_TRUE(s.Finished()) << "the scaling page of a new chart";
        } else {
            PumpPending();
        }
        return h;
    }
    // Stores n daily bars from day uFirst as the history record (e.g. "IBM.US1"): closes from
    // fLow upwards, repeating every nCycle bars.
    static void StoreDailyHistory(const char* pszRecord, int n, uint32_t uFirst, float fLow, int nCycle)
    {
        std::vector<VfmBar> bars;
        for (int i = 0; i < n; ++i) {
            float f = fLow + static_cast<float>(i % nCycle);
            bars.push_back(VfmBar{uFirst + static_cast<uint32_t>(i), 0, f, f + 1, f - 1, f, 100, 0});
        }
        VfmFile* pFile = OpenHistoryDb(pszRecord);
        ASSERT_NE(nullptr, pFile);
        ASSERT_EQ(0, VfmCreateSeries(pFile, pszRecord, nullptr));
        VfmAppendBars(pFile, pszRecord, bars.data(), static_cast<int>(bars.size()));
    }
    // Replaces the chart's series by n daily bars from day uFirst, each filled by fill(bar, i).
    template <class Fill>
    static void ReplaceBars(HWND h, int n, uint32_t uFirst, Fill fill)
    {
        ChartWindow* w = ChartWindowOf(h);
        ASSERT_NE(w, nullptr);
        FreeSeriesOf(&w->rec.header.mainSeries);
        ChartBar* p = VfmAllocBars(static_cast<uint32_t>(n + 1));
        p[0].uDate = static_cast<uint32_t>(n);
        for (int i = 1; i <= n; ++i) {
            p[i].uDate = uFirst + static_cast<uint32_t>(i - 1);
            fill(p[i], i);
        }
        w->rec.header.mainSeries.pBars = p;
    }
};

}  // namespace kdtest
