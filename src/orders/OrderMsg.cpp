// Structured order messages: nodes, writer, reader and the message objects.
//
// The reader is one pass with two stacks. The state stack holds the opening characters; closing
// a group pops only the node stack, so only the quote, "=" and "<" entries are ever popped and
// whether a "," ends a value depends only on an "=" being on top. Senders rely on that shape
// (a value may be quoted, unquoted or partly quoted), so it is kept as it is.
#include "orders/OrderMsg.h"

#include <limits.h>
#include <string.h>

#include <set>

namespace {

int LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool NameEquals(const std::string& a, const char* b)
{
    size_t n = strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (LowerAscii((unsigned char)a[i]) != LowerAscii((unsigned char)b[i]))
            return false;
    return true;
}

// Orders by the first differing byte after folding, then by length, so Leg comes before Leg1; 0
// means equal ignoring case, which the sorted group takes as a duplicate.
int NameCompare(const std::string& a, const std::string& b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int x = LowerAscii((unsigned char)a[i]), y = LowerAscii((unsigned char)b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// These characters steer the reader when they stand bare in the text; the writer puts a backslash
// before each one in a value, and the reader drops it again.
bool IsSpecial(char c)
{
    switch (c) {
    case '"': case '(': case ')': case ',': case '<': case '=': case '>':
    case '[': case '\\': case ']': case '{': case '}':
        return true;
    default:
        return false;
    }
}

void Write(const COrderMsgNode& node, std::string& out);

void WriteChildren(const COrderMsgGroupBase& g, char open, char close, std::string& out)
{
    out += g.name;
    out += open;
    for (size_t i = 0; i < g.children.size(); ++i) {
        if (i)
            out += ',';
        Write(*g.children[i], out);
    }
    out += close;
}

void Write(const COrderMsgNode& node, std::string& out)
{
    switch (node.GetKind()) {
    case ORDERMSG_NODE_GROUP: WriteChildren(static_cast<const COrderMsgGroupBase&>(node), '[', ']', out); break;
    case ORDERMSG_NODE_SORTED: WriteChildren(static_cast<const COrderMsgGroupBase&>(node), '(', ')', out); break;
    case ORDERMSG_NODE_HASH: WriteChildren(static_cast<const COrderMsgGroupBase&>(node), '{', '}', out); break;
    case ORDERMSG_NODE_TEXT:
        out += node.name;
        out += '=';
        // The string form of the quoting is called, so an empty value is still written as a pair
        // of quotes.
        out += QuoteOrderMsgValue(static_cast<const COrderMsgText&>(node).value);
        break;
    case ORDERMSG_NODE_BLOB: {
        const COrderMsgBlob& b = static_cast<const COrderMsgBlob&>(node);
        out += node.name;
        out += '<';
        // The length stands ahead of the bytes because they go out raw; the reader counts them
        // instead of looking for the closing mark.
        out += std::to_string(b.count);
        out += ',';
        out += std::to_string(b.Length());
        out += ',';
        out += b.data;
        out += '>';
        break;
    }
    default: break;
    }
}

// The leading-digits rule of a byte part's count and length: blanks, a sign, digits; no digits
// read as 0. False when the number leaves the int range.
bool ReadLeadingInt(const std::string& s, int* pn)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool bNeg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        bNeg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // One above INT_MAX is let through here for the sake of -2147483648; without a minus sign
        // the range test below refuses it. Leaving at once also keeps a long run of digits from
        // overflowing v.
        if (v > (long long)INT_MAX + 1)
            return false;
    }
    if (bNeg)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    *pn = (int)v;
    return true;
}

} // namespace

// ---- nodes ----

