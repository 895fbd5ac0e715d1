// Structured order text reader. One pass; the state stack holds the opening characters, and
// only the quote, "=" and "<" entries are ever popped, so whether a "," ends a value depends
// only on an "=" being on top. Byte fields are skipped by their declared length.
#include "links/OrderMsgText.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

namespace {

// The length test comes first, so the loop may index both texts by n; "Tag" does not equal "Tags".
bool NameEq(const std::string& a, const char* b)
{
    size_t n = strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i]))
            return false;
    return true;
}

// Gives the order that sorted groups keep: without regard to case, and a text that is the
// beginning of another comes first, so "Tag" sorts before "tags".
int CaseCompare(const std::string& a, const std::string& b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int x = tolower((unsigned char)a[i]), y = tolower((unsigned char)b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A group adopts a child or refuses it (the child is then destroyed).
void Adopt(OrderMsgNode* parent, std::unique_ptr<OrderMsgNode> child)
{
    switch (parent->nKind) {
    case OMN_GROUP: parent->children.push_back(std::move(child)); break;
    case OMN_SORTED: {
        auto& v = parent->children;
        size_t i = 0;
        for (; i < v.size(); ++i) {
            // The list is already in order, so the scan ends at an equal name, where the earlier
            // child stays and the new one is destroyed, or at the first greater name, which is
            // where the new child belongs.
            int c = CaseCompare(v[i]->name, child->name);
            if (c == 0)
                return;
            if (c > 0)
                break;
        }
        v.insert(v.begin() + (long)i, std::move(child));
        break;
    }
    default: break; // hash groups, texts and byte fields take no child
    }
}

// Text without leading digits reads as 0 and trailing text is ignored: "12x" gives 12.
long LeadingNumber(const std::string& s) { return strtol(s.c_str(), nullptr, 10); }

} // namespace

const OrderMsgNode* OrderMsgNode::FindChild(const char* pszName) const
{
    for (const auto& c : children)
        if (NameEq(c->name, pszName))
            return c.get();
    return nullptr;
}

std::unique_ptr<OrderMsgNode> ParseOrderMsgText(const char* p, size_t n)
{
    if (!p)
        return nullptr;
    std::string token;
    // The bottom entry 1 equals none of the opening characters, so it is never popped and
    // states.back() stays valid.
    std::vector<char> states{1};
    std::vector<std::unique_ptr<OrderMsgNode>> nodes;
    std::unique_ptr<OrderMsgNode> result;

    // Ends the field being read. With "=" on top, the token is the value of the open text node,
    // which moves to its parent or becomes the result. Otherwise a non-empty token becomes a text
    // node with a name and no value; an empty one adds nothing, as for the comma right after a
    // closed group.
    auto endValue = [&]() {
        if (states.back() == '=') {
            if (!nodes.empty()) {
                std::unique_ptr<OrderMsgNode> t = std::move(nodes.back());
                nodes.pop_back();
                t->value = token;
                if (nodes.empty())
                    result = std::move(t);
                else
                    Adopt(nodes.back().get(), std::move(t));
            }
            states.pop_back();
        } else if (!token.empty()) {
            auto t = std::make_unique<OrderMsgNode>();
            t->name = token;
            if (nodes.empty())
                result = std::move(t);
            else
                Adopt(nodes.back().get(), std::move(t));
        }
        token.clear();
    };

    size_t i = 0;
    // Setting the result ends the loop. For PairOrder[A="1",B=2] the "[" opens the group, the
    // comma closes A with value 1, and "]" first closes B and then moves the group into the
    // result; text after that is not read.
    while (i < n && p[i] && !states.empty() && !result) {
        char c = p[i];
        if (token.size() > ORDERMSG_TOKEN_MAX)
            return nullptr;
        if (states.back() == '"') {
            if (c == '"') {
                states.pop_back();
            } else if (c == '\\') {
                // An escape needs a following character inside the length that is not zero;
                // without one the whole text is refused.
                if (i + 1 >= n || !p[i + 1])
                    return nullptr;
                token += p[++i];
            } else {
                token += c;
            }
            ++i;
            continue;
        }
        switch (c) {
        case '\r': case '\n': case '>': ++i; break;
        case '"': states.push_back('"'); ++i; break;
        case '\\':
            if (i + 1 >= n || !p[i + 1])
                return nullptr;
            token += p[i + 1];
            i += 2;
            break;
        case '[': case '(': case '{': case '=': case '<': {
            auto node = std::make_unique<OrderMsgNode>();
            node->nKind = c == '[' ? OMN_GROUP : c == '(' ? OMN_SORTED : c == '{' ? OMN_HASH
                          : c == '=' ? OMN_TEXT : OMN_BLOB;
            node->name = token;
            token.clear();
            ++i;
            // Groups and texts stay open on both stacks until their end is read. A byte field is
            // consumed whole below, so it enters neither.
            if (c != '<') {
                nodes.push_back(std::move(node));
                states.push_back(c);
                break;
            }
            // The byte part: count, length, then exactly length bytes and the closing ">".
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
            long nLen = LeadingNumber(length);
            if (nLen < 0)
                return nullptr;
            // With length 0 the value stays empty and the count 0; the closing ">" is then skipped
            // by the loop's own case.
            if (nLen > 0) {
                // One more than the length, for the closing byte: 800 bytes need 801 left. i is at
                // most n here, so the subtraction cannot wrap.
                if ((size_t)nLen + 1 > n - i)
                    return nullptr;
                node->value.assign(p + i, (size_t)nLen);
                node->nCount = (int)LeadingNumber(count);
                i += (size_t)nLen + 1;
            }
            // A byte field outside any group has no parent and is dropped.
            if (!nodes.empty())
                Adopt(nodes.back().get(), std::move(node));
            break;
        }
        case ',': endValue(); ++i; break;
        case ']': case ')': case '}': {
            ++i;
            // The last field of a group has no comma after it, so the bracket ends it before the
            // group itself is closed.
            endValue();
            if (result || nodes.empty())
                break;
            int nKind = c == ']' ? OMN_GROUP : c == ')' ? OMN_SORTED : OMN_HASH;
            // A bracket of another kind than the innermost open node closes nothing, and reading
            // goes on with that node still open.
            if (nodes.back()->nKind != nKind)
                break;
            std::unique_ptr<OrderMsgNode> g = std::move(nodes.back());
            nodes.pop_back();
            if (nodes.empty())
                result = std::move(g);
            else
                Adopt(nodes.back().get(), std::move(g));
            break;
        }
        default: token += c; ++i; break;
        }
    }
    // Still null when the input ended with a group open.
    return result;
}

int GetOrderMsgKind(const char* p, size_t n)
{
    static const char* const kNames[] = {"AlgoOrder", "PairOrder", "DeltaAdjustedOrder"};
    for (int k = 0; k < 3; ++k) {
        // Only the beginning is compared, so "PairOrder[" and "PairOrderX" both give 2; the length
        // test keeps memcmp inside the text.
        size_t m = strlen(kNames[k]);
        if (n >= m && memcmp(p, kNames[k], m) == 0)
            return k + 1;
    }
    return 0;
}

const char* GetOrderMsgKindName(int nKind)
{
    switch (nKind) {
    case ORDERMSG_ALGO: return "AlgoOrder";
    case ORDERMSG_PAIR: return "PairOrder";
    case ORDERMSG_DELTA: return "DeltaAdjustedOrder";
    default: return "";
    }
}

std::unique_ptr<ServerOrderMsg> ParseServerOrderMsg(const char* p, size_t n)
{
    if (!p)
        return nullptr;
    int nKind = GetOrderMsgKind(p, n);
    if (nKind != ORDERMSG_PAIR && nKind != ORDERMSG_DELTA)
        return nullptr;
    auto m = std::make_unique<ServerOrderMsg>();
    m->nKind = nKind;
    // The kept text stops at the first zero, while the reader gets the full length because byte
    // fields may hold zeros.
    m->text.assign(p, strnlen(p, n));
    m->root = ParseOrderMsgText(p, n);
    // The object is returned even when reading failed: callers must test root or error before they
    // use the tree. GetBigTradeRec and GetOrderMsgField do so themselves.
    if (!m->root || m->root->nKind != OMN_GROUP) {
        m->root.reset();
        m->error = std::string("Error parsing ") + GetOrderMsgKindName(nKind) + " message";
    }
    return m;
}

const unsigned char* GetBigTradeRec(const ServerOrderMsg& msg)
{
    const OrderMsgNode* f = msg.root ? msg.root->FindChild("BigTradeRec") : nullptr;
    if (!f || f->nKind != OMN_BLOB || f->nCount != 1 || f->value.size() != 800)
        return nullptr;
    // Points into the message's own tree, so it is valid only as long as msg keeps that tree.
    return reinterpret_cast<const unsigned char*>(f->value.data());
}

std::string GetOrderMsgField(const ServerOrderMsg& msg, const char* pszName)
{
    const OrderMsgNode* f = msg.root ? msg.root->FindChild(pszName) : nullptr;
    return f && f->nKind == OMN_TEXT ? f->value : std::string();
}

std::string GetOrderMsgTagsText(const ServerOrderMsg& msg)
{
    const OrderMsgNode* g = msg.root ? msg.root->FindChild("Tags") : nullptr;
    if (!g || g->nKind != OMN_GROUP)
        return msg.text;
    std::string s;
    // Children A="1" and B="2" give "A=1|B=2|"; nested groups and byte fields are left out.
    for (const auto& c : g->children)
        if (c->nKind == OMN_TEXT)
            s += c->name + "=" + c->value + "|";
    return s;
}

void FreeTagValueMessage(std::unique_ptr<ServerOrderMsg>& msg) { msg.reset(); }
