// Quote subscriptions: a key tree from (symbol text, qualifier) to a stable node number, and a
// pool of subscription entries linked into one list per key, called in the order added.
#include "feed/Feed.h"
#include "feed/FeedText.h"
#include "feed/NodeIndex.h"
#include "feed/RbTree.h"

#include <stdlib.h>
#include <string.h>

QuoteKeyNode* g_pQuoteKeys;
int32_t* g_pQuoteHeads;
QuoteSubscription* g_pQuoteSubs;
int g_nQuoteSubCount;
static int s_nKeyCapacity, s_nSubCapacity;
// Every key node by the hash of its text and qualifier.
static NodeIndex s_KeyIndex;
// The key node of each symbol index's own text (qualifier 0), so that the notification after
// every record goes to its subscribers without a look-up. A node found stays right while its text
// is still the record's (nodes never change): surely while the symbol texts' stamp has not moved
// since, else by a comparison of the texts; "none" holds only until the next key is added.
// The text's length is kept beside its node, true while the stamp stands as well.
struct SymbolKey {
    int32_t nNode;   // 0 none
    uint32_t uStamp; // with nNode 0: the key count it was true for (0 never is)
    uint32_t uText;  // g_uSymbolTextStamp when it was found
    int32_t nLen;    // the text's length then
};
static_assert(sizeof(SymbolKey) == 16, "an entry in a quarter of a cache line");
static SymbolKey* s_pKeyOfSymbol;
static int s_nKeyOfSymbolCapacity;
static uint32_t s_uKeyStamp = 1; // moves on with every key added

static void NextKeyStamp()
{
    if (++s_uKeyStamp == 0) s_uKeyStamp = 1;
}

static void ForgetKeysOfSymbols()
{
    free(s_pKeyOfSymbol);
    s_pKeyOfSymbol = 0;
    s_nKeyOfSymbolCapacity = 0;
    NextKeyStamp();
}

enum { KEY_STEP = 1000, SUB_STEP = 128, KEY_TEXT_CHARS = 19 };

int QuoteKeyCapacity() { return s_nKeyCapacity; }
int QuoteSubCapacity() { return s_nSubCapacity; }

namespace {
struct KeyTraits {
    char text[KEY_TEXT_CHARS + 1];
    uint16_t qualifier;

    int Compare(int n) const
    {
        int c = strcmp(text, g_pQuoteKeys[n].text);
        if (c) return c;
        return qualifier < g_pQuoteKeys[n].qualifier ? -1 : (qualifier > g_pQuoteKeys[n].qualifier ? 1 : 0);
    }
    int& Left(int n) { return g_pQuoteKeys[n].left; }
    int& Right(int n) { return g_pQuoteKeys[n].right; }
    bool Red(int n) { return n != 0 && g_pQuoteKeys[n].red; }
    void SetRed(int n, bool b) { g_pQuoteKeys[n].red = b ? 1 : 0; }
    bool Less(int n) { return n != 1 && Compare(n) < 0; }
    bool Equal(int n) { return n != 1 && Compare(n) == 0; }
    int NewNode()
    {
        int n = g_pQuoteKeys[0].left + 1;
        if (n % KEY_STEP == 0) {
            int nNew = s_nKeyCapacity + KEY_STEP;
            QuoteKeyNode* pKeys = (QuoteKeyNode*)realloc(g_pQuoteKeys, sizeof(QuoteKeyNode) * nNew);
            if (!pKeys) return 0;
            g_pQuoteKeys = pKeys;
            int32_t* pHeads = (int32_t*)realloc(g_pQuoteHeads, sizeof(int32_t) * nNew);
            if (!pHeads) return 0;
            g_pQuoteHeads = pHeads;
            memset(pKeys + s_nKeyCapacity, 0, sizeof(QuoteKeyNode) * KEY_STEP);
            memset(pHeads + s_nKeyCapacity, 0, sizeof(int32_t) * KEY_STEP);
            s_nKeyCapacity = nNew;
        }
        QuoteKeyNode& node = g_pQuoteKeys[n];
        memset(&node, 0, sizeof(node));
        memcpy(node.text, text, sizeof(node.text));
        node.qualifier = qualifier;
        g_pQuoteKeys[0].left = n;
        return n;
    }
};

void MakeKey(KeyTraits& t, const char* pszText, uint16_t nQual)
{
    memset(t.text, 0, sizeof(t.text)); // the node's text is kept padded (NodeIndex.h)
    int i = 0;
    if (pszText)
        for (; i < KEY_TEXT_CHARS && pszText[i]; i++) t.text[i] = pszText[i];
    t.text[i] = 0;
    t.qualifier = nQual;
}
uint32_t KeyHash(const KeyTraits& t) { return NodeKeyHash(t.text, KEY_TEXT_CHARS, t.qualifier); }
} // namespace

