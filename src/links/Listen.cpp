// Listening sockets, client rows and allow-lists.
#include "links/Listen.h"

#include <direct.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <rpc.h>

#include "links/CmdLink.h"
#include "links/LinkHost.h"
#include "links/LinkSettings.h"
#include "links/LinkTls.h"
#include "links/WireCodec.h"
#include "toolkit/MsgBox.h"

UscSocket g_UscSocket[NUM_USCSOCKETS];
UsrPort g_UsrPort[NUM_USRPORTS];

static char s_abRowRecv[WS_MAX_BLOCK_SIZE * 1024];

struct RefusedPeer {
    unsigned long nAddress;
    DWORD dwTick;
};
static RefusedPeer s_aRefused[32];

// ---- allow-lists ----

void FreeAllowList(AclEntry** ppList)
{
    while (*ppList) {
        AclEntry* p = *ppList;
        *ppList = p->pNext;
        delete p;
    }
}

static bool IsDotted(const char* psz)
{
    int a, b, c, d;
    char cExtra;
    return sscanf(psz, "%d.%d.%d.%d%c", &a, &b, &c, &d, &cExtra) == 4;
}

static AclEntry* NewPermit(const char* pszAddress)
{
    AclEntry* p = new AclEntry();
    snprintf(p->szAddress, sizeof(p->szAddress), "%s", pszAddress);
    p->nAddress = inet_addr(pszAddress);
    p->cKind = 'P';
    return p;
}

static void SetMask(AclEntry* p, const char* pszMask)
{
    snprintf(p->szMask, sizeof(p->szMask), "%s", pszMask);
    p->nMask = inet_addr(pszMask);
}

static bool Incomplete(const AclEntry* p) { return p && (!p->szAddress[0] || !p->szMask[0]); }

int LoadIpAclFile(const char* pszPath, AclEntry** ppList)
{
    FILE* f = fopen(pszPath, "r");
    if (!f) {
        WsReport("Failed opening IPACL file (%s)", pszPath);
        return 0;
    }
    char sz[1024];
    int nLine = 0;
    while (fgets(sz, sizeof(sz), f)) {
        ++nLine;
        if (strncmp(sz, "//", 2) == 0)
            continue;
        // Fields split at commas, CR and LF; empty fields count.
        char* apField[2] = {nullptr, nullptr};
        int nField = 0;
        char* pStart = sz;
        for (char* q = sz;; ++q) {
            if (*q == ',' || *q == '\r' || *q == '\n' || *q == 0) {
                bool bEnd = *q == 0;
                *q = 0;
                if (nField < 2)
                    apField[nField] = pStart;
                ++nField;
                pStart = q + 1;
                if (bEnd)
                    break;
            }
        }
        AclEntry* pNew = nullptr;
        if (apField[0] && apField[0][0]) {
            pNew = NewPermit(apField[0]);
            pNew->pNext = *ppList;
            *ppList = pNew;
            if (apField[1])
                SetMask(pNew, apField[1]);
        }
        if (Incomplete(pNew)) {
            WsReport("Incomplete ACL in (%s) at line %d", pszPath, nLine);
            fclose(f);
            return 0;
        }
    }
    fclose(f);
    return 1;
}

int LoadAllowList(int nListener)
{
    UscSocket* u = &g_UscSocket[nListener];
    FreeAllowList(&u->pAllowList);
    char sz[sizeof(u->szAllowList)];
    snprintf(sz, sizeof(sz), "%s", u->szAllowList);
    AclEntry* pLast = nullptr;
    int nPos = 0;
    char* pSave = nullptr;
    for (char* pItem = strtok_r(sz, ",", &pSave); pItem; pItem = strtok_r(nullptr, ",", &pSave)) {
        if (nPos % 2 == 0) {
            DWORD dwAttr = GetFileAttributesA(pItem);
            if (dwAttr != INVALID_FILE_ATTRIBUTES && !(dwAttr & FILE_ATTRIBUTE_DIRECTORY)) {
                if (!LoadIpAclFile(pItem, &u->pAllowList))
                    return 0;
                pLast = nullptr;
                nPos += 2;
                continue;
            }
            if (!IsDotted(pItem)) {
                WsReport("ACL file (%s) not found.", pItem);
                return 0;
            }
            pLast = NewPermit(pItem);
            // Kept in the order given: the first matching entry decides.
            AclEntry** pp = &u->pAllowList;
            while (*pp)
                pp = &(*pp)->pNext;
            *pp = pLast;
        } else if (pLast) {
            SetMask(pLast, pItem);
        }
        ++nPos;
    }
    if (Incomplete(pLast)) {
        WsReport("Incomplete ACL for Usc Port %d", nListener);
        return 0;
    }
    return 1;
}

