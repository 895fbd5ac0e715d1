// The formula compiler. The text is tokenized, then the token list is rewritten in place: every
// reduction emits one instruction whose destination is a fresh slot and replaces the operator
// and its operands by one token naming that slot. Calls are reduced first, then parenthesised
// groups, then the operator levels; the last instruction is redirected to the result slot.
#include <stdlib.h>
#include <string.h>

#include "charts/Formula.h"

namespace {
using namespace FormulaOps;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The token holds raw bytes, not digits: slot 17456 is 0x4430, so its text is "&", 0x30, 0x44, 0,
// 0. The zero bytes are part of the std::string, so the text must never pass through a C string,
// which would cut it short.
std::string SlotText(uint32_t uRef)
{
    std::string s(5, '&');
    for (int i = 0; i < 4; i++) s[(size_t)(1 + i)] = (char)((uRef >> (8 * i)) & 0xFF);
    return s;
}

// The length is what separates a reference from the operators "&" and "&&", which begin with the
// same character.
bool IsSlotToken(const FormulaToken& t) { return t.text.size() > 4 && t.text[0] == '&'; }

// An operator token yields 0. Callers use that as "no operand", and the slot allocators below
// return 0 for failure for the same reason.
uint32_t RefOf(const FormulaToken& t)
{
    if (!IsSlotToken(t)) return 0;
    uint32_t u = 0;
    for (int i = 0; i < 4; i++) u |= (uint32_t)(unsigned char)t.text[(size_t)(1 + i)] << (8 * i);
    return u;
}

// Equality is derived from the name tables' own ordering, so a word matches here exactly when
// those maps would treat the two spellings as one key.
bool SameName(const std::string& a, const char* b)
{
    FormulaNameLess less;
    return !less(a, b) && !less(b, a);
}

// These references designate a value outside the formula's plain slots, so they are read with MOVI
// where a plain slot takes MOV.
bool NeedsCopy(uint32_t uRef) { return (uRef & (FORMULA_REF_INDIRECT | FORMULA_REF_SYMBOL)) != 0; }
} // namespace

// Codes 4 (a quote left open), 6 (a character outside the language) and 7 (a malformed expression,
// or slots used up) are raised below too and get the default text; only nCode and nPosition tell
// them apart.
void FormulaErrorText(FormulaError& e, int32_t nCode, int32_t nPosition)
{
    e.nCode = nCode;
    e.nPosition = nPosition;
    switch (nCode) {
    case 0: e.text = "No Error"; break;
    case 1: e.text = "No Formula To Compile"; break;
    case 2: e.text = "No Matching Close Parenthesis Found For Open"; break;
    case 3: e.text = "No Matching Open Parenthesis Found For Close"; break;
    case 5: e.text = "Unknown Variable Encountered"; break;
    default: e.text = "Unknown Error"; break;
    }
}

// Lives for one compile. It owns the token list but writes instructions and slot values straight
// into the formula's context. Each reduction shortens the list, so an index or end position taken
// before one must be corrected afterwards.
class FormulaCompiler {
public:
    FormulaCompiler(CFormula& f, FormulaError& e) : m_f(f), m_e(e), m_ctx(f.m_context) {}

    bool Parse(const std::string& text, uint32_t uResult)
    {
        size_t nStart = m_ctx.instructions.size();
        if (!Tokenize(text)) return false;
        // CallPass reduces at most one call and then returns, because the indices of its loops no
        // longer fit the shortened list. The pass starts again from the left until it finds no
        // call.
        for (;;) {
            int r = CallPass(0, Last());
            if (r < 0) return false;
            if (r == 0) break;
        }
        int last = Last();
        ParenPass(0, last);
        last = Last();
        if (!BuildTree(0, last, uResult)) return false;
        // ParenPass's answer is not looked at above, so a failure inside a group is caught through
        // this flag.
        if (m_bFailed) return false;
        // With several instructions the first top-level reduction has already taken uResult and
        // later ones took temporaries. "1+2+3" gives ADD 21040, 17456, 17457 and then ADD 20528,
        // 21040, 17458; the second is redirected here to 21040. A single instruction already has
        // the right destination.
        if (m_ctx.instructions.size() - nStart > 1) {
            FormulaInstruction& ins = m_ctx.instructions.back();
            // A CALL keeps the name reference at index 1 and its destination at index 2; other
            // instructions have the destination at index 1.
            size_t k = ins.ops[0] == kCALL ? 2 : 1;
            if (ins.ops.size() > k) ins.ops[k] = (int32_t)uResult;
        }
        m_f.m_nDestOperand = m_ctx.instructions.empty() || m_ctx.instructions.back().ops[0] != kCALL ? 1 : 2;
        return true;
    }

private:
    CFormula& m_f;
    FormulaError& m_e;
    FormulaEvalContext& m_ctx;
    std::vector<FormulaToken> m_t;
    bool m_bFailed = false;  // a pass recorded an error

