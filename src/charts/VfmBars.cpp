// Bar arrays and the bar series records of the history stores. A series record is its header
// record {u16 kind, u16 L, L bytes}, the bars oldest first and a 32-byte trailer counting them;
// it is valid only when its length is exactly L + 36 + 32 n, which every open checks.
#include "charts/VfmBars.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <vector>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "toolkit/VfmPack.h"

namespace {

// The allocator's own head in front of element 0: the capacity in elements (the head is one
// element long, so the bars keep their alignment).
struct BarBlockHead {
    uint32_t uCapacity;
    uint8_t abSpare[28];
};
static_assert(sizeof(BarBlockHead) == sizeof(VfmBar), "BarBlockHead");
static_assert(sizeof(void*) == 4, "a header copy's address fits element 0's second word");

BarBlockHead* HeadOf(const VfmBar* p) { return reinterpret_cast<BarBlockHead*>(const_cast<VfmBar*>(p)) - 1; }

void SetSeriesHeader(VfmBar* pSeries, void* pHeader)
{
    uint32_t u = (uint32_t)(uintptr_t)pHeader;
    pSeries[0].uTime = u;
}

bool ReadAll(VfmRecord* r, void* p, uint32_t n) { return n == 0 || VfmRead(r, p, (int)n) == (int)n; }

}  // namespace

VfmBar* VfmAllocBars(uint32_t nElements)
{
    if (nElements == 0 || nElements > VFM_MAX_BAR_ELEMENTS)
        return nullptr;
    BarBlockHead* p = static_cast<BarBlockHead*>(calloc((size_t)nElements + 1, sizeof(VfmBar)));
    if (p == nullptr)
        return nullptr;
    p->uCapacity = nElements;
    return reinterpret_cast<VfmBar*>(p + 1);
}

uint32_t VfmBarCapacity(const VfmBar* pBars) { return pBars ? HeadOf(pBars)->uCapacity : 0; }

uint32_t VfmBarsHeld(const VfmBar* pBars)
{
    uint32_t n = VfmBarCount(pBars), nCapacity = VfmBarCapacity(pBars);
    return n < nCapacity ? n : nCapacity ? nCapacity - 1 : 0;
}

void VfmFreeBars(VfmBar* pBars)
{
    if (pBars)
        free(HeadOf(pBars));
}

void* VfmSeriesHeader(const VfmBar* pSeries)
{
    return pSeries ? reinterpret_cast<void*>((uintptr_t)pSeries[0].uTime) : nullptr;
}

void VfmFreeSeries(VfmBar* pSeries)
{
    if (!pSeries)
        return;
    free(VfmSeriesHeader(pSeries));
    VfmFreeBars(pSeries);
}

int VfmCreateSeries(VfmFile* pFile, const char* pszName, const void* pHeader)
{
    if (pFile == nullptr || pszName == nullptr || pszName[0] == 0)
        return -1;
    VfmRecordHeader head = {0, 0};
    if (pHeader)
        memcpy(&head, pHeader, sizeof head);
    std::vector<uint8_t> bytes(4 + (size_t)head.wLength + sizeof(VfmSeriesTrailer), 0);
    if (pHeader)
        memcpy(bytes.data(), pHeader, 4 + (size_t)head.wLength);
    VfmRecord* r = VfmOpenRecord(pFile, pszName, VFM_OPEN_CREATE);
    if (r == VFM_NO_RECORD || r == nullptr)
        return -1;
    int n = VfmWrite(r, bytes.data(), (int)bytes.size());
    VfmCloseRecord(r);
    if (n != (int)bytes.size()) {
        VfmOpenRecord(pFile, pszName, VFM_OPEN_DELETE);  // missing rather than unreadable
        return -1;
    }
    return 0;
}

