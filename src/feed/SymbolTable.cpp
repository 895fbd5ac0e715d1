// The symbol table: parallel per-symbol arrays and the red-black tree of symbol names.
#include "feed/Feed.h"
#include "feed/FeedText.h"
#include "feed/NodeIndex.h"
#include "feed/QuoteKeys.h"
#include "feed/RbTree.h"

#include <stdlib.h>
#include <string.h>

tdQBufRec* QBuf;
tdQExtRec* QExt;
uint8_t* g_pChartBlocks[3];
int g_nSymbolCapacity;
int g_nSymbolNodes;
int g_nSymbolsAdded;
static tdSymbolNode* s_pNodes;

namespace {
// The first eight bytes of a padded name of nLen characters (a text of three or fewer holds
// only four): with its zero among them, a name of seven characters or less is all there.
inline uint64_t NameHead(const char* pPadded, int nLen)
{
    uint32_t lo, hi = 0;
    memcpy(&lo, pPadded, 4);
    if (nLen >= 4) memcpy(&hi, pPadded + 4, 4);
    return lo | (uint64_t)hi << 32;
}
// The index's hash of a padded name of nLen characters, its head in hand, and of a key.
inline uint32_t SymbolHash(uint64_t uHead, const char* pPadded, int nLen, uint32_t nKey)
{
    // The head's two words multiplied apart, so that neither product waits for the other (the
    // look-up of every feed record waits for the hash); the high half folded into the low,
    // which the slot is taken from.
    uint32_t a = ((uint32_t)uHead ^ nKey) * 0x9E3779B1u;
    uint32_t b = (uint32_t)(uHead >> 32) * 0x85EBCA77u;
    for (int i = 2, n = PaddedWords(nLen); i < n; i++) b = (b ^ NodeWord(pPadded, i)) * 0xC2B2AE3Du;
    uint32_t h = a ^ b;
    return h ^ (h >> 15);
}

// SymbolHash of the first nMax characters of a zero-terminated text.
inline uint32_t TextHash(const char* pszText, int nMax, uint32_t nKey)
{
    char padded[NODE_NAME_PAD_MAX] = {};
    int n = (int)CopyField(padded, pszText, nMax);
    return SymbolHash(NameHead(padded, n), padded, n, nKey);
}

enum { HEAD_CHARS = 7 };

// Every node by the hash of its name and key, as NodeIndex keeps them (the index stands aside
// for good once the tree holds a name and key twice), with the head of each node's name in its
// slot: a name of seven characters or less with key 0 is found on the first probe without
// reading the node.
struct SymbolIndexSlot {
    uint64_t uHead;
    uint32_t uHash;
    uint32_t uNode; // 0: empty; with WHOLE
    static constexpr uint32_t WHOLE = 0x80000000u; // the node's key is 0 and its name all in the head
    uint32_t Hash() const { return uHash; }
    bool Used() const { return uNode != 0; }
    int Node() const { return (int)(uNode & ~WHOLE); }
};
static_assert(sizeof(SymbolIndexSlot) == 16, "a slot in a quarter of a cache line");

class SymbolIndex : public OpenSlotTable<SymbolIndexSlot> {
public:
    // The node of a padded text with key 0, or 0; *pbWhole whether its name is all in its head.
    int FindPadded(const char* pPadded, int nLen, uint32_t h, uint64_t uHead, bool* pbWhole) const
    {
        if (!m_pSlots) return 0;
        for (uint32_t i = h & m_uMask;; i = (i + 1) & m_uMask) {
            const SymbolIndexSlot& s = m_pSlots[i];
            if (s.uNode == 0) return 0;
            if (s.uHash != h || s.uHead != uHead) continue;
            int n = s.Node();
            *pbWhole = (s.uNode & SymbolIndexSlot::WHOLE) != 0;
            if (*pbWhole) return n;
            if (s_pNodes[n].nKey == 0 && SamePaddedName(pPadded, s_pNodes[n].szName, nLen)) return n;
        }
    }

    // The node in the first slot of hash h when its name, all in its head, is uHead with key 0;
    // else 0 (it may still be there: FindPadded tells).
    int FirstWhole(uint32_t h, uint64_t uHead) const
    {
        if (!m_pSlots) return 0;
        const SymbolIndexSlot& s = m_pSlots[h & m_uMask];
        if (s.uHead != uHead || s.uHash != h || !(s.uNode & SymbolIndexSlot::WHOLE)) return 0;
        return (int)(s.uNode & ~SymbolIndexSlot::WHOLE);
    }

