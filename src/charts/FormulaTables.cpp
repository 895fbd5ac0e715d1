// The function table, the user formula table with "Formula.txt", the program's instances and the
// math functions.
#include <math.h>
#include <stdio.h>

#include "charts/Formula.h"
#include "toolkit/FileReplace.h"

// Every registration takes a fresh id. A name added again points to the new id, while the old id
// keeps its callback, so formulas compiled with it still find a function.
bool CFormulaFunctions::AddFunction(const char* pszName, FormulaFunction pfn, double (*pfnPlain)(double))
{
    if (!pszName) return false;
    if (m_nNextId > CFormulaSymbols::kMaxId) return false;
    int32_t nId = m_nNextId++;
    m_names[pszName] = nId;
    m_callbacks[nId] = pfn;
    if (pfnPlain) m_plain[nId] = pfnPlain;
    m_nCounter++;
    return true;
}

// Null also for a function registered without a plain form, so it does not mean that the id is
// unknown; Callback tells that.
FormulaPlainFunction CFormulaFunctions::PlainCallback(int32_t nId) const
{
    auto it = m_plain.find(nId);
    return it == m_plain.end() ? nullptr : it->second;
}

int32_t CFormulaFunctions::Id(const char* pszName) const
{
    if (!pszName) return 0;
    auto it = m_names.find(pszName);
    return it == m_names.end() ? 0 : it->second;
}

FormulaFunction CFormulaFunctions::Callback(int32_t nId) const
{
    auto it = m_callbacks.find(nId);
    return it == m_callbacks.end() ? nullptr : it->second;
}

// emplace leaves an existing entry alone, so the old one must go first. The arguments must not
// refer into the entry being replaced, since erase destroys it.
void UserFormulaTable::Set(const std::string& name, const std::string& text)
{
    m_formulas.erase(name);
    m_formulas.emplace(name, text);
    m_nCounter++;
}

bool UserFormulaTable::Remove(const std::string& name)
{
    if (!m_formulas.erase(name)) return false;
    m_nCounter++;
    return true;
}

// Moves this table's own counter rather than copying the other's, which could repeat a value that
// a bound formula has already seen.
void UserFormulaTable::Assign(const UserFormulaTable& o)
{
    if (&o == this) return;
    m_formulas = o.m_formulas;
    m_nCounter++;
}

const std::string* UserFormulaTable::Find(const std::string& name) const
{
    auto it = m_formulas.find(name);
    return it == m_formulas.end() ? nullptr : &it->second;
}

namespace {
// The line as fgets reads it into a buffer of cch characters; false at the end of the file.
bool ReadLine(FILE* f, std::vector<char>& buf, std::string& out)
{
    if (!fgets(buf.data(), (int)buf.size(), f)) return false;
    out = buf.data();
    // The last character is taken to be the line feed, as the file is written; a last line
    // without one loses its last character.
    if (!out.empty()) out.erase(out.size() - 1);
    return true;
}
} // namespace

// The table is emptied before the file is opened, so a missing file leaves it empty. A pair is
// stored only when both its lines were read, and the later of two equal names wins.
void UserFormulaTable::LoadFormulas(const char* pszFile)
{
    m_formulas.clear();
    m_nCounter++;
    FILE* f = pszFile ? fopen(pszFile, "rb") : nullptr;
    if (!f) return;
    // fgets keeps one byte for the terminator and the line feed takes another: 63 bytes hold a
    // name of 61 characters, and 16383 a text of 16381.
    std::vector<char> name(63), text(16383);
    std::string n, t;
    while (ReadLine(f, name, n) && ReadLine(f, text, t)) Set(n, t);
    fclose(f);
}

bool UserFormulaTable::SaveFormulas(const char* pszFile) const
{
    if (!pszFile) return false;
    // Binary mode here and in LoadFormulas keeps the line end a single character, which is all
    // that ReadLine removes.
    return WriteFileReplacing(pszFile, "wb", [this](FILE* f) {
        // Lines alternate between name and text, so a line feed inside either would shift every
        // pair after it.
        for (const auto& e : m_formulas)
            if (fprintf(f, "%s\n%s\n", e.first.c_str(), e.second.c_str()) < 0) return false;
        return true;
    });
}

// A static inside the function is built at the first call, so other static objects can use the
// table during their own construction.
CFormulaFunctions& ProgramFormulaFunctions()
{
    static CFormulaFunctions s_Table;
    return s_Table;
}

