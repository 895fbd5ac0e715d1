// The line tape: short fixed-width lines of coloured text cells painted into a window in slots
// laid out row by row (several lines side by side when the window is wide enough). In scrolling
// mode every committed line follows the newest one in a ring and the picture jumps up by a tenth
// of its rows when full; in board mode a committed line replaces the line of its row number.
// One entry point, TapeCommand; it draws on the caller's thread, inside the command.
// Dependency rule: <windows.h> and toolkit headers only.
#ifndef KD_QUOTES_TICKERTAPE_H
#define KD_QUOTES_TICKERTAPE_H

#include <windows.h>

#include <stdint.h>

#include <string>

enum TapeCommandId {
    TAPE_CREATE = 1, TAPE_FREE = 2, TAPE_COMMIT = 3, TAPE_PAINT = 4, TAPE_CLEAR = 5, TAPE_BOARD = 6,
    TAPE_CELLTEXT = 7, TAPE_PAIR1 = 8, TAPE_PAIR2 = 9, TAPE_RESIZE = 10, TAPE_BACKCOLOR = 11,
    TAPE_TEXTCOLOR = 12, TAPE_BRUSH = 13, TAPE_FONT = 14, TAPE_PALETTE = 15, TAPE_SPACING = 16,
    TAPE_CELLBACK = 17,
};
const uint32_t TAPE_TAG = 0x57543130;   // "WT10"
const COLORREF kTapeNoBack = 0x1000000; // a cell 0 background at or above it: the line has none

struct TapeContext;

// Command 1 takes the window as the context and the column widths (count of them, in characters)
// as the argument, and answers the new context (0 when memory runs out); every other command
// answers 1, or 0 for a null or stale context.
INT_PTR TapeCommand(void* pContext, int nCommand, int nCount, INT_PTR nArg);

// What a tape shows, for its owner and tests.
struct TapeState {
    int nSlotsPerRow = 0, nRows = 0, nVisible = 0;
    int cxChar = 0, cyLine = 0;
    int nCapacity = 0, nFirstShown = 0, nNewest = 0, nComposing = 0, nFilled = 0, nOldest = 0;
    int nScrollStep = 0, nSlotsDrawn = 0;
    bool bBoard = false;
};
bool GetTapeState(const TapeContext* p, TapeState* pOut);
// Line i's cell text and the cell's colours (empty past the line table).
std::string TapeCellText(const TapeContext* p, int nLine, int nColumn);
COLORREF TapeCellBack(const TapeContext* p, int nLine, int nColumn);

#endif
