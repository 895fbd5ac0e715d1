// The palette version of the colours and fonts setup (view 10803): two palettes of pure hues
// blended toward a grey level, grey-level sliders, RGB edits with spinners, the "New" and
// "Current" swatches and an owner-drawn preview list of the display elements.
#include "toolkit/ColorSetupPalette.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "../../resources/colorsetup_ids.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Pixels of button-face margin around the colours of a palette. Cell (c, r) is drawn at client
// point (kBorder + c, kBorder + r), so hit points and cursor positions must have it subtracted
// before they index the table.
const int kBorder = 5;
const int kRowHeight = 15;
const COLORREF kNone = CLR_INVALID;

// State of one half of the dialog: index 0 is the text colour, index 1 the background. A value of
// -1, or kNone for a colour, means not set yet, and the drawing code then leaves that part out or
// falls back to the button face.
struct Side {
    int nLevel = -1;
    // Client coordinates of the palette control with the border included, so the first cell is at
    // (5, 5).
    int nCursorX = -1, nCursorY = -1;
    int nThumb = -1;
    COLORREF clrNew = kNone, clrCurrent = kNone;
};

// One palette dialog is open at a time: its state is the program's. The sides, the swatches and
// the selected position are kept from one opening to the next.
struct PaletteState {
    // The caller's record, borrowed while the dialog runs. The edits go to work, and the request's
    // own colours serve as the values to compare with and to restore.
    tdColorSetupRec* pRequest = nullptr;
    HWND hParent = nullptr;
    HWND hDlg = nullptr;
    tdViewParamsRec work{};
    std::vector<std::vector<char>> names;  // per list position, 128 characters
    int nElements = 0;
    int nCols = 0, nRows = 0;
    // One table serves both palettes. DrawColorPalette therefore blends it to the level of its own
    // side before it draws or reads a cell.
    std::vector<int> table;                 // columns x rows x (red, green, blue)
    int nBlended = -1;                      // the grey level the table holds, -1 none
    // Entry i belongs to thumb position i + 8, and DrawGreySlider and FindNearestPaletteColor must
    // use the same offset.
    std::vector<int> grey;                  // grey value of each slider entry
    Side side[2];
    int nSelected = 0;
    int nPressed = 0;                       // control under the pressed button, 0 none
    bool bDown = false;
    POINT ptLast = {-1, -1};
    // bEditFocus: an RGB edit has the focus. bTracking: a spinner is stepping. bDeferred: the
    // palette search for nDeferredSide waits until that spinner stops.
    bool bEditFocus = false, bTracking = false, bDeferred = false;
    int nDeferredSide = 0;
    // Set while the program itself writes the RGB edits, so that their notifications are not taken
    // for typing.
    bool bSettingEdits = false;
    // Last accepted text of the RGB edit that has the focus; OnEditUpdate puts it back after a bad
    // entry.
    char szLastValid[8] = "";
    HFONT hListFont = nullptr;
};
PaletteState s;

// Control ids that UpdateForegroundControls shows or hides as a group; kBackControls is the same
// for the background half. A control added to one half of the dialog must be added here to vanish
// with the rest.
const int kForeControls[] = {161, 11014, 11016, 11024, 11025, 11026, 11018, 11019, 11020,
                             11030, 11031, 11032, 11038, 11036, 11042, 11041};
const int kBackControls[] = {152, 11015, 11017, 11027, 11028, 11029, 11021, 11022, 11023,
                             11033, 11034, 11035, 11039, 11037, 11043, 11040};

// Gives 1 for the background controls listed and 0 for anything else, so an id that belongs to
// neither side counts as foreground.
int SideOf(int nId) {
    switch (nId) {
    case IDC_TC_PALETTE_B: case IDC_TC_SLIDER_B: case IDC_TC_NEW_B: case IDC_TC_CURRENT_B:
    case IDC_TC_RED_B: case IDC_TC_GREEN_B: case IDC_TC_BLUE_B:
        return 1;
    default:
        return 0;
    }
}
int PaletteId(int nSide) { return nSide ? IDC_TC_PALETTE_B : IDC_TC_PALETTE_F; }
int SliderId(int nSide) { return nSide ? IDC_TC_SLIDER_B : IDC_TC_SLIDER_F; }
// Relies on the red, green and blue edit ids of a side being consecutive, with nComponent 0, 1 or
// 2.
int EditId(int nSide, int nComponent) { return (nSide ? IDC_TC_RED_B : IDC_TC_RED_F) + nComponent; }
int NewId(int nSide) { return nSide ? IDC_TC_NEW_B : IDC_TC_NEW_F; }
int CurrentId(int nSide) { return nSide ? IDC_TC_CURRENT_B : IDC_TC_CURRENT_F; }

SIZE ClientSize(HWND hDlg, int nId) {
    RECT rc = {};
    if (HWND h = GetDlgItem(hDlg, nId)) GetClientRect(h, &rc);
    SIZE sz = {rc.right, rc.bottom};
    return sz;
}

// Reads the control's own style bit. IsWindowVisible would also depend on the parent windows and
// say no while the dialog itself is hidden.
bool Visible(HWND hDlg, int nId) {
    HWND h = GetDlgItem(hDlg, nId);
    return h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE);
}

void ShowControl(HWND hDlg, int nId, bool bShow) {
    if (HWND h = GetDlgItem(hDlg, nId)) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

void Repaint(HWND hDlg, int nId) {
    if (HWND h = GetDlgItem(hDlg, nId)) InvalidateRect(h, nullptr, FALSE);
}

// The table is stored column after column, three ints to a cell. With 100 rows, cell (2, 5) starts
// at (2 * 100 + 5) * 3 = 615. There is no range check, so callers must keep c and r inside nCols
// and nRows.
int* Cell(int c, int r) { return &s.table[(static_cast<size_t>(c) * s.nRows + r) * 3]; }

// The element of the item at a list position, -1 for none.
int ElementAt(HWND hDlg, int nPos) {
    // The list shows the elements in display order, so a position is not an element number; the
    // number travels as item data. The range check matters because callers index the colour arrays
    // with the result.
    LRESULT n = SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, LB_GETITEMDATA, nPos, 0);
    return n == LB_ERR || n < 0 || n >= kColorMaxElements ? -1 : static_cast<int>(n);
}
int SelectedElement() { return s.hDlg ? ElementAt(s.hDlg, s.nSelected) : -1; }

const char* NameAt(int nPos) {
    return nPos >= 0 && nPos < static_cast<int>(s.names.size()) ? s.names[nPos].data() : "";
}

