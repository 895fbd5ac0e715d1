// Temporary entry points of the server links and the feed, for start-up, the frame and
// shutdown. No server connection may open before the user presses Connect, and none opens here
// at all: these do the least that lets the frame come up and go down.
//
//   StartStatusThread         real: the links' status thread (links/StatusLine.h)
//   StartDdeServer            real: the links' DDE server (links/DdeServer.h); the frame's
//                             fifth value, 0x8000, is not used
//   FreeDdeServerLists        real: StopDdeServer
//   CreateConnectionWindow    real: the links' connection window, told the frame's numbers
//   ResetStatusPanes          real: the links' status line, made on first use
//   ClearServerQueues, FreeSymbolConnBlocks, FreeSocketReceiveBuffer  nothing yet
//   CloseSpreadsheetLinks     real: CloseAllExcelLinks
//   ShowResourceError         real: string-table text and caption through ShowMessageBox
//   FindDefaultBrowser        real: the registry's open command for the extension
//   FreeSymbolLists           real: the feed's (feed/Feed.h), no stub here
//   FreeQuoteSubscriptionTables/List  real: the feed's FreeQuoteKeys, FreeQuoteSubscriptions
//   SaveAndFreeMasterList     real: the feed's FreeSisAll (the master list saved, then freed)
//   ReadTickerFile            a ticker file is set up when it holds anything at all
//   FindTickerWindow          the open Ticker whose name is the file's without ".WAF"
#include "frame/FrameStubs.h"

#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "feed/Sis.h"
#include "frame/Frame.h"
#include "links/ConnWindow.h"
#include "links/LoginSequence.h"
#include "links/StatusLine.h"
#include "toolkit/MsgBox.h"
#include "viewkit.h"

bool g_bOrderMsgsExpected = false;
HBRUSH g_hConnWndBrush = nullptr;
BYTE* g_pFeedScratch = nullptr;

void FreeDdeServerLists() { StopDdeServer(); }
HWND CreateConnectionWindow(HWND hMDIClient, int, int) {
    g_LoginProgram.nBuild = static_cast<int>(g_Settings.nBuildNumber);
    g_LoginProgram.nInstallType = g_Settings.nInstallType;
    g_hLoginFrame = GetParent(hMDIClient);
    HWND hWnd = CreateConnectionWindowView(g_hInst, hMDIClient);
    if (!hWnd) {
        ShowResourceError(nullptr, 5424, 5418);
        return nullptr;
    }
    // Registered as type 110 without the opener's limit on open views; its records are freed
    // when it goes (the frame's view services see its WM_DESTROY).
    if (GetViewType(hWnd) == -1) InitViewRecords(hWnd, vwGetView(hWnd), VT_CONNECTION, nullptr);
    return hWnd;
}
void ResetStatusPanes() {
    if (g_hFrameWnd) CreateStatusLineWindow(g_hInst, g_hFrameWnd);
    ResetStatusLine();
}
void ClearServerQueues() {}
void FreeSymbolConnBlocks() {}
void FreeSocketReceiveBuffer() {}
void CloseSpreadsheetLinks() { CloseAllExcelLinks(); }

void ShowResourceError(HWND, int nTextId, int nCaptionId) {
    char szText[512] = "", szCaption[32] = "";
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    LoadStringA(hInst, nTextId, szText, sizeof szText);
    LoadStringA(hInst, nCaptionId, szCaption, sizeof szCaption);
    // The owner is the window with the focus, as every caller expects.
    ShowMessageBox(GetFocus(), szText, szCaption, MB_ICONERROR);
}

bool FindDefaultBrowser(const char* pszExt, char* pszCommand, int cch) {
    char szClass[256];
    LONG cb = sizeof szClass;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, pszExt, szClass, &cb) != ERROR_SUCCESS) return false;
    char szKey[300], szCmd[512];
    lstrcpynA(szKey, szClass, 256);
    strcat(szKey, "\\Shell\\Open\\Command");
    cb = sizeof szCmd;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, szKey, szCmd, &cb) != ERROR_SUCCESS) return false;
    const char* p = szCmd;
    while (*p == ' ' || *p == '\t') ++p;
    lstrcpynA(pszCommand, p, cch < 451 ? cch : 451);
    return true;
}

void FreeQuoteSubscriptionTables() { FreeQuoteKeys(); }
void FreeQuoteSubscriptionList() { FreeQuoteSubscriptions(); }
void SaveAndFreeMasterList() { FreeSisAll(); }

bool ReadTickerFile(const char* pszFile) {
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!pszFile || !GetFileAttributesExA(pszFile, GetFileExInfoStandard, &fa)) return false;
    return fa.nFileSizeLow != 0 || fa.nFileSizeHigh != 0;
}

HWND FindTickerWindow(const char* pszFile, bool) {
    if (!pszFile) return nullptr;
    char szName[32];
    lstrcpynA(szName, pszFile, sizeof szName);
    if (char* p = strstr(szName, ".WAF")) *p = 0;
    return FindViewWindowByTypeAndSymbol(VT_TICKER, szName);
}
