// The order pages' services as a trader meets them: the Orders window's hot keys and print
// commands in a real window over a throw-away installation, the Portfolio window's link menu
// items, the spread look-up that a cancel/replace ticket makes by a leg's order number, and the
// master-leg texts of a spread's row.
#include "orders/OrdersFixture.h"

#include <windows.h>
#include <commdlg.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/HotKeys.h"
#include "frame/ViewParams.h"
#include "level2/Level2.h"
#include "links/Kdf.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/SpreadOrders.h"
#include "support/WinTest.h"
#include "PageViewsHost.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

const int kStateSize = 1492;

// The global hot-key handler's stand-in: counts the keys it is given and answers a set value.
struct HandlerSeen {
    int nCalls = 0;
    UINT uLastVk = 0;
    int nAnswer = 1;
} g_Handler;

int FakeHandleHotKey(HWND, UINT uVk)
{
    ++g_Handler.nCalls;
    g_Handler.uLastVk = uVk;
    return g_Handler.nAnswer;
}

// Holds or releases the modifier keys in the thread's key state, which GetKeyState reads.
void SetModifiers(bool bShift, bool bCtrl, bool bAlt)
{
    BYTE ab[256];
    GetKeyboardState(ab);
    ab[VK_SHIFT] = bShift ? 0x80 : 0;
    ab[VK_CONTROL] = bCtrl ? 0x80 : 0;
    ab[VK_MENU] = bAlt ? 0x80 : 0;
    SetKeyboardState(ab);
}

class OrdersHotKeysTest : public PageWindowTest {
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        if (HasFatalFailure()) return;
        g_PortfolioOptions = PortfolioOptionGlobals();
        g_Handler = HandlerSeen();
        g_Host.pfnHandleHotKey = FakeHandleHotKey;
        g_Host.pfnBuildHotKeyText = BuildHotKeyText;
        m_hWnd = OpenOrdersWindow(nullptr, 1);
        ASSERT_NE(nullptr, m_hWnd);
    }
    void TearDown() override
    {
        SetModifiers(false, false, false);
        if (HWND h = FindOrdersWindow()) DestroyWindow(h);
        g_Host.pfnHandleHotKey = nullptr;
        g_Host.pfnBuildHotKeyText = nullptr;
        g_Host.pfnInitViewRecords = nullptr;
        g_Host.pfnFreeViewRecords = nullptr;
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        OrdersTest::TearDown();
    }
    void Save(const char* pszKey)
    {
        static unsigned char ab[kStateSize];
        memset(ab, 0, sizeof ab);
        ASSERT_EQ(kStateSize, SaveWindowState(ab, 0, pszKey));
    }
    HWND m_hWnd = nullptr;
};

// Keys pressed in the Orders window, with and without a saved ticket state of their key text:
// a saved one is executed and ends the message with the handler's answer, an unsaved one is
// logged as not found and passed on, a key that names no hot key is not looked up.
TEST_F(OrdersHotKeysTest, KeysOfTheWindowLookUpTheSavedStates)
{
    Save("+000F7");
    Save("CTL-UARROW");
    Save("+SFTQ");
    struct Case {
        UINT uVk;
        bool bShift, bCtrl, bAlt;
        const char* pszText;  // the key text, null for a key that names no hot key
        bool bSaved;
    };
    const Case kCases[] = {
        {VK_F7, false, false, false, "+000F7", true},
        {VK_F6, false, false, false, "+000F6", false},
        {VK_UP, false, true, false, "CTL-UARROW", true},
        {'Q', true, true, false, "+SFTQ", true},
        {'Q', true, false, false, "SFT+Q", false},
        {'A', false, false, false, nullptr, false},
        {'A', false, false, true, nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszText ? c.pszText : std::to_string(c.uVk));
        LogLines().clear();
        int nCalls = g_Handler.nCalls;
        SetModifiers(c.bShift, c.bCtrl, c.bAlt);
        g_Handler.nAnswer = 7;
        EXPECT_EQ(c.pszText && c.bSaved ? 7 : 0, OrdersHotKeyProc(m_hWnd, WM_KEYDOWN, c.uVk, 0));
        SetModifiers(false, false, false);
        // Through the window itself: the key press ends there when it is executed.
        LogLines().clear();
        SetModifiers(c.bShift, c.bCtrl, c.bAlt);
        SendMessageA(m_hWnd, WM_KEYDOWN, c.uVk, 0);
        SetModifiers(false, false, false);
        EXPECT_GT(g_Handler.nCalls, nCalls) << "the global handler sees every key first";
        EXPECT_EQ(c.uVk, g_Handler.uLastVk);
        if (!c.pszText) {
            EXPECT_FALSE(Logged("Hot Key Not Found"));
            EXPECT_FALSE(Logged("Executing Hot Key"));
            continue;
        }
        char szWin[24];
        snprintf(szWin, sizeof szWin, " %ld", reinterpret_cast<long>(m_hWnd));
        EXPECT_EQ(c.bSaved, Logged(std::string("Executing Hot Key CTL-") + c.pszText + szWin));
        EXPECT_EQ(!c.bSaved, Logged(std::string("Hot Key Not Found ") + c.pszText));
    }
}

