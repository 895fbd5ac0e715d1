// The link layer's window-side parts (the connection window and its diagnostics, the status
// line, the login sequence, the order server's account tables), which the file readers of the
// links link against and never reach: each ends the run with its name, as a window call does.
// A reader that reaches one belongs in the Wine harness.
#include "FuzzNotHere.h"
#include "links/ConnDiag.h"
#include "links/ConnWindow.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/LoginAccount.h"
#include "links/LoginSequence.h"
#include "links/OrderServerMsg.h"
#include "links/StatusLine.h"

[[noreturn]] static void NotHere(const char* pszCall) { FuzzNotHere(pszCall, "a window-side part of the links"); }

bool g_bPasswordExpired;
bool g_bOmsWanted;
bool g_bOmsStarted;
// The login's kept grant bits (the order server's login answer): none in this build.
uint32_t g_uLoginKeptBits;

void SetStatusPaneText(int, const char*, int) { NotHere("SetStatusPaneText"); }
void SetLoginStatus(int) { NotHere("SetLoginStatus"); }
// The login pane's note that the account link went down: a plain store, the pane is not here.
void NoteAccountLinkDown() {}
void AddPendingCount(int) { NotHere("AddPendingCount"); }
void SetConnWndSlotText(int, const char*) { NotHere("SetConnWndSlotText"); }
void PressConnectButton() { NotHere("PressConnectButton"); }
ConnWndState* GetConnWndState() { NotHere("GetConnWndState"); }
HWND GetConnectionWindow() { NotHere("GetConnectionWindow"); }
void ConnWndNewConnection(int) { NotHere("ConnWndNewConnection"); }
void ConnWndFreeGraph() { NotHere("ConnWndFreeGraph"); }
void ConnWndShowTraffic(int, int, int, int) { NotHere("ConnWndShowTraffic"); }
void ConnWndShowCounters() { NotHere("ConnWndShowCounters"); }
void ConnWndShowCompression(int) { NotHere("ConnWndShowCompression"); }
void ConnWndClearConnection() { NotHere("ConnWndClearConnection"); }
void ConnWndAbortDone() { NotHere("ConnWndAbortDone"); }
void StartConnDiagnostics(const char*) { NotHere("StartConnDiagnostics"); }
int RunConnDiagnostics(int, const char*, HWND, const char*, int, int, int, int) { NotHere("RunConnDiagnostics"); }
bool IsConnDiagRunning() { NotHere("IsConnDiagRunning"); }
void MaskWireSecrets(int, uint8_t*, int) { NotHere("MaskWireSecrets"); }
void ProcessConnMgrMsg(const char*, int) { NotHere("ProcessConnMgrMsg"); }
void SetLoginAccountRights(unsigned int) { NotHere("SetLoginAccountRights"); }
int ChangeLoginAccount(const char*) { NotHere("ChangeLoginAccount"); }
void ProcessOrderServerMsg(const char*, int) { NotHere("ProcessOrderServerMsg"); }
void ResetAccountMonitor() { NotHere("ResetAccountMonitor"); }
void DropFileTransfers(int) { NotHere("DropFileTransfers"); }
void ClearAccountSubBases() { NotHere("ClearAccountSubBases"); }
void ClearAccountDbData(const char*) { NotHere("ClearAccountDbData"); }
void ViewRefreshTick() { NotHere("ViewRefreshTick"); }
void ShowFeedClock(int, int, int, int) { NotHere("ShowFeedClock"); }
int FeedClockShown() { NotHere("FeedClockShown"); }
void AnnounceAlerts() { NotHere("AnnounceAlerts"); }
void SetConPortDefaults() { NotHere("SetConPortDefaults"); }
void SendAccMonLogin() { NotHere("SendAccMonLogin"); }
void LoginTradeServer(int) { NotHere("LoginTradeServer"); }
