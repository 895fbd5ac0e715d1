// Least-behaviour bodies of the links subsystem's other parts, as the slot code needs them.
#include "links/LinkNeighbours.h"

#include <stdio.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/LinkHost.h"
#include "links/Listen.h"

bool g_bLoggedIn;
bool g_bConnMgrSetUp;
bool g_bConnectActive;
int g_nDirectoryConnects;
int g_nOmsMode;
bool g_bTradeOnline;
bool g_bMonitorEnabled;
bool g_bAutoReconnect;

static ConnWndState s_ConnWnd;
static char s_szUser[32], s_szDomain[32], s_szAccount[CON_ACCOUNT_LEN];
static bool s_bLoginReplySeen;

struct PaneText {
    int nPane;
    char szText[64];
};
static PaneText s_aPanes[16];

ConnWndState* GetConnWndState() { return &s_ConnWnd; }

void SetConnWndSlotText(int nSlot, const char* pszText)
{
    if (nSlot >= 0 && nSlot <= 10)
        snprintf(s_ConnWnd.aszSlotText[nSlot], sizeof(s_ConnWnd.aszSlotText[nSlot]), "%s", pszText);
}

void ConnWndNewConnection(int) { s_ConnWnd.bFeedClosed = false; }
void ConnWndClearConnection() {}
void ConnWndFreeGraph() {}

void PressConnectButton()
{
    ++s_ConnWnd.nConnectPresses;
    LinkNotify(LE_CONNECT_PRESSED, -1);
}

void SetConnMgrSlotDefaults()
{
    for (int i = 0; i < NUM_CONPORTS; ++i) {
        ConPort* p = &g_ConPort[i];
        strcpy(p->szLocalAddr, "AUTO");
        strcpy(p->aszHosts[0], "0.0.0.0");
        p->nHostCount = 1;
        p->nCurrentHost = -1;
        p->bHold = 1;
        p->bCompressed = i != CON_DNS;
        p->nSocksVersion = 5;
        p->nBlockSize = 64;
    }
    UscSocket* u = &g_UscSocket[0];
    strcpy(u->szBindAddr, "AUTO");
    u->wPort = USC_LINK_PORT;
    u->nBlockSize = 64;
}

bool ConnMgrUsesGatewayLogin(int) { return true; }
void ResetConnectionManager() { g_bConnMgrSetUp = false; }
void ConnMgrReconnectMonitor() { g_ConPort[CON_MONITOR].bHold = 0; }
void ConnMgrClearServerLists() {}
void ProcessConnMgrMsg(const char*, int) {}

const char* GetLoginUser() { return s_szUser; }
const char* GetLoginDomain() { return s_szDomain; }
const char* GetLoginAccount() { return s_szAccount; }

void SetLoginIdentity(const char* pszUser, const char* pszDomain, const char* pszAccount)
{
    snprintf(s_szUser, sizeof(s_szUser), "%s", pszUser ? pszUser : "");
    snprintf(s_szDomain, sizeof(s_szDomain), "%s", pszDomain ? pszDomain : "");
    snprintf(s_szAccount, sizeof(s_szAccount), "%s", pszAccount ? pszAccount : "");
}

bool LoginReplySeen() { return s_bLoginReplySeen; }
void RunTradingLogin(int, int) {}
void SendMonitorGatewayLogin() {}

void SetStatusPaneText(int nPane, const char* pszText, int)
{
    PaneText* pFree = nullptr;
    for (PaneText& p : s_aPanes) {
        if (p.nPane == nPane) {
            pFree = &p;
            break;
        }
        if (!pFree && p.nPane == 0)
            pFree = &p;
    }
    if (pFree) {
        pFree->nPane = nPane;
        snprintf(pFree->szText, sizeof(pFree->szText), "%s", pszText ? pszText : "");
    }
}

const char* GetStatusPaneText(int nPane)
{
    for (const PaneText& p : s_aPanes)
        if (p.nPane == nPane)
            return p.szText;
    return "";
}

void MarkStatusRedraw(int) {}
bool IsConnDiagRunning() { return false; }
void StartConnDiagnostics(const char*) {}
