// The spread tickets' layout files (see SpreadTicketLayout.h).
#include "SpreadTicketLayout.h"

#include <string.h>

namespace {
enum { MARKET_TABS_ID = 1140 };
}

// A refused text leaves *p untouched, and a field the text does not give keeps the default it came
// in with, so callers can tell "not given" (-1) from 0.
bool ReadTicketLayout(LayoutFileBuf& b, TicketLayoutState* p)
{
    if (!p || !b.pText)
        return false;
    for (;;) {
        int nType = 0;
        int e = b.NextLayoutElement(nullptr, &nType, nullptr);
        if (e == LE_WINDOW)
            break;
        // The Window test comes first, so a Window of type 470 is accepted; 470 on another element
        // ends the walk.
        if (e <= 0 || nType == 470)
            return false;
    }
    p->bWindow = true;
    char sz[256];
    for (;;) {
        int nId = 0;
        int e = b.NextLayoutElement(&nId, nullptr, nullptr);
        // A -1 before the end of the text does not stop the walk; only 0, or -1 with everything
        // consumed, does.
        if (e == 0 || (e == -1 && b.nReadPos >= b.nLength))
            break;
        for (;;) {
            int a = b.NextLayoutAttr(sz, 255);
            if (a == 0)
                break;
            int d[5];
            // Each value counts only inside its own element. The rectangle is parsed into d first,
            // so one that does not parse leaves anPos and bPos as they were.
            if (e == LE_FIELDS && a == LA_SHOW) p->nShow = ParseLayoutNumber(sz);
            else if (e == LE_FIELDS && a == LA_POS && ReadLayoutDotted(sz, &d[0], &d[1], &d[2], &d[3], &d[4])) {
                p->bPos = true;
                memcpy(p->anPos, d, sizeof d);
            } else if (e == LE_FIELDS && a == LA_KEEPTKTONTOP) p->nKeepOpen = sz[0] == '1';
            else if (e == LE_FIELDS && a == LA_TICKETONTOP) p->nOnTop = sz[0] == '1';
            else if (e == LE_BOTTOMTAB && a == LA_SEL && nId == MARKET_TABS_ID) p->nMarketSel = ParseLayoutNumber(sz);
        }
    }
    return true;
}

void WriteTicketLayout(LayoutFileBuf& b, int nWindowId, const TicketLayoutState& s)
{
    b.WriteLayoutVersion();
    b.WriteLayoutOpenTag(LE_WINDOW, nWindowId, 470, -1, true);
    b.WriteLayoutOpenTag(LE_FIELDS, -1, -1, -1, true);
    b.WriteLayoutNumber(LA_SHOW, s.nShow, false);
    // The state holds a size but this call is given edges: left 100 and width 402 pass 502 as the
    // right edge.
    b.WriteLayoutRect(LA_POS, s.anPos[0], s.anPos[1], s.anPos[0] + s.anPos[2], s.anPos[1] + s.anPos[3], 0x0004);
    b.WriteLayoutNumber(LA_KEEPTKTONTOP, s.nKeepOpen > 0 ? 1 : 0, false);
    b.WriteLayoutBool(LA_TICKETONTOP, s.nOnTop > 0);
    b.WriteLayoutCloseTag(LE_FIELDS, false);
    b.WriteLayoutOpenTag(LE_BOTTOMTAB, MARKET_TABS_ID, -1, -1, true);
    b.WriteLayoutCrcMark(false);
    b.WriteLayoutNumber(LA_SEL, s.nMarketSel < 0 ? 0 : s.nMarketSel, false);
    b.WriteLayoutCloseTag(LE_BOTTOMTAB, false);
    b.WriteLayoutCloseTag(LE_WINDOW, true);
}
