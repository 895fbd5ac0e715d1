// The indicator setup dialog (view 8000): one indicator of the indicator page's working table,
// edited control by control in place (lengths, price and average types, zones, and per line
// its pen and draw mode), with a preview of the chart showing that indicator alone. The caller
// keeps a backup for Cancel.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

namespace {

enum { UM_IS_LOADLINE = 5023 };

// The colour list's palette indexes, by list position.
const int kColourPalette[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Windows numbers its pen styles PS_SOLID to PS_DASHDOTDOT as 0 to 4, so a position in the style
// list is stored as lopnStyle without conversion.
const int kPenStyles = 5;

// Second and third line names of the types that have them.
struct LineNames {
    int nType;
    const char* pszSecond;
    const char* pszThird;
};
// The first line carries the indicator's own name, so a type without a row here gets a single
// line. InitSetup adds the second name untested, so a row needs a non-null pszSecond; only
// pszThird may be null.
const LineNames kLineNames[] = {
    {1, "Volume Down", nullptr}, {5, "Fast Stochastics %D", nullptr}, {6, "Slow Stochastics %D", nullptr},
    {10, "DMI Minus", nullptr}, {13, "Moving Average Difference Line 2", nullptr},
    {17, "Nr of Standard Deviations", nullptr}, {18, "Fast Mov Avg (MACD)", "MACD Mov Avg"},
    {19, "Deviation Up", "Deviation Down"}, {20, "% displacement up", "% displacement down"},
    {24, "SDev Up", "SDev Down"}, {25, "Trix Moving Average", nullptr}, {27, "NVI Moving Average", nullptr},
    {28, "PVI Moving Average", nullptr}, {31, "Upper", "Lower"}, {32, "R1", "R2"}, {33, "S2", nullptr},
    {34, "Sdev Up", "Sdev Down"}, {35, "Upper Band %", "Lower Band %"}, {37, "TS Bottom", nullptr},
    {39, "R1", "R2"}, {40, "S2", nullptr}, {58, "Second Average", nullptr}, {59, "Second Average", nullptr},
};

// Which of buy zone, sell zone, average type, length and price type each line shows, as five
// digits in that order, for lines 0, 1 and 2.
struct FieldsShown {
    // Room for seven types and the -1 that stops ShowFields' scan; a row of eight types would
    // leave no end mark.
    int anTypes[8];          // -1 ends
    const char* apszLines[3];
};
const FieldsShown kFieldsShown[] = {
    {{0, -1}, {"00111", "00111", "00111"}},
    {{3, -1}, {"11010", "11010", "11010"}},
    {{4, 9, 10, 11, 14, 16, 35, -1}, {"00010", "00010", "00010"}},
    {{5, 6, -1}, {"11110", "11110", "11010"}},
    {{7, -1}, {"11110", "11110", "11110"}},
    {{8, 27, 28, -1}, {"00000", "00110", "00000"}},
    {{12, -1}, {"00011", "00011", "00011"}},
    {{13, -1}, {"00111", "00011", "00011"}},
    {{17, -1}, {"00011", "00010", "00011"}},
    {{18, 19, 24, 34, -1}, {"00011", "00010", "00010"}},
    {{20, -1}, {"00111", "00010", "00010"}},
    {{25, -1}, {"00010", "00110", "00000"}},
    {{30, 38, 54, -1}, {"00011", "00000", "00000"}},
    {{31, 44, 45, 60, 61, -1}, {"00010", "00000", "00000"}},
    {{36, -1}, {"00111", "00000", "00000"}},
    {{37, -1}, {"00010", "00010", "00000"}},
    {{58, 59, -1}, {"00110", "00110", "00000"}},
};
// Same order as the digits in kFieldsShown: digit i shows or hides control i.
const int kShownFields[5] = {IDC_IS_BUY, IDC_IS_SELL, IDC_IS_MATYPE, IDC_IS_LENGTH, IDC_IS_PRICE};

// State of the one open dialog, allocated zero-filled, so bLoading starts false and the symbol
// starts empty.
struct SetupDialog {
    ChartHeader preview;     // the chart's header without price pane, minor dates and status line
    ChartStudySlot slot;     // the preview's copy of the slot
    char szSymbol[32];
    bool bLoading;           // controls being filled: their notifications store nothing
};
// Set only while OpenIndicatorSetup runs; it also serves as the guard against a second setup
// opening on top of the first.
SetupDialog* s_pSetup = nullptr;


// Points straight into the page's working table, so a write through it is the edit itself. It is
// looked up again on each use and is null when the page is closed or the slot index lies outside 0
// to kChartStoredSlots - 1.
ChartStudySlot* EditedSlot() {
    ChartStudySlot* t = IndicatorWorkingTable();
    return t && g_nSetupIndicatorSlot >= 0 && g_nSetupIndicatorSlot < kChartStoredSlots ? &t[g_nSetupIndicatorSlot] : nullptr;
}

int Line(HWND hWnd) {
    int n = static_cast<int>(SendDlgItemMessageA(hWnd, IDC_IS_LINES, LB_GETCURSEL, 0, 0));
    return n < 0 ? 0 : n;
}

const char* IndicatorNameOf(int nType) {
    const char* psz = g_ChartHost.pfnIndicatorName ? g_ChartHost.pfnIndicatorName(nType) : nullptr;
    return psz ? psz : "";
}

// Fills a combo from its table file if that exists, else from the defaults. The handlers store
// list positions, not texts, so the order of the entries is what gives a choice its meaning.
void FillList(HWND hWnd, int nId, const char* pszFile, const char* const* ppszDefault, int nDefault) {
    HVIEW v = vwGetView(hWnd);
    if (v && GetFileAttributesA(pszFile) != INVALID_FILE_ATTRIBUTES) vwSetFieldTableFile(v, nId, pszFile);
    HWND h = GetDlgItem(hWnd, nId);
    // The defaults go in only when the combo is still empty, so they also cover a table file that
    // yielded no entries.
    if (SendMessageA(h, CB_GETCOUNT, 0, 0) <= 0)
        for (int i = 0; i < nDefault; ++i) SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ppszDefault[i]));
}

