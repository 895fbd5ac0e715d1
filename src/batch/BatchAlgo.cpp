// Algorithm parameter texts of batch rows: building a text from a row's record, reading one
// back into a summary, turning a batch file's column into pairs, and the look-ups.
#include "batch/BatchAlgo.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "batch/BatchOrder.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/TradeRecords.h"

// The values are matched to the fields by position, so they must follow the order of the struct's
// declaration. The brand names are what the look-up tables below compare with: the five tagged
// ones stand for strategies 1, 7, 11, 12 and 48, the three named ones for 11, 12 and 13. K-Block
// is therefore 48 in a tagged text and 13 in a named one.
AlgoBrokerConfig g_AlgoBroker = {
    "KALGO", "KALGO2", {"K-Sniper", "K-Dark", "K-Blend", "K-Float", "K-Block"}, {"K-Blend", "K-Float", "K-Block"},
    {"KBLENDURGENCY", "KFLOATURGENCY"}, "K-Urgent", "KXNG"};

// These three accessors divide the record's byte array ab65: the state at 0, the route at 1 to 8,
// the symbol at 9 to 28. A route with its terminator must fit 8 bytes, or it runs into the symbol.
// The record pointer must not be null.
uint8_t& BatchExtState(tdOrderExtRec* p) { return p->ab65[0]; }
char* BatchExtRoute(tdOrderExtRec* p) { return reinterpret_cast<char*>(&p->ab65[1]); }   // 8 bytes
char* BatchExtSymbol(tdOrderExtRec* p) { return reinterpret_cast<char*>(&p->ab65[9]); }  // 20 bytes

namespace {

// Turns the row's mode into the text's MODE code: 0 becomes 1, 5 becomes 0, 10 becomes 2, and any
// other value becomes 1.
int MapMode(int nMode) { return nMode == 0 ? 1 : nMode == 5 ? 0 : nMode == 10 ? 2 : 1; }

// Appends formatted text at the terminator. The buffer must hold ALGO_TEXT_CHARS and already be
// terminated; text that does not fit is cut off. Formats may use fewer than two numbers, since
// printf ignores surplus arguments; this is why fixed texts are passed with a 0.
void Cat(char* pszOut, const char* pszFormat, int a, int b = 0)
{
    size_t n = strlen(pszOut);
    snprintf(pszOut + n, ALGO_TEXT_CHARS - n, pszFormat, a, b);
}

// One row of a look-up table; a row with a null name ends the table.
struct NameValue {
    const char* pszName;
    int nValue;
};

// The comparison is case-sensitive, and -1 means not found. An empty name is passed over, so a
// blank brand matches nothing, while a null brand would end the table at its row and hide the
// names after it.
int Lookup(const NameValue* p, const char* pszName)
{
    for (; p->pszName; ++p)
        if (p->pszName[0] && strcmp(p->pszName, pszName) == 0) return p->nValue;
    return -1;
}

// The value of the key as the text gives it after '=' of the first item holding the key.
thread_local char t_szValue[ALGO_TEXT_CHARS];

bool Contains(const char* pszText, const char* pszPart) { return strstr(pszText, pszPart) != nullptr; }

// Returns 1 when the pair was added and 0 when it was not, in which case the text is unchanged.
// The bar goes before a pair, not after it, so the last item of the text has none.
int AppendPair(char* pszText, const char* pszKey, const char* pszValue)
{
    char sz[ALGO_TEXT_CHARS];
    size_t n = strlen(pszText);
    // snprintf returns the length the pair needs even when sz is too small, so the length test
    // below also catches a pair that was cut off here.
    int m = n ? snprintf(sz, sizeof sz, "|%s=%s", pszKey, pszValue) : snprintf(sz, sizeof sz, "%s=%s", pszKey, pszValue);
    // A pair that would not fit the text is not added.
    if (m < 0 || n + (size_t)m >= ALGO_TEXT_CHARS) return 0;
    memcpy(pszText + n, sz, (size_t)m + 1);
    return 1;
}

// "1|<tag>=hh:mm" with a leading zero for a one-digit hour; NOW/CLOSE by the word.
void TimePair(char* pszOut, size_t cch, const char* pszTag, const char* pszValue, const char* pszWord)
{
    if (strcasecmp(pszValue, pszWord) == 0) snprintf(pszOut, cch, "1|%s=%s", pszTag, pszWord);
    else if (pszValue[0] && pszValue[1] == ':') snprintf(pszOut, cch, "1|%s=0%s", pszTag, pszValue);
    else snprintf(pszOut, cch, "1|%s=%s", pszTag, pszValue);
}

// Reads a clock time as a plain number: "09:30" becomes "0930" and then 930, as atoi reads decimal
// despite the leading zero. This is the form in which the record holds its times.
int NumberWithoutColons(const char* psz)
{
    char sz[32];
    size_t k = 0;
    for (; *psz && k + 1 < sizeof sz; ++psz)
        if (*psz != ':') sz[k++] = *psz;
    sz[k] = 0;
    return atoi(sz);
}

} // namespace

