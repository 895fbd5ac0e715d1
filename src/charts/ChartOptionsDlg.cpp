// The Chart Options dialog (view 10991): six tab buttons, each page a child view made the first
// time its button is pressed and kept until the dialog closes. OK tells every page made to apply
// its edits (5915), Cancel to put back what it changed (8111), in tab order; the dialog answers
// the pages made as a mask so the chart re-applies only those. Also the chart type (4000) and
// chart format (3900) pages, which draw a preview of the working copy of the chart's header.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include <windows.h>

#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

int& ChartRequestBars = g_nHistoryLength;

namespace {

const int kTabButtons[kChartOptionTabs] = {IDC_CO_TAB_INDICATORS, IDC_CO_TAB_OVERLAYS, IDC_CO_TAB_COLORS,
                                           IDC_CO_TAB_FORMAT, IDC_CO_TAB_TYPE, IDC_CO_TAB_SCALING};
HWND (*const kTabCreators[kChartOptionTabs])(HWND) = {CreateIndicatorListTab, CreateOverlaysTab, OpenChartPropertyPage,
                                                      CreateChartFormatTab, CreateChartTypeTab, CreateScalingTab};

// The open dialog (one at a time: it is modal).
struct OptionsDialog {
    HWND hChart = nullptr;                  // the chart view whose records are edited
    HWND hDialog = nullptr;
    HWND ahTabs[kChartOptionTabs] = {};     // the pages made so far, by tab
    int nCurrent = 0;
};
OptionsDialog s_Dlg;


int TabOfButton(int nId) {
    for (int i = 0; i < kChartOptionTabs; ++i)
        if (kTabButtons[i] == nId) return i;
    return -1;
}

// Sends a page command to every page made, in tab order.
void TellPages(WPARAM wCommand) {
    for (HWND h : s_Dlg.ahTabs)
        if (h && IsWindow(h)) SendMessageA(h, WM_COMMAND, wCommand, 0);
}

LRESULT CALLBACK ChartOptionsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        DefViewProc(hWnd, uMsg, wParam, lParam);
        s_Dlg.hDialog = hWnd;
        int nTab = s_Dlg.nCurrent;
        SelectChartOptionsTab(hWnd, kTabButtons[nTab], nTab);
        return 1;
    }
    case WM_COMMAND: {
        const int nId = LOWORD(wParam);
        int nTab = TabOfButton(nId);
        if (nTab >= 0 && HIWORD(wParam) == BN_CLICKED) {
            SelectChartOptionsTab(hWnd, nId, nTab);
            return 0;
        }
        if (nId == IDOK) TellPages(IDC_TAB_APPLY);
        else if (nId == IDCANCEL) TellPages(IDC_TAB_CANCEL);
        else if (nId == IDC_CO_STATUS_BAR) {
            ShowStatusBarSettings(s_Dlg.ahTabs[s_Dlg.nCurrent] ? s_Dlg.ahTabs[s_Dlg.nCurrent] : hWnd);
            return 0;
        }
        break;
    }
    case WM_SYSCOMMAND:
        // The close box is Cancel.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
        break;
    case WM_DESTROY: s_Dlg.hDialog = nullptr; break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

