// What a Level II window sets up as it is made, in real windows on a frame-like desktop: the
// manual (OATS) ticket's controls, the colour set of the colours-and-fonts dialogs with the
// colours read back from the window after the dialogs, and the ticket skins of a skins file in a
// throw-away installation with their layouts from its download folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "DesktopSession.h"
#include "frame/Frame.h"
#include "Level2Session.h"
#include "feed/Feed.h"
#include "level2/Level2ColorSet.h"
#include "level2/Level2Data.h"
#include "level2/Level2Prefs.h"
#include "level2/Level2Window.h"
#include "level2/TicketSkin.h"
#include "orders/Dlx.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/MsgBox.h"
#include "toolkit/SkinSet.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

class Level2Creation : public Level2Desktop {
protected:
    void SetUp() override {
        Level2Desktop::SetUp();
        if (HasFatalFailure()) return;
        char sz[8] = "IBM";
        int n = SubscribeSymbol(sz);
        ASSERT_GT(n, 0);
        QBuf[n].fBid = 9.99f;
        QBuf[n].fAsk = 10.00f;
        QBuf[n].fLast = 10.00f;
        QBuf[n].uiFormat = 0x200;
    }
    void TearDown() override {
        SetColorSetupStandIn(nullptr);
        UseClassicColorDialog = 0;
        Level2Desktop::TearDown();
    }
    static bool Shown(HWND h, int nId) { return IsWindowVisible(GetDlgItem(h, nId)) != FALSE; }
    static bool On(HWND h, int nId) { return IsWindowEnabled(GetDlgItem(h, nId)) != FALSE; }
    static SIZE Size(HWND h) {
        RECT rc = {0, 0, 0, 0};
        GetWindowRect(h, &rc);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }
    // A compact skin sizes the window 570 x 110; any other keeps the size it had.
    static void ExpectSkinSize(HWND h, bool bCompact, int cxKept, int cyKept) {
        SIZE s = Size(h);
        EXPECT_EQ(s.cx, bCompact ? kL2CompactWidth : cxKept);
        EXPECT_EQ(s.cy, bCompact ? kL2CompactHeight : cyKept);
    }
};

TEST_F(Level2Creation, ManualTicketFieldsStartClosed) {
    HWND h = OpenLevel2For("IBM");
    ASSERT_NE(h, nullptr);
    struct Case {
        int nId;
        const char* pszClass;
        bool bEnabled;
    } kCases[] = {
        {IDC_L2_OATS_MANUAL, "Button", true},          {IDC_L2_OATS_LABEL, "Static", true},
        {IDC_L2_OATS_DIRECTED, "Button", false},       {IDC_L2_OATS_DATE_LABEL, "Static", false},
        {IDC_L2_OATS_DATE, "SysDateTimePick32", false}, {IDC_L2_OATS_TIME, "SysDateTimePick32", false},
        {IDC_L2_OATS_TIME_LABEL, "Static", false},     {IDC_L2_OATS_RECEIVED, "Static", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nId);
        HWND hItem = GetDlgItem(h, c.nId);
        ASSERT_NE(hItem, nullptr);
        char szClass[64] = "";
        GetClassNameA(hItem, szClass, sizeof szClass);
        EXPECT_STRCASEEQ(szClass, c.pszClass);
        EXPECT_EQ(On(h, c.nId), c.bEnabled);
        // The window's own rows do not place them: only a skin's layout shows them.
        EXPECT_FALSE(Shown(h, c.nId));
    }
    // A resize keeps them so.
    SetWindowPos(h, nullptr, 0, 0, 520, 330, SWP_NOMOVE | SWP_NOZORDER);
    PumpPending();
    EXPECT_FALSE(On(h, IDC_L2_OATS_TIME));
    EXPECT_FALSE(Shown(h, IDC_L2_OATS_MANUAL));
}

