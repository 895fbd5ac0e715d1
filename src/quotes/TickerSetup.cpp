// Ticker Setup (view 6849): the ticker's symbol list, typed in, taken from quote pages or
// deleted, and written to the ticker's ".tic" file on OK.
#include "quotes/TickerWindow.h"

#include <ctype.h>
#include <string.h>

#include <string>
#include <vector>

#include "links/LinkNeighbours.h"
#include "quotes/QuotePageFiles.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Runs a modal dialog that edits one ticker's symbol list and saves it when OK is taken.
// OpenTickerData puts the file name and list kind in a SetupRun on its own stack and points s_pRun
// at it; TickerDataProc reads that record when the dialog opens and writes it on OK. The list box
// is the working copy in between, filled from the symbol file, the account's positions, typed
// symbols or quote pages. File, position and typed symbols go in through AddOnce, so they are not
// repeated.
enum {
    IDC_TS_POSITIONS = 6839, IDC_TS_CUSTOM = 6840, IDC_TS_INPUT = 6841, IDC_TS_PAGES = 6842, IDC_TS_ADDPAGE = 6843,
    IDC_TS_SYMBOLS = 6845, IDC_TS_DELETE = 6846, IDC_TS_DELETEALL = 6847,
};
const int kSymbolChars = 31;

// The dialog's one showing: the symbol file and the list kind chosen.
struct SetupRun {
    // The ticker name plus ".TIC", set by OpenTickerData before the dialog opens.
    std::string file;
    // Seeds the radio buttons on opening and changes only on OK, so a cancelled dialog leaves the
    // choice as it came in.
    bool bPositions = false;
};
// Points at a local of OpenTickerData, so it is valid only while that call runs; the dialog
// procedure tests it for null before use.
SetupRun* s_pRun = nullptr;

std::string ItemText(HWND hList, int i) {
    char sz[MAX_PATH] = "";
    // LB_GETTEXT takes no buffer size, so the length is checked first: 259 characters still fit
    // with the terminator, longer items come back empty. For a bad index the length is LB_ERR,
    // LB_GETTEXT fails and the buffer stays empty.
    if (i < 0 || SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) return "";
    SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
    return sz;
}

void AddOnce(HWND hList, const std::string& s) {
    if (s.empty()) return;
    // The search covers the whole list and ignores case, so "ibm" is not added beside "IBM".
    if (SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str())) != LB_ERR) return;
    SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

void AddTypedSymbol(HWND hDlg) {
    char sz[kSymbolChars + 1] = "";
    GetDlgItemTextA(hDlg, IDC_TS_INPUT, sz, sizeof sz);
    std::string s = sz;
    // The cast to unsigned char matters: toupper is undefined for negative values, which a signed
    // char above 127 would give.
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) AddOnce(GetDlgItem(hDlg, IDC_TS_SYMBOLS), s);
    // Selects the whole input so that the next symbol typed replaces this one.
    SendDlgItemMessageA(hDlg, IDC_TS_INPUT, EM_SETSEL, 0, -1);
}

// Switches only the controls that add symbols; the list and the delete buttons are left alone.
void EnableCustom(HWND hDlg, bool bCustom) {
    for (int id : {IDC_TS_INPUT, IDC_TS_ADDPAGE, IDC_TS_PAGES}) EnableWindow(GetDlgItem(hDlg, id), bCustom);
}

} // namespace

