// The TML framing and the spread-trade message 1200 of the older spread ticket.
#include "options/SpreadOrderTemplate.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "orders/OrderGuard.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"

namespace {

// Builds spread message 1200 as a run of separately framed records: a header, one record per leg
// and a trailer, each with its own body length and checksum. SendZedadiDivirTml checks the legs,
// turns them into TmlLeg values and has ComplexOrderText join the parts. The finished text then
// goes to a connection slot, to the caller's buffer or to both. Logging and sending start only
// after the last leg has passed, so a refused leg leaves no partial message behind.
const char kSoh = '\x01';

// Indexed by the action number, like kSides and kEffects; entry 0 is a filler. The three tables
// must stay parallel: action 4, "Sell to Close", gives side 2 and effect C, and action 7, "Short",
// gives side 3 and effect O.
const char* const kActionTexts[] = {"",     "Buy to Open", "Buy to Close", "Sell to Open", "Sell to Close",
                                    "Buy", "Sell",        "Short",        "Cover"};

// Side and position effect of the actions 1 to 8.
const int kSides[] = {0, 1, 1, 3, 2, 1, 2, 3, 1};
const char kEffects[] = {0, 'O', 'C', 'O', 'C', 'O', 'C', 'O', 'C'};

} // namespace

std::string FrameTmlText(const std::string& body, char cSep, const char* pszTrailer)
{
    std::string b = body;
    // A leading separator is dropped before the length is taken, because the header adds its own
    // separator after BodyLength.
    if (!b.empty() && b[0] == cSep)
        b.erase(0, 1);
    std::string s = "BeginString=TML.4.2";
    s += cSep;
    s += "BodyLength=" + std::to_string(b.size());
    s += cSep;
    s += b;
    if (body.empty() || body.back() != cSep)
        s += cSep;
    // The sum runs over the bytes from BeginString through the separator before CheckSum. Reading
    // them as unsigned keeps bytes above 127 from subtracting. A sum of 1,000 is written as 232.
    unsigned nSum = 0;
    for (unsigned char c : s)
        nSum += c;
    char sz[16];
    snprintf(sz, sizeof sz, "CheckSum=%03u", nSum % 256);
    s += sz;
    s += cSep;
    // The trailer text follows the checksum, so neither BodyLength nor CheckSum covers it.
    if (pszTrailer && *pszTrailer)
        s += pszTrailer;
    return s;
}

void AddTmlField(std::string& s, const char* pszTag, const std::string& value)
{
    s += pszTag;
    s += value;
    // The separator ends the field, so a value must not contain the byte 1 itself.
    s += kSoh;
}

void AddTmlParty(std::string& s, const TmlParty& who)
{
    AddTmlField(s, "Domain=", who.domain);
    AddTmlField(s, "Account=", who.account);
    AddTmlField(s, "User=", who.user);
    AddTmlField(s, "ComplexID=", who.complexId);
}

std::string TmlHeaderPart(const TmlParty& who, const std::string& count)
{
    std::string part;
    AddTmlField(part, "MsgType=", "~H");
    AddTmlField(part, "KDComplexVersion=", "1");
    AddTmlParty(part, who);
    AddTmlField(part, "ComplexItemCount=", count);
    AddTmlField(part, "BRHExchange=", "12");
    AddTmlField(part, "BRHRegion=", "0");
    return FrameTmlText(part, kSoh, nullptr);
}

std::string TmlTrailerPart(const TmlParty& who, const std::string& count)
{
    std::string part;
    AddTmlField(part, "MsgType=", "~T");
    AddTmlParty(part, who);
    AddTmlField(part, "ComplexItemCount=", count);
    return FrameTmlText(part, kSoh, nullptr);
}

