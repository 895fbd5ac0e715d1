// The Level II window's ticket commands (see Level2Commands.h).
#include "level2/Level2Commands.h"

#include <ctype.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>
#include <commctrl.h>

#include "defaults/TdLookups.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/HighlightSetup.h"
#include "level2/Level2DefaultsFiles.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "orders/Level2Accounts.h"
#include "level2/OrderTypes.h"
#include "orders/EqCxlRep.h"
#include "portfolio/Portfolio.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/level2_ids.h"

namespace {

// Command ids of the spin buttons (the up-down controls post the price and stop ones).
enum : WORD {
    // Each step direction has two ids, the plain one and one ending in 2; RunLevel2TicketCommand
    // sends both to the same step, so a new id needs a case there as well.
    kPriceUp = 6572, kPriceDown = 6573, kVolumeUp = 6574, kVolumeDown = 6575,
    kStopUp = 6576, kStopDown = 6577, kReserveUp = 6578, kReserveDown = 6579,
    kStopUp2 = 6971, kStopDown2 = 6972, kReserveUp2 = 6973, kReserveDown2 = 6974,
    kVolumeUp2 = 6975, kVolumeDown2 = 6976, kPriceUp2 = 6977, kPriceDown2 = 6978,
};
// Cancel scopes of the profile's cancel mode.
enum { kCxlMatching = 0, kCxlSymbol = 1, kCxlLogin = 2, kCxlLastOfSymbol = 3, kCxlLastAny = 4 };
const int kCancelAllKind = 60;
const WORD kResetButton = 5991, kPositionButton = 5993;  // "R" and "P"
const uint8_t kOptionIncludeReplacing = 0x08;  // bit 3 of the trade defaults' option byte
const int kSizeChars = 32;

// The window handle as the number the log lines print with %ld. A Windows long has 32 bits, so in
// a 64-bit build the value can be cut: it serves to label log lines, not to get the window back.
long WindowNumber(HWND hWnd) { return static_cast<long>(reinterpret_cast<intptr_t>(hWnd)); }

// Reads exactly n characters as a whole decimal number. The limit of 10 keeps the copy inside sz
// with room for its zero, and a sign counts as one of them. On false *pn is left as it was.
bool ReadLong(const char* psz, size_t n, long* pn) {
    if (n == 0 || n > 10) return false;
    char sz[16];
    memcpy(sz, psz, n);
    sz[n] = 0;
    char* pEnd = nullptr;
    long v = strtol(sz, &pEnd, 10);
    // strtol stops at the first character it can't use, so anything left over refuses the text:
    // "1.5" stops at the point, which is why "1.5k" is not expanded.
    if (!pEnd || *pEnd) return false;
    *pn = v;
    return true;
}

// A size field: its text with the shorthands expanded, written back when it changed.
void ExpandField(HWND hWnd, int nId) {
    char sz[kSizeChars] = "", szOut[kSizeChars] = "";
    GetChildItemText(hWnd, nId, sz, sizeof sz);
    if (ExpandSizeShorthand(sz, szOut, sizeof szOut)) SetChildItemText(hWnd, nId, szOut);
}

// NormalizeReserveText has no result that tells whether it changed anything, so the two texts are
// compared and the field is written only when they differ. The new text may be empty or "Full".
void NormalizeReserveField(HWND hWnd) {
    char sz[kSizeChars] = "", szOut[kSizeChars] = "";
    GetChildItemText(hWnd, IDC_L2_RESERVE, sz, sizeof sz);
    NormalizeReserveText(sz, g_Host.nInstallType, szOut, sizeof szOut);
    if (strcmp(sz, szOut) != 0) SetChildItemText(hWnd, IDC_L2_RESERVE, szOut);
}

// The volume step: the window's increment, else the symbol's from the profile.
long VolumeStep(const tdLevel2Data* d) {
    // The cast drops any fraction, so a window increment below 1 counts as none and the symbol's
    // increment is looked up instead. A negative answer becomes 0, which the two step functions
    // take as "no step".
    long n = static_cast<long>(d->fVolumeIncrement);
    if (n <= 0) n = SymbolSizeIncrement(&d->Defaults, d->szSymbol, 0, 0, 0);
    return n < 0 ? 0 : n;
}

// One spin click on the volume or the reserve: the text is read as a number, stepped, and written
// back. atol gives 0 for an empty field or "Full", so with a step of 100 a click up from "Full"
// shows 100. A missing or disabled field is left alone.
void StepSizeField(HWND hWnd, tdLevel2Data* d, int nId, bool bUp) {
    HWND hField = FindChildItem(hWnd, nId);
    if (!hField || !IsWindowEnabled(hField)) return;
    char sz[kSizeChars] = "";
    GetChildItemText(hWnd, nId, sz, sizeof sz);
    long nValue = atol(sz), nStep = VolumeStep(d);
    long nWindow = WindowNumber(hWnd);
    if (bUp) {
        bool bCapped = false;
        // The symbol's maximum size bounds the reserve as well as the volume. It is applied on the
        // way up only; a step down does not look at it.
        long nMax = SymbolMaxSize(&d->Defaults, d->szSymbol, 0, 0, 0);
        nValue = SizeStepUp(nValue, nStep, nMax, &bCapped);
        if (bCapped) LogEvent("Volume reset to Max Volume %ld %ld", nMax, nWindow);
    } else {
        nValue = SizeStepDown(nValue, nStep);
    }
    // A reserve of 0 gets the same "Full" wording here as when the field loses the focus.
    // SizeStepDown with a positive step never returns 0, so on the way down this happens only when
    // there is no step.
    if (nId == IDC_L2_RESERVE && nValue == 0 && ShowsFullReserve(g_Host.nInstallType))
        lstrcpynA(sz, "Full", sizeof sz);
    else
        snprintf(sz, sizeof sz, "%ld", nValue);
    SetChildItemText(hWnd, nId, sz);
    if (nId == IDC_L2_VOLUME)
        LogEvent(bUp ? "Click Volume Up set too %s %ld" : "Click Volume Down set too %s %ld", sz, nWindow);
    else
        LogEvent(bUp ? "Click Reserver Up set too %s %ld" : "Click Reserve Down set too %s %ld", sz, nWindow);
}

// One price step for the limit or the stop price. BumpPriceText changes the text in place, and the
// result goes back to the field it came from.
void StepPriceField(HWND hWnd, tdLevel2Data* d, int nId, bool bUp) {
    HWND hField = FindChildItem(hWnd, nId);
    // The "no limit" check box disables the price field, so while it is on neither the spin
    // buttons nor the wheel change the price.
    if (!hField || !IsWindowEnabled(hField)) return;
    char sz[32] = "";
    GetChildItemText(hWnd, nId, sz, 21);
    BumpPriceText(d->szSymbol, sz, bUp, 0, false);
    SetChildItemText(hWnd, nId, sz);
    // Only the limit price has a copy in the window data. It is stored before the captions are
    // updated, because UpdateOrderButtonCaptions is handed that same data. A stop price step ends
    // with the field itself.
    if (nId == IDC_L2_PRICE) {
        lstrcpynA(d->szPrice, sz, sizeof d->szPrice);
        LogEvent(bUp ? "Click Price Up set too %s %ld" : "Click Price Down set too %s %ld", sz, WindowNumber(hWnd));
        UpdateOrderButtonCaptions(hWnd, d);
    }
}

// The profile's cancel mode chooses what the button cancels. A mode outside the listed scopes
// cancels nothing, but the focus still moves to the symbol field. The "replacing" option reaches
// only the two scopes that cancel the last order.
void OnCancelButton(HWND hWnd, tdLevel2Data* d) {
    bool bReplacing = (d->Defaults.Flat.bOrderOptions & kOptionIncludeReplacing) != 0;
    switch (d->Defaults.Flat.w344) {
    case kCxlMatching: CancelMatchingPendingOrder(hWnd, &d->Form); break;
    case kCxlSymbol: CancelAllForSymbol(d->szSymbol, kCancelAllKind, hWnd); break;
    case kCxlLogin: SendCancelAllForLogin(hWnd, kCancelAllKind); break;
    case kCxlLastOfSymbol: CancelLastPendingOrder(d->szSymbol, bReplacing); break;
    case kCxlLastAny: CancelLastPendingOrder(nullptr, bReplacing); break;
    default: break;
    }
    HWND hSymbol = FindChildItem(hWnd, IDC_L2_SYMBOL);
    if (hSymbol) SetFocus(hSymbol);
}

// Compares with BST_CHECKED instead of testing for non-zero, so a box in the indeterminate state
// counts as not checked.
bool IsChecked(HWND hWnd, int nId) { return IsChildItemChecked(hWnd, nId) == BST_CHECKED; }

const WORD kPerMarketOption = 6110, kExtendedOptionData = 6790;

// Command 6110: the per-market montage option of the symbol's market inverted, for every open
// window on that market.
void TogglePerMarketOption(const tdLevel2Data* d) {
    int nMarket = d->bMarketCode;
    // The market code is used as an index into g_abPerMarketMontageOption, so a code outside 1 to
    // 31 must stop here.
    if (nMarket < 1 || nMarket > 31) return;
    // Bit 0 of the market's byte is the present state, and the other bits play no part in the
    // test. The call gets the opposite state: bit clear passes true, bit set passes false.
    SetPerMarketMontageOption(nullptr, nMarket, (g_abPerMarketMontageOption[nMarket] & 0x01) == 0);
}

// Command 6790: "Extended Option Data" inverted (its item ticked while shown) and the window laid
// out again.
void ToggleExtendedOptionData(HWND hWnd, const tdLevel2Data* d) {
    // Works on a copy, and SetLevel2Options is given the whole set, so the other options go
    // through unchanged. The flag says "hide" while the menu item says "show", hence the tick is
    // set when the flag is 0.
    tdLevel2Options o = d->Options;
    o.nHideOptionData = !o.nHideOptionData;
    if (HMENU hMenu = g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr)
        CheckMenuItem(hMenu, kExtendedOptionData, MF_BYCOMMAND | (o.nHideOptionData ? MF_UNCHECKED : MF_CHECKED));
    SetLevel2Options(hWnd, o);
}

// The account menu: the chosen account (15 characters) becomes the login account.
void ChooseLoginAccount(WORD wId) {
    const char* psz = nullptr;
    unsigned char bActive = 0, bFlags = 0;
    if (!g_Host.pfnAccountEntry || !g_Host.pfnAccountEntry(wId - IDM_L2_ACCOUNT_FIRST, &psz, &bActive, &bFlags) || !psz)
        return;
    // The account text is copied, cut to kTradeInAccountChars, before use, so the comparison and
    // the change both work on the same shortened text.
    char sz[kTradeInAccountChars + 1];
    lstrcpynA(sz, psz, sizeof sz);
    // An empty entry or the account already logged in, compared without regard to case, changes
    // nothing.
    if (!sz[0] || _stricmp(sz, GetLoginAccount()) == 0) return;
    ChangeLoginAccount(sz);
}

} // namespace

