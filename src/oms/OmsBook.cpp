/*
 * Keeps the OMS book in memory as a tree: a session holds books, these hold sections, then orders
 * with child orders and details, and details hold attachments. Server messages enter through
 * DispatchOmsMsg, which picks a handler by type; the handler finds its node by handle, key or
 * number, then creates or updates it, and messages that bring a node are answered with the handle
 * it got. That handle is how later messages name the node. Changes to books, sections, orders and
 * details are written out before the listeners or ancestors hear of them. One current session, the
 * handle table and the two settings are shared state, used here without locking.
 */
#include "oms/OmsBook.h"

#include <stdarg.h>
#include <string.h>

#include <windows.h>
#include <rpc.h>

#include <algorithm>

#include "links/ConPort.h"
#include "toolkit/EventLog.h"

namespace {

// Handles: a table from the 32-bit value the server echoes to the live node. Values count up
// and are never given twice in a run, so a stale handle cannot reach a newer node.
std::unordered_map<uint32_t, COmsNode*> s_handles;
// Zero is never handed out, even after the counter wraps, because FindOmsNode reads it as no node.
uint32_t s_nNextHandle = 1;
// The one session DispatchOmsMsg works on; null before CreateOmsSession and from the start of
// DestroyOmsSession.
COmsSession* s_pSession = nullptr;
bool s_bPersistence = false;
std::string s_folder = "BOOK";

uint32_t TakeHandle(COmsNode* p) {
    uint32_t h = s_nNextHandle++;
    if (s_nNextHandle == 0) s_nNextHandle = 1;
    s_handles[h] = p;
    return h;
}

// The text is passed as an argument and not as the format, so a percent sign in a logged message
// is printed as it is.
void LogToEventLog(const char* pszText) { LogEvent("%s", pszText); }

// A copy of the body in a zero-filled record of the message's size: a short body reads 0.
template <class T> T ReadBody(const void* pBody, int nLength) {
    // Bytes past the size of T are ignored here; handlers that expect trailing data read it from
    // the body themselves. Copying also means the body needs no particular alignment. T must be a
    // plain record, since it is filled bytewise.
    T t;
    memset(&t, 0, sizeof t);
    if (pBody && nLength > 0) memcpy(&t, pBody, std::min<size_t>((size_t)nLength, sizeof t));
    return t;
}

// Sends the long answer, which carries the server's context back, and then the short one without
// it. A zero nType8 leaves out the second, as OnAttach does.
void Answer(int nSlot, int nType12, int nType8, uint32_t nServerId, uint32_t hClient, uint32_t nContext) {
    OmsAnswer12 a = {nServerId, hClient, nContext};
    SendConPortMsg(nType12, (int)sizeof a, &a, nSlot);
    if (nType8) {
        OmsAnswer8 b = {nServerId, hClient};
        SendConPortMsg(nType8, (int)sizeof b, &b, nSlot);
    }
}

// Order 1500 with sequence 3 gives "1500.3". Storing and looking up both build the key here, so a
// change of format stays consistent.
std::string DetailKey(uint32_t nOrderNo, uint16_t wSeq) {
    char sz[32];
    snprintf(sz, sizeof sz, "%d.%d", (int)nOrderNo, (int)wSeq);
    return sz;
}

// The text under which COmsList indexes a node. It is read from the node's present fields, so
// these must be filled before the node is appended.
std::string NodeTextKey(const COmsNode* p) {
    char buf[20];
    switch (p->nKind) {
    case OMS_KIND_BOOK: return OmsNameKey(static_cast<const COmsBook*>(p)->Name, buf);
    case OMS_KIND_SECTION: return OmsNameKey(static_cast<const COmsBookSection*>(p)->Name, buf);
    case OMS_KIND_ORDER: return OmsOrderNamesKey(static_cast<const COmsOrder*>(p)->Names);
    case OMS_KIND_DETAIL: {
        const COmsDetail* d = static_cast<const COmsDetail*>(p);
        return DetailKey(d->Id.nOrderNo, d->Msg.wSeq);
    }
    default: return std::string();
    }
}

// Messages of kind '9' keep their attachment slot inside the reject record; the other kinds use
// the common field. Go through this function so that OnDetail and OnAttach touch the same place.
uint32_t* AttachSlot(OmsMessageRec& m) { return m.cKind == '9' ? &m.u169.Reject.dwAttachSlot : &m.dwAttachSlot; }

// ---- applying the messages ----

void UpdateOrderRecords(COmsOrder* o, const OmsOrderRecords& r) {
    o->Names = r.Names;
    o->Aux = r.Aux;
    o->Legs = r.Legs;
    if (o->Legs.nCount > OMS_LEGS_MAX) o->Legs.nCount = OMS_LEGS_MAX;
    o->Aux2 = r.Aux2;
    o->Id = r.Id;
    // The release has to be noticed before Terms is overwritten, since it is the change from 'Y'
    // to anything else that counts. An order that was not held before releases nothing.
    bool bReleased = o->Terms.cHeld == 'Y' && r.Terms.cHeld != 'Y';
    o->Terms = r.Terms;
    o->Executed = r.Executed;
    o->Reported = r.Reported;
    uint32_t dwLock = o->Handling.dwLock; // the lock is the client's: 2311 and 2313 move it
    o->Handling = r.Handling;
    o->Handling.dwLock = dwLock;
    WriteOrderRecord(o);
    RunOmsUpdateListeners(o);
    if (bReleased) {
        // The details are walked from a copy, so ReleaseHeldDetail may change the order's list
        // without upsetting the loop. This comes last, when the order's new records are in place
        // and its listeners have run.
        std::vector<COmsNode*> held(o->Details.Items().begin(), o->Details.Items().end());
        for (COmsNode* n : held) {
            COmsDetail* d = static_cast<COmsDetail*>(n);
            if (d->Msg.dwFlags & OMS_MSG_HELD) ReleaseHeldDetail(o, d);
        }
    }
}

void UpdateDetailRecords(COmsDetail* d, const OmsDetailRecords& r) {
    d->Id = r.Id;
    d->Msg = r.Msg;
    d->Names = r.Names;
    d->Aux2 = r.Aux2;
    d->bHasNames = d->bHasAux2 = true;
    WriteDetailRecord(d);
    RunOmsUpdateListeners(d);
}

// Books and sections share this path: a known name updates its node, a new one makes a node. A
// section whose book handle is unknown is dropped without an answer. A repeated message for the
// same name therefore returns the same handle and makes no duplicate.
void OnBookOrSection(COmsSession* s, bool bBook, const void* pBody, int nLength, int nSlot) {
    OmsMsgName m = ReadBody<OmsMsgName>(pBody, nLength);
    COmsNode* pOwner = s;
    COmsList* pList = &s->Books;
    if (!bBook) {
        COmsBook* b = static_cast<COmsBook*>(FindOmsNode(m.hParent, OMS_KIND_BOOK));
        if (!b) return;
        pOwner = b;
        pList = &b->Sections;
    }
    char buf[20];
    COmsNode* p = pList->FindText(OmsNameKey(m.Name, buf));
    if (p) {
        p->nServerId = m.nServerId;
        if (bBook) static_cast<COmsBook*>(p)->Name = m.Name;
        else static_cast<COmsBookSection*>(p)->Name = m.Name;
        WriteVdbHeader(p);
        RunOmsUpdateListeners(p);
    } else {
        if (bBook) {
            COmsBook* b = new COmsBook(s);
            b->Name = m.Name;
            p = b;
        } else {
            COmsBookSection* c = new COmsBookSection(static_cast<COmsBook*>(pOwner));
            c->Name = m.Name;
            p = c;
        }
        p->nServerId = m.nServerId;
        // The persist flag is inherited before the header is written and the ancestors are told,
        // so both already find it set.
        p->bPersist = pOwner->bPersist;
        pList->Append(p);
        WriteVdbHeader(p);
        NotifyOmsAncestors(p);
    }
    Answer(nSlot, bBook ? 2207 : 2208, bBook ? 2202 : 2203, m.nServerId, p->hHandle, m.nContext);
}

// The handle must belong to a node of the given kind, otherwise the message is dropped. The kind
// also decides which owner's list gets the new key.
void OnRename(int nKind, const void* pBody, int nLength) {
    OmsMsgRename m = ReadBody<OmsMsgRename>(pBody, nLength);
    COmsNode* p = FindOmsNode(m.hNode, nKind);
    if (!p) return;
    COmsList* pList;
    if (nKind == OMS_KIND_BOOK) {
        static_cast<COmsBook*>(p)->Name = m.Name;
        pList = &static_cast<COmsSession*>(p->pParent)->Books;
    } else {
        static_cast<COmsBookSection*>(p)->Name = m.Name;
        pList = &static_cast<COmsBook*>(p->pParent)->Sections;
    }
    // The new name finds the same node (the old one still does).
    pList->AddTextKey(NodeTextKey(p), p);
    WriteVdbHeader(p);
    RunOmsUpdateListeners(p);
}

// An order number already in the section updates that order and leaves its extension as it was; a
// new number builds the order and stores the extension. The answer goes out in both cases, but not
// when the section handle is unknown.
void OnOrder(COmsSession* s, const void* pBody, int nLength, int nSlot) {
    OmsMsgOrder m = ReadBody<OmsMsgOrder>(pBody, nLength);
    COmsBookSection* c = static_cast<COmsBookSection*>(FindOmsNode(m.hSection, OMS_KIND_SECTION));
    if (!c) return;
    COmsOrder* o = static_cast<COmsOrder*>(c->AllOrders.FindNumber(m.R.Id.nOrderNo));
    if (o) {
        o->nServerId = m.nServerId;
        UpdateOrderRecords(o, m.R);
    } else {
        COmsOrder* pParentOrder = nullptr;
        if (m.R.Id.nParentOrderNo)
            pParentOrder = static_cast<COmsOrder*>(c->AllOrders.FindNumber(m.R.Id.nParentOrderNo));
        // A parent number that is not found in this section leaves the parent null, and the order
        // is filed under the section as a top-level one.
        COmsNode* pOwner = pParentOrder ? static_cast<COmsNode*>(pParentOrder) : c;
        o = new COmsOrder(pOwner, c, s);
        o->pParentOrder = pParentOrder;
        o->nServerId = m.nServerId;
        o->Names = m.R.Names;
        o->Aux = m.R.Aux;
        o->Legs = m.R.Legs;
        if (o->Legs.nCount > OMS_LEGS_MAX) o->Legs.nCount = OMS_LEGS_MAX;
        o->Aux2 = m.R.Aux2;
        // Id and Names must be set before the two Append calls below, because the lists take their
        // keys from them at that moment.
        o->Id = m.R.Id;
        o->Terms = m.R.Terms;
        o->Executed = m.R.Executed;
        o->Reported = m.R.Reported;
        o->Handling = m.R.Handling;
        o->nExtKind = m.R.nExtKind;
        o->bExtHandler = m.R.nExtKind >= 1 && m.R.nExtKind <= 4;
        // The extension is what the body holds past its records, at most the stated length.
        uint32_t nHeld = nLength > (int)sizeof m ? (uint32_t)(nLength - (int)sizeof m) : 0;
        // If 16 extension bytes are stated but only 10 follow the records, 10 are kept and the
        // shortfall is logged. Bytes beyond the stated length are ignored. A null body does not
        // get this far, as its zeroed section handle finds nothing.
        uint32_t nExt = std::min(m.R.nExtLength, nHeld);
        if (nExt < m.R.nExtLength)
            OmsBookLog(s, "OMS: order %u extension of %u bytes holds %u", m.R.Id.nOrderNo, m.R.nExtLength, nExt);
        o->Ext.assign(static_cast<const uint8_t*>(pBody) + sizeof m, static_cast<const uint8_t*>(pBody) + sizeof m + nExt);
        if (o->Id.nOrderNo > s->nHighestOrderNo) s->nHighestOrderNo = o->Id.nOrderNo;
        (pParentOrder ? pParentOrder->Children : c->Orders).Append(o);
        // AllOrders takes child orders as well as top-level ones, so the number lookups above find
        // an order at either level.
        c->AllOrders.Append(o);
        o->bPersist = pOwner->bPersist;
        WriteOrderRecord(o);
        NotifyOmsAncestors(o);
    }
    Answer(nSlot, 2209, 2204, m.nServerId, o->hHandle, m.nContext);
}

void OnOrderUpdate(const void* pBody, int nLength) {
    OmsMsgOrderUpdate m = ReadBody<OmsMsgOrderUpdate>(pBody, nLength);
    if (COmsOrder* o = static_cast<COmsOrder*>(FindOmsNode(m.hOrder, OMS_KIND_ORDER))) UpdateOrderRecords(o, m.R);
}

// Details are matched within their order by order number and sequence. A new one raises the
// order's detail count, which is why the order is written and its listeners run as well; a known
// one only has its own records replaced.
void OnDetail(const void* pBody, int nLength, int nSlot) {
    OmsMsgDetail m = ReadBody<OmsMsgDetail>(pBody, nLength);
    COmsOrder* o = static_cast<COmsOrder*>(FindOmsNode(m.hOrder, OMS_KIND_ORDER));
    if (!o) return;
    uint32_t* pSlot = AttachSlot(m.R.Msg);
    // The server's non-zero slot value is reduced to 1. When the attachment arrives by message
    // 2230, OnAttach puts its handle there.
    if (*pSlot) *pSlot = 1;
    COmsDetail* d = static_cast<COmsDetail*>(o->Details.FindText(DetailKey(m.R.Id.nOrderNo, m.R.Msg.wSeq)));
    if (d) {
        d->nServerId = m.nServerId;
        UpdateDetailRecords(d, m.R);
    } else {
        d = new COmsDetail(o);
        d->nServerId = m.nServerId;
        d->Id = m.R.Id;
        d->Msg = m.R.Msg;
        d->Names = m.R.Names;
        d->Aux2 = m.R.Aux2;
        d->bHasNames = d->bHasAux2 = true;
        o->Details.Append(d);
        ++o->wDetailCount;
        d->bPersist = o->bPersist;
        WriteDetailRecord(d);
        NotifyOmsAncestors(d);
        WriteOrderRecord(o);
        RunOmsUpdateListeners(o);
    }
    Answer(nSlot, 2210, 2205, m.nServerId, d->hHandle, m.nContext);
}

void OnDetailUpdate(const void* pBody, int nLength) {
    OmsMsgDetailUpdate m = ReadBody<OmsMsgDetailUpdate>(pBody, nLength);
    if (COmsDetail* d = static_cast<COmsDetail*>(FindOmsNode(m.hDetail, OMS_KIND_DETAIL))) UpdateDetailRecords(d, m.R);
}

// The data of 2230 and 2231 is what the body holds after its header, at most the stated length.
uint32_t HeldData(COmsSession* s, int nType, uint32_t nStated, int nLength, int nHeader) {
    // A body no longer than its header holds no data; the test also keeps the subtraction from
    // going negative. With a 20-byte header, a 120-byte body and 150 bytes stated, the result is
    // 100 and a log line.
    uint32_t nHeld = nLength > nHeader ? (uint32_t)(nLength - nHeader) : 0;
    if (nStated <= nHeld) return nStated;
    OmsBookLog(s, "OMS: message %d states %u data bytes, its body holds %u", nType, nStated, nHeld);
    return nHeld;
}

// The parent may be of any kind except listener and watcher. Only a detail becomes the owner and
// gets the handle in its slot; for other parents the session owns the attachment in Strays. There
// is no short answer for this message.
void OnAttach(COmsSession* s, const void* pBody, int nLength, int nSlot) {
    OmsMsgAttach m = ReadBody<OmsMsgAttach>(pBody, nLength);
    COmsNode* pParent = FindOmsNode(m.hParent, 0);
    if (!pParent || pParent->nKind == OMS_KIND_LISTENER || pParent->nKind == OMS_KIND_WATCHER) return;
    uint32_t n = HeldData(s, 2230, m.nLength, nLength, (int)sizeof m);
    COmsDetail* d = pParent->nKind == OMS_KIND_DETAIL ? static_cast<COmsDetail*>(pParent) : nullptr;
    // An attachment for anything but a detail is answered and kept by the session.
    COmsAttachment* a = new COmsAttachment(d ? static_cast<COmsNode*>(d) : s);
    a->nServerId = m.nServerId;
    const uint8_t* p = static_cast<const uint8_t*>(pBody) + sizeof m;
    a->Data.assign(p, p + n);
    a->bPersist = (d ? static_cast<COmsNode*>(d) : s)->bPersist;
    if (d) {
        d->Attachments.Append(a);
        *AttachSlot(d->Msg) = a->hHandle;
    } else {
        s->Strays.Append(a);
    }
    NotifyOmsAncestors(a);
    Answer(nSlot, 2211, 0, m.nServerId, a->hHandle, m.nContext);
}

// The data replaces what the attachment held and is not added to it.
void OnAttachData(COmsSession* s, const void* pBody, int nLength) {
    OmsMsgAttachData m = ReadBody<OmsMsgAttachData>(pBody, nLength);
    COmsAttachment* a = static_cast<COmsAttachment*>(FindOmsNode(m.hAttachment, OMS_KIND_ATTACHMENT));
    if (!a) return;
    uint32_t n = HeldData(s, 2231, m.nLength, nLength, (int)sizeof m);
    const uint8_t* p = static_cast<const uint8_t*>(pBody) + sizeof m;
    a->Data.assign(p, p + n);
    RunOmsUpdateListeners(a);
}

// Only status 1 moves the lock; with any other status the order keeps the lock it had.
void OnLock(const void* pBody, int nLength, bool bLock) {
    if (bLock) {
        OmsMsgLock m = ReadBody<OmsMsgLock>(pBody, nLength);
        COmsOrder* o = static_cast<COmsOrder*>(FindOmsNode(m.hOrder, OMS_KIND_ORDER));
        if (o && m.nStatus == 1) o->Handling.dwLock = m.dwLock;
    } else {
        OmsMsgUnlock m = ReadBody<OmsMsgUnlock>(pBody, nLength);
        COmsOrder* o = static_cast<COmsOrder*>(FindOmsNode(m.hOrder, OMS_KIND_ORDER));
        if (o && m.nStatus == 1) o->Handling.dwLock = 0;
    }
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
    // The year is taken to start in March, which puts the leap day at its end: January and
    // February count to the year before.
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    // Turns month and day into a day of that shifted year: 1 March gives 0 and 1 January 306. For
    // 2000-03-01 the era is 5 and the rest is 0, so the result is 5 * 146097 - 719468 = 11017.
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: 11017 gives era 5, day 0 of the shifted year and so 2000-03-01.
// Taking off 146096 before dividing a negative count rounds it down, where plain division would
// round towards zero.
void CivilFromDays(long z, int* py, int* pm, int* pd) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    *pd = (int)(doy - (153 * mp + 2) / 5 + 1);
    *pm = (int)(mp < 10 ? mp + 3 : mp - 9);
    *py = (int)(y + (*pm <= 2));
}

} // namespace

