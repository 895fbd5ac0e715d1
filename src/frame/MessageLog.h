// The Message Log window (view type 180): newest first, the log messages the server sends for
// the logged-in account and the alert lines the program makes itself. Opening it asks the
// server to start the account's messages (594 with 1), closing it to stop them (594 with 0).
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_MESSAGELOG_H
#define KD_FRAME_MESSAGELOG_H

#include <windows.h>

#include <stddef.h>

struct tdMsgLogRec;

// A row of the table "MsgWinTbl": the time as HH:MM:SS, then the line (at most 511 characters).
struct MessageLogRow {
    char szTime[32];
    char szText[512];
};
static_assert(sizeof(MessageLogRow) == 544, "MessageLogRow");
static_assert(offsetof(MessageLogRow, szText) == 32, "MessageLogRow.szText");

enum { MSGLOG_COLOR_PLAIN = 0, MSGLOG_COLOR_ALERT = 3, MSGLOG_MAX_TEXT = 511 };
// The window's private messages: reset (empty the table, ask for the account's messages, set
// the caption) and empty.
enum { UM_MSGLOG_RESET = 8206, UM_MSGLOG_EMPTY = 8207 };

// The opener of type 180 (the opener contract: refused past 60 views).
HWND OpenMessageLog(HWND hParent, int nKind = 0, void* pArg = nullptr);
void InstallMessageLogOpener();
HWND FindMessageLog();

// Adds a line at the top of the open Message Log with a colour index; nothing without one.
void AppendMessageLogLine(const char* pszText, int nColor);
// A server log record of the logged-in account or user, as "%s: %s (%s)"; others are ignored.
void AddMessageLogLine(const tdMsgLogRec* pRec);
void AddAlertLine(const char* pszTag, const char* pszText, const char* pszDetail);
void AddPlainLine(const char* pszText);
// Sends the 594 that starts (1) or stops (0) the server's log messages of the login account.
int SendLogMonitorRequest(HWND hWnd, int nOn);

#endif
