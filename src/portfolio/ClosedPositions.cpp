// The Closed Positions and Stake Keeper rows: built from the record store's orders by the pages'
// service tasks, their one-shot name fill, and the mark-to-market refresh of the rows.
#include "portfolio/PositionPages.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioWindowRec.h"
#include "portfolio/RecordText.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

// Turns order events into the rows of two pages and keeps the closed rows' mark-to-market figure
// current. An order event enters through one of two task callbacks, which drop other accounts'
// orders and wait for a quantity before a row is built and inserted. From then on the order has
// its own task carrying the row number, so later events rewrite that row in place. A one-shot
// quote task adds the currency and full name once they are known, and a separate pass reprices
// closed rows from the previous price. The export takes a different path: it walks the order store
// itself and uses the same row builder.
const char kSource[] = "EQClosedPos";
const char kEmpty[] = "";
// Positive when cast to int, so a test for a negative result does not recognise it.
const uint32_t KDF_ERR_TASK = 0x40000000;

void KdfLog(int nLine, const char* pszText, int nCode) { LogKdfFailure(kSource, nLine, pszText, nCode); }

// Clears the whole field, then copies at most N - 1 characters, so the text is always terminated:
// "ABCDEFGHIJ" in an 8-byte field becomes "ABCDEFG". A null source leaves the field empty.
template <size_t N> void Put(char (&field)[N], const char* pszSrc)
{
    memset(field, 0, N);
    for (size_t i = 0; pszSrc && i < N - 1 && pszSrc[i]; ++i) field[i] = pszSrc[i];
}
// Bounded by the field size, so a field filled to its last byte without a terminator is still read
// correctly.
template <size_t N> std::string FieldText(const char (&field)[N]) { return std::string(field, strnlen(field, N)); }

// The comparison ignores case. While no login account is set nothing matches, so no order reaches
// a page or an export.
bool IsLogin(const char* pszAccount)
{
    const char* pszLogin = GetLoginAccount();
    return pszAccount && pszLogin && *pszLogin && _stricmp(pszAccount, pszLogin) == 0;
}

std::string SymbolOf(int nSymbol)
{
    if (!IsSymbolIndex(nSymbol)) return std::string();
    return std::string(QBuf[nSymbol].szSymbol, strnlen(QBuf[nSymbol].szSymbol, sizeof QBuf[nSymbol].szSymbol));
}

// The symbol's currency and full name as texts that live as long as the program (the row keeps
// pointers to them).
const char* CurrencyText(int nSymbol)
{
    if (!IsSymbolIndex(nSymbol)) return kEmpty;
    char sz[8] = "";
    GetSymbolCurrency(SymbolOf(nSymbol).c_str(), sz, nSymbol);
    const char* p = kEmpty;
    // The row stores this pointer, so it has to come from the string pool and not from the local
    // buffer. A failed add falls back to the empty text, never to null.
    if (sz[0] && g_Kdf.AddString(IDF_P_CURRENCY, sz, &p) < 0) p = kEmpty;
    return p ? p : kEmpty;
}
const char* FullNameText(int nSymbol)
{
    if (!IsSymbolIndex(nSymbol) || !QExt) return kEmpty;
    // One byte longer than the source field, which leaves room for a terminator when the name
    // fills it.
    char sz[sizeof QExt[0].szCompanyName + 1];
    CutField(sz, QExt[nSymbol].szCompanyName, sizeof QExt[nSymbol].szCompanyName);
    const char* p = kEmpty;
    if (sz[0] && g_Kdf.AddString(IDF_P_SYMBOL_DESC, sz, &p) < 0) p = kEmpty;
    return p ? p : kEmpty;
}
// Either a company name or the described flag is enough. A symbol that is described but has no
// name therefore counts as known, and its full name stays empty.
bool NamesKnown(int nSymbol)
{
    return IsSymbolIndex(nSymbol) &&
           ((QExt && QExt[nSymbol].szCompanyName[0]) || (QBuf[nSymbol].cSymState & SYMS_DESCRIBED));
}

