// The status of a held order, moved by its released execution details the way an order
// manager moves it with FIX execution types, and the open and remaining quantities over parent
// and child orders that the child-order check reads.
#include <stdlib.h>
#include <string.h>

#include <string>

#include "oms/OmsBook.h"

namespace {


// The test for zero comes first because strchr also finds the terminator, so an unset status would
// otherwise count as working.
bool IsWorkingCode(char c) { return c && strchr("015679ADE", c) != nullptr; }

// Two codes compare equal when they fall in the same group: '1' and '3' give 1, while '2', '4',
// '5' and '6' give 2. Any other code gets a number of its own from 256 up, so it matches only
// itself.
int SideGroup(char c) {
    if (c == '1' || c == '3') return 1;
    if (c == '2' || c == '4' || c == '5' || c == '6') return 2;
    return 256 + (unsigned char)c;
}

// An unset status passes too; what is refused is a pending new, cancel or replace.
bool NotACancelCode(char c) { return c != 'A' && c != '6' && c != 'E'; }

void CopyStatus(OmsMessageRec& copy, const OmsStatusRec* s) { copy.Status = *s; }

// With nothing executed the status stays as it was. For q 100, 40 executed gives '1' and 100 gives
// '2'.
void StatusFromExecuted(OmsStatusRec& cs, int32_t q) {
    if (cs.nExecuted > 0) cs.cStatus = cs.nExecuted >= q ? '2' : '1';
}

// The order becomes findable under its names with another client order id; the old key stays.
void AddNamesKey(COmsOrder* o, const std::string& clOrdId) {
    std::string cur = OmsOrderNamesKey(o->Names);
    std::string key = OmsOrderNamesKey(o->Names, clOrdId.c_str());
    // A list takes the new key only where the current key already leads to this very order; other
    // lists stay unchanged.
    for (COmsList* l : {&o->pSection->Orders, &o->pSection->AllOrders})
        if (l->FindText(cur) == o) l->AddTextKey(key, o);
}

const OmsStatusRec& ChildStatus(const COmsOrder* c, bool bChildExecuted) {
    return bChildExecuted ? c->Executed : c->Reported;
}

// The order's extension handler: it accepts every call.
int CallExtensionHandler(COmsOrder*, COmsDetail*) { return 1; }

} // namespace

// Reads the Executed status even while the caller is updating Reported.
bool IsWorkingOrder(const COmsOrder* o) { return o && IsWorkingCode(o->Executed.cStatus); }

// A child's remainder comes from its own numbers, a parent's from what its children have taken: a
// parent of 1000 whose children hold 300 open and 200 executed has 500 left. The result is not
// stopped at zero.
void UpdateRemainingQuantity(COmsOrder* o, OmsStatusRec* s, bool bChildExecuted) {
    if (o->pParentOrder) {
        s->RemainingQty = s->nOrderQty - s->nOpenQty - s->nExecuted;
        return;
    }
    int32_t n = s->nOrderQty;
    for (COmsNode* c : o->Children.Items()) {
        const OmsStatusRec& cs = ChildStatus(static_cast<COmsOrder*>(c), bChildExecuted);
        n -= cs.nOpenQty + cs.nExecuted;
    }
    s->RemainingQty = n;
}

// A child sets its own open quantity, then recurses upwards until the order without a parent sums
// its children. Each step up stays in the matching record, Executed or Reported.
void UpdateOpenQuantities(COmsOrder* o, OmsStatusRec* s, bool bChildExecuted) {
    if (o->pParentOrder) {
        s->nOpenQty = IsWorkingOrder(o) ? s->nOrderQty - s->nExecuted : 0;
        UpdateRemainingQuantity(o, s, bChildExecuted);
        COmsOrder* p = o->pParentOrder;
        UpdateOpenQuantities(p, bChildExecuted ? &p->Executed : &p->Reported, bChildExecuted);
        return;
    }
    int32_t n = 0;
    for (COmsNode* c : o->Children.Items()) n += ChildStatus(static_cast<COmsOrder*>(c), bChildExecuted).nOpenQty;
    s->nOpenQty = n;
    UpdateRemainingQuantity(o, s, bChildExecuted);
}

