// Order actions from the Level II montage (see MontageOrders.h).
#include "orders/MontageOrders.h"

#include <ctype.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/HotKeyRouteLists.h"
#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "level2/OrderTypes.h"
#include "level2/TicketFields.h"
#include "level2/TicketValidation.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "orders/BidOfferTicket.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "orders/Level2Accounts.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "orders/SubmitOrder.h"
#include "orders/TradeRecords.h"
#include "portfolio/CxlRepConfirm.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PositionRows.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

namespace {

// Child ids of the pending-orders and open-positions tables, looked up under the portfolio window.
const int kPendingTableId = 5957;
const int kOpenPositionsTableId = 8816;
const int kOrderNoTailAt = 9;     // an own row names the order by its number from here
const int kOrderNoTailChars = 7;
// Tested in the trade defaults' bOrderOptions by SubmitRow, for sell-side orders only.
const uint8_t kOptionSubmitFlag = 0x02;
// Compared with the quote record's cExchange; SweepOrder refuses a symbol with another value.
const int kSweepExchange = 15;

// For the log's %ld only. On 64-bit Windows a long has 32 bits, so the result must not be turned
// back into a handle.
long WindowNumber(HWND hWnd) { return static_cast<long>(reinterpret_cast<intptr_t>(hWnd)); }

// Record fields are fixed arrays that may be full to the last byte with no terminator, so the
// length is bounded by the array size. Passing such a field straight to a string function could
// read past it.
std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// The Level II window a montage table belongs to.
HWND Level2WindowOfTable(tdWinTableRec* t) {
    // The table sits somewhere below the Level II window, so the parents are climbed until one has
    // Level II data. A null table, or a chain without such a window, gives null.
    for (HWND h = t ? t->hwnd : nullptr; h; h = GetParent(h))
        if (Level2DataOf(h)) return h;
    return nullptr;
}

// Null when no portfolio window is open; both replace functions then return 0 without doing
// anything.
tdWinTableRec* PortfolioPendingTable() {
    HWND h = FindPortfolioWindow();
    return h ? WtFromWindow(FindChildItem(h, kPendingTableId)) : nullptr;
}

// The rows of a montage table that count as selected: its focus row, and rows the table marks.
std::vector<Level2Entry> SelectedRows(tdWinTableRec* t) {
    std::vector<Level2Entry> rows;
    if (!t) return rows;
    tdWtCellPos pos = {};
    // Physical row number of the focus row, kept so the loop below does not add the same row twice
    // when it is also marked. It stays -1 when the focus row could not be read.
    int nFocus = -1;
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 && pos.row >= 0) {
        Level2Entry r;
        if (WtReadDisplayRow(t, 0, pos.row, &r) >= 0) {
            rows.push_back(r);
            nFocus = WtGetRowAt(t, 0, pos.row);
        }
    }
    int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < nRows; ++i) {
        // i is a display position, while the selection test takes a physical row number, so the
        // position is translated first. Comparing i itself with nFocus would go wrong in a table
        // whose display order differs from its storage order.
        int nPhysical = WtGetRowAt(t, 0, i);
        if (nPhysical == nFocus || WtIsRowSelected(t, 0, nPhysical) != 1) continue;
        Level2Entry r;
        if (WtReadRowAt(t, 0, i, &r) >= 0) rows.push_back(r);
    }
    return rows;
}

// Characters 9 to 15 of the order number, the part an own montage row carries behind its side
// word. "ABCDEFGHI1234567" gives "1234567"; a number of nine characters or fewer gives an empty
// tail.
std::string PendingTail(const PENDINGREC1& r) {
    size_t n = strnlen(r.Common.szOrderNo, sizeof r.Common.szOrderNo);
    return n > static_cast<size_t>(kOrderNoTailAt)
               ? Field(r.Common.szOrderNo + kOrderNoTailAt, n - kOrderNoTailAt).substr(0, kOrderNoTailChars)
               : std::string();
}

// The pending orders whose number ends in the own row's tail: their count, the first in *pFirst.
int MatchPending(tdWinTableRec* pending, const char* pszTail, PENDINGREC1* pFirst) {
    // An empty tail is refused because PendingTail is empty for short order numbers, and an empty
    // search would match every one of them.
    if (!pending || !pszTail || !*pszTail) return 0;
    int nCount = 0;
    int nRows = WtGet(pending, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < nRows; ++i) {
        PENDINGREC1 r;
        memset(&r, 0, sizeof r);
        if (WtDo(pending, WT_ROW_READ, i, &r) < 0 || PendingTail(r) != pszTail) continue;
        // Counting goes on after the first match so that callers can tell a unique order from a
        // shared tail. *pFirst is left untouched when nothing matches.
        if (nCount++ == 0 && pFirst) *pFirst = r;
    }
    return nCount;
}

std::string OrderNoOf(const PENDINGREC1& r) { return Field(r.Common.szOrderNo, sizeof r.Common.szOrderNo); }

