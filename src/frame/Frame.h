// Application frame and start-up: the program-wide start-up settings, the frame window and its
// services for other windows.
// Dependency rule: frame code includes <windows.h>, the toolkit, the platform kits and the
// headers of subsystems it calls at start-up and exit; other subsystems include only the frame
// headers they need (never the other way round for window openers: they register instead).
#ifndef KD_FRAME_FRAME_H
#define KD_FRAME_FRAME_H

#include <windows.h>

#include "frame/ViewRegistry.h"

// ---- start-up settings (read by many subsystems) ----
struct StartupSettings {
    long nBuildNumber = 0;
    char szInstallPath[256] = "";  // current directory at start (at most 100 characters used)
    char szHomePath[256] = "";     // the second copy, the folder that initialisation returns to
    char szTitleBase[64] = "Kalderon [";
    int nPriority = 2;             // built-in: 0 leave, 1 above normal, 2 high, 3 real time
    bool bFreeWindows = false;
    bool bWasFreeWindows = false;  // the previous run's mode (saved positions were made in it)
    bool bHideTopButtons = false;  // "buttons.cfg"
    bool bStartMaximized = true;   // "WinMax.cfg" ABSENT
    bool bAlertFormulas = false;   // "Formulas.cfg"
    bool bChartSmoothing = false;  // "chsmooth1.cfg"
    bool bAbbrevAccounts = false;  // "abrevacct.cfg"
    int nInstallType = 0;          // first line of "kalder.dll"
    bool bEnableCompression = false; // "kalder.cfg" line 6
    int nDeletePerRequest = 0;       // line 8, at least 100
    bool bBufferLevel2 = false;      // line 10
    bool bSingleOptionLink = true;   // line 12 read, then always true
    int nDeleteQuoteFrequency = 0;   // line 14, ms, at least 1000
    bool bOptionLibrary = false;
    char szOptionVersion[64] = "";
    char szMailServer[32] = "";      // line 4 of "mailto.ini"
};
extern StartupSettings g_Settings;

// Readers of the installation's flag and configuration files (the current directory).
void ReadFreeCfg(StartupSettings& s);
void ReadFlagFiles(StartupSettings& s);   // buttons, WinMax, Formulas, free, chsmooth1, abrevacct, kalder.dll
void ReadKalderCfg(StartupSettings& s);
void ReadBuildName(StartupSettings& s);
void ReadMailTo(StartupSettings& s);
// The 1032-byte palette block: header, then 256 entries (system colours and "rgb.tab").
struct PaletteBlock {
    WORD wVersion;
    WORD wCount;
    PALETTEENTRY aEntries[256];
};
static_assert(sizeof(PaletteBlock) == 1028, "PaletteBlock");
void BuildPaletteBlock(PaletteBlock* p);
// "Kalder32" + the last folder name of the directory (only the last name: two installations
// whose last folders share a name act as one).
void SingleInstanceMutexName(const char* pszCurDir, char* pszOut, int cchOut);
const int kMaxInstallPath = 100;

// ---- the frame window ----
extern HINSTANCE g_hInst;
extern HWND g_hFrameWnd;
extern HWND g_hMDIClient;
extern HMENU g_hBaseMenu;          // the "tcp" menu, shown when no view is active
extern HPALETTE g_hPalette;
extern bool g_bClosing;            // set while WM_CLOSE runs; cleared when the close is refused
// Set by the command link's EXIT until the frame's WM_CLOSE takes it: that close asks no Save
// Layout question.
extern bool g_bLinkExitFlag;
extern HWND g_hWorkOrderWnd;       // modeless work-order window for IsDialogMessage, or null
extern char g_szCommandSymbol[32]; // filled by senders of the symbol commands
const UINT kWorkTimerId = 275;

LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
bool RegisterFrameClass(HINSTANCE hInst);
// The 28 per-view menus, loaded by name at start-up.
const int kViewMenuCount = 28;
extern const char* const kViewMenuNames[kViewMenuCount];
extern HMENU g_ahViewMenus[kViewMenuCount];
bool LoadViewMenus(HINSTANCE hInst);
void DestroyViewMenus();
HMENU ViewMenuByName(const char* pszName);

