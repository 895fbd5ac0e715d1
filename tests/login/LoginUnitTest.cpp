// The login digest, the login record and its file, the login messages, the masking of secrets,
// the status line texts and the password change checks.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>

#include "links/FeedLogon.h"
#include "links/ImportHook.h"
#include "links/LinkNeighbours.h"
#include "links/LoginDialogs.h"
#include "links/LoginDigest.h"
#include "links/LoginMsgs.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/ConnMgr.h"
#include "links/ConnDiag.h"
#include "links/PeerLink.h"
#include "links/StatusLine.h"
#include "support/WinTest.h"
#include "toolkit/VfmPack.h"
#include "LoginTestUtil.h"
#include "links/ConPort.h"

using namespace kdtest;

namespace {

std::string Hex(const uint8_t* p, int n)
{
    static const char k[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += k[p[i] >> 4];
        s += k[p[i] & 15];
    }
    return s;
}

std::string Digest(const char* pszUser, const char* pszPassword)
{
    uint8_t ab[64];
    int n = 0;
    BuildLoginDigest(pszUser, pszPassword, ab, &n);
    EXPECT_EQ(64, n);
    return Hex(ab, 64);
}

} // namespace

TEST(LoginDigest, Sha2GivesTheStandardResults)
{
    uint8_t ab[64];
    int n = 0;
    Sha512Buffer("abc", 3, ab, &n);
    EXPECT_EQ(64, n);
    EXPECT_EQ("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
              Hex(ab, 64));
    Sha2Context c;
    ASSERT_TRUE(Sha2Init(&c, 32));
    Sha2Update(&c, "abc", 3);
    Sha2Final(ab, &c);
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", Hex(ab, 32));
    EXPECT_FALSE(Sha2Init(&c, 20)); // any other length makes nothing
}

TEST(LoginDigest, ScramblerRestartsAndIsItsOwnInverse)
{
    const uint8_t in[] = "Kalder scrambler test text";
    uint8_t a[sizeof(in)], b[sizeof(in)], c[sizeof(in)];
    ASSERT_EQ(static_cast<int>(sizeof(in)), ScrambleBuffer(in, sizeof(in), a));
    ScrambleBuffer(in, sizeof(in), b);
    EXPECT_EQ(0, memcmp(a, b, sizeof(a)));
    EXPECT_NE(0, memcmp(a, in, sizeof(a)));
    ScrambleBuffer(a, sizeof(a), c);
    EXPECT_EQ(0, memcmp(c, in, sizeof(c)));
    EXPECT_EQ(0, ScrambleBuffer(nullptr, 4, a));
    EXPECT_EQ(0, ScrambleBuffer(in, 0, a));
    EXPECT_EQ(0, ScrambleBuffer(in, 4, nullptr));
}

TEST(LoginDigest, CaseAndTheJoinDoNotMatter)
{
    EXPECT_EQ(Digest("Trader", "Secret"), Digest("TRADER", "secret"));
    EXPECT_EQ(Digest("trade", "rsecret"), Digest("trader", "secret"));
    EXPECT_NE(Digest("trader", "secret"), Digest("trader", "secret2"));
}

TEST(LoginDigest, MatchesThePeersOwnDigest)
{
    StartLinkLayer();
    PeerControl peer;
    std::string r = peer.Do("login digest Trader1 Pass#Word");
    ASSERT_EQ(0u, r.rfind("OK ", 0)) << r;
    EXPECT_EQ(r.substr(3), Digest("Trader1", "Pass#Word"));
}

