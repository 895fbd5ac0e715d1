// Shaded button faces read back from memory bitmaps: the face colour rules, the gradient rows of
// a 24-pixel button, icon sizes, text shadows and corner blends; and the colour arithmetic.
#include <gtest/gtest.h>

#include <vector>

#include "support/MemCanvas.h"
#include "toolkit/ShadedButton.h"

namespace {

// The painters draw into a canvas that starts black.
struct Canvas : kdtest::MemCanvas {
    Canvas(int w, int h) : MemCanvas(w, h, RGB(0, 0, 0)) {}
};

COLORREF Grey(int n) { return RGB(n, n, n); }

struct FaceCase {
    COLORREF face;
    BOOL bEnabled, bHot;
    COLORREF want;
};

TEST(ShadedButton, FaceColourRules) {
    const FaceCase cases[] = {
        {0xFFFFFF, FALSE, FALSE, 0xC5C5C5}, // 255 / 15 + 180
        {0x000000, TRUE, FALSE, 0x323232},  // clamped up to 50
        {0xFFFFFF, TRUE, FALSE, 0xD2D2D2},  // clamped down to 210
        {0xFFFFFF, TRUE, TRUE, 0xE4E4E4},   // 210 + 18 when hot
        {RGB(10, 100, 240), TRUE, FALSE, RGB(50, 100, 210)},
    };
    for (const FaceCase& c : cases) {
        Canvas cv(76, 24);
        DrawShadedButton(cv.Dc(), c.face, 0, 0, 0, FALSE, c.bEnabled, FALSE, c.bHot, cv.Rect(), nullptr, nullptr, "");
        EXPECT_EQ(cv.At(30, 12), c.want) << std::hex << "face " << c.face << " (row 12 keeps the plain face)";
        EXPECT_EQ(cv.At(0, 0), 0u) << "the outer colour behind the corners";
    }
}

struct RowCase {
    COLORREF face;
    BOOL bDown;
    int rows[20]; // channel value of rows 2 to 21 at x = 30
};

TEST(ShadedButton, GradientOfA24PixelButton) {
    // H = 20: step 4, n = 9; rows 13 to 21 are the lower pass, 11 up to 2 the upper, 12 plain.
    // A dark face's upper step grows by 1 a row; a light one's does not; down reverses both.
    const RowCase cases[] = {
        {Grey(128), FALSE, {213, 200, 188, 177, 167, 158, 150, 143, 137, 132, 128,
                            124, 120, 116, 112, 108, 104, 100, 96, 92}},
        {Grey(200), FALSE, {240, 236, 232, 228, 224, 220, 216, 212, 208, 204, 200,
                            196, 192, 188, 184, 180, 176, 172, 168, 164}},
        {Grey(128), TRUE, {88, 92, 96, 100, 104, 108, 112, 116, 120, 124, 128,
                           132, 136, 140, 144, 148, 152, 156, 160, 164}},
    };
    for (const RowCase& c : cases) {
        Canvas cv(76, 24);
        DrawShadedButton(cv.Dc(), c.face, 0, 0, 0, c.bDown, TRUE, FALSE, FALSE, cv.Rect(), nullptr, nullptr, "");
        for (int y = 2; y <= 21; ++y)
            EXPECT_EQ(cv.At(30, y), Grey(c.rows[y - 2])) << "face " << GetRValue(c.face) << " down " << c.bDown
                                                          << " row " << y;
        // The row ends bevel: x0 = 4 for the last row (k = 0), 3 for the one before, else 2.
        EXPECT_EQ(cv.At(3, 21), c.face);
        EXPECT_EQ(cv.At(4, 21), Grey(c.rows[19]));
        EXPECT_EQ(cv.At(71, 21), Grey(c.rows[19]));
        EXPECT_EQ(cv.At(72, 21), c.face);
        EXPECT_EQ(cv.At(2, 20), c.face);
        EXPECT_EQ(cv.At(3, 20), Grey(c.rows[18]));
        EXPECT_EQ(cv.At(2, 19), Grey(c.rows[17]));
    }
}

HICON SolidIcon(int nSize, COLORREF clr) {
    HDC hdc = GetDC(nullptr);
    HBITMAP hColor = CreateCompatibleBitmap(hdc, nSize, nSize);
    HDC hMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hMem, hColor);
    RECT rc = {0, 0, nSize, nSize};
    HBRUSH hBrush = CreateSolidBrush(clr);
    FillRect(hMem, &rc, hBrush);
    DeleteObject(hBrush);
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    ReleaseDC(nullptr, hdc);
    std::vector<BYTE> zeros(nSize * nSize / 8, 0);
    HBITMAP hMask = CreateBitmap(nSize, nSize, 1, 1, zeros.data());
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    HICON hIcon = CreateIconIndirect(&ii);
    DeleteObject(hColor);
    DeleteObject(hMask);
    return hIcon;
}