    int Last() const { return (int)m_t.size() - 1; }

    void Fail(int32_t nCode, int32_t nPos)
    {
        FormulaErrorText(m_e, nCode, nPos);
        m_bFailed = true;
    }

    // A formula needing one slot more than its range holds fails at that token, so that no slot
    // of the next range is written.
    uint32_t NewConstant(int32_t nPos)
    {
        // The range 17456 to 20527 gives 3072 slots, shared by literals, quoted texts, user
        // formula names and the copies that Source makes.
        if (m_f.m_uNextConst >= FORMULA_TEMP_SLOT) {
            Fail(7, nPos);
            return 0;
        }
        return m_f.m_uNextConst++;
    }
    uint32_t NewTemporary(int32_t nPos)
    {
        // The range 20528 to 21039 gives 512 slots. Groups, calls and operators all draw on it,
        // and none is reused within a compile.
        if (m_f.m_uNextTemp >= FORMULA_RESULT_SLOT) {
            Fail(7, nPos);
            return 0;
        }
        return m_f.m_uNextTemp++;
    }

    void Push(const std::string& text, int32_t nPos)
    {
        FormulaToken t;
        t.text = text;
        t.nPosition = nPos;
        m_t.push_back(t);
    }

    bool Tokenize(const std::string& s)
    {
        size_t n = s.size(), i = 0;
        while (i < n) {
            char c = s[i];
            int32_t pos = (int32_t)i;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
                i++;
            } else if (IsDigit(c) || c == '.') {
                size_t j = i;
                while (j < n && (IsDigit(s[j]) || s[j] == '.')) j++;
                // strtod stops at a second point; there is no exponent in the language (the run
                // holds only digits and points, so "1e5" is never read as one).
                double d = strtod(s.substr(i, j - i).c_str(), nullptr);
                uint32_t u = NewConstant(pos);
                if (!u) return false;
                m_ctx.SetDouble(u, d);
                Push(SlotText(u), pos);
                i = j;
            } else if (IsLetter(c) || c == '#') {
                size_t j = i;
                while (j < n && (IsLetter(s[j]) || IsDigit(s[j]) || s[j] == '.' || s[j] == '#')) j++;
                std::string name = s.substr(i, j - i);
                i = j;
                // The whole run of characters is compared, so "ANDY" stays a name. The test comes
                // before ResolveName, so no function, local or symbol can be reached under the
                // names AND and OR.
                if (SameName(name, "AND")) {
                    Push("&&", pos);
                    continue;
                }
                if (SameName(name, "OR")) {
                    Push("||", pos);
                    continue;
                }
                uint32_t u = ResolveName(name, pos);
                // ResolveName can also return 0 because the constants ran out. That error is
                // already recorded and must not be replaced by code 5.
                if (m_bFailed) return false;
                if (!u) {
                    // An unresolved name such as "arg0" is no error: it becomes a constant holding
                    // its own name as text, so a formula written for arguments compiles even when
                    // no caller has bound them.
                    bool bPlaceholder = name.size() >= 4 && (name[0] | 0x20) == 'a' && (name[1] | 0x20) == 'r' &&
                                        (name[2] | 0x20) == 'g' && IsDigit(name[3]);
                    if (!bPlaceholder) {
                        Fail(5, pos);
                        return false;
                    }
                    u = NewConstant(pos);
                    if (!u) return false;
                    m_ctx.SetText(u, name);
                }
                Push(SlotText(u), pos);
            } else if (c == '"') {
                // There is no escape for a quote inside a text; the next quote ends it. An empty
                // pair gives a constant with empty text.
                size_t j = s.find('"', i + 1);
                if (j == std::string::npos) {
                    Fail(4, pos);
                    return false;
                }
                uint32_t u = NewConstant(pos);
                if (!u) return false;
                m_ctx.SetText(u, s.substr(i + 1, j - i - 1));
                Push(SlotText(u), pos);
                i = j + 1;
            } else {
                // Pairs are tried before single characters; otherwise "<=" would be split into "<"
                // and "=".
                static const char* const kTwo[] = {"!=", "&&", "<=", "==", ">=", "||"};
                bool bDone = false;
                if (i + 1 < n)
                    for (const char* p : kTwo)
                        if (s[i] == p[0] && s[i + 1] == p[1]) {
                            Push(p, pos);
                            i += 2;
                            bDone = true;
                            break;
                        }
                if (bDone) continue;
                // strchr also finds the terminating zero of its string, so without the test of c a
                // zero byte in the text would pass as an operator instead of failing with code 6.
                if (c && strchr("!&<=>|%()*+,-/:?", c)) {
                    Push(std::string(1, c), pos);
                    i++;
                    continue;
                }
                Fail(6, pos);
                return false;
            }
        }
        return true;
    }

    // The order decides which meaning wins when a name exists twice: function, local, symbol table
    // 0, symbol table 1, user formula. Id 5 of table 1 becomes 0x20010005: the id in the low 16
    // bits, the table index from bit 16, and the kind in bit 29.
    uint32_t ResolveName(const std::string& name, int32_t nPos)
    {
        if (m_f.m_pFunctions) {
            int32_t id = m_f.m_pFunctions->Id(name.c_str());
            if (id) return ((uint32_t)id & 0xFFFF) | FORMULA_REF_FUNCTION;
        }
        auto it = m_f.m_locals.find(name);
        if (it != m_f.m_locals.end()) return it->second;
        for (uint32_t k = 0; k < 2; k++)
            if (m_f.m_pSymbols[k]) {
                int32_t id = m_f.m_pSymbols[k]->Id(name.c_str());
                if (id) return ((uint32_t)id & 0xFFFF) | (k << 16) | FORMULA_REF_SYMBOL;
            }
        if (m_f.m_pUserFormulas && m_f.m_pUserFormulas->Find(name)) {
            // A user formula has no id, so its name is stored as text in a constant and the
            // reference is that slot with bit 31 set.
            uint32_t u = NewConstant(nPos);
            if (!u) return 0;
            m_ctx.SetText(u, name);
            return u | FORMULA_REF_USER;
        }
        return 0;
    }

    int FindToken(const char* psz, int first, int last) const
    {
        for (int k = first; k <= last && k < (int)m_t.size(); k++)
            if (m_t[(size_t)k].text == psz) return k;
        return -1;
    }

    // k is the open parenthesis, already counted in depth. On failure the error points at the
    // token after it, or at the parenthesis itself when that is the last token.
    int FindClose(int k, int last)
    {
        int depth = 1;
        for (int j = k + 1; j <= last; j++) {
            if (m_t[(size_t)j].text == "(") depth++;
            else if (m_t[(size_t)j].text == ")" && --depth == 0) return j;
        }
        int32_t pos = k + 1 < (int)m_t.size() ? m_t[(size_t)(k + 1)].nPosition : m_t[(size_t)k].nPosition;
        Fail(2, pos);
        return -1;
    }

    void Erase(int first, int count) { m_t.erase(m_t.begin() + first, m_t.begin() + first + count); }

    // Nesting deeper than the temporaries could ever hold fails before the recursion can exhaust
    // the stack (a long text of "(" would otherwise).
    struct Nest {
        int& n;
        explicit Nest(int& r) : n(r) { n++; }
        ~Nest() { n--; }
    };
    // Shared by CallPass and ParenPass, so a group inside a call's arguments counts on top of the
    // call. Nest's destructor lowers it again on every return path.
    int m_nNesting = 0;
    bool TooDeep(int k)
    {
        // The limit is 21040 - 20528 = 512 levels; the 513th fails.
        if (m_nNesting <= (int)(FORMULA_RESULT_SLOT - FORMULA_TEMP_SLOT)) return false;
        Fail(7, m_t[(size_t)k].nPosition);
        return true;
    }

    // 1 when a call was reduced, 0 when none was left, -1 on failure.
    int CallPass(int first, int last)
    {
        Nest nest(m_nNesting);
        if (first <= last && TooDeep(first)) return -1;
        for (int k = first; k <= last; k++) {
            uint32_t u = RefOf(m_t[(size_t)k]);
            if (!(u & (FORMULA_REF_FUNCTION | FORMULA_REF_USER))) continue;
            int32_t pos = m_t[(size_t)k].nPosition;
            if (k + 1 > last || m_t[(size_t)(k + 1)].text != "(") {
                Fail(7, pos);
                return -1;
            }
            int open = k + 1;
            int depth = 1, close = -1;
            for (int j = open + 1; j <= last && close < 0; j++) {
                if (m_t[(size_t)j].text == "(") depth++;
                else if (m_t[(size_t)j].text == ")" && --depth == 0) close = j;
            }
            if (close < 0) {
                Fail(7, pos);
                return -1;
            }
            // Calls among the arguments go first. When one was reduced, close is out of date, so
            // the 1 is passed up and Parse starts over; this call is reduced once its arguments
            // hold no more calls.
            int r = CallPass(open + 1, close - 1);
            if (r != 0) return r;
            if (close > open + 1) {
                int inner = close - 1;
                if (!ParenPass(open + 1, inner)) return -1;
                uint32_t t = NewTemporary(pos);
                // The argument list is reduced as one range. No operator level contains the comma,
                // so commas stay in place between the finished operands. In "f(1,2+3)", with f a
                // function, this emits ADD 20528, 17457, 17458 and leaves "1 , slot 20528"; the
                // call then becomes CALL f, 20529, 17456, 20528.
                if (!t || !BuildTree(open + 1, inner, t)) return -1;
                close = inner + 1;
            }
            uint32_t dest = NewTemporary(pos);
            if (!dest) return -1;
            FormulaInstruction ins;
            ins.nPosition = pos;
            ins.ops = {kCALL, (int32_t)u, (int32_t)dest};
            if (close > open + 1) {
                ins.ops.push_back((int32_t)RefOf(m_t[(size_t)(open + 1)]));
                // From the first comma, each step of two lands on the next one; the operand is the
                // token behind it.
                for (int j = open + 2; j + 1 < close && m_t[(size_t)j].text == ","; j += 2)
                    ins.ops.push_back((int32_t)RefOf(m_t[(size_t)(j + 1)]));
            }
            m_ctx.AppendInstruction(ins);
            // The name token becomes the call's value, and everything from "(" to ")" goes, so the
            // surrounding expression sees one plain operand.
            m_t[(size_t)k].text = SlotText(dest);
            Erase(open, close - open + 1);
            return 1;
        }
        return 0;
    }

    // One pass from left to right; last moves back by every token removed.
    bool ParenPass(int first, int& last)
    {
        Nest nest(m_nNesting);
        if (first <= last && TooDeep(first)) return false;
        for (int k = first; k <= last; k++) {
            if (m_t[(size_t)k].text != "(") continue;
            int close = FindClose(k, last);
            if (close < 0) return false;
            if (close == k + 1) return true;
            size_t nBefore = m_t.size();
            int inner = close - 1;
            if (!ParenPass(k + 1, inner)) return false;
            uint32_t t = NewTemporary(m_t[(size_t)k].nPosition);
            if (!t || !BuildTree(k + 1, inner, t)) return false;
            // The closing parenthesis goes first, because erasing the one at k would shift it. The
            // group's value then stands at k, and the loop goes on behind it.
            Erase(inner + 1, 1);
            Erase(k, 1);
            last -= (int)(nBefore - m_t.size());
        }
        return true;
    }

    bool EmitSingle(int k, uint32_t dest)
    {
        uint32_t u = RefOf(m_t[(size_t)k]);
        m_ctx.AppendInstruction(m_t[(size_t)k].nPosition, NeedsCopy(u) ? kMOVI : kMOV, (int32_t)dest, (int32_t)u);
        m_t[(size_t)k].text = SlotText(dest);
        return true;
    }

    bool ReduceNegation(int k, int last, uint32_t dest)
    {
        if (k >= last) {
            Fail(7, m_t[(size_t)k].nPosition);
            return false;
        }
        int32_t src;
        if (!Source(k + 1, &src)) return false;
        m_ctx.AppendInstruction(m_t[(size_t)k].nPosition, kRSGN, (int32_t)dest, src);
        m_t[(size_t)k].text = SlotText(dest);
        Erase(k + 1, 1);
        return true;
    }

    // The reference of an operand token; a bound or indirect one is first copied into a constant.
    bool Source(int k, int32_t* pOut)
    {
        uint32_t u = RefOf(m_t[(size_t)k]);
        // The copy is emitted before the instruction that uses it, so that instruction finds the
        // value in an ordinary slot.
        if (NeedsCopy(u)) {
            uint32_t c = NewConstant(m_t[(size_t)k].nPosition);
            if (!c) return false;
            m_ctx.AppendInstruction(m_t[(size_t)k].nPosition, kMOVI, (int32_t)c, (int32_t)u);
            u = c;
        }
        *pOut = (int32_t)u;
        return true;
    }

    static bool IsNegationContext(const FormulaToken& t)
    {
        if (t.text.size() < 1 || t.text.size() > 2) return false;
        return t.text[0] == '"' || strchr("!%&()*+,-/:<=>?", t.text[0]) != nullptr;
    }

    // Tokens removed, or -1 on failure.
    int ReduceOperator(int k, int first, int last, uint32_t dest, int32_t nOpcode)
    {
        const FormulaToken& op = m_t[(size_t)k];
        if (op.text == "-" && (k == first || IsNegationContext(m_t[(size_t)(k - 1)])))
            return ReduceNegation(k, last, dest) ? 1 : -1;
        // In "2*-3" the product's level comes before that of the minus, so the sign is reduced
        // here first: RSGN of 3, one token removed. BuildTree then finds the "*" again and
        // multiplies. A leading minus waits for its own level, so "-2*3" negates the product.
        if (k < last && m_t[(size_t)(k + 1)].text == "-")
            return ReduceNegation(k + 1, last, dest) ? 1 : -1;
        if (k == first || k == last) {
            Fail(7, op.nPosition);
            return -1;
        }
        int32_t a, b;
        if (!Source(k - 1, &a) || !Source(k + 1, &b)) return -1;
        m_ctx.AppendInstruction(op.nPosition, nOpcode, (int32_t)dest, a, b);
        // op refers into the token list, so its position must be read before Erase moves the
        // tokens.
        m_t[(size_t)(k - 1)].text = SlotText(dest);
        m_t[(size_t)(k - 1)].nPosition = op.nPosition;
        Erase(k, 2);
        return 2;
    }

    // Expects c ? a : b as five neighbouring tokens, with every operand already reduced. The code
    // of both branches therefore stands before the TEST. "a?b:c?d:e" groups as (a?b:c)?d:e, and a
    // conditional between "?" and ":" needs parentheses or fails with code 7.
    int ReduceConditional(int k, int first, int last, uint32_t dest)
    {
        int32_t pos = m_t[(size_t)k].nPosition;
        if (k == first || k >= last || k + 2 > last || m_t[(size_t)(k + 2)].text != ":" || k + 3 > last) {
            Fail(7, pos);
            return -1;
        }
        int32_t c, a, b;
        if (!Source(k - 1, &c) || !Source(k + 1, &a) || !Source(k + 3, &b)) return -1;
        FormulaInstruction ins;
        ins.nPosition = pos;
        ins.ops = {kTEST, (int32_t)dest};
        for (int32_t v : {c, a, b}) {
            if (!v) break;
            ins.ops.push_back(v);
        }
        m_ctx.AppendInstruction(ins);
        m_t[(size_t)(k - 1)].text = SlotText(dest);
        Erase(k, 4);
        return 4;
    }

