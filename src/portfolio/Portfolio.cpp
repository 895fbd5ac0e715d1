// The portfolio's entry points that the frame calls; the position pages' menu is built here
// because every view menu shows it.
#include "portfolio/Portfolio.h"

#include "portfolio/PortfolioMenus.h"

namespace {
unsigned char g_bDisplayOption = 0;
}
unsigned char PortfolioDisplayOption() { return g_bDisplayOption; }
void SetPortfolioDisplayOption(unsigned char b) { g_bDisplayOption = b; }

// The frame's name for the one builder of the position pages' pop-up.
void BuildPortfolioSubmenu(HMENU hViewMenu) { BuildPortfolioViewMenu(hViewMenu); }
