// The frame's answers to the order-server handler, in-process: the login reply's record-store
// step, the capability switches of a confirmed account, the allocation flags, the batch routes,
// the snapshots, the after-login chart hooks and the transfers at shutdown. The wire side of the
// login reply is the peer test's.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrameSession.h"
#include "support/Process.h"
#include "TestViews.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/AboutBox.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/FrameUpload.h"
#include "frame/StartupResources.h"
#include "frame/WorkTimer.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/FileManager.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "level2/Level2Utils.h"
#include "orders/SubmitOrder.h"
#include "portfolio/ComplexOrders.h"
#include "defaults/TradeDefaults.h"
#include "links/LoginAccount.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"
#include "links/AccountTableHooks.h"
#include "links/Routes.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountTable.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"

namespace {

// Copies at most 16 characters and adds no terminating zero, so the field must already be zeroed,
// as the builders below do with memset before they call this. "ACC1" copies four bytes and the
// zeros after it end the text.
void PutText(char* pField, const char* psz) { memcpy(pField, psz, strnlen(psz, 16)); }

// Builds a whole login reply in memory: two 16-bit words, the type 550 and the body's length, then
// the body's bytes as they lie in the struct. The length counts the body alone, not the four
// header bytes.
std::string Frame550(uint32_t uSid, uint32_t uMask, const char* pszUser, const char* pszAccount,
                     const char* pszDomain, uint8_t bTB, uint8_t bVTB, uint8_t bVAB, uint8_t bAB) {
    Msg550Body m;
    // Everything not set below goes out as zero, and the text fields get their terminators from
    // here.
    memset(&m, 0, sizeof m);
    m.nSessionId = uSid;
    m.nFeatureMask = uMask;
    PutText(m.szUser, pszUser);
    PutText(m.szAccount, pszAccount);
    PutText(m.szDomain, pszDomain);
    m.bTB = bTB, m.bVTB = bVTB, m.bVAB = bVAB, m.bAB = bAB;
    std::string s(4, '\0');
    uint16_t w[2] = {550, static_cast<uint16_t>(sizeof m)};
    memcpy(&s[0], w, 4);
    return s + std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

struct FrameOrderHost : kdtest::FrameSessionTest {
    void SetUp() override {
        FrameSessionTest::SetUp();
        kdtest::ResetAccountStoreForFrameHost();
    }
    // Takes the order host and the login reply store out before the base class tears down. It runs
    // even when a failed ASSERT ends a test early, so neither hook stays set for the next test.
    void TearDown() override {
        SetOrderHost(nullptr);
        SetLoginReplyStore(nullptr);
        FrameSessionTest::TearDown();
    }
    // Returns the stored record by value. A missing account fails the test through EXPECT but does
    // not stop it: a value-returning function cannot use ASSERT, so the caller goes on with the
    // record it is given.
    KDF_ACCOUNT_REC Rec(const char* pszAccount) {
        KDF_ACCOUNT_REC rec;
        memset(&rec, 0, sizeof rec);
        EXPECT_GT(g_Kdf.GetAccountRecByName(pszAccount, &rec), 0) << pszAccount;
        return rec;
    }
};

TEST_F(FrameOrderHost, LoginReplyIsStoredByTheFrame) {
    // Another account on a low slot: stored by the frame, no request goes out (slot 9 is closed).
    std::string m = Frame550(77, 0x100 | 0x20, "USER1", "OTHER", "DOM1", 0x05, 0x01, 0x00, 0x83);
    ProcessOrderServerMsg(m.data(), 0);
    KDF_ACCOUNT_REC rec = Rec("OTHER");
    EXPECT_EQ(0x100 | 0x20, rec.nPermissions);              // the feature mask as the flags word
    // The six bits add up to 0x77, and those of the next byte to 0x13. They come from the reply's
    // mask 0x120 together with its four flag bytes 05, 01, 00 and 83.
    EXPECT_EQ(0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x40, rec.abMain56[0]);
    EXPECT_EQ(0x03 | 0x10, rec.abMain56[1]);
    EXPECT_EQ(CON_MONITOR, rec.nTradingSlot);
    EXPECT_TRUE(LoginReplySeen());
    // The allocation flags read that record through the host.
    EXPECT_TRUE(OrderAccountFlag("OTHER", ORDER_FLAG_OVERRIDE));
    EXPECT_TRUE(OrderAccountFlag("OTHER", ORDER_FLAG_MMID_PREF));
    std::string m2 = Frame550(77, 0x100 | 0x2000, "USER1", "OTHER", "DOM1", 0, 0, 0, 0);
    ProcessOrderServerMsg(m2.data(), 0);
    EXPECT_FALSE(OrderAccountFlag("OTHER", ORDER_FLAG_OVERRIDE));
    EXPECT_FALSE(OrderAccountFlag("OTHER", ORDER_FLAG_MMID_PREF));
    // A second reply replaces what the first one stored rather than adding to it: this byte falls
    // from 0x77 to 0x02.
    EXPECT_EQ(0x02, Rec("OTHER").abMain56[0]);
}

// Shared with the window procedure below, which has no other way to hand its count to a test, so a
// test must set it to zero before it counts.
int g_nRefreshes = 0;
// Counts the WM_COMMAND messages whose low word is 1291, whatever their high word holds, and
// passes every message on, so the view behaves as usual while it is counted.
LRESULT CALLBACK CountRefreshes(HWND h, UINT u, WPARAM w, LPARAM l) {
    if (u == WM_COMMAND && LOWORD(w) == 1291) ++g_nRefreshes;
    return DefViewProc(h, u, w, l);
}

TEST_F(FrameOrderHost, LoginReplyRefreshesOptionAnalysisViews) {
    kdtest::StartKit();
    g_nRefreshes = 0;
    // Both views count into the same variable. A refresh sent to both would give 2, so the
    // expected 1 shows that the view type was looked at.
    kdtest::TestView v = kdtest::MakeView(20, "", 0, true, CountRefreshes);
    kdtest::TestView q = kdtest::MakeView(1, "", 0, true, CountRefreshes);
    std::string m = Frame550(77, 0x100, "USER1", "ACC1", "DOM1", 0, 0, 0, 0);
    ProcessOrderServerMsg(m.data(), 0);
    EXPECT_EQ(1, g_nRefreshes);                              // the option analysis view only
    // 77 is the session id put into the frame above; one reply sets both this value and the
    // version on the next line.
    EXPECT_EQ(77, g_nLastServerId);
    EXPECT_EQ(77, g_nServerVersion) << "the About box's server version";
    EXPECT_FALSE(g_abServerIdSwitch[0]);
    kdtest::DestroyView(q);
    kdtest::DestroyView(v);
}

// The login account's reply sets the pairs right from bit 31 and the Spindrel right from bit 26
// of its flag word, with the switches the frame decodes from the same word.
TEST_F(FrameOrderHost, TheLoginAccountsReplySetsItsRights) {
    kdtest::StartKit();
    // The four rows are the four combinations of bits 26 and 31 over the same base 0x100. The
    // shifts use 1u because bit 31 is the sign bit of a signed int.
    const struct {
        uint32_t uMask;
        int nPairs, nSpindrel;
    } k[] = {{0x100, 0, 0}, {0x100 | (1u << 26), 0, 1}, {0x100 | (1u << 31), 1, 0}, {0x100 | (1u << 26) | (1u << 31), 1, 1}};
    // The rows run without a reset between them, so clearing is tested as well as setting: row two
    // leaves the Spindrel right at 1, and row three must bring it back to 0 while it sets the
    // pairs right.
    for (const auto& c : k) {
        std::string m = Frame550(77, c.uMask, "USER1", "ACC1", "DOM1", 0, 0, 0, 0);
        ProcessOrderServerMsg(m.data(), 0);
        EXPECT_EQ(c.nPairs, PairsRight) << std::hex << c.uMask;
        EXPECT_EQ(c.nSpindrel, SpindrelRight) << std::hex << c.uMask;
        EXPECT_EQ(c.nPairs != 0, g_AccountFeatures.abBit[31]) << std::hex << c.uMask;
        EXPECT_EQ(c.nSpindrel != 0, g_AccountFeatures.abBit[26]) << std::hex << c.uMask;
    }
    // The switches are global, so bits 26 and 31 of the last row are taken off again for the tests
    // that follow.
    SetAccountFeatureSwitches(0);
}

// Writes the flags and the permission word straight into the stored record, then adds the account
// to the monitor again. That call is what must decode the word into the global switches, and it
// does so only for a record with the login-ready flag.
TEST_F(FrameOrderHost, AConfirmedMonitoredAccountSetsTheFeatureSwitches) {
    struct Case {
        uint8_t bFlags;
        uint32_t uWord;
        int nOmsMode;
        bool bBit20;
    } k[] = {
        {ACCT_MONITOR | ACCT_LOGINRDY, 0x800 | (1u << 20), 1, true},
        {ACCT_MONITOR | ACCT_LOGINRDY, 0x10000, 2, false},
        {ACCT_MONITOR, 0x800 | (1u << 20), 0, false},        // not confirmed: switches untouched
    };
    for (const Case& c : k) {
        // Reset on each pass, because "untouched" can only be seen against a known start. Without
        // it the third row would find mode 2 left by the second row instead of 0.
        SetAccountFeatureSwitches(0);
        int nId = g_Kdf.GetAccountId("ACC1", "DOM1", true);
        ASSERT_GT(nId, 0);
        KDF_ACCOUNT_REC rec;
        memset(&rec, 0, sizeof rec);
        // The record is read first and written back with two fields changed, so the rest of it
        // keeps its stored values.
        ASSERT_GT(g_Kdf.GetAccountRec(nId, &rec), 0);
        rec.bAccountFlags = c.bFlags;
        rec.nPermissions = static_cast<int32_t>(c.uWord);
        ASSERT_GT(g_Kdf.SetAccountRec(nId, &rec), 0);
        EXPECT_EQ(1, AddAccToMonitor("ACC1", true, false));  // already on the monitor
        EXPECT_EQ(c.nOmsMode, g_AccountFeatures.nOmsMode) << int(c.bFlags);
        EXPECT_EQ(c.bBit20, g_AccountFeatures.abBit[20]) << int(c.bFlags);
    }
}

TEST_F(FrameOrderHost, BatchCodeRecordsBecomeRouteRecords) {
    EXPECT_EQ(0, LoadAccountRoutesFromBatch());              // nothing in the batch list yet
    RegisterDbAccount("USER1", "ACC1", "DOM1", "", -1);
    // Makes three codes with types 20 to 22, numbers 100 to 102 and names CODE0 to CODE2. They
    // differ in every field that is set, so no two can be taken for the same route.
    for (int i = 0; i < 3; ++i) {
        tdDbCodeRec c;
        memset(&c, 0, sizeof c);
        c.bCodeType = static_cast<uint8_t>(20 + i);
        c.wCodeNumber = static_cast<uint16_t>(100 + i);
        snprintf(c.szName, sizeof c.szName, "CODE%d", i);
        ASSERT_NE(nullptr, PutAccountCodeRec("ACC1", &c));
    }
    EXPECT_EQ(3, LoadAccountRoutesFromBatch());
    // Loading uses the batch list up: the same call that gave 3 now finds nothing.
    EXPECT_EQ(0, LoadAccountRoutesFromBatch()); // the next 810 of the login brings them again
    int nId = g_Kdf.GetAccountId("ACC1", nullptr, false);
    ASSERT_GT(nId, 0);
    std::vector<std::string> names;
    // The loop has no upper bound of its own; it ends when GetRouteRec answers a negative value
    // for an index past the routes.
    for (int i = 0;; ++i) {
        KDF_ROUTE_REC r;
        memset(&r, 0, sizeof r);
        if (g_Kdf.GetRouteRec(nId, &r, i) < 0) break;
        // A first payload byte of zero marks an entry without a route, which is skipped. The name
        // is read as text from payload offset 8.
        if (r.abPayload[0]) names.push_back(reinterpret_cast<const char*>(r.abPayload + 8));
    }
    // Sorted so that the check does not depend on the order in which the routes were stored.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"CODE0", "CODE1", "CODE2"}), names);
}

TEST_F(FrameOrderHost, FileChunkTextsStartEmpty) {
    CFileChunkTexts t;
    // The texts must be empty strings and not null, since EXPECT_STREQ tells the two apart.
    for (int i = 0; i < CFileChunkTexts::kCount; ++i) EXPECT_STREQ("", t.Text(i));
    t.SetText(2, "downloads\\a.txt");
    t.SetText(4, "ignored");
    // An index that is not accepted is dropped quietly, both above the range and below zero.
    // Reading index 4 afterwards still gives an empty string.
    t.SetText(-1, "ignored");
    EXPECT_STREQ("downloads\\a.txt", t.Text(2));
    EXPECT_STREQ("", t.Text(4));
    // Null clears a text that was set before, and reading it then gives an empty string again.
    t.SetText(2, nullptr);
    EXPECT_STREQ("", t.Text(2));
}

TEST_F(FrameOrderHost, OrderMessageFieldsByName) {
    const char kText[] = "DeltaAdjustedOrder[MessageType=\"ORDERTAGS\",OrderNo=\"0000000123\",Tags[Side=\"1\"]]";
    // The length passed leaves out the literal's terminating zero, so the parser gets the message
    // text alone.
    std::unique_ptr<CLegOrderMsg> m = std::make_unique<CLegOrderMsg>(ORDERMSG_DELTA, kText, sizeof kText - 1);
    ASSERT_TRUE(m->Parsed() && m->ErrorText().empty());
    // The rows show the lookup rules: "orderno" finds OrderNo, so case does not matter; Tags is a
    // group and has no text of its own; an unknown name and a null name both give an empty text.
    struct { const char* field; const char* text; } k[] = {
        {"MessageType", "ORDERTAGS"}, {"orderno", "0000000123"}, {"Tags", ""}, {"Missing", ""}, {nullptr, ""}};
    for (const auto& c : k) EXPECT_EQ(c.text, OrderMsgText(*m, c.field)) << (c.field ? c.field : "null");
}

TEST_F(FrameOrderHost, SnapshotsOfUnregisteredSymbolsAreRefusedOverAnOwner) {
    HWND hOwner = GetDesktopWindow();
    EXPECT_EQ(0, RequestLevel2Snapshot("", true, hOwner));
    EXPECT_EQ(0, RequestLevel2Snapshot("NOSUCH", true, hOwner));
    char sz[20] = "SNAPL2";
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    // The symbol now has an entry in QBuf with its book marked as requested, yet the request is
    // still refused. With false as the second argument the refusal uses the Level 2 wording, where
    // true gave the plain one.
    QBuf[n].cBookState = BOOK_REQUESTED;
    EXPECT_EQ(0, RequestLevel2Snapshot("SNAPL2", false, hOwner));
    std::string logs = dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, logs.find("Message Box(Error):Unable to request snapshot for unregistered symbol: 'NOSUCH'"));
    EXPECT_NE(std::string::npos, logs.find("Message Box(Error):Unable to request Level 2 snapshot for unregistered symbol: 'SNAPL2'"));
}

// The after-login hooks of the chart layer, recorded.
std::vector<std::string> g_Calls;
void ViewCharts(HWND, int nType) { g_Calls.push_back("charts " + std::to_string(nType)); }
// True for the one test symbol only, so other entries of the symbol table add no calls to the
// record. This hook itself leaves no trace in g_Calls.
bool HasHistory(int nSymbol) { return strcmp(QBuf[nSymbol].szSymbol, "HISTSYM") == 0; }
void NotifyHistory(int nSymbol, int nCode) { g_Calls.push_back(std::string("notify ") + QBuf[nSymbol].szSymbol + " " + std::to_string(nCode)); }
void HistoryMarker(int nSymbol) { g_Calls.push_back(std::string("marker ") + QBuf[nSymbol].szSymbol); }

TEST_F(FrameOrderHost, AfterLoginRunsTheChartHooksForChartViewsAndHistorySymbols) {
    kdtest::StartKit();
    char sz[20] = "HISTSYM";
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    QBuf[n].bHistoryRequested = 1;
    // Three view types for one run: 10 and 0 must get the charts hook, while 60 must be passed
    // over.
    kdtest::TestView a = kdtest::MakeView(10), b = kdtest::MakeView(0), c = kdtest::MakeView(60);
    g_Calls.clear();
    OnAfterLogin();                                          // no hooks: nothing of theirs runs
    EXPECT_TRUE(g_Calls.empty());
    AfterLoginChartHooks hooks = {ViewCharts, HasHistory, NotifyHistory, HistoryMarker};
    SetAfterLoginChartHooks(&hooks);
    // Set again so that the second run starts from the same state whatever the first run did to
    // the flag; a run with hooks clears it, as the check at the end shows.
    QBuf[n].bHistoryRequested = 1;
    OnAfterLogin();
    // The hooks struct is a local of this test, so it is taken out before the test ends.
    SetAfterLoginChartHooks(nullptr);
    // The order counts too: the history symbol is notified with 1324 and then marked, and only
    // after that do the chart views get their calls.
    EXPECT_EQ((std::vector<std::string>{"notify HISTSYM 1324", "marker HISTSYM", "charts 10", "charts 0"}), g_Calls);
    EXPECT_EQ(0, QBuf[n].bHistoryRequested);
    kdtest::DestroyView(c);
    kdtest::DestroyView(b);
    kdtest::DestroyView(a);
}

// Same layout as the 550 builder with type 653. The last parameter goes into the first flag byte,
// and its default of 0x01 serves the tests that do not look at the flags.
std::string Frame653(const char* pszUser, const char* pszAccount, const char* pszDomain,
                     uint8_t bFlags0 = 0x01) {
    Msg653Body m;
    memset(&m, 0, sizeof m);
    PutText(m.szUser, pszUser);
    PutText(m.szAccount, pszAccount);
    PutText(m.szDomain, pszDomain);
    m.abFlags[0] = bFlags0;
    std::string s(4, '\0');
    uint16_t w[2] = {653, static_cast<uint16_t>(sizeof m)};
    memcpy(&s[0], w, 4);
    return s + std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

// Reads the names back from the file itself, in the order its enumeration gives them. A file that
// cannot be opened gives an empty list, the same as a file without records.
std::vector<std::string> AccountListNames() {
    std::vector<std::string> names;
    VfmFile* f = VfmOpen("Vfm.acc");
    if (f == nullptr) return names;
    VfmEnum e;
    // A return code of 0 means that e holds a record; any other code ends the walk.
    for (int rc = VfmFirstRecord(f, &e); rc == 0; rc = VfmNextRecord(&e)) names.push_back(e.szName);
    VfmClose(f);
    return names;
}

TEST_F(FrameOrderHost, AccountListEntriesBecomeRecordsOfTheAccountList) {
    // Six entries give two records: names starting with #, @ or ^ are left out, and the second
    // ACC1 adds nothing. The 13-character name shows that long names are kept whole.
    const char* k[] = {"ACC1", "#HIDDEN", "LONGACCOUNT12", "ACC1", "@X", "^Y"};
    for (const char* pszAccount : k) {
        std::string m = Frame653("USER1", pszAccount, "DOM1");
        ProcessOrderServerMsg(m.data(), 0);
    }
    EXPECT_EQ((std::vector<std::string>{"ACC1", "LONGACCOUNT12"}), AccountListNames());
    // Only the upper four bits are compared, so the lower four may hold anything without failing
    // the test.
    EXPECT_EQ(0x10, Rec("ACC1").abMain56[0] & 0xF0);
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("MSG653 Ignore Account #HIDDEN"));
    // Records the file held before stay, each name once.
    std::string m = Frame653("USER1", "LONGACCOUNT12", "DOM1");
    ProcessOrderServerMsg(m.data(), 0);
    EXPECT_EQ((std::vector<std::string>{"ACC1", "LONGACCOUNT12"}), AccountListNames());
}

// A second account of the login (listed, trading allowed, viewed) under the login's grant of
// other accounts: its login reply on the monitor link asks for its routes list, and once the list
// has brought its routes the account trades from a ticket.
TEST_F(FrameOrderHost, ASecondAccountsLoginReplyAsksForItsRoutesListWhichLetsItTrade) {
    InstallAccountTable(false);
    // The grant word is global; it is kept here and put back at the end, after the test has run
    // with bit 28 both set and clear.
    const uint32_t uKept = g_uLoginKeptBits;
    g_uLoginKeptBits = 1u << 28;
    std::string m = Frame653("USER1", "ACC2", "DOM1", 0x05);
    ProcessOrderServerMsg(m.data(), 0);
    // Stops the test if the list entry made no table row, because the next line writes through the
    // same pointer.
    ASSERT_NE(AccountAt(FindAccount("ACC2", 0)), nullptr);
    AccountAt(FindAccount("ACC2", 0))->flags |= ACCF_VIEWED;
    EXPECT_FALSE(OrderIsAccountTradable("ACC2")) << "no routes of its own yet";
    // The later checks are relative to this count, so lists already waiting do no harm. The count
    // goes up by one with the reply, and must be back at this value once the list has arrived and
    // the reply without the grant has asked for nothing.
    const int nPending = PendingAccountLists();
    std::string r = Frame550(77, 0x100, "USER1", "ACC2", "DOM1", 0, 0, 0, 0);
    ProcessOrderServerMsg(r.data(), CON_MONITOR);
    EXPECT_EQ(nPending + 1, PendingAccountLists()) << "ACC2.lst asked for";
    // The file has to be on disk before the download is reported, as the next call is handed its
    // path.
    ASSERT_TRUE(dir.Write("ACC2.lst", "3,x,PAIRS\n4,x,LMT,MKT\n~\n"));
    OnAccountListDownloaded("ACC2.lst", dir.File("ACC2.lst").c_str(), CON_MONITOR);
    EXPECT_TRUE(OrderIsAccountTradable("ACC2"));
    // Without the grant the list is not asked for.
    g_uLoginKeptBits = 0;
    ProcessOrderServerMsg(r.data(), CON_MONITOR);
    EXPECT_EQ(nPending, PendingAccountLists());
    // The reply without the grant also takes trading away again, although the routes list had been
    // loaded before.
    EXPECT_FALSE(OrderIsAccountTradable("ACC2"));
    g_uLoginKeptBits = uKept;
    // The hooks and the two host pointers go first and the table last, so nothing can reach the
    // table through them once it is freed.
    SetAccountTableHooks(nullptr);
    g_Host.pfnAccountCount = nullptr;
    g_Host.pfnAccountEntry = nullptr;
    FreeAccountTable();
}

TEST_F(FrameOrderHost, AnAccountListThatCannotBeOpenedIsReportedAndTheAccountKept) {
    // A directory of that name stands where the list file should be, which makes opening the file
    // fail.
    ASSERT_TRUE(CreateDirectoryA("Vfm.acc", nullptr));
    std::string m = Frame653("USER1", "ACC2", "DOM1");
    ProcessOrderServerMsg(m.data(), 0);
    EXPECT_NE(std::string::npos,
              dir.ReadEventLogs().find("Message Box(Account List Error):Could not create Account List"));
    // The failed list file does not hold up the rest of the handler: the account's record is
    // stored with the same upper bits as in the test above.
    EXPECT_EQ(0x10, Rec("ACC2").abMain56[0] & 0xF0);
    RemoveDirectoryA("Vfm.acc");
}

TEST_F(FrameOrderHost, AccountsFlaggedFourJoinTheNameListUntilASlotCloses) {
    ClearNameList();
    // Bit 0x04 decides: 0x04 and 0x05 join the list, 0x01 does not, and a repeated ABC is not
    // added twice. AB comes after ABC on purpose: it is the beginning of a name already listed, so
    // names must be compared whole.
    const struct { const char* pszAccount; uint8_t bFlags; } k[] = {
        {"ABC", 0x04}, {"XYZ", 0x01}, {"AB", 0x05}, {"ABC", 0x04},
    };
    for (const auto& c : k) {
        std::string m = Frame653("USER1", c.pszAccount, "DOM1", c.bFlags);
        ProcessOrderServerMsg(m.data(), 0);
    }
    EXPECT_STREQ("ABC|AB|", NameListText());
    // The link host is installed just for the closing call, which reaches the name list through
    // it, and is removed right after.
    InstallFrameLinkHost();
    WSConClosed(CON_CLTRADE);
    SetLinkHost(nullptr);
    EXPECT_EQ(0, NameListLength());
}

TEST_F(FrameOrderHost, ClosingTheLinksEndsEveryTransfer) {
    // The announcement is 192 zero bytes with three 32-bit words at the start and the file name at
    // offset 112. The zeros left after "late.txt" end the name.
    unsigned char ann[192] = {};
    int32_t w[3] = {1001, 42, 1};
    memcpy(ann, w, sizeof w);
    memcpy(ann + 112, "late.txt", 8);
    ASSERT_TRUE(OnFileAnnounce(ann, sizeof ann, CON_MONITOR));
    ASSERT_EQ(1, CountFileTransfers());
    CloseLinksAndSaveAccounts();
    EXPECT_EQ(0, CountFileTransfers());
    // The shutdown ran in the middle of the test program, so the account database is created again
    // for what runs after it.
    CreateAccountDb();
}

// A server frame: the type, the body's length, the body.
std::string ServerFrame(int nType, const std::string& body) {
    // The length is a 16-bit word, so a body must stay under 65536 bytes; the largest one here has
    // 1200.
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    return std::string(reinterpret_cast<const char*>(w), 4) + body;
}

// The frame's link host and tool hooks for one test.
struct FrameLinkHostInstalled {
    // Tests declare this before their PlacedOrder. Locals are destroyed in reverse order, so the
    // box and the ticket go while the host is still installed.
    FrameLinkHostInstalled() { InstallFrameLinkHost(); }
    ~FrameLinkHostInstalled() {
        SetLinkHost(nullptr);
        SetLinkToolHooks(nullptr);
    }
};

// A ticket window and the "Sending order..." box of an order it placed.
struct PlacedOrder {
    // A member initializer runs before the constructor's body, so the window exists when the box
    // is shown over it.
    HWND hTicket = CreateWindowExA(0, "STATIC", "ticket", WS_POPUP | WS_VISIBLE, 20, 20, 300, 120, nullptr, nullptr,
                                   nullptr, nullptr);
    PlacedOrder() { ShowStatusBalloon(hTicket, "Sending order...BUY 100 IBM"); }
    ~PlacedOrder() {
        // The box goes before the ticket it belongs to. This also runs when the box was already
        // taken down, as in the tests where the server's answer removes it.
        DestroyStatusBalloon();
        DestroyWindow(hTicket);
    }
};

// The trading box goes with the server's answer to the order: an execution on the monitor slot
// or the trading link, and a refusal to trade (570 code 3) on any slot.
TEST_F(FrameOrderHost, TheTradingBoxGoesWithAnExecutionOrARefusalToTrade) {
    FrameLinkHostInstalled host;
    std::string control(12, '\0');
    // Byte 8 is the low byte of the code in a body that is otherwise zero.
    control[8] = 3;  // code 3, no text
    const struct {
        const char* pszWhat;
        std::string frame;
        int nSlot;
        bool bOrderServer;
        const char* pszLogged;
    } kCases[] = {
        {"853 on the trading link", ServerFrame(853, std::string(1200, '\0')), CON_CLS, true, "Destroy Blue Box"},
        {"857 on the trading link", ServerFrame(857, std::string(1200, '\0')), CON_CLS, true, "Destroy Blue Box"},
        {"570 code 3", ServerFrame(570, control), CON_FEED, false, "Destroy Blue Box. Not allowed to Trade"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        PlacedOrder order;
        ASSERT_TRUE(LinkIsViewOpen(VIEW_TRADING_BOX));
        // The executions enter through the order-server handler and the refusal through the
        // general dispatcher; both ways must end with the box gone.
        if (c.bOrderServer) ProcessOrderServerMsg(c.frame.data(), c.nSlot);
        else DispatchServerMsg(c.frame.data(), c.nSlot);
        EXPECT_EQ(nullptr, g_hStatusBalloon);
        EXPECT_FALSE(LinkIsViewOpen(VIEW_TRADING_BOX));
        EXPECT_NE(std::string::npos, dir.ReadEventLogs().find(c.pszLogged));
    }
    // The trading link closing leaves no box waiting for an answer that cannot come.
    PlacedOrder order;
    LinkNotify(LE_ORDER_TICKET_RESET, CON_CLS);
    EXPECT_FALSE(LinkIsViewOpen(VIEW_TRADING_BOX));
}

// "Duplicate Order Warning": the same order again while the box of the first is still shown
// asks, and the answer No keeps it from going; without the setting or the box nothing asks.
TEST_F(FrameOrderHost, ARepeatedOrderWhileItsBoxIsShownAsksWhenTheWarningIsOn) {
    FrameLinkHostInstalled host;
    const int16_t wSaved = DefaultTradeDefaults.Flat.wDuplicateWarning;
    // The destructor puts the global setting back however the test ends.
    struct Restore {
        int16_t w;
        ~Restore() { DefaultTradeDefaults.Flat.wDuplicateWarning = w; }
    } restore{wSaved};
    unsigned char head[ORDER_FORM_HEAD_BYTES] = {1, 2, 3, 4};
    unsigned char other[ORDER_FORM_HEAD_BYTES] = {9, 9};
    // Only the first row, with the warning on and the box shown, stops the repeated order with 1.
    // Taking away either condition lets it go with 0.
    const struct {
        int16_t wWarning;
        bool bBoxShown;
        int nSecond;  // CheckDuplicateOrder's answer to the repeated order
    } kCases[] = {{1, true, 1}, {0, true, 0}, {1, false, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.wWarning << " " << c.bBoxShown);
        DefaultTradeDefaults.Flat.wDuplicateWarning = c.wWarning;
        // Forgets the order checked last, so the first call of each pass counts as a first order
        // and gives 0.
        ResetDuplicateOrderCheck();
        PlacedOrder order;
        if (!c.bBoxShown) DestroyStatusBalloon();
        EXPECT_EQ(0, CheckDuplicateOrder(order.hTicket, head));
        EXPECT_EQ(c.nSecond, CheckDuplicateOrder(order.hTicket, head));
        EXPECT_EQ(0, CheckDuplicateOrder(order.hTicket, other)) << "another order goes";
    }
    std::string log = dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, log.find("Possible Duplicate Order. Are you sure you want to place this Order "));
    EXPECT_NE(std::string::npos, log.find("Say No To Dup Order"));
}

// Message 490's exchange states reach the Level II windows' per-market word of each code.
TEST_F(FrameOrderHost, ExchangeStatesReachTheLevel2MarketWords) {
    FrameLinkHostInstalled host;
    // Holds the first 32 entries of the global option array, which are put back at the end because
    // the message changes them.
    uint8_t abSaved[32];
    memcpy(abSaved, g_abPerMarketMontageOption, sizeof abSaved);
    std::string body(MSG490_BYTES, '\0');
    int32_t nKind = 11, nOn = 1, nOff = 0;
    memcpy(&body[MSG490_KIND_AT], &nKind, 4);
    // Codes are one byte each and states four bytes each, paired by position: code 3 gets the
    // first state, on, and code 7 the second, off.
    body[MSG490_CODES_AT] = 3;
    body[MSG490_CODES_AT + 1] = 7;
    memcpy(&body[MSG490_STATES_AT], &nOn, 4);
    memcpy(&body[MSG490_STATES_AT + 4], &nOff, 4);
    // The bit is set beforehand so that the off state has something to clear; otherwise the zero
    // expected for market 7 could have been there all along.
    g_abPerMarketMontageOption[7] |= 0x01;
    OnExchangeStatesBody(body.data(), static_cast<int>(body.size()));
    EXPECT_EQ(1, g_abPerMarketMontageOption[3] & 0x01);
    EXPECT_EQ(0, g_abPerMarketMontageOption[7] & 0x01);
    EXPECT_EQ(1, GetExchangeState(3));
    memcpy(g_abPerMarketMontageOption, abSaved, sizeof abSaved);
}

// The complex orders' legs wait for their option data as Level 2 watchers of the portfolio; the
// login account's link opening and the monitor slot's re-login drop them.
TEST_F(FrameOrderHost, TheLinksOpeningAndTheRelogDropThePortfoliosLegWatchers) {
    FrameLinkHostInstalled host;
    char sz[] = "WLEG";
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    // A watcher is found by the same values it was added with, so the arguments here and in the
    // search below must stay alike.
    auto Add = [&] { return AddLevel2Watcher(n, OnChildOrderRec, reinterpret_cast<intptr_t>(OnChildOrderRec), 1, 7, n); };
    auto Has = [&] {
        return FindLevel2Watcher(n, OnChildOrderRec, reinterpret_cast<intptr_t>(OnChildOrderRec), 1, 7, n) >= 0;
    };
    ASSERT_GE(Add(), 0);
    ASSERT_TRUE(Has());
    LinkNotify(LE_LEVEL2_WATCHERS_OFF, CON_CLS);
    EXPECT_FALSE(Has());
    // The first event has dropped the watcher, so it is added again to give the re-login one of
    // its own to drop.
    ASSERT_GE(Add(), 0);
    RelogOnMonitorSlot();
    g_bLoginInProgress = false;  // the re-login's trading login started one
    EXPECT_FALSE(Has());
}

} // namespace
