// Temporary: the cancel/replace confirmation until its window is built: a Yes/No of the row.
#include "orders/CxlRep.h"

#include <stdio.h>
#include <string.h>

#include "portfolio/PortfolioRows.h"
#include "toolkit/MsgBox.h"

// Puts one pending order row into a Yes/No question and returns non-zero for Yes alone; a null row
// counts as No without asking.
int ConfirmCancelReplace(const PENDINGREC1* pRow, HWND hWnd, const char*, const tdOrderFormRec*, const char* pszTimeInForce)
{
    if (!pRow)
        return 0;
    const tdOrderRowCommon& c = pRow->Common;
    char sz[256];
    // snprintf stops at the buffer's end, so long texts shorten the question, never overrun it.
    snprintf(sz, sizeof sz, "Cancel/Replace Order No %.20s\n%s %ld %s %s %.16s%s%s?", c.szOrderNo, c.pszAction ? c.pszAction : "",
             (long)c.nPending, c.pszSymbol ? c.pszSymbol : "", c.pszType ? c.pszType : "", c.szPrice,
             pszTimeInForce ? " " : "", pszTimeInForce ? pszTimeInForce : "");
    return ShowMessageBox(hWnd, sz, "Cancel/Replace", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
