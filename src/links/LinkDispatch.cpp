// Slot open and close handlers, the abort and the first dispatch of received messages.
#include "links/LinkDispatch.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/AccountTableHooks.h"
#include "links/ConnWindow.h"
#include "links/Kdf.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/StatusLine.h"
#include "links/LoginAccount.h"
#include "links/LoginSequence.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

// Handles the life of each connection slot and sorts the messages that arrive on it.
// WSConConnecting, WSConOpened and WSConClosed are told of a slot's state changes; they update the
// status panes, start the logins and tidy up what hung on a lost link, while AbortAllConnections
// takes every link down at once. DispatchServerMsg reads a frame's header, shows the frame to the
// tap and then handles it here, queues it for the quote side or passes it to the connection
// manager or order server code. The halves meet in shared flags: a close sets g_bReconnectMonitor
// and a later heartbeat acts on it, and the abort clears the login flags that the close handlers
// test.
int g_nTimeHack;
SessionState g_SessionState;
char g_szFirstSessionValue[16];
int g_nLatency, g_nLatencyShown;
unsigned int g_nProbeCounter;
// Body of the last 937 message, padded with zeros when it was shorter. An unexpected close of the
// directory slot wipes it.
unsigned char g_abIdentityQuery[MSG937_BODY];
// One-shot marks per slot, set before a deliberate close. WSConClosed consumes the mark and then
// skips some or all of the clean-up for a lost link.
bool g_abExpectedClose[NUM_CONPORTS];
bool g_abDirectLoginPending[NUM_CONPORTS];
// True only while WSConClosed works through a trading slot's close. It keeps the trading and
// monitor slots from closing each other without end.
bool g_bTradingLinkDown;
bool g_bReconnectMonitor;
int g_nQueuedFeedMessages;
int g_nOrderServerMessages;

// The start value lies far enough back that the first check passes at any time of day:
// HhmmssElapsed turns -100000 into -36000 seconds, so even midnight gives 36000, well over 300.
static int s_nDiagStartTime = -100000; // HHMMSS of the last diagnostics start
// Counts towards the diagnostics start in WSConConnecting. A successful open does not reset it,
// unlike the slot's own nConnectAttempts.
static int s_nSlot10Attempts;
static bool s_bSessionSeen;
static DWORD s_dwLastCounterUpdate;

// Copies a NUL-terminated text from a body at an offset, never past the body's end.
static void CopyBodyText(char* pszOut, int cchOut, const char* pBody, int nBodyLen, int nOffset)
{
    pszOut[0] = 0;
    if (nOffset >= nBodyLen || cchOut <= 0)
        return;
    // The copy is bounded by both the body and the output, with one byte kept for the terminator.
    // With a 20-byte body, offset 12 and a 16-byte output, nMax is 8, so a text without a NUL
    // still ends inside the body.
    int nMax = nBodyLen - nOffset;
    if (nMax > cchOut - 1)
        nMax = cchOut - 1;
    int n = 0;
    while (n < nMax && pBody[nOffset + n])
        ++n;
    memcpy(pszOut, pBody + nOffset, static_cast<size_t>(n));
    pszOut[n] = 0;
}

// Reads a 4-byte integer at any alignment. A field that does not fit wholly in the body reads as
// 0, so callers cannot tell a short body from a real zero.
static int ReadInt(const char* pBody, int nBodyLen, int nOffset)
{
    int32_t v = 0;
    if (nOffset + 4 <= nBodyLen)
        memcpy(&v, pBody + nOffset, 4);
    return v;
}

static void SendToViews(int nViewType, UINT uMsg, WPARAM wParam)
{
    // The message lives on this stack frame, so a receiver must finish with the pointer before
    // LinkNotify returns.
    LinkViewMsg m = {uMsg, wParam, 0};
    LinkNotify(LE_SEND_TO_VIEWS, nViewType, &m);
}

// Last two parts of a dotted address ("10.1.2.3" gives 2 and 3).
static void LastTwoParts(const char* pszHost, long* pnA, long* pnB)
{
    // Parts that sscanf cannot read keep their zero, so a host name or an empty host gives 0 and
    // 0.
    int a = 0, b = 0, c = 0, d = 0;
    sscanf(pszHost, "%d.%d.%d.%d", &a, &b, &c, &d);
    *pnA = c;
    *pnB = d;
}