static bool CreateKeyTable()
{
    g_pQuoteKeys = (QuoteKeyNode*)calloc(KEY_STEP, sizeof(QuoteKeyNode));
    g_pQuoteHeads = (int32_t*)calloc(KEY_STEP, sizeof(int32_t));
    if (!g_pQuoteKeys || !g_pQuoteHeads) {
        FreeQuoteKeys();
        return false;
    }
    s_nKeyCapacity = KEY_STEP;
    g_pQuoteKeys[0].left = 1; // node count: the head is node 1
    s_KeyIndex.Clear();
    ForgetKeysOfSymbols();
    return true;
}

int FindQuoteKey(const char* pszText, uint16_t nQual)
{
    if (!g_pQuoteKeys) return 0;
    if (!s_KeyIndex.Aside()) {
        // The key is the text's first KEY_TEXT_CHARS characters, compared in place.
        const char* s = pszText ? pszText : "";
        return s_KeyIndex.Find(NodeKeyHash(s, KEY_TEXT_CHARS, nQual), [s, nQual](int m) {
            return g_pQuoteKeys[m].qualifier == nQual && SameNodeName(s, g_pQuoteKeys[m].text, KEY_TEXT_CHARS);
        });
    }
    KeyTraits t;
    MakeKey(t, pszText, nQual);
    return RbTree<KeyTraits>(t).Find();
}

int AddQuoteKey(const char* pszText, uint16_t nQual)
{
    if (!g_pQuoteKeys && !CreateKeyTable()) return 0;
    KeyTraits t;
    MakeKey(t, pszText, nQual);
    RbTree<KeyTraits> tree(t);
    int n = s_KeyIndex.Aside() ? tree.Find() : s_KeyIndex.Find(KeyHash(t), [&t](int m) { return t.Compare(m) == 0; });
    if (n) return n;
    n = tree.Insert();
    if (n) {
        s_KeyIndex.Add(KeyHash(t), n, false);
        NextKeyStamp();
    }
    return n;
}

// A free entry: the last freed first, else a new one at the end of the pool.
static int TakeEntry()
{
    if (!g_pQuoteSubs) {
        g_pQuoteSubs = (QuoteSubscription*)calloc(SUB_STEP, sizeof(QuoteSubscription));
        if (!g_pQuoteSubs) return 0;
        s_nSubCapacity = SUB_STEP;
        g_nQuoteSubCount = 1;
        return 1;
    }
    int e = g_pQuoteSubs[0].next;
    if (e) {
        g_pQuoteSubs[0].next = g_pQuoteSubs[e].next;
        return e;
    }
    int n = g_nQuoteSubCount + 1;
    if (n % SUB_STEP == 0) {
        int nNew = (n / SUB_STEP + 1) * SUB_STEP;
        QuoteSubscription* p = (QuoteSubscription*)realloc(g_pQuoteSubs, sizeof(QuoteSubscription) * nNew);
        if (!p) return 0;
        memset(p + s_nSubCapacity, 0, sizeof(QuoteSubscription) * (nNew - s_nSubCapacity));
        g_pQuoteSubs = p;
        s_nSubCapacity = nNew;
    }
    g_nQuoteSubCount = n;
    return n;
}