// Returns a reference into the working copy, so assigning to it changes the colour the preview
// draws. The element must have passed the -1 check of ElementAt.
COLORREF& WorkingColor(int nElement, int nSide) {
    return nSide ? s.work.aBack[nElement] : s.work.aText[nElement];
}
// The colour the dialog was opened with, used for the "Current" swatch, for restoring a colour and
// for detecting changes.
COLORREF RequestColor(int nElement, int nSide) {
    const tdViewParamsRec* p = s.pRequest->pParams;
    return nSide ? p->aBack[nElement] : p->aText[nElement];
}

// An empty edit reads as 0, since atoi of an empty text is 0.
int EditValue(HWND hDlg, int nSide, int nComponent) {
    char sz[16] = "";
    GetDlgItemTextA(hDlg, EditId(nSide, nComponent), sz, sizeof sz);
    return atoi(sz);
}

void SetEdits(HWND hDlg, int nSide, COLORREF clr) {
    // The three numbers are written one after another. Without the flag, the change notification
    // of the first could start a palette search on a mix of new and old components.
    s.bSettingEdits = true;
    SetDlgItemInt(hDlg, EditId(nSide, 0), GetRValue(clr), FALSE);
    SetDlgItemInt(hDlg, EditId(nSide, 1), GetGValue(clr), FALSE);
    SetDlgItemInt(hDlg, EditId(nSide, 2), GetBValue(clr), FALSE);
    s.bSettingEdits = false;
    // If the focus is in one of the RGB edits, its fallback text must follow the new number;
    // otherwise the next bad keystroke would bring back the value from before this call. The range
    // test needs the six edit ids to lie together.
    HWND hFocus = GetFocus();
    int nFocus = hFocus && GetParent(hFocus) == hDlg ? GetDlgCtrlID(hFocus) : 0;
    if (nFocus >= IDC_TC_RED_F && nFocus <= IDC_TC_BLUE_B) GetWindowTextA(hFocus, s.szLastValid, sizeof s.szLastValid);
}

// ---- the palette table ----

void BlendPaletteToGrey(int nLevel, bool bForced) {
    // Skips the work when the table already holds this level. A level of -1, from a side that has
    // none yet, also ends here and leaves the table as it is.
    if (!bForced && (nLevel == s.nBlended || nLevel < 0 || nLevel > 255)) return;
    s.nBlended = nLevel;
    // With fewer than two rows there is nothing to blend, and R below would be 0 or negative as a
    // divisor.
    if (s.nRows < 2) return;
    // L x d + (1 - d) x c with d = r / R is (L x r + c x (R - r)) / R: exact in integers, and
    // truncated toward zero by the division (every term is positive).
    const int R = s.nRows - 1;
    // Row 0 keeps the pure hues and is only read here, so the table can be blended again and again
    // without losing colour. Row R becomes the grey level itself. With R = 100, level 128 and a
    // top value of 255, row 25 gets (128 * 25 + 255 * 75) / 100 = 223.
    for (int c = 0; c < s.nCols; ++c) {
        const int* pTop = Cell(c, 0);
        for (int r = 1; r < s.nRows; ++r) {
            int* p = Cell(c, r);
            for (int k = 0; k < 3; ++k) p[k] = (nLevel * r + pTop[k] * (R - r)) / R;
        }
    }
}

// Fills row 0 with the colour circle from red through yellow, green, cyan, blue and magenta back
// towards red. In each of the six parts one component moves while the others stay at 0 or 255.
// BlendPaletteToGrey must run afterwards to fill the rows below.
void BuildHues() {
    // The slope that takes a component through 255 in a sixth of the width: 255 / 0.1667. With 300
    // columns, column 25 has g = 0.0833 and gives (255, 127, 0).
    const double kS = 1529.6940611877626;
    for (int c = 0; c < s.nCols; ++c) {
        double g = static_cast<double>(c) / s.nCols;
        int r, gr, b;
        if (g < 0.1667) { r = 255; gr = static_cast<int>(g * kS); b = 0; }
        else if (g < 0.3333) { r = static_cast<int>(255 - (g - 0.1667) * kS); gr = 255; b = 0; }
        else if (g < 0.5) { r = 0; gr = 255; b = static_cast<int>((g - 0.3333) * kS); }
        else if (g < 0.6667) { r = 0; gr = static_cast<int>(255 - (g - 0.5) * kS); b = 255; }
        else if (g < 0.8333) { r = static_cast<int>((g - 0.6667) * kS); gr = 0; b = 255; }
        else { r = 255; gr = 0; b = static_cast<int>(255 - (g - 0.8333) * kS); }
        int* p = Cell(c, 0);
        p[0] = r; p[1] = gr; p[2] = b;
    }
}

// ---- drawing ----

// An off-screen picture of a control's client area, copied onto the control in one step.
struct OffScreen {
    // The struct owns the DC and the bitmap and frees them in its destructor, so use it as a local
    // object; a copy would free the same handles twice.
    HDC hdc = nullptr;
    HBITMAP hBitmap = nullptr, hOld = nullptr;
    DWORD* pBits = nullptr;
    int cx = 0, cy = 0;
    OffScreen(int w, int h) : cx(w), cy(h) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        // A negative height makes the rows run from the top down, so pixel (x, y) is pBits[y * cx
        // + x]. At 32 bits a pixel, the rows need no padding.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        hdc = CreateCompatibleDC(nullptr);
        void* pv = nullptr;
        hBitmap = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pv, nullptr, 0);
        pBits = static_cast<DWORD*>(pv);
        if (hBitmap) hOld = static_cast<HBITMAP>(SelectObject(hdc, hBitmap));
    }
    ~OffScreen() {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        if (hOld) SelectObject(hdc, hOld);
        if (hBitmap) DeleteObject(hBitmap);
        DeleteDC(hdc);
    }
    // Must be checked before Fill or Put, which write through pBits without a test of their own.
    bool Ok() const { return pBits != nullptr; }
    void Fill(COLORREF clr) {
        // The bitmap holds red in the high byte and blue in the low one, the reverse of a
        // COLORREF, so the components are put together anew.
        DWORD d = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        for (int i = 0, n = cx * cy; i < n; ++i) pBits[i] = d;
    }
    void Put(int x, int y, int r, int g, int b) {
        if (x >= 0 && y >= 0 && x < cx && y < cy) pBits[y * cx + x] = (r << 16) | (g << 8) | b;
    }
    // With a null target the picture goes to the control at once through its own DC, which is
    // released here. A DC passed in, as from WM_DRAWITEM, stays the caller's.
    void CopyTo(HWND hCtl, HDC hdcTarget) {
        // Finishes GDI drawing that may still be batched, such as the cursor circles, before the
        // picture is copied.
        GdiFlush();
        HDC h = hdcTarget ? hdcTarget : GetDC(hCtl);
        BitBlt(h, 0, 0, cx, cy, hdc, 0, 0, SRCCOPY);
        if (!hdcTarget) ReleaseDC(hCtl, h);
    }
};

