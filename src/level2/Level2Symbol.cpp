#include "level2/Level2Symbol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>

#include "defaults/TdLookups.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "level2/Level2.h"
#include "level2/Level2Fundamentals.h"
#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Ticket.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "level2/Montage.h"
#include "level2/OrderTypes.h"
#include "level2/TicketFields.h"
#include "level2/TicketState.h"
#include "level2/TicketValidation.h"
#include "orders/Level2Accounts.h"
#include "orders/MontageOrders.h"
#include "quotes/SymbolDefaults.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

bool g_bLevel2SymbolRefresh = false;
int g_nLevel2CommandState = -1;

namespace {

const int kMontageClearCode = 32;
const int kPrimaryMarketN = 13;   // ".N"
const int kPrimaryMarketM = 14;   // ".M"
const int kSkinOpenBook = 5;
const int kCaveatEmptorMarket = 11;

std::map<HWND, std::string> s_prefixes;
std::map<HWND, bool> s_known;  // the symbol-known flag of each window
tdLevel2DragItem s_drag;
bool s_bDragPending = false;

tdViewDataRec* ViewDataOf(HWND hWnd) { return Level2ViewDataOf(hWnd); }

void TrimBoth(char* psz) {
    char* p = psz;
    while (*p == ' ' || *p == '\t') ++p;
    memmove(psz, p, strlen(p) + 1);
    size_t n = strlen(psz);
    while (n > 0 && (psz[n - 1] == ' ' || psz[n - 1] == '\t')) psz[--n] = 0;
}

int MarketOf(int nIndex) { return IsSymbolIndex(nIndex) ? static_cast<uint8_t>(QBuf[nIndex].cExchange) : 0; }

// Applies the symbol qualifier rule: ".N" / ".M" with "Primary Quote Only" (a symbol whose market
// is not yet known is subscribed first), none without it and always none with the Open Book skin.
void ApplyQualifier(tdLevel2Data* d) {
    bool bDot = strchr(d->szSymbol, '.') != nullptr;
    bool bOpenBook = d->Options.wStyle == kSkinOpenBook;
    if (d->Options.sPrimaryQuoteOnly && !bOpenBook) {
        if (bDot) return;
        char sz[kLevel2SymbolUsed + 1];
        lstrcpynA(sz, d->szSymbol, sizeof sz);
        int n = sz[0] ? SubscribeSymbol(sz) : 0;
        int nMarket = MarketOf(n);
        size_t k = strlen(d->szSymbol);
        if (k + 2 > static_cast<size_t>(kLevel2SymbolUsed)) return;
        if (nMarket == kPrimaryMarketN) strcat(d->szSymbol, ".N");
        else if (nMarket == kPrimaryMarketM) strcat(d->szSymbol, ".M");
        return;
    }
    if (bDot) StripSymbolQualifier(d->szSymbol);
}

// The per-symbol trade defaults: the window's record becomes the process copy, the amount and
// show size for the symbol.
// Returns the symbol the change must restart with, or "" to go on.
std::string ApplySymbolTradeDefaults(tdLevel2Data* d) {
    ShareLevel2TradeDefaults(d);
    tdTradeDefaultsFlat& f = d->Defaults.Flat;
    memcpy(&f.n484, &f.f464, sizeof f.n484);
    f.n476 = static_cast<uint32_t>(SymbolShowSize(&d->Defaults, d->szSymbol, 0, 0, 0));
    float fIncrement = static_cast<float>(SymbolPriceIncrement(&d->Defaults, d->szSymbol, 0, 0, 0));
    memcpy(&f.n480, &fIncrement, sizeof f.n480);
    if (const SymbolDefaultsRec* m = FindSymbolDefaults(d->szSymbol, true)) {
        if (_stricmp(m->szSymbol, d->szSymbol) != 0) return std::string(m->szSymbol, strnlen(m->szSymbol, sizeof m->szSymbol));
    }
    if (const SymbolDefaultsRec* s = FindSymbolDefaults(d->szSymbol, false)) {
        if (s->fDiscretion != 0) memcpy(&f.n484, &s->fDiscretion, sizeof f.n484);
        if (s->nReserve != 0) f.n476 = static_cast<uint32_t>(s->nReserve);
    }
    return std::string();
}

// One pass of the change; the symbol to restart with, or "" when the change is done.
std::string ChangeOnce(HWND hWnd, const char* pszSymbol, int nFlags, bool bMayRestart) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdViewDataRec* v = ViewDataOf(hWnd);
    tdViewSettingsRec* s = v ? v->pSettings : nullptr;
    if (!d || !v || !s) return std::string();
    // 1. The montage clears, the link values go, the buttons reset.
    MontageNotifyOwner(d->pMontage, kMontageClearCode, 0, nullptr);
    memset(&d->LinkValues, 0, sizeof d->LinkValues);
    if (nFlags & L2SYM_REFRESH) g_bLevel2SymbolRefresh = true;
    ResetTicketButtons(hWnd, d);
    // 2. The text, trimmed and upper-cased.
    if (pszSymbol) lstrcpynA(d->szSymbol, pszSymbol, kLevel2SymbolUsed + 1);
    TrimBoth(d->szSymbol);
    ResetTicketCache(hWnd);
    CharUpperA(d->szSymbol);
    char szLookup[kLevel2SymbolUsed + 1];
    int nIndex;
    // 3-4. The market qualifier.
    ApplyQualifier(d);
    // 5. Subscribed, into the settings record and the symbol box.
    lstrcpynA(szLookup, d->szSymbol, sizeof szLookup);
    nIndex = szLookup[0] ? SubscribeSymbol(szLookup) : 0;
    d->nSymbolIndex = nIndex > 0 ? nIndex : 0;
    d->bMarketCode = static_cast<uint8_t>(MarketOf(d->nSymbolIndex));
    memset(s->szName, 0, sizeof s->szName);
    memset(s->szCaption, 0, sizeof s->szCaption);
    lstrcpynA(s->szName, d->szSymbol, 30);
    lstrcpynA(s->szCaption, d->szSymbol, 30);
    char szBox[kLevel2SymbolUsed + 1] = "";
    GetDlgItemTextA(hWnd, IDC_L2_SYMBOL, szBox, sizeof szBox);
    if (strcmp(szBox, d->szSymbol) != 0) SetDlgItemTextA(hWnd, IDC_L2_SYMBOL, d->szSymbol);
    SetDlgItemTextA(hWnd, IDC_L2_SHORT_EDIT, "");
    if (HWND hWork = GetDlgItem(hWnd, IDC_L2_WORK_LABEL)) {
        if (IsWindowVisible(hWork)) {
            ShowWindow(hWork, SW_HIDE);
            if (HWND h = GetDlgItem(hWnd, IDC_L2_BIDOFFER_LABEL)) ShowWindow(h, SW_HIDE);
            memset(d->Form.szLinkedText, 0, sizeof d->Form.szLinkedText);
        }
    }
    // 6. The link group, and the log.
    if (pszSymbol) {
        if (!(nFlags & L2SYM_NO_LINK) && s->nLinkGroup > 0 && s->nLinkGroup != 255 && g_Host.pfnSetLetterTimer)
            g_Host.pfnSetLetterTimer(d->szSymbol, static_cast<char>('A' + s->nLinkGroup - 1));
        LogEvent("Change Symbol too %s %ld", d->szSymbol, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
    }
    // 7. The trade defaults for the symbol; a mnemonic restarts the change with its symbol.
    std::string restart = ApplySymbolTradeDefaults(d);
    if (!restart.empty()) {
        if (bMayRestart) return restart;
        LogEvent("Symbol %s is a mnemonic again: kept %ld", d->szSymbol, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
    }
    // 8. A known symbol gets the after-change refresh; another one clears the window.
    // The field set-up of this change takes the route's time in force afresh and remembers it.
    d->bSymbolReset = 1;
    if (d->bMarketCode) {
        ApplyLevel2Symbol(hWnd, vwGetView(hWnd));
        s_known[hWnd] = true;
        UpdateCaveatEmptor(hWnd);
    } else {
        ClearLevel2Ticket(hWnd, true, true);
        s_known[hWnd] = false;
        // The button of the symbol before goes with it.
        d->bShowCaveatEmptor = 0;
        PlaceCaveatEmptorButton(hWnd);
        SetLevel2Caption(hWnd, vwGetView(hWnd), d, false);
    }
    d->bSymbolReset = 0;
    // 9. The montage takes the symbol.
    if ((pszSymbol && pszSymbol[0]) || (nFlags & L2SYM_RELOAD)) MontageSetSymbol(d->pMontage, d->nSymbolIndex);
    else if (!d->szSymbol[0]) MontageClear(d->pMontage);
    // 10. "Day+" before and after the market's hours.
    if ((d->Defaults.Flat.bOrderOptions & 0x04) && g_nMarketHoursState) {
        HWND hTif = GetDlgItem(hWnd, IDC_L2_TIF);
        int n = hTif ? static_cast<int>(SendMessageA(hTif, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>("Day+")))
                     : -1;
        if (n >= 0) SendMessageA(hTif, CB_SETCURSEL, n, 0);
    }
    // 11. The rest: "Exp" forgotten, the show size, the history, the algorithm skins' account.
    SetHiddenValue(hWnd, "Exp", "");
    snprintf(d->Defaults.Flat.szSizeShow, sizeof d->Defaults.Flat.szSizeShow, "%ld",
             static_cast<long>(d->Defaults.Flat.n476));
    AddSymbolToHistory(hWnd, d->szSymbol);
    if (Level2AlgoSkinMode(d)) {
        HWND hBox = GetDlgItem(hWnd, IDC_L2_ACCOUNT);
        int n = hBox ? static_cast<int>(SendMessageA(hBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(GetLoginAccount())))
                     : -1;
        if (hBox) SendMessageA(hBox, CB_SETCURSEL, n >= 0 ? n : 0, 0);
        ClearTradeInAccount(hWnd);
    }
    d->Form.bStageFlags &= ~FORM_STAGE_STAGED;
    return std::string();
}

} // namespace

void ShareLevel2TradeDefaults(tdLevel2Data* d) {
    if (!d) return;
    // A window whose profile gave it no markets and no exchanges has none loaded yet: it takes the
    // process copy rather than emptying it.
    if (d->Defaults.nMarkets == 0 && d->Defaults.nExchanges == 0) {
        if (Level2TradeDefaults.nMarkets || Level2TradeDefaults.nExchanges)
            TradeDefaultsAssign(&d->Defaults, &Level2TradeDefaults);
        return;
    }
    TradeDefaultsAssign(&Level2TradeDefaults, &d->Defaults);
}

void ChangeMontageSymbol(HWND hWnd, const char* pszSymbol, int nFlags) {
    if (!Level2DataOf(hWnd)) return;
    // A symbol typed as another symbol's mnemonic restarts the change once; a second mnemonic
    // (two defaults naming each other) ends it on the symbol the first one gave.
    std::string restart = ChangeOnce(hWnd, pszSymbol, nFlags, true);
    if (!restart.empty()) {
        char sz[kLevel2SymbolUsed + 1];
        lstrcpynA(sz, restart.c_str(), sizeof sz);
        ChangeOnce(hWnd, sz, nFlags, false);
    }
    if (nFlags & L2SYM_REFRESH) g_bLevel2SymbolRefresh = false;
}

void ApplyLevel2Symbol(HWND hWnd, void* pView) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    d->bFormBits &= ~0x10;
    d->bQuoteDirty = 1;
    ClearLevel2Ticket(hWnd, true, false);
    SetDefaultRouteAndOrder(hWnd);
    ApplySymbolDefaults(hWnd);
    SetLevel2Caption(hWnd, pView, d, false);
    UpdateLevel2QuoteCache(hWnd);
}

