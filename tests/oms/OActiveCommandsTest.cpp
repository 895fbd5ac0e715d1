// The OMS Active window's commands as the server peer decodes the requests they send: confirm,
// reject with a reason, release with its question, the commission override, the button states,
// the ticket refusal, a refused send reported once, and the multi-selection confirmation.
#include <algorithm>
#include <string>

#include "OActiveFixture.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "oms/OActiveInternal.h"
#include "oms/OmsRequests.h"
#include "orders/OtMenus.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

namespace omstest {
namespace {

class OActiveCommandsTest : public OmsCommandTest {
protected:
    void SetUp() override {
        OmsCommandTest::SetUp();
        if (HasFatalFailure()) return;
        g_bOActiveMultiWarn = false;
    }
    void TearDown() override {
        g_bOActiveMultiWarn = false;
        OmsCommandTest::TearDown();
    }
    // An order of the user's with its status, cancel status, symbol and open quantity.
    uint32_t Make(uint32_t nOrderNo, char cStatus, char cCancel = 0, const char* pszSymbol = "XYZ", int nOpen = 0,
                  uint32_t nParent = 0) {
        uint32_t h = Order(m_hSection, nOrderNo, nParent);
        Set(h, cStatus, cCancel, pszSymbol, nOpen);
        return h;
    }
    void Set(uint32_t h, char cStatus, char cCancel, const char* pszSymbol, int nOpen) {
        COmsOrder* o = Node<COmsOrder>(h, OMS_KIND_ORDER);
        ASSERT_NE(nullptr, o);
        o->Executed.cStatus = cStatus;
        o->Executed.cCancelStatus = cCancel;
        o->Executed.nOpenQty = nOpen;
        snprintf(o->Terms.szSymbol, sizeof o->Terms.szSymbol, "%s", pszSymbol);
        RunOmsUpdateListeners(o);
    }
};

struct FindWith {
    int nId;
    HWND h;
};
BOOL CALLBACK FindWithProc(HWND h, LPARAM l) {
    FindWith* p = reinterpret_cast<FindWith*>(l);
    if (IsWindowVisible(h) && GetDlgItem(h, p->nId)) {
        p->h = h;
        return FALSE;
    }
    return TRUE;
}
// The shown top-level window of this thread that holds a control of that id.
HWND ShownWith(int nId) {
    FindWith f = {nId, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindWithProc, reinterpret_cast<LPARAM>(&f));
    return f.h;
}

TEST_F(OActiveCommandsTest, ConfirmSendsTheCancelConfirmationForCxlPending) {
    Make(101, 'A');
    Make(102, '0', '6');
    Make(103, '2'); // neither held nor pending: skipped
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0, 1, 2});
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_OA_CONFIRM)));
    SentFrames().clear();
    Click(h, IDC_OA_CONFIRM);
    std::string c = Peer(2301), x = Peer(2305);
    EXPECT_NE(std::string::npos, c.find("account=ACC1 domain=DOM1 user=TRADER1 flag=0 len=92")) << c;
    EXPECT_NE(std::string::npos, x.find("sid=1102")) << x;
    EXPECT_NE(std::string::npos, x.find("len=12")) << x;
    int n2301 = 0, n2305 = 0;
    for (const Sent& s : SentFrames()) n2301 += s.nType == 2301, n2305 += s.nType == 2305;
    EXPECT_EQ(1, n2301);
    EXPECT_EQ(1, n2305);
}

// The reason dialog: no reason (the edit focused, nothing typed) leaves the reason's room zero;
// a long typed reason goes out cut to 127 characters; a cancel/replace pending order takes 2308.
// Without "OStageReject.oms" the dialog writes the six default reasons.
TEST_F(OActiveCommandsTest, RejectWithAndWithoutReason) {
    Make(101, '0');
    Make(102, '0', 'E');
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    auto Answer = [](const std::string& typed) {
        return [typed] {
            HWND d = Shown("Order Reject");
            if (!d) return false;
            HWND e = GetDlgItem(d, IDC_REJ_EDIT);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REJ_EDIT, EN_SETFOCUS), (LPARAM)e);
            SetWindowTextA(e, typed.c_str());
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
            return true;
        };
    };
    {
        kdtest::ModalScript s;
        s.Add(Answer(""));
        Select(h, {0});
        ASSERT_TRUE(RunScript(s, [&] { Click(h, IDC_OA_REJECT); }));
    }
    std::string r = Peer(2302);
    EXPECT_NE(std::string::npos, r.find("sid=1101")) << r;
    EXPECT_NE(std::string::npos, r.find("reason= zero=1 len=216")) << r;
    std::string file = kdtest::ReadWholeFile("OStageReject.oms");
    EXPECT_EQ("<Clear Basis>\nToo Late to Cancel\nRequest Made After Hours\nInsufficient Funds\n"
              "Route Not Available\nService Not Accessible at this Time\n", file);
    {
        kdtest::ModalScript s;
        s.Add(Answer(std::string(300, 'R')));
        Select(h, {1});
        ASSERT_TRUE(RunScript(s, [&] { Menu(h, IDC_OA_ORDERS, OA_CMD_REJECT); }));
    }
    r = Peer(2308);
    EXPECT_NE(std::string::npos, r.find("sid=1102")) << r;
    EXPECT_NE(std::string::npos, r.find("reason=" + std::string(127, 'R') + " zero=0 len=220")) << r;
    // A cancel pending ('6') takes 2308 as well.
    Make(103, '0', '6');
    {
        kdtest::ModalScript s;
        s.Add(Answer("late"));
        Select(h, {2});
        ASSERT_TRUE(RunScript(s, [&] { Click(h, IDC_OA_REJECT); }));
    }
    kdtest::PollUntil([&] { return (r = Peer(2308)).find("sid=1103") != std::string::npos; }, 10000);
    EXPECT_NE(std::string::npos, r.find("sid=1103")) << r;
    EXPECT_NE(std::string::npos, r.find("reason=late zero=0 len=220")) << r;
}

