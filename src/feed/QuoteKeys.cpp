// The quote field key table, its renderer, and the formula variables of each symbol.
#include "feed/QuoteKeys.h"

#include <stdio.h>
#include <string.h>

#include "feed/Feed.h"

// Renders quote fields as text by key name, and exposes the same records to the formula engine as
// named variables. Both sides are driven by tables of field offsets: a caller finds an entry with
// FindQuoteFieldKey and passes it with a symbol index to RenderQuoteFieldValue, which reads QBuf
// or QExt according to the entry's kind. Formula variables work by address instead:
// BindSymbolVariables hands the host pointers into those two arrays, so they must be bound again
// whenever the arrays move. The flag here gates only RebindAllSymbolVariables; binding a single
// symbol does not test it.
bool g_bFormulaSupport = true;

// The offset alone does not tell which record it belongs to. An entry built with QF needs a kind
// that reads tdQBufRec, one built with XF a kind that reads tdQExtRec, or bExt set in the formula
// table.
#define QF(name) (uint32_t) offsetof(tdQBufRec, name)
#define XF(name) (uint32_t) offsetof(tdQExtRec, name)

// Field positions are relative to each record's start, so the table stays valid when the record
// arrays move. The 52-week pair read here is the fundamental list's (the first value pair of
// the copied fundamental block); the formula variables read the feed's own pair.
QuoteFieldKey g_QuoteFieldKeys[] = {
    {"OPEN", QK_PRICE, QF(fOpen), -1},
    {"HIGH", QK_PRICE, QF(fHigh), -1},
    {"LOW", QK_PRICE, QF(fLow), -1},
    {"LAST", QK_PRICE, QF(fLast), -1},
    {"BID", QK_PRICE, QF(fBid), -1},
    {"ASK", QK_PRICE, QF(fAsk), -1},
    {"BIDSIZE", QK_SIZE, QF(fBidsize), -1},
    {"ASKSIZE", QK_SIZE, QF(fAsksize), -1},
    {"PREV", QK_PRICE, QF(fPrev), -1},
    {"PREVIOUS", QK_PRICE, QF(fPrev), -1},
    {"PREVCLOSE", QK_PRICE, QF(fPrev), -1},
    {"VOLUME", QK_DOUBLE, QF(dCvol), -1},
    {"CURVOL", QK_DOUBLE, QF(dCvol), -1},
    {"VOL", QK_DOUBLE, QF(dCvol), -1},
    {"LASTSIZE", QK_SIZE, QF(fLastsize), -1},
    {"LASTREGULAR", QK_PRICE, QF(fLastRegular), -1},
    {"REGCLOSE", QK_PRICE, QF(fLastRegular), -1},
    {"PREVTRADE", QK_PRICE, QF(fPrevLast), -1},
    {"VWAPVOLUME", QK_PRICE, QF(fVwapSizexLast), -1},
    {"VWAPSHARES", QK_SIZE, QF(fVwapSizeTotal), -1},
    {"DELTA", QK_FLOAT3, QF(fDelta), -1},
    {"SYMBOL", QK_TEXT, QF(szSymbol), -1},
    {"VWAP", QK_VWAP, 0, -1},
    {"EXCHANGE", QK_TEXT, QF(XChange), -1},
    {"KDTIME", QK_TIME, 0, -1},
    {"NAME", QK_EXT_TEXT, XF(szCompanyName), -1},
    {"AVGDLYVOL", QK_EXT_UNSIGNED, XF(fund1.nAvgDailyVolume), -1},
    {"PERATIO", QK_PE_RATIO, 0, -1},
    {"HIGH52WEEK", QK_EXT_PRICE, XF(fund2.abCodeSlots[0]), -1},
    {"52HIGH", QK_EXT_PRICE, XF(fund2.abCodeSlots[0]), -1},
    {"LOW52WEEK", QK_EXT_PRICE, XF(fund2.abCodeSlots[4]), -1},
    {"52LOW", QK_EXT_PRICE, XF(fund2.abCodeSlots[4]), -1},
    {"BETA", QK_EXT_FLOAT4, XF(fBeta), -1},
    {"SHARESOUT", QK_EXT_UNSIGNED, XF(nSharesOut), -1},
    {"EPS", QK_EXT_FLOAT2, XF(fEps), -1},
    {"DIVDATE", QK_EXT_UNSIGNED, XF(fund1.nDivDate), -1},
    {"XDIVDATE", QK_EXT_UNSIGNED, XF(nExDivDate), -1},
    {"XDIVAMT", QK_EXT_FLOAT2, XF(fExDivAmount), -1},
    {"YIELD", QK_EXT_FLOAT4, XF(fund1.fYield), -1},
    {"DIVLASTAMT", QK_EXT_FLOAT2, XF(fund1.fDivLastAmount), -1},
    {"YIELDESTIMATE", QK_EXT_FLOAT4, XF(fund1.fYieldEstimate), -1},
    {"GROWTHRATE", QK_EXT_FLOAT4, XF(fund1.fGrowthRate), -1},
    {"ASSETS", QK_EXT_FLOAT2, XF(fund1.fAssets), -1},
    {"LIABILITIES", QK_EXT_FLOAT2, XF(fund1.fLiabilities), -1},
    {"EPS1", QK_EXT_FLOAT2, XF(fund1.fEps1), -1},
    {"EPS2", QK_EXT_FLOAT2, XF(fund1.fEps2), -1},
    {"EPS3", QK_EXT_FLOAT2, XF(fund1.fEps3), -1},
    {"EPS4", QK_EXT_FLOAT2, XF(fund1.fEps4), -1},
    {"REV1", QK_EXT_FLOAT2, XF(fund1.fRev1), -1},
    {"REV2", QK_EXT_FLOAT2, XF(fund1.fRev2), -1},
    {"REV3", QK_EXT_FLOAT2, XF(fund1.fRev3), -1},
    {"REV4", QK_EXT_FLOAT2, XF(fund1.fRev4), -1},
    {"EXPDATE", QK_EXT_UNSIGNED, XF(nExpiration), -1},
    {"", QK_END, 0, -1},
};

