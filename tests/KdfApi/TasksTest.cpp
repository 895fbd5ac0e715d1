// Subscriptions: delivery to callbacks and windows in chain order, re-entrant subscribers,
// the window filter, replays, unsubscribing and the clean-up pass.
#include <string.h>

#include <algorithm>
#include <string>

#include "StoreDll.h"

typedef std::vector<std::string> Strings;

// Who received what, as "<user1>@<key>" (w for a window) in arrival order.
static Strings Log() {
    Strings v;
    for (const Delivery& d : g_deliveries)
        v.push_back((d.hWnd ? "w" : "") + std::to_string(d.copy.nUser1) + "@" + std::to_string(d.copy.nKey));
    return v;
}

class KdfTasks : public KdfStoreTest {
protected:
    void SetUp() override {
        KdfStoreTest::SetUp();
        if (HasFatalFailure()) return;
        for (int i = 1; i <= 3; ++i) {
            char sz[20];
            snprintf(sz, sizeof sz, "30000000%d 1", i);
            ASSERT_EQ(i, NewOrder(sz));
        }
    }
    void TearDown() override {
        for (HWND h : m_windows) DestroyWindow(h);
    }
    HWND Window() {
        HWND h = CreateSinkWindow();
        EXPECT_NE(nullptr, h);
        m_windows.push_back(h);
        return h;
    }
    std::vector<HWND> m_windows;
};

TEST_F(KdfTasks, PublishReachesCallbacksAndWindowsInChainOrder) {
    HWND w = Window();
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 1, 11)), 0);
    ASSERT_GT(Subscribe(Task(1, 2, nullptr, w, 2, 22)), 0);
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 3, 33)), 0);
    ASSERT_GT(Subscribe(Task(1, 3, RecordingCallback, nullptr, 4)), 0);
    KDF_ORDER_REC order = ReadOrder(2);
    EXPECT_EQ(0, Publish(2, &order));
    EXPECT_EQ((Strings{"1@2", "w2@2", "3@2"}), Log());
    for (const Delivery& d : g_deliveries) {
        EXPECT_EQ(1, d.copy.nKind);
        EXPECT_EQ(&order, d.copy.pData); // the event's record
        EXPECT_EQ(d.copy.nUser1 * 11, d.copy.nUser2);
    }
    EXPECT_EQ(w, g_deliveries[1].hWnd);
    EXPECT_EQ(w, g_deliveries[1].copy.hWnd);
    // A key without a chain, and the reserved key 0 without one: nothing to do.
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(1, &order));
    EXPECT_EQ(0, Publish(0, &order));
    EXPECT_TRUE(g_deliveries.empty());
}

TEST_F(KdfTasks, WindowFilterReachesOnlyThatWindow) {
    HWND a = Window(), b = Window();
    ASSERT_GT(Subscribe(Task(1, 1, nullptr, a, 1)), 0);
    ASSERT_GT(Subscribe(Task(1, 1, RecordingCallback, nullptr, 2)), 0);
    ASSERT_GT(Subscribe(Task(1, 1, nullptr, b, 3)), 0);
    ASSERT_GT(Subscribe(Task(1, 1, nullptr, a, 4)), 0);
    EXPECT_EQ(0, Publish(1, nullptr, a));
    EXPECT_EQ((Strings{"w1@1", "w4@1"}), Log());
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(1, nullptr, b));
    EXPECT_EQ((Strings{"w3@1"}), Log());
}

// ---- re-entrant subscribers ----