// The reason list's up and down buttons: entry 1 cannot go up, the last entry cannot go down;
// a move keeps the entry selected and the list goes back to "OStageReject.oms" as the dialog
// closes, Cancel or not.
TEST_F(OActiveCommandsTest, TheReasonListMovesWithinItsEnds) {
    Make(101, '0');
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    static std::string s_states;
    s_states.clear();
    kdtest::ModalScript s;
    s.Add([] {
        HWND d = Shown("Order Reject");
        if (!d) return false;
        HWND hList = GetDlgItem(d, IDC_REJ_LIST);
        auto Pick = [d, hList](int i) {
            SendMessageA(hList, LB_SETCURSEL, i, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REJ_LIST, LBN_SELCHANGE), (LPARAM)hList);
            s_states += std::to_string(i) + (IsWindowEnabled(GetDlgItem(d, IDC_REJ_UP)) ? "u" : "-") +
                        (IsWindowEnabled(GetDlgItem(d, IDC_REJ_DOWN)) ? "d " : "- ");
        };
        const int nLast = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0) - 1;
        Pick(1);
        Pick(nLast);
        Pick(2);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REJ_UP, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_REJ_UP));
        s_states += std::to_string((int)SendMessageA(hList, LB_GETCURSEL, 0, 0));
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(d, IDCANCEL));
        return true;
    });
    ASSERT_TRUE(RunScript(s, [&] { Click(h, IDC_OA_REJECT); }));
    EXPECT_EQ("1-d 5u- 2ud 1", s_states);
    EXPECT_EQ("<Clear Basis>\nRequest Made After Hours\nToo Late to Cancel\nInsufficient Funds\n"
              "Route Not Available\nService Not Accessible at this Time\n",
              kdtest::ReadWholeFile("OStageReject.oms"));
}

TEST_F(OActiveCommandsTest, ReleaseAsksWhileChildOrdersArePending) {
    Make(101, '0', 0, "XYZ", 300);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    for (int nAnswer : {IDCANCEL, IDOK}) {
        kdtest::ModalScript s;
        s.Add([&s, nAnswer] {
            HWND d = ShownWith(IDC_SHORT_LINE1);
            if (!d) return false;
            s.Notes.push_back(kdtest::Text(GetDlgItem(d, IDC_SHORT_LINE1)));
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(nAnswer, BN_CLICKED), (LPARAM)GetDlgItem(d, nAnswer));
            return true;
        });
        SentFrames().clear();
        ASSERT_TRUE(RunScript(s, [&] { Click(h, IDC_OA_RELEASE); }));
        ASSERT_EQ(1u, s.Notes.size());
        EXPECT_EQ("                                   One or More Open Child Orders Pending !!!!!!!!", s.Notes[0]);
        bool bSent = false;
        for (const Sent& f : SentFrames()) bSent |= f.nType == 2303;
        EXPECT_EQ(nAnswer == IDOK, bSent);
    }
    EXPECT_EQ(1, Count("Selected NOT to release open orders."));
    EXPECT_NE(std::string::npos, Peer(2303).find("sid=1101")) << Peer(2303);
}

TEST_F(OActiveCommandsTest, CommissionOverrideSendsThreeDecimals) {
    Make(101, '0');
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    kdtest::ModalScript s;
    s.Add([&s] {
        HWND d = Shown("Commission Override");
        if (!d) return false;
        s.Notes.push_back(IsWindowEnabled(GetDlgItem(d, IDOK)) ? "ok on" : "ok off");
        SetDlgItemTextA(d, IDC_COMM_VALUE, "2x");
        s.Notes.push_back(kdtest::Text(GetDlgItem(d, IDC_COMM_VALUE)));
        SendDlgItemMessageA(d, IDC_COMM_TYPE, CB_SETCURSEL, 1, 0);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        return true;
    });
    ASSERT_TRUE(RunScript(s, [&] { Menu(h, IDC_OA_ORDERS, OA_CMD_COMMISSION); }));
    EXPECT_EQ((std::vector<std::string>{"ok off", "2"}), s.Notes);
    std::string c = Peer(2307);
    EXPECT_NE(std::string::npos, c.find("value=2.000 type=1 len=36")) << c;
}

struct StateCase {
    const char* what;
    std::vector<int> rows;
    bool bConfirm, bReport, bTicket;
};

