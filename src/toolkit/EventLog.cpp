// Event log writer. Each line carries a tail of check characters, a sequence number and its own
// length, so a reader can tell cut, dropped or edited lines; the format is read by the support
// tools and must not change.
#include "toolkit/EventLog.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const int kMaxText = 2047;      // formatted text
const int kMaxLine = 1279;      // event line before its line feed
const int kMaxTrace = 1023;     // trace line
const int kBatchBytes = 8196;   // batch buffer

ULONGLONG FileTimeValue(const FILETIME& ft) { return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime; }
FILETIME FileTimeOf(ULONGLONG u) {
    FILETIME ft;
    ft.dwLowDateTime = (DWORD)u;
    ft.dwHighDateTime = (DWORD)(u >> 32);
    return ft;
}

// The zone's offset is asked of the system once a UTC minute (it reads the zone's rules each
// time, and a line is written many times a second); a change of offset falls on a minute.
void SystemClock(SYSTEMTIME* pLocal, SYSTEMTIME* pUtc) {
    const ULONGLONG kMinute = 600000000ull; // in 100 ns
    static ULONGLONG s_uMinute = ~0ull;
    static LONGLONG s_nOffset = 0;
    static bool s_bLocal = false;
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    FileTimeToSystemTime(&ft, pUtc);
    ULONGLONG u = FileTimeValue(ft);
    if (u / kMinute != s_uMinute) {
        FILETIME ftStart = FileTimeOf(u / kMinute * kMinute), ftLocal;
        SYSTEMTIME stStart, stLocal;
        s_bLocal = FileTimeToSystemTime(&ftStart, &stStart) &&
                   SystemTimeToTzSpecificLocalTime(nullptr, &stStart, &stLocal) &&
                   SystemTimeToFileTime(&stLocal, &ftLocal);
        s_nOffset = s_bLocal ? (LONGLONG)(FileTimeValue(ftLocal) - FileTimeValue(ftStart)) : 0;
        s_uMinute = u / kMinute;
    }
    FILETIME ftLocal = FileTimeOf(u + (ULONGLONG)s_nOffset);
    if (!s_bLocal || !FileTimeToSystemTime(&ftLocal, pLocal)) *pLocal = *pUtc;
}

struct LogState {
    EventLogClockFn pfnClock = SystemClock;
    DebugLogSinkFn pfnSink = nullptr;
    long nSum = 0;       // running sum, wraps as a signed 32-bit number
    int nSequence = 0;   // last sequence number written, 1..9999
    bool bBatch = false;
    char szBatch[kBatchBytes];
    int cchBatch = 0;
    // The day's event file, kept open between lines; its full name tells when the day or the
    // current directory has moved on.
    HANDLE hFile = INVALID_HANDLE_VALUE;
    char szPath[MAX_PATH + 16] = "";
} g_log;

void DateText(char* psz, const SYSTEMTIME& st) {
    snprintf(psz, 9, "%04u%02u%02u", st.wYear % 10000u, st.wMonth % 100u, st.wDay % 100u);
}

// Lines are kept with a bare line feed (the length field counts it as one character) and
// stored as CR LF, the bytes a text-mode write gives, whatever mode the C runtime defaults to.
// The stored bytes go to write(p, cb) a part at a time; false at the first part it refuses.
template <class Write>
bool WriteStoredLines(const char* pData, int cb, Write write) {
    char szOut[2 * 2048];
    while (cb > 0) {
        int cbPart = cb < (int)sizeof szOut / 2 ? cb : (int)sizeof szOut / 2;
        int n = 0;
        for (int i = 0; i < cbPart; ++i) {
            if (pData[i] == '\n') szOut[n++] = '\r';
            szOut[n++] = pData[i];
        }
        if (!write(szOut, n)) return false;
        pData += cbPart;
        cb -= cbPart;
    }
    return true;
}

