// The Dynamic Quote window.
#include "quotes/DynQuoteWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>
#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/DynQuoteFiles.h"
#include "quotes/Quotes.h"
#include "toolkit/CellLookup.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Runs the Dynamic Quote window: a grid of quote fields and some header cells for one symbol, with
// its colours, font, scrolling, setup dialogs and layout files. DynQuoteProc hands messages to
// helpers that work on the window's QQWinParms, a heap object attached as a window property from
// WM_INITDIALOG to WM_DESTROY. Start-up loads the settings, builds the cells and subscribes; after
// that a quote callback formats the cells and invalidates the changed ones, and WM_PAINT draws
// them. Helpers often reach each other by sending the window private messages. The wheel state,
// the iterators and the setup lists are shared by the windows without a lock.
DynQuoteHost g_DynQuoteHost;

namespace {

const char kProp[] = "KdDynQuote";
const char kCaption[] = "Dynamic Quote Initialization";
// The data field setup's bounds of the rows and the cell width in characters.
const int kMaxRows = 300, kMaxCellChars = 1000;
// Both ends count: of rows, 1 and 300 pass while 0 and 301 do not.
bool InRange(int n, int nMax) { return n >= 1 && n <= nMax; }
const int kHeaderChars = 12, kColumnGap = 4, kRowGap = 2, kHeaderGap = 2, kLeftMargin = 10, kTopMargin = 30;

// Shared by every window: the size of the last one closed, the wheel, the two iterations.
bool s_bLastClosed = false;
int s_cxLastClosed = 0, s_cyLastClosed = 0;
int s_nWheelStep = 0, s_nWheelAccum = 0;
// Positions of the FIRST and NEXT message pairs. Being shared, a walk started in one window
// restarts the walk of another, so two must not be interleaved.
int s_nFieldIter = 0, s_nItemIter = 0;
// The data field setup's lists; Apply (1034) reads them while the dialog is up.
DataFieldList s_visible, s_available;
// The program's own writes into the Symbol control are no typing: they leave its colours.
bool s_bWritingSymbol = false;

// The host's block wins when it gives one; otherwise a static block is filled on the first call.
// Callers write through the pointer: OnCreate and SaveDefaultColours change the colours that later
// windows start from.
tdViewParamsRec* SharedDefaults() {
    if (g_DynQuoteHost.pfnDefaultBlock)
        if (tdViewParamsRec* p = g_DynQuoteHost.pfnDefaultBlock()) return p;
    static tdViewParamsRec s_block;
    static bool bFilled = false;
    if (!bFilled) {
        FillDynQuoteDefaultColors(&s_block);
        bFilled = true;
    }
    return &s_block;
}

HVIEW ViewOf(HWND h) { return vwGetView(h); }

LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // An MDI child carries WS_CHILD as well, hence the second test. Plain children and free
    // windows need the ordinary default procedure; the MDI one is right only for a window inside
    // an MDI client.
    bool bChild = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && !(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
    if (g_Host.bFreeWindows || bChild) return DefViewProc(hWnd, uMsg, wParam, lParam);
    return DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

bool TabHosted(HWND hWnd) {
    ViewRecords r(hWnd);
    return r.data() && (r.data()->bFlags & kViewTabHosted);
}

int LinkGroup(HWND hWnd) {
    ViewRecords r(hWnd);
    return r.settings() ? r.settings()->nLinkGroup : 0;
}

// ---- cells

DynQuoteItem* NewItem(const DynQuoteField* f, int nKind) {
    // Zeroed memory means no brushes and no texts yet, a state that ReleaseBrush and
    // PaintDynQuoteCell both accept. No constructor runs and FreeItem uses free, so DynQuoteItem
    // must stay a plain struct.
    auto* p = static_cast<DynQuoteItem*>(calloc(1, sizeof(DynQuoteItem)));
    if (!p) return nullptr;
    p->nKind = nKind;
    p->pField = f;
    return p;
}

// The handle is taken by reference and cleared, so a second release does nothing. These brushes
// come from the GDI cache and go back through it, not through DeleteObject.
void ReleaseBrush(HBRUSH& h) {
    if (h) ReleaseGdiObject(h);
    h = nullptr;
}

// The cell owns its three brushes and its texts. The field behind pField is not the cell's to
// free.
void FreeItem(DynQuoteItem* p) {
    if (!p) return;
    ReleaseBrush(p->normal.hBrush);
    ReleaseBrush(p->up.hBrush);
    ReleaseBrush(p->down.hBrush);
    FreeDynQuoteItemTexts(p);
    free(p);
}

// The list stays usable, and callers append to it at once. Pointers to its cells are dead
// afterwards.
void FreeDynQuoteItems(std::vector<DynQuoteItem*>* pList) {
    for (DynQuoteItem* p : *pList) FreeItem(p);
    pList->clear();
    pList->shrink_to_fit();
}

void SetColourSet(DynColourSet* s, COLORREF crBack, COLORREF crText) {
    // The old brush goes back before the new one is taken, so a cell coloured many times still
    // holds one brush per set.
    ReleaseBrush(s->hBrush);
    s->hBrush = GetCachedSolidBrush(crBack);
    s->crBack = crBack;
    s->crText = crText;
}

// Reads the current set alone, entries 4 to 6 of the block, so a newly chosen scheme shows only
// after SelectDynQuoteScheme has copied it there. Entry 7, the window's colour, is used by
// Recolour.
void ApplyDynQuoteColors(DynQuoteItem* p, const tdViewParamsRec* c) {
    SetColourSet(&p->normal, c->aBack[DYN_SET_CURRENT + DYN_SLOT_NORMAL], c->aText[DYN_SET_CURRENT + DYN_SLOT_NORMAL]);
    SetColourSet(&p->up, c->aBack[DYN_SET_CURRENT + DYN_SLOT_UP], c->aText[DYN_SET_CURRENT + DYN_SLOT_UP]);
    SetColourSet(&p->down, c->aBack[DYN_SET_CURRENT + DYN_SLOT_DOWN], c->aText[DYN_SET_CURRENT + DYN_SLOT_DOWN]);
}

// Appends a grid cell; false (after the message) when it cannot be allocated.
bool AppendItem(HWND hWnd, QQWinParms* p, const DynQuoteField* f, int nKind, const char* pszCaption) {
    DynQuoteItem* item = NewItem(f, nKind);
    if (!item) {
        ShowMessageBox(hWnd, "DynQuote: pNewCell memory allocation failed.", pszCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    ViewRecords r(hWnd);
    // Without a colour block the cell keeps its zeroed colours, which means black text and no
    // fill, until a later Recolour.
    if (r.params()) ApplyDynQuoteColors(item, r.params());
    (nKind == 1 ? p->header : p->items).push_back(item);
    return true;
}

// ---- geometry

void PlaceControls(HWND hWnd) {
    if (HWND h = GetDlgItem(hWnd, IDC_DYN_TIME)) MoveWindow(h, 10, 4, 131, 19, TRUE);
    if (HWND h = GetDlgItem(hWnd, IDC_DYN_SYMBOL)) MoveWindow(h, 148, 4, 70, 19, TRUE);
}

// Turns widths in characters into pixels, so it has to run after each change of the font or of
// nCellChars. With an average character of 7 pixels, 20 characters give cells 140 wide, and the 12
// of the header give 84.
void UpdateDynQuoteFont(HWND hWnd, QQWinParms* p) {
    HDC hdc = GetDC(hWnd);
    HGDIOBJ hOld = p->hFont ? SelectObject(hdc, p->hFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    if (hOld) SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);
    p->layout.nCellWidth = tm.tmAveCharWidth * p->nCellChars;
    p->layout.nHeaderWidth = tm.tmAveCharWidth * kHeaderChars;
    RECT rc{};
    GetHeaderCellRect(0, &rc, &p->layout);
    // The grid starts below the header cells but not above 30, which clears the two controls that
    // end at 23. A header bottom of 40 gives 42; one of 20 gives 30.
    p->layout.nOriginY = rc.bottom + kHeaderGap > kTopMargin ? rc.bottom + kHeaderGap : kTopMargin;
}

// Only the value 1 means bold or italic; another number in a loaded block counts as normal. The
// font is held in p until it is replaced or the window is destroyed.
void MakeFont(QQWinParms* p, const tdViewParamsRec* c) {
    LOGFONTA lf{};
    lf.lfHeight = c->nFontHeight;
    lf.lfWeight = c->nBold == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = c->nItalic == 1;
    lstrcpynA(lf.lfFaceName, c->szFace, sizeof c->szFace);
    p->font = lf;
    if (p->hFont) ReleaseGdiObject(p->hFont);
    p->hFont = GetCachedFont(&p->font);
}

int CountDynQuoteColumns(const QQWinParms* p, int cxClient) {
    if (p->items.empty() || p->layout.nRows <= 0) return 0;
    int nLast = static_cast<int>(p->items.size()) - 1;
    RECT rc;
    GetScrolledCellRect(p, nLast, &rc);
    // Cells run down the columns. With 12 cells in 5 rows nLast is 11 and 11 / 5 is 2, so there
    // are 3 columns, or 4 while the last cell's right edge reaches the client's edge and one more
    // step is needed to see it whole.
    return nLast / p->layout.nRows + (rc.right < cxClient ? 1 : 2);
}

// The bars count in cells, not pixels, and nExtent is the client's width or height. A height of
// 200 with cells of 16 gives a page of 12 - 2 = 10 rows; a width of 500 with cells of 140 gives 3
// + 1 = 4 columns.
void SetDynQuoteScrollBar(HWND hWnd, QQWinParms* p, int nExtent, int nBar) {
    int nCell = nBar == SB_VERT ? p->layout.nCellHeight : p->layout.nCellWidth;
    if (nCell <= 0) return;
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    int nMax = nBar == SB_VERT ? p->layout.nRows : CountDynQuoteColumns(p, rcClient.right);
    int nPage = nBar == SB_VERT ? nExtent / nCell - 2 : nExtent / nCell + 1;
    // A client under two cells tall would give a page below 1.
    if (nPage < 1) nPage = 1;
    // A reference, so that the reset below reaches the window's own scroll position. It must come
    // before the SCROLLINFO is filled, which takes the position from it.
    int& nPos = nBar == SB_VERT ? p->nScrollY : p->nScrollX;
    if (nMax < nPage) {
        nPos = 0;
        InvalidateRect(hWnd, nullptr, TRUE);
    }
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, nMax, static_cast<UINT>(nPage), nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, TRUE);
}

void ResetScrollBars(HWND hWnd, QQWinParms* p) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    SetDynQuoteScrollBar(hWnd, p, rc.right, SB_HORZ);
    SetDynQuoteScrollBar(hWnd, p, rc.bottom, SB_VERT);
}

// Range and page are taken from the bar itself, so SetDynQuoteScrollBar must have set them before.
// The vertical codes serve the horizontal bar too, since Windows gives SB_LINELEFT and its like
// the same values.
void OnScroll(HWND hWnd, QQWinParms* p, int nBar, int nCode, int nTrack) {
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hWnd, nBar, &si);
    int& nPos = nBar == SB_VERT ? p->nScrollY : p->nScrollX;
    int nPage = static_cast<int>(si.nPage);
    switch (nCode) {
    case SB_LINEUP: --nPos; break;
    case SB_LINEDOWN: ++nPos; break;
    case SB_PAGEUP: nPos -= nPage; break;
    case SB_PAGEDOWN: nPos += nPage; break;
    case SB_THUMBTRACK: nPos = nTrack; break;
    case SB_TOP: nPos = si.nMin; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: break;
    }
    // The furthest position is nMax - nPage + 1: a range to 20 with a page of 5 stops at 16, which
    // is also where SB_BOTTOM ends. With a range of 3 and a page of 8 that sum is -4, and the last
    // test brings the position back to 0.
    if (nPos < 0 || si.nMax < nPage) nPos = 0;
    if (nPos > si.nMax - nPage + 1) nPos = si.nMax - nPage + 1;
    if (nPos < 0) nPos = 0;
    SetScrollPos(hWnd, nBar, nPos, TRUE);
    InvalidateRect(hWnd, nullptr, TRUE);
}

void OnWheel(HWND hWnd, QQWinParms* p, int nDelta) {
    if (s_nWheelStep == 0) return;
    // Small movements add up until they make a line. With a step of 40 a notch of 120 scrolls
    // three lines, while 30 scrolls nothing and waits for 10 more. The remainder keeps its sign,
    // so turning back first uses it up.
    s_nWheelAccum += nDelta;
    while (s_nWheelAccum >= s_nWheelStep) {
        OnScroll(hWnd, p, SB_VERT, SB_LINEUP, 0);
        s_nWheelAccum -= s_nWheelStep;
    }
    while (s_nWheelAccum <= -s_nWheelStep) {
        OnScroll(hWnd, p, SB_VERT, SB_LINEDOWN, 0);
        s_nWheelAccum += s_nWheelStep;
    }
    SendMessageA(hWnd, WM_VSCROLL, SB_ENDSCROLL, 0);
}

// ---- painting

void ItemRect(const QQWinParms* p, const DynQuoteItem* item, int n, RECT* rc) {
    if (item->nKind == 1) GetHeaderCellRect(n, rc, &p->layout);
    else GetScrolledCellRect(p, n, rc);
}

void PaintDynQuoteCell(HDC hdc, const QQWinParms* p, DynQuoteItem* item, int n, const RECT& rcPaint) {
    // A cell that has not been formatted since it was made has no texts and is left out.
    if (!item->pszValue || !item->pszLabel) return;
    RECT rc, rcBoth;
    ItemRect(p, item, n, &rc);
    // Outside the update region nothing would be drawn: the cell keeps its mark for later.
    if (!IntersectRect(&rcBoth, &rc, &rcPaint)) return;
    HGDIOBJ hOld = p->hFont ? SelectObject(hdc, p->hFont) : nullptr;
    const DynColourSet& s = item->nColourState == DYN_COLOUR_UP ? item->up
                            : item->nColourState == DYN_COLOUR_DOWN ? item->down : item->normal;
    if (s.hBrush) FillRect(hdc, &rc, s.hBrush);
    // The fill above covers the whole cell; the text is kept one border's width inside it.
    InflateRect(&rc, -GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, s.crText);
    // Label and value share one rectangle, one from the left and one from the right. DT_NOPREFIX
    // is needed for labels such as "S&P Rank", whose ampersand would otherwise vanish and
    // underline the P.
    DrawTextA(hdc, item->pszLabel, -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    DrawTextA(hdc, item->pszValue, -1, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (hOld) SelectObject(hdc, hOld);
    // InvalidateChanged looks at this mark. Clearing it once the cell is drawn keeps the cell out
    // of the next region unless it is marked again.
    item->bChanged = 0;
}

void OnPaint(HWND hWnd, QQWinParms* p) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    for (size_t i = 0; i < p->items.size(); ++i) PaintDynQuoteCell(hdc, p, p->items[i], static_cast<int>(i), ps.rcPaint);
    // The header comes last, so it lies on top wherever a scrolled cell meets it.
    for (size_t i = 0; i < p->header.size(); ++i) PaintDynQuoteCell(hdc, p, p->header[i], static_cast<int>(i), ps.rcPaint);
    EndPaint(hWnd, &ps);
}

// ---- colours

void Recolour(HWND hWnd, QQWinParms* p) {
    ViewRecords r(hWnd);
    tdViewParamsRec* c = r.params();
    if (!c) return;
    // Has to come first: the window brush and the cell colours below are all read from the current
    // set that this fills.
    SelectDynQuoteScheme(c);
    ReleaseBrush(p->hBackBrush);
    COLORREF crWindow = c->aBack[DYN_SET_CURRENT + DYN_SLOT_WINDOW];
    p->hBackBrush = GetCachedSolidBrush(crWindow);
    // The brush the view was using has just been released, so it must be given the new one before
    // it paints again.
    vwSetViewBackBrush(ViewOf(hWnd), p->hBackBrush);
    vwSetViewBkColor(ViewOf(hWnd), crWindow);
    for (DynQuoteItem* item : p->items) ApplyDynQuoteColors(item, c);
    for (DynQuoteItem* item : p->header) ApplyDynQuoteColors(item, c);
    InvalidateRect(hWnd, nullptr, TRUE);
}

void FocusFirstField(HWND hWnd) { vwSetFieldFocus(ViewOf(hWnd), IDC_DYN_SYMBOL); }

void ChooseScheme(HWND hWnd, int nScheme) {
    {
        ViewRecords r(hWnd);
        if (r.params()) r.params()->aOptA[0] = nScheme;
    }
    // Leads to Recolour, which copies the set of the scheme just stored into the current set.
    SendMessageA(hWnd, UM_DYN_VIEWREFRESH, 0, 0);
    FocusFirstField(hWnd);
}

// The dialog edits a copy, so a result other than 1 leaves the window as it was. The records are
// looked up again afterwards, because the first ViewRecords ended before the dialog ran.
void SetupColours(HWND hWnd, QQWinParms* p) {
    tdViewParamsRec work;
    {
        ViewRecords r(hWnd);
        if (!r.params()) return;
        work = *r.params();
    }
    tdColorSetupRec req{};
    req.pParams = &work;
    lstrcpynA(req.szItemFile, "DynQuote.tab", sizeof req.szItemFile);
    lstrcpynA(req.szCaption, "Dynamic Quote: Setup Colors", sizeof req.szCaption);
    // The setup wants positions counted in 32-bit words, hence the division: a member at byte 400
    // would be word 100.
    req.nBoldIndex = offsetof(tdViewParamsRec, nBold) / 4;
    req.nItalicIndex = offsetof(tdViewParamsRec, nItalic) / 4;
    if (RunColorSetup(hWnd, &req) != 1) return;
    {
        ViewRecords r(hWnd);
        if (!r.params()) return;
        *r.params() = work;
        // The dialogs edit the font too.
        MakeFont(p, r.params());
    }
    UpdateDynQuoteFont(hWnd, p);
    SendMessageA(hWnd, UM_DYN_VIEWREFRESH, 0, 0);
    FocusFirstField(hWnd);
}

void SaveDefaultColours(HWND hWnd) {
    {
        ViewRecords r(hWnd);
        if (!r.params()) return;
        // The layout has no fields, and the file name alone would also limit the file to the
        // colour block. The shared block then takes the same colours, so windows opened later in
        // this run start with them.
        DynQuoteFileLayout l;
        l.colours = *r.params();
        SaveDynQuoteFile("DYNDefColors.dyq", &l);
        *SharedDefaults() = l.colours;
    }
    SendMessageA(hWnd, UM_DYN_VIEWREFRESH, 0, 0);
    FocusFirstField(hWnd);
}

// ---- symbol

void SubscribeDynQuote(HWND hWnd, const char* pszSymbol, int nIndex) {
    // Index 0 stands for no symbol and leaves existing subscriptions alone. Otherwise the old ones
    // go first, so the window follows one symbol. The window handle travels as the user value and
    // comes back in RefreshDynQuoteCells.
    if (nIndex == 0) return;
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    SubscribeQuote(pszSymbol, 0, RefreshDynQuoteCells, reinterpret_cast<intptr_t>(hWnd), 0, 0, nIndex);
}

// The copy cuts a symbol at 31 characters. An empty symbol and a failed lookup both give 0, so
// callers have one value to test.
int IndexOf(const char* pszSymbol) {
    if (!pszSymbol[0]) return 0;
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    int n = SubscribeSymbol(sz);
    return n > 0 ? n : 0;
}

void Trim(char* psz) {
    size_t n = strlen(psz);
    while (n && static_cast<unsigned char>(psz[n - 1]) <= ' ') psz[--n] = 0;
    size_t k = 0;
    while (psz[k] && static_cast<unsigned char>(psz[k]) <= ' ') ++k;
    // Moves the zero byte along with the text. For "  AB " the end is cut first, leaving n at 4; k
    // is 2, and 4 - 2 + 1 = 3 bytes move to the front.
    if (k) memmove(psz, psz + k, n - k + 1);
}

void WriteSymbolControl(HWND hWnd, const char* pszSymbol) {
    // The edit control sends EN_CHANGE before SetDlgItemTextA returns, so the flag is needed only
    // around this call.
    s_bWritingSymbol = true;
    SetDlgItemTextA(hWnd, IDC_DYN_SYMBOL, pszSymbol);
    s_bWritingSymbol = false;
}

// Each notification first copies the trimmed text into szSymbol and the settings. Only
// EN_KILLFOCUS goes on to apply it: upper case, hand-off to the link group, lookup, subscription
// and refresh.
void OnSymbolControl(HWND hWnd, QQWinParms* p, int nCode) {
    char sz[32] = "";
    GetDlgItemTextA(hWnd, IDC_DYN_SYMBOL, sz, sizeof sz);
    Trim(sz);
    lstrcpynA(p->szSymbol, sz, sizeof p->szSymbol);
    {
        ViewRecords r(hWnd);
        if (r.settings()) lstrcpynA(r.settings()->szName, sz, sizeof r.settings()->szName);
    }
    HVIEW v = ViewOf(hWnd);
    switch (nCode) {
    case EN_SETFOCUS: vwSetFieldColors(v, IDC_DYN_SYMBOL, RGB(0, 0, 0), RGB(255, 255, 255)); return;
    case EN_CHANGE:
        // A green back marks text that is typed but not applied yet. Applying it below turns the
        // control white again.
        if (!s_bWritingSymbol) vwSetFieldColors(v, IDC_DYN_SYMBOL, RGB(0, 0, 0), RGB(0, 255, 0));
        return;
    case EN_KILLFOCUS: break;
    default: return;
    }
    CharUpperA(p->szSymbol);
    // The control shows what was applied: its later notifications copy it again.
    if (strcmp(sz, p->szSymbol) != 0) WriteSymbolControl(hWnd, p->szSymbol);
    {
        ViewRecords r(hWnd);
        tdViewSettingsRec* s = r.settings();
        if (s) {
            // szCaption still holds the symbol applied last, which is how a new one is told from a
            // repeat. It may be overwritten only after this test, or linked windows would never
            // hear of the change.
            if (strncmp(p->szSymbol, s->szCaption, sizeof s->szCaption) != 0 && s->nLinkGroup &&
                g_DynQuoteHost.pfnHandOffSymbol) {
                char szShort[20];
                lstrcpynA(szShort, p->szSymbol, sizeof szShort);
                g_DynQuoteHost.pfnHandOffSymbol(szShort, static_cast<char>(s->nLinkGroup));
            }
            lstrcpynA(s->szCaption, p->szSymbol, sizeof s->szCaption);
            lstrcpynA(s->szName, p->szSymbol, sizeof s->szName);
        }
    }
    // The index must be set before the message is sent, because OnSymbolChanged formats the cells
    // and subscribes from p->nSymbol.
    p->nSymbol = IndexOf(p->szSymbol);
    SubscribeDynQuote(hWnd, p->szSymbol, p->nSymbol);
    SendMessageA(hWnd, WM_DYN_SYMBOLCHANGED, 0, 0);
    vwSetFieldColors(v, IDC_DYN_SYMBOL, RGB(0, 0, 0), RGB(255, 255, 255));
}


// Takes the same path as leaving the control by hand, so a symbol from the lookup dialog or from
// UM_SHOWSYMBOL is upper-cased, handed off and subscribed alike.
void ApplySymbolText(HWND hWnd, QQWinParms* p, const char* pszSymbol) {
    WriteSymbolControl(hWnd, pszSymbol);
    OnSymbolControl(hWnd, p, EN_KILLFOCUS);
}

// The changed cells' rectangles in one region, invalidated at once: each invalidation is a
// round trip to the window manager, which would cost more than the formatting of every cell.
void InvalidateChanged(HWND hWnd, QQWinParms* p) {
    HRGN hAll = nullptr;
    auto add = [&](const DynQuoteItem* item, int n) {
        if (!item->bChanged) return;
        RECT rc;
        ItemRect(p, item, n, &rc);
        // The first changed cell's region becomes the sum; later ones are merged into it and
        // deleted.
        if (!hAll) {
            hAll = CreateRectRgnIndirect(&rc);
            return;
        }
        HRGN h = CreateRectRgnIndirect(&rc);
        CombineRgn(hAll, hAll, h, RGN_OR);
        DeleteObject(h);
    };
    for (size_t i = 0; i < p->items.size(); ++i) add(p->items[i], static_cast<int>(i));
    for (size_t i = 0; i < p->header.size(); ++i) add(p->header[i], static_cast<int>(i));
    if (!hAll) return;
    // FALSE leaves out the background erase: each cell fills its own rectangle, and erasing first
    // would flicker. The region stays the caller's and is deleted below.
    InvalidateRgn(hWnd, hAll, FALSE);
    DeleteObject(hAll);
}

void OnSymbolChanged(HWND hWnd, QQWinParms* p) {
    // For an index of 0 this is what stops the old symbol's quotes, since SubscribeDynQuote does
    // nothing then. For other indexes it ends them before the cells are filled for the new symbol.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    RefreshDynQuoteCells(reinterpret_cast<intptr_t>(hWnd), 0, 0, p->nSymbol);
    SubscribeDynQuote(hWnd, p->szSymbol, p->nSymbol);
    std::string caption = std::string("Dynamic Quote--") + p->szSymbol + " ";
    if (IsSymbolIndex(p->nSymbol) && QExt) {
        const tdQExtRec& x = QExt[p->nSymbol];
        // strnlen bounds the name by its array, so a name that fills the array without a zero byte
        // is still read correctly.
        caption.append(x.szCompanyName, strnlen(x.szCompanyName, sizeof x.szCompanyName));
    }
    vwSetViewCaption(ViewOf(hWnd), caption.c_str());
    if (TabHosted(hWnd)) SendMessageA(GetParent(hWnd), UM_DYN_TABSYMBOL, reinterpret_cast<WPARAM>(hWnd),
                                      reinterpret_cast<LPARAM>(p->szSymbol));
}

void DropOnDynQuote(HWND hWnd, QQWinParms* p) {
    const char* pszSymbol = nullptr;
    // The first dragged item with a symbol is taken and the rest are ignored; with none the window
    // stays as it was.
    for (int i = 0; i < g_DragDropMgr.ItemCount() && !pszSymbol; ++i) {
        const tdDragItem* item = g_DragDropMgr.Item(i);
        if (item && item->szSymbol[0]) pszSymbol = item->szSymbol;
    }
    if (!pszSymbol) return;
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    WriteSymbolControl(hWnd, sz);
    lstrcpynA(p->szSymbol, sz, sizeof p->szSymbol);
    // szSymbol and nSymbol are both set before WM_DYN_SYMBOLCHANGED, whose handler reads them to
    // format, subscribe and title the window.
    p->nSymbol = IndexOf(sz);
    if (p->nSymbol && g_DynQuoteHost.pfnSetHandOffText) g_DynQuoteHost.pfnSetHandOffText(QBuf[p->nSymbol].szSymbol);
    SendMessageA(hWnd, WM_DYN_SYMBOLCHANGED, 0, 0);
    BringWindowToTop(hWnd);
    if (!g_Host.bFreeWindows && GetParent(hWnd)) SendMessageA(GetParent(hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    else SetActiveWindow(hWnd);
    SetFocus(hWnd);
}

// ---- building

// The window's layout file, "%08X.dyq" of the window it was saved from.
std::string LayoutFileName(int nFileWindow) {
    char sz[16];
    // Eight digits, the ending and the zero byte take 13 of the 16 bytes: 0x1A2B gives
    // "00001A2B.dyq".
    snprintf(sz, sizeof sz, "%08X.dyq", static_cast<unsigned>(nFileWindow));
    return sz;
}

// Works in layers: the default fields and header cells, then a restored layout over them, then
// font and geometry. The last must follow the file, which can change the font height, the rows and
// the width.
void BuildWindow(HWND hWnd, QQWinParms* p) {
    FreeDynQuoteItems(&p->items);
    FreeDynQuoteItems(&p->header);
    // The defaults are read anew for each window built, so fields added to the shared list by
    // message but not saved are dropped here.
    LoadDynDefaults();
    const DynQuoteDefaults& d = DynQuoteDefaultItems();
    for (const DynQuoteField* f : d.fields)
        if (!AppendItem(hWnd, p, f, 0, kCaption)) break;
    for (const DynQuoteField& f : DynQuoteHeaderFields)
        if (!AppendItem(hWnd, p, &f, 1, kCaption)) break;
    int nRows = 0, nChars = 0;
    bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
    ViewRecords r(hWnd);
    tdViewSettingsRec* s = r.settings();
    tdViewParamsRec* c = r.params();
    if (!s || !c) return;
    if (bRestoring) {
        const std::string file = LayoutFileName(s->nFileWindow);
        DynQuoteFileLayout l;
        l.colours = *c;
        // 0 stands for not read. InRange refuses it below, and the default rows and width take
        // over.
        l.nRows = l.nCellWidth = 0;
        if (LoadDynQuoteFile(file.c_str(), &l, SharedDefaults())) {
            *c = l.colours;
            // The default cells give way only when the file named at least one field of the
            // catalogue, so a layout without any still shows a grid.
            if (!l.fields.empty()) {
                FreeDynQuoteItems(&p->items);
                for (const DynQuoteField* f : l.fields)
                    if (!AppendItem(hWnd, p, f, 0, kCaption)) break;
            }
            nRows = l.nRows;
            nChars = l.nCellWidth;
            // The file serves one restore. SaveState writes the next one under this window's own
            // handle.
            DeleteFileA(file.c_str());
        }
    }
    MakeFont(p, c);
    p->layout.hWnd = hWnd;
    // A LOGFONT height may be negative or positive, and only its size matters here: -12 gives
    // cells 16 pixels tall.
    int nHeight = c->nFontHeight < 0 ? -c->nFontHeight : c->nFontHeight;
    p->layout.nCellHeight = p->layout.nHeaderHeight = nHeight + 4;
    // Both widths and the top of the grid are starting values; UpdateDynQuoteFont replaces them
    // below once the font can be measured.
    p->layout.nCellWidth = 100;
    p->layout.nHeaderWidth = 25;
    p->layout.nGapX = kColumnGap;
    p->layout.nGapY = kRowGap;
    p->layout.nHeaderGap = kHeaderGap;
    p->layout.nOriginX = kLeftMargin;
    p->layout.nOriginY = kTopMargin;
    p->nHeaderChars = kHeaderChars;
    // Files are outside input: rows and widths the setup dialog would refuse (a width in pixels
    // past the int range, a scroll range of billions) give way to the defaults.
    p->layout.nRows = InRange(nRows, kMaxRows) ? nRows : InRange(d.nRows, kMaxRows) ? d.nRows : DYN_DEFAULT_ROWS;
    p->nCellChars = InRange(nChars, kMaxCellChars) ? nChars
                    : InRange(d.nCellWidth, kMaxCellChars) ? d.nCellWidth : DYN_DEFAULT_CELL_WIDTH;
    PlaceControls(hWnd);
    UpdateDynQuoteFont(hWnd, p);
    lstrcpynA(p->szSymbol, s->szName, sizeof s->szName);
}

void FinishBuild(HWND hWnd, QQWinParms* p) {
    // Colours and symbol are settled first, then the cells are filled from the values at hand, and
    // the subscription comes last. The window so shows data before the first callback arrives.
    SendMessageA(hWnd, UM_DYN_VIEWREFRESH, 0, 0);
    WriteSymbolControl(hWnd, p->szSymbol);
    p->nSymbol = IndexOf(p->szSymbol);
    RefreshDynQuoteCells(reinterpret_cast<intptr_t>(hWnd), 0, 0, p->nSymbol);
    vwUpdateScreen(ViewOf(hWnd));
    SubscribeDynQuote(hWnd, p->szSymbol, p->nSymbol);
}

void RefreshAll(HWND hWnd, QQWinParms* p) {
    RefreshDynQuoteCells(reinterpret_cast<intptr_t>(hWnd), 0, 0, p->nSymbol);
    ResetScrollBars(hWnd, p);
    InvalidateRect(hWnd, nullptr, TRUE);
}

// ---- the data field setup

void BuildDynQuoteSetupLists(const QQWinParms* p) {
    s_visible.clear();
    s_available.clear();
    for (const DynQuoteItem* item : p->items) {
        DataFieldItem e{};
        lstrcpynA(e.szCaption, item->pField->pszLongName, sizeof e.szCaption);
        e.pField = const_cast<DynQuoteField*>(item->pField);
        s_visible.push_back(e);
    }
    for (const DynQuoteField& f : DynQuoteFields) {
        DataFieldItem e{};
        lstrcpynA(e.szCaption, f.pszLongName, sizeof e.szCaption);
        e.pField = const_cast<DynQuoteField*>(&f);
        if (f.nSource == DYN_SOURCE_HEADING) e.dwFlags |= kDataFieldHeader;
        else lstrcpynA(e.szMatchText, f.pszLongName, sizeof e.szMatchText);
        // Compares addresses, not names: a field counts as shown when a cell points at this very
        // catalogue entry.
        for (const DynQuoteItem* item : p->items)
            if (item->pField == &f) e.dwFlags |= kDataFieldShown;
        s_available.push_back(e);
    }
}

void ApplyDynQuoteSetup(HWND hWnd, QQWinParms* p, DWORD dwWord) {
    // The grid is rebuilt from s_visible, which must have been filled before. Freeing the cells
    // first is harmless to that list, as it refers to fields and not to cells.
    FreeDynQuoteItems(&p->items);
    for (const DataFieldItem& e : s_visible) {
        const DynQuoteField* f = static_cast<const DynQuoteField*>(e.pField);
        // An entry without a field pointer is looked up by its caption, and skipped when the
        // catalogue does not have it.
        if (!f && FindDynQuoteField(e.szCaption, &f) != 0) continue;
        if (!AppendItem(hWnd, p, f, 0, kCaption)) break;
    }
    int nRows = static_cast<int>(DataFieldCount(dwWord));
    if (InRange(nRows, kMaxRows) && nRows != p->layout.nRows) p->layout.nRows = nRows;
    // New cells have no texts and would not be painted. This message formats them, so it has to
    // follow the rebuild.
    SendMessageA(hWnd, WM_DYN_REFRESH, 0, 0);
    int nChars = static_cast<int>(DataFieldWidth(dwWord));
    if (InRange(nChars, kMaxCellChars)) SendMessageA(hWnd, WM_DYN_SETCELLWIDTH, 0, nChars);
    ResetScrollBars(hWnd, p);
}

void SetupDisplayItems(HWND hWnd, QQWinParms* p) {
    char szCaption[128] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    BuildDynQuoteSetupLists(p);
    // The dialog takes its settings in one word: the width from bit 20, the rows from bit 8 and 9
    // in the low byte. 20 characters and 5 rows give 0x01400509. The bounds keep the parts apart,
    // as 300 rows need 9 of the 12 bits below the width.
    DWORD dwWord = (static_cast<DWORD>(p->nCellChars) << 20) | (static_cast<DWORD>(p->layout.nRows) << 8) | 9;
    if (ShowDataFieldSetup(hWnd, &s_visible, &s_available, szCaption, &dwWord, 0) == 1) ApplyDynQuoteSetup(hWnd, p, dwWord);
}

// ---- menu and commands

void ContextMenu(HWND hWnd, LPARAM lParam) {
    HMENU h = CreatePopupMenu();
    if (!h) return;
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, 6861, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING, 5089, "&Symbol Lookup");
    AppendMenuA(h, MF_STRING, 5641, "&Chart");
    AppendMenuA(h, MF_STRING, 5639, "&Quick Quote");
    AppendMenuA(h, MF_STRING, 5643, "&Time&&Sales");
    AppendMenuA(h, MF_STRING, 5640, "&News");
    AppendMenuA(h, MF_STRING, 5642, "&Level II (Nasd II)");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    // -1 matches no scheme, so without a colour block no colour item is checked.
    int nScheme = -1;
    {
        ViewRecords r(hWnd);
        if (r.params()) nScheme = r.params()->aOptA[0];
    }
    struct { UINT id; const char* psz; int nScheme; } kSchemes[] = {
        {5905, "Basic Colors", DYN_SCHEME_BASIC}, {5906, "Extended Colors", DYN_SCHEME_EXTENDED},
        {9078, "System Colors", DYN_SCHEME_SYSTEM}, {9505, "Default Colors", DYN_SCHEME_DEFAULT},
    };
    for (const auto& k : kSchemes) AppendMenuA(h, MF_STRING | (k.nScheme == nScheme ? MF_CHECKED : 0), k.id, k.psz);
    AppendMenuA(h, MF_STRING, 9506, "Setup Colors");
    AppendMenuA(h, MF_STRING, 5013, "Save Default Colors");
    AppendMenuA(h, MF_STRING, 8781, "Setup Display Items");
    int nGroup = LinkGroup(hWnd);
    char szLink[40];
    snprintf(szLink, sizeof szLink, "%s %c", "&Linked to Group  ", nGroup ? static_cast<char>(nGroup) : ' ');
    AppendMenuA(h, MF_STRING | (nGroup ? MF_CHECKED : 0), 5085, szLink);
    BringWindowToTop(hWnd);
    SetActiveWindow(hWnd);
    SetFocus(hWnd);
    // The casts through short keep a negative coordinate negative; LOWORD alone would turn -1 into
    // 65535.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hWnd, &pt);
    // The choice arrives at this window as WM_COMMAND, so each id above needs its case in
    // OnCommand.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

void OnCommand(HWND hWnd, QQWinParms* p, WPARAM wParam) {
    int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    switch (nId) {
    case 102: case 9506: SetupColours(hWnd, p); break;
    case 5013: SaveDefaultColours(hWnd); break;
    case 5085: case 5896: {
        int nGroup = g_Host.pfnShowLinkSetupDialog ? g_Host.pfnShowLinkSetupDialog(hWnd) : -1;
        ViewRecords r(hWnd);
        // A negative answer changes nothing, while 0 is stored and unlinks the window.
        if (nGroup >= 0 && r.settings()) r.settings()->nLinkGroup = nGroup;
        break;
    }
    case 5089: {
        char sz[32] = "";
        if (RunSymbolInput(hWnd, sz, sizeof sz)) {
            SetFocus(hWnd);
            ApplySymbolText(hWnd, p, sz);
        }
        break;
    }
    case IDC_DYN_SYMBOL: OnSymbolControl(hWnd, p, nCode); break;
    case 5303: if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd); break;
    case 5639: case 5640: case 5641: case 5642: case 5643:
        // The symbol goes into the host's buffer before the frame gets the command. The buffer
        // must hold 32 bytes; OnInitDialog reads the same one for a start symbol.
        if (g_Host.pszCommandSymbol) lstrcpynA(g_Host.pszCommandSymbol, p->szSymbol, 32);
        if (g_Host.hFrame) SendMessageA(g_Host.hFrame, WM_COMMAND, static_cast<WPARAM>(nId), 0);
        break;
    case 5905: ChooseScheme(hWnd, DYN_SCHEME_BASIC); break;
    case 5906: ChooseScheme(hWnd, DYN_SCHEME_EXTENDED); break;
    case 9078: ChooseScheme(hWnd, DYN_SCHEME_SYSTEM); break;
    case 9505: ChooseScheme(hWnd, DYN_SCHEME_DEFAULT); break;
    case 6861: if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0); break;
    case 8781: SetupDisplayItems(hWnd, p); break;
    // Sent by DynQuoteKeyHook on Enter and Tab. It only copies the control's text into szSymbol;
    // the applying is done by the loss of focus just before.
    case 9511:
        if (nCode == 0) {
            GetDlgItemTextA(hWnd, IDC_DYN_SYMBOL, p->szSymbol, sizeof p->szSymbol);
            Trim(p->szSymbol);
        }
        break;
    default: break;
    }
}

void OnActivated(HWND hWnd, QQWinParms* p) {
    if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, kDynQuoteViewType, nullptr, TabHosted(hWnd) ? 1 : 0);
    if (g_Host.hFrame) {
        DrawMenuBar(g_Host.hFrame);
        if (HMENU hMenu = GetMenu(g_Host.hFrame))
            CheckMenuItem(hMenu, 5896, MF_BYCOMMAND | (LinkGroup(hWnd) ? MF_CHECKED : MF_UNCHECKED));
    }
    // p can be null, since a window may be activated before WM_INITDIALOG has made its object.
    if (p && g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&p->font);
    SetFocus(GetDlgItem(hWnd, IDC_DYN_SYMBOL));
}

// Keys of the window and its Symbol control, before they are dispatched: Enter and Tab apply the
// symbol; other keys are the frame's hot keys.
BOOL CALLBACK DynQuoteKeyHook(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg != WM_KEYDOWN && uMsg != WM_CHAR && uMsg != WM_SYSKEYDOWN) return FALSE;
    HWND hView = vwGetViewWindow(vwGetView(hWnd));
    if (!hView || !DynQuoteParmsOf(hView)) return FALSE;
    if (wParam == VK_RETURN || wParam == VK_TAB) {
        // WM_CHAR of the same key follows the key-down: the symbol is applied once.
        if (uMsg != WM_KEYDOWN) return TRUE;
        // Taking the focus from the Symbol control makes it send EN_KILLFOCUS, and that applies
        // the symbol. Command 9511 must follow it, so that it copies the upper-cased text.
        SetFocus(hView);
        SendMessageA(hView, WM_COMMAND, 9511, 0);
        SendDlgItemMessageA(hView, IDC_DYN_SYMBOL, EM_SETSEL, 0, -1);
        return TRUE;
    }
    // Hot keys are tested on the key-down alone; the WM_CHAR that follows passes through, or one
    // press would count twice.
    if (uMsg == WM_CHAR) return FALSE;
    return g_Host.pfnHandleHotKey && g_Host.pfnHandleHotKey(hView, static_cast<UINT>(wParam)) ? TRUE : FALSE;
}

