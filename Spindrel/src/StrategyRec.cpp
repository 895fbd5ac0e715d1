// The strategy record: its operations, the ticket on screen with the complex id from
// "SpreadOrder.dat", and the strategies file "Strategies.cfg".
#include "StrategyRec.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>

#include "PaneEvent.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "options/SpreadTemplates.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

// Manages strategy records, each owning a separate heap array of legs, and moves them between the
// ticket window, "SpreadOrder.dat" and "Strategies.cfg". LoadFromScreen has the ticket fill a
// cleared record, and AssignStrategyComplexId then finds its id by comparing legs with the logged
// lines or appends a new line. For the strategies file a list box is the working form:
// ReadStrategiesFile gives each row a record, callers change rows, and WriteList turns the rows
// back into text. A new record must pass through InitStrategyRec before any other function here,
// because they trust its legs pointer and would free garbage.
StrategyRec* InitStrategyRec(StrategyRec* p)
{
    if (p)
        memset(p, 0, sizeof *p);
    return p;
}

void FreeStrategyLegs(StrategyRec* p)
{
    if (!p)
        return;
    // Only the leg array is freed, never the record itself, so this also suits records that are
    // not on the heap. The pointer and count are reset so that a second call finds nothing to
    // free.
    free(p->legs);
    p->legs = nullptr;
    p->legCount = 0;
}

// Resizes the leg array and keeps the legs that still fit. A count out of range changes nothing,
// while a failed allocation drops the existing legs as well; both return false.
bool SetStrategyLegCount(StrategyRec* p, int n)
{
    if (!p || n < 0 || n > STRATEGY_MAX_LEGS)
        return false;
    if (n == 0) {
        FreeStrategyLegs(p);
        return true;
    }
    // Zeroed memory makes added legs start empty: going from 2 to 4 copies legs 0 and 1 and leaves
    // legs 2 and 3 all zero.
    StrategyLeg* pNew = static_cast<StrategyLeg*>(calloc((size_t)n, sizeof(StrategyLeg)));
    if (!pNew) {
        FreeStrategyLegs(p);
        return false;
    }
    int nKeep = p->legs ? (p->legCount < n ? p->legCount : n) : 0;
    if (nKeep > 0)
        memcpy(pNew, p->legs, (size_t)nKeep * sizeof(StrategyLeg));
    free(p->legs);
    p->legs = pNew;
    p->legCount = n;
    return true;
}

bool SetStrategyUnderlying(StrategyRec* p, const char* pszUnderlying)
{
    if (!p || !pszUnderlying)
        return false;
    snprintf(p->UnderlySym, sizeof p->UnderlySym, "%.19s", pszUnderlying);
    int n = p->legs ? (p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS) : 0;
    // Every existing leg gets the same root, so legs that had different roots lose them here.
    for (int i = 0; i < n; ++i)
        snprintf(p->legs[i].Root, sizeof p->legs[i].Root, "%.19s", pszUnderlying);
    char sz[32];
    snprintf(sz, sizeof sz, "%s", p->UnderlySym);
    // An empty underlying gives index 0, which the price and symbol lookups below treat as no
    // symbol because they test for an index above 0.
    p->symbolIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    return true;
}

// ---- copies and comparison ----

void ClearStrategyRec(StrategyRec* p)
{
    if (!p)
        return;
    // The legs must go first: InitStrategyRec zeroes the pointer, and the array could then no
    // longer be freed.
    FreeStrategyLegs(p);
    InitStrategyRec(p);
}

bool CopyStrategyRec(StrategyRec* pDst, const StrategyRec* pSrc)
{
    // Copying a record onto itself must stop here, since the next step would free the very legs
    // that are to be copied. It counts as success.
    if (!pDst || !pSrc || pDst == pSrc)
        return pDst && pSrc;
    FreeStrategyLegs(pDst);
    memcpy(pDst, pSrc, sizeof *pDst);
    // After the memcpy both records point at the source's legs. The pointer is cleared before any
    // return so that the array never has two owners and is not freed twice.
    pDst->legs = nullptr;
    pDst->legCount = 0;
    if (!pSrc->legs || pSrc->legCount <= 0)
        return true;
    int n = pSrc->legCount < STRATEGY_MAX_LEGS ? pSrc->legCount : STRATEGY_MAX_LEGS;
    pDst->legs = static_cast<StrategyLeg*>(malloc((size_t)n * sizeof(StrategyLeg)));
    // On this failure the destination already holds all the plain fields but has no legs.
    if (!pDst->legs)
        return false;
    memcpy(pDst->legs, pSrc->legs, (size_t)n * sizeof(StrategyLeg));
    pDst->legCount = n;
    return true;
}

bool StrategyHasSymbol(const StrategyRec* p)
{
    if (!p)
        return false;
    // The first leg's root is enough; when it is empty the record's own underlying still counts,
    // even if legs exist.
    if (p->legs && p->legCount > 0 && p->legs[0].Root[0])
        return true;
    return p->UnderlySym[0] != 0;
}

const char* GetStrategyLegSymbol(const StrategyRec* p, int i)
{
    if (!p || !p->legs || i < 0 || i >= p->legCount)
        return "";
    return p->legs[i].Symbol;
}

namespace {
// strncmp stops at the terminator, so leftover bytes behind a shorter text do not count as a
// difference.
bool SameText(const char* a, const char* b, size_t n) { return strncmp(a, b, n) == 0; }
#define KD_SAME(field) SameText(a->field, b->field, sizeof a->field)
} // namespace

