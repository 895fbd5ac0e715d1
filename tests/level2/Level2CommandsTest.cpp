// The Level II window's ticket commands and hot keys on a frame-like desktop: the size
// shorthands and their bound, the spin steps, the wheel over Price, the key texts of the Level II
// rules, the look-up order of stored definitions, hot keys that fill the ticket, and hot keys
// and hot buttons whose orders the peer decodes.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "DesktopSession.h"
#include "Level2CommandsFixture.h"
#include "Level2Session.h"
#include "feed/Feed.h"
#include "frame/FrameQuoteHost.h"
#include "frame/FrameStubs.h"
#include "frame/HotKeys.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2.h"
#include "level2/Level2Commands.h"
#include "level2/Level2Data.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Window.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "orders/OrdersFixture.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/level2_ids.h"
#include "../../resources/toolkit_ids.h"

using namespace kdtest;

namespace {

TEST(Level2SizeText, ShorthandsExpandWithinTheSpinnersRange) {
    struct Case {
        const char* pszIn;
        bool bChanged;
        const char* pszOut;
    } kCases[] = {
        {"5k", true, "5000"}, {"2h", true, "200"}, {"3K", true, "3000"}, {"7H", true, "700"},
        {" 12k ", true, "12000"}, {"999999k", true, "999999000"},
        // A product past 999,999,999 would wrap: the text stays as typed.
        {"5000000k", false, "5000000k"}, {"99999999999k", false, "99999999999k"},
        {"100", false, "100"}, {"k", false, "k"}, {"1.5k", false, "1.5k"}, {"", false, ""},
    };
    for (const Case& c : kCases) {
        char sz[32];
        EXPECT_EQ(ExpandSizeShorthand(c.pszIn, sz, sizeof sz), c.bChanged) << c.pszIn;
        EXPECT_STREQ(sz, c.pszOut) << c.pszIn;
    }
}

TEST(Level2SizeText, ReserveTextsByInstallationType) {
    struct Case {
        const char* pszIn;
        int nType;
        const char* pszOut;
    } kCases[] = {
        {"-5", 0, ""}, {"-1k", 3, ""}, {"5k", 0, "5000"}, {"2h", 99, "200"},
        {"0", 3, "Full"}, {"0", 99, "Full"}, {"0", 120, "Full"}, {"0", 125, "Full"}, {"0", 137, "Full"},
        {"0", 140, "Full"}, {"0", 0, "0"}, {"0", 1, "0"}, {"0", 6, "0"}, {"Full", 3, "Full"},
    };
    for (const Case& c : kCases) {
        char sz[32];
        NormalizeReserveText(c.pszIn, c.nType, sz, sizeof sz);
        EXPECT_STREQ(sz, c.pszOut) << c.pszIn << " on type " << c.nType;
    }
}

TEST(Level2SizeText, SpinStepsKeepTheSizePositiveAndCapped) {
    EXPECT_EQ(SizeStepDown(100, 100), 100) << "down from the step gives the step";
    EXPECT_EQ(SizeStepDown(0, 0), 0) << "with a step of 0, 0";
    EXPECT_EQ(SizeStepDown(350, 100), 250);
    EXPECT_EQ(SizeStepDown(30, 100), 30);
    bool bCapped = true;
    EXPECT_EQ(SizeStepUp(400, 100, 1000, &bCapped), 500);
    EXPECT_FALSE(bCapped);
    EXPECT_EQ(SizeStepUp(950, 100, 1000, &bCapped), 1000);
    EXPECT_TRUE(bCapped);
    EXPECT_EQ(SizeStepUp(950, 100, 0, &bCapped), 1050) << "no maximum set";
    EXPECT_EQ(SizeStepUp(kL2MaxSizeValue, 100, 0, &bCapped), kL2MaxSizeValue);
}

TEST(Level2KeyText, TheLevel2RulesOfTheKeyTextBuilder) {
    struct Case {
        UINT uVk;
        bool bShift, bCtrl, bAlt;
        const char* pszText;  // null: no hot key
    } kCases[] = {
        {VK_F5, false, true, false, "CTL-F5"},
        {VK_F5, false, false, false, "+000F5"},
        {'A', true, false, false, "SFT+A"},
        {'A', true, true, false, "+SFTA"},
        {VK_LEFT, false, false, true, "ALT+LARROW"},
        {VK_OEM_3, false, false, false, "+000~"},
        {VK_OEM_3, false, false, true, "ALT+~"},
        {VK_OEM_3, true, false, true, "~"},
        {VK_OEM_3, true, false, false, "SFT+~"},
        {VK_NUMPAD5, false, true, false, "CTL-5"},
        {VK_NUMPAD0, true, true, false, "+SFT0"},
        {VK_ESCAPE, true, false, false, "ESC"},
        {'A', false, false, false, nullptr},
        {'A', false, false, true, nullptr},
        {VK_NUMPAD5, false, false, false, nullptr},
    };
    for (const Case& c : kCases) {
        char sz[32];
        bool b = BuildHotKeyText(c.uVk, c.bShift, c.bCtrl, c.bAlt, sz, sizeof sz, true);
        EXPECT_EQ(b, c.pszText != nullptr) << c.uVk;
        EXPECT_STREQ(sz, c.pszText ? c.pszText : "") << c.uVk;
    }
    // Without the flag the keypad keeps its own codes and 192 is no "~".
    char sz[32];
    ASSERT_TRUE(BuildHotKeyText(VK_OEM_3, false, true, false, sz, sizeof sz));
    EXPECT_STRNE(sz, "CTL-~");
    EXPECT_FALSE(BuildHotKeyText(VK_OEM_3, false, false, false, sz, sizeof sz));
}

TEST_F(Level2Commands, SizeFieldsExpandOnLeavingAndReserveReadsFull) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "5k");
    Notify(h, IDC_L2_VOLUME, EN_KILLFOCUS);
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "5000");
    SetDlgItemTextA(h, IDC_L2_VOLUME, "5000000k");
    Notify(h, IDC_L2_VOLUME, EN_KILLFOCUS);
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "5000000k") << "a wrapping product is left as typed";
    SetDlgItemTextA(h, IDC_L2_RANDOM_RESERVE, "2h");
    Notify(h, IDC_L2_RANDOM_RESERVE, EN_KILLFOCUS);
    EXPECT_EQ(Field(h, IDC_L2_RANDOM_RESERVE), "200");
    g_Host.nInstallType = 3;
    for (auto c : {std::make_pair("-4", ""), std::make_pair("0", "Full"), std::make_pair("2h", "200")}) {
        SetDlgItemTextA(h, IDC_L2_RESERVE, c.first);
        Notify(h, IDC_L2_RESERVE, EN_KILLFOCUS);
        EXPECT_EQ(Field(h, IDC_L2_RESERVE), c.second) << c.first;
    }
}

