// The request for quote: the document of a strategy, the desk's two files, and the RFQ button of
// a real spread ticket posting to the peer's HTTP listener, which decodes the document and the
// Basic header; the desk password is never found in the log or in any file of the folder.
#include "SpreadTicketFixture.h"

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PaneEvent.h"
#include "RfqFiles.h"
#include "SpreadRfq.h"
#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradePricePane.h"
#include "TradeStrategyWnd.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/LoginDigest.h"
#include "links/PeerLink.h"
#include "links/SoapPost.h"
#include "orders/ConfirmKinds.h"
#include "orders_ids.h"
#include "support/ModalScript.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "WinTbl.h"

using namespace kdtest;

namespace {

// The same text goes into the password cases, the desk's password file and the final search, so
// what is posted and what is searched for are the same bytes.
const char kPassword[] = "Desk&Pw#2027";

// Fields not set here stay zero because the record is cleared first. An nIndex of 0 stands for a
// leg without a quote, which the document leaves out.
StrategyLeg Leg(const char* pszSymbol, const char* pszSide, const char* pszType, int nAmount, int nRatio, int nIndex)
{
    StrategyLeg l;
    memset(&l, 0, sizeof l);
    snprintf(l.Symbol, sizeof l.Symbol, "%s", pszSymbol);
    snprintf(l.Side, sizeof l.Side, "%s", pszSide);
    snprintf(l.OptionType, sizeof l.OptionType, "%s", pszType);
    l.Amount = nAmount, l.Ratio = nRatio, l.symbolIndex = nIndex;
    // Set for stock legs too: the expected Equity element shows neither, so the document must drop
    // them for such a leg.
    l.ExpDate = 20271215, l.Strike = 105;
    return l;
}

// The legs are taken by value because StrategyRec holds a plain pointer to them; this copy
// outlives the BuildRfqDocument call, and the result comes back as a string of its own.
std::string Document(std::vector<StrategyLeg> legs, const char* pszComment = "")
{
    StrategyRec s;
    memset(&s, 0, sizeof s);
    s.legs = legs.data();
    s.legCount = (int)legs.size();
    return BuildRfqDocument(&s, pszComment, "USER1", "TwoWay");
}

// "<length>:<scrambled bytes>", as the desk's password file keeps it.
std::string ScrambledPassword(const std::string& password)
{
    // Sized up front, since ScrambleBuffer writes straight into it. For an empty password &out[0]
    // is the terminating null and the length passed is 0.
    std::string out(password.size(), 0);
    ScrambleBuffer(reinterpret_cast<const uint8_t*>(password.data()), (int)password.size(),
                   reinterpret_cast<uint8_t*>(&out[0]));
    // The number counts the password's bytes only, not the closing newline.
    return std::to_string(password.size()) + ":" + out + "\n";
}

} // namespace