VfmRecord* VfmOpenSeries(VfmFile* pFile, const char* pszName, VfmSeriesTrailer* pTrailer)
{
    if (pFile == nullptr || pszName == nullptr || pszName[0] == 0)
        return VFM_NO_RECORD;
    VfmRecord* r = VfmOpenRecord(pFile, pszName, VFM_OPEN_READ);
    if (r == VFM_NO_RECORD) {
        // Only a series that is really missing is created (creating replaces a record): one
        // that a failed read hid is left alone.
        if (VfmOpenRecord(pFile, pszName, VFM_OPEN_EXISTS) != VFM_NO_RECORD ||
            VfmCreateSeries(pFile, pszName, nullptr) != 0)
            return VFM_NO_RECORD;
        r = VfmOpenRecord(pFile, pszName, VFM_OPEN_READ);
        if (r == VFM_NO_RECORD)
            return VFM_NO_RECORD;
    }
    uint64_t uLength = VfmRecordLength(r);
    VfmRecordHeader head;
    VfmSeriesTrailer trailer;
    bool bOk = uLength >= 4 && uLength <= VfmFileBytes(pFile) && ReadAll(r, &head, sizeof head) &&
               uLength >= (uint64_t)head.wLength + 36 && VfmSeekEnd(r, -32, 2) >= 0 &&
               ReadAll(r, &trailer, sizeof trailer) &&
               uLength == (uint64_t)trailer.uCount * 32 + head.wLength + 36 && VfmSeekEnd(r, -(int)uLength, 2) == 0;
    if (!bOk) {
        VfmCloseRecord(r);
        return VFM_NO_RECORD;
    }
    if (pTrailer)
        *pTrailer = trailer;
    return r;
}

VfmBar* VfmLoadSeries(VfmFile* pFile, const char* pszName)
{
    VfmSeriesTrailer trailer;
    VfmRecord* r = VfmOpenSeries(pFile, pszName, &trailer);
    if (r == VFM_NO_RECORD)
        return nullptr;
    VfmBar* pSeries = nullptr;
    uint8_t* pHeader = nullptr;
    VfmRecordHeader head;
    uint32_t n = trailer.uCount;  // bounded by the record's length, so by the file's size
    if (n != 0 && ReadAll(r, &head, sizeof head) &&
        (pHeader = static_cast<uint8_t*>(malloc(4 + (size_t)head.wLength))) != nullptr) {
        memcpy(pHeader, &head, sizeof head);
        if (ReadAll(r, pHeader + 4, head.wLength) && (pSeries = VfmAllocBars(n + 1)) != nullptr) {
            if (ReadAll(r, pSeries + 1, n * 32)) {
                pSeries[0].uDate = n;
                SetSeriesHeader(pSeries, pHeader);
                pHeader = nullptr;
            } else {
                VfmFreeBars(pSeries);
                pSeries = nullptr;
            }
        }
    }
    free(pHeader);
    VfmCloseRecord(r);
    return pSeries;
}