void ClearLevel2TicketBits(HWND hWnd) {
    // Only a Level II window has Level II data.
    if (tdLevel2Data* d = hWnd ? Level2DataOf(hWnd) : nullptr) d->bFormBits &= ~0x0C;
}

void ClearLevel2Ticket(HWND hWnd, bool bSetupFields, bool bClearMontage) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    ClearTradeInAccount(hWnd);
    if (HWND hBox = GetDlgItem(hWnd, IDC_L2_ACCOUNT)) {
        if (IsWindowEnabled(hBox)) SendMessageA(hBox, CB_SETCURSEL, 0, 0);
    }
    char szPref[32] = "", szReserve[32] = "", szVolume[32] = "";
    GetDlgItemTextA(hWnd, IDC_L2_PREF_MMID, szPref, sizeof szPref);
    GetDlgItemTextA(hWnd, IDC_L2_RESERVE, szReserve, sizeof szReserve);
    GetDlgItemTextA(hWnd, IDC_L2_VOLUME, szVolume, sizeof szVolume);
    ClearLevel2TicketBits(hWnd);
    d->fVolumeIncrement = 0;
    d->szCode[0] = 0;
    ResetTicketCache(hWnd);
    if (bClearMontage) MontageClear(d->pMontage);
    if (bSetupFields) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_RESET);
    d->Quote.chBidTick = d->Quote.chBidMarker = ' ';
    lstrcpyA(d->szBuyCaption, "Buy");
    lstrcpyA(d->szSellCaption, "Sell");
    SetDlgItemTextA(hWnd, IDC_L2_BUY, "Buy");
    bool bClose = SellReadsSellClose(g_Host.nInstallType, d->Options.wStyle);
    SetDlgItemTextA(hWnd, IDC_L2_SELL, bClose ? "Sell Close" : "Sell");
    if (bClose) d->wSellState = L2CAP_SELL;
    // The ticket's texts go, but for what the trade defaults keep: the preferred maker and the
    // reserve when their keep flags are set, the volume always.
    const tdTradeDefaultsFlat& f = d->Defaults.Flat;
    SetDlgItemTextA(hWnd, IDC_L2_PREF_MMID, f.wPrefMmid ? szPref : "");
    SetDlgItemTextA(hWnd, IDC_L2_RESERVE, f.wReserve ? szReserve : "");
    SetDlgItemTextA(hWnd, IDC_L2_VOLUME, szVolume);
    SetLevel2Caption(hWnd, vwGetView(hWnd), d, true);
}

