// The layout dialogs: "Save Layout As", "Open Existing Layout" and "New Layout", modal views.
//
// A layout name is what the trader types, cut to 8 characters, and ".lay"; it is taken only
// when that makes a bare file name of the installation folder (no quote, no backslash, no
// device name such as NUL or COM1), so a save never goes to another folder, a device or
// nowhere.
#include <ctype.h>
#include <string.h>

#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "frame/Layouts.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/resource_ids.h"
#include "../../resources/frame_ids.h"

namespace {

// The edit control's own window procedure, which NameEditProc calls for every message it lets
// through. The Save As and New dialogs share it.
WNDPROC g_pfnEditProc = nullptr;

// The name fields refuse the blank and the printable punctuation (the quote and the backslash
// pass here; the name check at OK refuses them).
LRESULT CALLBACK NameEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_CHAR) {
        int c = static_cast<int>(wParam);
        // The c < 128 test comes first so that accented characters never reach ispunct and are
        // accepted. Returning 0 swallows the key. Pasted text does not arrive as WM_CHAR, so the
        // check at OK still decides.
        if (c == ' ' || (c < 128 && ispunct(c) && c != '"' && c != '\\')) {
            MessageBeep(MB_OK);
            return 0;
        }
    }
    return CallWindowProcA(g_pfnEditProc, hWnd, uMsg, wParam, lParam);
}

void FilterNameField(HWND hDlg) {
    HWND hEdit = GetDlgItem(hDlg, IDC_LAYOUT_NAME);
    if (!hEdit) return;
    WNDPROC pfn = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NameEditProc)));
    // Only the first procedure is kept. Were a field filtered twice, pfn would be NameEditProc
    // itself, and storing it would make the filter call itself without end.
    if (!g_pfnEditProc) g_pfnEditProc = pfn;
}

// The name typed, cut to 8 characters, with ".lay"; false when it is no layout name.
bool TypedLayoutName(HWND hDlg, char* pszOut) {
    char sz[64] = "";
    GetDlgItemTextA(hDlg, IDC_LAYOUT_NAME, sz, sizeof sz);
    // "MORNINGSET" becomes "MORNINGS" here and "MORNINGS.lay" below: 12 characters and the
    // terminator, so pszOut must hold 13 bytes. An empty field fails the name check.
    sz[8] = 0;
    if (!IsLayoutBaseName(sz)) return false;
    snprintf(pszOut, 13, "%s.lay", sz);
    return true;
}

void EndView(HWND hDlg, int nCode) { vwEndView(vwGetView(hDlg), nCode); }

void TellNameInvalid(HWND hDlg) {
    char szText[128] = "", szCaption[64] = "";
    LoadStringA(g_hInst, IDS_LAYOUT_EXISTS, szText, sizeof szText);
    LoadStringA(g_hInst, IDS_LAYOUT_ERROR_CAPTION, szCaption, sizeof szCaption);
    ShowMessageBox(hDlg, szText, szCaption, MB_ICONERROR);
}

