// The connection window ("TCP Client Connection", view 12000, view type 110): user, password,
// domain, account and the ways to the directory server; Connect and Abort. Also the connection
// diagnostics window its slot events go to, the connect step run when the feed or directory
// slot opens, and the slot defaults and kind names the socket layer asks for.
// Dependency rule: link-layer headers, <windows.h> and the view kit.
#ifndef KD_LINKS_CONNWINDOW_H
#define KD_LINKS_CONNWINDOW_H

#include <windows.h>

enum {
    VIEW_CONNECTION_ID = 12000,
    IDC_CW_LOGO = 102,
    IDC_CW_USER = 5328,
    IDC_CW_PASSWORD = 5329,
    IDC_CW_DOMAIN = 159,
    IDC_CW_ACCOUNT = 5965,
    IDC_CW_CONNECT = 1,
    IDC_CW_ABORT = 162,
    IDC_CW_DIRECT = 9070,
    IDC_CW_DIRECT_FAILOVER = 9031,
    IDC_CW_MORE = 9034,
    IDC_CW_HOST = 131,
    IDC_CW_INET_DNS = 132,
    IDC_CW_DIRECT_DNS = 133,
    IDC_CW_LINEID = 9032,
    IDC_CW_GATEWAY = 134,
    IDC_CW_PROXY_ADDR = 5943,
    IDC_CW_PROXY_PORT = 5944,
    IDC_CW_SOCKS = 9028,
    IDC_CW_DIAG = 9071,
    IDC_CW_STATUS = 101,
    IDC_CW_CLOSE_FEED = 107,
    UM_CONNDIAG_DONE = 1055,
    // statistics values
    IDC_CW_BYTES_IN = 110, IDC_CW_OPEN_QUOTES = 5274, IDC_CW_LEVEL2 = 5276, IDC_CW_REFRESH = 5277,
    IDC_CW_ACC_STATS = 5289, IDC_CW_AVG_IN = 103, IDC_CW_MESSAGES = 5275, IDC_CW_TSALES = 5290,
    IDC_CW_CHARTS = 5288, IDC_CW_COMPRESSION = 5332, IDC_CW_AVG_IN_LABEL = 152, IDC_CW_TEXT5580 = 5580,
    // labels (only the window's own code addresses them)
    IDC_CW_LABEL_FIRST = 12001, IDC_CW_LABEL_LAST = 12020,
    // commands
    IDC_CW_PRINT = 5303, IDC_CW_EXIT = 6008
};

// Creates the view as an MDI child of the frame's client (once; later calls activate it).
// Null when it cannot be made (the resource error 5424/5418 is shown).
HWND CreateConnectionWindowView(HINSTANCE hInst, HWND hMDIClient);
HWND GetConnectionWindow();
void HideConnectionWindow();
void SetConnectionWindowAccount(const char* pszAccount);

void LoadLoginIntoWindow(HWND hWnd);
void ConnectToServers(HWND hWnd);
int ReadConnectionFields(HWND hWnd);
void ConnectStep(int nSlot, const char* pszName, int nParam);
void ReportPortEvent(const char* pszText, int nSlot);
void ClearSlotTables(int nSlot);
void GetCurrentDirectoryHost(char* pszOut);
void SelectDirectoryHost(const char* pszHost);
bool GetConPortTypeName(int nSlot, char* pszOut, int cbOut);
void SetConPortDefaults();

// The statistics fields: the two counters (Open Quotes, Level II) when they changed, and the
// traffic figures the dispatcher refreshes at most once a second.
void ConnWndShowCounters();
void ConnWndShowTraffic(int nQueuedFeedMsgs, int nAvgBytesIn, int nBytesIn, int nOrderServerMsgs);
void ConnWndShowCompression(int nMs);

// The connection diagnostics window (a modeless dialog collecting the slot event lines).
HWND GetConnDiagWindow();
// After an abort: Connect enabled, Abort disabled.
void ConnWndAbortDone();

// The window's message boxes go through ConnMgrBox (ConnMgr.h), which tests can hook.

#endif