// The install types on which a reserve of 0 is shown as "Full". Both the spin step and
// NormalizeReserveText ask here, so a type added to the list changes both together.
bool ShowsFullReserve(int nInstallType) {
    switch (nInstallType) {
    case 3: case 99: case 120: case 125: case 137: case 140: return true;
    default: return false;
    }
}

// Turns a trailing k or h, in either case, into thousands or hundreds: "5k" gives "5000" and " 2H
// " gives "200". On false with a positive cchOut, pszOut holds the text as given, cut to fit, so
// it can be used either way. A null text reads as empty.
bool ExpandSizeShorthand(const char* pszText, char* pszOut, int cchOut) {
    if (cchOut <= 0) return false;
    lstrcpynA(pszOut, pszText ? pszText : "", cchOut);
    size_t n = pszText ? strlen(pszText) : 0;
    while (n > 0 && isspace(static_cast<unsigned char>(pszText[n - 1]))) --n;
    // A shorthand needs at least a digit and its letter. This also keeps the index n - 1 below
    // valid for empty or blank text.
    if (n < 2) return false;
    char c = static_cast<char>(tolower(static_cast<unsigned char>(pszText[n - 1])));
    long nFactor = c == 'k' ? 1000 : c == 'h' ? 100 : 0;
    long nValue = 0;
    size_t nStart = 0;
    while (nStart < n && isspace(static_cast<unsigned char>(pszText[nStart]))) ++nStart;
    // The last character left after trimming is not a space, so nStart stops at n - 1 at the
    // latest and the length can't drop below zero. A lone letter after spaces gives length 0,
    // which ReadLong refuses.
    if (!nFactor || !ReadLong(pszText + nStart, n - 1 - nStart, &nValue)) return false;
    // A product past the spinners' range would wrap: the text stays as typed.
    long long nResult = static_cast<long long>(nValue) * nFactor;
    if (nResult > kL2MaxSizeValue || nResult < -kL2MaxSizeValue) return false;
    snprintf(pszOut, cchOut, "%ld", static_cast<long>(nResult));
    return true;
}

