// The route lists of the sweep and execution-style hot keys ("ecndir.tab", "ecnlist.tab",
// "ecnopt.tab", written by whoever sets up the installation): each read for names that are and
// are not in the bytes given.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "level2/HotKeyRouteLists.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddRouteListFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.ecnroutes";
    e.seeds = {"ISLD\nARCA\nBRUT\n", "INCA\r\nNITE\r\nABCDEFGHIJ\r\nREDI", ""};
    e.run = [](const std::string& in) {
        static const char* const kFiles[] = {"ecndir.tab", "ecnlist.tab", "ecnopt.tab"};
        for (int nList = ROUTE_LIST_DIRECT; nList <= ROUTE_LIST_OPTION; ++nList) {
            WriteWholeFile(kFiles[nList], in);
            for (const char* pszName : {"ISLD", "REDI", "ABCDEFG"}) {
                int n = RouteListTest(nList, nullptr, pszName);
                if (n != 0 && n != 1)
                    throw std::runtime_error("a list that is there answered as missing");
                if (n == 1 && in.find(pszName) == std::string::npos)
                    throw std::runtime_error("a name the file does not hold matched");
            }
            // An entry holds 7 characters: a longer name never matches.
            if (RouteListTest(nList, nullptr, "ABCDEFGH") != 0)
                throw std::runtime_error("an 8-character name matched");
            DeleteFileA(kFiles[nList]);
        }
        return true;
    };
    v.push_back(e);
}

} // namespace robust
