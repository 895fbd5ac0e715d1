// The login account: its place in the account base and its slot, the account switch and what
// the open views are told about it.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkHost.h"
#include "links/LoginAccount.h"
#include "links/LoginRecord.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

struct ViewNote {
    int nViewType;
    UINT uMsg;
    WPARAM wParam;
    bool operator==(const ViewNote& o) const
    {
        return nViewType == o.nViewType && uMsg == o.uMsg && wParam == o.wParam;
    }
};
std::vector<ViewNote> s_notes;

void RecordViews(int nEvent, int nSlot, const void* pData)
{
    if (nEvent == LE_SEND_TO_VIEWS && pData) {
        const LinkViewMsg* m = static_cast<const LinkViewMsg*>(pData);
        s_notes.push_back({nSlot, m->uMsg, m->wParam});
    }
}
const LinkHost kRecordingHost = {RecordViews, nullptr};

class LoginAccount : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, g_Kdf.CheckKdfApiVersion());
        DestroyAccountDb();
        CreateAccountDb();
        for (ConPort& p : g_ConPort)
            p.szAccount[0] = 0;
        memset(&g_LoginRec, 0, sizeof(g_LoginRec));
        strcpy(g_LoginRec.UserName, "trader1");
        strcpy(g_LoginRec.Domain, "dom");
        strcpy(g_LoginRec.Password, "Secret1");
        g_bAccountChangeInProgress = false;
        s_notes.clear();
    }
    void TearDown() override
    {
        SetLinkHost(nullptr);
        for (ConPort& p : g_ConPort)
            p.szAccount[0] = 0;
        DestroyAccountDb();
        g_bAccountChangeInProgress = false;
    }
    InstallDir m_dir;
};

} // namespace

TEST_F(LoginAccount, ANewAccountTakesTheFirstFreeTradingSlotAndTheSummaryComesWithIt)
{
    strcpy(g_ConPort[CON_CLS].szAccount, "OTHER");
    EXPECT_EQ(0, ActivateLoginAccount("acc1"));
    const tdDbAccountRec* p = FindDbAccount("ACC1");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(CON_CLS + 1, p->nSlot);
    EXPECT_STREQ("ACC1", g_ConPort[CON_CLS + 1].szAccount);
    EXPECT_STREQ("DOM", g_LoginRec.Domain); // upper-cased in the login record itself
    EXPECT_STREQ("DOM", p->szUser);
    EXPECT_STREQ("TRADER1", p->szText32);
    EXPECT_STREQ("", p->szText48);          // the password stays in the login record only
    const tdDbAccountRec* s = FindDbAccount(SUMMARY_ACCOUNT);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(-1, s->nSlot);
    EXPECT_STREQ("SUMMARY", s->szUser);
    EXPECT_EQ(2, CountDbAccounts());

    // A second account does not add a second summary.
    EXPECT_EQ(0, ActivateLoginAccount("ACC2"));
    EXPECT_EQ(CON_CLS + 2, GetDbAccountSlot("ACC2"));
    EXPECT_EQ(3, CountDbAccounts());
}

TEST_F(LoginAccount, WhatCannotBeGivenASlotIsNotAdded)
{
    // The monitor's pseudo-account only names slot 9.
    EXPECT_EQ(0, ActivateLoginAccount("**MONITOR**"));
    EXPECT_STREQ("**MONITOR**", g_ConPort[CON_MONITOR].szAccount);
    EXPECT_EQ(nullptr, FindDbAccount("**MONITOR**"));
    // Every trading slot has an account: nothing is added.
    for (int i = CON_CLS; i < NUM_CONPORTS; ++i)
        strcpy(g_ConPort[i].szAccount, "X");
    EXPECT_EQ(0, ActivateLoginAccount("ACC1"));
    EXPECT_EQ(0, CountDbAccounts());
}

TEST_F(LoginAccount, AKnownAccountIsActivatedOnlyWithASlot)
{
    ASSERT_EQ(1, RegisterDbAccount("DOM", "NOSLOT", "TRADER1", "", -1));
    g_bAccountChangeInProgress = true;
    EXPECT_EQ(0, ActivateLoginAccount("noslot"));
    EXPECT_TRUE(g_bAccountChangeInProgress);
    ASSERT_EQ(1, RegisterDbAccount("DOM", "ACC1", "TRADER1", "", CON_CLS));
    strcpy(g_LoginRec.Account, "ACC1");
    EXPECT_EQ(1, ActivateLoginAccount("acc1"));
    EXPECT_FALSE(g_bAccountChangeInProgress);
    EXPECT_EQ(2, CountDbAccounts());
}

TEST_F(LoginAccount, AnAccountChangeTellsTheOpenViewsInOrderAndOnlyOnce)
{
    SetLinkHost(&kRecordingHost);
    strcpy(g_LoginRec.Account, "ACC1");
    ChangeLoginAccount("acc2");
    EXPECT_STREQ("ACC2", g_LoginRec.Account);
    EXPECT_TRUE(m_dir.Exists(LOGIN_FILE_NAME));
    const std::vector<ViewNote> want = {
        {40, 5011, 0},   {40, 5009, 0},   {20, WM_COMMAND, 1288}, {105, 9305, 0},
        {170, 8106, 0},  {180, 8206, 0},  {190, 8520, 0},         {280, WM_COMMAND, 1304},
        {460, 1824, 1825}, {470, 1824, 1825}, {40, 5010, 0},      {40, 6075, 0},
    };
    ASSERT_EQ(want.size(), s_notes.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(want[i] == s_notes[i]) << i << ": view " << s_notes[i].nViewType << " message "
                                           << s_notes[i].uMsg;
    // The record store does not know ACC2 yet: the change stays in progress, and a second change
    // meanwhile returns at once and tells nobody.
    EXPECT_TRUE(g_bAccountChangeInProgress);
    s_notes.clear();
    EXPECT_EQ(1, ChangeLoginAccount("ACC3"));
    EXPECT_TRUE(s_notes.empty());
    EXPECT_STREQ("ACC2", g_LoginRec.Account);
}