// ---- nodes and lists ----

COmsNode::COmsNode(int nKind_, COmsNode* pParent_) : nKind(nKind_), pParent(pParent_), hHandle(TakeHandle(this)) {}

// Erasing the handle makes later lookups return null, so a server message that still carries it is
// dropped.
COmsNode::~COmsNode() {
    delete pListeners;
    delete pWatchers;
    delete pWaiting;
    s_handles.erase(hHandle);
}

COmsList::COmsList(int nKind_, bool bNotOwning_) : nKind(nKind_), bNotOwning(bNotOwning_) {}

COmsList::~COmsList() {
    // A non-owning list leaves its nodes alone; they belong to another list.
    if (bNotOwning) return;
    // Items go in list order; each one's own lists go with it.
    std::list<COmsNode*> items;
    // The items are moved out first, so anything that reaches this list while its nodes are being
    // deleted finds it empty.
    items.swap(m_items);
    m_text.clear();
    m_number.clear();
    for (COmsNode* p : items) delete p;
}

// The key is taken once, here. A later change of the node's name or number does not move it in the
// index; OnRename adds the new key itself.
void COmsList::Append(COmsNode* p) {
    m_items.push_back(p);
    switch (nKind) {
    case OMS_KIND_BOOK:
    case OMS_KIND_SECTION:
    case OMS_KIND_DETAIL: m_text.emplace(NodeTextKey(p), p); break;
    case OMS_KIND_ORDER:
        m_number.emplace(static_cast<COmsOrder*>(p)->Id.nOrderNo, p);
        m_text.emplace(NodeTextKey(p), p);
        break;
    default: break;
    }
}

