// The spread tickets' layout files ("SpreadTicketLayout.cfg", "SpreadTicketCxlRepLayout.cfg"):
// what one says, read and written without a window.
// Dependency rule: LayoutFile.h only.
#ifndef KD_SPINDREL_SPREADTICKETLAYOUT_H
#define KD_SPINDREL_SPREADTICKETLAYOUT_H

#include "LayoutFile.h"

struct TicketLayoutState {
    bool bWindow = false;   // a Window element was read
    bool bPos = false;
    int anPos[5] = {};      // left, top, width, height, flags (the dotted rectangle)
    int nShow = -1;         // -1 not given
    int nKeepOpen = -1;     // 0 or 1, -1 not given
    int nOnTop = -1;
    int nMarketSel = -1;    // the market pane's tab
};

// Walks the loaded text: elements are skipped up to one that is Window or has type 470; only a
// Window element is read. False when none was read.
bool ReadTicketLayout(LayoutFileBuf& b, TicketLayoutState* p);
// The layout text of a ticket window (its handle as the Window element's id, type 470).
void WriteTicketLayout(LayoutFileBuf& b, int nWindowId, const TicketLayoutState& s);

#endif
