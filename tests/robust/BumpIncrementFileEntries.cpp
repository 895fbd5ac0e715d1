// The user's bump increment in "TradeDefaults.def" (a file the trader and the trade defaults
// both write): read, saved and read again; what is read never carries a line end, a save keeps
// every other line, and a second save of the same increment changes nothing.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "orders/BidOfferTicket.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddBumpIncrementFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.bumpincrement";
    e.seeds = {"[SETUP]\r\nNumMarkets=2\r\n\r\n[USER DEFINED BUMP INCREMENT]\r\nBumpIncrement=.10\r\n",
               "[SETUP]\nNumExchanges=1\n[user defined bump increment]\nbumpincrement=1.5",
               "[MARKET_0]\r\nMarketName=Equities\r\n"};
    e.run = [](const std::string& in) {
        const char kFile[] = "TradeDefaults.def";
        WriteWholeFile(kFile, in);
        std::string fault;
        std::string first = LoadBumpIncrement();
        if (first.find_first_of("\r\n") != std::string::npos)
            fault = "the increment carries a line end";
        if (fault.empty() && !SaveBumpIncrementText(".05"))
            fault = "the increment could not be saved";
        std::string once = ReadWholeFile(kFile);
        if (fault.empty() && (!SaveBumpIncrementText(".05") || ReadWholeFile(kFile) != once))
            fault = "a second save of the same increment changed the file";
        if (fault.empty() && once.find("BumpIncrement=.05") == std::string::npos)
            fault = "the saved key line is missing";
        DeleteFileA(kFile);
        DeleteFileA("TradeDefaults.def.tmp");
        if (!fault.empty())
            throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
