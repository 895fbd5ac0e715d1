// The OMS Active window on a real view over the OMS session: the login user's parent orders with
// their child orders as tree rows, another trader's orders left out, the focused order's details
// live, and every row gone when the link closes.
#include <string.h>

#include "OActiveFixture.h"
#include "support/WinTest.h"
#include "oms/OmsWindows.h"

namespace omstest {
namespace {

TEST_F(OActiveWndTest, ShowsTheUsersParentOrdersWithTheirChildrenLive) {
    uint32_t hBook = Book("BOOK1");
    uint32_t hSection = Section(hBook, "DESK1");
    uint32_t hParent = Order(hSection, 101);
    Order(hSection, 102, 101);
    m_trader = "TRADER2";
    Order(hSection, 201);
    m_trader = "TRADER1";

    HWND h = Open();
    ASSERT_NE(nullptr, h);
    char szCaption[64];
    GetWindowTextA(h, szCaption, sizeof szCaption);
    EXPECT_STREQ("OMS Active Window", szCaption);
    // The three tables are named; the quick-view model's name makes its Columns page repaint the
    // strip.
    for (auto named : {std::make_pair(IDC_OA_ORDERS, "OMS Order Table"), std::make_pair(IDC_OA_DETAILS, "OMS Detail Table"),
                       std::make_pair(IDC_OA_QVMODEL, "OMS Quick View Data")})
        EXPECT_EQ(named.second, kdtest::Text(GetDlgItem(h, named.first)));
    tdWinTableRec* pOrders = Table(h, IDC_OA_ORDERS);
    ASSERT_NE(nullptr, pOrders);
    using Rows_ = std::vector<std::pair<int, int>>;
    EXPECT_EQ((Rows_{{101, 0}, {102, 101}}), Rows(pOrders));

    // A new order of the user's arrives while the window is open; another trader's never shows.
    Order(hSection, 103, 101);
    Order(hSection, 104);
    m_trader = "TRADER2";
    Order(hSection, 202);
    m_trader = "TRADER1";
    EXPECT_EQ((Rows_{{101, 0}, {102, 101}, {103, 101}, {104, 0}}), Rows(pOrders));
    // The user's child order of another trader's parent: no parent row, so it sits at the top.
    m_trader = "TRADER2";
    Order(hSection, 301);
    m_trader = "TRADER1";
    Order(hSection, 302, 301);
    EXPECT_EQ((Rows_{{101, 0}, {102, 101}, {103, 101}, {104, 0}, {302, 0}}), Rows(pOrders));

    // The focused order's details, then one more as it arrives.
    tdWinTableRec* pDetails = Table(h, IDC_OA_DETAILS);
    Detail(hParent, 101, 1, '0', 'D');
    FocusRow(h, 1);
    EXPECT_EQ(0, WtGet(pDetails, WT_ROW_COUNT, 0, nullptr));
    FocusRow(h, 0);
    EXPECT_EQ(1, WtGet(pDetails, WT_ROW_COUNT, 0, nullptr));
    Detail(hParent, 101, 2, '0', 'D');
    EXPECT_EQ(2, WtGet(pDetails, WT_ROW_COUNT, 0, nullptr));
    OMSREC d;
    ASSERT_GE(WtDo(pDetails, WT_ROW_READAT, 1, &d), 0);
    EXPECT_EQ(101, d.iOrderNo);

    // The link closes: the window empties and keeps nothing of the session.
    ClearOmsWindows();
    EXPECT_EQ(0, WtGet(pOrders, WT_ROW_COUNT, 0, nullptr));
    EXPECT_EQ(0, WtGet(pDetails, WT_ROW_COUNT, 0, nullptr));
    Order(hSection, 105);
    EXPECT_EQ(0, WtGet(pOrders, WT_ROW_COUNT, 0, nullptr));
    // The next message 95 attaches it again to the whole book.
    AttachOmsTableData(h);
    EXPECT_EQ(6, WtGet(pOrders, WT_ROW_COUNT, 0, nullptr));
}

// The order's trader changes to another user: its row goes with its child rows; when it comes
// back to the login user the order is taken again.
TEST_F(OActiveWndTest, AnOrderHandedToAnotherTraderLeavesWithItsChildren) {
    uint32_t hSection = Section(Book("BOOK1"), "DESK1");
    uint32_t hParent = Order(hSection, 101);
    Order(hSection, 102, 101);
    Order(hSection, 103);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    tdWinTableRec* pOrders = Table(h, IDC_OA_ORDERS);
    ASSERT_EQ(3, WtGet(pOrders, WT_ROW_COUNT, 0, nullptr));
    COmsOrder* p = Node<COmsOrder>(hParent, OMS_KIND_ORDER);
    ASSERT_NE(nullptr, p);
    auto Hand = [&](const char* pszTrader) {
        OmsMsgOrderUpdate up = {};
        up.hOrder = hParent;
        up.R.Names = p->Names;
        up.R.Id = p->Id;
        up.R.Terms = p->Terms;
        up.R.Executed = p->Executed;
        up.R.Reported = p->Reported;
        up.R.Handling = p->Handling;
        snprintf(up.R.Handling.szTrader, sizeof up.R.Handling.szTrader, "%s", pszTrader);
        Apply(2228, up);
    };
    using Rows_ = std::vector<std::pair<int, int>>;
    Hand("TRADER2");
    EXPECT_EQ((Rows_{{103, 0}}), Rows(pOrders));
    Hand("TRADER1");
    EXPECT_EQ((Rows_{{103, 0}, {101, 0}, {102, 101}}), Rows(pOrders));
}

// At 700 pixels the OT menu list, Auto Send, Ticket and Hide Details sit at 260, 390, 475 and
// 620; Hide Details hides the detail area and Show Details brings it back; the splitter moves
// the split by the mouse's way, the detail table keeping 75 pixels.
TEST_F(OActiveWndTest, LayoutHideDetailsAndTheSplitter) {
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    RECT rw, rc;
    GetWindowRect(h, &rw);
    GetClientRect(h, &rc);
    MoveWindow(h, 0, 0, 700 + (rw.right - rw.left - rc.right), 560 + (rw.bottom - rw.top - rc.bottom), TRUE);
    GetClientRect(h, &rc);
    ASSERT_EQ(700, rc.right);
    auto Place = [h](int nId) {
        RECT r;
        GetWindowRect(GetDlgItem(h, nId), &r);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    EXPECT_EQ(260, Place(IDC_OA_OTMENU).left);
    EXPECT_EQ(390, Place(IDC_OA_AUTOSEND).left);
    EXPECT_EQ(475, Place(IDC_OA_TICKET).left);
    EXPECT_EQ(620, Place(IDC_OA_HIDEDETAILS).left);

    auto Click = [h] {
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_HIDEDETAILS, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_OA_HIDEDETAILS));
    };
    Click();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_OA_DETAILS)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_OA_REPORT)));
    EXPECT_EQ("Show Details", kdtest::Text(GetDlgItem(h, IDC_OA_HIDEDETAILS)));
    Click();
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_OA_DETAILS)));
    EXPECT_EQ("Hide Details", kdtest::Text(GetDlgItem(h, IDC_OA_HIDEDETAILS)));

    const int nOrders = Place(IDC_OA_ORDERS).bottom - Place(IDC_OA_ORDERS).top;
    const int y = Place(IDC_OA_SPLITTER).top + 2;
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, y));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, y + 30));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(100, y + 30));
    EXPECT_EQ(nOrders + 30, Place(IDC_OA_ORDERS).bottom - Place(IDC_OA_ORDERS).top);
    const int y2 = Place(IDC_OA_SPLITTER).top + 2;
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, y2));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 2000));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(100, 2000));
    EXPECT_EQ(75, Place(IDC_OA_DETAILS).bottom - Place(IDC_OA_DETAILS).top);
    // A press away from the line moves nothing.
    const int nNow = Place(IDC_OA_ORDERS).bottom;
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, Place(IDC_OA_SPLITTER).top - 20));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 10));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
    EXPECT_EQ(nNow, Place(IDC_OA_ORDERS).bottom);
}

TEST_F(OActiveWndTest, OneWindowAtATimeAndEmptyWithoutASession) {
    DestroyOmsSession();
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, OpenOActiveWnd(nullptr, 400, nullptr));
    EXPECT_EQ(0, WtGet(Table(h, IDC_OA_ORDERS), WT_ROW_COUNT, 0, nullptr));
    ClearOmsWindows();
    DestroyWindow(h);
    EXPECT_EQ(nullptr, FindOActiveWnd());
}

} // namespace
} // namespace omstest
