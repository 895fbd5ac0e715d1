// Option analysis and pricing: the link to the option analytics library (KdOption.dll): its
// version check and start, the wrapper each option window owns, the loaders of the server's
// analytics texts, the chain calculation over the option tables and its timing statistics.
// Dependency rule: includes <windows.h>, the feed, the table control and toolkit headers; never
// frame headers.
#ifndef KD_OPTIONS_KDOPTION_H
#define KD_OPTIONS_KDOPTION_H
#include <windows.h>

#include <stdint.h>

#include "options/OptionRows.h"

class KdOptionImpl;
struct tdWinTableRec;

extern const char kRequiredKdOptionVersion[];   // "1.001 02/18/2011"
// Set while the library is started (and by the option windows as they get an instance or not).
extern bool g_bKdOptionActive;
// The program's extended option logging switch (null: off); read at the start of each calculation.
extern const bool* g_pKdOptionTraceSwitch;

// True when the library's version text equals the required one; otherwise shows both versions
// in an "Error" box and answers false (the program then ends with -1).
bool CheckKdOptionVersion();
// Starts the library with the event log as its log function and copies its version text; runs
// only while the text is empty.
void InitKdOption(char* pszVersion, int cch);

// The wrapper an option window owns: it holds the library instance, never null.
class CKdOptionCalc {
public:
    explicit CKdOptionCalc(KdOptionImpl* pInstance) : m_pInstance(pInstance) {}
    virtual ~CKdOptionCalc() {}   // leaves the instance alone
    KdOptionImpl* m_pInstance;
};
CKdOptionCalc* CreateKdOptionCalc();             // null when the library gave no instance
void FreeKdOptionCalc(CKdOptionCalc* pCalc);     // null is ignored
// The word the feed's data requests carry for a wrapper.
inline intptr_t KdOptionRequester(CKdOptionCalc* pCalc) { return (intptr_t)pCalc; }

// The loaders of the server's analytics texts (called by the market data layer): false when the
// wrapper has no instance or the library refused the text.
bool KdOptionLoadGlobalData(CKdOptionCalc* pCalc, const char* pszText, void** ppBlock);
bool KdOptionLoadSymbolData(CKdOptionCalc* pCalc, const char* pszText, void** ppBlock);
bool KdOptionLoadSymbolData2(CKdOptionCalc* pCalc, const char* pszText, void** ppBlock);
void FreeKdOptionData(void* pBlock);

// What the link reads of the market data layer: the analytics blocks (each asked for once while
// missing), whether a symbol's block of kind 2 or 3 is loaded, and the underlying's last price.
// The feed's by default; tests put their own.
struct KdOptionFeedSource {
    void* (*pfnGlobalData)(intptr_t nRequester);
    void* (*pfnSymbolData)(intptr_t nRequester, int nSymbol, int nKind);
    bool (*pfnSymbolDataLoaded)(int nSymbol, int nKind);
    bool (*pfnUnderlyingLast)(int nSymbol, float* pfLast);
    // Whether an option symbol is known with its definition; the quote of the listed option of
    // the other kind (1 call, 2 put) of the same expiration (YYYYMMDD) and strike (false: none).
    bool (*pfnOptionKnown)(int nSymbol);
    bool (*pfnPairedQuote)(int nUnderlying, int nExpDate, float fStrike, int nKind, float* pfBid, float* pfAsk);
};
extern KdOptionFeedSource g_KdOptionFeed;

// Change bits a calculation needs: strike, days, underlying, bid, ask.
const int kKdOptionCalcMask = 0x1A3;
// The row's market inputs: the underlying's last, the row's bid and ask into Res[0] and Res[1].
void FillOptionRowMarketInputs(int nUnderlying, tdOptionRow* pRow);
// The row's input change bits since the last call, its copy brought up to date (volatility not
// compared).
int GetOptionInputChanges(tdOptionRow* pRow);
// Values the chain of the three tables through the library: false when it did not run (a table
// or the instance missing, no global block) or the library failed; true otherwise, also when
// nothing had to be computed.
bool KdOptionCalculateChain(CKdOptionCalc* pCalc, int nUnderlying, tdWinTableRec* pCalls, tdWinTableRec* pPuts,
                            tdWinTableRec* pStrikes);
// Values one leg of a spread ticket (its option index, kind, strike and expiration, its copy of
// the option row, which takes the leg's own side's results, and its fitted volatility) through
// the library, the other kind's quote of the same strike beside it. False in the same cases as
// the chain (and for an unknown option or an expiration not above 0); true otherwise.
struct TradeStrategyRec;
bool KdOptionCalculateOption(CKdOptionCalc* pCalc, int nUnderlying, TradeStrategyRec* pLeg);
// Creates (on) or deletes (off) the two timing statistics.
void SetKdOptionTraces(bool bOn);

// A timing statistic: one log line sums up every N samples.
class CHpStat {
public:
    typedef void (*LogFn)(const char* pszFormat, ...);
    CHpStat(const char* pszName, LogFn pfnLog, unsigned nSamples);
    virtual ~CHpStat() {}
    void StartSample();
    void EndSample();
    unsigned Count() const { return m_nCount; }

private:
    const char* m_pszName;
    LogFn m_pfnLog;
    unsigned m_nSamples;
    unsigned m_nCount = 0;
    int64_t m_nFrequency = 1;
    int64_t m_nSpanStart = 0;
    int64_t m_nSampleStart = 0;
    int64_t m_nTotal = 0;
};
// Times one sample of a statistic (nothing without one) until it goes.
class CHpStatScope {
public:
    explicit CHpStatScope(CHpStat* pStat) : m_pStat(pStat)
    {
        if (m_pStat) m_pStat->StartSample();
    }
    virtual ~CHpStatScope()
    {
        if (m_pStat) m_pStat->EndSample();
    }
    CHpStatScope(const CHpStatScope&) = delete;
    CHpStatScope& operator=(const CHpStatScope&) = delete;

private:
    CHpStat* m_pStat;
};
CHpStat* KdOptionChainStat();    // null while the traces are off

#include "options/StrikeBar.h"   // RegisterStrikeBarClass, called at start-up
// Applies a trade-defaults profile to a Spread Trade window.
void ApplySpreadTktDefaults(HWND hWnd, const void* pRecord, bool bSameKindOnly);
#endif
