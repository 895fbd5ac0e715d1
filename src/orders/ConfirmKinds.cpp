// The new-order kinds of the confirmation window: each kind's rows, the algorithm parameter rows
// and the leg rows of strategies and spreads.
#include "orders/ConfirmKinds.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "StrategyRec.h"
#include "batch/PairsOrder.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2Ticket.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "links/Kdf.h"
#include "options/SpreadTicketOld.h"
#include "options/ZedadiDivir.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/TagOrderMsg.h"
#include "orders/TradeRecords.h"
#include "WinTbl.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// Copies at most nMax characters and at most cch - 1, then always writes the terminator; a null
// source gives an empty string. With cch 40 and nMax 39 both limits agree. cch must be at least 1,
// because cch - 1 is unsigned and would wrap at 0.
void CopyText(char* pszDst, size_t cch, const char* pszSrc, size_t nMax = (size_t)-1)
{
    const char* p = pszSrc ? pszSrc : "";
    size_t n = strlen(p);
    if (n > nMax)
        n = nMax;
    if (n > cch - 1)
        n = cch - 1;
    memcpy(pszDst, p, n);
    pszDst[n] = 0;
}

// A case-sensitive substring test, not a key comparison: "Route" also matches a longer key that
// contains it, so a new parameter name holding one of the tested words is caught by the same
// filters.
bool Contains(const std::string& s, const char* pszPart) { return s.find(pszPart) != std::string::npos; }

// The shares field is the order quantity on these installation types, the display quantity on
// the others (as the send path assigns them).
bool SharesFieldIsOrderQuantity(int nInstall)
{
    switch (nInstall) {
    case 1: case 3: case 6: case 99: case 120: case 125: case 137: case 140:
        return true;
    default:
        return false;
    }
}

// A key as a caption: lower case with its first letter upper case; the two time keys renamed.
std::string KeyCaption(const std::string& key, bool bDuration)
{
    // The whole key is folded to lower case before the first letter is raised, so EFFTIME and
    // EffTime both become "Efftime" and match the renames below. The casts to unsigned char are
    // needed because tolower and toupper are undefined for negative char values.
    std::string s = key;
    for (char& c : s)
        c = (char)tolower((unsigned char)c);
    if (!s.empty())
        s[0] = (char)toupper((unsigned char)s[0]);
    // bDuration matters for this one key only: "EXPTIME" reads "Duration: " when a duration mark
    // came before it in the text and "End Time: " otherwise.
    if (s == "Efftime")
        s = "Start Time";
    else if (s == "Exptime")
        s = bDuration ? "Duration" : "End Time";
    return s + ": ";
}

// A layout caption as a row caption: ended by ": ".
std::string RowCaption(const char* pszCaption)
{
    // Removes the trailing spaces, then one colon, and appends the standard ending, so "Price",
    // "Price:" and "Price:  " all give "Price: ". Callers compare the result with literals such as
    // "Strategy: ", which works only with this exact ending.
    std::string s = pszCaption;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (!s.empty() && s.back() == ':')
        s.pop_back();
    return s + ": ";
}

void FormatQuantity(long long n, char* pszOut)
{
    // The separators are inserted in place, so the caller's buffer must have room for the grouped
    // text and not just the digits: 1500000 grows from 7 to 9 characters as 1,500,000.
    snprintf(pszOut, 32, "%lld", n);
    InsertThousandsSeparators(pszOut);
}

// The price display code of a symbol (1024 when it is not in the quote table).
// A price in the symbol's display format; 1024 (four places) for a symbol the table does not hold.
// A symbol whose format is not known yet (0, which would print whole dollars and confirm a 10.25
// limit as "10") gets four places with the zeros past the cents dropped.
void FormatSymbolPrice(char* pszOut, float fValue, int nIndex)
{
    // An index of 0, which IsKnownSymbol stores for a failed lookup, ends here, so callers may
    // pass that index on without testing it first.
    if (nIndex < 1 || !IsSymbolIndex(nIndex)) {
        WtFormatNumber(pszOut, fValue, 1024);
        return;
    }
    if (uint32_t uFormat = SymbolPriceFormat(nIndex))
        WtFormatNumber(pszOut, fValue, (int)uFormat);
    else
        WtFormatFloat(pszOut, fValue, 1024);
}

bool IsKnownSymbol(const char* pszSymbol, int* pnIndex)
{
    // Looks up a local copy of at most 63 characters; an empty symbol gives index 0 without a
    // lookup. The index is stored even when the answer is false, so a caller that ignores the
    // result still has a defined value to pass to FormatSymbolPrice.
    char sz[64];
    CopyText(sz, sizeof sz, pszSymbol);
    int n = sz[0] ? LookupSymbolIndex(sz, 0) : 0;
    if (pnIndex)
        *pnIndex = n;
    return n > 0;
}

// The window's icon from the program's resources (a name, or a number through MAKEINTRESOURCE).
void SetWindowIcon(HWND hWnd, const char* pszIcon)
{
    // Icons from LoadIcon are shared resources, so nobody has to destroy them. Without a window
    // the call does nothing.
    if (hWnd)
        SendMessageA(hWnd, WM_SETICON, ICON_BIG, (LPARAM)LoadIconA(GetModuleHandleA(nullptr), pszIcon));
}

} // namespace

// ---- CConfirmKindDlg ----

CConfirmKindDlg::CConfirmKindDlg(HWND hParent) : CConfirmDlg(hParent) {}

