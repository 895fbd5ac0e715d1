// The OMS Staging window: two tables of the book's top-level orders (unconfirmed above
// confirmed), the action buttons and the staging ticket, drawn from the OMS session through a
// watcher and update listeners; the staging messages leave through the OMS requests.
#include "oms/OStageWnd.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <unordered_map>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "oms/OActiveInternal.h"
#include "oms/OActiveWnd.h"
#include "oms/OStageSettings.h"
#include "oms/OmsAlertDlg.h"
#include "oms/OmsBook.h"
#include "oms/OmsRequests.h"
#include "orders/OrderGuard.h"
#include "oms/OmsWindows.h"
#include "portfolio/PortfolioExports.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/oms_ids.h"

// Runs the one staging window: its state lives in g_OS, orders flow from the session into two
// tables, and user input flows out as OMS requests. AttachStagingData sets a watcher;
// OmsStagingFilter picks the orders, StagingTaken adds a listener to each, and StagingRowUpdate
// updates or inserts the row. Input passes from OStageDlgProc through OnCommand to OnTableNotify
// or OnStagingCommand, which read the selected rows or the ticket. WM_CREATE has to reset g_OS
// before WM_INITDIALOG looks up the tables, and WM_DESTROY saves the settings before g_OS is
// cleared.
bool g_bOStageMultiWarn = false;

namespace {

// A default-constructed state stands for no window; OnCreate and OnDestroy both assign one. The
// assignment does not delete pSub, so the subscription has to be released before it.
struct OStageState {
    HWND hWnd = nullptr;
    tdWinTableRec* pUnconf = nullptr;
    tdWinTableRec* pConf = nullptr;
    // Made by AttachStagingData and deleted by DetachStagingData. A non-null value stops a second
    // attach.
    COmsSubscription* pSub = nullptr;
    int nFocusTable = 0;         // IDC_OS_UNCONF, IDC_OS_CONF or 0
    int nSide = 0;               // the selected side button, 0 none
    bool bTicketShown = true;
    // LoadTicket skips a row with this number unless it is forced, and StoreRow uses it to refresh
    // the ticket when the shown order changes. The value -1 means no order.
    int nTicketOrderNo = -1;     // the order shown in the ticket
    // Goes into the record that ReadStagingTicket builds, so it must change together with
    // nTicketOrderNo.
    uint32_t hTicketOrder = 0;   // its handle (0 none)
    bool bEditMode = false;
    // bZoomed tells which of the two heights below this live value belongs to; OnSize swaps them.
    int nUnconfHeight = 200;     // the current unconfirmed table height
    int nUnconfRes = 200, nUnconfMax = 200; // the heights of the restored and maximised window
    bool bZoomed = false;
    bool bRestoreOnNew = false;
    char cLinkGroup = 0;         // the link group letter, 0 none
    OmsSplitDrag split;          // the splitter's drag
};
OStageState g_OS;
// The rows subscribed to their symbol's quotes: order number -> symbol index (a row moving
// between the tables keeps its subscription).
std::unordered_map<int32_t, int> g_StageQuoteOf;
// Made on demand by StagingAlertWnd and deleted in OnDestroy. Its mere existence decides whether
// the alert options are saved.
COMSAlertDlg* g_pAlert = nullptr;

// The window grows or shrinks by this much when the ticket is shown or hidden. Layout,
// DragSplitter and the minimum window size add or subtract the same amount, so all of them must
// use this constant.
const int kTicketHeight = 97;
const UINT UM_OS_SETFONT = 5053, UM_OS_SAVESETTINGS = 5096, UM_OS_PRINTVIEW = 5856, UM_OS_COLORS = 5044,
           UM_OS_REAPPLY = 5007;
// AddMenu gives the tables' item the same number as a literal, so the two must change together.
const int kResetDefaults = 2013;

// The window handle is set in WM_CREATE but the tables only in WM_INITDIALOG, so messages in
// between find the window not ready.
bool Ready() { return g_OS.hWnd && g_OS.pUnconf && g_OS.pConf; }

// The text of a control without its leading and trailing blanks and tabs: "  100 " gives a = 2 and
// b = 4, hence "100". Text of blanks alone gives an empty string, and at most 1023 characters are
// read.
std::string Text(HWND hWnd, int nId) {
    char sz[1024] = "";
    GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
    std::string s = sz;
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Cuts the text to N - 1 characters and terminates it. Taking the array by reference makes a plain
// pointer a compile error instead of a wrong size.
template <size_t N> void Put(char (&to)[N], const std::string& s) { snprintf(to, N, "%s", s.c_str()); }

// Compares without regard to case. Without a login name the answer is false, so a row with an
// empty trader does not match it.
bool SameLoginUser(const OMSREC& r) {
    const char* pszUser = GetLoginUser();
    return pszUser && pszUser[0] && lstrcmpiA(OmsFieldText(r.szTrader).c_str(), pszUser) == 0;
}

// Reads the rows one by one until the number matches. The answer is the row number that
// WT_ROW_READAT gives back, not the loop position i, and it is the one the write, colour and
// delete calls take. *pOut is untouched when the order is not found.
int FindRowByOrderNo(tdWinTableRec* t, int nOrderNo, OMSREC* pOut = nullptr) {
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        OMSREC r;
        int nRow = WtDo(t, WT_ROW_READAT, i, &r);
        if (nRow >= 0 && r.iOrderNo == nOrderNo) {
            if (pOut) *pOut = r;
            return nRow;
        }
    }
    return -1;
}

// ---- Ticket ----
void SetEditMode(HWND hWnd, bool bOn) {
    // The mode is recorded even while the ticket is hidden; showing the ticket calls this again to
    // set the buttons.
    g_OS.bEditMode = bOn;
    if (!g_OS.bTicketShown) return;
    ShowWindow(GetDlgItem(hWnd, IDC_OS_NEW), bOn ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(hWnd, IDC_OS_SAVE), bOn ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_OS_CANCEL), bOn ? SW_SHOW : SW_HIDE);
    const bool bHasNo = !Text(hWnd, IDC_OS_ORDERNO).empty();
    // Edit needs an order number and a handle of the right kind, so hTicketOrder must be up to
    // date before this runs.
    EnableWindow(GetDlgItem(hWnd, IDC_OS_EDIT), !bOn && bHasNo && IsOmsOrderKind8(g_OS.hTicketOrder));
    EnableWindow(GetDlgItem(hWnd, IDC_OS_DELETE), !bOn && bHasNo);
}

void SelectSide(HWND hWnd, int nSide) {
    // Both the old and the new button are invalidated, because DrawSide decides from nSide how
    // each one looks.
    int nOld = g_OS.nSide;
    g_OS.nSide = nSide;
    if (nOld) InvalidateRect(GetDlgItem(hWnd, nOld), nullptr, TRUE);
    if (nSide) InvalidateRect(GetDlgItem(hWnd, nSide), nullptr, TRUE);
}

// nSelect is the list position: 0 blank, 1 "Fixed", 2 "Per Share", 3 "Percent", and -1 for no
// selection.
void FillCommissionTypes(HWND hWnd, int nSelect) {
    HWND h = GetDlgItem(hWnd, IDC_OS_CMTYPE);
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    for (const char* p : {"", "Fixed", "Per Share", "Percent"}) SendMessageA(h, CB_ADDSTRING, 0, (LPARAM)p);
    SendMessageA(h, CB_SETCURSEL, nSelect, 0);
}

void ClearTicket(HWND hWnd) {
    SelectSide(hWnd, 0);
    // These three lists are emptied because their contents are filled again for each order or
    // route. The user, account and route lists below only lose their selection.
    for (int nId : {IDC_OS_EXPIRATION, IDC_OS_ORDERTYPE, IDC_OS_CMTYPE}) SendDlgItemMessageA(hWnd, nId, CB_RESETCONTENT, 0, 0);
    for (int nId : {IDC_OS_USER, IDC_OS_ACCOUNT, IDC_OS_ROUTE}) SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, (WPARAM)-1, 0);
    for (int nId : {IDC_OS_VOLUME, IDC_OS_SYMBOL, IDC_OS_PRICE, IDC_OS_SHORTSELL, IDC_OS_ORDERNO, IDC_OS_CMOVRD})
        SetDlgItemTextA(hWnd, nId, "");
    // With -1 here, the next LoadTicket of the same order fills the ticket again.
    g_OS.nTicketOrderNo = -1;
    g_OS.hTicketOrder = 0;
}

void SelectComboText(HWND hWnd, int nId, const char* psz) {
    HWND h = GetDlgItem(hWnd, nId);
    int i = psz && psz[0] ? (int)SendMessageA(h, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)psz) : -1;
    // Text that is not in the list can only be written into a combo box with an edit part, which
    // CBS_DROPDOWN has and CBS_DROPDOWNLIST lacks. In the other cases an index of -1 clears the
    // selection.
    if (i < 0 && psz && psz[0] && (GetWindowLongA(h, GWL_STYLE) & 3) == CBS_DROPDOWN) SetWindowTextA(h, psz);
    else SendMessageA(h, CB_SETCURSEL, i, 0);
}

