// Reader of the structured order text that message 2012 carries: a tree of named fields on one
// line -- groups name[...], sorted groups name(...), hash groups name{...}, texts name="value"
// (quotes and backslash escapes) and byte fields name<count,length,bytes>. Only what the
// order-server handler reads of it: the kind, the fields by name, the trade record field and
// the tag text.
// Dependency rule: the C runtime and the C++ standard library only.
#ifndef KD_LINKS_ORDERMSGTEXT_H
#define KD_LINKS_ORDERMSGTEXT_H

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

enum { OMN_GROUP = 2, OMN_SORTED = 3, OMN_HASH = 4, OMN_TEXT = 5, OMN_BLOB = 6 };
enum { ORDERMSG_TOKEN_MAX = 8191 };

struct OrderMsgNode {
    int nKind = OMN_TEXT;
    std::string name;
    std::string value;  // text value, or the bytes of a byte field
    int nCount = 0;     // byte field count
    std::vector<std::unique_ptr<OrderMsgNode>> children;
    // The first child whose name equals the text ignoring ASCII case.
    const OrderMsgNode* FindChild(const char* pszName) const;
};

// The root group of a text, or null when the text does not read as one (a top-level text
// field is not a message either).
std::unique_ptr<OrderMsgNode> ParseOrderMsgText(const char* pText, size_t nLength);

// Kinds by the text's prefix: 1 "AlgoOrder", 2 "PairOrder", 3 "DeltaAdjustedOrder", else 0.
enum { ORDERMSG_ALGO = 1, ORDERMSG_PAIR = 2, ORDERMSG_DELTA = 3 };
int GetOrderMsgKind(const char* pText, size_t nLength);
const char* GetOrderMsgKindName(int nKind);

// A parsed 2012 message: its kind and tree, or the reader's error text.
struct ServerOrderMsg {
    int nKind = 0;
    std::unique_ptr<OrderMsgNode> root;
    std::string error; // empty when the text was read
    std::string text;  // the text itself
};
// A message object for the pair and delta-adjusted kinds (parsed at once); null for any other.
std::unique_ptr<ServerOrderMsg> ParseServerOrderMsg(const char* pText, size_t nLength);
// The 800 bytes of the byte field "BigTradeRec" when it exists, is a byte field, has count 1 and
// is exactly 800 bytes long; else null.
const unsigned char* GetBigTradeRec(const ServerOrderMsg& msg);
// A text field of the root ("" when absent or not a text).
std::string GetOrderMsgField(const ServerOrderMsg& msg, const char* pszName);
// The "Tags" group's text children as key=value pairs, each ended by a bar; else the text.
std::string GetOrderMsgTagsText(const ServerOrderMsg& msg);
void FreeTagValueMessage(std::unique_ptr<ServerOrderMsg>& msg);

#endif
