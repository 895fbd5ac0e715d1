// Subscriptions and events: chains of subscriptions per (kind, key), synchronous re-entrant
// delivery to callbacks and windows, and the clean-up pass that unlinks dead subscriptions.
//
// The trap throughout: a callback or window procedure runs inside publish and subscribe and may
// call the store again, which can grow (move) or even empty the task table. So no element
// pointer is held across a delivery; every link is re-read from the table and checked against
// the capacity and the slot's live mark before it is followed.
#include <stdlib.h>
#include <string.h>

#include "KdfStore.h"

static const int kCleanupChainsPerPass = 63;

static KDF_TASK* Task(int nId) { return (KDF_TASK*)KtAt(&g_kdf.tasks, nId); }

static bool IsLiveTask(int nId) { return nId > 0 && KtIsLive(&g_kdf.tasks, nId); }

static bool IsHead(const KDF_TASK* t) { return ((uint32_t)t->nKind & KDF_TASK_HEAD) != 0; }

static int HeadKind(const KDF_TASK* t) {
    return (int)((uint32_t)t->nKind & ~(KDF_TASK_HEAD | KDF_TASK_DIRTY));
}

static void MarkDirty(KDF_TASK* t) { t->nKind = (int32_t)((uint32_t)t->nKind | KDF_TASK_DIRTY); }

KdfKeyArray* KdfKeysOf(int nKind) {
    if (nKind <= 0 || nKind >= g_kdf.kinds.nCount) return NULL;
    return *(KdfKeyArray**)KtAt(&g_kdf.kinds, nKind);
}

// The slot of the key array that holds the chain head id of (kind, key); null for an unknown
// kind or a key at or beyond the kind's key count.
static int32_t* HeadSlot(int nKind, int nKey) {
    KdfKeyArray* pKeys = KdfKeysOf(nKind);
    if (!pKeys || nKey < 0 || nKey >= pKeys->keys.nCount) return NULL;
    return (int32_t*)KtAt(&pKeys->keys, nKey);
}

int KdfCreateTaskStores() {
    KdfStore& s = g_kdf;
    if (s.kinds.nElementSize == 0) KtSetLayout(&s.kinds, (int)sizeof(KdfKeyArray*), 16);
    if (s.kinds.nCount == 0 && KtAdd(&s.kinds, NULL) < 0) return KDF_ERR_NO_MEMORY;
    if (s.kinds.nCount == 1) {
        KdfKeyArray* pKeys = (KdfKeyArray*)KdfCalloc(1, sizeof(KdfKeyArray));
        if (!pKeys) return KDF_ERR_NO_MEMORY;
        KtSetLayout(&pKeys->keys, (int)sizeof(int32_t), 1024);
        pKeys->nCursor = 1;
        if (KtAdd(&pKeys->keys, NULL) < 0 || KtAdd(&s.kinds, &pKeys) != KDF_KIND_ORDER) {
            KtClear(&pKeys->keys);
            free(pKeys);
            return KDF_ERR_NO_MEMORY;
        }
    }
    if (s.tasks.nElementSize == 0) {
        KtSetLayout(&s.tasks, (int)sizeof(KDF_TASK), 16);
        KtTrackLive(&s.tasks);
    }
    if (s.tasks.nCount == 0 && KtAdd(&s.tasks, NULL) < 0) return KDF_ERR_NO_MEMORY;
    return 0;
}

bool KdfTaskStoresReady() {
    KdfKeyArray* pKeys = KdfKeysOf(KDF_KIND_ORDER);
    return pKeys && pKeys->keys.nCount >= 1 && g_kdf.tasks.nCount >= 1;
}

// Delivers one subscription's copy: the callback, else the window, else nothing (dead).
static bool Deliver(const KDF_TASK* pSubscription) {
    KDF_TASK copy = *pSubscription;
    if (copy.pfnCallback) {
        copy.pfnCallback(&copy);
        return true;
    }
    if (copy.hWnd) {
        SendMessageA(copy.hWnd, KDF_TASK_MSG, 0, (LPARAM)&copy);
        return true;
    }
    return false;
}