TEST_F(Level2Commands, VolumeSpinsByTheIncrementAndStopsAtTheMaximum) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    ASSERT_NE(d, nullptr);
    d->fVolumeIncrement = 100;
    EnableWindow(GetDlgItem(h, IDC_L2_VOLUME), TRUE);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    SendMessageA(h, WM_COMMAND, 6575, 0);
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "100") << "down from the step gives the step";
    SendMessageA(h, WM_COMMAND, 6574, 0);
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "200");
    EXPECT_TRUE(Logged("Click Volume Up set too 200"));
    EXPECT_TRUE(Logged("Click Volume Down set too 100"));
}

TEST_F(Level2Commands, PriceSpinsAndTheWheelStepOneTick) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    // A limit order: the ticket itself enables Price.
    HWND hType = GetDlgItem(h, IDC_L2_ORDER_TYPE);
    ASSERT_GE(SendMessageA(hType, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("LMT")), 0);
    Notify(h, IDC_L2_ORDER_TYPE, CBN_SELCHANGE);
    PumpPending();
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_L2_PRICE)));
    // The profile's tick step of one cent.
    float fTick = 0.01f;
    uint32_t uSavedTick = Level2TradeDefaults.Flat.n480;
    memcpy(&Level2TradeDefaults.Flat.n480, &fTick, sizeof fTick);
    SetDlgItemTextA(h, IDC_L2_PRICE, "10.00");
    SendMessageA(h, WM_COMMAND, 6572, 0);
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "10.01");
    SendMessageA(h, WM_COMMAND, 6573, 0);
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "10.00");
    EXPECT_TRUE(Logged("Click Price Up set too 10.01"));
    RECT rc;
    GetWindowRect(GetDlgItem(h, IDC_L2_PRICE), &rc);
    LPARAM pt = MAKELPARAM(rc.left + 2, rc.top + 2);
    SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), pt);
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "10.02") << "one tick a notch";
    SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), pt);
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "10.01");
    // Away from Price the wheel leaves it.
    SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(rc.right + 400, rc.bottom + 400));
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "10.01");
    // A disabled Price does not step.
    EnableWindow(GetDlgItem(h, IDC_L2_PRICE), FALSE);
    SendMessageA(h, WM_COMMAND, 6572, 0);
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "10.01");
    Level2TradeDefaults.Flat.n480 = uSavedTick;
}