void LoadTicket(HWND hWnd, const OMSREC& r, bool bForce = false) {
    // Selecting the same order again keeps what the trader has typed; bForce overrides this when
    // the row itself has changed or edits are to be dropped.
    if (!bForce && r.iOrderNo == g_OS.nTicketOrderNo) return;
    ClearTicket(hWnd);
    // The action codes are those ReadStagingTicket writes; a code outside these three selects no
    // side.
    SelectSide(hWnd, r.iAction == '1' ? IDC_OS_BUY : r.iAction == '2' ? IDC_OS_SELL : r.iAction == '5' ? IDC_OS_SHORT : 0);
    char sz[64];
    snprintf(sz, sizeof sz, "%i", r.iQuantity);
    SetDlgItemTextA(hWnd, IDC_OS_VOLUME, sz);
    SetDlgItemTextA(hWnd, IDC_OS_SYMBOL, OmsFieldText(r.szSymbol).c_str());
    // A price of 12.5 appears as "12.500".
    snprintf(sz, sizeof sz, "%3.3f", r.fPrice);
    SetDlgItemTextA(hWnd, IDC_OS_PRICE, sz);
    SelectComboText(hWnd, IDC_OS_ACCOUNT, OmsFieldText(r.szAccount).c_str());
    SelectComboText(hWnd, IDC_OS_USER, OmsFieldText(r.szUser).c_str());
    FillStagingRouteLists(hWnd, &r);
    snprintf(sz, sizeof sz, "%i", r.iOrderNo);
    SetDlgItemTextA(hWnd, IDC_OS_ORDERNO, sz);
    SetDlgItemTextA(hWnd, IDC_OS_CMOVRD, OmsFieldText(r.szCommission).c_str());
    // Turns the record's code into a list position: 1 becomes 2 "Per Share" and 2 becomes 3
    // "Percent". With code 0, a commission text means 1 "Fixed" and an empty one means 0 "blank".
    FillCommissionTypes(hWnd, r.iCommissionType == 1 ? 2 : r.iCommissionType == 2 ? 3 : r.szCommission[0] ? 1 : 0);
    SetDlgItemTextA(hWnd, IDC_OS_SHORTSELL, OmsFieldText(r.szShortSellCode).c_str());
    g_OS.nTicketOrderNo = r.iOrderNo;
    g_OS.hTicketOrder = r.ipcOrderPtr;
    // Comes after the handle and number are set, because it enables Edit and Delete from them.
    SetEditMode(hWnd, g_OS.bEditMode);
}

// An expiration text as the ticket's list shows it, and the time-in-force code stored for it.
struct TifName {
    const char* psz;
    int n;
};
// Several texts share a code: "Day" and "Day+" both give '0' and are told apart by
// iExpirationType, while "IOC" and "Now" both give '3'.
const TifName kTifs[] = {{"Day", '0'}, {"Day+", '0'}, {"GTC", '1'}, {"OPG", '2'}, {"IOC", '3'},
                         {"Now", '3'}, {"FOK", '4'}, {"GTX", '5'}, {"GTD", '6'}};

// ---- Rows ----
tdWinTableRec* TableOf(int nId) { return nId == IDC_OS_UNCONF ? g_OS.pUnconf : nId == IDC_OS_CONF ? g_OS.pConf : nullptr; }

// A quote of a row's symbol: its bid, ask and last, in whichever table the row is.
int __cdecl StagingQuoteTask(intptr_t nUser, int, int nSym, int nOrderNo) {
    // nUser is the window handle given at subscription, so a quote meant for an earlier window is
    // turned away.
    if (!Ready() || nUser != reinterpret_cast<intptr_t>(g_OS.hWnd)) return -1;
    // The quote names an order, not a row or table, because the order may have moved since it was
    // subscribed.
    for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf}) {
        OMSREC r;
        int nRow = FindRowByOrderNo(t, nOrderNo, &r);
        if (nRow < 0) continue;
        PutOmsRowQuote(&r, nSym);
        // Written directly and not through StoreRow: a quote changes neither the row's colour nor
        // its subscription, and must not reload the ticket.
        WtDo(t, WT_ROW_WRITE, nRow, &r);
        InvalidateRect(t->hwnd, nullptr, FALSE);
        return 0;
    }
    return 0;
}

void DropStagingQuotes() {
    // The removal passes the same window handle, function and order number as AddQuoteTask did, so
    // this has to run while g_OS.hWnd is still set.
    for (const auto& q : g_StageQuoteOf)
        RemoveQuoteTask(q.second, StagingQuoteTask, reinterpret_cast<intptr_t>(g_OS.hWnd), 0, q.first);
    g_StageQuoteOf.clear();
}