public:
    // Reduces first ... last; last moves back by every token removed.
    bool BuildTree(int first, int& last, uint32_t dest)
    {
        if (last < first) return false;
        if (first == last) {
            if (!dest && !(dest = NewTemporary(m_t[(size_t)first].nPosition))) return false;
            return EmitSingle(first, dest);
        }
        struct Level {
            const char* ops[3];
            int32_t codes[3];
        };
        // Earlier rows bind tighter. Operators in one row run from left to right, so "8/4*2" is 4.
        // Unlike in C, each comparison has a row of its own: "1>=0<5" reduces "0<5" first.
        static const Level kLevels[] = {
            {{"%", "*", "/"}, {kMOD, kMUL, kDIV}}, {{"+", "-", nullptr}, {kADD, kSUB, 0}},
            {{"<", nullptr, nullptr}, {kLESS, 0, 0}}, {{"<=", nullptr, nullptr}, {kLESQ, 0, 0}},
            {{">", nullptr, nullptr}, {kGRTR, 0, 0}}, {{">=", nullptr, nullptr}, {kGRTQ, 0, 0}},
            {{"==", nullptr, nullptr}, {kEQ, 0, 0}}, {{"!=", nullptr, nullptr}, {kNEQ, 0, 0}},
            {{"&&", nullptr, nullptr}, {kAND, 0, 0}}, {{"||", nullptr, nullptr}, {kOR, 0, 0}},
            {{"?", nullptr, nullptr}, {kTEST, 0, 0}},
        };
        bool bFirst = true;
        for (const Level& lv : kLevels) {
            for (;;) {
                int k = -1, which = 0;
                // The scan starts again from first after each reduction, since the tokens behind
                // it have moved; it picks the leftmost operator of the level.
                for (int j = first; j <= last && k < 0; j++)
                    for (int w = 0; w < 3 && lv.ops[w]; w++)
                        if (m_t[(size_t)j].text == lv.ops[w]) {
                            k = j;
                            which = w;
                            break;
                        }
                if (k < 0) break;
                uint32_t d = bFirst && dest ? dest : NewTemporary(m_t[(size_t)k].nPosition);
                if (!d) return false;
                bFirst = false;
                int removed = lv.codes[which] == kTEST ? ReduceConditional(k, first, last, d)
                                                       : ReduceOperator(k, first, last, d, lv.codes[which]);
                if (removed < 0) return false;
                last -= removed;
            }
        }
        return true;
    }
};

