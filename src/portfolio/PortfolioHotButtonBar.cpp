// The hot-button bar of the Portfolio and Pending Orders windows: the nine default buttons
// written where none is saved, the buttons labelled and coloured from their saved states
// ("BUT+1" to "BUT+9"), the bar shown or hidden by the "Show Hot Buttons" option and laid out
// left to right without gaps; and the check whether a route takes market orders.
#include "portfolio/PortfolioCommands.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "WinTbl.h"
#include "level2/Level2.h"
#include "level2/WindowState.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "portfolio/PortfolioOptions.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VovoButton.h"

namespace {

// One default: the action word (set to 1), the texts at 472 and 524, the offset, the caption
// and the two colours (blue in the high byte).
struct DefaultButton {
    int word;
    float offset;
    const char* caption;
    COLORREF face;
};
const DefaultButton kDefaults[9] = {
    {HOTBTN_WORD_OFFSET_DOWN, -0.03f, "-.03", 0x3232C8}, {HOTBTN_WORD_OFFSET_DOWN, -0.02f, "-.02", 0x3232C8},
    {HOTBTN_WORD_OFFSET_DOWN, -0.01f, "-.01", 0x3232C8}, {HOTBTN_WORD_BID, 0.0f, "BID", 0xBE3232},
    {HOTBTN_WORD_MARKET, 0.0f, "MKT", 0xBE3232},         {HOTBTN_WORD_ASK, 0.0f, "ASK", 0xBE3232},
    {HOTBTN_WORD_OFFSET_UP, 0.01f, "+.01", 0x329632},    {HOTBTN_WORD_OFFSET_UP, 0.02f, "+.02", 0x329632},
    {HOTBTN_WORD_OFFSET_UP, 0.03f, "+.03", 0x329632},
};
const COLORREF kDefaultText = 0xFFFFFF;

// Flag set while at least one button of the last shown bar is defined.
bool s_bAnyDefined = false;
// The Portfolio window grows or shrinks by this on each refresh, so that it lays itself out.
int s_nSizeToggle = 1;

void Key(char* psz, size_t cb, int n) { snprintf(psz, cb, "BUT+%d", n); }

bool Load(int n, tdWindowStateRec* rec)
{
    memset(rec, 0, sizeof *rec);
    char szKey[16];
    Key(szKey, sizeof szKey, n);
    return LoadWindowState(rec, 0, szKey) == kWindowStateSize;
}

bool HasAction(const tdWindowStateRec& rec)
{
    for (int w = 3; w <= 95; ++w)
        if (rec.awWord[w]) return true;
    return false;
}

void WriteDefault(int n)
{
    const DefaultButton& b = kDefaults[n - 1];
    tdWindowStateRec rec;
    memset(&rec, 0, sizeof rec);
    rec.awWord[b.word] = 1;
    tdHotKeyDefinition d;
    memcpy(&d, &rec, sizeof d);
    snprintf(d.szTierSize, sizeof d.szTierSize, "1");
    d.fBump = b.offset;
    snprintf(d.szBump, sizeof d.szBump, "%s", b.caption);
    snprintf(d.szLabel, sizeof d.szLabel, "%s", b.caption);
    d.uFaceColour = b.face;
    d.uTextColour = kDefaultText;
    memcpy(&rec, &d, sizeof rec);
    char szKey[16];
    Key(szKey, sizeof szKey, n);
    SaveWindowState(&rec, 0, szKey);
}

HWND WindowOfType(int nViewType)
{
    HWND h = nullptr;
    if (g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(&h, nViewType, 1) > 0) return h;
    return nullptr;
}

bool HasCaption(HWND h)
{
    char sz[4] = "";
    return h && GetWindowTextA(h, sz, sizeof sz) > 0;
}

} // namespace

void WriteDefaultHotButtons()
{
    tdWindowStateRec rec;
    bool bFirst = Load(1, &rec);
    bool bOldForm = false;
    if (bFirst) {
        // A state of an older form: words 86 to 89 set together with a price offset.
        tdHotKeyDefinition d;
        memcpy(&d, &rec, sizeof d);
        bool bWords = rec.awWord[86] || rec.awWord[87] || rec.awWord[88] || rec.awWord[89];
        bOldForm = bWords && d.fBump != 0.0f;
    }
    for (int n = 1; n <= 9; ++n) {
        if (!bOldForm && Load(n, &rec)) continue;
        WriteDefault(n);
    }
}

