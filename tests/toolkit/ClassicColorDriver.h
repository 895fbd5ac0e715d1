// Driving the classic colours and fonts setup dialog as the mouse would: a swatch of one of the
// kit's colour pickers clicked, an element selected in the list. Shared by the toolkit's tests of
// the dialog and the frame's tests of the placeholders as its hosts.
#ifndef KD_TESTS_TOOLKIT_CLASSICCOLORDRIVER_H
#define KD_TESTS_TOOLKIT_CLASSICCOLORDRIVER_H

#include <windows.h>

#include "../../resources/colorsclassic_ids.h"

namespace kdtest {

// Swatch i of the kit's picker (4 x 4 grid over the top four fifths), clicked in its middle.
inline void ClickSwatch(HWND hDlg, int nId, int i) {
    HWND hPicker = GetDlgItem(hDlg, nId);
    RECT rc;
    GetClientRect(hPicker, &rc);
    int nGridH = rc.bottom * 4 / 5;
    int x = rc.right * (i % 4) / 4 + rc.right / 8, y = nGridH * (i / 4) / 4 + nGridH / 8;
    SendMessageA(hPicker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(hPicker, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
enum { kSwatchRed = 9, kSwatchYellow = 11, kSwatchBlue = 12, kSwatchCyan = 14, kSwatchWhite = 15 };

inline void SelectColorItem(HWND hDlg, int n) {
    HWND hList = GetDlgItem(hDlg, IDC_CC_ITEM_LIST);
    SendMessageA(hList, LB_SETCURSEL, n, 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_CC_ITEM_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

} // namespace kdtest

#endif