// Returns 1 at the first difference and 0 when none is found. The order of the arguments matters:
// an empty SpreadID, OrderType, Route, Expiration, TradeType or TradeInAccount in a is not
// compared. With a's Route empty and b's set they can still be equal, but swapped they differ.
int StrategiesDiffer(const StrategyRec* a, const StrategyRec* b)
{
    if (!a || !b || a->legCount != b->legCount || (a->legs == nullptr) != (b->legs == nullptr))
        return 1;
    int n = a->legs ? (a->legCount < STRATEGY_MAX_LEGS ? a->legCount : STRATEGY_MAX_LEGS) : 0;
    for (int i = 0; i < n; ++i) {
        const StrategyLeg& x = a->legs[i];
        const StrategyLeg& y = b->legs[i];
        if (x.Amount != y.Amount || x.LmtMkt != y.LmtMkt || x.ExpDate != y.ExpDate || x.Ratio != y.Ratio ||
            x.Strike != y.Strike || x.flags != y.flags || !SameText(x.Symbol, y.Symbol, sizeof x.Symbol) ||
            !SameText(x.Root, y.Root, sizeof x.Root) || !SameText(x.OptionType, y.OptionType, sizeof x.OptionType) ||
            !SameText(x.Side, y.Side, sizeof x.Side) || !SameText(x.Description, y.Description, sizeof x.Description))
            return 1;
    }
    // The underlying is compared only for records without legs; otherwise the leg roots have
    // already settled it.
    if (!a->legs && !KD_SAME(UnderlySym))
        return 1;
    if (a->EquityLock != b->EquityLock || a->OptionLock != b->OptionLock || a->DeltaLock != b->DeltaLock ||
        a->NetLock != b->NetLock || a->DebitCredit != b->DebitCredit)
        return 1;
    // Four characters take in the terminator, so only exactly "MKT" is a market order. Prices are
    // then ignored, because they say nothing about such an order.
    bool bMarket = strncmp(a->OrderType, "MKT", 4) == 0;
    if (!bMarket && (a->NetPrice != b->NetPrice || a->EquityPrice != b->EquityPrice || a->OptionPrice != b->OptionPrice))
        return 1;
    if ((a->SpreadID[0] && !KD_SAME(SpreadID)) || (a->OrderType[0] && !KD_SAME(OrderType)) ||
        (a->Route[0] && !KD_SAME(Route)) || (a->Expiration[0] && !KD_SAME(Expiration)) ||
        (a->TradeType[0] && !KD_SAME(TradeType)) || !KD_SAME(Delta) || !KD_SAME(Delta1))
        return 1;
    if (a->SendIndiv != b->SendIndiv || a->LockTabName != b->LockTabName)
        return 1;
    for (int i = 0; i < 6; ++i)
        if (!SameText(a->ChamCode[i], b->ChamCode[i], sizeof a->ChamCode[i]))
            return 1;
    if (a->TradeInAccount[0] && !KD_SAME(TradeInAccount))
        return 1;
    return 0;
}
#undef KD_SAME

int UpdateStrategyDescription(StrategyRec* p)
{
    if (!p)
        return 0;
    // The previous id is kept so that the result can report whether the text changed.
    char szOld[64];
    memcpy(szOld, p->SpreadID, sizeof szOld);
    if (p->legs && p->legCount > 0) {
        // The price stays 0 when the record has no valid symbol index, and the spread is then
        // identified without a quote.
        float fPrice = 0;
        if (p->symbolIndex > 0 && IsSymbolIndex(p->symbolIndex))
            fPrice = QBuf[p->symbolIndex].fLast;
        AutoIdentifySpread(p->SpreadID, sizeof p->SpreadID, p->legs, p->legCount, fPrice, true);
    } else {
        snprintf(p->SpreadID, sizeof p->SpreadID, "No Legs (%s)", p->legs ? p->legs[0].Root : p->UnderlySym);
    }
    return memcmp(szOld, p->SpreadID, sizeof szOld) != 0;
}

// Turns the two-letter side codes into words, ignoring case. Any other text comes back as the same
// pointer, so the result lives no longer than the argument; text already spelled out passes
// through unchanged.
const char* StrategySideText(const char* pszSide)
{
    if (!pszSide)
        return "";
    if (!strcasecmp(pszSide, "BO")) return "Buy to Open";
    if (!strcasecmp(pszSide, "SC")) return "Sell to Close";
    if (!strcasecmp(pszSide, "BC")) return "Buy to Close";
    if (!strcasecmp(pszSide, "SO")) return "Sell to Open";
    return pszSide;
}

// ---- the ticket on screen and the complex id ----

