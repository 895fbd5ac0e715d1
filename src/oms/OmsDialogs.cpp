// The dialogs of the OMS windows' commands: the reject reason (its list kept in
// "OStageReject.oms"), the commission override and the multi-selection confirmation.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTblRec.h"
#include "oms/OActiveInternal.h"
#include "oms/OmsSettingsFile.h"
#include "toolkit/FileReplace.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/oms_ids.h"

namespace {

// Runs a modal view centred on the screen: 1 for OK, 0 for Cancel or when it cannot be shown
// (after "Unable to display view").
int RunDialog(HWND hOwner, int nViewId, WNDPROC pfnProc, void* pData) {
    // A view that cannot be opened is folded into the same -1 as a failed modal run, so both reach
    // the one message box and callers see them as Cancel.
    KdView hView = OpenModalView(ViewResourceModule(), nViewId, hOwner, pfnProc, pData);
    int nCode = hView ? RunViewModal(hView, 1) : -1;
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return nCode == 1 ? 1 : 0;
}

std::string Trim(const char* psz) { return TrimOmsText(psz ? psz : ""); }

// The buffer is zeroed and one byte longer than cchMax, so the result is terminated even when the
// control is missing or empty; longer text is cut to cchMax characters.
std::string DlgText(HWND hDlg, int nId, int cchMax) {
    std::vector<char> buf((size_t)cchMax + 1, 0);
    GetDlgItemTextA(hDlg, nId, buf.data(), cchMax + 1);
    return buf.data();
}

// ---- Reject reason ----
const char kRejectFile[] = "OStageReject.oms";
// Position 0 has a special role in the handlers below: selecting it empties the edit, and it can
// be neither deleted nor moved. The other entries are ordinary and may be reordered or removed.
const char* const kDefaultReasons[] = {"<Clear Basis>", "Too Late to Cancel", "Request Made After Hours",
                                       "Insufficient Funds", "Route Not Available",
                                       "Service Not Accessible at this Time"};
const int kReasonChars = 1023, kTypedReasonChars = 256;
int s_nReasonSel = 0; // the selection the dialog starts with, for the run of the program

// Lives on the stack of ShowRejectReasonDialog for the modal run; pszReason is the caller's buffer
// of cchReason bytes, which OnRejectOk fills.
struct RejectArgs {
    char* pszReason;
    int cchReason;
    bool bExpanded;
};

} // namespace

// Appends to pOut without clearing it. False means that the file could not be opened; an empty
// file gives true and adds nothing, which is why InitReasons also tests for an empty list.
bool ReadOmsRejectReasons(const char* pszPath, std::vector<std::string>* pOut) {
    FILE* fp = fopen(pszPath, "rt");
    if (!fp) return false;
    char sz[kReasonChars + 1];
    while (fgets(sz, sizeof sz, fp)) {
        size_t n = strlen(sz);
        // A missing newline means either a line longer than the buffer or a last line without one.
        // Of a 1500-character line the first 1023 become the entry and the other 477 are skipped
        // below; at the end of the file the skipping stops at once.
        const bool bWhole = n && sz[n - 1] == '\n';
        if (sz[0] && sz[0] != '\n' && sz[0] != '\r') {
            std::string s = Trim(sz);
            if (!s.empty()) pOut->push_back(s); // a line of blanks is no basis
        }
        // The rest of a longer line is not an entry of its own.
        if (!bWhole) {
            int c;
            while ((c = fgetc(fp)) != EOF && c != '\n') {}
        }
    }
    fclose(fp);
    return true;
}

namespace {

bool ReadReasons(std::vector<std::string>* pOut) { return ReadOmsRejectReasons(kRejectFile, pOut); }

// Rebuilds the whole file from the list box in its present order, one reason per line, so that
// adding, deleting and moving need no file access of their own.
void WriteReasons(HWND hList) {
    std::string text;
    int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        // LB_GETTEXTLEN reports failure as -1; the clamp keeps the buffer at one zero byte instead
        // of a negative size.
        int cch = (int)SendMessageA(hList, LB_GETTEXTLEN, i, 0);
        std::vector<char> buf((size_t)(cch > 0 ? cch : 0) + 1, 0);
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
        text += buf.data();
        text += '\n';
    }
    WriteFileReplacing(kRejectFile, text);
}

