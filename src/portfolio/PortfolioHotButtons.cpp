// The pending-order hot buttons: one click re-prices the selected pending order by an offset, to
// the bid, the ask or the last price, or turns it into a market order, as the button's saved
// state ("BUT+1" to "BUT+9" of the window-state store) says; a listed spread is replaced as a
// whole through the spread services.
#include "portfolio/PortfolioCommands.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2.h"
#include "level2/OrderTypes.h"
#include "level2/WindowState.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"
#include "monitor/AccountMonitor.h"
#include "options/SpreadTicketOld.h"
#include "orders/BidOfferTicket.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "orders/SpreadCxlRep.h"
#include "portfolio/CxlRepConfirm.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

namespace {

const char kNotThisOrder[] = "This hot button cannot be used for the selected order";
const char kNotTradable[] = "You are not allowed to trade on this account.";
const uint32_t kSpreadTicketFeature = 0x4000000;   // the login may use the spread ticket

enum Kind { KIND_NONE, KIND_OFFSET, KIND_BID, KIND_ASK, KIND_LAST, KIND_MARKET, KIND_OTHER };

const char* Text(const char* p) { return p ? p : ""; }
std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

void Refuse(HWND hWnd, const char* pszText)
{
    SetSystemMessageLine(g_szSysMsgLine1, pszText);
    SetSystemMessageLine(g_szSysMsgLine2, "");
    LogEvent("%s", pszText);
    ShowSystemMessage(hWnd, 2, hWnd);
}

// The button's kind from its saved state; KIND_NONE when it holds no action.
Kind ButtonKind(int nButton, float* pfOffset)
{
    tdWindowStateRec rec;
    memset(&rec, 0, sizeof rec);
    char szKey[16];
    snprintf(szKey, sizeof szKey, "BUT+%d", nButton);
    if (LoadWindowState(&rec, 0, szKey) != kWindowStateSize)
        return KIND_NONE;
    bool bAny = false;
    for (int w = 3; w <= 95; ++w)
        bAny = bAny || rec.awWord[w] != 0;
    if (!bAny)
        return KIND_NONE;
    tdHotKeyDefinition d;
    memcpy(&d, &rec, sizeof d);
    *pfOffset = d.fBump;
    if (rec.awWord[HOTBTN_WORD_OFFSET_DOWN] || rec.awWord[HOTBTN_WORD_OFFSET_UP])
        return KIND_OFFSET;
    if (rec.awWord[HOTBTN_WORD_BID]) return KIND_BID;
    if (rec.awWord[HOTBTN_WORD_ASK]) return KIND_ASK;
    if (rec.awWord[HOTBTN_WORD_LAST]) return KIND_LAST;
    if (rec.awWord[HOTBTN_WORD_MARKET]) return KIND_MARKET;
    return KIND_OTHER;
}

// The focused row of the table: 1 read, 0 none selected, -1 no longer readable.
int SelectedPendingRow(tdWinTableRec* t, PENDINGREC1* pRow)
{
    memset(pRow, 0, sizeof *pRow);
    tdWtCellPos pos = {};
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0)
        return 0;
    int nRow = WtDisplayToRow(t, 0, pos.row);
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, pRow) < 0 || !pRow->Common.szOrderNo[0])
        return -1;
    return 1;
}

// The spread order list's entry of the row: by its parent order number (a spread's own row
// is its parent), else by its own number as a leg's.
bool FindListedSpread(const PENDINGREC1& r, SpreadOrderEntry* pEntry)
{
    const tdOrderRowCommon& c = r.Common;
    const std::string keys[] = {Field(c.szParentOrderId, sizeof c.szParentOrderId), Text(c.pszComplexParentId),
                                Field(c.szOrderNo, sizeof c.szOrderNo)};
    for (const std::string& key : keys) {
        memset(pEntry, 0, sizeof *pEntry);
        snprintf(pEntry->szParentOrderNo, sizeof pEntry->szParentOrderNo, "%s", key.c_str());
        if (pEntry->szParentOrderNo[0] && FindSpreadOrderEntry(pEntry))
            return true;
    }
    memset(pEntry, 0, sizeof *pEntry);
    snprintf(pEntry->szLegOrderNo, sizeof pEntry->szLegOrderNo, "%s", keys[2].c_str());
    return FindSpreadOrderEntry2(pEntry);
}

