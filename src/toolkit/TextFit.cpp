// How the captions of a window's controls fit them (see TextFit.h).
#include "toolkit/TextFit.h"

#include <string.h>

#include "WinTbl.h"
#include "toolkit/DrawCtrl.h"

namespace {

// Measures one line without drawing it: DT_CALCRECT only grows the rectangle. Null or empty text
// needs 0, and a null font falls back to DEFAULT_GUI_FONT. The DC gets its previous font back, so
// the caller can release it unchanged.
int TextWidth(HDC hdc, HFONT hFont, const char* psz) {
    if (!psz || !*psz) return 0;
    HGDIOBJ hOld = hFont ? SelectObject(hdc, hFont) : SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    RECT rc = {0, 0, 0, 0};
    // A "&" marks the access key and takes no room.
    DrawTextA(hdc, psz, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(hdc, hOld);
    return rc.right - rc.left;
}

int LineHeight(HDC hdc, HFONT hFont) {
    HGDIOBJ hOld = hFont ? SelectObject(hdc, hFont) : SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm = {};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOld);
    return tm.tmHeight;
}

// The room a real control keeps beside its text, or -1 for a control whose text is not
// measured (edits, lists, pictures, group boxes, a static that wraps onto more lines).
int ChildMargin(HWND h, HDC hdc, HFONT hFont, int nHeight) {
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    const LONG style = (LONG)GetWindowLongPtrA(h, GWL_STYLE);
    if (_stricmp(cls, "Static") == 0) {
        const LONG kind = style & SS_TYPEMASK;
        // The low style bits hold one kind value, not separate flags, so they are masked and
        // compared whole.
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE)
            return -1;
        // A wrapping static of two lines or more shows its text on them.
        if (kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE && nHeight >= 2 * LineHeight(hdc, hFont)) return -1;
        return 0;
    }
    if (_stricmp(cls, "Button") == 0) {
        if (style & BS_MULTILINE) return -1;
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX: return -1;
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
            // A push-like check box or radio button is drawn as a button without a mark, so it
            // keeps the button's 6 pixels instead of 16.
            return (style & BS_PUSHLIKE) ? 6 : 16;
        default: return 6;
        }
    }
    return -1;
}

struct Collect {
    std::vector<CutText>* out;
    HWND parent;
    bool hiddenToo;
};

// Every path returns TRUE, because FALSE would end the enumeration and leave the remaining
// children unmeasured.
BOOL CALLBACK CollectChild(HWND h, LPARAM lp) {
    Collect* c = reinterpret_cast<Collect*>(lp);
    // EnumChildWindows also descends into children of children; only direct children of the window
    // are taken.
    if (GetParent(h) != c->parent) return TRUE;
    // Tests the child's own style bit, not IsWindowVisible, so children still count while the
    // parent itself is hidden.
    if (!c->hiddenToo && !(GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE)) return TRUE;
    char text[256] = "";
    GetWindowTextA(h, text, sizeof text);
    if (!text[0]) return TRUE;
    RECT rc;
    GetClientRect(h, &rc);
    HDC hdc = GetDC(h);
    if (!hdc) return TRUE;
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0));
    const int margin = ChildMargin(h, hdc, hFont, rc.bottom);
    const int need = margin < 0 ? 0 : TextWidth(hdc, hFont, text) + margin;
    ReleaseDC(h, hdc);
    // An exact fit is not cut: a button with a client width of 60 and a text of 54 needs 60 and
    // passes, while a text of 55 needs 61 and is recorded.
    if (margin >= 0 && need > rc.right) c->out->push_back({GetDlgCtrlID(h), text, (int)rc.right, need});
    return TRUE;
}

}  // namespace

