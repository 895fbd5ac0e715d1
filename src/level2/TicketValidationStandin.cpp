// The expiration date dialog of GTC orders, least form until the portfolio side's dialog lands:
// a two-line question whose OK keeps the form's date (or the preset date of a spawned ticket)
// and whose Cancel cancels the order.
#include "level2/TicketValidation.h"

#include "toolkit/MsgBox.h"

int ShowExpirationDateDlg(HWND hOwner, int nDate, int)
{
    SetSystemMessageLine(g_szSysMsgLine1, "Good Till Cancel Order");
    SetSystemMessageLine(g_szSysMsgLine2, "Keep the order until it is cancelled?");
    if (ShowSystemMessage(hOwner, 1, hOwner) != 1)
        return -1;
    return g_nPresetExpirationDate ? g_nPresetExpirationDate : nDate;
}
