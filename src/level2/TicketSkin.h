// The Level II ticket's skins: the field layout of a skin of the installation's skin set.
// Dependency rule: includes <windows.h> only.
#ifndef KD_LEVEL2_TICKETSKIN_H
#define KD_LEVEL2_TICKETSKIN_H

#include <windows.h>

// Loads the skin's field layout into the window (the layout its skin set entry names; an index
// the set does not hold loads "MMID" and counts as no skin). A skin whose value is positive makes
// the window compact: with bKeepSize the creation mode becomes the compact one (the opener of the
// window being created then sizes it), otherwise the window is sized 570 x 110 at once. The sub-route box is enabled
// only when the layout shows it, and the order buttons' captions are computed afresh. Answers the
// skin's value (0 for no skin, -1 without a window). A skin whose layout did not load (no loader,
// no file) leaves the window's size alone: the window's own rows need the full window.
int ApplyTicketSkin(HWND hWnd, int nSkin, bool bKeepSize);

#endif
