// Import slot hooks (i686 only).
//
// Thunk, per entry (addresses patched in):
//   pop  eax                 ; the caller's return address
//   mov  [entry.saved], eax
//   push entry
//   call [entry.before]      ; before(entry), cdecl
//   add  esp, 4
//   push return_part         ; the target returns here
//   jmp  [entry.target]      ; with the caller's own arguments
// return_part:
//   push eax                 ; keep the result
//   push eax
//   push entry
//   call [entry.after]       ; after(entry, result), cdecl
//   add  esp, 8
//   pop  eax
//   jmp  [entry.saved]       ; back to the caller
// The code page is written only while a hook is installed and is execute-read otherwise.
#include "links/ImportHook.h"

#include <stdint.h>
#include <string.h>

#include "toolkit/EventLog.h"

tdImportHookRec g_aImportHooks[IMPORT_HOOK_COUNT];

namespace {

const unsigned char kTemplate[] = {
    0x58,                               // 0  pop eax
    0xA3, 0, 0, 0, 0,                   // 1  mov [saved], eax        (operand at 2)
    0x68, 0, 0, 0, 0,                   // 6  push entry              (7)
    0xFF, 0x15, 0, 0, 0, 0,             // 11 call [before]           (13)
    0x83, 0xC4, 0x04,                   // 17 add esp, 4
    0x68, 0, 0, 0, 0,                   // 20 push return_part        (21)
    0xFF, 0x25, 0, 0, 0, 0,             // 25 jmp [target]            (27)
    0x50,                               // 31 push eax   <- return_part
    0x50,                               // 32 push eax
    0x68, 0, 0, 0, 0,                   // 33 push entry              (34)
    0xFF, 0x15, 0, 0, 0, 0,             // 38 call [after]            (40)
    0x83, 0xC4, 0x08,                   // 44 add esp, 8
    0x58,                               // 47 pop eax
    0xFF, 0x25, 0, 0, 0, 0,             // 48 jmp [saved]             (50)
};
const int kThunkSize = 64; // template rounded up, per entry
static_assert(sizeof(kTemplate) <= kThunkSize, "thunk template");
const int kReturnPart = 31;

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
    Put(t, 2, &e->dwSavedReturn);
    Put(t, 7, e);
    Put(t, 13, &e->pfnBefore);
    Put(t, 21, t + kReturnPart);
    Put(t, 27, &e->pTarget);
    Put(t, 34, e);
    Put(t, 40, &e->pfnAfter);
    Put(t, 50, &e->dwSavedReturn);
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