UserFormulaTable& ProgramUserFormulas()
{
    static UserFormulaTable s_Table;
    return s_Table;
}

// ---- math functions ----

namespace {
// A wrong number of arguments gives 0.0 rather than an error.
template <double (*F)(double)> double One(FormulaCall& c) { return c.ArgCount() == 1 ? F(c.ArgDouble(0)) : 0.0; }
template <double (*F)(double, double)> double Two(FormulaCall& c)
{
    return c.ArgCount() == 2 ? F(c.ArgDouble(0), c.ArgDouble(1)) : 0.0;
}

// The library names can be overloaded for other number types; these wrappers give the templates
// exactly one function of double to name.
double Abs(double x) { return fabs(x); }
double Acos(double x) { return acos(x); }
double Asin(double x) { return asin(x); }
double Atan(double x) { return atan(x); }
// The first argument is y: ATAN2(1, 0) is about 1.5708.
double Atan2(double y, double x) { return atan2(y, x); }
double Ceil(double x) { return ceil(x); }
double Cos(double x) { return cos(x); }
double Cosh(double x) { return cosh(x); }
double Exp(double x) { return exp(x); }
double Floor(double x) { return floor(x); }
double Log(double x) { return log(x); }
double Log10(double x) { return log10(x); }
double Pow(double x, double y) { return pow(x, y); }
double Sin(double x) { return sin(x); }
double Sinh(double x) { return sinh(x); }
double Sqrt(double x) { return sqrt(x); }
double Tan(double x) { return tan(x); }
double Tanh(double x) { return tanh(x); }

// A function of one number: its call, and the plain function a call of one argument is.
template <double (*F)(double)> bool AddOne(CFormulaFunctions& t, const char* pszName)
{
    // Both forms come from the same F, so a call gives the same number by either route.
    return t.AddFunction(pszName, One<F>, F);
}

double Sum(FormulaCall& c)
{
    double d = 0.0;
    for (int i = 0; i < c.ArgCount(); i++) d += c.ArgDouble(i);
    return d;
}
// The check avoids dividing by zero; AVG(2, 4, 9) is 15 / 3 = 5.
double Avg(FormulaCall& c) { return c.ArgCount() > 0 ? Sum(c) / c.ArgCount() : 0.0; }
double Max(FormulaCall& c)
{
    if (c.ArgCount() < 1) return 0.0;
    // Starts from the first argument, not from 0, so MAX(-3, -7) gives -3.
    double d = c.ArgDouble(0);
    for (int i = 1; i < c.ArgCount(); i++) {
        double x = c.ArgDouble(i);
        if (!(x < d)) d = x;
    }
    return d;
}
double Min(FormulaCall& c)
{
    if (c.ArgCount() < 1) return 0.0;
    double d = c.ArgDouble(0);
    for (int i = 1; i < c.ArgCount(); i++) {
        double x = c.ArgDouble(i);
        if (!(x > d)) d = x;
    }
    return d;
}
} // namespace

bool RegisterMathFunctions(CFormulaFunctions& t)
{
    // In this order: the ids are part of what a compiled formula names.
    AddOne<Abs>(t, "ABS");
    AddOne<Acos>(t, "ACOS");
    AddOne<Asin>(t, "ASIN");
    AddOne<Atan>(t, "ATAN");
    // Functions of two or of any number of arguments are added without a plain form, so
    // PlainCallback gives null for them.
    t.AddFunction("ATAN2", Two<Atan2>);
    t.AddFunction("AVG", Avg);
    AddOne<Asin>(t, "ASIN");
    AddOne<Ceil>(t, "CEIL");
    AddOne<Cos>(t, "COS");
    AddOne<Cosh>(t, "COSH");
    AddOne<Exp>(t, "EXP");
    AddOne<Floor>(t, "FLOOR");
    AddOne<Log>(t, "LOG");
    AddOne<Log10>(t, "LOG10");
    t.AddFunction("MAX", Max);
    t.AddFunction("MIN", Min);
    t.AddFunction("POW", Two<Pow>);
    AddOne<Sin>(t, "SIN");
    AddOne<Sinh>(t, "SINH");
    AddOne<Sqrt>(t, "SQRT");
    t.AddFunction("SUM", Sum);
    AddOne<Tan>(t, "TAN");
    AddOne<Tanh>(t, "TANH");
    return true;
}