bool LoadFromScreen(StrategyRec* p, HWND hTicket, int nLeg)
{
    if (!p)
        return false;
    // The id and the tab name lock must outlive the clearing below, so they are saved first and
    // put back before the ticket is asked to fill the rest.
    char szId[64];
    memcpy(szId, p->SpreadID, sizeof szId);
    szId[63] = 0;
    uint8_t bLock = p->LockTabName;
    ClearStrategyRec(p);
    memcpy(p->SpreadID, szId, sizeof szId);
    p->LockTabName = bLock;
    // The event carries the record's address to the ticket. SendMessageA returns only once the
    // window has handled it, so r may live on the stack and the fields can be read right
    // afterwards.
    PaneEventRec r = {nullptr, 0, 1760, nLeg, reinterpret_cast<intptr_t>(p)};
    if (hTicket)
        SendMessageA(hTicket, 1824, 1760, reinterpret_cast<LPARAM>(&r));
    char sz[32];
    // The first leg's root takes precedence over the record's underlying when choosing the symbol
    // to subscribe.
    if (p->legs && p->legCount > 0 && p->legs[0].Root[0]) {
        snprintf(sz, sizeof sz, "%s", p->legs[0].Root);
        p->symbolIndex = SubscribeSymbol(sz);
    } else if (p->UnderlySym[0]) {
        snprintf(sz, sizeof sz, "%s", p->UnderlySym);
        p->symbolIndex = SubscribeSymbol(sz);
    }
    // When the ticket left the underlying empty, it is taken from the quote of the symbol just
    // subscribed.
    if (!p->UnderlySym[0] && p->symbolIndex > 0 && IsSymbolIndex(p->symbolIndex))
        snprintf(p->UnderlySym, sizeof p->UnderlySym, "%.19s", QBuf[p->symbolIndex].szSymbol);
    p->changed = 1;
    // Only a request with nLeg -1 looks up or creates a complex id. If that fails the result is
    // false, although the record is already filled from the screen.
    if (nLeg == -1 && !AssignStrategyComplexId(p))
        return false;
    p->User[sizeof p->User - 1] = 0;
    WtStrUpper(p->User);
    return true;
}

namespace {

// One leg as read from a logged line. bSymbol tells a real leg from an empty field, and bMatched
// marks it as taken by a ticket leg.
struct KeyLeg {
    char szSymbol[20];
    char szSide[32];
    int nRatio;
    bool bSymbol;
    bool bMatched;
};

// Reads the value of "key: value" behind the colon (the value begins two characters after it).
void CopyField(char* pOut, size_t nOut, const char* pValue, size_t nLen)
{
    // One byte is kept for the terminator: 25 characters copied into the 20 bytes of szSymbol
    // leave 19. nOut must be at least 1, because nOut - 1 is unsigned and would wrap.
    size_t n = nLen < nOut - 1 ? nLen : nOut - 1;
    memcpy(pOut, pValue, n);
    pOut[n] = 0;
}

// Splits text such as "Symbol: XYZ;Side: Buy to Open;Ratio: 2" at the semicolons and gives "XYZ",
// "Buy to Open" and 2. Keys may come in any order and any case; unknown keys and pairs without a
// colon are passed over.
void ParseKeyLeg(const char* p, size_t nLen, KeyLeg* pLeg)
{
    memset(pLeg, 0, sizeof *pLeg);
    const char* pEnd = p + nLen;
    while (p < pEnd) {
        const char* pSemi = static_cast<const char*>(memchr(p, ';', (size_t)(pEnd - p)));
        const char* pPairEnd = pSemi ? pSemi : pEnd;
        const char* pColon = static_cast<const char*>(memchr(p, ':', (size_t)(pPairEnd - p)));
        if (pColon) {
            size_t nKey = (size_t)(pColon - p);
            // Skips the colon and the blank after it. A pair that ends right at its colon gets an
            // empty value instead of one that starts beyond the pair.
            const char* pValue = pColon + 2 <= pPairEnd ? pColon + 2 : pPairEnd;
            size_t nValue = (size_t)(pPairEnd - pValue);
            if (nKey == 6 && !strncasecmp(p, "Symbol", 6)) {
                CopyField(pLeg->szSymbol, sizeof pLeg->szSymbol, pValue, nValue);
                pLeg->bSymbol = pLeg->szSymbol[0] != 0;
            } else if (nKey == 4 && !strncasecmp(p, "Side", 4)) {
                CopyField(pLeg->szSide, sizeof pLeg->szSide, pValue, nValue);
            } else if (nKey == 5 && !strncasecmp(p, "Ratio", 5)) {
                char sz[16];
                CopyField(sz, sizeof sz, pValue, nValue);
                pLeg->nRatio = atoi(sz);
            }
        }
        p = pPairEnd + 1;
    }
}

} // namespace

