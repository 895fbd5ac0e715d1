// The spread ticket's entry points for outside programs (FIX-style tickets and commands).
#include "SpreadTicket.h"
#include "PaneEvent.h"

#include "SpreadTicketWnd.h"
#include "links/CmdLink.h"

int NewSprdTktFIX(const char*, int nRow)
{
    SendLinkLine(nRow, "ERRORINMSG: Spread Tkt window failed to open. Too many Spread Tickets/Kalder windows opened.");
    return 0;
}

int NewMultiSprdTktFIX(const char* pszFix, int nRow) { return NewSprdTktFIX(pszFix, nRow); }

int SendSprdTktCommand(char, const char*, int) { return -1; }

int SendSprdTktLegCommand(int, int, const char*, int) { return -1; }
