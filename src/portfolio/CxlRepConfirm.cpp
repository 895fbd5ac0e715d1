// The cancel/replace confirmation of a pending order: the order now on the server beside the
// order the replace form makes of it, and the three ends every confirmation of a replace has
// (confirmed; cancelled, logged; not opened, told).
#include "portfolio/CxlRepConfirm.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "orders/ConfirmKinds.h"
#include "orders/CxlRepConfirmDlg.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

namespace {

// The row's symbol in the feed's table, or 0.
int RowSymbolIndex(const PENDINGREC1& r)
{
    if (IsSymbolIndex(r.Common.iSymId))
        return r.Common.iSymId;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", r.Common.pszSymbol ? r.Common.pszSymbol : "");
    return sz[0] ? LookupSymbolIndex(sz, 0) : 0;
}

void PriceText(int nSymbol, float fValue, char* pszOut, size_t cchOut)
{
    char sz[64] = "";
    if (uint32_t uFormat = SymbolPriceFormat(nSymbol)) WtFormatNumber(sz, fValue, (int)uFormat);
    else snprintf(sz, sizeof sz, "%.4f", (double)fValue);
    snprintf(pszOut, cchOut, "%s", sz);
}

} // namespace

bool ConfirmReplaceOutcome(HWND hOwner, int nResult)
{
    switch (nResult) {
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

bool ConfirmCancelReplace(const PENDINGREC1* pRow, HWND hOwner, const char* pszText, tdOrderFormRec* pForm,
                          const char* pszParentText, const char* pszPriceText, void*)
{
    if (!pRow) return false;
    char szPrice[32] = "";
    if (pszPriceText) snprintf(szPrice, sizeof szPrice, "%s", pszPriceText);
    // A known symbol: the price shown is the form's, or for a market form the price the order
    // would meet now (the ask for a buy, the bid for a sell); it fills an empty price text.
    const int nSymbol = RowSymbolIndex(*pRow);
    if (pForm && IsSymbolIndex(nSymbol) && !szPrice[0]) {
        float f = pForm->fPrice;
        if (pForm->bOrderType == ORDER_TYPE_MKT)
            f = pRow->Common.nActionCode == ACTION_BUY ? GetEffectiveAsk(nSymbol) : GetEffectiveBid(nSymbol);
        PriceText(nSymbol, f, szPrice, sizeof szPrice);
    }
    PENDINGREC1 replacing = *pRow;
    if (pForm) {
        replacing.Common.nPending = pForm->nShares;
        if (pForm->bAction) replacing.Common.nActionCode = pForm->bAction;
        if (strncmp(pRow->Common.szPrice, "MKT", 3) == 0 && pForm->bOrderType == ORDER_TYPE_MKT)
            snprintf(replacing.Common.szPrice, sizeof replacing.Common.szPrice, "MKT");
        else if (szPrice[0])
            snprintf(replacing.Common.szPrice, sizeof replacing.Common.szPrice, "%s", szPrice);
        else if (pForm->bOrderType == ORDER_TYPE_MKT)
            snprintf(replacing.Common.szPrice, sizeof replacing.Common.szPrice, "MKT");
        else
            snprintf(replacing.Common.szPrice, sizeof replacing.Common.szPrice, "%.2f", (double)pForm->fPrice);
    }
    // The window has no parent-text row (no caller has a parent text to give yet).
    (void)pszParentText;
    CCxlRepConfirmDlg dlg(hOwner, &replacing, pRow, pForm, pszText ? pszText : pRow->pszAlgoText);
    return ConfirmReplaceOutcome(hOwner, dlg.DoModal());
}

bool ConfirmSpreadCancelReplace(HWND hOwner, ZedadiDivirData* pOrder, double dOldPrice)
{
    CSpreadCxlConfirmDlg dlg(hOwner, pOrder, dOldPrice, -1);
    return ConfirmReplaceOutcome(hOwner, dlg.DoModal());
}