// Writes the record's settings as items that each end with a bar. An untagged example: strategy 2,
// mode 10, start 945, end 1600, rate 15 and no duration code give
// STARTTIME=1|ENDTIME=1|DURATION=0|STRATEGY=2|MODE=2|EFFTIME=09:45|EXPTIME=Close|PARTRATE=15|. The
// output buffer must hold ALGO_TEXT_CHARS; a null record leaves it empty.
void BuildAlgoString(const tdOrderExtRec* p, char* pszOut, const char* pszRoute)
{
    pszOut[0] = 0;
    if (!p) return;
    bool bTag = GetAlgoType(pszRoute ? pszRoute : "") == 8;
    // The body is built before the head, because the head's start and end flags are known only
    // once the times below have been examined.
    char body[ALGO_TEXT_CHARS] = "";
    Cat(body, "STRATEGY=%d|", p->bStrategy);
    Cat(body, "MODE=%d|", MapMode(p->bMode));
    int nStart = 0, nEnd = 0;
    int e = p->nStartTime;
    // A start of 930 is sent as the word Now, not as a time. Zero means no time was set, and then
    // the option bit decides whether a start is written at all.
    if (e != 0 && e != 930) {
        Cat(body, bTag ? "6412_1=1|6168=%02d:%02d|" : "EFFTIME=%02d:%02d|", e / 100, e % 100);
        nStart = 1;
    } else if (e == 930) {
        Cat(body, bTag ? "6412_1=1|6168=Now|" : "EFFTIME=Now|", 0);
        nStart = 1;
    } else if (p->bOptionBits & ORDER_EXT_OPT_STARTS_NOW) {
        Cat(body, bTag ? "6412_1=1|168=Now|" : "EFFTIME=Now|", 0);
        nStart = 1;
    }
    int x = p->nEndTime;
    // 1600 is always sent as Close; the option bit counts only when no end time is set.
    if (x == 1600 || (x == 0 && (p->bOptionBits & ORDER_EXT_OPT_ENDS_AT_CLOSE))) {
        Cat(body, "EXPTIME=Close|", 0);
        nEnd = 1;
    } else if (x != 0) {
        // With a duration code the end value goes out as a bare number; without one, 1545 is split
        // into 15:45.
        if (p->nDurationCode) Cat(body, "EXPTIME=%d|", x);
        else Cat(body, "EXPTIME=%02d:%02d|", x / 100, x % 100);
        nEnd = 1;
    }
    if (p->nAlgoInt > 0) Cat(body, "PARTRATE=%d|", p->nAlgoInt);
    char head[64];
    snprintf(head, sizeof head, "STARTTIME=%d|ENDTIME=%d|", nStart, nEnd);
    if (bTag) {
        snprintf(pszOut, ALGO_TEXT_CHARS, "%s%s_TYPE=%s|_VERSION=11.0|", head, body, g_AlgoBroker.pszTagRouteCode);
    } else {
        snprintf(pszOut, ALGO_TEXT_CHARS, "%sDURATION=%c|%s", head, p->nDurationCode ? '1' : '0', body);
    }
}

