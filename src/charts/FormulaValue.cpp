/*
 * Keeps a number, a text or the address of a live variable in one union, with m_nType telling
 * which member is valid. Texts are owned copies that Clear frees; addresses are borrowed, so the
 * variable must outlive the binding. The As methods read what the value itself holds, while the
 * Load methods and Store go through a bound address. Arith works on held numbers, so a reference
 * is loaded before it is calculated with.
 */
#include "charts/FormulaValue.h"

#include <stdlib.h>
#include <string.h>

// Must run before the type or the union is overwritten, or an owned text would leak.
void FormulaValue::Clear()
{
    if (m_nType == kText) free(m_u.psz);
    m_nType = kNone;
    m_u.n = 0;
}

void FormulaValue::Assign(const FormulaValue& o)
{
    // A text gets its own block, since two values sharing one would both free it. A copied
    // reference shares the address and so follows the same variable.
    if (o.m_nType == kText) {
        SetText(o.m_u.psz ? o.m_u.psz : "");
        return;
    }
    Clear();
    m_nType = o.m_nType;
    m_u = o.m_u;
}

void FormulaValue::SetInt64(int64_t n)
{
    Clear();
    m_nType = kInt;
    m_u.n = n;
}

void FormulaValue::SetText(const std::string& s)
{
    // When memory runs out the value becomes none; the old text is not kept.
    char* p = static_cast<char*>(malloc(s.size() + 1));
    if (!p) {
        Clear();
        return;
    }
    memcpy(p, s.c_str(), s.size() + 1);
    Clear();
    m_nType = kText;
    m_u.psz = p;
}

void FormulaValue::Bind(int32_t nType, void* pLocation)
{
    Clear();
    // The range test relies on the reference types being numbered from kRefFlag to kRefText
    // without other kinds between them.
    if (nType < kRefFlag || nType > kRefText || !pLocation) return;
    m_nType = nType;
    m_u.p = pLocation;
}

// A bound reference gives 0 here; LoadInt64 reads through it.
int64_t FormulaValue::AsInt64() const
{
    switch (m_nType) {
    case kInt: return m_u.n;
    case kDouble: {
        double d = m_u.d;
        // Truncation toward zero; values no integer holds (and not-a-number) read as 0.
        if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) return 0;
        return static_cast<int64_t>(d);
    }
    default: return 0;
    }
}

std::string FormulaValue::AsText() const
{
    if (m_nType == kText && m_u.psz) return m_u.psz;
    if (m_nType == kRefText && m_u.p) return static_cast<const char*>(m_u.p);
    return std::string();
}

namespace {
// Copying bytes lets the address be unaligned for T, which a cast pointer would not allow.
template <typename T> T Read(const void* p)
{
    T v;
    memcpy(&v, p, sizeof v);
    return v;
}
template <typename T> void Write(void* p, T v) { memcpy(p, &v, sizeof v); }

int64_t Truncate(double d)
{
    // Written as a negation so that not-a-number, which fails both comparisons, also takes this
    // branch; casting such a value is undefined.
    if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) return 0;
    return static_cast<int64_t>(d);
}
} // namespace

int64_t FormulaValue::LoadInt64() const
{
    const void* p = m_u.p;
    switch (m_nType) {
    case kRefFlag: return Read<uint8_t>(p) ? 1 : 0;
    case kRefS8: return Read<int8_t>(p);
    case kRefU8: return Read<uint8_t>(p);
    case kRefS16: return Read<int16_t>(p);
    case kRefU16: return Read<uint16_t>(p);
    case kRefS32: return Read<int32_t>(p);
    case kRefU32: return Read<uint32_t>(p);
    case kRefS64: return Read<int64_t>(p);
    case kRefFloat: return Truncate(Read<float>(p));
    case kRefDouble: return Truncate(Read<double>(p));
    default: return 0;
    }
}

// Floating types are read directly to keep the fraction: a bound 1.5 gives 1.5 here but 1 from
// LoadInt64. Integers of up to 32 bits fit a double exactly.
double FormulaValue::LoadDouble() const
{
    switch (m_nType) {
    case kRefFloat: return Read<float>(m_u.p);
    case kRefDouble: return Read<double>(m_u.p);
    case kRefS64: return static_cast<double>(Read<int64_t>(m_u.p));
    default: return static_cast<double>(LoadInt64());
    }
}