    // Records node n of hash h (see Admits), its head and whether its name is all there.
    void Add(uint32_t h, int n, bool bDuplicate)
    {
        if (!Admits(bDuplicate)) return;
        const tdSymbolNode& node = s_pNodes[n];
        bool bWhole = node.nKey == 0 && strnlen(node.szName, sizeof(node.szName)) <= HEAD_CHARS;
        Insert({NameHead(node.szName, 8), h, (uint32_t)n | (bWhole ? SymbolIndexSlot::WHOLE : 0)});
    }
};
} // namespace

// The node of the last successful search: a record's symbol is looked up again by every step
// of its notification, and nodes never move or change their name. Its head and whether its
// name is all there (key 0, seven characters or less) are kept beside it, so that the check
// does not read the node.
static int s_nLastFound;
static uint64_t s_uLastHead;
static bool s_bLastWhole;
static SymbolIndex s_Index;

// s_nLastFound when its key is 0 and no node has been added, no record reset and no record
// moved since it was found (a record's symbol text is written only then), else 0: FindSymbol
// of that record's own text with key 0 answers this node at once.
int g_nLastPlainSymbol;

uint32_t g_uSymbolTextStamp = 1;

void SymbolTextsChanged()
{
    g_nLastPlainSymbol = 0;
    if (++g_uSymbolTextStamp == 0) g_uSymbolTextStamp = 1;
}

static void NoteFound(int n)
{
    const tdSymbolNode& node = s_pNodes[n];
    s_nLastFound = n;
    s_uLastHead = NameHead(node.szName, 8);
    s_bLastWhole = node.nKey == 0 && strnlen(node.szName, sizeof(node.szName)) <= HEAD_CHARS;
    g_nLastPlainSymbol = node.nKey == 0 ? n : 0;
}

// True when node n, the last found, is the padded text with key 0.
static inline bool IsLastFound(int n, const char* pPadded, int nLen, uint64_t uHead)
{
    if (n != s_nLastFound || n <= 1 || n > g_nSymbolNodes || uHead != s_uLastHead) return false;
    return s_bLastWhole || (s_pNodes[n].nKey == 0 && SamePaddedName(pPadded, s_pNodes[n].szName, nLen));
}

enum { SYMBOL_INITIAL = 1000, SYMBOL_GROWTH = 500 };

namespace {
// Tree order: the first characters as signed bytes, then the names as unsigned bytes, then
// the key as a signed integer.
struct SymbolTraits {
    char szName[SYMBOL_NAME_CHARS + 1];
    int nKey;

    int Compare(int n) const
    {
        const tdSymbolNode& node = s_pNodes[n];
        signed char a = (signed char)szName[0], b = (signed char)node.szName[0];
        if (a != b) return a < b ? -1 : 1;
        int c = strcmp(szName, node.szName);
        if (c) return c;
        return nKey < node.nKey ? -1 : (nKey > node.nKey ? 1 : 0);
    }
    int& Left(int n) { return s_pNodes[n].nLeft; }
    int& Right(int n) { return s_pNodes[n].nRight; }
    bool Red(int n) { return n != 0 && s_pNodes[n].bRed; }
    void SetRed(int n, bool b) { s_pNodes[n].bRed = b ? 1 : 0; }
    bool Less(int n) { return n != 1 && Compare(n) < 0; }
    bool Equal(int n) { return n != 1 && Compare(n) == 0; }
    int NewNode()
    {
        int n = g_nSymbolNodes + 1;
        if (n >= g_nSymbolCapacity && GrowSymbolTable() < 0) return 0;
        tdSymbolNode& node = s_pNodes[n];
        node.bRed = 0;
        node.nLeft = node.nRight = 0;
        node.nKey = nKey;
        memcpy(node.szName, szName, sizeof(node.szName));
        g_nSymbolNodes = n;
        s_pNodes[0].nLeft = n;
        return n;
    }
};
} // namespace

static bool AllocateArrays(int nCapacity)
{
    // Each block is grown on its own; a failure leaves the blocks already grown larger than
    // the capacity, which stays at the old value, so the table keeps working.
    int nOld = g_nSymbolCapacity;
    struct Block {
        void** pp;
        size_t size;
    } blocks[] = {{(void**)&s_pNodes, sizeof(tdSymbolNode)},
                  {(void**)&QBuf, sizeof(tdQBufRec)},
                  {(void**)&QExt, sizeof(tdQExtRec)},
                  {(void**)&g_pChartBlocks[0], CHART_BLOCK_BYTES},
                  {(void**)&g_pChartBlocks[1], CHART_BLOCK_BYTES},
                  {(void**)&g_pChartBlocks[2], CHART_BLOCK_BYTES}};
    for (Block& b : blocks) {
        void* p = realloc(*b.pp, b.size * nCapacity);
        if (!p) return false;
        memset((char*)p + b.size * nOld, 0, b.size * (nCapacity - nOld));
        *b.pp = p;
    }
    g_nSymbolCapacity = nCapacity;
    return true;
}

