// The table of open history files and the series loaders. Series names arrive from the history
// server and from other programs, so a name becomes a file only when it is a bare file name of
// the installation folder that fits a table entry; any other name is the default file.
#include <winsock2.h>

#include "charts/HistoryFiles.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "links/ConPort.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

// The first number counts the widths that follow. They start behind the record's 4-byte head:
// wDisplay and its three spares as 2-byte words, 24 double words, then eight texts.
const VfmLayout kHistoryInfoLayout[37] = {36, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                          4,  4, 4, 4, 4, 4, 4, 4, 4, -20, -16, -16, -4, -6, -6, -8, -40};
const VfmLayout kHistoryFileNameLayout[3] = {2, -20, -12};
// Four words of 2 bytes, 24 of 4 and 116 bytes of text make 220; with the 4-byte head that is the
// 224 of HistoryInfoRec. The sums are typed by hand, so a changed width above has to be changed
// here as well.
static_assert(8 + 96 + 116 == HISTORY_INFO_STORED_LENGTH, "the information layout's widths");

SeriesLoadBlock g_SeriesLoad;
tdRequestRec g_ChartRequest;
int g_nTosTickCount = 1000;

namespace {

const char kDefaultDb[] = "US1.VFM";

// One entry of the table: the open file and its name (15 characters and an end mark).
struct HistoryDbEntry {
    // Null marks a free entry. Entries fill from the front without gaps, so the searches below
    // stop at the first null.
    VfmFile* pFile;
    char szName[HISTORY_DB_NAME_CHARS + 1];
};
// 4 bytes of pointer and 16 of name: the assertion holds only in a 32-bit build.
static_assert(sizeof(HistoryDbEntry) == 20, "HistoryDbEntry");

// Null until the first open and again after CloseHistoryDbs. Entry 0 is reserved for the default
// file.
HistoryDbEntry* s_pTable = nullptr;

int TodayFromClock()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    tdDayDate d = {};
    d.nYear = st.wYear;
    d.nMonth = st.wMonth;
    d.nDay = st.wDay;
    return DateToDayNumber(&d);
}

void LogStore(int nLine, const char* pszText, const char* pszName)
{
    LogEvent("%s,(%d): %s %.40s KDFAPI RETCODE:%d", "HistoryFiles.cpp", nLine, pszText, pszName ? pszName : "", -1);
}

bool ContainsText(const char* pszName, const char* pszPart) { return strstr(pszName, pszPart) != nullptr; }

// Opens an entry's file; false (nothing kept) when it cannot be opened.
bool OpenEntry(HistoryDbEntry* e, const char* pszFile)
{
    // The entry is written only after the open has succeeded, so a failure leaves it free for a
    // later try.
    VfmFile* f = VfmOpen(pszFile);
    if (!f)
        return false;
    e->pFile = f;
    snprintf(e->szName, sizeof e->szName, "%s", pszFile);
    return true;
}

// True means that the table exists, not that the default file opened: entry 0 may still be empty,
// and DefaultDb tries it again.
bool EnsureTable()
{
    if (s_pTable)
        return true;
    s_pTable = static_cast<HistoryDbEntry*>(calloc(HISTORY_DB_ENTRIES, sizeof(HistoryDbEntry)));
    if (!s_pTable)
        return false;
    if (!OpenEntry(&s_pTable[0], kDefaultDb))
        LogStore(__LINE__, "the default history file cannot be opened", kDefaultDb);
    return true;
}

// Needs the table, so EnsureTable has to succeed first.
VfmFile* DefaultDb()
{
    if (!s_pTable[0].pFile)
        OpenEntry(&s_pTable[0], kDefaultDb);  // the next call tries again
    return s_pTable[0].pFile;
}

// Bar arrays of one zero bar (the empty series), count 1.
VfmBar* EmptySeries(float fWord5)
{
    // Bar arrays count from 1: element 0 is the header, with the number of bars in its uDate, so
    // one bar takes two elements.
    VfmBar* p = VfmAllocBars(2);
    if (!p)
        return nullptr;
    p[0].uDate = 1;
    memcpy(&p[0].fClose, &fWord5, 4);
    return p;
}