// The quantity that decides whether an order has a row: the one shown as OpenShares on the stake
// page, the one shown as ClosedShares on the closed page.
int ClosedQuantity(const KDF_ORDER_REC& o, bool bStake) { return bStake ? o.nTrade260 : o.nTrade268; }

// The table and row number come back to the callback as nUser1 and nUser2. A row of -1 means that
// the order has no row yet.
int InsertOrderTask(int nOrderId, KDF_CALLBACK pfn, HWND hTable, tdWinTableRec* t, int nRow)
{
    return g_Kdf.InsertTask(1, nOrderId, pfn, hTable, static_cast<int>(reinterpret_cast<intptr_t>(t)), nRow, false);
}
bool Failed(int rc) { return rc < 0 || rc == KDF_ERR_FAIL; }

int ServiceTask(KDF_TASK* pTask, bool bStake)
{
    const char* pszTask = bStake ? "EQ_StakewellSvcTask" : "EQ_ClosedPositionsSvcTask";
    const KDF_ORDER_REC* o = pTask ? static_cast<const KDF_ORDER_REC*>(pTask->pData) : nullptr;
    char sz[96];
    if (!o) {
        snprintf(sz, sizeof sz, "%s: invalid pKdfOrder", pszTask);
        KdfLog(__LINE__, sz, (int)KDF_ERR_TASK);
        return (int)KDF_ERR_TASK;
    }
    if (!o->pszAccount) {
        snprintf(sz, sizeof sz, "%s: invalid pAccount", pszTask);
        KdfLog(__LINE__, sz, (int)KDF_ERR_TASK);
        return (int)KDF_ERR_TASK;
    }
    // Both pages show the login account's orders only (the Stake Keeper page too: the account's
    // page must not list another account's positions).
    if (!IsLogin(o->pszAccount)) return 0;
    // With a quantity present, the row update decides from nUser2 whether to insert a row or
    // rewrite one.
    if (ClosedQuantity(*o, bStake) != 0) return _UpdatePositions_SvcTask(pTask, bStake ? 1 : 0);
    // No quantity yet: the page-wide subscription follows the order alone until it has one.
    if (pTask->nKey == 0) {
        tdWinTableRec* t = reinterpret_cast<tdWinTableRec*>(static_cast<intptr_t>(pTask->nUser1));
        int rc = InsertOrderTask(o->nOrderId, bStake ? EQ_StakewellSvcTask : EQ_ClosedPositionsSvcTask, pTask->hWnd, t, -1);
        if (Failed(rc)) {
            snprintf(sz, sizeof sz, "Insert Orders Task failed on %s", pszTask);
            KdfLog(__LINE__, sz, rc);
        }
    }
    return 0;
}

} // namespace