// Both indexes are searched by node and not by key, because a renamed node is listed under its old
// names too, and a key left behind would lead to a deleted node.
void COmsList::Unindex(COmsNode* p) {
    for (auto it = m_text.begin(); it != m_text.end();) it = it->second == p ? m_text.erase(it) : std::next(it);
    for (auto it = m_number.begin(); it != m_number.end();) it = it->second == p ? m_number.erase(it) : std::next(it);
}

// Takes the node out without deleting it; the caller then owns it. Returns false when the node is
// not in the list.
bool COmsList::Remove(COmsNode* p) {
    auto it = std::find(m_items.begin(), m_items.end(), p);
    if (it == m_items.end()) return false;
    m_items.erase(it);
    if (!m_text.empty() || !m_number.empty()) Unindex(p);
    return true;
}

bool COmsList::Contains(const COmsNode* p) const {
    return std::find(m_items.begin(), m_items.end(), p) != m_items.end();
}

COmsNode* COmsList::FindText(const std::string& key) const {
    auto it = m_text.find(key);
    return it == m_text.end() ? nullptr : it->second;
}

COmsNode* COmsList::FindNumber(uint32_t n) const {
    auto it = m_number.find(n);
    return it == m_number.end() ? nullptr : it->second;
}

COmsBook::COmsBook(COmsSession* pSession) : COmsNode(OMS_KIND_BOOK, pSession) {
    // After the zero fill, the eight characters are a terminated placeholder name, kept until the
    // handler copies in the real one.
    memset(&Name, 0, sizeof Name);
    memcpy(Name.szName, "????????", 8);
}

