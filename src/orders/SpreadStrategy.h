// Spread orders as strategies: a spread order's template file (written when this login placed
// the spread) read into a StrategyRec for the spread tickets, a single option order turned into
// a one-leg strategy, the leaves of each leg of a working spread and the reduction of the legs'
// ratios.
// Dependency rule: the strategy record, the record store, the feed and the rows of the order
// pages; no windows.
#ifndef KD_ORDERS_SPREADSTRATEGY_H
#define KD_ORDERS_SPREADSTRATEGY_H

struct StrategyRec;
struct StrategyLeg;
struct SpreadOrderEntry;
struct tdOrderRowCommon;

// The strategy (cleared by InitStrategyRec) from the template file: 1 read, 0 the file cannot
// be opened, -1 the parent order is not in the record store (what the file gave stays).
int ReadSTWTxtOrderTemplate(StrategyRec* s, const char* pszFile, const char* pszParentOrderNo);
// A one-leg strategy of the row's order (its OrderNo): 0 converted, -1 the order or its record
// is missing or its expiration names no month.
int ConvertOrderRecToStrategyRec(const tdOrderRowCommon* pRow, StrategyRec* s, bool bLeaves);
// Every leg's quantity becomes its order's leaves: 0, or -1 when an order of the spread is
// missing or a leg has no leaves.
int CalcSTWLeaves(StrategyRec* s, SpreadOrderEntry entry);
// The legs' ratios by the greatest number that divides every non-zero quantity; nothing when a
// quantity or ratio is negative.
void ReduceLegRatios(StrategyRec* s);

// "SEP1" for 20110917: the month's three letters and the year's last digit; "MONTH ERROR" for a
// month outside 1 to 12.
void FormatLegExpiration(int nExpiration, char* pszOut, int cchOut);

#endif