// Fills the summary from the algorithm text if the record has one, otherwise from the record's own
// fields. Returns 0, or 128 for a null record with the summary untouched; for a text, 32 is set
// when STRATEGY cannot be read and 16 when PARTRATE cannot, and the rest is still filled in.
int ParseAlgoString(AlgoSummary* s, const tdOrderExtRec* p)
{
    if (!p) return 128;
    memset(s, 0, sizeof *s);
    // Strategy and rate start at -1 so that a missing value differs from a zero; this must come
    // after the memset.
    s->nStrategy = -1;
    s->nPartRate = -1;
    if (!p->pszAlgoText) {
        s->nStrategy = p->bStrategy;
        // Here the mode stays the row's raw code, and only the urgency name uses the mapped one. A
        // text already holds the mapped code, so mode 10 shows as 10 on this path and as 2 when
        // read from a text.
        s->nMode = p->bMode;
        s->nEffTime = p->nStartTime;
        s->nExpTime = p->nEndTime;
        s->nPartRate = p->nAlgoInt;
        s->nStartNow = (p->bOptionBits >> 3) & 1;
        s->nClose = (p->bOptionBits >> 2) & 1;
        if (p->nDurationCode > 0) s->nDuration = 1;
        // A code above 1 replaces the expiry value: code 30 gives 30, while code 1 keeps the end
        // time.
        if (p->nDurationCode > 1) s->nExpTime = p->nDurationCode;
        snprintf(s->szStrategy, sizeof s->szStrategy, "%s", GetAlgoStrategyName(p->bStrategy));
        snprintf(s->szUrgency, sizeof s->szUrgency, "%s", GetUrgencyName(MapMode(p->bMode)));
        return 0;
    }
    const char* t = p->pszAlgoText;
    const char* v = nullptr;
    int nResult = 0;
    // Without STRATEGY the name stays empty (decided: no readable name).
    if (GetAlgoParamText("STRATEGY", t, &v) == 0) {
        s->nStrategy = atoi(v);
        snprintf(s->szStrategy, sizeof s->szStrategy, "%s", GetAlgoStrategyName(s->nStrategy));
    } else {
        nResult |= 32;
    }
    // A text without MODE counts as mode 1 and sets no result bit.
    int nMode = 1;
    if (GetAlgoParamText("MODE", t, &v) == 0) nMode = atoi(v);
    s->nMode = nMode;
    snprintf(s->szUrgency, sizeof s->szUrgency, "%s", GetUrgencyName(nMode));
    if (GetAlgoParamText("EFFTIME", t, &v) == 0) {
        if (strcasecmp(v, "NOW") == 0) s->nStartNow = 1;
        else s->nEffTime = NumberWithoutColons(v);
    }
    // DURATION has to be read before EXPTIME, since it decides whether the value is a bare number
    // or a clock time.
    if (GetAlgoParamText("DURATION", t, &v) == 0 && atoi(v) != 0) s->nDuration = 1;
    if (GetAlgoParamText("EXPTIME", t, &v) == 0) {
        if (strcasecmp(v, "CLOSE") == 0) s->nClose = 1;
        else s->nExpTime = s->nDuration ? atoi(v) : NumberWithoutColons(v);
    }
    if (GetAlgoParamText("PARTRATE", t, &v) == 0) s->nPartRate = atoi(v);
    else nResult |= 16;
    return nResult;
}