static void ShowAddressParts()
{
    long a, b, c, d;
    LastTwoParts(g_ConPort[CON_FEED].szCurrentHost, &a, &b);
    LastTwoParts(g_ConPort[CON_CLTRADE].szCurrentHost, &c, &d);
    char sz[64];
    snprintf(sz, sizeof(sz), ".%ld.%ld   .%ld.%ld", a, b, c, d);
    SetStatusPaneText(6245, sz, 0);
}

// Elapsed seconds between two HHMMSS values of the same or the previous day.
static int HhmmssElapsed(int nFrom, int nTo)
{
    // Both times become seconds since midnight, because HHMMSS values cannot be subtracted
    // directly. From 235900 to 200 (two minutes past midnight) f is 86340 and t is 120, so the
    // result is 120 + 86400 - 86340 = 180.
    int f = nFrom / 10000 * 3600 + nFrom / 100 % 100 * 60 + nFrom % 100;
    int t = nTo / 10000 * 3600 + nTo / 100 % 100 * 60 + nTo % 100;
    return t >= f ? t - f : t + 86400 - f;
}

void WSConConnecting(int nSlot)
{
    if (nSlot > CON_CLS) {
        LogEvent("PORT ERROR!!!!! WSConConnecting.  PortNo = %d", nSlot);
        return;
    }
    SetConnWndSlotText(nSlot, "Connecting");
    if (nSlot == CON_FEED || nSlot == CON_CLTRADE || nSlot == CON_MONITOR) {
        ShowAddressParts();
    } else if (nSlot == CON_DNS) {
        ++g_nDirectoryConnects;
        SetStatusPaneText(6245, "Connecting", 0);
    } else if (nSlot == CON_CLS) {
        ++g_ConPort[CON_CLS].nConnectAttempts;
        // Every fourth attempt restarts the count and may start the diagnostics, but not while a
        // run is active or within 300 seconds of the last start. A start refused for either reason
        // waits for another four attempts.
        if (++s_nSlot10Attempts >= 4) {
            s_nSlot10Attempts = 0;
            // "Within about five minutes" is elapsed time, so an hour or midnight between the
            // two starts does not matter.
            if (!IsConnDiagRunning() && HhmmssElapsed(s_nDiagStartTime, g_nWsTime) > 300) {
                s_nDiagStartTime = g_nWsTime;
                StartConnDiagnostics("conndiag.txt");
            }
        }
        ShowAddressParts();
    }
}

// Marks the slot as awaiting a direct login when the connection manager does not use the gateway
// login for it; otherwise clears the mark.
static void SetDirectLoginMark(int nSlot)
{
    g_abDirectLoginPending[nSlot] = !ConnMgrUsesGatewayLogin(nSlot);
}

