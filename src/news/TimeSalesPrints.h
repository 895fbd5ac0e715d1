// Time and Sales prints: message 120 into the feed's update record, handed to the window that
// asked for them.
// Dependency rule: as TimeSalesRecords.h, and src/links for the quote pump.
#ifndef KD_NEWS_TIMESALESPRINTS_H
#define KD_NEWS_TIMESALESPRINTS_H

#include <windows.h>

// A print waits in the feed's update record for this window (sent while message 120 is read).
const UINT UM_TSPRINT = 5042;

// The live Time and Sales windows (view type 70): only these receive the prints of message 120.
enum { TS_VIEW_TYPE = 70 };
void RegisterTimeSalesWindow(HWND hWnd);
void UnregisterTimeSalesWindow(HWND hWnd);
bool IsTimeSalesWindow(HWND hWnd);

// The update record's market code and region of a feed record type and suffix.
void SetMarketCodeOfType(int nRecordType, char cSuffix);
// Message 120's body: every whole print into the update record, each trade with sale condition 8,
// 108, 208, 31, 131 or 231 and each side of a best or market maker's quote sent to the target
// window (when it is a live Time and Sales window) as UM_TSPRINT; the last message ends with
// WM_SIZE to it, or, without a target, the symbol's subscribers told (kind 30). Returns 0.
int HandleTimeSalesMessage(const void* pBody, int nLength);
// The quote pump's handler of message 120 (type, length, body).
void OnTimeSalesRecord(const char* pMsg);
void InstallTimeSalesPump();

#endif