// Writes four raw bytes into element 0 when given the array's start. Word 2 takes an integer,
// words 5 and 6 take floats, so the caller picks the type by the pointer it passes.
void SetWord(VfmBar* p, int nWord, const void* pValue) { memcpy(reinterpret_cast<uint8_t*>(p) + 4 * nWord, pValue, 4); }
void SetFloatWord(VfmBar* p, int nWord, float f) { SetWord(p, nWord, &f); }

void CopyText(char* pszTo, size_t cchTo, const char* pszFrom, size_t cchFrom)
{
    // The source may fill its field without an end mark, hence the bounded length. The target gets
    // one in every case: a full 40-byte description copied into 36 bytes keeps 35 characters.
    size_t n = strnlen(pszFrom, cchFrom);
    if (n >= cchTo)
        n = cchTo - 1;
    memcpy(pszTo, pszFrom, n);
    pszTo[n] = 0;
}

// The symbol of a series name: the name without its four-character suffix, 31 characters.
void SymbolOfSeries(const char* pszName, char* pszSymbol)
{
    size_t n = strlen(pszName);
    // "ABC.USI" has its dot at n - 4 = 3 and gives "ABC". A name of just four characters such as
    // ".USI" stays whole, so the symbol does not become empty.
    if (n > 4 && pszName[n - 4] == '.')
        n -= 4;
    if (n > SYMBOL_NAME_CHARS)
        n = SYMBOL_NAME_CHARS;
    memcpy(pszSymbol, pszName, n);
    pszSymbol[n] = 0;
}

// The header record of a loaded series unpacked; a header stored as it stands (kind bit 15
// clear, as an empty series has) is copied.
void UnpackSeriesInfo(const VfmBar* pSeries, HistoryInfoRec* pInfo)
{
    memset(pInfo, 0, sizeof *pInfo);
    const uint8_t* h = static_cast<const uint8_t*>(VfmSeriesHeader(pSeries));
    if (!h)
        return;
    VfmRecordHeader head;
    memcpy(&head, h, sizeof head);
    // The stored length leaves out the 4-byte head. A plain header of length 0 therefore copies 4
    // bytes, and one longer than the structure is cut at 224.
    int cb = 4 + head.wLength;
    if (head.wKind & VFM_KIND_PACKED) {
        if (VfmUnpackRecord(pInfo, sizeof *pInfo, h, cb, kHistoryInfoLayout) < 0)
            memset(pInfo, 0, sizeof *pInfo);
    } else {
        memcpy(pInfo, h, cb < (int)sizeof *pInfo ? cb : sizeof *pInfo);
    }
}

void SetSeries(SeriesDescriptor* pSeries, VfmBar* pBars)
{
    // The descriptor owns its array: the old one is freed here and pBars is taken over. Callers
    // build the new array completely first, so a failed load leaves the old series in place.
    FreeSeriesOf(pSeries);
    pSeries->pBars = pBars;
}

}  // namespace

int (*g_pfnTodayDayNumber)() = TodayFromClock;

void FreeSeriesOf(SeriesDescriptor* pSeries)
{
    if (pSeries && pSeries->pBars) {
        VfmFreeSeries(pSeries->pBars);
        // Cleared so that a second call does nothing and SetSeries cannot free the same array
        // twice.
        pSeries->pBars = nullptr;
    }
}

// ---- the table

