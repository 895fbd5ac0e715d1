// The formula evaluator: the evaluation context's slots and instructions, the execution of every
// instruction, and calls of registered functions and of named user formulas (a nested CFormula
// per name, cached, with its arguments bound as arg0, arg1 ...).
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <iterator>

#include "charts/Formula.h"

namespace {
using namespace FormulaOps;
const double kEpsilon = 0.00001;
// An indirect reference that names itself (or a longer cycle) must not hang the evaluation.
const int kMaxIndirections = 16;
const FormulaValue kNoValue;
} // namespace

FormulaEvalContext::FormulaEvalContext() {}
FormulaEvalContext::~FormulaEvalContext() { Clear(); }

void FormulaEvalContext::SlotsChanged()
{
    SyncSlots();
    steps.clear();
    nStepsCompile = -1;
    pResult = nullptr;
    plan.reset();
    bPlanTried = false;
}

void FormulaEvalContext::Clear()
{
    instructions.clear();
    subFormulas.clear();
    SlotsChanged();
}

void FormulaEvalContext::AppendInstruction(int32_t nPosition, int32_t nOpcode, int32_t a, int32_t b, int32_t c,
                                           int32_t d)
{
    FormulaInstruction ins;
    ins.nPosition = nPosition;
    ins.ops.push_back(nOpcode);
    for (int32_t v : {a, b, c, d}) {
        if (!v) break;
        ins.ops.push_back(v);
    }
    instructions.push_back(ins);
}

const FormulaValue& FormulaEvalContext::Slot(uint32_t uRef)
{
    for (int n = 0;; n++) {
        const FormulaValue* v;
        if (uRef & FORMULA_REF_SYMBOL) {
            uint32_t k = (uRef >> 16) & 0xFF;
            const CFormulaSymbols* t = k < 2 ? pSymbols[k] : nullptr;
            v = t ? t->Location((int32_t)(uRef & 0xFFFF)) : nullptr;
            if (!v) v = &kNoValue;
        } else {
            v = &OwnSlot(uRef);
        }
        if (!(uRef & FORMULA_REF_INDIRECT) || n >= kMaxIndirections) return *v;
        uRef = (uint32_t)v->AsInt64();
    }
}

int64_t FormulaEvalContext::ArgInt(uint32_t uRef)
{
    return uRef & FORMULA_REF_SYMBOL ? Slot(uRef).LoadInt64() : Slot(uRef).AsInt64();
}

double FormulaEvalContext::ArgDouble(uint32_t uRef)
{
    return uRef & FORMULA_REF_SYMBOL ? Slot(uRef).LoadDouble() : Slot(uRef).AsDouble();
}

std::string FormulaEvalContext::ArgText(uint32_t uRef) { return Slot(uRef).AsText(); }

int64_t FormulaCall::ArgInt(int i) const { return pContext->ArgInt(Arg(i)); }
std::string FormulaCall::ArgText(int i) const { return pContext->ArgText(Arg(i)); }

// ---- CFormula ----

CFormula::CFormula() {}

CFormula::CFormula(const CFormula& o) { CopyFrom(o); }

CFormula::~CFormula() {}

void CFormula::CopyFrom(const CFormula& o)
{
    if (this == &o) return;
    o.m_context.SyncSlots();
    m_text = o.m_text;
    m_pFunctions = o.m_pFunctions;
    m_pUserFormulas = o.m_pUserFormulas;
    m_pSymbols[0] = o.m_pSymbols[0];
    m_pSymbols[1] = o.m_pSymbols[1];
    m_locals = o.m_locals;
    m_nArgNames = o.m_nArgNames;
    m_context.Clear();
    m_context.nDepth = o.m_context.nDepth;
    m_context.nLimit = o.m_context.nLimit;
    m_context.slots = o.m_context.slots;
    m_context.SlotsChanged();
    m_context.pFunctions = o.m_context.pFunctions;
    m_context.pSymbols[0] = o.m_context.pSymbols[0];
    m_context.pSymbols[1] = o.m_context.pSymbols[1];
    m_context.pUserFormulas = o.m_context.pUserFormulas;
    m_nTextVersion++;
}

void CFormula::SetText(const char* pszText) { SetTextBuffer(pszText ? pszText : ""); }

void CFormula::SetTextBuffer(const std::string& text)
{
    FormulaErrorText(m_error, 0, 0);
    if (text != m_text) {
        m_text = text;
        m_nTextVersion++;
    }
}

void CFormula::SetFunctionTable(const CFormulaFunctions* p)
{
    if (p == m_pFunctions) return;
    m_pFunctions = p;
    m_context.pFunctions = p;
}

void CFormula::SetFormulaTable(UserFormulaTable* p)
{
    if (p == m_pUserFormulas) return;
    m_pUserFormulas = p;
    m_context.pUserFormulas = p;
}

