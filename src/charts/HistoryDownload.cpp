// The history downloads: the quote pump hands each history message whole to these handlers,
// which fill the history files over two streams, mark a symbol's quote record when its history
// has come, report bad data once per symbol and store single corrected intraday bars. Every
// message is read within the bytes received; a short or malformed one changes nothing.
#include <winsock2.h>

#include "charts/HistoryFiles.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/ConnWindow.h"
#include "links/LinkDispatch.h"
#include "toolkit/EventLog.h"

namespace {

// One download stream: the series it fills and the file that holds it. Each stream keeps its
// own file, so two streams into two files never write into each other's.
struct HistoryStream {
    char szSeries[40];                // name + suffix; its file is OpenHistoryDb's of it
};
HistoryStream s_aStreams[2];

// From message 48 to message 49 of one symbol: the symbol expected (0: none) and 30 or 105
// when a stream stored its bars.
int s_nExpected = 0;
int s_nState = 0;
int s_nHistoryParts = 0;

enum { STATE_STREAM1 = 30, STATE_STREAM2 = 105, MSG_REPORT = 30, REPORT_BYTES = 128, REPORT_TEXT = 124 };

uint16_t BodyLength(const char* pMsg)
{
    uint16_t w;
    memcpy(&w, pMsg + 2, 2);
    return w;
}

// The text of a field: at most cchField bytes of the message, and never past its end.
void FieldText(char* pszOut, size_t cchOut, const char* pMsg, int cbMsg, int nAt, int cchField)
{
    pszOut[0] = 0;
    if (nAt >= cbMsg)
        return;
    int nRoom = cbMsg - nAt < cchField ? cbMsg - nAt : cchField;
    size_t n = strnlen(pMsg + nAt, (size_t)nRoom);
    if (n >= cchOut)
        n = cchOut - 1;
    memcpy(pszOut, pMsg + nAt, n);
    pszOut[n] = 0;
}

bool UnpackFileName(const char* pMsg, int cbMsg, HistoryFileName* pOut)
{
    memset(pOut, 0, sizeof *pOut);
    if (VfmUnpackRecord(pOut, sizeof *pOut, pMsg, cbMsg, kHistoryFileNameLayout) < 0)
        return false;
    pOut->szName[sizeof pOut->szName - 1] = 0;
    pOut->szSuffix[sizeof pOut->szSuffix - 1] = 0;
    return true;
}

// A series name cut at ".US1", 31 characters: the symbol it belongs to.
void SymbolOfDownload(const char* pszName, char* pszSymbol)
{
    snprintf(pszSymbol, SYMBOL_NAME_CHARS + 1, "%.31s", pszName);
    char* p = strstr(pszSymbol, ".US1");
    if (p)
        *p = 0;
}

// The symbol's subscribers hear of a history update: kind 30 with a blank symbol text.
void NotifyHistoryUpdate(const char* pszSymbol)
{
    snprintf(g_szCurrentSymbol, sizeof g_szCurrentSymbol, "%.31s", pszSymbol);
    char szSymbol[SYMBOL_NAME_CHARS + 2];
    snprintf(szSymbol, sizeof szSymbol, "%.31s", pszSymbol);
    int nSymbol = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    g_FeedEvent.nState = FEV_SNAPSHOT;
    snprintf(g_FeedEvent.szSymbol, sizeof g_FeedEvent.szSymbol, " ");
    if (IsSymbolIndex(nSymbol))
        NotifySymbolUpdate(nSymbol);
    g_FeedEvent.szSymbol[0] = 0;
}

int BeginFile(int nStream, const char* pMsg, int cbMsg)
{
    HistoryFileName m;
    if (!UnpackFileName(pMsg, cbMsg, &m))
        return 0;
    HistoryStream& s = s_aStreams[nStream];
    snprintf(s.szSeries, sizeof s.szSeries, "%s%s", m.szName, m.szSuffix);
    OpenHistoryDb(s.szSeries);
    return 0;
}

int StoreInfo(int nStream, const char* pMsg, int cbMsg)
{
    HistoryInfoRec info;
    memset(&info, 0, sizeof info);
    if (VfmUnpackRecord(&info, sizeof info, pMsg, cbMsg, kHistoryInfoLayout) < 0)
        return 0;
    info.wKind = 0;
    info.wLength = HISTORY_INFO_STORED_LENGTH;
    info.uFormat = NormaliseHistoryFormat(info.uFormat);
    uint8_t abPacked[512];
    static_assert(sizeof abPacked >= 4 + 220 + (36 * 3 + 7) / 8, "room for the packed record");
    VfmPackRecord(abPacked, &info, kHistoryInfoLayout);
    HistoryStream& s = s_aStreams[nStream];
    VfmFile* f = s.szSeries[0] ? OpenHistoryDb(s.szSeries) : nullptr;
    if (f && VfmOpenRecord(f, s.szSeries, VFM_OPEN_EXISTS) == VFM_NO_RECORD)
        VfmCreateSeries(f, s.szSeries, abPacked);
    return 0;
}

int AppendBars(int nStream, const char* pMsg, int cbMsg)
{
    int bInvalid = 0;
    VfmBar* pBars = DecodeBarStream(pMsg + 4, cbMsg - 4, &bInvalid);
    // A block the decoder refuses is refused whole: nothing stored, no state, no report.
    if (!pBars)
        return 0;
    HistoryStream& s = s_aStreams[nStream];
    int n = (int)VfmBarsHeld(pBars);
    SmoothBarSpikes(pBars, 6, s.szSeries);
    VfmFile* f = s.szSeries[0] ? OpenHistoryDb(s.szSeries) : nullptr;
    if (f)
        VfmAppendBars(f, s.szSeries, pBars + 1, n);
    VfmFreeBars(pBars);
    char szSymbol[SYMBOL_NAME_CHARS + 1];
    SymbolOfDownload(s.szSeries, szSymbol);
    int nSymbol = FindSymbol(szSymbol, 0) - 1;
    s_nState = nSymbol > 0 && nSymbol == s_nExpected ? (nStream == 0 ? STATE_STREAM1 : STATE_STREAM2) : 0;
    if (bInvalid)
        ReportInvalidChartData(nSymbol, nStream);
    return 0;
}

int EndFile(int nStream, const char* pMsg, int cbMsg)
{
    HistoryFileName m;
    if (!UnpackFileName(pMsg, cbMsg, &m))
        return 0;
    // Either stream's end lets the symbol's live bars merge again.
    s_aStreams[nStream].szSeries[0] = 0;
    NotifyHistoryUpdate(m.szName);
    return 0;
}

void PumpBeginFile(const char* p) { BeginHistoryFile(p, 4 + BodyLength(p)); }
void PumpBeginFile2(const char* p) { BeginHistoryFile2(p, 4 + BodyLength(p)); }
void PumpStoreInfo(const char* p) { StoreHistoryInfo(p, 4 + BodyLength(p)); }
void PumpStoreInfo2(const char* p) { StoreHistoryInfo2(p, 4 + BodyLength(p)); }
void PumpAppendBars(const char* p) { AppendHistoryBars(p, 4 + BodyLength(p)); }
void PumpAppendBars2(const char* p) { AppendHistoryBars2(p, 4 + BodyLength(p)); }
void PumpEndFile(const char* p) { EndHistoryFile(p, 4 + BodyLength(p)); }
void PumpEndFile2(const char* p) { EndHistoryFile2(p, 4 + BodyLength(p)); }
void PumpProgress(const char* p) { OnHistoryProgress(p, 4 + BodyLength(p)); }
void PumpRecords(const char* p) { StoreHistoryRecords(p, 4 + BodyLength(p)); }
// Message 48 is also the mini-chart reply, told apart by its size.
void PumpCount(const char* p)
{
    int cb = 4 + BodyLength(p);
    if (cb >= 80)
        StoreMiniChartHistory(p, cb);
    else
        OnHistoryCount(p, cb);
}

}  // namespace

