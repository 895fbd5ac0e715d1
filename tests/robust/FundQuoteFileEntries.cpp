// The Fundamental Quote window's ".fnq" layout (a counted text, the tab view's block with its
// field grid pages, the colour block): each input is read into a view, written back and read
// again, and what was read must read back the same.
#include <string.h>

#include <windows.h>

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "quotes/FundQuoteView.h"
#include "quotes/FundQuoteWindow.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// The four bytes go out in memory order, low byte first on Windows. The explicit length keeps zero
// bytes, which a plain C string constructor would stop at.
std::string U32(uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }
// The count leaves out any terminator: "IBM" becomes 3, 0, 0, 0 and three letters, and an empty
// text is four zero bytes.
std::string Counted(const std::string& s) { return U32(static_cast<uint32_t>(s.size())) + s; }

// One page record of kind 1 with one cell.
std::string Page(const std::string& name)
{
    std::string s = U32(1) + U32(3) + U32(25) + U32(2) + U32(2) + U32(3) + U32(3) + U32(1) + U32(0x404040) +
                    U32(0xFFFFFF) + Counted(name) + U32(1);
    s += U32(2) + U32(2) + U32(0x404040) + U32(0xFFFFFF) + U32(2) + U32(20) + U32(0) + U32(0);
    return s + Counted("PERatio") + Counted("PE") + Counted("Price to earnings");
}

std::string Seed()
{
    std::string s = Counted("IBM") + std::string(60, '\0') + std::string(792, '\0') + U32(1) + U32(0);
    // Each run of pages follows its own count, 1 and then 2, and "Valuation" stands in both runs.
    s += U32(1) + Page("Valuation") + U32(2) + Page("Valuation") + Page("Company");
    return s + std::string(792, '\x11');
}

std::vector<std::string> Names(CFundQuoteView& v)
{
    std::vector<std::string> names;
    for (int i = 0; i < v.GetPageCount(); i++) names.push_back(v.GetPage(i)->Name());
    return names;
}

// One hidden control serves every view of every input and is never destroyed here. A failed
// creation leaves null, so the next call tries again.
HWND TabControl()
{
    static HWND hTab = nullptr;
    if (!hTab) {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        hTab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }
    return hTab;
}

} // namespace

void AddFundQuoteFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.fnq";
    // The second seed has an empty text, the same 60 + 792 = 852 zero bytes, no pages in either
    // run and no closing 792-byte block.
    e.seeds = {Seed(), Counted("") + std::string(852, '\0') + U32(0) + U32(0xFFFFFFFF) + U32(0) + U32(0)};
    e.run = [](const std::string& in) {
        // The name is the number 0x2A, passed to the load and save below, as eight hex digits.
        const char kFile[] = "0000002A.fnq";
        WriteWholeFile(kFile, in);
        // Faults are collected, not thrown at once, so the views are gone and the file is deleted
        // before the throw.
        std::string fault;
        {
            CFundQuoteView first(nullptr, TabControl(), nullptr);
            tdViewParamsRec colours;
            memset(&colours, 0, sizeof colours);
            int r = LoadFNDQuote(0x2A, &first, &colours);
            if (GetFileAttributesA(kFile) != INVALID_FILE_ATTRIBUTES) fault = "the window's own file was not deleted";
            // Any result but 1 counts as a refused input, which is no fault.
            if (fault.empty() && r == 1) {
                if (!SaveFNDQuote(0x2A, &first, "IBM", &colours)) fault = "the layout could not be written back";
                CFundQuoteView back(nullptr, TabControl(), nullptr);
                if (fault.empty() && LoadFNDQuote(0x2A, &back, nullptr) != 1) fault = "the rewritten layout is refused";
                if (fault.empty() && Names(first) != Names(back)) fault = "the rewritten layout reads back otherwise";
            }
        }
        DeleteFileA(kFile);
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
