// The tag order message: its key=value parser against a table of texts, the algorithm summary
// line, and message 2012 as the peer receives it (a text the parser rejects sends nothing).
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "links/ConPort.h"
#include "links/PeerLink.h"
#include "orders/OrdersFixture.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/TagOrderMsg.h"
#include "orders/TradeRecords.h"

using namespace kdtest;

namespace {

// One row holds a text and everything expected of it. The fields are compared on failure too,
// because pairs parsed before the bad one stay in the group.
struct ParseCase {
    const char* pszText;
    bool bOk;
    const char* pszError;   // the whole error text when it fails
    const char* pszFields;  // the text fields parsed (also those before a failure), name=value|...
};

// The offset in an error is where the failing pair starts, not the character at fault: in
// "A=1|=2|" the first pair takes positions 0 to 3, so the second reports 4. The closing '|' is
// optional. A backslash before a '|' or a quote is dropped from a value, but the one in the key
// X\=Y stays. BigTradeRec cannot be set from text since that name belongs to the record field.
const ParseCase kParseCases[] = {
    {"_TYPE=A|_VERSION=100|", true, "", "_TYPE=A|_VERSION=100"},
    {"K=\"a|b\"|", true, "", "K=a|b"},
    {"K=\"a=b\"|L=2", true, "", "K=a=b|L=2"},
    {"A=B=C|", false, "Value cannot contain '=' sign for key/val pair at offset 0", ""},
    {"A=1|=2|", false, "No key found for key/val pair at offset 4", "A=1"},
    {"A=1|K=\"open|", false, "No ending '\"' found for key/val pair at offset 4", "A=1"},
    {"A=1||", false, "No data found for key/val pair at offset 4", "A=1"},
    {"A=1|=|", false, "No data found for key/val pair at offset 4", "A=1"},
    {"A=1|B|", false, "No equal sign (=) found for key/val pair at offset 4", "A=1"},
    {"A=1|BB=|", false, "No value found for key/val pair at offset 4", "A=1"},
    {"X\\=Y=1|", true, "", "X\\=Y=1"},
    {"K=a\\|b|", true, "", "K=a|b"},
    {"K=\"x\\\"y\"|", true, "", "K=x\"y"},
    {"", true, "", ""},
    {"A=1|BigTradeRec=2|", false, "Cannot setValue for key(BigTradeRec) and value(2) at offset 4", "A=1"},
};

// Joins the text nodes in group order, so that one comparison covers names, values, order and
// number.
std::string TextFields(const COrderMsgGroup& g)
{
    std::string out;
    for (size_t i = 0; i < g.Size(); ++i) {
        const COrderMsgNode* n = g.At(i);
        // The record node sits in the same group; skipping it here is what makes the cast to
        // COrderMsgText below valid.
        if (n->GetKind() != ORDERMSG_NODE_TEXT)
            continue;
        if (!out.empty())
            out += "|";
        out += n->name + "=" + static_cast<const COrderMsgText*>(n)->value;
    }
    return out;
}

// The price 25.5 is exact in binary, so it suffers no rounding as a float.
tdBigTradeRec SampleRecord()
{
    tdBigTradeRec r = {};
    strcpy(r.Trade.szSymbol, "MSFT");
    strcpy(r.Trade.szRoute, "VASK");
    r.Trade.nShares = 300;
    r.Trade.fPrice = 25.5f;
    return r;
}

// Two hex digits make one byte, "4d53" giving "MS". An odd last digit is ignored, and a pair
// without any number makes std::stoi throw.
std::string FromHex(const std::string& h)
{
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += (char)std::stoi(h.substr(i, 2), nullptr, 16);
    return out;
}

} // namespace

TEST(TagOrderMsg, ParserTable)
{
    tdBigTradeRec r = SampleRecord();
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.pszText);
        // No kind is passed here, which gives kind 1 and the root name AlgoOrder checked below.
        CTagOrderMsg m(c.pszText, &r);
        EXPECT_EQ(c.bOk, m.TextParsed());
        EXPECT_EQ(c.pszError, m.ErrorText());
        EXPECT_EQ(c.pszFields, TextFields(m.Root()));
        EXPECT_EQ(1, m.Kind());
        EXPECT_EQ("AlgoOrder", m.Root().name);
        // The record field is there whatever the text.
        const unsigned char* p = COrderMsg::GetTradeRec(&m.Root());
        // Must be fatal: memcmp would read through a null pointer otherwise.
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(0, memcmp(p, &r, sizeof r));
        char szError[128];
        // The check without a message has to agree with the constructor on both verdict and error
        // text, and it leaves an empty text on success.
        EXPECT_EQ(c.bOk, CheckTagOrderText(c.pszText, szError, sizeof szError));
        EXPECT_STREQ(c.pszError, szError);
    }
}