// Compares the record's legs with a line of the form "id,root,leg,leg" in any leg order. ComplexID
// is written only when both sides match completely, so a failed attempt leaves the record
// unchanged and the next line can be tried.
bool MatchSpreadOrderLine(StrategyRec* p, const char* pszLine)
{
    if (!p || !pszLine || !p->legs)
        return false;
    const char* pComma1 = strchr(pszLine, ',');
    if (!pComma1)
        return false;
    const char* pComma2 = strchr(pComma1 + 1, ',');
    if (!pComma2)
        return false;
    KeyLeg aFields[5];
    int nFields = 0;
    const char* q = pComma2 + 1;
    // The line end is left out, or it would become part of the last field's value.
    size_t nRest = strcspn(q, "\r\n");
    const char* pEnd = q + nRest;
    while (q <= pEnd && nFields < 5) {
        const char* pNext = static_cast<const char*>(memchr(q, ',', (size_t)(pEnd - q)));
        const char* pFieldEnd = pNext ? pNext : pEnd;
        ParseKeyLeg(q, (size_t)(pFieldEnd - q), &aFields[nFields++]);
        if (!pNext)
            break;
        q = pNext + 1;
    }
    int nLegs = p->legCount < 5 ? p->legCount : 5;
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& leg = p->legs[i];
        // Legs without a symbol are not written to the log either, so they must not ask for a
        // partner.
        if (!leg.Symbol[0])
            continue;
        char szSymbol[20];
        snprintf(szSymbol, sizeof szSymbol, "%.19s", leg.Symbol);
        char szSide[33];
        snprintf(szSide, sizeof szSide, "%.31s", leg.Side);
        // The log holds the side in words, so a leg with "BO" has to be compared as "Buy to Open".
        const char* pszSide = StrategySideText(szSide);
        bool bFound = false;
        for (int k = 0; k < nFields && !bFound; ++k) {
            KeyLeg& f = aFields[k];
            // A logged leg can be used once: two identical ticket legs need two identical logged
            // legs, not the same one twice.
            if (!f.bMatched && !strcasecmp(f.szSymbol, szSymbol) && !strcasecmp(f.szSide, pszSide) &&
                f.nRatio == leg.Ratio)
                f.bMatched = bFound = true;
        }
        if (!bFound)
            return false;
    }
    // A logged leg left over means that the logged order had more legs, so a two-leg ticket does
    // not take the id of a three-leg one.
    for (int k = 0; k < nFields; ++k)
        if (aFields[k].bSymbol && !aFields[k].bMatched)
            return false;
    size_t nId = (size_t)(pComma1 - pszLine);
    CopyField(p->ComplexID, sizeof p->ComplexID, pszLine, nId);
    return true;
}

// Gives the record the id of the first logged line with the same legs, so that repeating a spread
// reuses its id; if there is none, a new id is made and logged.
bool AssignStrategyComplexId(StrategyRec* p)
{
    if (!p)
        return false;
    // Mode "a+" creates a missing file and allows reading anywhere, while each write goes to the
    // end.
    FILE* f = fopen("SpreadOrder.dat", "a+");
    if (!f) {
        ShowMessageBox(nullptr, "Unable to Create/Open SpreadOrder.dat", "Spread Trade Error", MB_OK);
        return false;
    }
    if (!p->legs) {
        fclose(f);
        return false;
    }
    // Every line is read: a short line or lines out of order never hide a match further on.
    fseek(f, 0, SEEK_SET);
    char sz[1024];
    bool bLineStart = true;
    while (fgets(sz, sizeof sz, f)) {
        // A line longer than the buffer arrives in pieces. Only a piece that follows a line end is
        // compared, so the middle of a long line is never taken for an id.
        bool bStart = bLineStart;
        size_t n = strlen(sz);
        bLineStart = n > 0 && sz[n - 1] == '\n';
        if (!bStart || n < 13)
            continue;
        // The first 12 characters are the stamp written below: month 2, day 2, year 4 and sequence
        // number 4. The id starts right behind them.
        if (MatchSpreadOrderLine(p, sz + 12)) {
            fclose(f);
            return true;
        }
    }
    int nSeq = NextSpreadOrderSeq();
    // Root "XYZ", sequence number 7 and two legs give "~XYZ_CB_0007_2".
    snprintf(p->ComplexID, sizeof p->ComplexID, "~%.19s_CB_%04d_%d", p->legs[0].Root, nSeq, p->legCount);
    time_t t = time(nullptr);
    // The stamp is in UTC, with the first day of 1970 standing in if the time cannot be converted.
    struct tm* u = gmtime(&t);
    std::string s;
    char szHead[128];
    snprintf(szHead, sizeof szHead, "%02d%02d%4d%04d%s,%.31s,", u ? u->tm_mon + 1 : 1, u ? u->tm_mday : 1,
             u ? u->tm_year + 1900 : 1970, nSeq, p->ComplexID, p->legs[0].Root);
    s = szHead;
    int nLegs = p->legCount < 5 ? p->legCount : 5;
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& leg = p->legs[i];
        if (!leg.Symbol[0])
            continue;
        char szSide[33];
        snprintf(szSide, sizeof szSide, "%.31s", leg.Side);
        char szLeg[160];
        // This must stay in the form that ParseKeyLeg reads, with the blank after each colon. If
        // leg 0 has no symbol, the next leg's comma leaves an empty field, which the comparison
        // ignores.
        snprintf(szLeg, sizeof szLeg, "%sSymbol: %.31s;Side: %s;Ratio: %i", i > 0 ? "," : "", leg.Symbol,
                 StrategySideText(szSide), leg.Ratio);
        s += szLeg;
    }
    s += "\n";
    // C requires a file positioning call between reading and writing on the same stream.
    fseek(f, 0, SEEK_END);
    bool bOk = fputs(s.c_str(), f) >= 0;
    // fclose comes first in the expression so that the file is closed even after a failed fputs;
    // it also reports errors from flushing the buffer.
    bOk = fclose(f) == 0 && bOk;
    // A failed append is only logged: the new id stays in the record and the call still succeeds.
    if (!bOk)
        LogEvent("SpreadTkt: could not append to SpreadOrder.dat");
    return true;
}

// ---- "Strategies.cfg" ----

