// Fixed-layout feed messages: the quote snapshot (50) and its cross-check (116), the additional
// option record (124, 125) with the per-market trade tallies, symbol descriptions (82, 126),
// fundamentals (86), contract details (127) and symbol pairs (5438).
//
// Every record is copied out of the body into a zeroed record of its full size, so a short
// message reads as zero-filled; only a message that ends inside its symbol is refused. Handlers
// that register symbols re-read every record by index afterwards (the arrays may move).
#include "feed/Feed.h"
#include "feed/FeedText.h"
#include "feed/FeedWire.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Turns feed message bodies into entries of the shared arrays QBuf and QExt, then tells watchers
// what changed. A handler views the body, resolves its symbol to an index, stores the fields and
// notifies; the notices are read through the globals g_FeedEvent and g_Level2Events, so these are
// filled before the notify call. Two checkers take the same record types as the snapshot and the
// additional record and log where the stored values differ. Trade tallies sit in a book per
// symbol, created on first use. Coded fundamental text has one parser for two handlers, and its
// code table must be built first.
int nCspSnapshots;

// Copies text into a fixed field and logs a line when it did not fit. nType and nIndex only label
// that line; the cut text is kept and the caller is not told.
void CutText(int nType, int nIndex, char* pOut, size_t nOut, const char* pszIn, const char* pszWhat)
{
    size_t n = CopyText(pOut, nOut, pszIn);
    // CopyText gives the number of characters copied, so a character other than the terminator at
    // that position means input was left over.
    if (pszIn[n]) {
        char line[120];
        snprintf(line, sizeof(line), "%s cut to %d characters", pszWhat, (int)n);
        CspFeedLog(nType, nIndex, line, false);
    }
}

// Copies the body into a zeroed record; false (refused) when it ends before nSymbolEnd.
static bool ReadRecord(const WireMsg& m, void* pRec, int nSize, int nSymbolEnd)
{
    // The record is zeroed before the length test, so a refused message also leaves the caller
    // with zeros and not with stack contents.
    memset(pRec, 0, nSize);
    if (m.nLen < nSymbolEnd) {
        WireRefuse(m.nType, 0, "message ends inside its symbol");
        return false;
    }
    // Copies the smaller of the two sizes: a longer body loses its tail, and a shorter one leaves
    // the record's last fields at zero.
    memcpy(pRec, m.pBody, m.nLen < nSize ? m.nLen : nSize);
    if (m.nLen < nSize) {
        char line[80];
        snprintf(line, sizeof(line), "%d of %d bytes, read as zero-filled", m.nLen, nSize);
        CspFeedLog(m.nType, 0, line, false);
    }
    return true;
}

// Finds the index of a symbol for the handlers that do not subscribe. A result of 0 or less means
// not found: error -9 is reported here, and the callers just stop and return 0.
static int LookUp(const char* pszSymbol)
{
    int n = LookupSymbolIndex(pszSymbol, 0);
    if (n <= 0) CspReportError(-9);
    return n;
}

// The watchers hear of change nChange through the bid event record (all three for a format).
static void TellWatchers(int nIndex, int nChange)
{
    // The g_Level2Events entries are shared scratch records, so the change code has to be written
    // right before the notification. A later call overwrites it.
    g_Level2Events[0].event = (uint8_t)nChange;
    if (nChange == FCHG_FORMAT) g_Level2Events[1].event = g_Level2Events[2].event = (uint8_t)nChange;
    NotifyLevel2Watchers(nIndex, 2, 0);
}

// Builds the global event from what QBuf holds now, so it has to run after the new values are
// stored and before NotifySymbolUpdate. The last size is cut to a whole number here.
static void FillSnapshotEvent(int nIndex)
{
    const tdQBufRec* q = &QBuf[nIndex];
    g_FeedEvent.nState = FEV_SNAPSHOT;
    CopyText(g_FeedEvent.szSymbol, sizeof(g_FeedEvent.szSymbol), q->szSymbol);
    g_FeedEvent.uiFormat = q->uiFormat;
    g_FeedEvent.fPrice = q->fLast;
    g_FeedEvent.nSize = (int)q->fLastsize;
    g_FeedEvent.nHour = q->t1.tm_hour;
    g_FeedEvent.nMin = q->t1.tm_min;
    g_FeedEvent.nSec = q->t1.tm_sec;
    FillEventDate(q);
}

// Joins century and year before asking for the day number: century 20 and year 24 give 2024. The
// snapshot handler and its cross-check both use this, so their day numbers are derived the same
// way.
static int SnapshotDay(const Kdmdr& r)
{
    tdDayDate d = {};
    d.nYear = r.cCentury * 100 + r.cYear;
    d.nMonth = r.cMonth;
    d.nDay = r.cDay;
    return DateToDayNumber(&d);
}

// The region letter becomes an index counted from 'a', so 'a' gives 0 and 'p' gives 15. A region
// of 0 is passed as -1.
static const char* SnapshotExchange(const Kdmdr& r)
{
    return GetExchangeName((uint8_t)r.cExchange, r.cRegion ? r.cRegion - 'a' : -1);
}

// ---- message 50 ----