void FillCombos(HWND hWnd) {
    // The position becomes nMaKind: 0 for Simple up to 4 for Centred.
    static const char* const kMa[5] = {"Simple", "Exponential", "Smoothed", "Weighted", "Centred"};
    static const char* const kStyles[5] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
    char aszColours[20][12];
    const char* apszColours[20];
    for (int i = 0; i < 20; ++i) {
        snprintf(aszColours[i], sizeof aszColours[i], "Color %d", i + 1);
        apszColours[i] = aszColours[i];
    }
    FillList(hWnd, IDC_IS_PRICE, "chtype.tab", kChartPriceFieldNames, 6);
    FillList(hWnd, IDC_IS_MATYPE, "matype.tab", kMa, 5);
    FillList(hWnd, IDC_IS_STYLE, "penstyle.tab", kStyles, kPenStyles);
    FillList(hWnd, IDC_IS_COLOR, "colors.tab", apszColours, 20);
    // Lines take the first five pen styles only.
    HWND hStyle = GetDlgItem(hWnd, IDC_IS_STYLE);
    while (SendMessageA(hStyle, CB_GETCOUNT, 0, 0) > kPenStyles) SendMessageA(hStyle, CB_DELETESTRING, kPenStyles, 0);
    // Eleven characters and the terminator fit TakeNumber's 16-byte buffer.
    SendDlgItemMessageA(hWnd, IDC_IS_LENGTH, EM_LIMITTEXT, 11, 0);
    SendDlgItemMessageA(hWnd, IDC_IS_WIDTH, EM_LIMITTEXT, 11, 0);
}

// Shows the fields that apply to a line of the type and hides the rest. A type without a row keeps
// "00000" and shows none of the five; a line above 2 leaves the controls as they are.
void ShowFields(HWND hWnd, int nType, int nLine) {
    if (nLine > 2) return;
    const char* psz = "00000";
    for (const FieldsShown& f : kFieldsShown)
        for (int k = 0; f.anTypes[k] >= 0; ++k)
            if (f.anTypes[k] == nType) psz = f.apszLines[nLine];
    for (int i = 0; i < 5; ++i) ShowWindow(GetDlgItem(hWnd, kShownFields[i]), psz[i] == '1' ? SW_SHOW : SW_HIDE);
}

// Turns a palette-index colour (high byte 1) back into its list position; 0x0100000C has index 12
// and gives position 15. Indexes 7, 8 and 9 stand in the list twice and the first match wins, so a
// colour picked at position 10 reads back as position 7. A plain RGB value gives -1, which leaves
// the combo without a selection.
int ColourPosition(COLORREF c) {
    int nIndex = static_cast<int>(c & 0xFFFF);
    if ((c & 0xFF000000u) != 0x01000000u) return -1;
    for (int i = 0; i < 20; ++i)
        if (kColourPalette[i] == nIndex) return i;
    return -1;
}

