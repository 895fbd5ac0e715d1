// The scan run over the history store and its result files.
#include "news/ScanRun.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/ChartRecords.h"
#include "charts/ChartState.h"
#include "charts/HistoryFiles.h"
#include "charts/Playlist.h"
#include "feed/Feed.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"

namespace {

// The name carries no path, so the existence check looks for it in the process's current
// directory.
const char kStoreName[] = "US1.VFM";
const char kQuotePageName[] = "SCAN.QPA";  // "scan.qpa" as the quote pages keep their names

bool StoreExists()
{
    // VfmOpen makes a missing file: a scan must not create an empty store.
    DWORD a = GetFileAttributesA(kStoreName);
    // A directory of the same name does not count as a store.
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// A store record's name without its suffix (the last four characters, when it has them).
std::string ReportedName(const char* pszName, bool bStoreRecord)
{
    std::string s(pszName);
    // "ABC.US1" is reported as "ABC"; a name shorter than four characters stays whole.
    if (bStoreRecord && s.size() >= 4)
        s.resize(s.size() - 4);
    return s;
}

// ReadScanResults splits this line at blanks, so the order of the five parts must stay: "ABC" with
// 12.5 under kind 3 gives "ABC 12.500000 0.000000 0.000000 3". The empty line after it has no
// tokens and is skipped there.
void WriteLine(FILE* f, const std::string& name, float fValue, int nKind)
{
    fprintf(f, "%s %f %f %f %ld \n", name.c_str(), (double)fValue, 0.0, 0.0, (long)nKind);
    fprintf(f, "\n");
}

// One symbol through the pass's criterion: loads its history under the name given.
int EvalSymbol(const char* pszHistoryName, int nKind, const char* pszSymbol)
{
    SeriesDescriptor series = {};
    SeriesLoadBlock block = {};
    snprintf(block.szSymbol, sizeof block.szSymbol, "%s", pszHistoryName);
    // A failed or empty load counts as a symbol that does not pass. The descriptor is freed on
    // this path too, so nothing the loader left in it stays behind.
    if (LoadSymbolHistory(&series, 1, &block) != 0 || !series.pBars) {
        FreeSeriesOf(&series);
        return 0;
    }
    int n = (int)VfmBarsHeld(series.pBars);
    // Zeroed work space for the criterion: one output per bar held and three more. If the
    // allocation fails, r stays 0 and the symbol is not reported.
    StudyOutput* pWork = static_cast<StudyOutput*>(calloc((size_t)n + 3, sizeof(StudyOutput)));
    int r = 0;
    if (pWork) {
        // The loader's array may hold more room than bars: the criteria read the count.
        r = EvalScanCriteria(series.pBars, pWork, nKind, pszSymbol);
        free(pWork);
    }
    FreeSeriesOf(&series);
    return r;
}

// One pass of slot s: every symbol of the source through its criterion, the lines into f.
void RunPass(FILE* f, const ScanCriterion& slot, const char* pszSuffix, bool bFirst, ScanProgress* pProgress)
{
    const int kind = slot.nKind;
    // Ordinary criteria write a line as soon as a symbol passes. The two rankings gather entries
    // in the table instead and write them after the last symbol, because the order is not known
    // earlier.
    const bool bRanking = kind == SCAN_GAINERS || kind == SCAN_LOSERS;
    std::vector<ScanResultEntry> table(SCAN_RANK_ENTRIES);
    memset(table.data(), 0, table.size() * sizeof(ScanResultEntry));
    // The parameter comes from the catalog record of the kind, not from the slot. A kind outside
    // the catalog gets 0 and is not used as an index.
    int nP1 = kind >= 0 && kind < SCAN_KINDS ? g_ScanCatalog[kind].nP1 : 0;
    if (bRanking)
        PrepareScanRanking(table.data(), kind, nP1);
    // The criteria share this table through the global pointer, so it must be set before the first
    // symbol and cleared before the table goes out of scope.
    g_pScanRanking = table.data();
    int count = 0;
    auto one = [&](const char* pszHistory, const char* pszSymbol, bool bStoreRecord) {
        // The pump runs before a symbol is loaded, so window handlers can run in the middle of a
        // pass.
        if (g_pfnScanPump)
            g_pfnScanPump();
        int pass = EvalSymbol(pszHistory, kind, pszSymbol);
        count++;
        // The store pass moves the bar at every 25th symbol, the shorter later passes at each one.
        if (pProgress && (!bFirst || count % 25 == 0))
            pProgress->Position(count);
        // An ordinary criterion's value is taken from the first table entry, and must be read
        // before the next symbol is evaluated.
        if (pass && !bRanking)
            WriteLine(f, ReportedName(pszSymbol, bStoreRecord), table[0].fValue, kind);
    };
    if (bFirst) {
        VfmFile* store = StoreExists() ? VfmOpen(kStoreName) : nullptr;
        if (store) {
            // Names first: the loader opens the same store while the listing runs.
            std::vector<std::string> names;
            VfmEnum e = {};
            // Names that begin with a comma or do not contain the suffix are left out; a non-zero
            // result ends the listing.
            for (int r = VfmFirstRecord(store, &e); r == 0; r = VfmNextRecord(&e))
                if (e.szName[0] != ',' && strstr(e.szName, pszSuffix))
                    names.push_back(std::string(e.szName).substr(0, SYMBOL_NAME_CHARS));
            VfmClose(store);
            for (const std::string& s : names)
                one(s.c_str(), s.c_str(), true);
        }
    } else {
        // Later passes visit the playlist that RunScan filled from the previous result file. Node
        // 0 is not visited, and a node counts only while its play is 1.
        for (int i = 1; i < g_nSymbolNodes && QBuf; i++) {
            if (!IsSymbolIndex(i) || QBuf[i].play != 1)
                continue;
            char szSymbol[SYMBOL_NAME_CHARS + 1];
            snprintf(szSymbol, sizeof szSymbol, "%s", QBuf[i].szSymbol);
            TrimSpaces(szSymbol);
            // Result files hold names without the store suffix, so it is put back to find the
            // history: "ABC" loads "ABC.US1". A name that has a dot is used as it stands. The bare
            // symbol is the one reported, so nothing more is cut from it.
            std::string history = szSymbol;
            if (!strchr(szSymbol, '.'))
                history += pszSuffix;
            one(history.c_str(), szSymbol, false);
        }
    }
    // Ranked values carry an offset of 1000 and count in tenths: 1125 is written as 12.5, and 900
    // as -10. The rows end at the first entry without a symbol, even if the ranking has room for
    // more.
    if (bRanking) {
        for (int j = 0; j < ScanRankCount(nP1) && table[j].szSymbol[0]; j++)
            WriteLine(f, ReportedName(table[j].szSymbol, bFirst), (float)((table[j].fValue - 1000) * 0.1), kind);
    }
    g_pScanRanking = nullptr;
}

}  // namespace

ScanPageBlock g_ScanPage;
ScanCriterion g_ScanSlots[SCAN_PAGE_SLOTS];
int g_bScanDaily = 1;
int g_bScanIntraday;
int g_bScanChartResults;
const char* g_pszScanHistorySuffix = ".US1";
int (*g_pfnScanPump)();

// The description and the source start empty. The blank at the end of "Scan Page " stays in the
// name; ScanPageCaption trims its own copy, so the first caption is "Scan - Scan Page []".
void ResetScanPage()
{
    static const int32_t kHead[6] = {0, 87, 87, 119, 240, 119};
    static const int32_t kSettings[15] = {1, 3, 78, 20, 78, 20, 0, 0, 0, 0, 196, 63, 0, 0, 0};
    memset(&g_ScanPage, 0, sizeof g_ScanPage);
    memcpy(g_ScanPage.anHead, kHead, sizeof kHead);
    memcpy(g_ScanPage.anSettings, kSettings, sizeof kSettings);
    snprintf(g_ScanPage.szName, sizeof g_ScanPage.szName, "Scan Page ");
}

// Runs the reset during static initialisation, so the page has its defaults without a call from
// start-up code.
static const bool kPageReady = (ResetScanPage(), true);

std::string ScanPageCaption()
{
    auto trimmed = [](const char* p, size_t cb) {
        // The length is bounded by the field, so a name that fills it without a terminating zero
        // is not read past its end.
        std::string t(p, strnlen(p, cb));
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.pop_back();
        return t;
    };
    return "Scan - " + trimmed(g_ScanPage.szName, sizeof g_ScanPage.szName) + " [" +
           trimmed(g_ScanPage.szDescription, sizeof g_ScanPage.szDescription) + "]";
}

bool ScanResultFileName(char* pszOut, size_t cch)
{
    char szName[sizeof g_ScanPage.szName + 1];
    // At most 29 characters are taken. The file name is filled in even when the result is false,
    // because the callers show it in their error message.
    snprintf(szName, sizeof szName, "%.*s", (int)sizeof g_ScanPage.szName - 1, g_ScanPage.szName);
    snprintf(pszOut, cch, "%s.sca", szName);
    return IsBareFileName(pszOut);
}

// Counts records that RunPass leaves out as well, so the number is an upper limit for the store
// pass. An existing empty store gives 0, which still lets a scan start.
int CountScanStore()
{
    if (!StoreExists())
        return -1;
    VfmFile* f = VfmOpen(kStoreName);
    if (!f)
        return -1;
    int n = 0;
    VfmEnum e = {};
    for (int r = VfmFirstRecord(f, &e); r == 0; r = VfmNextRecord(&e))
        n++;
    VfmClose(f);
    return n;
}

int RunScan(HWND hOwner, ScanProgress* pProgress)
{
    (void)kPageReady;
    char szFile[64];
    bool bNameOk = ScanResultFileName(szFile, sizeof szFile);
    // The suffix is chosen once, so a click on the file-type buttons during the run does not
    // change it between passes.
    const char* pszSuffix = g_bScanIntraday ? ".USI" : ".US1";
    int pass = 0;
    // The passes narrow the list. With slots 0 and 3 used, slot 0 scans the store and slot 3 scans
    // what slot 0 reported; the file then holds the results of slot 3. Without a used slot no file
    // is written.
    for (int s = 0; s < SCAN_PAGE_SLOTS; s++) {
        if (g_ScanSlots[s].nUsed != 1)
            continue;
        pass++;
        if (pass >= 2) {
            // The previous results must be in the playlist before the same file is replaced below.
            // The page's source text is overwritten on the way; ScanAndLoadResults puts it back
            // after the run.
            snprintf(g_ScanPage.szSource, sizeof g_ScanPage.szSource, "%s", szFile);
            SetPlaylistFrom(szFile, 0);
            ShowPlaylistInfo(hOwner, szFile);
        }
        bool bOk = bNameOk && WriteFileReplacing(szFile, "w", [&](FILE* f) {
            RunPass(f, g_ScanSlots[s], pszSuffix, pass == 1, pProgress);
            return ferror(f) == 0;
        });
        // A failed pass ends the run, since the next one would start from a list this pass did not
        // renew.
        if (!bOk) {
            ShowMessageBox(nullptr, "Unable to Open or Find file", szFile, MB_TASKMODAL | MB_ICONERROR);
            break;
        }
    }
    return 1;
}

bool ReadScanResults(const char* pszFile, char* const* pNames, std::vector<ScanWinRow>* pRows)
{
    pRows->clear();
    FILE* f = fopen(pszFile, "r");
    if (!f)
        return false;
    ScanWinRow row;
    memset(&row, 0, sizeof row);
    char line[256];
    while (fgets(line, 254, f)) {
        char* tokens[5] = {};
        int nTokens = 0;
        for (char* p = strtok(line, " \r\n"); p && nTokens < 5; p = strtok(nullptr, " \r\n"))
            tokens[nTokens++] = p;
        // WriteLine puts an empty line after each result.
        if (nTokens == 0)
            continue;
        snprintf(row.szSymbol, sizeof row.szSymbol, "%.28s", tokens[0]);
        if (strstr(row.szSymbol, ".US") && strlen(row.szSymbol) >= 4)
            row.szSymbol[strlen(row.szSymbol) - 4] = 0;
        float* values[3] = {&row.iValue1, &row.iValue2, &row.iValue3};
        for (int k = 0; k < 3; k++)
            if (tokens[k + 1])
                *values[k] = (float)atof(tokens[k + 1]);
        if (tokens[4]) {
            long kind = strtol(tokens[4], nullptr, 10);
            // A hand-edited kind outside the catalog gets no description.
            const char* pszName = pNames && kind >= 0 && kind < SCAN_KINDS ? pNames[kind] : "";
            snprintf(row.szDescript, sizeof row.szDescript, "%s", pszName ? pszName : "");
        }
        row.iRowIndex = (int32_t)pRows->size();
        pRows->push_back(row);
    }
    fclose(f);
    return true;
}

bool WriteScanQuotePage(const void* pHeader792, const std::vector<ScanWinRow>& rows)
{
    // The program's chart state: the shared chart defaults a new chart starts from.
    std::vector<BYTE> blocks(kChartPageBlockBytes);
    CopyChartDefaultBlocks(blocks.data());
    bool bOk = WriteFileReplacing(kQuotePageName, "wb", [&](FILE* f) {
        unsigned char header[792] = {};
        if (pHeader792)
            memcpy(header, pHeader792, sizeof header);
        // 788 is 0x0314, stored low byte first: 0x14 at offset 2 and 0x03 at offset 3. This comes
        // after the copy, so the caller's own bytes there are replaced.
        header[2] = 788 & 0xFF;
        header[3] = 788 >> 8;
        bool b = fwrite(header, 1, sizeof header, f) == sizeof header;
        b = b && fwrite(blocks.data(), 1, blocks.size(), f) == blocks.size();
        int32_t count[3] = {0x3FFFFF, 0, (int32_t)rows.size()};
        b = b && fwrite(count, 1, sizeof count, f) == sizeof count;
        // The file wants the entries together before the first cell, hence two loops: ten rows add
        // 160 zero bytes and then 990 bytes of cells.
        unsigned char entry[16] = {};
        for (size_t i = 0; i < rows.size() && b; i++)
            b = fwrite(entry, 1, sizeof entry, f) == sizeof entry;
        for (size_t i = 0; i < rows.size() && b; i++) {
            char cell[99];
            char sz[33];
            snprintf(sz, sizeof sz, "%s", rows[i].szSymbol);
            if (strstr(sz, ".US") && strlen(sz) >= 4)
                sz[strlen(sz) - 4] = 0;
            // A cell is padded with blanks and has no terminating zero. The name is at most 32
            // characters, so it fits the 99 bytes.
            memset(cell, ' ', sizeof cell);
            memcpy(cell, sz, strlen(sz));
            b = fwrite(cell, 1, sizeof cell, f) == sizeof cell;
        }
        return b;
    });
    // The blocks are written: the chart state lets go of its overlay series and marks.
    for (int k = 0; k < kChartOverlays && bOk; k++) {
        // A failed write ends this loop before its first turn, so the chart defaults then keep
        // their overlays.
        g_ChartDefaults.overlays[k].nInUse = 0;
        g_ChartDefaults.names.aszNames[k][0] = 0;
    }
    return bOk;
}
