// The socket layer: slots, the two ticks, reads, sends, SOCKS5 steps and diagnostics.
#include "links/ConPort.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <rpc.h>

#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/ConnMgr.h"
#include "links/LoginSequence.h"
#include "links/LinkNeighbours.h"
#include "links/LinkSettings.h"
#include "links/LinkTls.h"
#include "links/Listen.h"
#include "links/MsgQueue.h"
#include "links/WireCodec.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

// Keeps a fixed table of outgoing TCP links alive from two timer ticks. The poll tick dials,
// finishes pending connects, reads, dispatches and sends; the second tick ages the slots,
// refreshes the clock and adds up statistics. Received bytes pass through optional inflating into
// a slot's InBuffer, and whole frames go from there to DispatchServerMsg. Outgoing messages are
// only queued in OutBuffer until the send pass writes them. Handlers may close the slot they are
// called for, so the loops look at bSocketOpen or the buffer's base again after calling out.
// InitConPorts has to run before the ticks, and CloseSocketLayer ends the layer.
ConPort g_ConPort[NUM_CONPORTS];
int g_nWsDate;
int g_nWsTime;
int g_nWsWeekday;
ConPortStats g_WsTotals;
int g_nWsMessagesReceived;
int g_nWsReports;
bool g_bLinkTrace;

static int s_nInitCount;
static bool s_bTimersEnabled = true;
static HWND s_hTimerWnd;
static UINT_PTR s_idPollTimer, s_idSecondTimer;
static WsReportFn s_pfnReport;
// One area serves all slots, because each piece read is appended to the slot's own buffers before
// any of its frames is dispatched. It has room for the largest block size, while a read asks for 1
// KB less than the slot's block.
static char s_abRecvArea[WS_MAX_BLOCK_SIZE * 1024];
static char* s_pRecvMsg;      // reusable receive area of whole frames
static int s_nRecvMsgSize;
static bool s_bDaylightChecked;
static bool s_bEndPollTick;   // a SOCKS5 mismatch ends the whole tick

// ---- diagnostics ----

void SetWsReportHook(WsReportFn pfn) { s_pfnReport = pfn; }

// The text is cut at 2047 characters. The report is counted even when neither the hook nor the
// trace is on. LogEvent gets the finished text through "%s", so that a percent sign in an account
// name or host is not read as a format again.
void WsReport(const char* pszFormat, ...)
{
    char sz[2048];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(sz, sizeof(sz), pszFormat, args);
    va_end(args);
    ++g_nWsReports;
    if (s_pfnReport)
        s_pfnReport(sz);
    if (g_bLinkTrace)
        LogEvent("%s", sz);
}

// ---- clock ----

static WsClockFn s_pfnClock;
// A clock set here replaces the local time at the next refresh; null goes back to GetLocalTime.
void SetWsClock(WsClockFn pfn) { s_pfnClock = pfn; }

void RefreshWsClock()
{
    SYSTEMTIME st;
    if (s_pfnClock)
        s_pfnClock(&st);
    else
        GetLocalTime(&st);
    // Date and time are packed as decimal digits, so 9:30:05 becomes 93005 without its leading
    // zero. Dividing by 100 drops the seconds and the remainder by 100 gives them, which the tests
    // in WsSecondTick build on. The numbers can be compared but not subtracted to get a duration.
    g_nWsDate = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    g_nWsTime = st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
    g_nWsWeekday = st.wDayOfWeek;
}

// ---- refused server certificates ----
// A slot whose server's certificate was refused is told once (SYSTEM MESSAGES and the event log,
// with the reason and the server) and waits before it dials again: 1 s, doubling up to a minute,
// counted in second ticks. A handshake that completes, or a new Connect, starts again.
static int s_anTlsRefusals[NUM_CONPORTS];
static int s_anRedialWait[NUM_CONPORTS];

// Does nothing unless the TLS layer has a refusal to hand over, so a handshake that failed for
// another reason leaves the redial wait alone and the slot is dialled again at the next poll tick.
// It reads the host from the slot and therefore has to run before CloseConPort.
static void CountTlsRefusal(int nSlot)
{
    char szReason[160];
    if (!TakeTlsRefusal(szReason, sizeof szReason))
        return;
    ConPort* p = &g_ConPort[nSlot];
    int n = ++s_anTlsRefusals[nSlot];
    // The waits for refusals 1 to 6 are 1, 2, 4, 8, 16 and 32 seconds; from the seventh on it
    // stays at 60.
    s_anRedialWait[nSlot] = n > 6 ? 60 : 1 << (n - 1);
    // Only the first refusal of a run is told. The count has to return to zero, by a completed
    // handshake or by ResetTlsRefusals, before the user hears of it again.
    if (n == 1) {
        char sz[256];
        snprintf(sz, sizeof sz, "The server's certificate was refused: %s (%s:%u)", szReason, p->szCurrentHost,
                 static_cast<unsigned>(p->wServerPort));
        MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, static_cast<int>(strlen(sz) + 1), sz);
        LogEvent("%s", sz);
    }
}

int ConPortTlsRefusals(int nSlot) { return nSlot >= 0 && nSlot < NUM_CONPORTS ? s_anTlsRefusals[nSlot] : 0; }

void ResetTlsRefusals()
{
    memset(s_anTlsRefusals, 0, sizeof s_anTlsRefusals);
    memset(s_anRedialWait, 0, sizeof s_anRedialWait);
}

// ---- slot helpers ----

static bool ValidSlot(int nSlot) { return nSlot >= 0 && nSlot < NUM_CONPORTS; }

static bool ProxyPending(const ConPort* p) { return p->bUseProxy && p->bProxyState < PROXY_DONE; }

void WsFreeBuffers(SockBuf* pIn, SockBuf* pOut, SockBuf* pCompIn, SockBuf* pCompOut)
{
    BufferFree(pIn);
    BufferFree(pOut);
    BufferFree(pCompIn);
    BufferFree(pCompOut);
}

// Frees first, so whatever the four buffers still held is lost. ConPortConnected relies on this to
// start a connection without leftovers, and AdvanceProxy has to rescue its surplus bytes because
// of it.
void WsCreateBuffers(SockBuf* pIn, SockBuf* pOut, SockBuf* pCompIn, SockBuf* pCompOut, int nKb)
{
    WsFreeBuffers(pIn, pOut, pCompIn, pCompOut);
    BufferCreate(pIn, nKb);
    BufferCreate(pOut, nKb);
    BufferCreate(pCompIn, nKb);
    BufferCreate(pCompOut, nKb);
}

static void FreeSlotBuffers(ConPort* p)
{
    WsFreeBuffers(&p->InBuffer, &p->OutBuffer, &p->CompInBuffer, &p->CompOutBuffer);
}

