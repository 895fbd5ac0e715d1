/*
 * Turns the codes and flag bits of order records into display texts, and the texts of a page row
 * back into the codes of an order form. The type text is put together from a time-in-force prefix,
 * a limit or market name and a stop suffix, each picked by a chain of tests in which the first
 * match wins, so the order of the tests is part of the result. Record fields may fill their whole
 * width without a closing zero and are therefore copied through Field before they are used as C
 * strings. Nothing is kept between calls; results go to the caller's buffer or point to constant
 * text.
 */
#include "portfolio/OrderTexts.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "level2/OrderTypes.h"
#include "links/CmdLink.h"
#include "links/LinkNeighbours.h"
#include "options/SpreadTemplates.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"

namespace {

// Peg and discretion kinds share one rule for limit and market orders: an offset of exactly
// 1 to 5 names a peg as the peg flag bits do, 20 or more is a discretion amount (20 plus it).
const char* PegOrDiscretionText(float fOffset, uint8_t bPeg)
{
    // Entry i answers both to the offset i + 1 and to flag bit i: offset 3 gives "Peg-Last", flags
    // 0x08 give "Peg-Mid". Both are tested in the same pass, so with offset 4 and flag 0x01 the
    // lower entry, "Peg-Mkt", wins.
    static const char* const kPeg[5] = {"Peg-Mkt", "Peg-Best", "Peg-Last", "Peg-Mid", "Peg-Prime"};
    for (int i = 0; i < 5; ++i)
        if (fOffset == static_cast<float>(i + 1) || (bPeg & (1u << i)))
            return kPeg[i];
    if (fOffset >= 20.0f)
        return "Disc-Lmt";
    // An offset such as 0 or 7.5 without peg bits names nothing, and the callers go on with their
    // next test.
    return nullptr;
}

const char* LimitTypeText(const tdBigTradeRec& big)
{
    // Several flags can be set at once, and the earliest line decides: a hidden order (display
    // quantity -1) that is also pegged reads "LMT-INV". Moving a line changes the text of such
    // orders.
    const tdTradeRec& t = big.Trade;
    if (t.nDisplayShares == -1) return "LMT-INV";
    if (t.bPegFlags & 0x40) return "MPM-Lmt";
    if (const char* p = PegOrDiscretionText(t.fOffset, t.bPegFlags)) return p;
    if (t.bOrderFlags & 0x40) return "NDirect+";
    if (t.bOrderFlags & 0x04) return "LOO";
    if (t.bOrderFlags & 0x08) return "LOC";
    if (t.bOrderFlags & 0x10) return "Lmt-Book";
    if (t.bRouteFlags & 0x40) return "XPress";
    if (t.bAlgoFlags & 0x02) return "Hunt-Lmt";
    if (t.bAlgoFlags & 0x04) return "VWAP-Lmt";
    if (t.bAlgoFlags & 0x08) return "TWAP-Lmt";
    if (t.bAlgoFlags & 0x10) return "InLine-Lmt";
    if (t.bAlgoFlags & 0x20) return "EOD-Cross-Lmt";
    return "Limit";
}

const char* MarketTypeText(const tdBigTradeRec& big)
{
    // The order differs from that of the limit types: the opening, closing, hunt and cross flags
    // are tested before the offset, so a market order with algorithm flag 0x02 and offset 2 reads
    // "Hunt-Mkt", where a limit order reads "Peg-Best".
    const tdTradeRec& t = big.Trade;
    if (t.bPegFlags & 0x40) return "MPM-Mkt";
    if (t.bOrderFlags & 0x04) return "MOO";
    if (t.bOrderFlags & 0x08) return "MOC";
    if (t.bAlgoFlags & 0x02) return "Hunt-Mkt";
    // Flag 0x40 counts only together with 0x20: 0x60 gives the pre-open text, 0x20 alone the
    // end-of-day one, and 0x40 alone falls through.
    if (t.bAlgoFlags & 0x20) return (t.bAlgoFlags & 0x40) ? "PreOpen-Cross-Mkt" : "EOD-Cross-Mkt";
    if (const char* p = PegOrDiscretionText(t.fOffset, t.bPegFlags)) return p;
    return "Mkt";
}

const char* StopSuffix(const tdBigTradeRec& big)
{
    // A trailing kind is named for market orders only; a limit order with stop kind 2 goes on to
    // the extended kind and then to the algorithm flag. The extended kind lies outside the inner
    // trade record, which is why the whole big record is passed.
    const tdTradeRec& t = big.Trade;
    const bool bMkt = t.bOrderKind == 1, bMktOrLmt = bMkt || t.bOrderKind == 2;
    if (t.bStopKind == 1 && bMktOrLmt) return "-Stop";
    if (t.bStopKind == 2 && bMkt) return "-Trail";
    if (big.bEOrderKind == 1 && bMktOrLmt) return "-E-Stop";
    if (big.bEOrderKind == 2 && bMkt) return "-E-Trail";
    if (t.bAlgoFlags & 0x80) return "-E-Stop";
    return "";
}

// A fixed-width text field as far as its zero, never past its width.
std::string Field(const char* p, size_t cch)
{
    // The width is tested before the character is read, so a full field without a zero ends at its
    // last byte.
    size_t n = 0;
    while (n < cch && p[n]) ++n;
    return std::string(p, n);
}

// The first character of a text field; a blank for an empty one, so that no zero lands inside
// the line and cuts the fields after it.
char FirstChar(const char* p) { return p[0] ? p[0] : ' '; }

struct StatusName {
    int nCode;
    const char* pszText;
};
// Codes must be unique here, as the search runs through the whole table and a later entry would
// replace an earlier one.
const StatusName kStatusNames[] = {{0, "Confirmed"}, {1, "Part Fill"}, {2, "Filled"}, {3, "Expired"},
                                   {4, "Canceled"},  {8, "Rejected"},  {-1, "Placed"}, {-2, "Received"},
                                   {-7, "Will Lock"}};

} // namespace