TEST(LoginRecord, TheFileNeverHoldsThePasswordAndMemoryKeepsIt)
{
    InstallDir dir;
    tdLoginRec r = {};
    strcpy(r.UserName, "trader1");
    strcpy(r.Password, "Secret1");
    strcpy(r.Domain, "DOM");
    strcpy(r.Account, "ACC1");
    strcpy(r.HostName, "AUTO");
    strcpy(r.UseSocks5, "1");
    r.DirectConnect = '1';
    strcpy(r.LineId, "7");
    ASSERT_TRUE(SaveLoginRecord(LOGIN_FILE_NAME, &r));
    EXPECT_STREQ("Secret1", r.Password);
    std::string file = dir.Read(LOGIN_FILE_NAME);
    ASSERT_EQ(360u, file.size());
    EXPECT_EQ(std::string::npos, file.find("Secret1"));
    // The file holds the record packed with its 14 text fields: unpacked, the user is there and
    // the password is empty.
    const VfmLayout kLayout[15] = {14, -32, -16, -16, -32, -32, -16, -32, -6, -2, -2, -6, -32, -32, -100};
    tdLoginRec unpacked = {};
    ASSERT_EQ(360, VfmUnpackRecord(&unpacked, sizeof unpacked, file.data(), (int)file.size(), kLayout));
    EXPECT_STREQ("trader1", unpacked.UserName);
    EXPECT_STREQ("", unpacked.Password);
    EXPECT_STREQ("AUTO", unpacked.HostName);
    EXPECT_EQ('1', unpacked.DirectConnect);

    // Read back by the same user and domain: the password typed in this run stays.
    tdLoginRec back = r;
    LoadLoginRecord(LOGIN_FILE_NAME, &back);
    EXPECT_STREQ("Secret1", back.Password);
    EXPECT_STREQ("ACC1", back.Account);
    EXPECT_STREQ("1", back.UseSocks5);
    EXPECT_EQ('1', back.DirectConnect);
    EXPECT_STREQ("7", back.LineId);
    // Another user's record in memory: no password comes back.
    tdLoginRec other = {};
    strcpy(other.UserName, "someone");
    strcpy(other.Password, "Other");
    LoadLoginRecord(LOGIN_FILE_NAME, &other);
    EXPECT_STREQ("trader1", other.UserName);
    EXPECT_STREQ("", other.Password);
}

// DirectConnect and DirectOnly form one 2-byte text field: both set, it has no NUL and comes
// back whole; the file stays 360 bytes with every field at its longest.
TEST(LoginRecord, FullFieldsAndTheTwoDirectFlagsComeBack)
{
    InstallDir dir;
    tdLoginRec r = {};
    memset(r.HostName, 'h', 31);
    memset(r.UserName, 'u', 15);
    memset(r.Account, 'A', 15);
    memset(r.Domain, 'd', 31);
    memset(r.ProxyAddress, 'p', 31);
    memset(r.ProxyPort, '9', 5);
    strcpy(r.UseSocks5, "1");
    r.DirectConnect = '1';
    r.DirectOnly = '1';
    memset(r.LineId, 'L', 5);
    memset(r.GatewayPart, 'g', 31);
    ASSERT_TRUE(SaveLoginRecord(LOGIN_FILE_NAME, &r));
    EXPECT_EQ(360u, dir.Read(LOGIN_FILE_NAME).size());
    tdLoginRec back = {};
    LoadLoginRecord(LOGIN_FILE_NAME, &back);
    EXPECT_EQ(std::string(31, 'h'), back.HostName);
    EXPECT_EQ(std::string(15, 'u'), back.UserName);
    EXPECT_EQ(std::string(31, 'g'), back.GatewayPart);
    EXPECT_EQ('1', back.DirectConnect);
    EXPECT_EQ('1', back.DirectOnly);
    EXPECT_EQ(std::string(5, 'L'), back.LineId);
    // A file cut inside its packed body is not taken.
    std::string file = dir.Read(LOGIN_FILE_NAME);
    tdLoginRec cut = {};
    strcpy(cut.UserName, "kept");
    EXPECT_FALSE(UnpackLoginRecord(reinterpret_cast<const uint8_t*>(file.data()), 40, &cut));
    EXPECT_STREQ("kept", cut.UserName);
}

TEST(LoginRecord, ShortOrUnpackedFilesChangeNothing)
{
    InstallDir dir;
    tdLoginRec r = {};
    strcpy(r.UserName, "kept");
    ASSERT_TRUE(dir.Write(LOGIN_FILE_NAME, std::string(100, 'x')));
    LoadLoginRecord(LOGIN_FILE_NAME, &r);
    EXPECT_STREQ("kept", r.UserName);
    ASSERT_TRUE(dir.Write(LOGIN_FILE_NAME, std::string(360, '\0'))); // first word 0: not packed
    LoadLoginRecord(LOGIN_FILE_NAME, &r);
    EXPECT_STREQ("kept", r.UserName);
    LoadLoginRecord("missing.tab", &r);
    EXPECT_STREQ("kept", r.UserName);
}

