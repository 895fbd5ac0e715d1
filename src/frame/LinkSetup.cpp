// "Link Setup" (view 6673): puts a window into a symbol-link group. The groups are the lines
// of "ctl.tab" (the view definition fills the group list from it), group n being the letter
// 65 + n; the list box shows the windows of the chosen group.
#include "frame/NameDialogs.h"

#include <string.h>

#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/namedialogs_ids.h"

namespace {

// The kinds that follow a link group.
const ViewType kLinkedKinds[] = {VT_CQUOTE, VT_DQUOTE, VT_CHART, VT_OPTION, VT_PORTFOLIO, VT_QQUOTE,
                                 VT_FQUOTE, VT_LEVEL2, VT_TIMESALES, VT_PNL, VT_NEWS, VT_ALERT};
const int kNotShown = -2;
const int kCaptionMax = 78;

int s_nGroup = 0;
int s_nResult = -1;

bool IsLinkedKind(ViewType t) {
    for (ViewType k : kLinkedKinds) {
        if (k == t) return true;
    }
    return false;
}

void FillGroupWindows(HWND hDlg, int nGroup) {
    HWND hList = GetDlgItem(hDlg, IDC_LINK_WINDOWS);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    if (!nGroup) return;
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!e || !IsLinkedKind(e->nViewType)) continue;
        tdViewSettingsRec* s = ViewSettingsOf(e->hWnd);
        bool bInGroup = s && s->nLinkGroup == nGroup;
        UnlockViewData(e->hWnd);
        if (!bInGroup) continue;
        char sz[kCaptionMax + 1] = "";
        GetWindowTextA(e->hWnd, sz, sizeof sz);
        SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
}

int SelectedGroup(HWND hDlg) {
    LRESULT i = SendDlgItemMessageA(hDlg, IDC_LINK_GROUPS, CB_GETCURSEL, 0, 0);
    return 'A' + (i == CB_ERR ? 0 : static_cast<int>(i));
}

void OnInit(HWND hDlg) {
    HWND hGroups = GetDlgItem(hDlg, IDC_LINK_GROUPS);
    if (s_nGroup) {
        CheckDlgButton(hDlg, IDC_LINK_WINDOW, BST_CHECKED);
        char szLetter[2] = {static_cast<char>(s_nGroup), 0};
        LRESULT i = SendMessageA(hGroups, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szLetter));
        SendMessageA(hGroups, CB_SETCURSEL, i == CB_ERR ? 0 : i, 0);
        FillGroupWindows(hDlg, s_nGroup);
    } else {
        SendMessageA(hGroups, CB_SETCURSEL, 0, 0);
    }
}

LRESULT CALLBACK LinkSetupProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        LRESULT lr = DefViewProc(hDlg, uMsg, wParam, lParam);
        OnInit(hDlg);
        return lr;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_LINK_GROUPS:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                s_nGroup = SelectedGroup(hDlg);
                FillGroupWindows(hDlg, s_nGroup);
            }
            return 0;
        case IDOK:
            if (HIWORD(wParam) != BN_CLICKED) return 0;
            s_nResult = IsDlgButtonChecked(hDlg, IDC_LINK_WINDOW) == BST_CHECKED ? SelectedGroup(hDlg) : 0;
            vwEndView(vwGetView(hDlg), 1);
            return 0;
        default: break;
        }
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// The dialog's answer, kNotShown when the view could not be shown.
int RunLinkSetup(HWND hParent, int nGroup) {
    s_nGroup = nGroup >= 'A' && nGroup <= 'Z' ? nGroup : 0;
    s_nResult = -1;
    KdView v = OpenModalView(g_hInst, IDD_LINK_SETUP, hParent, LinkSetupProc, nullptr);
    if (!v || RunViewModal(v, 1) < 0) {
        ShowMessageBox(hParent, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return kNotShown;
    }
    return s_nResult;
}

} // namespace

int ShowLinkSetupDialog(HWND hParent, int nGroup) {
    int n = RunLinkSetup(hParent, nGroup);
    return n == kNotShown ? 0 : n;
}

// A dialog that could not be shown leaves the window's group as it was (the plain answer 0
// would unlink it).
int LinkWindowToGroup(HWND hView) {
    tdViewSettingsRec* s = ViewSettingsOf(hView);
    int nGroup = s ? s->nLinkGroup : 0;
    bool bHas = s != nullptr;
    UnlockViewData(hView);
    if (!bHas) return -1;
    int n = RunLinkSetup(hView, nGroup);
    if (n < 0) return n == kNotShown ? -1 : n;
    if ((s = ViewSettingsOf(hView)) != nullptr) s->nLinkGroup = n;
    UnlockViewData(hView);
    return n;
}

// For the views that store the group themselves: the group chosen, negative to keep theirs.
int AskLinkGroupOf(HWND hView) {
    tdViewSettingsRec* s = ViewSettingsOf(hView);
    int nGroup = s ? s->nLinkGroup : 0;
    UnlockViewData(hView);
    int n = RunLinkSetup(hView, nGroup);
    return n == kNotShown ? -1 : n;
}
