// The shared "Print" dialog ("Windows Screen Capture") that every printable window opens before
// printing itself: it asks how the window's picture is fitted to the page and posts the choice
// back to the window as UM_PRINTVIEW (5856), which the window hands to PrintViewCommand.
// Dependency rule: includes <windows.h> and toolkit headers only; never frame headers.
#ifndef KD_CHARTS_PRINTDIALOG_H
#define KD_CHARTS_PRINTDIALOG_H

#include <windows.h>
#include <stddef.h>

// The control ids of "Print" (resources/print.rc).
#include "../../resources/print_ids.h"

// The message the dialog posts to the window to be printed: wparam the choice (5304, 5305 or
// 5310), lparam the X factor in the low byte and the Y factor in the second byte.
const UINT kPrintViewMessage = 5856;

// The print choice record the dialog fills (three signed 32-bit values).
struct tdPrintChoiceRec {
    int fit;      // 5304, 5305 or 5310
    int xScale;   // left alone when the X field is empty
    int yScale;   // left alone when the Y field is empty
};
static_assert(sizeof(tdPrintChoiceRec) == 12, "print choice record is 12 bytes");
static_assert(offsetof(tdPrintChoiceRec, fit) == 0, "fit at 0");
static_assert(offsetof(tdPrintChoiceRec, xScale) == 4, "X at 4");
static_assert(offsetof(tdPrintChoiceRec, yScale) == 8, "Y at 8");

// Each scale factor travels in one byte, so only 1 to 255 is accepted.
const int kMinPrintScale = 1;
const int kMaxPrintScale = 255;

// Runs "Print" modally over owner (resources of instance). Non-zero when confirmed (the result
// of posting UM_PRINTVIEW to owner), or the non-zero answer when a modal window is already up
// (nothing shown); 0 when cancelled.
int PrintDialog(HWND hOwner, HINSTANCE hInstance);

// The dialog procedure of "Print"; the dialog parameter is a tdPrintChoiceRec or none. Ends
// with 1 after "Print" with a record, 0 otherwise. "Print" with a scale factor outside 1..255
// beeps and keeps the dialog open.
INT_PTR CALLBACK PrintDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The choice record of the last confirmed dialog (kept for the whole program, as the dialog
// starts from it the next time).
const tdPrintChoiceRec& LastPrintChoice();

#endif