void CFormula::SetSymbolTable(int i, const CFormulaSymbols* p)
{
    if (p == m_pSymbols[i]) return;
    m_context.pSymbols[i] = nullptr;
    m_context.Clear();
    m_nSeenSymbolVersion[i] = 0;
    m_pSymbols[i] = p;
    m_context.pSymbols[i] = p;
}

void CFormula::SetLocal(const char* pszName, double dValue, uint16_t uSlot)
{
    m_context.SyncSlots();
    m_context.SetDouble(uSlot, dValue);
    if (pszName) m_locals[pszName] = uSlot;
}

bool CFormula::NeedsCompile() const
{
    if (m_context.instructions.empty() || m_nTextVersion != m_nCompiledTextVersion) return true;
    if ((m_pUserFormulas ? m_pUserFormulas->Counter() : 0) != m_nSeenUserVersion) return true;
    if ((m_pFunctions ? m_pFunctions->Counter() : 0) != m_nSeenFunctionVersion) return true;
    for (int i = 0; i < 2; i++)
        if ((m_pSymbols[i] ? m_pSymbols[i]->Counter() : 0) != m_nSeenSymbolVersion[i]) return true;
    return false;
}

bool CFormula::Evaluate(FormulaError& e)
{
    if (m_text.empty()) {
        FormulaErrorText(m_error, 1, 0);
        FormulaErrorText(e, 1, 0);
        return false;
    }
    if (NeedsCompile() && !Compile(e)) {
        m_context.SetDouble(FORMULA_RESULT_SLOT, 0.0);
        return false;
    }
    return FormulaEvaluate(*this, e);
}

// ---- execution ----

namespace {
bool CallFailed(FormulaError& e, int32_t nCode, const FormulaInstruction& ins)
{
    FormulaErrorText(e, nCode, ins.nPosition);
    return false;
}
} // namespace

namespace {
bool IsDirect(uint32_t uRef) { return !(uRef & FORMULA_REF_INDIRECT); }

enum Kind {
    kOther, kCall, kMove, kMoveIn, kNegate, kTest, kAdd, kSub, kMul, kDiv, kMod, kEq, kNeq, kLess, kLesq, kGrtr, kGrtq,
    kAnd, kOr
};
int32_t KindOf(int32_t op)
{
    static const struct {
        int32_t op;
        Kind kind;
    } kKinds[] = {{kCALL, kCall}, {kMOV, kMove}, {kMOVI, kMoveIn}, {kRSGN, kNegate}, {kTEST, kTest}, {kADD, kAdd},
                  {kSUB, kSub},   {kMUL, kMul},  {kDIV, kDiv},     {kMOD, kMod},    {kEQ, kEq},     {kNEQ, kNeq},
                  {kLESS, kLess}, {kLESQ, kLesq}, {kGRTR, kGrtr},  {kGRTQ, kGrtq},  {kAND, kAnd},   {kOR, kOr}};
    for (const auto& k : kKinds)
        if (k.op == op) return k.kind;
    return kOther;
}

// The steps of the instruction list, their values not yet found.
void BuildSteps(FormulaEvalContext& c, int32_t nCompile)
{
    c.SyncSlots();
    c.plan.reset();
    c.bPlanTried = false;
    c.steps.assign(c.instructions.size(), FormulaStep());
    for (size_t i = 0; i < c.instructions.size(); i++) {
        const std::vector<int32_t>& o = c.instructions[i].ops;
        FormulaStep& s = c.steps[i];
        s.nIndex = (uint32_t)i;
        s.nOp = o.empty() ? 0 : o[0];
        s.nOperands = o.empty() ? 0 : (int32_t)o.size() - 1;
        for (int k = 0; k < s.nOperands && k < FormulaStep::kMaxOperands; k++) s.auRef[k] = (uint32_t)o[(size_t)k + 1];
        s.nKind = KindOf(s.nOp);
    }
    c.pStepsFunctions = c.pFunctions;
    c.nStepsFunctionVersion = c.pFunctions ? c.pFunctions->Counter() : 0;
    c.nStepsCompile = nCompile;
    c.nStepsBuilt++;
    for (int k = 0; k < 2; k++) {
        c.apStepsSymbols[k] = c.pSymbols[k];
        c.anStepsSymbolVersion[k] = c.pSymbols[k] ? c.pSymbols[k]->Counter() : 0;
    }
}

bool StepsCurrent(const FormulaEvalContext& c, int32_t nCompile)
{
    if (c.nStepsCompile != nCompile || c.steps.size() != c.instructions.size()) return false;
    if (c.pStepsFunctions != c.pFunctions ||
        c.nStepsFunctionVersion != (c.pFunctions ? c.pFunctions->Counter() : 0))
        return false;
    for (int k = 0; k < 2; k++)
        if (c.apStepsSymbols[k] != c.pSymbols[k] ||
            c.anStepsSymbolVersion[k] != (c.pSymbols[k] ? c.pSymbols[k]->Counter() : 0))
            return false;
    return true;
}

// The value operand k designates (Slot): a direct reference's is found once and kept (an own
// slot of a map, or a bound table's entry, stays where it is until the next compile or change of
// the table, when the steps are made again).
const FormulaValue& Operand(FormulaEvalContext& c, FormulaStep& s, int k)
{
    if (k < FormulaStep::kMaxOperands) {
        if (const FormulaValue* p = s.apValue[k]) return *p;
        uint32_t u = s.auRef[k];
        const FormulaValue& v = c.Slot(u);
        if (IsDirect(u)) s.apValue[k] = &v;
        return v;
    }
    return c.Slot((uint32_t)c.instructions[s.nIndex].ops[(size_t)k + 1]);
}

FormulaValue& Destination(FormulaEvalContext& c, FormulaStep& s, int k)
{
    if (!s.pDest) s.pDest = &c.OwnSlot(s.auRef[k]);
    return *s.pDest;
}

// A bound float or double read as LoadDouble reads it.
inline double LoadBound(const FormulaValue& v)
{
    if (v.Type() == FormulaValue::kRefFloat) {
        float f;
        memcpy(&f, v.Location(), sizeof f);
        return f;
    }
    if (v.Type() == FormulaValue::kRefDouble) {
        double d;
        memcpy(&d, v.Location(), sizeof d);
        return d;
    }
    return v.LoadDouble();
}

// ArgDouble of operand k.
double OperandDouble(FormulaEvalContext& c, FormulaStep& s, int k)
{
    uint32_t u = k < FormulaStep::kMaxOperands ? s.auRef[k] : (uint32_t)c.instructions[s.nIndex].ops[(size_t)k + 1];
    const FormulaValue& v = Operand(c, s, k);
    return u & FORMULA_REF_SYMBOL ? LoadBound(v) : v.AsDouble();
}

bool Near(double a, double b) { return a > b - kEpsilon && a < b + kEpsilon; }
} // namespace

