// Button-face painting shared by the program's own push buttons (VOVOButton32, the caption bar's
// shaded items, the control bar's window buttons, the drawn panels) and the colour arithmetic it
// rests on. Every painter draws into a device context whose rectangle starts at 0,0: callers paint
// into a memory bitmap of the button's size and blit it.
// Dependency rule: includes only <windows.h>; takes its pens from the toolkit's GDI cache.
#ifndef KD_TOOLKIT_SHADEDBUTTON_H
#define KD_TOOLKIT_SHADEDBUTTON_H

#include <windows.h>

// Adds the signed amount n to each channel, each clamped to 0..255; the top byte is 0.
// A solid rectangle from (x0, y0) to (x1, y1), end excluded, without taking a brush (an opaque
// empty text run in the background colour, the cheapest fill GDI has); nothing for an empty one.
void FillSolidRect(HDC hdc, int x0, int y0, int x1, int y1, COLORREF clr);
COLORREF BrightenColor(COLORREF clr, int n);
// A colour from three channel values plus delta: with delta 0 or below each channel is clamped at
// 0 only, with delta above 0 at 255 only.
COLORREF AdjustRgb(int r, int g, int b, int delta);
// Per channel the integer part of (1 - t) * a + t * b.
COLORREF BlendColor(COLORREF a, COLORREF b, float t);

// The standard shaded face with cut corners, gradient, icon and shadowed text. The font is
// already selected into the context by the caller (a non-null one is selected again and put back).
void DrawShadedButton(HDC hdc, COLORREF face, COLORREF outer, COLORREF textColor, COLORREF frameColor,
                      BOOL bDown, BOOL bEnabled, BOOL bFocused, BOOL bHot, const RECT* prc, HICON hIcon,
                      HFONT hFont, const char* pszText);
// The flatter bevelled face (the drawn panels' second style); same arguments.
void DrawBevelButton(HDC hdc, COLORREF face, COLORREF outer, COLORREF textColor, COLORREF frameColor,
                     BOOL bDown, BOOL bEnabled, BOOL bFocused, BOOL bHot, const RECT* prc, HICON hIcon,
                     HFONT hFont, const char* pszText);
// The focus outline along the cut-corner octagon, with blended diagonal ends.
void DrawRoundedFrame(HDC hdc, const RECT* prc, COLORREF frameColor, COLORREF face, COLORREF outer, BOOL bDown);
// The corner pixels of a face without outline.
void DrawButtonCorners(HDC hdc, const RECT* prc, COLORREF outer, COLORREF face, BOOL bDown);

#endif
