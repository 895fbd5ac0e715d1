// The per-symbol order defaults file ("Symbols.def", written by the Symbol Defaults dialog and by
// older versions in their own record form): read into the table, written back and read again;
// every text read ends inside its field and the rewritten file reads back the same.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "quotes/SymbolDefaults.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Runs "Symbols.def" through the program's symbol defaults table, which is shared state:
// LoadSymbolDefaults fills it, SymbolDefaultsCount and SymbolDefaultsAt expose it, and
// FreeSymbolDefaults ends each run. The run function checks the loaded texts, keeps the bytes of
// the live records, saves, loads again and compares. Record and OldRecord build the seeds as raw
// bytes of the two record forms.
std::string Record(const char* pszSymbol, int nShares, const char* pszMnemonic)
{
    SymbolDefaultsRec r = {};
    strcpy(r.szSymbol, pszSymbol);
    r.nShares = nShares;
    r.nShareIncrement = 100;
    r.fPriceIncrement = 0.01f;
    strcpy(r.szRoute, "ARCA");
    strcpy(r.szOrderType, "Limit");
    r.bFlags = SYMDEF_RESTRICTED;
    r.bAccountType = 1;
    strcpy(r.szMnemonic, pszMnemonic);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
// Copies no more than the field's size and adds no NUL, so a text as long as its field fills it
// completely.
std::string OldRecord(const char* pszSymbol, const char* pszMnemonic)
{
    SymbolDefaultsOldRec o = {};
    memcpy(o.szSymbol, pszSymbol, strnlen(pszSymbol, sizeof o.szSymbol));
    o.nShares = 300;
    strcpy(o.szRoute, "NSDQ");
    memcpy(o.szMnemonic, pszMnemonic, strnlen(pszMnemonic, sizeof o.szMnemonic));
    return std::string(reinterpret_cast<const char*>(&o), sizeof o);
}
bool Ended(const char* p, size_t n) { return strnlen(p, n) < n; }

} // namespace

void AddSymbolDefaultsFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.symbols_def";
    // The length of 4 takes in the literal's own NUL. The old records carry no such tag.
    e.seeds = {std::string("V01", 4) + Record("IBM", 500, "BIG") + Record("MSFT", 100, ""),
               OldRecord("ABCDEFGHIJKLMNOPQRST", "MNEMONIC1234") + OldRecord("GE", "")};
    e.run = [](const std::string& in) {
        const char kFile[] = "Symbols.def";
        WriteWholeFile(kFile, in);
        LoadSymbolDefaults(kFile);
        // Faults are kept here and thrown at the end, so the table is freed and the file deleted
        // first.
        std::string fault;
        std::string first;
        for (int i = 0; i < SymbolDefaultsCount(); ++i) {
            const SymbolDefaultsRec* r = SymbolDefaultsAt(i);
            if (!Ended(r->szSymbol, sizeof r->szSymbol) || !Ended(r->szRoute, sizeof r->szRoute) ||
                !Ended(r->szOrderType, sizeof r->szOrderType) || !Ended(r->szMnemonic, sizeof r->szMnemonic))
                fault = "a text without its end";
            FindSymbolDefaults(r->szMnemonic, true);
            // Deleted records are left out of the expected bytes, so the saved file must not bring
            // them back: of three records with the second deleted, two are expected.
            if (!IsDeletedSymbolDefaults(*r)) first.append(reinterpret_cast<const char*>(r), sizeof *r);
        }
        if (fault.empty() && !SaveSymbolDefaults(kFile)) fault = "the table could not be written back";
        if (fault.empty()) {
            LoadSymbolDefaults(kFile);
            std::string back;
            for (int i = 0; i < SymbolDefaultsCount(); ++i)
                back.append(reinterpret_cast<const char*>(SymbolDefaultsAt(i)), sizeof(SymbolDefaultsRec));
            // Compared byte for byte and in order, so a changed sequence or rows left over from
            // the first load also fail.
            if (back != first) fault = "the rewritten file reads back otherwise";
        }
        FreeSymbolDefaults();
        DeleteFileA(kFile);
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