uint32_t NormaliseHistoryFormat(uint32_t u)
{
    if (u < 10)
        u *= 256;
    switch (u) {
    case 11: return 5;
    case 12: case 14: return 6;
    case 13: case 15: return 7;
    case 0: return 24;
    default: return u;
    }
}

int BeginHistoryFile(const char* pMsg, int cbMsg) { return BeginFile(0, pMsg, cbMsg); }
int BeginHistoryFile2(const char* pMsg, int cbMsg) { return BeginFile(1, pMsg, cbMsg); }
int StoreHistoryInfo(const char* pMsg, int cbMsg) { return StoreInfo(0, pMsg, cbMsg); }
int StoreHistoryInfo2(const char* pMsg, int cbMsg) { return StoreInfo(1, pMsg, cbMsg); }
int AppendHistoryBars(const char* pMsg, int cbMsg) { return AppendBars(0, pMsg, cbMsg); }
int AppendHistoryBars2(const char* pMsg, int cbMsg) { return AppendBars(1, pMsg, cbMsg); }
int EndHistoryFile(const char* pMsg, int cbMsg) { return EndFile(0, pMsg, cbMsg); }
int EndHistoryFile2(const char* pMsg, int cbMsg) { return EndFile(1, pMsg, cbMsg); }

int OnHistoryCount(const char* pMsg, int cbMsg)
{
    char szName[SYMBOL_NAME_CHARS + 1], szSymbol[SYMBOL_NAME_CHARS + 1];
    FieldText(szName, sizeof szName, pMsg, cbMsg, 4, SYMBOL_NAME_CHARS);
    SymbolOfDownload(szName, szSymbol);
    int r = FindSymbol(szSymbol, 0);
    s_nExpected = r >= 2 ? r - 1 : 0;
    s_nState = 0;
    return 0;
}