int HandleQuoteSnapshot(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    Kdmdr r;
    // The least length runs to the end of cSymbol; fields beyond that may be absent and then read
    // as 0.
    if (!ReadRecord(m, &r, sizeof(r), offsetof(Kdmdr, cSymbol) + sizeof(r.cSymbol))) return 0;
    char szSymbol[sizeof(r.cSymbol) + 1];
    CopyField(szSymbol, r.cSymbol, sizeof(r.cSymbol));
    int n = LookUp(szSymbol);
    if (n <= 0) return 0;
    tdQBufRec* q = &QBuf[n];
    int nFlags = FormatCodeToFlags((uint8_t)r.cFormat);
    q->cFormat = r.cFormat;
    q->fLastRegular = r.fLastRegular;
    // A nonzero exchange code marks a symbol that already has its data, so this test must come
    // before the new code is stored below. A repeat is logged but still overwrites the fields, and
    // only the other case raises nCspSnapshots.
    if (q->cExchange)
        CspFeedLog(50, n, "Duplicate Msg 50", true);
    else
        nCspSnapshots++;
    q->cExchange = r.cExchange;
    q->cRegion = r.cRegion;
    q->fLast = r.fLast;
    q->fPrev = r.fPrevClose;
    q->fLow = r.fLow;
    q->fHigh = r.fHigh;
    q->fOpen = r.fOpen;
    q->fBid = r.fBid;
    q->fAsk = r.fAsk;
    // Sizes are taken as they come (the cross-check expects a hundred times them).
    q->fBidsize = (float)r.fBidsize;
    q->fAsksize = (float)r.fAsksize;
    // Both volumes start equal, which keeps the snapshot's own figure apart from dCvol.
    q->dCvol = q->dSnapVol = r.lVol;
    q->fCoi = q->fToi = (float)r.lOi;
    q->fRegionBidSize = (float)r.lRegionBidSize;
    q->fRegionAskSize = (float)r.lRegionAskSize;
    q->fVwapSizeTotal = r.fCr2;
    q->fVwapSizexLast = r.fCr1;
    q->Expressbid = r.Expressbid;
    q->Expressask = r.Expressask;
    q->OrderInbalance = r.OrderInbalance;
    q->IIndication = r.IIndication;
    q->fSimClose = r.fSimClose;
    q->fPrevSimClose = r.fPrevSimClose;
    q->fNetChange = r.fNetChange;
    q->t1.tm_sec = r.cSec;
    q->t1.tm_min = r.cMin;
    q->t1.tm_hour = r.cHour;
    q->t1.tm_mday = r.cDay;
    // Months count from 0 in the tm layout, so December arrives as 12 and is stored as 11. The
    // cross-check subtracts 1 in the same way.
    q->t1.tm_mon = r.cMonth - 1;
    // The year goes into the day-of-year slot too, as the snapshot always did.
    q->t1.tm_year = q->t1.tm_yday = r.cCentury * 100 + r.cYear;
    q->t1.tm_isdst = 0;
    q->cDate = SnapshotDay(r);
    q->fLastsize = (float)r.lLastSize;
    q->bSvrAck = 1;
    q->play = 0;
    q->iType = 0;
    q->uiFormat = (uint32_t)nFlags;
    // The three marks are reset to blanks first, so nothing stays from an earlier snapshot; only
    // exchanges 13 to 15 may set two of them again below.
    q->cTickInd = q->cCondFlag = q->cTickMark = ' ';
    q->fPrevLast = 0;
    q->cPriceCode = r.cFormat;
    q->lSymbolId = r.lSymbolId;
    q->fFormTVolume = r.fFormTVolume;
    q->cMDXQuoteCon = r.cMDXQuoteCon;
    q->cAlert = r.cAlert;
    q->cUpdate = r.cUpdate;
    q->cSalesCondition = r.cSalesCondition;
    q->cLastRegion = r.cLastRegion;
    q->cBidRegion = r.cBidRegion;
    q->cAskRegion = r.cAskRegion;
    q->dPrevVol = r.lPrevVol;
    CutText(50, n, q->XChange, sizeof(q->XChange), SnapshotExchange(r), "exchange name");
    // Only for exchange codes 13 to 15 is the quote condition turned into a letter. Condition 4
    // gives 'D', for example, and a code not listed gives a blank.
    if (r.cExchange >= 13 && r.cExchange <= 15) {
        switch (r.cQuoteCondition) {
        case 4: q->cTickInd = 'D'; break;
        case 6: q->cTickInd = 'F'; break;
        case 20: q->cTickInd = 'P'; break;
        case 25: q->cTickInd = 'U'; break;
        default: q->cTickInd = ' '; break;
        }
        // Tests that the body really reaches cCondFlagCode, because a zero-filled field could not
        // be told from a sent 0. Code 34 sets 'R'; other codes leave the blank set above.
        if (m.nLen > (int)offsetof(Kdmdr, cCondFlagCode)) {
            if (r.cCondFlagCode == 33) q->cCondFlag = ' ';
            else if (r.cCondFlagCode == 34) q->cCondFlag = 'R';
        } else {
            // A body that ends before the flag code also loses the tick letter chosen just above.
            q->cTickInd = ' ';
        }
    }
    // No open, high or low and a day number of 0 together put the fixed text "<Close>" in the name
    // in place of the symbol. One nonzero value among the four is enough to keep the symbol.
    if (r.fOpen == 0 && r.fHigh == 0 && r.fLow == 0 && q->cDate == 0)
        CopyText(q->Name1, sizeof(q->Name1), "<Close>");
    else
        CopyText(q->Name1, sizeof(q->Name1), szSymbol);
    // The event must describe this snapshot before the subscribers are called on the next line.
    FillSnapshotEvent(n);
    NotifySymbolUpdate(n);
    SetSymbolProductKind(n, szSymbol, (uint8_t)r.cExchange, r.cRegion);
    // The test reads the product kind, so it stays after SetSymbolProductKind. QBuf is indexed
    // again here and q is not used, since the notification above may have moved the array.
    if (IsSymbolIndex(n) && QExt[n].eProductType == PRODUCTTYPE_OPTION && QBuf[n].cChainState2 == 0)
        RequestOptionRoot(n);
    FeedHost()->PortfolioSymbolChanged(n);
    return 0;
}

// ---- cross-checks (116 and 125) ----

namespace {

// Collects the differences for one symbol during a cross-check. The compare methods log under
// nType and nIndex and pass on the address of nErrors; Done closes the run with a summary line.
struct Checker {
    int nType;
    int nIndex;
    int nErrors = 0;
    void F(const char* pszQ, double q, const char* pszR, double r)
    {
        // Both sides are narrowed to float before comparing, because the stored field may be a
        // float. An open interest of 16777217 is stored as 16777216, and the narrowing makes the
        // two equal instead of reporting a rounding difference.
        if ((float)q != (float)r) CspFeedLogFormat(nType, nIndex, &nErrors, "qbuf1->%s=%f Kdmdr.%s=%f", pszQ, q, pszR, r);
    }
    void I(const char* pszQ, long q, const char* pszR, long r)
    {
        if (q != r) CspFeedLogFormat(nType, nIndex, &nErrors, "qbuf1->%s=%ld Kdmdr.%s=%ld", pszQ, q, pszR, r);
    }
    void T(const char* pszField, int q, int r)
    {
        if (q != r) CspFeedLogFormat(nType, nIndex, &nErrors, "qbuf1->t1.%s=%d t1.%s=%d", pszField, q, pszField, r);
    }
    void Done()
    {
        // A line is written in both cases: the number of errors, or an empty text when there were
        // none. A finished check thus leaves a trace in the log.
        if (nErrors) {
            char line[40];
            snprintf(line, sizeof(line), "%d Errors", nErrors);
            CspFeedLog(nType, nIndex, line, false);
        } else {
            CspFeedLog(nType, nIndex, "", false);
        }
    }
};

const char* KindName(int n)
{
    switch (n) {
    case PRODUCTTYPE_EQUITY: return "PRODUCTTYPE_EQUITY";
    case PRODUCTTYPE_OPTION: return "PRODUCTTYPE_OPTION";
    case PRODUCTTYPE_FUTURE: return "PRODUCTTYPE_FUTURE";
    case PRODUCTTYPE_FUTURESPREAD: return "PRODUCTTYPE_FUTURESPREAD";
    case PRODUCTTYPE_OPTIONSPREAD: return "PRODUCTTYPE_OPTIONSPREAD";
    case PRODUCTTYPE_OPTIONFUTURE: return "PRODUCTTYPE_OPTIONFUTURE";
    case PRODUCTTYPE_BASKET: return "PRODUCTTYPE_BASKET";
    case PRODUCTTYPE_PSEUDO: return "PRODUCTTYPE_PSEUDO";
    default: return 0; // 9 has no name of the family: the line prints the number
    }
}

// Compares the kind and permissions held in QExt and QBuf with what the caller expects. A false
// flag means the permission is not looked at; it does not demand that the permission be off.
void CheckKind(Checker& c, int nExpected, bool bAnyPrice, bool bAnyDecimal, bool bShowZero)
{
    int n = c.nIndex;
    const tdQExtRec* x = &QExt[n];
    if (x->eProductType != nExpected) {
        const char* pszName = KindName(nExpected);
        // Kinds without a name, such as PRODUCTTYPE_OPTIONROOT from TextKind, print the number on
        // both sides. A null pointer must not reach the %s.
        if (pszName)
            CspFeedLogFormat(c.nType, n, &c.nErrors, "qmdr1->eProductType=%d %s=%d", x->eProductType, pszName, nExpected);
        else
            CspFeedLogFormat(c.nType, n, &c.nErrors, "qmdr1->eProductType=%d %d=%d", x->eProductType, nExpected, nExpected);
    }
    if (bAnyPrice && x->bAllowAnyPrice != 1)
        CspFeedLogFormat(c.nType, n, &c.nErrors, "qmdr1->bAllowAnyPrice=%d true=%d", x->bAllowAnyPrice, 1);
    if (bAnyDecimal && x->bAllowAnyDecimal != 1)
        CspFeedLogFormat(c.nType, n, &c.nErrors, "qmdr1->bAllowAnyDecimal=%d true=%d", x->bAllowAnyDecimal, 1);
    if (bShowZero && !(QBuf[n].uiFormat & CW_SHOW_ZERO))
        CspFeedLogFormat(c.nType, n, &c.nErrors, "QBuf[tmp].uiFormat & CW_SHOW_ZERO=%ud 0=%d", 0u, 0);
}

// The kind a symbol text gives (record types without a rule of their own).
int TextKind(const tdQBufRec* q)
{
    // The order of the tests decides texts that fit more than one rule. A lone "#" is a basket
    // because the leading mark is tested first, and "A@B^" is a pseudo symbol because '@' is
    // tested before the closing '^'.
    const char* s = q->szSymbol;
    int n = (int)strnlen(s, sizeof(q->szSymbol));
    if (s[0] == '#') return PRODUCTTYPE_BASKET;
    if (n >= 2 && s[n - 1] == '#') return PRODUCTTYPE_OPTION;
    if (strchr(s, '@')) return PRODUCTTYPE_PSEUDO;
    if (n > 1 && s[n - 1] == '^') return PRODUCTTYPE_OPTIONROOT;
    return PRODUCTTYPE_EQUITY;
}

} // namespace

