// The formula language: one-line expressions over numbers, quoted texts, quote fields bound by
// address, math and study functions and named user formulas. A CFormula compiles its text into a
// flat list of register-style instructions over numbered value slots (no parse tree) and
// evaluates that list; it recompiles only when its text or a bound table has changed.
// Dependency rule: the C and C++ runtimes and the toolkit's file replacement only; never window
// headers, so the engine's tests link it alone.
#ifndef KD_CHARTS_FORMULA_H
#define KD_CHARTS_FORMULA_H

#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "charts/FormulaSymbols.h"
#include "charts/FormulaValue.h"

// Slot numbers of a formula's own store, and the bits of a slot reference.
enum : uint32_t {
    FORMULA_ARG_SLOT = 16688,      // + n: argument n of a called user formula
    FORMULA_CONST_SLOT = 17456,    // upward: constants, renumbered at every compile
    FORMULA_TEMP_SLOT = 20528,     // upward: the destinations of reductions
    FORMULA_RESULT_SLOT = 21040,   // the formula's value
    FORMULA_REF_INDIRECT = 1u << 28,
    FORMULA_REF_SYMBOL = 1u << 29, // bits 16-23: the symbol table index
    FORMULA_REF_FUNCTION = 1u << 30,
    FORMULA_REF_USER = 1u << 31,
};

// Up to four ASCII letters of a mnemonic, the first in the low byte.
constexpr int32_t FormulaOpcode(const char* s)
{
    return (int32_t)((uint32_t)(unsigned char)s[0] |
                     (s[0] && s[1] ? (uint32_t)(unsigned char)s[1] << 8 : 0) |
                     (s[0] && s[1] && s[2] ? (uint32_t)(unsigned char)s[2] << 16 : 0) |
                     (s[0] && s[1] && s[2] && s[3] ? (uint32_t)(unsigned char)s[3] << 24 : 0));
}

// The instruction set.
namespace FormulaOps {
constexpr int32_t kMOV = FormulaOpcode("MOV"), kMOVI = FormulaOpcode("MOVI"), kMOD = FormulaOpcode("MOD"),
                  kMUL = FormulaOpcode("MUL"), kDIV = FormulaOpcode("DIV"), kADD = FormulaOpcode("ADD"),
                  kSUB = FormulaOpcode("SUB"), kRSGN = FormulaOpcode("RSGN"), kLESS = FormulaOpcode("LESS"),
                  kLESQ = FormulaOpcode("LESQ"), kGRTR = FormulaOpcode("GRTR"), kGRTQ = FormulaOpcode("GRTQ"),
                  kEQ = FormulaOpcode("EQ"), kNEQ = FormulaOpcode("NEQ"), kAND = FormulaOpcode("AND"),
                  kOR = FormulaOpcode("OR"), kTEST = FormulaOpcode("TEST"), kCALL = FormulaOpcode("CALL");
}

struct FormulaError {
    int32_t nCode = 0;
    int32_t nPosition = 0;
    std::string text;
};
// Sets the code, the position and the code's text.
void FormulaErrorText(FormulaError& e, int32_t nCode, int32_t nPosition);

struct FormulaToken {
    std::string text;   // "&" and a 32-bit little-endian slot reference, or an operator
    int32_t nPosition = 0;
};

struct FormulaInstruction {
    int32_t nPosition = 0;
    std::vector<int32_t> ops;  // [opcode, destination, sources...]
};

class FormulaEvalContext;
class CFormula;
class CFormulaFunctions;
class UserFormulaTable;

// What a function callback receives: the caller's error record, the context and its CALL.
struct FormulaStep;
struct FormulaCall {
    FormulaError* pError;
    FormulaEvalContext* pContext;
    const FormulaInstruction& ins;  // [CALL, name reference, destination, arguments...]
    FormulaStep* pStep = nullptr;   // the evaluator's step of it, whose arguments it reads
    int ArgCount() const { return (int)ins.ops.size() - 3; }
    uint32_t Arg(int i) const { return (uint32_t)ins.ops[(size_t)(3 + i)]; }
    double ArgDouble(int i) const;
    int64_t ArgInt(int i) const;
    std::string ArgText(int i) const;
};
typedef double (*FormulaFunction)(FormulaCall& call);
// A function whose call of one argument is this function of the argument's number.
typedef double (*FormulaPlainFunction)(double);

