// The tag order message: an algorithm text of key=value pairs and the 800-byte order record as
// a structured order message (kind 1, "AlgoOrder"), sent in its text form as message 2012; the
// key=value parser with its error texts; and the one-line algorithm summary of an order.
//
// Algorithm text: pairs of a key, "=" and a value, each ended by "|"; a value may be enclosed in
// double quotes, inside which "|" and "=" are ordinary; outside quotes a backslash makes the next
// character ordinary.
// Dependency rule: the order message codec, the order records, the link layer's send and the
// toolkit; never window code.
#ifndef KD_ORDERS_TAGORDERMSG_H
#define KD_ORDERS_TAGORDERMSG_H

#include <stddef.h>

#include <string>

#include "orders/OrderMsg.h"
#include "orders/TradeRecords.h"

struct tdOrderExtRec;

class CTagOrderMsg : public COrderMsg {
public:
    // Kind 1: the text (null counts as empty) parsed into the root group, then the field
    // "BigTradeRec" with the record's 800 bytes (none: no record field). A parse failure leaves
    // the error text set and the fields parsed before it.
    CTagOrderMsg(const char* pszText, const tdBigTradeRec* pRecord);
    // The same for the pair (2) and delta-adjusted (3) kinds; other kinds are "UnknownOrder".
    CTagOrderMsg(int nKind, const char* pszText, const tdBigTradeRec* pRecord);

    // True and the error text cleared on success; false with the error text (the failing
    // pair's offset in decimal at its end) on failure. Fields set before a failure stay.
    bool ParseKeyValues(COrderMsgGroup& group, const char* pszText);
    // Whether the construction's parse succeeded.
    bool TextParsed() const { return m_bTextParsed; }

    std::string extraText; // empty; kept beside the message for its readers

private:
    void Build(const char* pszText, const tdBigTradeRec* pRecord);
    bool Fail(const char* pszMessage, size_t nOffset);

    bool m_bTextParsed = false;
};

// Parses the text as CTagOrderMsg does, without a record: true when it would parse; otherwise
// false and the error text (with its offset) in pszError (cchError bytes, may be 0).
bool CheckTagOrderText(const char* pszText, char* pszError, int cchError);

// Sends the record and the algorithm text as message 2012 (the text form, without a terminating
// zero) on the account's slot. The send's answer (1 queued); -1 and nothing sent for a missing
// argument, a text the parser rejects, an account without a slot or a message the slot refused
// (logged with the type and length).
int SendOrderTagMessage(const tdBigTradeRec* pRecord, const char* pszText, const char* pszAccount);

// The one-line summary of the extension's algorithm parameters into pszOut (zero-filled first,
// at most cchOut - 1 characters). pszRoute: the route the summary names when the extension has
// no text (null: empty).
void FormatAlgoSummary(const tdOrderExtRec* pExt, char* pszOut, int cchOut, const char* pszRoute = nullptr);

// The current algorithm type text (SetCurrentAlgoTypeText, CurrentAlgoTypeText) and the layout
// look-up of a value's display text (DlxValueDisplayText) are orders/AlgoParams.h's.

// The display name of an order's algorithm strategy into pszOut (cchOut bytes; starts empty):
// from the parameter text when given ("$STRATEGYNAME", else "STRATEGY" looked up in the layout
// of the text's "_TYPE"), else from the record's strategy code, flags (552) and variant (670).
// "UNKNOWN" when the name is not found or the type is no bare file name.
void GetAlgoStrategyText(const tdBigTradeRec* pRecord, char* pszOut, int cchOut, const char* pszAlgoText);

#endif
