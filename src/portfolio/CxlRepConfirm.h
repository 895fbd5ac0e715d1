// The cancel/replace confirmation of a pending order: the order now on the server (the row)
// beside the order the replace form makes of it.
// Dependency rule: <windows.h> and the order and portfolio row records.
#ifndef KD_PORTFOLIO_CXLREPCONFIRM_H
#define KD_PORTFOLIO_CXLREPCONFIRM_H

#include <windows.h>

struct PENDINGREC1;
struct tdOrderFormRec;
struct ZedadiDivirData;

// Shows the confirmation over the owner: pszText the order's text to show (null: the row's
// algorithm text), pForm the cancel/replace form with the new values (null: the row against
// itself), pszParentText and pszPriceText texts handed on, pExtra a record handed on. An empty
// price text of a known symbol becomes the form's price, for a market form the ask (a buy) or
// the bid (a sell). True when the trader confirmed; false when cancelled (logged "Select
// Cancel at Confirmation Box") or when the window could not open (told in a box).
bool ConfirmCancelReplace(const PENDINGREC1* pRow, HWND hOwner, const char* pszText, tdOrderFormRec* pForm,
                          const char* pszParentText, const char* pszPriceText, void* pExtra);

// The spread order's confirmation ("[SPREAD]") with the same three ends.
bool ConfirmSpreadCancelReplace(HWND hOwner, ZedadiDivirData* pOrder, double dOldPrice);
// A confirmation's end: 1 confirmed (true), 2 cancelled (logged), 0 not opened (told).
bool ConfirmReplaceOutcome(HWND hOwner, int nResult);

#endif