struct FormulaPlan;
struct FormulaEvaluator {
    template <class ArgValue>
    static bool CallUserFormula(CFormula& owner, FormulaEvalContext& c, FormulaStep& s, const FormulaInstruction& ins,
                                FormulaError& e, int32_t n, ArgValue argValue, double& dResult);
    static bool RunSteps(CFormula& owner, FormulaError& e, size_t nFrom);
    static std::unique_ptr<FormulaPlan> BuildPlan(FormulaEvalContext& c);
    static bool RunPlan(CFormula& owner, FormulaError& e);
};

// A user formula's call: its formula found once (made from the caller on the first call), its
// arguments set (ArgValue(k) gives operand k's value), evaluated. False on a failed call.
template <class ArgValue>
bool FormulaEvaluator::CallUserFormula(CFormula& owner, FormulaEvalContext& c, FormulaStep& s,
                                       const FormulaInstruction& ins, FormulaError& e, int32_t n, ArgValue argValue,
                                       double& dResult)
{
    if (!c.pUserFormulas) return CallFailed(e, 12, ins);
    if (c.nDepth >= c.nLimit) return CallFailed(e, 14, ins);
    if (!s.pSub) {
        std::string name = c.Slot(s.auRef[0] & 0xFFFF).AsText();
        auto it = c.subFormulas.find(name);
        if (it == c.subFormulas.end()) {
            const std::string* pText = c.pUserFormulas->Find(name);
            if (!pText) return CallFailed(e, 13, ins);
            std::unique_ptr<CFormula> sub(new CFormula(owner));
            sub->SetTextBuffer(*pText);
            it = c.subFormulas.emplace(name, std::move(sub)).first;
        }
        s.pSub = it->second.get();
    }
    CFormula& sub = *s.pSub;
    sub.SetFormulaTable(c.pUserFormulas);
    sub.SetSymbolTable0(owner.m_pSymbols[0]);
    sub.SetSymbolTable1(owner.m_pSymbols[1]);
    sub.SetFunctionTable(owner.m_pFunctions);
    sub.SetDepth(c.nDepth + 1);
    sub.SetMaxDepth(c.nLimit);
    // The arguments' names are given once; later calls only set their values.
    for (int32_t a = 3; a < n; a++) {
        int nArg = (int)(a - 3);
        uint16_t uSlot = (uint16_t)(FORMULA_ARG_SLOT + nArg);
        double dArg = argValue(a - 1);
        if (nArg < sub.m_nArgNames) {
            if (nArg >= FormulaStep::kMaxOperands) {
                sub.m_context.SetDouble(uSlot, dArg);
                continue;
            }
            // The argument slots stay through the sub-formula's compiles.
            if (!s.apArg[nArg]) s.apArg[nArg] = &sub.m_context.OwnSlot(uSlot);
            s.apArg[nArg]->SetDouble(dArg);
            continue;
        }
        char szName[16];
        snprintf(szName, sizeof szName, "arg%d", nArg);
        sub.SetLocal(szName, dArg, uSlot);
        sub.m_nArgNames = nArg + 1;
    }
    if (!sub.Evaluate(e)) return false;
    dResult = sub.GetResult(FORMULA_RESULT_SLOT);
    return true;
}

