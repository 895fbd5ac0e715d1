// Temporary declarations of the server links (subsystem 4) and the market data feed
// (subsystem 5) that start-up, the frame and shutdown call, until those subsystems publish
// their own headers. Every entry is listed in FrameStubs.cpp with what it does for now. The
// socket layer's own calls (OpenConPorts, CloseSocketLayer, AbortAllConnections,
// ConnectionTick, PumpQuoteMessages) come from links/ConPort.h and links/LinkDispatch.h, and
// the feed's own (CspShutdown, UnsubscribeAllQuotes) from feed/Feed.h.
#ifndef KD_FRAME_FRAMESTUBS_H
#define KD_FRAME_FRAMESTUBS_H

#include <windows.h>

#include "links/DdeServer.h"

// ---- server links, logins and account stores ----
void StartStatusThread();
void FreeDdeServerLists();          // StopDdeServer
HWND CreateConnectionWindow(HWND hMDIClient, int a, int b);
void CreateAccountDb();
void DestroyAccountDb();
void ResetStatusPanes();
void ClearServerQueues();            // the eight server message queues of links and feed
void FreeSymbolConnBlocks();
void FreeSocketReceiveBuffer();
void CloseSpreadsheetLinks();        // CloseAllExcelLinks
extern bool g_bOrderMsgsExpected;    // order messages still expected from the server
extern HBRUSH g_hConnWndBrush;       // the MDI client's class brush, for the connection window

// ---- market data feed and symbol table ----
void ShowResourceError(HWND hOwner, int nTextId, int nCaptionId);
bool FindDefaultBrowser(const char* pszExt, char* pszCommand, int cch);
void FreeSymbolLists();
void FreeQuoteSubscriptionTables();
void FreeQuoteSubscriptionList();
void SaveAndFreeMasterList();
extern BYTE* g_pFeedScratch;         // 64-byte scratch block, start-up to exit

// ---- quote windows (the tab frame's questions of them) ----
bool ReadTickerFile(const char* pszFile);            // the file holds a set-up ticker
HWND FindTickerWindow(const char* pszFile, bool bMessage);

#endif