// Reads message 116 in the same layout as the snapshot and compares it with QBuf and QExt field by
// field. It logs the differences and does not store the record's values; a refused message or an
// unknown symbol ends it without a summary line.
int CheckQuoteSnapshot(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    Kdmdr r;
    if (!ReadRecord(m, &r, sizeof(r), offsetof(Kdmdr, cSymbol) + sizeof(r.cSymbol))) return 0;
    char szSymbol[sizeof(r.cSymbol) + 1];
    CopyField(szSymbol, r.cSymbol, sizeof(r.cSymbol));
    int n = LookUp(szSymbol);
    if (n <= 0) return 0;
    Checker c{116, n};
    const tdQBufRec* q = &QBuf[n];
    c.I("cFormat", q->cFormat, "cFormat", r.cFormat);
    c.F("fLastRegular", q->fLastRegular, "fLastRegular", r.fLastRegular);
    c.I("cExchange", q->cExchange, "cExchange", r.cExchange);
    c.I("cRegion", q->cRegion, "cRegion", r.cRegion);
    c.F("fLast", q->fLast, "fLast", r.fLast);
    c.F("fPrev", q->fPrev, "fPrevClose", r.fPrevClose);
    c.F("fLow", q->fLow, "fLow", r.fLow);
    c.F("fHigh", q->fHigh, "fHigh", r.fHigh);
    c.F("fOpen", q->fOpen, "fOpen", r.fOpen);
    c.F("fBid", q->fBid, "fBid", r.fBid);
    c.F("fAsk", q->fAsk, "fAsk", r.fAsk);
    if (q->fBidsize != (float)r.fBidsize * 100)
        CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->fBidsize=%f Kdmdr.fBidsize=%ld", q->fBidsize, (long)r.fBidsize);
    if (q->fAsksize != (float)r.fAsksize * 100)
        CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->fAsksize=%f Kdmdr.fAsksize=%ld", q->fAsksize, (long)r.fAsksize);
    // Volumes are whole numbers held in a double, so a difference of up to a half is not taken as
    // an error.
    if (fabs(q->dCvol - r.lVol) > 0.5)
        CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->dCvol=%f Kdmdr.lVol=%ld", q->dCvol, (long)r.lVol);
    c.F("fCoi", q->fCoi, "lOi", r.lOi);
    c.F("fToi", q->fToi, "lOi", r.lOi);
    c.F("fRegionBidSize", q->fRegionBidSize, "lRegionBidSize", r.lRegionBidSize);
    c.F("fRegionAskSize", q->fRegionAskSize, "lRegionAskSize", r.lRegionAskSize);
    c.F("fVwapSizeTotal", q->fVwapSizeTotal, "fCr2", r.fCr2);
    c.F("fVwapSizexLast", q->fVwapSizexLast, "fCr1", r.fCr1);
    c.I("Expressbid", q->Expressbid, "Expressbid", r.Expressbid);
    c.I("Expressask", q->Expressask, "Expressask", r.Expressask);
    c.I("OrderInbalance", q->OrderInbalance, "OrderInbalance", r.OrderInbalance);
    c.I("IIndication", q->IIndication, "IIndication", r.IIndication);
    c.F("fSimClose", q->fSimClose, "fSimClose", r.fSimClose);
    c.F("fPrevSimClose", q->fPrevSimClose, "fPrevSimClose", r.fPrevSimClose);
    c.F("fNetChange", q->fNetChange, "fNetChange", r.fNetChange);
    c.T("tm_sec", q->t1.tm_sec, r.cSec);
    c.T("tm_min", q->t1.tm_min, r.cMin);
    c.T("tm_hour", q->t1.tm_hour, r.cHour);
    c.T("tm_isdst", q->t1.tm_isdst, 0);
    c.T("tm_mday", q->t1.tm_mday, r.cDay);
    c.T("tm_yday", q->t1.tm_yday, 0);
    c.T("tm_mon", q->t1.tm_mon, r.cMonth - 1);
    c.T("tm_year", q->t1.tm_year, r.cCentury * 100 + r.cYear);
    int nDay = SnapshotDay(r);
    if (q->cDate != nDay) CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->cDate=%d cDate=%d", q->cDate, nDay);
    c.F("fLastsize", q->fLastsize, "lLastSize", r.lLastSize);
    if (q->bSvrAck != 1) CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->bSvrAck=%d true=%d", q->bSvrAck, 1);
    if (q->play != 0) CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->play=%d false=%d", q->play, 0);
    uint32_t uFlags = (uint32_t)FormatCodeToFlags((uint8_t)r.cFormat);
    if (q->uiFormat != uFlags)
        CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->uiFormat=%u uiFormat=%u", q->uiFormat, uFlags);
    if (q->iType != 0) CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->iType=%d 0=%d", q->iType, 0);
    c.I("cFormat", q->cFormat, "cFormat", r.cFormat);
    c.I("lSymbolId", q->lSymbolId, "lSymbolId", r.lSymbolId);
    c.F("fFormTVolume", q->fFormTVolume, "fFormTVolume", r.fFormTVolume);
    const char* pszExchange = SnapshotExchange(r);
    // Compares no more than the field can hold, since the snapshot handler may have cut a long
    // exchange name when storing it.
    if (strncmp(q->XChange, pszExchange, sizeof(q->XChange) - 1) != 0)
        CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->XChange=%.31s XChange=%s", q->XChange, pszExchange);
    c.I("cRegion", q->cRegion, "cRegion", r.cRegion);
    c.I("cMDXQuoteCon", q->cMDXQuoteCon, "cMDXQuoteCon", r.cMDXQuoteCon);
    c.I("cAlert", q->cAlert, "cAlert", r.cAlert);
    c.I("cUpdate", q->cUpdate, "cUpdate", r.cUpdate);
    c.I("cSalesCondition", q->cSalesCondition, "cSalesCondition", r.cSalesCondition);
    c.I("cLastRegion", q->cLastRegion, "cLastRegion", r.cLastRegion);
    c.I("cBidRegion", q->cBidRegion, "cBidRegion", r.cBidRegion);
    c.I("cAskRegion", q->cAskRegion, "cAskRegion", r.cAskRegion);
    if (fabs(q->dPrevVol - (double)r.lPrevVol) > 0.5)
        CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->dPrevVol=%f Kdmdr.lPrevVol=%lu", q->dPrevVol, (unsigned long)r.lPrevVol);
    // Only exchange 12 has its six market tallies checked here. CheckMarketTally returns its own
    // number of errors, which is added to the same total as the field differences.
    if (q->cExchange == 12) {
        c.nErrors += CheckMarketTally(116, n, "ASE", r.nAseVolume, r.nAseTicks);
        c.nErrors += CheckMarketTally(116, n, "BSE", r.nBseVolume, r.nBseTicks);
        c.nErrors += CheckMarketTally(116, n, "ISE", r.nIseVolume, r.nIseTicks);
        c.nErrors += CheckMarketTally(116, n, "PSE", r.nPseVolume, r.nPseTicks);
        c.nErrors += CheckMarketTally(116, n, "PHS", r.nPhsVolume, r.nPhsTicks);
        c.nErrors += CheckMarketTally(116, n, "CBO", r.nCboVolume, r.nCboTicks);
    }
    // The record is taken again by index before its name and exchange are read.
    q = &QBuf[n];
    if (q->fOpen == 0 && q->fHigh == 0 && q->fLow == 0 && q->cDate == 0) {
        char szName[sizeof(q->Name1) + 1];
        CopyField(szName, q->Name1, sizeof(q->Name1));
        if (strcmp(szName, "<Close>") != 0)
            CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->Name1=%s <Close>=%s", szName, "<Close>");
        else if (strcmp(szName, szSymbol) != 0)
            CspFeedLogFormat(116, n, &c.nErrors, "qbuf1->Name1=%s Kdmdr.cSymbol=%s", szName, szSymbol);
    }
    // Chooses the expected kind from the exchange, then the region. On exchange 12, region 's' or
    // a symbol starting with '~' means an option spread; on 16, region 'o' means an option on a
    // future. Exchanges without a rule here fall back to the symbol's text.
    switch (q->cExchange) {
    case 12:
        if (r.cRegion == 's' || szSymbol[0] == '~')
            CheckKind(c, PRODUCTTYPE_OPTIONSPREAD, true, false, true);
        else
            CheckKind(c, PRODUCTTYPE_OPTION, false, false, false);
        break;
    case 16:
        if (r.cRegion == 's')
            CheckKind(c, PRODUCTTYPE_FUTURESPREAD, true, true, true);
        else if (r.cRegion == 'o')
            CheckKind(c, PRODUCTTYPE_OPTIONFUTURE, false, true, false);
        else
            CheckKind(c, PRODUCTTYPE_FUTURE, false, true, false);
        break;
    case 19: case 28: CheckKind(c, PRODUCTTYPE_FUTURE, false, true, false); break;
    default: CheckKind(c, TextKind(q), false, false, false); break;
    }
    c.Done();
    return 0;
}

