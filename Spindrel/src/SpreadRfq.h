// A request for quote from a spread ticket: the "<CreateRfqRequest>" document of a strategy,
// posted to the desk of "RFQ.cfg" with the password of "RFQtemp.bin"
// (CTradeSettingsPane::SendRfqRequest, the RFQ button).
// Dependency rule: this library's headers, feed and toolkit headers; no windows.
#ifndef KD_SPINDREL_SPREADRFQ_H
#define KD_SPINDREL_SPREADRFQ_H

#include <string>

struct StrategyRec;

// &, < and > as character entities.
std::string RfqEscape(const char* psz);

// The document of one trade: the comment, the login's user and the buy/sell/two-way choice,
// the quantity (the first leg's amount over its ratio, 1 for a ratio of 0) and one element per
// leg with a quote index above 0 (a sold leg's ratio negated; "CASH" an equity leg). It grows
// as far as the legs need.
std::string BuildRfqDocument(const StrategyRec* p, const char* pszComment, const char* pszCreatedBy,
                             const char* pszBuySell);

#endif