void Circle(HDC hdc, int x, int y, int nRadius, COLORREF clr) {
    HPEN hPen = CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // Ellipse leaves out the right and bottom edges of its box, hence the + 1: radius 3 gives a
    // circle 7 pixels wide, centred on (x, y).
    Ellipse(hdc, x - nRadius, y - nRadius, x + nRadius + 1, y + nRadius + 1);
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
}

void RenderPalette(HWND hDlg, int nSide, HDC hdcTarget) {
    HWND hCtl = GetDlgItem(hDlg, PaletteId(nSide));
    SIZE sz = ClientSize(hDlg, PaletteId(nSide));
    if (!hCtl || sz.cx <= 0 || sz.cy <= 0) return;
    OffScreen o(sz.cx, sz.cy);
    if (!o.Ok()) return;
    o.Fill(GetSysColor(COLOR_BTNFACE));
    for (int c = 0; c < s.nCols && c < sz.cx - 2 * kBorder; ++c)
        for (int r = 0; r < s.nRows && r < sz.cy - 2 * kBorder; ++r) {
            const int* p = Cell(c, r);
            o.Put(kBorder + c, kBorder + r, p[0], p[1], p[2]);
        }
    const Side& sd = s.side[nSide];
    if (sd.nCursorX >= 0) {
        // White, black and white rings lie next to one another, so the cursor stands out on light
        // and dark colours alike.
        Circle(o.hdc, sd.nCursorX, sd.nCursorY, 3, RGB(255, 255, 255));
        Circle(o.hdc, sd.nCursorX, sd.nCursorY, 4, RGB(0, 0, 0));
        Circle(o.hdc, sd.nCursorX, sd.nCursorY, 5, RGB(255, 255, 255));
    }
    o.CopyTo(hCtl, hdcTarget);
}

void Line(HDC hdc, int x0, int y0, int x1, int y1) {
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
}

void Frame(HDC hdc, int l, int t, int r, int b, COLORREF clr) {
    HPEN hPen = CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    // LineTo leaves out its end point, but the following side starts there, and the last side ends
    // on the point drawn first, so the corners close.
    Line(hdc, l, t, r, t);
    LineTo(hdc, r, b);
    LineTo(hdc, l, b);
    LineTo(hdc, l, t);
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
}

void RenderSlider(HWND hDlg, int nSide, HDC hdcTarget) {
    HWND hCtl = GetDlgItem(hDlg, SliderId(nSide));
    SIZE sz = ClientSize(hDlg, SliderId(nSide));
    int w = sz.cx, h = sz.cy;
    if (!hCtl || w <= 18 || h <= 0) return;
    OffScreen o(w, h);
    if (!o.Ok()) return;
    o.Fill(GetSysColor(COLOR_BTNFACE));
    for (int x = 0; x < w; ++x) {
        // The flat black and white ends match the thumb's travel from 8 to w - 9, the positions
        // DrawGreySlider allows.
        int v = x <= 8 ? 0 : x >= w - 9 ? 255 : (x - 6) * 255 / (w - 6);
        for (int y = 5; y <= h - 4; ++y) o.Put(x, y, v, v, v);
    }
    int t = s.side[nSide].nThumb;
    if (t >= 0) {
        int cy = h / 2;
        Frame(o.hdc, t - 6, cy - 8, t + 6, cy + 8, RGB(192, 192, 192));
        Frame(o.hdc, t - 7, cy - 9, t + 7, cy + 9, RGB(0, 0, 0));
        Frame(o.hdc, t - 8, cy - 10, t + 8, cy + 10, RGB(192, 192, 192));
    }
    o.CopyTo(hCtl, hdcTarget);
}

void FillControl(const DRAWITEMSTRUCT* pdi, COLORREF clr) {
    HBRUSH hBrush = CreateSolidBrush(clr == kNone ? GetSysColor(COLOR_BTNFACE) : clr);
    FillRect(pdi->hDC, &pdi->rcItem, hBrush);
    DeleteObject(hBrush);
}

// Looks a name up by list position and returns the element number behind it, or -1. The match is
// exact, including case.
int FindItemNamed(const char* pszName) {
    for (int i = 0; i < static_cast<int>(s.names.size()); ++i)
        if (strcmp(s.names[i].data(), pszName) == 0) return ElementAt(s.hDlg, i);
    return -1;
}

void DrawColorItem(HWND hDlg, const DRAWITEMSTRUCT* pdi) {
    if (s.nElements == 0 || pdi->CtlID != IDC_TC_PREVIEW || static_cast<int>(pdi->itemID) < 0) return;
    if (!(pdi->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))) return;
    int nPos = static_cast<int>(pdi->itemID);
    int e = ElementAt(hDlg, nPos);
    if (e < 0) return;
    char szName[128] = "";
    SendMessageA(pdi->hwndItem, LB_GETTEXT, nPos, reinterpret_cast<LPARAM>(szName));
    HDC hdc = pdi->hDC;
    RECT rc = pdi->rcItem;
    // Items that IsGridOrFocusItem picks are previewed on white and not on their own background
    // colour.
    COLORREF clrBack = IsGridOrFocusItem(szName, true) ? RGB(255, 255, 255) : s.work.aBack[e];
    COLORREF clrText = s.work.aText[e];
    HBRUSH hBrush = CreateSolidBrush(clrBack);
    FillRect(hdc, &rc, hBrush);
    DeleteObject(hBrush);
    SetTextColor(hdc, clrText);
    SetBkMode(hdc, TRANSPARENT);
    SIZE szText = {};
    GetTextExtentPoint32A(hdc, "Ag", 2, &szText);
    RECT rcClip = rc;
    rcClip.right -= 5;
    ExtTextOutA(hdc, rc.left + 8, (rc.top + rc.bottom - szText.cy) / 2, ETO_CLIPPED, &rcClip, szName,
                static_cast<UINT>(strlen(szName)), nullptr);
    // The grid and focus colours are elements of the same list, so a change to either shows on the
    // other rows too. If the list lacks one, the grid falls back to this row's background and the
    // focus frame to its text colour.
    int nGrid = FindItemNamed("Grid Color");
    int nFocus = FindItemNamed("Focus Rectangle");
    COLORREF clrGrid = nGrid >= 0 ? s.work.aText[nGrid] : clrBack;
    COLORREF clrFocus = nFocus >= 0 ? s.work.aText[nFocus] : clrText;
    HPEN hPen = CreatePen(PS_SOLID, 1, clrGrid);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    // Drawn one pixel above the row, over the bottom line of the row before, so the grid colour
    // also closes the top of the first row.
    Line(hdc, rc.left, rc.top - 1, rc.right, rc.top - 1);
    Line(hdc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1);
    Line(hdc, rc.left + 4, rc.top, rc.left + 4, rc.bottom);
    Line(hdc, rc.right - 6, rc.top, rc.right - 6, rc.bottom);
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
    // The frame stays inside the grid lines: with the row at 0 to 15 the lower grid line is at y =
    // 13 + 1 and the frame runs from y = 1 to 13.
    if (pdi->itemState & ODS_SELECTED) Frame(hdc, rc.left + 6, rc.top + 1, rc.right - 7, rc.bottom - 2, clrFocus);
}

