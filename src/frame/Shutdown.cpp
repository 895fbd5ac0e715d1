// Shutdown: the close path of the frame, the exit dialog with its restart options and the
// clean-up after the message loop.
#include <stdio.h>
#include <string.h>

#include "frame/FrameAllocations.h"
#include "charts/Basket.h"
#include "charts/Charts.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/AppInit.h"
#include "frame/FrameStubs.h"
#include "frame/StartupResources.h"
#include "links/ConPort.h"
#include "links/FileManager.h"
#include "links/LinkDispatch.h"
#include "frame/ZOrder.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AlertWnd.h"
#include "news/TimeSales.h"
#include "orders/OrderTickets.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioCommands.h"
#include "quotes/Quotes.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// The exit dialog (view 6301) and its six restart check boxes.
enum {
    IDD_EXIT = 6301, IDC_EXIT_NO = 122, IDC_BUTTONS = 127, IDC_MAXIMIZED = 108, IDC_FORMULAS = 109,
    IDC_FREE = 118, IDC_SMOOTHING = 7779, IDC_ABBREV = 7851,
};
// The dialog ends with 100 plus one of these, but callers get the plain value from g_nExitResult;
// the view's own code is only tested for -1.
enum { EXIT_YES = 0, EXIT_CANCEL = 1, EXIT_NO = 2 };

int g_nExitResult = EXIT_CANCEL;
bool g_bYesFromKey = false;

bool Checked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

void Check(HWND hDlg, int nId, bool b) { CheckDlgButton(hDlg, nId, b ? BST_CHECKED : BST_UNCHECKED); }

// The option is carried by the file's existence: on creates it, off deletes it, and deleting a
// file that is not there does no harm. The names have no path, so they resolve against the current
// directory.
void WriteFlagFile(const char* pszName, bool bOn) {
    if (!bOn) {
        DeleteFileA(pszName);
        return;
    }
    if (FILE* f = fopen(pszName, "wt")) { // a file that cannot be written is skipped
        fputs("YES", f);
        fclose(f);
    }
}

// Has to run before vwEndView, as it reads the check boxes from the live dialog. It writes the
// choices to files only; g_Settings keeps the running session's values, which WriteRestartOptions
// relies on for free.cfg.
void OnExitYes(HWND hDlg) {
    HWND ah[kRegistryCapacity];
    int n = GetViewsOfType(ah, VT_TOPTEN, kRegistryCapacity);
    for (int i = 0; i < n; ++i) {
        tdViewSettingsRec* p = ViewSettingsOf(ah[i]);
        // The comparison is finished while the settings are locked, and the save message goes out
        // after the unlock, so its handler does not run inside this lock.
        bool bTopTen = p && strcmp(p->szName, "TOPTEN") == 0;
        UnlockViewData(ah[i]);
        if (bTopTen) SendMessageA(ah[i], UM_TOPTENSAVEPAGES, 1, 0);
    }
    g_nExitResult = EXIT_YES;
    WriteRestartOptions(Checked(hDlg, IDC_BUTTONS), Checked(hDlg, IDC_MAXIMIZED),
                        Checked(hDlg, IDC_FORMULAS), Checked(hDlg, IDC_FREE),
                        Checked(hDlg, IDC_SMOOTHING), Checked(hDlg, IDC_ABBREV));
}

