// Placeholder views: one view template and one window procedure for every kind whose
// subsystem is not built yet. A placeholder keeps what a real view of its kind would keep for
// a layout: its records (from the kind's pending settings), and for a chart or an option kind
// the state block it was replayed with, so that saving the desktop again writes it back.
#include "frame/PlaceholderViews.h"

#include <stdlib.h>
#include <string.h>

#include "charts/ChartState.h"
#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "frame/PlaceholderMenu.h"
#include "frame/TabFrame.h"
#include "frame/ViewHooks.h"
#include "frame/ZOrder.h"
#include "options/OptionBlock.h"
#include "toolkit/DragDrop.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/resource_ids.h"
#include "../../resources/frame_ids.h"

const ViewType kPlaceholderKinds[] = {
    0, 1, 10, 20, 30, 31, 40, 41, 43, 44, 45, 46, 47, 50, 51, 60, 70, 100, 105, 120, 130,
    150, 160, 170, 180, 190, 201, 220, 280, 300, 460, 500,
};
const int kPlaceholderKindCount = sizeof kPlaceholderKinds / sizeof kPlaceholderKinds[0];

namespace {

const char kPlaceholderProp[] = "KdPlaceholder";
ViewType g_nCreating = -1; // the kind whose placeholder is being created
char g_szCreatingName[30];

void SetCaptionFromSettings(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return;
    char szTitle[64];
    lstrcpynA(szTitle, ViewTypeTitle(p->nViewType), sizeof szTitle);
    ReduceDoubleAmpersands(szTitle);
    char sz[100];
    char szName[30] = "";
    if (p->pSettings) memcpy(szName, p->pSettings->szName, sizeof szName - 1);
    szName[sizeof szName - 1] = 0;
    if (szName[0]) snprintf(sz, sizeof sz, "%s %s", szTitle, szName);
    else snprintf(sz, sizeof sz, "%s", szTitle);
    bool bTab = (p->bFlags & kViewTabHosted) != 0;
    UnlockViewData(hWnd);
    SetWindowTextA(hWnd, sz);
    // The tab frame labels the tab with the name, as the kinds' real windows tell it theirs.
    if (bTab && GetParent(hWnd)) SendMessageA(GetParent(hWnd), UM_TABCAPTION, reinterpret_cast<WPARAM>(hWnd),
                                              reinterpret_cast<LPARAM>(szName));
}

// A chart or option placeholder keeps the block it was replayed with (a copy of the pending
// one, taken when the replay has read one for it).
void TakeKindBlocks(HWND hWnd, ViewType nType) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return;
    if (nType == VT_CHART && g_bChartStatePending) {
        p->pChartState = CopyPendingChartState();
        g_bChartStatePending = false;
    } else if (nType >= 20 && nType <= 29 && g_bOptionBlockPending) {
        p->pOptionBlock = CopyPendingOptionBlock();
        g_bOptionBlockPending = false;
    }
    UnlockViewData(hWnd);
}

// Drag and drop stand-ins until the kinds' own windows take symbols: the kinds that take a
// dropped symbol show it as their name, the kinds that give symbols drag their name.
bool IsDropTargetKind(ViewType t) {
    return t == VT_CHART || t == VT_OPTION || t == VT_FQUOTE || t == VT_LEVEL2 || t == VT_TIMESALES || t == VT_NEWS;
}

bool IsDragSourceKind(ViewType t) {
    switch (t) {
    case VT_CQUOTE: case VT_DQUOTE: case VT_OPTION: case VT_PORTFOLIO: case VT_PENDING: case VT_CLOSEDPOS:
    case VT_ORDERS: case VT_ORDERDETAILS: case VT_ORDERSUMMARY: case VT_OPENPOS: case VT_QQUOTE: case VT_LEVEL2:
    case VT_TIMESALES: case VT_NEWS: case VT_ALERT: case VT_MARKETWATCH: case VT_BATCHORDER: case VT_OMSACTIVE:
    case VT_OMSSTAGING: case VT_SPINDREL: return true;
    default: return false;
    }
}

