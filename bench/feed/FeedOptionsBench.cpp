// The feed's watcher, chain and basket paths, each beside a plain counterpart in the same run:
//   quotes on 5,000 symbols with two feed watchers each, beside the same quotes with none;
//   a 10,000-series option chain from messages 52 and 55, beside std::map inserts of the same
//   series;
//   1,000 changed baskets of 20 legs recalculated, beside a plain weighted sum of the same legs.
// Prints each path's rate and its ratio to the counterpart.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "BenchFeedTab.h"
#include "feed/Feed.h"
#include "feed/WireBody.h"

using Clock = std::chrono::steady_clock;
static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

enum { SYMBOLS = 5000, QUOTES = 200000, GROUPS = 100, SERIES_PER_GROUP = 100, RUNS = 7, BASKETS = 1000, LEGS = 20, PASSES = 50 };

static int NoSend(const void*, int) { return 1; }
static volatile int s_nSink;
static int __cdecl Watcher(intptr_t, int nEvent, int, int)
{
    s_nSink = s_nSink + nEvent;
    return 0;
}

static double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

static char s_Names[SYMBOLS][8];

// Quote records through the first dispatch; records per second.
static double RunQuotes(std::vector<std::vector<char>>& msgs)
{
    Clock::time_point t0 = Clock::now();
    for (std::vector<char>& m : msgs) CspFirstDispatch(m.data());
    return msgs.size() / Seconds(Clock::now() - t0);
}