void WSConOpened(int nSlot)
{
    SetConnWndSlotText(nSlot, "Opened");
    ConPort* p = &g_ConPort[nSlot];
    if (nSlot == CON_FEED) {
        ConnWndNewConnection(nSlot);
        g_nProbeCounter = 0;
        // Goes with the "0" written to the pane below. OnLatencyEcho redraws only when the value
        // differs from g_nLatencyShown, so the two must be reset together.
        g_nLatencyShown = 0;
        MarkStatusRedraw(2);
        SetStatusPaneText(6244, "0", 0);
        p->nConnectAttempts = 0;
        LinkNotify(LE_FML_NOTIFY, nSlot);
        LinkNotify(LE_LEVEL2_CLEAR_REQUEST, nSlot);
        SetDirectLoginMark(nSlot);
    } else if (nSlot == CON_DNS) {
        // The cipher is set up before anything else is done on the directory link. Sending and
        // receiving get separate schedules from the same 24-byte key, and bCipherOn goes up only
        // once both are ready.
        if (p->nSecurity == CON_SEC_DES3) {
            if (LoadDes3Settings(p->abCipherKey, p->abSendFeedback, p->abRecvFeedback)) {
                des_3EEEinit(p->abCipherKey, 24, &p->aRecvSchedule[0], &p->aRecvSchedule[1],
                             &p->aRecvSchedule[2]);
                des_3EEEinit(p->abCipherKey, 24, &p->aSendSchedule[0], &p->aSendSchedule[1],
                             &p->aSendSchedule[2]);
                p->bCipherOn = 1;
            } else {
                // Without the shared key the directory cannot be spoken to: refuse the link.
                LogEvent("Triple-DES key not set: directory link refused");
                p->bHold = 1;
                CloseConPort(nSlot);
                return;
            }
        }
        ConnWndNewConnection(nSlot);
        g_nProbeCounter = 0;
        char sz[64];
        const char* pszLast = strrchr(p->szCurrentHost, '.');
        snprintf(sz, sizeof(sz), "DNS: .%s : %d", pszLast ? pszLast + 1 : p->szCurrentHost,
                 p->wServerPort);
        SetStatusPaneText(6245, sz, 0);
        // The directory has answered, so the count that WSConConnecting raises falls back to 1.
        // AbortAllConnections compares it with 4 to decide whether to press Connect again.
        g_nDirectoryConnects = 1;
        g_bConnectDeadlineSet = false;
        SetDirectLoginMark(nSlot);
    } else if (nSlot == CON_OMS) {
        if (g_nOmsMode == 1)
            LinkNotify(LE_OMS_STARTUP, nSlot);
        else if (g_nOmsMode == 2)
            LinkNotify(LE_OMS_SESSION_OPEN, nSlot);
        SetDirectLoginMark(nSlot);
    } else if (nSlot == CON_MONITOR) {
        SendMonitorGatewayLogin();
    } else if (nSlot >= CON_CLS) {
        p->nConnectAttempts = 0;
        LinkNotify(LE_REFRESH_PORT_TABLES, nSlot);
        // The record store is reset only when the slot carries the login account, so opening a
        // slot for another account leaves the stored records alone. The reset comes before
        // RunTradingLogin, so it cannot wipe what the new login brings in.
        if (strcmp(p->szAccount, GetLoginAccount()) == 0) {
            LinkNotify(LE_LEVEL2_WATCHERS_OFF, nSlot);
            g_Kdf.ResetKdfStore(nSlot);
        }
        if (LoginReplySeen()) {
            RunTradingLogin(CON_MONITOR, nSlot);
        } else {
            RunTradingLogin(CON_CLS, nSlot);
            SetDirectLoginMark(CON_CLS);
        }
        SendToViews(105, 9305, 0);
        SendToViews(170, 8106, 0);
        SendToViews(180, 8206, 0);
        MarkStatusRedraw(2);
    }
}

// Closes a partner slot: by its socket, or, without one, by its closed handler.
static void ClosePartner(int nSlot)
{
    if (g_ConPort[nSlot].bSocketOpen)
        CloseConPort(nSlot);
    else
        WSConClosed(nSlot);
}

// The trading link went while the session was up (not the trader's Abort, not a link the
// program closed itself): the trader is told once, since orders sent just before may be pending
// at the server until Connect brings the account back.
static bool s_bTradingLossTold;

static void TellTradingLinkLost(int nSlot)
{
    // Without a login the function returns before setting the mark, so the notice stays available
    // for a later loss. Once told, it stays silent until ResetTradingLinkLossNotice is called.
    if (s_bTradingLossTold || !g_bLoggedIn)
        return;
    s_bTradingLossTold = true;
    // The clock is refreshed first because the text is built from g_nWsTime; 143005 is printed as
    // 14:30:05.
    RefreshWsClock();
    char sz[160];
    snprintf(sz, sizeof sz,
             "Trading link lost at %02d:%02d:%02d: orders sent since may be pending at the server; press Connect",
             g_nWsTime / 10000, g_nWsTime / 100 % 100, g_nWsTime % 100);
    MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, static_cast<int>(strlen(sz) + 1), sz);
    LogEvent("%s (slot %d)", sz, nSlot);
}

void ResetTradingLinkLossNotice() { s_bTradingLossTold = false; }