TEST_F(Level2Creation, ColorSetIsMmcolorsOverTheSharedBlock) {
    HWND h = OpenLevel2For("IBM");
    ASSERT_NE(h, nullptr);
    const tdColorSetupRec* r = Level2ColorSet();
    tdColorSetupRec want;
    memset(&want, 0, sizeof want);
    want.pParams = Level2SharedParams();
    lstrcpyA(want.szItemFile, "mmcolors.tab");
    lstrcpyA(want.szCaption, "Level II: Setup Colors and Fonts");
    want.nBoldIndex = 47;
    want.nItalicIndex = 48;
    // Everything else is zero, to the last of the 704 bytes.
    EXPECT_EQ(memcmp(r, &want, sizeof want), 0);
    EXPECT_STREQ(r->szItemFile, "mmcolors.tab");
    EXPECT_EQ(r->pParams, Level2SharedParams());
    // The window's colours are the process copy once it is made.
    tdViewParamsRec* p = Level2WindowParams(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Level2SharedParamsSet());
    EXPECT_EQ(memcmp(p, Level2SharedParams(), sizeof *p), 0);
}

struct DialogSeen {
    int nCalls = 0;
    COLORREF crStart = 0;
    std::string file, caption;
    int nBold = 0, nItalic = 0;
} g_Seen;

int RecolourAndApply(int, HWND, tdColorSetupRec* r) {
    ++g_Seen.nCalls;
    g_Seen.crStart = r->pParams->aText[0];
    g_Seen.file = r->szItemFile;
    g_Seen.caption = r->szCaption;
    g_Seen.nBold = r->nBoldIndex;
    g_Seen.nItalic = r->nItalicIndex;
    r->pParams->aText[2] = RGB(1, 2, 3);
    r->pParams->aBack[4] = RGB(4, 5, 6);
    r->pParams->aOptA[47] = 1;
    return 1;
}

TEST_F(Level2Creation, ColourDialogsGiveTheWindowItsNewColours) {
    HWND h = OpenLevel2For("IBM");
    ASSERT_NE(h, nullptr);
    tdViewParamsRec* p = Level2WindowParams(h);
    ASSERT_NE(p, nullptr);
    p->aText[0] = RGB(9, 9, 9);
    g_Seen = DialogSeen();
    SetColorSetupStandIn(RecolourAndApply);
    SendMessageA(h, UM_L2_COLORS, 0, 0);
    // The dialogs started from this window's colours, on the Level II colour set.
    EXPECT_EQ(g_Seen.nCalls, 1);
    EXPECT_EQ(g_Seen.crStart, RGB(9, 9, 9));
    EXPECT_EQ(g_Seen.file, "mmcolors.tab");
    EXPECT_EQ(g_Seen.caption, "Level II: Setup Colors and Fonts");
    EXPECT_EQ(g_Seen.nBold, 47);
    EXPECT_EQ(g_Seen.nItalic, 48);
    // OK: the window reads the new colours back, and so does the process copy.
    EXPECT_EQ(p->aText[2], RGB(1, 2, 3));
    EXPECT_EQ(p->aBack[4], RGB(4, 5, 6));
    EXPECT_EQ(p->aOptA[47], 1);
    EXPECT_EQ(p->aText[0], RGB(9, 9, 9));
    EXPECT_EQ(memcmp(p, Level2SharedParams(), sizeof *p), 0);
    // Cancel changes nothing.
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        r->pParams->aText[2] = RGB(7, 7, 7);
        return 0;
    });
    SendMessageA(h, UM_L2_COLORS, 0, 0);
    EXPECT_EQ(p->aText[2], RGB(1, 2, 3));
    // A refresh takes the process copy, unless it is one of the two that keep the window's own.
    Level2SharedParams()->aText[5] = RGB(8, 8, 8);
    for (WPARAM w : {WPARAM(5905), WPARAM(5906)}) {
        SendMessageA(h, UM_L2_VIEWREFRESH, w, 0);
        EXPECT_NE(p->aText[5], RGB(8, 8, 8)) << w;
    }
    SendMessageA(h, UM_L2_VIEWREFRESH, 0, 0);
    EXPECT_EQ(p->aText[5], RGB(8, 8, 8));
}

TEST_F(Level2Creation, ActivationMakesTheWindowsColoursTheProcessCopy) {
    HWND a = OpenLevel2For("IBM");
    ASSERT_NE(a, nullptr);
    HWND b = OpenLevel2For("IBM");
    ASSERT_NE(b, nullptr);
    Level2WindowParams(a)->aText[1] = RGB(11, 12, 13);
    Level2WindowParams(b)->aText[1] = RGB(21, 22, 23);
    SendMessageA(g_hMDIClient, WM_MDIACTIVATE, (WPARAM)a, 0);
    ASSERT_TRUE(PumpUntil([&] { return Level2SharedParams()->aText[1] == RGB(11, 12, 13); }));
    SendMessageA(g_hMDIClient, WM_MDIACTIVATE, (WPARAM)b, 0);
    EXPECT_TRUE(PumpUntil([&] { return Level2SharedParams()->aText[1] == RGB(21, 22, 23); }));
}

