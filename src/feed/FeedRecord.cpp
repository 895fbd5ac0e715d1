// Feed records (message 100): the record grammar, the field-tag table and its setters, and the
// processing of one record into the symbol's quote record.
//
// The hot path allocates nothing: values are pointers into the record, each terminated in
// place (the byte after it saved and put back) only while its setter runs, which is why every
// record handed in must be writable and have one spare byte after it.
#include "feed/Feed.h"
#include "feed/NodeIndex.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

tdFeedField g_FeedFields[FEED_MAX_FIELDS];
tdFeedParse g_FeedParse;
uint8_t bCspReplay, bCspLog, bCspTrace, bCspPause;
uint8_t bCspOnePass = 1;
int nCspRecords, nCspEmptyValues, nCspRefused;
tdTradeTime g_FeedClock;
tdTradeTime g_RecordTime;
int g_nCurrentSymbol;
bool g_bUpdateMode;
bool g_bFeedFullUpdate = true;
char g_szCurrentSymbol[SYMBOL_NAME_CHARS + 2];
FILE* g_pCspLog;
static FILE* s_pCspLog2;
static FILE* s_pReplay;
static int s_nUsedFields; // entries written by the last parse; the rest are zero

// The number a value of digits only (9 at most, so that it fits 32 bits) spells, read by the
// parse as it scanned the value, so that its setter need not read the digits again. An entry's number holds only while
// the entry still points at the value it was read from (pValue 0: the value is not all digits).
struct ParsedDigits {
    const char* pValue;
    uint32_t nLen;
    uint32_t u;
};
static ParsedDigits s_Digits[FEED_MAX_FIELDS];
enum { MAX_PARSED_DIGITS = 9 };

// The setters of the commonest fields are compiled into the store loop (see CspStoreFields).
#define KD_HOT_INLINE inline __attribute__((always_inline))

// ---- character classes ----

// A value's characters: 32 to 95, and "~". Told by arithmetic rather than a table: the scan
// of the fields keeps one register more for itself.
static inline bool IsValueChar(uint8_t c) { return (uint8_t)(c - 32) < 64 || c == 126; }
static inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
static inline bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Extended-field mask bit of each two-digit f index.
struct ExtBits {
    uint32_t bit[100];
    constexpr ExtBits() : bit()
    {
        bit[72] = FEXT_72; bit[80] = FEXT_80; bit[81] = FEXT_81; bit[82] = FEXT_82;
        bit[97] = FEXT_97; bit[67] = FEXT_67; bit[66] = FEXT_66; bit[95] = FEXT_95;
        bit[96] = FEXT_96; bit[77] = FEXT_77; bit[78] = FEXT_78; bit[79] = FEXT_79;
        bit[22] = FEXT_22; bit[23] = FEXT_23; bit[89] = FEXT_89; bit[61] = FEXT_61_62;
        bit[62] = FEXT_61_62;
    }
};
static constexpr ExtBits kExtBits;

// ---- parsing ----

// Scans the value at p, which the zero after the record ends if nothing else does: its end, and
// the number its leading digits spell (past 9 digits it wraps, and is not kept); *pbDigits
// whether the value is digits only.
static inline const uint8_t* ScanValue(const uint8_t* p, uint32_t* pu, bool* pbDigits)
{
    uint32_t u = 0;
    for (unsigned d; (d = (unsigned)*p - '0') <= 9; p++) u = u * 10 + d;
    *pu = u;
    *pbDigits = !IsValueChar(*p);
    while (IsValueChar(*p)) p++;
    return p;
}

// One field as the record spells it: its tag, any second tag letter, its value and the value's
// number (see ScanValue).
struct RawField {
    char cTag, cTag2;
    const uint8_t* v;
    int nValue;
    uint32_t u;
    bool bDigits;
};

// Reads the field at p (its tag, a second letter when a non-value character follows the tag,
// then the value); the field's end.
static inline const uint8_t* ScanField(const uint8_t* p, const uint8_t* pEnd, RawField* f)
{
    f->cTag = (char)*p++;
    f->cTag2 = 0;
    if (p < pEnd && !IsValueChar(*p)) f->cTag2 = (char)*p++;
    f->v = p;
    p = ScanValue(p, &f->u, &f->bDigits);
    f->nValue = (int)(p - f->v);
    return p;
}

// The value of entry k, nValue characters at v, and its number when it is digits only.
static inline void KeepValue(tdFeedField& e, int k, char* pRecord, const uint8_t* pBegin, const uint8_t* v,
                             int nValue, uint32_t u, bool bDigits)
{
    if (nValue <= 0) return;
    e.pValue = pRecord + (v - pBegin);
    e.nValueLen = (uint16_t)nValue;
    // A tagged f or g index ("NN,") is no digit, so bDigits covers the whole value.
    ParsedDigits& d = s_Digits[k];
    d.pValue = bDigits && nValue <= MAX_PARSED_DIGITS ? e.pValue : 0;
    d.nLen = (uint32_t)nValue;
    d.u = u;
}

// The fields of a record whose spare byte after it holds a zero, which ends the last value.
static int ParseFields(char* pRecord, int nLen)
{
    const uint8_t* const pBegin = (const uint8_t*)pRecord;
    const uint8_t* const pEnd = pBegin + nLen;
    const uint8_t* p = pBegin;
    uint32_t uLetters = 0, uExt = 0;
    int k = 0;
    // Entries written so far, kept in s_nUsedFields when the parse ends.
#define PARSE_FAILS(nWritten) \
    do { \
        s_nUsedFields = (nWritten); \
        return -1; \
    } while (0)
    {
        // The header: the record's type, its region letter, the symbol.
        tdFeedField& e = g_FeedFields[0];
        e = tdFeedField(); // written whole: the entries behind the last parse's are cleared after
        RawField f;
        p = ScanField(p, pEnd, &f);
        if (f.cTag2 && !IsLower(f.cTag2)) PARSE_FAILS(1);
        e.cTag = f.cTag;
        e.cTag2 = f.cTag2;
        KeepValue(e, 0, pRecord, pBegin, f.v, f.nValue, f.u, f.bDigits);
        k = 1;
    }
    while (p < pEnd) {
        if (k == FEED_MAX_FIELDS - 1) PARSE_FAILS(k); // this entry would be the 256th
        tdFeedField& e = g_FeedFields[k];
        e = tdFeedField();
        RawField f;
        p = ScanField(p, pEnd, &f);
        const char cTag = f.cTag, cTag2 = f.cTag2;
        const uint8_t* v = f.v;
        int nValue = f.nValue;
        if (!IsLower(cTag)) PARSE_FAILS(k + 1);
        if (cTag2 && !IsLower(cTag2)) PARSE_FAILS(k + 1);
        e.cTag = cTag;
        e.cTag2 = cTag2;
        uLetters |= LetterBit(cTag);
        e.nSetter = (uint8_t)(cTag - 96);
        if (cTag == 'f' || cTag == 'g') {
            if (cTag2) PARSE_FAILS(k + 1);
            if (nValue == 1 && IsDigit((char)v[0])) {
                e.nIndex = (uint8_t)(v[0] - '0');
                nValue = 0;
                if (cTag == 'f' || e.nIndex) e.nSetter = (uint8_t)((cTag == 'f' ? 32 : 132) + e.nIndex);
            } else if (nValue >= 4 && IsDigit((char)v[0]) && IsDigit((char)v[1]) && v[2] == ',') {
                int n = (v[0] - '0') * 10 + (v[1] - '0');
                e.nIndex = (uint8_t)n;
                if (cTag == 'f' || n) e.nSetter = (uint8_t)((cTag == 'f' ? 32 : 132) + n);
                v += 3;
                nValue -= 3;
                if (cTag == 'f') {
                    uExt |= kExtBits.bit[n];
                    if (n == 72) uLetters |= LETTER_F72;
                }
            } else {
                PARSE_FAILS(k + 1);
            }
        }
        KeepValue(e, k, pRecord, pBegin, v, nValue, f.u, f.bDigits);
        k++;
    }
#undef PARSE_FAILS
    s_nUsedFields = k;
    g_FeedFields[0].nCount = (uint16_t)k;
    g_FeedFields[0].uLetterMask = uLetters;
    g_FeedParse.nCount = k;
    g_FeedParse.nType = (uint8_t)pRecord[0];
    g_FeedParse.cRegion = g_FeedFields[0].cTag2;
    g_FeedParse.uLetters = uLetters;
    g_FeedParse.uExtended = uExt;
    return k;
}

