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

// The 192-byte net calculation block of the order pages.
struct NetCalcBlock {
    float fCommissionPerShare; // 0
    float fFeePerMillion;      // 4
    unsigned char bNetCalc;    // 8
    unsigned char abRest[183]; // 9
};
static_assert(sizeof(NetCalcBlock) == 192, "NetCalcBlock");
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