bool HistoryDbFileName(const char* pszName, char* pszOut, int cchOut)
{
    char sz[320];
    // The limit keeps the joined name below whole: 260 characters, 19 of suffix and the end mark
    // are 280, within the 300 of szFull.
    if (!pszName || !pszName[0] || strlen(pszName) > 260)
        return false;
    // The match is case-sensitive and finds the part anywhere in the name. Such a name is taken as
    // the file name itself.
    if (ContainsText(pszName, ".VFM") || ContainsText(pszName, ".VFD") || ContainsText(pszName, ".LII")) {
        snprintf(sz, sizeof sz, "%s", pszName);
    } else if (ContainsText(pszName, "BB0") || ContainsText(pszName, "PP0")) {
        // The search starts at the second character, so a leading dot does not count as the
        // suffix's. "XYZ.BB0" gives "BB0" and so the file "BB0.VFM".
        const char* pDot = strchr(pszName + 1, '.');
        char szFull[300];
        if (!pDot) {
            // Without its own suffix the name takes the chart request's current one.
            snprintf(szFull, sizeof szFull, "%s%.19s", pszName, CurrentSeriesSuffix());
            pDot = strchr(szFull + 1, '.');
            if (!pDot)
                return false;
        } else {
            snprintf(szFull, sizeof szFull, "%s", pszName);
            // Moves the dot's position from the caller's text to the same offset in the copy.
            pDot = szFull + (pDot - pszName);
        }
        char szPart[300];
        snprintf(szPart, sizeof szPart, "%s", pDot + 1);
        TrimSpaces(szPart);
        snprintf(sz, sizeof sz, "%s.VFM", szPart);
    } else {
        // Names without any of the marks above, "ABC.USI" for one, live in the default file.
        snprintf(sz, sizeof sz, "%s", kDefaultDb);
    }
    // The finished name is checked, so a suffix taken from the chart request passes the same test
    // as the caller's text. pszOut is written only on success.
    if (strlen(sz) > HISTORY_DB_NAME_CHARS || !IsBareFileName(sz))
        return false;
    snprintf(pszOut, (size_t)cchOut, "%s", sz);
    return true;
}

VfmFile* OpenHistoryDb(const char* pszName)
{
    if (!EnsureTable())
        return nullptr;
    char szFile[HISTORY_DB_NAME_CHARS + 1];
    if (!HistoryDbFileName(pszName, szFile, sizeof szFile)) {
        LogStore(__LINE__, "refused history file name", pszName);
        return DefaultDb();
    }
    int i = 0;
    // Ends with i at the first free entry, or at HISTORY_DB_ENTRIES when the table is full.
    for (; i < HISTORY_DB_ENTRIES && s_pTable[i].pFile; ++i)
        if (_stricmp(s_pTable[i].szName, szFile) == 0)
            return s_pTable[i].pFile;
    // Entry 0 must not go to another file, so while it is empty the requested name is put aside
    // and the default is tried again.
    if (i == 0)
        return DefaultDb();  // the default itself did not open
    if (i == HISTORY_DB_ENTRIES) {
        ShowMessageBox(nullptr, "Too many Dbases", "Error 211", MB_TASKMODAL | MB_ICONERROR | MB_OK);
        return DefaultDb();
    }
    // The failed name is not remembered; the next request for it tries to open the file again.
    if (!OpenEntry(&s_pTable[i], szFile)) {
        LogStore(__LINE__, "history file cannot be opened", szFile);
        return DefaultDb();
    }
    return s_pTable[i].pFile;
}

void CloseHistoryDbs()
{
    // The VfmFile pointers handed out by OpenHistoryDb and OpenTosDb end here; callers have to ask
    // for them again.
    if (!s_pTable)
        return;
    for (int i = 0; i < HISTORY_DB_ENTRIES; ++i)
        if (s_pTable[i].pFile)
            VfmClose(s_pTable[i].pFile);
    free(s_pTable);
    s_pTable = nullptr;
}

int OpenHistoryDbCount()
{
    int n = 0;
    // Counting up to the first null is enough because the table has no gaps.
    while (s_pTable && n < HISTORY_DB_ENTRIES && s_pTable[n].pFile)
        ++n;
    return n;
}

VfmFile* OpenTosDb(const char* pszSymbol)
{
    if (!pszSymbol || !pszSymbol[0])
        return nullptr;
    char szFile[HISTORY_DB_NAME_CHARS + 1];
    // "ABC" gives "ATOS.VFM", so symbols with the same first character share one store. The name
    // contains ".VFM", and HistoryDbFileName passes it on as it stands.
    snprintf(szFile, sizeof szFile, "%cTOS.VFM", pszSymbol[0]);
    if (!IsBareFileName(szFile)) {
        LogStore(__LINE__, "refused time-and-sales file name", szFile);
        return nullptr;
    }
    return OpenHistoryDb(szFile);
}

// ---- loaders

