// The option analytics library link (see KdOption.h).
#include "options/KdOption.h"

#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <new>
#include <vector>

#include "kdoption.h"   // the library's own header
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "options/SpreadTktHooks.h"
#include "TradeStrategy.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

// Compared as a whole string, so the library's version text must match to the last character, date
// included.
const char kRequiredKdOptionVersion[] = "1.001 02/18/2011";
bool g_bKdOptionActive;
// A null pointer counts as switched off.
const bool* g_pKdOptionTraceSwitch;

namespace {

void* FeedGlobalData(intptr_t n) { return RequestKdOptionGlobalData(n); }
// Kind 2 selects the first data block and any other value the second; the calculations here ask
// for 2 and 3.
void* FeedSymbolData(intptr_t n, int nSymbol, int nKind)
{
    return nKind == 2 ? RequestKdOptionSymbolData(n, nSymbol) : RequestKdOptionSymbolData2(n, nSymbol);
}
// The index is checked first because it goes straight into QBuf. Each kind has its own bit in
// cOptionDataDone.
bool FeedSymbolDataLoaded(int nSymbol, int nKind)
{
    return IsSymbolIndex(nSymbol) && (QBuf[nSymbol].cOptionDataDone & (nKind == 2 ? OPTD_DATA1 : OPTD_DATA2));
}
// On false the caller's value is left as it was.
bool FeedUnderlyingLast(int nSymbol, float* pfLast)
{
    if (!IsSymbolIndex(nSymbol)) return false;
    *pfLast = QBuf[nSymbol].fLast;
    return true;
}

// A valid index is not enough: the slot must also have its symbol handle.
bool FeedOptionKnown(int nSymbol) { return IsSymbolIndex(nSymbol) && QBuf[nSymbol].hSymbol != nullptr; }

// The underlying's listed option of a kind at an expiration and strike, by its series.
bool FeedPairedQuote(int nUnderlying, int nExpDate, float fStrike, int nKind, float* pfBid, float* pfAsk)
{
    // Goes through groups and series in their pOrder sequence. Date, strike and call or put must
    // all match, the strike by exact float comparison.
    if (!IsSymbolIndex(nUnderlying)) return false;
    ChainList* c = static_cast<ChainList*>(QBuf[nUnderlying].pChainList);
    if (!c) return false;
    char cWant = nKind == 1 ? 'C' : 'P';
    for (int g = 0; g < c->groups.nCount; g++) {
        auto* grp = static_cast<ChainGroup*>(RecordArraySlot(&c->groups, c->groups.pOrder[g]));
        if (!grp || !grp->pSeries) continue;
        for (int i = 0; i < grp->pSeries->nCount; i++) {
            auto* e = static_cast<const ChainSeries*>(RecordArraySlot(grp->pSeries, grp->pSeries->pOrder[i]));
            if (!e || e->nSeriesDate != nExpDate || e->fStrike != fStrike || e->cCallPut != cWant) continue;
            // The first match decides: if it has no usable symbol the search ends, and the
            // caller's bid and ask stay untouched.
            if (e->nSymbol <= 0 || !IsSymbolIndex(e->nSymbol)) return false;
            *pfBid = QBuf[e->nSymbol].fBid;
            *pfAsk = QBuf[e->nSymbol].fAsk;
            return true;
        }
    }
    return false;
}

} // namespace

// The calculations reach the feed through this table. The entries are positional, so they must
// keep the order of the struct's fields.
KdOptionFeedSource g_KdOptionFeed = {FeedGlobalData, FeedSymbolData, FeedSymbolDataLoaded, FeedUnderlyingLast,
                                     FeedOptionKnown, FeedPairedQuote};

