// The manual ticket view (9671) and the Batch Monitor Options view (8550).
#include "batch/BatchDialogs.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "WinTbl.h"
#include "orders/ExecConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "viewkit.h"
#include "../../resources/batch_ids.h"


namespace {

// Each view remembers its record while it is open; the modal lock allows one at a time.
ManualTicketRec* s_pTicket = nullptr;
// Set by ApplyManualTicketDlg when the entry is accepted: 1 for this row, 2 for all rows.
// ShowManualTicketDlg clears it before each run, so an earlier answer cannot leak into the next
// one.
int s_nTicketResult = 0;
BatchCompleteMode* s_pMode = nullptr;

bool Checked(HWND h, int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; }

// The manual check box itself is not in the list, because it must stay usable to switch the fields
// on again.
void EnableTicketFields(HWND h, bool bOn)
{
    for (int id : {IDC_MT_DIRECTED, IDC_MT_DATE_LABEL, IDC_MT_TIME_LABEL, IDC_MT_DATE, IDC_MT_TIME})
        EnableWindow(GetDlgItem(h, id), bOn);
}

// Fills the controls from the record. A zeroed record opens with manual ticket off and both
// pickers left at their own values.
void InitManualTicketDlg(HWND h)
{
    const ManualTicketRec& r = *s_pTicket;
    bool bOn = (r.bFlags & MANUAL_TICKET_ON) != 0;
    EnableTicketFields(h, bOn);
    CheckDlgButton(h, IDC_MT_MANUAL, bOn ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(h, IDC_MT_DIRECTED, (r.bFlags & MANUAL_TICKET_DIRECTED) ? BST_CHECKED : BST_UNCHECKED);
    if (r.nOffset != 0) SendDlgItemMessageA(h, IDC_MT_TIME, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&r.Time));
    // A year of 0 marks a date that was never stored, and the picker would not accept it as a
    // valid date.
    if (r.Date.wYear != 0) SendDlgItemMessageA(h, IDC_MT_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&r.Date));
}

// Switching on puts the current date and time in both pickers, over whatever they showed.
// Switching off only disables the fields; the record changes when the entry is applied.
void ToggleManualTicketFields(HWND h)
{
    bool bOn = Checked(h, IDC_MT_MANUAL);
    EnableTicketFields(h, bOn);
    if (bOn) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        SendDlgItemMessageA(h, IDC_MT_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
        SendDlgItemMessageA(h, IDC_MT_TIME, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
        LogEvent("OATS: Manual Ticket enabled (Batch Order Entry)");
    } else {
        LogEvent("OATS: Manual Ticket disabled (Batch Order Entry)");
    }
}

// False when the entry is refused (the view stays open).
bool ApplyManualTicketDlg(HWND h)
{
    // On refusal the function returns before the first write to the record, so the row keeps its
    // earlier ticket.
    ManualTicketRec& r = *s_pTicket;
    bool bManual = Checked(h, IDC_MT_MANUAL), bDirected = Checked(h, IDC_MT_DIRECTED);
    if (bManual) {
        SYSTEMTIME t = {};
        SendDlgItemMessageA(h, IDC_MT_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
        long nOffset = SecondsUntilTime(&t, true);
        // A positive offset lies in the future. At 14:31:00 an entry of 14:30:00 gives -60 and
        // passes, 14:32:00 gives 60 and is refused.
        if (nOffset > 0) {
            ShowWarningMessage(h, "Entered Manual Time must be Prior to Current Time!", "This Trade Cannot be Placed!");
            return false;
        }
        r.nOffset = (int32_t)nOffset;
        r.Time = t;
        r.bFlags |= MANUAL_TICKET_ON;
        if (bDirected) r.bFlags |= MANUAL_TICKET_DIRECTED;
        else r.bFlags &= ~MANUAL_TICKET_DIRECTED;
    } else {
        // nOffset and Time keep their old values here, so a reader must test MANUAL_TICKET_ON
        // before using them. Directed cannot stay set without manual.
        r.bFlags &= ~(MANUAL_TICKET_ON | MANUAL_TICKET_DIRECTED);
    }
    r.nSecond = 0;
    SendDlgItemMessageA(h, IDC_MT_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&r.Date));
    if (Checked(h, IDC_MT_APPLYALL)) {
        LogEvent("OATS: Batch Order (Apply to All) with Manual Ticket(%i) and Directed Order(%i)", bManual ? 1 : 0,
                 bDirected ? 1 : 0);
        s_nTicketResult = 2;
    } else {
        s_nTicketResult = 1;
    }
    return true;
}

LRESULT CALLBACK ManualTicketDlgProc(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        // The default handling runs first so that the values set by InitManualTicketDlg are the
        // ones that remain.
        DefViewProc(h, uMsg, wParam, lParam);
        InitManualTicketDlg(h);
        return 1;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_MT_MANUAL && HIWORD(wParam) == BN_CLICKED) ToggleManualTicketFields(h);
        // A refused entry returns here, so DefViewProc does not see the OK and the view stays
        // open. An accepted one goes on to it below.
        if (LOWORD(wParam) == IDOK && !ApplyManualTicketDlg(h)) return 0;
        break;
    default: break;
    }
    return DefViewProc(h, uMsg, wParam, lParam);
}

