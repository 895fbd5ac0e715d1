// The allocation library through its seven exports: callbacks kept once, the request bodies
// byte for byte, the server's messages into the window (positions, the account list, the
// candidates and rows), Save && Submit's questions, Export All's file, the account file and
// the default-allocation setup's tabs and saves.
#include <gtest/gtest.h>

#include <string.h>

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <string>
#include <utility>
#include <vector>

#include "Poolpane.h"
#include "PoolpaneRes.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

// One message as the library handed it to the send callback. The body is kept as a std::string of
// explicit length, so embedded zero bytes survive and a whole record can be compared with ==.
struct Sent {
    int nType;
    std::string body;
};
// Two logs, one per callback, so a test can tell which of the two functions the library called.
// SetUp empties both, and tests clear g_sent again just before the action they want to observe.
std::vector<Sent> g_sent, g_sentOther;
int __cdecl Send(int nType, int nLength, const void* pBody, int nReserved)
{
    EXPECT_EQ(nReserved, 0);
    g_sent.push_back({nType, std::string(static_cast<const char*>(pBody), (size_t)nLength)});
    return 1;
}
// A second callback that differs from Send in its log alone. Anything in that log means a later
// callback replaced the stored one.
int __cdecl SendOther(int nType, int nLength, const void* pBody, int)
{
    g_sentOther.push_back({nType, std::string(static_cast<const char*>(pBody), (size_t)nLength)});
    return 1;
}
// The arguments of the modal callback in call order. A box that is properly bracketed leaves the
// pair 1, 0.
std::vector<int> g_modal;
void __cdecl Modal(int nOn) { g_modal.push_back(nOn); }

// Reads through memcpy because the fields of a body need not be aligned in the string's buffer. An
// offset whose four bytes don't fit gives 0, so a body that is too short fails a comparison and is
// not read past its end.
int32_t I32(const std::string& s, size_t at)
{
    int32_t v = 0;
    if (at + 4 <= s.size())
        memcpy(&v, s.data() + at, 4);
    return v;
}
// Reads a fixed-width field up to its first zero byte or n characters, whichever comes first.
// There is no range check on at, so it has to lie inside the string.
std::string Text(const std::string& s, size_t at, size_t n) { return std::string(s.c_str() + at, strnlen(s.c_str() + at, n)); }

// A whole message: type word, length, body.
std::string Message(int nType, const std::string& body)
{
    std::string m(4, '\0');
    // The length goes into 16 bits, so a body must stay below 65536 bytes. Type 840 with a 208
    // byte body starts with the bytes 48 03 D0 00 and is 212 bytes in total.
    uint16_t w[2] = {(uint16_t)nType, (uint16_t)body.size()};
    memcpy(&m[0], w, 4);
    return m + body;
}
// Writes the characters without a terminator and without a bounds check. The builders below start
// from a zero-filled buffer, which supplies the terminator, and the caller keeps at plus the
// length within it.
void Put(std::string& b, size_t at, const std::string& s) { memcpy(&b[at], s.data(), s.size()); }
void Put32(std::string& b, size_t at, int32_t v) { memcpy(&b[at], &v, 4); }
void PutD(std::string& b, size_t at, double v) { memcpy(&b[at], &v, 8); }

// An 840 position row.
std::string Position(const char* pszAccount, const char* pszSymbol, int nSide, int nQty, double dPrice, int nAllocated,
                     int nFlags = 0)
{
    // Starting from zeros matters: the bytes not set here must be zero, and 208 zero bytes on
    // their own are what the tests feed as the end row of the positions.
    std::string b(208, '\0');
    Put(b, 20, "DOM1");
    Put(b, 36, pszAccount);
    b[68] = 11;
    Put(b, 70, pszSymbol);
    Put32(b, 92, nSide);
    Put32(b, 96, nQty);
    PutD(b, 104, dPrice);
    Put32(b, 112, nAllocated);
    // Lands in one byte. The colour test passes 2 here, which turns a position with nothing
    // allocated blue.
    b[128] = (char)nFlags;
    return b;
}
// An 841 allocation row.
std::string Row(int nId, int nSeq, const char* pszDomain, const char* pszAccount, const char* pszSymbol,
                const char* pszAlloc, int nShares)
{
    // The same size as a position row, but not the same layout: domain and account stay at 20 and
    // 36, while the symbol sits at 54 instead of 70 and the side at 76 instead of 92. The offsets
    // can't be shared between the two builders.
    std::string b(208, '\0');
    Put32(b, 4, nId);
    // Real rows count from 1. The tests feed a row with 0 here, empty texts and no shares as the
    // end of an answer.
    Put32(b, 16, nSeq);
    Put(b, 20, pszDomain);
    Put(b, 36, pszAccount);
    b[52] = 11;
    Put(b, 54, pszSymbol);
    Put32(b, 76, 1);
    Put32(b, 80, nShares);
    // A fixed price of 10.0. Tests that need another one overwrite these eight bytes after the
    // call, with 0 standing for the average price.
    PutD(b, 88, 10.0);
    Put(b, 104, pszAlloc);
    return b;
}
// The message lives in a temporary that is gone at the end of the statement, so the pointer is
// good for the duration of the call and no longer.
void Feed(int nType, const std::string& body) { TranslatePoolpaneMsg(Message(nType, body).data()); }
void Feed672(int nId, const std::string& entry, uint8_t bFlag = 1)
{
    // These records bypass Message and TranslatePoolpaneMsg: there is no type and length header,
    // just the request id at 4 and the entry text from 8, closed by an explicit zero. A bFlag of 0
    // makes a record the account list is expected to drop.
    std::string b(8, '\0');
    Put32(b, 4, nId);
    b += entry;
    b += '\0';
    ProcessMsg672Rec(b.data(), bFlag);
}

std::vector<Sent> OfType(int nType)
{
    // Returns copies in sending order, so a result stays usable after g_sent is cleared or grows.
    std::vector<Sent> v;
    for (const Sent& s : g_sent)
        if (s.nType == nType)
            v.push_back(s);
    return v;
}

// A message box shown by the thread other than the window (a dialog too): a box still open means
// the code that opened it has not gone on yet.
BOOL CALLBACK FindOtherBox(HWND h, LPARAM l)
{
    // The parameter carries both input and output: first is the window to pass over, second
    // becomes true on a match. Returning FALSE ends the enumeration, so one match is enough.
    std::pair<HWND, bool>& f = *reinterpret_cast<std::pair<HWND, bool>*>(l);
    char sz[16] = "";
    GetClassNameA(h, sz, sizeof sz);
    // "#32770" is the system's window class for dialogs, message boxes included. The given window
    // is skipped by handle because it would match too if it were a dialog itself, and hidden
    // windows don't count as shown.
    if (h == f.first || strcmp(sz, "#32770") != 0 || !IsWindowVisible(h))
        return TRUE;
    f.second = true;
    return FALSE;
}
bool BoxShownOver(HWND hWindow)
{
    std::pair<HWND, bool> f{hWindow, false};
    EnumThreadWindows(GetCurrentThreadId(), FindOtherBox, reinterpret_cast<LPARAM>(&f));
    return f.second;
}

// The Account Allocations window: the thread's window whose caption starts "Allocation :".
BOOL CALLBACK FindAllocationWindow(HWND h, LPARAM l)
{
    char sz[256] = "";
    GetWindowTextA(h, sz, sizeof sz);
    // Twelve characters take in the colon, so a window captioned just "Allocation" is passed over
    // and can't be mistaken for the main window.
    if (strncmp(sz, "Allocation :", 12) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(l) = h;
    return FALSE;
}
HWND Window()
{
    // Stays null when no window matches. Visibility is not tested, so a window that was merely
    // hidden is still found; tests that care about that ask IsWindowVisible themselves.
    HWND h = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindAllocationWindow, reinterpret_cast<LPARAM>(&h));
    return h;
}

std::string Caption(HWND h)
{
    char sz[256] = "";
    GetWindowTextA(h, sz, sizeof sz);
    return sz;
}

