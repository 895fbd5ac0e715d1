// Level 2 books: per symbol a sorted bid book and ask book of market makers and price levels,
// filled by the snapshot (messages 44, 85, 45), kept current by the feed's records, audited on
// the server's demand (129, 130, 131) and replayed to each new watcher.
//
// Every wire field is read from the message body by offset after its length was checked;
// texts from the wire are copied with a bound, since they may lack their zero.
#include "feed/Feed.h"
#include "feed/FeedText.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Turns wire messages and quote changes into entries of sorted per-symbol arrays, and tells
// watchers of each step through the shared records g_Level2Events: 0 for the bid, 1 for the ask, 2
// for the trade book. NotifyLevel2Watchers is handed no entry, so these records must be filled
// before it is called. The book state gates the messages: a start sets BOOK_RECEIVING, rows count
// only in that state, the end sets BOOK_COMPLETE, and audits need at least that. An audit marks
// the entries it finds and reports the unmarked ones at its end.
Level2Entry g_Level2Events[3];
char g_szLevel2UpdateText[16];
// Raised when a snapshot ends, lowered when a book in state BOOK_COMPLETE or above is restarted or
// freed; both places test for zero first.
int g_nCompleteBooks;
// Counts sides, not rows: a row with price and size on both sides adds 2. It is one counter for
// all symbols and starts again with every accepted book start.
int g_nQuotedRows;
int g_nMarketHoursState;

// The body sizes are the end of the last field read: 4 + 24 = 28 for a symbol alone, 52 + 4 = 56
// for a row ending in its ask size.
enum { BOOK_GROWTH = 16, L2_SYMBOL_BYTES = 24, L2_ROW_BODY = 56, L2_BEGIN_BODY = 28, L2_ROW_QUALIFIER = 39 };

// Indexed by a row's qualifier byte, so 1 gives A and 10 gives H. An index that falls on a blank
// gives a blank qualifier, not a refusal.
static const char kParticipants[] =
    " ABCDEFG  HIJKLMNO  PQRSTUVW  XYZ        abcdefg  hijklmno  pqrstuvw  xyz_";
// BuildRow takes its index limit from this size without the closing zero: 73 is the last valid
// index. A letter dropped or added by mistake would shift the ones after it.
static_assert(sizeof(kParticipants) - 1 == 74, "participant letter table");

// Reads low byte first, from any alignment. The casts to uint8_t keep a byte above 127 from being
// extended with its sign: 0x80 0x01 gives 0x0180, or 384.
static inline uint16_t Get16(const char* p) { return (uint16_t)((uint8_t)p[0] | ((uint8_t)p[1] << 8)); }
static inline uint32_t Get32(const char* p) { return Get16(p) | ((uint32_t)Get16(p + 2) << 16); }
// The bits are assembled as an integer and copied into the float, which needs neither an aligned
// address nor a pointer cast between types.
static inline float GetFloat(const char* p)
{
    uint32_t u = Get32(p);
    float f;
    memcpy(&f, &u, 4);
    return f;
}

// Only counts and logs; the caller must still return its own error code.
static void Refused(int nType, const char* pszWhy)
{
    nCspRefused++;
    CspFeedLog(nType, 0, pszWhy, true);
}

// The body of a message and its length, after the 4-byte header.
static const char* Body(char* pMsg, int* pnLen)
{
    *pnLen = Get16(pMsg + 2);
    // The length comes from 16 bits, so it lies between 0 and 65535 and cannot be negative. A
    // handler must compare it with its layout before it reads a field.
    return pMsg + 4;
}

// The symbol at a body offset (24 bytes), looked up; 0 when absent.
static int BodySymbol(const char* pBody, int nOffset)
{
    // The extra byte holds the zero when a symbol fills all 24 bytes.
    char szSymbol[L2_SYMBOL_BYTES + 1];
    CopyField(szSymbol, pBody + nOffset, L2_SYMBOL_BYTES);
    return LookupSymbolIndex(szSymbol, 0);
}

