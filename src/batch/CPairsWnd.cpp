// The Pairs Order Entry window (view 14350, window type 280): the two legs' quotes and the legs
// table, the pair model's formula and its live distance from the limit, the routes both legs'
// accounts share with their cham codes, and the Execute button (PairsExecute.cpp checks the pair,
// confirms it and sends it as one PairOrder message, 2012, on the monitor slot).
#include "batch/Pairs.h"
#include "batch/Batch.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/PairsCalc.h"
#include "batch/PairsOrder.h"
#include "defaults/ProfileSetup.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/Routes.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderGuard.h"
#include "orders/OrderMsg.h"
#include "orders/TradeRecords.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "batch/PairsWndInternal.h"
#include "../../resources/pairs_ids.h"

using namespace pairswnd;

namespace {

// Process-wide switches, set together by SetPairsFeatures and shared by all pairs windows. The
// first is only answered to callers through PairsEntitled; the second decides whether
// SetupAccountColumn opens the legs' Account cells and whether TakeLoginAccount may overwrite
// them.
bool s_bEntitled = false;
bool s_bMultiAccount = false;
// The open pairs windows, oldest first.
std::vector<HWND> s_windows;
// Handed from fnPairs to the window about to be created.
int s_nNextMode = PAIRS_MODE_NEW;
// OnCreate copies both values into the new window's state while OpenTopView is still running, so
// OpenPairsWindow has to set them right before that call. They keep their last values afterwards
// and mean nothing until the next open.
int s_nNextOrder = 0;

// The path is relative, so the file is looked for in the process's current directory. The two
// table settings lie in the Save folder, which OnDestroy creates before it writes them.
const char kDefaultFile[] = "PairsOrderDefault.def";
const char kQuoteSettings[] = "Save\\PairsCQuote.cfg";
const char kLegSettings[] = "Save\\PairsOrder.cfg";
// A COLORREF holds red in its lowest byte and green in the next: 25600 is 100 * 256, a dark green,
// and 255 is full red. WM_CTLCOLORSTATIC chooses between them by the window's bMet.
const COLORREF kMetColour = 25600, kMissedColour = 255;
// The frame's message that applies a trade-defaults profile (lParam: the record) to a window.
const UINT kApplyProfileMsg = 2019;
// The frame's Show/Hide Menu command of a view, and the order confirmations switch.
const int kShowHideMenu = 6861, kConfirmSwitch = 6970;

} // namespace

// Messages can reach the window procedure before WM_CREATE has made the state and after WM_DESTROY
// has dropped it, which is why handlers test the result before using it.
CPairsWnd* pairswnd::StateOf(HWND hWnd) { return ViewState<CPairsWnd>(hWnd); }
// The table is looked up from its control on each call and not kept in the state, so a dialog
// without the control shows as a null table. OnInitDialog uses that to notice a missing resource.
tdWinTableRec* pairswnd::Legs(HWND hWnd) { return WtFromWindow(GetDlgItem(hWnd, IDC_PAIRS_LEGS)); }
tdWinTableRec* pairswnd::Quotes(HWND hWnd) { return WtFromWindow(GetDlgItem(hWnd, IDC_PAIRS_QUOTES)); }
bool pairswnd::PairsEntitled() { return s_bEntitled; }

// nMax counts characters without the terminator: 19 asks for a 20-byte copy and gives at most 19
// characters. Larger requests are cut to the local buffer, so no more than 63 characters come
// back. A control that does not exist gives an empty string, because the buffer starts empty.
std::string pairswnd::ItemText(HWND hWnd, int nId, int nMax)
{
    char sz[64] = "";
    GetDlgItemTextA(hWnd, nId, sz, nMax + 1 < (int)sizeof sz ? nMax + 1 : (int)sizeof sz);
    return sz;
}

// The row is a copy of the table's, so a change to it counts only after WriteLeg. It is zeroed
// first, so that after a failed read the caller holds an empty row and not leftover stack bytes.
bool pairswnd::ReadLeg(HWND hWnd, int nRow, PairsLegRow* pRow)
{
    tdWinTableRec* t = Legs(hWnd);
    memset(pRow, 0, sizeof *pRow);
    return t && WtDo(t, WT_ROW_READ, nRow, pRow) >= 0;
}

namespace {

// The two default procedures belong to two ways of hosting the view, as a free top-level window or
// as an MDI child of the frame. The choice has to match the host's mode for activation and sizing
// to work.
LRESULT DefProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return g_Host.bFreeWindows ? DefViewProc(hWnd, uMsg, wParam, lParam) : DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

// The row colour is set with each write because it follows the side: a leg changed from BUY to
// SELL is recoloured by the same call that stores it. Callers therefore need no colour step of
// their own.
void WriteLeg(HWND hWnd, int nRow, const PairsLegRow& row)
{
    if (tdWinTableRec* t = Legs(hWnd)) {
        WtDo(t, WT_ROW_WRITE, nRow, const_cast<PairsLegRow*>(&row));
        WtSet(t, WT_ROW_COLOR, nRow, PairsSideColour(row.szSide), 0);
        InvalidateRect(t->hwnd, nullptr, FALSE);
    }
}

} // namespace

// The pointer leads into the shared quote buffer, so its prices are those of the moment they are
// read. Null means the id is no symbol index, and callers take that as a leg without a quote.
const tdQBufRec* pairswnd::QuoteOf(int nSymId) { return IsSymbolIndex(nSymId) ? &QBuf[nSymId] : nullptr; }

namespace {

// ---- quotes, ratio and distance ----

// The leg's quote row cleared and given the symbol's name; the quote-row update of the quote
// pages keeps its prices from then on.
void ClearQuoteRow(HWND hWnd, int nRow, int nSymId)
{
    tdWinTableRec* t = Quotes(hWnd);
    if (!t)
        return;
    QuotePageRow r;
    // Starting from zeros also covers a leg that lost its symbol: the row is then written blank,
    // and the prices of the former symbol do not stay on screen.
    memset(&r, 0, sizeof r);
    if (const tdQBufRec* q = QuoteOf(nSymId))
        lstrcpynA(r.Symbol, q->szSymbol, sizeof r.Symbol);
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

// Quote subscriptions are made under two keys: this one, the quote table's handle, for
// UpdateQuotePageRow, and the window's own handle for PairsQuoteTask. Whatever subscribes or
// unsubscribes has to use the key that goes with the callback, and OnDestroy releases both.
intptr_t QuoteTableKey(HWND hWnd) { return reinterpret_cast<intptr_t>(GetDlgItem(hWnd, IDC_PAIRS_QUOTES)); }

// The executed amounts come from LoadPairs, so for a working pair the ratio counts what has been
// filled as well as the two rows. Nothing is shown until both leg rows can be read.
void ShowRatio(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    PairsLegRow rows[2];
    if (!w || !ReadLeg(hWnd, 0, &rows[0]) || !ReadLeg(hWnd, 1, &rows[1]))
        return;
    SetDlgItemTextA(hWnd, IDC_PAIRS_RATIO, PairsRatioText(rows, w->nExecutedBuy, w->nExecutedSell).c_str());
}

// The answer is either a literal or sz itself, so the caller's buffer must outlive the use of the
// result and must not be read in its place. In display mode the title is built from the route's
// text, for example "ABC Order Entry" for a route ABC, so the route list has to be filled first.
const char* TitleOf(CPairsWnd* w, char* sz, size_t cch)
{
    if (w->nMode == PAIRS_MODE_REPLACE)
        return "Pairs Cancel/Replace";
    if (w->nMode == PAIRS_MODE_DISPLAY) {
        snprintf(sz, cch, "%s Order Entry", ItemText(w->hWnd, IDC_PAIRS_ROUTE, 19).c_str());
        return sz;
    }
    return "Pairs Order Entry";
}

// The labels are laid out for the buy leg first, whichever row it stands in. While the pair is
// incomplete they are hidden and the method stops there, which leaves the view's caption as it
// was.
void ShowFormula(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    PairsLegRow rows[2];
    if (!w || !ReadLeg(hWnd, 0, &rows[0]) || !ReadLeg(hWnd, 1, &rows[1]))
        return;
    const int kLabels[] = {IDC_PAIRS_OPEN1, IDC_PAIRS_PRODUCT1, IDC_PAIRS_CLOSING1, IDC_PAIRS_PRODUCT2,
                           IDC_PAIRS_CLOSING2, IDC_PAIRS_COMPARISON, IDC_PAIRS_DELTA1, IDC_PAIRS_DELTA2};
    const bool bComplete = IsCompletePair(rows);
    for (int id : kLabels)
        ShowWindow(GetDlgItem(hWnd, id), bComplete ? SW_SHOW : SW_HIDE);
    if (!bComplete)
        return;
    // With SELL in row 0 and BUY in row 1, nBuy is 1, and the formula gets rows[1]'s symbol first
    // and rows[0]'s second. The expression 1 - nBuy gives the other leg here and in ShowDistance.
    const int nBuy = BuyLegRow(rows);
    const int nModel = (int)SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_GETCURSEL, 0, 0);
    char szTitle[64];
    PairFormulaLabels l = PairsFormulaLabels(nModel, TitleOf(w, szTitle, sizeof szTitle), rows[nBuy].szSymbol,
                                             rows[1 - nBuy].szSymbol);
    SetDlgItemTextA(hWnd, IDC_PAIRS_PRODUCT1, l.product1.c_str());
    SetDlgItemTextA(hWnd, IDC_PAIRS_CLOSING1, l.closing1.c_str());
    SetDlgItemTextA(hWnd, IDC_PAIRS_PRODUCT2, l.product2.c_str());
    SetDlgItemTextA(hWnd, IDC_PAIRS_CLOSING2, l.closing2.c_str());
    // The loop above has just shown both delta labels along with the rest. A model without
    // percentages hides them again here, so these two lines have to come after the loop.
    ShowWindow(GetDlgItem(hWnd, IDC_PAIRS_DELTA1), l.bDeltas ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_PAIRS_DELTA2), l.bDeltas ? SW_SHOW : SW_HIDE);
    if (HVIEW v = vwGetView(hWnd))
        vwSetViewCaption(v, l.caption.c_str());
}

