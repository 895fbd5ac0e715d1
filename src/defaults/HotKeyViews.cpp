// The hot key setup views: the Level II hot key editor (view 8950) and "Hot Button Setup" (view
// 8976), both on the shared command editor.
#include "defaults/HotKeyViews.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "../../resources/hotkeyviews_ids.h"
#include "defaults/DefaultsOpeners.h"
#include "defaults/HotKeyDefs.h"
#include "defaults/HotKeyEditor.h"
#include "level2/Level2.h"
#include "orders/OrderConfirm.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// The kind last chosen in view 8950, while the view lives.
int g_nHotKeyKind = -1;

// The first entry is the one OnHotKeyInit selects, and "Global" is a name ComposeHotKeyText leaves
// out of the key text.
const char* const kApplications[] = {"Global", "Listed", "OTC", "Options"};

HWND Avail(HWND hView) { return GetDlgItem(hView, IDC_HK_AVAILABLE); }
HWND Sel(HWND hView) { return GetDlgItem(hView, IDC_HK_SELECTED); }
int Count(HWND h) { return h ? static_cast<int>(SendMessageA(h, LB_GETCOUNT, 0, 0)) : 0; }
// Gives -1 for a missing control as well as for no selection (LB_ERR), so callers have a single
// bad index to deal with.
int Cur(HWND h) { return h ? static_cast<int>(SendMessageA(h, LB_GETCURSEL, 0, 0)) : -1; }

void ShowSelectedValue(HWND hView) {
    char szText[256];
    HotKeyCommandRec* r = nullptr;
    if (HotKeyListEntry(Sel(hView), Cur(Sel(hView)), szText, sizeof szText, &r) && r) ShowHotKeyValue(hView, r, szText);
}

// Null when nothing is selected, so callers test it before reading a field. The record stays the
// item data of the list and must not be freed by the caller.
const HotKeyCommandRec* SelectedRec(HWND hView) {
    HotKeyCommandRec* r = nullptr;
    HotKeyListEntry(Sel(hView), Cur(Sel(hView)), nullptr, 0, &r);
    return r;
}

// ---- view 8950 ----

void OnKeyChosen(HWND hView) {
    // Runs before the key text is built, so commands of the previous key do not stay on display
    // when no new key is chosen.
    RemoveAllCommands(hView, true);
    char szKey[64];
    if (!BuildEditorHotKeyText(hView, szKey, -1)) return;
    tdWindowStateRec d;
    memset(&d, 0, sizeof d);
    // A full-size read is what counts as a stored definition; any other result is handled as a key
    // without one.
    if (LoadWindowState(&d, kHotKeySetLevel2, szKey) == kWindowStateBytes) {
        LoadHotKeyDefinition(hView, &d, szKey, true);
    } else if (strncmp(szKey, "BUT+", 4) == 0) {
        // A button without a definition starts with a label entry in the system button colour with
        // black text (COLORREF 0). The other kinds start with no command.
        InsertSelectedCommand(hView, "Button Label", NewButtonLabelCommand(GetSysColor(COLOR_BTNFACE), 0), false);
    }
}

void OnKindChosen(HWND hView) {
    g_nHotKeyKind = static_cast<int>(SendDlgItemMessageA(hView, IDC_HK_KIND, CB_GETCURSEL, 0, 0));
    RemoveAllCommands(hView, true);
    const char* pszTable = HotKeyKindTable(g_nHotKeyKind);
    // Buttons have no table, so they get the name "button" here, as does a cleared kind list,
    // where the index is -1.
    LoadHotKeyNames(hView, pszTable ? pszTable : "button");
}

void AddSelectedAvailable(HWND hView) {
    int i = Cur(Avail(hView));
    HotKeyCommandRec* r = nullptr;
    // Headers and the "Button Label" entry have negative numbers and cannot be added by hand.
    if (!HasHotKeyName(hView) || !HotKeyListEntry(Avail(hView), i, nullptr, 0, &r) || !r || r->nNumber < 0) return;
    // The rules are asked while the entry is still in Available, so a refusal leaves both lists as
    // they were.
    if (AddHotKeyAction(hView, r)) return;
    MoveToSelected(hView, i);
    // The record is read again after the move, so MoveToSelected has to hand the same record over
    // and not free it.
    AddRequiredCommands(hView, r);
}

