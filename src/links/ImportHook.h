// Import slot hooks: one imported function of the program redirected through a generated call
// thunk that calls a "before" and an "after" callback around it, for the frame's object spy.
// Dependency rule: <windows.h> only.
#ifndef KD_LINKS_IMPORTHOOK_H
#define KD_LINKS_IMPORTHOOK_H

#include <windows.h>

struct tdImportHookRec;
typedef void (*ImportHookBeforeFn)(tdImportHookRec* pEntry);
typedef void (*ImportHookAfterFn)(tdImportHookRec* pEntry, DWORD dwResult);

// One entry of the hook table. The entry lives in ordinary read-write data; its thunk code in a
// page of its own that is executable and read-only once patched.
struct tdImportHookRec {
    DWORD dwSavedReturn;        // return address of the latest call through the thunk (the calls'
                                // own ones are kept per thread)
    unsigned char* pThunk;      // the entry's code in the thunk page
    int nHook;
    void* pTarget;              // what the slot held before
    ImportHookBeforeFn pfnBefore;
    ImportHookAfterFn pfnAfter;
    int nKind;
};

enum { IMPORT_HOOK_COUNT = 64 };
extern tdImportHookRec g_aImportHooks[IMPORT_HOOK_COUNT];

// Nonzero when the slot now points at the entry's thunk; 0 when the slot's protection cannot be
// changed or the hook number is out of range (the slot is then untouched). A hooked function may
// be called from several threads at once and re-entered: each call returns to its own caller.
// The before and after callbacks may be null.
int HookImportSlot(int nHook, void** ppSlot, ImportHookBeforeFn pfnBefore, int nKind, ImportHookAfterFn pfnAfter);
// Inside a before callback: the hooked call's arguments as the caller pushed them (first at 0).
const DWORD* ImportHookArguments();

#endif