int DrawItemTextNeed(const CDrawCtrl* p) {
    if (!p || !p->m_szText[0] || !p->m_hHost) return 0;
    int margin;
    switch (p->m_nKind) {
    case DCK_BUTTON: margin = 6; break;
    case DCK_CHECKBOX: case DCK_RADIO: margin = 18 + 2; break;
    case DCK_LABEL: margin = 0; break;
    default: return 0;
    }
    HDC hdc = GetDC(p->m_hHost);
    if (!hdc) return 0;
    const int w = TextWidth(hdc, p->m_font.Get(), p->m_szText);
    ReleaseDC(p->m_hHost, hdc);
    return w + margin;
}

void FitDrawnCaptions(const CDrawPanel* pPanel) {
    for (int i = 0; pPanel && i < pPanel->m_nCount; ++i) {
        const DrawPanelEntry& e = pPanel->m_pEntries[i];
        if (e.nKind == DCK_WINDOW || !e.pItem) continue;
        CDrawCtrl* p = static_cast<CDrawCtrl*>(e.pItem);
        if (!p->IsVisible() || !p->m_font.Get() || DrawItemTextNeed(p) <= p->Width()) continue;
        LOGFONTA lf = {};
        if (!GetObjectA(p->m_font.Get(), sizeof lf, &lf)) continue;
        // The sign of lfHeight selects character height (negative) or cell height (positive). The
        // loop counts the magnitude down and puts the sign back, so -12 becomes -11, then -10, and
        // stops at -9 at the latest.
        const int sign = lf.lfHeight < 0 ? -1 : 1;
        int height = lf.lfHeight * sign;
        while (height > 9 && DrawItemTextNeed(p) > p->Width()) {
            lf.lfHeight = --height * sign;
            // Width 0 lets GDI choose the width that suits the new height; a fixed width would
            // keep the text as wide as before.
            lf.lfWidth = 0;
            // DrawItemTextNeed reads the item's font again on the next pass, so each smaller size
            // must be set before it can be measured.
            p->SetFont(&lf);
        }
    }
}

void SizeColumnsToTexts(tdWinTableRec* t, int pane, int col) {
    if (!t) return;
    bool changed = false;
    // With a negative col the loop runs until WtGetColumnRec finds no further column; otherwise it
    // ends after one pass.
    for (int j = col < 0 ? 0 : col;; ++j) {
        tdWtColumnRec* c = WtGetColumnRec(t, pane, j);
        if (!c) break;
        tdWtTextFitRec f;
        if (WtMeasureTextFit(t, pane, j, &f) == 0 && f.shown) {
            // The wider of header and cells wins, with a floor of 8: needs of 40 and 55 give 55,
            // needs of 0 and 3 give 8.
            int need = f.headerNeed > f.cellNeed ? f.headerNeed : f.cellNeed;
            if (need < 8) need = 8;
            if ((int)c->width != need) {
                c->width = (uint32_t)need;
                changed = true;
            }
        }
        if (col >= 0) break;
    }
    // The layout is redone once, after all widths are set, and not at all when none changed.
    if (changed) WtLayout(t);
}

std::vector<CutText> FindCutTexts(HWND hWnd, const CDrawPanel* pPanel, bool bHiddenToo) {
    std::vector<CutText> out;
    if (!hWnd) return out;
    // The callback fills the local vector through this pointer, which is valid because
    // EnumChildWindows returns only after the last call.
    Collect c = {&out, hWnd, bHiddenToo};
    EnumChildWindows(hWnd, CollectChild, reinterpret_cast<LPARAM>(&c));
    for (int i = 0; pPanel && i < pPanel->m_nCount; ++i) {
        const DrawPanelEntry& e = pPanel->m_pEntries[i];
        if (e.nKind == DCK_WINDOW || !e.pItem) continue;
        const CDrawCtrl* p = static_cast<const CDrawCtrl*>(e.pItem);
        if (!bHiddenToo && !p->IsVisible()) continue;
        const int need = DrawItemTextNeed(p);
        if (need > p->Width()) out.push_back({p->m_nId, p->m_szText, p->Width(), need});
    }
    return out;
}