// ---- per-market trade tallies ----

char MarketLetter(const char* s)
{
    // One letter settles most codes; B, C, N and P need the second. "BAT" gives 'z' and "BSE" 'b',
    // "CBO" gives 'c' and "C2O" 'w', "PSE" gives 'p' and "PHS" 'x'. An empty or unlisted code
    // gives '?'.
    switch (s[0]) {
    case 'A': return 'a';
    case 'B': return s[1] == 'A' ? 'z' : 'b';
    case 'C': return s[1] == 'B' ? 'c' : 'w';
    case 'I': return 'i';
    case 'N': return s[1] == 'Y' ? 'n' : 'q';
    case 'P': return s[1] == 'S' ? 'p' : 'x';
    default: return '?';
    }
}

// The slot of a market's tally in the symbol's trade book, added when asked; -1 when none.
static int FindTally(int nIndex, const char* pszMarket, bool bAdd, Level2Entry* pOut)
{
    tdQBufRec* q = &QBuf[nIndex];
    // The caller's record is cleared first because it may be the shared g_Level2Events entry,
    // which still holds the previous notice. A market without a tally thus starts from zero
    // counts.
    memset(pOut, 0, sizeof(*pOut));
    if (strlen(pszMarket) >= sizeof(pOut->mmid))
        CspFeedLog(0, nIndex, "market code of a tally cut to 7 characters", false);
    CopyText(pOut->mmid, sizeof(pOut->mmid), pszMarket);
    // The book is made on the first tally of a symbol. With bAdd false nothing is allocated, so a
    // cross-check does not change the book.
    if (!q->pTradeBook) {
        if (!bAdd) return -1;
        RecordArray* p = (RecordArray*)malloc(sizeof(RecordArray));
        if (!p) return -1;
        RecordArrayInit(p);
        RecordArraySetup(p, sizeof(Level2Entry), 16);
        p->nOwner = nIndex;
        q->pTradeBook = p;
    }
    RecordArray* b = q->pTradeBook;
    for (int i = 0; i < b->nCount; i++) {
        // pOrder maps a position in the book to a storage slot. The slot is what is returned, and
        // StoreTally needs that number, not the position i.
        const Level2Entry* e = (const Level2Entry*)RecordArraySlot(b, b->pOrder[i]);
        if (strncmp(e->mmid, pOut->mmid, sizeof(e->mmid)) == 0) {
            *pOut = *e;
            return b->pOrder[i];
        }
    }
    if (!bAdd) return -1;
    return RecordArrayAppend(b, pOut);
}

// Writes the caller's copy back into the book and then notifies. Both callers build their entry in
// g_Level2Events[2], so the watchers find the new tally in that shared record.
static void StoreTally(int nIndex, int nSlot, const Level2Entry& e)
{
    Level2Entry* p = (Level2Entry*)RecordArraySlot(QBuf[nIndex].pTradeBook, nSlot);
    if (p) *p = e;
    NotifyLevel2Watchers(nIndex, 2, 0);
}

// Replaces a market's totals with those of a record, whereas RecordMarketTrade adds to them. Price
// and size keep what the tally had. Returns 0 when done or when there is nothing to store, -1 for
// a bad index or when no slot could be had.
int SetMarketTally(int nIndex, const char* pszMarket, int nVolume, int nTicks)
{
    // Two zeros mean the record has nothing for this market, so no empty tally is created and an
    // existing one stays as it is.
    if (nVolume == 0 && nTicks == 0) return 0;
    if (!IsSymbolIndex(nIndex)) return -1;
    Level2Entry& e = g_Level2Events[2];
    int nSlot = FindTally(nIndex, pszMarket, true, &e);
    if (nSlot < 0) return -1;
    e.event = 2;
    e.side = L2SIDE_TRADE;
    e.lVolume = nVolume;
    e.nTicks = nTicks;
    e.bookLetter = (uint8_t)MarketLetter(pszMarket);
    StoreTally(nIndex, nSlot, e);
    return 0;
}

// Adds one trade to the tally of the market named in g_FeedEvent.szExchange. The event and the
// symbol's last price and size must already describe that trade when this is called.
int RecordMarketTrade(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return -1;
    Level2Entry& e = g_Level2Events[2];
    int nSlot = FindTally(nIndex, g_FeedEvent.szExchange, true, &e);
    if (nSlot < 0) return -1;
    const tdQBufRec* q = &QBuf[nIndex];
    e.event = 2;
    e.side = L2SIDE_TRADE;
    e.price = q->fLast;
    e.size = (int32_t)q->fLastsize;
    // Adds to the copy that FindTally filled: a tally of 500 in 3 ticks becomes 700 in 4 after a
    // trade of 200.
    e.lVolume += e.size;
    e.nTicks += 1;
    e.bookLetter = (uint8_t)MarketLetter(e.mmid);
    StoreTally(nIndex, nSlot, e);
    return 0;
}

// Returns the number of differences, 0 to 2, for the caller to add to its total. A missing book or
// tally counts as one error without a log line here, and a record with two zeros passes without a
// look at the book.
int CheckMarketTally(int nType, int nIndex, const char* pszMarket, int nVolume, int nTicks)
{
    if (nVolume == 0 && nTicks == 0) return 0;
    if (nIndex < 1 || !IsSymbolIndex(nIndex) || !QBuf[nIndex].pTradeBook) return 1;
    Level2Entry e;
    if (FindTally(nIndex, pszMarket, false, &e) < 0) return 1;
    int nErrors = 0;
    if (e.lVolume != nVolume)
        CspFeedLogFormat(nType, nIndex, &nErrors, "KdsLvl2TrdRec.lVolume=%d lVolume=%d", (int)e.lVolume, nVolume);
    if (e.nTicks != nTicks)
        CspFeedLogFormat(nType, nIndex, &nErrors, "KdsLvl2TrdRec.nTicks=%d nTicks=%d", (int)e.nTicks, nTicks);
    return nErrors;
}

// ---- messages 124 and 125 ----

