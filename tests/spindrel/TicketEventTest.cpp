// The ticket event protocol: subscriptions, their growth, delivery order and re-entrance, and
// the panes' menu services.
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TicketPane.h"
#include "defaults/ProfileSetup.h"
#include "orders/OrderConfirm.h"
#include "SpindrelTestUtil.h"
#include "toolkit/MsgBox.h"

namespace {

std::vector<std::string> g_calls;
TicketEventList* g_pList = nullptr;

LRESULT Record(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    const PaneEventRec* r = reinterpret_cast<const PaneEventRec*>(lParam);
    g_calls.push_back(std::to_string((intptr_t)hTarget) + ":" + std::to_string(nCode) + ":" +
                      std::to_string(r ? r->nValue : -1));
    return 7;
}

LRESULT SubscribeMore(HWND, UINT nCode, WPARAM, LPARAM)
{
    g_calls.push_back("more");
    // Subscribes while the broadcast runs, enough to move the array: the new ones are reached.
    for (int i = 0; i < 6; ++i)
        g_pList->SubscribeTicketEvent(i == 5 ? (int)nCode : 9999, (HWND)(intptr_t)(100 + i), Record, 0, 0);
    return 0;
}

struct List {
    TicketEventList l;
    List() { l.InitTicketEventList(); }
    ~List() { l.FreeTicketEventList(); }
};

template <typename T> struct Restore {
    T& r;
    T v;
    explicit Restore(T& x) : r(x), v(x) {}
    ~Restore() { r = v; }
};

} // namespace

TEST(TicketEvents, TheListGrowsByFourKeepingOneEntryFree)
{
    List a;
    EXPECT_EQ(4, a.l.nCapacity);
    std::vector<int> aCaps;
    for (int i = 0; i < 8; ++i) {
        a.l.SubscribeTicketEvent(1735, nullptr, Record, i, 0);
        aCaps.push_back(a.l.nCapacity);
    }
    EXPECT_EQ((std::vector<int>{4, 4, 4, 8, 8, 8, 8, 12}), aCaps) << "4 to 8 on the fourth, 12 on the eighth";
    EXPECT_EQ(8, a.l.nCount);
    EXPECT_EQ(1735, a.l.pEntries[7].nCode);
    EXPECT_EQ(7, a.l.pEntries[7].nValue);
}

TEST(TicketEvents, DeliveryInSubscriptionOrderReachingLateSubscribers)
{
    List a;
    g_pList = &a.l;
    g_calls.clear();
    a.l.SubscribeTicketEvent(1737, (HWND)1, Record, 0, 0);
    a.l.SubscribeTicketEvent(1750, (HWND)2, Record, 0, 0);
    a.l.SubscribeTicketEvent(1737, (HWND)1, Record, 0, 0);
    a.l.SubscribeTicketEvent(1737, (HWND)3, SubscribeMore, 0, 0);
    PaneEventRec r = {nullptr, 14415, 1737, 42, 0};
    EXPECT_EQ(0, a.l.BroadcastTicketEvent(1737, (LPARAM)&r));
    EXPECT_EQ((std::vector<std::string>{"1:1737:42", "1:1737:42", "more", "105:1737:42"}), g_calls);
    g_calls.clear();
    EXPECT_EQ(0, a.l.BroadcastTicketEvent(4242, (LPARAM)&r));
    EXPECT_TRUE(g_calls.empty()) << "nobody subscribed to the code";
}

TEST(TicketEvents, ConfirmationToggles)
{
    Restore<int> a(OrderConfirmMode), b(CxlRepConfirmEnabled);
    struct { int nType; int nFrom; int nTo; bool bCxl; } aCases[] = {
        {470, 3, 5, false}, {470, 5, 0, false}, {460, 0, 5, false}, {490, 1, 0, true}, {490, 0, 1, true},
    };
    for (auto& c : aCases) {
        (c.bCxl ? CxlRepConfirmEnabled : OrderConfirmMode) = c.nFrom;
        ToggleConfirmation(c.nType);
        EXPECT_EQ(c.nTo, c.bCxl ? CxlRepConfirmEnabled : OrderConfirmMode) << c.nType << " from " << c.nFrom;
    }
}