// The owner stored here is what Level2BookApply later uses to find the exchange when it decodes a
// venue, and what the log names. Returns 0 without memory.
static RecordArray* NewBook(int nSymbol)
{
    RecordArray* p = (RecordArray*)malloc(sizeof(RecordArray));
    if (!p) return 0;
    RecordArrayInit(p);
    RecordArraySetup(p, sizeof(Level2Entry), BOOK_GROWTH);
    p->nOwner = nSymbol;
    return p;
}

// Takes the pointer by reference so that the quote record's own field becomes 0 and a second call
// does nothing.
static void DeleteBook(RecordArray*& p)
{
    if (!p) return;
    RecordArrayFree(p);
    free(p);
    p = 0;
}

// Returns whether the symbol had a book at all. The same test guards the counter: a second call
// finds no book and does not lower it again, although cBookState is left as it was.
bool FreeLevel2Books(int nSymbol)
{
    if (!QBuf || nSymbol < 1 || nSymbol >= g_nSymbolCapacity) return false;
    tdQBufRec* q = &QBuf[nSymbol];
    bool bAny = q->pBidBook || q->pAskBook || q->pTradeBook;
    if (bAny && q->cBookState >= BOOK_COMPLETE && g_nCompleteBooks > 0) g_nCompleteBooks--;
    DeleteBook(q->pBidBook);
    DeleteBook(q->pAskBook);
    DeleteBook(q->pTradeBook);
    return bAny;
}

// Takes a slot, as stored in pOrder and returned by Level2BookFind, not a position in book order.
static inline Level2Entry* E(RecordArray* b, int nSlot) { return (Level2Entry*)RecordArraySlot(b, nSlot); }

// Order within a book: by id; price levels with equal ids by price, lower first.
static int Compare(const Level2Entry* a, const Level2Entry* b)
{
    int c = strncmp(a->mmid, b->mmid, sizeof(a->mmid));
    // A market maker has one entry per side whatever its price, while price levels with one id and
    // different prices are separate entries. Only the first argument's flag is read, so L2F_LEVEL
    // must be set on an entry before it is searched for.
    if (c || !(a->flags & L2F_LEVEL)) return c;
    return a->price < b->price ? -1 : (a->price > b->price ? 1 : 0);
}

