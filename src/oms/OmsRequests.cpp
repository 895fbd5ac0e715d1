/*
 * Builds the bodies of the OMS requests by writing numbers and texts at fixed byte offsets, then
 * passes them to the connection and returns its result. Functions that take an order or a row
 * return 0 without sending when it is null. The Confirm and Reject wrappers put the user name in
 * capitals and leave the body to their Send counterparts. The staging requests 2321 and 2323 share
 * one block writer and must first pass OrderSendAllowed. Text fields rely on the body having been
 * zeroed beforehand.
 */
#include "oms/OmsRequests.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "links/ConPort.h"
#include "links/LoginRecord.h"
#include "orders/OrderGuard.h"

namespace {

// A text copied with its NUL into its room of a zero-filled body; a longer text is cut so the
// room keeps its NUL.
void PutText(uint8_t* pBody, int nAt, int nRoom, const char* psz) {
    if (!psz) return;
    // The NUL isn't written: it is the zero already there, so the body must be cleared first. A
    // room of 20 takes at most 19 bytes.
    size_t n = strnlen(psz, (size_t)nRoom - 1);
    memcpy(pBody + nAt, psz, n);
}

// memcpy, since a byte buffer promises no alignment for a 32-bit store.
void PutU32(uint8_t* pBody, int nAt, uint32_t v) { memcpy(pBody + nAt, &v, 4); }
void PutU16(uint8_t* pBody, int nAt, uint16_t v) { memcpy(pBody + nAt, &v, 2); }

std::string Upper(const char* psz) {
    std::string s = psz ? psz : "";
    // Changes a to z alone, whatever the locale; other bytes pass unchanged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return s;
}

std::string LoginDomain() { return OmsFieldText(g_LoginRec.Domain); }

int Send(int nType, const uint8_t* pBody, int nLength) { return SendConPortMsg(nType, nLength, pBody, CON_OMS); }

// The short body of server id, client handle and lock value, used for release (2303) and cancel
// confirmation (2305).
int SendIds12(int nType, const COmsOrder* o) {
    if (!o) return 0;
    uint8_t b[12] = {};
    PutU32(b, 0, o->nServerId);
    PutU32(b, 4, o->hHandle);
    PutU32(b, 8, o->Handling.dwLock);
    return Send(nType, b, sizeof b);
}

int SendRejectBody(int nType, int nLength, int nReasonAt, const COmsOrder* o, const char* pszReason,
                   const char* pszDomain, const char* pszAccount, const char* pszUser) {
    if (!o) return 0;
    // Sized for the longer of the two bodies: 2302 has the 128-byte reason at 88 and ends at 216,
    // 2308 has it at 92 and ends at 220. Bytes 8 to 11 stay zero.
    uint8_t b[220] = {};
    PutU32(b, 0, o->nServerId);
    PutU32(b, 4, o->hHandle);
    PutText(b, 12, 20, pszAccount);
    PutText(b, 32, 20, pszDomain);
    PutText(b, 52, 36, pszUser);
    PutText(b, nReasonAt, 128, pszReason);
    return Send(nType, b, nLength);
}

// Null when no order node is found; the cast relies on asking for OMS_KIND_ORDER.
const COmsOrder* RowOrder(const OMSREC* r) {
    return static_cast<const COmsOrder*>(FindOmsNode(r->ipcOrderPtr, OMS_KIND_ORDER));
}

// The staging block of 2321 and the tail of 2323.
void StagingBlock(uint8_t* p, const OMSREC* r, int nOption, bool b2323) {
    // p must point to at least 1537 zeroed bytes, as the last write is at 1536. From 388 on the
    // layout is that of OmsTermsRec.
    std::string t1 = OmsFieldText(r->szAccount), t2 = OmsFieldText(r->szUser);
    std::string dom = LoginDomain();
    PutText(p, 0, 20, dom.c_str());
    PutText(p, 20, 20, t1.c_str());
    // In 2323 the user's room ends at 160, where the client order id goes; in 2321 it may run on
    // to 304.
    PutText(p, 40, b2323 ? 120 : 264, t2.c_str());
    if (b2323) {
        PutText(p, 304, 20, t1.c_str());
        PutText(p, 324, 20, dom.c_str());
        PutText(p, 344, 64, t2.c_str());
        if (const COmsOrder* o = RowOrder(r)) PutText(p, 160, 144, OmsFieldText(o->Names.szClOrdId).c_str());
    }
    PutU32(p, 408, (uint32_t)r->iQuantity);
    p[412] = (uint8_t)r->iOrderType;
    char sz[64];
    // Three decimals: 12.5 becomes "12.500".
    snprintf(sz, sizeof sz, "%3.3f", r->fPrice);
    PutText(p, 413, 20, sz);
    p[433] = (uint8_t)r->iAction;
    // At most 15 bytes, so 449 stays zero and ends the symbol before the time in force at 450.
    memcpy(p + 434, r->szSymbol, strnlen(r->szSymbol, 15));
    p[450] = (uint8_t)r->iTimeInForce;
    if (!b2323) memcpy(p + 616, r->szShortSellCode, strnlen(r->szShortSellCode, 7));
    PutText(p, 634, 12, OmsFieldText(r->szRoute).c_str());
    p[646] = (uint8_t)r->iExpirationType;
    PutText(p, 688, 20, OmsFieldText(r->szCommission).c_str());
    p[708] = (uint8_t)r->iCommissionType;
    if (!b2323) p[742] = (uint8_t)r->iActionRestriction;
    // OmsTermsRec::wKind, 8 for a staged order.
    PutU16(p, 744, 8);
    PutU32(p, 1528, 6144);
    p[1536] = (uint8_t)nOption;
}

} // namespace