// Returns -1 for a null argument, 1 for an order without the page's quantity and 0 for a full row.
// With 1 the row holds just the order number and empty texts, so a caller wanting complete rows
// must test for 0.
int _BuildStakewellRec(const KDF_ORDER_REC* pOrder, STAKEWELLREC* pRow, int bStakeMode)
{
    if (!pOrder || !pRow) return -1;
    const KDF_ORDER_REC& o = *pOrder;
    STAKEWELLREC& r = *pRow;
    memset(&r, 0, sizeof r);
    r.OrderNo[0] = o.nKeyHigh;
    r.OrderNo[1] = o.nKeyLow;
    // The memset left these pointers null; they point to an empty text from here on, even when the
    // function returns early.
    r.TradedCurrency = kEmpty;
    r.FullName = kEmpty;
    if (ClosedQuantity(o, bStakeMode != 0) == 0) return 1;
    // The low part comes first here, the reverse of OrderNo: low 12 and high 3 give "12-3".
    snprintf(r.OrderNoLong, sizeof r.OrderNoLong, "%d-%d", (int)o.nKeyLow, (int)o.nKeyHigh);
    Put(r.szSymbol, SymbolOf(o.nSymbolIndex).c_str());
    Put(r.szAction, o.pszAction);
    const bool bBuy = o.nAction == 1;
    if (bStakeMode) {
        Put(r.szAccount, o.nAccountTypeCode == 0 ? (bBuy ? "Margin" : "Short") : o.nAccountTypeCode == 1 ? "Cash" : "Error");
    } else {
        // The repricing pass parses this text. It finds short rows by "hrt", which matches both
        // "Shrt" and "shrt", and reads the character at index 5 after a four-letter type: 'D' in
        // "Marg-DY", 'O' in "Cash-OV". A change of wording or length here changes how rows are
        // valued.
        const char* pszType = o.nAccountTypeCode == 0 ? (bBuy ? "Marg" : "Shrt")
                              : o.nAccountTypeCode == 1 ? (bBuy ? "Cash" : "shrt") : "Err";
        snprintf(r.szAccount, sizeof r.szAccount, "%s%s", pszType, (o.bOrderFlags & KDF_OF_OVERNIGHT) ? "-OV" : "-DY");
    }
    r.OpenShares = o.nTrade260;
    r.dAvgOpenPrice = o.dTrade312;
    r.dOpenCost = o.dTrade296;
    r.ClosedShares = o.nTrade268;
    r.dAvgClosePrice = o.adTrade272[4];
    r.dCloseCost = o.adTrade272[3];
    r.dClosedProfit = o.adTrade272[5];
    char sz[64];
    WtFormatPrice(sz, r.dAvgOpenPrice, o.nPriceFormat, 0, 0);
    Put(r.szAvgOpenPrice, sz);
    WtFormatPrice(sz, r.dAvgClosePrice, o.nPriceFormat, 0, 0);
    Put(r.szAvgClosedPrice, sz);
    Put(r.Account, o.pszAccount);
    if (!bStakeMode) {
        // The not-against-the-box quantity shows only with its flag; else a single blank.
        if (o.nTrade308) snprintf(r.szClosedSharesNotAgainstTheBox, sizeof r.szClosedSharesNotAgainstTheBox, "%ld", (long)o.anTrade244[4]);
        else Put(r.szClosedSharesNotAgainstTheBox, " ");
    }
    // Otherwise both texts stay empty until ClosedPosQuoteTask fills them.
    if (IsSymbolIndex(o.nSymbolIndex) && NamesKnown(o.nSymbolIndex)) {
        r.TradedCurrency = CurrencyText(o.nSymbolIndex);
        r.FullName = FullNameText(o.nSymbolIndex);
    }
    return 0;
}

int __cdecl EQ_ClosedPositionsSvcTask(KDF_TASK* pTask) { return ServiceTask(pTask, false); }
int __cdecl EQ_StakewellSvcTask(KDF_TASK* pTask) { return ServiceTask(pTask, true); }