// Brings the edit, the remembered selection and the buttons in line with the list. The other
// handlers call it after LB_SETCURSEL, because a selection set by message sends no LBN_SELCHANGE.
void OnReasonSelected(HWND hDlg) {
    HWND hList = GetDlgItem(hDlg, IDC_REJ_LIST);
    int i = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
    int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    if (i < 0) return;
    s_nReasonSel = i;
    if (i > 0) {
        std::vector<char> buf((size_t)SendMessageA(hList, LB_GETTEXTLEN, i, 0) + 1, 0);
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
        SetDlgItemTextA(hDlg, IDC_REJ_EDIT, buf.data());
    } else {
        SetDlgItemTextA(hDlg, IDC_REJ_EDIT, "");
    }
    SendMessageA(hList, LB_SETCURSEL, i, 0); // the edit's change handler may have looked it up
    EnableWindow(GetDlgItem(hDlg, IDC_REJ_DELETE), i > 0);
    EnableWindow(GetDlgItem(hDlg, IDC_REJ_ADD), FALSE);
    EnableWindow(GetDlgItem(hDlg, IDC_REJ_UP), i > 1);
    // Entry 1 cannot go up, since it would displace entry 0, and the last cannot go down. With six
    // entries, Up works for 2 to 5 and Down for 1 to 4.
    EnableWindow(GetDlgItem(hDlg, IDC_REJ_DOWN), i > 0 && i < n - 1);
}

// Looks the trimmed text up in the list, case-sensitively. A match selects that entry and turns
// Add off, which keeps duplicates out; text without a match can be added but not deleted. Blank
// text skips the search and disables both buttons.
void OnReasonTyped(HWND hDlg) {
    HWND hList = GetDlgItem(hDlg, IDC_REJ_LIST);
    std::string s = Trim(DlgText(hDlg, IDC_REJ_EDIT, kTypedReasonChars).c_str());
    int nFound = -1;
    for (int i = 0, n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0); i < n && !s.empty(); ++i) {
        std::vector<char> buf((size_t)SendMessageA(hList, LB_GETTEXTLEN, i, 0) + 1, 0);
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
        if (s == buf.data()) {
            nFound = i;
            break;
        }
    }
    if (nFound >= 0) {
        SendMessageA(hList, LB_SETCURSEL, nFound, 0);
        EnableWindow(GetDlgItem(hDlg, IDC_REJ_ADD), FALSE);
        EnableWindow(GetDlgItem(hDlg, IDC_REJ_DELETE), nFound != 0);
    } else {
        EnableWindow(GetDlgItem(hDlg, IDC_REJ_ADD), !s.empty());
        EnableWindow(GetDlgItem(hDlg, IDC_REJ_DELETE), FALSE);
    }
}

// The state is kept in the arguments so that the next click on the button can flip it;
// WM_INITDIALOG sets it to collapsed. The position and the z-order stay as they are.
void ShowExpanded(HWND hDlg, RejectArgs* a, bool bOn) {
    a->bExpanded = bOn;
    SetDlgItemTextA(hDlg, IDC_REJ_MORE, bOn ? "<<" : ">>");
    RECT rc;
    GetWindowRect(hDlg, &rc);
    SetWindowPos(hDlg, nullptr, 0, 0, bOn ? 279 : 256, bOn ? 243 : 213, SWP_NOMOVE | SWP_NOZORDER);
}

