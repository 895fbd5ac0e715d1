/*
 * Builds the rows of the cancel/replace confirmation: the order as it stands, the order as it will
 * be, and the difference between the two. The constructor takes copies of both pending rows and of
 * the tag text but keeps only a pointer to the order form, so the form must stay alive until the
 * rows are built. It also works out the symbol index and the option flag, which later decide how
 * prices are formatted and captioned. CreateListItems then adds the rows section by section, with
 * the spread legs and strategy parameters last.
 */
#include "orders/CxlRepConfirmDlg.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/TradeRecords.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"

namespace {

// Turns null into an empty string, so row strings can go to %s and to loops without a test at each
// call.
const char* Str(const char* p) { return p ? p : ""; }

// Cuts text that is too long and still terminates it; a null input leaves the target empty.
void Copy(char* pszOut, size_t cch, const char* pszIn) { snprintf(pszOut, cch, "%s", Str(pszIn)); }

// The text may be null, but the word may not, since its length is taken first. Empty text never
// matches.
bool ContainsNoCase(const char* pszText, const char* pszWord)
{
    const size_t n = strlen(pszWord);
    for (const char* p = Str(pszText); *p; ++p)
        if (_strnicmp(p, pszWord, n) == 0) return true;
    return false;
}

// With no form the order counts as not being a market order.
bool IsMarketForm(const tdOrderFormRec* f) { return f && f->bOrderType == ORDER_TYPE_MKT; }

// The separators go in after the number is printed, and that call is not told the buffer size, so
// the buffer needs room to spare: 1234567 grows by two characters to 1,234,567.
void Thousands(char* psz, size_t cch, long long n)
{
    snprintf(psz, cch, "%lld", n);
    InsertThousandsSeparators(psz);
}

} // namespace

// Either row may be null; its member then keeps the zeroed state from the initialiser list, and
// the Str calls below cope with its null strings.
CCxlRepConfirmDlg::CCxlRepConfirmDlg(HWND hParent, const PENDINGREC1* pNew, const PENDINGREC1* pOld,
                                     tdOrderFormRec* pForm, const char* pszTagText)
    : CConfirmKindDlg(hParent), m_szExpiration(), m_new(), m_old(), m_pszTagText(nullptr)
{
    if (pNew) m_new = *pNew;
    if (pOld) m_old = *pOld;
    m_pOrderForm = pForm;
    m_nKind = CONFIRM_KIND_CXLREP;
    Copy(m_szTitle, sizeof m_szTitle, "Cancel/Replace");
    Copy(m_szSectionHeader, sizeof m_szSectionHeader, "[ORDERS_CXL]\r\n");
    m_nWidth = 390;
    m_nHeight = 588;
    char szSymbol[32];
    // The precision stops the read at the end of the form's array, which may hold a symbol with no
    // terminator.
    if (pForm) snprintf(szSymbol, sizeof szSymbol, "%.*s", (int)sizeof pForm->szSymbol, pForm->szSymbol);
    else snprintf(szSymbol, sizeof szSymbol, "%.31s", Str(m_old.Common.pszSymbol));
    // Index 0 stands for an unknown symbol; price formatting and the leg rows both test for an
    // index below 1.
    m_nSymbolIndex = szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
    const size_t nLen = strlen(szSymbol);
    // A trailing '#' marks an option, but only with at least one character before it, so a lone
    // "#" does not count.
    m_bOption = nLen >= 2 && szSymbol[nLen - 1] == '#';
    if (pszTagText) {
        size_t n = strlen(pszTagText);
        // This copy belongs to the dialog and is freed in the destructor. If the allocation fails
        // the pointer stays null and AddAlgoRows falls back to the row's own fields.
        m_pszTagText = static_cast<char*>(malloc(n + 1));
        if (m_pszTagText) memcpy(m_pszTagText, pszTagText, n + 1);
        char szLabel[sizeof m_szLabel] = "";
        if (GetTagValue(pszTagText, '|', "LABEL", szLabel, '=', (int)sizeof szLabel) > 0) Copy(m_szLabel, sizeof m_szLabel, szLabel);
    }
    snprintf(m_szRoute, sizeof m_szRoute, "%.19s", Str(m_old.Common.pszRoute));
    snprintf(m_szRouteAccount, sizeof m_szRouteAccount, "%.15s", Str(m_old.Common.pszAccount));
}

