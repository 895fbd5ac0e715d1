// The utilities module's trading half (GWUTIL): side, fill, order-type, spread, instrument and
// currency texts; tagged order texts; questions to the record store and the symbol table about
// one order or symbol; the downloaded-layout check; the table layout flag conversion.
// Dependency rule: includes <windows.h>, toolkit headers, the feed's and the links' headers;
// never frame or window code (callers pass windows in).
#ifndef KD_TOOLKIT_GWTRADE_H
#define KD_TOOLKIT_GWTRADE_H

#include <windows.h>

// ---- side, fill, order-type, spread, instrument and currency texts ----
enum { SIDE_BUY = 1, SIDE_SELL = 2, SIDE_SHORT = 3, SIDE_EXERCISE = 4, SIDE_SELL_BID = 5,
       SIDE_SUBMIT_BID = 6, SIDE_SUBMIT_ASK = 7, SIDE_BUY_COVER = 8 };
const char* SideName(int nSide);
bool SideActionName(int nSide, char* pszOut);            // pszOut: 16 bytes
int ParseSideText(const char* pszText);
void ParseSideLetter(const char* pszText, int* pnSide);
void SideFromFlags(bool bBuy, bool bSell, bool bShort, int* pnSide);
void FillConditionName(char* pszOut, int nCode);         // pszOut: 8 bytes
int GetOrderPriceKind(const char* pszOrderType);          // 0 none, 1 market, 2 priced
const char* CurrencyCodeName(int nCode);
// The instrument text of a product kind; the symbol text decides kinds outside the list.
const char* InstrumentKindText(int nKind, const char* pszSymbol);
bool InstrumentKindName(char* pszOut, int nSymbolIndex);  // pszOut: 16 bytes
// The symbol's currency text ("USD" ...; empty when none) into pszOut (4 bytes). With an index
// below 1 the symbol is registered first to find it. Returns the index; -1 for a null out, an
// empty symbol or a symbol that does not register.
int GetSymbolCurrency(const char* pszSymbol, char* pszOut, int nSymbolIndex);
// An option window's caption from its symbol; pszOut holds 96 bytes.
bool FormatOptionCaption(char* pszOut, int nSymbolIndex, bool bWithDescription);
void FormatOptionCaptionText(char* pszOut, const char* pszSymbol, const char* pszDescription);
// The spread kind of an algorithm parameter text ("Strategy=<n>|").
const char* SpreadKindText(const char* pszAlgoData);
void SpreadKindName(char* pszOut, const char* pszOrderNo); // pszOut: 16 bytes

// ---- tagged texts: items "name<eq>value" each ended by the separator ----
int GetTagValue(const char* pszText, char cSeparator, const char* pszName, char* pszValue,
                char cEquals, int cchValue = 256);
int GetAllTagValues(const char* pszText, char cSeparator, const char* pszName, char** ppszOut,
                    char cEquals);
int ExtractTagText(const char* pszText, char* pszOut, const char* pszName, char cStop,
                   int cchOut = 256);

// ---- prices by symbol ----
double AdjustPriceToTick(const char* pszSymbol, double dPrice, bool bUp);
double GetPriceMultiplier(int nIndex, double dDefault, double dOptionMultiplier, bool bCheckQuoteType,
                          double dQuoteTypeMultiplier, bool bUseStored);
// The valuation price of a symbol by the P&L price kind of the portfolio options: 1 last, 2 bid,
// 3 ask, 4 mid, 5 last regular-session price in session states 1 and 2 (else last), 6 the ask
// for a side of 0 or more and the bid below (contra); 0 and others the fallback price. A
// negative index registers a non-empty symbol first. With the "use KD Default" switch a price
// of 0 becomes the fallback price.
float PriceOfSymbol(const char* pszSymbol, int nIndex, int nSide, int nFlag);
// The "KD Default" price by the market session state; 0 for an index below 1.
float FallbackPriceOfSymbol(int nIndex, int nSide, int nFlag);
// The portfolio options' P&L price kind and its zero-price fallback switch (0 and off until
// the options set them).
void SetPnLPricePreference(int nKind, bool bUseDefaultWhenZero);
int GetPnLPricePreference();

// ---- record store, routes and accounts ----
bool IsPairsOrder(const char* pszOrderNo);
bool IsPairsOrderIndex(int nOrderIndex);
bool IsDeltaHedgedOrder(const char* pszOrderNo);
bool IsDeltaHedgedOrderIndex(int nOrderIndex);
bool RouteExists(int nAccountId);
// Route flags of the route table's entry for the route name (byte 3645 bit 0, byte 3644 bit 1).
// TestAccountRouteFlag0 reads the account's own route copy for an account other than the login
// account. False for a null route name or a route not found.
bool TestAccountRouteFlag0(const char* pszRoute, const char* pszAccount);
bool TestAccountRouteFlag1(const char* pszRoute);
// The accounts the login may trade: their number and the total length of their names.
int CountLoginAccounts(int* pnTotalLength);
// Appends those names to the text, each followed by the separator, within cchText bytes (the
// zero included); names that no longer fit are left out. Returns the text's new length.
int AppendLoginAccounts(char* pszText, char cSeparator, int cchText);
// The login's permission to trade several accounts (a bit the login reply keeps).
bool LoginMayTradeSeveralAccounts();
// True when "downloads\<name>" exists under the current directory; otherwise, when asked to,
// reports the missing file to the server as message 1004 on the login account's slot.
bool CheckDlxFile(const char* pszName, bool bReport, long nBuildNumber);
// The text of that report (exposed for the tests).
int FormatDlxReport(char* pszOut, int cch, const char* pszName, const char* pszDomain,
                    const char* pszAccount, const char* pszUser, long nBuildNumber);

// ---- tables ----
// The table control object of a dialog item (the item window's first extra word).
void* GetDlgItemTable(HWND hDlg, int nItem);
// Saved table layout flag words (an older bit layout) to the table's column flags.
unsigned ConvertLayoutColumnFlags(unsigned uSaved);

#endif
