// Option chains, option roots and spread legs: the three per-symbol lists (pChainList,
// pRootList, pLegList), their scans and look-ups for the option windows, the quote pump's
// handlers of messages 51 to 57, 67, 68, 71 and the chain part of 910, and their freeing.
//
// Handlers register symbols, which can move the quote records: they hold symbol indexes and
// read QBuf again after every registration. The lists themselves are separate blocks.
#include "feed/Feed.h"
#include "feed/FeedText.h"
#include "feed/FeedWire.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Builds option chains, root entries and spread legs from wire messages and answers searches over
// them. A chain grows in steps: a start message drops the old one, group messages create the list
// and its groups, series messages put options into the groups, and CheckChainComplete declares it
// complete once no group is empty. The windows read it through First and Next calls whose position
// is stored in the chain itself, so two scans of one chain disturb each other. Searches return
// slots, while scans go by position and reach a slot through pOrder.
static inline ChainList* Chain(int n) { return (ChainList*)QBuf[n].pChainList; }
// Expects a slot: a walk by position must pass pOrder[i], not i.
static inline ChainGroup* G(ChainList* c, int nSlot) { return (ChainGroup*)RecordArraySlot(&c->groups, nSlot); }
static inline ChainSeries* S(RecordArray* a, int nSlot) { return (ChainSeries*)RecordArraySlot(a, nSlot); }

// The caller owns the array and releases it with FreeArray. Returns 0 without memory.
static RecordArray* NewArray(int nSize, int nGrowth)
{
    RecordArray* p = (RecordArray*)malloc(sizeof(RecordArray));
    if (!p) return 0;
    RecordArrayInit(p);
    RecordArraySetup(p, nSize, nGrowth);
    return p;
}

// Frees the records and the array header, but nothing that a record points to; nested arrays must
// be freed first.
static void FreeArray(RecordArray* p)
{
    if (!p) return;
    RecordArrayFree(p);
    free(p);
}

// The cursor starts at -1, one before the first group, because NextKindItem steps forward before
// it reads.
static ChainList* NewChain()
{
    ChainList* c = (ChainList*)calloc(1, sizeof(ChainList));
    if (!c) return 0;
    RecordArrayInit(&c->groups);
    RecordArraySetup(&c->groups, sizeof(ChainGroup), 16);
    c->nCursor = -1;
    return c;
}

// The series arrays go first, since their only pointers lie in the group records freed after them.
// Clearing the record's pointer lets the next group message start a new chain and makes a second
// call harmless.
void FreeChainList(int nIndex)
{
    ChainList* c = Chain(nIndex);
    if (!c) return;
    for (int i = 0; i < c->groups.nCount; i++) FreeArray(G(c, c->groups.pOrder[i])->pSeries);
    RecordArrayFree(&c->groups);
    free(c);
    QBuf[nIndex].pChainList = 0;
}

// The bound is the capacity of the table, and index 0 is excluded. Root entries hold texts
// interned by the host, so only their array is freed.
void FreeSymbolListsOf(int nIndex)
{
    if (!QBuf || nIndex < 1 || nIndex >= g_nSymbolCapacity) return;
    FreeChainList(nIndex);
    tdQBufRec* q = &QBuf[nIndex];
    FreeArray((RecordArray*)q->pRootList);
    q->pRootList = 0;
    RecordArray* pLegs = (RecordArray*)q->pLegList;
    if (pLegs) {
        // Each leg owns its own pair array, which must go before the list that points to it.
        for (int i = 0; i < pLegs->nCount; i++) {
            SpreadLegEntry* e = (SpreadLegEntry*)RecordArraySlot(pLegs, pLegs->pOrder[i]);
            FreeArray(e->pPairs);
            e->pPairs = 0;
        }
        FreeArray(pLegs);
        q->pLegList = 0;
    }
}

void FreeSymbolLists()
{
    if (!QBuf) return;
    for (int i = 1; i < g_nSymbolCapacity; i++) FreeSymbolListsOf(i);
}

// ---- groups and series ----

static inline bool ClassMatches(char a, char b) { return a == b || a == '*' || b == '*'; }

