// Entry point of the Chart window's link command (WM_COMMAND 5994 on its chart control: "%2ld:%s",
// field 2 the symbol to chart): an outside program's text into a real Chart window opened once on
// the harness's never-shown frame. The window takes at most its pending symbol's characters and
// charts the new symbol or keeps the old; its settings name stays ended.
#include <stdlib.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include <windows.h>

#include "charts/ChartWindow.h"
#include "charts/Charts.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/PlaceholderViews.h"
#include "frame/ViewRegistry.h"
#include "robust/RobustEntries.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewRecords.h"

namespace robust {

namespace {

HWND s_hChart;

void PumpWindowMessages()
{
    MSG m;
    for (int i = 0; i < 200 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        // A new chart asks for its scaling page at once: the harness has no one to answer it.
        if (m.message == WM_COMMAND && LOWORD(m.wParam) == 4009) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

bool MakeChart()
{
    if (s_hChart && IsWindow(s_hChart) && ChartControlOf(s_hChart)) return true;
    s_hChart = nullptr;
    if (!MakeDeskFrame()) return false;
    if (!QBuf) StartFeedClient();
    if (!QBuf) return false;
    static bool s_bEngine;
    if (!s_bEngine) {
        g_hChartEngine = ChartLibProc(reinterpret_cast<INT_PTR>(GetModuleHandleA(nullptr)), 0x8004, 0, 0);
        RegisterChartControlClass(GetModuleHandleA(nullptr));
        s_bEngine = true;
    }
    InstallQuotePageHost();
    InstallChartWindowOpener();
    *PendingSettingsOf(VT_CHART) = tdViewSettingsRec();
    char sz[32] = "IBM";
    s_hChart = CallViewOpener(VT_CHART, g_hMDIClient, 0, sz);
    // The other entries' layouts open the frame's usual windows of the kind.
    InstallPlaceholderOpeners();
    PumpWindowMessages();
    return s_hChart && ChartControlOf(s_hChart);
}

bool RunChartLink(const std::string& in)
{
    if (!MakeChart()) throw std::runtime_error("no Chart window");
    const bool bStress = g_bStressMode;
    g_bStressMode = true;
    const std::string text(in.c_str());
    char szBefore[sizeof ChartSettingsOf(s_hChart)->szName];
    memcpy(szBefore, ChartSettingsOf(s_hChart)->szName, sizeof szBefore);
    // The senders post the command to the window, which hands it to its chart control.
    SendMessageA(s_hChart, WM_COMMAND, 5994, reinterpret_cast<LPARAM>(text.c_str()));
    PumpWindowMessages();
    g_bStressMode = bStress;
    if (!IsWindow(s_hChart)) return false;
    const tdViewSettingsRec* s = ChartSettingsOf(s_hChart);
    if (!s) throw std::runtime_error("the window lost its settings");
    const size_t nName = strnlen(s->szName, sizeof s->szName);
    if (nName >= sizeof s->szName) throw std::runtime_error("the chart's name is not ended");
    if (strnlen(g_szChartPendingSymbol, sizeof g_szChartPendingSymbol) >= sizeof g_szChartPendingSymbol)
        throw std::runtime_error("the pending symbol is not ended");
    const bool bChanged = memcmp(szBefore, s->szName, sizeof szBefore) != 0;
    if (bChanged && atoi(text.c_str()) != 2) throw std::runtime_error("a command of another field changed the symbol");
    if (nName > kChartSymbolChars) throw std::runtime_error("a symbol longer than a chart takes");
    return bChanged;
}

} // namespace

void AddChartLinkEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "chart.link_symbol";
    e.shape = SHAPE_TEXT;
    e.seeds = {" 2:MSFT", " 2:" + std::string(40, 'X'), " 3:AAPL", " 2:", "2", " 2:IBM.N"};
    e.run = RunChartLink;
    v.push_back(e);
}

} // namespace robust
