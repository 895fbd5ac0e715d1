// KdfApi: the front end's in-process record store, reached through the one export KdfCmd.
// Dependency rule: this header and the library include only the C runtime and <windows.h>
// (for HWND and SendMessage); nothing of the main program, ever.
//
// Every record here is laid out for a 32-bit process (pointers, callbacks and window handles
// are 4 bytes). The main program, the store and the tests all read these fields by name.
#ifndef KDFAPI_H
#define KDFAPI_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#ifdef KDFAPI_BUILD
#define KDFAPI_EXPORT __declspec(dllexport)
#else
#define KDFAPI_EXPORT __declspec(dllimport)
#endif

#define KDF_VERSION_TEXT "1.000 09/09/2011"
#define KDF_VERSION_BYTES 17 // the text and its terminating zero

// Result codes.
enum {
    KDF_ERR_NOT_FOUND = -1,
    KDF_ERR_SIZE = -2,
    KDF_ERR_STATE = -4,
    KDF_ERR_NO_MEMORY = -5,
    KDF_ERR_ELEMENT_SIZE = -6,
    KDF_ERR_INDEX = -7,
    KDF_ERR_ARG = -8,
    KDF_ERR_NOT_INIT = -10,
    KDF_ERR_FAIL = 0x40000000
};

// Command codes of KdfCmd.
enum {
    KDFC_SUBSCRIBE = 1,
    KDFC_UNSUBSCRIBE = 2,
    KDFC_PUBLISH = 3,
    KDFC_NOP = 4,
    KDFC_HANDSHAKE = 5,
    KDFC_UNSUBSCRIBE_OWNER = 6,
    KDFC_GET_ORDER = 7,
    KDFC_WRITE_ORDER = 8,
    KDFC_CLEAR_ORDERS = 9,
    KDFC_CLEANUP = 10,
    KDFC_INTERN_STRING = 11,
    KDFC_ADD_DATA = 13,
    KDFC_FIND_ACCOUNT = 14,
    KDFC_GET_ACCOUNT = 15,
    KDFC_GET_TEXT_A = 16,
    KDFC_GET_DATA = 17,
    KDFC_GET_TEXT_B = 18,
    KDFC_ADD_UNIQUE = 19,
    KDFC_CLEAR_UNIQUE = 20,
    KDFC_CLEAR_TEXTS = 22,
    KDFC_SET_ACCOUNT = 23,
    KDFC_SET_TEXT_A = 24,
    KDFC_SET_TEXT_B = 25,
    KDFC_ADD_ROUTE = 26,
    KDFC_GET_ROUTE = 27,
    KDFC_RESOLVE_LINKS = 28,
    KDFC_NEW_CHILD_ORDER = 29,
    KDFC_READ_FAMILY = 30,
    KDFC_GET_ORDER_COUNT = 31,
    KDFC_CLEAR_ACCOUNTS = 33,
    KDFC_GET_ACCOUNT_COUNT = 34
};

// Record kinds of the header.
enum { KDF_KIND_ORDER = 1, KDF_KIND_ACCOUNT = 2, KDF_KIND_DATA = 3, KDF_KIND_ROUTE = 5 };

// String pools (KDFC_INTERN_STRING and the string fields of stored records).
enum {
    IDF_P_ACCOUNT = 1,
    IDF_P_DOMAIN = 2,
    IDF_P_USER = 3,
    IDF_P_PREF_MMID = 4,
    IDF_P_PREF_ECN = 5,
    IDF_P_ECN_ID = 6,
    IDF_P_MMORDER_ID = 7,
    IDF_P_STRATEGY = 8,
    IDF_P_PARENT_ORDERNO = 9,
    IDF_P_COMPLEX_ORDERNO = 10,
    IDF_P_SHORT_EXEMPT_TEXT = 11,
    IDF_P_ACTION = 12,
    IDF_P_VASK_MODE = 13,
    IDF_P_VASK_START_TIME = 14,
    IDF_P_PAGE_TEXT = 15,
    IDF_P_ACCT_TYPE = 16,
    IDF_P_ORDER_STATUS = 17,
    IDF_P_ORDER_TYPE = 18,
    IDF_P_ORDER_PARENT_ID = 19,
    IDF_P_ORDER_COMPLEX_ID = 20,
    IDF_P_ALGO_DATA = 21,
    IDF_P_SYMBOL = 23,
    IDF_P_SYMBOL_DESC = 24,
    IDF_P_CURRENCY = 25,
    IDF_P_MASTER_LEG = 26,
    IDF_P_LINK_ORDERNO = 27,
    IDF_P_POOL_COUNT = 31
};

