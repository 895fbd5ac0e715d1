// BRHTDatabase: every record is its own allocation (so it never moves); the indexes are ordered
// maps of pointers, keyed by (key text, arrival number), so equal keys keep arrival order and a
// find position is a (key, arrival number) pair that a deletion cannot invalidate.
#define BRHTDB_BUILD
#include "brhtdb.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Owns one record. pData is a separate malloc block whose address is what callers hold, so it must
// not be reallocated. nSeq is given out once and never reused within a base, and keys not supplied
// stay empty.
struct Entry {
    uint64_t nSeq;
    int nSize;
    std::string aKeys[DB_MAX_KEYS];
    void* pData;
};

// Pairs compare by text, then by arrival number. Numbers start at 1, so (key, 0) sorts before
// every record with that key, and lower_bound on it finds the first one: ("A", 0) < ("A", 3) <
// ("A", 7) < ("B", 1).
typedef std::pair<std::string, uint64_t> KeyPos;
typedef std::map<KeyPos, Entry*> KeyIndex;

// A view stores no rows, only a key to match. Its rows are the run of equal keys inside the base
// index, so inserts and deletes need no work for views.
struct View {
    int nBaseIndex;
    std::string key;
};

struct Notifier {
    tdDbNotifyFn pfn;
    void* pUser;
};

// Rows of an index as a vector, rebuilt on demand after a change (the list controls read rows
// by position, many times between changes).
struct RowCache {
    // This start value differs from a new base's generation of 0, so the first use of a cache
    // builds it.
    uint64_t nGeneration = ~0ull;
    std::vector<Entry*> rows;
};

} // namespace

// Every stored entry is in arrival, in byData and in each of the nKeys key indexes, even where its
// key is empty. Code that adds or removes an entry must keep all of these in step and raise
// nGeneration, or Rows goes on returning stale lists.
struct tdDbase {
    int nKeys;
    int nFixedSize; // 0: free sizes
    uint64_t nNextSeq = 1;
    uint64_t nGeneration = 0;
    std::map<uint64_t, Entry*> arrival;
    KeyIndex aKeyIndex[DB_MAX_KEYS];
    // Maps a caller's pointer to its entry. Looking the address up, without reading through it,
    // lets foreign or already deleted pointers simply be not found.
    std::unordered_map<const void*, Entry*> byData;
    std::map<int, View> views;
    std::map<int, RowCache> caches;
    std::vector<Notifier> notifiers;
};

struct tdDbFindState {
    int nKeyNo;
    KeyPos at;
};