void WSConClosed(int nSlot)
{
    // A monitor close is first turned into a close of the trading slot, and nothing else is done
    // for the monitor here. The trading branch sets g_bTradingLinkDown and closes the monitor in
    // turn; with the flag up, this test lets the monitor's own clean-up run.
    if (nSlot == CON_MONITOR && !g_bTradingLinkDown) {
        ClosePartner(CON_CLS);
        return;
    }
    SetConnWndSlotText(nSlot, "Closed");
    LinkNotify(LE_SLOT_CLOSED, nSlot);
    if (nSlot == CON_FEED) {
        // An expected feed close stops here: the slot is already shown as closed and
        // LE_SLOT_CLOSED sent, but the graph, the hold flag and the saved connection stay as they
        // are and no reconnect is tried.
        if (g_abExpectedClose[nSlot]) {
            g_abExpectedClose[nSlot] = false;
            return;
        }
        ConnWndState* pW = GetConnWndState();
        if (pW)
            pW->bFeedClosed = true;
        ConnWndFreeGraph();
        MarkStatusRedraw(0);
        LogEvent("Clear lpXtcqm at RECVEVENT");
        LogEvent("DISCONNECT FROM SERVER AT RECVEVENT");
        // An abort (the trader's, a duplicate login, "No Servers") clears the connect-active flag
        // before it closes the feed: only a session still wanted is connected again.
        if (pW && pW->szSavedServer[0] && g_bConnectActive)
            PressConnectButton();
        ConnWndClearConnection();
        if (pW)
            pW->nCounterA = pW->nCounterB = 0;
        LogTrace("CONNECTION CLOSED");
        LinkNotify(LE_FRAME_RESTORE, nSlot);
        LinkNotify(LE_SHOW_CONN_WINDOW, nSlot);
        g_ConPort[CON_FEED].bHold = 1;
        if (g_bLoggedIn)
            ResetConnectionManager();
        LinkNotify(LE_FML_NOTIFY, nSlot);
    } else if (nSlot == CON_CLTRADE) {
        LinkNotify(LE_UNLOAD_ALLOCATION, nSlot);
    } else if (nSlot == CON_DNS) {
        if (g_abExpectedClose[nSlot])
            g_abExpectedClose[nSlot] = false;
        else
            memset(g_abIdentityQuery, 0, sizeof(g_abIdentityQuery));
    } else if (nSlot == CON_OMS) {
        if (g_abExpectedClose[nSlot]) {
            g_abExpectedClose[nSlot] = false;
            return;
        }
        // Mode -1 is what the trading branch below leaves behind when it closes in mode 2, so a
        // session opened in mode 2 is still ended here after the trading link has gone.
        if (g_nOmsMode == 1)
            LinkNotify(LE_OMS_SHUTDOWN, nSlot);
        else if (g_nOmsMode == 2 || g_nOmsMode == -1)
            LinkNotify(LE_OMS_SESSION_CLOSE, nSlot);
        if (g_bLoggedIn)
            ResetConnectionManager();
    } else if (nSlot == CON_MONITOR) {
        if (g_abExpectedClose[nSlot]) {
            g_abExpectedClose[nSlot] = false;
            return;
        }
        DropFileTransfers(nSlot);
        ClearAccountDbData("SUMMARY");
        ResetAccountMonitor();
        if (const AccountTableHooks* h = GetAccountTableHooks())
            if (h->pfnClearAccountSummaries)
                h->pfnClearAccountSummaries(); // the monitor's summaries end with its link
        // Picked up by OnHeartbeat, which reconnects the monitor once trading is online again. An
        // expected close returns before this line and so asks for no reconnect.
        g_bReconnectMonitor = true;
        g_Kdf.ClearKdfAccounts(nSlot);
        ClearAccountSubBases();
        if (g_bLoggedIn)
            ResetConnectionManager();
    } else if (nSlot >= CON_CLS) {
        // Must be set before ClosePartner(CON_MONITOR) and cleared only at the end of this branch.
        // Without it the monitor's handler would send the close straight back to the trading slot.
        g_bTradingLinkDown = true;
        // Unlike in the feed, OMS and monitor branches, an expected close does not return here. It
        // only skips the file transfer drop, the notice to the trader and NoteAccountLinkDown; the
        // account still goes offline and its data is cleared.
        if (g_abExpectedClose[nSlot]) {
            g_abExpectedClose[nSlot] = false;
        } else {
            DropFileTransfers(nSlot);
            TellTradingLinkLost(nSlot);
            NoteAccountLinkDown();
        }
        if (nSlot == CON_CLS)
            ClosePartner(CON_MONITOR);
        SetStatusPaneText(6247, "Acc Offline", 0);
        g_bTradeOnline = false;
        LinkNotify(LE_CLEAR_SLOT_PORT_TABLES, nSlot);
        ClearAccountDbData(GetLoginAccount());
        if (g_nOmsMode == 2)
            g_nOmsMode = -1;
        g_ConPort[nSlot].bHold = 1;
        if (g_bLoggedIn)
            ResetConnectionManager();
        LinkNotify(LE_UNLOAD_ALLOCATION, nSlot);
        LinkNotify(LE_ORDER_TICKET_RESET, nSlot);
        g_bTradingLinkDown = false;
    }
}