// Two rows disable Report; a row without a symbol enables nothing but Ticket and Auto Send.
TEST_F(OActiveCommandsTest, ButtonAndMenuStatesFollowTheSelection) {
    uint32_t a = Make(101, 'A'), b = Make(102, 'A'), c = Make(103, 'A', 0, "");
    for (uint32_t hOrder : {a, b, c}) {
        COmsOrder* o = Node<COmsOrder>(hOrder, OMS_KIND_ORDER);
        o->Executed.nExecuted = 100;
        RunOmsUpdateListeners(o);
    }
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
    const StateCase cases[] = {
        {"one row", {0}, true, true, true},
        {"two rows", {0, 1}, true, false, false},
        {"no symbol", {2}, false, false, true},
    };
    for (const StateCase& k : cases) {
        tdWinTableRec* o = t;
        WtClearSelection(o, 0);
        FocusRow(h, k.rows[0]);
        for (int p : k.rows) WtMarkRowSelected(o, 0, WtGetRowAt(o, 0, p), 1);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_ORDERS, WTN_SELCHANGED), (LPARAM)GetDlgItem(h, IDC_OA_ORDERS));
        EXPECT_EQ(k.bConfirm, IsWindowEnabled(GetDlgItem(h, IDC_OA_CONFIRM)) != 0) << k.what;
        EXPECT_EQ(k.bTicket, IsWindowEnabled(GetDlgItem(h, IDC_OA_TICKET)) != 0) << k.what;
        EXPECT_EQ(k.bTicket, IsWindowEnabled(GetDlgItem(h, IDC_OA_AUTOSEND)) != 0) << k.what;
        EXPECT_EQ(k.bReport, (WtGetMenuItemState(t, 0, OA_CMD_REPORT) & MF_GRAYED) == 0) << k.what;
        EXPECT_EQ(k.bConfirm, (WtGetMenuItemState(t, 0, OA_CMD_CONFIRM) & MF_GRAYED) == 0) << k.what;
    }
    // A click that only moves the focus counts the focus row.
    WtClearSelection(t, 0);
    FocusRow(h, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_OA_CONFIRM)));
    // The detail table's menu never confirms.
    EXPECT_NE(0u, WtGetMenuItemState(Table(h, IDC_OA_DETAILS), 0, OA_CMD_CONFIRM) & MF_GRAYED);
}

// A held execution: the Report button reports the selected detail row, the order table's menu
// every held detail of the order.
TEST_F(OActiveCommandsTest, ReportSendsTheHeldExecutions) {
    uint32_t hOrder = Make(101, '0');
    COmsDetail* pDetail = Node<COmsDetail>(Detail(hOrder, 101, 1, '1', '8', 100, "20.00", '1', OMS_MSG_HELD),
                                           OMS_KIND_DETAIL);
    ASSERT_NE(nullptr, pDetail);
    snprintf(pDetail->Msg.szSymbol, sizeof pDetail->Msg.szSymbol, "XYZ");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    tdWinTableRec* d = Table(h, IDC_OA_DETAILS);
    ASSERT_EQ(1, WtGet(d, WT_ROW_COUNT, 0, nullptr));
    tdWtCellPos pos = {0, 0, 0};
    WtSet(d, WT_CELL_FOCUS, 0, reinterpret_cast<INT_PTR>(&pos), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_DETAILS, WTN_FOCUSCHANGED), (LPARAM)GetDlgItem(h, IDC_OA_DETAILS));
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_OA_REPORT)));
    for (bool bMenu : {false, true}) {
        ASSERT_TRUE(m_pPeer->Ok("oms clear"));
        SentFrames().clear();
        if (bMenu) Menu(h, IDC_OA_ORDERS, OA_CMD_REPORT);
        else Click(h, IDC_OA_REPORT);
        std::string r = Peer(2304);
        EXPECT_NE(std::string::npos, r.find("report order=1101 detail=5001")) << bMenu << " " << r;
        int n = 0;
        for (const Sent& f : SentFrames()) n += f.nType == 2304;
        EXPECT_EQ(1, n) << bMenu;
    }
}

TEST_F(OActiveCommandsTest, TicketRefusedForACanceledOrder) {
    Make(101, '4', '4');
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    kdtest::ModalScript s;
    s.Add([&s] {
        HWND d = Shown("System Message");
        if (!d) return false;
        s.Notes.push_back(kdtest::Text(GetDlgItem(d, IDC_SYSMSG_LINE1)) + "/" + kdtest::Text(GetDlgItem(d, IDC_SYSMSG_LINE2)));
        PostMessageA(d, WM_COMMAND, IDOK, 0);
        return true;
    });
    ASSERT_TRUE(RunScript(s, [&] { Click(h, IDC_OA_TICKET); }));
    EXPECT_EQ((std::vector<std::string>{"This Order is Canceled or Rejected! [101]/No New Child Orders Can be Created."}),
              s.Notes);
}