// A group is known by its code and the first letter of its class, where a star on either side
// matches any letter. Returns a slot, or a negative value. With bAdd a missing group is appended
// together with an empty series array.
int FindChainGroup(ChainList* c, int nCode, const char* pszClass, bool bAdd)
{
    if (!c) return -1;
    char cLetter = pszClass ? pszClass[0] : 0;
    RecordArray* a = &c->groups;
    // The newest group is tried first, which makes a run of series for one group cheap. When a
    // star matches several groups, this also makes the last one win over earlier ones.
    if (a->nCount > 0) {
        ChainGroup* g = G(c, a->pOrder[a->nCount - 1]);
        if (g->nGroupCode == nCode && ClassMatches(g->cClass[0], cLetter)) return a->pOrder[a->nCount - 1];
    }
    for (int i = 0; i < a->nCount; i++) {
        ChainGroup* g = G(c, a->pOrder[i]);
        if (g->nGroupCode == nCode && ClassMatches(g->cClass[0], cLetter)) return a->pOrder[i];
    }
    if (!bAdd) return -1;
    ChainGroup g = {};
    g.nGroupCode = nCode;
    // Copies the full width of the field, not just a text, so pszClass must point to that many
    // readable bytes.
    if (pszClass) memcpy(g.cClass, pszClass, sizeof(g.cClass));
    g.pSeries = NewArray(sizeof(ChainSeries), 16);
    if (!g.pSeries) return RA_NO_MEMORY;
    int n = RecordArrayAppend(a, &g);
    // Without a stored group nothing else points to the new series array, so it is freed here.
    if (n < 0) FreeArray(g.pSeries);
    return n;
}

// Within its group a series is identified by the option's symbol index alone; one already present
// is returned without being updated. With bAdd the group is created too if needed. The slot
// returned belongs to that group's array, and nSeriesCount rises only for a real addition.
int FindSeriesByKey(int nIndex, const ChainSeries* s, bool bAdd)
{
    if (!IsSymbolIndex(nIndex) || !s) return -1;
    ChainList* c = Chain(nIndex);
    if (!c) return -1;
    int nGroup = FindChainGroup(c, s->nGroupCode, s->cClass, bAdd);
    if (nGroup < 0) return -1;
    RecordArray* a = G(c, nGroup)->pSeries;
    if (!a) return -1;
    if (a->nCount > 0 && S(a, a->pOrder[a->nCount - 1])->nSymbol == s->nSymbol) return a->pOrder[a->nCount - 1];
    for (int i = 0; i < a->nCount; i++)
        if (S(a, a->pOrder[i])->nSymbol == s->nSymbol) return a->pOrder[i];
    if (!bAdd) return -1;
    int n = RecordArrayAppend(a, s);
    if (n >= 0) c->nSeriesCount++;
    return n;
}

// Returns the option's symbol index, not a slot: -1 when nothing matches, and 0 when the symbol
// has no chain at all. The group is chosen by code alone, whatever its class.
int FindSymbolSeries(int nIndex, int nGroupCode, int nSeriesDate, float fStrike, char cRight)
{
    if (!IsSymbolIndex(nIndex)) return -1;
    ChainList* c = Chain(nIndex);
    if (!c) return 0;
    RecordArray* a = &c->groups;
    int nGroup = -1;
    if (a->nCount > 0 && G(c, a->pOrder[a->nCount - 1])->nGroupCode == nGroupCode) nGroup = a->pOrder[a->nCount - 1];
    for (int i = 0; nGroup < 0 && i < a->nCount; i++)
        if (G(c, a->pOrder[i])->nGroupCode == nGroupCode) nGroup = a->pOrder[i];
    if (nGroup < 0) return -1;
    RecordArray* ps = G(c, nGroup)->pSeries;
    for (int i = 0; ps && i < ps->nCount; i++) {
        const ChainSeries* s = S(ps, ps->pOrder[i]);
        // The strike must be equal to the last bit, so it has to come from the same float value. N
        // as the right accepts calls and puts alike, and the first match wins.
        if (s->fStrike == fStrike && s->nSeriesDate == nSeriesDate && (cRight == 'N' || s->cCallPut == cRight))
            return s->nSymbol;
    }
    return -1;
}

// ---- scans ----

enum { SCAN_NO_GROUP = -2 }; // the scanned group does not exist

static bool KindPasses(char cLetter, int nMask)
{
    // 15 and -1 let every letter through. Any other mask passes only W (1), Q (2) and R (4) by
    // their bits: 3 admits W and Q, and 7 still rejects a group with a different letter.
    if (nMask == 15 || nMask == -1) return true;
    int nBit = cLetter == 'W' ? 1 : cLetter == 'Q' ? 2 : cLetter == 'R' ? 4 : 0;
    return (nBit & nMask) != 0;
}