void StoreRow(tdWinTableRec* t, int nRow, const OMSREC& row) {
    // Works on a copy because the quote fields are filled in before the row is written.
    OMSREC r = row;
    const int nSym = r.szSymbol[0] ? OmsRowSymbolIndex(r) : 0;
    PutOmsRowQuote(&r, nSym);
    // One subscription for each order number, however often its row is stored.
    if (IsSymbolIndex(nSym) && !g_StageQuoteOf.count(r.iOrderNo)) {
        g_StageQuoteOf[r.iOrderNo] = nSym;
        AddQuoteTask(nSym, StagingQuoteTask, reinterpret_cast<intptr_t>(g_OS.hWnd), 0, r.iOrderNo);
    }
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    WtSet(t, WT_ROW_COLOR, nRow, StagingRowColor(r), 0);
    AddComboTextOnce(g_OS.hWnd, OmsFieldText(r.szUser).c_str());
    // Forced, since the number is the same as the ticket's and an unforced load would return at
    // once.
    if (r.iOrderNo == g_OS.nTicketOrderNo) LoadTicket(g_OS.hWnd, r, true);
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

int StagingRowUpdate(COmsNode* pNode, uintptr_t* pUser) {
    if (!Ready() || pNode->nKind != OMS_KIND_ORDER) return 0;
    // The listener's own handle goes into the row, where the actions later use it to find the
    // order again.
    COmsNode* pListener = reinterpret_cast<COmsNode*>(pUser[6]);
    OMSREC r;
    FormatOmsOrderRow(static_cast<COmsOrder*>(pNode), pListener ? pListener->hHandle : 0, &r);
    // An answer of -1 covers two cases: the order had no row, or its row was just deleted because
    // it belongs in the other table. Both are settled by an insert, which picks the table.
    if (UpdateStagingRow(g_OS.hWnd, r) == -1) InsertStagingRow(g_OS.hWnd, r);
    return 1;
}

int StagingTaken(COmsNode* pNode, uintptr_t* pUser) {
    // The listener is tied to the window's subscription, which the watcher passes in slot 5.
    COmsSubscription* pSub = reinterpret_cast<COmsSubscription*>(pUser[5]);
    // The row update is called once by hand, so an order already in the book shows up without
    // waiting for its next change.
    if (COmsUpdateListener* l = AddOmsUpdateListener(pNode, pSub, nullptr, StagingRowUpdate)) StagingRowUpdate(pNode, l->aUser);
    return 1;
}

int OmsStagingFilter(COmsNode* pNode, uintptr_t*) {
    if (!pNode || pNode->nKind != OMS_KIND_ORDER) return 0;
    const COmsOrder* o = static_cast<const COmsOrder*>(pNode);
    // Top-level: listed under no parent order, also when its parent number names none.
    return o->Id.nOrderNo != 0 && !o->pParentOrder ? 1 : 0;
}

// ---- Buttons ----
void UpdateButtons(bool bLoadTicket) {
    HWND hWnd = g_OS.hWnd;
    // With no focus table this is null, no rows are read, and all four actions end up disabled.
    tdWinTableRec* t = TableOf(g_OS.nFocusTable);
    bool bConfirm = false, bReject = false, bRelease = false;
    // Static to keep 512 records off the stack; at most 512 selected rows are looked at.
    static OMSREC rows[512];
    int n = t ? ReadSelectedOmsRows(t, rows, 512) : 0;
    for (int i = 0; i < n; ++i) {
        if (t == g_OS.pUnconf) {
            // One fitting row is enough to enable an action, because Confirm and Reject skip the
            // selected rows that do not fit.
            bConfirm |= StagingRowConfirmable(rows[i]);
            bReject |= StagingRowRejectable(rows[i]);
        } else {
            // An order can be released only while it names a trader.
            bRelease |= rows[i].szTrader[0] != 0;
        }
    }
    EnableWindow(GetDlgItem(hWnd, IDC_OS_CONFIRM), bConfirm);
    EnableWindow(GetDlgItem(hWnd, IDC_OS_AUTOREPORT), bConfirm);
    EnableWindow(GetDlgItem(hWnd, IDC_OS_REJECT), bReject);
    EnableWindow(GetDlgItem(hWnd, IDC_OS_RELEASE), bRelease);
    // Both tables carry all four items, but each one is enabled only in the table whose rows it
    // acts on.
    for (tdWinTableRec* m : {g_OS.pUnconf, g_OS.pConf}) {
        WtSetMenuItemState(m, 0, OS_CMD_CONFIRM, m == g_OS.pUnconf && bConfirm ? MF_ENABLED : MF_GRAYED);
        WtSetMenuItemState(m, 0, OS_CMD_AUTOREPORT, m == g_OS.pUnconf && bConfirm ? MF_ENABLED : MF_GRAYED);
        WtSetMenuItemState(m, 0, OS_CMD_REJECT, m == g_OS.pUnconf && bReject ? MF_ENABLED : MF_GRAYED);
        WtSetMenuItemState(m, 0, OS_CMD_RELEASE, m == g_OS.pConf && bRelease ? MF_ENABLED : MF_GRAYED);
    }
    // The last of the selected rows fills the ticket. LoadTicket does nothing if that order is
    // already there.
    if (bLoadTicket && n > 0) LoadTicket(hWnd, rows[n - 1]);
}

bool WarnedAway(int nCommand) {
    // True when the user backed out of the summary. With the warning switched off nothing is asked
    // and the action goes ahead.
    return g_bOStageMultiWarn && !ShowOmsMultiSelectSummary(g_OS.hWnd, 401, g_OS.nFocusTable, nCommand);
}

void Confirm(int nFlag, int nCommand) {
    if (WarnedAway(nCommand)) return;
    static OMSREC rows[512];
    int n = ReadSelectedOmsRows(g_OS.pUnconf, rows, 512);
    OmsActionSends sends(g_OS.hWnd);
    for (int i = 0; i < n; ++i) {
        const OMSREC& r = rows[i];
        // The row only holds a handle, so the order is looked up anew; one that has left the book
        // is skipped.
        const COmsOrder* o = static_cast<const COmsOrder*>(FindOmsNode(r.ipcOrderPtr, OMS_KIND_ORDER));
        if (!o || !StagingRowConfirmable(r)) continue;
        // A cancel request on an order that has a trader is confirmed as a cancel (2305). With an
        // empty trader, the same status '6' goes the ordinary way (2301).
        if (r.iCancelStatus == '6' && r.szTrader[0]) sends.Note(SendOmsConfirmCxl(o), 2305, r.iOrderNo);
        else
            sends.Note(ConfirmOmsOrder(o, GetLoginDomain(), OmsFieldText(r.szAccount).c_str(), GetLoginUser(), nFlag), 2301,
                       r.iOrderNo);
    }
}

void Reject() {
    if (WarnedAway(IDC_OS_REJECT)) return;
    static OMSREC rows[512];
    // The selection is copied before the reason dialog opens, so the rows rejected are those
    // selected when the command was given, even if the tables change meanwhile.
    int n = ReadSelectedOmsRows(g_OS.pUnconf, rows, 512);
    char szReason[1024] = "";
    // Leaving the dialog without a reason sends nothing.
    if (!ShowRejectReasonDialog(g_OS.hWnd, szReason, sizeof szReason)) return;
    OmsActionSends sends(g_OS.hWnd);
    for (int i = 0; i < n; ++i) {
        const OMSREC& r = rows[i];
        const COmsOrder* o = static_cast<const COmsOrder*>(FindOmsNode(r.ipcOrderPtr, OMS_KIND_ORDER));
        // The button is enabled when one selected row fits, so each row is tested again here.
        if (!o || !StagingRowRejectable(r)) continue;
        std::string dom = OmsFieldText(r.szDomain), acc = OmsFieldText(r.szAccount);
        // A waiting cancel or replace is rejected in its own right with 2308; otherwise the order
        // itself is rejected with 2302.
        if (r.iCancelStatus == '6' || r.iCancelStatus == 'E')
            sends.Note(RejectOmsCxlRep(o, szReason, dom.c_str(), acc.c_str(), GetLoginUser()), 2308, r.iOrderNo);
        else sends.Note(RejectOmsOrder(o, szReason, dom.c_str(), acc.c_str(), GetLoginUser()), 2302, r.iOrderNo);
    }
}

// The volume and price of a New or a Save: a whole volume above 0 that the order carries, a
// price of digits (a limit order's above 0); a warning names the field, true when refused.
bool StagingTicketRefused(HWND hWnd, const OMSREC& r) {
    int32_t nVolume = 0;
    // A result other than 0 is the reason of the refusal, which is turned into the text of the
    // warning.
    if (int nReason = ReadOrderQuantity(Text(hWnd, IDC_OS_VOLUME).c_str(), &nVolume)) {
        char sz[96];
        OrderQuantityRefusal(nReason, "Volume", sz, sizeof sz);
        ShowWarningMessage(hWnd, sz, ORDER_REFUSAL_LINE2);
        return true;
    }
    std::string price = Text(hWnd, IDC_OS_PRICE);
    double dPrice = 0;
    bool bBlank = price.find_first_not_of(' ') == std::string::npos;
    // A blank price is not an error yet: dPrice stays 0, which passes for a market order and is
    // refused for a limit order by the test below.
    if (!bBlank && !ReadOrderPriceText(price.c_str(), false, &dPrice)) {
        ShowWarningMessage(hWnd, "Price contains an invalid character.", ORDER_REFUSAL_LINE2);
        return true;
    }
    // '1' is what ReadStagingTicket stores for "MKT"; any other or empty type counts as a limit
    // order and needs a price.
    if (r.iOrderType != '1' && dPrice <= 0) {
        ShowWarningMessage(hWnd, "Price must be greater than zero.", ORDER_REFUSAL_LINE2);
        return true;
    }
    return false;
}

// New, Save and Delete: read, check, send.
void TicketSend(HWND hWnd, int nCommand) {
    OMSREC r;
    bool bAutoConfirm = false;
    // Fills the record in any case; the text lists the required fields that are empty and is empty
    // itself when none is.
    std::string missing = ReadStagingTicket(hWnd, &r, &bAutoConfirm);
    if (!missing.empty()) {
        ShowWarningMessage(hWnd, "The following required fields are missing:", missing.c_str());
    } else if ((nCommand == IDC_OS_NEW || nCommand == IDC_OS_SAVE) && StagingTicketRefused(hWnd, r)) {
        // The ticket stays as the trader left it.
    } else {
        OmsActionSends sends(hWnd);
        // The result of each send is noted with its message number and order number.
        if (nCommand == IDC_OS_NEW) sends.Note(SendStagingMsg2321(&r, bAutoConfirm), 2321, r.iOrderNo);
        else if (nCommand == IDC_OS_SAVE) sends.Note(SendStagingMsg2323(&r, bAutoConfirm), 2323, r.iOrderNo);
        else if (r.ipcOrderPtr && FindOmsNode(r.ipcOrderPtr, OMS_KIND_ORDER))
            sends.Note(SendStagingMsg2322(&r, bAutoConfirm), 2322, r.iOrderNo);
        // Reached only when the ticket passed the checks, so a refused one is not cleared here.
        if (IsDlgButtonChecked(hWnd, IDC_OS_AUTOCLEAR) == BST_CHECKED) ClearTicket(hWnd);
    }
}

void TicketCancel(HWND hWnd) {
    SetEditMode(hWnd, false);
    // An empty number field gives 0, which the test below excludes, so there is no row to reload
    // after the ticket was cleared.
    int nOrderNo = atoi(Text(hWnd, IDC_OS_ORDERNO).c_str());
    OMSREC r;
    if (nOrderNo > 0 && (FindRowByOrderNo(g_OS.pUnconf, nOrderNo, &r) >= 0 || FindRowByOrderNo(g_OS.pConf, nOrderNo, &r) >= 0))
        LoadTicket(hWnd, r, true);
}

void TicketEdit(HWND hWnd) {
    int nOrderNo = atoi(Text(hWnd, IDC_OS_ORDERNO).c_str());
    OMSREC r;
    // The ticket is filled from the table row again, so editing starts from the order's current
    // values and not from what the ticket last showed.
    if (FindRowByOrderNo(g_OS.pUnconf, nOrderNo, &r) >= 0 || FindRowByOrderNo(g_OS.pConf, nOrderNo, &r) >= 0) {
        // The same kind test that enables the Edit button, made here on the row's own handle.
        if (!IsOmsOrderKind8(r.ipcOrderPtr)) return;
        LoadTicket(hWnd, r, true);
        SetEditMode(hWnd, true);
    }
}

void AddMenu(tdWinTableRec* t, bool bUnconf) {
    // A parent of 0 puts an item at the top level, and 7002 puts it in the "Setup ..." popup added
    // below.
    auto Item = [t](int nParent, int nCommand, const char* pszText, UINT uFlags = MF_STRING) {
        WtAddMenuItem(t, nParent, uFlags, nCommand, pszText);
    };
    if (g_Host.bFreeWindows) Item(0, OMS_CMD_SHOW_MENU, "Show/Hide Menu");
    AddOmsViewSubmenu(t, 7001);
    // Greyed until InsertStagingRow has put a first message into the alert window.
    Item(0, OS_CMD_REDISPLAY_ALERTS, "Redisplay Alerts", MF_STRING | MF_GRAYED);
    Item(0, OS_CMD_MULTI_WARN, "Enable Multi-Selection Warning");
    AddOmsTableItems(t);
    // Starting states only: UpdateButtons sets these four items again from the selected rows.
    Item(0, OS_CMD_CONFIRM, "Confirm", bUnconf ? MF_STRING : MF_STRING | MF_GRAYED);
    Item(0, OS_CMD_AUTOREPORT, "Confirm Auto Report", bUnconf ? MF_STRING : MF_STRING | MF_GRAYED);
    Item(0, OS_CMD_REJECT, "Reject", bUnconf ? MF_STRING : MF_STRING | MF_GRAYED);
    Item(0, OS_CMD_RELEASE, "Release", bUnconf ? MF_STRING | MF_GRAYED : MF_STRING);
    Item(0, 0, "", MF_SEPARATOR);
    Item(0, 7002, "Setup ...", MF_POPUP);
    Item(7002, WT_CMD_COLUMNS, "Columns");
    Item(7002, OA_CMD_FONTS, "Fonts and Colors");
    Item(7002, OS_CMD_RESTORE_ON_NEW, "Restore on New");
    Item(7002, 0, "", MF_SEPARATOR);
    Item(7002, OS_CMD_CONFIG_ALERTS, "Configure Staging Alerts");
    Item(7002, 0, "", MF_SEPARATOR);
    Item(7002, 2013, "Reset Defaults");
}

// The window's own popup menu, for a right click outside the tables: the tables' items in their
// order, with the table commands, the four actions and Columns greyed.
HMENU BuildWindowMenu() {
    // Built afresh for each right click, so its check marks follow the current state. The submenus
    // belong to h, and destroying h destroys them too.
    HMENU h = CreatePopupMenu(), hView = CreatePopupMenu(), hSetup = CreatePopupMenu();
    const UINT uGray = MF_STRING | MF_GRAYED;
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, OMS_CMD_SHOW_MENU, "Show/Hide Menu");
    for (const OmsMenuItemText& v : kOmsViewItems) AppendMenuA(hView, MF_STRING, v.nCommand, v.pszText);
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "View ...");
    // The state is taken from the unconfirmed table's menu because InsertStagingRow enables the
    // item only there; -1 means that the item was not found.
    const UINT uAlerts = WtGetMenuItemState(g_OS.pUnconf, 0, OS_CMD_REDISPLAY_ALERTS);
    AppendMenuA(h, (int)uAlerts != -1 && !(uAlerts & MF_GRAYED) ? MF_STRING : uGray, OS_CMD_REDISPLAY_ALERTS, "Redisplay Alerts");
    AppendMenuA(h, MF_STRING | (g_bOStageMultiWarn ? MF_CHECKED : 0), OS_CMD_MULTI_WARN, "Enable Multi-Selection Warning");
    AppendOmsWindowTableItems(h, g_OS.cLinkGroup);
    AppendMenuA(h, uGray, OS_CMD_CONFIRM, "Confirm");
    AppendMenuA(h, uGray, OS_CMD_AUTOREPORT, "Confirm Auto Report");
    AppendMenuA(h, uGray, OS_CMD_REJECT, "Reject");
    AppendMenuA(h, uGray, OS_CMD_RELEASE, "Release");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hSetup), "Setup ...");
    AppendMenuA(hSetup, uGray, WT_CMD_COLUMNS, "Columns");
    AppendMenuA(hSetup, MF_STRING, OA_CMD_FONTS, "Fonts and Colors");
    AppendMenuA(hSetup, MF_STRING | (g_OS.bRestoreOnNew ? MF_CHECKED : 0), OS_CMD_RESTORE_ON_NEW, "Restore on New");
    AppendMenuA(hSetup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hSetup, MF_STRING, OS_CMD_CONFIG_ALERTS, "Configure Staging Alerts");
    AppendMenuA(hSetup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hSetup, MF_STRING, kResetDefaults, "Reset Defaults");
    return h;
}

