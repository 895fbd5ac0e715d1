// Temporary: the least cancel/replace confirmation of the portfolio until the fill reports and
// pending hot buttons are built: the replacing row is the row with the form's quantity, side,
// price and type, and the confirmation runs over it.
#include "portfolio/CxlRepConfirm.h"

#include <stdio.h>
#include <string.h>

#include "orders/CxlRepConfirmDlg.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

bool ConfirmCancelReplace(const PENDINGREC1* pRow, HWND hOwner, const char* pszText, tdOrderFormRec* pForm,
                          const char* pszParentText, const char* pszPriceText, void*)
{
    if (!pRow) return false;
    PENDINGREC1 replacing = *pRow;
    if (pForm) {
        replacing.Common.nPending = pForm->nShares;
        if (pForm->bAction) replacing.Common.nActionCode = pForm->bAction;
        if (pForm->bOrderType == ORDER_TYPE_MKT) snprintf(replacing.Common.szPrice, sizeof replacing.Common.szPrice, "MKT");
        else if (pszPriceText && *pszPriceText) snprintf(replacing.Common.szPrice, sizeof replacing.Common.szPrice, "%s", pszPriceText);
        else snprintf(replacing.Common.szPrice, sizeof replacing.Common.szPrice, "%.2f", (double)pForm->fPrice);
    }
    char szParent[128] = "";
    if (pszParentText) snprintf(szParent, sizeof szParent, "%.127s", pszParentText);
    CCxlRepConfirmDlg dlg(hOwner, &replacing, pRow, pForm, pszText ? pszText : pRow->pszAlgoText);
    switch (dlg.DoModal()) {
    case 1: return true;
    case 0:
        ShowMessageBox(hOwner,
                       "Your Order did Not get Updated.\n\nAnother popup window is open preventing the\nConfirmation Box "
                       "from opening.\n\nPlease close the open popup window before continuing.",
                       "Unable to Open Confirmation Box", MB_OK | MB_ICONWARNING);
        return false;
    default:
        LogEvent("Select Cancel at Confirmation Box");
        return false;
    }
}