void MoveReason(HWND hDlg, int nBy) {
    HWND hList = GetDlgItem(hDlg, IDC_REJ_LIST);
    int i = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0), n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    int j = i + nBy;
    // Also covers no selection, where i is -1.
    if (i <= 0 || j <= 0 || j >= n) return; // the first entry stays first
    std::vector<char> buf((size_t)SendMessageA(hList, LB_GETTEXTLEN, i, 0) + 1, 0);
    SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
    SendMessageA(hList, LB_DELETESTRING, i, 0);
    // The target index holds in both directions because the entry is removed first. From A B C,
    // moving B down deletes it, leaving A C, and inserts at 2, giving A C B; moving C up inserts
    // at 1 with the same result.
    SendMessageA(hList, LB_INSERTSTRING, j, reinterpret_cast<LPARAM>(buf.data()));
    SendMessageA(hList, LB_SETCURSEL, j, 0);
    OnReasonSelected(hDlg);
}

void InitReasons(HWND hDlg) {
    std::vector<std::string> v;
    // A file that cannot be opened is created from the defaults and read back. If that fails too,
    // or the file holds no reasons, the defaults are used from memory below, so the list starts
    // with at least one entry.
    if (!ReadReasons(&v)) {
        std::string text;
        for (const char* p : kDefaultReasons) text += std::string(p) + "\n";
        WriteFileReplacing(kRejectFile, text);
        ReadReasons(&v);
    }
    if (v.empty())
        for (const char* p : kDefaultReasons) v.push_back(p);
    HWND hList = GetDlgItem(hDlg, IDC_REJ_LIST);
    for (const std::string& s : v) SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    SendMessageA(GetDlgItem(hDlg, IDC_REJ_EDIT), EM_LIMITTEXT, kTypedReasonChars, 0);
    // The remembered index may come from an earlier, longer list, so it is checked against the new
    // count before it is used.
    if (s_nReasonSel >= (int)v.size()) s_nReasonSel = 0;
    SendMessageA(hList, LB_SETCURSEL, s_nReasonSel, 0);
    OnReasonSelected(hDlg);
    HINSTANCE hInst = ViewResourceModule();
    // The buttons fall back to plain characters when an icon cannot be loaded. LoadIconA returns
    // shared icons, so there is nothing to destroy.
    if (HICON h = LoadIconA(hInst, "IDI_UPARROW")) SendDlgItemMessageA(hDlg, IDC_REJ_UP, BM_SETIMAGE, IMAGE_ICON, (LPARAM)h);
    else SetDlgItemTextA(hDlg, IDC_REJ_UP, "^");
    if (HICON h = LoadIconA(hInst, "IDI_DNARROW")) SendDlgItemMessageA(hDlg, IDC_REJ_DOWN, BM_SETIMAGE, IMAGE_ICON, (LPARAM)h);
    else SetDlgItemTextA(hDlg, IDC_REJ_DOWN, "v");
}

void OnRejectOk(HWND hDlg, RejectArgs* a) {
    HWND hList = GetDlgItem(hDlg, IDC_REJ_LIST);
    int i = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
    std::string s;
    // Without a selection the edit's text is returned, untrimmed. With one, the list is read
    // instead of the edit, because entry 0 leaves the edit empty although its own text is the
    // answer. A result longer than the caller's buffer is cut.
    if (i < 0) {
        s = DlgText(hDlg, IDC_REJ_EDIT, kTypedReasonChars);
    } else {
        s_nReasonSel = i;
        std::vector<char> buf((size_t)SendMessageA(hList, LB_GETTEXTLEN, i, 0) + 1, 0);
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
        s = buf.data();
    }
    snprintf(a->pszReason, (size_t)a->cchReason, "%s", s.c_str());
}

