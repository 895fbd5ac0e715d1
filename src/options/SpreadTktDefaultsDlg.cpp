// The older spread ticket's "Setup Trade Defaults": the program's trade defaults dialog over the
// ticket's own record, whose OK applies the record to the open windows and saves it.
#include "options/SpreadTktWnd.h"

#include "defaults/TdDialog.h"
#include "defaults/TradeDefaults.h"
#include "toolkit/ToolkitHost.h"

int RunSpreadTktDefaultsDialog(HWND hTicket, TradeDefaults* pRecord, const char* pszTitle)
{
    if (!pRecord)
        return 0;
    CTradeDefaultsDlg dlg(hTicket);
    TradeDefaultsDlgInit(&dlg, pRecord, g_Host.nInstallType, hTicket, pszTitle, false);
    const INT_PTR n = dlg.DoModal(hTicket, 0, 0);
    if (n == 1)
        TradeDefaultsAssign(pRecord, TdDlgResult(&dlg));
    TradeDefaultsDlgFree(&dlg);
    return (int)n;
}