static bool s_bLinksAborted = false;  // every link aborted since the Portfolio window last looked

// Reads and clears in one step, so one abort is reported to one call only.
bool TakeLinksAbortedFlag()
{
    const bool b = s_bLinksAborted;
    s_bLinksAborted = false;
    return b;
}

void AbortAllConnections(int bQuiet)
{
    LogEvent("IDC_ABORT");
    s_bLinksAborted = true;
    // These flags go down before any port is closed, because WSConClosed tests them. With them
    // still up, a close could press Connect, reset the connection manager or tell the trader that
    // the link was lost.
    g_bLoggedIn = false;
    SetLoginAccountRights(0);
    g_bConnMgrSetUp = false;
    g_bConnectActive = false;
    g_ConPort[CON_FEED].bHold = 1;
    g_ConPort[CON_DNS].bHold = 1;
    CloseConPort(CON_FEED);
    CloseConPort(CON_DNS);
    // Every slot is put on hold, but only those with an account name are closed in this loop; the
    // feed and directory slots were closed above whether or not they have one.
    for (int i = 0; i < NUM_CONPORTS; ++i) {
        g_ConPort[i].bHold = 1;
        if (g_ConPort[i].szAccount[0])
            CloseConPort(i);
    }
    ConnWndState* pW = GetConnWndState();
    if (pW) {
        pW->bConnectEnabled = true;
        pW->bAbortEnabled = false;
    }
    ClearAccountSubBases();
    g_nAutoReconnectWatch = -1;
    // A quiet abort, or one after more than four directory connects, ends the attempts by dropping
    // the deadline. Otherwise Connect is pressed, so this must follow the clearing of the flags
    // and the closing of the slots.
    if (g_nDirectoryConnects > 4 || bQuiet)
        g_bConnectDeadlineSet = false;
    else
        PressConnectButton();
    if (!LinkIsViewOpen(VIEW_CONNECTION) && !g_bModalBoxUp && pW == nullptr)
        ShowMessageBox(nullptr, "Invalid TcpIp Window Handle!", "Error", MB_OK);
    LinkNotify(LE_SHOW_CONN_WINDOW, -1);
    ConnMgrClearServerLists();
    LinkNotify(LE_MAIN_REDRAW, -1);
    LinkNotify(LE_CLEAR_PORT_TABLES, -1);
    ResetAccountMonitor();
    ConnWndFreeGraph();
}

// ---- DispatchServerMsg ----

static void OnHeartbeat(const char* pBody, int nLen, int nSlot)
{
    // The monitor is reconnected from a trading heartbeat rather than from its close handler,
    // since the heartbeat shows that the trading link is alive. The request stays pending until
    // the monitor is enabled and trading is online.
    if (nSlot == CON_CLS && g_bReconnectMonitor) {
        if (g_bMonitorEnabled && g_bTradeOnline) {
            ConnMgrReconnectMonitor();
            g_bReconnectMonitor = false;
        }
    }
    if (nSlot == CON_FEED) {
        g_nTimeHack = ReadInt(pBody, nLen, 0);
        g_nAutoReconnectWatch = g_nTimeHack;
        if (LinkIsViewOpen(VIEW_TRADING_BOX))
            LogEvent("Blue Window Open and Time Hack Received");
    } else if (nSlot == CON_CLS) {
        int nState = ReadInt(pBody, nLen, 0);
        // The first heartbeat counts as a change even when its state equals the initial value, so
        // the views are told the state at least once.
        bool bChanged = !s_bSessionSeen || nState != g_SessionState.nState;
        g_SessionState.nState = nState;
        g_SessionState.nSessionTime = ReadInt(pBody, nLen, 4);
        g_SessionState.nValue = ReadInt(pBody, nLen, 8);
        if (!s_bSessionSeen)
            snprintf(g_szFirstSessionValue, sizeof(g_szFirstSessionValue), "%ld",
                     static_cast<long>(g_SessionState.nValue));
        s_bSessionSeen = true;
        if (bChanged) {
            LinkNotify(LE_PORTFOLIO_POSITIONS, nSlot);
            if (nState == 2)
                LinkNotify(LE_LEVEL2_REFRESH, nSlot);
            // The bell notice goes out only on a state change, and only when the session time lies
            // from 93000 to 160100, both ends included.
            if (g_SessionState.nSessionTime >= 93000 && g_SessionState.nSessionTime <= 160100)
                LinkNotify(LE_PORTFOLIO_BELL, nSlot);
            SendToViews(-1, UM_SESSIONSTATE, static_cast<WPARAM>(nState));
        }
    }
}