VfmBar* LoadHistorySeries(const char* pszName, HistoryInfoRec* pInfo, int nMode)
{
    // Cleared before the first exit, so a caller sees zeros and not old values when nothing is
    // loaded.
    if (pInfo)
        memset(pInfo, 0, sizeof *pInfo);
    if (!pszName || !pszName[0])
        return nullptr;
    VfmFile* f = OpenHistoryDb(pszName);
    if (!f || VfmOpenRecord(f, pszName, VFM_OPEN_EXISTS) == VFM_NO_RECORD)
        return nullptr;
    VfmBar* p = VfmLoadSeries(f, pszName);
    if (!p)
        return nullptr;
    if (pInfo)
        UnpackSeriesInfo(p, pInfo);
    // The loaded array is a plain bar array: the header copy is not handed on.
    free(VfmSeriesHeader(p));
    // Cleared together with the freed header copy. UnpackSeriesInfo has to run before both, as it
    // reads that copy.
    p[0].uTime = 0;
    char szSymbol[SYMBOL_NAME_CHARS + 1];
    SymbolOfSeries(pszName, szSymbol);
    // The symbol is looked up without its suffix. Without a valid index there is no quote to bring
    // in, and the stored bars are returned as loaded.
    int nSymbol = szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
    if (!IsSymbolIndex(nSymbol))
        return p;
    const tdQBufRec& q = QBuf[nSymbol];
    uint32_t n = VfmBarsHeld(p);
    // The newest bar is updated only when it carries the quote's trade date; otherwise the last
    // price of one day would overwrite the close of another. A last price of 0 counts as no price.
    if (n && (int32_t)p[n].uDate == q.cDate && q.fLast != 0) {
        p[n].fClose = q.fLast;
        if (nMode == 1)
            p[n].fVolume = (float)q.dCvol;
    }
    // The cached live bars are one-minute bars: they join only an intraday series, never a
    // daily one that a close or a monthly load reads in another mode.
    size_t nNameLength = strlen(pszName);
    if (nMode == 1 || nNameLength < 4 || strcmp(pszName + nNameLength - 4, ".USI") != 0)
        return p;
    const VfmBar* pLive = static_cast<const VfmBar*>(q.pIntradayBars);
    uint32_t nLive = VfmBarsHeld(pLive);
    if (nLive == 0)
        return p;
    // With n = 100 and nLive = 20 this takes 121 elements: the header, stored bars 1 to 100, live
    // bars 101 to 120. The live array's own element 0 is skipped.
    VfmBar* pAll = VfmAllocBars(n + nLive + 1);
    // Short memory costs just the live bars; the stored series is still returned.
    if (!pAll)
        return p;
    memcpy(pAll, p, ((size_t)n + 1) * sizeof(VfmBar));
    memcpy(pAll + n + 1, pLive + 1, (size_t)nLive * sizeof(VfmBar));
    // The copied header still says n, so the count has to be rewritten after the first copy.
    pAll[0].uDate = n + nLive;
    VfmFreeBars(p);
    return pAll;
}

int LoadSymbolHistory(SeriesDescriptor* pSeries, int nMode, SeriesLoadBlock* pBlock)
{
    char szName[SYMBOL_NAME_CHARS + 1];
    CopyText(szName, sizeof szName, pBlock->szSymbol, SYMBOL_NAME_CHARS);
    HistoryInfoRec info;
    VfmBar* p = LoadHistorySeries(szName, &info, nMode);
    if (!p) {
        // Missing history is no error: the descriptor gets the empty series and the block's two
        // texts are cleared. The symbol stays, so the caller still knows what was asked for.
        VfmBar* pEmpty = EmptySeries(1024.0f);
        if (!pEmpty)
            return -1;
        SetSeries(pSeries, pEmpty);
        pBlock->szDescription[0] = 0;
        pBlock->szText123[0] = 0;
        return 0;
    }
    // The scale goes in as the integer's own bits, while format and display are converted to
    // float. Readers of the header have to keep to these types.
    SetWord(p, 2, &info.uScale);
    SetFloatWord(p, 5, (float)info.uFormat);
    SetFloatWord(p, 6, (float)info.wDisplay);
    // A history without its own symbol text keeps the name it was loaded by.
    if (info.szSymbol[0])
        CopyText(pBlock->szSymbol, sizeof pBlock->szSymbol, info.szSymbol, sizeof info.szSymbol);
    CopyText(pBlock->szDescription, sizeof pBlock->szDescription, info.szDescription, sizeof info.szDescription);
    CopyText(pBlock->szText123, sizeof pBlock->szText123, info.szExchange, sizeof info.szExchange);
    SetSeries(pSeries, p);
    return 0;
}

