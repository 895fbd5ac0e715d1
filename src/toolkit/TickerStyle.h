// The New Ticker dialog: asks for the name and display style of a new Ticker window, checks
// that the name is free, prepares the Ticker's pending-open settings and opens it, which then
// starts with its "Edit Data" command.
// Dependency rule: includes <windows.h> only; the frame's Ticker services come through the
// toolkit's host hooks (ToolkitHost.h).
#ifndef KD_TOOLKIT_TICKERSTYLE_H
#define KD_TOOLKIT_TICKERSTYLE_H

#include <windows.h>

// Style codes of the Ticker's pending-open settings (the word at offset 112).
enum { kTickerTraditional = 0, kTickerNyseTape = 1, kTickerHorizontal = 2 };
const int kTickerStyleOffset = 112;
const int kTickerEditDataCommand = 6595;
// At most this many characters of a name (the bound block holds 9 bytes).
const int kTickerNameChars = 8;

// The modal result of the view; 0 when the name block or the view cannot be made.
int ShowTickerStyleDialog(HWND hOwner);

#endif
