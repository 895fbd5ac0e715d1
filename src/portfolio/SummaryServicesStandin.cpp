// Temporary: the account services' publishing of a summary value as a pseudo-symbol, until the
// portfolio's exports and account services land.
#include "portfolio/SummaryPages.h"

#include <string.h>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"

void PublishValueAsSymbol(const char* pszName, double dValue)
{
    if (!pszName || !*pszName) return;
    char sz[32];
    strncpy(sz, pszName, sizeof sz - 1);
    sz[sizeof sz - 1] = 0;
    const int n = SubscribeSymbol(sz);
    if (!IsSymbolIndex(n)) return;
    tdQBufRec& q = QBuf[n];
    const float f = static_cast<float>(dValue);
    q.fLast = f;
    if (q.fOpen == 0) q.fOpen = f;
    if (f > q.fHigh) q.fHigh = f;
    if (q.fLow == 0 || f < q.fLow) q.fLow = f;
    NotifyQuoteSubscribers(sz, 0);
}