CCxlRepConfirmDlg::~CCxlRepConfirmDlg() { free(m_pszTagText); }

void CCxlRepConfirmDlg::SetIcon()
{
    if (m_hWnd) SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, (LPARAM)LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(3005)));
}

// The output buffer must hold CONFIRM_TEXT bytes. Without a symbol or a price format the number
// gets four decimals, so 12.5 reads 12.5000. The symbol's format takes a float, which keeps about
// seven significant digits.
void CCxlRepConfirmDlg::FormatPriceNumber(double dValue, char* pszOut)
{
    if (m_nSymbolIndex < 1) {
        snprintf(pszOut, CONFIRM_TEXT, "%.04f", dValue);
        return;
    }
    char sz[64] = "";
    if (uint32_t uFormat = SymbolPriceFormat(m_nSymbolIndex)) WtFormatNumber(sz, (float)dValue, (int)uFormat);
    else snprintf(sz, sizeof sz, "%.04f", dValue);
    Copy(pszOut, CONFIRM_TEXT, sz);
}

// A buy of an account that may sell short closes a short when the row's closing text says so.
int CCxlRepConfirmDlg::EffectiveAction(const PENDINGREC1& r) const
{
    int n = r.Common.nActionCode;
    // All three conditions are needed; the resulting 8 counts as a debit in FormatOptPrice, just
    // as action 1 does.
    if (n == ACTION_BUY && r.Common.szClosingTrade[0] == 'C' && AccountAllowsShort(r.Common.pszAccount)) return 8;
    return n;
}