// ---- the operations ----

void UpdateBackgroundControls(HWND hDlg) {
    const char* pszName = NameAt(s.nSelected);
    bool bHide = ColorItemHidesBackground(pszName, true, ColorGradientOn(hDlg, s.pRequest));
    for (int nId : kBackControls) ShowControl(hDlg, nId, !bHide);
    if (bHide) {
        // Hiding a visible window makes the parent repaint the area under it. The holder is shown
        // first because hiding an already hidden one would do nothing.
        ShowControl(hDlg, IDC_TC_BACK_HOLDER, true);
        ShowControl(hDlg, IDC_TC_BACK_HOLDER, false);
    }
}

void UpdateForegroundControls(HWND hDlg) {
    bool bHide = IsAtTheMoneyItem(NameAt(s.nSelected));
    for (int nId : kForeControls) ShowControl(hDlg, nId, !bHide);
    if (bHide) {
        ShowControl(hDlg, IDC_TC_FORE_HOLDER, true);
        ShowControl(hDlg, IDC_TC_FORE_HOLDER, false);
    }
}

// Brings both halves into line with the selected element. The edits are filled first because
// FindNearestPaletteColor takes its colour from them and not from the working copy.
void RefreshColorItem(HWND hDlg) {
    int e = SelectedElement();
    if (e < 0) return;
    SetEdits(hDlg, 0, s.work.aText[e]);
    SetEdits(hDlg, 1, s.work.aBack[e]);
    FindNearestPaletteColor(hDlg, IDC_TC_PALETTE_F);
    FindNearestPaletteColor(hDlg, IDC_TC_PALETTE_B);
    for (int nSide = 0; nSide < 2; ++nSide) {
        s.side[nSide].clrCurrent = RequestColor(e, nSide);
        Repaint(hDlg, CurrentId(nSide));
    }
}

// Keeps the preview list, the combo box and nSelected on the same position. Setting a selection by
// message sends no selection-change notification, so this does not call itself through OnCommand.
void SelectPosition(HWND hDlg, int nPos) {
    s.nSelected = nPos;
    SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, LB_SETCURSEL, nPos, 0);
    SendDlgItemMessageA(hDlg, IDC_TC_ITEMS, CB_SETCURSEL, nPos, 0);
    RefreshColorItem(hDlg);
    UpdateBackgroundControls(hDlg);
    UpdateForegroundControls(hDlg);
}

void DisableForMissingFile(HWND hDlg) {
    for (int nId : {IDOK, IDC_TC_CLASSIC, IDC_TC_ITEMS, IDC_TC_PREVIEW})
        if (HWND h = GetDlgItem(hDlg, nId)) EnableWindow(h, FALSE);
}

void LoadColorItems(HWND hDlg, const char* pszFile) {
    tdColorItemList list;
    bool bOk = ReadColorItemFile(pszFile, &list);
    SendDlgItemMessageA(hDlg, IDC_TC_ITEMS, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, LB_RESETCONTENT, 0, 0);
    s.names.clear();
    // Zero elements marks the dialog as unusable: drawing of items, the selection in
    // BuildColorPalettes and ApplyColorSetup all stop on it. It stays that way when the file
    // cannot be read.
    s.nElements = 0;
    if (!bOk) {
        char sz[200];
        snprintf(sz, sizeof sz, "File Missing: %s", pszFile);
        ShowMessageBox(hDlg, sz, "ERROR", MB_OK | MB_ICONERROR);
        DisableForMissingFile(hDlg);
        return;
    }
    int anOrder[kColorMaxElements];
    OrderColorItems(&list, anOrder);
    for (int i = 0; i < list.nItems; ++i) {
        // anOrder turns a display position into an index of the file's items. The names copied
        // below use the same order, so NameAt and ElementAt agree on a position.
        const tdColorItem& it = list.aItems[anOrder[i]];
        LRESULT n = SendDlgItemMessageA(hDlg, IDC_TC_ITEMS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it.szName));
        SendDlgItemMessageA(hDlg, IDC_TC_ITEMS, CB_SETITEMDATA, n, it.nElement);
        n = SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it.szName));
        SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, LB_SETITEMDATA, n, it.nElement);
    }
    s.nElements = list.nElements;
    SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, LB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(hDlg, IDC_TC_ITEMS, CB_SETCURSEL, 0, 0);
    s.names.assign(s.nElements, std::vector<char>(128, 0));
    for (int i = 0; i < list.nItems && i < s.nElements; ++i)
        lstrcpynA(s.names[i].data(), list.aItems[anOrder[i]].szName, 128);
    // A position remembered from a longer list selects the first item.
    if (s.nSelected < 0 || s.nSelected >= list.nItems) s.nSelected = 0;
}

// Measures the controls, builds the tables and selects the remembered item. It runs after
// LoadColorItems, which sets nElements and corrects nSelected.
void BuildColorPalettes(HWND hDlg) {
    SIZE f = ClientSize(hDlg, IDC_TC_PALETTE_F), b = ClientSize(hDlg, IDC_TC_PALETTE_B);
    if (f.cx != b.cx || f.cy != b.cy)
        ShowMessageBox(hDlg, "Foreground & Background Color Palettes must have the same dimenstions.",
                       "Warning", MB_OK);
    // The foreground control sets the table size for both sides, hence the warning above when the
    // two differ. A control no larger than its borders gives 0, and the palette operations then do
    // nothing.
    s.nCols = f.cx - 2 * kBorder > 0 ? f.cx - 2 * kBorder : 0;
    s.nRows = f.cy - 2 * kBorder > 0 ? f.cy - 2 * kBorder : 0;
    s.table.assign(static_cast<size_t>(s.nCols) * s.nRows * 3, 0);
    s.nBlended = -1;
    BuildHues();
    BlendPaletteToGrey(0, true);
    SIZE sf = ClientSize(hDlg, IDC_TC_SLIDER_F), sb = ClientSize(hDlg, IDC_TC_SLIDER_B);
    if (sf.cx != sb.cx || sf.cy != sb.cy)
        ShowMessageBox(hDlg, "Foreground & Background Grey-Level Slider Bars must have the same dimensions.",
                       "Warning", MB_OK);
    int w = sf.cx;
    s.grey.clear();
    // There is one entry for each thumb position from 8 to w - 9, rising from 0 to 255. A slider
    // 272 pixels wide gets 256 entries with grey[i] = i. The test avoids dividing by zero when
    // there is a single entry.
    for (int i = 0; i < w - 16; ++i) s.grey.push_back(w - 17 > 0 ? 255 * i / (w - 17) : 255);
    // Comes last, because selecting an item searches the palette and moves the slider, which need
    // both tables filled.
    if (s.nElements > 0) SelectPosition(hDlg, s.nSelected);
}