void OnCreate(HWND hWnd) {
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON h = LoadIconA(hInst, "IDI_DYNQUOTEB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_DYNQUOTES")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    {
        ViewRecords r(hWnd);
        if (tdViewParamsRec* c = r.params()) {
            DynQuoteFileLayout l;
            // Without a usable file the load hands back the shared block, so the window gets full
            // colours either way. The result is then shared with later windows.
            LoadDynQuoteFile("DYNDefColors.dyq", &l, SharedDefaults());
            *c = l.colours;
            *SharedDefaults() = l.colours;
        }
    }
    UINT uLines = 3;
    // If the call fails, uLines keeps its 3, which gives a step of 120 / 3 = 40.
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &uLines, 0);
    s_nWheelStep = uLines ? WHEEL_DELTA / static_cast<int>(uLines) : 0;
    vwSetSpecialKey(ViewOf(hWnd), DynQuoteKeyHook);
    g_DragDropMgr.AddDropTarget(hWnd, DROP_TARGET_SYMBOLS);
}

LRESULT OnInitDialog(HWND hWnd) {
    auto* p = new (std::nothrow) QQWinParms();
    if (!p) {
        ShowMessageBox(hWnd, "DynQuote: pQQWinParms memory allocation failed.", kCaption, MB_OK | MB_ICONERROR);
        return 1;
    }
    // From here DynQuoteParmsOf finds the object. The messages sent below would be ignored if they
    // came before this line.
    SetPropA(hWnd, kProp, p);
    char szStart[32] = "";
    {
        ViewRecords r(hWnd);
        tdViewSettingsRec* s = r.settings();
        bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
        // The start symbol is looked for in order: the caption of a restored window unless it is
        // the plain window title, the name in the settings, then the host's command symbol.
        if (bRestoring && s && s->szCaption[0] && strncmp(s->szCaption, "Dynamic Quote-", sizeof s->szCaption) != 0)
            lstrcpynA(szStart, s->szCaption, sizeof s->szCaption);
        else if (s && s->szName[0])
            lstrcpynA(szStart, s->szName, sizeof s->szName);
        else if (g_Host.pszCommandSymbol)
            lstrcpynA(szStart, g_Host.pszCommandSymbol, sizeof szStart);
        // BuildWindow takes the symbol from szName, so the choice must be stored before
        // UM_DYN_LOADSETTINGS is sent.
        if (s) lstrcpynA(s->szName, szStart, sizeof s->szName);
    }
    WriteSymbolControl(hWnd, szStart);
    // 31 characters and the zero byte fill the 32-byte buffers that the symbol is read into.
    SendDlgItemMessageA(hWnd, IDC_DYN_SYMBOL, EM_LIMITTEXT, 31, 0);
    if (!TabHosted(hWnd)) ResetFirmViewFlag(hWnd);
    // Builds the cells and finds nSymbol. WM_DYN_SYMBOLCHANGED needs both, so the order of the two
    // messages matters.
    SendMessageA(hWnd, UM_DYN_LOADSETTINGS, 0, 0);
    SendMessageA(hWnd, WM_DYN_SYMBOLCHANGED, 0, 0);
    if (g_Host.bFreeWindows) SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
    return 1;
}

