/*
 * Keeps history files and their series in memory, as maps from file name to series name to a
 * header and its bars. OpenHistoryDb comes first: it turns a series name into a file handle, which
 * the record calls then use to create, append, rename or delete, while the loaders find a series
 * by its name alone. Bar arrays handed out hold their count in element 0, and their sizes are
 * noted in m_capacity, which MergeBars needs for growing and FreeBars clears. The failure field
 * makes a chosen kind of call fail on purpose.
 */
#include "charts/HistoryStandIn.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace {
enum { MODE_DELETE = 0x200, MODE_EXISTS = 0x4000 };
}

std::string CHistoryStandIn::FileOf(const char* pszName)
{
    if (!pszName) return std::string();
    // The text after the last dot names the file, in capitals: "abc.usi" gives "USI.VFM".
    // HistoryDbFileName differs here and sends such a name to the default file. Without a suffix
    // the result is empty.
    const char* p = strrchr(pszName, '.');
    if (!p || !p[1]) return std::string();
    std::string f;
    for (const char* c = p + 1; *c; c++) f += (char)toupper((unsigned char)*c);
    return f + ".VFM";
}

intptr_t CHistoryStandIn::OpenHistoryDb(const char* pszName)
{
    std::string f = FileOf(pszName);
    if (f.empty()) return 0;
    for (size_t i = 0; i < m_files.size(); i++)
        if (m_files[i] == f) return (intptr_t)i + 1;
    m_files.push_back(f);
    return (intptr_t)m_files.size();
}

CHistoryStandIn::Series* CHistoryStandIn::Lookup(intptr_t hFile, const char* pszName)
{
    // Handles come from outside, so the range is checked before m_files is indexed. The pointer
    // returned ends when the series is erased.
    if (hFile < 1 || hFile > (intptr_t)m_files.size() || !pszName) return nullptr;
    auto& file = m_store[m_files[hFile - 1]];
    auto it = file.find(pszName);
    return it == file.end() ? nullptr : &it->second;
}

int CHistoryStandIn::OpenRecord(intptr_t hFile, const char* pszName, int nMode)
{
    Series* s = Lookup(hFile, pszName);
    if (nMode == MODE_EXISTS) return s ? 0 : -1;
    if (nMode == MODE_DELETE) {
        // Deleting what is not there succeeds, even while delete failures are switched on.
        if (!s) return 0;
        if (failure == kDelete) return -1;
        m_store[m_files[hFile - 1]].erase(pszName);
        return 0;
    }
    return s ? 0 : -1;
}

int CHistoryStandIn::CreateSeries(intptr_t hFile, const char* pszName, const uint8_t* pPacked)
{
    if (hFile < 1 || hFile > (intptr_t)m_files.size() || !pszName || !pszName[0] || failure == kCreate) return -1;
    Series s;
    if (pPacked) {
        uint16_t wLength;
        memcpy(&wLength, pPacked + 2, 2);
        // The header's length word decides how much is read: 4 + wLength bytes have to be there
        // behind pPacked.
        s.header.assign(pPacked, pPacked + 4 + wLength);
    } else {
        s.header.assign(4, 0);
    }
    // An existing series of that name is replaced, its bars included.
    m_store[m_files[hFile - 1]][pszName] = s;
    return 0;
}

int CHistoryStandIn::AppendBars(intptr_t hFile, const char* pszName, const tdHistoryBar* pBars, int nCount)
{
    if (failure == kAppend) return -1;
    Series* s = Lookup(hFile, pszName);
    if (!s) {
        // A first append creates the series with an empty header, so a switched-on create failure
        // shows up here too. This happens even when no bars are given.
        if (CreateSeries(hFile, pszName, nullptr) != 0) return -1;
        s = Lookup(hFile, pszName);
    }
    if (!pBars || nCount < 1) return 0;
    tdHistoryBar ref;
    memset(&ref, 0, sizeof(ref));
    if (!s->bars.empty()) ref = s->bars.back();
    for (int i = 0; i < nCount; i++) {
        const tdHistoryBar& b = pBars[i];
        // Bars must not go back in time: after day 10, time 5, a bar of time 4 is dropped without
        // an error, while another of time 5 is kept.
        if (ref.nDay == 0 || b.nDay > ref.nDay || (b.nDay == ref.nDay && b.nTime >= ref.nTime)) {
            s->bars.push_back(b);
            ref = b;
        }
    }
    return 0;
}

