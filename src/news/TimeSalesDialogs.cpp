// The Time and Sales set-up views and the command link's commands that set the same values.
#include "news/TimeSalesDialogs.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <string>

#include "news/TimeSalesFiles.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// ---- Setup Show Conditions ----

struct ShowConditionsState {
    // A working copy for the view. The caller's parameters and filter, reached through the
    // pointers below, change on OK alone, so Cancel leaves them as they were.
    tdShowConditionsRec rec;
    tdViewParamsRec* pParams;
    char* pszFilter;
    size_t cbFilter;
};

struct CheckBinding {
    int nId;
    int nParam;
};
// ShowConditionsInit pairs these rows by position with its kValues array, so a new row or another
// order must be made in both places.
const CheckBinding kChecks[] = {
    {IDC_SC_TRADES, TSP_SHOW_TRADES},       {IDC_SC_BBO, TSP_SHOW_BBO},           {IDC_SC_SPECIAL, TSP_SHOW_SPECIAL},
    {IDC_SC_BIDASK, TSP_BIDASK_COLOR},      {IDC_SC_TRADE_100S, TSP_TRADE_IN_100S}, {IDC_SC_BBO_100S, TSP_BBO_IN_100S},
    {IDC_SC_MM_100S, TSP_MM_IN_100S},       {IDC_SC_ALL_MM, TSP_SHOW_ALL_MM},     {IDC_SC_SELECTED_MM, TSP_SHOW_SELECTED_MM},
    {IDC_SC_NO_MM, TSP_SHOW_NO_MM}};

// Writes the three modes together, so exactly one is on when nParam is one of them.
void SetMarketMakerMode(tdViewParamsRec* p, int nParam) {
    for (int n : {TSP_SHOW_ALL_MM, TSP_SHOW_SELECTED_MM, TSP_SHOW_NO_MM}) TimeSalesParam(p, n) = n == nParam ? 1 : 0;
}

