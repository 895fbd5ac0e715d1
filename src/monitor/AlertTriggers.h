// The alert row and the tests a quote runs on it: the 244-byte AlertTableRow of the Alerts
// window's table, its per-column fired marks, and the core of AlertQuoteTask, which refreshes
// the market cells and tests News, New High, New Low, Volume >=, Last >= and Last <= in that
// order. The window's task reads and writes the table row around it and runs the firing actions
// for each firing it reports.
// Dependency rule: includes the C++ library only.
#ifndef KD_MONITOR_ALERTTRIGGERS_H
#define KD_MONITOR_ALERTTRIGGERS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

struct AlertTableRow {
    char szActivated[4];      // 0: Alert Status, "On" or "Off"
    char szSymbol[32];        // 4
    char szExch[8];           // 36
    char szVolume[16];        // 44: day volume with thousands separators
    char szLastGreater[8];    // 60: "Last >="
    char szLastLess[8];       // 68: "Last <="
    char szVolumeGreater[16]; // 76: "Volume >="
    float fLast;              // 92
    float fLastb;             // 96: numeric Last >= from the fill offsets, -1 once fired
    float flasts;             // 100: numeric Last <= from the fill offsets, -1 once fired
    float fvolumeb;           // 104: -1 once the volume alert fired
    float fhigh;              // 108
    float flow;               // 112
    char szListNewHigh[16];   // 116: "Yes", "No", "Activated"
    char szListNewLow[16];    // 132
    char szListNews[16];      // 148
    char szResult[16];        // 164
    char cFormula[64];        // 180
};
static_assert(sizeof(AlertTableRow) == 244, "AlertTableRow");
static_assert(offsetof(AlertTableRow, szSymbol) == 4, "AlertTableRow.szSymbol");
static_assert(offsetof(AlertTableRow, szLastGreater) == 60, "AlertTableRow.szLastGreater");
static_assert(offsetof(AlertTableRow, szLastLess) == 68, "AlertTableRow.szLastLess");
static_assert(offsetof(AlertTableRow, szVolumeGreater) == 76, "AlertTableRow.szVolumeGreater");
static_assert(offsetof(AlertTableRow, fLast) == 92, "AlertTableRow.fLast");
static_assert(offsetof(AlertTableRow, fLastb) == 96, "AlertTableRow.fLastb");
static_assert(offsetof(AlertTableRow, flasts) == 100, "AlertTableRow.flasts");
static_assert(offsetof(AlertTableRow, fvolumeb) == 104, "AlertTableRow.fvolumeb");
static_assert(offsetof(AlertTableRow, fhigh) == 108, "AlertTableRow.fhigh");
static_assert(offsetof(AlertTableRow, flow) == 112, "AlertTableRow.flow");
static_assert(offsetof(AlertTableRow, szListNewHigh) == 116, "AlertTableRow.szListNewHigh");
static_assert(offsetof(AlertTableRow, szListNews) == 148, "AlertTableRow.szListNews");
static_assert(offsetof(AlertTableRow, szResult) == 164, "AlertTableRow.szResult");
static_assert(offsetof(AlertTableRow, cFormula) == 180, "AlertTableRow.cFormula");

// The table's columns in row order; a row's colour bytes, one a column, are the fired marks.
enum AlertColumn {
    ALC_STATUS, ALC_SYMBOL, ALC_EXCH, ALC_VOLUME, ALC_LAST_GREATER, ALC_LAST_LESS, ALC_VOLUME_GREATER, ALC_LAST,
    ALC_LASTB, ALC_LASTS, ALC_VOLUMEB, ALC_HIGH, ALC_LOW, ALC_NEW_HIGH, ALC_NEW_LOW, ALC_NEWS, ALC_RESULT,
    ALC_FORMULA, ALC_COUNT
};
static_assert(ALC_COUNT == 18, "18 columns");
// The marks a firing sets.
enum {
    ALM_LAST_GREATER = 1, ALM_LAST_LESS = 2, ALM_VOLUME = 3, ALM_NEW_HIGH = 4, ALM_NEW_LOW = 5, ALM_NEWS = 10
};

// A default row: "On", the three lists "No", flastb and fvolumeb -1.
void DefaultAlertRow(AlertTableRow* r);

// What the quote record gives the task.
struct AlertQuote {
    float fLast, fLow, fHigh;
    double dVolume;           // negative: not available
    const char* pszExch;
};

struct AlertFiring {
    int nColumn;              // the fired column (ALC_*): the focus goes there or to Symbol
    std::string strText;      // the message text
};

struct AlertRunInput {
    bool bNewsNotice = false; // a headline that names the row's symbol is being announced
    bool bHaveOptions = true; // the window's options record exists
    int32_t nServerTime = 0;  // hhmmss
};

// Runs the tests on the row; pMarks holds the row's 18 colour bytes. Appends one firing per
// alert that fired, in order; true when the row changed (it is then to be written).
bool RunAlertRow(AlertTableRow* r, uint8_t* pMarks, const AlertQuote& q, const AlertRunInput& in,
                 std::vector<AlertFiring>* pFirings);

#endif
