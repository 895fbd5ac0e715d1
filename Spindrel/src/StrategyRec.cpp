// The strategy record's operations that the order pages use.
#include "StrategyRec.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"

StrategyRec* InitStrategyRec(StrategyRec* p)
{
    if (p)
        memset(p, 0, sizeof *p);
    return p;
}

void FreeStrategyLegs(StrategyRec* p)
{
    if (!p)
        return;
    free(p->legs);
    p->legs = nullptr;
    p->legCount = 0;
}

bool SetStrategyLegCount(StrategyRec* p, int n)
{
    if (!p || n < 0 || n > STRATEGY_MAX_LEGS)
        return false;
    if (n == 0) {
        FreeStrategyLegs(p);
        return true;
    }
    StrategyLeg* pNew = static_cast<StrategyLeg*>(calloc((size_t)n, sizeof(StrategyLeg)));
    if (!pNew) {
        FreeStrategyLegs(p);
        return false;
    }
    int nKeep = p->legs ? (p->legCount < n ? p->legCount : n) : 0;
    if (nKeep > 0)
        memcpy(pNew, p->legs, (size_t)nKeep * sizeof(StrategyLeg));
    free(p->legs);
    p->legs = pNew;
    p->legCount = n;
    return true;
}

bool SetStrategyUnderlying(StrategyRec* p, const char* pszUnderlying)
{
    if (!p || !pszUnderlying)
        return false;
    snprintf(p->UnderlySym, sizeof p->UnderlySym, "%.19s", pszUnderlying);
    int n = p->legs ? (p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS) : 0;
    for (int i = 0; i < n; ++i)
        snprintf(p->legs[i].Root, sizeof p->legs[i].Root, "%.19s", pszUnderlying);
    char sz[32];
    snprintf(sz, sizeof sz, "%s", p->UnderlySym);
    p->symbolIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    return true;
}
