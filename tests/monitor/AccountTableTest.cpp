// The account table: its order and look-ups, flags by kind, position rows and their keys, route
// copies as the links read them, the whole-table operations, the record clean-up, and
// "Accounts.dat" in a throw-away installation.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "MonitorFixture.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "links/Routes.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"

namespace kdtest {
namespace {

std::vector<std::string> Names()
{
    std::vector<std::string> v;
    for (int i = 0; i < AccountTableCount(); ++i)
        v.push_back(AccountAt(i)->name);
    return v;
}

ACCMONAGGREC RowOf(const char* pszAccount, const char* pszSymbol)
{
    ACCMONAGGREC r = {};
    strcpy(r.Account, pszAccount);
    strcpy(r.Symbol, pszSymbol);
    return r;
}

using AccountTableTest = MonitorTest;

TEST_F(AccountTableTest, NamesKeepTheirOrderAndLookUpsFindThem)
{
    EXPECT_EQ(0, FindAccount("B1", 1));
    EXPECT_EQ(1, FindAccount("A1", 1)); // no entry starts with A yet: appended
    EXPECT_EQ(1, FindAccount("A0", 1)); // before A1
    EXPECT_EQ((std::vector<std::string>{"B1", "A0", "A1"}), Names());
    EXPECT_EQ(2, FindAccount("A1", 0));
    EXPECT_EQ(-1, FindAccount(nullptr, 1));

    // Equal in their first 15 characters: one account, kept with 15 characters.
    int i = FindAccount("LONGNAME1234567X", 1);
    EXPECT_EQ(i, FindAccount("LONGNAME1234567Y", 1));
    EXPECT_STREQ("LONGNAME1234567", AccountAt(i)->name);

    // Without add nothing is made; a new entry is collapsed, viewed only with auto-view.
    int n = AccountTableCount();
    EXPECT_EQ(-1, FindAccount("ZZ", 0));
    EXPECT_EQ(n, AccountTableCount());
    AccountEntry* e = AccountAt(FindAccount("ZZ", 1));
    ASSERT_TRUE(e);
    EXPECT_EQ(ACCF_COLLAPSED, e->flags);
    AccMonOptions()->uOptions = ACCMON_OPT_AUTO_VIEW;
    e = AccountAt(FindAccount("ZY", 1));
    ASSERT_TRUE(e);
    EXPECT_EQ(ACCF_COLLAPSED | ACCF_VIEWED, e->flags);
    EXPECT_EQ(-1, AddAccount(-1, "X"));
    EXPECT_EQ(-1, AddAccount(AccountTableCount() + 1, "X"));
}

TEST_F(AccountTableTest, FlagsByKind)
{
    ASSERT_EQ(0, FindAccount("ACC1", 1));
    struct Case {
        int nKind;
        uint8_t uBit;
    } cases[] = {{3, ACCF_DETAILS_REQUESTED}, {4, ACCF_DETAIL_FEED},   {5, ACCF_COLLAPSED},
                 {6, ACCF_MONITOR_PENDING},   {7, ACCF_BATCH_RECORDS}, {8, ACCF_LISTED}};
    AccountEntry* e = AccountAt(0);
    for (const Case& c : cases) {
        EXPECT_EQ(-1, SetAccountFlag("ACC1", c.nKind, 3)); // bit 0 of the value counts
        EXPECT_EQ(1, GetAccountFlag("ACC1", c.nKind)) << c.nKind;
        EXPECT_TRUE(e->flags & c.uBit) << c.nKind;
        SetAccountFlag("ACC1", c.nKind, 2);
        EXPECT_EQ(0, GetAccountFlag("ACC1", c.nKind)) << c.nKind;
        EXPECT_FALSE(e->flags & c.uBit) << c.nKind;
    }
    SetAccountFlag("ACC1", 2, 0x1F0);
    EXPECT_EQ((int)(int8_t)0xF0, GetAccountFlag("ACC1", 2));
    EXPECT_EQ(0xF0, GetAccountFlags2("ACC1"));
    EXPECT_EQ(0, GetAccountFlags2("NOSUCH"));

    // Kind 9: the index when viewed and listed, else 0; setting it writes the viewed bit only.
    SetAccountFlag("ACC1", 8, 1);
    EXPECT_EQ(0, GetAccountFlag("ACC1", 9));
    SetAccountFlag("ACC1", 9, 1);
    EXPECT_EQ(0, GetAccountFlag("ACC1", 9)); // viewed, but index 0
    EXPECT_EQ(0, FindViewableAccount("ACC1"));
    ASSERT_EQ(1, FindAccount("ACC2", 1));
    EXPECT_EQ(0, GetAccountFlag("ACC2", 9));
    SetAccountFlag("ACC2", 8, 1);
    SetAccountFlag("ACC2", 9, 1);
    EXPECT_EQ(1, GetAccountFlag("ACC2", 9));
    EXPECT_EQ(ACCF_VIEWABLE, AccountAt(1)->flags & ACCF_VIEWABLE);

    // Unknown kinds and accounts change nothing.
    uint8_t uBefore = e->flags;
    for (int nKind : {0, 1, 10, -1}) {
        EXPECT_EQ(-1, SetAccountFlag("ACC1", nKind, 1));
        EXPECT_EQ(-1, GetAccountFlag("ACC1", nKind)) << nKind;
    }
    EXPECT_EQ(uBefore, e->flags);
    EXPECT_EQ(-1, GetAccountFlag("NOSUCH", 5));
    EXPECT_EQ(-1, SetAccountFlag("NOSUCH", 5, 1));
    EXPECT_EQ(2, AccountTableCount());
}

TEST_F(AccountTableTest, PositionRowsAndTheirKeys)
{
    ASSERT_EQ(0, FindAccount("ACC1", 1));
    EXPECT_EQ(-1, AddAccountDetailRow("NOSUCH", nullptr));
    int nFirst = -1, nLast = -1;
    for (int i = 0; i < 101; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "S%d", i);
        ACCMONAGGREC r = RowOf("ACC1", sz);
        int nKey = AddAccountDetailRow("ACC1", &r);
        if (i == 0) nFirst = nKey;
        nLast = nKey;
    }
    EXPECT_EQ(101, AccountAt(0)->detailCount);
    EXPECT_EQ(nFirst + 100, nLast); // the 101st row: lower half 100
    EXPECT_EQ(100, nLast & 0xFFFF);
    EXPECT_EQ(nLast, AccountAt(0)->detailRows[100].iRecId);
    EXPECT_STREQ("S100", AccountDetailRow(nLast)->Symbol);