int KdfPublish(const KDF_TASK* pEvent) {
    if (!pEvent) return KDF_ERR_ARG;
    const int32_t* pSlot = HeadSlot(pEvent->nKind, pEvent->nKey);
    if (!pSlot) return KDF_ERR_ARG;
    int nHead = *pSlot;
    if (nHead < 0 || nHead >= g_kdf.tasks.nCapacity) return KDF_ERR_ARG;
    if (nHead == 0) return 0;
    if (!IsLiveTask(nHead)) return KDF_ERR_ARG;
    KDF_TASK* pHead = Task(nHead);
    if (!IsHead(pHead) || HeadKind(pHead) != pEvent->nKind || pHead->nKey != pEvent->nKey)
        return KDF_ERR_STATE;
    pHead->pData = pEvent->pData;
    // The event is copied: a callback may publish again with the same event record.
    const KDF_TASK event = *pEvent;
    int nId = pHead->nUser2;
    if (nId < 0 || nId >= g_kdf.tasks.nCapacity || (nId > 0 && !IsLiveTask(nId))) return KDF_ERR_INDEX;
    // The event goes to the subscriptions linked when it arrived: one added during the delivery
    // is appended after the chain's tail of now, and its first event is the next one. (A task
    // that renews itself would otherwise be handed the event it has just applied.) Dead
    // subscriptions stay linked until the clean-up, which never runs under a delivery, so the
    // tail is still reached.
    const int nLast = pHead->nNext;

    bool bDeadMet = false;
    int rc = 0;
    g_kdf.nDeliveryDepth++;
    while (nId > 0) {
        KDF_TASK* t = Task(nId);
        t->pData = event.pData;
        if (t->nKind != event.nKind || t->nKey != event.nKey) {
            rc = KDF_ERR_STATE;
            break;
        }
        if (!event.hWnd || event.hWnd == t->hWnd) {
            if (!Deliver(t)) bDeadMet = true;
        }
        // The delivery may have moved or emptied the table: re-check before reading the link.
        if (!IsLiveTask(nId)) {
            rc = KDF_ERR_INDEX;
            break;
        }
        if (nId == nLast) break;
        nId = Task(nId)->nNext;
        if (nId >= g_kdf.tasks.nCapacity || (nId > 0 && !IsLiveTask(nId))) {
            rc = KDF_ERR_INDEX;
            break;
        }
    }
    g_kdf.nDeliveryDepth--;
    if (rc == 0 && bDeadMet) {
        pSlot = HeadSlot(event.nKind, event.nKey);
        if (pSlot && IsLiveTask(*pSlot) && IsHead(Task(*pSlot))) MarkDirty(Task(*pSlot));
    }
    return rc;
}

// Replay after a subscription: a window on key 0 receives every stored order; otherwise a
// request that asked for it (data non-zero) receives the order of its key, by callback only.
static void Replay(KDF_TASK* pReq, int nId) {
    if (pReq->hWnd && pReq->nKey == 0) {
        pReq->pData = NULL;
        if (pReq->nKind != KDF_KIND_ORDER) return;
        KDF_TASK event = *pReq;
        // The count is re-read each time: a subscriber may add or clear orders meanwhile.
        for (int nOrder = 1; nOrder < g_kdf.orders.nCount; ++nOrder) {
            event.pData = KdfStoredOrder(nOrder);
            KdfPublish(&event);
        }
        return;
    }
    if (!pReq->pData || pReq->nKind != KDF_KIND_ORDER) return;
    KDF_ORDER_REC* pOrder = KdfStoredOrder(pReq->nKey);
    if (!pOrder || !IsLiveTask(nId)) return;
    KDF_TASK copy = *Task(nId);
    if (!copy.pfnCallback) return;
    copy.pData = pOrder;
    g_kdf.nDeliveryDepth++;
    copy.pfnCallback(&copy);
    g_kdf.nDeliveryDepth--;
}

int KdfSubscribe(KDF_TASK* pReq) {
    KdfStore& s = g_kdf;
    if (!pReq) return KDF_ERR_ARG;
    if (s.kinds.nCount == 0) return KDF_ERR_NO_MEMORY;
    if (s.tasks.nElementSize != (int)sizeof(KDF_TASK)) return KDF_ERR_STATE;
    int32_t* pSlot = HeadSlot(pReq->nKind, pReq->nKey);
    if (!pSlot) return KDF_ERR_ARG;
    int nHead = *pSlot;
    int nTail = 0;
    if (nHead == 0) {
        KDF_TASK head;
        memset(&head, 0, sizeof head);
        head.nKind = (int32_t)((uint32_t)pReq->nKind | KDF_TASK_HEAD);
        head.nKey = pReq->nKey;
        nHead = KtAdd(&s.tasks, &head);
        if (nHead < 0) return KDF_ERR_NO_MEMORY;
        *pSlot = nHead; // the key array is not the task table: the slot did not move
    } else {
        if (!IsLiveTask(nHead) || !IsHead(Task(nHead))) return KDF_ERR_STATE;
        nTail = Task(nHead)->nNext;
        if (nTail < 0 || (nTail > 0 && !IsLiveTask(nTail))) return KDF_ERR_INDEX;
    }
    pReq->nNext = 0;
    int nId = KtAdd(&s.tasks, pReq);
    if (nId < 0) return KDF_ERR_NO_MEMORY;
    KDF_TASK* pHead = Task(nHead); // re-read: the add may have moved the table
    if (nTail)
        Task(nTail)->nNext = nId;
    else
        pHead->nUser2 = nId;
    pHead->nNext = nId;
    Replay(pReq, nId);
    return nId;
}