// A fill in the order's own side group adds, one in another group takes back. 100 at 10 and then
// 50 at 13 give a total of 1650 and an average of 11.
void ApplyFill(COmsOrder* o, OmsStatusRec* s, OmsMessageRec* copy, bool bUpdateCopy, bool bChildExecuted) {
    int32_t n = copy->nFillQty;
    double p = atof(OmsFieldText(copy->szFillPrice).c_str());
    if (SideGroup(copy->cSide) == SideGroup(o->Terms.cSide)) {
        s->nExecuted += n;
        s->dTotal += p * n;
        s->nLeaves -= n;
    } else {
        s->nExecuted -= n;
        s->dTotal -= p * n;
        s->nLeaves += n;
    }
    if (n != 0 && o->pParentOrder) UpdateOpenQuantities(o, s, bChildExecuted);
    // Back at zero executed, the last average stays, which also avoids a division by zero.
    if (s->nExecuted != 0) s->dAverage = s->dTotal / s->nExecuted;
    // The listed codes are the working ones plus '2', so a late fill on a cancelled or rejected
    // order moves its quantities but not its status.
    if (s->nExecuted > 0 && s->cStatus && strchr("012569ADE7", s->cStatus)) {
        s->cStatus = s->nExecuted < s->nOrderQty ? '1' : '2';
        if (s->cCancelStatus == 'A') s->cCancelStatus = 0;
        if (bUpdateCopy) {
            copy->Status = *s;
            if (copy->cExecType == '1' || copy->cExecType == '2') {
                copy->cExecType = s->cStatus;
                copy->bStatus = s->cStatus == '1' ? 1 : 2;
            }
        }
    }
}