// Private window messages.
enum {
    UM_FOCUSLASTWINDOW = 1025, UM_CLOSELAYOUT = 3024, UM_ADDLINE = 5006, UM_VIEWREFRESH = 5007,
    UM_VIEWSETSYMBOL = 5025, UM_SETUPCOLORS = 5044, UM_SETFONT = 5053, // 5063: links/LinkDispatch.h
    UM_CLOSEALLVIEWS = 5088, UM_VIEWSAVESTATE = 5096, UM_LOGINSTATE = 5327, UM_SAVELAYOUT = 5360,
    UM_CLOSEVIEWS = 5405, UM_CLOSEALLQUIT = 5604, UM_PRINTVIEW = 5856, UM_AFTERLOGIN = 5916,
    UM_TOPTENSAVEPAGES = 5488,
};

// ---- frame services ----
int ShowViewOfType(ViewType nType, const char* pszSymbol);
void AdjustViewOriginForMode(tdViewSettingsRec* pSettings);
void DeleteFilesByPattern(const char* pszPattern);
void AllocGlobalBuffers();
extern BYTE* g_pTransferBuf;      // 260 bytes: a download block after its first 4 bytes
extern BYTE* g_pLoginRec;         // 360 bytes: the current login record (tdLoginRec)
void FreeGlobalBuffers();
void AddFreeModeSysMenu(HWND hWnd);
void InstallFpeHandler();
int PumpPendingMessages();
BOOL CALLBACK DestroyMdiChildProc(HWND hChild, LPARAM lParam);
void DestroyAllMdiChildren();
BOOL CALLBACK ShowWindowCallback(HWND hWnd, LPARAM lParam);
void ForwardLineToWindow(HWND hWnd, int nIgnored, WPARAM wParam, LPARAM lParam);
// The small pop-up of the portfolio layer: white, its text at y 25.
LRESULT CALLBACK TextPopupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int CountMdiChildren();
// Removes blanks, tabs, carriage returns and line feeds from both ends, in place.
void TrimWhite(char* psz);
// Launches the text of "help.url" only when it is an http or https address.
bool IsWebAddress(const char* pszText);
// The command line that opens a file with a program registered for its extension: the
// program's own path (the registered command's first, possibly quoted, word), quoted, and the
// file's full path, quoted, as its one argument. False when either cannot be formed.
bool BuildOpenCommand(const char* pszRegistered, const char* pszFullPath, char* pszProgram, int cchProgram,
                      char* pszLine, int cchLine);

// The frame's answers to the link layer (FrameLinkHost.cpp) and to the order-server handler,
// with the login reply's record-store step (FrameOrderHost.cpp).
void InstallFrameLinkHost();
void InstallFrameOrderHost();
// The order and position pages' colour arrays and default tables: the kind blocks and their copies.
void InstallPageColorBlocks();
// The Symbol Input dialog's feed request, search receiver and spread-search permission
// (FrameQuoteHostSymbol.cpp).
void InstallFrameQuoteHostSymbol();
// The New Ticker dialog's Ticker services (FrameTickerHost.cpp).
void InstallFrameTickerHost();
// The quote pages' settings, colours and table events (FrameQuoteHostEvents.cpp).
void InstallFrameQuoteHostEvents();
// The Portfolio window's openers (types 40 and 41), installed after the placeholders'.
void InstallPortfolioOpeners();
// The Option Analysis window's opener (type 20), in place of its placeholder.
void InstallOptionAnalysisOpener();
// What the Option Analysis window needs of the frame for layouts and its cell order ticket
// (src/frame/FrameOptionHost.cpp).
void InstallOptionWindowHosts();
// Opens an Option Analysis window on a symbol (nothing for one the symbol table refuses).
void OpenOptionAnalysisForSymbol(const char* pszSymbol);
// Level II windows (kind 60) open as themselves (src/frame/FrameLevel2Host.cpp).
void InstallLevel2Opener();
// Command 5642: the Level II window for the command symbol, trading in the account handed over
// with it (the Level II ticket's selected account), which serves this one command.
void ShowLevel2ForCommand();
// The Alerts windows' opener (kind 130) and frame services (src/frame/FrameAlertsHost.cpp).
void InstallAlertsOpener();
// The Chart window's opener (kind 10) and the frame services the charts reach.
void InstallChartWindowOpener();

