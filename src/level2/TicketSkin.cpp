// The Level II ticket's skins.
#include "level2/TicketSkin.h"

#include "level2/Level2Data.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "orders/Dlx.h"
#include "toolkit/SkinSet.h"
#include "../../resources/level2_ids.h"

int ApplyTicketSkin(HWND hWnd, int nSkin, bool bKeepSize) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return -1;
    // The layout of the skin the window had goes first: the loader fills only an empty list.
    tdDlxItemRec* pList = reinterpret_cast<tdDlxItemRec*>(d->pRegions);
    DlxFreeRegions(&pList);
    d->pRegions = nullptr;
    // A negative index is outside the set as well.
    int nValue = g_SkinSet.LoadLayout(nSkin >= 0 ? nSkin : g_SkinSet.EntryCount(), hWnd, &pList);
    d->pRegions = reinterpret_cast<tdDlxRegion*>(pList);
    if (nValue < 0) nValue = 0;
    // A compact skin's layout places the ticket in 570 x 110; the window's own rows, which place
    // it when no layout loaded, need the full window.
    bool bCompact = nValue > 0 && pList;
    SetLevel2CompactSkin(hWnd, bCompact);
    if (bCompact) {
        if (bKeepSize)
            SetLevel2CreationMode(kL2ModeCompact);
        else
            SetWindowPos(hWnd, nullptr, 0, 0, kL2CompactWidth, kL2CompactHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The sub-route box opens here only when the layout shows it; its route decides otherwise.
    if (pList && DlxIsControlShown(IDC_L2_SUBROUTE, pList)) EnableWindow(GetDlgItem(hWnd, IDC_L2_SUBROUTE), TRUE);
    ResetTicketButtons(hWnd, d);
    return nValue;
}