TEST(SpreadRfqDocument, LegsRatiosQuantityAndEscapes)
{
    // Shared start of the full comparison below. There both legs reduce to one quantity: 5 over
    // ratio 1 and 500 over ratio 100 give 5.
    const std::string head = "<CreateRfqRequest><Comment></Comment><CreatedBy>USER1</CreatedBy><ClientBuySellTwoWay>TwoWay"
                             "</ClientBuySellTwoWay>";
    // A short call and long stock: the option's ratio negated, the stock an equity leg.
    EXPECT_EQ(head + "<Quantity>5</Quantity><Legs><Leg><Option><Symbol>XYZAB#</Symbol><MaturityDate>20271215"
                     "</MaturityDate><CallPut>Call</CallPut><Strike>105.00</Strike></Option><Ratio>-1</Ratio></Leg>"
                     "<Leg><Equity><Symbol>XYZ</Symbol></Equity><Ratio>100</Ratio></Leg></Legs></CreateRfqRequest>  ",
              Document({Leg("XYZAB#", "Sell to Open", "CALL", 5, 1, 7), Leg("XYZ", "Buy", "CASH", 500, 100, 8)}));
    // Each case looks for a fragment, not the whole document. A ratio of 0 must give quantity 1
    // and not a division by zero, and the short side codes must act like the long ones: SO turns
    // ratio 1 into -1.
    struct Case {
        std::vector<StrategyLeg> legs;
        const char* pszHas;
    } cases[] = {
        {{Leg("XYZAB#", "BO", "CALL", 10, 2, 7)}, "<Quantity>5</Quantity>"},          // 10 over ratio 2
        {{Leg("XYZAB#", "BO", "CALL", 10, 0, 7)}, "<Quantity>1</Quantity>"},          // no ratio
        {{Leg("XYZAP#", "SO", "PUT", 3, 1, 7)}, "<CallPut>Put</CallPut><Strike>105.00</Strike></Option><Ratio>-1<"},
        // A leg without a quote index is left out.
        {{Leg("XYZAB#", "BO", "CALL", 3, 1, 0), Leg("XYZAC#", "BO", "CALL", 3, 1, 7)},
         "<Legs><Leg><Option><Symbol>XYZAC#</Symbol>"},
    };
    for (const Case& c : cases)
        EXPECT_NE(std::string::npos, Document(c.legs).find(c.pszHas)) << c.pszHas;
    // The trader's texts escaped.
    EXPECT_NE(std::string::npos, Document({Leg("A&B", "BO", "CALL", 1, 1, 7)}, "x&<y>").find(
                                     "<Comment>x&amp;&lt;y&gt;</Comment>"));
    // A symbol goes through the same escaping as the comment.
    EXPECT_NE(std::string::npos, Document({Leg("A&B", "BO", "CALL", 1, 1, 7)}).find("<Symbol>A&amp;B</Symbol>"));
    // Sixty legs: the document grows past 1024 bytes, every leg whole.
    std::vector<StrategyLeg> many;
    // Alternating sides give ratios of 1 and -1, so the legs differ in length by one character.
    for (int i = 0; i < 60; ++i)
        many.push_back(Leg("XYZAB#", i % 2 ? "SO" : "BO", "CALL", 1, 1, 7));
    const std::string doc = Document(many);
    EXPECT_GT(doc.size(), 1024u);
    size_t nLegs = 0;
    // The search resumes one character past the last hit, so no tag is counted twice. The closing
    // bracket in the pattern keeps the enclosing Legs tag from matching.
    for (size_t at = doc.find("<Leg>"); at != std::string::npos; at = doc.find("<Leg>", at + 1))
        ++nLegs;
    EXPECT_EQ(60u, nLegs);
    // 28 is 7 for the Legs end tag, 19 for the request's end tag and 2 for the trailing spaces,
    // which belong to the document.
    EXPECT_EQ("</Legs></CreateRfqRequest>  ", doc.substr(doc.size() - 28));
}

TEST(SpreadRfqFiles, TheDeskAndThePasswordFile)
{
    InstallDir dir;
    // Host, port and path on a line each, with either line ending, and the last newline optional.
    // A port of 0, one above 65535, a port that is no number or a missing path makes the whole
    // file unusable.
    struct DeskCase {
        const char* text;
        bool ok;
        const char* host;
        int port;
        const char* path;
    } desks[] = {
        {"127.0.0.1\n8080\n/rfq/Service.asmx\n", true, "127.0.0.1", 8080, "/rfq/Service.asmx"},
        {"desk.example\r\n80\r\n/x", true, "desk.example", 80, "/x"},
        {"desk\n0\n/x\n", false, "", 0, ""},
        {"desk\n70000\n/x\n", false, "", 0, ""},
        {"desk\nport\n/x\n", false, "", 0, ""},
        {"desk\n80\n", false, "", 0, ""},
        {"", false, "", 0, ""},
    };
    for (const DeskCase& c : desks) {
        ASSERT_TRUE(dir.Write("RFQ.cfg", c.text));
        // A fresh record for each case. After a failure the host must read as empty even where its
        // line was good, as with a port of 70000, so no half-filled desk is handed back.
        RfqDesk d;
        EXPECT_EQ(c.ok, ReadRfqDesk("RFQ.cfg", &d)) << c.text;
        EXPECT_STREQ(c.host, d.szHost) << c.text;
        EXPECT_EQ(c.port, d.nPort) << c.text;
        EXPECT_STREQ(c.path, d.szPath) << c.text;
    }
    RfqDesk d;
    EXPECT_FALSE(ReadRfqDesk("NoSuch.cfg", &d));

    // With its terminating null this password fills the 1024-byte buffer exactly; the case that
    // names 1024 is the first length refused.
    const std::string longest(1023, 'p');
    // A length of 0 is a valid empty password, while -1 means the file is unusable. In the fourth
    // case "12" replaces the "1" in front of the colon, so twelve bytes are promised and only two
    // follow.
    struct PasswordCase {
        std::string bytes;
        int length;
        std::string password;
    } passwords[] = {
        {ScrambledPassword(kPassword), (int)strlen(kPassword), kPassword},
        {ScrambledPassword(longest), 1023, longest},
        {ScrambledPassword(""), 0, ""},
        {"12" + ScrambledPassword("x").substr(1), -1, ""},     // fewer bytes than named
        {"1024:" + std::string(1024, 'a'), -1, ""},           // the buffer's length
        {"no colon here\n", -1, ""},
        {"5\n:abcde", -1, ""},                                 // the colon not on the first line
        {":abc", -1, ""},
        {"", -1, ""},
    };
    for (const PasswordCase& c : passwords) {
        ASSERT_TRUE(dir.Write("RFQtemp.bin", c.bytes));
        char sz[RFQ_PASSWORD_BUFFER];
        // Filled with a letter so that a missing terminator shows. On failure too the loader must
        // write a null at the start, or the comparison with the empty password fails.
        memset(sz, 'z', sizeof sz);
        // Messages are cut to 20 bytes, as some cases run past a thousand.
        EXPECT_EQ(c.length, LoadRfqPassword("RFQtemp.bin", sz)) << c.bytes.substr(0, 20);
        EXPECT_EQ(c.password, std::string(sz)) << c.bytes.substr(0, 20);
    }
    char sz[RFQ_PASSWORD_BUFFER];
    EXPECT_EQ(-1, LoadRfqPassword("NoSuch.bin", sz));
}

