// WinTblColumnHook: the column hook an owner window installs in its table, and the bracket of
// cell access around the walks of the cells (exports, the quick-filter value list).
#include "WinTblInt.h"

int WtSetColumnHook(tdWinTableRec* t, tdWtColumnHook* hook) {
    if (!t) return -1;
    t->columnHook = hook;
    return 0;
}

tdWtColumnHook* WtActiveColumnHook(tdWinTableRec* t) {
    return t && t->columnHook && t->columnHook->enabled ? t->columnHook : nullptr;
}

void WtHookBeginAccess(tdWinTableRec* t) {
    tdWtColumnHook* h = WtActiveColumnHook(t);
    if (h && h->beginAccess) h->beginAccess(h, t);
}

void WtHookEndAccess(tdWinTableRec* t) {
    tdWtColumnHook* h = WtActiveColumnHook(t);
    if (h && h->endAccess) h->endAccess(h, t);
}
