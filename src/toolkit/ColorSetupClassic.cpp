// The classic colours and fonts setup dialog (view 10804): the display elements in a list, a
// preview table that shows each element's name in its colours, the screen-manager kit's two
// colour pickers bound to one colour pair, and the font style and option boxes read at OK.
#include "toolkit/ColorSetup.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/colorsclassic_ids.h"

namespace {

// Shows the classic dialog modally and lets the user recolour one display element at a time.
// ShowColorsAndFontsDialog sets up the shared state g and binds the two pickers to a pair of
// colours before the modal run. Selecting an item copies its colours from the working block into
// the pair, and a picker change copies the pair back and repaints the item's preview row. The
// request's own block is untouched until OK commits the working block; cancelling or switching
// version drops the edits.
const int kMaxElements = kColorMaxElements;

struct ClassicItem {
    char szName[128];
    // Index into the colour arrays of the working block. It can be larger than the item's place in
    // the list, because comment lines in the file take numbers too.
    int nElement;
};

// One classic dialog at a time (the busy mark refuses a second).
struct ClassicState {
    bool bBusy = false;             // a dialog is open
    HWND hOwner = nullptr;
    tdColorSetupRec* pRequest = nullptr;
    tdViewParamsRec work{};
    // Points into a locked global block and is valid only while the dialog is open.
    COLORREF* pPair = nullptr;      // text colour, background colour: the two pickers' variables
    // One number serves as index into aItems, list box entry and preview row, so the list must
    // keep the order in which items are added.
    int nSel = 0;
    int nResult = 0;
    int nItems = 0;
    ClassicItem aItems[kMaxElements];
} g;

HINSTANCE Instance() { return g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr); }

// Null when nothing was loaded, since nSel is then 0 and nItems is 0 too; callers must allow for
// it.
const ClassicItem* Selected() { return g.nSel >= 0 && g.nSel < g.nItems ? &g.aItems[g.nSel] : nullptr; }

tdWinTableRec* Preview(HWND hDlg) { return WtFromWindow(GetDlgItem(hDlg, IDC_CC_PREVIEW)); }

void Show(HWND hDlg, int nId, bool bShow) { ShowWindow(GetDlgItem(hDlg, nId), bShow ? SW_SHOW : SW_HIDE); }

void UpdateBackgroundControls(HWND hDlg) {
    const ClassicItem* p = Selected();
    const char* psz = p ? p->szName : "";
    // Passing false makes the grid and focus names match only as a whole. The gradient box is read
    // from the dialog, so it must be filled before this runs.
    bool bHide = ColorItemHidesBackground(psz, false, ColorGradientOn(hDlg, g.pRequest));
    Show(hDlg, IDC_CC_BACK_PICKER, !bHide);
    Show(hDlg, IDC_CC_BACK_TITLE, !bHide);
    if (bHide) {
        // The placeholder over the side clears what the hidden controls left on the screen.
        Show(hDlg, IDC_CC_BACK_HOLDER, true);
        Show(hDlg, IDC_CC_BACK_HOLDER, false);
    }
}

void UpdateForegroundControls(HWND hDlg) {
    const ClassicItem* p = Selected();
    bool bHide = p && IsAtTheMoneyItem(p->szName);
    Show(hDlg, IDC_CC_FORE_PICKER, !bHide);
    Show(hDlg, IDC_CC_FORE_TITLE, !bHide);
    if (bHide) {
        Show(hDlg, IDC_CC_FORE_HOLDER, true);
        Show(hDlg, IDC_CC_FORE_HOLDER, false);
    }
}

// Changes only the variables behind the pickers; the callers follow it with vwUpdateScreen.
// Without a selection both colours become 0, black.
void TakePairFromSelection() {
    if (!g.pPair) return;
    const ClassicItem* p = Selected();
    g.pPair[0] = p ? g.work.aText[p->nElement] : 0;
    g.pPair[1] = p ? g.work.aBack[p->nElement] : 0;
}

void SetPreviewRow(tdWinTableRec* t, int nPos, COLORREF crText, COLORREF crBack) {
    // Row n uses colour index n + 1, because index 0 holds the black on white set in OnInitDialog:
    // row 0 takes index 1, row 39 takes index 40.
    WtSetColorIndexColors(t, nPos + 1, crText, crBack);
    WtSet(t, WT_ROW_COLOR, nPos, nPos + 1, 0);
}

