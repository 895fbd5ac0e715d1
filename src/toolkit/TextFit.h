// Whether the texts of a window's controls fit them: each shown static, button, check box and
// radio button (real child windows and the window-less drawn items of a CDrawPanel) measured in
// the font it draws with, against the room its control leaves the text. Windows use it to size
// a control to its caption where their layout allows; tests use it to find cut captions.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_TEXTFIT_H
#define KD_TOOLKIT_TEXTFIT_H

#include <windows.h>

#include <string>
#include <vector>

class CDrawCtrl;
class CDrawPanel;

// The pixels a drawn item needs to show its whole text (0 for an item without text): the text
// in the item's font, and the room the item's kind keeps beside it (a button's frame, a check
// box's or radio button's mark).
int DrawItemTextNeed(const CDrawCtrl* pItem);
// Keeps the places and sizes the window gives its drawn items and makes their captions fit
// them: an item whose text is wider than the item draws it in a smaller size of its font (down
// to 9 pixels). The program's fonts can be wider than the ones a layout was drawn for.
void FitDrawnCaptions(const CDrawPanel* pPanel);

struct tdWinTableRec;
// Sizes a table's column (col -1: every shown column of the pane) to what its header and its
// rows' texts need in the font the table paints with, as the table measures its cut columns.
void SizeColumnsToTexts(tdWinTableRec* t, int pane, int col);

struct CutText {
    int nId;           // the control's id
    std::string text;  // its text
    int nWidth;        // the control's width
    int nNeed;         // what the text needs
};
// The shown controls of hWnd (its children, and the items of pPanel when given) whose single
// line of text is wider than the room the control leaves it. Controls of hidden children count
// only when bHiddenToo.
std::vector<CutText> FindCutTexts(HWND hWnd, const CDrawPanel* pPanel, bool bHiddenToo = false);

#endif