void EnableBasis(HWND h, bool bOn)
{
    EnableWindow(GetDlgItem(h, IDC_BMO_BASIS), bOn);
    EnableWindow(GetDlgItem(h, IDC_BMO_OFFSET), bOn);
}

void InitMonitorOptions(HWND h)
{
    HWND hCombo = GetDlgItem(h, IDC_BMO_BASIS);
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    // The order of the texts is the meaning of bBasis: index 0 is "BID", 1 "ASK", 2 "LAST".
    // Reordering them would change what a stored record means.
    for (const char* psz : {"BID", "ASK", "LAST"}) SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    const BatchCompleteMode& m = *s_pMode;
    // Market and as-is need no price, so basis and offset are disabled for both. A mode outside
    // the three known values checks no button.
    if (m.bMode == BATCH_COMPLETE_MKT || m.bMode == BATCH_COMPLETE_ASIS) {
        CheckDlgButton(h, m.bMode == BATCH_COMPLETE_MKT ? IDC_BMO_MKT : IDC_BMO_ASIS, BST_CHECKED);
        EnableBasis(h, false);
    } else if (m.bMode == BATCH_COMPLETE_PRICE) {
        CheckDlgButton(h, IDC_BMO_PRICE, BST_CHECKED);
        EnableBasis(h, true);
        SendMessageA(hCombo, CB_SETCURSEL, m.bBasis, 0);
        char sz[64];
        WtFormatFloat(sz, m.fOffset, 0);
        SetDlgItemTextA(h, IDC_BMO_OFFSET, sz);
    }
}

void ApplyMonitorOptions(HWND h)
{
    BatchCompleteMode& m = *s_pMode;
    // Both price fields are cleared first, so market and as-is modes do not carry a basis or
    // offset from an earlier choice. With no button checked, bMode stays as it was.
    m.fOffset = 0;
    m.bBasis = 0;
    if (Checked(h, IDC_BMO_ASIS)) {
        m.bMode = BATCH_COMPLETE_ASIS;
    } else if (Checked(h, IDC_BMO_MKT)) {
        m.bMode = BATCH_COMPLETE_MKT;
    } else if (Checked(h, IDC_BMO_PRICE)) {
        m.bMode = BATCH_COMPLETE_PRICE;
        m.bBasis = (uint8_t)SendDlgItemMessageA(h, IDC_BMO_BASIS, CB_GETCURSEL, 0, 0);
        char sz[16] = "";
        GetDlgItemTextA(h, IDC_BMO_OFFSET, sz, sizeof sz);
        // Text that does not start with a number gives an offset of 0.
        m.fOffset = (float)atof(sz);
    }
}

LRESULT CALLBACK BatchMonitorOptionsProc(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(h, uMsg, wParam, lParam);
        InitMonitorOptions(h);
        return 1;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_BMO_ASIS: case IDC_BMO_MKT: EnableBasis(h, false); break;
        case IDC_BMO_PRICE: EnableBasis(h, true); break;
        // The controls are read before DefViewProc gets the OK. The record is not written on any
        // other command, so leaving the view another way changes nothing.
        case IDOK: ApplyMonitorOptions(h); break;
        default: break;
        }
        break;
    default: break;
    }
    return DefViewProc(h, uMsg, wParam, lParam);
}

} // namespace

// The record is reached through s_pTicket while the view runs, so it must stay valid until this
// returns. An end code other than IDOK gives 0, whatever the buttons were.
int ShowManualTicketDlg(HWND hOwner, ManualTicketRec* pRec)
{
    s_nTicketResult = 0;
    if (!pRec) return 0;
    s_pTicket = pRec;
    int n = RunOrderDialogView(hOwner, IDD_BATCH_MANUAL_TICKET, ManualTicketDlgProc, pRec);
    s_pTicket = nullptr;
    return n == IDOK ? s_nTicketResult : 0;
}

// Unlike the ticket view, the end code is passed straight on: the caller compares it with IDOK to
// learn whether the record was updated.
int ShowBatchMonitorOptions(HWND hOwner, int, BatchCompleteMode* pRec)
{
    if (!pRec) return 0;
    s_pMode = pRec;
    int n = RunOrderDialogView(hOwner, IDD_BATCH_MONITOR_OPTIONS, BatchMonitorOptionsProc, pRec);
    s_pMode = nullptr;
    return n;
}
