// The indicator list page of the Chart Options dialog (view 5533) and the Add Indicators dialog
// (view 4200): the chart's indicators, one line each, added, deleted and customised in a working
// copy of the chart's indicator table that only OK writes back; Cancel puts the table back as it
// was when the page opened.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include <windows.h>

#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "charts/StudyEngine.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

int g_nSetupIndicatorSlot = -1;
int g_nSetupIndicatorType = -1;

namespace {

// The page's messages to itself.
enum { UM_IL_DELETE = 5001, UM_IL_ADD = 5002, UM_IL_REFILL = 5007 };

// Colours of the defaults: palette indexes.
uint32_t Palette(int n) { return 0x01000000u | static_cast<uint32_t>(n); }

ChartStudySlot Defaults(int nType, int nMa, int nPrice, int nLines, int nBuy, int nSell, int p1, int p2, int p3,
                        int nPalette0, int nPalette1, int nPalette2) {
    ChartStudySlot s = {};
    s.nStudy = nType;
    s.nMaKind = nMa;
    s.nPriceField = nPrice;
    s.nLines = nLines;
    s.nBandHigh = nBuy;
    s.nBandLow = nSell;
    s.anParam[0] = p1;
    s.anParam[1] = p2;
    s.anParam[2] = p3;
    const int an[3] = {nPalette0, nPalette1, nPalette2};
    for (int i = 0; i < 3; ++i) {
        s.pens[i].lopnStyle = PS_SOLID;
        s.pens[i].lopnWidth.x = 1;
        s.pens[i].lopnColor = Palette(an[i]);
    }
    return s;
}

// A study of the type's usual lengths (its catalogue row says which lines name a parameter).
ChartStudySlot Usual(int nType, int p1 = 14, int p2 = 0, int p3 = 0) {
    int nLines = p3 ? 3 : (p2 ? 2 : 1);
    return Defaults(nType, 0, 3, nLines, 0, 0, p1, p2, p3, 12, 15, 10);
}

struct DefaultTable {
    ChartStudySlot a[64];
    DefaultTable() {
        for (int t = 0; t < 64; ++t) a[t] = Usual(t);
        a[0] = Usual(0, 20);
        a[1] = Usual(1, 0);
        a[2] = Usual(2, 0);
        a[3] = Defaults(3, 0, 3, 1, 80, 20, 14, 0, 0, 12, 15, 10);
        a[5] = Usual(5, 14, 3);
        a[6] = Usual(6, 14, 3);
        a[10] = Usual(10, 14, 14);
        a[12] = Usual(12, 12);
        a[13] = Usual(13, 10, 20);
        a[14] = Usual(14, 2);
        a[16] = Usual(16, 20);
        a[17] = Usual(17, 20, 1);
        a[18] = Defaults(18, 5, 3, 3, 0, 20, 26, 12, 9, 12, 15, 10);
        a[18].anLineKind[2] = 12;   // the histogram of the difference
        a[19] = Defaults(19, 5, 3, 3, 0, 20, 30, 2, 2, 11, 16, 16);
        a[19].pens[1].lopnStyle = a[19].pens[2].lopnStyle = PS_DOT;
        a[20] = Usual(20, 20, 5, 5);
        a[25] = Usual(25, 12, 9);
        a[27] = Usual(27, 0, 20);
        a[28] = Usual(28, 0, 20);
        a[30] = Usual(30, 5);
        a[37] = Usual(37, 10, 20);
        for (int t = 0; t < 64; ++t) a[t].nInUse = 0;
    }
};
const DefaultTable s_Defaults;

// The page's three tables (71 slots each, zero-filled beyond the chart's 70).
struct IndicatorPage {
    ChartStudySlot work[kChartStudySlots];
    ChartStudySlot opening[kChartStudySlots];
    ChartStudySlot backup[kChartStudySlots];
};
IndicatorPage* s_pOpenPage = nullptr;
HWND s_hAddingTab = nullptr;

IndicatorPage* PageOf(HWND hPage) { return static_cast<IndicatorPage*>(TabPageRecord(hPage)); }

const char* IndicatorName(int nType) {
    const char* psz = g_ChartHost.pfnIndicatorName ? g_ChartHost.pfnIndicatorName(nType) : nullptr;
    return psz ? psz : "";
}

bool TypeHasParam(int nType, int k) {
    return nType >= 0 && nType < kStudyCatalogueRows && StudyCatalogue[nType].nShowParams[k] != 0;
}

bool TwoSymbols(int nType) { return nType == 21 || nType == 62; }

void ReportError(HWND hWnd, int nText, int nCaption) {
    if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(hWnd, nText, nCaption);
}

bool AskSymbol(HWND hOwner, char* pszOut, int cchOut) {
    return g_ChartHost.pfnRunSymbolInput && g_ChartHost.pfnRunSymbolInput(hOwner, pszOut, cchOut) && pszOut[0];
}

// One line of the list: the name, then the lengths the slot uses (or the comparison symbol).
void LineOf(const ChartStudySlot& s, char* psz, int cch) {
    char sz[128];
    lstrcpynA(sz, IndicatorName(s.nStudy), 70);
    if (TwoSymbols(s.nStudy)) {
        snprintf(sz + strlen(sz), sizeof sz - strlen(sz), ",%s", s.szSecondSymbol);
    } else {
        const char* const kSep[3] = {" ", ",", ","};
        for (int k = 0; k < 3; ++k) {
            bool bUses = k == 0 ? s.nLines < 4 : s.nLines > k;
            if (!bUses || !TypeHasParam(s.nStudy, k)) continue;
            snprintf(sz + strlen(sz), sizeof sz - strlen(sz), "%s%d", kSep[k], s.anParam[k]);
        }
    }
    lstrcpynA(psz, sz, cch);
}

HWND List(HWND hPage) { return GetDlgItem(hPage, IDC_IL_LIST); }

// The slot of list row r: the (r+1)-th slot in use; -1 for none.
int SlotOfRow(const IndicatorPage* pg, int nRow) {
    if (nRow < 0) return -1;
    for (int k = 0; k < kChartStoredSlots; ++k)
        if (pg->work[k].nInUse && nRow-- == 0) return k;
    return -1;
}

void Refill(HWND hPage, IndicatorPage* pg) {
    HWND hList = List(hPage);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (int k = 0; k < kChartStoredSlots; ++k) {
        ChartStudySlot& s = pg->work[k];
        if (!s.nInUse) continue;
        if (TwoSymbols(s.nStudy) && !s.szSecondSymbol[0]) {
            char sz[32] = "";
            if (AskSymbol(GetParent(hPage), sz, sizeof sz)) lstrcpynA(s.szSecondSymbol, sz, sizeof s.szSecondSymbol);
        }
        char szLine[128];
        LineOf(s, szLine, sizeof szLine);
        SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szLine));
    }
}

