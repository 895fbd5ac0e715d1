// The ticket read into its window-state record, the export lines and the spawn set-ups.
#include "level2/TicketState.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "feed/Feed.h"
#include "level2/Level2Data.h"
#include "links/CmdLink.h"
#include "links/Kdf.h"
#include "../../resources/level2_ids.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"

tdSpawnState g_Spawn;

namespace {

void ItemText(HWND hWnd, int nId, char* pszOut, int cch) {
    pszOut[0] = 0;
    GetChildItemText(hWnd, nId, pszOut, cch);
}

// The text of the selected item of a list box or combo box, cut to the field.
void SelectedText(HWND hWnd, int nId, char* pszOut, int cch) {
    pszOut[0] = 0;
    HWND h = GetDlgItem(hWnd, nId);
    if (!h) return;
    LRESULT n = SendMessageA(h, CB_GETCURSEL, 0, 0);
    if (n < 0) return;
    LRESULT nLen = SendMessageA(h, CB_GETLBTEXTLEN, n, 0);
    if (nLen < 0 || nLen > 255) return;
    char sz[256];
    SendMessageA(h, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
    lstrcpynA(pszOut, sz, cch);
}

int32_t Ticked(HWND hWnd, int nId) { return IsDlgButtonChecked(hWnd, nId) == BST_CHECKED ? 1 : 0; }

// Prices of the export lines: two decimals, four for a price finer than a cent.
void FormatPrice(char* pszOut, int cch, double d) {
    double dCents = d * 100;
    snprintf(pszOut, cch, fabs(dCents - static_cast<double>(llround(dCents))) > 1e-4 ? "%.4f" : "%.2f", d);
}

} // namespace

void ReadTicketState(HWND hWnd, tdWindowStateRec* pRec) {
    if (!pRec) return;
    memset(pRec, 0, sizeof *pRec);
    if (!hWnd) return;
    tdLevel2TicketView& t = pRec->Ticket;
    ItemText(hWnd, IDC_L2_SYMBOL, t.szSymbol, sizeof t.szSymbol);
    ItemText(hWnd, IDC_L2_PRICE, t.szPrice, sizeof t.szPrice);
    ItemText(hWnd, IDC_L2_VOLUME, t.szVolume, sizeof t.szVolume);
    SelectedText(hWnd, IDC_L2_ORDER_TYPE, t.szOrderType, sizeof t.szOrderType);
    ItemText(hWnd, IDC_L2_STOP_PRICE, t.szStopPrice, sizeof t.szStopPrice);
    SelectedText(hWnd, IDC_L2_VOLUME_TYPE, t.szVolumeType, sizeof t.szVolumeType);
    SelectedText(hWnd, IDC_L2_ROUTE, t.szRoute, sizeof t.szRoute);
    SelectedText(hWnd, IDC_L2_TIF, t.szTimeInForce, sizeof t.szTimeInForce);
    SelectedText(hWnd, IDC_L2_ACCOUNT_TYPE, t.szAccountType, sizeof t.szAccountType);
    ItemText(hWnd, IDC_L2_RESERVE, t.szReserve, sizeof t.szReserve);
    ItemText(hWnd, IDC_L2_PREF_MMID, t.szPrefMmid, sizeof t.szPrefMmid);
    t.nBidOffer = Ticked(hWnd, IDC_L2_BIDOFFER);
    t.nShort = Ticked(hWnd, IDC_L2_SHORT);
    t.nPrefMmid = Ticked(hWnd, IDC_L2_PREF_CHECK);
    t.nReserve = Ticked(hWnd, IDC_L2_RESERVE_CHECK);
    LogEvent("Save Window %ld", static_cast<long>(reinterpret_cast<INT_PTR>(hWnd)));
    LogEvent("%-10s %-10s %-10s %-10s %-10s %-10s %-10s Bid Offer %d Short %d Rsvd %d %s", t.szSymbol, t.szVolume,
             t.szRoute, t.szTimeInForce, t.szAccountType, t.szPrice, t.szOrderType, t.nBidOffer, t.nShort,
             t.nReserve, t.szReserve);
}

bool FormatDataFeed1(char* pszOut, int cchOut, HWND hWnd, const tdLevel2Data* d, bool bCommas) {
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    if (!d || !d->szSymbol[0]) return false;
    const tdLevel2QuoteCache& q = d->Quote;
    char szChange[32], szClose[32], szBid[32], szAsk[32], szLow[32], szHigh[32], szOpen[32];
    FormatPrice(szChange, sizeof szChange, q.fChange);
    if (q.fChange > 0) {
        // A rise carries its sign; a fall has its own minus and no change none.
        memmove(szChange + 1, szChange, strlen(szChange) + 1);
        szChange[0] = '+';
    }
    FormatPrice(szClose, sizeof szClose, q.fPrevClose);
    FormatPrice(szBid, sizeof szBid, q.fBid);
    FormatPrice(szAsk, sizeof szAsk, q.fAsk);
    FormatPrice(szLow, sizeof szLow, q.fLow);
    FormatPrice(szHigh, sizeof szHigh, q.fHigh);
    FormatPrice(szOpen, sizeof szOpen, q.fOpen);
    char szVolume[64];
    snprintf(szVolume, sizeof szVolume, "%f", q.dVolume);
    if (bCommas) FormatNumberWithCommas(szVolume, sizeof szVolume);
    if (char* p = strchr(szVolume, '.')) *p = 0;
    char szMarks[3] = {q.chBidTick ? q.chBidTick : ' ', q.chBidMarker ? q.chBidMarker : ' ', 0};
    char szExchange[sizeof q.szExchange + 1];
    lstrcpynA(szExchange, q.szExchange, sizeof szExchange);
    bool bOption = q.bRecordType == 2 || q.bRecordType == 5;
    if (bOption && strcmp(szExchange, "CIN") == 0) strcpy(szExchange, "CBO");
    char szSymbol[kLevel2SymbolUsed + 1];
    lstrcpynA(szSymbol, d->szSymbol, sizeof szSymbol);
    int n = snprintf(pszOut, cchOut, "DATAFEED1:%ld,%s,%s,%s,%s %s,%s,%ld,%ld,%s,%s,%s,%s,%s",
                     static_cast<long>(reinterpret_cast<INT_PTR>(hWnd)), szSymbol, szChange, szClose, szBid,
                     szMarks, szAsk, static_cast<long>(q.nBidVolume), static_cast<long>(q.nAskVolume), szVolume,
                     szLow, szHigh, szOpen, szExchange);
    return n > 0 && n < cchOut;
}

bool FormatDataFeed2(char* pszOut, int cchOut, HWND hWnd, const char* pszSymbol, int nSymbolIndex,
                     const Level2Entry* e) {
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    if (nSymbolIndex <= 0 || !e || !pszSymbol) return false;
    char szMmid[sizeof e->szMMID + 1];
    lstrcpynA(szMmid, e->szMMID, sizeof szMmid);
    int n = snprintf(pszOut, cchOut, "DATAFEED2:%ld,%s,%c,%s,%.4f,%ld",
                     static_cast<long>(reinterpret_cast<INT_PTR>(hWnd)), pszSymbol, e->side == 1 ? 'b' : 'a',
                     szMmid, static_cast<double>(e->fPrice), static_cast<long>(e->iSize));
    return n > 0 && n < cchOut;
}

void SendDataFeed1(HWND hWnd, const tdLevel2Data* d) {
    char sz[512];
    if (FormatDataFeed1(sz, sizeof sz, hWnd, d, false)) SendLinkLine(-1, sz);
}

void SendDataFeed2(HWND hWnd, const char* pszSymbol, int nSymbolIndex, const Level2Entry* e) {
    char sz[256];
    if (FormatDataFeed2(sz, sizeof sz, hWnd, pszSymbol, nSymbolIndex, e)) SendLinkLine(-1, sz);
}

int32_t SpawnLeavesQuantity(const KDF_ORDER_REC& r) {
    const int32_t nExecuted = r.anTrade244[1]; // trade +248
    const int32_t nCancelled = r.anTrade244[3]; // trade +256
    if (r.nStatusCode == 3 || r.nStatusCode == 4) return nCancelled;
    if (r.nStatusCode >= -3 && r.nStatusCode <= -1) return r.nShares;
    return r.nShares - nExecuted - nCancelled;
}

namespace {

int FindSpawnOrder(const tdSpawnWorkOrder& w, int nLine, const char* pszWhat) {
    int n = w.pszOrderNo && *w.pszOrderNo ? g_Kdf.FindOrderId(w.pszOrderNo) : -1;
    if (n <= 0) LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "MMID", nLine, pszWhat, n);
    return n;
}

} // namespace