namespace {
std::vector<std::string> MenuTexts(HMENU h)
{
    std::vector<std::string> v;
    for (int i = 0; i < GetMenuItemCount(h); ++i) {
        char sz[80] = "";
        GetMenuStringA(h, (UINT)i, sz, sizeof sz, MF_BYPOSITION);
        v.push_back(sz);
    }
    return v;
}
} // namespace

TEST(TicketEvents, TheContextMenuOfEachTicketKind)
{
    Restore<int> a(OrderConfirmMode), b(CxlRepConfirmEnabled);
    OrderConfirmMode = 0;
    CxlRepConfirmEnabled = 0;
    HMENU h490 = CreatePopupMenu(), h470 = CreatePopupMenu();
    BuildTicketContextMenu(h490, 490);
    BuildTicketContextMenu(h470, 470);
    EXPECT_EQ((std::vector<std::string>{"Setup Table Preferences", "Save as Spread Tkt Cxl/Rep Default",
                                        "Enable Cxl && Cxl/Rep Confirmation Dialog", "Reset Defaults ..."}),
              MenuTexts(h490));
    EXPECT_EQ((std::vector<std::string>{"Trade Defaults", "Setup Table Preferences", "Save as Spread Ticket Default",
                                        "Enable Confirmation Dialog", "Reset Defaults ..."}),
              MenuTexts(h470));
    EXPECT_EQ(MF_CHECKED, GetMenuState(h470, 2007, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, GetMenuState(h490, 2007, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(MF_GRAYED, GetMenuState(h470, 0, MF_BYPOSITION) & MF_GRAYED) << "before the trade defaults arrive";
    DestroyMenu(h490);
    DestroyMenu(h470);
}

namespace {
int g_nSetups = 0;
void CountSetup(HWND) { ++g_nSetups; }
} // namespace

TEST(TicketEvents, TheProfileMenuLoadsOnlyAnotherProfileAndOpensTheSetup)
{
    TempFolder tmp;
    Restore<void (*)(HWND)> guard(g_TicketHost.pfnShowProfiles);
    Restore<bool> quiet(g_bStressMode);
    g_bStressMode = true; // a profile that does not load is told in a box: logged, not shown
    g_TicketHost.pfnShowProfiles = CountSetup;
    TradeDefaults td;
    TdSetProfileName(&td, "Mine");
    CTicketPane pane(14404);
    pane.m_pTradeDefaults = &td;
    ProfileMenuMap.clear();
    ProfileMenuMap[kProfileMenuFirstId] = "<setup...>";
    ProfileMenuMap[kProfileMenuFirstId + 1] = "Mine";
    ProfileMenuMap[kProfileMenuFirstId + 2] = "Missing";
    g_nSetups = 0;
    EXPECT_EQ(1, TicketPaneOnCommand(&pane, WM_COMMAND, kProfileMenuFirstId, 0));
    EXPECT_EQ(1, g_nSetups);
    // The current profile is not loaded again: no load is even tried.
    TicketSetupMenuCmd(&pane, kProfileMenuFirstId + 1);
    EXPECT_EQ(std::string::npos, tmp.ReadEventLogs().find("Message Box(Error)"));
    TicketSetupMenuCmd(&pane, kProfileMenuFirstId + 2); // tried, cannot be loaded: nothing changes
    EXPECT_NE(std::string::npos, tmp.ReadEventLogs().find("Message Box(Error)"));
    EXPECT_STREQ("Mine", TdProfileName(&td));
    EXPECT_EQ(1, g_nSetups);
    EXPECT_EQ(1, TicketPaneOnCommand(&pane, WM_COMMAND, 2006, 0));
    EXPECT_EQ(2, g_nSetups);
    EXPECT_EQ(0, TicketPaneOnCommand(&pane, WM_COMMAND, 1234, 0));
    ProfileMenuMap.clear();
}
