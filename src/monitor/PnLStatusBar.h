// The P&L status bars of the Account Monitor and the P&L Summary: the status-item lists and
// their files, the bars' creation and layout, the pane texts, and the P&L Summary's totals with
// their periodic refresh.
// Dependency rule: includes <windows.h>, toolkit and monitor headers; never frame headers.
#ifndef KD_MONITOR_PNLSTATUSBAR_H
#define KD_MONITOR_PNLSTATUSBAR_H

#include <windows.h>

#include <stdint.h>

#include "monitor/PnlRow.h"
#include "toolkit/DataFieldSetup.h"

enum {
    STATUSBAR_ID = 11111,
    ACCMON_STATUS_ITEMS = 11,
    PNL_STATUS_ITEMS = 10,
    STATUS_ITEM_SIZE = 120,
    ACCMON_STATUS_FILE_SIZE = 8 + ACCMON_STATUS_ITEMS * STATUS_ITEM_SIZE, // 1,328
    PNL_STATUS_FILE_SIZE = 8 + PNL_STATUS_ITEMS * STATUS_ITEM_SIZE        // 1,208
};
static_assert(ACCMON_STATUS_FILE_SIZE == 1328, "AS_AggSB.cfg is 1,328 bytes");
static_assert(PNL_STATUS_FILE_SIZE == 1208, "AggSB.cfg is 1,208 bytes");

// Status item types.
enum {
    SI_SHARES = 1, SI_ABSSHARES, SI_PROFIT, SI_VALUE, SI_ABSVALUE, SI_LONG, SI_SHORT, SI_PERCENT,
    // Account Monitor: 9 M2M, 10 TheoM2M, 11 Commission; P&L Summary: 9 Commission, 10 TheoM2M.
    SI_ACCMON_M2M = 9, SI_ACCMON_THEOM2M = 10, SI_ACCMON_COMM = 11,
    SI_PNL_COMM = 9, SI_PNL_THEOM2M = 10
};

// The two windows' item lists (program-wide, one window of each kind) and their bars.
extern tdDataFieldRec g_AccMonStatusItems[ACCMON_STATUS_ITEMS];
extern tdDataFieldRec g_PnLStatusItems[PNL_STATUS_ITEMS];
extern HWND g_hAccMonStatusBar;
extern HWND g_hPnLStatusBar;

// ---- Account Monitor ----
HWND CreateAccMonStatusBar(HWND hParent);
bool LayoutAccMonStatusBar(HWND hStatus);
void FillDefaultAccMonStatusItems(tdDataFieldRec* pList);
bool WriteAccMonStatusItems(const char* pszFile, const tdDataFieldRec* pList);
bool ReadAccMonStatusItems(const char* pszFile, tdDataFieldRec* pList);
namespace AccMonStatus {
extern DataFieldList g_Shown, g_Available;
void StatusItemsToFieldLists(const tdDataFieldRec* pList, int nCount);
void FieldListsToStatusItems(tdDataFieldRec* pList, int nCount);
} // namespace AccMonStatus
void SetAccMonSharesPane(int nPane, long nValue);
void SetAccMonAbsSharesPane(int nPane, long nValue);
void SetAccMonProfitPane(int nPane, double dValue);
void SetAccMonValuePane(int nPane, double dValue);
void SetAccMonAbsValuePane(int nPane, double dValue);
void SetAccMonLongPane(int nPane, double dValue);
void SetAccMonShortPane(int nPane, double dValue);
void SetAccMonPercentPane(int nPane, double dValue, double dDivisor);
void SetAccMonM2MPane(int nPane, double dValue);
void SetAccMonTheoM2MPane(int nPane, double dValue);
void SetAccMonCommPane(int nPane, double dValue);

// ---- P&L Summary ----
HWND CreatePnLStatusBar(HWND hParent);
bool LayoutPnLStatusBar(HWND hStatus);
void FillDefaultPnLStatusItems(tdDataFieldRec* pList);
bool WritePnLStatusItems(const char* pszFile, const tdDataFieldRec* pList);
bool ReadPnLStatusItems(const char* pszFile, tdDataFieldRec* pList);
namespace PnLStatus {
extern DataFieldList g_Shown, g_Available;
void StatusItemsToFieldLists(const tdDataFieldRec* pList, int nCount);
void FieldListsToStatusItems(tdDataFieldRec* pList, int nCount);
} // namespace PnLStatus
void SetPnLIntPane(const char* pszName, int nPane, long nValue);
void SetPnLValuePane(const char* pszName, int nPane, double dValue);
void SetPnLProfitPane(int nPane, double dValue);
void SetPnLLongPane(int nPane, double dValue);
void SetPnLShortPane(int nPane, double dValue);
void SetPnLCommPane(int nPane, double dValue);
void SetPnLTheoM2MPane(int nPane, double dValue);
void SetPnLPercentPane(int nPane, double dProfit, double dDivisor);

// The texts the setters write, for callers that only need the text.
void FormatAccMonPaneText(char* pszOut, size_t cch, int nType, double dValue, double dDivisor);
void FormatPnLValueText(char* pszOut, size_t cch, const char* pszName, double dValue);
void FormatPnLIntText(char* pszOut, size_t cch, const char* pszName, long nValue);

// The P&L Summary's totals (and, with the M2M total, each of the Account Monitor's two sets).
enum : uint8_t {
    PNLT_PROFIT = 0x01, PNLT_LONG = 0x02, PNLT_SHORT = 0x04, PNLT_COMM = 0x08,
    PNLT_SHARES = 0x10, PNLT_ABSSHARES = 0x20, PNLT_THEOM2M = 0x40, PNLT_M2M = 0x80, PNLT_ALL = 0xFF
};
struct PnLTotals {
    double dProfit;
    double dLong;
    double dShort; // a positive amount
    double dComm;
    int32_t nShares;
    int32_t nAbsShares;
    double dTheoM2M;
    uint8_t bChanged;
    double dM2M; // the open and the closed part together (the Account Monitor's sets)
};
extern PnLTotals g_PnLTotals;
void ZeroPnLTotals();
// A value's change booked on its side: the old value leaves the long or short total it was in,
// the new one joins its own.
void MovePnLValue(PnLTotals* t, double dOld, double dNew);
void UpdatePnLTotals(const ACCMONAGGREC* pOld, const ACCMONAGGREC* pNew);
void RefreshPnLStatusPanes();
void PnLStatusTick(HWND hWnd);

#endif