void RefillAndSelect(HWND hPage, IndicatorPage* pg, int nRow) {
    Refill(hPage, pg);
    SendMessageA(List(hPage), LB_SETCURSEL, static_cast<WPARAM>(nRow), 0);
}

int Selected(HWND hPage) { return static_cast<int>(SendMessageA(List(hPage), LB_GETCURSEL, 0, 0)); }

void InitPage(HWND hPage, IndicatorPage* pg) {
    memset(pg, 0, sizeof *pg);
    if (ChartWindow* w = ChartWindowOf(ChartDialogChart()))
        for (int k = 0; k < kChartStoredSlots; ++k) pg->work[k] = *ChartSlotAt(w, k);
    memcpy(pg->opening, pg->work, sizeof pg->work);
    memcpy(pg->backup, pg->work, sizeof pg->work);
    s_pOpenPage = pg;
    SendMessageA(List(hPage), LB_RESETCONTENT, 0, 0);
    SendMessageA(hPage, UM_IL_REFILL, 0, 0);
    SendMessageA(List(hPage), LB_SETCURSEL, 0, 0);
}

// Adds one indicator of the type in the first free slot; false when the table is full.
bool AddIndicator(IndicatorPage* pg, int nType) {
    if (nType < 0 || nType >= 64) return true;
    for (int k = 0; k < kChartStoredSlots; ++k) {
        ChartStudySlot& s = pg->work[k];
        if (s.nInUse) continue;
        memcpy(&s, &IndicatorDefaults[nType], offsetof(ChartStudySlot, uResultRef));
        s.nInUse = 1;
        return true;
    }
    return false;
}

