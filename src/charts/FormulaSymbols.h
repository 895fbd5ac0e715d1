// Formula variable tables: names bound to the addresses of live values, one table per symbol
// and one program-wide, read by user formulas and studies.
// Temporary: the least of the formula language's symbol table that the feed's bindings need
// (bind and look up); the formula issue replaces it with the language's own table.
// Dependency rule: the C and C++ runtimes only.
#ifndef KD_CHARTS_FORMULASYMBOLS_H
#define KD_CHARTS_FORMULASYMBOLS_H

#include <stdint.h>

#include <map>
#include <string>

class CFormulaSymbols {
public:
    enum Type { kFloat = 1, kDouble = 2, kS8 = 3, kU32 = 4 };
    CFormulaSymbols() {}
    virtual ~CFormulaSymbols() {}
    // Each binds a name (a name bound again takes the new address) and returns true.
    bool AddFloat(const char* pszName, float* p) { return Add(pszName, kFloat, p); }
    bool AddDouble(const char* pszName, double* p) { return Add(pszName, kDouble, p); }
    bool AddS8(const char* pszName, signed char* p) { return Add(pszName, kS8, p); }
    bool AddU32(const char* pszName, uint32_t* p) { return Add(pszName, kU32, p); }
    // The bound address and type of a name; false when it is not bound.
    bool Find(const char* pszName, int* pnType, void** ppAddress) const;
    // The current value of a name as a formula reads it; false when it is not bound.
    bool Value(const char* pszName, double* pdValue) const;
    int Count() const { return (int)m_vars.size(); }
    void Clear() { m_vars.clear(); }

private:
    struct Var {
        int nType;
        void* pAddress;
    };
    bool Add(const char* pszName, int nType, void* p);
    std::map<std::string, Var> m_vars;
};

// The program-wide table ("IBM.LAST"), alive for the whole run.
CFormulaSymbols& ProgramFormulaSymbols();

#endif
