// The Level II window's link commands (see Level2LinkCommands.h).
#include "level2/Level2LinkCommands.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "level2/Level2.h"
#include "level2/Level2Commands.h"
#include "level2/Level2Data.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "level2/TicketFields.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/Level2Accounts.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/level2_ids.h"

namespace {

// These numbers arrive as text at the start of a command block, so a changed value breaks the
// programs that send it. SETSIZE to SETRESERVEAMT must stay one unbroken run, 3 to 16, because
// RunLevel2LinkCommand tests them as a range.
enum {
    LC_SETSYMBOL = 2, LC_SETSIZE = 3, LC_SETPRICE = 4, LC_SETPREFFMM = 5, LC_SETORDERTYPE = 6,
    LC_SETFILLTYPE = 7, LC_SETROUTE = 8, LC_SETEXPIRATION = 9, LC_SETACCTYPE = 10, LC_SETSHORT = 11,
    LC_SETBIDOFFER = 12, LC_SETMMID = 13, LC_SETSTOPLOSSAMT = 14, LC_SETRESERVEBUTTON = 15,
    LC_SETRESERVEAMT = 16, LC_SENDBUY = 17, LC_SENDSELL = 18, LC_SENDRESET = 19, LC_SENDCXL = 20,
    LC_SENDPOS = 21, LC_SENDSHRT = 22, LC_STARTDATAFEED2 = 26, LC_STOPDATAFEED2 = 27,
    LC_STARTDATAFEED1 = 28, LC_STOPDATAFEED1 = 29, LC_SETSHORTSALE = 32, LC_SETWORKORDERNO = 33,
    LC_SETTRADEACCOUNT = 34, LC_SIDE = 35, LC_AWAYPRICE = 40, LC_AWAYKIND = 41, LC_TEXT = 42,
    LC_SENDBTC = 57, LC_SETORDERID = 58, LC_SETCHAMCODE = 59, LC_SETSTAGE = 60,
    LC_SETPARENTORDERNO = 61, LC_NONWORKINGLEAVES = 62,
};
enum { kResetButton = 5991, kPositionButton = 5993 };
const int kParentTextChars = 19;
const int kOrderIdChars = 23;
const int kAlgoParams = 4;
const uint8_t kRouteNoSubRoutes = 0x80;  // first flag byte: a route the stage takes out

// For log lines only: where long is narrower than a pointer the handle is cut, so the number must
// not be turned back into a window.
long WindowNumber(HWND hWnd) { return static_cast<long>(reinterpret_cast<intptr_t>(hWnd)); }

// SW_SHOWNA shows the control without activating it, so a link command does not pull the focus
// away from what the user is doing. A control the window lacks is passed over.
void Show(HWND hWnd, int nId, bool bShow) {
    if (HWND h = GetDlgItem(hWnd, nId)) ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
}

// Selects the line of a box equal to the text (case-insensitive); false when it has none.
bool SelectLine(HWND hWnd, int nId, const char* pszText) {
    HWND h = GetDlgItem(hWnd, nId);
    if (!h) return false;
    // A start index of -1 searches the whole list from its first line.
    LRESULT n = SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText));
    if (n == CB_ERR) return false;
    // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so whatever depends on the choice has to be
    // refreshed by the caller, as SETROUTE does with RelabelPriceField.
    SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
    return true;
}

// A null text counts as empty, and the limit is in bytes.
std::string Cut(const char* psz, size_t n) {
    std::string s(psz ? psz : "");
    return s.size() > n ? s.substr(0, n) : s;
}

// For BN_CLICKED lParam normally carries the button's handle; here it carries the command's value
// text, so the window's handler must not take it for a window. SendMessage returns after the click
// is handled, which keeps the caller's text valid throughout.
void PressButton(HWND hWnd, int nId, const char* pszValue) {
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(pszValue));
}

void SetPreference(HWND hWnd, const char* pszValue) {
    // The login account's permission outranks the command: "TRUE" for an account without it takes
    // the same path as switching off, which also empties the MMID field. A sender therefore gives
    // SETPREFFMM before SETMMID.
    bool bOn = IsLinkTrue(pszValue) && AccountAllowsMMIDPref(GetLoginAccount());
    CheckDlgButton(hWnd, IDC_L2_PREF_CHECK, bOn ? BST_CHECKED : BST_UNCHECKED);
    LogEvent(bOn ? "Enable Preference  %ld" : "Disable Preference %ld", WindowNumber(hWnd));
    if (!bOn) SetDlgItemTextA(hWnd, IDC_L2_PREF_MMID, "");
    EnableWindow(GetDlgItem(hWnd, IDC_L2_PREF_MMID), bOn);
}