void OnDestroy(HWND hWnd, QQWinParms* p) {
    // Ends the callbacks before the object they would look up is deleted.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    RECT rc;
    // The size of a minimized window is of no use to the next one, so the last good size is kept.
    if (GetWindowRect(hWnd, &rc) && !IsIconic(hWnd)) {
        s_bLastClosed = true;
        s_cxLastClosed = rc.right - rc.left;
        s_cyLastClosed = rc.bottom - rc.top;
    }
    g_DragDropMgr.RemoveDropTarget(hWnd);
    if (p) {
        FreeDynQuoteItems(&p->items);
        FreeDynQuoteItems(&p->header);
        ReleaseBrush(p->hBackBrush);
        ReleaseBrush(p->hTimeBrush);
        if (p->hFont) ReleaseGdiObject(p->hFont);
        // The property goes before the object, so a message that still arrives finds null and not
        // freed memory.
        RemovePropA(hWnd, kProp);
        delete p;
    }
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

void SaveState(HWND hWnd, QQWinParms* p) {
    ViewRecords r(hWnd);
    if (!r.settings() || !r.params()) return;
    // The handle names the file, and the same number in the settings lets BuildWindow find it
    // again.
    r.settings()->nFileWindow = static_cast<int>(reinterpret_cast<INT_PTR>(hWnd));
    const std::string file = LayoutFileName(r.settings()->nFileWindow);
    DynQuoteFileLayout l;
    l.colours = *r.params();
    // With an empty grid SaveDynQuoteFile leaves out the rows and width as well, and a restore
    // then falls back to the defaults for all three.
    for (const DynQuoteItem* item : p->items) l.fields.push_back(item->pField);
    l.nRows = p->layout.nRows;
    l.nCellWidth = p->nCellChars;
    SaveDynQuoteFile(file.c_str(), &l);
}

void OnSetFont(HWND hWnd, QQWinParms* p, const LOGFONTA* lf) {
    p->font = *lf;
    {
        ViewRecords r(hWnd);
        // The font is written back into the colour block, so SaveState and the colour setup see
        // it.
        if (tdViewParamsRec* c = r.params()) {
            memset(c->szFace, 0, sizeof c->szFace);
            lstrcpynA(c->szFace, lf->lfFaceName, sizeof c->szFace);
            c->nFontHeight = lf->lfHeight;
            // Weights above 400 all become 1, and MakeFont turns that into 700: a weight of 600
            // comes back as full bold after a restore.
            c->nBold = lf->lfWeight > FW_NORMAL ? 1 : 0;
            c->nItalic = lf->lfItalic ? 1 : 0;
        }
    }
    if (p->hFont) ReleaseGdiObject(p->hFont);
    p->hFont = GetCachedFont(&p->font);
    int nHeight = lf->lfHeight < 0 ? -lf->lfHeight : lf->lfHeight;
    // The heights must be set before UpdateDynQuoteFont, which places the grid below the header
    // cell they describe.
    p->layout.nCellHeight = p->layout.nHeaderHeight = nHeight + 4;
    UpdateDynQuoteFont(hWnd, p);
    InvalidateRect(hWnd, nullptr, TRUE);
}

LRESULT OnTimeColour(HWND hWnd, QQWinParms* p, HDC hdc) {
    // Without a host clock the time is 0, for which DynQuoteTimeRed gives 0, so the field is pure
    // blue.
    int h = DynQuoteTimeRed(g_DynQuoteHost.pfnMarketTime ? g_DynQuoteHost.pfnMarketTime() : 0);
    COLORREF cr = RGB(h, 0, 255 - h);
    ReleaseBrush(p->hTimeBrush);
    // Windows paints with the returned brush after this call ends, so p keeps it until the next
    // request or the window's end.
    p->hTimeBrush = GetCachedSolidBrush(cr);
    SetTextColor(hdc, RGB(255, 255, 255));
    SetBkColor(hdc, cr);
    (void)hWnd;
    return reinterpret_cast<LRESULT>(p->hTimeBrush);
}

// The private messages that read or change the window's lists and sizes.
bool OnListMessage(HWND hWnd, QQWinParms* p, UINT uMsg, LPARAM lParam, LRESULT* pResult) {
    DynQuoteDefaults& d = DynQuoteDefaultItems();
    const char* pszName = reinterpret_cast<const char*>(lParam);
    const DynQuoteField* f = nullptr;
    *pResult = 0;
    switch (uMsg) {
    case WM_DYN_ADDDEFITEM: if (FindDynQuoteField(pszName, &f) == 0) d.fields.push_back(f); return true;
    case WM_DYN_ADDDISPITEM:
        if (FindDynQuoteField(pszName, &f) == 0) AppendItem(hWnd, p, f, 0, "Dynamic Quote WM_DYN_ADDDISPITEM");
        return true;
    case WM_DYN_CLEARDISPITEMS: FreeDynQuoteItems(&p->items); return true;
    case WM_DYN_CLEARDEFITEMS: d.fields.clear(); return true;
    case WM_DYN_GETCELLWIDTH: *pResult = p->nCellChars; return true;
    case WM_DYN_FIRSTFIELD: s_nFieldIter = 0; *pResult = reinterpret_cast<LRESULT>(&DynQuoteFields[0]); return true;
    case WM_DYN_FIRSTDISPITEM:
        s_nItemIter = 0;
        *pResult = p->items.empty() ? 0 : reinterpret_cast<LRESULT>(p->items[0]->pField);
        return true;
    case WM_DYN_NEXTFIELD:
        // The index moves before the entry is read, because the FIRST message already gave entry
        // 0. At the last entry it stays there and the answer is 0.
        if (s_nFieldIter < DYN_QUOTE_FIELDS - 1) *pResult = reinterpret_cast<LRESULT>(&DynQuoteFields[++s_nFieldIter]);
        return true;
    case WM_DYN_NEXTDISPITEM:
        if (s_nItemIter + 1 < static_cast<int>(p->items.size()))
            *pResult = reinterpret_cast<LRESULT>(p->items[++s_nItemIter]->pField);
        else s_nItemIter = static_cast<int>(p->items.size());
        return true;
    case WM_DYN_SETCELLWIDTH:
        if (InRange(static_cast<int>(lParam), kMaxCellChars) && lParam != p->nCellChars) {
            p->nCellChars = static_cast<int>(lParam);
            UpdateDynQuoteFont(hWnd, p);
        }
        RefreshAll(hWnd, p);
        return true;
    // Taken as it comes, like the default rows below: BuildWindow tests both before it uses them.
    case WM_DYN_SETDEFCELLWIDTH: d.nCellWidth = static_cast<int>(lParam); return true;
    case WM_DYN_SAVEDEFAULTS: SaveDynDefaults(); return true;
    case WM_DYN_SETDEFROWS: d.nRows = static_cast<int>(lParam); return true;
    case WM_DYN_REFRESH:
        // Recolouring picks up the current scheme for cells added since, and RefreshAll then fills
        // in their texts and fits the bars to their number.
        SendMessageA(hWnd, UM_DYN_VIEWREFRESH, 0, 0);
        RefreshAll(hWnd, p);
        return true;
    case WM_DYN_SETROWS:
        // A column of no cells has no layout: the rows stay inside the setup's bounds.
        if (InRange(static_cast<int>(lParam), kMaxRows)) p->layout.nRows = static_cast<int>(lParam);
        RefreshAll(hWnd, p);
        return true;
    default: return false;
    }
}

} // namespace

