// The frame timer's link work, the quote-message pump and the purge of old event logs.
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "links/ConnWindow.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/StatusLine.h"
#include "toolkit/EventLog.h"

int g_nAutoReconnectWatch = -1;
DWORD g_dwConnectDeadline;
bool g_bConnectDeadlineSet;
DWORD g_dwPumpCapMs = 500;
CspFirstDispatchFn g_pfnCspFirstDispatch;

static PumpHandlerFn s_apfnPump[2048];
static DWORD s_dwLastChart, s_dwLastSysMsg, s_dwLastWatch, s_dwLastClock;
static int s_nRequestCount;
static const char* s_pPumpPosition;
static int s_nTickCount;

int g_nAlarmPeriod;      // frame ticks between beeps; 0 off
int g_nAlarmFrequency = 1000;
int g_nAlarmDuration = 100;
DWORD g_dwMarketCheckMs = 1000;
static DWORD s_dwLastMarketCheck;

void SetPumpHandler(int nType, PumpHandlerFn pfn)
{
    if (nType >= 0 && nType < 2048)
        s_apfnPump[nType] = pfn;
}

PumpHandlerFn GetPumpHandler(int nType)
{
    return nType >= 0 && nType < 2048 ? s_apfnPump[nType] : nullptr;
}

static void SendChartRequests()
{
    for (int q = 0; q < 2; ++q) {
        char* pMsg = MsgQueueGet(&g_ChartRequestQueue[q]);
        if (!pMsg)
            continue;
        uint16_t wLen;
        memcpy(&wLen, pMsg + 2, 2);
        if (wLen != 128)
            continue; // only 132-byte request packets are put aside
        unsigned char ab[132];
        memcpy(ab, pMsg, 132);
        uint16_t w128 = 128;
        int32_t nCount = ++s_nRequestCount;
        memcpy(ab + 2, &w128, 2);
        memcpy(ab + 108, &nCount, 4);
        SendConPortRaw(132, ab, CON_FEED, 1, 11);
        if (q == 0) {
            char sz[128];
            snprintf(sz, sizeof(sz), "Daily Chart %.79s", reinterpret_cast<char*>(ab + 4));
            LogTrace(sz);
        }
    }
    LinkNotify(LE_PORTFOLIO_CLOSED, -1);
}

static void ShowOneSystemMessage()
{
    char* pMsg = MsgQueueGet(&g_SysMsgQueue);
    if (!pMsg)
        return;
    uint16_t wLen;
    memcpy(&wLen, pMsg + 2, 2);
    char szText[1024];
    int n = wLen < sizeof(szText) - 1 ? wLen : static_cast<int>(sizeof(szText)) - 1;
    memcpy(szText, pMsg + 4, static_cast<size_t>(n));
    szText[n] = 0;
    char szTime[16];
    snprintf(szTime, sizeof(szTime), "%02d:%02d:%02d", g_nWsTime / 10000, g_nWsTime / 100 % 100,
             g_nWsTime % 100);
    char szLine[1100];
    snprintf(szLine, sizeof(szLine), "%s: %s", szTime, szText);
    LinkNotify(LE_SYSTEM_MESSAGE, -1, szLine);
    LogEvent("System Message: %s", szText);
    if (strstr(szText, "Invalid Account Details"))
        AbortAllConnections(1);
}

static void WatchAutoReconnect()
{
    if (g_nAutoReconnectWatch == -1)
        return;
    if (g_nAutoReconnectWatch == 0) {
        g_nAutoReconnectWatch = g_nTimeHack;
        return;
    }
    g_nAutoReconnectWatch -= 5;
    if (g_bAutoReconnect && g_nTimeHack - g_nAutoReconnectWatch > 300) {
        AbortAllConnections(1);
        LogEvent("Auto Reconnect");
        PressConnectButton();
        g_nAutoReconnectWatch = g_nTimeHack;
    }
}

