// Watchers and update listeners on the order book: how the OMS windows learn of new and changed
// nodes without polling the tree.
#include <vector>

#include "oms/OmsBook.h"

namespace {

// The pointer is taken by reference so that the new list stays with its node; until the first use
// it is null, which readers of these lists test for.
COmsList& ListOf(COmsList*& p, int nKind, bool bNotOwning) {
    if (!p) p = new COmsList(nKind, bNotOwning);
    return *p;
}

// A direct watcher is called at once and its result ignored. A queued one only collects the node;
// outside a sweep it is also listed with its subscription, unless it is already the last entry
// there.
void Deliver(COmsWatcher* w, COmsNode* n, bool bSweep) {
    if (!w->bQueue) {
        w->pfnCallback(n, w->aUser);
        return;
    }
    w->Queue.push_back(n);
    if (bSweep || !w->pSub) return;
    const auto& q = w->pSub->Queued.Items();
    if (q.empty() || q.back() != w) w->pSub->Queued.Append(w);
}

// bAccepted is raised only when the watcher was waiting on this node, which tells RecheckCallback
// that its listener has done its work.
void EndRecheck(COmsNode* n, COmsWatcher* w) {
    if (n->pWaiting && n->pWaiting->Remove(w)) w->bAccepted = 1;
}

int RecheckCallback(COmsNode* n, uintptr_t* pUser);
void Sweep(COmsWatcher* w, COmsNode* n, bool bSweep);

void ArmRecheck(COmsWatcher* w, COmsNode* n) {
    w->bAccepted = 0;
    // One listener per watcher and node is enough, however often the filter refuses the node.
    if (n->pWaiting && n->pWaiting->Contains(w)) return;
    ListOf(n->pWaiting, OMS_KIND_WATCHER, true).Append(w);
    // Nine slots, because AddOmsUpdateListener copies nine. Slot 0 carries the watcher to
    // RecheckCallback; slots 5 and 6 are overwritten there.
    uintptr_t block[9] = {};
    block[0] = reinterpret_cast<uintptr_t>(w);
    COmsUpdateListener* l = AddOmsUpdateListener(n, w->pSub, block, RecheckCallback);
    l->aUser[1] = reinterpret_cast<uintptr_t>(l);
}

// Without a filter, each node of the watched kind is delivered. With bRecheck, a refused node is
// tried again on its next update instead of being forgotten.
void Evaluate(COmsWatcher* w, COmsNode* n, bool bSweep) {
    if (n->nKind != w->nWatchKind) return;
    if (w->pfnFilter) {
        if (w->pfnFilter(n, w->aUser)) {
            if (w->bRecheck) EndRecheck(n, w);
            Deliver(w, n, bSweep);
        } else if (w->bRecheck) {
            ArmRecheck(w, n);
        }
        return;
    }
    Deliver(w, n, bSweep);
}

void SweepChildren(COmsWatcher* w, const COmsList& list, bool bSweep) {
    // Works on a copy because callbacks run during the walk and may change the list.
    std::vector<COmsNode*> items(list.Items().begin(), list.Items().end());
    for (COmsNode* c : items) Sweep(w, c, bSweep);
}

// Visits the node before what lies below it, and an order's details before its child orders.
void Sweep(COmsWatcher* w, COmsNode* n, bool bSweep) {
    Evaluate(w, n, bSweep);
    switch (n->nKind) {
    case OMS_KIND_SESSION: SweepChildren(w, static_cast<COmsSession*>(n)->Books, bSweep); break;
    case OMS_KIND_BOOK: SweepChildren(w, static_cast<COmsBook*>(n)->Sections, bSweep); break;
    case OMS_KIND_SECTION: SweepChildren(w, static_cast<COmsBookSection*>(n)->Orders, bSweep); break;
    case OMS_KIND_ORDER:
        SweepChildren(w, static_cast<COmsOrder*>(n)->Details, bSweep);
        SweepChildren(w, static_cast<COmsOrder*>(n)->Children, bSweep);
        break;
    case OMS_KIND_DETAIL: SweepChildren(w, static_cast<COmsDetail*>(n)->Attachments, bSweep); break;
    default: break;
    }
}

// Runs the filter again after an update. Returning 0 makes RunOmsUpdateListeners delete this
// listener once the node was accepted; 1 keeps it waiting.
int RecheckCallback(COmsNode* n, uintptr_t* pUser) {
    COmsWatcher* w = reinterpret_cast<COmsWatcher*>(pUser[0]);
    Sweep(w, n, false);
    if (w->bAccepted) {
        w->bAccepted = 0;
        return 0;
    }
    return 1;
}

} // namespace

COmsWatcher::COmsWatcher(COmsNode* pRoot, COmsSubscription* pSub_) : COmsNode(OMS_KIND_WATCHER, pRoot), pSub(pSub_) {}

// Leaves both lists of the subscription, which would otherwise keep a pointer to a deleted
// watcher.
COmsWatcher::~COmsWatcher() {
    if (pSub) {
        pSub->Watchers.Remove(this);
        pSub->Queued.Remove(this);
    }
}

COmsUpdateListener::COmsUpdateListener(COmsNode* pNode, COmsSubscription* pSub_)
    : COmsNode(OMS_KIND_LISTENER, pNode), pSub(pSub_) {}

COmsUpdateListener::~COmsUpdateListener() {
    if (pSub) pSub->Listeners.Remove(this);
}

COmsSubscription::COmsSubscription() : COmsNode(OMS_KIND_SUBSCRIPTION, nullptr) {}