class KdfReentrant : public KdfTasks {
protected:
    void SetUp() override {
        KdfTasks::SetUp();
        if (HasFatalFailure()) return;
        s_self = this;
        s_bDone = false;
    }
    static KdfReentrant* s_self;
    static bool s_bDone;
    static int __cdecl Reenter(KDF_TASK* t) {
        g_deliveries.push_back({nullptr, *t});
        if (t->nUser1 != 1 || s_bDone) return 0;
        s_bDone = true;
        // First delivery: add a subscriber to this chain, kill the next one, publish elsewhere.
        KDF_TASK add = Task(1, t->nKey, RecordingCallback, nullptr, 9);
        EXPECT_GT(s_self->Cmd(KDFC_SUBSCRIBE, 0, &add), 0);
        KDF_TASK kill = Task(1, t->nKey, RecordingCallback, nullptr, 2);
        EXPECT_EQ(0, s_self->Cmd(KDFC_UNSUBSCRIBE, 0, &kill));
        KDF_TASK other = Task(1, 3, nullptr, nullptr, 0, 0, t->pData);
        EXPECT_EQ(0, s_self->Cmd(KDFC_PUBLISH, 0, &other));
        // Enough subscriptions to make the task table grow under the running publish.
        for (int i = 0; i < 40; ++i) {
            KDF_TASK more = Task(1, 1, RecordingCallback, nullptr, 100 + i);
            EXPECT_GT(s_self->Cmd(KDFC_SUBSCRIBE, 0, &more), 0);
        }
        return 0;
    }
    // A subscriber that renews itself with its row on its first event (user2 0 -> 5), as the
    // table tasks do when an order's first event makes its row; with user1 9 it also adds a
    // newcomer 8.
    static int __cdecl Renew(KDF_TASK* t) {
        g_deliveries.push_back({nullptr, *t});
        if (t->nUser2 != 0) return 0;
        KDF_TASK self = Task(1, t->nKey, Renew, nullptr, t->nUser1, 0);
        EXPECT_EQ(0, s_self->Cmd(KDFC_UNSUBSCRIBE, 0, &self));
        KDF_TASK again = Task(1, t->nKey, Renew, nullptr, t->nUser1, 5);
        EXPECT_GT(s_self->Cmd(KDFC_SUBSCRIBE, 0, &again), 0);
        if (t->nUser1 == 9) {
            KDF_TASK add = Task(1, t->nKey, RecordingCallback, nullptr, 8);
            EXPECT_GT(s_self->Cmd(KDFC_SUBSCRIBE, 0, &add), 0);
        }
        return 0;
    }
};
KdfReentrant* KdfReentrant::s_self;
bool KdfReentrant::s_bDone;

TEST_F(KdfReentrant, CallbacksSubscribeUnsubscribeAndPublishInsideDelivery) {
    ASSERT_GT(Subscribe(Task(1, 2, Reenter, nullptr, 1)), 0);
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 2)), 0);
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 3)), 0);
    ASSERT_GT(Subscribe(Task(1, 3, RecordingCallback, nullptr, 7)), 0);
    KDF_ORDER_REC order = ReadOrder(2);
    EXPECT_EQ(0, Publish(2, &order));
    // 1 ran first; its nested publish reached 7 at once; 2 was killed before its turn; 3 receives
    // this same event. The subscriber 9 that 1 appended to the chain was not there when the
    // event came: its first event is the next one.
    EXPECT_EQ((Strings{"1@2", "7@3", "3@2"}), Log());
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(2, &order));
    EXPECT_EQ((Strings{"1@2", "3@2", "9@2"}), Log());
}

TEST_F(KdfReentrant, ATaskAddedDuringADeliveryGetsTheNextEventNotThisOne) {
    // The renewing task first, and (second case) as the chain's tail.
    ASSERT_GT(Subscribe(Task(1, 2, Renew, nullptr, 1)), 0);
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 2)), 0);
    ASSERT_GT(Subscribe(Task(1, 2, Renew, nullptr, 9)), 0);
    KDF_ORDER_REC order = ReadOrder(2);
    EXPECT_EQ(0, Publish(2, &order));
    EXPECT_EQ((Strings{"1@2", "2@2", "9@2"}), Log());
    for (const Delivery& d : g_deliveries) EXPECT_EQ(0, d.copy.nUser2);
    // The next event reaches the renewed tasks (with their row) and the newcomer, once each.
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(2, &order));
    EXPECT_EQ((Strings{"2@2", "1@2", "9@2", "8@2"}), Log());
    EXPECT_EQ(5, g_deliveries[1].copy.nUser2);
    EXPECT_EQ(5, g_deliveries[2].copy.nUser2);
    // A clean-up between events changes nothing of that.
    EXPECT_EQ(0, Cmd(KDFC_CLEANUP, 0));
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(2, &order));
    EXPECT_EQ((Strings{"2@2", "1@2", "9@2", "8@2"}), Log());
}