// ---- window menus and window commands (WindowMenus.cpp) ----
// Both menus are the default one for a window without a registry entry (0); otherwise the
// frame menu is the default one and the view menu its type's, trimmed for the account (1).
int GetViewMenus(HWND hWnd, HMENU* phFrameMenu, HMENU* phViewMenu);
// Puts a view's menus up (none: the default menu on the frame); bToggle flips its menu-shown
// byte first (free-window mode shows the view's own menu bar by it).
void SetViewMenus(HWND hWnd, bool bToggle);
// The active view's menus put up again, for items whose state follows the login ("Setup KD
// Settings" is usable only once logged in).
void RefreshActiveViewMenus();
void UpdateWindowMenu(HMENU hMenu);                  // the Window list after the last separator
void OnWindowMenuPopup(HMENU hMenu, int nPos, BOOL bSystem); // any popup whose first item is 2018
void ActivateRegistryIndex(int nIndex);              // 65535 the frame, 1..count an entry
// The Window popup's own commands (2018 ... 2028, 5092, 14483, 14484), run here; false for any
// other command.
bool RunWindowCommand(WPARAM wParam);
void EnsureWindowVisible(HWND hWnd);
void CascadeWindows();
void TileWindows(bool bVertical);                    // free-window mode
int CloseAllViews();                                 // the number of views asked to close
int RestoreAllViews();
void MinimizeAllWindows();
void BringAllToFront(int nRestoredOnly);
int ShowMoreWindows();                               // the registry index chosen, 0 none
void ReduceDoubleAmpersands(char* psz);
// The account may open Spread Tickets (set with the account's switches; off until then).
extern bool g_bSpreadTicketAllowed;

// ---- shutdown ----
LRESULT OnFrameClose(HWND hWnd);
// WM_QUERYENDSESSION and 5604: see FrameWnd.cpp.
void CloseLinksAndSaveAccounts();
int ShowSaveLayoutPrompt(HWND hOwner);
void WriteRestartOptions(bool bButtons, bool bMaximized, bool bFormulas, bool bFree,
                         bool bSmoothing, bool bAbbrev);
void AppCleanup();

// ---- the frame's trace switch ("KD_TRACE_FRAME" in the environment at start-up) ----
extern bool g_bFrameTrace;
void LogTraceFrame(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// ---- frame Parts of later issues: the least that lets start-up go on (see their files) ----
void AppInit();                                   // AppInit.cpp
int RestoreScheme(const char* pszLayout, int nMode); // Layouts.cpp
void ShowAllWindows();
long LayoutBuildNumber();
void SetLayoutBuildNumber(long n);
// Fields of the layout header (frame/Layouts.h), by their program-wide names.
extern char (&g_szLayoutName)[13];
extern char (&g_szHistorySuffix)[5];
extern float& g_fPortfolioCalcFactor;
extern RECT& g_rcFrameSaved;
bool SaveLayout();
long ComputeBuildNumber();                        // BuildNumber.cpp
HWND CreateControlBar(HWND hFrame);               // ControlBar.cpp
extern HWND g_hControlBar;                        // the control bar (frame/ControlBar.h)
extern INT_PTR g_hChartEngine;                    // the chart engine's handle (started by WinMain)
struct tdWinTableRec;
void SwitchToolBarToWindow(HWND hView, ViewType nType, tdWinTableRec* pTable, int bTabHosted);
void SendFontToToolBar(const LOGFONTA* pFont);
void ApplyDeveloperAndSupportMenus();             // developer and support menus

#endif
