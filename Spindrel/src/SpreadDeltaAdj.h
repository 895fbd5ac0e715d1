// The delta-adjusted equity hedging order of a spread ticket: the option leg and its equity
// hedge as one structured order message ("DeltaAdjustedOrder", sent in its text form as
// message 2012).
// Dependency rule: this library's headers, orders, feed and links headers; no windows.
#ifndef KD_SPINDREL_SPREADDELTAADJ_H
#define KD_SPINDREL_SPREADDELTAADJ_H

#include <string>

struct StrategyRec;
struct tdBigTradeRec;

// The message text: the algorithm text's pairs, "BigTradeRec", "ComplexID", "STRATEGY" = "78",
// then one leg group per strategy leg (Symbol, Exchange, Region, Price, Qty, PositionEffect,
// Action). pszHedgePrice null: the hedge's ask for a bought order, else its bid. False (logged
// "Spindrel: Delta Adj Order. Trade did NOT execute. Bad SymId") when either of the first two
// legs has no quote, or the text does not parse.
bool BuildDeltaAdjustedText(const StrategyRec* p, const tdBigTradeRec* pRec, const char* pszAlgoText,
                            const char* pszHedgePrice, std::string* pOut);
// Message 2012 on the record's account's slot: true when the slot took it (both outcomes
// logged with the slot).
bool SendDeltaAdjustedText(const std::string& text, const tdBigTradeRec* pRec);

#endif
