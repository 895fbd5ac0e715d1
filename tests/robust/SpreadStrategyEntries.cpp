// The spread order templates as the order pages read them back: a template file into a strategy
// (its legs within their count, every text ended) and into the older spread ticket's order.
#include <string.h>

#include <stdexcept>
#include <string>

#include "StrategyRec.h"
#include "feed/Feed.h"
#include "options/SpreadTicketOld.h"
#include "orders/SpreadStrategy.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

const char kTemplate[] =
    "<Order Info>\nComplexID: ~IBM_CB_0001_2\nRoot: IBM\nNumLegs: 2\nQuantity: 10\nOrderType: LMT\n"
    "NetPrice: 1.25\nRoute: OPT\nExpiration: Day\nChamCodes: 1 2 3 4 5 6\nUser: U\nAccount: A\nDomain: D\n"
    "<Leg Data>\nLeg: 1\nSymbol: IBMIQ\nAction: Sell to Open\nRatio: 1\nExpiration: 20110917\nStrike: 150\n"
    "OptionType: CALL\n<Leg Data>\nLeg: 2\nSymbol: IBM\nAction: Buy to Open\nRatio: 100\nOptionType: CASH\n";

template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N)
        throw std::runtime_error(std::string(pszName) + " without its end");
}

} // namespace

void AddSpreadStrategyEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.spreadorder";
    e.seeds = {kTemplate, "<Order Info>\nNumLegs: 1024\nLeg: 1024\nSymbol: X\n", std::string(300, 'k') + ":v\n",
               // The legs shortened after a Leg line: its keys must not reach past them.
               "<Order Info>\nNumLegs: 5\n<Leg Data>\nLeg: 5\n<Order Info>\nNumLegs: 1\n<Leg Data>\nSymbol: X\n"};
    e.run = [](const std::string& in) {
        if (!QBuf && InitSymbolTable() != 0)
            throw std::runtime_error("no symbol table");
        WriteWholeFile("~RBST-DOM.dat", in);
        StrategyRec s;
        InitStrategyRec(&s);
        int rc = ReadSTWTxtOrderTemplate(&s, "~RBST-DOM.dat", "RBST");
        if (s.legCount < 0 || s.legCount > STRATEGY_MAX_LEGS || (s.legCount > 0 && !s.legs))
            throw std::runtime_error("a leg count outside its array");
        for (int i = 0; i < s.legCount; ++i) {
            Ended(s.legs[i].Symbol, "leg symbol");
            Ended(s.legs[i].Side, "leg side");
            Ended(s.legs[i].OptionType, "leg type");
            Ended(s.legs[i].Description, "leg description");
        }
        Ended(s.ComplexID, "complex id");
        Ended(s.Route, "route");
        Ended(s.Expiration, "expiration");
        Ended(s.User, "user");
        ReduceLegRatios(&s);
        FreeStrategyLegs(&s);
        SpreadOrderTemplate o;
        ReadSpreadOrderTemplate(&o, "~RBST-DOM.dat");
        if (o.NumLegs < 0 || o.NumLegs > SPREAD_MAX_LEGS)
            throw std::runtime_error("the older ticket's legs outside their array");
        for (int i = 0; i < SPREAD_MAX_LEGS; ++i) {
            Ended(o.legs[i].Symbol, "older leg symbol");
            Ended(o.legs[i].Expiration, "older leg expiration");
        }
        Ended(o.ComplexID, "older complex id");
        Ended(o.Route, "older route");
        Ended(o.Expiration, "older time in force");
        Ended(o.Domain, "older domain");
        return rc != 0;
    };
    v.push_back(e);
}

} // namespace robust