void SubscribeQuote(const char* pszText, uint16_t nQual, QuoteCallback pfn, intptr_t nUser,
                    int nKey1, int nKey2, int nKey3)
{
    char szText[SYMBOL_NAME_CHARS + 1];
    int i = 0;
    if (pszText)
        for (; i < SYMBOL_NAME_CHARS && pszText[i]; i++) szText[i] = pszText[i];
    szText[i] = 0;
    int e = TakeEntry();
    if (!e) return;
    int k = AddQuoteKey(szText, nQual);
    if (!k) {
        g_pQuoteSubs[e].user = 0;
        g_pQuoteSubs[e].next = g_pQuoteSubs[0].next;
        g_pQuoteSubs[0].next = e;
        return;
    }
    QuoteSubscription& s = g_pQuoteSubs[e];
    s.key = k;
    s.next = 0;
    s.callback = pfn;
    s.user = nUser;
    s.key1 = nKey1;
    s.key2 = nKey2;
    s.key3 = nKey3;
    int h = g_pQuoteHeads[k];
    if (h == 0) {
        g_pQuoteHeads[k] = e;
        s.previous = e;
        SubscribeSymbol(szText);
    } else {
        int nTail = g_pQuoteSubs[h].previous;
        g_pQuoteSubs[nTail].next = e;
        s.previous = nTail;
        g_pQuoteSubs[h].previous = e;
    }
}

static void RemoveEntry(int k, int e)
{
    QuoteSubscription* s = g_pQuoteSubs;
    int h = g_pQuoteHeads[k], p = s[e].previous, n = s[e].next;
    if (e == h) {
        if (n) s[n].previous = p;
        g_pQuoteHeads[k] = n;
    } else {
        s[p].next = n;
        if (n)
            s[n].previous = p;
        else
            s[h].previous = p;
    }
    s[e].next = s[0].next;
    s[0].next = e;
    s[e].user = 0;
}

void UnsubscribeQuote(const char* pszText, uint16_t nQual, QuoteCallback, intptr_t nUser,
                      int nKey1, int nKey2, int nKey3)
{
    int k = FindQuoteKey(pszText, nQual);
    if (!k || !g_pQuoteSubs) return;
    int nGuard = g_nQuoteSubCount + 1;
    for (int e = g_pQuoteHeads[k]; e && nGuard-- > 0; e = g_pQuoteSubs[e].next) {
        const QuoteSubscription& s = g_pQuoteSubs[e];
        if (s.user == nUser && s.key1 == nKey1 && s.key2 == nKey2 && s.key3 == nKey3) {
            RemoveEntry(k, e);
            return;
        }
    }
}

void UnsubscribeAllQuotes(intptr_t nUser)
{
    // Free entries carry user data 0: matching them would free them a second time.
    if (nUser == 0 || !g_pQuoteSubs) return;
    for (int e = 1; e <= g_nQuoteSubCount; e++)
        if (g_pQuoteSubs[e].user == nUser) RemoveEntry(g_pQuoteSubs[e].key, e);
}

// NotifyQuoteChain, compiled into the record's notification too.
static inline __attribute__((always_inline)) void NotifyChain(int nNode)
{
    if (!g_pQuoteSubs || nNode <= 0 || nNode >= s_nKeyCapacity) return;
    int nGuard = g_nQuoteSubCount + 1;
    int e = g_pQuoteHeads[nNode];
    // An entry from 1 to the count (read again each time: a callback may add or remove one).
    while ((unsigned)e - 1 < (unsigned)g_nQuoteSubCount && nGuard-- > 0) {
        // Read the entry, and the next one's number, first: the callback may remove its own
        // entry, or move the table.
        const QuoteSubscription& r = g_pQuoteSubs[e];
        const intptr_t user = r.user;
        const QuoteCallback callback = r.callback;
        const int32_t key1 = r.key1, key2 = r.key2, key3 = r.key3;
        e = r.next;
        if (!user) continue;
        if (callback)
            callback(user, key1, key2, key3);
        else
            FeedHost()->SendWindowMessage((uintptr_t)user, key1, key2, key3);
    }
}