// Shared set-up for tests that talk to one library instance with global state. The logs are
// emptied before a test and both unload functions run after it, so window, stored callback and
// library domain don't carry over. The feature bits are not reset here: a test that depends on
// them sets them itself.
class PoolpaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sent.clear();
        g_sentOther.clear();
        g_modal.clear();
    }
    void TearDown() override
    {
        // Both unloads have to return 0 even when the test never opened the window or the setup
        // dialog, or has already unloaded them.
        EXPECT_EQ(UnloadPoolpane(), 0);
        EXPECT_EQ(UnloadAccAllocSetup(), 0);
    }
    HWND Open(const char* pszDomain = "DOM1", const char* pszAccount = "ACC1")
    {
        // The load's messages go out through Send. Pending window messages are then run, so the
        // caller starts with a settled window; g_sent at that point holds a 622 followed by an
        // 840.
        AccountAllocations(nullptr, pszDomain, pszAccount, Send, nullptr, Modal);
        kdtest::PumpPending();
        return Window();
    }
    std::vector<std::string> Answering(std::vector<int> buttons, const std::function<void()>& act)
    {
        // Runs act and presses the given buttons, in order, in boxes captioned "Allocation". The
        // result is the texts of those boxes, so one comparison checks both the wording and the
        // number of boxes.
        return kdtest::AnswerBoxes("Allocation", buttons, act);
    }
};

// Makes three calls with different domains and different callbacks, then looks at what stuck: the
// send function of the second call, the window's account from the third and the library domain
// from the first.
TEST_F(PoolpaneTest, CallbacksAreKeptOnceAndTheLibraryDomainUntilUnloaded)
{
    EXPECT_EQ(EnableFeaturesByServerDomain(0x800000), 0x800000u);
    EXPECT_EQ(fnCanOnlyAllocDefaults(0), 0);
    // No send callback yet: nothing leaves; the first one given stays.
    AccountAllocations(nullptr, "DOM1", "ACC1", nullptr, nullptr, nullptr);
    EXPECT_TRUE(g_sent.empty());
    AccountAllocations(nullptr, "DOM2", "ACC2", Send, nullptr, Modal);
    AccountAllocations(nullptr, "DOM3", "ACC3", SendOther, nullptr, nullptr);
    EXPECT_TRUE(g_sentOther.empty()) << "a stored callback is never replaced";
    std::vector<Sent> loads = OfType(840);
    // Two loads for three calls: the first had no callback to send through, and it isn't made up
    // for once one arrives.
    ASSERT_EQ(loads.size(), 2u);
    // The window's own load carries this fixed negative id, while position and print queries get
    // ids above 0 from the counter.
    EXPECT_EQ(I32(loads[1].body, 4), -2121);
    EXPECT_EQ(Text(loads[1].body, 20, 16), "DOM3");
    EXPECT_EQ(Text(loads[1].body, 36, 16), "ACC3");
    HWND h = Window();
    ASSERT_TRUE(h);
    EXPECT_EQ(Caption(h), "Allocation : DOM3 : ACC3");

    // Refresh asks for the library domain's accounts: the first call's domain.
    g_sent.clear();
    // BM_CLICK is sent, not posted, so the request is already in g_sent when the call returns.
    SendDlgItemMessageA(h, 1134, BM_CLICK, 0, 0);
    std::vector<Sent> lists = OfType(622);
    ASSERT_EQ(lists.size(), 1u);
    // The window shows DOM3 by now, yet the list request names DOM1. The account shown and the
    // library domain are separate pieces of state.
    EXPECT_EQ(Text(lists[0].body, 24, 16), "DOM1");
    EXPECT_EQ((int)(uint8_t)lists[0].body[40], 3) << "Unallocated Only is ticked";

    // The account list takes 672 records of its own request id, with the flag only.
    int32_t nListId = I32(lists[0].body, 4);
    // Three records, one survivor: the first has the flag off, the second carries a foreign
    // request id and the third meets both conditions, which gives the count of 1.
    Feed672(nListId, "DOM1:ACC1", 0);
    Feed672(nListId + 7, "ACC9");
    Feed672(nListId, "ACC2");
    EXPECT_EQ(SendDlgItemMessageA(h, 2470, LB_GETCOUNT, 0, 0), 1);

    EXPECT_EQ(UnloadPoolpane(), 0);
    EXPECT_FALSE(IsWindow(h));
    // Unloading twice in a row is allowed and reports 0 again.
    EXPECT_EQ(UnloadPoolpane(), 0);
    g_sent.clear();
    Open("DOM4", "ACC4");
    // The window is looked up afresh because h was destroyed by the unload above.
    SendDlgItemMessageA(Window(), 1134, BM_CLICK, 0, 0);
    EXPECT_EQ(Text(OfType(622).back().body, 24, 16), "DOM4") << "a new window takes the domain anew";
}

// Whole bodies are compared, not single fields, so a wrong length or a stray non-zero byte in an
// unused area fails as well.
TEST_F(PoolpaneTest, RequestBodiesByteForByte)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    // Initialisation: 622 for the library domain, kind 3; then the load's 840.
    ASSERT_GE(g_sent.size(), 2u);
    std::string want622(44, '\0');
    // The id is copied from the message under test since it comes from a running counter and can't
    // be predicted. Everything else in the expected body is fixed.
    Put32(want622, 4, I32(g_sent[0].body, 4));
    Put(want622, 24, "DOM1");
    want622[40] = 3;
    EXPECT_EQ(g_sent[0].nType, 622);
    EXPECT_EQ(g_sent[0].body, want622);
    std::string want840(208, '\0');
    Put32(want840, 4, -2121);
    Put(want840, 20, "DOM1");
    Put(want840, 36, "ACC1");
    EXPECT_EQ(g_sent[1].nType, 840);
    EXPECT_EQ(g_sent[1].body, want840);

    // Export All: 622 kind 4, then one 840 per listed account, the entry split at its ':'.
    g_sent.clear();
    SendDlgItemMessageA(h, 1125, BM_CLICK, 0, 0);
    // Just the list request goes out at first. The position queries have to wait until the list of
    // accounts is complete.
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ((int)(uint8_t)g_sent[0].body[40], 4);
    int32_t nExportId = I32(g_sent[0].body, 4);
    EXPECT_GT(nExportId, 1) << "ids come from one counter";
    // The entries arrive as DOM2:ACC2, ACC3, ACC3. Two queries are expected: the duplicate adds
    // none, and ACC3 comes first although it arrived second. ACC3 has no ':' and so takes the
    // library domain, DOM1.
    Feed672(nExportId, "DOM2:ACC2");
    Feed672(nExportId, "ACC3");
    Feed672(nExportId, "ACC3");
    std::string done(124, '\0');
    Put32(done, 4, nExportId);
    // A 662 with the export's request id at offset 4 closes the account list and releases the
    // queries.
    Feed(662, done);
    std::vector<Sent> q = OfType(840);
    ASSERT_EQ(q.size(), 2u);
    struct Want {
        const char *pszDomain, *pszAccount;
    };
    const Want wants[2] = {{"DOM1", "ACC3"}, {"DOM2", "ACC2"}};
    for (size_t i = 0; i < 2; ++i) {
        std::string w(208, '\0');
        Put32(w, 4, -2123);
        // The print query has a 1 in this field too; the export is told apart by its own fixed id,
        // -2123.
        Put32(w, 8, 1);
        Put(w, 20, wants[i].pszDomain);
        Put(w, 36, wants[i].pszAccount);
        w[128] = 4;
        EXPECT_EQ(q[i].body, w) << wants[i].pszAccount;
    }
}