// The replace form's identity and, for an algorithm order, its text in the replace extension:
// the log prefix of the replace.
const char* PrepareReplace(tdOrderFormRec& f, const PENDINGREC1& r, tdOrderExtRec** ppExt) {
    // Call this after the Bid/Offer ticket has closed, since it looks at what the ticket left in
    // g_BidOfferExt. *ppExt ends up null for an order without algorithm text, and otherwise points
    // at that shared extension, which SendReplace clears.
    lstrcpynA(f.szDomain, GetLoginDomain(), sizeof f.szDomain);
    lstrcpynA(f.szUser, GetLoginUser(), sizeof f.szUser);
    if (r.Common.nWorkOrderNo > 0) f.nWorkOrderId = static_cast<uint32_t>(r.Common.nWorkOrderNo);
    *ppExt = nullptr;
    if (!r.pszAlgoText || !*r.pszAlgoText) return "MMID CXL RPL NON VASK ";
    tdOrderExtRec& x = g_BidOfferExt;
    // Text already in the extension wins; the pending order's own text is added only when there is
    // none.
    if (!x.pszAlgoText || !*x.pszAlgoText) {
        int rc = g_Kdf.AddString(IDF_P_ALGO_DATA, r.pszAlgoText, &x.pszAlgoText);
        if (rc < 0) LogEvent("MMID,(%d): %s KDFAPI RETCODE:%d", __LINE__, "Kdf.AddString failed to add IDF_P_ALGO_DATA", rc);
    }
    *ppExt = &x;
    return "MMID CXL RPL VASK ";
}

// Confirms the replace when cancel/replace confirmations are on; false when the trader declined.
bool ConfirmReplace(HWND hWnd, const PENDINGREC1& r, tdOrderFormRec* pForm) {
    // Any setting other than 1 counts as consent, and no question is asked.
    if (CxlRepConfirmEnabled != 1) return true;
    char szPrice[32];
    snprintf(szPrice, sizeof szPrice, "%.2f", static_cast<double>(pForm->fPrice));
    const char* pszAlgo = r.pszAlgoText && *r.pszAlgoText ? r.pszAlgoText : nullptr;
    return ConfirmCancelReplace(&r, hWnd, pszAlgo, pForm, nullptr, szPrice, nullptr);
}

// The Bid/Offer ticket over the replace form, then the order as it stands now confirmed; false
// (the extension cleared) when the ticket was closed or the trader declined.
bool TicketAndConfirm(HWND hWnd, int nMode, const std::string& no, tdWinTableRec* pending, PENDINGREC1* pRow,
                      tdOrderFormRec* pForm) {
    char szPrice[32] = "";
    // Callers pass the shared g_BidOfferForm as pForm, already filled from the pending order,
    // before the ticket opens over it.
    bool bGo = OpenBidOfferTicket(hWnd, nMode, no.c_str(), 0, szPrice) != 0;
    if (bGo) {
        // The order may have changed while the ticket was open, so its row is read again; the
        // confirmation and the later send then work with the current record rather than the one
        // that was selected.
        ReadPendingRowByOrderNo(pending, no.c_str(), pRow);
        bGo = ConfirmReplace(hWnd, *pRow, pForm);
    }
    // PrepareReplace keeps any text it finds in the extension, so text left from an abandoned
    // ticket would go out with the next replace.
    if (!bGo) memset(&g_BidOfferExt, 0, sizeof g_BidOfferExt);
    return bGo;
}

// Sends the replace; 1 only when it went out (a refusal's message stands).
int SendReplace(tdOrderFormRec& f, const PENDINGREC1& r, tdOrderExtRec* pExt, bool bReplace, const char* pszPrefix) {
    std::string no = OrderNoOf(r);
    // A negative result means the replace was not sent. The order's nPending value is passed along
    // with its number, which is why callers hand in the freshest record they have.
    int rc = SendOrder(&f, no.c_str(), r.Common.nPending, pExt, nullptr, bReplace);
    // Cleared whether or not the send succeeded, but only after SendOrder, because pExt may point
    // at this same extension.
    memset(&g_BidOfferExt, 0, sizeof g_BidOfferExt);
    if (rc < 0) {
        LogEvent("%s%s %s not sent", pszPrefix, no.c_str(), r.Common.pszSymbol ? r.Common.pszSymbol : "");
        return 0;
    }
    LogEvent("%s%s %s PEND%d", pszPrefix, no.c_str(), r.Common.pszSymbol ? r.Common.pszSymbol : "",
             static_cast<int>(r.Common.nPending));
    return 1;
}

void ShowLines(HWND hWnd, const char* pszLine1, const char* pszLine2) {
    // Both lines are shared by the program's system messages, so both are set each time; callers
    // with one line pass an empty second one, which keeps an earlier message's text from showing.
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    ShowSystemMessage(hWnd, 0, hWnd);
}

void SelectOrderType(HWND hWnd, tdLevel2Data* d, int nLine) {
    // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the relabelling a trader's own choice
    // would lead to has to be called here by hand.
    SendChildItemMessage(hWnd, IDC_L2_ORDER_TYPE, CB_SETCURSEL, static_cast<WPARAM>(nLine), 0);
    std::string type = TicketListText(hWnd, IDC_L2_ORDER_TYPE);
    LogEvent("%s Change Type %ld", type.c_str(), WindowNumber(hWnd));
    RelabelPriceField(hWnd, d, TICKET_ORDER_TYPE);
}