// Appends one setting in the tagged form, changing display names into codes and sometimes the key
// as well. Returns 0 and leaves the text alone for empty input, an unknown name or a full text.
// STRATEGY must be added first, because later keys look for it in the text.
int AddAlgoParamTagged(char* pszText, const char* pszKey, const char* pszValue)
{
    if (!pszText || !pszKey || !*pszKey || !pszValue || !*pszValue) return 0;
    const AlgoBrokerConfig& c = g_AlgoBroker;
    char key[64], val[ALGO_TEXT_CHARS];
    snprintf(key, sizeof key, "%s", pszKey);
    snprintf(val, sizeof val, "%s", pszValue);
    if (strcmp(pszKey, "STRATEGY") == 0) {
        const NameValue t[] = {{c.apszTagBrands[0], 1}, {"VWAP", 2}, {"POV", 3}, {"I/S", 4}, {"TWAP", 5}, {"PLYN", 6},
                               {c.apszTagBrands[1], 7}, {"Smart DMA", 9}, {c.apszTagBrands[2], 11},
                               {c.apszTagBrands[3], 12}, {"IS", 4}, {c.apszTagBrands[4], 48}, {nullptr, 0}};
        int n = Lookup(t, pszValue);
        if (n < 0) return 0;
        snprintf(val, sizeof val, "%d", n);
    } else if (strcmp(pszKey, "STARTTIME") == 0) {
        // The value carries a second item with it: "9:30" gives STARTTIME=1|6168=09:30.
        TimePair(val, sizeof val, "6168", pszValue, "NOW");
    } else if (strcmp(pszKey, "ENDTIME") == 0) {
        TimePair(val, sizeof val, "126", pszValue, "CLOSE");
    } else if (strcmp(pszKey, "6408") == 0) {
        int n;
        // The pattern includes the closing bar, so the strategy is recognised only when another
        // item follows it. Each strategy has its own names, and some send the choice under another
        // key.
        if (Contains(pszText, "STRATEGY=7|")) {
            const NameValue t[] = {{"Passive", 0}, {"Active", 1}, {"Aggressive", 2}, {nullptr, 0}};
            snprintf(key, sizeof key, "6470");
            n = Lookup(t, pszValue);
        } else if (Contains(pszText, "STRATEGY=6|")) {
            const NameValue t[] = {{"Start Earlier", 0}, {"Standard", 1}, {"Start Later", 2}, {nullptr, 0}};
            snprintf(key, sizeof key, "6408_1");
            n = Lookup(t, pszValue);
        } else if (Contains(pszText, "STRATEGY=11|") || Contains(pszText, "STRATEGY=12|")) {
            const NameValue t[] = {{"Passive", 0}, {"Neutral", 1}, {"Aggressive", 2}, {nullptr, 0}};
            snprintf(key, sizeof key, "6470_1");
            n = Lookup(t, pszValue);
        } else {
            const NameValue t[] = {{"Low", 0}, {"Medium", 1}, {"High", 2}, {nullptr, 0}};
            n = Lookup(t, pszValue);
        }
        if (n < 0) return 0;
        snprintf(val, sizeof val, "%d", n);
    } else if (!strcmp(pszKey, "6442") || !strcmp(pszKey, "6424") || !strcmp(pszKey, "6493_2") ||
               !strcmp(pszKey, "ICEBERG")) {
        const NameValue t6442[] = {{"BID", 1}, {"ASK", 2}, {"MID", 3}, {nullptr, 0}};
        const NameValue t6424[] = {{"Low", 1}, {"Med", 2}, {"High", 3}, {c.pszUrgencyBrand, 4}, {nullptr, 0}};
        const NameValue t6493[] = {{"Shares", 1}, {"Pct", 2}, {nullptr, 0}};
        const NameValue tIce[] = {{"Smart", 1}, {"No Post", 2}, {"Custom", 3}, {nullptr, 0}};
        // ICEBERG is the case left over, so a key added to the condition above needs its own table
        // choice here too.
        const NameValue* t = !strcmp(pszKey, "6442") ? t6442 : !strcmp(pszKey, "6424") ? t6424
                           : !strcmp(pszKey, "6493_2") ? t6493 : tIce;
        int n = Lookup(t, pszValue);
        if (n < 0) return 0;
        snprintf(val, sizeof val, "%d", n);
    } else if (strcmp(pszKey, "algo81") == 0) {
        if (strcmp(pszValue, "Y") && strcmp(pszValue, "y")) return 0;
        snprintf(key, sizeof key, "81");
        snprintf(val, sizeof val, "1");
    } else if (strcasecmp(pszValue, "Y") == 0) {
        snprintf(val, sizeof val, "1");
    }
    char* end = nullptr;
    // The key counts as a number only if strtol reads it to its end; "6493_2" stops at the
    // underscore and is left as it is.
    long nKey = strtol(key, &end, 10);
    // Keys 6439 to 6442 need the crossing item ahead of them, once per text: the first 6442 with
    // BID becomes CROSSINGPARAMETERS=1|6442=1, a later one only its own pair.
    if (end && *end == 0 && nKey >= 6439 && nKey <= 6442 && !Contains(pszText, "STRATEGY=7") &&
        !Contains(pszText, "CROSSINGPARAMETERS=1"))
        snprintf(key, sizeof key, "%s|%d", "CROSSINGPARAMETERS=1", (int)nKey);
    return AppendPair(pszText, key, val);
}