TEST(TagOrderMsg, TwoPairsGiveTwoFieldsAndTheRecordAndOtherKindsNameTheirRoot)
{
    tdBigTradeRec r = SampleRecord();
    CTagOrderMsg m("_TYPE=A|_VERSION=100|", &r);
    // Two text fields plus the record make three.
    EXPECT_EQ(3u, m.Root().Size());
    EXPECT_EQ("A", m.GetField("_TYPE"));
    EXPECT_EQ("100", m.GetField("_VERSION"));
    // A null text counts as parsed and adds no pairs, so just the record remains.
    CTagOrderMsg n(nullptr, &r);
    EXPECT_TRUE(n.TextParsed());
    EXPECT_EQ(1u, n.Root().Size());
    EXPECT_EQ("PairOrder", CTagOrderMsg(2, "A=1|", &r).Root().name);
    EXPECT_EQ("DeltaAdjustedOrder", CTagOrderMsg(3, "A=1|", &r).Root().name);
    EXPECT_EQ("UnknownOrder", CTagOrderMsg(7, "A=1|", &r).Root().name);
    // The parser on a group of the caller's.
    COrderMsgGroup g("G");
    // The failed call leaves A=1 in the group and the next call appends C=3 to it while clearing
    // the error, hence "A=1|C=3" at the end.
    EXPECT_FALSE(m.ParseKeyValues(g, "A=1|B"));
    EXPECT_EQ("No equal sign (=) found for key/val pair at offset 4", m.ErrorText());
    EXPECT_TRUE(m.ParseKeyValues(g, "C=3"));
    EXPECT_EQ("", m.ErrorText());
    EXPECT_EQ("A=1|C=3", TextFields(g));
}

TEST(TagOrderMsg, SummaryWithoutTextOnVask)
{
    tdOrderExtRec e = {};
    e.bStrategy = 1;
    e.bMode = ALGO_MODE_PASSIVE;
    // Times are hour and minute as one integer: 930 is shown as 09:30.
    e.nStartTime = 930;
    e.nEndTime = 1600;
    e.nAlgoInt = 10;
    char sz[128];
    FormatAlgoSummary(&e, sz, sizeof sz, "VASK");
    // Asked for at run time so that the expected texts don't depend on the wording of the name.
    std::string name = GetAlgoStrategyName(1);
    EXPECT_EQ("VASK Side: " + name + " * Start: 09:30 * End: 16:00 * Passive * 10%", std::string(sz));
    // Another route names a mode by number; a duration replaces the end; no start, no part.
    e.nStartTime = 0;
    e.nDurationCode = 45;
    FormatAlgoSummary(&e, sz, sizeof sz, "ALGO");
    EXPECT_EQ("ALGO Side: " + name + " * Duration: 45 * Mode: 5 * 10%", std::string(sz));
    // With duration code 1 the summary shows the number in nEndTime as it stands, 1600, instead of
    // the code.
    e.nDurationCode = 1;
    e.bMode = 0;
    FormatAlgoSummary(&e, sz, sizeof sz, "TORV");
    EXPECT_EQ("TORV Side: " + name + " * Duration: 1600 * Neutral * 10%", std::string(sz));
    // Cut to the size.
    FormatAlgoSummary(&e, sz, 10, "TORV");
    EXPECT_EQ("TORV Side", std::string(sz));
    // Neither text nor strategy: nothing.
    tdOrderExtRec none = {};
    // Old content shows that the buffer is really emptied and not just left alone.
    strcpy(sz, "old");
    FormatAlgoSummary(&none, sz, sizeof sz, "VASK");
    EXPECT_EQ("", std::string(sz));
}

