// Formula variable tables: names bound to the addresses of live values, one table per symbol
// (plain field names such as OPEN and LAST) and one program-wide (names joining a symbol and a
// field with a point, "IBM.LAST"), read by user formulas and studies. Every add and remove moves
// the change counter, so that the formulas bound to a table recompile at their next evaluation.
// Dependency rule: the C and C++ runtimes only.
#ifndef KD_CHARTS_FORMULASYMBOLS_H
#define KD_CHARTS_FORMULASYMBOLS_H

#include <stdint.h>

#include <map>
#include <string>

#include "charts/FormulaValue.h"

// Names of the formula tables compare without regard to case.
struct FormulaNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class CFormulaSymbols {
public:
    // A formula reference keeps 16 bits of an id.
    enum { kMaxId = 65535 };
    CFormulaSymbols() {}
    virtual ~CFormulaSymbols() {}

    // Each binds a name to a location; a null location removes the name. A name bound again keeps
    // its id and takes the new location. False when a new name would need an id past kMaxId.
    bool AddS8(const char* pszName, signed char* p) { return Bind(pszName, FormulaValue::kRefS8, p); }
    bool AddU32(const char* pszName, uint32_t* p) { return Bind(pszName, FormulaValue::kRefU32, p); }
    bool AddFloat(const char* pszName, float* p) { return Bind(pszName, FormulaValue::kRefFloat, p); }
    bool AddDouble(const char* pszName, double* p) { return Bind(pszName, FormulaValue::kRefDouble, p); }
    bool Bind(const char* pszName, int32_t nType, void* p);
    // False when the name is absent (the counter stays).
    bool Remove(const char* pszName);

    // The id of a name, 0 when it is not bound.
    int32_t Id(const char* pszName) const;
    // The location of an id; null when it has none.
    const FormulaValue* Location(int32_t nId) const;
    int32_t Counter() const { return m_nCounter; }

    // The bound address and value type of a name; false when it is not bound.
    bool Find(const char* pszName, int* pnType, void** ppAddress) const;
    // The current value of a name as a formula reads it; false when it is not bound.
    bool Value(const char* pszName, double* pdValue) const;
    int Count() const { return (int)m_names.size(); }
    void Clear();

private:
    int32_t m_nCounter = 0;
    std::map<std::string, int32_t, FormulaNameLess> m_names;
    std::map<int32_t, FormulaValue> m_locations;
    int32_t m_nNextId = 1;
};

// The program-wide table ("IBM.LAST"), alive for the whole run.
CFormulaSymbols& ProgramFormulaSymbols();

#endif