QQWinParms* DynQuoteParmsOf(HWND hWnd) {
    // Null for a window that is gone, that has not reached WM_INITDIALOG or that is of another
    // kind. Callers must test it, above all the quote callback, which carries nothing but a
    // handle.
    return hWnd && IsWindow(hWnd) ? static_cast<QQWinParms*>(GetPropA(hWnd, kProp)) : nullptr;
}

DataFieldList& DynQuoteSetupVisibleList() { return s_visible; }
DataFieldList& DynQuoteSetupAvailableList() { return s_available; }
void DynQuoteSetupLists(HWND hWnd) {
    if (QQWinParms* p = DynQuoteParmsOf(hWnd)) BuildDynQuoteSetupLists(p);
}

// Runs in a straight line from 0 at 93000 to 255 at 160000; the result is cut to a whole number
// and held within 0 to 255. Halfway, 126500 gives 127.5 and so 127.
int DynQuoteTimeRed(int t) {
    // Floating point: the integer quotient would jump from blue to red in one step.
    double h = 255.0 - (160000 - t) / 67000.0 * 255.0;
    int n = static_cast<int>(h);
    return n < 0 ? 0 : n > 255 ? 255 : n;
}

void GetScrolledCellRect(const QQWinParms* p, int n, RECT* pOut) {
    // A bad index, or a layout the grid refuses, leaves an empty rectangle, which intersects
    // nothing and is not painted.
    SetRectEmpty(pOut);
    if (!p || GetGridCellRect(n, pOut, &p->layout) != kCellOk) return;
    // Cells fill a column before the next begins: with 5 rows, cell 7 is in column 1, row 2.
    int c = n / p->layout.nRows, r = n % p->layout.nRows;
    int h = p->nScrollX, v = p->nScrollY;
    // What has been scrolled past moves further than the rest. With cells 140 wide, a gap of 4 and
    // a scroll of 2, column 1 moves 2 * 154 = 308 pixels and the others 288. With cells 16 tall
    // and a scroll of 3, rows 0 to 2 move 144 pixels up and later rows 54.
    int nColumnPitch = p->layout.nCellWidth + p->layout.nGapX + (h == c + 1 ? 10 : 0);
    int nRowPitch = p->layout.nCellHeight + 2 + (v >= r + 1 ? 30 : 0);
    OffsetRect(pOut, -h * nColumnPitch, -v * nRowPitch);
}