// ---- skins ----

std::vector<std::string> g_Layouts;

// The program's layout loader, recording the names asked for.
int LoadLayoutFromDownloads(HWND hWnd, const char* pszLayout, void* pList) {
    g_Layouts.push_back(pszLayout ? pszLayout : "");
    return LoadDlxFile(hWnd, pszLayout, static_cast<tdDlxItemRec**>(pList));
}

class Level2Skins : public Level2Creation {
protected:
    void SetUp() override {
        Level2Creation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(CreateDirectoryA(m_dir->File("downloads").c_str(), nullptr));
        // Skin 1 is compact and shows the sub-route box; skin 2 leaves it out; skin 3's layout is missing.
        ASSERT_TRUE(m_dir->Write("skins.ini", "[0]\r\nTest Skins\r\n4\r\nDefault,,MMID,0\r\n"
                                              "Compact,,SKINA,1\r\nWide,,SKINB,0\r\nLost,,NOFILE,1\r\n"));
        const std::string kRegion = "REGION,1,901,IDC_Region1,cap,0,0,0,300,200,0,0,1,0,0,-,-,-,-,text\r\n";
        ASSERT_TRUE(m_dir->Write("downloads\\SKINA.dlx",
                                 kRegion + "    CONTROL,6699,SUBROUTE,Sub,3,10,10,60,12,0,1,0,0,-,-,-,-,0\r\n"));
        ASSERT_TRUE(m_dir->Write("downloads\\SKINB.dlx",
                                 kRegion + "    CONTROL,6699,SUBROUTE,Sub,3,10,10,60,12,0,0,0,0,-,-,-,-,0\r\n"));
        ASSERT_EQ(g_SkinSet.Reload(0), 0);
        ASSERT_EQ(g_SkinSet.EntryCount(), 4);
        g_Layouts.clear();
        g_Host.pfnLoadDlxFile = LoadLayoutFromDownloads;
    }
    void TearDown() override {
        g_Host.pfnLoadDlxFile = nullptr;
        // The next tests' windows find an empty set.
        m_dir->Write("skins.ini", "[0]\r\nNone\r\n0\r\n");
        g_SkinSet.Reload(0);
        Level2Creation::TearDown();
    }
};