// The steps from step nFrom on.
bool FormulaEvaluator::RunSteps(CFormula& owner, FormulaError& e, size_t nFrom)
{
    FormulaEvalContext& c = owner.m_context;
    c.SyncSlots();
    // A nested formula has its own context; the steps are indexed, and made again should a call
    // have changed the list, so that nothing dangles.
    for (size_t i = nFrom; i < c.steps.size(); i++) {
        FormulaStep& s = c.steps[i];
        int32_t n = s.nOperands + 1;
        if (n < 2) continue;
        int32_t op = s.nKind;
        if (op == kCall) {
            if (n < 3) continue;
            const FormulaInstruction& ins = c.instructions[s.nIndex];
            uint32_t uName = s.auRef[0], uDest = s.auRef[1];
            int32_t nBuilt = c.nStepsBuilt;
            if (!c.pFunctions && !c.pUserFormulas) return CallFailed(e, 8, ins);
            double dResult = 0.0;
            if (uName & FORMULA_REF_FUNCTION) {
                if (!c.pFunctions) return CallFailed(e, 9, ins);
                if (!s.pfn) s.pfn = c.pFunctions->Callback((int32_t)(uName & 0xFFFF));
                if (!s.pfn) return CallFailed(e, 11, ins);
                FormulaCall call{&e, &c, ins, &s};
                try {
                    dResult = s.pfn(call);
                } catch (...) {
                    dResult = 0.0;
                }
            } else if (!CallUserFormula(owner, c, s, ins, e, n, [&](int k) { return OperandDouble(c, s, k); },
                                        dResult)) {
                return false;
            }
            if (nBuilt != c.nStepsBuilt || !StepsCurrent(c, owner.m_nCompiles)) {
                // The call made this formula's steps again: the next instruction is read from the
                // list as it now stands.
                c.OwnSlot(uDest).SetDouble(dResult);
                if (!StepsCurrent(c, owner.m_nCompiles)) BuildSteps(c, owner.m_nCompiles);
                continue;
            }
            Destination(c, s, 1).SetDouble(dResult);
            continue;
        }
        if (op == kMove || op == kMoveIn || op == kNegate) {
            if (n != 3) continue;
            const FormulaValue& v = Operand(c, s, 1);
            if (op == kMoveIn) {
                int32_t t = v.Type();
                if (t == FormulaValue::kRefFloat || t == FormulaValue::kRefDouble) {
                    double d = LoadBound(v);
                    Destination(c, s, 0).SetDouble(d);
                } else {
                    FormulaValue r = v.Load();
                    Destination(c, s, 0) = r;
                }
            } else if (op == kNegate) {
                double d = -v.AsDouble();
                Destination(c, s, 0).SetDouble(d);
            } else {
                FormulaValue& dst = Destination(c, s, 0);
                if (&dst != &v) dst = v;
            }
            continue;
        }
        if (op == kTest) {
            if (n != 5) continue;
            double d = Operand(c, s, 1).AsDouble() != 0.0 ? Operand(c, s, 2).AsDouble() : Operand(c, s, 3).AsDouble();
            Destination(c, s, 0).SetDouble(d);
            continue;
        }
        if (n != 4) continue;
        // The destination may be one of the sources: the result is whole before it is stored.
        const FormulaValue& va = Operand(c, s, 1);
        const FormulaValue& vb = Operand(c, s, 2);
        // Two numbers with a double on the left: the arithmetic of FormulaValue, without a
        // value made between.
        bool bDoubles = va.Type() == FormulaValue::kDouble &&
                        (vb.Type() == FormulaValue::kDouble || vb.Type() == FormulaValue::kInt);
        double a = va.AsDouble(), b = vb.AsDouble();
        switch (op) {
        case kAdd:
        case kSub:
        case kMul:
        case kDiv: {
            if (bDoubles) {
                double r = op == kAdd ? a + b : op == kSub ? a - b : op == kMul ? a * b : a / b;
                Destination(c, s, 0).SetDouble(r);
                break;
            }
            FormulaValue r = op == kAdd   ? FormulaValue::Add(va, vb)
                             : op == kSub ? FormulaValue::Subtract(va, vb)
                             : op == kMul ? FormulaValue::Multiply(va, vb)
                                          : FormulaValue::Divide(va, vb);
            Destination(c, s, 0) = r;
            break;
        }
        case kMod: Destination(c, s, 0).SetDouble(fmod(a, b)); break;
        case kEq: Destination(c, s, 0).SetInt64(Near(a, b) ? 1 : 0); break;
        case kNeq: Destination(c, s, 0).SetDouble(Near(a, b) ? 0.0 : 1.0); break;
        case kLess: Destination(c, s, 0).SetInt64(a < b - kEpsilon ? 1 : 0); break;
        case kLesq: Destination(c, s, 0).SetInt64(a < b + kEpsilon ? 1 : 0); break;
        case kGrtr: Destination(c, s, 0).SetInt64(a > b + kEpsilon ? 1 : 0); break;
        case kGrtq: Destination(c, s, 0).SetInt64(a > b - kEpsilon ? 1 : 0); break;
        case kAnd: Destination(c, s, 0).SetInt64(a != 0.0 && b != 0.0 ? 1 : 0); break;
        case kOr: Destination(c, s, 0).SetInt64(a != 0.0 || b != 0.0 ? 1 : 0); break;
        default: break;
        }
    }
    return true;
}

