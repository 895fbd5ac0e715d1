// What the page file and order look-up tests share: the order tests' installation, store and
// login (account ACC1), the kit and table classes, the frame's view records and kind blocks as
// the program hands them to the pages, the shipped colour names copied into the installation,
// and page views (dialog 100) opened and closed.
#pragma once

#include "orders/OrdersFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <stdlib.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "frame/Frame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "portfolio/PageViews.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace kdtest {

class PageFilesTest : public OrdersTest {
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        vwSetErrorProc(KitError);
    }
    void SetUp() override
    {
        OrdersTest::SetUp();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) { return GetViewsOfType(ph, nType, nMax); };
        // The kind blocks, built as at start-up, are the pages' colour arrays and defaults.
        AllocViewParamBlocks();
        BuildViewParamBlocks(false);
        InstallPageColorBlocks();
        for (const char* psz : {"eq4color.tab", "coloreq1.tab"})
            CopyFileA((BinDir() + "\\" + psz).c_str(), m_pDir->File(psz).c_str(), FALSE);
    }
    void TearDown() override
    {
        for (HWND h : m_pages) ClosePage(h);
        m_pages.clear();
        g_Host.pfnGetViewsOfType = nullptr;
        OrdersTest::TearDown();
    }
    // A page view of the type with its page block, the parameters from a template of that
    // caption and name.
    HWND OpenPage(int nViewType, const char* pszCaption, const char* pszName)
    {
        HVIEW v = vwCreateView(GetModuleHandleA(nullptr), 100, nullptr, PageProc, nullptr);
        if (!v) return nullptr;
        HWND h = vwGetViewWindow(v);
        tdViewSettingsRec tmpl;
        memset(&tmpl, 0, sizeof tmpl);
        lstrcpynA(tmpl.szCaption, pszCaption, sizeof tmpl.szCaption);
        lstrcpynA(tmpl.szName, pszName, sizeof tmpl.szName);
        if (!InitTableViewProps(h, tmpl, nViewType, "IDI_PORTANALB", "IDI_PORTANALS")) {
            DestroyWindow(h);
            return nullptr;
        }
        m_pages.push_back(h);
        return h;
    }
    void ClosePage(HWND h)
    {
        if (!h || !IsWindow(h)) return;
        FreePageBlocks(h);
        DestroyWindow(h);
    }
    // The build's program folder, which holds the installation files.
    static std::string BinDir()
    {
        if (const char* p = getenv("KD_BIN_DIR")) return p;
        char sz[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, sz, sizeof sz);
        if (char* q = strrchr(sz, '\\')) *q = 0;
        return sz;
    }
    static tdWinTableRec* Table(HWND h, int nId) { return WtFromWindow(GetDlgItem(h, nId)); }
    // The view procedure of a page: the colour refresh of the kind's page.
    static LRESULT CALLBACK PageProc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == UM_PAGE_VIEWREFRESH) {
            int nType = GetViewType(h);
            if (nType == 41) ApplyPageColors(h, PageColorArray(41), nullptr, false);
            if (nType == 41) {
                PageBlock b(h);
                if (b.colors()) LoadColorTable(h, b.colors(), "coloreq1.tab", 12, 5957);
            }
            return 0;
        }
        return DefViewProc(h, m, w, l);
    }
    static void CALLBACK KitError(LPCSTR pszText, LPCSTR pszCaption) { fprintf(stderr, "%s: %s\n", pszCaption, pszText); }

    std::vector<HWND> m_pages;
};

} // namespace kdtest