// The distance is worked out from the live quote buffer and the typed fields, not from the bid and
// ask kept in the leg rows. It is called for each quote and after edits, so PairsDistanceView
// compares with fLastDistance and an unchanged result touches no control.
void ShowDistance(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    PairsLegRow rows[2];
    if (!w || !ReadLeg(hWnd, 0, &rows[0]) || !ReadLeg(hWnd, 1, &rows[1]))
        return;
    const int nBuy = BuyLegRow(rows);
    const tdQBufRec* qb = QuoteOf(w->anSymId[nBuy]);
    const tdQBufRec* qs = QuoteOf(w->anSymId[1 - nBuy]);
    PairDistanceInputs in = {};
    // The buy leg enters at its ask and the sell leg at its bid, the sides of the quote at which
    // each would trade at once. A leg without a quote leaves its two inputs at the zeros set
    // above.
    if (qb) {
        in.A = qb->fAsk;
        in.PA = qb->fPrev;
    }
    if (qs) {
        in.B = qs->fBid;
        in.PB = qs->fPrev;
    }
    // atof answers 0 for an empty or non-numeric field, so a field that is being cleared and typed
    // again counts as 0 in the meantime.
    in.C1 = atof(ItemText(hWnd, IDC_PAIRS_COEF1).c_str());
    in.C2 = atof(ItemText(hWnd, IDC_PAIRS_COEF2).c_str());
    in.C3 = atof(ItemText(hWnd, IDC_PAIRS_OFFSET).c_str());
    in.C4 = atof(ItemText(hWnd, IDC_PAIRS_LIMIT).c_str());
    const int nModel = (int)SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_GETCURSEL, 0, 0);
    PairDistanceView v = PairsDistanceView(nModel, IsCompletePair(rows), w->anSymId[nBuy], w->anSymId[1 - nBuy], in,
                                           &w->fLastDistance);
    if (!v.bChanged)
        return;
    SetDlgItemTextA(hWnd, IDC_PAIRS_DISTANCE, v.text.c_str());
    if (!v.comparison.empty())
        SetDlgItemTextA(hWnd, IDC_PAIRS_COMPARISON, v.comparison.c_str());
    // The colour is chosen when the control asks for it in WM_CTLCOLORSTATIC, so bMet must be
    // stored before the redraw. Setting the text repaints only the distance; its label needs its
    // own invalidation to change colour with it.
    if (v.bShown) {
        w->bMet = v.bMet;
        InvalidateRect(GetDlgItem(hWnd, IDC_PAIRS_DISTANCE), nullptr, TRUE);
        InvalidateRect(GetDlgItem(hWnd, IDC_PAIRS_DISTANCE_LABEL), nullptr, TRUE);
    }
}

// Runs as the callback SetLegSymbol subscribes and is also called by it directly, to use a price
// that is already there. nUser is the window handle, checked with IsWindow because a quote may
// still arrive for a window that has gone; the answer is then -1.
int __cdecl PairsQuoteTask(intptr_t nUser, int, int nRow, int nSymId)
{
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    CPairsWnd* w = IsWindow(hWnd) ? StateOf(hWnd) : nullptr;
    if (!w)
        return -1;
    if (nRow == 0 || nRow == 1) {
        PairsLegRow r;
        // The row's symbol is compared with the quote's, so a late quote for a symbol the leg has
        // already left cannot write its prices into the new leg.
        if (ReadLeg(hWnd, nRow, &r) && r.iSymId == nSymId) {
            const tdQBufRec* q = QuoteOf(nSymId);
            // The one-shot part: a leg without its notional (or quantity) takes it from the
            // first quote that has the leg's price.
            if (q && w->nMode != PAIRS_MODE_REPLACE) {
                // A field of 0 is the request for a fill. In quantity mode a leg with quantity 100
                // and notional 0 gets its notional at the first usable price; the field is then no
                // longer 0 and later quotes leave it alone. SetLegSymbol and ConvertLeg write the
                // 0 that starts this.
                const double dPrice = LegConversionPrice(r, q->fBid, q->fAsk);
                bool bChanged = false;
                if (dPrice > 0 && w->nQuantityMode == PAIRS_QTY_QUANTITY && r.iNotional == 0 && r.iQuantity > 0)
                    bChanged = PairsNotionalOf(r.iQuantity, dPrice, &r.iNotional);
                else if (dPrice > 0 && w->nQuantityMode == PAIRS_QTY_NOTIONAL && r.iQuantity == 0 && r.iNotional > 0)
                    bChanged = PairsQuantityOf(r.iNotional, dPrice, &r.iQuantity);
                // A replace does not come through here, as the whole block is left out for it. Its
                // rows get their bid and ask from LoadPairs and RefreshLegQuotes.
                r.fBid = q->fBid;
                r.fAsk = q->fAsk;
                WriteLeg(hWnd, nRow, r);
                if (bChanged)
                    ShowRatio(hWnd);
            }
        }
    }
    // The distance depends on both legs and on the typed fields, so it is refreshed for each
    // quote, even when the leg row itself was left unchanged.
    ShowDistance(hWnd);
    return 0;
}

// ---- routes and cham codes ----

// The account's stored routes in their order, each handed to fn until it answers false. The
// store's answer past the last route (or to a read that failed) is logged with nLine.
void EachStoredRoute(int nAccountId, int nLine, const std::function<bool(const tdRouteEntry&)>& fn)
{
    tdRouteEntry e;
    for (int n = 0;; ++n) {
        // The end of the list and a failed read both arrive as a negative code. A walk to the end
        // therefore writes one log line as a matter of course, while a walk that fn stops writes
        // none.
        int rc = g_Kdf.GetRoute(nAccountId, &e, n);
        if (rc < 0) {
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "CPairsWnd.cpp", nLine, "Kdf.GetRoute failed", rc);
            return;
        }
        if (!fn(e))
            return;
    }
}

// False means the account has no id or no stored routes, and pOut is then left as it was. On
// success the routes are appended to it, so the caller passes an empty list. FillRoutes offers
// nothing until both accounts answer true, and OnPairsRoutesChanged tries again when routes
// arrive.
bool ReadRoutes(const char* pszAccount, std::vector<PairRouteInfo>* pOut)
{
    const int nId = g_Kdf.GetAccountId(pszAccount, GetLoginDomain(), false);
    if (nId < 1 || !RouteExists(nId))
        return false;
    EachStoredRoute(nId, 4492, [pOut](const tdRouteEntry& e) {
        PairRouteInfo r;
        // The length is bounded by the array, so a name that fills it without a terminator is
        // still read correctly. The two flag bytes are the low 16 bits split: 0x0102 gives bFlags1
        // 2 and bFlags2 1.
        r.name.assign(e.szName, strnlen(e.szName, sizeof e.szName));
        r.bFlags1 = (uint8_t)(e.nFlags & 0xFF);
        r.bFlags2 = (uint8_t)((e.nFlags >> 8) & 0xFF);
        pOut->push_back(r);
        return true;
    });
    return true;
}

} // namespace

// The close is posted and not sent, so the window and its state outlive the calling code, which
// may be deep inside the dialog's setup. A caller should return right after this call.
void pairswnd::CloseWithBox(HWND hWnd, const char* pszText, const char* pszCaption)
{
    ShowMessageBox(hWnd, pszText, pszCaption, MB_OK);
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
}

namespace {

// The six cham lists of the chosen route; presets (runs of code, value low byte, value high
// byte) choose the entry of the same value in the list of their code. Without presets the
// lists' current choices are kept where the route still offers them (a refill after the
// routes or accounts came again, or a loaded pair's lists).
void FillChamCodes(HWND hWnd, const std::vector<uint8_t>* pPresets = nullptr)
{
    // The current choices must be collected before the lists are emptied below. Index 0 is the
    // blank entry, hence n > 0. An item's data holds the code above bit 16 and the value below it:
    // 327980 is code 5 and value 300, kept as the bytes 5, 44 and 1.
    std::vector<uint8_t> kept;
    for (int i = 0; !pPresets && i < 6; ++i) {
        HWND hList = GetDlgItem(hWnd, IDC_PAIRS_CHAM0 + i);
        const int n = (int)SendMessageA(hList, CB_GETCURSEL, 0, 0);
        const LRESULT d = n > 0 ? SendMessageA(hList, CB_GETITEMDATA, n, 0) : -1;
        if (d != -1 && d != CB_ERR)
            kept.insert(kept.end(), {(uint8_t)((d >> 16) & 0xFF), (uint8_t)(d & 0xFF), (uint8_t)((d >> 8) & 0xFF)});
    }
    if (!pPresets && !kept.empty())
        pPresets = &kept;
    for (int i = 0; i < 6; ++i) {
        HWND hList = GetDlgItem(hWnd, IDC_PAIRS_CHAM0 + i);
        // Each list starts with a blank entry whose data is -1, the mark for no choice, and is
        // hidden. Each return further down thus leaves the lists blank and out of sight, not
        // filled with the codes of an earlier route.
        SendMessageA(hList, CB_RESETCONTENT, 0, 0);
        int n = (int)SendMessageA(hList, CB_ADDSTRING, 0, (LPARAM) "");
        SendMessageA(hList, CB_SETITEMDATA, n, -1);
        ShowWindow(hList, SW_HIDE);
        ShowWindow(GetDlgItem(hWnd, IDC_PAIRS_CHAMLABEL0 + i), SW_HIDE);
    }
    PairsLegRow rows[2];
    if (!ReadLeg(hWnd, 0, &rows[0]) || !ReadLeg(hWnd, 1, &rows[1]))
        return;
    // The buy leg's account supplies both the route record and the code records. That is why a
    // change of side, which can move the buy leg to the other row, fills the lists again.
    const PairsLegRow& buy = rows[BuyLegRow(rows)];
    if (!buy.szAccount[0])
        return;
    const int nId = g_Kdf.GetAccountId(buy.szAccount, GetLoginDomain(), false);
    if (nId < 1) {
        LogEvent("%s,(%d): Getting Buy Account ID for Account %s KDFAPI RETCODE:%d", "CPairsWnd.cpp", 4647,
                 buy.szAccount, nId);
        return;
    }
    // The sell account only has to be known to the store; nothing else of it is used below.
    // Without an id for it no codes are offered at all.
    const PairsLegRow& sell = rows[1 - BuyLegRow(rows)];
    const int nSellId = g_Kdf.GetAccountId(sell.szAccount, GetLoginDomain(), false);
    if (nSellId < 1) {
        LogEvent("%s,(%d): Getting Sell Account ID for Account %s KDFAPI RETCODE:%d", "CPairsWnd.cpp", 4654,
                 sell.szAccount, nSellId);
        return;
    }
    const std::string route = ItemText(hWnd, IDC_PAIRS_ROUTE, 19);
    if (route.empty())
        return;
    tdRouteEntry e;
    bool bFound = false;
    EachStoredRoute(nId, 4685, [&](const tdRouteEntry& r) {
        // The lambda answers false once the name fits, which ends the walk, and the record is
        // copied out because r belongs to the walk. With no match e stays unset, so the bFound
        // test must come before its use.
        bFound = strncmp(r.szName, route.c_str(), sizeof r.szName) == 0;
        if (bFound)
            e = r;
        return !bFound;
    });
    if (!bFound)
        return;
    // A route keeps its option codes by order type, and the lists take those of its LMT entry. The
    // position found here is what RouteOptionCodes needs; a route without LMT cannot serve the
    // window, which then closes.
    int nLmt = -1;
    for (int i = 0; i < ROUTE_LIST_ITEMS && nLmt < 0; ++i)
        if (strncmp(e.aszOrderTypes[i], "LMT", sizeof e.aszOrderTypes[i]) == 0)
            nLmt = i;
    if (nLmt < 0) {
        CloseWithBox(hWnd, "Invalid Pairs Route detected.  Closing Pairs Order Entry.  Contact Support", "Route Error");
        return;
    }
    char szCodes[ROUTE_TEXT + 1];
    // strtok writes terminators into the text it splits, so it works on a copy and the route
    // record stays whole. The text "5;12;7" gives lists 0, 1 and 2 the codes 5, 12 and 7. strtok
    // remembers its place between calls, so nothing in the loop may start another split.
    lstrcpynA(szCodes, RouteOptionCodes(e, nLmt), sizeof szCodes);
    int nList = 0;
    for (char* p = strtok(szCodes, ";"); p; p = strtok(nullptr, ";")) {
        if (!*p)
            continue;
        // The dialog has six lists, so a seventh code has nowhere to go. The first six are already
        // filled by then, but the window is closing.
        if (nList == 6) {
            CloseWithBox(hWnd, "Invalid Pairs Route detected.  Too many cham codes. Closing Pairs Order Entry.\nContact Support",
                         "Route Error");
            return;
        }
        const int nCode = atoi(p);
        int nPreset = -1;
        // Presets are read in threes, and an incomplete group at the end is ignored. The first
        // group with the list's code counts: the bytes 5, 44, 1 give code 5 the value 44 + 1 * 256
        // = 300, which is then looked for among the entries.
        for (size_t k = 0; pPresets && k + 2 < pPresets->size() && nPreset < 0; k += 3)
            if ((*pPresets)[k] == nCode)
                nPreset = (*pPresets)[k + 1] | ((*pPresets)[k + 2] << 8);
        HWND hList = GetDlgItem(hWnd, IDC_PAIRS_CHAM0 + nList);
        bool bPicked = false;
        // The buy account's code records, as the account's code messages stored them.
        for (const tdDbCodeRec* pc = FirstAccountBatchRec(buy.szAccount); pc; pc = NextAccountBatchRec(buy.szAccount)) {
            // The record is copied so that its name can be given a terminator without writing into
            // the account's stored records.
            tdDbCodeRec c = *pc;
            c.szName[sizeof c.szName - 1] = 0;
            if (c.bCodeType != nCode)
                continue;
            // Number 0 is not a choice but the list's heading: its name becomes the label, and
            // only this record makes the list visible. Records with other numbers become entries.
            if (c.wCodeNumber == 0) {
                SetDlgItemTextA(hWnd, IDC_PAIRS_CHAMLABEL0 + nList, c.szName);
                ShowWindow(hList, SW_SHOW);
                ShowWindow(GetDlgItem(hWnd, IDC_PAIRS_CHAMLABEL0 + nList), SW_SHOW);
            } else if (SendMessageA(hList, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)c.szName) == CB_ERR) {
                // A name already in the list, compared without regard to case, is passed over, so
                // the first record of that name keeps its number. The data set next puts the code
                // above bit 16, in the form the top of this method takes apart again.
                int n = (int)SendMessageA(hList, CB_ADDSTRING, 0, (LPARAM)c.szName);
                SendMessageA(hList, CB_SETITEMDATA, n, nCode * 65536 + c.wCodeNumber);
                // The preset's entry wins; else the code's default entry.
                const bool bPreset = nPreset >= 0 && c.wCodeNumber == nPreset;
                // Records come in any order, so a default may be chosen first and replaced by the
                // preset found later. Once the preset is found bPicked is set, and a default after
                // it no longer counts. With neither, the list keeps no selection.
                if (bPreset || (!bPicked && (c.bFlags & DBCODE_DEFAULT)))
                    SendMessageA(hList, CB_SETCURSEL, n, 0);
                bPicked = bPicked || bPreset;
            }
        }
        // The list number moves on even when the account has no records for the code, so a list's
        // position always matches the code's position in the route's text.
        ++nList;
    }
}