void LoadLine(HWND hWnd) {
    ChartStudySlot* s = EditedSlot();
    if (!s || !s_pSetup) return;
    const int L = Line(hWnd);
    if (L > 2) return;
    // Setting an edit control's text sends EN_CHANGE at once. Without this flag OnCommand would
    // take each value being loaded for user input, range check it and write it back.
    s_pSetup->bLoading = true;
    // Price field, average type and both zones are held once per slot, so they read the same for
    // each line; length, pen, style and kind are indexed by line.
    SendDlgItemMessageA(hWnd, IDC_IS_PRICE, CB_SETCURSEL, static_cast<WPARAM>(s->nPriceField), 0);
    SendDlgItemMessageA(hWnd, IDC_IS_MATYPE, CB_SETCURSEL, static_cast<WPARAM>(s->nMaKind), 0);
    SetDlgItemInt(hWnd, IDC_IS_BUY, static_cast<UINT>(s->nBandHigh), TRUE);
    SetDlgItemInt(hWnd, IDC_IS_SELL, static_cast<UINT>(s->nBandLow), TRUE);
    SetDlgItemInt(hWnd, IDC_IS_LENGTH, static_cast<UINT>(s->anParam[L]), TRUE);
    SetDlgItemInt(hWnd, IDC_IS_WIDTH, static_cast<UINT>(s->pens[L].lopnWidth.x), TRUE);
    CheckDlgButton(hWnd, IDC_IS_SOLID, s->anLineStyle[L] == 1 ? BST_CHECKED : BST_UNCHECKED);
    // The kind is one of 0, 12 or 14 when set from this dialog; another value leaves all three
    // buttons unchecked.
    const int nKind = s->anLineKind[L];
    CheckDlgButton(hWnd, IDC_IS_LINE, nKind == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_IS_HISTOGRAM, nKind == 12 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_IS_OSCILLATOR, nKind == 14 ? BST_CHECKED : BST_UNCHECKED);
    UINT uStyle = s->pens[L].lopnStyle;
    // A style beyond the five listed clears the selection instead of picking a wrong entry.
    SendDlgItemMessageA(hWnd, IDC_IS_STYLE, CB_SETCURSEL, uStyle < static_cast<UINT>(kPenStyles) ? uStyle : static_cast<WPARAM>(-1), 0);
    SendDlgItemMessageA(hWnd, IDC_IS_COLOR, CB_SETCURSEL, static_cast<WPARAM>(ColourPosition(s->pens[L].lopnColor)), 0);
    ShowFields(hWnd, s->nStudy, L);
    s_pSetup->bLoading = false;
}

// The number in a field within its bounds; false (with the message) when it is out of them.
bool TakeNumber(HWND hWnd, int nId, int nLow, int nHigh, int* pn) {
    char sz[16] = "";
    GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
    // An empty field is refused silently, so the user can clear it and type anew; the slot keeps
    // its previous value meanwhile.
    if (!sz[0]) return false;
    int n = atoi(sz);
    if (n < nLow || n > nHigh) {
        char szText[64];
        snprintf(szText, sizeof szText, "Enter a value between %d and %d", nLow, nHigh);
        ShowMessageBox(hWnd, szText, "Range Error", MB_OK | MB_ICONERROR);
        return false;
    }
    *pn = n;
    return true;
}

// Stores each control change in the working table at once. A handled change reaches the repaint at
// the end; the early returns skip it.
void OnCommand(HWND hWnd, WPARAM wParam) {
    ChartStudySlot* s = EditedSlot();
    if (!s || !s_pSetup || s_pSetup->bLoading) return;
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    // Keeps the index within the three lines the per-line arrays are edited for.
    const int L = Line(hWnd) > 2 ? 2 : Line(hWnd);
    int n = 0;
    switch (nId) {
    case IDC_IS_LINES:
        if (nCode == LBN_SELCHANGE) LoadLine(hWnd);
        break;
    case IDC_IS_LENGTH:
        // Runs at each keystroke: typing 1500 stores 1, 15 and 150, then the fourth digit brings
        // the range message and the slot stays at 150.
        if (nCode == EN_CHANGE && TakeNumber(hWnd, nId, 0, 1000, &n)) s->anParam[L] = n;
        break;
    case IDC_IS_WIDTH:
        if (nCode == EN_CHANGE && TakeNumber(hWnd, nId, 0, 8, &n)) s->pens[L].lopnWidth.x = n;
        break;
    case IDC_IS_BUY:
    case IDC_IS_SELL:
        // Zones are percentages: 0 to 100.
        if (nCode == EN_CHANGE && TakeNumber(hWnd, nId, 0, 100, &n)) (nId == IDC_IS_BUY ? s->nBandHigh : s->nBandLow) = n;
        break;
    case IDC_IS_PRICE:
    case IDC_IS_MATYPE:
    case IDC_IS_STYLE:
    case IDC_IS_COLOR: {
        if (nCode != CBN_SELCHANGE) return;
        int k = static_cast<int>(SendDlgItemMessageA(hWnd, nId, CB_GETCURSEL, 0, 0));
        if (k < 0) return;
        // The list position is the stored value for price, average and style; only the colour goes
        // through kColourPalette.
        if (nId == IDC_IS_PRICE) s->nPriceField = k;
        else if (nId == IDC_IS_MATYPE) s->nMaKind = k;
        else if (nId == IDC_IS_STYLE) s->pens[L].lopnStyle = static_cast<UINT>(k);
        else if (k < 20) s->pens[L].lopnColor = 0x01000000u | static_cast<COLORREF>(kColourPalette[k]);
        break;
    }
    case IDC_IS_LINE: s->anLineKind[L] = 0; break;
    case IDC_IS_HISTOGRAM: s->anLineKind[L] = 12; break;
    case IDC_IS_OSCILLATOR: s->anLineKind[L] = 14; break;
    case IDC_IS_SOLID:
        s->anLineStyle[L] = IsDlgButtonChecked(hWnd, nId) == BST_CHECKED ? 1 : 0;
        // nPaneOption is a single value for the slot, so it follows the line whose box was toggled
        // last.
        s->nPaneOption = s->anLineStyle[L];
        break;
    default: return;
    }
    InvalidateRect(hWnd, nullptr, FALSE);
}