namespace {

bool KeyNoOk(const tdDbase* p, int nKeyNo) { return p && nKeyNo >= 1 && nKeyNo <= p->nKeys; }

// strnlen looks at no more than 256 characters, so 255 pass and 256 are refused without running
// through an overlong text.
bool KeyTextOk(const char* psz) { return psz && strnlen(psz, DB_MAX_KEY_TEXT + 1) <= DB_MAX_KEY_TEXT; }

// Where a record stands in each index that holds it, index 0 first.
struct Place {
    int nIndex;
    int nRow;
};

// A map knows no positions, so the row is counted step by step from the given start. The cost
// grows with the row number.
int RowIn(const KeyIndex& ki, KeyIndex::const_iterator from, const KeyPos& at)
{
    int n = 0;
    for (auto it = from; it != ki.end() && it->first != at; ++it)
        ++n;
    return n;
}

// Must run while the entry is still linked, since it counts up to it. A view's row counts from the
// view's first record: with "A" held by arrivals 3 and 7, arrival 7 is row 1 of the view, wherever
// it stands in the base index.
std::vector<Place> Places(tdDbase* p, const Entry* e)
{
    std::vector<Place> v;
    int n = 0;
    for (auto it = p->arrival.begin(); it != p->arrival.end() && it->second != e; ++it)
        ++n;
    v.push_back({0, n});
    for (int k = 0; k < p->nKeys; ++k) {
        const KeyIndex& ki = p->aKeyIndex[k];
        v.push_back({k + 1, RowIn(ki, ki.begin(), KeyPos(e->aKeys[k], e->nSeq))});
    }
    for (auto& kv : p->views) {
        const View& w = kv.second;
        if (e->aKeys[w.nBaseIndex - 1] != w.key)
            continue;
        const KeyIndex& ki = p->aKeyIndex[w.nBaseIndex - 1];
        v.push_back({kv.first, RowIn(ki, ki.lower_bound(KeyPos(w.key, 0)), KeyPos(w.key, e->nSeq))});
    }
    return v;
}

void Notify(tdDbase* p, int nCode, const std::vector<Place>& places)
{
    // A notify function may remove itself: walk a copy.
    std::vector<Notifier> v = p->notifiers;
    // Everyone hears about one index before the next index is told. Because the copy is walked, a
    // function removed during the round is still called for the remaining places, so its pUser has
    // to outlive the round.
    for (const Place& pl : places)
        for (const Notifier& n : v)
            n.pfn(nCode, pl.nIndex, pl.nRow, n.pUser);
}

void FreeEntry(Entry* e)
{
    free(e->pData);
    delete e;
}

void Unlink(tdDbase* p, Entry* e)
{
    // The order matters: rows are counted before the erases, since afterwards the entry can't be
    // located. Functions are told after the erases and the generation change, so reading the base
    // from one shows it without the record. The memory is freed last, so it still exists during
    // those calls.
    std::vector<Place> places;
    if (!p->notifiers.empty())
        places = Places(p, e);
    p->arrival.erase(e->nSeq);
    for (int k = 0; k < p->nKeys; ++k)
        p->aKeyIndex[k].erase(KeyPos(e->aKeys[k], e->nSeq));
    p->byData.erase(e->pData);
    ++p->nGeneration;
    if (!places.empty())
        Notify(p, DB_NOTIFY_DELETE, places);
    FreeEntry(e);
}

void EmptyBase(tdDbase* p)
{
    // Deletes from the newest back, so each reported arrival row is the last one and no remaining
    // row changes its arrival position.
    while (!p->arrival.empty())
        Unlink(p, std::prev(p->arrival.end())->second);
}

// The entries of an index, in order, as a cached vector.
const std::vector<Entry*>* Rows(tdDbase* p, int nIndex)
{
    if (!p)
        return nullptr;
    // The lookup creates a cache slot even for an unknown index, which is why the failing branch
    // erases it again. The returned vector holds only until the next change to the base, as a
    // later call may rebuild it.
    RowCache& c = p->caches[nIndex];
    if (c.nGeneration == p->nGeneration)
        return &c.rows;
    c.rows.clear();
    if (nIndex == 0) {
        for (auto& kv : p->arrival)
            c.rows.push_back(kv.second);
    } else if (nIndex >= 1 && nIndex <= p->nKeys) {
        for (auto& kv : p->aKeyIndex[nIndex - 1])
            c.rows.push_back(kv.second);
    } else {
        auto v = p->views.find(nIndex);
        if (v == p->views.end()) {
            p->caches.erase(nIndex);
            return nullptr;
        }
        const KeyIndex& ki = p->aKeyIndex[v->second.nBaseIndex - 1];
        for (auto it = ki.lower_bound(KeyPos(v->second.key, 0));
             it != ki.end() && it->first.first == v->second.key; ++it)
            c.rows.push_back(it->second);
    }
    // Set only once the rows are complete. If memory runs out while filling, the cache still
    // counts as old and the next call rebuilds it.
    c.nGeneration = p->nGeneration;
    return &c.rows;
}

} // namespace