COmsBook::~COmsBook() {
    // The sections close their files before the book's own.
    std::vector<COmsNode*> sections(Sections.Items().begin(), Sections.Items().end());
    // Sections is a member and would be destroyed only after this body, when fpName is already
    // closed, so the sections are deleted by hand. Each is removed first, or the list would delete
    // it a second time.
    for (COmsNode* p : sections) {
        Sections.Remove(p);
        delete p;
    }
    if (fpName) fclose(fpName);
}

COmsBookSection::COmsBookSection(COmsBook* pBook) : COmsNode(OMS_KIND_SECTION, pBook) {
    memset(&Name, 0, sizeof Name);
    memcpy(Name.szName, "????????", 8);
}

COmsBookSection::~COmsBookSection() {
    // The destructor body runs before the member lists are destroyed, so the section's orders
    // still exist while its files are closed.
    CloseSectionFiles(this);
    if (fpName) fclose(fpName);
}

COmsOrder::COmsOrder(COmsNode* pParentNode, COmsBookSection* pSection_, COmsSession* pSession_)
    : COmsNode(OMS_KIND_ORDER, pParentNode), pSection(pSection_), pSession(pSession_) {
    memset(&Names, 0, sizeof Names);
    memset(&Aux, 0, sizeof Aux);
    memset(&Legs, 0, sizeof Legs);
    memset(&Aux2, 0, sizeof Aux2);
    memset(&Id, 0, sizeof Id);
    memset(&Terms, 0, sizeof Terms);
    memset(&Executed, 0, sizeof Executed);
    memset(&Reported, 0, sizeof Reported);
    memset(&Handling, 0, sizeof Handling);
}