int CspParseRecord(char* pRecord, int nLen)
{
    // Every entry this parse reaches is written whole; those the last parse used beyond them
    // are cleared, so that all entries past the parsed ones are zero, as before any parse.
    int nLast = s_nUsedFields;
    s_nUsedFields = 0;
    int k = -1;
    if (pRecord && nLen >= 1 && (uint8_t)pRecord[0] <= 31) {
        char cSpare = pRecord[nLen];
        pRecord[nLen] = 0;
        k = ParseFields(pRecord, nLen);
        pRecord[nLen] = cSpare;
    }
    if (nLast > s_nUsedFields) memset(g_FeedFields + s_nUsedFields, 0, sizeof(tdFeedField) * (nLast - s_nUsedFields));
    return k;
}

// ---- number conversions ----

// Reads n decimal digits (the caller checked them).
static inline uint64_t Digits(const char* s, int n)
{
    uint64_t u = 0;
    for (int i = 0; i < n; i++) u = u * 10 + (uint64_t)(s[i] - '0');
    return u;
}

// The number of entry k's value when the parse found it all digits.
static KD_HOT_INLINE bool EntryDigits(const tdFeedField& e, int k, uint64_t* pu)
{
    const ParsedDigits& d = s_Digits[k];
    if (!e.pValue || d.pValue != e.pValue || d.nLen != e.nValueLen) return false;
    *pu = d.u;
    return true;
}

// Plain decimal conversion of a zero-terminated value, digits taken the fast way.
static double PlainDecimal(const char* s)
{
    const char* p = s;
    uint64_t u = 0;
    int n = 0;
    while (IsDigit(*p) && n < 18) {
        u = u * 10 + (uint64_t)(*p++ - '0');
        n++;
    }
    if (*p == 0 && n > 0) return (double)u;
    return strtod(s, 0);
}

static long PlainInteger(const char* s) { return strtol(s, 0, 10); }

static const double kPow10[10] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The value of a sub-tick digit in 256ths, or -1 where the price code does not allow it.
static int SubTick(int nCode, int nDigit)
{
    if (nDigit == 0) return 0;
    switch (nCode) {
    case 12: return nDigit == 5 ? 4 : -1;
    case 13: return nDigit == 2 ? 2 : nDigit == 5 ? 4 : nDigit == 7 ? 6 : -1;
    case 15: return nDigit == 5 ? 2 : -1;
    default: return -1;
    }
}

// A price of digits only, scaled by the record's price code.
static KD_HOT_INLINE bool DigitsPrice(uint64_t u, const tdQBufRec* q, double* pr)
{
    int nCode = q ? q->cPriceCode : 0;
    if (nCode >= 1 && nCode <= 9) {
        *pr = (double)u / kPow10[nCode];
    } else if (nCode == 11 || nCode == 14) {
        int nDen = nCode == 11 ? 32 : 64;
        uint64_t uFrac = u % 100;
        if (uFrac >= (uint64_t)nDen) return false;
        *pr = (double)(u / 100) + (double)uFrac / nDen;
    } else if (nCode == 12 || nCode == 13 || nCode == 15) {
        int nDen = nCode == 15 ? 64 : 32;
        int nSub = SubTick(nCode, (int)(u % 10));
        uint64_t uFrac = (u / 10) % 100;
        if (nSub < 0 || uFrac >= (uint64_t)nDen) return false;
        *pr = (double)(u / 1000) + (double)uFrac / nDen + nSub / 256.0;
    } else {
        *pr = (double)u;
    }
    return true;
}

bool CspDecodePrice(const char* s, int n, const tdQBufRec* q, float* pOut)
{
    // Most prices are nothing but digits: read them in one pass.
    if (n >= 1 && n <= 10) {
        uint64_t u = 0;
        const char* p = s;
        const char* pEnd = s + n;
        for (; p < pEnd; p++) {
            unsigned d = (unsigned)((uint8_t)*p - '0');
            if (d > 9) break;
            u = u * 10 + d;
        }
        if (p == pEnd) {
            double r;
            if (!DigitsPrice(u, q, &r)) return false;
            *pOut = (float)r;
            return true;
        }
    }
    int i = 0;
    while (i < n && s[i] == ' ') i++;
    if (i == n) {
        *pOut = 0;
        return true;
    }
    bool bNeg = false;
    if (s[i] == '+' || s[i] == '-') {
        bNeg = s[i] == '-';
        if (++i == n) {
            *pOut = 0;
            return true;
        }
    }
    const char* v = s + i;
    int d = n - i, D = 0;
    while (D < d && IsDigit(v[D])) D++;
    if (D > 10) return false;
    double r;
    uint8_t cLast = (uint8_t)v[d - 1];
    if (cLast >= 33 && cLast <= 39) {
        if (D != d - 1) return false;
        r = (double)Digits(v, D) + (cLast - 32) / 8.0;
    } else if (D != d) {
        char cSep = v[D];
        int nDen = cSep == '/' ? 32 : cSep == '\\' ? 64 : cSep == '^' ? 128 : cSep == '_' ? 256 : 0;
        int nNum = d - D - 1;
        if (!nDen || nNum < 1 || nNum > 10) return false;
        for (int j = D + 1; j < d; j++)
            if (!IsDigit(v[j])) return false;
        uint64_t uNum = Digits(v + D + 1, nNum);
        if (uNum >= (uint64_t)nDen) return false;
        r = (double)Digits(v, D) + (double)uNum / nDen;
    } else if (!DigitsPrice(Digits(v, D), q, &r)) {
        return false;
    }
    *pOut = (float)(bNeg ? -r : r);
    return true;
}

// ---- setters ----
//
// Each is called with its field's address in the quote record and the entry number; returns
// 1 when it stored the value or ignored it by rule, 0 when it rejected it (field unchanged).

typedef int (*FieldSetter)(void* pField, int nEntry);
struct FieldTagEntry {
    FieldSetter pfn;
    int nOffset;
};
static FieldTagEntry* s_pFieldTable;

static inline tdFeedField& Entry(int k) { return g_FeedFields[k]; }
static inline char RecordRegion(const tdFeedField& e) { return e.cTag2 ? e.cTag2 : g_FeedParse.cRegion; }
static inline bool RegionP(const tdQBufRec* q) { return q->cExchange == 11 && g_FeedParse.cRegion == 'p'; }

// A field's value as the parse found it: n characters at p (p null when the field has none),
// ended in place while a setter runs, and the number u they spell when bDigits says they are
// digits only (9 at most).
struct FieldText {
    char* p;
    int n;
    uint32_t u;
    bool bDigits;
};

static KD_HOT_INLINE FieldText EntryText(int k)
{
    const tdFeedField& e = Entry(k);
    const ParsedDigits& d = s_Digits[k];
    FieldText t;
    t.p = e.pValue;
    t.n = e.nValueLen;
    t.u = d.u;
    t.bDigits = e.pValue && d.pValue == e.pValue && d.nLen == e.nValueLen;
    return t;
}

template <class T> struct Same {
    typedef T type;
};

// Where the quote setters' stores go: straight into the record here; the one-pass path of
// CspProcessRecord logs each store first, so that a record found bad further on is taken back.
struct DirectStore {
    template <class T> KD_HOT_INLINE void Put(T* p, typename Same<T>::type v) { *p = v; }
    KD_HOT_INLINE void PutBytes(uint8_t* p, const uint8_t (&b)[4]) { memcpy(p, b, 4); }
};

template <class S> static KD_HOT_INLINE int EmptyInto(S& s, float* p)
{
    s.Put(p, 0.0f);
    nCspEmptyValues++;
    return 1;
}

template <class S>
static KD_HOT_INLINE int PriceInto(S& s, tdQBufRec* q, float* f, char cTag, char cTag2, const FieldText& v)
{
    const char cRegion = cTag2 ? cTag2 : g_FeedParse.cRegion;
    switch (cTag) {
    case 'b':
        s.Put(&q->cBidRegion, cRegion);
        if (RegionP(q)) {
            s.Put(&q->fPrevRegionPBid, q->fRegionPBid);
            f = &q->fRegionPBid;
        } else {
            s.Put(&q->fPrevBid, q->fBid);
        }
        break;
    case 'a':
        s.Put(&q->cAskRegion, cRegion);
        if (RegionP(q)) {
            s.Put(&q->fPrevRegionPAsk, q->fRegionPAsk);
            f = &q->fRegionPAsk;
        } else {
            s.Put(&q->fPrevAsk, q->fAsk);
        }
        break;
    case 't': s.Put(&q->cLastRegion, cRegion); break;
    case 'q': s.Put(&q->cShortCode[1], cRegion); break;
    case 'r': s.Put(&q->cShortCode[2], cRegion); break;
    default: break;
    }
    if (!v.p) return EmptyInto(s, f);
    // A price of digits only, as CspDecodePrice reads it, from the number the parse read.
    if (v.bDigits) {
        double r;
        if (!DigitsPrice(v.u, q, &r)) return 0;
        s.Put(f, (float)r);
        return 1;
    }
    float x;
    if (!CspDecodePrice(v.p, v.n, q, &x)) return 0;
    s.Put(f, x);
    return 1;
}