namespace {

const char kStrategiesFile[] = "Strategies.cfg";

// The strategies file of the installation folder: a given name must be a bare file name (a
// strategy file lies nowhere else); another is refused (none).
const char* FileOf(const char* pszFile)
{
    if (!pszFile || !pszFile[0])
        return kStrategiesFile;
    return IsBareFileName(pszFile) ? pszFile : nullptr;
}

// One key line: false for the lines the reader passes over.
bool SplitLine(char* psz, char** ppKey, char** ppValue)
{
    // Works inside the caller's buffer: key and value point into it and are gone with the next
    // line read.
    TrimWhiteSpace(psz);
    if (!psz[0] || psz[0] == '<' || !psz[1])
        return false;
    // The first colon splits the line, so a value may contain more of them.
    char* pColon = strchr(psz, ':');
    if (!pColon)
        return false;
    *pColon = 0;
    *ppKey = psz;
    *ppValue = pColon + 1;
    TrimWhiteSpace(*ppValue);
    return true;
}

template <size_t N> void CopyText(char (&field)[N], const char* pszValue)
{
    // N comes from the array's type, so the limit always follows the field's declared size.
    snprintf(field, N, "%s", pszValue);
}

// A capital Y anywhere in the value means yes; a lower-case one does not.
bool Yes(const char* pszValue) { return strchr(pszValue, 'Y') != nullptr; }

// Applies one key line to the record being read; false when the record's reading must end (a
// leg index past the last, or an index set with no legs).
struct RecordReader {
    // The reading state of one record. p is borrowed, and nLeg is the leg that the following leg
    // keys belong to. A fresh reader is needed for each record, or the previous one's leg index
    // would carry over.
    StrategyRec* p = nullptr;
    int nLeg = 0;
    bool bLegSet = false;

    bool Apply(const char* k, const char* v)
    {
        // A bad index is noticed at the key after its "Leg" line: that line itself is accepted,
        // and the next key then ends the record.
        if ((bLegSet && nLeg > STRATEGY_MAX_LEGS - 1) || (bLegSet && !p->legs))
            return false;
        struct TextKey { const char* pszKey; char* pField; size_t nSize; };
        // The table points into the current record, so it is built anew on each call. Keys must
        // match exactly, including case.
        const TextKey aTexts[] = {
            {"OrderType", p->OrderType, sizeof p->OrderType}, {"Expiration", p->Expiration, sizeof p->Expiration},
            {"Route", p->Route, sizeof p->Route}, {"TradeType", p->TradeType, sizeof p->TradeType},
            {"TradeInAccount", p->TradeInAccount, sizeof p->TradeInAccount}, {"Delta", p->Delta, sizeof p->Delta},
            {"Delta1", p->Delta1, sizeof p->Delta1}, {"SpreadID", p->SpreadID, sizeof p->SpreadID},
            {"ChamHdr0", p->ChamHdr[0], 32}, {"ChamHdr1", p->ChamHdr[1], 32}, {"ChamHdr2", p->ChamHdr[2], 32},
            {"ChamHdr3", p->ChamHdr[3], 32}, {"ChamCode0", p->ChamCode[0], 32}, {"ChamCode1", p->ChamCode[1], 32},
            {"ChamCode2", p->ChamCode[2], 32}, {"ChamCode3", p->ChamCode[3], 32},
        };
        for (const TextKey& t : aTexts)
            if (!strcmp(k, t.pszKey)) {
                snprintf(t.pField, t.nSize, "%s", v);
                return true;
            }
        struct FlagKey { const char* pszKey; uint8_t* pField; };
        const FlagKey aFlags[] = {
            {"LockTabName", &p->LockTabName}, {"EquityLock", &p->EquityLock}, {"NetLock", &p->NetLock},
            {"OptionLock", &p->OptionLock}, {"DeltaLock", &p->DeltaLock}, {"DebitCredit", &p->DebitCredit},
            {"UserPriceChg", &p->UserPriceChg}, {"TicketOnTop", &p->TicketOnTop}, {"SendIndiv", &p->SendIndiv},
        };
        for (const FlagKey& f : aFlags)
            if (!strcmp(k, f.pszKey)) {
                *f.pField = Yes(v) ? 1 : 0;
                return true;
            }
        if (!strcmp(k, "EquityPrice")) p->EquityPrice = (float)atof(v);
        else if (!strcmp(k, "OptionPrice")) p->OptionPrice = (float)atof(v);
        else if (!strcmp(k, "LockedOptionPrice")) p->LockedOptionPrice = (float)atof(v);
        else if (!strcmp(k, "ExpChecks")) p->ExpChecks = atoi(v);
        else if (!strcmp(k, "NetPrice")) {
            p->NetPrice = (float)atof(v);
            // A negative price sets the flag whatever an earlier "DebitCredit" line said; the
            // writer puts that line before "NetPrice", so the sign has the last word.
            if (p->NetPrice < 0)
                p->DebitCredit = 1;
        } else if (!strcmp(k, "Leg")) {
            long n = strtol(v, nullptr, 10);
            // The limits keep nLeg + 1 below from overflowing; values this far out are still
            // refused by the leg count check.
            nLeg = n > 100000 ? 100000 : n < -100000 ? -100000 : (int)n;
            bLegSet = true;
            // Index 2 makes an array of three and keeps the legs already read. Indexes must rise
            // through the record: a return to index 0 would cut the array to one leg and lose the
            // others.
            SetStrategyLegCount(p, nLeg + 1);
        } else if (!strcmp(k, "UnderlySym")) {
            // Reading this key also subscribes the symbol and sets symbolIndex.
            SetStrategyUnderlying(p, v);
        } else if (bLegSet && p->legs && nLeg >= 0 && nLeg < p->legCount) {
            StrategyLeg& l = p->legs[nLeg];
            if (!strcmp(k, "Symbol")) snprintf(l.Symbol, 20, "%s", v);
            else if (!strcmp(k, "Root")) snprintf(l.Root, 20, "%s", v);
            else if (!strcmp(k, "Side")) CopyText(l.Side, v);
            else if (!strcmp(k, "Description")) CopyText(l.Description, v);
            else if (!strcmp(k, "OptionType")) CopyText(l.OptionType, v);
            else if (!strcmp(k, "Ratio")) l.Ratio = atoi(v);
            else if (!strcmp(k, "Amount")) l.Amount = atoi(v);
            else if (!strcmp(k, "ExpDate")) l.ExpDate = atoi(v);
            else if (!strcmp(k, "Lmt/Mkt")) l.LmtMkt = (float)atof(v);
            else if (!strcmp(k, "Strike")) l.Strike = (float)atof(v);
            else if (!strcmp(k, "SelLeg")) l.flags = Yes(v) ? (l.flags | 1u) : (l.flags & ~1u);
        }
        return true;
    }
};

StrategyRec* NewRecord()
{
    // The memory must come from malloc, since the manager's list releases these records with
    // free().
    StrategyRec* p = static_cast<StrategyRec*>(malloc(sizeof(StrategyRec)));
    return p ? InitStrategyRec(p) : nullptr;
}

void DeleteRecord(StrategyRec* p)
{
    if (p) {
        FreeStrategyLegs(p);
        free(p);
    }
}

StrategyRec* RecordOfItem(HWND hList, int i)
{
    LRESULT r = SendMessageA(hList, LB_GETITEMDATA, (WPARAM)i, 0);
    return r == LB_ERR ? nullptr : reinterpret_cast<StrategyRec*>(r);
}

std::string ItemText(HWND hList, int i)
{
    LRESULT n = SendMessageA(hList, LB_GETTEXTLEN, (WPARAM)i, 0);
    if (n == LB_ERR || n < 0)
        return std::string();
    std::string s((size_t)n + 1, '\0');
    SendMessageA(hList, LB_GETTEXT, (WPARAM)i, reinterpret_cast<LPARAM>(&s[0]));
    // Cuts off the extra character that held the terminator; with it the text would never equal a
    // plain name in the comparisons below.
    s.resize(strlen(s.c_str()));
    return s;
}

// Without the sort style the rows stay in file order and an added one comes last, so a rewrite
// through this list does not reorder the file.
HWND MakeHiddenList() { return CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr); }

