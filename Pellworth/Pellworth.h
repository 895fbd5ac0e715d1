// Pellworth: the work-order window of OMS mode 1 (the firm's work orders as family trees beside
// the orders placed under them, their entry, clipboard, moves and deletes). The host drives it
// through these exports, each run with this library's resources current.
// Dependency rule: BRHTControls, KdMfc, Quellstore, BRHTDatabase, Win32; nothing of the main
// program (the host reaches in through the callbacks).
#ifndef PELLWORTH_H
#define PELLWORTH_H

#include <windows.h>

#include "quellstore.h"

#ifdef PELLWORTH_BUILD
#define PELLW_API __declspec(dllexport)
#else
#define PELLW_API __declspec(dllimport)
#endif

// The host's order-ticket menu: the name of entry i; the number of entries (the last one is the
// host's setup entry); a ticket of entry name for the given work orders.
typedef int (*TicketMenuNameCallback)(int nIndex, char* pszName);
typedef int (*TicketMenuCountCallback)();
typedef void (*OpenTicketCallback)(char* pszName, int nCount, tdWorkOrderRec* pRecs);
typedef int (*SendPortMsgCallback)(unsigned short nType, unsigned short nLength, char* pBody, int nPort);
typedef void (*SpareCallback)();
// The order types of a route, separated by ',', ';' or '|'; above 0 when text was supplied.
typedef int (*RouteOrderTypesCallback)(const char* pszRoute, char* pszOut, int nSize);
// The selected work order's symbol for the host's windows of a link group (id 0 unless linked
// with the work order).
typedef int (*OpenSymbolCallback)(const char* pszSymbol, char chLinkGroup, long nWorkOrderId);

extern "C" {
PELLW_API void PELLW_SetConfigurationFile(const char* pszFile);
PELLW_API int PELLW_SetContextCallbacks(TicketMenuNameCallback pfnName, TicketMenuCountCallback pfnCount,
                                        OpenTicketCallback pfnOpen, SendPortMsgCallback pfnSend,
                                        SpareCallback pfnSpare);
PELLW_API int PELLW_SetSysCallbacks(RouteOrderTypesCallback pfnRoute, OpenSymbolCallback pfnSymbol,
                                    RouteOrderTypesCallback pfn3, RouteOrderTypesCallback pfn4,
                                    RouteOrderTypesCallback pfn5);
PELLW_API HWND PELLW_ShowWin(HWND hParent, tdDbase* pWorkOrders, tdDbase* pOrders);
PELLW_API void PELLW_KillWin();
PELLW_API void PELLW_ClearAccountList();
PELLW_API void PELLW_AddToAccountList(const char* pszAccount);
PELLW_API void WO_SetUserInfo(const char* pszEnterDomain, const char* pszEnteredBy, const char* pszAccount);
}

#endif
