// "Toolkit Samples": a window that holds one of each drawn item on a panel (button, check box,
// radio group, labels, date field, splitter between two panes) beside the flat control wrappers
// (history combo box, colour edits with the numeric styles, a painted spin), a "Fields..." button
// that opens the data field setup over a sample list and a "Name..." button that runs a binder
// view. It is temporary: it goes when the first window that hosts these controls lands.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_TOOLKITSAMPLES_H
#define KD_TOOLKIT_TOOLKITSAMPLES_H

#include <windows.h>

enum { kToolkitSamplesCommand = 14495 };

// Opens the window (owned by hOwner), or brings the open one to the front; returns it.
HWND ShowToolkitSamples(HWND hOwner);
// The open window, or null.
HWND ToolkitSamplesWindow();

// Control ids of the window, for its tests and the demo.
enum {
    TS_LABEL = 3001,
    TS_SHADED = 3002,
    TS_BUTTON = 3003,
    TS_CHECK = 3004,
    TS_RADIO1 = 3011,
    TS_RADIO2 = 3012,
    TS_RADIO3 = 3013,
    TS_DATE = 3020,
    TS_SPLITTER = 3030,
    TS_PANE1 = 3031,
    TS_PANE2 = 3032,
    TS_COMBO = 3040,
    TS_EDIT_DECIMAL = 3041,
    TS_EDIT_DATE = 3042,
    TS_EDIT_POSITIVE = 3043,
    TS_SPIN_EDIT = 3044,
    TS_SPIN = 3045,
    TS_FIELDS = 3050,
    TS_NAME = 3051,
    TS_STATUS = 3060,
};

#endif