TEST_F(Level2Skins, EachSkinLoadsItsLayout) {
    HWND h = OpenLevel2For("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    // The window was made with skin 0: its layout "MMID" is asked for.
    ASSERT_FALSE(g_Layouts.empty());
    EXPECT_EQ(g_Layouts.back(), "MMID");
    SetWindowPos(h, nullptr, 0, 0, 500, 320, SWP_NOMOVE | SWP_NOZORDER);
    PumpPending();
    struct Case {
        int nSkin;
        const char* pszLayout;
        int nValue;
        bool bCompact;    // sized 570 x 110
        bool bSubRoute;   // 6699 enabled by the layout
        bool bLoaded;     // a layout list is kept
    } kCases[] = {
        {1, "SKINA", 1, true, true, true},
        {2, "SKINB", 0, false, false, true},
        {0, "MMID", 0, false, false, false},  // no "MMID.dlx" in the download folder
        {3, "NOFILE", 1, false, false, false}, // compact, but its layout is missing
        {4, "MMID", 0, false, false, false},  // past the set: no skin
        {-1, "MMID", 0, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSkin);
        SetWindowPos(h, nullptr, 0, 0, 500, 320, SWP_NOMOVE | SWP_NOZORDER);
        EnableWindow(GetDlgItem(h, IDC_L2_SUBROUTE), FALSE);
        d->nBuyWidth = 80;
        d->wBuyState = 3;
        g_Layouts.clear();
        EXPECT_EQ(ApplyTicketSkin(h, c.nSkin, false), c.nValue);
        ASSERT_EQ(g_Layouts.size(), 1u);
        EXPECT_EQ(g_Layouts[0], c.pszLayout);
        ExpectSkinSize(h, c.bCompact, 500, 320);
        EXPECT_EQ(On(h, IDC_L2_SUBROUTE), c.bSubRoute);
        EXPECT_EQ(d->pRegions != nullptr, c.bLoaded);
        // The captions are computed afresh.
        EXPECT_EQ(d->nBuyWidth, -1);
        EXPECT_EQ(d->wBuyState, 0xFFFF);
    }
    // An open window keeps its mode: only a window being made takes the compact one.
    EXPECT_EQ(ApplyTicketSkin(h, 1, true), 1);
    EXPECT_EQ(Level2WindowMode(h), kL2ModeNormal);
    EXPECT_EQ(Level2CreationMode(), kL2ModeNormal);
    EXPECT_EQ(ApplyTicketSkin(nullptr, 1, false), -1);
}

TEST_F(Level2Skins, ACompactSkinSizesTheNewWindow) {
    // Skin code 200 is skin 1.
    tdViewSettingsRec* t = Level2TemplateSettings();
    lstrcpyA(t->szName, "IBM");
    t->nLevel2Kind = 200;
    HWND h = CreateLevel2Window(g_hMDIClient, kL2ModeNormal, nullptr);
    ASSERT_NE(h, nullptr);
    PumpPending();
    EXPECT_EQ(g_Layouts.back(), "SKINA");
    EXPECT_EQ(Level2WindowSkin(h), 1);
    SIZE s = Size(h);
    EXPECT_EQ(s.cx, kL2CompactWidth);
    EXPECT_EQ(s.cy, kL2CompactHeight);
    EXPECT_TRUE(On(h, IDC_L2_SUBROUTE));
    // The window keeps its ticket: the skin sizes it, the opener's mode stays.
    EXPECT_EQ(Level2WindowMode(h), kL2ModeNormal);
    // The next window without a skin is placed as usual.
    *Level2TemplateSettings() = tdViewSettingsRec();
    HWND k = OpenLevel2For("IBM");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(Level2CreationMode(), kL2ModeNormal);
    EXPECT_NE(Size(k).cy, kL2CompactHeight);
}

} // namespace

// ---- the installation's skins with the layouts the server sends

