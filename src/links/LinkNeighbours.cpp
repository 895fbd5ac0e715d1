// Least-behaviour bodies of the links subsystem's other parts, as the slot code needs them.
#include "links/LinkNeighbours.h"

#include <stdio.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/LinkHost.h"
#include "links/Listen.h"
#include "links/ConnMgr.h"
#include "links/ConnWindow.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/StatusLine.h"

bool g_bLoggedIn;
bool g_bAccountChangePending;
bool g_bConnMgrSetUp;
bool g_bConnectActive;
int g_nDirectoryConnects;
int g_nOmsMode;
bool g_bTradeOnline;
bool g_bMonitorEnabled;
bool g_bAutoReconnect;

// The connection window's entries are in ConnWindow.cpp, the connection manager's in
// ConnMgr.cpp, the logins in LoginSequence.cpp, the status line in StatusLine.cpp and the
// diagnostics in ConnDiag.cpp; what the slot code calls by its own names is here.
static bool s_bLoginReplySeen;

void SetConnMgrSlotDefaults() { SetConPortDefaults(); }
bool ConnMgrUsesGatewayLogin(int nSlot) { return UsesGatewayLogin(nSlot) != 0; }
void ResetConnectionManager() { g_bConnMgrSetUp = false; }
void ConnMgrReconnectMonitor() { g_ConPort[CON_MONITOR].bHold = 0; }

void ConnMgrClearServerLists()
{
    ClearConnectionManager();
    g_bDnsProxyApplied = false;
    ConnWndAbortDone();
}

const char* GetLoginUser() { return g_LoginRec.UserName; }
const char* GetLoginDomain() { return g_LoginRec.Domain; }
const char* GetLoginAccount() { return g_LoginRec.Account; }

void SetLoginIdentity(const char* pszUser, const char* pszDomain, const char* pszAccount)
{
    snprintf(g_LoginRec.UserName, sizeof(g_LoginRec.UserName), "%s", pszUser ? pszUser : "");
    snprintf(g_LoginRec.Domain, sizeof(g_LoginRec.Domain), "%s", pszDomain ? pszDomain : "");
    snprintf(g_LoginRec.Account, sizeof(g_LoginRec.Account), "%s", pszAccount ? pszAccount : "");
}

bool LoginReplySeen() { return s_bLoginReplySeen; }
void MarkLoginReplySeen() { s_bLoginReplySeen = true; }
void RunTradingLogin(int nLoginSlot, int) { LoginTradeServer(nLoginSlot); }
void SendMonitorGatewayLogin() { SendAccMonLogin(); }

void MarkStatusRedraw(int nState)
{
    // A closed feed shows the offline state; otherwise the login pane is only redrawn.
    if (nState == 0)
        SetLoginStatus(0);
    else
        AddPendingCount(0);
}

