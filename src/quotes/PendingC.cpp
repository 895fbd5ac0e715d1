// Temporary: the least forms of the page window's and the rows' functions that the settings and
// the table events call, until those land. A page here is any window whose data record is
// attached with PendingCAttachPage; its table is its child 1000.
#include "quotes/QuotePage.h"

namespace {
const char kPageProp[] = "KdPendingQuotePage";
tdViewParamsRec s_aDefaults[2][2];   // [kind][built-in]
} // namespace

char g_szCurrentPageName[30];
int g_nPageOpenMode;
HWND g_hRememberedPageWindow;
int g_nCurrentQuoteKind;

void PendingCAttachPage(HWND hPage, tdViewDataRec* pData)
{
    if (pData) SetPropA(hPage, kPageProp, pData);
    else RemovePropA(hPage, kPageProp);
}

tdViewDataRec* QuotePageData(HWND hPage)
{
    return hPage ? static_cast<tdViewDataRec*>(GetPropA(hPage, kPageProp)) : nullptr;
}

tdViewSettingsRec* QuotePageSettings(HWND hPage)
{
    tdViewDataRec* d = QuotePageData(hPage);
    return d ? d->pSettings : nullptr;
}

tdViewParamsRec* QuotePageParams(HWND hPage)
{
    tdViewDataRec* d = QuotePageData(hPage);
    return d ? static_cast<tdViewParamsRec*>(d->pParams) : nullptr;
}

int QuotePageKind(HWND hPage)
{
    tdViewDataRec* d = QuotePageData(hPage);
    return d && (d->nViewType == 0 || d->nViewType == 1) ? d->nViewType : -1;
}

HWND QuotePageTable(HWND hPage) { return QuotePageData(hPage) ? GetDlgItem(hPage, IDC_QP_TABLE) : nullptr; }

HWND QuotePageOfTable(HWND hTable)
{
    HWND hPage = hTable ? GetParent(hTable) : nullptr;
    return QuotePageData(hPage) ? hPage : nullptr;
}

bool QuotePageShowsChart(HWND hPage)
{
    tdViewParamsRec* p = QuotePageParams(hPage);
    return p && p->nChartPosition != 0;
}

tdViewParamsRec* QuotePageDefaultBlock(int nKind, bool bBuiltIn)
{
    return nKind == 0 || nKind == 1 ? &s_aDefaults[nKind][bBuiltIn ? 1 : 0] : nullptr;
}

void UpdateQuotePageTitle(HWND) {}
int HandleQuotePageCommand(HWND, int) { return 0; }
void RestoreBottomTabs(HWND, const char*, const char*, int) {}

int __cdecl UpdateQuotePageRow(intptr_t, int, int, int) { return 0; }
void LoadDynHeaderSelection(HWND, HWND, int) {}
void RequestRowSisFields(HWND, HWND, int, int, int) {}
