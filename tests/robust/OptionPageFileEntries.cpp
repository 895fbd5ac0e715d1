// The Option Analysis window's page file ("OpPage.def", and a layout's "OAW" file of a window),
// read part by part; its reader needs no window.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "options/OptionPageFile.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string PageFileSeed(bool bWhole)
{
    OptionPageFile f;
    f.Colors.aText[0] = RGB(1, 2, 3);
    snprintf(f.Page.szName, sizeof f.Page.szName, "%s", "IBM");
    f.Page.nLinkGroup = 'A';
    f.Model.fCallRate = 0.05f;
    f.Model.fDividend = 0.25f;
    std::string path = TempDir() + "\\seed-oppage.def";
    if (!WriteOptionPage(path.c_str(), &f)) return std::string();
    std::string bytes = ReadWholeFile(path);
    DeleteFileA(path.c_str());
    return bWhole || bytes.size() < 43 ? bytes : bytes.substr(0, bytes.size() - 43);
}

} // namespace

void AddOptionPageFileEntries(std::vector<Entry>& v)
{
    Entry page;
    page.shape = SHAPE_BINARY;
    page.name = "file.optionpage";
    page.seeds = {PageFileSeed(true), PageFileSeed(false)};
    page.run = [](const std::string& in) {
        std::string path = TempDir() + "\\OpPage.def";
        WriteWholeFile(path, in);
        OptionPageFile f;
        int n = ReadOptionPage(path.c_str(), &f);
        DeleteFileA(path.c_str());
        if (n < -1 || n > OPP_FILTER) throw std::runtime_error("a part count out of range");
        if (strnlen(f.Page.szName, sizeof f.Page.szName) >= sizeof f.Page.szName)
            throw std::runtime_error("the page symbol is not terminated");
        if (f.Defaults.nMarkets < 0 || f.Defaults.nMarkets > (int)kTdMaxMarkets || f.Defaults.nExchanges < 0 ||
            f.Defaults.nExchanges > (int)kTdMaxExchanges)
            throw std::runtime_error("trade defaults counts out of range");
        int nFilter = ParseExpirationFilter(f.szFilter, sizeof f.szFilter);
        if (nFilter < 0 || nFilter > 7) throw std::runtime_error("a filter out of range");
        int nLetter = CheckedLinkLetter(f.Page.nLinkGroup);
        if (nLetter != 0 && (nLetter < 'A' || nLetter > 'Z')) throw std::runtime_error("a link letter kept that is none");
        return n >= OPP_MODEL;
    };
    v.push_back(page);
}

} // namespace robust
