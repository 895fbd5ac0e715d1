// LinkHost: the one interface through which the link layer reaches windows and other subsystems
// (frame, views, portfolio, OMS, feed). The frame installs a host at start-up; without one every
// call does nothing, so the layer and its tests link alone.
// Dependency rule: <windows.h> and the C runtime only.
#ifndef KD_LINKS_LINKHOST_H
#define KD_LINKS_LINKHOST_H

#include <windows.h>

// Notifications without an answer; nSlot and pData as each line says.
enum LinkEvent {
    LE_SEND_TO_VIEWS = 1,     // nSlot = view type (-1 every open view), pData = LinkViewMsg*
    LE_CLEAR_PORT_TABLES,     // all portfolio tables
    LE_REFRESH_PORT_TABLES,   // tables of the slot's account (nSlot)
    LE_CLEAR_SLOT_PORT_TABLES,// tables of the slot's account (nSlot)
    LE_PORTFOLIO_POSITIONS,   // refresh Portfolio Analysis positions
    LE_PORTFOLIO_CLOSED,      // refresh Portfolio Analysis closed positions
    LE_PORTFOLIO_BELL,        // ring the Portfolio Analysis bell when it is on
    LE_LEVEL2_REFRESH,        // refresh the Level II windows
    LE_LEVEL2_CLEAR_REQUEST,  // forget the montage's last request
    LE_LEVEL2_WATCHERS_OFF,   // remove the portfolio's Level 2 watchers
    LE_FML_NOTIFY,            // fundamental master list: feed slot opened or closed (nSlot)
    LE_TRADING_BOX_CLOSE,     // close the trading box
    LE_FRAME_RESTORE,         // restore and raise the frame, command 6307
    LE_SHOW_CONN_WINDOW,      // show and raise the connection window
    LE_UNLOAD_ALLOCATION,     // UnloadPoolpane and UnloadAccAllocSetup
    LE_ORDER_TICKET_RESET,    // free the pending ticket buffer, reset the two counters
    LE_OMS_STARTUP,           // OMS mode 1: start the order-management store (slot 8)
    LE_OMS_SHUTDOWN,          // OMS mode 1: stop it, close its windows
    LE_OMS_SESSION_OPEN,      // OMS mode 2: create the session, send the gateway login
    LE_OMS_SESSION_CLOSE,     // OMS mode 2: detach the OMS views, destroy the session
    LE_OMS_STAGING_REFRESH,   // message 95 on slot 8
    LE_BATCH_ORDERS,          // send queued batch orders
    LE_SYSTEM_MESSAGE,        // pData = the text to show in the system message window
    LE_SWEEP_SYMBOLS,         // registered-symbol sweep
    LE_POST_QUIT,             // Windows Sockets could not start
    LE_MAIN_REDRAW,
    LE_TAP_INBOUND,           // pData = frame (header included)
    LE_TAP_OUTBOUND,          // pData = frame (header included)
    LE_RECORD_WIRE,           // pData = LinkWireRecord* (also the command link's lines, masked)
    LE_CONNECT_PRESSED,       // the connection window's Connect was pressed
    LE_VIEW_SERVICE,          // pData = LinkViewCall*: a view's key-down or shared command
    LE_UPLOAD_FILE,           // pData = bare name of a file of the installation to send the feed
    LE_SLOT_CLOSED,           // a slot's closed handling runs (nSlot), whatever the slot
    LE_HISTORY_FILES_CLOSE,   // the history files are about to be deleted: close them all
    LE_HISTORY_FILES_DELETED  // they are gone: the chart views reload their charts
};

// A message a links view hands to the frame's services first (hot keys, the window-menu
// commands every view shares); the frame sets bHandled when the view must drop it.
struct LinkViewCall {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    bool bHandled;
};

struct LinkViewMsg {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

struct LinkWireRecord {
    int nDirection; // 0 outbound, 1 inbound
    int nType;
    int nLength;
    const void* pBody;
    int nKind;      // 0 server slot, 1 link row
    int nSlot;
};

struct LinkHost {
    void (*pfnNotify)(int nEvent, int nSlot, const void* pData);
    // True while a view of the type is open (the trading box, the Connection view, ...).
    bool (*pfnIsViewOpen)(int nViewType);
};

// Installs the host (null for the silent one). The pointers of a host may be null.
void SetLinkHost(const LinkHost* pHost);
// The host installed now (a copy; all null for the silent one).
LinkHost CurrentLinkHost();
void LinkNotify(int nEvent, int nSlot, const void* pData = nullptr);
bool LinkIsViewOpen(int nViewType);

enum { VIEW_TRADING_BOX = 9001, VIEW_CONNECTION = 110, VIEW_OMS_ACTIVE = 400, VIEW_OMS_STAGING = 401 };

#endif