// An order with a limit price to move. The row's type text is its time in force and its type
// name ("Day Limit-Stop"): a type name of the order forms' table gives the form's type code, and
// the codes that carry no limit price (market, stop-market, trailing, the market algorithm and
// cross kinds, E-stop-market and E-trail) are refused; a name the table does not hold is refused
// when it reads as a market order. A price text of "MKT" is refused too.
bool HasLimitPrice(const PENDINGREC1& r)
{
    const char* pszType = Text(r.Common.pszType);
    const char* pszName = strchr(pszType, ' ');
    pszName = pszName ? pszName + 1 : pszType;
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    if (strcmp(pszName, "Mkt") == 0) f.bOrderType = ORDER_TYPE_MKT;
    else if (!SetOrderFormType(pszName, &f)) f.bOrderType = GetOrderPriceKind(pszType) == 1 ? ORDER_TYPE_MKT : 0;
    switch (f.bOrderType) {
    case ORDER_TYPE_MKT: case ORDER_TYPE_STOP_MKT: case ORDER_TYPE_TRAIL: case ORDER_TYPE_HUNT_MKT:
    case ORDER_TYPE_EOD_CROSS_MKT: case ORDER_TYPE_PREOPEN_CROSS_MKT: case ORDER_TYPE_E_STOP_MKT:
    case ORDER_TYPE_E_TRAIL: return false;
    default: break;
    }
    return strncmp(r.Common.szPrice, "MKT", 3) != 0;
}

bool HasComplexIds(const PENDINGREC1& r)
{
    return *Text(r.Common.pszComplexOrderId) || *Text(r.Common.pszComplexParentId);
}

int ProductKindOf(const char* pszSymbol)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%s", Text(pszSymbol));
    int n = sz[0] ? LookupSymbolIndex(sz, 0) : 0;
    return IsSymbolIndex(n) && QExt ? QExt[n].eProductType : 0;
}

void InternRowText(int nField, const char* pszText, const char** ppszOut, const char* pszFailure)
{
    if (pszText && *pszText && g_Kdf.AddString(nField, pszText, ppszOut) < 0)
        LogEvent("%s", pszFailure);
}

void SpreadError(HWND hWnd, const char* pszText, const char* pszCaption)
{
    ShowMessageBox(hWnd, pszText, pszCaption, MB_OK | MB_ICONWARNING);
}