// Continues from the chain's cursor and copies out the next group that passes the mask. The copy
// shares the pSeries pointer with the chain, so it must not be freed or kept after the chain is
// gone.
int NextKindItem(void* pList, ChainGroup* pOut, int nMask)
{
    ChainList* c = (ChainList*)pList;
    if (!c || !pOut) return RA_RANGE;
    while (++c->nCursor < c->groups.nCount) {
        const ChainGroup* g = G(c, c->groups.pOrder[c->nCursor]);
        if (KindPasses(g->cClass[0], nMask)) {
            *pOut = *g;
            return 0;
        }
    }
    // Holds the cursor at the end, so further calls keep reporting the end instead of counting on.
    c->nCursor = c->groups.nCount;
    return RA_RANGE;
}

int FirstKindItem(void* pList, ChainGroup* pOut, int nMask)
{
    ChainList* c = (ChainList*)pList;
    if (!c) return RA_RANGE;
    c->nCursor = -1;
    return NextKindItem(pList, pOut, nMask);
}

// Prepares NextGroupItem. Group code 0 scans every group, -1 only the first one, and any other
// code the group that matches it and the class. The cursor is the one the kind scan uses, so
// starting this scan ends that one.
int BeginGroupScan(void* pList, const ChainSeries* pFilter)
{
    ChainList* c = (ChainList*)pList;
    if (!c || !pFilter) return RA_RANGE;
    // The filter is copied, so the caller's record need not outlive this call.
    c->filter = *pFilter;
    c->nSeriesCursor = 0;
    c->bScanAll = 0;
    if (pFilter->nGroupCode == 0 || pFilter->nGroupCode == -1) {
        if (c->groups.nCount == 0) return RA_RANGE;
        c->nCursor = 0;
        c->bScanAll = pFilter->nGroupCode == 0;
        return 0;
    }
    int nSlot = FindChainGroup(c, pFilter->nGroupCode, pFilter->cClass, false);
    if (nSlot < 0) {
        // Without this mark NextGroupItem would go on from the cursor of an earlier scan.
        c->nCursor = SCAN_NO_GROUP;
        return RA_RANGE;
    }
    // FindChainGroup returns a slot, while the cursor is a position in pOrder.
    c->nCursor = RecordArrayFind(&c->groups, nSlot);
    return 0;
}

// Returns 0 with a series, -1 when the scan is at its end, and RA_RANGE when there is nothing to
// scan.
int NextGroupItem(void* pList, ChainSeries* pOut)
{
    ChainList* c = (ChainList*)pList;
    if (!c || !pOut) return RA_RANGE;
    if (c->nCursor == SCAN_NO_GROUP || c->groups.nCount == 0) return RA_RANGE;
    if (c->nCursor < 0 || c->nCursor >= c->groups.nCount) return -1;
    for (;;) {
        RecordArray* a = G(c, c->groups.pOrder[c->nCursor])->pSeries;
        while (a && c->nSeriesCursor < a->nCount) {
            // The cursor moves on before the date is tested, so a series that is passed over is
            // not looked at again. A filter date of 0 accepts all dates.
            const ChainSeries* s = S(a, a->pOrder[c->nSeriesCursor++]);
            if (c->filter.nSeriesDate && s->nSeriesDate != c->filter.nSeriesDate) continue;
            *pOut = *s;
            return 0;
        }
        // The cursor stays on the last group, so calling again after the end gives -1 again. While
        // scanning all groups, an empty one is simply stepped over.
        if (!c->bScanAll || c->nCursor + 1 >= c->groups.nCount) return -1;
        c->nCursor++;
        c->nSeriesCursor = 0;
    }
}

// ---- 24- and 28-byte lists ----

static void* ItemAt(void* pList, int n, int nSize)
{
    RecordArray* a = (RecordArray*)pList;
    // The record size tells the lists apart: a list of 28-byte records passed to a 24-byte
    // function gives 0 instead of a cut record. n is a position in list order.
    if (!a || a->nRecordSize != nSize || n < 0 || n >= a->nCount) return 0;
    return RecordArraySlot(a, a->pOrder[n]);
}

