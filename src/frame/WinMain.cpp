// Program entry. Start-up runs in a fixed order on the one user-interface thread; each step that
// belongs to another subsystem is a call into it. The exit sequence after the message loop
// takes the process down in a fixed order too.
#include <windows.h>

#include <io.h>
#include <fcntl.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "batch/Batch.h"
#include "batch/BatchMonitor.h"
#include "charts/Charts.h"
#include "defaults/HotButtons.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/AppInit.h"
#include "frame/Crash.h"
#include "frame/Frame.h"
#include "frame/FrameOmsHost.h"
#include "frame/ObjectSpy.h"
#include "frame/MessageLog.h"
#include "frame/Layouts.h"
#include "frame/PlaceholderViews.h"
#include "frame/FrameMsgs.h"
#include "frame/FrameQuoteHost.h"
#include "frame/FrameStubs.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "frame/SizeBar.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "links/Kdf.h"
#include "monitor/PnLSummary.h"
#include "monitor/AccountMonitorWindow.h"
#include "monitor/AccountMonitorTotals.h"
#include "monitor/PositionPnL.h"
#include "monitor/AccountMonitor.h"
#include "news/TimeSales.h"
#include "toolkit/ProgramStop.h"
#include "news/TimeSalesWindow.h"
#include "news/TopTenWindow.h"
#include "news/TradeSummaryWindow.h"
#include "frame/AboutBox.h"
#include "options/KdOption.h"
#include "portfolio/StockLoan.h"
#include "frame/ViewParams.h"
#include "frame/StartupResources.h"
#include "orders/OrderTickets.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GdiCache.h"
#include "toolkit/GwUtil.h"
#include "toolkit/HistoryCombo.h"
#include "frame/NameDialogs.h"
#include "news/NewsIntake.h"
#include "news/NewsWindow.h"
#include "news/ScanDialogs.h"
#include "news/ScanRun.h"
#include "news/ScanningWindow.h"
#include "charts/Playlist.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VovoButton.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "vovo.h"
#include "WinTbl.h"
#include "batch/Pairs.h"
#include "frame/FrameSpindrelHost.h"

namespace {

HANDLE g_hInstanceMutex = nullptr;  // held until the process ends
// Belongs to the thread and not to a window, so this returned id is the only means of stopping it.
UINT_PTR g_uTickTimer = 0;
// Filled once in RunProgram, passed on as a LOGPALETTE and freed in ExitSequence.
PaletteBlock* g_pPaletteBlock = nullptr;
DWORD g_dwDdeInst = 0;
HICON g_hFrameIcon = nullptr;

// The feed reads the server clock's seconds; this tick keeps it running between time hacks.
VOID CALLBACK SecondTick(HWND, UINT, UINT_PTR, DWORD) {
    TickFeedClock();
    ++g_ServerClock.tm_sec; // the server clock of message 81 runs on between its updates
}

// Values other than 1 to 3 leave the process in the priority class it was started with.
void SetPriority(int n) {
    switch (n) {
    case 1: SetPriorityClass(GetCurrentProcess(), ABOVE_NORMAL_PRIORITY_CLASS); break;
    case 2: SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS); break;
    case 3: SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS); break;
    default: break;
    }
}

// The frame carries its instance name as a global atom in this window property, so a second
// start finds the frame of its own installation and not that of another one running beside it.
const char kInstanceProp[] = "KdInstance";
// Set by AnotherInstanceRuns, then used as the mutex name, the atom that marks the frame and the
// atom deleted at exit, so it must not change in between.
char g_szInstanceName[160] = "";

// Carries the wanted atom into the window enumeration and the match back out.
struct InstanceSearch {
    ATOM atom;
    HWND hFound;
};

// Returning TRUE moves on to the next window and FALSE ends the enumeration. The class name is
// tested first, so the property is read only from windows of the frame's class.
BOOL CALLBACK MatchInstanceFrame(HWND hWnd, LPARAM lParam) {
    InstanceSearch* s = reinterpret_cast<InstanceSearch*>(lParam);
    char szClass[16] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (strcmp(szClass, "kalder") != 0) return TRUE;
    if (reinterpret_cast<UINT_PTR>(GetPropA(hWnd, kInstanceProp)) != s->atom) return TRUE;
    s->hFound = hWnd;
    return FALSE;
}