namespace {

class SpreadRfq : public SpreadTicketFixture {
protected:
    void SetUp() override
    {
        // The base runs first, so the value saved next is the one it left in g_Host; TearDown
        // undoes this in the reverse order.
        SpreadTicketFixture::SetUp();
        m_nInstallType = g_Host.nInstallType;
        g_Host.nInstallType = 140;
        g_dwSoapAnswerWaitMs = 2000;
    }
    void TearDown() override
    {
        g_Host.nInstallType = m_nInstallType;
        SpreadTicketFixture::TearDown();
    }
    // A quoted leg of XYZ added to the ticket.
    static void AddLeg(HWND h, const char* pszSymbol, const char* pszSide, int nType, int nAmount, int nRatio)
    {
        // SubscribeSymbol gets writable arrays, not the caller's literals. The index it returns
        // selects the QBuf entry to price and also goes into the leg's iTaskSymId.
        char szUnder[] = "XYZ", sz[32];
        QBuf[SubscribeSymbol(szUnder)].fLast = 100;
        snprintf(sz, sizeof sz, "%s", pszSymbol);
        const int n = SubscribeSymbol(sz);
        QBuf[n].fBid = 4.0f, QBuf[n].fAsk = 4.2f, QBuf[n].fBidsize = 5, QBuf[n].fAsksize = 5;
        TradeStrategyRec r;
        memset(&r, 0, sizeof r);
        snprintf(r.szSymbol, sizeof r.szSymbol, "%s", pszSymbol);
        snprintf(r.szRoot, sizeof r.szRoot, "XYZ");
        snprintf(r.szSide, sizeof r.szSide, "%s", pszSide);
        snprintf(r.szDescription, sizeof r.szDescription, "XYZ %s", pszSymbol);
        r.iRatio = nRatio, r.iAmount = nAmount, r.iTaskSymId = n, r.iOptionType = nType;
        // Type 2 is stock, with no strike or expiry; the legs the peer reports show 0 as a call
        // and 1 as a put.
        r.fStrike = nType == 2 ? 0 : 105, r.iExpDate = nType == 2 ? 0 : 20271215;
        // The event and the leg record live on this stack. SendMessageA returns only once the
        // ticket has handled them; a posted message would find the pointers dangling.
        PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&r)};
        SendMessageA(h, UM_SPREADCMD, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
    }
    static HWND Settings(HWND hTicket)
    {
        return CSpreadTicket::FromTicketWindow(hTicket)->m_pPricePane->Settings().Window();
    }
    void WriteDesk()
    {
        char sz[128];
        snprintf(sz, sizeof sz, "127.0.0.1\n%d\n/rfq/Service.asmx\n", PeerPort("http"));
        // ASSERT_TRUE leaves only this function when it fails; the failure is recorded but the
        // calling test carries on.
        ASSERT_TRUE(m_pDir->Write("RFQ.cfg", sz));
        ASSERT_TRUE(m_pDir->Write("RFQtemp.bin", ScrambledPassword(kPassword)));
    }
    // Clicks RFQ; each confirmation that opens is answered by the next of answers (true Send
    // with the type and comment, false Cancel). The confirmations seen.
    int PressRfq(HWND hTicket, std::vector<bool> answers, const char* pszType = "Sell",
                 const char* pszComment = "size &<> up")
    {
        // The answers are queued before the click, because the click does not return until the
        // confirmations are over.
        ModalScript script;
        int nSeen = 0;
        // A step returns false until a visible confirmation is found, and true once it has
        // answered it. The answer and texts are copied into the step; nSeen is shared by reference
        // and outlives the script's work.
        for (bool bSend : answers)
            script.Add([=, &nSeen] {
                HWND h = FindThreadWindow(nullptr, "RFQ Submission");
                if (!h || !IsWindowVisible(h))
                    return false;
                ++nSeen;
                if (bSend) {
                    // A start index of -1 searches the whole list for an entry that begins with
                    // the given type.
                    SendDlgItemMessageA(h, IDC_CONFIRM_RFQCOMBO, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)pszType);
                    SetDlgItemTextA(h, IDC_RFQ_COMMENT, pszComment);
                }
                const int nId = bSend ? IDOK : IDCANCEL;
                // Posted, not sent, so the step can return before the dialog acts on the button
                // and closes.
                PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(h, nId));
                return true;
            });
        SendMessageA(Settings(hTicket), WM_COMMAND, MAKEWPARAM(3012, BN_CLICKED), 0);
        EXPECT_TRUE(script.Finished());
        return nSeen;
    }
    int m_nInstallType = 0;
};