// Inserts a row when the task carries none (nUser2 below 0) and rewrites the existing one
// otherwise. Only the insert path registers tasks.
int _UpdatePositions_SvcTask(KDF_TASK* pTask, int bStakeMode)
{
    const bool bStake = bStakeMode != 0;
    const char* pszTask = bStake ? "EQ_StakewellSvcTask" : "EQ_ClosedPositionsSvcTask";
    tdWinTableRec* t = pTask ? reinterpret_cast<tdWinTableRec*>(static_cast<intptr_t>(pTask->nUser1)) : nullptr;
    // The row length serves as a type check: a table with another record size would not fit the
    // STAKEWELLREC that is written to it.
    if (!t || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(STAKEWELLREC)) {
        KdfLog(__LINE__, "_UpdatePositions_SvcTask: invalid pTask->pUser", (int)KDF_ERR_TASK);
        return (int)KDF_ERR_TASK;
    }
    const KDF_ORDER_REC* o = static_cast<const KDF_ORDER_REC*>(pTask->pData);
    STAKEWELLREC row;
    // A null order is caught here by the builder's -1, before the order is used further down.
    if (_BuildStakewellRec(o, &row, bStakeMode) < 0) {
        KdfLog(__LINE__, "_UpdatePositions_SvcTask: _BuildStakewellRec failed", (int)KDF_ERR_TASK);
        return (int)KDF_ERR_TASK;
    }
    HWND hTable = pTask->hWnd;
    int nRow = pTask->nUser2;
    char sz[96];
    if (nRow < 0) {
        nRow = WtDo(t, WT_ROW_INSERT, -3, &row);
        if (nRow < 0) nRow = WtDo(t, WT_ROW_ADD, -1, &row);
        if (nRow < 0) {
            KdfLog(__LINE__, "_UpdatePositions_SvcTask: Do failed", (int)KDF_ERR_TASK);
            return (int)KDF_ERR_TASK;
        }
        KDF_CALLBACK pfn = bStake ? EQ_StakewellSvcTask : EQ_ClosedPositionsSvcTask;
        // The order's waiting task still carries row -1 and would insert a second row at the next
        // event, so it is replaced by one that knows the row. The page-wide task (key 0) is kept,
        // because it serves the other orders.
        if (pTask->nKey != 0) {
            int rc = g_Kdf.DeleteTask(1, pTask->nKey, pfn, hTable, pTask->nUser1, -1);
            if (Failed(rc)) {
                snprintf(sz, sizeof sz, "Delete Orders Task failed on %s", pszTask);
                KdfLog(__LINE__, sz, rc);
            }
        }
        int rc = InsertOrderTask(o->nOrderId, pfn, hTable, t, nRow);
        if (Failed(rc)) {
            snprintf(sz, sizeof sz, "Insert Orders Task failed on %s", pszTask);
            KdfLog(__LINE__, sz, rc);
        }
        if (IsSymbolIndex(o->nSymbolIndex)) {
            // Registered before the direct call, because the callback removes its own
            // registration. If the names are already known, the row is filled and the task is gone
            // at once; if not, it stays for the next quote.
            AddQuoteTask(o->nSymbolIndex, ClosedPosQuoteTask, reinterpret_cast<intptr_t>(hTable), 0, nRow);
            ClosedPosQuoteTask(reinterpret_cast<intptr_t>(hTable), 0, o->nSymbolIndex, nRow);
        }
    } else {
        WtDo(t, WT_ROW_WRITE, nRow, &row);
    }
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    int nColor = 0;
    if (!bStake) {
        // The builder cleared dMark2Mkt, so each insert or rewrite of a closed row needs this pass
        // to work it out again.
        UpdateClosedPositionRows(GetParent(hTable), FieldText(row.szSymbol).c_str(), 1);
        nColor = row.szClosedSharesNotAgainstTheBox[0] && row.szClosedSharesNotAgainstTheBox[0] != ' '
                     ? CLOSEDPOS_COLOR_UNSTRADDLED : 0;
    }
    WtSet(t, WT_ROW_COLOR, nRow, nColor, 0);
    return 0;
}

int __cdecl ClosedPosQuoteTask(intptr_t nUser, int, int nSymbol, int nRow)
{
    tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(nUser));
    if (!t || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(STAKEWELLREC)) return -1;
    // Until the symbol's names are known the row waits for the next quote.
    if (!NamesKnown(nSymbol)) return 0;
    STAKEWELLREC r;
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0) return -1;
    // The row is written only if it still shows this symbol, so a row number that now holds
    // something else does not get the wrong name. The task is removed in both cases.
    if (FieldText(r.szSymbol) == SymbolOf(nSymbol)) {
        r.FullName = FullNameText(nSymbol);
        r.TradedCurrency = CurrencyText(nSymbol);
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    RemoveQuoteTask(nSymbol, ClosedPosQuoteTask, nUser, 0, nRow);
    return 0;
}

