// Reading an outside program's tag=value spread order: the fields, the legs, the required tags and
// the expiration month, with the answers and log lines of every refusal.
#include "ExternalTicketFix.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>

#include <algorithm>

#include "orders/OrderGuard.h"

namespace {

// Splits the text at '|', files each field by its tag number into an ExtFixOrder, then judges the
// whole record. Header tags are tried first, then the single-order or the multi-leg tags,
// depending on bMulti. Bad values do not stop the reading: they collect in badTags, and the checks
// after the loop gather them with the missing tags into one error text. Logs and answers grow side
// by side in the record, and nothing is sent or shown from here. The remaining functions turn
// codes, dates and side texts into the wording a ticket uses.
bool SameText(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i])) return false;
    return i == a.size() && !b[i];
}

std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

std::string Format(const char* pszFormat, const char* a, const char* b = "")
{
    // Longer results are cut at 1199 characters. A format with a single %s simply ignores the
    // second argument.
    char sz[1200];
    snprintf(sz, sizeof sz, pszFormat, a, b);
    return sz;
}

void Say(ExtFixOrder* p, const std::string& line)
{
    p->logs.push_back(line);
    p->answers.push_back(line);
}

// The leg a leg tag fills: the current one, or the next when the current one has the field
// already; null (after the answer) when that would be one leg too many.
template <class Filled> ExtFixLeg* LegFor(ExtFixOrder* p, Filled filled)
{
    // Legs have no separator; a repeated field starts the next one. With 600=A, 624=1, 600=B,
    // 624=2, the second 600 finds the symbol filled and opens leg two, and the second 624 lands
    // there. The returned pointer holds until another leg is appended, since that may move the
    // vector.
    if (p->legs.empty() || filled(p->legs.back())) {
        if ((int)p->legs.size() >= EXT_FIX_MAX_LEGS) {
            char sz[96];
            snprintf(sz, sizeof sz, "NewMultiSprdTktFIX: Too many legs, max allowed %i", (int)EXT_FIX_MAX_LEGS);
            Say(p, sz);
            return nullptr;
        }
        p->legs.emplace_back();
    }
    return &p->legs.back();
}

// A quantity tag: a whole number that fits the order's shares field (a sign is read, so that a
// negative one keeps its own refusal); another text is a bad tag.
int QuantityOf(ExtFixOrder* p, int nTag, const std::string& v)
{
    int32_t n = 0;
    int nReason = ReadOrderQuantity(v.c_str(), &n);
    if (nReason == ORDER_QTY_NOT_WHOLE || nReason == ORDER_QTY_TOO_LARGE)
        p->badTags.push_back(nTag);
    // "-5" comes back as -5 rather than as a bad tag, so the caller's checks can tell a negative
    // quantity from an unreadable one.
    return nReason == ORDER_QTY_NOT_POSITIVE ? atoi(v.c_str()) : n;
}

// A price tag: a number typed in full (a net price may be negative) or nothing (no price); another
// text is a bad tag.
float PriceOf(ExtFixOrder* p, int nTag, const std::string& v, bool bNegative)
{
    double d = 0;
    // Text of blanks and tabs counts as no price and yields 0 without a bad tag.
    if (v.find_first_not_of(" \t") != std::string::npos && !ReadOrderPriceText(v.c_str(), bNegative, &d))
        p->badTags.push_back(nTag);
    return (float)d;
}

// One header field of either message; false when the tag is not one of them.
bool HeaderField(ExtFixOrder* p, int nTag, const std::string& v)
{
    // The abSeen slots follow the order 38, 49, 54, 55, 56, 167, 555, and the required-tag checks
    // rely on those positions. Codes read with atoi become 0 when the text has no leading number.
    switch (nTag) {
    case 1: p->account = Cut(v, 15); return true;
    case 38: p->nQty = QuantityOf(p, 38, v); p->abSeen[0] = true; return true;
    case 40: p->nOrdType = atoi(v.c_str()); return true;
    case 44: p->fPrice = PriceOf(p, 44, v, true); return true;
    case 49: p->sender = Cut(v, 31); p->abSeen[1] = true; return true;
    // Accepted and dropped, so that it is not logged as unknown.
    case 50: return true;
    case 55: p->symbol = Cut(v, 31); p->abSeen[3] = true; return true;
    case 56: p->target = v; p->abSeen[4] = true; return true;
    case 57: p->targetSub = Cut(v, 31); return true;
    case 59: p->nTif = atoi(v.c_str()); return true;
    case 167: p->secType = Cut(v, 31); p->abSeen[5] = true; return true;
    default: return false;
    }
}

