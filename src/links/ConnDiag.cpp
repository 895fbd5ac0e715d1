// Connection diagnostics.
//
// A replaced run is never terminated nor waited for: the UI thread sets the run's stop signal
// and forgets it. The worker checks the signal between probes and before every line, and its
// lines travel through a relay window on the UI thread that drops those of a job that is no
// longer the current one (a line may already be on its way when the run is replaced). Waiting
// for the worker on the UI thread would deadlock: the worker reports by SendMessage.
#include "links/LinkSettings.h"
#include "links/ConnDiag.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/ConnMgr.h"
#include "links/ConnWindow.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"

namespace {

// Pings a host and traces the route to it on a worker thread, reporting text lines to a window
// and, when a name is given, to a file. RunConnDiagnostics refuses a request below the current
// level, stops the old run, fills a job and starts ConnDiagThreadProc, which goes through
// RunDiagnostics, Ping and Trace. Their output passes through Line and Post to the relay window,
// where RelayProc compares the job's id with s_nCurrentJob before passing it on. The job is shared
// by reference count; the level and the current job are changed by the public functions on the UI
// thread.
struct DiagJob {
    LONG nId;
    volatile LONG nRefs;    // the UI side and the worker each hold one
    volatile LONG bStop;
    char szFile[MAX_PATH];
    HWND hWnd;
    char szHost[64];
    int nPings, nPingTimeout, nHops, nTraceTimeout;
    FILE* pFile;
};

// Built on the worker's stack in Post. SendMessage returns only after RelayProc has handled it, so
// the pointer stays valid for the whole delivery.
struct RelayLine {
    LONG nJob;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Level of the current run, 0 when there is none. The worker does not reset it when it finishes;
// StopConnDiagnostics does.
int s_nLevel;
// Stays set after the worker has ended. The UI side's reference keeps the job readable until
// StopConnDiagnostics gives it up.
DiagJob* s_pJob;        // the current run's job (the worker owns and frees it)
// Ids start at 1, because s_nNextJob is raised before use, so the value 0 matches no job and drops
// every late line.
volatile LONG s_nCurrentJob;
LONG s_nNextJob;
HWND s_hRelay;
const UINT UM_RELAY = WM_APP + 54;

// The functions are looked up in icmp.dll at run time, so nothing but these types ties the calls
// to the real signatures. A wrong parameter or calling convention would not be noticed by the
// linker.
typedef HANDLE(WINAPI* IcmpCreateFileFn)();
typedef BOOL(WINAPI* IcmpCloseHandleFn)(HANDLE);
typedef DWORD(WINAPI* IcmpSendEcho2Fn)(HANDLE, HANDLE, void*, void*, ULONG, LPVOID, WORD, void*, LPVOID, DWORD, DWORD);
IcmpCreateFileFn s_pfnCreate;
IcmpCloseHandleFn s_pfnClose;
IcmpSendEcho2Fn s_pfnSend;
bool s_bIcmpTried;

// Has the layout of the Windows IP_OPTION_INFORMATION structure, so the order and types of the
// fields must stay.
struct IpOptions {
    UCHAR Ttl, Tos, Flags, OptionsSize;
    PUCHAR OptionsData;
};
// Has the layout of ICMP_ECHO_REPLY. The system writes it at the start of the reply buffer, and
// Ping and Trace read it from there.
struct EchoReply {
    ULONG Address;
    ULONG Status;
    ULONG RoundTripTime;
    USHORT DataSize;
    USHORT Reserved;
    PVOID Data;
    IpOptions Options;
};

LRESULT CALLBACK RelayProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == UM_RELAY) {
        const RelayLine* r = reinterpret_cast<const RelayLine*>(lParam);
        HWND hTarget = reinterpret_cast<HWND>(wParam);
        // The test runs on the UI thread, which also changes s_nCurrentJob, so a run cannot be
        // replaced between the test and the delivery.
        if (r->nJob == s_nCurrentJob && hTarget && IsWindow(hTarget))
            return SendMessageA(hTarget, r->uMsg, r->wParam, r->lParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void EnsureRelay()
{
    // The window is made once, by the first run, and belongs to the thread that makes it. That
    // thread must pump messages, or the worker would hang in SendMessage.
    if (s_hRelay)
        return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RelayProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdDiagRelay";
    RegisterClassA(&wc);
    s_hRelay = CreateWindowExA(0, "KdDiagRelay", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

bool Stopped(const DiagJob* j) { return j->bStop != 0; }

// Drops one of the two references, and whichever side comes last frees the memory. A caller must
// not touch the job afterwards.
void Release(DiagJob* j)
{
    if (InterlockedDecrement(const_cast<LONG*>(&j->nRefs)) == 0)
        free(j);
}

// Blocks the worker until the UI thread has handled the message. Does nothing once the run is
// stopped, so a stopped run sends no end notices either.
void Post(DiagJob* j, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (Stopped(j) || !j->hWnd || !s_hRelay)
        return;
    RelayLine r = {j->nId, uMsg, wParam, lParam};
    SendMessageA(s_hRelay, UM_RELAY, reinterpret_cast<WPARAM>(j->hWnd), reinterpret_cast<LPARAM>(&r));
}

void Line(DiagJob* j, int nClass, const char* pszFormat, ...) __attribute__((format(printf, 3, 4)));
// Formats one line, writes it to the file when one is open and then sends it to the window. Text
// beyond 511 characters is cut off. After a stop nothing more reaches the file or the window.
void Line(DiagJob* j, int nClass, const char* pszFormat, ...)
{
    if (Stopped(j))
        return;
    char sz[512];
    va_list a;
    va_start(a, pszFormat);
    vsnprintf(sz, sizeof(sz), pszFormat, a);
    va_end(a);
    if (j->pFile) {
        fputs(sz, j->pFile);
        fputs("\n", j->pFile);
    }
    Post(j, UM_DIAGTEXT, static_cast<WPARAM>(nClass), reinterpret_cast<LPARAM>(sz));
}

void Stamp(char* pszDate, char* pszTime)
{
    // The leading zeros keep the width fixed: a time of 93005 is written as 093005.
    snprintf(pszDate, 16, "%08d", g_nWsDate);
    snprintf(pszTime, 16, "%06d", g_nWsTime);
}

// Sleeps in short steps so that a stop is seen soon.
void Pause(DiagJob* j, int nMs)
{
    // A pause of 1000 ms is at most 20 steps. A stop that comes during a probe is seen only when
    // that probe returns, which can take the full timeout.
    for (int t = 0; t < nMs && !Stopped(j); t += 50)
        Sleep(50);
}

ULONG HostAddress(const char* pszHost)
{
    // Dotted addresses are converted directly and other text goes through a name lookup, which
    // blocks the worker. When the lookup fails too, the result stays INADDR_NONE.
    ULONG a = inet_addr(pszHost);
    if (a == INADDR_NONE) {
        hostent* h = gethostbyname(pszHost);
        if (h && h->h_length == 4)
            memcpy(&a, h->h_addr_list[0], 4);
    }
    return a;
}

// Sends the echo requests one after the other, about a second apart, and sums up the replies. A
// run that could not begin ends with lParam 0; one that went through ends with 1, even if all its
// requests were lost.
void Ping(DiagJob* j)
{
    char szDate[16], szTime[16];
    Line(j, 0, "\nC:\\>ping -n %d -w %d %s\n", j->nPings, j->nPingTimeout, j->szHost);
    Stamp(szDate, szTime);
    Line(j, 1, "Started ping %s %s\n", szDate, szTime);
    // One test is enough for all three functions, because RunConnDiagnostics clears them together
    // when one is not found.
    if (!s_pfnSend) {
        Line(j, 2, "ICMP Library not initialized");
        Post(j, UM_DIAGPINGDONE, 0, 0);
        return;
    }
    if (!j->szHost[0]) {
        Line(j, 2, "Host required for ping");
        Post(j, UM_DIAGPINGDONE, 0, 0);
        return;
    }
    HANDLE h = s_pfnCreate();
    if (h == INVALID_HANDLE_VALUE) {
        Line(j, 2, "Unable to create ICMP file handle to ping %s: %d", j->szHost, static_cast<int>(GetLastError()));
        Post(j, UM_DIAGPINGDONE, 0, 0);
        return;
    }
    // The clamped count is at least 1, which also keeps the loss percentage below from dividing by
    // zero.
    int nCount = ClampPingCount(j->nPings), nTimeout = ClampTimeout(j->nPingTimeout);
    Line(j, 3, "Pinging %s with %d bytes of data:\n", j->szHost, 32);
    ULONG nAddr = HostAddress(j->szHost);
    // The minimum starts one above the largest timeout of 60000 ms, so the first reply replaces
    // it.
    int nMin = 60001, nMax = 0, nReplies = 0, nLost = 0;
    double dSum = 0;
    for (int i = 0; i < nCount && !Stopped(j); ++i) {
        // Must hold the reply structure and the echoed data behind it. It is cleared for each
        // request, so no earlier reply shows through.
        unsigned char abReply[60 + sizeof(EchoReply)] = {};
        DWORD n = s_pfnSend(h, nullptr, nullptr, nullptr, nAddr, const_cast<char*>("Data Buffer"), 4, nullptr,
                            abReply, sizeof(abReply), static_cast<DWORD>(nTimeout));
        if (n > 0) {
            const EchoReply* r = reinterpret_cast<const EchoReply*>(abReply);
            int t = static_cast<int>(r->RoundTripTime);
            // The request carries 4 bytes, so an echo of the same size is shown as 8 * 4 = 32, in
            // agreement with the heading.
            Line(j, 4, "Reply from %s: bytes=%d time=%dms TTL=%d", j->szHost, 8 * r->DataSize, t, r->Options.Ttl);
            nMin = t < nMin ? t : nMin;
            nMax = t > nMax ? t : nMax;
            dSum += t;
            ++nReplies;
        } else {
            Line(j, 5, "Request timed out. (%d)", static_cast<int>(GetLastError()));
            ++nLost;
        }
        Pause(j, 1000);
    }
    Line(j, 5, "\nPing statistics for %s:\n    Packets: Sent = %d, Received = %d, Lost = %d (%.0f%% loss),", j->szHost,
         nCount, nReplies, nLost, nLost * 100.0 / nCount);
    if (nReplies)
        Line(j, 6, "Approximate round trip times in milli-seconds:\n    Minimum = %dms, Maximum = %dms, Average = %.0fms\n",
             nMin, nMax, dSum / nReplies);
    Stamp(szDate, szTime);
    // The closing line takes the class after the last one sent: 7 after the round trip line, 6
    // when that line was left out for want of replies.
    Line(j, nReplies ? 7 : 6, "Finished ping %s %s\n", szDate, szTime);
    s_pfnClose(h);
    Post(j, UM_DIAGPINGDONE, 0, 1);
}

// Raises the time to live from 1 upwards, so that each router on the way answers in turn, and
// sends three probes per hop. It ends when the target answers, the hop limit is reached or the run
// is stopped.
void Trace(DiagJob* j)
{
    char szDate[16], szTime[16];
    Line(j, 0, "\nC:\\>tracert -d -h %d -w %d %s\n", j->nHops, j->nTraceTimeout, j->szHost);
    Stamp(szDate, szTime);
    Line(j, 1, "Started tracert %s %s\n", szDate, szTime);
    if (!s_pfnSend) {
        Line(j, 2, "ICMP Library not initialized");
        Post(j, UM_DIAGTRACEDONE, 0, 0);
        return;
    }
    if (!j->szHost[0]) {
        Line(j, 2, "Host required for tracert");
        Post(j, UM_DIAGTRACEDONE, 0, 0);
        return;
    }
    HANDLE h = s_pfnCreate();
    if (h == INVALID_HANDLE_VALUE) {
        Line(j, 2, "Unable to create ICMP file handle to tracert %s: %d", j->szHost, static_cast<int>(GetLastError()));
        Post(j, UM_DIAGTRACEDONE, 0, 0);
        return;
    }
    int nHops = ClampHops(j->nHops), nTimeout = ClampTimeout(j->nTraceTimeout);
    Line(j, 3, "Tracing route to %s over a maximum of %d hops\n", j->szHost, nHops);
    ULONG nAddr = HostAddress(j->szHost);
    for (int n = 1; n <= nHops && !Stopped(j); ++n) {
        // Stays as it is when all three probes fail; otherwise it holds the address of the last
        // probe that was answered.
        char szAddr[32] = "Request timed out.";
        char aszProbe[3][16];
        bool bFailed = false, bReached = false;
        DWORD dwError = 0;
        for (int k = 0; k < 3; ++k) {
            if (Stopped(j))
                break;
            IpOptions o = {static_cast<UCHAR>(n), 0, 0, 0, nullptr};
            unsigned char abReply[60 + sizeof(EchoReply)] = {};
            DWORD got = s_pfnSend(h, nullptr, nullptr, nullptr, nAddr, const_cast<char*>("Data Buffer"), 4, &o,
                                  abReply, sizeof(abReply), static_cast<DWORD>(nTimeout));
            const EchoReply* r = reinterpret_cast<const EchoReply*>(abReply);
            // A router that drops the probe because its time to live ran out still leaves its
            // address in the buffer, so an address counts as an answer even when the call returned
            // 0.
            if (got > 0 || r->Address) {
                in_addr a;
                a.s_addr = r->Address;
                snprintf(szAddr, sizeof(szAddr), "%s", inet_ntoa(a));
                // All three forms are nine characters wide, so the columns line up for times of up
                // to six digits.
                if (r->RoundTripTime == 0)
                    snprintf(aszProbe[k], sizeof(aszProbe[k]), "    <1 ms");
                else
                    snprintf(aszProbe[k], sizeof(aszProbe[k]), "% 6d ms", static_cast<int>(r->RoundTripTime));
                // Each probe overwrites this, so the third one decides whether the trace ends at
                // this hop.
                bReached = r->Address == nAddr;
            } else {
                snprintf(aszProbe[k], sizeof(aszProbe[k]), "%6s   ", "*");
                bFailed = true;
                dwError = GetLastError();
                bReached = false;
            }
        }
        // Needed before the line is built: a stop inside the probe loop leaves entries of aszProbe
        // unfilled.
        if (Stopped(j))
            break;
        if (bFailed)
            Line(j, 5, "% 3d%s%s%s  %s (%d)", n, aszProbe[0], aszProbe[1], aszProbe[2], szAddr, static_cast<int>(dwError));
        else
            Line(j, 5, "% 3d%s%s%s  %s", n, aszProbe[0], aszProbe[1], aszProbe[2], szAddr);
        if (bReached)
            break;
        Pause(j, 1000);
    }
    Line(j, 5, "\nTrace complete.\n");
    Stamp(szDate, szTime);
    Line(j, 6, "Finished tracert %s %s\n", szDate, szTime);
    s_pfnClose(h);
    Post(j, UM_DIAGTRACEDONE, 0, 1);
}

// One run: the file, the pings, the trace, the end notice.
void RunDiagnostics(DiagJob* j)
{
    if (j->szFile[0]) {
        DeleteFileA(j->szFile);
        j->pFile = fopen(j->szFile, "w");
        if (!j->pFile)
            Line(j, 2, "Failed opening connection diagnostics file '%s' for writing", j->szFile);
    }
    // With no open file and no window there is nobody to report to, so nothing is probed. This
    // happens when only a file was asked for and it could not be opened.
    if (j->pFile || j->hWnd) {
        Ping(j);
        if (!Stopped(j))
            Trace(j);
        // The file is closed before UM_DIAGDONE goes out, so the receiver finds it complete.
        if (j->pFile)
            fclose(j->pFile);
        j->pFile = nullptr;
        Post(j, UM_DIAGDONE, 0, 0);
    }
}

DWORD WINAPI ConnDiagThreadProc(LPVOID pv)
{
    DiagJob* j = static_cast<DiagJob*>(pv);
    RunDiagnostics(j);
    Release(j);
    return 0;
}

} // namespace

int ClampPingCount(int n) { return n < 1 ? 1 : n > 1000 ? 1000 : n; }
int ClampTimeout(int nMs) { return nMs < 100 ? 100 : nMs > 60000 ? 60000 : nMs; }
// The hop number is sent as the time to live, a single byte, hence the limit of 255.
int ClampHops(int n) { return n < 1 ? 1 : n > 255 ? 255 : n; }

int GetConnDiagState() { return s_nLevel; }

int StopConnDiagnostics(int nLevel)
{
    // A request may stop a run of its own level or a lower one: level 2 is refused while level 3
    // runs, but 3 ends 2.
    if (nLevel < s_nLevel)
        return 0;
    if (s_pJob) {
        // The window is told of the interruption only when a higher level takes over; a request of
        // the same level replaces the run silently. It is told directly, not through the relay,
        // and before the job is given up.
        if (nLevel > s_nLevel && s_pJob->hWnd && IsWindow(s_pJob->hWnd)) {
            SendMessageA(s_pJob->hWnd, UM_DIAGTEXT, 2,
                         reinterpret_cast<LPARAM>("Connection Diagnostics request was interrupted.\nPlease try again later."));
            SendMessageA(s_pJob->hWnd, UM_DIAGDONE, 2, 0);
        }
        InterlockedExchange(const_cast<LONG*>(&s_pJob->bStop), 1);
        Release(s_pJob);
        s_pJob = nullptr;
    }
    InterlockedExchange(&s_nCurrentJob, 0);
    s_nLevel = 0;
    return 1;
}

int RunConnDiagnostics(int nLevel, const char* pszFile, HWND hWnd, const char* pszHost, int nPings,
                       int nPingTimeoutMs, int nHops, int nTraceTimeoutMs)
{
    if (nLevel < s_nLevel)
        return 0;
    StopConnDiagnostics(nLevel);
    s_nLevel = nLevel;
    // Loading is tried once per process. If it fails, later runs still start but report that the
    // library is not initialized.
    if (WindowsMajorVersion() >= 5 && !s_bIcmpTried) {
        s_bIcmpTried = true;
        if (HMODULE hIcmp = LoadLibraryA("icmp.dll")) {
            s_pfnCreate = reinterpret_cast<IcmpCreateFileFn>(reinterpret_cast<void*>(GetProcAddress(hIcmp, "IcmpCreateFile")));
            s_pfnClose = reinterpret_cast<IcmpCloseHandleFn>(reinterpret_cast<void*>(GetProcAddress(hIcmp, "IcmpCloseHandle")));
            s_pfnSend = reinterpret_cast<IcmpSendEcho2Fn>(reinterpret_cast<void*>(GetProcAddress(hIcmp, "IcmpSendEcho2")));
            if (!s_pfnCreate || !s_pfnClose || !s_pfnSend) {
                s_pfnCreate = nullptr;
                s_pfnClose = nullptr;
                s_pfnSend = nullptr;
                FreeLibrary(hIcmp);
            }
        }
    }
    if (!pszFile && !hWnd)
        return 0;
    EnsureRelay();
    DiagJob* j = static_cast<DiagJob*>(calloc(1, sizeof(DiagJob)));
    if (!j)
        return 0;
    j->nId = ++s_nNextJob;
    // Both references are counted before the thread starts, because the worker may finish and
    // release its own at once.
    j->nRefs = 2;
    snprintf(j->szFile, sizeof(j->szFile), "%s", pszFile ? pszFile : "");
    j->hWnd = hWnd;
    // The host is settled here and copied into the job, so the worker never reads the server
    // lists. A host given by the caller comes first, then the gateway or server of the current
    // trading entry, then the directory slot's current host.
    if (pszHost && pszHost[0])
        snprintf(j->szHost, sizeof(j->szHost), "%.63s", pszHost);
    else if (const tdServerEntry* e = g_ConnMgr.Trading.Current())
        snprintf(j->szHost, sizeof(j->szHost), "%s", e->szGatewayHost[0] ? e->szGatewayHost : e->szServerHost);
    else
        snprintf(j->szHost, sizeof(j->szHost), "%s", g_ConPort[CON_DNS].szCurrentHost);
    j->nPings = nPings;
    j->nPingTimeout = nPingTimeoutMs;
    j->nHops = nHops;
    j->nTraceTimeout = nTraceTimeoutMs;
    // Must come before CreateThread, or the relay would drop the first lines of a fast worker.
    InterlockedExchange(&s_nCurrentJob, j->nId);
    HANDLE h = CreateThread(nullptr, 0, ConnDiagThreadProc, j, 0, nullptr);
    if (!h) {
        // No worker exists to give up its reference, so the job is freed directly instead of
        // through Release.
        free(j);
        s_nLevel = 0;
        InterlockedExchange(&s_nCurrentJob, 0);
        return 0;
    }
    CloseHandle(h);
    s_pJob = j;
    return 1;
}

// ---- the slot code's two calls ----

bool IsConnDiagRunning() { return s_nLevel != 0; }

void StartConnDiagnostics(const char* pszOutputFile)
{
    // Level 2 gives way to the run at level 3 that the directory server can ask for. Without a
    // host name the run picks one itself; it sends 4 pings and traces up to 30 hops, with 5
    // seconds for each probe.
    RunConnDiagnostics(2, pszOutputFile, GetConnectionWindow(), nullptr, 4, 5000, 30, 5000);
}
