// The Account Allocations window fed position rows (840) through TranslatePoolpaneMsg: 5,000
// distinct positions into a new window, beside 500 into another, in the same run; each row is
// searched for among the rows already shown, so the time grows faster than the rows.
//
// Run: tools/bench alloc_bench
#include "BenchClock.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "Poolpane.h"

namespace {

std::string PositionMessage(int i)
{
    std::string m(4 + 208, '\0');
    uint16_t w[2] = {840, 208};
    memcpy(&m[0], w, 4);
    char* b = &m[4];
    memcpy(b + 20, "DOM1", 4);
    memcpy(b + 36, "ACC1", 4);
    b[68] = 11;
    char sz[24];
    snprintf(sz, sizeof sz, "S%05d", i);
    memcpy(b + 70, sz, strlen(sz));
    int32_t nSide = 1 + i % 2, nQty = 100 + i;
    double dPrice = 10.0 + i % 50;
    memcpy(b + 92, &nSide, 4);
    memcpy(b + 96, &nQty, 4);
    memcpy(b + 104, &dPrice, 8);
    return m;
}

double Feed(int n)
{
    AccountAllocations(nullptr, "DOM1", "ACC1", nullptr, nullptr, nullptr);
    double t0 = BenchNow();
    for (int i = 0; i < n; ++i)
        TranslatePoolpaneMsg(PositionMessage(i).data());
    double t = BenchNow() - t0;
    UnloadPoolpane();
    return t;
}

} // namespace

int main()
{
    const int nMany = BenchScale(5000, 500), nFew = BenchScale(500, 50);
    Feed(50); // the first window's start-up out of the figures
    double tFew = Feed(nFew), tMany = Feed(nMany);
    printf("alloc_bench: position rows into the Account Allocations window\n");
    printf("  %d rows: %.3f s (%.1f us a row)\n", nFew, tFew, 1e6 * tFew / nFew);
    printf("  %d rows: %.3f s (%.1f us a row)\n", nMany, tMany, 1e6 * tMany / nMany);
    printf("  ratio of the times: %.2f (rows %.0fx), a row's time %.2fx\n", tFew > 0 ? tMany / tFew : 0.0,
           (double)nMany / nFew, tFew > 0 ? (tMany / nMany) / (tFew / nFew) : 0.0);
    return 0;
}