// The replace of a spread order as a whole: by an offset on its net price, or to market. The
// spread goes out through the spread send, its template is written under the spread's id and
// the replace follows.
void ReplaceSpread(HWND hWnd, tdWinTableRec* t, const PENDINGREC1& row, const SpreadOrderEntry* pEntry, Kind k,
                   float fOffset)
{
    PENDINGREC1 r = row;
    tdOrderRowCommon& c = r.Common;
    std::string parent = pEntry ? Field(pEntry->szParentOrderNo, sizeof pEntry->szParentOrderNo) : Text(c.pszComplexParentId);
    char szTemplate[MAX_PATH];
    if (!SpreadTemplateName(parent.c_str(), szTemplate, sizeof szTemplate) ||
        GetFileAttributesA(szTemplate) == INVALID_FILE_ATTRIBUTES) {
        SpreadError(hWnd, "You were not the originator of this Spread Trade.\nCxl/Rep can not be completed.",
                    "Spread Look-up Error");
        return;
    }
    if (pEntry) {
        InternRowText(IDF_P_ORDER_COMPLEX_ID, Field(pEntry->szComplexOrderId, sizeof pEntry->szComplexOrderId).c_str(),
                      &c.pszComplexOrderId, "Kdf.AddString failed IDF_P_ORDER_COMPLEX_ID");
        InternRowText(IDF_P_ORDER_PARENT_ID, parent.c_str(), &c.pszComplexParentId,
                      "Kdf.AddString failed IDF_P_ORDER_PARENT_ID");
    }
    // A leg's row: the spread's own figures are the parent's row.
    if (parent != Field(c.szOrderNo, sizeof c.szOrderNo)) {
        int nCol = t ? WtFindColumn(t, 1095, 0) : -1;
        char szKey[24] = {};
        snprintf(szKey, sizeof szKey, "%s", parent.c_str());
        int nRow = nCol >= 0 ? WtFindRow(t, 0, nCol, szKey) : -1;
        PENDINGREC1 p;
        if (nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, &p) >= 0)
            r = p;
        else
            LogEvent("Spread replace: the parent row %s is not in the table", parent.c_str());
    }
    static ZedadiDivirData s_data;   // one replace at a time (UI thread)
    ZedadiDivirData& d = s_data;
    SpreadOrderTemplate& o = d.Order;
    char szSpreadId[64] = "";
    LoadSpreadForReplace(hWnd, szTemplate, &d, szSpreadId, sizeof szSpreadId);
    d.Pending = r;
    if (k == KIND_OFFSET) {
        if (o.OrderType == SPREAD_TYPE_MKT) {
            Refuse(hWnd, kNotThisOrder);
            return;
        }
        o.NetPrice = MoveSpreadNetPrice(o.NetPrice, fOffset);
        LogEvent("Clicked \"%.4f\" Hot Button to Change Price %ld", (double)fOffset, (long)(INT_PTR)hWnd);
    } else {
        if (!RouteAllowsMarket(o.Route, nullptr)) {
            SpreadError(hWnd, "Market Order not supported", "Error");
            return;
        }
        o.OrderType = SPREAD_TYPE_MKT;
        LogEvent("Clicked MKT Hot Button on PW %ld", (long)(INT_PTR)hWnd);
    }
    LoadSpreadOrderFromWnd(nullptr, &d);
    // The confirmation shows the price the replace is sent at, on its side (the template holds a
    // debit below 0, the confirmation a credit).
    if (CxlRepConfirmEnabled == 1 && !ConfirmSpreadCancelReplace(hWnd, &d, -o.NetPrice))
        return;
    const char* pszAccount = *Text(c.pszAccount) ? c.pszAccount : Text(GetLoginAccount());
    const int nSlot = g_Kdf.FindAccountId(pszAccount);
    if (nSlot <= 0) {
        SpreadError(hWnd, "Account is Not Logged in", "Spread Trade Error");
        return;
    }
    // The send takes the used legs at the front; the order keeps its own leg places.
    SpreadOrderTemplate sent = o;
    CompactSpreadLegs(nullptr, &sent);
    int rc = SendZedadiDivirTml(&sent, nullptr, 0, nullptr, nSlot);
    if (rc < 0) {
        char sz[80];
        snprintf(sz, sizeof sz, "ZEDADIDIVIR did not EXECUTE  : %d", rc);
        SpreadError(hWnd, sz, "Spread Trade Error");
        return;
    }
    char szName[96];
    snprintf(o.User, sizeof o.User, "%.15s", Text(GetLoginUser()));
    snprintf(o.Account, sizeof o.Account, "%.15s", pszAccount);
    snprintf(o.Domain, sizeof o.Domain, "%.15s", Text(GetLoginDomain()));
    if (snprintf(szName, sizeof szName, "%s.dat", szSpreadId) < (int)sizeof szName)
        WriteSpreadOrderTemplate(&o, szName);
    // The parent's own template follows the replace, as the ticket's replace keeps it: the next
    // hot button moves on from the price sent, not again from the first one.
    WriteSpreadOrderTemplate(&o, szTemplate);
    LogZedadiDivir(&d);
    // The order being replaced is the spread's parent order, by the number the order server gave
    // it (the spread id is the complex symbol, which names no order there).
    d.Form.bRouteFlags &= (uint8_t)~0x02;
    SendOrder(&d.Form, parent.c_str(), d.Pending.Common.nPending, nullptr, nullptr, true);
}

} // namespace

double MoveSpreadNetPrice(double dNetPrice, float fOffset)
{
    return dNetPrice < 0 ? -(-dNetPrice + fOffset) : dNetPrice + fOffset;
}

