// PoolpaneDLL: the account allocation library. The host opens the Account Allocations window
// through these exports, hands it the allocation server's messages, and sends what it sends
// through the host's callback. Exports and callbacks are C functions of the C calling
// convention, exported undecorated (PoolpaneDLL.def).
// Dependency rule: KdMfc, the table control (its own copy, classes local to this library), Win32;
// nothing of the main program.
#ifndef POOLPANE_H
#define POOLPANE_H

#include <windows.h>
#include <stdint.h>

#ifdef POOLPANE_BUILD
#define POOLPANE_API __declspec(dllexport)
#else
#define POOLPANE_API __declspec(dllimport)
#endif

extern "C" {
// Sends one server message (type, body length, body); the fourth argument is always 0.
typedef int(__cdecl* SendServerMsgCallback)(int nType, int nLength, const void* pBody, int nReserved);
// The host's flag byte of an account (kept, never called).
typedef int(__cdecl* AccountFlagsCallback)(const char* pszAccount);
// 1 just before a message box of the Account Allocations window opens, 0 just after it closed.
typedef void(__cdecl* ModalStateCallback)(int nOn);

POOLPANE_API void __cdecl AccountAllocations(HWND hParent, const char* pszDomain, const char* pszAccount,
                                             SendServerMsgCallback pfnSend, AccountFlagsCallback pfnFlags,
                                             ModalStateCallback pfnModal);
POOLPANE_API int __cdecl UnloadPoolpane();
POOLPANE_API int __cdecl UnloadAccAllocSetup();
// One whole message as received: u16 type (bit 0x8000 ignored), u16 body length, the body.
POOLPANE_API void __cdecl TranslatePoolpaneMsg(const void* pMessage);
// The body of one 672, followed by a NUL; nothing happens when bFlag is 0.
POOLPANE_API void __cdecl ProcessMsg672Rec(const void* pBody, uint8_t bFlag);
POOLPANE_API uint32_t __cdecl EnableFeaturesByServerDomain(uint32_t nMask);
POOLPANE_API uint8_t __cdecl fnCanOnlyAllocDefaults(uint8_t bFlag);
}

#endif