void NotifyQuoteChain(int nNode) { NotifyChain(nNode); }

// True when a key node's text is the key of a padded text of nLen characters.
static bool IsKeyOf(const QuoteKeyNode& node, const char* pPadded, int nLen)
{
    static_assert(sizeof(node.text) == KEY_TEXT_CHARS + 1, "a key's text and its zero");
    return nLen <= KEY_TEXT_CHARS ? SamePaddedName(pPadded, node.text, nLen)
                                  : SameNodeName(pPadded, node.text, KEY_TEXT_CHARS);
}

// FindQuoteKey(pszText, 0) for the text of symbol index nIndex, remembered for the index, where
// NotifyRecordSubscribers did not find it remembered under the stamp that stands (a comparison of
// the texts may still show it right). The text is in padded form, nLen characters.
static int KeyOfSymbol(int nIndex, const char* pszText, int nLen)
{
    if (!g_pQuoteKeys) return 0;
    if (nIndex > 0 && nIndex < s_nKeyOfSymbolCapacity) {
        SymbolKey& c = s_pKeyOfSymbol[nIndex];
        if (c.nNode > 0) {
            if (g_pQuoteKeys[c.nNode].qualifier == 0 && IsKeyOf(g_pQuoteKeys[c.nNode], pszText, nLen)) {
                c.uText = g_uSymbolTextStamp; // the text is the key's while the stamp stands
                c.nLen = nLen;
                return c.nNode;
            }
        } else if (c.uStamp == s_uKeyStamp) {
            return 0;
        }
    }
    int k = FindQuoteKey(pszText, 0);
    if (nIndex > 0 && nIndex >= s_nKeyOfSymbolCapacity && nIndex < g_nSymbolCapacity) {
        SymbolKey* p = (SymbolKey*)realloc(s_pKeyOfSymbol, sizeof(SymbolKey) * g_nSymbolCapacity);
        if (p) {
            memset(p + s_nKeyOfSymbolCapacity, 0, sizeof(SymbolKey) * (g_nSymbolCapacity - s_nKeyOfSymbolCapacity));
            s_pKeyOfSymbol = p;
            s_nKeyOfSymbolCapacity = g_nSymbolCapacity;
        }
    }
    if (nIndex > 0 && nIndex < s_nKeyOfSymbolCapacity) s_pKeyOfSymbol[nIndex] = {k, s_uKeyStamp, g_uSymbolTextStamp, nLen};
    return k;
}

// The subscribers of key k (0 none), then the symbol's registration, its Level 2 watchers and
// the subscribers of the symbol it is linked to. nRecord is the symbol index the text was read
// from (0 none), which lets the registration skip its look-up; the text is then nLen characters
// long. Compiled into each caller: the record's notification saves a call on every record.
static inline __attribute__((always_inline)) void NotifyKeyAndSymbol(char* szText, uint16_t nQual, int k, int nRecord,
                                                                      int nLen)
{
    if (k) NotifyChain(k);
    int nIndex = nRecord ? RenewSymbol(nRecord, szText, nLen) : SubscribeSymbol(szText);
    // The usual symbol: no watchers and no linked symbol, decided by one look at its record.
    if (IsSymbolIndex(nIndex) && FeedWatcherListOk() && (QBuf[nIndex].nWatchHead | QBuf[nIndex].nLinkedSymbol) == 0) {
        ClearLevel2EventMarks();
        return;
    }
    if (!NotifyNoLevel2Watchers(nIndex)) NotifyLevel2Watchers(nIndex, 1, 0);
    if (nIndex > 0 && QBuf[nIndex].nLinkedSymbol != 0 && IsSymbolIndex(QBuf[nIndex].nLinkedSymbol)) {
        char szLinked[QBUF_NAME_CHARS];
        memcpy(szLinked, QBuf[QBuf[nIndex].nLinkedSymbol].Name1, sizeof(szLinked));
        szLinked[sizeof(szLinked) - 1] = 0;
        int l = FindQuoteKey(szLinked, nQual);
        if (l) NotifyQuoteChain(l);
    }
}