void FillRoutes(HWND hWnd, const char* pszSelect)
{
    // The shown route has to be read before the list is emptied, as resetting the list takes its
    // text away.
    std::string keep = ItemText(hWnd, IDC_PAIRS_ROUTE, 19);
    if (keep.empty() && pszSelect)
        keep = pszSelect;
    HWND hList = GetDlgItem(hWnd, IDC_PAIRS_ROUTE);
    SendMessageA(hList, CB_RESETCONTENT, 0, 0);
    PairsLegRow rows[2];
    std::vector<PairRouteInfo> first, second;
    // Routes are offered only when both rows have an account and both accounts' routes can be
    // read, because one pair message carries a single route for two legs. In any other case the
    // list stays empty.
    if (ReadLeg(hWnd, 0, &rows[0]) && ReadLeg(hWnd, 1, &rows[1]) && rows[0].szAccount[0] && rows[1].szAccount[0] &&
        ReadRoutes(rows[0].szAccount, &first) && ReadRoutes(rows[1].szAccount, &second)) {
        for (const std::string& r : PairsSharedRoutes(first, second))
            SendMessageA(hList, CB_ADDSTRING, 0, (LPARAM)r.c_str());
    }
    // A route that is no longer shared falls back to the first entry. On an empty list the
    // selection simply fails and the text stays empty, at which FillChamCodes leaves its lists
    // hidden.
    int n = (int)SendMessageA(hList, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)keep.c_str());
    SendMessageA(hList, CB_SETCURSEL, n == CB_ERR ? 0 : n, 0);
    FillChamCodes(hWnd);
}

// ---- a working pair (cancel/replace and display) ----

// A legs column editable (flag 0x200) or read-only (0x400).
void SetColumnEditable(tdWinTableRec* t, int nField, bool bOn)
{
    tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFindColumn(t, nField, 0));
    // The two flags exclude each other, so one is set while the other is cleared, and the column's
    // remaining flags are kept: 0x1400 becomes 0x1200 when switched on. A column that is not found
    // is passed over.
    if (c)
        c->flags = bOn ? ((c->flags | 0x200) & ~0x400u) : ((c->flags | 0x400) & ~0x200u);
}


void LogKdfLine(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "CPairsWnd.cpp", nLine, pszText, nCode);
}

// Null becomes an empty string, and the search for the terminator stops at nMax, so a field filled
// to its end is not read past.
std::string StoreText(const char* psz, size_t nMax = 255) { return psz ? std::string(psz, strnlen(psz, nMax)) : std::string(); }

// One leg order as the window reads it from the order store.
PairWorkingOrder WorkingOrderOf(const KDF_ORDER_REC& r)
{
    // Texts are copied into strings, so the result does not depend on how long the store keeps the
    // record's pointers valid. An index that is no symbol becomes 0 with an empty symbol name.
    PairWorkingOrder o;
    o.orderNo = StoreText(r.szOrderNo, sizeof r.szOrderNo);
    o.linkOrderNo = StoreText(r.pszLinkOrderNo, 23);
    o.action = StoreText(r.pszAction, 15);
    o.nAction = r.nAction;
    o.bCover = r.cCancelFlag == 'C' && r.cYesFlag == 'Y';
    o.nSymId = IsSymbolIndex(r.nSymbolIndex) ? r.nSymbolIndex : 0;
    o.symbol = o.nSymId ? StoreText(QBuf[o.nSymId].szSymbol, sizeof QBuf[o.nSymId].szSymbol) : std::string();
    o.account = StoreText(r.pszAccount, 15);
    o.route = StoreText(r.pszPrefEcn, 19);
    o.nShares = r.nShares;
    o.nPending = r.anTrade244[0];
    // The record's copy of the algorithm text, else the store's text of the order number.
    o.algoText = StoreText(r.pszAlgoData, 1023);
    if (o.algoText.empty())
        o.algoText = StoreText(g_Kdf.GetAlgoData(o.orderNo.c_str()), 1023);
    // The copy below takes the whole array. If either record's array changes size the build stops
    // here, where otherwise the copy would run over or leave bytes unset.
    static_assert(sizeof o.abCham == sizeof r.abSelectiveRoutes, "cham entries");
    memcpy(o.abCham, r.abSelectiveRoutes, sizeof o.abCham);
    return o;
}

PairOrderStore OrderStore()
{
    // The order store is wrapped in two functions so that ReadWorkingPair can follow one leg to
    // the other without knowing the store's interface.
    PairOrderStore s;
    s.read = [](int nId, PairWorkingOrder* pOut) {
        KDF_ORDER_REC r;
        memset(&r, 0, sizeof r);
        const int rc = g_Kdf.GetOrderRec(nId, &r);
        // KDF_ERR_FAIL is tested separately from the sign and turned into -1, so the reader can
        // tell failure by a negative code alone. A code of 0 or below is passed on, and pOut is
        // written only after a successful read.
        if (rc <= 0 || rc == KDF_ERR_FAIL)
            return rc == KDF_ERR_FAIL ? -1 : rc;
        *pOut = WorkingOrderOf(r);
        return rc;
    };
    s.find = [](const std::string& no) {
        const int n = g_Kdf.FindOrderId(no.c_str());
        return n == KDF_ERR_FAIL ? -1 : n;
    };
    return s;
}

} // namespace

// Finds both legs from the id of one. The line numbers and pszFindText serve only the log, so that
// each caller's failures can be told apart there: the first order not read, its partner not found,
// or the partner not read.
bool pairswnd::ReadPairFromStore(int nOrderId, PairWorkingOrder* pLoaded, PairWorkingOrder* pPartner, int nReadLine,
                       int nFindLine, const char* pszFindText, int nPartnerLine)
{
    int nCode = 0;
    switch (ReadWorkingPair(OrderStore(), nOrderId, pLoaded, pPartner, &nCode)) {
    case PAIR_READ_OK: return true;
    case PAIR_READ_LOADED: LogKdfLine(nReadLine, "KDF_ORDER_REC ERROR*** ", nCode); break;
    case PAIR_READ_NO_PARTNER: LogKdfLine(nFindLine, pszFindText, nCode); break;
    default: LogKdfLine(nPartnerLine, "KDF_ORDER_REC ERROR*** ", nCode); break;
    }
    return false;
}

