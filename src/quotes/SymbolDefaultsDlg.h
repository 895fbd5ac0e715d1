// The "Symbol Defaults" dialog (view 8750, resources/symboldefaults.rc): lists the table's
// symbols, edits one record at a time and writes "Symbols.def" on OK.
// Dependency rule: includes <windows.h>; toolkit and link headers only in the .cpp.
#ifndef KD_QUOTES_SYMBOLDEFAULTSDLG_H
#define KD_QUOTES_SYMBOLDEFAULTSDLG_H

#include <windows.h>

enum {
    IDD_SYMBOL_DEFAULTS = 8750,
    IDC_SD_SYMBOL = 8752,
    IDC_SD_LIST = 8753,
    IDC_SD_DELETE = 8754,
    IDC_SD_SHARES = 8755,
    IDC_SD_DISCRETION = 8756,
    IDC_SD_PRICE_INC = 8757,
    IDC_SD_RESERVE = 8758,
    IDC_SD_SHARE_INC = 8759,
    IDC_SD_ROUTE = 8760,
    IDC_SD_ADD = 8761,
    IDC_SD_ORDER_TYPE = 8762,
    IDC_SD_RESTRICTED = 8763,
    IDC_SD_UNTRADEABLE = 8764,
    IDC_SD_ACCOUNT = 8765,
    IDC_SD_VOLUME = 8766,
    IDC_SD_MNEMONIC = 8767,
    IDC_SD_RESERVE_LABEL = 8768,
    IDC_SD_ROUTE_LABEL = 8769,
    IDM_SYMBOL_DEFAULTS_OK = 5915
};

// Runs the dialog modally over the owner: its end code, 0 when it cannot be shown (after the
// "Unable to display view" box).
int OpenSymbolDefaults(HWND hOwner);
LRESULT CALLBACK SymbolDefaultsProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Selects the first list entry beginning with the text (the blank first entry when none does):
// true when one did.
bool SelectSymbolDefaultsEntry(HWND hDlg, const char* pszText);
// Refills the order type combo with the route's order types, keeping the one shown if it can.
void FillRouteOrderTypes(HWND hDlg, const char* pszRoute);

#endif