void GetTradeTypeText(const tdBigTradeRec* pTrade, char* pszOut, size_t cchOut)
{
    if (!pszOut || cchOut == 0)
        return;
    // Emptied before the record is tested, so a missing record leaves an empty text and not the
    // buffer's old content.
    pszOut[0] = 0;
    if (!pTrade)
        return;
    const tdTradeRec& t = pTrade->Trade;
    std::string text;
    // The prefixes exclude each other, from the strongest down: flags 0x20 with time in force 1
    // give "FOK ", and flags 0x82 give "AON ", since 0x81 is tested before 0x02.
    if (t.bOrderFlags & 0x20)
        text = "FOK ";
    else if (t.bTimeInForce == 1)
        text = "GTC ";
    else if (t.bTimeInForce == 2 || (t.bOrderFlags & 0x81))
        text = "AON ";
    else if (t.bOrderFlags & 0x02) {
        // This branch ends the text here: it names only market or limit, without peg, algorithm or
        // stop details. Any order kind other than 1 reads "Lmt".
        text = Field(t.szRoute, sizeof t.szRoute) == "ARCA" ? "NOW " : "IOC ";
        text += t.bOrderKind == 1 ? "Mkt" : "Lmt";
        snprintf(pszOut, cchOut, "%s", text.c_str());
        return;
    } else
        text = t.bExtended ? "Day+ " : "Day ";
    if (t.bOrderKind == 2)
        text += LimitTypeText(*pTrade);
    else if (t.bOrderKind == 1)
        text += MarketTypeText(*pTrade);
    text += StopSuffix(*pTrade);
    snprintf(pszOut, cchOut, "%s", text.c_str());
}

int StatusCodeToText(int nStatus, char* pszOut)
{
    const char* pszText = "?????";
    for (const StatusName& s : kStatusNames)
        if (s.nCode == nStatus)
            pszText = s.pszText;
    // No size is passed, so the buffer must hold the longest text of the table and its zero. The
    // return value is worked out without a buffer too.
    if (pszOut)
        strcpy(pszOut, pszText);
    return nStatus == 1 || nStatus == 2 ? nStatus : 0;
}