namespace {

void SetLegSymbol(HWND hWnd, int nRow);
void FillRoutes(HWND hWnd, const char* pszSelect);

// Reads the window's pair into it; false (the window closing) when its orders cannot be had.
bool LoadPairs(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    // A working pair's cham lists show what its orders carry and cannot be changed, neither in a
    // replace nor in a display.
    for (int i = 0; i < 6; ++i)
        EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_CHAM0 + i), FALSE);
    PairWorkingOrder loaded, partner;
    if (!ReadPairFromStore(w->nOrderId, &loaded, &partner, 1851, 1851, "POE_LoadPairs looking for orderid.", 1861)) {
        ShowWarningMessage(hWnd, "Unable to find All Pairs Orders", "");
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return false;
    }
    const PairLoaded p = LoadWorkingPair(loaded, partner);
    // The amounts and order numbers are kept in the window's state because the table rows have no
    // place for them. ShowRatio reads the executed amounts from there.
    w->nExecutedBuy = p.nExecutedBuy;
    w->nExecutedSell = p.nExecutedSell;
    w->nPendingBuy = p.nPendingBuy;
    w->nPendingSell = p.nPendingSell;
    w->buyOrderNo = p.buyOrderNo;
    w->sellOrderNo = p.sellOrderNo;
    // The rows must be in the table before the next two steps: FillRoutes reads the accounts from
    // them, and SetLegSymbol reads the symbol.
    for (int i = 0; i < 2; ++i)
        WriteLeg(hWnd, i, p.rows[i]);
    FillRoutes(hWnd, p.route.c_str());
    // This is needed for its subscriptions and for anSymId, without which neither the quote rows
    // nor the distance would follow the market.
    for (int i = 0; i < 2; ++i)
        SetLegSymbol(hWnd, i);
    // The leg symbol change cleared the limits and bid and ask: the loaded values again.
    for (int i = 0; i < 2; ++i) {
        PairsLegRow r = p.rows[i];
        if (const tdQBufRec* q = QuoteOf(r.iSymId)) {
            r.fBid = q->fBid;
            r.fAsk = q->fAsk;
        }
        WriteLeg(hWnd, i, r);
    }
    // A negative model means the orders gave none that is known, and the one chosen earlier in the
    // dialog's setup stays.
    if (p.nModel >= 0)
        SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_SETCURSEL, p.nModel, 0);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_ROUTE), FALSE);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_MODEL), FALSE);
    SetDlgItemTextA(hWnd, IDC_PAIRS_START, p.start.c_str());
    SetDlgItemTextA(hWnd, IDC_PAIRS_FINISH, p.finish.c_str());
    SetDlgItemTextA(hWnd, IDC_PAIRS_REBALANCE, p.rebalance.c_str());
    SetDlgItemTextA(hWnd, IDC_PAIRS_OFFSET, p.offset.c_str());
    SetDlgItemTextA(hWnd, IDC_PAIRS_LIMIT, p.limit.c_str());
    // With an invalid direction the two coefficients keep the "1" that ResetFormula wrote before
    // the pair was loaded.
    if (p.bDirectionValid) {
        SetDlgItemTextA(hWnd, IDC_PAIRS_COEF1, p.coef1.c_str());
        SetDlgItemTextA(hWnd, IDC_PAIRS_COEF2, p.coef2.c_str());
    } else {
        LogEvent("%s (%d) POE_LoadPairs: invalid iDirection", "CPairsWnd.cpp", 2039);
    }
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_STARTCHECK), FALSE);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_START), FALSE);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_STARTSPIN), FALSE);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_QUANTITY), FALSE);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_NOTIONAL), FALSE);
    // The lists are filled a second time because FillRoutes above had no presets. Given here, the
    // orders' own codes win over current choices and defaults.
    FillChamCodes(hWnd, &p.chamPresets);

    tdWinTableRec* t = Legs(hWnd);
    const bool bReplace = w->nMode == PAIRS_MODE_REPLACE;
    // Side, symbol, percent of volume and account are fixed for an order that is already working.
    // Quantity, clip and minimum quantity and limit price can be edited, but only in a replace.
    for (int nField : {1187, 16052, 1503, 1000})
        SetColumnEditable(t, nField, false);
    for (int nField : {1024, 1501, 1502, 6013})
        SetColumnEditable(t, nField, bReplace);
    SetDlgItemTextA(hWnd, IDC_PAIRS_EXECUTE, bReplace ? "Replace" : "Close");
    // A display switches off the remaining inputs too. A replace keeps the finish time, rebalance,
    // coefficients, offset and limit open.
    if (!bReplace) {
        const int kOff[] = {IDC_PAIRS_STARTCHECK, IDC_PAIRS_FINISHCHECK, IDC_PAIRS_QUANTITY, IDC_PAIRS_NOTIONAL,
                            IDC_PAIRS_ROUTE, IDC_PAIRS_MODEL, IDC_PAIRS_REBALANCE, IDC_PAIRS_START, IDC_PAIRS_FINISH,
                            IDC_PAIRS_COEF1, IDC_PAIRS_COEF2, IDC_PAIRS_OFFSET, IDC_PAIRS_LIMIT, IDC_PAIRS_STARTSPIN,
                            IDC_PAIRS_FINISHSPIN};
        for (int nId : kOff)
            EnableWindow(GetDlgItem(hWnd, nId), FALSE);
        for (int i = 0; i < 6; ++i)
            EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_CHAM0 + i), FALSE);
    }
    return true;
}

// ---- legs ----

void SetLegSymbol(HWND hWnd, int nRow)
{
    // Moves a leg to the symbol typed in its row: the old subscriptions are dropped, the row's
    // symbol-bound values cleared, and the new quotes subscribed. A symbol that cannot be resolved
    // ends as id 0, a leg without quotes.
    CPairsWnd* w = StateOf(hWnd);
    PairsLegRow r;
    if (!w || !ReadLeg(hWnd, nRow, &r))
        return;
    CharUpperA(r.szSymbol);
    char sz[32];
    lstrcpynA(sz, r.szSymbol, sizeof sz);
    const int n = r.szSymbol[0] ? SubscribeSymbol(sz) : 0;
    const int nSymId = IsSymbolIndex(n) ? n : 0;
    // Entering the same symbol again, say "abc" over "ABC", only stores the upper-case text. Going
    // on would clear the limit price and notional and subscribe anew for no change.
    if (nSymId == w->anSymId[nRow]) {
        WriteLeg(hWnd, nRow, r);
        return;
    }
    // A subscription is dropped by the same symbol, callback, key, row and id with which it was
    // made. This has to happen while anSymId still holds the old id, so the assignment comes after
    // it.
    if (IsSymbolIndex(w->anSymId[nRow])) {
        UnsubscribeQuote(QBuf[w->anSymId[nRow]].szSymbol, 0, PairsQuoteTask, reinterpret_cast<intptr_t>(hWnd), 0, nRow,
                         w->anSymId[nRow]);
        UnsubscribeQuote(QBuf[w->anSymId[nRow]].szSymbol, 0, UpdateQuotePageRow, QuoteTableKey(hWnd), 0, nRow,
                         w->anSymId[nRow]);
    }
    w->anSymId[nRow] = nSymId;
    r.iSymId = nSymId;
    // Limit, bid, ask and notional belong to the old symbol's price and are cleared, while the
    // quantity is kept. The notional of 0 is what lets PairsQuoteTask fill it from the new
    // symbol's price.
    r.dLimitPrice = 0;
    r.fBid = r.fAsk = 0;
    r.iNotional = 0;
    WriteLeg(hWnd, nRow, r);
    ClearQuoteRow(hWnd, nRow, nSymId);
    if (nSymId) {
        SubscribeQuote(QBuf[nSymId].szSymbol, 0, UpdateQuotePageRow, QuoteTableKey(hWnd), 0, nRow, nSymId);
        // A subscription brings the next change, not the present state, so the quote row is filled
        // once by hand. The call to PairsQuoteTask further down does the same for the leg row.
        UpdateQuotePageRow(QuoteTableKey(hWnd), 0, nRow, nSymId);
        SubscribeQuote(QBuf[nSymId].szSymbol, 0, PairsQuoteTask, reinterpret_cast<intptr_t>(hWnd), 0, nRow, nSymId);
    }
    PairsQuoteTask(reinterpret_cast<intptr_t>(hWnd), 0, nRow, nSymId);
    ShowRatio(hWnd);
    ShowFormula(hWnd);
    ShowDistance(hWnd);
}

// Notional from quantity (bNotional) or quantity from notional at the leg's price; a leg without
// a price yet keeps 0 until its quotes bring one (the quote task fills it).
void ConvertLeg(HWND hWnd, int nRow, bool bNotional)
{
    // Notional is not recalculated in a replace, so there the leg keeps the value it was loaded
    // with. A leg without a symbol has no price and is left as it is.
    CPairsWnd* w = StateOf(hWnd);
    PairsLegRow r;
    if (!w || (bNotional && w->nMode == PAIRS_MODE_REPLACE) || !ReadLeg(hWnd, nRow, &r) || r.iSymId < 1)
        return;
    const tdQBufRec* q = QuoteOf(r.iSymId);
    const double dPrice = q ? LegConversionPrice(r, q->fBid, q->fAsk) : 0;
    // Both names are references into r, so one path serves both directions, and a result put in
    // "to" is already in the row that is written back at the end.
    int32_t& from = bNotional ? r.iQuantity : r.iNotional;
    int32_t& to = bNotional ? r.iNotional : r.iQuantity;
    if (from < 0) {
        ShowMessageBox(hWnd, bNotional ? "Quantity must be Positive in order to calculate Notional"
                                       : "Notional must be Positive in order to calculate Quantity",
                       "Input Error", MB_OK);
        r.iQuantity = r.iNotional = 0;
    } else if (dPrice > 0) {
        // False means the result is too large to hold. Both fields are then set to 0, so the row
        // does not pair the entered amount with a result that does not belong to it.
        if (!(bNotional ? PairsNotionalOf(from, dPrice, &to) : PairsQuantityOf(from, dPrice, &to))) {
            ShowMessageBox(hWnd, bNotional ? "Buying power exceeded.  Please enter smaller quantity"
                                           : "Buying power exceeded.  Please enter smaller notional amount",
                           "Input Error", MB_OK);
            r.iQuantity = r.iNotional = 0;
        }
        r.fBid = q->fBid;
        r.fAsk = q->fAsk;
    } else {
        // The 0 is also the signal PairsQuoteTask looks for, so the conversion is made up as soon
        // as a quote brings a price.
        to = 0;
    }
    WriteLeg(hWnd, nRow, r);
    ShowRatio(hWnd);
    ShowDistance(hWnd);
}

void CalcNotional(HWND hWnd, int nRow) { ConvertLeg(hWnd, nRow, true); }
void CalcQuantity(HWND hWnd, int nRow) { ConvertLeg(hWnd, nRow, false); }

// Columns are told apart by field id and not by position, because the table's Columns command lets
// the user change the arrangement. An unknown column gives 0, which matches no case in
// OnLegEdited.
int FieldAt(tdWinTableRec* t, int nCol)
{
    tdWtColumnRec* c = WtGetColumnRec(t, 0, nCol);
    return c ? (int)c->fieldId : 0;
}

