// The batch day file "BatOrder.dat" (installation folder): its writers (the send path, unwind
// and complete), its readers (the Batch Monitor's labels and snapshots) and its purge.
// Dependency rule: <windows.h>, <stdio.h>, the link layer's login and the toolkit.
#ifndef KD_BATCH_BATCHDAYFILE_H
#define KD_BATCH_BATCHDAYFILE_H

#include <windows.h>

#include <stdio.h>

#include <string>

// The file's name; null: "BatOrder.dat" (tests point it elsewhere).
extern const char* g_pszBatchDayFile;
// The day number of the last successful date check (0: none yet).
extern int g_nBatchFileDay;

int BatchTodayNumber();     // yyyymmdd
int BatchTimeNumber();      // hhmmss
// Makes sure the file has today's "Date=" line; today's number, 0 when it cannot be written.
int EnsureBatchFileDate();
// The same, skipped when the last check was today.
bool EnsureBatchFileDateCached();
// A field's text with blanks written as "_" ("_" for an empty text).
std::string BatchFieldText(const char* psz);
// "Batch:KEY HHMMSS NAME KIND ACCOUNT TEXT" after today's date line.
bool WriteBatchLine(const char* pszName, int nKey, char cKind, const char* pszText);
// The file opened for appending the Slip lines of one batch (null: no Slip lines).
FILE* OpenBatchSlipFile();
void WriteSlipLine(FILE* f, int nKey, const char* pszSymbol, const char* pszSide, double dBid, double dAsk, double dLast);
// Drops the account's Batch and Slip lines of days before the cut-off; the file is replaced
// only once the new one is whole (false: the old file kept).
bool PurgeBatchFile(int nCutOff, const char* pszAccount);
// The label "NAME: K HH:MM:SS (HIGH:LOW)" of the key in the date's section: 1 found, 2 a cached
// "<N/A>", 0 not found. The label holds 128 bytes.
int LookupBatchLabel(int nKey, char* pszLabel, const char* pszDate);
int FindCachedBatchLabel(int nKey, const char* pszAccount, char* pszLabel, const char* pszDateLine);
int CacheBatchLabel(int nKey, const char* pszAccount, const char* pszLabel, const char* pszDateLine);
void FreeBatchLabelCache();
// The prices of the order's Slip line (the date is its order number before '-'); 1 found.
int LookupSlipSnapshot(const char* pszSymbol, const char* pszSide, const char* pszOrderNo, int nKey, float* pBid,
                       float* pAsk, float* pLast);

#endif
