// Feed watchers: per-symbol lists of watchers keyed by quote record index, told of quote
// changes (event 1) and Level 2 changes (event 2). Removal only marks a watcher; the next
// notification that meets it unlinks it, so a callback may remove any watcher, itself too.
#include "feed/Feed.h"

#include <string.h>

RecordArray* g_pFeedWatchers;
int g_nLevel2Watchers;

static inline FeedWatcher* W(int n) { return (FeedWatcher*)RecordArraySlot(g_pFeedWatchers, n); }
static inline bool IsLevel2Kind(int nKind) { return nKind == 2 || nKind == 1325; }
static inline bool ListOk() { return FeedWatcherListOk(); }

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

// The two watcher lists share their walk; each has its own head in the quote record.
struct WatcherList {
    RecordArray** ppArray;
    int32_t tdQBufRec::*pHead;
    bool bLevel2Counts;
    int nWalkDepth; // walks of this list under way (a callback may notify again)
};
static WatcherList s_FeedList = {&g_pFeedWatchers, &tdQBufRec::nWatchHead, true, 0};
RecordArray* g_pSeriesWatchers;
static WatcherList s_SeriesList = {&g_pSeriesWatchers, &tdQBufRec::nSeriesWatchHead, false, 0};

static void Unlink(WatcherList& L, int n)
{
    RecordArray* a = *L.ppArray;
    FeedWatcher* w = (FeedWatcher*)RecordArraySlot(a, n);
    auto At = [a](int k) { return (FeedWatcher*)RecordArraySlot(a, k); };
    tdQBufRec* q = &QBuf[w->symbol];
    int h = q->*L.pHead, p = w->previous, nx = w->next;
    if (n == h) {
        if (nx) At(nx)->previous = p;
        q->*L.pHead = nx;
    } else {
        At(p)->next = nx;
        if (nx)
            At(nx)->previous = p;
        else
            At(h)->previous = p;
    }
    if (L.bLevel2Counts && IsLevel2Kind(w->kind)) {
        if (q->nWatchCount > 0) q->nWatchCount--;
        if (g_nLevel2Watchers > 0) g_nLevel2Watchers--;
    }
    RecordArrayRemove(a, n);
}

typedef void (*CallWatcher)(const FeedWatcher& w, int nSymbol, int nEvent);

// Walks one symbol's list. Only the outermost walk of a list unlinks removed watchers: an
// unlinked slot goes back to the array and the next append reuses it, so a nested walk that
// unlinked could hand the outer walk's saved successor to a new watcher. Nested walks skip
// removed watchers instead.
static int WalkList(WatcherList& L, int nSymbol, int nEvent, intptr_t nFilter, int nKey2Filter, CallWatcher pfnCall)
{
    RecordArray* a = *L.ppArray;
    int nGuard = a->nCapacity + 1;
    int n = QBuf[nSymbol].*L.pHead;
    int r = 0;
    L.nWalkDepth++;
    while (n && nGuard-- > 0) {
        a = *L.ppArray;
        if (!a || n < 0 || n >= a->nCapacity) {
            r = -7;
            break;
        }
        FeedWatcher w = *(FeedWatcher*)RecordArraySlot(a, n);
        if (w.callback == WATCHER_REMOVED) {
            if (L.nWalkDepth == 1) Unlink(L, n);
            n = w.next;
            continue;
        }
        n = w.next;
        if (nFilter && w.user != nFilter) continue;
        if (nKey2Filter && w.key2 != nKey2Filter) continue;
        pfnCall(w, nSymbol, nEvent);
    }
    L.nWalkDepth--;
    return r;
}

static void CallFeedWatcher(const FeedWatcher& w, int, int nEvent)
{
    if (w.callback)
        w.callback(w.user, nEvent, w.key1, w.key2);
    else if (w.user)
        FeedHost()->SendWindowMessage((uintptr_t)w.user, w.kind, w.key1, w.key2);
}

static int NotifyList(int nSymbol, int nEvent, intptr_t nFilter)
{
    return WalkList(s_FeedList, nSymbol, nEvent, nFilter, 0, CallFeedWatcher);
}

int CountLiveWatchers(RecordArray* a, int nHead)
{
    int c = 0, nGuard = a ? a->nCapacity + 1 : 0;
    for (int n = nHead; a && n > 0 && n < a->nCapacity && nGuard-- > 0;) {
        const FeedWatcher* w = (const FeedWatcher*)RecordArraySlot(a, n);
        if (w->callback != WATCHER_REMOVED) c++;
        n = w->next;
    }
    return c;
}