// ---- the steps over registers ----
//
// After the steps have once run through, they are compiled again for what they then hold: every
// own slot a step reads or writes gets a register, a bound float or double is read straight from
// its location, and each step's value stays in its register for the steps after it; the slots
// the steps write receive their values at the end (and before a function's call, which reads its
// arguments from the slots). What the plan assumes of its inputs (a double in each own slot read
// before it is written, the bound fields' types) is checked at every evaluation; where it does
// not hold, or a step meets anything but numbers, the steps run as before.

struct FormulaPlanSlot {
    FormulaValue* pSlot;
    uint16_t uReg;
    int32_t nType;  // kDouble, or kInt for a truth value (0 or 1)
};

enum PlanKind : uint8_t {
    pLoadFloat, pLoadDouble, pCopy, pNegate, pTest, pAdd, pSub, pMul, pDiv, pMod, pEq, pNeq, pLess, pLesq, pGrtr,
    pGrtq, pAnd, pOr, pPlain, pPlainBound, pFunction, pUser
};

struct FormulaPlanArg {
    const FormulaValue* pBound;  // a bound field, or null for a register
    uint16_t uReg;
};

struct FormulaPlanOp {
    uint8_t nKind;
    uint16_t d, a, b, x;
    uint32_t nStep;
    const FormulaValue* pBound;  // a load's field (a plain function's argument)
    int32_t nCall;               // a call's entry in calls
    FormulaPlainFunction pfn;    // a plain function
};

struct FormulaPlanCall {
    std::vector<FormulaPlanSlot> flush;   // the slots written so far, as they stand here
    std::vector<FormulaPlanSlot> reload;  // the slots written before a function's call
    std::vector<FormulaPlanArg> args;     // a user formula's arguments
};

struct FormulaPlan {
    std::vector<FormulaPlanOp> ops;
    std::vector<FormulaPlanSlot> inputs;   // own slots read before any step writes them: doubles
    std::vector<std::pair<const FormulaValue*, int32_t>> bound;  // bound fields read, their types
    std::vector<FormulaPlanSlot> outputs;  // the slots written, with their last types
    std::vector<FormulaPlanCall> calls;
    std::vector<double> regs;
    int32_t nResultReg = -1;  // the result slot's register, when the steps write it
};