bool CheckAllowList(int nListener, unsigned long nPeer)
{
    const AclEntry* p = g_UscSocket[nListener].pAllowList;
    if (!p) {
        // No list: only this machine's own programs (127.0.0.0/8) may connect.
        return (ntohl(nPeer) >> 24) == 127;
    }
    for (; p; p = p->pNext)
        if (p->nAddress == 0 || (p->nAddress & p->nMask) == (nPeer & p->nMask))
            return p->cKind == 'P';
    return false;
}

// ---- listeners ----

int OpenUscSocket(int nListener)
{
    UscSocket* u = &g_UscSocket[nListener];
    if (!LoadAllowList(nListener)) {
        u->bEnabled = 0;
        return 0;
    }
    // A TLS listener needs the server context, set up once from the listener certificate file.
    if (u->nTls == 2 && !TlsServerReady() &&
        !InitSslContext(nullptr, g_LinkSettings.szTlsServerFile, true)) {
        WsReport("!WSOCKS: FATAL ERROR : UscSocket TLS set-up failed (%s)",
                 g_LinkSettings.szTlsServerFile);
        u->bEnabled = 0;
        return 0;
    }
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        WsReport("!WSOCKS: FATAL ERROR : UscSocket socket() failed");
        return 0;
    }
    int nOptErr = WsSetSocketOptions(s, u->nBlockSize);
    if (nOptErr) {
        WsReport(nOptErr == 1 ? "!WSOCKS: FATAL ERROR : UscSocket ioctlsocket() failed"
                              : "!WSOCKS: FATAL ERROR : UscSocket setsockopt() failed");
        closesocket(s);
        return 0;
    }
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(u->wPort);
    // "AUTO" serves this machine only, unless a setting names the address to listen on.
    const char* pszAddr = u->szBindAddr;
    if (strcmp(pszAddr, "AUTO") == 0)
        pszAddr = g_LinkSettings.szListenAddr[0] ? g_LinkSettings.szListenAddr : "127.0.0.1";
    a.sin_addr.s_addr = inet_addr(pszAddr);
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        WsReport("!WSOCKS: FATAL ERROR : UscSocket bind(%d) failed", u->wPort);
        closesocket(s);
        return 0;
    }
    if (listen(s, 4) != 0) {
        WsReport("!WSOCKS: FATAL ERROR : UscSocket listen(%d) failed", u->wPort);
        closesocket(s);
        return 0;
    }
    u->hSocket = s;
    u->bListening = 1;
    return 1;
}

void CloseUscSocket(int nListener)
{
    UscSocket* u = &g_UscSocket[nListener];
    FreeAllowList(&u->pAllowList);
    if (u->bListening)
        closesocket(u->hSocket);
    u->hSocket = 0;
    u->bListening = 0;
    memset(&u->Stats, 0, sizeof(u->Stats));
}

static bool ReportedLately(unsigned long nAddr)
{
    DWORD dwNow = GetTickCount();
    RefusedPeer* pOldest = &s_aRefused[0];
    for (RefusedPeer& r : s_aRefused) {
        if (r.dwTick && r.nAddress == nAddr && dwNow - r.dwTick < 3600000)
            return true;
        if (r.dwTick < pOldest->dwTick)
            pOldest = &r;
    }
    pOldest->nAddress = nAddr;
    pOldest->dwTick = dwNow ? dwNow : 1;
    return false;
}

