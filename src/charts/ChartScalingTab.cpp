// The scaling page of the Chart Options dialog (view 3800): the chart's bar period with the
// minutes of intraday bars and the pre- and post-market trades, the price scaling with the date
// and time percent-change charts are scaled around, and the indicators' weight. It shows the
// chart's header when it opens and writes it on Apply.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include <windows.h>

#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "feed/Feed.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

namespace {

// The period buttons in the period codes' order: daily 100 ... time and sales 107.
const int kPeriodButtons[8] = {IDC_CS_DAILY,    IDC_CS_WEEKLY, IDC_CS_MONTHLY, IDC_CS_QUARTERLY,
                               IDC_CS_INTRADAY, IDC_CS_TRADES, IDC_CS_BIDASK,  IDC_CS_TAS};
const int kScalingButtons[3] = {IDC_CS_LINEAR, IDC_CS_LOG, IDC_CS_PERCENT};
const int kPercentGroup[6] = {IDC_CS_GROUP, IDC_CS_AROUND, IDC_CS_DATELABEL, IDC_CS_TIMELABEL, IDC_CS_DATE, IDC_CS_TIME};

// The page keeps nothing of its own beyond its controls; the record marks it as a tab page.
struct ScalingPage {
    int nOpenedPeriod;
};

bool Checked(HWND hPage, int nId) { return IsDlgButtonChecked(hPage, nId) == BST_CHECKED; }

bool IsDailyPeriod(int nPeriod) { return nPeriod >= CHART_PERIOD_DAILY && nPeriod <= 103; }

void EnableMinutes(HWND hPage) { EnableWindow(GetDlgItem(hPage, IDC_CS_MINUTES), Checked(hPage, IDC_CS_INTRADAY)); }

void InitScalingPage(HWND hPage) {
    ScalingPage* pg = static_cast<ScalingPage*>(TabPageRecord(hPage));
    ChartHeader* h = ChartHeaderOf(ChartDialogChart());
    if (!h) return;
    if (pg) pg->nOpenedPeriod = h->nPeriod;
    for (int i = 0; i < 8; ++i)
        CheckDlgButton(hPage, kPeriodButtons[i], h->nPeriod == CHART_PERIOD_DAILY + i ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(hPage, IDC_CS_MINUTES, static_cast<UINT>(h->nBarSize), TRUE);
    SendDlgItemMessageA(hPage, IDC_CS_MINUTES, EM_LIMITTEXT, 31, 0);
    EnableMinutes(hPage);
    SendDlgItemMessageA(hPage, IDC_CS_WEIGHT, EM_LIMITTEXT, 3, 0);
    SetDlgItemInt(hPage, IDC_CS_WEIGHT, h->bPaneShare, FALSE);
    for (int i = 0; i < 3; ++i) CheckDlgButton(hPage, kScalingButtons[i], h->bScaling == i ? BST_CHECKED : BST_UNCHECKED);
    // Daily to quarterly bars are scaled around the base date, intraday and tick charts around the
    // intraday one.
    ShowDateField(hPage, IDC_CS_DATE, h->nPeriod >= CHART_PERIOD_INTRADAY ? h->anLoaderArgs[2] : h->anLoaderArgs[0]);
    CheckDlgButton(hPage, IDC_CS_PREPOST, h->nPrePost ? BST_CHECKED : BST_UNCHECKED);
    const uint32_t t = static_cast<uint32_t>(h->anLoaderArgs[1]);
    char sz[16];
    snprintf(sz, sizeof sz, "%02u:%02u:%02u", (t >> 24) & 0xFF, (t >> 16) & 0xFF, (t >> 8) & 0xFF);
    SetDlgItemTextA(hPage, IDC_CS_TIME, sz);
    CheckDlgButton(hPage, IDC_CS_AROUND, h->bLoaderArg == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnablePercentChangeGroup(hPage, Checked(hPage, IDC_CS_PERCENT));
}

// "hh:mm:ss" (or "hh:mm") as a packed time; false when the text is no time of day.
bool ReadTime(HWND hPage, uint32_t* pu) {
    char sz[32] = "";
    GetDlgItemTextA(hPage, IDC_CS_TIME, sz, sizeof sz);
    int hh = 0, mm = 0, ss = 0;
    int n = sscanf(sz, "%d:%d:%d", &hh, &mm, &ss);
    if (n < 2 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return false;
    *pu = PackBarTime(hh, mm, ss);
    return true;
}

void ApplyScalingPage(HWND hPage) {
    ChartHeader* h = ChartHeaderOf(ChartDialogChart());
    if (!h) return;
    for (int i = 0; i < 8; ++i)
        if (Checked(hPage, kPeriodButtons[i])) {
            h->nPeriod = CHART_PERIOD_DAILY + i;
            break;
        }
    // Minutes per bar are 1 to 240: an empty, negative or zero text is one minute.
    char sz[32] = "";
    GetDlgItemTextA(hPage, IDC_CS_MINUTES, sz, sizeof sz);
    long n = strtol(sz, nullptr, 10);
    h->nBarSize = n < 1 ? 1 : (n > 240 ? 240 : static_cast<int32_t>(n));
    BOOL bOk = FALSE;
    UINT uWeight = GetDlgItemInt(hPage, IDC_CS_WEIGHT, &bOk, FALSE);
    if (bOk) h->bPaneShare = static_cast<uint8_t>(uWeight > 100 ? 100 : uWeight);
    for (int i = 0; i < 3; ++i)
        if (Checked(hPage, kScalingButtons[i])) h->bScaling = static_cast<uint8_t>(i);
    // A tick chart keeps both dates; a text that is no date changes neither.
    if (int nDay = ReadDateField(hPage, IDC_CS_DATE)) {
        if (IsDailyPeriod(h->nPeriod)) h->anLoaderArgs[0] = nDay;
        else if (h->nPeriod == CHART_PERIOD_INTRADAY) h->anLoaderArgs[2] = nDay;
    }
    h->bLoaderArg = Checked(hPage, IDC_CS_AROUND) ? 1 : 0;
    uint32_t uTime = 0;
    if (ReadTime(hPage, &uTime)) h->anLoaderArgs[1] = static_cast<int32_t>(uTime);
    h->nPrePost = Checked(hPage, IDC_CS_PREPOST) ? 1 : 0;
}

LRESULT CALLBACK ScalingTabProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    ScalingPage* pg = static_cast<ScalingPage*>(TabPageRecord(hWnd));
    switch (uMsg) {
    case WM_INITDIALOG: {
        LRESULT r = DefViewProc(hWnd, uMsg, wParam, lParam);
        InitScalingPage(hWnd);
        (void)r;
        return 1;
    }
    case WM_COMMAND:
        if (ForwardTabOkCancel(hWnd, wParam)) return 0;
        switch (LOWORD(wParam)) {
        case IDC_TAB_APPLY: ApplyScalingPage(hWnd); return 0;
        case IDC_TAB_CANCEL: return 0;
        case IDC_CS_LINEAR:
        case IDC_CS_LOG: EnablePercentChangeGroup(hWnd, false); break;
        case IDC_CS_PERCENT: EnablePercentChangeGroup(hWnd, true); break;
        default: EnableMinutes(hWnd); break;
        }
        break;
    case WM_DESTROY:
        if (pg) {
            vwSetViewUserPtr(vwGetView(hWnd), nullptr);
            delete pg;
        }
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

void EnablePercentChangeGroup(HWND hPage, bool bEnable) {
    for (int nId : kPercentGroup) EnableWindow(GetDlgItem(hPage, nId), bEnable);
}

HWND CreateScalingTab(HWND hDialog) {
    return CreateTabPage(hDialog, IDD_CHART_SCALING_TAB, ScalingTabProc, new (std::nothrow) ScalingPage(),
                         [](void* p) { delete static_cast<ScalingPage*>(p); });
}