TEST(TagOrderMsg, SummaryOfATextReplacesStrategyAndModeAndLeavesOutWhatDoesNotFit)
{
    // The value x gives way to the record's 'V', and Mode=2 is shown by name. Parsing ends at
    // "broken", which has no '=', so After=1 is missing although 128 bytes have room for it.
    tdOrderExtRec e = {};
    e.bStrategy = 'V';
    e.pszAlgoText = "strategy=x|Mode=2|Pct=15|broken|After=1|";
    char sz[128];
    FormatAlgoSummary(&e, sz, sizeof sz, "VASK");
    EXPECT_STREQ("strategy=V * Mode=Aggressive * Pct=15", sz);
    // "strategy=V * Mode=Aggressive" is 28 characters and needs 29 bytes, so the Mode item is
    // dropped whole; the shorter Pct item after it still fits. A null route is accepted.
    FormatAlgoSummary(&e, sz, 28, nullptr);
    EXPECT_STREQ("strategy=V * Pct=15", sz);
}

// Connects the monitor slot to a peer in another process and asks that peer what arrived. Without
// the peer the tests are skipped.
class TagOrderSendTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        // Taken before the slot is configured, since the wait below looks for a rise in the peer's
        // count.
        int nBefore = m_pPeer->Number("accepted plain");
        ConfigureSlot(CON_MONITOR, PeerPort("plain"), false, CON_SEC_NONE);
        // Both ends must see the connection before a test sends: first our slot, then the peer.
        ASSERT_TRUE(PollUntil([&] { return g_ConPort[CON_MONITOR].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(m_pPeer->Ok("wait plain"));
    }
    void TearDown() override
    {
        // Null when SetUp skipped, because TearDown runs even then. The slot is stopped while the
        // peer control still exists.
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }
    int Count() { return m_pPeer->Number("count plain 2012"); }
    int Settled()
    {
        // The condition is never true, so this waits out the whole 400 and gives a late message
        // time to be counted.
        PollUntil([] { return false; }, 400);
        return Count();
    }
    PeerControl* m_pPeer = nullptr;
};

TEST_F(TagOrderSendTest, TheTextFormReachesThePeerAndARejectedTextSendsNothing)
{
    tdBigTradeRec r = SampleRecord();
    int nBefore = Settled();
    EXPECT_EQ(1, SendOrderTagMessage(&r, "_TYPE=A|_VERSION=100|", "NOACCOUNT"));
    ASSERT_TRUE(PollUntil([&] { return Count() >= nBefore + 1; }, 20000));
    std::string a = m_pPeer->Do("last plain 2012");
    // rfind at position 0 tests for the prefix only; the three characters are then cut off before
    // decoding.
    ASSERT_EQ(0u, a.rfind("OK ", 0)) << a;
    std::string body = FromHex(a.substr(3));
    CTagOrderMsg mine("_TYPE=A|_VERSION=100|", &r);
    // The text form, without a terminating zero.
    EXPECT_EQ(mine.RenderText(), body);
    // The peer's own reader finds the pairs and the record.
    a = m_pPeer->Do("ordermsg read " + Hex(body));
    EXPECT_NE(a.find("AlgoOrder._TYPE=A;AlgoOrder._VERSION=100;AlgoOrder.BigTradeRec=<1,800,"), std::string::npos) << a;

    // Rejected texts and missing arguments: -1 and nothing on the slot.
    int nOut = g_ConPort[CON_MONITOR].Stats.nMsgsOut;
    EXPECT_EQ(-1, SendOrderTagMessage(&r, "_TYPE=A|=100|", "NOACCOUNT"));
    EXPECT_EQ(-1, SendOrderTagMessage(&r, "_TYPE=\"A|", "NOACCOUNT"));
    EXPECT_EQ(-1, SendOrderTagMessage(nullptr, "_TYPE=A|", "NOACCOUNT"));
    EXPECT_EQ(-1, SendOrderTagMessage(&r, nullptr, "NOACCOUNT"));
    EXPECT_EQ(-1, SendOrderTagMessage(&r, "_TYPE=A|", nullptr));
    EXPECT_EQ(nOut, g_ConPort[CON_MONITOR].Stats.nMsgsOut);
    EXPECT_EQ(nBefore + 1, Settled());
    // "_TYPE=A|" is eight characters long, so the second pair starts at 8.
    EXPECT_TRUE(Logged("SendOrderTagMessage: message 2012 not sent: No key found for key/val pair at offset 8"));
}

namespace {

// A layout whose strategy list shows "Seven Layout" for the value 7 (the list's INDEX).
const char kStrategyLayout[] =
    "REGION,1,1000,IDC_Region1,Main,0,0,0,0,100,0,1,1,100,100,a,a,a,a,\n"
    "    CONTROL,1013,STRATEGY,Strategy,8,10,10,80,60,0,1,0,0,a,a,a,a,1\n"
    "\t<MISC><Zero,Seven Layout><INDEX><0,7>\n";

} // namespace

TEST(TagOrderMsg, StrategyNamesFromTheTextTheLayoutAndTheRecord)
{
    kdtest::InstallDir dir;
    CreateDirectoryA("downloads", nullptr);
    ASSERT_TRUE(dir.Write("downloads\\ALGOX.dlx", kStrategyLayout));
    ASSERT_TRUE(dir.Write("downloads\\OTHER.dlx", kStrategyLayout));
    char sz[64];
    GetAlgoStrategyText(nullptr, sz, sizeof sz, "_TYPE=ALGOX|$STRATEGYNAME=Close Seeker|");
    EXPECT_STREQ("Close Seeker", sz);
    // The type names the layout file, and the position of 7 in its INDEX list selects the name at
    // the same position. The call also makes ALGOX the current type.
    GetAlgoStrategyText(nullptr, sz, sizeof sz, "_TYPE=ALGOX|STRATEGY=7|");
    EXPECT_STREQ("Seven Layout", sz);
    EXPECT_STREQ("ALGOX", CurrentAlgoTypeText());
    GetAlgoStrategyText(nullptr, sz, sizeof sz, "_TYPE=ALGOX|STRATEGY=8|");
    EXPECT_STREQ("UNKNOWN", sz);
    GetAlgoStrategyText(nullptr, sz, sizeof sz, "_TYPE=ALGOX|");
    EXPECT_STREQ("UNKNOWN", sz);
    GetAlgoStrategyText(nullptr, sz, sizeof sz, "");
    EXPECT_STREQ("UNKNOWN", sz);
    // A type that would reach outside "downloads" is refused before any file is named.
    for (const char* t : {"_TYPE=..\\..\\x|STRATEGY=7|", "_TYPE=C:x|STRATEGY=7|", "_TYPE=a/b|STRATEGY=7|", "_TYPE=CON|STRATEGY=7|"}) {
        // The four types climb out of the folder, name a drive, name a subfolder and name a
        // Windows device. Each also clears the current type left by the calls before.
        GetAlgoStrategyText(nullptr, sz, sizeof sz, t);
        EXPECT_STREQ("UNKNOWN", sz) << t;
        EXPECT_STREQ("", CurrentAlgoTypeText()) << t;
    }
    // From the record: fixed names while the type is VASK, else the layout by number.
    EXPECT_TRUE(SetCurrentAlgoTypeText("VASK"));
    tdBigTradeRec r = {};
    // A null text makes the record the source. Strategy 0 gives an empty name, not UNKNOWN.
    GetAlgoStrategyText(&r, sz, sizeof sz, nullptr);
    EXPECT_STREQ("", sz);
    r.bStrategy = 1;
    GetAlgoStrategyText(&r, sz, sizeof sz, nullptr);
    EXPECT_STREQ("VWAP", sz);
    r.bStrategy = 5;
    GetAlgoStrategyText(&r, sz, sizeof sz, nullptr);
    EXPECT_STREQ("TWAP", sz);
    // The time flags take part in the choice: strategy 5 loses its name with 0x10, while strategy
    // 2 becomes TWAP with 0x40.
    r.bAlgoTimeFlags = 0x10;
    GetAlgoStrategyText(&r, sz, sizeof sz, nullptr);
    EXPECT_STREQ("UNKNOWN", sz);
    r.bStrategy = 2;
    r.bAlgoTimeFlags = 0x40;
    GetAlgoStrategyText(&r, sz, sizeof sz, nullptr);
    EXPECT_STREQ("TWAP", sz);
    EXPECT_TRUE(SetCurrentAlgoTypeText("OTHER"));
    r.bStrategy = 7;
    GetAlgoStrategyText(&r, sz, sizeof sz, nullptr);
    EXPECT_STREQ("Seven Layout", sz);
    // Without the layout file every look-up finds nothing.
    DeleteFileA("downloads\\OTHER.dlx");
    GetAlgoStrategyText(&r, sz, sizeof sz, nullptr);
    EXPECT_STREQ("UNKNOWN", sz);
    // The current type outlives the call that set it, so it is cleared for the tests that follow.
    SetCurrentAlgoTypeText(nullptr);
}