void OnAdd(HWND hPage, IndicatorPage* pg) {
    int nBefore = static_cast<int>(SendMessageA(List(hPage), LB_GETCOUNT, 0, 0));
    if (OpenAddIndicators(hPage) <= 0) return;
    RefillAndSelect(hPage, pg, nBefore);
}

void OnDelete(HWND hPage, IndicatorPage* pg) {
    int nRow = Selected(hPage);
    int k = SlotOfRow(pg, nRow);
    if (k < 0) {
        ReportError(hPage, 5444, 5445);
        return;
    }
    int nNext = nRow > 0 ? nRow - 1 : 0;
    SendMessageA(List(hPage), LB_RESETCONTENT, 0, 0);
    pg->work[k].nInUse = 0;
    memset(pg->work[k].szSecondSymbol, 0, sizeof pg->work[k].szSecondSymbol);
    RefillAndSelect(hPage, pg, nNext);
}

// Customize (bBackup: the button, which keeps a backup and asks a two-symbol study's symbol) or
// a double click (the setup's edits stay even when it is cancelled).
void OnCustomize(HWND hPage, IndicatorPage* pg, bool bBackup) {
    int nRow = Selected(hPage);
    int k = SlotOfRow(pg, nRow);
    if (k < 0) {
        ReportError(hPage, bBackup ? 5447 : 5446, 5442);
        return;
    }
    g_nSetupIndicatorSlot = k;
    g_nSetupIndicatorType = pg->work[k].nStudy;
    HWND hDialog = GetParent(hPage);
    if (bBackup) {
        memcpy(pg->backup, pg->work, sizeof pg->work);
        char sz[32] = "";
        if (TwoSymbols(pg->work[k].nStudy) && AskSymbol(hDialog, sz, sizeof sz))
            lstrcpynA(pg->work[k].szSecondSymbol, sz, sizeof pg->work[k].szSecondSymbol);
    }
    if (OpenIndicatorSetup(hDialog) == 0 && bBackup) memcpy(pg->work, pg->backup, sizeof pg->work);
    SendMessageA(List(hPage), LB_RESETCONTENT, 0, 0);
    RefillAndSelect(hPage, pg, nRow);
}

// Writes a table over the chart's: the settings, names and comparison symbol of each slot. The
// chart's run-time references (results, series objects, title) stay the chart's own, so a table
// taken while the chart recomputed never hands it back a stale one.
void WriteTable(const ChartStudySlot* pTable) {
    ChartWindow* w = ChartWindowOf(ChartDialogChart());
    if (!w) return;
    for (int k = 0; k < kChartStoredSlots; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        memcpy(s, &pTable[k], offsetof(ChartStudySlot, uResultRef));
        memcpy(s->aszNames, pTable[k].aszNames, sizeof s->aszNames);
        memcpy(s->szSecondSymbol, pTable[k].szSecondSymbol, sizeof s->szSecondSymbol);
    }
}

void OnCommand(HWND hPage, IndicatorPage* pg, WPARAM wParam) {
    const int nCode = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_IL_ADD:
        if (nCode == BN_CLICKED) OnAdd(hPage, pg);
        break;
    case IDC_IL_DELETE: SendMessageA(hPage, UM_IL_DELETE, 0, 0); break;
    case IDC_IL_CUSTOMIZE: OnCustomize(hPage, pg, true); break;
    case IDC_IL_LIST:
        if (nCode == LBN_DBLCLK) OnCustomize(hPage, pg, false);
        break;
    case IDC_TAB_APPLY: WriteTable(pg->work); break;
    case IDC_TAB_CANCEL: WriteTable(pg->opening); break;
    }
}