// A row's price as the ticket shows it.
void RowPriceText(const tdLevel2Data* d, float fPrice, char* psz, size_t cb) {
    char sz[64] = "";
    // The three cases run from special to normal: a price at the limit of the float range, a
    // window without a valid symbol index, which has no quote record to format by, and a price
    // formatted for its symbol. The result is cut to the caller's buffer.
    if (fabsf(fPrice) >= FLT_MAX)
        WtFormatPrice(sz, fPrice, 512, 0, 0);
    else if (!IsSymbolIndex(d->nSymbolIndex))
        WtFormatPrice(sz, fPrice, 1024, 0, 0);
    else
        FormatTicketPrice(d->nSymbolIndex, fPrice, sz, sizeof sz);
    lstrcpynA(psz, sz, static_cast<int>(cb));
}

// Compares the text shown on the label, exactly and with case. Rewording one of these labels
// elsewhere stops ApplyMontageRowToTicket from filling the stop field.
bool IsStopLabel(const char* psz) {
    return strcmp(psz, "Stop Price") == 0 || strcmp(psz, "Trail Amt") == 0 || strcmp(psz, "Stop Loss") == 0 ||
           strcmp(psz, "Trailing Stop") == 0;
}

// A control the window does not have counts as disabled, so callers need no separate test.
bool FieldEnabled(HWND hWnd, int nId) {
    HWND h = FindChildItem(hWnd, nId);
    return h && IsWindowEnabled(h);
}

// The rows the sweeps and execution styles walk: the other side's table from the top, quoting
// participants only (an upper-case first letter, never the trader's own orders), over nLevels
// distinct prices.
std::vector<Level2Entry> RowsToHit(tdLevel2Data* d, bool bBuy, int nLevels) {
    std::vector<Level2Entry> rows;
    // Pane 1 holds the asks and pane 0 the bids, so a buy walks pane 1 and anything else pane 0.
    // No montage, or nLevels of zero or less, gives an empty list.
    tdWinTableRec* t = d->pMontage ? GetMontagePaneTable(d->pMontage, bBuy ? 1 : 0) : nullptr;
    if (!t) return rows;
    int nLeft = nLevels;
    bool bFirst = true;
    float fLast = 0;
    int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < nRows && nLeft > 0; ++i) {
        Level2Entry r;
        if (WtReadDisplayRow(t, 0, i, &r) < 0) continue;
        if (!isupper(static_cast<unsigned char>(r.szMMID[0])) || IsOwnMontageRow(r, nullptr)) continue;
        // A level is used up when the price differs from that of the last row kept; skipped rows
        // do not count. With nLevels 2 and prices 10.00, 10.00, 10.01, 10.02, the third row lowers
        // nLeft to 1 and is kept, and the fourth lowers it to 0 and ends the walk.
        if (!bFirst && r.fPrice != fLast && --nLeft <= 0) break;
        bFirst = false;
        fLast = r.fPrice;
        rows.push_back(r);
    }
    return rows;
}

// The ticket's form for the rows of one sweep or execution style: read from the ticket once, for
// the first row, and copied for the others (the ticket does not change while the rows are sent),
// except with a GTC expiration, whose date is asked with each reading of the ticket.
class TicketForms {
public:
    // One object serves one sweep or style run. m_form holds nothing usable until m_bKept is set,
    // so Read is the only way to get at it.
    TicketForms(HWND hWnd, bool bSell, bool bShort) : m_hWnd(hWnd), m_bSell(bSell), m_bShort(bShort) {}
    bool Read(tdOrderFormRec* pForm) {
        if (m_bKept) {
            *pForm = m_form;
            return true;
        }
        memset(pForm, 0, sizeof *pForm);
        // A refused ticket leaves m_bKept false, so nothing half built is ever copied to a later
        // row.
        if (!BuildLevel2OrderForm(vwGetView(m_hWnd), m_hWnd, pForm, m_bSell ? 1 : 0, m_bShort ? 1 : 0)) return false;
        // This looks at the ticket's own time in force; RowForm puts the defaults' one into the
        // caller's copy afterwards, so the kept form stays as the ticket gave it.
        if (pForm->bTimeInForce != TIF_GTC) {
            m_form = *pForm;
            m_bKept = true;
        }
        return true;
    }

private:
    HWND m_hWnd;
    bool m_bSell, m_bShort, m_bKept = false;
    tdOrderFormRec m_form;
};