void COrderMsgGroupBase::CloneChildrenInto(COrderMsgGroupBase& to) const
{
    // The copy names the original's parent although that parent does not own it; AddChild sets the
    // pointer anew when a group adopts the copy.
    to.parent = parent;
    for (const auto& c : children) {
        std::unique_ptr<COrderMsgNode> k = c->Clone();
        // Clone left this pointing at the source group, so it must be turned to the new one.
        // Appending directly, without AddChild, keeps the source's order, which for a sorted group
        // is already right.
        k->parent = &to;
        to.children.push_back(std::move(k));
    }
}

std::unique_ptr<COrderMsgNode> COrderMsgGroup::Clone() const
{
    auto g = std::make_unique<COrderMsgGroup>(name);
    CloneChildrenInto(*g);
    return g;
}

bool COrderMsgGroup::AddChild(std::unique_ptr<COrderMsgNode>& node)
{
    if (!node)
        return false;
    node->parent = this;
    children.push_back(std::move(node));
    return true;
}

COrderMsgNode* COrderMsgGroup::FindChild(const char* pszName) const
{
    if (!pszName)
        return nullptr;
    for (const auto& c : children)
        if (NameEquals(c->name, pszName))
            return c.get();
    return nullptr;
}

bool COrderMsgGroup::AddCopy(const COrderMsgNode& node)
{
    std::unique_ptr<COrderMsgNode> k = node.Clone();
    return k && AddChild(k);
}

void COrderMsgGroup::RemoveChild(size_t nPosition)
{
    if (nPosition < children.size())
        children.erase(children.begin() + (ptrdiff_t)nPosition);
}

COrderMsgGroup* COrderMsgGroup::GetChildGroup(const char* pszName, bool bCreate)
{
    if (!pszName)
        return nullptr;
    // A child of another kind with this name gives none even when bCreate is set, so no second
    // child of the same name is appended.
    if (COrderMsgNode* p = FindChild(pszName))
        return p->GetKind() == ORDERMSG_NODE_GROUP ? static_cast<COrderMsgGroup*>(p) : nullptr;
    if (!bCreate)
        return nullptr;
    std::unique_ptr<COrderMsgNode> g = std::make_unique<COrderMsgGroup>(pszName);
    // Taken before AddChild, which moves the node out of g and leaves g empty; the group keeps
    // ownership and the caller gets a plain pointer.
    COrderMsgGroup* p = static_cast<COrderMsgGroup*>(g.get());
    return AddChild(g) ? p : nullptr;
}

bool COrderMsgGroup::SetTextField(const char* pszName, const char* pszValue)
{
    if (!pszName || !*pszName)
        return false;
    const char* pszV = pszValue ? pszValue : "";
    if (COrderMsgNode* p = FindChild(pszName)) {
        if (p->GetKind() != ORDERMSG_NODE_TEXT)
            return false;
        static_cast<COrderMsgText*>(p)->value = pszV;
        return true;
    }
    std::unique_ptr<COrderMsgNode> t = std::make_unique<COrderMsgText>(pszName, pszV);
    return AddChild(t);
}

bool COrderMsgGroup::SetBlobField(const char* pszName, const void* pBytes, int nLength, int nCount)
{
    if (!pszName || !*pszName || !pBytes || nLength <= 0)
        return false;
    if (COrderMsgNode* p = FindChild(pszName)) {
        if (p->GetKind() != ORDERMSG_NODE_BLOB)
            return false;
        static_cast<COrderMsgBlob*>(p)->Assign(pBytes, nLength, nCount);
        return true;
    }
    auto b = std::make_unique<COrderMsgBlob>(pszName);
    b->Assign(pBytes, nLength, nCount);
    // AddChild takes a reference to a base-class pointer, which a COrderMsgBlob pointer cannot
    // bind to, so ownership moves into one first.
    std::unique_ptr<COrderMsgNode> n = std::move(b);
    return AddChild(n);
}

std::unique_ptr<COrderMsgNode> COrderMsgSortedGroup::Clone() const
{
    auto g = std::make_unique<COrderMsgSortedGroup>(name);
    CloneChildrenInto(*g);
    return g;
}

