// The "Exercise Options" dialog (view 7782) and the "Expiration Date" dialog (view 6761).
#include "portfolio/ExerciseDlg.h"

#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderSend.h"
#include "orders/SubmitOrder.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioCommands.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/stockloan_ids.h"

// The preset date of the order tickets (yyyymmdd, 0 for none).
extern int g_nPresetExpirationDate;

namespace {

// The expiration dialog's memory across calls.
struct ExpirationState {
    // The answer of the last dialog that was shown, -1 after a cancel. ShowExpirationDateDlg
    // returns it without a window while bApplyAll holds and the key is unchanged.
    int nLastResult = -1;
    int nLastKey = 0;
    bool bApplyAll = false;
    bool bOffer = false;      // this call offers "Apply to All"
    int nResult = -1;         // of the running dialog
};
ExpirationState s_Exp;

// Kept apart from the -1 that RunViewModal gives on failure; both Show functions turn it into 0
// before it reaches their callers.
const int kNotShown = -2;

// The modal run of a view: its end code; kNotShown when it cannot be created or shown (the
// second is told).
int RunModal(HWND hParent, int nViewId, WNDPROC pfnProc)
{
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, nViewId, hParent, pfnProc, nullptr);
    if (!hView)
        return kNotShown;
    int nCode = RunViewModal(hView, 1);
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return kNotShown;
    }
    return nCode;
}

// A whole number above 0 that fits an int, blanks around it allowed.
bool ParseContracts(const char* psz, int* pn)
{
    while (*psz == ' ') ++psz;
    const char* pDigits = psz;
    // Wider than an int so that the range test can run after the digit is added: n is at most
    // 2147483647 before a step, so n * 10 + 9 still fits. "2147483648" is refused at its tenth
    // digit.
    long long n = 0;
    while (isdigit(static_cast<unsigned char>(*psz))) {
        n = n * 10 + (*psz - '0');
        if (n > 2147483647LL) return false;
        ++psz;
    }
    // No digit was read: an empty or blank text, or a sign as in "-5", which stops the loop at
    // once.
    if (psz == pDigits) return false;
    while (*psz == ' ') ++psz;
    // Text after the number ("12a", "1 2") and a plain "0" are refused. *pn is written on success
    // alone, so a refused text leaves the caller's value as it was.
    if (*psz || n <= 0) return false;
    *pn = static_cast<int>(n);
    return true;
}

void OnExerciseInit(HWND hDlg)
{
    tdOrderFormRec& f = g_ExerciseOrderForm;
    // One byte longer than the form's field and ended by hand, so a symbol that fills the whole
    // field without a terminator is still read correctly.
    char szSymbol[sizeof f.szSymbol + 1];
    memcpy(szSymbol, f.szSymbol, sizeof f.szSymbol);
    szSymbol[sizeof f.szSymbol] = 0;
    SetDlgItemTextA(hDlg, IDC_EX_SYMBOL, szSymbol);
    char sz[32];
    snprintf(sz, sizeof sz, "%d", f.nShares);
    SetDlgItemTextA(hDlg, IDC_EX_CONTRACTS, sz);
    char szDesc[128];
    FormatOptionDescription(szSymbol, szDesc, sizeof szDesc);
    if (szDesc[0])
        SetDlgItemTextA(hDlg, IDC_EX_DESCRIPTION, szDesc);
}

// True when the dialog may close: the count was taken and the form sent, or the account may not
// trade (nothing sent).
bool OnExerciseOk(HWND hDlg)
{
    char sz[16] = "";
    GetDlgItemTextA(hDlg, IDC_EX_CONTRACTS, sz, sizeof sz);
    int n = 0;
    if (!ParseContracts(sz, &n)) {
        // The count is sent as typed otherwise: 0 or a negative count would be exercised.
        ShowMessageBox(hDlg, "Invalid number of contracts.", "Exercise Options", MB_OK | MB_ICONERROR);
        SetFocus(GetDlgItem(hDlg, IDC_EX_CONTRACTS));
        return false;
    }
    tdOrderFormRec& f = g_ExerciseOrderForm;
    // The count goes into the shared form before the account is tested, so it stays there even
    // when the account is refused and nothing is sent.
    f.nShares = n;
    char szAccount[sizeof f.szAccount + 1];
    memcpy(szAccount, f.szAccount, sizeof f.szAccount);
    szAccount[sizeof f.szAccount] = 0;
    // A form without an account is tested against the login account. The form's own account field
    // is not filled in here.
    const char* pszAccount = szAccount[0] ? szAccount : GetLoginAccount();
    if (!IsAccountTradable(pszAccount, false)) {
        LogEvent("Exercise refused: account [%s] may not be traded", pszAccount ? pszAccount : "");
        SetSystemMessageLine(g_szSysMsgLine1, "You are not allowed to trade on this account.");
        SetSystemMessageLine(g_szSysMsgLine2, "");
        ShowSystemMessage(hDlg, 2, hDlg);
        return true;
    }
    SendOrder(&f, nullptr, 0, nullptr, hDlg, false);
    return true;
}

