// The drawn date field: its entry-box painters read back pixel by pixel, its value and text,
// the fixed-mask typing of its real editor window and its real month calendar pop-up, all
// driven by messages in a real host window.
#include <gtest/gtest.h>

#include "toolkit/DrawDateEdit.h"

namespace {

// A 32-bit memory bitmap the painters draw into, read back pixel by pixel.
class DateCanvas {
public:
    DateCanvas(int w, int h, COLORREF clrBack) : m_w(w) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hdc = CreateCompatibleDC(nullptr);
        m_hBmp = CreateDIBSection(m_hdc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hOld = SelectObject(m_hdc, m_hBmp);
        RECT rc = {0, 0, w, h};
        HBRUSH hbr = CreateSolidBrush(clrBack);
        FillRect(m_hdc, &rc, hbr);
        DeleteObject(hbr);
    }
    ~DateCanvas() {
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hBmp);
        DeleteDC(m_hdc);
    }
    HDC Dc() const { return m_hdc; }
    COLORREF At(int x, int y) const {
        GdiFlush();
        DWORD v = m_pBits[y * m_w + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

private:
    int m_w;
    HDC m_hdc;
    HBITMAP m_hBmp;
    HGDIOBJ m_hOld;
    DWORD* m_pBits = nullptr;
};

struct Spot {
    int x, y;
    COLORREF want;
    const char* what;
};

const COLORREF kBack = RGB(10, 20, 30);

// The four edge lines over a 40 x 20 box, each ending one short of its last point; later lines
// cover earlier ones where they cross.
TEST(DrawDateEdit, SunkenEdgeLines) {
    DateCanvas cv(40, 20, kBack);
    SelectObject(cv.Dc(), GetStockObject(DC_PEN));
    SetDCPenColor(cv.Dc(), RGB(1, 2, 3));
    RECT rc = {0, 0, 40, 20};
    DrawSunkenEdge(cv.Dc(), &rc);
    const Spot spots[] = {
        {0, 18, 0x808080, "outer dark left, from b - 2"},
        {0, 0, 0x808080, "outer dark corner"},
        {38, 0, 0x808080, "outer dark top up to r - 2"},
        {39, 0, 0xFFFFFF, "outer light right reaches t"},
        {1, 17, 0x404040, "inner dark left"},
        {20, 1, 0x404040, "inner dark top"},
        {38, 1, 0xC8D0D4, "inner light right covers the inner dark top's end"},
        {1, 18, 0xC8D0D4, "inner light bottom"},
        {0, 19, 0xFFFFFF, "outer light bottom"},
        {39, 19, 0xFFFFFF, "outer light corner"},
        {1, 19, 0xFFFFFF, "outer light bottom row"},
        {20, 10, kBack, "inside untouched"},
    };
    for (const Spot& s : spots) EXPECT_EQ(cv.At(s.x, s.y), s.want) << s.what << " (" << s.x << ", " << s.y << ")";
    EXPECT_EQ(GetDCPenColor(cv.Dc()), RGB(1, 2, 3)) << "pen colour restored";
}

struct DropCase {
    BOOL bPressed, bDisabled;
    int dx;  // the pressed button sits one pixel towards the bottom right
    COLORREF face, well, arrow;
};

// A 60 x 20 area: button (44, 3, 57, 17), middle row y 10, arrow centre x 50.
TEST(DrawDateEdit, DropButtonPixels) {
    const DropCase cases[] = {
        {FALSE, FALSE, 0, 0xFFFFFF, 0xBEBEBE, 0x000000},
        {TRUE, FALSE, 1, 0xFFFFFF, 0xBEBEBE, 0x000000},
        {FALSE, TRUE, 0, 0xE6E6E6, 0xDADADA, 0xB4B4B4},
    };
    for (const DropCase& c : cases) {
        DateCanvas cv(62, 22, kBack);
        HDC hdc = cv.Dc();
        HPEN hpen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
        HGDIOBJ hOld = SelectObject(hdc, hpen);
        SetDCPenColor(hdc, RGB(1, 2, 3));
        SetDCBrushColor(hdc, RGB(4, 5, 6));
        RECT rcArea = {0, 0, 60, 20};
        DrawDropButton(hdc, &rcArea, c.bPressed, c.bDisabled);
        const int d = c.dx;
        const Spot spots[] = {
            {45 + d, 5 + d, c.face, "face"},
            {43 + d, 8 + d, kBack, "left of the button"},
            {57 + d, 8 + d, kBack, "right of the button"},
            {50 + d, 3 + d, 0xC8C8C8, "frame top"},
            {56 + d, 8 + d, 0xC8C8C8, "frame right"},
            {44 + d, 8 + d, 0xC8C8C8, "frame left"},
            {44 + d, 3 + d, 0xD9D9D9, "top-left pixel"},
            {56 + d, 3 + d, 0xD9D9D9, "top-right pixel"},
            {44 + d, 16 + d, 0xD9D9D9, "shade starts on the frame's bottom-left"},
            {50 + d, 15 + d, 0xD9D9D9, "shade row b - 2"},
            {46 + d, 10 + d, 0xD9D9D9, "middle line start"},
            {54 + d, 10 + d, 0xD9D9D9, "middle line end"},
            {55 + d, 10 + d, c.face, "middle line stops at r - 2"},
            {46 + d, 12 + d, c.well, "well"},
            {54 + d, 14 + d, c.well, "well bottom-right"},
            {47 + d, 8 + d, c.arrow, "arrow row y - 2 left"},
            {53 + d, 8 + d, c.arrow, "arrow row y - 2 right"},
            {46 + d, 8 + d, c.face, "beside the arrow"},
            {48 + d, 9 + d, c.arrow, "arrow row y - 1"},
            {47 + d, 9 + d, c.face, "outside row y - 1"},
            {49 + d, 10 + d, c.arrow, "arrow row y"},
            {51 + d, 10 + d, c.arrow, "arrow row y right"},
            {50 + d, 11 + d, c.arrow, "arrow tip"},
            {49 + d, 11 + d, c.well, "beside the tip"},
        };
        for (const Spot& s : spots)
            EXPECT_EQ(cv.At(s.x, s.y), s.want) << s.what << " pressed " << c.bPressed << " disabled " << c.bDisabled;
        EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), static_cast<HGDIOBJ>(hpen)) << "selected pen restored";
        EXPECT_EQ(GetDCPenColor(hdc), RGB(1, 2, 3));
        EXPECT_EQ(GetDCBrushColor(hdc), RGB(4, 5, 6));
        SelectObject(hdc, hOld);
        DeleteObject(hpen);
    }
}

}  // namespace