// The first 4 bytes of every record that crosses the boundary.
typedef struct KDF_REC_HEADER {
    uint8_t kind;    // KDF_KIND_*
    uint8_t version; // always 1
    uint16_t size;   // record size minus this header
} KDF_REC_HEADER;

// Store flag bit of KDF_ORDER_REC.bStoreFlags: the lookup that returned the record created it.
#define KDF_ORDER_NEW 0x01

// One order (kind 1, 488 bytes). Fields named tradeN are copied by the main program from the
// 800-byte trade record at offset N; the store interprets only the header, the key, the
// order-number text, the new bit, the family links and the string fields it empties.
typedef struct KDF_ORDER_REC {
    KDF_REC_HEADER hdr;           // {1, 1, 484}
    int32_t nSymbolIndex;         // 4
    int32_t nOrderId;             // 8: the record's own store id
    int32_t nNewFlag;             // 12: main program, 1 when the preceding lookup created it
    int32_t nKeyLow;              // 16: number at the start of the order-number text
    int32_t nKeyHigh;             // 20: number from the tenth character of the text
    int32_t nParentId;            // 24: trade +108
    int32_t nStatusCode;          // 28: trade +157
    int32_t nShares;              // 32: trade +112
    int32_t nDisplayShares;       // 36: trade +116
    int32_t nPriceFormat;         // 40: trade +120
    float fPrice;                 // 44: trade +124
    int32_t nTrade792;            // 48
    int32_t nTrade796;            // 52
    float fStopPrice;             // 56: trade +128
    float fOffset;                // 60: trade +136
    int32_t nAccountTypeCode;     // 64: trade +152, 0 margin, 1 cash
    int32_t nAction;              // 68: trade +153, 1 buy, 2 sell, 3 short
    int32_t nType;                // 72: trade +154
    int32_t nComputed76;          // 76
    int32_t nTrade160;            // 80
    int32_t nTrade162;            // 84
    int32_t anTrade244[5];        // 88: trade +244, +248, +252, +256, +264
    int32_t nTrade260;            // 108
    double dTrade296;             // 112
    double dTrade312;             // 120
    int32_t nTrade308;            // 128
    int32_t nTrade268;            // 132
    double adTrade272[6];         // 136: trade +272, +280, +288, +328, +344, +376
    float fTrade352;              // 184
    int32_t nTrade359Bit7;        // 188: 1 or 2
    int32_t nTrade360;            // 192
    const char* pszOrderComplexId; // 196: pool IDF_P_ORDER_COMPLEX_ID
    const char* pszOrderParentId;  // 200: pool IDF_P_ORDER_PARENT_ID
    int32_t nReserved204;         // 204
    int32_t nTrade404;            // 208
    const char* pszAction;        // 212: pool IDF_P_ACTION
    const char* pszOrderStatus;   // 216: pool IDF_P_ORDER_STATUS
    const char* pszOrderType;     // 220: pool IDF_P_ORDER_TYPE
    char szTrade172[9];           // 224
    char szOrderNo[20];           // 233: the store's lookup key
    uint8_t abSelectiveRoutes[24]; // 253: trade +579
    uint8_t abReserved277[3];     // 277
    const char* pszUser;          // 280: pool IDF_P_USER
    const char* pszAccount;       // 284: pool IDF_P_ACCOUNT
    const char* pszDomain;        // 288: pool IDF_P_DOMAIN
    const char* pszPrefEcn;       // 292: pool IDF_P_PREF_ECN
    const char* pszPrefMmid;      // 296: pool IDF_P_PREF_MMID
    const char* pszEcnId;         // 300: pool IDF_P_ECN_ID
    const char* pszAcctType;      // 304: pool IDF_P_ACCT_TYPE
    int32_t nTrade163;            // 308
    const char* pszMmOrderId;     // 312: pool IDF_P_MMORDER_ID
    const char* pszText316;       // 316
    const char* pszComplexOrderNo; // 320: pool IDF_P_COMPLEX_ORDERNO
    const char* pszParentOrderNo; // 324: pool IDF_P_PARENT_ORDERNO; a child names its parent
    const char* pszShortExemptText; // 328: pool IDF_P_SHORT_EXEMPT_TEXT
    char cRoutedFlag;             // 332: 'A', 'R' or 0
    char cCancelFlag;             // 333: 'C' or 0
    char cYesFlag;                // 334: 'Y' or 0
    char cReserved335;            // 335
    int32_t anTrade536[3];        // 336: trade +536, +540, +544
    int32_t nTrade549;            // 348
    int32_t nTrade660;            // 352
    int32_t nTrade701;            // 356
    const char* pszAlgoData;      // 360: pool IDF_P_ALGO_DATA
    const char* pszVaskMode;      // 364: pool IDF_P_VASK_MODE
    const char* pszVaskStartTime; // 368: pool IDF_P_VASK_START_TIME
    uint8_t bOrderFlags;          // 372: KDF_OF_*
    uint8_t bOrderFlags2;         // 373: KDF_OF2_*
    uint8_t abReserved374[2];     // 374
    uint8_t bTrade158;            // 376
    uint8_t bTrade241;            // 377
    uint8_t bTrade388;            // 378
    uint8_t bTrade391;            // 379: bit 0x1 only
    uint8_t bTrade402;            // 380
    uint8_t abReserved381[3];     // 381
    uint8_t bRouteFlags;          // 384: KDF_RF_*
    uint8_t abReserved385[7];     // 385
    uint8_t bStoreFlags;          // 392: KDF_ORDER_NEW
    uint8_t abReserved393[3];     // 393
    int32_t nDelta260;            // 396: change of trade +260 since the previous write
    int32_t nDelta268;            // 400: change of trade +268
    int32_t nReserved404;         // 404
    double dDelta296;             // 408: change of trade +296
    double dDelta328;             // 416: change of trade +328
    double dCommission;           // 424: the main program's commission of the executions
    double dTradedValue;          // 432: executed shares x average price x multiplier
    double dFee;                  // 440: exchange fee of a sale or short
    uint8_t abReserved448[12];    // 448
    const char* pszMasterLeg;     // 460: pool IDF_P_MASTER_LEG
    int32_t nFamilyLink1;         // 464: parent: first child; child: parent
    int32_t nFamilyLink2;         // 468: parent: last child; child: next sibling
    uint8_t abReserved472[4];     // 472
    uint8_t bPairMarks;           // 476: KDF_PM_*
    uint8_t abReserved477[3];     // 477
    const char* pszLinkOrderNo;   // 480: pool IDF_P_LINK_ORDERNO
    uint8_t abReserved484[4];     // 484
} KDF_ORDER_REC;