    EXPECT_EQ(nFirst + 7, FindAccountDetailRow("ACC1-", "S7"));
    EXPECT_EQ(nFirst + 7, FindAccountDetailRow("ACC1", "S7"));
    EXPECT_EQ(-1, FindAccountDetailRow("ACC1-", "s7"));
    EXPECT_EQ(-1, FindAccountDetailRow("ACC9-", "S7"));

    FreeAccountDetailRows(0);
    EXPECT_EQ(nullptr, AccountAt(0)->detailRows);
    EXPECT_EQ(0, AccountAt(0)->detailCount);
    EXPECT_EQ(nullptr, AccountDetailRow(nFirst));
}

// A new name that sorts before an older one moves it up; the keys its rows carry keep naming it.
TEST_F(AccountTableTest, RowKeysSurviveEntriesMoving)
{
    ASSERT_EQ(0, FindAccount("A5", 1));
    ACCMONAGGREC r = RowOf("A5", "IBM");
    int nKey = AddAccountDetailRow("A5", &r);
    ASSERT_GE(nKey, 0);
    ASSERT_EQ(0, FindAccount("A1", 1)); // A5 is now entry 1
    ACCMONAGGREC r1 = RowOf("A1", "MSFT");
    int nKey1 = AddAccountDetailRow("A1", &r1);
    EXPECT_NE(nKey, nKey1);
    EXPECT_EQ(1, AccountIndexOfRowKey(nKey));
    ASSERT_TRUE(AccountDetailRow(nKey));
    EXPECT_STREQ("A5", AccountDetailRow(nKey)->Account);
    EXPECT_STREQ("A1", AccountDetailRow(nKey1)->Account);
    EXPECT_EQ(nKey, FindAccountDetailRow("A5-", "IBM"));
    // A number given once is not given again, not even after the table was emptied.
    FreeAccountTable();
    ASSERT_EQ(0, FindAccount("B1", 1));
    EXPECT_EQ(-1, AccountIndexOfRowKey(nKey));
    EXPECT_EQ(nullptr, AccountDetailRow(nKey));
}

TEST_F(AccountTableTest, RouteCopiesAreTheLinksRouteCopies)
{
    ASSERT_EQ(0, FindAccount("ACC1", 1));
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    strcpy(g_aRoutes[1].szName, "LOST"); // after the first free entry: not copied
    tdRouteEntry before[MAX_ROUTES];
    memcpy(before, g_aRoutes, sizeof before);
    SaveAccountRoutes("ACC1");
    EXPECT_EQ(nullptr, AccountAt(0)->routeCopies);
    EXPECT_EQ(0, AccountAt(0)->routeCount);
    EXPECT_EQ(0, RestoreAccountRoutes("ACC1"));
    EXPECT_EQ(0, memcmp(before, g_aRoutes, sizeof before));

    strcpy(g_aRoutes[0].szName, "NSDQ");
    strcpy(g_aRoutes[1].szName, "ARCA");
    strcpy(g_aRoutes[1].szVariant, "V1");
    SaveAccountRoutes("ACC1");
    EXPECT_EQ(2, AccountAt(0)->routeCount);
    tdRouteEntry e;
    EXPECT_TRUE(GetAccountRoute(&e, "ARCA", "ACC1", "V1"));
    EXPECT_FALSE(GetAccountRoute(&e, "ARCA", "ACC1", "V2"));
    EXPECT_FALSE(GetAccountRoute(&e, "NSDQ", "ACC2", nullptr));

    // The record store's routes of the account replace the copy.
    ASSERT_GT(AddLoginAccountRoutesToKdf(), 0);
    EXPECT_EQ(2, LoadAccountRoutesFromKdf("ACC1"));
    EXPECT_EQ(2, AccountAt(0)->routeCount);
    EXPECT_TRUE(GetAccountRoute(&e, "NSDQ", "ACC1", nullptr));
    // An account the account list has not named yet joins the table with its routes.
    FreeAccountTable();
    EXPECT_EQ(2, LoadAccountRoutesFromKdf("ACC1"));
    ASSERT_EQ(0, FindAccount("ACC1", 0));
    EXPECT_EQ(2, AccountAt(0)->routeCount);
    EXPECT_TRUE(GetAccountRoute(&e, "ARCA", "ACC1", "V1"));

    memset(g_aRoutes, 0, sizeof g_aRoutes);
    EXPECT_EQ(2, RestoreAccountRoutes("ACC1"));
    EXPECT_STREQ("NSDQ", g_aRoutes[0].szName);
    EXPECT_STREQ("ARCA", g_aRoutes[1].szName);
    EXPECT_EQ(0, RestoreAccountRoutes("NOSUCH"));
}

TEST_F(AccountTableTest, WholeTableOperations)
{
    for (const char* psz : {"ACC1", "ACC2"}) {
        int i = FindAccount(psz, 1);
        AccountEntry* e = AccountAt(i);
        e->flags = 0xFF;
        e->listFlags = 7;
        e->tradeAllowed = 1;
        e->summaryRow.Shares = 5;
        ACCMONAGGREC r = RowOf(psz, "IBM");
        AddAccountDetailRow(psz, &r);
    }
    strcpy(g_aRoutes[0].szName, "NSDQ");
    SaveAccountRoutes("ACC1");

    EXPECT_EQ(2, ClearAccountSummaries());
    EXPECT_EQ(0, AccountAt(0)->summaryRow.Shares);
    EXPECT_EQ(nullptr, AccountAt(0)->detailRows);
    EXPECT_EQ(1, AccountAt(0)->routeCount); // kept

    EXPECT_EQ(2, ResetAccountListState());
    for (int i = 0; i < 2; ++i) {
        const AccountEntry* e = AccountAt(i);
        EXPECT_EQ(0xFF & ~(ACCF_LISTED | ACCF_BATCH_RECORDS | ACCF_DETAIL_FEED), e->flags);
        EXPECT_EQ(0, e->listFlags);
        EXPECT_EQ(0, e->tradeAllowed);
        EXPECT_EQ(nullptr, e->routeCopies);
    }

    uint8_t block[ACC_TOTALS_BYTES];
    memset(block, 0x5A, sizeof block);
    SetAccountTotalsBlock("ACC2", block);
    EXPECT_EQ(0, memcmp(block, AccountAt(1)->totalsBlock, sizeof block));
    SetAccountTotalsBlock("ACC2", nullptr); // nothing
    SetAccountTotalsBlock("NOSUCH", block);
    EXPECT_EQ(0, memcmp(block, AccountAt(1)->totalsBlock, sizeof block));

    FreeAccountTable();
    EXPECT_EQ(0, AccountTableCount());
    EXPECT_EQ(-1, FindAccount("ACC1", 0));
}

// The monitor's clean-up of an account's records: kept while its store record carries the
// deferred-drop mark, a log line when the store lacks the account.
TEST_F(AccountTableTest, CleanAccountData)
{
    EXPECT_EQ(-1, AS_CleanAccountData(nullptr));
    EXPECT_EQ(0, AS_CleanAccountData("NOSUCH"));
    EXPECT_TRUE(Logged("ACCMONTBL,("));
    EXPECT_TRUE(Logged("): GetAccountRec Failed AS_CleanAccountData Switch Domain? KDFAPI RETCODE:"));

    AddSlotAccount("ACC1", 9);
    AddSlotAccount("ACC2", 9);
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    tdBigTradeRec t1 = MakeTrade("ACC1", "IBM", "20240102-1");
    tdBigTradeRec t2 = MakeTrade("ACC2", "IBM", "20240102-2");
    tdBigTradeRec t3 = MakeTrade("ACC1", "MSFT", "20240102-3");
    for (const tdBigTradeRec* t : {&t1, &t2, &t3}) {
        PutAccountOrder(SUMMARY_ACCOUNT, t);
        AddAccountExec(SUMMARY_ACCOUNT, t);
    }
    FindAccount("ACC1", 1);
    ACCMONAGGREC r = RowOf("ACC1", "IBM");
    AddAccountDetailRow("ACC1", &r);

    // The deferred-drop mark: nothing goes.
    KDF_ACCOUNT_REC a = {};
    int nId = g_Kdf.GetAccountRecByName("ACC1", &a);
    ASSERT_GT(nId, 0);
    a.bAccountFlags |= 0x20;
    ASSERT_GE(g_Kdf.SetAccountRec(nId, &a), 0);
    EXPECT_EQ(1, AS_CleanAccountData("ACC1"));
    for (const char* psz : {"20240102-1", "20240102-2", "20240102-3"})
        EXPECT_NE(nullptr, FindAccountTrade(SUMMARY_ACCOUNT, psz)) << psz;
    EXPECT_EQ(1, AccountAt(0)->detailCount);

    a.bAccountFlags &= (uint8_t)~0x20;
    ASSERT_GE(g_Kdf.SetAccountRec(nId, &a), 0);
    EXPECT_EQ(1, AS_CleanAccountData("ACC1"));
    EXPECT_EQ(0, AccountAt(0)->detailCount);
    EXPECT_EQ(nullptr, FindAccountTrade(SUMMARY_ACCOUNT, "20240102-1"));
    EXPECT_EQ(nullptr, FindAccountTrade(SUMMARY_ACCOUNT, "20240102-3"));
    EXPECT_NE(nullptr, FindAccountTrade(SUMMARY_ACCOUNT, "20240102-2"));
    int nExecs = 0;
    for (tdBigTradeRec* t = FirstAccountExec(SUMMARY_ACCOUNT); t; t = NextAccountExec(SUMMARY_ACCOUNT)) {
        EXPECT_STREQ("ACC2", t->Trade.szAccount);
        ++nExecs;
    }
    EXPECT_EQ(1, nExecs);
}

TEST_F(AccountTableTest, DottedNames)
{
    SetDottedNameFlag(true);
    int i = FindAccount("FIRM.ACC1", 1);
    EXPECT_STREQ("FIRM.ACC1", AccountAt(i)->name);
    EXPECT_STREQ("ACC1(FIRM)", AccountAt(i)->displayName);
    EXPECT_STREQ("FIRM.ACC1", UnformatDottedName("ACC1(FIRM)"));
    EXPECT_STREQ("PLAIN", UnformatDottedName("PLAIN"));
    EXPECT_STREQ("", UnformatDottedName(nullptr));
    SetDottedNameFlag(false);
    char sz[32] = "A.B";
    FormatDottedName(sz);
    EXPECT_STREQ("A.B", sz);
    EXPECT_STREQ("B(A)", UnformatDottedName("B(A)"));
}

// The open Account Monitor's two lists: the viewed accounts in "Accounts to View" (8827), the
// others in "Available Accounts" (8826), each text once.
HWND s_hMonitor;
int MonitorViews(HWND* phWnds, int nType, int nMax)
{
    if (nType != 30 || nMax < 1 || !s_hMonitor)
        return 0;
    phWnds[0] = s_hMonitor;
    return 1;
}

std::vector<std::string> ListTexts(int nId)
{
    std::vector<std::string> v;
    HWND h = GetDlgItem(s_hMonitor, nId);
    int n = (int)SendMessageA(h, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char sz[64] = "";
        SendMessageA(h, LB_GETTEXT, i, (LPARAM)sz);
        v.push_back(sz);
    }
    return v;
}

TEST_F(AccountTableTest, ListedAccountsJoinTheMonitorLists)
{
    s_hMonitor = CreateWindowExA(0, "STATIC", "monitor", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(s_hMonitor);
    for (int nId : {8826, 8827})
        ASSERT_TRUE(CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 90, 90, s_hMonitor, (HMENU)(INT_PTR)nId,
                                    nullptr, nullptr));
    auto pfnBefore = g_Host.pfnGetViewsOfType;
    g_Host.pfnGetViewsOfType = MonitorViews;
    ListAccountInMonitor(0); // no entry: nothing
    FindAccount("ACC1", 1);
    SetAccountFlag("ACC1", 9, 1);
    for (int i = 0; i < 2; ++i) {
        SetAccountListEntry("ACC1", 0, 1, 0, 1);
        SetAccountListEntry("ACC2", 0, 1, 0, 0);
        SetAccountListEntry("acc2", 0, 1, 0, 0); // another account: case counts
    }
    EXPECT_EQ((std::vector<std::string>{"ACC1"}), ListTexts(8827));
    EXPECT_EQ((std::vector<std::string>{"ACC2", "acc2"}), ListTexts(8826));
    g_Host.pfnGetViewsOfType = pfnBefore;
    DestroyWindow(s_hMonitor);
    s_hMonitor = nullptr;
}

// ---- "Accounts.dat" ----

struct FileCase {
    const char* pszName;
    std::string text;
    std::vector<std::string> names; // in table order
    std::vector<int> viewed;
};

TEST_F(AccountTableTest, AccountsFileLines)
{
    const std::string k130 = std::string(128, 'X') + " 1";
    const FileCase cases[] = {
        {"name and 1", "NAME 1\n", {"NAME"}, {1}},
        {"no blank", "NOBLANK\n", {"NOBLANK"}, {0}},
        {"last line without its end", "B 0\nA 1\nC 1", {"B", "A", "C"}, {0, 1, 1}},
        {"empty file", "", {}, {}},
        {"blank lines", "\n\nD 1\n", {"D"}, {1}},
        {"name with a blank", "MY ACC 1\n", {"MY ACC"}, {1}},
        {"CR LF", "R 1\r\nS 0\r\n", {"R", "S"}, {1, 0}},
        // A 130-character line is read once: its first 126 characters, no value.
        {"130 characters", k130 + "\nE 1\n", {"XXXXXXXXXXXXXXX", "E"}, {0, 1}},
        // A zero byte ends a name; a line that is nothing more makes no entry.
        {"zero byte", std::string("\0ZZ 1\nA\0B 1\n", 13), {"A"}, {1}},
    };
    for (const FileCase& c : cases) {
        FreeAccountTable();
        ASSERT_TRUE(m_pDir->Write("Accounts.dat", c.text));
        LoadAccountsFile();
        EXPECT_EQ(c.names, Names()) << c.pszName;
        for (size_t i = 0; i < c.viewed.size() && i < (size_t)AccountTableCount(); ++i) {
            EXPECT_EQ(c.viewed[i], AccountAt((int)i)->flags & ACCF_VIEWED) << c.pszName << " " << i;
            EXPECT_TRUE(AccountAt((int)i)->flags & ACCF_COLLAPSED) << c.pszName;
        }
    }
    FreeAccountTable();
    ASSERT_TRUE(DeleteFileA(m_pDir->File("Accounts.dat").c_str()));
    LoadAccountsFile(); // missing: nothing
    EXPECT_EQ(0, AccountTableCount());
}

TEST_F(AccountTableTest, AccountsFileRoundTrip)
{
    FindAccount("ACC2", 1);
    FindAccount("ACC1", 1);
    SetAccountFlag("ACC1", 9, 1);
    ASSERT_TRUE(SaveAccountsFile());
    EXPECT_EQ("ACC1 1\r\nACC2 0\r\n", m_pDir->Read("Accounts.dat")); // a text file
    EXPECT_FALSE(m_pDir->Exists("Accounts.dat.tmp"));
    FreeAccountTable();
    LoadAccountsFile();
    EXPECT_EQ((std::vector<std::string>{"ACC1", "ACC2"}), Names());
    EXPECT_EQ(ACCF_VIEWED, AccountAt(0)->flags & ACCF_VIEWED);
    EXPECT_EQ(0, AccountAt(1)->flags & ACCF_VIEWED);

    // A file that cannot be replaced stays as it was.
    std::string before = m_pDir->Read("Accounts.dat");
    SetFileAttributesA(m_pDir->File("Accounts.dat").c_str(), FILE_ATTRIBUTE_READONLY);
    FindAccount("ACC3", 1);
    EXPECT_FALSE(SaveAccountsFile());
    SetFileAttributesA(m_pDir->File("Accounts.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(before, m_pDir->Read("Accounts.dat"));
}

// The login's account list reads the table: trading accounts that are viewed, then the login.
TEST_F(AccountTableTest, LoginAccountsComeFromTheTable)
{
    uint32_t uKept = g_uLoginKeptBits;
    g_uLoginKeptBits |= 0x10000000u;
    for (const char* psz : {"ACC2", "ACC3", "ACC4"})
        FindAccount(psz, 1);
    AccountAt(FindAccount("ACC2", 0))->tradeAllowed = 1;
    SetAccountFlag("ACC2", 9, 1);
    AccountAt(FindAccount("ACC3", 0))->tradeAllowed = 1; // not viewed
    SetAccountFlag("ACC4", 9, 1);                       // viewed, no trading mark
    int nLength = 0;
    EXPECT_EQ(2, CountLoginAccounts(&nLength)); // ACC2 and the login account ACC1
    EXPECT_EQ(8, nLength);
    char sz[64] = "";
    AppendLoginAccounts(sz, ',', sizeof sz);
    EXPECT_STREQ("ACC2,ACC1,", sz);
    g_uLoginKeptBits = uKept;
}

} // namespace
} // namespace kdtest
