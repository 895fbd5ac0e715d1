// The main program's wrapper over the record store: every call to KdfCmd goes through here.
// Dependency rule: includes the record store's header and toolkit headers, never window code.
#ifndef KD_LINKS_KDF_H
#define KD_LINKS_KDF_H

#include "KdfApi.h"

// Process-wide header words used for every request.
extern KDF_REC_HEADER g_KdfAccountHdr;
extern KDF_REC_HEADER g_KdfOrderHdr;
extern KDF_REC_HEADER g_KdfDataHdr;
extern KDF_REC_HEADER g_KdfRouteHdr;

// Lets the frame's one-time account and route set-up run once per trading connection.
extern bool g_bAccountSetupDone;
// Set whenever the store's accounts are cleared; the login sequence reads and clears it, so only
// the first login after that sends an account login message.
extern bool g_bKdfFirstLogin;
// The logged-in account's name (the login record's account), read by FindLoginAccountIndex.
extern char g_szLoginAccount[16];

// The 192-byte order-context block of the order pages: the commission and fee settings and the
// day's trade totals (the one instance the portfolio adds to and Trade Summary reads). A reset
// (SetOrderContext) keeps the set selector and the words at 12 and 184.
enum {
    TT_TODAY_BUY = 0x01, TT_TODAY_SELL = 0x02, TT_TODAY_SHORT = 0x04,
    TT_OVERNIGHT_BUY = 0x08, TT_OVERNIGHT_SELL = 0x10, TT_OVERNIGHT_SHORT = 0x20
};
struct tdTradeTotalsRec {
    float fCommissionPerShare;  // 0
    float fFeePerMillion;       // 4
    unsigned char bNetCalc;     // 8: the commission comes from the server
    unsigned char bTodayOnly;   // 9: set selector ("Show Only IntraDay Orders")
    unsigned char ab10[2];      // 10
    int nStanding12;            // 12
    double adToday[3];          // 16: buy, sell, short value of today's fills
    double adOvernight[3];      // 40: the same of overnight orders
    double dCommissionTotal;    // 64
    double dCommissionRunning;  // 72
    unsigned int dwChanged;     // 80: TT_* bits; all set by a reset
    unsigned char bCommissionChanged; // 84
    unsigned char ab85[3];      // 85
    int nLastOrderId;           // 88: the last order written
    int nLastBatchOrderId;      // 92: the last new order that has a batch number
    unsigned char abRest96[88]; // 96
    int nStanding184;           // 184
    unsigned char ab188[4];     // 188
};
typedef tdTradeTotalsRec NetCalcBlock;
static_assert(sizeof(tdTradeTotalsRec) == 192, "tdTradeTotalsRec");
static_assert(offsetof(tdTradeTotalsRec, bNetCalc) == 8, "tdTradeTotalsRec.bNetCalc");
static_assert(offsetof(tdTradeTotalsRec, bTodayOnly) == 9, "tdTradeTotalsRec.bTodayOnly");
static_assert(offsetof(tdTradeTotalsRec, nStanding12) == 12, "tdTradeTotalsRec.nStanding12");
static_assert(offsetof(tdTradeTotalsRec, adToday) == 16, "tdTradeTotalsRec.adToday");
static_assert(offsetof(tdTradeTotalsRec, adOvernight) == 40, "tdTradeTotalsRec.adOvernight");
static_assert(offsetof(tdTradeTotalsRec, dCommissionTotal) == 64, "tdTradeTotalsRec.dCommissionTotal");
static_assert(offsetof(tdTradeTotalsRec, dCommissionRunning) == 72, "tdTradeTotalsRec.dCommissionRunning");
static_assert(offsetof(tdTradeTotalsRec, dwChanged) == 80, "tdTradeTotalsRec.dwChanged");
static_assert(offsetof(tdTradeTotalsRec, bCommissionChanged) == 84, "tdTradeTotalsRec.bCommissionChanged");
static_assert(offsetof(tdTradeTotalsRec, nLastOrderId) == 88, "tdTradeTotalsRec.nLastOrderId");
static_assert(offsetof(tdTradeTotalsRec, nLastBatchOrderId) == 92, "tdTradeTotalsRec.nLastBatchOrderId");
static_assert(offsetof(tdTradeTotalsRec, nStanding184) == 184, "tdTradeTotalsRec.nStanding184");
extern NetCalcBlock g_NetCalcBlock;

// The store's entry point; tests may point it at another implementation before first use.
extern PFN_KdfCmd g_pfnKdfCmd;

class Kdf {
public:
    Kdf() { KdfInit(); }
    void KdfInit();

    int CheckKdfApiVersion();
    int PublishKdfEvent(KDF_TASK* pEvent);
    int InsertTask(int nKind, int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2,
                   bool bReplay);
    int DeleteTask(int nKind, int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2);
    int DeleteOwnerTasks(HWND hWnd);

    int GetOrderRec(int nOrderId, KDF_ORDER_REC* pRec);
    int FindOrderId(const char* pszOrderNo);
    int WriteOrderRec(int nOrderId, KDF_ORDER_REC* pRec);
    int NewChildOrder(int nChildId, KDF_ORDER_REC* pRec);
    int ResolveChildLinks(int nParentId, KDF_ORDER_REC* pRec);
    int GetOrderCount();

    int AddString(int nPool, const char* pszText, const char** ppField);
    const char* GetAlgoData(const char* pszOrderNo);
    const char* ReadStrategy(const char* pszOrderNo);
    int SetAlgoData(const char* pszOrderNo, const char* pszText);
    int SetStrategy(const char* pszOrderNo, const char* pszText);
    bool AddUniqueString(const char* pszText);

    int GetAccountId(const char* pszName, const char* pszDomain, bool bAdd);
    int GetAccountRec(int nAccountId, KDF_ACCOUNT_REC* pRec);
    int GetAccountRecByName(const char* pszName, KDF_ACCOUNT_REC* pRec);
    int SetAccountRec(int nAccountId, KDF_ACCOUNT_REC* pRec);
    int FindAccountRec(int nAccountId);
    int FindAccountId(const char* pszName);
    int ClearAccountLoginFlags(const char* pszName);
    int FindLoginAccountIndex();
    int GetAccountCount();

    int AddRouteRec(int nAccountId, KDF_ROUTE_REC* pRec);
    int GetRouteRec(int nAccountId, KDF_ROUTE_REC* pRec, int n);
    int AddRoute(int nAccountId, void* pEntry);
    int GetRoute(int nAccountId, void* pBuffer, int n);

    int ClearKdfAccounts(int nSlot);
    int ResetKdfStore(int nSlot);
    int KdfCleanup(int a, int b);
    int KdfNop(int a, int b);
    int SetOrderContext(float fCommissionPerShare, float fFeePerMillion, int bNetCalc);

private:
    char m_szAccount[16]; // cached account name, at most 15 characters
    int m_nAccountId;     // cached account id
};

// The program-wide wrapper object.
extern Kdf g_Kdf;

// Size of one route-table entry kept as an account's data block.
enum { KDF_ROUTE_ENTRY_BYTES = 4292 };

#endif
