// The Alerts window's own state and the steps its files share (not for other subsystems).
// Dependency rule: as AlertsWindow.h.
#ifndef KD_MONITOR_ALERTSWINDOWSTATE_H
#define KD_MONITOR_ALERTSWINDOWSTATE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>

#include "monitor/AlertOptions.h"
#include "monitor/AlertTriggers.h"
#include "monitor/AlertsWindow.h"

struct tdWinTableRec;

// A row of pages written before NAME.al1 existed (1,856 bytes, NAME.alt from offset 804); each
// text ends at the next field at the latest.
struct AlertRow {
    char szStatus[10];        // 0
    char szSymbol[53];        // 10: empty marks an empty row
    char szLastGreater[15];   // 63
    char szLastLess[22];      // 78
    char szNewHigh[10];       // 100
    char szNewLow[10];        // 110
    char szNews[84];          // 120
    float fLastb;             // 204
    uint8_t abUnread208[4];   // 208
    float fvolumeb;           // 212
    uint8_t abUnread216[24];  // 216
    char szResult[16];        // 240
    char szFormula[1600];     // 256
};
static_assert(sizeof(AlertRow) == 1856, "AlertRow");
static_assert(offsetof(AlertRow, szSymbol) == 10, "AlertRow.szSymbol");
static_assert(offsetof(AlertRow, szLastGreater) == 63, "AlertRow.szLastGreater");
static_assert(offsetof(AlertRow, szLastLess) == 78, "AlertRow.szLastLess");
static_assert(offsetof(AlertRow, szNewHigh) == 100, "AlertRow.szNewHigh");
static_assert(offsetof(AlertRow, szNewLow) == 110, "AlertRow.szNewLow");
static_assert(offsetof(AlertRow, szNews) == 120, "AlertRow.szNews");
static_assert(offsetof(AlertRow, fLastb) == 204, "AlertRow.fLastb");
static_assert(offsetof(AlertRow, fvolumeb) == 212, "AlertRow.fvolumeb");
static_assert(offsetof(AlertRow, szResult) == 240, "AlertRow.szResult");
static_assert(offsetof(AlertRow, szFormula) == 256, "AlertRow.szFormula");

// NAME.alt: the 792-byte parameter block, its version word; a legacy page goes on with the
// 12-byte count block (the row count at file offset 800) and the rows from 804.
enum {
    ALERT_PAGE_VERSION = 1044,
    ALERT_LEGACY_VERSION = 2656,
    ALERT_COUNT_BLOCK = 12,
    ALERT_LEGACY_COUNT_AT = 800,
    ALERT_LEGACY_ROWS_AT = 804,
    ALERT_PANEL_FORMULAS = 125,
};

struct AlertsWindowState {
    AlertOptionsRec options;       // the window's copy of "Alerts.opt"
    bool bHaveOptions = false;
    int nLegacyRows = 5;
    uint8_t abCountBlock[ALERT_COUNT_BLOCK] = {};
    int nApplyRow = 0;             // the row "Apply" rewrites (never set otherwise)
    int nPanelMode = 0;            // 0 hidden, 125 formula controls
    bool bTabHosted = false;
    // The symbol each row is subscribed to, so that an edit, clear or delete removes exactly
    // that subscription, and a quote of any other symbol is not the row's.
    struct Subscription {
        std::string strKey;    // the text subscribed (as the symbol table cut it)
        std::string strRow;    // the row's symbol then
        int nIndex;
    };
    std::map<int, Subscription> subscriptions;
};

AlertsWindowState* AlertsStateOf(HWND hWnd);
tdViewParamsRec* DefaultAlertsParams(bool bSystem);
void SetAlertRowColors(HWND hWnd);
tdWinTableRec* AlertsTableOf(HWND hWnd);
std::string AlertsPageOf(HWND hWnd);

// Row helpers over the table's physical rows.
bool ReadAlertRow(tdWinTableRec* t, int nRow, AlertTableRow* r);
bool WriteAlertRow(tdWinTableRec* t, int nRow, const AlertTableRow* r);
void ClearAlertMarks(tdWinTableRec* t, int nRow);
// The ALC_* column of a table column index, -1 when none.
int AlertColumnOf(tdWinTableRec* t, int nCol);
int AlertTableColumn(tdWinTableRec* t, int nAlertColumn);

// Subscriptions of the rows (keys 0, row, symbol index).
void SubscribeAlertRow(HWND hWnd, int nRow, const char* pszSymbol, bool bRunTask);
void UnsubscribeAlertRow(HWND hWnd, int nRow);
void UnsubscribeAlertRows(HWND hWnd);
void ResubscribeAlertRows(HWND hWnd);

// The window's commands that act on rows.
void AddAlertSymbol(HWND hWnd);
void AddOpenPositionSymbols(HWND hWnd);
void ApplyToAllAlertRows(HWND hWnd);
void RunAlertFormulas(HWND hWnd);
void SortAlertPage(HWND hWnd);

// Files of a page.
void LoadAlertFile(HWND hWnd, const char* pszPage);
bool SaveAlertPage(HWND hWnd);
// "Untitled" for an empty name or one that is not a bare file name.
std::string AlertPageName(const char* pszName);
// The trimmed value of a fill offset applied to a price: "%0.3f" cut to 7 characters.
void PutAlertThreshold(char (&field)[8], float fValue);

#endif
