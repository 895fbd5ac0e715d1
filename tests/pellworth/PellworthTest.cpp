// The work-order window through its exports, over a real store in a throw-away folder: the
// window's life, its texts and colours, the link letter, the entry's saves, the clipboard block
// (a short one refused) and the settings and route list files.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Pellworth.h"
#include "WorkOrderWnd.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

tdWorkOrderRec Wo(int nId, int nParent, const char* pszSymbol, int8_t nAction, int nTotal = 0, int nExecuted = 0)
{
    tdWorkOrderRec w = {};
    w.nWorkOrderId = nId;
    w.nParentId = nParent;
    strcpy(w.szSymbol, pszSymbol);
    strcpy(w.szAccount, "ACC1");
    strcpy(w.szUser, "USER1");
    w.nAction = nAction;
    w.nTotalShares = nTotal;
    w.nExecutedShares = nExecuted;
    return w;
}

struct Linked {
    std::string symbol;
    char chGroup;
    long nId;
};
std::vector<Linked> g_linked;
int OnLinked(const char* psz, char ch, long n)
{
    g_linked.push_back({psz, ch, n});
    return 1;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OMS_Startup("DOM1", "USER1", nullptr, nullptr, 8, nullptr, nullptr, &m_pWork, &m_pOrders), 1);
        for (const tdWorkOrderRec& w : {Wo(1, 0, "IBM", 12, 100, 100), Wo(2, 1, "IBM", 5), Wo(3, 1, "MSFT", 11),
                                        Wo(4, 0, "GE", 13)})
            AddWorkOrder(&w);
        m_settings = m_dir.File("Quellstore.ini");
    }
    void TearDown() override
    {
        PELLW_KillWin();
        OMS_Shutdown();
    }
    HWND Show()
    {
        PELLW_SetConfigurationFile(m_settings.c_str());
        PELLW_SetSysCallbacks(nullptr, OnLinked, nullptr, nullptr, nullptr);
        HWND h = PELLW_ShowWin(nullptr, m_pWork, m_pOrders);
        kdtest::PumpPending();
        return h;
    }
    HWND List(HWND h) { return GetDlgItem(h, 1021); }
    std::string Cell(HWND hList, int nItem, int nSub)
    {
        char sz[64] = "";
        ListView_GetItemText(hList, nItem, nSub, sz, sizeof sz);
        return sz;
    }
    void Select(HWND hList, std::vector<int> items)
    {
        ListView_SetItemState(hList, -1, 0, LVIS_SELECTED);
        for (int i : items)
            ListView_SetItemState(hList, i, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::string Clipboard(HWND h)
    {
        std::string s;
        if (!OpenClipboard(h))
            return s;
        if (HANDLE hData = GetClipboardData(RegisterClipboardFormatA("BRHWO_CB"))) {
            const char* p = static_cast<const char*>(GlobalLock(hData));
            s.assign(p, GlobalSize(hData));
            GlobalUnlock(hData);
        }
        CloseClipboard();
        return s;
    }
    static int32_t At(const std::string& s, size_t n)
    {
        int32_t v;
        memcpy(&v, s.data() + n, 4);
        return v;
    }

    kdtest::InstallDir m_dir;
    std::string m_settings;
    tdDbase* m_pWork = nullptr;
    tdDbase* m_pOrders = nullptr;
};

TEST(WorkOrderTexts, ActionsStatusesAndTheRouteFile)
{
    const char* pszList = "|0=---|1=Buy|2=Sell|3=Short|11=BUY|12=SELL|13=SHORT|14=COVER|";
    EXPECT_EQ(ValueListText(pszList, 12), "SELL");
    EXPECT_EQ(ValueListText(pszList, 5), "???");
    EXPECT_EQ(ValueListText("|7=x", 7), "error");
    EXPECT_EQ(WorkOrderStatusText(5), "Invalid Status 5");
    EXPECT_EQ(WorkOrderStatusText(-6), "Cancel Sent");

    kdtest::InstallDir dir;
    struct Case {
        const char* pszFile;
        std::vector<std::string> routes;
    };
    for (const Case& c : std::vector<Case>{{"3, X, Y\r\n2,A,B\r\n", {"Y"}},
                                           {"3,,, A ,B,C\n3 X\n", {"B"}},
                                           {"1,2,3\n", {}}}) {
        ASSERT_TRUE(dir.Write("Routes.txt", c.pszFile));
        std::vector<std::string> v;
        EXPECT_TRUE(ReadRoutesFile(dir.File("Routes.txt").c_str(), v));
        EXPECT_EQ(v, c.routes) << c.pszFile;
    }
    std::vector<std::string> v;
    EXPECT_FALSE(ReadRoutesFile(dir.File("none.txt").c_str(), v));
}

TEST_F(WindowTest, OneWindowOpensWithItsSettingsAndShowsTheStore)
{
    HWND h = Show();
    ASSERT_TRUE(h);
    EXPECT_EQ(Show(), h) << "a second show gives the same window";
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 1050);
    EXPECT_EQ(r.bottom - r.top, 800);
    HWND hList = List(h);
    ASSERT_EQ(ListView_GetItemCount(hList), 4);
    EXPECT_EQ(Cell(hList, 0, 0), "000000001");
    EXPECT_EQ(Cell(hList, 0, 2), "SELL");
    EXPECT_EQ(Cell(hList, 1, 2), "???");
    EXPECT_EQ(Cell(hList, 0, 5), "MKT");
    COLORREF text = 0, back = 0;
    ASSERT_TRUE(g_pWorkOrderWindow->m_workOrderReport.GetFieldColors(0, 0, text, back));
    EXPECT_EQ(text, RGB(0, 127, 0)) << "all of its shares executed";

    // A new work order from the store shows at once.
    tdWorkOrderRec w = Wo(0, 0, "AAPL", 11);
    RequestAddWorkOrder(&w);
    EXPECT_EQ(ListView_GetItemCount(hList), 5);

    PELLW_KillWin();
    EXPECT_FALSE(IsWindow(h));
    ASSERT_TRUE(kdtest::WriteWholeFile(m_settings, "[GroupLink]\r\nLink=B\r\n[WindowCoords]\r\nLeft=10\r\n"
                                                   "Top=20\r\nRight=910\r\nBottom=720\r\n"));
    h = Show();
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 720);
    g_linked.clear();
    Select(List(h), {3});
    ASSERT_EQ(g_linked.size(), 1u);
    EXPECT_EQ(g_linked[0].symbol, "GE");
    EXPECT_EQ(g_linked[0].chGroup, 'B');
    EXPECT_EQ(g_linked[0].nId, 0);
    PELLW_KillWin();
    char sz[16];
    GetPrivateProfileStringA("GroupLink", "Link", "?", sz, sizeof sz, m_settings.c_str());
    EXPECT_STREQ(sz, "B");
    GetPrivateProfileStringA("Ticket", "AutoClear", "?", sz, sizeof sz, m_settings.c_str());
    EXPECT_STREQ(sz, "0");
}