int OnHistoryProgress(const char* pMsg, int cbMsg)
{
    HWND hConn = GetConnectionWindow();
    if (hConn) {
        ++s_nHistoryParts;
        SetDlgItemInt(hConn, IDC_CW_CHARTS, (UINT)s_nHistoryParts, TRUE);
    }
    char szName[SYMBOL_NAME_CHARS + 1], szSymbol[SYMBOL_NAME_CHARS + 1];
    FieldText(szName, sizeof szName, pMsg, cbMsg, 4, SYMBOL_NAME_CHARS);
    SymbolOfDownload(szName, szSymbol);
    int nSymbol = FindSymbol(szSymbol, 0) - 1;
    if (nSymbol > 0 && nSymbol == s_nExpected && IsSymbolIndex(nSymbol) &&
        (s_nState == STATE_STREAM1 || s_nState == STATE_STREAM2))
        QBuf[nSymbol].cSymFlags |= s_nState == STATE_STREAM1 ? SYMF_HISTORY : SYMF_HISTORY2;
    s_nExpected = 0;
    s_nState = 0;
    return 0;
}

int HistoryPartCount() { return s_nHistoryParts; }

int StoreHistoryRecords(const char* pMsg, int cbMsg)
{
    enum { RECORD_AT = 4, SYMBOL_AT = 6, SYMBOL_CHARS = 22, BAR_AT = 28, MESSAGE_BYTES = 60 };
    if (cbMsg < MESSAGE_BYTES)
        return -1;
    char szSymbol[SYMBOL_NAME_CHARS + 2];
    FieldText(szSymbol, sizeof szSymbol, pMsg, cbMsg, SYMBOL_AT, SYMBOL_CHARS);
    snprintf(g_szCurrentSymbol, sizeof g_szCurrentSymbol, "%s", szSymbol);
    VfmBar bar;
    memcpy(&bar, pMsg + BAR_AT, sizeof bar);
    if (!szSymbol[0] || LookupSymbolIndex(szSymbol, 0) == 0)
        return -1;
    int nSymbol = SubscribeSymbol(szSymbol);
    if (!IsSymbolIndex(nSymbol) || !QBuf[nSymbol].pIntradayBars)
        return -1;
    VfmBar* pLive = static_cast<VfmBar*>(QBuf[nSymbol].pIntradayBars);
    for (uint32_t i = 1, n = VfmBarsHeld(pLive); i <= n; ++i) {
        VfmBar& b = pLive[i];
        if (b.uDate == bar.uDate && b.uTime == bar.uTime) {
            b.fOpen = bar.fOpen;
            b.fHigh = bar.fHigh;
            b.fLow = bar.fLow;
            b.fClose = bar.fClose;
            b.fVolume = bar.fVolume;
            b.fExtra = bar.fExtra;
            NotifyHistoryUpdate(szSymbol);
            return 0;
        }
    }
    char szName[48];
    snprintf(szName, sizeof szName, "%s.USI", szSymbol);
    VfmFile* f = OpenHistoryDb(szName);
    if (!f || VfmOpenRecord(f, szName, VFM_OPEN_EXISTS) == VFM_NO_RECORD)
        return -1;
    // The bars as stored: only a stored bar of the same day and time is overwritten, in place,
    // so neither the live bars nor a full disk can change the rest of the series.
    VfmBar* p = VfmLoadSeries(f, szName);
    if (!p)
        return -1;
    uint32_t n = VfmBarsHeld(p), k = 1;
    while (k <= n && !(p[k].uDate == bar.uDate && p[k].uTime == bar.uTime))
        ++k;
    VfmFreeSeries(p);
    if (k > n || (bar.fOpen == 0 && bar.fHigh == 0 && bar.fLow == 0 && bar.fClose == 0))
        return 0;
    VfmSeriesTrailer trailer;
    VfmRecord* r = VfmOpenSeries(f, szName, &trailer);
    if (r == VFM_NO_RECORD)
        return -1;
    bool bOk = trailer.uCount == n && VfmSeekEnd(r, -(int)((n - k + 2) * sizeof(VfmBar)), 2) >= 0 &&
               VfmWrite(r, &bar, sizeof bar) == (int)sizeof bar;
    VfmCloseRecord(r);
    if (!bOk)
        return -1;
    NotifyHistoryUpdate(szSymbol);
    return 0;
}