TEST(ShadedButton, IconSizeFollowsTheHeight) {
    HICON hIcon = SolidIcon(32, RGB(255, 0, 0));
    ASSERT_NE(hIcon, nullptr);
    struct Case {
        int h, nSize;
    };
    for (Case c : {Case{41, 32}, Case{40, 16}}) {
        Canvas cv(76, c.h);
        DrawShadedButton(cv.Dc(), Grey(128), 0, 0, 0, FALSE, TRUE, FALSE, FALSE, cv.Rect(), hIcon, nullptr, "");
        int y0 = (c.h - c.nSize) / 2;
        EXPECT_EQ(cv.At(4, y0), RGB(255, 0, 0)) << "height " << c.h;
        EXPECT_EQ(cv.At(4 + c.nSize - 1, y0 + c.nSize - 1), RGB(255, 0, 0)) << "height " << c.h;
        EXPECT_NE(cv.At(4 + c.nSize, y0 + c.nSize / 2), RGB(255, 0, 0)) << "height " << c.h;
        EXPECT_NE(cv.At(3, y0), RGB(255, 0, 0)) << "height " << c.h;
    }
    DestroyIcon(hIcon);
}

struct ShadowCase {
    COLORREF text;
    BOOL bEnabled;
    COLORREF textSeen;   // the text's own pixels
    COLORREF shadowSeen; // the pixel the shadow offset puts beside an edge of the text
    int dx;              // where the shadow lies: -1 left and up, +1 right and down
};

TEST(ShadedButton, TextShadows) {
    HFONT hFont = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    const COLORREF F = Grey(128);
    const ShadowCase cases[] = {
        {0xFFFFFF, TRUE, 0xFFFFFF, Grey(128 - 32), -1}, // light text: a darker shadow
        {0x000000, TRUE, 0x000000, Grey(128 + 16), -1}, // dark text: a lighter one
        {0x000000, FALSE, 0x808080, 0xC0C0C0, +1},      // disabled: grey text over a light copy
    };
    for (const ShadowCase& c : cases) {
        Canvas cv(76, 24);
        SelectObject(cv.Dc(), hFont);
        DrawShadedButton(cv.Dc(), F, 0, c.text, 0, FALSE, c.bEnabled, FALSE, FALSE, cv.Rect(), nullptr, hFont, "HIX");
        int nText = 0, nEdges = 0, nShadow = 0;
        for (int y = 2; y < 22; ++y)
            for (int x = 6; x < 70; ++x) {
                if (cv.At(x, y) != c.textSeen) continue;
                ++nText;
                COLORREF beside = cv.At(x + c.dx, y + c.dx);
                if (beside == c.textSeen) continue;
                ++nEdges;
                if (beside == c.shadowSeen) ++nShadow;
            }
        EXPECT_GT(nText, 20) << std::hex << c.text;
        EXPECT_GT(nEdges, 3);
        EXPECT_EQ(nShadow, nEdges) << std::hex << "text " << c.text << " enabled " << c.bEnabled;
    }
    DeleteObject(hFont);
}