// The menu switches keep their check marks in both tables' menus and log their state.
TEST_F(OActiveCommandsTest, MultiSelectionWarningAndCloseAfterTicketSwitch) {
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const bool bClose = CloseOrderEntrySetting;
    Menu(h, IDC_OA_DETAILS, OA_CMD_MULTI_WARN);
    EXPECT_TRUE(g_bOActiveMultiWarn);
    EXPECT_EQ(1, Count("OActive: Multi-Select warning ENABLED"));
    for (int nTable : {IDC_OA_ORDERS, IDC_OA_DETAILS})
        EXPECT_NE(0u, WtGetMenuItemState(Table(h, nTable), 0, OA_CMD_MULTI_WARN) & MF_CHECKED);
    Menu(h, IDC_OA_ORDERS, OA_CMD_MULTI_WARN);
    EXPECT_FALSE(g_bOActiveMultiWarn);
    EXPECT_EQ(1, Count("OActive: Multi-Select warning DISABLED"));
    EXPECT_EQ(0u, WtGetMenuItemState(Table(h, IDC_OA_ORDERS), 0, OA_CMD_MULTI_WARN) & MF_CHECKED);
    Menu(h, IDC_OA_ORDERS, OA_CMD_CLOSE_AFTER_TICKET);
    EXPECT_EQ(!bClose, CloseOrderEntrySetting);
    EXPECT_EQ(!bClose, (WtGetMenuItemState(Table(h, IDC_OA_DETAILS), 0, OA_CMD_CLOSE_AFTER_TICKET) & MF_CHECKED) != 0);
    CloseOrderEntrySetting = bClose;
}

TEST(OmsMultiSelectRows, TheTablesShareTenRows) {
    struct { int c, d, nC, nD; } cases[] = {{12, 8, 5, 5}, {2, 20, 2, 8}, {3, 0, 3, 0}, {0, 4, 0, 4}, {20, 20, 5, 5}};
    for (auto& k : cases) {
        int nC = -1, nD = -1;
        OmsMultiSelectShownRows(k.c, k.d, &nC, &nD);
        EXPECT_EQ(k.nC, nC) << k.c << "/" << k.d;
        EXPECT_EQ(k.nD, nD) << k.c << "/" << k.d;
    }
}

// With the warning on: all rows confirmable show no view; with one that is not, the view lists
// both kinds (their headers shaded from the dialog colour to white), its check box switches the
// warning off, and Cancel sends nothing.
TEST_F(OActiveCommandsTest, MultiSelectionConfirmation) {
    Make(101, 'A');
    Make(102, 'A');
    Make(103, 'A');
    Make(104, '2');
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    g_bOActiveMultiWarn = true;
    Select(h, {0, 1, 2});
    SentFrames().clear();
    Click(h, IDC_OA_CONFIRM);
    int n = 0;
    for (const Sent& f : SentFrames()) n += f.nType == 2301;
    EXPECT_EQ(3, n);

    Select(h, {0, 1, 2, 3});
    kdtest::ModalScript s;
    s.Add([&s] {
        HWND d = Shown("OMS Multi Selection Confirmation");
        if (!d) return false;
        s.Notes.push_back(kdtest::Text(GetDlgItem(d, IDC_MS_SUMMARY)));
        s.Notes.push_back(std::to_string(WtGet(WtFromWindow(GetDlgItem(d, IDC_MS_COMPAT)), WT_ROW_COUNT, 0, nullptr)) + "/" +
                          std::to_string(WtGet(WtFromWindow(GetDlgItem(d, IDC_MS_INCOMPAT)), WT_ROW_COUNT, 0, nullptr)));
        // Both tables' headers shade from the dialog colour to white.
        for (int nTable : {IDC_MS_COMPAT, IDC_MS_INCOMPAT}) {
            COLORREF pair[2] = {};
            WtGetColorPair(WtFromWindow(GetDlgItem(d, nTable)), WT_COLOR_HEADERGRAD, pair);
            s.Notes.push_back(pair[0] == GetSysColor(COLOR_BTNFACE) && pair[1] == RGB(255, 255, 255) ? "header" : "no header");
        }
        SendMessageA(GetDlgItem(d, IDC_MS_NOWARN), BM_CLICK, 0, 0);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(d, IDCANCEL));
        return true;
    });
    SentFrames().clear();
    ASSERT_TRUE(RunScript(s, [&] { Click(h, IDC_OA_CONFIRM); }));
    EXPECT_EQ((std::vector<std::string>{"Confirm Summary", "3/1", "header", "header"}), s.Notes);
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_FALSE(g_bOActiveMultiWarn);
}

int MaxCharWidth(HFONT hFont) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    TEXTMETRICA tm = {};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    return tm.tmMaxCharWidth;
}