// A saved key whose global handler answers 0 is passed on like an unknown one; the messages
// that are no key presses are never looked at.
TEST_F(OrdersHotKeysTest, AnswersFollowTheHandlerAndOnlyKeyPressesCount)
{
    Save("+000F9");
    g_Handler.nAnswer = 0;
    EXPECT_EQ(0, OrdersHotKeyProc(m_hWnd, WM_KEYDOWN, VK_F9, 0));
    EXPECT_TRUE(Logged("Executing Hot Key CTL-+000F9"));
    g_Handler.nAnswer = 1;
    EXPECT_EQ(1, OrdersHotKeyProc(m_hWnd, WM_SYSKEYDOWN, VK_F9, 0));
    int nCalls = g_Handler.nCalls;
    for (UINT uMsg : {(UINT)WM_KEYUP, (UINT)WM_CHAR, (UINT)WM_SYSKEYUP, (UINT)WM_COMMAND})
        EXPECT_EQ(0, OrdersHotKeyProc(m_hWnd, uMsg, VK_F9, 0));
    EXPECT_EQ(nCalls, g_Handler.nCalls);
}

// Without a key-text builder (no frame) the window still takes key presses: nothing executes.
TEST_F(OrdersHotKeysTest, WithoutAKeyTextNothingIsLookedUp)
{
    Save("+000F7");
    g_Host.pfnBuildHotKeyText = nullptr;
    EXPECT_EQ(0, OrdersHotKeyProc(m_hWnd, WM_KEYDOWN, VK_F7, 0));
    EXPECT_FALSE(Logged("Executing Hot Key"));
}

// The print seam: the dialog hands back a metafile, the document's name is kept.
struct PrintSeen {
    int nDialogs = 0;
    std::vector<std::string> docs;
} g_Print;
int WINAPI FakeStartDoc(HDC, const DOCINFOA* p)
{
    g_Print.docs.push_back(p && p->lpszDocName ? p->lpszDocName : "");
    return 1;
}
int WINAPI FakePageCall(HDC) { return 1; }
BOOL WINAPI FakePrintDlg(void* p)
{
    ++g_Print.nDialogs;
    static_cast<PRINTDLGA*>(p)->hDC = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

// The Orders window's print commands from its menu: Print Tables (5574) and 9017 print the
// table as "Data Table Contents"; Print Bitmap and other commands print no table.
TEST_F(OrdersHotKeysTest, PrintCommandsPrintTheTable)
{
    const WtPrintCalls kFake = {FakeStartDoc, FakePageCall, FakePageCall, FakePageCall, FakePrintDlg};
    WtSetPrintCalls(&kFake);
    g_Print = PrintSeen();
    struct Case {
        int nCommand;
        bool bPrinted;
    };
    for (const Case& c : {Case{5574, true}, Case{9017, true}, Case{5303, false}, Case{9018, false}}) {
        SCOPED_TRACE(c.nCommand);
        size_t nDocs = g_Print.docs.size();
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(c.nCommand, 0), 0);
        ASSERT_EQ(nDocs + (c.bPrinted ? 1 : 0), g_Print.docs.size());
        if (c.bPrinted) {
            EXPECT_EQ("Data Table Contents", g_Print.docs.back());
        }
    }
    EXPECT_TRUE(Logged("Print Bitmap requested for table 6527"));
    EXPECT_FALSE(PrintTableContents(m_hWnd, IDC_ORDERS_TABLE, 6918));
    // With the frame's print dialog, Print Bitmap opens it over the window and prints no table.
    static std::vector<HWND> s_dialogs;
    s_dialogs.clear();
    g_Host.pfnPrintDialog = [](HWND h) {
        s_dialogs.push_back(h);
        return 1;
    };
    size_t nDocs = g_Print.docs.size();
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(5303, 0), 0);
    g_Host.pfnPrintDialog = nullptr;
    ASSERT_EQ(1u, s_dialogs.size());
    EXPECT_EQ(m_hWnd, s_dialogs[0]);
    EXPECT_EQ(nDocs, g_Print.docs.size());
    WtSetPrintCalls(nullptr);
}

