// The order texts of the record store's orders (the packed order-type code and its text, the
// short-sale exemption text) and the Order Details rows built from an order server's 800-byte
// trade record.
// Dependency rule: includes the order records, the feed's, the links' and the toolkit's headers;
// never frame code (callers pass their windows in).
#ifndef KD_PORTFOLIO_ORDERDETAILROWS_H
#define KD_PORTFOLIO_ORDERDETAILROWS_H

#include <stddef.h>
#include <stdint.h>

#include "orders/TradeRecords.h"

// Time in force (byte 0) of the packed order-type code.
enum {
    TYPECODE_TIF_NONE = 0, TYPECODE_TIF_DAY = 1, TYPECODE_TIF_DAY_PLUS = 2, TYPECODE_TIF_IOC = 3,
    TYPECODE_TIF_NOW = 4, TYPECODE_TIF_GTC = 5, TYPECODE_TIF_FOK = 6,
};
// Byte 1: 2 for all-or-none, else 1.
enum { TYPECODE_PLAIN = 1, TYPECODE_AON = 2 };
enum { TYPECODE_TEXT_MIN = 24 };    // TypeCodeToText writes nothing into a smaller buffer
// time in force | all-or-none byte << 8 | type number (1 to 35) << 16 | action << 24.
uint32_t MakeOrderTypeCode(int nTif, int nAon, int nType, int nAction);
// The packed order-type code of a store order record, from its time-in-force and type flags
// (byte 372), its order flags (trade 158 copy), peg flags (trade 388 copy), algorithm flags
// (trade 241 copy), peg or discretion offset, stop kinds and route text. The record keeps no
// copy of the trade record's routing flags, so no code names the XPress type (19).
struct KDF_ORDER_REC;
uint32_t GetOrderTypeCode(const KDF_ORDER_REC* pOrder);
// The code's text: "Day Limit", "GTC Mkt-Stop", "FOK Mkt", "AON ", "IOC Lmt". The text is
// emptied first; with cchText below 24 it stays empty.
void TypeCodeToText(uint32_t uCode, char* pszText, size_t cchText);
// The name of an order type number ("Limit" 1 ... "MPM-Lmt" 35); empty for 31-33 and others.
const char* OrderTypeNumberName(int nType);

// 0 empty, 1 "EXEMPT", 2 "EXEMPT 4:15 to 4am", 3 "EXEMPT 8pm to 4am", other "EXEMPT UNKNOWN".
void GetExemptText(int nCode, char* pszText);

// The Order Details row of a trade record. -1 when either pointer is missing or the symbol does
// not register; otherwise 1 when the caller's flag is 0, no account reload is under way (or the
// login protocol is version 4), the order is part filled or filled (and no cancel is asked for)
// and the order is of an earlier trading day; else 0.
int BuildDetailRowFromTrade(const tdBigTradeRec* pTrade, DETAILREC* pRow, int nFlag);

// The window's detail filter: 0 every row, 1 only rows whose status contains "Fill", 2 only rows
// whose status contains "Cancel".
enum { DETAIL_FILTER_ALL = 0, DETAIL_FILTER_FILLS = 1, DETAIL_FILTER_CANCELS = 2 };
bool DetailRowPassesFilter(const DETAILREC* pRow, int nFilter);

#endif
