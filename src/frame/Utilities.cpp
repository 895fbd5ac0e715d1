// The frame's small views: "Away / Adjust Order", "Utilities", "Internet Browser", and the
// research service page in the default browser.
#include "frame/Utilities.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "toolkit/Wrappers.h"
#include "viewkit.h"
#include "../../resources/resource_ids.h"
#include "../../resources/about_ids.h"

namespace {

// Runs three small modal views and starts outside programs. RunFrameView opens each view with its
// window procedure, and the procedures keep their working data in file-wide statics, so a view
// must not be opened twice at once. Programs start through g_pfnStartProgram, which is this
// function unless it is replaced; it returns a process handle that the caller has to close, or
// null on failure. Addresses from the browser view and from the research file both go through
// OpenAddressInBrowser, which checks them before anything is started.
HANDLE StartProgramProcess(const char* pszProgram, char* pszCommandLine) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(pszProgram, pszCommandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    // Callers get only the process handle, so the thread handle has to be closed here.
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Trailing blanks, tabs and line ends removed.
void TrimRight(char* psz) {
    size_t n = strlen(psz);
    while (n > 0 && strchr(" \t\r\n", psz[n - 1])) psz[--n] = 0;
}

// Runs a view of the frame modally. bStringError: the failure box is string-table texts 5424
// and 5418, otherwise "Unable to display view". 0 when it could not be shown.
int RunFrameView(HWND hParent, int nViewId, WNDPROC pfnProc, bool bStringError) {
    KdView hView = OpenModalView(g_hInst, nViewId, hParent, pfnProc, nullptr);
    // A view that did not open because another modal window is up gives 0 without a box; otherwise
    // -1 leads to the error box, and the caller gets 0 as well.
    int nCode = hView ? RunViewModal(hView, 1) : (IsModalWindowUp() ? 0 : -1);
    if (nCode != -1) return nCode;
    if (bStringError) ShowResourceError(nullptr, 5424, 5418);
    else ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
    return 0;
}

// ---- "Away / Adjust Order" ----

// The commission field takes numbers only.
struct CommissionEdit final : CNumEditCtrl {
    explicit CommissionEdit(HWND hWnd) : CNumEditCtrl(hWnd, true) {}
};

// The data of the one running commission view, through which its procedure reaches the caller.
// pRec belongs to the caller; pEdit is made in OnCommissionInit and deleted on WM_DESTROY.
struct CommissionRun {
    long nQuantity = 0;
    tdAwayOrderRec* pRec = nullptr;
    CommissionEdit* pEdit = nullptr;
};
CommissionRun s_commission;

void OnCommissionInit(HWND hDlg) {
    // The caller need not clear the record, and a commission field left empty gives a commission
    // of 0.
    memset(s_commission.pRec, 0, sizeof *s_commission.pRec);
    CheckDlgButton(hDlg, IDC_COMMISSION_CLEARING, BST_CHECKED);
    CheckRadioButton(hDlg, IDC_COMMISSION_TOTAL, IDC_COMMISSION_PER_SHARE, IDC_COMMISSION_TOTAL);
    HWND hCombo = GetDlgItem(hDlg, IDC_COMMISSION_BD);
    SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("<NONE>"));
    // Without the file the box offers "<NONE>" alone.
    if (FILE* f = fopen("BDList.txt", "rb")) {
        char sz[256];
        while (fgets(sz, sizeof sz, f)) {
            sz[strcspn(sz, "\r\n")] = 0;
            // Cuts the line to seven characters, which is what OnCommissionSend can store in 8
            // bytes with the terminator. A shorter line has ended before this point and does not
            // change.
            sz[7] = 0;
            TrimRight(sz);
            if (sz[0]) SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
        }
        fclose(f);
    }
    SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
    s_commission.pEdit = new CommissionEdit(GetDlgItem(hDlg, IDC_COMMISSION_VALUE));
}

// Stores the commission as a total: 0.01 per share with a quantity of 500 gives 5.00, while an
// amount entered as a total is taken as it stands.
void OnCommissionSend(HWND hDlg) {
    tdAwayOrderRec* p = s_commission.pRec;
    char sz[64] = "";
    GetDlgItemTextA(hDlg, IDC_COMMISSION_VALUE, sz, sizeof sz);
    if (sz[0]) {
        double d = atof(sz);
        if (IsDlgButtonChecked(hDlg, IDC_COMMISSION_PER_SHARE) == BST_CHECKED) d *= static_cast<double>(s_commission.nQuantity);
        p->dCommission = d;
    }
    // The flag is the reverse of the check box: it is set when the box is not checked.
    if (IsDlgButtonChecked(hDlg, IDC_COMMISSION_CLEARING) != BST_CHECKED) p->bFlags |= AWAY_NOT_TO_CLEARING;
    char szBd[64] = "";
    GetDlgItemTextA(hDlg, IDC_COMMISSION_BD, szBd, sizeof szBd);
    // "<NONE>" has six characters, so it fits and is stored as text when it stays selected.
    lstrcpynA(p->szBrokerDealer, szBd, 8);
    if (g_Settings.nInstallType == 6) {
        // toupper takes the value of an unsigned char; a plain char above 127 could be negative.
        for (char* q = p->szBrokerDealer; *q; ++q) *q = static_cast<char>(toupper(static_cast<unsigned char>(*q)));
    }
}

// OK fills the record first and then, like the other messages here, goes on to DefViewProc.
LRESULT CALLBACK CommissionProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: OnCommissionInit(hDlg); break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) OnCommissionSend(hDlg);
        break;
    case WM_DESTROY:
        delete s_commission.pEdit;
        s_commission.pEdit = nullptr;
        break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// ---- "Utilities" ----

