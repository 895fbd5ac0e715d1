// The scans over a history store of 2,000 series of 1,000 daily bars: a one-slot MACD Buy page
// and a Biggest % Gainers page run over the store, beside loading the same series alone
// (LoadSymbolHistory); and the playlist set from a 5,000-symbol result file. One run, each
// figure with its baseline.
//
// Run: tools/bench scan_bench
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "charts/Playlist.h"
#include "feed/Feed.h"
#include "news/ScanRun.h"
#include "toolkit/MsgBox.h"

namespace {

const int kSeries = 2000, kBars = 1000, kResults = 5000;
const int kToday = 740100;
int Today() { return kToday; }
int SendNothing(const void*, int) { return 1; }

void MakeStore()
{
    std::vector<VfmBar> bars(kBars);
    for (int s = 0; s < kSeries; s++) {
        char name[32];
        snprintf(name, sizeof name, "S%04d.US1", s);
        for (int i = 0; i < kBars; i++) {
            float c = 50 + 10 * (float)((i * (s + 7)) % 97) / 97.0f + 0.01f * i;
            bars[i] = VfmBar{(uint32_t)(kToday - kBars + 1 + i), 0, c, c + 0.5f, c - 0.5f, c, 1000.0f + i, 0};
        }
        VfmFile* f = OpenHistoryDb(name);
        VfmCreateSeries(f, name, nullptr);
        VfmAppendBars(f, name, bars.data(), kBars);
    }
    CloseHistoryDbs();
}

double RunPage(int nKind)
{
    memset(g_ScanSlots, 0, sizeof g_ScanSlots);
    g_ScanSlots[0] = g_ScanCatalog[nKind];
    g_ScanSlots[0].nUsed = 1;
    double t0 = BenchNow();
    RunScan(nullptr, nullptr);
    return BenchNow() - t0;
}

double LoadAlone()
{
    double t0 = BenchNow();
    for (int s = 0; s < kSeries; s++) {
        SeriesDescriptor d = {};
        SeriesLoadBlock b = {};
        snprintf(b.szSymbol, sizeof b.szSymbol, "S%04d.US1", s);
        LoadSymbolHistory(&d, 1, &b);
        FreeSeriesOf(&d);
    }
    return BenchNow() - t0;
}

}  // namespace

int main()
{
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    std::string dir = std::string(szDir) + "scanbench";
    CreateDirectoryA(dir.c_str(), nullptr);
    SetCurrentDirectoryA(dir.c_str());
    DeleteFileA("US1.VFM");
    CHistoryFeedHost host;
    SetFeedHost(&host);
    CspInit(SendNothing);
    g_bMuteRegistration = true;
    g_bStressMode = true;
    g_pfnScanToday = Today;
    ResetScanCatalog();
    ResetScanPage();
    snprintf(g_ScanPage.szName, sizeof g_ScanPage.szName, "BENCH");
    MakeStore();

    double load = LoadAlone();
    double macd = RunPage(4);
    double gainers = RunPage(0);
    printf("scan of %d series of %d bars\n", kSeries, kBars);
    printf("  LoadSymbolHistory alone   %8.0f symbols/s\n", kSeries / load);
    printf("  MACD Buy page             %8.0f symbols/s  (%.2f x the load alone)\n", kSeries / macd, macd / load);
    printf("  Biggest %% Gainers page    %8.0f symbols/s  (%.2f x the load alone)\n", kSeries / gainers,
           gainers / load);

    FILE* f = fopen("big.sca", "w");
    for (int i = 0; i < kResults; i++)
        fprintf(f, "R%04d 1.000000 0.000000 0.000000 4 \n\n", i);
    fclose(f);
    double t0 = BenchNow();
    char name[] = "big.sca";
    int items = SetPlaylistFrom(name, 0);
    double t1 = BenchNow() - t0;
    // The same file's lines read alone, as the baseline.
    t0 = BenchNow();
    f = fopen("big.sca", "r");
    char line[256];
    int n = 0;
    while (fgets(line, sizeof line, f))
        n++;
    fclose(f);
    double read = BenchNow() - t0;
    // Again, with every symbol now in the symbol table: the subscriptions are look-ups.
    char again[] = "big.sca";
    t0 = BenchNow();
    SetPlaylistFrom(again, 0);
    double t2 = BenchNow() - t0;
    printf("SetPlaylist of a %d-symbol .sca: %d items, %.1f ms with new symbols, %.1f ms with known ones "
           "(%.1f x reading its %d lines)\n", kResults, items, t1 * 1000, t2 * 1000, t2 / read, n);
    CloseHistoryDbs();
    return 0;
}