void SetListFont(HWND hDlg) {
    int32_t* pBold = ColorOptionWord(&s.work, s.pRequest->nBoldIndex);
    int32_t* pItalic = ColorOptionWord(&s.work, s.pRequest->nItalicIndex);
    LOGFONTA lf = {};
    // Fields not set here stay 0, which leaves the face and size to the system's default choice.
    if (pBold && *pBold == 1) lf.lfWeight = 700;
    if (pItalic && *pItalic == 1) lf.lfItalic = 1;
    HFONT hFont = GetCachedFont(&lf);
    // The list gets the new font before the old one is released, so it does not go on using a font
    // that has been given back.
    SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    if (s.hListFont) ReleaseGdiObject(s.hListFont);
    s.hListFont = hFont;
}

void OnBoldItalic(HWND hDlg) {
    int32_t* pBold = ColorOptionWord(&s.work, s.pRequest->nBoldIndex);
    if (!pBold) return;
    *pBold = IsDlgButtonChecked(hDlg, IDC_TC_BOLD) == BST_CHECKED ? 1 : 0;
    if (int32_t* pItalic = ColorOptionWord(&s.work, s.pRequest->nItalicIndex))
        *pItalic = IsDlgButtonChecked(hDlg, IDC_TC_ITALIC) == BST_CHECKED ? 1 : 0;
    SetListFont(hDlg);
    InvalidateRect(GetDlgItem(hDlg, IDC_TC_PREVIEW), nullptr, TRUE);
}

// Compares the working copy and the option boxes with the request, so a colour changed and then
// set back does not count as a change.
bool AnythingChanged(HWND hDlg) {
    HWND hList = GetDlgItem(hDlg, IDC_TC_PREVIEW);
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        int e = ElementAt(hDlg, i);
        if (e < 0) continue;
        if (s.work.aText[e] != RequestColor(e, 0) || s.work.aBack[e] != RequestColor(e, 1)) return true;
    }
    for (int32_t nIndex : {s.pRequest->nBoldIndex, s.pRequest->nItalicIndex}) {
        int32_t* pWork = ColorOptionWord(&s.work, nIndex);
        int32_t* pOld = ColorOptionWord(s.pRequest->pParams, nIndex);
        // Both pointers come from the same index, so the test of the first decides for the pair;
        // an index without a word is skipped.
        if (pWork && *pWork != *pOld) return true;
    }
    for (int k = 0; k < 5; ++k) {
        const char* pszLabel = s.pRequest->aszOptionLabel[k];
        bool bOn = IsDlgButtonChecked(hDlg, IDC_CS_OPTION0 + k) == BST_CHECKED;
        // These two options are compared with the state that came in the request. A box under
        // another label counts as a change as soon as it is ticked.
        if (!strcmp(pszLabel, "Background Gradient") || !strcmp(pszLabel, "Bid/Ask Determines Trade Color")) {
            if (bOn != (s.pRequest->anOptionState[k] != 0)) return true;
        } else if (bOn) {
            return true;
        }
    }
    return false;
}

void ConfirmClassicSwitch(HWND hDlg) {
    if (AnythingChanged(hDlg) &&
        ShowMessageBox(hDlg, "All changes will be lost.\nOkay to proceed?", "Warning", MB_OKCANCEL) != IDOK)
        return;
    // The result travels in lParam; the WM_CLOSE case in TableColorDlgProc turns it into the
    // dialog's return value.
    SendMessageA(hDlg, WM_CLOSE, 0, kColorResultClassic);
}

// Passes the working copy on before the dialog closes. With no elements loaded it neither commits
// nor closes.
void ApplyColorSetup(HWND hDlg) {
    if (s.nElements == 0) return;
    CommitColorSetup(hDlg, s.hParent, s.pRequest, &s.work);
    SendMessageA(hDlg, WM_CLOSE, 0, 1);
}

// ---- input ----

void OnEditUpdate(HWND hDlg, int nId) {
    HWND hEdit = GetDlgItem(hDlg, nId);
    char sz[16] = "";
    GetWindowTextA(hEdit, sz, 8);
    bool bValid = strlen(sz) <= 7;
    for (const char* p = sz; *p && bValid; ++p) bValid = *p >= '0' && *p <= '9';
    if (bValid && sz[0] && atoi(sz) > 255) bValid = false;
    if (bValid) {
        lstrcpynA(s.szLastValid, sz, sizeof s.szLastValid);
        return;
    }
    char szBack[8];
    // Setting the text can send EN_UPDATE again and bring control back here, where szLastValid is
    // written; the copy keeps the source text apart from that.
    lstrcpynA(szBack, s.szLastValid, sizeof szBack);
    SetWindowTextA(hEdit, szBack);
    int nLen = static_cast<int>(strlen(szBack));
    SendMessageA(hEdit, EM_SETSEL, nLen, nLen);
}

void OnEditChange(HWND hDlg, int nId) {
    // Changes made by SetEdits, or made while no RGB edit has the focus, start no search.
    if (s.bSettingEdits || !s.bEditFocus) return;
    int nSide = SideOf(nId);
    if (!s.bTracking && !s.bDown) {
        FindNearestPaletteColor(hDlg, PaletteId(nSide));
    } else if (s.bTracking) {
        s.nDeferredSide = nSide;
        s.bDeferred = true;
    }
}

// An up-down control reports its steps as SB_THUMBPOSITION and the release as SB_ENDSCROLL. The
// flag set by the first makes OnEditChange postpone the search that the second carries out.
void OnSpinScroll(HWND hDlg, int nCode) {
    if (nCode == SB_THUMBPOSITION) {
        s.bTracking = true;
    } else if (nCode == SB_ENDSCROLL) {
        s.bTracking = false;
        if (s.bDeferred) {
            s.bDeferred = false;
            FindNearestPaletteColor(hDlg, PaletteId(s.nDeferredSide));
        }
    }
}

int ControlAt(HWND hDlg, POINT pt) {
    const int anOrder[] = {IDC_TC_PALETTE_F, IDC_TC_PALETTE_B, IDC_TC_SLIDER_F, IDC_TC_SLIDER_B,
                           IDC_TC_CURRENT_F, IDC_TC_CURRENT_B};
    for (int nId : anOrder) {
        HWND h = GetDlgItem(hDlg, nId);
        // Controls hidden for the current item must not take clicks, as their windows still have a
        // place in the dialog.
        if (!h || !Visible(hDlg, nId)) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        // Mapping the two corners turns the screen rectangle into dialog coordinates, the ones pt
        // is in.
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
        if (PtInRect(&rc, pt)) return nId;
    }
    return 0;
}

