// Short texts of an order for the order pages, the order details rows, the batch monitor and the
// account monitor (time in force and type, status, side); the "DETAILFEED:" line of an order
// details row for the command link's clients; order forms spawned from a page row; the name of a
// spread template file.
// Dependency rule: includes the order records, the links' and the toolkit's headers; never frame
// or window code.
#ifndef KD_PORTFOLIO_ORDERTEXTS_H
#define KD_PORTFOLIO_ORDERTEXTS_H

#include <stddef.h>

#include "orders/TradeRecords.h"

struct ORDERSREC1;

// The time-in-force prefix and order type of the record ("GTC LMT-INV", "Day+ Disc-Lmt",
// "IOC Mkt", "Day Limit-Stop"), at most cchOut - 1 characters. The extended stop kind is the
// big record's, so the record passed is the whole 800-byte one.
void GetTradeTypeText(const tdBigTradeRec* pTrade, char* pszOut, size_t cchOut);
// "Confirmed", "Part Fill", "Filled" ... (at most 10 characters and the zero); "?????" for a code
// the table lacks. 1 for "Part Fill", 2 for "Filled", else 0; 0 and nothing written when either
// pointer is missing.
int GetTradeStatusText(const tdTradeRec* pTrade, char* pszOut);
// The same table by code (the status byte read as signed: 0xFF is -1, "Placed").
int StatusCodeToText(int nStatus, char* pszOut);
// "BUY", "SELL", "SHORT" for action 1, 2, 3; otherwise empty. Nothing without both pointers.
void GetActionText(const tdTradeRec* pTrade, char* pszOut);
const char* ActionCodeText(int nAction);

// The "DETAILFEED:" line of an order details row into the buffer (2,048 bytes are enough for
// any row); the line's length, or -1 when it did not fit.
enum { DETAIL_FEED_LINE_MAX = 2048 };
int FormatDetailFeedLine(const DETAILREC* pRow, char* pszOut, size_t cchOut);
// The line to the command link's clients that started the detail feed (the link adds CR LF).
void SendDetailFeedLine(const DETAILREC* pRow);

// A ticket's order form from an Orders page row ("Spawn Order Ticket"): the form is cleared, then
// filled from the row's quantity, route, symbol, price and type texts (and, for the "VASK" route,
// its algorithm times, rate, mode and strategy).
void BuildOrderFormFromOrderRow(const ORDERSREC1* pRow, tdOrderFormRec* pForm);
// The mode code of a spawned form's mode text: "Norm" 0, "Pass" 5, "Aggr" 10 (as the order
// record's algorithm mode byte); -1 for another text.
int AlgoModeFromText(const char* pszMode);

// The complex order text record of a spread order: its text at byte 32 is the key of the
// template file "~<key>-<domain>.dat", whose name text (31 characters) is written at its start.
struct tdComplexOrderTextRec {
    char szName[32];            // 0: the template's name, written here
    char szKey[64];             // 32: the file key
};
// True when the template file exists and was read. A key or domain that would make the name
// anything but a bare file name of the installation folder gives "UNKNOWN" and false.
bool ReadSpreadTemplateName(tdComplexOrderTextRec* pRec);

#endif