bool OnStagingCommand(HWND hWnd, int nId);

// A right click on the window outside the tables: the window's menu at the cursor; the chosen
// command runs as from a table's menu.
void ShowWindowMenu(HWND hWnd, HWND hFrom, LPARAM lParam) {
    // A click in a table or one of its child windows is left to the table's own menu.
    for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf})
        if (t && (hFrom == t->hwnd || IsChild(t->hwnd, hFrom))) return;
    // The casts to short keep negative coordinates, which occur on a monitor to the left of or
    // above the main one.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    // WM_CONTEXTMENU carries -1 when the menu was asked for by keyboard, so the cursor position is
    // used.
    if (lParam == -1) GetCursorPos(&pt);
    HMENU h = BuildWindowMenu();
    const int nCommand = (int)TrackPopupMenu(h, TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
    // TPM_RETURNCMD gives 0 when the menu is dismissed.
    if (nCommand > 0) OnStagingCommand(hWnd, nCommand);
}

// "Fonts and Colors": the shared dialogs over the window's colour record under the names of
// "OStage.tab"; OK puts the record on both tables.
void ColorsAndFonts(HWND hWnd) {
    tdViewParamsRec work;
    OStageColorsOfTable(g_OS.pUnconf, &work);
    // The dialog edits a local copy, so backing out leaves both tables as they were.
    if (RunOmsColorDialog(hWnd, &work, "OStage.tab", "OStage: Setup Fonts and Colors") != 1) return;
    LoadOStageColors(hWnd, work);
    ApplyOStageFont(hWnd, work);
}

// The control bar's font on both tables.
void SetTablesFont(const LOGFONTA* lf) {
    if (!lf || !Ready()) return;
    for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf}) {
        WtSetFont(t, lf);
        WtLayout(t);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
}

bool OnStagingCommand(HWND hWnd, int nId) {
    switch (nId) {
    // A button and its menu item share a case and pass the button's id on, so the warning and the
    // action are the same for both.
    case IDC_OS_CONFIRM: case OS_CMD_CONFIRM: Confirm(1, IDC_OS_CONFIRM); return true;
    case IDC_OS_AUTOREPORT: case OS_CMD_AUTOREPORT: Confirm(0, IDC_OS_AUTOREPORT); return true;
    case IDC_OS_REJECT: case OS_CMD_REJECT: Reject(); return true;
    case IDC_OS_RELEASE: case OS_CMD_RELEASE:
        if (!WarnedAway(IDC_OS_RELEASE)) ReleaseOmsOrders(hWnd, g_OS.pConf, nullptr);
        return true;
    case IDC_OS_NEW: case IDC_OS_DELETE: TicketSend(hWnd, nId); return true;
    case IDC_OS_SAVE:
        TicketSend(hWnd, nId);
        TicketCancel(hWnd);
        return true;
    case IDC_OS_CANCEL: TicketCancel(hWnd); return true;
    case IDC_OS_EDIT: TicketEdit(hWnd); return true;
    // SetEditMode runs again because the order number is gone and Edit and Delete depend on it.
    case IDC_OS_CLEAR: ClearTicket(hWnd); SetEditMode(hWnd, g_OS.bEditMode); return true;
    case IDC_OS_COVER: case IDC_OS_BUY: case IDC_OS_SELL: case IDC_OS_SHORT: SelectSide(hWnd, nId); return true;
    case IDC_OS_HIDETICKET: {
        g_OS.bTicketShown = !g_OS.bTicketShown;
        // Relies on the ticket's ids lying in one run from IDC_OS_EDIT to IDC_OS_CANCEL. Save and
        // Cancel stay hidden here, since only SetEditMode knows whether they are wanted.
        for (int i = IDC_OS_EDIT; i <= IDC_OS_CANCEL; ++i)
            if (HWND c = GetDlgItem(hWnd, i)) ShowWindow(c, g_OS.bTicketShown && i != IDC_OS_SAVE && i != IDC_OS_CANCEL ? SW_SHOW : SW_HIDE);
        // The ticket's labels have no id of their own: they carry -1, which can read back as
        // 0xFFFF, and so are found by walking the child windows.
        for (HWND c = GetWindow(hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (GetDlgCtrlID(c) == -1 || GetDlgCtrlID(c) == 0xFFFF) ShowWindow(c, g_OS.bTicketShown ? SW_SHOW : SW_HIDE);
        if (g_OS.bTicketShown) SetEditMode(hWnd, g_OS.bEditMode);
        SetDlgItemTextA(hWnd, IDC_OS_HIDETICKET, g_OS.bTicketShown ? "Hide Ticket" : "Show Ticket");
        if (!IsZoomed(hWnd)) {
            RECT rc;
            GetWindowRect(hWnd, &rc);
            // The window gives up or gains exactly the ticket's height, so the confirmed table
            // keeps its size: a client height of 600 with U = 200 gives 210 rows of pixels, and
            // 503 without the ticket gives 503 - 200 - 190 + 97 = 210.
            SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top + (g_OS.bTicketShown ? kTicketHeight : -kTicketHeight),
                         SWP_NOMOVE | SWP_NOZORDER);
        }
        return true;
    }
    case OS_CMD_RESTORE_ON_NEW:
        g_OS.bRestoreOnNew = !g_OS.bRestoreOnNew;
        for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf})
            WtSetMenuItemState(t, 7002, OS_CMD_RESTORE_ON_NEW, g_OS.bRestoreOnNew ? MF_CHECKED : MF_UNCHECKED);
        return true;
    case OS_CMD_MULTI_WARN:
        g_bOStageMultiWarn = !g_bOStageMultiWarn;
        LogEvent(g_bOStageMultiWarn ? "OStage: Multi-Select warning ENABLED" : "OStage: Multi-Select warning DISABLED");
        for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf})
            WtSetMenuItemState(t, 0, OS_CMD_MULTI_WARN, g_bOStageMultiWarn ? MF_CHECKED : MF_UNCHECKED);
        return true;
    // Opening the configuration makes the alert window, and with it SaveSettings starts to keep
    // the alert options.
    case OS_CMD_CONFIG_ALERTS: StagingAlertWnd(true)->RunConfiguration(); return true;
    case OMS_CMD_SHOW_MENU: ToggleOmsWindowMenu(hWnd); return true;
    case OA_CMD_LINK_GROUP: AskOmsLinkGroup(hWnd, &g_OS.cLinkGroup, g_OS.pUnconf, g_OS.pConf); return true;
    case OA_CMD_VIEW_QUOTE: case OA_CMD_VIEW_NEWS: case OA_CMD_VIEW_CHART: case OA_CMD_VIEW_LEVEL2: case OA_CMD_VIEW_TSALES:
        // Before any table has been used, the command takes the unconfirmed one.
        ViewOmsRowSymbol(TableOf(g_OS.nFocusTable ? g_OS.nFocusTable : IDC_OS_UNCONF), nId);
        return true;
    case OA_CMD_PRINT_TABLES: PrintOmsTables(hWnd, g_OS.pUnconf, g_OS.pConf); return true;
    case OA_CMD_PRINT_BITMAP:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
        return true;
    case OA_CMD_FONTS: case OA_CMD_COLORS: case OA_CMD_COLORS_MENU: ColorsAndFonts(hWnd); return true;
    case kResetDefaults: ResetOStageDefaults(hWnd, true); return true;
    case OS_CMD_REDISPLAY_ALERTS:
        if (g_pAlert) g_pAlert->ShowExisting();
        return true;
    default: return false;
    }
}

