// The per-symbol order defaults table.
#include "quotes/SymbolDefaults.h"

#include <string.h>

#include <vector>

namespace {
std::vector<SymbolDefaultsRec>& Table()
{
    static std::vector<SymbolDefaultsRec> s_table;
    return s_table;
}
} // namespace

const SymbolDefaultsRec* FindSymbolDefaults(const char* pszSymbol, bool bByMnemonic)
{
    if (!pszSymbol || !*pszSymbol)
        return nullptr;
    for (const SymbolDefaultsRec& r : Table()) {
        if (strncmp(r.szSymbol, "!!", 2) == 0)
            continue;
        const char* pszKey = bByMnemonic ? r.szMnemonic : r.szSymbol;
        if (*pszKey && _stricmp(pszKey, pszSymbol) == 0)
            return &r;
    }
    return nullptr;
}

void AddSymbolDefaults(const SymbolDefaultsRec* pRec)
{
    if (!pRec || !pRec->szSymbol[0])
        return;
    SymbolDefaultsRec r = *pRec;
    r.szSymbol[sizeof r.szSymbol - 1] = 0;
    r.szMnemonic[sizeof r.szMnemonic - 1] = 0;
    for (SymbolDefaultsRec& e : Table()) {
        if (_stricmp(e.szSymbol, r.szSymbol) == 0) {
            e = r;
            return;
        }
    }
    Table().push_back(r);
}

void ClearSymbolDefaults() { Table().clear(); }