// Serves the first press as well as dragging: WM_LBUTTONDOWN resets ptLast so that its own point
// counts as new. The control stays the one first pressed, even when the pointer leaves it, and the
// drawing operations clamp the position.
void OnMouseMove(HWND hDlg, POINT pt) {
    if (!s.bDown || !s.nPressed || (pt.x == s.ptLast.x && pt.y == s.ptLast.y)) return;
    HWND hCtl = GetDlgItem(hDlg, s.nPressed);
    POINT p = pt;
    MapWindowPoints(hDlg, hCtl, &p, 1);
    int nSide = SideOf(s.nPressed);
    if (s.nPressed == IDC_TC_PALETTE_F || s.nPressed == IDC_TC_PALETTE_B) {
        DrawColorPalette(hDlg, s.nPressed, -1, p.x, p.y, 0, true);
    } else if (s.nPressed == IDC_TC_SLIDER_F || s.nPressed == IDC_TC_SLIDER_B) {
        DrawGreySlider(hDlg, s.nPressed, p.x, 0, true);
    } else {
        int e = SelectedElement();
        if (e >= 0) {
            // A click on the "Current" swatch restores the colour the dialog was opened with. The
            // edits are set before the search, since the search and the write to the working copy
            // behind it read them.
            COLORREF clr = RequestColor(e, nSide);
            WorkingColor(e, nSide) = clr;
            SetEdits(hDlg, nSide, clr);
            FindNearestPaletteColor(hDlg, PaletteId(nSide));
            s.side[nSide].clrCurrent = clr;
            Repaint(hDlg, s.nPressed);
            Repaint(hDlg, IDC_TC_PREVIEW);
        }
    }
    SetFocus(hCtl);
    s.ptLast = pt;
}

BOOL CALLBACK SpecialKey(HWND, UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg != WM_KEYDOWN || !s.hDlg) return FALSE;
    HWND hFocus = GetFocus();
    int nId = hFocus && GetParent(hFocus) == s.hDlg ? GetDlgCtrlID(hFocus) : 0;
    int nKey = static_cast<int>(wParam);
    if (nId == IDC_TC_PALETTE_F || nId == IDC_TC_PALETTE_B) {
        int nSide = SideOf(nId);
        // Arrow keys become their number-pad equivalents, because DrawColorPalette knows the eight
        // directions by number-pad codes.
        switch (nKey) {
        case VK_LEFT: nKey = VK_NUMPAD4; break;
        case VK_UP: nKey = VK_NUMPAD8; break;
        case VK_RIGHT: nKey = VK_NUMPAD6; break;
        case VK_DOWN: nKey = VK_NUMPAD2; break;
        default: break;
        }
        // On a palette, plus and minus move the grey slider of the same side, so the level can be
        // changed without leaving the palette.
        if (nKey == VK_ADD || nKey == VK_SUBTRACT)
            DrawGreySlider(s.hDlg, SliderId(nSide), -1, nKey, true);
        else if (nKey >= VK_NUMPAD1 && nKey <= VK_NUMPAD9 && nKey != VK_NUMPAD5)
            DrawColorPalette(s.hDlg, nId, -1, -1, -1, nKey, true);
        return TRUE;
    }
    if (nId == IDC_TC_SLIDER_F || nId == IDC_TC_SLIDER_B) {
        if (nKey == VK_LEFT) nKey = VK_SUBTRACT;
        if (nKey == VK_RIGHT) nKey = VK_ADD;
        if (nKey == VK_ADD || nKey == VK_SUBTRACT) DrawGreySlider(s.hDlg, nId, -1, nKey, true);
        return TRUE;
    }
    return FALSE;
}