void FillChartRequest(int nKind, const char* pszSymbol, uint32_t uFirstDay, uint32_t uLastDay, uint32_t uFirstTime,
                      uint32_t uLastTime, int nPeriod)
{
    g_ChartRequest.nType = (uint16_t)nKind;
    g_ChartRequest.nLength = 128;
    // The whole field is cleared so that no tail of a longer, earlier symbol stays behind the new
    // one. pszSymbol must therefore not point into this field.
    memset(g_ChartRequest.szSymbol, 0, sizeof g_ChartRequest.szSymbol);
    snprintf(g_ChartRequest.szSymbol, sizeof g_ChartRequest.szSymbol, "%s", pszSymbol);
    g_ChartRequest.nValueA = (int32_t)uFirstDay;
    g_ChartRequest.nValueB = (int32_t)uLastDay;
    g_ChartRequest.nValueC = (int32_t)uFirstTime;
    g_ChartRequest.nValueD = (int32_t)uLastTime;
    g_ChartRequest.nValueE = nPeriod;
}

int LoadIntradaySeries(SeriesDescriptor* pSeries, int nMode, SeriesLoadBlock* pBlock, int nMinutes,
                       uint32_t uStartTime, bool bRegularHours)
{
    char szSymbol[SYMBOL_NAME_CHARS + 1];
    CopyText(szSymbol, sizeof szSymbol, pBlock->szSymbol, SYMBOL_NAME_CHARS);
    // Such names leave the descriptor and the chart request as they were and still report success.
    if (strstr(szSymbol, ".ts"))
        return 0;
    char szName[48];
    size_t n = strlen(szSymbol);
    // Either suffix is taken off before ".USI" is put on, so "ABC", "ABC.US1" and "ABC.USI" all
    // load "ABC.USI".
    bool bHasSuffix = n > 4 && (strcmp(szSymbol + n - 4, ".USI") == 0 || strcmp(szSymbol + n - 4, ".US1") == 0);
    if (bHasSuffix)
        szSymbol[n - 4] = 0;
    snprintf(szName, sizeof szName, "%s.USI", szSymbol);
    int nSymbol = LookupSymbolIndex(szSymbol, 0);
    VfmBar* p = LoadHistorySeries(szName, nullptr, nMode);
    VfmBar* pFolded = nullptr;
    if (p) {
        uint32_t nHeld = VfmBarsHeld(p);
        // Bars count from 1, so p[nHeld] is the newest; its date and time are handed on as the end
        // of the series.
        pFolded = nHeld ? CompressBars(p, p[nHeld].uDate, p[nHeld].uTime, nMinutes, uStartTime, bRegularHours, nSymbol)
                        : nullptr;
        VfmFreeSeries(p);
    }
    uint32_t nFolded = VfmBarsHeld(pFolded);
    // Covers a missing series, one without bars and a folding that gave nothing.
    if (nFolded == 0) {
        VfmFreeBars(pFolded);
        VfmBar* pEmpty = EmptySeries(0.0f);
        if (!pEmpty)
            return -1;
        SetSeries(pSeries, pEmpty);
        // With nothing held the request names day 1 to day 1 at time 0. The period code is 100
        // plus the minutes: 5 minutes give 105.
        FillChartRequest(11, szName, 1, 1, 0, 0, 100 + nMinutes);
        return 0;
    }
    SetFloatWord(pFolded, 5, IsSymbolIndex(nSymbol) ? (float)QBuf[nSymbol].uiFormat : 0.0f);
    SetSeries(pSeries, pFolded);
    // Names the range now held, from the first folded bar to the last. The descriptor owns pFolded
    // by now, but the array is still there to read.
    FillChartRequest(11, szName, pFolded[1].uDate, pFolded[nFolded].uDate, pFolded[1].uTime, pFolded[nFolded].uTime,
                     100 + nMinutes);
    return 0;
}