static void OnLatencyEcho(const char* pBody, int nLen)
{
    if (nLen < 16)
        return;
    uint32_t dwSent;
    memcpy(&dwSent, pBody + 12, 4);
    // Unsigned subtraction gives the right difference even when the tick counter has wrapped
    // between sending and echo. Zero and negative results are dropped below.
    int nMs = static_cast<int>(GetTickCount() - dwSent);
    if (nMs <= 0)
        return;
    bool bSupport = GetLoginUser()[0] == '!';
    // A user name starting with '!' sees milliseconds, others whole seconds: 2345 ms is shown as
    // 2345 or as 2. For the second group any delay under a second is 0.
    int nValue = bSupport ? nMs : nMs / 1000;
    g_nLatency = nValue;
    if (nValue != g_nLatencyShown) {
        g_nLatencyShown = nValue;
        char sz[32];
        if (bSupport && nValue < 100000)
            snprintf(sz, sizeof(sz), "%-16dms", nValue);
        else
            snprintf(sz, sizeof(sz), "%-18d", nValue);
        SetStatusPaneText(6244, sz, nValue);
    }
}

static void OnIdentityQuery(const char* pBody, int nLen, int nSlot)
{
    memset(g_abIdentityQuery, 0, sizeof(g_abIdentityQuery));
    memcpy(g_abIdentityQuery, pBody, static_cast<size_t>(nLen < MSG937_BODY ? nLen : MSG937_BODY));
    Msg669Body a = {};
    a.nMagic = 1001;
    a.nType = 669;
    snprintf(a.szUser, sizeof(a.szUser), "%s", GetLoginUser());
    CopyBodyText(a.szText2, sizeof(a.szText2), pBody, nLen, MSG937_TEXT2);
    CopyBodyText(a.szText1, sizeof(a.szText1), pBody, nLen, 0);
    // An empty first text in the query is answered with the login domain. The reply goes out on
    // the slot that asked.
    if (!a.szText1[0])
        snprintf(a.szText1, sizeof(a.szText1), "%s", GetLoginDomain());
    SendConPortMsg(669, sizeof(a), &a, nSlot);
}

static void OnControl(const char* pBody, int nLen)
{
    // The code is at offset 8, the text flag at 10 and the text at 12. A body too short for the
    // code gives -1, which matches no case below, and one too short for the flag counts as having
    // no text.
    int nCode = nLen >= 10 ? *reinterpret_cast<const uint16_t*>(pBody + 8) : -1;
    int bText = nLen >= 12 ? *reinterpret_cast<const uint16_t*>(pBody + 10) : 0;
    if (bText) {
        char sz[1024];
        CopyBodyText(sz, sizeof(sz), pBody, nLen, 12);
        MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, static_cast<int>(strlen(sz)) + 1, sz);
    }
    if (nCode == 99)
        LinkNotify(LE_CLEAR_PORT_TABLES, -1);
    else if (nCode == 3) {
        LinkNotify(LE_TRADING_BOX_CLOSE, -1);
        LogEvent("Destroy Blue Box. Not allowed to Trade");
    }
}

static void OnSystemText(const char* pBody, int nLen)
{
    char sz[2048];
    CopyBodyText(sz, sizeof(sz), pBody, nLen, 0);
    LogEvent("Receive SysMessage");
    // The text goes through "%s" because it comes from the server: a percent sign in it must not
    // be read as a format.
    LogEvent("%s", sz);
    if (strstr(sz, "Invalid Account Details")) {
        SetStatusPaneText(6247, "Acc Offline", 0);
        g_bTradeOnline = false;
        NoteAccountLinkDown();
    }
    // Queued before the tests below, so the trader's message is already waiting when an abort
    // takes the links down.
    MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, static_cast<int>(strlen(sz)) + 1, sz);
    if (strstr(sz, "No Servers")) {
        LogEvent("Server Request Abort");
        AbortAllConnections(1);
        g_nTimeHack = 11;
        // Has to come after AbortAllConnections, which sets the watch to -1. "No Servers" leaves
        // it at 131, while a duplicate login leaves it at -1.
        g_nAutoReconnectWatch = 131;
    } else if (strstr(sz, "Duplicate Log In. Logging Out...")) {
        LogEvent("Server Request Dup Login");
        AbortAllConnections(1);
        g_nTimeHack = 11;
        g_nAutoReconnectWatch = -1;
    }
}