namespace {
bool Plain(uint32_t uRef)
{
    return !(uRef & (FORMULA_REF_INDIRECT | FORMULA_REF_SYMBOL | FORMULA_REF_FUNCTION | FORMULA_REF_USER));
}

class PlanBuilder {
public:
    PlanBuilder(FormulaEvalContext& c, FormulaPlan& p) : m_c(c), m_p(p) {}
    bool ok = true;
    // A register read: defined by an earlier step, or an input (a double now).
    uint16_t Read(uint32_t uRef)
    {
        if (!Plain(uRef)) return Fail();
        uint16_t r = Reg((uint16_t)(uRef & 0xFFFF));
        if (!ok) return 0;
        if (!m_defined[r]) {
            if (m_slot[r]->Type() != FormulaValue::kDouble) return Fail();
            m_input[r] = true;
            m_defined[r] = true;
            m_type[r] = FormulaValue::kDouble;
            m_p.inputs.push_back({m_slot[r], r, FormulaValue::kDouble});
        }
        return r;
    }
    // A destination (the steps write OwnSlot of its low 16 bits).
    uint16_t Write(uint32_t uRef, int32_t nType)
    {
        uint16_t r = Reg((uint16_t)(uRef & 0xFFFF));
        if (!ok) return 0;
        if (m_input[r]) return Fail();
        m_defined[r] = true;
        m_written[r] = true;
        m_type[r] = nType;
        return r;
    }
    int32_t Type(uint16_t r) const { return m_type[r]; }
    // A bound float or double field of a symbol reference; null when it is none of these.
    const FormulaValue* Bound(uint32_t uRef)
    {
        if (!(uRef & FORMULA_REF_SYMBOL) || (uRef & FORMULA_REF_INDIRECT)) return nullptr;
        uint32_t k = (uRef >> 16) & 0xFF;
        const CFormulaSymbols* t = k < 2 ? m_c.pSymbols[k] : nullptr;
        const FormulaValue* v = t ? t->Location((int32_t)(uRef & 0xFFFF)) : nullptr;
        if (!v || (v->Type() != FormulaValue::kRefFloat && v->Type() != FormulaValue::kRefDouble)) return nullptr;
        std::pair<const FormulaValue*, int32_t> entry(v, v->Type());
        if (std::find(m_p.bound.begin(), m_p.bound.end(), entry) == m_p.bound.end()) m_p.bound.push_back(entry);
        return v;
    }
    std::vector<FormulaPlanSlot> Written() const
    {
        std::vector<FormulaPlanSlot> v;
        for (size_t r = 0; r < m_slot.size(); r++)
            if (m_written[r]) v.push_back({m_slot[r], (uint16_t)r, m_type[r]});
        return v;
    }
    size_t Count() const { return m_slot.size(); }
    uint16_t Fail()
    {
        ok = false;
        return 0;
    }

private:
    uint16_t Reg(uint16_t uSlot)
    {
        auto it = m_reg.find(uSlot);
        if (it != m_reg.end()) return it->second;
        // Every slot the steps touch exists after their run; one that does not is never made here.
        auto s = m_c.slots.find(uSlot);
        if (s == m_c.slots.end() || m_slot.size() >= 0xFFFF) return Fail();
        uint16_t r = (uint16_t)m_slot.size();
        m_reg[uSlot] = r;
        m_slot.push_back(&s->second);
        m_defined.push_back(false);
        m_input.push_back(false);
        m_written.push_back(false);
        m_type.push_back(FormulaValue::kNone);
        return r;
    }
    FormulaEvalContext& m_c;
    FormulaPlan& m_p;
    std::map<uint16_t, uint16_t> m_reg;
    std::vector<FormulaValue*> m_slot;
    std::vector<bool> m_defined, m_input, m_written;
    std::vector<int32_t> m_type;
};

inline void Flush(const std::vector<FormulaPlanSlot>& v, const double* r)
{
    for (const FormulaPlanSlot& s : v) {
        if (s.nType == FormulaValue::kDouble)
            s.pSlot->SetDouble(r[s.uReg]);
        else
            s.pSlot->SetInt64((int64_t)r[s.uReg]);
    }
}
} // namespace