LRESULT CALLBACK IndicatorListTabProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    IndicatorPage* pg = PageOf(hWnd);
    if (pg) {
        switch (uMsg) {
        case WM_INITDIALOG: InitPage(hWnd, pg); break;
        case WM_COMMAND:
            if (ForwardTabOkCancel(hWnd, wParam)) return 0;
            OnCommand(hWnd, pg, wParam);
            // The list's double click is the page's, not the kit's OK.
            if (LOWORD(wParam) == IDC_IL_LIST) return 0;
            break;
        case UM_IL_DELETE: OnDelete(hWnd, pg); return 0;
        case UM_IL_ADD: return AddIndicator(pg, static_cast<int>(wParam)) ? 1 : 0;
        case UM_IL_REFILL: Refill(hWnd, pg); return 0;
        case WM_DESTROY:
            if (s_pOpenPage == pg) s_pOpenPage = nullptr;
            vwSetViewUserPtr(vwGetView(hWnd), nullptr);
            delete pg;
            break;
        }
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- the Add Indicators dialog

void FillAddList(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    if (v && GetFileAttributesA("indic.tab") != INVALID_FILE_ATTRIBUTES) vwSetFieldTableFile(v, IDC_IL_LIST, "indic.tab");
    HWND hList = GetDlgItem(hWnd, IDC_IL_LIST);
    // Without the installation's table file the list offers the named indicators.
    if (SendMessageA(hList, LB_GETCOUNT, 0, 0) <= 0)
        for (int t = 0; t < 64; ++t)
            if (IndicatorName(t)[0]) SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(IndicatorName(t)));
}

int TypeOfName(const char* psz) {
    if (!psz[0]) return -1;
    for (int t = 0; t < 64; ++t)
        if (strcmp(IndicatorName(t), psz) == 0) return t;
    return -1;
}

// Each selected line, in list order, becomes an indicator; the full-table message once for each
// type that found no slot.
void AddSelected(HWND hWnd) {
    HWND hList = GetDlgItem(hWnd, IDC_IL_LIST);
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        if (SendMessageA(hList, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
        char sz[128] = "";
        if (SendMessageA(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof sz)) continue;
        SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
        int nType = TypeOfName(sz);
        if (nType < 0 || !s_hAddingTab) continue;
        if (!SendMessageA(s_hAddingTab, UM_IL_ADD, static_cast<WPARAM>(nType), 0)) ReportError(hWnd, 5443, 5442);
    }
}

LRESULT CALLBACK AddIndicatorsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        FillAddList(hWnd);
        return 1;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) AddSelected(hWnd);
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}


}  // namespace

const ChartStudySlot* const IndicatorDefaults = s_Defaults.a;

ChartStudySlot* IndicatorWorkingTable() { return s_pOpenPage ? s_pOpenPage->work : nullptr; }

HWND CreateIndicatorListTab(HWND hDialog) {
    return CreateTabPage(hDialog, IDD_INDICATOR_LIST_TAB, IndicatorListTabProc, new (std::nothrow) IndicatorPage(),
                         [](void* p) { delete static_cast<IndicatorPage*>(p); });
}

int OpenAddIndicators(HWND hTab) {
    s_hAddingTab = hTab;
    KdView v = OpenModalView(ViewResourceModule(), IDD_ADD_INDICATORS, GetParent(hTab), AddIndicatorsProc, nullptr);
    if (!v) return 0;
    int n = RunViewModal(v, 1);
    if (n < 0) {
        ReportError(hTab, 5424, 5418);
        n = 0;
    }
    s_hAddingTab = nullptr;
    return n;
}
