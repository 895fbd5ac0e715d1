// An outside program's tag=value spread orders as the external ticket reads them: both message
// kinds, every answer a line of text, the legs within their five, refusals with their reasons.
#include <stdexcept>
#include <string>

#include "ExternalTicketFix.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddExternalTicketFixEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "link.spreadfix";
    e.seeds = {"1=ACC1|38=3|40=2|44=1.25|49=SND|54=2|77=C|55=XYZ|56=TGT|59=1|167=OPT|200=202712|201=1|202=105|205=17|",
               "M1=A|38=2|49=S|56=T|167=MLEG|555=2|600=XYZ|608=OC|610=202712|611=17|612=105|623=1|624=1|"
               "600=XYZ|608=OP|609=CS|610=202712|611=17|612=95|623=2|624=2|564=C|",
               "38=-1|BAD|200=209913|", "M555=6|612=1|612=2|612=3|612=4|612=5|612=6|",
               "M38=2147483647|44=-1.5x|555=1|623=2|612=1e3|"};
    e.run = [](const std::string& in) {
        // A leading 'M' reads the rest as a multi-leg order.
        const bool bMulti = !in.empty() && in[0] == 'M';
        ExtFixOrder o;
        const bool bOk = ReadExtTicketFix(in.c_str() + (bMulti ? 1 : 0), bMulti, &o);
        if (o.legs.size() > EXT_FIX_MAX_LEGS)
            throw std::runtime_error("more legs than a ticket takes");
        if (bOk != o.error.empty())
            throw std::runtime_error("a refusal without its reason");
        if (bOk && bMulti && (int)o.legs.size() != o.nNoLegs)
            throw std::runtime_error("accepted with a leg count other than its own");
        if (bOk && o.nQty < 1)
            throw std::runtime_error("accepted a quantity no order carries");
        for (const ExtFixLeg& l : o.legs)
            if (bOk && l.bRatioSeen && (l.nRatio < 1 || (long long)l.nRatio * o.nQty > 2147483647LL))
                throw std::runtime_error("accepted a leg amount no order carries");
        if (!bOk && (o.answers.empty() || o.answers.back() != "Spread window cannot be opened."))
            throw std::runtime_error("a refusal not answered");
        char sz[8];
        for (const ExtFixLeg& l : o.legs)
            ExtFixMonthText(ExtFixLegExpiration(l), sz, sizeof sz);
        return bOk;
    };
    v.push_back(e);
}

} // namespace robust