static void RowBuffers(UsrPort* r, int nBlockSize, bool bCreate)
{
    if (bCreate)
        WsCreateBuffers(&r->InBuffer, &r->OutBuffer, &r->CompInBuffer, &r->CompOutBuffer, nBlockSize);
    else
        WsFreeBuffers(&r->InBuffer, &r->OutBuffer, &r->CompInBuffer, &r->CompOutBuffer);
}

bool AcceptUsrPort(int nListener)
{
    UscSocket* u = &g_UscSocket[nListener];
    sockaddr_in a = {};
    int nLen = sizeof(a);
    SOCKET s = accept(u->hSocket, reinterpret_cast<sockaddr*>(&a), &nLen);
    if (s == INVALID_SOCKET)
        return false;
    if (!CheckAllowList(nListener, a.sin_addr.s_addr)) {
        closesocket(s);
        if (!ReportedLately(a.sin_addr.s_addr))
            WsReport("Unauthorized connection to USC%d dropped from %s:%d", nListener,
                     inet_ntoa(a.sin_addr), ntohs(a.sin_port));
        return false;
    }
    int nRow = -1;
    for (int i = 0; i < NUM_USRPORTS; ++i)
        if (!g_UsrPort[i].bInUse && g_UsrPort[i].nCloseCountdown == 0) {
            nRow = i;
            break;
        }
    if (nRow < 0) {
        WsReport("!WSOCKS: FATAL ERROR : No more user ports avaliable");
        // The client is told why before the close (a blocking send of one short line).
        static const char kFull[] = "ERRORINMSG:No more link clients[]\r\n";
        send(s, kFull, static_cast<int>(sizeof kFull - 1), 0);
        shutdown(s, SD_SEND);
        closesocket(s);
        return false;
    }
    u_long nb = 1;
    ioctlsocket(s, FIONBIO, &nb);
    UsrPort* r = &g_UsrPort[nRow];
    memset(r, 0, sizeof(*r));
    r->nListener = nListener;
    RowBuffers(r, u->nBlockSize, true);
    r->hSocket = s;
    snprintf(r->szName, sizeof(r->szName), "%s", u->szName);
    r->bInUse = 1;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&a.sin_addr.s_addr);
    snprintf(r->szPeerAddr, sizeof(r->szPeerAddr), "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    UuidCreate(&r->ConnectionId);
    if (u->nTls == 2)
        AttachSslServer(s);
    if (u->bRecord) {
        _mkdir("TCP_Recordings");
        char szPeer[40];
        snprintf(szPeer, sizeof(szPeer), "%s", r->szPeerAddr);
        for (char* q = szPeer; *q; ++q)
            if (*q == '.')
                *q = '_';
        snprintf(r->szRecordBase, sizeof(r->szRecordBase), "TCP_Recordings\\USR%03d-%06d-%s", nRow,
                 g_nWsTime, szPeer);
        char szPath[MAX_PATH + 8];
        snprintf(szPath, sizeof(szPath), "%s.OUT", r->szRecordBase);
        r->pSendFile = fopen(szPath, "wb");
        WsReport(r->pSendFile ? "!WSOCKS: %s%d Recording sends to (%s)..."
                              : "!WSOCKS: %s%d Failed opening (%s) for recording!",
                 "USR", nRow, szPath);
        snprintf(szPath, sizeof(szPath), "%s.IN", r->szRecordBase);
        r->pRecvFile = r->pSendFile ? fopen(szPath, "wb") : nullptr;
        if (r->pSendFile)
            WsReport(r->pRecvFile ? "!WSOCKS: %s%d Recording recvs to (%s)..."
                                  : "!WSOCKS: %s%d Failed opening (%s) for recording!",
                     "USR", nRow, szPath);
        r->bRecordOn = r->pSendFile && r->pRecvFile;
    }
    SendLinkWindowListOnAccept(nRow);
    return true;
}

