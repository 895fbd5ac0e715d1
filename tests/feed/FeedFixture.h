// Test fixture of the feed tests: a throw-away installation directory, a host that records
// what the feed sends and logs, a request sender that records packets, and helpers that hand
// records and messages to the feed as the quote queue does (writable, one spare byte after).
#ifndef KD_TESTS_FEED_FEEDFIXTURE_H
#define KD_TESTS_FEED_FEEDFIXTURE_H

#include <gtest/gtest.h>

#include <string.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "charts/StandInFeedHost.h"
#include "feed/Feed.h"
#include "support/WinTest.h"
#include "WireBody.h"

// Records what the feed sends and logs; the history store and the formula tables are the
// program's in-memory stand-ins.
struct RecordingHost : CStandInFeedHost {
    std::vector<std::string> raw;                 // raw sends, header included
    std::vector<std::pair<int, std::string>> msgs; // (type, body) of SendMsg
    std::vector<std::string> lines;               // Debug Log lines
    std::vector<std::vector<int>> windowMsgs;     // {hwnd, msg, w, l}
    std::deque<std::string> pool;
    std::vector<std::string>* pOrder = nullptr;   // shared order log
    int nVersion = 2011;
    int nBaskets = 0;

    int SendRaw(int, const void* p, int n) override
    {
        raw.emplace_back((const char*)p, n);
        if (pOrder) pOrder->push_back("raw");
        return 1;
    }
    int SendMsg(int, int nType, const void* p, int n) override
    {
        msgs.emplace_back(nType, std::string((const char*)p, n));
        return 1;
    }
    intptr_t SendWindowMessage(uintptr_t h, int m, int w, int l) override
    {
        windowMsgs.push_back({(int)h, m, w, l});
        return 0;
    }
    void DebugLogLine(int, const char* s) override { lines.push_back(s); }
    const char* InternString(int, const char* t) override
    {
        pool.push_back(t);
        return pool.back().c_str();
    }
    int OrderServerVersion() override { return nVersion; }
    const char* LoginDomain() override { return "DOM"; }
    // The intraday merges, counted; the rest of the store is the program's stand-in.
    tdHistoryBar* VfmMergeBars(intptr_t h, const char* n, const tdHistoryBar* p, int c, tdHistoryBar* a) override
    {
        nMerges++;
        return CStandInFeedHost::VfmMergeBars(h, n, p, c, a);
    }
    int nMerges = 0;
    std::vector<bool> waitCursor;
    void ShowWaitCursor(bool b) override { waitCursor.push_back(b); }
    void LoadBasket(int) override { nBaskets++; }

    // Option data blocks: a block is the number of its entry in loaded (from 1); each entry
    // is the kind ("1", "2" or "G"), a colon and the text.
    std::vector<std::string> loaded;
    std::vector<intptr_t> freed;
    int Load(const char* pszKind, void* pInstance, const char* pszText, void** pp)
    {
        loaded.push_back(std::string(pszKind) + ":" + pszText);
        instances.push_back((intptr_t)pInstance);
        *pp = (void*)(intptr_t)loaded.size();
        return 0;
    }
    std::vector<intptr_t> instances;
    int KdOptionLoadSymbolData(void* i, const char* t, void** pp) override { return Load("1", i, t, pp); }
    int KdOptionLoadSymbolData2(void* i, const char* t, void** pp) override { return Load("2", i, t, pp); }
    int KdOptionLoadGlobalData(void* i, const char* t, void** pp) override { return Load("G", i, t, pp); }
    void FreeKdOptionData(void* p) override
    {
        if (p) freed.push_back((intptr_t)p);
    }
    std::vector<std::pair<int, int>> spreadCalls; // {what, value}: 1 underlying, 2 leg, 3 event
    void SpreadTicketUnderlying(int, int n) override { spreadCalls.push_back({1, n}); }
    void SpreadTicketLeg(int, int n) override { spreadCalls.push_back({2, n}); }
    void SpreadLegEvent(int a, int b) override { spreadCalls.push_back({3, a * 1000 + b}); }
    std::vector<std::string> basketHistories;
    bool BuildBasketHistory(int, const char* s) override
    {
        basketHistories.push_back(s);
        return false;
    }
};


// Request packets sent through the prepared-message sender.
extern std::vector<std::string> g_SentPackets;
extern std::vector<std::string>* g_pSendOrder;
int RecordPacket(const void* p, int nSlot);

// The bodies of a chain's group (52) and series (55) messages.
inline std::string Group52(int nIndex, int nCode, const char* pszClass)
{
    Body b(68);
    b.Text(0, std::to_string(nCode)).Text(12, pszClass).I32(64, nIndex);
    return b.b;
}
inline std::string Series55(int nIndex, int nCode, const char* pszClass, const char* pszOption, int nDate,
                            float fStrike, char cRight)
{
    Body b(72);
    b.Text(2, pszOption).Text(26, pszClass).Text(48, std::to_string(nCode)).U8(59, cRight);
    b.I32(60, nDate).F32(64, fStrike).I32(68, nIndex);
    return b.b;
}

class FeedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a symbol and forgets the request it sent.
    int Add(const char* pszSymbol);
    // One feed record (type byte and text), as the quote queue holds it; checks the spare
    // byte after it came back unchanged.
    void Feed(const std::string& record);
    // One framed server message through the feed's first dispatch; its result.
    int Dispatch(int nType, const std::string& body);
    static std::string Rec(int nType, const std::string& text) { return std::string(1, (char)nType) + text; }
    int RequestType(size_t i) const;
    // Request types sent so far, in order.
    std::vector<int> RequestTypes() const;
    // A message the quote pump hands to the feed (chain messages); its result.
    int Pump(int nType, const std::string& body);
    // Debug Log lines (tracing is switched on) that contain a text.
    std::vector<std::string> LinesWith(const std::string& text) const;
    // Subscribes to the symbol's quotes and records a copy of every event delivered to it
    // (the event itself is valid only during the callback). The list starts empty.
    std::vector<tdFeedEvent>& RecordEventsOf(const char* pszSymbol);

    static std::vector<tdFeedEvent> s_events;
    std::unique_ptr<kdtest::InstallDir> dir_;
    RecordingHost host_;
};

#endif
