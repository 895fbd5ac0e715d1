// The drawing-object menu and the pen dialog.
#include "WdObject.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/MsgBox.h"

// Lets the user change a drawing object through a popup menu, the commands behind it and a modal
// pen dialog. ChartLibPenDialog keeps the dialog's state on its stack and passes its address to
// the dialog procedure, which stores it in the window and hands it to every handler. The menu
// commands change the record or the list directly and reach the chart through the host's callbacks
// for repainting and deleting. The custom colours and the default drawing pen are shared by all
// calls.
COLORREF g_ChartCustomColors[16];

namespace {

const int kIdStyle = 350, kIdWidth = 3, kIdSample = 349, kIdColor = 6, kIdDefault = 7;
// The index is the GDI pen style, from PS_SOLID at 0 to PS_INSIDEFRAME at 6, so the order must not
// change.
const char* const kStyles[7] = {"Solid", "Dashed", "Dotted", "Dash Dot", "Dash Dot Dot", "Null", "Inside Frame"};

// The dialog edits a copy; the caller's pen changes only after a valid OK.
struct PenDlgState {
    LOGPEN* pPen;
    LOGPEN work;
    // In client coordinates of the dialog, as both painting and invalidating need them.
    RECT rcSample;
};

void PaintSample(HWND hDlg, PenDlgState* s, HDC hdc) {
    RECT& r = s->rcSample;
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    int h = r.bottom - r.top;
    // Fixed sample widths; the width typed in the dialog does not affect the picture.
    static const int kWidths[5] = {0, 3, 6, 9, 12};
    for (int i = 0; i < 5; ++i) {
        // GDI draws a pen of width 0 one pixel wide. Dashed and dotted styles show only at that
        // width, so the thicker lines come out solid.
        HPEN hPen = CreatePen(int(s->work.lopnStyle), kWidths[i], s->work.lopnColor);
        HGDIOBJ hOld = SelectObject(hdc, hPen);
        // Spaces the lines evenly: a height of 60 puts them at 10, 20, 30, 40 and 50 below the
        // top.
        int y = r.top + h * (i + 1) / 6;
        MoveToEx(hdc, r.left + 10, y, nullptr);
        LineTo(hdc, r.right - 10, y);
        // The pen must leave the DC before it can be deleted.
        SelectObject(hdc, hOld);
        DeleteObject(hPen);
    }
    (void)hDlg;
}

// No erase is asked for, since PaintSample fills the background itself.
void RepaintSample(HWND hDlg, PenDlgState* s) { InvalidateRect(hDlg, &s->rcSample, FALSE); }

void OnInit(HWND hDlg, PenDlgState* s) {
    HWND hCombo = GetDlgItem(hDlg, kIdStyle);
    for (int i = 0; i < 7; ++i) {
        int n = int(SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kStyles[i])));
        // The style travels as item data because a sorted combo box may place the text at another
        // index than i.
        SendMessageA(hCombo, CB_SETITEMDATA, n, i);
        if (UINT(i) == s->work.lopnStyle) SendMessageA(hCombo, CB_SETCURSEL, n, 0);
    }
    SetDlgItemInt(hDlg, kIdWidth, UINT(s->work.lopnWidth.x), FALSE);
    HWND hFrame = GetDlgItem(hDlg, kIdSample);
    GetWindowRect(hFrame, &s->rcSample);
    // GetWindowRect answers in screen coordinates; the rectangle is converted as two points, its
    // corners.
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&s->rcSample), 2);
    // One pixel less on each side keeps the fill off the frame control's border.
    InflateRect(&s->rcSample, -1, -1);
}

void OnColor(HWND hDlg, PenDlgState* s) {
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = hDlg;
    cc.rgbResult = s->work.lopnColor;
    // The chooser writes the user's custom colours back here, so they are still there the next
    // time it opens.
    cc.lpCustColors = g_ChartCustomColors;
    cc.Flags = CC_RGBINIT;
    if (ChooseColorA(&cc)) {
        s->work.lopnColor = cc.rgbResult;
        RepaintSample(hDlg, s);
    }
}

void OnOk(HWND hDlg, PenDlgState* s) {
    char sz[32] = "";
    GetDlgItemTextA(hDlg, kIdWidth, sz, sizeof sz);
    char* pEnd = nullptr;
    const char* p = sz;
    while (*p == ' ') ++p;
    // The first character must be a digit because strtoul also takes a sign and would turn -1 into
    // a huge number. For other text pEnd stays null, which marks the input as invalid.
    unsigned long v = (*p >= '0' && *p <= '9') ? strtoul(p, &pEnd, 10) : 0;
    // The width is stored in a LONG, which sets the limit. On overflow strtoul answers ULONG_MAX,
    // so that is refused too.
    bool bValid = pEnd && pEnd != p && v <= 0x7FFFFFFF;
    if (bValid)
        while (*pEnd == ' ') ++pEnd;
    // Trailing blanks pass but other characters do not: "12 " is taken, "12a" is refused.
    if (!bValid || *pEnd) {
        ShowMessageBox(hDlg, "Pen Width must be a non-negative integer.", "Pen Style", MB_OK | MB_ICONINFORMATION);
        // Puts the last accepted width back and leaves the dialog open.
        SetDlgItemInt(hDlg, kIdWidth, UINT(s->work.lopnWidth.x), FALSE);
        SetFocus(GetDlgItem(hDlg, kIdWidth));
        return;   // the default pen is set by a valid OK only
    }
    s->work.lopnWidth.x = LONG(v);
    *s->pPen = s->work;
    if (IsDlgButtonChecked(hDlg, kIdDefault) == BST_CHECKED) {
        g_ChartDefaultPen.lopnStyle = s->work.lopnStyle;
        g_ChartDefaultPen.lopnWidth = s->work.lopnWidth;
        g_ChartDefaultPen.lopnColor = s->work.lopnColor;
    }
    EndDialog(hDlg, IDOK);
}