// One instruction as the evaluator runs it: its operands in a flat array and the values they
// designate, found at their first read and kept (an indirect reference is followed every time).
struct FormulaStep {
    enum { kMaxOperands = 6 };
    int32_t nOp = 0;
    uint32_t nIndex = 0;         // its instruction
    int32_t nOperands = 0;       // the instruction's, without the opcode (may pass kMaxOperands)
    uint32_t auRef[kMaxOperands] = {};
    const FormulaValue* apValue[kMaxOperands] = {};
    FormulaValue* pDest = nullptr;
    int32_t nKind = 0;           // the opcode as the evaluator's switch reads it
    FormulaFunction pfn = nullptr;   // a function's call: its callback, once found
    CFormula* pSub = nullptr;        // a user formula's call: its formula, once found
    FormulaValue* apArg[kMaxOperands] = {};  // and the slots of its arguments there
};

// The steps compiled once more for values held in registers (FormulaEvaluator.cpp).
struct FormulaPlan;

class FormulaEvalContext {
public:
    int32_t nDepth = 1;
    int32_t nLimit = 16;
    std::map<uint16_t, FormulaValue> slots;
    const CFormulaFunctions* pFunctions = nullptr;
    const CFormulaSymbols* pSymbols[2] = {nullptr, nullptr};
    std::vector<FormulaInstruction> instructions;
    UserFormulaTable* pUserFormulas = nullptr;
    std::map<std::string, std::unique_ptr<CFormula>, FormulaNameLess> subFormulas;
    // The instructions as they run, made again when the list or a bound table changed.
    std::vector<FormulaStep> steps;
    int32_t nStepsCompile = -1;
    int32_t nStepsBuilt = 0;
    const CFormulaFunctions* pStepsFunctions = nullptr;
    int32_t nStepsFunctionVersion = 0;
    FormulaValue* pResult = nullptr;  // the result slot, once found
    // The steps over registers, made after an evaluation of the steps has succeeded (null when
    // the steps hold something only they run).
    std::unique_ptr<FormulaPlan> plan;
    bool bPlanTried = false;
    // After the plan's run the slots it writes are not yet written: the values are in its
    // registers (the result's at pPendingResult) until SyncSlots writes them.
    mutable bool bPending = false;
    mutable const double* pPendingResult = nullptr;
    void SyncSlots() const;

    int32_t anStepsSymbolVersion[2] = {0, 0};
    const CFormulaSymbols* apStepsSymbols[2] = {nullptr, nullptr};

    FormulaEvalContext();
    ~FormulaEvalContext();
    // The value a reference designates: a bound table's entry (a fixed none when it is missing),
    // or an own slot, created when missing; an indirect one is followed.
    const FormulaValue& Slot(uint32_t uRef);
    FormulaValue& OwnSlot(uint32_t uRef) { return slots[(uint16_t)(uRef & 0xFFFF)]; }
    int64_t ArgInt(uint32_t uRef);
    double ArgDouble(uint32_t uRef);
    std::string ArgText(uint32_t uRef);
    void SetDouble(uint32_t uSlot, double d) { OwnSlot(uSlot).SetDouble(d); }
    void SetText(uint32_t uSlot, const std::string& s) { OwnSlot(uSlot).SetText(s); }
    void AppendInstruction(const FormulaInstruction& ins) { instructions.push_back(ins); }
    // Builds one from up to four operands, stopping at the first zero one.
    void AppendInstruction(int32_t nPosition, int32_t nOpcode, int32_t a, int32_t b = 0, int32_t c = 0,
                           int32_t d = 0);
    // Removes the instructions and the cached sub-formulas.
    void Clear();
    // After slots were removed or replaced: nothing found in them is kept.
    void SlotsChanged();
};

class CFormula {
public:
    CFormula();
    CFormula(const CFormula& o);
    CFormula& operator=(const CFormula& o)
    {
        if (this != &o) CopyFrom(o);
        return *this;
    }
    virtual ~CFormula();
    void CopyFrom(const CFormula& o);

    void SetText(const char* pszText);
    void SetTextBuffer(const std::string& text);
    const std::string& Text() const { return m_text; }
    void SetFunctionTable(const CFormulaFunctions* p);
    void SetFormulaTable(UserFormulaTable* p);
    void SetSymbolTable0(const CFormulaSymbols* p) { SetSymbolTable(0, p); }
    void SetSymbolTable1(const CFormulaSymbols* p) { SetSymbolTable(1, p); }
    void SetLocal(const char* pszName, double dValue, uint16_t uSlot);
    void SetDepth(int32_t n) { m_context.nDepth = n; }
    void SetMaxDepth(int32_t n) { m_context.nLimit = n; }