tdHistoryBar* CHistoryStandIn::MergeBars(const tdHistoryBar* pTicks, int nCount, tdHistoryBar* pArray)
{
    if (!pTicks || nCount < 1) return pArray;
    if (!pArray) {
        // Rounded up to blocks of 128 with room for the count: 200 ticks give (1 + 1) * 128 = 256
        // elements.
        size_t nElements = (size_t)(nCount / 128 + 1) * 128;
        pArray = (tdHistoryBar*)calloc(nElements, sizeof(tdHistoryBar));
        if (!pArray) return nullptr;
        m_capacity[pArray] = nElements;
    }
    for (int i = 0; i < nCount; i++) {
        const tdHistoryBar& t = pTicks[i];
        uint32_t n = pArray[0].nDay;
        tdHistoryBar& last = pArray[n];
        uint32_t lastDay = n ? last.nDay : 0, lastTime = n ? last.nTime : 0;
        // The signed test drops day 0 and values with the top bit set. Ticks older than the last
        // bar are dropped as well.
        if ((int32_t)t.nDay <= 0 || t.nDay < lastDay || (t.nDay == lastDay && t.nTime < lastTime)) continue;
        if (n && t.nDay == lastDay && t.nTime == lastTime) {
            if (t.fClose > last.fHigh) last.fHigh = t.fClose;
            if (t.fClose < last.fLow) last.fLow = t.fClose;
            last.fClose = t.fClose;
            last.fVolume += t.fVolume;
            continue;
        }
        auto it = m_capacity.find(pArray);
        // An array not noted in m_capacity is taken as exactly full, so it is replaced before the
        // first new bar.
        size_t nCapacity = it == m_capacity.end() ? n + 1 : it->second;
        if (nCapacity < n + 2) {
            tdHistoryBar* p = (tdHistoryBar*)calloc(n + 128, sizeof(tdHistoryBar));
            if (!p) return pArray;
            memcpy(p, pArray, (n + 1) * sizeof(tdHistoryBar));
            // The caller's old pointer ends here, so it has to go on with the returned one.
            FreeBars(pArray);
            pArray = p;
            m_capacity[pArray] = n + 128;
        }
        tdHistoryBar& b = pArray[n + 1];
        b = t;
        b.fOpen = b.fHigh = b.fLow = t.fClose;
        pArray[0].nDay = n + 1;
    }
    return pArray;
}

int CHistoryStandIn::RenameRecord(intptr_t hFile, const char* pszOld, const char* pszNew)
{
    if (failure == kRename || !pszNew || !pszNew[0]) return -1;
    Series* s = Lookup(hFile, pszOld);
    if (!s || Lookup(hFile, pszNew)) return -1;
    auto& file = m_store[m_files[hFile - 1]];
    // Copied before the erase, which destroys what s points to.
    Series moved = *s;
    file.erase(pszOld);
    file[pszNew] = moved;
    return 0;
}

const CHistoryStandIn::Series* CHistoryStandIn::Find(const char* pszName) const
{
    // Looks in the file the name's own suffix gives. A series renamed to another suffix stays in
    // its old file and is not found here.
    auto f = m_store.find(FileOf(pszName));
    if (f == m_store.end()) return nullptr;
    auto it = f->second.find(pszName);
    return it == f->second.end() ? nullptr : &it->second;
}

