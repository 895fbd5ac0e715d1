// The row-number cell of the program's tables: the display row + 1 on the cell's colours, with
// an optional frame in the grid colour.
// Dependency rule: the table control and <windows.h> only.
#ifndef KD_TOOLKIT_ROWNUMBERCELL_H
#define KD_TOOLKIT_ROWNUMBERCELL_H

#include <windows.h>

struct tdWinTableRec;
struct WtCellDrawRec;

enum { ROWNUMBER_FIELD = 1361, ROWNUMBER_FRAME = 0x1 };

// Paints the cell of a cell-draw record: filled with pColours[1] (background), the number in
// pColours[0], transparent, left-aligned with 4 pixels inset, vertically centred. With
// ROWNUMBER_FRAME the grid-coloured edges too. -1 (drawn).
int PaintRowNumberCell(tdWinTableRec* t, const WtCellDrawRec* r, const COLORREF* pColours, int nFlags);
// The same for cells of the row-number field (1361) of a valid row; 0 for any other cell.
int DrawRowNumberCell(tdWinTableRec* t, const WtCellDrawRec* r, const COLORREF* pColours, int nFlags);

#endif