// The counterpart of AddAlgoParamTagged for texts with named keys, with the same results and the
// same need for STRATEGY first. The codes differ between the two, so their tables cannot be
// shared: BID is 1 under the tagged 6442 but 2 under PEGTO.
int AddAlgoParamNamed(char* pszText, const char* pszKey, const char* pszValue)
{
    if (!pszText || !pszKey || !*pszKey || !pszValue || !*pszValue) return 0;
    const AlgoBrokerConfig& c = g_AlgoBroker;
    char key[64], val[ALGO_TEXT_CHARS];
    snprintf(key, sizeof key, "%s", pszKey);
    snprintf(val, sizeof val, "%s", pszValue);
    int n = -2;   // -2: the value passes as it is
    if (strcmp(pszKey, "STRATEGY") == 0) {
        const NameValue t[] = {{"VWAP", 1}, {"POV", 3}, {"IS", 4}, {"TWAP", 5}, {"PLYN", 6}, {"SMA", 9},
                               {c.apszNameBrands[0], 11}, {c.apszNameBrands[1], 12}, {c.apszNameBrands[2], 13},
                               {"Custom 1", 15}, {"Custom 2", 16}, {"Custom 3", 17}, {"Custom 4", 18}, {nullptr, 0}};
        n = Lookup(t, pszValue);
    } else if (strcmp(pszKey, "STARTTIME") == 0) {
        TimePair(val, sizeof val, "EFFECTIVETIME", pszValue, "NOW");
    } else if (strcmp(pszKey, "ENDTIME") == 0) {
        TimePair(val, sizeof val, "EXPIRETIME", pszValue, "CLOSE");
    } else if (strcmp(pszKey, "URGENCY") == 0) {
        // These patterns have no closing bar, so a strategy at the end of the text is found too.
        // They match by prefix, which works because no other code in the table above begins with
        // 6, 11, 12 or 13.
        if (Contains(pszText, "STRATEGY=6")) {
            const NameValue t[] = {{"Start Time", 0}, {"Standard", 1}, {"Start Later", 2}, {nullptr, 0}};
            snprintf(key, sizeof key, "PLYNURGENCY");
            n = Lookup(t, pszValue);
        } else if (Contains(pszText, "STRATEGY=11")) {
            const NameValue t[] = {{"Low", 0}, {"Low/Med", 1}, {"Medium", 2}, {"Med/High", 3}, {"High", 4}, {nullptr, 0}};
            // The key comes from the broker settings: after STRATEGY=11, "Med/High" is added as
            // KBLENDURGENCY=3.
            snprintf(key, sizeof key, "%s", c.apszUrgencyKeys[0]);
            n = Lookup(t, pszValue);
        } else if (Contains(pszText, "STRATEGY=12")) {
            const NameValue t[] = {{"Low", 0}, {"Medium", 1}, {c.pszUrgencyBrand, 2}, {nullptr, 0}};
            snprintf(key, sizeof key, "%s", c.apszUrgencyKeys[1]);
            n = Lookup(t, pszValue);
        } else if (Contains(pszText, "STRATEGY=13")) {
            const NameValue t[] = {{"Block", 0}, {"Standard", 1}, {"Targeted", 2}, {nullptr, 0}};
            snprintf(key, sizeof key, "BLOCKURGENCY");
            n = Lookup(t, pszValue);
        } else {
            const NameValue t[] = {{"Low", 0}, {"Medium", 1}, {"High", 2}, {nullptr, 0}};
            n = Lookup(t, pszValue);
        }
    } else if (strcmp(pszKey, "SCALING") == 0) {
        const NameValue t[] = {{"Momentum", 1}, {"Neutral", 2}, {"Reversion", 3}, {nullptr, 0}};
        n = Lookup(t, pszValue);
    } else if (strcmp(pszKey, "DIRECTVENUE") == 0) {
        const NameValue t[] = {{"AMEX", 1}, {"ARCA", 2}, {"BATS", 3}, {"BIDS", 4}, {c.pszCrossingVenue, 5},
                               {"CBSX", 6}, {"CHX", 7}, {"EDGA", 8}, {"EDGX", 9}, {"INCA", 10}, {"XISE", 11},
                               {"EBXL", 12}, {"INET", 13}, {"NQBX", 14}, {"NSX", 15}, {"NYSE", 16}, {"PHLX", 17},
                               {"TSX", 18}, {"CHIX", 19}, {"ALPH", 20}, {"PURE", 21}, {"BOVESPA", 22}, {nullptr, 0}};
        n = Lookup(t, pszValue);
    } else if (strcmp(pszKey, "PEGTO") == 0) {
        const NameValue t[] = {{"MID", 1}, {"BID", 2}, {"OFFER", 3}, {"NEAR", 4}, {"FAR", 5}, {nullptr, 0}};
        n = Lookup(t, pszValue);
    } else if (strcmp(pszKey, "ALLOWPOST") == 0) {
        const NameValue t[] = {{"Yes", 1}, {"No", 2}, {nullptr, 0}};
        n = Lookup(t, pszValue);
    } else if (strcasecmp(pszValue, "Y") == 0) {
        snprintf(val, sizeof val, "1");
    }
    // Only a failed look-up gives -1. The time keys and unlisted keys leave n at -2, so the text
    // already in val is kept.
    if (n == -1) return 0;
    if (n >= 0) snprintf(val, sizeof val, "%d", n);
    return AppendPair(pszText, key, val);
}