// Returning 0 without EndView, after a refused name or a No to overwriting, keeps the dialog open
// for another try.
LRESULT CALLBACK SaveAsProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_INITDIALOG) {
        FilterNameField(hDlg);
        return TRUE;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char szName[13];
        if (!TypedLayoutName(hDlg, szName)) {
            TellNameInvalid(hDlg);
            return 0;
        }
        if (IsExistingFile(szName) &&
            ShowMessageBox(hDlg, "Layout Exists. Overwrite Y/N", "Layout Exists", MB_YESNO) != IDYES) {
            return 0;
        }
        // The name goes into the header before the save message, because SaveLayout takes its file
        // name from there.
        lstrcpynA(g_Scheme.szLayoutName, szName, sizeof g_Scheme.szLayoutName);
        if (g_hFrameWnd) SendMessageA(g_hFrameWnd, UM_SAVELAYOUT, reinterpret_cast<WPARAM>(g_hFrameWnd), 0);
        SetFrameCaptionForLayout();
        EndView(hDlg, 1);
        return 0;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndView(hDlg, 0);
        return 0;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// Only names that fit the header's field are listed: 8 characters and ".lay".
bool ListableLayoutFile(const char* pszFile) {
    size_t n = strlen(pszFile);
    // The shortest name is one character and ".lay" (5), the longest 8 and ".lay" (12). The ending
    // is compared again because the "*.lay" search can also match longer extensions through short
    // file names.
    if (n < 5 || n > 12 || _stricmp(pszFile + n - 4, ".lay") != 0) return false;
    char szBase[13];
    // The count includes the terminator: for "ABC.lay" n is 7, so 4 bytes are copied, "ABC" and
    // the zero.
    lstrcpynA(szBase, pszFile, static_cast<int>(n - 4 + 1));
    return IsLayoutBaseName(szBase);
}

void FillLayoutList(HWND hDlg) {
    HWND hList = GetDlgItem(hDlg, IDC_LAYOUT_LIST);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("*.lay", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && ListableLayoutFile(fd.cFileName)) {
            SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fd.cFileName));
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// Leaves pszOut untouched when nothing is selected or the text is too long, which OpenProc relies
// on for its default name. Otherwise it writes at most 13 bytes.
bool SelectedLayout(HWND hDlg, char* pszOut) {
    HWND hList = GetDlgItem(hDlg, IDC_LAYOUT_LIST);
    int n = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    if (n < 0 || SendMessageA(hList, LB_GETTEXTLEN, n, 0) > 12) return false;
    SendMessageA(hList, LB_GETTEXT, n, reinterpret_cast<LPARAM>(pszOut));
    return true;
}

LRESULT CALLBACK OpenProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_INITDIALOG) {
        FillLayoutList(hDlg);
        return TRUE;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDC_LAYOUT_DELETE) {
        char szName[16];
        if (SelectedLayout(hDlg, szName)) {
            HWND hList = GetDlgItem(hDlg, IDC_LAYOUT_LIST);
            DeleteFileA(szName);
            // The selection still marks the deleted file's row here. Removing the row clears it,
            // so the first row is selected next.
            SendMessageA(hList, LB_DELETESTRING, SendMessageA(hList, LB_GETCURSEL, 0, 0), 0);
            SendMessageA(hList, LB_SETCURSEL, 0, 0);
            SetDlgItemTextA(hDlg, IDC_LAYOUT_STATUS, "Delete Item from Disk");
        }
        return 0;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        // This name stands when no row is selected.
        char szName[16] = "Untitled.lay";
        SelectedLayout(hDlg, szName);
        int n = ShowMessageBox(hDlg, "Save Current Layout", g_Scheme.szLayoutName, MB_YESNO);
        if (g_hFrameWnd) {
            ShowWindow(g_hFrameWnd, SW_HIDE);
            // The save must come before the views are closed, since SaveLayout walks the open
            // ones, and before the new name is copied below, or the old desktop would be written
            // to the chosen file.
            if (n == IDYES) SendMessageA(g_hFrameWnd, UM_SAVELAYOUT, reinterpret_cast<WPARAM>(g_hFrameWnd), 0);
            SendMessageA(g_hFrameWnd, UM_CLOSEVIEWS, 0, 0);
        }
        lstrcpynA(g_Scheme.szLayoutName, szName, sizeof g_Scheme.szLayoutName);
        EndView(hDlg, 1);
        return 0;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndView(hDlg, 0);
        return 0;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

LRESULT CALLBACK NewProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_INITDIALOG) {
        SendDlgItemMessageA(hDlg, IDC_LAYOUT_NAME, EM_LIMITTEXT, 8, 0);
        FilterNameField(hDlg);
        return TRUE;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char szName[13];
        // Unlike Save As, an existing file is refused here, not offered for overwriting. szName is
        // filled only when the first test passes, so the order matters.
        if (!TypedLayoutName(hDlg, szName) || IsExistingFile(szName)) {
            TellNameInvalid(hDlg);
            return 0;
        }
        // The frame offers to save the current layout and closes its views; Cancel keeps both.
        if (g_hFrameWnd && SendMessageA(g_hFrameWnd, UM_CLOSELAYOUT, 0, 0) == -1) {
            EndView(hDlg, 0);
            return 0;
        }
        lstrcpynA(g_Scheme.szLayoutName, szName, sizeof g_Scheme.szLayoutName);
        // The file does not exist yet, so RestoreScheme creates it empty and replays no views. The
        // header keeps the previous layout's settings, which is why the symbol list is cleared
        // separately afterwards.
        RestoreScheme(szName, 1);
        g_Scheme.szSymbolList[0] = 0;
        EndView(hDlg, 1);
        return 0;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndView(hDlg, 0);
        return 0;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

int RunLayoutDialog(int nId, WNDPROC pfn) {
    KdView v = OpenModalView(g_hInst, nId, g_hFrameWnd, pfn, nullptr);
    if (!v) {
        ShowResourceError(nullptr, 5424, 5418);
        return 0;
    }
    // Any result but 1 counts as not confirmed, the same answer as for a dialog that could not be
    // opened.
    return ShowViewModal(v, 1) == 1 ? 1 : 0;
}

} // namespace

int ShowSaveLayoutAs() { return RunLayoutDialog(IDD_SAVE_LAYOUT_AS, reinterpret_cast<WNDPROC>(SaveAsProc)); }

// On 1 the chosen name is in the header, but nothing has been replayed and the frame is still
// hidden; both are left to the caller.
int ShowOpenLayout() { return RunLayoutDialog(IDD_OPEN_LAYOUT, reinterpret_cast<WNDPROC>(OpenProc)); }

int ShowNewLayout() {
    int n = RunLayoutDialog(IDD_NEW_LAYOUT, reinterpret_cast<WNDPROC>(NewProc));
    // After Cancel the frame keeps its present state.
    if (n == 1 && g_hFrameWnd) {
        ShowWindow(g_hFrameWnd, SW_SHOWMAXIMIZED);
        SendMessageA(g_hFrameWnd, UM_FOCUSLASTWINDOW, 0, 0);
    }
    return n;
}