static KD_HOT_INLINE int SetPrice(void* pField, int k)
{
    DirectStore s;
    const tdFeedField& e = Entry(k);
    return PriceInto(s, e.pQuote, (float*)pField, e.cTag, e.cTag2, EntryText(k));
}

// The multiplier of a size by record type and region letter; a trade on type 17 (t or k)
// depends on the trading unit at the current last price.
static KD_HOT_INLINE double SizeMultiplier(const tdQBufRec* q, bool bTrade)
{
    int t = g_FeedParse.nType;
    char r = g_FeedParse.cRegion;
    if ((t >= 13 && t <= 15) || (t == 11 && r == 'k')) return 100;
    if (t == 17 && (r == 'k' || r == 't')) {
        if (!bTrade) return 100;
        return q->fLast < 0.1f ? 1000 : q->fLast < 1.0f ? 500 : 100;
    }
    return 1;
}

// The decimal value of a field, as PlainDecimal reads it.
static KD_HOT_INLINE double TextDecimal(const FieldText& v) { return v.bDigits ? (double)v.u : PlainDecimal(v.p); }

static KD_HOT_INLINE double ScaledSize(const FieldText& v, const tdQBufRec* q, bool bTrade)
{
    if (v.bDigits) return (double)v.u * SizeMultiplier(q, bTrade); // no sign
    if (v.p[0] == '-') return PlainDecimal(v.p + 1);
    if (v.p[0] == '+') return PlainDecimal(v.p + 1) * 10000;
    return PlainDecimal(v.p) * SizeMultiplier(q, bTrade);
}

template <class S> static KD_HOT_INLINE int SizeInto(S& s, tdQBufRec* q, float* f, char cTag, const FieldText& v)
{
    if (RegionP(q)) {
        if (cTag == 'j') f = &q->fRegionPBidSize;
        if (cTag == 'k') f = &q->fRegionPAskSize;
    }
    if (!v.p) return EmptyInto(s, f);
    s.Put(f, (float)ScaledSize(v, q, false));
    return 1;
}

static KD_HOT_INLINE int SetSize(void* pField, int k)
{
    DirectStore s;
    const tdFeedField& e = Entry(k);
    return SizeInto(s, e.pQuote, (float*)pField, e.cTag, EntryText(k));
}

template <class S> static KD_HOT_INLINE void AccumulateTrade(S& s, tdQBufRec* q, float fSize, float fPrice)
{
    s.Put(&q->dCvol, q->dCvol + fSize);
    s.Put(&q->fVwapSizexLast, q->fVwapSizexLast + fSize * fPrice);
    s.Put(&q->fVwapSizeTotal, q->fVwapSizeTotal + fSize);
}

template <class S> static KD_HOT_INLINE int TradeSizeInto(S& s, tdQBufRec* q, const FieldText& v)
{
    if (!v.p) return EmptyInto(s, &q->fLastsize);
    s.Put(&q->fLastsize, (float)ScaledSize(v, q, true));
    AccumulateTrade(s, q, q->fLastsize, q->fLast);
    return 1;
}

static KD_HOT_INLINE int SetTradeSize(void*, int k)
{
    DirectStore s;
    return TradeSizeInto(s, Entry(k).pQuote, EntryText(k));
}

template <class S> static KD_HOT_INLINE int VolumeInto(S& s, tdQBufRec* q, double* f, const FieldText& v)
{
    if (!v.p) {
        s.Put(f, 0.0);
        nCspEmptyValues++;
        return 1;
    }
    s.Put(f, ScaledSize(v, q, true));
    return 1;
}

static int SetVolume(void* pField, int k)
{
    DirectStore s;
    return VolumeInto(s, Entry(k).pQuote, (double*)pField, EntryText(k));
}

template <class S> static KD_HOT_INLINE int FloatInto(S& s, float* f, const FieldText& v)
{
    if (!v.p) return EmptyInto(s, f);
    s.Put(f, (float)TextDecimal(v));
    return 1;
}

static int SetFloat(void* pField, int k)
{
    DirectStore s;
    return FloatInto(s, (float*)pField, EntryText(k));
}

// An integer field of 32 or 8 bits.
template <class S, class T> static KD_HOT_INLINE int IntegerInto(S& s, T* f, const FieldText& v)
{
    if (!v.p) {
        s.Put(f, 0);
        nCspEmptyValues++;
        return 1;
    }
    s.Put(f, (T)PlainInteger(v.p));
    return 1;
}

static int SetInt32(void* pField, int k)
{
    DirectStore s;
    return IntegerInto(s, (int32_t*)pField, EntryText(k));
}

static int SetInt8(void* pField, int k)
{
    DirectStore s;
    return IntegerInto(s, (int8_t*)pField, EntryText(k));
}

template <class S> static KD_HOT_INLINE int ZeroInto(S& s, float* f, const FieldText& v)
{
    if (!v.p) return EmptyInto(s, f);
    s.Put(f, 0.0f);
    return 1;
}

static int SetZero(void* pField, int k)
{
    DirectStore s;
    return ZeroInto(s, (float*)pField, EntryText(k));
}

static KD_HOT_INLINE int SetPriceCode(void*, int k)
{
    tdFeedField& e = Entry(k);
    e.pQuote->cPriceCode = (char)e.nIndex;
    return 1;
}

static int SetDisplayFormat(void*, int k)
{
    tdFeedField& e = Entry(k);
    if (e.pValue && e.nValueLen == 1 && e.pValue[0] >= '1' && e.pValue[0] <= '5')
        e.pQuote->cFormat = (char)(10 + e.pValue[0] - '0');
    return 1;
}

template <class S> static KD_HOT_INLINE int RegionCodeInto(S& s, tdQBufRec* q, const FieldText& v)
{
    s.Put(&q->cRegionFlag, 0);
    if (!v.p) {
        s.Put(&q->cRegion, 0);
        nCspEmptyValues++;
        return 1;
    }
    if (q->cExchange != 11) return 1;
    long n = PlainInteger(v.p);
    if (n == 0)
        s.Put(&q->cRegion, 'k');
    else if (n == 1) {
        s.Put(&q->cRegion, 'p');
        s.Put(&q->cRegionFlag, 1);
    } else if (n == 2) {
        s.Put(&q->cRegion, '0');
        s.Put(&q->cRegionFlag, 17);
    } else {
        s.Put(&q->cRegion, (char)n);
    }
    return 1;
}

static int SetRegionCode(void*, int k)
{
    DirectStore s;
    return RegionCodeInto(s, Entry(k).pQuote, EntryText(k));
}

// Six-bit characters indexed by the octal value of a digit pair.
static char SixBitChar(int v)
{
    if (v == 0) return ' ';
    if (v <= 26) return (char)('A' + v - 1);
    if (v <= 32) return ' ';
    if (v <= 58) return (char)('a' + v - 33);
    if (v == 59) return '_';
    return 0;
}

// Decodes n octal digits, left-padded to nWidth, into nWidth / 2 characters; false when a
// character is not an octal digit.
static bool DecodeOctalPairs(const char* s, int n, int nWidth, char* pOut)
{
    char digits[8];
    for (int i = 0; i < nWidth; i++) {
        int j = i - (nWidth - n);
        char c = j >= 0 ? s[j] : '0';
        if (c < '0' || c > '7') return false;
        digits[i] = c;
    }
    for (int i = 0; i < nWidth / 2; i++) pOut[i] = SixBitChar((digits[2 * i] - '0') * 8 + (digits[2 * i + 1] - '0'));
    return true;
}

// pText: cCodeText, 8 bytes.
template <class S> static KD_HOT_INLINE int CodeTextInto(S& s, char* pText, const FieldText& v)
{
    if (!v.p || v.n > 8) {
        s.Put(&pText[0], 0);
        return 1;
    }
    char out[4];
    if (!DecodeOctalPairs(v.p, v.n, 8, out)) return 0;
    for (int i = 0; i < 4; i++) s.Put(&pText[i], out[i]);
    s.Put(&pText[4], 0);
    return 1;
}