void ForgetLevel2SymbolState(HWND hWnd) {
    s_prefixes.erase(hWnd);
    s_known.erase(hWnd);
}

const char* Level2CaptionPrefix(HWND hWnd) {
    auto it = s_prefixes.find(hWnd);
    return it == s_prefixes.end() ? "" : it->second.c_str();
}

void SetLevel2Caption(HWND hWnd, void* pView, tdLevel2Data* d, bool bPrefixOnly) {
    (void)pView;
    if (!d) return;
    const char* pszPrefix = "Order Entry, ";
    const char* pszFrame = g_Host.pszCommandSymbol;
    size_t nFrame = pszFrame ? strnlen(pszFrame, 32) : 0;
    if (d->Options.wStyle == kSkinOpenBook) pszPrefix = "Open Book, ";
    else if (d->Options.nDisplayMontage || (nFrame >= 2 && pszFrame[nFrame - 1] == '#')) pszPrefix = "";
    s_prefixes[hWnd] = pszPrefix;
    if (bPrefixOnly) return;
    std::string first = std::string(pszPrefix) + d->szSymbol;
    const char* pszName = IsSymbolIndex(d->nSymbolIndex) ? QExt[d->nSymbolIndex].szCompanyName : "";
    char szName[sizeof QExt[0].szCompanyName + 1];
    lstrcpynA(szName, pszName, sizeof szName);
    char sz[192];
    if (d->szTradeInAccount[0] && strcmp(d->szTradeInAccount, GetLoginAccount()) != 0) {
        snprintf(sz, sizeof sz, "%s %s", first.c_str(), szName);
        size_t n = strlen(sz);
        while (n > 0 && sz[n - 1] == ' ') sz[--n] = 0;
    } else {
        char szBracket[32], szText[16];
        int nPosition = ComputeAutoSize(&d->Defaults, d->szSymbol, 0, nullptr, szBracket, szText, d->nSymbolIndex);
        FormatLevel2PositionTitle(sz, sizeof sz, first.c_str(), nPosition, szBracket, szName);
    }
    if (!sz[0]) lstrcpyA(sz, d->Options.nDisplayMontage ? "NASD Level II" : "Order Entry");
    // The fundamental fields follow the symbol.
    SubscribeLevel2Fundamentals(hWnd);
    ShowFundamentalFields(hWnd);
    SetWindowTextA(hWnd, sz);
}

