// How the older spread ticket's window library joins the calls of SpreadTicketOld.h, which the
// order pages link without the window: the frame installs the window's hooks at start.
// Dependency rule: <windows.h> and the ticket data.
#ifndef KD_OPTIONS_SPREADTKTHOOKS_H
#define KD_OPTIONS_SPREADTKTHOOKS_H

#include <windows.h>

struct ZedadiDivirData;

struct SpreadTktWindowHooks {
    HWND (*pfnOpen)(HWND hFrame, int nKind, void* pData) = nullptr;
    bool (*pfnFindCxlRep)() = nullptr;
    ZedadiDivirData* (*pfnDataOf)(HWND hTicket) = nullptr;
    void (*pfnApplyDefaults)(HWND hTicket, const void* pTradeDefaults, bool bOtherWindow) = nullptr;
};
void SetSpreadTktWindowHooks(const SpreadTktWindowHooks& hooks);
// A trade-defaults record applied to a ticket (its own copy; a new ticket's set-up again).
void SpreadTktApplyDefaults(HWND hTicket, const void* pTradeDefaults, bool bOtherWindow);

// The login's spread-trading right; the rights handler sets it whenever the rights arrive.
void SetSpreadTradingRight(bool bGranted);

#endif