std::string TmlLegPart(const TmlParty& who, int nItem, const TmlLeg& leg, TmlCurrencyRule eCurrency)
{
    // An index outside the quote table leaves q null, and exchange and region then go out as 0.
    const tdQBufRec* q = IsSymbolIndex(leg.nSymbolIndex) ? &QBuf[leg.nSymbolIndex] : nullptr;
    // Stays empty unless the rule asks for the symbol's own currency; an empty text is sent as USD
    // below.
    char szCurrency[8] = "";
    if (eCurrency == TML_CURRENCY_OF_SYMBOL)
        GetSymbolCurrency(leg.symbol.c_str(), szCurrency, leg.nSymbolIndex);
    std::string part;
    AddTmlField(part, "MsgType=", "~I");
    AddTmlParty(part, who);
    AddTmlField(part, "ComplexItemNumber=", std::to_string(nItem));
    AddTmlField(part, "Symbol=", leg.symbol);
    // The cast writes the byte as a signed number whatever the compiler's char setting: 0xFF goes
    // out as -1.
    AddTmlField(part, "BRHExchange=", std::to_string(q ? (int)(signed char)q->cExchange : 0));
    AddTmlField(part, "BRHRegion=", std::to_string(q ? (int)(signed char)q->cRegion : 0));
    AddTmlField(part, "Side=", std::to_string(leg.nSide));
    AddTmlField(part, "Qty=", std::to_string(leg.nRatio));
    AddTmlField(part, "Currency=", szCurrency[0] ? szCurrency : "USD");
    AddTmlField(part, "PositionEffect=", std::string(1, leg.cEffect));
    // A zero contra effect leaves out both contra fields, so they appear together or not at all.
    if (leg.cContraEffect) {
        AddTmlField(part, "ContraPositionEffect=", std::string(1, leg.cContraEffect));
        AddTmlField(part, "ContraSide=", std::to_string(leg.nContraSide));
    }
    return FrameTmlText(part, kSoh, nullptr);
}

std::string ComplexOrderText(const TmlParty& who, const std::vector<TmlLeg>& legs, TmlCurrencyRule eCurrency)
{
    const std::string count = std::to_string(legs.size());
    std::string text = TmlHeaderPart(who, count);
    // Item numbers on the wire start at 1, one above the leg's place in the vector.
    for (size_t i = 0; i < legs.size(); ++i)
        text += TmlLegPart(who, (int)i + 1, legs[i], eCurrency);
    return text + TmlTrailerPart(who, count);
}

namespace {

std::string Upper(const char* psz)
{
    std::string s = psz ? psz : "";
    for (char& c : s)
        c = (char)toupper((unsigned char)c);
    return s;
}

std::string Bounded(const char* p, size_t n)
{
    // For fixed-width record fields, which may be filled to the last byte without a terminating
    // zero.
    return std::string(p, strnlen(p, n));
}

// The leg's quote-table index: its own when that entry is its symbol, else registered.
int LegSymbolIndex(const SpreadLeg& leg)
{
    char szSymbol[sizeof leg.Symbol];
    snprintf(szSymbol, sizeof szSymbol, "%.*s", (int)sizeof leg.Symbol - 1, leg.Symbol);
    // The stored index counts only while its table entry still holds this symbol. The last test
    // keeps an empty symbol from matching an empty entry.
    if (IsSymbolIndex(leg.nSymbolIndex) &&
        strncmp(QBuf[leg.nSymbolIndex].szSymbol, szSymbol, sizeof QBuf[0].szSymbol) == 0 && szSymbol[0])
        return leg.nSymbolIndex;
    if (!szSymbol[0])
        return -1;
    return SubscribeSymbol(szSymbol);
}

} // namespace

const char* SpreadActionText(int nAction)
{
    // A number out of range gives an empty text, not null, so the result can be used as a string
    // unchecked.
    return nAction >= 1 && nAction <= 8 ? kActionTexts[nAction] : "";
}

const char* SpreadOrderTypeText(int nOrderType)
{
    return nOrderType == SPREAD_TYPE_MKT ? "MKT" : nOrderType == SPREAD_TYPE_LMT ? "LMT"
         : nOrderType == SPREAD_TYPE_LMT_INV ? "LMT-INV" : "";
}

bool SpreadActionBuys(int nAction)
{
    // Cover is a buy because it closes a short; kSides likewise gives it side 1.
    return nAction == SPREAD_ACT_BUY_OPEN || nAction == SPREAD_ACT_BUY_CLOSE || nAction == SPREAD_ACT_BUY ||
           nAction == SPREAD_ACT_COVER;
}