// Main program flag bits of KDF_ORDER_REC.bOrderFlags (372).
enum {
    KDF_OF_OVERNIGHT = 0x01,      // the order number's date differs from the session's
    KDF_OF_TIF_1 = 0x02,          // time in force code 1
    KDF_OF_EXTENDED = 0x04,       // extended-hours byte set
    KDF_OF_TIF_2 = 0x08,          // time in force code 2
    KDF_OF_DISPLAY_ALL = 0x10,    // display shares given as -1
    KDF_OF_FORMAT_ARGS = 0x20,    // the price text takes the two extra format words
    KDF_OF_REPLACED = 0x40,       // cancel/replace count above 0
    KDF_OF_STOP_1 = 0x80          // field 80 is 1
};
// ... of bOrderFlags2 (373).
enum { KDF_OF2_STOP_2 = 0x01, KDF_OF2_DONE = 0x02, KDF_OF2_REAL_COMMISSION = 0x04 };
// ... of bRouteFlags (384).
enum { KDF_RF_VASK = 0x01, KDF_RF_TORV = 0x02, KDF_RF_ALGO_TIME_8 = 0x04 };
// ... of bPairMarks (476).
enum { KDF_PM_MARKED = 0x01, KDF_PM_PAIR = 0x02, KDF_PM_COMPLEX = 0x04 };

