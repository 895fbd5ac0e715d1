// Shaded and bevelled button faces and their colour arithmetic.
#include "toolkit/ShadedButton.h"

#include <string.h>

#include "toolkit/GdiCache.h"

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

COLORREF Channels(int r, int g, int b) {
    return RGB(Clamp(r, 0, 255), Clamp(g, 0, 255), Clamp(b, 0, 255));
}

// Each channel through f.
template <typename F> COLORREF PerChannel(COLORREF c, F f) {
    return Channels(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}


// A horizontal or vertical line from its first point up to, not including, its second, as
// MoveTo / LineTo draw it.
void Line(HDC hdc, int x0, int y0, int x1, int y1, COLORREF clr) {
    // A line drawn backwards keeps its start pixel and drops its end: x0 = 10, x1 = 5 fills from 6
    // up to 11, end excluded, so pixels 6 to 10. Equal points give an empty rectangle and draw
    // nothing.
    if (y0 == y1) {
        FillSolidRect(hdc, x0 < x1 ? x0 : x1 + 1, y0, x0 < x1 ? x1 : x0 + 1, y0 + 1, clr);
    } else {
        // Only x0 is used here, so a slanted line cannot be drawn with this helper.
        FillSolidRect(hdc, x0, y0 < y1 ? y0 : y1 + 1, x0 + 1, y0 < y1 ? y1 : y0 + 1, clr);
    }
}

// Icon at the left of the face, vertically centred; answers how far right the text area starts.
int DrawFaceIcon(HDC hdc, HICON hIcon, int h) {
    if (!hIcon) return 0;
    // The icon size follows the face height: h = 24 puts a 16-pixel icon at y = 4, h = 41 a
    // 32-pixel one, also at y = 4.
    int nSize = h < 41 ? 16 : 32;
    DrawIconEx(hdc, 4, (h - nSize) / 2, hIcon, nSize, nSize, 0, nullptr, DI_NORMAL);
    return nSize == 16 ? 12 : 28;
}

struct TextSpot {
    int x, y;
    int n;
};

// The text centred in the width from nLeft to w and in the height.
TextSpot PlaceText(HDC hdc, const char* pszText, int nLeft, int w, int h) {
    TextSpot s = {0, 0, pszText ? static_cast<int>(strlen(pszText)) : 0};
    SIZE sz = {0, 0};
    // Null or empty text leaves n at 0, which makes FaceText return before it touches the string.
    if (s.n) GetTextExtentPoint32A(hdc, pszText, s.n, &sz);
    // With nLeft 12, w 100 and text 40 wide, x is 12 + 48 / 2 = 36. Text wider than the room
    // starts left of nLeft.
    s.x = nLeft + (w - nLeft - sz.cx) / 2;
    s.y = (h - sz.cy) / 2;
    return s;
}

void TextAt(HDC hdc, int x, int y, const char* psz, int n, COLORREF clr) {
    SetTextColor(hdc, clr);
    TextOutA(hdc, x, y, psz, n);
}

// Channels of c / 15 + 180 (disabled) or clamped to 50..210 (enabled), then 18 brighter when hot.
COLORREF ShadedFace(COLORREF face, BOOL bEnabled, BOOL bHot) {
    // The enabled clamp leaves room for the hot step: 255 becomes 210, then 228. A disabled
    // channel lands in 180..197, so disabled faces look nearly the same grey whatever the given
    // colour.
    COLORREF f = bEnabled ? PerChannel(face, [](int c) { return Clamp(c, 50, 210); })
                          : PerChannel(face, [](int c) { return c / 15 + 180; });
    return bHot ? PerChannel(f, [](int c) { return c + 18; }) : f;
}

// Low faces have fewer gradient rows, so each row changes the colour by more: H = 28 steps by 1, H
// = 20 by 4.
int GradientStep(int H) {
    if (H > 27) return 1;
    if (H > 24) return 2;
    if (H > 21) return 3;
    if (H > 18) return 4;
    if (H > 14) return 5;
    if (H > 10) return 6;
    return 8;
}

int StepGrowth(int H) {
    if (H >= 18) return 1;
    if (H >= 15) return 2;
    if (H >= 12) return 3;
    return 4;
}

void GradientRows(HDC hdc, COLORREF F, int w, int h, BOOL bDown) {
    int H = h - 4;
    int s = GradientStep(H);
    bool bLight = GetRValue(F) > 160 && GetGValue(F) > 160 && GetBValue(F) > 160;
    // n sets the rows of each pass, capped at 13. For h = 24, H is 20 and n is 9: the lower pass
    // fills rows 13 to 21, the upper one rows 11 down to 2, and row 12 keeps the plain face
    // colour.
    int n = H >= 28 ? 13 : H / 2 - 1;
    auto Row = [&](int k, int y, int nOffset) {
        // k is the distance from the outermost gradient row; the two outer rows are inset further
        // so that the gradient stays out of the cut corners.
        int x0 = k == 0 ? 4 : k == 1 ? 3 : 2;
        Line(hdc, x0, y, w - x0, y, BrightenColor(F, nOffset));
    };
    // Lower pass: darker towards the bottom (lighter when down).
    int nOffset = 0;
    int y = H - n + 2;
    for (int k = n - 1; k >= 0; --k, ++y) {
        nOffset += bDown ? s : -s;
        Row(k, y, nOffset);
    }
    // Upper pass: lighter towards the top; a dark face's highlight grows faster.
    nOffset = 0;
    y = n + 2;
    // With growth the step itself rises after each row. At H = 28 a dark face gets offsets 1, 3,
    // 6, 10 and so on up to 105 in the last of its 14 rows; a light one climbs evenly to 14.
    int nGrow = !bLight && !bDown ? StepGrowth(H) : 0;
    for (int k = n; k >= 0; --k, --y) {
        nOffset += bDown ? -s : s;
        Row(k, y, nOffset);
        s += nGrow;
    }
}

// The face's text, 1 right and down when down: disabled, a light copy 1 right and down under
// the grey text; enabled, the shadow (when given) 1 left and up under the text colour.
void FaceText(HDC hdc, const TextSpot& s, const char* psz, BOOL bEnabled, BOOL bDown, COLORREF lightCopy,
              const COLORREF* pShadow, COLORREF textColor) {
    if (!s.n) return;
    int nMode = SetBkMode(hdc, TRANSPARENT);
    COLORREF oldText = GetTextColor(hdc);
    int p = bDown ? 1 : 0;
    if (!bEnabled) {
        TextAt(hdc, s.x + p + 1, s.y + p + 1, psz, s.n, lightCopy);
        TextAt(hdc, s.x + p, s.y + p, psz, s.n, 0x808080);
    } else {
        if (pShadow) TextAt(hdc, s.x + p - 1, s.y + p - 1, psz, s.n, *pShadow);
        TextAt(hdc, s.x + p, s.y + p, psz, s.n, textColor);
    }
    SetTextColor(hdc, oldText);
    SetBkMode(hdc, nMode);
}

// The outline when focused, else the corner pixels.
void FaceEdge(HDC hdc, const RECT* prc, COLORREF frameColor, COLORREF F, COLORREF outer, BOOL bDown,
                     BOOL bFocused) {
    // DrawRoundedFrame sets the corner pixels itself, blended from frameColor instead of outer, so
    // just one of the two may run.
    if (bFocused) DrawRoundedFrame(hdc, prc, frameColor, F, outer, bDown);
    else DrawButtonCorners(hdc, prc, outer, F, bDown);
}

} // namespace