// Returns 0 when found, 1 for a value too long, 2 for no key, 3 for no memory, 4 for an item
// without '=', and 5 for no such item or no text. The result points into a buffer of the calling
// thread that the next call clears, so use or copy it first, and never pass it back as the text.
// Asking for "TIME" would find STARTTIME, so give the full key.
int GetAlgoParamText(const char* pszKey, const char* pszText, const char** ppOut)
{
    if (ppOut) *ppOut = t_szValue;
    t_szValue[0] = 0;
    if (!pszKey || !*pszKey) return 2;
    if (!pszText) return 5;
    // The first item that holds the key anywhere in it is taken, as the server's own readers do.
    const char* p = pszText;
    while (*p) {
        const char* bar = strchr(p, '|');
        size_t n = bar ? (size_t)(bar - p) : strlen(p);
        // The item is copied out so that the search for the key cannot run on into the following
        // items.
        char* item = static_cast<char*>(malloc(n + 1));
        if (!item) return 3;
        memcpy(item, p, n);
        item[n] = 0;
        if (strstr(item, pszKey)) {
            const char* eq = strchr(item, '=');
            int r = 0;
            if (!eq) r = 4;
            else if (strlen(eq + 1) >= ALGO_TEXT_CHARS) r = 1;
            else snprintf(t_szValue, sizeof t_szValue, "%s", eq + 1);
            // The value must be copied before this, since eq points into the item.
            free(item);
            return r;
        }
        free(item);
        if (!bar) break;
        p = bar + 1;
    }
    return 5;
}

// Adds its own codes 10, 6 and 7 for a missing output, text or key, and otherwise passes on those
// of GetAlgoParamText. The output is -1 on failure; a value that is not a number gives 0 with a
// successful result.
int GetAlgoParamInt(const char* pszKey, const char* pszText, int* pnOut)
{
    if (!pnOut) return 10;
    *pnOut = -1;
    if (!pszText) return 6;
    if (!pszKey) return 7;
    const char* v = nullptr;
    int r = GetAlgoParamText(pszKey, pszText, &v);
    if (r == 0) *pnOut = atoi(v);
    return r;
}

int GetBatchStrategyLabel(tdOrderExtRec* p, char* pszLabel, int cchLabel, int nStrategy)
{
    if (!pszLabel || cchLabel <= 0) return 0;
    pszLabel[0] = 0;
    if (!p) return 0;
    const char* pszRoute = BatchExtRoute(p);
    // A desk route takes precedence over any strategy, whether passed in or held in the text.
    if (IsBatchDeskRoute(pszRoute, nullptr)) {
        snprintf(pszLabel, (size_t)cchLabel, "Desk");
        return 1;
    }
    if (nStrategy <= 0) {
        // A strategy of zero or less means take it from the text. A record without a text gives no
        // label here, as the record's own strategy field is not consulted.
        if (GetAlgoParamInt("STRATEGY", p->pszAlgoText, &nStrategy) != 0) return 0;
    }
    char sz[16];
    snprintf(sz, sizeof sz, "%d", nStrategy);
    if (DlxValueDisplayText("STRATEGY", sz, pszLabel, cchLabel, nullptr, 0, false) == 1) return 1;
    // Without its layout the strategy's own name.
    snprintf(pszLabel, (size_t)cchLabel, "%s", GetAlgoStrategyName(nStrategy));
    return pszLabel[0] ? 1 : 0;
}
