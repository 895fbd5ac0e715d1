// The work-order window through its exports, over a real store in a throw-away folder: the
// window's life, its texts and colours, the link letter, the entry's saves, the clipboard block
// (a short one refused) and the settings and route list files.
#include <gtest/gtest.h>

#include <string.h>
#include <time.h>

#include <functional>

#include <algorithm>
#include <string>
#include <vector>

#include "Pellworth.h"
#include "PellworthRes.h"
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

struct Ticket {
    std::string name;
    std::vector<int> ids;
};
std::vector<Ticket> g_tickets;
int TicketName(int, char* psz)
{
    strcpy(psz, "Basket");
    return 1;
}
int TicketCount() { return 2; } // one ticket entry, then the host's setup entry
void OpenTicket(char* pszName, int nCount, tdWorkOrderRec* pRecs)
{
    Ticket t{pszName, {}};
    for (int i = 0; i < nCount; ++i)
        t.ids.push_back(pRecs[i].nWorkOrderId);
    g_tickets.push_back(t);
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
    std::vector<std::string> Answering(std::vector<int> buttons, const std::function<void()>& act)
    {
        return kdtest::AnswerBoxes("WorkOrders", buttons, act);
    }
    void ClickHeader(HWND hList, int nColumn)
    {
        HWND h = ListView_GetHeader(hList);
        RECT r;
        Header_GetItemRect(h, nColumn, &r);
        kdtest::ClickAt(h, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        kdtest::PumpPending();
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
    // The settings' size, as far as the screen lets a window grow (the system keeps a window
    // within its largest tracking size: a smaller desktop gives a smaller window).
    EXPECT_EQ(r.right - r.left, std::min(1050, GetSystemMetrics(SM_CXMAXTRACK)));
    EXPECT_EQ(r.bottom - r.top, std::min(800, GetSystemMetrics(SM_CYMAXTRACK)));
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

TEST_F(WindowTest, ColoursAndTreeLinesShowInThePixelsOfTheList)
{
    HWND h = Show();
    HWND hList = List(h);
    Select(hList, {});
    RECT r0;
    ListView_GetItemRect(hList, 0, &r0, LVIR_BOUNDS);
    kdtest::Pixels px = kdtest::CaptureClient(hList);
    EXPECT_GT(px.Count(RGB(0, 127, 0), r0.left, r0.top, r0.right, r0.bottom), 0) << "all of its shares executed";

    // By the family order, work order 2 (a child, not the last) draws its tee in the first slot;
    // by the order number, none.
    const int W = CVirtualListControl::IndentWidth;
    struct Case {
        int nColumn;
        const char* pszWhat;
        bool bLine;
    };
    for (const Case& c : std::vector<Case>{{11, "EnterDomain", true}, {0, "OrderNo", false}}) {
        ClickHeader(hList, c.nColumn);
        Select(hList, {});
        const int nItem = 1; // work order 2 is the second row in both orders
        EXPECT_EQ(Cell(hList, nItem, 0), "000000002") << c.pszWhat;
        RECT r;
        ListView_GetItemRect(hList, nItem, &r, LVIR_BOUNDS);
        px = kdtest::CaptureClient(hList);
        // The slot of level 1 in the first column (the cell starts where the list draws it, a few
        // pixels in); a line runs through the item's top and bottom pixel rows.
        for (int y : {(int)r.top, (int)r.bottom - 1}) {
            bool bBlack = false;
            for (int x = r.left + W; x < r.left + 2 * W + 4; ++x)
                bBlack = bBlack || px.At(x, y) == RGB(0, 0, 0);
            EXPECT_EQ(bBlack, c.bLine) << c.pszWhat << " y " << y;
        }
    }
}

TEST_F(WindowTest, QuestionsAndRefusalsOfTheEntryAndTheClipboard)
{
    PELLW_SetContextCallbacks(TicketName, TicketCount, OpenTicket, nullptr, nullptr);
    HWND h = Show();
    HWND hList = List(h);
    // The three texts of a save that cannot be made; nothing is stored.
    struct Save {
        const char *pszSymbol, *pszVolume;
        int nActionButton; // 0: none chosen
        const char* pszText;
        const char* pszPrice = "";
    };
    for (const Save& c : std::vector<Save>{{"", "", 1041, "No data supplied. Cannot add workorder."},
                                           {"XYZ", "100", 0, "Please select a Buy/Sell Action."},
                                           {"", "100", 1041, "Shares and Price cannot be specified for unspecified symbols."},
                                           // A volume or a price no order carries.
                                           {"XYZ", "-100", 1041, "Volume must be greater than zero."},
                                           {"XYZ", "0", 1041, "Volume must be greater than zero."},
                                           {"XYZ", "-5", 1041, "Volume must be greater than zero."},
                                           {"XYZ", "1e9", 1041, "Volume contains an invalid entry."},
                                           {"XYZ", "12a", 1041, "Volume contains an invalid entry."},
                                           {"XYZ", "100", 1041, "Price contains an invalid character.", "abc"},
                                           {"XYZ", "100", 1041, "Price contains an invalid character.", "12a"}}) {
        SendDlgItemMessageA(h, IDC_WO_CLEAR, BM_CLICK, 0, 0);
        SetDlgItemTextA(h, 2003, c.pszSymbol);
        SetDlgItemTextA(h, 2004, c.pszVolume);
        SetDlgItemTextA(h, 2005, c.pszPrice);
        if (c.nActionButton)
            SendDlgItemMessageA(h, c.nActionButton, BM_CLICK, 0, 0);
        EXPECT_EQ(Answering({IDOK}, [&] { SendDlgItemMessageA(h, IDC_WO_NEW, BM_CLICK, 0, 0); }),
                  std::vector<std::string>{c.pszText});
        EXPECT_EQ(DbNoEntriesByIndex(m_pWork, 0), 4) << c.pszText;
    }

    // Paste as child wants exactly one parent selected.
    Select(hList, {0});
    SendMessage(h, WM_COMMAND, ID_WO_COPY_THIS, 0);
    Select(hList, {0, 3});
    EXPECT_EQ(Answering({IDOK}, [&] { SendMessage(h, WM_COMMAND, ID_WO_PASTE_CHILD, 0); }),
              std::vector<std::string>{"Paste as child requires a single new parent item to be selected"});
    EXPECT_EQ(DbNoEntriesByIndex(m_pWork, 0), 4);

    // A ticket over a parent asks whether its children go too: Cancel opens nothing.
    struct Ask {
        int nAnswer;
        std::vector<Ticket> tickets;
    };
    for (const Ask& c : std::vector<Ask>{{IDCANCEL, {}}, {IDYES, {{"Basket", {1, 2, 3}}}}, {IDNO, {{"Basket", {1}}}}}) {
        g_tickets.clear();
        Select(hList, {0});
        EXPECT_EQ(Answering({c.nAnswer}, [&] { SendDlgItemMessageA(h, IDC_WO_TICKET1, BM_CLICK, 0, 0); }),
                  std::vector<std::string>{"Include child orders as part of this operation?"});
        ASSERT_EQ(g_tickets.size(), c.tickets.size()) << c.nAnswer;
        for (size_t i = 0; i < g_tickets.size(); ++i) {
            EXPECT_EQ(g_tickets[i].name, c.tickets[i].name);
            EXPECT_EQ(g_tickets[i].ids, c.tickets[i].ids) << c.nAnswer;
        }
    }
}

TEST_F(WindowTest, MoveSelectionNeedsAUserToMoveTo)
{
    HWND h = Show();
    struct Case {
        const char* pszUser;
        const char* pszAfter;
    };
    for (const Case& c : std::vector<Case>{{"", "USER1"}, {"USER2", "USER2"}}) {
        Select(List(h), {3});
        kdtest::ModalScript script;
        script.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Move Selection To New User / Group"); },
                                     [&](HWND d) {
                                         CheckDlgButton(d, IDC_MV_TO_USER, BST_CHECKED);
                                         SetDlgItemTextA(d, IDC_MV_USER, c.pszUser);
                                         PostMessage(d, WM_COMMAND, IDOK, 0);
                                     }));
        SendMessage(h, WM_COMMAND, ID_WO_MOVE, 0);
        EXPECT_TRUE(script.Finished());
        EXPECT_STREQ(GetWorkOrderRec(nullptr, 4, nullptr)->szUser, c.pszAfter) << "to \"" << c.pszUser << "\"";
    }
}

// A work order loaded into the entry as a template and saved with New is a whole new work
// order: its volume is its total and all of it is left, nothing is executed or pending, it is
// dated today and names the domain that entered it.
TEST_F(WindowTest, ANewWorkOrderFromATemplateHasItsSharesDateAndDomain)
{
    tdWorkOrderRec t = Wo(6, 0, "IBM", 11, 1000, 300);
    t.nVolume = 1000;
    t.nLeaves = 700;
    t.nDate = 20200101;
    t.nTime = 93015;
    strcpy(t.szName, "Pension");
    AddWorkOrder(&t);
    HWND h = Show();
    WO_SetUserInfo("DOM1", "USER1", "ACC1");
    HWND hList = List(h);
    auto Row = [&](const char* pszId) {
        for (int i = 0, n = ListView_GetItemCount(hList); i < n; ++i)
            if (Cell(hList, i, 0) == pszId)
                return i;
        return -1;
    };
    auto Column = [&](const char* pszHeader) {
        char sz[64];
        LVCOLUMNA c = {};
        c.mask = LVCF_TEXT;
        for (int i = 0;; ++i) {
            c.pszText = sz;
            c.cchTextMax = sizeof sz;
            if (!ListView_GetColumn(hList, i, &c))
                return -1;
            if (strcmp(sz, pszHeader) == 0)
                return i;
        }
    };
    int nTemplate = Row("000000006");
    ASSERT_GE(nTemplate, 0);
    Select(hList, {nTemplate});
    SendDlgItemMessageA(h, IDC_WO_NEW, BM_CLICK, 0, 0);
    kdtest::PumpPending();
    const tdWorkOrderRec* p = GetWorkOrderRec(nullptr, 7, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nExecutedShares, 0);
    EXPECT_EQ(p->nPendingShares, 0);
    time_t now = time(nullptr);
    const struct tm* pTm = localtime(&now);
    char szToday[16];
    snprintf(szToday, sizeof szToday, "%04d%02d%02d", pTm->tm_year + 1900, pTm->tm_mon + 1, pTm->tm_mday);
    int nNew = Row("000000007");
    ASSERT_GE(nNew, 0);
    EXPECT_EQ(Cell(hList, nNew, Column("TotShares")), "1000");
    EXPECT_EQ(Cell(hList, nNew, Column("Leaves")), "1000");
    EXPECT_EQ(Cell(hList, nNew, Column("Name")), "Pension");
    EXPECT_EQ(Cell(hList, nNew, Column("EnterDomain")), "DOM1");
    EXPECT_EQ(Cell(hList, nNew, Column("Date")), szToday);
    EXPECT_NE(Cell(hList, nNew, Column("Time")), "");
}

TEST_F(WindowTest, AutoClearTheLowerPartTheLinkMenuAndTheRoutes)
{
    // AutoClear empties the entry after a save, and is kept.
    HWND h = Show();
    struct Clear {
        bool bAutoClear;
        const char* pszAfter;
    };
    for (const Clear& c : std::vector<Clear>{{false, "XYZ"}, {true, ""}}) {
        if (c.bAutoClear)
            SendDlgItemMessageA(h, IDC_WO_AUTOCLEAR, BM_CLICK, 0, 0);
        SetDlgItemTextA(h, 2003, "XYZ");
        SendDlgItemMessageA(h, IDC_WO_SELL, BM_CLICK, 0, 0);
        SendDlgItemMessageA(h, IDC_WO_NEW, BM_CLICK, 0, 0);
        EXPECT_EQ(kdtest::Text(GetDlgItem(h, 2003)), c.pszAfter);
    }
    EXPECT_EQ(DbNoEntriesByIndex(m_pWork, 0), 6);

    // The lower part hidden takes its height off the window, and back.
    RECT r0, r1;
    GetWindowRect(h, &r0);
    SendDlgItemMessageA(h, IDC_WO_HIDESHOW, BM_CLICK, 0, 0);
    GetWindowRect(h, &r1);
    EXPECT_FALSE(kdtest::Visible(GetDlgItem(h, IDC_WO_ORDERS)));
    EXPECT_FALSE(kdtest::Visible(GetDlgItem(h, IDC_WO_TABS)));
    EXPECT_EQ((r0.bottom - r0.top) - (r1.bottom - r1.top), g_pWorkOrderWindow->m_nTabAreaHeight);
    SendDlgItemMessageA(h, IDC_WO_HIDESHOW, BM_CLICK, 0, 0);
    GetWindowRect(h, &r1);
    EXPECT_TRUE(kdtest::Visible(GetDlgItem(h, IDC_WO_ORDERS)));
    EXPECT_EQ(r1.bottom - r1.top, r0.bottom - r0.top);
    PELLW_KillWin();
    char sz[16];
    GetPrivateProfileStringA("Ticket", "AutoClear", "?", sz, sizeof sz, m_settings.c_str());
    EXPECT_STREQ(sz, "1");

    // Linked to C: the link menu says so, checked; Link Setup's empty item writes an empty link.
    WritePrivateProfileStringA("GroupLink", "Link", "C", m_settings.c_str());
    h = Show();
    std::string first;
    bool bChecked = false;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND hMenu = kdtest::FindThreadWindow("#32768", nullptr);
        if (!hMenu || !IsWindowVisible(hMenu))
            return false;
        HMENU m = (HMENU)SendMessageA(hMenu, MN_GETHMENU, 0, 0);
        char szItem[64] = "";
        GetMenuStringA(m, 0, szItem, sizeof szItem, MF_BYPOSITION);
        first = szItem;
        bChecked = (GetMenuState(m, 0, MF_BYPOSITION) & MF_CHECKED) != 0;
        EndMenu();
        return true;
    });
    script.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Link Setup"); }, [](HWND d) {
        SendDlgItemMessageA(d, IDC_LS_GROUP, CB_SETCURSEL, 0, 0);
        PostMessage(d, WM_COMMAND, IDC_LS_OK, 0);
    }));
    PostMessage(h, WM_RBUTTONDOWN, 0, MAKELPARAM(1000, 300));
    kdtest::PumpUntil([&] { return !first.empty(); }, 3000);
    EXPECT_EQ(first, "Linked to Group: C");
    EXPECT_TRUE(bChecked);
    SendMessage(h, WM_COMMAND, ID_WO_LINK_SETUP, 0);
    EXPECT_TRUE(script.Finished());
    GetPrivateProfileStringA("GroupLink", "Link", "?", sz, sizeof sz, m_settings.c_str());
    EXPECT_STREQ(sz, "");
    EXPECT_EQ(g_pWorkOrderWindow->m_chLinkGroup, 0);
    PELLW_KillWin();

    // The routes: the file's third fields, or the sixteen built-in ones without a file.
    kdtest::CurrentDir cwd(m_dir.Path());
    struct Routes {
        const char* pszFile; // nullptr: none
        int nCount;
        const char* pszFirst;
    };
    for (const Routes& c : std::vector<Routes>{{nullptr, 16, " "}, {"3, X, Y\r\n2,A,B\r\n", 1, "Y"}}) {
        if (c.pszFile)
            ASSERT_TRUE(m_dir.Write("Routes.txt", c.pszFile));
        h = Show();
        HWND hRoutes = GetDlgItem(h, IDC_WO_ROUTE);
        EXPECT_EQ(SendMessageA(hRoutes, CB_GETCOUNT, 0, 0), c.nCount);
        char szRoute[32] = "";
        SendMessageA(hRoutes, CB_GETLBTEXT, 0, (LPARAM)szRoute);
        EXPECT_STREQ(szRoute, c.pszFirst);
        PELLW_KillWin();
    }
}

} // namespace
