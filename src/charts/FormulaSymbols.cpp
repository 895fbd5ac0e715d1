#include "charts/FormulaSymbols.h"

#include <string.h>

bool CFormulaSymbols::Add(const char* pszName, int nType, void* p)
{
    if (!pszName || !p) return true;
    m_vars[pszName] = Var{nType, p};
    return true;
}

bool CFormulaSymbols::Find(const char* pszName, int* pnType, void** ppAddress) const
{
    if (!pszName) return false;
    auto it = m_vars.find(pszName);
    if (it == m_vars.end()) return false;
    if (pnType) *pnType = it->second.nType;
    if (ppAddress) *ppAddress = it->second.pAddress;
    return true;
}

bool CFormulaSymbols::Value(const char* pszName, double* pdValue) const
{
    int nType;
    void* p;
    if (!Find(pszName, &nType, &p) || !pdValue) return false;
    switch (nType) {
    case kFloat: { float f; memcpy(&f, p, 4); *pdValue = f; break; }
    case kDouble: { double d; memcpy(&d, p, 8); *pdValue = d; break; }
    case kS8: *pdValue = *(const signed char*)p; break;
    case kU32: { uint32_t u; memcpy(&u, p, 4); *pdValue = u; break; }
    default: return false;
    }
    return true;
}

CFormulaSymbols& ProgramFormulaSymbols()
{
    static CFormulaSymbols s_Table;
    return s_Table;
}