namespace {
struct MarketWords {
    const char* pszCode;
    int32_t nVolume;
    int32_t nTicks;
};
// Brings the two storage forms of the record, six markets in arrays and three in named fields,
// into one list of nine that the handler and the check both walk.
void Markets(const CspAddRec& r, MarketWords out[9])
{
    // This order must match the order of lVolume and lTicks in the record; a swapped pair would
    // book one market's counts under the other's code.
    static const char* const kSix[6] = {"BSE", "ASE", "CBO", "PSE", "PHS", "ISE"};
    for (int i = 0; i < 6; i++) out[i] = {kSix[i], r.lVolume[i], r.lTicks[i]};
    out[6] = {"NDQ", r.lNdqVolume, r.lNdqTicks};
    out[7] = {"BAT", r.lBatVolume, r.lBatTicks};
    out[8] = {"C2O", r.lC2oVolume, r.lC2oTicks};
}
void StoreExtBlock(int n, const CspAddRec& r)
{
    tdQBufRec* q = &QBuf[n];
    q->fExt21 = r.fExt21;
    q->lExt22 = r.lExt22;
    q->lExt24 = r.lExt24;
    q->lExt22Time = r.lExt22Time;
    q->cExt22Kind = r.cExt22Kind;
    q->cExt25 = r.cExt25;
}
// The common start of messages 124 and 125: reads the record and resolves its symbol. A result of
// 0 or less stops the caller, whether the body was too short or the symbol is unknown.
int AddRecordSymbol(const WireMsg& m, CspAddRec* r)
{
    if (!ReadRecord(m, r, sizeof(*r), offsetof(CspAddRec, cSymbol) + sizeof(r->cSymbol))) return 0;
    char szSymbol[sizeof(r->cSymbol) + 1];
    CopyField(szSymbol, r->cSymbol, sizeof(r->cSymbol));
    return LookUp(szSymbol);
}
} // namespace

// Subscribers are told of the settlement price before the tallies and the remaining fields are
// stored. A tally that is stored sends its own notice, and a changed listing exchange sends one at
// the end.
int HandleAddRecord(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    CspAddRec r;
    int n = AddRecordSymbol(m, &r);
    if (n <= 0) return 0;
    QBuf[n].fSettlePrice = r.fSettlePrice;
    FillSnapshotEvent(n);
    NotifySymbolUpdate(n);
    MarketWords w[9];
    Markets(r, w);
    for (const MarketWords& k : w) SetMarketTally(n, k.pszCode, k.nVolume, k.nTicks);
    StoreExtBlock(n, r);
    // Taken only now, because the notifications above may have moved QBuf and left an earlier
    // pointer dangling.
    tdQBufRec* q = &QBuf[n];
    q->cExchange = r.cExchange;
    q->cRegion = r.cRegion;
    // On exchange 11, region 'p' gives 1, no region gives 17 and another region gives 0. Other
    // exchanges leave the flag untouched.
    if (r.cExchange == 11) q->cRegionFlag = r.cRegion == 'p' ? 1 : r.cRegion == 0 ? 17 : 0;
    q->fRegionPBid = r.fRegionPBid;
    q->fRegionPAsk = r.fRegionPAsk;
    q->fRegionPBidSize = (float)r.fRegionPBidSize;
    q->fRegionPAskSize = (float)r.fRegionPAskSize;
    q->lExt61 = r.lExt61;
    q->lExt62 = r.lExt62;
    // Both sides are compared as unsigned bytes: where char is signed, a stored 200 would read as
    // -56 and look changed every time. Watchers hear only of a real change.
    if ((uint8_t)q->ListingEx != r.ListingEx) {
        q->ListingEx = (char)r.ListingEx;
        TellWatchers(n, FCHG_LISTING);
    }
    return 0;
}

int CheckAddRecord(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    CspAddRec r;
    int n = AddRecordSymbol(m, &r);
    if (n <= 0) return 0;
    Checker c{125, n};
    const tdQBufRec* q = &QBuf[n];
    if (q->fSettlePrice != r.fSettlePrice)
        CspFeedLogFormat(125, n, &c.nErrors, "qbuf1->fSettlePrice=%f CspAddRec.fSettlePrice=%f", q->fSettlePrice, r.fSettlePrice);
    MarketWords w[9];
    Markets(r, w);
    for (const MarketWords& k : w) c.nErrors += CheckMarketTally(125, n, k.pszCode, k.nVolume, k.nTicks);
    q = &QBuf[n];
    if ((uint8_t)q->ListingEx != r.ListingEx)
        CspFeedLogFormat(125, n, &c.nErrors, "qbuf1->ListingEx=%d CspAddRec.ListingEx=%d", (uint8_t)q->ListingEx, r.ListingEx);
    c.Done();
    // Unlike the check of message 116, this one also stores part of its record: the extension
    // block is refreshed after the comparison is logged.
    StoreExtBlock(n, r);
    return 0;
}

// ---- messages 82 and 126 ----

enum {
    // Byte offsets and lengths within the bodies of 82 and 126. The two share the first fields;
    // names ending in 82 or 126 belong to one of them. The fixed part of 126 is 131 bytes, so it
    // ends right after DESC_YES at 130.
    DESC_SYMBOL = 2, DESC_SYMBOL_CHARS = 20, DESC_MARKET = 22, DESC_TEXT = 24, DESC_TEXT_CHARS = 40,
    DESC_NOTE_FLAG = 64, DESC_FUND_OFFSET = 66, DESC_FUND_LENGTH = 68, DESC_NOTE_82 = 72,
    DESC_FUND_82 = 72, DESC_TEXT2 = 74, DESC_TEXT2_CHARS = 36, DESC_LISTING = 110,
    DESC_XCHANGE = 112, DESC_XCHANGE_CHARS = 18, DESC_YES = 130, DESC_FUND_126 = 252,
    DESC_NOTE_126 = 256, DESC_FIXED_126 = 131
};

static const char* CurrencyText(int nCode)
{
    // An unlisted code gives an empty text, while 255 has a text of its own.
    switch (nCode) {
    case 1: return "USD";
    case 2: return "CAD";
    case 3: return "EUR";
    case 4: return "JPY";
    case 5: return "GBP";
    case 6: return "CHF";
    case 7: return "AUD";
    case 8: return "HKD";
    case 255: return "UNK";
    default: return "";
    }
}