// Today as yyyymmdd: g_nWsDate when it is set, otherwise the PC's local date. Packed this way, two
// dates compare as plain integers; 5 March 2024 is 20240000 + 300 + 5 = 20240305.
int TodayYmd()
{
    if (g_nWsDate > 0)
        return g_nWsDate;
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

void OnExpirationInit(HWND hDlg)
{
    SYSTEMTIME st;
    memset(&st, 0, sizeof st);
    if (g_nPresetExpirationDate > 0) {
        // The packed date is taken apart by division: 20240315 / 10000 is 2024, 20240315 / 100 %
        // 100 is 202403 % 100 = 3, and 20240315 % 100 is 15.
        st.wYear = static_cast<WORD>(g_nPresetExpirationDate / 10000);
        st.wMonth = static_cast<WORD>(g_nPresetExpirationDate / 100 % 100);
        st.wDay = static_cast<WORD>(g_nPresetExpirationDate % 100);
    } else {
        SYSTEMTIME now;
        GetLocalTime(&now);
        // Without a preset the dialog proposes today plus 90 days. The sum is made on the day
        // number, so month and year ends need no care here, and DayNumberToDate writes the
        // calendar fields back; 5 March becomes 3 June.
        tdDayDate d = {0, now.wYear, now.wMonth, now.wDay, 0, 0};
        d.nDayNumber = DateToDayNumber(&d) + 90;
        DayNumberToDate(&d);
        st.wYear = static_cast<WORD>(d.nYear);
        st.wMonth = static_cast<WORD>(d.nMonth);
        st.wDay = static_cast<WORD>(d.nDay);
    }
    SendDlgItemMessageA(hDlg, IDC_XD_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    if (s_Exp.bOffer)
        return;
    // Without the offer the check box is hidden, the two buttons move to its place and the window
    // shrinks around them. SetWindowPos takes these numbers as pixels, not dialog units, so a
    // change to the view's layout must be matched here.
    ShowWindow(GetDlgItem(hDlg, IDC_XD_APPLY_ALL), SW_HIDE);
    SetWindowPos(GetDlgItem(hDlg, IDOK), nullptr, 14, 62, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(GetDlgItem(hDlg, IDCANCEL), nullptr, 100, 62, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(hDlg, nullptr, 0, 0, 184, 120, SWP_NOMOVE | SWP_NOZORDER);
}

// True when the date is taken.
bool OnExpirationOk(HWND hDlg)
{
    s_Exp.bApplyAll = IsDlgButtonChecked(hDlg, IDC_XD_APPLY_ALL) == BST_CHECKED;
    SYSTEMTIME st;
    memset(&st, 0, sizeof st);
    SendDlgItemMessageA(hDlg, IDC_XD_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    tdDayDate d = {0, st.wYear, st.wMonth, st.wDay, 0, 0};
    // The picked date goes through the day number and back, then through eight digits into one
    // integer, the form that TodayYmd gives. The zero padding matters: 2024, 3, 5 must read
    // "20240305". Today itself passes the test below.
    d.nDayNumber = DateToDayNumber(&d);
    DayNumberToDate(&d);
    char sz[16];
    snprintf(sz, sizeof sz, "%04d%02d%02d", d.nYear, d.nMonth, d.nDay);
    int nDate = atoi(sz);
    if (nDate < TodayYmd()) {
        ShowMessageBox(hDlg, "The Expiration Date must be today or later.", "Expiration Date Error",
                       MB_OK | MB_TASKMODAL | MB_ICONERROR);
        return false;
    }
    s_Exp.nResult = nDate;
    return true;
}

} // namespace

// The shared form itself, not a copy: what a caller writes into it is what the dialog shows and
// sends.
tdOrderFormRec* ExerciseOrderForm() { return &g_ExerciseOrderForm; }

void FormatOptionDescription(const char* pszSymbol, char* pszOut, size_t cbOut)
{
    if (!pszOut || !cbOut)
        return;
    // Emptied before the first test on the symbol, so every early return below leaves a valid
    // empty text.
    pszOut[0] = 0;
    if (!pszSymbol || !pszSymbol[0])
        return;
    char szSymbol[32];
    snprintf(szSymbol, sizeof szSymbol, "%s", pszSymbol);
    int nIndex = SubscribeSymbol(szSymbol);
    ConfirmOptionFacts facts;
    memset(&facts, 0, sizeof facts);
    if (nIndex < 1 || !ReadConfirmOptionFacts(nIndex, &facts))
        return;
    char szDate[16];
    // Padded to eight digits so that the slices at 0, 4 and 6 exist: 20250117 gives "2025", "01"
    // and "17". An expiration of 0 gives month "00" and ends at the month test with the text still
    // empty.
    snprintf(szDate, sizeof szDate, "%08d", facts.nExpiration);
    char szYear[5], szMonth[3], szDay[3];
    memcpy(szYear, szDate, 4); szYear[4] = 0;
    memcpy(szMonth, szDate + 4, 2); szMonth[2] = 0;
    memcpy(szDay, szDate + 6, 2); szDay[2] = 0;
    int nMonth = atoi(szMonth);
    if (nMonth < 1 || nMonth > 12)
        return;
    char szDesc[sizeof facts.szDescription + 1];
    memcpy(szDesc, facts.szDescription, sizeof facts.szDescription);
    szDesc[sizeof facts.szDescription] = 0;
    char sz[256];
    // Any cPutCall other than 'C' reads as "Put". The day is printed as its two characters, so the
    // 5th shows as "05".
    snprintf(sz, sizeof sz, "%s %s %s, %s $%0.2f %s (%s)", facts.szRoot, ConfirmMonthName(nMonth), szDay, szYear,
             facts.dStrike, facts.cPutCall == 'C' ? "Call" : "Put", szDesc);
    snprintf(pszOut, cbOut, "%s", sz);
}

LRESULT CALLBACK ExerciseDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnExerciseInit(hDlg); return TRUE;
    case WM_COMMAND:
        // A refused OK ends here and DefViewProc does not see it, so the view stays up for another
        // try. An accepted one goes on to DefViewProc.
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !OnExerciseOk(hDlg))
            return 0;
        return DefViewProc(hDlg, uMsg, wParam, lParam);
    default: return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
}

int ShowExerciseDlg(HWND hParent)
{
    const tdOrderFormRec& f = g_ExerciseOrderForm;
    LogEvent("Exercise Options: %.19s %d contracts, kind %d, flag %d", f.szSymbol, f.nShares, f.bAction, f.bAccountType);
    int nCode = RunModal(hParent, IDD_EXERCISE, ExerciseDlgProc);
    return nCode == kNotShown ? 0 : nCode;
}

LRESULT CALLBACK ExpirationDateDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnExpirationInit(hDlg); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !OnExpirationOk(hDlg))
            return 0;
        if (LOWORD(wParam) == IDCANCEL)
            s_Exp.nResult = -1;
        return DefViewProc(hDlg, uMsg, wParam, lParam);
    default: return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
}

int ShowExpirationDateDlg(HWND hParent, int, int nKey)
{
    // Set before the view is created, because OnExpirationInit reads it to choose the layout.
    s_Exp.bOffer = nKey > 0;
    // A new key drops an earlier "Apply to All". If key 5 was answered 20250117 with the box
    // ticked, the next call with 5 returns 20250117 at once, while a call with 6 asks again.
    if (nKey != s_Exp.nLastKey)
        s_Exp.bApplyAll = false;
    else if (s_Exp.bApplyAll)
        return s_Exp.nLastResult;
    // Cleared before the run, so a dialog that closes without an accepted date counts as
    // cancelled.
    s_Exp.nResult = -1;
    // The date control's class, whoever calls first (a batch or a Level II ticket).
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    if (RunModal(hParent, IDD_EXPIRATION_DATE, ExpirationDateDlgProc) == kNotShown)
        return 0;
    // Remembered after a dialog that was shown; one that could not be shown returned above and
    // leaves the earlier key and answer standing.
    s_Exp.nLastKey = nKey;
    s_Exp.nLastResult = s_Exp.nResult;
    return s_Exp.nResult;
}