// The frame's new font (5053) reaches both tables, each column scaled by the ratio of the
// fonts' widest characters, rounded to the nearest.
TEST_F(OActiveCommandsTest, ANewFontScalesEveryColumn) {
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    LOGFONTA lf = {};
    lf.lfHeight = -26;
    lf.lfWeight = FW_BOLD;
    strcpy(lf.lfFaceName, "Arial");
    HFONT hNew = CreateFontIndirectA(&lf);
    const int nNew = MaxCharWidth(hNew);
    DeleteObject(hNew);
    std::vector<std::vector<int>> expected;
    for (int nTable : {IDC_OA_ORDERS, IDC_OA_DETAILS}) {
        tdWinTableRec* t = Table(h, nTable);
        ASSERT_TRUE(t && t->panes[0] && t->panes[0]->colCount > 2);
        const int nOld = MaxCharWidth(t->font ? t->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        ASSERT_GT(nOld, 0);
        ASSERT_NE(nOld, nNew);
        expected.emplace_back();
        for (int i = 0; i < t->panes[0]->colCount; ++i) {
            const int n = t->panes[0]->cols[i].width * nNew;
            expected.back().push_back(n / nOld + (2 * (n % nOld) > nOld ? 1 : 0));
        }
    }
    SendMessageA(h, 5053, 0, reinterpret_cast<LPARAM>(&lf));
    int k = 0;
    for (int nTable : {IDC_OA_ORDERS, IDC_OA_DETAILS}) {
        tdWinTableRec* t = Table(h, nTable);
        for (int i = 0; i < t->panes[0]->colCount; ++i) EXPECT_EQ(expected[k][i], t->panes[0]->cols[i].width) << nTable << " " << i;
        LOGFONTA got = {};
        GetObjectA(t->font, sizeof got, &got);
        EXPECT_EQ(-26, got.lfHeight);
        ++k;
    }
}

// A parent row with a symbol carries its quote's bid, ask and last and follows them; a child row
// does not.
TEST_F(OActiveCommandsTest, ParentRowsFollowTheirQuote) {
    if (!QBuf) InitSymbolTable();
    char szSym[] = "QTA";
    const int nSym = SubscribeSymbol(szSym);
    ASSERT_TRUE(IsSymbolIndex(nSym));
    QBuf[nSym].fBid = 10.5f;
    QBuf[nSym].fAsk = 10.75f;
    QBuf[nSym].fLast = 10.625f;
    Make(101, 'A', 0, "QTA");
    Make(102, 'A', 0, "QTA", 0, 101);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
    auto Row = [t](int nPos) {
        OMSREC r = {};
        WtDo(t, WT_ROW_READAT, nPos, &r);
        return r;
    };
    ASSERT_EQ(2, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    EXPECT_EQ(101, Row(0).iOrderNo);
    EXPECT_EQ(10.5f, Row(0).fBid);
    EXPECT_EQ(10.75f, Row(0).fAsk);
    EXPECT_EQ(10.625f, Row(0).fLast);
    EXPECT_EQ(0.0f, Row(1).fBid);
    QBuf[nSym].fBid = 11.0f;
    NotifyRecordSubscribers(nSym);
    EXPECT_EQ(11.0f, Row(0).fBid);
    EXPECT_EQ(0.0f, Row(1).fBid);
}

// "Fonts and Colors" runs the shared dialogs over the tables' colours under the window's legend;
// what they give back reaches both tables: the entries, the grid colour of entry 18, the font.
TEST_F(OActiveCommandsTest, FontsAndColorsReachBothTables) {
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    static std::string s_seen;
    s_seen.clear();
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        s_seen = std::string(r->szItemFile) + "|" + r->szCaption + "|" + std::to_string(r->nBoldIndex) + "/" +
                 std::to_string(r->nItalicIndex);
        r->pParams->aText[1] = RGB(255, 0, 0);
        r->pParams->aBack[1] = RGB(0, 0, 64);
        r->pParams->aText[18] = RGB(0, 128, 0);
        snprintf(r->pParams->szFace, sizeof r->pParams->szFace, "%s", "Courier New");
        r->pParams->nFontHeight = 17;
        return 1;
    });
    Menu(h, IDC_OA_DETAILS, OA_CMD_FONTS);
    SetColorSetupStandIn(nullptr);
    EXPECT_EQ("OActive.tab|OMS Active Window: Setup Fonts and Colors|47/48", s_seen);
    for (int nTable : {IDC_OA_ORDERS, IDC_OA_DETAILS}) {
        tdWinTableRec* t = Table(h, nTable);
        EXPECT_EQ(RGB(255, 0, 0), (COLORREF)WtGetColorIndexColor(t, 1, 0)) << nTable;
        EXPECT_EQ(RGB(0, 0, 64), (COLORREF)WtGetColorIndexColor(t, 1, 1)) << nTable;
        COLORREF grid[2] = {};
        WtGetColorPair(t, WT_COLOR_GRID, grid);
        EXPECT_EQ(RGB(0, 128, 0), grid[0]) << nTable;
        LOGFONTA lf = {};
        GetObjectA(t->font, sizeof lf, &lf);
        EXPECT_STREQ("Courier New", lf.lfFaceName) << nTable;
        EXPECT_EQ(17, lf.lfHeight) << nTable;
    }    // The frame's 5007 puts the window's colours on both tables again.
    WtSetColorIndexColors(Table(h, IDC_OA_DETAILS), 1, RGB(1, 2, 3), RGB(4, 5, 6));
    SendMessageA(h, 5007, 0, 0);
    EXPECT_EQ(RGB(255, 0, 0), (COLORREF)WtGetColorIndexColor(Table(h, IDC_OA_DETAILS), 1, 0));
}

std::vector<int>* s_pFrameCommands = nullptr;
LRESULT CALLBACK FrameProc(HWND h, UINT u, WPARAM w, LPARAM l) {
    if (u == WM_COMMAND && s_pFrameCommands) s_pFrameCommands->push_back(LOWORD(w));
    return DefWindowProcA(h, u, w, l);
}
int s_nPrintDialogs = 0;
BOOL WINAPI NoPrinter(void*) {
    ++s_nPrintDialogs;
    return FALSE;
}