TEST_F(Level2Commands, DefinitionsAreLookedUpByMarketThenAlone) {
    tdWindowStateRec r;
    EXPECT_FALSE(FindLevel2HotKey("CTL-F5", m_nIbm, 15, &r, nullptr)) << "none stored";
    Store("CTL-F5", Definition({{61, 1}}, "1.00"));
    Store("CTL-F5Listed", Definition({{61, 1}}, "2.00"));
    Store("CTL-F5OTC", Definition({{61, 1}}, "3.00"));
    // 93 zero words count as missing.
    Store("CTL-F6Listed", Definition({}));
    Store("CTL-F6", Definition({{95, 1}}, "6.00"));
    struct Case {
        const char* pszKey;
        int nMarket;
        const char* pszFound;
        const char* pszPrice;
    } kCases[] = {
        {"CTL-F5", 15, "CTL-F5Listed", "2.00"}, {"CTL-F5", 13, "CTL-F5Listed", "2.00"},
        {"CTL-F5", 11, "CTL-F5OTC", "3.00"}, {"CTL-F5", 27, "CTL-F5OTC", "3.00"},
        {"CTL-F5", 1, "CTL-F5", "1.00"}, {"CTL-F6", 14, "CTL-F6", "6.00"},
    };
    for (const Case& c : kCases) {
        char szFound[48] = "";
        ASSERT_TRUE(FindLevel2HotKey(c.pszKey, m_nIbm, c.nMarket, &r, szFound)) << c.pszKey << c.nMarket;
        EXPECT_STREQ(szFound, c.pszFound);
        EXPECT_STREQ(r.HotKey.szLmtPrice, c.pszPrice);
    }
}

TEST_F(Level2Commands, KeysFillTheTicketAndUnknownKeysAreLogged) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    Store("+000F5", Definition({{64, 1}}));
    Store("+000F6", Definition({{65, 1}}));
    Store("+000F7", Definition({{61, 1}}, "12.34"));
    Store("+000F8", Definition({{58, 1}}));
    Store("+000F9", Definition({{75, 3}}));
    Store("+000F10", Definition({{73, 1}}));
    struct Case {
        UINT uVk;
        const char* pszPrice;
    } kCases[] = {{VK_F5, "10.00"}, {VK_F6, "10.05"}, {VK_F7, "12.34"}, {VK_F9, "10.02"}, {VK_F8, ""}};
    for (const Case& c : kCases) {
        PressKey(h, IDC_L2_VOLUME, c.uVk);
        ASSERT_TRUE(PumpUntil([&] { return Field(h, IDC_L2_PRICE) == c.pszPrice; }, 5000))
            << c.uVk << " gave " << Field(h, IDC_L2_PRICE);
    }
    EXPECT_TRUE(Logged("Executing Hot Key CTL-+000F5"));
    // 73 is a definition that does nothing; a key without one only logs.
    PressKey(h, IDC_L2_VOLUME, VK_F10);
    PressKey(h, IDC_L2_VOLUME, VK_F11);
    ASSERT_TRUE(PumpUntil([] { return Logged("Hot Key Not Found +000F11"); }, 5000));
    EXPECT_TRUE(Logged("Executing Hot Key CTL-+000F10"));
    EXPECT_FALSE(Logged("Hot Key Not Found +000F10"));
}