// pOut must have room for 24 bytes.
int GetListItem(void* pList, int n, void* pOut)
{
    void* p = ItemAt(pList, n, 24);
    if (!p || !pOut) return RA_RANGE;
    memcpy(pOut, p, 24);
    return 0;
}

// Overwrites the record at that position without looking for an equal one elsewhere in the list.
int SetListItem(void* pList, int n, const void* pIn)
{
    void* p = ItemAt(pList, n, 24);
    if (!p || !pIn) return RA_RANGE;
    memcpy(p, pIn, 24);
    return 0;
}

int GetPairItem(void* pList, int n, void* pOut)
{
    void* p = ItemAt(pList, n, 28);
    if (!p || !pOut) return RA_RANGE;
    memcpy(pOut, p, 28);
    return 0;
}

// Two records are the same leg when their first 14 bytes agree; bytes 14 to 27 are not compared. A
// match is returned as stored, without taking over the new record's remaining bytes.
int FindLegByValues(void* pList, const void* pRecord, bool bAdd)
{
    RecordArray* a = (RecordArray*)pList;
    if (!a || !pRecord || a->nRecordSize != 28) return -1;
    const uint8_t* r = (const uint8_t*)pRecord;
    for (int i = 0; i < a->nCount; i++) {
        const uint8_t* e = (const uint8_t*)RecordArraySlot(a, a->pOrder[i]);
        // The value at offset 10 is not aligned for a 4-byte read, which memcmp does not need.
        if (memcmp(e + 4, r + 4, 4) == 0 && memcmp(e, r, 4) == 0 && e[8] == r[8] && e[9] == r[9] &&
            memcmp(e + 10, r + 10, 4) == 0)
            return a->pOrder[i];
    }
    return bAdd ? RecordArrayAppend(a, pRecord) : -1;
}

// The two symbol indexes identify a pair; its leg text is not compared, so adding the same pair
// twice keeps the first.
int FindSeriesPair(RecordArray* a, const LegPair* pPair, bool bAdd)
{
    if (!a || !pPair) return -1;
    for (int i = 0; i < a->nCount; i++) {
        const LegPair* e = (const LegPair*)RecordArraySlot(a, a->pOrder[i]);
        if (e->nUnderlying == pPair->nUnderlying && e->nLeg == pPair->nLeg) return a->pOrder[i];
    }
    return bAdd ? RecordArrayAppend(a, pPair) : -1;
}

// An entry with the same symbol is replaced by the new values even when bAdd is false. bAdd only
// decides whether a missing list or entry is created.
int FindRootEntry(int nIndex, const RootEntry* pEntry, bool bAdd)
{
    if (!IsSymbolIndex(nIndex) || !pEntry) return -1;
    RecordArray* a = (RecordArray*)QBuf[nIndex].pRootList;
    if (!a) {
        if (!bAdd) return -1;
        a = NewArray(sizeof(RootEntry), 1);
        if (!a) return RA_NO_MEMORY;
        QBuf[nIndex].pRootList = a;
    }
    for (int i = 0; i < a->nCount; i++) {
        RootEntry* e = (RootEntry*)RecordArraySlot(a, a->pOrder[i]);
        if (e->nSymbol == pEntry->nSymbol) {
            *e = *pEntry;
            return a->pOrder[i];
        }
    }
    return bAdd ? RecordArrayAppend(a, pEntry) : -1;
}

// ---- messages ----

static int Refuse(int nType, const char* pszWhy) { return WireRefuse(nType, 0, pszWhy); }

// The wire gives these numbers as text that may fill its field without a zero, hence the bounded
// copy. At most 15 characters are read, and a field without digits gives 0.
static int DecimalField(const char* b, int nOffset, int nWidth)
{
    char sz[16];
    CopyField(sz, b + nOffset, nWidth < 15 ? nWidth : 15);
    return atoi(sz);
}

// Registers a symbol named by a wire text; with bMute the feed is not asked for it.
static int SubscribeText(const char* b, int nLen, int nOffset, int nWidth, bool bMute)
{
    char sz[40];
    WireText(sz, b, nLen, nOffset, nWidth < 39 ? nWidth : 39);
    // An empty text registers nothing and gives 0, which callers must treat as no symbol.
    if (!sz[0]) return 0;
    // The old value is put back instead of false, so a caller that had already muted registration
    // stays muted.
    bool bWas = g_bMuteRegistration;
    if (bMute) g_bMuteRegistration = true;
    int n = SubscribeSymbol(sz);
    g_bMuteRegistration = bWas;
    return n;
}

