// WinTblFontCombo: the font-name combo of the preferences pages (class "WinTblFontCombo", a
// superclass of "combobox"). Message 1265 fills it with the face names of its device context
// and selects the face of the table named by wParam.
#include "WinTblInt.h"

#include <stdlib.h>

namespace {

// Kept in GWLP_USERDATA from WM_NCCREATE until WM_DESTROY. The table member starts as the parent
// window and is replaced by the window that each fill message names.
struct FontComboRec {
    HWND combo;
    HWND table;
};

int CALLBACK AddFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM combo) {
    HWND h = reinterpret_cast<HWND>(combo);
    // A start index of -1 searches the whole list, ignoring case, so a face that is enumerated
    // twice is listed once.
    if (SendMessageA(h, CB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(lf->lfFaceName)) == CB_ERR)
        SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lf->lfFaceName));
    // A nonzero result keeps the enumeration going.
    return 1;
}

void Fill(HWND combo, HWND tableWindow) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    HDC dc = GetDC(combo);
    if (dc) {
        EnumFontsA(dc, nullptr, AddFace, reinterpret_cast<LPARAM>(combo));
        ReleaseDC(combo, dc);
    }
    tdWinTableRec* t = WtFromWindow(tableWindow);
    if (!t) return;
    LOGFONTA lf = {};
    WtGet(t, WT_TBL_LOGFONT, 0, &lf);
    // A face that is not in the list gives CB_ERR, which is -1, and CB_SETCURSEL with -1 clears
    // the selection.
    SendMessageA(combo, CB_SETCURSEL, SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(lf.lfFaceName)), 0);
}

}  // namespace

LRESULT CALLBACK WinTblFontComboProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    WNDPROC base = WtBaseProc(4);
    if (!base) return DefWindowProcA(h, m, w, l);
    switch (m) {
    case WM_NCCREATE: case WM_CREATE: {
        // The class name is replaced in a copy, so the base procedure sees its own class while the
        // caller's structure stays unchanged.
        CREATESTRUCTA cs = *reinterpret_cast<CREATESTRUCTA*>(l);
        cs.lpszClass = "combobox";
        if (m == WM_NCCREATE) {
            auto* r = static_cast<FontComboRec*>(calloc(1, sizeof(FontComboRec)));
            if (!r) return FALSE;
            r->combo = h;
            r->table = cs.hwndParent;
            SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
        }
        return CallWindowProcA(base, h, m, w, reinterpret_cast<LPARAM>(&cs));
    }
    case WT_FONTCOMBO_FILL: {
        if (auto* r = reinterpret_cast<FontComboRec*>(GetWindowLongPtrA(h, GWLP_USERDATA))) r->table = reinterpret_cast<HWND>(w);
        Fill(h, reinterpret_cast<HWND>(w));
        return 0;
    }
    case WM_DESTROY: {
        // The base procedure finishes first. Then the record is freed and the slot zeroed, so a
        // later fill message finds null instead of a dangling pointer.
        LRESULT res = CallWindowProcA(base, h, m, w, l);
        free(reinterpret_cast<FontComboRec*>(GetWindowLongPtrA(h, GWLP_USERDATA)));
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        return res;
    }
    default: return CallWindowProcA(base, h, m, w, l);
    }
}