// Bid and ask keys write the quote as the symbol shows its prices; Enter commits the field being
// edited (a size shorthand expands, a typed symbol is taken) and leaves the focus where it was.
TEST_F(Level2Commands, BidAskKeysTakeThePriceFormatAndEnterCommitsTheField) {
    tdQBufRec& q = QBuf[m_nIbm];
    q.uiFormat = 0x400;  // four decimals
    q.fBid = 10.0525f;
    q.fAsk = 10.0575f;
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    Store("+000F5", Definition({{64, 1}}));
    Store("+000F6", Definition({{65, 1}}));
    PressKey(h, IDC_L2_VOLUME, VK_F5);
    ASSERT_TRUE(PumpUntil([&] { return Field(h, IDC_L2_PRICE) == "10.0525"; }, 5000)) << Field(h, IDC_L2_PRICE);
    PressKey(h, IDC_L2_VOLUME, VK_F6);
    ASSERT_TRUE(PumpUntil([&] { return Field(h, IDC_L2_PRICE) == "10.0575"; }, 5000)) << Field(h, IDC_L2_PRICE);

    SetDlgItemTextA(h, IDC_L2_VOLUME, "2k");
    PressKey(h, IDC_L2_VOLUME, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return Field(h, IDC_L2_VOLUME) == "2000"; }, 5000)) << Field(h, IDC_L2_VOLUME);
    EXPECT_EQ(GetFocus(), GetDlgItem(h, IDC_L2_VOLUME));
    SetDlgItemTextA(h, IDC_L2_SYMBOL, "MSFT");
    PressKey(h, IDC_L2_SYMBOL, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return strcmp(Level2DataOf(h)->szSymbol, "MSFT") == 0; }, 5000)) << Level2DataOf(h)->szSymbol;
    EXPECT_EQ(GetFocus(), GetDlgItem(h, IDC_L2_SYMBOL));
}

TEST_F(Level2CommandsPeer, HotKeysAndHotButtonsPlaceOrders) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    Store("+000F5", Definition({{64, 1}, {22, 1}}, "", "100"));
    Store("+000F6", Definition({{65, 1}, {23, 1}}, "", "100"));
    Store("+000F7", Definition({{61, 1}, {26, 1}}, "10.50", "100"));
    Store("BUT+2", Definition({{64, 1}, {22, 1}}, "", "100"));
    struct Case {
        UINT uVk;  // 0: hot button 2
        int nAction;
        const char* pszPrice;
    } kCases[] = {{VK_F5, 1, "10"}, {VK_F6, 2, "10.05"}, {VK_F7, 3, "10.5"}, {0, 1, "10"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.uVk);
        std::string sent = NextOrder([&] {
            if (c.uVk) PressKey(h, IDC_L2_VOLUME, c.uVk);
            else SendMessageA(h, WM_COMMAND, MAKEWPARAM(9065, BN_CLICKED), 0);
        });
        EXPECT_TRUE(Has(sent, "symbol=IBM")) << sent;
        EXPECT_TRUE(Has(sent, "shares=100")) << sent;
        EXPECT_TRUE(Has(sent, "action=" + std::to_string(c.nAction))) << sent;
        EXPECT_TRUE(Has(sent, std::string("price=") + c.pszPrice)) << sent;
    }
}

} // namespace