void VfmAppendBars(VfmFile* pFile, const char* pszName, const VfmBar* pBars, int nCount)
{
    char szSymbol[32] = {};
    if (pszName) {
        size_t n = strcspn(pszName, ".");
        memcpy(szSymbol, pszName, n < 31 ? n : 31);
    }
    int nSymbol = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    VfmSeriesTrailer trailer;
    VfmRecord* r = VfmOpenSeries(pFile, pszName, &trailer);
    if (r == VFM_NO_RECORD) {
        Beep(1000, 100);
        return;
    }
    if (pBars == nullptr || nCount < 1) {
        VfmCloseRecord(r);
        return;
    }
    VfmBar ref = {};
    if (trailer.uCount != 0 && (VfmSeekEnd(r, -64, 2) < 0 || VfmRead(r, &ref, sizeof ref) != (int)sizeof ref)) {
        VfmCloseRecord(r);
        return;
    }
    std::vector<VfmBar> added;
    for (int i = 0; i < nCount; ++i) {
        const VfmBar& b = pBars[i];
        if (ref.uDate == 0 || b.uDate > ref.uDate || (b.uDate == ref.uDate && b.uTime >= ref.uTime)) {
            added.push_back(b);
            ref = b;
        }
    }
    if (added.empty()) {
        VfmCloseRecord(r);
        return;
    }
    // The first new bar takes the old trailer's place. The others and the new trailer are added
    // first, so the series stays what it was until one 32-byte write over the old trailer
    // commits the append; a failure on the way cuts the record back to its old length.
    uint32_t uOldLength = VfmRecordLength(r);
    VfmSeriesTrailer newTrailer = {};
    newTrailer.uCount = trailer.uCount + (uint32_t)added.size();
    std::vector<uint8_t> tail((added.size() - 1) * sizeof(VfmBar) + sizeof newTrailer);
    if (added.size() > 1)
        memcpy(tail.data(), &added[1], (added.size() - 1) * sizeof(VfmBar));
    memcpy(tail.data() + tail.size() - sizeof newTrailer, &newTrailer, sizeof newTrailer);
    bool bOk = VfmSeekEnd(r, 0, 2) >= 0 && VfmWrite(r, tail.data(), (int)tail.size()) == (int)tail.size() &&
               VfmSeekEnd(r, -(int)(tail.size() + 32), 2) >= 0 && VfmWrite(r, &added[0], 32) == 32;
    if (!bOk) {
        VfmTruncateRecord(r, uOldLength);
        if (VfmSeekEnd(r, -32, 2) >= 0)
            VfmWrite(r, &trailer, sizeof trailer);  // in case the commit write left part of a bar
        VfmCloseRecord(r);
        return;
    }
    VfmCloseRecord(r);
    if (IsSymbolIndex(nSymbol))
        for (const VfmBar& b : added)
            if ((int32_t)b.uDate == QBuf[nSymbol].cDate) {
                int nMinute = BarMinuteOfDay(b.uTime);
                UpdateMiniChartSeries(nSymbol, b.fClose, nMinute, 1);
                UpdateMiniChartSeries(nSymbol, b.fVolume, nMinute, 2);
            }
}

VfmBar* VfmMergeBars(VfmFile*, const char* pszName, const VfmBar* pTicks, int nCount, VfmBar* pBars)
{
    if (pTicks == nullptr || nCount < 1)
        return pBars;
    if (pBars == nullptr) {
        pBars = VfmAllocBars(((uint32_t)nCount / 128 + 1) * 128);
        if (pBars == nullptr)
            return nullptr;
    }
    for (int i = 0; i < nCount; ++i) {
        const VfmBar& t = pTicks[i];
        uint32_t n = VfmBarsHeld(pBars);
        VfmBar& last = pBars[n];
        uint32_t uLastDate = n ? last.uDate : 0, uLastTime = n ? last.uTime : 0;
        if ((int32_t)t.uDate <= 0 || t.uDate < uLastDate || (t.uDate == uLastDate && t.uTime < uLastTime))
            continue;
        float fPrice = t.fClose;
        if (n != 0 && t.uDate == uLastDate && t.uTime == uLastTime) {
            if (fPrice > last.fHigh)
                last.fHigh = fPrice;
            if (fPrice < last.fLow)
                last.fLow = fPrice;
            last.fClose = fPrice;
            last.fVolume += t.fVolume;
            continue;
        }
        if (VfmBarCapacity(pBars) < n + 2) {
            VfmBar* pGrown = VfmAllocBars(n + 128);
            if (pGrown == nullptr)
                return pBars;
            memcpy(pGrown, pBars, ((size_t)n + 1) * sizeof(VfmBar));
            VfmFreeBars(pBars);
            pBars = pGrown;
        }
        VfmBar& b = pBars[n + 1];
        b = t;
        b.fOpen = b.fHigh = b.fLow = fPrice;
        pBars[0].uDate = n + 1;
        SmoothBarSpikes(pBars, (uint16_t)(n + 1 - 6), pszName);
    }
    return pBars;
}