COmsDetail::COmsDetail(COmsOrder* pOrder) : COmsNode(OMS_KIND_DETAIL, pOrder) {
    memset(&Id, 0, sizeof Id);
    memset(&Msg, 0, sizeof Msg);
    memset(&Names, 0, sizeof Names);
    memset(&Aux2, 0, sizeof Aux2);
}

COmsAttachment::COmsAttachment(COmsNode* pParentNode) : COmsNode(OMS_KIND_ATTACHMENT, pParentNode) {
    UUID u;
    memset(&u, 0, sizeof u);
    // The identifier is made here for each new attachment; it does not come from the server's
    // message.
    UuidCreate(&u);
    memcpy(Uuid, &u, sizeof Uuid);
}

COmsSession::COmsSession() : COmsNode(OMS_KIND_SESSION, nullptr) {}

COmsSession::~COmsSession() {
    // The books go first, in order, so every file closes while its section still knows its state.
    std::vector<COmsNode*> books(Books.Items().begin(), Books.Items().end());
    // Deleted by hand for the same reason as a book's sections: the session's other members are
    // still alive at this point.
    for (COmsNode* p : books) {
        Books.Remove(p);
        delete p;
    }
}

// ---- the session ----

void SetOmsBookPersistence(bool bOn) { s_bPersistence = bOn; }
// Both settings are read when CreateOmsSession makes a session; changing them later does not
// affect one that exists. A null or empty folder restores "BOOK".
void SetOmsBookFolder(const char* pszFolder) { s_folder = pszFolder && *pszFolder ? pszFolder : "BOOK"; }

