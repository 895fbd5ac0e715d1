/*
 * Gives each feed test a freshly reset feed and drives it with hand-built input. Records and
 * framed messages go in through Feed, Dispatch and Pump; packets the feed sends come back through
 * RecordPacket into g_SentPackets, which RequestType and RequestTypes decode. The feed's state is
 * global, so SetUp and TearDown both clear it.
 */
#include "FeedFixture.h"

#include <string.h>

std::vector<std::string> g_SentPackets;
std::vector<std::string>* g_pSendOrder;

int RecordPacket(const void* p, int)
{
    const unsigned char* b = (const unsigned char*)p;
    // The length comes from the packet's own header, low byte first: bytes 2C 01 mean a 300-byte
    // body, 304 with the header.
    int n = 4 + (b[2] | (b[3] << 8));
    g_SentPackets.emplace_back((const char*)p, n);
    if (g_pSendOrder) g_pSendOrder->push_back("request");
    return 1;
}

void FeedTest::SetUp()
{
    dir_.reset(new kdtest::InstallDir());
    CspShutdown();
    FreeQuoteKeys();
    FreeQuoteSubscriptions();
    ResetFeedTab();
    HistoryStandIn().Clear();
    ProgramFormulaSymbols().Clear();
    SetFeedHost(&host_);
    CspInit(RecordPacket);
    // Emptied after CspInit, so nothing sent during start-up counts as the test's.
    g_SentPackets.clear();
    g_pSendOrder = nullptr;
    memset(&g_FeedClock, 0, sizeof(g_FeedClock));
    nCspEmptyValues = nCspRecords = nCspRefused = 0;
    g_bMuteRegistration = false;
}

void FeedTest::TearDown()
{
    bCspReplay = bCspLog = bCspTrace = bCspPause = 0;
    CspShutdown();
    FreeQuoteKeys();
    FreeQuoteSubscriptions();
    ResetFeedTab();
    // host_ dies with the fixture, so the global pointer must be dropped first.
    SetFeedHost(nullptr);
    g_pSendOrder = nullptr;
    dir_.reset();
}

int FeedTest::Add(const char* pszSymbol)
{
    char buf[64];
    strncpy(buf, pszSymbol, sizeof(buf) - 1);
    // strncpy adds no terminator when it cuts a name at 63 characters.
    buf[sizeof(buf) - 1] = 0;
    int n = SubscribeSymbol(buf);
    g_SentPackets.clear();
    host_.raw.clear();
    return n;
}

void FeedTest::Feed(const std::string& record)
{
    std::vector<char> buf(record.begin(), record.end());
    // The guard byte is left out of the length passed on, so a change to it shows a write past the
    // record.
    buf.push_back('\x5A');
    CspProcessRecord(buf.data(), (int)record.size());
    EXPECT_EQ('\x5A', buf.back()) << "spare byte after the record";
    EXPECT_EQ(record, std::string(buf.data(), record.size())) << "record given back as it came";
}

int FeedTest::Dispatch(int nType, const std::string& body)
{
    // The extra zero byte ends the body as text but is not in the length field, which holds at
    // most 65535.
    std::vector<char> buf(4 + body.size() + 1, 0);
    buf[0] = (char)(nType & 0xFF);
    buf[1] = (char)(nType >> 8);
    buf[2] = (char)(body.size() & 0xFF);
    buf[3] = (char)(body.size() >> 8);
    memcpy(buf.data() + 4, body.data(), body.size());
    return CspFirstDispatch(buf.data());
}

int FeedTest::RequestType(size_t i) const
{
    if (i >= g_SentPackets.size()) return -1;
    const unsigned char* b = (const unsigned char*)g_SentPackets[i].data();
    return b[0] | (b[1] << 8);
}

std::vector<tdFeedEvent> FeedTest::s_events;

std::vector<tdFeedEvent>& FeedTest::RecordEventsOf(const char* pszSymbol)
{
    s_events.clear();
    // A lambda without captures can serve as a plain callback, hence the static list; a second
    // call empties it for both symbols.
    SubscribeQuote(pszSymbol, 0, [](intptr_t, int, int, int) -> int {
        s_events.push_back(g_FeedEvent);
        return 0;
    }, 1, 0, 0, 0);
    return s_events;
}

std::vector<int> FeedTest::RequestTypes() const
{
    std::vector<int> v;
    for (size_t i = 0; i < g_SentPackets.size(); i++) v.push_back(RequestType(i));
    return v;
}

int FeedTest::Pump(int nType, const std::string& body)
{
    std::vector<char> buf(4 + body.size() + 1, 0);
    buf[0] = (char)(nType & 0xFF);
    buf[1] = (char)(nType >> 8);
    buf[2] = (char)(body.size() & 0xFF);
    buf[3] = (char)(body.size() >> 8);
    memcpy(buf.data() + 4, body.data(), body.size());
    // Framed as in Dispatch, but enters by the pump's route.
    return FeedPumpDispatch(buf.data());
}

std::vector<std::string> FeedTest::LinesWith(const std::string& text) const
{
    std::vector<std::string> v;
    for (const std::string& s : host_.lines)
        if (s.find(text) != std::string::npos) v.push_back(s);
    return v;
}