static void CreateSlotBuffers(ConPort* p)
{
    WsCreateBuffers(&p->InBuffer, &p->OutBuffer, &p->CompInBuffer, &p->CompOutBuffer, p->nBlockSize);
}

// Null pointers stand for no cipher. Otherwise the pointers lead into the slot itself, not to
// copies, so the result is good only as long as the slot keeps its connection. Sending and
// receiving have separate schedules and feedback.
static WireCipher SendCipher(ConPort* p)
{
    WireCipher c = {nullptr, nullptr};
    if (p->bCipherOn) {
        c.pSchedule = p->aSendSchedule;
        c.pFeedback = p->abSendFeedback;
    }
    return c;
}

static WireCipher RecvCipher(ConPort* p)
{
    WireCipher c = {nullptr, nullptr};
    if (p->bCipherOn) {
        c.pSchedule = p->aRecvSchedule;
        c.pFeedback = p->abRecvFeedback;
    }
    return c;
}

static int FirstUsableHost(const ConPort* p)
{
    for (int i = 0; i < p->nHostCount && i < CON_MAX_HOSTS; ++i)
        if (p->abHostUsable[i])
            return i;
    return -1;
}

// Appends one message's bytes; a failure takes back what went in, so nothing half stays queued.
static int QueueBytes(ConPort* p, const void* pHead, int nHead, const void* pBody, int nBody)
{
    static const char s_abZeros[WS_MAX_BLOCK_SIZE * 1024] = {};
    if (nHead > 0 && !BufferAppend(&p->OutBuffer, pHead, nHead))
        return 0;
    // A null body is queued as nBody zero bytes, so a caller can send an empty record of a given
    // size without building it.
    if (nBody > 0 && !BufferAppend(&p->OutBuffer, pBody ? pBody : s_abZeros, nBody)) {
        BufferUnappend(&p->OutBuffer, nHead);
        return 0;
    }
    return 1;
}

// ---- life of the layer ----

static void CALLBACK WsTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // Only the second timer's id is compared; any other id counts as the poll timer.
    if (id == s_idSecondTimer)
        WsSecondTick();
    else
        WsPollTick();
}

static void StartTimers()
{
    if (!s_bTimersEnabled)
        return;
    // With a window the timers have the fixed ids 1 and 0. Without one, SetTimer ignores the id it
    // is given and returns a new one, which must be kept for the comparison in WsTimerProc and for
    // KillTimer.
    if (s_hTimerWnd) {
        s_idSecondTimer = SetTimer(s_hTimerWnd, 1, 1000, WsTimerProc) ? 1 : 0;
        s_idPollTimer = SetTimer(s_hTimerWnd, 0, 9, WsTimerProc) ? 0 : 0;
    } else {
        s_idSecondTimer = SetTimer(nullptr, 0, 1000, WsTimerProc);
        s_idPollTimer = SetTimer(nullptr, 0, 9, WsTimerProc);
    }
}

static void StopTimers()
{
    if (!s_bTimersEnabled)
        return;
    if (s_hTimerWnd) {
        KillTimer(s_hTimerWnd, 1);
        KillTimer(s_hTimerWnd, 0);
    } else {
        KillTimer(nullptr, s_idSecondTimer);
        KillTimer(nullptr, s_idPollTimer);
    }
}

// Set the window before InitConPorts and leave it until CloseSocketLayer: StopTimers chooses
// between the two kinds of timer by the present value, so a change in between would make it stop
// the wrong ones. The same goes for the switch below, since StopTimers does nothing while it is
// off.
void SetWsTimerWindow(HWND hWnd) { s_hTimerWnd = hWnd; }
void SetWsTimersEnabled(bool bOn) { s_bTimersEnabled = bOn; }

// Only the first call does the work and answers 1; later calls add to the count and answer 0. A
// failed WSAStartup also answers 0, after posting the quit notice, so the result alone does not
// tell the two cases apart.
int InitConPorts()
{
    if (s_nInitCount++ > 0)
        return 0;
    WSADATA wd;
    if (WSAStartup(MAKEWORD(2, 2), &wd) != 0) {
        WsReport("!WSOCKS: FATAL ERROR : Starting WSocks");
        LinkNotify(LE_POST_QUIT, -1);
        return 0;
    }
    // The tables are wiped before the defaults are set. SetConnMgrSlotDefaults has to stay behind
    // this step, or what it puts into the slots would be erased.
    memset(g_ConPort, 0, sizeof(g_ConPort));
    memset(g_UscSocket, 0, sizeof(g_UscSocket));
    memset(g_UsrPort, 0, sizeof(g_UsrPort));
    for (ConPort& c : g_ConPort)
        c.nBlockSize = 16;
    for (UscSocket& u : g_UscSocket)
        u.nBlockSize = 16;
    RefreshWsClock();
    SetConnMgrSlotDefaults();
    StartTimers();
    return 1;
}

// A slot with an empty local address counts as not configured and stays out of use, so the poll
// tick never dials it. The bInUse test keeps a repeated call from replacing the buffers of a slot
// that is already working.
static void CreateConfiguredBuffers(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    if (p->szLocalAddr[0] && !p->bInUse) {
        CreateSlotBuffers(p);
        p->bInUse = 1;
    }
}

// The settings are loaded before InitConPorts fills in the slot defaults, and the buffers come
// last because they depend on the local address and block size of each slot. Setting bInUse there
// is what lets the next poll tick start dialling.
int OpenConPorts()
{
    if (!g_LinkSettings.bLoaded)
        LoadLinkSettings(nullptr);
    SetupTls("", nullptr, nullptr);
    InitConPorts();
    for (int i = 0; i < NUM_CONPORTS; ++i)
        CreateConfiguredBuffers(i);
    for (UscSocket& u : g_UscSocket)
        if (u.szBindAddr[0])
            u.bEnabled = 1;
    return 1;
}

// Sockets are closed while Winsock and the TLS layer are still up, since CloseConPort needs both.
// WSACleanup runs once however often InitConPorts was called, as only the first call started
// Winsock. The count returns to zero, so the layer can be opened again afterwards.
void CloseSocketLayer()
{
    for (int i = 0; i < NUM_CONPORTS; ++i) {
        CloseConPort(i);
        FreeSlotBuffers(&g_ConPort[i]);
        g_ConPort[i].bInUse = 0;
    }
    for (int i = 0; i < NUM_USRPORTS; ++i)
        if (g_UsrPort[i].bInUse)
            CloseUsrPort(i);
    for (int i = 0; i < NUM_USCSOCKETS; ++i)
        CloseUscSocket(i);
    if (s_nInitCount > 0) {
        StopTimers();
        WSACleanup();
    }
    s_nInitCount = 0;
    free(s_pRecvMsg);
    s_pRecvMsg = nullptr;
    s_nRecvMsgSize = 0;
    ShutdownTls();
}