// A "View ..." item hands the event row's symbol to the frame with its command; Print Tables
// prints the order table and then the detail table.
TEST_F(OActiveCommandsTest, ViewItemsAndPrintTables) {
    Make(101, 'A', 0, "VWX");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    HWND hFrame = CreateWindowExA(0, "STATIC", "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc));
    std::vector<int> commands;
    s_pFrameCommands = &commands;
    char szSymbol[32] = "old";
    g_Host.hFrame = hFrame;
    g_Host.pszCommandSymbol = szSymbol;
    Menu(h, IDC_OA_ORDERS, OA_CMD_VIEW_CHART);
    EXPECT_EQ(std::vector<int>{OA_CMD_VIEW_CHART}, commands);
    EXPECT_STREQ("VWX", szSymbol);
    s_pFrameCommands = nullptr;
    g_Host.hFrame = nullptr;
    g_Host.pszCommandSymbol = nullptr;
    DestroyWindow(hFrame);

    WtPrintCalls calls = {StartDocA, StartPage, EndPage, EndDoc, NoPrinter};
    WtSetPrintCalls(&calls);
    s_nPrintDialogs = 0;
    SendMessageA(h, WM_COMMAND, OA_CMD_PRINT_TABLES, 0);
    WtSetPrintCalls(nullptr);
    EXPECT_EQ(2, s_nPrintDialogs);
}

// The OT menu list starts with "<Trade Defaults>" and lists the order-ticket menus; a focused row
// chooses the menu of its symbol's market.
TEST_F(OActiveCommandsTest, TheOtMenuListChoosesTheRowsMarket) {
    if (!QBuf) InitSymbolTable();
    OtMenuItem item = {};
    snprintf(item.szName, sizeof item.szName, "%s", "BIGBOARD");
    snprintf(item.szExchTypeDefault, sizeof item.szExchTypeDefault, "%s", "NYSE");
    ASSERT_NE(nullptr, AddOrUpdateOtMenuItem(item));
    snprintf(item.szName, sizeof item.szName, "%s", "SCREEN");
    snprintf(item.szExchTypeDefault, sizeof item.szExchTypeDefault, "%s", "NASDAQ");
    ASSERT_NE(nullptr, AddOrUpdateOtMenuItem(item));
    char szSym[] = "MKTA";
    const int nSym = SubscribeSymbol(szSym);
    ASSERT_TRUE(IsSymbolIndex(nSym));
    QBuf[nSym].cExchange = 15;
    Make(101, 'A', 0, "MKTA");
    Make(102, 'A', 0, "XYZ");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    HWND hList = GetDlgItem(h, IDC_OA_OTMENU);
    auto Item = [hList](int i) {
        char sz[1100] = "";
        SendMessageA(hList, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        return std::string(sz);
    };
    EXPECT_EQ("<Trade Defaults>", Item(0));
    FocusRow(h, 1);
    EXPECT_EQ("<Trade Defaults>", Item((int)SendMessageA(hList, CB_GETCURSEL, 0, 0)));
    FocusRow(h, 0);
    EXPECT_EQ("SCREEN", Item((int)SendMessageA(hList, CB_GETCURSEL, 0, 0)));
    FocusRow(h, 1);
    EXPECT_EQ("<Trade Defaults>", Item((int)SendMessageA(hList, CB_GETCURSEL, 0, 0)));
}

// "Link to Group" takes the letter of the link setup dialog: both tables' items read "Linked to
// Group  C", checked, and the settings the frame asks for (5096) keep the letter's code.
TEST_F(OActiveCommandsTest, LinkToGroupNamesTheLetterAndIsKept) {
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const char cWas = g_cOActiveLinkGroup;
    g_Host.pfnShowLinkSetupDialog = [](HWND) { return (int)'C'; };
    Menu(h, IDC_OA_DETAILS, OA_CMD_LINK_GROUP);
    g_Host.pfnShowLinkSetupDialog = nullptr;
    for (int nTable : {IDC_OA_ORDERS, IDC_OA_DETAILS}) {
        char sz[64] = "";
        WtGetMenuItemText(Table(h, nTable), 0, OA_CMD_LINK_GROUP, sz, sizeof sz);
        EXPECT_STREQ("Linked to Group  C", sz) << nTable;
        EXPECT_NE(0u, WtGetMenuItemState(Table(h, nTable), 0, OA_CMD_LINK_GROUP) & MF_CHECKED) << nTable;
    }
    SendMessageA(h, 5096, 0, 0);
    EXPECT_NE(std::string::npos, kdtest::ReadWholeFile("OActive.oms").find("Link Group            = 67\n"));
    g_cOActiveLinkGroup = cWas;
}

// Free-floating windows: at opening the frame's menu hook runs twice (the menu as it stands), and
// a kept "Show Menu" shows the menu; "Show/Hide Menu" heads both tables' menus and grows or shrinks
// the window by the menu's height. The order and detail tables' headers shade from the dialog
// colour to white at opening and again with "Reset Defaults".
TEST_F(OActiveCommandsTest, ShowHideMenuAndTheHeaderColours) {
    static HMENU s_hViewMenu;
    static int s_nHooks;
    s_hViewMenu = CreateMenu();
    AppendMenuA(s_hViewMenu, MF_STRING, 100, "File");
    s_nHooks = 0;
    g_Host.pfnOnViewActivate = [](HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM) {
        if (uMsg == WM_COMMAND && LOWORD(wParam) == OMS_CMD_SHOW_MENU) {
            ++s_nHooks;
            SetMenu(hWnd, GetMenu(hWnd) ? nullptr : s_hViewMenu);
        }
        return 0;
    };
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(2, s_nHooks);
    EXPECT_EQ(nullptr, GetMenu(h));
    auto Header = [h](int nTable) {
        COLORREF pair[2] = {};
        WtGetColorPair(Table(h, nTable), WT_COLOR_HEADERGRAD, pair);
        return std::make_pair(pair[0], pair[1]);
    };
    const auto want = std::make_pair(GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255));
    for (int nTable : {IDC_OA_ORDERS, IDC_OA_DETAILS}) {
        EXPECT_EQ(want, Header(nTable)) << nTable;
        char sz[64] = "";
        WtGetMenuItemText(Table(h, nTable), 0, OMS_CMD_SHOW_MENU, sz, sizeof sz);
        EXPECT_STREQ("Show/Hide Menu", sz) << nTable;
        WtSetColorPair(Table(h, nTable), WT_COLOR_HEADERGRAD, 2, RGB(200, 0, 0), RGB(0, 0, 0));
    }
    Menu(h, IDC_OA_ORDERS, OA_CMD_RESET_TABLE);
    for (int nTable : {IDC_OA_ORDERS, IDC_OA_DETAILS}) EXPECT_EQ(want, Header(nTable)) << nTable;

    RECT rc;
    GetWindowRect(h, &rc);
    const int nHeight = rc.bottom - rc.top;
    Menu(h, IDC_OA_DETAILS, OMS_CMD_SHOW_MENU);
    EXPECT_EQ(s_hViewMenu, GetMenu(h));
    GetWindowRect(h, &rc);
    EXPECT_EQ(nHeight + GetSystemMetrics(SM_CYMENU), rc.bottom - rc.top);
    SendMessageA(h, 5096, 0, 0);
    EXPECT_NE(std::string::npos, kdtest::ReadWholeFile("OActive.oms").find("Show Menu             = 1\n"));
    DestroyWindow(h);

    s_hViewMenu = CreateMenu();
    s_nHooks = 0;
    h = Open();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(3, s_nHooks);
    EXPECT_EQ(s_hViewMenu, GetMenu(h));
    DestroyWindow(h);
}

std::vector<std::string>* s_pHandOffs = nullptr;
void CatchHandOff(const char* pszSymbol, char cLetter) {
    if (s_pHandOffs) s_pHandOffs->push_back(std::string(pszSymbol) + ":" + cLetter);
}

// With a link group set, the focused order's symbol goes to the group's letter timer (not when a
// right click moved the focus), and so does a row pressed with the left button; without a group
// nothing goes. A row dragged out of the order table is dragged as its symbol.
TEST_F(OActiveCommandsTest, TheFocusedRowsSymbolGoesToTheLinkGroup) {
    Make(101, 'A', 0, "LNKA");
    Make(102, 'A', 0, "LNKB");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const char cWas = g_cOActiveLinkGroup;
    std::vector<std::string> handOffs;
    s_pHandOffs = &handOffs;
    g_Host.pfnSetLetterTimer = CatchHandOff;
    tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
    g_cOActiveLinkGroup = 0;
    FocusRow(h, 0);
    EXPECT_TRUE(handOffs.empty());
    g_cOActiveLinkGroup = 'D';
    t->lastAction = 6;
    FocusRow(h, 1);
    t->lastAction = 8;
    FocusRow(h, 0);
    t->lastAction = 6;
    t->eventCell.pane = 0;
    t->eventCell.row = WtGetRowAt(t, 0, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_ORDERS, WTN_LBUTTONDOWN), (LPARAM)t->hwnd);
    auto Symbol = [t](int nPos) {
        OMSREC r = {};
        WtDo(t, WT_ROW_READAT, nPos, &r);
        return std::string(r.szSymbol, strnlen(r.szSymbol, sizeof r.szSymbol));
    };
    const std::string kFirst = Symbol(0), kSecond = Symbol(1);
    EXPECT_NE(kFirst, kSecond);
    // Setting the focus may notify as well: a repeat of the same hand-off counts once.
    handOffs.erase(std::unique(handOffs.begin(), handOffs.end()), handOffs.end());
    EXPECT_EQ((std::vector<std::string>{kSecond + ":D", kFirst + ":D"}), handOffs);
    g_Host.pfnSetLetterTimer = nullptr;
    s_pHandOffs = nullptr;
    g_cOActiveLinkGroup = cWas;

    uint8_t* pOptions = WtGetOptionBlock(t);
    ASSERT_NE(nullptr, pOptions);
    EXPECT_EQ(1, pOptions[10]) << "the table reports a drag out of it";
    g_DragDropMgr.ClearItems();
    t->dragStart = {0, 1, 0};
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_ORDERS, WTN_DRAGOUT), (LPARAM)t->hwnd);
    ASSERT_EQ(1, g_DragDropMgr.ItemCount());
    EXPECT_EQ(DRAG_SYMBOL, g_DragDropMgr.Kind());
    EXPECT_EQ(kSecond, g_DragDropMgr.FirstSymbol());
    g_DragDropMgr.ClearItems();
}