enum { CS_SYMBOL = 2, CS_INDEX = 24, CS_MIN = 28 };

// Uses the index from the message, or registers the symbol text when the index is 0. The old chain
// is dropped at once, and the first group message creates the new one.
int HandleChainStart(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    if (m.nLen < CS_MIN) return Refuse(51, "chain start shorter than its layout");
    int n = WireGet32(m.pBody + CS_INDEX);
    if (n == 0) n = SubscribeText(m.pBody, m.nLen, CS_SYMBOL, CS_INDEX - CS_SYMBOL, false);
    if (!IsSymbolIndex(n)) return Refuse(51, "chain start names no symbol");
    QBuf[n].cChainState = CHAIN_RECEIVING;
    FreeChainList(n);
    return 0;
}

enum { CG_CODE = 0, CG_CLASS = 12, CG_INDEX = 64, CG_MIN = 68 };

// Index 0 is passed over without being counted as refused. A group sent twice finds the existing
// one and still returns 0.
int HandleChainGroup(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    if (m.nLen < CG_MIN) return Refuse(52, "chain group shorter than its layout");
    int n = WireGet32(m.pBody + CG_INDEX);
    if (n == 0) return 0;
    if (!IsSymbolIndex(n)) return Refuse(52, "chain group names no symbol");
    if (!QBuf[n].pChainList) {
        QBuf[n].pChainList = NewChain();
        if (!QBuf[n].pChainList) return CspFatalError(-5);
    }
    int nCode = DecimalField(m.pBody, CG_CODE, CG_CLASS);
    return FindChainGroup(Chain(n), nCode, m.pBody + CG_CLASS, true) < 0 ? -1 : 0;
}

// Sends one request per group with a positive code; groups without one are skipped.
int RequestChainSeries(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return -1;
    ChainList* c = Chain(nIndex);
    if (!c) return -1;
    // Codes first: a request may register nothing, but the list is read by slot all the same.
    for (int i = 0; i < c->groups.nCount; i++) {
        int nCode = G(c, c->groups.pOrder[i])->nGroupCode;
        if (nCode > 0) SendSymbolValueRequest(50, nIndex, nCode);
        // The chain is read again after each request, so a chain freed or replaced meanwhile is
        // not used through an old pointer.
        c = Chain(nIndex);
        if (!c) break;
    }
    return 0;
}

int HandleChainSeriesRequest(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    if (m.nLen < CS_MIN) return Refuse(53, "chain series request shorter than its layout");
    int n = WireGet32(m.pBody + CS_INDEX);
    if (!IsSymbolIndex(n)) return Refuse(53, "chain series request names no symbol");
    return RequestChainSeries(n);
}

enum { SE_OPTION = 2, SE_CLASS = 26, SE_CODE = 48, SE_RIGHT = 59, SE_DATE = 60, SE_STRIKE = 64, SE_INDEX = 68, SE_MIN = 72 };

// Files one option under its chain: registers it, records its contract in the extended record and
// adds the series. Its group is created if no group message announced it, but the chain itself
// must exist.
int HandleChainSeries(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    const char* b = m.pBody;
    if (m.nLen < SE_MIN) return Refuse(55, "chain series shorter than its layout");
    int n = WireGet32(b + SE_INDEX);
    if (!IsSymbolIndex(n)) return Refuse(55, "chain series names no symbol");
    if (!QBuf[n].pChainList) return -1;
    ChainSeries s = {};
    s.nGroupCode = DecimalField(b, SE_CODE, SE_RIGHT - SE_CODE);
    s.nSeriesDate = WireGet32(b + SE_DATE);
    s.fStrike = WireGetFloat(b + SE_STRIKE);
    s.cCallPut = b[SE_RIGHT];
    memcpy(s.cClass, b + SE_CLASS, sizeof(s.cClass));
    // The option is registered muted, so receiving a large chain does not ask the feed for every
    // option in it.
    s.nSymbol = SubscribeText(b, m.nLen, SE_OPTION, SE_CLASS - SE_OPTION, true);
    if (s.nSymbol <= 0) return -1;
    // The series names the option's expiration where its extended record has none.
    if (QExt && QExt[s.nSymbol].nExpiration == 0) QExt[s.nSymbol].nExpiration = s.nSeriesDate;
    // The option's own record keeps its contract (strike, right, underlying): an order line
    // or a leg names the option from these where its symbol text does not spell them.
    if (QExt && s.fStrike > 0 && (s.cCallPut == 'C' || s.cCallPut == 'P')) {
        QExt[s.nSymbol].fOptionStrike = s.fStrike;
        QExt[s.nSymbol].cPutCall = s.cCallPut;
        QExt[s.nSymbol].nUnderlyingIndex = n;
    }
    // The registration may have moved the records; the chain list is its own block.
    return FindSeriesByKey(n, &s, true) < 0 ? -1 : 0;
}

