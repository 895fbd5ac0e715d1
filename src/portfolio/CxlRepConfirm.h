// The cancel/replace confirmation of a pending order: the order now on the server (the row)
// beside the order the replace form makes of it.
// Dependency rule: <windows.h> and the order and portfolio row records.
#ifndef KD_PORTFOLIO_CXLREPCONFIRM_H
#define KD_PORTFOLIO_CXLREPCONFIRM_H

#include <windows.h>

struct PENDINGREC1;
struct tdOrderFormRec;

// Shows the confirmation over the owner: pszText the order's text to show (null: the row's
// algorithm text), pForm the cancel/replace form with the new values (null: the row against
// itself), pszParentText and pszPriceText texts handed on, pExtra a record handed on. True
// when the trader confirmed; false when cancelled or when the window could not open.
bool ConfirmCancelReplace(const PENDINGREC1* pRow, HWND hOwner, const char* pszText, tdOrderFormRec* pForm,
                          const char* pszParentText, const char* pszPriceText, void* pExtra);

#endif
