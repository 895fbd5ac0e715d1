// The Account Monitor's two sets of status totals (the account set from the accounts' summary
// rows, the position set from the P&L account tab's position rows) and the roll-up of a position
// row's change into its parent rows.
// Dependency rule: includes monitor headers only.
#ifndef KD_MONITOR_ACCOUNTMONITORTOTALS_H
#define KD_MONITOR_ACCOUNTMONITORTOTALS_H

#include <windows.h>

#include <stdint.h>

#include "monitor/PnLStatusBar.h"
#include "monitor/PnlRow.h"

// Each set is a totals record of the status bars with its M2M total (PNLT_* flags).
typedef PnLTotals AccMonTotals;
extern AccMonTotals g_AccMonAccountTotals;
extern AccMonTotals g_AccMonPositionTotals;
void ZeroAccMonTotals(AccMonTotals* p);

// The status bar's panes from one set: each shown item whose flags are among bFlags gets its
// text (pane k shows item k).
void ShowStatusTotals(HWND hWnd, double dProfit, double dLong, double dShort, double dComm, int32_t nShares,
                      int32_t nAbsShares, double dTheoM2M, double dM2M, uint8_t bFlags);
// The set of the P&L price preference in force (0: the account set, else the position set).
AccMonTotals* ShownAccMonTotals();
// The periodic refresh of the Account Monitor's status bar: every 16th call (or when forced) the
// preference's set is shown when its flag byte is non-zero. The flags stay set: a total that
// changed once is written on every later display.
void RefreshStatusTotals(HWND hWnd, bool bForce);
// The links' periodic view hook for window type 30.
inline void RefreshAccountMonitorStatus(HWND hWnd) { RefreshStatusTotals(hWnd, false); }
// Both sets zeroed with every flag set, so that the next display writes every pane (the window's
// reset and full refresh).
void ClearAccMonTotals();
// Adds the summary rows of the accounts in the "Accounts to View" list (8827) to the account set,
// every flag set, and shows the set. The caller clears the set first.
void SumViewedAccountTotals(HWND hWnd);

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