TEST_F(PoolpaneTest, PositionRowsReplacesAndTheOnePositionCaption)
{
    HWND h = Open();
    // A type word with its top bit is the same message; "Buy" and "BUY" name one side.
    Feed(0x8348, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    // 0x8348 is 840 with the top bit set. The second row differs in the side code alone, 11
    // instead of 1, and must replace the first. The caption shows it: it reads as for a single
    // position, whereas two listed positions give the plain caption that the waiting print test
    // expects.
    Feed(840, Position("ACC1", "IBM", 11, 1000, 10.0, 0));
    Feed(840, std::string(208, '\0'));
    EXPECT_EQ(Caption(h), "Allocation : DOM1 : ACC1 : No Allocations need to be done");
    // The first row after the load selects its account in the list.
    Feed672(I32(g_sent[0].body, 4), "ACC1");
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(1134, BN_CLICKED), 0); // Refresh: a new load
    // Refresh sent a new 622 with a new id, so the answer has to use the latest request's id; a
    // record with the first id would no longer be taken.
    Feed672(I32(OfType(622).back().body, 4), "ACC1");
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    // The one list entry has index 0. Without a selection the list box would return LB_ERR, which
    // is -1.
    EXPECT_EQ(SendDlgItemMessageA(h, 2470, LB_GETCURSEL, 0, 0), 0);
}

// While a print is waiting for its rows, position rows belong to the print and not to the window.
// The test shows this state first and then shows that a new load ends it.
TEST_F(PoolpaneTest, AWaitingPrintIsDiscardedByANewLoad)
{
    HWND h = Open();
    SendDlgItemMessageA(h, 2607, BM_CLICK, 0, 0); // Print: its 840 goes, its rows never come
    std::vector<Sent> q = OfType(840);
    // The window's load and the print's query.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(I32(q[1].body, 8), 1) << "a print query";
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    Feed(840, std::string(208, '\0'));
    EXPECT_EQ(Caption(h), "Allocation : DOM1 : ACC1 : No Allocations need to be done")
        << "the end row still shows, the row does not";
    // A new load drops the waiting print: its position rows show again.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(1134, BN_CLICKED), 0);
    // The same IBM row that was swallowed above, now with a second position. The caption no longer
    // says that nothing needs to be done, so the rows did reach the window.
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    Feed(840, Position("ACC1", "MSFT", 2, 100, 20.0, 100));
    Feed(840, std::string(208, '\0'));
    EXPECT_EQ(Caption(h), "Allocation : DOM1 : ");
}

// Runs one window through No, Cancel and Yes. The log is cleared per round, so the 846 must belong
// to the Yes and can't be left over from an earlier answer.
TEST_F(PoolpaneTest, SaveAndSubmitSendsTheSubmitOnlyAfterYes)
{
    HWND h = Open();
    for (int nAnswer : {IDNO, IDCANCEL, IDYES}) {
        g_sent.clear();
        // The command is sent to the window directly and not through a click, because a disabled
        // button ignores clicks and no position has been loaded here to enable it.
        EXPECT_EQ(Answering({nAnswer}, [&] { SendMessageA(h, WM_COMMAND, 3, 0); }),
                  std::vector<std::string>{"Save allocations to server? "});
        std::vector<Sent> submits = OfType(846);
        ASSERT_EQ(submits.size(), nAnswer == IDYES ? 1u : 0u) << nAnswer;
        if (!submits.empty()) {
            // Again a full comparison: id at 4, domain at 8, account at 24 and zeros elsewhere.
            // Only the id is taken from the message itself.
            std::string w(40, '\0');
            Put32(w, 4, I32(submits[0].body, 4));
            Put(w, 8, "DOM1");
            Put(w, 24, "ACC1");
            EXPECT_EQ(submits[0].body, w);
        }
    }
    // g_modal is not cleared between the rounds, so three boxes leave three pairs, whichever
    // button closed them.
    EXPECT_EQ(g_modal, (std::vector<int>{1, 0, 1, 0, 1, 0})) << "each box bracketed";
}

TEST_F(PoolpaneTest, ExportFileQuotesFormulasAndRefusesADomainThatIsNoFileName)
{
    kdtest::InstallDir dir;
    // The library writes its files relative to the current directory, and the test reads them back
    // from dir. cwd is declared after dir and is therefore destroyed before it.
    kdtest::CurrentDir cwd(dir.Path());
    // The account file of the server's notice, with no window open.
    std::string notice(124, '\0');
    // This value in the last four bytes of the 124 byte notice is what the test uses to have the
    // account file written. The request id at 4 stays 0, unlike the 662 that ends an export's
    // list.
    Put32(notice, 120, 21);
    AccountAllocations(nullptr, "DOM1", "ACC1", Send, nullptr, Modal);
    UnloadPoolpane();
    // Fed after the unload, and the file must still be named for the domain of the last call,
    // DOM1.
    Feed(662, notice);
    std::string acc = kdtest::ReadWholeFile(dir.File("DOM1.acc.csv"));
    EXPECT_EQ(acc.substr(0, 15), "Account,Domain,");
    // Checks the line ends at the byte level: text mode output turns each newline into CR LF.
    EXPECT_EQ(acc.substr(acc.size() - 5), "\r\n3\r\n") << "a text file";

    HWND h = Open();
    struct Case {
        const char* pszDomain;
        const char* pszAlloc;
        const char* pszSymbol;
        std::string want; // a line of the file, or the box text's start
    };
    // An option symbol the server described is written with its description.
    std::string option(104, '\0');
    // The symbol is described in lower case and exported as XYZ, so the lookup must not depend on
    // case. The fields build the text "XYZ (UNDL JAN12 25.00 PUT)": UNDL from 65, JAN12 from the
    // date 20120121 at 56, 25.00 from the double at 40 and PUT from the 'P' at 60.
    Put(option, 8, "xyz");
    PutD(option, 40, 25.0);
    Put32(option, 56, 20120121);
    option[60] = 'P';
    Put(option, 65, "UNDL");
    Feed(844, option);
    // Three cases. A leading '=' must come out with an apostrophe before it and in quotes, so a
    // spreadsheet shows text and does not calculate. The described option gets its description.
    // The domain a\b contains a path separator and must end in an error box instead of a file.
    for (const Case& c : std::vector<Case>{
             {"DOM1", "=HYPERLINK(1)", "IBM", "DOM1,ACC1,\"'=HYPERLINK(1)\",\"IBM\",Buy,100,10.0000,0.000000,Normal,"},
             {"DOM1", "ALLOC1", "XYZ", "DOM1,ACC1,ALLOC1,\"XYZ (UNDL JAN12 25.00 PUT)\",Buy,100,10.0000,0.000000,Normal,"},
             {"a\\b", "ALLOC1", "IBM", "Failed to open ["}}) {
        g_sent.clear();
        SendDlgItemMessageA(h, 1125, BM_CLICK, 0, 0);
        int32_t nId = I32(g_sent[0].body, 4);
        Feed672(nId, "ACC1");
        // No 662 is fed in this test; the list's last record is one with empty text.
        Feed672(nId, "");
        // A file that cannot be opened ends the export; its end row then finds nothing saved.
        bool bFails = c.want.rfind("Failed", 0) == 0;
        // The failing case shows two boxes, both closed with OK. The good case shows one, answered
        // No. The expected number below depends on this choice.
        std::vector<std::string> notes = Answering(bFails ? std::vector<int>{IDOK, IDOK} : std::vector<int>{IDNO}, [&] {
            // The window belongs to DOM1 in each case, so it is this row's domain that decides the
            // file name and makes the third case fail.
            Feed(841, Row(-2123, 1, c.pszDomain, "ACC1", c.pszSymbol, c.pszAlloc, 100));
            Feed(841, Row(-2123, 0, "", "", "", "", 0));
        });
        ASSERT_EQ(notes.size(), bFails ? 2u : 1u);
        if (bFails) {
            EXPECT_EQ(notes[0].substr(0, c.want.size()), c.want);
            EXPECT_EQ(notes[1].substr(0, 13), "Nothing Saved");
            continue;
        }
        EXPECT_EQ(notes[0].substr(0, 24), "Saved export file into \"");
        char szDate[16] = "";
        GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "yyyyMMdd", szDate, sizeof szDate);
        // The name carries today's date in local time, so it has to be worked out at run time.
        std::string file = kdtest::ReadWholeFile(dir.File(std::string("DOM1-") + szDate + "-allocations.csv"));
        // Both good cases write to the same name. The exact comparison, header included, thus also
        // shows that the second export replaced the first file and did not append to it.
        EXPECT_EQ(file, "Domain,Account,AllocAccount,Symbol,Side,Shares,Price,Commission,CommType,CMTA\r\n" + c.want + "\r\n");
    }
}

} // namespace

