// The quantity and price rules every order path applies before it asks or confirms anything, and
// the last guard of the functions that queue an order message. A quantity is a whole number above
// 0 that the order record's shares field holds read as a signed 32-bit value (at most
// ORDER_MAX_SHARES); a price is a number typed in full (letters never fall back to another price).
// Dependency rule: the C runtime and the order records (OrderInput.cpp: the readers); the
// toolkit's event log (OrderGuard.cpp: the guard).
#ifndef KD_ORDERS_ORDERGUARD_H
#define KD_ORDERS_ORDERGUARD_H

#include <stddef.h>
#include <stdint.h>

#include "orders/TradeRecords.h"

// The largest quantity an order record carries: its shares field read as signed 32 bits.
const int32_t ORDER_MAX_SHARES = 2147483647;

// Why a quantity text was refused.
enum { ORDER_QTY_OK = 0, ORDER_QTY_NOT_WHOLE = 1, ORDER_QTY_NOT_POSITIVE = 2, ORDER_QTY_TOO_LARGE = 3 };
// Reads a quantity text (blanks around it allowed, an optional sign, digits only otherwise):
// ORDER_QTY_OK with the value, else the reason (the value then 0).
int ReadOrderQuantity(const char* pszText, int32_t* pnOut);
// The same rule for a quantity already read as a number.
int CheckOrderQuantity(long long nShares);
// The first line of the refusal of a quantity, in the ticket's words for the field ("Volume",
// "Size", "Shares"): "<field> contains an invalid entry.", "<field> must be greater than zero." or
// "<field> is larger than an order can carry.". The second line is ORDER_REFUSAL_LINE2.
void OrderQuantityRefusal(int nReason, const char* pszField, char* pszOut, size_t cchOut);
extern const char ORDER_REFUSAL_LINE2[];   // "Please correct and resubmit order."

// Reads a price text: digits with at most one '.', blanks around them, a leading '-' only when
// bNegative; false for letters, exponents, a second point or nothing but blanks.
bool ReadOrderPriceText(const char* pszText, bool bNegative, double* pdOut);

// The last guard of a send function: false, with one event-log line naming the path, when the
// shares read as signed 32 bits are not above 0 or a price is not a finite number.
bool OrderSendAllowed(const char* pszPath, int64_t nShares, double dPrice, double dStopPrice);
// The same over an order record (its shares, price and stop price).
bool OrderRecordSendAllowed(const char* pszPath, const tdTradeRec* pRecord);

#endif
