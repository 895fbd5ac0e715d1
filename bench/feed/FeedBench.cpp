// Feed throughput: bid/ask records from the quote queue through the first dispatch, parsing,
// the quote record and three subscribers on each of 5,000 symbols, on one thread; beside a
// plain copy of the same bytes out of the same queue. Trade records are measured apart, with
// the cost of their intraday-bar step on its own.
//
// The copy and the feed take their batches in turn, so that both see the same load. Prints
// records per second, the ratio to the copy, the median and 99th-percentile time per
// record, and the heap allocations made while records were processed (there should be none).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchFeedTab.h"
#include "BenchHeapCount.h"
#include "feed/Feed.h"
#include "links/MsgQueue.h"

using Clock = std::chrono::steady_clock;
static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

enum { SYMBOLS = 5000, SUBSCRIBERS = 3, BATCH = 10000, BATCHES = 20, SAMPLES = 20000 };

static volatile float s_fSink;
static int __cdecl Subscriber(intptr_t, int, int nIndex, int)
{
    // What a quote window's row update reads: the record and the event.
    s_fSink = s_fSink + QBuf[nIndex].fBid + QBuf[nIndex].fAsk + (float)g_FeedEvent.nState;
    return 0;
}

static int NoSend(const void*, int) { return 1; }

static char s_Names[SYMBOLS][8];

static std::string QuoteRecord(int i, int k)
{
    char buf[64];
    int bid = 1000 + (k * 7 + i) % 900;
    snprintf(buf, sizeof(buf), "%cf2b%da%dj%dk%d", 14, bid * 10, bid * 10 + 5, 100 + k % 50, 200 + k % 70);
    return std::string(buf, 1) + s_Names[i] + std::string(buf + 1);
}

static std::string TradeRecord(int i, int k)
{
    char buf[64];
    snprintf(buf, sizeof(buf), "%cf2t%di%dz%02d%02d", 14, 1000 + (k * 13 + i) % 900, 100 + k % 9, 10 + k % 6, k % 60);
    return std::string(buf, 1) + s_Names[i] + std::string(buf + 1);
}

static void Fill(MsgQueue* q, const std::vector<std::string>& recs, size_t from, size_t n)
{
    for (size_t j = 0; j < n; j++) {
        const std::string& r = recs[(from + j) % recs.size()];
        MsgQueuePut(q, 100, (int)r.size(), r.data());
    }
}

struct Figures {
    double dRate;
    double dMedianNs, dP99Ns;
};

// Drains whole batches from the queue into the feed and into a plain copy, one batch of each in
// turn, so that both rates are taken under the same load; records per second of each.
static void RunPairs(const std::vector<std::string>& recs, double* pdCopy, double* pdFeed, long* pnAllocs)
{
    MsgQueue q = {};
    static char scratch[70000];
    double dCopy = 0, dFeed = 0;
    long nAllocs = 0;
    for (int b = 0; b < BATCHES; b++) {
        Fill(&q, recs, (size_t)b * BATCH, BATCH);
        Clock::time_point t0 = Clock::now();
        char* m;
        while ((m = MsgQueueGet(&q))) memcpy(scratch, m, 4 + (uint8_t)m[2] + ((uint8_t)m[3] << 8));
        dCopy += Seconds(Clock::now() - t0);
        Fill(&q, recs, (size_t)b * BATCH, BATCH);
        g_nHeapCalls = 0;
        g_bCountHeap = true;
        t0 = Clock::now();
        while ((m = MsgQueueGet(&q))) CspFirstDispatch(m);
        dFeed += Seconds(Clock::now() - t0);
        g_bCountHeap = false;
        nAllocs += g_nHeapCalls;
    }
    MsgQueueClear(&q);
    *pdCopy = (double)BATCHES * BATCH / dCopy;
    *pdFeed = (double)BATCHES * BATCH / dFeed;
    *pnAllocs = nAllocs;
}

// Drains whole batches from the queue into the feed (or into a plain copy) and times them.
static double RunBatches(const std::vector<std::string>& recs, bool bFeed, long* pnAllocs)
{
    MsgQueue q = {};
    static char scratch[70000];
    double dTotal = 0;
    long nAllocs = 0;
    for (int b = 0; b < BATCHES; b++) {
        Fill(&q, recs, (size_t)b * BATCH, BATCH);
        g_nHeapCalls = 0;
        g_bCountHeap = true;
        Clock::time_point t0 = Clock::now();
        char* m;
        if (bFeed)
            while ((m = MsgQueueGet(&q))) CspFirstDispatch(m);
        else
            while ((m = MsgQueueGet(&q))) memcpy(scratch, m, 4 + (uint8_t)m[2] + ((uint8_t)m[3] << 8));
        dTotal += Seconds(Clock::now() - t0);
        g_bCountHeap = false;
        nAllocs += g_nHeapCalls;
    }
    MsgQueueClear(&q);
    if (pnAllocs) *pnAllocs = nAllocs;
    return (double)BATCHES * BATCH / dTotal;
}