// Returns 1 and notifies once every group has a series, and 0 while one is still empty. A chain
// without groups passes the loop and counts as complete.
int CheckChainComplete(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return -1;
    ChainList* c = Chain(nIndex);
    if (!c) return -1;
    for (int i = 0; i < c->groups.nCount; i++) {
        RecordArray* a = G(c, c->groups.pOrder[i])->pSeries;
        if (!a || a->nCount == 0) return 0;
    }
    QBuf[nIndex].cChainState = CHAIN_COMPLETE;
    NotifySeriesWatchers(nIndex, MSG_SERIES_READY, 0, 0);
    return 1;
}

enum { CV_VALUE = 24, CV_INDEX = 36, CV_MIN = 40 };

// Watchers first get the value itself. If the chain proves complete, CheckChainComplete sends a
// second notification of the same kind with 0 as its value.
int HandleChainValue(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    if (m.nLen < CV_MIN) return Refuse(56, "chain value shorter than its layout");
    int n = WireGet32(m.pBody + CV_INDEX);
    if (!IsSymbolIndex(n)) return Refuse(56, "chain value names no symbol");
    if (!QBuf[n].pChainList) return -1;
    int nValue = DecimalField(m.pBody, CV_VALUE, CV_INDEX - CV_VALUE);
    NotifySeriesWatchers(n, MSG_SERIES_READY, 0, nValue);
    CheckChainComplete(n);
    return 0;
}

enum { CP_COUNT = 24, CP_SYMBOL = 36, CP_VALUE = 72, CP_MIN = 76 };

int HandleChainParam(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    if (m.nLen < CP_MIN) return Refuse(57, "chain parameter shorter than its layout");
    int n = SubscribeText(m.pBody, m.nLen, CP_SYMBOL, CP_VALUE - CP_SYMBOL, false);
    if (n <= 0) return -1;
    // A count of 0 or less means that the value is not used, and 20 takes its place.
    QBuf[n].fChainParam = WireGet32(m.pBody + CP_COUNT) <= 0 ? 20.0f : WireGetFloat(m.pBody + CP_VALUE);
    NotifyQuoteSubscribers(QBuf[n].szSymbol, 0);
    return 0;
}

// The OR_ENTRY offsets count from the start of an entry, the others from the start of the body. An
// entry has its text at 0, quantity at 20 and 8-byte amount at 24, which makes 32.
enum {
    OR_KIND = 12, OR_MIN = 16, OR_TEXT3 = 32, OR_BYTE36 = 36, OR_ROOT = 60, OR_CARET = 64,
    OR_FLAG1 = 72, OR_SERIES1 = 76, OR_FLAG2 = 81, OR_SERIES2 = 85, OR_V100 = 100, OR_B104 = 104,
    OR_B109 = 109, OR_TEXT7 = 111, OR_V119 = 119, OR_TEXT31 = 127, OR_MULT = 135, OR_B139 = 139,
    OR_COUNT = 144, OR_ENTRIES = 148, OR_ENTRY = 32, OR_ENTRY_TEXT = 20, OR_ENTRY_QTY = 20,
    OR_ENTRY_AMOUNT = 24, OR_TEXT_CHARS = 19
};