void OnInitDialog(HWND hDlg) {
    // Set first: the drawing operations and SelectedElement do nothing while hDlg is null.
    s.hDlg = hDlg;
    // The user edits this copy, so leaving without OK keeps the request's colours untouched.
    memcpy(&s.work, s.pRequest->pParams, kViewParamsSize);
    // Input state can be left over from the last opening, for instance when the dialog closed
    // during a drag, so it is reset. The sides and the selection are left alone on purpose.
    s.nPressed = 0;
    s.bDown = false;
    s.ptLast.x = s.ptLast.y = -1;
    s.bEditFocus = s.bTracking = s.bDeferred = false;
    LoadColorItems(hDlg, s.pRequest->szItemFile);
    InitColorOptions(hDlg, s.pRequest, &s.work);
    ShowControl(hDlg, IDC_TC_CLASSIC, !(s.pRequest->bFlags & 1));
    SendDlgItemMessageA(hDlg, IDC_TC_PREVIEW, LB_SETITEMHEIGHT, 0, kRowHeight);
    UpdateBackgroundControls(hDlg);
    UpdateForegroundControls(hDlg);
    // A single step of 1 replaces the control's default acceleration, so holding an arrow goes on
    // counting by one.
    UDACCEL accel = {1, 1};
    for (int nId = IDC_TC_SPIN_RED_F; nId <= IDC_TC_SPIN_BLUE_B; ++nId) {
        SendDlgItemMessageA(hDlg, nId, UDM_SETRANGE32, 0, 255);
        SendDlgItemMessageA(hDlg, nId, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    }
    BuildColorPalettes(hDlg);
    if (HVIEW v = vwGetView(hDlg)) vwSetSpecialKey(v, SpecialKey);
}

// Drops what belongs to this opening. Clearing hDlg turns the drawing operations off and lets
// ShowTableColorDialog open the dialog again.
void OnDestroy() {
    s.names.clear();
    s.table.clear();
    s.grey.clear();
    s.nCols = s.nRows = 0;
    s.nBlended = -1;
    if (s.hListFont) ReleaseGdiObject(s.hListFont);
    s.hListFont = nullptr;
    s.hDlg = nullptr;
}

// Returns true when the command is finished here; on false the dialog procedure passes the message
// on to DefViewProc.
bool OnCommand(HWND hDlg, int nId, int nCode) {
    switch (nId) {
    case IDOK:
        if (nCode == BN_CLICKED) ApplyColorSetup(hDlg);
        return true;
    case IDCANCEL:
        SendMessageA(hDlg, WM_CLOSE, 0, 2);
        return true;
    case IDC_TC_CLASSIC:
        if (nCode == BN_CLICKED) ConfirmClassicSwitch(hDlg);
        return true;
    case IDC_TC_BOLD:
    case IDC_TC_ITALIC:
        if (nCode == BN_CLICKED) OnBoldItalic(hDlg);
        return false;
    case IDC_TC_OPTION0:
        if (nCode == BN_CLICKED) UpdateBackgroundControls(hDlg);
        return false;
    case IDC_TC_PREVIEW:
    case IDC_TC_ITEMS:
        if ((nId == IDC_TC_PREVIEW && nCode == LBN_SELCHANGE) || (nId == IDC_TC_ITEMS && nCode == CBN_SELCHANGE)) {
            LRESULT n = SendDlgItemMessageA(hDlg, nId, nId == IDC_TC_PREVIEW ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
            if (n >= 0) SelectPosition(hDlg, static_cast<int>(n));
        }
        return false;
    default:
        break;
    }
    if (nId >= IDC_TC_RED_F && nId <= IDC_TC_BLUE_B) {
        if (nCode == EN_SETFOCUS) {
            // Takes the text on entry as the fallback, so a bad first keystroke has something to
            // return to.
            s.bEditFocus = true;
            GetDlgItemTextA(hDlg, nId, s.szLastValid, sizeof s.szLastValid);
        } else if (nCode == EN_KILLFOCUS) {
            s.bEditFocus = false;
        } else if (nCode == EN_UPDATE) {
            if (!s.bSettingEdits) OnEditUpdate(hDlg, nId);
        } else if (nCode == EN_CHANGE) {
            OnEditChange(hDlg, nId);
        }
    }
    return false;
}

} // namespace

// ---- the drawing operations ----

void DrawColorPalette(HWND hDlg, int nPaletteId, int nLevel, int x, int y, int nKey, bool bUpdateEdits) {
    if (!s.hDlg || s.nCols <= 0 || s.nRows <= 0) return;
    int nSide = SideOf(nPaletteId);
    Side& sd = s.side[nSide];
    if (nLevel == -1) nLevel = sd.nLevel;
    else sd.nLevel = nLevel;
    BlendPaletteToGrey(nLevel, false);
    SIZE sz = ClientSize(hDlg, nPaletteId);
    if (x != -1) {
        sd.nCursorX = x;
        sd.nCursorY = y;
    }
    int dx = 0, dy = 0;
    switch (nKey) {
    case VK_NUMPAD1: dx = -1; dy = 1; break;
    case VK_NUMPAD2: dy = 1; break;
    case VK_NUMPAD3: dx = 1; dy = 1; break;
    case VK_NUMPAD4: dx = -1; break;
    case VK_NUMPAD6: dx = 1; break;
    case VK_NUMPAD7: dx = -1; dy = -1; break;
    case VK_NUMPAD8: dy = -1; break;
    case VK_NUMPAD9: dx = 1; dy = -1; break;
    default: break;
    }
    int cx = sd.nCursorX + dx, cy = sd.nCursorY + dy;
    // Limits the cursor to cells that exist both in the table and in this control. With 200
    // columns and a control 210 wide both limits give 204, which is column 199.
    int nMaxX = kBorder + s.nCols - 1, nMaxY = kBorder + s.nRows - 1;
    if (sz.cx - 6 < nMaxX) nMaxX = sz.cx - 6;
    if (sz.cy - 6 < nMaxY) nMaxY = sz.cy - 6;
    sd.nCursorX = cx < kBorder ? kBorder : cx > nMaxX ? nMaxX : cx;
    sd.nCursorY = cy < kBorder ? kBorder : cy > nMaxY ? nMaxY : cy;
    RenderPalette(hDlg, nSide, nullptr);
    const int* p = Cell(sd.nCursorX - kBorder, sd.nCursorY - kBorder);
    if (bUpdateEdits) SetEdits(hDlg, nSide, RGB(p[0], p[1], p[2]));
    sd.clrNew = RGB(p[0], p[1], p[2]);
    Repaint(hDlg, NewId(nSide));
    int e = SelectedElement();
    if (e >= 0) {
        // The stored colour comes from the edits and not from the cell. After a search the typed
        // numbers are thus kept exactly, though the palette may hold just a near match, which is
        // what the "New" swatch shows.
        int r = EditValue(hDlg, nSide, 0), g = EditValue(hDlg, nSide, 1), b = EditValue(hDlg, nSide, 2);
        WorkingColor(e, nSide) = RGB(r, g, b);
        InvalidateRect(GetDlgItem(hDlg, IDC_TC_PREVIEW), nullptr, FALSE);
    }
}

// Moves the thumb by key or to nThumbX; a plus or minus key takes precedence. bPick true also
// applies the new grey level to the palette and the colour, while false moves the thumb alone.
void DrawGreySlider(HWND hDlg, int nSliderId, int nThumbX, int nKey, bool bPick) {
    if (!s.hDlg) return;
    int nSide = SideOf(nSliderId);
    Side& sd = s.side[nSide];
    int t = sd.nThumb;
    if (nKey == VK_ADD) ++t;
    else if (nKey == VK_SUBTRACT) --t;
    else if (nThumbX != -1) t = nThumbX;
    int w = ClientSize(hDlg, nSliderId).cx;
    // The upper limit is applied first, so in a very narrow control the lower limit of 8 wins and
    // the index below cannot be negative.
    if (t > w - 9) t = w - 9;
    if (t < 8) t = 8;
    sd.nThumb = t;
    RenderSlider(hDlg, nSide, nullptr);
    int i = t - 8;
    if (i < 0 || i >= static_cast<int>(s.grey.size())) return;
    int nLevel = s.grey[i];
    // The cursor keeps its place (x is -1), so the colour changes because the cell under it is
    // blended to another level. The new cell is written to the edits.
    if (bPick) DrawColorPalette(hDlg, PaletteId(nSide), nLevel < 0 ? 0 : nLevel > 255 ? 255 : nLevel, -1, -1, 0, true);
}

// Moves the slider and palette cursor of a side to the closest match for the numbers in its edits.
// It first works out the grey level from the colour, blends the table to it, then compares the
// cells.
void FindNearestPaletteColor(HWND hDlg, int nPaletteId) {
    if (!s.hDlg || s.grey.size() < 2 || s.nCols <= 0 || s.nRows <= 0) return;
    int nSide = SideOf(nPaletteId);
    int R = EditValue(hDlg, nSide, 0), G = EditValue(hDlg, nSide, 1), B = EditValue(hDlg, nSide, 2);
    double m = R < G ? R : G;
    if (B < m) m = B;
    // Keeps 1 / m finite when a component is 0; the target then comes out near 0 and level 0 is
    // chosen.
    if (m < 0.001) m = 0.001;
    int M = R > G ? R : G;
    if (B > M) M = B;
    double dTarget;
    if (M >= 255) {
        // Full brightness would divide by zero below. The huge target lets the loop run to the
        // last entry, which is then lowered to the one before it.
        dTarget = 1e9;
    } else {
        double a = 1 / m, b = 1.0 / (255 - M);
        // Equals 255 * m / (m + 255 - M). Blending a pure hue with level L by a share d gives m =
        // L * d and 255 - M = (255 - L) * d, so d cancels out and L remains. For (100, 50, 50)
        // this is 255 * 50 / 205, about 62.2.
        dTarget = a + b == 0 ? 0 : 255 * b / (a + b);
    }
    int n = static_cast<int>(s.grey.size());
    int h = 0;
    for (int i = 0; i < n; ++i)
        if (s.grey[i] <= dTarget) h = i;
    int nCand = h == n - 1 ? n - 2 : h;
    int nLevel = s.grey[nCand];
    BlendPaletteToGrey(nLevel, false);
    // Starts above the largest possible distance, 3 * 255 = 765, so the first cell is taken. On a
    // tie the earlier cell stays: the leftmost column, then the upper row.
    int nBest = 1000, nBestCol = 0, nBestRow = 0;
    for (int c = 0; c < s.nCols; ++c)
        for (int r = 0; r < s.nRows; ++r) {
            const int* p = Cell(c, r);
            int d = abs(R - p[0]) + abs(G - p[1]) + abs(B - p[2]);
            if (d < nBest) {
                nBest = d;
                nBestCol = c;
                nBestRow = r;
            }
        }
    // The edits are not rewritten, so the user's number is not replaced by the near match while
    // typing. The slider follows with bPick false, as picking would overwrite the edits and the
    // colour.
    DrawColorPalette(hDlg, nPaletteId, nLevel, kBorder + nBestCol, kBorder + nBestRow, 0, false);
    DrawGreySlider(hDlg, SliderId(nSide), nCand + 8, 0, false);
}

LRESULT CALLBACK TableColorDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(hDlg);
        break;
    case WM_MEASUREITEM: {
        auto* pmi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (pmi && pmi->CtlID == IDC_TC_PREVIEW) {
            // This message can arrive before WM_INITDIALOG, so it must not depend on the dialog's
            // state.
            pmi->itemHeight = kRowHeight;
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        auto* pdi = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Until OnInitDialog has set hDlg there is nothing to draw, and the message goes to the
        // default handling.
        if (!pdi || !s.hDlg) break;
        switch (pdi->CtlID) {
        case IDC_TC_PREVIEW: DrawColorItem(hDlg, pdi); break;
        case IDC_TC_PALETTE_F: case IDC_TC_PALETTE_B: RenderPalette(hDlg, SideOf(pdi->CtlID), pdi->hDC); break;
        case IDC_TC_SLIDER_F: case IDC_TC_SLIDER_B: RenderSlider(hDlg, SideOf(pdi->CtlID), pdi->hDC); break;
        case IDC_TC_NEW_F: case IDC_TC_NEW_B: FillControl(pdi, s.side[SideOf(pdi->CtlID)].clrNew); break;
        case IDC_TC_CURRENT_F: case IDC_TC_CURRENT_B: FillControl(pdi, s.side[SideOf(pdi->CtlID)].clrCurrent); break;
        default: break;
        }
        return TRUE;
    }
    case WM_COMMAND:
        if (OnCommand(hDlg, LOWORD(wParam), HIWORD(wParam))) return 0;
        break;
    case WM_VSCROLL:
        if (lParam) {
            int nId = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            if (nId >= IDC_TC_SPIN_RED_F && nId <= IDC_TC_SPIN_BLUE_B) OnSpinScroll(hDlg, LOWORD(wParam));
        }
        break;
    case WM_LBUTTONDOWN: {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // With the capture, the dialog goes on receiving moves and the button release when the
        // pointer leaves it during a drag.
        SetCapture(hDlg);
        s.nPressed = ControlAt(hDlg, pt);
        s.bDown = true;
        s.ptLast.x = s.ptLast.y = -1;
        OnMouseMove(hDlg, pt);
        break;
    }
    case WM_MOUSEMOVE: {
        // The casts keep the sign: during a captured drag the pointer can be left of or above the
        // dialog.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (wParam & MK_LBUTTON) OnMouseMove(hDlg, pt);
        break;
    }
    case WM_LBUTTONUP:
        s.nPressed = 0;
        s.bDown = false;
        ReleaseCapture();
        break;
    case WM_CLOSE: {
        // OK sends 1, Cancel sends 2 and gets result 0, and the switch to the classic dialog sends
        // its own result code. An ordinary close with lParam 0 also gives 0.
        int nResult = lParam == 1 ? 1 : lParam == 2 ? 0 : static_cast<int>(lParam);
        if (HVIEW v = vwGetView(hDlg)) vwEndView(v, nResult);
        return 0;
    }
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

int ShowTableColorDialog(HWND hOwner, tdColorSetupRec* pRequest) {
    int nResult = 0;
    if (ColorSetupStandInAnswer(0, hOwner, pRequest, &nResult)) return nResult;
    // A second opening while the dialog is up would overwrite the one shared state, so it is
    // refused with 0, the same answer as Cancel.
    if (!pRequest || !pRequest->pParams || s.hDlg) return 0;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS};
    // Registers the up-down class before the dialog with its spinners is created.
    InitCommonControlsEx(&icc);
    // Must be set before the view is opened, since OnInitDialog reads the request.
    s.pRequest = pRequest;
    s.hParent = hOwner;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, IDD_TABLE_COLOR, hOwner, TableColorDlgProc, nullptr);
    if (!hView) return 0;
    SetColorSetupParent(vwGetViewWindow(static_cast<HVIEW>(hView)), hOwner);
    nResult = ShowViewModal(hView, 1);
    s.pRequest = nullptr;
    s.hParent = nullptr;
    return nResult;
}

// ---- what tests read ----

int TableColorSelection() { return s.nSelected; }

// Returns a copy of the side's state; a nonzero nSide means the background. The values last from
// one opening to the next, so they can be read after the dialog has closed.
TableColorSide TableColorSideState(int nSide) {
    const Side& sd = s.side[nSide ? 1 : 0];
    TableColorSide r = {sd.nLevel, sd.nCursorX, sd.nCursorY, sd.nThumb, sd.clrNew, sd.clrCurrent};
    return r;
}

void TableColorPaletteSize(int* pnCols, int* pnRows) {
    *pnCols = s.nCols;
    *pnRows = s.nRows;
}

// The colour is the one at the grey level blended last, for whichever side that was. A position
// outside the table, or a closed dialog with its empty table, gives kNone.
COLORREF TableColorCell(int nCol, int nRow) {
    if (nCol < 0 || nRow < 0 || nCol >= s.nCols || nRow >= s.nRows) return kNone;
    const int* p = Cell(nCol, nRow);
    return RGB(p[0], p[1], p[2]);
}

// Points at the live working copy, so its contents change with later edits; null when no dialog is
// open.
const tdViewParamsRec* TableColorWorking() { return s.hDlg ? &s.work : nullptr; }