static int SetCodeText(void* pField, int k)
{
    DirectStore s;
    return CodeTextInto(s, (char*)pField, EntryText(k));
}

// pText: cShortCode, 4 bytes.
template <class S> static KD_HOT_INLINE int ShortCodeInto(S& s, char* pText, const FieldText& v)
{
    if (!v.p) {
        for (int i = 0; i < 4; i++) s.Put(&pText[i], 0);
        nCspEmptyValues++;
        return 1;
    }
    if (v.n > 4) return 1;
    char out[2];
    if (!DecodeOctalPairs(v.p, v.n, 4, out)) return 0;
    s.Put(&pText[0], out[0]);
    s.Put(&pText[1], out[1]);
    s.Put(&pText[2], ' ');
    s.Put(&pText[3], 0);
    return 1;
}

static int SetShortCode(void* pField, int k)
{
    DirectStore s;
    return ShortCodeInto(s, (char*)pField, EntryText(k));
}

static inline int Two(const char* s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

// The trade time: into the quote record and into the record time *pTime (its hour, minute and
// second).
template <class S, class T> static KD_HOT_INLINE int TradeTimeInto(S& s, tdQBufRec* q, T* pTime, const FieldText& v)
{
    if (!v.p) {
        nCspEmptyValues++;
        return 1;
    }
    if (v.n < 4) return 1;
    int h = Two(v.p), m = Two(v.p + 2), sec = v.n >= 6 ? Two(v.p + 4) : 0;
    s.Put(&q->t1.tm_hour, h);
    s.Put(&q->t1.tm_min, m);
    s.Put(&q->t1.tm_sec, sec);
    const uint8_t t[4] = {0, (uint8_t)sec, (uint8_t)m, (uint8_t)h};
    s.PutBytes(q->cTradeTime, t);
    pTime->tm_hour = h;
    pTime->tm_min = m;
    pTime->tm_sec = sec;
    return 1;
}

static int SetTradeTime(void*, int k)
{
    DirectStore s;
    return TradeTimeInto(s, Entry(k).pQuote, &g_RecordTime, EntryText(k));
}

static void EventSymbolAndTime(const char* pszSymbol)
{
    snprintf(g_FeedEvent.szSymbol, sizeof(g_FeedEvent.szSymbol), "%s", pszSymbol);
    g_FeedEvent.nHour = g_RecordTime.tm_hour;
    g_FeedEvent.nMin = g_RecordTime.tm_min;
    g_FeedEvent.nSec = g_RecordTime.tm_sec;
}

// The tick and condition marks a quote condition sets on a type 15 record.
template <class S> static KD_HOT_INLINE void ConditionMarksInto(S& s, tdQBufRec* q, long n)
{
    if (g_FeedParse.nType != 15) return;
    switch (n) {
    case 4: s.Put(&q->cTickInd, 'D'); break;
    case 6: s.Put(&q->cTickInd, 'F'); break;
    case 20: s.Put(&q->cTickInd, 'P'); break;
    case 25: s.Put(&q->cTickInd, 'U'); break;
    case 33: s.Put(&q->cCondFlag, ' '); break;
    case 34: s.Put(&q->cCondFlag, 'R'); break;
    default: break;
    }
}

static int SetQuoteCondition(void*, int k)
{
    tdFeedField& e = Entry(k);
    tdQBufRec* q = e.pQuote;
    if (g_bUpdateMode) {
        long n = e.pValue ? PlainInteger(e.pValue) : 0;
        if (n >= 1 && n <= 26) q->cShortCode[0] = (char)('A' + n - 1);
        return 1;
    }
    if (!e.pValue) {
        q->cTickInd = ' ';
        return 1;
    }
    long n = PlainInteger(e.pValue);
    DirectStore s;
    ConditionMarksInto(s, q, n);
    if (n == 6 && g_FeedParse.nType != 12) {
        q->fLast = q->fBid;
        EventSymbolAndTime(q->szSymbol);
        FillEventDate(q);
        g_FeedEvent.szType[0] = (char)('a' + g_FeedParse.nType);
        g_FeedEvent.szType[1] = 0;
        g_FeedEvent.szExchange[0] = g_FeedParse.cRegion;
        g_FeedEvent.szExchange[1] = 0;
        g_FeedEvent.fPrice = q->fBid;
        g_FeedEvent.nState = FEV_CONDITION;
        if (!(g_FeedParse.uLetters & LETTER_F72)) NotifySymbolUpdate((int)(q - QBuf));
    }
    return 1;
}

template <class S> static KD_HOT_INLINE int FormTSizeInto(S& s, tdQBufRec* q, const FieldText& v)
{
    if (!v.p) {
        s.Put(&q->fFormTSize, 0.0f);
        s.Put(&q->fLastsize, 0.0f);
        nCspEmptyValues++;
        return 1;
    }
    s.Put(&q->fFormTSize, (float)PlainDecimal(v.p));
    s.Put(&q->fLastsize, q->fFormTSize);
    return 1;
}

static int SetFormTSize(void*, int k)
{
    DirectStore s;
    return FormTSizeInto(s, Entry(k).pQuote, EntryText(k));
}

template <class S> static KD_HOT_INLINE int FormTConditionInto(S& s, tdQBufRec* q, const FieldText& v)
{
    if (!v.p) {
        nCspEmptyValues++;
        return 1;
    }
    int nCond = (int)PlainInteger(v.p);
    s.Put(&q->cSalesCondition, (char)nCond);
    int t = g_FeedParse.nType;
    bool bAccumulate;
    if (t == 13 || t == 14) {
        bAccumulate = nCond != 7;
        if (!bAccumulate) nCspEmptyValues++;
    } else if (t == 17) {
        bAccumulate = nCond == 0;
    } else {
        bAccumulate = true;
    }
    if (bAccumulate) AccumulateTrade(s, q, q->fLastsize, q->fFormTPrice);
    return 1;
}

static int SetFormTCondition(void*, int k)
{
    DirectStore s;
    return FormTConditionInto(s, Entry(k).pQuote, EntryText(k));
}

static int SetDayClose(void*, int k)
{
    CloseSymbolDay(Entry(k).pQuote);
    return 1;
}

// ---- the field-tag table ----

#define QOFF(f) (int)offsetof(tdQBufRec, f)

int CspBuildFieldTable()
{
    if (!g_pCspLog) g_pCspLog = fopen("CspLog.log", "wb");
    if (!s_pCspLog2) s_pCspLog2 = fopen("CspLog2.log", "wb");
    if (s_pFieldTable) return CspReportError(-1);
    s_pFieldTable = (FieldTagEntry*)calloc(256, sizeof(FieldTagEntry));
    if (!s_pFieldTable) return CspFatalError(-2);
    struct Row {
        int nEntry;
        FieldSetter pfn;
        int nOffset;
    };
    static const Row kRows[] = {
        {'a' - 96, SetPrice, QOFF(fAsk)},          {'b' - 96, SetPrice, QOFF(fBid)},
        {'c' - 96, SetPrice, QOFF(fLast)},         {'d' - 96, SetZero, QOFF(fTagD)},
        {'e' - 96, SetFloat, QOFF(fCoi)},          {'h' - 96, SetPrice, QOFF(fHigh)},
        {'i' - 96, SetTradeSize, 0},               {'j' - 96, SetSize, QOFF(fBidsize)},
        {'k' - 96, SetSize, QOFF(fAsksize)},       {'l' - 96, SetPrice, QOFF(fLow)},
        {'m' - 96, SetPrice, QOFF(fLastRegular)},  {'n' - 96, SetPrice, QOFF(fNetChange)},
        {'o' - 96, SetPrice, QOFF(fOpen)},         {'p' - 96, SetSize, QOFF(fTagPSize)},
        {'q' - 96, SetPrice, QOFF(fTagQPrice)},    {'r' - 96, SetPrice, QOFF(fTagRPrice)},
        {'t' - 96, SetPrice, QOFF(fLast)},         {'u' - 96, SetQuoteCondition, 0},
        {'v' - 96, SetVolume, QOFF(dCvol)},        {'x' - 96, SetSize, QOFF(fTagXSize)},
        {'y' - 96, SetPrice, QOFF(fPrev)},         {'z' - 96, SetTradeTime, 0},
        {32 + 21, SetPrice, QOFF(fExt21)},         {32 + 22, SetInt32, QOFF(lExt22)},
        {32 + 23, SetInt32, QOFF(lExt22)},         {32 + 24, SetInt32, QOFF(lExt24)},
        {32 + 25, SetInt8, QOFF(cExt25)},          {32 + 59, SetSize, QOFF(fRegionBidSize)},
        {32 + 60, SetSize, QOFF(fRegionAskSize)},  {32 + 61, SetInt32, QOFF(lExt61)},
        {32 + 62, SetInt32, QOFF(lExt62)},         {32 + 66, SetCodeText, QOFF(cCodeText)},
        {32 + 95, SetCodeText, QOFF(cCodeText)},   {32 + 96, SetCodeText, QOFF(cCodeText)},
        {32 + 67, SetShortCode, QOFF(cShortCode)}, {32 + 71, SetDisplayFormat, QOFF(cFormat)},
        {32 + 72, SetInt8, QOFF(cUpdate)},         {32 + 77, SetFormTSize, 0},
        {32 + 78, SetPrice, QOFF(fFormTPrice)},    {32 + 80, SetPrice, QOFF(fFormTPrice)},
        {32 + 81, SetPrice, QOFF(fFormTPrice)},    {32 + 79, SetFormTCondition, 0},
        {32 + 82, SetFloat, QOFF(fFormTSize)},     {32 + 89, SetRegionCode, QOFF(cRegion)},
        {32 + 97, SetInt8, QOFF(cExt97)},          {32 + 99, SetDayClose, 0},
    };
    for (const Row& r : kRows) s_pFieldTable[r.nEntry] = {r.pfn, r.nOffset};
    for (int i = 0; i < 10; i++) s_pFieldTable[32 + i] = {SetPriceCode, QOFF(cPriceCode)};
    return 0;
}

void CspFreeFieldTable()
{
    if (g_pCspLog) fclose(g_pCspLog);
    if (s_pCspLog2) fclose(s_pCspLog2);
    g_pCspLog = s_pCspLog2 = 0;
    free(s_pFieldTable);
    s_pFieldTable = 0;
}

int CspStoreFields(int nIndex, int nCount)
{
    if (!s_pFieldTable || !IsSymbolIndex(nIndex)) return 0;
    for (int i = 1; i < nCount; i++) {
        // Read afresh for every field: a setter may notify subscribers or register a symbol,
        // and either can move the quote records.
        tdQBufRec* q = &QBuf[nIndex];
        tdFeedField& e = g_FeedFields[i];
        e.pQuote = q;
        const FieldTagEntry& fe = s_pFieldTable[e.nSetter];
        if (!fe.pfn) continue;
        void* pField = (char*)q + fe.nOffset;
        FieldSetter pfn = fe.pfn;
        if (e.pValue) {
            char* pEnd = e.pValue + e.nValueLen;
            char cSaved = *pEnd;
            *pEnd = 0;
            // The setters of quotes and trades called by name, so that they are compiled in here.
            if (pfn == SetPrice)
                SetPrice(pField, i);
            else if (pfn == SetSize)
                SetSize(pField, i);
            else if (pfn == SetTradeSize)
                SetTradeSize(pField, i);
            else
                pfn(pField, i);
            *pEnd = cSaved;
        } else if (pfn == SetPriceCode) {
            SetPriceCode(pField, i);
        } else {
            pfn(pField, i);
        }
    }
    return 0;
}

// ---- one record ----

void ResetDayValues(tdQBufRec* q)
{
    q->dCvol = 0;
    q->cDate = 0;
    q->fOpen = q->fHigh = q->fLow = 0;
    q->fCoi = q->fToi = 0;
    q->fTagD = 0;
    q->fLastRegular = 0;
    q->fExt21 = 0;
    q->lExt22 = q->lExt24 = q->lExt22Time = 0;
    q->cExt22Kind = 0;
    q->cExt25 = 0;
    if (q->cExchange == 12) q->fBidsize = q->fAsksize = 0;
}

void CspWriteRecordLog(const char* pRecord, int nLen)
{
    if (!g_pCspLog || nLen < 1) return;
    fprintf(g_pCspLog, "%.2X ", (uint8_t)pRecord[0]);
    fwrite(pRecord + 1, 1, nLen - 1, g_pCspLog);
    fwrite("\r\n", 1, 2, g_pCspLog);
}

void CspCloseReplay()
{
    if (s_pReplay) fclose(s_pReplay);
    s_pReplay = 0;
}

// The next line of the replay script as a record, or null.
static char* NextReplayRecord(int* pnLen)
{
    static char line[1024 + 2];
    if (!s_pReplay) s_pReplay = fopen("CspScript.txt", "rb");
    if (!s_pReplay) return 0;
    if (!fgets(line, 1024 + 1, s_pReplay)) {
        rewind(s_pReplay);
        if (!fgets(line, 1024 + 1, s_pReplay)) return 0;
    }
    int n = (int)strlen(line);
    if (n < 4) return 0;
    while (n > 0 && (line[n - 1] == '\r' || line[n - 1] == '\n')) line[--n] = 0;
    if (n < 4) return 0;
    char c0 = line[0], c1 = line[1];
    int nHex = (c1 >= '0' && c1 <= '9') ? c1 - '0' : (c1 >= 'A' && c1 <= 'F') ? c1 - 'A' + 10 : -1;
    if ((c0 != '0' && c0 != '1') || nHex < 0) return 0;
    line[2] = (char)(nHex + (c0 == '1' ? 16 : 0));
    *pnLen = n - 2;
    return line + 2;
}

void CspSetFeedClock(const char* pRecord, int nLen)
{
    if (nLen < 6) {
        nCspRefused++;
        CspFeedLog(31, 0, "feed clock record too short", true);
        return;
    }
    const char* p = pRecord;
    static const int kDigits[] = {1, 2, 4, 5};
    for (int i : kDigits)
        if (!IsDigit(p[i])) {
            nCspRefused++;
            CspFeedLog(31, 0, "feed clock record not a time", true);
            return;
        }
    int h = Two(p + 1), m = Two(p + 4), s = (nLen >= 9 && IsDigit(p[7]) && IsDigit(p[8])) ? Two(p + 7) : 0;
    g_FeedClock.tm_hour = h;
    g_FeedClock.tm_min = m;
    g_FeedClock.tm_sec = 0;
    FeedHost()->ShowFeedClock(h, m, s, 0);
}

static bool ExtendedUpdate(int nType, char cRegion)
{
    switch (nType) {
    case 10: case 13: case 14: case 16: case 19: case 27: case 28: return true;
    case 11: return cRegion == 'k' || cRegion == 'p';
    default: return false;
    }
}

// ---- one pass for quotes and trades ----
//
// A record of types 10 to 29 but 18 whose fields all store into the symbol's quote record and
// nothing else (every field but a quote condition of 6, the day's close f99 and an f66 that makes
// the record a tick update) is parsed, looked up and stored in one pass: the symbol is found
// right after the header, and each value is converted and stored as it is scanned, with no entry
// table. Every store is logged with the bytes it overwrote: a grammar fault further on, or a
// field of any other kind, takes them all back and leaves the record to the general path, which
// then answers it exactly as if this pass had not run.

// One logged store: the four bytes at an offset in the quote record as they were before it (a
// byte's whole word; two words for eight bytes). Taken back last to first, the words leave the
// record as it was before the first store.
struct SavedWord {
    uint32_t nOffset;
    uint32_t uOld;
};
// More words than one field's stores cover (a trade size, its own, the volume's two and the
// average's two, covers the most): with one field fewer than the entry limit, the log cannot
// overflow.
enum { MAX_FIELD_WORDS = 8 };
static SavedWord s_StoreLog[FEED_MAX_FIELDS * MAX_FIELD_WORDS + 1];
static_assert(sizeof(tdQBufRec) % 4 == 0 && alignof(tdQBufRec) >= 4, "whole words of the record");

class LoggedStore {
public:
    explicit LoggedStore(tdQBufRec* q, SavedWord* pNext = s_StoreLog) : m_pBase((char*)q), m_pNext(pNext) {}
    SavedWord* Next() const { return m_pNext; }

    template <class T> KD_HOT_INLINE void Put(T* p, typename Same<T>::type v)
    {
        static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8, "a byte or whole words");
        uint32_t nOffset = (uint32_t)((char*)p - m_pBase);
        Save(nOffset & ~3u);
        if (sizeof(T) == 8) Save(nOffset + 4);
        *p = v;
    }
    KD_HOT_INLINE void PutBytes(uint8_t* p, const uint8_t (&b)[4])
    {
        Save((uint32_t)((char*)p - m_pBase)); // the trade time's four bytes are a word
        memcpy(p, b, 4);
    }
    void TakeBack()
    {
        while (m_pNext > s_StoreLog) {
            const SavedWord& w = *--m_pNext;
            memcpy(m_pBase + w.nOffset, &w.uOld, 4);
        }
    }

private:
    KD_HOT_INLINE void Save(uint32_t nOffset)
    {
        SavedWord& w = *m_pNext++;
        w.nOffset = nOffset;
        memcpy(&w.uOld, m_pBase + nOffset, 4);
    }
    char* m_pBase;
    SavedWord* m_pNext;
};
static_assert(offsetof(tdQBufRec, cTradeTime) % 4 == 0, "the trade time a word of its own");

