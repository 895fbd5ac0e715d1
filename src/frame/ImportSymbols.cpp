// The two "Import Symbols" views: a saved quote page file (view 5563, *.qpa or *.qda) or a
// portfolio page file (view 5564, *.eqa) of the installation folder. The view definitions make
// the lists directory lists with a double click as OK; the name chosen comes back in
// ImportChoice ("" after Cancel; kept as it was when the view cannot be opened).
#include "frame/NameDialogs.h"

#include <stddef.h>
#include <string.h>

#include "frame/Frame.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/namedialogs_ids.h"

char ImportChoice[20] = "";

namespace {

// The block of one showing (92 bytes): the kit puts the chosen entry's text at 0 through the
// list field's variable at 80, whose text pointer (84) points back to 0.
struct tdImportBlock {
    char szChosen[80];
    VWLISTVAR List;
};
static_assert(sizeof(tdImportBlock) == 92, "tdImportBlock");
static_assert(offsetof(tdImportBlock, List) == 80, "tdImportBlock.80");
static_assert(offsetof(tdImportBlock, List.text) == 84, "tdImportBlock.84");

const int kPageNameMax = 14;

int s_nPageKind = 1;
tdImportBlock* s_pBlock = nullptr;

void TakeChoice(HWND hDlg, size_t cchMax) {
    if (!s_pBlock) return;
    vwUpdateApp(vwGetView(hDlg));
    size_t n = strnlen(s_pBlock->szChosen, sizeof s_pBlock->szChosen);
    if (n > cchMax) n = cchMax;
    memcpy(ImportChoice, s_pBlock->szChosen, n);
    ImportChoice[n] = 0;
}

LRESULT CALLBACK ImportPageDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        DefViewProc(hDlg, uMsg, wParam, lParam);
        bool bDetailed = s_nPageKind == 1;
        ShowWindow(GetDlgItem(hDlg, IDC_IMPORT_DQ), bDetailed ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(hDlg, IDC_IMPORT_CQ), bDetailed ? SW_HIDE : SW_SHOW);
        SetDlgItemTextA(hDlg, IDC_IMPORT_FRAME, bDetailed ? "Select Detailed Quote Window" : "Select Condensed Quote Window");
        return 1;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) TakeChoice(hDlg, kPageNameMax);
        else if (LOWORD(wParam) == IDCANCEL) ImportChoice[0] = 0;
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

LRESULT CALLBACK ImportPortfolioDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hDlg, uMsg, wParam, lParam);
        return 1;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) TakeChoice(hDlg, sizeof ImportChoice - 1);
        else if (LOWORD(wParam) == IDCANCEL) ImportChoice[0] = 0;
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// One showing of an import view with its block bound to the list field.
int RunImportView(HWND hParent, int nViewId, WNDPROC pfnProc, int nListId) {
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(tdImportBlock));
    auto* p = hMem ? static_cast<tdImportBlock*>(GlobalLock(hMem)) : nullptr;
    if (!p) {
        if (hMem) GlobalFree(hMem);
        return 0;
    }
    int nResult = 0;
    tdImportBlock* pOld = s_pBlock;
    KdView v = OpenModalView(g_hInst, nViewId, hParent, pfnProc, nullptr);
    if (v) {
        p->List.text = p->szChosen;
        p->List.textSize = sizeof p->szChosen;
        p->List.selection = -1;
        vwSetFieldVar(static_cast<HVIEW>(v), nListId, &p->List, sizeof p->List);
        s_pBlock = p;
        nResult = ShowViewModal(v, 1);
        s_pBlock = pOld;
    }
    GlobalUnlock(hMem);
    GlobalFree(hMem);
    return nResult;
}

} // namespace

int ShowImportPageDialog(HWND hParent, int nPageKind) {
    s_nPageKind = nPageKind;
    return RunImportView(hParent, IDD_IMPORT_PAGE, ImportPageDlgProc, nPageKind == 1 ? IDC_IMPORT_DQ : IDC_IMPORT_CQ);
}

int ShowImportSymbolsDialog(HWND hParent) {
    return RunImportView(hParent, IDD_IMPORT_PORTFOLIO, ImportPortfolioDlgProc, IDC_IMPORT_LIST);
}
