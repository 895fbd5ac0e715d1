// The basket name dialogs: "Create New Basket" (view 8400) takes the name of a new basket of at
// most 6 letters and digits and opens the editor on it; "Edit Basket" (view 9700) lists the
// basket files to choose one, or to delete one.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include <windows.h>

#include "charts/Basket.h"
#include "charts/BasketDialogs.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/basket_ids.h"

namespace {

// The dialog's record, one at a time.
struct BasketNameRec {
    int nMode;
    // Becomes 1 only when a basket was created or chosen; a cancelled dialog leaves it 0.
    int nResult;
    char szFile[13];  // the chosen file name as the list shows it
};
// Points at a record on the stack of ShowBasketNameDialog and is set only while that dialog runs.
// The helpers below use it unchecked, so they may run only from the dialog.
BasketNameRec* s_pRec = nullptr;

void Refuse(HWND hWnd, const char* pszText) {
    ShowMessageBox(hWnd, pszText, "Range Error", MB_OK | MB_ICONERROR);
    SetFocus(GetDlgItem(hWnd, IDC_BSK_NAME));
}

// Create: true when the dialog is done (a basket made, or no name given).
bool CreateBasket(HWND hWnd) {
    // The edit field is limited to 63 characters, so the text fits here whole and a name that is
    // too long is refused instead of silently cut to 6.
    char sz[64] = "";
    GetDlgItemTextA(hWnd, IDC_BSK_NAME, sz, sizeof sz);
    if (strlen(sz) > 6) {
        Refuse(hWnd, "Maximum of 6 characters.");
        return false;
    }
    // The cast matters because isalnum is undefined for negative char values; the test above 127
    // turns away letters that only the locale accepts.
    for (const char* p = sz; *p; ++p)
        if (!isalnum(static_cast<unsigned char>(*p)) || static_cast<unsigned char>(*p) > 127) {
            Refuse(hWnd, "Valid file name characters only A-Z and 0-9");
            return false;
        }
    for (char* p = sz; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    // An empty name ends the dialog with nResult still 0, so no editor follows.
    if (!sz[0]) return true;
    char szFile[32];
    if (BasketFileName(sz, szFile, sizeof szFile) && GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES) {
        ShowMessageBox(hWnd, "Basket Exists.", "New Basket Failure", MB_OK | MB_TASKMODAL | MB_ICONERROR);
        return false;
    }
    NewBasket(sz);
    s_pRec->nResult = 1;
    return true;
}

void FillBasketFiles(HWND hWnd) {
    HWND hList = GetDlgItem(hWnd, IDC_BSK_LIST);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAA fd;
    // The pattern has no path, so the current directory is searched.
    HANDLE h = FindFirstFileA("*.bsk", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        // Longer names are left out because szFile holds 12 characters and a terminator.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && strlen(fd.cFileName) <= 12)
            SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fd.cFileName));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// Copies the highlighted row into szFile, or leaves it empty when no row is selected.
void TakeChosenFile(HWND hWnd) {
    s_pRec->szFile[0] = 0;
    HWND hList = GetDlgItem(hWnd, IDC_BSK_LIST);
    int i = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    // LB_GETTEXT takes no buffer size, so the length has to be checked before the copy.
    if (i < 0 || SendMessageA(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) > 12) return;
    SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s_pRec->szFile));
}

