// The socket layer ("WSOCKS"): the 100 numbered connection slots, their buffers and the sends.
// Dependency rule: link-layer headers include <winsock2.h>, <windows.h>, the C runtime, DES3,
// KdfApi and each other; never frame, feed, toolkit-window or view headers (windows are reached
// through LinkHost.h only).
#ifndef KD_LINKS_CONPORT_H
#define KD_LINKS_CONPORT_H

#include <winsock2.h>
#include <windows.h>

#include "des3.h"
#include "links/SockBuf.h"
#include "links/MsgQueue.h"

// Slot numbers.
enum {
    CON_FEED = 0,    // market data
    CON_CLTRADE = 1, // trading link
    CON_DNS = 2,     // directory
    CON_OMS = 8,     // order management
    CON_MONITOR = 9, // account monitor
    CON_CLS = 10,    // client trading link
    NUM_CONPORTS = 100,
    CON_MAX_HOSTS = 20,
    CON_CONNECT_WAIT_TICKS = 556 // poll ticks a pending connect may take (about 5 s)
};

// Security values of a slot.
enum { CON_SEC_NONE = 0, CON_SEC_DES3 = 1, CON_SEC_TLS = 2 };
// SOCKS5 proxy states.
enum { PROXY_NONE = 0, PROXY_GREETING_SENT = 10, PROXY_CONNECT_SENT = 20, PROXY_DONE = 100 };

// Message types the layer itself builds or reads.
enum {
    MSG_HEARTBEAT = 16,
    MSG_SYSTEM_TEXT = 31,
    MSG_LATENCY_PROBE = 998,
    MSG_HEARTBEAT_BODY = 128
};

struct ConPortStats {
    int nSeconds;
    int nBytesIn, nBytesInAtLastSec, nBytesInLastSec, nBytesInPeak, nBytesInAvg;
    int nBytesOut, nBytesOutAtLastSec, nBytesOutLastSec, nBytesOutPeak, nBytesOutAvg;
    int nMsgsIn, nMsgsOut;
    int nRecvCalls, nSendCalls;
    int nHeartbeats;
    int nBytesOutThisSec;
};

enum { CON_ACCOUNT_LEN = 16 };

struct ConPort {
    // ---- configuration, kept across a close ----
    char szLocalAddr[20];               // bind address, "AUTO" for none
    char szCurrentHost[20];             // host of the running or last attempt
    char aszHosts[CON_MAX_HOSTS][20];   // dotted IPv4 texts
    int abHostUsable[CON_MAX_HOSTS];
    char szProxyHost[20];
    unsigned int nProxyPort;            // uint16 in a 32-bit cell
    int nHostCount;
    int nCurrentHost;                   // -1 before the first attempt
    unsigned short wServerPort;
    int bHold;                          // stay closed
    int bInUse;                         // buffers exist; the layer may connect
    int bCompressed;
    int nSecurity;                      // CON_SEC_*
    int bUseProxy;
    int nSocksMethod;
    int nSocksVersion;
    int nBlockSize;                     // KB, at most WS_MAX_BLOCK_SIZE
    char szAccount[CON_ACCOUNT_LEN];
    // ---- run-time part: a close clears everything from here to the end ----
    unsigned char bSocketOpen;
    unsigned char bConnected;
    unsigned char bProxyState;          // PROXY_*
    unsigned char bCipherOn;
    unsigned char abCipherKey[24];
    des3_ks aRecvSchedule[3];
    unsigned char abRecvFeedback[8];
    des3_ks aSendSchedule[3];
    unsigned char abSendFeedback[8];
    int nConnectWait;                   // poll ticks left for a pending connect; 0 none
    char szAccountCopy[CON_ACCOUNT_LEN];
    char szStatus[80];
    int nSendRetries;
    int nIdleTime;                      // hundredths of a second since the last heartbeat
    DWORD dwLastReceive;
    SOCKET hSocket;
    ConPortStats Stats;
    int nConnectAttempts;
    GUID ConnectionId;
    SockBuf InBuffer;
    SockBuf OutBuffer;
    SockBuf CompInBuffer;
    SockBuf CompOutBuffer;
};

extern ConPort g_ConPort[NUM_CONPORTS];