    bool Compile(FormulaError& e);
    bool Evaluate(FormulaError& e);
    double GetResult(uint32_t uRef = FORMULA_RESULT_SLOT)
    {
        if (m_context.pPendingResult && uRef == FORMULA_RESULT_SLOT) return *m_context.pPendingResult;
        m_context.SyncSlots();
        if (uRef != FORMULA_RESULT_SLOT) return m_context.Slot(uRef).AsDouble();
        if (!m_context.pResult) m_context.pResult = &m_context.OwnSlot(uRef);
        return m_context.pResult->AsDouble();
    }

    const FormulaError& OwnError() const { return m_error; }
    const FormulaEvalContext& Context() const
    {
        m_context.SyncSlots();
        return m_context;
    }
    // How many compiles this formula has made (the benchmark and the tests watch it).
    int32_t CompileCount() const { return m_nCompiles; }

private:
    friend class FormulaCompiler;
    friend struct FormulaEvaluator;
    friend bool FormulaEvaluate(CFormula& owner, FormulaError& e);
    void SetSymbolTable(int i, const CFormulaSymbols* p);
    bool NeedsCompile() const;

    std::map<std::string, uint16_t, FormulaNameLess> m_locals;
    int32_t m_nDestOperand = 1;
    int32_t m_nTextVersion = 0;
    // How many of the argN names a caller has given this formula as locals (arg0 .. arg n-1).
    int32_t m_nArgNames = 0;
    int32_t m_nSeenUserVersion = 0;
    int32_t m_nSeenFunctionVersion = 0;
    int32_t m_nSeenSymbolVersion[2] = {0, 0};
    int32_t m_nCompiledTextVersion = 0;
    std::string m_text;
    FormulaError m_error;
    FormulaEvalContext m_context;
    const CFormulaSymbols* m_pSymbols[2] = {nullptr, nullptr};
    const CFormulaFunctions* m_pFunctions = nullptr;
    UserFormulaTable* m_pUserFormulas = nullptr;
    uint32_t m_uNextTemp = FORMULA_TEMP_SLOT;
    uint32_t m_uNextConst = FORMULA_CONST_SLOT;
    int32_t m_nCompiles = 0;
};

// Runs the owner's instructions; false on a failed call.
bool FormulaEvaluate(CFormula& owner, FormulaError& e);

class CFormulaFunctions {
public:
    CFormulaFunctions() {}
    virtual ~CFormulaFunctions() {}
    // The name receives the next id (a name registered again is re-pointed); false when the ids
    // would pass what a 16-bit reference names.
    // pfnPlain: what a call of one argument computes, when it is only a function of its number.
    bool AddFunction(const char* pszName, FormulaFunction pfn, FormulaPlainFunction pfnPlain = nullptr);
    int32_t Id(const char* pszName) const;
    FormulaFunction Callback(int32_t nId) const;
    FormulaPlainFunction PlainCallback(int32_t nId) const;
    int32_t Counter() const { return m_nCounter; }
    int Count() const { return (int)m_names.size(); }

private:
    int32_t m_nCounter = 0;
    std::map<std::string, int32_t, FormulaNameLess> m_names;
    std::map<int32_t, FormulaFunction> m_callbacks;
    std::map<int32_t, FormulaPlainFunction> m_plain;
    int32_t m_nNextId = 1;
};

class UserFormulaTable {
public:
    typedef std::map<std::string, std::string, FormulaNameLess> Map;
    UserFormulaTable() {}
    virtual ~UserFormulaTable() {}
    // Adds or replaces (names compare without case; a replaced name takes the new spelling).
    void Set(const std::string& name, const std::string& text);
    bool Remove(const std::string& name);
    void Assign(const UserFormulaTable& o);
    // The text of a name; null when absent.
    const std::string* Find(const std::string& name) const;
    const Map& Formulas() const { return m_formulas; }
    int32_t Counter() const { return m_nCounter; }
    // "Formula.txt": a name line and a text line per formula, in the table's order.
    void LoadFormulas(const char* pszFile);
    bool SaveFormulas(const char* pszFile) const;

private:
    Map m_formulas;
    int32_t m_nCounter = 0;
};

// The program's tables, alive for the whole run.
CFormulaFunctions& ProgramFormulaFunctions();
UserFormulaTable& ProgramUserFormulas();

// Registers the math functions (ABS … TANH) into a table.
bool RegisterMathFunctions(CFormulaFunctions& table);

#endif