int HandleSymbolDescription(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    bool b126 = m.nType == 126;
    // For message 82 only the first 72 bytes of the buffer are filled. The fields from DESC_TEXT2
    // on are left unset then, so they may be read only under b126.
    int nFixed = b126 ? DESC_FIXED_126 : DESC_NOTE_82;
    // The fixed part, zero-filled past a short body.
    char fixed[DESC_FIXED_126];
    if (!ReadRecord(m, fixed, nFixed, DESC_SYMBOL + DESC_SYMBOL_CHARS)) return 0;
    char szSymbol[DESC_SYMBOL_CHARS + 1];
    CopyField(szSymbol, fixed + DESC_SYMBOL, DESC_SYMBOL_CHARS);
    // The note and the fundamental fields lie past the fixed part: checked before anything
    // changes, so a bad offset or length changes nothing.
    bool bNote = WireGet16(fixed + DESC_NOTE_FLAG) == 1;
    int nNote = b126 ? DESC_NOTE_126 : DESC_NOTE_82;
    // A note needs at least its two leading bytes; its text may be empty.
    if (bNote && m.nLen < nNote + 2) return WireRefuse(m.nType, 0, "note block past the body");
    int nFundLen = WireGet16(fixed + DESC_FUND_LENGTH);
    int nFundOff = WireGet16(fixed + DESC_FUND_OFFSET);
    // The offset counts from a different base in each message: in 126 an offset of 0 means byte
    // 252, in 82 an offset of 2 means byte 72.
    int nFundAt = b126 ? DESC_FUND_126 + nFundOff : DESC_FUND_82 + nFundOff - 2;
    // A length of 0 means no fundamental fields, so the offset is not tested then. The end is
    // checked too, because the parser takes the length as given.
    if (nFundLen && (nFundAt < 0 || nFundAt + nFundLen > m.nLen))
        return WireRefuse(m.nType, 0, "fundamental fields past the body");
    int n = LookUp(szSymbol);
    if (n <= 0) return 0;
    char szText[DESC_TEXT_CHARS + 1];
    CopyField(szText, fixed + DESC_TEXT, DESC_TEXT_CHARS);
    CutText(m.nType, n, QExt[n].szCompanyName, sizeof(QExt[n].szCompanyName), szText, "description");
    const char* h1 = FeedHost()->InternString(24, szText);
    int nMarket = (uint8_t)fixed[DESC_MARKET];
    const char* h2 = FeedHost()->InternString(25, CurrencyText(nMarket));
    tdQBufRec* q = &QBuf[n];
    q->hText1 = h1;
    q->hText2 = h2;
    q->bHasDescription = 1;
    // Pads the code to three digits, so 1 becomes "001".
    snprintf(q->szMarketCode, sizeof(q->szMarketCode), "%03d", nMarket);
    if (szSymbol[0]) NotifyQuoteSubscribers(szSymbol, 0);
    if (b126) {
        char szText2[DESC_TEXT2_CHARS + 1];
        CopyField(szText2, fixed + DESC_TEXT2, DESC_TEXT2_CHARS);
        // The pointer is taken again after the quote subscribers were told, as it is once more
        // after TellWatchers below.
        q = &QBuf[n];
        CutText(126, n, q->szDescription2, sizeof(q->szDescription2), szText2, "second description");
        if ((uint8_t)q->ListingEx != (uint8_t)fixed[DESC_LISTING]) {
            q->ListingEx = fixed[DESC_LISTING];
            TellWatchers(n, FCHG_LISTING);
            q = &QBuf[n];
        }
        if (fixed[DESC_YES] == 'Y')
            q->cSymFlags |= SYMF_BUYER_BEWARE;
        else
            q->cSymFlags &= (uint8_t)~SYMF_BUYER_BEWARE;
        char szExchange[DESC_XCHANGE_CHARS + 1];
        CopyField(szExchange, fixed + DESC_XCHANGE, DESC_XCHANGE_CHARS);
        // An empty exchange name in the message leaves the stored one in place.
        if (szExchange[0]) CutText(126, n, q->XChange, sizeof(q->XChange), szExchange, "exchange name");
    }
    if (bNote) {
        char szNote[64];
        WireText(szNote, m.pBody, m.nLen, nNote + 2, sizeof(szNote) - 1);
        // Sized like the record's own note field, so the text is cut, and the cut logged, before
        // SetSymbolNote gets it.
        char szCut[sizeof(QBuf[0].szNote)];
        CutText(m.nType, n, szCut, sizeof(szCut), szNote, "note");
        SetSymbolNote(n, szCut, (uint8_t)m.pBody[nNote], (uint8_t)m.pBody[nNote + 1]);
        if (szCut[0]) {
            // The note's text is itself taken as a symbol and subscribed. The result goes into a
            // local first: subscribing may move QBuf, so the element must not be addressed until
            // the call is over.
            int nLinked = SubscribeSymbol(szCut);
            QBuf[n].nLinkedIndex = nLinked;
        }
    }
    if (nFundLen) ParseFundamentalFields(n, m.pBody + nFundAt, nFundLen);
    // Clears the event state, so that subscribers do not take an earlier trade or snapshot for
    // part of this notice.
    g_FeedEvent.nState = FEV_NONE;
    // SYMS_DESCRIBING is set only while the subscribers are being told, which lets them recognise
    // the reason for the call. Afterwards it is replaced by SYMS_DESCRIBED.
    QBuf[n].cSymState |= SYMS_DESCRIBING;
    NotifySymbolUpdate(n);
    QBuf[n].cSymState = (uint8_t)((QBuf[n].cSymState & ~SYMS_DESCRIBING) | SYMS_DESCRIBED);
    return 0;
}

// ---- message 86 and the fundamental fields ----