namespace {

// A click on the positions table's first row: the selection timer then queries its rows.
int32_t ChoosePosition(HWND h)
{
    // Counting the queries before the click lets a caller keep its log; the function then waits
    // for one more, whatever is already there.
    size_t nBefore = OfType(840).size();
    HWND hTable = GetDlgItem(h, 2457);
    // y = 28 falls into the first row below the header. Rows are 16 pixels high, so y = 44 is the
    // second.
    kdtest::ClickAt(hTable, 120, 28);
    kdtest::PumpUntil([&] { return OfType(840).size() > nBefore; }, 3000);
    std::vector<Sent> q = OfType(840);
    // Gives the new query's id, which the 841 answer must carry to be accepted, or 0 if no query
    // went out within three seconds. Callers treat 0 or below as failure.
    return q.size() > nBefore ? I32(q.back().body, 4) : 0;
}

// The first listed position chosen and the server's allocation of it (600 to ALLOC1, then the
// list's end): the allocation grid's table, or null when no position was asked for or no grid shows.
tdWinTableRec* ChooseFirstWithItsAllocation(HWND h)
{
    int32_t nId = ChoosePosition(h);
    if (nId <= 0)
        return nullptr;
    // With the 1000 share position the callers feed, this leaves 400 shares unallocated.
    Feed(841, Row(nId, 1, "DOM1", "ACC1", "IBM", "ALLOC1", 600));
    Feed(841, Row(nId, 0, "", "", "", "", 0));
    return WtFromWindow(GetDlgItem(h, 2455));
}

std::string FieldText(HWND h, int nId)
{
    char sz[256] = "";
    // A missing control leaves the buffer empty, so the comparison fails with an empty text.
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

} // namespace

TEST_F(PoolpaneTest, AChosenPositionsRowsGiveTheBalanceAndTheAverages)
{
    // This bit is what Save && Submit needs. It is set once for three cases although the library
    // is unloaded after each, so the setting has to outlast UnloadPoolpane.
    EnableFeaturesByServerDomain(0x800000);
    struct Case {
        const char* pszWhat;
        double dAvg;
        std::vector<std::pair<int, double>> rows; // shares, price (0: the average)
        const char *pszStatus, *pszAvg, *pszNewAvg;
        bool bSave;
        const char* pszCost;
    };
    // The position has 1000 shares in each case. 600 + 400 balances. 600 + 500 is 1100, so 100 too
    // many, and both save buttons go off. In the third case the average is -1.00004: the fields
    // show -1.0000, but the cost is 1000 * -1.00004 = -1000.0400, so it must be computed from the
    // unrounded price.
    for (const Case& c : std::vector<Case>{
             {"balanced", 10.0, {{600, 10.0}, {400, 0}}, "RED=Un-allocated, BLUE=Default available, GREEN=Done",
              "10.0000", "10.0000", true, "10000.0000"},
             {"exceeded", 10.0, {{600, 10.0}, {500, 10.0}}, " Total Shares Exceeded by 100.  Total Should be : 1000",
              "10.0000", "10.0000", false, "10000.0000"},
             {"a negative average rounds away from zero", -1.00004, {{1000, 0}},
              " New Average price will be NEGATIVE to balance the total cost. ", "-1.0000", "-1.0000", true, "-1000.0400"}}) {
        HWND h = Open();
        Feed(840, Position("ACC1", "IBM", 1, 1000, c.dAvg, 0));
        Feed(840, Position("ACC1", "MSFT", 2, 10, 5.0, 10));
        Feed(840, std::string(208, '\0'));
        int32_t nId = ChoosePosition(h);
        ASSERT_GT(nId, 0) << c.pszWhat;
        int nSeq = 1;
        for (const auto& r : c.rows) {
            std::string row = Row(nId, nSeq++, "DOM1", "ACC1", "IBM", nSeq == 2 ? "ALLOC1" : "ALLOC2", r.first);
            PutD(row, 88, r.second);
            // The row's amount is shares times price, with the average in place of a price of 0.
            // In the balanced case that is 600 * 10 = 6000 and 400 * 10 = 4000.
            PutD(row, 96, r.first * (r.second ? r.second : c.dAvg));
            Feed(841, row);
        }
        // The balance and the averages are checked after this end row, when the answer is
        // complete.
        Feed(841, Row(nId, 0, "", "", "", "", 0));
        EXPECT_EQ(FieldText(h, 1240), c.pszStatus) << c.pszWhat;
        EXPECT_EQ(FieldText(h, 2460), c.pszAvg) << c.pszWhat;
        EXPECT_EQ(FieldText(h, 2468), c.pszNewAvg) << c.pszWhat;
        EXPECT_EQ(FieldText(h, 2462), c.pszCost) << c.pszWhat << ": the cost to its fourth decimal";
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, IDOK)) != 0, c.bSave) << c.pszWhat;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, 3)) != 0, c.bSave) << c.pszWhat;
        // Each case starts with a new window, so no rows or button states are left from the one
        // before.
        EXPECT_EQ(UnloadPoolpane(), 0);
    }
    // Without the allocation feature Save && Submit stays off while Save is on.
    EnableFeaturesByServerDomain(0);
    HWND h = Open();
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    Feed(840, Position("ACC1", "MSFT", 2, 10, 5.0, 10));
    int32_t nId = ChoosePosition(h);
    // All 1000 shares are allocated, so the balance is no reason to disable anything. What differs
    // from the cases above is the feature bit alone.
    Feed(841, Row(nId, 1, "DOM1", "ACC1", "IBM", "ALLOC1", 1000));
    Feed(841, Row(nId, 0, "", "", "", "", 0));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDOK)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 3)));
}

namespace {

// The setup dialog: the thread's window with the tab control.
BOOL CALLBACK FindSetupDialog(HWND h, LPARAM l)
{
    // Recognised by its tab control's id and not by its caption. A child id lookup on other
    // windows of the thread simply finds nothing.
    if (!GetDlgItem(h, 2662))
        return TRUE;
    *reinterpret_cast<HWND*>(l) = h;
    return FALSE;
}
HWND SetupDialog()
{
    HWND h = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindSetupDialog, reinterpret_cast<LPARAM>(&h));
    return h;
}

// Builds an 843, which travels both ways: the server answers an 842 with them, and a save sends
// them back. Fed with entry 0 it ends the answer; in a saved record entry 0 means a new entry.
std::string Default(int nId, int nEntry, const char* pszAlloc, double dPct, uint32_t nMask, const char* pszCmta = "")
{
    std::string b(640, '\0');
    Put32(b, 4, nId);
    Put(b, 56, pszAlloc);
    PutD(b, 72, dPct);
    Put32(b, 84, nEntry);
    memcpy(&b[260], &nMask, 4);
    Put(b, 264, pszCmta);
    return b;
}

} // namespace

