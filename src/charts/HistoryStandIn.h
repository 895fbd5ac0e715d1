// A history store kept in memory: named files of keyed series (a header record and 32-byte
// bars), with the calls the feed makes of the chart history store.
// Temporary: stands in for the keyed record file store's history files until the history-store
// work lands; the same calls then reach the files.
// Dependency rule: the C and C++ runtimes and the feed's record declarations.
#ifndef KD_CHARTS_HISTORYSTANDIN_H
#define KD_CHARTS_HISTORYSTANDIN_H

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "feed/FeedHost.h"

class CHistoryStandIn {
public:
    struct Series {
        std::vector<uint8_t> header;      // the header record as stored (4 + L bytes)
        std::vector<tdHistoryBar> bars;
    };
    // Which call fails, for the tests of a failed rewrite.
    enum Failure { kNone, kCreate, kAppend, kDelete, kRename };

    // The file of a series: "US1.VFM" for "IBM.US1", "USI.VFM" for "IBM.USI"; 0 for a name
    // without an extension.
    intptr_t OpenHistoryDb(const char* pszName);
    int OpenRecord(intptr_t hFile, const char* pszName, int nMode);
    int CreateSeries(intptr_t hFile, const char* pszName, const uint8_t* pPackedHeader);
    // Appends the bars not older than the series' last one (a missing series is created).
    int AppendBars(intptr_t hFile, const char* pszName, const tdHistoryBar* pBars, int nCount);
    // Merges one-tick bars into a bar array (element 0 the count), growing it by 128 elements.
    tdHistoryBar* MergeBars(const tdHistoryBar* pBars, int nCount, tdHistoryBar* pArray);
    int RenameRecord(intptr_t hFile, const char* pszOld, const char* pszNew);
    // The series' bars (element 0 the count) and its header record unpacked into pHeader
    // (HISTORY_INFO_BYTES); null when it is missing or holds no bar.
    tdHistoryBar* LoadSeries(const char* pszName, uint8_t* pHeader);
    int LoadSymbolHistory(tdSeriesRequest* pRequest, const char* pszName);
    // Packing is the identity here, with bit 15 of the kind word set as packed records have it.
    int PackRecord(uint8_t* pOut, const uint8_t* pRecord, const int* pLayout);
    void FreeBars(tdHistoryBar* p);
    const char* DownloadName() const { return m_download.c_str(); }
    void SetDownloadName(const char* psz) { m_download = psz ? psz : ""; }

    // For tests and the demo: a series put in place whole, read back, and forgotten.
    void Put(const char* pszName, const uint8_t* pHeader, const std::vector<tdHistoryBar>& bars);
    const Series* Find(const char* pszName) const;
    bool Exists(const char* pszName) const { return Find(pszName) != nullptr; }
    void Clear();
    Failure failure = kNone;

private:
    static std::string FileOf(const char* pszName);
    Series* Lookup(intptr_t hFile, const char* pszName);
    std::vector<std::string> m_files;                        // handle - 1
    std::map<std::string, std::map<std::string, Series>> m_store; // file, then key
    std::string m_download;
    std::map<const void*, size_t> m_capacity; // elements of the arrays handed out
};

CHistoryStandIn& HistoryStandIn();

#endif
