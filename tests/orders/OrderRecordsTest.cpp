// The order records: the update views of the trade record, the extension's flags and its copy
// with the interned algorithm text; and records built here as they reach the peer on slots 9 and
// 10, decoded by the peer's own layouts; the peer's answer to a new order landing in the store.
#include "orders/OrdersFixture.h"

#include <map>
#include <sstream>

#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderRecords.h"
#include "orders/TradeRecords.h"
#include "portfolio/Portfolio.h"

using namespace kdtest;

namespace {

// ---------------------------------------------------------------- records alone

TEST(OrderRecords, UpdateViewsShareTheSentBytes)
{
    // The record is zeroed first because the texts are copied without a terminator and the string
    // comparison relies on the zeros behind them.
    tdTradeRec t;
    memset(&t, 0, sizeof t);
    memcpy(t.szAwayText, "CONTRA1", 7);
    EXPECT_STREQ(t.szContra, "CONTRA1");
    t.nReserveShares = 300;
    EXPECT_EQ(t.nExecutedShares, 300u);
    // The 13 characters end before byte 20, so the executing market that begins there must still
    // read as eight zeros.
    memcpy(t.szExtText, "EXTENSIONTEXT", 13);
    // The extension text's bytes 20-27 are the executing market's id of updates.
    EXPECT_EQ(std::string(t.szExecMarket, 8), std::string(8, '\0'));
    memcpy(t.szTimeText, "09:30:12.50", 11);
    // The fixed offsets 172 and 280 hold the record to its layout on the link. A field inserted
    // ahead of them would still compile but fail here.
    EXPECT_EQ(memcmp(reinterpret_cast<char*>(&t) + 172, "09:30:12.50", 11), 0);
    t.dLastExecPrice = 12.25;
    double d;
    memcpy(&d, reinterpret_cast<char*>(&t) + 280, 8);
    EXPECT_EQ(d, 12.25);
}

// The algorithm bit follows from a text pointer or from bAlgoFlag, either one being enough, and
// the code bit from a code text that is not empty. Each case starts with given flags to show that
// these two bits are computed anew while 0x100 is left alone.
TEST(OrderRecords, ExtensionFlagsAreRecomputed)
{
    static const char kText[] = "_TYPE=A|";
    struct Case {
        const char* pszText;
        uint8_t bAlgoFlag;
        const char* pszCode;
        uint32_t dwBefore;
        uint32_t dwFlags;
    } cases[] = {
        {nullptr, 0, "", 0, 0},
        {kText, 0, "", 0, ORDER_EXT_ALGO},
        {nullptr, 1, "", 0, ORDER_EXT_ALGO},
        {nullptr, 0, "MM1", 0, ORDER_EXT_CODE_TEXT},
        {kText, 0, "MM1", 0, ORDER_EXT_ALGO | ORDER_EXT_CODE_TEXT},
        {nullptr, 0, "", ORDER_EXT_ALGO | ORDER_EXT_CODE_TEXT, 0},   // stale bits go
        {nullptr, 0, "", 0x100, 0x100},                              // other bits stay
    };
    for (const Case& c : cases) {
        tdOrderExtRec e;
        memset(&e, 0, sizeof e);
        e.dwFlags = c.dwBefore;
        e.pszAlgoText = c.pszText;
        e.bAlgoFlag = c.bAlgoFlag;
        strcpy(e.szCodeText, c.pszCode);
        EXPECT_EQ(SetOrderExtFlags(&e), c.dwFlags) << c.pszCode << " " << c.dwBefore;
        EXPECT_EQ(e.dwFlags, c.dwFlags);
        // This one returns only the algorithm bit, so in the 0x100 case it gives 0 although
        // dwFlags stays 0x100.
        EXPECT_EQ(SetOrderExtAlgoFlag(&e), c.dwFlags & ORDER_EXT_ALGO);
    }
    EXPECT_EQ(SetOrderExtFlags(nullptr), 0u);
    EXPECT_EQ(SetOrderExtAlgoFlag(nullptr), 0u);
}

// The copy needs the record store, which holds the text it points at; the flag tests above work on
// bare records.
class OrderExtCopyTest : public OrdersTest {};

// With no target the copy is allocated and belongs to the caller; with a target that one is filled
// and returned. In both cases the algorithm text is replaced by a pointer into the store, so the
// source's buffer need not outlive the copy.
TEST_F(OrderExtCopyTest, TheCopyPointsAtTheStoresText)
{
    EXPECT_EQ(CopyOrderExtRec(nullptr, nullptr), nullptr);
    char szText[] = "_TYPE=A|_VERSION=100|";
    tdOrderExtRec e;
    memset(&e, 0, sizeof e);
    e.pszAlgoText = szText;
    e.bStrategy = 'V';
    e.nAlgoInt = 10;
    tdOrderExtRec* p = CopyOrderExtRec(nullptr, &e);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->bStrategy, 'V');
    EXPECT_EQ(p->nAlgoInt, 10);
    ASSERT_TRUE(p->pszAlgoText);
    EXPECT_NE(p->pszAlgoText, szText);
    EXPECT_STREQ(p->pszAlgoText, "_TYPE=A|_VERSION=100|");
    // The caller's text may go: the copy keeps the store's.
    memset(szText, 'x', sizeof szText - 1);
    EXPECT_STREQ(p->pszAlgoText, "_TYPE=A|_VERSION=100|");
    tdOrderExtRec mine;
    // The 0xAB filling would show in ab4 if the copy left that part untouched, and in the pointer
    // if a null text were skipped instead of copied.
    memset(&mine, 0xAB, sizeof mine);
    e.pszAlgoText = nullptr;
    EXPECT_EQ(CopyOrderExtRec(&mine, &e), &mine);
    EXPECT_EQ(mine.pszAlgoText, nullptr);
    EXPECT_EQ(mine.ab4[0], 0);
    // Frees the record allocated by the first copy. The text it points at belongs to the store and
    // is not freed with it.
    free(p);
}

