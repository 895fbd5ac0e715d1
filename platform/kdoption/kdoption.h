// KdOption.dll: the option analytics engine. It values a whole option chain of one underlying
// from the options' bid and ask and from analytics data texts the server sends, and answers
// theoretical values, greeks, implied volatilities at bid and ask and a fitted volatility per
// strike.
//
// Our engine (the texts are ours): every data text is "key=value" pairs separated by ';' or line
// ends, unknown keys ignored. Keys: "rate" (a fraction per year), "dividend" (cash amount),
// "divdays" (calendar days to it), "vol" (percent, the volatility where no implied one can be
// found) and "today" (YYYYMMDD, the day the days to expiration count from; the system date
// otherwise). A symbol's blocks override the global block. Per expiration, a least-squares
// quadratic in ln(K/S) through the options' mid implied volatilities gives the fitted volatility,
// at which every option is valued with the program's own Black-Scholes model.
//
// Rules callers rely on: a load leaves its block with the caller, who frees it with freeData; a
// block handed to an instance is never freed by it; getResults fills all 17 values for every
// ordinal below the count of setOptionCount, in the order of the addOption calls.
// Dependency rule: the C runtime and the option model only.
#ifndef KD_PLATFORM_KDOPTION_H
#define KD_PLATFORM_KDOPTION_H

#ifdef KDOPTION_BUILD
#define KDOPTION_API __declspec(dllexport)
#else
#define KDOPTION_API __declspec(dllimport)
#endif

typedef void (*KdOptionLogFn)(const char* pszFormat, ...);

class KdOptionImpl {
public:
    KDOPTION_API static void getKdOptionVersion(char* pszBuf, int cch);
    KDOPTION_API static void getVersion(char* pszBuf, int cch);
    KDOPTION_API static bool initialize(KdOptionLogFn pfnLog);
    KDOPTION_API static KdOptionImpl* createInstance(KdOptionLogFn pfnLog);
    KDOPTION_API static void freeInstance(KdOptionImpl*& pInstance);
    KDOPTION_API static void freeData(void*& pBlock);
    KDOPTION_API static void setPerformanceTraces(bool bOn);

    // The operation table: the program calls these by position, so their order is fixed.
    virtual void setGlobalData(void* pBlock) = 0;
    virtual void setSymbolData(void* pBlock) = 0;
    virtual void setSymbolData2(void* pBlock) = 0;
    virtual void setExtraData(void* p) = 0;
    virtual void setUnderlyingPrice(double dPrice) = 0;
    virtual bool loadGlobalData(const char* pszText, void*& pBlock) = 0;
    virtual bool loadSymbolData(const char* pszText, void*& pBlock) = 0;
    virtual bool loadSymbolData2(const char* pszText, void*& pBlock) = 0;
    virtual void setOptionCount(int nCount) = 0;
    virtual void addOption(const char* pszExpiration, double dStrike, const char* pszStyle, double dCallBid,
                           double dCallAsk, double dPutBid, double dPutAsk) = 0;
    virtual void unused10() = 0;
    virtual bool calculate(bool bFlag) = 0;
    virtual void getResults(int nOrdinal, double* pCallValue, double* pPutValue, double* pCallDelta,
                            double* pPutDelta, double* pCallGamma, double* pPutGamma, double* pCallTheta,
                            double* pPutTheta, double* pCallVega, double* pPutVega, double* pCallRho,
                            double* pPutRho, double* pCallIvBid, double* pCallIvAsk, double* pPutIvBid,
                            double* pPutIvAsk, double* pFittedVol) = 0;

protected:
    // Instances end through freeInstance only: the table holds no destructor slot.
    ~KdOptionImpl() {}
};

// Test exports of our engine: a block keeps the text it was loaded from.
extern "C" {
KDOPTION_API const char* KdOptionDataText(const void* pBlock);  // null for none
KDOPTION_API int KdOptionDataKind(const void* pBlock);          // KDOPT_*, 0 for none
KDOPTION_API int KdOptionBlocksAlive();
}
enum { KDOPT_SYMBOL_DATA = 1, KDOPT_SYMBOL_DATA2 = 2, KDOPT_GLOBAL_DATA = 3 };

#endif
