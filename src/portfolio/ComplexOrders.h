// Complex (multi-leg) orders: the legs linked to their parent in the record store, the spread
// order list of the user's own spreads, the parent's master-leg text (one description per leg)
// once every leg is known, and the common part of the pending and order rows.
// Dependency rule: includes <windows.h>, the record store's and the order records' headers;
// never frame headers.
#ifndef KD_PORTFOLIO_COMPLEXORDERS_H
#define KD_PORTFOLIO_COMPLEXORDERS_H

#include <stdint.h>

#include "KdfApi.h"
#include "orders/TradeRecords.h"

struct PENDINGREC1;
struct tdOrderRowCommon;

// A pair order's fields from its algorithm text: PairID= (27 characters) as Parent Order ID,
// StartTime= and EndTime= (HHMM, four characters) as Start Time and Exp Time/Dur.
void ApplyPairAlgoFields(const char* pszAlgo, tdOrderRowCommon* pRow);
// For every complex trade record (byte 551 bit 0x10): keeps the spread order list, names the
// parent and complex order numbers in the record and links a leg to its parent; builds the
// parent's master-leg text when every leg is known. Always 0.
int BuildPosiComplex(const tdBigTradeRec* pTrade, int nUnused, KDF_ORDER_REC* pOrder);
// Builds and stores the master-leg text of a parent whose legs are all in the store, writes the
// parent and publishes its order event. Nothing for a symbol without "_N".
void BuildMaserLeg(KDF_ORDER_REC* pParent);
// The feed watcher hung on a leg's option symbol until the option's data has arrived.
int __cdecl OnChildOrderRec(intptr_t nUser, int nEvent, int nLegOrderId, int nSymbolIndex);
// Fills the first 276 bytes (the common columns) of a pending or order row; 0, or -1 when a
// leg's parent or a parent's first leg is missing.
int BuildPendingCommon(const KDF_ORDER_REC* pOrder, PENDINGREC1* pRow);
// An order's leaves not yet working: its shares less what executed, what works and what its
// child orders hold.
int NonWorkingLeaves(const KDF_ORDER_REC& o);

// Temporary, until the order pages' spread code lands: the parent's changed entry of the spread
// order list; the legs' rows gathered under the parent's row at a display position of the table.
void RefreshSpreadOrderEntry(int nOrderId);
void GroupLegRowsUnderParent(int nParentId, int nDisplayRow, int nTableId, const char* pszSymbol);
// The symbol's master-leg text, interned for a row (the row keeps the pointer); the empty text
// when the store refuses it (logged).
const char* InternMasterLeg(int nIndex);

// The order's master-leg text interned whole into slot 0 and, split at each " | ", piece by piece
// into slots 1, 2, ... (pieces beyond the caller's nSlots are left out). A slot the store refuses
// (logged) and every slot left over receive the empty text. The slots filled from the text; 0
// without a master-leg text.
int InternMasterLegTexts(const KDF_ORDER_REC* pOrder, const char** apszSlots, int nSlots);

// The number of legs a complex symbol names ("..._N"); -1 without '_'.
int ComplexLegCount(const char* pszSymbol);
// The leg code of the master-leg text: "BO ", "BC ", "SO ", "SC " or "?? ".
const char* LegCodeText(int nAction, char cClosing);

#endif
