// The Chart Property page (view 4100): a chart's colour elements with their palette colours, pen
// styles and widths and the chart font, shown in a live preview; the Status Bar Settings dialog
// (view 700); the working copy of the chart's header that the Chart Options dialog edits; and
// the data group view's entry, not built yet.
#include <stdlib.h>
#include <string.h>

#include <new>

#include <windows.h>
#include <commctrl.h>

#include "charts/Playlist.h"
#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "vovo.h"
#include "../../resources/chartdialogs_ids.h"

// Position i here belongs to tip i below and to abStatusFlags[i] in the chart's header, so an
// entry can't be moved in one list alone.
const int kStatusBarControls[11] = {IDC_SB_DATE, IDC_SB_OPEN, IDC_SB_HIGH, IDC_SB_LOW, IDC_SB_CLOSE, IDC_SB_CHANGE,
                                    IDC_SB_VOLUME, IDC_SB_OI, IDC_SB_BID, IDC_SB_ASK, IDC_SB_INDICATORS};
const char* const kStatusBarTips[11] = {"Display Date",
                                        "The open price",
                                        "The high price",
                                        "The low price",
                                        "The last available price or closing price",
                                        "Change from yesterdays close",
                                        "The volume traded",
                                        "Only available with Commodities",
                                        "The bid price",
                                        "The ask price",
                                        "Current value of Plotted Indicators"};

