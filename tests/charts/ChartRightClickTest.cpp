// The right button in a Chart window: on a drawn line it reaches the chart library, whose object
// menu offers Edit Pen and opens the pen dialog; off any line the chart's own menu opens.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>

#include "DesktopSession.h"
#include "WcDrawObj.h"
#include "WinChart.h"
#include "WinChartInt.h"
#include "charts/ChartWindow.h"
#include "charts/Charts.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/ViewRegistry.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

WcObject* App() { return ChartLibObjectOf(g_hChartAppObject); }

// The shown popup menu of this thread and its items, or null.
HWND ShownMenu() {
    HWND h = FindWindowA("#32768", nullptr);
    return h && IsWindowVisible(h) ? h : nullptr;
}
std::string ItemText(HMENU m, int i) {
    char sz[64] = "";
    GetMenuStringA(m, i, sz, sizeof sz, MF_BYPOSITION);
    return sz;
}
// The shown pen dialog (its style box and width box), or null.
HWND g_hPenDlg;
BOOL CALLBACK FindPenDlg(HWND h, LPARAM) {
    if (IsWindowVisible(h) && GetDlgItem(h, 350) && GetDlgItem(h, 349)) {
        g_hPenDlg = h;
        return FALSE;
    }
    return TRUE;
}
HWND PenDlg() {
    g_hPenDlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPenDlg, 0);
    return g_hPenDlg;
}

class ChartRightClick : public UnshownDesktop {
protected:
    void SetUp() override {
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
        g_pfnSendChartRequest = [] { return 1; };
        ForgetChartRequests();
        *PendingSettingsOf(VT_CHART) = tdViewSettingsRec();
        ChartHeader* h = ChartDefaultHeader();
        h->nPeriod = CHART_PERIOD_DAILY;
        h->uVisibleBars = 100;
        h->bShowPrice = 1;
        memset(g_ChartDefaults.slots, 0, sizeof g_ChartDefaults.slots);
        ChartKeepDrawMode = 0;
        ChartCrosshairMode = 0;
    }
    void TearDown() override {
        ChartLibSetVar(g_hChartAppObject, WCV_APP_TOOL, 0, 0);
        g_pfnSendChartRequest = nullptr;
        SetViewOpener(VT_CHART, nullptr);
        g_ChartHost = ChartWindowHost();
        UnshownDesktop::TearDown();
    }
};

TEST_F(ChartRightClick, OnALineTheObjectMenuOpensEditPenAndOffItTheChartMenu) {
    char szSym[32] = "IBM";
    HWND h = CallViewOpener(VT_CHART, g_hMDIClient, 0, szSym);
    PumpPending();
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    ASSERT_NE(w, nullptr);
    HWND hc = ChartControlOf(h);
    // 30 daily bars, built into the library's tree and painted.
    FreeSeriesOf(&w->rec.header.mainSeries);
    ChartBar* p = VfmAllocBars(31);
    p[0].uDate = 30;
    for (int i = 1; i <= 30; ++i) {
        p[i].uDate = 739000 + static_cast<uint32_t>(i - 1);
        p[i].fOpen = p[i].fClose = 10.0f + static_cast<float>(i);
        p[i].fHigh = p[i].fOpen + 1;
        p[i].fLow = p[i].fOpen - 1;
        p[i].fVolume = 100;
    }
    w->rec.header.mainSeries.pBars = p;
    RunChartStudies(hc);
    BuildChartObjects(hc);
    SendMessageA(hc, WM_PAINT, 0, 0);
    WcObject* f = ChartLibObjectOf(w->data.hFrame);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->nPlotWidth, 50);
    int nBefore = App()->nDrawObjects;
    // A trend line across the plot's middle, drawn with the mouse on the control.
    int x1 = f->rc.left + f->pSlotMap[f->nBarCount / 4].nX, x2 = f->rc.left + f->pSlotMap[3 * f->nBarCount / 4].nX;
    int y = f->rc.top + f->nPlotHeight / 2;
    ChartLibSetVar(g_hChartAppObject, WCV_APP_TOOL, 0, 5);
    SendMessageA(hc, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x1, y));
    SendMessageA(hc, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x2, y));
    SendMessageA(hc, WM_LBUTTONUP, 0, MAKELPARAM(x2, y));
    ASSERT_EQ(nBefore + 1, App()->nDrawObjects);
    const WdObjectRec* r = App()->ppDrawObjects[App()->nDrawObjects - 1];
    LOGPEN penBefore = r->lp;

    // On the line: the library's object menu; Edit Pen opens the pen dialog, which is cancelled.
    std::string first;
    bool bDialog = false;
    ModalScript s;
    s.Add([&] {
        HWND hMenu = ShownMenu();
        if (!hMenu) return false;
        HMENU m = reinterpret_cast<HMENU>(SendMessageA(hMenu, MN_GETHMENU, 0, 0));
        if (!m) return false;
        if (first.empty()) first = ItemText(m, 0);
        // The keyboard walks the items until Edit Pen is highlighted, then chooses it.
        if (ItemText(m, 1) == "Edit Pen" && (GetMenuState(m, 1, MF_BYPOSITION) & MF_HILITE)) {
            PostMessageA(hMenu, WM_KEYDOWN, VK_RETURN, 0);
            return true;
        }
        PostMessageA(hMenu, WM_KEYDOWN, VK_DOWN, 0);
        return false;
    });
    s.Add([&] {
        HWND hDlg = PenDlg();
        if (!hDlg) return false;
        bDialog = true;
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    int xMid = (x1 + x2) / 2;
    SendMessageA(hc, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(xMid, y));
    ASSERT_TRUE(PumpUntil([&] { return s.Finished() || s.GaveUp(); }));
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ("Format Object", first);
    EXPECT_TRUE(bDialog);
    ASSERT_EQ(nBefore + 1, App()->nDrawObjects);
    r = App()->ppDrawObjects[App()->nDrawObjects - 1];
    EXPECT_EQ(0, memcmp(&penBefore, &r->lp, sizeof penBefore)) << "Cancel leaves the pen";

    // Off the line: the chart's own menu, not the object menu.
    std::string offFirst;
    ModalScript s2;
    s2.Add([&] {
        HWND hMenu = ShownMenu();
        if (!hMenu) return false;
        HMENU m = reinterpret_cast<HMENU>(SendMessageA(hMenu, MN_GETHMENU, 0, 0));
        offFirst = m ? ItemText(m, 0) : "?";
        PostMessageA(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
    });
    SendMessageA(hc, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(xMid, f->rc.top + f->nPlotHeight / 4));
    ASSERT_TRUE(PumpUntil([&] { return s2.Finished() || s2.GaveUp(); }));
    EXPECT_FALSE(offFirst.empty());
    EXPECT_NE("Format Object", offFirst);
}

}  // namespace