// If the call fails the name stays empty.
std::string WindowsUser()
{
    char sz[100] = "";
    DWORD cch = sizeof sz;
    GetUserNameA(sz, &cch);
    return sz;
}

// Every file under the folder, whole.
void ForEachFile(const std::string& folder, const std::function<void(const std::string&, const std::string&)>& fn)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = fd.cFileName;
        // Without this the recursion would enter the same folder again without end.
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ForEachFile(path, fn);
        else
            fn(path, ReadWholeFile(path));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

} // namespace

TEST_F(SpreadRfq, TheButtonPostsTheStrategyToTheDesk)
{
    ASSERT_NE(0, PeerPort("http")) << "the server peer is not running";
    StartLinkLayer();
    PeerControl peer;
    WriteDesk();
    // Only the spread ticket of firm type 140 has the button.
    g_Host.nInstallType = 0;
    // The firm type is changed before each ticket is opened, never under an open one.
    HWND hOther = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, hOther);
    EXPECT_EQ(nullptr, CSpreadTicket::FromTicketWindow(hOther)->m_pPricePane->Settings().DrawnControl(3012));
    DestroyWindow(hOther);
    g_Host.nInstallType = 140;
    HWND h = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, h);
    CDrawCtrl* pButton = CSpreadTicket::FromTicketWindow(h)->m_pPricePane->Settings().DrawnControl(3012);
    ASSERT_NE(nullptr, pButton);
    EXPECT_STREQ("RFQ", pButton->m_szText);
    EXPECT_TRUE(pButton->IsDisabled()) << "no legs yet";
    // The three legs share one quantity: 10 over 2, 5 over 1 and 500 over 100 are each 5, which
    // the peer must report.
    AddLeg(h, "XYZAB#", "Buy to Open", 0, 10, 2);
    AddLeg(h, "XYZAC#", "Sell to Open", 0, 5, 1);
    AddLeg(h, "XYZ", "Buy", 2, 500, 100);
    EXPECT_FALSE(pButton->IsDisabled());

    // Sent: the peer reads the document and the credentials.
    const int nBefore = peer.Number("http count");
    // Cleared so that the log check further down can only be met by this request.
    LogLines().clear();
    EXPECT_EQ(1, PressRfq(h, {true}));
    ASSERT_TRUE(PollUntil([&] { return peer.Number("http count") == nBefore + 1; }));
    // A key the peer did not report reads as empty text and so fails its comparison. The comment
    // is expected unescaped here, while the logged document holds the escaped form.
    auto d = peer.Items("http rfq");
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    EXPECT_EQ("/rfq/Service.asmx", d["path"]);
    EXPECT_EQ(WindowsUser(), d["user"]);
    EXPECT_EQ(kPassword, d["password"]);
    EXPECT_EQ("size &<> up", d["comment"]);
    EXPECT_EQ("USER1", d["createdby"]);
    EXPECT_EQ("Sell", d["type"]);
    EXPECT_EQ("5", d["quantity"]);
    EXPECT_EQ("3", d["legs"]);
    EXPECT_EQ("Option,XYZAB#,20271215,Call,105.00,2", d["leg1"]);
    EXPECT_EQ("Option,XYZAC#,20271215,Call,105.00,-1", d["leg2"]);
    EXPECT_EQ("Equity,XYZ,100", d["leg3"]);
    EXPECT_TRUE(Logged("<CreateRfqRequest><Comment>size &amp;&lt;&gt; up</Comment>"));
    EXPECT_TRUE(IsWindow(h));

    // One by one (three option legs): three confirmations, three documents of one leg each.
    HWND h3 = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, h3);
    AddLeg(h3, "XYZAB#", "Buy to Open", 0, 10, 2);
    AddLeg(h3, "XYZAC#", "Sell to Open", 0, 5, 1);
    AddLeg(h3, "XYZAP#", "Buy to Close", 1, 5, 1);
    // Set on a second ticket, so the first keeps its three legs and its sending mode for the steps
    // that follow.
    CSpreadTicket::FromTicketWindow(h3)->SetSendIndividually(1);
    EXPECT_EQ(3, PressRfq(h3, {true, true, true}, "Buy", "each"));
    ASSERT_TRUE(PollUntil([&] { return peer.Number("http count") == nBefore + 4; }));
    // By the peer's numbering the legs stand in the reverse of the order they were added. Each
    // document has its own quantity: 5 over 1, 5 over 1 and 10 over 2.
    const char* kLegs[] = {"Option,XYZAP#,20271215,Put,105.00,1", "Option,XYZAC#,20271215,Call,105.00,-1",
                           "Option,XYZAB#,20271215,Call,105.00,2"};
    const char* kQuantities[] = {"5", "5", "5"};
    for (int k = 1; k <= 3; ++k) {
        d = peer.Items("http rfq " + std::to_string(k));
        EXPECT_EQ("1", d["legs"]) << k;
        EXPECT_EQ("Buy", d["type"]) << k;
        EXPECT_EQ("each", d["comment"]) << k;
        EXPECT_EQ(kLegs[k - 1], d["leg1"]) << k;
        EXPECT_EQ(kQuantities[k - 1], d["quantity"]) << k;
    }
    DestroyWindow(h3);

    // Cancelled at the confirmation: nothing posted.
    LogLines().clear();
    // That nothing was posted is settled by the request count after the file cases, which covers
    // this step as well.
    EXPECT_EQ(1, PressRfq(h, {false}));
    EXPECT_TRUE(Logged("Spindrel: Order Canceled"));

    // A missing or bad file: nothing asked, nothing posted.
    struct FileCase {
        const char* name;
        std::string bytes; // empty: the file removed
    } files[] = {
        {"RFQ.cfg", ""},
        {"RFQtemp.bin", ""},
        {"RFQtemp.bin", "12 no colon\n"},
        {"RFQtemp.bin", "1024:" + std::string(1024, 'x')},
    };
    for (const FileCase& c : files) {
        // Both good files are written back first, so each case has just one thing wrong. A missing
        // desk file is expected to log the same message as a bad password file.
        WriteDesk();
        if (c.bytes.empty())
            DeleteFileA(c.name);
        else
            ASSERT_TRUE(m_pDir->Write(c.name, c.bytes));
        LogLines().clear();
        EXPECT_EQ(0, PressRfq(h, {}));
        EXPECT_TRUE(Logged("Spindrel: Unable to load RFQ password file")) << c.name << " " << c.bytes;
    }
    // One request for the whole strategy and three for the single legs; the cancelled one and the
    // four file cases add none.
    EXPECT_EQ(nBefore + 4, peer.Number("http count"));

    // The password and its Base64 are nowhere: not in the log, not in any file of the folder.
    const std::string user = WindowsUser();
    // The Basic header encodes user, colon and password together. Base64 works in groups of three
    // bytes, so the password encoded alone need not appear inside that text, and both forms are
    // searched for.
    const std::string secrets[] = {kPassword, Base64Encode(kPassword, strlen(kPassword)),
                                   Base64Encode((user + ":" + kPassword).data(), user.size() + 1 + strlen(kPassword))};
    for (const std::string& s : secrets) {
        for (const std::string& l : LogLines())
            EXPECT_EQ(std::string::npos, l.find(s)) << l;
        // Counted so that a walk which found no files cannot pass as a clean search.
        int nFiles = 0;
        ForEachFile(m_pDir->Path(), [&](const std::string& path, const std::string& bytes) {
            ++nFiles;
            EXPECT_EQ(std::string::npos, bytes.find(s)) << path;
        });
        EXPECT_GT(nFiles, 0);
    }
    // An empty event log would make the next check pass without proving anything.
    EXPECT_FALSE(m_pDir->ReadEventLogs().empty());
    EXPECT_EQ(std::string::npos, m_pDir->ReadEventLogs().find(kPassword));
    DestroyWindow(h);
}