// The account's open positions from its portfolio page file, which an open Portfolio window of
// that account writes first.
void ReadPositionSymbols(const char* pszAccount, HWND hDlg) {
    std::string account = pszAccount ? pszAccount : "";
    for (char& c : account) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    std::string file = account + ".eqa";
    // The account becomes part of a file name, so an empty one, or one that would not give a bare
    // file name, ends here before any file is touched.
    if (account.empty() || !IsBareFileName(file.c_str())) return;
    // Must come before the read, or the list would miss what the open window has not yet written.
    SavePortfolioPageByFileName(file.c_str(), ".eqa", 40);
    PortfolioPageRows rows;
    int n = ReadPortfolioPageFile(file.c_str(), &rows);
    if (n == kEqaBadBlock) {
        ShowMessageBox(hDlg, "Corrupt or Incompatible Portfolio Page", "Data Error", MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    // Only a bad block is reported to the user; other failures leave the list as it is, without a
    // message.
    if (n != kEqaOk) return;
    HWND hList = GetDlgItem(hDlg, IDC_TS_SYMBOLS);
    for (const std::string& sym : rows.symbols) AddOnce(hList, sym.substr(0, kSymbolChars));
}

namespace {

// Replaces the list with the account's positions. Adding is switched off but deleting stays on,
// because a delete turns the list into a custom one.
void ShowPositions(HWND hDlg) {
    SendDlgItemMessageA(hDlg, IDC_TS_SYMBOLS, LB_RESETCONTENT, 0, 0);
    ReadPositionSymbols(GetLoginAccount(), hDlg);
    EnableCustom(hDlg, false);
    for (int id : {IDC_TS_DELETE, IDC_TS_DELETEALL}) EnableWindow(GetDlgItem(hDlg, id), TRUE);
}

void FillPages(HWND hList) {
    for (int nKind : {0, 1}) {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(nKind == 0 ? "*.QDA" : "*.QPA", &fd);
        if (h == INVALID_HANDLE_VALUE) continue;
        do {
            // In a do-while loop, continue jumps to the condition, so FindNextFileA still runs and
            // a directory is passed over without looping on it.
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            LRESULT i = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fd.cFileName));
            // The kind is stored with the item at the index LB_ADDSTRING returned, which in a
            // sorted list need not be the end. AddQuoteWindow reads it back to tell the two page
            // types apart.
            if (i >= 0) SendMessageA(hList, LB_SETITEMDATA, i, nKind);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
}

void AddQuoteWindow(HWND hDlg) {
    HWND hPages = GetDlgItem(hDlg, IDC_TS_PAGES);
    int i = static_cast<int>(SendMessageA(hPages, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives LB_ERR, which is -1, when no page is selected.
    if (i < 0) return;
    std::string name = ItemText(hPages, i).substr(0, 13);
    int nKind = static_cast<int>(SendMessageA(hPages, LB_GETITEMDATA, i, 0));
    ImportPageRows(hDlg, nKind == 1 ? 1 : 0, 300, name.c_str());
}

LRESULT CALLBACK TickerDataProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        LRESULT lr = DefViewProc(hDlg, uMsg, wParam, lParam);
        HWND hList = GetDlgItem(hDlg, IDC_TS_SYMBOLS);
        SendMessageA(hList, LB_RESETCONTENT, 0, 0);
        if (s_pRun && s_pRun->bPositions) {
            CheckRadioButton(hDlg, IDC_TS_POSITIONS, IDC_TS_CUSTOM, IDC_TS_POSITIONS);
            ShowPositions(hDlg);
        } else {
            CheckRadioButton(hDlg, IDC_TS_POSITIONS, IDC_TS_CUSTOM, IDC_TS_CUSTOM);
            if (s_pRun)
                for (const std::string& s : ReadTickerSymbolFile(s_pRun->file.c_str())) AddOnce(hList, s.substr(0, kSymbolChars));
        }
        FillPages(GetDlgItem(hDlg, IDC_TS_PAGES));
        SendDlgItemMessageA(hDlg, IDC_TS_INPUT, EM_LIMITTEXT, kSymbolChars, 0);
        SetFocus(GetDlgItem(hDlg, IDC_TS_INPUT));
        (void)lr;
        // FALSE tells Windows that the focus was set here; TRUE would let it move the focus to the
        // default control.
        return FALSE;
    }
    case WM_COMMAND: {
        const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        HWND hList = GetDlgItem(hDlg, IDC_TS_SYMBOLS);
        switch (nId) {
        case IDOK:
            // Enter in the symbol input adds the symbol; OK itself takes the list.
            if (GetFocus() == GetDlgItem(hDlg, IDC_TS_INPUT) && GetWindowTextLengthA(GetDlgItem(hDlg, IDC_TS_INPUT)) > 0) {
                AddTypedSymbol(hDlg);
                return 0;
            }
            if (s_pRun) {
                std::vector<std::string> v;
                int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
                // The list is written for both kinds, so with positions chosen the file holds the
                // symbols as they were shown.
                for (int i = 0; i < n; ++i) {
                    std::string s = ItemText(hList, i);
                    if (!s.empty()) v.push_back(s);
                }
                s_pRun->bPositions = IsDlgButtonChecked(hDlg, IDC_TS_POSITIONS) == BST_CHECKED;
                WriteTickerSymbolFile(s_pRun->file.c_str(), v);
            }
            vwEndView(vwGetView(hDlg), 1);
            return 0;
        case IDC_TS_INPUT:
            if (nCode == 0x0501) AddTypedSymbol(hDlg);
            break;
        case IDC_TS_PAGES:
            if (nCode == LBN_DBLCLK) AddQuoteWindow(hDlg);
            break;
        case IDC_TS_ADDPAGE: AddQuoteWindow(hDlg); return 0;
        case IDC_TS_DELETE: {
            int i = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
            if (i >= 0) SendMessageA(hList, LB_DELETESTRING, i, 0);
            // After a delete the list no longer mirrors the account's positions, so the choice
            // moves to Custom and adding is enabled again.
            CheckRadioButton(hDlg, IDC_TS_POSITIONS, IDC_TS_CUSTOM, IDC_TS_CUSTOM);
            EnableCustom(hDlg, true);
            return 0;
        }
        case IDC_TS_DELETEALL:
            SendMessageA(hList, LB_RESETCONTENT, 0, 0);
            CheckRadioButton(hDlg, IDC_TS_POSITIONS, IDC_TS_CUSTOM, IDC_TS_CUSTOM);
            EnableCustom(hDlg, true);
            return 0;
        case IDC_TS_POSITIONS:
            if (IsDlgButtonChecked(hDlg, IDC_TS_POSITIONS) == BST_CHECKED) ShowPositions(hDlg);
            break;
        // The symbols stay in the list, so the positions can serve as the start of a custom list.
        case IDC_TS_CUSTOM: EnableCustom(hDlg, true); break;
        default: break;
        }
        (void)lParam;
        break;
    }
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

int OpenTickerData(HWND hOwner, const char* pszName, bool* pbPositions) {
    if (!IsTickerName(pszName)) return 0;
    SetupRun run;
    run.file = std::string(pszName) + ".TIC";
    run.bPositions = pbPositions && *pbPositions;
    // The earlier pointer is kept and put back after the modal run, so a nested call does not
    // leave s_pRun pointing at a dead local.
    SetupRun* pOld = s_pRun;
    s_pRun = &run;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView v = OpenModalView(hInst, 6849, hOwner, TickerDataProc, nullptr);
    int n = v ? RunViewModal(v, 1) : 0;
    s_pRun = pOld;
    // Callers get 0 both when the view could not be opened and when the run ends with a negative
    // result.
    if (n < 0) n = 0;
    if (pbPositions) *pbPositions = run.bPositions;
    return n;
}
