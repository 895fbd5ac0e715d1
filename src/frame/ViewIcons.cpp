#include "frame/ViewIcons.h"

#include "defaults/ViewDlg.h"
#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "quotes/QuotePage.h"

namespace {

struct KindIcons {
    ViewType nType;
    const char* pszSmall;
    const char* pszBig;
};
const KindIcons kIcons[] = {
    {0, "IDI_VIZURAVIS", "IDI_VIZURAVIB"}, {1, "IDI_VIZURAVIS", "IDI_VIZURAVIB"},
    {10, "IDI_CHARTS", "IDI_CHARTB"}, {20, "IDI_OPTANALS", "IDI_OPTANALB"},
    {41, "IDI_PORTANALS", "IDI_PORTANALB"}, {43, "IDI_PORTANALS", "IDI_PORTANALB"},
    {44, "IDI_PORTANALS", "IDI_PORTANALB"}, {45, "IDI_PORTANALS", "IDI_PORTANALB"},
    {46, "IDI_PORTANALS", "IDI_PORTANALB"}, {47, "IDI_PORTANALS", "IDI_PORTANALB"},
    {100, "IDI_PORTANALS", "IDI_PORTANALB"}, {50, "IDI_ZIPMARKS", "IDI_ZIPMARKB"},
    {51, "IDI_ZIPMARKS", "IDI_ZIPMARKB"}, {70, "IDI_TANDSS", "IDI_TANDSB"},
    {105, "IDI_PANDLSUMMS", "IDI_PANDLSUMMB"}, {120, "IDI_NEWSS", "IDI_NEWSB"},
    {180, "IDI_NEWSS", "IDI_NEWSB"}, {130, "IDI_ALERTSS", "IDI_ALERTSB"},
    {150, "IDI_MWATCHS", "IDI_MWATCHB"}, {160, "IDI_TOPTENS", "IDI_TOPTENB"},
    {300, "IDI_TICKERS", "IDI_TICKERB"}, {500, "IDI_TABFRAME_S", "IDI_TABFRAME_B"},
};

ViewType KindOf(ViewType nType, HWND hView) {
    if (nType != -1) return nType;
    CViewDlg* p = CViewDlg::FromWindow(hView);
    return p ? p->Type() : -1;
}

HINSTANCE Module() { return g_hInst ? g_hInst : GetModuleHandleA(nullptr); }

} // namespace

const char* ViewTypeIconName(ViewType nType, bool bBig) {
    for (const KindIcons& k : kIcons) {
        if (k.nType == nType) return bBig ? k.pszBig : k.pszSmall;
    }
    return bBig ? "IDI_LOGINB" : "IDI_LOGINS";
}

HICON GetViewTypeIcon(ViewType nType, HWND hView) {
    return LoadIconA(Module(), ViewTypeIconName(KindOf(nType, hView), false));
}

HICON GetViewTypeBigIcon(ViewType nType, HWND hView) {
    return LoadIconA(Module(), ViewTypeIconName(KindOf(nType, hView), true));
}

void SetViewTypeIcons(HWND hWnd, ViewType nType) {
    if (!hWnd) return;
    if (HICON h = GetViewTypeBigIcon(nType, hWnd)) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = GetViewTypeIcon(nType, hWnd)) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
}

void GetHostedViewMinSize(HWND hView, int* pnWidth, int* pnHeight) {
    *pnWidth = 100;
    *pnHeight = 0;
    switch (GetViewType(hView)) {
    case VT_CQUOTE:
    case VT_DQUOTE: {
        int w = 0, h = 0;
        GetQuotePageMinSize(hView, &w, &h);
        if (w > 0 || h > 0) {
            *pnWidth = w;
            *pnHeight = h;
        }
        break;
    }
    case VT_OPTION:
        *pnWidth = 425;
        *pnHeight = 175 + (g_Settings.bFreeWindows ? GetSystemMetrics(SM_CYMENU) : 0);
        break;
    default: break;
    }
}

BOOL ScreenToClientRect(HWND hWnd, RECT* prc) {
    POINT* pt = reinterpret_cast<POINT*>(prc);
    if (!ScreenToClient(hWnd, &pt[0])) return FALSE;
    return ScreenToClient(hWnd, &pt[1]);
}