int SendOmsSessionHandle(int nSlot) {
    COmsSession* s = CurrentOmsSession();
    if (!s) return 0;
    uint8_t b[4];
    PutU32(b, 0, s->hHandle);
    return SendConPortMsg(2201, 4, b, nSlot);
}

int SendOmsConfirm(const COmsOrder* o, const char* pszDomain, const char* pszAccount, const char* pszUser, int nFlag) {
    if (!o) return 0;
    uint8_t b[92] = {};
    PutU32(b, 0, o->nServerId);
    PutU32(b, 4, o->hHandle);
    PutText(b, 12, 20, pszAccount);
    PutText(b, 32, 20, pszDomain);
    PutText(b, 52, 36, pszUser);
    // Any nonzero flag is sent as 1.
    PutU32(b, 88, nFlag ? 1 : 0);
    return Send(2301, b, sizeof b);
}

int ConfirmOmsOrder(const COmsOrder* o, const char* pszDomain, const char* pszAccount, const char* pszUser, int nFlag) {
    // The temporary capital string lives until the call returns, so its pointer holds for the
    // whole send.
    return SendOmsConfirm(o, pszDomain, pszAccount, Upper(pszUser).c_str(), nFlag);
}

int SendOmsReject(const COmsOrder* o, const char* pszReason, const char* pszDomain, const char* pszAccount,
                  const char* pszUser) {
    return SendRejectBody(2302, 216, 88, o, pszReason, pszDomain, pszAccount, pszUser);
}

int RejectOmsOrder(const COmsOrder* o, const char* pszReason, const char* pszDomain, const char* pszAccount,
                   const char* pszUser) {
    return SendOmsReject(o, pszReason, pszDomain, pszAccount, Upper(pszUser).c_str());
}

int SendOmsRejectCxlRep(const COmsOrder* o, const char* pszReason, const char* pszDomain, const char* pszAccount,
                        const char* pszUser) {
    return SendRejectBody(2308, 220, 92, o, pszReason, pszDomain, pszAccount, pszUser);
}

int RejectOmsCxlRep(const COmsOrder* o, const char* pszReason, const char* pszDomain, const char* pszAccount,
                    const char* pszUser) {
    return SendOmsRejectCxlRep(o, pszReason, pszDomain, pszAccount, Upper(pszUser).c_str());
}