namespace {

// How a code's text is converted. FK_NONE is 0, so a zeroed table slot means the code is ignored.
// FK_PAIR writes even an empty value, as 0, while FK_PAIR_NONEMPTY then keeps what an earlier
// field with that code stored.
enum FundKind : uint8_t { FK_NONE, FK_FLOAT, FK_INT, FK_PAIR, FK_PAIR_NONEMPTY, FK_TEXT, FK_DATED };
struct FundSlot {
    FundKind kind;
    uint16_t nOffset; // in the 512-byte fundamental record
    uint16_t nWidth;  // bytes of a text slot
};
// Null until CspBuildFundamentalTable has run and again after the free. The parser tests it before
// using Slot, which does not.
FundSlot* s_pFundTable; // by code character, 128 entries

// Where each code's value lives in the fundamental record. Codes the quote keys read sit at
// their named fields of the first copied block; value pairs fill the second copied block.
struct FundLayout {
    char cCode;
    FundKind kind;
    uint16_t nOffset;
    uint16_t nWidth;
};
// Offsets must not overlap, and a slot has to end within the 512 bytes: '1' covers 156 to 175 and
// '2' starts at 176, and the last, 'I', ends at 488. The parser finds its values through these
// entries, so a moved slot is followed there.
const FundLayout kFundLayout[] = {
    {'a', FK_FLOAT, 0, 4}, {'b', FK_FLOAT, 4, 4}, {'c', FK_FLOAT, 8, 4}, {'d', FK_FLOAT, 12, 4},
    {'e', FK_FLOAT, 16, 4}, {'f', FK_FLOAT, 20, 4}, {'g', FK_FLOAT, 24, 4}, {'h', FK_FLOAT, 28, 4},
    {'i', FK_FLOAT, 32, 4}, {'j', FK_FLOAT, 36, 4}, {'B', FK_FLOAT, 40, 4}, {'C', FK_FLOAT, 44, 4},
    {'E', FK_FLOAT, 48, 4}, {'4', FK_INT, 52, 4}, {'.', FK_INT, 56, 4}, {'k', FK_DATED, 60, 8},
    {'l', FK_DATED, 68, 8}, {'m', FK_DATED, 76, 8}, {' ', FK_FLOAT, 84, 4}, {'3', FK_FLOAT, 88, 4},
    {'?', FK_FLOAT, 92, 4}, {'=', FK_FLOAT, 96, 4}, {'_', FK_FLOAT, 100, 4}, {'`', FK_FLOAT, 104, 4},
    {'!', FK_INT, 108, 4}, {'\'', FK_INT, 112, 4}, {'(', FK_INT, 116, 4}, {'D', FK_INT, 120, 4},
    {'+', FK_TEXT, 124, 32}, {'1', FK_TEXT, 156, 20}, {'2', FK_TEXT, 176, 20},
    {'9', FK_TEXT, 200, 40}, {':', FK_TEXT, 240, 24},
    {'"', FK_PAIR, 264, 8}, {'#', FK_PAIR, 272, 8}, {'Q', FK_PAIR, 280, 8}, {'R', FK_PAIR, 288, 8},
    {'S', FK_PAIR, 296, 8}, {'T', FK_PAIR, 304, 8}, {'$', FK_PAIR_NONEMPTY, 312, 8},
    {'%', FK_PAIR_NONEMPTY, 320, 8}, {'&', FK_PAIR_NONEMPTY, 328, 8}, {',', FK_PAIR_NONEMPTY, 336, 8},
    {'-', FK_PAIR_NONEMPTY, 344, 8}, {'/', FK_PAIR_NONEMPTY, 352, 8}, {'0', FK_PAIR_NONEMPTY, 360, 8},
    {'F', FK_PAIR_NONEMPTY, 368, 8}, {'G', FK_PAIR_NONEMPTY, 376, 8}, {'V', FK_PAIR_NONEMPTY, 384, 8},
    {'W', FK_PAIR_NONEMPTY, 392, 8}, {'X', FK_PAIR_NONEMPTY, 400, 8}, {'Y', FK_PAIR_NONEMPTY, 408, 8},
    {'[', FK_PAIR_NONEMPTY, 416, 8}, {'\\', FK_PAIR_NONEMPTY, 424, 8}, {']', FK_PAIR_NONEMPTY, 432, 8},
    {'^', FK_PAIR_NONEMPTY, 440, 8}, {'>', FK_TEXT, 448, 8}, {'I', FK_TEXT, 456, 32},
};

// The mask keeps the index below 128, the size of the table.
const FundSlot& Slot(char c) { return s_pFundTable[(uint8_t)c & 0x7F]; }

// Read and Write go through memcpy because the record is addressed by byte offset and holds
// floats, integers and text side by side.
template <typename T> T Read(const tdFundRecord& r, int nOffset)
{
    T v;
    memcpy(&v, (const uint8_t*)&r + nOffset, sizeof(v));
    return v;
}
template <typename T> void Write(tdFundRecord& r, int nOffset, T v) { memcpy((uint8_t*)&r + nOffset, &v, sizeof(v)); }

// Converts one field's text and writes it at the code's place in rec. Codes without a slot change
// nothing. pdShares is set only by code 'F', whose value also goes to its float slot.
void Convert(int nIndex, tdFundRecord& rec, char cCode, const char* pszValue, double* pdShares)
{
    // The share count is taken from the text itself: a float slot keeps only 24 bits of it.
    if (cCode == 'F' && pszValue[0]) *pdShares = strtod(pszValue, 0);
    const FundSlot& s = Slot(cCode);
    switch (s.kind) {
    case FK_FLOAT: Write<float>(rec, s.nOffset, (float)atof(pszValue)); break;
    case FK_INT: Write<int32_t>(rec, s.nOffset, (int32_t)atol(pszValue)); break;
    case FK_PAIR_NONEMPTY:
        if (!pszValue[0]) break;
        // fall through
    case FK_PAIR: {
        // atof stops at the comma, so "52.5,31" puts 52.5 in the slot and 31 four bytes later.
        // Without a comma the second half is left alone.
        Write<float>(rec, s.nOffset, (float)atof(pszValue));
        const char* pComma = strchr(pszValue, ',');
        if (pComma) Write<float>(rec, s.nOffset + 4, (float)atof(pComma + 1));
        break;
    }
    case FK_TEXT: {
        char* p = (char*)&rec + s.nOffset;
        char szWhat[32];
        snprintf(szWhat, sizeof(szWhat), "fundamental text %c", cCode);
        CutText(86, nIndex, p, s.nWidth, pszValue, szWhat);
        break;
    }
    case FK_DATED: {
        Write<float>(rec, s.nOffset, (float)atof(pszValue));
        const char* pComma = strchr(pszValue, ',');
        int nMonth = 0, nDay = 0, nYear = 0;
        int nDayNumber = 0;
        // The date counts only when all three numbers are read; otherwise the day number stays 0.
        if (pComma && sscanf(pComma + 1, "%02d/%02d/%02d", &nMonth, &nDay, &nYear) == 3) {
            tdDayDate d = {};
            // Two-digit years turn at 50: 24 becomes 2024 and 49 becomes 2049, while 50 becomes
            // 1950.
            d.nYear = nYear < 50 ? 2000 + nYear : (nYear < 100 ? 1900 + nYear : nYear);
            d.nMonth = nMonth;
            d.nDay = nDay;
            nDayNumber = DateToDayNumber(&d);
        }
        Write<int32_t>(rec, s.nOffset + 4, nDayNumber);
        break;
    }
    default: break;
    }
}

} // namespace

// Spreads the layout list into a table indexed by code character, so a field is found without a
// search. A second call while the table exists reports -1 and keeps it; failed memory is the fatal
// error -5.
int CspBuildFundamentalTable()
{
    if (s_pFundTable) return CspReportError(-1);
    s_pFundTable = (FundSlot*)calloc(128, sizeof(FundSlot));
    if (!s_pFundTable) return CspFatalError(-5);
    for (const FundLayout& l : kFundLayout) s_pFundTable[(uint8_t)l.cCode] = {l.kind, l.nOffset, l.nWidth};
    return 0;
}

void CspFreeFundamentalTable()
{
    free(s_pFundTable);
    // The pointer is cleared so that the table can be built again and the parser refuses to run in
    // between.
    s_pFundTable = 0;
}

// Splits text made of a code character, its value and a closing bar, so "?1.25|=30|" sets code '?'
// to 1.25 and '=' to 30. The values are gathered in a local record and copied to QExt at the end.
// Returns -1 without a table, a valid index or text. Its log lines carry type 86 for description
// messages too.
int ParseFundamentalFields(int nIndex, const char* pText, int nLen)
{
    if (!s_pFundTable || !IsSymbolIndex(nIndex) || !pText || nLen < 0) return -1;
    tdFundRecord rec;
    memset(&rec, 0, sizeof(rec));
    double dShares = 0;
    int p = 0;
    while (p < nLen) {
        const char* pBar = (const char*)memchr(pText + p, '|', nLen - p);
        if (!pBar) break; // a field without its closing bar is ignored
        int nEnd = (int)(pBar - pText);
        char cCode = pText[p];
        // Accepts codes 32 to 127 only. When two bars touch, nEnd equals p and the "code" would be
        // the bar itself; the last test skips that field and keeps nValue from becoming -1.
        if ((uint8_t)cCode >= 32 && (uint8_t)cCode < 128 && nEnd > p) {
            char szValue[256];
            int nValue = nEnd - p - 1;
            if (nValue > (int)sizeof(szValue) - 1) {
                CspFeedLog(86, nIndex, "fundamental value cut to 255 characters", false);
                nValue = sizeof(szValue) - 1;
            }
            memcpy(szValue, pText + p + 1, nValue);
            szValue[nValue] = 0;
            Convert(nIndex, rec, cCode, szValue, &dShares);
        }
        p = nEnd + 1;
    }
    tdQExtRec* x = &QExt[nIndex];
    const char* pszName = (const char*)&rec + Slot('9').nOffset;
    // Only an empty company name is filled from the fundamentals, so a name set by a description
    // message is kept.
    if (!x->szCompanyName[0] && pszName[0])
        CutText(86, nIndex, x->szCompanyName, sizeof(x->szCompanyName), pszName, "company name");
    // From here on the values are replaced as a whole: a code missing from this text writes 0 over
    // what an earlier message had stored.
    x->fBeta = Read<float>(rec, Slot('?').nOffset);
    x->f52WeekHigh = Read<float>(rec, Slot('"').nOffset);
    // The pair of code '"' holds the high first and the low four bytes after it.
    x->f52WeekLow = Read<float>(rec, Slot('"').nOffset + 4);
    // Converting a double outside the range of uint32_t is undefined, so it is limited first:
    // 5,000,000,000 shares are stored as 4294967295, and a missing or negative count as 0.
    x->nSharesOut = dShares > 0 ? (dShares >= 4294967295.0 ? 0xFFFFFFFFu : (uint32_t)dShares) : 0;
    x->nExDivDate = Read<int32_t>(rec, Slot('(').nOffset);
    x->fExDivAmount = Read<float>(rec, Slot('%').nOffset);
    x->fEps = Read<float>(rec, Slot('-').nOffset);
    x->fFundValue = Read<float>(rec, Slot('=').nOffset);
    char szText[64];
    // Only the first four characters of this slot are used, though it is eight bytes wide.
    CopyField(szText, (const char*)&rec + Slot('>').nOffset, 4);
    CopyText(x->szFundText1, sizeof(x->szFundText1), szText);
    CutText(86, nIndex, x->szFundText2, sizeof(x->szFundText2), (const char*)&rec + Slot(':').nOffset, "fundamental text :");
    x->fund1 = rec.block1;
    x->fund2 = rec.block2;
    return 0;
}

