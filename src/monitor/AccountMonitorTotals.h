// The Account Monitor's two sets of status totals (the account set from the accounts' summary
// rows, the position set from the P&L account tab's position rows) and the roll-up of a position
// row's change into its parent rows.
// Dependency rule: includes monitor headers only.
#ifndef KD_MONITOR_ACCOUNTMONITORTOTALS_H
#define KD_MONITOR_ACCOUNTMONITORTOTALS_H

#include <stdint.h>

#include "monitor/PnLStatusBar.h"
#include "monitor/PnlRow.h"

// Each set is a totals record of the status bars with its M2M total (PNLT_* flags).
typedef PnLTotals AccMonTotals;
extern AccMonTotals g_AccMonAccountTotals;
extern AccMonTotals g_AccMonPositionTotals;
void ZeroAccMonTotals(AccMonTotals* p);

// The account set takes new - old of an account's summary row (the account table's totals hook).
void ApplyAccountRowTotals(const ACCMONAGGREC* pOld, const ACCMONAGGREC* pNew);

// A position row's change (old, new) into its account row (pParent, may be null) and the
// position set: true when the parent's figures changed (the commission changes only the total).
bool RollUpAccountRow(const ACCMONAGGREC& old, const ACCMONAGGREC& now, ACCMONAGGREC* pParent);
// A position row's change into its instrument-kind row of the position summary, with the
// kind row's quote fields from the symbol (an equity) or its underlying (an option): true when
// the parent changed.
bool RollUpPositionParent(const ACCMONAGGREC& old, const ACCMONAGGREC& now, ACCMONAGGREC* pParent);
// The change into the underlying row (the grandparent), with its quote fields from the
// underlying named by its "Symbol" (cut before " ("): true when the grandparent changed.
bool RollUpUnderlyerRow(const ACCMONAGGREC& old, const ACCMONAGGREC& now, ACCMONAGGREC* pParent,
                        ACCMONAGGREC* pGrandparent, int nSymbol);
// The detail row's current figures into the displayed row; true when anything was copied.
bool CopyRowUpdates(ACCMONAGGREC* pShown, const ACCMONAGGREC& detail);

#endif
