// Temporary: the least page files of the quote pages, until the page files are built. A page
// starts from its table's column model, or from the kind's default settings file ("DQuote.def",
// "CQuote.def") when there is one, with one empty row; pages are not written.
#include "quotes/QuotePage.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "toolkit/ToolkitHost.h"

namespace {

const int kSymbolFieldId = 16052;
const int kDefaultTableOptions = 0x10C4; // column labels, both grid lines, focus rectangle

bool FileExists(const char* psz) {
    DWORD dw = GetFileAttributesA(psz);
    return dw != INVALID_FILE_ATTRIBUTES && !(dw & FILE_ATTRIBUTE_DIRECTORY);
}

// A colour pair whose text and background are equal shows nothing: it takes the built-in
// pair of the quote colour table (the kinds' default blocks are filled with one colour).
void FillEqualColorPairs(tdViewParamsRec* p) {
    int n = 0;
    const QuoteColorEntry* e = GetQuoteColorTable(&n);
    for (int j = 0; p && e && j < n && j < 40; ++j) {
        if (p->aText[j] != p->aBack[j]) continue;
        p->aText[j] = e[j].crText;
        p->aBack[j] = e[j].crBack;
    }
}

} // namespace

void QuotePageFileName(char* pszOut, size_t cb, const char* pszName, int nKind) {
    snprintf(pszOut, cb, "%s%s", pszName ? pszName : "", nKind == 1 ? ".QPA" : ".QDA");
}

int LoadQuotePage(HWND hPage, bool bSwitching) {
    HWND hTable = QuotePageTable(hPage);
    tdWinTableRec* t = WtFromWindow(hTable);
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    int nKind = QuotePageKind(hPage);
    if (!t || !s || nKind < 0) return -1;
    WtClearRows(t, 0);
    const char* pszDefault = nKind == 1 ? "DQuote.def" : "CQuote.def";
    if (!FileExists(pszDefault) || WtLoadSettings(t, pszDefault, 3) != 0) {
        WtSet(t, WT_TBL_SETOPTIONS, 0, kDefaultTableOptions, 0);
        WtAutoSizeColumns(t, -1, -1, 0);
    }
    if (bSwitching) {
        if (g_nPageOpenMode == 2) ReplaceCurrentTabText(hPage);
        else AddCurrentPageTab(hPage);
    }
    if (tdWtPaneRec* p = WtGetPane(t, WtGet(t, WT_PANE_CURRENT, 0, nullptr))) {
        if (p->rowCount == 0) WtAddRow(t, WtGet(t, WT_PANE_CURRENT, 0, nullptr), nullptr, WT_POS_END);
    }
    FillEqualColorPairs(QuotePageParams(hPage));
    WtGoHome(t);
    ResubscribeQuotePage(hTable, true);
    // The first row's symbol is the chart pane's.
    char sz[64] = " ";
    int nCol = WtFindColumn(t, kSymbolFieldId, 0);
    if (nCol >= 0 && WtGetCellValue(t, 0, 0, nCol, sz, sizeof sz - 1) >= 0) {
        sz[29] = 0;
        if (!sz[0]) strcpy(sz, " ");
    }
    SetWindowTextA(GetDlgItem(hPage, IDC_QP_CHART), sz);
    UpdateQuotePageTitle(hPage);
    return 0;
}

int SaveQuotePage(HWND hPage, bool) {
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    if (!s || !s->szName[0]) return -1;
    return 0;
}