namespace {

// One bar dated with the quote's trade date: open and close the last price, high hi, low lo.
VfmBar* QuoteBar(int nSymbol, bool bQuoteSides)
{
    VfmBar* p = VfmAllocBars(3);
    if (!p)
        return nullptr;
    p[0].uDate = 1;
    // Without a valid index the bar stays as allocated, though the count is still 1.
    if (IsSymbolIndex(nSymbol)) {
        const tdQBufRec& q = QBuf[nSymbol];
        VfmBar& b = p[1];
        b.uDate = (uint32_t)q.cDate;
        b.fOpen = b.fClose = q.fLast;
        // With bQuoteSides the ask goes into the high and the bid into the low; without it all
        // four prices are the last price.
        b.fHigh = bQuoteSides ? q.fAsk : q.fLast;
        b.fLow = bQuoteSides ? q.fBid : q.fLast;
    }
    return p;
}

// Copied bytewise because entry lengths are arbitrary and a field may lie at an unaligned address.
int32_t I32At(const uint8_t* p) { int32_t v; memcpy(&v, p, 4); return v; }
float F32At(const uint8_t* p) { float v; memcpy(&v, p, 4); return v; }

bool IsTradeKind(int32_t k) { return k == 0 || k == 8 || k == 15 || k == 31; }
bool IsQuoteKind(int32_t k) { return k == 4 || k == 9 || k == 10; }
bool TypeUses(int nType, int32_t k)
{
    // Kind 9, for example, is used by types 7 and 8 but not by 6. Any other type uses nothing and
    // ends with the quote bar.
    return nType == 6 ? IsTradeKind(k) : nType == 7 ? IsQuoteKind(k) : nType == 8 && (IsTradeKind(k) || IsQuoteKind(k));
}

// The last field read is the 4-byte value at offset 56, so an entry needs 60 bytes before the
// record's end.
enum { TOS_FIELDS_END = 60 };

}  // namespace

int LoadSeriesFromRecords(SeriesDescriptor* pSeries, VfmFile* pFile, VfmRecord* pRecord, int nSymbol, int nType)
{
    uint32_t uLength = VfmRecordLength(pRecord);
    // The length is the record's own word: never more than the file holds.
    if (uLength > VfmFileBytes(pFile))
        uLength = 0;
    // One byte more than the length, so an empty record also gets a real block and null means
    // short memory.
    uint8_t* pData = static_cast<uint8_t*>(calloc((size_t)uLength + 1, 1));
    if (!pData)
        return -1;
    // A short read counts as an empty record; a partly filled buffer is not parsed.
    if (uLength && VfmRead(pRecord, pData, (int)uLength) != (int)uLength)
        uLength = 0;
    // The entries: {u16 not read, u16 L, L bytes}; the list ends at L = 0, at the record's end,
    // and at an entry whose fields or bytes would pass the end.
    std::vector<uint32_t> used;
    for (uint32_t pos = 0; pos + 4 <= uLength;) {
        uint16_t wLength;
        memcpy(&wLength, pData + pos + 2, 2);
        if (wLength == 0 || pos + TOS_FIELDS_END > uLength || pos + 4 + wLength > uLength)
            break;
        if (TypeUses(nType, I32At(pData + pos + 16)))
            used.push_back(pos);
        // The length is at least 1 here, so the position moves on and the loop ends. An entry with
        // L = 56 at 0 puts the next one at 60.
        pos += 4u + wLength;
    }
    int nLimit = g_nTosTickCount > 0 ? g_nTosTickCount : 1000;
    // The last entries of the record are kept: 1500 used entries with a limit of 1000 skip the
    // first 500.
    size_t nSkip = used.size() > (size_t)nLimit ? used.size() - (size_t)nLimit : 0;
    size_t nKeep = used.size() - nSkip;
    VfmBar* p = nKeep ? VfmAllocBars((uint32_t)nKeep + 2) : QuoteBar(nSymbol, false);
    if (!p) {
        free(pData);
        return -1;
    }
    if (nKeep) {
        // Carried from entry to entry, so a bar shows the latest known sides and trade. Skipped
        // entries do not feed them.
        float fBid = 0, fAsk = 0, fTrade = 0;
        uint32_t uToday = (uint32_t)g_pfnTodayDayNumber();
        for (size_t i = 0; i < nKeep; ++i) {
            const uint8_t* e = pData + used[nSkip + i];
            int32_t nKind = I32At(e + 16);
            float fPrice = F32At(e + 24);
            VfmBar& b = p[i + 1];
            b.uDate = uToday;
            // Three values are packed into the upper bytes and the lowest byte stays 0: 9, 30 and
            // 15 give 0x091E0F00. The cut to 8 bits keeps one value from spilling into the next.
            b.uTime = (uint32_t)(uint8_t)I32At(e + 36) << 24 | (uint32_t)(uint8_t)I32At(e + 32) << 16 |
                      (uint32_t)(uint8_t)I32At(e + 28) << 8;
            b.fOpen = fPrice;
            bool bTrade = IsTradeKind(nKind);
            if (!bTrade) {
                float fB = F32At(e + 52), fA = F32At(e + 56);
                // A zero side means no news, and the earlier bid or ask stays.
                if (fB != 0) fBid = fB;
                if (fA != 0) fAsk = fA;
            }
            if (nType == 6) {
                b.fHigh = b.fLow = b.fClose = fPrice;
                b.fVolume = (float)I32At(e + 12);
            } else if (nType == 7) {
                b.fHigh = fAsk;
                b.fLow = b.fClose = fBid;
            } else if (!bTrade) {
                // Until the first trade the close borrows the ask, or the bid when the ask is 0.
                // The borrowed price then stays until a trade replaces it.
                if (fTrade == 0)
                    fTrade = F32At(e + 56) != 0 ? F32At(e + 56) : F32At(e + 52);
                b.fHigh = fAsk;
                b.fLow = fBid;
                b.fClose = fTrade;
            } else {
                // Kept as the trades show it: the bid in the high, the ask in the low.
                if (fBid == 0) fBid = fPrice;
                // A trade before any quote lends its own price to the missing side, which holds
                // until a quote brings a real one.
                if (fAsk == 0) fAsk = fPrice;
                b.fHigh = fBid;
                b.fLow = fAsk;
                b.fClose = fPrice;
                b.fVolume = (float)I32At(e + 12);
                fTrade = fPrice;
            }
        }
        p[0].uDate = (uint32_t)nKeep;
    }
    SetFloatWord(p, 5, 0.0f);
    free(pData);
    SetSeries(pSeries, p);
    return 0;
}

