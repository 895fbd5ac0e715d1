// The scan dialogs.
#include "news/ScanDialogs.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "level2/ScanIndicators.h"
#include "news/ScanPages.h"
#include "news/ScanningWindow.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Shared by the dialogs of this file. A view that cannot be opened gives 0, the same result as one
// ended with 0, so callers treat both as nothing chosen and need no second message.
int RunView(HWND hParent, int nView, WNDPROC pfn, void* pData, int nCentre)
{
    KdView v = OpenModalView(g_Host.hInstance, nView, hParent, pfn, pData);
    if (!v) {
        ShowMessageBox(hParent, "Unable to Display View", "System Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    return ShowViewModal(v, nCentre);
}

void EndView(HWND hWnd, int nCode) { vwEndView(vwGetView(hWnd), nCode); }

// ---- Create New Scan List

LRESULT CALLBACK NewScanPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG) {
        SendDlgItemMessageA(hWnd, IDC_SCAN_NEW_NAME, EM_LIMITTEXT, SCAN_PAGE_NAME_CHARS, 0);
        SendDlgItemMessageA(hWnd, IDC_SCAN_NEW_DESCRIPTION, EM_LIMITTEXT, SCAN_PAGE_DESCRIPTION_CHARS, 0);
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char szName[81] = "", szDescription[81] = "";
        // The count GetDlgItemTextA takes includes the terminating zero, hence one more than the
        // limit set on the edit field.
        GetDlgItemTextA(hWnd, IDC_SCAN_NEW_NAME, szName, SCAN_PAGE_NAME_CHARS + 1);
        GetDlgItemTextA(hWnd, IDC_SCAN_NEW_DESCRIPTION, szDescription, SCAN_PAGE_DESCRIPTION_CHARS + 1);
        if (!szName[0])
            return TRUE;
        // CreateScanPage shows its own message for a refused or taken name. The dialog ends only
        // on success, so the user can type another name.
        if (CreateScanPage(szName, szDescription))
            EndView(hWnd, 1);
        return TRUE;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- Existing Scan Names

bool ChosenFile(HWND hWnd, char* sz, int cch)
{
    // LB_GETCURSEL gives -1 with no selection. LB_GETTEXTLEN leaves out the terminating zero, so a
    // text of exactly cch characters is refused too. Both cases leave sz empty, which
    // ExistingScansProc tests to tell them from a name that was read but refused.
    HWND hList = GetDlgItem(hWnd, IDC_SCAN_FILES);
    int i = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
    sz[0] = 0;
    if (i < 0 || SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= cch)
        return false;
    SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
    return sz[0] != 0;
}

LRESULT CALLBACK ExistingScansProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG) {
        FillListWithFiles(GetDlgItem(hWnd, IDC_SCAN_FILES), "*.scn");
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char sz[MAX_PATH];
        // Three outcomes: an accepted name ends the dialog with 1, no selection ends it with 0,
        // and a name ChooseExistingScanPage refuses (it has shown its message by then) keeps the
        // dialog open.
        if (ChosenFile(hWnd, sz, sizeof sz) && ChooseExistingScanPage(sz))
            EndView(hWnd, 1);
        else if (!sz[0])
            EndView(hWnd, 0);
        return TRUE;
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDC_SCAN_DELETE_FILE) {
        char sz[MAX_PATH];
        if (ChosenFile(hWnd, sz, sizeof sz) && IsBareFileName(sz) &&
            MessageBoxA(nullptr, "Delete File Permanently", sz, MB_YESNO | MB_ICONERROR | MB_TASKMODAL) == IDYES) {
            DeleteFileA(sz);
            HWND hList = GetDlgItem(hWnd, IDC_SCAN_FILES);
            // The list loses its selection along with the deleted row, so the first row is
            // selected next; on an emptied list that request has no effect.
            SendMessageA(hList, LB_DELETESTRING, SendMessageA(hList, LB_GETCURSEL, 0, 0), 0);
            SendMessageA(hList, LB_SETCURSEL, 0, 0);
        }
        return TRUE;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- Scans

void Refill(HWND hWnd, int nSelect)
{
    // Rows stand in slot order, one for each used slot, and UsedScanSlot turns a row number back
    // into a slot by the same count. Any change to the slots must therefore be followed by a
    // refill, or rows and slots no longer match.
    HWND hList = GetDlgItem(hWnd, IDC_SCANS_LIST);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (const std::string& s : ScanListLines(g_pfnScanFormats ? g_pfnScanFormats() : nullptr))
        SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)s.c_str());
    SendMessageA(hList, LB_SETCURSEL, nSelect, 0);
}

int SelectedLine(HWND hWnd) { return (int)SendDlgItemMessageA(hWnd, IDC_SCANS_LIST, LB_GETCURSEL, 0, 0); }

