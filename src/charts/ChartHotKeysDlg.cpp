// The chart hot keys dialog (view 7101): a key chosen from one of five key lists, the actions it
// runs ticked, and the key saved into "charts.ctl" under the text the chart windows build for
// the same key press; "Active Keys" lists every defined key in the kit's text editor.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

#include "charts/ChartDialogs.h"
#include "charts/ChartHotKeys.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

namespace {

// The five key lists: combo, table file, the prefix of the stored key text and of the text the
// report shows.
struct KeyList {
    // pszStored has to equal the prefix DescribeChartKey gives for the same modifiers, or a saved
    // key is never found when pressed. Ctrl+Shift+F5 is stored as "+SFTF5" but reported as
    // "CTL+SFT+F5".
    int nCombo;
    const char* pszFile;
    const char* pszStored;
    const char* pszShown;
};
const KeyList kKeyLists[5] = {
    {IDC_HK_CTRL, "Ctrlch.tab", "CTL-", "CTL-"},
    {IDC_HK_CTRLALT, "CtrlAltch.tab", "+ALT", "CTL+ALT+"},
    {IDC_HK_CTRLSFT, "CtrlSftch.tab", "+SFT", "CTL+SFT+"},
    {IDC_HK_KEYS, "Keysch.tab", "+000", ""},
    {IDC_HK_SHIFT, "Shiftch.tab", "SFT+", "SHIFT+"},
};
// One for each value of ChartHotKeyAction, 0 to 24.
const int kActions = 25;
// Both the dialog and the report cut names to this length, so that they look up the same record.
const int kKeyNameChars = 9;

// The groups of actions of which one at most is ticked (0 ends a group).
const int kGroups[][8] = {
    {7048, 7049, 7050, 7051, 0}, {7052, 7053, 0}, {7054, 7055, 0}, {7056, 7057, 0},
    {7059, 7060, 7061, 7062, 7064, 7065, 7066, 0}, {7067, 7068, 0}, {7069, 7070, 7071, 7072, 0},
};


// Ties a control to its word in auAction: the check boxes' ids must run in the order of
// ChartHotKeyAction.
int ActionId(int i) { return IDC_HK_FIRST_ACTION + i; }

bool Ticked(HWND hWnd, int nId) { return IsDlgButtonChecked(hWnd, nId) == BST_CHECKED; }

void EnableIntraday(HWND hWnd, bool bOn) {
    EnableWindow(GetDlgItem(hWnd, IDC_HK_MINUTES), bOn);
    EnableWindow(GetDlgItem(hWnd, IDC_HK_PREPOST), bOn);
}

// BM_SETCHECK sends no click notification, so OnActionClicked does not run here and the minutes
// and pre/post fields have to be enabled or disabled at the end.
void ShowChartHotKeyRec(HWND hWnd, const ChartHotKeyRec& r) {
    for (int i = 0; i < kActions; ++i)
        if (HWND h = GetDlgItem(hWnd, ActionId(i))) SendMessageA(h, BM_SETCHECK, r.auAction[i] == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    bool bIntraday = Ticked(hWnd, IDC_HK_INTRADAY);
    if (bIntraday) SetDlgItemInt(hWnd, IDC_HK_MINUTES, r.uMinutes, FALSE);
    else SetDlgItemTextA(hWnd, IDC_HK_MINUTES, "");
    EnableIntraday(hWnd, bIntraday);
}

// A combo's chosen key name (up to 9 characters), "" for none.
void ChosenName(HWND hWnd, int nCombo, char* psz) {
    psz[0] = 0;
    HWND h = GetDlgItem(hWnd, nCombo);
    int n = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
    // The length is asked first because CB_GETLBTEXT takes no buffer size: 63 characters and the
    // terminator just fill sz. A negative index means that nothing is chosen.
    if (n < 0 || SendMessageA(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(n), 0) > 63) return;
    char sz[64] = "";
    SendMessageA(h, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
    lstrcpynA(psz, sz, kKeyNameChars + 1);
}

// Clearing the other four lists leaves one chosen key at most, which SaveKey relies on.
// CB_SETCURSEL sends no CBN_SELCHANGE, so this does not call itself again.
void OnKeyChosen(HWND hWnd, int nList) {
    for (int i = 0; i < 5; ++i)
        if (i != nList) SendDlgItemMessageA(hWnd, kKeyLists[i].nCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    char szName[kKeyNameChars + 1], szKey[32];
    ChosenName(hWnd, kKeyLists[nList].nCombo, szName);
    snprintf(szKey, sizeof szKey, "%s%s", kKeyLists[nList].pszStored, szName);
    ChartHotKeyRec r;
    memset(&r, 0, sizeof r);
    // A key without a readable record is shown with no action ticked.
    if (LoadChartHotKey(&r, 0, szKey) != static_cast<int>(sizeof r)) memset(&r, 0, sizeof r);
    ShowChartHotKeyRec(hWnd, r);
}

// Makes the check boxes of a group exclusive while still letting the trader untick the last one,
// which radio buttons would not allow.
void OnActionClicked(HWND hWnd, int nId) {
    // Pre/post goes along with intraday instead of competing with it, so its click changes no
    // other box.
    if (nId == IDC_HK_PREPOST) return;
    for (const auto& g : kGroups) {
        bool bIn = false;
        for (int k = 0; g[k]; ++k) bIn |= g[k] == nId;
        if (!bIn) continue;
        if (Ticked(hWnd, nId))
            for (int k = 0; g[k]; ++k)
                if (g[k] != nId) CheckDlgButton(hWnd, g[k], BST_UNCHECKED);
        // This group holds the periods. If intraday was ticked and another period is clicked, the
        // loop above has already unticked intraday; here pre/post is unticked and both intraday
        // fields are disabled.
        if (g[0] == 7059) {
            bool bIntraday = nId == IDC_HK_INTRADAY && Ticked(hWnd, nId);
            if (!bIntraday) CheckDlgButton(hWnd, IDC_HK_PREPOST, BST_UNCHECKED);
            EnableIntraday(hWnd, bIntraday);
        }
    }
}

// Collects the ticks into a fresh record and saves it under the first list with a chosen name.
// With no key chosen nothing is written. The minutes stay 0 unless intraday is ticked.
void SaveKey(HWND hWnd) {
    ChartHotKeyRec r;
    memset(&r, 0, sizeof r);
    for (int i = 0; i < kActions; ++i) r.auAction[i] = Ticked(hWnd, ActionId(i)) ? 1 : 0;
    if (Ticked(hWnd, IDC_HK_INTRADAY)) {
        char sz[16] = "";
        GetDlgItemTextA(hWnd, IDC_HK_MINUTES, sz, sizeof sz);
        // Bars of at least one minute: nothing, 0 or a negative number is one minute.
        int n = atoi(sz);
        // atoi gives 0 for text without a leading number, so "abc" is stored as 1 and "15" as 15.
        r.uMinutes = static_cast<uint32_t>(n < 1 ? 1 : n);
    }
    for (const KeyList& k : kKeyLists) {
        char szName[kKeyNameChars + 1], szKey[32];
        ChosenName(hWnd, k.nCombo, szName);
        if (!szName[0]) continue;
        snprintf(szKey, sizeof szKey, "%s%s", k.pszStored, szName);
        SaveChartHotKey(&r, 0, szKey);
        return;
    }
}

// The key's record is not deleted but overwritten with one that has no action. HotKeyRecHasAction
// is then false for it, and the report leaves it out.
void RemoveKey(HWND hWnd) {
    for (int i = 0; i < kActions; ++i)
        if (HWND h = GetDlgItem(hWnd, ActionId(i))) SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
    SetDlgItemTextA(hWnd, IDC_HK_MINUTES, "");
    SaveKey(hWnd);
}

// A list whose table file is missing is left as the view made it.
void FillKeyLists(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    for (const KeyList& k : kKeyLists)
        if (v && GetFileAttributesA(k.pszFile) != INVALID_FILE_ATTRIBUTES) vwSetFieldTableFile(v, k.nCombo, k.pszFile);
}

LRESULT CALLBACK ChartHotKeysProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        // The default handling comes first, so the lists are filled and the fields disabled on a
        // view that is already set up.
        DefViewProc(hWnd, uMsg, wParam, lParam);
        FillKeyLists(hWnd);
        EnableIntraday(hWnd, false);
        return 1;
    case WM_COMMAND: {
        const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        for (int i = 0; i < 5; ++i)
            if (nId == kKeyLists[i].nCombo && nCode == CBN_SELCHANGE) {
                OnKeyChosen(hWnd, i);
                return 0;
            }
        if (nId >= IDC_HK_FIRST_ACTION && nId <= IDC_HK_LAST_ACTION && nCode == BN_CLICKED) {
            OnActionClicked(hWnd, nId);
            return 0;
        }
        switch (nId) {
        case IDC_HK_SAVE: SaveKey(hWnd); return 0;
        case IDC_HK_REMOVE: RemoveKey(hWnd); return 0;
        case IDC_HK_ACTIVE: ShowActiveChartHotKeys(hWnd); return 0;
        }
        break;
    }
    }
    // Whatever is not answered above, OK and Cancel included, is left to the view kit.
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// Goes through the table files rather than the store, so a stored key whose name is in none of the
// five files is not listed. A missing table file is skipped.
bool WriteChartHotKeyReport(const char* pszPath, HWND hCaptions) {
    DeleteFileA(pszPath);
    // Binary mode writes the line ends as a bare line feed.
    FILE* f = fopen(pszPath, "wb");
    if (!f) return false;
    fputs("----------- HotKeys -----------\n", f);
    for (const KeyList& k : kKeyLists) {
        FILE* t = fopen(k.pszFile, "rb");
        if (!t) continue;
        char szLine[256];
        while (fgets(szLine, sizeof szLine, t)) {
            // The name is the line without its line end, the last line's too.
            szLine[strcspn(szLine, "\r\n")] = 0;
            szLine[kKeyNameChars] = 0;
            if (!szLine[0]) continue;
            char szKey[32];
            snprintf(szKey, sizeof szKey, "%s%s", k.pszStored, szLine);
            ChartHotKeyRec r;
            memset(&r, 0, sizeof r);
            if (LoadChartHotKey(&r, 0, szKey) != static_cast<int>(sizeof r) || !HotKeyRecHasAction(r)) continue;
            fprintf(f, "%s%s", k.pszShown, szLine);
            for (int i = 0; i < kActions; ++i) {
                // Values other than 1 are skipped, as the dialog shows them unticked. A Ctrl+A
                // record for 5-minute bars gives "CTL-A,", the box's caption and " - 5". Without a
                // caption window the captions are empty but the commas remain.
                if (r.auAction[i] != 1) continue;
                char szCaption[64] = "";
                if (HWND h = hCaptions ? GetDlgItem(hCaptions, ActionId(i)) : nullptr) GetWindowTextA(h, szCaption, sizeof szCaption);
                fprintf(f, ",%s", szCaption);
                if (ActionId(i) == IDC_HK_INTRADAY) fprintf(f, " - %u", static_cast<unsigned>(r.uMinutes));
            }
            fputc('\n', f);
        }
        fclose(t);
    }
    // fclose writes out what is still buffered, so a full disk may show only here.
    bool bOk = fclose(f) == 0;
    return bOk;
}

// The dialog is passed as the source of the action captions. The editor is opened on the frame, or
// on the dialog when the host has no frame.
HWND ShowActiveChartHotKeys(HWND hDialog) {
    if (!WriteChartHotKeyReport("temp.txt", hDialog)) return nullptr;
    return vwEditFile(g_Host.hFrame ? g_Host.hFrame : hDialog, "temp.txt", "*.txt", CW_USEDEFAULT, CW_USEDEFAULT, 420, 300, 0);
}

int OpenChartHotKeys(HWND hParent) {
    KdView v = OpenModalView(ViewResourceModule(), IDD_CHART_HOTKEYS, hParent, ChartHotKeysProc, nullptr);
    if (!v) return 0;
    int n = RunViewModal(v, 1);
    // A negative result means the view could not be run; it is reported and turned into 0, the
    // same value as for a view that could not be made.
    if (n < 0) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 0;
    }
    return n;
}

int ShowChartHotKeysDialog(HWND hWnd) { return OpenChartHotKeys(hWnd); }