void ShowConditionsInit(HWND hWnd, ShowConditionsState* s) {
    // Stored before the null check; with a null state the window procedure then leaves the
    // commands to DefViewProc.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    if (!s) return;
    tdShowConditionsRec& r = s->rec;
    const tdViewParamsRec* p = s->pParams;
    r.nShowTrades = TimeSalesParam(p, TSP_SHOW_TRADES);
    r.nShowBbo = TimeSalesParam(p, TSP_SHOW_BBO);
    r.nShowAllMm = TimeSalesParam(p, TSP_SHOW_ALL_MM);
    r.nShowSelectedMm = TimeSalesParam(p, TSP_SHOW_SELECTED_MM);
    // Ten characters and the terminating zero, the same limit as the edit field below.
    lstrcpynA(r.szMmid, s->pszFilter, 11);
    r.nShowNoMm = TimeSalesParam(p, TSP_SHOW_NO_MM);
    r.nShowSpecial = TimeSalesParam(p, TSP_SHOW_SPECIAL);
    // Only the lowest bit decides the check mark: a stored 3 shows as checked, a stored 2 as
    // unchecked.
    r.nBidAskColor = TimeSalesParam(p, TSP_BIDASK_COLOR) & 1;
    r.nTradeIn100s = TimeSalesParam(p, TSP_TRADE_IN_100S);
    r.nBboIn100s = TimeSalesParam(p, TSP_BBO_IN_100S);
    r.nMmIn100s = TimeSalesParam(p, TSP_MM_IN_100S);
    const int kValues[] = {r.nShowTrades, r.nShowBbo,     r.nShowSpecial, r.nBidAskColor,    r.nTradeIn100s,
                           r.nBboIn100s,  r.nMmIn100s,    r.nShowAllMm,   r.nShowSelectedMm, r.nShowNoMm};
    for (size_t i = 0; i < sizeof kChecks / sizeof kChecks[0]; ++i)
        CheckDlgButton(hWnd, kChecks[i].nId, kValues[i] ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageA(hWnd, IDC_SC_MMID, EM_LIMITTEXT, 10, 0);
    SetDlgItemTextA(hWnd, IDC_SC_MMID, r.szMmid);
}

// Takes the settings from the controls themselves, so it must run while the view still exists. The
// id is normalized before it goes into the caller's filter.
void ShowConditionsOk(HWND hWnd, ShowConditionsState* s) {
    char sz[11] = "";
    GetDlgItemTextA(hWnd, IDC_SC_MMID, sz, sizeof sz);
    NormalizeMarketMakerFilter(sz);
    lstrcpynA(s->rec.szMmid, sz, sizeof s->rec.szMmid);
    // Clears the whole buffer, so no tail of a longer old filter remains behind the new text.
    memset(s->pszFilter, 0, s->cbFilter);
    lstrcpynA(s->pszFilter, sz, static_cast<int>(s->cbFilter));
    for (const CheckBinding& b : kChecks)
        TimeSalesParam(s->pParams, b.nParam) = IsDlgButtonChecked(hWnd, b.nId) == BST_CHECKED ? 1 : 0;
    // One market-maker mode: with none checked, none shown.
    if (!TimeSalesParam(s->pParams, TSP_SHOW_ALL_MM) && !TimeSalesParam(s->pParams, TSP_SHOW_SELECTED_MM))
        SetMarketMakerMode(s->pParams, TSP_SHOW_NO_MM);
}

LRESULT CALLBACK ShowConditionsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the state, so messages that come earlier must not use
    // it.
    auto* s = reinterpret_cast<ShowConditionsState*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (uMsg) {
    case WM_INITDIALOG: ShowConditionsInit(hWnd, reinterpret_cast<ShowConditionsState*>(lParam)); return TRUE;
    case WM_COMMAND:
        if (!s) break;
        // Entering the field is enough to switch the mode, before a character is typed. The
        // caller's parameters follow at OK, when the check marks are read.
        if (LOWORD(wParam) == IDC_SC_MMID && HIWORD(wParam) == EN_SETFOCUS) {
            // Typing an id means showing that market maker.
            s->rec.nShowAllMm = s->rec.nShowNoMm = 0;
            s->rec.nShowSelectedMm = 1;
            CheckDlgButton(hWnd, IDC_SC_ALL_MM, BST_UNCHECKED);
            CheckDlgButton(hWnd, IDC_SC_SELECTED_MM, BST_CHECKED);
            CheckDlgButton(hWnd, IDC_SC_NO_MM, BST_UNCHECKED);
        } else if (LOWORD(wParam) == IDOK) {
            // The values are stored first; the same message then goes on to DefViewProc.
            ShowConditionsOk(hWnd, s);
        }
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- Setup Start/End Times ----

struct StartEndState {
    // The last valid text of the three checked fields. StartEndEdit compares with them and goes
    // back to them when the typing is not valid.
    char szStart[16];
    char szDate[16];
    char szEntries[16];
};

std::string ItemText(HWND hWnd, int nId) {
    char sz[64] = "";
    GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
    return sz;
}

// Fills the view from the global request. The state texts are set before their controls, because
// setting a control's text sends EN_CHANGE; StartEndEdit then finds equal texts and returns.
void StartEndInit(HWND hWnd, StartEndState* s) {
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    if (!s) return;
    const tdTimeSalesRequestRec* r = TimeSalesGlobalRequest();
    SYSTEMTIME now;
    GetLocalTime(&now);
    SetWindowTextA(hWnd, "Setup Start/End Times");
    SendDlgItemMessageA(hWnd, IDC_SE_ENTRIES, EM_LIMITTEXT, 8, 0);
    SendDlgItemMessageA(hWnd, IDC_SE_START, EM_LIMITTEXT, 5, 0);
    SendDlgItemMessageA(hWnd, IDC_SE_DATE, EM_LIMITTEXT, 8, 0);
    SendDlgItemMessageA(hWnd, IDC_SE_END, EM_LIMITTEXT, 5, 0);
    snprintf(s->szEntries, sizeof s->szEntries, "%d", r->nEntriesBack);
    SetDlgItemTextA(hWnd, IDC_SE_ENTRIES, s->szEntries);
    CheckDlgButton(hWnd, r->wNow ? IDC_SE_NOW : IDC_SE_AT, BST_CHECKED);
    // The date offered is today's, even when the request holds another one.
    snprintf(s->szDate, sizeof s->szDate, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    SetDlgItemTextA(hWnd, IDC_SE_DATE, s->szDate);
    // Before 01:00 an hour back would have no valid hour: the day's first minute instead.
    if (r->szStartTime[0]) lstrcpynA(s->szStart, r->szStartTime, sizeof s->szStart);
    else snprintf(s->szStart, sizeof s->szStart, "%02d:%02d", now.wHour ? now.wHour - 1 : 0, now.wHour ? now.wMinute : 0);
    SetDlgItemTextA(hWnd, IDC_SE_START, s->szStart);
    // An end time without a saved value is the current time. The start is an hour earlier: at
    // 14:05 the view offers 13:05 to 14:05, at 00:40 it offers 00:00 to 00:40.
    char szEnd[16];
    if (r->szEndTime[0]) lstrcpynA(szEnd, r->szEndTime, sizeof szEnd);
    else snprintf(szEnd, sizeof szEnd, "%02d:%02d", now.wHour, now.wMinute);
    SetDlgItemTextA(hWnd, IDC_SE_END, szEnd);
}

// A text that is not valid goes back to the last valid one, the caret where the typing was.
void Undo(HWND hWnd, int nId, const char* pszLast, int nBack) {
    HWND h = GetDlgItem(hWnd, nId);
    // The caret must be read before the text is set, since setting it moves the caret to the
    // start. If "12x" is typed over a valid "12", the caret is at 3 and goes back to 2.
    DWORD dwStart = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), 0);
    SetWindowTextA(h, pszLast);
    int n = static_cast<int>(dwStart) - nBack;
    // Keeps the caret from going before the first character.
    if (n < 0) n = 0;
    SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(n), n);
}