// Returns the slot of the matching or inserted entry, or a negative value. The last entry is
// compared first, so rows that arrive in book order are appended after one comparison each. An
// existing match is returned unchanged; Level2BookApply does the overwriting.
int Level2BookFind(RecordArray* b, const Level2Entry* e, bool bInsert)
{
    int n = b->nCount;
    if (n == 0) return bInsert ? RecordArrayAppend(b, e) : -1;
    int nLast = b->pOrder[n - 1];
    int c = Compare(e, E(b, nLast));
    if (c == 0) return nLast;
    if (c > 0) return bInsert ? RecordArrayAppend(b, e) : -1;
    int nFirst = b->pOrder[0];
    c = Compare(e, E(b, nFirst));
    if (c == 0) return nFirst;
    if (c < 0) return bInsert ? RecordArrayInsertAt(b, 0, e) : -1;
    // Here the entry lies strictly between the first and the last, so lo ends at the first greater
    // entry. With A, C, E, G and D sought: mid 1 is C, lo becomes 2; mid 2 is E, hi becomes 2; D
    // goes in at position 2.
    int lo = 0, hi = n - 1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        c = Compare(e, E(b, b->pOrder[mid]));
        if (c == 0) return b->pOrder[mid];
        if (c > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return bInsert ? RecordArrayInsertAt(b, lo, e) : -1;
}

// Expects a slot, hence the bound by capacity instead of count. The caller gets a copy, so
// changing it leaves the book as it is.
int Level2BookGet(RecordArray* b, int nSlot, Level2Entry* pOut)
{
    if (nSlot < 0 || nSlot >= b->nCapacity) return RA_RANGE;
    if (!pOut) return RA_NULL;
    *pOut = *E(b, nSlot);
    return 0;
}

// Any side other than 1 is printed as Ask. The id goes through a bounded copy because mmid may
// fill its field without a zero.
static void Level2BookLog(RecordArray* b, const Level2Entry* e, const char* pszText)
{
    char line[200];
    char szId[sizeof(e->mmid) + 1];
    CopyField(szId, e->mmid, sizeof(e->mmid));
    snprintf(line, sizeof(line), "Side=%s MMID=%s Price=%f Size=%d%s%s%s", e->side == 1 ? "Bid" : "Ask",
             szId, e->price, (int)e->size, pszText ? " (" : "", pszText ? pszText : "", pszText ? ")" : "");
    CspFeedLog(0, b ? b->nOwner : 0, line, false);
}

// Looked up by the first letter of ids such as A_. The letters are all capitals, so a lower-case
// id finds no row. B and T share a bit, and R has none: it is marked by the redibk field instead.
static const struct {
    char c;
    const char* pszVenue;
    const char* pszRoute;
    uint8_t bits, bits2;
} kVenues[] = {{'A', "Archip", "ARB", 0x01, 0},   {'B', "Brutbk", "BRB", 0x02, 0},
               {'C', "Hrwgbk", "HWB", 0x04, 0},   {'I', "Nasdaq", "NSB", 0x08, 0},
               {'M', "Cmebk", "CMB", 0x10, 0},    {'N', "Instinet", "INB", 0x20, 0},
               {'O', "Openbk", "NYBK", 0x40, 0},  {'P', "Nysert", "NRT", 0x80, 0},
               {'Q', "Cbotbk", "CBT", 0, 0x01},   {'R', "Redibk", "REB", 0, 0},
               {'T', "Btrdbk", "BTB", 0x02, 0},   {'Z', "Nylq", "NYLQ", 0, 0x08}};

// Fills venue and route from the id in one of three ways: a number for exchange 17, the table for
// an id with an underscore second, else the id itself. Flags and venue bits are only added here,
// so those set by the caller survive.
void DecodeLevel2Venue(int nSymbol, Level2Entry* e)
{
    memset(e->venue, 0, sizeof(e->venue));
    memset(e->route, 0, sizeof(e->route));
    e->spare = 0;
    char szId[sizeof(e->mmid) + 1];
    CopyField(szId, e->mmid, sizeof(e->mmid));
    bool bExchange17 = IsSymbolIndex(nSymbol) && QBuf[nSymbol].cExchange == 17;
    if (bExchange17) {
        // The id is a number written with letters, a for 0 to j for 9.
        char digits[sizeof(szId)];
        size_t i = 0;
        // The letter a is 97, and 97 - 49 = 48 is the character 0, so bcd becomes 123.
        for (; szId[i]; i++) digits[i] = (char)(szId[i] - 49);
        digits[i] = 0;
        // A text that does not start with a digit, or whose value is 0, gives 0 here; the venue is
        // then the id as it came.
        long n = strtol(digits, 0, 10);
        if (n)
            snprintf(e->venue, sizeof(e->venue), "%ld", n);
        else
            CopyField(e->venue, szId, sizeof(e->venue) - 1);
    } else if (szId[0] && szId[1] == '_') {
        e->flags |= L2F_VENUE;
        // This flag changes how the entry is treated later: price becomes part of its key, and
        // size 0 removes it.
        if (islower((unsigned char)szId[0])) e->flags |= L2F_LEVEL;
        bool bFound = false;
        for (const auto& v : kVenues)
            if (v.c == szId[0]) {
                snprintf(e->venue, sizeof(e->venue), "%s", v.pszVenue);
                snprintf(e->route, sizeof(e->route), "%s", v.pszRoute);
                e->venueBits |= v.bits;
                e->venueBits2 |= v.bits2;
                if (v.c == 'R') e->redibk = 1;
                bFound = true;
            }
        if (!bFound) CopyField(e->venue, szId, sizeof(e->venue) - 1);
        // Position 10 lies past the zero of the longest table name, Instinet with its 8
        // characters, so reading such a venue as text does not show this character.
        e->venue[10] = szId[3];
    } else {
        CopyField(e->venue, szId, sizeof(e->venue) - 1);
        if (!(e->flags & L2F_REGION) && isupper((unsigned char)szId[1])) e->flags |= L2F_UPPER2;
    }
    // Ids found in the table have their route by now. The others take the venue as route, and four
    // exchange names are then replaced, for example NYS by NYSE.
    if (!e->route[0]) {
        static const char* const kRoutes[][2] = {{"NYS", "NYSE"}, {"ASE", "AMEX"}, {"NAS", "NASD"}, {"CIN", "CINN"}};
        if (strstr(e->venue, "Attain")) {
            snprintf(e->route, sizeof(e->route), "%s", "ATB");
        } else {
            snprintf(e->route, sizeof(e->route), "%s", e->venue);
            for (const auto& r : kRoutes)
                if (strcmp(e->venue, r[0]) == 0) snprintf(e->route, sizeof(e->route), "%s", r[1]);
        }
    }
}

// Updates the book and completes e as well: on return e carries the venue, route, merged flags and
// tick, ready to be sent as an event. Returns the slot, or a negative value when the insert fails;
// a removal returns 0 whether or not the level was there.
int Level2BookApply(RecordArray* b, Level2Entry* e)
{
    if (bCspLog || bCspTrace) Level2BookLog(b, e, "Update");
    // Only a price level disappears at size 0. A market maker stays in the book with size 0, so
    // its next quote still finds the old price for the tick.
    if ((e->flags & L2F_LEVEL) && e->size == 0) {
        int n = Level2BookFind(b, e, false);
        if (n >= 0) RecordArrayRemove(b, n);
        return 0;
    }
    int n = Level2BookFind(b, e, true);
    if (n < 0) return n;
    Level2Entry* s = E(b, n);
    // A stored venue is reused, so the decoding is done once per entry. An inserted entry is a
    // copy of e and has an empty venue unless e brought one.
    if (s->venue[0]) {
        memcpy(e->venue, s->venue, sizeof(e->venue));
        memcpy(e->route, s->route, sizeof(e->route));
        e->flags |= s->flags;
    } else {
        DecodeLevel2Venue(b->nOwner, e);
    }
    // The merge above would keep this flag once it was set, so it is decided afresh from each
    // update's qualifier.
    if (strncmp(e->qualifier, "K", sizeof(e->qualifier)) == 0)
        e->flags |= L2F_QUAL_K;
    else
        e->flags &= (uint8_t)~L2F_QUAL_K;
    // A new entry is a copy of the incoming one, so its old price is the new one: tick 0.
    float fOld = s->price;
    *s = *e;
    uint8_t tick = 0;
    // 1 is up, 255 down and 0 unchanged: 10.25 after 10.20 gives 1. A price level is matched by
    // its price, so it has no change to show.
    if (!(e->flags & L2F_LEVEL)) tick = e->price > fOld ? 1 : e->price < fOld ? 255 : 0;
    s->tick = e->tick = tick;
    return n;
}

// Creates only the missing books. If one allocation fails the other book is kept and used by the
// next call.
static bool EnsureBooks(int nSymbol)
{
    tdQBufRec* q = &QBuf[nSymbol];
    if (!q->pBidBook) q->pBidBook = NewBook(nSymbol);
    if (!q->pAskBook) q->pAskBook = NewBook(nSymbol);
    return q->pBidBook && q->pAskBook;
}

// Returns 0 also for a book that is requested or still being received: nothing is sent then, and
// the watcher gets its rows as the snapshot arrives.
int RequestLevel2Book(int nSymbol, intptr_t nUser)
{
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol)) return -9;
    tdQBufRec* q = &QBuf[nSymbol];
    switch (q->cBookState) {
    case BOOK_NONE: {
        // The text is copied and QBuf is indexed again after the request, so nothing here relies
        // on the record keeping its address during that call.
        char szText[sizeof(q->szSymbol)];
        memcpy(szText, q->szSymbol, sizeof(szText));
        BuildFeedRequest(0, 5, szText, 0, 0);
        QBuf[nSymbol].cBookState = BOOK_REQUESTED;
        break;
    }
    // A stale book is replayed from memory and counts as complete again, without a new request to
    // the feed.
    case BOOK_STALE:
        q->cBookState = BOOK_COMPLETE;
        ReplayLevel2Book(nSymbol, nUser);
        break;
    case BOOK_COMPLETE: ReplayLevel2Book(nSymbol, nUser); break;
    default: break;
    }
    return 0;
}

