// The feed's history and master-list paths, each beside a counterpart in the same run:
//   trades on 5,000 symbols whose ".USI" series exist, merged into their intraday bars, beside
//   the same trades with no intraday series;
//   section data for 500 symbol records of 40 values (in replies of 25 records, as a reply is
//   read up to 10,244 bytes), beside copying the same bytes.
// Prints each path's rate and the ratio to its counterpart.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchFeedTab.h"
#include "charts/StandInFeedHost.h"
#include "feed/Feed.h"
#include "feed/Sis.h"

using Clock = std::chrono::steady_clock;
static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

static int TRADES = 200000;
enum { SYMBOLS = 5000, RUNS = 7, DATA_SYMBOLS = 500, VALUES = 40, PER_REPLY = 25, DATA_PASSES = 200 };

namespace {

int NoSend(const void*, int) { return 1; }

struct BenchHost : CStandInFeedHost {
    int SendMsg(int, int, const void*, int) override { return 1; }
};
BenchHost s_Host;

std::string U16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }

std::vector<char> Framed(int nType, const std::string& body)
{
    std::string m = U16(nType) + U16((int)body.size()) + body;
    std::vector<char> v(m.begin(), m.end());
    v.push_back(0);
    return v;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::vector<char>> s_Trades;

double RunTrades()
{
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < TRADES; i++) {
        if (i % SYMBOLS == 0) g_FeedClock.tm_min = (g_FeedClock.tm_min + 1) % 60;
        std::vector<char>& r = s_Trades[i % s_Trades.size()];
        CspProcessRecord(r.data(), (int)r.size() - 1);
    }
    return TRADES / Seconds(Clock::now() - t0);
}

} // namespace

int main()
{
    if (const char* p = getenv("KD_BENCH_TRADES")) TRADES = atoi(p);
    WriteBenchFeedTab("kdhistbench", false);
    SetFeedHost(&s_Host);
    CspInit(NoSend);
    g_FeedClock.tm_year = 2026;
    g_FeedClock.tm_mon = 11;
    g_FeedClock.tm_mday = 16;
    g_FeedClock.tm_hour = 10;
    for (int i = 0; i < SYMBOLS; i++) {
        char sz[16];
        snprintf(sz, sizeof(sz), "S%04d", i);
        SubscribeSymbol(sz);
        std::string rec = std::string(1, (char)10) + sz + "t" + std::to_string(100 + i % 50) + "i100";
        s_Trades.emplace_back(rec.begin(), rec.end());
        s_Trades.back().push_back(0);
    }
    // Alternate runs with and without the intraday series, so that both see the same machine.
    std::vector<double> withBars, without;
    for (int r = 0; r < RUNS; r++) {
        HistoryStandIn().Clear();
        without.push_back(RunTrades());
        for (int i = 0; i < SYMBOLS; i++) {
            char sz[16];
            snprintf(sz, sizeof(sz), "S%04d.USI", i);
            HistoryStandIn().Put(sz, nullptr, {});
        }
        withBars.push_back(RunTrades());
        for (int i = 1; i <= SYMBOLS; i++) {
            HistoryStandIn().FreeBars((tdHistoryBar*)QBuf[i].pIntradayBars);
            QBuf[i].pIntradayBars = nullptr;
        }
    }
    double dWith = Median(withBars), dWithout = Median(without);
    fflush(stdout);
    printf("trades on %d symbols with their .USI series: %12.0f trades/s   without: %12.0f trades/s   ratio %.2f\n",
           SYMBOLS, dWith, dWithout, dWithout / dWith);

    // The master list: one section of 40 fields; then the section data replies.
    std::string list(20, '\0');
    list[8] = 1;
    list[10] = SIS_ST_LAST;
    std::string entries = U16(1) + U16(0) + U16(0) + U16(1) + U16(10) + U16(6) + "Values";
    for (int k = 0; k < VALUES; k++) {
        std::string name = "F" + std::to_string(k);
        entries += U16(100 + k) + U16(0) + U16(0) + U16(2) + U16(10) + U16(1) + "f" + U16((int)name.size()) + name + U16(0);
    }
    list[12] = (char)(VALUES + 1);
    std::vector<char> listMsg = Framed(MSG_SIS_REPLY, list + entries);
    StartSisMasterList(false);
    HandleSisReply(listMsg.data());
    std::vector<std::vector<char>> replies;
    for (int first = 0; first < DATA_SYMBOLS; first += PER_REPLY) {
        std::string b(32, '\0');
        b[8] = 3;
        b[10] = first + PER_REPLY >= DATA_SYMBOLS ? SIS_ST_LAST : SIS_ST_MORE;
        b[24] = VALUES;
        b[28] = PER_REPLY;
        for (int i = first; i < first + PER_REPLY; i++) {
            char sz[16];
            snprintf(sz, sizeof(sz), "S%04d", i);
            b += U16(6) + std::string("\1") + sz;
            for (int k = 0; k < VALUES; k++) {
                std::string v = std::to_string(i * 10 + k) + ".25";
                b += U16((int)v.size()) + v;
            }
        }
        if (b.size() > SIS_REPLY_BYTES) {
            printf("a reply of %d records does not fit in %d bytes\n", PER_REPLY, SIS_REPLY_BYTES);
            return 1;
        }
        replies.push_back(Framed(MSG_SIS_REPLY, b));
    }
    size_t nBytes = 0;
    for (auto& r : replies) nBytes += r.size();
    std::vector<double> parse, copy;
    std::vector<char> sink(nBytes);
    for (int r = 0; r < RUNS; r++) {
        Clock::time_point t0 = Clock::now();
        for (int p = 0; p < DATA_PASSES; p++)
            for (auto& m : replies) HandleSisReply(m.data());
        parse.push_back(DATA_PASSES * DATA_SYMBOLS / Seconds(Clock::now() - t0));
        t0 = Clock::now();
        for (int p = 0; p < DATA_PASSES; p++) {
            size_t at = 0;
            for (auto& m : replies) {
                memcpy(sink.data() + at, m.data(), m.size());
                at += m.size();
            }
            // Keep the copy from being optimised away.
            sink[p % nBytes] ^= 1;
        }
        copy.push_back(DATA_PASSES * DATA_SYMBOLS / Seconds(Clock::now() - t0));
    }
    const char* pszCheck = SisFieldText("S0499", 0, 39);
    double dParse = Median(parse), dCopy = Median(copy);
    printf("section data, %d records of %d values in %d replies (%zu bytes): %12.0f records/s   copying the bytes: %12.0f records/s   ratio %.1f   (S0499 field 39 = %s)\n",
           DATA_SYMBOLS, VALUES, (int)replies.size(), nBytes, dParse, dCopy, dCopy / dParse, pszCheck);
    FreeSisAll();
    CspShutdown();
    return 0;
}