TEST(ShadedButton, CornerBlends) {
    // Outer black, face white (210 once clamped); BlendColor(0, 210, t) is the integer part of 210 t.
    struct Px {
        int x, y;
        COLORREF want;
    };
    {
        Canvas cv(76, 24);
        DrawShadedButton(cv.Dc(), 0xFFFFFF, 0, 0, 0, FALSE, TRUE, FALSE, FALSE, cv.Rect(), nullptr, nullptr, "");
        const Px px[] = {{2, 2, Grey(52)},   {73, 2, Grey(52)},   {2, 21, Grey(52)},  {73, 21, Grey(52)},
                         {4, 2, Grey(255)},  {71, 2, Grey(255)},  {4, 1, Grey(96)},   {71, 1, Grey(96)},
                         {1, 4, Grey(126)},  {74, 4, Grey(126)},  {1, 19, Grey(86)},  {4, 22, Grey(86)},
                         {74, 19, Grey(86)}, {71, 22, Grey(86)}};
        for (const Px& p : px) EXPECT_EQ(cv.At(p.x, p.y), p.want) << p.x << "," << p.y;
    }
    {
        // Down: no glint at the top.
        Canvas cv(76, 24);
        DrawShadedButton(cv.Dc(), 0xFFFFFF, 0, 0, 0, TRUE, TRUE, FALSE, FALSE, cv.Rect(), nullptr, nullptr, "");
        EXPECT_NE(cv.At(4, 2), Grey(255));
        EXPECT_EQ(cv.At(2, 2), Grey(52));
    }
    {
        // Focused: the octagon in the frame colour, its diagonals' ends blended 0.24 towards the
        // frame, and the corner pixels blended from the frame colour instead of the outer one.
        Canvas cv(76, 24);
        const COLORREF red = RGB(255, 0, 0);
        DrawShadedButton(cv.Dc(), 0xFFFFFF, 0, 0, red, FALSE, TRUE, TRUE, FALSE, cv.Rect(), nullptr, nullptr, "");
        const Px px[] = {{10, 0, red},          {10, 23, red},         {0, 10, red},         {75, 10, red},
                         {71, 23, RGB(61, 0, 0)}, {71, 0, RGB(61, 0, 0)}, {4, 0, RGB(61, 0, 0)}, {0, 4, RGB(61, 0, 0)},
                         {75, 4, RGB(61, 0, 0)}, {75, 19, RGB(61, 0, 0)}, {0, 19, RGB(61, 0, 0)},
                         {2, 21, RGB(243, 52, 52)}};
        for (const Px& p : px) EXPECT_EQ(cv.At(p.x, p.y), p.want) << std::hex << p.x << "," << p.y;
    }
}

TEST(ShadedButton, BevelFace) {
    Canvas cv(76, 24);
    DrawBevelButton(cv.Dc(), Grey(100), 0, 0, 0, FALSE, TRUE, FALSE, FALSE, cv.Rect(), nullptr, nullptr, "");
    EXPECT_EQ(cv.At(10, 1), Grey(160)) << "bevel line in face + 60";
    // m = 12, n = 9: row i at y = 11 - i in face + 60 + i * 50 / 9.
    EXPECT_EQ(cv.At(10, 11), Grey(160));
    EXPECT_EQ(cv.At(10, 3), Grey(100 + 60 + 8 * 50 / 9)) << "row 8 paints over the bevel line at y = 3";
    EXPECT_EQ(cv.At(10, 4), Grey(100 + 60 + 7 * 50 / 9));
    EXPECT_EQ(cv.At(10, 12), Grey(100)) << "below the middle the face stays";
    Canvas off(76, 24);
    DrawBevelButton(off.Dc(), Grey(200), 0, 0, 0, FALSE, FALSE, FALSE, FALSE, off.Rect(), nullptr, nullptr, "");
    EXPECT_EQ(off.At(10, 14), Grey(100)) << "disabled: 0x646464";
}

TEST(ColourMaths, Table) {
    struct Case {
        COLORREF got, want;
    };
    const Case cases[] = {
        {BrightenColor(RGB(250, 5, 100), 10), RGB(255, 15, 110)},
        {BrightenColor(RGB(250, 5, 100), -10), RGB(240, 0, 90)},
        {BrightenColor(0xFF123456, 0), 0x00123456},
        {AdjustRgb(250, 10, 100, 10), RGB(255, 20, 110)},
        {AdjustRgb(5, 10, 100, -10), RGB(0, 0, 90)},
        {BlendColor(0, 0xFFFFFF, 0.5f), Grey(127)},
        {BlendColor(RGB(200, 0, 100), RGB(0, 200, 100), 0.25f), RGB(150, 50, 100)},
        {BlendColor(RGB(10, 20, 30), RGB(90, 80, 70), 0.0f), RGB(10, 20, 30)},
        {BlendColor(RGB(10, 20, 30), RGB(90, 80, 70), 1.0f), RGB(90, 80, 70)},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

} // namespace