tdHistoryBar* CHistoryStandIn::LoadSeries(const char* pszName, uint8_t* pHeader)
{
    const Series* s = Find(pszName);
    if (!s || s->bars.empty()) return nullptr;
    tdHistoryBar* p = (tdHistoryBar*)calloc(s->bars.size() + 1, sizeof(tdHistoryBar));
    if (!p) return nullptr;
    m_capacity[p] = s->bars.size() + 1;
    p[0].nDay = (uint32_t)s->bars.size();
    memcpy(p + 1, s->bars.data(), s->bars.size() * sizeof(tdHistoryBar));
    if (pHeader) {
        memset(pHeader, 0, HISTORY_INFO_BYTES);
        size_t n = s->header.size() < (size_t)HISTORY_INFO_BYTES ? s->header.size() : (size_t)HISTORY_INFO_BYTES;
        memcpy(pHeader, s->header.data(), n);
        // Clears bit 15 of the little-endian kind word, the mark PackRecord sets. pHeader needs
        // room for HISTORY_INFO_BYTES.
        pHeader[1] &= 0x7F; // unpacked
    }
    return p;
}

int CHistoryStandIn::LoadSymbolHistory(tdSeriesRequest* r, const char* pszName)
{
    if (!r) return -1;
    const Series* s = Find(pszName);
    // A series without bars loads here with a count of 0, whereas LoadSeries returns null for it.
    if (!s) return -1;
    uint8_t abHeader[HISTORY_INFO_BYTES];
    memset(abHeader, 0, sizeof(abHeader));
    memcpy(abHeader, s->header.data(), std::min(s->header.size(), sizeof(abHeader)));
    tdHistoryBar* p = (tdHistoryBar*)calloc(s->bars.size() + 1, sizeof(tdHistoryBar));
    if (!p) return -1;
    m_capacity[p] = s->bars.size() + 1;
    memcpy(p + 1, s->bars.data(), s->bars.size() * sizeof(tdHistoryBar));
    // The request block's header element: the count, the scale (offset 16), the price format
    // (offset 28) and the display value of offset 4, as the chart code puts them there.
    tdSeriesHead h;
    memset(&h, 0, sizeof(h));
    h.nCount = (int32_t)s->bars.size();
    memcpy(&h.nScale, abHeader + 16, 4);
    uint32_t uFormat;
    memcpy(&uFormat, abHeader + 28, 4);
    h.fFormat = (float)uFormat;
    uint16_t wType;
    memcpy(&wType, abHeader + 4, 2);
    h.fType = (float)wType;
    // The head lies over element 0, so it must not be larger than one bar.
    memcpy(&p[0], &h, sizeof(h));
    r->pBars = p;
    memset(r->szExchange, 0, sizeof(r->szExchange));
    memcpy(r->szExchange, abHeader + 164, 6);
    return 0;
}

int CHistoryStandIn::PackRecord(uint8_t* pOut, const uint8_t* pRecord, const int*)
{
    if (!pOut || !pRecord) return -1;
    // Nothing is really packed: the layout is ignored, the bytes are copied, and bit 15 of the
    // kind marks the result as packed.
    memcpy(pOut, pRecord, HISTORY_INFO_BYTES);
    pOut[1] |= 0x80;
    return HISTORY_INFO_BYTES;
}

void CHistoryStandIn::FreeBars(tdHistoryBar* p)
{
    if (!p) return;
    // The entry has to go with the block; a later array at the same address would otherwise
    // inherit a wrong size.
    m_capacity.erase(p);
    free(p);
}

void CHistoryStandIn::Put(const char* pszName, const uint8_t* pHeader, const std::vector<tdHistoryBar>& bars)
{
    intptr_t h = OpenHistoryDb(pszName);
    if (!h) return;
    Series s;
    if (pHeader) {
        uint16_t wLength;
        memcpy(&wLength, pHeader + 2, 2);
        // The length is capped before the copy, so a larger length word does not read past a full
        // header.
        if (wLength > HISTORY_INFO_LENGTH) wLength = HISTORY_INFO_LENGTH;
        s.header.assign(pHeader, pHeader + 4 + wLength);
    } else {
        s.header.assign(4, 0);
    }
    s.bars = bars;
    m_store[m_files[h - 1]][pszName] = s;
}

void CHistoryStandIn::Clear()
{
    // The file names and array sizes stay, so handles and bar arrays given out earlier can still
    // be used.
    m_store.clear();
    m_download.clear();
    failure = kNone;
}

CHistoryStandIn& HistoryStandIn()
{
    // Built on the first call and shared by all callers, so stored series last from one use to the
    // next until Clear.
    static CHistoryStandIn s_Store;
    return s_Store;
}