// A solid rectangle without taking a brush: an opaque empty text run fills it in the background
// colour, the cheapest fill GDI has (a face paints about forty of these).
void FillSolidRect(HDC hdc, int x0, int y0, int x1, int y1, COLORREF clr) {
    if (x1 <= x0 || y1 <= y0) return;
    RECT rc = {x0, y0, x1, y1};
    COLORREF old = SetBkColor(hdc, clr);
    ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr);
    SetBkColor(hdc, old);
}

COLORREF BrightenColor(COLORREF clr, int n) {
    return PerChannel(clr, [n](int c) { return c + n; });
}

COLORREF AdjustRgb(int r, int g, int b, int delta) {
    auto f = [delta](int c) {
        c += delta;
        // The end that is not clamped is merely cut to its low byte: 300 with delta 0 becomes 44.
        // For input channels within 0..255 the one clamp is enough, since the sum can leave the
        // range on that side only.
        return delta <= 0 ? (c < 0 ? 0 : c) & 0xFF : (c > 255 ? 255 : c) & 0xFF;
    };
    return RGB(f(r), f(g), f(b));
}

COLORREF BlendColor(COLORREF a, COLORREF b, float t) {
    // t is the share of b: from 200 to 100 with t = 0.25 gives 175. The cast drops the fraction,
    // and a t outside 0..1 is caught by the clamp in Channels.
    auto mix = [t](int x, int y) { return static_cast<int>((1.0f - t) * x + t * y); };
    return Channels(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
                    mix(GetBValue(a), GetBValue(b)));
}

