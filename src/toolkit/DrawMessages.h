// Private window messages of the drawn items, their panel, the flat control wrappers and the
// data field setup dialog. The numbers are fixed: hosts and owners test for them by value.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DRAWMESSAGES_H
#define KD_TOOLKIT_DRAWMESSAGES_H

#include <windows.h>

enum : UINT {
    // Focus sink to host: wParam the virtual key (bit 16 set for a release), lParam the key
    // message's lParam.
    UM_DRAWKEY = 2260,
    // Focus sink to host, parameters as WM_KILLFOCUS.
    UM_DRAWSINKKILLFOCUS = 2262,
    // Date field to its calendar pop-up (the pop-up also posts it to itself); 0, 0.
    UM_DATEPOPUPCLOSE = 2267,
    // Panel to the calendar window, parameters as the WM_NOTIFY it relays.
    UM_DATEPOPUPSELECT = 2268,
    // Posted to the host by any item or subclassed control: wParam 1 backwards, 0 forwards;
    // lParam the target id (0 = next or previous).
    UM_DRAWTABFOCUS = 2269,
    // Radio button to host: wParam 0, lParam the address of the group variable.
    UM_RADIOGROUPCHANGED = 2270,
    // Colour edit to its parent: wParam the edit window, lParam its control id.
    UM_EDITENTERED = 16001,
    UM_EDITKILLFOCUS = 16002,
    UM_EDITCLICKED = 16003,
    // Data field setup to its owner on Apply (and OK): wParam the settings word, lParam 2 in
    // fundamental quote mode, else 0. The owner's two lists already hold the new entries.
    UM_DATAFIELDSAPPLY = 1034,
};

#endif