// The running status is in s, while copy.Status becomes its picture as of this detail; the two
// differ while a replace is pending. Without an execution type, the message kind decides between
// new order, cancel request and replace request.
void ApplyDetailToStatus(COmsOrder* o, OmsStatusRec* s, COmsDetail* d, bool bCallExt, bool bChildExecuted) {
    OmsMessageRec copy = d->Msg;
    const int32_t q = copy.nOrderQty;
    switch (copy.cExecType) {
    case 0:
        if (copy.cKind == 'D') {
            s->dAverage = 0;
            s->dTotal = 0;
            s->cStatus = 'A';
            s->cCancelStatus = 'A';
            s->nOrderQty = q;
            s->nLeaves = q;
            s->nExecuted = 0;
            CopyStatus(copy, s);
            copy.Status.nOrderQty = q;
            copy.Status.nLeaves = q - s->nExecuted;
            StatusFromExecuted(copy.Status, q);
            UpdateOpenQuantities(o, s, bChildExecuted);
            // The copy was taken before the open quantities were worked out, so these two are
            // carried over separately.
            copy.Status.nOpenQty = s->nOpenQty;
            copy.Status.RemainingQty = s->RemainingQty;
        } else if (copy.cKind == 'F') {
            if (IsWorkingOrder(o) && NotACancelCode(o->Executed.cCancelStatus)) s->cCancelStatus = '6';
            CopyStatus(copy, s);
            AddNamesKey(o, OmsFieldText(copy.szCxlOrderId));
        } else if (copy.cKind == 'G') {
            // A replace below the executed quantity is not marked pending: with 40 executed, q 30
            // fails and q 40 passes. The second case admits a parentless order that is filled in
            // Executed but not yet in Reported.
            bool b1 = IsWorkingOrder(o) && NotACancelCode(o->Executed.cCancelStatus) && q >= s->nExecuted;
            bool b2 = !o->pParentOrder && o->Executed.cStatus == '2' && o->Reported.cStatus != '2' && q >= s->nExecuted;
            if (b1 || b2) s->cCancelStatus = 'E';
            CopyStatus(copy, s);
            copy.Status.nOrderQty = q;
            copy.Status.nLeaves = q - s->nExecuted;
            StatusFromExecuted(copy.Status, q);
            AddNamesKey(o, OmsFieldText(copy.Names.szClOrdId));
            if (q != s->nOrderQty) {
                // The open quantities follow the requested size at once, while s keeps its order
                // quantity until the replace is confirmed. For a working child with 40 of 100
                // executed and q 150, open becomes 110 and remaining 0.
                UpdateOpenQuantities(o, &copy.Status, bChildExecuted);
                s->nOpenQty = copy.Status.nOpenQty;
                s->RemainingQty = copy.Status.RemainingQty;
            }
        }
        break;
    case '0':
        s->nOrderQty = q;
        s->nLeaves = q - s->nExecuted;
        AddNamesKey(o, OmsFieldText(copy.szOrigClOrdId));
        // A fill that came before this acknowledgement has already moved the status past 'A', and
        // that is kept.
        if (s->cStatus == 'A') s->cStatus = '0';
        if (s->cCancelStatus == 'A') s->cCancelStatus = 0;
        else if (s->cCancelStatus == 'E') s->cCancelStatus = '5';
        CopyStatus(copy, s);
        ApplyFill(o, s, &copy, true, bChildExecuted);
        break;
    case '1': case '2': case 'F': ApplyFill(o, s, &copy, true, bChildExecuted); break;
    case '3':
        ApplyFill(o, s, &copy, true, bChildExecuted);
        // The fill counts in either case, but a message naming another client order id does not
        // close the order.
        if (OmsFieldText(copy.Names.szClOrdId) == OmsFieldText(o->Names.szClOrdId)) {
            s->cStatus = '3';
            s->cCancelStatus = '3';
            s->nLeaves = 0;
            UpdateOpenQuantities(o, s, bChildExecuted);
            CopyStatus(copy, s);
        }
        break;
    case '4':
        ApplyFill(o, s, &copy, true, bChildExecuted);
        // An order that the fill above completed stays filled. The status is set after ApplyFill,
        // which would not mark a cancelled order as filled.
        if (s->cStatus != '2') {
            s->cStatus = '4';
            s->cCancelStatus = '4';
        }
        s->nLeaves = 0;
        UpdateOpenQuantities(o, s, bChildExecuted);
        CopyStatus(copy, s);
        break;
    case '5': {
        int32_t nOld = s->nOrderQty;
        // ApplyFill below turns this into '1' or '2' when something was executed, even if the
        // message carries no fill: 40 executed and q 60 end as '1' with 20 left.
        s->cStatus = '0';
        s->cCancelStatus = '5';
        s->nOrderQty = q;
        s->nLeaves = q - s->nExecuted;
        if (q != nOld) UpdateOpenQuantities(o, s, bChildExecuted);
        CopyStatus(copy, s);
        ApplyFill(o, s, &copy, true, bChildExecuted);
        break;
    }
    case '6':
        ApplyFill(o, s, &copy, true, bChildExecuted);
        s->cCancelStatus = '6';
        CopyStatus(copy, s);
        break;
    case '8':
        ApplyFill(o, s, &copy, true, bChildExecuted);
        if (copy.cKind == '9') {
            // A cancel reject leaves an unacknowledged order pending new; otherwise it ends the
            // pending request, unless the detail's status is 132.
            if (s->cStatus == 'A') s->cCancelStatus = 'A';
            else if (copy.bStatus != 132) s->cCancelStatus = 0;
        } else {
            COmsDetail* pr = FindPendingReplaceDetail(o);
            COmsDetail* pc = FindPendingCancelDetail(o);
            std::string mine = OmsFieldText(copy.Names.szClOrdId);
            char c = o->Executed.cCancelStatus;
            // The reject may answer a pending replace or cancel instead of the order. If it names
            // that request's id, only the request ends.
            if ((c == 'E' && pr && OmsFieldText(pr->Msg.Names.szClOrdId) == mine) ||
                (c == '6' && pc && mine == OmsFieldText(pc->Msg.szCxlOrderId))) {
                s->cCancelStatus = 0;
            } else {
                s->cStatus = '8';
                s->cCancelStatus = '8';
            }
        }
        UpdateOpenQuantities(o, s, bChildExecuted);
        CopyStatus(copy, s);
        break;
    case 'A':
        s->cStatus = 'A';
        s->cCancelStatus = 'A';
        s->nOrderQty = q;
        s->nExecuted = 0;
        s->nLeaves = q;
        CopyStatus(copy, s);
        break;
    case 'C':
        ApplyFill(o, s, &copy, true, bChildExecuted);
        s->cStatus = 'C';
        s->nLeaves = 0;
        UpdateOpenQuantities(o, s, bChildExecuted);
        CopyStatus(copy, s);
        break;
    case 'E':
        ApplyFill(o, s, &copy, true, bChildExecuted);
        s->cCancelStatus = 'E';
        CopyStatus(copy, s);
        copy.Status.nLeaves = q - s->nExecuted;
        copy.Status.nOrderQty = q;
        StatusFromExecuted(copy.Status, q);
        break;
    default: CopyStatus(copy, s); break;
    }
    // The record is written before the listeners run, and both happen for details of unlisted
    // types too.
    WriteOrderRecord(o);
    RunOmsUpdateListeners(o);
    if (bCallExt && o->bExtHandler) {
        // The handler sees the detail with the updated copy; the detail keeps its own record.
        OmsMessageRec own = d->Msg;
        d->Msg = copy;
        CallExtensionHandler(o, d);
        d->Msg = own;
    }
}

