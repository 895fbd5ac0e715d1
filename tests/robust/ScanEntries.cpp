// The scans' files as the program reads them: a result file (".sca") into the results' rows, a
// scan page (".scn") into the current page, and bars of any content through every criterion.
// Whatever the bytes, nothing is read past them, every row and page text stays terminated and a
// criterion answers 0 or 1.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "charts/ChartRecords.h"
#include "charts/Playlist.h"
#include "news/ScanPages.h"
#include "news/ScanRun.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

void WriteAll(const char* pszFile, const std::string& in)
{
    HANDLE h = CreateFileA(pszFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("the file cannot be written");
    DWORD n = 0;
    WriteFile(h, in.data(), static_cast<DWORD>(in.size()), &n, nullptr);
    CloseHandle(h);
}

bool Terminated(const char* p, size_t cb) { return memchr(p, 0, cb) != nullptr; }

}  // namespace

void AddScanEntries(std::vector<Entry>& v)
{
    Entry sca;
    sca.shape = SHAPE_TEXT;
    sca.name = "file.sca";
    sca.seeds = {"AAA 5.000000 0.000000 0.000000 0 \n\nBBB.US1 1.5 0 0 4 \n\n", "  X\n\n\nY 1 2 3 99999999999\n"};
    sca.run = [](const std::string& in) {
        WriteAll("robust.sca", in);
        char name[] = "name";
        char* names[SCAN_KINDS];
        for (char*& p : names) p = name;
        std::vector<ScanWinRow> rows;
        bool b = ReadScanResults("robust.sca", names, &rows);
        DeleteFileA("robust.sca");
        if (!b) return false;
        for (const ScanWinRow& r : rows)
            if (!Terminated(r.szSymbol, sizeof r.szSymbol) || !Terminated(r.szDescript, sizeof r.szDescript))
                throw std::runtime_error("a row text without its end");
        if (rows.size() > in.size()) throw std::runtime_error("more rows than lines");
        return true;
    };
    v.push_back(sca);

    Entry scn;
    scn.shape = SHAPE_BINARY;
    scn.name = "file.scn";
    ScanPageFile page = {};
    snprintf(page.page.szName, sizeof page.page.szName, "RB");
    page.aSlots[0].nKind = 4;
    page.aSlots[0].nUsed = 1;
    page.aSlots[1].nKind = 77;
    page.aSlots[1].nUsed = 1;
    scn.seeds = {std::string(reinterpret_cast<const char*>(&page), sizeof page), "short"};
    scn.run = [](const std::string& in) {
        ResetScanPage();
        snprintf(g_ScanPage.szName, sizeof g_ScanPage.szName, "RB");
        WriteAll("RB.scn", in);
        LoadScanPageSlots();
        DeleteFileA("RB.scn");
        if (!Terminated(g_ScanPage.szName, sizeof g_ScanPage.szName) ||
            !Terminated(g_ScanPage.szDescription, sizeof g_ScanPage.szDescription) ||
            !Terminated(g_ScanPage.szSource, sizeof g_ScanPage.szSource))
            throw std::runtime_error("a page text without its end");
        for (const ScanCriterion& s : g_ScanSlots)
            if (s.nUsed == 1 && (s.nKind < 0 || s.nKind >= SCAN_KINDS))
                throw std::runtime_error("a used slot of no kind");
        ScanListLines(nullptr);
        ResetScanCatalog();
        return true;
    };
    v.push_back(scn);

    Entry bars;
    bars.shape = SHAPE_BINARY;
    bars.name = "bars.scan";
    std::string seed(4 + 10 * sizeof(VfmBar), '\0');
    for (int i = 0; i < 10; i++) {
        VfmBar b = {740000u + i, 0, 10.0f + i, 11.0f + i, 9.0f + i, 10.5f + i, 1000, 0};
        memcpy(&seed[4 + i * sizeof(VfmBar)], &b, sizeof b);
    }
    bars.seeds = {seed};
    bars.run = [](const std::string& in) {
        // The bytes after the first four are bars; the first two say which kind and parameters.
        if (in.size() < 4) return false;
        int n = static_cast<int>((in.size() - 4) / sizeof(VfmBar));
        std::vector<VfmBar> series(n + 1);
        memset(series.data(), 0, series.size() * sizeof(VfmBar));
        series[0].uDate = static_cast<uint32_t>(n);
        if (n) memcpy(&series[1], in.data() + 4, n * sizeof(VfmBar));
        std::vector<StudyOutput> work(n + 3);
        std::vector<ScanResultEntry> table(SCAN_RANK_ENTRIES);
        g_pScanRanking = table.data();
        g_pfnScanToday = [] { return 740009; };
        const int p = static_cast<signed char>(in[1]);
        for (int k = 0; k < SCAN_KINDS; k++) {
            ResetScanCatalog();
            g_ScanCatalog[k].nP1 += p;
            g_ScanCatalog[k].nDays = static_cast<unsigned char>(in[2]);
            memset(work.data(), 0, work.size() * sizeof(StudyOutput));
            memset(table.data(), 0, table.size() * sizeof(ScanResultEntry));
            int r = EvalScanCriteria(series.data(), work.data(), k, "SYM");
            if (r != 0 && r != 1) throw std::runtime_error("a criterion answered neither 0 nor 1");
        }
        g_pScanRanking = nullptr;
        ResetScanCatalog();
        return true;
    };
    v.push_back(bars);

    // The playlist's page files: the first byte picks the kind (a condensed or detailed quote
    // page, a portfolio page), the rest is the file. A detailed page's chart goes into the chart
    // defaults, which are put back after each run.
    Entry pages;
    pages.shape = SHAPE_BINARY;
    pages.name = "playlist.page";
    std::string block(792, '\0');
    block[2] = static_cast<char>(788 & 0xFF);
    block[3] = static_cast<char>(788 >> 8);
    const int32_t count[3] = {0, 0, 2};
    const std::string cnt(reinterpret_cast<const char*>(count), sizeof count);
    std::string cells = std::string("AAA") + std::string(96, ' ') + std::string("BBB") + std::string(96, ' ');
    pages.seeds = {"q" + block + cnt + cells, "p" + block + std::string(kChartPageBlockBytes, '\x01') + cnt +
                  std::string(32, '\0') + cells, "e" + block + cnt + std::string(80, '\0') + std::string(800, 'E'),
                  "qCOLUMNS,x\nROWDATA,AAA,1\n"};
    pages.run = [](const std::string& in) {
        if (in.empty()) return false;
        const char* pszFile = in[0] == 'p' ? "ROBUST.qpa" : (in[0] == 'e' ? "ROBUST.eqa" : "ROBUST.qda");
        WriteAll(pszFile, in.substr(1));
        ChartHeader* h = ChartDefaultHeader() ? ChartDefaultHeader() : &g_ChartDefaults.fileHeader;
        const ChartHeader savedHeader = *h;
        std::vector<BYTE> saved(sizeof g_ChartDefaults);
        memcpy(saved.data(), &g_ChartDefaults, saved.size());
        char szName[MAX_PATH];
        lstrcpynA(szName, pszFile, sizeof szName);
        int n = SetPlaylistFrom(szName, 0);
        const bool bRefsKept = h->uPenBlockRef == savedHeader.uPenBlockRef &&
                               h->mainSeries.pBars == savedHeader.mainSeries.pBars;
        // A slot's references are the program's: cleared by a page's chart or left as they were.
        bool bSlotsClear = true;
        const ChartDefaultRecords* pBefore = reinterpret_cast<const ChartDefaultRecords*>(saved.data());
        for (int k = 0; k < kChartStudySlots; k++) {
            const ChartStudySlot& a = g_ChartDefaults.slots[k];
            const ChartStudySlot& b = pBefore->slots[k];
            if ((a.uResultRef && a.uResultRef != b.uResultRef) || (a.uTitleRef && a.uTitleRef != b.uTitleRef))
                bSlotsClear = false;
        }
        *h = savedHeader;
        memcpy(&g_ChartDefaults, saved.data(), saved.size());
        DeleteFileA(pszFile);
        if (n < 0 || static_cast<size_t>(n) > in.size()) throw std::runtime_error("more items than bytes");
        if (in[0] == 'p' && !bRefsKept) throw std::runtime_error("a page's chart changed the header's series or pen block");
        if (!bSlotsClear) throw std::runtime_error("a page's chart set a slot's run-time reference");
        return true;
    };
    v.push_back(pages);
}

}  // namespace robust
