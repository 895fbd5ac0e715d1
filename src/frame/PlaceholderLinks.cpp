// The placeholders' link group, news filter and symbol import.
#include "frame/PlaceholderMenu.h"

void PlaceholderLinkToGroup(HWND) {}
void PlaceholderFilterNews(HWND) {}
void PlaceholderImportSymbols(HWND) {}
bool PlaceholderOffersImport(int nViewType) { return nViewType == 0 || nViewType == 1 || nViewType == 10; }
