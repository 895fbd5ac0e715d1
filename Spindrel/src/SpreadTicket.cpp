// Temporary entry points of the spread ticket: no spread ticket window can open yet (the
// Spindrel window, built on the same class, answers the profile record).
#include "SpreadTicket.h"
#include "PaneEvent.h"

#include "SpreadTicketWnd.h"
#include "links/CmdLink.h"

HWND OpenSpreadTicket(HWND, int, int) { return nullptr; }

HWND GetActiveSpreadTicket() { return nullptr; }

HWND OpenCxlRepSpreadTicket(HWND, int, const char*) { return nullptr; }

int NewSprdTktFIX(const char*, int nRow)
{
    SendLinkLine(nRow, "ERRORINMSG: Spread Tkt window failed to open. Too many Spread Tickets/Kalder windows opened.");
    return 0;
}

int NewMultiSprdTktFIX(const char* pszFix, int nRow) { return NewSprdTktFIX(pszFix, nRow); }

int SendSprdTktCommand(char, const char*, int) { return -1; }

int SendSprdTktLegCommand(int, int, const char*, int) { return -1; }
bool ReadSpreadTicketProfileRecord(HWND hWnd, void* pTradeDefaults)
{
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(hWnd);
    if (!p || !pTradeDefaults)
        return false;
    return TradeDefaultsCopy(static_cast<TradeDefaults*>(pTradeDefaults), &p->m_TradeDefaults);
}
