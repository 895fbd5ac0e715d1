// WinTblSettingsPages: the preferences sheet's pages of the column, sort, export, colour,
// summary and label settings, and the export to a file. Until those settings are built these
// are least pages: an empty page that closes on the sheet's close command and whose apply
// changes nothing, and an export that writes nothing (0).
#include "WinTblInt.h"
#include "WinTblDialogs.h"

namespace {

INT_PTR LeastPage(HWND page, UINT msg, WPARAM wp) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // 1017 applies and closes, 1018 closes; an empty page has nothing to apply.
        if (LOWORD(wp) == 1017 || LOWORD(wp) == WT_PAGE_CLOSE) DestroyWindow(page);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK WtColumnPageProc(HWND h, UINT m, WPARAM w, LPARAM) { return LeastPage(h, m, w); }
INT_PTR CALLBACK WtExportPageProc(HWND h, UINT m, WPARAM w, LPARAM) { return LeastPage(h, m, w); }
INT_PTR CALLBACK WtColorPageProc(HWND h, UINT m, WPARAM w, LPARAM) { return LeastPage(h, m, w); }
INT_PTR CALLBACK WtSortPageProc(HWND h, UINT m, WPARAM w, LPARAM) { return LeastPage(h, m, w); }
INT_PTR CALLBACK WtSummaryPageProc(HWND h, UINT m, WPARAM w, LPARAM) { return LeastPage(h, m, w); }
INT_PTR CALLBACK WtLabelsPageProc(HWND h, UINT m, WPARAM w, LPARAM) { return LeastPage(h, m, w); }

int WtColumnPageApply(tdWinTableRec*, HWND) { return 0; }
int WtExportPageApply(tdWinTableRec*, HWND) { return 0; }
int WtColorPageApply(tdWinTableRec*, HWND) { return 0; }
int WtSortPageApply(tdWinTableRec*, HWND) { return 0; }
int WtSummaryPageApply(tdWinTableRec*, HWND) { return 0; }
int WtLabelsPageApply(tdWinTableRec*, HWND) { return 0; }

int WtExportToFile(tdWinTableRec*, const char*, int) { return 0; }

void WtDrawListItem(HWND page, const DRAWITEMSTRUCT* di, int listId, int firstItemMark) {
    (void)page;
    (void)listId;
    if (!di || di->itemID == (UINT)-1) return;
    HDC dc = di->hDC;
    const LONG data = (LONG)di->itemData;
    COLORREF fill = RGB(255, 255, 255);
    if (firstItemMark && di->itemID == 0 && !WtChooserMode()) fill = RGB(255, 100, 100);
    else if (di->itemState & ODS_SELECTED) fill = RGB(200, 200, 200);
    else if (HIWORD(data) == 2) fill = RGB(0, 255, 255);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    FillRect(dc, &di->rcItem, brush);
    char text[256] = "";
    if (SendMessageA(di->hwndItem, LB_GETTEXTLEN, di->itemID, 0) < (LRESULT)sizeof text)
        SendMessageA(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(text));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, HIWORD(data) == 1 ? RGB(0, 0, 255) : RGB(0, 0, 0));
    RECT rc = di->rcItem;
    rc.left += 5;
    DrawTextA(dc, text, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}