bool SingleField(ExtFixOrder* p, int nTag, const std::string& v)
{
    switch (nTag) {
    case 54: p->nSide = atoi(v.c_str()); return true;
    case 77: p->posEffect = Cut(v, 3); return true;
    case 200: p->monthYear = Cut(v, 7); p->bDateSeen[0] = true; return true;
    // Any nonzero number gives 1; 0 or text without a leading number gives 0.
    case 201: p->nPutOrCall = atoi(v.c_str()) == 0 ? 0 : 1; p->bDateSeen[1] = true; return true;
    case 202:
        p->fStrike = PriceOf(p, 202, v, false);
        // The strike is kept twice, as a number and as the sender typed it.
        p->strikeText = Cut(v, 31);
        p->bDateSeen[2] = true;
        return true;
    case 205: p->day = Cut(v, 3); p->bDateSeen[3] = true; return true;
    default: return false;
    }
}

// One field of a multi-leg message; false (after the answer) when the reading must end.
bool MultiField(ExtFixOrder* p, int nTag, const std::string& v, bool* pKnown)
{
    *pKnown = true;
    // Two results leave here: *pKnown tells whether the tag belongs to a multi-leg order, and the
    // return value whether reading may go on. An unknown tag therefore answers true with *pKnown
    // false.
    ExtFixLeg* l = nullptr;
    switch (nTag) {
    // Known tags whose values a multi-leg order does not use.
    case 54: case 77: case 601: return true;
    case 555: p->nNoLegs = atoi(v.c_str()); p->abSeen[6] = true; return true;
    case 564:
        if (!(l = LegFor(p, [](const ExtFixLeg& x) { return !x.posEffect.empty(); }))) return false;
        l->posEffect = Cut(v, 3);
        return true;
    case 600:
        if (!(l = LegFor(p, [](const ExtFixLeg& x) { return !x.symbol.empty(); }))) return false;
        l->symbol = Cut(v, 31);
        // The first leg symbol stands in for the order's symbol when tag 55 has given none; a
        // later 55 still replaces it.
        if (p->symbol.empty()) p->symbol = l->symbol;
        return true;
    case 608:
        if (!(l = LegFor(p, [](const ExtFixLeg& x) { return x.cKind != 0; }))) return false;
        // "OC" gives 'C'. A shorter value gives '?', which is nonzero and so still marks the field
        // as filled for LegFor.
        l->cKind = v.size() > 1 ? v[1] : '?';
        if (l->cKind == 'S') l->bStock = true;
        return true;
    case 609:
        if (!(l = LegFor(p, [](const ExtFixLeg& x) { return x.bTypeSeen; }))) return false;
        l->bTypeSeen = true;
        if (v == "CS") l->bStock = true;
        return true;
    case 612:
        if (!(l = LegFor(p, [](const ExtFixLeg& x) { return x.fStrike > 0; }))) return false;
        l->fStrike = PriceOf(p, 612, v, false);
        return true;
    default: break;
    }
    // The whole-number leg fields: month, day, ratio, side.
    struct IntTag { int nTag; int ExtFixLeg::*pValue; bool ExtFixLeg::*pSeen; };
    // Each row pairs a value with its seen flag through member pointers. The flag, not the value,
    // decides whether the field is taken, so a 0 that was sent counts as filled. A new
    // whole-number leg tag needs a row here and both members.
    static const IntTag kIntTags[] = {{610, &ExtFixLeg::nMonthYear, &ExtFixLeg::bMonthSeen},
                                      {611, &ExtFixLeg::nDay, &ExtFixLeg::bDaySeen},
                                      {623, &ExtFixLeg::nRatio, &ExtFixLeg::bRatioSeen},
                                      {624, &ExtFixLeg::nSide, &ExtFixLeg::bSideSeen}};
    for (const IntTag& t : kIntTags) {
        if (t.nTag != nTag) continue;
        if (!(l = LegFor(p, [&](const ExtFixLeg& x) { return x.*t.pSeen; }))) return false;
        l->*t.pValue = nTag == 623 ? QuantityOf(p, 623, v) : atoi(v.c_str());
        l->*t.pSeen = true;
        return true;
    }
    *pKnown = false;
    return true;
}

void Missing(std::string* pError, int nTag)
{
    char sz[24];
    snprintf(sz, sizeof sz, "Tag(%d) ", nTag);
    *pError += sz;
}

} // namespace

// Unlisted codes, including the 0 of an order without tag 40, become LMT.
const char* ExtFixOrderType(int n) { return n == 1 ? "MKT" : n == 3 ? "Stop-Mkt" : n == 4 ? "Stop-Lmt" : "LMT"; }