void DrawButtonCorners(HDC hdc, const RECT* prc, COLORREF outer, COLORREF face, BOOL bDown) {
    // Right and bottom are exclusive, so r - 3 mirrors l + 2 and b - 3 mirrors t + 2. The blends
    // below imitate smooth corners: the larger the fraction, the closer the pixel is to the face.
    int l = prc->left, t = prc->top, r = prc->right, b = prc->bottom;
    COLORREF c25 = BlendColor(outer, face, 0.25f);
    SetPixelV(hdc, l + 2, t + 2, c25);
    SetPixelV(hdc, r - 3, t + 2, c25);
    SetPixelV(hdc, l + 2, b - 3, c25);
    SetPixelV(hdc, r - 3, b - 3, c25);
    if (!bDown) {
        // The limit of 210 meets the sum without a jump, as 209 + 46 is already 255. A pressed
        // face gets no glint.
        COLORREF glint = PerChannel(face, [](int c) { return c >= 210 ? 255 : c + 46; });
        SetPixelV(hdc, l + 4, t + 2, glint);
        SetPixelV(hdc, r - 5, t + 2, glint);
    }
    COLORREF c46 = BlendColor(outer, face, 0.46f);
    SetPixelV(hdc, l + 4, t + 1, c46);
    SetPixelV(hdc, r - 5, t + 1, c46);
    COLORREF c60 = BlendColor(outer, face, 0.6f);
    SetPixelV(hdc, l + 1, t + 4, c60);
    SetPixelV(hdc, r - 2, t + 4, c60);
    COLORREF c41 = BlendColor(outer, face, 0.41f);
    SetPixelV(hdc, l + 1, b - 5, c41);
    SetPixelV(hdc, l + 4, b - 2, c41);
    SetPixelV(hdc, r - 2, b - 5, c41);
    SetPixelV(hdc, r - 5, b - 2, c41);
}

void DrawRoundedFrame(HDC hdc, const RECT* prc, COLORREF frameColor, COLORREF face, COLORREF outer, BOOL bDown) {
    int l = prc->left, t = prc->top, r = prc->right, b = prc->bottom;
    // The first point is repeated at the end because Polyline does not close a figure. Each corner
    // is cut by 4 pixels.
    const POINT pts[] = {{l + 4, t},     {r - 5, t}, {r - 1, t + 4}, {r - 1, b - 5}, {r - 5, b - 1},
                         {l + 4, b - 1}, {l, b - 5}, {l, t + 4},     {l + 4, t}};
    HPEN hPen = GetCachedPen(PS_SOLID, 1, frameColor);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    Polyline(hdc, pts, 9);
    // The old pen goes back before the release, so the cached pen is no longer selected in the
    // context when it is handed back.
    SelectObject(hdc, hOld);
    ReleaseGdiObject(hPen);
    COLORREF ends = BlendColor(outer, frameColor, 0.24f);
    // Starting at 1 visits each corner point once, since point 8 equals point 0.
    for (int i = 1; i <= 8; ++i) SetPixelV(hdc, pts[i].x, pts[i].y, ends); // the diagonals' ends
    // This has to follow the outline: (l + 2, t + 2) and its three mirror pixels lie on the
    // diagonals, and the blends replace the pen's pixels there.
    DrawButtonCorners(hdc, prc, frameColor, face, bDown);
}