// ---------------------------------------------------------------- against the peer

// The peer's 'name=value' items of an answer.
std::map<std::string, std::string> Items(const std::string& answer)
{
    std::map<std::string, std::string> m;
    // An answer that is not OK gives an empty map, and each item wanted from it is then reported
    // as "(none)" together with the answer.
    if (answer.rfind("OK ", 0) != 0)
        return m;
    std::stringstream ss(answer.substr(3));
    std::string item;
    while (std::getline(ss, item, ';')) {
        // Only the first equals sign separates name and value, since values may hold more:
        // "text=_TYPE=A|STARTTIME=0930|" gives the name "text" and the rest whole. A piece without
        // one is left out.
        size_t eq = item.find('=');
        if (eq != std::string::npos)
            m[item.substr(0, eq)] = item.substr(eq + 1);
    }
    return m;
}

// Every wanted item as the peer gave it.
void ExpectItems(const std::map<std::string, std::string>& got,
                 const std::map<std::string, std::string>& want, const std::string& answer)
{
    // Items that the peer gives but the test does not name are passed over.
    for (const auto& kv : want) {
        auto it = got.find(kv.first);
        EXPECT_EQ(it == got.end() ? "(none)" : it->second, kv.second) << kv.first << " in " << answer;
    }
}

// Copies one byte less than the field and does not write the last one, so the target must already
// be zeroed for a long text to end.
void Put(char* p, size_t n, const char* psz) { strncpy(p, psz, n - 1); }

// Stands in for the program's order host. A pending order raised by the message handler is put
// into the store, other events are dropped, and so is a pending event without a record.
void NotifyToStore(int nEvent, const char*, const void* pRecord, int)
{
    if (nEvent == OE_MONITOR_PENDING && pRecord)
        StorePendingTrade(static_cast<const tdBigTradeRec*>(pRecord));
}