int InitSymbolTable()
{
    // A table made before starts afresh: kept, its old tree would still be found from the root
    // after the node count went back to one, handing out symbols past the end of the table.
    if (s_pNodes || QBuf) FreeSymbolTable();
    if (!AllocateArrays(SYMBOL_INITIAL)) {
        FreeSymbolTable();
        return CspFatalError(-2);
    }
    g_nSymbolNodes = 1;
    s_pNodes[0].nLeft = 1;
    s_Index.Clear();
    SymbolTextsChanged();
    return 0;
}

int GrowSymbolTable()
{
    if (!s_pNodes || !AllocateArrays(g_nSymbolCapacity + SYMBOL_GROWTH)) return CspFatalError(-2);
    SymbolTextsChanged();
    // The records moved: every formula binding points into the old arrays. Whatever grew the
    // table (a registration that sends no request too), every symbol is bound again.
    RebindAllSymbolVariables();
    return 0;
}

// Everything a slot owns outside the record: books, chain, root and leg lists, option data.
static void FreeSlotData(tdQBufRec* q)
{
    int nIndex = (int)(q - QBuf);
    FreeLevel2Books(nIndex);
    FreeSymbolListsOf(nIndex);
    q = &QBuf[nIndex];
    FeedHost()->FreeKdOptionData(q->pOptionData1);
    FeedHost()->FreeKdOptionData(q->pOptionData2);
    q->pOptionData1 = q->pOptionData2 = 0;
    free(q->pBlob1);
    free(q->pBlob2);
    q->pBlob1 = q->pBlob2 = 0;
    FeedHost()->FreeHistoryBars((tdHistoryBar*)q->pIntradayBars);
    q->pIntradayBars = 0;
}

void FreeSymbolTable()
{
    if (QBuf) {
        for (int i = 1; i < g_nSymbolNodes && i < g_nSymbolCapacity; i++) FreeSlotData(&QBuf[i]);
        for (int i = 0; i < g_nSymbolCapacity; i++) ReleaseSymbolVariables(i);
    }
    free(s_pNodes);
    free(QBuf);
    free(QExt);
    for (uint8_t*& p : g_pChartBlocks) {
        free(p);
        p = 0;
    }
    s_pNodes = 0;
    s_nLastFound = 0;
    SymbolTextsChanged();
    s_Index.Clear();
    QBuf = 0;
    QExt = 0;
    g_nSymbolCapacity = 0;
    g_nSymbolNodes = 0;
}

int FindSymbol(const char* pszText, int nKey)
{
    if (!s_pNodes || !pszText) return 0;
    // The name is the text's first SYMBOL_NAME_CHARS characters, compared in place.
    auto bSame = [pszText, nKey](int m) {
        return s_pNodes[m].nKey == nKey && SameNodeName(pszText, s_pNodes[m].szName, SYMBOL_NAME_CHARS);
    };
    if (s_nLastFound > 1 && s_nLastFound <= g_nSymbolNodes && bSame(s_nLastFound)) return s_nLastFound;
    int n;
    if (s_Index.Aside()) {
        SymbolTraits t;
        CopyField(t.szName, pszText, SYMBOL_NAME_CHARS);
        t.nKey = nKey;
        n = RbTree<SymbolTraits>(t).Find();
    } else {
        n = s_Index.Find(TextHash(pszText, SYMBOL_NAME_CHARS, (uint32_t)nKey), bSame);
    }
    if (n) NoteFound(n);
    return n;
}

int FindPaddedSymbol(const char* pPadded, int nLen)
{
    if (!pPadded || nLen < 0 || nLen > SYMBOL_NAME_CHARS) return 0;
    return FindSymbolByHead(pPadded, nLen, NameHead(pPadded, nLen));
}

// NoteFound for node n found in the index by its head, whether its name is all there known.
static inline void NoteFoundInIndex(int n, uint64_t uHead, bool bWhole)
{
    s_nLastFound = n;
    s_uLastHead = uHead;
    s_bLastWhole = bWhole;
    g_nLastPlainSymbol = n; // the index holds key 0 only
}

// FindSymbolByHead past its first probe: the last node found, the whole probe and the tree.
static __attribute__((noinline)) int FindSymbolBeyondFirst(const char* pPadded, int nLen, uint64_t uHead);

