// The spread ticket's entry points for outside programs: a ticket opened and filled from a
// tag=value order (one option, or up to five legs), the commands that steer the external ticket
// and the look-up of a leg's option symbol, with the feed asked when the series does not know it.
#include "SpreadTicket.h"
#include "PaneEvent.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cfloat>

#include "ExternalTicketFix.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradeStrategy.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "feed/RecordArray.h"
#include "links/CmdLink.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

namespace {

// Lets outside lines open, fill and steer a spread ticket. An order message is read and checked,
// its underlying subscribed and a ticket opened; then a local strategy record is filled leg by leg
// and handed to the window, after which its legs are freed. Commands skip all that and send one
// value to a ticket already open. Both ways use SendMessage, because the window is given pointers
// that are valid only during the call. Option symbols not yet known are asked of the feed through
// a list kept per underlying in QBuf, and the leg carries its list number meanwhile.
const char kOpenFailed[] = "ERRORINMSG: Spread Tkt window failed to open. Too many Spread Tickets/Kalder windows opened.";

// The answers and log lines of a refused message, then its box (task-modal, as the trader must
// see it before the next order).
void Refuse(const ExtFixOrder& o, int nRow, const char* pszCaption)
{
    for (const std::string& s : o.logs)
        LogEvent("%s", s.c_str());
    // The row gets its answers before the box opens, so the sender does not wait for the trader to
    // close it.
    for (const std::string& s : o.answers)
        SendLinkLine(nRow, s.c_str());
    if (o.error.empty())
        return;
    // Rows are still read while the box is up, so outside lines could stack boxes: one at a
    // time; a refusal meanwhile is answered on its row and logged, and shows nothing more.
    static bool s_bBoxUp;
    if (s_bBoxUp) {
        LogEvent("%s not shown on screen (one is up already): %s", pszCaption, o.error.c_str());
        return;
    }
    s_bBoxUp = true;
    ShowMessageBox(nullptr, o.error.c_str(), pszCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    s_bBoxUp = false;
}

// Log lines of an accepted message (unknown tags).
void LogAll(const ExtFixOrder& o)
{
    for (const std::string& s : o.logs)
        LogEvent("%s", s.c_str());
}

int Subscribe(const std::string& symbol)
{
    // Gives 0 for an empty symbol or when there is no quote table; callers take only values above
    // 0 as a subscription.
    if (symbol.empty() || !QBuf) return 0;
    char sz[32];
    snprintf(sz, sizeof sz, "%.19s", symbol.c_str());
    return SubscribeSymbol(sz);
}

// The option's symbol into the leg: the series' symbol (and its quote's description), else the
// feed's entry number until the feed answers.
void FindLegOption(HWND hTicket, StrategyLeg* pLeg, int nUnderlying, bool bPut, const char* pszDescFormat,
                   const char* pszUnder, const char* pszMonth, const char* pszStrike)
{
    const int nExp = pLeg->ExpDate;
    // The series is asked by year and month as YYMM besides the full date: 20250321 gives 25 * 100
    // + 3 = 2503.
    int n = IsSymbolIndex(nUnderlying)
                ? FindSymbolSeries(nUnderlying, nExp / 10000 % 100 * 100 + nExp / 100 % 100, nExp, pLeg->Strike, bPut ? 'P' : 'C')
                : -1;
    if (n > 0 && IsSymbolIndex(n)) {
        snprintf(pLeg->Symbol, sizeof pLeg->Symbol, "%.20s", QBuf[n].szSymbol);
        pLeg->symbolIndex = n;
        if (QExt && QExt[n].szCompanyName[0]) {
            char szFormat[32];
            // The format is built in two steps: "%%s" survives as "%s" and takes the company name.
            // pszDescFormat must therefore hold exactly four %s, for root, month, strike and PUT
            // or CALL.
            snprintf(szFormat, sizeof szFormat, "%s (%%s)", pszDescFormat);
            char sz[160];
            snprintf(sz, sizeof sz, szFormat, pszUnder, pszMonth, pszStrike, bPut ? "PUT" : "CALL", QExt[n].szCompanyName);
            snprintf(pLeg->Description, sizeof pLeg->Description, "%.39s", sz);
        }
        return;
    }
    TradeStrategyRec r;
    memset(&r, 0, sizeof r);
    snprintf(r.szRoot, sizeof r.szRoot, "%.7s", pszUnder);
    r.iOptionType = bPut ? 1 : 0;
    r.fStrike = pLeg->Strike;
    r.iExpDate = nExp;
    int nEntry = -1;
    n = FindOrRequestOptionSymbol(hTicket, &r, nUnderlying, &nEntry);
    if (n > 0 && IsSymbolIndex(n)) {
        snprintf(pLeg->Symbol, sizeof pLeg->Symbol, "%.20s", QBuf[n].szSymbol);
        pLeg->symbolIndex = n;
    } else if (nEntry >= 0) {
        // The entry number stands in as the symbol, for example "3", and symbolIndex is left
        // alone, so this text must not be taken for a tradable symbol.
        snprintf(pLeg->Symbol, sizeof pLeg->Symbol, "%i", nEntry);
    }
}

void SetSideLetters(StrategyLeg* pLeg)
{
    // Both letters are derived from the Side text, so Side must be filled before this is called.
    ExtFixSideLetters(pLeg->Side, &pLeg->side, &pLeg->positionEffect);
}

// The message read (a refusal answered, logged and shown) and, when it passed, the underlying
// subscribed and the external ticket opened; null when refused or not opened.
HWND ReadAndOpen(const char* pszFix, bool bMulti, int nRow, ExtFixOrder* o, int* pnUnderlying)
{
    // The window is opened only after the message has passed, so a refused one leaves no empty
    // ticket behind. *pnUnderlying is not written on a refusal and may be 0 on success.
    if (!ReadExtTicketFix(pszFix, bMulti, o)) {
        Refuse(*o, nRow, bMulti ? "External Ticket Error(MultiSprd)" : "External Ticket Error");
        return nullptr;
    }
    LogAll(*o);
    *pnUnderlying = Subscribe(o->symbol);
    HWND h = OpenSpreadTicket(nullptr, 1, 0);
    return ReplySpreadTktOpenFailed(h, nRow) ? h : nullptr;
}

// The order's own settings: account, sending mode, order type, time in force, underlying,
// quantity.
void FillOrderSettings(StrategyRec* s, const ExtFixOrder& o, int nUnderlying, bool bIndividually)
{
    snprintf(s->Account, sizeof s->Account, "%.15s", o.account.c_str());
    s->SendIndiv = bIndividually ? 1 : 0;
    snprintf(s->OrderType, sizeof s->OrderType, "%s", ExtFixOrderType(o.nOrdType));
    snprintf(s->Expiration, sizeof s->Expiration, "%s", ExtFixTimeInForce(o.nTif));
    SetStrategyUnderlying(s, o.symbol.c_str());
    // Set after SetStrategyUnderlying so that the index just subscribed is the one that stays.
    if (nUnderlying > 0) s->symbolIndex = nUnderlying;
    s->Quantity = o.nQty;
}

} // namespace

bool ReplySpreadTktOpenFailed(HWND hTicket, int nRow)
{
    // True means there is a window and the caller may go on; only a null window is logged and
    // answered.
    if (hTicket)
        return true;
    LogEvent("%s", kOpenFailed);
    SendLinkLine(nRow, kOpenFailed);
    return false;
}

// Returns the option's symbol index when the list already has it, 0 when the feed was asked, and
// -2 when neither is possible. *pnEntry gets the position in the underlying's list, or -1 if no
// entry was reached.
int FindOrRequestOptionSymbol(HWND hWnd, const TradeStrategyRec* pRow, int nUnderlying, int* pnEntry)
{
    if (pnEntry) *pnEntry = -1;
    if (!pRow || !IsSymbolIndex(nUnderlying))
        return -2;
    // The key: strike, expiration, 'P' or 'C', the style and the expiry type.
    uint8_t key[20] = {};
    // Strike in bytes 0 to 3, date in 4 to 7, the letter in 8, the rest zero. All 20 bytes are
    // compared, so the zero fill is needed for a match and two strikes are equal only when their
    // floats are bit for bit the same.
    memcpy(key, &pRow->fStrike, 4);
    memcpy(key + 4, &pRow->iExpDate, 4);
    key[8] = pRow->iOptionType == 1 ? 'P' : 'C';
    // The list is made on the first request for an underlying and then belongs to its quote
    // record, so it is not freed here.
    RecordArray* a = static_cast<RecordArray*>(QBuf[nUnderlying].pLegList);
    if (!a) {
        a = static_cast<RecordArray*>(malloc(sizeof(RecordArray)));
        if (!a) return -2;
        RecordArrayInit(a);
        RecordArraySetup(a, sizeof(SpreadLegEntry), 1);
        QBuf[nUnderlying].pLegList = a;
    }
    int nPos = -1;
    // nPos is a position in pOrder, not a slot number. It is given to the caller and sent with the
    // request, so entries must not be moved or removed while an answer is awaited.
    for (int i = 0; i < a->nCount && nPos < 0; ++i)
        if (!memcmp(static_cast<SpreadLegEntry*>(RecordArraySlot(a, a->pOrder[i]))->abTicket, key, sizeof key)) nPos = i;
    if (nPos >= 0) {
        const SpreadLegEntry* e = static_cast<SpreadLegEntry*>(RecordArraySlot(a, a->pOrder[nPos]));
        if (pnEntry) *pnEntry = nPos;
        if (e->pPairs && e->pPairs->nCount > 0) {
            // Several matches only bring a warning; the first one is used.
            if (e->pPairs->nCount > 1)
                ShowMessageBox(hWnd, "More than one matching option symbol.", "External Spread Ticket Warning", MB_OK);
            const LegPair* p = static_cast<const LegPair*>(RecordArraySlot(e->pPairs, e->pPairs->pOrder[0]));
            return p && p->nLeg > 0 ? p->nLeg : -2;
        }
    } else {
        SpreadLegEntry e = {};
        memcpy(e.abTicket, key, sizeof key);
        if (RecordArrayAppend(a, &e) < 0) return -2;
        nPos = a->nCount - 1;
        if (pnEntry) *pnEntry = nPos;
    }
    // Reached by a new entry and by a known one that has no answer yet, so a repeated call asks
    // the feed again without adding a second entry.
    RequestSpreadLegSymbol(pRow->szRoot, pRow->iExpDate, pRow->fStrike, (char)key[8],
                           reinterpret_cast<uintptr_t>(hWnd), nPos);
    return 0;
}

int NewSprdTktFIX(const char* pszFix, int nRow)
{
    ExtFixOrder o;
    int nUnderlying = 0;
    HWND h = ReadAndOpen(pszFix, false, nRow, &o, &nUnderlying);
    if (!h)
        return 0;
    // FIX codes a put as 0 and a call as 1.
    const bool bPut = o.nPutOrCall == 0;
    const int nExp = ExtFixExpiration(o);
    char szMonth[8];
    ExtFixMonthText(nExp, szMonth, sizeof szMonth);

    StrategyRec s;
    InitStrategyRec(&s);
    if (!SetStrategyLegCount(&s, 1)) {
        FreeStrategyLegs(&s);
        return -1;
    }
    FillOrderSettings(&s, o, nUnderlying, true);
    // A price of 0 counts as no price given and leaves the record's initial values.
    if (o.fPrice != 0) s.NetPrice = s.OptionPrice = o.fPrice;

    StrategyLeg& l = s.legs[0];
    std::string side = o.nSide == 1 ? "Buy to Open" : o.nSide == 2 ? "Sell to Open" : "";
    if (!o.posEffect.empty() && o.posEffect[0] == 'C')
        side = o.nSide == 1 ? "Buy to Close" : "Sell to Close";
    snprintf(l.Side, sizeof l.Side, "%.31s", ExtFixSideText(side).c_str());
    SetSideLetters(&l);
    snprintf(l.Root, sizeof l.Root, "%.31s", o.symbol.c_str());
    snprintf(l.OptionType, sizeof l.OptionType, "%s", bPut ? "PUT" : "CALL");
    l.Ratio = 1;
    l.Amount = o.nQty;
    l.LmtMkt = o.fPrice;
    // The line's limit is the leg's own price: the quotes must not replace it with the bid.
    if (o.fPrice != 0) l.flags |= 2;
    l.Strike = o.fStrike;
    l.ExpDate = nExp;
    char szDesc[160];
    snprintf(szDesc, sizeof szDesc, "%s %s %s %s", o.symbol.c_str(), szMonth, o.strikeText.c_str(), bPut ? "PUT" : "CALL");
    snprintf(l.Description, sizeof l.Description, "%.39s", szDesc);
    // Needs ExpDate and Strike already set, and comes after the description because it may replace
    // that with one naming the company.
    FindLegOption(h, &l, nUnderlying, bPut, "%s %s %s %s", o.symbol.c_str(), szMonth, o.strikeText.c_str());
    UpdateStrategyDescription(&s);

    SendMessageA(h, UM_LOADSTRATEGY, 0, reinterpret_cast<LPARAM>(&s));
    LogEvent("NewSprdTktFIX: New Trade Strategy Rec: %s", l.Description);
    FreeStrategyLegs(&s);
    if (o.fPrice != 0) {
        char sz[48];
        snprintf(sz, sizeof sz, "%f", (double)o.fPrice);
        // Event 2006 is the net price command, the same number that letter 'E' gives in
        // SendSprdTktCommand.
        PaneEventRec e = {nullptr, 0, 2006, 0, reinterpret_cast<intptr_t>(sz)};
        SendMessageA(h, UM_SPREADCMD, 2006, reinterpret_cast<LPARAM>(&e));
    }
    return 1;
}

int NewMultiSprdTktFIX(const char* pszFix, int nRow)
{
    ExtFixOrder o;
    int nUnderlying = 0;
    HWND h = ReadAndOpen(pszFix, true, nRow, &o, &nUnderlying);
    if (!h)
        return 0;
    // Unlike the single option, a multi-leg order cannot go on without a subscribed root, so the
    // ticket opened a moment ago is closed again.
    if (o.symbol.empty() || nUnderlying <= 0) {
        char sz[1200];
        snprintf(sz, sizeof sz, "NewMultiSprdTktFIX: No root symbol identified (%.1100s)", pszFix ? pszFix : "");
        LogEvent("%s", sz);
        SendLinkLine(nRow, sz);
        SendMessageA(h, WM_CLOSE, 0, 0);
        return 0;
    }
    StrategyRec s;
    InitStrategyRec(&s);
    if (!SetStrategyLegCount(&s, o.nNoLegs)) {
        FreeStrategyLegs(&s);
        SendLinkLine(nRow, "Spread window is closed");
        SendMessageA(h, WM_CLOSE, 0, 0);
        return -1;
    }
    FillOrderSettings(&s, o, nUnderlying, false);
    bool bStockLeg = false, bPutLeg = false;
    for (int i = 0; i < s.legCount; ++i) {
        const ExtFixLeg& x = o.legs[(size_t)i];
        StrategyLeg& l = s.legs[i];
        snprintf(l.Root, sizeof l.Root, "%.31s", o.symbol.c_str());
        l.Ratio = x.nRatio;
        // Ratio 2 and quantity 10 give 20; the order conversion later divides by the ratio to get
        // back to 10.
        l.Amount = x.nRatio * o.nQty;
        const bool bPut = !x.bStock && x.cKind == 'P';
        std::string side = x.nSide == 1 ? (x.bStock ? "Buy" : "Buy to Open") : x.nSide == 2 ? (x.bStock ? "Sell" : "Sell to Open") : "";
        const char cEffect = x.posEffect.empty() ? 0 : x.posEffect[0];
        // Stock and option legs use different words. A stock buy that closes is "Cover" and a
        // stock sell that opens is "Short", while options only swap Open for Close. The else chain
        // changes a leg at most once.
        if (x.bStock && cEffect == 'C' && side.find("Buy") != std::string::npos) side = "Cover";
        else if (x.bStock && cEffect == 'O' && side.find("Sell") != std::string::npos) side = "Short";
        else if (!x.bStock && cEffect == 'C' && side.find("Buy") != std::string::npos) side = "Buy to Close";
        else if (!x.bStock && cEffect == 'C' && side.find("Sell") != std::string::npos) side = "Sell to Close";
        if (side.empty()) side = "Buy to Open";
        snprintf(l.Side, sizeof l.Side, "%.31s", x.bStock ? side.c_str() : ExtFixSideText(side).c_str());
        SetSideLetters(&l);
        if (x.bStock) {
            bStockLeg = true;
            snprintf(l.Symbol, sizeof l.Symbol, "%.31s", o.symbol.c_str());
            snprintf(l.Description, sizeof l.Description, "%.39s", o.symbol.c_str());
            snprintf(l.OptionType, sizeof l.OptionType, "%s", "CASH");
            // The stock leg is the underlying itself, so its index is known and no option look-up
            // follows.
            l.symbolIndex = nUnderlying;
            continue;
        }
        bPutLeg = bPutLeg || bPut;
        l.ExpDate = ExtFixLegExpiration(x);
        l.Strike = x.fStrike;
        snprintf(l.OptionType, sizeof l.OptionType, "%s", bPut ? "PUT" : "CALL");
        char szMonth[8], szStrike[32], szDesc[160];
        ExtFixMonthText(l.ExpDate, szMonth, sizeof szMonth);
        snprintf(szStrike, sizeof szStrike, "%.2f", (double)x.fStrike);
        snprintf(szDesc, sizeof szDesc, "%s %s %s %s", o.symbol.c_str(), szMonth, szStrike, bPut ? "PUT" : "CALL");
        snprintf(l.Description, sizeof l.Description, "%.39s", szDesc);
        FindLegOption(h, &l, nUnderlying, bPut, "%s %s %s %s", o.symbol.c_str(), szMonth, szStrike);
    }
    if (o.fPrice != 0) {
        s.NetPrice = o.fPrice;
        if (bStockLeg) {
            s.EquityPrice = s.OptionPrice = FLT_MAX;
            // The division is by whole numbers and depends on leg order: ratios 1 then 100 give
            // 100 and "Buy Write", while 100 then 1 give 0 and "Delta". The zero test guards the
            // division.
            const bool bBuyWrite = !bPutLeg && s.legCount == 2 && s.legs[0].Ratio != 0 && s.legs[1].Ratio / s.legs[0].Ratio == 100;
            snprintf(s.TradeType, sizeof s.TradeType, "%s", bBuyWrite ? "Buy Write" : "Delta");
        } else {
            s.EquityPrice = o.fPrice;
        }
        s.UserPriceChg = 1;
    }
    UpdateStrategyDescription(&s);
    SendMessageA(h, UM_LOADSTRATEGY, 0, reinterpret_cast<LPARAM>(&s));
    // The descriptions live in the legs, so they are logged before the legs are freed.
    for (int i = 0; i < s.legCount; ++i)
        LogEvent("NewMultiSprdTktFIX: New Trade Strategy Rec %i: %s", i, s.legs[i].Description);
    FreeStrategyLegs(&s);
    return 1;
}

namespace {

HWND CommandTarget(int bFlag)
{
    // The external ticket is preferred; bFlag matters only for the fallback.
    if (HWND h = GetExternalSpreadTicket())
        return h;
    return FirstSpreadTicket(bFlag != 0);
}

int SendTicketCommand(HWND h, int nEvent, intptr_t nValue, const char* pszValue)
{
    PaneEventRec e = {nullptr, 0, 0, nValue, reinterpret_cast<intptr_t>(pszValue)};
    SendMessageA(h, UM_SPREADCMD, (WPARAM)nEvent, reinterpret_cast<LPARAM>(&e));
    // The 1 says that the command was delivered, not that the ticket accepted the value.
    return 1;
}

} // namespace

int SendSprdTktCommand(char cLetter, const char* pszValue, int bFlag)
{
    // The letter picks the event by its distance from 'C': 'F' is 2004 + 3 = 2007. Another letter
    // gives 0, a missing value or ticket -1.
    if (cLetter < 'C' || cLetter > 'I')
        return 0;
    if (!pszValue)
        return -1;
    HWND h = CommandTarget(bFlag);
    if (!h)
        return -1;
    // C account 2004, D route, E net price, F quantity, G order type, H expiration, I debit/credit 2010.
    return SendTicketCommand(h, 2004 + (cLetter - 'C'), 0, pszValue);
}

int SendSprdTktLegCommand(int nLetter, int nLeg, const char* pszValue, int bFlag)
{
    if (nLetter < 'J' || nLetter > 'N')
        return 0;
    if (!pszValue || nLeg < 1 || nLeg > 5)
        return -1;
    if (nLetter != 'J')
        return 1;
    HWND h = CommandTarget(bFlag);
    if (!h)
        return -1;
    // Legs count from 1 outside and from 0 in the ticket, so leg 3 is sent as 2.
    return SendTicketCommand(h, 2016, nLeg - 1, pszValue);
}