// The type must match the field's real type, because the host receives only an untyped address and
// this number. The last member is true for fields of tdQExtRec and selects the base address in
// BindSymbolVariables.
const FormulaVariable g_FormulaVariables[] = {
    {"OPEN", FORMULA_FLOAT, QF(fOpen), false},
    {"HIGH", FORMULA_FLOAT, QF(fHigh), false},
    {"LOW", FORMULA_FLOAT, QF(fLow), false},
    {"LAST", FORMULA_FLOAT, QF(fLast), false},
    {"BID", FORMULA_FLOAT, QF(fBid), false},
    {"ASK", FORMULA_FLOAT, QF(fAsk), false},
    {"BIDSIZE", FORMULA_FLOAT, QF(fBidsize), false},
    {"ASKSIZE", FORMULA_FLOAT, QF(fAsksize), false},
    {"PREVCLOSE", FORMULA_FLOAT, QF(fPrev), false},
    {"VOLUME", FORMULA_DOUBLE, QF(dCvol), false},
    {"LASTSIZE", FORMULA_FLOAT, QF(fLastsize), false},
    {"PREVVOLUME", FORMULA_DOUBLE, QF(dPrevVol), false},
    {"LASTREGULAR", FORMULA_FLOAT, QF(fLastRegular), false},
    {"PREVTRADE", FORMULA_FLOAT, QF(fPrevLast), false},
    {"EXPRESSASK", FORMULA_S8, QF(Expressask), false},
    {"EXPRESSBID", FORMULA_S8, QF(Expressbid), false},
    {"ORDERIMBALANCE", FORMULA_S8, QF(OrderInbalance), false},
    {"IOFINTEREST", FORMULA_S8, QF(IIndication), false},
    {"Vwapvolume", FORMULA_FLOAT, QF(fVwapSizexLast), false},
    {"Vwapshares", FORMULA_FLOAT, QF(fVwapSizeTotal), false},
    {"HIGH52WEEK", FORMULA_FLOAT, XF(f52WeekHigh), true},
    {"LOW52WEEK", FORMULA_FLOAT, XF(f52WeekLow), true},
    {"BETA", FORMULA_FLOAT, XF(fBeta), true},
    {"SHARESOUT", FORMULA_U32, XF(nSharesOut), true},
    {"EPS", FORMULA_FLOAT, XF(fEps), true},
    {"DIVDATE", FORMULA_U32, XF(fund1.nDivDate), true},
    {"XDIVDATE", FORMULA_U32, XF(nExDivDate), true},
    {"XDIVAMT", FORMULA_FLOAT, XF(fExDivAmount), true},
    {"YIELD", FORMULA_FLOAT, XF(fund1.fYield), true},
    {"DIVLASTAMT", FORMULA_FLOAT, XF(fund1.fDivLastAmount), true},
    {"YIELDESTIMATE", FORMULA_FLOAT, XF(fund1.fYieldEstimate), true},
    {"GROWTHRATE", FORMULA_FLOAT, XF(fund1.fGrowthRate), true},
    {"ASSETS", FORMULA_FLOAT, XF(fund1.fAssets), true},
    {"LIABILITIES", FORMULA_FLOAT, XF(fund1.fLiabilities), true},
    {"EPS1", FORMULA_FLOAT, XF(fund1.fEps1), true},
    {"EPS2", FORMULA_FLOAT, XF(fund1.fEps2), true},
    {"EPS3", FORMULA_FLOAT, XF(fund1.fEps3), true},
    {"EPS4", FORMULA_FLOAT, XF(fund1.fEps4), true},
    {"REV1", FORMULA_FLOAT, XF(fund1.fRev1), true},
    {"REV2", FORMULA_FLOAT, XF(fund1.fRev2), true},
    {"REV3", FORMULA_FLOAT, XF(fund1.fRev3), true},
    {"REV4", FORMULA_FLOAT, XF(fund1.fRev4), true},
    {"EXPDATE", FORMULA_U32, XF(nExpiration), true},
};
// This table has no end entry, unlike g_QuoteFieldKeys, so loops over it depend on this count.
const int g_nFormulaVariables = (int)(sizeof(g_FormulaVariables) / sizeof(g_FormulaVariables[0]));