// Y and N are turned into the buttons' own commands, so keyboard and mouse take the same path.
// Letter key codes equal the capital letters, so this matches with or without Shift.
BOOL CALLBACK ExitDialogKeys(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg != WM_KEYUP) return FALSE;
    HWND hDlg = vwGetViewWindow(vwGetView(hWnd));
    if (wParam == 'Y') {
        g_bYesFromKey = true;
        SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (wParam == 'N') {
        SendMessageA(hDlg, WM_COMMAND, IDC_EXIT_NO, 0);
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK ExitDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        // The boxes start from the settings now in force, not from the files.
        Check(hDlg, IDC_BUTTONS, g_Settings.bHideTopButtons);
        Check(hDlg, IDC_MAXIMIZED, g_Settings.bStartMaximized);
        Check(hDlg, IDC_FORMULAS, g_Settings.bAlertFormulas);
        Check(hDlg, IDC_FREE, g_Settings.bFreeWindows);
        Check(hDlg, IDC_SMOOTHING, g_Settings.bChartSmoothing);
        Check(hDlg, IDC_ABBREV, g_Settings.bAbbrevAccounts);
        vwSetSpecialKey(vwGetView(hDlg), ExitDialogKeys);
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnExitYes(hDlg);
            vwEndView(vwGetView(hDlg), 100 + EXIT_YES);
            return 0;
        case IDCANCEL:
            g_nExitResult = EXIT_CANCEL;
            vwEndView(vwGetView(hDlg), 100 + EXIT_CANCEL);
            return 0;
        case IDC_EXIT_NO:
            RestoreTopTenDefaults();
            g_nExitResult = EXIT_NO;
            vwEndView(vwGetView(hDlg), 100 + EXIT_NO);
            return 0;
        }
        break;
    // Only records the answer; the message then goes on to DefViewProc.
    case WM_CLOSE:
        g_nExitResult = EXIT_CANCEL;
        break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// In free-window mode a view may have a modal dialog of its own in front of it.
HWND ViewModalDialogInFront() {
    // Registry entries count from 1. Only the window directly above each view is looked at, and it
    // must both be owned by that view and have the modal dialog frame.
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        HWND h = RegistryEntry(i)->hWnd;
        HWND hAbove = GetWindow(h, GW_HWNDPREV);
        if (hAbove && GetWindow(hAbove, GW_OWNER) == h &&
            (GetWindowLongA(hAbove, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME)) {
            return hAbove;
        }
    }
    return nullptr;
}

// Each refusal after g_bClosing was set has to come through here, or the program would go on
// believing that it is closing. The argument is passed back as the close result.
LRESULT RefuseClose(LRESULT n) {
    g_bClosing = false;
    return n;
}

} // namespace

void WriteRestartOptions(bool bButtons, bool bMaximized, bool bFormulas, bool bFree, bool bSmoothing,
                         bool bAbbrev) {
    WriteFlagFile("buttons.cfg", bButtons);
    // Inverted against the others: the file exists when the next start should not be maximized.
    WriteFlagFile("WinMax.cfg", !bMaximized);
    WriteFlagFile("Formulas.cfg", bFormulas);
    WriteFlagFile("chsmooth1.cfg", bSmoothing);
    WriteFlagFile("abrevacct.cfg", bAbbrev);
    // The number joins the running mode with the chosen one: free staying free is 1, MDI staying
    // MDI is 2, free changing to MDI is 3 and MDI changing to free is 4.
    if (FILE* f = fopen("free.cfg", "wt")) {
        if (g_Settings.bFreeWindows) {
            if (bFree) fprintf(f, "%d KDDM_ISFREEWINDOWS\n", 1);
            else fprintf(f, "%d KDDM_WASFREEWINDOWS\n", 3);
        } else {
            if (bFree) fprintf(f, "%d KDDM_WASMDI\n", 4);
            else fprintf(f, "%d KDDM_ISMDI\n", 2);
        }
        fclose(f);
    }
}

int ShowSaveLayoutPrompt(HWND hOwner) {
    // Reset on each call, so an answer left from an earlier prompt cannot be returned.
    g_nExitResult = EXIT_CANCEL;
    g_bYesFromKey = false;
    KdView hView = OpenModalView(g_hInst, IDD_EXIT, hOwner, ExitDialogProc, nullptr);
    if (!hView) return EXIT_CANCEL;
    int nCode = RunViewModal(hView, 1);
    // A view that cannot be opened counts as Cancel and keeps the program running; one that opens
    // but cannot be run counts as Yes, so the layout is saved and the exit goes on. OnExitYes has
    // not run in that case, so the restart files stay as they were.
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return EXIT_YES;
    }
    return g_nExitResult;
}

// Called once the exit is decided, as nothing here can be taken back. Connections go first, and
// the accounts file is written before the account list is freed.
void CloseLinksAndSaveAccounts() {
    AbortAllConnections(1);
    CloseSocketLayer();
    // Transfers of slots that closed before the socket layer are still held: none outlives exit.
    ClearAllDownloads();
    DestroyAccountDb();
    UnloadAllocations();
    SaveAccMonSettings();
    SaveAccountsFile();
    FreeSymbolDefaults();
    FreeAccountList();
    FreeOtMenus();
    FreeSystemMessageWindow();
    FreeFillAlerts();
}