// The combos and the line list must be filled before the first LoadLine, which selects entries by
// position and reads the current line.
void InitSetup(HWND hWnd) {
    ChartStudySlot* s = EditedSlot();
    HWND hList = GetDlgItem(hWnd, IDC_IS_LINES);
    FillCombos(hWnd);
    int nType = s ? s->nStudy : g_nSetupIndicatorType;
    SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(IndicatorNameOf(nType)));
    for (const LineNames& l : kLineNames)
        if (l.nType == nType) {
            SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l.pszSecond));
            if (l.pszThird) SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l.pszThird));
        }
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    HWND hChart = ChartDialogChart();
    if (ChartHeader* h = ChartHeaderOf(hChart)) {
        // A copy, so switching off parts of the header for the preview leaves the chart's own
        // untouched.
        s_pSetup->preview = *h;
        s_pSetup->preview.bShowPrice = 0;
        s_pSetup->preview.bMinorDates = 0;
        s_pSetup->preview.bStatusInfo = 0;
    }
    if (tdViewSettingsRec* st = ChartSettingsOf(hChart)) lstrcpynA(s_pSetup->szSymbol, st->szName, sizeof s_pSetup->szSymbol);
    InvalidateRect(hWnd, nullptr, FALSE);
    SendMessageA(hWnd, UM_IS_LOADLINE, 0, 0);
}

LRESULT CALLBACK IndicatorSetupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        if (s_pSetup) InitSetup(hWnd);
        return 1;
    case UM_IS_LOADLINE: LoadLine(hWnd); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // This pair only validates the update region, which stops WM_PAINT from repeating; the
        // preview is then drawn through the window handle.
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        ChartStudySlot* s = EditedSlot();
        if (s && s_pSetup) {
            // Copied afresh at each paint, so the preview shows the latest edit.
            s_pSetup->slot = *s;
            PaintPagePreview(hWnd, s_pSetup->preview, s_pSetup->szSymbol, s_pSetup->slot);
        }
        return 0;
    }
    case WM_ERASEBKGND: ExcludePagePreview(hWnd, reinterpret_cast<HDC>(wParam), 16); break;
    case WM_COMMAND:
        // OK and Cancel go straight to DefViewProc. There is nothing to store on OK, since the
        // edits are already in the working table.
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) {
            OnCommand(hWnd, wParam);
            // The list's double click is no OK of the kit's.
            if (LOWORD(wParam) == IDC_IS_LINES) return 0;
        }
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// The caller must set g_nSetupIndicatorSlot first, with the indicator page open. Returns 1 only
// when the dialog ends with 1. Cancel, a missing slot, a setup already open and a failed
// allocation or view all give 0, on which OnCustomize restores its backup if it took one.
int OpenIndicatorSetup(HWND hParent) {
    if (!EditedSlot() || s_pSetup) return 0;
    SetupDialog* p = static_cast<SetupDialog*>(calloc(1, sizeof(SetupDialog)));
    if (!p) return 0;
    // Set before the view is opened, because WM_INITDIALOG skips InitSetup while it is null.
    s_pSetup = p;
    int n = 0;
    if (KdView v = OpenModalView(ViewResourceModule(), IDD_INDICATOR_SETUP, hParent, IndicatorSetupProc, nullptr))
        n = ShowViewModal(v, 1);
    // Cleared before the memory is freed, so the handlers' null tests hold for a message that
    // comes later.
    s_pSetup = nullptr;
    free(p);
    return n == 1 ? 1 : 0;
}