TEST_F(WindowTest, CopiesAndCutsPutTheBlockAndAShortBlockPastesNothing)
{
    HWND h = Show();
    HWND hList = List(h);
    Select(hList, {0, 3});
    SendMessage(h, WM_COMMAND, 32780, 0); // Copy this Order
    std::string s = Clipboard(h);
    ASSERT_GE(s.size(), 12u + 2 * 748u);
    EXPECT_EQ(At(s, 0), 2);
    EXPECT_EQ(At(s, 8), 2);
    EXPECT_EQ(At(s, 12), 1);
    EXPECT_EQ(At(s, 12 + 748), 4);

    Select(hList, {0});
    SendMessage(h, WM_COMMAND, 32881, 0); // Cut whole Family
    s = Clipboard(h);
    EXPECT_EQ(At(s, 0), 3);
    EXPECT_EQ(At(s, 8), 3);
    EXPECT_EQ(DbNoEntriesByIndex(m_pWork, 0), 4) << "a cut keeps the work orders";

    SendMessage(h, WM_COMMAND, 32782, 0); // Paste as Parent: the family again, on top
    EXPECT_EQ(DbNoEntriesByIndex(m_pWork, 0), 7);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 6, nullptr)->nParentId, 5);

    // A block that claims five records but holds one: nothing is added.
    HGLOBAL hg = GlobalAlloc(GMEM_MOVEABLE, 12 + 748);
    char* p = static_cast<char*>(GlobalLock(hg));
    memset(p, 0, 12 + 748);
    int32_t n = 5;
    memcpy(p + 8, &n, 4);
    GlobalUnlock(hg);
    ASSERT_TRUE(OpenClipboard(h));
    EmptyClipboard();
    SetClipboardData(RegisterClipboardFormatA("BRHWO_CB"), hg);
    CloseClipboard();
    kdtest::ModalScript script;
    script.Add([&] {
        HWND box = kdtest::FindShownMessageBox("WorkOrders");
        if (!box)
            return false;
        script.Notes.push_back(kdtest::MessageBoxText(box));
        PostMessage(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    SendMessage(h, WM_COMMAND, 32782, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"Nothing to paste"}));
    EXPECT_EQ(DbNoEntriesByIndex(m_pWork, 0), 7);
}

TEST_F(WindowTest, SavesWriteTheActionAndTheCommissionOverride)
{
    HWND h = Show();
    struct Case {
        const char* pszVolume;
        const char* pszOverride;
        int nTypeItem; // 0 Normal, 1 Per Share, 2 Pct, 3 Fixed
        float fOverride;
        int nKind;
    };
    unsigned long nId = 4;
    for (const Case& c : std::vector<Case>{{"200", "50", 3, 0.25f, 1}, {"10", "125.50", 1, 125.5f, 1}}) {
        SetDlgItemTextA(h, 2003, "XYZ");
        SetDlgItemTextA(h, 2004, c.pszVolume);
        SetDlgItemTextA(h, 1083, c.pszOverride);
        SendDlgItemMessageA(h, 1080, CB_SETCURSEL, (WPARAM)c.nTypeItem, 0);
        SendDlgItemMessageA(h, 1041, BM_CLICK, 0, 0); // SELL
        SendDlgItemMessageA(h, 1017, BM_CLICK, 0, 0); // New
        const tdWorkOrderRec* p = GetWorkOrderRec(nullptr, ++nId, nullptr);
        ASSERT_NE(p, nullptr) << c.pszOverride;
        EXPECT_EQ(p->nAction, 12);
        EXPECT_FLOAT_EQ(p->fCommOverride, c.fOverride) << c.pszOverride;
        EXPECT_EQ((p->bFlags >> 4) & 3, c.nKind);
        EXPECT_NE(p->bFlags & 0x08, 0);
        EXPECT_STREQ(p->szSymbol, "XYZ");
    }
}

} // namespace
