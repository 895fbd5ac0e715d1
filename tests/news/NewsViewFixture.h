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
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

class NewsViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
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
    static std::vector<tdRequestRec>& Sent() {
        static std::vector<tdRequestRec> s_v;
        return s_v;
    }
    HWND hWnd = nullptr;
    ToolkitHost m_saved;
};

#endif