// Asks about pending orders, then about the layout, and only then tears down. Up to the layout
// question each refusal leaves links and windows as they are.
LRESULT OnFrameClose(HWND hWnd) {
    const bool bLinkExit = g_bLinkExitFlag;
    // Cleared at once, so that if this close is refused the next one asks the layout question
    // again.
    g_bLinkExitFlag = false;
    g_bClosing = true;
    // A minimized window reports an off-screen rectangle, which would otherwise end up in
    // g_rcFrameSaved below.
    if (!g_Settings.bFreeWindows && IsIconic(hWnd)) ShowWindow(hWnd, SW_SHOWMAXIMIZED);
    bool bStay = false;
    // At most one of the two questions is asked, expected order messages taking precedence. An
    // outside program's EXIT does not skip them.
    if (g_bOrderMsgsExpected) {
        SetSystemMessageLine(g_szSysMsgLine1, "One or More Order Messages Pending From Server");
        SetSystemMessageLine(g_szSysMsgLine2, "Abort Connect to Receive Latest Order Information");
        LogEvent("%s", g_szSysMsgLine1);
        LogEvent("%s", g_szSysMsgLine2);
        bStay = ShowSystemMessage(hWnd, 0, nullptr) != 0;
    } else if (CountPendingRows(1) != 0) {
        SetSystemMessageLine(g_szSysMsgLine1, "One or More Orders Pending !");
        SetSystemMessageLine(g_szSysMsgLine2, "Would you like to exit?");
        LogEvent("%s", g_szSysMsgLine1);
        LogEvent("%s", g_szSysMsgLine2);
        // The answers run opposite ways: here zero means stay, while for ShowSystemMessage above
        // it is non-zero.
        bStay = ShowShortSaleConfirm(hWnd, 0, nullptr) == 0;
    }
    if (bStay) {
        LogEvent("Selected Dont Exit");
        return RefuseClose(0);
    }
    if (g_Settings.bFreeWindows) {
        if (HWND hDlg = ViewModalDialogInFront()) {
            // The dialog is raised without moving it, so the user sees what has to be finished
            // before closing again.
            SetWindowPos(hDlg, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            return RefuseClose(-1);
        }
    }
    // Sent rather than posted, so the command has been handled before the layout question appears.
    if (lstrcmpiA(g_szLayoutName, "Oem.lay") == 0) SendMessageA(hWnd, WM_COMMAND, 5081, 0);
    // An outside program's EXIT closes without the question; the layout is not saved.
    switch (bLinkExit ? EXIT_NO : ShowSaveLayoutPrompt(hWnd)) {
    case EXIT_CANCEL: return RefuseClose(-1);
    case EXIT_YES: SaveLayout(); break;
    default: break;
    }
    CloseLinksAndSaveAccounts();
    DestroyAllMdiChildren();
    if (CountMdiChildren() > 0) return 0; // the frame stays; the closing flag stays set
    if (g_Settings.bFreeWindows) SendMessageA(hWnd, UM_CLOSEVIEWS, 0, 0);
    GetWindowRect(hWnd, &g_rcFrameSaved); // the exit sequence stores it; the frame goes now
    // WM_QUIT is delivered only once the queue is empty of posted messages, so the default close
    // handling below still runs first.
    PostQuitMessage(0);
    return DefFrameProcA(hWnd, g_hMDIClient, WM_CLOSE, 0, 0);
}

// Runs after the message loop has ended, so nothing called here can count on posted messages being
// dispatched.
void AppCleanup() {
    CspShutdown();
    FreeBaskets();
    UnsubscribeAllQuotes(1);
    CloseSpreadsheetLinks();
    // What the initialisation built for the life of the process.
    FreeWorkBuffers();
    FreeStartupTextTables();
    // The pointer is cleared with the close, so a second call would not close the same stream
    // twice.
    if (g_pNewsLog) fclose(g_pNewsLog), g_pNewsLog = nullptr;
}