TEST_F(PoolpaneTest, SetupDefaultsTabsAndWhatASaveSends)
{
    struct Case {
        uint32_t nFeatures;
        int nTabs;
        int nAnswer;                           // to "Save allocations to server?"
        std::vector<std::string> sent;         // allocation accounts of the 843s, in order
        std::vector<std::string> warnings;     // the "Error" box's text
    };
    // Without the feature there is one tab: ALLOC1 60 + ALL1 40 + DUP 0.5 = 100.5, hence the
    // warning for "All", and OPT1 with mask 0x10 is not sent. With it there are two tabs: the same
    // 100.5 falls under "Normal", and OPT1 follows from the second tab with exactly 100 and no
    // warning. The warning does not stop the save. No sends nothing and brings up no warning.
    for (const Case& c : std::vector<Case>{
             {0, 1, IDYES, {"ALLOC1", "ALL1", "DUP"}, {"WARNING: Total percentage for All exceeds 100%"}},
             {0x2000000, 2, IDYES, {"ALLOC1", "ALL1", "DUP", "OPT1"}, {"WARNING: Total percentage for Normal exceeds 100%"}},
             {0, 1, IDNO, {}, {}}}) {
        EnableFeaturesByServerDomain(c.nFeatures);
        HWND h = Open();
        g_sent.clear();
        // The call returns with the dialog still open, which is why the test can go on to look for
        // it and feed it.
        SendMessageA(h, WM_COMMAND, 1255, 0); // Setup Defaults
        HWND d = SetupDialog();
        ASSERT_TRUE(d);
        EXPECT_EQ(SendDlgItemMessageA(d, 2662, TCM_GETITEMCOUNT, 0, 0), c.nTabs);
        std::vector<Sent> req = OfType(842);
        ASSERT_EQ(req.size(), 1u);
        std::string want(48, '\0');
        Put32(want, 4, I32(req[0].body, 4));
        Put(want, 16, "DOM1");
        Put(want, 32, "ACC1");
        EXPECT_EQ(req[0].body, want);
        int32_t nId = I32(req[0].body, 4);
        // The id is one below the request's, so it counts as an answer to something older. OLDER
        // must not show up among the saved accounts.
        Feed(843, Default(nId - 1, 9, "OLDER", 10, 0)); // a reply to an earlier request
        Feed(843, Default(nId, 1, "ALLOC1", 60, 0, "ABCDEFG"));
        Feed(843, Default(nId, 2, "OPT1", 100, 0x10));
        Feed(843, Default(nId, 3, "ALL1", 40, 0xFFFFFFFF));
        // Reuses entry id 3 from ALL1. It is kept as a row of its own, and its half percent is
        // what pushes the total over 100.
        Feed(843, Default(nId, 3, "DUP", 0.5, 0));
        Feed(843, Default(nId, 0, "", 0, 0));
        g_sent.clear();
        kdtest::ModalScript script;
        std::vector<std::string> warnings;
        // The steps are set up before OK is sent because that call may not return while a box is
        // open. A step that returns false is tried again later, so it can wait for its box to
        // appear.
        script.Add([&] {
            HWND box = kdtest::FindShownMessageBox("Confirmation");
            if (!box)
                return false;
            // Posted and not sent, so the step can return before the box starts to close.
            PostMessage(box, WM_COMMAND, (WPARAM)c.nAnswer, 0);
            return true;
        });
        if (!c.warnings.empty())
            script.Add([&] {
                HWND box = kdtest::FindShownMessageBox("Error");
                if (!box)
                    return false;
                warnings.push_back(kdtest::MessageBoxText(box));
                PostMessage(box, WM_COMMAND, IDOK, 0);
                return true;
            });
        SendMessageA(d, WM_COMMAND, IDOK, 0);
        kdtest::PumpUntil([&] { return script.Finished(); }, 3000);
        // Also covers the No case, where the expected list is empty.
        EXPECT_EQ(warnings, c.warnings);
        std::vector<Sent> saved = OfType(843);
        std::vector<std::string> accounts;
        // Reads the account field at the same offset where Default writes it.
        for (const Sent& s : saved)
            accounts.push_back(Text(s.body, 56, 16));
        EXPECT_EQ(accounts, c.sent) << c.nFeatures;
        for (size_t i = 0; i < saved.size(); ++i) {
            const std::string& b = saved[i].body;
            EXPECT_EQ(Text(b, 24, 16), "DOM1");
            EXPECT_EQ(Text(b, 40, 16), "ACC1");
            if (accounts[i] == "ALLOC1") {
                EXPECT_EQ(Text(b, 264, 16), "ABCDE") << "a CMTA keeps five characters";
                // 264 + 5: the byte after the five characters kept must be the terminator, so F
                // and G are not left behind.
                EXPECT_EQ(b[269], '\0');
            }
            if (accounts[i] == "DUP")
                EXPECT_EQ(I32(b, 84), 0) << "a second record of one entry id goes as a new entry";
        }
        if (c.nAnswer == IDNO)
            EXPECT_TRUE(IsWindowVisible(d)) << "No keeps the dialog open";
        // The dialog and the window both go, so the next case opens them under its own feature
        // bits.
        EXPECT_EQ(UnloadAccAllocSetup(), 0);
        EXPECT_EQ(UnloadPoolpane(), 0);
    }
}

// The order of the two entries matters: ACC3 without a domain is chosen right after DOM2:ACC2 and
// must go back to the library domain DOM1, not stay with the domain last loaded.
TEST_F(PoolpaneTest, AListEntryLoadsItsDomainAndAccountAndCloseWindowAsks)
{
    HWND h = Open();
    int32_t nListId = I32(OfType(622).front().body, 4);
    Feed672(nListId, "DOM2:ACC2");
    Feed672(nListId, "ACC3");
    HWND hList = GetDlgItem(h, 2470);
    struct Case {
        const char *pszEntry, *pszDomain, *pszAccount;
    };
    for (const Case& c : std::vector<Case>{{"DOM2:ACC2", "DOM2", "ACC2"}, {"ACC3", "DOM1", "ACC3"}}) {
        g_sent.clear();
        // Looks the position up by text, so the test doesn't rely on the order in which the list
        // keeps its entries. -1 starts the search at the top.
        int n = (int)SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)c.pszEntry);
        SendMessageA(hList, LB_SETCURSEL, (WPARAM)n, 0);
        // LB_SETCURSEL does not notify the parent, so the test sends the notification a user's
        // click would cause.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(2470, LBN_SELCHANGE), (LPARAM)hList);
        std::vector<Sent> q = OfType(840);
        ASSERT_EQ(q.size(), 1u) << c.pszEntry;
        EXPECT_EQ(Text(q[0].body, 20, 16), c.pszDomain);
        EXPECT_EQ(Text(q[0].body, 36, 16), c.pszAccount);
        EXPECT_EQ(Caption(h), std::string("Allocation : ") + c.pszDomain + " : " + c.pszAccount);
    }
    // Close Window: No keeps the window, Yes hides it; the next call shows it again, loaded.
    for (int nAnswer : {IDNO, IDYES}) {
        EXPECT_EQ(Answering({nAnswer}, [&] { SendMessageA(h, WM_COMMAND, IDCANCEL, 0); }),
                  std::vector<std::string>{"Close Allocation window? "});
        EXPECT_EQ(IsWindowVisible(h) != 0, nAnswer == IDNO);
    }
    AccountAllocations(nullptr, "DOM1", "ACC9", Send, nullptr, Modal);
    // The same handle is visible again, so closing had hidden the window and not destroyed it.
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(Caption(h), "Allocation : DOM1 : ACC9");
}

