/*
 * Stores only the caller's pointer, uncopied, so the hook table must outlive its use.
 */
#include "links/AccountTableHooks.h"

namespace {
const AccountTableHooks* s_pHooks = nullptr;
}

void SetAccountTableHooks(const AccountTableHooks* pHooks) { s_pHooks = pHooks; }
const AccountTableHooks* GetAccountTableHooks() { return s_pHooks; }
