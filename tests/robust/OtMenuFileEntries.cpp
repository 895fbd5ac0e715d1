// The order-ticket menu file ("OTMenus.def", fixed 2,132-byte records that a trader may copy
// between installations): read, written back and read again; every text read ends inside its
// field, a partial last record is dropped, and what is written reads back the same.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "orders/OtMenus.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string Record(const char* pszName, const char* pszRoute, const char* pszPrice, int nShares, uint8_t bFlags,
                   const char* pszDefault)
{
    OtMenuItem m;
    // Zeroing first fixes the bytes that no assignment below touches, padding included, so equal
    // arguments give equal record bytes.
    memset(&m, 0, sizeof m);
    strcpy(m.szName, pszName);
    strcpy(m.szAccount, "ACC1");
    m.nAction = 2;
    strcpy(m.szExchange, pszRoute);
    strcpy(m.szOrderType, "LMT");
    strcpy(m.szPrice, pszPrice);
    m.nShares = nShares;
    m.fOffset = 0.05f;
    m.bFlags = bFlags;
    strcpy(m.szExchTypeDefault, pszDefault);
    return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

// strnlen gives n when the first n bytes hold no zero, so a text filling its whole field fails and
// one of n - 1 characters passes.
bool Ends(const char* p, size_t n) { return strnlen(p, n) < n; }

} // namespace

void AddOtMenuFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.otmenus";
    // The first seed has three whole records, the middle one marked deleted by its "!!"; the
    // second has one record and 1,000 spare bytes.
    e.seeds = {Record("BUY100", "NSDQ", "BID", 100, 1, "NYSE") + Record("!!OLD", "ARCA", "ASK", 5, 0, "") +
                   Record("HALF", "NSDQ", "ORDER", 50, 4, ""),
               Record("ONE", "", "12.25", 0, 3, "OPRA") + std::string(1000, 'x')};
    e.run = [](const std::string& in) {
        WriteWholeFile(kOtMenusFile, in);
        LoadOtMenus();
        std::string fault;
        // The division rounds down, so 2,132 + 1,000 = 3,132 bytes must load as one item.
        if (static_cast<size_t>(OtMenuItemCount()) != in.size() / OT_MENU_ITEM_BYTES)
            fault = "a whole record was lost or a partial one kept";
        for (int i = 0; fault.empty() && i < OtMenuItemCount(); ++i) {
            const OtMenuItem* m = OtMenuItemAt(i);
            if (!Ends(m->szName, sizeof m->szName) || !Ends(m->szAccount, sizeof m->szAccount) ||
                !Ends(m->szExchange, sizeof m->szExchange) || !Ends(m->szOrderType, sizeof m->szOrderType) ||
                !Ends(m->szPrice, sizeof m->szPrice) || !Ends(m->szExchTypeDefault, sizeof m->szExchTypeDefault))
                fault = "a text without its end";
            char sz[OT_NAME_CHARS];
            GetOtMenuItemName(i, sz);
        }
        // Kept items are counted before the save, which has to skip names starting with "!!":
        // three loaded with one marked must give 2 x 2,132 = 4,264 bytes.
        int nKept = 0;
        for (int i = 0; i < OtMenuItemCount(); ++i)
            if (strncmp(OtMenuItemAt(i)->szName, "!!", 2) != 0) ++nKept;
        if (fault.empty() && !SaveOtMenus()) fault = "the items could not be written back";
        if (fault.empty()) {
            std::string first = ReadWholeFile(kOtMenusFile);
            if (first.size() != static_cast<size_t>(nKept) * OT_MENU_ITEM_BYTES) fault = "deleted items were written";
            // The second round is compared with the first written file, not with the input, which
            // may hold deleted or partial records.
            LoadOtMenus();
            SaveOtMenus();
            if (fault.empty() && ReadWholeFile(kOtMenusFile) != first) fault = "the rewritten items read back otherwise";
        }
        // A fault waits in the string until here, so the items and the file are gone before the
        // throw and the next input starts without them.
        FreeOtMenus();
        DeleteFileA(kOtMenusFile);
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