TEST_F(PoolpaneTest, PositionColoursAndOnlyTheLastOfQuickFocusMovesIsQueried)
{
    HWND h = Open();
    Feed(840, Position("ACC1", "DONE", 1, 100, 10.0, 100));      // green
    Feed(840, Position("ACC1", "DEFAULT", 1, 100, 10.0, 0, 2));  // blue
    // Green needs the full quantity allocated (100 of 100). The flag 2 gives blue as long as
    // nothing is allocated; here 50 of 100 are, and the row is red despite the flag.
    Feed(840, Position("ACC1", "PART", 1, 100, 10.0, 50, 2));    // red
    Feed(840, Position("ACC1", "OPEN", 1, 100, 10.0, 0));        // red
    Feed(840, Position("ACC1", "LAST", 1, 100, 10.0, 0));
    Feed(840, std::string(208, '\0'));
    HWND hTable = GetDlgItem(h, 2457);
    kdtest::Pixels px = kdtest::CaptureClient(hTable);
    // Any pixel of the colour is enough; the check doesn't say which row it belongs to.
    for (COLORREF c : {RGB(0, 127, 0), RGB(0, 0, 255), RGB(255, 0, 0)})
        EXPECT_GT(px.Count(c), 0) << std::hex << c;
    // Five rows focused before the selection timer fires: no query until it does, then one, for
    // the last. The clicks are sent, not posted, so no message (nor the timer) runs between them,
    // and the test fires the timer itself: the result does not depend on the machine's speed.
    kdtest::PumpPending();
    g_sent.clear();
    int nRowHeight = 16;
    for (int i = 0; i < 5; ++i) {
        // The clicks fall at y = 28, 44, 60, 76 and 92, one in each of the five rows, with LAST at
        // the end.
        const LPARAM at = MAKELPARAM(120, 28 + i * nRowHeight);
        SendMessageA(hTable, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(hTable, WM_LBUTTONUP, 0, at);
    }
    EXPECT_TRUE(OfType(840).empty()) << "queried before the timer";
    SendMessageA(h, WM_TIMER, IDT_AL_SELECTION, 0);
    std::vector<Sent> q = OfType(840);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(Text(q.back().body, 70, 22), "LAST");
}

TEST_F(PoolpaneTest, TheAssignmentGridShowsRowsNamesAndTheCandidates)
{
    EnableFeaturesByServerDomain(0);
    HWND h = Open();
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    Feed(840, Position("ACC1", "MSFT", 2, 10, 5.0, 10));
    // Builds an 845 for the window's load id. The mark at 8 decides: 1 begins a new list, 2 adds
    // to it and 0 is not kept. An empty name is allowed.
    auto candidate = [](int nMark, const char* pszAccount, const char* pszName) {
        std::string b(144, '\0');
        Put32(b, 4, -2121);
        Put32(b, 8, nMark);
        Put(b, 48, pszAccount);
        Put(b, 64, pszName);
        return b;
    };
    Feed(845, candidate(1, "ALLOC1", "Pension Fund"));
    Feed(845, candidate(2, "ALLOC3", ""));
    Feed(845, candidate(0, "NOTKEPT", "Not kept"));
    int32_t nId = ChoosePosition(h);
    ASSERT_GT(nId, 0);
    std::string row = Row(nId, 1, "DOM1", "ACC1", "IBM", "ALLOC1", 600);
    // Replaces the builder's 10.0 so the price column has to show its word for the average.
    PutD(row, 88, 0.0);
    Feed(841, row);
    Feed(841, Row(nId, 0, "", "", "", "", 0));

    // The grid's rows as the table holds them (248 bytes: account 4, name 20, symbol 52,
    // quantity 108, price text 112).
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, 2455));
    ASSERT_TRUE(t);
    ASSERT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), 2) << "the row and the blank row after it";
    // WtReadRowAt copies a whole row to this address, so the buffer must be as large as the
    // table's row.
    std::string r(248, '\0');
    ASSERT_GE(WtReadRowAt(t, 0, 0, &r[0]), 0);
    EXPECT_EQ(Text(r, 4, 16), "ALLOC1");
    EXPECT_EQ(Text(r, 20, 32), "Pension Fund");
    EXPECT_EQ(Text(r, 52, 32), "IBM");
    EXPECT_EQ(I32(r, 108), 600);
    EXPECT_EQ(Text(r, 112, 80), "AVG") << "a price of 0 is the average";
    ASSERT_GE(WtReadRowAt(t, 0, 1, &r[0]), 0);
    EXPECT_EQ(Text(r, 4, 16), "");
    // The blank row has no account but already carries the position's symbol.
    EXPECT_EQ(Text(r, 52, 32), "IBM");
    int nName = WtFindColumn(t, 17036, 0);
    ASSERT_GE(nName, 0);
    const char* pszChoices = t->panes[0]->cols[nName].choices;
    // Choices are separated by tabs. A candidate with a name reads "name (account)", one without
    // reads as its account, and NOTKEPT with mark 0 is missing.
    EXPECT_STREQ(pszChoices ? pszChoices : "", "Pension Fund (ALLOC1)\tALLOC3");
    // A list mark of 1 starts the candidates afresh.
    Feed(845, candidate(1, "NEW1", ""));
    // The pointer is fetched again because the column may hold another string after the restart.
    // The text is expected empty and not "NEW1"; the earlier choices were likewise read after a
    // position had been chosen.
    pszChoices = t->panes[0]->cols[nName].choices;
    EXPECT_STREQ(pszChoices ? pszChoices : "", "");
}

TEST_F(PoolpaneTest, AnEditedPositionAsksBeforeAnotherIsChosen)
{
    HWND h = Open();
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    Feed(840, Position("ACC1", "MSFT", 2, 10, 5.0, 10));
    tdWinTableRec* t = ChooseFirstWithItsAllocation(h);
    ASSERT_TRUE(t);
    // The quantity typed into the grid's first row, as the table reports a stored edit.
    HWND hGrid = GetDlgItem(h, 2455);
    std::string r(248, '\0');
    // An edit is reproduced in three steps: read the row, change the quantity at 108 and write it
    // back, then name the cell in eventCell and send the notification. eventCell must be set
    // first, because it tells which cell the notification is about.
    ASSERT_GE(WtReadRowAt(t, 0, 0, &r[0]), 0);
    Put32(r, 108, 700);
    WtWriteRowAt(t, 0, 0, r.data());
    t->eventCell = {0, WtGetRowAt(t, 0, 0), WtFindColumn(t, 1024, 0)};
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(2455, WTN_EDITSTORED), (LPARAM)hGrid);
    // The total follows the edit at once, from 600 to 700.
    EXPECT_EQ(FieldText(h, 2464), "700");

    // No on the second row keeps the first position and its edit; Yes on the first queries it anew.
    // That query is the marker for No: the first 840 after No must be Yes's, for the first row.
    HWND hTable = GetDlgItem(h, 2457);
    const size_t nBefore = OfType(840).size();
    EXPECT_EQ(Answering({IDNO}, [&] { kdtest::ClickAt(hTable, 120, 44); }),
              std::vector<std::string>{"Discard changes made in Allocation Window ??"});
    // The box text is known before the box is gone. Waiting here keeps the next click from
    // arriving while the box still blocks the window.
    ASSERT_TRUE(kdtest::PumpUntil([h] { return !BoxShownOver(h); })) << "the box closes";
    EXPECT_EQ(FieldText(h, 2464), "700") << "No keeps the edited rows";
    EXPECT_EQ(FieldText(h, 2469), "IBM");
    EXPECT_EQ(Answering({IDYES}, [&] { kdtest::ClickAt(hTable, 120, 28); }),
              std::vector<std::string>{"Discard changes made in Allocation Window ??"});
    ASSERT_TRUE(kdtest::PumpUntil([&] { return OfType(840).size() > nBefore; }));
    ASSERT_TRUE(kdtest::PumpUntil([h] { return !BoxShownOver(h); })) << "the box closes";
    std::vector<Sent> q = OfType(840);
    EXPECT_EQ(q.size(), nBefore + 1) << "No queried nothing";
    // Indexes the first query after the edit. Had No sent one, it would stand here and name MSFT.
    EXPECT_EQ(Text(q[nBefore].body, 70, 22), "IBM");
}

