// The "Exercise Options" dialog (view 7782) and the "Expiration Date" dialog (view 6761), with
// the option description they show.
// Dependency rule: <windows.h> and the order records; no frame headers.
#ifndef KD_PORTFOLIO_EXERCISEDLG_H
#define KD_PORTFOLIO_EXERCISEDLG_H

#include <windows.h>
#include <stddef.h>

struct tdOrderFormRec;

// The exercise form that the page's exercise command fills before it opens the dialog
// (g_ExerciseOrderForm of the page commands): the symbol and the contract count are shown, the
// count is written back and the form sent.
tdOrderFormRec* ExerciseOrderForm();
// The modal result; 0 when the view cannot be created or shown ("Unable to display view").
int ShowExerciseDlg(HWND hParent);
LRESULT CALLBACK ExerciseDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// "SYM Mon d, yyyy $strike Call|Put (description)"; empty for a null, empty or unknown symbol
// and for an expiration whose month is not 1 to 12.
void FormatOptionDescription(const char* pszSymbol, char* pszOut, size_t cbOut);

// The chosen date (yyyymmdd), -1 when cancelled, 0 when the view cannot be shown. A key above
// 0 offers "Apply to All": later calls with the same key return that answer without asking.
int ShowExpirationDateDlg(HWND hParent, int nIgnored, int nKey);
LRESULT CALLBACK ExpirationDateDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