// A negative slot means all of them. Mode 0 wipes the slot and sets the block size back to 16 KB,
// mode 1 takes configured slots into use, mode 2 closes. Mode 0 forgets the socket handle without
// closing it, so an open slot has to go through mode 2 first.
void ResetConPorts(int nMode, int nSlot)
{
    int nFirst = nSlot < 0 ? 0 : nSlot, nLast = nSlot < 0 ? NUM_CONPORTS - 1 : nSlot;
    for (int i = nFirst; i <= nLast && ValidSlot(i); ++i) {
        if (nMode == 0) {
            FreeSlotBuffers(&g_ConPort[i]);
            memset(&g_ConPort[i], 0, sizeof(ConPort));
            g_ConPort[i].nBlockSize = 16;
        } else if (nMode == 1) {
            CreateConfiguredBuffers(i);
        } else if (nMode == 2) {
            CloseConPort(i);
        }
    }
}

// ---- connecting ----

int WsSetSocketOptions(SOCKET s, int nBlockSize)
{
    u_long nNonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nNonBlocking) != 0)
        return 1;
    BOOL bReuse = TRUE;
    LINGER lg = {1, 0}; // a close resets the connection
    // The system's buffers are eight times the slot's block: 16 KB gives 16 * 8 * 1024 = 131072
    // bytes each way.
    int nBuf = nBlockSize * 8 * 1024;
    if (setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<char*>(&bReuse), sizeof(bReuse)) ||
        setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&lg), sizeof(lg)) ||
        setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&nBuf), sizeof(nBuf)) ||
        setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&nBuf), sizeof(nBuf)))
        return 2;
    return 0;
}

// Answers 1 once a socket exists and a connect was tried, not when the link is up; the poll tick
// finds that out later. A 0 leaves the slot closed, and the poll tick tries again as long as the
// slot is in use and not on hold.
int OpenConPortSocket(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    // Every attempt of the feed, directory, OMS and trading slots first asks the connection
    // manager whether the current server entry is used up; the failover may abort and hold.
    AdvanceServerOnRetry(nSlot);
    if (p->bHold)
        return 0;
    if (p->nHostCount <= 0 || FirstUsableHost(p) < 0)
        return 0;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        WsReport("!WSOCKS: FATAL ERROR : ConSocket socket() failed with error=%d", WSAGetLastError());
        return 0;
    }
    int nOptErr = WsSetSocketOptions(s, p->nBlockSize);
    if (nOptErr) {
        WsReport(nOptErr == 1 ? "!WSOCKS: FATAL ERROR : ConSocket ioctlsocket() failed"
                              : "!WSOCKS: FATAL ERROR : ConSocket setsockopt() failed");
        // The handle is not in the slot yet and bSocketOpen is still 0, so CloseConPort would not
        // close it. It is closed here by hand, and CloseConPort then only resets the slot.
        closesocket(s);
        CloseConPort(nSlot);
        return 0;
    }
    // "AUTO" leaves the choice of the local address to the system. Any other text has to be a
    // dotted address, as inet_addr looks up no names; the local port stays 0, so the system picks
    // it.
    if (strcmp(p->szLocalAddr, "AUTO") != 0) {
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = inet_addr(p->szLocalAddr);
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
            WsReport("!WSOCKS: FATAL ERROR : ConSocket bind() failed");
            closesocket(s);
            CloseConPort(nSlot);
            return 0;
        }
    }
    p->hSocket = s;
    p->bSocketOpen = 1;
    ConnectConPortNext(nSlot);
    return 1;
}