int main()
{
    WriteBenchFeedTab("kdfeedoptbench", false);
    CspInit(NoSend);
    int anIndex[SYMBOLS];
    for (int i = 0; i < SYMBOLS; i++) {
        snprintf(s_Names[i], sizeof(s_Names[i]), "S%04d", i);
        char text[8];
        memcpy(text, s_Names[i], sizeof(text));
        anIndex[i] = SubscribeSymbol(text);
    }

    // ---- quotes with and without feed watchers ----
    // Two sets of 5,000 symbols, the second with two feed watchers each; the runs alternate so
    // that both see the same machine.
    static char s_Watched[SYMBOLS][8];
    for (int i = 0; i < SYMBOLS; i++) {
        snprintf(s_Watched[i], sizeof(s_Watched[i]), "W%04d", i);
        char text[8];
        memcpy(text, s_Watched[i], sizeof(text));
        int n = SubscribeSymbol(text);
        AddLevel2Watcher(n, Watcher, 1, 1, 0, 0);
        AddLevel2Watcher(n, Watcher, 2, 1, 0, 0);
    }
    std::vector<std::vector<char>> quotes, watchedQuotes;
    for (int k = 0; k < QUOTES; k++) {
        char rec[64];
        int i = k % SYMBOLS, bid = 1000 + (k * 7 + i) % 900;
        int n = snprintf(rec, sizeof(rec), "%c%sb%da%dj%dk%d", 14, s_Names[i], bid * 10, bid * 10 + 5, 100 + k % 50, 200 + k % 70);
        quotes.push_back(WireFrame(100, std::string(rec, n)));
        n = snprintf(rec, sizeof(rec), "%c%sb%da%dj%dk%d", 14, s_Watched[i], bid * 10, bid * 10 + 5, 100 + k % 50, 200 + k % 70);
        watchedQuotes.push_back(WireFrame(100, std::string(rec, n)));
    }
    RunQuotes(quotes); // warm-up
    RunQuotes(watchedQuotes);
    std::vector<double> bare, watched;
    for (int r = 0; r < RUNS; r++) {
        bare.push_back(RunQuotes(quotes));
        watched.push_back(RunQuotes(watchedQuotes));
    }
    double dBare = Median(bare), dWatched = Median(watched);
    printf("quotes, 5,000 symbols, no feed watchers:    %10.0f records/s\n", dBare);
    printf("quotes, 5,000 symbols, two watchers each:   %10.0f records/s  (%.2f of none)\n", dWatched, dWatched / dBare);

    // ---- a 10,000-series chain ----
    char u[] = "UNDL";
    int nUnderlying = SubscribeSymbol(u);
    std::vector<std::vector<char>> chain;
    {
        std::string start(28, '\0');
        memcpy(&start[2], "UNDL", 4);
        memcpy(&start[24], &nUnderlying, 4);
        chain.push_back(WireFrame(51, start));
    }
    for (int g = 0; g < GROUPS; g++) {
        std::string b(68, '\0');
        snprintf(&b[0], 12, "%d", 2600 + g);
        memcpy(&b[12], g % 2 ? "W   " : "Q   ", 4);
        memcpy(&b[64], &nUnderlying, 4);
        chain.push_back(WireFrame(52, b));
    }
    for (int g = 0; g < GROUPS; g++)
        for (int s = 0; s < SERIES_PER_GROUP; s++) {
            std::string b(72, '\0');
            snprintf(&b[2], 24, "U%02d%03d%c#", g, s, s % 2 ? 'C' : 'P');
            memcpy(&b[26], g % 2 ? "W   " : "Q   ", 4);
            snprintf(&b[48], 11, "%d", 2600 + g);
            b[59] = s % 2 ? 'C' : 'P';
            int32_t nDate = 20260000 + g;
            float fStrike = 50.0f + s;
            memcpy(&b[60], &nDate, 4);
            memcpy(&b[64], &fStrike, 4);
            memcpy(&b[68], &nUnderlying, 4);
            chain.push_back(WireFrame(55, b));
        }
    std::vector<double> chainRuns, mapRuns;
    for (int r = 0; r < RUNS + 1; r++) {
        Clock::time_point t0 = Clock::now();
        for (std::vector<char>& m : chain) FeedPumpDispatch(m.data());
        double d = Seconds(Clock::now() - t0);
        if (r > 0) chainRuns.push_back(d); // the first run also registers the 10,000 options
    }
    for (int r = 0; r < RUNS; r++) {
        Clock::time_point t0 = Clock::now();
        std::map<std::pair<int, int>, ChainSeries> m;
        for (int g = 0; g < GROUPS; g++)
            for (int s = 0; s < SERIES_PER_GROUP; s++) {
                ChainSeries x = {};
                x.nGroupCode = 2600 + g;
                x.nSymbol = anIndex[(g * SERIES_PER_GROUP + s) % SYMBOLS] + s;
                m.emplace(std::make_pair(x.nGroupCode, g * SERIES_PER_GROUP + s), x);
            }
        s_nSink = s_nSink + (int)m.size();
        mapRuns.push_back(Seconds(Clock::now() - t0));
    }
    ChainList* c = (ChainList*)QBuf[nUnderlying].pChainList;
    double dChain = Median(chainRuns), dMap = Median(mapRuns);
    printf("chain of %d series from 52 and 55:       %10.0f series/s  (%d groups, %d series)\n", GROUPS * SERIES_PER_GROUP,
           GROUPS * SERIES_PER_GROUP / dChain, c ? c->groups.nCount : 0, c ? c->nSeriesCount : 0);
    printf("std::map inserts of the same series:      %10.0f series/s  (chain takes %.1f times as long)\n",
           GROUPS * SERIES_PER_GROUP / dMap, dChain / dMap);

    // ---- baskets ----
    std::vector<int> baskets;
    std::vector<char> defBlock(BasketDefinitionSize(LEGS));
    BasketDefinition* d = (BasketDefinition*)defBlock.data();
    for (int b = 0; b < BASKETS; b++) {
        char name[16];
        snprintf(name, sizeof(name), "#B%04d", b);
        int n = SubscribeSymbol(name);
        baskets.push_back(n);
        memset(d, 0, defBlock.size());
        d->nBasket = n;
        d->nLegs = LEGS;
        for (int l = 0; l < LEGS; l++) d->legs[l] = {anIndex[(b * 7 + l * 13) % SYMBOLS], 1.0f + l * 0.25f, 0};
        RegisterBasketDefinition(d, name + 1);
    }
    for (int i = 0; i < SYMBOLS; i++) QBuf[anIndex[i]].fLast = 10.0f + i % 97;
    std::vector<double> recalcRuns, sumRuns;
    for (int r = 0; r < RUNS; r++) {
        double dTotal = 0;
        for (int p = 0; p < PASSES; p++) {
            for (int n : baskets) QBuf[n].cSymFlags |= SYMF_RECALC;
            Clock::time_point t0 = Clock::now();
            RecalcChangedBaskets();
            dTotal += Seconds(Clock::now() - t0);
        }
        recalcRuns.push_back(dTotal);
    }
    for (int r = 0; r < RUNS; r++) {
        Clock::time_point t0 = Clock::now();
        volatile double dSum = 0;
        for (int p = 0; p < PASSES; p++)
            for (int b = 0; b < BASKETS; b++) {
                double v = 0;
                for (int l = 0; l < LEGS; l++) v += (1.0f + l * 0.25f) * QBuf[anIndex[(b * 7 + l * 13) % SYMBOLS]].fLast;
                QBuf[baskets[b]].fLast = (float)v;
                dSum = dSum + v;
            }
        sumRuns.push_back(Seconds(Clock::now() - t0));
    }
    double dRecalc = Median(recalcRuns), dSum = Median(sumRuns);
    printf("1,000 changed 20-leg baskets:             %10.0f baskets/s\n", BASKETS * PASSES / dRecalc);
    printf("plain weighted sum of the same legs:      %10.0f baskets/s  (recalculation takes %.1f times as long)\n",
           BASKETS * PASSES / dSum, dRecalc / dSum);
    CspShutdown();
    return 0;
}