void RemoveSelected(HWND hView) {
    int i = Cur(Sel(hView));
    char szText[256];
    HotKeyCommandRec* r = nullptr;
    if (!HotKeyListEntry(Sel(hView), i, szText, sizeof szText, &r) || !r) return;
    if (RemoveHotKeyAction(hView, r)) return;
    // Deleting the entry discards its string, so the text and the record pointer were fetched
    // first. Between this call and ReturnToAvailable the local pointer is the one hold on the
    // record.
    SendMessageA(Sel(hView), LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    ReturnToAvailable(hView, szText, r);
}

void OnHotKeyInit(HWND hView) {
    LoadHotKeyCommands(hView, "MMHKey.tab");
    HWND hKind = GetDlgItem(hView, IDC_HK_KIND);
    SendMessageA(hKind, CB_RESETCONTENT, 0, 0);
    // The combo position is used as the kind number in OnKindChosen, so the entries have to stay
    // in enum order; a sorted combo would break the link.
    for (int k = 0; k < kHotKeyKinds; ++k)
        SendMessageA(hKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(HotKeyKindEditorText(k)));
    HWND hApp = GetDlgItem(hView, IDC_HK_APP);
    SendMessageA(hApp, CB_RESETCONTENT, 0, 0);
    for (const char* a : kApplications) SendMessageA(hApp, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a));
    SendMessageA(hApp, CB_SETCURSEL, 0, 0);
    // The remembered sub-route is global and outlives the view, so a choice from an earlier use is
    // cleared here.
    HotKeyRememberedSubRoute[0] = 0;
    HideHotKeyValueControls(hView);
}