// Expands the shorthand first, then judges the number: "2h" becomes "200", "-100" becomes empty,
// and "0" becomes "Full" on the install types that show it. Other text is passed on as it stands.
void NormalizeReserveText(const char* pszText, int nInstallType, char* pszOut, int cchOut) {
    if (cchOut <= 0) return;
    char sz[kSizeChars] = "";
    if (!ExpandSizeShorthand(pszText, sz, sizeof sz)) lstrcpynA(sz, pszText ? pszText : "", sizeof sz);
    const char* p = sz;
    while (isspace(static_cast<unsigned char>(*p))) ++p;
    char* pEnd = nullptr;
    long nValue = strtol(p, &pEnd, 10);
    // False when no digits were read, as with an empty field or "Full", so those texts skip both
    // number rules and are kept. Only the leading number counts; what follows it is not checked.
    bool bNumber = pEnd != p;
    if (bNumber && nValue < 0) {
        pszOut[0] = 0;
        return;
    }
    if (bNumber && nValue == 0 && ShowsFullReserve(nInstallType)) {
        lstrcpynA(pszOut, "Full", cchOut);
        return;
    }
    lstrcpynA(pszOut, sz, cchOut);
}

// With a positive step the result stays at 1 or more, because the step is added back until it
// does. With a step of 100, 250 gives 150, 100 stays 100, and 30 goes to -70 and back to 30.
// Without a step the value is kept, or becomes 0 when it is below 1.
long SizeStepDown(long nValue, long nStep) {
    long n = nValue - nStep;
    if (nStep <= 0) return n < 1 ? 0 : n;
    while (n < 1) n += nStep;
    return n;
}