// The Link To Group items of the Portfolio window's Pending Orders and Order Summary tables follow
// the window's link letters.
TEST_F(OrdersHotKeysTest, ThePortfolioWindowsLinkMenuFollowsItsGroups)
{
    HWND hPortfolio = OpenPortfolioAnalysis(nullptr);
    ASSERT_TRUE(hPortfolio);
    // The tables' popup menus carry the item as the page menus build it.
    for (int nId : {5957, 6523}) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(hPortfolio, nId));
        ASSERT_TRUE(t) << nId;
        char sz[64] = "";
        if (WtGetMenuItemText(t, 0, 5995, sz, sizeof sz) <= 0 || !sz[0])
            WtAddMenuItem(t, 0, MF_STRING, 5995, "Link To Group");
    }
    struct Case {
        int nPlain, nHash;
        const char* pszText;
        UINT uState;
    };
    const Case kCases[] = {
        {'B', 'C', "Linked to Group  B/C", MF_CHECKED},
        {0, 'C', "Link to Group", MF_UNCHECKED},
        {'D', 0, "Linked to Group  D/ ", MF_CHECKED},
        {0, 0, "Link to Group", MF_UNCHECKED},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszText);
        {
            PageBlock b(hPortfolio);
            ASSERT_TRUE(b.params());
            b.params()->nLinkPlain = c.nPlain;
            b.params()->nLinkHash = c.nHash;
        }
        SetPageLinkMenu(hPortfolio);
        for (int nId : {5957, 6523}) {
            tdWinTableRec* t = WtFromWindow(GetDlgItem(hPortfolio, nId));
            ASSERT_TRUE(t) << nId;
            char sz[64] = "";
            WtGetMenuItemText(t, 0, 5995, sz, sizeof sz);
            EXPECT_STREQ(c.pszText, sz) << nId;
            EXPECT_EQ(c.uState, static_cast<UINT>(WtGetMenuItemState(t, 0, 5995)) & MF_CHECKED) << nId;
        }
    }
    // The Orders window's own table is not the Portfolio window's: it is left alone.
    tdWinTableRec* tOrders = WtFromWindow(GetDlgItem(m_hWnd, IDC_ORDERS_TABLE));
    ASSERT_TRUE(tOrders);
    char sz[64] = "";
    WtGetMenuItemText(tOrders, 0, 5995, sz, sizeof sz);
    EXPECT_STRNE("Link to Group", sz);
    DestroyWindow(hPortfolio);
}

