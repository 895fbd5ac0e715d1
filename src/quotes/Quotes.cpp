// Temporary: without the Symbol Input dialog no symbol is chosen, so symbol commands open
// nothing yet.
#include "quotes/Quotes.h"
bool RunSymbolInput(HWND, char* pszSymbol, int cch) {
    if (cch > 0) pszSymbol[0] = 0;
    return false;
}
void FreeSymbolDefaults() {}
