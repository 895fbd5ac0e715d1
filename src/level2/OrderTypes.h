// Order type names and price steps shared by every ticket: which order type names are priced,
// stops, pegs or discretionary, the ticket's order type number of a name, how a name is written
// into an order form, one-tick price steps, the price display code sent with an order, the price
// text parser, the symbol qualifier strip and the price error and order checks of the submit path.
// All name comparisons are exact and case-sensitive.
// Dependency rule: <windows.h>, toolkit, feed and trade defaults headers and the order records;
// never frame code (callers pass their windows in).
#ifndef KD_LEVEL2_ORDERTYPES_H
#define KD_LEVEL2_ORDERTYPES_H

#include <windows.h>
#include <stdint.h>

struct tdOrderFormRec;

// ---- order type names ----
// The ticket's order type number of a name: 1 ("LMT" or "Limit") to 35 ("MPM-Lmt"); -1 for any
// other text and for none.
int OrderTypeCode(const char* pszName);
enum { ORDER_PRICE_NONE = 0, ORDER_PRICE_MARKET = 1, ORDER_PRICE_LIMIT = 2 };
// 2 for the limit kind numbers (1, 10-17, 19, 32, 35), 1 for 2 and 34, else 0.
int OrderTypePriceKind(int nNumber);
// False for the priced types only; every other text (empty, "Limit", "Iceberg", "MOO" and
// "MOC" included) counts as market.
bool IsMarketOrderType(const char* pszName);
bool IsStopOrderType(const char* pszName);
bool IsDiscOrderType(const char* pszName);
bool IsPegOrderType(const char* pszName);   // any text beginning "Peg-"
// Writes the name's order type code into the form and ors in its type and peg flags; other
// bits stay. Non-null (the form) when the name is known; null leaves the form as it was.
// This table spells some names differently from OrderTypeCode's ("Lmt-Book", "Mkt-Stop",
// "Limit-Stop", "Mkt-Trail", "Limit-E-Stop", "Mkt-E-Stop", "Mkt-E-Trail").
tdOrderFormRec* SetOrderFormType(const char* pszName, tdOrderFormRec* pForm);

// The display list of the Level II ticket (control 9036): the label 124 and the display field
// 9035 follow the selected mode; an empty selection reads item 0. bPrimeDiscAmt: the installation
// shows "Disc Amt" on the stop label 6566 for "Prime".
void ApplyDisplayModeLabel(HWND hWnd, bool bPrimeDiscAmt);
// The same rule on a mode text, without a window: the label text to set (null: unchanged) and
// the field state (-1 unchanged, 0 disabled, 1 disabled, 2 enabled and emptied).
enum { DISPLAY_FIELD_UNCHANGED = -1, DISPLAY_FIELD_DISABLED = 0, DISPLAY_FIELD_ENABLED = 2 };
const char* DisplayModeLabel(const char* pszMode, int* pnFieldState);

// ---- offsets stored with a bias of 20 ----
enum { ORDER_OFFSET_BIAS = 20 };
// The stored form of an offset: 0 for 0, else its magnitude + 20, *pbNegative telling the sign.
double EncodeOrderOffset(double dOffset, bool* pbNegative);

// ---- price steps ----
// One tick down or up at the symbol's price. Down: a result of 0 or below is undone unless
// bAllowNonPositive.
void PriceStepDown(double* pdPrice, int nSymbolIndex, bool bAllowNonPositive);
void PriceStepUp(double* pdPrice, int nSymbolIndex);
// The tick that PriceStepDown/Up use at that price (bUp: the step above).
double PriceStepAt(double dPrice, int nSymbolIndex, bool bUp);
// Steps a price text once for the symbol (pszPrice holds at least 32 bytes). nSideKind: 1 the
// ask, 2 and 3 the bid, other the last, when an empty or zero price starts from the quote;
// bStepFromQuote then steps that price once down.
void BumpPriceText(const char* pszSymbol, char* pszPrice, bool bUp, int nSideKind, bool bStepFromQuote);

// Sets the default price increment of a window's own trade defaults copy (never the program-wide
// record) to the symbol's decimal increment.
struct TradeDefaults;
void UpdatePriceIncrement(TradeDefaults* pWindowDefaults, int nSymbolIndex);

// ---- price display code of an order ----
// The symbol's price display code to send with an order: 0 for a negative index; the fraction
// code's low four bits name the tick's power of two when the symbol's minimum tick is one of
// 1/2 .. 1/256.
int OrderPriceFormat(int nSymbolIndex);
// The rule itself, on a display code and a minimum tick.
int OrderPriceFormatCode(uint32_t uCode, double dMinTick);
// The symbol's minimum tick (a double of its extended quote record); 0 when the symbol table
// does not know it.
double SymbolMinimumTick(int nSymbolIndex);

// ---- price texts ----
// Splits a price text (at most 39 characters, blanks trimmed) into its whole part and a
// seven-digit fraction ("12.5": 12 and 5000000; "-0.25": 0 and -2500000). Digits past the
// seventh are dropped. Returns the fraction.
int32_t ParsePriceParts(const char* pszText, int32_t* pnWhole, int32_t* pnFraction);
// The same into the form's two tail integers (whole part first). Returns the fraction.
int32_t ParsePriceText(const char* pszText, tdOrderFormRec* pForm);
// Removes every occurrence of the character in place (NUL: unchanged).
char* RemoveCharFromText(char* pszText, char c);
// Drops a ".N" / ".M" qualifier (either case) that ends the text or is followed by ".".
char* StripSymbolQualifier(char* pszSymbol);

// ---- reports and checks of the submit path ----
enum { PRICE_ERR_NONE = 0, PRICE_ERR_CHARACTER = 1, PRICE_ERR_FRACTION = 2, PRICE_ERR_DECIMAL = 3 };
// True for code 0; otherwise the warning of the code and false.
bool ReportPriceError(HWND hWnd, int nCode);
// The first warning line of a price error code ("" for codes without a text).
const char* PriceErrorText(int nCode);
// Reads the peg difference of the Level II window's stop field 6565 into the form's offset
// (bias 20, the negative-offset flag for a negative value); a disabled field stores 0. 1 on
// success, 0 after the warning.
int ReadPegDifference(HWND hWnd, int nSymbolIndex, tdOrderFormRec* pForm);
// Shows the account or login refusal (both lines also logged); returns the dialog's end code.
int CheckTradeAccountLogin(HWND hOwner, const char* pszAccount);
// 1 when the user stops an order that has an order pending on the other side, else 0.
int WarnOppositeSidePending(const tdOrderFormRec* pForm);

#endif
