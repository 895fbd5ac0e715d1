// WinTblSettingsPages: the colours and fonts page until it is built: an empty page that closes
// on the sheet's close command and whose apply changes nothing.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

INT_PTR CALLBACK WtColorPageProc(HWND page, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == 1017 || LOWORD(wp) == WT_PAGE_CLOSE) DestroyWindow(page);
        return TRUE;
    default: return FALSE;
    }
}

int WtColorPageApply(tdWinTableRec*, HWND) { return 0; }
