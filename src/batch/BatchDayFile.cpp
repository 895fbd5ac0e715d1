// The batch day file "BatOrder.dat": a "Date=" line starts each day, a "Batch:" line names each
// sent, unwound or completed batch, a "Slip:" line keeps the market prices of each order at
// the moment it was placed. The Batch Monitor reads the labels and snapshots and purges the
// login account's old days.
#include "batch/BatchDayFile.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"

namespace {

const char kTempFile[] = "BatTmp.dat";
// The cap sits below the 128-byte fields the readers scan into, so a single word taken from a line
// fits them.
enum { READ_CHARS = 126 };

// One cached label. An entry is identified by key, account and full "Date=" line together, so one
// key used on two days or by two accounts gives separate entries.
struct LabelEntry {
    int nKey;
    char szAccount[16];
    char szLabel[128];
    char szDate[128];
};
std::vector<LabelEntry>* s_pCache = nullptr;

// Reads one line of at most READ_CHARS characters (the rest of a longer line is dropped); a
// last line without a line feed is a line.
bool ReadLine(FILE* f, char* psz, size_t cch)
{
    // Characters past the limit are still read up to the line feed, so the next call starts on a
    // fresh line and not in the middle of this one.
    size_t n = 0;
    int c;
    bool bAny = false;
    while ((c = fgetc(f)) != EOF) {
        bAny = true;
        if (c == '\n') break;
        if (n + 1 < cch && n < READ_CHARS) psz[n++] = (char)c;
    }
    // The readers open the file in binary mode, so a carriage return before the line feed arrives
    // here and has to be cut off, or it would end up in the last field.
    if (n && psz[n - 1] == '\r') --n;
    psz[n] = 0;
    return bAny;
}

const char* BatchFileName() { return g_pszBatchDayFile ? g_pszBatchDayFile : "BatOrder.dat"; }

// Positions the file after the "Date=" line of the date text; false at the end of the file.
bool SeekSection(FILE* f, const char* pszDate)
{
    // The comparison covers just the length of the wanted text, so whatever follows it on the line
    // is ignored. On success the next ReadLine returns the first line of that day's section.
    char line[160];
    char want[64];
    snprintf(want, sizeof want, "Date=%s", pszDate);
    size_t k = strlen(want);
    while (ReadLine(f, line, sizeof line))
        if (!strncmp(line, want, k)) return true;
    return false;
}

} // namespace

// Pointing this at another file does not reset g_nBatchFileDay. Set that to 0 as well, or the new
// file is not checked for today's date line.
const char* g_pszBatchDayFile = nullptr;
int g_nBatchFileDay = 0;

int BatchTodayNumber()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    // 5 March 2024 gives 20240305, so day numbers compare in calendar order.
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

int BatchTimeNumber()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    // 09:05:07 gives 90507: the leading zero is lost here, and LookupBatchLabel puts it back by
    // splitting the number with divisions.
    return st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
}

// Scans the file for today's date line and appends one if there is none. A missing file is created
// by the append at the end.
int EnsureBatchFileDate()
{
    int nToday = BatchTodayNumber();
    if (!nToday) return 0;
    if (FILE* f = fopen(BatchFileName(), "rb")) {
        char line[160];
        bool bFound = false;
        bool bEndsWithFeed = true;
        while (ReadLine(f, line, sizeof line)) {
            long n = 0;
            if (line[0] == 'D' && sscanf(line, "Date=%ld", &n) == 1 && n == nToday) {
                bFound = true;
                break;
            }
        }
        // If the last line has no line feed, the date line must begin with one, or it would be
        // glued to that line and not be recognised. On an empty file the seek fails and
        // bEndsWithFeed stays true, so no blank line is written.
        if (!bFound && fseek(f, -1, SEEK_END) == 0) bEndsWithFeed = fgetc(f) == '\n';
        fclose(f);
        if (bFound) return nToday;
        FILE* a = fopen(BatchFileName(), "ab");
        if (!a) return 0;
        int rc = fprintf(a, "%sDate=%ld\n", bEndsWithFeed ? "" : "\n", (long)nToday);
        fclose(a);
        return rc > 0 ? nToday : 0;
    }
    FILE* a = fopen(BatchFileName(), "ab");
    if (!a) return 0;
    int rc = fprintf(a, "Date=%ld\n", (long)nToday);
    fclose(a);
    return rc > 0 ? nToday : 0;
}