// Connects the monitor slot to the peer for each test and opens the compressed slot only for those
// that ask for it. Records go out through SendAndDecode, which returns the peer's reading of them,
// so the layouts are compared with code other than the program's own.
class OrderRecordsPeerTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        StartLinkLayer();
        // Checked before the control connection is made, so on a skip m_pPeer is still null.
        // TearDown runs after a skip as well and tests for that.
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        ASSERT_EQ(ConnectPlainSlotOnce(*m_pPeer, CON_MONITOR), "");
    }
    void TearDown() override
    {
        if (m_pPeer) {
            // The peer goes on running after the test, so the answering of new orders is turned
            // off for the tests that follow.
            m_pPeer->Do("order plain answer533 off");
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }
    void ConnectZlibSlot()
    {
        // The slot may still be connected from an earlier call, and the waiting below needs a new
        // connection to come to an end.
        if (g_ConPort[CON_CLS].bConnected)
            return;
        // Read before the slot is configured, so that a higher number can only mean a connection
        // accepted since. The program's own flag is not enough: the peer may be behind it and must
        // be ready before a test gives it commands for this link.
        int nBefore = m_pPeer->Number("accepted zlib");
        ConfigureSlot(CON_CLS, PeerPort("zlib"), true, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([&] { return g_ConPort[CON_CLS].bConnected != 0; }, 120000));
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("accepted zlib") > nBefore; }, 60000));
        ASSERT_TRUE(m_pPeer->Ok("wait zlib"));
    }
    // Sends one body on a slot and gives the peer's decode of it.
    std::map<std::string, std::string> SendAndDecode(int nType, const void* p, int n, int nSlot,
                                                     const char* pszListener)
    {
        std::string count = std::string("order ") + pszListener + " sentcount " + std::to_string(nType);
        // The peer keeps what it received earlier. Its count of this type is read before the send
        // and must rise before the decode is asked for, or the answer could describe an older
        // message of the same type.
        int nBefore = m_pPeer->Number(count);
        EXPECT_EQ(SendConPortMsg(nType, n, p, nSlot), 1);
        EXPECT_TRUE(PollUntil([&] { return m_pPeer->Number(count) > nBefore; }, 30000));
        std::string a = m_pPeer->Do(std::string("order ") + pszListener + " sent " + std::to_string(nType));
        // Kept so that a failed comparison can show the peer's whole answer.
        m_last = a;
        return Items(a);
    }
    // An order with values in fields from the start of the record to its tail. The order number
    // and the status are left zero. Fields that have a second view for updates, such as
    // nReserveShares, are set through the name used for sending.
    static tdBigTradeRec Filled()
    {
        tdBigTradeRec b;
        memset(&b, 0, sizeof b);
        tdTradeRec& t = b.Trade;
        Put(t.szUser, sizeof t.szUser, "USER1");
        Put(t.szAccount, sizeof t.szAccount, "ACC1");
        Put(t.szDomain, sizeof t.szDomain, "DOM1");
        t.bFeedType = 1;
        t.bClass = 'A';
        Put(t.szSymbol, sizeof t.szSymbol, "MSFT");
        t.bMarket = 4;
        Put(t.szRoute, sizeof t.szRoute, "ARCA");
        Put(t.szSubRoute, sizeof t.szSubRoute, "MM1");
        t.nParentId = 77;
        t.nShares = 500;
        t.nDisplayShares = 100;
        t.wPriceFormat = 0x13;
        t.fPrice = 12.5f;
        t.fStopPrice = 12.25f;
        t.fOffset = 20.05f;
        t.bAccountType = ACCT_TYPE_CASH;
        t.bAction = ACTION_SHORT;
        t.bOrderKind = ORDER_KIND_LIMIT;
        t.bTimeInForce = TIF_GTC;
        t.bExtended = 1;
        t.bOrderFlags = FORM_TYPE_AT_CLOSE | TRADE_ORDER_IMMEDIATE;
        t.bStopKind = STOP_KIND_STOP;
        Put(t.szExtText, sizeof t.szExtText, "EXT");
        Put(t.szAwayText, sizeof t.szAwayText, "AWY");
        t.bAlgoFlags = TRADE_ALGO_VWAP;
        t.nPendingShares = 500;
        t.nReserveShares = 200;
        t.dAdjustedPrice = 12.375;
        t.nOptionInt = 9;
        t.bAwayFlags = TRADE_AWAY_VALUES;
        t.nGtcDate = 20261231;
        Put(t.szUnderlying, sizeof t.szUnderlying, "UND");
        t.bPegFlags = PEG_MID;
        t.bRouteFlags = TRADE_ROUTE_RANDOM_RESERVE;
        t.bCodeFlags = TRADE_CODE_SLOTS;
        t.bAccountFlags = TRADE_ACCT_BUY_MARKED;
        t.nExtInt = 4242;
        Put(b.szMmOrderId, sizeof b.szMmOrderId, "MMORDER7");
        Put(b.szLinkOrderNo, sizeof b.szLinkOrderNo, "LINK9");
        b.bManualTimeFlags = BIG_MANUAL_TIME | BIG_MANUAL_TIME2_UNTICKED;
        b.nAlgoStart = 930;
        b.nAlgoEnd = 1600;
        b.nAlgoInt = 10;
        b.bStrategy = 'V';
        b.bAlgoMode = ALGO_MODE_PASSIVE;
        b.bBigOrderFlags = BIG_ORDER_STAGED;
        b.bAlgoTimeFlags = BIG_ALGO_ENDS_AT_CLOSE | BIG_ALGO_PREPARED;
        // A slot is three bytes, a kind and a two-byte number with the low byte first: 2, 0x34,
        // 0x12 is kind 2 with 0x1234 = 4660, which the peer prints as "2:4660". The second slot
        // gives "1:7".
        b.abCodeSlots[0][0] = 2;
        b.abCodeSlots[0][1] = 0x34;
        b.abCodeSlots[0][2] = 0x12;
        b.abCodeSlots[1][0] = 1;
        b.abCodeSlots[1][1] = 7;
        b.nExtInt2 = 4242;
        b.nTorv = 1;
        b.bEOrderKind = BIG_E_TRAIL;
        // Negative here and in the second tail number, to show that the peer reads both fields as
        // signed.
        b.nManualTime = -90;
        Put(b.szLinkedText, sizeof b.szLinkedText, "LINKED");
        b.anTailInt[0] = 3;
        b.anTailInt[1] = -4;
        return b;
    }
    PeerControl* m_pPeer = nullptr;
    std::string m_last;
};