void ReportInvalidChartData(int nSymbol, int nStream)
{
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol) || QBuf[nSymbol].cInvalidChartReported)
        return;
    QBuf[nSymbol].cInvalidChartReported = 1;
    char szName[QBUF_SYMBOL_CHARS + 1];
    snprintf(szName, sizeof szName, "%.*s", (int)sizeof QBuf[nSymbol].szSymbol, QBuf[nSymbol].szSymbol);
    const ConPort& port = g_ConPort[CON_FEED];
    char szServer[24] = "";
    if (port.nCurrentHost >= 0 && port.nCurrentHost < CON_MAX_HOSTS)
        snprintf(szServer, sizeof szServer, "%.19s", port.aszHosts[port.nCurrentHost]);
    const char* pDot = strrchr(szServer, '.');
    char szText[REPORT_TEXT];
    snprintf(szText, sizeof szText, "Invalid chart data [%s] from feed %s", szName[0] ? szName : "Unknown",
             pDot ? pDot : "Unknown");
    LogEvent("%s", szText);
    uint8_t abBody[REPORT_BYTES] = {};
    uint32_t uCode = nStream == 0 ? 2 : 1;
    memcpy(abBody, &uCode, 4);
    memcpy(abBody + 4, szText, strlen(szText));
    SendConPortMsg(MSG_REPORT, REPORT_BYTES, abBody, CON_FEED);
}

const char* HistoryDownloadName()
{
    return s_aStreams[0].szSeries[0] ? s_aStreams[0].szSeries : s_aStreams[1].szSeries;
}

bool IsHistoryDownloading(const char* pszKey, const char* pszSymbol)
{
    for (const HistoryStream& s : s_aStreams)
        if (s.szSeries[0] && ((pszKey && strcmp(s.szSeries, pszKey) == 0) || (pszSymbol && strcmp(s.szSeries, pszSymbol) == 0)))
            return true;
    return false;
}

void ResetHistoryDownloads()
{
    memset(s_aStreams, 0, sizeof s_aStreams);
    s_nExpected = 0;
    s_nState = 0;
}

void InstallHistoryPumpHandlers()
{
    SetPumpHandler(28, PumpBeginFile);
    SetPumpHandler(87, PumpBeginFile2);
    SetPumpHandler(27, PumpStoreInfo);
    SetPumpHandler(106, PumpStoreInfo2);
    SetPumpHandler(30, PumpAppendBars);
    SetPumpHandler(105, PumpAppendBars2);
    SetPumpHandler(25, PumpEndFile);
    SetPumpHandler(107, PumpEndFile2);
    SetPumpHandler(48, PumpCount);
    SetPumpHandler(49, PumpProgress);
    SetPumpHandler(111, PumpRecords);
}
