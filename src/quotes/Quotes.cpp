// The entry points that the frame calls.
#include "quotes/Quotes.h"

#include "quotes/QuotePage.h"
#include "quotes/SymbolInputDlg.h"

bool RunSymbolInput(HWND hParent, char* pszSymbol, int cch) {
    // The buffer is emptied before the dialog runs, so a cancelled or blank entry leaves an empty
    // string and not the caller's old text.
    if (cch > 0) pszSymbol[0] = 0;
    CSymbolInputDlg dlg(hParent);
    if (dlg.DoModal() != 1 || !EnteredSymbol[0] || cch <= 0) return false;
    lstrcpynA(pszSymbol, EnteredSymbol, cch);
    return true;
}
void ReplaceQuotePage(HWND, const char* pszName) { OpenPageFromCombo(pszName); }