int RefreshLevel2FromFeed(HWND hWnd, int nSymbolIndex) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdViewDataRec* v = ViewDataOf(hWnd);
    if (!d || !v) return -1;
    if (nSymbolIndex != d->nSymbolIndex || !IsSymbolIndex(nSymbolIndex)) return 0;
    int nMarket = MarketOf(nSymbolIndex);
    // A qualifier the market now asks for restarts the change with the qualified text.
    if (d->Options.sPrimaryQuoteOnly && d->Options.wStyle != kSkinOpenBook && !strchr(d->szSymbol, '.') &&
        (nMarket == kPrimaryMarketN || nMarket == kPrimaryMarketM)) {
        char sz[kLevel2SymbolUsed + 1];
        snprintf(sz, sizeof sz, "%.28s%s", d->szSymbol, nMarket == kPrimaryMarketN ? ".N" : ".M");
        ChangeMontageSymbol(hWnd, sz, L2SYM_NO_LINK);
        if (!g_bLevel2FocusFlag) FocusSymbolBox(hWnd);
        return 0;
    }
    SetLevel2Caption(hWnd, vwGetView(hWnd), d, false);
    UpdateCaveatEmptor(hWnd);
    if (nMarket && !s_known[hWnd]) {
        d->bMarketCode = static_cast<uint8_t>(nMarket);
        ApplyLevel2Symbol(hWnd, vwGetView(hWnd));
        s_known[hWnd] = true;
    }
    return 0;
}