INT_PTR CALLBACK PenDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    PenDlgState* s = reinterpret_cast<PenDlgState*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        // Uses lParam because s was read before the pointer was stored and is still null here.
        OnInit(hDlg, reinterpret_cast<PenDlgState*>(lParam));
        return TRUE;
    case WM_PAINT: {
        // Messages can arrive before WM_INITDIALOG, while no state is attached yet.
        if (!s) return FALSE;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hDlg, &ps);
        PaintSample(hDlg, s, hdc);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    case WM_COMMAND:
        if (!s) return FALSE;
        switch (LOWORD(wParam)) {
        case kIdStyle:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                HWND hCombo = GetDlgItem(hDlg, kIdStyle);
                int n = int(SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
                // With no selection the index is negative and the style stays as it was.
                if (n >= 0) s->work.lopnStyle = UINT(SendMessageA(hCombo, CB_GETITEMDATA, n, 0));
                RepaintSample(hDlg, s);
            }
            return TRUE;
        case kIdColor: OnColor(hDlg, s); return TRUE;
        case IDOK: OnOk(hDlg, s); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

int ChartLibPenDialog(HWND hOwner, LOGPEN* pPen) {
    PenDlgState s = {};
    s.pPen = pPen;
    s.work = *pPen;
    INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), "WdPenDlg", hOwner, PenDlgProc, reinterpret_cast<LPARAM>(&s));
    // DialogBoxParamA answers -1 when the dialog can't be created; the caller sees that as a
    // cancel.
    return r == IDOK ? IDOK : 0;
}

HMENU ChartLibObjectMenu() {
    HMENU h = CreatePopupMenu();
    if (!h) return nullptr;
    struct Item { int id; const char* text; bool bEnabled; };
    static const Item kItems[] = {
        {kObjMenuFormat, "Format Object", false}, {kObjMenuEditPen, "Edit Pen", true},
        {kObjMenuEditBrush, "Edit Brush", false}, {kObjMenuNewParallel, "New Parallel", true},
        {kObjMenuRemove, "Remove Object", true},  {kObjMenuSnap, "Snap Mode", false},
        {kObjMenuHelp, "Help", false},
    };
    // The greyed items have no case in ChartLibObjectMenuCommand either; enabling one takes a
    // change in both places.
    for (const Item& it : kItems) AppendMenuA(h, MF_STRING | (it.bEnabled ? MF_ENABLED : MF_GRAYED), it.id, it.text);
    return h;
}

WdObjectRec* ChartLibObjectMenuCommand(const ChartObjectMenuHost* h, int nId, WdObjectRec* pRec,
                                              const ChartScreenBuf* pBuf) {
    switch (nId) {
    case kObjMenuEditPen: {
        // A copy is edited, so a cancel leaves the record untouched and causes no repaint.
        LOGPEN pen = pRec->lp;
        if (ChartLibPenDialog(h->hOwner, &pen) == IDOK) {
            pRec->lp = pen;
            if (h->pfnRepaintName) h->pfnRepaintName(h->pUser, pRec->szPane);
        }
        return nullptr;
    }
    case kObjMenuNewParallel: {
        // This may move the list's pointer array but not the records, so pRec stays valid for the
        // copy.
        WdObjectRec* pNew = ChartLibNewDrawObject(h->pList);
        if (!pNew) return nullptr;
        *pNew = *pRec;
        // The copy starts where the object was drawn; time lines step aside so both sets show.
        int dx = pRec->wKind == 11 ? 12 : 0;
        const ChartTipPane& sc = h->scale;
        // A pane without height would otherwise divide by zero.
        double ih = sc.nInnerHeight ? sc.nInnerHeight : 1;
        // Without screen points the copy keeps the anchors of the original.
        for (int i = 0; i < 2 && pBuf; ++i) {
            int x = pBuf->aPts[2 * i] + dx, y = pBuf->aPts[2 * i + 1];
            // Starts from the old anchor, so without an axis its time part is kept.
            WdAnchor a = pRec->aAnchor[i];
            if (h->pAxis) ChartLibPointToAnchor(h->pAxis, x, &a);
            // Turns a pixel row back into a value. With top 110, range 20, inner top 10 and inner
            // height 200, row 60 gives 110 - 20 * 50 / 200 = 105.
            a.fPrice = float(sc.dTop - sc.dRange * (y - sc.nInnerTop) / ih);
            pNew->aAnchor[i] = a;
        }
        if (h->pfnRepaintName) h->pfnRepaintName(h->pUser, pRec->szPane);
        return pNew;
    }
    case kObjMenuRemove:
        // The record may be gone after this call, so it is not touched again.
        if (h->pfnDelete) h->pfnDelete(h->pUser, pRec);
        return nullptr;
    default: return nullptr;
    }
}