// Returns the current session if there is one, so repeated calls are harmless and do not compact
// again.
COmsSession* CreateOmsSession() {
    if (s_pSession) return s_pSession;
    COmsSession* s = new COmsSession();
    s->folder = s_folder;
    s_pSession = s;
    // This program's session logs to the event log (the compaction's failures too), and writes
    // its book only when the setting asks.
    s->pfnLog = LogToEventLog;
    // Compaction runs after the log function is set, so that its failures are logged, and before
    // bPersist is switched on.
    CompactBookFiles(s, s->folder.c_str());
    s->bPersist = s_bPersistence ? 1 : 0;
    return s;
}

// The pointer is cleared before the delete, so during the teardown CurrentOmsSession returns null
// and DispatchOmsMsg refuses messages with 5. Without a session it does nothing.
void DestroyOmsSession() {
    COmsSession* s = s_pSession;
    s_pSession = nullptr;
    delete s;
}

COmsSession* CurrentOmsSession() { return s_pSession; }

// Kind 0 accepts any node. Otherwise a handle of another kind gives null, which is what makes the
// callers' static casts valid.
COmsNode* FindOmsNode(uint32_t hHandle, int nKind) {
    if (!hHandle) return nullptr;
    auto it = s_handles.find(hHandle);
    if (it == s_handles.end()) return nullptr;
    return nKind == 0 || it->second->nKind == nKind ? it->second : nullptr;
}