// Queues the body without its 4-byte header. The type is passed as received, including the top bit
// that DispatchServerMsg masks off for its own switch.
static void QueueQuote(const char* pFrame, int nLen)
{
    uint16_t wType;
    memcpy(&wType, pFrame, 2);
    MsgQueuePut(&g_QuoteQueue, wType, nLen, pFrame + 4);
}

int DispatchServerMsg(const char* pFrame, int nSlot)
{
    // Without a connection window state the frame is dropped before the tap or any handler sees
    // it. The result is 1 in either case, so it does not tell the caller whether the message was
    // handled.
    ConnWndState* pW = GetConnWndState();
    if (!pW)
        return 1;
    uint16_t w[2];
    memcpy(w, pFrame, 4);
    // The header is two 16-bit words, type and body length. The top bit is not part of the type:
    // 0x8010 is dispatched as 16.
    const int nType = w[0] & 0x7FFF;
    const int nLen = w[1];
    const char* pBody = pFrame + 4;
    if (nType == 630 || nType == 962) {
        // The tap never sees a password: a blanked copy of answers that may echo one.
        char* pCopy = static_cast<char*>(malloc(static_cast<size_t>(nLen) + 4));
        // If the copy cannot be allocated, the tap misses this message but it is still dispatched.
        // Only the copy is masked; the handlers below get the frame as it arrived.
        if (pCopy) {
            memcpy(pCopy, pFrame, static_cast<size_t>(nLen) + 4);
            MaskWireSecrets(nType, reinterpret_cast<uint8_t*>(pCopy + 4), nLen);
            LinkNotify(LE_TAP_INBOUND, nSlot, pCopy);
            free(pCopy);
        }
    } else {
        LinkNotify(LE_TAP_INBOUND, nSlot, pFrame);
    }
    DWORD dwNow = GetTickCount();
    // Limits the traffic display to about one update a second, and only when a message arrives; a
    // silent link leaves the last figures standing.
    if (dwNow - s_dwLastCounterUpdate > 1000) {
        s_dwLastCounterUpdate = dwNow;
        ConnWndShowTraffic(g_nQueuedFeedMessages, g_ConPort[CON_FEED].Stats.nBytesInAvg,
                           g_ConPort[CON_FEED].Stats.nBytesIn, g_nOrderServerMessages);
    }
    switch (nType) {
    case 16:
        OnHeartbeat(pBody, nLen, nSlot);
        break;
    case 998:
        OnLatencyEcho(pBody, nLen);
        break;
    case 100:
    case 910:
        ++g_nQueuedFeedMessages;
        QueueQuote(pFrame, nLen);
        break;
    case 551: case 962: case 963: case 1963: case 5001:
        ProcessConnMgrMsg(pFrame, nSlot);
        break;
    case 937:
        OnIdentityQuery(pBody, nLen, nSlot);
        break;
    case 570:
        OnControl(pBody, nLen);
        break;
    case 50: case 490: case 630: case 451: case 453: case 5436: case 5437: case 5438:
        QueueQuote(pFrame, nLen);
        break;
    case 14:
        if (pW->bShowsCompression) {
            pW->nCompressionMs = static_cast<int>(dwNow - pW->dwCompressionStart);
            ConnWndShowCompression(pW->nCompressionMs);
        }
        QueueQuote(pFrame, nLen);
        break;
    case 31:
        OnSystemText(pBody, nLen);
        break;
    case 95:
        // On the OMS slot this message serves only as a signal to refresh staging in mode 2; its
        // body is not queued there.
        if (nSlot == CON_OMS) {
            if (g_nOmsMode == 2)
                LinkNotify(LE_OMS_STAGING_REFRESH, nSlot);
        } else {
            QueueQuote(pFrame, nLen);
        }
        break;
    default:
        // Types without a case of their own are split by number: above 150 they go to the order
        // server code and are counted, the rest join the quote queue.
        if (nType > 150) {
            ++g_nOrderServerMessages;
            ProcessOrderServerMsg(pFrame, nSlot);
        } else {
            QueueQuote(pFrame, nLen);
        }
        break;
    }
    return 1;
}