// The criterion dialogs edit catalog records, not page slots. The slot is therefore copied into
// the catalog record of its kind, edited there and copied back; after a cancel the same values
// come back. The kind is a valid index because loading drops unknown kinds and AddScanSlot refuses
// them.
void Customize(HWND hWnd)
{
    int i = SelectedLine(hWnd);
    int s = i >= 0 ? UsedScanSlot(i) : -1;
    if (s < 0) {
        ShowMessageBox(hWnd, "Select an item to customize by clicking on it in the Listbox", "Information",
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    int kind = g_ScanSlots[s].nKind;
    g_ScanCatalog[kind] = g_ScanSlots[s];
    OpenScanCriterion(hWnd, kind);
    g_ScanSlots[s] = g_ScanCatalog[kind];
    // This must follow the copy back: the slot needs its nUsed of 1 to stay occupied, while the
    // catalog record is not a page slot.
    g_ScanCatalog[kind].nUsed = 0;
    Refill(hWnd, i);
}

void OnScansCommand(HWND hWnd, int id)
{
    switch (id) {
    case IDC_SCANS_ADD: OpenScanList(hWnd); break;
    case IDC_SCANS_DELETE: {
        int i = SelectedLine(hWnd);
        // DeleteScanLine returns the row to select afterwards, or -1 when there was nothing to
        // delete, so one test covers both a missing selection and a missing slot.
        int next = i >= 0 ? DeleteScanLine(i) : -1;
        if (next < 0)
            ShowMessageBox(hWnd, "Select an item to delete by clicking on it in the Listbox", "Deletion Error",
                           MB_OK | MB_ICONERROR);
        else
            Refill(hWnd, next);
        break;
    }
    case IDC_SCANS_CUSTOMIZE: Customize(hWnd); break;
    case IDC_SCANS_SCAN:
        // Cleared before the run, so that a 1 left by an earlier scan cannot end this dialog.
        g_bScanChartResults = 0;
        if (SelectedLine(hWnd) < 0) {
            ShowMessageBox(hWnd, "Please select a Scan Criteria by clicking on Add button", "Information",
                           MB_OK | MB_ICONINFORMATION);
            break;
        }
        OpenScanning(hWnd);
        if (g_bScanChartResults)
            EndView(hWnd, 1);
        break;
    default: break;
    }
}

LRESULT CALLBACK ScansProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: {
        // Loading comes first: it fills the slots that Refill lists.
        LoadScanPageSlots();
        Refill(hWnd, 0);
        SetWindowTextA(hWnd, ScanPageCaption().c_str());
        break;
    }
    // ScanListProc sends this once for each name picked, with the kind in wParam. SendMessageA
    // waits for the answer, so each kind is in its slot before the next arrives.
    case UM_SCAN_ADD:
        if (!AddScanSlot((int)wParam))
            ShowMessageBox(hWnd, "Max number of Scans reached. All items may not have been added", "Information",
                           MB_OK | MB_ICONINFORMATION);
        Refill(hWnd, 0);
        return TRUE;
    case UM_SCAN_REFILL: Refill(hWnd, 0); return TRUE;
    case WM_COMMAND: OnScansCommand(hWnd, LOWORD(wParam)); break;
    // Saving on destruction covers every way of closing the dialog, so additions, deletions and
    // customized values are written without a separate save step, and closing does not discard
    // them.
    case WM_DESTROY: SaveScanPage(); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- Scan List

HWND s_hScans;  // the Scans dialog the running Scan List adds to (one modal view at a time)

LRESULT CALLBACK ScanListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HWND hScans = s_hScans;
    if (uMsg == WM_INITDIALOG) {
        HWND hList = GetDlgItem(hWnd, IDC_SCAN_FILES);
        char** names = ScanNameTable();
        for (int k = 0; k < SCAN_KINDS && names; k++)
            SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)names[k]);
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK && ScanNameTable() && hScans) {
        char** names = ScanNameTable();
        HWND hList = GetDlgItem(hWnd, IDC_SCAN_FILES);
        int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n && i < SCAN_KINDS; i++) {
            // LB_GETSEL is positive for a selected row, 0 for an unselected one and negative on an
            // error; the last two are skipped alike.
            if (SendMessageA(hList, LB_GETSEL, i, 0) <= 0)
                continue;
            char sz[128] = "";
            // LB_GETTEXT takes no buffer size, so the length has to be checked before the text is
            // fetched.
            if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= (LRESULT)sizeof sz)
                continue;
            SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
            // The kind is found by its name rather than taken from the row number, so the result
            // does not depend on the order in which the list box keeps its rows. For equal names
            // the lowest kind wins.
            for (int k = 0; k < SCAN_KINDS; k++)
                if (strcmp(names[k], sz) == 0) {
                    SendMessageA(hScans, UM_SCAN_ADD, k, 0);
                    break;
                }
        }
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- criterion dialogs

struct CriterionDialog {
    int nKind;
};
int s_nCriterionKind;  // one modal view at a time