// Called after the table has stored the edited cell, so the row read here holds the new value.
// Each case corrects that value, writes the row back and then refreshes what depends on it.
void OnLegEdited(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    tdWinTableRec* t = Legs(hWnd);
    if (!w || !t)
        return;
    const int nRow = t->eventCell.row;
    PairsLegRow r;
    if ((nRow != 0 && nRow != 1) || !ReadLeg(hWnd, nRow, &r))
        return;
    switch (FieldAt(t, t->eventCell.col)) {
    case 1024:  // Qty
        if (r.iQuantity < 0)
            r.iQuantity = 0;
        if (r.iQuantity > PAIRS_MAX_QUANTITY) {
            r.iQuantity = PAIRS_MAX_QUANTITY;
            ShowMessageBox(hWnd, "Quantity Truncated", "InputError", MB_OK);
        }
        // The corrected row has to be written before CalcNotional, which reads the row from the
        // table again and would otherwise work with the uncorrected quantity.
        WriteLeg(hWnd, nRow, r);
        CalcNotional(hWnd, nRow);
        // A replace keeps the leg's notional, but the ratio the trader confirms follows the new
        // quantity.
        if (w->nMode == PAIRS_MODE_REPLACE)
            ShowRatio(hWnd);
        break;
    case 1187:  // Side
        // Writing the row also recolours it. The amount that is not typed is converted again, and
        // the codes, formula and distance are refreshed because they start from the buy leg, which
        // may now be the other row.
        WriteLeg(hWnd, nRow, r);
        if (w->nQuantityMode == PAIRS_QTY_QUANTITY)
            CalcNotional(hWnd, nRow);
        else
            CalcQuantity(hWnd, nRow);
        FillChamCodes(hWnd);
        ShowRatio(hWnd);
        ShowFormula(hWnd);
        ShowDistance(hWnd);
        break;
    case 1501:
    case 1502: {
        char* p = FieldAt(t, t->eventCell.col) == 1501 ? r.iClipQuantity : r.iMinQuantity;
        // These two columns hold text. The copy keeps at most nine characters, so atoi stays
        // within an int: "1234567890123" becomes 123456789. Text without a leading number and
        // negative input both become 0.
        char sz[10];
        lstrcpynA(sz, p, sizeof sz);
        int n = atoi(sz);
        snprintf(p, 16, "%d", n < 0 ? 0 : n);
        WriteLeg(hWnd, nRow, r);
        break;
    }
    case 1503:
        // The share of volume is held between 1 and 100: 150 becomes 100, and 0 or a negative
        // value becomes 1.
        r.iPercentVolume = r.iPercentVolume > 100 ? 100 : r.iPercentVolume <= 0 ? 1 : r.iPercentVolume;
        WriteLeg(hWnd, nRow, r);
        break;
    case 1504:
        if (r.iNotional < 0)
            r.iNotional = 0;
        // As with the quantity, the row is stored first because CalcQuantity reads it again. Here
        // the notional is the given amount and the quantity follows.
        WriteLeg(hWnd, nRow, r);
        CalcQuantity(hWnd, nRow);
        break;
    case 6013:
        if (r.dLimitPrice < 0)
            r.dLimitPrice = 0;
        // The price is held between 0 and PAIRS_MAX_LIMIT_PRICE. Only the upper cut is announced;
        // a negative price becomes 0 without a message.
        if (r.dLimitPrice > PAIRS_MAX_LIMIT_PRICE) {
            r.dLimitPrice = PAIRS_MAX_LIMIT_PRICE;
            ShowMessageBox(hWnd, "Limit Price Truncated", "InputError", MB_OK);
        }
        WriteLeg(hWnd, nRow, r);
        break;
    // SetLegSymbol reads and writes the row itself, so no WriteLeg is needed here. An account
    // edit, the next case, changes which routes the legs share and so rebuilds that list.
    case 16052: SetLegSymbol(hWnd, nRow); break;
    case 1000: FillRoutes(hWnd, nullptr); break;
    default: break;
    }
}

// A spin button of a leg cell: the row stepped here (true), the table's own step left out.
bool OnLegSpin(HWND hWnd, const tdWtNotifyRec* pRec)
{
    CPairsWnd* w = StateOf(hWnd);
    tdWinTableRec* t = Legs(hWnd);
    if (!w || !t || (pRec->row != 0 && pRec->row != 1))
        return true;
    // The block after the record: the direction and the column's step.
    int nDirection = 0;
    memcpy(&nDirection, reinterpret_cast<const char*>(pRec) + sizeof *pRec, sizeof nDirection);
    PairsLegRow r;
    if (!ReadLeg(hWnd, pRec->row, &r))
        return true;
    const tdQBufRec* q = QuoteOf(r.iSymId);
    bool bRecalc = false;
    // A leg without a quote is stepped with prices of 0. False means the step changed nothing that
    // has to be stored; bRecalc tells whether the changed cell affects the ratio and the distance.
    if (!SpinPairLeg(&r, pRec->fieldId, nDirection, w->nMode, w->nQuantityMode, w->fQuantityStep,
                     q ? q->fBid : 0.0f, q ? q->fAsk : 0.0f, &bRecalc))
        return true;
    WriteLeg(hWnd, pRec->row, r);
    if (bRecalc) {
        ShowRatio(hWnd);
        ShowDistance(hWnd);
    }
    return true;
}

// ---- settings ----

void ApplyDefaultFile(HWND hWnd)
{
    // A missing file, or one ReadPairsDefault rejects, leaves all controls as they are.
    // OnInitDialog therefore sets its own start values before this call.
    CPairsWnd* w = StateOf(hWnd);
    FILE* f = fopen(kDefaultFile, "rb");
    if (!f)
        return;
    char buf[64];
    // The number of bytes actually read is passed on, so that a file cut short can be recognised
    // and is not filled up with whatever the buffer held.
    size_t n = fread(buf, 1, sizeof buf, f);
    fclose(f);
    PairsDefaultFile d;
    if (!ReadPairsDefault(buf, n, &d))
        return;
    SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_SETCURSEL, d.nModel, 0);
    // A replace works in quantities whatever the file says. Otherwise a nonzero nQuantityMode in
    // the file means quantity, and 0 means notional.
    w->nQuantityMode = d.nQuantityMode || w->nMode == PAIRS_MODE_REPLACE ? PAIRS_QTY_QUANTITY : PAIRS_QTY_NOTIONAL;
    SetDlgItemTextA(hWnd, IDC_PAIRS_START, d.szStart);
    SetDlgItemTextA(hWnd, IDC_PAIRS_FINISH, d.szFinish);
    CheckDlgButton(hWnd, IDC_PAIRS_STARTCHECK, d.bStartCheck ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_PAIRS_FINISHCHECK, d.bFinishCheck ? BST_CHECKED : BST_UNCHECKED);
}

void SaveDefaultFile(HWND hWnd)
{
    // Only the model, the quantity mode, the two times and their check boxes are kept as defaults;
    // legs, route and coefficients are not. The structure is written byte for byte, the form
    // ApplyDefaultFile reads back.
    CPairsWnd* w = StateOf(hWnd);
    PairsDefaultFile d;
    MakePairsDefault(&d, (int)SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_GETCURSEL, 0, 0),
                     w->nQuantityMode == PAIRS_QTY_QUANTITY, ItemText(hWnd, IDC_PAIRS_START, 16).c_str(),
                     ItemText(hWnd, IDC_PAIRS_FINISH, 16).c_str(),
                     IsDlgButtonChecked(hWnd, IDC_PAIRS_STARTCHECK) == BST_CHECKED,
                     IsDlgButtonChecked(hWnd, IDC_PAIRS_FINISHCHECK) == BST_CHECKED);
    WriteFileReplacing(kDefaultFile, std::string(reinterpret_cast<const char*>(&d), sizeof d));
}

void FollowChecks(HWND hWnd)
{
    // A loaded pair's start time stays as it was.
    CPairsWnd* w = StateOf(hWnd);
    // The start time needs both its check and a new pair, while the finish time follows its check
    // alone, so a replace can still move the end.
    const bool bStart = IsDlgButtonChecked(hWnd, IDC_PAIRS_STARTCHECK) == BST_CHECKED && w && w->nMode == PAIRS_MODE_NEW;
    const bool bFinish = IsDlgButtonChecked(hWnd, IDC_PAIRS_FINISHCHECK) == BST_CHECKED;
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_START), bStart);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_STARTSPIN), bStart);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_FINISH), bFinish);
    EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_FINISHSPIN), bFinish);
}

void ShowQuantityMode(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    CheckDlgButton(hWnd, IDC_PAIRS_QUANTITY, w->nQuantityMode == PAIRS_QTY_QUANTITY ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_PAIRS_NOTIONAL, w->nQuantityMode == PAIRS_QTY_NOTIONAL ? BST_CHECKED : BST_UNCHECKED);
    tdWinTableRec* t = Legs(hWnd);
    if (!t)
        return;
    // Just one of the two amounts is typed and the other is calculated from it. In quantity mode
    // Qty is open for a new pair and a replace; Notional is open only for a new pair in notional
    // mode.
    SetColumnEditable(t, 1024, w->nQuantityMode == PAIRS_QTY_QUANTITY && w->nMode != PAIRS_MODE_DISPLAY);
    SetColumnEditable(t, 1504, w->nQuantityMode == PAIRS_QTY_NOTIONAL && w->nMode == PAIRS_MODE_NEW);
}

// The Account column: editable with the login's accounts as its choices under the
// multi-account feature, else read-only with the login account alone.
void SetupAccountColumn(HWND hWnd)
{
    tdWinTableRec* t = Legs(hWnd);
    const int nCol = t ? WtFindColumn(t, 1000, 0) : -1;
    tdWtColumnRec* c = nCol >= 0 ? WtGetColumnRec(t, 0, nCol) : nullptr;
    if (!c)
        return;
    c->flags = s_bMultiAccount ? (c->flags | 0x600) : ((c->flags | 0x400) & ~0x200u);
    std::vector<PairAccountEntry> accounts;
    // The host may come without its account functions. The count is then 0, the loop does not run,
    // and the choices rest on the login account alone.
    for (int i = 0, n = g_Host.pfnAccountCount && g_Host.pfnAccountEntry ? g_Host.pfnAccountCount() : 0; i < n; ++i) {
        const char* psz = nullptr;
        unsigned char bTrade = 0, bFlags = 0;
        if (g_Host.pfnAccountEntry(i, &psz, &bTrade, &bFlags) && psz)
            accounts.push_back({StoreText(psz, 15), bTrade != 0});
    }
    WtSetColumnChoices(t, 0, nCol, PairsAccountChoices(accounts, s_bMultiAccount, GetLoginAccount() ? GetLoginAccount() : "").c_str());
}

void StepTime(HWND hWnd, int nId, bool bUp)
{
    // Each spin button belongs to one time field. While that field is disabled the arrows do
    // nothing, so a loaded pair's start time cannot be stepped either.
    const int nEdit = nId == IDC_PAIRS_STARTSPIN ? IDC_PAIRS_START : IDC_PAIRS_FINISH;
    if (!IsWindowEnabled(GetDlgItem(hWnd, nEdit)))
        return;
    SetDlgItemTextA(hWnd, nEdit, StepPairTime(ItemText(hWnd, nEdit).c_str(), bUp).c_str());
}

// After an account change: without the multi-account feature both legs carry the login
// account; with it a leg keeps its account unless it has none.
void TakeLoginAccount(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    const char* pszLogin = GetLoginAccount() ? GetLoginAccount() : "";
    // A replace or display keeps the accounts of its orders, so only a new pair is touched.
    for (int i = 0; w && w->nMode == PAIRS_MODE_NEW && i < 2; ++i) {
        PairsLegRow r;
        if (ReadLeg(hWnd, i, &r) && (!s_bMultiAccount || !r.szAccount[0])) {
            lstrcpynA(r.szAccount, pszLogin, sizeof r.szAccount);
            WriteLeg(hWnd, i, r);
        }
    }
}