void RunPortfolioHotButton(HWND hWnd, int nButtonId, int nTableId)
{
    if (nButtonId < IDC_HOT_BUTTON_FIRST || nButtonId > IDC_HOT_BUTTON_LAST)
        return;
    float fOffset = 0.0f;
    Kind k = ButtonKind(nButtonId - (IDC_HOT_BUTTON_FIRST - 1), &fOffset);
    if (k == KIND_NONE)
        return;
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId ? nTableId : 5957));
    PENDINGREC1 r;
    int nRead = SelectedPendingRow(t, &r);
    if (nRead == 0) {
        Refuse(hWnd, "Please Select an Order from the Pending Table First");
        return;
    }
    if (nRead < 0) {
        Refuse(hWnd, "Selection is no longer valid");
        return;
    }
    const tdOrderRowCommon& c = r.Common;
    std::string orderNo = Field(c.szOrderNo, sizeof c.szOrderNo);
    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    bool bRead = c.iOrderId > 0 && g_Kdf.GetOrderRec(c.iOrderId, &rec) > 0;
    if ((bRead && (rec.bPairMarks & KDF_PM_PAIR)) || IsDeltaHedgedOrder(orderNo.c_str())) {
        Refuse(hWnd, "Hot Keys not supported for this Order Type");
        return;
    }
    // A replace for an account this login may not trade is refused as the cancels refuse it.
    if (!OrderIsAccountTradable(c.pszAccount)) {
        Refuse(hWnd, kNotTradable);
        return;
    }
    if (k != KIND_MARKET && strcmp(Text(c.pszStrategy), "Delta Adjusted") != 0 && !ConfirmOtherUserOrder(hWnd, c, true))
        return;
    if (GetOrderRouteBits(&c) & 0x10) {
        Refuse(hWnd, kNotThisOrder);
        return;
    }
    if (k == KIND_OTHER) {
        Refuse(hWnd, kNotThisOrder);
        return;
    }
    // A spread order: listed in the spread order list, an extended order or a spread row.
    SpreadOrderEntry e;
    const bool bListed = FindListedSpread(r, &e);
    const bool bExtended = IsExtendedOrder(orderNo.c_str());
    const bool bSpreadRow = IsSpreadOrder(&c);
    const bool bSpread = bListed || bExtended || bSpreadRow;
    const bool bSpreadTicket = (g_uLoginFeatureMask & kSpreadTicketFeature) != 0;
    if (k == KIND_MARKET) {
        if (bSpread && (!bSpreadTicket || bSpreadRow)) {
            Refuse(hWnd, kNotThisOrder);
            return;
        }
        if (!HasComplexIds(r)) {
            LogEvent("Clicked MKT Hot Button on PW %ld", (long)(INT_PTR)hWnd);
            ChangeOrderToMarket(hWnd, nTableId, nullptr, orderNo.c_str(), true);
            return;
        }
        const int nKind = ProductKindOf(Text(c.pszSymbol));
        if ((nKind != PRODUCTTYPE_OPTION && nKind != PRODUCTTYPE_OPTIONSPREAD) || !bSpreadTicket) {
            Refuse(hWnd, kNotThisOrder);
            return;
        }
        if (bSpread) {
            ReplaceSpread(hWnd, t, r, bListed ? &e : nullptr, k, 0.0f);
            return;
        }
    } else if (bSpread) {
        // Only a listed spread is re-priced, and only by an offset.
        if (bExtended || bSpreadRow || !bListed || k != KIND_OFFSET) {
            Refuse(hWnd, kNotThisOrder);
            return;
        }
        ReplaceSpread(hWnd, t, r, &e, k, fOffset);
        return;
    }

    // A plain order re-priced.
    int nSym = c.iSymId > 0 ? c.iSymId : -1;
    if (!IsSymbolIndex(nSym)) {
        char szSymbol[32];
        snprintf(szSymbol, sizeof szSymbol, "%s", Text(c.pszSymbol));
        nSym = szSymbol[0] ? SubscribeSymbol(szSymbol) : -1;
    }
    bool bRefused = !HasLimitPrice(r);
    if (k == KIND_OFFSET && (!IsSymbolIndex(nSym) || (QBuf[nSym].uiFormat & 0xF) != 0))
        bRefused = true;
    if ((k == KIND_BID || k == KIND_ASK || k == KIND_LAST) && !IsSymbolIndex(nSym))
        bRefused = true;
    if (bRefused) {
        Refuse(hWnd, kNotThisOrder);
        return;
    }
    tdOrderFormRec& f = g_BidOfferForm;
    FillReplaceForm(r, &f);
    float fNew = f.fPrice;
    switch (k) {
    case KIND_OFFSET:
        fNew = f.fPrice + fOffset;
        LogEvent("Clicked \"%.4f\" Hot Button to Change Price %ld", (double)fOffset, (long)(INT_PTR)hWnd);
        break;
    case KIND_BID:
        fNew = GetEffectiveBid(nSym);
        LogEvent("Clicked BID Hot Button on PW %ld", (long)(INT_PTR)hWnd);
        break;
    case KIND_ASK:
        fNew = GetEffectiveAsk(nSym);
        LogEvent("Clicked ASK Hot Button on PW %ld", (long)(INT_PTR)hWnd);
        break;
    case KIND_LAST: fNew = QBuf[nSym].fLast; break;
    case KIND_MARKET:
        f.bOrderType = 1;
        fNew = 0.0f;
        LogEvent("Clicked MKT Hot Button on PW %ld", (long)(INT_PTR)hWnd);
        break;
    default: break;
    }
    // To the symbol's price format (four decimals at most without one), written back as the
    // row's price text.
    if (const uint32_t uFormat = SymbolPriceFormat(nSym)) fNew = static_cast<float>(RoundPriceToFormat(fNew, (int)uFormat));
    fNew = static_cast<float>(static_cast<long long>(fNew * 10000.0 + (fNew >= 0 ? 0.5 : -0.5)) / 10000.0);
    char szPrice[16];
    snprintf(szPrice, sizeof szPrice, k == KIND_MARKET ? "MKT" : "%0.4f", (double)fNew);
    f.fPrice = fNew;
    if (k != KIND_MARKET && fNew <= 0.0f) {
        Refuse(hWnd, kNotThisOrder);
        return;
    }
    if (k != KIND_MARKET && !CheckPriceLimitRange(hWnd, fNew, 0.0f))
        return;
    if (CxlRepConfirmEnabled == 1) {
        PENDINGREC1 shown = r;
        snprintf(shown.Common.szPrice, sizeof shown.Common.szPrice, "%s", szPrice);
        // The confirmation logs the trader's Cancel itself.
        if (!ConfirmCancelReplace(&shown, hWnd, r.pszAlgoText && *r.pszAlgoText ? r.pszAlgoText : nullptr, &f, nullptr,
                                  szPrice, nullptr))
            return;
    }
    snprintf(f.szDomain, sizeof f.szDomain, "%.15s", Text(GetLoginDomain()));
    snprintf(f.szUser, sizeof f.szUser, "%.15s", Text(GetLoginUser()));
    snprintf(f.szAccount, sizeof f.szAccount, "%.15s", Text(c.pszAccount));
    tdOrderExtRec x;
    memset(&x, 0, sizeof x);
    const bool bAlgo = r.pszAlgoText && *r.pszAlgoText;
    const char* pszLabel = bAlgo ? "CXL RPL VASK " : "CXL RPL NON VASK ";
    if (bAlgo)
        x.pszAlgoText = r.pszAlgoText;
    int nSent = SendOrder(&f, orderNo.c_str(), c.nPending, bAlgo ? &x : nullptr, nullptr, true);
    if (nSent < 0) {
        LogEvent("%s %s %s not sent", pszLabel, orderNo.c_str(), Text(c.pszSymbol));
        return;
    }
    LogEvent("%s %s %s PEND%d %s P%s D%s", pszLabel, orderNo.c_str(), Text(c.pszSymbol), (int)c.nPending, Text(c.pszType),
             szPrice, Field(r.szDetails, sizeof r.szDetails).c_str());
}
