// Entry point of the Symbol Input dialog's market list "wsym1.tab", read as the dialog reads it
// when it opens.
#include <stdexcept>
#include <string>
#include <vector>

#include "quotes/SymbolInputDlg.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddSymbolInputEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "file.symbolmarkets";
    e.shape = SHAPE_TEXT;
    e.seeds = {".US1,US Stocks\n.TO1,Toronto\n.BB0,Baskets\n.PP0,Pairs\n",
               ".US1\n\n" + std::string(100, 'X') + ",long\n.TO1,no line feed"};
    e.run = [](const std::string& in) {
        WriteWholeFile("wsym1.tab", in);
        std::vector<std::string> entries;
        if (!ReadSymbolInputMarkets("wsym1.tab", &entries))
            return false;
        size_t nLines = 0;
        for (char c : in)
            nLines += c == '\n';
        if (entries.size() != nLines)
            throw std::runtime_error("an entry for other than a whole line");
        for (const std::string& s : entries)
            if (s.size() > 79)
                throw std::runtime_error("a market entry over 79 characters");
        return !entries.empty();
    };
    v.push_back(e);
}

} // namespace robust