int GetTradeStatusText(const tdTradeRec* pTrade, char* pszOut)
{
    if (!pTrade || !pszOut)
        return 0;
    // The status byte is a signed code: "Placed" (-1) arrives as 0xFF.
    return StatusCodeToText(static_cast<int8_t>(pTrade->bStatus), pszOut);
}

const char* ActionCodeText(int nAction)
{
    switch (nAction) {
    case 1: return "BUY";
    case 2: return "SELL";
    case 3: return "SHORT";
    default: return "";
    }
}

void GetActionText(const tdTradeRec* pTrade, char* pszOut)
{
    // With either pointer missing the buffer keeps its old content.
    if (pTrade && pszOut)
        strcpy(pszOut, ActionCodeText(pTrade->bAction));
}

int FormatDetailFeedLine(const DETAILREC* pRow, char* pszOut, size_t cchOut)
{
    if (!pRow || !pszOut || cchOut == 0)
        return -1;
    const DETAILREC& r = *pRow;
// The string made by Field is a temporary that lives until the end of the whole snprintf
// statement, so its c_str() may be used as an argument there but not be kept in a variable.
#define KD_F(f) Field(r.f, sizeof r.f).c_str()
    int n = snprintf(pszOut, cchOut,
                     "DETAILFEED:%s,%s,%s,%s,%s,%s,%s,%s,%ld,%ld,%ld,%ld,%s,%s,%s,%ld,%s,%c,%s,%c,%c,%s,%c,%s,%s",
                     KD_F(Account), KD_F(OrderNoLong), KD_F(szSymbol), KD_F(szAction), KD_F(szType),
                     KD_F(szMMID), KD_F(szPrice), KD_F(szExePrice), static_cast<long>(r.Shares),
                     static_cast<long>(r.Pending), static_cast<long>(r.LastShares),
                     static_cast<long>(r.Canceled), KD_F(szStatus), KD_F(LastTime), KD_F(DateTime),
                     static_cast<long>(r.BatchOrder), KD_F(User), FirstChar(r.AccType), KD_F(szContra),
                     FirstChar(r.OverRide), FirstChar(r.ClosingTrade), KD_F(Pref),
                     FirstChar(r.AddLiquidity), KD_F(TradedCurrency), KD_F(FullName));
#undef KD_F
    // snprintf returns the length the full line would have had; a length equal to the buffer size
    // is already a cut line, as the zero takes one byte.
    if (n < 0 || static_cast<size_t>(n) >= cchOut)
        return -1;
    // The texts come from the order server: a control character (a CR or LF above all) would
    // end the line early and start another at the clients; it goes out as a blank.
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(pszOut[i]) < 0x20)
            pszOut[i] = ' ';
    return n;
}

void SendDetailFeedLine(const DETAILREC* pRow)
{
    char szLine[DETAIL_FEED_LINE_MAX];
    // A line that did not fit is dropped whole, so clients never get one with fields missing.
    if (FormatDetailFeedLine(pRow, szLine, sizeof szLine) >= 0)
        SendDetailFeedLine(szLine);
}

int AlgoModeFromText(const char* pszMode)
{
    if (!pszMode) return -1;
    if (!strcmp(pszMode, "Norm")) return 0;
    if (!strcmp(pszMode, "Pass")) return 5;
    if (!strcmp(pszMode, "Aggr")) return 10;
    return -1;
}