void OnTableNotify(HWND hWnd, int nId, int nCode) {
    tdWinTableRec* t = TableOf(nId);
    if (!t) return;
    switch (nCode) {
    case WTN_LBUTTONDOWN: {
        // Set before UpdateButtons, which reads the selection of the table named here.
        g_OS.nFocusTable = nId;
        UpdateButtons(true);
        if (g_OS.bEditMode) SetEditMode(hWnd, false);
        OMSREC r;
        // A click also hands its row to the linked windows, provided a link group is set and the
        // click hit a row.
        if (g_OS.cLinkGroup && WtReadEventRow(t, &r) >= 0) HandOmsRowToLinkGroup(r, g_OS.cLinkGroup);
        break;
    }
    case WTN_DRAGOUT: DragOmsRowSymbol(t); break;
    case WTN_SETFOCUS: case WTN_KILLFOCUS: InvalidateRect(t->hwnd, nullptr, FALSE); break;
    // The item states are brought up to date for this table, but the ticket is left alone: a right
    // click should not replace its contents.
    case WTN_POPUPMENU: g_OS.nFocusTable = nId; UpdateButtons(false); break;
    case WTN_LBUTTONUP: g_OS.nFocusTable = nId; break;
    case WTN_SELCHANGED:
        g_OS.nFocusTable = nId;
        UpdateButtons(false);
        if (g_OS.bEditMode) SetEditMode(hWnd, false);
        break;
    case WTN_FOCUSCHANGED:
        g_OS.nFocusTable = nId;
        UpdateButtons(true);
        if (g_OS.bEditMode) SetEditMode(hWnd, false);
        break;
    case WTN_MENUCOMMAND: {
        int nCommand = WtTakeMenuCommand(t);
        // Commands the window does not know, such as Columns, go on to the table itself.
        if (!OnStagingCommand(hWnd, nCommand)) WtDoCommand(t, nCommand);
        break;
    }
    case WTN_DELETINGROW:
        // With one selected row or none, nothing may be left to act on once this row is gone. With
        // more selected, the buttons stay as they are.
        if (WtCountSelected(t) <= 1)
            for (int i : {IDC_OS_CONFIRM, IDC_OS_AUTOREPORT, IDC_OS_REJECT, IDC_OS_RELEASE}) EnableWindow(GetDlgItem(hWnd, i), FALSE);
        break;
    default: break;
    }
}

void DrawSide(const DRAWITEMSTRUCT* d) {
    COLORREF clr = d->CtlID == IDC_OS_COVER ? RGB(0, 0, 205) : d->CtlID == IDC_OS_BUY ? RGB(0, 0, 255)
                 : d->CtlID == IDC_OS_SELL ? RGB(255, 0, 0) : RGB(178, 34, 34);
    const bool bSel = (int)d->CtlID == g_OS.nSide;
    RECT rc = d->rcItem;
    // The selected side gets a light face, a coloured frame and black text; the others are filled
    // with their colour and have white text.
    HBRUSH hFill = CreateSolidBrush(bSel ? GetSysColor(COLOR_3DLIGHT) : clr);
    FillRect(d->hDC, &rc, hFill);
    DeleteObject(hFill);
    if (bSel) {
        HBRUSH hFrame = CreateSolidBrush(clr);
        FrameRect(d->hDC, &rc, hFrame);
        // A second frame one pixel further in makes the border two pixels wide.
        RECT in = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
        FrameRect(d->hDC, &in, hFrame);
        DeleteObject(hFrame);
    }
    DrawEdge(d->hDC, &rc, EDGE_RAISED, BF_RECT);
    char sz[16];
    GetWindowTextA(d->hwndItem, sz, sizeof sz);
    HFONT hFont = CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ hOld = SelectObject(d->hDC, hFont);
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, bSel ? RGB(0, 0, 0) : RGB(255, 255, 255));
    DrawTextA(d->hDC, sz, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    SelectObject(d->hDC, hOld);
    DeleteObject(hFont);
}