void SetTabButtonColors(HWND hDialog, int nButton, bool bSelected) {
    HWND h = GetDlgItem(hDialog, nButton);
    btnSetColor(h, VBC_FACE, bSelected ? RGB(0, 0, 210) : RGB(207, 203, 195));
    btnSetColor(h, VBC_TEXT, bSelected ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

void SelectChartOptionsTab(HWND hDialog, int nButton, int nTab) {
    if (nTab < 0 || nTab >= kChartOptionTabs) return;
    for (int b : kTabButtons) SetTabButtonColors(hDialog, b, b == nButton);
    if (HWND hOld = s_Dlg.ahTabs[s_Dlg.nCurrent]) ShowWindow(hOld, SW_HIDE);
    if (!s_Dlg.ahTabs[nTab]) s_Dlg.ahTabs[nTab] = kTabCreators[nTab](hDialog);
    s_Dlg.nCurrent = nTab;
    if (HWND h = s_Dlg.ahTabs[nTab]) {
        SetWindowPos(h, nullptr, 100, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(h, SW_SHOW);
        SetFocus(h);
    }
}

HWND ChartOptionsTab(int nTab) {
    return nTab >= 0 && nTab < kChartOptionTabs && s_Dlg.hDialog ? s_Dlg.ahTabs[nTab] : nullptr;
}

int OpenChartOptions(HWND hChart, int nTab) {
    if (nTab < 0 || nTab >= kChartOptionTabs) nTab = 0;
    if (s_Dlg.hDialog || !BeginChartDialog(hChart)) return 0;
    s_Dlg = OptionsDialog();
    s_Dlg.hChart = ChartViewOf(hChart);
    s_Dlg.nCurrent = nTab;
    KdView v = OpenModalView(ViewResourceModule(), IDD_CHART_OPTIONS, s_Dlg.hChart, ChartOptionsProc, nullptr);
    if (!v) {
        EndChartDialog();
        return 0;
    }
    int n = RunViewModal(v, 1);
    EndChartDialog();
    if (n < 0) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(s_Dlg.hChart, 5424, 5418);
        else ShowMessageBox(s_Dlg.hChart, "Unable to Display View", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 0;
    }
    if (n != 1) return 0;
    int nMask = 0;
    for (int i = 0; i < kChartOptionTabs; ++i)
        if (s_Dlg.ahTabs[i]) nMask |= 1 << i;
    return nMask;
}

int ChartOptionsDialog(HWND hWnd, int, int, int nPage) { return OpenChartOptions(hWnd, nPage); }

// ---- what the pages share

bool ForwardTabOkCancel(HWND hPage, WPARAM wParam) {
    const int nId = LOWORD(wParam);
    if (nId != IDOK && nId != IDCANCEL) return false;
    HWND hDialog = GetParent(hPage);
    PostMessageA(hDialog, WM_COMMAND, static_cast<WPARAM>(nId), reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nId)));
    return true;
}

RECT PageFieldRect(HWND hPage, int nId) {
    RECT r = {0, 0, 0, 0};
    if (HWND hField = GetDlgItem(hPage, nId)) {
        GetWindowRect(hField, &r);
        MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

RECT PagePreviewRect(HWND hPage) { return PageFieldRect(hPage, IDC_TAB_PREVIEW); }

void ShowDateField(HWND hPage, int nId, int nDay) {
    char sz[16] = "";
    if (nDay > 0) {
        tdDayDate d = {};
        d.nDayNumber = nDay;
        DayNumberToDate(&d);
        snprintf(sz, sizeof sz, "%02d/%02d/%04d", d.nMonth, d.nDay, d.nYear);
    }
    SetDlgItemTextA(hPage, nId, sz);
}

int ReadDateField(HWND hPage, int nId) {
    char sz[32] = "";
    GetDlgItemTextA(hPage, nId, sz, sizeof sz);
    int m = 0, d = 0, y = 0;
    if (sscanf(sz, "%d/%d/%d", &m, &d, &y) != 3 || m < 1 || m > 12 || d < 1 || d > 31 || y < 1) return 0;
    tdDayDate dd = {};
    dd.nYear = y;
    dd.nMonth = m;
    dd.nDay = d;
    int n = DateToDayNumber(&dd);
    return dd.nWeekday == 7 ? 0 : n;
}

void PaintPagePreview(HWND hPage, const ChartHeader& header, const char* pszSymbol, const ChartStudySlot& slot) {
    if (!GetDlgItem(hPage, IDC_TAB_PREVIEW)) return;
    RECT r = PagePreviewRect(hPage);
    // The preview is made, coloured and removed in one go, each paint.
    int l = r.left + 5, t = r.top + 15;
    ChartPreviewProc(hPage, header, 5021, l, t, l + (r.right - r.left), t + (r.bottom - r.top), pszSymbol, slot);
    ChartPreviewProc(hPage, header, 15, 0, 0, 0, 0, pszSymbol, slot);
    ChartPreviewProc(hPage, header, 2, 0, 0, 0, 0, pszSymbol, slot);
}

void ExcludePagePreview(HWND hPage, HDC dc, int nExtraBelow) {
    if (!GetDlgItem(hPage, IDC_TAB_PREVIEW)) return;
    RECT r = PagePreviewRect(hPage);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom + nExtraBelow);
}

HWND CreateTabPage(HWND hDialog, int nViewId, WNDPROC pfnProc, void* pRecord, void (*pfnFree)(void*)) {
    if (!pRecord) return nullptr;
    vwSetCreateAsChild(TRUE);
    HVIEW v = vwCreateView(ViewResourceModule(), nViewId, hDialog, pfnProc, nullptr);
    if (!v) {
        pfnFree(pRecord);
        return nullptr;
    }
    // The page's initialisation reads its record: it is attached before the page starts. From
    // here the page frees it when its window goes.
    vwSetViewUserPtr(v, pRecord);
    if (vwShowView(v) < 0) {
        vwCloseView(v);
        return nullptr;
    }
    return vwGetViewWindow(v);
}

void* TabPageRecord(HWND hPage) {
    HVIEW v = vwGetView(hPage);
    return v ? vwGetViewUserPtr(v) : nullptr;
}

// ---- the chart type (view 4000) and chart format (view 3900) pages

namespace {

// A page that previews the working copy: its kind's steps and the preview's symbol and slot.
struct PreviewPage;
struct PreviewPageKind {
    void (*pfnInit)(HWND hPage, PreviewPage* pg);
    void (*pfnTake)(HWND hPage, ChartHeader* h);   // the page's choices into a header
    void (*pfnApply)(HWND hPage);                  // the choices into the chart's own header
};
struct PreviewPage {
    const PreviewPageKind* pKind;
    char szSymbol[32];
    ChartStudySlot slot;     // the indicator the preview shows (none for the type page)
};

bool Checked(HWND hPage, int nId) { return IsDlgButtonChecked(hPage, nId) == BST_CHECKED; }

void TakeSymbol(PreviewPage* pg) {
    if (tdViewSettingsRec* s = ChartSettingsOf(ChartDialogChart())) lstrcpynA(pg->szSymbol, s->szName, sizeof pg->szSymbol);
}

LRESULT CALLBACK PreviewPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    PreviewPage* pg = static_cast<PreviewPage*>(TabPageRecord(hWnd));
    if (pg) {
        switch (uMsg) {
        case WM_INITDIALOG:
            pg->pKind->pfnInit(hWnd, pg);
            TakeSymbol(pg);
            break;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            EndPaint(hWnd, &ps);
            if (ChartHeader* w = ChartDialogHeader()) {
                pg->pKind->pfnTake(hWnd, w);
                PaintPagePreview(hWnd, *w, pg->szSymbol, pg->slot);
            }
            return 0;
        }
        case WM_ERASEBKGND: ExcludePagePreview(hWnd, reinterpret_cast<HDC>(wParam), 16); break;
        case WM_COMMAND:
            if (ForwardTabOkCancel(hWnd, wParam)) return 0;
            switch (LOWORD(wParam)) {
            case IDC_TAB_APPLY: pg->pKind->pfnApply(hWnd); return 0;
            case IDC_TAB_CANCEL: return 0;
            }
            // Any of the page's controls changed: the preview follows.
            if (lParam) InvalidateRect(hWnd, nullptr, FALSE);
            break;
        case WM_DESTROY:
            vwSetViewUserPtr(vwGetView(hWnd), nullptr);
            delete pg;
            break;
        }
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

HWND CreatePreviewPage(HWND hDialog, int nViewId, const PreviewPageKind* pKind) {
    PreviewPage* pg = new (std::nothrow) PreviewPage();
    if (pg) pg->pKind = pKind;
    return CreateTabPage(hDialog, nViewId, PreviewPageProc, pg, [](void* p) { delete static_cast<PreviewPage*>(p); });
}

// ---- the type page

const int kTypeRadios[5] = {IDC_CT_LINE, IDC_CT_OHLC, IDC_CT_HLC, IDC_CT_CANDLE, IDC_CT_PNF};
const uint8_t kTypeOfRadio[5] = {0, 2, 4, 8, 10};

void FillPriceCombo(HWND hPage) {
    HVIEW v = vwGetView(hPage);
    if (v && GetFileAttributesA("chtype.tab") != INVALID_FILE_ATTRIBUTES) vwSetFieldTableFile(v, IDC_CT_PRICE, "chtype.tab");
    HWND h = GetDlgItem(hPage, IDC_CT_PRICE);
    // Without the installation's table file the lines keep the price fields' order.
    if (SendMessageA(h, CB_GETCOUNT, 0, 0) <= 0)
        for (const char* psz : kChartPriceFieldNames) SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
}

void InitTypePage(HWND hPage, PreviewPage*) {
    FillPriceCombo(hPage);
    if (ChartHeader* h = ChartHeaderOf(ChartDialogChart())) {
        for (int i = 0; i < 5; ++i)
            CheckDlgButton(hPage, kTypeRadios[i], h->bChartType == kTypeOfRadio[i] ? BST_CHECKED : BST_UNCHECKED);
        SendDlgItemMessageA(hPage, IDC_CT_PRICE, CB_SETCURSEL, static_cast<WPARAM>(h->nPriceField), 0);
        // Point and figure cannot be chosen here (the fields are disabled), but its two values
        // show as the chart holds them.
        const int anField[2] = {IDC_CT_PNF1, IDC_CT_PNF2};
        for (int k = 0; k < 2; ++k) {
            char sz[32];
            snprintf(sz, sizeof sz, "%.2f", static_cast<double>(static_cast<float>(h->anPointFigure[k])));
            SetDlgItemTextA(hPage, anField[k], sz);
        }
    }
}

// A point-and-figure field's value as the chart keeps it: the shown number cut to a whole one
// (an empty or unreadable field keeps the value the chart had).
void TakePointFigureValue(HWND hPage, int nField, int32_t* pnValue) {
    char sz[32] = "";
    GetDlgItemTextA(hPage, nField, sz, sizeof sz);
    char* pEnd = nullptr;
    double d = strtod(sz, &pEnd);
    if (pEnd != sz && d > -2147483648.0 && d < 2147483648.0) *pnValue = static_cast<int32_t>(d);
}

void TakeTypeChoices(HWND hPage, ChartHeader* h) {
    if (!h) return;
    for (int i = 0; i < 5; ++i)
        if (Checked(hPage, kTypeRadios[i])) {
            h->bChartType = kTypeOfRadio[i];
            break;
        }
    int n = static_cast<int>(SendDlgItemMessageA(hPage, IDC_CT_PRICE, CB_GETCURSEL, 0, 0));
    if (n >= 0 && n < 6) h->nPriceField = n;
    TakePointFigureValue(hPage, IDC_CT_PNF1, &h->anPointFigure[0]);
    TakePointFigureValue(hPage, IDC_CT_PNF2, &h->anPointFigure[1]);
}

void ApplyTypePage(HWND hPage) { TakeTypeChoices(hPage, ChartHeaderOf(ChartDialogChart())); }

const PreviewPageKind kTypePage = {InitTypePage, TakeTypeChoices, ApplyTypePage};

// ---- the format page

struct FormatBox {
    int nId;
    size_t nOffset;          // the header's display byte
};
const FormatBox kFormatBoxes[] = {
    {IDC_CF_TITLEBAR, offsetof(ChartHeader, bTitleBar)},       {IDC_CF_STATUS, offsetof(ChartHeader, bStatusInfo)},
    {IDC_CF_MAJORDATES, offsetof(ChartHeader, bMajorDates)},   {IDC_CF_MINORDATES, offsetof(ChartHeader, bMinorDates)},
    {IDC_CF_PRICELEGEND, offsetof(ChartHeader, bPriceLegend)}, {IDC_CF_SCALE, offsetof(ChartHeader, bScale)},
    {IDC_CF_GRID, offsetof(ChartHeader, bGridLines)},
};

uint8_t& HeaderByte(ChartHeader* h, size_t nOffset) { return reinterpret_cast<uint8_t*>(h)[nOffset]; }

void InitFormatPage(HWND hPage, PreviewPage* pg) {
    HWND hChart = ChartDialogChart();
    ChartHeader* h = ChartHeaderOf(hChart);
    SendDlgItemMessageA(hPage, IDC_CF_BARS, EM_LIMITTEXT, 4, 0);
    SendDlgItemMessageA(hPage, IDC_CF_LOADBARS, EM_LIMITTEXT, 4, 0);
    if (h) {
        CheckDlgButton(hPage, IDC_CF_FILL, h->nFillRegion ? BST_CHECKED : BST_UNCHECKED);
        for (const FormatBox& b : kFormatBoxes)
            CheckDlgButton(hPage, b.nId, HeaderByte(h, b.nOffset) == 1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hPage, IDC_CF_INDONLY, h->bShowPrice != 1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hPage, IDC_CF_TWODEC, (h->bFlags & 1) ? BST_CHECKED : BST_UNCHECKED);
        int nBars = h->uVisibleBars > 9999 ? 9999 : h->uVisibleBars;
        SetDlgItemInt(hPage, IDC_CF_BARS, static_cast<UINT>(nBars), FALSE);
        // The chart cannot show more than 8500 bars: the field keeps the larger number.
        if (h->uVisibleBars > 8500) h->uVisibleBars = 8500;
    }
    char sz[16];
    snprintf(sz, sizeof sz, "%d", ChartRequestBars);
    SetDlgItemTextA(hPage, IDC_CF_LOADBARS, sz);
    if (ChartWindow* w = ChartWindowOf(hChart))
        for (int k = 0; k < kChartStudySlots; ++k)
            if (ChartSlotAt(w, k)->nInUse) {
                pg->slot = *ChartSlotAt(w, k);
                break;
            }
}

// The display flags of the page into a header.
void TakeFormatFlags(HWND hPage, ChartHeader* h) {
    if (!h) return;
    int nFill = Checked(hPage, IDC_CF_FILL) ? 1 : 0;
    h->nFillRegion = h->nPaneOption = nFill;
    for (const FormatBox& b : kFormatBoxes) HeaderByte(h, b.nOffset) = Checked(hPage, b.nId) ? 1 : 0;
    h->bShowPrice = Checked(hPage, IDC_CF_INDONLY) ? 0 : 1;
    h->bFlags = static_cast<uint8_t>((h->bFlags & ~1u) | (Checked(hPage, IDC_CF_TWODEC) ? 1u : 0u));
}

void ApplyFormatPage(HWND hPage) {
    ChartHeader* h = ChartHeaderOf(ChartDialogChart());
    if (!h) return;
    // Both fields hold at most four digits, whatever was put into them.
    char sz[5] = "";
    GetDlgItemTextA(hPage, IDC_CF_BARS, sz, sizeof sz);
    int n = atoi(sz);
    if (n > 0 && n != h->uVisibleBars) h->uVisibleBars = static_cast<uint16_t>(n);
    TakeFormatFlags(hPage, h);
    GetDlgItemTextA(hPage, IDC_CF_LOADBARS, sz, sizeof sz);
    ChartRequestBars = atoi(sz);
}

const PreviewPageKind kFormatPage = {InitFormatPage, TakeFormatFlags, ApplyFormatPage};

}  // namespace

HWND CreateChartTypeTab(HWND hDialog) { return CreatePreviewPage(hDialog, IDD_CHART_TYPE_TAB, &kTypePage); }

HWND CreateChartFormatTab(HWND hDialog) { return CreatePreviewPage(hDialog, IDD_CHART_FORMAT_TAB, &kFormatPage); }