COmsSubscription::~COmsSubscription() {
    // Listeners go before watchers because a recheck listener holds its watcher's address in slot
    // 0. The copy is needed since each delete takes an entry out of Listeners.
    std::vector<COmsNode*> listeners(Listeners.Items().begin(), Listeners.Items().end());
    for (COmsNode* p : listeners) {
        COmsUpdateListener* l = static_cast<COmsUpdateListener*>(p);
        COmsNode* n = l->pParent;
        if (l->pfnCallback == RecheckCallback && n->pWaiting)
            n->pWaiting->Remove(reinterpret_cast<COmsWatcher*>(l->aUser[0]));
        if (n->pListeners) n->pListeners->Remove(l);
        delete l;
    }
    std::vector<COmsNode*> watchers(Watchers.Items().begin(), Watchers.Items().end());
    for (COmsNode* p : watchers) {
        if (p->pParent && p->pParent->pWatchers) p->pParent->pWatchers->Remove(p);
        delete p;
    }
    std::vector<COmsNode*> queued(Queued.Items().begin(), Queued.Items().end());
    for (COmsNode* p : queued) Queued.Remove(p);
}

COmsWatcher* AddOmsWatcher(COmsNode* pRoot, COmsSubscription* pSub, const uintptr_t* pUser, OmsNodeFn pfnCallback,
                           int nKind, OmsNodeFn pfnFilter, bool bRecheck, bool bQueue) {
    // A recheck without a filter is refused, as nothing could ever turn a node down.
    if (!pRoot || !pfnCallback || (bRecheck && !pfnFilter)) return nullptr;
    COmsWatcher* w = new COmsWatcher(pRoot, pSub);
    if (pUser)
        for (int i = 0; i < 8; ++i) w->aUser[i] = pUser[i];
    // Slots 5 and 7 are reserved: whatever the caller put there is replaced by the subscription
    // and the watcher.
    w->aUser[5] = reinterpret_cast<uintptr_t>(pSub);
    w->aUser[7] = reinterpret_cast<uintptr_t>(w);
    w->pfnCallback = pfnCallback;
    w->pfnFilter = pfnFilter;
    w->nWatchKind = nKind;
    w->bRecheck = bRecheck;
    w->bQueue = bQueue;
    ListOf(pRoot->pWatchers, OMS_KIND_WATCHER, false).Append(w);
    if (pSub) pSub->Watchers.Append(w);
    // Nodes already in the tree, the root included, are reported before this returns, so the
    // callback must be ready by then. A queued watcher is drained right here because a sweep does
    // not list it with the subscription.
    Sweep(w, pRoot, true);
    if (bQueue) DrainOmsWatcherQueue(w);
    return w;
}

COmsUpdateListener* AddOmsUpdateListener(COmsNode* pNode, COmsSubscription* pSub, const uintptr_t* pUser,
                                         OmsNodeFn pfnCallback) {
    if (!pNode || !pfnCallback) return nullptr;
    COmsUpdateListener* l = new COmsUpdateListener(pNode, pSub);
    if (pUser)
        for (int i = 0; i < 9; ++i) l->aUser[i] = pUser[i];
    // Slots 5 and 6 are likewise replaced, here by the subscription and the listener.
    l->aUser[5] = reinterpret_cast<uintptr_t>(pSub);
    l->aUser[6] = reinterpret_cast<uintptr_t>(l);
    l->pfnCallback = pfnCallback;
    ListOf(pNode->pListeners, OMS_KIND_LISTENER, false).Append(l);
    if (pSub) pSub->Listeners.Append(l);
    return l;
}

// A callback returning 0 pauses the queue: its node is already taken out and does not come again,
// while the rest waits and the watcher is listed with its subscription for a later drain.
int DrainOmsWatcherQueue(COmsWatcher* w) {
    while (!w->Queue.empty()) {
        COmsNode* n = w->Queue.front();
        w->Queue.pop_front();
        if (!w->pfnCallback(n, w->aUser)) {
            if (w->pSub && !w->pSub->Queued.Contains(w)) w->pSub->Queued.Append(w);
            return 0;
        }
    }
    return 1;
}

void RunOmsUpdateListeners(COmsNode* n) {
    if (!n || !n->pListeners) return;
    std::vector<COmsNode*> items(n->pListeners->Items().begin(), n->pListeners->Items().end());
    // Handles are noted before any callback runs, because a listener deleted by an earlier one can
    // no longer be asked for its own.
    std::vector<uint32_t> handles;
    for (COmsNode* p : items) handles.push_back(p->hHandle);
    for (size_t i = 0; i < items.size(); ++i) {
        // A callback may have ended another listener of the node: only live ones run.
        if (FindOmsNode(handles[i], OMS_KIND_LISTENER) != items[i]) continue;
        COmsUpdateListener* l = static_cast<COmsUpdateListener*>(items[i]);
        if (!l->pfnCallback(n, l->aUser)) {
            n->pListeners->Remove(l);
            delete l;
        }
    }
}

// Starts at the parent, so watchers placed on the node itself are not asked. Only this node is
// evaluated, not what lies below it.
void NotifyOmsAncestors(COmsNode* n) {
    for (COmsNode* a = n->pParent; a; a = a->pParent) {
        if (!a->pWatchers) continue;
        std::vector<COmsNode*> ws(a->pWatchers->Items().begin(), a->pWatchers->Items().end());
        for (COmsNode* w : ws) Evaluate(static_cast<COmsWatcher*>(w), n, false);
    }
}
