// The placeholders' link group and symbol import: the dialogs every real window of the kind
// will offer, on the placeholder's own settings.
#include "frame/PlaceholderMenu.h"

#include "frame/NameDialogs.h"
#include "frame/ViewRegistry.h"
#include "toolkit/EventLog.h"

void PlaceholderLinkToGroup(HWND hView) { LinkWindowToGroup(hView); }

// The quote kinds choose one of their saved pages, the others a portfolio page.
void PlaceholderImportSymbols(HWND hView) {
    ViewType t = GetViewType(hView);
    if (!PlaceholderOffersImport(t)) return;
    int n = t == VT_CQUOTE || t == VT_DQUOTE ? ShowImportPageDialog(hView, t == VT_DQUOTE ? 1 : 0)
                                             : ShowImportSymbolsDialog(hView);
    if (n && ImportChoice[0]) LogEvent("Import Symbols: %s chosen", ImportChoice);
}

bool PlaceholderOffersImport(int nViewType) {
    return nViewType == VT_CQUOTE || nViewType == VT_DQUOTE || nViewType == VT_CHART || nViewType == VT_PORTFOLIO;
}
