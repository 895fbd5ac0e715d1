#include "defaults/HotButtons.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "defaults/HotKeyDefs.h"
#include "defaults/TdFile.h"
#include "../../resources/resource_ids.h"
#include "../../resources/defaults_ids.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

tdHotButtonTable HotButtons;

namespace {

// The five key lists with their kinds, prefixes and display forms, in the order Add reads them.
struct KeyListRec {
    int nId;
    int nKind;
    const char* pszShown;   // display text format of a name
};
const KeyListRec kKeyLists[5] = {
    {IDC_MHK_CTRL, HK_CTRL, "CTRL+%s"},
    {IDC_MHK_CTRL_ALT, HK_CTRL_ALT, "CTRL+ALT+%s"},
    {IDC_MHK_CTRL_SHIFT, HK_CTRL_SHIFT, "CTRL+SHFT+%s"},
    {IDC_MHK_KEYS, HK_KEYS, "%s"},
    {IDC_MHK_SHIFT, HK_SHIFT, "SHFT+%s"},
};

// The view's state while it is open: the record it edits and the work table of its ten slots.
struct MultiKeyView {
    tdHotButtonRec* pRec;
    int nButton;
    char aszWork[kHotButtonKeys][kHotButtonKeyChars];
};

MultiKeyView* StateOf(HWND hWnd) { return static_cast<MultiKeyView*>(vwGetViewUserPtr(vwGetView(hWnd))); }

// A button's list as read: a count above 10 or a used key text without its zero empties it.
bool HotButtonRecValid(const tdHotButtonRec& r) {
    if (r.nKeys > static_cast<uint32_t>(kHotButtonKeys)) return false;
    for (uint32_t i = 0; i < r.nKeys; ++i)
        if (!memchr(r.aszKey[i], 0, kHotButtonKeyChars)) return false;
    return true;
}

void FillKeyLists(HWND hWnd) {
    for (const KeyListRec& k : kKeyLists) {
        HWND h = GetDlgItem(hWnd, k.nId);
        SendMessageA(h, CB_RESETCONTENT, 0, 0);
        std::vector<std::string> names;
        ReadHotKeyTable(HotKeyKindTable(k.nKind), kHotButtonKeyChars - 1, &names);
        for (const std::string& s : names) SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
}

void AddListEntry(HWND hList, const char* pszShown, int nSlot) {
    LRESULT n = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszShown));
    if (n >= 0) SendMessageA(hList, LB_SETITEMDATA, static_cast<WPARAM>(n), nSlot);
}

void OnInit(HWND hWnd, MultiKeyView* s) {
    vwSetViewUserPtr(vwGetView(hWnd), s);
    FillKeyLists(hWnd);
    HWND hList = GetDlgItem(hWnd, IDC_MHK_LIST);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    memset(s->aszWork, 0, sizeof s->aszWork);
    for (int i = 0; i < kHotButtonKeys; ++i) {
        lstrcpynA(s->aszWork[i], s->pRec->aszKey[i], kHotButtonKeyChars);
        if (!s->aszWork[i][0]) continue;
        char szShown[40];
        MultiKeyDisplayText(s->aszWork[i], szShown, sizeof szShown);
        AddListEntry(hList, szShown, i);
    }
    char szCaption[64];
    snprintf(szCaption, sizeof szCaption, "Hot Button Multi-HotKey Setup - Button #%d", s->nButton);
    SetWindowTextA(hWnd, szCaption);
}