void LoadPortfolioHotButtons(HWND hWnd)
{
    WriteDefaultHotButtons();
    for (int id = IDC_HOT_BUTTON_FIRST; id <= IDC_HOT_BUTTON_LAST; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        if (!h) continue;
        tdWindowStateRec rec;
        bool bDefined = Load(id - IDC_HOT_BUTTON_FIRST + 1, &rec) && HasAction(rec);
        if (!bDefined) {
            SetWindowTextA(h, "");
            ShowWindow(h, SW_HIDE);
            continue;
        }
        tdHotKeyDefinition d;
        memcpy(&d, &rec, sizeof d);
        char szLabel[sizeof d.szLabel + 1];
        snprintf(szLabel, sizeof szLabel, "%.*s", static_cast<int>(sizeof d.szLabel), d.szLabel);
        SetWindowTextA(h, szLabel);
        btnSetColor(h, VBC_FACE, d.uFaceColour);
        btnSetColor(h, VBC_TEXT, d.uTextColour);
    }
}

bool HotButtonBarShown(HWND hWnd)
{
    for (int id = IDC_HOT_BUTTON_FIRST; id <= IDC_HOT_BUTTON_LAST; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        if (HasCaption(h) && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) return true;
    }
    return false;
}

bool AnyHotButtonDefined() { return s_bAnyDefined; }

void ShowHotButtonBarOf(HWND hWnd, int nViewType)
{
    if (!hWnd) return;
    g_PortfolioOptions.uHotButtonFlags &= ~0x1u;
    s_bAnyDefined = false;
    unsigned u = g_PortfolioOptions.uHotButtonFlags;
    bool bShow = nViewType == 41 ? (u & 0x4) != 0 : (u == 0x4 || u == 0x5);
    for (int id = IDC_HOT_BUTTON_FIRST; id <= IDC_HOT_BUTTON_LAST; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        if (!h) continue;
        if (!HasCaption(h)) {
            ShowWindow(h, SW_HIDE);
            continue;
        }
        ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
        if (bShow) {
            g_PortfolioOptions.uHotButtonFlags |= 0x1;
            s_bAnyDefined = true;
        }
    }
    // With the bar shown (state 5 or 7) the pending table takes one row at a time, highlighted;
    // otherwise its options stay as they are.
    unsigned uState = g_PortfolioOptions.uHotButtonFlags;
    if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, 5957)))
        if (uState == 5 || uState == 7) {
            WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_MULTISEL, 0);
            WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_HIGHLIGHT, 0);
        }
}

void ShowHotButtonBar(int nViewType) { ShowHotButtonBarOf(WindowOfType(nViewType), nViewType); }

void RefreshHotButtons(int nViewType)
{
    HWND hWnd = WindowOfType(nViewType);
    if (!hWnd) return;
    LoadPortfolioHotButtons(hWnd);
    ShowHotButtonBarOf(hWnd, nViewType);
    if (nViewType == 40) {
        RECT rc;
        GetWindowRect(hWnd, &rc);
        SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left + s_nSizeToggle, rc.bottom - rc.top + s_nSizeToggle,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        s_nSizeToggle = -s_nSizeToggle;
    }
    RECT rc;
    GetClientRect(hWnd, &rc);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
}

void RefreshPortfolioHotButtons(bool bPendingOnly)
{
    if (!bPendingOnly) RefreshHotButtons(40);
    RefreshHotButtons(41);
}

void LayoutHotButtons(HWND hWnd, POINT origin)
{
    HWND hFirst = GetDlgItem(hWnd, IDC_HOT_BUTTON_FIRST);
    if (hFirst) SetWindowPos(hFirst, nullptr, origin.x, origin.y, kHotButtonWidth, kHotButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    int n = 0;
    for (int id = IDC_HOT_BUTTON_FIRST; id <= IDC_HOT_BUTTON_LAST; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        if (!HasCaption(h)) continue;
        SetWindowPos(h, nullptr, origin.x + (kHotButtonWidth + kHotButtonGap) * n, origin.y, kHotButtonWidth,
                     kHotButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        ++n;
    }
}

void LayoutHotButtons(HWND hWnd) { LayoutHotButtons(hWnd, POINT{0, 0}); }

bool RouteAllowsMarket(const char* pszRoute, const char* pszSubRoute)
{
    return AccountRouteOffersMarket(pszRoute, GetLoginAccount(), pszSubRoute);
}