int LoadTosSeries(SeriesDescriptor* pSeries, int nType, SeriesLoadBlock* pBlock)
{
    char szSymbol[SYMBOL_NAME_CHARS + 1];
    CopyText(szSymbol, sizeof szSymbol, pBlock->szSymbol, SYMBOL_NAME_CHARS);
    int nSymbol = szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
    VfmFile* f = OpenTosDb(szSymbol);
    // VFM_NO_RECORD also stands for a store that could not be had, so both cases go on to the
    // quote bar below.
    VfmRecord* r = f ? VfmOpenRecord(f, szSymbol, VFM_OPEN_READ) : VFM_NO_RECORD;
    if (r != VFM_NO_RECORD) {
        int n = LoadSeriesFromRecords(pSeries, f, r, nSymbol, nType);
        VfmCloseRecord(r);
        return n < 0 ? -1 : 0;
    }
    VfmBar* p = QuoteBar(nSymbol, true);
    if (!p)
        return -1;
    SetFloatWord(p, 5, 0.0f);
    SetSeries(pSeries, p);
    if (!f)
        return 0;  // a symbol without a store of its own gets no request
    // The record is created empty before the request goes out, and closed at once since nothing is
    // written here.
    VfmRecord* pNew = VfmOpenRecord(f, szSymbol, VFM_OPEN_CREATE);
    if (pNew != VFM_NO_RECORD && pNew)
        VfmCloseRecord(pNew);
    FillChartRequest(nType == 6 ? 40 : nType == 7 ? 41 : 42, szSymbol, 0, 0, 0, 0, g_nTosTickCount);
    // This is the text CurrentSeriesSuffix returns, so the series suffix is gone after this call.
    // Clearing it first also ends the two exchange characters copied below.
    memset(g_ChartRequest.szText2, 0, sizeof g_ChartRequest.szText2);
    if (IsSymbolIndex(nSymbol)) {
        QBuf[nSymbol].cTosRequested = 1;
        memcpy(g_ChartRequest.szText2, QBuf[nSymbol].XChange, 2);
    }
    // Sent last, when kind, symbol, tick count and exchange are all in the block.
    SendPreparedRequest(g_ChartRequest.nType, &g_ChartRequest);
    return 0;
}
