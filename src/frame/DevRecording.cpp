// Message recording: every server or window-link message of the chosen kinds, one CSV line each.
#include "frame/DevTools.h"

#include <stdio.h>
#include <string.h>

#include "frame/Frame.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"

const char kDefaultRecordFile[] = "c:\\FEMsg.csv";


namespace {

FILE* s_pRecordFile;
std::string s_strRecordName;
bool s_bDefaultApplied;

// The application a source records under, or null when its switch is off.
const char* RecordedApplication(int nKind, int nIndex, char* pszBuf, size_t cch) {
    const DeveloperSettings& d = g_DevSettings;
    if (!(d.bFlagsA & DEVA_RECORDING)) return nullptr;
    if (nKind == 1) {
        if (nIndex == 0) return (d.bFlagsB & DEVB_RECORD_ZAREVER) ? "ZarEver" : nullptr;
        if (nIndex == 1) return (d.bFlagsB & DEVB_RECORD_WINVIEW) ? "WinView" : nullptr;
        return nullptr;
    }
    if (nKind != 0 || nIndex < 0) return nullptr;
    switch (nIndex) {
    case 0: return (d.bFlagsA & DEVA_RECORD_FEED) ? "Feed" : nullptr;
    case 1: return (d.bFlagsA & DEVA_RECORD_CLSERVER) ? "CLS" : nullptr;
    case 2: return (d.bFlagsA & DEVA_RECORD_DNS) ? "DNS" : nullptr;
    case 8: return (d.bFlagsB & DEVB_RECORD_OMS) ? "OMS" : nullptr;
    case 9: return (d.bFlagsB & DEVB_RECORD_ACCTMON) ? "AcctMon" : nullptr;
    default:
        if (nIndex < 10 || !(d.bFlagsA & DEVA_RECORD_CLSERVER)) return nullptr;
        snprintf(pszBuf, cch, "CLS-%d", nIndex);
        return pszBuf;
    }
}

} // namespace

namespace {

// The line into a buffer of at least nLength + 256 bytes; its length, 0 when not recorded.
size_t FormatWireRecordInto(char* pOut, bool bInbound, int nType, int nLength, const void* pBody, int nKind,
                            int nIndex) {
    char szApp[24];
    const char* pszApp = RecordedApplication(nKind, nIndex, szApp, sizeof szApp);
    if (!pszApp) return 0;
    SYSTEMTIME st;
    GetLocalTime(&st);
    int nTime = st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
    int n;
    if (nType == 0)
        n = snprintf(pOut, 128, "%d,%s,%s,,N,%d,", nTime, pszApp, bInbound ? "In" : "Out", nLength);
    else
        n = snprintf(pOut, 128, "%d,%s,%s,%d,%c,%d,", nTime, pszApp, bInbound ? "In" : "Out", nType & 0x7FFF,
                     (nType & 0x8000) ? 'Y' : 'N', nLength);
    char* p = pOut + (n > 0 ? n : 0);
    if (pBody && nLength > 0) {
        const unsigned char* b = static_cast<const unsigned char*>(pBody);
        *p++ = '"';
        int nShown = nLength < 256 ? nLength : 256;
        for (int i = 0; i < nShown; ++i) {
            unsigned char c = b[i];
            *p++ = c == '"' ? '\'' : (c < 32 || c > 126) ? '.' : static_cast<char>(c);
        }
        long nSum = 0;
        for (int i = 0; i < nLength; ++i) nSum += static_cast<signed char>(b[i]);
        p += snprintf(p, 24, "\",%ld", nSum);
    }
    *p++ = '\n';
    return static_cast<size_t>(p - pOut);
}

} // namespace

std::string FormatWireRecord(bool bInbound, int nType, int nLength, const void* pBody, int nKind, int nIndex) {
    if (nLength < 0) nLength = 0;
    std::string buf(128 + 256 + 32, '\0');
    size_t n = FormatWireRecordInto(&buf[0], bInbound, nType, nLength, pBody, nKind, nIndex);
    buf.resize(n);
    return buf;
}

void RecordWireMessage(bool bInbound, int nType, int nLength, const void* pBody, int nKind, int nIndex) {
    if (!s_pRecordFile || !(g_DevSettings.bFlagsA & DEVA_RECORDING)) return;
    if (nLength < 0) nLength = 0;
    char buf[128 + 256 + 32];
    size_t n = FormatWireRecordInto(buf, bInbound, nType, nLength, pBody, nKind, nIndex);
    if (n) fwrite(buf, 1, n, s_pRecordFile);
}

void ResolveRecordingFile() {
    bool bChange = false;
    if (g_DevSettings.szRecordFile[0]) {
        char sz[sizeof g_DevSettings.szRecordFile];
        memcpy(sz, g_DevSettings.szRecordFile, sizeof sz);
        sz[sizeof sz - 1] = 0;
        if (s_strRecordName != sz) {
            s_strRecordName = sz;
            bChange = true;
        }
        s_bDefaultApplied = false;
    } else if (!s_bDefaultApplied) {
        bChange = s_strRecordName != kDefaultRecordFile;
        s_strRecordName = kDefaultRecordFile;
        s_bDefaultApplied = true;
    }
    if (bChange) CloseRecordingFile();
}

void OpenRecordingFile() {
    if (s_pRecordFile || s_strRecordName.empty()) return;
    const char* pszName = s_strRecordName.c_str();
    if (IsExistingFile(pszName) && (g_DevSettings.bFlagsD & DEVD_APPEND)) {
        s_pRecordFile = fopen(pszName, "ab");
        return;
    }
    s_pRecordFile = fopen(pszName, "wb");
    if (!s_pRecordFile) {
        LogEvent("Could not create the recording file %s", pszName);
        return;
    }
    SYSTEMTIME st;
    GetLocalTime(&st);
    const char* pszUser = GetLoginUser();
    const char* pszAccount = GetLoginAccount();
    const char* pszDomain = GetLoginDomain();
    fprintf(s_pRecordFile, "Date,Version,User,Account,Domain\n%d,%ld,%s,%s,%s\n",
            st.wYear * 10000 + st.wMonth * 100 + st.wDay, ComputeBuildNumber(), pszUser ? pszUser : "",
            pszAccount ? pszAccount : "", pszDomain ? pszDomain : "");
    fputs("Time,Application,Direction,Msg ID,Msg Packed,Msg Length,Msg,CheckSum\n", s_pRecordFile);
}

void CloseRecordingFile() {
    if (s_pRecordFile) fclose(s_pRecordFile);
    s_pRecordFile = nullptr;
}

void FlushRecordingFile() {
    if (s_pRecordFile) fflush(s_pRecordFile);
}

const char* RecordingFileName() { return s_strRecordName.c_str(); }
bool RecordingFileOpen() { return s_pRecordFile != nullptr; }