void AppendToFile(const char* pszName, const char* pData, int cb) {
    FILE* f = fopen(pszName, "ab");
    if (!f) return;
    WriteStoredLines(pData, cb, [f](const char* p, int n) { return fwrite(p, 1, (size_t)n, f) == (size_t)n; });
    fclose(f);
}

void EventFileName(char* psz, const SYSTEMTIME& local) {
    DateText(psz, local);
    strcat(psz, ".eve");
}

void CloseEventFile() {
    if (g_log.hFile != INVALID_HANDLE_VALUE) CloseHandle(g_log.hFile);
    g_log.hFile = INVALID_HANDLE_VALUE;
    g_log.szPath[0] = 0;
}

// The day's event file in the current directory, opened for appending when the day or the
// directory differs from the one open. Others may read and write it meanwhile; none may delete
// or rename it while it is open, so that no line goes to a file that is no longer there.
HANDLE EventFile(const SYSTEMTIME& local) {
    char szPath[sizeof g_log.szPath];
    DWORD cch = GetCurrentDirectoryA(MAX_PATH, szPath);
    if (cch == 0 || cch >= MAX_PATH) {
        CloseEventFile();
        return INVALID_HANDLE_VALUE;
    }
    if (szPath[cch - 1] != '\\') szPath[cch++] = '\\';
    EventFileName(szPath + cch, local);
    if (g_log.hFile != INVALID_HANDLE_VALUE && strcmp(szPath, g_log.szPath) == 0) return g_log.hFile;
    CloseEventFile();
    g_log.hFile = CreateFileA(szPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (g_log.hFile != INVALID_HANDLE_VALUE) {
        strcpy(g_log.szPath, szPath);
        static bool s_bAtExit = false;
        if (!s_bAtExit) s_bAtExit = atexit(CloseEventFile) == 0;
    }
    return g_log.hFile;
}

// Each write reaches the system at once: a line written is in the file for any reader and
// survives the program's crash.
void AppendEventLines(const SYSTEMTIME& local, const char* pData, int cb) {
    HANDLE h = EventFile(local);
    if (h == INVALID_HANDLE_VALUE) return;
    // A handle gone bad (the disk, a share) is dropped; the next line opens it again.
    if (!WriteStoredLines(pData, cb, [h](const char* p, int n) {
            DWORD cbDone = 0;
            return WriteFile(h, p, (DWORD)n, &cbDone, nullptr) && (int)cbDone == n;
        }))
        CloseEventFile();
}

} // namespace

void CloseEventLogFile() {
    FlushEventLog();
    CloseEventFile();
}

void SetEventLogClock(EventLogClockFn pfn) { g_log.pfnClock = pfn ? pfn : SystemClock; }
void SetDebugLogSink(DebugLogSinkFn pfn) { g_log.pfnSink = pfn; }
void SetEventLogBatch(bool bOn) { g_log.bBatch = bOn; }

namespace {
// An EventLinesHeld keeps the lines (it turned the batch on, and nothing has let them go since).
bool s_bHolding = false;
void LetHeldLinesGo() {
    s_bHolding = false;
    FlushEventLog();
    g_log.bBatch = false;
}
}

EventLinesHeld::EventLinesHeld() : m_bOwn(!g_log.bBatch) {
    if (!m_bOwn) return;
    g_log.bBatch = true;
    s_bHolding = true;
}
EventLinesHeld::~EventLinesHeld() {
    if (m_bOwn && s_bHolding) LetHeldLinesGo();
}
void FlushHeldEventLines() {
    if (s_bHolding) LetHeldLinesGo();
}

void ResetEventLogState() {
    g_log.nSum = 0;
    g_log.nSequence = 0;
    g_log.cchBatch = 0;
}

