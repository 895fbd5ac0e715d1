// A window of the Time and Sales family opened in free-windows mode over a started feed client,
// the feed requests it sends kept in Sent(), the host put back and the window closed after.
#ifndef KD_TESTS_NEWS_NEWSVIEWFIXTURE_H
#define KD_TESTS_NEWS_NEWSVIEWFIXTURE_H

#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "news/TimeSales.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// View records as the frame makes them, without the frame: the settings record a new view starts
// from is g_Pending (a layout's, when a test sets one).
inline tdViewSettingsRec g_Pending;

inline HANDLE InitTestViewRecords(HWND, void* hView, int nType, const tdViewSettingsRec*) {
    HLOCAL h = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(tdViewDataRec));
    auto* p = static_cast<tdViewDataRec*>(LocalLock(h));
    p->nViewType = nType;
    p->pSettings = new tdViewSettingsRec(g_Pending);
    p->pParams = new BYTE[kViewParamsSize]();
    LocalUnlock(h);
    vwSetViewDataHandle(static_cast<HVIEW>(hView), h);
    return h;
}

inline void FreeTestViewRecords(HWND, void* hView) {
    HANDLE h = vwSetViewDataHandle(static_cast<HVIEW>(hView), nullptr);
    if (!h) return;
    auto* p = static_cast<tdViewDataRec*>(LocalLock(h));
    delete p->pSettings;
    delete[] static_cast<BYTE*>(p->pParams);
    LocalUnlock(h);
    LocalFree(h);
}

inline tdViewSettingsRec SettingsOf(HWND hWnd) {
    ViewRecords v(hWnd);
    return v.settings() ? *v.settings() : tdViewSettingsRec();
}

class NewsViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        RegisterTimeSalesClass(GetModuleHandleA(nullptr));
    }
    void SetUp() override {
        StartFeedClient();
        m_saved = g_Host;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.pfnSendFeedRequest = [](const void* p) {
            tdRequestRec r;
            memcpy(&r, p, sizeof r);
            Sent().push_back(r);
            return 1;
        };
        Sent().clear();
    }
    void TearDown() override {
        if (hWnd && IsWindow(hWnd)) DestroyWindow(hWnd);
        g_Host = m_saved;
    }
    // Views get their records (the host is put back after the test).
    void UseTestViewRecords() {
        memset(&g_Pending, 0, sizeof g_Pending);
        g_Host.pfnInitViewRecords = InitTestViewRecords;
        g_Host.pfnFreeViewRecords = FreeTestViewRecords;
    }
    static std::vector<tdRequestRec>& Sent() {
        static std::vector<tdRequestRec> s_v;
        return s_v;
    }
    HWND hWnd = nullptr;
    ToolkitHost m_saved;
};

#endif
