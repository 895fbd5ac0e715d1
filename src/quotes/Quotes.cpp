// The entry points that the frame calls.
#include "quotes/Quotes.h"

#include "quotes/SymbolInputDlg.h"
#include "toolkit/EventLog.h"

bool RunSymbolInput(HWND hParent, char* pszSymbol, int cch) {
    if (cch > 0) pszSymbol[0] = 0;
    CSymbolInputDlg dlg(hParent);
    if (dlg.DoModal() != 1 || !EnteredSymbol[0] || cch <= 0) return false;
    lstrcpynA(pszSymbol, EnteredSymbol, cch);
    return true;
}
void FreeSymbolDefaults() {}
void ReplaceQuotePage(HWND, const char* pszName) { LogEvent("Replace Quote Page: %s", pszName ? pszName : ""); }