// Without a live child order in the Portfolio window's Pending Orders table, Cancel and Cancel /
// Replace stay grey and, run all the same, say so.
TEST_F(OActiveCommandsTest, CancelWithoutALiveChildOrder) {
    Make(101, 'A');
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
    EXPECT_NE(0u, WtGetMenuItemState(t, 0, OA_CMD_CANCEL) & MF_GRAYED);
    EXPECT_NE(0u, WtGetMenuItemState(t, 0, OA_CMD_CXLREP) & MF_GRAYED);
    g_bStressMode = true;
    SentFrames().clear();
    Menu(h, IDC_OA_ORDERS, OA_CMD_CANCEL);
    Menu(h, IDC_OA_ORDERS, OA_CMD_CXLREP);
    EXPECT_EQ(2, Count("Message Box(ERROR):Order is no longer valid for Cancel/Replace"));
    EXPECT_TRUE(SentFrames().empty());
}

// The link refuses the sends: the action logs each and shows its box once.
TEST_F(OActiveCommandsTest, ARefusedSendIsReportedOnce) {
    Make(101, 'A');
    Make(102, 'A');
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0, 1});
    kdtest::StopSlot(CON_OMS);
    g_bStressMode = true; // the box is logged, not shown
    Click(h, IDC_OA_CONFIRM);
    EXPECT_EQ(1, Count(kOmsRequestNotSent));
    EXPECT_EQ(1, Count("OMS request 2301 for order 101 not sent"));
    EXPECT_EQ(1, Count("OMS request 2301 for order 102 not sent"));
}