int __cdecl RefreshDynQuoteCells(intptr_t nUser, int, int, int nSymbol) {
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    RefreshDynQuoteParms(hWnd, DynQuoteParmsOf(hWnd), nSymbol);
    return 0;
}

void RefreshDynQuoteParms(HWND hWnd, QQWinParms* p, int nSymbol) {
    // Without a valid symbol the cells keep the texts they had.
    if (!p || !IsSymbolIndex(nSymbol)) return;
    const tdTradeTime& t = QBuf[nSymbol].t1;
    // The month is stored from 0, so 2 is shown as 03, while the year is printed as stored. The
    // text waits in szTime until SetDynQuoteTime puts it into the control.
    snprintf(p->szTime, sizeof p->szTime, "%04i/%02i/%02i %02i:%02i", static_cast<int>(t.tm_year),
             static_cast<int>(t.tm_mon + 1), static_cast<int>(t.tm_mday), static_cast<int>(t.tm_hour),
             static_cast<int>(t.tm_min));
    RefreshDynQuoteCells(p->items.data(), static_cast<int>(p->items.size()), nSymbol);
    RefreshDynQuoteCells(p->header.data(), static_cast<int>(p->header.size()), nSymbol);
    // Comes after both lists are formatted, so that all marked cells go into one region.
    InvalidateChanged(hWnd, p);
}

