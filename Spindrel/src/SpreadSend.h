// What a spread ticket sends: the complex-order text (message 1200), the algorithm text (536),
// the order record (533) and the facilitated order (1478), the cancel (504), the order template
// file "<complex id>.dat", and the strategy written into the 800-byte order record.
// Every sender answers what the account's slot answered, so that a refused message stops the
// send path and is never reported as sent.
// Dependency rule: this library's headers, links, feed, orders and toolkit headers; no windows.
#ifndef KD_SPINDREL_SPREADSEND_H
#define KD_SPINDREL_SPREADSEND_H

#include <string>

struct StrategyRec;
struct tdBigTradeRec;
struct tdTradeRec;

enum {
    SPREAD_MSG_TEXT = 1200, SPREAD_MSG_ALGO_TEXT = 536, SPREAD_MSG_FACILITATED = 1478, SPREAD_MSG_ORDER = 533,
    SPREAD_MSG_DELTA_ADJ = 2012, SPREAD_MSG_CANCEL = 504,
};

// The complex-order text (message 1200, or inside the 536 and 1478 texts) of the strategy:
// header, one item per leg (currency "USD"), trailer, appended to *pText, or on a facilitation
// route the text as SpreadInfo="..."| after what *pText holds. False (text unchanged) for a leg
// whose symbol cannot be registered or whose action is neither 'B' nor 'S' ("TML error" logged).
bool BuildComplexOrderText(const StrategyRec* p, std::string* pText, bool bFacilitation);

// The account's trading slot, -1 when it has none.
int SpreadAccountSlot(const char* pszAccount);
// Message 1200 on the account's slot: true when the slot took it.
bool SendComplexText(const std::string& text, const char* pszAccount);
// The algorithm text, message 536: 0 sent; -1 nothing to send (no strategy, account or text) or the slot refused
// it (logged with the type and the slot).
int SendAlgoText(const StrategyRec* p, const char* pszText);
// Message 1478: 1 the slot took it, 0 missing parts or refused.
int SendFacilitatedTrade(const tdBigTradeRec* pRec, const char* pszText);
// The spread order record, message 533, on the record's account's slot: true when the slot took it (a refusal is logged
// "Trade failed: Symbol= %s Account= %s").
bool SendSpreadOrderRecord(const tdBigTradeRec* pRec);
// The 408-byte cancel of an order (message 504): user (upper case), account, domain, symbol
// and order number.
void FillSpreadCancel(tdTradeRec* pRec, const char* pszUser, const char* pszAccount, const char* pszDomain,
                      const char* pszSymbol, const char* pszOrderNo);

// The order template "<complex id>.dat" in the working folder; nKind 460 writes the action
// codes as they are, 470 and 490 their long texts. False (nothing written, logged) for a
// complex id that is no bare file name or a file that cannot be made.
bool WriteStrategyOrderTemplate(const StrategyRec* p, int nKind);
// The template's text.
std::string StrategyOrderTemplateText(const StrategyRec* p, int nKind);

// What the trade settings pane hands the conversion of a strategy into an order record.
struct SpreadConvertInputs {
    bool bIndividual = false;       // the legs go one by one
    bool bDeltaAdj = false;
    bool bFacilitated = false;
    int nKind = 470;                // 460, 470 or 490
    std::string orderNo;            // the order a 490 ticket replaces
    int nUnderlying = 0;            // the pane's underlying index
    int nOriginalQty = 0;
    std::string netText;            // NetPrice as shown
    int nGtcDate = 0;               // the date field, yyyymmdd
    int nToday = 0;                 // today's local date, yyyymmdd
    int nDisplayQty = 0;            // the display quantity check's answer: >0 send, 0 none, <0 stop
};
// Writes the strategy (its legs the trade's) into *pRec. False with *pError the text to show
// (caption "Order Error"), or an empty text when the refusal shows nothing.
bool ConvertSpreadToTradeRec(const StrategyRec* p, tdBigTradeRec* pRec, const SpreadConvertInputs& in,
                             std::string* pError);
// The price text split into its whole part and its fraction in units of 10^-7 (digits past the
// seventh are cut; "-0.25" gives 0 and -2500000).
void SplitPriceText(const char* pszText, int* pnWhole, int* pnFraction);

#endif
