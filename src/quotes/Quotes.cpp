// Temporary: without the Symbol Input dialog no symbol is chosen, so symbol commands open
// nothing yet.
#include "quotes/Quotes.h"

#include "toolkit/EventLog.h"

bool RunSymbolInput(HWND, char* pszSymbol, int cch) {
    if (cch > 0) pszSymbol[0] = 0;
    return false;
}
void FreeSymbolDefaults() {}
void ReplaceQuotePage(HWND, const char* pszName) { LogEvent("Replace Quote Page: %s", pszName ? pszName : ""); }
