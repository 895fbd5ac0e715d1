// The feed host's history store calls answered by the history record files (HistoryFiles.h);
// the formula calls by the formula language's tables. The program's feed host derives from
// it.
// Dependency rule: the feed's host interface, the history files and the formula tables.
#ifndef KD_CHARTS_HISTORYFEEDHOST_H
#define KD_CHARTS_HISTORYFEEDHOST_H

#include <string.h>

#include "charts/Basket.h"
#include "charts/HistoryFiles.h"
#include "charts/StandInFeedHost.h"

class CHistoryFeedHost : public CStandInFeedHost {
public:
    // A registered basket symbol loads its basket file instead of asking the feed.
    void LoadBasket(int nIndex) override
    {
        if (IsSymbolIndex(nIndex)) LoadSymbolBasket(QBuf[nIndex].szSymbol);
    }
    // The calculator asks for a basket's history once its legs are quoted.
    bool BuildBasketHistory(int, const char* pszBasket) override
    {
        return pszBasket && FindBasket(pszBasket) && ::BuildBasketHistory(CurrentBasket()) == 0;
    }
    static VfmFile* File(intptr_t h) { return reinterpret_cast<VfmFile*>(h); }
    static VfmBar* Bars(tdHistoryBar* p) { return reinterpret_cast<VfmBar*>(p); }
    static const VfmBar* Bars(const tdHistoryBar* p) { return reinterpret_cast<const VfmBar*>(p); }

    intptr_t OpenHistoryDb(const char* pszName) override { return reinterpret_cast<intptr_t>(::OpenHistoryDb(pszName)); }
    int VfmOpenRecord(intptr_t h, const char* pszName, int nMode) override
    {
        if (!h)
            return -1;
        VfmRecord* r = ::VfmOpenRecord(File(h), pszName, nMode);
        if (r == VFM_NO_RECORD)
            return -1;
        if (r)
            VfmCloseRecord(r);
        return 0;
    }
    int LoadSymbolHistory(tdSeriesRequest* r, int nFlag, const char* pszName) override
    {
        HistoryInfoRec info;
        VfmBar* p = ::LoadHistorySeries(pszName, &info, nFlag);
        if (!r || !p) {
            VfmFreeSeries(p);
            return -1;
        }
        tdSeriesHead head;
        memset(&head, 0, sizeof head);
        head.nCount = (int32_t)VfmBarsHeld(p);
        head.nScale = info.uScale;
        head.fFormat = (float)info.uFormat;
        head.fType = (float)info.wDisplay;
        memcpy(&p[0], &head, sizeof head);
        r->pBars = reinterpret_cast<tdHistoryBar*>(p);
        memset(r->szExchange, 0, sizeof r->szExchange);
        memcpy(r->szExchange, info.szExchange, sizeof info.szExchange);
        return 0;
    }
    tdHistoryBar* LoadHistorySeries(const char* pszName, uint8_t* pHeader, int nFlag) override
    {
        HistoryInfoRec info;
        VfmBar* p = ::LoadHistorySeries(pszName, &info, nFlag);
        if (p && pHeader)
            memcpy(pHeader, &info, sizeof info);
        return reinterpret_cast<tdHistoryBar*>(p);
    }
    void FreeHistoryBars(tdHistoryBar* p) override { VfmFreeSeries(Bars(p)); }
    int VfmPackRecord(uint8_t* pOut, const uint8_t* pRecord, const int* pLayout) override
    {
        return ::VfmPackRecord(pOut, pRecord, pLayout);
    }
    int VfmCreateSeries(intptr_t h, const char* pszName, const uint8_t* pHeader) override
    {
        return h ? ::VfmCreateSeries(File(h), pszName, pHeader) : -1;
    }
    // The store's append reports nothing: a series whose count did not grow was not appended.
    int VfmAppendBars(intptr_t h, const char* pszName, const tdHistoryBar* p, int n) override
    {
        if (!h)
            return -1;
        uint32_t nBefore = CountOf(h, pszName);
        ::VfmAppendBars(File(h), pszName, Bars(p), n);
        return n < 1 || CountOf(h, pszName) > nBefore ? 0 : -1;
    }
    tdHistoryBar* VfmMergeBars(intptr_t h, const char* pszName, const tdHistoryBar* p, int n, tdHistoryBar* a) override
    {
        return reinterpret_cast<tdHistoryBar*>(::VfmMergeBars(File(h), pszName, Bars(p), n, Bars(a)));
    }
    int VfmRenameRecord(intptr_t h, const char* pszOld, const char* pszNew) override
    {
        return h ? ::VfmRenameRecord(File(h), pszOld, pszNew) : -1;
    }
    const char* HistoryDownloadName() override { return ::HistoryDownloadName(); }
    bool IsDownloadingHistory(const char* pszKey, const char* pszSymbol) override
    {
        return ::IsHistoryDownloading(pszKey, pszSymbol);
    }

private:
    static uint32_t CountOf(intptr_t h, const char* pszName)
    {
        VfmSeriesTrailer t;
        VfmRecord* r = VfmOpenSeries(File(h), pszName, &t);
        if (r == VFM_NO_RECORD)
            return 0;
        VfmCloseRecord(r);
        return t.uCount;
    }
};

#endif