bool IsCaveatEmptorSymbol(int nSymbolIndex) {
    if (!IsSymbolIndex(nSymbolIndex)) return false;
    const tdQBufRec& q = QBuf[nSymbolIndex];
    if (static_cast<uint8_t>(q.cExchange) != kCaveatEmptorMarket) return false;
    char cTier = q.cRegion;
    if (cTier != 0 && cTier != '0' && cTier != 'k' && cTier != 'p') return false;
    return (q.cSymFlags & SYMF_BUYER_BEWARE) != 0;
}

void UpdateCaveatEmptor(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    d->bShowCaveatEmptor = IsCaveatEmptorSymbol(d->nSymbolIndex) ? 1 : 0;
    PlaceCaveatEmptorButton(hWnd);
}

int OpenLevel2Alias(HWND hWnd, int nSymbolIndex) {
    tdViewDataRec* v = ViewDataOf(hWnd);
    if (!IsSymbolIndex(nSymbolIndex) || !v || !v->pSettings) return 0;
    char sz[kLevel2SymbolUsed + 1];
    lstrcpynA(sz, QBuf[nSymbolIndex].szSymbol, sizeof sz);
    lstrcpynA(v->pSettings->szName, sz, 30);
    ChangeMontageSymbol(hWnd, sz, L2SYM_REFRESH);
    return 0;
}

void SetLevel2DragItem(const tdLevel2DragItem* p) {
    s_bDragPending = p != nullptr;
    if (p) s_drag = *p;
}

namespace {

// The account type box's line of a dropped position's kind ("Cash" or "Margin"); 0 when missing.
int AccountTypeLine(HWND hWnd, bool bCash) {
    LRESULT n = SendDlgItemMessageA(hWnd, IDC_L2_ACCOUNT_TYPE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(bCash ? "Cash" : "Margin"));
    return n == CB_ERR ? 0 : static_cast<int>(n);
}

// What the drag being dropped brings: its first item, a position with its shares and kind.
bool TakeManagerDragItem(HWND hWnd, tdLevel2DragItem* pItem) {
    const tdDragItem* p = g_DragDropMgr.Item(0);
    if (!p || !p->szSymbol[0]) return false;
    memset(pItem, 0, sizeof *pItem);
    lstrcpynA(pItem->szSymbol, p->szSymbol, sizeof pItem->szSymbol);
    if (p->nKind == DRAG_POSITION) {
        tdPositionRefRec ref;
        memcpy(&ref, p->abSource, sizeof ref);
        pItem->nShares = ref.nQuantity;
        pItem->nAccountTypeIndex = AccountTypeLine(hWnd, ref.bCash != 0);
    }
    return true;
}

}  // namespace

void StartLevel2Drag(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || hWnd != ActiveLevel2Window() || !d->szSymbol[0] || g_DragDropMgr.Dragging()) return;
    char szVolume[32] = "", szType[32] = "";
    GetDlgItemTextA(hWnd, IDC_L2_VOLUME, szVolume, sizeof szVolume);
    GetDlgItemTextA(hWnd, IDC_L2_ACCOUNT_TYPE, szType, sizeof szType);
    tdPositionRefRec ref;
    memset(&ref, 0, sizeof ref);
    lstrcpynA(ref.szSymbol, d->szSymbol, sizeof ref.szSymbol);
    ref.nQuantity = atoi(szVolume);
    ref.bCash = szType[0] != 'M' ? 1 : 0;
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddPosition(&ref);
    g_DragDropMgr.BeginDrag(hWnd);
}

