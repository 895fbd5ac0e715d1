// "Portfolio Window Options" (dialog 8604): the options of the Portfolio window's record, checked
// into the controls at the start and stored back by OK.
#include "portfolio/PortfolioOptions.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../../resources/portfolio_ids.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "portfolio/PortfolioPages.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// The login reply's feature bit of the spread ticket.
const uint32_t kSpreadTicketFeature = 0x4000000;

// The combo index is itself the value kept in nPnlPrice, so the order of these texts is part of
// the saved options. "Bid" is entry 2 and is written to the file as 02; a text inserted before it
// would change the meaning of every saved number from there on.
const char* const kPnlPrices[] = {"KD Default", "Last Print", "Bid", "Ask", "Average", "Last Regular", "Contra"};

// What the dialog edits: the record, and the window whose tabs the default tab list offers.
struct OptionsSubject {
    // The caller's record, not a copy. The controls are filled from it once, and it stays
    // untouched until OK, so leaving the dialog any other way changes no option here.
    PortfolioWindowRec* pRec;
    // May be null. The default tab list then stays empty, and OK keeps the nDefaultTab the record
    // already had.
    HWND hPortfolio;
};
// Name of the window property that carries the OptionsSubject pointer from the start of the dialog
// to its OK command. Setting, reading and removing it must all use this same name.
const char kSubjectProp[] = "KdPortOptions";