// Called for each change of a checked field. Restoring a text in Undo brings another EN_CHANGE,
// which ends at the comparison with the last valid text, so the two do not call each other without
// end.
void StartEndEdit(HWND hWnd, StartEndState* s, int nId) {
    std::string sText = ItemText(hWnd, nId);
    if (nId == IDC_SE_START) {
        if (sText == s->szStart) return;
        if (IsValidClockText(sText.c_str())) lstrcpynA(s->szStart, sText.c_str(), sizeof s->szStart);
        else Undo(hWnd, nId, s->szStart, sText.find(':') != std::string::npos ? 1 : 0);
        return;
    }
    // Date and entry count share this path. Both state buffers have 16 bytes, so the size of
    // szDate below serves for either; give them different sizes and that line must change. An
    // empty text passes the digit test, so these fields can be cleared.
    char* pszLast = nId == IDC_SE_DATE ? s->szDate : s->szEntries;
    if (sText == pszLast) return;
    if (IsDigitsOnly(sText.c_str())) lstrcpynA(pszLast, sText.c_str(), sizeof s->szDate);
    else Undo(hWnd, nId, pszLast, 1);
}

// Writes into the global request, which TimeSalesGlobalRequest hands out for changing in place. An
// empty entry count becomes 0.
void StartEndOk(HWND hWnd) {
    tdTimeSalesRequestRec* r = TimeSalesGlobalRequest();
    r->wNow = IsDlgButtonChecked(hWnd, IDC_SE_NOW) == BST_CHECKED ? 1 : 0;
    r->nEntriesBack = atoi(ItemText(hWnd, IDC_SE_ENTRIES).c_str());
    auto take = [&](int nId, char* pszField, size_t cbField) {
        // At most nine characters are taken, and the copy then cuts the text to its field with
        // room for the terminating zero.
        std::string s = ItemText(hWnd, nId).substr(0, 9);
        lstrcpynA(pszField, s.c_str(), static_cast<int>(cbField));
    };
    take(IDC_SE_START, r->szStartTime, sizeof r->szStartTime);
    take(IDC_SE_DATE, r->szStartDate, sizeof r->szStartDate);
    take(IDC_SE_END, r->szEndTime, sizeof r->szEndTime);
}

LRESULT CALLBACK StartEndTimesProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto* s = reinterpret_cast<StartEndState*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (uMsg) {
    case WM_INITDIALOG: StartEndInit(hWnd, reinterpret_cast<StartEndState*>(lParam)); return TRUE;
    case WM_COMMAND:
        // Without a state there is nothing to compare or restore, so the command goes straight to
        // DefViewProc.
        if (!s) break;
        switch (LOWORD(wParam)) {
        case IDC_SE_START: case IDC_SE_DATE: case IDC_SE_ENTRIES:
            if (HIWORD(wParam) == EN_CHANGE) StartEndEdit(hWnd, s, LOWORD(wParam));
            break;
        case IDOK: StartEndOk(hWnd); break;
        default: break;
        }
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// Falls back on the program's own module when the host has not set an instance.
HINSTANCE Module() { return g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr); }

} // namespace

// Nothing is shown without parameters or a filter buffer. The state may live on the stack, because
// the modal call returns after the view has ended.
int ShowConditionsDialog(HWND hOwner, tdViewParamsRec* pParams, char* pszMmFilter, size_t cbFilter) {
    if (!pParams || !pszMmFilter || !cbFilter) return 0;
    ShowConditionsState s;
    memset(&s, 0, sizeof s);
    s.pParams = pParams;
    s.pszFilter = pszMmFilter;
    s.cbFilter = cbFilter;
    KdView v = OpenModalView(Module(), IDD_TS_SHOW_CONDITIONS, hOwner, ShowConditionsProc, &s);
    if (!v) return 0;
    return ShowViewModal(v, 0);
}

int ShowStartEndTimesDialog(HWND hOwner) {
    StartEndState s;
    memset(&s, 0, sizeof s);
    KdView v = OpenModalView(Module(), IDD_TS_START_END, hOwner, StartEndTimesProc, &s);
    if (!v) return 0;
    int n = RunViewModal(v, 0);
    // Keeps a failure apart from Cancel: a negative result is reported, if the host has a hook for
    // it, and becomes 0, while Cancel becomes 2.
    if (n < 0) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return 0;
    }
    // The kit ends Cancel with 0; the window re-asks on any answer but a failure.
    return n == 0 ? 2 : n;
}