// Times records one by one for the percentiles (the clock's own cost is measured and taken off).
static void Percentiles(const std::vector<std::string>& recs, double* pMedian, double* pP99, double* pClock)
{
    MsgQueue q = {};
    Fill(&q, recs, 0, SAMPLES);
    std::vector<double> ns;
    ns.reserve(SAMPLES);
    std::vector<double> empty;
    empty.reserve(1000);
    for (int i = 0; i < 1000; i++) {
        Clock::time_point t0 = Clock::now();
        empty.push_back(Seconds(Clock::now() - t0) * 1e9);
    }
    std::sort(empty.begin(), empty.end());
    double dClock = empty[empty.size() / 2];
    char* m;
    while ((m = MsgQueueGet(&q))) {
        Clock::time_point t0 = Clock::now();
        CspFirstDispatch(m);
        ns.push_back(Seconds(Clock::now() - t0) * 1e9 - dClock);
    }
    MsgQueueClear(&q);
    std::sort(ns.begin(), ns.end());
    *pMedian = ns[ns.size() / 2];
    *pP99 = ns[ns.size() * 99 / 100];
    *pClock = dClock;
}

int main()
{
    WriteBenchFeedTab("kdfeedbench", true);
    CspInit(NoSend);
    for (int i = 0; i < SYMBOLS; i++) {
        snprintf(s_Names[i], sizeof(s_Names[i]), "S%04d", i);
        char text[8];
        memcpy(text, s_Names[i], sizeof(text));
        int n = SubscribeSymbol(text);
        for (int s = 0; s < SUBSCRIBERS; s++) SubscribeQuote(s_Names[i], 0, Subscriber, 100 + s, 0, n, 0);
    }
    std::vector<std::string> quotes, trades;
    for (int k = 0; k < BATCH * 4; k++) {
        quotes.push_back(QuoteRecord(k % SYMBOLS, k));
        trades.push_back(TradeRecord(k % SYMBOLS, k));
    }
    // One warm-up pass so that every symbol's lines are in use.
    RunBatches(quotes, true, nullptr);

    long nQuoteAllocs = 0, nTradeAllocs = 0;
    double dCopy, dQuotes, dTradeCopy, dTrades;
    RunPairs(quotes, &dCopy, &dQuotes, &nQuoteAllocs);
    double dMed, dP99, dClock;
    Percentiles(quotes, &dMed, &dP99, &dClock);
    RunPairs(trades, &dTradeCopy, &dTrades, &nTradeAllocs);
    double dTMed, dTP99, dTClock;
    Percentiles(trades, &dTMed, &dTP99, &dTClock);

    // The intraday-bar step of a trade on its own: its key and the history store's merge call.
    int nBars = 200000;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < nBars; i++) {
        memcpy(g_szCurrentSymbol, s_Names[i % SYMBOLS], sizeof(s_Names[0]));
        AppendIntradayBar(&QBuf[1 + i % SYMBOLS], 0);
    }
    double dBarNs = Seconds(Clock::now() - t0) * 1e9 / nBars;

    printf("feed benchmark: %d symbols, %d subscribers each, %d records per run\n", SYMBOLS, SUBSCRIBERS,
           BATCHES * BATCH);
    printf("bid/ask records:  %12.0f records/s   plain copy of the same bytes %12.0f records/s   ratio %.2f\n",
           dQuotes, dCopy, dCopy / dQuotes);
    printf("                  median %.0f ns, 99th percentile %.0f ns per record (clock read %.0f ns taken off)\n",
           dMed, dP99, dClock);
    printf("                  heap allocations while processing: %ld\n", nQuoteAllocs);
    printf("trade records:    %12.0f records/s   plain copy of the same bytes %12.0f records/s   ratio %.2f\n",
           dTrades, dTradeCopy, dTradeCopy / dTrades);
    printf("                  median %.0f ns, 99th percentile %.0f ns per record; intraday-bar step %.0f ns of it\n",
           dTMed, dTP99, dBarNs);
    printf("                  heap allocations while processing: %ld\n", nTradeAllocs);
    printf("goal: at least 1000000 bid/ask records/s natively: %s\n", dQuotes >= 1e6 ? "met" : "not met in this run");
    CspShutdown();
    return 0;
}