TEST_F(PoolpaneTest, AQuantityCellOfZeroOrBelowIsRefusedAndTheRowKeepsItsShares)
{
    HWND h = Open();
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    Feed(840, std::string(208, '\0'));
    tdWinTableRec* t = ChooseFirstWithItsAllocation(h);
    ASSERT_TRUE(t);
    HWND hGrid = GetDlgItem(h, 2455);
    // The quantity typed into the first row, as the table reports a stored edit.
    auto type = [&](int32_t nQty) {
        std::string r(248, '\0');
        WtReadRowAt(t, 0, 0, &r[0]);
        Put32(r, 108, nQty);
        WtWriteRowAt(t, 0, 0, r.data());
        t->eventCell = {0, WtGetRowAt(t, 0, 0), WtFindColumn(t, 1024, 0)};
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(2455, WTN_EDITSTORED), (LPARAM)hGrid);
    };
    auto cell = [&] {
        std::string r(248, '\0');
        WtReadRowAt(t, 0, 0, &r[0]);
        return I32(r, 108);
    };
    struct Case {
        int32_t nQty;
        const char* pszBox;
    };
    // INT32_MIN has no positive counterpart in 32 bits, so a check that negated the value first
    // would not catch it.
    for (const Case& c : std::vector<Case>{
             {-100, "Quantity must be greater than zero.\nPlease correct and resubmit order."},
             {0, "Quantity must be greater than zero.\nPlease correct and resubmit order."},
             {INT32_MIN, "Quantity must be greater than zero.\nPlease correct and resubmit order."}}) {
        EXPECT_EQ(Answering({IDOK}, [&] { type(c.nQty); }), std::vector<std::string>{c.pszBox}) << c.nQty;
        // The table already held the bad value when the notification came, so the library has to
        // write the row's 600 back into it.
        EXPECT_EQ(cell(), 600) << c.nQty << ": the row shows its own shares again";
        EXPECT_EQ(FieldText(h, 2464), "600") << c.nQty;
    }
    // A good count is taken without a word, and Save sends it.
    EXPECT_EQ(kdtest::AnswerBoxes("PoolpaneDLL", {IDOK}, [&] { type(700); }, 300), std::vector<std::string>{});
    EXPECT_EQ(cell(), 700);
    EXPECT_EQ(FieldText(h, 2464), "700");
    // Saving sends the rows as 841 messages, the same type the server uses for its answers.
    size_t nBefore = OfType(841).size();
    Answering({IDYES}, [&] { SendMessageA(h, WM_COMMAND, IDOK, 0); });
    std::vector<Sent> rows = OfType(841);
    // The grid also has its blank last row; one message more means that row was not sent.
    ASSERT_EQ(rows.size(), nBefore + 1) << "one row saved";
    EXPECT_EQ(Text(rows.back().body, 104, 16), "ALLOC1");
    EXPECT_EQ(I32(rows.back().body, 80), 700) << "the refused counts never reached the server";
}

TEST_F(PoolpaneTest, SideNamesAndProductMasksAsTheTablesShowThem)
{
    HWND h = Open();
    // The side's name in the positions table's Side column (24 bytes at 108).
    struct Side {
        int nCode;
        const char* pszName;
    };
    // The names come from the code and their letter case is part of the check: code 1 gives "Buy"
    // and code 12 "SELL". Code 15 has no name and is shown with its number.
    const std::vector<Side> sides = {{1, "Buy"}, {3, "Short"}, {12, "SELL"}, {14, "BUY to COVER"}, {15, "Action 15"}};
    for (const Side& c : sides)
        Feed(840, Position("ACC1", c.pszName, c.nCode, 100, 1.0, 0));
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, 2457));
    ASSERT_TRUE(t);
    ASSERT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), (int)sides.size());
    for (size_t i = 0; i < sides.size(); ++i) {
        std::string r(176, '\0');
        ASSERT_GE(WtReadRowAt(t, 0, (int)i, &r[0]), 0);
        EXPECT_EQ(Text(r, 108, 24), sides[i].pszName) << sides[i].nCode;
    }
    // An allocation row of a product without a product mask is not taken.
    int32_t nId = ChoosePosition(h);
    ASSERT_GT(nId, 0);
    tdWinTableRec* g = WtFromWindow(GetDlgItem(h, 2455));
    struct Product {
        int nCode;
        char chSub;
        bool bTaken;
    };
    // For code 17 the second byte decides: 'x' is dropped and 't' is taken. 50 is dropped and 99
    // taken, whatever their number might suggest.
    for (const Product& c : std::vector<Product>{{17, 'x', false}, {17, 't', true}, {50, 0, false}, {99, 0, true}}) {
        int nBefore = WtGet(g, WT_ROW_COUNT, 0, nullptr);
        std::string row = Row(nId, 1, "DOM1", "ACC1", "Buy", "ALLOC1", 10);
        row[52] = (char)c.nCode;
        row[53] = c.chSub;
        Feed(841, row);
        // The difference is counted per row, so earlier rows don't matter. No end row is fed in
        // between, so no blank row disturbs the count.
        EXPECT_EQ(WtGet(g, WT_ROW_COUNT, 0, nullptr) - nBefore, c.bTaken ? 1 : 0) << c.nCode << " " << c.chSub;
    }
}

TEST_F(PoolpaneTest, SetupGridEditsAndItsSettingsFile)
{
    kdtest::InstallDir dir;
    kdtest::CurrentDir cwd(dir.Path());
    EnableFeaturesByServerDomain(0);
    HWND h = Open();
    SendMessageA(h, WM_COMMAND, 1255, 0); // Setup Defaults
    HWND d = SetupDialog();
    ASSERT_TRUE(d);
    char sz[64] = "";
    GetPrivateProfileStringA("AccAllocSetup", "width", "", sz, sizeof sz, dir.File("setup\\setup.ini").c_str());
    // Reads the settings right after the dialog opened and before any resizing, so the value must
    // have been written on opening.
    EXPECT_GT(atoi(sz), 0) << "the size is written with its default";

    // The grid's row (112 bytes: account 0, percentage 32, comms type 80, comms 104) edited.
    HWND hGrid = GetDlgItem(d, 5000);
    tdWinTableRec* t = WtFromWindow(hGrid);
    ASSERT_TRUE(t);
    ASSERT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), 1) << "one blank row to start with";
    struct Case {
        const char* pszType;
        double dComms;
    };
    // Both cases write 5.0. With the type "zero" the library must set the amount back to 0.0; with
    // "Per share" it stays 5.0.
    for (const Case& c : std::vector<Case>{{"zero", 0.0}, {"Per share", 5.0}}) {
        std::string r(112, '\0');
        ASSERT_GE(WtReadRowAt(t, 0, 0, &r[0]), 0);
        Put(r, 0, "ALLOC1");
        // Clears the whole 24 byte field first, since Put writes no terminator and the tail of a
        // longer earlier text would remain.
        memset(&r[80], 0, 24);
        Put(r, 80, c.pszType);
        PutD(r, 104, 5.0);
        WtWriteRowAt(t, 0, 0, r.data());
        t->eventCell = {0, WtGetRowAt(t, 0, 0), 4};
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(5000, WTN_EDITSTORED), (LPARAM)hGrid);
        ASSERT_GE(WtReadRowAt(t, 0, 0, &r[0]), 0);
        double dComms;
        memcpy(&dComms, &r[104], 8);
        EXPECT_EQ(dComms, c.dComms) << c.pszType;
        // Still 2 in the second round: editing a row that already has a blank row after it adds no
        // other.
        EXPECT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), 2) << "a row with an account gets a blank row after it";
    }
}

namespace {
// The print dialog: a dialog of this thread captioned "Print" (or a box naming the printer
// trouble where none is set up); its caption noted, then cancelled.
BOOL CALLBACK FindPrintDialog(HWND h, LPARAM l)
{
    char szClass[32] = "";
    GetClassNameA(h, szClass, sizeof szClass);
    // The main window is left out by its caption and untitled dialogs by the empty one, so what
    // remains is the dialog the print opened.
    if (IsWindowVisible(h) && strcmp(szClass, "#32770") == 0 && Caption(h) != "" &&
        Caption(h).compare(0, 12, "Allocation :") != 0) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}
} // namespace

