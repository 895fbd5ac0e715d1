// Import slot hooks (i686 only).
//
// Thunk, per entry (addresses patched in):
//   pop  eax                 ; the caller's return address
//   lea  ecx, [esp]          ; the call's arguments
//   push ecx
//   push eax
//   push entry
//   call [enter]             ; ImportHookEnter(entry, return, arguments): keeps the return
//   add  esp, 12             ;   address on this thread's stack of returns, then before(entry)
//   push return_part         ; the target returns here
//   jmp  [entry.target]      ; with the caller's own arguments
// return_part:
//   push eax                 ; keep the result
//   push eax
//   push entry
//   call [leave]             ; ImportHookLeave(entry, result): after(entry, result), then
//   add  esp, 8              ;   the return address taken off this thread's stack
//   xchg eax, [esp]          ; the result back in eax, the return address on the stack
//   ret                      ; back to the caller
// The return addresses are kept per thread, newest on top, so that a hooked function called from
// two threads at once, or re-entered from its own callbacks, returns each call to its own caller.
// The code page is written only while a hook is installed and is execute-read otherwise.
#include "links/ImportHook.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/EventLog.h"

tdImportHookRec g_aImportHooks[IMPORT_HOOK_COUNT];

namespace {

const unsigned char kTemplate[] = {
    0x58,                               // 0  pop eax
    0x8D, 0x0C, 0x24,                   // 1  lea ecx, [esp]          the call's arguments
    0x51,                               // 4  push ecx
    0x50,                               // 5  push eax
    0x68, 0, 0, 0, 0,                   // 6  push entry              (7)
    0xFF, 0x15, 0, 0, 0, 0,             // 11 call [enter]            (13)
    0x83, 0xC4, 0x0C,                   // 17 add esp, 12
    0x68, 0, 0, 0, 0,                   // 20 push return_part        (21)
    0xFF, 0x25, 0, 0, 0, 0,             // 25 jmp [target]            (27)
    0x50,                               // 31 push eax   <- return_part
    0x50,                               // 32 push eax
    0x68, 0, 0, 0, 0,                   // 33 push entry              (34)
    0xFF, 0x15, 0, 0, 0, 0,             // 38 call [leave]            (40)
    0x83, 0xC4, 0x08,                   // 44 add esp, 8
    0x87, 0x04, 0x24,                   // 47 xchg eax, [esp]
    0xC3,                               // 50 ret
};
const int kThunkSize = 64; // template rounded up, per entry
static_assert(sizeof(kTemplate) <= kThunkSize, "thunk template");
const int kReturnPart = 31;

// This thread's return addresses of the calls passing through the thunks.
const int kReturnDepth = 256;
struct ReturnStack {
    int nDepth;
    DWORD adwReturn[kReturnDepth];
};
thread_local ReturnStack t_Returns;
thread_local const DWORD* t_pArguments;

void __cdecl ImportHookEnter(tdImportHookRec* e, DWORD dwReturn, const DWORD* pArguments)
{
    ReturnStack& r = t_Returns;
    if (r.nDepth >= kReturnDepth) {
        // No caller could be returned to: stop rather than jump to a wrong one.
        LogEvent("Import hook %d: calls nested deeper than %d", e->nHook, kReturnDepth);
        abort();
    }
    r.adwReturn[r.nDepth++] = dwReturn;
    e->dwSavedReturn = dwReturn;
    t_pArguments = pArguments;
    if (e->pfnBefore)
        e->pfnBefore(e);
    t_pArguments = nullptr;
}

DWORD __cdecl ImportHookLeave(tdImportHookRec* e, DWORD dwResult)
{
    if (e->pfnAfter)
        e->pfnAfter(e, dwResult);
    ReturnStack& r = t_Returns;
    return r.adwReturn[--r.nDepth];
}

void (__cdecl* const s_pfnEnter)(tdImportHookRec*, DWORD, const DWORD*) = ImportHookEnter;
DWORD (__cdecl* const s_pfnLeave)(tdImportHookRec*, DWORD) = ImportHookLeave;

unsigned char* s_pPage;

void Put(unsigned char* p, int nOffset, const void* pValue)
{
    uint32_t v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pValue));
    memcpy(p + nOffset, &v, 4);
}

bool SetPageProtection(DWORD dwProtect)
{
    DWORD dwOld;
    return VirtualProtect(s_pPage, IMPORT_HOOK_COUNT * kThunkSize, dwProtect, &dwOld) != 0;
}

} // namespace

const DWORD* ImportHookArguments() { return t_pArguments; }

int HookImportSlot(int nHook, void** ppSlot, ImportHookBeforeFn pfnBefore, int nKind, ImportHookAfterFn pfnAfter)
{
#if defined(__i386__)
    if (nHook < 0 || nHook >= IMPORT_HOOK_COUNT || !ppSlot)
        return 0;
    if (!s_pPage) {
        s_pPage = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, IMPORT_HOOK_COUNT * kThunkSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (!s_pPage)
            return 0;
    }
    DWORD dwSlotOld;
    if (!VirtualProtect(ppSlot, sizeof(void*), PAGE_READWRITE, &dwSlotOld))
        return 0;
    tdImportHookRec* e = &g_aImportHooks[nHook];
    e->nHook = nHook;
    e->pTarget = *ppSlot;
    e->pfnBefore = pfnBefore;
    e->pfnAfter = pfnAfter;
    e->nKind = nKind;
    e->pThunk = s_pPage + nHook * kThunkSize;
    if (!SetPageProtection(PAGE_READWRITE)) {
        VirtualProtect(ppSlot, sizeof(void*), dwSlotOld, &dwSlotOld);
        return 0;
    }
    unsigned char* t = e->pThunk;
    memcpy(t, kTemplate, sizeof(kTemplate));
    Put(t, 7, e);
    Put(t, 13, &s_pfnEnter);
    Put(t, 21, t + kReturnPart);
    Put(t, 27, &e->pTarget);
    Put(t, 34, e);
    Put(t, 40, &s_pfnLeave);
    if (!SetPageProtection(PAGE_EXECUTE_READ))
        LogEvent("Import hook %d: thunk page could not be made execute-read", nHook);
    FlushInstructionCache(GetCurrentProcess(), t, kThunkSize);
    *ppSlot = t;
    DWORD dwTmp;
    return VirtualProtect(ppSlot, sizeof(void*), dwSlotOld, &dwTmp) ? 1 : 0;
#else
    (void)nHook, (void)ppSlot, (void)pfnBefore, (void)nKind, (void)pfnAfter;
    return 0;
#endif
}