namespace {

class Level2SkinFiles : public Level2Creation {
protected:
    void SetUp() override {
        Level2Creation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(CreateDirectoryA(m_dir->File("downloads").c_str(), nullptr));
        for (const char* psz : {"MMID.DLX", "MMIDC.DLX"})
            ASSERT_TRUE(CopyFileA(PeerFile(psz).c_str(), m_dir->File((std::string("downloads\\") + psz).c_str()).c_str(), FALSE))
                << psz;
        ASSERT_TRUE(CopyFileA(SourceFile("resources\\skins\\skins.ini").c_str(), m_dir->File("skins.ini").c_str(), FALSE));
        ASSERT_EQ(g_SkinSet.Reload(0), 0);
        ASSERT_EQ(g_SkinSet.EntryCount(), 3);
        // The frame's Level II host puts the program's layout loader in place.
        InstallLevel2Opener();
        ASSERT_NE(g_Host.pfnLoadDlxFile, nullptr);
    }
    void TearDown() override {
        g_Host.pfnLoadDlxFile = nullptr;
        m_dir->Write("skins.ini", "[0]\r\nNone\r\n0\r\n");
        g_SkinSet.Reload(0);
        Level2Creation::TearDown();
    }
    // A control's rectangle in the window's client area (empty when hidden).
    static RECT Placed(HWND h, int nId) {
        RECT rc = {0, 0, 0, 0};
        HWND c = GetDlgItem(h, nId);
        if (!c || !IsWindowVisible(c)) return rc;
        GetWindowRect(c, &rc);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
};

} // namespace

TEST_F(Level2SkinFiles, TheStylePagesCompactGivesTheWindowTheCompactSkin) {
    HWND h = OpenLevel2For("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Options o = Level2DataOf(h)->Options;
    HWND hPage = CreateLevel2StylePage(h, 0, &o);
    ASSERT_NE(hPage, nullptr);
    HWND hList = GetDlgItem(hPage, IDC_L2S_LIST);
    ASSERT_EQ(2, (int)SendMessageA(hList, CB_GETCOUNT, 0, 0));
    int nLine = (int)SendMessageA(hList, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"Compact");
    ASSERT_EQ(1, nLine);
    SendMessageA(hList, CB_SETCURSEL, nLine, 0);
    SendMessageA(hPage, WM_COMMAND, 3, 0);
    DestroyWindow(hPage);
    EXPECT_EQ(2, o.wStyle);
    // The window rebuilt with the options takes the compact ticket layout and its strategy box.
    const tdLevel2Options* pSaved = Level2ProcessOptions();
    tdLevel2Options kept = pSaved ? *pSaved : o;
    SetLevel2ProcessOptions(o);
    EnableWindow(GetDlgItem(h, IDC_L2_SUBROUTE), FALSE);
    RebuildLevel2Layout(h);
    PumpPending();
    EXPECT_EQ(2, Level2DataOf(h)->Options.wStyle);
    ExpectSkinSize(h, true, 0, 0);
    EXPECT_TRUE(On(h, IDC_L2_SUBROUTE)) << "MMIDC shows the strategy box";
    if (pSaved) SetLevel2ProcessOptions(kept);
    else ForgetLevel2ProcessOptions();
}

TEST_F(Level2SkinFiles, EachSkinPlacesItsLayoutsFields) {
    HWND h = OpenLevel2For("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    ASSERT_NE(d->pRegions, nullptr) << "the window's own skin loads \"MMID\"";
    struct Case {
        int nSkin;
        bool bMissing;      // the layout file taken away first
        int nValue;
        bool bCompact;      // sized 570 x 110
        bool bSubRoute;     // 6699 enabled by the layout
        bool bLoaded;       // a layout list is kept
        int yRoute;         // the route box's top above the client's bottom (0: no layout)
        bool bCover;        // Cover shown
    } kCases[] = {
        {2, false, 1, true, true, true, 44, false},     // "Compact": MMIDC, one row and the strategy box
        {0, false, 0, false, false, true, 22, true},    // "Default": MMID at the window's size
        {1, false, 1, true, false, true, 22, true},     // "Standard": MMID at 570 x 110
        {3, false, 0, false, false, true, 22, true},    // past the set: MMID, no skin
        {2, true, 1, false, false, false, 0, true},     // the compact layout missing: the size kept
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSkin);
        if (c.bMissing) {
            ASSERT_TRUE(DeleteFileA(m_dir->File("downloads\\MMIDC.DLX").c_str()));
        }
        SetWindowPos(h, nullptr, 0, 0, 600, 360, SWP_NOMOVE | SWP_NOZORDER);
        EnableWindow(GetDlgItem(h, IDC_L2_SUBROUTE), FALSE);
        d->Options.wStyle = static_cast<uint16_t>(c.nSkin);
        EXPECT_EQ(ApplyTicketSkin(h, c.nSkin, false), c.nValue);
        SendMessageA(h, WM_SIZE, SIZE_RESTORED, 0);
        PumpPending();
        ExpectSkinSize(h, c.bCompact, 600, 360);
        EXPECT_EQ(On(h, IDC_L2_SUBROUTE), c.bSubRoute);
        EXPECT_EQ(d->pRegions != nullptr, c.bLoaded);
        RECT rcClient;
        GetClientRect(h, &rcClient);
        if (c.yRoute) {
            // The layout's pixels: the route box and Buy measured from the client's bottom.
            EXPECT_EQ(Placed(h, IDC_L2_ROUTE).top, rcClient.bottom - c.yRoute);
            EXPECT_EQ(Placed(h, IDC_L2_BUY).top, rcClient.bottom - 44);
            EXPECT_EQ(Placed(h, IDC_L2_BUY).left, 2);
            EXPECT_EQ(Placed(h, IDC_L2_SELL).left, 48);
            // The montage ends above the ticket.
            if (Shown(h, IDC_L2_MONTAGE)) {
                EXPECT_LE(Placed(h, IDC_L2_MONTAGE).bottom, rcClient.bottom - 44);
            }
        }
        EXPECT_EQ(Shown(h, IDC_L2_COVER), c.bCover);
        EXPECT_TRUE(Shown(h, IDC_L2_BUY));
    }
}