TEST_F(PoolpaneTest, PrintShowsThePrintDialogAndCancelledPrintsNothingAndLosesNothing)
{
    HWND h = Open();
    Feed(840, Position("ACC1", "IBM", 1, 1000, 10.0, 0));
    int32_t nId = ChoosePosition(h);
    ASSERT_GT(nId, 0);
    Feed(841, Row(nId, 1, "DOM1", "ACC1", "IBM", "ALLOC1", 600));
    Feed(841, Row(nId, 0, "", "", "", "", 0));
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, 2455));
    ASSERT_TRUE(t);
    // Row count and caption are noted before the print, to be compared once it is cancelled.
    const int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    ASSERT_EQ(nRows, 2);
    const std::string caption = Caption(h);

    g_sent.clear();
    SendDlgItemMessageA(h, 2607, BM_CLICK, 0, 0);
    std::vector<Sent> q = OfType(840);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(I32(q[0].body, 8), 1) << "a print query";
    // The print has an id of its own. Rows that carry it go to the print, while rows with nId go
    // on belonging to the grid.
    const int32_t nPrintId = I32(q[0].body, 4);
    Feed(841, Row(nPrintId, 1, "DOM1", "ACC1", "IBM", "ALLOC1", 600));
    Feed(841, Row(nPrintId, 2, "DOM1", "ACC1", "IBM", "ALLOC2", 400));

    // The end row opens the print dialog; it is cancelled.
    kdtest::ModalScript script;
    script.Add([&] {
        HWND hDialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindPrintDialog, reinterpret_cast<LPARAM>(&hDialog));
        if (!hDialog)
            return false;
        script.Notes.push_back(Caption(hDialog));
        PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    // The dialog runs inside this call, so the script that cancels it has to be in place before.
    Feed(841, Row(nPrintId, 0, "", "", "", "", 0));
    kdtest::PumpPending();
    EXPECT_TRUE(script.Finished());
    // Finished alone is not enough: the script must have ended because its step succeeded, not
    // because it stopped trying.
    EXPECT_FALSE(script.GaveUp());
    ASSERT_EQ(script.Notes.size(), 1u);
    EXPECT_EQ(script.Notes[0], "Print");

    // Nothing sent, the print's table gone, the window's grid and caption as they were.
    EXPECT_EQ(g_sent.size(), 1u) << "only the print query";
    EXPECT_FALSE(GetDlgItem(h, 1234)) << "the print's own table is gone";
    EXPECT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), nRows);
    std::string r(248, '\0');
    ASSERT_GE(WtReadRowAt(t, 0, 0, &r[0]), 0);
    EXPECT_EQ(Text(r, 4, 16), "ALLOC1");
    EXPECT_EQ(I32(r, 108), 600);
    EXPECT_EQ(Caption(h), caption);
    // The print is over: later rows of its id go nowhere, the window's own still come.
    Feed(841, Row(nPrintId, 3, "DOM1", "ACC1", "IBM", "ALLOC3", 5));
    EXPECT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), nRows);
}

namespace {
// The library's own imports replaced for one test: the print dialog answers OK with a metafile
// DC, and the library's DeleteDC of that DC closes the metafile so its texts can be read back.
HDC g_printDc = nullptr;
HENHMETAFILE g_printed = nullptr;
BOOL WINAPI PrintDlgOk(PRINTDLGA* pd)
{
    // With no reference device and no file name the metafile is kept in memory and uses the
    // display's measures, so no printer is needed.
    g_printDc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    pd->hDC = g_printDc;
    return TRUE;
}
BOOL WINAPI DeletePrintDc(HDC dc)
{
    // The second condition keeps a null DC from matching while g_printDc is null as well. Other
    // DCs go to the real DeleteDC, which this module still reaches because only the library's
    // import table is changed.
    if (dc == g_printDc && dc) {
        g_printed = CloseEnhMetaFile(dc);
        g_printDc = nullptr;
        return TRUE;
    }
    return DeleteDC(dc);
}
// Points the module's import of pszName (from pszDll) at pNew; returns the one it had.
void* PatchImport(HMODULE hModule, const char* pszDll, const char* pszName, void* pNew)
{
    // A module handle is the address the image is loaded at, so the offsets in its headers can be
    // added to it directly.
    auto* pBase = reinterpret_cast<BYTE*>(hModule);
    auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The import descriptors end with one whose Name is 0.
    for (auto* pImp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress); pImp->Name; ++pImp) {
        if (_stricmp(reinterpret_cast<char*>(pBase + pImp->Name), pszDll) != 0)
            continue;
        // The two tables run in parallel: OriginalFirstThunk keeps the names, while the loader has
        // put the resolved addresses into FirstThunk. The name is found in one and the address
        // changed in the other, so both pointers must advance together.
        auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImp->OriginalFirstThunk);
        auto* pAddrs = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImp->FirstThunk);
        for (; pNames->u1.AddressOfData; ++pNames, ++pAddrs) {
            // An import by ordinal has no name to compare; its value must not be taken for an
            // offset.
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
                continue;
            auto* pByName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData);
            if (strcmp(reinterpret_cast<char*>(pByName->Name), pszName) != 0)
                continue;
            DWORD dwOld = 0;
            // The address table may lie in read-only memory, so the entry is made writable for the
            // change and its former protection put back afterwards.
            VirtualProtect(&pAddrs->u1.Function, sizeof pAddrs->u1.Function, PAGE_READWRITE, &dwOld);
            void* pOld = reinterpret_cast<void*>(pAddrs->u1.Function);
            pAddrs->u1.Function = reinterpret_cast<DWORD_PTR>(pNew);
            VirtualProtect(&pAddrs->u1.Function, sizeof pAddrs->u1.Function, dwOld, &dwOld);
            return pOld;
        }
    }
    // Null means the module does not import the function under that DLL and name, and nothing was
    // changed.
    return nullptr;
}
int CALLBACK CollectTexts(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data)
{
    if (rec->iType == EMR_EXTTEXTOUTW) {
        // Text drawn through the ANSI functions is recorded as wide text too. offString counts
        // from the start of the record, and the text has no terminator, so nChars sets its length.
        const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
        const auto* w = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(rec) + t->emrtext.offString);
        std::string s;
        for (DWORD i = 0; i < t->emrtext.nChars; ++i)
            s += (char)w[i];
        reinterpret_cast<std::vector<std::string>*>(data)->push_back(s);
    }
    // A non-zero result continues the enumeration; 0 would stop it at this record.
    return 1;
}
} // namespace

TEST_F(PoolpaneTest, APrintedPageHoldsThePrintsRows)
{
    HMODULE hLib = GetModuleHandleA("PoolpaneDLL.dll");
    ASSERT_TRUE(hLib);
    // The previous addresses are kept because the same function puts them back after the print.
    void* pOldDlg = PatchImport(hLib, "comdlg32.dll", "PrintDlgA", reinterpret_cast<void*>(PrintDlgOk));
    void* pOldDelete = PatchImport(hLib, "gdi32.dll", "DeleteDC", reinterpret_cast<void*>(DeletePrintDc));
    ASSERT_TRUE(pOldDlg);
    ASSERT_TRUE(pOldDelete);
    HWND h = Open();
    g_sent.clear();
    SendDlgItemMessageA(h, 2607, BM_CLICK, 0, 0);
    std::vector<Sent> q = OfType(840);
    ASSERT_EQ(q.size(), 1u);
    const int32_t nPrintId = I32(q[0].body, 4);
    Feed(841, Row(nPrintId, 1, "DOM1", "ACC1", "IBM", "ALLOC1", 600));
    Feed(841, Row(nPrintId, 2, "DOM1", "ACC1", "IBM", "ALLOC2", 400));
    // The end row starts the print, which runs to its end inside this call, so the imports can be
    // restored right after it.
    Feed(841, Row(nPrintId, 0, "", "", "", "", 0));
    PatchImport(hLib, "comdlg32.dll", "PrintDlgA", pOldDlg);
    PatchImport(hLib, "gdi32.dll", "DeleteDC", pOldDelete);
    ASSERT_TRUE(g_printed) << "the print drew on the dialog's DC and let it go";
    std::vector<std::string> texts;
    EnumEnhMetaFile(nullptr, g_printed, CollectTexts, &texts, nullptr);
    // The metafile belongs to the test once CloseEnhMetaFile has returned it, and it has to be
    // deleted here.
    DeleteEnhMetaFile(g_printed);
    g_printed = nullptr;
    auto has = [&](const std::string& s) {
        for (const std::string& x : texts)
            if (x == s)
                return true;
        return false;
    };
    for (const char* psz : {"Account Allocations", "Page 1", "ALLOC1", "ALLOC2", "600", "400"})
        EXPECT_TRUE(has(psz)) << psz;
}