// Unlisted codes, including the default -1, become Day.
const char* ExtFixTimeInForce(int n) { return n == 1 ? "GTC" : n == 3 ? "IOC" : n == 4 ? "FOK" : "Day"; }

int ExtFixExpiration(const ExtFixOrder& o)
{
    char sz[32];
    // The day is padded to two digits before joining: "202701" and "5" give 20270105.
    snprintf(sz, sizeof sz, "%s%.02d", o.monthYear.c_str(), atoi(o.day.c_str()));
    return atoi(sz);
}

bool ExtFixMonthText(int nExpiration, char* pszOut, int cch)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // For 20270115, dividing by 100 gives 202701, whose last two digits are month 1; dividing by
    // 10000 gives 2027, whose last digit is 7. The text is "JAN7".
    const int nMonth = nExpiration / 100 % 100;
    // Cleared first, so a caller that ignores a false answer finds an empty string.
    if (cch > 0) pszOut[0] = 0;
    if (nMonth < 1 || nMonth > 12 || nExpiration < 0) return false;
    snprintf(pszOut, (size_t)cch, "%s%d", kMonths[nMonth - 1], nExpiration / 10000 % 10);
    return true;
}

std::string ExtFixSideText(const std::string& s)
{
    struct { const char* a; const char* b; const char* text; } const k[] = {
        {"Buy", "BO", "Buy to Open"}, {"Sell", "SC", "Sell to Close"},
        {"Cover", "BC", "Buy to Close"}, {"Short", "SO", "Sell to Open"}};
    // Words and codes match whole and without regard to case; a text that matches none is returned
    // unchanged.
    for (const auto& x : k)
        if (SameText(s, x.a) || SameText(s, x.b)) return x.text;
    return s;
}

void ExtFixSideLetters(const std::string& s, char* pcSide, char* pcOpenClose)
{
    char cSide = 0, cOc = 0;
    // The words Open and Close, matched with their capitals, win over the defaults below. Codes
    // such as "BC" contain neither, so they should pass through ExtFixSideText first: "Buy to
    // Close" then gives B and C.
    if (s.find("Open") != std::string::npos) cOc = 'O';
    else if (s.find("Close") != std::string::npos) cOc = 'C';
    // The first letter picks Buy or Cover, and the second tells Sell from Short. "Short" alone
    // gives S and O, "Cover" alone B and C. A text that fits no case leaves the side 0.
    if (!s.empty() && s[0] == 'B') cSide = 'B', cOc = cOc ? cOc : 'O';
    else if (!s.empty() && s[0] == 'C') cSide = 'B', cOc = cOc ? cOc : 'C';
    else if (s.size() > 1 && s[1] == 'e') cSide = 'S', cOc = cOc ? cOc : 'C';
    else if (s.size() > 1 && s[1] == 'h') cSide = 'S', cOc = cOc ? cOc : 'O';
    else if (!s.empty() && s[0] == 'S') cSide = 'S';
    *pcSide = cSide;
    *pcOpenClose = cOc;
}

