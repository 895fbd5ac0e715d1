// A frame window (MDI client or free-floating views) in a throw-away installation folder, the
// shared menus loaded, the placeholder and connection openers installed and boxes logged instead
// of shown. Every view goes again at the end of each test; the frame itself is made once per test
// suite (making and destroying a top-level window costs seconds under emulation) and put back as
// it was made before each test: its size and place, caption, menu, focus and window mode. A test
// that destroys it, or asks for the other mode, gets a new one.
// UnshownDesktop keeps its frame hidden from start to end: the views open and are shown as ever,
// but nothing on it is painted, which under emulation makes a view open several times cheaper.
// It is for tests that read no pixels and look at no focus, activation or z-order; one that asks
// whether a view is visible shows the frame first (ShowFrame), and the next test gets a new one.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "support/Process.h"
#include "support/WinTest.h"
#include "TestViews.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/Layouts.h"
#include "frame/PlaceholderViews.h"
#include "frame/ZOrder.h"
#include "links/LinkHost.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace kdtest {

class Desktop : public ::testing::Test {
protected:
    // The suite's frame goes, and the frame class with it when the suite made it.
    static void TearDownTestSuite() { EndFrame(); }
    void SetUp() override { Start(false); }
    void Start(bool bFree, bool bShown = true) {
        kdtest::StartKit();
        m_dir = new kdtest::InstallDir();
        m_cd = new kdtest::CurrentDir(m_dir->Path());
        ResetLayoutHeader();
        MarkLayoutRecordEmpty();
        g_hInst = GetModuleHandleA(nullptr);
        g_Settings = StartupSettings();
        g_Settings.bFreeWindows = bFree;
        GetCurrentDirectoryA(sizeof g_Settings.szInstallPath, g_Settings.szInstallPath);
        g_AccountFeatures = AccountFeatureSwitches();
        DestroyViewMenus();
        ASSERT_TRUE(LoadViewMenus(g_hInst));
        if (s_hFrame && (s_bFree != bFree || s_bShown != bShown || !IsWindow(s_hFrame) || !IsWindow(s_hClient) ||
                         (!bShown && IsWindowVisible(s_hFrame))))
            EndFrame();
        if (!s_hFrame) {
            // The frame class is made here and taken away again, as the other frame tests expect.
            WNDCLASSA wc;
            if (!GetClassInfoA(g_hInst, "kalder", &wc)) {
                ASSERT_TRUE(RegisterFrameClass(g_hInst));
                s_bOwnClass = true;
            }
            g_hFrameWnd = CreateWindowA("kalder", "Kalderon [Untitled]", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                        nullptr, g_hInst, nullptr);
            ASSERT_NE(g_hFrameWnd, nullptr);
            s_hFrame = g_hFrameWnd;
            s_hClient = g_hMDIClient;
            s_bFree = bFree;
            s_bShown = bShown;
            if (bShown) ShowWindow(g_hFrameWnd, SW_SHOW);
        } else {
            // As CreateWindow and ShowWindow left it; only what a test changed is put back, since
            // every change repaints the frame.
            g_hFrameWnd = s_hFrame;
            g_hMDIClient = s_hClient;
            if (GetMenu(g_hFrameWnd)) SetMenu(g_hFrameWnd, nullptr);
            if (kdtest::Text(g_hFrameWnd) != "Kalderon [Untitled]") SetWindowTextA(g_hFrameWnd, "Kalderon [Untitled]");
            if (bShown && (!IsWindowVisible(g_hFrameWnd) || IsIconic(g_hFrameWnd) || IsZoomed(g_hFrameWnd)))
                ShowWindow(g_hFrameWnd, SW_SHOWNORMAL);
            RECT rc;
            GetWindowRect(g_hFrameWnd, &rc);
            if (rc.left != 0 || rc.top != 0 || rc.right != 800 || rc.bottom != 600)
                SetWindowPos(g_hFrameWnd, nullptr, 0, 0, 800, 600, SWP_NOZORDER);
            if (bShown && GetActiveWindow() != g_hFrameWnd) SetActiveWindow(g_hFrameWnd);
            if (bShown && GetFocus() != g_hFrameWnd && GetFocus() != g_hMDIClient) SetFocus(g_hFrameWnd);
            kdtest::PumpPending();
        }
        g_Host = ToolkitHost();
        g_Host.hFrame = g_hFrameWnd;
        g_Host.hInstance = g_hInst;
        g_Host.bFreeWindows = bFree;
        g_Host.pfnRegisteredViewCount = RegisteredViewCount;
        g_Host.pfnPlaceDocumentView = PlaceDocumentView;
        g_Host.pfnIsTabHosted = IsViewTabHosted;
        g_bStressMode = true; // boxes are logged and answered 0
        InstallPlaceholderOpeners();
        InstallFrameLinkHost(); // the connection window reaches the view services through it
    }
    void TearDown() override {
        for (auto& v : m_views) {
            KDZOrder(v.hWnd, WM_DESTROY, 0, 0);
            kdtest::DestroyView(v);
        }
        for (int i = RegisteredViewCount(); i >= 1; --i) {
            HWND h = RegistryEntry(i)->hWnd;
            if (g_hMDIClient && GetParent(h) == g_hMDIClient) SendMessageA(g_hMDIClient, WM_MDIDESTROY, (WPARAM)h, 0);
            else DestroyWindow(h);
        }
        EXPECT_EQ(RegisteredViewCount(), 0);
        g_hConnectionWnd = nullptr;
        SetLinkHost(nullptr);
        if (s_hFrame && IsWindow(s_hFrame) && GetMenu(s_hFrame)) SetMenu(s_hFrame, nullptr);
        g_hFrameWnd = g_hMDIClient = nullptr;
        while (ZOrderCount() > 0) KDZOrder(ZOrderEntry(0)->hWnd, WM_DESTROY, 0, 0);
        DestroyViewMenus();
        g_Host = ToolkitHost();
        g_bStressMode = false;
        g_Settings = StartupSettings();
        g_AccountFeatures = AccountFeatureSwitches();
        g_PendingViewData = PendingViewData();
        for (int i = 0; i < kPlaceholderKindCount; ++i) SetViewOpener(kPlaceholderKinds[i], nullptr);
        SetViewOpener(VT_CONNECTION, nullptr);
        delete m_cd;
        delete m_dir;
    }
    static void EndFrame() {
        if (s_hFrame && IsWindow(s_hFrame)) {
            g_hFrameWnd = s_hFrame;
            g_hMDIClient = s_hClient;
            SetMenu(s_hFrame, nullptr);
            DestroyWindow(s_hFrame);
        }
        s_hFrame = s_hClient = nullptr;
        g_hFrameWnd = g_hMDIClient = nullptr;
        if (s_bOwnClass) UnregisterClassA("kalder", GetModuleHandleA(nullptr));
        s_bOwnClass = false;
    }
    HWND Open(ViewType t, bool bTabHosted = false) {
        if (bTabHosted) g_PendingViewData.bFlags |= kViewTabHosted;
        HWND h = CallViewOpener(t, g_hMDIClient, 0, nullptr);
        kdtest::PumpPending();
        return h;
    }
    void Command(WPARAM w) {
        SendMessageA(g_hFrameWnd, WM_COMMAND, w, 0);
        kdtest::PumpPending();
    }
    HMENU FrameMenuNow() { return GetMenu(g_hFrameWnd); }
    void ShowFrame() {
        ShowWindow(g_hFrameWnd, SW_SHOW);
        kdtest::PumpPending();
    }
    static inline HWND s_hFrame = nullptr, s_hClient = nullptr;
    static inline bool s_bFree = false, s_bShown = true, s_bOwnClass = false;
    kdtest::InstallDir* m_dir = nullptr;
    kdtest::CurrentDir* m_cd = nullptr;
    std::vector<kdtest::TestView> m_views;
};

class FreeDesktop : public Desktop {
protected:
    void SetUp() override { Start(true); }
};

class UnshownDesktop : public Desktop {
protected:
    void SetUp() override { Start(false, false); }
};


} // namespace kdtest
