// The status line's pane colours: the login and pending-order pane, the link delay pane and the
// last order pane read at a glance.
#include "links/StatusLine.h"

#include <stdlib.h>
#include <string.h>

#include "links/LinkNeighbours.h"
#include "toolkit/GdiCache.h"
#include "viewkit.h"

namespace {

const COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kRed = RGB(0xFF, 0, 0);
const COLORREF kGreen = RGB(0, 0xFF, 0);
const COLORREF kYellow = RGB(0xFF, 0xFF, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// Taken from the cache on first use, given back when the status line goes.
HBRUSH s_hGreyBrush;

// A support user (the login name begins with '!') sees the delay in milliseconds.
bool DelayInMilliseconds()
{
    const char* pszUser = GetLoginUser();
    return pszUser && pszUser[0] == '!';
}

// The first 15 characters of a pane's text, which is all the colours look at.
void PaneText(HWND hField, char* psz, int cch)
{
    psz[0] = 0;
    GetWindowTextA(hField, psz, cch);
}

void PaneColours(int nId, HWND hField, COLORREF* pText, COLORREF* pBack)
{
    char sz[16];
    *pText = kBlack;
    *pBack = kGrey;
    switch (nId) {
    case PANE_FEED: {
        PaneText(hField, sz, sizeof sz);
        long nDelay = atol(sz);
        if (nDelay >= (DelayInMilliseconds() ? 10000 : 10)) {
            *pText = kWhite;
            *pBack = kRed;
        }
        break;
    }
    case PANE_ORDER:
        *pBack = kBlack;
        switch (GetOrderPaneState()) {
        case 1: *pText = kRed; break;
        case 2: *pText = kGreen; break;
        case 3: *pText = kYellow; break;
        default: *pText = kGrey; break;
        }
        break;
    case PANE_LOGIN:
        PaneText(hField, sz, sizeof sz);
        if (strstr(sz, "No Pending")) {
            *pBack = kGreen;
        } else if (strstr(sz, "Pending")) {
            *pText = kWhite;
            *pBack = kRed;
        }
        break;
    default:
        break;
    }
}

LRESULT OnCtlColorStatic(HWND hWnd, HDC hDC, HWND hField)
{
    HFIELD f = hField ? vwGetFieldFromWindow(hField) : nullptr;
    if (!f)
        return DefViewProc(hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hField));
    if (!s_hGreyBrush)
        s_hGreyBrush = GetCachedSolidBrush(kGrey);
    COLORREF clrText, clrBack;
    PaneColours(vwGetFieldId(f), hField, &clrText, &clrBack);
    SetTextColor(hDC, clrText);
    SetBkColor(hDC, clrBack);
    SetBkMode(hDC, OPAQUE);
    return reinterpret_cast<LRESULT>(s_hGreyBrush);
}

LRESULT OnDestroy(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (s_hGreyBrush)
        ReleaseGdiObject(s_hGreyBrush);
    s_hGreyBrush = nullptr;
    return DefViewProc(hWnd, WM_DESTROY, wParam, lParam);
}

} // namespace

LRESULT CALLBACK PendingIndicatorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: return 1;
    case WM_CTLCOLORSTATIC: return OnCtlColorStatic(hWnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY: return OnDestroy(hWnd, wParam, lParam);
    default: return DefViewProc(hWnd, uMsg, wParam, lParam);
    }
}