HANDLE s_hCalculator = nullptr;
// Icons loaded from files without sharing have to be destroyed by the program, which WM_DESTROY
// does.
HICON s_ahUtilityIcons[2] = {};

void SetButtonIcon(HWND hDlg, int nId, const char* pszFile, HICON* phIcon) {
    *phIcon = static_cast<HICON>(LoadImageA(nullptr, pszFile, IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
    // Without the icon file the button keeps its text, as BS_ICON is set only when there is an
    // image to show.
    if (!*phIcon) return;
    HWND h = GetDlgItem(hDlg, nId);
    SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | BS_ICON);
    SendMessageA(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(*phIcon));
}

void StartCalculator() {
    // A wait of 0 only asks for the state: a timeout means that the process is still running.
    if (s_hCalculator && WaitForSingleObject(s_hCalculator, 0) == WAIT_TIMEOUT) return; // one at a time
    // The old process has ended, so its handle is closed before the new one takes its place. A
    // failed start leaves null, and the next press tries again.
    if (s_hCalculator) CloseHandle(s_hCalculator);
    // The start function takes a writable command line, so this is an array and not a literal.
    char szLine[] = "calc.exe";
    s_hCalculator = g_pfnStartProgram(nullptr, szLine);
}

LRESULT CALLBACK UtilitiesProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        SetButtonIcon(hDlg, IDC_UTILITIES_CALCULATOR, "CALC.ICO", &s_ahUtilityIcons[0]);
        SetButtonIcon(hDlg, IDC_UTILITIES_NOTEPAD, "PP300.ICO", &s_ahUtilityIcons[1]);
        break;
    case WM_COMMAND:
        // Handled here in full; the return keeps the press from DefViewProc.
        if (LOWORD(wParam) == IDC_UTILITIES_CALCULATOR) {
            StartCalculator();
            return 0;
        }
        if (LOWORD(wParam) == IDC_UTILITIES_NOTEPAD) return 0;
        break;
    case WM_DESTROY:
        // Taken by reference, so that the null reaches the array and no destroyed handle stays in
        // it.
        for (HICON& h : s_ahUtilityIcons) {
            if (h) DestroyIcon(h);
            h = nullptr;
        }
        break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// ---- "Internet Browser" ----

struct BrowserRun {
    BrowserEntry aEntries[kBrowserAddresses];
    int nEntries;
};
BrowserRun s_browser;

// The position in the list is used as the index into aEntries, so the list has to keep the order
// in which OnBrowserInit added the addresses. With nothing selected the index is LB_ERR, -1, which
// the range test refuses.
void ShowBrowserEntry(HWND hDlg, int nIndex) {
    if (nIndex < 0 || nIndex >= s_browser.nEntries) return;
    SetDlgItemTextA(hDlg, IDC_BROWSER_DESCRIPTION, s_browser.aEntries[nIndex].szDescription);
    SetDlgItemTextA(hDlg, IDC_BROWSER_ADDRESS, s_browser.aEntries[nIndex].szAddress);
}

void OnBrowserInit(HWND hDlg) {
    s_browser.nEntries = ReadBrowserList("banner1.bat", s_browser.aEntries, kBrowserAddresses);
    HWND hList = GetDlgItem(hDlg, IDC_BROWSER_LIST);
    // 256 characters and the terminator fill the buffer that BrowserProc reads the address into.
    SendDlgItemMessageA(hDlg, IDC_BROWSER_ADDRESS, EM_LIMITTEXT, 256, 0);
    for (int i = 0; i < s_browser.nEntries; ++i)
        SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s_browser.aEntries[i].szAddress));
    if (s_browser.nEntries > 0) {
        SendMessageA(hList, LB_SETCURSEL, 0, 0);
        ShowBrowserEntry(hDlg, 0);
    }
    // An empty list keeps the full form, as several addresses do.
    if (s_browser.nEntries != 1) return;
    // One address: the compact form, an address field and the two buttons.
    ShowWindow(hList, SW_HIDE);
    ShowWindow(GetDlgItem(hDlg, IDC_BROWSER_DESCRIPTION), SW_HIDE);
    SetDlgItemTextA(hDlg, IDC_BROWSER_LABEL, "Input Web URL/Address:");
    HWND hInput = GetDlgItem(hDlg, IDC_BROWSER_ADDRESS);
    RECT rc;
    GetWindowRect(hInput, &rc);
    // Only the height comes from rc, as that is the same on the screen and in the view; the
    // position is in the view's own coordinates.
    SetWindowPos(hInput, nullptr, 7, 30, 330, rc.bottom - rc.top, SWP_NOZORDER); // fits the compact width
    SetWindowPos(GetDlgItem(hDlg, IDOK), nullptr, 90, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(GetDlgItem(hDlg, IDCANCEL), nullptr, 180, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND hLabel = GetDlgItem(hDlg, IDC_BROWSER_LABEL);
    GetWindowRect(hLabel, &rc);
    SetWindowPos(hLabel, nullptr, 7, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(hDlg, nullptr, 0, 0, 355, 115, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT CALLBACK BrowserProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: OnBrowserInit(hDlg); break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BROWSER_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
            ShowBrowserEntry(hDlg, static_cast<int>(SendDlgItemMessageA(hDlg, IDC_BROWSER_LIST, LB_GETCURSEL, 0, 0)));
            return 0;
        }
        // Takes the text of the address field and not the list entry, so a typed address opens as
        // well.
        if (LOWORD(wParam) == IDOK) {
            char sz[257] = "";
            GetDlgItemTextA(hDlg, IDC_BROWSER_ADDRESS, sz, sizeof sz);
            OpenAddressInBrowser(sz);
        }
        break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

StartProgramFn g_pfnStartProgram = StartProgramProcess;

// The file holds pairs of lines, an address and its description. Blank lines are skipped only in
// front of an address: one that follows an address is taken as its empty description. A last
// address without a second line is kept with an empty one. Returns the number of entries, 0 when
// the file cannot be opened.
int ReadBrowserList(const char* pszFile, BrowserEntry* pOut, int nMax) {
    FILE* f = fopen(pszFile, "rb");
    if (!f) return 0;
    int n = 0;
    char sz[1024];
    // n is tested first, so a full array stops the loop before another line is read.
    while (n < nMax && fgets(sz, sizeof sz, f)) {
        TrimRight(sz);
        if (!sz[0]) continue; // empty lines before an address
        BrowserEntry& e = pOut[n++];
        lstrcpynA(e.szAddress, sz, sizeof e.szAddress);
        e.szDescription[0] = 0;
        if (fgets(sz, sizeof sz, f)) {
            TrimRight(sz);
            lstrcpynA(e.szDescription, sz, sizeof e.szDescription);
        }
    }
    fclose(f);
    return n;
}

bool OpenAddressInBrowser(const char* pszAddress) {
    // Null and texts of up to two characters are turned down without a log entry.
    if (!pszAddress || strlen(pszAddress) <= 2) return false;
    // An address goes to the browser as one quoted argument: one that could end the quotes or
    // name anything but a web page is refused.
    if (!IsWebAddress(pszAddress)) {
        LogEvent("Browser not started: not an http or https address without blanks or quotes: %.80s", pszAddress);
        return false;
    }
    char szCmd[460];
    if (!FindDefaultBrowser(".html", szCmd, sizeof szCmd)) return false;
    char szProgram[MAX_PATH], szLine[MAX_PATH + 300];
    if (!BuildOpenCommand(szCmd, pszAddress, szProgram, sizeof szProgram, szLine, sizeof szLine)) return false;
    HANDLE h = g_pfnStartProgram(szProgram, szLine);
    if (!h) return false;
    // Nobody waits for the browser, and closing the handle does not end it.
    CloseHandle(h);
    return true;
}

int ShowCommissionDialog(HWND hParent, long nQuantity, tdAwayOrderRec* pRec) {
    if (!pRec) return 0;
    // The shared data must be set before the view opens, because OnCommissionInit already writes
    // through pRec. It is reset afterwards, so no pointer to the caller's record outlives the
    // call.
    s_commission.nQuantity = nQuantity;
    s_commission.pRec = pRec;
    int n = RunFrameView(hParent, IDD_COMMISSION, CommissionProc, false);
    s_commission = CommissionRun();
    return n;
}

int ShowUtilitiesView(HWND hParent) { return RunFrameView(hParent, IDD_UTILITIES, UtilitiesProc, true); }

int ShowBrowserView(HWND hParent) { return RunFrameView(hParent, IDD_BROWSER, BrowserProc, false); }

int RunAwayOrderSample(HWND hParent) {
    tdAwayOrderRec rec;
    int n = ShowCommissionDialog(hParent, 500, &rec);
    // rec has no values of its own until OnCommissionInit clears it, so it is read only when the
    // view ended with 1, which is IDOK.
    if (n == 1) {
        LogEvent("Away / Adjust Order: commission %.4f, flags %u, broker-dealer \"%s\"", rec.dCommission,
                 static_cast<unsigned>(rec.bFlags), rec.szBrokerDealer);
    }
    return n;
}

// Opens the first line of the file under the same address check as a typed address; without the
// file nothing happens.
void OpenResearchUrl() {
    char sz[1025] = "";
    FILE* f = fopen("downloads\\FenlowURL.txt", "rb");
    if (!f) return;
    // After a failed read the text is made empty, and OpenAddressInBrowser turns it down by its
    // length.
    if (!fgets(sz, sizeof sz, f)) sz[0] = 0;
    fclose(f);
    sz[strcspn(sz, "\r\n")] = 0;
    OpenAddressInBrowser(sz);
}