// Select: true when a basket was made current.
bool SelectBasket(HWND hWnd) {
    TakeChosenFile(hWnd);
    if (!s_pRec->szFile[0]) return false;
    char sz[13];
    lstrcpynA(sz, s_pRec->szFile, sizeof sz);
    for (char* p = sz; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    size_t n = strlen(sz);
    // Drops the four characters of the extension: "TECH.BSK" has length 8 and is cut at 4 to
    // "TECH". A name of four characters or fewer becomes empty and is refused below.
    sz[n > 4 ? n - 4 : 0] = 0;
    if (!sz[0]) return false;
    // The file is read only when the basket is not already found; the lookup is then repeated so
    // that both routes end on it.
    if (!FindBasket(sz) && LoadBasket(sz) != 1) return false;
    FindBasket(sz);
    s_pRec->nResult = 1;
    return true;
}

LRESULT CALLBACK BasketNameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        if (s_pRec->nMode == BASKET_NAME_SELECT) FillBasketFiles(hWnd);
        else SendDlgItemMessageA(hWnd, IDC_BSK_NAME, EM_LIMITTEXT, 63, 0);
        return 1;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (s_pRec->nMode == BASKET_NAME_CREATE) {
                // A refused name returns here, so DefViewProc never sees this OK and the user can
                // correct the text.
                if (!CreateBasket(hWnd)) return 0;
            } else {
                // The result is not needed here: OK goes on to DefViewProc either way, and nResult
                // tells the caller whether a basket was chosen.
                SelectBasket(hWnd);
            }
            break;
        case IDC_BSK_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) TakeChosenFile(hWnd);
            // Posted rather than sent, so the list box finishes its own notification before OK is
            // handled.
            if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
            return 0;
        case IDC_BSK_DELETE:
            TakeChosenFile(hWnd);
            DeleteBasketFile(hWnd, s_pRec->szFile);
            return 0;
        }
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

void DeleteBasketFile(HWND hDialog, const char* pszFile) {
    if (!pszFile || !pszFile[0]) return;
    // The dialog passes szFile of its own record, which is cleared below; the copy keeps the name
    // independent of that buffer.
    std::string file = pszFile;
    if (ShowMessageBox(hDialog, "Delete File Permanantly", file.c_str(), MB_YESNO | MB_TASKMODAL | MB_ICONERROR) != IDYES)
        return;
    DeleteFileA(file.c_str());
    HWND hList = GetDlgItem(hDialog, IDC_BSK_LIST);
    int i = static_cast<int>(SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(file.c_str())));
    if (i >= 0) SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the remembered name is cleared by hand; the next OK
    // or Delete reads the selection again.
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    if (s_pRec) s_pRec->szFile[0] = 0;
}

// Returns 1 when a basket was created or chosen, otherwise 0, also when one of these dialogs is
// already open. Any mode other than select counts as create.
int ShowBasketNameDialog(HWND hParent, int nMode) {
    if (s_pRec) return 0;
    BasketNameRec rec = {};
    rec.nMode = nMode == BASKET_NAME_SELECT ? BASKET_NAME_SELECT : BASKET_NAME_CREATE;
    s_pRec = &rec;
    int nView = rec.nMode == BASKET_NAME_SELECT ? IDD_BASKET_SELECT : IDD_BASKET_NEW;
    KdView v = OpenModalView(ViewResourceModule(), nView, hParent, BasketNameProc, nullptr);
    if (v) ShowViewModal(v, 1);
    // Cleared before the editor opens, so that a name dialog can be started again from then on;
    // rec itself is still valid for the result.
    s_pRec = nullptr;
    // A new basket is given its components at once.
    if (rec.nResult == 1 && rec.nMode == BASKET_NAME_CREATE) ShowBasketEditor(hParent);
    return rec.nResult;
}

// On success pszName holds the current basket's name, cut to cchName; on failure after the
// argument check it is an empty string.
bool RunChartBasketDialog(HWND hOwner, bool bEdit, char* pszName, int cchName) {
    if (!pszName || cchName < 1) return false;
    pszName[0] = 0;
    if (!ShowBasketNameDialog(hOwner, bEdit ? BASKET_NAME_SELECT : BASKET_NAME_CREATE)) return false;
    // Only for a chosen basket, since the name dialog has already opened the editor on a new one.
    if (bEdit) ShowBasketEditor(hOwner);
    const BasketHeader* h = BasketAt(CurrentBasket());
    if (!h || !h->szName[0]) return false;
    lstrcpynA(pszName, h->szName, cchName);
    return true;
}
