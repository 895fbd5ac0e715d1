// The placeholders' font choice: the font dialog on the placeholder's parameter block. Every
// change lands in the block at once and the placeholder repaints; after Cancel or the close box
// the block gets its font back.
#include "frame/PlaceholderMenu.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "toolkit/FontSelect.h"
#include "toolkit/ViewRecords.h"

namespace {

const UINT_PTR kFontSubclassId = 0x4B46; // while the dialog is up

// Holds the raw block values, so Restore puts back exactly what was there, even a bold or italic
// value that StoreFont would have turned into 0 or 1.
struct SavedFont {
    int32_t nHeight;
    char szFace[20];
    int32_t nBold, nItalic;
};

// Null both when the window has no view record and when its record carries no block.
tdViewParamsRec* ParamsOf(HWND hView) {
    tdViewDataRec* p = LockViewData(hView);
    tdViewParamsRec* pParams = p ? static_cast<tdViewParamsRec*>(p->pParams) : nullptr;
    if (p) UnlockViewData(hView);
    return pParams;
}

LOGFONTA FontOf(const tdViewParamsRec& b) {
    LOGFONTA lf = {};
    lf.lfHeight = b.nFontHeight;
    lf.lfWeight = b.nBold == 1 ? 700 : 400;
    lf.lfItalic = b.nItalic == 1 ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    memcpy(lf.lfFaceName, b.szFace, sizeof b.szFace);
    // The raw copy above may bring no terminator, so the last byte copied is forced to zero; a
    // name that fills the whole field loses its final character.
    lf.lfFaceName[sizeof b.szFace - 1] = 0;
    return lf;
}

// The block knows only bold or not bold: a chosen weight of 600 is stored as 0, and FontOf then
// reads it back as 400, while 700 and 900 both come back as 700.
void StoreFont(tdViewParamsRec* b, const LOGFONTA& lf) {
    b->nFontHeight = lf.lfHeight;
    // lstrcpynA stops at the terminator; without this the tail of a longer earlier name would stay
    // in the field.
    memset(b->szFace, 0, sizeof b->szFace);
    lstrcpynA(b->szFace, lf.lfFaceName, sizeof b->szFace);
    b->nBold = lf.lfWeight >= 700 ? 1 : 0;
    b->nItalic = lf.lfItalic ? 1 : 0;
}

SavedFont Save(const tdViewParamsRec& b) {
    SavedFont s = {b.nFontHeight, {}, b.nBold, b.nItalic};
    memcpy(s.szFace, b.szFace, sizeof s.szFace);
    return s;
}

void Restore(tdViewParamsRec* b, const SavedFont& s) {
    b->nFontHeight = s.nHeight;
    memcpy(b->szFace, s.szFace, sizeof s.szFace);
    b->nBold = s.nBold;
    b->nItalic = s.nItalic;
}

// The dialog's owner is the placeholder; its UM_FONTCHOSEN is taken here.
LRESULT CALLBACK FontChosenProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR dwData) {
    if (uMsg == UM_FONTCHOSEN && lParam) {
        // dwData is the block pointer that PlaceholderChooseFont handed to SetWindowSubclass.
        StoreFont(reinterpret_cast<tdViewParamsRec*>(dwData), *reinterpret_cast<const LOGFONTA*>(lParam));
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    }
    return DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

void PlaceholderChooseFont(HWND hView) {
    tdViewParamsRec* pParams = ParamsOf(hView);
    if (!pParams) return;
    // Must be taken before the dialog runs, because FontChosenProc overwrites the block while it
    // is up.
    const SavedFont saved = Save(*pParams);
    LOGFONTA lf = FontOf(*pParams);
    char szCaption[96];
    snprintf(szCaption, sizeof szCaption, "%s Font Selection", ViewTypeTitle(GetViewType(hView)));
    SetWindowSubclass(hView, FontChosenProc, kFontSubclassId, reinterpret_cast<DWORD_PTR>(pParams));
    auto* pDlg = new CFontSelectDlg(hView, szCaption, &lf);
    int nOk = pDlg->DoModal();
    delete pDlg;
    if (IsWindow(hView)) RemoveWindowSubclass(hView, FontChosenProc, kFontSubclassId);
    if (!nOk) {
        Restore(pParams, saved);
        if (IsWindow(hView)) InvalidateRect(hView, nullptr, TRUE);
    }
}