// The match is a case-sensitive prefix and list order decides: with "Stop Limit" listed before
// "Stop", the value "Stop" picks "Stop Limit". Without a match the ticket keeps its type.
void SetOrderType(HWND hWnd, tdLevel2Data* d, const char* pszValue) {
    HWND h = GetDlgItem(hWnd, IDC_L2_ORDER_TYPE);
    if (!h || !pszValue || !*pszValue) return;
    // The first line that starts with the value.
    int nLines = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
    size_t nLen = strlen(pszValue);
    for (int i = 0; i < nLines; ++i) {
        char sz[64] = "";
        // CB_GETLBTEXT takes no buffer size, so the length is asked first; 63 characters and the
        // terminator still fit, longer lines are skipped.
        if (SendMessageA(h, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) continue;
        SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        if (strncmp(sz, pszValue, nLen) != 0) continue;
        SendMessageA(h, CB_SETCURSEL, i, 0);
        // The hidden value gets the full text of the line, not the prefix that was sent.
        SetHiddenValue(hWnd, "OrdType", sz);
        LogEvent("%s Change Type %ld", sz, WindowNumber(hWnd));
        RelabelPriceField(hWnd, d, TICKET_ORDER_TYPE);
        return;
    }
}

void SetReserveButton(HWND hWnd, tdLevel2Data* d, const char* pszValue) {
    bool bOn = IsLinkTrue(pszValue);
    int nType = g_Host.nInstallType;
    CheckDlgButton(hWnd, IDC_L2_RESERVE_CHECK, bOn ? BST_CHECKED : BST_UNCHECKED);
    HWND hReserve = GetDlgItem(hWnd, IDC_L2_RESERVE);
    char szDefault[sizeof d->Defaults.Flat.szSizeShow + 1];
    // The precision bounds the read to the field, so a default that fills it without a terminator
    // is still copied correctly.
    snprintf(szDefault, sizeof szDefault, "%.*s", static_cast<int>(sizeof d->Defaults.Flat.szSizeShow),
             d->Defaults.Flat.szSizeShow);
    if (bOn) {
        LogEvent("Enable Reserve %ld", WindowNumber(hWnd));
        // The reserve field opens only if the check box itself is enabled; the check mark above is
        // set either way.
        if (IsWindowEnabled(GetDlgItem(hWnd, IDC_L2_RESERVE_CHECK))) EnableWindow(hReserve, TRUE);
        if (KeepsVolumeInstallType(nType)) {
            // atol gives 0 for text that is no number too, hence the test of the first character:
            // "0" shows as "Full", while an empty default stays empty.
            bool bFull = ShowsFullReserve(nType) && szDefault[0] && atol(szDefault) == 0 && szDefault[0] == '0';
            SetDlgItemTextA(hWnd, IDC_L2_RESERVE, bFull ? "Full" : szDefault);
            return;
        }
        SetDlgItemTextA(hWnd, IDC_L2_VOLUME_LABEL, "Show");
        // In these installations the two fields trade roles: the total moves to the reserve field
        // and the default show size becomes the volume. A volume of 1000 with a default of 100
        // ends as reserve 1000, volume 100. The volume must be read before it is overwritten.
        char szVolume[32] = "";
        GetDlgItemTextA(hWnd, IDC_L2_VOLUME, szVolume, sizeof szVolume);
        SetDlgItemTextA(hWnd, IDC_L2_RESERVE, szVolume);
        SetDlgItemTextA(hWnd, IDC_L2_VOLUME, szDefault);
        return;
    }
    LogEvent("Disable Reserve %ld", WindowNumber(hWnd));
    SetDlgItemTextA(hWnd, IDC_L2_RESERVE, "");
    EnableWindow(hReserve, FALSE);
    // Installation type 1 keeps its label unless ShowsFullReserve holds for it.
    if (ShowsFullReserve(nType)) SetDlgItemTextA(hWnd, IDC_L2_VOLUME_LABEL, "Size");
    else if (nType != 1) SetDlgItemTextA(hWnd, IDC_L2_VOLUME_LABEL, "Volume");
}

// An outside program may name any account: only one the login may trade in becomes the form's.
int SetTradeAccount(HWND hWnd, tdLevel2Data* d, const char* pszValue) {
    // The text is cut before the check, so the account that is checked is exactly the one stored.
    std::string account = Cut(pszValue, kLinkFormTextChars);
    if (!IsAccountTradable(account.c_str(), false)) {
        LogEvent("Link command trade account %s refused: not tradable %ld", account.c_str(), WindowNumber(hWnd));
        return 0;
    }
    // Clearing the whole field first leaves no tail of a longer previous account behind the new
    // one.
    memset(d->Form.szAccount, 0, sizeof d->Form.szAccount);
    memcpy(d->Form.szAccount, account.data(), account.size());
    return 1;
}

// The comma-separated field n (1-based) of a text; false when the text has fewer.
bool CommaField(const char* pszText, int n, std::string* pOut) {
    // For "x,Speed,High" field 2 is "Speed" and field 3 is "High". An empty field between two
    // commas counts as found; on false the output is left untouched.
    std::string s(pszText ? pszText : "");
    size_t nStart = 0;
    for (int i = 1; i < n; ++i) {
        size_t nComma = s.find(',', nStart);
        if (nComma == std::string::npos) return false;
        nStart = nComma + 1;
    }
    size_t nEnd = s.find(',', nStart);
    *pOut = s.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    return true;
}

// The value reads "<unused>,label,choice". Results: 1 set, 2 no route entry though some route
// knows the order type, 3 no such choice in the box, 4 no such label, 5 box missing or hidden, 6
// no label given, 7 no sub-route chosen or a type no route knows, 8 type not offered by the route.
int SetAlgoParameter(HWND hWnd, const char* pszValue) {
    std::string label, value;
    if (!CommaField(pszValue, 2, &label) || label.empty()) return 6;
    CommaField(pszValue, 3, &value);
    std::string route = TicketListText(hWnd, IDC_L2_ROUTE), type = TicketListText(hWnd, IDC_L2_ORDER_TYPE);
    int nRoute = FindTicketRoute(hWnd, route.c_str(), nullptr);
    const tdRouteEntry* e = nRoute >= 0 ? TicketRouteEntry(hWnd, nRoute) : nullptr;
    // A route with a sub-route layout is judged by the order types of the chosen sub-route, so
    // route, sub-route and type have to be selected before this command.
    if (e && RouteSubRouteLayout(*e)[0]) {
        int nSub = GetTicketSubRouteIndex(hWnd, nRoute);
        const tdRouteEntry* s = nSub >= 0 ? TicketRouteEntry(hWnd, nSub) : nullptr;
        if (!s) return 7;
        e = s;
    }
    bool bTypeFound = false;
    if (e)
        bTypeFound = TicketOrderTypeIndex(*e, type) >= 0;
    else
        for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0] && !bTypeFound; ++i)
            bTypeFound = TicketOrderTypeIndex(g_aRoutes[i], type) >= 0;
    if (!e) return bTypeFound ? 2 : 7;
    if (!bTypeFound) return 8;
    // Label i belongs to list i, which relies on consecutive control ids in both groups. The first
    // matching label settles the result; later ones are not tried.
    for (int i = 0; i < kAlgoParams; ++i) {
        char sz[64] = "";
        GetDlgItemTextA(hWnd, IDC_L2_OPTION_LABEL1 + i, sz, sizeof sz);
        if (strcasecmp(sz, label.c_str()) != 0) continue;
        HWND hBox = GetDlgItem(hWnd, IDC_L2_OPTION_LIST1 + i);
        if (!hBox || !IsWindowVisible(hBox)) return 5;
        int nLines = static_cast<int>(SendMessageA(hBox, CB_GETCOUNT, 0, 0));
        for (int j = 0; j < nLines; ++j) {
            char szLine[128] = "";
            if (SendMessageA(hBox, CB_GETLBTEXTLEN, j, 0) >= static_cast<LRESULT>(sizeof szLine)) continue;
            SendMessageA(hBox, CB_GETLBTEXT, j, reinterpret_cast<LPARAM>(szLine));
            if (strcasecmp(szLine, value.c_str()) == 0) {
                SendMessageA(hBox, CB_SETCURSEL, j, 0);
                return 1;
            }
        }
        return 3;
    }
    return 4;
}