void SetDynQuoteTime(HWND hWnd, int nFlag) {
    QQWinParms* p = DynQuoteParmsOf(hWnd);
    // Only the low byte of the flag counts: 0x100 leaves the control alone.
    if (p && (nFlag & 0xFF)) SetDlgItemTextA(hWnd, IDC_DYN_TIME, p->szTime);
}

LRESULT CALLBACK DynQuoteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE is passed on further down, once the view's records have been set up.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    QQWinParms* p = DynQuoteParmsOf(hWnd);
    LRESULT lr = 0;
    // The list messages are tried first. Without the object they fall through to the default
    // procedure, and the cases below test p for the same reason.
    if (p && OnListMessage(hWnd, p, uMsg, lParam, &lr)) return lr;
    switch (uMsg) {
    case WM_CREATE:
        // Without records the window cannot work; -1 makes its creation fail.
        if (!g_Host.pfnInitViewRecords || !g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), kDynQuoteViewType, nullptr))
            return -1;
        OnCreate(hWnd);
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        DefaultProc(hWnd, uMsg, wParam, lParam);
        return OnInitDialog(hWnd);
    case UM_DYN_LOADSETTINGS: if (p) { BuildWindow(hWnd, p); FinishBuild(hWnd, p); } return 0;
    case UM_DYN_VIEWREFRESH: if (p) Recolour(hWnd, p); return 0;
    case WM_DYN_SYMBOLCHANGED: if (p) OnSymbolChanged(hWnd, p); return 0;
    case WM_DYN_APPLYSYMBOL: if (p) OnSymbolControl(hWnd, p, EN_KILLFOCUS); return 0;
    case UM_SHOWSYMBOL:
        if (p && lParam) ApplySymbolText(hWnd, p, reinterpret_cast<const char*>(lParam));
        return 0;
    case UM_DYN_SETUPCOLORS: if (p) SetupColours(hWnd, p); return 0;
    case UM_DYN_SETFONT: if (p && lParam) OnSetFont(hWnd, p, reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case UM_DYN_SAVESTATE: if (p) SaveState(hWnd, p); return 0;
    case UM_DYN_FIELDSETUPAPPLY: if (p) ApplyDynQuoteSetup(hWnd, p, static_cast<DWORD>(wParam)); return 0;
    case UM_DYN_PRINTVIEW:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    case UM_DROPSYMBOL: if (p) DropOnDynQuote(hWnd, p); return 0;
    case WM_SYSCOLORCHANGE:
        RenewDynQuoteSystemColors(SharedDefaults());
        if (p) Recolour(hWnd, p);
        break;
    case WM_PAINT: if (p) { OnPaint(hWnd, p); return 0; } break;
    case WM_SIZE:
        if (p) {
            SetDynQuoteScrollBar(hWnd, p, LOWORD(lParam), SB_HORZ);
            SetDynQuoteScrollBar(hWnd, p, HIWORD(lParam), SB_VERT);
        }
        PlaceControls(hWnd);
        break;
    case WM_HSCROLL: if (p) OnScroll(hWnd, p, SB_HORZ, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_VSCROLL: if (p) OnScroll(hWnd, p, SB_VERT, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: if (p) OnWheel(hWnd, p, static_cast<short>(HIWORD(wParam))); return 0;
    case WM_CTLCOLORSTATIC:
        if (p && reinterpret_cast<HWND>(lParam) == GetDlgItem(hWnd, IDC_DYN_TIME))
            return OnTimeColour(hWnd, p, reinterpret_cast<HDC>(wParam));
        break;
    case WM_LBUTTONDOWN: {
        char szPage[32] = "";
        {
            // The drag carries the symbol applied last, not text still being typed. With none
            // applied no drag starts.
            ViewRecords r(hWnd);
            if (r.settings()) lstrcpynA(szPage, r.settings()->szCaption, sizeof r.settings()->szCaption);
        }
        if (szPage[0]) {
            g_DragDropMgr.ClearItems();
            if (!g_DragDropMgr.Dragging()) {
                g_DragDropMgr.AddSymbol(szPage);
                char szTrace[64];
                snprintf(szTrace, sizeof szTrace, "DynQuote Start Drag %s", szPage);
                LogTrace(szTrace);
                g_DragDropMgr.BeginDrag(hWnd);
            }
        }
        break;
    }
    case WM_RBUTTONDOWN: ContextMenu(hWnd, lParam); return 0;
    case WM_COMMAND:
        // The host sees each command first, the Symbol control's notifications among them; those
        // it claims do not reach OnCommand.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        if (p) OnCommand(hWnd, p, wParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) && g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam))
            OnActivated(hWnd, p);
        break;
    case WM_MDIACTIVATE:
        // Both the window losing the activation and the one gaining it get this message, and
        // lParam is the one gaining it. The host hears of both, but only the gaining window sets
        // up the toolbar and focus.
        if (g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) &&
            reinterpret_cast<HWND>(lParam) == hWnd)
            OnActivated(hWnd, p);
        break;
    case WM_NCACTIVATE: if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam); break;
    // Swallowed in a tab, where the default would maximize the window on a double click of its
    // caption.
    case WM_NCLBUTTONDBLCLK: if (TabHosted(hWnd)) return 0; break;
    // p is deleted in here and must not be used after it; only the default procedure follows.
    case WM_DESTROY: OnDestroy(hWnd, p); break;
    default: break;
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenDynQuote(HWND hParent, int nPlacement) {
    if (!OpenerMayOpenView()) return nullptr;
    bool bTab = g_bTabViewCreation;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, kDynQuoteView, hParent, DynQuoteProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    // A tab is shown as it is and skips the placement below.
    if (bTab) return vwShowView(v) == 1 ? hWnd : nullptr;
    int x = 0, y = 0, cx = 0, cy = 0;
    {
        ViewRecords r(hWnd);
        if (tdViewSettingsRec* s = r.settings()) {
            x = s->nLeft;
            y = s->nTop;
            cx = s->nWidth;
            cy = s->nHeight;
        }
    }
    bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
    // A saved rectangle counts only during a restore and with a real size. Otherwise the size of
    // the last window closed is taken and the position left alone. A placement of 1 comes after
    // both and overrides them.
    if (bRestoring && cx > 0 && cy > 0) vwSetViewPosition(v, x, y, cx, cy, VWP_SIZE);
    else if (s_bLastClosed) SetWindowPos(hWnd, nullptr, 0, 0, s_cxLastClosed, s_cyLastClosed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (nPlacement == 1) vwSetViewPosition(v, 32, 37, 624, 473, VWP_SIZE);
    return ShowOpenedView(v, hParent);
}