TEST_F(KdfTasks, ReplayOnKeyZeroSendsEveryOrderToTheWindow) {
    HWND w = Window(), other = Window();
    ASSERT_GT(Subscribe(Task(1, 0, nullptr, other, 5)), 0);
    EXPECT_EQ((Strings{"w5@0", "w5@0", "w5@0"}), Log());
    g_deliveries.clear();
    ASSERT_GT(Subscribe(Task(1, 0, nullptr, w, 1)), 0); // the replay goes to this window alone
    ASSERT_EQ(3u, g_deliveries.size());
    for (int i = 0; i < 3; ++i) {
        const Delivery& d = g_deliveries[i];
        EXPECT_EQ(w, d.hWnd);
        ASSERT_NE(nullptr, d.copy.pData);
        EXPECT_EQ(i + 1, ((const KDF_ORDER_REC*)d.copy.pData)->nOrderId); // in id order
    }
    // A second subscription of the same window on key 0: both receive every order.
    g_deliveries.clear();
    ASSERT_GT(Subscribe(Task(1, 0, nullptr, w, 2)), 0);
    EXPECT_EQ((Strings{"w1@0", "w2@0", "w1@0", "w2@0", "w1@0", "w2@0"}), Log());
}

TEST_F(KdfTasks, ReplayOfOneOrderGoesToTheNewCallbackAlone) {
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 1)), 0);
    int marker = 0;
    KDF_TASK t = Task(1, 2, RecordingCallback, nullptr, 2, 0, &marker);
    ASSERT_GT(Cmd(KDFC_SUBSCRIBE, 0, &t), 0);
    ASSERT_EQ((Strings{"2@2"}), Log());
    EXPECT_STREQ("300000002 1", ((const KDF_ORDER_REC*)g_deliveries[0].copy.pData)->szOrderNo);
    // Without the request's data word, no replay.
    g_deliveries.clear();
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 3)), 0);
    EXPECT_TRUE(g_deliveries.empty());
}

TEST_F(KdfTasks, UnsubscribeMatchesEveryFieldAndOnlyOnce) {
    HWND w = Window();
    ASSERT_GT(Subscribe(Task(1, 1, RecordingCallback, nullptr, 1, 2)), 0);
    ASSERT_GT(Subscribe(Task(1, 1, nullptr, w, 3, 4)), 0);
    KDF_TASK wrong = Task(1, 1, RecordingCallback, nullptr, 1, 99);
    EXPECT_EQ(KDF_ERR_INDEX, Cmd(KDFC_UNSUBSCRIBE, 0, &wrong));
    KDF_TASK right = Task(1, 1, RecordingCallback, nullptr, 1, 2);
    EXPECT_EQ(0, Cmd(KDFC_UNSUBSCRIBE, 0, &right));
    EXPECT_EQ(KDF_ERR_INDEX, Cmd(KDFC_UNSUBSCRIBE, 0, &right)); // zeroed by the first
    EXPECT_EQ(0, Publish(1, nullptr));
    EXPECT_EQ((Strings{"w3@1"}), Log());

    // Killing by window reaches every chain.
    ASSERT_GT(Subscribe(Task(1, 2, nullptr, w, 5)), 0);
    KDF_TASK owner = Task(0, 0, nullptr, w, 0);
    EXPECT_EQ(0, Cmd(KDFC_UNSUBSCRIBE_OWNER, 0, &owner));
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(1, nullptr));
    EXPECT_EQ(0, Publish(2, nullptr));
    EXPECT_TRUE(g_deliveries.empty());
}

// ---- clean-up ----

class KdfCleanup : public KdfStoreTest {
protected:
    // Orders 1..n-1, so that kind 1 has n keys with the reserved one.
    void MakeKeys(int n) {
        for (int i = 1; i < n; ++i) {
            char sz[20];
            snprintf(sz, sizeof sz, "%09d 1", 100000000 + i);
            ASSERT_EQ(i, NewOrder(sz));
        }
        ASSERT_EQ(n, Cmd(KDFC_GET_ORDER_COUNT, 0));
    }
    // A dead subscription on the key: subscribed, then killed (its chain is marked).
    int Dead(int nKey) {
        int nId = Subscribe(Task(1, nKey, RecordingCallback, nullptr, 77));
        KDF_TASK t = Task(1, nKey, RecordingCallback, nullptr, 77);
        EXPECT_EQ(0, Cmd(KDFC_UNSUBSCRIBE, 0, &t));
        return nId;
    }
    // A clean-up that freed slots gives their ids back first: a new subscription shows which.
    // (on a key whose chain head exists already, so that it takes exactly one id).
    int NextId(int nKey = 1) { return Subscribe(Task(1, nKey, RecordingCallback, nullptr, 0)); }
};