// The whole record is zeroed so that no id, price or size of the preceding row goes out with a
// clear or complete event.
static void SetEvent(int nRecord, uint8_t event, uint8_t side)
{
    memset(&g_Level2Events[nRecord], 0, sizeof(Level2Entry));
    g_Level2Events[nRecord].event = event;
    g_Level2Events[nRecord].side = side;
}

// Sends every entry of a book, in book order, to one watcher.
static bool ReplayBook(int nSymbol, RecordArray* b, int nRecord, int nState, intptr_t nUser)
{
    if (!b) return false;
    bool bAny = false;
    for (int i = 0; i < b->nCount; i++) {
        g_Level2Events[nRecord] = *E(b, b->pOrder[i]);
        g_Level2Events[nRecord].event = L2EV_CHANGED;
        g_FeedEvent.nState = nState;
        NotifyLevel2Watchers(nSymbol, 2, nUser);
        bAny = true;
        // The pointer is read again after each notification, so a book freed or replaced meanwhile
        // is not walked through its old address. The loop then tests the position against the
        // current count.
        b = nRecord == 0 ? QBuf[nSymbol].pBidBook : nRecord == 1 ? QBuf[nSymbol].pAskBook : QBuf[nSymbol].pTradeBook;
        if (!b) break;
    }
    return bAny;
}