// The layout of the tables, the button row and the ticket (the ticket's own controls keep their
// places relative to its corner).
void Layout(HWND hWnd) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int W = rc.right, H = rc.bottom, h1 = 14, hl = 5, h2 = 14;
    int U = g_OS.nUnconfHeight;
    // 190 is the height taken by everything except the two tables while the ticket is shown. A
    // client height of 600 with U = 200 leaves 210 for the confirmed table; below 20 the moves
    // further down use 20.
    const int nConf = H - U - 190 + (g_OS.bTicketShown ? 0 : kTicketHeight);
    auto Move = [hWnd](int id, int x, int y, int w, int h) {
        if (HWND c = GetDlgItem(hWnd, id)) MoveWindow(c, x, y, w, h, TRUE);
    };
    Move(IDC_OS_UNCONF_TITLE, 5, 5, 200, h1);
    Move(IDC_OS_UNCONF, 5, h1 + 8, W - 10, U);
    Move(IDC_OS_SPLITTER, 5, h1 + U + 18, W - 10, hl);
    Move(IDC_OS_CONF_TITLE, 5, h1 + U + 18 + hl + 3, 200, h2);
    const int yConf = h1 + U + 18 + hl + h2 + 6;
    Move(IDC_OS_CONF, 5, yConf, W - 10, nConf > 20 ? nConf : 20);
    const int yButtons = yConf + (nConf > 20 ? nConf : 20) + 15;
    Move(IDC_OS_CONFIRM, 5, yButtons, 80, 25);
    Move(IDC_OS_AUTOREPORT, 5 + 85, yButtons, 117, 25);
    Move(IDC_OS_REJECT, 5 + 207, yButtons, 80, 25);
    Move(IDC_OS_RELEASE, 5 + 292, yButtons, 80, 25);
    // Kept at the right edge but not over the Release button: a width of 500 puts it at 420, while
    // 400 would give 320 and so 382 is used.
    Move(IDC_OS_HIDETICKET, W - 80 > 5 + 377 ? W - 80 : 5 + 377, yButtons, 75, 25);
    // The ticket follows the button row: move its controls by the change of its corner.
    HWND hPlace = GetDlgItem(hWnd, IDC_OS_TICKET);
    RECT rp;
    GetWindowRect(hPlace, &rp);
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rp), 2);
    // The ticket box belongs 35 pixels below the top of the button row. With yButtons = 500 and
    // the box at 520, everything moves down by 15. A repeated call finds a difference of 0, so the
    // controls do not drift.
    const int dy = yButtons + 35 - rp.top;
    if (dy != 0) {
        for (HWND c = GetWindow(hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            int id = GetDlgCtrlID(c);
            // The box itself must be among the moved controls, or the difference would not come to
            // 0. Hidden controls move too, so they are in place when the ticket is shown again.
            bool bTicket = (id >= IDC_OS_TICKET && id <= IDC_OS_CANCEL && id != IDC_OS_HIDETICKET) || id == -1 || id == 0xFFFF;
            if (!bTicket) continue;
            RECT r;
            GetWindowRect(c, &r);
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
            SetWindowPos(c, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// ---- The splitter ----
const int kSplitGrab = 5, kMinUnconfHeight = 30, kMinConfHeight = 20;

// The line's band: the line and 5 pixels above and below it.
bool InSplitBand(HWND hWnd, int y) {
    RECT rc;
    HWND hLine = GetDlgItem(hWnd, IDC_OS_SPLITTER);
    if (!hLine || !GetWindowRect(hLine, &rc)) return false;
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // With an unconfirmed height of 200 the line covers 232 to 236, and the band reaches from 227
    // to 241.
    return y >= rc.top - kSplitGrab && y < rc.bottom + kSplitGrab;
}

// The unconfirmed table's height follows the mouse; both tables keep a few rows.
void DragSplitter(HWND hWnd, int U) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    // The same sum as in Layout, solved for a confirmed table of its least height: a client height
    // of 600 with the ticket shown allows up to 390.
    const int nMax = rc.bottom - 190 + (g_OS.bTicketShown ? 0 : kTicketHeight) - kMinConfHeight;
    if (U > nMax) U = nMax;
    // Tested after the maximum so that it wins in a very low window, where nMax can even be
    // negative.
    if (U < kMinUnconfHeight) U = kMinUnconfHeight;
    // A mouse move that changes nothing causes no new layout.
    if (U == g_OS.nUnconfHeight) return;
    g_OS.nUnconfHeight = U;
    Layout(hWnd);
}

// ---- Lifecycle ----
void OnInitDialog(HWND hWnd) {
    // The tables come first, because ReadOStageSettings, the menus and the data below all work on
    // them.
    g_OS.pUnconf = WtFromWindow(GetDlgItem(hWnd, IDC_OS_UNCONF));
    g_OS.pConf = WtFromWindow(GetDlgItem(hWnd, IDC_OS_CONF));
    SetWindowTextA(GetDlgItem(hWnd, IDC_OS_UNCONF), "OMS Unconfirmed Orders Table");
    SetWindowTextA(GetDlgItem(hWnd, IDC_OS_CONF), "OMS Confirmed Orders Table");
    for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf}) {
        if (!t) continue;
        WtResetTable(t);
        t->options |= WT_OPT_MULTISEL;
        // A row dragged out of the table is dragged as its symbol (code 100).
        if (uint8_t* pOptions = WtGetOptionBlock(t)) pOptions[10] = 1;
        if (t->panes[0])
            for (int i = 0; i < t->panes[0]->colCount; ++i) {
                tdWtColumnRec& c = t->panes[0]->cols[i];
                c.flags = OmsColumnFlags(static_cast<int>(c.userData), OMS_TABLE_ORDERS, c.flags);
            }
        WtLayout(t);
    }
    // Written before the settings are read, since applying the colours reads the names from this
    // file.
    WriteOStageColorNames();
    OStageSettings st;
    ReadOStageSettings(hWnd, &st);
    // A height of 0 or less counts as missing and becomes 200. The window starts out as not
    // maximised, so the restored height is also the live one.
    g_OS.nUnconfHeight = g_OS.nUnconfRes = st.nUnconfRes > 0 ? st.nUnconfRes : 200;
    g_OS.nUnconfMax = st.nUnconfMax > 0 ? st.nUnconfMax : 200;
    g_OS.bRestoreOnNew = st.bRestoreOnNew;
    g_bOStageMultiWarn = st.bMultiWarn;
    // Only the letters A to Z name a link group; with another value the window stays unlinked.
    if (st.nLinkGroup >= 'A' && st.nLinkGroup <= 'Z') g_OS.cLinkGroup = (char)st.nLinkGroup;
    // The alert window is made at start only if its options were in the file; otherwise it waits
    // for the first alert or for its configuration.
    if (st.bAlerts) {
        COMSAlertDlg* a = StagingAlertWnd(true);
        if (st.bDisplay) a->SetDisplay(); else a->ClearDisplay();
        if (st.bSound) a->SetSound(); else a->ClearSound();
        if (st.bCustomSound) a->SetCustomSound(); else a->ClearCustomSound();
        a->SetSoundFile(st.soundFile.c_str());
    }
    // A saved size of 0 means that no placement was kept, and the window stays where it was
    // opened.
    if (g_Host.bFreeWindows && st.cx > 0 && st.cy > 0) MoveWindow(hWnd, st.x, st.y, st.cx, st.cy, TRUE);
    // The kept size already holds the menu's height.
    if (st.bShowMenu && g_Host.bFreeWindows && !GetMenu(hWnd) && g_Host.pfnOnViewActivate)
        g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, OMS_CMD_SHOW_MENU, 0);
    for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf}) SetOmsHeaderColors(t);
    if (g_OS.pUnconf) AddMenu(g_OS.pUnconf, true);
    if (g_OS.pConf) AddMenu(g_OS.pConf, false);
    ShowOmsLinkGroup(g_OS.cLinkGroup, g_OS.pUnconf, g_OS.pConf);
    // Follows AddMenu, because the items must exist before they can be checked.
    for (tdWinTableRec* t : {g_OS.pUnconf, g_OS.pConf})
        WtSetMenuItemState(t, 0, OS_CMD_MULTI_WARN, g_bOStageMultiWarn ? MF_CHECKED : MF_UNCHECKED);
    SetWindowTextA(hWnd, "OMS Staging Window");
    FillCommissionTypes(hWnd, -1);
    RefreshStagingAccounts();
    for (int i : {IDC_OS_CONFIRM, IDC_OS_AUTOREPORT, IDC_OS_REJECT, IDC_OS_RELEASE, IDC_OS_EDIT, IDC_OS_DELETE})
        EnableWindow(GetDlgItem(hWnd, i), FALSE);
    // Comes after the menus: an order that arrives can enable "Redisplay Alerts", which has to be
    // there by then.
    AttachOmsTableData(hWnd);
    Layout(hWnd);
    if (!st.bShowTicket) OnStagingCommand(hWnd, IDC_OS_HIDETICKET);
}

void SaveSettings(HWND hWnd) {
    OStageSettings st;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    // A child window is placed in its parent's coordinates, so the screen rectangle is converted
    // to them.
    if (HWND hParent = GetParent(hWnd)) MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    if (IsZoomed(hWnd) || IsIconic(hWnd)) {
        // The restored placement is what is kept.
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof wp;
        if (GetWindowPlacement(hWnd, &wp)) rc = wp.rcNormalPosition;
    }
    st.x = rc.left;
    st.y = rc.top;
    st.cx = rc.right - rc.left;
    st.cy = rc.bottom - rc.top;
    // The live height belongs to the current state and the stored one to the other. Maximised with
    // a live height of 350 and a stored restored height of 200, this saves 200 here and 350 below.
    st.nUnconfRes = g_OS.bZoomed ? g_OS.nUnconfRes : g_OS.nUnconfHeight;
    st.nUnconfMax = g_OS.bZoomed ? g_OS.nUnconfHeight : g_OS.nUnconfMax;
    st.bShowTicket = g_OS.bTicketShown;
    st.bShowMenu = OmsWindowMenuHeight(hWnd) > 0;
    st.bRestoreOnNew = g_OS.bRestoreOnNew;
    st.bMultiWarn = g_bOStageMultiWarn;
    st.nLinkGroup = (unsigned char)g_OS.cLinkGroup;
    if (const OStageTables* w = OStageCurrent()) {
        tdViewParamsRec colors;
        OStageColorsOfTable(w->pUnconf, &colors);
        st.face = colors.szFace;
        st.nFontHeight = colors.nFontHeight;
    }
    // Without an alert window bAlerts stays false, and no alert lines are written.
    if (g_pAlert) {
        st.bAlerts = true;
        st.bDisplay = g_pAlert->IsDisplay() != 0;
        st.bSound = g_pAlert->IsSound() != 0;
        st.bCustomSound = g_pAlert->IsCustomSound() != 0;
        st.soundFile = *g_pAlert->GetSoundFile();
    }
    WriteOStageSettings(hWnd, st);
}

void OnDestroy(HWND hWnd) {
    // The order matters: dropping the quotes needs the window handle in g_OS, and saving needs the
    // tables and the alert window. The state is cleared last.
    DropStagingQuotes();
    SaveSettings(hWnd);
    DetachOmsTableData(hWnd);
    FreeViewKindRecords(hWnd);
    delete g_pAlert;
    g_pAlert = nullptr;
    g_OS = OStageState();
}

// ---- The window's messages ----
bool OnCreate(HWND hWnd) {
    // A false answer makes WM_CREATE return -1, which stops the window from being created.
    if (!g_Host.pfnInitViewRecords || !g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), VT_OMSSTAGING, nullptr)) return false;
    g_OS = OStageState();
    g_OS.hWnd = hWnd;
    return true;
}

void OnSize(HWND hWnd, WPARAM wParam) {
    // Maximised and restored windows keep their own unconfirmed heights.
    if (wParam == SIZE_MAXIMIZED && !g_OS.bZoomed) {
        // The flag limits the swap to the change itself. Further size messages while maximised
        // would otherwise store the maximised height as the restored one.
        g_OS.bZoomed = true;
        // The live height is put away before it is replaced: with 200 live and 350 stored, 200
        // goes to nUnconfRes and the table becomes 350 high.
        g_OS.nUnconfRes = g_OS.nUnconfHeight;
        g_OS.nUnconfHeight = g_OS.nUnconfMax;
    } else if (wParam == SIZE_RESTORED && g_OS.bZoomed) {
        g_OS.bZoomed = false;
        g_OS.nUnconfMax = g_OS.nUnconfHeight;
        g_OS.nUnconfHeight = g_OS.nUnconfRes;
    }
    // A minimised window has no room to lay out, so its controls keep their places.
    if (wParam != SIZE_MINIMIZED) Layout(hWnd);
}