void CConfirmKindDlg::AddDateTimeRows()
{
    char sz[CONFIRM_TEXT];
    FormatConfirmDate(sz);
    AddRow("Date: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    FormatConfirmTime(sz);
    AddRow("Time: ", sz, CONFIRM_ROW_ORDER, -1, -1);
}

// Adds the side row and hands back two things the caller needs later: the side words in pszSide
// for the "Side: " row, and the row colour, which CreateListItems reuses for the price and side
// rows so that all three agree.
int CConfirmKindDlg::FormatSideText(const char* pszSymbol, const char* pszCaption, int nAction, long long nQuantity,
                                    char* pszSide)
{
    char szValue[CONFIRM_TEXT];
    int nColor = FormatSideValue(pszSymbol, m_bOption, nAction, nQuantity, szValue, pszSide);
    AddRow(pszCaption, szValue, CONFIRM_ROW_ORDER, nColor, -1);
    return nColor;
}

// Returns the version as whole tenths so that the callers can compare integers: "3.6" becomes 36.
// Adding 0.5 before floor matters because 3.6 * 10 need not be exactly 36 in binary. A text
// without a _VERSION value falls back to the global version times ten.
int CConfirmKindDlg::AlgoVersionTenths(const char* pszText)
{
    char szVersion[32] = "";
    if (pszText && GetTagValue(pszText, '|', "_VERSION", szVersion, '=', (int)sizeof szVersion) > 0 && szVersion[0])
        return (int)floor(atof(szVersion) * 10.0 + 0.5);
    return g_nAlgoVersion * 10;
}

// Walks the "key=value|key=value" text once and adds a row for each parameter worth showing.
// Returns 0 when the walk reached the end or the text is null, and 2 when a parameter of a version
// below 4.0 has no display text; then *pnStop is the offset of that item and the rows added so far
// stay. On a return of 0 *pnStop is not written.
int CConfirmKindDlg::AddAlgoStrategyRows(const char* pszText, size_t* pnStop)
{
    if (!pszText)
        return 0;
    const bool bExtended = strstr(pszText, "EXT_ORDER") != nullptr;
    const bool bSpindrel = strstr(m_szSectionHeader, "SPINDREL") != nullptr;
    const int nVersion = AlgoVersionTenths(pszText);
    bool bDuration = false;
    const std::string text = pszText;
    size_t nPos = 0;
    while (nPos < text.size()) {
        // Kept because nPos moves past the item at once, while a caller that resumes after a
        // failure needs the offset where the item begins.
        const size_t nItem = nPos;
        size_t nBar = text.find('|', nPos);
        // The item is cut to 124 characters, but the next position comes from the bar in the full
        // text, so a long value loses its tail without disturbing the items after it.
        std::string item = text.substr(nPos, nBar == std::string::npos ? std::string::npos : nBar - nPos).substr(0, 124);
        nPos = nBar == std::string::npos ? text.size() : nBar + 1;
        size_t nEq = item.find('=');
        if (nEq == std::string::npos)
            continue;
        std::string key = item.substr(0, nEq), value = item.substr(nEq + 1);
        // Keys that start with '_' or '$' carry control data such as _VERSION and get no row.
        if (key.empty() || key[0] == '_' || key[0] == '$')
            continue;
        if (Contains(key, "Route") || Contains(key, "STARTTIME") || Contains(key, "ENDTIME"))
            continue;
        // A duration key is a mark, not a row: with "DURATION=1" a later EXPTIME is captioned
        // "Duration: ". The walk is a single pass, so the mark has effect only on items that
        // follow it.
        if (Contains(key, "DURATION")) {
            bDuration = value == "1";
            continue;
        }
        // A value of "0" counts as not set and is left out, except for the keys named here, where
        // zero is shown. For a MODE key, for example, 0 is a real choice with its own urgency
        // name.
        if (value == "0" && !Contains(key, "MODE") && !Contains(key, "URGENCY") && !Contains(key, "6408") &&
            !Contains(key, "STYLE") && !Contains(key, "6470"))
            continue;

        char szDisplay[256] = "", szCaption[128] = "";
        // Below version 4.0 the caption is made from the key itself; from 4.0 on the caption comes
        // from the layout, with the raw key as the fallback.
        if (nVersion < 40) {
            std::string caption = KeyCaption(key, bDuration);
            std::string shown;
            if (caption == "Mode: ") {
                shown = GetUrgencyName(atoi(value.c_str()));
            } else {
                if (DlxValueDisplayText(key.c_str(), value.c_str(), szDisplay, (int)sizeof szDisplay, nullptr, 0,
                                        false) != 1) {
                    // Rows already added are kept. The offset lets COrderConfirmDlg::AddAlgoRows
                    // continue with the plain walk at this very item, so it is shown once, in its
                    // raw form.
                    if (pnStop)
                        *pnStop = nItem;
                    return 2;
                }
                shown = szDisplay;
                // Puts a colon into a clock time that lacks one and drops the seconds: "0930"
                // becomes "09:30", and "093015" first becomes "09:3015" and is then cut to
                // "09:30". A text with a colon already at index 2 fails the digit test and is left
                // alone. A "Duration: " value is not touched.
                bool bTime = caption == "Start Time: " || caption == "End Time: ";
                if (bTime && shown.size() >= 3 && shown[2] >= '0' && shown[2] <= '5')
                    shown = (shown.substr(0, 2) + ":" + shown.substr(2)).substr(0, 5);
            }
            AddRow(caption.c_str(), shown.c_str(), CONFIRM_ROW_ALGO, -1, -1);
            continue;
        }

        // From version 4.0 on a parameter without display text does not end the walk; it falls
        // through to the raw caption and value below.
        if (DlxValueDisplayText(key.c_str(), value.c_str(), szDisplay, (int)sizeof szDisplay, szCaption,
                                (int)sizeof szCaption, false) == 1) {
            std::string caption = RowCaption(szCaption[0] ? szCaption : key.c_str());
            // The strategy belongs under the route in the order table and not among the algo rows.
            // This uses m_nRouteRow, so CreateListItems has to add the route row before it calls
            // AddAlgoRows.
            if (caption == "Strategy: ")
                InsertRowAfter(m_nRouteRow, caption.c_str(), szDisplay, CONFIRM_ROW_ORDER | CONFIRM_ROW_STRATEGY, -1,
                               -1);
            else
                AddRow(caption.c_str(), szDisplay, CONFIRM_ROW_ALGO, -1, -1);
            continue;
        }
        // Captions are compared with their ": " ending from here on, so each test matches a whole
        // key: "Price: " does not match a key such as LIMITPrice.
        std::string caption = (key == "LABEL" ? std::string("Strategy Name") : key) + ": ";
        int nFlags = CONFIRM_ROW_ALGO;
        // Gives raw keys readable names. TRIGGERQTY also gets the thousands flag, so 5000 is shown
        // as 5,000. The last three renames apply only when the text contains EXT_ORDER, where
        // price, open/close and market values are shown as those of the contra side.
        if (caption == "12055: ")
            caption = "Destinations: ";
        else if (caption == "TRIGGERQTY: ")
            caption = "MinTrigger: ", nFlags |= CONFIRM_ROW_THOUSANDS;
        else if (caption == "ContraAccount: ")
            caption = "Contra Account: ";
        else if (bExtended && caption == "Price: ")
            caption = "Contra Price: ";
        else if (bExtended && caption == "OpenClose: ")
            caption = "Contra OpenClose: ";
        else if (bExtended && caption == "Mkt: ")
            caption = "Contra Mkt: ";
        // A raw STRATEGY value gets no row here, since the strategy row is filled from LABEL
        // below. Destinations are left out for the layouts whose section header contains SPINDREL.
        if (caption == "STRATEGY: " || (caption == "Destinations: " && bSpindrel))
            continue;
        // The LABEL value becomes the strategy row under the route, captioned with the route's own
        // strategy caption when there is one.
        if (caption == "Strategy Name: ") {
            InsertRowAfter(m_nRouteRow, m_szStrategyCaption[0] ? m_szStrategyCaption : "Strategy: ", value.c_str(),
                           CONFIRM_ROW_ORDER | CONFIRM_ROW_STRATEGY, -1, -1);
            continue;
        }
        AddRow(caption.c_str(), value.c_str(), nFlags, -1, -1);
    }
    return 0;
}

// Shows a signed difference. The sign is written apart from the grouped magnitude: -1500 with the
// suffix ", minus any current fills" reads "-1,500, minus any current fills" in the sell colour.
// Zero reads "Unchanged" in the default colour, without the suffix.
void CConfirmKindDlg::AddChangeRow(const char* pszCaption, long long nChange, const char* pszSuffix)
{
    if (nChange == 0) {
        AddRow(pszCaption, "Unchanged", CONFIRM_ROW_ORDER, CONFIRM_COLOR_DEFAULT, -1);
        return;
    }
    char szQty[kMaxGroupedNumber + 1], sz[CONFIRM_TEXT];
    FormatQuantity(nChange < 0 ? -nChange : nChange, szQty);
    snprintf(sz, sizeof sz, "%s%s%s", nChange > 0 ? "+" : "-", szQty, pszSuffix ? pszSuffix : "");
    AddRow(pszCaption, sz, CONFIRM_ROW_ORDER, nChange > 0 ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
}

// Builds one leg's text and adds its row, returning the row number, or -1 without a row when the
// leg does not exist or its symbol is not in the quote table. The row number is also stored in the
// new or earlier leg array, which the base class's leg ordering works from, so bNewSide must match
// the side being listed.
int CConfirmKindDlg::FormatLegRow(const StrategyRec* pStrategy, int nLeg, bool bSingleLeg, bool bAutoHedge,
                                  bool bNewSide, long long nEarlierQty, const char* pszSingle, const char* pszLegWord)
{
    if (!pStrategy || !pStrategy->legs || nLeg < 0 || nLeg >= pStrategy->legCount)
        return -1;
    const StrategyLeg& leg = pStrategy->legs[nLeg];
    int nIndex = 0;
    if (!IsKnownSymbol(leg.Symbol, &nIndex))
        return -1;
    char szCode[33];
    CopyText(szCode, sizeof szCode, leg.Side);
    const char* pszSide = szCode;
    // Only the four two-letter open/close codes are spelled out; any other code is shown as it
    // stands.
    if (strcmp(szCode, "BO") == 0)
        pszSide = "Buy to Open";
    else if (strcmp(szCode, "BC") == 0)
        pszSide = "Buy to Close";
    else if (strcmp(szCode, "SO") == 0)
        pszSide = "Sell to Open";
    else if (strcmp(szCode, "SC") == 0)
        pszSide = "Sell to Close";
    // The colour depends on the code's first letter alone: B or C takes the buy colour, everything
    // else, an empty code included, the sell colour.
    const int nColor = szCode[0] == 'B' || szCode[0] == 'C' ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL;
    char szQty[kMaxGroupedNumber + 1];
    // A positive nEarlierQty is a count of whole strategies, so it is multiplied by the leg's
    // ratio: 10 strategies at ratio 2 show 20. With 0 the leg's own amount is shown. The product
    // is formed in 64 bits so that a large quantity cannot overflow an int.
    FormatQuantity(nEarlierQty > 0 ? nEarlierQty * (long long)leg.Ratio : (long long)leg.Amount, szQty);
    const int nKind = StrategyLegKind(leg);
    const char* pszType = nKind == STRATEGY_LEG_CALL  ? "Call"
                          : nKind == STRATEGY_LEG_PUT ? "Put"
                          : nKind == STRATEGY_LEG_CASH ? "Cash"
                                                      : "";
    char szSymbol[33], szRoot[33];
    CopyText(szSymbol, sizeof szSymbol, leg.Symbol);
    // A leg without a root of its own is shown under the strategy's underlying symbol.
    CopyText(szRoot, sizeof szRoot, leg.Root[0] ? leg.Root : GetStrategyUnderlying(pStrategy));
    char szValue[CONFIRM_TEXT];
    // A cash leg has no strike or expiry. Under auto-hedging the quantity is left out of its text
    // as well.
    if (nKind == STRATEGY_LEG_CASH) {
        if (bAutoHedge)
            snprintf(szValue, sizeof szValue, "%s: Auto-hedging Amount of %s %s", pszSide, szSymbol, pszType);
        else
            snprintf(szValue, sizeof szValue, "%s: %s %s %s", pszSide, szQty, szSymbol, pszType);
    } else {
        char szStrike[32], szDesc[64] = "";
        FormatStrikeText(leg.Strike, szStrike);
        ConfirmOptionFacts facts;
        if (ReadConfirmOptionFacts(nIndex, &facts) && facts.szDescription[0])
            snprintf(szDesc, sizeof szDesc, "(%s)", facts.szDescription);
        // The expiry is one number of the form yyyymmdd: 20250117 gives month 1 from n / 100 %
        // 100, day 17 from n % 100 and year 2025 from n / 10000.
        const int nExp = leg.ExpDate;
        snprintf(szValue, sizeof szValue, "%s: %s %s %s %d, %d $%s %s %s", pszSide, szQty, szRoot,
                 ConfirmMonthName(nExp / 100 % 100), nExp % 100, nExp / 10000, szStrike, pszType, szDesc);
        // The type and the description may be empty, which leaves the blanks of the format at the
        // end of the text; they are removed here.
        size_t n = strlen(szValue);
        while (n && szValue[n - 1] == ' ')
            szValue[--n] = 0;
    }
    char szCaption[32];
    // nLeg counts from 0 while the caption counts from 1, so leg 0 reads "Leg 1: ". A single-leg
    // order has no number in its caption.
    if (bSingleLeg)
        CopyText(szCaption, sizeof szCaption, pszSingle ? pszSingle : "Order: ");
    else
        snprintf(szCaption, sizeof szCaption, "%s %d: ", pszLegWord ? pszLegWord : "Leg", nLeg + 1);
    int nRow = AddRow(szCaption, szValue, CONFIRM_ROW_ORDER, nColor, -1);
    // The leg arrays hold five entries. A leg past the fifth still gets its row but is not
    // recorded for the leg ordering.
    if (nLeg < 5)
        (bNewSide ? m_aNewLegRows : m_aPrevLegRows)[nLeg] = nRow;
    return nRow;
}

// Returns the row number, or -1 for a missing order or a leg beyond the order's count or the fixed
// maximum. Unlike FormatLegRow it does not store the row; the caller puts it into m_aNewLegRows.
int CConfirmKindDlg::FormatSpreadLegRow(const ZedadiDivirData* pOrder, int nLeg)
{
    if (!pOrder || nLeg < 0 || nLeg >= pOrder->Order.NumLegs || nLeg >= SPREAD_MAX_LEGS)
        return -1;
    char szCaption[CONFIRM_TEXT], szValue[CONFIRM_TEXT];
    bool bTooLarge = false;
    FormatSpreadLegValue(pOrder, nLeg, szCaption, szValue, &bTooLarge);
    // The message only informs: the row is added afterwards all the same. It belongs to the
    // confirmation window if that exists already, otherwise to the parent.
    if (bTooLarge)
        ShowMessageBox(m_hWnd ? m_hWnd : m_hParent, "Your Quantity and Ratio(s) are too large to process correctly",
                       "Data Error", MB_OK | MB_ICONERROR);
    const bool bBuy = SpreadActionBuys(pOrder->Order.legs[nLeg].Action);
    return AddRow(szCaption, szValue, CONFIRM_ROW_ORDER, bBuy ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
}

// ---- COrderConfirmDlg ----

COrderConfirmDlg::COrderConfirmDlg(HWND hParent, tdOrderFormRec* pForm, tdOrderExtRec* pExt, int nSymbolIndex)
    : CConfirmKindDlg(hParent)
{
    m_pOrderForm = pForm;
    m_pOrderExt = pExt;
    m_nSymbolIndex = nSymbolIndex;
    CopyText(m_szTitle, sizeof m_szTitle, "Order Confirmation");
    char szSymbol[24] = "";
    if (pForm)
        CopyText(szSymbol, sizeof szSymbol, pForm->szSymbol, sizeof pForm->szSymbol);
    // An option symbol ends in '#' and has at least one character before it, so a lone "#" is
    // treated as a stock.
    size_t n = strlen(szSymbol);
    m_bOption = n >= 2 && szSymbol[n - 1] == '#';
    // The section header selects the saved layout. For a symbol that is not in the quote table it
    // stays as the base constructor left it.
    if (nSymbolIndex > 0)
        CopyText(m_szSectionHeader, sizeof m_szSectionHeader, m_bOption ? "[ORDERS_OPTION]\r\n" : "[ORDERS_EQUITY]\r\n");
    m_nWidth = m_bOption ? 480 : 320;
    m_nHeight = 394;

    // An option is described by its underlying's company name: the root from the option's facts is
    // looked up, and only if that succeeds does its index replace the option's own. Otherwise the
    // name is read with the order's symbol index.
    int nNameIndex = nSymbolIndex;
    ConfirmOptionFacts facts;
    int nUnderlying = 0;
    if (m_bOption && nSymbolIndex > 0 && ReadConfirmOptionFacts(nSymbolIndex, &facts) &&
        IsKnownSymbol(facts.szRoot, &nUnderlying))
        nNameIndex = nUnderlying;
    CopyText(m_szDetailedName, sizeof m_szDetailedName, ConfirmCompanyName(nNameIndex), 39);

    // The label is kept because FormatPriceText words the price differently for "Delta Adjusted".
    if (pExt && pExt->pszAlgoText) {
        char szLabel[64] = "";
        if (GetTagValue(pExt->pszAlgoText, '|', "LABEL", szLabel, '=', (int)sizeof szLabel) > 0)
            CopyText(m_szLabel, sizeof m_szLabel, szLabel, 31);
    }
    if (pForm) {
        CopyText(m_szRoute, sizeof m_szRoute, pForm->szRoute, 19);
        // An account set for trade-in on the parent window takes precedence over the form's
        // account, but only in m_szRouteAccount. The "Account: " row still shows the account of
        // the form.
        char szTradeIn[16] = "";
        if (hParent && GetTradeInAccount(hParent, szTradeIn) && szTradeIn[0])
            CopyText(m_szRouteAccount, sizeof m_szRouteAccount, szTradeIn, 15);
        else
            CopyText(m_szRouteAccount, sizeof m_szRouteAccount, pForm->szAccount, 15);
    }
}

void COrderConfirmDlg::SetIcon()
{
    SetWindowIcon(m_hWnd, "IDI_LVLIIB");
}

void COrderConfirmDlg::SetPriceOverride(const char* pszText)
{
    // Has to be called before the rows are created, since FormatPriceText reads the text at that
    // time. Null or an empty text turns the override off, and a market order shows MKT in spite of
    // it.
    CopyText(m_szPriceOverride, sizeof m_szPriceOverride, pszText, 127);
}

// Chooses the price in a fixed order: MKT for a market order, then the override text, then the
// form's dollar and fraction integers, then its float price. For an option the debit or credit
// word follows from nColor, the colour FormatSideText returned, so the side row must be built
// first.
void COrderConfirmDlg::FormatPriceText(int nColor, const char* pszType, char* pszOut)
{
    const tdOrderFormRec* f = m_pOrderForm;
    char szPrice[CONFIRM_TEXT] = "";
    // The test is for "Mkt" anywhere in the type text, so "Peg-Mkt" shows MKT too.
    if (strstr(pszType, "Mkt") || f->bOrderType == ORDER_TYPE_MKT) {
        CopyText(szPrice, sizeof szPrice, "MKT");
    } else if (m_szPriceOverride[0]) {
        CopyText(szPrice, sizeof szPrice, m_szPriceOverride);
    } else {
        long nDollars = f->anTailInt[0], nFraction = f->anTailInt[1];
        char szFraction[32] = "";
        // A negative fraction marks a negative price, which is how a price between -1 and 0 keeps
        // its sign when the dollar part is 0. The sign is printed by the format, hence labs on the
        // dollars. The fraction is widened to 64 bits before it is negated, because the smallest
        // long has no positive counterpart.
        if (nFraction < 0) {
            FormatPriceFraction((unsigned)-(long long)nFraction, szFraction);
            snprintf(szPrice, sizeof szPrice, "-$%ld.%s", labs(nDollars), szFraction);
        } else if (nDollars != 0 || nFraction != 0) {
            FormatPriceFraction((unsigned)nFraction, szFraction);
            snprintf(szPrice, sizeof szPrice, nDollars < 0 ? "-$%ld.%s" : "$%ld.%s", labs(nDollars), szFraction);
        } else {
            // Both integers zero means that the price was not given in that form, so the float
            // price is used.
            char sz[64] = "";
            FormatSymbolPrice(sz, f->fPrice, m_nSymbolIndex);
            CopyText(szPrice, sizeof szPrice, sz[0] ? sz : "$0.00");
        }
    }
    if (!m_bOption) {
        CopyText(pszOut, CONFIRM_TEXT, szPrice);
        return;
    }
    const char* pszSide = nColor == CONFIRM_COLOR_BUY ? "Debit" : "Credit";
    if (strcmp(m_szLabel, "Delta Adjusted") == 0)
        snprintf(pszOut, CONFIRM_TEXT, "%s (%s) %s", szPrice, pszSide, "Starting Option Price");
    else
        snprintf(pszOut, CONFIRM_TEXT, "%s (%s)", szPrice, pszSide);
}

// Adds the rows in their default order. Some steps depend on earlier ones: the route row before
// AddAlgoRows, which inserts the strategy below it, the side row before the price, which takes its
// colour, and the type text before the price and the late rows, which test it. Without a form no
// rows are added.
void COrderConfirmDlg::CreateListItems()
{
    const tdOrderFormRec* f = m_pOrderForm;
    if (!f)
        return;
    char sz[CONFIRM_TEXT];
    // Quantities as the send path assigns them.
    int nOrderQty = f->nShares, nDisplayQty = f->nShares2;
    // The two share fields swap their meaning with the installation type. If the order quantity
    // then comes out as 0, the display quantity stands in: fields of 500 and 0 on a type outside
    // the list give an order quantity of 0, which becomes 500.
    if (!SharesFieldIsOrderQuantity(g_Host.nInstallType))
        nOrderQty = f->nShares2, nDisplayQty = f->nShares;
    if (nOrderQty == 0)
        nOrderQty = nDisplayQty;
    char szAccount[17];
    CopyText(szAccount, sizeof szAccount, f->szAccount, sizeof f->szAccount);
    // The marked-buy action is held in a local variable and only changes the text shown; the form
    // itself is not modified.
    int nAction = f->bAction;
    if (nAction == ACTION_BUY && f->bAccountType == ACCT_TYPE_SHORT && AccountAllowsShort(szAccount))
        nAction = ACTION_BUY_MARKED;

    CopyText(sz, sizeof sz, f->szUser, sizeof f->szUser);
    AddRow("User: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    AddDateTimeRows();
    AddRow("Account: ", szAccount, CONFIRM_ROW_ORDER, -1, -1);
    static const char* const kAccountTypes[] = {"Margin", "Cash", "Short"};
    AddRow("Account Type: ", f->bAccountType <= 2 ? kAccountTypes[f->bAccountType] : "Unknown", CONFIRM_ROW_ORDER,
           -1, -1);
    AddRow("Detailed Name: ", m_szDetailedName, CONFIRM_ROW_ORDER, -1, -1);
    CopyText(sz, sizeof sz, f->szRoute, sizeof f->szRoute);
    // The row number is kept for InsertRowAfter, which puts the strategy row directly below the
    // route.
    m_nRouteRow = AddRow("Route: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    char szSymbol[24];
    CopyText(szSymbol, sizeof szSymbol, f->szSymbol, sizeof f->szSymbol);
    AddRow("Symbol: ", szSymbol, CONFIRM_ROW_ORDER, -1, -1);
    if (nDisplayQty == 0)
        AddRow("Display Qty: ", "Full", CONFIRM_ROW_ORDER, -1, -1);
    else {
        snprintf(sz, sizeof sz, "%d", nDisplayQty);
        AddRow("Display Qty: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    }
    // A row with neither caption nor value is a spacer.
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    char szSide[32] = "";
    const int nColor = FormatSideText(szSymbol, "Order: ", nAction, nOrderQty, szSide);
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    char szType[CONFIRM_TEXT];
    // szType is more than a row text: below it decides whether the price reads MKT, how the stop
    // price is captioned and which offset rows appear.
    FormatOrderTypeTextEx(f, szType);
    AddRow("Type: ", szType, CONFIRM_ROW_ORDER, -1, -1);
    FormatPriceText(nColor, szType, sz);
    AddRow("Price: ", sz, CONFIRM_ROW_ORDER, nColor, -1);
    AddRow("Side: ", szSide, CONFIRM_ROW_ORDER, nColor, -1);
    snprintf(sz, sizeof sz, "%d", nOrderQty);
    AddRow("Quantity: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    FormatTifText(f, sz);
    AddRow("TimeInForce: ", sz, CONFIRM_ROW_ORDER, -1, -1);

    // The late rows: always shown after the main rows.
    auto late = [this](const char* pszCaption, const char* pszValue) {
        // Only rows that were really added are recorded; a -1 in m_lateRows would not name a row.
        int nRow = AddRow(pszCaption, pszValue, CONFIRM_ROW_ORDER, -1, -1);
        if (nRow >= 0)
            m_lateRows.push_back(nRow);
    };
    char szPref[9];
    CopyText(szPref, sizeof szPref, f->szPref, sizeof f->szPref);
    if (szPref[0])
        late("PrefMM: ", szPref);
    // Without a quote table entry there is no display format to ask for, so the stop price gets
    // two decimals. Zero means no stop price and no row.
    if (f->fStopPrice != 0) {
        if (m_nSymbolIndex < 1)
            snprintf(sz, sizeof sz, "%.2f", f->fStopPrice);
        else {
            char szNum[64] = "";
            FormatSymbolPrice(szNum, f->fStopPrice, m_nSymbolIndex);
            CopyText(sz, sizeof sz, szNum);
        }
        late(FormatAuxPriceCaption(szType), sz);
    }
    const std::string type = szType;
    // The offset is stored with 20 added: 20.05 is an offset of 0.05 and reads "0.050", while
    // exactly 20 is no offset and gets no row. Bit 0x40 of the route flags makes it negative.
    // "Disc-Lmt" below uses the same bias, without the sign bit.
    if ((type == "Peg-Prime" || type == "Peg-Mid" || type == "Peg-Win" || type == "Peg-Mkt" || type == "Peg-Best") &&
        f->fOffset > 20.0f) {
        double d = f->fOffset - 20.0;
        snprintf(sz, sizeof sz, "%.3f", (f->bRouteFlags & 0x40) ? -d : d);
        late("Peg Diff: ", sz);
    }
    if (type == "Disc-Lmt" && f->fOffset > 20.0f) {
        snprintf(sz, sizeof sz, "%.3f", f->fOffset - 20.0);
        late("Disc Amt: ", sz);
    }
    float fDispDiff;
    // The integer field holds the bit pattern of a float. memcpy reads it as one without breaking
    // the aliasing rules; a cast of the value would convert the number instead. A pattern that is
    // not a number fails the > 0 test and adds no row.
    memcpy(&fDispDiff, &f->nOptionInt, sizeof fDispDiff);
    if (fDispDiff > 0) {
        snprintf(sz, sizeof sz, "%0.3f", fDispDiff);
        late("Disp Diff: ", sz);
    }
    AddAlgoRows();
}

// The algorithm text wins over the older strategy code, which is used only when the text is
// missing or empty. For texts below version 3.6 the layout walk is skipped, nStop stays 0 and the
// plain walk shows the text from its beginning.
void COrderConfirmDlg::AddAlgoRows()
{
    const tdOrderExtRec* e = m_pOrderExt;
    if (!e)
        return;
    if (e->pszAlgoText && e->pszAlgoText[0]) {
        ReadAlgoTypeVersion(e->pszAlgoText);
        // A parameter the layout cannot explain ends the layout's rows; the plain walk shows the
        // rest, so no parameter is shown twice.
        size_t nStop = 0;
        if (AlgoVersionTenths(e->pszAlgoText) >= 36 && AddAlgoStrategyRows(e->pszAlgoText, &nStop) == 0)
            return;
        AddPlainAlgoRows(e->pszAlgoText, nStop);
        return;
    }
    if (e->bStrategy)
        AddOlderStrategyRows();
}

// The fallback walk, which needs no layout: captions come from the keys and values are shown
// mostly as they stand. nFrom must be the start of an item, or 0 for the whole text.
void COrderConfirmDlg::AddPlainAlgoRows(const char* pszText, size_t nFrom)
{
    // The items before nFrom were shown already; a duration mark among them still holds.
    bool bDuration = false;
    std::string rest = std::string(pszText).substr(0, nFrom);
    while (!rest.empty()) {
        size_t nBar = rest.find('|');
        std::string pair = rest.substr(0, nBar);
        // When no bar is left the whole remainder is erased, which is what ends the loop.
        rest.erase(0, nBar == std::string::npos ? rest.size() : nBar + 1);
        size_t nEq = pair.find('=');
        if (nEq != std::string::npos && Contains(pair.substr(0, nEq), "DURATION") && pair.substr(nEq + 1) == "1")
            bDuration = true;
    }
    rest = pszText + nFrom;
    while (!rest.empty()) {
        size_t nBar = rest.find('|');
        std::string pair = rest.substr(0, nBar);
        rest.erase(0, nBar == std::string::npos ? rest.size() : nBar + 1);
        size_t nEq = pair.find('=');
        // An item without '=' ends this walk, whereas AddAlgoStrategyRows steps over it.
        if (nEq == std::string::npos)
            break;
        std::string key = pair.substr(0, nEq), value = pair.substr(nEq + 1);
        if (!key.empty() && key[0] == '_')
            continue;
        if (Contains(key, "Route") || Contains(key, "STARTTIME") || Contains(key, "ENDTIME"))
            continue;
        if (Contains(key, "DURATION")) {
            if (value == "1")
                bDuration = true;
            continue;
        }
        // Here only keys containing MODE are shown with the value 0; the layout walk has a longer
        // list of exceptions.
        if (value == "0" && !Contains(key, "MODE"))
            continue;
        std::string caption = KeyCaption(key, bDuration);
        if (caption == "Strategy: ") {
            value = GetAlgoStrategyName(atoi(value.c_str()));
        } else if (caption == "Mode: ") {
            // The mode of the order's extension record takes precedence over the one in the text:
            // normal gives code 1, passive 0 and aggressive 2. With "MODE=0" and a normal record
            // the name of code 1 is shown. The text's number counts only when the record holds
            // none of the three.
            int nMode = m_pOrderExt->bMode;
            int nCode = nMode == ALGO_MODE_NORMAL ? 1 : nMode == ALGO_MODE_PASSIVE ? 0
                      : nMode == ALGO_MODE_AGGRESSIVE ? 2 : atoi(value.c_str());
            value = GetUrgencyName(nCode);
        }
        AddRow(caption.c_str(), value.c_str(), CONFIRM_ROW_ALGO, -1, -1);
    }
}

// Builds the rows from the extension record's separate fields, for orders that carry a strategy
// code but no algorithm text. It expects both the form and the extension record to be present; its
// caller has returned already if the extension is null.
void COrderConfirmDlg::AddOlderStrategyRows()
{
    const tdOrderExtRec* e = m_pOrderExt;
    const tdOrderFormRec* f = m_pOrderForm;
    char sz[CONFIRM_TEXT];
    // The name lookup takes a whole trade record, so a zeroed one is passed with only the strategy
    // code filled in.
    tdBigTradeRec rec;
    memset(&rec, 0, sizeof rec);
    rec.bStrategy = e->bStrategy;
    GetAlgoStrategyText(&rec, sz, (int)sizeof sz, nullptr);
    if (strcmp(sz, "MC") == 0)
        CopyText(sz, sizeof sz, "MKT Call");
    InsertRowAfter(m_nRouteRow, "Strategy: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_STRATEGY, -1, -1);

    // Times are hhmm numbers: 930 gives 9 and 30, shown as "09:30". The starts-now bit is tested
    // before the field, so a stored start time is ignored when the bit is set.
    if (e->bOptionBits & ORDER_EXT_OPT_STARTS_NOW)
        CopyText(sz, sizeof sz, "Now");
    else if (e->nStartTime == 0)
        CopyText(sz, sizeof sz, "N/A");
    else
        snprintf(sz, sizeof sz, "%02ld:%02ld", (long)(e->nStartTime / 100), (long)(e->nStartTime % 100));
    AddRow("Start Time: ", sz, CONFIRM_ROW_ALGO, -1, -1);

    // nResult serves one purpose: 0 replaces the text with "None Specified", so an end time of 0
    // does not appear as "00:00". The close branch sets it to 1 to keep its "Close".
    long nResult;
    if (e->bOptionBits & ORDER_EXT_OPT_ENDS_AT_CLOSE) {
        CopyText(sz, sizeof sz, "Close");
        nResult = 1;
    } else if (e->nDurationCode == 0) {
        // With duration code 0 nEndTime is a clock time; with code 1 the same field is shown as a
        // plain number, a length. Any other code is itself the number shown.
        nResult = e->nEndTime;
        snprintf(sz, sizeof sz, "%02ld:%02ld", (long)(e->nEndTime / 100), (long)(e->nEndTime % 100));
    } else if (e->nDurationCode == 1) {
        nResult = e->nEndTime;
        snprintf(sz, sizeof sz, "%ld", (long)e->nEndTime);
    } else {
        nResult = e->nDurationCode;
        snprintf(sz, sizeof sz, "%ld", (long)e->nDurationCode);
    }
    if (nResult == 0)
        CopyText(sz, sizeof sz, "None Specified");
    AddRow(e->nDurationCode != 0 ? "Duration: " : "End Time: ", sz, CONFIRM_ROW_ALGO, -1, -1);

    char szRoute[12];
    CopyText(szRoute, sizeof szRoute, f->szRoute, sizeof f->szRoute);
    const int nMode = e->bMode;
    // Only these three routes have words for the mode. On other routes a non-zero mode is shown as
    // its number and zero as "N/A".
    if (strcmp(szRoute, "VASK") == 0 || strcmp(szRoute, "VASKSB") == 0 || strcmp(szRoute, "TORV") == 0) {
        if (nMode == ALGO_MODE_NORMAL)
            CopyText(sz, sizeof sz, "Neutral");
        else if (nMode == ALGO_MODE_PASSIVE)
            CopyText(sz, sizeof sz, "Passive");
        else if (nMode == ALGO_MODE_AGGRESSIVE)
            CopyText(sz, sizeof sz, "Aggressive");
        else
            snprintf(sz, sizeof sz, "Unexpected: %d * ", nMode);
    } else if (nMode != 0) {
        snprintf(sz, sizeof sz, "%d * ", nMode);
    } else {
        CopyText(sz, sizeof sz, "N/A");
    }
    AddRow("Mode: ", sz, CONFIRM_ROW_ALGO, -1, -1);
    snprintf(sz, sizeof sz, "%ld", (long)e->nAlgoInt);
    AddRow("%Volume: ", sz, CONFIRM_ROW_ALGO, -1, -1);
}

// ---- CPairConfirmDlg ----

CPairConfirmDlg::CPairConfirmDlg(HWND hParent, PairsOrderRec* pPair) : CConfirmKindDlg(hParent), m_pPair(pPair)
{
    // The pair record is kept by pointer and read again in CreateListItems, so it must outlive
    // this object. Null is accepted: the title is then the ordinary one and the list stays empty.
    CopyText(m_szTitle, sizeof m_szTitle, pPair && pPair->bReplace ? "Cancel/Replace" : "Order Confirmation");
    CopyText(m_szSectionHeader, sizeof m_szSectionHeader, "[PAIRS]\r\n");
    m_nWidth = 320;
    m_nHeight = 394;
}

void CPairConfirmDlg::SetIcon()
{
    SetWindowIcon(m_hWnd, MAKEINTRESOURCEA(14302));
}

void CPairConfirmDlg::CreateListItems()
{
    const PairsOrderRec* p = m_pPair;
    if (!p)
        return;
    AddRow("Account1: ", p->szAccount1, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Account2: ", p->szAccount2, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Detailed Name1: ", p->szDetailedName1, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Detailed Name2: ", p->szDetailedName2, CONFIRM_ROW_ORDER, -1, -1);
    m_nRouteRow = AddRow("Route: ", p->szRoute, CONFIRM_ROW_ORDER, -1, -1);
    // The pair's strategy is an ordinary row of the order table, added in sequence; this kind does
    // not use InsertRowAfter and adds no algo rows.
    AddRow("Strategy: ", p->szStrategy, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Trading Ratio: ", p->szTradingRatio, CONFIRM_ROW_ORDER, -1, -1);
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    // The colours follow the first letter of each leg's text, with opposite defaults: leg 1 takes
    // the sell colour unless it starts with B, leg 2 the buy colour unless it starts with S.
    AddRow("Leg 1: ", p->szLeg1, CONFIRM_ROW_ORDER, p->szLeg1[0] == 'B' ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
    AddRow("Leg 2: ", p->szLeg2, CONFIRM_ROW_ORDER, p->szLeg2[0] == 'S' ? CONFIRM_COLOR_SELL : CONFIRM_COLOR_BUY, -1);
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Pair Model: ", p->szPairModel, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Type: ", p->szType, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("TimeInForce: ", p->szTimeInForce, CONFIRM_ROW_ORDER, -1, -1);
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    // The start and finish rows appear only when the ticket filled them in; the other rows are
    // shown even with an empty value.
    if (p->szStartTime[0])
        AddRow("Start Time: ", p->szStartTime, CONFIRM_ROW_ORDER, -1, -1);
    if (p->szFinishTime[0])
        AddRow("Finish Time: ", p->szFinishTime, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Ratio Type: ", p->szRatioType, CONFIRM_ROW_ORDER, -1, -1);
}

// ---- COptConfirmDlg ----

COptConfirmDlg::COptConfirmDlg(HWND hTicket, StrategyRec* pStrategy, int nMode, const char* pszOrderText,
                               const char* pszOrderNo)
    : CConfirmKindDlg(hTicket), m_szPrice(), m_bAutoHedge(false), m_nMode(nMode), m_pStrategy(pStrategy),
      m_pszOrderText(nullptr), m_hTicket(hTicket), m_bSingleLeg(false), m_szOrderNo(), m_route(),
      m_bRouteFound(false)
{
    // The order text is copied, so the caller's buffer may go away; the destructor frees the copy.
    // If the allocation fails the pointer stays null and AddAlgoRows adds nothing. The strategy
    // record is not copied and must outlive this object.
    if (pszOrderText) {
        size_t n = strlen(pszOrderText);
        m_pszOrderText = static_cast<char*>(malloc(n + 1));
        if (m_pszOrderText)
            memcpy(m_pszOrderText, pszOrderText, n + 1);
    }
    CopyText(m_szOrderNo, sizeof m_szOrderNo, pszOrderNo, 23);
    // A single option or stock order of the strategy ticket.
    m_bSingleLeg = pStrategy && pStrategy->legs && pStrategy->legCount == 1;
    if (nMode == OPT_CONFIRM_NEW) {
        CopyText(m_szTitle, sizeof m_szTitle, "Order Confirmation");
        CopyText(m_szSectionHeader, sizeof m_szSectionHeader, m_bSingleLeg ? "[SPINDREL_SINGLE]\r\n" : "[SPINDREL]\r\n");
    }
    // A cancel sets the kind directly, so that the check box works on the cancel/replace setting,
    // while the replace branch below goes through SetCxlRepMode.
    if (nMode == OPT_CONFIRM_CANCEL) {
        CopyText(m_szTitle, sizeof m_szTitle, "Cancel Confirmation");
        CopyText(m_szSectionHeader, sizeof m_szSectionHeader, "[ORDER_CXLONLY]\r\n");
        m_nKind = CONFIRM_KIND_CXLREP;
    }
    // These are the sizes for every mode; the replace branch has to come after them because it
    // raises the height from 373 to 551.
    m_nWidth = 480;
    m_nHeight = 373;
    if (nMode == OPT_CONFIRM_CXLREP) {
        // The order on the server beside the order as it will be: the taller window.
        CopyText(m_szTitle, sizeof m_szTitle, "Cancel/Replace");
        CopyText(m_szSectionHeader, sizeof m_szSectionHeader, m_bSingleLeg ? "[ORDERS_CXL]\r\n" : "[SPREAD_CXL]\r\n");
        SetCxlRepMode();
        m_nHeight = 551;
    }
    if (pStrategy) {
        CopyText(m_szRoute, sizeof m_szRoute, pStrategy->Route, 19);
        CopyText(m_szRouteAccount, sizeof m_szRouteAccount, pStrategy->Account, 15);
        // The route lookup uses the two members copied just above, so it must follow them. A plain
        // cancel does not look up its route.
        if (nMode != OPT_CONFIRM_CANCEL)
            m_bRouteFound = GetAccountRoute(&m_route, m_szRoute, m_szRouteAccount, nullptr);
    }
}

COptConfirmDlg::~COptConfirmDlg() { free(m_pszOrderText); }

int COptConfirmDlg::ApplyRowOrder()
{
    // A cancel/replace shows two sets of legs, the earlier and the new ones, and needs the
    // ordering that handles both leg arrays; the other modes have one set.
    return m_nMode == OPT_CONFIRM_CXLREP ? ApplyCxlRepLegRowOrder() : ApplyLegRowOrder();
}

void COptConfirmDlg::SetIcon()
{
    const int nIcon = m_nMode == 99 || m_nMode == 470 || m_nMode == 490 ? 3005 : 3003;
    SetWindowIcon(m_hWnd, MAKEINTRESOURCEA(nIcon));
}

// Builds the price text from the ticket's m_szPrice and sets the row colour. The sign is taken
// from NetPrice, never from the text. Needs a strategy record. CreateListItems uses it for the
// price row, and AddChangeRows reads its output back as a number, so a change of the format
// affects both.
void COptConfirmDlg::FormatPriceText(int* pnColor, char* pszOut)
{
    const StrategyRec* s = m_pStrategy;
    // The ticket's text as an absolute number; two decimals unless it already has them.
    std::string text = m_szPrice;
    // Leading minus signs, blanks and dollar signs are dropped, so the sign can be put back once
    // below: "$-1.5" becomes "1.5".
    while (!text.empty() && (text[0] == '-' || text[0] == ' ' || text[0] == '$'))
        text.erase(0, 1);
    size_t nDot = text.find('.');
    // Fewer than two decimals are padded, so "1.5" becomes "1.50", and an empty text becomes
    // "0.00". Longer fractions such as "1.125" are kept as typed.
    if (nDot == std::string::npos || text.size() - nDot - 1 < 2) {
        char sz[64];
        snprintf(sz, sizeof sz, "%0.2f", fabs(atof(text.c_str())));
        text = sz;
    }
    if (s->NetPrice < 0)
        text = "-" + text;
    bool bDebit;
    // A single leg is a debit when its side starts with B. For several legs the sign of the net
    // price decides, and a net price of 0 counts as a debit.
    if (m_bSingleLeg)
        bDebit = s->legs && s->legs[0].Side[0] == 'B';
    else
        bDebit = s->NetPrice >= 0;
    *pnColor = bDebit ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL;
    // An auto-hedged order is shown as neither debit nor credit, and -1 takes back the colour
    // chosen above.
    if (m_bAutoHedge) {
        snprintf(pszOut, CONFIRM_TEXT, "$%s (%s)", text.c_str(), "Starting Option Price");
        *pnColor = -1;
    } else if (strncmp(s->TradeType, "Delta Adjusted", sizeof s->TradeType) == 0) {
        snprintf(pszOut, CONFIRM_TEXT, "$%s (%s) %s", text.c_str(), bDebit ? "Debit" : "Credit",
                 "Starting Option Price");
    } else {
        snprintf(pszOut, CONFIRM_TEXT, "$%s (%s)", text.c_str(), bDebit ? "Debit" : "Credit");
    }
}

// A plain cancel has its own list. For the other modes an unknown underlying means no rows at all.
// A replace reads the order on the server first, lists it with "Org" captions, then the new values
// with "New" captions, and last the differences between the two.
void COptConfirmDlg::CreateListItems()
{
    if (m_nMode == OPT_CONFIRM_CANCEL) {
        CreateCancelItems();
        return;
    }
    const StrategyRec* s = m_pStrategy;
    if (!s)
        return;
    int nUnderlying = 0;
    if (!IsKnownSymbol(GetStrategyUnderlying(s), &nUnderlying))
        return;
    char sz[CONFIRM_TEXT];
    CopyText(sz, sizeof sz, s->User, sizeof s->User - 1);
    AddRow("User: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    AddDateTimeRows();
    CopyText(sz, sizeof sz, s->Account, sizeof s->Account - 1);
    AddRow("Account: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    if (m_bSingleLeg)
        AddRow("Account Type: ", "Margin", CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Detailed Name: ", ConfirmCompanyName(nUnderlying), CONFIRM_ROW_ORDER, -1, -1);
    CopyText(sz, sizeof sz, s->Route, sizeof s->Route - 1);
    m_nRouteRow = AddRow("Route: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    if (m_bSingleLeg) {
        CopyText(sz, sizeof sz, s->legs[0].Symbol, sizeof s->legs[0].Symbol - 1);
        AddRow("Symbol: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    } else {
        CopyText(sz, sizeof sz, s->ComplexID, sizeof s->ComplexID - 1);
        AddRow("Order ID: ", sz, CONFIRM_ROW_ORDER, -1, -1);
        CopyText(sz, sizeof sz, s->SpreadID, sizeof s->SpreadID - 1);
        AddRow("Spread ID: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    }
    // A cancel/replace shows the order now on the server first, then the order as it will be.
    const bool bReplace = m_nMode == OPT_CONFIRM_CXLREP;
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    if (bReplace) {
        // When the order number cannot be found, the list ends after the heading rows; there is
        // nothing to compare the new values with.
        if (!ReadEarlierOrder(&o))
            return;
        AddEarlierRows(o);
    }
    // One sequence of AddRow calls serves both modes; this picks the plain caption or the one
    // starting with "New".
    auto caption = [bReplace](const char* pszPlain, const char* pszNew) { return bReplace ? pszNew : pszPlain; };
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    if (s->Quantity == 0)
        AddRow(caption("Display Qty: ", "New Display Qty: "), "Full", CONFIRM_ROW_ORDER, -1, -1);
    else {
        snprintf(sz, sizeof sz, "%d", s->Quantity);
        AddRow(caption("Display Qty: ", "New Display Qty: "), sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    }
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    // A missing leg array counts as no legs, and the count is capped at the strategy maximum.
    const int nLegs = s->legs ? (s->legCount < STRATEGY_MAX_LEGS ? s->legCount : STRATEGY_MAX_LEGS) : 0;
    for (int i = 0; i < (m_bSingleLeg ? 1 : nLegs); ++i)
        FormatLegRow(s, i, m_bSingleLeg, m_bAutoHedge, true, 0, caption("Order: ", "New Order:"),
                     caption("Leg", "New Leg"));
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    CopyText(sz, sizeof sz, s->OrderType, sizeof s->OrderType - 1);
    AddRow(caption("Type: ", "New Type: "), sz, CONFIRM_ROW_ORDER, -1, -1);
    int nColor = -1;
    // A market order has no price to format, so nColor stays -1 and the side row of a single leg
    // is uncoloured as well.
    if (strcmp(sz, "MKT") == 0)
        AddRow(caption("Price: ", "New Price: "), "MKT", CONFIRM_ROW_ORDER, -1, -1);
    else {
        FormatPriceText(&nColor, sz);
        AddRow(caption("Price: ", "New Price: "), sz, CONFIRM_ROW_ORDER, nColor, -1);
    }
    if (m_bSingleLeg) {
        const StrategyLeg& leg = s->legs[0];
        CopyText(sz, sizeof sz, leg.Side, sizeof leg.Side - 1);
        AddRow("Side: ", sz, CONFIRM_ROW_ORDER, nColor, -1);
        snprintf(sz, sizeof sz, "%d", leg.Amount);
        AddRow(caption("Quantity: ", "New Quantity: "), sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    }
    char szTif[40];
    CopyText(szTif, sizeof szTif, s->Expiration, sizeof s->Expiration - 1);
    // A good-till-cancelled order is shown with its date; any other time in force appears as
    // stored.
    if (strstr(szTif, "GTC")) {
        char szDate[17];
        CopyText(szDate, sizeof szDate, s->GtcDate, sizeof s->GtcDate - 1);
        snprintf(sz, sizeof sz, "GTC %s ", szDate);
    } else {
        CopyText(sz, sizeof sz, szTif);
    }
    AddRow(caption("TimeInForce: ", "New TimeInForce: "), sz, CONFIRM_ROW_ORDER, -1, -1);
    if (bReplace)
        AddChangeRows(o);
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    AddAlgoRows();
}

namespace {

const char kOptConfirmSource[] = "COptConfirmDlg";

// The decimals of a price as shown (the digits after its point).
int ShownDecimals(const std::string& text)
{
    // Counts the digits directly after the first point and stops at the first other character, so
    // "$1.125 (Debit)" gives 3 and a text without a point gives 0.
    size_t nDot = text.find('.');
    if (nDot == std::string::npos)
        return 0;
    int n = 0;
    for (size_t i = nDot + 1; i < text.size() && isdigit((unsigned char)text[i]); ++i)
        ++n;
    return n;
}

// The number at the start of a shown price ("$-1.25 (Credit)" gives -1.25).
double ShownNumber(const std::string& text)
{
    // Only dollar signs and blanks in front are skipped. atof stops at the first character that is
    // not part of the number, so a trailing "(Credit)" does no harm, and an empty text gives 0.
    size_t i = 0;
    while (i < text.size() && (text[i] == '$' || text[i] == ' '))
        ++i;
    return atof(text.c_str() + i);
}

} // namespace

// Returns false only when the order number is empty or unknown, which stops the list. When the
// order is found but its record cannot be read, the failure is logged and the result is still
// true, with a zeroed record.
bool COptConfirmDlg::ReadEarlierOrder(KDF_ORDER_REC* pOrder)
{
    const int nId = m_szOrderNo[0] ? g_Kdf.FindOrderId(m_szOrderNo) : 0;
    if (nId <= 0 || nId == KDF_ERR_FAIL) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kOptConfirmSource, 206, "CreateListItems looking for orderid.", nId);
        return false;
    }
    const int rc = g_Kdf.GetOrderRec(nId, pOrder);
    if (rc <= 0 || rc == KDF_ERR_FAIL) {
        // The rows go on with an empty earlier order.
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kOptConfirmSource, 200, "KDF_ORDER_REC ERROR*** ", rc);
        // Clears whatever the failed read may have written, so the rows show an empty order rather
        // than a partial one.
        memset(pOrder, 0, sizeof *pOrder);
    }
    return true;
}

const char* COptConfirmDlg::EarlierTypeText(const KDF_ORDER_REC& o)
{
    // The words have to be spelled like the ticket's order types, because AddChangeRows compares
    // the two strings to tell whether the type changed. An unlisted type gives an empty text.
    switch (o.nType) {
    case 1: return "MKT";
    case 2: return "LMT";
    case 3: return "LMT-INV";
    default: return "";
    }
}

// Returns the earlier price with its sign and without a dollar sign of its own in front; an
// earlier market order gives an empty text.
std::string COptConfirmDlg::EarlierPriceText(const KDF_ORDER_REC& o) const
{
    const StrategyRec* s = m_pStrategy;
    if (o.nType == 1)
        return "";
    double d = o.fPrice;
    // For a single sell leg the sign is turned, so a stored 1.25 becomes -1.25 and agrees with the
    // credit shown for a sale.
    if (m_bSingleLeg && s->legs && s->legs[0].Side[0] == 'S')
        d = -d;
    int nIndex = 0;
    IsKnownSymbol(s->legs ? s->legs[0].Symbol : "", &nIndex);
    char szNumber[64] = "";
    // The magnitude is formatted alone and the minus put before it. An unknown symbol leaves the
    // index at 0, which selects the four-place format.
    FormatSymbolPrice(szNumber, (float)fabs(d), nIndex);
    return std::string(d < 0 ? "-" : "") + szNumber;
}

void COptConfirmDlg::AddEarlierRows(const KDF_ORDER_REC& o)
{
    const StrategyRec* s = m_pStrategy;
    char sz[CONFIRM_TEXT];
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    if (o.nDisplayShares == 0)
        AddRow("Org Display Qty: ", "Full", CONFIRM_ROW_ORDER, -1, -1);
    else {
        snprintf(sz, sizeof sz, "%d", o.nDisplayShares);
        AddRow("Org Display Qty: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    }
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    const int nLegs = s->legs ? (s->legCount < STRATEGY_MAX_LEGS ? s->legCount : STRATEGY_MAX_LEGS) : 0;
    // The earlier record has no legs of its own here: the texts come from the strategy's legs,
    // with the earlier share count multiplied by each ratio. The false argument files the rows
    // under m_aPrevLegRows, so the leg ordering can tell them from the new ones.
    for (int i = 0; i < (m_bSingleLeg ? 1 : nLegs); ++i)
        FormatLegRow(s, i, m_bSingleLeg, m_bAutoHedge, false, o.nShares > 0 ? o.nShares : 0, "Org Order: ", "Org Leg");
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    AddRow("Org Type: ", EarlierTypeText(o), CONFIRM_ROW_ORDER, -1, -1);
    // An earlier market order gets no "Org Price: " row.
    if (o.nType != 1) {
        const std::string price = EarlierPriceText(o);
        const bool bDebit = m_bSingleLeg ? (s->legs && s->legs[0].Side[0] == 'B') : o.fPrice >= 0;
        const bool bDelta = strncmp(s->TradeType, "Delta Adjusted", sizeof s->TradeType) == 0;
        snprintf(sz, sizeof sz, "$%s (%s)%s", price.c_str(), bDebit ? "Debit" : "Credit",
                 bDelta ? " Starting Option Price" : "");
        AddRow("Org Price: ", sz, CONFIRM_ROW_ORDER, bDebit ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
    }
    if (m_bSingleLeg) {
        snprintf(sz, sizeof sz, "%d", o.nShares);
        AddRow("Org Quantity: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    }
    // The tests run in order of precedence: the GTC flag first, then immediate, and only then the
    // choice between the extended and the regular day.
    if (o.bOrderFlags & KDF_OF_TIF_1)
        snprintf(sz, sizeof sz, "GTC %d ", o.nTrade360);
    else if (o.bTrade158 & TRADE_ORDER_IMMEDIATE)
        CopyText(sz, sizeof sz, "IOC");
    else
        CopyText(sz, sizeof sz, (o.bOrderFlags & KDF_OF_EXTENDED) ? "Day+" : "Day");
    AddRow("Org TimeInForce: ", sz, CONFIRM_ROW_ORDER, -1, -1);
}

// Compares the server's order with the ticket and adds one row each for price, quantity, type and
// display quantity. Prices are compared as shown: the new one is read back from FormatPriceText
// and the earlier one from EarlierPriceText, so the row agrees with what the user sees above it.
void COptConfirmDlg::AddChangeRows(const KDF_ORDER_REC& o)
{
    const StrategyRec* s = m_pStrategy;
    char sz[CONFIRM_TEXT];
    const bool bNewMarket = strncmp(s->OrderType, "MKT", sizeof s->OrderType) == 0;
    const std::string earlier = EarlierPriceText(o);
    if (bNewMarket) {
        if (o.nType == 1)
            AddRow("Price Change: ", "Unchanged", CONFIRM_ROW_ORDER, CONFIRM_COLOR_DEFAULT, -1);
        else {
            snprintf(sz, sizeof sz, "$%s -> Mkt", earlier.c_str());
            AddRow("Price Change: ", sz, CONFIRM_ROW_ORDER, -1, -1);
        }
    } else {
        int nColor = -1;
        char szNew[CONFIRM_TEXT];
        FormatPriceText(&nColor, szNew);
        const std::string shown = szNew;
        // An earlier market order has no price, so the change is measured from 0.
        const double dNew = ShownNumber(shown), dOld = o.nType == 1 ? 0 : ShownNumber(earlier);
        // The finer of the two prices sets the decimals of the difference, so going from 1.25 to
        // 1.125 is shown with three places.
        int nDecimals = ShownDecimals(shown);
        if (ShownDecimals(earlier) > nDecimals)
            nDecimals = ShownDecimals(earlier);
        // With equal signs the magnitudes are compared, so a credit going from -1.25 to -1.50 is a
        // change of +$0.25. With different signs the signed values are subtracted: from -0.25 to
        // 0.50 is +$0.75. Auto-hedged orders use magnitudes in both cases.
        const bool bSameSign = (dNew < 0) == (dOld < 0) || (dOld == 0 && dNew >= 0);
        const double dChange = bSameSign || m_bAutoHedge ? fabs(dNew) - fabs(dOld) : dNew - dOld;
        // A tenth of the last shown place, 0.001 for two decimals. Anything smaller is rounding in
        // the floating-point subtraction and reads "Unchanged".
        const double dSmallest = pow(10.0, -nDecimals) / 10;
        if (fabs(dChange) < dSmallest)
            AddRow("Price Change: ", "Unchanged", CONFIRM_ROW_ORDER, CONFIRM_COLOR_DEFAULT, -1);
        else {
            snprintf(sz, sizeof sz, "%s$%s", dChange > 0 ? "+" : "-", FormatPriceRounded(fabs(dChange), nDecimals));
            AddRow("Price Change: ", sz, CONFIRM_ROW_ORDER, dChange > 0 ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
        }
    }
    // The new quantity per unit of the first leg's ratio against the earlier order's.
    long long nNew = 0;
    // Turns the first leg's amount back into a number of strategies, so that it can be compared
    // with the earlier order's shares: 20 contracts at ratio 2 are 10. A ratio of 0 uses the
    // amount itself and avoids dividing by zero.
    if (s->legs && s->legCount > 0)
        nNew = s->legs[0].Ratio ? (long long)s->legs[0].Amount / abs(s->legs[0].Ratio) : s->legs[0].Amount;
    AddChangeRow("Quantity Change: ", nNew - o.nShares, ", minus any current fills");
    char szNewType[sizeof s->OrderType + 1];
    CopyText(szNewType, sizeof szNewType, s->OrderType, sizeof s->OrderType - 1);
    if (strcmp(szNewType, EarlierTypeText(o)) != 0) {
        snprintf(sz, sizeof sz, "%s -> %s", EarlierTypeText(o), szNewType);
        AddRow("Type Change: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    } else {
        AddRow("Type Change: ", "Unchanged", CONFIRM_ROW_ORDER, -1, -1);
    }
    // The strategy's Quantity field is the display quantity, as in the "New Display Qty: " row.
    // Widening it first keeps the subtraction from overflowing.
    AddChangeRow("Display Qty Change: ", (long long)s->Quantity - o.nDisplayShares, "");
}



void COptConfirmDlg::AddAlgoRows()
{
    const char* t = m_pszOrderText;
    if (!t || !*t)
        return;
    // A text with a _TYPE key and either EXT_ORDER or DELTA_HEDGE anywhere in it is laid out
    // differently, with 0x01 among its separators, and goes to the token walk instead of the
    // parameter walk.
    const bool bComplex = strstr(t, "_TYPE") && (strstr(t, "EXT_ORDER") || strstr(t, "DELTA_HEDGE"));
    if (!bComplex) {
        ReadAlgoTypeVersion(t);
        AddAlgoStrategyRows(t);
        return;
    }
    AddComplexOrderRows(t);
}

// Splits the text into tokens and shows the contra side of the order. Some keys are dropped
// together with their values, some change the state used by a later row, and any other key is
// shown with its value. The order of the keys matters: a ContraSide row uses the position effect
// and the exchange seen before it.
void COptConfirmDlg::AddComplexOrderRows(const char* pszText)
{
    static const char* const kSkipped[] = {
        "Route", "_TYPE", "_VERSION", "_ORDERTYPE", "BodyLength", "MsgType", "KDComplexVersion", "Domain",
        "Account", "User", "ComplexID", "ComplexItemCount", "BRHRegion", "CheckSum", "Symbol", "Currency", "Qty",
        "PositionEffect", "ComplexItemNumber", "BeginString"};
    // Compares whole keys, so "Price" or "ContraAccount" is not dropped for resembling an entry of
    // the list.
    auto isSkipped = [](const std::string& s) {
        for (const char* p : kSkipped)
            if (s == p)
                return true;
        return false;
    };
    // Tokens at '|', '=' and 0x01; they alternate key and value.
    std::vector<std::string> tokens;
    std::string cur;
    for (const char* p = pszText;; ++p) {
        // The end of the text is treated like a separator so that the last token is stored too.
        // Empty pieces are not stored, so doubled separators add no token.
        if (!*p || *p == '|' || *p == '=' || *p == '\x01') {
            if (!cur.empty())
                tokens.push_back(cur);
            cur.clear();
            if (!*p)
                break;
        } else {
            cur += *p;
        }
    }
    std::string key, positionEffect, exchange;
    int nContraLeg = 0;
    std::string contraCaption;
    size_t i = 0;
    int nCounted = 0;
    while (i < tokens.size()) {
        const std::string& tok = tokens[i];
        // nCounted is odd exactly while a plain key waits for its value. Keys handled specially
        // move i past their value themselves and leave nCounted alone. "Price=-1.5" first sets key
        // and makes the count odd, then the value adds "$1.50 (Credit)" and makes it even again.
        if (nCounted % 2 == 1) {
            // A value: completes the pair.
            std::string caption = key + ": ";
            if (caption == "ContraAccount: ")
                AddRow("Contra Account: ", tok.c_str(), CONFIRM_ROW_ALGO, -1, -1);
            else if (caption == "OpenClose: ")
                AddRow("Contra OpenClose: ", tok.c_str(), CONFIRM_ROW_ALGO, -1, -1);
            else if (caption == "Price: ") {
                // A negative contra price is a credit in the sell colour. The sign is expressed by
                // the word only, since the amount is printed without it.
                double d = atof(tok.c_str());
                char sz[64];
                snprintf(sz, sizeof sz, "$%.02f %s", fabs(d), d < 0 ? "(Credit)" : "(Debit)");
                AddRow("Contra Price: ", sz, CONFIRM_ROW_ALGO, d < 0 ? CONFIRM_COLOR_SELL : CONFIRM_COLOR_BUY, -1);
            } else {
                AddRow(caption.c_str(), tok.c_str(), CONFIRM_ROW_ALGO, -1, -1);
            }
            ++nCounted;
            ++i;
            continue;
        }
        if (isSkipped(tok)) {
            // The key and its value; a value that is itself such a key ends the walk.
            if (i + 1 < tokens.size() && isSkipped(tokens[i + 1]))
                return;
            i += 2;
            continue;
        }
        const std::string value = i + 1 < tokens.size() ? tokens[i + 1] : std::string();
        // A non-zero Mkt value takes the place of a contra price; zero adds no row.
        if (tok == "Mkt") {
            if (atoi(value.c_str()) != 0)
                AddRow("Contra Price: ", "Mkt", CONFIRM_ROW_ALGO, -1, -1);
            i += 2;
        } else if (tok == "Side") {
            i += 2;
        } else if (tok == "ContraPositionEffect") {
            // Adds no row yet: it numbers the next contra leg and remembers its effect until the
            // ContraSide key completes the row.
            char sz[32];
            snprintf(sz, sizeof sz, "Contra Leg %d: ", ++nContraLeg);
            contraCaption = sz;
            positionEffect = value;
            i += 2;
        } else if (tok == "ContraSide") {
            // Effect C means closing. On exchange "12" the row reads only Open or Close. Elsewhere
            // side "1" gives Buy, or Cover when closing, and any other side gives Short, or Sell
            // when closing.
            const bool bClose = positionEffect == "C";
            const char* psz;
            if (exchange == "12")
                psz = bClose ? "Close" : "Open";
            else if (value == "1")
                psz = bClose ? "Cover" : "Buy";
            else
                psz = bClose ? "Sell" : "Short";
            AddRow(contraCaption.empty() ? "Contra Leg: " : contraCaption.c_str(), psz, CONFIRM_ROW_ALGO, -1, -1);
            i += 2;
        } else if (tok == "SpreadInfo") {
            // This key is passed over together with the two tokens after it, one more than for the
            // other keys.
            i += 3;
        } else if (tok == "BRHExchange") {
            exchange = value;
            i += 2;
        } else {
            key = tok;
            ++nCounted;
            ++i;
        }
    }
}

// ---- CSpreadCxlConfirmDlg ----

CSpreadCxlConfirmDlg::CSpreadCxlConfirmDlg(HWND hParent, ZedadiDivirData* pOrder, double dPrice, int nAccountIndex)
    : CConfirmKindDlg(hParent), m_pOrder(pOrder), m_dPrice(dPrice), m_nAccountIndex(nAccountIndex)
{
    // A replace object (the first short 1) is the spread's cancel/replace.
    const bool bReplace = pOrder && pOrder->nKind == SPREAD_TKT_CXLREP;
    // A replace and a new spread share this class; the order's kind selects title, saved section
    // and height, and a replace also switches the check box setting through SetCxlRepMode.
    CopyText(m_szTitle, sizeof m_szTitle, bReplace ? "Cancel/Replace" : "Order Confirmation");
    CopyText(m_szSectionHeader, sizeof m_szSectionHeader, bReplace ? "[SPREAD_CXL]\r\n" : "[SPREAD]\r\n");
    m_nWidth = 480;
    m_nHeight = bReplace ? 551 : 373;
    if (bReplace)
        SetCxlRepMode();
    if (pOrder) {
        // Points into the caller's order object, as m_pOrder does, so that object has to outlive
        // the dialog.
        m_pOrderForm = &pOrder->Form;
        CopyText(m_szRoute, sizeof m_szRoute, pOrder->Form.szRoute, sizeof pOrder->Form.szRoute);
        CopyText(m_szRouteAccount, sizeof m_szRouteAccount, pOrder->Form.szAccount, 15);
    }
}

void CSpreadCxlConfirmDlg::SetIcon()
{
    SetWindowIcon(m_hWnd, MAKEINTRESOURCEA(540));
}

void CSpreadCxlConfirmDlg::CreateListItems()
{
    const ZedadiDivirData* d = m_pOrder;
    if (!d)
        return;
    const SpreadOrderTemplate* o = &d->Order;
    const tdOrderFormRec& f = d->Form;
    char sz[CONFIRM_TEXT];
    AddRow("User: ", GetLoginUser(), CONFIRM_ROW_ORDER, -1, -1);
    AddDateTimeRows();
    CopyText(sz, sizeof sz, f.szAccount, sizeof f.szAccount);
    AddRow("Account: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    int nIndex = 0;
    char szSymbol[24];
    CopyText(szSymbol, sizeof szSymbol, o->Root, sizeof o->Root);
    // The result is not tested: for an unknown root the index stays 0 and the name is asked for
    // with that.
    IsKnownSymbol(szSymbol, &nIndex);
    CopyText(m_szDetailedName, sizeof m_szDetailedName, ConfirmCompanyName(nIndex), 39);
    AddRow("Detailed Name: ", m_szDetailedName, CONFIRM_ROW_ORDER, -1, -1);
    CopyText(sz, sizeof sz, f.szRoute, sizeof f.szRoute);
    m_nRouteRow = AddRow("Route: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    CopyText(sz, sizeof sz, o->ComplexID, sizeof o->ComplexID);
    AddRow("Order ID: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    const int nLegs = o->NumLegs < SPREAD_MAX_LEGS ? o->NumLegs : SPREAD_MAX_LEGS;
    for (int i = 0; i < nLegs; ++i) {
        int nRow = FormatSpreadLegRow(d, i);
        // The array has five entries; later legs are shown without being recorded. A leg that got
        // no row stores -1.
        if (i < 5)
            m_aNewLegRows[i] = nRow;
    }
    const char* pszType = SpreadOrderTypeText(o->OrderType);
    AddRow("Type: ", pszType, CONFIRM_ROW_ORDER, -1, -1);
    // The price is shown without its sign, which the word replaces: -0.35 reads "$0.35 (Credit)"
    // in the sell colour, and 0 counts as a debit.
    snprintf(sz, sizeof sz, "$%0.2f (%s)", fabs(m_dPrice), m_dPrice < 0 ? "Credit" : "Debit");
    AddRow("Price: ", sz, CONFIRM_ROW_ORDER, m_dPrice < 0 ? CONFIRM_COLOR_SELL : CONFIRM_COLOR_BUY, -1);
    snprintf(sz, sizeof sz, "%d", (int)o->Quantity);
    AddRow("Quantity: ", sz, CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1);
    FormatTifText(&f, sz);
    AddRow("TimeInForce: ", sz, CONFIRM_ROW_ORDER, -1, -1);
}

// ---- CRfqConfirmDlg ----

CRfqConfirmDlg::CRfqConfirmDlg(HWND hTicket, StrategyRec* pStrategy)
    : CConfirmKindDlg(hTicket), m_szSubmissionType(), m_szComment(), m_hTicket(hTicket), m_pStrategy(pStrategy),
      m_hComment(nullptr), m_szExtra()
{
    CopyText(m_szTitle, sizeof m_szTitle, "RFQ Submission");
    CopyText(m_szSectionHeader, sizeof m_szSectionHeader, "[RFQ]\r\n");
    m_nWidth = 480;
    m_nHeight = 373;
}

CRfqConfirmDlg::~CRfqConfirmDlg() {}

void CRfqConfirmDlg::SetIcon()
{
    SetWindowIcon(m_hWnd, MAKEINTRESOURCEA(3005));
}

// Sets up the extra controls of this kind and then fills the order table. The control part can run
// again on the same window: the comment box and the labels are created only once, and the combo
// box is emptied before it is filled.
void CRfqConfirmDlg::CreateListItems()
{
    if (m_hWnd) {
        if (!m_hComment) {
            // Created with no size; OnSize gives the box its place.
            m_hComment = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 0, 0,
                                         m_hWnd, (HMENU)(INT_PTR)IDC_RFQ_COMMENT, GetModuleHandleA(nullptr), nullptr);
            if (m_hComment)
                SendMessageA(m_hComment, EM_LIMITTEXT, 127, 0);
        }
        HWND hCombo = GetDlgItem(m_hWnd, IDC_CONFIRM_RFQCOMBO);
        if (hCombo) {
            SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
            for (const char* p : {"Buy", "Sell", "TwoWay"})
                SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)p);
            SendMessageA(hCombo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"TwoWay");
            ShowWindow(hCombo, SW_SHOW);
        }
        // The first label stands for all three: if the panel knows it already, none is added
        // again.
        if (m_panel.IndexOf(IDC_RFQ_TITLE) < 0) {
            struct LabelDef { int nId; const char* pszText; int nWeight; };
            static const LabelDef kLabels[] = {{IDC_RFQ_TITLE, "RFQ Submission to XLB", 700},
                                               {IDC_RFQ_TYPE_LABEL, "Client's Perspective, RFQ Submission Type:", 400},
                                               {IDC_RFQ_COMMENT_LABEL, "Comment:", 400}};
            for (int i = 0; i < 3; ++i) {
                m_panel.AddLabel(&m_aLabels[i], m_hWnd, kLabels[i].nId, kLabels[i].pszText, 0, 0, 10, 10,
                                 DCF_VISIBLE, m_clrBackground, 0x323232, m_clrBackground);
                m_aLabels[i].SetFontFace(m_lfTable.lfFaceName, m_lfTable.lfHeight, kLabels[i].nWeight);
            }
        }
        // A request for quote has no algo rows, so the table's window is destroyed and the pointer
        // cleared with it, so that it is not left pointing at a table that is gone. Code working
        // on this kind must expect a null algo table.
        if (m_pAlgoTbl) {
            if (HWND hAlgo = GetDlgItem(m_hWnd, IDC_CONFIRM_ALGOTBL))
                DestroyWindow(hAlgo);
            m_pAlgoTbl = nullptr;
        }
    }
    const StrategyRec* s = m_pStrategy;
    // The controls above are set up even when the strategy is missing or its underlying unknown;
    // only the rows are left out.
    if (!s || !IsKnownSymbol(GetStrategyUnderlying(s), nullptr))
        return;
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    char sz[CONFIRM_TEXT];
    CopyText(sz, sizeof sz, s->Account, sizeof s->Account - 1);
    AddRow("Account: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    const int nLegs = s->legs ? (s->legCount < STRATEGY_MAX_LEGS ? s->legCount : STRATEGY_MAX_LEGS) : 0;
    for (int i = 0; i < nLegs; ++i)
        FormatLegRow(s, i, false, false, true, 0);
    AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1);
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Places the controls upward from the bottom edge by the button height and lets the order table
// take the rest. Returns false and moves nothing without a window or below 184 by 90.
bool CRfqConfirmDlg::OnSize(int, int nWidth, int nHeight)
{
    if (!m_hWnd || nHeight < 90 || nWidth < 184)
        return false;
    // The default button size is used only when there is no Send button to measure.
    RECT rcButton = {0, 0, 75, 23};
    HWND hSend = GetDlgItem(m_hWnd, IDOK), hCancel = GetDlgItem(m_hWnd, IDCANCEL);
    if (hSend)
        GetWindowRect(hSend, &rcButton);
    const int bw = rcButton.right - rcButton.left, h = rcButton.bottom - rcButton.top;
    // The two buttons sit around the centre with 8 pixels between them: at width 480 and a button
    // width of 75, Send starts at 161 and ends at 236, and Cancel starts at 244.
    if (hSend)
        SetWindowPos(hSend, nullptr, nWidth / 2 - bw - 4, nHeight - h - 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (hCancel)
        SetWindowPos(hCancel, nullptr, nWidth / 2 + 4, nHeight - h - 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // For a drop-down combo box the height given here includes the opened list, hence 150 for a
    // one-line control.
    if (HWND hCombo = GetDlgItem(m_hWnd, IDC_CONFIRM_RFQCOMBO))
        SetWindowPos(hCombo, nullptr, 285, nHeight - h - 60, 85, 150, SWP_NOZORDER);
    m_aLabels[0].SetPos(nWidth / 2 - 80, 2, 175, 15, 0);
    m_aLabels[1].SetPos(11, nHeight - h - 60, 275, 20, 0);
    if (m_hComment)
        SetWindowPos(m_hComment, nullptr, 80, nHeight - h - 130, 315, 60, SWP_NOZORDER);
    m_aLabels[2].SetPos(10, nHeight - h - 130, 60, 20, 0);
    if (HWND hOrder = GetDlgItem(m_hWnd, IDC_CONFIRM_ORDERTBL))
        SetWindowPos(hOrder, nullptr, 2, 20, nWidth - 12, nHeight - 175, SWP_NOZORDER);
    m_nWidth = nWidth;
    m_nHeight = nHeight - 75;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow(m_hWnd);
    return true;
}

// Fits the window to the displayed rows and the two column widths, then lays out the controls by
// calling OnSize with the resulting window size.
void CRfqConfirmDlg::AutoSizeWindow()
{
    if (!m_hWnd || !m_pOrderTbl)
        return;
    const int nAll = WtGet(m_pOrderTbl, WT_ROW_COUNT, 0, nullptr);
    int nRows = 0;
    // Counts display positions until one has no row behind it, so hidden rows do not add height.
    while (nRows < nAll && WtDisplayToRow(m_pOrderTbl, 0, nRows) >= 0)
        ++nRows;
    if (nRows < 2)
        nRows = 2;
    int nWidth = WtGetColumnAttr(m_pOrderTbl, WT_COL_WIDTH, 0, nullptr) +
                 WtGetColumnAttr(m_pOrderTbl, WT_COL_WIDTH, 1, nullptr) + 75;
    // Allows 17 pixels a row plus the 175 that OnSize takes off for the table: 10 rows give 345,
    // which leaves the table 170. A change of 175 has to be made in both places.
    int nHeight = nRows * 17 + 175;
    SetWindowPos(m_hWnd, nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER);
    RECT rc;
    GetWindowRect(m_hWnd, &rc);
    OnSize(0, rc.right - rc.left, rc.bottom - rc.top);
}

void CRfqConfirmDlg::OnOK()
{
    // The texts are read before the view is ended, while the controls still exist; afterwards the
    // ticket can take them only from these members.
    if (m_hWnd) {
        if (HWND hCombo = GetDlgItem(m_hWnd, IDC_CONFIRM_RFQCOMBO))
            GetWindowTextA(hCombo, m_szSubmissionType, sizeof m_szSubmissionType);
        if (m_hComment)
            GetWindowTextA(m_hComment, m_szComment, sizeof m_szComment);
    }
    // A request for quote keeps the confirmation settings as they are: no check box is stored.
    if (m_hView)
        vwEndView(static_cast<HVIEW>(m_hView), IDOK);
}