// Clock values, local time, refreshed every second by the 1-second tick and read program-wide.
extern int g_nWsDate;    // yyyymmdd
extern int g_nWsTime;    // HHMMSS
extern int g_nWsWeekday; // 0 Sunday .. 6 Saturday
void RefreshWsClock();
// Where the clock values come from (local time); tests fix the time. Null restores the system.
typedef void (*WsClockFn)(SYSTEMTIME* pLocal);
void SetWsClock(WsClockFn pfn);

// Layer-wide totals (sums of every slot's figures).
extern ConPortStats g_WsTotals;
// Program-wide count of received messages.
extern int g_nWsMessagesReceived;

// ---- life of the layer ----
int OpenConPorts();
int InitConPorts();
void CloseSocketLayer();
void ResetConPorts(int nMode, int nSlot);
// The window whose timers drive the layer (the frame). Without one, InitConPorts sets thread
// timers. Tests leave the timers off and call the ticks themselves.
void SetWsTimerWindow(HWND hWnd);
void SetWsTimersEnabled(bool bOn);
void WsPollTick();   // the 9-ms tick
void WsSecondTick(); // the 1-second tick

// ---- slots ----
int OpenConPortSocket(int nSlot);
int ConnectConPortNext(int nSlot);
int ConPortConnected(int nSlot);
int ReadConPort(int nSlot);   // 1 bytes taken, 0 nothing or closed, -1 TLS retry
int CloseConPort(int nSlot);  // always 1
int IsConPortMsgComplete(int nSlot);
void ReceiveConPortMsg(int nSlot);
void ConPortSendPass(int nSlot);
// What one read of an open slot's socket delivered (at most (block size - 1) KB, as a read
// takes), taken through the slot's transport, then every whole frame handled as the poll tick
// handles them. 1 taken, 0 refused or the slot closed on the way.
int ConPortReceived(int nSlot, const void* pBytes, int nLength);

// Queues a framed message: 1 queued, 0 refused. A null body queues a body of nLength zeros.
int SendConPortMsg(int nType, int nLength, const void* pBody, int nSlot);
// Queues bytes that carry their own 4-byte header; adds nMsgCount to the messages sent. A null
// pointer only asks whether the slot could queue (1) or not (0).
int SendConPortRaw(int nLength, const void* pBytes, int nSlot, int nMsgCount, int nRecordType);
// A prepared packet {uint16 type, uint16 body length, body} of at most 132 bytes, sent with
// SendConPortMsg. The feed requests pass slot 0.
int SendFramedMessage(const void* pPacket, int nSlot);

// The heartbeat (and, on slot 0, the latency probe) once a second per connected slot.
int SendServerHeartbeats(int nSlot);

// ---- socket helpers shared by slots and listeners ----
// Non-blocking, address reuse, linger 0 (a close resets), buffers of block size x 8 KB.
// Returns 0 on success, 1 when ioctlsocket failed, 2 when a setsockopt failed.
int WsSetSocketOptions(SOCKET s, int nBlockSize);
// select with a zero time-out: readable, or writable.
bool WsSocketReady(SOCKET s, bool bWrite);
// The four buffers of a slot or row, created with a block size or freed.
void WsCreateBuffers(SockBuf* pIn, SockBuf* pOut, SockBuf* pCompIn, SockBuf* pCompOut, int nKb);
void WsFreeBuffers(SockBuf* pIn, SockBuf* pOut, SockBuf* pCompIn, SockBuf* pCompOut);

// ---- triple-DES settings of the directory link (shared with the directory server) ----
// Read from the key file named by the setting (see LinkSettings.h); false when none is set.
bool LoadDes3Settings(unsigned char abKey[24], unsigned char abSendFeedback[8],
                      unsigned char abRecvFeedback[8]);

// ---- diagnostics ----
// The layer's own texts ("!WSOCKS:", "WSSSL:", "!CRASH:") go here; the default hook formats and
// counts them and writes nothing out. Tests install a recorder.
typedef void (*WsReportFn)(const char* pszText);
// Refused server certificates: how many in a row on a slot (its redials wait 1 s, doubling up to
// a minute; the first is told in SYSTEM MESSAGES); a new Connect starts every slot again.
int ConPortTlsRefusals(int nSlot);
void ResetTlsRefusals();
void SetWsReportHook(WsReportFn pfn); // null restores the default
void WsReport(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
extern int g_nWsReports;
// Run-time trace switch of the link layer's own log lines.
extern bool g_bLinkTrace;

#endif
