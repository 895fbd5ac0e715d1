// Feed watchers: per-symbol lists of watchers keyed by quote record index, told of quote
// changes (event 1) and Level 2 changes (event 2). Removal only marks a watcher; the next
// notification that meets it unlinks it, so a callback may remove any watcher, itself too.
#include "feed/Feed.h"

#include <string.h>

RecordArray* g_pFeedWatchers;
int g_nLevel2Watchers;

static inline FeedWatcher* W(int n) { return (FeedWatcher*)RecordArraySlot(g_pFeedWatchers, n); }
static inline bool IsLevel2Kind(int nKind) { return nKind == 2 || nKind == 1325; }
static inline bool ListOk() { return g_pFeedWatchers && g_pFeedWatchers->nRecordSize == (int)sizeof(FeedWatcher); }

int AddLevel2Watcher(int nSymbol, WatcherCallback pfn, intptr_t nUser, int nKind, int nKey1, int nKey2)
{
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol)) return -3;
    if (!g_pFeedWatchers || pfn == WATCHER_REMOVED || (!pfn && !nUser)) return -4;
    FeedWatcher w = {nSymbol, 0, 0, pfn, nUser, nKind, nKey1, nKey2};
    int n = RecordArrayAppend(g_pFeedWatchers, &w);
    if (n < 0) return n;
    int h = QBuf[nSymbol].nWatchHead;
    if (h == 0) {
        QBuf[nSymbol].nWatchHead = n;
        W(n)->previous = n;
        char szText[sizeof(QBuf[0].szSymbol)];
        memcpy(szText, QBuf[nSymbol].szSymbol, sizeof(szText));
        SubscribeSymbol(szText);
    } else {
        int t = W(h)->previous;
        W(t)->next = n;
        W(n)->previous = t;
        W(h)->previous = n;
    }
    if (IsLevel2Kind(nKind)) {
        QBuf[nSymbol].nWatchCount++;
        g_nLevel2Watchers++;
        RequestLevel2Book(nSymbol, nUser);
    }
    return n;
}

static bool Matches(const FeedWatcher* w, WatcherCallback pfn, intptr_t nUser, int nKind, int k1, int k2)
{
    return w->callback == pfn && w->user == nUser && w->kind == nKind && w->key1 == k1 && w->key2 == k2;
}

int FindLevel2Watcher(int nSymbol, WatcherCallback pfn, intptr_t nUser, int nKind, int nKey1, int nKey2)
{
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol)) return -3;
    if (!g_pFeedWatchers) return -4;
    int nGuard = g_pFeedWatchers->nCapacity + 1;
    for (int n = QBuf[nSymbol].nWatchHead; n && nGuard-- > 0; n = W(n)->next) {
        if (n >= g_pFeedWatchers->nCapacity) return -7;
        if (Matches(W(n), pfn, nUser, nKind, nKey1, nKey2)) return n;
    }
    return -1;
}

int RemoveLevel2Watcher(int nSymbol, WatcherCallback pfn, intptr_t nUser, int nKind, int nKey1, int nKey2)
{
    int n = FindLevel2Watcher(nSymbol, pfn, nUser, nKind, nKey1, nKey2);
    if (n <= 0) return -1;
    W(n)->callback = WATCHER_REMOVED;
    W(n)->user = 0;
    return 0;
}

int RemoveLevel2Watchers(intptr_t nUser)
{
    if (!g_pFeedWatchers || g_pFeedWatchers->nCount <= 1) return -1;
    if (!ListOk()) return -6;
    if (nUser == 0) return 0; // removed watchers carry user 0 already
    for (int i = 1; i < g_pFeedWatchers->nCount; i++) {
        FeedWatcher* w = W(g_pFeedWatchers->pOrder[i]);
        if (w->user == nUser && w->callback != WATCHER_REMOVED) {
            w->callback = WATCHER_REMOVED;
            w->user = 0;
        }
    }
    return 0;
}

static void Unlink(int n)
{
    FeedWatcher* w = W(n);
    tdQBufRec* q = &QBuf[w->symbol];
    int h = q->nWatchHead, p = w->previous, nx = w->next;
    if (n == h) {
        if (nx) W(nx)->previous = p;
        q->nWatchHead = nx;
    } else {
        W(p)->next = nx;
        if (nx)
            W(nx)->previous = p;
        else
            W(h)->previous = p;
    }
    if (IsLevel2Kind(w->kind)) {
        if (q->nWatchCount > 0) q->nWatchCount--;
        if (g_nLevel2Watchers > 0) g_nLevel2Watchers--;
    }
    RecordArrayRemove(g_pFeedWatchers, n);
}

static int NotifyList(int nSymbol, int nEvent, intptr_t nFilter)
{
    int nGuard = g_pFeedWatchers->nCapacity + 1;
    int n = QBuf[nSymbol].nWatchHead;
    while (n && nGuard-- > 0) {
        if (n < 0 || n >= g_pFeedWatchers->nCapacity) return -7;
        FeedWatcher w = *W(n);
        if (w.callback == WATCHER_REMOVED) {
            Unlink(n);
            n = w.next;
            continue;
        }
        n = w.next;
        if (nFilter && w.user != nFilter) continue;
        if (w.callback)
            w.callback(w.user, nEvent, w.key1, w.key2);
        else if (w.user)
            FeedHost()->SendWindowMessage((uintptr_t)w.user, w.kind, w.key1, w.key2);
    }
    return 0;
}

int NotifyLevel2Watchers(int nSymbol, int nEvent, intptr_t nFilter)
{
    if (!ListOk()) return -6;
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol)) return -4;
    int r = NotifyList(nSymbol, nEvent, nFilter);
    int nLinked = QBuf[nSymbol].nLinkedSymbol;
    if (r == 0 && nLinked && IsSymbolIndex(nLinked)) r = NotifyList(nLinked, nEvent, nFilter);
    for (Level2Entry& e : g_Level2Events) e.event = e.side = e.tick = 0;
    return r;
}
