// The Bid/Offer ticket (the ticket itself is not built yet).
#include "orders/BidOfferTicket.h"

#include "toolkit/EventLog.h"

int OpenBidOfferTicket(HWND hWnd, tdOrderFormRec* pForm, int nMode, float fPrice)
{
    (void)hWnd;
    (void)pForm;
    LogEvent("Bid/Offer ticket mode %d at %.4f is not available", nMode, fPrice);
    return 0;
}