// Sends a clear event, the bids, the asks, for exchange 12 the trade book too, and last a complete
// event. The result is 1 only for exchanges 12 to 15 with at least one entry sent, 0 otherwise,
// and -1 for a bad symbol or no user.
int ReplayLevel2Book(int nSymbol, intptr_t nUser)
{
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol) || !nUser) return -1;
    tdQBufRec* q = &QBuf[nSymbol];
    g_FeedEvent.nSize = 0;
    g_FeedEvent.fPrice = 0;
    g_FeedEvent.uiFormat = q->uiFormat;
    snprintf(g_FeedEvent.szSymbol, sizeof(g_FeedEvent.szSymbol), "%s", q->szSymbol);
    snprintf(g_FeedEvent.szType, sizeof(g_FeedEvent.szType), "%s", " ");
    SetEvent(0, L2EV_CLEARED, 1);
    NotifyLevel2Watchers(nSymbol, 2, nUser);
    bool bAny = ReplayBook(nSymbol, QBuf[nSymbol].pBidBook, 0, FEV_BOOK_BID, nUser);
    bAny |= ReplayBook(nSymbol, QBuf[nSymbol].pAskBook, 1, FEV_BOOK_ASK, nUser);
    if (QBuf[nSymbol].cExchange == 12) bAny |= ReplayBook(nSymbol, QBuf[nSymbol].pTradeBook, 2, FEV_BOOK_ROW, nUser);
    SetEvent(0, L2EV_COMPLETE, 1);
    NotifyLevel2Watchers(nSymbol, 2, nUser);
    int x = QBuf[nSymbol].cExchange;
    return (x >= 12 && x <= 15) ? (bAny ? 1 : 0) : 0;
}

// Empties both books but keeps their arrays, and tells watchers to clear before the first row
// arrives. A start for a book already complete begins it anew.
int BeginLevel2Book(char* pMsg)
{
    int nLen;
    const char* b = Body(pMsg, &nLen);
    if (nLen < L2_BEGIN_BODY) {
        Refused(44, "Level 2 book start shorter than its layout");
        return -1;
    }
    int nSymbol = BodySymbol(b, 4);
    if (nSymbol <= 0) return -1;
    if (!EnsureBooks(nSymbol)) return -1;
    tdQBufRec* q = &QBuf[nSymbol];
    // Must come before the state changes, since the old state tells whether this book was counted.
    if (q->cBookState >= BOOK_COMPLETE && g_nCompleteBooks > 0) g_nCompleteBooks--;
    q->cBookState = BOOK_RECEIVING;
    RecordArrayClear(q->pBidBook);
    RecordArrayClear(q->pAskBook);
    SetEvent(0, L2EV_CLEARED, 1);
    SetEvent(1, L2EV_CLEARED, 2);
    g_nQuotedRows = 0;
    NotifyLevel2Watchers(nSymbol, 2, 0);
    return 0;
}

