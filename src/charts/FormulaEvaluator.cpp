// The formula evaluator: the evaluation context's slots and instructions, the execution of every
// instruction, and calls of registered functions and of named user formulas (a nested CFormula
// per name, cached, with its arguments bound as arg0, arg1 ...).
#include <math.h>
#include <stdio.h>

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

double FormulaCall::ArgDouble(int i) const { return pContext->ArgDouble(Arg(i)); }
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
FormulaValue IntValue(bool b)
{
    FormulaValue v;
    v.SetInt64(b ? 1 : 0);
    return v;
}

bool CallFailed(FormulaError& e, int32_t nCode, const FormulaInstruction& ins)
{
    FormulaErrorText(e, nCode, ins.nPosition);
    return false;
}
} // namespace

bool FormulaEvaluate(CFormula& owner, FormulaError& e)
{
    FormulaEvalContext& c = owner.m_context;
    // The list is not changed by the instructions, but a nested formula may not touch it either;
    // index rather than iterate so that nothing dangles.
    for (size_t i = 0; i < c.instructions.size(); i++) {
        const FormulaInstruction& ins = c.instructions[i];
        const std::vector<int32_t>& o = ins.ops;
        size_t n = o.size();
        if (n < 2) continue;
        int32_t op = o[0];
        if (op == kCALL) {
            if (n < 3) continue;
            uint32_t uName = (uint32_t)o[1], uDest = (uint32_t)o[2];
            if (!c.pFunctions && !c.pUserFormulas) return CallFailed(e, 8, ins);
            double dResult = 0.0;
            if (uName & FORMULA_REF_FUNCTION) {
                if (!c.pFunctions) return CallFailed(e, 9, ins);
                FormulaFunction pfn = c.pFunctions->Callback((int32_t)(uName & 0xFFFF));
                if (!pfn) return CallFailed(e, 11, ins);
                FormulaCall call{&e, &c, ins};
                try {
                    dResult = pfn(call);
                } catch (...) {
                    dResult = 0.0;
                }
            } else {
                if (!c.pUserFormulas) return CallFailed(e, 12, ins);
                if (c.nDepth >= c.nLimit) return CallFailed(e, 14, ins);
                std::string name = c.Slot(uName & 0xFFFF).AsText();
                auto it = c.subFormulas.find(name);
                if (it == c.subFormulas.end()) {
                    const std::string* pText = c.pUserFormulas->Find(name);
                    if (!pText) return CallFailed(e, 13, ins);
                    std::unique_ptr<CFormula> sub(new CFormula(owner));
                    sub->SetTextBuffer(*pText);
                    it = c.subFormulas.emplace(name, std::move(sub)).first;
                }
                CFormula& sub = *it->second;
                sub.SetFormulaTable(c.pUserFormulas);
                sub.SetSymbolTable0(owner.m_pSymbols[0]);
                sub.SetSymbolTable1(owner.m_pSymbols[1]);
                sub.SetFunctionTable(owner.m_pFunctions);
                sub.SetDepth(c.nDepth + 1);
                sub.SetMaxDepth(c.nLimit);
                // The arguments' names are given once; later calls only set their values.
                for (size_t a = 3; a < n; a++) {
                    int nArg = (int)(a - 3);
                    uint16_t uSlot = (uint16_t)(FORMULA_ARG_SLOT + nArg);
                    double dArg = c.ArgDouble((uint32_t)o[a]);
                    if (nArg < sub.m_nArgNames) {
                        sub.m_context.SetDouble(uSlot, dArg);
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
            c.OwnSlot(uDest).SetDouble(dResult);
            continue;
        }
        uint32_t d = (uint32_t)o[1];
        if (op == kMOV || op == kMOVI || op == kRSGN) {
            if (n != 3) continue;
            FormulaValue v;
            if (op == kMOV) v = c.Slot((uint32_t)o[2]);
            else if (op == kMOVI) v = c.Slot((uint32_t)o[2]).Load();
            else v.SetDouble(-c.Slot((uint32_t)o[2]).AsDouble());
            c.OwnSlot(d) = v;
            continue;
        }
        if (op == kTEST) {
            if (n != 5) continue;
            FormulaValue v;
            v.SetDouble(c.Slot((uint32_t)o[2]).AsDouble() != 0.0 ? c.Slot((uint32_t)o[3]).AsDouble()
                                                                   : c.Slot((uint32_t)o[4]).AsDouble());
            c.OwnSlot(d) = v;
            continue;
        }
        if (n != 4) continue;
        // The destination may be one of the sources: the result is whole before it is stored,
        // and a slot made for a missing source moves no other (the slots are a map).
        const FormulaValue& va = c.Slot((uint32_t)o[2]);
        const FormulaValue& vb = c.Slot((uint32_t)o[3]);
        double a = va.AsDouble(), b = vb.AsDouble();
        FormulaValue r;
        if (op == kADD) r = FormulaValue::Add(va, vb);
        else if (op == kSUB) r = FormulaValue::Subtract(va, vb);
        else if (op == kMUL) r = FormulaValue::Multiply(va, vb);
        else if (op == kDIV) r = FormulaValue::Divide(va, vb);
        else if (op == kMOD) r.SetDouble(fmod(a, b));
        else if (op == kEQ) r = IntValue(a > b - kEpsilon && a < b + kEpsilon);
        else if (op == kNEQ) r.SetDouble(a > b - kEpsilon && a < b + kEpsilon ? 0.0 : 1.0);
        else if (op == kLESS) r = IntValue(a < b - kEpsilon);
        else if (op == kLESQ) r = IntValue(a < b + kEpsilon);
        else if (op == kGRTR) r = IntValue(a > b + kEpsilon);
        else if (op == kGRTQ) r = IntValue(a > b - kEpsilon);
        else if (op == kAND) r = IntValue(a != 0.0 && b != 0.0);
        else if (op == kOR) r = IntValue(a != 0.0 || b != 0.0);
        else continue;
        c.OwnSlot(d) = r;
    }
    return true;
}