void ConnectionTick()
{
    ConnWndShowCounters();
    LinkNotify(LE_BATCH_ORDERS, -1);
    DWORD dwNow = GetTickCount();
    if (dwNow - s_dwLastChart > 1000) {
        s_dwLastChart = dwNow;
        SendChartRequests();
    }
    if (dwNow - s_dwLastSysMsg > 500) {
        s_dwLastSysMsg = dwNow;
        ShowOneSystemMessage();
        AnnounceAlerts();
    }
    ++s_nTickCount;
    if (g_nAlarmPeriod > 0 && s_nTickCount % g_nAlarmPeriod == 0)
        Beep(static_cast<DWORD>(g_nAlarmFrequency), static_cast<DWORD>(g_nAlarmDuration));
    if (g_bConnectDeadlineSet && dwNow - g_dwConnectDeadline > 30000) {
        g_bConnectDeadlineSet = false;
        AbortAllConnections(0);
    }
    if (dwNow - s_dwLastClock >= 1000) {
        s_dwLastClock = dwNow;
        ShowFeedClock(0, 0, 0, FeedClockShown()); // the running clock ticks on by one second
    }
    int nHour = g_nWsTime / 10000;
    if (dwNow - s_dwLastMarketCheck >= g_dwMarketCheckMs) {
        s_dwLastMarketCheck = dwNow;
        if (g_nWsWeekday != 0 && g_nWsWeekday != 6 && nHour >= 8 && nHour <= 15)
            LinkNotify(LE_SWEEP_SYMBOLS, -1);
    }
    if (dwNow - s_dwLastWatch >= 1500) {
        s_dwLastWatch = dwNow;
        WatchAutoReconnect();
    }
    g_Kdf.KdfCleanup(static_cast<int>(dwNow), 0);
    ViewRefreshTick(); // the open views' refresh; it rewrites the status line last
}

void PumpQuoteMessages()
{
    DWORD dwStart = GetTickCount();
    for (;;) {
        char* pMsg = MsgQueueGet(&g_QuoteQueue);
        if (!pMsg)
            return;
        s_pPumpPosition = pMsg;
        int r = g_pfnCspFirstDispatch ? g_pfnCspFirstDispatch(pMsg) : -1;
        if (r != 0) {
            uint16_t wType;
            memcpy(&wType, pMsg, 2);
            PumpHandlerFn pfn = s_apfnPump[wType & 0x7FF];
            if (pfn)
                pfn(pMsg);
        }
        s_pPumpPosition = nullptr;
        if (GetTickCount() - dwStart > g_dwPumpCapMs)
            return;
    }
}

// ---- purge ----

static bool DateToTm(int nYmd, struct tm* pTm)
{
    memset(pTm, 0, sizeof(*pTm));
    pTm->tm_year = nYmd / 10000 - 1900;
    pTm->tm_mon = nYmd / 100 % 100 - 1;
    pTm->tm_mday = nYmd % 100;
    pTm->tm_isdst = -1;
    return mktime(pTm) != static_cast<time_t>(-1);
}

int AddWeekdays(int nYyyymmdd, int nDays)
{
    struct tm t;
    if (!DateToTm(nYyyymmdd, &t))
        return 0;
    int nStep = nDays < 0 ? -1 : 1;
    int nLeft = nDays < 0 ? -nDays : nDays;
    while (nLeft > 0) {
        t.tm_mday += nStep;
        t.tm_hour = 12; // noon: a daylight-saving change never moves the day
        mktime(&t);
        if (t.tm_wday != 0 && t.tm_wday != 6)
            --nLeft;
    }
    return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

static int FileDate(const WIN32_FIND_DATAA& fd, int nBasis)
{
    if (nBasis == 0) {
        int n = 0, k = 0;
        while (k < 8 && fd.cFileName[k] >= '0' && fd.cFileName[k] <= '9')
            n = n * 10 + (fd.cFileName[k++] - '0');
        return k == 8 ? n : 0;
    }
    const FILETIME* pft = nBasis == 1 ? &fd.ftCreationTime
                        : nBasis == 2 ? &fd.ftLastAccessTime : &fd.ftLastWriteTime;
    FILETIME ftLocal;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(pft, &ftLocal) || !FileTimeToSystemTime(&ftLocal, &st))
        return 0;
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

int PurgeOldFiles(const char* pszFolder, const char* pszExt, int nDays, int nBasis)
{
    if (!pszFolder || !pszFolder[0] || !pszExt || !pszExt[0] || nBasis < 0 || nBasis > 3 ||
        nDays < 0)
        return 0;
    if (g_nWsDate == 0)
        RefreshWsClock();
    int nCut = AddWeekdays(g_nWsDate, -nDays);
    LogEvent("Purging %s files in %s older than %08d based on %d...", pszExt, pszFolder, nCut,
             nBasis);
    char szPattern[MAX_PATH];
    snprintf(szPattern, sizeof(szPattern), "%s\\*.%s", pszFolder, pszExt);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(szPattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        int nDate = FileDate(fd, nBasis);
        if (nDate > 0 && nDate < nCut && nDate != g_nWsDate) {
            char szPath[MAX_PATH];
            snprintf(szPath, sizeof(szPath), "%s\\%s", pszFolder, fd.cFileName);
            DeleteFileA(szPath);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return 0;
}

void PurgeEventLogs()
{
    static char s_szDir[MAX_PATH];
    if (!s_szDir[0])
        GetCurrentDirectoryA(sizeof(s_szDir), s_szDir);
    PurgeOldFiles(s_szDir, "eve", 180, 0);
}