// Moves on to the next usable host and starts the connect. The step comes before the test, so a
// lost link goes to another server if there is one. With three hosts and host 2 current, the order
// is 0, 1, 2; an index of -1 leads to host 0. With no usable host the slot is closed.
int ConnectConPortNext(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    memcpy(p->szAccountCopy, p->szAccount, sizeof(p->szAccountCopy));
    int nCount = p->nHostCount > CON_MAX_HOSTS ? CON_MAX_HOSTS : p->nHostCount;
    bool bFound = false;
    for (int nTries = 0; nCount > 0 && nTries <= nCount + 1; ++nTries) {
        p->nCurrentHost = (p->nCurrentHost + 1) % nCount;
        if (p->nCurrentHost < 0)
            p->nCurrentHost = 0;
        memcpy(p->szCurrentHost, p->aszHosts[p->nCurrentHost], sizeof(p->szCurrentHost));
        p->szCurrentHost[sizeof(p->szCurrentHost) - 1] = 0;
        if (p->abHostUsable[p->nCurrentHost]) {
            bFound = true;
            break;
        }
    }
    if (!bFound) {
        p->szCurrentHost[0] = 0;
        CloseConPort(nSlot);
        return 0;
    }
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    if (p->bUseProxy) {
        a.sin_addr.s_addr = inet_addr(p->szProxyHost);
        a.sin_port = htons(static_cast<u_short>(p->nProxyPort));
    } else {
        a.sin_addr.s_addr = inet_addr(p->szCurrentHost);
        a.sin_port = htons(p->wServerPort);
    }
    // The handler may close the slot, which is why bSocketOpen is tested before the socket is
    // used.
    WSConConnecting(nSlot);
    if (!p->bSocketOpen)
        return 0;
    // On a non-blocking socket connect normally fails at once with "would block", so any failure
    // just starts the wait. WsPollTick then tells a finished connect from a refused one or gives
    // up when the wait runs out.
    if (connect(p->hSocket, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        p->nConnectWait = CON_CONNECT_WAIT_TICKS;
        return 0;
    }
    ConPortConnected(nSlot);
    return 1;
}

// Runs twice for a link through a proxy: first when the proxy's socket is up, to queue the
// greeting, and again from AdvanceProxy once the proxy has reached the server. Only the second
// pass sets bConnected and calls WSConOpened. Both passes start with fresh buffers.
int ConPortConnected(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    CreateSlotBuffers(p);
    p->nIdleTime = 0;
    if (ProxyPending(p)) {
        unsigned char abGreeting[3] = {static_cast<unsigned char>(p->nSocksVersion), 1,
                                       static_cast<unsigned char>(p->nSocksMethod)};
        QueueBytes(p, abGreeting, 3, nullptr, 0);
        p->bProxyState = PROXY_GREETING_SENT;
        return 0;
    }
    p->bConnected = 1;
    UuidCreate(&p->ConnectionId);
    if (p->nSecurity == CON_SEC_TLS) {
        // SslConnect may succeed with the handshake still under way. What WSConOpened queues then
        // waits in OutBuffer, because ServeSlot sends nothing before SslHandshakeDone. A failure
        // here closes a slot that is already marked connected, so WSConClosed can run without
        // WSConOpened before it.
        if (!AttachSslClient(p->hSocket, p->szCurrentHost) || !SslConnect(p->hSocket)) {
            CountTlsRefusal(nSlot);
            CloseConPort(nSlot);
            return 0;
        }
    }
    WSConOpened(nSlot);
    return 1;
}

// Can be called for any slot in any state; a closed one is simply cleared again. It leaves bInUse
// to the caller, so a slot that stays in use and is not on hold gets redialled by the poll tick.
int CloseConPort(int nSlot)
{
    if (!ValidSlot(nSlot))
        return 1;
    ConPort* p = &g_ConPort[nSlot];
    bool bWasConnected = p->bConnected != 0;
    if (p->bSocketOpen) {
        // TLS state is found by the socket handle, so it is detached while the handle is still
        // ours; Windows may give the same value to the next socket.
        if (p->nSecurity == CON_SEC_TLS)
            SslDetach(p->hSocket);
        closesocket(p->hSocket);
    }
    FreeSlotBuffers(p);
    // Cleared before the closed handler runs, so a handler that closes the slot's partner (and
    // through it this slot) finds it closed already.
    memset(&p->bSocketOpen, 0, sizeof(ConPort) - offsetof(ConPort, bSocketOpen));
    if (bWasConnected)
        WSConClosed(nSlot);
    return 1;
}

// ---- sending ----

static bool CanQueue(int nSlot, bool bAllowUnconnected)
{
    if (!ValidSlot(nSlot))
        return false;
    ConPort* p = &g_ConPort[nSlot];
    // A buffer that is busy refuses new data, so a message sent from inside a queueing step or a
    // send pass of the same slot is turned down and the caller gets 0.
    if (!(p->bConnected || (bAllowUnconnected && p->bSocketOpen)) || !p->OutBuffer.pBase)
        return false;
    return !p->OutBuffer.bBusy;
}

// The frame is two 16-bit words, type and length, followed by the body. The length must not be
// zero in its low 16 bits and must stay below the block size: with 16 KB the longest body is 16383
// bytes. An answer of 1 means queued, not sent.
int SendConPortMsg(int nType, int nLength, const void* pBody, int nSlot)
{
    if (!ValidSlot(nSlot))
        return 0;
    ConPort* p = &g_ConPort[nSlot];
    int nLen = nLength & 0xFFFF;
    if (nLen == 0 || nLength >= p->nBlockSize * 1024 || !CanQueue(nSlot, false))
        return 0;
    p->OutBuffer.bBusy = 1;
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(nLen)};
    int nOk = QueueBytes(p, w, 4, pBody, nLen);
    if (nOk)
        ++p->Stats.nMsgsOut;
    p->OutBuffer.bBusy = 0;
    if (!nOk)
        return 0;
    // The tap and the recording see the frame as it goes out, its passwords and digests blanked.
    char* pFrame = pBody ? static_cast<char*>(malloc(static_cast<size_t>(nLen) + 4)) : nullptr;
    if (pFrame) {
        memcpy(pFrame, w, 4);
        memcpy(pFrame + 4, pBody, static_cast<size_t>(nLen));
        MaskWireSecrets(nType, reinterpret_cast<uint8_t*>(pFrame + 4), nLen);
        LinkNotify(LE_TAP_OUTBOUND, nSlot, pFrame);
    }
    LinkWireRecord rec = {0, nType, nLen, pFrame ? pFrame + 4 : pBody, 0, nSlot};
    if (pBody && !pFrame)
        rec.pBody = nullptr; // no room for a masked copy: the recording gets no body
    LinkNotify(LE_RECORD_WIRE, nSlot, &rec);
    free(pFrame);
    return 1;
}

int SendConPortRaw(int nLength, const void* pBytes, int nSlot, int nMsgCount, int nRecordType)
{
    if (!ValidSlot(nSlot) || nLength <= 0)
        return 0;
    ConPort* p = &g_ConPort[nSlot];
    if (nLength >= p->nBlockSize * 1024 || !CanQueue(nSlot, false))
        return 0;
    // With null bytes the call only asks whether a message of this length would be accepted now;
    // nothing is queued or recorded.
    if (!pBytes)
        return 1;
    p->OutBuffer.bBusy = 1;
    int nOk = QueueBytes(p, pBytes, nLength, nullptr, 0);
    if (nOk)
        p->Stats.nMsgsOut += nMsgCount;
    p->OutBuffer.bBusy = 0;
    if (!nOk)
        return 0;
    LinkWireRecord rec = {0, nRecordType, nLength, pBytes, 0, nSlot};
    LinkNotify(LE_RECORD_WIRE, nSlot, &rec);
    return 1;
}

// Takes a packet that already starts with its type and length words and builds the header anew
// through SendConPortMsg, so the masking, tap and recording there apply. Bodies over 128 bytes are
// refused.
int SendFramedMessage(const void* pPacket, int nSlot)
{
    if (!pPacket)
        return 0;
    uint16_t w[2];
    memcpy(w, pPacket, 4);
    if (w[1] > 128)
        return 0;
    return SendConPortMsg(w[0], w[1], static_cast<const char*>(pPacket) + 4, nSlot);
}

// Judges a failed compressed or TLS send: retry, or report and close.
static void SendFailed(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    int nErr = WSAGetLastError();
    if (nErr == WSAEWOULDBLOCK || nErr == WSAENOBUFS) {
        ++p->nSendRetries;
        return;
    }
    if (nErr == WSAECONNRESET)
        WsReport("!WSOCKS: ConPort[%d][%s] Reset by Peer", nSlot, p->szAccount);
    else
        WsReport("!WSOCKS: ConPort[%d][%s] Send Failed: %d", nSlot, p->szAccount, nErr);
    CloseConPort(nSlot);
}

// Any progress on the wire sets the retry count back to zero, so it measures only an unbroken run
// of failures.
static void CountSent(ConPort* p, int n)
{
    p->Stats.nBytesOut += n;
    ++p->Stats.nSendCalls;
    p->Stats.nBytesOutThisSec += n;
    p->nSendRetries = 0;
}