namespace {

double Prev(int nSymbol)
{
    return IsSymbolIndex(nSymbol) ? RoundPriceToFormat(QBuf[nSymbol].fPrev, (int)QBuf[nSymbol].uiFormat) : 0;
}

// The sign colour of a P&L cell: 1 positive, 2 negative, 0 zero.
int SignColor(double d) { return d > 0 ? 1 : d < 0 ? 2 : 0; }

// The row written with its colour and its profit and mark-to-market cells coloured by sign.
void MarkRow(tdWinTableRec* t, int nRow, STAKEWELLREC& r)
{
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    const bool bUnstraddled = r.szClosedSharesNotAgainstTheBox[0] && r.szClosedSharesNotAgainstTheBox[0] != ' ';
    WtSet(t, WT_ROW_COLOR, nRow, bUnstraddled ? CLOSEDPOS_COLOR_UNSTRADDLED : 0, 0);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    WtSetCellColor(t, 0, nRow, 1328, SignColor(r.dClosedProfit));
    WtSetCellColor(t, 0, nRow, 1172, SignColor(r.dMark2Mkt));
}
} // namespace

// The rows of the symbol (every row without one) are recomputed whatever bForce: the symbol's
// position marks are not kept.
void UpdateClosedPositionRows(HWND hWnd, const char* pszSymbol, int)
{
    // Two tables may show these rows: the one inside hWnd and the one in a separate closed
    // positions view. Each is used only if its record size fits.
    tdWinTableRec* pOwn = WtFromWindow(hWnd ? FindPageTable(hWnd, PORT_TABLE_CLOSED) : nullptr);
    if (pOwn && WtGet(pOwn, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(STAKEWELLREC)) pOwn = nullptr;
    tdWinTableRec* pAlone = nullptr;
    if (g_Host.pfnGetViewsOfType) {
        HWND ah[4];
        if (g_Host.pfnGetViewsOfType(ah, VT_CLOSEDPOS, 4) > 0 && ah[0] != hWnd) {
            pAlone = WtFromWindow(FindPageTable(ah[0], PORT_TABLE_CLOSED));
            if (pAlone && WtGet(pAlone, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(STAKEWELLREC)) pAlone = nullptr;
        }
    }
    // When both lookups reach the same table it is handled once.
    if (pAlone == pOwn) pAlone = nullptr;
    if (pszSymbol && *pszSymbol) {
        char sz[32];
        CutField(sz, pszSymbol, 31);
        SubscribeSymbol(sz);
    }
    // The window's own table leads if it has rows; otherwise the separate view's table is repriced
    // by itself.
    tdWinTableRec* t = pOwn && WtGet(pOwn, WT_ROW_COUNT, 0, nullptr) > 0 ? pOwn : pAlone;
    const int nRows = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0;
    for (int nPos = 0; nPos < nRows; ++nPos) {
        STAKEWELLREC r;
        // nPos is a position in the table, while the returned nRow is the number that later writes
        // and colours need.
        const int nRow = WtDo(t, WT_ROW_READAT, nPos, &r);
        if (nRow < 0) continue;
        char szSymbol[33];
        CutField(szSymbol, r.szSymbol, sizeof r.szSymbol);
        // A symbol given: only its rows (a new order's row does not reprice the whole page).
        if (pszSymbol && *pszSymbol && strncmp(szSymbol, pszSymbol, 31) != 0) continue;
        const int nSymbol = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
        if (nSymbol <= 0) break;
        const double m = GetPriceMultiplier(nSymbol, 1.0, 100.0, false, 1.0, false);
        int q = r.ClosedShares;
        // Short rows get a negative quantity, which selects the sign in the branches below.
        if (strstr(r.szAccount, "hrt")) q = -q;
        const double prev = Prev(nSymbol);
        if (r.szClosedSharesNotAgainstTheBox[0] && r.szClosedSharesNotAgainstTheBox[0] != ' ') {
            // The average open price as a number: its text would lose the decimals.
            const double dOpen = r.dAvgOpenPrice;
            const long nUnstraddled = atol(r.szClosedSharesNotAgainstTheBox);
            const double dOpenPart = dOpen * nUnstraddled * m;
            const double dClosedPart = nUnstraddled * prev * m;
            // Replaces the open price by the previous price as the basis of the profit. With
            // profit 50, 100 shares, open 10, previous 12 and multiplier 1, a long row gives 50 +
            // 1000 - 1200 = -150 and a short row 50 - 1000 + 1200 = 250.
            r.dMark2Mkt = q >= 0 ? r.dClosedProfit + dOpenPart - dClosedPart : r.dClosedProfit - dOpenPart + dClosedPart;
        } else if (r.szAccount[5] == 'D') {
            // Day rows are measured against their share of the open cost: closing cost 1050 for
            // 100 of 200 shares opened at 2000 gives 1050 - 1000 = 50. Without open shares the
            // division is skipped.
            r.dMark2Mkt = r.OpenShares ? r.dCloseCost - q * r.dOpenCost / r.OpenShares : r.dCloseCost;
        } else {
            // The remaining rows are measured against the previous price: closing cost 1050 for
            // 100 shares at 10 gives 50, or -50 for a short row.
            r.dMark2Mkt = r.dCloseCost - fabs((double)q) * prev * m;
            if (q < 0) r.dMark2Mkt = -r.dMark2Mkt;
        }
        r.TradedCurrency = CurrencyText(nSymbol);
        r.FullName = FullNameText(nSymbol);
        MarkRow(t, nRow, r);
        if (pAlone && t != pAlone) {
            STAKEWELLREC e;
            const int nOther = WtDo(pAlone, WT_ROW_READAT, nPos, &e);
            // The other table gets the row only if the same position holds the same order, since
            // the two tables may differ in content or sequence.
            if (nOther >= 0 && e.OrderNo[0] == r.OrderNo[0] && e.OrderNo[1] == r.OrderNo[1])
                MarkRow(pAlone, nOther, r);
        }
    }
}

bool FillAndExportTable(const char* pszFile, tdWinTableRec* t, int nTableId, FILE* pFile)
{
    const bool bOrders = nTableId == PORT_TABLE_ORDERS;
    const bool bStake = nTableId == PORT_TABLE_STAKE;
    // Accepts the orders, stake and closed tables; the record size checked next depends on which
    // one it is.
    if (!t || (!bOrders && !bStake && nTableId != PORT_TABLE_CLOSED)) return false;
    const int cbRow = bOrders ? (int)sizeof(ORDERSREC1) : (int)sizeof(STAKEWELLREC);
    if (WtGet(t, WT_ROW_LENGTH, 0, nullptr) != cbRow) return false;
    // Order ids are read upwards from 1 until the store returns no record. Rows are appended to
    // whatever the table already holds.
    for (int nId = 1;; ++nId) {
        KDF_ORDER_REC o = {};
        const int rc = g_Kdf.GetOrderRec(nId, &o);
        if (rc <= 0 || rc == KDF_ERR_FAIL) break;
        // The pages show the login account's orders: so does their export.
        if (!IsLogin(o.pszAccount)) continue;
        if (bOrders) {
            ORDERSREC1 r;
            BuildOrdersRec(&o, &r);
            WtDo(t, WT_ROW_ADD, -1, &r);
            continue;
        }
        STAKEWELLREC r;
        // Only a result of 0 is added, which leaves out orders without the page's quantity.
        if (_BuildStakewellRec(&o, &r, bStake ? 1 : 0) == 0) WtDo(t, WT_ROW_ADD, -1, &r);
    }
    // An open file takes precedence over the name. With neither a file nor a name the result is
    // false, although the rows have been added by then.
    if (pFile) return WtExportText(t, pFile, pszFile) >= 0;
    return pszFile && *pszFile && WtExportToFile(t, pszFile, 0) >= 0;
}