bool EnsureBatchFileDateCached()
{
    // After midnight the numbers differ and the file is checked again. A failed check stores 0, so
    // the next call tries once more instead of trusting the failure.
    if (g_nBatchFileDay == BatchTodayNumber() && g_nBatchFileDay) return true;
    g_nBatchFileDay = EnsureBatchFileDate();
    return g_nBatchFileDay != 0;
}

// Blanks inside a field would split it for the readers: they are written as "_".
std::string BatchFieldText(const char* psz)
{
    std::string s = psz && *psz ? psz : "_";
    for (char& c : s)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
    return s;
}

// Appends one line and closes the file at once, so a reader opening it afterwards sees the line.
// The blanks between fields are the separators, hence the name, account and text go through
// BatchFieldText.
bool WriteBatchLine(const char* pszName, int nKey, char cKind, const char* pszText)
{
    if (!EnsureBatchFileDateCached()) return false;
    FILE* f = fopen(BatchFileName(), "ab");
    if (!f) return false;
    std::string name = BatchFieldText(pszName);
    if (name.size() > 127) name.resize(127);
    int rc = fprintf(f, "Batch:%ld %ld %s %c %s %s\n", (long)nKey, (long)BatchTimeNumber(), name.c_str(), cKind,
                     BatchFieldText(GetLoginAccount()).c_str(), BatchFieldText(pszText).c_str());
    fclose(f);
    return rc > 0;
}

FILE* OpenBatchSlipFile()
{
    if (!EnsureBatchFileDateCached()) return nullptr;
    return fopen(BatchFileName(), "ab");
}

// pszSide is written as it is and must be one word, since LookupSlipSnapshot expects exactly seven
// fields. Prices are kept to three decimals: 12.34567 is stored as 12.346.
void WriteSlipLine(FILE* f, int nKey, const char* pszSymbol, const char* pszSide, double dBid, double dAsk, double dLast)
{
    if (!f) return;
    fprintf(f, "Slip:%ld %s %s %s %0.3f %0.3f %0.3f\n", (long)nKey, BatchFieldText(GetLoginAccount()).c_str(),
            BatchFieldText(pszSymbol).c_str(), pszSide, dBid, dAsk, dLast);
}

// Builds the remaining file in memory, then swaps it in. With a cut-off of 20240110, this
// account's lines under 20240109 go, another account's lines of that day stay, and lines from
// 20240110 on stay for both.
bool PurgeBatchFile(int nCutOff, const char* pszAccount)
{
    FILE* in = fopen(BatchFileName(), "rb");
    if (!in) return false;
    std::string out;
    char line[160];
    long nDay = 0;
    // The date line is held back until a line of its day is kept, so a day with nothing left loses
    // its heading too.
    bool bDateCopied = false;
    while (ReadLine(in, line, sizeof line)) {
        if (line[0] == 'D') {
            long n = 0;
            if (sscanf(line, "Date=%ld", &n) == 1) {
                nDay = n;
                bDateCopied = false;
            }
            continue;
        }
        char acct[128] = "";
        bool bKnown = false;
        if (line[0] == 'B') {
            long k, tm;
            char name[128], c;
            bKnown = sscanf(line, "Batch:%ld %ld %127s %c %127s", &k, &tm, name, &c, acct) == 5;
        } else if (line[0] == 'S') {
            long k;
            bKnown = sscanf(line, "Slip:%ld %127s", &k, acct) == 2;
        }
        // Lines that do not parse as Batch or Slip are dropped, whatever their day.
        if (!bKnown) continue;
        // nDay is 0 for lines above the first date line. Their day is unknown, so another
        // account's name does not save them.
        bool bKeep = nDay >= nCutOff || (strcmp(acct, pszAccount ? pszAccount : "") != 0 && nDay != 0);
        if (!bKeep) continue;
        if (!bDateCopied) {
            char sz[32];
            snprintf(sz, sizeof sz, "Date=%ld\n", nDay);
            out += sz;
            bDateCopied = true;
        }
        out += line;
        out += '\n';
    }
    fclose(in);
    // The old file is replaced only once the whole new one is written.
    bool ok = WriteFileReplacing(BatchFileName(), out);
    if (!ok) LogEvent("Batch day file not purged: %s kept", BatchFileName());
    return ok;
}

// The first call just creates the empty cache and reports a miss. On a hit pszLabel must have room
// for 128 bytes.
int FindCachedBatchLabel(int nKey, const char* pszAccount, char* pszLabel, const char* pszDateLine)
{
    if (!s_pCache) {
        s_pCache = new std::vector<LabelEntry>();
        s_pCache->reserve(25);
        return 0;
    }
    for (const LabelEntry& e : *s_pCache)
        if (e.nKey == nKey && !strcmp(e.szAccount, pszAccount) && !strcmp(e.szDate, pszDateLine)) {
            snprintf(pszLabel, 128, "%s", e.szLabel);
            return strcmp(e.szLabel, "<N/A>") ? 1 : 2;
        }
    return 0;
}