bool COrderMsgSortedGroup::AddChild(std::unique_ptr<COrderMsgNode>& node)
{
    if (!node)
        return false;
    // The children are already in order, so the first greater name marks the place and no equal
    // one can follow it: b between a and c goes in at index 1.
    size_t i = 0;
    for (; i < children.size(); ++i) {
        int c = NameCompare(children[i]->name, node->name);
        if (c == 0)
            return false;
        if (c > 0)
            break;
    }
    node->parent = this;
    children.insert(children.begin() + (ptrdiff_t)i, std::move(node));
    return true;
}

std::unique_ptr<COrderMsgNode> COrderMsgHashGroup::Clone() const
{
    auto g = std::make_unique<COrderMsgHashGroup>(name);
    g->parent = parent;
    return g;
}

std::unique_ptr<COrderMsgNode> COrderMsgText::Clone() const
{
    auto t = std::make_unique<COrderMsgText>(name, value);
    t->parent = parent;
    return t;
}

std::unique_ptr<COrderMsgNode> COrderMsgBlob::Clone() const
{
    auto b = std::make_unique<COrderMsgBlob>(name);
    b->parent = parent;
    b->data = data;
    b->count = count;
    return b;
}

// Copies by length, not up to a zero, so binary bytes stay whole. Without bytes the old data is
// cleared but the count is still taken.
void COrderMsgBlob::Assign(const void* pBytes, int nLength, int nCount)
{
    if (pBytes && nLength > 0)
        data.assign(static_cast<const char*>(pBytes), (size_t)nLength);
    else
        data.clear();
    count = nCount;
}

// ---- writer ----

std::string SerializeOrderMsgNode(const COrderMsgNode& node)
{
    std::string out;
    Write(node, out);
    return out;
}