// The one pass's record time: the feed clock, but for the hour, minute and second a z field sets.
struct RecordHms {
    int32_t tm_sec, tm_min, tm_hour;
};

// What an f or g field of the one pass did: the log's end after its stores, the extended-field
// bit it names, and QuickField's answer.
struct TaggedField {
    SavedWord* pNext;
    uint32_t uExtended;
    int nDone;
};
static TaggedField QuickTagged(SavedWord* pNext, tdQBufRec* q, char cTag, char* pValue, int nValue);

// Stores one field of the one pass: 1 done (stored, ignored by rule or rejected, as the store
// loop would), 0 when the field is not one this pass stores, or is malformed. *puExtended
// gathers the extended fields named, *pTime a z field's time.
static KD_HOT_INLINE int QuickField(LoggedStore& s, tdQBufRec* q, RecordHms* pTime, uint32_t* puExtended,
                                    char cTag, char cTag2, const FieldText& v)
{
    if (cTag == 'f' || cTag == 'g') {
        if (cTag2) return 0;
        if (cTag == 'f' && v.n == 1 && IsDigit(v.p[0])) {
            // The price code, in nearly every record: f0 to f9 alone.
            s.Put(&q->cPriceCode, (char)(v.p[0] - '0'));
            return 1;
        }
        TaggedField t = QuickTagged(s.Next(), q, cTag, v.p, v.n);
        s = LoggedStore(q, t.pNext);
        *puExtended |= t.uExtended;
        return t.nDone;
    }
    // The fields of nearly every quote and trade, as the field table maps their letters, stored
    // at fields and with letters known here: no table entry to read, no setter to tell apart.
    switch (cTag) {
    case 'b': PriceInto(s, q, &q->fBid, 'b', cTag2, v); return 1;
    case 'a': PriceInto(s, q, &q->fAsk, 'a', cTag2, v); return 1;
    case 't': PriceInto(s, q, &q->fLast, 't', cTag2, v); return 1;
    case 'j': SizeInto(s, q, &q->fBidsize, 'j', v); return 1;
    case 'k': SizeInto(s, q, &q->fAsksize, 'k', v); return 1;
    case 'i': TradeSizeInto(s, q, v); return 1;
    case 'z': TradeTimeInto(s, q, pTime, v); return 1;
    default: break;
    }
    const FieldTagEntry& fe = s_pFieldTable[cTag - 96];
    void* pField = (char*)q + fe.nOffset;
    if (fe.pfn == SetPrice) {
        PriceInto(s, q, (float*)pField, cTag, cTag2, v);
    } else if (fe.pfn == SetSize) {
        SizeInto(s, q, (float*)pField, cTag, v);
    } else if (fe.pfn == SetTradeSize) {
        TradeSizeInto(s, q, v);
    } else if (fe.pfn == SetTradeTime) {
        TradeTimeInto(s, q, pTime, v);
    } else if (fe.pfn == SetFloat) {
        FloatInto(s, (float*)pField, v);
    } else if (fe.pfn == SetZero) {
        ZeroInto(s, (float*)pField, v);
    } else if (fe.pfn == SetVolume) {
        VolumeInto(s, q, (double*)pField, v);
    } else if (fe.pfn == SetQuoteCondition) {
        // As SetQuoteCondition stores it outside a tick update; condition 6 (a trade at the bid,
        // notified in the middle of the record) goes the general way.
        if (!v.p) {
            s.Put(&q->cTickInd, ' ');
            return 1;
        }
        long n = v.bDigits ? (long)v.u : PlainInteger(v.p);
        if (n == 6 && g_FeedParse.nType != 12) return 0;
        ConditionMarksInto(s, q, n);
    } else if (fe.pfn) {
        return 0;
    }
    return 1;
}