// Adds the price row and also returns the number, which CreateListItems uses for the price change.
// A market price is shown as its text and returns 0.
double CCxlRepConfirmDlg::FormatOptPrice(const char* pszCaption, const char* pszPriceText, int nAction)
{
    if (ContainsNoCase(pszPriceText, "MKT")) {
        AddRow(pszCaption, pszPriceText, CONFIRM_ROW_ORDER, -1, -1);
        return 0;
    }
    const double d = atof(Str(pszPriceText));
    char szNum[CONFIRM_TEXT], sz[CONFIRM_TEXT];
    FormatPriceNumber(d, szNum);
    if (!m_bOption) {
        snprintf(sz, sizeof sz, "$%s", szNum);
        AddRow(pszCaption, sz, CONFIRM_ROW_ORDER, -1, -1);
        return d;
    }
    // Actions 1 and 8 pay for the option and read Debit; any other action reads Credit.
    const bool bDebit = nAction == 1 || nAction == 8;
    const bool bDelta = strcmp(m_szLabel, "Delta Adjusted") == 0;
    snprintf(sz, sizeof sz, "$%s (%s)%s", szNum, bDebit ? "Debit" : "Credit", bDelta ? " Starting Option Price" : "");
    AddRow(pszCaption, sz, CONFIRM_ROW_ORDER, bDebit ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
    return d;
}

// A change row: "Unchanged", or the sign, the absolute change with thousands separators and the
// suffix, a rise in colour 1 and a fall in colour 2.
void CCxlRepConfirmDlg::FormatQuantityChange(long long nChange)
{
    AddChangeRow("Quantity Change: ", nChange, ", minus any current fills");
}

void CCxlRepConfirmDlg::FormatDisplayQtyChange(long long nChange)
{
    AddChangeRow("Display Qty Change: ", nChange, "");
}

void CCxlRepConfirmDlg::CreateListItems()
{
    const tdOrderRowCommon& n = m_new.Common;
    const tdOrderRowCommon& o = m_old.Common;
    const tdOrderFormRec* f = m_pOrderForm;
    const bool bMarket = IsMarketForm(f);
    char sz[CONFIRM_TEXT], szSide[CONFIRM_TEXT];

    AddRow("User: ", Str(n.pszUser), CONFIRM_ROW_ORDER, -1, -1);
    AddDateTimeRows();
    AddRow("Account: ", Str(n.pszAccount), CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Account Type: ", Str(n.pszAcctType), CONFIRM_ROW_ORDER, -1, -1);
    Copy(m_szDetailedName, sizeof m_szDetailedName, n.pszFullName);
    AddRow("Detailed Name: ", m_szDetailedName, CONFIRM_ROW_ORDER, -1, -1);
    // The row index is kept so that AddAlgoRows can put the strategy directly under the route once
    // the later rows exist.
    m_nRouteRow = AddRow("Route: ", Str(n.pszRoute), CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Symbol: ", Str(o.pszSymbol), CONFIRM_ROW_ORDER, -1, -1);
    if (m_szExpiration[0]) AddRow("Expire: ", m_szExpiration, CONFIRM_ROW_ORDER, -1, -1);
    else AddRow("Expire: ", bMarket ? "Day" : Str(n.pszType), CONFIRM_ROW_ORDER, -1, -1);
    AddRow("", "", CONFIRM_ROW_ORDER, -1, -1);

    // The order now on the server. Its type is its own: a replace to market must show the
    // earlier limit type and price, not "MKT", or the change would read "Unchanged".
    const int nOldAction = EffectiveAction(m_old), nNewAction = EffectiveAction(m_new);
    // The account and route flag picks the full share count instead of what is still pending. With
    // 1000 shares and 400 pending, the old quantity is 1000 with the flag and 400 without, and the
    // quantity change below is measured from it.
    const long long nOldQty = TestAccountRouteFlag0(o.pszRoute, o.pszAccount) ? o.nShares : o.nPending;
    FormatSideText(Str(o.pszSymbol), "Org Order: ", nOldAction, nOldQty, szSide);
    char szOrgType[CONFIRM_TEXT];
    Copy(szOrgType, sizeof szOrgType, strcmp(o.szPrice, "MKT") == 0 ? "MKT" : Str(o.pszType));
    AddRow("Org Type: ", szOrgType, CONFIRM_ROW_ORDER, -1, -1);
    // For a market type the type text is passed in place of the price, so the row shows it and no
    // number is parsed.
    const double dOld = FormatOptPrice("Org Price: ", ContainsNoCase(szOrgType, "MKT") ? szOrgType : o.szPrice, nOldAction);
    snprintf(sz, sizeof sz, "%lld", nOldQty);
    AddRow("Org Quantity: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    char szTif[CONFIRM_TEXT];
    if (f) FormatTifText(f, szTif);
    else Copy(szTif, sizeof szTif, o.pszType);
    AddRow("Org TimeInForce: ", szTif, CONFIRM_ROW_ORDER, -1, -1);
    const long long nOldDisplay = o.nReservedShares;
    // A display quantity of zero means the whole order is shown.
    if (nOldDisplay == 0) Copy(sz, sizeof sz, "Full");
    else Thousands(sz, sizeof sz, nOldDisplay);
    AddRow("Org Display Qty: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("", "", CONFIRM_ROW_ORDER, -1, -1);

    // The order as it will be.
    FormatSideText(Str(n.pszSymbol), "New Order:", nNewAction, n.nPending, szSide);
    char szNewType[CONFIRM_TEXT];
    Copy(szNewType, sizeof szNewType, bMarket ? "MKT" : Str(n.pszType));
    AddRow("New Type: ", szNewType, CONFIRM_ROW_ORDER, -1, -1);
    const double dNew = FormatOptPrice("New Price: ", bMarket ? "MKT" : n.szPrice, nNewAction);
    snprintf(sz, sizeof sz, "%d", n.nPending);
    AddRow("New Quantity: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    AddRow("New TimeInForce: ", szTif, CONFIRM_ROW_ORDER, -1, -1);
    // Without a form the old display quantity carries over, so its change comes out as zero.
    const long long nNewDisplay = f ? f->nShares2 : o.nReservedShares;
    if (nNewDisplay == 0) Copy(sz, sizeof sz, "Full");
    else Thousands(sz, sizeof sz, nNewDisplay);
    AddRow("New Display Qty: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("", "", CONFIRM_ROW_ORDER, -1, -1);

    // The changes.
    if (strcmp(szOrgType, szNewType) != 0) snprintf(sz, sizeof sz, "%s -> %s", szOrgType, szNewType);
    else Copy(sz, sizeof sz, "Unchanged");
    AddRow("Type Change: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    // A move to market has no numeric difference, so the old price is shown going to Mkt: 12.5
    // gives "$12.50 -> Mkt".
    if (ContainsNoCase(szNewType, "MKT")) {
        if (ContainsNoCase(szOrgType, "MKT")) Copy(sz, sizeof sz, "Unchanged");
        else snprintf(sz, sizeof sz, "$%.02f -> Mkt", dOld);
        AddRow("Price Change: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    } else {
        const double d = dNew - dOld;
        // An exact comparison is enough here, because both numbers are parsed from text and "12.5"
        // and "12.50" give the same value.
        if (d == 0) {
            AddRow("Price Change: ", "Unchanged", CONFIRM_ROW_ORDER, -1, -1);
        } else {
            char szNum[CONFIRM_TEXT];
            // The absolute value is formatted because the sign goes before the dollar sign: 12.50
            // to 12.25 is a fall, "-$" followed by 0.25 in the symbol's format.
            FormatPriceNumber(fabs(d), szNum);
            snprintf(sz, sizeof sz, "%s$%s", d > 0 ? "+" : "-", szNum);
            AddRow("Price Change: ", sz, CONFIRM_ROW_ORDER, d > 0 ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
        }
    }
    // For example, 300 new shares against an old quantity of 500 pass -200.
    FormatQuantityChange((long long)n.nPending - nOldQty);
    AddRow("TimeInForce Change: ", "Unchanged", CONFIRM_ROW_ORDER, -1, -1);
    FormatDisplayQtyChange(nNewDisplay - nOldDisplay);

    if (m_new.szTrailStop[0]) {
        // One extra byte leaves room for a terminator when the text fills the whole field.
        char szAux[sizeof m_new.szTrailStop + 1];
        snprintf(szAux, sizeof szAux, "%.*s", (int)sizeof m_new.szTrailStop, m_new.szTrailStop);
        int nRow = AddRow(FormatAuxPriceCaption(szNewType), szAux, CONFIRM_ROW_ORDER, -1, -1);
        if (nRow >= 0) m_lateRows.push_back(nRow);
    }
    AddAlgoRows();
    SetCxlRepMode();
}

void CCxlRepConfirmDlg::AddLegRows()
{
    // The index and the table pointer are checked before the table is read; products other than
    // future spreads add no leg rows.
    if (m_nSymbolIndex < 1 || !IsSymbolIndex(m_nSymbolIndex) || !QExt) return;
    const tdQExtRec& x = QExt[m_nSymbolIndex];
    if (x.eProductType != PRODUCTTYPE_FUTURESPREAD) return;
    const int nAction = m_new.Common.nActionCode;
    const int nLegs = x.nLegs < 0 ? 0 : x.nLegs;
    // At most eight legs are listed. A spread of ten shows eight and reports two as not displayed.
    const int nShown = nLegs < 8 ? nLegs : 8;
    AddRow(nullptr, nullptr, CONFIRM_ROW_ALGO, -1, -1);
    for (int i = 0; i < nShown; ++i) {
        const tdQExtLeg& leg = x.legs[i];
        char szCaption[32], szName[sizeof leg.szName + 1], sz[CONFIRM_TEXT];
        snprintf(szCaption, sizeof szCaption, "Leg %d Name: ", i + 1);
        snprintf(szName, sizeof szName, "%.*s", (int)sizeof leg.szName, leg.szName);
        AddRow(szCaption, szName, CONFIRM_ROW_ALGO, -1, -1);
        // The leg's side: the order's action turned by the sign of the leg's ratio.
        const bool bPositive = leg.nValue >= 0;
        // Selling a spread (action 2) with a leg ratio of -1 therefore buys that leg. Actions
        // other than 1, 2 and 3 leave the text empty.
        const char* pszAction = nAction == 1   ? (bPositive ? "Buy" : "Sell")
                                : nAction == 2 ? (bPositive ? "Sell" : "Buy")
                                : nAction == 3 ? (bPositive ? "Short Sell" : "Short Buy")
                                               : "";
        AddRow("Action: ", pszAction, CONFIRM_ROW_ALGO, CONFIRM_COLOR_DEFAULT, -1);
        // The sign already shows in the action, so only the size of the ratio is printed.
        snprintf(sz, sizeof sz, "%d", leg.nValue < 0 ? -leg.nValue : leg.nValue);
        AddRow("Ratio: ", sz, CONFIRM_ROW_ALGO, -1, -1);
    }
    if (nLegs > 8) {
        char sz[32];
        snprintf(sz, sizeof sz, "%d", nLegs - 8);
        AddRow("#Legs not Displayed: ", sz, CONFIRM_ROW_ALGO, -1, -1);
        AddRow(nullptr, nullptr, CONFIRM_ROW_ALGO, -1, -1);
    }
}

// Leg rows come first and do not depend on a strategy; without a strategy nothing more is added.
void CCxlRepConfirmDlg::AddAlgoRows()
{
    AddLegRows();
    const tdOrderRowCommon& n = m_new.Common;
    if (!n.pszStrategy || !*n.pszStrategy) return;
    if (m_pszTagText) {
        // A future's VASK parameters are the VASKF layout's.
        ReadAlgoTypeVersion(m_pszTagText);
        // This must stay between reading the type from the tag text and building the strategy
        // rows, because it switches the current type those rows are built under.
        if (m_nSymbolIndex > 0 && IsSymbolIndex(m_nSymbolIndex) && QExt &&
            QExt[m_nSymbolIndex].eProductType == PRODUCTTYPE_FUTURE && strcmp(CurrentAlgoTypeText(), "VASK") == 0)
            SetCurrentAlgoTypeText("VASKF");
        // Zero ends the work here; any other result goes on to the general rows taken from the
        // order's own fields.
        if (AddAlgoStrategyRows(m_pszTagText) == 0) return;
    }
    char sz[CONFIRM_TEXT];
    const char* pszStrategy = strcmp(n.pszStrategy, "MC") == 0 ? "MKT Call" : n.pszStrategy;
    InsertRowAfter(m_nRouteRow, "Strategy: ", pszStrategy, CONFIRM_ROW_ORDER | CONFIRM_ROW_STRATEGY, -1, -1);
    // Times are hour and minute in one number, so 945 reads 09:45; anything below 1 reads N/A.
    if (n.nStartTime < 1) Copy(sz, sizeof sz, "N/A");
    else snprintf(sz, sizeof sz, "%02ld:%02ld", (long)(n.nStartTime / 100), (long)(n.nStartTime % 100));
    AddRow("Start Time: ", sz, CONFIRM_ROW_ALGO, -1, -1);
    if (n.nExpTime > 0) {
        // A value below 930 is taken as a duration and printed as it is, such as 45; from 930 up
        // it is a clock time, so 1600 reads 16:00.
        if (n.nExpTime < 930) {
            snprintf(sz, sizeof sz, "%d", n.nExpTime);
            AddRow("Duration: ", sz, CONFIRM_ROW_ALGO, -1, -1);
        } else {
            snprintf(sz, sizeof sz, "%02ld:%02ld", (long)(n.nExpTime / 100), (long)(n.nExpTime % 100));
            AddRow("End Time: ", sz, CONFIRM_ROW_ALGO, -1, -1);
        }
    }
    if (n.pszMode && *n.pszMode) {
        const char* pszMode = n.pszMode;
        // Only a lone A, N or P is turned into an urgency name, with P as 0, N as 1 and A as 2;
        // longer text is shown unchanged.
        if (!pszMode[1] && (pszMode[0] == 'A' || pszMode[0] == 'N' || pszMode[0] == 'P'))
            pszMode = GetUrgencyName(pszMode[0] == 'P' ? 0 : pszMode[0] == 'N' ? 1 : 2);
        AddRow("Mode: ", pszMode, CONFIRM_ROW_ALGO, -1, -1);
    }
    if (n.nRateLimit > 0) {
        snprintf(sz, sizeof sz, "%d", n.nRateLimit);
        AddRow("%Volume: ", sz, CONFIRM_ROW_ALGO, -1, -1);
    }
}