namespace {

bool s_bTracesApplied;
// Both counters are null while traces are off.
CHpStat* s_pChainStat;
CHpStat* s_pOptionStat;

// Asked at the start of each calculation, but it acts only when the switch differs from what was
// last applied. SetKdOptionTraces records the new state.
void ApplyTraceSwitch()
{
    bool bWant = g_pKdOptionTraceSwitch && *g_pKdOptionTraceSwitch;
    if (bWant == s_bTracesApplied) return;
    SetKdOptionTraces(bWant);
    KdOptionImpl::setPerformanceTraces(bWant);
}

// The data hand-over that starts every calculation; false without the global block.
bool HandOverData(KdOptionImpl* p, CKdOptionCalc* pCalc, int nUnderlying)
{
    const KdOptionFeedSource& f = g_KdOptionFeed;
    void* pGlobal = f.pfnGlobalData(KdOptionRequester(pCalc));
    if (!pGlobal) return false;
    p->setGlobalData(pGlobal);
    // Both symbol blocks are optional: one is handed over only when there is a pointer and the
    // feed reports it loaded. Otherwise the calculation goes on without it.
    void* pData1 = f.pfnSymbolData(KdOptionRequester(pCalc), nUnderlying, 2);
    if (pData1 && f.pfnSymbolDataLoaded(nUnderlying, 2)) p->setSymbolData(pData1);
    void* pData2 = f.pfnSymbolData(KdOptionRequester(pCalc), nUnderlying, 3);
    if (pData2 && f.pfnSymbolDataLoaded(nUnderlying, 3)) p->setSymbolData2(pData2);
    p->setExtraData(nullptr);
    return true;
}

// One strike of the chain: its display position and its three rows.
struct ChainStrike {
    // Kept so that the three rows can be written back to the place they were read from, since
    // strikes left out make the list index differ.
    int nPos;
    tdOptionRow call, put;
    tdStrikeRow strike;
};

// The three rows of one strike at a display position; false when one cannot be read or the
// strike does not take part.
bool ReadStrike(tdWinTableRec* pCalls, tdWinTableRec* pPuts, tdWinTableRec* pStrikes, int i, tdOptionRow* pCall,
                tdOptionRow* pPut, tdStrikeRow* pStrike)
{
    // The display position is turned into a row number by the calls table, and that number then
    // reads the other two tables.
    int nRow = WtDo(pCalls, WT_ROW_READAT, i, pCall);
    if (nRow < 0) return false;
    if (WtDo(pPuts, WT_ROW_READ, nRow, pPut) < 0) return false;
    if (WtDo(pStrikes, WT_ROW_READ, nRow, pStrike) < 0) return false;
    return (pStrike->cReserved[0] & STRIKE_ROW_STANDARD) != 0;
}

// The first twelve values come in pairs, call then put; the next four are bid and ask volatility,
// first the call's and then the put's. ImpVol is their middle, so 0.20 and 0.24 give 0.22. The
// seventeenth value is left to the caller.
void TakeResults(tdOptionCalcRec& c, tdOptionCalcRec& p, double (&v)[17])
{
    c.Theoretical = v[0], p.Theoretical = v[1];
    c.Delta = v[2], p.Delta = v[3];
    c.Gamma = v[4], p.Gamma = v[5];
    c.Theta = v[6], p.Theta = v[7];
    c.Vega = v[8], p.Vega = v[9];
    c.Rho = v[10], p.Rho = v[11];
    c.ImpVolBid = v[12], c.ImpVolAsk = v[13];
    p.ImpVolBid = v[14], p.ImpVolAsk = v[15];
    for (tdOptionCalcRec* r : {&c, &p}) {
        r->ImpVol = (r->ImpVolBid + r->ImpVolAsk) * 0.5;
        r->BreakEven = 0;
    }
}

} // namespace

bool CheckKdOptionVersion()
{
    char szVersion[32] = "";
    KdOptionImpl::getKdOptionVersion(szVersion, sizeof szVersion);
    // Ends the text even if the library filled the whole buffer, before strcmp reads it.
    szVersion[sizeof szVersion - 1] = 0;
    if (strcmp(szVersion, kRequiredKdOptionVersion) == 0) return true;
    char sz[1024];
    snprintf(sz, sizeof sz, "%s %s.\r\n%s %s.\r\n%s", "This application requires KdOption.dll version ",
             kRequiredKdOptionVersion, "You are using KdOption.dll version ", szVersion,
             "Please upgrade before continuing or contact Technical support.\r\n");
    ShowMessageBox(nullptr, sz, "Error", MB_OK | MB_ICONERROR);
    return false;
}

// The caller's buffer doubles as the marker: a version already in it means there is nothing to do.
// The library counts as active only if it initialized and gave a version text that is not empty.
void InitKdOption(char* pszVersion, int cch)
{
    if (!pszVersion || cch <= 0 || pszVersion[0]) return;
    if (KdOptionImpl::initialize(LogEvent)) {
        KdOptionImpl::getVersion(pszVersion, cch);
        pszVersion[cch - 1] = 0;
    }
    if (pszVersion[0]) g_bKdOptionActive = true;
}

