// A quote record's currency set for one test and put back when the test ends, also when a check
// stops it early.
// Dependency rule: the feed's quote table only.
#ifndef KD_TESTS_ORDERS_QUOTECURRENCYGUARD_H
#define KD_TESTS_ORDERS_QUOTECURRENCYGUARD_H

#include <string.h>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"

// The record keeps the currency as a number text: "001" USD, "002" CAD, ...
class QuoteCurrencyGuard {
public:
    QuoteCurrencyGuard(int nIndex, const char* pszCode) : m_nIndex(nIndex)
    {
        memcpy(m_saved, QBuf[nIndex].szMarketCode, sizeof m_saved);
        memset(QBuf[nIndex].szMarketCode, 0, sizeof QBuf[nIndex].szMarketCode);
        memcpy(QBuf[nIndex].szMarketCode, pszCode, strnlen(pszCode, sizeof m_saved));
    }
    ~QuoteCurrencyGuard() { memcpy(QBuf[m_nIndex].szMarketCode, m_saved, sizeof m_saved); }
    QuoteCurrencyGuard(const QuoteCurrencyGuard&) = delete;
    QuoteCurrencyGuard& operator=(const QuoteCurrencyGuard&) = delete;

private:
    int m_nIndex;
    char m_saved[sizeof(tdQBufRec::szMarketCode)];
};

#endif