// Each item becomes a list entry and a preview row in its element's colours; the file's order
// is kept (the classic version reads no positions).
bool LoadColorItemsPreview(HWND hDlg, const char* pszFile) {
    HWND hList = GetDlgItem(hDlg, IDC_CC_ITEM_LIST);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    g.nItems = 0;
    g.nSel = 0;
    tdColorItemList items;
    if (!ReadColorItemFile(pszFile, &items)) {
        char sz[200];
        snprintf(sz, sizeof sz, "File Missing: %s", pszFile);
        ShowMessageBox(hDlg, sz, "ERROR", MB_OK | MB_ICONERROR);
        // Without the file there is nothing to edit, so OK, the version switch and the list are
        // disabled while Cancel still ends the dialog.
        EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
        EnableWindow(GetDlgItem(hDlg, IDC_CS_SWITCH), FALSE);
        EnableWindow(hList, FALSE);
        return false;
    }
    tdWinTableRec* t = Preview(hDlg);
    for (int i = 0; i < items.nItems && g.nItems < kMaxElements; ++i) {
        ClassicItem& it = g.aItems[g.nItems];
        lstrcpynA(it.szName, items.aItems[i].szName, sizeof it.szName);
        it.nElement = items.aItems[i].nElement;
        int n = static_cast<int>(SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it.szName)));
        // A negative answer means the list box refused the string, so there is no entry to attach
        // the element number to.
        if (n >= 0) SendMessageA(hList, LB_SETITEMDATA, n, it.nElement);
        if (t) {
            char szRow[64] = "";
            // The preview shows at most 63 characters of a name; the list entry gets up to 127.
            lstrcpynA(szRow, it.szName, sizeof szRow);
            int nRow = WtDo(t, WT_ROW_ADD, -1, szRow);
            if (nRow >= 0) SetPreviewRow(t, g.nItems, g.work.aText[it.nElement], g.work.aBack[it.nElement]);
        }
        ++g.nItems;
    }
    // LB_SETCURSEL sends no LBN_SELCHANGE, so OnInitDialog loads the first item's colours into the
    // pair itself.
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    return true;
}

void OnInitDialog(HWND hDlg) {
    SetColorSetupParent(hDlg, g.hOwner);
    // Copied before the items are loaded, as the preview rows take their colours from this copy.
    g.work = *g.pRequest->pParams;
    g.nSel = 0;
    g.nItems = 0;
    if (tdWinTableRec* t = Preview(hDlg)) {
        if (uint8_t* pOptions = WtGetOptionBlock(t)) pOptions[1] = pOptions[3] = 0;
        WtSetStyle(t, WtGet(t, WT_TBL_STYLE, 0, nullptr) | 0x10000);
        LOGFONTA lf = {};
        // A negative height asks for the character height, here 12 units, and not the cell height.
        lf.lfHeight = -12;
        lf.lfWeight = 400;
        lstrcpynA(lf.lfFaceName, "MS Sans Serif", sizeof lf.lfFaceName);
        WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
        WtSetColorIndexColors(t, 0, 0, 0xFFFFFF);
    }
    LoadColorItemsPreview(hDlg, g.pRequest->szItemFile);
    TakePairFromSelection();
    // Comes before the two visibility updates, because the background one reads the gradient box
    // that is checked here.
    InitColorOptions(hDlg, g.pRequest, &g.work);
    UpdateBackgroundControls(hDlg);
    UpdateForegroundControls(hDlg);
    vwUpdateScreen(vwGetView(hDlg));
}

void OnPickerChange(HWND hDlg) {
    // Runs first because the pair is read right after it; without it the old colours could be
    // written back.
    vwUpdateApp(vwGetView(hDlg));
    const ClassicItem* p = Selected();
    if (!p || !g.pPair) return;
    // Both colours are stored whichever picker changed. With element 2 selected they go to
    // aText[2] and aBack[2].
    g.work.aText[p->nElement] = g.pPair[0];
    g.work.aBack[p->nElement] = g.pPair[1];
    if (tdWinTableRec* t = Preview(hDlg)) {
        SetPreviewRow(t, g.nSel, g.pPair[0], g.pPair[1]);
        WtMarkRowChanged(t, 0, g.nSel);
        InvalidateRect(GetDlgItem(hDlg, IDC_CC_PREVIEW), nullptr, FALSE);
    }
}

