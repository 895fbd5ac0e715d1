// The record that every ticket pane request and ticket event carries (message UM_SPREADCMD,
// 1824): who sent it, the code it travels with and one number or pointer of data.
// Dependency rule: <windows.h> only.
#ifndef KD_SPINDREL_PANEEVENT_H
#define KD_SPINDREL_PANEEVENT_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

// The private message of the ticket windows: wParam the event code, lParam a PaneEventRec.
enum { UM_SPREADCMD = 1824 };

// Ticket event 1885: a leg (the data word points to it) for the ticket's strategy.
enum { TICKET_EVENT_NEW_LEG = 1885 };

struct PaneEventRec {
    HWND hWnd;          // the sender's window (a pane's dialog, or the ticket window itself)
    int32_t nPaneId;    // the sender's pane id
    int32_t nCode;      // the request or event code, as the message or wParam it travels with
    intptr_t nValue;    // a number (or a text for some events)
    intptr_t nData;     // a number, or a pointer to data that lives only during the call
};
static_assert(sizeof(PaneEventRec) == 20, "five 32-bit words");
static_assert(offsetof(PaneEventRec, nPaneId) == 4, "pane id");
static_assert(offsetof(PaneEventRec, nCode) == 8, "code");
static_assert(offsetof(PaneEventRec, nValue) == 12, "value");
static_assert(offsetof(PaneEventRec, nData) == 16, "data");

#endif