bool CFormula::Compile(FormulaError& e)
{
    m_nCompiles++;
    m_context.SlotsChanged();
    // Constants, temporaries and the result go; argument slots bound by a calling formula stay.
    m_context.slots.erase(m_context.slots.lower_bound((uint16_t)FORMULA_CONST_SLOT), m_context.slots.end());
    // The evaluator's steps and pResult keep pointers into the slot map, and erasing an entry
    // leaves such a pointer dangling, so they must be dropped before anything runs again.
    m_context.SlotsChanged();
    if (m_text.empty()) {
        FormulaErrorText(m_error, 1, 0);
        FormulaErrorText(e, 1, 0);
        return false;
    }
    FormulaErrorText(m_error, 0, 0);
    m_context.Clear();
    // Numbering restarts at each compile; otherwise repeated compiles of one formula would use up
    // the ranges.
    m_uNextConst = FORMULA_CONST_SLOT;
    m_uNextTemp = FORMULA_TEMP_SLOT;
    // The parse writes e only when it fails, so after a success e still holds whatever the caller
    // had in it.
    FormulaCompiler c(*this, e);
    bool ok = c.Parse(m_text, FORMULA_RESULT_SLOT);
    // Recorded after a failed parse as well, so the versions describe the text and tables this
    // attempt saw. A table that is not bound counts as 0.
    m_nCompiledTextVersion = m_nTextVersion;
    m_nSeenUserVersion = m_pUserFormulas ? m_pUserFormulas->Counter() : 0;
    m_nSeenFunctionVersion = m_pFunctions ? m_pFunctions->Counter() : 0;
    for (int i = 0; i < 2; i++) m_nSeenSymbolVersion[i] = m_pSymbols[i] ? m_pSymbols[i]->Counter() : 0;
    // A failed parse may have emitted part of its instructions; dropping them keeps half a formula
    // from being run.
    if (!ok) m_context.instructions.clear();
    return ok;
}