// A right click outside the order and detail tables opens the window's own menu: the tables'
// items in their order with Sort, Find, Preferences and the order actions greyed, "Columns"
// greyed, the switches checked and the group named; over the quick view "Columns" (1020) is
// there and "Reset Defaults" is 1030. A right click over the order table opens none.
TEST_F(OActiveCommandsTest, RightClickOutsideTheTablesOpensTheWindowsMenu) {
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const bool bFree = g_Host.bFreeWindows;
    const char cWas = g_cOActiveLinkGroup;
    g_Host.bFreeWindows = false;
    g_cOActiveLinkGroup = 'E';
    g_bOActiveMultiWarn = true;
    RECT rc;
    GetWindowRect(h, &rc);
    struct Seen {
        std::string items;
        UINT uColumns = 0, uReset = 0;
    };
    auto RightClick = [&](HWND hFrom) {
        Seen seen;
        kdtest::ModalScript s;
        s.Add([&seen] {
            HWND hMenu = kdtest::FindThreadWindow("#32768", nullptr);
            if (!hMenu || !IsWindowVisible(hMenu)) return false;
            HMENU m = (HMENU)SendMessageA(hMenu, MN_GETHMENU, 0, 0);
            seen.items = MenuItems(m);
            seen.uColumns = GetMenuState(m, OA_CMD_COLUMNS_QV, MF_BYCOMMAND);
            seen.uReset = GetMenuState(m, OA_CMD_RESET_QV, MF_BYCOMMAND);
            EndMenu();
            return true;
        });
        SendMessageA(h, WM_CONTEXTMENU, (WPARAM)hFrom, MAKELPARAM(rc.left + 20, rc.top + 40));
        return seen;
    };
    const std::string kHead = "OT Menu Setup|View ...[&Chart|&Level II (Nasd II)|&News|&Quick Quote|&Time&&Sales]|"
                              "Enable Multi-Selection Warning*|Close Order Entry after Ticket";
    const std::string kTail = "|Linked to Group  E*||Sort ...-|Find ...-|Preferences ...-||Cancel-|Cancel / Replace-||"
                              "Confirm-|Reject-|Release-|Auto Send-|Ticket-|Report-|Commission Override-|"
                              "Link Child Orders...-|View Link Order Summary||Setup ...[";
    const std::string kClose = CloseOrderEntrySetting ? "*" : "";
    Seen w = RightClick(h);
    EXPECT_EQ(kHead + kClose + kTail + "Columns-|Fonts and Colors||Reset Defaults]", w.items);
    EXPECT_EQ((UINT)-1, w.uReset) << "1026 outside the quick view";
    Seen q = RightClick(GetDlgItem(h, IDC_OA_QVMODEL));
    EXPECT_EQ(kHead + kClose + kTail + "Columns|Fonts and Colors||Reset Defaults]", q.items);
    EXPECT_NE((UINT)-1, q.uColumns);
    EXPECT_NE((UINT)-1, q.uReset) << "1030 over the quick view";
    EXPECT_EQ("", RightClick(GetDlgItem(h, IDC_OA_ORDERS)).items);
    g_Host.bFreeWindows = true;
    EXPECT_EQ(0u, RightClick(h).items.find("Show/Hide Menu|OT Menu Setup|"));
    g_Host.bFreeWindows = bFree;
    g_cOActiveLinkGroup = cWas;
}

} // namespace
} // namespace omstest
