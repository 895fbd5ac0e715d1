// The Account Monitor's two sets of status totals (the account set from the accounts' summary
// rows, the position set from the P&L account tab's position rows) and the roll-up of a position
// row's change into its account row.
// Dependency rule: includes monitor headers only.
#ifndef KD_MONITOR_ACCOUNTMONITORTOTALS_H
#define KD_MONITOR_ACCOUNTMONITORTOTALS_H

#include <stdint.h>

#include "monitor/PnlRow.h"

enum {
    AMT_PROFIT = 0x01, AMT_LONG = 0x02, AMT_SHORT = 0x04, AMT_COMM = 0x08,
    AMT_SHARES = 0x10, AMT_ABSSHARES = 0x20, AMT_THEOM2M = 0x40, AMT_M2M = 0x80, AMT_ALL = 0xFF
};
struct AccMonTotals {
    double dProfit;
    double dLong;
    double dShort;    // a positive amount
    double dComm;
    int32_t nShares;
    int32_t nAbsShares;
    double dTheoM2M;
    double dM2M;      // the open and the closed part together
    uint8_t bChanged; // AMT_* of the totals changed since the panes were last set
};
extern AccMonTotals g_AccMonAccountTotals;
extern AccMonTotals g_AccMonPositionTotals;
void ZeroAccMonTotals(AccMonTotals* p);

// The account set takes new - old of an account's summary row (the account table's totals hook).
void ApplyAccountRowTotals(const ACCMONAGGREC* pOld, const ACCMONAGGREC* pNew);

// A position row's change (old, new) into its account row (pParent, may be null) and the
// position set: true when the parent's figures changed (the commission changes only the total).
bool RollUpAccountRow(const ACCMONAGGREC& old, const ACCMONAGGREC& now, ACCMONAGGREC* pParent);
// The detail row's current figures into the displayed row; true when anything was copied.
bool CopyRowUpdates(ACCMONAGGREC* pShown, const ACCMONAGGREC& detail);

#endif