// Appends without looking for an existing entry. The search runs from the front, so with
// duplicates the older one is returned. The result is the new entry's index.
int CacheBatchLabel(int nKey, const char* pszAccount, const char* pszLabel, const char* pszDateLine)
{
    if (!s_pCache) s_pCache = new std::vector<LabelEntry>();
    LabelEntry e = {};
    e.nKey = nKey;
    snprintf(e.szAccount, sizeof e.szAccount, "%s", pszAccount);
    snprintf(e.szLabel, sizeof e.szLabel, "%s", pszLabel);
    snprintf(e.szDate, sizeof e.szDate, "%s", pszDateLine);
    s_pCache->push_back(e);
    return (int)s_pCache->size() - 1;
}

void FreeBatchLabelCache()
{
    delete s_pCache;
    s_pCache = nullptr;
}

// Tries the cache first, then the day's section of the file. A miss is not cached, so a batch
// written later is still found.
int LookupBatchLabel(int nKey, char* pszLabel, const char* pszDate)
{
    if (!EnsureBatchFileDateCached()) return 0;
    char dateLine[128];
    snprintf(dateLine, sizeof dateLine, "Date=%s", pszDate ? pszDate : "");
    const char* pszAccount = GetLoginAccount();
    int rc = FindCachedBatchLabel(nKey, pszAccount, pszLabel, dateLine);
    if (rc) return rc;
    FILE* f = fopen(BatchFileName(), "rb");
    if (!f) return 0;
    if (!SeekSection(f, pszDate ? pszDate : "")) {
        fclose(f);
        return 0;
    }
    char line[160];
    while (ReadLine(f, line, sizeof line) && line[0] != 'D') {
        if (strncmp(line, "Batch:", 6)) continue;
        long k, tm;
        char name[128], acct[128], text[128];
        char c;
        // Five fields are enough: the text at the end of the line may be missing, and the label
        // does not use it.
        if (sscanf(line, "Batch:%ld %ld %127s %c %127s %127s", &k, &tm, name, &c, acct, text) < 5) continue;
        if (k != nKey || strcmp(acct, pszAccount)) continue;
        // Time 90507 prints as 09:05:07, and key 131077 (2 * 65536 + 5) as (2:5). The unsigned
        // cast keeps the high half from turning negative for keys with the top bit set.
        snprintf(pszLabel, 128, "%s: %c %02ld:%02ld:%02ld (%d:%d)", name, c, tm / 10000, tm / 100 % 100, tm % 100,
                 (int)((unsigned)nKey >> 16), nKey & 0xffff);
        CacheBatchLabel(nKey, pszAccount, pszLabel, dateLine);
        fclose(f);
        return 1;
    }
    fclose(f);
    return 0;
}

// The output prices are written only on a match; when 0 is returned they keep the caller's values.
int LookupSlipSnapshot(const char* pszSymbol, const char* pszSide, const char* pszOrderNo, int nKey, float* pBid,
                       float* pAsk, float* pLast)
{
    if (!EnsureBatchFileDateCached() || !pszOrderNo) return 0;
    // "20240305-17" gives "20240305". An order number without '-' is taken whole as the date.
    std::string date(pszOrderNo, strcspn(pszOrderNo, "-"));
    FILE* f = fopen(BatchFileName(), "rb");
    if (!f) return 0;
    if (!SeekSection(f, date.c_str())) {
        fclose(f);
        return 0;
    }
    char line[160];
    const char* pszAccount = GetLoginAccount();
    while (ReadLine(f, line, sizeof line) && line[0] != 'D') {
        if (strncmp(line, "Slip:", 5)) continue;
        long k;
        char acct[128], sym[128], side[128];
        float b, a, l;
        if (sscanf(line, "Slip:%ld %127s %127s %127s %f %f %f", &k, acct, sym, side, &b, &a, &l) != 7) continue;
        // The side is compared without regard to case; account and symbol must match exactly.
        if (k != nKey || strcmp(acct, pszAccount) || strcmp(sym, pszSymbol) || strcasecmp(side, pszSide)) continue;
        *pBid = b < 0 ? 0 : b;
        *pAsk = a < 0 ? 0 : a;
        *pLast = l < 0 ? 0 : l;
        fclose(f);
        return 1;
    }
    fclose(f);
    return 0;
}