int DropOnLevel2(HWND hWnd, WPARAM, LPARAM) {
    tdViewDataRec* v = ViewDataOf(hWnd);
    if (!v || !v->pSettings) return 0;
    // A drop from the drag manager brings its items with it; else the pending item set beside it.
    tdLevel2DragItem item;
    if (!TakeManagerDragItem(hWnd, &item)) {
        if (!s_bDragPending) return 0;
        item = s_drag;
    }
    s_bDragPending = false;
    if (_stricmp(item.szSymbol, v->pSettings->szCaption) != 0) {
        ChangeMontageSymbol(hWnd, item.szSymbol, 0);
        LogEvent("Drag and drop symbol to MMID %s %ld", item.szSymbol, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
        BringWindowToTop(hWnd);
        SetFocus(hWnd);
    }
    if (item.nShares) {
        char sz[24];
        snprintf(sz, sizeof sz, "%ld", item.nShares < 0 ? -item.nShares : item.nShares);
        SetDlgItemTextA(hWnd, IDC_L2_VOLUME, sz);
        SendDlgItemMessageA(hWnd, IDC_L2_ACCOUNT_TYPE, CB_SETCURSEL, item.nAccountTypeIndex, 0);
        LogEvent("Drag and drop to MMID Shares=%ld  to %ld", item.nShares, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
    }
    return 0;
}

int MontageTableCallback(HWND hWnd, int nCode, int nSymbol, void* pRecord) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return 0;
    switch (nCode) {
    case MONTAGE_NOTIFY_LEVEL1:
        if (IsSymbolIndex(nSymbol) && nSymbol == d->nSymbolIndex && g_nLevel2CommandState == -1)
            RefreshLevel2FromFeed(hWnd, nSymbol);
        UpdateLevel2QuoteCache(hWnd);
        return 0;
    case MONTAGE_NOTIFY_RECORD: {
        const Level2Entry* e = static_cast<const Level2Entry*>(pRecord);
        switch (e ? e->event : 0) {
        case 4:
            OpenLevel2Alias(hWnd, nSymbol);
            break;
        case 5: SetDefaultRouteAndOrder(hWnd); break;
        case 7: UpdatePriceIncrement(&d->Defaults, d->nSymbolIndex); break;
        case 8: break;  // the pending-order rows refresh with their own page
        default: break;
        }
        return 0;
    }
    case MONTAGE_NOTIFY_QUOTE:
        if (d->bDataFeed2) SendDataFeed2(hWnd, d->szSymbol, nSymbol, static_cast<const Level2Entry*>(pRecord));
        return 0;
    case WM_COMMAND:
        if (const MontageTableNote* n = static_cast<const MontageTableNote*>(pRecord)) CCentral(hWnd, n->wParam, n->lParam);
        return 0;
    default: return 0;
    }
}

namespace {
// The focus row of a bid or ask table of the montage; false for other tables or no row.
bool BookRowOf(int nId, LPARAM lParam, tdWinTableRec** ppTable, Level2Entry* pRow) {
    if (nId != MONTAGE_PANE_ASK && nId != MONTAGE_PANE_BID) return false;
    tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(lParam));
    tdWtCellPos pos = {};
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0) return false;
    *ppTable = t;
    return WtReadDisplayRow(t, 0, pos.row, pRow) >= 0;
}
} // namespace

int CCentral(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    int nCode = HIWORD(wParam), nId = LOWORD(wParam);
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return 0;
    tdWinTableRec* pTable = nullptr;
    Level2Entry row;
    switch (nCode) {
    case 515:
        LogEvent("CCentral - double click %d %ld", nId, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
        if (BookRowOf(nId, lParam, &pTable, &row)) SetRouteByDoubleClick(pTable, row);
        break;
    case 513:
        if (BookRowOf(nId, lParam, &pTable, &row)) ApplyMontageRowToTicket(hWnd, row);
        break;
    case 40:
        // The row menus' commands go to the window as its own commands.
        PostMessageA(hWnd, WM_COMMAND, static_cast<WPARAM>(nId), 0);
        break;
    default: break;
    }
    return 0;
}