// Builds the two event records of a row of message 85 or 130; the symbol, or 0 for a row to
// ignore, or -1 for a refused one.
static int BuildRow(int nType, char* pMsg, int* pnSymbol)
{
    int nLen;
    const char* b = Body(pMsg, &nLen);
    if (nLen < L2_ROW_BODY) {
        Refused(nType, "Level 2 row shorter than its layout");
        return -1;
    }
    int nSymbol = BodySymbol(b, 4);
    *pnSymbol = nSymbol;
    if (nSymbol <= 0) return -1;
    Level2Entry e;
    memset(&e, 0, sizeof(e));
    uint8_t nKind = (uint8_t)b[32];
    e.bookLetter = (uint8_t)b[33];
    // The id field starts at 34 and the qualifier index follows at 39: an id without its zero
    // ends there rather than running on into the qualifier and the bid price.
    CopyField(e.mmid, b + 34, L2_ROW_QUALIFIER - 34);
    uint8_t nQual = (uint8_t)b[39];
    if (nQual) {
        // The qualifier byte is read by row kind: for kind 12 a value of 1 gives 64 + 1, the
        // letter A; for kind 18 a value of 7 gives 7 padded to three characters; other kinds use
        // the participant table.
        if (nKind == 12)
            e.qualifier[0] = (char)(64 + nQual);
        else if (nKind == 18)
            snprintf(e.qualifier, sizeof(e.qualifier), "%3d", nQual);
        else if (nQual < sizeof(kParticipants) - 1)
            e.qualifier[0] = kParticipants[nQual];
        else {
            Refused(nType, "Level 2 row qualifier outside the participant table");
            return -1;
        }
    }
    e.quoteTime = Get32(b + 28);
    // A row without an id is named after its exchange, cut to 4 characters. Book letter a becomes
    // 0, b becomes 1, and no letter -1.
    if (nKind <= 14 && !e.mmid[0]) {
        const char* pszName = GetExchangeName(nKind, e.bookLetter ? e.bookLetter - 97 : -1);
        CopyField(e.mmid, pszName, 4);
    }
    if (nKind == 11 && e.bookLetter == 'p' && e.mmid[0]) {
        size_t n = strlen(e.mmid);
        if (n < 7) e.mmid[n] = 'p';
    }
    if (!e.mmid[0]) return 0;
    float fBid = GetFloat(b + 40), fAsk = GetFloat(b + 44);
    int32_t nBidSize = (int32_t)Get32(b + 48), nAskSize = (int32_t)Get32(b + 52);
    // Integer division drops the remainder: 500 becomes 5, and 99 becomes 0, which the callers
    // then treat as an empty side.
    if (nKind == 12) {
        nBidSize /= 100;
        nAskSize /= 100;
    }
    // Set before the entry is copied to both event records, because Compare needs the flag in
    // every later search.
    if (islower((unsigned char)e.mmid[0])) e.flags |= L2F_LEVEL;
    g_Level2Events[0] = e;
    g_Level2Events[0].event = L2EV_CHANGED;
    g_Level2Events[0].side = 1;
    g_Level2Events[0].price = fBid;
    g_Level2Events[0].size = nBidSize;
    g_Level2Events[1] = g_Level2Events[0];
    g_Level2Events[1].side = 2;
    g_Level2Events[1].price = fAsk;
    g_Level2Events[1].size = nAskSize;
    return nSymbol;
}

static int FloatBits(float f)
{
    int n;
    memcpy(&n, &f, sizeof(n));
    return n;
}