int FindSymbolByHead(const char* pPadded, int nLen, uint64_t uHead)
{
    // The usual name, of seven characters or less and key 0, in the first slot of its hash: found
    // without the rest of the search, and without a register it would have to save.
    if (s_pNodes && (unsigned)nLen <= HEAD_CHARS && !s_Index.Aside()) {
        if (int n = s_Index.FirstWhole(SymbolHash(uHead, pPadded, nLen, 0), uHead)) {
            NoteFoundInIndex(n, uHead, true);
            return n;
        }
    }
    return FindSymbolBeyondFirst(pPadded, nLen, uHead);
}

static int FindSymbolBeyondFirst(const char* pPadded, int nLen, uint64_t uHead)
{
    if (!s_pNodes || nLen < 0 || nLen > SYMBOL_NAME_CHARS) return 0;
    if (IsLastFound(s_nLastFound, pPadded, nLen, uHead)) return s_nLastFound;
    if (s_Index.Aside()) return FindSymbol(pPadded, 0);
    bool bWhole = false;
    int n = s_Index.FindPadded(pPadded, nLen, SymbolHash(uHead, pPadded, nLen, 0), uHead, &bWhole);
    if (n) NoteFoundInIndex(n, uHead, bWhole);
    return n;
}

int LookupSymbolIndex(const char* pszText, int nKey)
{
    int n = FindSymbol(pszText, nKey);
    return n ? n - 1 : 0;
}

int AddSymbol(const char* pszText, int nKey)
{
    if (!s_pNodes || !pszText) return 0;
    SymbolTraits t;
    memset(t.szName, 0, sizeof(t.szName)); // the node's name is kept padded (NodeIndex.h)
    int nLen = (int)CopyField(t.szName, pszText, SYMBOL_NAME_CHARS);
    t.nKey = nKey;
    // The record's text field is shorter than a tree name: a name that does not fit it is
    // refused rather than cut, since a cut name would be another symbol's.
    if (nLen >= (int)sizeof(tdQBufRec::szSymbol)) {
        nCspRefused++;
        CspFeedLog(0, 0, "symbol too long for the quote record", true);
        return 0;
    }
    uint32_t h = SymbolHash(NameHead(t.szName, nLen), t.szName, nLen, (uint32_t)nKey);
    bool bDuplicate = s_Index.Find(h, [&t](int m) { return t.Compare(m) == 0; }) != 0;
    int n = RbTree<SymbolTraits>(t).Insert();
    if (n == 0) return 0;
    s_Index.Add(h, n, bDuplicate);
    int nIndex = n - 1;
    SymbolTextsChanged();
    strcpy(QBuf[nIndex].szSymbol, t.szName);
    ClearQuoteRecord(nIndex);
    return nIndex;
}

static int TreeHeight(int n)
{
    if (n == 0) return 0;
    int l = TreeHeight(s_pNodes[n].nLeft), r = TreeHeight(s_pNodes[n].nRight);
    return 1 + (l > r ? l : r);
}

int SymbolTreeHeight() { return s_pNodes ? TreeHeight(s_pNodes[1].nRight) : 0; }

static void ClassifySymbol(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    tdQExtRec* x = &QExt[nIndex];
    const char* s = q->szSymbol;
    int n = (int)strlen(s);
    if (s[0] == '#')
        x->eProductType = PRODUCTTYPE_BASKET;
    else if (s[0] == '~') {
        x->eProductType = PRODUCTTYPE_OPTIONSPREAD;
        x->bAllowAnyPrice = 1;
        q->uiFormat |= CW_SHOW_ZERO;
    } else if (s[n - 1] == '#')
        x->eProductType = PRODUCTTYPE_OPTION;
    else if (strchr(s, '@'))
        x->eProductType = PRODUCTTYPE_PSEUDO;
    else if (s[n - 1] == '^')
        x->eProductType = PRODUCTTYPE_OPTIONROOT;
}