// One trading account (kind 2, 64 bytes). The store-owned lists are opaque to callers, who copy
// them out and back unchanged.
typedef struct KDF_ACCOUNT_REC {
    KDF_REC_HEADER hdr;           // {2, 1, 60}
    const char* pszName;          // 4: pool IDF_P_ACCOUNT; the lookup key
    const char* pszDomain;        // 8: pool IDF_P_DOMAIN
    int32_t nPermissions;         // 12: 0x20 account override, 0x2000 no MMID preference
    void* pDataBlocks;            // 16: store list of data block ids
    void* pRouteRecs;             // 20: store list of KDF_ROUTE_REC
    uint8_t abZero24[8];          // 24
    void* pList32;                // 32: store list, filled by no command
    void* pList36;                // 36
    void* pList40;                // 40
    const char* pszEmpty44;       // 44: shared empty string
    const char* pszEmpty48;       // 48: shared empty string
    int32_t nTradingSlot;         // 52: 10 or 9
    uint8_t abMain56[7];          // 56: main program's, zero on creation
    uint8_t bAccountFlags;        // 63: 0x02 reload allowed, 0x10 written by the login, ...
} KDF_ACCOUNT_REC;

// Account flag bits of KDF_ACCOUNT_REC.bAccountFlags.
#define KDF_ACCT_RELOAD 0x02
#define KDF_ACCT_LOGIN 0x10

// One route code record of an account (kind 5, 116 bytes); the payload is the caller's.
typedef struct KDF_ROUTE_REC {
    KDF_REC_HEADER hdr;           // {5, 1, 112}
    int32_t nAccountId;           // 4
    uint8_t abPayload[108];       // 8: one 108-byte code record of the account database
} KDF_ROUTE_REC;

// A data block request (kind 3, 16 bytes).
typedef struct KDF_DATA_REC {
    KDF_REC_HEADER hdr;           // {3, 1, 12}
    int32_t nAccountId;           // 4
    int32_t nSize;                // 8: block size in bytes
    void* pBlock;                 // 12: the caller's block or receiving buffer
} KDF_DATA_REC;

typedef struct KDF_TASK KDF_TASK;
// A subscriber's callback; its result is ignored.
typedef int(__cdecl* KDF_CALLBACK)(KDF_TASK* pTask);

// Chain head bits of KDF_TASK.nKind.
#define KDF_TASK_HEAD 0x80000000u
#define KDF_TASK_DIRTY 0x40000000u
// The message a window subscriber receives (WM_USER), wParam 0, lParam the task copy.
#define KDF_TASK_MSG 1024

// Subscription request, subscription, chain head, event and delivered copy (32 bytes).
struct KDF_TASK {
    int32_t nKind;                // 0: kind; a head carries KDF_TASK_HEAD (and _DIRTY)
    int32_t nKey;                 // 4: key (order id for kind 1; 0 for every order)
    void* pData;                  // 8: request: replay asked; event/copy: the record
    KDF_CALLBACK pfnCallback;     // 12
    HWND hWnd;                    // 16: subscriber window, or the event's window filter
    int32_t nUser1;               // 20
    int32_t nUser2;               // 24: in a head, the first subscription id
    int32_t nNext;                // 28: next id; in a head, the last subscription id
};

// A string request (32 bytes, no header).
typedef struct KDF_TEXT_REQ {
    int32_t nReserved0;           // 0
    int32_t nPool;                // 4: pool number, 1 to 31
    const char* pszText;          // 8: text to intern or set; receives a stored text
    int32_t anReserved12[2];      // 12
    void* pTarget;                // 20: field address (11) or order-number text (16, 18, 24, 25)
    int32_t anReserved24[2];      // 24
} KDF_TEXT_REQ;