int DispatchOmsMsg(const void* pMsg, int nSlot) {
    if (!s_pSession || !pMsg) return 5;
    // The message starts with two 16-bit words, the type and the body's length, and the body
    // follows at byte 4. The stated length is taken as it is, so pMsg must really hold that many
    // bytes.
    uint16_t w[2];
    memcpy(w, pMsg, sizeof w);
    return DispatchOmsSessionMsg(s_pSession, w[0], static_cast<const uint8_t*>(pMsg) + 4, w[1], nSlot);
}

// Returns 0 for a known type, even if the handler dropped the message for an unknown handle, and 5
// for an unknown type or no session. A null body counts as length 0, whatever was stated.
int DispatchOmsSessionMsg(COmsSession* s, int nType, const void* pBody, int nLength, int nSlot) {
    if (!s) return 5;
    if (!pBody) nLength = 0;
    switch (nType) {
    case 2222: OnBookOrSection(s, true, pBody, nLength, nSlot); return 0;
    case 2223: OnBookOrSection(s, false, pBody, nLength, nSlot); return 0;
    case 2224: OnOrder(s, pBody, nLength, nSlot); return 0;
    case 2225: OnDetail(pBody, nLength, nSlot); return 0;
    case 2226: OnRename(OMS_KIND_BOOK, pBody, nLength); return 0;
    case 2227: OnRename(OMS_KIND_SECTION, pBody, nLength); return 0;
    case 2228: OnOrderUpdate(pBody, nLength); return 0;
    case 2229: OnDetailUpdate(pBody, nLength); return 0;
    case 2230: OnAttach(s, pBody, nLength, nSlot); return 0;
    case 2231: OnAttachData(s, pBody, nLength); return 0;
    case 2293: s->nUtcOffset = ReadBody<OmsMsgUtcOffset>(pBody, nLength).nUtcOffset; return 0;
    case 2311: OnLock(pBody, nLength, true); return 0;
    case 2313: OnLock(pBody, nLength, false); return 0;
    // Accepted without effect, so that the caller does not take them for unknown types.
    case 2312: case 2314: case 2315: return 0;
    default: return 5;
    }
}

