// The technical scan criteria: the 40-byte criterion record kept in scan page files, the catalog
// of the 36 criteria with their parameters, the ranking table of the gainers and losers, and the
// test of one criterion over one symbol's loaded bars.
// Dependency rule: the C runtime, the study routines and the bar record only; never window,
// frame or feed headers, so the scan tests link the criteria alone.
#ifndef KD_NEWS_SCANCRITERIA_H
#define KD_NEWS_SCANCRITERIA_H

#include <stddef.h>
#include <stdint.h>

#include "charts/StudyEngine.h"
#include "charts/VfmBars.h"

// One criterion: a catalog record, or a slot of a scan page (the same bytes on disk).
struct ScanCriterion {
    int32_t nKind;      // 0 to 35
    int32_t nReserved;  // 0 in the built-in records; never read
    int32_t nField;     // 0 open, 1 high, 2 low, 3 close, 4 volume, 5 the further value; 7 fixed fields
    int32_t nMaKind;    // 0 simple, 1 exponential, 2 smoothed, 3 weighted, 4 centred
    int32_t nP1;
    int32_t nP2;
    int32_t nP3;
    int32_t nDays;      // further days to consider
    int32_t nUsed;      // 1: an occupied page slot
    int32_t nSpare;     // 2 for kinds 0 and 1, else 0; never read
};
static_assert(sizeof(ScanCriterion) == 40, "ScanCriterion");
static_assert(offsetof(ScanCriterion, nField) == 8, "ScanCriterion.nField");
static_assert(offsetof(ScanCriterion, nMaKind) == 12, "ScanCriterion.nMaKind");
static_assert(offsetof(ScanCriterion, nP1) == 16, "ScanCriterion.nP1");
static_assert(offsetof(ScanCriterion, nP2) == 20, "ScanCriterion.nP2");
static_assert(offsetof(ScanCriterion, nP3) == 24, "ScanCriterion.nP3");
static_assert(offsetof(ScanCriterion, nDays) == 28, "ScanCriterion.nDays");
static_assert(offsetof(ScanCriterion, nUsed) == 32, "ScanCriterion.nUsed");
static_assert(offsetof(ScanCriterion, nSpare) == 36, "ScanCriterion.nSpare");

// One entry of the ranking table; an empty name is a free entry. Entry 0's value also carries
// the value reported for a symbol passing any other criterion.
struct ScanResultEntry {
    char szSymbol[32];
    float fValue;
};
static_assert(sizeof(ScanResultEntry) == 36, "ScanResultEntry");
static_assert(offsetof(ScanResultEntry, fValue) == 32, "ScanResultEntry.fValue");

enum {
    SCAN_KINDS = 36,
    SCAN_RANK_ENTRIES = 2000,
    SCAN_GAINERS = 0,
    SCAN_LOSERS = 1,
    SCAN_MAX_AGE_DAYS = 30,  // a symbol whose last bar is older never passes
};
// The ratio a free entry starts with for the losers (2^28), and the smallest-so-far the gainers'
// search for the weakest entry starts from.
const float kScanLosersStart = 268435456.0f;
const float kScanGainersSearchStart = 15728639.0f;

// The catalog: one record per kind, kept while the program runs; each kind is evaluated with
// its record's parameters. Scan pages copy records in and out of it.
extern ScanCriterion g_ScanCatalog[SCAN_KINDS];
// The built-in record of a kind (null outside 0 to 35).
const ScanCriterion* BuiltInScanCriterion(int nKind);
// Puts every catalog record back to its built-in values.
void ResetScanCatalog();

// The ranking table of the current scan pass (SCAN_RANK_ENTRIES entries, owned by the pass);
// null outside a pass, when nothing is ranked or reported.
extern ScanResultEntry* g_pScanRanking;
// Prepares the first p1 entries (at most the table's) for a ranking kind: empty names, values 0
// for the gainers and 2^28 for the losers.
void PrepareScanRanking(ScanResultEntry* pTable, int nKind, int nP1);
// The number of entries a ranking criterion with this p1 uses (p1 held to 0 .. 2,000).
int ScanRankCount(int nP1);

// Today's day number, against which the age of a symbol's last bar is measured; tests fix it.
extern int (*g_pfnScanToday)();

// 1 when the symbol passes criterion kind nKind (with the catalog record's parameters), else 0.
// pSeries: a loaded series (element 0 counts the bars); pWork: n + 3 zeroed elements. Sets entry
// 0's value of the ranking table (the value reported, or 0), ranks kinds 0 and 1, and stores 1
// for a p2 (kinds 28, 30, 31, 32) or p3 (kind 29) of 0 in the catalog record.
int EvalScanCriteria(const VfmBar* pSeries, StudyOutput* pWork, int nKind, const char* pszSymbol);

#endif
