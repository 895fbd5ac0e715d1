// The placeholders' colour setup: the shared colours and fonts dialogs on the placeholder's own
// parameter block with the item file "Placeholder.tab" (the window's body, three sample rows and
// the grid colour), and the placeholder painted in the block's colours and font.
#include "frame/PlaceholderMenu.h"

#include <stdio.h>
#include <string.h>

#include "frame/ViewRegistry.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/resource_ids.h"
#include "../../resources/frame_ids.h"

namespace {

// The elements of "Placeholder.tab", by their element numbers.
enum { kBody = 0, kFirstRow = 1, kRowCount = 3, kGrid = 4, kElements = 5 };
const char* const kRowNames[kRowCount] = {"Bid", "Ask", "Last"};
// The bold and italic flags are option words 47 and 48 (words 135 and 136 of the block).
const int kBoldWord = 47, kItalicWord = 48;

// A block whose colours were never set (a new placeholder's block is all zero) paints as the
// plain placeholder; the dialog then starts from readable colours.
bool HasColors(const tdViewParamsRec& p) {
    for (int i = 0; i < kElements; ++i) {
        if (p.aText[i] || p.aBack[i]) return true;
    }
    return false;
}

void StartColors(tdViewParamsRec* p) {
    const COLORREF aText[kElements] = {RGB(0, 0, 0), RGB(0, 0, 160), RGB(160, 0, 0), RGB(0, 0, 0), RGB(128, 128, 128)};
    for (int i = 0; i < kElements; ++i) {
        p->aText[i] = aText[i];
        p->aBack[i] = i == kBody ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255);
    }
}

// A copy of the placeholder's block; false when it has none.
bool CopyParams(HWND hView, tdViewParamsRec* pOut) {
    tdViewDataRec* p = LockViewData(hView);
    if (!p) return false;
    bool bOk = p->pParams != nullptr;
    if (bOk) memcpy(pOut, p->pParams, sizeof *pOut);
    UnlockViewData(hView);
    return bOk;
}

void StoreParams(HWND hView, const tdViewParamsRec& params) {
    tdViewDataRec* p = LockViewData(hView);
    if (!p) return;
    if (p->pParams) memcpy(p->pParams, &params, sizeof params);
    UnlockViewData(hView);
}

HFONT TakeFont(const tdViewParamsRec& p) {
    LOGFONTA lf = {};
    lf.lfHeight = p.nFontHeight ? p.nFontHeight : -11;
    lf.lfWeight = p.aOptA[kBoldWord] == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = p.aOptA[kItalicWord] == 1;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, p.szFace[0] ? p.szFace : "MS Sans Serif", sizeof lf.lfFaceName);
    return GetCachedFont(&lf);
}

void Fill(HDC hdc, const RECT& rc, COLORREF cr) {
    SetBkColor(hdc, cr);
    ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

// The sample rows start a little under the placeholder's text, which paints its whole box. (A
// view is no dialog of the system's, so dialog units cannot be mapped on it.)
int RowsTop(HWND hView) {
    RECT rc = {0, 0, 0, 0};
    if (HWND hText = GetDlgItem(hView, IDC_PLACEHOLDER_TEXT)) {
        GetWindowRect(hText, &rc);
        MapWindowPoints(nullptr, hView, reinterpret_cast<POINT*>(&rc), 2);
    }
    return rc.bottom + 6;
}

HBRUSH g_hBodyBrush = nullptr;
COLORREF g_crBodyBrush = 0;

} // namespace

void PlaceholderSetupColors(HWND hView) {
    tdViewParamsRec work;
    if (!CopyParams(hView, &work)) return;
    if (!HasColors(work)) StartColors(&work);
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    lstrcpynA(req.szItemFile, "Placeholder.tab", sizeof req.szItemFile);
    char szTitle[100] = "";
    GetWindowTextA(hView, szTitle, sizeof szTitle);
    snprintf(req.szCaption, sizeof req.szCaption, "%s: Setup Colors", szTitle[0] ? szTitle : "Placeholder");
    req.nBoldIndex = kBoldWord;
    req.nItalicIndex = kItalicWord;
    if (RunColorSetup(hView, &req) != 1) return;
    // The dialog has written the view's block; the request's copy holds the same.
    StoreParams(hView, work);
    RedrawWindow(hView, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool PlaceholderPaintColors(HWND hView, HDC hdc) {
    tdViewParamsRec p;
    if (!hdc || !CopyParams(hView, &p) || !HasColors(p)) return false;
    RECT rc;
    GetClientRect(hView, &rc);
    Fill(hdc, rc, p.aBack[kBody]);
    // The sample rows under the placeholder's text, one 18-pixel row per element.
    const int nTop = RowsTop(hView);
    HFONT hFont = TakeFont(p);
    HGDIOBJ hOld = hFont ? SelectObject(hdc, hFont) : nullptr;
    SetBkMode(hdc, TRANSPARENT);
    HPEN hGrid = GetCachedPen(PS_SOLID, 1, p.aText[kGrid]);
    HGDIOBJ hOldPen = hGrid ? SelectObject(hdc, hGrid) : nullptr;
    for (int i = 0; i < kRowCount; ++i) {
        int e = kFirstRow + i;
        RECT r = {8, nTop + i * 18, rc.right - 8, nTop + (i + 1) * 18};
        if (r.right <= r.left) break;
        Fill(hdc, r, p.aBack[e]);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, p.aText[e]);
        RECT rt = {r.left + 6, r.top, r.right - 4, r.bottom};
        DrawTextA(hdc, kRowNames[i], -1, &rt, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        MoveToEx(hdc, r.left, r.bottom - 1, nullptr);
        LineTo(hdc, r.right, r.bottom - 1);
        if (i == 0) {
            MoveToEx(hdc, r.left, r.top, nullptr);
            LineTo(hdc, r.right, r.top);
        }
    }
    if (hOldPen) SelectObject(hdc, hOldPen);
    if (hGrid) ReleaseGdiObject(hGrid);
    if (hOld) SelectObject(hdc, hOld);
    if (hFont) ReleaseGdiObject(hFont);
    return true;
}

HBRUSH PlaceholderControlColors(HWND hView, HDC hdc) {
    tdViewParamsRec p;
    if (!hdc || !CopyParams(hView, &p) || !HasColors(p)) return nullptr;
    SetTextColor(hdc, p.aText[kBody]);
    SetBkColor(hdc, p.aBack[kBody]);
    // One brush held for the body colour asked last; the cache gives it back when it changes.
    if (!g_hBodyBrush || g_crBodyBrush != p.aBack[kBody]) {
        if (g_hBodyBrush) ReleaseGdiObject(g_hBodyBrush);
        g_hBodyBrush = GetCachedSolidBrush(p.aBack[kBody]);
        g_crBodyBrush = p.aBack[kBody];
    }
    return g_hBodyBrush;
}