void ReleaseHeldDetail(COmsOrder* o, COmsDetail* d) {
    if (!(d->Msg.dwFlags & OMS_MSG_HELD) && !(d->Id.dwFlags & OMS_ID_HELD)) return;
    d->Msg.dwFlags &= ~OMS_MSG_HELD;
    o->Id.dwFlags &= ~OMS_ID_HELD;
    // The held bit was just cleared on the order, so copying its flags clears it on the detail as
    // well.
    d->Id.dwFlags = o->Id.dwFlags;
    if (d->Msg.dwFlags & OMS_MSG_TAKE_NAMES) {
        // The detail carries the order's names only while it is applied, so that its client order
        // id matches the order's; its own return before the record is written.
        OmsNamesRec aside = d->Msg.Names;
        d->Msg.Names = o->Names;
        ApplyDetailToStatus(o, &o->Reported, d, o->Terms.cExtHandler == 'Y', false);
        d->Msg.Names = aside;
    }
    WriteDetailRecord(d);
    RunOmsUpdateListeners(d);
}

namespace {
// Walks the details in list order and keeps the latest request that no later detail has ended. An
// ending must name the request's id in szOrderId, except code 4, which ends a cancel whatever it
// names.
COmsDetail* FindPending(const COmsOrder* o, uint8_t bStart, const char* pszEnds, bool bCxl) {
    COmsDetail* cand = nullptr;
    for (COmsNode* n : o->Details.Items()) {
        COmsDetail* d = static_cast<COmsDetail*>(n);
        uint8_t c = d->Msg.bStatus;
        if (c == bStart) {
            cand = d;
        } else if (cand) {
            bool bListed = memchr(pszEnds, c, strlen(pszEnds) + 1) != nullptr && (c != 0 || !bCxl);
            std::string theirs = bCxl ? OmsFieldText(cand->Msg.szCxlOrderId) : OmsFieldText(cand->Msg.Names.szClOrdId);
            if ((bListed && OmsFieldText(d->Msg.szOrderId) == theirs) || (bCxl && c == 4)) cand = nullptr;
        }
    }
    return cand;
}
} // namespace

COmsDetail* FindPendingCancelDetail(const COmsOrder* o) {
    // The closing 0 is what strlen stops at. memchr compares as unsigned char, so the casts still
    // match codes above 127.
    static const char kEnds[] = {(char)131, (char)133, (char)134, 0};
    return FindPending(o, 130, kEnds, true);
}

COmsDetail* FindPendingReplaceDetail(const COmsOrder* o) {
    // Code 0 is among the replace's ends: memchr over the terminator finds it.
    static const char kEnds[] = {4, 5, (char)131, (char)133, (char)134, 0};
    return FindPending(o, 129, kEnds, false);
}