// Writes what is queued until the socket takes no more. A busy buffer only counts a retry. A free
// pass first brings the count below 1000, so within this function only a long unbroken run of busy
// passes can take it past 6000 and close the slot.
void ConPortSendPass(int nSlot)
{
    if (!ValidSlot(nSlot))
        return;
    ConPort* p = &g_ConPort[nSlot];
    if (p->OutBuffer.bBusy) {
        ++p->nSendRetries;
    } else {
        p->OutBuffer.bBusy = 1;
        p->nSendRetries %= 1000;
        // The exchange with the proxy is plain and uncompressed whatever the link's own settings
        // are; TLS and compression begin with the server behind it.
        const bool bTls = p->nSecurity == CON_SEC_TLS && !ProxyPending(p);
        if (p->bCompressed && !ProxyPending(p)) {
            for (;;) {
                int nMade = WireMakeBlock(&p->OutBuffer, &p->CompOutBuffer, SendCipher(p));
                if (nMade < 0) {
                    WsReport("!WSOCKS: ConPort[%d][%s] Compress Failed", nSlot, p->szAccount);
                    CloseConPort(nSlot);
                    return;
                }
                if (nMade == 0)
                    break;
                int n = bTls ? SslWrite(p->hSocket, p->CompOutBuffer.pRead, p->CompOutBuffer.nHeld)
                             : send(p->hSocket, p->CompOutBuffer.pRead, p->CompOutBuffer.nHeld, 0);
                if (n <= 0) {
                    if (bTls && n < 0)
                        ++p->nSendRetries;
                    else
                        SendFailed(nSlot);
                    // SendFailed may have closed the slot and freed its buffers. Leaving here
                    // keeps the code below from touching the state of a closed slot.
                    if (!p->bSocketOpen)
                        return;
                    break;
                }
                BufferConsume(&p->CompOutBuffer, n);
                CountSent(p, n);
            }
        } else {
            while (p->OutBuffer.nHeld > 0) {
                int nMax = (p->nBlockSize - 1) * 1024;
                int nWant = p->OutBuffer.nHeld < nMax ? p->OutBuffer.nHeld : nMax;
                int n = bTls ? SslWrite(p->hSocket, p->OutBuffer.pRead, nWant)
                             : send(p->hSocket, p->OutBuffer.pRead, nWant, 0);
                if (n <= 0) {
                    // The read side notices a dead connection.
                    p->nSendRetries = 0;
                    break;
                }
                BufferConsume(&p->OutBuffer, n);
                CountSent(p, n);
                // A short write means the system's send buffer is full, so the rest waits for the
                // next tick instead of costing another call that would fail.
                if (n < nWant)
                    break;
            }
        }
        p->OutBuffer.bBusy = 0;
    }
    if (p->nSendRetries > 6000)
        CloseConPort(nSlot);
}

// The second tick adds 100 to nIdleTime, so a connected slot sends a heartbeat about once a
// second. On the feed slot a probe with the send tick and the running counter follows each
// heartbeat.
int SendServerHeartbeats(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    if (p->nIdleTime < 100 || !p->OutBuffer.pBase)
        return 0;
    // Taken before the heartbeat goes in, as the answer tells whether the buffer was empty until
    // then.
    int bWasEmpty = p->OutBuffer.nPending == 0;
    unsigned char ab[4 + MSG_HEARTBEAT_BODY] = {};
    uint16_t w[2] = {MSG_HEARTBEAT, MSG_HEARTBEAT_BODY};
    memcpy(ab, w, 4);
    if (BufferAppend(&p->OutBuffer, ab, sizeof(ab)))
        p->Stats.nBytesOut -= static_cast<int>(sizeof(ab)); // heartbeats are not traffic
    ++p->Stats.nHeartbeats;
    p->nIdleTime = 0;
    if (nSlot == CON_FEED) {
        Msg998Body b = {};
        // The padding restores the leading zero: 93005 becomes "093005".
        snprintf(b.szTime, sizeof(b.szTime), "%06d", g_nWsTime % 1000000);
        b.nProbeCounter = g_nProbeCounter;
        b.dwSentTick = GetTickCount();
        snprintf(b.szText, sizeof(b.szText), "%-10ld,%-10ld", static_cast<long>(g_nProbeCounter),
                 static_cast<long>(g_nLatency));
        SendConPortMsg(MSG_LATENCY_PROBE, sizeof(b), &b, nSlot);
        ++g_nProbeCounter;
    }
    return bWasEmpty;
}

// ---- receiving ----

int IsConPortMsgComplete(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    int nType = 0, nLen = 0;
    int r = WireFrameState(&p->InBuffer, &nType, &nLen);
    if (r < 0) {
        // Only this link's stream is lost: it is reset (closed, and reconnected as any lost
        // link is); the other links and what their sessions loaded stay as they are.
        WsReport("!WSOCKS: ConPort[%d][%s] Bad message length %d (type %d): link reset", nSlot,
                 p->szAccount, nLen, nType);
        // The length 20 is the 19 characters of the text and its NUL.
        MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, 20, "Bad Message Length.");
        char sz[80];
        snprintf(sz, sizeof(sz), "uMsg = %d cbMsg = %d Bad msglen", nType, nLen);
        LogTrace(sz);
        CloseConPort(nSlot);
        return 0;
    }
    return r;
}

// Call it only after IsConPortMsgComplete has answered 1. The frame lies in an area shared by all
// slots and reused by the next frame, so a handler that needs the data later has to copy it. The
// recording runs before the dispatch and so sees a message ahead of anything sent in answer to it.
void ReceiveConPortMsg(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    if (WireTakeFrame(&p->InBuffer, &s_pRecvMsg, &s_nRecvMsgSize) < 0) {
        CloseConPort(nSlot);
        return;
    }
    uint16_t w[2];
    memcpy(w, s_pRecvMsg, 4);
    ++p->Stats.nMsgsIn;
    {
        // Answers that carry a password (630) reach the recording blanked. The copy lives in
        // an area kept from frame to frame (a frame's own allocation only while a recording
        // handler receives in its turn).
        static char* s_pRecordCopy;
        static int s_nRecordCopySize, s_nRecordDepth;
        // The extra byte keeps the size above zero for a frame without a body, so a null pointer
        // always means that no memory was to be had. In that case the recording gets the type and
        // length but no body.
        const int nNeed = w[1] + 1;
        char* pCopy = nullptr;
        bool bOwn = s_nRecordDepth > 0;
        if (bOwn) {
            pCopy = static_cast<char*>(malloc(static_cast<size_t>(nNeed)));
        } else {
            if (nNeed > s_nRecordCopySize) {
                char* pNew = static_cast<char*>(realloc(s_pRecordCopy, static_cast<size_t>(nNeed)));
                if (pNew) {
                    s_pRecordCopy = pNew;
                    s_nRecordCopySize = nNeed;
                }
            }
            pCopy = nNeed <= s_nRecordCopySize ? s_pRecordCopy : nullptr;
        }
        if (pCopy) {
            memcpy(pCopy, s_pRecvMsg + 4, w[1]);
            MaskWireSecrets(w[0], reinterpret_cast<uint8_t*>(pCopy), w[1]);
        }
        LinkWireRecord rec = {1, w[0], w[1], pCopy, 0, nSlot};
        ++s_nRecordDepth;
        LinkNotify(LE_RECORD_WIRE, nSlot, &rec);
        --s_nRecordDepth;
        if (bOwn)
            free(pCopy);
    }
    DispatchServerMsg(s_pRecvMsg, nSlot);
    ++g_nWsMessagesReceived;
}

