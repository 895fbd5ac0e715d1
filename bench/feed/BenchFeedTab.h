// The installation's exchange tables for the feed benchmarks, in a folder of their own under
// TEMP: without "feed.tab" every exchange name look-up reads the disk again.
#ifndef KD_BENCH_FEED_BENCHFEEDTAB_H
#define KD_BENCH_FEED_BENCHFEEDTAB_H

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#ifdef _WIN32
#include <direct.h>
#define KD_BENCH_MKDIR(d) _mkdir(d)
#else
#include <sys/stat.h>
#define KD_BENCH_MKDIR(d) mkdir(d, 0700)
#endif

// Makes the folder the current one and writes the stock exchange names (and, with bRegions,
// the NYSE region names) there.
inline void WriteBenchFeedTab(const char* pszFolder, bool bRegions)
{
    char dir[512];
    const char* tmp = getenv("TEMP");
    snprintf(dir, sizeof(dir), "%s/%s", tmp ? tmp : ".", pszFolder);
    KD_BENCH_MKDIR(dir);
    if (chdir(dir) != 0) return;
    FILE* f = fopen("feed.tab", "wb");
    if (!f) return;
    fputs("[STOCK EXCHANGES]\r\n", f);
    for (int i = 0; i < 32; i++) fprintf(f, "EXCH%d\r\n", i);
    if (bRegions) {
        fputs("[NYSE REGIONS]\r\n", f);
        for (int i = 0; i < 26; i++) fprintf(f, "REGION%c\r\n", 'A' + i);
    }
    fclose(f);
}

#endif