// An f or g field of the one pass: its index (one digit alone, or two and a comma before the
// value) and, for f, the extended field it names. Kept out of line, and apart from the pass's
// own state, which stays in registers: most records have no such field.
static __attribute__((noinline)) TaggedField QuickTagged(SavedWord* pNext, tdQBufRec* q, char cTag, char* pValue,
                                                         int nValue)
{
    LoggedStore s(q, pNext);
    TaggedField t = {pNext, 0, 0};
    int n;
    FieldText w = {0, 0, 0, false}; // the value after the index, read as text (as the parse does)
    if (nValue == 1 && IsDigit(pValue[0])) {
        n = pValue[0] - '0';
    } else if (nValue >= 4 && IsDigit(pValue[0]) && IsDigit(pValue[1]) && pValue[2] == ',') {
        n = (pValue[0] - '0') * 10 + (pValue[1] - '0');
        w.p = pValue + 3;
        w.n = nValue - 3;
        if (cTag == 'f') t.uExtended = kExtBits.bit[n];
    } else {
        return t;
    }
    t.nDone = 1;
    if (cTag == 'g') return t; // no g field stores anything
    const FieldTagEntry& fe = s_pFieldTable[32 + n];
    void* pField = (char*)q + fe.nOffset;
    if (fe.pfn == SetPriceCode) {
        s.Put(&q->cPriceCode, (char)n);
    } else if (fe.pfn == SetPrice) {
        PriceInto(s, q, (float*)pField, 'f', 0, w);
    } else if (fe.pfn == SetInt32) {
        IntegerInto(s, (int32_t*)pField, w);
    } else if (fe.pfn == SetInt8) {
        IntegerInto(s, (int8_t*)pField, w);
    } else if (fe.pfn == SetSize) {
        SizeInto(s, q, (float*)pField, 'f', w);
    } else if (fe.pfn == SetFloat) {
        FloatInto(s, (float*)pField, w);
    } else if (fe.pfn == SetCodeText) {
        // A book-update type with f66 is a tick update: the general way.
        if (n == 66 && ExtendedUpdate(g_FeedParse.nType, g_FeedParse.cRegion)) t.nDone = 0;
        else CodeTextInto(s, (char*)pField, w);
    } else if (fe.pfn == SetShortCode) {
        ShortCodeInto(s, (char*)pField, w);
    } else if (fe.pfn == SetFormTSize) {
        FormTSizeInto(s, q, w);
    } else if (fe.pfn == SetFormTCondition) {
        FormTConditionInto(s, q, w);
    } else if (fe.pfn == SetRegionCode) {
        RegionCodeInto(s, q, w);
    } else if (fe.pfn == SetDisplayFormat) {
        // The record's display format is put back once its fields are stored: nothing to do.
    } else if (fe.pfn) {
        t.nDone = 0; // the day's close, and whatever else reaches outside the record
    }
    t.pNext = s.Next();
    return t;
}