void DestroyHiddenList(HWND hList)
{
    // The records can be reached only through the rows, so they are freed while the window still
    // exists.
    FreeStrategyListItems(hList);
    DestroyWindow(hList);
}

// Builds the text of the whole file from the rows and then replaces the file. With pszName and
// pRec given, rows of that name are written from pRec while their own records stay as they are.
bool WriteList(const char* pszFile, HWND hList, const char* pszName, const StrategyRec* pRec)
{
    std::string s;
    int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        const StrategyRec* p = RecordOfItem(hList, i);
        // A row without a record has nothing to write and is left out of the file.
        if (!p)
            continue;
        std::string sName = ItemText(hList, i);
        if (pszName && pRec && sName == pszName)
            p = pRec;
        AppendStrategyText(&s, sName.c_str(), p);
    }
    const char* pszPath = FileOf(pszFile);
    if (!pszPath)
        return false;
    // A short write counts as failure. All the text is ready beforehand, so the callback does
    // nothing but write it.
    bool bOk = WriteFileReplacing(pszPath, "w", [&](FILE* f) { return fwrite(s.data(), 1, s.size(), f) == s.size(); });
    if (!bOk)
        LogEvent("Strategies: could not write %s; the saved strategies are kept", pszPath);
    return bOk;
}

} // namespace