// ---- option-series watchers ----

static inline FeedWatcher* SW(int n) { return (FeedWatcher*)RecordArraySlot(g_pSeriesWatchers, n); }
static inline bool SeriesListOk()
{
    return g_pSeriesWatchers && g_pSeriesWatchers->nRecordSize == (int)sizeof(FeedWatcher);
}

static void CallSeriesWatcher(const FeedWatcher& w, int nSymbol, int nMessage)
{
    if (w.callback)
        reinterpret_cast<SeriesCallback>(reinterpret_cast<void (*)()>(w.callback))(w.user, nMessage, w.key1, w.key2, nSymbol);
    else if (w.user)
        FeedHost()->SendWindowMessage((uintptr_t)w.user, nMessage, w.key1, w.key2);
}

int SendChainToWatcher(int nWatcher)
{
    if (!SeriesListOk() || nWatcher < 1 || nWatcher >= g_pSeriesWatchers->nCapacity) return -7;
    FeedWatcher w = *SW(nWatcher);
    if (w.callback == WATCHER_REMOVED) return -1;
    CallSeriesWatcher(w, w.symbol, MSG_SERIES_READY);
    return 0;
}

int AddSeriesWatcher(int nSymbol, SeriesCallback pfn, intptr_t nUser, int nMessage, int nKey1, int nKey2)
{
    // Both kinds of callback share the stored slot; a series watcher is called back as one.
    WatcherCallback pfnStored = reinterpret_cast<WatcherCallback>(reinterpret_cast<void (*)()>(pfn));
    if (!g_pSeriesWatchers || pfnStored == WATCHER_REMOVED || (!pfn && !nUser)) return -4;
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol)) return -9;
    FeedWatcher w = {nSymbol, 0, 0, pfnStored, nUser, nMessage, nKey1, nKey2};
    int n = RecordArrayAppend(g_pSeriesWatchers, &w);
    if (n < 0) return n;
    int h = QBuf[nSymbol].nSeriesWatchHead;
    if (h == 0) {
        QBuf[nSymbol].nSeriesWatchHead = n;
        SW(n)->previous = n;
        char szText[sizeof(QBuf[0].szSymbol)];
        memcpy(szText, QBuf[nSymbol].szSymbol, sizeof(szText));
        SubscribeSymbol(szText);
    } else {
        int t = SW(h)->previous;
        SW(t)->next = n;
        SW(n)->previous = t;
        SW(h)->previous = n;
    }
    if ((nKey1 & 0xFFFF) != 5) {
        if (QBuf[nSymbol].cChainState == CHAIN_NONE) {
            RequestOptionChain(nSymbol);
            return n;
        }
        if (QBuf[nSymbol].cChainState != CHAIN_COMPLETE) return n;
    } else if (!QBuf[nSymbol].cChainState2) {
        RequestOptionRoot(nSymbol);
        return n;
    }
    SendChainToWatcher(n);
    return n;
}

int RemoveSeriesWatchers(intptr_t nUser)
{
    if (!g_pSeriesWatchers || g_pSeriesWatchers->nCount <= 1) return -1;
    if (!SeriesListOk()) return -6;
    if (nUser == 0) return 0;
    for (int i = 1; i < g_pSeriesWatchers->nCount; i++) {
        FeedWatcher* w = SW(g_pSeriesWatchers->pOrder[i]);
        if (w->user == nUser && w->callback != WATCHER_REMOVED) {
            w->callback = WATCHER_REMOVED;
            w->user = 0;
        }
    }
    return 0;
}

int NotifySeriesWatchers(int nSymbol, int nMessage, intptr_t nUserFilter, int nKey2Filter)
{
    if (!SeriesListOk()) return -6;
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol)) return -4;
    return WalkList(s_SeriesList, nSymbol, nMessage, nUserFilter, nKey2Filter, CallSeriesWatcher);
}

int NotifyLevel2Watchers(int nSymbol, int nEvent, intptr_t nFilter)
{
    if (!ListOk()) return -6;
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol)) return -4;
    // A symbol without watchers (the most) has no list to walk.
    int r = QBuf[nSymbol].nWatchHead ? NotifyList(nSymbol, nEvent, nFilter) : 0;
    int nLinked = QBuf[nSymbol].nLinkedSymbol;
    if (r == 0 && nLinked && IsSymbolIndex(nLinked) && QBuf[nLinked].nWatchHead) r = NotifyList(nLinked, nEvent, nFilter);
    ClearLevel2EventMarks();
    return r;
}