LRESULT CALLBACK RejectProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The property is set in WM_INITDIALOG, so messages that arrive earlier find a null pointer
    // here; the branches that use the arguments test for it.
    RejectArgs* a = reinterpret_cast<RejectArgs*>(GetPropA(hDlg, "OmsReject"));
    switch (uMsg) {
    case WM_INITDIALOG:
        SetPropA(hDlg, "OmsReject", reinterpret_cast<HANDLE>(lParam));
        a = reinterpret_cast<RejectArgs*>(lParam);
        InitReasons(hDlg);
        if (a) ShowExpanded(hDlg, a, false);
        return TRUE;
    case WM_COMMAND: {
        const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        // Entering the edit clears the list selection, which marks the reason as typed. Changes to
        // the edit count only while it has the focus, so text set by OnReasonSelected from a list
        // click is not taken for typing.
        if (nId == IDC_REJ_LIST && nCode == LBN_SELCHANGE) OnReasonSelected(hDlg);
        else if (nId == IDC_REJ_EDIT && nCode == EN_SETFOCUS) SendDlgItemMessageA(hDlg, IDC_REJ_LIST, LB_SETCURSEL, (WPARAM)-1, 0);
        else if (nId == IDC_REJ_EDIT && nCode == EN_CHANGE && GetFocus() == GetDlgItem(hDlg, IDC_REJ_EDIT)) OnReasonTyped(hDlg);
        else if (nId == IDC_REJ_MORE && nCode == BN_CLICKED && a) ShowExpanded(hDlg, a, !a->bExpanded);
        else if (nId == IDC_REJ_ADD && nCode == BN_CLICKED) {
            std::string s = Trim(DlgText(hDlg, IDC_REJ_EDIT, kTypedReasonChars).c_str());
            if (!s.empty()) {
                // LB_ADDSTRING returns the index of the new entry, or a negative value on failure,
                // in which case OnReasonSelected finds no selection and returns.
                int i = (int)SendDlgItemMessageA(hDlg, IDC_REJ_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
                SendDlgItemMessageA(hDlg, IDC_REJ_LIST, LB_SETCURSEL, i, 0);
                OnReasonSelected(hDlg);
            }
        } else if (nId == IDC_REJ_DELETE && nCode == BN_CLICKED) {
            int i = (int)SendDlgItemMessageA(hDlg, IDC_REJ_LIST, LB_GETCURSEL, 0, 0);
            // Entry 0 is left alone even if the message arrives. The selection then goes back to
            // entry 0, which is valid whatever was removed.
            if (i > 0) SendDlgItemMessageA(hDlg, IDC_REJ_LIST, LB_DELETESTRING, i, 0);
            SetDlgItemTextA(hDlg, IDC_REJ_EDIT, "");
            SendDlgItemMessageA(hDlg, IDC_REJ_LIST, LB_SETCURSEL, 0, 0);
            OnReasonSelected(hDlg);
        } else if (nId == IDC_REJ_UP && nCode == BN_CLICKED) MoveReason(hDlg, -1);
        else if (nId == IDC_REJ_DOWN && nCode == BN_CLICKED) MoveReason(hDlg, 1);
        else if (nId == IDOK && nCode == BN_CLICKED && a) OnRejectOk(hDlg, a);
        break;
    }
    case WM_DESTROY:
        // The child controls still exist while the parent handles WM_DESTROY, so the list can be
        // read here. Changes to the list are therefore saved after Cancel as well as after OK.
        WriteReasons(GetDlgItem(hDlg, IDC_REJ_LIST));
        RemovePropA(hDlg, "OmsReject");
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// ---- Commission override ----
struct CommissionArgs {
    const OMSREC* pRow;
    char* pszValue; // 16 bytes
    // Receives the index in the type box: 0 "Fixed", 1 "Per Share", 2 "Percent". The order in
    // which WM_INITDIALOG adds the strings defines these values, and the row's iCommissionType is
    // matched against them.
    int* pnType;
};

// Digits and one decimal point, at most 15 characters.
std::string FilterCommission(const std::string& s) {
    // Characters that do not fit are dropped and the rest moves up: "1,234.5.6" becomes "1234.56",
    // and a minus sign disappears.
    std::string out;
    bool bPoint = false;
    for (char c : s) {
        if (out.size() >= 15) break;
        if (isdigit((unsigned char)c)) out += c;
        else if (c == '.' && !bPoint) {
            bPoint = true;
            out += c;
        }
    }
    return out;
}

LRESULT CALLBACK CommissionProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CommissionArgs* a = reinterpret_cast<CommissionArgs*>(GetPropA(hDlg, "OmsCommission"));
    switch (uMsg) {
    case WM_INITDIALOG: {
        SetPropA(hDlg, "OmsCommission", reinterpret_cast<HANDLE>(lParam));
        a = reinterpret_cast<CommissionArgs*>(lParam);
        HWND hType = GetDlgItem(hDlg, IDC_COMM_TYPE);
        for (const char* p : {"Fixed", "Per Share", "Percent"}) SendMessageA(hType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
        // A type other than 1 or 2 is shown as "Fixed".
        int nType = a && (a->pRow->iCommissionType == 1 || a->pRow->iCommissionType == 2) ? a->pRow->iCommissionType : 0;
        SendMessageA(hType, CB_SETCURSEL, nType, 0);
        SendDlgItemMessageA(hDlg, IDC_COMM_VALUE, EM_LIMITTEXT, 15, 0);
        if (a) SetDlgItemTextA(hDlg, IDC_COMM_VALUE, FilterCommission(OmsFieldText(a->pRow->szCommission)).c_str());
        EnableWindow(GetDlgItem(hDlg, IDOK), !Trim(DlgText(hDlg, IDC_COMM_VALUE, 15).c_str()).empty());
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_COMM_VALUE && HIWORD(wParam) == EN_CHANGE) {
            std::string s = DlgText(hDlg, IDC_COMM_VALUE, 15), f = FilterCommission(s);
            // Setting the text raises EN_CHANGE again, but filtered text passes the filter
            // unchanged, so the nested call does not write and the recursion ends. The caret is
            // put at the end because replacing the text resets it.
            if (f != s) {
                SetDlgItemTextA(hDlg, IDC_COMM_VALUE, f.c_str());
                SendDlgItemMessageA(hDlg, IDC_COMM_VALUE, EM_SETSEL, f.size(), f.size());
            }
            EnableWindow(GetDlgItem(hDlg, IDOK), !Trim(f.c_str()).empty());
        } else if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && a) {
            std::string s = Trim(DlgText(hDlg, IDC_COMM_VALUE, 15).c_str());
            // Returning here keeps the message from DefViewProc, so an empty value is not passed
            // on as an OK.
            if (s.empty()) return 0;
            snprintf(a->pszValue, 16, "%s", s.c_str());
            *a->pnType = (int)SendDlgItemMessageA(hDlg, IDC_COMM_TYPE, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives -1 without a selection; that counts as "Fixed".
            if (*a->pnType < 0) *a->pnType = 0;
        }
        break;
    case WM_DESTROY: RemovePropA(hDlg, "OmsCommission"); break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

int ShowRejectReasonDialog(HWND hOwner, char* pszReason, int cchReason) {
    // Below two bytes the buffer could hold no more than the terminator. The text is emptied
    // before the dialog runs, so after Cancel the caller finds an empty reason.
    if (!pszReason || cchReason < 2) return 0;
    pszReason[0] = 0;
    RejectArgs a = {pszReason, cchReason, false};
    return RunDialog(hOwner, IDD_OMS_REJECT, RejectProc, &a);
}

int ShowCommissionOverrideDialog(HWND hOwner, const OMSREC& row, char (&szValue)[16], int* pnType) {
    if (!pnType) return 0;
    szValue[0] = 0;
    CommissionArgs a = {&row, szValue, pnType};
    // Needs both OK and a value, so the result is 1 only with szValue filled. After Cancel szValue
    // is empty and *pnType keeps what the caller had in it.
    return RunDialog(hOwner, IDD_OMS_COMMISSION, CommissionProc, &a) && szValue[0];
}