// The five defaults from the "Pairs" market entry of the window's trade defaults.
void ReadWindowDefaults(CPairsWnd* w)
{
    // Without a "Pairs" entry the values of a default PairsWindowDefaults apply. Only the state
    // changes here: a new step counts from the next spin and a new rebalance from the next
    // ResetFormula, while the clip and minimum defaults are used when the rows are added.
    const int n = FindMarketByName(&w->Td, "Pairs");
    const tdMarketDefaultsRec* m = n >= 0 && n < w->Td.nMarkets && w->Td.pMarkets ? &w->Td.pMarkets[n] : nullptr;
    const PairsWindowDefaults d = m ? PairsDefaultsOf((float)m->SizeIncNum, m->SizeMaxNum, m->SizeDefNum, m->SizeShowNum,
                                                      m->PriceFrameEdtFld1)
                                    : PairsWindowDefaults();
    w->fQuantityStep = d.fQuantityStep;
    w->nMaxShares = d.nMaxShares;
    w->nRebalanceDefault = d.nRebalance;
    w->nClipDefault = d.nClip;
    w->nMinDefault = d.nMin;
}

// The window's trade defaults: the pairs profiles' "<default>", else the program's own.
void LoadWindowDefaults(CPairsWnd* w)
{
    if (!LoadProfile("<default>", 8, &w->Td))
        TradeDefaultsCopy(&w->Td, &StartupTradeDefaults);
    const char* pszName = TdProfileName(&w->Td);
    // ApplyProfileChoice and the context menu identify the current profile by its name, so a
    // record without one is given a name here.
    if (!pszName || !*pszName)
        TdSetProfileName(&w->Td, "<standard>");
    ReadWindowDefaults(w);
}

// ---- the window ----

// Client pixels: left, top, width, height.
struct Place {
    int nId, x, y, cx, cy;
};
// Controls keep these places at any window size. For the two combo boxes, route and model, the
// height includes the dropped list, so 112 and 140 are not the height of the closed control.
const Place kPlaces[] = {
    {IDC_PAIRS_ROUTE_LABEL, 5, 155, 90, 14},      {IDC_PAIRS_MODEL_LABEL, 105, 155, 90, 14},
    {IDC_PAIRS_REBALANCE_LABEL, 221, 155, 94, 14}, {IDC_PAIRS_START_LABEL, 325, 155, 72, 14},
    {IDC_PAIRS_FINISH_LABEL, 425, 155, 72, 14},   {IDC_PAIRS_STARTCHECK, 399, 155, 16, 14},
    {IDC_PAIRS_FINISHCHECK, 499, 155, 16, 14},    {IDC_PAIRS_ROUTE, 5, 172, 90, 112},
    {IDC_PAIRS_MODEL, 105, 172, 110, 140},        {IDC_PAIRS_REBALANCE, 225, 172, 90, 24},
    {IDC_PAIRS_START, 325, 172, 74, 24},          {IDC_PAIRS_STARTSPIN, 397, 172, 16, 22},
    {IDC_PAIRS_FINISH, 425, 172, 74, 24},         {IDC_PAIRS_FINISHSPIN, 497, 172, 16, 22},
    {IDC_PAIRS_QUANTITY, 525, 172, 68, 20},       {IDC_PAIRS_NOTIONAL, 606, 172, 68, 20},
    {IDC_PAIRS_PAIRMODEL_LABEL, 9, 203, 66, 14},  {IDC_PAIRS_OPEN1, 5, 224, 8, 14},
    {IDC_PAIRS_COEF1, 13, 220, 77, 24},           {IDC_PAIRS_PRODUCT1, 90, 224, 47, 14},
    {IDC_PAIRS_DELTA1, 137, 224, 10, 14},         {IDC_PAIRS_CLOSING1, 147, 224, 35, 14},
    {IDC_PAIRS_COEF2, 182, 220, 74, 24},          {IDC_PAIRS_PRODUCT2, 256, 224, 46, 14},
    {IDC_PAIRS_DELTA2, 302, 224, 10, 14},         {IDC_PAIRS_CLOSING2, 312, 224, 35, 14},
    {IDC_PAIRS_OFFSET, 348, 220, 78, 24},         {IDC_PAIRS_COMPARISON, 426, 224, 26, 14},
    {IDC_PAIRS_LIMIT, 452, 220, 78, 24},          {IDC_PAIRS_DISTANCE_LABEL, 530, 224, 110, 14},
    {IDC_PAIRS_DISTANCE, 642, 224, 95, 14},       {IDC_PAIRS_RATIO_LABEL, 9, 260, 80, 14},
    {IDC_PAIRS_RATIO, 5, 278, 310, 14},           {IDC_PAIRS_EXPAND, 597, 278, 20, 24},
    {IDC_PAIRS_EXECUTE, 624, 278, 69, 24},
};

void LayoutControls(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int cx = rc.right - 4;
    // Only the two tables stretch with the window, and both have a fixed height that leaves room
    // for the controls from 155 downwards.
    MoveWindow(GetDlgItem(hWnd, IDC_PAIRS_QUOTES), 2, 2, cx, 72, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_PAIRS_LEGS), 2, 74, cx, 74, TRUE);
    for (const Place& p : kPlaces)
        MoveWindow(GetDlgItem(hWnd, p.nId), p.x, p.y, p.cx, p.cy, TRUE);
    // The six cham lists form two rows of three. List 4 is column 4 % 3 = 1 of the second row: its
    // label goes to 423, 322 and the list itself to 423, 338.
    const int kX[3] = {332, 423, 512};
    for (int i = 0; i < 6; ++i) {
        MoveWindow(GetDlgItem(hWnd, IDC_PAIRS_CHAMLABEL0 + i), kX[i % 3], i < 3 ? 262 : 322, 85, 14, TRUE);
        MoveWindow(GetDlgItem(hWnd, IDC_PAIRS_CHAM0 + i), kX[i % 3], i < 3 ? 278 : 338, 85, 112, TRUE);
    }
}

// Coefficients of 1 with offset and limit of 0 are the neutral start of a formula. Picking a model
// runs this again and so discards typed values; at setup it has to run before LoadPairs, which
// puts the orders' values over it.
void ResetFormula(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    SetDlgItemTextA(hWnd, IDC_PAIRS_COEF1, "1");
    SetDlgItemTextA(hWnd, IDC_PAIRS_COEF2, "1");
    SetDlgItemTextA(hWnd, IDC_PAIRS_OFFSET, "0");
    SetDlgItemTextA(hWnd, IDC_PAIRS_LIMIT, "0");
    char sz[16];
    snprintf(sz, sizeof sz, "%d", w->nRebalanceDefault);
    SetDlgItemTextA(hWnd, IDC_PAIRS_REBALANCE, sz);
}

void AddLegRows(HWND hWnd)
{
    tdWinTableRec* t = Legs(hWnd);
    tdWinTableRec* q = Quotes(hWnd);
    if (!t || !q)
        return;
    // PairsSideColour answers with a colour index, so the indexes have to get their colours before
    // rows are drawn with them.
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), GetSysColor(COLOR_WINDOW));
    WtSetColorIndexColors(t, 1, RGB(255, 0, 0), GetSysColor(COLOR_WINDOW));
    WtSetColorIndexColors(t, 2, RGB(0, 128, 0), GetSysColor(COLOR_WINDOW));
    WtSetColorIndexColors(t, 3, RGB(0, 0, 255), GetSysColor(COLOR_WINDOW));
    // The quote rows: black on the window colour, whatever colour index the quote fields pick.
    for (int i = 0; i < 40; ++i)
        WtSetColorIndexColors(q, i, RGB(0, 0, 0), GetSysColor(COLOR_WINDOW));
    // Emptying both tables first makes the two rows added below rows 0 and 1. The rest of the
    // window relies on these numbers, and the quote row of a leg has the same number as the leg.
    WtClearRows(t, 0);
    WtClearRows(q, 0);
    const char* pszAccount = GetLoginAccount() ? GetLoginAccount() : "";
    for (int i = 0; i < 2; ++i) {
        PairsLegRow r;
        memset(&r, 0, sizeof r);
        lstrcpynA(r.szSide, i == 0 ? "BUY" : "SELL", sizeof r.szSide);
        lstrcpynA(r.szAccount, pszAccount, sizeof r.szAccount);
        r.iPercentVolume = 100;
        if (CPairsWnd* w = StateOf(hWnd)) {
            // A negative default means none is set, and the cell then stays empty instead of
            // showing 0. The same holds for the minimum quantity.
            if (w->nClipDefault >= 0)
                snprintf(r.iClipQuantity, sizeof r.iClipQuantity, "%d", w->nClipDefault);
            if (w->nMinDefault >= 0)
                snprintf(r.iMinQuantity, sizeof r.iMinQuantity, "%d", w->nMinDefault);
        }
        WtAddRow(t, 0, &r, WT_POS_END);
        WtSet(t, WT_ROW_COLOR, i, PairsSideColour(r.szSide), 0);
        QuotePageRow qr;
        memset(&qr, 0, sizeof qr);
        WtAddRow(q, 0, &qr, WT_POS_END);
    }
    // The spin steps: the quantity step for Qty, ClipQty and MinQty, 1 for % of Vol.
    if (CPairsWnd* w = StateOf(hWnd)) {
        for (int nField : {1024, 1501, 1502})
            WtSetColumnValue2(t, 0, nField, w->fQuantityStep);
        WtSetColumnValue2(t, 0, 1503, 1.0f);
    }
    ResolveQuotePageColumns(q);
    SetWindowTextA(t->hwnd, "Pairs Table");
    // Both tables' pop-up menus: the table's own preferences and columns, and the window's
    // Set as Default.
    for (tdWinTableRec* p : {q, t}) {
        if (g_Host.bFreeWindows)
            WtAddMenuItem(p, 0, MF_STRING, kShowHideMenu, "Show/Hide Menu");
        WtAddMenuItem(p, 0, MF_STRING, WT_CMD_PREFERENCES, "Preferences ...");
        WtAddMenuItem(p, 0, MF_STRING, WT_CMD_COLUMNS, "Columns");
        WtAddMenuItem(p, 0, MF_SEPARATOR, 0, "");
        WtAddMenuItem(p, 0, MF_STRING, IDM_PAIRS_SET_DEFAULT, "Set as Default");
    }
}