// The spread list as the order pages fill it: two spreads, one leg number listed with the
// four-character branch prefix.
class SpreadLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSpreadOrderList();
        Add("SPRD_2", "20261217-000100", "20261217-000101", "20261217-000100-DOM1", 1);
        Add("SPRD_2", "20261217-000100", "BR0120261217-000102", "20261217-000100-DOM1", 1);
        Add("", "20261217-000200", "20261217-000201", "20261217-000200-DOM1", 0);
    }
    void TearDown() override { ClearSpreadOrderList(); }
    static void Add(const char* pszId, const char* pszParent, const char* pszLeg, const char* pszKey, int bOwner)
    {
        SpreadOrderEntry e;
        memset(&e, 0, sizeof e);
        snprintf(e.szComplexOrderId, sizeof e.szComplexOrderId, "%s", pszId);
        snprintf(e.szParentOrderNo, sizeof e.szParentOrderNo, "%s", pszParent);
        snprintf(e.szLegOrderNo, sizeof e.szLegOrderNo, "%s", pszLeg);
        snprintf(e.szKey, sizeof e.szKey, "%s", pszKey);
        e.bOwner = static_cast<unsigned char>(bOwner);
        AddSpreadOrderEntry(&e);
    }
};

TEST_F(SpreadLookupTest, ATicketFindsItsLegWholeOrWithoutThePrefix)
{
    struct Case {
        const char* pszAsked;
        bool bFound;
        const char* pszLeg;     // the listed leg order number the entry receives
        const char* pszParent;
        const char* pszId;
        const char* pszKey;
    };
    const Case kCases[] = {
        {"20261217-000101", true, "20261217-000101", "20261217-000100", "SPRD_2", "20261217-000100-DOM1"},
        {"20261217-000102", true, "BR0120261217-000102", "20261217-000100", "SPRD_2", "20261217-000100-DOM1"},
        {"BR0120261217-000102", true, "BR0120261217-000102", "20261217-000100", "SPRD_2", "20261217-000100-DOM1"},
        {"20261217-000201", true, "20261217-000201", "20261217-000200", "", "20261217-000200-DOM1"},
        // The prefix is cut from the listed number only, never from the asked one.
        {"7-000101", false, nullptr, nullptr, nullptr, nullptr},
        {"20261217-00010", false, nullptr, nullptr, nullptr, nullptr},
        {"20261217-000999", false, nullptr, nullptr, nullptr, nullptr},
        {"", false, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszAsked);
        SpreadOrderEntry e;
        memset(&e, 0, sizeof e);
        snprintf(e.szLegOrderNo, sizeof e.szLegOrderNo, "%s", c.pszAsked);
        e.bOwner = 9;
        SpreadOrderEntry before = e;
        ASSERT_EQ(c.bFound, FindSpreadOrderEntryForTicket(&e));
        if (!c.bFound) {
            EXPECT_EQ(0, memcmp(&before, &e, sizeof e)) << "a miss leaves the entry as it was";
            continue;
        }
        EXPECT_STREQ(c.pszLeg, e.szLegOrderNo);
        EXPECT_STREQ(c.pszParent, e.szParentOrderNo);
        EXPECT_STREQ(c.pszId, e.szComplexOrderId);
        EXPECT_STREQ(c.pszKey, e.szKey);
        EXPECT_EQ(9, e.bOwner) << "the owner flag is not copied";
    }
    EXPECT_FALSE(FindSpreadOrderEntryForTicket(nullptr));
}

// An asked number that fills its whole field (no terminator) is read to its field's end only.
TEST_F(SpreadLookupTest, AFullFieldIsReadWithinItsBytes)
{
    SpreadOrderEntry e;
    memset(&e, 'X', sizeof e);
    EXPECT_FALSE(FindSpreadOrderEntryForTicket(&e));
}

