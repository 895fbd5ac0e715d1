// The Bid/Offer ticket (the ticket itself is not built yet).
#include "orders/BidOfferTicket.h"

#include "toolkit/EventLog.h"

tdOrderFormRec g_BidOfferForm;
tdOrderExtRec g_BidOfferExt;

int OpenBidOfferTicket(HWND hWnd, tdOrderFormRec* pForm, int nMode, float fPrice)
{
    (void)hWnd;
    (void)pForm;
    // Until the ticket exists its caller goes on with the form as it was (a missing stop price is
    // then told to the trader by the caller).
    LogEvent("Bid/Offer ticket mode %d at %.4f is not available", nMode, fPrice);
    return 1;
}