void OnInitDialog(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    if (!w)
        return;
    w->hWnd = hWnd;
    // Without its two tables the dialog cannot work, so setup ends before anything that uses them.
    if (!Legs(hWnd) || !Quotes(hWnd)) {
        ShowResourceWarning();
        return;
    }
    // MS Sans Serif for every item, bold for the buttons, the Symbol font's delta for the two
    // percentage labels.
    w->hFont = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    w->hBold = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    w->hSymbol = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Symbol");
    for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const int nId = GetDlgCtrlID(h);
        if (nId == IDC_PAIRS_LEGS || nId == IDC_PAIRS_QUOTES)
            continue;
        HFONT f = nId == IDC_PAIRS_EXECUTE || nId == IDC_PAIRS_EXPAND ? w->hBold
                  : nId == IDC_PAIRS_DELTA1 || nId == IDC_PAIRS_DELTA2 ? w->hSymbol : w->hFont;
        SendMessageA(h, WM_SETFONT, (WPARAM)f, FALSE);
    }
    WtLoadSettings(Quotes(hWnd), kQuoteSettings, 3);
    WtLoadSettings(Legs(hWnd), kLegSettings, 3);
    const int kLimits[][2] = {{IDC_PAIRS_REBALANCE, 9}, {IDC_PAIRS_COEF1, 9}, {IDC_PAIRS_COEF2, 9},
                              {IDC_PAIRS_OFFSET, 9},    {IDC_PAIRS_LIMIT, 9}, {IDC_PAIRS_START, 8},
                              {IDC_PAIRS_FINISH, 8}};
    for (const auto& l : kLimits)
        SendDlgItemMessageA(hWnd, l[0], EM_LIMITTEXT, l[1], 0);
    // These are the texts for a user without a default file; ApplyDefaultFile further down may
    // replace them.
    SetDlgItemTextA(hWnd, IDC_PAIRS_START, "Now");
    SetDlgItemTextA(hWnd, IDC_PAIRS_FINISH, "Close");
    for (const char* psz : kPairModelNames)
        SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_ADDSTRING, 0, (LPARAM)psz);
    SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_SETCURSEL, 0, 0);
    AddLegRows(hWnd);
    // The mode is given a value before ApplyDefaultFile because that method returns early when
    // there is no file. The model list likewise has to be filled before the file's choice can be
    // selected in it.
    w->nQuantityMode = PAIRS_QTY_QUANTITY;
    ApplyDefaultFile(hWnd);
    FollowChecks(hWnd);
    // A replace has both times checked whatever the default file said. The second FollowChecks
    // opens the finish time accordingly; the start time stays closed, as it is open only for a new
    // pair.
    if (w->nMode == PAIRS_MODE_REPLACE) {
        CheckDlgButton(hWnd, IDC_PAIRS_STARTCHECK, BST_CHECKED);
        CheckDlgButton(hWnd, IDC_PAIRS_FINISHCHECK, BST_CHECKED);
        FollowChecks(hWnd);
        EnableWindow(GetDlgItem(hWnd, IDC_PAIRS_STARTCHECK), FALSE);
        if (g_Host.bFreeWindows)
            SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ShowQuantityMode(hWnd);
    ResetFormula(hWnd);
    SetupAccountColumn(hWnd);
    FillRoutes(hWnd, nullptr);
    // Loading comes after the rows, columns and neutral formula because it writes over all of
    // them. On failure it has already posted the close, so the remaining setup is left out.
    if (w->nMode != PAIRS_MODE_NEW && !LoadPairs(hWnd))
        return;
    char szTitle[64];
    // The caption is set after loading because a display names its route in it. ShowFormula may
    // then replace it with the model's caption once both legs are complete.
    if (HVIEW v = vwGetView(hWnd))
        vwSetViewCaption(v, TitleOf(w, szTitle, sizeof szTitle));
    ShowRatio(hWnd);
    ShowFormula(hWnd);
    ShowDistance(hWnd);
    LayoutControls(hWnd);
}

// False makes WM_CREATE answer -1, which stops the window from being created. The window joins
// s_windows only once it has its state.
bool OnCreate(HWND hWnd)
{
    CPairsWnd* w = CreateViewState<CPairsWnd>(hWnd, VT_PAIRS);
    if (!w)
        return false;
    s_windows.push_back(hWnd);
    w->hWnd = hWnd;
    w->nMode = s_nNextMode;
    w->nOrderId = s_nNextOrder;
    // The defaults are needed before the dialog is set up, since AddLegRows and ResetFormula read
    // the step, clip, minimum and rebalance values from the state.
    LoadWindowDefaults(w);
    SetViewIcons(hWnd, ViewResourceModule(), MAKEINTRESOURCEA(IDI_PAIRS_BIG), MAKEINTRESOURCEA(IDI_PAIRS_SMALL));
    return true;
}

void OnDestroy(HWND hWnd)
{
    for (size_t i = 0; i < s_windows.size(); ++i)
        if (s_windows[i] == hWnd)
            s_windows.erase(s_windows.begin() + (long)i--);
    CreateDirectoryA("Save", nullptr);
    // A parent gets WM_DESTROY before its children are destroyed, so both tables still exist and
    // can be saved. The files are those OnInitDialog loads.
    if (tdWinTableRec* q = Quotes(hWnd))
        WtSaveSettings(q, kQuoteSettings, 3);
    if (tdWinTableRec* t = Legs(hWnd))
        WtSaveSettings(t, kLegSettings, 3);
    // The window's own subscriptions and the quote table's are held under different keys and need
    // one call each. Both go before the state is dropped, so no quote is delivered to a window
    // without one.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    UnsubscribeAllQuotes(QuoteTableKey(hWnd));
    if (CPairsWnd* w = StateOf(hWnd))
        for (HFONT f : {w->hFont, w->hBold, w->hSymbol})
            if (f)
                DeleteObject(f);
    DestroyViewState<CPairsWnd>(hWnd);
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(hWnd);
}

// Both legs' bid and ask as their quotes stand.
void RefreshLegQuotes(HWND hWnd)
{
    for (int i = 0; i < 2; ++i) {
        PairsLegRow r;
        const tdQBufRec* q = ReadLeg(hWnd, i, &r) ? QuoteOf(r.iSymId) : nullptr;
        // The row is written only when a price differs, because each write redraws the whole legs
        // table.
        if (q && (r.fBid != q->fBid || r.fAsk != q->fAsk)) {
            r.fBid = q->fBid;
            r.fAsk = q->fAsk;
            WriteLeg(hWnd, i, r);
        }
    }
}

// Show/Hide Menu through the frame's activation hook; in free-windows mode the window grows or
// shrinks by the menu bar so that its client area keeps its size.
void ToggleViewMenu(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    RECT before = {}, after = {};
    // The client height is measured before and after the hook. If the menu bar takes 20 pixels,
    // from 320 to 300, the window is made 320 - 300 = 20 pixels taller; when the bar goes away the
    // difference is negative and the window shrinks.
    GetClientRect(hWnd, &before);
    if (g_Host.pfnOnViewActivate)
        g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, wParam, lParam);
    GetClientRect(hWnd, &after);
    RECT rc;
    if (g_Host.bFreeWindows && after.bottom != before.bottom && GetWindowRect(hWnd, &rc))
        SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top + before.bottom - after.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A profile chosen in the Trade Defaults submenu: "<setup...>" opens the profile setup, the
// window's own does nothing, another is loaded into the window's record.
void ApplyProfileChoice(HWND hWnd, const std::string& name)
{
    CPairsWnd* w = StateOf(hWnd);
    if (!w)
        return;
    if (name == "<setup...>") {
        SendMessageA(hWnd, WM_COMMAND, IDM_PAIRS_PROFILE_SETUP, 0);
        return;
    }
    const char* pszCurrent = TdProfileName(&w->Td);
    if (pszCurrent && _stricmp(pszCurrent, name.c_str()) == 0)
        return;
    // The profile is loaded into a local record first, so a failed load leaves the window's own
    // defaults untouched.
    TradeDefaults t;
    if (LoadProfile(name.c_str(), 8, &t) && TradeDefaultsCopy(&w->Td, &t))
        ReadWindowDefaults(w);
}

bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    CPairsWnd* w = StateOf(hWnd);
    if (!w)
        return false;
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    // lParam is the control's handle in a notification and 0 in a menu command, so it keeps a menu
    // id apart from a control id of equal value.
    if ((nId == IDC_PAIRS_LEGS || nId == IDC_PAIRS_QUOTES) && lParam) {
        if (nId == IDC_PAIRS_LEGS && nCode == WTN_EDITSTORED)
            OnLegEdited(hWnd);
        if (nCode == WTN_MENUCOMMAND) {
            // The table's own commands first; the window's (Set as Default, Show/Hide Menu) next.
            tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(lParam));
            const int nCmd = t ? WtTakeMenuCommand(t) : -1;
            // A negative answer means the command is not one of the table's. It is then handled as
            // the window's own: lParam 0 keeps the second call out of this branch and takes it to
            // the switch below.
            if (nCmd > 0 && WtDoCommand(t, nCmd) < 0)
                OnCommand(hWnd, MAKEWPARAM(nCmd, 0), 0);
        }
        return true;
    }
    switch (nId) {
    case 1304:
        // The order counts. The column's choices come first, then the legs take their accounts,
        // and only then can the shared routes be worked out from those accounts.
        SetupAccountColumn(hWnd);
        TakeLoginAccount(hWnd);
        FillRoutes(hWnd, nullptr);
        return true;
    case IDC_PAIRS_EXPAND:
        w->bExpanded = !w->bExpanded;
        SetDlgItemTextA(hWnd, IDC_PAIRS_EXPAND, w->bExpanded ? "<<" : ">>");
        {
            // The second row of cham lists shows in the taller window; left, top and width stay.
            RECT rc;
            GetWindowRect(hWnd, &rc);
            SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, w->bExpanded ? 394 : 348, SWP_NOMOVE | SWP_NOZORDER);
        }
        return true;
    case IDC_PAIRS_EXECUTE: OnExecute(hWnd); return true;
    case IDC_PAIRS_STARTCHECK:
    case IDC_PAIRS_FINISHCHECK: FollowChecks(hWnd); return true;
    case IDC_PAIRS_QUANTITY:
    case IDC_PAIRS_NOTIONAL:
        // Only a new pair may change the mode. ShowQuantityMode runs in any case, so that in a
        // working pair the clicked button goes back to showing the real mode.
        if (w->nMode == PAIRS_MODE_NEW)
            w->nQuantityMode = nId == IDC_PAIRS_QUANTITY ? PAIRS_QTY_QUANTITY : PAIRS_QTY_NOTIONAL;
        ShowQuantityMode(hWnd);
        return true;
    case IDC_PAIRS_REBALANCE:
    case IDC_PAIRS_COEF1:
    case IDC_PAIRS_COEF2:
    case IDC_PAIRS_OFFSET:
    case IDC_PAIRS_LIMIT:
        // The codes left out here come when the field gains the focus and with each keystroke, so
        // typing does not rewrite the rows. Leaving the field brings the leg prices up to date and
        // then the distance.
        if (nCode != EN_SETFOCUS && nCode != EN_CHANGE && nCode != EN_UPDATE)
            RefreshLegQuotes(hWnd);
        if (nCode == EN_KILLFOCUS)
            ShowDistance(hWnd);
        return true;
    case IDC_PAIRS_ROUTE:
        if (nCode == CBN_SELENDOK)
            FillChamCodes(hWnd);
        return true;
    case IDC_PAIRS_MODEL:
        // A drop-down that is cancelled sends a different code, so the typed coefficients survive
        // it. Confirming the model already chosen does reset them.
        if (nCode == CBN_SELENDOK) {
            ResetFormula(hWnd);
            ShowFormula(hWnd);
            ShowDistance(hWnd);
        }
        return true;
    case IDM_PAIRS_SET_DEFAULT: SaveDefaultFile(hWnd); return true;
    case IDM_PAIRS_PROFILE_SETUP: {
        // The trade-defaults profiles of the pairs windows (kind 8, the kind the window loads).
        ProfileManager m;
        m.ProfileManagerInit(hWnd, 5, 0, nullptr, nullptr);
        m.ShowProfileSetup();
        ReadWindowDefaults(w);
        return true;
    }
    case kShowHideMenu: ToggleViewMenu(hWnd, wParam, lParam); return true;
    case kConfirmSwitch: {
        // The reference picks one of two program-wide settings, so the switch acts on other
        // windows as well. For cancel/replace 1 is on and 0 is off. For orders 5 is off and any
        // other value counts as on: 5 becomes 0, and 0 becomes 5.
        int& setting = w->nMode == PAIRS_MODE_REPLACE ? CxlRepConfirmEnabled : OrderConfirmMode;
        bool bEnable = w->nMode == PAIRS_MODE_REPLACE ? !setting : setting == 5;
        setting = w->nMode == PAIRS_MODE_REPLACE ? (bEnable ? 1 : 0) : (bEnable ? 0 : 5);
        LogEvent("Pairs: %s Confirmation for Wnd %ld", bEnable ? "Enable" : "Disable", (long)(intptr_t)hWnd);
        return true;
    }
    default: {
        // A profile of the Trade Defaults submenu.
        auto it = nId >= kProfileMenuFirstId ? ProfileMenuMap.find(nId) : ProfileMenuMap.end();
        // An id that is neither a command above nor a profile is answered with false, and the
        // window procedure passes it on to the default handling.
        if (it == ProfileMenuMap.end())
            return false;
        ApplyProfileChoice(hWnd, it->second);
        return true;
    }
    }
}