// Works in place on at most ten characters and writes a zero behind them, so the buffer needs 11
// bytes when the text is that long. Up to four characters become upper case, "abcd" to "ABCD"; a
// longer text keeps one capital, "aBCDE" to "Abcde".
void NormalizeMarketMakerFilter(char* psz) {
    size_t n = strnlen(psz, 10);
    psz[n] = 0;
    for (size_t i = 0; i < n; ++i) {
        // The character functions need an unsigned value; a negative char would be outside their
        // range.
        unsigned char c = static_cast<unsigned char>(psz[i]);
        psz[i] = static_cast<char>(n > 4 && i > 0 ? tolower(c) : toupper(c));
    }
}

// True for an empty text, which lets a field be cleared while typing.
bool IsDigitsOnly(const char* psz) {
    for (; *psz; ++psz)
        if (!isdigit(static_cast<unsigned char>(*psz))) return false;
    return true;
}

// Wants one colon with digits on both sides, hours up to 23 and minutes up to 59. Single digits
// pass, so "9:5" is valid; "24:00", "12:" and ":30" are not.
bool IsValidClockText(const char* psz) {
    const char* pColon = strchr(psz, ':');
    if (!pColon || strchr(pColon + 1, ':') || pColon == psz || !pColon[1]) return false;
    for (const char* p = psz; *p; ++p)
        if (p != pColon && !isdigit(static_cast<unsigned char>(*p))) return false;
    // atoi stops at the colon, so the first call reads the hours alone. The digit test above has
    // already ruled out signs and blanks.
    return atoi(psz) <= 23 && atoi(pColon + 1) <= 59;
}

// The command's form of the Show Conditions view. Fields 1 to 4 are flags, field 5 is the
// market-maker mode and field 6 the id for mode 1. pszMmFilter must have cbFilter writable bytes,
// as it is cleared without a null check.
void ApplyShowConditionsCommand(const char* pszArgs, tdViewParamsRec* p, char* pszMmFilter, size_t cbFilter) {
    if (!pszArgs || !*pszArgs || !p) return;
    char sz[64];
    const int kFlags[] = {TSP_SHOW_TRADES, TSP_SHOW_BBO, TSP_SHOW_SPECIAL, TSP_BIDASK_COLOR};
    // An empty field leaves its flag as it was. Otherwise the first character counts, so "1"
    // stores 1 and "0" stores 0.
    for (int i = 0; i < 4; ++i)
        if (GetNthField(pszArgs, i + 1, sz, sizeof sz) && sz[0]) TimeSalesParam(p, kFlags[i]) = sz[0] - '0';
    // Cleared before the mode is known, so an old id does not outlive a change to showing all or
    // none.
    memset(pszMmFilter, 0, cbFilter);
    GetNthField(pszArgs, 5, sz, sizeof sz);
    // "0" shows all market makers and "1" the one named in field 6; other text shows none.
    if (sz[0] == '0') {
        SetMarketMakerMode(p, TSP_SHOW_ALL_MM);
    } else if (sz[0] == '1') {
        SetMarketMakerMode(p, TSP_SHOW_SELECTED_MM);
        GetNthField(pszArgs, 6, sz, sizeof sz);
        lstrcpynA(pszMmFilter, sz, static_cast<int>(cbFilter));
    } else {
        SetMarketMakerMode(p, TSP_SHOW_NO_MM);
    }
}

// The command's form of the Start/End view: date, start, end, entry count and the now flag, in
// this order. Without arguments the request stays untouched and the result is false.
bool ApplyStartEndCommand(const char* pszArgs, tdTimeSalesRequestRec* r) {
    if (!pszArgs || !*pszArgs || !r) return false;
    char sz[64];
    GetNthField(pszArgs, 1, sz, sizeof sz);
    lstrcpynA(r->szStartDate, sz, sizeof r->szStartDate);
    GetNthField(pszArgs, 2, sz, sizeof sz);
    lstrcpynA(r->szStartTime, sz, sizeof r->szStartTime);
    GetNthField(pszArgs, 3, sz, sizeof sz);
    lstrcpynA(r->szEndTime, sz, sizeof r->szEndTime);
    GetNthField(pszArgs, 4, sz, sizeof sz);
    // Text without a leading number gives 0. A count that is too large is stored as it is;
    // BuildTimeSalesRequest caps it when the request is made from the block.
    r->nEntriesBack = atoi(sz);
    GetNthField(pszArgs, 5, sz, sizeof sz);
    r->wNow = static_cast<uint16_t>(atoi(sz));
    return true;
}
