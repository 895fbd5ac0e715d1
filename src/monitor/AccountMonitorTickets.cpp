// Order tickets from the Account Monitor's rows: the order-ticket menu entries in a table's popup
// menu, and a ticket (or the Level II window) opened from the chosen entry with the row's
// symbol, quantity, account and action.
#include "monitor/AccountMonitorWindow.h"

#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "level2/Level2Window.h"
#include "monitor/AccountMonitor.h"
#include "orders/OtMenus.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/GwUtil.h"

// Clears the table's menu before filling it, so entries do not pile up from one call to the next.
// The ticket entries come first, then the table's own items.
void BuildTicketPopupMenu(HWND, tdWinTableRec* t, int nTableId, int nFlags)
{
    if (!t)
        return;
    WtClearMenu(t);
    // Bit 0x8 is enough whatever else is set, but 0x70 must match exactly: 0x78 passes through its
    // 0x8 bit, 0x30 does not.
    if ((nFlags & 0x8) || nFlags == 0x70) {
        const int n = GetOtMenuCount();
        for (int i = 0; i < n; ++i) {
            char sz[32] = "";
            // An entry without text is skipped, yet the ids of later entries still follow their
            // index, so entry 3 keeps id ACCMON_TICKET_MENU_FIRST + 3.
            if (GetOtMenuItemText(i, sz, sizeof sz) > 0)
                WtAddMenuItem(t, 0, MF_STRING, ACCMON_TICKET_MENU_FIRST + i, sz);
        }
        WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    }
    AddAccMonTableItems(t, nTableId, nFlags);
}

bool OpenTicketFromRow(tdWinTableRec* t, const char* pszSymbol, int nQuantity, int nMenuId, const char* pszStage,
                       const char* pszAccount, int nAction, int nExtra, int nTicketFlags, tdOrderFormRec* pFormOut)
{
    if (!t || !pszSymbol || !*pszSymbol)
        return false;
    // With 5 entries the accepted ids run from ACCMON_TICKET_MENU_FIRST to
    // ACCMON_TICKET_MENU_FIRST + 4.
    const bool bOtEntry = nMenuId >= ACCMON_TICKET_MENU_FIRST && nMenuId < ACCMON_TICKET_MENU_FIRST + GetOtMenuCount();
    if (!bOtEntry && nMenuId != ACCMON_ORDER_TICKET)
        return false;
    char szSymbol[32];
    lstrcpynA(szSymbol, pszSymbol, sizeof szSymbol);
    const int nIndex = SubscribeSymbol(szSymbol);
    if (nIndex <= 0)
        return false;
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    // The buffer has been through SubscribeSymbol, so it is filled again from the caller's symbol
    // before being truncated.
    lstrcpynA(szSymbol, pszSymbol, sizeof szSymbol);
    TruncateSymbol(szSymbol);
    lstrcpynA(f.szSymbol, szSymbol, sizeof f.szSymbol);
    // The price starts 0.02 above the ask: an ask of 10.00 gives 10.02.
    f.fPrice = GetEffectiveAsk(nIndex) + 0.02f;
    lstrcpynA(f.szRoute, "INCA", sizeof f.szRoute);
    // The form takes the size without its sign, so -300 becomes 300; the position row below keeps
    // -300.
    f.nShares = abs(nQuantity);
    if (pszStage && *pszStage)
        lstrcpynA(f.szStageText, pszStage, 20);
    f.bAction = static_cast<uint8_t>(nAction);
    if (pszAccount && *pszAccount)
        lstrcpynA(f.szAccount, pszAccount, sizeof f.szAccount);
    if (nExtra >= 0)
        f.nParentNumber = nExtra;
    // Filled before anything opens, so the caller has the form even if opening fails. The earlier
    // returns leave it untouched.
    if (pFormOut)
        *pFormOut = f;
    if (nMenuId == ACCMON_ORDER_TICKET)
        return OpenLevel2ForWorkOrder(nullptr, &f) != nullptr;
    // The entry is identified by its text in the table's menu, so that menu must still hold the
    // entries when the choice is handled.
    char szName[OT_NAME_CHARS] = "";
    if (WtGetMenuItemText(t, 0, nMenuId, szName, sizeof szName) < 0 || !szName[0])
        return false;
    OtPositionRow row;
    memset(&row, 0, sizeof row);
    lstrcpynA(row.szSymbol, szSymbol, sizeof row.szSymbol);
    row.nQuantity = nQuantity;
    return TicketFromMenuItem(szName, &f, nTicketFlags, &row, pFormOut) != 0;
}

// Uses the row of the table's last event cell. The order number serves as the stage text, and the
// non-working leaves as nExtra.
bool OpenTicketFromPendingRow(tdWinTableRec* t, int nMenuId, tdOrderFormRec* pFormOut)
{
    if (!t || t->eventCell.row < 0)
        return false;
    PENDINGREC1 r;
    memset(&r, 0, sizeof r);
    if (WtDo(t, WT_ROW_READ, t->eventCell.row, &r) < 0)
        return false;
    const tdOrderRowCommon& c = r.Common;
    return OpenTicketFromRow(t, c.pszSymbol, c.nShares, nMenuId, c.szOrderNo, c.pszAccount, c.nActionCode,
                             c.nNonWorkingLeaves, GetOrderRouteBits(&c), pFormOut);
}