// Writes one record in the form that RecordReader::Apply reads back. The blanks that align the
// values are trimmed again by SplitLine, but the key names must stay the same on both sides.
void AppendStrategyText(std::string* pOut, const char* pszName, const StrategyRec* p)
{
    if (!pOut || !p)
        return;
    auto yn = [](uint8_t b) { return b ? 'Y' : 'N'; };
    auto line = [&](const char* pszFormat, auto... args) {
        char sz[512];
        snprintf(sz, sizeof sz, pszFormat, args...);
        *pOut += sz;
    };
    // With UserPriceChg set, the three prices are written as STRATEGY_NO_PRICE; the record itself
    // keeps its values.
    double dEquity = p->UserPriceChg ? STRATEGY_NO_PRICE : p->EquityPrice;
    double dOption = p->UserPriceChg ? STRATEGY_NO_PRICE : p->OptionPrice;
    double dNet = p->UserPriceChg ? STRATEGY_NO_PRICE : p->NetPrice;
    line("Identifier: %s\n", pszName ? pszName : "");
    *pOut += "<Trade Settings>\n";
    line("\tSpreadID:    %.63s\n", p->SpreadID);
    line("\tLockTabName: %c\n", yn(p->LockTabName));
    line("\tOrderType:   %.15s\n", p->OrderType);
    line("\tEquityLock:  %c\n", yn(p->EquityLock));
    line("\tNetLock:\t   %c\n", yn(p->NetLock));
    line("\tEquityPrice: %f\n", dEquity);
    line("\tOptionLock:  %c\n", yn(p->OptionLock));
    line("\tOptionPrice: %f\n", dOption);
    line("\tLockedOptionPrice: %f\n", (double)p->LockedOptionPrice);
    line("\tDeltaLock:   %c\n", yn(p->DeltaLock));
    line("\tDebitCredit: %c\n", yn(p->DebitCredit));
    line("\tUserPriceChg: %c\n", yn(p->UserPriceChg));
    line("\tExpChecks: %i\n", p->ExpChecks);
    line("\tNetPrice:    %f\n", dNet);
    line("\tExpiration:  %.31s\n", p->Expiration);
    line("\tRoute:       %.7s\n", p->Route);
    line("\tTradeType:   %.31s\n", p->TradeType);
    line("\tDelta:       %.31s\n", p->Delta);
    line("\tDelta1:      %.31s\n", p->Delta1);
    for (int i = 0; i < 4; ++i) {
        line("\tChamHdr%d:    %.31s\n", i, p->ChamHdr[i]);
        line("\tChamCode%d:   %.31s\n", i, p->ChamCode[i]);
    }
    line("\tSendIndiv:   %c\n", yn(p->SendIndiv));
    line("\tTradeInAccount:    %.15s\n", p->TradeInAccount);
    line("\tTicketOnTop:   %c\n", yn(p->TicketOnTop));
    int nLegs = p->legs ? (p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS) : 0;
    // The underlying gets its own line only when there are no legs; otherwise each leg's Root
    // carries the symbol.
    if (nLegs <= 0)
        line("\tUnderlySym:  %.19s\n", p->legs ? p->legs[0].Root : p->UnderlySym);
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& l = p->legs[i];
        *pOut += "<Leg Data>\n";
        // The index must come first in each leg block, because the reader makes room for the leg
        // on this key and assigns the following keys to it.
        line("\tLeg:         %i\n", i);
        line("\tSymbol:      %.31s\n", l.Symbol);
        line("\tRoot:        %.31s\n", l.Root);
        line("\tSide:        %.31s\n", l.Side);
        line("\tRatio:       %i\n", l.Ratio);
        line("\tDescription: %.39s\n", l.Description);
        line("\tAmount:      %i\n", l.Amount);
        line("\tLmt/Mkt:     %f\n", (double)l.LmtMkt);
        line("\tOptionType:  %.7s\n", l.OptionType);
        line("\tStrike:      %f\n", (double)l.Strike);
        line("\tExpDate:     %i\n", l.ExpDate);
        // Only the lowest flag bit is stored; reading it back likewise leaves the other bits
        // alone.
        line("\tSelLeg:      %c\n", yn(l.flags & 1));
    }
    *pOut += "\n";
}

// Has two modes. With a name, the first record of exactly that name is returned and the caller
// must free it. Without one, each record becomes a row of hList that owns it, and the result is
// null even on success.
StrategyRec* ReadStrategiesFile(const char* pszFile, const char* pszName, HWND hList)
{
    if (!pszName && !hList)
        return nullptr;
    FILE* f = FileOf(pszFile) ? fopen(FileOf(pszFile), "r") : nullptr;
    if (!f)
        return nullptr;
    char sz[256];
    RecordReader r;
    StrategyRec* pFound = nullptr;
    bool bReading = false;   // a record is being read
    bool bSkipping = false;  // list mode: the rest of a record that went wrong
    while (fgets(sz, sizeof sz, f)) {
        char *k, *v;
        if (!SplitLine(sz, &k, &v))
            continue;
        // An "Identifier" line both starts a record and ends the one before, since records have no
        // end mark of their own.
        if (!strcmp(k, "Identifier")) {
            if (!pszName) {
                // Every record read to its end carries the mark, not only the file's last.
                if (bReading && !bSkipping)
                    r.p->fromFile = 1;
                LRESULT n = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v));
                StrategyRec* p = n >= 0 ? NewRecord() : nullptr;
                if (!p) {
                    // A row that could not get a record is taken out again, and reading stops with
                    // the rows gathered so far.
                    if (n >= 0)
                        SendMessageA(hList, LB_DELETESTRING, (WPARAM)n, 0);
                    bReading = false;
                    break;
                }
                // In a sorted list a later insertion can move this row, so its data is set at once
                // while the index n still holds.
                SendMessageA(hList, LB_SETITEMDATA, (WPARAM)n, reinterpret_cast<LPARAM>(p));
                r = RecordReader();
                r.p = p;
                bReading = true;
                bSkipping = false;
            } else if (bReading) {
                r.p->fromFile = 1;
                bReading = false;
                break;
            } else if (!strcmp(v, pszName)) {
                pFound = NewRecord();
                if (!pFound)
                    break;
                r = RecordReader();
                r.p = pFound;
                bReading = true;
            }
            continue;
        }
        if (!bReading || bSkipping)
            continue;
        // After a bad leg index the record keeps what was read so far but not the fromFile mark. A
        // search by name ends there, while list mode passes over the lines up to the next
        // "Identifier".
        if (!r.Apply(k, v)) {
            if (pszName) {
                bReading = false;
                break;
            }
            bSkipping = true;
        }
    }
    // No "Identifier" follows the file's last record, so it gets its mark here.
    if (bReading && !bSkipping)
        r.p->fromFile = 1;
    fclose(f);
    return pszName ? pFound : nullptr;
}