// The value names the route to take out of the list. If the list lacks it, the work label is
// cleared and shown but the order is not marked as staged.
void StageOrder(HWND hWnd, tdLevel2Data* d, const char* pszRoute) {
    SetDlgItemTextA(hWnd, IDC_L2_WORK_LABEL, "");
    Show(hWnd, IDC_L2_WORK_LABEL, true);
    Show(hWnd, IDC_L2_BIDOFFER_LABEL, true);
    HWND hRoutes = GetDlgItem(hWnd, IDC_L2_ROUTE);
    if (!hRoutes) return;
    LRESULT nAt = SendMessageA(hRoutes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszRoute));
    if (nAt == CB_ERR) return;
    SendMessageA(hRoutes, CB_DELETESTRING, static_cast<WPARAM>(nAt), 0);
    char szAccount[sizeof d->Form.szAccount + 1];
    snprintf(szAccount, sizeof szAccount, "%.*s", static_cast<int>(sizeof d->Form.szAccount), d->Form.szAccount);
    // The form's account is read here once, so SETTRADEACCOUNT must come before SETSTAGE. An empty
    // account or the login's own needs no switch.
    if (szAccount[0] && strcmp(szAccount, GetLoginAccount()) != 0) {
        szAccount[kLinkFormTextChars] = 0;
        SelectTradeInAccount(d, szAccount);
        SelectLine(hWnd, IDC_L2_ACCOUNT, szAccount);
        CheckAccountRoutePermission(hWnd, true);
    }
    int nLines = static_cast<int>(SendMessageA(hRoutes, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nLines; ++i) {
        int nIndex = static_cast<int>(SendMessageA(hRoutes, CB_GETITEMDATA, i, 0));
        // The item data of a line is its route index, which differs from its position once lines
        // have been deleted.
        const tdRouteEntry* e = TicketRouteEntry(hWnd, nIndex);
        if (e && (RouteFlagByte(*e) & kRouteNoSubRoutes)) {
            SendMessageA(hRoutes, CB_DELETESTRING, i, 0);
            // One flagged route is removed at most; going on would need care, as a deletion moves
            // the following lines up by one.
            break;
        }
    }
    // Account and symbol are locked from here on, so the trader cannot change them in these boxes.
    EnableWindow(GetDlgItem(hWnd, IDC_L2_ACCOUNT), FALSE);
    EnableWindow(GetDlgItem(hWnd, IDC_L2_SYMBOL), FALSE);
    d->Form.bStageFlags |= FORM_STAGE_STAGED;
}