// A choice in one key list clears the other four, so Add takes the key just chosen.
void OnKeyListChoice(HWND hWnd, int nId) {
    for (const KeyListRec& k : kKeyLists)
        if (k.nId != nId) SendDlgItemMessageA(hWnd, k.nId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void OnOk(HWND hWnd, MultiKeyView* s) {
    tdHotButtonRec* r = s->pRec;
    memset(r->aszKey, 0, sizeof r->aszKey);
    uint32_t n = 0;
    for (int i = 0; i < kHotButtonKeys; ++i)
        if (s->aszWork[i][0]) lstrcpynA(r->aszKey[n++], s->aszWork[i], kHotButtonKeyChars);
    r->nKeys = n;
    vwEndView(vwGetView(hWnd), 1);
}

void OnCommand(HWND hWnd, int nId, int nCode) {
    MultiKeyView* s = StateOf(hWnd);
    if (!s) return;
    switch (nId) {
    case IDC_MHK_CTRL: case IDC_MHK_CTRL_ALT: case IDC_MHK_CTRL_SHIFT: case IDC_MHK_KEYS: case IDC_MHK_SHIFT:
        if (nCode == CBN_SELCHANGE) OnKeyListChoice(hWnd, nId);
        break;
    case IDC_MHK_ADD: if (nCode == BN_CLICKED) AddMultiHotKey(hWnd); break;
    case IDC_MHK_REMOVE: if (nCode == BN_CLICKED) RemoveMultiHotKey(hWnd); break;
    case IDC_MHK_LIST: if (nCode == LBN_DBLCLK) RemoveMultiHotKey(hWnd); break;
    case IDOK: OnOk(hWnd, s); break;
    case IDCANCEL: vwEndView(vwGetView(hWnd), 2); break;
    default: break;
    }
}

LRESULT CALLBACK MultiHotKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: OnInit(hWnd, reinterpret_cast<MultiKeyView*>(lParam)); break;
    case WM_COMMAND: OnCommand(hWnd, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CLOSE: vwEndView(vwGetView(hWnd), 2); return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

bool LoadHotButtons() {
    memset(&HotButtons, 0, sizeof HotButtons);
    TdFile f;
    if (!f.OpenRead(kHotButtonFile, true)) return false;
    tdHotButtonTable t;
    memset(&t, 0, sizeof t);
    int n = f.Read(&t, sizeof t);
    f.Close();
    if (n != static_cast<int>(sizeof t)) {
        LogEvent("%s: %d of %d bytes; the hot buttons start empty", kHotButtonFile, n, static_cast<int>(sizeof t));
        return false;
    }
    for (int i = 0; i < kHotButtons; ++i) {
        if (HotButtonRecValid(t.aButton[i])) continue;
        LogEvent("%s: the list of hot button %d is damaged and reads empty", kHotButtonFile, i + 1);
        memset(&t.aButton[i], 0, sizeof t.aButton[i]);
    }
    HotButtons = t;
    return true;
}

bool SaveHotButtons() {
    TdFile f;
    bool bOk = f.OpenWrite(kHotButtonFile, true) && f.Write(&HotButtons, sizeof HotButtons) == static_cast<int>(sizeof HotButtons);
    bOk = f.IsOpen() ? f.Commit() && bOk : false;
    if (!bOk) LogEvent("%s could not be written; the old file is kept", kHotButtonFile);
    return bOk;
}

void MultiKeyDisplayText(const char* pszKey, char* pszOut, int cchOut) {
    if (!pszOut || cchOut <= 0) return;
    pszOut[0] = 0;
    if (!pszKey) return;
    for (const KeyListRec& k : kKeyLists) {
        const char* pszPrefix = HotKeyKindPrefix(k.nKind);
        size_t cch = strlen(pszPrefix);
        if (strncmp(pszKey, pszPrefix, cch) == 0) {
            snprintf(pszOut, static_cast<size_t>(cchOut), k.pszShown, pszKey + cch);
            return;
        }
    }
    lstrcpynA(pszOut, pszKey, cchOut);
}

void UpdateHotButtonFlag(int nButton) {
    if (nButton < 1 || nButton > 6) return;
    uint8_t bit = static_cast<uint8_t>(1u << (nButton - 1));
    if (HotButtons.aButton[nButton - 1].aszKey[0][0]) HotButtons.abFlags[0] |= bit;
    else HotButtons.abFlags[0] &= static_cast<uint8_t>(~bit);
}

int ShowMultiHotKeySetup(HWND hOwner, int nButton, tdHotButtonRec* pRec) {
    if (!pRec) return 0;
    MultiKeyView state;
    memset(&state, 0, sizeof state);
    state.pRec = pRec;
    state.nButton = nButton;
    KdView hView = OpenModalView(g_Host.hInstance, IDD_MULTI_HOTKEY, hOwner, MultiHotKeyProc, &state);
    if (!hView) return 0;
    return ShowViewModal(hView, 1);
}

int EditHotButtonList(HWND hOwner, int nButton) {
    if (nButton < 1 || nButton > kHotButtons) return 0;
    int nCode = ShowMultiHotKeySetup(hOwner, nButton, &HotButtons.aButton[nButton - 1]);
    if (nCode == 1) {
        UpdateHotButtonFlag(nButton);
        SaveHotButtons();
    }
    return nCode;
}

void AddMultiHotKey(HWND hWnd) {
    MultiKeyView* s = StateOf(hWnd);
    HWND hList = GetDlgItem(hWnd, IDC_MHK_LIST);
    if (!s || !hList) return;
    if (SendMessageA(hList, LB_GETCOUNT, 0, 0) >= kHotButtonKeys) {
        ShowMessageBox(hWnd, "Can't have more than 10(ten) keys assigned to a Button!", "Multi-HotKey Error",
                       MB_OK | MB_ICONERROR);
        return;
    }
    char szKey[kHotButtonKeyChars] = "", szShown[40] = "";
    for (const KeyListRec& k : kKeyLists) {
        char szName[kHotButtonKeyChars] = "";
        GetDlgItemTextA(hWnd, k.nId, szName, sizeof szName);
        if (!szName[0]) continue;
        snprintf(szKey, sizeof szKey, "%s%s", HotKeyKindPrefix(k.nKind), szName);
        snprintf(szShown, sizeof szShown, k.pszShown, szName);
    }
    if (!szKey[0]) return;
    // A key whose display text begins an entry already listed is taken as present (so CTRL+F1
    // is not added beside CTRL+F10): the lists never hold one key twice.
    int nCount = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    size_t cchShown = strlen(szShown);
    for (int i = 0; i < nCount; ++i) {
        char szEntry[64] = "";
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof szEntry)) continue;
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(szEntry));
        if (_strnicmp(szEntry, szShown, cchShown) == 0) return;
    }
    for (int i = 0; i < kHotButtonKeys; ++i) {
        if (s->aszWork[i][0]) continue;
        lstrcpynA(s->aszWork[i], szKey, kHotButtonKeyChars);
        AddListEntry(hList, szShown, i);
        return;
    }
}

void RemoveMultiHotKey(HWND hWnd) {
    MultiKeyView* s = StateOf(hWnd);
    HWND hList = GetDlgItem(hWnd, IDC_MHK_LIST);
    if (!s || !hList) return;
    LRESULT n = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (n < 0) return;
    LRESULT nSlot = SendMessageA(hList, LB_GETITEMDATA, static_cast<WPARAM>(n), 0);
    SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(n), 0);
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    if (nSlot >= 0 && nSlot < kHotButtonKeys) memset(s->aszWork[nSlot], 0, kHotButtonKeyChars);
}