// The order matters: the box at index i shows and sets parameter i + 1 of the catalog record.
const int kFields[3] = {IDC_SCAN_FIELD1, IDC_SCAN_FIELD2, IDC_SCAN_FIELD3};

LRESULT CALLBACK CriterionProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int kind = s_nCriterionKind;
    if (uMsg == WM_INITDIALOG) {
        const char* pszCaption = ScanDialogCaption(kind);
        if (pszCaption[0])
            SetWindowTextA(hWnd, pszCaption);
        const ScanCriterion& c = g_ScanCatalog[kind];
        const int values[3] = {c.nP1, c.nP2, c.nP3};
        // The criterion views do not all have three boxes, so absent ones are passed over. A box
        // without a rule gets no length limit.
        for (int i = 0; i < 3; i++)
            if (HWND h = GetDlgItem(hWnd, kFields[i])) {
                if (const ScanFieldRule* r = ScanFieldRuleOf(ScanDialogView(kind), kFields[i]))
                    SendMessageA(h, EM_LIMITTEXT, (WPARAM)r->nDigits, 0);
                SetDlgItemInt(hWnd, kFields[i], (UINT)values[i], TRUE);
            }
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        double fields[3];
        int n = 0;
        // Reading stops at the first absent box, so a view's boxes must be present from the first
        // on without a gap.
        for (int i = 0; i < 3 && GetDlgItem(hWnd, kFields[i]); i++) {
            char sz[32] = "";
            GetDlgItemTextA(hWnd, kFields[i], sz, sizeof sz);
            // atof gives 0 for an empty or non-numeric text, so such a box passes only where its
            // rule admits 0.
            fields[n] = atof(sz);
            // A value outside its field's range is refused as the kit refuses a field: a beep,
            // the field focused with its text selected, and the dialog stays open.
            if (!ScanFieldValueAllowed(ScanFieldRuleOf(ScanDialogView(kind), kFields[i]), fields[n])) {
                MessageBeep(MB_ICONEXCLAMATION);
                HWND h = GetDlgItem(hWnd, kFields[i]);
                SetFocus(h);
                SendMessageA(h, EM_SETSEL, 0, -1);
                // Nothing has been stored yet at this point: the catalog record changes only after
                // all the boxes have passed.
                return TRUE;
            }
            n++;
        }
        StoreScanDialogFields(kind, fields, n);
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

char** (*g_pfnScanFormats)();

int OpenNewScanPage(HWND hParent) { return RunView(hParent, IDD_SCAN_NEW, NewScanPageProc, nullptr, 1) == 1; }

int OpenExistingScans(HWND hParent) { return RunView(hParent, IDD_SCAN_EXISTING, ExistingScansProc, nullptr, 1) == 1; }

int OpenScans(HWND hParent) { return RunView(hParent, IDD_SCANS, ScansProc, nullptr, 1); }

int OpenScanList(HWND hScans)
{
    KdView v = OpenModalView(g_Host.hInstance, IDD_SCAN_LIST, hScans, ScanListProc, nullptr);
    if (!v) {
        ShowMessageBox(hScans, "Unable to Display View", "System Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    // ScanListProc adds the picked kinds only while this is set, and it is cleared as soon as the
    // modal run is over.
    s_hScans = hScans;
    int r = ShowViewModal(v, 1);
    s_hScans = nullptr;
    return r;
}

int OpenScanCriterion(HWND hParent, int nKind)
{
    // A view of 0 also screens out kinds outside 0 to 35, so the catalog index below is in range.
    int view = ScanDialogView(nKind);
    if (!view)
        return 0;
    if (view == 5127) {
        // The three-parameter dialog edits the scan indicators' table: the catalog record goes
        // through it.
        ScanCriterion& c = g_ScanCatalog[nKind];
        tdScanIndicatorEntry& e = ScanIndicatorTable[nKind];
        e.anParam[0] = c.nP1;
        e.anParam[1] = c.nP2;
        e.anParam[2] = c.nP3;
        int r = ShowScanIndicatorDialog(hParent, nKind);
        // Any other end code leaves the catalog record as it was.
        if (r == 1) {
            c.nP1 = e.anParam[0];
            c.nP2 = e.anParam[1];
            c.nP3 = e.anParam[2];
        }
        return r;
    }
    // Must be set before the view opens, since CriterionProc reads it for each message,
    // WM_INITDIALOG included.
    s_nCriterionKind = nKind;
    return RunView(hParent, view, CriterionProc, nullptr, 0);
}

int RunChartScanCommand(HWND hParent, int nCommand)
{
    // This step only settles the page's name in g_ScanPage, and for a new page writes an empty
    // file. OpenScans then loads the slots from the file of that name.
    int chosen = nCommand == 5122 ? OpenNewScanPage(hParent) : OpenExistingScans(hParent);
    if (chosen != 1)
        return 0;
    g_bScanChartResults = 0;
    int end = OpenScans(hParent);
    return end != 0 || g_bScanChartResults;
}
