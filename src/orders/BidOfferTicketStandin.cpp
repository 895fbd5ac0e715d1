// Temporary: the Bid/Offer ticket's entry over the process-wide form, until the ticket is
// built. It shows nothing and answers as if the trader pressed OK on the form as filled.
#include "orders/BidOfferTicket.h"
#include "orders/CxlRep.h"

#include <stdio.h>

#include "toolkit/EventLog.h"

int OpenBidOfferTicket(HWND, int nMode, const char* pszOrderNo, int, char* pszPrice)
{
    LogEvent("Bid/Offer ticket mode %d for Order No %s is not available", nMode, pszOrderNo ? pszOrderNo : "");
    if (pszPrice)
        snprintf(pszPrice, 20, "%0.4f", (double)g_BidOfferForm.fPrice);
    return 1;
}
