// The Option Analysis window (dialog view 3400), so far only the frame around its order entry
// pane (control 7700): it configures the pane, confirms the orders the pane announces and passes
// the window's commands on to it. The chain and pricing come later.
// Dependency rule: <windows.h>, the orders and defaults headers; never frame headers.
#ifndef KD_OPTIONS_OPTIONANALYSIS_H
#define KD_OPTIONS_OPTIONANALYSIS_H

#include <windows.h>

enum { IDD_OPTION_ANALYSIS = 3400, IDC_OA_ORDER_ENTRY = 7700, IDC_OA_SYMBOL = 7701 };

class COrderEntry;

// Builds the window's dialog inside a host view window (a placeholder view of type 20) and shows
// the symbol (may be null or empty) in its order entry pane. Returns the dialog, null when the
// template could not be made.
HWND AttachOptionAnalysisPage(HWND hHost, const char* pszSymbol);
// The dialog and pane of a host made by AttachOptionAnalysisPage (null when none).
HWND OptionAnalysisDialog(HWND hHost);
COrderEntry* OptionAnalysisPane(HWND hDialog);

#endif