void OnHotKeyCommand(HWND hView, int nId, int nCode) {
    switch (nId) {
    case IDC_HK_KIND: if (nCode == CBN_SELCHANGE) OnKindChosen(hView); break;
    case IDC_HK_NAME: case IDC_HK_APP: if (nCode == CBN_SELCHANGE) OnKeyChosen(hView); break;
    case IDC_HK_AVAILABLE: if (nCode == LBN_DBLCLK) AddSelectedAvailable(hView); break;
    case IDC_HK_ADD: if (nCode == BN_CLICKED) AddSelectedAvailable(hView); break;
    case IDC_HK_SELECTED:
        if (nCode == LBN_DBLCLK) RemoveSelected(hView);
        else if (nCode == LBN_SELCHANGE) ShowSelectedValue(hView);
        break;
    case IDC_HK_REMOVE: if (nCode == BN_CLICKED) RemoveSelected(hView); break;
    case IDC_HK_REMOVE_ALL: if (nCode == BN_CLICKED) RemoveAllCommands(hView, false); break;
    case IDC_HK_ACTIVE: if (nCode == BN_CLICKED) ListAllHotKeys(hView); break;
    // BN_CLICKED is 0, so a WM_COMMAND that carries just IDOK in wParam, with a zero high word,
    // passes this test like a real click.
    case IDC_HK_SAVE_KEY: case IDOK: if (nCode == BN_CLICKED) SaveHotKey(hView, kHotKeySetLevel2); break;
    case IDC_HK_SAVE_VALUE: if (nCode == BN_CLICKED) SaveHotKeyValue(hView); break;
    case IDC_HK_COLOURS: if (nCode == BN_CLICKED) EditCommandColors(hView, "Button Colors"); break;
    case IDC_HK_CONFIGURE: if (nCode == BN_CLICKED) ConfigureHotKeyCommand(hView, Cur(Sel(hView))); break;
    case IDC_HK_EDIT:
        if (nCode == EN_CHANGE) {
            const HotKeyCommandRec* r = SelectedRec(hView);
            // The filter is limited to signed numbers, because free text commands need letters in
            // their value.
            if (r && r->nValueKind == 1) FilterNumericDlgItem(EN_CHANGE, hView, IDC_HK_EDIT, 7);
        }
        break;
    case IDC_HK_OFFSETS:
        if (nCode == CBN_EDITCHANGE) {
            const HotKeyCommandRec* r = SelectedRec(hView);
            // The combo's edit change is passed on as EN_CHANGE, the code the numeric filter is
            // called with elsewhere. Other commands keep whatever is typed in this combo.
            if (r && (r->nNumber == 31 || r->nNumber == 32 || r->nNumber == 78 || r->nNumber == 79))
                FilterNumericDlgItem(EN_CHANGE, hView, IDC_HK_OFFSETS, 7);
        }
        break;
    case IDC_HK_VALUES:
        if (nCode == CBN_SELCHANGE) {
            const HotKeyCommandRec* r = SelectedRec(hView);
            if (r && r->nNumber == 5) {
                char sz[64] = "";
                int n = static_cast<int>(SendDlgItemMessageA(hView, IDC_HK_VALUES, CB_GETCURSEL, 0, 0));
                // The picked text is copied out before the list is filled again, since the index
                // need not mean the same entry afterwards.
                if (n >= 0) SendDlgItemMessageA(hView, IDC_HK_VALUES, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
                FillHotKeyValueList(hView, 5, sz);
                ShowWindow(GetDlgItem(hView, IDC_HK_VALUES), SW_SHOW);
            }
        }
        break;
    default: break;
    }
}

// ---- view 8976 ----

void OnButtonChosen(HWND hView) {
    RemoveAllCommands(hView, true);
    char szKey[64];
    // This view has no kind list, so the kind is fixed to buttons.
    if (BuildEditorHotKeyText(hView, szKey, HK_BUTTONS)) {
        tdWindowStateRec d;
        memset(&d, 0, sizeof d);
        if (LoadWindowState(&d, kHotKeySetButtons, szKey) == kWindowStateBytes) LoadHotKeyDefinition(hView, &d, szKey, false);
    }
    // Set on every path, also when no key text could be built, so that Remove follows what the
    // Selected list really holds.
    EnableWindow(GetDlgItem(hView, IDC_HK_REMOVE), Count(Sel(hView)) > 0);
}

void OnAvailableChosen(HWND hView) {
    char szText[256] = "";
    bool bButton = HasHotKeyName(hView);
    bool bEntry = HotKeyListEntry(Avail(hView), Cur(Avail(hView)), szText, sizeof szText, nullptr);
    // A button carries one command here, so Add needs an empty Selected list as well as a chosen
    // button. Texts that start with "-" are headers. AddButtonCommand makes its own checks because
    // a double click does not go through this button.
    EnableWindow(GetDlgItem(hView, IDC_HK_ADD), bButton && bEntry && Count(Sel(hView)) == 0 && szText[0] != '-');
}

// Takes the value from the edit box and writes it into the list text as a signed offset. The
// Selected entry is deleted before anything is checked, so the caller has to insert the record
// again whether this returns true or false; otherwise the list no longer holds it.
bool ValidateHotKeyValue(HWND hView, HotKeyCommandRec*, char* pszValue, int cchValue, char* pszText, int cchText,
                         int nIndex, bool bPlus) {
    char szEdit[128] = "";
    GetDlgItemTextA(hView, IDC_HK_EDIT, szEdit, sizeof szEdit);
    SendMessageA(Sel(hView), LB_DELETESTRING, static_cast<WPARAM>(nIndex), 0);
    lstrcpynA(pszValue, szEdit, cchValue);
    // An empty edit box is accepted and leaves pszText untouched, so a value already in the list
    // text stays there.
    if (!szEdit[0]) return true;
    // A final point is dropped below, so "1.25." holds one point.
    std::string body = szEdit;
    if (!body.empty() && body.back() == '.') body.pop_back();
    const char* p = strchr(body.c_str(), '.');
    // Signs and blanks count as invalid characters, since the sign comes from bPlus: "-5" is
    // refused. "1.2.3" fails on its second point.
    const char* pszError = strspn(szEdit, ".0123456789") != strlen(szEdit) ? "Offset contains at least one invalid character."
                           : p && strchr(p + 1, '.')                     ? "Offset contains more than 1 decimal point."
                                                                         : nullptr;
    if (pszError) {
        SetSystemMessageLine(g_szSysMsgLine1, pszError);
        SetSystemMessageLine(g_szSysMsgLine2, "");
        ShowSystemMessage(hView, 2, hView);
        SetFocus(GetDlgItem(hView, IDC_HK_EDIT));
        return false;
    }
    std::string v = szEdit;
    size_t at = v.find('[');
    if (at != std::string::npos) v.resize(at);
    if (!v.empty() && v.back() == '.') v.pop_back();
    // "12.34567" is cut to "12.345", and a lone "." ends up empty and becomes "0.00".
    if (v.size() > 6) v.resize(6);
    if (v.empty()) v = "0.00";
    char szName[256];
    // pszText is both source and target, so the name is copied out before snprintf overwrites it.
    // With bPlus, a name and "0.05" give "name [+0.05]"; without it, "name [-0.05]".
    HotKeyListName(pszText, szName, sizeof szName);
    snprintf(pszText, static_cast<size_t>(cchText), bPlus ? "%s [+%s]" : "%s [-%s]", szName, v.c_str());
    lstrcpynA(pszValue, v.c_str(), cchValue);
    return true;
}

void OnHotButtonInit(HWND hView) {
    if (!LoadHotKeyCommands(hView, "EQHKey.tab")) {
        // Posted, not sent, so the view is not closed from inside its own initialisation message.
        PostMessageA(hView, WM_CLOSE, 0, 0);
        return;
    }
    HideHotKeyValueControls(hView);
    HWND hButtons = GetDlgItem(hView, IDC_HK_NAME);
    SendMessageA(hButtons, CB_RESETCONTENT, 0, 0);
    for (int i = 1; i <= 9; ++i) {
        char sz[4];
        snprintf(sz, sizeof sz, "%d", i);
        SendMessageA(hButtons, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    HWND hUpDown = GetDlgItem(hView, IDC_HK_UPDOWN);
    // A single acceleration entry with step 1 keeps the increment at one however long the arrow is
    // held.
    UDACCEL accel = {1, 1};
    SendMessageA(hUpDown, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    // The same range as the clamp in StepHotButtonValue, which works out the new text itself.
    SendMessageA(hUpDown, UDM_SETRANGE32, 0, 999999);
    // The check box shows a global setting that is written back in OnHotButtonOk, so Cancel leaves
    // it unchanged.
    CheckDlgButton(hView, IDC_HK_CXLREP_CONFIRM, CxlRepConfirmEnabled ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageA(hView, IDC_HK_EDIT, EM_LIMITTEXT, 6, 0);
    EnableWindow(GetDlgItem(hView, IDC_HK_ADD), FALSE);
    EnableWindow(GetDlgItem(hView, IDC_HK_REMOVE), FALSE);
}

void OnHotButtonOk(HWND hView, bool bEnd) {
    // Has to come before SaveHotKey, because it moves the value from the edit box into the
    // Selected entry's text. When it refuses the value, nothing is stored, the confirm setting
    // stays and the view remains open.
    if (!SaveButtonValue(hView)) return;
    SaveHotKey(hView, kHotKeySetButtons);
    CxlRepConfirmEnabled = IsDlgButtonChecked(hView, IDC_HK_CXLREP_CONFIRM) == BST_CHECKED ? 1 : 0;
    if (bEnd) vwEndView(vwGetView(hView), 1);
}

void OnHotButtonCommand(HWND hView, int nId, int nCode) {
    switch (nId) {
    case IDC_HK_NAME: if (nCode == CBN_SELCHANGE) OnButtonChosen(hView); break;
    case IDC_HK_AVAILABLE:
        if (nCode == LBN_SELCHANGE) OnAvailableChosen(hView);
        else if (nCode == LBN_DBLCLK) {
            int n = AddButtonCommand(hView);
            // The double click tells the user why nothing was added; a click on the Add button
            // drops the result.
            if (n == 1 || n == 2) {
                SetSystemMessageLine(g_szSysMsgLine1, n == 1 ? "Please select a button first" : "Please remove the selected command first");
                SetSystemMessageLine(g_szSysMsgLine2, "");
                ShowSystemMessage(hView, 2, hView);
            }
        }
        break;
    case IDC_HK_ADD: if (nCode == BN_CLICKED) AddButtonCommand(hView); break;
    case IDC_HK_REMOVE: if (nCode == BN_CLICKED) RemoveButtonCommand(hView); break;
    case IDC_HK_SELECTED:
        if (nCode == LBN_DBLCLK) RemoveButtonCommand(hView);
        else if (nCode == LBN_SELCHANGE) ShowSelectedValue(hView);
        break;
    case IDC_HK_SAVE_KEY: if (nCode == BN_CLICKED) OnHotButtonOk(hView, false); break;
    case IDC_HK_COLOURS: if (nCode == BN_CLICKED) EditCommandColors(hView, "Button Colours"); break;
    case IDOK: OnHotButtonOk(hView, true); break;
    case IDCANCEL: vwEndView(vwGetView(hView), 2); break;
    default: break;
    }
}

void DrawCommandItem(const DRAWITEMSTRUCT* p) {
    // An empty list box that gets the focus asks for item -1, for which there is no text to fetch.
    if (p->itemID == static_cast<UINT>(-1)) return;
    char sz[256] = "";
    SendMessageA(p->hwndItem, LB_GETTEXT, p->itemID, reinterpret_cast<LPARAM>(sz));
    bool bSel = (p->itemState & ODS_SELECTED) != 0;
    FillRect(p->hDC, &p->rcItem, GetSysColorBrush(bSel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(p->hDC, TRANSPARENT);
    // The selection colour wins over the header colour; unselected headers are blue. DT_NOPREFIX
    // below keeps an "&" in a command name visible.
    SetTextColor(p->hDC, bSel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : sz[0] == '-' ? RGB(0, 0, 255) : RGB(0, 0, 0));
    RECT rc = p->rcItem;
    DrawTextA(p->hDC, sz, -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

} // namespace

HWND ShowHotKeySetup(HWND hParent) {
    KdView hView = vwCreateView(g_Host.hInstance, IDD_HK_SETUP, hParent, HotKeySetupProc, nullptr);
    if (!hView) return nullptr;
    // A view that was created but cannot be shown is closed again, so a null result leaves no
    // hidden child behind.
    if (vwShowView(static_cast<HVIEW>(hView)) != 1) {
        vwCloseView(static_cast<HVIEW>(hView));
        return nullptr;
    }
    return vwGetViewWindow(static_cast<HVIEW>(hView));
}

LRESULT CALLBACK HotKeySetupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: OnHotKeyInit(hWnd); break;
    // Commands do not go on to DefViewProc, so an IDOK sent by the settings page saves the key
    // without any default handling.
    case WM_COMMAND: OnHotKeyCommand(hWnd, LOWORD(wParam), HIWORD(wParam)); return 0;
    // WM_DESTROY reaches the parent while its child controls still exist, so the records held as
    // item data can still be reached and freed.
    case WM_DESTROY: FreeCommandLists(hWnd), g_nHotKeyKind = -1; break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

int ShowHotButtonSetup(HWND hOwner) {
    // Gives 0 without a message, as another modal window already has the user's attention.
    if (IsModalWindowUp()) return 0;
    KdView hView = OpenModalView(g_Host.hInstance, IDD_HK_BUTTONS, hOwner, HotButtonSetupProc, nullptr);
    if (!hView) {
        MessageBoxA(hOwner, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    vwSetViewCaption(static_cast<HVIEW>(hView), "Hot Button Setup");
    return ShowViewModal(hView, 1);
}

LRESULT CALLBACK HotButtonSetupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: OnHotButtonInit(hWnd); break;
    case WM_COMMAND: OnHotButtonCommand(hWnd, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: {
        const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
        if (h->idFrom == IDC_HK_UPDOWN && h->code == UDN_DELTAPOS) {
            const NMUPDOWN* u = reinterpret_cast<const NMUPDOWN*>(lParam);
            char sz[32] = "", szOut[32];
            GetDlgItemTextA(hWnd, IDC_HK_EDIT, sz, sizeof sz);
            StepHotButtonValue(sz, u->iDelta, szOut, sizeof szOut);
            SetDlgItemTextA(hWnd, IDC_HK_EDIT, szOut);
            // A nonzero answer stops the up-down from changing its own position; the edit text is
            // the real value.
            return 1;
        }
        break;
    }
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        m->itemHeight = 14;
        return TRUE;
    }
    case WM_DRAWITEM: DrawCommandItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DESTROY: FreeCommandLists(hWnd); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

int AddButtonCommand(HWND hView) {
    if (!HasHotKeyName(hView)) return 1;
    int i = Cur(Avail(hView));
    HotKeyCommandRec* r = nullptr;
    // Checked before the "already selected" case, so a double click on a header stays silent even
    // when a command is selected.
    if (!HotKeyListEntry(Avail(hView), i, nullptr, 0, &r) || !r || r->nNumber < 0) return 0;
    if (Count(Sel(hView)) > 0) return 2;
    MoveToSelected(hView, i);
    AddRequiredCommands(hView, r);
    // Setting the selection by message sends no LBN_SELCHANGE, so the value controls are updated
    // by the direct call that follows.
    SendMessageA(Sel(hView), LB_SETCURSEL, 0, 0);
    ShowSelectedValue(hView);
    EnableWindow(GetDlgItem(hView, IDC_HK_REMOVE), TRUE);
    EnableWindow(GetDlgItem(hView, IDC_HK_ADD), FALSE);
    return 0;
}

void RemoveButtonCommand(HWND hView) {
    char szText[256];
    HotKeyCommandRec* r = nullptr;
    // Works on entry 0 whatever is selected, as this view places one command on a button.
    if (!HotKeyListEntry(Sel(hView), 0, szText, sizeof szText, &r) || !r) return;
    SendMessageA(Sel(hView), LB_DELETESTRING, 0, 0);
    ReturnToAvailable(hView, szText, r);
    SetDlgItemTextA(hView, IDC_HK_EDIT, "");
    // Add stays off until the next selection change in Available runs OnAvailableChosen again.
    EnableWindow(GetDlgItem(hView, IDC_HK_ADD), FALSE);
    EnableWindow(GetDlgItem(hView, IDC_HK_REMOVE), FALSE);
}

bool SaveButtonValue(HWND hView) {
    char szKey[64];
    bool bButton = BuildEditorHotKeyText(hView, szKey, HK_BUTTONS);
    if (Count(Sel(hView)) == 0) {
        if (!bButton) return false;
        tdWindowStateRec d;
        memset(&d, 0, sizeof d);
        // With a button chosen and no command, an all-zero record is stored over the button's
        // definition, which empties the button.
        return SaveWindowState(&d, kHotKeySetButtons, szKey) == kWindowStateBytes;
    }
    char szText[256];
    HotKeyCommandRec* r = nullptr;
    if (!HotKeyListEntry(Sel(hView), 0, szText, sizeof szText, &r) || !r) return false;
    if (r->nValueKind == 0 || r->nValueKind == 2) return true;
    // These two commands take their value from the edit box: 83 as a plus offset, 82 as a minus
    // offset.
    if (r->nNumber == 82 || r->nNumber == 83) {
        char szValue[128];
        std::string old = szText;
        if (!ValidateHotKeyValue(hView, r, szValue, sizeof szValue, szText, sizeof szText, 0, r->nNumber == 83)) {
            // The entry was removed during validation, so the old text goes back with its record;
            // without this a refused value would cost the user the command.
            InsertSelectedCommand(hView, old.c_str(), r, true);
            return false;
        }
        InsertSelectedCommand(hView, szText, r, true);
        return true;
    }
    return true;
}

// Drops the point, steps the digits as one whole number and puts the point back, so the step is
// one unit of the last decimal. "0.05" up: digits "005", 5 + 1 = 6, padded to "006", result
// "0.06". "1.00" down: 100 - 1 = 99, result ".99".
void StepHotButtonValue(const char* pszIn, int nDelta, char* pszOut, int cchOut) {
    std::string s = pszIn ? pszIn : "";
    size_t dot = s.find('.');
    int nDecimals = dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
    std::string digits;
    for (char c : s)
        if (c >= '0' && c <= '9') digits += c;
    // Just the sign of nDelta counts, not its size. Empty text reads as 0, so up gives "1" and
    // down is clamped to "0".
    long n = atol(digits.c_str()) + (nDelta < 0 ? -1 : 1);
    if (n < 0) n = 0;
    // The limit applies to the digits without the point, so with two decimals the highest value is
    // "9999.99".
    if (n > 999999) n = 999999;
    std::string t = std::to_string(n);
    if (nDecimals > 0) {
        // A number shorter than its decimals gets zeros up to one before the point.
        if (static_cast<int>(t.size()) < nDecimals) t.insert(0, static_cast<size_t>(nDecimals) + 1 - t.size(), '0');
        t.insert(t.size() - static_cast<size_t>(nDecimals), ".");
    }
    lstrcpynA(pszOut, t.c_str(), cchOut);
}

void OpenHotButtonSetup(HWND hFrame) {
    ShowHotButtonSetup(hFrame);
}
