// The drawn date field and the entry-box painters it shares with the flat combo box.
#include "toolkit/DrawDateEdit.h"

namespace {

// The DC's own pen and brush with their colours, and the pen selected before, put back when the
// painter ends: callers keep drawing with what they had.
class DcPenBrush {
public:
    explicit DcPenBrush(HDC hdc)
        : m_hdc(hdc), m_clrPen(GetDCPenColor(hdc)), m_clrBrush(GetDCBrushColor(hdc)),
          m_hOldPen(SelectObject(hdc, GetStockObject(DC_PEN))) {}
    ~DcPenBrush() {
        SetDCPenColor(m_hdc, m_clrPen);
        SetDCBrushColor(m_hdc, m_clrBrush);
        SelectObject(m_hdc, m_hOldPen);
    }
    DcPenBrush(const DcPenBrush&) = delete;
    DcPenBrush& operator=(const DcPenBrush&) = delete;

    void Poly(COLORREF clr, const POINT* pts, int n) const {
        SetDCPenColor(m_hdc, clr);
        Polyline(m_hdc, pts, n);
    }
    void Fill(COLORREF clr, int l, int t, int r, int b) const {
        RECT rc = {l, t, r, b};
        SetDCBrushColor(m_hdc, clr);
        FillRect(m_hdc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    // Both end points included: the arrow rows are symmetric about their centre.
    void Row(COLORREF clr, int x0, int x1, int y) const {
        POINT pts[2] = {{x0, y}, {x1 + 1, y}};
        Poly(clr, pts, 2);
    }

private:
    HDC m_hdc;
    COLORREF m_clrPen, m_clrBrush;
    HGDIOBJ m_hOldPen;
};

}  // namespace

void DrawSunkenEdge(HDC hdc, const RECT* prc) {
    if (!hdc || !prc) return;
    const int l = prc->left, t = prc->top, r = prc->right, b = prc->bottom;
    DcPenBrush dc(hdc);
    const POINT outerDark[] = {{l, b - 2}, {l, t}, {r - 1, t}};
    const POINT innerDark[] = {{l + 1, b - 3}, {l + 1, t + 1}, {r - 1, t + 1}};
    const POINT innerLight[] = {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}};
    const POINT outerLight[] = {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}};
    dc.Poly(0x808080, outerDark, 3);
    dc.Poly(0x404040, innerDark, 3);
    dc.Poly(0xC8D0D4, innerLight, 3);
    dc.Poly(0xFFFFFF, outerLight, 3);
}

void DrawDropButton(HDC hdc, const RECT* prcArea, BOOL bPressed, BOOL bDisabled) {
    if (!hdc || !prcArea) return;
    const int w = prcArea->right - prcArea->left, h = prcArea->bottom - prcArea->top;
    const int d = bPressed ? 1 : 0;
    const int l = w - 16 + d, t = 3 + d, r = w - 3 + d, b = h - 3 + d;
    const int y = t + (b - t) / 2, c = l + 6;
    DcPenBrush dc(hdc);

    dc.Fill(bDisabled ? 0xE6E6E6 : 0xFFFFFF, l, t, r, b);
    const POINT frame[] = {{l + 1, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
    dc.Poly(0xC8C8C8, frame, 5);
    const POINT shade[] = {{l, b - 1}, {l + 1, b - 2}, {r - 2, b - 2}, {r, b}};
    dc.Poly(0xD9D9D9, shade, 4);
    const POINT middle[] = {{l + 2, y}, {r - 2, y}};
    dc.Poly(0xD9D9D9, middle, 2);
    SetPixel(hdc, l, t, 0xD9D9D9);
    SetPixel(hdc, r - 1, t, 0xD9D9D9);
    dc.Fill(bDisabled ? 0xDADADA : 0xBEBEBE, l + 2, y + 1, r - 2, b - 2);

    const COLORREF clrArrow = bDisabled ? 0xB4B4B4 : 0x000000;
    dc.Row(clrArrow, c - 3, c + 3, y - 2);
    dc.Row(clrArrow, c - 2, c + 2, y - 1);
    dc.Row(clrArrow, c - 1, c + 1, y);
    SetPixel(hdc, c, y + 1, clrArrow);
}