CKdOptionCalc* CreateKdOptionCalc()
{
    KdOptionImpl* p = KdOptionImpl::createInstance(LogEvent);
    if (!p) return nullptr;
    CKdOptionCalc* pCalc = new (std::nothrow) CKdOptionCalc(p);
    // Without a wrapper nobody else could free the instance, so it is released here. The caller
    // later ends a wrapper with FreeKdOptionCalc.
    if (!pCalc) KdOptionImpl::freeInstance(p);
    return pCalc;
}

void FreeKdOptionCalc(CKdOptionCalc* pCalc)
{
    if (!pCalc) return;
    // A late analytics reply naming this wrapper is dropped by the feed from now on.
    ForgetKdOptionWrapper(KdOptionRequester(pCalc));
    if (pCalc->m_pInstance) KdOptionImpl::freeInstance(pCalc->m_pInstance);
    // Cleared before the delete, after the instance itself is gone.
    pCalc->m_pInstance = nullptr;
    delete pCalc;
}

// The three load functions need a live instance and pass the caller's pointer on by reference, so
// the library can set it.
bool KdOptionLoadGlobalData(CKdOptionCalc* pCalc, const char* pszText, void** ppBlock)
{
    if (!pCalc || !pCalc->m_pInstance || !ppBlock) return false;
    return pCalc->m_pInstance->loadGlobalData(pszText, *ppBlock);
}
bool KdOptionLoadSymbolData(CKdOptionCalc* pCalc, const char* pszText, void** ppBlock)
{
    if (!pCalc || !pCalc->m_pInstance || !ppBlock) return false;
    return pCalc->m_pInstance->loadSymbolData(pszText, *ppBlock);
}
bool KdOptionLoadSymbolData2(CKdOptionCalc* pCalc, const char* pszText, void** ppBlock)
{
    if (!pCalc || !pCalc->m_pInstance || !ppBlock) return false;
    return pCalc->m_pInstance->loadSymbolData2(pszText, *ppBlock);
}
void FreeKdOptionData(void* pBlock)
{
    if (pBlock) KdOptionImpl::freeData(pBlock);
}

// Bid and ask go into the two Res slots as raw float bits, without conversion;
// GetOptionInputChanges only compares them. If the underlying has no last price to give, the row
// stays as it is.
void FillOptionRowMarketInputs(int nUnderlying, tdOptionRow* pRow)
{
    float fLast = 0;
    if (!pRow || nUnderlying <= 0 || !g_KdOptionFeed.pfnUnderlyingLast(nUnderlying, &fLast)) return;
    pRow->Opm.Current.Underlying = fLast;
    memcpy(&pRow->Opm.Current.Res[0], &pRow->fBid, sizeof(float));
    memcpy(&pRow->Opm.Current.Res[1], &pRow->fAsk, sizeof(float));
}

int GetOptionInputChanges(tdOptionRow* pRow)
{
    tdOptionCalcRec& r = pRow->Opm;
    // Written as a negation so that a strike that is not a number is turned away as well.
    if (!(r.Current.Strike > 0)) return 0;
    int bits = TakeOptionInputChanges(&r);
    if (bits < 0) return 0;
    // Taking the new value over into Previous makes each change count once: a bid moving from 1.10
    // to 1.15 sets the bit now, and a second call with the same bid does not.
    if (r.Current.Res[0] != r.Previous.Res[0]) r.Previous.Res[0] = r.Current.Res[0], bits |= OPT_CHG_BID;
    if (r.Current.Res[1] != r.Previous.Res[1]) r.Previous.Res[1] = r.Current.Res[1], bits |= OPT_CHG_ASK;
    return bits;
}

