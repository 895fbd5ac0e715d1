// The value a formula slot holds: none, an integer, a double or an owned text; or a reference to a
// typed location in someone else's memory (a quote-record field bound by address), read and
// written only through Load, LoadInt64, LoadDouble and Store.
// Dependency rule: the C and C++ runtimes only.
#ifndef KD_CHARTS_FORMULAVALUE_H
#define KD_CHARTS_FORMULAVALUE_H

#include <stdint.h>

#include <string>

class FormulaValue {
public:
    enum Type {
        kNone = 0, kInt = 1, kDouble = 2, kText = 3,
        kRefFlag = 4, kRefS8 = 5, kRefU8 = 6, kRefS16 = 7, kRefU16 = 8, kRefS32 = 9, kRefU32 = 10,
        kRefS64 = 11, kRefFloat = 12, kRefDouble = 13, kRefText = 15
    };

    FormulaValue() {}
    FormulaValue(const FormulaValue& o) { Assign(o); }
    FormulaValue& operator=(const FormulaValue& o)
    {
        if (this != &o) Assign(o);
        return *this;
    }
    ~FormulaValue() { Clear(); }

    int32_t Type() const { return m_nType; }
    bool IsNone() const { return m_nType == kNone; }

    void Clear();
    void Assign(const FormulaValue& o);
    void SetDouble(double d)
    {
        if (m_nType == kText) Clear();
        m_nType = kDouble;
        m_u.d = d;
    }
    void SetInt64(int64_t n);
    void SetText(const std::string& s);
    // A reference of type 4 to 15 to a location (kRefText: a NUL-ended character buffer).
    void Bind(int32_t nType, void* pLocation);
    void* Location() const { return m_nType >= kRefFlag ? m_u.p : nullptr; }

    int64_t AsInt64() const;
    double AsDouble() const
    {
        return m_nType == kDouble ? m_u.d : m_nType == kInt ? static_cast<double>(m_u.n) : 0.0;
    }
    std::string AsText() const;

    // Reads of a referenced location by its width and signedness; other types give 0.
    int64_t LoadInt64() const;
    double LoadDouble() const;
    // The held value a MOVI makes of this location: an integer for 4 to 11, a double for 12 and
    // 13, the integer 0 for a held integer or double, none for anything else.
    FormulaValue Load() const;
    // Writes a held value into the referenced location, cut to its width.
    void Store(const FormulaValue& v);

    // Arithmetic: the left operand's type decides the result; none on either side, or a text on
    // the left, gives none. An integer divided by an integer that truncates to 0 (or the one
    // quotient that overflows) gives none.
    static FormulaValue Multiply(const FormulaValue& a, const FormulaValue& b);
    static FormulaValue Divide(const FormulaValue& a, const FormulaValue& b);
    static FormulaValue Add(const FormulaValue& a, const FormulaValue& b);
    static FormulaValue Subtract(const FormulaValue& a, const FormulaValue& b);

private:
    int32_t m_nType = kNone;
    union {
        int64_t n;
        double d;
        char* psz;
        void* p;
    } m_u = {0};
};

#endif