namespace kdtest {
namespace {

// A hot key of action 22 queues exactly one order on the account's slot a press; a press whose
// order a check refuses (a price of more than four decimals) queues none and says why. The price
// the key sets is in the ticket's price box once the key is handled, and while the refusal is up.
TEST_F(Level2CommandsPeer, AHotKeyQueuesOneOrderAPressAndNoneWhenACheckRefuses) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    for (const char* pszPrice : {"10.51", "10.52", "10.53"}) {
        SCOPED_TRACE(pszPrice);
        Store("+000F5", Definition({{61, 1}, {22, 1}}, pszPrice, "100"));
        int nBefore = g_ConPort[CON_MONITOR].Stats.nMsgsOut;
        std::string sent = NextOrder([&] { PressKey(h, IDC_L2_VOLUME, VK_F5); });
        EXPECT_EQ(nBefore + 1, g_ConPort[CON_MONITOR].Stats.nMsgsOut) << "one message a press";
        EXPECT_TRUE(Has(sent, "symbol=IBM")) << sent;
        EXPECT_TRUE(Has(sent, "action=1")) << sent;
        EXPECT_EQ(pszPrice, Text(GetDlgItem(h, IDC_L2_PRICE)));
    }
    Store("+000F5", Definition({{61, 1}, {22, 1}}, "10.12345", "100"));
    s_messages.clear();
    s_hPriceShown = GetDlgItem(h, IDC_L2_PRICE);
    int nBefore = g_ConPort[CON_MONITOR].Stats.nMsgsOut;
    PressKey(h, IDC_L2_VOLUME, VK_F5);
    ASSERT_TRUE(PollUntil([] { return !s_messages.empty(); }, 20000));
    EXPECT_EQ(nBefore, g_ConPort[CON_MONITOR].Stats.nMsgsOut) << "a refused order sends nothing";
    EXPECT_EQ("Price is greater than 4 decimals!", s_messages[0]);
    EXPECT_EQ("10.12345", s_priceShown);
    s_hPriceShown = nullptr;
}

// Labels and lists of the ticket moved by their window handles between presses (neither the
// ticket nor its readers told) are seen by the next press, which puts them back as it left them,
// also after presses that found the ticket as they left it.
TEST_F(Level2CommandsPeer, AHotKeySeesLabelsAndListsMovedBehindTheTicketsBack) {
    lstrcpynA(g_aRoutes[0].aszExpirations[1], "IOC", ROUTE_TEXT);
    g_aRoutes[0].anExpirationMasks[1] = -1;
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    const int kLabels[] = {IDC_L2_STOP_LABEL, IDC_L2_VOLUME_LABEL, IDC_L2_PRICE_LABEL};
    const int kLists[] = {IDC_L2_VOLUME_TYPE, IDC_L2_TIF, IDC_L2_DISP_LIST};
    auto state = [&] {
        std::string st;
        for (int nId : kLabels) st += Text(GetDlgItem(h, nId)) + "|";
        for (int nId : kLists)
            st += std::to_string(SendDlgItemMessageA(h, nId, CB_GETCOUNT, 0, 0)) + "/" +
                  std::to_string(SendDlgItemMessageA(h, nId, CB_GETCURSEL, 0, 0)) + "|";
        return st;
    };
    int nPress = 0;
    auto press = [&] {
        char szPrice[16];
        snprintf(szPrice, sizeof szPrice, "10.%d%d", 5 + nPress / 9, 1 + nPress % 9);
        ++nPress;
        Store("+000F5", Definition({{61, 1}, {22, 1}}, szPrice, "100"));
        std::string sent = NextOrder([&] { PressKey(h, IDC_L2_VOLUME, VK_F5); });
        EXPECT_TRUE(Has(sent, std::string("price=") + szPrice)) << sent;
    };
    press();
    press();
    const std::string left = state();
    struct Move {
        const char* pszWhat;
        void (*pfnMove)(HWND);
    } kMoves[] = {
        {"stop label", [](HWND t) { SetWindowTextA(GetDlgItem(t, IDC_L2_STOP_LABEL), "Moved"); }},
        {"volume label", [](HWND t) { SendMessageA(GetDlgItem(t, IDC_L2_VOLUME_LABEL), WM_SETTEXT, 0, (LPARAM) "Moved"); }},
        {"price label", [](HWND t) { SetWindowTextA(GetDlgItem(t, IDC_L2_PRICE_LABEL), "Moved"); }},
        {"volume types", [](HWND t) { SendDlgItemMessageA(t, IDC_L2_VOLUME_TYPE, CB_ADDSTRING, 0, (LPARAM) "Moved"); }},
        {"times in force", [](HWND t) { SendDlgItemMessageA(t, IDC_L2_TIF, CB_INSERTSTRING, 0, (LPARAM) "Moved"); }},
        {"time in force", [](HWND t) { SendDlgItemMessageA(t, IDC_L2_TIF, CB_SETCURSEL, 1, 0); }},
        {"display modes", [](HWND t) { SendDlgItemMessageA(t, IDC_L2_DISP_LIST, CB_ADDSTRING, 0, (LPARAM) "Moved"); }},
    };
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.pszWhat);
        press();  // from the state it left: in place
        ASSERT_EQ(left, state());
        m.pfnMove(h);
        ASSERT_NE(left, state());
        press();
        EXPECT_EQ(left, state());
    }
}