void DragName(HWND hWnd) {
    char szName[30] = "";
    if (tdViewSettingsRec* s = ViewSettingsOf(hWnd)) lstrcpynA(szName, s->szName, sizeof szName);
    UnlockViewData(hWnd);
    g_DragDropMgr.ClearItems();
    if (g_DragDropMgr.Dragging() || !szName[0]) return;
    g_DragDropMgr.AddSymbol(szName);
    g_DragDropMgr.BeginDrag(hWnd);
}

// The right-click menu: the shared dialogs a real window of the kind carries.
void ShowPlaceholderMenu(HWND hWnd, LPARAM lParam) {
    HMENU h = CreatePopupMenu();
    if (!h) return;
    ViewType nType = GetViewType(hWnd);
    AppendMenuA(h, MF_STRING, IDM_PH_FONT, "Font...");
    AppendMenuA(h, MF_STRING, IDM_PH_LINKGROUP, "Link to Group");
    if (PlaceholderOffersImport(nType)) AppendMenuA(h, MF_STRING, IDM_PH_IMPORTSYMBOLS, "Import Symbols");
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1) {
        pt = {0, 0};
        ClientToScreen(hWnd, &pt);
    }
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

bool RunPlaceholderMenuCommand(HWND hWnd, WORD wCmd) {
    switch (wCmd) {
    case IDM_PH_FONT: PlaceholderChooseFont(hWnd); return true;
    case IDM_PH_LINKGROUP: PlaceholderLinkToGroup(hWnd); return true;
    case IDM_PH_IMPORTSYMBOLS: PlaceholderImportSymbols(hWnd); return true;
    default: return false;
    }
}

void FreeKindBlocks(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return;
    FreeChartState(p->pChartState);
    FreeOptionBlock(p->pOptionBlock);
    p->pChartState = p->pOptionBlock = nullptr;
    UnlockViewData(hWnd);
}

LRESULT CALLBACK PlaceholderProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT lr;
    if (uMsg != WM_CREATE && RunViewHooks(hWnd, uMsg, wParam, lParam, &lr)) return lr;
    switch (uMsg) {
    case WM_CREATE: {
        ViewType nType = g_nCreating;
        if (nType < 0 || !InitViewRecords(hWnd, vwGetView(hWnd), nType, nullptr)) return -1;
        SetPropA(hWnd, kPlaceholderProp, reinterpret_cast<HANDLE>(1));
        if (IsDropTargetKind(nType)) g_DragDropMgr.AddDropTarget(hWnd, DROP_TARGET_SYMBOLS);
        if (g_szCreatingName[0]) {
            if (tdViewSettingsRec* s = ViewSettingsOf(hWnd)) lstrcpynA(s->szName, g_szCreatingName, sizeof s->szName);
            UnlockViewData(hWnd);
        }
        TakeKindBlocks(hWnd, nType);
        break;
    }
    case WM_INITDIALOG:
        SetCaptionFromSettings(hWnd);
        return TRUE;
    case UM_DRAGDROP:
        SendMessageA(hWnd, UM_VIEWSETSYMBOL, 0, reinterpret_cast<LPARAM>(g_DragDropMgr.FirstSymbol()));
        return 0;
    case WM_LBUTTONDOWN:
        if (IsDragSourceKind(GetViewType(hWnd))) DragName(hWnd);
        break;
    case WM_CONTEXTMENU:
        ShowPlaceholderMenu(hWnd, lParam);
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && RunPlaceholderMenuCommand(hWnd, LOWORD(wParam))) return 0;
        break;
    case UM_SETUPCOLORS:
        PlaceholderSetupColors(hWnd);
        return 0;
    case WM_ERASEBKGND:
        if (PlaceholderPaintColors(hWnd, reinterpret_cast<HDC>(wParam))) return 1;
        break;
    case WM_CTLCOLORSTATIC:
        if (HBRUSH hbr = PlaceholderControlColors(hWnd, reinterpret_cast<HDC>(wParam))) return reinterpret_cast<LRESULT>(hbr);
        break;
    case UM_VIEWSETSYMBOL:
        if (lParam) {
            if (tdViewSettingsRec* s = ViewSettingsOf(hWnd)) {
                lstrcpynA(s->szName, reinterpret_cast<const char*>(lParam), sizeof s->szName);
            }
            UnlockViewData(hWnd);
            SetCaptionFromSettings(hWnd);
        }
        return 0;
    case WM_DESTROY:
        g_DragDropMgr.RemoveDropTarget(hWnd);
        RemovePropA(hWnd, kPlaceholderProp);
        FreeKindBlocks(hWnd);
        FreeViewRecords(hWnd, vwGetView(hWnd));
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenPlaceholder(ViewType nType, HWND hParent, void* pArg) {
    g_nCreating = nType;
    g_szCreatingName[0] = 0;
    // The callers that pass anything pass a symbol or page name text.
    if (pArg) {
        const char* psz = static_cast<const char*>(pArg);
        size_t n = strnlen(psz, sizeof g_szCreatingName - 1);
        memcpy(g_szCreatingName, psz, n);
        g_szCreatingName[n] = 0;
    }
    HWND hWnd = OpenDocumentView(hParent ? hParent : g_hMDIClient, IDD_PLACEHOLDER_VIEW,
                                 reinterpret_cast<WNDPROC>(PlaceholderProc));
    g_nCreating = -1;
    g_szCreatingName[0] = 0;
    return hWnd;
}

