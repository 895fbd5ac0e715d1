// View icons by window kind and the minimum size a hosted view asks of its tab frame; the
// one-member holders of the owner-drawn controls come from the toolkit.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_VIEWICONS_H
#define KD_FRAME_VIEWICONS_H

#include <windows.h>

#include "frame/ViewRegistry.h"
#include "toolkit/DrawHolders.h"

// The icon resource names of a kind (small and big); "IDI_LOGINS" / "IDI_LOGINB" for a kind
// without icons of its own.
const char* ViewTypeIconName(ViewType nType, bool bBig);
// Icons loaded from the program's module (LoadIcon: shared handles, never freed). A kind of -1
// is the kind of the view hView (a view of the view-dialog class), else the default icons.
HICON GetViewTypeIcon(ViewType nType, HWND hView = nullptr);
HICON GetViewTypeBigIcon(ViewType nType, HWND hView = nullptr);
// Sets both icons of a window from its kind.
void SetViewTypeIcons(HWND hWnd, ViewType nType);

// 100 x 0 by default; quote pages (0, 1) answer their own; Option Analysis needs 425 x 175,
// plus a menu bar's height in free-window mode.
void GetHostedViewMinSize(HWND hView, int* pnWidth, int* pnHeight);

// Both corners of a rectangle from screen to the window's client coordinates (the second only
// when the first converts).
BOOL ScreenToClientRect(HWND hWnd, RECT* prc);

#endif