int ApplyLevel2Row(char* pMsg)
{
    int nSymbol = 0;
    int nLen;
    const char* b = Body(pMsg, &nLen);
    // The state is tested before BuildRow, which overwrites the shared event records. A body too
    // short for the test goes on to BuildRow, which refuses and logs it.
    if (nLen >= L2_ROW_BODY) {
        int n = BodySymbol(b, 4);
        if (n <= 0 || QBuf[n].cBookState != BOOK_RECEIVING) return -1;
    }
    int r = BuildRow(85, pMsg, &nSymbol);
    if (r <= 0) return r;
    tdQBufRec* q = &QBuf[nSymbol];
    // Level2BookApply completes these copies with venue, flags and tick; they are then written
    // back so that watchers receive the completed entries.
    Level2Entry bid = g_Level2Events[0], ask = g_Level2Events[1];
    Level2BookApply(q->pBidBook, &bid);
    Level2BookApply(QBuf[nSymbol].pAskBook, &ask);
    g_Level2Events[0] = bid;
    g_Level2Events[1] = ask;
    g_FeedEvent.nState = FEV_BOOK_ROW;
    // The two prices travel as the bits of their floats, the sizes as they are.
    g_FeedEvent.nAux1 = FloatBits(bid.price);
    g_FeedEvent.nAux2 = FloatBits(ask.price);
    g_FeedEvent.nAux3 = bid.size;
    g_FeedEvent.nAux4 = ask.size;
    if (bid.size && bid.price) g_nQuotedRows++;
    if (ask.size && ask.price) g_nQuotedRows++;
    if (bCspLog || bCspTrace) {
        Level2BookLog(QBuf[nSymbol].pBidBook, &bid, 0);
        Level2BookLog(QBuf[nSymbol].pAskBook, &ask, 0);
    }
    NotifyLevel2Watchers(nSymbol, 2, 0);
    return 0;
}

// Accepts an end only for a book being received, so a repeated end message does not raise the
// counter twice.
int CompleteLevel2Book(char* pMsg)
{
    int nLen;
    const char* b = Body(pMsg, &nLen);
    if (nLen < L2_BEGIN_BODY) {
        Refused(45, "Level 2 book end shorter than its layout");
        return -1;
    }
    int nSymbol = BodySymbol(b, 4);
    if (nSymbol <= 0 || QBuf[nSymbol].cBookState != BOOK_RECEIVING) return -1;
    QBuf[nSymbol].cBookState = BOOK_COMPLETE;
    g_nCompleteBooks++;
    SetEvent(0, L2EV_COMPLETE, 1);
    NotifyLevel2Watchers(nSymbol, 2, 0);
    return 0;
}

// The symbol of an audit message whose book is complete; a negative feed error otherwise.
static int AuditSymbol(int nType, char* pMsg, int nMinBody)
{
    if (!pMsg || !QBuf) {
        CspReportError(-8);
        return -8;
    }
    int nLen;
    const char* b = Body(pMsg, &nLen);
    if (nLen < nMinBody) {
        Refused(nType, "Level 2 audit message shorter than its layout");
        return -9;
    }
    int nSymbol = BodySymbol(b, 4);
    // The index is tested before it is used on QBuf, since an absent symbol gives 0.
    if (nSymbol <= 0 || QBuf[nSymbol].cBookState < BOOK_COMPLETE) {
        CspReportError(-9);
        return -9;
    }
    return nSymbol;
}

int CheckLevel2State(char* pMsg)
{
    int nSymbol = AuditSymbol(129, pMsg, L2_BEGIN_BODY);
    return nSymbol < 0 ? nSymbol : 0;
}

// Compares only: differences are logged and the book's prices and sizes stay as they are. The
// event records are overwritten by BuildRow, but no watcher is notified.
int VerifyLevel2Row(char* pMsg)
{
    int nSymbol = AuditSymbol(130, pMsg, L2_ROW_BODY);
    if (nSymbol < 0) return nSymbol;
    int r = BuildRow(130, pMsg, &nSymbol);
    if (r <= 0) return r;
    for (int side = 0; side < 2; side++) {
        const Level2Entry& e = g_Level2Events[side];
        RecordArray* b = side == 0 ? QBuf[nSymbol].pBidBook : QBuf[nSymbol].pAskBook;
        if (!e.size || !b) continue;
        // Price is part of a level's key, so a level whose price differs is reported as not found,
        // not as a mismatch.
        int n = Level2BookFind(b, &e, false);
        if (n < 0) {
            Level2BookLog(b, &e, "Record Not Found");
            continue;
        }
        Level2Entry* s = E(b, n);
        bool bDiffer = s->size != e.size || strncmp(s->qualifier, e.qualifier, sizeof(e.qualifier)) != 0 ||
                       s->side != e.side || ((s->size || e.size) && s->price != e.price);
        if (bDiffer) Level2BookLog(b, &e, "Record Mismatch");
        // Also set after a mismatch; otherwise EndLevel2Audit would report the same entry again as
        // an extra one.
        s->flags |= L2F_SEEN;
    }
    return 0;
}