HWND Item(HWND hDlg, int id) { return GetDlgItem(hDlg, id); }
// Reads the check mark alone: a disabled or hidden box still reports its state, and OK relies on
// that. An indeterminate box counts as unchecked.
bool Checked(HWND hDlg, int id) { return IsDlgButtonChecked(hDlg, id) == BST_CHECKED; }
void Check(HWND hDlg, int id, bool b) { CheckDlgButton(hDlg, id, b ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND hDlg, int id, bool b) { EnableWindow(Item(hDlg, id), b ? TRUE : FALSE); }
void Show(HWND hDlg, int id, bool b) { ShowWindow(Item(hDlg, id), b ? SW_SHOW : SW_HIDE); }

// A sound check box and its file: the file is enabled only while both boxes are checked.
void SyncSound(HWND hDlg, int nMain, int nCustom, int nFile)
{
    bool bMain = Checked(hDlg, nMain);
    // Only the enabled states follow the main box; the marks stay. With the main box off and the
    // custom box on, both the custom box and the file are disabled, yet OK still stores the custom
    // choice and the file name.
    Enable(hDlg, nCustom, bMain);
    Enable(hDlg, nFile, bMain && Checked(hDlg, nCustom));
}

// Runs on a click of the classic alert box. That box is enabled only while fill notices are on, so
// the notice box need not be tested here as UpdateAlertOptionControls does.
void SetClassicAlertControls(HWND hDlg, bool bClassic)
{
    for (int id : {IDC_PWO_FIRST_PARTIAL, IDC_PWO_ALL_PARTIALS, IDC_PWO_COMPLETED_ONLY, IDC_PWO_SINGLE_LINE_ALERTS,
                   IDC_PWO_CURRENT_USER_ONLY, IDC_PWO_APPLY_ACCMON})
        Enable(hDlg, id, !bClassic);
    // OK reads disabled boxes too, so these two are cleared to keep them from being stored as on
    // beside the classic alert. Switching classic off again enables them but does not bring their
    // marks back.
    if (bClassic) {
        Check(hDlg, IDC_PWO_APPLY_ACCMON, false);
        Check(hDlg, IDC_PWO_SINGLE_LINE_ALERTS, false);
    }
}

// Strips blanks only, not tabs or line ends. For "  Orders " the first kept character is at 2 and
// the last at 7, so 6 characters are copied; a text of blanks alone gives an empty string.
std::string Trimmed(const char* psz)
{
    std::string s(psz);
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// The tabs of the Portfolio window, without Order Details, without Pending Orders unless it is a
// tab, and without Trade Export under installation type 2.
void FillDefaultTabs(HWND hDlg, HWND hPortfolio, int nDefault)
{
    HWND hList = Item(hDlg, IDC_PWO_DEFAULT_TAB);
    HWND hTabs = hPortfolio ? GetDlgItem(hPortfolio, IDC_PORT_TABS) : nullptr;
    int n = hTabs ? static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
    // Entry 0 stays selected when the saved default page is not among the tabs offered.
    int nSelect = 0;
    for (int i = 0; i < n; ++i) {
        char sz[128] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = sz;
        // One less than the buffer, whose bytes all start as zero, so the text is ended even when
        // a label fills the whole limit.
        item.cchTextMax = 127;
        if (!SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) continue;
        // Each tab's lParam holds its page number, and the filters and the saved default work with
        // that number rather than with the tab's position.
        int nPage = static_cast<int>(item.lParam);
        if (nPage == PORT_PAGE_DETAILS) continue;
        if (nPage == PORT_PAGE_PENDING && g_nPortfolioWindowStyle != 1) continue;
        if (nPage == PORT_PAGE_EXPORT && g_Host.nInstallType == 2) continue;
        std::string text = Trimmed(sz);
        int k = static_cast<int>(SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
        // The combo box answers a failed insertion with a negative code; such a tab is left out
        // instead of being used as an index.
        if (k < 0) continue;
        // Skipped tabs make list and tab positions differ: if the second of three tabs is left
        // out, the third becomes entry 1. The page number is therefore attached to the entry, and
        // OK reads it back from there.
        SendMessageA(hList, CB_SETITEMDATA, static_cast<WPARAM>(k), nPage);
        if (nPage == nDefault) nSelect = k;
    }
    SendMessageA(hList, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
}

// Fills the controls from the record. Setting a check mark by code sends no click command, so the
// handlers in OnCommand do not run and each dependent control has to be enabled or disabled here
// explicitly.
void OnInit(HWND hDlg, OptionsSubject* s)
{
    SetPropA(hDlg, kSubjectProp, s);
    const PortfolioWindowRec& r = *s->pRec;
    // The file reader can leave any digit from 0 to 9 in this byte. Any non-zero value checks the
    // box, and OK stores plain 0 or 1, so a 3 comes back as 1.
    Check(hDlg, IDC_PWO_FILL_SOUND, r.bFillSound);
    Enable(hDlg, IDC_PWO_CUSTOM_FILL_SOUND, r.bFillSound);
    Check(hDlg, IDC_PWO_FILL_NOTIFY, r.bFillNotify);
    Enable(hDlg, IDC_PWO_FOCUS_NOTIFY, r.bFillNotify);
    Check(hDlg, IDC_PWO_CLASSIC_ALERT, r.nClassicAlert != 0);
    // Reads the notice and classic alert boxes from the dialog, not from the record, so both must
    // have been checked before this call.
    UpdateAlertOptionControls(hDlg);
    Check(hDlg, IDC_PWO_FOCUS_NOTIFY, r.nFocusNotify == 1);
    if (r.nClassicAlert) {
        for (int id : {IDC_PWO_FIRST_PARTIAL, IDC_PWO_ALL_PARTIALS, IDC_PWO_COMPLETED_ONLY, IDC_PWO_SINGLE_LINE_ALERTS,
                       IDC_PWO_CURRENT_USER_ONLY, IDC_PWO_APPLY_ACCMON})
            Enable(hDlg, id, false);
    }
    const uint8_t a = r.bRejectFlags, b = r.bViewFlags;
    Check(hDlg, IDC_PWO_CURRENT_USER_ONLY, b & PWO_CURRENT_USER_ONLY);
    Check(hDlg, IDC_PWO_APPLY_ACCMON, b & PWO_APPLY_ACCMON);
    Check(hDlg, IDC_PWO_SINGLE_LINE_ALERTS, r.nSingleLineAlerts != 0);
    Check(hDlg, IDC_PWO_REJECT_SOUND, a & PWO_REJECT_SOUND);
    Enable(hDlg, IDC_PWO_CUSTOM_REJECT_SOUND, a & PWO_REJECT_SOUND);
    Check(hDlg, IDC_PWO_REJECT_NOTIFY, a & PWO_REJECT_NOTIFY);
    // Shown the other way round: the box says enabled while the flag says off. OK inverts it
    // again, as it does for the pending warning box.
    Check(hDlg, IDC_PWO_SYSMSG_ENABLE, !(a & PWO_SYSMSGBOX_OFF));
    Check(hDlg, IDC_PWO_CLASSIC_COLORS, b & PWO_CLASSIC_COLORS);
    Check(hDlg, IDC_PWO_ZERO_MM, a & PWO_ZERO_MM_NO_CLOSE);
    Check(hDlg, IDC_PWO_HILITE_OPEN, b & PWO_HILITE_OPEN);
    Check(hDlg, IDC_PWO_REAL_COMMISSIONS, a & PWO_REAL_COMMISSIONS);
    Check(hDlg, IDC_PWO_COMBINE_USERS, r.bCombineUsers);
    Check(hDlg, IDC_PWO_NO_HIGHLIGHT, r.bNoHighlight);
    Check(hDlg, IDC_PWO_COMBINE_PREFS, r.bCombinePrefs);
    Check(hDlg, IDC_PWO_COMBINE_ROUTES, r.bCombineRoutes);
    Check(hDlg, IDC_PWO_CANCEL_ALL_WARNING, r.bCancelAllWarning);
    Check(hDlg, IDC_PWO_BELL, r.bBell);
    Check(hDlg, IDC_PWO_PENDING_WARNING, !r.bNoPendingWarning);
    Check(hDlg, IDC_PWO_COMBINE_DAY_OV, r.bCombineDayOv);
    Check(hDlg, IDC_PWO_SINGLE_LINE_SPREADS, r.bSingleLineSpreads);
    Check(hDlg, IDC_PWO_INTRADAY_ONLY, r.bIntradayOnly);
    Check(hDlg, IDC_PWO_ALL_DAY_PNL, r.bAllDayPnl);
    Check(hDlg, IDC_PWO_COLOR_CANCELS, a & PWO_COLOR_CANCELS);
    Check(hDlg, IDC_PWO_CANREP_DBLCLK, a & PWO_CANREP_DBLCLK);
    Check(hDlg, IDC_PWO_PART_FILL_COLOR, r.nPartFillColor != 0);
    Check(hDlg, IDC_PWO_HOT_BUTTONS, b & PWO_HOT_BUTTONS);
    Check(hDlg, IDC_PWO_HIDE_CANCEL_ALL, r.bHideCancelAll);
    Check(hDlg, IDC_PWO_WARN_OTHER_USERS, r.bWarnOtherUsers);
    Check(hDlg, IDC_PWO_WARN_OWN_USER, r.bWarnOwnUser);
    Check(hDlg, IDC_PWO_BRING_TO_FRONT, r.bBringToFront);
    Check(hDlg, IDC_PWO_NO_CANCEL_ALL_MENU, r.bNoCancelAllMenu);
    // The custom sounds: the file shows with its box, enabled only while its sound is on.
    Check(hDlg, IDC_PWO_CUSTOM_FILL_SOUND, r.bCustomFillSound);
    // With the custom sound off the file box is left as it is, so a name still held in the record
    // is not shown.
    if (r.bCustomFillSound) SetDlgItemTextA(hDlg, IDC_PWO_FILL_SOUND_FILE, r.szFillSound);
    Enable(hDlg, IDC_PWO_FILL_SOUND_FILE, r.bCustomFillSound && r.bFillSound);
    bool bCustomReject = (a & PWO_REJECT_CUSTOM_SOUND) != 0;
    Check(hDlg, IDC_PWO_CUSTOM_REJECT_SOUND, bCustomReject);
    if (bCustomReject) SetDlgItemTextA(hDlg, IDC_PWO_REJECT_SOUND_FILE, r.szRejectSound);
    Enable(hDlg, IDC_PWO_REJECT_SOUND_FILE, bCustomReject && (a & PWO_REJECT_SOUND));
    char sz[64];
    // The commission is shown with three decimals and OK reads the text back, so 0.0504 becomes
    // 0.050 even if the user never touches the box. The fee is cut to two decimals in the same
    // way.
    snprintf(sz, sizeof sz, "%0.3f", static_cast<double>(r.fCommission));
    SetDlgItemTextA(hDlg, IDC_PWO_COMMISSION, sz);
    snprintf(sz, sizeof sz, "%0.2f", static_cast<double>(r.fFee));
    SetDlgItemTextA(hDlg, IDC_PWO_FEE, sz);
    if (g_Host.nInstallType != 1) {
        SetDlgItemTextA(hDlg, IDC_PWO_SUMMARY_GROUP, "Order Summary Table");
        SetDlgItemTextA(hDlg, IDC_PWO_ORDERS_GROUP, "Orders Table");
    }
    int nMode = g_PortfolioOptions.nPartialMode;
    // Any mode other than 1 or 3 shows as "All Partials". A digit 7 read from the file checks that
    // button, and OK then stores 2.
    Check(hDlg, nMode == 1 ? IDC_PWO_FIRST_PARTIAL : nMode == 3 ? IDC_PWO_COMPLETED_ONLY : IDC_PWO_ALL_PARTIALS, true);
    FillDefaultTabs(hDlg, s->hPortfolio, r.nDefaultTab);
    HWND hPrice = Item(hDlg, IDC_PWO_PNL_PRICE);
    for (const char* p : kPnlPrices) SendMessageA(hPrice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
    // An index past the last entry, such as 42 from the two-digit file field, leaves nothing
    // selected; OK then stores 0.
    SendMessageA(hPrice, CB_SETCURSEL, static_cast<WPARAM>(r.nPnlPrice), 0);
    Check(hDlg, IDC_PWO_USE_DEFAULT_PRICE, r.bUseDefaultPrice);
    Check(hDlg, IDC_PWO_COMBINE_SAME_SIDE, r.bCombineSameSide);
    Check(hDlg, IDC_PWO_HIDE_PARENTS, b & PWO_HIDE_PARENTS);
    Check(hDlg, IDC_PWO_SPREAD_SPAWN, b & PWO_SPREAD_SPAWN);
    Check(hDlg, IDC_PWO_SPREAD_CXLREP, b & PWO_SPREAD_CXLREP);
    // Without the login feature the spread boxes are hidden, not skipped: they were checked from
    // the record above and OK still reads them, so their saved flags survive.
    bool bSpread = (g_uLoginFeatureMask & kSpreadTicketFeature) != 0;
    Show(hDlg, IDC_PWO_SPREAD_GROUP, bSpread);
    Show(hDlg, IDC_PWO_SPREAD_SPAWN, bSpread);
    Show(hDlg, IDC_PWO_SPREAD_CXLREP, bSpread);
}

uint8_t Bit(HWND hDlg, int id, uint8_t bBit) { return Checked(hDlg, id) ? bBit : 0; }

// A text of at most 128 characters into a field of 128 bytes (ended within it).
template <size_t N> void TextOf(HWND hDlg, int id, char (&dest)[N])
{
    char sz[129] = "";
    GetDlgItemTextA(hDlg, id, sz, sizeof sz);
    snprintf(dest, N, "%s", sz);
}

// Text that does not start with a number gives 0, and so does an empty box; anything after a
// leading number is ignored.
float NumberOf(HWND hDlg, int id)
{
    char sz[129] = "";
    GetDlgItemTextA(hDlg, id, sz, sizeof sz);
    return static_cast<float>(atof(sz));
}

// Takes every control into the record and then publishes the mirrors. It changes memory only and
// does not write the options file.
void OnOk(HWND hDlg, PortfolioWindowRec* r)
{
    r->bFillSound = Checked(hDlg, IDC_PWO_FILL_SOUND);
    r->bFillNotify = Checked(hDlg, IDC_PWO_FILL_NOTIFY);
    r->nFocusNotify = Checked(hDlg, IDC_PWO_FOCUS_NOTIFY);
    r->nClassicAlert = Checked(hDlg, IDC_PWO_CLASSIC_ALERT);
    r->nSingleLineAlerts = Checked(hDlg, IDC_PWO_SINGLE_LINE_ALERTS);
    r->bCombineUsers = Checked(hDlg, IDC_PWO_COMBINE_USERS);
    r->bNoHighlight = Checked(hDlg, IDC_PWO_NO_HIGHLIGHT);
    r->bCombinePrefs = Checked(hDlg, IDC_PWO_COMBINE_PREFS);
    r->bCombineRoutes = Checked(hDlg, IDC_PWO_COMBINE_ROUTES);
    r->bCancelAllWarning = Checked(hDlg, IDC_PWO_CANCEL_ALL_WARNING);
    r->bBell = Checked(hDlg, IDC_PWO_BELL);
    r->bNoPendingWarning = !Checked(hDlg, IDC_PWO_PENDING_WARNING);
    r->bCombineDayOv = Checked(hDlg, IDC_PWO_COMBINE_DAY_OV);
    r->bSingleLineSpreads = Checked(hDlg, IDC_PWO_SINGLE_LINE_SPREADS);
    r->bIntradayOnly = Checked(hDlg, IDC_PWO_INTRADAY_ONLY);
    r->bAllDayPnl = Checked(hDlg, IDC_PWO_ALL_DAY_PNL);
    r->nPartFillColor = Checked(hDlg, IDC_PWO_PART_FILL_COLOR);
    // Both flag bytes are built up from zero in locals, so a flag whose control is not gathered in
    // this function would be cleared by OK.
    uint8_t a = static_cast<uint8_t>(Bit(hDlg, IDC_PWO_REJECT_SOUND, PWO_REJECT_SOUND) |
                                     Bit(hDlg, IDC_PWO_REJECT_NOTIFY, PWO_REJECT_NOTIFY) |
                                     Bit(hDlg, IDC_PWO_CANREP_DBLCLK, PWO_CANREP_DBLCLK) |
                                     Bit(hDlg, IDC_PWO_COLOR_CANCELS, PWO_COLOR_CANCELS) |
                                     (Checked(hDlg, IDC_PWO_SYSMSG_ENABLE) ? 0 : PWO_SYSMSGBOX_OFF) |
                                     Bit(hDlg, IDC_PWO_ZERO_MM, PWO_ZERO_MM_NO_CLOSE) |
                                     Bit(hDlg, IDC_PWO_REAL_COMMISSIONS, PWO_REAL_COMMISSIONS));
    uint8_t b = static_cast<uint8_t>(Bit(hDlg, IDC_PWO_HILITE_OPEN, PWO_HILITE_OPEN) |
                                     Bit(hDlg, IDC_PWO_CLASSIC_COLORS, PWO_CLASSIC_COLORS) |
                                     Bit(hDlg, IDC_PWO_HOT_BUTTONS, PWO_HOT_BUTTONS) |
                                     Bit(hDlg, IDC_PWO_CURRENT_USER_ONLY, PWO_CURRENT_USER_ONLY) |
                                     Bit(hDlg, IDC_PWO_APPLY_ACCMON, PWO_APPLY_ACCMON));
    // The custom sounds: an unchecked box clears its file.
    r->bCustomFillSound = Checked(hDlg, IDC_PWO_CUSTOM_FILL_SOUND);
    if (r->bCustomFillSound) TextOf(hDlg, IDC_PWO_FILL_SOUND_FILE, r->szFillSound);
    else r->szFillSound[0] = 0;
    if (Checked(hDlg, IDC_PWO_CUSTOM_REJECT_SOUND)) {
        a |= PWO_REJECT_CUSTOM_SOUND;
        TextOf(hDlg, IDC_PWO_REJECT_SOUND_FILE, r->szRejectSound);
    } else {
        r->szRejectSound[0] = 0;
    }
    r->fCommission = NumberOf(hDlg, IDC_PWO_COMMISSION);
    r->fFee = NumberOf(hDlg, IDC_PWO_FEE);
    // Takes the commissions flag from the local byte, because the record's own flag byte is stored
    // only further down.
    g_Kdf.SetOrderContext(r->fCommission, r->fFee, (a & PWO_REAL_COMMISSIONS) ? 1 : 0);
    HWND hList = Item(hDlg, IDC_PWO_DEFAULT_TAB);
    LRESULT nSel = SendMessageA(hList, CB_GETCURSEL, 0, 0);
    // Without a selection the saved page stays as it was, unlike the price below, which falls back
    // to 0.
    if (nSel != CB_ERR) r->nDefaultTab = static_cast<int>(SendMessageA(hList, CB_GETITEMDATA, static_cast<WPARAM>(nSel), 0));
    LRESULT nPrice = SendMessageA(Item(hDlg, IDC_PWO_PNL_PRICE), CB_GETCURSEL, 0, 0);
    r->nPnlPrice = nPrice == CB_ERR ? 0 : static_cast<int>(nPrice);
    LogEvent("P&L Preference Calculation: %d selected in the port win options", r->nPnlPrice);
    r->bUseDefaultPrice = Checked(hDlg, IDC_PWO_USE_DEFAULT_PRICE);
    r->bCombineSameSide = Checked(hDlg, IDC_PWO_COMBINE_SAME_SIDE);
    b |= static_cast<uint8_t>(Bit(hDlg, IDC_PWO_HIDE_PARENTS, PWO_HIDE_PARENTS) |
                              Bit(hDlg, IDC_PWO_SPREAD_SPAWN, PWO_SPREAD_SPAWN) |
                              Bit(hDlg, IDC_PWO_SPREAD_CXLREP, PWO_SPREAD_CXLREP));
    r->bRejectFlags = a;
    r->bViewFlags = b;
    int nMode = Checked(hDlg, IDC_PWO_FIRST_PARTIAL) ? 1 : Checked(hDlg, IDC_PWO_ALL_PARTIALS) ? 2
                : Checked(hDlg, IDC_PWO_COMPLETED_ONLY) ? 3 : 2;
    // The record has no field for this mode. It lives only in the process-wide options, from where
    // the file writer takes it.
    g_PortfolioOptions.nPartialMode = nMode;
    r->bHideCancelAll = Checked(hDlg, IDC_PWO_HIDE_CANCEL_ALL);
    r->bWarnOtherUsers = Checked(hDlg, IDC_PWO_WARN_OTHER_USERS);
    r->bWarnOwnUser = Checked(hDlg, IDC_PWO_WARN_OWN_USER);
    r->bBringToFront = Checked(hDlg, IDC_PWO_BRING_TO_FRONT);
    r->bNoCancelAllMenu = Checked(hDlg, IDC_PWO_NO_CANCEL_ALL_MENU);
    // Has to follow the last store above, since the mirrors and the row options are copied from
    // the record as it stands at this call.
    PublishPortfolioOptions(*r, false);
}

// Looks at the control id alone, not at the notification code. The handlers recompute from the
// current check marks, so an extra notification gives the same result. Every command, handled or
// not, then goes on to DefViewProc.
LRESULT OnCommand(HWND hDlg, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_PWO_FILL_SOUND:
    case IDC_PWO_CUSTOM_FILL_SOUND: SyncSound(hDlg, IDC_PWO_FILL_SOUND, IDC_PWO_CUSTOM_FILL_SOUND, IDC_PWO_FILL_SOUND_FILE); break;
    case IDC_PWO_REJECT_SOUND:
    case IDC_PWO_CUSTOM_REJECT_SOUND:
        SyncSound(hDlg, IDC_PWO_REJECT_SOUND, IDC_PWO_CUSTOM_REJECT_SOUND, IDC_PWO_REJECT_SOUND_FILE);
        break;
    case IDC_PWO_FILL_NOTIFY: UpdateAlertOptionControls(hDlg); break;
    case IDC_PWO_CLASSIC_ALERT: SetClassicAlertControls(hDlg, Checked(hDlg, IDC_PWO_CLASSIC_ALERT)); break;
    case IDOK:
        // The record is filled before the command is passed on, while the controls can still be
        // read.
        if (OptionsSubject* s = static_cast<OptionsSubject*>(GetPropA(hDlg, kSubjectProp))) OnOk(hDlg, s->pRec);
        break;
    default: break;
    }
    return DefViewProc(hDlg, WM_COMMAND, wParam, lParam);
}

} // namespace

// Sets enabled states only and leaves all marks alone. Notices off disables all eight controls;
// notices on with classic alert on leaves just the focus and classic boxes usable; notices on with
// classic off enables all eight.
void UpdateAlertOptionControls(HWND hDlg)
{
    bool bNotify = Checked(hDlg, IDC_PWO_FILL_NOTIFY);
    Enable(hDlg, IDC_PWO_FOCUS_NOTIFY, bNotify);
    Enable(hDlg, IDC_PWO_CLASSIC_ALERT, bNotify);
    bool bLines = bNotify && !Checked(hDlg, IDC_PWO_CLASSIC_ALERT);
    for (int id : {IDC_PWO_SINGLE_LINE_ALERTS, IDC_PWO_CURRENT_USER_ONLY, IDC_PWO_APPLY_ACCMON, IDC_PWO_FIRST_PARTIAL,
                   IDC_PWO_ALL_PARTIALS, IDC_PWO_COMPLETED_ONLY})
        Enable(hDlg, id, bLines);
}

LRESULT CALLBACK PortfolioOptionsDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<OptionsSubject*>(lParam)); return TRUE;
    case WM_COMMAND: return OnCommand(hDlg, wParam, lParam);
    // Windows expects a window's properties to be removed before it is gone. The subject itself is
    // not freed, as it belongs to ShowPortfolioOptionsDlg.
    case WM_DESTROY: RemovePropA(hDlg, kSubjectProp); return DefViewProc(hDlg, uMsg, wParam, lParam);
    default: return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
}

int ShowPortfolioOptionsDlg(HWND hParent, int, PortfolioWindowRec* r)
{
    if (!r) return 0;
    // Lives on this stack frame while the dialog holds a bare pointer to it, which works because
    // the modal run ends before this function returns. A modeless dialog would need a subject that
    // outlives the call.
    OptionsSubject s = {r, hParent};
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, IDD_PORTFOLIO_OPTIONS, hParent, PortfolioOptionsDlgProc, &s);
    if (!hView) return 0;
    int nCode = RunViewModal(hView, 1);
    // A result of -1 is reported to the user and turned into 0, so callers see the same value as
    // for a missing record or a view that could not be opened.
    if (nCode == -1) {
        ShowMessageBox(hParent, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return nCode;
}