// Works in three passes: read the strikes and note changed inputs, hand them all to the library,
// then write the results back. True also covers an empty chain and one without changes.
bool KdOptionCalculateChain(CKdOptionCalc* pCalc, int nUnderlying, tdWinTableRec* pCalls, tdWinTableRec* pPuts,
                            tdWinTableRec* pStrikes)
{
    if (!pCalls || !pPuts || !pStrikes || !pCalc || !pCalc->m_pInstance) return false;
    KdOptionImpl* p = pCalc->m_pInstance;
    // Must come before the scope below, because switching the traces deletes and recreates the
    // counter that the scope is given.
    ApplyTraceSwitch();
    CHpStatScope sample(s_pChainStat);
    if (!HandOverData(p, pCalc, nUnderlying)) return false;
    int n = WtGet(pCalls, WT_ROW_COUNT, 0, nullptr);
    if (n <= 0) return true;
    // The strikes that take part, read once for the inputs, the library and its results (kept
    // between calls: the calculation runs on every pricing tick).
    static std::vector<ChainStrike> s_strikes;
    s_strikes.clear();
    bool bChanged = false;
    for (int i = 0; i < n; i++) {
        ChainStrike c;
        if (!ReadStrike(pCalls, pPuts, pStrikes, i, &c.call, &c.put, &c.strike)) continue;
        c.nPos = i;
        tdOptionRow& call = c.call;
        tdOptionRow& put = c.put;
        FillOptionRowMarketInputs(nUnderlying, &call);
        FillOptionRowMarketInputs(nUnderlying, &put);
        int nCallBits = GetOptionInputChanges(&call);
        int nPutBits = GetOptionInputChanges(&put);
        if (!call.cAmericanOrEuropean[0]) strcpy(call.cAmericanOrEuropean, "A");
        // Written back even if nothing is calculated, so that the inputs just taken over are
        // remembered for the next call.
        WtDo(pCalls, WT_ROW_WRITEAT, i, &call);
        WtDo(pPuts, WT_ROW_WRITEAT, i, &put);
        // One relevant change is enough to recalculate the whole chain. The price is set once,
        // from the first changed strike, as the rows are filled from the same underlying.
        if (!bChanged && ((nCallBits | nPutBits) & kKdOptionCalcMask)) {
            bChanged = true;
            p->setUnderlyingPrice(call.Opm.Current.Underlying);
        }
        // Unchanged strikes are kept too, since the library gets the full set.
        s_strikes.push_back(c);
    }
    if (!bChanged || s_strikes.empty()) return true;
    p->setOptionCount((int)s_strikes.size());
    for (const ChainStrike& c : s_strikes) {
        char szExp[16];
        snprintf(szExp, sizeof szExp, "%ld", (long)c.call.lExpDate);
        p->addOption(szExp, c.call.Strike, c.call.cAmericanOrEuropean, c.call.fBid, c.call.fAsk, c.put.fBid,
                     c.put.fAsk);
    }
    if (!p->calculate(false)) return false;
    int k = 0;
    // Results are fetched by the order in which options were added, so the list must not be
    // reordered between the two loops.
    for (ChainStrike& c : s_strikes) {
        double v[17] = {};
        p->getResults(k++, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11],
                      &v[12], &v[13], &v[14], &v[15], &v[16]);
        TakeResults(c.call.Opm, c.put.Opm, v);
        c.strike.fFittedVol = v[16];
        WtDo(pCalls, WT_ROW_WRITEAT, c.nPos, &c.call);
        WtDo(pPuts, WT_ROW_WRITEAT, c.nPos, &c.put);
        WtDo(pStrikes, WT_ROW_WRITEAT, c.nPos, &c.strike);
    }
    return true;
}