void OnSelChange(HWND hDlg) {
    int n = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_CC_ITEM_LIST, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL answers -1 when nothing is selected; the earlier selection then stays in force.
    if (n < 0 || n >= g.nItems) return;
    g.nSel = n;
    TakePairFromSelection();
    UpdateBackgroundControls(hDlg);
    UpdateForegroundControls(hDlg);
    vwUpdateScreen(vwGetView(hDlg));
}

void OnOK(HWND hDlg) {
    g.nResult = 1;
    // With no items the request's block is left as it was, though the dialog still ends with 1.
    if (g.nItems == 0) return;
    CommitColorSetup(hDlg, ColorSetupParent(hDlg), g.pRequest, &g.work);
}

void End(HWND hDlg, int nCode) {
    g.nResult = nCode;
    vwEndView(vwGetView(hDlg), nCode);
}

LRESULT CALLBACK ColorsAndFontsDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(hDlg);
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CC_FORE_PICKER:
        case IDC_CC_BACK_PICKER:
            if (HIWORD(wParam) == PVCN_CHANGE) OnPickerChange(hDlg);
            break;
        case IDC_CC_ITEM_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) OnSelChange(hDlg);
            break;
        // Of the option boxes only this one can be the gradient, which decides whether the
        // background picker shows; the others are just read at OK.
        case IDC_CS_OPTION0:
            if (HIWORD(wParam) == BN_CLICKED) {
                UpdateBackgroundControls(hDlg);
                UpdateForegroundControls(hDlg);
            }
            break;
        case IDC_CS_SWITCH:
            // Ends without a commit, so RunColorSetup opens the palette version on the request's
            // unedited block.
            if (HIWORD(wParam) == BN_CLICKED) End(hDlg, kColorResultPalette);
            return 0;
        case IDOK:
            OnOK(hDlg);
            End(hDlg, 1);
            return 0;
        case IDCANCEL:
            End(hDlg, 0);
            return 0;
        default: break;
        }
        break;
    case WM_CLOSE:
        // Here lParam carries the result: 1 stays 1, 2 becomes 0 and any other value is passed on.
        // An ordinary close, with lParam 0, therefore counts as cancel.
        End(hDlg, lParam == 1 ? 1 : lParam == 2 ? 0 : static_cast<int>(lParam));
        return 0;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

int ShowColorsAndFontsDialog(HWND hOwner, tdColorSetupRec* pRequest) {
    int nStandIn;
    if (ColorSetupStandInAnswer(1, hOwner, pRequest, &nStandIn)) return nStandIn;
    // A second call while a dialog is open gets 0, which the caller sees as a cancel.
    if (!pRequest || !pRequest->pParams || g.bBusy) return 0;
    g.bBusy = true;
    g.hOwner = hOwner;
    HGLOBAL hPair = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 * sizeof(COLORREF));
    // The block stays locked for the whole run, because the pickers are bound to addresses inside
    // it and movable memory has a fixed address only while locked.
    g.pPair = hPair ? static_cast<COLORREF*>(GlobalLock(hPair)) : nullptr;
    if (!g.pPair) {
        FreeGlobalBlock(&hPair);
        g.bBusy = false;
        g.hOwner = nullptr;
        return 0;
    }
    // Set before the view is opened, since WM_INITDIALOG reads the request through g.
    g.pRequest = pRequest;
    g.nResult = 0;
    int nResult = 0;
    KdView hView = OpenModalView(Instance(), IDV_COLORS_CLASSIC, hOwner, ColorsAndFontsDlgProc, nullptr);
    if (hView) {
        vwSetFieldVar(static_cast<HVIEW>(hView), IDC_CC_FORE_PICKER, &g.pPair[0], sizeof(COLORREF));
        vwSetFieldVar(static_cast<HVIEW>(hView), IDC_CC_BACK_PICKER, &g.pPair[1], sizeof(COLORREF));
        nResult = ShowViewModal(hView, 1);
    }
    // The pointer is dropped before its block is freed, and the busy mark is cleared only after
    // that, so a later call starts with a pair of its own.
    g.pPair = nullptr;
    g.pRequest = nullptr;
    FreeGlobalBlock(&hPair);
    g.bBusy = false;
    g.hOwner = nullptr;
    return nResult;
}
