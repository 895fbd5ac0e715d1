// WinTblMacrosDialog: the Macros dialog (9020), a shell with its buttons disabled and its lists
// empty; only Cancel (or OK) closes it.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

namespace {

INT_PTR CALLBACK MacrosProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: {
        auto* t = reinterpret_cast<tdWinTableRec*>(lp);
        const int buttons[] = {WT_ID_MACRORUN, WT_ID_MACROSTEP, WT_ID_MACROEDIT, WT_ID_MACROCREATE, WT_ID_MACRODELETE};
        for (int id : buttons) EnableWindow(GetDlgItem(dlg, id), FALSE);
        if (t) WtPlaceDialog(t, dlg, nullptr);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, LOWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int WtShowMacrosDialog(tdWinTableRec* t, HWND owner) {
    if (!t) return -1;
    INT_PTR r = DialogBoxParamA(WtDialogModule(t, WT_DLG_MACROS), MAKEINTRESOURCEA(WT_DLG_MACROS), owner ? owner : t->hwnd,
                                MacrosProc, reinterpret_cast<LPARAM>(t));
    t->repaintPending = 1;
    t->relayout = 1;
    return (int)r;
}