// Without a name, writes hList as it stands. With one, writes the whole list with pRec in place of
// that strategy, first reading the file into a hidden list if the caller has none, so that the
// other strategies are kept.
bool WriteStrategiesFile(const char* pszFile, const char* pszName, const StrategyRec* pRec, HWND hList)
{
    if (!pszName) {
        if (!hList)
            return false;
        return WriteList(pszFile, hList, nullptr, nullptr);
    }
    if (!pRec)
        return false;
    bool bOwn = !hList;
    if (bOwn) {
        hList = MakeHiddenList();
        if (!hList)
            return false;
        ReadStrategiesFile(pszFile, nullptr, hList);
    }
    bool bFound = false;
    int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n && !bFound; ++i)
        bFound = ItemText(hList, i) == pszName;
    // Only the hidden list gains a row for a new name; a caller's list is never added to.
    if (!bFound && bOwn) {
        LRESULT k = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszName));
        StrategyRec* p = k >= 0 ? NewRecord() : nullptr;
        if (p) {
            // The row gets a copy because destroying the hidden list frees its records, while pRec
            // stays the caller's. Without any record, WriteList would skip the row.
            CopyStrategyRec(p, pRec);
            SendMessageA(hList, LB_SETITEMDATA, (WPARAM)k, reinterpret_cast<LPARAM>(p));
        }
    }
    bool bOk = WriteList(pszFile, hList, pszName, pRec);
    if (bOwn)
        DestroyHiddenList(hList);
    return bOk;
}

// Lists the names in file order, repeated ones included; a file that cannot be opened gives an
// empty list.
std::vector<std::string> StrategyIdentifiers(const char* pszFile)
{
    std::vector<std::string> out;
    FILE* f = FileOf(pszFile) ? fopen(FileOf(pszFile), "r") : nullptr;
    if (!f)
        return out;
    char sz[256];
    while (fgets(sz, sizeof sz, f)) {
        char *k, *v;
        if (SplitLine(sz, &k, &v) && !strcmp(k, "Identifier"))
            out.push_back(v);
    }
    fclose(f);
    return out;
}

// With n below 1 the whole name must match; otherwise at most its first n characters are compared
// with the start of each stored name.
bool FindStrategyInFile(const char* pszFile, const char* pszName, int n)
{
    if (!pszName)
        return false;
    for (const std::string& v : StrategyIdentifiers(pszFile)) {
        if (n < 1) {
            if (v == pszName)
                return true;
            continue;
        }
        // The added blank lets a prefix that ends in one match a bare name: "Fly " with n 4 finds
        // both "Fly" and "Fly (XYZ)", but not "Flying".
        std::string s = v + " ";
        size_t nLen = strnlen(pszName, (size_t)n);
        if (s.compare(0, nLen, pszName, nLen) == 0 && s.size() >= nLen)
            return true;
    }
    return false;
}

bool StrategyDiffersFromFile(const char* pszFile, const char* pszName, const StrategyRec* pRec)
{
    if (!pRec || !pszName || !pszName[0])
        return false;
    StrategyRec* p = ReadStrategiesFile(pszFile, pszName, nullptr);
    // A strategy that cannot be found in the file counts as changed, whereas a missing record or
    // an empty name counts as unchanged.
    if (!p)
        return true;
    // pRec goes first because StrategiesDiffer skips several fields that are empty in its first
    // argument.
    bool b = StrategiesDiffer(pRec, p) != 0;
    DeleteRecord(p);
    return b;
}

// Renames a stored strategy, replaces its content, or does both, depending on which of pszNewName
// and pRec is given. The result is false and nothing is written when the name is not in the file.
bool ReplaceStrategyInFile(const char* pszFile, const char* pszName, const char* pszNewName, const StrategyRec* pRec)
{
    if (!pszName || (!pszNewName && !pRec))
        return false;
    HWND hList = MakeHiddenList();
    if (!hList)
        return false;
    ReadStrategiesFile(pszFile, nullptr, hList);
    int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    int nAt = -1;
    // The search runs backwards, so among equal names the last one is changed.
    for (int i = n - 1; i >= 0 && nAt < 0; --i)
        if (ItemText(hList, i) == pszName)
            nAt = i;
    bool bOk = false;
    if (nAt >= 0) {
        StrategyRec* p = RecordOfItem(hList, nAt);
        if (p && pRec)
            CopyStrategyRec(p, pRec);
        if (pszNewName) {
            // Deleting the row does not free its record, so p can move to the new row. That row is
            // added at the end, which also moves a renamed strategy to the end of the file. If the
            // new row cannot be added, nothing else holds p and it must be freed.
            SendMessageA(hList, LB_DELETESTRING, (WPARAM)nAt, 0);
            LRESULT k = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszNewName));
            if (k >= 0)
                SendMessageA(hList, LB_SETITEMDATA, (WPARAM)k, reinterpret_cast<LPARAM>(p));
            else
                DeleteRecord(p);
        }
        bOk = WriteList(pszFile, hList, nullptr, nullptr);
    }
    DestroyHiddenList(hList);
    return bOk;
}

void FreeStrategyListItems(HWND hList)
{
    if (!hList)
        return;
    int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (int i = n - 1; i >= 0; --i) {
        DeleteRecord(RecordOfItem(hList, i));
        // The rows stay in the list, so their data is cleared: a second call then reads null and
        // frees nothing twice.
        SendMessageA(hList, LB_SETITEMDATA, (WPARAM)i, 0);
    }
}