void CloseUsrPort(int nRow)
{
    UsrPort* r = &g_UsrPort[nRow];
    OnLinkRowClosed(nRow);
    if (r->bRecordOn)
        WsReport("!WSOCKS: %s%d Recording Stopped.", "USR", nRow);
    if (r->pSendFile)
        fclose(r->pSendFile);
    if (r->pRecvFile)
        fclose(r->pRecvFile);
    RowBuffers(r, 0, false);
    if (r->bInUse) {
        if (g_UscSocket[r->nListener].nTls == 2)
            SslDetach(r->hSocket);
        closesocket(r->hSocket);
    }
    memset(r, 0, sizeof(*r));
}

int ReadUsrPort(int nRow)
{
    UsrPort* r = &g_UsrPort[nRow];
    const UscSocket* u = &g_UscSocket[r->nListener];
    if (r->InBuffer.bBusy) {
        if (g_bModalBoxUp)
            return 0;
        WsReport("!CRASH: USR%d InBuffer.Busy detected a possible thread crash.", nRow);
        r->InBuffer.bBusy = 0;
    }
    const bool bTls = u->nTls == 2;
    int nWant = (u->nBlockSize - 1) * 1024;
    int n = bTls ? SslRead(r->hSocket, s_abRowRecv, nWant) : recv(r->hSocket, s_abRowRecv, nWant, 0);
    if (bTls && n < 0)
        return -1;
    if (!bTls && n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
        return 0;
    if (n <= 0) {
        CloseUsrPort(nRow);
        return 0;
    }
    r->Stats.nBytesIn += n;
    ++r->Stats.nRecvCalls;
    // Text rows are recorded line by line by the command link, their passwords masked.
    if (r->bRecordOn && r->nListener == LINK_FRAMED_LISTENER)
        fwrite(s_abRowRecv, 1, static_cast<size_t>(n), r->pRecvFile);
    WireCipher none = {nullptr, nullptr};
    bool bOk = u->bCompressed ? BufferAppend(&r->CompInBuffer, s_abRowRecv, n) &&
                                    WireInflateBlocks(&r->CompInBuffer, &r->InBuffer, none)
                              : BufferAppend(&r->InBuffer, s_abRowRecv, n);
    if (!bOk) {
        CloseUsrPort(nRow);
        return 0;
    }
    return 1;
}

int SendUsrPortBytes(int nRow, const void* pBytes, int nLength)
{
    return SendUsrPortBytesAs(nRow, pBytes, nLength, pBytes, nLength);
}

int SendUsrPortBytesAs(int nRow, const void* pBytes, int nLength, const void* pRecorded, int nRecorded)
{
    if (nRow < 0 || nRow >= NUM_USRPORTS || !g_UsrPort[nRow].bInUse)
        return 0;
    UsrPort* r = &g_UsrPort[nRow];
    if (r->OutBuffer.bBusy || !BufferAppend(&r->OutBuffer, pBytes, nLength))
        return 0;
    // The recording keeps the plain bytes, also for compressed rows.
    if (r->bRecordOn)
        fwrite(pRecorded, 1, static_cast<size_t>(nRecorded), r->pSendFile);
    return 1;
}

void RecordUsrPortReceived(int nRow, const void* pBytes, int nLength)
{
    if (nRow < 0 || nRow >= NUM_USRPORTS || !g_UsrPort[nRow].bRecordOn)
        return;
    fwrite(pBytes, 1, static_cast<size_t>(nLength), g_UsrPort[nRow].pRecvFile);
}

// Hands every complete line (text rows) or framed message (rows of listener 1) to the command
// link, one at a time.
void HandUsrPortInput(int nRow)
{
    UsrPort* r = &g_UsrPort[nRow];
    if (r->nListener == LINK_FRAMED_LISTENER && WireFrameState(&r->InBuffer, nullptr, nullptr) < 0) {
        CloseUsrPort(nRow);
        return;
    }
    while (r->bInUse && r->InBuffer.pBase && IsLinkLineComplete(nRow)) {
        ReceiveLinkLine(nRow);
        if (r->bInUse && r->nListener == LINK_FRAMED_LISTENER &&
            WireFrameState(&r->InBuffer, nullptr, nullptr) < 0) {
            CloseUsrPort(nRow);
            return;
        }
    }
    // A line that fills the buffer can never end: the client is broken.
    if (r->bInUse && r->nListener != LINK_FRAMED_LISTENER && r->InBuffer.pBase &&
        r->InBuffer.nHeld >= BufferBlockBytes(&r->InBuffer))
        CloseUsrPort(nRow);
}

static void RowSendPass(int nRow)
{
    UsrPort* r = &g_UsrPort[nRow];
    const UscSocket* u = &g_UscSocket[r->nListener];
    if (r->OutBuffer.bBusy) {
        ++r->nSendRetries;
        return;
    }
    r->OutBuffer.bBusy = 1;
    r->nSendRetries %= 1000;
    const bool bTls = u->nTls == 2;
    WireCipher none = {nullptr, nullptr};
    for (;;) {
        SockBuf* pSend = &r->OutBuffer;
        if (u->bCompressed) {
            if (WireMakeBlock(&r->OutBuffer, &r->CompOutBuffer, none) <= 0)
                break;
            pSend = &r->CompOutBuffer;
        }
        if (pSend->nHeld == 0)
            break;
        int nWant = pSend->nHeld;
        int n = bTls ? SslWrite(r->hSocket, pSend->pRead, nWant) : send(r->hSocket, pSend->pRead, nWant, 0);
        if (n <= 0) {
            int nErr = WSAGetLastError();
            if ((bTls && n < 0) || nErr == WSAEWOULDBLOCK || nErr == WSAENOBUFS) {
                ++r->nSendRetries;
            } else if (nErr == WSAECONNRESET) {
                WsReport("!WSOCKS: UsrPort[%d][%s] Reset by Peer", nRow, r->szPeerAddr);
                CloseUsrPort(nRow);
                return;
            } else {
                WsReport("!WSOCKS: UsrPort[%d][%s] Send Failed: %d", nRow, r->szPeerAddr, nErr);
                CloseUsrPort(nRow);
                return;
            }
            break;
        }
        BufferConsume(pSend, n);
        r->Stats.nBytesOut += n;
        ++r->Stats.nSendCalls;
        r->nSendRetries = 0;
        if (n < nWant)
            break;
    }
    r->OutBuffer.bBusy = 0;
    if (r->nSendRetries > 6000) {
        WsReport("!WSOCKS: UsrPort[%d][%s] - Dropped - after %ld Retry's]", nRow, r->szPeerAddr,
                 static_cast<long>(r->nSendRetries));
        CloseUsrPort(nRow);
    }
}

static void HoldingRule(int nRow)
{
    UsrPort* r = &g_UsrPort[nRow];
    const UscSocket* u = &g_UscSocket[r->nListener];
    if (!u->nHoldingLimit || !r->bInUse)
        return;
    long nPending = r->OutBuffer.nPending;
    if (r->nSecondsConnected <= u->wHoldingAfter || static_cast<unsigned long>(nPending) <= u->nHoldingLimit) {
        r->dwHoldingStart = 0;
        return;
    }
    if (u->wHoldingGrace == 0) {
        WsReport("!WSOCKS: UsrPort[%d][%s][%s] - Dropped - Holding Buffer was %ld after %ld[%ld] Seconds Since Login",
                 nRow, r->szName, r->szPeerAddr, nPending, static_cast<long>(r->nSecondsConnected),
                 static_cast<long>(u->wHoldingAfter));
        CloseUsrPort(nRow);
        return;
    }
    DWORD dwNow = GetTickCount() / 1000 + 1;
    if (!r->dwHoldingStart) {
        r->dwHoldingStart = dwNow;
        WsReport("!WSOCKS: UsrPort[%d][%s][%s] - Timer Started[%ld] - Holding Buffer was %ld after %ld[%ld] Seconds Since Login",
                 nRow, r->szName, r->szPeerAddr, static_cast<long>(dwNow), nPending,
                 static_cast<long>(r->nSecondsConnected), static_cast<long>(u->wHoldingAfter));
    } else if (dwNow - r->dwHoldingStart >= u->wHoldingGrace) {
        WsReport("!WSOCKS: UsrPort[%d][%s][%s] - Dropped - Holding Buffer was %ld for %ld[%ld] Seconds after %ld[%ld] Seconds Since Login",
                 nRow, r->szName, r->szPeerAddr, nPending, static_cast<long>(dwNow - r->dwHoldingStart),
                 static_cast<long>(u->wHoldingGrace), static_cast<long>(r->nSecondsConnected),
                 static_cast<long>(u->wHoldingAfter));
        CloseUsrPort(nRow);
    }
}

void WsPollListeners()
{
    for (int i = 0; i < NUM_USCSOCKETS; ++i) {
        UscSocket* u = &g_UscSocket[i];
        if (u->bEnabled && !u->bCloseRequest && !u->bListening)
            OpenUscSocket(i);
        if (u->bEnabled && u->bCloseRequest && u->bListening) {
            for (int k = 0; k < NUM_USRPORTS; ++k)
                if (g_UsrPort[k].bInUse && g_UsrPort[k].nListener == i)
                    CloseUsrPort(k);
            CloseUscSocket(i);
        }
        if (u->bListening)
            while (AcceptUsrPort(i)) {
            }
    }
}

void WsPollUsrPorts()
{
    for (int i = 0; i < NUM_USRPORTS; ++i) {
        UsrPort* r = &g_UsrPort[i];
        if (!r->bInUse)
            continue;
        const UscSocket* u = &g_UscSocket[r->nListener];
        if (u->nTls == 2 && !SslHandshakeDone(r->hSocket)) {
            if (!SslAccept(r->hSocket))
                CloseUsrPort(i);
            continue;
        }
        ++r->nHeartbeatTicks;
        bool bSkip = false;
        while (r->bInUse && WsSocketReady(r->hSocket, false)) {
            int n = ReadUsrPort(i);
            if (n == 0) {
                bSkip = true;
                break;
            }
            if (n < 0)
                break;
        }
        if (bSkip || !r->bInUse)
            continue;
        if (!r->InBuffer.bBusy) {
            r->InBuffer.bBusy = 1;
            HandUsrPortInput(i);
            if (!r->bInUse)
                continue;
            r->InBuffer.bBusy = 0;
        }
        SendLinkHeartbeat(i);
        if (r->OutBuffer.nPending > 0 || r->CompOutBuffer.nPending > 0)
            RowSendPass(i);
        HoldingRule(i);
    }
}

void WsSecondUsrPorts()
{
    for (int i = 0; i < NUM_USRPORTS; ++i) {
        UsrPort* r = &g_UsrPort[i];
        if (r->nCloseCountdown > 0) {
            snprintf(r->szStatus, sizeof(r->szStatus), "TimeTillClose:%d", r->nCloseCountdown);
            if (--r->nCloseCountdown == 0) {
                CloseUsrPort(i);
                continue;
            }
        } else if (r->nSendRetries > 0) {
            snprintf(r->szStatus, sizeof(r->szStatus), "Retry:%d", r->nSendRetries);
        } else {
            r->szStatus[0] = 0;
        }
        if (!r->bInUse)
            continue;
        ++r->nSecondsConnected;
        // A client that neither sends nor is sent anything (heartbeats aside) for the listener's
        // idle time gives its row back.
        int nTraffic = r->Stats.nBytesIn + r->Stats.nBytesOut;
        if (nTraffic != r->nLastTraffic) {
            r->nLastTraffic = nTraffic;
            r->nQuietSeconds = 0;
        } else if (g_UscSocket[r->nListener].nIdleCloseSeconds > 0 &&
                   ++r->nQuietSeconds >= g_UscSocket[r->nListener].nIdleCloseSeconds) {
            WsReport("UsrPort %d from %s closed: no traffic for %d s", i, r->szPeerAddr, r->nQuietSeconds);
            CloseUsrPort(i);
        }
    }
}
