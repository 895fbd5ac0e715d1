// The Account Monitor benchmarks' symbols: "ACM000", "ACM001", ... equities at 20.00 (bid 19.99,
// ask 20.01) with a two-decimal price format, each named after itself.
#ifndef KD_BENCH_ACCMON_ACCMONBENCHSYMBOLS_H
#define KD_BENCH_ACCMON_ACCMONBENCHSYMBOLS_H

#include <stdio.h>
#include <string.h>

#include <vector>

#include "feed/Feed.h"

// The symbols' indexes, registered (SubscribeSymbol) with bRegister, else only added to the
// symbol table; empty when one cannot be had.
inline std::vector<int> MakeAccMonBenchSymbols(int nCount, bool bRegister)
{
    std::vector<int> symbols;
    for (int i = 0; i < nCount; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "ACM%03d", i);
        const int n = bRegister ? SubscribeSymbol(sz) : AddSymbol(sz, 0);
        if (!IsSymbolIndex(n)) {
            printf("no symbol %s\n", sz);
            return {};
        }
        strcpy(QBuf[n].szSymbol, sz);
        QBuf[n].uiFormat = 0x200;
        QBuf[n].fLast = QBuf[n].fPrev = 20.0f;
        QBuf[n].fBid = 19.99f;
        QBuf[n].fAsk = 20.01f;
        QExt[n].eProductType = PRODUCTTYPE_EQUITY;
        strcpy(QExt[n].szCompanyName, sz);
        symbols.push_back(n);
    }
    return symbols;
}

#endif
