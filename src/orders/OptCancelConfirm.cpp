// The strategy ticket's cancel confirmation (mode 99): the question with Yes and No, the order
// as the record store holds it and the strategy's legs.
#include "orders/ConfirmKinds.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "StrategyRec.h"
#include "links/Kdf.h"
#include "toolkit/EventLog.h"
#include "toolkit/VovoButton.h"

namespace {

const char kSource[] = "COptConfirmDlg";

void LogStore(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

} // namespace

// Both buttons are set up before the store is read, so a failed lookup leaves Yes and No in place
// but adds no rows and skips SetCxlRepMode.
void COptConfirmDlg::CreateCancelItems()
{
    const StrategyRec* s = m_pStrategy;
    if (!m_szOrderNo[0] || !s) return;
    if (HWND hYes = m_hWnd ? GetDlgItem(m_hWnd, IDOK) : nullptr) {
        SetWindowTextA(hYes, "Yes");
        btnSetColor(hYes, VBC_FACE, RGB(0, 0, 0));
        btnSetColor(hYes, VBC_TEXT, RGB(255, 255, 255));
    }
    if (HWND hNo = m_hWnd ? GetDlgItem(m_hWnd, IDCANCEL) : nullptr) {
        SetWindowTextA(hNo, "No");
        btnSetColor(hNo, VBC_FACE, RGB(0, 0, 0));
        btnSetColor(hNo, VBC_TEXT, RGB(255, 255, 255));
    }
    // The record is reached in two steps, order number to id and then id to record; zero, negative
    // and KDF_ERR_FAIL results end either step.
    const int nId = g_Kdf.FindOrderId(m_szOrderNo);
    if (nId <= 0 || nId == KDF_ERR_FAIL) {
        LogStore(1015, "CreateListItems looking for orderid.", nId);
        return;
    }
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    const int rc = g_Kdf.GetOrderRec(nId, &o);
    if (rc <= 0 || rc == KDF_ERR_FAIL) {
        LogStore(1009, "KDF_ORDER_REC ERROR*** ", rc);
        return;
    }
    char sz[CONFIRM_TEXT], szSide[CONFIRM_TEXT];
    AddRow(" ", "Cancel this Order?", CONFIRM_ROW_ORDER, -1, -1);
    AddRow("", "", CONFIRM_ROW_ORDER, -1, -1);
    AddRow("OrderNo: ", m_szOrderNo, CONFIRM_ROW_ORDER, -1, -1);
    snprintf(sz, sizeof sz, "%s", o.pszAccount ? o.pszAccount : "");
    AddRow("Account: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    const int nLegs = s->legs ? s->legCount : 0;
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& leg = s->legs[i];
        char szCaption[32];
        if (m_bSingleLeg) snprintf(szCaption, sizeof szCaption, "Order: ");
        else snprintf(szCaption, sizeof szCaption, "Leg %d: ", i + 1);
        // The symbol is a fixed-width field that may lack a terminator, so the precision bounds
        // the read and the extra byte holds the null.
        char szSymbol[sizeof leg.Symbol + 1];
        snprintf(szSymbol, sizeof szSymbol, "%.*s", (int)sizeof leg.Symbol, leg.Symbol);
        const int nAction = leg.side == 'S' ? 2 : 1;
        // The leg size is the strategy quantity times the ratio, with ratio 0 counted as 1:
        // quantity 5 at ratio 2 gives 10. The cast widens before multiplying.
        FormatSideText(szSymbol, szCaption, nAction, (long long)s->Quantity * (leg.Ratio ? leg.Ratio : 1), szSide);
    }
    // Either source is enough: the strategy's type starting with MKT, or type 1 in the stored
    // record.
    const bool bMarket = strncmp(s->OrderType, "MKT", 3) == 0 || o.nType == 1;
    if (bMarket) {
        AddRow("Price: ", "MKT", CONFIRM_ROW_ORDER, -1, -1);
    } else {
        // A single leg takes debit or credit from its side. Several legs use the price's sign,
        // with zero as debit, so -1.25 shows as "$1.25 (Credit)".
        const bool bDebit = m_bSingleLeg ? (s->legs && s->legs[0].side == 'B') : o.fPrice >= 0;
        const bool bDelta = strncmp(s->TradeType, "Delta Adjusted", sizeof s->TradeType) == 0;
        snprintf(sz, sizeof sz, "$%0.2f (%s)%s", fabs((double)o.fPrice), bDebit ? "Debit" : "Credit",
                 bDelta ? " Starting Option Price" : "");
        AddRow("Price: ", sz, CONFIRM_ROW_ORDER, bDebit ? CONFIRM_COLOR_BUY : CONFIRM_COLOR_SELL, -1);
    }
    // This row shows the strategy's own type text, even when the stored record alone made the
    // price MKT.
    snprintf(sz, sizeof sz, "%.*s", (int)sizeof s->OrderType, s->OrderType);
    AddRow("Type: ", sz, CONFIRM_ROW_ORDER, -1, -1);
    SetCxlRepMode();
}
