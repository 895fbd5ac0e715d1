// The frame's services for the Option Analysis window: the option view's records that its layout
// files are named by, and the option order ticket a double click on a call or put cell opens
// (the Level II window in its option mode, which reads its own "optl.def").
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "options/OptionAnalysis.h"
#include "toolkit/EventLog.h"
#include "../../resources/level2_ids.h"

namespace {

// The option view's records for its layout files: its layout number and symbol.
bool OptionViewState(HWND hHost, int* pnNumber, char* pszSymbol, size_t cch) {
    tdViewDataRec* p = LockViewData(hHost);
    if (!p) return false;
    *pnNumber = p->nLayoutNumber;
    if (cch) pszSymbol[0] = 0;
    if (p->pSettings && cch) lstrcpynA(pszSymbol, p->pSettings->szName, static_cast<int>(std::min<size_t>(cch, 30)));
    UnlockViewData(hHost);
    return true;
}

void OptionViewSaved(HWND hHost, int nNumber, const char* pszSymbol) {
    tdViewDataRec* p = LockViewData(hHost);
    if (!p) return;
    p->nLayoutNumber = nNumber;
    if (p->pSettings) lstrcpynA(p->pSettings->szName, pszSymbol, sizeof p->pSettings->szName);
    UnlockViewData(hHost);
}

// The newest open Level II window.
HWND NewestLevel2() {
    for (int i = RegisteredViewCount(); i >= 1; --i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (e && e->nViewType == VT_LEVEL2 && IsWindow(e->hWnd)) return e->hWnd;
    }
    return nullptr;
}

// The option order ticket for a cell: the frame's option ticket (message 9015) on the option,
// then the cell's price and size in its Price and Volume fields.
void OpenOptionCellTicket(HWND, const OptionCellTicket& k) {
    static char s_szSymbol[32];
    lstrcpynA(s_szSymbol, k.szSymbol, sizeof s_szSymbol);
    if (!s_szSymbol[0] || !g_hFrameWnd) return;
    LogEvent("Option Analysis Window: order ticket for %s, price %.2f, size %ld, exchange %s", s_szSymbol, k.fPrice,
             k.nSize, k.szExchange[0] ? k.szExchange : "(none)");
    HWND hBefore = NewestLevel2();
    SendMessageA(g_hFrameWnd, 9015, 0, reinterpret_cast<LPARAM>(s_szSymbol));
    HWND h = NewestLevel2();
    if (!h || h == hBefore) return;
    char sz[32];
    if (k.fPrice > 0) {
        snprintf(sz, sizeof sz, "%0.2f", k.fPrice);
        SetDlgItemTextA(h, IDC_L2_PRICE, sz);
    }
    if (k.nSize > 0) {
        snprintf(sz, sizeof sz, "%ld", k.nSize);
        SetDlgItemTextA(h, IDC_L2_VOLUME, sz);
    }
}

} // namespace

void InstallOptionWindowHosts() {
    OptionLayoutHost layout;
    layout.pfnViewState = OptionViewState;
    layout.pfnRestoring = [] { return g_bLayoutReplay; };
    layout.pfnLayoutName = [] { return static_cast<const char*>(g_szLayoutName); };
    layout.pfnHistorySuffix = [] { return static_cast<const char*>(g_szHistorySuffix); };
    layout.pfnSaved = OptionViewSaved;
    SetOptionLayoutHost(&layout);
    // The firm's own exchange code is not configured yet: those firm types' tickets get none.
    SetOptionOrderTicketHook(OpenOptionCellTicket, "");
}
