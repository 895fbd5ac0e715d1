// The Account Monitor's Open Positions rows (tab 0, table 8812 "OPENWINTBL"): one row per
// account, symbol, account type and holding period, made from the server's position records and
// revalued on every quote of the symbol; and the removal of one account's rows from a table.
// Dependency rule: includes <windows.h>, the links' position record and monitor headers.
#ifndef KD_MONITOR_OPENPOSITIONROWS_H
#define KD_MONITOR_OPENPOSITIONROWS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "feed/Feed.h"
#include "links/AccountDb.h"

enum { ACCMON_OPEN_TABLE = 8812, ACCMON_PL_ACCOUNT_TABLE = 8811 };

// The row record of "OPENWINTBL" (280 bytes, its 16 columns end to end).
struct ACCSUMOPENREC {
    char Symbol[32];          // 0
    char AccType[8];          // 32: "Marg", "Shrt", "Cash", "shrt" or "Err", then "-OV" or "-DY"
    char FullName[40];        // 40
    int32_t Shares;           // 80
    int32_t dummyFill;        // 84
    char EntryPrice[16];      // 88: a price as text
    char CurrentPrice[16];    // 104: a price as text
    double MValue;            // 120
    double PandLoss;          // 128
    double Change;            // 136
    char Account[16];         // 144
    char cTradedCurrency[8];  // 160
    float fPrice;             // 168: the last price used
    int32_t lIndex;           // 172
    int32_t iSymIdx;          // 176
    char Reserved[100];       // 180
};
static_assert(sizeof(ACCSUMOPENREC) == 280, "ACCSUMOPENREC");
static_assert(offsetof(ACCSUMOPENREC, AccType) == 32, "ACCSUMOPENREC.AccType");
static_assert(offsetof(ACCSUMOPENREC, FullName) == 40, "ACCSUMOPENREC.FullName");
static_assert(offsetof(ACCSUMOPENREC, Shares) == 80, "ACCSUMOPENREC.Shares");
static_assert(offsetof(ACCSUMOPENREC, EntryPrice) == 88, "ACCSUMOPENREC.EntryPrice");
static_assert(offsetof(ACCSUMOPENREC, CurrentPrice) == 104, "ACCSUMOPENREC.CurrentPrice");
static_assert(offsetof(ACCSUMOPENREC, MValue) == 120, "ACCSUMOPENREC.MValue");
static_assert(offsetof(ACCSUMOPENREC, PandLoss) == 128, "ACCSUMOPENREC.PandLoss");
static_assert(offsetof(ACCSUMOPENREC, Change) == 136, "ACCSUMOPENREC.Change");
static_assert(offsetof(ACCSUMOPENREC, Account) == 144, "ACCSUMOPENREC.Account");
static_assert(offsetof(ACCSUMOPENREC, cTradedCurrency) == 160, "ACCSUMOPENREC.cTradedCurrency");
static_assert(offsetof(ACCSUMOPENREC, fPrice) == 168, "ACCSUMOPENREC.fPrice");
static_assert(offsetof(ACCSUMOPENREC, lIndex) == 172, "ACCSUMOPENREC.lIndex");
static_assert(offsetof(ACCSUMOPENREC, iSymIdx) == 176, "ACCSUMOPENREC.iSymIdx");
static_assert(offsetof(ACCSUMOPENREC, Reserved) == 180, "ACCSUMOPENREC.Reserved");

// Brings the row of one holding period (bOvernight 1 held overnight, 0 opened today) of a
// position record in line with it: updated, deleted at quantity 0, or added. Nothing without a
// record, with a symbol index of 0 or less, or without the window's table 8812.
void UpdateOpenPositionRow(HWND hMonitor, const tdDbPositionRec* pRecord, int nSymbol, int bOvernight);
// The quote task of every row (and the tab's fill function): (table window, ignored, row, symbol
// index). Writes the row only when a figure or the price changed.
int __cdecl FillOpenPositionsRow(intptr_t nTableWnd, int nIgnored, int nRow, int nSymbol);
// Deletes from the window's table every row whose "Account" equals the text, its quote task
// first; for the P&L account table (8811) the text is matched with a '-' appended (unless it ends
// in one already, or is 15 characters long). The caller's text is not changed.
void RemoveAccountRows(HWND hMonitor, const char* pszAccount, int nTableId, QuoteCallback pfnTask);

#endif
