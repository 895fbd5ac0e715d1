// Structured order messages: the field tree that pair, delta-adjusted and algorithm orders travel
// in (message 2012), its one-line text form (writer and reader), and the message objects that
// wrap a tree (COrderMsg, CLegOrderMsg with numbered legs holding an 800-byte trade record each).
//
// Text form, by node kind: list group name[a,b], sorted group name(a,b), hash group name{},
// text name="value" (the twelve characters "(),<=>[\]{} and the double quote escaped with a
// backslash), byte field name<count,length,bytes>. Names are written as they are.
//
// Dependency rule: the C++ standard library only (no Windows headers, no other subsystem), so
// the link layer, the frame and the tickets all link it and its tests run it alone.
#ifndef KD_ORDERS_ORDERMSG_H
#define KD_ORDERS_ORDERMSG_H

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

enum {
    ORDERMSG_NODE_BASE = 1,
    ORDERMSG_NODE_GROUP = 2,
    ORDERMSG_NODE_SORTED = 3,
    ORDERMSG_NODE_HASH = 4,
    ORDERMSG_NODE_TEXT = 5,
    ORDERMSG_NODE_BLOB = 6
};

// Received text may nest groups only this deep; deeper text fails to read, so freeing and
// writing a tree never recurse far (the builders nest three levels).
enum { ORDERMSG_MAX_OPEN_GROUPS = 64 };

class COrderMsgNode {
public:
    explicit COrderMsgNode(const std::string& n = std::string()) : name(n) {}
    virtual ~COrderMsgNode() = default;
    virtual std::unique_ptr<COrderMsgNode> Clone() const = 0;
    virtual int GetKind() const { return ORDERMSG_NODE_BASE; }
    virtual int GetCount() const { return 1; }
    virtual bool IsEmpty() const { return false; }
    // A group adopts the node (moves it out of the caller's pointer, sets its parent) and
    // answers true; a refused node stays with the caller. Leaves refuse every node.
    virtual bool AddChild(std::unique_ptr<COrderMsgNode>& node) { (void)node; return false; }

    std::string name;
    COrderMsgNode* parent = nullptr; // the adopting group; not owned
};

// What the three group kinds share: their children, owned, in their written order.
class COrderMsgGroupBase : public COrderMsgNode {
public:
    using COrderMsgNode::COrderMsgNode;
    int GetCount() const override { return static_cast<int>(children.size()); }
    bool IsEmpty() const override { return children.empty(); }
    size_t Size() const { return children.size(); }
    COrderMsgNode* At(size_t i) const { return i < children.size() ? children[i].get() : nullptr; }

    std::vector<std::unique_ptr<COrderMsgNode>> children;

protected:
    void CloneChildrenInto(COrderMsgGroupBase& to) const;
};

class COrderMsgText;
class COrderMsgBlob;

// The list group: children in insertion order; the only kind with the field operations.
class COrderMsgGroup : public COrderMsgGroupBase {
public:
    using COrderMsgGroupBase::COrderMsgGroupBase;
    std::unique_ptr<COrderMsgNode> Clone() const override;
    int GetKind() const override { return ORDERMSG_NODE_GROUP; }
    bool AddChild(std::unique_ptr<COrderMsgNode>& node) override;

    // The first child whose name equals pszName ignoring ASCII letter case.
    COrderMsgNode* FindChild(const char* pszName) const;
    bool AddCopy(const COrderMsgNode& node);
    void RemoveChild(size_t nPosition);
    // The child list group of that name (none when the child is of another kind); created and
    // appended when absent and bCreate is set.
    COrderMsgGroup* GetChildGroup(const char* pszName, bool bCreate);
    // False for an empty name, or when a child of that name is not a text field.
    bool SetTextField(const char* pszName, const char* pszValue);
    // False for an empty name, no bytes, a length of 0 or below, or a child of that name that is
    // not a byte field.
    bool SetBlobField(const char* pszName, const void* pBytes, int nLength, int nCount);
};

// Children ordered by name ignoring case; a name equal to a present one (ignoring case) is
// refused.
class COrderMsgSortedGroup : public COrderMsgGroupBase {
public:
    using COrderMsgGroupBase::COrderMsgGroupBase;
    std::unique_ptr<COrderMsgNode> Clone() const override;
    int GetKind() const override { return ORDERMSG_NODE_SORTED; }
    bool AddChild(std::unique_ptr<COrderMsgNode>& node) override;
};

// Recognised, written and read, but it refuses every child: it is always written empty.
class COrderMsgHashGroup : public COrderMsgGroupBase {
public:
    using COrderMsgGroupBase::COrderMsgGroupBase;
    std::unique_ptr<COrderMsgNode> Clone() const override;
    int GetKind() const override { return ORDERMSG_NODE_HASH; }
};

class COrderMsgText : public COrderMsgNode {
public:
    COrderMsgText(const std::string& n = std::string(), const std::string& v = std::string())
        : COrderMsgNode(n), value(v) {}
    std::unique_ptr<COrderMsgNode> Clone() const override;
    int GetKind() const override { return ORDERMSG_NODE_TEXT; }

    std::string value;
};