std::string QuoteOrderMsgValue(const std::string& value)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '"';
    for (char c : value) {
        if (IsSpecial(c))
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string QuoteOrderMsgValue(const char* pszValue)
{
    return pszValue ? QuoteOrderMsgValue(std::string(pszValue)) : std::string();
}

// Nested groups and byte fields are passed over: a="1", Leg1[c="3"] and b="2" give a=1|b=2. The
// result is the caller's own string, cleared first even when there is no group.
const std::string& OrderMsgGroupToKeyValues(const COrderMsgGroup* pGroup, std::string& out)
{
    out.clear();
    if (!pGroup)
        return out;
    for (const auto& c : pGroup->children) {
        if (c->GetKind() != ORDERMSG_NODE_TEXT)
            continue;
        out += c->name;
        out += '=';
        out += static_cast<const COrderMsgText&>(*c).value;
        out += '|';
    }
    // Each field added a bar, so the last one is cut; on an empty string the position would wrap
    // and erase would throw.
    if (!out.empty())
        out.erase(out.size() - 1);
    return out;
}

// ---- reader ----

std::unique_ptr<COrderMsgNode> COrderMsgParser::Parse(const char* p, size_t n)
{
    if (!p)
        return nullptr;
    // A token grows as needed: the text's length bounds it.
    std::string token;
    // The 1 at the bottom matches no character the reader tests for and is never popped, so
    // states.back() can be read at any time.
    std::vector<char> states{1};
    // Groups still open and the text field being read, innermost last: in A[x=1] the stack holds
    // A, then A and x, then A again when the value ends. A group or text field that finishes with
    // nothing beneath it becomes the result.
    std::vector<std::unique_ptr<COrderMsgNode>> nodes;
    int nGroupsOpen = 0;
    std::unique_ptr<COrderMsgNode> result;

    // The top node adopts the child; a refused child is destroyed here.
    auto adopt = [&](std::unique_ptr<COrderMsgNode> child) {
        std::unique_ptr<COrderMsgNode> k = std::move(child);
        nodes.back()->AddChild(k);
    };
    // Ends what the token holds. Under an "=" it is the value of the waiting text node; otherwise
    // a non-empty token becomes a text field with an empty value, so A[x] reads like A[x=""].
    // Without an "=", an empty token adds nothing, which lets the comma after a closed group or
    // byte part pass.
    auto endValue = [&]() {
        if (states.back() == '=') {
            if (!nodes.empty()) {
                std::unique_ptr<COrderMsgNode> t = std::move(nodes.back());
                nodes.pop_back();
                // An "=" entry on top always has its text node on top (a group opened later
                // pushed its own opener above it); the test only guards the cast.
                if (t->GetKind() == ORDERMSG_NODE_TEXT)
                    static_cast<COrderMsgText&>(*t).value = token;
                if (nodes.empty())
                    result = std::move(t);
                else
                    adopt(std::move(t));
            }
            states.pop_back();
        } else if (!token.empty()) {
            std::unique_ptr<COrderMsgNode> t = std::make_unique<COrderMsgText>(token);
            if (nodes.empty())
                result = std::move(t);
            else
                adopt(std::move(t));
        }
        token.clear();
    };

    size_t i = 0;
    // Reading ends at the first finished root: text after it is not looked at.
    while (i < n && p[i] && !states.empty() && !result) {
        char c = p[i];
        if (states.back() == '"') {
            // The closing quote ends only the quoted section, not the value, so x="1"2 goes on
            // collecting and reads as 12.
            if (c == '"') {
                states.pop_back();
                ++i;
            } else if (c == '\\') {
                if (i + 1 >= n)
                    return nullptr; // a lone backslash at the end
                token += p[i + 1];
                i += 2;
            } else {
                token += c;
                ++i;
            }
            continue;
        }
        switch (c) {
        // Line breaks outside quotes are dropped, even within a name. A ">" gets here after a byte
        // part of length 0, whose closing mark was not stepped over.
        case '\r': case '\n': case '>': ++i; break;
        case '"': states.push_back('"'); ++i; break;
        case '\\':
            if (i + 1 >= n)
                return nullptr;
            token += p[i + 1];
            i += 2;
            break;
        case '[': case '(': case '{': {
            if (nGroupsOpen >= ORDERMSG_MAX_OPEN_GROUPS)
                return nullptr;
            std::unique_ptr<COrderMsgNode> g;
            if (c == '[')
                g = std::make_unique<COrderMsgGroup>(token);
            else if (c == '(')
                g = std::make_unique<COrderMsgSortedGroup>(token);
            else
                g = std::make_unique<COrderMsgHashGroup>(token);
            token.clear();
            nodes.push_back(std::move(g));
            ++nGroupsOpen;
            states.push_back(c);
            ++i;
            break;
        }
        case '=':
            // The token so far is the field's name. The node waits on the stack until a comma or
            // closing bracket ends its value.
            nodes.push_back(std::make_unique<COrderMsgText>(token));
            token.clear();
            states.push_back('=');
            ++i;
            break;
        case '<': {
            auto b = std::make_unique<COrderMsgBlob>(token);
            token.clear();
            ++i;
            // Count and length: each up to its comma; the text must not end inside them.
            std::string count, length;
            while (i < n && p[i] && p[i] != ',')
                count += p[i++];
            if (i >= n || !p[i])
                return nullptr;
            ++i;
            while (i < n && p[i] && p[i] != ',')
                length += p[i++];
            if (i >= n || !p[i])
                return nullptr;
            ++i;
            int nCount = 0, nLen = 0;
            if (!ReadLeadingInt(count, &nCount) || !ReadLeadingInt(length, &nLen) || nLen < 0)
                return nullptr;
            if (nLen > 0) {
                // The bytes and the closing ">" must lie inside the text: compare with what is
                // left, so a huge length cannot wrap the sum.
                if ((size_t)nLen >= n - i)
                    return nullptr;
                // With 5 bytes left a length of 4 passes, the fifth being the closing mark. The
                // index then jumps over the bytes, so zeros, quotes and brackets among them are
                // never interpreted.
                b->Assign(p + i, nLen, nCount);
                i += (size_t)nLen + 1;
            }
            // A byte part needs an enclosing group: outside one it is dropped and reading goes on.
            if (!nodes.empty()) {
                std::unique_ptr<COrderMsgNode> k = std::move(b);
                adopt(std::move(k));
            }
            break;
        }
        case ',': endValue(); ++i; break;
        case ']': case ')': case '}': {
            ++i;
            // The last child has no comma after it, so the bracket ends its value before the group
            // is closed.
            endValue();
            if (result || nodes.empty())
                break;
            int nKind = c == ']' ? ORDERMSG_NODE_GROUP : c == ')' ? ORDERMSG_NODE_SORTED : ORDERMSG_NODE_HASH;
            // A bracket of the wrong kind ends the value but closes nothing: after A[x) the group
            // A is still open.
            if (nodes.back()->GetKind() != nKind)
                break;
            std::unique_ptr<COrderMsgNode> g = std::move(nodes.back());
            nodes.pop_back();
            --nGroupsOpen;
            if (nodes.empty())
                result = std::move(g);
            else
                adopt(std::move(g));
            break;
        }
        default: token += c; ++i; break;
        }
    }
    return result;
}

// ---- message objects ----

const char* GetOrderMsgKindName(int nKind)
{
    switch (nKind) {
    case ORDERMSG_ALGO: return "AlgoOrder";
    case ORDERMSG_PAIR: return "PairOrder";
    case ORDERMSG_DELTA: return "DeltaAdjustedOrder";
    default: return "UnknownOrder";
    }
}

int GetOrderMsgKind(const char* p, size_t n)
{
    if (!p)
        return 0;
    // The order of the names must follow the ORDERMSG_ kinds, as the index plus one is the answer.
    static const char* const kNames[] = {"AlgoOrder", "PairOrder", "DeltaAdjustedOrder"};
    for (int k = 0; k < 3; ++k) {
        size_t m = strlen(kNames[k]);
        if (n < m)
            continue;
        size_t j = 0;
        while (j < m && p[j] && LowerAscii((unsigned char)p[j]) == LowerAscii((unsigned char)kNames[k][j]))
            ++j;
        if (j == m)
            return k + 1;
    }
    return 0;
}

int GetOrderMsgKind(const char* pszText) { return pszText ? GetOrderMsgKind(pszText, strlen(pszText)) : 0; }

COrderMsg::COrderMsg(int nKind) : m_nKind(nKind), m_root(std::make_unique<COrderMsgGroup>(GetOrderMsgKindName(nKind))) {}

COrderMsg::~COrderMsg() = default;

const std::string& COrderMsg::RenderText()
{
    m_text = SerializeOrderMsgNode(*m_root);
    return m_text;
}

size_t COrderMsg::TextLength()
{
    // Renders only when no text is held, so a field set after a render shows up here once
    // RenderText has run again. After a parse this is the length of the received text.
    if (m_text.empty())
        RenderText();
    return m_text.size();
}

const char* COrderMsg::TextChars()
{
    if (m_text.empty())
        RenderText();
    return m_text.c_str();
}

bool COrderMsg::SetField(const char* pszName, const char* pszValue)
{
    return m_root->SetTextField(pszName ? pszName : "", pszValue ? pszValue : "");
}

const std::string& COrderMsg::ToKeyValueText() { return OrderMsgGroupToKeyValues(m_root.get(), m_keyValueText); }

// The result must be a list group, as the cast is unchecked; both callers test the kind first. The
// root object itself stays, so references from Root() hold, while pointers to its former children
// do not.
void COrderMsg::TakeRoot(std::unique_ptr<COrderMsgNode> result)
{
    COrderMsgGroup& r = static_cast<COrderMsgGroup&>(*result);
    m_root->children.clear();
    m_root->name = r.name;
    std::set<std::string> seen;
    for (auto& c : r.children) {
        // The set compares exact case but FindChild does not: Px and px are both kept, and
        // FindChild answers with the earlier.
        if (!seen.insert(c->name).second)
            continue; // a repeated name (exact case): the first one holds
        c->parent = m_root.get();
        m_root->children.push_back(std::move(c));
    }
}

bool COrderMsg::Parse(const char* pText, size_t nLength)
{
    if (!pText)
        return false;
    // Cleared ahead of the tests so a refused text never leaves an earlier success standing; the
    // old tree stays in place until TakeRoot.
    m_bParsed = false;
    if (GetOrderMsgKind(pText, nLength) == 0) {
        m_errorText = std::string(GetOrderMsgKindName(m_nKind)) + " ERROR: Unknown message type.";
        return false;
    }
    m_text.assign(pText, nLength);
    std::unique_ptr<COrderMsgNode> result = COrderMsgParser().Parse(pText, nLength);
    if (!result || result->GetKind() != ORDERMSG_NODE_GROUP) {
        m_errorText = std::string(GetOrderMsgKindName(m_nKind)) + " ERROR: Unable to parse message.";
        return false;
    }
    TakeRoot(std::move(result));
    m_bParsed = true;
    return true;
}

// A missing field, a field of another kind and an empty value all give "", so the answer does not
// tell them apart.
std::string COrderMsg::GetField(const char* pszName) const
{
    const COrderMsgNode* p = m_root->FindChild(pszName);
    return p && p->GetKind() == ORDERMSG_NODE_TEXT ? static_cast<const COrderMsgText*>(p)->value : std::string();
}

const std::string& COrderMsg::GroupKeyValueText(const COrderMsgNode* pNode)
{
    if (!pNode || pNode->GetKind() != ORDERMSG_NODE_GROUP) {
        m_keyValueText.clear();
        return m_keyValueText;
    }
    return OrderMsgGroupToKeyValues(static_cast<const COrderMsgGroup*>(pNode), m_keyValueText);
}

// The pointer looks into the byte field's own storage and holds until that field is changed or
// freed. The count and length that SetLegTradeRec writes, 1 and 800, are the ones accepted.
const unsigned char* COrderMsg::GetTradeRec(const COrderMsgGroup* pGroup)
{
    const COrderMsgNode* p = pGroup ? pGroup->FindChild("BigTradeRec") : nullptr;
    if (!p || p->GetKind() != ORDERMSG_NODE_BLOB)
        return nullptr;
    const COrderMsgBlob* b = static_cast<const COrderMsgBlob*>(p);
    if (b->count != 1 || b->Length() != ORDERMSG_TRADE_REC_BYTES)
        return nullptr;
    return reinterpret_cast<const unsigned char*>(b->data.data());
}

CLegOrderMsg::CLegOrderMsg(int nKind) : COrderMsg(nKind) {}

CLegOrderMsg::CLegOrderMsg(int nKind, const char* pText, size_t nLength) : COrderMsg(nKind)
{
    ParseText(pText, nLength);
}

// Finds a leg once and keeps its pointer in m_legs. A failed lookup stores a null entry, which the
// test on it->second does not accept, so a later call with bCreate can still create the group.
bool CLegOrderMsg::GetLegGroup(uint16_t nLeg, bool bCreate)
{
    auto it = m_legs.find(nLeg);
    if (it != m_legs.end() && it->second)
        return true;
    std::string name = "Leg" + std::to_string(nLeg);
    COrderMsgGroup* g = m_root->GetChildGroup(name.c_str(), bCreate);
    m_legs[nLeg] = g;
    return g != nullptr;
}

COrderMsgGroup* CLegOrderMsg::LegGroup(uint16_t nLeg) const
{
    auto it = m_legs.find(nLeg);
    return it == m_legs.end() ? nullptr : it->second;
}

bool CLegOrderMsg::SetLegField(uint16_t nLeg, const char* pszName, const char* pszValue)
{
    // Tested before the leg is made, so a refused name does not leave an empty group behind.
    if (!pszName || !*pszName)
        return false;
    if (!GetLegGroup(nLeg, true))
        return false;
    return LegGroup(nLeg)->SetTextField(pszName, pszValue ? pszValue : "");
}

bool CLegOrderMsg::SetLegTradeRec(uint16_t nLeg, const void* pRecord)
{
    if (!pRecord || !GetLegGroup(nLeg, true))
        return false;
    // Copies 800 bytes, so pRecord must point at that many.
    return LegGroup(nLeg)->SetBlobField("BigTradeRec", pRecord, ORDERMSG_TRADE_REC_BYTES, 1);
}

const std::string& CLegOrderMsg::GetLegKeyValueText(uint16_t nLeg)
{
    if (!GetLegGroup(nLeg, false))
        return m_empty;
    return OrderMsgGroupToKeyValues(LegGroup(nLeg), m_legTexts[nLeg]);
}

const std::string& CLegOrderMsg::ToKeyValueText()
{
    std::string s;
    // The root's pass skips the leg groups, which are then added in number order: a="1",
    // Leg1[b="2"] and Leg2[b="3"] give a=1|b=2|b=3.
    OrderMsgGroupToKeyValues(m_root.get(), s);
    for (const auto& e : m_legs) {
        if (!e.second)
            continue;
        s += '|';
        // A leg with a group returns early in GetLegGroup, so m_legs does not change under this
        // loop.
        s += GetLegKeyValueText(e.first);
    }
    m_keyValueText = s;
    return m_keyValueText;
}

bool CLegOrderMsg::ParseText(const char* pText, size_t nLength)
{
    if (!pText)
        return false;
    m_bParsed = false;
    m_text.assign(pText, nLength);
    std::unique_ptr<COrderMsgNode> result = COrderMsgParser().Parse(pText, nLength);
    if (!result) {
        // The text quoted up to its first zero, and never past its length.
        m_errorText = std::string(GetOrderMsgKindName(m_nKind)) + " Order ERROR: Unable to parse message [" +
                      std::string(pText, strnlen(pText, nLength)) + "]";
        return false;
    }
    if (result->GetKind() != ORDERMSG_NODE_GROUP) // the error text is left as it was
        return false;
    int nKind = GetOrderMsgKind(result->name.c_str(), result->name.size());
    if (nKind != ORDERMSG_PAIR && nKind != ORDERMSG_DELTA)
        return false;
    // These pointers lead into children that TakeRoot is about to free, so they must go first.
    m_legs.clear();
    m_legTexts.clear();
    TakeRoot(std::move(result));
    // Register every leg group the text holds. The leg's name is rebuilt from its number, so a
    // child written "Leg01" is not the one found: Leg1 is then created and appended.
    std::vector<uint16_t> legs;
    for (const auto& c : m_root->children) {
        const std::string& nm = c->name;
        if (nm.size() < 3 || LowerAscii((unsigned char)nm[0]) != 'l' || LowerAscii((unsigned char)nm[1]) != 'e' ||
            LowerAscii((unsigned char)nm[2]) != 'g')
            continue;
        unsigned long v = 0;
        bool bDigits = true;
        // Stops at the first digit that takes the value past 65535, so v cannot overflow: Leg65535
        // counts, Leg65536 does not.
        for (size_t i = 3; i < nm.size() && bDigits; ++i) {
            if (nm[i] < '0' || nm[i] > '9')
                bDigits = false;
            else if ((v = v * 10 + (unsigned long)(nm[i] - '0')) > 0xFFFF)
                bDigits = false; // no leg number of 16 bits: not a leg
        }
        if (bDigits)
            legs.push_back((uint16_t)v);
    }
    // Run apart from the loop above because creating a leg can append to m_root->children, which
    // would invalidate that loop's iterators.
    for (uint16_t n : legs)
        GetLegGroup(n, true);
    m_bParsed = true;
    return true;
}
