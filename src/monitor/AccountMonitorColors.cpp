// The Account Monitor's tab colours: each tab's colour file and the three entries that colour
// its selection, grid and focus rectangle; the tab's default colour set; capturing a table's
// colours, applying a set to a table and the colour set-up of the current tab.
#include "monitor/AccountMonitorWindow.h"

#include <commctrl.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "portfolio/PageViews.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

namespace {

const AccMonTabColors kTabColors[ACCMON_TAB_COUNT] = {
    {"eqcolors.tab", 12, 9, 10, 11},     {"eq1color.tab", 12, 11, 9, 10}, {"AccMonAccSum.tab", 12, 7, 5, 6},
    {"AccMonPosSum.tab", 12, 7, 5, 6}, {"eq4color.tab", 10, 7, 8, 9},   {"eq6color.tab", 8, 5, 6, 7},
    {nullptr, 0, 7, 5, 6},
};

const char kPnLColorFile[] = "plsum.tab";
const char kPnLColorTitle[] = "Account Monitor - P&L Summary: Setup Colors";

tdViewParamsRec s_defaults[ACCMON_TAB_COUNT];
bool s_bDefaults = false;
tdColorSetupRec s_pnlRequest;

tdWinTableRec* TableOfTab(HWND hWnd, int nTab)
{
    if (!hWnd || nTab < 0 || nTab >= ACCMON_TAB_COUNT || !g_AccMonTabs[nTab].nTableId)
        return nullptr;
    return WtFromWindow(GetDlgItem(hWnd, g_AccMonTabs[nTab].nTableId));
}

// The three role colours of a set onto the table, then a repaint.
void SetRoleColors(tdWinTableRec* t, COLORREF crSelText, COLORREF crSelBack, COLORREF crGrid, COLORREF crFocus)
{
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, crSelText, static_cast<int>(crSelBack));
    WtSetColorPair(t, WT_COLOR_GRID, 1, crGrid, 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, crFocus, 0);
    InvalidateRect(t->hwnd, nullptr, TRUE);
}

// The set's face and height at weight 400 as the table's font.
void SetFontOfSet(tdWinTableRec* t, const tdViewParamsRec& p)
{
    if (!p.nFontHeight || !p.szFace[0])
        return;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = p.nFontHeight;
    lf.lfWeight = 400;
    lstrcpynA(lf.lfFaceName, p.szFace, sizeof p.szFace < sizeof lf.lfFaceName ? sizeof p.szFace : sizeof lf.lfFaceName);
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
}

// The colour file into the set and onto the table, the set's font and its role colours.
void ApplySetToTable(HWND hWnd, int nTab, const tdViewParamsRec& p)
{
    const AccMonTabColors& c = kTabColors[nTab];
    tdWinTableRec* t = LoadColorTable(hWnd, &p, c.pszFile, c.nCount, g_AccMonTabs[nTab].nTableId);
    if (!t)
        return;
    SetFontOfSet(t, p);
    SetRoleColors(t, p.aText[c.nSelection], p.aBack[c.nSelection], p.aText[c.nGrid], p.aText[c.nFocus]);
}

std::string DialogCaption(int nTab)
{
    if (nTab == 2 || nTab == 3)
        return kPnLColorTitle;
    std::string s = g_AccMonTabs[nTab].pszCaption;
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return "Account Monitor - " + s + ": Setup Colors";
}

} // namespace

const AccMonTabColors* AccMonTabColorsOf(int nTab) { return nTab >= 0 && nTab < ACCMON_TAB_COUNT ? &kTabColors[nTab] : nullptr; }

tdViewParamsRec* AccMonDefaultColors(int nTab)
{
    if (!s_bDefaults) {
        // The built-in colours, each tab's role entries white on navy for the selection, a
        // light grey grid and a black focus rectangle.
        for (int i = 0; i < ACCMON_TAB_COUNT; ++i) {
            tdViewParamsRec& p = s_defaults[i];
            AccMonBuiltInColors(&p);
            const AccMonTabColors& c = kTabColors[i];
            p.aText[c.nSelection] = RGB(255, 255, 255);
            p.aBack[c.nSelection] = RGB(0, 0, 128);
            p.aText[c.nGrid] = RGB(192, 192, 192);
            p.aText[c.nFocus] = RGB(0, 0, 0);
        }
        s_bDefaults = true;
    }
    return nTab >= 0 && nTab < ACCMON_TAB_COUNT ? &s_defaults[nTab] : nullptr;
}

void AccMonBuiltInColors(tdViewParamsRec* p)
{
    // The account monitor's built-in font; without one its tables would draw in the display's
    // system font, wider and bolder than the columns were made for.
    p->nFontHeight = -12;
    memset(p->szFace, 0, sizeof p->szFace);
    lstrcpynA(p->szFace, "MS Sans Serif", sizeof p->szFace);
    memset(p->aText, 0, sizeof p->aText);
    for (COLORREF& c : p->aBack)
        c = RGB(255, 255, 255);
    p->aText[1] = RGB(0, 128, 0);
    p->aText[2] = RGB(200, 0, 0);
    p->aText[3] = RGB(0, 0, 160);
    p->aText[4] = RGB(200, 0, 0);
    p->aText[7] = RGB(0, 0, 160);
    p->aText[8] = RGB(200, 0, 0);
    p->aText[9] = RGB(160, 160, 160);
    p->aText[10] = RGB(192, 192, 192);
}

