// The scale order dialog (view 8545).
#include "orders/ScaleOrderDlg.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "../../resources/orders_ids.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "WinTbl.h"

namespace {

// Runs a modal dialog that collects a scale order and copies it into the caller's record once OK
// passes its checks. State for each dialog lives in the view data from WM_INITDIALOG to WM_DESTROY
// and holds the caller's record and the current quote subscription. Leaving the symbol field looks
// the symbol up and subscribes to it, which the Bid and Ask buttons need before they can fill in
// the beginning price. The symbol is written to the record at that moment already, so cancelling
// does not undo it.
const char* const kActions[] = {"Buy", "Sell", "Short"};

// A non-empty szQuoteSymbol means a subscription is open; it and nSymbolIndex are set and cleared
// together, because both are needed to end it.
struct ScaleState {
    tdScaleOrderRec* pRecord;
    int nSymbolIndex;           // 0 until a symbol was looked up
    char szQuoteSymbol[32];     // the symbol subscribed with the dialog as receiver
};

// Null when the view data could not be allocated, so callers test the result.
ScaleState* State(HWND hDlg) { return static_cast<ScaleState*>(GetViewData(vwGetView(hDlg))); }

// The dialog reads the quote when a button asks for it; the subscription keeps it current.
int __cdecl OnScaleQuote(intptr_t, int, int, int) { return 0; }

void ReadSymbol(HWND hDlg, char* psz, int cch)
{
    // Leaves an empty string if the control's text cannot be read.
    psz[0] = 0;
    GetDlgItemTextA(hDlg, IDC_SCALE_SYMBOL, psz, cch);
    TrimRight(TrimLeft(psz));
    for (char* p = psz; *p; ++p)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
}

// Passes the same handler, receiver and index as the subscribe call. Clearing the symbol makes a
// second call do nothing.
void Unsubscribe(HWND hDlg, ScaleState* s)
{
    if (s->szQuoteSymbol[0])
        UnsubscribeQuote(s->szQuoteSymbol, 0, OnScaleQuote, reinterpret_cast<intptr_t>(hDlg), s->nSymbolIndex, 0, 0);
    s->szQuoteSymbol[0] = 0;
    s->nSymbolIndex = 0;
}

void OnSymbolLeft(HWND hDlg)
{
    ScaleState* s = State(hDlg);
    char sz[32];
    ReadSymbol(hDlg, sz, sizeof sz);
    // Shows the user the trimmed, upper-case form that is compared and stored.
    SetDlgItemTextA(hDlg, IDC_SCALE_SYMBOL, sz);
    if (!s)
        return;
    // Passing through the field without a change keeps the subscription. On a change the old one
    // ends first, as its symbol and index are about to be overwritten; an emptied field leaves
    // none open.
    if (strcmp(sz, s->szQuoteSymbol) != 0) {
        Unsubscribe(hDlg, s);
        if (sz[0]) {
            char szLookup[32];
            snprintf(szLookup, sizeof szLookup, "%s", sz);
            s->nSymbolIndex = SubscribeSymbol(szLookup);
            snprintf(s->szQuoteSymbol, sizeof s->szQuoteSymbol, "%s", sz);
            SubscribeQuote(s->szQuoteSymbol, 0, OnScaleQuote, reinterpret_cast<intptr_t>(hDlg), s->nSymbolIndex, 0, 0);
        }
    }
    if (s->pRecord)
        snprintf(s->pRecord->szSymbol, sizeof s->pRecord->szSymbol, "%s", sz);
}

void OnQuoteButton(HWND hDlg, bool bBid)
{
    ScaleState* s = State(hDlg);
    // The buttons do nothing until a symbol with a valid index was looked up.
    if (!s || !IsSymbolIndex(s->nSymbolIndex))
        return;
    const tdQBufRec& q = QBuf[s->nSymbolIndex];
    float fPrice = bBid ? q.fBid : q.fAsk;
    char sz[64] = "";
    // A quote without a display format is shown with two decimals, so 12.5 becomes "12.50".
    if (q.uiFormat)
        WtFormatFloat(sz, fPrice, static_cast<int>(q.uiFormat));
    else
        snprintf(sz, sizeof sz, "%.2f", fPrice);
    SetDlgItemTextA(hDlg, IDC_SCALE_BEGIN_PRICE, sz);
}

// A quantity as typed, thousands separators and blanks allowed.
int ReadShares(HWND hDlg, int nId)
{
    char sz[32] = "", szDigits[32];
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    int n = 0;
    for (const char* p = sz; *p && n < static_cast<int>(sizeof szDigits) - 1; ++p)
        if (*p != ',' && *p != ' ')
            szDigits[n++] = *p;
    szDigits[n] = 0;
    // "1,200" gives 1200. Blank text or letters give 0, which OnOk refuses as an increment.
    return atoi(szDigits);
}

float ReadPrice(HWND hDlg, int nId)
{
    char sz[32] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    int nError = 0;
    return static_cast<float>(PriceTextToNumber(sz, &nError));
}

// Returns false so that a check in OnOk can show its message and keep the dialog open in one
// statement.
bool Refuse(HWND hDlg, const char* pszWhy)
{
    SetSystemMessageLine(g_szSysMsgLine1, pszWhy);
    SetSystemMessageLine(g_szSysMsgLine2, "No Scale Created.");
    ShowSystemMessage(hDlg, 2, hDlg);
    return false;
}

// OK: true when the record is filled and the kit may end the view.
bool OnOk(HWND hDlg)
{
    // Everything is read and checked before the record is written, so a refused OK changes nothing
    // in it.
    int nTotal = ReadShares(hDlg, IDC_SCALE_TOTAL);
    int nIncrement = ReadShares(hDlg, IDC_SCALE_INCREMENT);
    float fBegin = ReadPrice(hDlg, IDC_SCALE_BEGIN_PRICE);
    float fStep = ReadPrice(hDlg, IDC_SCALE_PRICE_STEP);
    if (nIncrement <= 0)
        return Refuse(hDlg, "Increment Shares must be GREATER than Zero (0).");
    // As the increment is above zero here, this also rules out a zero or negative total. Equal
    // values pass: 500 in steps of 500 is accepted.
    if (nTotal < nIncrement)
        return Refuse(hDlg, "Total Shares should be GREATER than Increment Shares.");
    if (fBegin < fStep)
        return Refuse(hDlg, "Beginning Price should be GREATER than Increment Price.");
    ScaleState* s = State(hDlg);
    // Without state there is nowhere to store the values, yet the view may still end.
    if (!s || !s->pRecord)
        return true;
    tdScaleOrderRec* r = s->pRecord;
    r->nTotalShares = nTotal;
    r->nIncrementShares = nIncrement;
    r->fBeginPrice = fBegin;
    r->fIncrementPrice = fStep;
    // Read again from the control because pressing Enter can trigger OK while the symbol field
    // still has the focus, before its EN_KILLFOCUS handling has run.
    ReadSymbol(hDlg, r->szSymbol, sizeof r->szSymbol);
    char szAction[16] = "";
    GetDlgItemTextA(hDlg, IDC_SCALE_ACTION, szAction, sizeof szAction);
    snprintf(r->szAction, sizeof r->szAction, "%s", szAction);
    return true;
}

void OnInit(HWND hDlg, tdScaleOrderRec* pRecord)
{
    ScaleState* s = static_cast<ScaleState*>(AllocViewData(vwGetView(hDlg), sizeof(ScaleState)));
    // If the allocation fails, the dialog still opens, but quotes do not work and OK stores
    // nothing.
    if (s)
        s->pRecord = pRecord;
    HWND hAction = GetDlgItem(hDlg, IDC_SCALE_ACTION);
    for (const char* psz : kActions)
        SendMessageA(hAction, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    SendMessageA(hAction, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(hDlg, IDC_SCALE_PRICE_STEP, "0.01");
    // 31 characters plus the terminator fill the 32-byte symbol buffers used here.
    SendDlgItemMessageA(hDlg, IDC_SCALE_SYMBOL, EM_LIMITTEXT, 31, 0);
    vwSetFieldFocus(vwGetView(hDlg), IDC_SCALE_SYMBOL);
}

// Controls send several notifications under one id, so the code in the high word is checked too. A
// refused OK returns 0 here and never reaches DefViewProc, which keeps the dialog open; an
// accepted one, like Cancel, is passed on to it.
LRESULT OnCommand(HWND hDlg, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_SCALE_SYMBOL:
        if (HIWORD(wParam) == EN_KILLFOCUS)
            OnSymbolLeft(hDlg);
        return 0;
    case IDC_SCALE_BID:
    case IDC_SCALE_ASK:
        if (HIWORD(wParam) == BN_CLICKED)
            OnQuoteButton(hDlg, LOWORD(wParam) == IDC_SCALE_BID);
        return 0;
    case IDOK:
        if (HIWORD(wParam) == BN_CLICKED && !OnOk(hDlg))
            return 0;
        break;
    default:
        break;
    }
    return DefViewProc(hDlg, WM_COMMAND, wParam, lParam);
}

LRESULT OnDestroy(HWND hDlg, WPARAM wParam, LPARAM lParam)
{
    // Must come before FreeViewData, since the symbol and index needed to unsubscribe are in that
    // data.
    if (ScaleState* s = State(hDlg))
        Unsubscribe(hDlg, s);
    FreeViewData(vwGetView(hDlg));
    return DefViewProc(hDlg, WM_DESTROY, wParam, lParam);
}

LRESULT CALLBACK ScaleOrderDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    // FALSE tells Windows that the focus was already set, so it does not move it to the first
    // control.
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<tdScaleOrderRec*>(lParam)); return FALSE;
    case WM_COMMAND: return OnCommand(hDlg, wParam, lParam);
    case WM_DESTROY: return OnDestroy(hDlg, wParam, lParam);
    default: return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
}

} // namespace

int ShowScaleOrderDlg(HWND hParent, int, tdScaleOrderRec* pRecord)
{
    if (!pRecord)
        return 0;
    // Falls back to the module of the running program when the host has set no instance.
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, IDD_SCALE_ORDER, hParent, ScaleOrderDlgProc, pRecord);
    // A view that cannot be opened and one that fails to run both end as -1, and the caller gets 0
    // after the message.
    int nCode = hView ? RunViewModal(hView, 1) : -1;
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return nCode;
}
