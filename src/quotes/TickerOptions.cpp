// Ticker Options (view 6850): what a ticker shows and filters, edited in a copy of its settings
// that OK writes back.
#include "quotes/TickerWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

enum {
    IDC_TO_HIGHLOW = 6852, IDC_TO_TRADES = 6853, IDC_TO_BIDASK = 6854, IDC_TO_MMS = 6855, IDC_TO_L2FILTER = 6856,
    IDC_TO_MINSIZE = 6857, IDC_TO_EXCLUDE = 6858, IDC_TO_LIST = 6859, IDC_TO_LOW = 7200, IDC_TO_HIGH = 7201,
    IDC_TO_NETCHANGE = 7202, IDC_TO_SHARES = 7203, IDC_TO_GAIN = 7204, IDC_TO_LOSS = 7205, IDC_TO_CENTER = 7206,
    IDC_TO_HIGHLIGHT = 7207, IDC_TO_SHOWSIZE = 7208, IDC_TO_SHOWNET = 7209,
};
const int kNumberChars = 14;

TickerSettings* s_pEdit = nullptr;

bool Checked(HWND h, int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; }
void Check(HWND h, int id, bool b) { CheckDlgButton(h, id, b ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND h, int id, bool b) { EnableWindow(GetDlgItem(h, id), b); }

void PutNumber(HWND h, int id, const char* pszFormat, double d) {
    char sz[64];
    snprintf(sz, sizeof sz, pszFormat, d);
    sz[kNumberChars] = 0;
    SetDlgItemTextA(h, id, sz);
    SendDlgItemMessageA(h, id, EM_LIMITTEXT, kNumberChars, 0);
}

float Number(HWND h, int id) {
    char sz[kNumberChars + 1] = "";
    GetDlgItemTextA(h, id, sz, sizeof sz);
    return static_cast<float>(atof(sz));
}

// The High/Low controls by "Show High/Low" and the value kind.
void EnableHighLow(HWND h) {
    const bool bOn = Checked(h, IDC_TO_HIGHLOW);
    for (int id : {IDC_TO_SHARES, IDC_TO_NETCHANGE, IDC_TO_HIGH, IDC_TO_LOW}) Enable(h, id, bOn);
    const bool bNet = bOn && Checked(h, IDC_TO_NETCHANGE);
    Enable(h, IDC_TO_GAIN, bNet);
    Enable(h, IDC_TO_LOSS, bNet);
}

void Init(HWND h, const TickerSettings& s) {
    const bool bHorizontal = s.nStyle == 2;
    if (bHorizontal) {
        Enable(h, IDC_TO_HIGHLOW, false);
        Check(h, IDC_TO_SHOWSIZE, (s.nLabels & 1) != 0);
        Check(h, IDC_TO_SHOWNET, (s.nLabels & 2) != 0);
    } else {
        Enable(h, IDC_TO_SHOWSIZE, false);
        Enable(h, IDC_TO_SHOWNET, false);
    }
    Check(h, IDC_TO_TRADES, s.bShowTrades != 0);
    Check(h, IDC_TO_BIDASK, s.bShowBidAsk != 0);
    Check(h, IDC_TO_HIGHLIGHT, s.bHighlightBidAsk != 0);
    Check(h, IDC_TO_HIGHLOW, s.bShowHighLow != 0);
    Check(h, IDC_TO_NETCHANGE, s.nHighLowValue == 1);
    Check(h, IDC_TO_SHARES, s.nHighLowValue != 1);
    PutNumber(h, IDC_TO_GAIN, "%0.6f", s.fGainThreshold);
    PutNumber(h, IDC_TO_LOSS, "%0.6f", s.fLossThreshold);
    PutNumber(h, IDC_TO_HIGH, "%0.6f", s.fHighLimit);
    PutNumber(h, IDC_TO_LOW, "%0.6f", s.fLowLimit);
    EnableHighLow(h);
    Check(h, IDC_TO_MMS, s.bShowMMs != 0);
    Check(h, IDC_TO_L2FILTER, s.bFilterL2SizeChanges != 0);
    SendDlgItemMessageA(h, IDC_TO_LIST, EM_LIMITTEXT, kTickerMMListBytes - 1, 0);
    SetDlgItemTextA(h, IDC_TO_LIST, ShownMMList(s.szMMList).c_str());
    Check(h, IDC_TO_EXCLUDE, s.bExcludeMMs != 0);
    PutNumber(h, IDC_TO_MINSIZE, "%0.0f", s.fMinTradeSize);
    ShowWindow(GetDlgItem(h, IDC_TO_CENTER), SW_HIDE);
    Check(h, IDC_TO_CENTER, s.bCenterJustify != 0);
}

void TakeOk(HWND h, TickerSettings* s) {
    s->bShowTrades = Checked(h, IDC_TO_TRADES);
    s->bShowBidAsk = Checked(h, IDC_TO_BIDASK);
    s->bHighlightBidAsk = Checked(h, IDC_TO_HIGHLIGHT);
    s->nLabels = (Checked(h, IDC_TO_SHOWSIZE) ? 1 : 0) + (Checked(h, IDC_TO_SHOWNET) ? 2 : 0);
    if (Checked(h, IDC_TO_HIGHLOW)) {
        s->bShowHighLow = 1;
        if (Checked(h, IDC_TO_SHARES)) {
            s->nHighLowValue = 0;
            s->fGainThreshold = s->fLossThreshold = 0;
        } else {
            s->nHighLowValue = 1;
            s->fGainThreshold = Number(h, IDC_TO_GAIN);
            s->fLossThreshold = Number(h, IDC_TO_LOSS);
        }
        s->fHighLimit = Number(h, IDC_TO_HIGH);
        s->fLowLimit = Number(h, IDC_TO_LOW);
    } else {
        s->bShowHighLow = 0;
        s->nHighLowValue = 0;
        s->fHighLimit = s->fLowLimit = 0;
    }
    s->bShowMMs = Checked(h, IDC_TO_MMS);
    s->bExcludeMMs = Checked(h, IDC_TO_EXCLUDE);
    s->bFilterL2SizeChanges = Checked(h, IDC_TO_L2FILTER);
    char sz[kTickerMMListBytes] = "";
    GetDlgItemTextA(h, IDC_TO_LIST, sz, sizeof sz);
    const std::string stored = StoredMMList(sz);
    memset(s->szMMList, 0, sizeof s->szMMList);
    lstrcpynA(s->szMMList, stored.c_str(), sizeof s->szMMList);
    s->fMinTradeSize = Number(h, IDC_TO_MINSIZE);
    s->bCenterJustify = Checked(h, IDC_TO_CENTER);
}

LRESULT CALLBACK TickerOptionsProc(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        LRESULT lr = DefViewProc(h, uMsg, wParam, lParam);
        if (s_pEdit) Init(h, *s_pEdit);
        return lr;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (s_pEdit) TakeOk(h, s_pEdit);
            vwEndView(vwGetView(h), 1);
            return 0;
        case IDC_TO_HIGHLOW: EnableHighLow(h); break;
        case IDC_TO_NETCHANGE:
        case IDC_TO_SHARES: {
            // A pair: checking one unchecks the other; the checked one stays checked.
            const int other = LOWORD(wParam) == IDC_TO_SHARES ? IDC_TO_NETCHANGE : IDC_TO_SHARES;
            if (Checked(h, LOWORD(wParam))) Check(h, other, false);
            else if (!Checked(h, other)) Check(h, LOWORD(wParam), true);
            EnableHighLow(h);
            break;
        }
        default: break;
        }
        break;
    default: break;
    }
    return DefViewProc(h, uMsg, wParam, lParam);
}

} // namespace

int OpenTickerOptions(HWND hOwner, TickerSettings* pSettings) {
    if (!pSettings) return 0;
    TickerSettings edit = *pSettings;
    TickerSettings* pOld = s_pEdit;
    s_pEdit = &edit;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView v = OpenModalView(hInst, 6850, hOwner, TickerOptionsProc, nullptr);
    int n = v ? RunViewModal(v, 1) : 0;
    s_pEdit = pOld;
    if (n == 1) *pSettings = edit;
    return n < 0 ? 0 : n;
}
