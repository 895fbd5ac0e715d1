// The calls the slot code makes into the rest of the links subsystem: the connection window, the
// connection manager, the logins, the status line, the account database, file transfers and the
// connection diagnostics. Each has its real entry point here with the least behaviour the slot
// code needs; the issues that build those parts replace the bodies, not the calls.
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_LINKNEIGHBOURS_H
#define KD_LINKS_LINKNEIGHBOURS_H

#include <windows.h>

// ---- connection window state ----
struct ConnWndState {
    char aszSlotText[11][16]; // per slot 0..10: "Connecting", "Opened", "Closed"
    int nCounterA, nCounterB; // controls 5274 and 5276
    int nShownA, nShownB;
    bool bConnectEnabled, bAbortEnabled;
    bool bFeedClosed;        // line 101 "Closed"
    bool bShowsCompression;  // compression figures shown (message 14)
    DWORD dwCompressionStart;
    int nCompressionMs;      // control 5332
    char szSavedServer[64];  // server text of the last Connect
    int nConnectPresses;
};
// The connection window's state; null while it does not exist (messages are then dropped).
ConnWndState* GetConnWndState();
void SetConnWndSlotText(int nSlot, const char* pszText);
void ConnWndNewConnection(int nSlot);
void ConnWndClearConnection();
void ConnWndFreeGraph();
void PressConnectButton();

// ---- connection manager ----
extern bool g_bLoggedIn;
// Set by the control bar while it changes the current account and until the server answers the
// change: the login reply (550), the account details (556) or an account of the list (653)
// clears it.
extern bool g_bAccountChangePending;
extern bool g_bConnMgrSetUp;
extern bool g_bConnectActive;
extern int g_nDirectoryConnects;
extern int g_nOmsMode;                // 0 none, 1 store, 2 session, -1 session ended
extern bool g_bTradeOnline;
extern bool g_bMonitorEnabled;
extern bool g_bAutoReconnect;
void SetConnMgrSlotDefaults();        // writes the slot and listener defaults at InitConPorts
bool ConnMgrUsesGatewayLogin(int nSlot);
void ResetConnectionManager();
void ConnMgrReconnectMonitor();
void ConnMgrClearServerLists();
void ProcessConnMgrMsg(const char* pFrame, int nSlot);
void ProcessOrderServerMsg(const char* pFrame, int nSlot);

// ---- logins ----
const char* GetLoginUser();
const char* GetLoginDomain();
const char* GetLoginAccount();
void SetLoginIdentity(const char* pszUser, const char* pszDomain, const char* pszAccount);
bool LoginReplySeen(); // a login reply was processed in this run
void MarkLoginReplySeen(); // the order-server handler, when it processes the login reply
void RunTradingLogin(int nLoginSlot, int nOpenedSlot);
void SendMonitorGatewayLogin();

// ---- status line ----
void SetStatusPaneText(int nPane, const char* pszText, int nValue);
const char* GetStatusPaneText(int nPane);
void MarkStatusRedraw(int nState);

// ---- account database, file transfers, diagnostics ----
void ClearAccountSubBases();
void ClearAccountDbData(const char* pszAccount);
void DropFileTransfers(int nSlot);
void ResetAccountMonitor();
bool IsConnDiagRunning();
void StartConnDiagnostics(const char* pszOutputFile);

#endif