// A fresh form from the ticket for one row: its price, limit, the route and preference given.
// The trade defaults' time in force of the window's symbol in place of the ticket's; none set (or
// "No Selection") keeps the ticket's.
void TakeDefaultsTimeInForce(const tdLevel2Data* d, tdOrderFormRec* pForm) {
    if (!IsSymbolIndex(d->nSymbolIndex)) return;
    const tdQBufRec& q = QBuf[d->nSymbolIndex];
    const char* psz = GetExchangeExpiration(&d->Defaults, static_cast<uint8_t>(q.cExchange), q.cRegion, 0);
    // The defaults' text is a field of up to 16 characters that need not be terminated.
    std::string tif = psz ? std::string(psz, strnlen(psz, 16)) : "";
    if (tif.empty() || tif == "No Selection") return;
    // Start from a plain day order with the extended and FOK marks off, so nothing of the ticket's
    // choice mixes with the default: a FOK ticket with the default "IOC" becomes IOC without the
    // FOK bit. "Day+" and "FOK" stay TIF_DAY and differ by their flag alone, and a text not listed
    // below remains a plain day order.
    pForm->bTimeInForce = TIF_DAY;
    pForm->bExtended = 0;
    pForm->bTypeFlags &= static_cast<uint8_t>(~FORM_TYPE_FOK);
    if (tif == "Day+") pForm->bExtended = 1;
    else if (tif == "IOC") pForm->bTimeInForce = TIF_IOC;
    else if (tif == "Now") pForm->bTimeInForce = TIF_NOW;
    else if (tif == "GTC") pForm->bTimeInForce = TIF_GTC;
    else if (tif == "FOK") pForm->bTypeFlags |= FORM_TYPE_FOK;
}

bool RowForm(TicketForms& ticket, tdLevel2Data* d, const Level2Entry& r, const char* pszRoute, const char* pszPref,
             tdOrderFormRec* pForm) {
    // False only when the ticket could not be read; callers then stop the whole run, since the
    // next row would meet the same ticket.
    if (!ticket.Read(pForm)) return false;
    // Every row's order: the row's price, a limit, the trade defaults' time in force.
    TakeDefaultsTimeInForce(d, pForm);
    SetOrderFormType("LMT", pForm);
    pForm->fPrice = r.fPrice;
    char szPrice[64];
    // The price is also passed through its ticket text, so the form is filled by the same parsing
    // as a price shown in the ticket.
    RowPriceText(d, r.fPrice, szPrice, sizeof szPrice);
    ParsePriceText(szPrice, pForm);
    // The form is a copy of the ticket's, and lstrcpynA writes nothing past its terminator.
    // Zeroing first keeps the tail of a longer ticket route or preference out of the record.
    memset(pForm->szRoute, 0, sizeof pForm->szRoute);
    lstrcpynA(pForm->szRoute, pszRoute, sizeof pForm->szRoute);
    memset(pForm->szPref, 0, sizeof pForm->szPref);
    pForm->bPrefFlag = 0;
    // The flag and the name go together: a direct route arrives with an empty preference and
    // leaves both clear.
    if (pszPref && *pszPref) {
        lstrcpynA(pForm->szPref, pszPref, sizeof pForm->szPref);
        pForm->bPrefFlag = 1;
    }
    return true;
}

// Submits one row's order with the duplicate-order check off (every row's order is alike).
int SubmitRow(HWND hWnd, tdLevel2Data* d, tdOrderFormRec* pForm, bool bSell) {
    ResetDuplicateOrderCheck();
    // The no-smart-short default and the option flag are passed for sell-side orders; buys are
    // submitted with both off.
    if (bSell)
        return SubmitOrderForm(pForm, hWnd, d->Defaults.Flat.wNoSmartShort,
                               (d->Defaults.Flat.bOrderOptions & kOptionSubmitFlag) != 0, 0, "");
    return SubmitOrderForm(pForm, hWnd, 0, false, 0, "");
}

} // namespace

// pszOut must hold 16 characters; a null name gives an empty string. The table compares prefixes,
// so "Nasdaq" and longer names starting with it become "NSDQ", while "Nylq" has to match whole.
// Other names pass through, cut to 15 characters.
void MapBookName(const char* pszName, char* pszOut) {
    static const struct {
        const char* pszBook;
        size_t nChars;
        const char* pszName;
    } kBooks[] = {{"Nasdaq", 6, "NSDQ"}, {"Redibk", 6, "REDI"}, {"Archip", 6, "ARCA"}, {"Instinet", 8, "INCA"},
                  {"Brutbk", 6, "BRUT"}, {"Openbk", 6, "NYS"},  {"Nysert", 6, "NYS"},  {"Hrwgbk", 6, "HRWG"}};
    lstrcpynA(pszOut, pszName ? pszName : "", 16);
    for (const auto& b : kBooks)
        if (strncmp(pszOut, b.pszBook, b.nChars) == 0) {
            lstrcpynA(pszOut, b.pszName, 16);
            break;
        }
    if (strcmp(pszOut, "Nylq") == 0) lstrcpynA(pszOut, "NYS", 16);
}

// The trader's own orders stand in the montage under a side word followed by the order number's
// tail: "SELL1234567" gives the tail "1234567". pszTail may be null; otherwise it needs
// kOrderNoTailChars + 1 bytes, and it is written only when the row is an own one.
bool IsOwnMontageRow(const Level2Entry& row, char* pszTail) {
    static const char* const kSides[] = {"SHORT", "SELL", "BUY"};
    for (const char* pszSide : kSides) {
        size_t n = strlen(pszSide);
        if (strncmp(row.szMMID, pszSide, n) != 0) continue;
        if (pszTail) {
            std::string tail = Field(row.szMMID + n, sizeof row.szMMID - n).substr(0, kOrderNoTailChars);
            lstrcpynA(pszTail, tail.c_str(), kOrderNoTailChars + 1);
        }
        return true;
    }
    return false;
}