// Bit 7 of a byte of the result set for each byte of w that is no value character (32 to 95, and
// 126): bytes of 128 on by their own top bit, those under 32 or from 96 on by the sum y; then
// the bytes of 126 taken out, found exactly (no carry crosses a byte).
static KD_HOT_INLINE uint32_t NonValueBytes(uint32_t w)
{
    const uint32_t y = (w & 0x7F7F7F7Fu) + 0x20202020u;
    const uint32_t v = w ^ 0x7E7E7E7Eu;
    const uint32_t uNotTilde = (((v & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | v) & 0x80808080u;
    return (w | y | ~(y << 1)) & uNotTilde;
}

// The number four digits spell, each less '0', the first in the word's low byte (leading zero
// digits for a shorter number): pairs of digits first, then the two pairs.
static KD_HOT_INLINE uint32_t DigitWord(uint32_t d)
{
    d = d * 10 + (d >> 8);
    return ((d & 0x00FF00FFu) * (1 + (100u << 16))) >> 16;
}

// The event's symbol: the padded text a record was found by (zeros after the text), which is the
// record's own.
static KD_HOT_INLINE void SetEventSymbol(const char (&szPadded)[SYMBOL_NAME_CHARS + 2])
{
    static_assert(sizeof(g_FeedEvent.szSymbol) < sizeof(szPadded), "the event's symbol from the padded text");
    memcpy(g_FeedEvent.szSymbol, szPadded, sizeof(g_FeedEvent.szSymbol));
}

// The byte after a record, zero while the record is scanned, and put back.
struct SpareByte {
    char* p;
    char c;
    explicit SpareByte(char* pAt) : p(pAt), c(*pAt) { *p = 0; }
    ~SpareByte() { *p = c; }
};

// memset(&g_FeedEvent, 0, ...) in sixteen-byte stores: a string instruction's start-up costs
// more than the whole of them.
static KD_HOT_INLINE void ClearFeedEvent()
{
    typedef uint32_t Block __attribute__((vector_size(16)));
    static_assert(sizeof(tdFeedEvent) % sizeof(Block) == 0, "the event in whole blocks");
    const Block z = {};
    char* p = (char*)&g_FeedEvent;
#pragma GCC unroll 16
    for (size_t i = 0; i < sizeof(tdFeedEvent); i += sizeof(Block)) memcpy(p + i, &z, sizeof(Block));
}

// The kind and time of an f22 or f23 field on a type 13 record, once the fields are stored.
static void RecordExt22Time(tdQBufRec* q)
{
    if (g_FeedParse.nType != 13 || !(g_FeedParse.uExtended & (FEXT_22 | FEXT_23))) return;
    q->cExt22Kind = (g_FeedParse.uExtended & FEXT_22) ? 1 : 2;
    q->lExt22Time = g_RecordTime.tm_hour * 10000 + g_RecordTime.tm_min * 100 + g_RecordTime.tm_sec;
}

// The one pass over a record: the symbol index it stored into, to be notified, or 0 when the
// general path must take the record (nothing was changed).
static int QuickRecord(char* pRecord, int nLen)
{
    const int nType = (uint8_t)pRecord[0];
    if (nType < 10 || nType >= 30 || nType == 18 || !s_pFieldTable || !bCspOnePass) return 0;
    SpareByte spare(pRecord + nLen);
    uint8_t* p = (uint8_t*)pRecord + 1;
    const uint8_t* const pEnd = (const uint8_t*)pRecord + nLen;
    char cRegion = 0;
    if (p < pEnd && !IsValueChar(*p)) {
        if (!IsLower((char)*p)) return 0;
        cRegion = (char)*p++;
    }
    // The symbol in padded form, with room for the "#" of an option record of type 12. Its first
    // eight bytes are kept in registers as two words and stored as such: the look-up reads them
    // as words at once, which byte stores still in flight would hold up. Where the record holds
    // eight bytes from the symbol on (short of the zero after it, just stored, which would hold a
    // wider read up), they are read as two words and the symbol ends at the first byte of them
    // that is no value character, bytes past it masked off; the length is told by branches, not
    // by a count of bits, so that the scan of the fields need not wait for it.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's first byte is its lowest");
    char szSymbol[SYMBOL_NAME_CHARS + 2] = {};
    uint32_t uLo = 0, uHi = 0;
    int nSymbolLen = 0;
    uint32_t m = 0;
    if (__builtin_expect(pEnd - p >= 8, 1)) {
        memcpy(&uLo, p, 4);
        memcpy(&uHi, p + 4, 4);
        if ((m = NonValueBytes(uLo))) {
            nSymbolLen = (m & 0x80) ? 0 : (m & 0x8000) ? 1 : (m & 0x800000) ? 2 : 3;
            uLo &= (1u << (8 * nSymbolLen)) - 1;
            uHi = 0;
        } else if ((m = NonValueBytes(uHi))) {
            nSymbolLen = (m & 0x80) ? 4 : (m & 0x8000) ? 5 : (m & 0x800000) ? 6 : 7;
            uHi &= (1u << (8 * (nSymbolLen - 4))) - 1;
        } else {
            nSymbolLen = 8;
        }
    }
    // Byte by byte past a head of eight value characters, and in a record too short for two words.
    if (__builtin_expect(!m, 0)) {
        for (uint8_t c; nSymbolLen <= SYMBOL_NAME_CHARS && IsValueChar(c = p[nSymbolLen]); nSymbolLen++) {
            if (nSymbolLen < 4)
                uLo |= (uint32_t)c << (8 * nSymbolLen);
            else if (nSymbolLen < 8)
                uHi |= (uint32_t)c << (8 * (nSymbolLen - 4));
            else
                szSymbol[nSymbolLen] = (char)c;
        }
    }
    if (nSymbolLen == 0 || nSymbolLen > SYMBOL_NAME_CHARS) return 0;
    memcpy(szSymbol, &uLo, 4);
    memcpy(szSymbol + 4, &uHi, 4);
    p += nSymbolLen;
    if (nType == 12 && szSymbol[0] != '~' && !memchr(szSymbol, '#', nSymbolLen)) {
        if (nSymbolLen >= SYMBOL_NAME_CHARS) return 0;
        szSymbol[nSymbolLen++] = '#';
        memcpy(&uLo, szSymbol, 4);
        memcpy(&uHi, szSymbol + 4, 4);
    }
    const int nIndex = FindSymbolByHead(szSymbol, nSymbolLen, (uint64_t)uHi << 32 | uLo) - 1;
    if (nIndex <= 0) return 0;

    tdQBufRec* q = &QBuf[nIndex];
    LoggedStore s(q);
    RecordHms recordTime = {g_FeedClock.tm_sec, g_FeedClock.tm_min, g_FeedClock.tm_hour};
    uint32_t uLetters = 0, uExtended = 0;
    const tdFeedParse parsed = g_FeedParse;
    const int nEmpty = nCspEmptyValues;
    g_FeedParse.nType = nType; // what the setters read of the record
    g_FeedParse.cRegion = cRegion;
    if (q->cExchange == 12) s.Put(&q->cOptionMark, (char)0);
    int k = 1;
    bool bDone = true;
    while (p < pEnd) {
        if (k == FEED_MAX_FIELDS - 1) {
            bDone = false;
            break;
        }
        // The tag: a letter, and a second letter when one follows; any other byte that is no
        // value character there (short of the zero after the record) is a fault.
        const char cTag = (char)*p++;
        char cTag2 = 0;
        if (!IsLower(cTag)) {
            bDone = false;
            break;
        }
        if (IsLower((char)*p)) {
            cTag2 = (char)*p++;
        } else if (!IsValueChar(*p) && p < pEnd) {
            bDone = false;
            break;
        }
        FieldText v;
        v.p = (char*)p;
        uint32_t u = 0;
        // The value's first four bytes as a word, less '0' each: where fewer are left, the
        // record's last four, moved down so that zeros (as the zero after the record) follow.
        // The spare zero itself is never read in a word: just stored, it would hold the read up.
        uint32_t w = 0;
        if (pEnd - p >= 4) {
            memcpy(&w, p, 4);
        } else if (p < pEnd) {
            memcpy(&w, pEnd - 4, 4); // the type, the symbol and the tag lie before the value
            w >>= 8 * (4 - (pEnd - p));
        }
        const uint32_t t = w - 0x30303030u;
        // Bit 7 of each byte that is no digit: under '0' it borrowed, over '9' the sum carries
        // into bit 7. A borrow or carry only leaves a byte that is no digit, so the first byte
        // flagged is exact.
        const uint32_t m = (t | (t + 0x76767676u)) & 0x80808080u;
        // The digit count told by branches, not counted from the bits: the next field's scan
        // starts at once from the position they predict.
        if (m & 0x80) {
        } else if (m & 0x8000) {
            u = t & 0xFF;
            p += 1;
        } else if (m & 0x800000) {
            u = DigitWord(t << 16);
            p += 2;
        } else if (m) {
            u = DigitWord(t << 8);
            p += 3;
        } else {
            u = DigitWord(t);
            p += 4;
            for (unsigned d; (d = (unsigned)*p - '0') <= 9; p++) u = u * 10 + d;
        }
        const bool bAllDigits = !IsValueChar(*p);
        while (IsValueChar(*p)) p++;
        v.n = (int)(p - (uint8_t*)v.p);
        v.u = u;
        v.bDigits = bAllDigits && v.n <= MAX_PARSED_DIGITS;
        if (v.n == 0) v.p = 0;
        uLetters |= LetterBit(cTag);
        k++;
        int nDone;
        if (v.p && !v.bDigits) {
            // A value read as text ends in place while it is read.
            char cNext = (char)*p;
            *p = 0;
            nDone = QuickField(s, q, &recordTime, &uExtended, cTag, cTag2, v);
            *p = (uint8_t)cNext;
        } else {
            nDone = QuickField(s, q, &recordTime, &uExtended, cTag, cTag2, v);
        }
        if (!nDone) {
            bDone = false;
            break;
        }
    }
    if (!bDone) {
        s.TakeBack();
        g_FeedParse = parsed;
        nCspEmptyValues = nEmpty;
        return 0;
    }
    g_FeedParse.nCount = k;
    g_FeedParse.uLetters = uLetters | ((uExtended & FEXT_72) ? LETTER_F72 : 0);
    g_FeedParse.uExtended = uExtended;
    ClearFeedEvent();
    g_nCurrentSymbol = nIndex;
    g_bUpdateMode = false;
    g_bFeedFullUpdate = true;
    g_FeedEvent.nState = FEV_NONE;
    static_assert(sizeof(szSymbol) == sizeof(g_szCurrentSymbol), "current symbol text");
    memcpy(g_szCurrentSymbol, szSymbol, sizeof(szSymbol));
    SetEventSymbol(szSymbol);
    g_RecordTime = g_FeedClock;
    g_RecordTime.tm_sec = recordTime.tm_sec;
    g_RecordTime.tm_min = recordTime.tm_min;
    g_RecordTime.tm_hour = recordTime.tm_hour;
    if (uExtended & (FEXT_22 | FEXT_23)) RecordExt22Time(q);
    return nIndex;
}

static void GeneralRecord(char* pRecord, int nLen, int nType);

void CspProcessRecord(char* pRecord, int nLen)
{
    if (bCspPause) return;
    nCspRecords++;
    if (bCspReplay) {
        pRecord = NextReplayRecord(&nLen);
        if (!pRecord) return;
    }
    if (!pRecord || nLen < 1) return;
    if (bCspLog) CspWriteRecordLog(pRecord, nLen);
    int nType = (uint8_t)pRecord[0];
    if (nType < 9) return;
    if (nType == 31) {
        CspSetFeedClock(pRecord, nLen);
        return;
    }
    if (int nQuick = QuickRecord(pRecord, nLen)) {
        NotifySymbolChanged(nQuick);
        return;
    }
    GeneralRecord(pRecord, nLen, nType);
}

// A record the one pass left: parsed into the field table, then stored field by field. Kept apart
// from the one pass, whose registers it would otherwise share.
static __attribute__((noinline)) void GeneralRecord(char* pRecord, int nLen, int nType)
{
    int nCount = CspParseRecord(pRecord, nLen);
    if (nCount < 0) return;

    // The symbol, with room for the "#" that option records of type 12 get, in padded form
    // (zeros after it) for the look-up.
    char szSymbol[SYMBOL_NAME_CHARS + 2] = {};
    const tdFeedField& h = g_FeedFields[0];
    int nSymbolLen = h.nValueLen; // a value holds no zero
    if (nSymbolLen > SYMBOL_NAME_CHARS) {
        nCspRefused++;
        CspFeedLog(nType, 0, "symbol of a feed record too long", true);
        return;
    }
    if (h.pValue) memcpy(szSymbol, h.pValue, nSymbolLen);
    if (nType == 12 && szSymbol[0] != '~' && !memchr(szSymbol, '#', nSymbolLen)) {
        if (nSymbolLen >= SYMBOL_NAME_CHARS) {
            nCspRefused++;
            CspFeedLog(nType, 0, "option symbol of a feed record too long", true);
            return;
        }
        szSymbol[nSymbolLen++] = '#';
    }
    int nFound = FindPaddedSymbol(szSymbol, nSymbolLen);
    int nIndex = nFound ? nFound - 1 : 0;
    if (nIndex <= 0) return;

    ClearFeedEvent();
    g_nCurrentSymbol = nIndex;
    g_bUpdateMode = false;
    g_bFeedFullUpdate = true;
    g_FeedEvent.nState = FEV_NONE;
    if (nType == 9 || nType == 18) {
        CspUpdateSymbol(nIndex, nCount);
        return;
    }
    if (nType >= 30) return;
    if ((g_FeedParse.uExtended & FEXT_66) && ExtendedUpdate(nType, g_FeedParse.cRegion)) {
        CspUpdateSymbol(nIndex, nCount);
        return;
    }
    tdQBufRec* q = &QBuf[nIndex];
    static_assert(sizeof(szSymbol) == sizeof(g_szCurrentSymbol), "current symbol text");
    memcpy(g_szCurrentSymbol, szSymbol, sizeof(szSymbol));
    g_RecordTime = g_FeedClock;
    char cFormat = q->cFormat;
    if (q->cExchange == 12) q->cOptionMark = 0;
    CspStoreFields(nIndex, nCount);
    q = &QBuf[nIndex]; // a setter may have registered a symbol and moved the table
    q->cFormat = cFormat;
    RecordExt22Time(q);
    SetEventSymbol(szSymbol); // after the setters, which may write the event
    NotifySymbolChanged(nIndex);
}

static void CspTickUpdate(int nIndex, int nCount);

void CspUpdateSymbol(int nIndex, int nCount)
{
    if (QBuf[nIndex].cBookState < BOOK_COMPLETE) return;
    g_bFeedFullUpdate = false;
    CspTickUpdate(nIndex, nCount);
    g_bFeedFullUpdate = true;
}

static void CspTickUpdate(int nIndex, int nCount)
{
    tdQBufRec* q = &QBuf[nIndex];
    g_bUpdateMode = true;
    CspStoreFields(nIndex, nCount);
    q = &QBuf[nIndex];
    uint32_t L = g_FeedParse.uLetters, E = g_FeedParse.uExtended;
    int nType = g_FeedParse.nType;
    char cRegion = g_FeedParse.cRegion;
    if (((q->cExchange == 13 || q->cExchange == 14) && q->cCodeText[1] == '_') || nType == 13) {
        q->fTagPSize *= 0.01f;
        q->fTagXSize *= 0.01f;
    }
    if (q->cExchange == 11 && cRegion == 'p') {
        size_t n = strnlen(q->cCodeText, sizeof(q->cCodeText));
        if (n > 0 && n < 7) {
            q->cCodeText[n] = 'p';
            q->cCodeText[n + 1] = 0;
        }
    }
    g_FeedEvent.szType[0] = (char)('a' + nType);
    g_FeedEvent.szType[1] = 0;
    g_FeedEvent.szExchange[0] = cRegion;
    g_FeedEvent.szExchange[1] = 0;
    Level2Entry& bid = g_Level2Events[0];
    memset(&bid, 0, sizeof(bid));
    if (E & FEXT_96) bid.flags |= L2F_LEVEL;
    if (L & LetterBit('z'))
        memcpy(&bid.quoteTime, q->cTradeTime, 4);
    else {
        uint8_t t[4] = {0, (uint8_t)g_FeedClock.tm_sec, (uint8_t)g_FeedClock.tm_min, (uint8_t)g_FeedClock.tm_hour};
        memcpy(&bid.quoteTime, t, 4);
    }
    if ((L & LetterBit('u')) || (E & FEXT_67)) memcpy(bid.qualifier, q->cShortCode, 4);
    if (E & (FEXT_66 | FEXT_95 | FEXT_96)) {
        // Twelve bytes from the id on: the id and the first four qualifier characters.
        uint8_t* pDest = (uint8_t*)&bid + offsetof(Level2Entry, mmid);
        memset(pDest, 0, 12);
        memcpy(pDest, q->cCodeText, strnlen(q->cCodeText, sizeof(q->cCodeText)));
        if (IsLower(bid.mmid[0])) bid.flags |= L2F_LEVEL;
    }
    memcpy(g_szLevel2UpdateText, bid.mmid, 8);
    memcpy(g_szLevel2UpdateText + 8, bid.qualifier, 7);
    g_szLevel2UpdateText[15] = 0;
    g_Level2Events[1] = bid;
    g_FeedEvent.nState = FEV_REGION;
    int nSides = ((L & LetterBit('q')) ? 1 : 0) | ((L & LetterBit('r')) ? 2 : 0);
    if (nSides) ApplyQuoteToLevel2Book(nIndex, nSides);
    memset(g_szLevel2UpdateText, 0, sizeof(g_szLevel2UpdateText));
}
