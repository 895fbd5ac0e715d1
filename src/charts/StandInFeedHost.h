// The feed host's history store and formula calls, answered by the in-memory stand-ins
// (HistoryStandIn) and the formula language's own tables (ProgramFormulaSymbols). The
// program's feed host, the feed's tests and its
// benchmark derive from it.
// Temporary: goes with the history stand-in when the history store lands.
// Dependency rule: the feed's host interface, the history stand-in and the formula tables.
#ifndef KD_CHARTS_STANDINFEEDHOST_H
#define KD_CHARTS_STANDINFEEDHOST_H

#include "charts/FormulaSymbols.h"
#include "charts/HistoryStandIn.h"
#include "feed/FeedHost.h"

class CStandInFeedHost : public IFeedHost {
public:
    void* NewFormulaTable() override { return new CFormulaSymbols(); }
    void DeleteFormulaTable(void* p) override { delete static_cast<CFormulaSymbols*>(p); }
    bool AddFormulaVariable(void* pTable, const char* pszName, int nType, void* p) override
    {
        CFormulaSymbols* t = pTable ? static_cast<CFormulaSymbols*>(pTable) : &ProgramFormulaSymbols();
        switch (nType) {
        case FORMULA_FLOAT: return t->AddFloat(pszName, (float*)p);
        case FORMULA_DOUBLE: return t->AddDouble(pszName, (double*)p);
        case FORMULA_S8: return t->AddS8(pszName, (signed char*)p);
        case FORMULA_U32: return t->AddU32(pszName, (uint32_t*)p);
        default: return false;
        }
    }
    intptr_t OpenHistoryDb(const char* pszName) override { return HistoryStandIn().OpenHistoryDb(pszName); }
    int VfmOpenRecord(intptr_t h, const char* pszName, int nMode) override
    {
        return HistoryStandIn().OpenRecord(h, pszName, nMode);
    }
    int LoadSymbolHistory(tdSeriesRequest* r, int, const char* pszName) override
    {
        return HistoryStandIn().LoadSymbolHistory(r, pszName);
    }
    tdHistoryBar* LoadHistorySeries(const char* pszName, uint8_t* pHeader, int) override
    {
        return HistoryStandIn().LoadSeries(pszName, pHeader);
    }
    void FreeHistoryBars(tdHistoryBar* p) override { HistoryStandIn().FreeBars(p); }
    int VfmPackRecord(uint8_t* pOut, const uint8_t* pRecord, const int* pLayout) override
    {
        return HistoryStandIn().PackRecord(pOut, pRecord, pLayout);
    }
    int VfmCreateSeries(intptr_t h, const char* pszName, const uint8_t* pHeader) override
    {
        return HistoryStandIn().CreateSeries(h, pszName, pHeader);
    }
    int VfmAppendBars(intptr_t h, const char* pszName, const tdHistoryBar* p, int n) override
    {
        return HistoryStandIn().AppendBars(h, pszName, p, n);
    }
    tdHistoryBar* VfmMergeBars(intptr_t, const char*, const tdHistoryBar* p, int n, tdHistoryBar* a) override
    {
        return HistoryStandIn().MergeBars(p, n, a);
    }
    int VfmRenameRecord(intptr_t h, const char* pszOld, const char* pszNew) override
    {
        return HistoryStandIn().RenameRecord(h, pszOld, pszNew);
    }
    const char* HistoryDownloadName() override { return HistoryStandIn().DownloadName(); }
};

#endif
