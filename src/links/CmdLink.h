// The command link ("ZarEver"): outside programs drive the front end over the link rows of the
// listening sockets (Listen.h). Text rows exchange command lines and reply lines; rows of
// listener 1 carry framed messages, which are counted and recorded only. Windows receive a
// command as WM_COMMAND 5994 with a command block; the frame and the windows of other
// subsystems are reached through the hook table below (a null entry does nothing).
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_CMDLINK_H
#define KD_LINKS_CMDLINK_H

#include <winsock2.h>
#include <windows.h>

#include <stddef.h>

enum {
    LINK_CMD_COUNT = 78,
    LINK_CMD_NAME_MAX = 29,
    LINK_CMD_ID = 5994,          // WM_COMMAND id of a command block
    LINK_CMD_BLOCK_BYTES = 1000, // "nn", NUL, then from offset 3 the value and its NUL
    LINK_CMD_VALUE_AT = 3,
    LINK_CMD_VALUE_MAX = 996,
    LINK_ORDERID_BLOCK_BYTES = 32,
    LINK_ORDERID_MAX = 28,
    LINK_LINE_MAX = 1022,        // longer lines are refused; a reply line holds at most 1023
    LINK_HEARTBEAT_TICKS = 100,
    LINK_FRAMED_LISTENER = 1,
    // the login guard: refused checks that close a row; the longest wait before a check
    LINK_LOGIN_ROW_FAILURES = 3,
    LINK_LOGIN_WAIT_MAX_MS = 60000,
    // the frame messages that open views
    UM_OPEN_LEVEL2 = 5183, UM_OPEN_CHART = 5914, UM_OPEN_DQUOTE = 5014, UM_OPEN_TSALES = 5184
};

// The long parameter of UM_OPEN_LEVEL2 from NEWLVLII: the window takes both as its symbol and
// order. The symbol comes first, so that the frame's opener, which reads the parameter of
// UM_OPEN_LEVEL2 as a symbol text (as every other sender gives it), opens the named symbol.
struct LinkLevel2Open {
    char szSymbol[32];
    char szOrderId[128];
};
static_assert(sizeof(LinkLevel2Open) == 160, "LinkLevel2Open size");
static_assert(offsetof(LinkLevel2Open, szOrderId) == 32, "LinkLevel2Open order id");

struct LinkCommandHooks {
    // The frame's window z-order list: a window registered in it; the next one (null: the
    // first) without wrapping.
    bool (*pfnIsListed)(HWND hWnd);
    HWND (*pfnNextListed)(HWND hWnd);
    // The registry's view type of a window, -1 when it is not a registered view.
    int (*pfnViewType)(HWND hWnd);
    // The sequence number and view type of the window's data block; false when it cannot be
    // locked (the window is then left out of the window list).
    bool (*pfnWindowIdentity)(HWND hWnd, long* pnSequence, long* pnType);
    // The first open view of a type, or null; bring a window to the top.
    HWND (*pfnFirstViewOfType)(int nType);
    void (*pfnActivate)(HWND hWnd);
    // The frame window (the view-opening messages go there) and the link's exit: the frame
    // closes without the Save Layout question.
    HWND (*pfnFrame)();
    void (*pfnExit)();
    // Portfolio Analysis: exports (the name buffer holds the name used; 0 on failure),
    // position and pending sizes, the detail feed of an account.
    int (*pfnExportPortfolioTable)(char* pszName, int cchName);
    int (*pfnExportOrdersTable)(char* pszName, int cchName);
    int (*pfnExportOrderDetailsTable)(char* pszName, int cchName);
    int (*pfnPositionForSymbol)(const char* pszSymbol);
    int (*pfnPendingSizeForSymbol)(const char* pszSymbol);
    int (*pfnSetDetailFeed)(const char* pszAccount, int bOn);
    // Batch entry screen (mode 0 execute, 1 load); non-zero on success.
    int (*pfnOpenBatch)(const char* pszBatch, const char* pszAction, int nMode);
    // Spread tickets: a ticket (null: refused); the FIX-text openers answer the row themselves
    // on failure; the ticket commands.
    HWND (*pfnOpenSpreadTicket)(int bExternal);
    int (*pfnNewSprdTktFIX)(const char* pszFix, int nRow);
    int (*pfnNewMultiSprdTktFIX)(const char* pszFix, int nRow);
    int (*pfnSendSprdTktCommand)(char cLetter, const char* pszValue, int bFlag);
    int (*pfnSendSprdTktLegCommand)(int nLetter, int nLeg, const char* pszValue, int bFlag); // J to N
};
// Installs the table (null for none); the entries of a table may be null.
void SetLinkCommandHooks(const LinkCommandHooks* pHooks);

// The socket layer's calls: a complete line (text rows) or message (framed rows) is buffered;
// take exactly one; greet a new client; the heartbeat step of the poll tick (1 when a heartbeat
// was sent while the output buffer held nothing); a row is closing.
int IsLinkLineComplete(int nRow);
int ReceiveLinkLine(int nRow);
void SendLinkWindowListOnAccept(int nRow);
int SendLinkHeartbeat(int nRow);
void OnLinkRowClosed(int nRow);

// One command line from the client in the row; replies go to that row.
void ExecuteLinkCommand(const char* pszLine, int nRow);
// 1-based number of the command, 0 when the name is not in the table (case counts).
int FindLinkCommand(const char* pszName);
const char* LinkCommandName(int nNumber);
// Builds the command block (number 0: looked up from the name; unknown names send nothing and
// answer 0) and sends it to the window; the window's answer.
LRESULT SendLinkCommandToWindow(HWND hWnd, int nNumber, const char* pszName, const char* pszValue);

// The text and CR LF to a row; a negative row: every text row in use. Framed rows get nothing.
void SendLinkLine(int nRow, const char* pszText);
void SendLinkWindowList(int nRow);
// "DETAILFEED:" lines: only to the rows whose client started the detail feed.
void SendDetailFeedLine(const char* pszText);
bool LinkRowHasDetailFeed(int nRow);

// The login guard's count of refused checks (and so its wait) starts again: at a new login.
void ResetLinkLoginGuard();

// The line as logs and recordings may show it: the password (parameter 3 of LOGIN,
// EXECUTEBATCH, LOADBATCH, CHANGEACCOUNT and STARTDETAILFEED) replaced by "***".
void MaskLinkLine(const char* pszLine, char* pszOut, size_t cchOut);

#endif
