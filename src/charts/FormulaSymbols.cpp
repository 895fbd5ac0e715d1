/*
 * Looks names up in two steps, from name to id and from id to a typed address, so a variable can
 * move while its id stays. Bind, Remove and Clear change both maps together and then move the
 * counter that bound formulas watch. The table keeps addresses, not copies, so a variable must
 * outlive its entry.
 */
#include "charts/FormulaSymbols.h"

#include <string.h>

// Folds only a to z, byte by byte, so the order does not depend on the locale. A name sorts before
// a longer one that it begins.
bool FormulaNameLess::operator()(const std::string& a, const std::string& b) const
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; i++) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'a' && x <= 'z') x = (unsigned char)(x - 32);
        if (y >= 'a' && y <= 'z') y = (unsigned char)(y - 32);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool CFormulaSymbols::Bind(const char* pszName, int32_t nType, void* p)
{
    if (!pszName) return true;
    if (!p) {
        Remove(pszName);
        return true;
    }
    auto it = m_names.find(pszName);
    int32_t nId;
    if (it != m_names.end()) {
        // The feed re-binds every name whenever it moves its quote records: a fresh id each time
        // would soon pass what a 16-bit reference can name.
        nId = it->second;
    } else {
        // Ids of removed names are not reused; only Clear starts again at 1.
        if (m_nNextId > kMaxId) return false;
        nId = m_nNextId++;
        m_names[pszName] = nId;
    }
    m_locations[nId].Bind(nType, p);
    m_nCounter++;
    return true;
}

bool CFormulaSymbols::Remove(const char* pszName)
{
    if (!pszName) return false;
    auto it = m_names.find(pszName);
    if (it == m_names.end()) return false;
    m_locations.erase(it->second);
    m_names.erase(it);
    m_nCounter++;
    return true;
}

int32_t CFormulaSymbols::Id(const char* pszName) const
{
    if (!pszName) return 0;
    auto it = m_names.find(pszName);
    return it == m_names.end() ? 0 : it->second;
}

const FormulaValue* CFormulaSymbols::Location(int32_t nId) const
{
    auto it = m_locations.find(nId);
    return it == m_locations.end() ? nullptr : &it->second;
}

bool CFormulaSymbols::Find(const char* pszName, int* pnType, void** ppAddress) const
{
    // An unknown name has id 0, which no location uses because ids start at 1.
    const FormulaValue* v = Location(Id(pszName));
    if (!v) return false;
    if (pnType) *pnType = v->Type();
    if (ppAddress) *ppAddress = v->Location();
    return true;
}

bool CFormulaSymbols::Value(const char* pszName, double* pdValue) const
{
    const FormulaValue* v = Location(Id(pszName));
    if (!v || !pdValue) return false;
    *pdValue = v->LoadDouble();
    return true;
}

void CFormulaSymbols::Clear()
{
    if (m_names.empty()) return;
    m_names.clear();
    m_locations.clear();
    // Every formula bound to the table recompiles (the counter moves), so no old id survives.
    m_nNextId = 1;
    m_nCounter++;
}

CFormulaSymbols& ProgramFormulaSymbols()
{
    static CFormulaSymbols s_Table;
    return s_Table;
}
