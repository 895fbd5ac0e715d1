// The formula evaluator: the evaluation context's slots and instructions, the execution of every
// instruction, and calls of registered functions and of named user formulas (a nested CFormula
// per name, cached, with its arguments bound as arg0, arg1 ...).
#include <math.h>
#include <stdio.h>
#include <string.h>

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

bool FormulaEvaluate(CFormula& owner, FormulaError& e)
{
    FormulaEvalContext& c = owner.m_context;
    if (!StepsCurrent(c, owner.m_nCompiles)) BuildSteps(c, owner.m_nCompiles);
    // A nested formula has its own context; the steps are indexed, and made again should a call
    // have changed the list, so that nothing dangles.
    for (size_t i = 0; i < c.steps.size(); i++) {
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
            } else {
                if (!c.pUserFormulas) return CallFailed(e, 12, ins);
                if (c.nDepth >= c.nLimit) return CallFailed(e, 14, ins);
                if (!s.pSub) {
                    std::string name = c.Slot(uName & 0xFFFF).AsText();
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
                    double dArg = OperandDouble(c, s, a - 1);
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

double FormulaCall::ArgDouble(int i) const
{
    return pStep ? OperandDouble(*pContext, *pStep, 2 + i) : pContext->ArgDouble(Arg(i));
}
