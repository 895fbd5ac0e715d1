// First dispatch of received server messages, slot open and close handlers, the abort, the frame
// timer's link work and the quote-message pump.
// Dependency rule: as ConPort.h; the feed layer, the frame and the windows are reached only through
// the hooks declared here and in LinkHost.h.
#ifndef KD_LINKS_LINKDISPATCH_H
#define KD_LINKS_LINKDISPATCH_H

#include <stddef.h>

#include "links/ConPort.h"

// ---- server message bodies owned here (little-endian, offsets into the body) ----
struct Msg998Body {                 // latency probe, 128 bytes; the server echoes it
    char szTime[7];                 // 0: local hhmmss and a NUL
    char cPad;                      // 7
    unsigned int nProbeCounter;     // 8
    unsigned int dwSentTick;        // 12: tick count in ms at sending
    char szText[112];               // 16: "%-10ld,%-10ld" (probe counter, last latency)
};
static_assert(sizeof(Msg998Body) == 128, "Msg998Body");
static_assert(offsetof(Msg998Body, nProbeCounter) == 8, "Msg998Body.nProbeCounter");
static_assert(offsetof(Msg998Body, dwSentTick) == 12, "Msg998Body.dwSentTick");
static_assert(offsetof(Msg998Body, szText) == 16, "Msg998Body.szText");

enum { MSG937_BODY = 532, MSG937_TEXT2 = 288, MSG669_BODY = 184 };

struct Msg669Body {                 // answer to the identity query 937, 184 bytes
    char abPad0[24];
    int nMagic;                     // 24: 1001
    int nType;                      // 28: 669
    char abPad1[4];
    char szUser[16];                // 36: login user name
    char szText2[32];               // 52: text at 288 of the 937 body
    char szText1[100];              // 84: text at 0 of the 937 body, or the login domain
};
static_assert(sizeof(Msg669Body) == 184, "Msg669Body");
static_assert(offsetof(Msg669Body, nMagic) == 24, "Msg669Body.nMagic");
static_assert(offsetof(Msg669Body, nType) == 28, "Msg669Body.nType");
static_assert(offsetof(Msg669Body, szUser) == 36, "Msg669Body.szUser");
static_assert(offsetof(Msg669Body, szText2) == 52, "Msg669Body.szText2");
static_assert(offsetof(Msg669Body, szText1) == 84, "Msg669Body.szText1");

// ---- state kept by the dispatcher (program-wide) ----
struct SessionState {
    int nState;
    int nSessionTime; // HHMMSS
    int nValue;
};
extern int g_nTimeHack;               // last message 16 on slot 0
extern SessionState g_SessionState;   // last message 16 on slot 10
extern char g_szFirstSessionValue[16];
extern int g_nLatency, g_nLatencyShown;
extern unsigned int g_nProbeCounter;
extern unsigned char g_abIdentityQuery[MSG937_BODY];
extern bool g_abExpectedClose[NUM_CONPORTS];
// The "Trading link lost at ..." notice goes once until the next Connect starts it again.
void ResetTradingLinkLossNotice();
extern bool g_abDirectLoginPending[NUM_CONPORTS];
extern bool g_bTradingLinkDown;       // slots 9/10 being taken down (keeps the pair from looping)
extern bool g_bReconnectMonitor;      // slot 9 to be reconnected after the next session message
extern int g_nQueuedFeedMessages;     // types 100 and 910
extern int g_nOrderServerMessages;

enum { UM_SESSIONSTATE = 5063 };

// ---- slot handlers and the abort ----
void WSConConnecting(int nSlot);
void WSConOpened(int nSlot);
void WSConClosed(int nSlot);
void AbortAllConnections(int bQuiet);
// Whether every link was aborted since the last call (the Portfolio window then opens with no
// layout slot); the call clears it.
bool TakeLinksAbortedFlag();
// The first stop of every whole received message (header included). Returns 1.
int DispatchServerMsg(const char* pFrame, int nSlot);

// ---- the frame timer's link work ----
extern int g_nAutoReconnectWatch; // -1 off; 0 re-seed from the time hack
extern DWORD g_dwConnectDeadline; // tick of the connect start; (DWORD)-1 none
extern bool g_bConnectDeadlineSet;
void ConnectionTick();
void PumpQuoteMessages();
// The repeating alarm beep (period in frame ticks, 0 off) and the registered-symbol sweep's period.
extern int g_nAlarmPeriod, g_nAlarmFrequency, g_nAlarmDuration;
extern DWORD g_dwMarketCheckMs;
// The pump's time cap per call in milliseconds (500); tests may lower it.
extern DWORD g_dwPumpCapMs;

// The feed layer's first dispatch: 0 when it handled the message, -1 when not. The feed layer
// defines CspFirstDispatch and installs it in g_pfnCspFirstDispatch at start-up; while none is
// installed the pump treats every message as not handled.
int CspFirstDispatch(const char* pMsg);
typedef int (*CspFirstDispatchFn)(const char* pMsg);
extern CspFirstDispatchFn g_pfnCspFirstDispatch;

// Handlers of the pump's own dispatch, by type & 0x7FF (the frame, the feed layer, the charts,
// news and login windows install theirs). A handler returns nothing the pump uses.
typedef void (*PumpHandlerFn)(const char* pMsg);
void SetPumpHandler(int nType, PumpHandlerFn pfn);
PumpHandlerFn GetPumpHandler(int nType);

// ---- purge of old files ----
int PurgeOldFiles(const char* pszFolder, const char* pszExt, int nDays, int nBasis);
int AddWeekdays(int nYyyymmdd, int nDays);
void PurgeEventLogs();

#endif