bool ReadExtTicketFix(const char* pszFix, bool bMulti, ExtFixOrder* p)
{
    *p = ExtFixOrder();
    p->bMulti = bMulti;
    const char* const pszWho = bMulti ? "NewMultiSprdTktFIX: " : "NewSprdTktFIX: ";
    const char* s = pszFix ? pszFix : "";
    for (int nField = 0; nField < EXT_FIX_MAX_FIELDS && *s; ++nField) {
        const char* pEnd = strchr(s, '|');
        std::string field(s, pEnd ? (size_t)(pEnd - s) : strlen(s));
        s = pEnd ? pEnd + 1 : s + field.size();
        // An empty field ends the message: in "38=1||49=X" tag 49 is not read and is later
        // reported missing.
        if (field.empty()) break;
        size_t nEq = field.find('=');
        if (nEq == std::string::npos) {
            // Reading stops, but the checks below still run on the fields gathered so far.
            Say(p, Format("Invalid token: %s (no = found)", field.c_str()));
            break;
        }
        // The split is at the first '=', so a value may itself contain '='.
        const std::string tag = field.substr(0, nEq), v = field.substr(nEq + 1);
        const int nTag = atoi(tag.c_str());
        bool bKnown = HeaderField(p, nTag, v);
        if (!bKnown && !bMulti) bKnown = SingleField(p, nTag, v);
        if (!bKnown && bMulti && !MultiField(p, nTag, v, &bKnown)) break;
        // An unknown tag is logged and does not refuse the order.
        if (!bKnown) p->logs.push_back(Format("NewMultiSprdTktFIX: UnknownTag. Tag=%s, Val=%s", tag.c_str(), v.c_str()));
    }

    std::string error = "Missing required tag(s):\n";
    bool bRefused = false;
    auto need = [&](bool bGiven, int nTag) {
        if (!bGiven) Missing(&error, nTag), bRefused = true;
    };
    // An unreadable quantity is exempt from the missing list, so it is named once, as an invalid
    // value. A plain 0 counts as missing.
    const bool bBadQty = std::find(p->badTags.begin(), p->badTags.end(), 38) != p->badTags.end();
    need((p->abSeen[0] && p->nQty != 0) || bBadQty, 38);
    need(p->abSeen[1], 49);
    if (!bMulti) need(p->nSide == 1 || p->nSide == 2, 54);
    if (!bMulti) need(p->abSeen[3] && !p->symbol.empty(), 55);
    need(p->abSeen[4], 56);
    need(p->abSeen[5], 167);
    if (!bMulti) {
        static const int kDateTags[] = {200, 201, 202, 205};
        for (int i = 0; i < 4; ++i) need(p->bDateSeen[i], kDateTags[i]);
    } else {
        // The leg count must be at least 1, not merely present.
        need(p->abSeen[6] && p->nNoLegs >= 1, 555);
    }
    // A negative quantity is no order, whichever message carries it.
    if (p->nQty < 0) {
        // A negative quantity is nonzero and passed the test for a missing 38, so it is refused
        // here under its own wording.
        char sz[40];
        snprintf(sz, sizeof sz, "Negative value in Tag(%d) ", 38);
        error += sz, bRefused = true;
    }
    // A leg's amount is its ratio times the quantity: a ratio not above 0, or an amount past
    // the shares field, is no order either.
    for (const ExtFixLeg& l : p->legs)
        if (bMulti && l.bRatioSeen &&
            (l.nRatio <= 0 || CheckOrderQuantity((long long)l.nRatio * (p->nQty > 0 ? p->nQty : 1)) != ORDER_QTY_OK))
            p->badTags.push_back(623);
    // Names each bad tag once, in order of first appearance: 38, 623, 623 reports 38 and 623.
    // Duplicates are normal, since several legs can fail on the same tag. The ratio test above
    // uses 1 for a quantity not above 0, so a bad quantity does not also condemn good ratios.
    for (size_t i = 0; i < p->badTags.size(); ++i) {
        bool bFirst = true;
        for (size_t k = 0; k < i; ++k)
            bFirst = bFirst && p->badTags[k] != p->badTags[i];
        if (bFirst) {
            char sz[40];
            snprintf(sz, sizeof sz, "Invalid value in Tag(%d) ", p->badTags[i]);
            error += sz, bRefused = true;
        }
    }
    // Compared only when 555 gave a usable count; otherwise that tag is already listed as missing.
    if (bMulti && p->abSeen[6] && p->nNoLegs >= 1 && (int)p->legs.size() != p->nNoLegs) {
        char sz[160];
        snprintf(sz, sizeof sz,
                 "NewMultiSprdTktFIX: Number of Legs received do not match number of legs defined in tag(555), expected %i",
                 p->nNoLegs);
        Say(p, sz);
        bRefused = true;
    }
    char szMonth[8];
    // The date is tested only when tag 200 came, since its absence is already reported.
    if (!bMulti && p->bDateSeen[0] && !ExtFixMonthText(ExtFixExpiration(*p), szMonth, sizeof szMonth))
        error += "Invalid ExpDate", bRefused = true;
    // All refusals gathered above leave together, so the sender learns of several problems from
    // one message.
    if (bRefused) {
        p->error = error;
        p->logs.push_back(pszWho + error);
        p->answers.push_back(error);
        p->answers.push_back("Spread window cannot be opened.");
        return false;
    }
    // A leg month outside the year: the ticket is not opened.
    for (const ExtFixLeg& l : p->legs)
        if (bMulti && !l.bStock && !ExtFixMonthText(ExtFixLegExpiration(l), szMonth, sizeof szMonth)) {
            // Stock legs are skipped because they need no expiration. For the others, 610=202713
            // gives month 13 and is refused, as is a leg without 610, whose month is 0.
            p->error = "Invalid ExpDate";
            p->logs.push_back(std::string(pszWho) + "Invalid ExpDate");
            p->answers.push_back("Spread window cannot be opened.");
            return false;
        }
    return true;
}