int SendOmsRelease(const COmsOrder* o) { return SendIds12(2303, o); }
int SendOmsConfirmCxl(const COmsOrder* o) { return SendIds12(2305, o); }

int SendOmsCommission(const COmsOrder* o, const char* pszValue, int nType) {
    if (!o) return 0;
    uint8_t b[36] = {};
    PutU32(b, 0, o->nServerId);
    PutU32(b, 4, o->hHandle);
    PutU32(b, 8, o->Handling.dwLock);
    // The number typed (at most 15 characters), as "%0.3f".
    char szTyped[16] = {};
    if (pszValue) memcpy(szTyped, pszValue, strnlen(pszValue, 15));
    char sz[64];
    // Text that doesn't start with a number, or a null value, goes out as "0.000"; "1.25x" becomes
    // "1.250".
    snprintf(sz, sizeof sz, "%0.3f", atof(szTyped));
    PutText(b, 12, 20, sz);
    b[32] = (uint8_t)nType;
    return Send(2307, b, sizeof b);
}

int SendOmsReport(const COmsOrder* o, const COmsDetail* d) {
    if (!o || !d) return 0;
    // When the detail has a counterpart, that one is reported, and the order must change with it
    // so that ids and lock value belong together.
    if (const COmsDetail* c = FindCounterpartDetail(d)) {
        d = c;
        o = c->Order();
    }
    uint8_t b[16] = {};
    PutU32(b, 0, o->nServerId);
    PutU32(b, 4, d->nServerId);
    PutU32(b, 8, o->Handling.dwLock);
    // The handle here is the detail's, not the order's.
    PutU32(b, 12, d->hHandle);
    return Send(2304, b, sizeof b);
}

int SendStagingMsg2321(const OMSREC* r, int nOption) {
    if (!r || !OrderSendAllowed("OMS staging message 2321", r->iQuantity, r->fPrice, 0)) return 0;
    static uint8_t b[OMS_MSG2321_BYTES];
    // The buffer is static, so without this a field left unset would carry over from the previous
    // order.
    memset(b, 0, sizeof b);
    StagingBlock(b, r, nOption, false);
    return Send(2321, b, sizeof b);
}

int SendStagingMsg2323(const OMSREC* r, int nOption) {
    if (!r || !OrderSendAllowed("OMS staging message 2323", r->iQuantity, r->fPrice, 0)) return 0;
    static uint8_t b[OMS_MSG2323_BYTES];
    memset(b, 0, sizeof b);
    // The first 80 bytes follow OmsIdRec: flags at 0, account at 4, domain at 24, order number at
    // 64. The staging block starts right after them.
    PutU32(b, 0, 6144);
    PutText(b, 4, 20, OmsFieldText(r->szAccount).c_str());
    PutText(b, 24, 20, LoginDomain().c_str());
    PutText(b, 44, 20, OmsFieldText(r->szUser).c_str());
    PutU32(b, 64, (uint32_t)r->iOrderNo);
    StagingBlock(b + 80, r, nOption, true);
    return Send(2323, b, sizeof b);
}

int SendStagingMsg2322(const OMSREC* r, int nOption) {
    if (!r) return 0;
    // Unlike 2323, which can go without one, this request needs the row's order, since it takes
    // the client order id from it.
    const COmsOrder* o = r->ipcOrderPtr ? RowOrder(r) : nullptr;
    if (!r->ipcOrderPtr || !o) return 0;
    uint8_t b[OMS_MSG2322_BYTES] = {};
    PutU32(b, 0, 6144);
    PutText(b, 80, 20, LoginDomain().c_str());
    PutText(b, 100, 20, OmsFieldText(r->szAccount).c_str());
    PutText(b, 120, 120, OmsFieldText(r->szUser).c_str());
    PutText(b, 240, 228, OmsFieldText(o->Names.szClOrdId).c_str());
    b[468] = (uint8_t)nOption;
    return Send(2322, b, sizeof b);
}