TEST_F(OrderRecordsPeerTest, TheOrderRecordReachesThePeerFieldByField)
{
    tdBigTradeRec b = Filled();
    auto m = SendAndDecode(MSG_TRADE_REC, &b, (int)sizeof b, CON_MONITOR, "plain");
    // The expected values are written as plain numbers and not by the program's constants, so a
    // constant changed on this side alone fails. The strategy 'V' appears as its character code
    // 86, and the two order flags as 0x0a.
    const std::map<std::string, std::string> want = {
        {"len", "800"}, {"user", "USER1"}, {"account", "ACC1"}, {"domain", "DOM1"},
        {"feed", "1"}, {"class", "A"}, {"symbol", "MSFT"}, {"market", "4"}, {"route", "ARCA"},
        {"subroute", "MM1"}, {"orderno", ""}, {"parent", "77"}, {"shares", "500"},
        {"display", "100"}, {"pricefmt", "0x0013"}, {"price", "12.5"}, {"stop", "12.25"},
        {"offset", "20.05"}, {"accttype", "1"}, {"action", "3"}, {"kind", "2"}, {"tif", "1"},
        {"ext", "1"}, {"status", "0"}, {"oflags", "0x0a"}, {"stopkind", "1"},
        {"exttext", "EXT"}, {"awaytext", "AWY"}, {"algokind", "0x04"}, {"pending", "500"},
        {"reserve", "200"}, {"adjprice", "12.375"}, {"optint", "9"}, {"awayflags", "0x02"},
        {"gtc", "20261231"}, {"undersym", "UND"}, {"peg", "0x08"}, {"rflags", "0x80"},
        {"codeflags", "0x02"}, {"acctflags", "0x0c"}, {"extint", "4242"},
        {"mmid", "MMORDER7"}, {"linkno", "LINK9"}, {"mtflags", "0x06"}, {"astart", "930"},
        {"aend", "1600"}, {"aint", "10"}, {"strategy", "86"}, {"mode", "5"},
        {"bigflags", "0x04"}, {"atflags", "0x82"}, {"codes", "2:4660,1:7"},
        {"extint2", "4242"}, {"torv", "1"}, {"ekind", "2"}, {"mtime", "-90"},
        {"linked", "LINKED"}, {"tail1", "3"}, {"tail2", "-4"}, {"others", "0"},
    };
    ExpectItems(m, want, m_last);
}