namespace {

// The header the open Chart Options dialog edits and the chart it edits.
ChartHeader s_DialogHeader;
// Keeps its value after the dialog ends; ChartDialogChart answers null from then on.
HWND s_hDialogChart = nullptr;
// There is one working header, so this flag also keeps a second dialog from opening over the
// first.
bool s_bDialogOpen = false;

// The page's bound block (108 bytes): the selected colour, bold, italic, pen width, pen style.
struct PageBlock {
    // A palette colour is 0x01000000 plus its index, the form PaintPage looks for when it marks a
    // cell.
    int32_t nColour;
    int32_t nBold;
    int32_t nItalic;
    int32_t nWidth;
    uint8_t ab16[80];
    int32_t nStyle;
    uint8_t ab100[8];
};
// Four fields of 4 bytes and 80 more put nStyle at 96; with its own 4 and the last 8 bytes the
// block comes to 108.
static_assert(sizeof(PageBlock) == 108, "PageBlock");
static_assert(offsetof(PageBlock, nWidth) == 12, "PageBlock.width");
static_assert(offsetof(PageBlock, nStyle) == 96, "PageBlock.style");

// One record per page, made by OpenChartPropertyPage, found through the view's user pointer and
// deleted on WM_DESTROY.
struct PropertyPage {
    PageBlock block;
    ChartStudySlot* pSlot = nullptr;
    // The shared pens as they stood when the page opened. Widths are edited straight in the shared
    // block, so Restore needs this copy.
    ChartPenBlock backup;
    // Comes from the font cache, so it is handed back with ReleaseGdiObject and not deleted.
    HFONT hFont = nullptr;
    char szSymbol[32];
    // The element selected, 0 to 7. It also gives the place in the header: colour at 136 + 4 *
    // element, style at 232 + 4 * element.
    int nElement = 0;
    bool bCapture = false;
    // True while LoadElement fills the controls, so that the change notices this causes are not
    // taken for the user's edits.
    bool bLoading = false;
};

const int kPaletteCells = 256;

PropertyPage* PageOf(HWND hWnd)
{
    HVIEW v = vwGetView(hWnd);
    // Null before the record is attached and after WM_DESTROY; the page procedure then leaves the
    // message to the default one.
    return v ? static_cast<PropertyPage*>(vwGetViewUserPtr(v)) : nullptr;
}

int32_t& PropWord(ChartHeader& h, int nHeaderOffset)
{
    // Returns a reference, so assigning to the result writes into the header's property block.
    return *reinterpret_cast<int32_t*>(&h.abProperties[nHeaderOffset - kChartPropertyOffset]);
}

// The shared pen of an element (2 to 7), null for the brush and the background.
LOGPEN* ElementPen(int nElement)
{
    // Translates the list's order into the pen block's: element 3, the price, is pen 3, but
    // element 4 is pen 1. The first two elements are no pens and hold -1.
    static const int kPen[8] = {-1, -1, 0, 3, 1, 2, 4, 5};
    ChartPenBlock* p = SharedChartPenBlock();
    if (!p || nElement < 0 || nElement > 7 || kPen[nElement] < 0) return nullptr;
    return &p->pens[kPen[nElement]];
}

void FillList(HWND hPage, int nId, const char* pszFile, const char* const* ppszDefault, int nDefault, bool bCombo)
{
    HVIEW v = vwGetView(hPage);
    // The table file is bound only if it exists; whether it brought any lines is judged by the
    // count below.
    if (v && GetFileAttributesA(pszFile) != INVALID_FILE_ATTRIBUTES) vwSetFieldTableFile(v, nId, pszFile);
    HWND h = GetDlgItem(hPage, nId);
    int n = static_cast<int>(SendMessageA(h, bCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    // Without the installation's table file the lines keep the program's order.
    if (n <= 0)
        for (int i = 0; i < nDefault; ++i)
            SendMessageA(h, bCombo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ppszDefault[i]));
}

// Shows the selected element in all controls, reading the working header and, for the width, the
// shared pen. Runs when the page opens and at each change of selection.
void LoadElement(HWND hPage, PropertyPage* pg)
{
    ChartHeader& h = s_DialogHeader;
    pg->bLoading = true;
    HWND hFont = GetDlgItem(hPage, IDC_CP_FONT_CONTROL);
    char szFace[33];
    // The 32-byte name field need not end in a zero, so the buffer has a 33rd byte for one.
    memcpy(szFace, &h.abProperties[184 - kChartPropertyOffset], 32);
    szFace[32] = 0;
    SendMessageA(hFont, FSM_SETFACE, 0, reinterpret_cast<LPARAM>(szFace));
    SendMessageA(hFont, FSM_SETSIZE, static_cast<WPARAM>(PropWord(h, 180)), 0);
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = PropWord(h, 180);
    lstrcpynA(lf.lfFaceName, szFace, sizeof lf.lfFaceName);
    // The font held so far is given back before its replacement is stored, so the page never holds
    // more than one.
    if (pg->hFont) ReleaseGdiObject(pg->hFont);
    pg->hFont = GetCachedFont(&lf);
    SendDlgItemMessageA(hPage, IDC_CP_ELEMENTS_LIST, LB_SETCURSEL, static_cast<WPARAM>(pg->nElement), 0);
    // Elements 0 and 1 are filled areas without a pen, so style and width can't be edited for
    // them.
    const bool bPen = pg->nElement > 1;
    EnableWindow(GetDlgItem(hPage, IDC_CP_STYLE_LIST), bPen);
    EnableWindow(GetDlgItem(hPage, IDC_CP_WIDTH_EDIT), bPen);
    LOGPEN* pen = ElementPen(pg->nElement);
    pg->block.nWidth = pen ? pen->lopnWidth.x : 0;
    char sz[4] = {static_cast<char>('0' + (pg->block.nWidth % 10)), 0};
    SetDlgItemTextA(hPage, IDC_CP_WIDTH_EDIT, sz);
    // Element 3 reads offset 244 here and 148 for its colour, the same places the preview takes
    // its price pen from.
    pg->block.nStyle = PropWord(h, 232 + 4 * pg->nElement);
    SendDlgItemMessageA(hPage, IDC_CP_STYLE_LIST, CB_SETCURSEL, static_cast<WPARAM>(pg->block.nStyle), 0);
    pg->block.nBold = PropWord(h, 224);
    pg->block.nItalic = PropWord(h, 228);
    CheckDlgButton(hPage, IDC_CP_BOLD_CHECK, pg->block.nBold ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hPage, IDC_CP_ITALIC_CHECK, pg->block.nItalic ? BST_CHECKED : BST_UNCHECKED);
    pg->block.nColour = PropWord(h, 136 + 4 * pg->nElement);
    pg->bLoading = false;
    InvalidateRect(hPage, nullptr, FALSE);
}

void InitPage(HWND hPage, PropertyPage* pg)
{
    static const char* const kElements[8] = {"Chart Frame", "Background", "Frame Pen", "Price", "Frame Pen 2",
                                             "Frame Pen 3", "Candle Up / Bid", "Candle Down / Ask"};
    // In the order of the GDI constants PS_SOLID (0) to PS_NULL (5), because the list index is
    // stored as the pen's style unchanged.
    static const char* const kStyles[6] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot", "Null"};
    pg->pSlot = static_cast<ChartStudySlot*>(calloc(1, sizeof(ChartStudySlot)));
    if (ChartPenBlock* p = SharedChartPenBlock()) pg->backup = *p;
    FillList(hPage, IDC_CP_ELEMENTS_LIST, "chcolors.tab", kElements, 8, false);
    FillList(hPage, IDC_CP_STYLE_LIST, "penstyle.tab", kStyles, 6, true);
    SendDlgItemMessageA(hPage, IDC_CP_WIDTH_EDIT, EM_LIMITTEXT, 2, 0);
    if (tdViewSettingsRec* s = ChartSettingsOf(s_hDialogChart)) lstrcpynA(pg->szSymbol, s->szName, 32);
    LoadElement(hPage, pg);
    SetFocus(GetDlgItem(hPage, IDC_CP_ELEMENTS_LIST));
}

RECT PaletteRect(HWND hPage)
{
    RECT rc = {0, 0, 0, 0};
    // The control's screen rectangle turned into page coordinates; mapping two points converts
    // both corners. Without the control the rectangle stays empty and no point hits it.
    if (HWND h = GetDlgItem(hPage, IDC_CP_PALETTE_GRID)) {
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
    }
    return rc;
}

// Cells per row follow the grid's width (at least 8 pixels a cell); the rows share its height.
void PaletteLayout(const RECT& rc, int* pnCols, int* pnRows)
{
    int cx = rc.right - rc.left;
    // Held to 1 to 32 columns, with the rows rounded up to fit 256 cells. A grid 200 pixels wide
    // gets 25 columns and 280 / 25 = 11 rows, the last with 6 cells.
    int nCols = cx / 8;
    if (nCols < 1) nCols = 1;
    if (nCols > 32) nCols = 32;
    *pnCols = nCols;
    *pnRows = (kPaletteCells + nCols - 1) / nCols;
}

int PaletteCellAt(HWND hPage, POINT pt)
{
    RECT rc = PaletteRect(hPage);
    if (!PtInRect(&rc, pt)) return -1;
    int nCols, nRows;
    PaletteLayout(rc, &nCols, &nRows);
    int cw = (rc.right - rc.left) / nCols, ch = (rc.bottom - rc.top) / nRows;
    // A grid with fewer pixels than cells would give a size of 0, and the divisions below need at
    // least 1.
    if (cw < 1) cw = 1;
    if (ch < 1) ch = 1;
    int c = (pt.x - rc.left) / cw, r = (pt.y - rc.top) / ch;
    // Division leaves a strip at the right and bottom edges that belongs to no cell.
    if (c >= nCols || r >= nRows) return -1;
    // With 25 columns, row 2 and column 3 make index 53. The places after 255 in the last row
    // count as a miss.
    int n = r * nCols + c;
    return n < kPaletteCells ? n : -1;
}

void PaintPage(HWND hPage, PropertyPage* pg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hPage, &ps);
    RECT rc = PaletteRect(hPage);
    int nCols, nRows;
    // Uses the same layout as PaletteCellAt; if the two differed, a click would pick another
    // colour than the one shown.
    PaletteLayout(rc, &nCols, &nRows);
    int cw = (rc.right - rc.left) / nCols, ch = (rc.bottom - rc.top) / nRows;
    HPALETTE hPal = g_Host.pfnProgramPalette ? g_Host.pfnProgramPalette() : nullptr;
    // The palette must be selected and realised before the cells are filled, since PALETTEINDEX
    // colours refer to the palette in the DC. Without a palette the cells show a grey ramp
    // instead.
    HPALETTE hOld = hPal ? SelectPalette(dc, hPal, FALSE) : nullptr;
    if (hPal) RealizePalette(dc);
    for (int n = 0; n < kPaletteCells && cw > 0 && ch > 0; ++n) {
        RECT cell = {rc.left + (n % nCols) * cw, rc.top + (n / nCols) * ch, 0, 0};
        cell.right = cell.left + cw;
        cell.bottom = cell.top + ch;
        HBRUSH b = CreateSolidBrush(hPal ? PALETTEINDEX(n) : RGB(n, n, n));
        FillRect(dc, &cell, b);
        // A brush is made per cell, up to 256 in one paint, so each one is freed right after use.
        DeleteObject(b);
        // A colour without the palette mark in its high byte is plain RGB, and then no cell is
        // framed.
        if ((pg->block.nColour & 0xFF000000) == 0x01000000 && (pg->block.nColour & 0xFFFF) == n) {
            HBRUSH hMark = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            FrameRect(dc, &cell, hMark);
        }
    }
    // The former palette goes back in before EndPaint gives up the DC.
    if (hOld) SelectPalette(dc, hOld, FALSE);
    EndPaint(hPage, &ps);
    // Drawn after EndPaint through the window itself, so the paint DC doesn't clip it.
    PaintPagePreview(hPage, s_DialogHeader, pg->szSymbol, *pg->pSlot);
}

void PickCell(HWND hPage, PropertyPage* pg, LPARAM lParam)
{
    // The casts keep the sign: with the mouse captured, a point left of or above the page has
    // negative coordinates.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    int n = PaletteCellAt(hPage, pt);
    if (n < 0) return;
    pg->block.nColour = 0x01000000 + n;
    // Changes the working header, which the preview shows at once; the chart itself gets the
    // colour at Apply.
    PropWord(s_DialogHeader, 136 + 4 * pg->nElement) = pg->block.nColour;
    InvalidateRect(hPage, nullptr, FALSE);
}

void OnPageCommand(HWND hPage, PropertyPage* pg, WPARAM wParam)
{
    ChartHeader& h = s_DialogHeader;
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    switch (nId) {
    case IDOK:
    // Posted rather than sent, so the page has finished this message before the dialog acts on it
    // and perhaps closes the page.
    case IDCANCEL: PostMessageA(GetParent(hPage), WM_COMMAND, static_cast<WPARAM>(nId), 0); break;
    case IDC_CP_ELEMENTS_LIST:
        if (nCode == LBN_SELCHANGE) {
            int n = static_cast<int>(SendDlgItemMessageA(hPage, nId, LB_GETCURSEL, 0, 0));
            // No selection is reported as -1, which would otherwise become an offset before the
            // element's fields.
            if (n >= 0 && n < 8) {
                pg->nElement = n;
                LoadElement(hPage, pg);
            }
        }
        break;
    case IDC_CP_BOLD_CHECK:
    case IDC_CP_ITALIC_CHECK: {
        int b = IsDlgButtonChecked(hPage, nId) == BST_CHECKED ? 1 : 0;
        (nId == IDC_CP_BOLD_CHECK ? pg->block.nBold : pg->block.nItalic) = b;
        PropWord(h, nId == IDC_CP_BOLD_CHECK ? 224 : 228) = b;
        InvalidateRect(hPage, nullptr, FALSE);
        break;
    }
    case IDC_CP_WIDTH_EDIT:
        if (nCode == EN_CHANGE && !pg->bLoading) {
            char sz[8] = "";
            GetDlgItemTextA(hPage, nId, sz, sizeof sz);
            // Text that isn't a number gives 0, and for a pen that is raised to 1 below.
            pg->block.nWidth = atoi(sz);
            if (LOGPEN* pen = ElementPen(pg->nElement)) {
                // A pen of width 0 would still draw one pixel wide; the page says so.
                if (pg->block.nWidth < 1) pg->block.nWidth = 1;
                // One byte serves all pens, so it holds the width edited last. The pen in the
                // shared block changes at once, without waiting for Apply.
                h.abProperties[276 - kChartPropertyOffset] = static_cast<uint8_t>(pg->block.nWidth);
                pen->lopnWidth.x = pg->block.nWidth;
            }
            InvalidateRect(hPage, nullptr, FALSE);
        }
        break;
    case IDC_CP_FONT_CONTROL:
        if (!pg->bLoading && (nCode == CBN_SELCHANGE || nCode == EN_CHANGE)) {
            HWND hFont = GetDlgItem(hPage, nId);
            char szFace[33] = "";
            SendMessageA(hFont, FSM_GETFACE, sizeof szFace, reinterpret_cast<LPARAM>(szFace));
            // Cleared first, so that a shorter name leaves nothing of a longer one behind it.
            memset(&h.abProperties[184 - kChartPropertyOffset], 0, 32);
            lstrcpynA(reinterpret_cast<char*>(&h.abProperties[184 - kChartPropertyOffset]), szFace, 32);
            PropWord(h, 180) = fsGetFontSize(hFont);
            InvalidateRect(hPage, nullptr, FALSE);
        }
        break;
    case IDC_CP_STYLE_LIST:
        if (nCode == CBN_SELCHANGE) {
            int n = static_cast<int>(SendDlgItemMessageA(hPage, nId, CB_GETCURSEL, 0, 0));
            if (n >= 0 && n <= 5) {
                pg->block.nStyle = n;
                PropWord(h, 232 + 4 * pg->nElement) = n;
            }
            InvalidateRect(hPage, nullptr, FALSE);
        }
        break;
    case IDC_CP_APPLY:
        // Copies the property block and nothing else, so the rest of the chart's header stays as
        // the chart has it.
        if (ChartHeader* pChart = ChartHeaderOf(s_hDialogChart))
            memcpy(pChart->abProperties, h.abProperties, kChartPropertyBlockBytes);
        break;
    case IDC_CP_RESTORE:
        SetFocus(GetDlgItem(hPage, IDC_CP_ELEMENTS_LIST));
        // Brings back the widths in particular, which were written to the shared pens without
        // passing through Apply.
        if (ChartPenBlock* p = SharedChartPenBlock()) *p = pg->backup;
        break;
    }
}

LRESULT CALLBACK ChartPropertyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    PropertyPage* pg = PageOf(hWnd);
    if (pg) {
        switch (uMsg) {
        case WM_INITDIALOG: InitPage(hWnd, pg); break;
        case WM_PAINT: PaintPage(hWnd, pg); return 0;
        case WM_ERASEBKGND: {
            // The preview's area is left out, so the chart drawn there does not flicker.
            ExcludePagePreview(hWnd, reinterpret_cast<HDC>(wParam), 0);
            break;
        }
        case WM_LBUTTONDOWN:
            // The capture lets a drag run over the grid, with each move picking the cell below the
            // mouse, and makes sure that button up arrives here.
            SetCapture(hWnd);
            pg->bCapture = true;
            PickCell(hWnd, pg, lParam);
            return 0;
        case WM_MOUSEMOVE:
            if (pg->bCapture) PickCell(hWnd, pg, lParam);
            break;
        case WM_LBUTTONUP:
            if (pg->bCapture) ReleaseCapture();
            pg->bCapture = false;
            break;
        case WM_COMMAND: OnPageCommand(hWnd, pg, wParam); break;
        case WM_DESTROY: {
            free(pg->pSlot);
            if (pg->hFont) ReleaseGdiObject(pg->hFont);
            // Detached before the delete, so that messages after this one find no record. The
            // default handling below no longer uses it.
            if (HVIEW v = vwGetView(hWnd)) vwSetViewUserPtr(v, nullptr);
            delete pg;
            break;
        }
        }
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// A tooltip for each of the status line's check boxes; the dialog owns it, so it goes with the
// dialog.
void AddStatusBarTips(HWND hWnd)
{
    // Registers the tooltip class, without which creating the window below could fail.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HWND hTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWnd, nullptr, nullptr, nullptr);
    if (!hTip) return;
    for (int i = 0; i < 11; ++i) {
        HWND hBox = GetDlgItem(hWnd, kStatusBarControls[i]);
        if (!hBox) continue;
        TOOLINFOA ti;
        memset(&ti, 0, sizeof ti);
        ti.cbSize = sizeof ti;
        // The first flag says that uId is the check box's window; the second lets the tooltip
        // watch that window's mouse messages itself, so the dialog relays none.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = hWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(hBox);
        ti.lpszText = const_cast<char*>(kStatusBarTips[i]);
        SendMessageA(hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    SendMessageA(hTip, TTM_ACTIVATE, TRUE, 0);
}

// Unlike the property page this works on the chart's own header: the flags are read when the
// dialog opens and written at OK, so Cancel changes nothing.
LRESULT CALLBACK StatusBarSettingsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ChartHeader* h = ChartHeaderOf(s_hDialogChart);
    if (uMsg == WM_INITDIALOG) AddStatusBarTips(hWnd);
    if (h && uMsg == WM_INITDIALOG) {
        for (int i = 0; i < 11; ++i)
            CheckDlgButton(hWnd, kStatusBarControls[i], h->abStatusFlags[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    } else if (h && uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        // Read before the default handling gets the OK, while the check boxes are certain to
        // exist.
        for (int i = 0; i < 11; ++i)
            h->abStatusFlags[i] = IsDlgButtonChecked(hWnd, kStatusBarControls[i]) == BST_CHECKED ? 1 : 0;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// Null unless a dialog is open, so callers can't pick up the header left from the last one.
ChartHeader* ChartDialogHeader() { return s_bDialogOpen ? &s_DialogHeader : nullptr; }

HWND ChartDialogChart() { return s_bDialogOpen ? s_hDialogChart : nullptr; }

HWND OpenChartPropertyPage(HWND hParent)
{
    PropertyPage* pg = new (std::nothrow) PropertyPage;
    if (!pg) return nullptr;
    // Plain new leaves the members without an initialiser undefined, so the block and the symbol
    // are zeroed by hand.
    memset(&pg->block, 0, sizeof pg->block);
    memset(pg->szSymbol, 0, sizeof pg->szSymbol);
    vwSetCreateAsChild(TRUE);
    HVIEW v = vwCreateView(ViewResourceModule(), IDD_CHART_PROPERTY, hParent, ChartPropertyProc, nullptr);
    if (!v) {
        delete pg;
        return nullptr;
    }
    // Must come before the view is shown: ChartPropertyProc skips InitPage while there is no
    // record.
    vwSetViewUserPtr(v, pg);
    if (vwShowView(v) < 0) {
        // From here on the record belongs to the view and goes with WM_DESTROY, hence no delete as
        // in the branch above.
        vwCloseView(v);
        return nullptr;
    }
    return vwGetViewWindow(v);
}

int ShowStatusBarSettings(HWND hOwner)
{
    HVIEW v = vwCreateView(ViewResourceModule(), IDD_CHART_STATUS, hOwner, StatusBarSettingsProc, nullptr);
    if (!v) return 0;
    int n = vwShowModalView(v);
    // A view that can't be created and a negative result both come out as 0.
    return n < 0 ? 0 : n;
}

// Takes a copy of the chart's header for the dialog to edit, so the chart keeps its own until
// Apply. Fails without a header or while a dialog is open, so each success needs an EndChartDialog
// before the next call can succeed.
bool BeginChartDialog(HWND hChart)
{
    ChartHeader* h = ChartHeaderOf(hChart);
    if (!h || s_bDialogOpen) return false;
    s_DialogHeader = *h;
    s_hDialogChart = ChartViewOf(hChart);
    s_bDialogOpen = true;
    return true;
}

// Lowers the flag alone; the working copy stays in memory but can't be reached through
// ChartDialogHeader.
void EndChartDialog() { s_bDialogOpen = false; }

// The data group view is the playlist's (charts/Playlist.h).
int ShowDataGroupDialog(HWND hWnd) { return OpenDataGroup(hWnd); }