int FrameTmlMessage(const char* pszBody, char* pszOut, size_t cchOut, char cSep, const char* pszTrailer)
{
    // The result is 1 in every case, so it does not tell the caller about a missing buffer or a
    // cut text. A 10-byte buffer receives at most 9 characters and the zero.
    if (!pszOut || cchOut == 0)
        return 1;
    std::string s = FrameTmlText(pszBody ? pszBody : "", cSep, pszTrailer);
    size_t n = s.size() < cchOut - 1 ? s.size() : cchOut - 1;
    memcpy(pszOut, s.data(), n);
    pszOut[n] = 0;
    return 1;
}

int SendZedadiDivirTml(SpreadOrderTemplate* pOrder, char* pszOut, int cchOut, const char* pszAccount, int nSlot)
{
    // At least one destination is needed: a buffer or a slot of 0 or more. The buffer is emptied
    // first, so a later refusal leaves an empty string in it. Results are 0 for success, -1 for
    // bad arguments or leg count, -2 for a refused leg and -4 for a failed send.
    if (pszOut) {
        if (cchOut < 1)
            return -1;
        pszOut[0] = 0;
    } else if (nSlot < 0) {
        return -1;
    }
    // The record holds five legs: a count beyond them is a record that cannot be sent.
    if (!pOrder || pOrder->NumLegs < 0 || pOrder->NumLegs > SPREAD_MAX_LEGS)
        return -1;
    // Domain, account and user go out in upper case, the complex ID as stored. A null or empty
    // account falls back to the login's account.
    const TmlParty who = {Upper(GetLoginDomain()),
                          Upper(pszAccount && *pszAccount ? pszAccount : GetLoginAccount()),
                          Upper(GetLoginUser()), Bounded(pOrder->ComplexID, sizeof pOrder->ComplexID)};
    std::vector<TmlLeg> legs;
    for (int i = 0; i < pOrder->NumLegs; ++i) {
        const SpreadLeg& leg = pOrder->legs[i];
        if (leg.Action < 1 || leg.Action > 8)
            return -2;
        // The leg's quantity on the wire is its ratio: one no order carries stops the message.
        if (!OrderSendAllowed("spread message 1200", leg.Ratio, 0, 0))
            return -2;
        // Registration answers 0 for a symbol it cannot resolve.
        const int nIndex = LegSymbolIndex(leg);
        if (nIndex <= 0)
            return -2;
        TmlLeg t;
        t.symbol = Bounded(leg.Symbol, sizeof leg.Symbol);
        t.nSymbolIndex = nIndex;
        t.nSide = kSides[leg.Action];
        t.nRatio = leg.Ratio;
        t.cEffect = kEffects[leg.Action];
        legs.push_back(t);
    }
    // This ticket names each leg's own currency.
    const std::string msg = ComplexOrderText(who, legs, TML_CURRENCY_OF_SYMBOL);

    int rc = 0;
    if (nSlot >= 0) {
        // The log gets the text in pieces of up to 512 bytes: 1,300 bytes become 512, 512 and 276.
        // The "%s" keeps percent signs in the message from being read as formats.
        const size_t nPieces = msg.size() / 512 + 1;
        for (size_t k = 0; k < nPieces; ++k) {
            std::string piece = msg.substr(k * 512 < msg.size() ? k * 512 : msg.size(), 512);
            LogEvent("%s", piece.c_str());
        }
        if (!SendConPortMsg(MSG1200, (int)msg.size(), msg.data(), nSlot))
            rc = -4;
    }
    // The copy is made even when the send failed, and is cut to the buffer without changing the
    // result.
    if (pszOut) {
        size_t n = msg.size() < (size_t)cchOut - 1 ? msg.size() : (size_t)cchOut - 1;
        memcpy(pszOut, msg.data(), n);
        pszOut[n] = 0;
    }
    return rc;
}

bool HasTwoDots(const char* pszText)
{
    // The search for the second dot starts just after the first, so "1.2.3" and "1.." are true and
    // "1.2" is false.
    const char* p = pszText ? strchr(pszText, '.') : nullptr;
    return p && strchr(p + 1, '.') != nullptr;
}
