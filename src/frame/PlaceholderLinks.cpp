// The placeholders' link group, news filter and symbol import: the dialogs every real window of
// the kind will offer, on the placeholder's own settings. The News placeholder keeps a news
// filter of its own while it is open.
#include "frame/PlaceholderMenu.h"

#include <map>

#include "frame/NameDialogs.h"
#include "frame/ViewRegistry.h"
#include "news/NewsFilter.h"
#include "toolkit/EventLog.h"

namespace {

std::map<HWND, tdNewsFilterRec> s_Filters;

// The News placeholder's filter, made on first use; those of closed windows go.
tdNewsFilterRec* FilterOf(HWND hView) {
    for (auto it = s_Filters.begin(); it != s_Filters.end();) {
        if (it->first != hView && !IsWindow(it->first)) {
            FreeNewsFilter(&it->second);
            it = s_Filters.erase(it);
        } else {
            ++it;
        }
    }
    auto it = s_Filters.find(hView);
    if (it == s_Filters.end()) {
        tdNewsFilterRec rec;
        InitNewsFilter(&rec);
        it = s_Filters.emplace(hView, rec).first;
    }
    return &it->second;
}

} // namespace

void PlaceholderLinkToGroup(HWND hView) { LinkWindowToGroup(hView); }

void PlaceholderFilterNews(HWND hView) {
    if (GetViewType(hView) != VT_NEWS) return;
    tdNewsFilterRec* p = FilterOf(hView);
    if (ShowFilterNewsSetup(hView, p) == 1) LogEvent("News filter: \"%.200s\"", NewsFilterText(p));
}

const tdNewsFilterRec* PlaceholderNewsFilter(HWND hView) {
    auto it = s_Filters.find(hView);
    return it == s_Filters.end() ? nullptr : &it->second;
}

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