// Three messages made of a fixed head and, in two of them, a text behind it. The head's length
// field counts the text's closing zero, so 23 characters are announced as 24.
TEST_F(OrderRecordsPeerTest, LocateTextAndAlgorithmOrderMessagesReachThePeer)
{
    // 535 on slot 9.
    tdShortLocateRec s;
    memset(&s, 0, sizeof s);
    s.nType = MSG_SHORT_LOCATE;
    Put(s.szDomain, sizeof s.szDomain, "DOM1");
    Put(s.szAccount, sizeof s.szAccount, "ACC1");
    Put(s.szUser, sizeof s.szUser, "USER1");
    tdBigTradeRec b = Filled();
    // Copies a run of neighbouring fields of the trade record, beginning at the feed type and
    // reaching over the symbol. It depends on the record and the locate block having these fields
    // in the same order and sizes.
    memcpy(s.abSymbolBlock, &b.Trade.bFeedType, sizeof s.abSymbolBlock);
    s.nShares = 500;
    Put(s.szFirm, sizeof s.szFirm, "Lender Firm");
    Put(s.szContact, sizeof s.szContact, "J. Smith");
    Put(s.szPhone, sizeof s.szPhone, "555-0100");
    auto m = SendAndDecode(MSG_SHORT_LOCATE, &s, (int)sizeof s, CON_MONITOR, "plain");
    ExpectItems(m, {{"len", "432"}, {"msg", "535"}, {"domain", "DOM1"}, {"account", "ACC1"},
                    {"user", "USER1"}, {"symbol", "MSFT"}, {"shares", "500"},
                    {"firm", "Lender Firm"}, {"contact", "J. Smith"}, {"phone", "555-0100"},
                    {"others", "0"}}, m_last);

    // 536 on slot 10 (the compressed link): head, the text without colons, a zero.
    ConnectZlibSlot();
    const std::string text = "_TYPE=A|STARTTIME=0930|";
    // The string is made of zeros and one byte longer than head and text, so the closing zero is
    // there without being written. With the 116-byte head and 23 characters the body is 140 bytes,
    // the 117 + 23 expected below.
    std::string msg(sizeof(tdAlgoTextMsg) + text.size() + 1, '\0');
    tdAlgoTextMsg h;
    memset(&h, 0, sizeof h);
    Put(h.szDomain, sizeof h.szDomain, "DOM1");
    Put(h.szAccount, sizeof h.szAccount, "ACC1");
    Put(h.szUser, sizeof h.szUser, "USER1");
    memcpy(h.szSymbol, "MSFT", 4);
    h.nShares = 500;
    h.nTextLen = (int32_t)text.size() + 1;
    memcpy(&msg[0], &h, sizeof h);
    memcpy(&msg[ALGO_TEXT_TEXT_OFFSET], "_TYPE=A|STARTTIME=0930|", text.size());
    m = SendAndDecode(MSG_ALGO_TEXT, msg.data(), (int)msg.size(), CON_CLS, "zlib");
    ExpectItems(m, {{"len", std::to_string(117 + text.size())}, {"symbol", "MSFT"},
                    {"shares", "500"}, {"textlen", std::to_string(text.size() + 1)},
                    {"text", text}, {"others", "0"}}, m_last);

    // 1478 on slot 10: head, the order record, the text, its zero and four zeros.
    std::string algo(ALGO_ORDER_TEXT_OFFSET + text.size() + 5, '\0');
    tdAlgoOrderMsg a;
    memset(&a, 0, sizeof a);
    a.n2 = 2;
    a.n9 = 9;
    a.n3 = 3;
    a.wRecLen = BIG_TRADE_REC_BYTES;
    a.wTextLen = (uint16_t)(text.size() + 1);
    a.Big = b;
    memcpy(&algo[0], &a, sizeof a);
    memcpy(&algo[ALGO_ORDER_TEXT_OFFSET], text.data(), text.size());
    m = SendAndDecode(MSG_ALGO_ORDER_NEW, algo.data(), (int)algo.size(), CON_CLS, "zlib");
    ExpectItems(m, {{"len", std::to_string(821 + text.size())}, {"head", "2,9,3"},
                    {"reclen", "800"}, {"textlen", std::to_string(text.size() + 1)},
                    {"symbol", "MSFT"}, {"codes", "2:4660,1:7"}, {"text", text},
                    {"tail", "5"}}, m_last);
    EXPECT_EQ(m.count("zero"), 0u);

    // Every frame of the slot is recorded with its type and length.
    std::string slot = m_pPeer->Do("order zlib slot");
    // With the 23 characters of the text these are "536:140" and "1478:844".
    EXPECT_NE(slot.find("536:" + std::to_string(117 + text.size())), std::string::npos) << slot;
    EXPECT_NE(slot.find("1478:" + std::to_string(821 + text.size())), std::string::npos) << slot;
}