// A zero atom means no running program has registered the name, and the search is skipped. Without
// that test, a frame lacking the property would read as 0 and count as a match.
HWND FindInstanceFrame(const char* pszName) {
    InstanceSearch s = {GlobalFindAtomA(pszName), nullptr};
    if (s.atom) EnumWindows(MatchInstanceFrame, reinterpret_cast<LPARAM>(&s));
    return s.hFound;
}

// The atom adds a reference to a system-wide table that outlives the process, which is why
// ExitSequence deletes it.
void MarkInstanceFrame(HWND hFrame) {
    ATOM atom = GlobalAddAtomA(g_szInstanceName);
    if (atom) SetPropA(hFrame, kInstanceProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

// Another copy runs from this folder: bring its frame forward. True when this copy must end.
bool AnotherInstanceRuns() {
    // The name comes from the current directory, so copies started in different folders get
    // different mutexes and can run side by side.
    char szDir[128] = "";
    GetCurrentDirectoryA(sizeof szDir, szDir);
    SingleInstanceMutexName(szDir, g_szInstanceName, sizeof g_szInstanceName);
    g_hInstanceMutex = CreateMutexA(nullptr, FALSE, g_szInstanceName);
    // CreateMutexA returns a valid handle even when the mutex already exists, so only the error
    // code tells the cases apart. It must be read before any other call can change it.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    // Null while the first copy holds the mutex but has not marked its frame yet; the user then
    // gets the message below instead of a window.
    HWND hOther = FindInstanceFrame(g_szInstanceName);
    if (hOther && IsWindow(hOther)) {
        WINDOWPLACEMENT wp;
        // Windows requires the length to be filled in before the call.
        wp.length = sizeof wp;
        GetWindowPlacement(hOther, &wp);
        bool bVisible = IsWindowVisible(hOther) != 0;
        // Restores only a hidden or minimised frame, or one in an unusual state. Calling
        // SW_RESTORE on a maximised frame would shrink it to its normal size.
        if (!bVisible || wp.showCmd == SW_SHOWMINIMIZED ||
            !(wp.showCmd == SW_SHOWNORMAL || wp.showCmd == SW_SHOWMAXIMIZED || wp.showCmd == SW_SHOW ||
              wp.showCmd == SW_RESTORE)) {
            ShowWindow(hOther, SW_RESTORE);
        }
        SetForegroundWindow(hOther);
    } else {
        ShowMessageBox(nullptr,
                       "The WindowsTask Manager indicates that there is already one or more instances "
                       "of this \napplication running out of the same directory.  Please remove "
                       "duplicate processes.",
                       "Exit Warning!", MB_ICONWARNING);
    }
    LogEvent("Program already Running: Exiting");
    return true;
}

// Stops at the first class that fails, and RunProgram then ends. It has to run before the frame
// window is created, since that needs its class.
bool RegisterWindowClasses(HINSTANCE hInst) {
    return RegisterFrameClass(hInst) && RegisterTimeSalesClass(hInst) && WtRegisterClasses(hInst) &&
           RegisterChartControlClass(hInst) && RegisterSizeBarClass(hInst) &&
           RegisterHistoryComboBox(hInst) &&
           RegisterStrikeBarClass(hInst) && RegisterOrderEntryPaneClass(hInst);
}

void DeleteIfPresent(const char* pszName) {
    if (GetFileAttributesA(pszName) != INVALID_FILE_ATTRIBUTES) DeleteFileA(pszName);
}

// The tests are cumulative, so an old build passes through every later step too. Build 10600 skips
// the first two, then removes "*.4" and "*.3" files and those matching "*.1*" to "*.9*"; build
// 20513 or later removes nothing.
void CleanUpOlderBuilds(long nBuild) {
    if (nBuild < 10420) {
        DeleteFilesByPattern("*.scn");
        DeleteFilesByPattern("*.qqq");
        DeleteFilesByPattern("*.log");
    }
    if (nBuild < 10529) DeleteFilesByPattern("*.2");
    if (nBuild < 10701) DeleteFilesByPattern("*.4");
    if (nBuild < 10814) DeleteFilesByPattern("*.3");
    if (nBuild < 11028) {
        DeleteFilesByPattern("*.3");
        DeleteFilesByPattern("*.4");
    }
    if (nBuild < 20513) {
        // Starts at 1 and not 0, so these patterns do not match Layfile.001, which holds the
        // layout name.
        for (long i = 1; i <= 9; ++i) {
            char sz[16];
            snprintf(sz, sizeof sz, "*.%ld*", i);
            DeleteFilesByPattern(sz);
        }
    }
}

// The file holds exactly 13 bytes, a name of up to 12 characters and its terminator. Without the
// file the default name, suffix and factor are set.
void ReadLayoutName() {
    FILE* f = fopen("Layfile.001", "rb");
    if (!f) {
        strcpy(g_szHistorySuffix, ".US1");
        strcpy(g_szLayoutName, "Untitled.lay");
        g_fPortfolioCalcFactor = 1.0f;
        return;
    }
    char sz[13] = "";
    // A short file leaves g_szLayoutName as it was, because only a full 13-byte read is copied.
    if (fread(sz, 1, 13, f) == 13) memcpy(g_szLayoutName, sz, 13);
    g_szLayoutName[12] = 0;
    fclose(f);
    // Unlike the branch without a file, this keeps a suffix that is already set.
    if (!g_szHistorySuffix[0]) strcpy(g_szHistorySuffix, ".US1");
}

// Writes to a temporary file and moves it over the old one, so a failed write leaves the previous
// name intact.
void WriteLayoutName() {
    FILE* f = fopen("Layfile.001.tmp", "wb");
    if (!f) return;
    bool bOk = fwrite(g_szLayoutName, 1, 13, f) == 13;
    // Buffered data may reach the disk only at the close, so its result counts as well. fclose
    // stands first in the expression so that it runs even after a failed write.
    bOk = fclose(f) == 0 && bOk;
    if (bOk) MoveFileExA("Layfile.001.tmp", "Layfile.001", MOVEFILE_REPLACE_EXISTING);
    else DeleteFileA("Layfile.001.tmp");
}

// The marker crash1.tmp is made here and deleted in RunProgram once AppInit has returned. Finding
// it already present means an earlier start ended between those two points.
void InterruptedStartCheck() {
    if (IsExistingFile("crash1.tmp")) {
        if (ShowMessageBox(g_hFrameWnd, "Possible Corrupt Layout. Delete Layout ? ", "System Message",
                           MB_YESNO) == IDYES) {
            DeleteFileA(g_szLayoutName);
            char szStore[16];
            lstrcpynA(szStore, g_szLayoutName, sizeof szStore);
            size_t n = strlen(szStore);
            // Swaps the last four characters, so "Untitled.lay" gives "Untitled.VFS" and the
            // layout's companion file goes with it.
            if (n >= 4) strcpy(szStore + n - 4, ".VFS");
            DeleteFileA(szStore);
        }
        // These go whichever answer the user gave.
        DeleteFilesByPattern("*.vfm");
        DeleteFilesByPattern("*.vfd");
        DeleteFilesByPattern("*.lii");
    }
    if (FILE* f = fopen("crash1.tmp", "wb")) fclose(f);
}

// Each file is opened in a read-only window and then deleted, so it is shown at one start only.
// The patterns have no folder part, so the names found are relative to the current directory.
void ShowAndDelete(const char* pszPattern) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pszPattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        // In a do-while loop, continue goes to the condition, so FindNextFileA still moves on to
        // the next entry.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        vwEditFile(g_hFrameWnd, fd.cFileName, pszPattern, 10, 10, 300, 200, VWEF_READONLY);
        DeleteFileA(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// The registered ".pdf" program opens each "adobe?.pdf": its own path, quoted, with the file's
// full path, quoted, as its one argument (never a command line pasted from the registry).
void OpenAdobeFiles() {
    // The files stay on disk after this, since the program started may still be reading them;
    // ExitSequence deletes them.
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("adobe?.pdf", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        char szCmd[460];
        // No registered program for the extension means none of the files can be opened, so the
        // loop ends. The failures further down concern one file and only skip that one.
        if (!FindDefaultBrowser(".pdf", szCmd, sizeof szCmd)) break;
        char szFull[MAX_PATH];
        if (!GetFullPathNameA(fd.cFileName, sizeof szFull, szFull, nullptr)) continue;
        char szProgram[MAX_PATH], szLine[MAX_PATH * 2 + 8];
        if (!BuildOpenCommand(szCmd, szFull, szProgram, sizeof szProgram, szLine, sizeof szLine)) continue;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION pi;
        if (CreateProcessA(szProgram, szLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            // Closing both handles does not end the started program; it only releases this
            // process's references to it.
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// Maximises only in MDI mode with the setting on; otherwise it uses the rectangle saved in
// g_rcFrameSaved.
void ShowFrame() {
    if (!g_Settings.bFreeWindows && g_Settings.bStartMaximized) {
        ShowWindow(g_hFrameWnd, SW_SHOWMAXIMIZED);
    } else {
        RECT rc = g_rcFrameSaved;
        // Adds to a size that is too small instead of setting a minimum: a saved width of 150
        // becomes 350, and an empty rectangle becomes 200 by 400.
        if (rc.right - rc.left < 200) rc.right += 200;
        if (rc.bottom - rc.top < 400) rc.bottom += 400;
        ShowWindow(g_hFrameWnd, SW_SHOWNORMAL);
        MoveWindow(g_hFrameWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
    RECT rcFrame;
    // Read back from the window, so the check that follows works on the position it really has.
    GetWindowRect(g_hFrameWnd, &rcFrame);
    KeepRectInView(g_hFrameWnd, nullptr, &rcFrame);
}

// Gives the toolkit its way into the frame through values and function pointers. The settings are
// taken at this moment, so the configuration must have been read and the frame created beforehand.
void FillToolkitHost() {
    g_Host.hFrame = g_hFrameWnd;
    g_Host.hInstance = g_hInst;
    g_Host.bFreeWindows = g_Settings.bFreeWindows;
    g_Host.nInstallType = g_Settings.nInstallType;
    g_Host.pfnRegisteredViewCount = RegisteredViewCount;
    g_Host.pfnCheckWindowResources = CheckWindowResources;
    g_Host.pfnAddFreeModeSysMenu = AddFreeModeSysMenu;
    g_Host.pfnShowResourceError = ShowResourceError;
    g_Host.pfnKeepWindowInView = KeepWindowInView;
    g_Host.pfnRestoringLayout = [] { return g_bLayoutReplay; };
    g_Host.pfnTopToolBarHeight = [] {
        HVIEW v = vwGetViewToolBar(g_hFrameWnd, VWTB_TOP);
        return v ? vwGetViewHeight(v) : 0;
    };
    g_Host.pfnTopWindow = [] { return KDZOrder(nullptr, ZO_TOP, 0, 0); };
    g_Host.pfnOnViewActivate = OnViewActivate;
    g_Host.pfnPlaceDocumentView = PlaceDocumentView;
    // Looks up the chart engine when called, because the engine does not exist yet when the host
    // is filled.
    g_Host.pfnProgramPalette = [] { return reinterpret_cast<HPALETTE>(ChartLibGetVar(g_hChartEngine, 6)); };
    g_Host.pfnIsTabHosted = IsViewTabHosted;
    g_Host.pfnClearMenuShown = ClearViewMenuShown;
    g_Host.pszCommandSymbol = g_szCommandSymbol;
    g_Host.pfnViewTypeOf = [](HWND h) { return static_cast<int>(GetViewType(h)); };
    InstallFrameQuoteHostSymbol();
    InstallFrameTickerHost();
}

// Stops on WM_QUIT, where GetMessageA returns 0, and also on -1 for an error. The result is the
// exit code that WM_QUIT carries in wParam.
int RunMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // The work order window gets the message first so that its dialog keys work; a message it
        // has handled must not be dispatched again.
        if (g_hWorkOrderWnd && IsDialogMessageA(g_hWorkOrderWnd, &msg)) continue;
        // MDI shortcut keys apply only when the views live inside the MDI client.
        if (!g_Settings.bFreeWindows && g_hMDIClient && TranslateMDISysAccel(g_hMDIClient, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// Runs once the message loop has ended, when the frame may already be destroyed, hence the
// IsWindow tests. The timers stop first, so no tick arrives while the things it uses are being
// released.
void ExitSequence() {
    if (IsWindow(g_hFrameWnd)) GetWindowRect(g_hFrameWnd, &g_rcFrameSaved);
    if (g_uTickTimer) KillTimer(nullptr, g_uTickTimer);
    if (IsWindow(g_hFrameWnd)) KillTimer(g_hFrameWnd, kWorkTimerId);
    vwTermViews();
    pvTermFields();
    VOVOTerm();
    // Came from the GDI cache, so it goes back through the cache's release call and not through
    // DeleteObject.
    if (g_hPalette) ReleaseGdiObject(g_hPalette);
    g_hPalette = nullptr;
    if (g_hFrameIcon) DestroyIcon(g_hFrameIcon);
    DestroyViewMenus();
    FreeSocketReceiveBuffer();
    WriteLayoutName();
    free(g_pPaletteBlock);
    g_pPaletteBlock = nullptr;
    ClearServerQueues();
    FreeDdeServerLists();
    FreeSymbolConnBlocks();
    FreeSymbolLists();
    AppCleanup();
    FreeGlobalBuffers();
    TradeDefaultsClear();
    ChartLibProc(g_hChartEngine, 0x8003, 0, 0);
    free(g_pFeedScratch);
    g_pFeedScratch = nullptr;
    CloseHistoryDbs("");
    DeleteFilesByPattern("web?.htm");
    DeleteFilesByPattern("adobe?.pdf");
    FreeQuoteSubscriptionTables();
    FreeQuoteSubscriptionList();
    if (ChartLibProc(0, 0x8002, 0, 0)) LogTrace("Memory Leak in Charts");
    // Drops the reference taken in MarkInstanceFrame; left behind, the name would stay in the
    // global table after the program has gone.
    if (ATOM atom = GlobalFindAtomA(g_szInstanceName)) GlobalDeleteAtom(atom);
    // Must come before the event log is closed; the next exit line goes to the trace instead.
    LogEvent("EXIT PROGRAM");
    CloseEventLogFile();
    LogTrace("EXIT PROGRAM");
    SaveAndFreeMasterList();
}

// Steps 8 to 53 and the exit sequence, under the crash path.
int RunProgram(HINSTANCE hInstance) {
    StartStatusThread();
    // Comes before any window or data file is touched, so a second copy leaves the running one
    // undisturbed. The call also sets the instance name needed for marking the frame.
    if (AnotherInstanceRuns()) return 0;
    LogEvent("%s %ld", "Start Program ", g_Settings.nBuildNumber);

    char szPath[256] = "";
    GetCurrentDirectoryA(sizeof szPath, szPath);
    // The start folder becomes both the install and the home path, so its length is checked before
    // it is stored.
    if (strlen(szPath) > static_cast<size_t>(kMaxInstallPath)) {
        char szMsg[400];
        snprintf(szMsg, sizeof szMsg, "Invalid install path (exceeds 100 characters):\n'%s'", szPath);
        ShowMessageBox(nullptr, szMsg, "Reinstall Application", MB_OK);
        return 0;
    }
    lstrcpynA(g_Settings.szInstallPath, szPath, sizeof g_Settings.szInstallPath);
    lstrcpynA(g_Settings.szHomePath, szPath, sizeof g_Settings.szHomePath);
    g_hInst = hInstance;
    InstallFpeHandler();
    ReadBuildName(g_Settings);

    pvInitFields(hInstance);
    vwInitViews(hInstance);
    VOVOInit(hInstance);
    RegisterVovoButtonClass(hInstance);

    HDC hdcScreen = GetDC(nullptr);
    int nDpi = GetDeviceCaps(hdcScreen, LOGPIXELSX);
    ReleaseDC(nullptr, hdcScreen);
    // 96 is the Windows value for 100 % scaling; any other setting ends the program here.
    if (nDpi != 96) {
        ShowMessageBox(nullptr,
                       "Application Does Not Support Non-\"Normal\" DPI settings. (i.e. Large Font).\n"
                       "Application Exiting.",
                       "Font Size Error", MB_OK);
        return 0;
    }

    // Has to come before the frame and the toolkit host are set up, because both depend on these
    // settings.
    ReadFlagFiles(g_Settings);
    ReadKalderCfg(g_Settings);

    if (!RegisterWindowClasses(hInstance)) return 0;
    g_hFrameWnd = CreateWindowExA(0, "kalder", "Kalderon", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  hInstance, nullptr);
    if (!g_hFrameWnd) return 0;
    // Done directly after creation, so that a second start can find this frame as early as
    // possible.
    MarkInstanceFrame(g_hFrameWnd);
    FillToolkitHost();
    LoadViewMenus(hInstance);
    if (g_hBaseMenu) SetMenu(g_hFrameWnd, g_hBaseMenu);

    StartDdeServer(hInstance, "Kalder", &g_dwDdeInst, 0, 0x8000);
    AllocGlobalBuffers();
    // The hourglass stays until AppInit and the clean-up are done, when the previous cursor is put
    // back.
    HCURSOR hPrevCursor = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    g_hConnWndBrush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(g_hMDIClient, GCLP_HBRBACKGROUND));

    g_pPaletteBlock = static_cast<PaletteBlock*>(calloc(1, 1032));
    if (!g_pPaletteBlock) return -1;
    BuildPaletteBlock(g_pPaletteBlock);
    g_hPalette = GetCachedPalette(reinterpret_cast<LOGPALETTE*>(g_pPaletteBlock));
    if (!g_hPalette) return -1;

    g_pFeedScratch = static_cast<BYTE*>(calloc(1, 64));
    // Needed before InterruptedStartCheck, which may delete the layout named here.
    ReadLayoutName();
    g_hChartEngine = ChartLibProc(reinterpret_cast<INT_PTR>(hInstance), 0x8004, 0, 0);
    // Stores the palette in the engine variable that the toolkit's pfnProgramPalette reads back.
    ChartLibSetVar(g_hChartEngine, 6, 0, reinterpret_cast<INT_PTR>(g_hPalette));
    SetLayoutBuildNumber(g_Settings.nBuildNumber);

    DeleteIfPresent("mailmsg.txt");
    DeleteFilesByPattern("*.vfm");
    DeleteFilesByPattern("*.lii");
    DeleteFilesByPattern("*.ACC");
    if (IsExistingFile("crash.ctl")) DeleteFilesByPattern("*.ctl");
    InterruptedStartCheck();
    if (int n = RemoveStrayTempFiles(nullptr)) LogEvent("Start-up: %d temporary files of unfinished saves removed", n);

    CreateControlBar(g_hFrameWnd);
    SwitchToolBarToWindow(g_hFrameWnd, VT_CONNECTION, nullptr, 0);
    // Initialisation ends by restoring the layout, which loads the header with the build number
    // of the program that wrote it (495 without a layout).
    SetLayoutBuildNumber(495);
    // Placeholders go in first, because a later SetViewOpener call for the same type replaces the
    // earlier one. Moved further down, they would displace the real windows.
    InstallPlaceholderOpeners();
    InstallPortfolioOpeners();
    InstallOptionAnalysisOpener();
    InstallLevel2Opener();
    InstallAlertsOpener();
    InstallChartWindowOpener();
    InstallOmsWindowOpeners();
    // The scans read the frame's text tables, quote page header, pump and history suffix.
    g_pfnScanNames = [] { return ScanNames; };
    g_pfnScanFormats = [] { return ScanNames1; };
    // Reads the block pointer each time a scan asks, not once at this point.
    g_pfnScanQuotePageHeader = []() -> const void* { return DetailedQuoteParams; };
    g_pfnScanPump = PumpPendingMessages;
    g_pszScanHistorySuffix = g_szHistorySuffix;
    g_pfnChartScanCommand = RunChartScanCommand;
    InstallMessageLogOpener();
    SetViewOpener(VT_STOCKLOAN, OpenStockLoanView);
    SetViewOpener(VT_PAIRS, OpenPairsView);
    SetViewOpener(VT_BATCHORDER, OpenBatchEntryView);
    InstallSpindrelOpener();
    SetViewOpener(VT_BATCHMON, OpenBatchMonitorView);
    // The News window replaces its placeholder; a story that arrives with none open opens one.
    SetViewOpener(VT_NEWS, [](HWND hParent, int, void*) { return OpenNewsFrame(hParent ? hParent : g_hMDIClient); });
    g_NewsHost.pfnOpenNewsFrame = [] { return OpenNewsFrame(g_hMDIClient); };
    g_NewsHost.pfnIsWebAddress = IsWebAddress;
    g_NewsHost.pfnFilterNewsSetup = ShowFilterNewsSetup;
    // Like the openers around it, falls back to the MDI client when the caller gives no parent.
    SetViewOpener(VT_ACCMON, [](HWND hParent, int nKind, void* pArg) {
        return OpenAccountMonitor(hParent ? hParent : g_hMDIClient, nKind, pArg);
    });
    SetViewOpener(VT_ACCMONDET, [](HWND hParent, int nKind, void*) {
        return OpenOrderDetails(hParent ? hParent : g_hMDIClient, nKind);
    });
    g_pfnAccMonShowToolBarControl = [](int nId, bool bShow) {
        if (HWND h = g_hControlBar ? GetDlgItem(g_hControlBar, nId) : nullptr) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
    };
    SetViewOpener(VT_TIMESALES, [](HWND hParent, int nKind, void* pArg) {
        return OpenTimeSales(hParent ? hParent : g_hMDIClient, nKind, pArg);
    });
    SetViewOpener(VT_TOPTEN, [](HWND hParent, int, void*) { return OpenTopTen(hParent ? hParent : g_hMDIClient); });
    SetViewOpener(VT_TRADESUMMARY, [](HWND hParent, int, void*) { return OpenTradeSummary(hParent ? hParent : g_hMDIClient); });
    SetViewOpener(VT_PNL, [](HWND hParent, int nKind, void* pArg) {
        return OpenPnLSummary(hParent ? hParent : g_hMDIClient, nKind, pArg);
    });
    InstallQuotePageHost();
    // The Level II skin set is the installation's: its type, the first line of "kalder.dll".
    g_nLevel2SkinNumber = g_Settings.nInstallType;
    // All openers must be in place by now: the layout restored in here opens its views through
    // them, and a type without one opens nothing.
    AppInit();
    // Uses the build that wrote the layout, so it has to run before the next line sets the current
    // build. With no layout the number is still 495, and every clean-up step runs.
    CleanUpOlderBuilds(LayoutBuildNumber());
    SetLayoutBuildNumber(g_Settings.nBuildNumber);
    // The risky part of the start is over; leaving the marker would make the next start ask about
    // a corrupt layout.
    DeleteIfPresent("crash1.tmp");
    DeleteFilesByPattern("c:\\kddataex\\*.kdx");
    ReadMailTo(g_Settings);
    SetCursor(hPrevCursor);

    DockPendingIndicator(hInstance, g_hFrameWnd);
    ResetStatusPanes();
    UpdateWindow(g_hFrameWnd);
    ShowAllWindows();

    // The new copy overwrites the old program file, and the source is deleted only if the copy
    // worked; otherwise the next start tries again.
    if (IsExistingFile("msdload1.exe") && CopyFileA("msdload1.exe", "msdload.exe", FALSE)) {
        DeleteFileA("msdload1.exe");
    }
    OpenAdobeFiles();
    ShowAndDelete("*.pm?");

    // A failure shows an error but does not stop the start.
    g_uTickTimer = SetTimer(nullptr, 0, 1000, SecondTick);
    if (!g_uTickTimer) ShowResourceError(nullptr, 5421, 5418);
    // Asks for 1 ms, which Windows raises to its minimum timer period. The timer belongs to the
    // frame, so its ticks arrive there as WM_TIMER messages.
    SetTimer(g_hFrameWnd, kWorkTimerId, 1, nullptr);
    g_hConnectionWnd = CreateConnectionWindow(g_hMDIClient, 0, 0);

    // Without a truncate flag an existing file keeps its contents, and a missing one is created.
    g_fdWinRect = _open("winrect.dat", _O_RDWR | _O_BINARY | _O_CREAT, 0666);
    if (g_fdWinRect >= 0) {
        char ab[16];
        (void)_read(g_fdWinRect, ab, sizeof ab);
    }
    ShowFrame();

    // The rename takes the file out of reach of the "*.dnm" pass below, which would otherwise show
    // and delete it. Notes from an earlier release are overwritten.
    if (IsExistingFile("release.dnm") && MoveFileExA("release.dnm", "release_notes.txt", MOVEFILE_REPLACE_EXISTING)) {
        ShellExecuteA(g_hFrameWnd, "open", "release_notes.txt", nullptr, nullptr, SW_SHOWNORMAL);
    }
    ShowAndDelete("*.dnm");
    ShowAndDelete("*.upm");

    InstallFrameLinkHost();
    InstallFrameOrderHost();
    InstallStockLoan();
    InstallBatchEntry(g_hMDIClient);
    SetStockLoanParamBlocks(&HedgeParams, &HedgeParamsCopy);
    InstallFrameQuoteHostEvents();
    SetWsTimerWindow(g_hFrameWnd);
    OpenConPorts();
    CreateAccountDb();
    LoadAccMonSettings();
    InstallAccountTable(g_Settings.bAbbrevAccounts);
    LoadAccountsFile();
    LoadOtMenus();
    LoadHotButtons();
    // Focus goes to the connection window first and then on to its control 5329, if there is one.
    if (g_hConnectionWnd && IsWindow(g_hConnectionWnd)) {
        SetFocus(g_hConnectionWnd);
        if (HWND hPwd = GetDlgItem(g_hConnectionWnd, 5329)) SetFocus(hPwd);
    }
    ApplyDeveloperAndSupportMenus();

    int nCode = RunMessageLoop();
    ExitSequence();
    return nCode;
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR pszCmdLine, int nShow) {
    (void)hPrevInstance;
    (void)pszCmdLine;
    (void)nShow;
    // Only the presence of the variable counts, not its value.
    g_bFrameTrace = getenv("KD_TRACE_FRAME") != nullptr;
    // Comes first because the start log, the layout build number and the clean-up all rely on it.
    g_Settings.nBuildNumber = ComputeBuildNumber();
    CaptureSystemInfo();
    // The record store must be the version this program was built against; on a mismatch the
    // check shows its message and ends the process with -1 itself.
    g_Kdf.CheckKdfApiVersion();
    if (!CheckKdOptionVersion()) return -1;
    // Hands over the address of the switch, so a change to it later takes effect without another
    // call.
    g_pKdOptionTraceSwitch = &g_bExtendedOptionLogging;
    // Initialises the option library only if no version text is stored yet; text filled in by the
    // call is what marks the library as present.
    if (!g_Settings.szOptionVersion[0]) {
        InitKdOption(g_Settings.szOptionVersion, sizeof g_Settings.szOptionVersion);
        g_Settings.bOptionLibrary = g_Settings.szOptionVersion[0] != 0;
    }
    SetPriority(g_Settings.nPriority);
    StartObjectSpy(hInstance, getenv("KD_OBJECT_SPY") != nullptr);
    // Installed before RunProgram, so an exception during start-up reaches the filter as well as
    // one in the message loop.
    SetUnhandledExceptionFilter(CrashExceptionFilter);
    SetProgramStopHandler(StopWithDiagnosticText);
    return RunProgram(hInstance);
}