extern "C" {

tdDbase* DbAdd(int nKeys, int, int bFixed, int nRecSize, int nMaxSize, int, int, int, int)
{
    if (nKeys < 1 || nKeys > DB_MAX_KEYS)
        return nullptr;
    // A fixed size of 64 goes with nMaxSize 0 or 64; 128 gives null.
    if (bFixed && (nRecSize <= 0 || (nMaxSize != 0 && nMaxSize != nRecSize)))
        return nullptr;
    tdDbase* p = new (std::nothrow) tdDbase;
    if (!p)
        return nullptr;
    p->nKeys = nKeys;
    p->nFixedSize = bFixed ? nRecSize : 0;
    return p;
}

void* DbAddEntryChar(tdDbase* p, const void* pRecord, int nSize, const char* const* apszKeys,
                     const int* anKeyNos, int nKeyCount, int nDupRule)
{
    if (!p || !pRecord || nSize <= 0 || nKeyCount < 0 || nKeyCount > p->nKeys ||
        (nKeyCount && (!apszKeys || !anKeyNos)))
        return nullptr;
    if (p->nFixedSize && nSize != p->nFixedSize)
        return nullptr;
    try {
        Entry* e = new Entry;
        e->nSize = nSize;
        // Key numbers may come in any order. All checks and the copy of the record come before the
        // first index is touched, so a refused record leaves the base unchanged.
        for (int i = 0; i < nKeyCount; ++i) {
            if (!KeyNoOk(p, anKeyNos[i]) || !KeyTextOk(apszKeys[i])) {
                delete e;
                return nullptr;
            }
            e->aKeys[anKeyNos[i] - 1] = apszKeys[i];
        }
        if (nDupRule == DB_DUP_UNIQUE1) {
            // A record added without key 1 counts as having the empty text there, so under this
            // rule a second such record is refused.
            auto it = p->aKeyIndex[0].lower_bound(KeyPos(e->aKeys[0], 0));
            if (it != p->aKeyIndex[0].end() && it->first.first == e->aKeys[0]) {
                delete e;
                return nullptr;
            }
        }
        e->pData = malloc((size_t)nSize);
        if (!e->pData) {
            delete e;
            return nullptr;
        }
        memcpy(e->pData, pRecord, (size_t)nSize);
        e->nSeq = p->nNextSeq++;
        p->arrival[e->nSeq] = e;
        for (int k = 0; k < p->nKeys; ++k)
            p->aKeyIndex[k][KeyPos(e->aKeys[k], e->nSeq)] = e;
        p->byData[e->pData] = e;
        ++p->nGeneration;
        // Comes after the linking, because Places has to find the entry and the functions may want
        // to read the new row.
        if (!p->notifiers.empty())
            Notify(p, DB_NOTIFY_INSERT, Places(p, e));
        return e->pData;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* DbFindEntryChar(tdDbase* p, int nKeyNo, const char* pszKey, int, tdDbFind* pFind)
{
    if (!KeyNoOk(p, nKeyNo) || !KeyTextOk(pszKey))
        return nullptr;
    const KeyIndex& ki = p->aKeyIndex[nKeyNo - 1];
    auto it = ki.lower_bound(KeyPos(pszKey, 0));
    Entry* e = nullptr;
    // lower_bound may land on a later key, so the text is compared again; with keys "B" and "D", a
    // search for "C" lands on "D" and returns null. The empty text skips the comparison and takes
    // the first record.
    if (it != ki.end() && (!*pszKey || it->first.first == pszKey))
        e = it->second;
    if (pFind) {
        try {
            // An existing position is reused, so *pFind must be null or an open find before the
            // call.
            if (!*pFind)
                *pFind = new tdDbFindState;
            (*pFind)->nKeyNo = nKeyNo;
            // Without a match the position stands before the searched key, so a next call
            // continues with the records that follow it in key order.
            (*pFind)->at = e ? it->first : KeyPos(pszKey, 0);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return e ? e->pData : nullptr;
}

void* DbFindNextEntry(tdDbase* p, int, tdDbFind* pFind)
{
    if (!p || !pFind || !*pFind || !KeyNoOk(p, (*pFind)->nKeyNo))
        return nullptr;
    const KeyIndex& ki = p->aKeyIndex[(*pFind)->nKeyNo - 1];
    // Searches for the first position strictly after the remembered one, so that record need not
    // exist any more: after ("A", 3) is deleted, the next is still ("A", 7). At the end the
    // position stays put, so a later call can pick up records added behind it.
    auto it = ki.upper_bound((*pFind)->at);
    if (it == ki.end())
        return nullptr;
    (*pFind)->at = it->first;
    return it->second->pData;
}

int DbCloseFind(tdDbase*, tdDbFind* pFind)
{
    if (!pFind || !*pFind)
        return 0;
    delete *pFind;
    *pFind = nullptr;
    return 1;
}

int DbDelEntryChar(tdDbase* p, int nKeyNo, const char* pszKey)
{
    if (!KeyNoOk(p, nKeyNo) || !KeyTextOk(pszKey))
        return 0;
    const KeyIndex& ki = p->aKeyIndex[nKeyNo - 1];
    // Among records with equal keys this finds the earliest arrival, so repeated calls delete them
    // oldest first.
    auto it = ki.lower_bound(KeyPos(pszKey, 0));
    if (it == ki.end() || it->first.first != pszKey)
        return 0;
    Unlink(p, it->second);
    return 1;
}

int DbDelEntry(tdDbase* p, const void* pRecord)
{
    if (!p || !pRecord)
        return 0;
    auto it = p->byData.find(pRecord);
    if (it == p->byData.end())
        return 0;
    Unlink(p, it->second);
    return 1;
}

int DbDel(tdDbase* p, int bDelete)
{
    if (!p)
        return 0;
    if (!bDelete) {
        EmptyBase(p);
        return 1;
    }
    // The list is emptied first so that EmptyBase sends no delete for each row and skips counting
    // places. Each function then gets one closing call, with row -1, while the handle still exists
    // but holds no records.
    std::vector<Notifier> v = p->notifiers;
    p->notifiers.clear();
    EmptyBase(p);
    for (const Notifier& n : v)
        n.pfn(DB_NOTIFY_CLOSED, 0, -1, n.pUser);
    delete p;
    return 1;
}

int DbEntrySize(tdDbase* p, const void* pRecord)
{
    if (!p)
        return -1;
    auto it = p->byData.find(pRecord);
    return it == p->byData.end() ? -1 : it->second->nSize;
}

int DbSetEntryKey(tdDbase* p, const void* pRecord, int nKeyNo, const char* pszKey)
{
    if (!KeyNoOk(p, nKeyNo) || !KeyTextOk(pszKey))
        return 0;
    auto it = p->byData.find(pRecord);
    if (it == p->byData.end())
        return 0;
    Entry* e = it->second;
    try {
        KeyIndex& ki = p->aKeyIndex[nKeyNo - 1];
        std::string key = pszKey;
        // The new position goes in before the old one is erased, so running out of memory here
        // leaves the old one in place. With an unchanged text both are the same position, and
        // erasing it would lose the record. The arrival number is kept, so the record takes its
        // arrival place among equal keys.
        ki[KeyPos(key, e->nSeq)] = e;
        if (key != e->aKeys[nKeyNo - 1])
            ki.erase(KeyPos(e->aKeys[nKeyNo - 1], e->nSeq));
        e->aKeys[nKeyNo - 1] = key;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Refreshes the row caches but calls no notify function; a caller who wants listeners told
    // follows with DbNotifyUpdate.
    ++p->nGeneration;
    return 1;
}

int DbNotifyUpdate(tdDbase* p, const void* pRecord)
{
    if (!p)
        return 0;
    auto it = p->byData.find(pRecord);
    if (it == p->byData.end())
        return 0;
    if (!p->notifiers.empty())
        Notify(p, DB_NOTIFY_UPDATE, Places(p, it->second));
    return 1;
}

int DbAddNotifyFunc(tdDbase* p, tdDbNotifyFn pfn, void* pUser)
{
    if (!p || !pfn)
        return 0;
    try {
        // Pairs are not checked for repeats: one added twice is called twice and needs two
        // removals, as DbRemoveNotifyFunc takes out only the first match.
        p->notifiers.push_back({pfn, pUser});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int DbRemoveNotifyFunc(tdDbase* p, tdDbNotifyFn pfn, void* pUser)
{
    if (!p)
        return 0;
    for (auto it = p->notifiers.begin(); it != p->notifiers.end(); ++it) {
        if (it->pfn == pfn && it->pUser == pUser) {
            p->notifiers.erase(it);
            return 1;
        }
    }
    return 0;
}

int DbNoEntriesByIndex(tdDbase* p, int nIndex)
{
    if (!p)
        return 0;
    // Each record is in every key index, so they all have the size of the arrival map and no cache
    // is needed. Only views have to be counted through Rows.
    if (nIndex >= 0 && nIndex <= p->nKeys)
        return (int)p->arrival.size();
    try {
        const std::vector<Entry*>* v = Rows(p, nIndex);
        return v ? (int)v->size() : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void* DbGetEntryByIndex(tdDbase* p, int nIndex, int nRow)
{
    if (nRow < 0)
        return nullptr;
    try {
        // The first read after a change rebuilds the whole index's vector; further reads are plain
        // lookups by position.
        const std::vector<Entry*>* v = Rows(p, nIndex);
        if (!v || nRow >= (int)v->size())
            return nullptr;
        return (*v)[(size_t)nRow]->pData;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // extern "C"

bool DbAddView(tdDbase* p, int nBaseIndex, int nViewIndex, const std::string& key)
{
    // View numbers must lie above the key count because Rows tests for key indexes first and would
    // never reach a view with a lower number.
    if (!KeyNoOk(p, nBaseIndex) || nViewIndex <= p->nKeys || key.size() > DB_MAX_KEY_TEXT)
        return false;
    try {
        p->views[nViewIndex] = View{nBaseIndex, key};
        // Defining a view leaves nGeneration alone, so without this erase a redefined view would
        // go on showing the old key's rows until the next change.
        p->caches.erase(nViewIndex);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