// The single-option counterpart of the chain calculation: the library still wants a call and a
// put, so the leg's opposite is looked up for its quote. The leg's own row is changed in place.
bool KdOptionCalculateOption(CKdOptionCalc* pCalc, int nUnderlying, TradeStrategyRec* pLeg)
{
    if (!pLeg || !pCalc || !pCalc->m_pInstance) return false;
    KdOptionImpl* p = pCalc->m_pInstance;
    ApplyTraceSwitch();
    CHpStatScope sample(s_pOptionStat);
    const KdOptionFeedSource& f = g_KdOptionFeed;
    // Only pfnOptionKnown and pfnPairedQuote may be missing from the feed table; the other entries
    // are called without a test.
    if (pLeg->iTaskSymId <= 0 || !f.pfnOptionKnown || !f.pfnOptionKnown(pLeg->iTaskSymId) || pLeg->Row.lExpDate <= 0)
        return false;
    if (!HandOverData(p, pCalc, nUnderlying)) return false;
    tdOptionRow& row = pLeg->Row;
    if (!row.cAmericanOrEuropean[0]) strcpy(row.cAmericanOrEuropean, "A");
    FillOptionRowMarketInputs(nUnderlying, &row);
    // No relevant change counts as success and leaves the earlier results standing.
    if (!(GetOptionInputChanges(&row) & kKdOptionCalcMask)) return true;
    p->setUnderlyingPrice(row.Opm.Current.Underlying);
    p->setOptionCount(1);
    bool bCall = pLeg->iOptionType == TRADE_LEG_CALL;
    // These stay at zero when the opposite option cannot be found, and the calculation goes on
    // with that.
    float fOtherBid = 0, fOtherAsk = 0;
    if (f.pfnPairedQuote) f.pfnPairedQuote(nUnderlying, row.lExpDate, pLeg->fStrike, bCall ? 2 : 1, &fOtherBid, &fOtherAsk);
    char szExp[16];
    snprintf(szExp, sizeof szExp, "%ld", (long)row.lExpDate);
    // The call's quote goes first whichever side the leg is, so a put leg passes its own bid and
    // ask last.
    if (bCall) p->addOption(szExp, pLeg->fStrike, row.cAmericanOrEuropean, row.fBid, row.fAsk, fOtherBid, fOtherAsk);
    else p->addOption(szExp, pLeg->fStrike, row.cAmericanOrEuropean, fOtherBid, fOtherAsk, row.fBid, row.fAsk);
    if (!p->calculate(false)) return false;
    double v[17] = {};
    p->getResults(0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12],
                  &v[13], &v[14], &v[15], &v[16]);
    // TakeResults fills both sides; the opposite side's values land in this copy and are dropped.
    tdOptionCalcRec scratch = row.Opm;
    if (bCall) TakeResults(row.Opm, scratch, v);
    else TakeResults(scratch, row.Opm, v);
    pLeg->fFittedVol = v[16];
    return true;
}

void SetKdOptionTraces(bool bOn)
{
    s_bTracesApplied = bOn;
    // Old counters go even when traces are being turned on, so counting starts afresh. If an
    // allocation fails the pointer stays null.
    delete s_pChainStat;
    delete s_pOptionStat;
    s_pChainStat = s_pOptionStat = nullptr;
    if (bOn) {
        // The numbers are samples per log line: 60 chain calculations or 240 single ones.
        s_pChainStat = new (std::nothrow) CHpStat("KdOption::calculateChain", LogEvent, 60);
        s_pOptionStat = new (std::nothrow) CHpStat("KdOption::calculateOption", LogEvent, 240);
    }
}
CHpStat* KdOptionChainStat() { return s_pChainStat; }

// A sample count of zero is raised to one, and a failed frequency query leaves the member's
// initial value in place.
CHpStat::CHpStat(const char* pszName, LogFn pfnLog, unsigned nSamples)
    : m_pszName(pszName), m_pfnLog(pfnLog), m_nSamples(nSamples ? nSamples : 1)
{
    LARGE_INTEGER f;
    if (QueryPerformanceFrequency(&f) && f.QuadPart > 0) m_nFrequency = f.QuadPart;
}

void CHpStat::StartSample()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    m_nSampleStart = now.QuadPart;
    // Set only by the first sample of a batch; EndSample puts it back to zero when the batch is
    // logged.
    if (!m_nSpanStart) m_nSpanStart = now.QuadPart;
}

void CHpStat::EndSample()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    m_nTotal += now.QuadPart - m_nSampleStart;
    m_nCount++;
    if (m_nCount < m_nSamples || !m_pfnLog) return;
    // At 10,000,000 ticks a second, 600,000 ticks over 60 samples are 60 ms in total and 1 ms on
    // average. The span also includes the time between samples.
    double dTotal = m_nTotal * 1000.0 / m_nFrequency;
    m_pfnLog("HP Stat for %s - Total: %lf ms, Sample: %u, Average: %lf ms, Span: %lf ms", m_pszName, dTotal, m_nCount,
             dTotal / m_nCount, (now.QuadPart - m_nSpanStart) * 1000.0 / m_nFrequency);
    // Reached only after logging; without a log function the totals simply keep growing.
    m_nCount = 0;
    m_nSpanStart = m_nSampleStart = m_nTotal = 0;
}

void ApplySpreadTktDefaults(HWND hWnd, const void* pRecord, bool bSameKindOnly)
{
    SpreadTktApplyDefaults(hWnd, pRecord, bSameKindOnly);
}
