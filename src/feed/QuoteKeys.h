// Names of a symbol's quote values: the quote field key table that the DDE server reads and
// renders by kind, and the formula variables bound to each symbol's record fields.
// Dependency rule: the C runtime and the feed's own headers; formula tables and price texts
// come through IFeedHost.
#ifndef KD_FEED_QUOTEKEYS_H
#define KD_FEED_QUOTEKEYS_H

#include <stddef.h>
#include <stdint.h>

struct QuoteFieldKey {
    char key[32];          // upper case; empty in the entry that ends the table
    int32_t kind;          // QK_*; 0 ends the table
    uint32_t field;        // position of the field in its record (0 for computed kinds)
    int32_t recordOffset;  // set once by SetQuoteKeyRecordOffsets; -1 for computed kinds
};
static_assert(sizeof(QuoteFieldKey) == 44, "QuoteFieldKey");
static_assert(offsetof(QuoteFieldKey, kind) == 32, "QuoteFieldKey.kind");
static_assert(offsetof(QuoteFieldKey, field) == 36, "QuoteFieldKey.field");
static_assert(offsetof(QuoteFieldKey, recordOffset) == 40, "QuoteFieldKey.recordOffset");

enum {
    QK_END = 0,
    QK_FLOAT4 = 101,     // quote, float, "%.4f"
    QK_UNSIGNED = 102,   // quote, unsigned, "%u"
    QK_PRICE = 103,      // quote, float, the symbol's price format
    QK_SIZE = 104,       // quote, float, price format 0
    QK_TEXT = 105,       // quote, text
    QK_TIME = 106,       // the quote time of t1
    QK_VWAP = 107,       // fVwapSizexLast / fVwapSizeTotal in the price format
    QK_FLOAT3 = 108,     // quote, float, "%.3f"
    QK_DOUBLE = 109,     // quote, double, "%f"
    QK_EXT_FLOAT2 = 200, // extended, float, "%.2f"
    QK_EXT_FLOAT4 = 201, // extended, float, "%.4f"
    QK_EXT_UNSIGNED = 202,
    QK_EXT_PRICE = 203,
    QK_EXT_TEXT = 205,
    QK_PE_RATIO = 300    // fPrev / EPS, 0 when the EPS is 0
};

// The key table, ended by an entry of kind 0.
extern QuoteFieldKey g_QuoteFieldKeys[];
// The first entry whose key matches (exactly), or null.
const QuoteFieldKey* FindQuoteFieldKey(const char* pszKey);
// Writes each key's record offset: the field's position within its record for the kinds that
// read one, else -1. The DDE server calls it once when it starts.
void SetQuoteKeyRecordOffsets();
// A symbol's value of a key as the DDE server shows it; false (and "") for a bad index or kind.
bool RenderQuoteFieldValue(const QuoteFieldKey* pKey, int nIndex, char* pszOut, int cchOut);

// ---- formula variables ----
// Formula support: symbols bind their variables only while it is on (on by default).
extern bool g_bFormulaSupport;
void BindSymbolVariables(int nIndex);
void ReleaseSymbolVariables(int nIndex);  // deletes the symbol's table
// After the record tables grew: every slot's table is deleted and bound again.
void RebindAllSymbolVariables();

// One formula variable of a symbol, for those who list them.
struct FormulaVariable {
    const char* pszName;
    int nType;       // FORMULA_*
    uint32_t field;  // position in the quote record, or in the extended record when bExt
    bool bExt;
};
extern const FormulaVariable g_FormulaVariables[];
extern const int g_nFormulaVariables;

#endif
