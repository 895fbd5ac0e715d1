// The formula dialogs' entry points: Formula Select (the user formulas, edited in a working copy
// and saved to "Formula.txt" by Close) and Fetch Functions (a study function call built from
// an indicator row and the series settings, left in FormulaInsertText).
// Dependency rule: charts headers, the toolkit and the view kit; never frame headers.
#ifndef KD_CHARTS_FORMULADIALOGS_H
#define KD_CHARTS_FORMULADIALOGS_H

#include <windows.h>

// Runs Formula Select modally; 0 when it cannot be shown, else its modal result (1 Close,
// 0 Cancel).
int OpenFormulaSelect(HWND hParent);
// Runs Fetch Functions modally; nonzero when OK left the built call in FormulaInsertText.
int OpenFetchFunctions(HWND hParent);

#endif