// Every whole frame still held, in arrival order; stops when a handler closed the slot.
static void DispatchWholeFrames(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    while (p->InBuffer.pBase && IsConPortMsgComplete(nSlot))
        ReceiveConPortMsg(nSlot);
}

static bool AdvanceProxy(int nSlot);
static int TakeReceived(int nSlot, const char* pData, int n);

// A proxy that refuses and hangs up at once still has its answer judged and reported.
static void CloseAfterDispatch(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    if (ProxyPending(p)) {
        if (!AdvanceProxy(nSlot))
            WsReport("Socks5 Failed on Port %d", nSlot);
    } else {
        // HandleReceived would return at once here, because the read that led to this point still
        // holds InBuffer.bBusy. The frames are therefore dispatched directly.
        DispatchWholeFrames(nSlot);
    }
    CloseConPort(nSlot);
}

// ReadConPort, and *pbNothing set when a plain socket had nothing waiting.
static int ReadConPortPiece(int nSlot, bool* pbNothing)
{
    ConPort* p = &g_ConPort[nSlot];
    // A buffer still busy at a new read is expected only while a message box runs its own loop;
    // then the read steps aside. Otherwise the flag is taken as left over from an interrupted
    // handler, reported and cleared, or the slot would never read again.
    if (p->InBuffer.bBusy) {
        if (g_bModalBoxUp)
            return 0;
        WsReport("!CRASH: CON%d InBuffer.Busy detected a possible thread crash.", nSlot);
        p->InBuffer.bBusy = 0;
    }
    p->InBuffer.bBusy = 1;
    const bool bTls = p->nSecurity == CON_SEC_TLS && !ProxyPending(p);
    const int nWant = (p->nBlockSize - 1) * 1024;
    int n = bTls ? SslRead(p->hSocket, s_abRecvArea, nWant)
                 : recv(p->hSocket, s_abRecvArea, nWant, 0);
    // A negative TLS read answers -1, which ends the read loop but not the rest of the slot's
    // service. A 0 without *pbNothing means that the slot was closed or its buffer is in use, and
    // ServeSlot then leaves it for this tick.
    if (bTls && n < 0) {
        p->InBuffer.bBusy = 0;
        return -1;
    }
    if (!bTls && n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
        p->InBuffer.bBusy = 0;
        *pbNothing = true;
        return 0;
    }
    if (n <= 0) {
        // The peer closed or the receive failed: what arrived whole is still handled.
        CloseAfterDispatch(nSlot);
        return 0;
    }
    return TakeReceived(nSlot, s_abRecvArea, n);
}

// Only moves bytes into the buffers; the caller has to dispatch the whole frames itself.
int ReadConPort(int nSlot)
{
    bool bNothing = false;
    return ReadConPortPiece(nSlot, &bNothing);
}

// Expects InBuffer.bBusy to be set by the caller and clears it on success, so that HandleReceived
// can follow. Every 0 means that the slot has been closed and its buffers are gone.
static int TakeReceived(int nSlot, const char* pData, int n)
{
    ConPort* p = &g_ConPort[nSlot];
    p->dwLastReceive = GetTickCount();
    p->Stats.nBytesIn += n;
    uint16_t wType = 0;
    memcpy(&wType, pData, n >= 2 ? 2 : 0);
    // A read that is just a heartbeat is left out of the receive count; the top bit of the type is
    // ignored for the test. A single byte leaves wType at 0.
    if (!((n == 132 || n == 8) && (wType & 0x7FFF) == MSG_HEARTBEAT))
        ++p->Stats.nRecvCalls;
    if (p->bCompressed && !ProxyPending(p)) {
        if (!BufferAppend(&p->CompInBuffer, pData, n)) {
            // A lost piece of a compressed stream can never be decoded again.
            WsReport("!WSOCKS: ConPort[%d][%s] Broken compressed stream", nSlot, p->szAccount);
            CloseConPort(nSlot);
            return 0;
        }
        // Blocks inflated before a bad one have already reached InBuffer, so their whole frames
        // are still dispatched before the slot closes.
        if (!WireInflateBlocks(&p->CompInBuffer, &p->InBuffer, RecvCipher(p))) {
            WsReport("!WSOCKS: ConPort[%d][%s] Bad compressed block", nSlot, p->szAccount);
            CloseAfterDispatch(nSlot);
            return 0;
        }
    } else if (!BufferAppend(&p->InBuffer, pData, n)) {
        WsReport("!WSOCKS: ConPort[%d][%s] Receive buffer full", nSlot, p->szAccount);
        CloseConPort(nSlot);
        return 0;
    }
    p->InBuffer.bBusy = 0;
    return 1;
}

// ---- SOCKS5 ----

// One step of the proxy exchange; false on a mismatch (the slot is then closed).
static bool AdvanceProxy(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p->InBuffer.pRead);
    if (p->bProxyState == PROXY_GREETING_SENT && p->InBuffer.nHeld >= 2) {
        if (b[0] != p->nSocksVersion || b[1] != p->nSocksMethod)
            return false;
        BufferConsume(&p->InBuffer, 2);
        // The connect request is 10 bytes: version, command 1 (connect), a reserved 0, address
        // type 1 (IPv4), four address bytes and two port bytes, both in network order. The server
        // is named by address, so szCurrentHost has to be a dotted one.
        unsigned char ab[10] = {static_cast<unsigned char>(p->nSocksVersion), 1, 0, 1};
        unsigned long nAddr = inet_addr(p->szCurrentHost);
        u_short wPort = htons(p->wServerPort);
        memcpy(ab + 4, &nAddr, 4);
        memcpy(ab + 8, &wPort, 2);
        QueueBytes(p, ab, 10, nullptr, 0);
        p->bProxyState = PROXY_CONNECT_SENT;
    } else if (p->bProxyState == PROXY_CONNECT_SENT && p->InBuffer.nHeld >= 4) {
        // A refusal by the proxy (reply code not 0) is a mismatch like any other.
        if (b[3] != 1 || b[1] != 0)
            return false;
        // The reply is judged from its first 4 bytes, but taken out only when all 10 are there:
        // those 4, an IPv4 address and a port. Until then the state stays as it is and the next
        // call looks again.
        if (p->InBuffer.nHeld >= 10) {
            BufferConsume(&p->InBuffer, 10);
            p->bProxyState = PROXY_DONE;
            // The server may speak at once: what came with the reply survives the new buffers.
            std::string rest;
            // nHeld covers only the piece that can be read in one go, while nPending covers all of
            // it, so the loop runs until nothing is pending.
            while (p->InBuffer.nPending > 0) {
                rest.append(p->InBuffer.pRead, static_cast<size_t>(p->InBuffer.nHeld));
                BufferConsume(&p->InBuffer, p->InBuffer.nHeld);
            }
            if (ConPortConnected(nSlot) && !rest.empty() && p->bSocketOpen &&
                p->nSecurity != CON_SEC_TLS) {
                const char* pRest = rest.data();
                int nLeft = static_cast<int>(rest.size());
                bool bKept;
                if (p->bCompressed)
                    bKept = BufferAppend(&p->CompInBuffer, pRest, nLeft) &&
                            WireInflateBlocks(&p->CompInBuffer, &p->InBuffer, RecvCipher(p));
                else
                    bKept = BufferAppend(&p->InBuffer, pRest, nLeft);
                if (!bKept) {
                    WsReport("!WSOCKS: ConPort[%d][%s] Server bytes behind the proxy reply not kept", nSlot,
                             p->szAccount);
                    CloseConPort(nSlot);
                }
            }
        }
    }
    return true;
}