#define KDF_ASSERT_OFFSET(T, f, o) static_assert(offsetof(T, f) == (o), #T "." #f)
static_assert(sizeof(void*) == 4, "the record layouts are those of a 32-bit process");
static_assert(sizeof(KDF_REC_HEADER) == 4, "KDF_REC_HEADER");
static_assert(sizeof(KDF_ORDER_REC) == 488, "KDF_ORDER_REC");
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nSymbolIndex, 4);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nOrderId, 8);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nNewFlag, 12);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nKeyLow, 16);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nKeyHigh, 20);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nParentId, 24);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, fPrice, 44);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, anTrade244, 88);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nTrade260, 108);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, dTrade296, 112);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, adTrade272, 136);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, fTrade352, 184);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nTrade360, 192);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszOrderComplexId, 196);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszOrderParentId, 200);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nTrade404, 208);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszAction, 212);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszOrderType, 220);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, szTrade172, 224);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, szOrderNo, 233);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszUser, 280);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszAccount, 284);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszAcctType, 304);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nTrade163, 308);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszMmOrderId, 312);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszText316, 316);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszComplexOrderNo, 320);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszParentOrderNo, 324);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszShortExemptText, 328);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, cRoutedFlag, 332);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, anTrade536, 336);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nTrade701, 356);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszAlgoData, 360);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszVaskStartTime, 368);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, abSelectiveRoutes, 253);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bOrderFlags, 372);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bOrderFlags2, 373);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bTrade158, 376);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bTrade241, 377);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bTrade388, 378);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bTrade391, 379);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bTrade402, 380);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bRouteFlags, 384);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, dCommission, 424);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, dTradedValue, 432);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, dFee, 440);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bPairMarks, 476);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, bStoreFlags, 392);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nDelta260, 396);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nDelta268, 400);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, dDelta296, 408);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, dDelta328, 416);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszMasterLeg, 460);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nFamilyLink1, 464);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, nFamilyLink2, 468);
KDF_ASSERT_OFFSET(KDF_ORDER_REC, pszLinkOrderNo, 480);
static_assert(sizeof(KDF_ACCOUNT_REC) == 64, "KDF_ACCOUNT_REC");
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pszName, 4);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pszDomain, 8);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, nPermissions, 12);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pDataBlocks, 16);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pRouteRecs, 20);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pList32, 32);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pList36, 36);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pList40, 40);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pszEmpty44, 44);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, pszEmpty48, 48);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, nTradingSlot, 52);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, abMain56, 56);
KDF_ASSERT_OFFSET(KDF_ACCOUNT_REC, bAccountFlags, 63);
static_assert(sizeof(KDF_ROUTE_REC) == 116, "KDF_ROUTE_REC");
KDF_ASSERT_OFFSET(KDF_ROUTE_REC, nAccountId, 4);
KDF_ASSERT_OFFSET(KDF_ROUTE_REC, abPayload, 8);
static_assert(sizeof(KDF_DATA_REC) == 16, "KDF_DATA_REC");
KDF_ASSERT_OFFSET(KDF_DATA_REC, nAccountId, 4);
KDF_ASSERT_OFFSET(KDF_DATA_REC, nSize, 8);
KDF_ASSERT_OFFSET(KDF_DATA_REC, pBlock, 12);
static_assert(sizeof(KDF_TASK) == 32, "KDF_TASK");
KDF_ASSERT_OFFSET(KDF_TASK, nKey, 4);
KDF_ASSERT_OFFSET(KDF_TASK, pData, 8);
KDF_ASSERT_OFFSET(KDF_TASK, pfnCallback, 12);
KDF_ASSERT_OFFSET(KDF_TASK, hWnd, 16);
KDF_ASSERT_OFFSET(KDF_TASK, nUser1, 20);
KDF_ASSERT_OFFSET(KDF_TASK, nUser2, 24);
KDF_ASSERT_OFFSET(KDF_TASK, nNext, 28);
static_assert(sizeof(KDF_TEXT_REQ) == 32, "KDF_TEXT_REQ");
KDF_ASSERT_OFFSET(KDF_TEXT_REQ, nPool, 4);
KDF_ASSERT_OFFSET(KDF_TEXT_REQ, pszText, 8);
KDF_ASSERT_OFFSET(KDF_TEXT_REQ, pTarget, 20);

#ifdef __cplusplus
extern "C" {
#endif
// The one entry point: a command code, an index (most commands read it as signed) and a
// pointer to the caller's record (a text for KDFC_ADD_UNIQUE). cdecl, exported undecorated.
KDFAPI_EXPORT int __cdecl KdfCmd(int type, unsigned int index, long arg);
typedef int(__cdecl* PFN_KdfCmd)(int type, unsigned int index, long arg);
#ifdef __cplusplus
}
#endif

#endif