#undef QF
#undef XF

// The match is exact and case-sensitive. The result points into the static table, so the caller
// must not free it.
const QuoteFieldKey* FindQuoteFieldKey(const char* pszKey)
{
    if (!pszKey) return nullptr;
    // The loop stops on the kind before comparing, so an empty key finds nothing rather than the
    // end entry, whose key is also empty.
    for (const QuoteFieldKey* k = g_QuoteFieldKeys; k->kind != QK_END; k++)
        if (strcmp(k->key, pszKey) == 0) return k;
    return nullptr;
}

// Depends on the numeric order of the kinds: a new kind numbered between QK_FLOAT4 and QK_TEXT is
// taken to read its field from tdQBufRec.
static bool ReadsQuoteRecord(int nKind)
{
    return (nKind >= QK_FLOAT4 && nKind <= QK_TEXT) || nKind == QK_FLOAT3 || nKind == QK_DOUBLE;
}
static bool ReadsExtRecord(int nKind) { return nKind >= QK_EXT_FLOAT2 && nKind <= QK_EXT_TEXT && nKind != 204; }

// Fills recordOffset for kinds that read one stored field and sets -1 for the others, such as a
// value computed from several fields. The offset is relative to whichever record the kind reads.
// Rendering uses field, not recordOffset, so it does not need this call first.
void SetQuoteKeyRecordOffsets()
{
    for (QuoteFieldKey* k = g_QuoteFieldKeys; k->kind != QK_END; k++)
        k->recordOffset = ReadsQuoteRecord(k->kind) || ReadsExtRecord(k->kind) ? (int32_t)k->field : -1;
}

template <typename T> static T At(const void* pRecord, uint32_t nField)
{
    T v;
    // Copying the bytes avoids alignment and aliasing trouble, for example where a price is read
    // as a float out of abCodeSlots.
    memcpy(&v, (const uint8_t*)pRecord + nField, sizeof(v));
    return v;
}

// A text field: at most the bytes left in its record.
static void CopyRecordText(char* pszOut, int cchOut, const void* pRecord, size_t cbRecord, uint32_t nField)
{
    const char* p = (const char*)pRecord + nField;
    // The subtraction is unsigned and would wrap for an offset past the record;
    // RenderQuoteFieldValue has ruled that out before it calls.
    size_t n = strnlen(p, cbRecord - nField);
    // Leaves room for the zero: with cchOut 8, a text of 12 characters is cut to 7. cchOut must be
    // at least 1.
    if (n > (size_t)cchOut - 1) n = (size_t)cchOut - 1;
    memcpy(pszOut, p, n);
    pszOut[n] = 0;
}