enum { FUND_SYMBOL = 2, FUND_SYMBOL_CHARS = 20 };

int HandleFundamentals(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    if (m.nLen < FUND_SYMBOL + FUND_SYMBOL_CHARS) return WireRefuse(86, 0, "fundamentals shorter than their symbol");
    char szSymbol[FUND_SYMBOL_CHARS + 1];
    CopyField(szSymbol, m.pBody + FUND_SYMBOL, FUND_SYMBOL_CHARS);
    int n = LookUp(szSymbol);
    if (n <= 0) return 0;
    // The whole body is parsed, the symbol's bytes included, as the server's layout expects.
    ParseFundamentalFields(n, m.pBody, m.nLen);
    g_FeedEvent.nState = FEV_NONE;
    NotifySymbolUpdate(n);
    return 0;
}

// ---- message 127 ----

enum {
    // Byte offsets within the body of message 127. CD_MIN belongs to the length rule, not to an
    // offset: with 25 bytes a leg, two legs must announce 2 * 25 + 303 = 353.
    CD_MIN = 303, CD_FUT = 8, CD_ONE = 12, CD_LENGTH = 14, CD_EXPIRY = 26, CD_SYMBOL = 34,
    CD_SYMBOL_CHARS = 38, CD_UNIT = 72, CD_FORMAT = 111, CD_MODEL3 = 152, CD_MODEL3_CHARS = 9,
    CD_MODEL4 = 161, CD_MODEL1 = 177, CD_MODEL2 = 185, CD_LEGS = 309, CD_LEG0 = 311, CD_LEG_BYTES = 25,
    CD_LEG_VALUE = 21, CD_MAX_LEGS = 8
};

int HandleContractDetails(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    const char* b = m.pBody;
    // CD_LEG0 lies right after the count of legs, so this test covers the fixed fields read below,
    // the count included.
    if (m.nLen < CD_LEG0) return WireRefuse(127, 0, "contract details shorter than their legs' count");
    // Four bytes are compared, so the zero after "FUT" must be there too. A record of another kind
    // is passed over without a log line.
    if (memcmp(b + CD_FUT, "FUT", 4) != 0 || WireGet16(b + CD_ONE) != 1) return 0;
    int nCount = WireGet16(b + CD_LEGS);
    if (WireGet16(b + CD_LENGTH) != nCount * CD_LEG_BYTES + CD_MIN) return 0;
    // Legs beyond the eighth are dropped, but the announced length above was tested against the
    // full count.
    int nLegs = nCount < CD_MAX_LEGS ? nCount : CD_MAX_LEGS;
    // The legs are read up to the last one kept, which the body must hold.
    if (m.nLen < CD_LEG0 + CD_LEG_BYTES * nLegs) return WireRefuse(127, 0, "contract details' legs past the body");
    double d1 = WireGetDouble(b + CD_MODEL1), d2 = WireGetDouble(b + CD_MODEL2);
    // Written as a negated comparison so that a NaN is turned away along with zero and negative
    // values; d1 is a divisor below.
    if (!(d1 > 0) || !(d2 > 0)) return 0;
    char szSymbol[CD_SYMBOL_CHARS + 1];
    CopyField(szSymbol, b + CD_SYMBOL, CD_SYMBOL_CHARS);
    // Subscribes instead of looking up, so a contract not yet known gets registered. That may move
    // the arrays, which is why x is taken only afterwards.
    int n = SubscribeSymbol(szSymbol);
    if (n <= 0) return 0;
    tdQExtRec* x = &QExt[n];
    x->dModel1 = d1;
    x->dModel2 = d2;
    char szModel3[CD_MODEL3_CHARS + 1];
    CopyField(szModel3, b + CD_MODEL3, CD_MODEL3_CHARS);
    x->dModel3 = atof(szModel3);
    x->dModel4 = WireGetDouble(b + CD_MODEL4);
    // Rounds the reciprocal of d1 to a whole divisor: 0.25 gives 4.5 and so 4, and a unit of 50
    // becomes 12.5. A d1 of 5 would give 0 and is raised to 1; a tiny d1 is held at the largest
    // int, since the cast would overflow.
    double fd = 1.0 / d1 + 0.5;
    int d = fd < 2147483647.0 ? (int)fd : 2147483647;
    if (d == 0) d = 1;
    QBuf[n].fUnitValue = (float)(WireGetDouble(b + CD_UNIT) / d);
    x->nExpiration = WireGet32(b + CD_EXPIRY);
    x->nLegs = nLegs;
    for (int i = 0; i < nLegs; i++) {
        CopyField(x->legs[i].szName, b + CD_LEG0 + CD_LEG_BYTES * i, sizeof(x->legs[i].szName) - 1);
        x->legs[i].nValue = WireGet32(b + CD_LEG0 + CD_LEG_BYTES * i + CD_LEG_VALUE);
    }
    // A format of 0 means none was sent and keeps the current flags. Watchers hear of a format
    // only when the resulting flags differ, and the new flags are stored before they are told.
    int nFormat = WireGet32(b + CD_FORMAT);
    if (nFormat) {
        uint32_t uFlags = (uint32_t)FormatCodeToFlags(nFormat);
        if (uFlags != QBuf[n].uiFormat) {
            QBuf[n].uiFormat = uFlags;
            TellWatchers(n, FCHG_FORMAT);
        }
    }
    g_FeedEvent.nState = FEV_NONE;
    NotifySymbolUpdate(n);
    TellWatchers(n, FCHG_CONTRACT);
    return 0;
}

// ---- message 5438 ----

enum { PAIR_MAX = 48, PAIR_ONE = 12, PAIR_SYMBOL = 16, PAIR_SYMBOL_CHARS = 31 };

// Links two symbols to each other: the first is named by its index in the body, the second by its
// text, which is subscribed. It returns 0 in every case, so the caller cannot tell a link from a
// message passed over.
int HandleSymbolPair(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    const char* b = m.pBody;
    // 48 bytes is the full layout: the symbol starts at 16 and has room for 31 characters and a
    // terminator. A longer body is ignored without a log line.
    if (m.nLen > PAIR_MAX) return 0;
    if (m.nLen <= PAIR_SYMBOL) {
        WireRefuse(5438, 0, "symbol pair shorter than its symbol");
        return 0;
    }
    if (WireGet16(b + PAIR_ONE) != 1) return 0;
    int nFirst = WireGet32(b);
    // The index comes straight from the message, so it is checked before it is used to address
    // QBuf.
    if (!IsSymbolIndex(nFirst)) {
        WireRefuse(5438, 0, "symbol pair names no symbol");
        return 0;
    }
    char szSymbol[PAIR_SYMBOL_CHARS + 1];
    WireText(szSymbol, b, m.nLen, PAIR_SYMBOL, PAIR_SYMBOL_CHARS);
    int n = SubscribeSymbol(szSymbol);
    if (n <= 0) return 0;
    if (n == nFirst) {
        // A symbol paired with itself would hear every notice twice.
        WireRefuse(5438, nFirst, "symbol paired with itself");
        return 0;
    }
    // The link is stored on both sides, so either symbol leads to the other. Both entries are
    // addressed by index because the subscription above may have moved the array.
    QBuf[nFirst].nLinkedSymbol = n;
    QBuf[n].nLinkedSymbol = nFirst;
    QBuf[n].nRequestState = 1;
    // Only the first symbol's watchers and subscribers are told of the pair, after both links are
    // in place.
    TellWatchers(nFirst, FCHG_PAIR);
    g_FeedEvent.nState = FEV_NONE;
    NotifySymbolUpdate(nFirst);
    return 0;
}