TEST(LoginMessages, GatewayVariantsCarryTheirFields)
{
    memset(&g_LoginRec, 0, sizeof(g_LoginRec));
    strcpy(g_LoginRec.UserName, "Trader1");
    strcpy(g_LoginRec.Password, "pw");
    strcpy(g_LoginRec.Domain, "dom");
    strcpy(g_LoginRec.Account, "acc1");
    g_LoginProgram = {4321, 3, 0};
    Msg5000Body m;
    ASSERT_EQ(321, BuildGatewayLogin(&m, LOGIN_KEY_FEED));
    EXPECT_STREQ("trader1", m.szUser);
    EXPECT_EQ(2, m.nClientKind);
    EXPECT_EQ(4321, m.nBuild);
    EXPECT_EQ(256, m.wDigestOffset);
    EXPECT_EQ(64, m.nDigestLength);
    EXPECT_EQ(2, m.bDigestMethod);
    EXPECT_EQ(Digest("Trader1", "pw"), Hex(m.abDigest, 64));
    EXPECT_EQ(0, m.bTrailer);

    ASSERT_EQ(320, BuildGatewayLogin(&m, LOGIN_KEY_TRADING));
    EXPECT_STREQ("TRADER1", m.szUser);
    EXPECT_STREQ("DOM", m.szDomain);
    EXPECT_STREQ("ACC1", m.szAccount);
    EXPECT_EQ(0, m.nBuild);
    EXPECT_EQ(0, m.wDigestOffset);
    EXPECT_EQ(9, m.nProtocol); // version setting 0 goes out as 9
    EXPECT_EQ(3, m.wInstallType);

    for (const char* k : {LOGIN_KEY_OMS, LOGIN_KEY_MONITOR}) {
        ASSERT_EQ(320, BuildGatewayLogin(&m, k));
        EXPECT_EQ(128, m.nClientKind) << k;
        EXPECT_STREQ("", m.szAccount) << k;
    }
}

TEST(LoginMessages, FeedLogonBuilderPlacesItsFields)
{
    uint8_t ab[FEED_LOGON_PACKET_BYTES];
    FeedLogonFields f = {"ABCDEFGHIJKLMNOPQRS", "Dom", "pass", 77, true, false};
    BuildFeedLogonRequest(ab, f);
    uint16_t w[2];
    memcpy(w, ab, 4);
    EXPECT_EQ(10, w[0]);
    EXPECT_EQ(128, w[1]);
    EXPECT_EQ("abcdefghijklmnop", std::string(reinterpret_cast<char*>(ab) + 4));
    EXPECT_EQ(0, ab[20]);
    EXPECT_STREQ("Dom", reinterpret_cast<char*>(ab) + 36);
    EXPECT_EQ(2, ab[52]);
    EXPECT_STREQ("pass", reinterpret_cast<char*>(ab) + 84);
    int32_t n;
    memcpy(&n, ab + 104, 4);
    EXPECT_EQ(77, n);
    memcpy(&n, ab + 124, 4);
    EXPECT_EQ(0, n);
    f.bOmsMark = true;
    BuildFeedLogonRequest(ab, f);
    memcpy(&n, ab + 124, 4);
    EXPECT_EQ(257, n);

    uint8_t m60[64];
    memset(m60, 0xAB, sizeof(m60));
    uint8_t m20[FEED_MSG20_BYTES];
    BuildFeedLogonMsg20(m20, m60, 0x1234);
    uint16_t v;
    memcpy(&v, m20 + 32, 2);
    EXPECT_EQ(1, v);
    memcpy(&v, m20 + 38, 2);
    EXPECT_EQ(0x1234, v);
    EXPECT_EQ(0xAB, m20[0]);
}