bool ReadSpreadTemplateName(tdComplexOrderTextRec* pRec)
{
    if (!pRec)
        return false;
    // The key field may lack a zero, so it is bounded here before the file name is built.
    std::string key = Field(pRec->szKey, sizeof pRec->szKey);
    const char* pszDomain = GetLoginDomain();
    std::string name = "~" + key + "-" + (pszDomain ? pszDomain : "") + ".dat";
    // The key comes from the order server: it may only name a file of the installation folder.
    if (!IsBareFileName(name.c_str())) {
        LogEvent("Spread template name refused: %s", name.c_str());
        snprintf(pRec->szName, sizeof pRec->szName, "%s", "UNKNOWN");
        return false;
    }
    // When the template cannot be read, the record's name stays as it was; "UNKNOWN" is written
    // only for a refused file name.
    SpreadOrderTemplate tmpl;
    if (!ReadSpreadOrderTemplate(&tmpl, name.c_str()))
        return false;
    // The template's name is its complex identifier.
    snprintf(pRec->szName, sizeof pRec->szName, "%s", Field(tmpl.ComplexID, 31).c_str());
    return true;
}

namespace {

// "HH:MM" as HHMM; a text without a colon is read as a number.
int HhmmFromText(const char* pszText)
{
    if (!pszText)
        return 0;
    const char* pColon = strchr(pszText, ':');
    if (!pColon)
        return atoi(pszText);
    // atoi stops at the colon, so "09:45" gives 9 x 100 + 45 = 945, the same number form as "945"
    // without a colon.
    return atoi(pszText) * 100 + atoi(pColon + 1);
}

int StrategyCodeFromText(const char* pszText)
{
    if (!pszText) return 0;
    if (!strcmp(pszText, "VWAP")) return 1;
    if (!strcmp(pszText, "TWAP")) return 5;
    return 0;
}

const char* Text(const char* p) { return p ? p : ""; }

} // namespace

void BuildOrderFormFromOrderRow(const ORDERSREC1* pRow, tdOrderFormRec* pForm)
{
    if (!pRow || !pForm)
        return;
    const tdOrderRowCommon& c = pRow->Common;
    tdOrderFormRec& f = *pForm;
    // Cleared first, because the fields not set below, the extension among them, must read as
    // zero.
    memset(&f, 0, sizeof f);
    f.nShares = c.nShares;
    snprintf(f.szRoute, sizeof f.szRoute, "%.7s", Text(c.pszRoute));
    snprintf(f.szSymbol, sizeof f.szSymbol, "%.19s", Text(c.pszSymbol));
    f.bTimeInForce = TIF_SPAWNED;
    // One byte longer than the field, for a price text that fills it without a zero.
    char szPrice[sizeof c.szPrice + 1];
    snprintf(szPrice, sizeof szPrice, "%.*s", (int)sizeof c.szPrice, c.szPrice);
    if (!strcmp(szPrice, "MKT"))
        f.bOrderType = ORDER_TYPE_MKT;
    else {
        f.fPrice = (float)atof(szPrice);
        ParsePriceText(szPrice, &f);
        f.bOrderType = ORDER_TYPE_LMT;
    }
    const char* pszType = Text(c.pszType);
    // Searched anywhere in the text, because the type name follows the prefix. GTC replaces the
    // default set above.
    if (strstr(pszType, "GTC"))
        f.bTimeInForce = TIF_GTC;
    else if (strstr(pszType, "Day+"))
        f.bExtended = 1;
    if (strcmp(f.szRoute, "VASK") != 0)
        return;
    tdOrderExtRec& e = f.Ext;
    // 930 and above is stored as it stands, such as 1545. A smaller value, such as 30, goes to the
    // same field but with the duration code set to 1, which tells the two apart; 0 leaves both
    // fields zero.
    if (c.nExpTime > 929)
        e.nEndTime = c.nExpTime;
    else if (c.nExpTime != 0) {
        e.nEndTime = c.nExpTime;
        e.nDurationCode = 1;
    }
    e.nStartTime = HhmmFromText(pRow->pszStartTime);
    e.nAlgoInt = c.nRateLimit;
    int nMode = AlgoModeFromText(c.pszMode);
    // An unknown or missing mode text (-1) becomes the normal mode, so no negative value reaches
    // the unsigned byte.
    e.bMode = (uint8_t)(nMode < 0 ? ALGO_MODE_NORMAL : nMode);
    e.bStrategy = (uint8_t)StrategyCodeFromText(c.pszStrategy);
}
