// The frame's side of the quote pages: the frame services of the toolkit host that the pages
// use (view hooks, view records, the registry, the control bar, the kinds' default blocks, the
// bottom tab strip's painter), the openers of both kinds, and the frame's page commands.
#include "frame/FrameQuoteHost.h"

#include <string.h>

#include "charts/BasketDialogs.h"
#include "frame/ControlBar.h"
#include "frame/Frame.h"
#include "frame/HotKeys.h"
#include "frame/NameDialogs.h"
#include "frame/TabFrame.h"
#include "toolkit/TabStrip.h"
#include "frame/ViewHooks.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "frame/WorkTimer.h"
#include "quotes/FundQuoteWindow.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFiles.h"
#include "quotes/MarketWatch.h"
#include "quotes/TickerWindow.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"

bool (*g_pfnQuotePageCommand)(HWND hOwner, int nCommand) = nullptr;

namespace {

// The frame's current-view settings: the name and size the next page window takes.
tdViewSettingsRec s_CurrentView;

tdViewSettingsRec* CurrentView() { return &s_CurrentView; }

tdViewParamsRec* DefaultBlock(int nKind, bool bBuiltIn) {
    if (nKind == 1) return bBuiltIn ? DetailedQuoteParamsCopy : DetailedQuoteParams;
    if (nKind == 0) return bBuiltIn ? CondensedQuoteParamsCopy : CondensedQuoteParams;
    return nullptr;
}

void* AttachStrip(HWND hTab) {
    auto* p = new CBottomTabStrip;
    p->Attach(hTab);
    p->SetColors(TSS_SELECTED_COLORS | TSS_GRADIENT, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1,
                 (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, TSB_BOTTOM);
    p->SetTextOffset(2);
    return p;
}

void DetachStrip(void* h) { delete static_cast<CBottomTabStrip*>(h); }

// An opener's page: the name of the kind's pending settings (a layout or a tab frame sets it),
// or the text passed.
HWND OpenPage(HWND hParent, int nKind, void* pArg) {
    tdViewSettingsRec* pend = PendingSettingsOf(nKind);
    if (pend && pend->szName[0]) {
        s_CurrentView = *pend;
        lstrcpynA(g_szCurrentPageName, pend->szName, sizeof g_szCurrentPageName);
    }
    if (pArg) lstrcpynA(g_szCurrentPageName, static_cast<const char*>(pArg), sizeof g_szCurrentPageName);
    return OpenQuotePageWindow(hParent ? hParent : g_hMDIClient, nKind | 0x10000);
}
HWND OpenCondensed(HWND hParent, int, void* pArg) { return OpenPage(hParent, 0, pArg); }
HWND OpenDetailed(HWND hParent, int, void* pArg) { return OpenPage(hParent, 1, pArg); }

// The chooser's alert windows and Tabbed Views by name.
HWND FindNamedView(int nType, const char* pszName) {
    if (nType == VT_TABBED) return FindTabbedView(pszName);
    return FindViewWindowByTypeAndSymbol(static_cast<ViewType>(nType), pszName);
}
HWND OpenNamedView(int nType, const char* pszName) {
    if (nType == VT_TABBED) return OpenTabbedViewByName(pszName);
    return CallViewOpener(static_cast<ViewType>(nType), g_hMDIClient, 0, const_cast<char*>(pszName));
}

} // namespace

void InstallQuotePageHost() {
    g_Host.pfnKDZOrder = KDZOrder;
    g_Host.pfnHandleHotKey = HandleHotKey;
    g_Host.pfnHandleWindowCommand = HandleWindowCommand;
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* s) {
        return InitViewRecords(h, v, nType, s);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    g_Host.pfnFocusLastWindow = [](HWND h) { FocusLastWindow(h, nullptr); };
    g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) { return GetViewsOfType(ph, nType, nMax); };
    g_Host.pfnCurrentViewSettings = CurrentView;
    g_Host.pfnAdjustViewOriginForMode = AdjustViewOriginForMode;
    g_Host.pfnQuoteDefaultBlock = DefaultBlock;
    g_Host.pfnSwitchToolBarToWindow = [](HWND h, int nType, void* t, int bTab) {
        SwitchToolBarToWindow(h, nType, static_cast<tdWinTableRec*>(t), bTab);
    };
    // Without the servers' account list there is nothing to refill (and nothing to report on
    // every activation).
    g_Host.pfnFillToolBarAccountList = [](HWND h) {
        if (GetFileAttributesA("Vfm.acc") != INVALID_FILE_ATTRIBUTES) FillToolBarAccountList(h, 0);
    };
    g_Host.pfnAttachBottomTabStrip = AttachStrip;
    g_Host.pfnDetachBottomTabStrip = DetachStrip;
    SetViewOpener(VT_CQUOTE, OpenCondensed);
    SetViewOpener(VT_DQUOTE, OpenDetailed);
    SetViewOpener(VT_TICKER, [](HWND hParent, int, void*) { return OpenTicker(hParent ? hParent : g_hMDIClient, 0); });
    SetViewOpener(VT_MARKETWATCH, [](HWND hParent, int, void*) { return OpenMarketWatch(hParent ? hParent : g_hMDIClient); });
    SetViewOpener(VT_FQUOTE, [](HWND hParent, int, void* pArg) {
        return OpenFNDQuote(hParent ? hParent : g_hMDIClient, static_cast<const char*>(pArg));
    });
    g_Host.pfnPendingGroupSymbol = [] { return g_SymbolHandOff.bReady ? static_cast<const char*>(g_SymbolHandOff.szSymbol) : ""; };
    g_pfnQuotePageCommand = RunQuotePageFrameCommand;
    g_Host.pfnNewQuotePage = NewQuotePage;
    g_Host.pfnShowLinkSetupDialog = AskLinkGroupOf;
    g_pfnOpenNamedQuotePage = OpenNewNamedPage;
    // The page menu's imports choose through the frame's "Import Symbols" views.
    g_pfnChooseImportPage = [](HWND hOwner, int nKind, char* pszOut, int cchOut) {
        ImportChoice[0] = 0;
        ShowImportPageDialog(hOwner, nKind);
        lstrcpynA(pszOut, ImportChoice, cchOut);
        return pszOut[0] != 0;
    };
    g_pfnChooseImportPortfolio = [](HWND hOwner, char* pszOut, int cchOut) {
        ImportChoice[0] = 0;
        ShowImportSymbolsDialog(hOwner);
        lstrcpynA(pszOut, ImportChoice, cchOut);
        return pszOut[0] != 0;
    };
    // The basket editor's import: the same chooser and the one portfolio page reader.
    g_pfnChooseBasketImport = [](HWND hOwner, char* pszOut, int cchOut) {
        if (!g_pfnChooseImportPortfolio(hOwner, pszOut, cchOut) || !IsBareFileName(pszOut)) return false;
        SavePortfolioPageByFileName(pszOut, ".eqa", 40);
        return true;
    };
    g_pfnReadBasketImport = [](const char* pszFile, std::vector<BasketImportRow>* pRows) {
        PortfolioPageRows rows;
        int n = ReadPortfolioPageFile(pszFile, &rows);
        if (n == kEqaNoFile) return static_cast<int>(BASKET_IMPORT_NO_FILE);
        if (n != kEqaOk) return static_cast<int>(BASKET_IMPORT_UNREADABLE);
        for (size_t i = 0; i < rows.symbols.size(); ++i)
            pRows->push_back({rows.symbols[i], i < rows.quantities.size() ? rows.quantities[i] : 0});
        return static_cast<int>(BASKET_IMPORT_OK);
    };
    g_Host.pfnFindNamedView = FindNamedView;
    g_Host.pfnOpenNamedView = OpenNamedView;
    InstallDynQuoteHost();
}
