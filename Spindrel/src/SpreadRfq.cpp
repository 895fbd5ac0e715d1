// The request for quote: the document of a strategy and the RFQ button's post to the desk.
// The desk password exists in the clear only in one stack buffer of SendRfqRequest, between
// the file read and the post, and that buffer is wiped however the request ends.
#include "SpreadRfq.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "RfqFiles.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradeSettingWnd.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/LinkNeighbours.h"
#include "links/SoapPost.h"
#include "orders/ConfirmKinds.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

// Escapes the three characters that would break element text. Each source character is looked at
// once, so the ampersand of an entity just written is not escaped again. Quotes stay as they are,
// so the result suits text between tags, not attribute values. Null gives an empty string.
std::string RfqEscape(const char* psz)
{
    std::string out;
    for (const char* p = psz ? psz : ""; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += *p; break;
        }
    }
    return out;
}

// Builds the text by appending, with free text passing through RfqEscape and the string class, so
// a long comment is not cut by the fixed buffer used for the numbers. A null strategy or one
// without legs still gives a complete document with quantity 1 and no legs.
std::string BuildRfqDocument(const StrategyRec* p, const char* pszComment, const char* pszCreatedBy,
                             const char* pszBuySell)
{
    const int nLegs = p && p->legs ? (p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS) : 0;
    int nQuantity = 1;
    // The number of spreads, from the first leg: amount 20 at ratio 2 gives 10. A ratio of 0 keeps
    // the default of 1 and avoids the division.
    if (nLegs > 0 && p->legs[0].Ratio != 0)
        nQuantity = p->legs[0].Amount / p->legs[0].Ratio;
    char sz[512];
    std::string doc = "<CreateRfqRequest><Comment>" + RfqEscape(pszComment) + "</Comment><CreatedBy>" +
                      RfqEscape(pszCreatedBy) + "</CreatedBy><ClientBuySellTwoWay>" + RfqEscape(pszBuySell) +
                      "</ClientBuySellTwoWay>";
    snprintf(sz, sizeof sz, "<Quantity>%d</Quantity><Legs>", nQuantity);
    doc += sz;
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& l = p->legs[i];
        // A leg whose symbol was not resolved is left out of the document, while the others keep
        // their order.
        if (l.symbolIndex <= 0)
            continue;
        // The side travels as the sign of the ratio: a sale at ratio 2 is written as -2.
        const int nRatio = l.Side[0] == 'S' ? -l.Ratio : l.Ratio;
        char szSymbol[sizeof l.Symbol];
        snprintf(szSymbol, sizeof szSymbol, "%.*s", (int)sizeof l.Symbol - 1, l.Symbol);
        if (strcmp(l.OptionType, "CASH") == 0) {
            doc += "<Leg><Equity><Symbol>" + RfqEscape(szSymbol) + "</Symbol></Equity>";
            snprintf(sz, sizeof sz, "<Ratio>%d</Ratio></Leg>", nRatio);
            doc += sz;
            continue;
        }
        // The series symbol the quote record keeps; the leg's own symbol when it keeps none.
        const char* pszSeries = szSymbol;
        // The index is checked before it is used on the quote table; a leg with an index outside
        // it falls back to its own symbol.
        if (IsSymbolIndex(l.symbolIndex) && QBuf[l.symbolIndex].szRootText127[0])
            pszSeries = QBuf[l.symbolIndex].szRootText127;
        doc += "<Leg><Option><Symbol>" + RfqEscape(pszSeries) + "</Symbol>";
        snprintf(sz, sizeof sz,
                 "<MaturityDate>%d</MaturityDate><CallPut>%s</CallPut><Strike>%0.2f</Strike></Option><Ratio>%d</Ratio>"
                 "</Leg>",
                 l.ExpDate, l.OptionType[0] == 'C' ? "Call" : "Put", (double)l.Strike, nRatio);
        doc += sz;
    }
    doc += "</Legs></CreateRfqRequest>  ";
    return doc;
}

namespace {

// The password buffer, wiped on every way out of the request.
struct PasswordBuffer {
    char sz[RFQ_PASSWORD_BUFFER];
    PasswordBuffer() { SecureZeroMemory(sz, sizeof sz); }
    ~PasswordBuffer() { SecureZeroMemory(sz, sizeof sz); }
    PasswordBuffer(const PasswordBuffer&) = delete;
    PasswordBuffer& operator=(const PasswordBuffer&) = delete;
};

} // namespace

// Confirms and posts one document per pass, a single one for the whole strategy or one per leg. A
// cancel or an error ends the loop, but documents posted in earlier passes stay posted.
void CTradeSettingsPane::SendRfqRequest()
{
    LogEvent("Spindrel: RFQ Button Pressed");
    CSpreadTicket* pTicket = m_pOwner;
    if (!pTicket)
        return;
    const bool bIndiv = GetSendIndividually(this) != 0;
    int32_t nTrades = 1;
    if (bIndiv) {
        nTrades = 0;
        NotifyTicket(this, TE_LEG_COUNT, 0, reinterpret_cast<intptr_t>(&nTrades));
    }
    if (nTrades < 1)
        return;
    // Declared before the first return that follows the read, so its destructor covers the failure
    // paths too. Both files must load before the user is asked anything.
    PasswordBuffer password;
    RfqDesk desk;
    if (LoadRfqPassword("RFQtemp.bin", password.sz) < 0 || !ReadRfqDesk("RFQ.cfg", &desk)) {
        LogEvent("Spindrel: Unable to load RFQ password file");
        return;
    }
    // The desk's credentials name the Windows user.
    char szUser[100] = "";
    // GetUserNameA takes the buffer size in cch and writes the length back; if it fails the name
    // is set to empty.
    DWORD cch = sizeof szUser;
    if (!GetUserNameA(szUser, &cch))
        szUser[0] = 0;
    StrategyRec strategy;
    InitStrategyRec(&strategy);
    for (int i = 0; i < nTrades; ++i) {
        if (!LoadFromScreen(&strategy, pTicket->Wnd(), bIndiv ? i : -1)) {
            LogEvent("Spindrel: RFQ did not send. LoadFromScreen error");
            break;
        }
        if (!strategy.legs || strategy.legCount < 1 || !strategy.legs[0].Symbol[0])
            continue;
        CRfqConfirmDlg dlg(pTicket->Wnd(), &strategy);
        const int rc = dlg.DoModal();
        // Cancel and a dialog that did not open both break, whereas an empty leg above only
        // continues. Breaking instead of returning keeps the release of the legs after the loop in
        // the path.
        if (rc == 2) {
            LogEvent("Spindrel: Order Canceled");
            break;
        }
        if (rc == 0) {
            ShowMessageBox(Window(),
                           "Your Order did Not get Placed.\n\nAnother popup window is open preventing the\nConfirmation "
                           "Box from opening.\n\nPlease close the open popup window before continuing.",
                           "Unable to Open Confirmation Box", MB_OK | MB_ICONWARNING);
            LogEvent("Spindrel: XLB request did not get placed because of Confirmation Box not opening");
            break;
        }
        const std::string doc = BuildRfqDocument(&strategy, dlg.m_szComment, GetLoginUser(), dlg.m_szSubmissionType);
        // The logged document holds no password; user name and password go to the post as separate
        // arguments.
        LogEvent("%s", doc.c_str());
        SendSoapPost(desk.szHost, desk.nPort, desk.szPath, "", doc.c_str(), szUser, password.sz);
    }
    FreeStrategyLegs(&strategy);
}