void DrawShadedButton(HDC hdc, COLORREF face, COLORREF outer, COLORREF textColor, COLORREF frameColor,
                      BOOL bDown, BOOL bEnabled, BOOL bFocused, BOOL bHot, const RECT* prc, HICON hIcon,
                      HFONT hFont, const char* pszText) {
    // Right and bottom serve as width and height, which is correct only for a rectangle starting
    // at 0,0.
    int w = prc->right, h = prc->bottom;
    HGDIOBJ hOldFont = hFont ? SelectObject(hdc, hFont) : nullptr;
    COLORREF F = ShadedFace(face, bEnabled, bHot);

    // The whole area takes the outer colour first, then the body and four shorter edge lines take
    // F; what stays uncovered at the corners forms the cut. The gradient, icon, text and edge
    // follow in that order because each paints over the one before.
    FillSolidRect(hdc, 0, 0, w, h, outer);
    FillSolidRect(hdc, 2, 2, w - 2, h - 2, F);
    Line(hdc, 4, 1, w - 4, 1, F);
    Line(hdc, 4, h - 2, w - 4, h - 2, F);
    Line(hdc, 1, 4, 1, h - 4, F);
    Line(hdc, w - 2, 4, w - 2, h - 4, F);
    GradientRows(hdc, F, w, h, bDown);

    // Dark text gets a shadow lighter than the face, other text a darker one. A single channel of
    // 0x80 or more counts as not dark, so pure blue text has the dark shadow.
    bool bDarkText = GetRValue(textColor) < 0x80 && GetGValue(textColor) < 0x80 && GetBValue(textColor) < 0x80;
    COLORREF shadow = bDarkText ? PerChannel(F, [](int c) { return c + 16; }) : PerChannel(F, [](int c) { return c - 32; });
    int nLeft = DrawFaceIcon(hdc, hIcon, h);
    FaceText(hdc, PlaceText(hdc, pszText, nLeft, w, h), pszText, bEnabled, bDown, 0xC0C0C0, &shadow, textColor);
    FaceEdge(hdc, prc, frameColor, F, outer, bDown, bFocused);
    if (hOldFont) SelectObject(hdc, hOldFont);
}

void DrawBevelButton(HDC hdc, COLORREF face, COLORREF outer, COLORREF textColor, COLORREF frameColor,
                     BOOL bDown, BOOL bEnabled, BOOL bFocused, BOOL bHot, const RECT* prc, HICON hIcon,
                     HFONT hFont, const char* pszText) {
    int w = prc->right, h = prc->bottom;
    HGDIOBJ hOldFont = hFont ? SelectObject(hdc, hFont) : nullptr;
    // Disabled, the given face colour is ignored for a fixed grey of 100 per channel, 116 when
    // hot.
    COLORREF F = bEnabled ? face : 0x646464;
    if (bHot) F = BrightenColor(F, 16);

    FillSolidRect(hdc, 0, 0, w, h, outer);
    FillSolidRect(hdc, 2, 2, w - 2, h - 2, F);
    COLORREF bevel = BrightenColor(F, 60);
    Line(hdc, 3, 1, w - 3, 1, bevel);
    Line(hdc, 3, 3, w - 4, 3, bevel);
    Line(hdc, 3, h - 2, w - 3, h - 2, bevel);
    Line(hdc, 3, h - 4, w - 4, h - 4, bevel);
    Line(hdc, 1, 3, 1, h - 3, bevel);
    Line(hdc, 3, 3, 3, h - 3, bevel);
    Line(hdc, w - 2, 3, w - 2, h - 3, bevel);
    Line(hdc, w - 4, 3, w - 4, h - 3, bevel);

    int m = h / 2;
    int n = m - 3;
    // Keeps the division below from meeting zero at heights 6 and 7; for lower faces n is negative
    // and the loop does not run.
    if (n == 0) n = 1;
    for (int i = 0; i < n; ++i) {
        // The gradient starts at the middle and brightens upwards, or downwards when pressed. For
        // h = 24, n is 9: rows 11 up to 3, or 12 down to 20, go from 60 to 60 + 8 * 50 / 9 = 104
        // above the face.
        int y = bDown ? m + i : m - 1 - i;
        Line(hdc, 4, y, w - 4, y, BrightenColor(F, 60 + i * 50 / n));
    }

    int nLeft = DrawFaceIcon(hdc, hIcon, h);
    FaceText(hdc, PlaceText(hdc, pszText, nLeft, w, h), pszText, bEnabled, bDown, 0xFFFFFF, nullptr, textColor);
    FaceEdge(hdc, prc, frameColor, F, outer, bDown, bFocused);
    if (hOldFont) SelectObject(hdc, hOldFont);
}