// True when the command was the tables' (answered 0); the others go on to the default procedure.
bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    // lParam is 0 for menu commands, so only notifications from the table controls themselves
    // pass.
    if (lParam && (nId == IDC_OS_UNCONF || nId == IDC_OS_CONF)) {
        OnTableNotify(hWnd, nId, nCode);
        return true;
    }
    // Volume takes digits only, Price digits and a point.
    if (nId == IDC_OS_VOLUME && nCode == EN_CHANGE) {
        FilterNumericDlgItem(nCode, hWnd, nId, NUMF_DIGITS);
    } else if (nId == IDC_OS_PRICE && nCode == EN_CHANGE) {
        FilterNumericDlgItem(nCode, hWnd, nId, NUMF_DIGITS | NUMF_POINT);
    } else if (nId == IDC_OS_ORDERNO && nCode == EN_CHANGE) {
        // Edit and Delete depend on there being an order number, so each change of the field sets
        // them again.
        SetEditMode(hWnd, g_OS.bEditMode);
    } else if (nId == IDC_OS_ROUTE && nCode == CBN_SELCHANGE) {
        OMSREC r = {};
        // On CBN_SELCHANGE the box's own text can still be the previous choice, so the new route
        // is read from the list by its index.
        int i = (int)SendDlgItemMessageA(hWnd, IDC_OS_ROUTE, CB_GETCURSEL, 0, 0);
        if (i >= 0) SendDlgItemMessageA(hWnd, IDC_OS_ROUTE, CB_GETLBTEXT, i, (LPARAM)r.szRoute);
        FillStagingRouteLists(hWnd, &r);
    } else if (!lParam || nCode == BN_CLICKED) {
        // Menu commands and button clicks only; other notifications, such as a change of focus,
        // run no command.
        OnStagingCommand(hWnd, nId);
    }
    return false;
}

// True for the side buttons, which the window draws.
bool OnDrawItem(const DRAWITEMSTRUCT* d) {
    // Relies on the four side buttons having consecutive ids from IDC_OS_COVER to IDC_OS_SHORT.
    if (d->CtlID < IDC_OS_COVER || d->CtlID > IDC_OS_SHORT) return false;
    DrawSide(d);
    return true;
}

// The colours and font again, from the unconfirmed table's layout.
void ReapplyColors(HWND hWnd) {
    if (!Ready()) return;
    tdViewParamsRec colors;
    OStageColorsOfTable(g_OS.pUnconf, &colors);
    LoadOStageColors(hWnd, colors);
    ApplyOStageFont(hWnd, colors);
}

// The splitter's drag; true (with the answer in *pResult) when the message was the drag's.
bool OnSplitMouse(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The drag object tracks the mouse and calls back: InSplitBand tells where a drag may begin,
    // and DragSplitter applies each new height.
    return g_OS.split.OnMessage(hWnd, uMsg, wParam, lParam, g_OS.nUnconfHeight, InSplitBand, DragSplitter,
                                LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZENS)), pResult);
}

void OnGetMinMaxInfo(HWND hWnd, MINMAXINFO* mm) {
    mm->ptMinTrackSize.x = 285;
    // The least window height follows the unconfirmed table: at 200 it is 418 with the ticket and
    // 321 without it, plus the height of a menu.
    mm->ptMinTrackSize.y = g_OS.nUnconfHeight + 218 - (g_OS.bTicketShown ? 0 : kTicketHeight) + OmsWindowMenuHeight(hWnd);
}

LRESULT CALLBACK OStageDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd)) return -1;
        break;
    case WM_INITDIALOG:
        // The default handling goes first, and OnInitDialog then works on the result.
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return TRUE;
    case WM_SIZE: OnSize(hWnd, wParam); break;
    case WM_COMMAND:
        if (OnCommand(hWnd, wParam, lParam)) return 0;
        break;
    case WM_DRAWITEM:
        if (OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case UM_OS_SETFONT: SetTablesFont(reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case UM_OS_COLORS: ColorsAndFonts(hWnd); return 0;
    case UM_OS_REAPPLY: ReapplyColors(hWnd); return 0;
    case UM_OS_SAVESETTINGS:
        // Before the tables exist there are no layouts to save, so the request is answered without
        // doing anything.
        if (Ready()) SaveSettings(hWnd);
        return 0;
    case UM_OS_PRINTVIEW: ForwardPrintView(hWnd, wParam, lParam); return 0;
    case WM_SETCURSOR: case WM_LBUTTONDOWN: case WM_MOUSEMOVE: case WM_LBUTTONUP: case WM_CAPTURECHANGED: {
        LRESULT lr = 0;
        if (OnSplitMouse(hWnd, uMsg, wParam, lParam, &lr)) return lr;
        break;
    }
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(hWnd, reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_CONTEXTMENU:
        if (Ready()) ShowWindowMenu(hWnd, reinterpret_cast<HWND>(wParam), lParam);
        // Answered here even when no menu was shown, so the message does not go on to the default
        // procedure.
        return 0;
    case WM_MDIACTIVATE:
    case WM_ACTIVATE:
        // The frame puts up the window's menu.
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

// Chooses the table for a new row. It is wider than StagingRowConfirmable: a cancel request on
// another trader's order belongs to the unconfirmed table although this user cannot confirm it.
bool IsStagingUnconfirmed(const OMSREC& r) {
    return r.iStatus == 'A' || r.iCancelStatus == 'E' || r.iCancelStatus == '6' || !r.szTrader[0];
}
bool StagingRowConfirmable(const OMSREC& r) {
    // A waiting cancel or replace can be confirmed only by the trader named in the order; status
    // 'A' or an empty trader is open to any user.
    return r.iStatus == 'A' || !r.szTrader[0] || ((r.iCancelStatus == 'E' || r.iCancelStatus == '6') && SameLoginUser(r));
}
bool StagingRowRejectable(const OMSREC& r) {
    return r.iStatus == '0' || r.iStatus == '1' || r.iCancelStatus == '6' || r.iCancelStatus == 'E' || !r.szTrader[0];
}

// The answer is an index into the names of "OStage.tab". Pending and cancel states are tested
// before the order status, so a partly filled order (status '1') with a cancel request gives 7 and
// not 5. Unknown states give 0, "Default".
int StagingRowColor(const OMSREC& r) {
    if (r.iStatus == 'A') return 1;
    if (r.iCancelStatus == '6') return 7;
    if (r.iCancelStatus == 'E') return 8;
    switch (r.iStatus) {
    case '0': return 2;
    case '1': return 5;
    case '2': return 6;
    case '4': return 9;
    case '8': return 3;
    case 'F': return 4;
    default: return 0;
    }
}

// IsWindow guards against a handle whose window is already gone.
HWND FindOStageWnd() { return g_OS.hWnd && IsWindow(g_OS.hWnd) ? g_OS.hWnd : nullptr; }

HWND OpenOStageWnd(HWND hParent, int, void*) { return OpenDocumentView(hParent, IDD_OMS_STAGING, OStageDlgProc); }

int UpdateStagingRow(HWND hWnd, const OMSREC& r) {
    // Answers 0 and not -1, so that the caller does not go on to insert a row.
    if (!Ready() || hWnd != g_OS.hWnd) return 0;
    const bool bConfirmable = StagingRowConfirmable(r);
    int nRow = FindRowByOrderNo(g_OS.pConf, r.iOrderNo);
    if (nRow >= 0) {
        if (bConfirmable) {
            // Deleting here and inserting through the caller is how an order changes tables. A
            // confirmed order whose cancel request this user may confirm goes back to the
            // unconfirmed table in this way.
            WtDeleteRow(g_OS.pConf, 0, nRow);
            return -1;
        }
        StoreRow(g_OS.pConf, nRow, r);
        return 0;
    }
    nRow = FindRowByOrderNo(g_OS.pUnconf, r.iOrderNo);
    if (nRow < 0) return -1;
    if (!bConfirmable) {
        // The opposite move: once status 'A' has become '0' and a trader is set, the row leaves
        // this table and the insert puts it into the confirmed one.
        WtDeleteRow(g_OS.pUnconf, 0, nRow);
        return -1;
    }
    StoreRow(g_OS.pUnconf, nRow, r);
    return 0;
}

int InsertStagingRow(HWND hWnd, const OMSREC& r) {
    if (!Ready() || hWnd != g_OS.hWnd) return -1;
    const bool bUnconf = IsStagingUnconfirmed(r);
    tdWinTableRec* t = bUnconf ? g_OS.pUnconf : g_OS.pConf;
    // The cast is needed because the table call takes a pointer to non-const data.
    int nRow = WtDo(t, WT_ROW_ADD, -1, const_cast<OMSREC*>(&r));
    if (nRow < 0) return -1;
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    // Writes the record a second time, now with its quote, and adds the colour and the quote
    // subscription.
    StoreRow(t, nRow, r);
    if (IsIconic(hWnd) && g_OS.bRestoreOnNew) ShowWindow(hWnd, SW_RESTORE);
    if (bUnconf && (r.iCancelStatus == 'A' || r.iCancelStatus == '6' || r.iCancelStatus == 'E')) {
        char sz[160];
        snprintf(sz, sizeof sz, "OMS Order [%d] %s %s %d Shares", r.iOrderNo, OmsFieldText(r.szAction).c_str(),
                 OmsFieldText(r.szSymbol).c_str(), r.iQuantity);
        // An alert is raised when a row enters the table, not when it is updated in place. The
        // alert window is made here if it does not exist yet.
        StagingAlertWnd(true)->AddMessage(sz, nullptr, -1);
        WtSetMenuItemState(g_OS.pUnconf, 0, OS_CMD_REDISPLAY_ALERTS, MF_ENABLED);
    }
    return nRow;
}

COMSAlertDlg* StagingAlertWnd(bool bMake) {
    // Without bMake this only looks, and may return null. The frame is the parent while no staging
    // window is open.
    if (!g_pAlert && bMake) g_pAlert = new COMSAlertDlg(g_OS.hWnd ? g_OS.hWnd : g_Host.hFrame, "OMS Staging Alert");
    return g_pAlert;
}

void AddComboTextOnce(HWND hWnd, const char* pszText) {
    if (!hWnd || !pszText || !pszText[0]) return;
    HWND h = GetDlgItem(hWnd, IDC_OS_USER);
    // CB_FINDSTRINGEXACT ignores case, so a name that differs only in case is not added again.
    if (h && SendMessageA(h, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText) == CB_ERR) SendMessageA(h, CB_ADDSTRING, 0, (LPARAM)pszText);
}

void FillStagingRouteLists(HWND hWnd, const OMSREC* pRow) {
    if (!hWnd) return;
    HWND hRoute = GetDlgItem(hWnd, IDC_OS_ROUTE), hExp = GetDlgItem(hWnd, IDC_OS_EXPIRATION),
         hType = GetDlgItem(hWnd, IDC_OS_ORDERTYPE);
    char szOldExp[32] = "";
    // Read before the lists are emptied, so the same expiration can be selected again if the new
    // route also has it.
    GetWindowTextA(hExp, szOldExp, sizeof szOldExp);
    for (HWND h : {hRoute, hExp, hType}) SendMessageA(h, CB_RESETCONTENT, 0, 0);
    // The route table ends at its first empty name. The search of the list keeps a route name that
    // occurs several times from being added twice.
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i)
        if (!RouteNotListed(g_aRoutes[i]) &&
            SendMessageA(hRoute, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)g_aRoutes[i].szName) == CB_ERR)
            SendMessageA(hRoute, CB_ADDSTRING, 0, (LPARAM)g_aRoutes[i].szName);
    std::string route = pRow ? OmsFieldText(pRow->szRoute) : std::string();
    if (!route.empty()) SendMessageA(hRoute, CB_SETCURSEL, SendMessageA(hRoute, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)route.c_str()), 0);
    int nRoute = route.empty() ? -1 : FindRoute(route.c_str(), nullptr);
    // Without a known route the expiration and order type lists stay empty.
    if (nRoute < 0) return;
    const tdRouteEntry& e = g_aRoutes[nRoute];
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszExpirations[i][0]; ++i) {
        char sz[ROUTE_TEXT + 1];
        // The precision stops the copy after ROUTE_TEXT characters, so an entry that fills its
        // whole field without a terminator is still read correctly.
        snprintf(sz, sizeof sz, "%.*s", ROUTE_TEXT, e.aszExpirations[i]);
        SendMessageA(hExp, CB_ADDSTRING, 0, (LPARAM)sz);
    }
    // If the new route lacks the old expiration, the search gives -1 and the box shows no
    // selection.
    int nOld = (int)SendMessageA(hExp, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)szOldExp);
    SendMessageA(hExp, CB_SETCURSEL, nOld, 0);
    char szTypes[ROUTE_LIST_ITEMS * (ROUTE_TEXT + 1) + 1];
    GetRouteOrderTypes(route.c_str(), szTypes, sizeof szTypes);
    // strtok cuts up the local copy of the comma-separated list. Only the two types that the
    // ticket can send are offered.
    for (char* p = strtok(szTypes, ","); p; p = strtok(nullptr, ","))
        if (strcmp(p, "LMT") == 0 || strcmp(p, "MKT") == 0) SendMessageA(hType, CB_ADDSTRING, 0, (LPARAM)p);
}