void OnContextMenu(HWND hWnd, LPARAM lParam)
{
    CPairsWnd* w = StateOf(hWnd);
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows)
        AppendMenuA(h, MF_STRING, kShowHideMenu, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING, IDM_PAIRS_SET_DEFAULT, "Set as Default");
    // Once appended, the submenu belongs to the popup menu, and DestroyMenu on that frees both. A
    // greyed entry keeps its place when there are no profiles to offer.
    HMENU hProfiles = w ? BuildProfileMenu(nullptr, TdProfileName(&w->Td), 0) : nullptr;
    if (hProfiles)
        AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hProfiles), "Trade Defaults");
    else
        AppendMenuA(h, MF_STRING | MF_GRAYED, 0, "Trade Defaults");
    const bool bCxl = w && w->nMode == PAIRS_MODE_REPLACE;
    const bool bOn = bCxl ? CxlRepConfirmEnabled != 0 : OrderConfirmMode != 5;
    AppendMenuA(h, MF_STRING | (bOn ? MF_CHECKED : 0), kConfirmSwitch,
                bCxl ? "Enable Cxl/Rep Confirmations" : "Enable Order Confirmations");
    // The casts to short keep the sign of a coordinate: 0xFFF6 is -10 and not 65526, as can happen
    // when the mouse is outside the client area.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    ClientToScreen(hWnd, &pt);
    // The choice comes back as a WM_COMMAND to this window, so it is OnCommand that acts on it.
    // The message carries only the id, which stays valid after the menu is destroyed.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

LRESULT CALLBACK PairsWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd))
            return -1;
        break;
    case WM_INITDIALOG:
        DefProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return TRUE;
    // OnDestroy runs before the default procedure sees the message, so the state and child
    // controls are still there for it.
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_SIZE: LayoutControls(hWnd); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_CTLCOLORSTATIC: {
        HWND hCtl = reinterpret_cast<HWND>(lParam);
        const int nId = GetDlgCtrlID(hCtl);
        CPairsWnd* w = StateOf(hWnd);
        if (w && (nId == IDC_PAIRS_DISTANCE || nId == IDC_PAIRS_DISTANCE_LABEL)) {
            HDC hdc = reinterpret_cast<HDC>(wParam);
            SetTextColor(hdc, w->bMet ? kMetColour : kMissedColour);
            // The returned brush paints the background in the dialog's face colour, and
            // transparent text lets it show through. Other static controls go on to the default
            // handling.
            SetBkMode(hdc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    }
    case WM_NOTIFY: {
        NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
        if (h && h->idFrom == IDC_PAIRS_LEGS && h->code == WTN_SPINSTEP)
            return OnLegSpin(hWnd, reinterpret_cast<const tdWtNotifyRec*>(lParam)) ? 1 : 0;
        if (h && h->code == (UINT)UDN_DELTAPOS && (h->idFrom == IDC_PAIRS_STARTSPIN || h->idFrom == IDC_PAIRS_FINISHSPIN)) {
            // A negative iDelta counts as up, which is what the up arrow sends while the control
            // keeps its default range. The answer 1 refuses the control's own position change, so
            // it does not run to an end of its range and stop sending steps.
            StepTime(hWnd, (int)h->idFrom, reinterpret_cast<NMUPDOWN*>(lParam)->iDelta < 0);
            return 1;
        }
        break;
    }
    case WM_RBUTTONDOWN: OnContextMenu(hWnd, lParam); return 0;
    case kApplyProfileMsg:
        // A profile applied to the window: its record, and the five defaults read again.
        if (CPairsWnd* w = StateOf(hWnd)) {
            if (lParam && TradeDefaultsCopy(&w->Td, reinterpret_cast<const TradeDefaults*>(lParam)))
                ReadWindowDefaults(w);
        }
        return 0;
    case WM_COMMAND:
        // A paste into either table is refused: every cell goes through its edit's checks.
        if ((LOWORD(wParam) == IDC_PAIRS_LEGS || LOWORD(wParam) == IDC_PAIRS_QUOTES) && lParam &&
            HIWORD(wParam) == WTN_PASTING)
            return 1;
        if (OnCommand(hWnd, wParam, lParam))
            return 0;
        break;
    default: break;
    }
    return DefProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

// Windows that are already open keep their Account column as it is until SetupAccountColumn runs
// for them again.
void SetPairsFeatures(bool bEntitled, bool bMultiAccount)
{
    s_bEntitled = bEntitled;
    s_bMultiAccount = bMultiAccount;
}

bool PairsEntitled() { return s_bEntitled; }

// Hands a window's current trade defaults to the caller. A null or dead handle, a window without
// state or a null target gives false, and nothing is written.
bool ReadPairsProfileRecord(HWND hWnd, void* pTradeDefaults)
{
    CPairsWnd* w = hWnd && IsWindow(hWnd) ? StateOf(hWnd) : nullptr;
    return w && pTradeDefaults && TradeDefaultsCopy(static_cast<TradeDefaults*>(pTradeDefaults), &w->Td);
}

namespace {

// The account's routes came again (a download after the login): every window's route list is
// built again from them.
void OnPairsRoutesChanged(const char*, const void*, int)
{
    // Filling the routes can bring up a message box, and while that is open a window may close and
    // change s_windows. The loop therefore runs over a copy and checks each handle again before
    // using it.
    std::vector<HWND> copy = s_windows;
    for (HWND h : copy)
        if (IsWindow(h) && StateOf(h))
            FillRoutes(h, nullptr);
}

// A new window moved off the other pairs windows' corners (the window itself not counted: a
// window alone keeps its place), within the screen or the frame's client area.
void CascadePairsWindow(HWND hWnd, int x, int y, int cx, int cy)
{
    std::vector<PairsCorner> others;
    for (HWND h : s_windows) {
        WINDOWPLACEMENT wp = {sizeof wp};
        // The new window is already in s_windows, put there by OnCreate, and must not be moved
        // away from itself. Minimised windows do not count, as they cover no corner.
        if (h == hWnd || !IsWindow(h) || IsIconic(h) || !GetWindowPlacement(h, &wp))
            continue;
        others.push_back({(int)wp.rcNormalPosition.left, (int)wp.rcNormalPosition.top});
    }
    int nRight = GetSystemMetrics(SM_CXSCREEN), nBottom = GetSystemMetrics(SM_CYSCREEN);
    RECT rc;
    HWND hArea = GetParent(hWnd);
    // As an MDI child the window is placed within its parent's client area and not the screen,
    // with 80 pixels kept free at the bottom.
    if (!g_Host.bFreeWindows && hArea && GetClientRect(hArea, &rc)) {
        nRight = rc.right;
        nBottom = rc.bottom - 80;
    }
    const int nLeft = x, nTop = y;
    CascadePairsPlace(&x, &y, cx, cy, others, PairsCascadeStep(GetSystemMetrics(SM_CYCAPTION)), nRight, nBottom);
    if (x != nLeft || y != nTop)
        SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND OpenPairsWindow(HWND hParent, int nMode, int nOrderId)
{
    SetOrderEventHandler(OE_ROUTES_CHANGED, OnPairsRoutesChanged);
    if (!OpenerMayOpenView())
        return nullptr;
    // The pair is read before any window is created, so a missing one is reported over the parent
    // and no empty window appears. LoadPairs reads it again once the window exists.
    if (nMode == PAIRS_MODE_DISPLAY) {
        PairWorkingOrder loaded, partner;
        if (!ReadPairFromStore(nOrderId, &loaded, &partner, 128, 137, "fnPairs looking for orderid.", 137)) {
            ShowMessageBox(hParent, "Pair not available to display", "Display Order Error", MB_OK);
            return nullptr;
        }
    }
    s_nNextMode = nMode;
    s_nNextOrder = nOrderId;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_PAIRS, hParent, PairsWndProc, nullptr));
    if (!v)
        return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    int x = 50, y = 50, cx = 750, cy = 350;
    {
        ViewRecords rec(hWnd);
        if (const tdViewSettingsRec* set = rec.settings()) {
            // A stored left or top of 0 counts as not stored and keeps the default 50, and a width
            // or height must be above 0 to be used. Each value is judged alone, so a record can
            // supply the size without the place.
            if (set->nLeft) x = set->nLeft;
            if (set->nTop) y = set->nTop;
            if (set->nWidth > 0) cx = set->nWidth;
            if (set->nHeight > 0) cy = set->nHeight;
        }
    }
    vwSetViewPosition(v, x, y, cx, cy, 33);
    // The cascade starts from the position just set, so it comes after it. A window that overlaps
    // no other pairs window's corner is not moved a second time.
    CascadePairsWindow(hWnd, x, y, cx, cy);
    return ShowOpenedView(v, hParent);
}

} // namespace

// Turns the opened window into 1 and a refused or failed open into 0, for callers that need only
// the outcome.
int fnPairs(HWND hParent, int nMode, int nOrderId) { return OpenPairsWindow(hParent, nMode, nOrderId) ? 1 : 0; }

HWND OpenPairsView(HWND hParent, int, void*) { return OpenPairsWindow(hParent, PAIRS_MODE_NEW, 0); }
