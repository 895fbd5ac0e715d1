// The Level II window's menu commands (see Level2Menu.h).
#include "level2/Level2Menu.h"

#include <stdint.h>
#include <string.h>

#include <string>

#include "defaults/ProfileSetup.h"
#include "defaults/TradeDefaults.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2DefaultsFiles.h"
#include "level2/Level2Fundamentals.h"
#include "level2/Level2Window.h"
#include "orders/OrderConfirm.h"
#include "quotes/Quotes.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/level2_ids.h"

namespace {

enum : WORD {
    kLookupSymbol = 5089, kChangeBookNames = 6536, kTradeDefaults = 6595, kShowHideMenu = 6861,
    kSetupHotKeys = 6966, kConfirmations = 6970, kTradeDefaultWarnings = 7020, kFundamentals = 9588,
    kChangeAccount = 14214, kLinkItem = 5085, kLinkedToGroup = 5896, kColorsAndFonts = 5550,
    kViewQuickQuote = 5639, kViewTimeSales = 5643,
};

// The check mark of an item in the menu given, else in the frame's menu.
void MarkItem(HMENU hMenu, WORD wId, bool bOn) {
    if (!hMenu && g_Host.hFrame) hMenu = GetMenu(g_Host.hFrame);
    if (hMenu) CheckMenuItem(hMenu, wId, MF_BYCOMMAND | (bOn ? MF_CHECKED : MF_UNCHECKED));
}

// "View ...": the frame opens the window of the command for the window's symbol.
void ViewForSymbol(HWND hWnd, const tdLevel2Data* d, WORD wId) {
    if (g_Host.pszCommandSymbol) lstrcpynA(g_Host.pszCommandSymbol, d->szSymbol, 32);
    if (g_Host.hFrame && g_Host.hFrame != hWnd) SendMessageA(g_Host.hFrame, WM_COMMAND, wId, 0);
}

// The link group dialog: a group chosen becomes the window's.
void ChooseLinkGroup(HWND hWnd) {
    tdViewDataRec* v = Level2ViewDataOf(hWnd);
    if (!v || !v->pSettings || !g_Host.pfnShowLinkSetupDialog) return;
    int nGroup = g_Host.pfnShowLinkSetupDialog(hWnd);
    if (nGroup >= 0) v->pSettings->nLinkGroup = nGroup;
}

void LookUpSymbol(HWND hWnd) {
    char sz[32] = "";
    if (!RunSymbolInput(hWnd, sz, sizeof sz)) return;
    if (g_Host.pszCommandSymbol) lstrcpynA(g_Host.pszCommandSymbol, sz, 32);
    // The saved ticket texts go back into the ticket, the symbol box left as the trader typed it.
    if (tdLevel2Data* d = Level2DataOf(hWnd)) {
        SetDlgItemTextA(hWnd, IDC_L2_SYMBOL, sz);
        FillTicketTexts(hWnd, d, true);
    }
    ChangeMontageSymbol(hWnd, sz, 0);
}

} // namespace

int Level2SettingsTab(int nMode) {
    switch (nMode) {
    case 1: return 3;  // Order Entry
    case 2: return 6;  // Open Book: it has no profiles, and the view refuses it
    case 3: return 2;  // Option Page Link
    default: return 0; // Level II
    }
}

void OpenLevel2Settings(HWND hWnd, int nPage) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    // The view starts from the window's options and trade defaults and its fundamental fields.
    SetLevel2ProcessOptions(d->Options);
    TradeDefaultsAssign(&Level2TradeDefaults, &d->Defaults);
    BuildFundamentalFieldList(hWnd);
    DataFieldList chosen, offered;
    FillLevel2FieldLists(hWnd, &chosen, &offered);
    SetLevel2FieldsEditing(hWnd, &chosen);
    ProfileManager m;
    m.ProfileManagerInit(hWnd, Level2SettingsTab(Level2SettingsMode(hWnd)), nPage, &chosen, &offered);
    m.ShowProfileSetup();
    m.ProfileManagerFree();
    SetLevel2FieldsEditing(hWnd, nullptr);
}

HMENU BuildLevel2ProfileMenu(HWND hWnd) {
    const tdLevel2Data* d = Level2DataOf(hWnd);
    return BuildProfileMenu(nullptr, d ? TdProfileName(&d->Defaults) : "", 0);
}

bool Level2MenuCommand(HWND hWnd, WORD wId, HMENU hMenu) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return false;
    auto profile = ProfileMenuMap.find(wId);
    if (wId >= kProfileMenuFirstId && profile != ProfileMenuMap.end()) {
        std::string name = profile->second;
        ChangeLevel2Profile(hWnd, name.c_str());
        return true;
    }
    if (wId >= kViewQuickQuote && wId <= kViewTimeSales) {
        ViewForSymbol(hWnd, d, wId);
        return true;
    }
    switch (wId) {
    case kLookupSymbol: LookUpSymbol(hWnd); return true;
    case kLinkItem:
    case kLinkedToGroup: ChooseLinkGroup(hWnd); return true;
    case kColorsAndFonts: SendMessageA(hWnd, UM_L2_COLORS, 0, 0); return true;
    case kChangeBookNames: {
        tdLevel2Options o = d->Options;
        o.nEquityWithOption = !o.nEquityWithOption;
        SetLevel2ProcessOptions(o);
        RebuildLevel2Layout(hWnd);
        return true;
    }
    case kTradeDefaults: OpenLevel2Settings(hWnd, L2_SETTINGS_TRADE_DEFAULTS); return true;
    case kSetupHotKeys: OpenLevel2Settings(hWnd, L2_SETTINGS_HOTKEYS); return true;
    case kFundamentals: OpenLevel2Settings(hWnd, L2_SETTINGS_FUNDAMENTALS); return true;
    case kShowHideMenu:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, kShowHideMenu, 0, 0);
        return true;
    case kConfirmations: {
        bool bOn = OrderConfirmMode == kOrderConfirmOff;
        OrderConfirmMode = bOn ? 0 : kOrderConfirmOff;
        LogEvent(bOn ? "Enable Confirmation " : "Disable Confirmation ");
        MarkItem(hMenu, wId, bOn);
        return true;
    }
    case kTradeDefaultWarnings: {
        bool bOn = d->Defaults.Flat.wDuplicateWarning == 0;
        d->Defaults.Flat.wDuplicateWarning = bOn ? 1 : 0;
        LogEvent(bOn ? "Enable Trade Default Warning" : "Disable Trade Default Warning");
        MarkItem(hMenu, wId, bOn);
        return true;
    }
    case kChangeAccount:
        // The frame's "Accounts" list switches the login account.
        if (g_Host.hFrame) PostMessageA(g_Host.hFrame, WM_COMMAND, kChangeAccount, 0);
        return true;
    }
    return false;
}