// Kind 3 carries a whole root with its entries; kinds 1 and 2 carry only a series symbol and a
// caret text at different offsets; other kinds are ignored. The shared end links the caret symbol
// to the series symbol.
int HandleOptionRoot(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    const char* b = m.pBody;
    if (m.nLen < OR_MIN) return Refuse(71, "option root shorter than its layout");
    int nKind = WireGet32(b + OR_KIND);
    char szSeries[OR_TEXT_CHARS + 1] = "", szCaret[32] = "";
    if (nKind == 3) {
        if (m.nLen < OR_ENTRIES) return Refuse(71, "option root shorter than its layout");
        int nCount = WireGet32(b + OR_COUNT);
        // Dividing the remaining length avoids a multiplication that a huge count could overflow.
        // A body of 212 bytes has room for (212 - 148) / 32 = 2 entries.
        if (nCount < 0 || nCount > (m.nLen - OR_ENTRIES) / OR_ENTRY)
            return Refuse(71, "option root's entry count past the body");
        int nRoot = SubscribeText(b, m.nLen, OR_ROOT, OR_CARET - OR_ROOT + 20, true);
        if (nRoot <= 0) return -1;
        tdQBufRec* q = &QBuf[nRoot];
        q->cChainState2 = 3;
        q->nRootValue100 = WireGet32(b + OR_V100);
        q->cRootByte104 = (uint8_t)b[OR_B104];
        q->nRootValue119 = WireGet32(b + OR_V119);
        q->fMultiplier = (float)WireGet32(b + OR_MULT);
        q->cRootByte36 = (uint8_t)b[OR_BYTE36];
        q->cRootByte109 = (uint8_t)b[OR_B109];
        CopyField(q->szRootText111, b + OR_TEXT7, sizeof(q->szRootText111) - 1);
        CopyField(q->szRootText32, b + OR_TEXT3, sizeof(q->szRootText32) - 1);
        CopyField(q->szRootText127, b + OR_TEXT31, sizeof(q->szRootText127) - 1);
        // Registering an entry's symbol can move the quote records, so q must not be used from
        // here on; the code below goes through nRoot again.
        for (int i = 0; i < nCount; i++) {
            const char* e = b + OR_ENTRIES + OR_ENTRY * i;
            char szText[OR_ENTRY_TEXT + 1];
            CopyField(szText, e, OR_ENTRY_TEXT);
            RootEntry r = {};
            r.nSymbol = SubscribeText(e, OR_ENTRY_TEXT, 0, OR_ENTRY_TEXT, true);
            r.pszText = FeedHost()->InternString(0, szText);
            r.nQuantity = WireGet32(e + OR_ENTRY_QTY);
            memcpy(&r.dAmount, e + OR_ENTRY_AMOUNT, 8);
            FindRootEntry(nRoot, &r, true);
        }
        QExt[nRoot].cRootByte139 = (uint8_t)b[OR_B139];
        NotifyQuoteSubscribers(QBuf[nRoot].szSymbol, 0);
        // The first entry's text serves as the series symbol for the caret link.
        if (nCount > 0) WireText(szSeries, b, m.nLen, OR_ENTRIES, OR_TEXT_CHARS);
        WireText(szCaret, b, m.nLen, OR_TEXT31, 31);
    } else if (nKind == 1 || nKind == 2) {
        int nFlag = nKind == 2 ? OR_FLAG2 : OR_FLAG1, nText = nKind == 2 ? OR_SERIES2 : OR_SERIES1;
        // In both layouts the 4-byte flag ends where the text begins, 72 + 4 = 76 and 81 + 4 = 85,
        // so this one test covers reading the flag.
        if (m.nLen < nText) return Refuse(71, "option root shorter than its layout");
        if (WireGet32(b + nFlag)) WireText(szSeries, b, m.nLen, nText, OR_TEXT_CHARS);
        WireText(szCaret, b, m.nLen, OR_CARET, OR_FLAG1 - OR_CARET);
    } else {
        return 0;
    }
    // The caret symbol (text and ^) follows the series symbol.
    char szCaretSymbol[40];
    // At most 30 characters, the caret and the zero need 32 bytes, which fits the buffer.
    snprintf(szCaretSymbol, sizeof(szCaretSymbol), "%.30s^", szCaret);
    // The caret symbol is only looked up, whereas the series symbol is registered. nCaret is an
    // index, so it stays valid if that registration moves the records.
    int nCaret = szCaret[0] ? LookupSymbolIndex(szCaretSymbol, 0) : 0;
    int nSeries = szSeries[0] ? SubscribeSymbol(szSeries) : 0;
    if (nCaret > 0 && nSeries > 0) {
        QBuf[nCaret].nRequestState = 1;
        QBuf[nCaret].nLinkedSymbol = nSeries;
        NotifySeriesWatchers(nSeries, MSG_SERIES_READY, 0, 0);
    }
    return 0;
}

