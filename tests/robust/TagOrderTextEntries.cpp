// The algorithm parameter texts of orders (the key=value text that a ticket, a hot key or the
// record store hands on): the tag order message's parser and the one-line summary of a text.
#include <string.h>

#include <stdexcept>
#include <string>

#include "orders/TagOrderMsg.h"
#include "orders/TradeRecords.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddTagOrderTextEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "text.tagorder";
    e.seeds = {"_TYPE=A|_VERSION=100|", "K=\"a|b\"|Mode=2|Strategy=x|", "X\\=Y=1|K=a\\|b|L=\"q\\\"r\"|",
               "A=1|=2|", "A=1|K=\"open|"};
    e.run = [](const std::string& in) {
        std::string text(in.c_str()); // the text ends at its first zero, as the callers' texts do
        tdBigTradeRec r = {};
        CTagOrderMsg m(text.c_str(), &r);
        if (m.TextParsed() != m.ErrorText().empty())
            throw std::runtime_error("parse result and error text disagree: " + m.ErrorText());
        if (!COrderMsg::GetTradeRec(&m.Root()))
            throw std::runtime_error("the message lost its record field");
        tdOrderExtRec x = {};
        x.bStrategy = 'V';
        x.pszAlgoText = text.c_str();
        char sz[128];
        memset(sz, 0x5A, sizeof sz);
        FormatAlgoSummary(&x, sz, 100, "VASK");
        if (strlen(sz) > 99 || static_cast<unsigned char>(sz[100]) != 0x5A)
            throw std::runtime_error("the summary ran past its size");
        return m.TextParsed();
    };
    v.push_back(e);
}

} // namespace robust
