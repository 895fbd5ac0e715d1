#include "portfolio/HedgeRequest.h"

#include <stdio.h>

#include "portfolio/StockLoan.h"
#include "toolkit/EventLog.h"

namespace {
HedgeOperatorRequest s_Last;
}

void OnHedgeOperatorRequest(int nValue, const char* pszText) {
    ++s_Last.nCount;
    s_Last.nValue = nValue;
    snprintf(s_Last.szText, sizeof s_Last.szText, "%s", pszText ? pszText : "");
    LogEvent("Operator message for the hedge window: %d %s", nValue, s_Last.szText);
    // The message names a symbol and its shares: the Stock Loan window opens (or comes forward)
    // with them filled in, ready for a locate request.
    ShowStockLoanForSymbol(nValue, s_Last.szText);
}

const HedgeOperatorRequest& LastHedgeOperatorRequest() { return s_Last; }