int EndLevel2Audit(char* pMsg)
{
    int nSymbol = AuditSymbol(131, pMsg, L2_BEGIN_BODY);
    if (nSymbol < 0) return nSymbol;
    RecordArray* books[2] = {QBuf[nSymbol].pBidBook, QBuf[nSymbol].pAskBook};
    for (RecordArray* b : books) {
        if (!b || b->nCapacity == 0) {
            CspFeedLog(131, nSymbol, "No Level 2 data", false);
            continue;
        }
        for (int i = 0; i < b->nCount; i++) {
            Level2Entry* s = E(b, b->pOrder[i]);
            // Entries of size 0 are passed over, as VerifyLevel2Row skips such sides and does not
            // mark them. The mark is then cleared for the next audit.
            if (s->size && !(s->flags & L2F_SEEN)) Level2BookLog(b, s, "Extra Record");
            s->flags &= (uint8_t)~L2F_SEEN;
        }
    }
    return 0;
}

// In nSides, 1 means the bid, 2 the ask and 3 both. The event records are used in place, so the
// caller must have put the id there already; only side, price, size and event are set here.
int ApplyQuoteToLevel2Book(int nSymbol, int nSides)
{
    if (!IsSymbolIndex(nSymbol)) return -1;
    bool bAny = false;
    for (int side = 0; side < 2; side++) {
        if (!(nSides & (1 << side))) continue;
        tdQBufRec* q = &QBuf[nSymbol];
        RecordArray* b = side == 0 ? q->pBidBook : q->pAskBook;
        Level2Entry& e = g_Level2Events[side];
        e.side = (uint8_t)(side + 1);
        e.price = side == 0 ? q->fTagQPrice : q->fTagRPrice;
        e.size = (int32_t)(side == 0 ? q->fTagPSize : q->fTagXSize);
        e.event = e.size ? L2EV_CHANGED : L2EV_DELETED;
        // A symbol without a book still has its watchers notified from the event record.
        if (b) Level2BookApply(b, &e);
        bAny = true;
    }
    if (bAny) NotifyLevel2Watchers(nSymbol, 2, 0);
    return 0;
}

// Only notifies; no book is changed. The caller's entry gets its flag and event set, and is then
// copied to record 0 for side 1 or record 1 for side 2.
int PostLevel2Event(int nSymbol, Level2Entry* pEntry)
{
    if (!pEntry || pEntry->side < 1 || pEntry->side > 2) return -1;
    if (islower((unsigned char)pEntry->mmid[0])) pEntry->flags |= L2F_LEVEL;
    pEntry->event = pEntry->size ? L2EV_CHANGED : L2EV_DELETED;
    g_Level2Events[pEntry->side - 1] = *pEntry;
    return NotifyLevel2Watchers(nSymbol, 2, 0);
}

// Here 0 is the bid and any other value the ask, unlike the 1 and 2 kept in entries. The search
// entry has no flags, so the id alone decides the match, even among price levels. Returns 1 when
// an entry went, without notifying watchers.
int RemoveLevel2Entry(int nSymbol, const char* pszId, int, int nSide)
{
    if (!IsSymbolIndex(nSymbol) || !pszId) return -1;
    RecordArray* b = nSide == 0 ? QBuf[nSymbol].pBidBook : QBuf[nSymbol].pAskBook;
    if (!b) return -1;
    Level2Entry e;
    memset(&e, 0, sizeof(e));
    CopyField(e.mmid, pszId, sizeof(e.mmid) - 1);
    int n = Level2BookFind(b, &e, false);
    if (n < 0) return -1;
    RecordArrayRemove(b, n);
    return 1;
}