// Searches book by book and section by section and returns the first match; child orders are found
// too, through AllOrders.
COmsOrder* FindBookOrder(COmsSession* s, uint32_t nOrderNo) {
    if (!s) return nullptr;
    for (COmsNode* b : s->Books.Items())
        for (COmsNode* c : static_cast<COmsBook*>(b)->Sections.Items())
            if (COmsNode* o = static_cast<COmsBookSection*>(c)->AllOrders.FindNumber(nOrderNo))
                return static_cast<COmsOrder*>(o);
    return nullptr;
}

// Links a child order's detail to one of its parent order: a wCounterSeq of 7 finds the parent's
// detail whose wSeq is 7. Null for a top-level order, for a wCounterSeq of 0 and when no detail
// matches.
COmsDetail* FindCounterpartDetail(const COmsDetail* d) {
    if (!d) return nullptr;
    const COmsOrder* o = d->Order();
    if (!o->pParentOrder || !d->Msg.wCounterSeq) return nullptr;
    for (COmsNode* n : o->pParentOrder->Details.Items())
        if (static_cast<COmsDetail*>(n)->Msg.wSeq == d->Msg.wCounterSeq) return static_cast<COmsDetail*>(n);
    return nullptr;
}

const char* UtcToLocalTimestamp(const char* pszUtc, int nOffsetSeconds) {
    // The result lives in one static buffer that the next call overwrites, so copy it if it has to
    // last. Input that is too short or does not parse gives an empty string.
    static char s_sz[40];
    s_sz[0] = 0;
    // The full form YYYYMMDD-HH:MM:SS has 17 characters; anything after them, such as a fraction
    // of a second, is dropped.
    if (!pszUtc || strnlen(pszUtc, 32) <= 16) return s_sz;
    int y, mo, d, h, mi, se;
    if (sscanf(pszUtc, "%4d%2d%2d-%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &se) != 6) return s_sz;
    long long nBias = nOffsetSeconds / 60; // minutes, truncated
    // The offset is subtracted, so a positive one means west of UTC: with 18000 seconds, 300
    // minutes, "20240301-02:30:00" becomes "20240229-21:30:00".
    long long t = (long long)DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - nBias * 60;
    // Rounds down for times before 1970 as well: t = -1 gives day -1 and second 86399, so the time
    // of day is never negative.
    long long nDays = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    long long nSec = t - nDays * 86400;
    CivilFromDays((long)nDays, &y, &mo, &d);
    snprintf(s_sz, sizeof s_sz, "%04d%02d%02d-%02d:%02d:%02d", y, mo, d, (int)(nSec / 3600), (int)(nSec / 60 % 60),
             (int)(nSec % 60));
    return s_sz;
}

void OmsBookLog(const COmsNode* pNode, const char* pszFormat, ...) {
    OmsLogFn pfn = nullptr;
    // The walk goes on to the root and keeps the last function found, so the outermost one wins
    // over one set nearer the node.
    for (const COmsNode* p = pNode; p; p = p->pParent)
        if (p->pfnLog) pfn = p->pfnLog;
    if (!pfn) return;
    char sz[1024];
    va_list ap;
    va_start(ap, pszFormat);
    // Longer messages are cut to 1023 characters.
    vsnprintf(sz, sizeof sz, pszFormat, ap);
    va_end(ap);
    pfn(sz);
}

// The name may fill its field without a terminator, so at most 19 characters are copied and ended
// in buf. The result points into buf and lasts only as long as it does. Nameless records all share
// the key "*error*".
const char* OmsNameKey(const OmsNameRec& name, char (&buf)[20]) {
    size_t n = strnlen(name.szName, 19);
    if (n == 0) return "*error*";
    memcpy(buf, name.szName, n);
    buf[n] = 0;
    return buf;
}

// Domain "D1", account "A7" and order id "55" give "D1|A7|55". A non-null pszClOrdId takes the
// place of the record's own id, which allows a lookup under another id with the same domain and
// account.
std::string OmsOrderNamesKey(const OmsNamesRec& names, const char* pszClOrdId) {
    std::string k(names.szDomain, strnlen(names.szDomain, sizeof names.szDomain));
    k += '|';
    k.append(names.szAccount, strnlen(names.szAccount, sizeof names.szAccount));
    k += '|';
    if (pszClOrdId) k += pszClOrdId;
    else k.append(names.szClOrdId, strnlen(names.szClOrdId, sizeof names.szClOrdId));
    return k;
}