// Marks one subscription dead and its chain for clean-up; it stays linked until then.
static int Kill(int nId) {
    if (nId <= 0 || nId >= g_kdf.tasks.nCapacity || !IsLiveTask(nId)) return KDF_ERR_INDEX;
    KDF_TASK* t = Task(nId);
    if (IsHead(t)) return KDF_ERR_STATE;
    t->pfnCallback = NULL;
    t->hWnd = NULL;
    const int32_t* pSlot = HeadSlot(t->nKind, t->nKey);
    if (!pSlot || !IsLiveTask(*pSlot)) return KDF_ERR_INDEX;
    KDF_TASK* pHead = Task(*pSlot);
    if (!IsHead(pHead)) return KDF_ERR_STATE;
    MarkDirty(pHead);
    return 0;
}

int KdfUnsubscribe(const KDF_TASK* pReq) {
    if (!pReq) return KDF_ERR_ARG;
    const int32_t* pSlot = HeadSlot(pReq->nKind, pReq->nKey);
    if (!pSlot || !IsLiveTask(*pSlot)) return KDF_ERR_INDEX;
    const KDF_TASK* pHead = Task(*pSlot);
    if (!IsHead(pHead)) return KDF_ERR_STATE;
    int nSteps = 0;
    for (int nId = pHead->nUser2; IsLiveTask(nId) && nSteps < g_kdf.tasks.nCapacity; ++nSteps) {
        const KDF_TASK* t = Task(nId);
        if (t->nKind == pReq->nKind && t->nKey == pReq->nKey && t->pfnCallback == pReq->pfnCallback &&
            t->hWnd == pReq->hWnd && t->nUser1 == pReq->nUser1 && t->nUser2 == pReq->nUser2)
            return Kill(nId);
        nId = t->nNext;
    }
    return KDF_ERR_INDEX;
}

int KdfUnsubscribeOwner(const KDF_TASK* pReq) {
    if (!pReq || !pReq->hWnd) return KDF_ERR_ARG;
    if (!g_kdf.tasks.pElements) return KDF_ERR_NOT_FOUND;
    for (int nId = 1; nId < g_kdf.tasks.nCapacity; ++nId) {
        if (!IsLiveTask(nId)) continue;
        const KDF_TASK* t = Task(nId);
        if (!IsHead(t) && t->hWnd == pReq->hWnd) Kill(nId);
    }
    return 0;
}

// Unlinks and deletes the dead subscriptions of one marked chain; the number kept, or a code.
static int CleanChain(int nHead) {
    if (!IsLiveTask(nHead)) return 0;
    KDF_TASK* pHead = Task(nHead);
    if (!IsHead(pHead) || !((uint32_t)pHead->nKind & KDF_TASK_DIRTY)) return 0;
    int nPrev = 0, nKept = 0, nSteps = 0;
    for (int nId = pHead->nUser2; nId > 0;) {
        // A broken link stops the walk and leaves the mark for a later pass.
        if (!IsLiveTask(nId) || ++nSteps > g_kdf.tasks.nCapacity) return KDF_ERR_INDEX;
        KDF_TASK* t = Task(nId);
        int nNext = t->nNext;
        if (t->pfnCallback || t->hWnd) {
            nPrev = nId;
            ++nKept;
        } else {
            if (nPrev)
                Task(nPrev)->nNext = nNext;
            else
                pHead->nUser2 = nNext;
            if (pHead->nNext == nId) pHead->nNext = nPrev;
            KtDelete(&g_kdf.tasks, nId); // deleting never moves elements
        }
        nId = nNext;
    }
    pHead->nKind = (int32_t)((uint32_t)pHead->nKind & ~KDF_TASK_DIRTY);
    return nKept;
}

int KdfCleanup() {
    if (g_kdf.kinds.nCount <= KDF_KIND_ORDER) return KDF_ERR_ARG;
    KdfKeyArray* pKeys = KdfKeysOf(KDF_KIND_ORDER);
    if (!pKeys) return KDF_ERR_NOT_FOUND;
    // Never unlink under a running delivery: the publish loop is standing on a link.
    if (g_kdf.nDeliveryDepth > 0) return 0;
    int nKeys = pKeys->keys.nCount;
    if (nKeys <= 0) return 0;
    // Key 0 (every order) is a chain of its own that the cursor, which serves the order keys
    // 1 to count-1, never reaches: it is looked at on every pass (one test when unmarked).
    CleanChain(*(const int32_t*)KtAt(&pKeys->keys, 0));
    int n = nKeys - 1 < kCleanupChainsPerPass ? nKeys - 1 : kCleanupChainsPerPass;
    for (int i = 0; i < n; ++i) {
        if (pKeys->nCursor >= nKeys || pKeys->nCursor < 1) pKeys->nCursor = 1;
        CleanChain(*(const int32_t*)KtAt(&pKeys->keys, pKeys->nCursor));
        pKeys->nCursor++;
    }
    return 0;
}

int KdfClearTasks() {
    int rc = KtEmptyAndReserve(&g_kdf.tasks, NULL);
    KdfKeyArray* pKeys = KdfKeysOf(KDF_KIND_ORDER);
    int rcKeys = pKeys ? KtEmptyAndReserve(&pKeys->keys, NULL) : 0;
    // The cursor keeps its value; the next pass brings it back in range.
    return rc < 0 ? rc : (rcKeys < 0 ? rcKeys : 0);
}
