// The submit path of the order tickets: SubmitOrderForm runs the fixed chain of checks over a
// filled order form (restricted symbol, sizes, login, route, algorithm parameters, short sale,
// manual time, work order, prices), builds the two confirmation lines, shows the order
// confirmation unless confirmations are off, and hands the order to SendOrder.
// Dependency rule: the order records and send path, the algorithm layouts, the Level II ticket's
// state, the link layer, the feed, the trade defaults and the toolkit; UI thread only.
#ifndef KD_ORDERS_SUBMITORDER_H
#define KD_ORDERS_SUBMITORDER_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "orders/TradeRecords.h"

// 1: the chain reached the sending stage (the order went to SendOrder, or the duplicate-order
// check or Cancel at the confirmation stopped it there); 0: a check or the trader stopped it;
// -1: refused. A confirmed order that SendOrder refuses gives -1. The form is completed in
// place (trade-in account, quote byte, codes, manual time, work order id, a short sale that the
// long position covers becomes a sell).
int SubmitOrderForm(tdOrderFormRec* pForm, HWND hWnd, uint16_t wCaller, bool bOppositeCheck, int nReserved,
                    const char* pszStrategy);

// What the duplicate-order check compares: the order's own fields, every other byte zero.
enum { ORDER_FINGERPRINT_BYTES = 132 };
#pragma pack(push, 1)
struct tdOrderFingerprint {
    char szSymbol[20];          // 0
    uint8_t bAction;            // 20
    uint8_t ab21[3];            // 21
    int32_t nShares;            // 24
    int32_t nShares2;           // 28
    float fPrice;               // 32
    float fStopPrice;           // 36
    float fOffset;              // 40
    uint8_t bOrderType;         // 44
    uint8_t bTypeFlags;         // 45
    uint8_t bPegFlags;          // 46
    uint8_t bTimeInForce;       // 47
    uint8_t bExtended;          // 48
    uint8_t ab49[3];            // 49
    char szAccount[16];         // 52
    char szRoute[8];            // 68
    uint8_t ab76[56];           // 76
};
#pragma pack(pop)
static_assert(sizeof(tdOrderFingerprint) == ORDER_FINGERPRINT_BYTES, "tdOrderFingerprint");
static_assert(offsetof(tdOrderFingerprint, bAction) == 20, "tdOrderFingerprint.bAction");
static_assert(offsetof(tdOrderFingerprint, nShares) == 24, "tdOrderFingerprint.nShares");
static_assert(offsetof(tdOrderFingerprint, nShares2) == 28, "tdOrderFingerprint.nShares2");
static_assert(offsetof(tdOrderFingerprint, fPrice) == 32, "tdOrderFingerprint.fPrice");
static_assert(offsetof(tdOrderFingerprint, fStopPrice) == 36, "tdOrderFingerprint.fStopPrice");
static_assert(offsetof(tdOrderFingerprint, fOffset) == 40, "tdOrderFingerprint.fOffset");
static_assert(offsetof(tdOrderFingerprint, bOrderType) == 44, "tdOrderFingerprint.bOrderType");
static_assert(offsetof(tdOrderFingerprint, bTimeInForce) == 47, "tdOrderFingerprint.bTimeInForce");
static_assert(offsetof(tdOrderFingerprint, szAccount) == 52, "tdOrderFingerprint.szAccount");
static_assert(offsetof(tdOrderFingerprint, szRoute) == 68, "tdOrderFingerprint.szRoute");
void BuildOrderFingerprint(const tdOrderFormRec* pForm, tdOrderFingerprint* pOut);

// The order's type name for the texts: the form's code, limit variants by its flags and offset.
const char* SubmitOrderTypeName(const tdOrderFormRec* pForm);
// The two confirmation lines of a form (128 bytes each); nSymbolIndex gives the price format
// and the description (0 or below: none). The order's confirmation text is kept in
// g_szSysMsgLine1/2 after a submit reached step 17.
void BuildConfirmationLines(const tdOrderFormRec* pForm, int nSymbolIndex, char* pszLine1, char* pszLine2);

// Whether an account may trade: the login account always; another one when the login grants
// trading in other accounts, it is logged in and has its trading flag, and (unless the ignore
// flag is given) a trade-permission word.
bool IsAccountTradable(const char* pszAccount, bool bIgnorePermission);

// The last status balloon ("Sending order..."), program-wide; null when none is open.
extern HWND g_hStatusBalloon;
void DestroyStatusBalloon();
// The status balloon of an order just placed, at the ticket's corner (the order paths open it).
void ShowStatusBalloon(HWND hWnd, const char* pszText);
// While one lives (a sweep's orders), the status balloon is opened only when the last one goes,
// with the text the last order placed gave it (none when a later order closed it).
class StatusBalloonHeld {
public:
    StatusBalloonHeld();
    ~StatusBalloonHeld();
    StatusBalloonHeld(const StatusBalloonHeld&) = delete;
    StatusBalloonHeld& operator=(const StatusBalloonHeld&) = delete;
};
// The box that tells the trader his order was not placed because another modal window kept the
// confirmation from opening.
void ShowConfirmationBlockedBox(HWND hWnd);
// The route remembered for the VASK routes.
extern char g_szLastVaskRoute[8];

// The long position of a symbol (qualifier removed) for the short-sale conversion; the
// portfolio's GetPositionForSymbol unless replaced (null restores it).
typedef int (*PositionForSymbolFn)(const char* pszSymbol);
void SetSubmitPositionSource(PositionForSymbolFn pfn);
// The away-order adjustment view of the "AWAY" route: the frame installs its dialog (shares,
// extension); 0 cancelled. Without one the AWAY route is cancelled.
typedef int (*SubmitAwayDialogFn)(HWND hWnd, long nShares, tdOrderExtRec* pExt);
extern SubmitAwayDialogFn g_pfnSubmitAwayDialog;

// The ticket fields the chain reads from the ticket's window (controls of these ids).
enum {
    SUBMIT_FIELD_LEVEL2 = 101,       // present on a Level II window
    SUBMIT_FIELD_WORK_ORDER = 107,
    SUBMIT_FIELD_SYMBOL = 5157,
    SUBMIT_FIELD_ROUTE = 6283,
    SUBMIT_FIELD_LOCATE_BOX = 6290,
    SUBMIT_FIELD_LOCATE_TEXT = 6291,
    SUBMIT_FIELD_SUBROUTE = 6699,
    SUBMIT_FIELD_MAX_TRIGGER = 7008,
    SUBMIT_FIELD_LOCATE_CODE = 9027,
    SUBMIT_FIELD_MANUAL_TIME_BOX = 9084,
    SUBMIT_FIELD_MANUAL_TIME2_BOX = 9086,
    SUBMIT_FIELD_MANUAL_TIME = 9089,
    SUBMIT_FIELD_SELECTIVE_FIRST = 9141,
    SUBMIT_FIELD_SELECTIVE_LAST = 9149,
};

// The temporary ticket of the Trading menu ("Test Order Ticket"); the window, or null.
HWND OpenTestOrderTicket(HWND hParent);
// Its "Scale..." button: the scale order dialog over the ticket's order.
int OpenScaleOrderFromTicket(HWND hWnd, const tdOrderFormRec* pForm);

#endif