TEST_F(OrderRecordsPeerTest, ATagOrderTextCarriesItsRecordField)
{
    tdBigTradeRec b = Filled();
    std::string body = "AlgoOrder[_TYPE=\"A\",_VERSION=\"100\",BigTradeRec<1,800,";
    // Appended with its length, because the record is full of zero bytes and adding it as a C
    // string would stop at the first. The length 800 in the text tells the reader where the record
    // ends, whatever bytes it holds.
    body.append(reinterpret_cast<const char*>(&b), sizeof b);
    body += ">]";
    auto m = SendAndDecode(MSG_TAG_ORDER, body.data(), (int)body.size(), CON_MONITOR, "plain");
    ExpectItems(m, {{"kind", "AlgoOrder/list"}, {"tag._TYPE", "A"}, {"tag._VERSION", "100"},
                    {"BigTradeRec", "<1,800>"}, {"rec.symbol", "MSFT"}, {"rec.astart", "930"},
                    {"rec.others", "0"}}, m_last);
    EXPECT_EQ(m.count("zero"), 0u);
}

// The peer sends route records and a heartbeat, and the program's tables must take them over. The
// flags in the command are hex digits: 140 arrives as 0x140.
TEST_F(OrderRecordsPeerTest, ThePeerServesRoutesAndTheHeartbeatTime)
{
    ASSERT_TRUE(m_pPeer->Ok("order plain routes TSTALG:140:_TYPE=A| TSTSTG:80 TSTTXT:2"));
    // The last route of the command is waited for; the two named before it are then looked up
    // without further polling.
    ASSERT_TRUE(PollUntil([] { return FindRoute("TSTTXT", nullptr) >= 0; }, 60000));
    int nAlg = FindRoute("TSTALG", nullptr), nStg = FindRoute("TSTSTG", nullptr);
    // A route that was not found would be a negative index into g_aRoutes below.
    ASSERT_GE(nAlg, 0);
    ASSERT_GE(nStg, 0);
    EXPECT_EQ(g_aRoutes[nAlg].nFlags, 0x140);
    EXPECT_STREQ(g_aRoutes[nAlg].szText23, "_TYPE=A|");
    EXPECT_EQ(g_aRoutes[nStg].nFlags, 0x80);
    EXPECT_EQ(g_aRoutes[FindRoute("TSTTXT", nullptr)].nFlags, 0x02);

    ConnectZlibSlot();
    ASSERT_TRUE(m_pPeer->Ok("order zlib hbtime 1 93012"));
    // The time is waited for, since it changes visibly; the state from the same heartbeat is then
    // checked once.
    ASSERT_TRUE(PollUntil([] { return g_SessionState.nSessionTime == 93012; }, 30000));
    EXPECT_EQ(g_SessionState.nState, 1);
}

