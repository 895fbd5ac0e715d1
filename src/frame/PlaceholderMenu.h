// What the placeholder views offer until their kinds' own windows exist: the control bar's
// "Setup Colors" and a right-click menu with the shared dialogs every real window of the kind
// will carry. Each entry is answered by the dialog's own module.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_PLACEHOLDERMENU_H
#define KD_FRAME_PLACEHOLDERMENU_H

#include <windows.h>

// Right-click menu commands of a placeholder.
enum {
    IDM_PH_FONT = 40201,          // "Font..."
    IDM_PH_LINKGROUP = 40202,     // "Link to Group"
    IDM_PH_IMPORTSYMBOLS = 40204, // "Import Symbols" (quote and portfolio kinds)
};

// UM_SETUPCOLORS (the control bar's "Setup Colors"): the colour setup on the placeholder's own
// parameter block, repainted in the result.
void PlaceholderSetupColors(HWND hView);
// The placeholder painted in its block's colours and font (WM_ERASEBKGND): false while the block
// has no colours (the plain placeholder). Its text control's colours (WM_CTLCOLORSTATIC), null
// likewise.
bool PlaceholderPaintColors(HWND hView, HDC hdc);
HBRUSH PlaceholderControlColors(HWND hView, HDC hdc);
// "Font...": the font dialog on the placeholder's parameter block.
void PlaceholderChooseFont(HWND hView);
// "Link to Group": the chosen group goes to the settings' first byte.
void PlaceholderLinkToGroup(HWND hView);
// "Import Symbols": the import dialogs of the quote and portfolio placeholders.
void PlaceholderImportSymbols(HWND hView);

// Whether a kind's placeholder offers "Import Symbols".
bool PlaceholderOffersImport(int nViewType);

#endif