bool SetupSpawnOrderTicket(const tdSpawnWorkOrder& w) {
    int n = FindSpawnOrder(w, 18891, "SetupSpawnOrderTicket looking for orderid.");
    if (n <= 0) return false;
    g_Spawn.nSpawnedOrder = n;
    return true;
}

bool SetupSpawnLeavesOrderTicket(tdOrderFormRec* pForm, const tdSpawnWorkOrder& w) {
    if (!pForm) return false;
    int nId = FindSpawnOrder(w, 18870, "SetupSpawnLeavesOrderTicket looking for orderid.");
    if (nId <= 0) return false;
    KDF_ORDER_REC r = {};
    int nRead = g_Kdf.GetOrderRec(nId, &r);
    if (nRead < 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "MMID", 18864, "KDF_ORDER_REC ERROR*** ", nRead);
        return false;
    }
    int32_t nLeaves = SpawnLeavesQuantity(r);
    pForm->nShares = nLeaves;
    g_Spawn.nPresetVolume = nLeaves;
    g_Spawn.nSpawnedOrder = nId;
    if (r.fStopPrice != 0) pForm->fStopPrice = r.fStopPrice;
    pForm->fOffset = w.fOffset;
    const char* pszType = w.pszOrderType ? w.pszOrderType : "";
    if (strstr(pszType, "Disc-Lmt")) pForm->fOffset = w.fOffset + 20;
    else if ((strstr(pszType, "Peg-Prime") || strstr(pszType, "Peg-Mid") || strstr(pszType, "Peg-Win")) &&
             w.fOffset != 0)
        pForm->fOffset = w.fOffset + 20;
    if (r.bOrderFlags & KDF_OF_TIF_1) {   // the record's flag bit 0x02 carries an algorithm value
        g_Spawn.nAlgoValue = r.nTrade549;
        g_Spawn.bAlgoValue = true;
    }
    g_Spawn.bPending = true;
    return true;
}