void CaptureTabColors(tdWinTableRec* t, tdViewParamsRec* pSet, int nCount, int nTab)
{
    if (!pSet || nTab < 0 || nTab >= ACCMON_TAB_COUNT)
        return;
    *pSet = *AccMonDefaultColors(nTab);
    if (!t)
        return;
    const int n = nCount < 40 ? nCount : 40;
    for (int i = 0; i < n; ++i) {
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        if (WtGetColorIndex(t, i, &e) == 0) {
            pSet->aText[i] = e.text;
            pSet->aBack[i] = e.back;
        } else {
            pSet->aText[i] = RGB(0, 0, 0);
            pSet->aBack[i] = RGB(255, 255, 255);
        }
    }
    const AccMonTabColors& c = kTabColors[nTab];
    COLORREF ac[2] = {0, 0};
    if (WtGet(t, WT_COLOR_HIGHLIGHT, 0, ac) >= 0) {
        pSet->aText[c.nSelection] = ac[0];
        pSet->aBack[c.nSelection] = ac[1];
    }
    COLORREF ag[2] = {0, 0};
    if (WtGet(t, WT_COLOR_GRID, 0, ag) >= 0)
        pSet->aText[c.nGrid] = ag[0];
    COLORREF af[2] = {0, 0};
    if (WtGet(t, WT_COLOR_FOCUSRECT, 0, af) >= 0)
        pSet->aText[c.nFocus] = af[0];
}

void ApplyTabColors(HWND hWnd, int nTab, bool bSettingsLoaded)
{
    tdWinTableRec* t = TableOfTab(hWnd, nTab);
    if (!t)
        return;
    const AccMonTabColors& c = kTabColors[nTab];
    if (!bSettingsLoaded) {
        ApplySetToTable(hWnd, nTab, *AccMonDefaultColors(nTab));
        return;
    }
    // The table's own entries: alike text and background read as black (on white for the
    // selection).
    auto Entry = [t](int i, COLORREF* pText, COLORREF* pBack) {
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        if (WtGetColorIndex(t, i, &e) != 0 || e.text == e.back) {
            *pText = RGB(0, 0, 0);
            *pBack = RGB(255, 255, 255);
            return;
        }
        *pText = e.text;
        *pBack = e.back;
    };
    COLORREF crSelText, crSelBack, crGrid, crFocus, crUnused;
    Entry(c.nSelection, &crSelText, &crSelBack);
    Entry(c.nGrid, &crGrid, &crUnused);
    Entry(c.nFocus, &crFocus, &crUnused);
    SetRoleColors(t, crSelText, crSelBack, crGrid, crFocus);
}

void ApplyColorSet(HWND hWnd, int nTab, const tdViewParamsRec* pSet)
{
    if (pSet && TableOfTab(hWnd, nTab))
        ApplySetToTable(hWnd, nTab, *pSet);
}

int EditTabColors(HWND hWnd, int nTab)
{
    tdWinTableRec* t = TableOfTab(hWnd, nTab);
    if (!t)
        return 0;
    const AccMonTabColors& c = kTabColors[nTab];
    tdViewParamsRec work;
    memset(&work, 0, sizeof work);
    {
        // The block's other fields (header, options) come along; the colours are the table's.
        HVIEW v = vwGetView(hWnd);
        HANDLE h = v ? vwGetViewDataHandle(v) : nullptr;
        if (tdViewDataRec* d = h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr) {
            if (d->pParams)
                work = *static_cast<tdViewParamsRec*>(d->pParams);
            LocalUnlock(h);
        }
    }
    tdViewParamsRec captured;
    CaptureTabColors(t, &captured, c.nCount, nTab);
    memcpy(work.aText, captured.aText, sizeof work.aText);
    memcpy(work.aBack, captured.aBack, sizeof work.aBack);
    LOGFONTA lf;
    if (WtGet(t, WT_TBL_LOGFONT, 0, &lf) >= 0 && lf.lfFaceName[0] && lf.lfHeight) {
        work.nFontHeight = lf.lfHeight;
        lstrcpynA(work.szFace, lf.lfFaceName, sizeof work.szFace);
    }
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    lstrcpynA(req.szItemFile, c.pszFile, sizeof req.szItemFile);
    lstrcpynA(req.szCaption, DialogCaption(nTab).c_str(), sizeof req.szCaption);
    if (RunColorSetup(hWnd, &req) != 1 || !IsWindow(hWnd))
        return 0;
    {
        // The window's block carries the colour set of the current tab into "AccSum.cfg".
        HVIEW v = vwGetView(hWnd);
        HANDLE h = v ? vwGetViewDataHandle(v) : nullptr;
        if (tdViewDataRec* d = h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr) {
            if (d->pParams)
                *static_cast<tdViewParamsRec*>(d->pParams) = work;
            LocalUnlock(h);
        }
    }
    ApplyColorSet(hWnd, nTab, &work);
    return 1;
}

const tdColorSetupRec* InitPnLColorDescriptor()
{
    memset(&s_pnlRequest, 0, sizeof s_pnlRequest);
    s_pnlRequest.pParams = AccMonDefaultColors(2);
    lstrcpynA(s_pnlRequest.szItemFile, kPnLColorFile, sizeof s_pnlRequest.szItemFile);
    lstrcpynA(s_pnlRequest.szCaption, kPnLColorTitle, sizeof s_pnlRequest.szCaption);
    return &s_pnlRequest;
}

int SetAccMonTabFont(HWND hWnd, int nTab, const LOGFONTA* pFont)
{
    tdWinTableRec* t = TableOfTab(hWnd, nTab);
    if (!t || !pFont || pFont->lfHeight == 0 || !pFont->lfFaceName[0] ||
        (pFont->lfWeight != 400 && pFont->lfWeight != 700))
        return -1;
    const int n = WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(pFont), 0);
    InvalidateRect(t->hwnd, nullptr, TRUE);
    return n;
}
