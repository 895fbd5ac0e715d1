// The order texts' readers of outside bytes: an order server's 800-byte trade record made into an
// Order Details row and its "DETAILFEED:" line, and a spread template file read for its name.
#include <string.h>

#include <stdexcept>
#include <string>

#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "options/SpreadTemplates.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/OrderTexts.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Fills a zeroed record, so fields not set here read as 0 or as empty text. Status and replace
// count are cut to a byte, which lets 0xFF through as 255. The symbol is copied without a length
// test and must fit its field.
std::string TradeSeed(const char* pszSymbol, int nStatus, int nReplaces)
{
    tdBigTradeRec b;
    memset(&b, 0, sizeof b);
    strcpy(b.Trade.szUser, "USER1");
    strcpy(b.Trade.szAccount, "ACC1");
    strcpy(b.Trade.szSymbol, pszSymbol);
    strcpy(b.Trade.szOrderNo, "20261217-123456");
    // memcpy puts down just the 8 characters and no null, unlike the strcpy calls around it.
    memcpy(b.Trade.szFirstOrderNo, "20261218", 8);
    strcpy(b.Trade.szTimeText, "09:30:12.25");
    b.Trade.nShares = 500;
    b.Trade.fPrice = 12.5f;
    b.Trade.bOrderKind = 2;
    b.Trade.bStatus = (uint8_t)nStatus;
    b.Trade.bReplaceCount = (uint8_t)nReplaces;
    b.Trade.wPriceFormat = 0x200;
    return std::string(reinterpret_cast<const char*>(&b), sizeof b);
}

// Takes the field by reference to its array, so N is the real size and a bare pointer does not
// compile. A field of N bytes without a null among them throws with its name.
template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N)
        throw std::runtime_error(std::string(pszName) + " without its end");
}

} // namespace

void AddOrderTextEntries(std::vector<Entry>& v)
{
    Entry e;
    // One Entry serves for both registrations: push_back copies it, then name, seeds and run are
    // replaced while the shape stays.
    e.shape = SHAPE_BINARY;

    e.name = "trade.detailrow";
    e.seeds = {TradeSeed("IBM", 4, 2), TradeSeed("MSFT", 1, 0), TradeSeed("QQQ", 0xFF, 9)};
    e.run = [](const std::string& in) {
        // The symbol table is set up by the first input that finds none and is kept for the later
        // ones.
        if (!QBuf && InitSymbolTable() != 0)
            throw std::runtime_error("no symbol table");
        tdBigTradeRec b;
        // Short input leaves the rest of the record zero and longer input is cut: 300 bytes fill
        // the first 300 and no more.
        memset(&b, 0, sizeof b);
        memcpy(&b, in.data(), in.size() < sizeof b ? in.size() : sizeof b);
        DETAILREC r;
        int n = BuildDetailRowFromTrade(&b, &r, 0);
        // A negative answer is a refused record, not a failure; the row is not looked at then.
        if (n < 0)
            return false;
        // The texts are checked before the line is formatted, so a field without its null is
        // reported by name first.
        Ended(r.OrderNoLong, "OrderNoLong");
        Ended(r.szSymbol, "Symbol");
        Ended(r.szType, "Type");
        Ended(r.szPrice, "Price");
        Ended(r.szExePrice, "ExePrice");
        Ended(r.LastTime, "Last Time");
        Ended(r.szStatus, "Status");
        Ended(r.szMMID, "Route");
        Ended(r.User, "User");
        Ended(r.szContra, "Contra");
        Ended(r.DateTime, "DateTime");
        Ended(r.Account, "Account");
        Ended(r.Pref, "Pref");
        Ended(r.FullName, "FullName");
        Ended(r.szReserved, "Reserved");
        char szLine[DETAIL_FEED_LINE_MAX];
        int nLen = FormatDetailFeedLine(&r, szLine, sizeof szLine);
        if (nLen < 0)
            throw std::runtime_error("no detail feed line for a built row");
        // Runs over the returned length and not up to a null, so a null inside the line is caught
        // as a control character too.
        for (int i = 0; i < nLen; ++i)
            if (static_cast<unsigned char>(szLine[i]) < 0x20)
                throw std::runtime_error("a control character inside the detail feed line");
        return true;
    };
    v.push_back(e);

    e.name = "file.spreadtemplate";
    e.seeds = {"<Order Info>\n\tComplexID:   Iron Condor\n\tNumLegs:     1\n<Leg Data>\n\tLeg:         1\n",
               std::string(40, 'n'), std::string(584, 'x')};
    e.run = [](const std::string& in) {
        // The zeroed record gives szName an end from the start, which lets the check below hold
        // also when the reader refuses the file.
        tdComplexOrderTextRec r;
        memset(&r, 0, sizeof r);
        strcpy(r.szKey, "RBST");
        // The name is made of the key "RBST" set above and the login domain; it has to match the
        // name the reader forms from the same key, or the input is never opened.
        std::string name = std::string("~RBST-") + GetLoginDomain() + ".dat";
        WriteWholeFile(name, in);
        bool bRead = ReadSpreadTemplateName(&r);
        Ended(r.szName, "template name");
        return bRead;
    };
    v.push_back(e);
}

} // namespace robust