// Raw bytes (zeros and any punctuation allowed). The node always owns its copy.
class COrderMsgBlob : public COrderMsgNode {
public:
    using COrderMsgNode::COrderMsgNode;
    std::unique_ptr<COrderMsgNode> Clone() const override;
    int GetKind() const override { return ORDERMSG_NODE_BLOB; }
    int Length() const { return static_cast<int>(data.size()); }
    // Replaces the bytes and the count (no bytes: count as given, length 0).
    void Assign(const void* pBytes, int nLength, int nCount);

    std::string data;
    int count = 0; // written in front of the length; 1 for the one trade record of a field
};

// The reader's working state, one per parse.
class COrderMsgParser {
public:
    virtual ~COrderMsgParser() = default;
    // The root node of the text, or none: the text ends inside a quoted section, after a lone
    // backslash or inside a byte part; a byte part's count or length is out of the int range,
    // negative, or runs past the end; more than ORDERMSG_MAX_OPEN_GROUPS groups are open at
    // once; or the text ends before its first node closes. Never reads past nLength, and stops
    // at a zero character outside a byte part.
    std::unique_ptr<COrderMsgNode> Parse(const char* pText, size_t nLength);
};

// The written form of a node and its sub-tree.
std::string SerializeOrderMsgNode(const COrderMsgNode& node);
// A value between double quotes with its twelve special characters escaped; none gives "".
std::string QuoteOrderMsgValue(const char* pszValue);
std::string QuoteOrderMsgValue(const std::string& value);
// The group's direct text children as name=value joined by "|" (no bar at the end), raw.
const std::string& OrderMsgGroupToKeyValues(const COrderMsgGroup* pGroup, std::string& out);

// ---- message objects ----

enum { ORDERMSG_ALGO = 1, ORDERMSG_PAIR = 2, ORDERMSG_DELTA = 3 };
enum { ORDERMSG_TRADE_REC_BYTES = 800 };

// "AlgoOrder", "PairOrder", "DeltaAdjustedOrder", else "UnknownOrder".
const char* GetOrderMsgKindName(int nKind);
// The kind by the start of the text, ignoring case: 1, 2 or 3, else 0.
int GetOrderMsgKind(const char* pText, size_t nLength);
int GetOrderMsgKind(const char* pszText);

class COrderMsg {
public:
    explicit COrderMsg(int nKind);
    virtual ~COrderMsg();
    COrderMsg(const COrderMsg&) = delete;
    COrderMsg& operator=(const COrderMsg&) = delete;

    virtual const std::string& ToKeyValueText();
    virtual bool Parse(const char* pText, size_t nLength);

    int Kind() const { return m_nKind; }
    COrderMsgGroup& Root() { return *m_root; }
    const COrderMsgGroup& Root() const { return *m_root; }
    const std::string& RenderText();
    size_t TextLength();
    const char* TextChars();
    const std::string& ErrorText() const { return m_errorText; }
    // Whether the last parse read the text: callers test this, not the error text, which a
    // refused kind leaves as it was.
    bool Parsed() const { return m_bParsed; }
    bool SetField(const char* pszName, const char* pszValue);

    // Read operations of the order-server handling.
    std::string GetField(const char* pszName) const;
    // The name=value text of a list group of the tree ("" for another node), kept in the
    // message's key-value text.
    const std::string& GroupKeyValueText(const COrderMsgNode* pNode);
    // The group's "BigTradeRec" bytes when it is a byte field with count 1 and 800 bytes.
    static const unsigned char* GetTradeRec(const COrderMsgGroup* pGroup);

protected:
    // The parse result's name and children become the root's; repeated names (exact case)
    // after the first are dropped.
    void TakeRoot(std::unique_ptr<COrderMsgNode> result);

    int m_nKind;
    std::string m_text;
    std::unique_ptr<COrderMsgGroup> m_root;
    std::string m_keyValueText;
    std::string m_errorText;
    bool m_bParsed = false;
};

class CLegOrderMsg : public COrderMsg {
public:
    explicit CLegOrderMsg(int nKind);
    CLegOrderMsg(int nKind, const char* pText, size_t nLength);

    const std::string& ToKeyValueText() override;
    bool Parse(const char* pText, size_t nLength) override { return ParseText(pText, nLength); }
    bool ParseText(const char* pText, size_t nLength);

    bool GetLegGroup(uint16_t nLeg, bool bCreate);
    COrderMsgGroup* LegGroup(uint16_t nLeg) const;
    bool SetLegField(uint16_t nLeg, const char* pszName, const char* pszValue);
    bool SetLeg1Field(const char* pszName, const char* pszValue) { return SetLegField(1, pszName, pszValue); }
    bool SetLeg2Field(const char* pszName, const char* pszValue) { return SetLegField(2, pszName, pszValue); }
    bool SetLegTradeRec(uint16_t nLeg, const void* pRecord);
    bool SetLeg1TradeRec(const void* pRecord) { return SetLegTradeRec(1, pRecord); }
    bool SetLeg2TradeRec(const void* pRecord) { return SetLegTradeRec(2, pRecord); }
    const std::string& GetLegKeyValueText(uint16_t nLeg);
    const std::map<uint16_t, COrderMsgGroup*>& Legs() const { return m_legs; }

private:
    std::map<uint16_t, COrderMsgGroup*> m_legs; // groups owned by the root
    std::map<uint16_t, std::string> m_legTexts;
    std::string m_empty;
};

#endif