// Adds in 64 bits, since a Windows long could wrap near its top. A maximum of 0 or less means no
// maximum. With value 900, step 200 and maximum 1000 the sum 1100 becomes 1000 and *pbCapped is
// set; a value already above the maximum is brought down too.
long SizeStepUp(long nValue, long nStep, long nMax, bool* pbCapped) {
    long long n = static_cast<long long>(nValue) + (nStep > 0 ? nStep : 0);
    if (pbCapped) *pbCapped = false;
    if (nMax > 0 && n > nMax) {
        n = nMax;
        if (pbCapped) *pbCapped = true;
    }
    // This last limit is not reported through pbCapped, which speaks only of the caller's maximum.
    if (n > kL2MaxSizeValue) n = kL2MaxSizeValue;
    return static_cast<long>(n);
}

// Each notch is a full price step that starts from the text the previous one left, with its own
// log line and caption update. The sign gives the direction, and 0 notches do nothing.
void StepLevel2PriceByWheel(HWND hWnd, int nNotches) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    for (int i = 0; i < (nNotches < 0 ? -nNotches : nNotches); ++i)
        StepPriceField(hWnd, d, IDC_L2_PRICE, nNotches > 0);
}

// True means the id belongs to the ticket, even when the notification code is one that is ignored
// here; false leaves the command to the caller. The spin ids act on any code.
bool RunLevel2TicketCommand(HWND hWnd, WORD wId, WORD wCode, LPARAM) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return false;
    long nWindow = WindowNumber(hWnd);
    switch (wId) {
    case IDC_L2_CXL:
        if (wCode == BN_CLICKED) OnCancelButton(hWnd, d);
        return true;
    case IDC_L2_VOLUME:
        // The shorthand is expanded when the focus leaves, so the text does not change under the
        // trader while it is being typed.
        if (wCode == EN_KILLFOCUS) ExpandField(hWnd, IDC_L2_VOLUME);
        return true;
    case IDC_L2_RANDOM_RESERVE:
        if (wCode == EN_KILLFOCUS) ExpandField(hWnd, IDC_L2_RANDOM_RESERVE);
        return true;
    case IDC_L2_RESERVE:
        if (wCode == EN_KILLFOCUS) NormalizeReserveField(hWnd);
        return true;
    case kPriceUp: case kPriceUp2: StepPriceField(hWnd, d, IDC_L2_PRICE, true); return true;
    case kPriceDown: case kPriceDown2: StepPriceField(hWnd, d, IDC_L2_PRICE, false); return true;
    case kStopUp: case kStopUp2: StepPriceField(hWnd, d, IDC_L2_STOP_PRICE, true); return true;
    case kStopDown: case kStopDown2: StepPriceField(hWnd, d, IDC_L2_STOP_PRICE, false); return true;
    case kVolumeUp: case kVolumeUp2: StepSizeField(hWnd, d, IDC_L2_VOLUME, true); return true;
    case kVolumeDown: case kVolumeDown2: StepSizeField(hWnd, d, IDC_L2_VOLUME, false); return true;
    case kReserveUp: case kReserveUp2: StepSizeField(hWnd, d, IDC_L2_RESERVE, true); return true;
    case kReserveDown: case kReserveDown2: StepSizeField(hWnd, d, IDC_L2_RESERVE, false); return true;
    case IDC_L2_PREF_CHECK:
        if (wCode == BN_CLICKED) {
            bool bOn = IsChecked(hWnd, IDC_L2_PREF_CHECK);
            LogEvent(bOn ? "Enable Preference  %ld" : "Disable Preference %ld", nWindow);
            // Switching the preference off empties its field as well as disabling it, so no
            // earlier entry stays behind in a field that can't be edited.
            if (!bOn) SetChildItemText(hWnd, IDC_L2_PREF_MMID, "");
            EnableWindow(FindChildItem(hWnd, IDC_L2_PREF_MMID), bOn);
        }
        return true;
    case IDC_L2_OPTION_EXCHANGE:
        if (wCode == CBN_SELCHANGE || wCode == LBN_SELCHANGE) {
            char sz[32] = "";
            GetChildItemText(hWnd, IDC_L2_OPTION_EXCHANGE, sz, 21);
            SetChildItemText(hWnd, IDC_L2_PREF_MMID, sz);
        }
        return true;
    case IDC_L2_OPEN:
    case IDC_L2_CLOSE:
        if (wCode == BN_CLICKED) {
            // Open and Close act as a pair: the other box is set to the opposite of the one
            // clicked. Unchecking Open therefore checks Close, and a click never leaves both on or
            // both off.
            int nOther = wId == IDC_L2_OPEN ? IDC_L2_CLOSE : IDC_L2_OPEN;
            CheckChildItem(hWnd, nOther, IsChecked(hWnd, wId) ? BST_UNCHECKED : BST_CHECKED);
        }
        return true;
    case IDC_L2_NO_LIMIT:
        if (wCode == BN_CLICKED) {
            bool bOn = IsChecked(hWnd, IDC_L2_NO_LIMIT);
            EnableWindow(FindChildItem(hWnd, IDC_L2_PRICE), !bOn);
            EnableWindow(FindChildItem(hWnd, IDC_L2_BIDOFFER), !bOn);
        }
        return true;
    case IDC_L2_OATS_MANUAL:
        // The manual (OATS) ticket: its fields open with the check, and both pickers start at
        // the present moment.
        if (wCode == BN_CLICKED) {
            bool bOn = IsChecked(hWnd, IDC_L2_OATS_MANUAL);
            // The loop relies on the ids from DIRECTED to RECEIVED being consecutive; a control
            // given an id between them is enabled and disabled along with the rest.
            for (int nId = IDC_L2_OATS_DIRECTED; nId <= IDC_L2_OATS_RECEIVED; ++nId)
                EnableWindow(FindChildItem(hWnd, nId), bOn);
            SYSTEMTIME now;
            GetLocalTime(&now);
            for (int nId : {IDC_L2_OATS_DATE, IDC_L2_OATS_TIME})
                SendMessageA(FindChildItem(hWnd, nId), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
            LogEvent(bOn ? "OATS: Manual Ticket enabled (Level II)" : "OATS: Manual Ticket disabled (Level II)");
        }
        return true;
    case IDC_L2_OATS_DIRECTED:
        if (wCode == BN_CLICKED)
            LogEvent(IsChecked(hWnd, IDC_L2_OATS_DIRECTED) ? "OATS: Directed Order enabled (Level II)"
                                                            : "OATS: Directed Order disabled (Level II)");
        return true;
    case IDC_L2_TIF:
        if (wCode == CBN_SELCHANGE) {
            char sz[32] = "";
            GetChildItemText(hWnd, IDC_L2_TIF, sz, sizeof sz);
            LogEvent("%s Change Expiration %ld", sz, nWindow);
        }
        return true;
    // The hot buttons are numbered from 1 across three separate id ranges: 9064 to 9069 are 1 to
    // 6, 9092 to 9097 are 7 to 12, and 9106 to 9109 are 13 to 16. For example 9094 gives 9094 -
    // 9092 + 7 = 9.
    case 9064: case 9065: case 9066: case 9067: case 9068: case 9069:
        if (wCode == BN_CLICKED) RunLevel2HotButton(hWnd, wId - 9064 + 1);
        return true;
    case 9092: case 9093: case 9094: case 9095: case 9096: case 9097:
        if (wCode == BN_CLICKED) RunLevel2HotButton(hWnd, wId - 9092 + 7);
        return true;
    case 9106: case 9107: case 9108: case 9109:
        if (wCode == BN_CLICKED) RunLevel2HotButton(hWnd, wId - 9106 + 13);
        return true;
    case kResetButton:
        if (wCode == BN_CLICKED) {
            ChangeMontageSymbol(hWnd, nullptr, 2);
            if (HWND hSymbol = FindChildItem(hWnd, IDC_L2_SYMBOL)) SetFocus(hSymbol);
        }
        return true;
    case kPositionButton:
        if (wCode == BN_CLICKED) {
            // StripSymbolQualifier edits its argument, so it gets a copy and the window's own
            // symbol stays whole.
            char szSymbol[kLevel2SymbolChars];
            lstrcpynA(szSymbol, d->szSymbol, sizeof szSymbol);
            StripSymbolQualifier(szSymbol);
            int nPosition = GetPositionForSymbol(szSymbol);
            // Without a position the volume is left as it is. A short position is entered without
            // its sign, so -300 puts "300" in the field.
            if (nPosition != 0) {
                char sz[24];
                snprintf(sz, sizeof sz, "%d", nPosition < 0 ? -nPosition : nPosition);
                SetChildItemText(hWnd, IDC_L2_VOLUME, sz);
            }
        }
        return true;
    case IDM_HIGHLIGHT_SETUP: RunHighlightSetup(hWnd); return true;
    case 7777: case 7774: case 6793:
        SaveLevel2WindowDefaults(hWnd, wId);
        return true;
    case kPerMarketOption: TogglePerMarketOption(d); return true;
    case kExtendedOptionData: ToggleExtendedOptionData(hWnd, d); return true;
    case IDC_L2_ACCOUNT_TYPE:
        if (wCode == CBN_SELCHANGE) {
            char sz[32] = "";
            GetChildItemText(hWnd, IDC_L2_ACCOUNT_TYPE, sz, sizeof sz);
            LogEvent("%s Change AccType %ld", sz, nWindow);
        }
        return true;
    }
    // The account menu is a range of ids, so it is tested after the switch. The id's distance from
    // IDM_L2_ACCOUNT_FIRST is the entry's index, counted from 0.
    if (wId >= IDM_L2_ACCOUNT_FIRST && wId <= IDM_L2_ACCOUNT_LAST) {
        ChooseLoginAccount(wId);
        return true;
    }
    return false;
}
