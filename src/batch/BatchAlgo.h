// Algorithm parameter texts of batch rows: KEY=value pairs, each ended by a bar.
// Dependency rule: the order records and algorithm type tables; no window headers.
#ifndef KD_BATCH_BATCHALGO_H
#define KD_BATCH_BATCHALGO_H

#include <stdint.h>

struct tdOrderExtRec;

enum { ALGO_TEXT_CHARS = 1024 };   // an algo text with its terminator

struct AlgoSummary {
    char szStrategy[26];
    int32_t nStrategy;      // -1 without STRATEGY
    int32_t nMode;
    char szUrgency[32];
    int32_t nEffTime;       // hhmm; 0 for now or none
    int32_t nExpTime;       // hhmm, minutes with the duration flag, 0 for the close or none
    int32_t nPartRate;      // -1 when absent
    int32_t nDuration;      // 0/1
    int32_t nStartNow;      // 0/1
    int32_t nClose;         // 0/1
};

// The broker's configuration values the converters use.
struct AlgoBrokerConfig {
    const char* pszTagRouteCode;    // "_TYPE=" value of the tag form
    const char* pszNamedRoute;      // the route whose files use the name form
    const char* apszTagBrands[5];   // tag-form strategies 1, 7, 11, 12, 48
    const char* apszNameBrands[3];  // name-form strategies 11, 12, 13
    const char* apszUrgencyKeys[2]; // name-form urgency keys of strategies 11 and 12
    const char* pszUrgencyBrand;    // 6424's value 4, and strategy 12's urgency value 2
    const char* pszCrossingVenue;   // the direct venue at position 5
};
extern AlgoBrokerConfig g_AlgoBroker;

// Builds the text of a record for the route (an empty text for no record); out holds
// ALGO_TEXT_CHARS.
void BuildAlgoString(const tdOrderExtRec* pRec, char* pszOut, const char* pszRoute);
// 0, or 32 without STRATEGY and/or 16 without PARTRATE; 128 without a record.
int ParseAlgoString(AlgoSummary* pOut, const tdOrderExtRec* pRec);
// Appends one pair to the text (ALGO_TEXT_CHARS); 1 when added, 0 when not.
int AddAlgoParamTagged(char* pszText, const char* pszKey, const char* pszValue);
int AddAlgoParamNamed(char* pszText, const char* pszKey, const char* pszValue);
// 0 found; 1 value too long; 2 empty key; 3 no memory; 4 item without '='; 5 not found.
int GetAlgoParamText(const char* pszKey, const char* pszText, const char** ppOut);
// As above, read as an integer (-1 on failure); 6 no text, 7 no key, 10 no output.
int GetAlgoParamInt(const char* pszKey, const char* pszText, int* pnOut);
// "Desk" for a desk route, else the layout's display text of the strategy value; 1 when
// written.
int GetBatchStrategyLabel(tdOrderExtRec* pRec, char* pszLabel, int cchLabel, int nStrategy);

#endif
