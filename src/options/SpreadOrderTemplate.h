// One complex (multi-leg) option order with up to five legs: the record the older spread ticket
// fills, the template files hold and the spread-trade TML message is built from; the TML framing
// shared by the spread tickets.
// Dependency rule: the C runtime only.
#ifndef KD_OPTIONS_SPREADORDERTEMPLATE_H
#define KD_OPTIONS_SPREADORDERTEMPLATE_H

#include <stddef.h>

#include <string>
#include <stdint.h>

enum { SPREAD_MAX_LEGS = 5 };

// A leg's action.
enum {
    SPREAD_ACT_NONE = -1,
    SPREAD_ACT_BUY_OPEN = 1,
    SPREAD_ACT_BUY_CLOSE = 2,
    SPREAD_ACT_SELL_OPEN = 3,
    SPREAD_ACT_SELL_CLOSE = 4,
    SPREAD_ACT_BUY = 5,
    SPREAD_ACT_SELL = 6,
    SPREAD_ACT_SHORT = 7,
    SPREAD_ACT_COVER = 8,
};
// A leg's option type (the ticket's working copy also uses -1 for a leg that is no option).
enum { SPREAD_LEG_NOT_OPTION = -1, SPREAD_LEG_NONE = 0, SPREAD_LEG_CALL = 1, SPREAD_LEG_PUT = 2, SPREAD_LEG_CASH = 3 };
// The order's type.
enum { SPREAD_TYPE_INVALID = -1, SPREAD_TYPE_MKT = 1, SPREAD_TYPE_LMT = 2, SPREAD_TYPE_LMT_INV = 6 };

struct SpreadLeg {
    char Symbol[32];            // 0: the option, or the underlying for a stock leg
    int32_t nSymbolIndex;       // 32: quote-table index, -1 when not looked up
    int16_t Action;             // 36: SPREAD_ACT_*
    int32_t Ratio;              // 40: units of this leg per complex unit
    char Expiration[12];        // 44: the option's expiration (yyyymmdd) as a text
    double Strike;              // 56
    int16_t OptionType;         // 64: SPREAD_LEG_*
};
static_assert(sizeof(SpreadLeg) == 72, "SpreadLeg");
static_assert(offsetof(SpreadLeg, Action) == 36 && offsetof(SpreadLeg, Ratio) == 40, "SpreadLeg");
static_assert(offsetof(SpreadLeg, Strike) == 56 && offsetof(SpreadLeg, OptionType) == 64, "SpreadLeg");

struct SpreadOrderTemplate {
    char ParentID[16];          // 0: parent order number (empty for a new order)
    char ComplexID[64];         // 16
    char Root[32];              // 80: the underlying
    int32_t nRootIndex;         // 112: quote-table index of Root; -1 or 0 when not looked up
    int32_t NumLegs;            // 116: 0 to 5
    SpreadLeg legs[SPREAD_MAX_LEGS]; // 120
    int32_t Quantity;           // 480: complex units ordered
    int16_t OrderType;          // 484: SPREAD_TYPE_*
    double NetPrice;            // 488: of one unit; negative a debit, positive a credit
    char Route[8];              // 496
    char Expiration[8];         // 504: the order's time in force
    int32_t ExecPrntQty;        // 512: executed quantity of the parent order
    int32_t ChamCodes[4];       // 516: group code << 16 | code value
    char User[16];              // 532
    char Account[16];           // 548
    char Domain[16];            // 564
};
static_assert(sizeof(SpreadOrderTemplate) == 584, "SpreadOrderTemplate");
static_assert(offsetof(SpreadOrderTemplate, legs) == 120 && offsetof(SpreadOrderTemplate, Quantity) == 480,
              "SpreadOrderTemplate");
static_assert(offsetof(SpreadOrderTemplate, NetPrice) == 488 && offsetof(SpreadOrderTemplate, ChamCodes) == 516,
              "SpreadOrderTemplate");
static_assert(offsetof(SpreadOrderTemplate, Domain) == 564, "SpreadOrderTemplate");

// The action's text ("Buy to Open" ... "Cover"), "" outside 1 to 8.
const char* SpreadActionText(int nAction);
// The order type's text ("MKT", "LMT", "LMT-INV"), "" for another code.
const char* SpreadOrderTypeText(int nOrderType);
// True for an action that buys (Buy to Open, Buy to Close, Buy, Cover).
bool SpreadActionBuys(int nAction);

// Frames one part of a TML message: "BeginString=TML.4.2", S, "BodyLength=" n, S, the body (one
// leading S dropped), an S when the body does not end with one, "CheckSum=" (the byte sum so far
// modulo 256, three digits), S, then the trailer unframed. pszOut holds cchOut bytes; the text
// is cut to fit. Returns 1.
int FrameTmlMessage(const char* pszBody, char* pszOut, size_t cchOut, char cSep, const char* pszTrailer);
// The same framing as text (nothing cut), and one "tag=value" item ended by SOH for a body.
std::string FrameTmlText(const std::string& body, char cSep = '\x01', const char* pszTrailer = nullptr);
void AddTmlField(std::string& s, const char* pszTag, const std::string& value);
// Whose complex a TML text is; every part names it. The header part ("~H": version, the count of
// items, exchange 12, region 0) and the trailer part ("~T": the count), each framed with SOH.
struct TmlParty {
    std::string domain, account, user, complexId;
};
void AddTmlParty(std::string& s, const TmlParty& who);
std::string TmlHeaderPart(const TmlParty& who, const std::string& count);
std::string TmlTrailerPart(const TmlParty& who, const std::string& count);

// Builds the spread's TML text (header, one item per leg, trailer, each framed with SOH) and,
// with a slot of 0 or more, logs it and sends it as message 1200 on the slot. pszOut (cchOut
// bytes) receives the text when given. 0 done; -1 nothing to do or bad arguments (also a record
// of more than five legs); -2 a leg without a valid action, with a ratio not above 0 (one log
// line) or with an unresolved symbol (nothing sent); -4 the slot refused the message (it was logged).
int SendZedadiDivirTml(SpreadOrderTemplate* pOrder, char* pszOut, int cchOut, const char* pszAccount, int nSlot);
enum { MSG1200 = 1200 };

// True when the text holds a "." and a further "." after it.
bool HasTwoDots(const char* pszText);

#endif
