// Temporary: the least open positions of the Portfolio window (see OpenPositions.h).
#include "portfolio/OpenPositions.h"

#include <string.h>

#include <vector>

namespace {
std::vector<tdOpenPositionRec> s_positions;
void (*s_pfnListener)(int, const char*) = nullptr;

// The comparison covers 31 characters because that is all OpenPosition stores; longer symbols
// alike in their first 31 count as one position.
int Find(const char* pszSymbol)
{
    for (size_t i = 0; i < s_positions.size(); ++i)
        if (!strncmp(s_positions[i].szSymbol, pszSymbol, 31)) return (int)i;
    return -1;
}
} // namespace

int OpenPositionCount() { return (int)s_positions.size(); }

const tdOpenPositionRec* OpenPositionAt(int nIndex)
{
    return nIndex >= 0 && nIndex < (int)s_positions.size() ? &s_positions[nIndex] : nullptr;
}

void OpenPosition(const char* pszSymbol)
{
    if (!pszSymbol || !pszSymbol[0] || Find(pszSymbol) >= 0) return;
    tdOpenPositionRec r{};
    // The zeroed record keeps byte 31 as the ending zero, which strncpy would not write for a
    // longer symbol.
    strncpy(r.szSymbol, pszSymbol, 31);
    s_positions.push_back(r);
    if (s_pfnListener) s_pfnListener(1068, r.szSymbol);
}

void ClosePosition(const char* pszSymbol)
{
    int i = pszSymbol ? Find(pszSymbol) : -1;
    if (i < 0) return;
    // The row is copied before the erase, so the listener gets a valid symbol while the list
    // already lacks it.
    tdOpenPositionRec r = s_positions[i];
    s_positions.erase(s_positions.begin() + i);
    if (s_pfnListener) s_pfnListener(1069, r.szSymbol);
}

// Nothing is told to the listener here, unlike ClosePosition.
void ClearOpenPositions() { s_positions.clear(); }

void RebuildOpenPositionSections()
{
    if (!s_pfnListener) return;
    s_pfnListener(1025, nullptr);
    s_pfnListener(1026, nullptr);
}

void SetOpenPositionListener(void (*pfn)(int, const char*)) { s_pfnListener = pfn; }
