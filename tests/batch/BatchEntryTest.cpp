// The Batch Entry screen as a real view in a throw-away installation, logged in as ACC1: the
// buttons' refusals, the symbol-list request, the short sale code,
// the order events with their landed users, the summary's throttle and the preferences dialog on
// the window's block, stored in "BatOrd.oet" and read back.
#include "orders/OrdersFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/Batch.h"
#include "batch/BatchEntry.h"
#include "batch_ids.h"
#include "defaults/WindowPrefs.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

void Press(HWND hDlg, int nId) { PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId))); }

class BatchEntryTest : public OrdersTest {
protected:
    static void SetUpTestSuite()
    {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
    }
    void SetUp() override
    {
        OrdersTest::SetUp();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.nInstallType = 0;
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        static const bool s_bBlocks = [] {
            AllocViewParamBlocks();
            BuildViewParamBlocks(false);
            return true;
        }();
        (void)s_bBlocks;
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        tdRouteEntry& e = g_aRoutes[0];
        strcpy(e.szName, "ARCA");
        strcpy(e.aszOrderTypes[0], "LMT");
        strcpy(e.aszOrderTypes[1], "MKT");
        strcpy(e.aszExpirations[0], "DAY");
        e.anExpirationMasks[0] = -1;
        strcpy(e.aszVolumeTypes[0], "Part");
        e.anVolumeTypeMasks[0] = -1;
        m_nConfirm = OrderConfirmMode;
        InitProfiles();   // the system profiles the program seeds at start-up
    }
    void TearDown() override
    {
        for (HWND h : m_windows)
            if (IsWindow(h)) DestroyWindow(h);
        OrderConfirmMode = m_nConfirm;
        g_Host.nInstallType = 0;
        g_Host.pfnInitViewRecords = nullptr;
        g_Host.pfnFreeViewRecords = nullptr;
        SetOrderEventHandler(OE_BATCH_ACCOUNTS, nullptr);
        SetOrderEventHandler(OE_ROUTES_CHANGED, nullptr);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        OrdersTest::TearDown();
    }
    HWND Open()
    {
        HWND h = WithBoxes([] { return OpenBatchEntry(nullptr, 1); });
        for (const std::string& b : BoxesSeen()) ADD_FAILURE() << "box: " << b;
        if (h) m_windows.push_back(h);
        return h;
    }
    std::vector<HWND> m_windows;
    int m_nConfirm = 0;
};

TEST_F(BatchEntryTest, TheButtonsRefuseWhatIsNotChosen)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    WithBoxes([&] {
        for (int id : {IDC_BE_DELETE, IDC_BE_APPLYCHANGE, IDC_BE_APPLYSCALE}) SendMessageA(h, WM_COMMAND, id, 0);
        SendDlgItemMessageA(h, IDC_BE_SETCOL, CB_SETCURSEL, 0, 0);
        SendMessageA(h, WM_COMMAND, IDC_BE_APPLYCHANGE, 0);
        SendDlgItemMessageA(h, IDC_BE_SCALEDIR, CB_SETCURSEL, 2, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BE_SCALEDIR, CBN_SELCHANGE), 0);
        SendMessageA(h, WM_COMMAND, IDC_BE_APPLYSCALE, 0);
        SendDlgItemMessageA(h, IDC_BE_SCALEKIND, CB_SETCURSEL, 0, 0);
        SendMessageA(h, WM_COMMAND, IDC_BE_APPLYSCALE, 0);
        return 0;
    });
    EXPECT_EQ((std::vector<std::string>{"Error!!!|Sorry No Batch File Name is selected",
                                        "Batch Global Apply Error|Please Select a Column",
                                        "Batch Scale Error|Please Select a Scale Type",
                                        "Batch Global Apply Error|Please Select a Type",
                                        "Batch Scale Error|Please Select a Type",
                                        "Batch Scale Error|Please Enter a Scale Amount"}),
              BoxesSeen());
    // "Set" offers only the first two amount kinds.
    EXPECT_EQ(2, SendDlgItemMessageA(h, IDC_BE_SCALEKIND, CB_GETCOUNT, 0, 0));
}

