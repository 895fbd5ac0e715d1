// The feed client's ties to the link layer and the windows: the host the program installs
// and the hooks of the quote pump.
// Dependency rule: includes the feed core and the link layer's headers; nothing includes this
// but the program's start-up and the feed's link tests.
#ifndef KD_FEED_FEEDLINKS_H
#define KD_FEED_FEEDLINKS_H

// Installs the program's feed host (sends on the slots, window messages, the record store's
// string pool), the feed's first dispatch in the quote pump and its pump handlers, then
// starts the feed client with SendFramedMessage. Called once at start-up in place of CspInit.
// (The frame's one-second tick calls TickFeedClock.)
int StartFeedClient();
// The spread ticket's hooks for the feed's leg notifications (a leg's underlying, a leg's option
// symbol, an unknown leg); the frame fills them, each may stay empty.
struct SpreadTicketFeedHooks {
    void (*pfnUnderlying)(int nLeg, int nUnderlying) = nullptr;
    void (*pfnLeg)(int nLeg, int nSymbol) = nullptr;
    void (*pfnLegEvent)(int nValue1, int nValue2) = nullptr;
};
extern SpreadTicketFeedHooks g_SpreadTicketFeedHooks;
// The portfolio pages' answer to a symbol's quote snapshot (its open-position sums computed
// again); the frame sets it, it may stay empty.
extern void (*g_pfnPortfolioSymbolChanged)(int nIndex);

// The link layer's master-list notice (LE_FML_NOTIFY) of the feed slot: an open slot asks for
// the fundamental master list, a closed one saves it and tells the subscribers.
void OnFeedSlotMasterList(int nSlot);

#endif