// The order type is settled before any price is written, because a type change relabels the price
// fields and the steps after it go by the stop label and by which fields are enabled.
void ApplyMontageRowToTicket(HWND hWnd, const Level2Entry& row) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    HWND hType = FindChildItem(hWnd, IDC_L2_ORDER_TYPE);
    std::string type = TicketListText(hWnd, IDC_L2_ORDER_TYPE);
    LRESULT nDirect = hType ? SendMessageA(hType, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("NDirect+"))
                            : CB_ERR;
    // NDirect+ is taken when the trade defaults ask for it and the box offers it. Otherwise the
    // type changes only if it is a market type, since a clicked price means nothing to a market
    // order; a limit or stop type the trader chose is kept.
    if (nDirect != CB_ERR && d->Defaults.Flat.wNDirect) {
        if (type != "NDirect+") SelectOrderType(hWnd, d, static_cast<int>(nDirect));
    } else if (hType && IsMarketOrderType(type.c_str())) {
        // The first priced type the box offers.
        int nLines = static_cast<int>(SendMessageA(hType, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < nLines; ++i) {
            char sz[64] = "";
            // The reported length leaves out the terminator, and CB_GETLBTEXT has no size
            // argument, so a line of 64 characters or more must be skipped before it is copied.
            if (SendMessageA(hType, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) continue;
            SendMessageA(hType, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            if (!IsMarketOrderType(sz) && !IsStopOrderType(sz)) {
                SelectOrderType(hWnd, d, i);
                break;
            }
        }
    }
    char szPrice[64];
    RowPriceText(d, row.fPrice, szPrice, sizeof szPrice);
    if (FieldEnabled(hWnd, IDC_L2_PRICE)) {
        SetChildItemText(hWnd, IDC_L2_PRICE, szPrice);
        // The window's data keeps its own copy of the price text, which has to follow the edit
        // field.
        lstrcpynA(d->szPrice, szPrice, sizeof d->szPrice);
    }
    char szLabel[32] = "";
    GetChildItemText(hWnd, IDC_L2_STOP_LABEL, szLabel, sizeof szLabel);
    if (IsStopLabel(szLabel) && FieldEnabled(hWnd, IDC_L2_STOP_PRICE)) SetChildItemText(hWnd, IDC_L2_STOP_PRICE, szPrice);
    // An own row's name is a side word and an order tail, not a participant, so it must not become
    // the preference.
    if (!IsOwnMontageRow(row, nullptr) && FieldEnabled(hWnd, IDC_L2_PREF_MMID)) {
        char szName[16];
        MapBookName(Field(row.szMMID, sizeof row.szMMID).c_str(), szName);
        SetChildItemText(hWnd, IDC_L2_PREF_MMID, szName);
    }
    UpdateOrderButtonCaptions(hWnd, d);
}

void SetRouteByDoubleClick(tdWinTableRec* pTable, const Level2Entry& row) {
    HWND hWnd = Level2WindowOfTable(pTable);
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    // A replace that went out ends the double click here; a 0 goes on to choosing a route by the
    // row's name.
    if (ReplaceOrderFromMontage(pTable, d->szSymbol, true)) return;
    std::string name = Field(row.szMMID, sizeof row.szMMID);
    if (name == "Nasdaq") name = "NSDQ";
    char szPrefix[16];
    MontageMakerText(name.c_str(), IsLevel2OptionWindow(hWnd), szPrefix);
    HWND hRoutes = FindChildItem(hWnd, IDC_L2_ROUTE);
    if (!hRoutes || !szPrefix[0]) return;
    // CB_FINDSTRING ignores case and finds the first route that begins with the text, searching
    // from the top because of the -1. No such route leaves the current choice alone.
    LRESULT n = SendMessageA(hRoutes, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szPrefix));
    if (n == CB_ERR) return;
    LogEvent("Set Route via Dbl Click %s", szPrefix);
    SendMessageA(hRoutes, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
    // Needed because CB_SETCURSEL does not notify the window of the new route.
    RelabelPriceField(hWnd, d, TICKET_ROUTE);
}

int ReplaceOrderFromMontage(tdWinTableRec* pTable, const char* pszSymbol, bool bFromDoubleClick) {
    (void)bFromDoubleClick;
    tdWinTableRec* pending = PortfolioPendingTable();
    HWND hWnd = Level2WindowOfTable(pTable);
    if (!pending || !hWnd) return 0;
    // nMatched counts pending orders, nOwn the own rows selected, and nRowsMatched those of them
    // that found an order. The first tells whether there is one clear order to replace; the other
    // two choose the ticket's mode.
    int nMatched = 0, nOwn = 0, nRowsMatched = 0;
    PENDINGREC1 first;
    memset(&first, 0, sizeof first);
    for (const Level2Entry& row : SelectedRows(pTable)) {
        char szTail[kOrderNoTailChars + 1] = "";
        if (!IsOwnMontageRow(row, szTail)) continue;
        ++nOwn;
        PENDINGREC1 r;
        int n = MatchPending(pending, szTail, &r);
        if (n > 0 && nMatched == 0) first = r;
        if (n > 0) ++nRowsMatched;
        nMatched += n;
    }
    // Exactly one order must be meant. Two selected orders, or one tail shared by two pending
    // orders, give 2 and nothing is replaced.
    if (nMatched != 1) return 0;
    std::string no = OrderNoOf(first);
    // A reference to the shared ticket form, not a copy: what is filled in here is what the ticket
    // opens over and what is sent.
    tdOrderFormRec& f = g_BidOfferForm;
    FillReplaceForm(first, &f);
    if (pszSymbol && *pszSymbol && !f.szSymbol[0]) lstrcpynA(f.szSymbol, pszSymbol, sizeof f.szSymbol);
    // Two own rows of which one still has a pending order give nOwn 2 and nRowsMatched 1, and so
    // BO_MODE_REPLACE4.
    int nMode = nRowsMatched == nOwn ? BO_MODE_REPLACE : BO_MODE_REPLACE4;
    PENDINGREC1 r = first;
    if (!TicketAndConfirm(hWnd, nMode, no, pending, &r, &f)) return 0;
    tdOrderExtRec* pExt = nullptr;
    const char* pszPrefix = PrepareReplace(f, r, &pExt);
    return SendReplace(f, r, pExt, true, pszPrefix);
}

int BumpReplaceOrder(HWND hWnd, const char* pszSymbol, bool bUp, float fAmount) {
    // A non-zero fAmount moves the order's price and sends the replace at once, with neither
    // ticket nor confirmation; zero opens the Bid/Offer ticket instead. Returns 1 only when the
    // replace was sent.
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdWinTableRec* pending = PortfolioPendingTable();
    if (!d || !d->pMontage || !pending) return 0;
    // Exactly one own order among the two tables: bids of side "B", asks of side "E" or "H".
    int nOwn = 0;
    char szTail[kOrderNoTailChars + 1] = "";
    for (int nSide = 0; nSide < 2; ++nSide) {
        for (const Level2Entry& row : SelectedRows(GetMontagePaneTable(d->pMontage, nSide))) {
            char sz[kOrderNoTailChars + 1];
            if (!IsOwnMontageRow(row, sz)) continue;
            // The second letter tells the sell sides apart from a buy: SELL has E, SHORT has H and
            // BUY has U. One own row on the wrong side refuses the whole request.
            bool bSideOk = nSide == 0 ? row.szMMID[0] == 'B' : (row.szMMID[1] == 'E' || row.szMMID[1] == 'H');
            if (!bSideOk) return 0;
            if (nOwn++ == 0) lstrcpynA(szTail, sz, sizeof szTail);
        }
    }
    PENDINGREC1 r;
    memset(&r, 0, sizeof r);
    if (nOwn != 1 || MatchPending(pending, szTail, &r) < 1) return 0;
    std::string no = OrderNoOf(r);
    tdOrderFormRec& f = g_BidOfferForm;
    FillReplaceForm(r, &f);
    if (pszSymbol && *pszSymbol && !f.szSymbol[0]) lstrcpynA(f.szSymbol, pszSymbol, sizeof f.szSymbol);
    if (fAmount != 0) {
        double dPrice = atof(Field(r.Common.szPrice, sizeof r.Common.szPrice).c_str());
        // fAmount is a distance and bUp gives its direction: 25.10 with 0.05 becomes 25.15 up and
        // 25.05 down.
        dPrice += bUp ? fAmount : -fAmount;
        LogEvent("Can/Rep Bump %s %d %.4f", no.c_str(), bUp ? 1 : 0, dPrice);
        char szPrice[64];
        RowPriceText(d, static_cast<float>(dPrice), szPrice, sizeof szPrice);
        ParsePriceText(szPrice, &f);
        // The number is read back from the formatted text, so the form's price is the one the
        // ticket would show and not an unrounded sum.
        f.fPrice = static_cast<float>(atof(szPrice));
    } else {
        if (!TicketAndConfirm(hWnd, BO_MODE_BOTH_SIDES, no, pending, &r, &f)) return 0;
    }
    tdOrderExtRec* pExt = nullptr;
    const char* pszPrefix = PrepareReplace(f, r, &pExt);
    return SendReplace(f, r, pExt, pExt != nullptr, pszPrefix);
}

int SweepOrder(HWND hWnd, bool bBuy, bool bSell, bool bShort, bool bKeepTotal, bool bRowSize, bool bEcnPass,
               bool bUnused, bool bMmPass, int nLevels) {
    (void)bUnused;
    (void)bRowSize;
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return -1;
    if (!IsSymbolIndex(d->nSymbolIndex) || QBuf[d->nSymbolIndex].cExchange != kSweepExchange) {
        ShowLines(hWnd, "Sweep only available on Nasdaq", "");
        return -1;
    }
    // Asked for a plain sell only; a short sale needs no position. Flat and short positions both
    // fall below 1, and any answer but 1 gives up the sweep.
    if (bSell && !bShort && GetPositionForSymbol(d->szSymbol) < 1 &&
        AskSystemQuestion(hWnd, "No Long Position in this Stock", "Are You Sure you would like to continue ?") != 1) {
        LogEvent("Selected No Dont Sweep");
        return -1;
    }
    // bBuy wins when several sides are set.
    bool bSellSide = !bBuy && (bSell || bShort);
    int nSent = 0;
    // The balloon shows the last order placed once the sweep is done; the focus is set once.
    StatusBalloonHeld balloon;
    FocusKept focus;
    RouteListReader lists;
    TicketForms ticket(hWnd, bSellSide, bShort);
    // RowsToHit returns copies, so the montage may change while orders go out without disturbing
    // the walk.
    for (const Level2Entry& r : RowsToHit(d, bBuy, nLevels)) {
        std::string name = Field(r.szMMID, sizeof r.szMMID);
        const char* pszRoute = nullptr;
        std::string pref;
        int nDirect = lists.Test(ROUTE_LIST_DIRECT, hWnd, name.c_str());
        if (nDirect < 0) return -1;
        int nListed = nDirect ? 0 : lists.Test(ROUTE_LIST_LISTED, hWnd, name.c_str());
        if (nListed < 0) return -1;
        // A direct name is its own route and needs no preference; a listed name goes through SNET
        // with the name as preference. Names on neither list are taken only in the market maker
        // pass. A row that fits no enabled pass is skipped.
        if (bEcnPass && nDirect) {
            // Points into name, which has to outlive the RowForm call below that copies it.
            pszRoute = name.c_str();
        } else if (bEcnPass && nListed) {
            pszRoute = "SNET";
            pref = name;
        } else if (bMmPass && !nDirect && !nListed) {
            pszRoute = "SNET";
            pref = name;
        }
        if (!pszRoute) continue;
        tdOrderFormRec f;
        if (!RowForm(ticket, d, r, pszRoute, pref.c_str(), &f)) return nSent ? nSent : -1;
        // Row sizes are in hundreds, so a size of 5 gives 500 shares. With bKeepTotal every row's
        // order carries the ticket's full share count instead.
        if (!bKeepTotal) f.nShares = r.iSize * 100;
        SubmitRow(hWnd, d, &f, bSellSide);
        ++nSent;
        // Once the window has lost its data d can no longer be used, so this test must come before
        // the next row.
        if (!Level2DataOf(hWnd)) break;
    }
    return nSent;
}

int ExecuteStyleOrder(HWND hWnd, bool bBuy, bool bSell, bool bShort, bool bSpreadTotal, bool bRowSize, bool bEcnPass,
                      bool bMmPass, bool bSoesPass, bool bMmPass2, int nLevels, bool bOptionPass, bool bPreset) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return -1;
    if (!bBuy && !bSell && !bShort && !bPreset) {
        ShowLines(hWnd, "No Execution Style Selected", "Select Buy Sell or Short");
        return -1;
    }
    bool bSellSide = !bBuy && (bSell || bShort);
    tdOrderFormRec ticket;
    memset(&ticket, 0, sizeof ticket);
    // This first reading supplies the share total for bSpreadTotal; the rows' own forms come from
    // TicketForms further down.
    if (!BuildLevel2OrderForm(vwGetView(hWnd), hWnd, &ticket, bSellSide ? 1 : 0, bShort ? 1 : 0)) return -1;
    long nTotalLeft = ticket.nShares;
    // The passes in their order: direct books, listed books, option books, market makers twice
    // (the second with the first's rule), and SOES to market makers.
    enum { P_DIRECT, P_LISTED, P_OPTION, P_MM2, P_SOES };
    // Indexed by the pass number, so its order must follow the enum: bMmPass switches the listed
    // pass and bMmPass2 the market maker pass.
    const bool abOn[] = {bEcnPass, bMmPass, bOptionPass, bMmPass2, bSoesPass};
    // Read once for all passes, so each walks the same rows. A row can get an order in more than
    // one pass: a name on neither list qualifies for both P_MM2 and P_SOES.
    std::vector<Level2Entry> rows = RowsToHit(d, bBuy, nLevels);
    int nSent = 0;
    StatusBalloonHeld balloon;
    FocusKept focus;
    RouteListReader lists;
    TicketForms forms(hWnd, bSellSide, bShort);
    for (int nPass = P_DIRECT; nPass <= P_SOES; ++nPass) {
        if (!abOn[nPass]) continue;
        int nFound = 0;
        for (const Level2Entry& r : rows) {
            if (bSpreadTotal && nTotalLeft <= 0) break;
            std::string name = Field(r.szMMID, sizeof r.szMMID);
            int nDirect = lists.Test(ROUTE_LIST_DIRECT, hWnd, name.c_str());
            // A list that cannot be read ends the run; orders already submitted are still
            // reported, and -1 means there were none.
            if (nDirect < 0) return nSent ? nSent : -1;
            int nListed = lists.Test(ROUTE_LIST_LISTED, hWnd, name.c_str());
            if (nListed < 0) return nSent ? nSent : -1;
            const char* pszRoute = nullptr;
            std::string pref;
            switch (nPass) {
            case P_DIRECT:
                if (nDirect) pszRoute = name.c_str();
                break;
            case P_LISTED:
                if (nListed && !nDirect) pszRoute = "SNET", pref = name;
                break;
            case P_OPTION: {
                int nOption = lists.Test(ROUTE_LIST_OPTION, hWnd, name.c_str());
                if (nOption < 0) return nSent ? nSent : -1;
                if (nOption) pszRoute = "SNET", pref = name;
                break;
            }
            case P_MM2:
                if (!nDirect && !nListed) pszRoute = "SNET", pref = name;
                break;
            case P_SOES:
                if (!nDirect && !nListed) pszRoute = "SOES", pref = name;
                break;
            }
            if (!pszRoute) continue;
            ++nFound;
            tdOrderFormRec f;
            if (!RowForm(forms, d, r, pszRoute, pref.c_str(), &f)) return nSent ? nSent : -1;
            long nRow = static_cast<long>(r.iSize) * 100;
            // Spreading shares the ticket's total among the rows: 1000 shares over sizes 3, 5 and
            // 4 give 300, 500 and 200. It goes before bRowSize, and with neither set each row's
            // order has the ticket's full count.
            if (bSpreadTotal) {
                f.nShares = nRow < nTotalLeft ? nRow : nTotalLeft;
                nTotalLeft -= f.nShares;
            } else if (bRowSize) {
                f.nShares = nRow;
            }
            SubmitRow(hWnd, d, &f, bSellSide);
            ++nSent;
            if (!Level2DataOf(hWnd)) return nSent;
        }
        // A pass without a fitting row ends the whole run, so the passes after it are not tried.
        if (nFound == 0) {
            ShowLines(hWnd, "No Market Found.", "");
            return nSent ? nSent : -1;
        }
    }
    return nSent;
}

// Submits one closing order for each open position in the portfolio and returns how many were
// submitted; 0 when the table is not there.
int SubmitPositionOrders(HWND hWnd) {
    HWND hPortfolio = FindPortfolioWindow();
    tdWinTableRec* t = hPortfolio ? WtFromWindow(FindChildItem(hPortfolio, kOpenPositionsTableId)) : nullptr;
    if (!t) return 0;
    // The confirmation mode is program-wide, so it is saved here and put back after the loop.
    // Leave the loop body with continue, never with return, or confirmations would stay off for
    // every later order.
    int nSavedConfirm = OrderConfirmMode;
    OrderConfirmMode = kOrderConfirmOff;
    int nSent = 0;
    // Walked from the bottom so that a row leaving the table during a submit does not shift the
    // rows still to come.
    for (int i = WtGet(t, WT_ROW_COUNT, 0, nullptr) - 1; i >= 0; --i) {
        OPENREC r;
        memset(&r, 0, sizeof r);
        if (WtDo(t, WT_ROW_READ, i, &r) < 0) continue;
        char szSymbol[32];
        snprintf(szSymbol, sizeof szSymbol, "%.31s", r.Symbol);
        int nIndex = szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
        // A row without a known symbol or without shares has nothing to close.
        if (!IsSymbolIndex(nIndex) || r.Position == 0) continue;
        tdOrderFormRec f;
        memset(&f, 0, sizeof f);
        lstrcpynA(f.szUser, GetLoginUser(), sizeof f.szUser);
        lstrcpynA(f.szAccount, GetLoginAccount(), sizeof f.szAccount);
        lstrcpynA(f.szSymbol, szSymbol, sizeof f.szSymbol);
        f.bFeedType = static_cast<uint8_t>(QBuf[nIndex].cExchange);
        f.bClass = static_cast<uint8_t>(QBuf[nIndex].cRegion);
        // The form takes a positive share count and the direction goes into bAction: a position of
        // -300 becomes 300 shares with action 1, one of 300 the same count with action 2.
        f.nShares = r.Position < 0 ? -r.Position : r.Position;
        std::string type = Field(r.AccType, sizeof r.AccType);
        // rfind with position 0 tests how the text begins, and case matters: "shrt" gives 1 like
        // "Cash", while "Shrt" gives 2. Any other text, or none, gives 0.
        f.bAccountType = type.rfind("Cash", 0) == 0 || type.rfind("shrt", 0) == 0 ? 1 : type.rfind("Shrt", 0) == 0 ? 2 : 0;
        f.bOrderType = 1;
        f.bAction = r.Position < 0 ? 1 : 2;
        f.bTimeInForce = 0;
        lstrcpynA(f.szRoute, "Default", sizeof f.szRoute);
        SubmitOrderForm(&f, hWnd, 0, false, 0, "");
        ++nSent;
    }
    OrderConfirmMode = nSavedConfirm;
    return nSent;
}