TEST_F(BatchEntryTest, TheSymbolListRequest)
{
    EXPECT_EQ(0, OpenBatchForSymbolList("..\\ABC", "BUY", 1));
    EXPECT_EQ(0, OpenBatchForSymbolList("A:B", "BUY", 0));
    OrderConfirmMode = 0;
    // One shot: opened, sent and closed; the confirmation setting as it was.
    EXPECT_EQ(1, OpenBatchForSymbolList("ONESHOT", "SELL", 0));
    EXPECT_EQ(0, OrderConfirmMode);
    EXPECT_TRUE(Logged("Send Batch: sending batches is not built yet"));
    EXPECT_FALSE(FindThreadWindow(nullptr, "Batch Order:  ONESHOT"));
    // A kept window of another batch is closed and the request refused.
    ASSERT_EQ(1, OpenBatchForSymbolList("FIRST", "BUY", 1));
    HWND h = FindThreadWindow(nullptr, "Batch Order:  FIRST");
    ASSERT_TRUE(h);
    m_windows.push_back(h);
    EXPECT_EQ(0, OpenBatchForSymbolList("SECOND", "BUY", 1));
    PumpPending();
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(BatchEntryTest, TheShortSaleCodeShowsForItsInstallationTypes)
{
    for (int nType : {0, 2, 4, 5, 6, 99}) {
        g_Host.nInstallType = nType;
        HWND h = Open();
        ASSERT_TRUE(h);
        bool bWant = nType == 2 || nType == 4 || nType == 5 || nType == 6;
        EXPECT_EQ(bWant, IsWindowVisible(GetDlgItem(h, IDC_BE_SHORTCODE)) != FALSE) << nType;
        EXPECT_EQ(bWant, IsWindowVisible(GetDlgItem(h, IDC_BE_SHORTFRAME)) != FALSE) << nType;
        DestroyWindow(h);
    }
}

int s_nLanded = 0;
void LandedUser(const char*, const void*, int) { ++s_nLanded; }

TEST_F(BatchEntryTest, TheOrderEventsRunTheirLandedUsersAndBuildTheCamLists)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    s_nLanded = 0;
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, LandedUser);
    SetOrderEventHandler(OE_ROUTES_CHANGED, LandedUser);
    InstallBatchEntry(nullptr);
    AddSlotAccount("ACC1", 9);
    tdDbCodeRec c = {};
    const struct {
        int kind, number;
        const char* text;
    } codes[] = {{5, 0, "Locate Desk"}, {5, 1, "LOC-EAST"}, {5, 2, "LOC-WEST"}};
    for (const auto& k : codes) {
        c.bCodeType = (uint8_t)k.kind;
        c.wCodeNumber = (uint16_t)k.number;
        snprintf(c.szName, sizeof c.szName, "%s", k.text);
        PutAccountCodeRec("ACC1", &c);
    }
    EXPECT_EQ(2, RunOrderEventHandlers(OE_BATCH_ACCOUNTS, "ACC1", nullptr, 0));
    EXPECT_EQ(2, RunOrderEventHandlers(OE_ROUTES_CHANGED, "ACC1", nullptr, 0));
    EXPECT_EQ(2, s_nLanded);
    EXPECT_EQ(5, g_aBatchCamLists[0].nKind);
    EXPECT_STREQ("Locate Desk", g_aBatchCamLists[0].szHeader);
    EXPECT_STREQ("LOC-EAST\tLOC-WEST\t", g_aBatchCamLists[0].szChoices);
    tdWinTableRec* t = BatchTableOf(h);
    tdWtColumnRec* col = WtGetColumnRec(t, 0, WtFindColumn(t, BF_CAM1, 0));
    ASSERT_TRUE(col);
    EXPECT_STREQ("Locate Desk", col->header);
    EXPECT_EQ(0u, col->flags & WT_CF_HIDDEN);
}

TEST_F(BatchEntryTest, TheSummaryFollowsEvery192ndOrderUpdate)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    ThrottleBatchRefresh(h, true);   // the count starts again
    SetDlgItemTextA(h, IDC_BE_SUMMARY, "x");
    char sz[128];
    for (int i = 0; i < 191; ++i) ThrottleBatchRefresh(h, false);
    GetDlgItemTextA(h, IDC_BE_SUMMARY, sz, sizeof sz);
    EXPECT_STREQ("x", sz);
    ThrottleBatchRefresh(h, false);
    GetDlgItemTextA(h, IDC_BE_SUMMARY, sz, sizeof sz);
    EXPECT_STREQ("Issues:\t0\tCost:\t$ 0.00\nShares: 0", sz);
}

TEST_F(BatchEntryTest, PreferencesOnTheWindowsBlockAreStoredAndReadBack)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    ModalScript s;
    s.Add([&] {
        HWND d = FindThreadWindow(nullptr, "Batch Order Preferences");
        if (!d) return false;
        SendDlgItemMessageA(d, 8403, CB_SETCURSEL, 2, 0);   // "Sell"
        CheckDlgButton(d, 8426, BST_CHECKED);
        CheckDlgButton(d, 8425, BST_UNCHECKED);
        SetDlgItemTextA(d, 8427, "25");
        Press(d, IDOK);
        return true;
    });
    SendMessageA(h, WM_COMMAND, IDM_BATCH_CONTEXT_PREFS, 0);
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ(2, BatchPrefsOf(h)->bAction);
    EXPECT_EQ(25, g_nBatchPacing);
    EXPECT_EQ(25, LoadBatchProfiles(nullptr, true));
    HWND h2 = Open();
    ASSERT_TRUE(h2);
    EXPECT_EQ(2, BatchPrefsOf(h2)->bAction);
    EXPECT_EQ(25, BatchPrefsOf(h2)->nSliceOrders);
}

} // namespace