// Flags and integers become kInt, floating types kDouble. A text reference gives none; AsText
// reads it.
FormulaValue FormulaValue::Load() const
{
    FormulaValue v;
    if (m_nType >= kRefFlag && m_nType <= kRefS64)
        v.SetInt64(LoadInt64());
    else if (m_nType == kRefFloat || m_nType == kRefDouble)
        v.SetDouble(LoadDouble());
    else if (m_nType == kInt || m_nType == kDouble)
        v.SetInt64(0);
    return v;
}

void FormulaValue::Store(const FormulaValue& v)
{
    void* p = m_u.p;
    switch (m_nType) {
    // Both readings are tested because 0.5 truncates to 0 as an integer but must still set the
    // flag.
    case kRefFlag: Write<uint8_t>(p, v.AsInt64() != 0 || v.AsDouble() != 0.0 ? 1 : 0); break;
    case kRefS8: Write<int8_t>(p, static_cast<int8_t>(v.AsInt64())); break;
    // Narrowing keeps the low bits: 300 stores 44.
    case kRefU8: Write<uint8_t>(p, static_cast<uint8_t>(v.AsInt64())); break;
    case kRefS16: Write<int16_t>(p, static_cast<int16_t>(v.AsInt64())); break;
    case kRefU16: Write<uint16_t>(p, static_cast<uint16_t>(v.AsInt64())); break;
    case kRefS32: Write<int32_t>(p, static_cast<int32_t>(v.AsInt64())); break;
    case kRefU32: Write<uint32_t>(p, static_cast<uint32_t>(v.AsInt64())); break;
    case kRefS64: Write<int64_t>(p, v.AsInt64()); break;
    case kRefFloat: Write<float>(p, static_cast<float>(v.AsDouble())); break;
    case kRefDouble: Write<double>(p, v.AsDouble()); break;
    default: break;
    }
}

namespace {
enum Op { kMul, kDiv, kAdd, kSub };

// The left operand decides the kind of arithmetic. With an integer on the left the right side is
// truncated first, so 5 + 2.9 gives 7. A text or reference on the left gives none.
FormulaValue Arith(const FormulaValue& a, const FormulaValue& b, Op op)
{
    FormulaValue r;
    if (a.IsNone() || b.IsNone()) return r;
    if (a.Type() == FormulaValue::kInt) {
        // Two's-complement wrap on overflow, as the integer arithmetic of the machine does.
        uint64_t x = static_cast<uint64_t>(a.AsInt64());
        int64_t ny = b.Type() == FormulaValue::kInt ? b.AsInt64() : Truncate(b.AsDouble());
        uint64_t y = static_cast<uint64_t>(ny);
        switch (op) {
        case kMul: r.SetInt64(static_cast<int64_t>(x * y)); break;
        case kAdd: r.SetInt64(static_cast<int64_t>(x + y)); break;
        case kSub: r.SetInt64(static_cast<int64_t>(x - y)); break;
        case kDiv: {
            int64_t nx = a.AsInt64();
            // Both cases have no 64-bit quotient and would be undefined in C++, so the result
            // stays none.
            if (ny == 0 || (ny == -1 && nx == INT64_MIN)) break;
            r.SetInt64(nx / ny);
            break;
        }
        }
    } else if (a.Type() == FormulaValue::kDouble) {
        double x = a.AsDouble(), y = b.AsDouble();
        switch (op) {
        case kMul: r.SetDouble(x * y); break;
        // Unlike the integer case, dividing by zero here gives an infinity or not-a-number, not
        // none.
        case kDiv: r.SetDouble(x / y); break;
        case kAdd: r.SetDouble(x + y); break;
        case kSub: r.SetDouble(x - y); break;
        }
    }
    return r;
}
} // namespace

FormulaValue FormulaValue::Multiply(const FormulaValue& a, const FormulaValue& b) { return Arith(a, b, kMul); }
FormulaValue FormulaValue::Divide(const FormulaValue& a, const FormulaValue& b) { return Arith(a, b, kDiv); }
FormulaValue FormulaValue::Add(const FormulaValue& a, const FormulaValue& b) { return Arith(a, b, kAdd); }
FormulaValue FormulaValue::Subtract(const FormulaValue& a, const FormulaValue& b) { return Arith(a, b, kSub); }