TEST_F(KdfCleanup, OnePassWithSixtyFourKeysCleansAllSixtyThreeChains) {
    MakeKeys(64);
    std::vector<int> dead;
    for (int k = 1; k <= 63; ++k) dead.push_back(Dead(k));
    EXPECT_EQ(0, Cmd(KDFC_CLEANUP, 0));
    // All 63 slots were freed: the next 63 subscriptions get exactly those ids back.
    std::vector<int> again;
    for (int i = 0; i < 63; ++i) again.push_back(NextId());
    std::sort(dead.begin(), dead.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(dead, again);
}

TEST_F(KdfCleanup, SixtyFiveKeysNeedTwoPassesForTheLastChain) {
    MakeKeys(65);
    int nDead = Dead(64);
    EXPECT_EQ(0, Cmd(KDFC_CLEANUP, 0)); // keys 1..63
    int nProbe = NextId();
    EXPECT_NE(nDead, nProbe);
    KDF_TASK t = Task(1, 1, RecordingCallback, nullptr, 0);
    ASSERT_EQ(0, Cmd(KDFC_UNSUBSCRIBE, 0, &t));
    EXPECT_EQ(0, Cmd(KDFC_CLEANUP, 0)); // key 64, then 1..62 (the probe's chain)
    int a = NextId(), b = NextId();
    EXPECT_TRUE((a == nDead && b == nProbe) || (a == nProbe && b == nDead)) << a << " " << b;
}

TEST_F(KdfCleanup, DeadSubscriptionIsNeverCalledAndIsUnlinked) {
    MakeKeys(3);
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 1)), 0);
    int nDead = Subscribe(Task(1, 2, nullptr, nullptr, 2)); // neither callback nor window
    ASSERT_GT(Subscribe(Task(1, 2, RecordingCallback, nullptr, 3)), 0);
    ASSERT_GT(nDead, 0);
    EXPECT_EQ(0, Publish(2, nullptr)); // marks the chain
    EXPECT_EQ(2u, g_deliveries.size());
    EXPECT_EQ(0, Cmd(KDFC_CLEANUP, 0));
    EXPECT_EQ(nDead, NextId(2));
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(2, nullptr)); // the chain still delivers, in order
    EXPECT_EQ((Strings{"1@2", "3@2", "0@2"}), Log());
}

TEST_F(KdfCleanup, TheAllOrdersChainIsCleanedToo) {
    HWND w = CreateSinkWindow();
    ASSERT_NE(nullptr, w);
    int nDead = Subscribe(Task(1, 0, nullptr, w, 1));
    KDF_TASK owner = Task(0, 0, nullptr, w, 0);
    EXPECT_EQ(0, Cmd(KDFC_UNSUBSCRIBE_OWNER, 0, &owner));
    DestroyWindow(w);
    EXPECT_EQ(0, Cmd(KDFC_CLEANUP, 0)); // only the reserved key exists: no order chains
    EXPECT_EQ(nDead, Subscribe(Task(1, 0, RecordingCallback, nullptr, 2)));
}

static PFN_KdfCmd s_pfnCmd;

// Kills itself and asks for a clean-up while the publish stands on its link.
static int __cdecl KillSelfAndClean(KDF_TASK* t) {
    KDF_TASK me = *t;
    EXPECT_EQ(0, s_pfnCmd(KDFC_UNSUBSCRIBE, 0, (long)(intptr_t)&me));
    EXPECT_EQ(0, s_pfnCmd(KDFC_CLEANUP, 0, 0));
    g_deliveries.push_back({nullptr, *t});
    return 0;
}

TEST_F(KdfCleanup, NotDuringADelivery) {
    MakeKeys(2);
    s_pfnCmd = (PFN_KdfCmd)m_dll.Proc("KdfCmd");
    ASSERT_GT(Subscribe(Task(1, 1, KillSelfAndClean, nullptr, 1)), 0);
    ASSERT_GT(Subscribe(Task(1, 1, RecordingCallback, nullptr, 2)), 0);
    EXPECT_EQ(0, Publish(1, nullptr));
    ASSERT_EQ(2u, g_deliveries.size()); // the next link was still followed
    EXPECT_EQ(2, g_deliveries[1].copy.nUser1);
    EXPECT_EQ(0, Cmd(KDFC_CLEANUP, 0)); // now it happens
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(1, nullptr));
    EXPECT_EQ((size_t)1, g_deliveries.size());
}