// The master-leg text of a spread's parent into a row's leg slots: the whole text first, then one
// piece per leg, the pieces beyond the slots left out and the unused slots empty.
TEST_F(SpreadLookupTest, MasterLegTextsFillTheSlotsWholeThenByLeg)
{
    ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
    g_Kdf.ResetKdfStore(10);
    const std::string whole = "BO 100 R:1  IBM (Cash) | SO 200 R:2 JAN6 120.00 C | BC 100 R:1 FEB6 125.00 P";
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    ASSERT_GE(g_Kdf.AddString(IDF_P_MASTER_LEG, whole.c_str(), &o.pszMasterLeg), 0);
    struct Case {
        int nSlots;
        int nFilled;
        std::vector<std::string> texts;
    };
    const Case kCases[] = {
        {6, 4, {whole, "BO 100 R:1  IBM (Cash)", "SO 200 R:2 JAN6 120.00 C", "BC 100 R:1 FEB6 125.00 P", "", ""}},
        {3, 3, {whole, "BO 100 R:1  IBM (Cash)", "SO 200 R:2 JAN6 120.00 C"}},
        {1, 1, {whole}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSlots);
        const char* ap[8];
        for (const char*& p : ap) p = "untouched";
        EXPECT_EQ(c.nFilled, InternMasterLegTexts(&o, ap, c.nSlots));
        for (int i = 0; i < c.nSlots; ++i) {
            ASSERT_TRUE(ap[i]) << i;
            EXPECT_EQ(c.texts[static_cast<size_t>(i)], ap[i]) << i;
        }
        EXPECT_STREQ("untouched", ap[c.nSlots]) << "nothing past the caller's slots";
    }
    // One leg, no separator; no text at all.
    KDF_ORDER_REC single = o;
    ASSERT_GE(g_Kdf.AddString(IDF_P_MASTER_LEG, "BO 100 R:1  IBM (Cash)", &single.pszMasterLeg), 0);
    const char* ap[6];
    EXPECT_EQ(2, InternMasterLegTexts(&single, ap, 6));
    EXPECT_STREQ("BO 100 R:1  IBM (Cash)", ap[0]);
    EXPECT_STREQ("BO 100 R:1  IBM (Cash)", ap[1]);
    EXPECT_STREQ("", ap[2]);
    KDF_ORDER_REC none;
    memset(&none, 0, sizeof none);
    EXPECT_EQ(0, InternMasterLegTexts(&none, ap, 6));
    EXPECT_STREQ("", ap[0]);
    EXPECT_EQ(0, InternMasterLegTexts(nullptr, ap, 6));
}

} // namespace

namespace {
struct ColorAsk {
    std::vector<std::string> captions, files;
    int nAnswer = 1;
} s_colorAsk;
int AnswerColorDialog(int, HWND, tdColorSetupRec* p)
{
    s_colorAsk.captions.push_back(p->szCaption);
    s_colorAsk.files.push_back(p->szItemFile);
    if (s_colorAsk.nAnswer == 1) p->pParams->aBack[2] = RGB(1, 2, 3);
    return s_colorAsk.nAnswer;
}
} // namespace

// The Orders window's colour set-up (5044, and its page menu's colours): the dialog names the
// page's colour file; OK puts the colours into the page's colour array and the window's table,
// Cancel changes nothing.
TEST_F(OrdersHotKeysTest, TheColourSetUpChangesThePagesColours)
{
    s_colorAsk = ColorAsk();
    SetColorSetupStandIn(AnswerColorDialog);
    tdViewParamsRec* pArray = PageColorArray(44);
    ASSERT_TRUE(pArray);
    const tdViewParamsRec before = *pArray;
    s_colorAsk.nAnswer = 0;
    SendMessageA(m_hWnd, 5044, 0, 0);
    EXPECT_EQ(0, memcmp(&before, pArray, sizeof before)) << "Cancel changes nothing";
    s_colorAsk.nAnswer = 1;
    SendMessageA(m_hWnd, 5044, 0, 0);
    SetColorSetupStandIn(nullptr);
    ASSERT_EQ(2u, s_colorAsk.captions.size());
    EXPECT_EQ("Orders: Setup Colors", s_colorAsk.captions[1]);
    EXPECT_EQ("eq4color.tab", s_colorAsk.files[1]);
    EXPECT_EQ(RGB(1, 2, 3), pArray->aBack[2]);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, IDC_ORDERS_TABLE));
    ASSERT_TRUE(t);
    EXPECT_EQ(RGB(1, 2, 3), static_cast<COLORREF>(WtGetColorIndexColor(t, 2, 1)));
    *pArray = before;
}
