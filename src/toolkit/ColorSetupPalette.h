// The operations of the palette colour setup view (10803) that its tests and the benchmark reach
// while the dialog runs; every window opens the view through ShowTableColorDialog.
// Dependency rule: includes <windows.h> and toolkit/ColorSetup.h only.
#ifndef KD_TOOLKIT_COLORSETUPPALETTE_H
#define KD_TOOLKIT_COLORSETUPPALETTE_H

#include <windows.h>

#include "toolkit/ColorSetup.h"

LRESULT CALLBACK TableColorDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Draws a palette (11014 text side, 11015 background side) at a grey level (-1 the side's),
// moves its cursor to (x, y) (-1 keeps it) or by a keypad key (97 to 105, 0 none), picks the
// colour under it and, with bUpdateEdits, writes it into the side's RGB edits.
void DrawColorPalette(HWND hDlg, int nPaletteId, int nLevel, int x, int y, int nKey, bool bUpdateEdits);
// Draws a grey slider (11016, 11017), its thumb at x (-1 keeps it) or moved by keypad + / -
// (107, 109); with bPick re-picks the side's palette colour at the slider's level.
void DrawGreySlider(HWND hDlg, int nSliderId, int nThumbX, int nKey, bool bPick);
// Moves the side's slider and palette cursor to the cell nearest the colour of its RGB edits.
void FindNearestPaletteColor(HWND hDlg, int nPaletteId);

// What the running dialog holds (tests): the selected list position, a side's (0 text, 1
// background) cursor, thumb and grey level, the swatches ("New", "Current"), the palette size
// and a cell's colour, the grey value of the slider at a thumb position.
struct TableColorSide {
    int nLevel, nCursorX, nCursorY, nThumb;
    COLORREF clrNew, clrCurrent;
};
int TableColorSelection();
TableColorSide TableColorSideState(int nSide);
void TableColorPaletteSize(int* pnCols, int* pnRows);
COLORREF TableColorCell(int nCol, int nRow);
// The working block of the open dialog (null when none is open).
const tdViewParamsRec* TableColorWorking();

#endif