TEST(LoginMessages, SecretsAreBlankedForLogsAndTaps)
{
    struct Case {
        int nType, nLen;
        std::vector<std::pair<int, int>> ranges;
    };
    const Case cases[] = {
        {962, 220, {{32, 16}}},          {501, 72, {{24, 16}}},  {525, 76, {{32, 16}}},
        {1525, 148, {{32, 16}, {84, 64}}}, {10, 128, {{80, 20}}}, {630, 92, {{40, 16}, {56, 16}}},
        {936, 176, {{84, 16}}},          {5000, 321, {{256, 64}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b(static_cast<size_t>(c.nLen), 'p');
        MaskWireSecrets(c.nType, b.data(), c.nLen);
        std::vector<uint8_t> want(static_cast<size_t>(c.nLen), 'p');
        for (auto r : c.ranges)
            memset(want.data() + r.first, '*', static_cast<size_t>(r.second));
        EXPECT_EQ(want, b) << c.nType;
    }
    std::vector<uint8_t> b(8, 'p'); // a short body: nothing beyond it is touched
    MaskWireSecrets(5000, b.data(), 8);
    EXPECT_EQ(std::vector<uint8_t>(8, 'p'), b);
}

// Keeps the login record as it was around a test that sets its account.
struct LoginRecGuard {
    tdLoginRec saved = g_LoginRec;
    ~LoginRecGuard() { g_LoginRec = saved; }
};

TEST(StatusLine, LoginPaneTextsFollowTheState)
{
    LoginRecGuard keep;
    g_LoginRec.Account[0] = 0; // a login without an account
    ResetStatusLine();
    EXPECT_STREQ("Offline", GetStatusPaneText(PANE_FEED));
    EXPECT_STREQ("Acc Offline", GetStatusPaneText(PANE_ACCOUNT));
    struct Case {
        int nState, nOnline, nPending;
        const char* pszText;
    };
    const Case cases[] = {{0, 0, 0, "Offline"},
                          {1, 0, 0, "Attempting LogIn..."},
                          {2, 0, 0, "Logged In..."},
                          {2, 1, 0, "No Pending Orders      "},
                          {2, 1, 3, "3 Pending Order(s)      "}};
    for (const Case& c : cases) {
        SetLoginStatus(c.nState);
        SetStatusPaneText(PANE_ACCOUNT, c.nOnline ? "Acc Online" : "Acc Offline", c.nOnline);
        SetPendingCount(c.nPending);
        UpdateStatusLine(false);
        EXPECT_STREQ(c.pszText, GetStatusPaneText(PANE_LOGIN)) << c.nState;
    }
}

// With an account, the login is finished only once the account link shows the account; a
// trading link lost before or after that leaves the login pane offline until the next Connect.
TEST(StatusLine, AnAccountLoginSaysLoggedInOnlyWithItsAccountLinkUp)
{
    LoginRecGuard keep;
    strcpy(g_LoginRec.Account, "ACC1");
    ResetStatusLine();
    struct Step {
        int nState;             // login state set (-1: none)
        const char* pszAccount; // account pane text set
        bool bLost;             // the trading link closed unasked (or the account was refused)
        const char* pszText;
    };
    const Step steps[] = {{1, "Acc Offline", false, "Attempting LogIn..."},
                          {2, "Acc Offline", false, "Attempting LogIn..."}, // feed up, account not yet
                          {-1, "ACC1", false, "Logged In..."},
                          {-1, "Acc Offline", true, "Offline"},             // lost mid-session
                          {2, "Acc Offline", false, "Offline"},             // still lost
                          {1, "Acc Offline", false, "Attempting LogIn..."}, // Connect again
                          {2, "Acc Offline", true, "Offline"},              // lost mid-login
                          {1, "Acc Offline", false, "Attempting LogIn..."},
                          {2, "ACC1", false, "Logged In..."}};
    int i = 0;
    for (const Step& s : steps) {
        if (s.nState >= 0)
            SetLoginStatus(s.nState);
        SetStatusPaneText(PANE_ACCOUNT, s.pszAccount, 0);
        if (s.bLost)
            NoteAccountLinkDown();
        UpdateStatusLine(false);
        EXPECT_STREQ(s.pszText, GetStatusPaneText(PANE_LOGIN)) << "step " << i;
        ++i;
    }
    ResetStatusLine();
}

TEST(StatusLine, SameAccountTextTwiceChangesOnce)
{
    ResetStatusLine();
    UpdateStatusLine(false);
    EXPECT_EQ(0u, GetStatusChangeBits());
    SetStatusPaneText(PANE_ACCOUNT, "Acc Online", 1);
    EXPECT_EQ(0x10u, GetStatusChangeBits());
    UpdateStatusLine(false);
    SetStatusPaneText(PANE_ACCOUNT, "Acc Online", 1);
    EXPECT_EQ(0u, GetStatusChangeBits());
    SetStatusPaneText(12345, "ignored", 0);
    EXPECT_EQ(0u, GetStatusChangeBits());
}

TEST(StatusLine, ProcessorUseText)
{
    char sz[32];
    FormatCpuText(sz, sizeof(sz), 9.96);
    EXPECT_STREQ(" CPU= 10.0%", sz);
    FormatCpuText(sz, sizeof(sz), 10.0);
    EXPECT_STREQ(" CPU= 10%", sz);
    FormatCpuText(sz, sizeof(sz), 2.5);
    EXPECT_STREQ(" CPU= 2.5%", sz);
}

TEST(PasswordChange, FieldChecksRefuseWithTheirTexts)
{
    struct Case {
        const char *pszCur, *pszNew, *pszRepeat, *pszText, *pszCaption;
    };
    const Case cases[] = {
        {"", "newpass1", "newpass1", "You must enter your current password", "No Password Found"},
        {"old", "", "", "New Password must have length", "No New Password Found"},
        {"old", "newpass1", "newpass2", "New Password fields do not match", "Password Match Failure"},
        {"old", "abcdefghijklmnop", "abcdefghijklmnop", "Password maximum length is 15 characters.",
         "New Password Failure"},
        {"old", "abcdefghijklmno", "abcdefghijklmno", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* pszCaption = nullptr;
        const char* pszText = CheckNewPassword(c.pszCur, c.pszNew, c.pszRepeat, &pszCaption);
        if (!c.pszText) {
            EXPECT_EQ(nullptr, pszText);
            continue;
        }
        ASSERT_NE(nullptr, pszText);
        EXPECT_STREQ(c.pszText, pszText);
        EXPECT_STREQ(c.pszCaption, pszCaption);
    }
}

TEST(Diagnostics, LimitsOfARun)
{
    EXPECT_EQ(1, ClampPingCount(0));
    EXPECT_EQ(1000, ClampPingCount(5000));
    EXPECT_EQ(100, ClampTimeout(50));
    EXPECT_EQ(60000, ClampTimeout(90000));
    EXPECT_EQ(1, ClampHops(0));
    EXPECT_EQ(255, ClampHops(300));
}

namespace {

int s_nBefore, s_nAfter;
DWORD s_dwAfterResult;
int WINAPI AddThree(int a, int b, int c) { return a + b + c; }
typedef int(WINAPI* AddThreeFn)(int, int, int);
AddThreeFn s_pfnSlot = AddThree; // stands for an import slot
void Before(tdImportHookRec*) { ++s_nBefore; }
void After(tdImportHookRec*, DWORD dwResult)
{
    ++s_nAfter;
    s_dwAfterResult = dwResult;
}

} // namespace

TEST(ImportHooks, ResultPassesBackAndTheThunkPageIsNotWritable)
{
    ASSERT_NE(0, HookImportSlot(3, reinterpret_cast<void**>(&s_pfnSlot), Before, 7, After));
    EXPECT_NE(reinterpret_cast<void*>(AddThree), reinterpret_cast<void*>(s_pfnSlot));
    EXPECT_EQ(60, s_pfnSlot(10, 20, 30));
    EXPECT_EQ(6, s_pfnSlot(1, 2, 3));
    EXPECT_EQ(2, s_nBefore);
    EXPECT_EQ(2, s_nAfter);
    EXPECT_EQ(6u, s_dwAfterResult);
    EXPECT_EQ(7, g_aImportHooks[3].nKind);
    MEMORY_BASIC_INFORMATION mbi = {};
    ASSERT_NE(0u, VirtualQuery(reinterpret_cast<void*>(s_pfnSlot), &mbi, sizeof(mbi)));
    EXPECT_EQ(static_cast<DWORD>(PAGE_EXECUTE_READ), mbi.Protect);
    ASSERT_NE(0u, VirtualQuery(&g_aImportHooks[3].dwSavedReturn, &mbi, sizeof(mbi)));
    EXPECT_EQ(0u, mbi.Protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE));
}

TEST(ImportHooks, ASlotWhoseProtectionCannotChangeIsLeftAlone)
{
    void** ppNowhere = reinterpret_cast<void**>(static_cast<uintptr_t>(0x10));
    EXPECT_EQ(0, HookImportSlot(4, ppNowhere, Before, 1, After));
    EXPECT_EQ(0, HookImportSlot(IMPORT_HOOK_COUNT, reinterpret_cast<void**>(&s_pfnSlot), Before, 1, After));
}

TEST(LoginResults, AnExpiredPasswordWithoutAccountAsksForOneAndHoldsTheOmsLink)
{
    RecordBoxes();
    Boxes().clear();
    memset(&g_LoginRec, 0, sizeof(g_LoginRec));
    strcpy(g_LoginRec.UserName, "trader1");
    char r[220] = {};
    r[56] = 1;
    r[162] = 2;
    g_ConPort[8].bHold = 0;
    ProcessLoginResult(r);
    EXPECT_TRUE(g_bPasswordExpired);
    EXPECT_TRUE(g_bForcedPasswordChange);
    EXPECT_EQ(1, g_ConPort[8].bHold);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("Change Password|Your password has expired.\r\nPlease log in with an account to change password.",
              Boxes()[0]);
    // The next answer without a password state clears the flag.
    r[162] = 0;
    ProcessLoginResult(r);
    EXPECT_FALSE(g_bPasswordExpired);
}