enum { SL_LEG = 8, SL_LEGTEXT = 12, SL_UNDERLYING_OLD = 31, SL_UNDERLYING = 51, SL_MIN = 52, SL_TEXT_CHARS = 19 };

// Adds an underlying and leg pair to one leg of an existing leg list and returns the leg's number.
// The number is a position in the list; the list itself is not created here.
int HandleSpreadLeg(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    const char* b = m.pBody;
    if (m.nLen < SL_MIN) return Refuse(67, "spread leg shorter than its layout");
    char szUnderlying[SL_TEXT_CHARS + 1], szLeg[SL_TEXT_CHARS + 1];
    WireText(szUnderlying, b, m.nLen, SL_UNDERLYING, SL_TEXT_CHARS);
    WireText(szLeg, b, m.nLen, SL_LEGTEXT, SL_TEXT_CHARS);
    int nUnderlying = SubscribeSymbol(szUnderlying);
    int nLegSymbol = SubscribeText(b, m.nLen, SL_LEGTEXT, SL_TEXT_CHARS, true);
    int nLeg = WireGet32(b + SL_LEG);
    if (nUnderlying <= 0) return -1;
    RecordArray* pLegs = (RecordArray*)QBuf[nUnderlying].pLegList;
    if (!pLegs || nLeg < 0 || nLeg >= pLegs->nCount) return Refuse(67, "spread leg outside the leg list");
    char szOld[21];
    CopyField(szOld, b + SL_UNDERLYING_OLD, 20);
    // The host is told of the underlying only when it differs from the previous one in the
    // message, but of the leg each time.
    if (strcmp(szOld, szUnderlying) != 0) FeedHost()->SpreadTicketUnderlying(nLeg, nUnderlying);
    FeedHost()->SpreadTicketLeg(nLeg, nLegSymbol);
    // Read and checked again because the host calls in between may have changed the list.
    pLegs = (RecordArray*)QBuf[nUnderlying].pLegList;
    if (!pLegs || nLeg >= pLegs->nCount) return -1;
    SpreadLegEntry* e = (SpreadLegEntry*)RecordArraySlot(pLegs, pLegs->pOrder[nLeg]);
    // The pair array is created with the first pair and then belongs to the leg; FreeSymbolListsOf
    // releases it.
    if (!e->pPairs) e->pPairs = NewArray(sizeof(LegPair), 1);
    if (!e->pPairs) return -1;
    LegPair p = {};
    p.nUnderlying = nUnderlying;
    p.nLeg = nLegSymbol;
    CopyText(p.szLeg, sizeof(p.szLeg), szLeg);
    FindSeriesPair(e->pPairs, &p, true);
    return nLeg;
}

enum { LE_MIN = 12 };

// The second value is read at offset 8, so 12 bytes are needed; the 4 bytes between the two are
// not used.
int HandleSpreadLegEvent(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    if (m.nLen < LE_MIN) return Refuse(68, "spread leg event shorter than its layout");
    FeedHost()->SpreadLegEvent(WireGet32(m.pBody), WireGet32(m.pBody + 8));
    return 0;
}

enum { RF_FLAGS = 0, RF_SYMBOL = 6 };

// Takes the body and its length directly, not a message with a header. Bit 0x40 renews the chain,
// and 0x80 alone the root; with both set, 0xC0, the first branch runs and the root is only marked
// as not loaded.
int HandleChainRefresh(char* pBody, int nLen)
{
    if (nLen <= RF_SYMBOL) return -1;
    uint8_t cFlags = (uint8_t)pBody[RF_FLAGS];
    if (!(cFlags & 0xC0)) return 0;
    int n = SubscribeText(pBody, nLen, RF_SYMBOL, SYMBOL_NAME_CHARS, false);
    if (n <= 0) return 0;
    tdQBufRec* q = &QBuf[n];
    if (cFlags & 0x40) {
        // Only a chain that was already asked for or received is requested again, so a refresh
        // does not load chains nobody opened.
        if (q->cChainState > 0) {
            q->cChainState = 0;
            RequestOptionChain(n);
        }
        // Goes through QBuf again instead of q, which may be out of date after the request above.
        QBuf[n].cChainState2 = 0;
    } else if (q->cChainState2 > 0) {
        q->cChainState2 = 0;
        RequestOptionRoot(n);
    }
    return 0;
}