void NotifyQuoteSubscribers(const char* pszText, uint16_t nQual)
{
    // The text may live in a quote record, which a subscriber can move: keep a copy.
    char szText[SYMBOL_NAME_CHARS + 1];
    int i = 0;
    if (pszText)
        for (; i < SYMBOL_NAME_CHARS && pszText[i]; i++) szText[i] = pszText[i];
    szText[i] = 0;
    NotifyKeyAndSymbol(szText, nQual, FindQuoteKey(szText, nQual), 0, 0);
}

void NotifyRecordSubscribers(int nIndex)
{
    // The record's text copied (subscribers may move the record), zeros after it: where the
    // record's key and the text's length are remembered under the stamp that still stands, the
    // text and its zero in the field's first half when they fit there (the second half lies in
    // the record's next cache line, which a quote's notification need not touch), else the
    // whole field; a text, its zero and whatever the field holds past that. That is all the
    // text is needed for where the key is remembered; else it is made padded (zeros after the
    // text) for the key's word-wide test.
    enum { HALF = 16 };
    char szText[NODE_NAME_PAD_MAX];
    static_assert(sizeof(szText) == SYMBOL_NAME_CHARS + 1, "a symbol's text and its zero");
    static_assert(sizeof(QBuf[0].szSymbol) > HALF && sizeof(QBuf[0].szSymbol) < sizeof(szText),
                  "the field's halves and a zero after it");
    const char* pField = QBuf[nIndex].szSymbol;
    int k = 0, n = -1;
    if (nIndex > 0 && nIndex < s_nKeyOfSymbolCapacity) {
        const SymbolKey& c = s_pKeyOfSymbol[nIndex];
        if (c.nNode > 0 && c.uText == g_uSymbolTextStamp) {
            k = c.nNode;
            n = c.nLen;
        }
    }
    memcpy(szText, pField, HALF);
    memset(szText + HALF, 0, sizeof(szText) - HALF);
    if (n < 0 || n >= HALF) memcpy(szText + HALF, pField + HALF, sizeof(QBuf[0].szSymbol) - HALF);
    if (n < 0) {
        n = (int)strnlen(szText, SYMBOL_NAME_CHARS);
        memset(szText + n, 0, sizeof(szText) - n);
        k = KeyOfSymbol(nIndex, szText, n);
    }
    NotifyKeyAndSymbol(szText, 0, k, nIndex, n);
}

int GetQuoteChainHead(const char* pszText, uint16_t nQual)
{
    int k = FindQuoteKey(pszText, nQual);
    if (k) return g_pQuoteHeads[k];
    int nIndex = LookupSymbolIndex(pszText, 0);
    return nIndex > 0 ? QBuf[nIndex].nWatchHead : 0;
}

int FindQuoteSubscriptionKey(const char* pszText, uint16_t nQual, intptr_t nUser)
{
    int k = FindQuoteKey(pszText, nQual);
    if (!k || !g_pQuoteSubs) return -1;
    int nGuard = g_nQuoteSubCount + 1;
    for (int e = g_pQuoteHeads[k]; e && nGuard-- > 0; e = g_pQuoteSubs[e].next)
        if (g_pQuoteSubs[e].user == nUser) return g_pQuoteSubs[e].key3;
    return -1;
}

void FreeQuoteKeys()
{
    free(g_pQuoteKeys);
    free(g_pQuoteHeads);
    g_pQuoteKeys = 0;
    g_pQuoteHeads = 0;
    s_nKeyCapacity = 0;
    s_KeyIndex.Clear();
    ForgetKeysOfSymbols();
}

void FreeQuoteSubscriptions()
{
    free(g_pQuoteSubs);
    g_pQuoteSubs = 0;
    s_nSubCapacity = 0;
    g_nQuoteSubCount = 0;
}