int ClearQuoteRecord(int nIndex)
{
    if (nIndex < 1 || nIndex >= g_nSymbolCapacity || !QBuf) return -1;
    SymbolTextsChanged();
    tdQBufRec* q = &QBuf[nIndex];
    char szSymbol[sizeof(q->szSymbol)];
    memcpy(szSymbol, q->szSymbol, sizeof(szSymbol));
    szSymbol[sizeof(szSymbol) - 1] = 0;
    int nWatchHead = q->nWatchHead, nWatchCount = q->nWatchCount;
    int nSeriesWatchHead = q->nSeriesWatchHead, nNextActive = q->nNextActive;
    uint8_t cLocal = q->cSymFlags & SYMF_LOCAL;
    float fFlagPrice2 = q->fFlagPrice2, fFlagPrice1 = q->fFlagPrice1;
    // The slot's formula bindings stay: the addresses they hold do not change.
    void* pFormulaTable = q->pFormulaTable;

    FreeSlotData(q);
    memset(q, 0, sizeof(*q));
    memset(&QExt[nIndex], 0, sizeof(tdQExtRec));
    for (uint8_t* p : g_pChartBlocks) memset(p + (size_t)nIndex * CHART_BLOCK_BYTES, 0, CHART_BLOCK_BYTES);

    q->nWatchHead = nWatchHead;
    q->nWatchCount = nWatchCount;
    q->nSeriesWatchHead = nSeriesWatchHead;
    q->nNextActive = nNextActive;
    q->cSymFlags = cLocal;
    q->fFlagPrice2 = fFlagPrice2;
    q->fFlagPrice1 = fFlagPrice1;
    q->nSelfIndex = nIndex;
    q->pFormulaTable = pFormulaTable;
    strcpy(q->szSymbol, szSymbol);
    q->nSymbolLen = (int)strlen(szSymbol);
    q->cTickMark = q->cTickInd = q->cCondFlag = ' ';
    q->fMultiplier = 1.0f;
    // The empty date of day number 0: year 0, month 1, day 0, weekday 5.
    q->t1.tm_year = -1900;
    q->t1.tm_mon = 0;
    q->t1.tm_mday = 0;
    q->t1.tm_yday = 5;
    tdQExtRec* x = &QExt[nIndex];
    x->dModel1 = x->dModel2 = x->dModel3 = 1.0;
    x->dModel4 = 0.01;
    if (szSymbol[0]) {
        ClassifySymbol(nIndex);
        q->hSymbol = FeedHost()->InternString(23, szSymbol);
        q->hText1 = FeedHost()->InternString(24, "");
        q->hText2 = FeedHost()->InternString(25, "");
        q->cSymState &= (uint8_t)~0xC0;
        q->cOptionDataDone = 0;
        q->nOptionSlot = -1;
    }
    return 0;
}

void SetSymbolProductKind(int nIndex, const char* pszText, int nType, char cRegion)
{
    if (!IsSymbolIndex(nIndex)) return;
    tdQBufRec* q = &QBuf[nIndex];
    tdQExtRec* x = &QExt[nIndex];
    const char* s = pszText ? pszText : "";
    int n = q->nSymbolLen;
    char cLast = (n >= 1 && n < (int)sizeof(q->szSymbol)) ? q->szSymbol[n - 1] : 0;
    switch (nType) {
    case 12:
        if (cRegion == 's' || s[0] == '~') {
            x->eProductType = PRODUCTTYPE_OPTIONSPREAD;
            x->bAllowAnyPrice = 1;
            q->uiFormat |= CW_SHOW_ZERO;
        } else {
            x->eProductType = PRODUCTTYPE_OPTION;
        }
        break;
    case 16:
        x->bAllowAnyDecimal = 1;
        if (cRegion == 's') {
            x->eProductType = PRODUCTTYPE_FUTURESPREAD;
            x->bAllowAnyPrice = 1;
            q->uiFormat |= CW_SHOW_ZERO;
        } else if (cRegion == 'o') {
            x->eProductType = PRODUCTTYPE_OPTIONFUTURE;
        } else {
            x->eProductType = PRODUCTTYPE_FUTURE;
        }
        break;
    case 19:
    case 28:
        x->eProductType = PRODUCTTYPE_FUTURE;
        x->bAllowAnyDecimal = 1;
        break;
    default:
        if (s[0] == '#')
            x->eProductType = PRODUCTTYPE_BASKET;
        else if (n >= 2 && cLast == '#')
            x->eProductType = PRODUCTTYPE_OPTION;
        else if (strchr(s, '@'))
            x->eProductType = PRODUCTTYPE_PSEUDO;
        else if (n > 1 && cLast == '^')
            x->eProductType = PRODUCTTYPE_OPTIONROOT;
        else
            x->eProductType = PRODUCTTYPE_EQUITY;
        break;
    }
}

void SetSymbolNote(int nIndex, const char* pszText, uint8_t cA, uint8_t cB)
{
    if (!IsSymbolIndex(nIndex)) return;
    tdQBufRec* q = &QBuf[nIndex];
    CopyText(q->szNote, sizeof(q->szNote), pszText ? pszText : "");
    q->cNoteA = cA;
    q->cNoteB = cB;
}