// ---- the ticks ----

bool WsSocketReady(SOCKET s, bool bWrite)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval tv = {0, 0};
    int r = bWrite ? select(0, nullptr, &set, nullptr, &tv) : select(0, &set, nullptr, nullptr, &tv);
    return r > 0;
}

// A refused connect must keep waiting out its ticks, whatever select says of the socket.
static bool ConnectSucceeded(SOCKET s)
{
    int nErr = 0;
    int nLen = sizeof(nErr);
    sockaddr_in a;
    int nAddrLen = sizeof(a);
    // A connect refused at once leaves no error behind, but no peer either.
    return getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&nErr), &nLen) == 0 &&
           nErr == 0 && getpeername(s, reinterpret_cast<sockaddr*>(&a), &nAddrLen) == 0;
}

// The proxy's answer or every whole frame held; false when the slot closed on the way.
static bool HandleReceived(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    if (p->InBuffer.bBusy)
        return true;
    p->InBuffer.bBusy = 1;
    if (ProxyPending(p)) {
        if (!AdvanceProxy(nSlot)) {
            CloseConPort(nSlot);
            WsReport("Socks5 Failed on Port %d", nSlot);
            s_bEndPollTick = true;
            return false;
        }
    } else {
        while (p->InBuffer.pBase && IsConPortMsgComplete(nSlot))
            ReceiveConPortMsg(nSlot);
    }
    // After a close the flag is not touched; the slot was cleared along with its buffers and may
    // already belong to a new connection attempt.
    if (!p->bSocketOpen)
        return false;
    p->InBuffer.bBusy = 0;
    return true;
}

// Feeds bytes in as if they had been read from the socket, along the same path through inflating,
// the proxy steps and dispatch. It refuses more than one read could bring, 15360 bytes with a 16
// KB block, and any call while the buffer is busy. It answers 1 only if the slot is still open
// afterwards.
int ConPortReceived(int nSlot, const void* pBytes, int nLength)
{
    if (!ValidSlot(nSlot) || !g_ConPort[nSlot].bSocketOpen || nLength <= 0 ||
        nLength > (g_ConPort[nSlot].nBlockSize - 1) * 1024)
        return 0;
    if (g_ConPort[nSlot].InBuffer.bBusy)
        return 0;
    g_ConPort[nSlot].InBuffer.bBusy = 1;
    if (!TakeReceived(nSlot, static_cast<const char*>(pBytes), nLength))
        return 0;
    return HandleReceived(nSlot) ? 1 : 0;
}

// Steps 4 to 7 of the poll tick for one slot.
static void ServeSlot(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    if (!(p->bConnected || (p->bUseProxy && p->bProxyState >= 10 && p->bProxyState <= 99)))
        return;
    // A handshake can take several ticks. Until it is done the slot neither reads frames nor
    // sends, not even heartbeats, and its completion ends a run of refusals.
    if (p->bConnected && p->nSecurity == CON_SEC_TLS && !SslHandshakeDone(p->hSocket)) {
        if (!SslConnect(p->hSocket)) {
            WsReport("!WSOCKS: ConPort[%d][%s] TLS handshake failed", nSlot, p->szAccount);
            CountTlsRefusal(nSlot);
            CloseConPort(nSlot);
            return;
        }
        if (!SslHandshakeDone(p->hSocket))
            return;
        s_anTlsRefusals[nSlot] = 0;
    }
    // While a message box runs its own loop, a handler below it may still hold the shared
    // receive area: nothing is read or dispatched until the box closes (sends go on).
    const bool bReceive = !g_bModalBoxUp;
    // A connected plain socket never blocks and its read says itself that nothing is waiting, so
    // it is not asked first (one socket call a read fewer). A TLS slot is, since its layer may
    // hold bytes, and so is a socket still on its way through a proxy.
    const bool bAskFirst = p->nSecurity == CON_SEC_TLS || !p->bConnected || ProxyPending(p);
    while (bReceive && p->bSocketOpen &&
           (!bAskFirst || WsSocketReady(p->hSocket, false) || SslPending(p->hSocket) > 0)) {
        bool bNothing = false;
        int r = ReadConPortPiece(nSlot, &bNothing);
        if (bNothing)
            break;
        if (r == 0)
            return;
        if (r < 0)
            break;
        // The whole frames of each read are dispatched before the next read: the stream stays
        // in the buffer's main area rather than piling up in overflow chunks while the socket
        // has more (the proxy's exchange keeps its one step a tick).
        if (!ProxyPending(p) && !HandleReceived(nSlot))
            return;
    }
    if (!p->bSocketOpen)
        return;
    // Needed even when nothing was read in this tick: it takes the one proxy step, and it
    // dispatches frames that came in behind the proxy's reply and were put into the new buffers by
    // AdvanceProxy.
    if (bReceive && !HandleReceived(nSlot))
        return;
    if (!ProxyPending(p))
        SendServerHeartbeats(nSlot);
    if (p->OutBuffer.nPending > 0 || p->CompOutBuffer.nPending > 0)
        ConPortSendPass(nSlot);
}

// Dialling and pending connects are handled for all slots before any is served, so a link that
// comes up in this tick can already send what its opening queued. A failed proxy exchange ends
// only the serving loop; slots after it wait for the next tick.
void WsPollTick()
{
    s_bEndPollTick = false;
    WsPollListeners();
    for (int i = 0; i < NUM_CONPORTS; ++i) {
        ConPort* p = &g_ConPort[i];
        if (p->bInUse && !p->bHold && !p->bSocketOpen && s_anRedialWait[i] == 0)
            OpenConPortSocket(i);
        else if (p->bInUse && p->bHold && p->bSocketOpen)
            CloseConPort(i);
        if (p->nConnectWait > 0 && p->bSocketOpen) {
            if (WsSocketReady(p->hSocket, true) && ConnectSucceeded(p->hSocket)) {
                p->nConnectWait = 0;
                ConPortConnected(i);
            } else if (--p->nConnectWait <= 1) {
                CloseConPort(i);
            }
        }
    }
    WsPollUsrPorts();
    for (int i = 0; i < NUM_CONPORTS && !s_bEndPollTick; ++i)
        ServeSlot(i);
}

