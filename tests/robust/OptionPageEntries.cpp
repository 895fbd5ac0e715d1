// The Option Analysis window's outside inputs: its page file ("OpPage.def", read part by part),
// its colour-key file ("optcolor.tab", as the colours dialog reads it) and the command link's
// window commands 2, 28 and 29.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "options/OptionAnalysis.h"
#include "options/OptionPageFile.h"
#include "robust/RobustEntries.h"
#include "toolkit/ColorSetup.h"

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

void AddOptionPageEntries(std::vector<Entry>& v)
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

    Entry keys;
    keys.shape = SHAPE_TEXT;
    keys.name = "file.optcolor";
    {
        WriteOptionColorFile(TempDir().c_str());
        std::string path = TempDir() + "\\" + kOptionColorFile;
        keys.seeds = {ReadWholeFile(path)};
        DeleteFileA(path.c_str());
    }
    keys.run = [](const std::string& in) {
        SetColorItemDirectory(TempDir().c_str());
        WriteWholeFile(TempDir() + "\\" + kOptionColorFile, in);
        tdColorItemList list;
        bool bOk = ReadColorItemFile(kOptionColorFile, &list);
        SetColorItemDirectory(nullptr);
        if (!bOk) return false;
        if (list.nElements > kColorMaxElements || list.nItems > list.nElements)
            throw std::runtime_error("more slots than the colour set holds");
        for (int i = 0; i < list.nItems; ++i)
            if (list.aItems[i].nElement < 0 || list.aItems[i].nElement >= kColorMaxElements)
                throw std::runtime_error("a slot out of the colour set");
        return list.nItems > 0;
    };
    v.push_back(keys);

    Entry link;
    link.shape = SHAPE_TEXT;
    link.name = "link.optioncommand";
    link.seeds = {" 2:IBM", "28:", "29:", " 2:" + std::string(80, 'X'), " 2:MS\tFT"};
    link.run = [](const std::string& in) {
        char sz[32];
        memset(sz, 0x55, sizeof sz);
        int n = ParseOptionLinkCommand(in.c_str(), sz, sizeof sz);
        if (n != 0 && n != 2 && n != 28 && n != 29) throw std::runtime_error("a command the window does not know");
        size_t cch = strnlen(sz, sizeof sz);
        if (cch >= sizeof sz) throw std::runtime_error("the symbol is not terminated");
        for (size_t i = 0; i < cch; ++i)
            if ((unsigned char)sz[i] < ' ') throw std::runtime_error("a control character in the symbol");
        if ((n == 2) != (cch > 0)) throw std::runtime_error("a symbol without command 2, or 2 without one");
        return n != 0;
    };
    v.push_back(link);
}

} // namespace robust