std::unique_ptr<FormulaPlan> FormulaEvaluator::BuildPlan(FormulaEvalContext& c)
{
    std::unique_ptr<FormulaPlan> p(new FormulaPlan);
    PlanBuilder b(c, *p);
    const int32_t kD = FormulaValue::kDouble, kI = FormulaValue::kInt;
    for (size_t i = 0; i < c.steps.size() && b.ok; i++) {
        FormulaStep& s = c.steps[i];
        int32_t n = s.nOperands + 1;
        if (n < 2) continue;
        if (s.nOperands > FormulaStep::kMaxOperands) return nullptr;
        FormulaPlanOp o = {};
        o.nStep = (uint32_t)i;
        o.nCall = -1;
        int32_t op = s.nKind;
        if (op == kCall) {
            if (n < 3) continue;
            FormulaPlainFunction pfnPlain = nullptr;
            if ((s.auRef[0] & FORMULA_REF_FUNCTION) && s.pfn && n == 4 && c.pFunctions &&
                c.pFunctions->Callback((int32_t)(s.auRef[0] & 0xFFFF)) == s.pfn)
                pfnPlain = c.pFunctions->PlainCallback((int32_t)(s.auRef[0] & 0xFFFF));
            if (pfnPlain) {
                // A function of one number: called here, on the register's or the field's value.
                o.pfn = pfnPlain;
                o.pBound = b.Bound(s.auRef[2]);
                o.nKind = o.pBound ? pPlainBound : pPlain;
                if (!o.pBound) o.a = b.Read(s.auRef[2]);
                o.d = b.Write(s.auRef[1], kD);
                p->ops.push_back(o);
                continue;
            }
            FormulaPlanCall call;
            call.flush = b.Written();
            if (s.auRef[0] & FORMULA_REF_FUNCTION) {
                if (!s.pfn) return nullptr;
                o.nKind = pFunction;
                call.reload = b.Written();
            } else {
                if (!s.pSub) return nullptr;
                o.nKind = pUser;
                for (int32_t a = 3; a < n; a++) {
                    FormulaPlanArg arg = {b.Bound(s.auRef[a - 1]), 0};
                    if (!arg.pBound) arg.uReg = b.Read(s.auRef[a - 1]);
                    call.args.push_back(arg);
                }
            }
            o.d = b.Write(s.auRef[1], kD);
            o.nCall = (int32_t)p->calls.size();
            p->calls.push_back(std::move(call));
        } else if (op == kMoveIn) {
            if (n != 3) continue;
            o.pBound = b.Bound(s.auRef[1]);
            if (!o.pBound) return nullptr;
            o.nKind = o.pBound->Type() == FormulaValue::kRefFloat ? pLoadFloat : pLoadDouble;
            o.d = b.Write(s.auRef[0], kD);
        } else if (op == kMove || op == kNegate) {
            if (n != 3) continue;
            o.nKind = op == kMove ? pCopy : pNegate;
            o.a = b.Read(s.auRef[1]);
            o.d = b.Write(s.auRef[0], op == kMove ? b.Type(o.a) : kD);
        } else if (op == kTest) {
            if (n != 5) continue;
            o.nKind = pTest;
            o.a = b.Read(s.auRef[1]);
            o.b = b.Read(s.auRef[2]);
            o.x = b.Read(s.auRef[3]);
            o.d = b.Write(s.auRef[0], kD);
        } else {
            if (n != 4) continue;
            static const struct {
                int32_t nKind;
                uint8_t nPlan;
                int32_t nType;
            } kOps[] = {{kAdd, pAdd, kD},   {kSub, pSub, kD},   {kMul, pMul, kD},   {kDiv, pDiv, kD},
                        {kMod, pMod, kD},   {kEq, pEq, kI},     {kNeq, pNeq, kD},   {kLess, pLess, kI},
                        {kLesq, pLesq, kI}, {kGrtr, pGrtr, kI}, {kGrtq, pGrtq, kI}, {kAnd, pAnd, kI},
                        {kOr, pOr, kI}};
            const auto* k = std::find_if(std::begin(kOps), std::end(kOps), [&](const auto& x) { return x.nKind == op; });
            if (k == std::end(kOps)) continue;
            o.nKind = k->nPlan;
            o.a = b.Read(s.auRef[1]);
            o.b = b.Read(s.auRef[2]);
            // The four operations on numbers held as doubles only when the left one is a double.
            if (o.nKind <= pDiv && b.ok && b.Type(o.a) != kD) return nullptr;
            o.d = b.Write(s.auRef[0], k->nType);
        }
        p->ops.push_back(o);
    }
    if (!b.ok) return nullptr;
    p->outputs = b.Written();
    auto result = c.slots.find((uint16_t)FORMULA_RESULT_SLOT);
    for (const FormulaPlanSlot& o : p->outputs)
        if (result != c.slots.end() && o.pSlot == &result->second) p->nResultReg = o.uReg;
    p->regs.assign(b.Count(), 0.0);
    return p;
}