// Returns false for a missing entry, a bad index, a field outside its record or a kind it cannot
// render. In these cases a usable buffer is left holding an empty string, because it is cleared
// before the other checks.
bool RenderQuoteFieldValue(const QuoteFieldKey* k, int nIndex, char* pszOut, int cchOut)
{
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    if (!k || !IsSymbolIndex(nIndex)) return false;
    const tdQBufRec* q = &QBuf[nIndex];
    const tdQExtRec* x = &QExt[nIndex];
    bool bQuote = ReadsQuoteRecord(k->kind), bExt = ReadsExtRecord(k->kind);
    // Four bytes is the smallest read among these kinds; QK_DOUBLE checks for its eight bytes in
    // its own case. Kinds that read no single field pass by here, as their offset is unused.
    if ((bQuote && k->field + 4 > sizeof(tdQBufRec)) || (bExt && k->field + 4 > sizeof(tdQExtRec))) return false;
    size_t n = (size_t)cchOut;
    switch (k->kind) {
    case QK_FLOAT4: snprintf(pszOut, n, "%.4f", At<float>(q, k->field)); break;
    case QK_UNSIGNED: snprintf(pszOut, n, "%u", At<uint32_t>(q, k->field)); break;
    case QK_PRICE: FeedHost()->FormatPrice(pszOut, cchOut, At<float>(q, k->field), q->uiFormat); break;
    // Sizes pass format 0, while prices pass the symbol's own uiFormat.
    case QK_SIZE: FeedHost()->FormatPrice(pszOut, cchOut, At<float>(q, k->field), 0); break;
    case QK_TEXT: CopyRecordText(pszOut, cchOut, q, sizeof(*q), k->field); break;
    case QK_TIME: snprintf(pszOut, n, "%02d:%02d:%02d", q->t1.tm_hour, q->t1.tm_min, q->t1.tm_sec); break;
    case QK_VWAP:
        // Divides the two running totals, so 5000 over 100 gives 50. A zero total yields 0 instead
        // of a division by zero.
        FeedHost()->FormatPrice(pszOut, cchOut, q->fVwapSizeTotal != 0 ? q->fVwapSizexLast / q->fVwapSizeTotal : 0,
                                q->uiFormat);
        break;
    case QK_FLOAT3: snprintf(pszOut, n, "%.3f", At<float>(q, k->field)); break;
    case QK_DOUBLE:
        if (k->field + 8 > sizeof(tdQBufRec)) return false;
        snprintf(pszOut, n, "%f", At<double>(q, k->field));
        break;
    case QK_EXT_FLOAT2: snprintf(pszOut, n, "%.2f", At<float>(x, k->field)); break;
    case QK_EXT_FLOAT4: snprintf(pszOut, n, "%.4f", At<float>(x, k->field)); break;
    case QK_EXT_UNSIGNED: snprintf(pszOut, n, "%u", At<uint32_t>(x, k->field)); break;
    case QK_EXT_PRICE: FeedHost()->FormatPrice(pszOut, cchOut, At<float>(x, k->field), q->uiFormat); break;
    case QK_EXT_TEXT: CopyRecordText(pszOut, cchOut, x, sizeof(*x), k->field); break;
    // Uses the previous price, not the last one: fPrev 30 with fEps 2 gives 15.000000. Zero
    // earnings give 0.000000.
    case QK_PE_RATIO: snprintf(pszOut, n, "%f", x->fEps != 0 ? (double)q->fPrev / x->fEps : 0.0); break;
    default: return false;
    }
    return true;
}

// ---- formula variables ----

void ReleaseSymbolVariables(int nIndex)
{
    // Slot 0 is accepted here, as RebindAllSymbolVariables starts from it.
    if (!QBuf || nIndex < 0 || nIndex >= g_nSymbolCapacity) return;
    tdQBufRec* q = &QBuf[nIndex];
    if (q->pFormulaTable) FeedHost()->DeleteFormulaTable(q->pFormulaTable);
    // Clearing the pointer makes a second release harmless.
    q->pFormulaTable = nullptr;
}

// Rebuilds the symbol's formula table from nothing, so it can be called again after the slot's
// symbol or address changes.
void BindSymbolVariables(int nIndex)
{
    if (!QBuf || nIndex < 0 || nIndex >= g_nSymbolCapacity) return;
    // Releasing comes before the empty-symbol test, so a slot that has lost its symbol also loses
    // its old table, and a rebind does not leak one.
    ReleaseSymbolVariables(nIndex);
    tdQBufRec* q = &QBuf[nIndex];
    if (!q->szSymbol[0]) return;
    void* pTable = FeedHost()->NewFormulaTable();
    q->pFormulaTable = pTable;
    if (!pTable) return;
    char szSymbol[sizeof(q->szSymbol)];
    memcpy(szSymbol, q->szSymbol, sizeof(szSymbol));
    // Forces an end to the copy, since a symbol that fills the whole field would carry no zero.
    szSymbol[sizeof(szSymbol) - 1] = 0;
    for (int i = 0; i < g_nFormulaVariables; i++) {
        const FormulaVariable& v = g_FormulaVariables[i];
        // The address lies inside the live record, so the variable is tied to this slot of the
        // array and not to a copy of the value.
        void* pAddress = v.bExt ? (void*)((uint8_t*)&QExt[nIndex] + v.field) : (void*)((uint8_t*)q + v.field);
        char szName[64];
        // For symbol ABC the entry LAST becomes ABC.LAST. Names longer than 63 characters are cut.
        snprintf(szName, sizeof(szName), "%s.%s", szSymbol, v.pszName);
        // Each variable is added twice with the same address: under its short name in the symbol's
        // own table, and under the qualified name with a null table.
        FeedHost()->AddFormulaVariable(pTable, v.pszName, v.nType, pAddress);
        FeedHost()->AddFormulaVariable(nullptr, szName, v.nType, pAddress);
    }
}

// Needed after QBuf or QExt is reallocated, because the addresses given out earlier point into the
// old arrays.
void RebindAllSymbolVariables()
{
    if (!g_bFormulaSupport || !QBuf) return;
    for (int i = 0; i < g_nSymbolCapacity; i++) BindSymbolVariables(i);
}