// A hot key puts the ticket's order-type fields back on every press: a time in force chosen in
// the list without the window being told goes back to the route's default with the next press,
// also after presses that found the ticket as they left it.
TEST_F(Level2CommandsPeer, AHotKeyPutsTheOrderTypeFieldsBackOnEveryPress) {
    lstrcpynA(g_aRoutes[0].aszExpirations[1], "IOC", ROUTE_TEXT);
    g_aRoutes[0].anExpirationMasks[1] = -1;
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    HWND hTif = GetDlgItem(h, IDC_L2_TIF);
    ASSERT_EQ(2, SendMessageA(hTif, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Store("+000F5", Definition({{61, 1}, {22, 1}}, i % 2 ? "10.61" : "10.62", "100"));
        if (i >= 3) SendMessageA(hTif, CB_SETCURSEL, 1, 0);
        std::string sent = NextOrder([&] { PressKey(h, IDC_L2_VOLUME, VK_F5); });
        EXPECT_TRUE(Has(sent, i % 2 ? "price=10.61" : "price=10.62")) << sent;
        EXPECT_EQ(0, SendMessageA(hTif, CB_GETCURSEL, 0, 0));
    }
}

// After each press, also those that found the ticket as they left it, the order-type index and
// caption class the Buy and Sell captions were worked out from are those the order-type box
// gives when read afresh, for each type chosen in the box.
TEST_F(Level2CommandsPeer, AHotKeysCaptionsFollowTheOrderTypeTheBoxShows) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    HWND hType = GetDlgItem(h, IDC_L2_ORDER_TYPE);
    int nTypes = (int)SendMessageA(hType, CB_GETCOUNT, 0, 0);
    ASSERT_GE(nTypes, 2);
    std::vector<std::string> seen;
    int nPress = 0;
    for (int nType = 0; nType < nTypes; ++nType) {
        SendMessageA(hType, CB_SETCURSEL, nType, 0);
        Notify(h, IDC_L2_ORDER_TYPE, CBN_SELCHANGE);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(nType * 10 + i);
            char szPrice[16];
            snprintf(szPrice, sizeof szPrice, "10.%02d", 51 + nPress++);
            Store("+000F5", Definition({{61, 1}, {22, 1}}, szPrice, "100"));
            NextOrder([&] { PressKey(h, IDC_L2_VOLUME, VK_F5); });
            tdLevel2Data* d = Level2DataOf(h);
            ASSERT_NE(d, nullptr);
            uint16_t wIndex = d->wOrderTypeIndex, wClass = d->wCaptionClass;
            char szType[32] = "";
            int nSel = (int)SendMessageA(hType, CB_GETCURSEL, 0, 0);
            if (nSel >= 0) SendMessageA(hType, CB_GETLBTEXT, nSel, (LPARAM)szType);
            if (i == 2) seen.push_back(szType);
            d->wOrderTypeIndex = d->wCaptionClass = 0xFFFF;
            UpdateOrderButtonCaptions(h, d);
            EXPECT_EQ(d->wOrderTypeIndex, wIndex) << szType;
            EXPECT_EQ(d->wCaptionClass, wClass) << szType;
        }
    }
    ASSERT_EQ((size_t)nTypes, seen.size());
    EXPECT_NE(seen.front(), seen.back());
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// A definition's volume up and down step by its own step when it has one, else by the window's,
// which it leaves as it was.
TEST_F(Level2Commands, VolumeStepsOfADefinitionTakeItsOwnStep) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    d->fVolumeIncrement = 100;
    tdWindowStateRec up = Definition({{35, 1}}, "", "100");
    up.HotKey.fVolume = 250;
    Store("+000F5", up);
    Store("+000F6", Definition({{36, 1}}, "", "500"));
    struct Case {
        UINT uVk;
        const char* pszVolume;
    } kCases[] = {{VK_F5, "350"}, {VK_F6, "400"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.uVk);
        PressKey(h, IDC_L2_VOLUME, c.uVk);
        EXPECT_EQ(c.pszVolume, Field(h, IDC_L2_VOLUME));
        EXPECT_EQ(100.0f, Level2DataOf(h)->fVolumeIncrement);
    }
}

} // namespace
} // namespace kdtest