void CopyFormText(char* pszField, size_t cbField, const char* pszValue, size_t nChars) {
    // The smaller limit wins and a terminator always fits: 19 characters asked for a 16-byte field
    // keep 15.
    std::string s = Cut(pszValue, nChars < cbField ? nChars : cbField - 1);
    memset(pszField, 0, cbField);
    memcpy(pszField, s.data(), s.size());
}

} // namespace

// Case matters: "true" and "1" read as false, and so does null, so such values switch an option
// off.
bool IsLinkTrue(const char* pszValue) { return pszValue && memcmp(pszValue, "TRUE", 5) == 0; }

int RunLevel2LinkCommand(HWND hWnd, const char* pszBlock) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !pszBlock) return 1;
    // The number must take two characters: "03", a terminator and "500" sets the size to 500. A
    // one-character number such as "3" still selects its command, but with an empty value.
    int nCommand = atoi(pszBlock);
    // The value starts after "nn" and its terminator.
    const char* pszValue = strnlen(pszBlock, 2) < 2 ? "" : pszBlock + 3;
    // Runs before every command, including numbers the switch does not know.
    ResetTicketButtons(hWnd, d);
    // The ticket field commands are also recorded under their number before being applied; the
    // symbol and the commands from 17 up are not.
    if (nCommand >= LC_SETSIZE && nCommand <= LC_SETRESERVEAMT) SetPendingTicketText(hWnd, nCommand, pszValue);
    switch (nCommand) {
    case LC_SETSYMBOL: ChangeMontageSymbol(hWnd, pszValue, 0); break;
    case LC_SETSIZE: SetDlgItemTextA(hWnd, IDC_L2_VOLUME, pszValue); break;
    // The price goes on both as typed and as a number; atof gives 0 for text that does not start
    // with one.
    case LC_SETPRICE: SetTicketPrice(hWnd, d, pszValue, d->nSymbolIndex, atof(pszValue)); break;
    case LC_SETPREFFMM: SetPreference(hWnd, pszValue); break;
    case LC_SETORDERTYPE: SetOrderType(hWnd, d, pszValue); break;
    case LC_SETFILLTYPE: SelectLine(hWnd, IDC_L2_VOLUME_TYPE, pszValue); break;
    case LC_SETROUTE:
        // The price label follows the route only when the route was found; an unknown name changes
        // nothing.
        if (SelectLine(hWnd, IDC_L2_ROUTE, pszValue)) RelabelPriceField(hWnd, d, TICKET_ROUTE);
        break;
    case LC_SETEXPIRATION: SelectLine(hWnd, IDC_L2_TIF, pszValue); break;
    case LC_SETACCTYPE: SelectLine(hWnd, IDC_L2_ACCOUNT_TYPE, pszValue); break;
    case LC_SETSHORT: SetShortOption(hWnd, d, IsLinkTrue(pszValue)); break;
    case LC_SETBIDOFFER: SetBidOfferOption(hWnd, d, IsLinkTrue(pszValue)); break;
    case LC_SETMMID: SetDlgItemTextA(hWnd, IDC_L2_PREF_MMID, pszValue); break;
    case LC_SETSTOPLOSSAMT: SetDlgItemTextA(hWnd, IDC_L2_STOP_PRICE, pszValue); break;
    case LC_SETRESERVEBUTTON: SetReserveButton(hWnd, d, pszValue); break;
    case LC_SETRESERVEAMT: SetDlgItemTextA(hWnd, IDC_L2_RESERVE, pszValue); break;
    case LC_SENDBUY: PressButton(hWnd, IDC_L2_BUY, pszValue); break;
    case LC_SENDSELL: PressButton(hWnd, IDC_L2_SELL, pszValue); break;
    case LC_SENDRESET: PressButton(hWnd, kResetButton, pszValue); break;
    case LC_SENDCXL: PressButton(hWnd, IDC_L2_CXL, pszValue); break;
    case LC_SENDPOS: PressButton(hWnd, kPositionButton, pszValue); break;
    case LC_SENDSHRT: PressButton(hWnd, IDC_L2_SHORT_BUTTON, pszValue); break;
    case LC_SENDBTC: PressButton(hWnd, IDC_L2_COVER, pszValue); break;
    case LC_STARTDATAFEED2: d->bDataFeed2 = 1; break;
    case LC_STOPDATAFEED2: d->bDataFeed2 = 0; break;
    case LC_STARTDATAFEED1: d->bDataFeed1 = 1; break;
    case LC_STOPDATAFEED1: d->bDataFeed1 = 0; break;
    case LC_SETSHORTSALE: SetDlgItemTextA(hWnd, IDC_L2_SHORT_EDIT, pszValue); break;
    case LC_SETWORKORDERNO:
        Show(hWnd, IDC_L2_WORK_LABEL, true);
        Show(hWnd, IDC_L2_BIDOFFER_LABEL, true);
        SetDlgItemTextA(hWnd, IDC_L2_WORK_LABEL, pszValue);
        break;
    case LC_SETTRADEACCOUNT: return SetTradeAccount(hWnd, d, pszValue);
    case LC_SIDE: d->Form.bAction = static_cast<uint8_t>(atoi(pszValue)); break;
    case LC_AWAYPRICE:
        // The flag is set along with the price whatever the value, so a price of 0 still counts as
        // given.
        d->Form.bRouteFlags |= FORM_ROUTE_AWAY_EXT;
        d->Form.dAwayPrice = atof(pszValue);
        break;
    case LC_AWAYKIND:
        // Only the bits of the away code are replaced: the ticket's other flags survive, and bits
        // of the value outside the mask are dropped.
        d->Form.bTicketFlags = static_cast<uint8_t>((d->Form.bTicketFlags & ~FORM_TICKET_AWAY_CODE) |
                                                    (atoi(pszValue) & FORM_TICKET_AWAY_CODE));
        break;
    case LC_TEXT: CopyFormText(d->Form.szLinkedText, sizeof d->Form.szLinkedText, pszValue, kLinkFormTextChars); break;
    case LC_SETORDERID: CopyFormText(d->szCode, sizeof d->szCode, pszValue, kOrderIdChars); break;
    case LC_SETCHAMCODE: return SetAlgoParameter(hWnd, pszValue);
    case LC_SETSTAGE: StageOrder(hWnd, d, pszValue); break;
    case LC_SETPARENTORDERNO:
        CopyFormText(d->Form.szStageText, sizeof d->Form.szStageText, pszValue, kParentTextChars);
        break;
    case LC_NONWORKINGLEAVES: d->Form.nParentNumber = atoi(pszValue); break;
    default: break;
    }
    return 1;
}