template <ViewType T>
HWND PlaceholderOpener(HWND hParent, int, void* pArg) {
    return OpenPlaceholder(T, hParent, pArg);
}

struct KindOpener {
    ViewType nType;
    ViewOpenerFn pfn;
};
#define KD_PLACEHOLDER(t) {t, PlaceholderOpener<t>}
const KindOpener kOpeners[] = {
    KD_PLACEHOLDER(0), KD_PLACEHOLDER(1), KD_PLACEHOLDER(10), KD_PLACEHOLDER(20), KD_PLACEHOLDER(30),
    KD_PLACEHOLDER(31), KD_PLACEHOLDER(40), KD_PLACEHOLDER(41), KD_PLACEHOLDER(43), KD_PLACEHOLDER(44),
    KD_PLACEHOLDER(45), KD_PLACEHOLDER(46), KD_PLACEHOLDER(47), KD_PLACEHOLDER(50), KD_PLACEHOLDER(51),
    KD_PLACEHOLDER(60), KD_PLACEHOLDER(70), KD_PLACEHOLDER(100), KD_PLACEHOLDER(105), KD_PLACEHOLDER(120),
    KD_PLACEHOLDER(130), KD_PLACEHOLDER(150), KD_PLACEHOLDER(160), KD_PLACEHOLDER(170), KD_PLACEHOLDER(180),
    KD_PLACEHOLDER(190), KD_PLACEHOLDER(201), KD_PLACEHOLDER(220), KD_PLACEHOLDER(280), KD_PLACEHOLDER(300),
    KD_PLACEHOLDER(460),
    KD_PLACEHOLDER(500),
};
#undef KD_PLACEHOLDER
static_assert(sizeof kOpeners / sizeof kOpeners[0] == sizeof kPlaceholderKinds / sizeof kPlaceholderKinds[0],
              "one placeholder opener per kind");

// The connection window: registered as type 110 by CreateConnectionWindow, so "Connection"
// opens it again after Close All destroyed it.
HWND OpenConnectionWindow(HWND, int, void*) {
    g_hConnectionWnd = CreateConnectionWindow(g_hMDIClient, 0, 0);
    return g_hConnectionWnd;
}

} // namespace

HWND OpenPlaceholderView(ViewType nType, HWND hParent, void* pArg) { return OpenPlaceholder(nType, hParent, pArg); }

bool IsPlaceholderKind(ViewType nType) {
    for (ViewType t : kPlaceholderKinds) {
        if (t == nType) return true;
    }
    return false;
}

void InstallPlaceholderOpeners() {
    for (const KindOpener& k : kOpeners) SetViewOpener(k.nType, k.pfn);
    SetViewOpener(VT_CONNECTION, OpenConnectionWindow);
    InstallTabFrameOpener();
}

bool IsPlaceholderView(HWND hWnd) {
    return hWnd && IsWindow(hWnd) && GetPropA(hWnd, kPlaceholderProp) != nullptr;
}