// The seconds are counted first, so a new record divides by 1 and not by 0. With 5000 bytes in
// all, 4200 at the last second and 10 seconds, the last second is 800 and the average 500.
static void UpdateStats(ConPortStats* s)
{
    ++s->nSeconds;
    s->nBytesInLastSec = s->nBytesIn - s->nBytesInAtLastSec;
    s->nBytesInAtLastSec = s->nBytesIn;
    if (s->nBytesInLastSec > s->nBytesInPeak)
        s->nBytesInPeak = s->nBytesInLastSec;
    s->nBytesInAvg = s->nBytesIn / s->nSeconds;
    s->nBytesOutLastSec = s->nBytesOut - s->nBytesOutAtLastSec;
    s->nBytesOutAtLastSec = s->nBytesOut;
    if (s->nBytesOutLastSec > s->nBytesOutPeak)
        s->nBytesOutPeak = s->nBytesOutLastSec;
    s->nBytesOutAvg = s->nBytesOut / s->nSeconds;
}

// The first matching test wins, so a hold hides everything else, and the greeting state is tested
// ahead of the wider range of proxy states. An open slot has an empty text, so with three retries
// it shows just "Retry:3".
static void SlotStatusText(ConPort* p)
{
    char sz[80];
    if (p->bHold)
        strcpy(sz, "HOLDING ");
    else if (p->nConnectWait > 0 && p->bUseProxy && p->bProxyState == 0)
        snprintf(sz, sizeof(sz), "CONNECTING TO PROXY %s:%d", p->szProxyHost, p->nProxyPort);
    else if (p->nConnectWait > 0)
        strcpy(sz, "CONNECTING ");
    else if (p->bUseProxy && p->bProxyState == PROXY_GREETING_SENT)
        snprintf(sz, sizeof(sz), "LOGGING INTO PROXY %s:%d", p->szProxyHost, p->nProxyPort);
    else if (p->bUseProxy && p->bProxyState >= 1 && p->bProxyState <= 99)
        snprintf(sz, sizeof(sz), "CONNECTING TO REMOTE VIA %s:%d", p->szProxyHost, p->nProxyPort);
    else
        strcpy(sz, p->bSocketOpen ? "" : "INACTIVE");
    if (p->nSendRetries > 0)
        snprintf(p->szStatus, sizeof(p->szStatus), "%sRetry:%d", sz, p->nSendRetries);
    else
        snprintf(p->szStatus, sizeof(p->szStatus), "%s", sz);
}

// The layer's self-checks: the local time rules, memory and the disk space of the working
// folder. Their results go to the diagnostics hook only.
static void WsSelfChecks()
{
    TIME_ZONE_INFORMATION tz;
    const DWORD dwZone = GetTimeZoneInformation(&tz);
    WsReport("WSOCKS: Time rules: bias %ld, daylight %s", (long)tz.Bias,
             dwZone == TIME_ZONE_ID_DAYLIGHT ? "in force" : dwZone == TIME_ZONE_ID_INVALID ? "unknown" : "not in force");
    s_bDaylightChecked = dwZone != TIME_ZONE_ID_INVALID;
    MEMORYSTATUSEX ms;
    ms.dwLength = sizeof ms;
    if (GlobalMemoryStatusEx(&ms))
        WsReport("WSOCKS: Memory: %lu%% in use, %llu MB free", (unsigned long)ms.dwMemoryLoad,
                 (unsigned long long)(ms.ullAvailPhys / (1024 * 1024)));
    ULARGE_INTEGER free = {}, total = {};
    if (GetDiskFreeSpaceExA(nullptr, &free, &total, nullptr))
        WsReport("WSOCKS: Disk: %llu MB free of %llu MB", (unsigned long long)(free.QuadPart / (1024 * 1024)),
                 (unsigned long long)(total.QuadPart / (1024 * 1024)));
}

void WsSecondTick()
{
    int nOldDate = g_nWsDate;
    RefreshWsClock();
    // The old date is 0 only before the clock was ever read, so the first refresh is not taken for
    // a change of day.
    if (nOldDate != 0 && nOldDate != g_nWsDate) {
        s_bDaylightChecked = false;
        PurgeEventLogs();
    }
    // Once a minute, and every five minutes' mark until the daylight-saving rule was read.
    if (g_nWsTime % 100 == 0 || (g_nWsTime % 500 == 0 && !s_bDaylightChecked))
        WsSelfChecks();
    for (ConPort& c : g_ConPort) {
        if (c.bConnected)
            c.nIdleTime += 100;
        c.Stats.nBytesOutThisSec = 0;
    }
    for (int& n : s_anRedialWait)
        if (n > 0)
            --n;
    WsSecondUsrPorts();
    // True from 6:00:00 to 6:00:59, as 60030 / 100 is 600. Slots that had moved to a later server
    // return to their first usable one.
    if (g_nWsTime / 100 == 600) {
        for (int i = 0; i < NUM_CONPORTS; ++i) {
            ConPort* p = &g_ConPort[i];
            int nFirst = FirstUsableHost(p);
            if (nFirst >= 0 && p->nCurrentHost != nFirst) {
                // ConnectConPortNext adds one before it looks, so the index is set one short: for
                // host 0 it becomes -1. Open slots are closed to make them dial again.
                p->nCurrentHost = nFirst - 1;
                if (p->bSocketOpen)
                    CloseConPort(i);
            }
        }
    }
    // The totals are added up anew from the slots in use. Seconds, last-second marks and peaks
    // belong to the total itself and are carried over; without the marks UpdateStats would take
    // the whole total for the traffic of one second.
    ConPortStats sum = g_WsTotals;
    int nSeconds = sum.nSeconds;
    memset(&sum, 0, sizeof(sum));
    for (ConPort& c : g_ConPort) {
        if (!c.bInUse)
            continue;
        SlotStatusText(&c);
        UpdateStats(&c.Stats);
        sum.nBytesIn += c.Stats.nBytesIn;
        sum.nBytesOut += c.Stats.nBytesOut;
        sum.nMsgsIn += c.Stats.nMsgsIn;
        sum.nMsgsOut += c.Stats.nMsgsOut;
    }
    sum.nSeconds = nSeconds;
    sum.nBytesInAtLastSec = g_WsTotals.nBytesInAtLastSec;
    sum.nBytesOutAtLastSec = g_WsTotals.nBytesOutAtLastSec;
    sum.nBytesInPeak = g_WsTotals.nBytesInPeak;
    sum.nBytesOutPeak = g_WsTotals.nBytesOutPeak;
    UpdateStats(&sum);
    g_WsTotals = sum;
}