void RefreshStagingAccounts() {
    HWND hWnd = FindOStageWnd();
    if (!hWnd) return;
    // No row is passed, so all routes are listed and none is selected.
    FillStagingRouteLists(hWnd, nullptr);
    LoadAccountList(GetDlgItem(hWnd, IDC_OS_ACCOUNT), false);
    if (const char* pszUser = GetLoginUser()) AddComboTextOnce(hWnd, pszUser);
}

std::string ReadStagingTicket(HWND hWnd, OMSREC* r, bool* pbAutoConfirm) {
    // Fields that the ticket does not fill stay 0 or empty.
    memset(r, 0, sizeof *r);
    switch (g_OS.nSide) {
    case IDC_OS_BUY: r->iAction = '1'; Put(r->szAction, "Buy"); break;
    // A cover carries the same action code as a buy; the restriction '2' and the text tell them
    // apart.
    case IDC_OS_COVER: r->iAction = '1'; Put(r->szAction, "Cover"); r->iActionRestriction = '2'; break;
    case IDC_OS_SELL: r->iAction = '2'; Put(r->szAction, "Sell"); break;
    case IDC_OS_SHORT: r->iAction = '5'; Put(r->szAction, "Short"); break;
    default: break;
    }
    std::string vol = Text(hWnd, IDC_OS_VOLUME), sym = Text(hWnd, IDC_OS_SYMBOL);
    // atoi reads "12x" as 12, which is why StagingTicketRefused checks the field's text itself for
    // New and Save.
    r->iQuantity = atoi(vol.c_str());
    Put(r->szSymbol, sym);
    r->fPrice = (float)atof(Text(hWnd, IDC_OS_PRICE).c_str());
    std::string acc = Text(hWnd, IDC_OS_ACCOUNT), user = Text(hWnd, IDC_OS_USER);
    Put(r->szAccount, acc);
    Put(r->szUser, user);
    Put(r->szRoute, Text(hWnd, IDC_OS_ROUTE));
    std::string exp = Text(hWnd, IDC_OS_EXPIRATION);
    Put(r->szTimeInForce, exp);
    // A text that is not in the table leaves the code at 0.
    for (const TifName& t : kTifs)
        if (exp == t.psz) r->iTimeInForce = t.n;
    r->iExpirationType = exp == "Day+" ? '1' : 0;
    std::string type = Text(hWnd, IDC_OS_ORDERTYPE);
    Put(r->szOrderType, type);
    // An empty type counts as a limit order.
    r->iOrderType = type == "MKT" ? '1' : '2';
    if (g_OS.nSide == IDC_OS_SHORT) Put(r->szShortSellCode, Text(hWnd, IDC_OS_SHORTSELL));
    r->iOrderNo = atoi(Text(hWnd, IDC_OS_ORDERNO).c_str());
    Put(r->szCommission, Text(hWnd, IDC_OS_CMOVRD));
    std::string ct = Text(hWnd, IDC_OS_CMTYPE);
    Put(r->szCommissionType, ct);
    // "Fixed" and blank both give 0; the commission text decides between them when LoadTicket
    // shows the order.
    r->iCommissionType = ct == "Per Share" ? 1 : ct == "Percent" ? 2 : 0;
    // The handle of the order loaded into the ticket, or 0 after a clear. Delete sends only if it
    // still finds an order.
    r->ipcOrderPtr = g_OS.hTicketOrder;
    if (pbAutoConfirm) *pbAutoConfirm = IsDlgButtonChecked(hWnd, IDC_OS_AUTOCONFIRM) == BST_CHECKED;
    std::string missing;
    // The first name is indented and later ones follow a comma: without a side and a user the text
    // becomes "  Action, User.".
    auto Miss = [&missing](const char* psz) { missing += (missing.empty() ? "  " : ", ") + std::string(psz); };
    if (!g_OS.nSide) Miss("Action");
    if (vol.empty()) Miss("Volume");
    if (sym.empty()) Miss("Symbol");
    if (acc.empty()) Miss("Account");
    if (user.empty()) Miss("User");
    if (!missing.empty()) missing += ".";
    return missing;
}

// ---- What the frame asks of the staging window ----
void AttachStagingData(HWND hWnd) {
    // An existing subscription ends the call here, so attaching twice does not double the
    // listeners.
    if (!hWnd || hWnd != g_OS.hWnd || !Ready() || g_OS.pSub) return;
    COmsSession* s = CurrentOmsSession();
    // Without a session nothing is kept, so a later call can still attach.
    if (!s) return;
    g_OS.pSub = new COmsSubscription();
    AddOmsWatcher(s, g_OS.pSub, nullptr, StagingTaken, OMS_KIND_ORDER, OmsStagingFilter, false, false);
}

void DetachStagingData(HWND hWnd) {
    if (!hWnd || hWnd != g_OS.hWnd) return;
    // Deleting null does nothing, so detaching twice is harmless. The rows stay in the tables.
    delete g_OS.pSub;
    g_OS.pSub = nullptr;
}

void ClearStagingWindow() {
    if (!Ready()) return;
    // Orders and quotes are cut off before the rows are cleared, so no update can bring a row back
    // into the emptied tables.
    DetachStagingData(g_OS.hWnd);
    DropStagingQuotes();
    WtClearRows(g_OS.pUnconf, 0);
    WtClearRows(g_OS.pConf, 0);
    InvalidateRect(g_OS.hWnd, nullptr, TRUE);
}

// Gives the settings code the window and its tables, or null while the window is not ready. The
// result is one static record that each successful call overwrites, so use it at once and do not
// keep the pointer.
const OStageTables* OStageCurrent() {
    static OStageTables s;
    if (!Ready() || !IsWindow(g_OS.hWnd)) return nullptr;
    s = {g_OS.hWnd, g_OS.pUnconf, g_OS.pConf};
    return &s;
}