bool FormulaEvaluator::RunPlan(CFormula& owner, FormulaError& e)
{
    FormulaEvalContext& c = owner.m_context;
    FormulaPlan& p = *c.plan;
    for (const auto& v : p.bound)
        if (v.first->Type() != v.second) return RunSteps(owner, e, 0);
    double* r = p.regs.data();
    for (const FormulaPlanSlot& s : p.inputs) {
        if (s.pSlot->Type() != FormulaValue::kDouble) return RunSteps(owner, e, 0);
        r[s.uReg] = s.pSlot->AsDouble();
    }
    // Until the slots are written, the registers of the slots this run has not yet written hold
    // the last run's values when that run's were never written out, and else the slots hold them.
    bool bHeld = c.bPending;
    c.bPending = false;
    c.pPendingResult = nullptr;
    const FormulaPlanOp* o = p.ops.data();
    const FormulaPlanOp* pEnd = o + p.ops.size();
    for (; o != pEnd; ++o) {
        switch (o->nKind) {
        case pLoadFloat: {
            float f;
            memcpy(&f, o->pBound->Location(), sizeof f);
            r[o->d] = f;
            break;
        }
        case pLoadDouble: memcpy(&r[o->d], o->pBound->Location(), sizeof(double)); break;
        case pCopy: r[o->d] = r[o->a]; break;
        case pNegate: r[o->d] = -r[o->a]; break;
        case pTest: r[o->d] = r[o->a] != 0.0 ? r[o->b] : r[o->x]; break;
        case pAdd: r[o->d] = r[o->a] + r[o->b]; break;
        case pSub: r[o->d] = r[o->a] - r[o->b]; break;
        case pMul: r[o->d] = r[o->a] * r[o->b]; break;
        case pDiv: r[o->d] = r[o->a] / r[o->b]; break;
        case pMod: r[o->d] = fmod(r[o->a], r[o->b]); break;
        case pEq: r[o->d] = Near(r[o->a], r[o->b]) ? 1 : 0; break;
        case pNeq: r[o->d] = Near(r[o->a], r[o->b]) ? 0.0 : 1.0; break;
        case pLess: r[o->d] = r[o->a] < r[o->b] - kEpsilon ? 1 : 0; break;
        case pLesq: r[o->d] = r[o->a] < r[o->b] + kEpsilon ? 1 : 0; break;
        case pGrtr: r[o->d] = r[o->a] > r[o->b] + kEpsilon ? 1 : 0; break;
        case pGrtq: r[o->d] = r[o->a] > r[o->b] - kEpsilon ? 1 : 0; break;
        case pAnd: r[o->d] = r[o->a] != 0.0 && r[o->b] != 0.0 ? 1 : 0; break;
        case pOr: r[o->d] = r[o->a] != 0.0 || r[o->b] != 0.0 ? 1 : 0; break;
        case pPlain: r[o->d] = o->pfn(r[o->a]); break;
        case pPlainBound: r[o->d] = o->pfn(LoadBound(*o->pBound)); break;
        default: {
            const FormulaPlanCall& call = p.calls[(size_t)o->nCall];
            uint32_t nStep = o->nStep;
            uint16_t uDest = o->d;
            bool bFunction = o->nKind == pFunction;
            FormulaStep& s = c.steps[nStep];
            const FormulaInstruction& ins = c.instructions[s.nIndex];
            int32_t nBuilt = c.nStepsBuilt;
            double dResult = 0.0;
            if (bFunction) {
                // A function reads its arguments from the slots (and may read any): they take
                // their values first.
                Flush(bHeld ? p.outputs : call.flush, r);
                bHeld = false;
                if (!c.pFunctions) return RunSteps(owner, e, nStep);
                FormulaCall fc{&e, &c, ins, &s};
                try {
                    dResult = s.pfn(fc);
                } catch (...) {
                    dResult = 0.0;
                }
            } else {
                // A user formula sees only its arguments; the slots take their values only where
                // the steps go on without the registers.
                auto arg = [&](int k) {
                    const FormulaPlanArg& a = call.args[(size_t)(k - 2)];
                    return a.pBound ? LoadBound(*a.pBound) : r[a.uReg];
                };
                bool bDone = CallUserFormula(owner, c, s, ins, e, s.nOperands + 1, arg, dResult);
                if (!bDone || nBuilt != c.nStepsBuilt || !StepsCurrent(c, owner.m_nCompiles)) {
                    Flush(bHeld ? p.outputs : call.flush, r);
                    bHeld = false;
                }
                if (!bDone) return false;
            }
            if (nBuilt != c.nStepsBuilt || !StepsCurrent(c, owner.m_nCompiles)) {
                c.OwnSlot(s.auRef[1]).SetDouble(dResult);
                if (!StepsCurrent(c, owner.m_nCompiles)) BuildSteps(c, owner.m_nCompiles);
                return RunSteps(owner, e, nStep + 1);
            }
            if (bFunction) {
                // A function may have written any slot: what is held is read again, the inputs too.
                const std::vector<FormulaPlanSlot>* apHeld[] = {&call.reload, &p.inputs};
                for (const std::vector<FormulaPlanSlot>* pList : apHeld)
                    for (const FormulaPlanSlot& v : *pList) {
                        if (v.pSlot->Type() != v.nType) {
                            Destination(c, s, 1).SetDouble(dResult);
                            return RunSteps(owner, e, nStep + 1);
                        }
                        r[v.uReg] = v.pSlot->AsDouble();
                    }
            }
            r[uDest] = dResult;
            break;
        }
        }
    }
    // The slots receive the values when they are next looked at (SyncSlots).
    c.bPending = true;
    c.pPendingResult = p.nResultReg >= 0 ? &r[p.nResultReg] : nullptr;
    return true;
}

void FormulaEvalContext::SyncSlots() const
{
    if (!bPending) return;
    bPending = false;
    pPendingResult = nullptr;
    if (plan) Flush(plan->outputs, plan->regs.data());
}

bool FormulaEvaluate(CFormula& owner, FormulaError& e)
{
    FormulaEvalContext& c = owner.m_context;
    if (!StepsCurrent(c, owner.m_nCompiles)) BuildSteps(c, owner.m_nCompiles);
    if (c.plan) return FormulaEvaluator::RunPlan(owner, e);
    if (!FormulaEvaluator::RunSteps(owner, e, 0)) return false;
    if (!c.bPlanTried && StepsCurrent(c, owner.m_nCompiles)) {
        c.bPlanTried = true;
        c.plan = FormulaEvaluator::BuildPlan(c);
    }
    return true;
}

double FormulaCall::ArgDouble(int i) const
{
    return pStep ? OperandDouble(*pContext, *pStep, 2 + i) : pContext->ArgDouble(Arg(i));
}
