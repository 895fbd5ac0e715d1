// What a spread ticket sends: the complex-order text (message 1200), the algorithm text (536),
// the order record (533) and the facilitated order (1478), the cancel (504), the order template
// file "<complex id>.dat", and the strategy written into the 800-byte order record.
// Every sender answers what the account's slot answered, so that a refused message stops the
// send path and is never reported as sent.
//
// How an Execute becomes messages (CTradePricePane::OnExecuteTrade, SpreadExecute.cpp):
//  1. ValidateTicket: connected, the replaced order still pending, the route not both kinds.
//  2. Per trade (the spread, or each leg when the legs go one by one) ValidateTrade loads the
//     strategy from the screen and checks account, prices, amounts and route.
//  3. BuildSendPlan converts it into the 533 record (ConvertSpreadToTradeRec), takes the route's
//     dialog text (OrderExtension), builds the texts and, by the mode (SpreadSendMode), the list
//     of messages in order (SpreadPlanMessages): a spread 1200 then 533; legs one by one 533;
//     facilitated 1478 (its text inside); delta adjusted 2012; a 536 before the last when a
//     sub-route gives an algorithm text.
//  4. ConfirmSend shows the confirmation when the ticket kind asks for one.
//  5. SendPlan sends the list, writing the order template before the last message, and stops
//     at the first refusal (earlier trades stay sent, the ticket stays open).
// Dependency rule: this library's headers, links, feed, orders and toolkit headers; no windows.
#ifndef KD_SPINDREL_SPREADSEND_H
#define KD_SPINDREL_SPREADSEND_H

#include <string>
#include <vector>

#include "orders/TradeRecords.h"

struct StrategyRec;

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
// How one trade goes out: the spread as one complex order, its legs one by one, a facilitated
// order, a delta-adjusted order.
enum SpreadSendMode { SPREAD_SEND_COMPLEX, SPREAD_SEND_INDIVIDUAL, SPREAD_SEND_FACILITATED, SPREAD_SEND_DELTA_ADJ };
// The messages of one trade in sending order: 1200 for a complex order, 536 when there is an
// algorithm text, then the order itself (533, 1478 or 2012).
std::vector<int> SpreadPlanMessages(SpreadSendMode eMode, bool bAlgoText);
// What the ticket's send path decided before one trade's plan is built.
struct SpreadPlanInputs {
    SpreadSendMode eMode = SPREAD_SEND_COMPLEX;
    bool bIndividual = false;       // the legs go one by one (also on a facilitated or hedging route)
    int nKind = 470;                // 460, 470 or 490
    std::string orderNo;            // the order a 490 ticket replaces
};
// One trade's plan: the record and texts, and which messages go in which order.
struct SpreadSendPlan {
    SpreadSendMode eMode = SPREAD_SEND_COMPLEX;
    int nKind = 470;
    tdBigTradeRec rec;              // the 533 record (the 1478 and 2012 carry it too)
    std::string complexText;        // message 1200, or the facilitated order's text
    std::string algoText;           // message 536 when listed; the confirmation shows it
    std::string deltaText;          // message 2012
    std::vector<int> messages;      // SPREAD_MSG_* in sending order
};

// The price text split into its whole part and its fraction in units of 10^-7 (digits past the
// seventh are cut; "-0.25" gives 0 and -2500000).
void SplitPriceText(const char* pszText, int* pnWhole, int* pnFraction);

#endif