int FormatEventLine(char* pszOut, int cchOut, const char* pszText, const SYSTEMTIME& local,
                    const SYSTEMTIME& utc) {
    char szLine[kMaxLine + 2];
    char szDate[9];
    DateText(szDate, local);
    int n = snprintf(szLine, sizeof szLine, "%s-%02u:%02u:%02u:%03u | ", szDate, utc.wHour % 100u,
                     utc.wMinute % 100u, utc.wSecond % 100u, utc.wMilliseconds % 1000u);
    // Room for the colon, a check field of up to 22 characters and the eight digits.
    int cchRoom = kMaxLine - n - 1 - 22 - 8;
    int cchText = (int)strlen(pszText);
    if (cchText > cchRoom) cchText = cchRoom;
    memcpy(szLine + n, pszText, (size_t)cchText);
    n += cchText;
    szLine[n++] = ':';
    szLine[n] = 0;

    // The sum covers the characters before the line's first colon: the local date, the dash
    // and the UTC hour. The text never enters it.
    unsigned long sum = (unsigned long)g_log.nSum;
    for (const char* p = szLine; *p && *p != ':'; ++p) sum += (unsigned long)(long)(signed char)*p;
    g_log.nSum = (long)sum;

    char szD[16];
    int cchD = snprintf(szD, sizeof szD, "%ld", g_log.nSum);
    char szP[14];
    memcpy(szP, szDate, 8);
    szP[8] = 0;
    char szHms[8];
    snprintf(szHms, sizeof szHms, "%02u%02u%02u", local.wHour % 100u, local.wMinute % 100u,
             local.wSecond % 100u);
    memcpy(szP + 9, szHms, 5);
    for (int j = 0; j < cchD && j < 14; ++j) {
        int mixed = 48 + ((signed char)szP[13 - j] + (signed char)szD[j] - 96) % 10;
        szLine[n++] = (char)mixed;
        szLine[n++] = szD[j];
    }
    if (++g_log.nSequence > 9999) g_log.nSequence = 1;
    n += snprintf(szLine + n, sizeof szLine - n, "%04d%04d", g_log.nSequence, (n + 9) % 10000);
    if (cchOut <= 0) return n;
    int cchCopy = n < cchOut - 1 ? n : cchOut - 1;
    memcpy(pszOut, szLine, (size_t)cchCopy);
    pszOut[cchCopy] = 0;
    return cchCopy;
}

void FlushEventLog() {
    if (g_log.cchBatch > 0) {
        SYSTEMTIME local, utc;
        g_log.pfnClock(&local, &utc);
        AppendEventLines(local, g_log.szBatch, g_log.cchBatch);
    }
    g_log.cchBatch = 0;
}

void LogEvent(const char* pszFormat, ...) {
    if (!pszFormat) return;
    char szText[kMaxText + 1];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szText, sizeof szText, pszFormat, args);
    va_end(args);

    SYSTEMTIME local, utc;
    g_log.pfnClock(&local, &utc);
    char szLine[kMaxLine + 3];
    int n = FormatEventLine(szLine, kMaxLine + 1, szText, local, utc);
    if (g_log.pfnSink) g_log.pfnSink(1, szLine + 24);
    szLine[n++] = '\n';
    szLine[n] = 0;

    if (g_log.bBatch) {
        if (g_log.cchBatch + n >= kBatchBytes) FlushEventLog();
        memcpy(g_log.szBatch + g_log.cchBatch, szLine, (size_t)n);
        g_log.cchBatch += n;
        return;
    }
    AppendEventLines(local, szLine, n);
}

void LogTrace(const char* pszText) {
    if (!pszText) return;
    SYSTEMTIME local, utc;
    g_log.pfnClock(&local, &utc);
    char szDate[9];
    DateText(szDate, local);
    char szLine[kMaxTrace + 3];
    int n = snprintf(szLine, kMaxTrace + 1, "%s-%02u:%02u:%02u | %s", szDate, local.wHour % 100u,
                     local.wMinute % 100u, local.wSecond % 100u, pszText);
    if (n > kMaxTrace) n = kMaxTrace;
    szLine[n++] = '\n';
    char szName[32];
    strcpy(szName, szDate);
    strcat(szName, ".qqq");
    AppendToFile(szName, szLine, n);
}
