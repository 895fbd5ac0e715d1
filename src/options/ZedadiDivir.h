// The older spread ticket's data: the record the Option Analysis window opens a new ticket with
// and the window data of one ticket, which also serves the spread cancel/replace paths of the
// order pages without a window.
// Dependency rule: the spread order record, the order form, the order page rows, the trade
// defaults record.
#ifndef KD_OPTIONS_ZEDADIDIVIR_H
#define KD_OPTIONS_ZEDADIDIVIR_H

#include <stdint.h>

#include "options/OptionRows.h"
#include "options/SpreadOrderTemplate.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"

struct TradeDefaults;

// What the Option Analysis window hands a new ticket: the underlying, which table the row was
// picked from (0 calls, 1 strikes, 2 puts; -1 no row) and the three tables' rows at that place.
struct SpreadTktSource {
    char szSymbol[32];
    int32_t nSourceKind;
    tdOptionRow Row1;           // the call table's row
    tdOptionRow Row2;           // the put table's row
    tdStrikeRow Row3;           // the strike table's row
};

enum { SPREAD_KEY_CHARS = 672 };

struct ZedadiDivirData {
    int16_t nKind;              // SPREAD_TKT_*
    int32_t nSourceKind;        // a kind-0 ticket's source
    tdOptionRow Row1, Row2;
    tdStrikeRow Row3;
    SpreadOrderEntry SpreadEntry; // a kind-3 ticket's spread
    const char* pszParentOrderNo; // a kind-3 ticket's parent order number, as the record store holds it
    char szSymbol[32];          // the ticket's underlying
    SpreadOrderTemplate Order;
    char szQuantity[12];        // the last normalised quantity text
    int32_t bInitialised;
    int32_t nTemplateFlag;      // 3 while the legs shown are a template's
    int32_t nZeroState;         // net price zero state
    // Quote caches of the underlying (99999 none yet).
    float fOpen, fBid, fBidTick, fHigh, fAsk, fLow, fClose, fLast, fLastTick, fChange, fPctChange;
    double dVolume;
    float fLastSize, fShownLast, fShownPrev, fVwap, fVwapSizexLast, fVwapSize;
    char szExchange[32];
    // Leg quote caches (-1 none) and first-update flags.
    float afLegBid[SPREAD_MAX_LEGS], afLegAsk[SPREAD_MAX_LEGS];
    char aszLegSymbols[SPREAD_MAX_LEGS][32];
    uint8_t abFirstBid[SPREAD_MAX_LEGS], abFirstAsk[SPREAD_MAX_LEGS];
    tdOrderFormRec Form;        // filled from the ticket before the order is sent
    PENDINGREC1 Pending;        // a kind-1 ticket's row
    char szPendingTemplate[64]; // a kind-1 ticket's template name
    TradeDefaults* pDefaults;   // the ticket's own ("ZedadiDivirDefaults.def"), owned by the window
    uint8_t bOptFlags;          // 0x40 join bid/ask
    char szSpreadKey[SPREAD_KEY_CHARS];
    char szComplexId[64];
    int32_t bNewKey;            // the key is not in "SpreadOrder.dat" yet
    int32_t nUnderIndex;
};

#endif