TEST_F(OrderRecordsPeerTest, TheLoginReplyServesTheAlgorithmGrantOmsModeAndAccountFlags)
{
    // 0x40000000 algorithm orders granted, 0x10000 OMS mode 2, 0x100 account monitor, 0x20 the
    // short-sale flag of the account, 0x2000 clear: the market-maker preference is allowed.
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 40010120"));
    // The OMS mode is the value polled for, and the other results of the same reply are read after
    // it.
    ASSERT_TRUE(PollUntil([] { return g_nOmsMode == 2; }, 30000));
    EXPECT_TRUE(g_uLoginKeptBits & (1u << 30));
    EXPECT_TRUE(AccountAllowsShort("ACC1"));
    EXPECT_TRUE(AccountAllowsMMIDPref("ACC1"));
    // Without the grant and with the preference refused, on a plain login.
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 2100"));
    ASSERT_TRUE(PollUntil([] { return !(g_uLoginKeptBits & (1u << 30)); }, 30000));
    // These globals outlive the test and are put back for the ones that follow.
    g_nOmsMode = 0;
    g_uLoginKeptBits = 0;
}

// The whole way of a new order: the record goes to the peer, the peer answers with an order
// number, the message handler raises the pending event, NotifyToStore stores it, and the order is
// then found by that number.
TEST_F(OrderRecordsPeerTest, ANewOrderIsAnsweredAndLandsInTheStore)
{
    // Static, so that the address handed to SetOrderHost stays valid after the test body has
    // returned.
    static const OrderHost kStoreHost = {NotifyToStore, nullptr, nullptr};
    SetOrderHost(&kStoreHost);
    // The answer lists the order numbers given so far. Its length now is the mark against which a
    // new one is noticed.
    std::string before = m_pPeer->Do("order plain answer533 on");
    ASSERT_EQ(before.rfind("OK", 0), 0u) << before;
    tdBigTradeRec b = Filled();
    b.Trade.nShares = 300;
    ASSERT_EQ(SendConPortMsg(MSG_TRADE_REC, (int)sizeof b, &b, CON_MONITOR), 1);
    std::string orderNo;
    // The same command is repeated as a query. New numbers are added at the end after a comma, so
    // for "OK A,B" the last is B, and for a single number it is what follows "OK ". It is taken
    // only once the answer has grown beyond the first one.
    ASSERT_TRUE(PollUntil([&] {
        std::string a = m_pPeer->Do("order plain answer533 on");
        size_t at = a.rfind(',');
        std::string last = a.size() > 3 ? a.substr(at == std::string::npos ? 3 : at + 1) : "";
        if (a.size() > before.size())
            orderNo = last;
        return !orderNo.empty();
    }, 30000));
    // Waits for both the order and its text, because an id alone does not show that the text has
    // been written.
    ASSERT_TRUE(PollUntil([&] {
        const char* psz = g_Kdf.GetAlgoData(orderNo.c_str());
        return g_Kdf.FindOrderId(orderNo.c_str()) > 0 && psz && *psz;
    }, 30000)) << orderNo;
    int nId = g_Kdf.FindOrderId(orderNo.c_str());
    KDF_ORDER_REC r = {};
    ASSERT_GT(g_Kdf.GetOrderRec(nId, &r), 0);
    EXPECT_STREQ(r.szOrderNo, orderNo.c_str());
    // The 300 set above differs from the 500 of Filled, so it shows that the stored order comes
    // from the record sent here. The text checked below names the route ARCA of that record, which
    // itself carried no algorithm text.
    EXPECT_EQ(r.nShares, 300);
    EXPECT_EQ(r.anTrade244[0], 500);
    EXPECT_STREQ(g_Kdf.GetAlgoData(orderNo.c_str()), "ROUTE=ARCA|");
}

} // namespace
