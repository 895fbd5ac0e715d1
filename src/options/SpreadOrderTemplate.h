// One complex (multi-leg) option order with up to five legs: the record the older spread ticket
// fills, the template files hold and the spread-trade TML message is built from; the TML framing
// shared by the spread tickets.
// Dependency rule: the C runtime only.
#ifndef KD_OPTIONS_SPREADORDERTEMPLATE_H
#define KD_OPTIONS_SPREADORDERTEMPLATE_H

#include <stddef.h>

#include <string>
#include <vector>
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

// One leg of a complex-order text, as both spread tickets hand it over: the symbol and its
// quote-table index (its exchange and region; 0 when unknown), the side (1 buy, 2 sell, 3 sell
// short), the ratio, the position effect ('O' or 'C') and, for a facilitated order only, the
// contra position effect and contra side (cContraEffect 0: the leg has no contra fields).
struct TmlLeg {
    std::string symbol;
    int nSymbolIndex = 0;
    int nSide = 0;
    int nRatio = 0;
    char cEffect = 'O';
    char cContraEffect = 0;
    int nContraSide = 0;
};
// Which currency a leg part names: the older ticket names the symbol's own currency ("USD" when
// the symbol has none); the Spindrel ticket names "USD" for every leg.
enum TmlCurrencyRule { TML_CURRENCY_OF_SYMBOL, TML_CURRENCY_USD };
// One leg part ("~I": the party, the item number from 1, symbol, exchange, region, side, quantity,
// currency, position effect, then the contra fields when the leg has them), framed with SOH.
std::string TmlLegPart(const TmlParty& who, int nItem, const TmlLeg& leg, TmlCurrencyRule eCurrency);
// The whole complex-order text: the header part, one leg part per leg, the trailer part.
std::string ComplexOrderText(const TmlParty& who, const std::vector<TmlLeg>& legs, TmlCurrencyRule eCurrency);

// Builds the spread's TML text (header, one item per leg, trailer, each framed with SOH) and,
// with a slot of 0 or more, logs it and sends it as message 1200 on the slot. pszOut (cchOut
// bytes) receives the text when given. 0 done; -1 nothing to do or bad arguments (also a record
// of more than five legs); -2 a leg without a valid action, with a ratio not above 0 (one log
// line) or with an unresolved symbol (nothing sent); -4 the slot refused the message (it was logged).
int SendZedadiDivirTml(SpreadOrderTemplate* pOrder, char* pszOut, int cchOut, const char* pszAccount, int nSlot);
enum { MSG1200 = 1200 };

// The order template file "<name>.dat" of both spread tickets: an "<Order Info>" section of
// "\tKey:<blanks>value" lines (ParentID, ComplexID, Root, NumLegs, Quantity, OrderType, NetPrice,
// Route, Expiration, ExecPrntQty, ChamCodes, User, Account, Domain), then one "<Leg Data>"
// section per leg (Leg from 1, Symbol, Action, Ratio, Expiration, Strike, OptionType), then an
// empty line. The two tickets write it in two forms (OrderTemplateForm): the older ticket keeps
// four chamber codes and the net price as its record holds it (negative a debit), and leaves out
// an OrderType, Action or OptionType line that has no text; the Spindrel ticket keeps six chamber
// codes and the net price negated (its strategy holds a debit positive), and writes every line.
// Each reader reads with the form of the ticket that wrote the file.
struct OrderTemplateForm {
    int nChamCodes;     // chamber codes on the ChamCodes line: 4 or 6
    int nPriceSign;     // +1 the file holds the price as given, -1 negated (and negated back on reading)
    bool bOmitEmpty;    // OrderType, Action and OptionType lines left out when empty
    int nMaxLegs;       // the legs the ticket's record holds: 5, or the strategy's 1024
};
const OrderTemplateForm kOlderTicketTemplate = {4, +1, true, 5};
const OrderTemplateForm kSpindrelTemplate = {6, -1, false, 1024};
struct OrderTemplateLeg {
    std::string symbol, action, expiration, optionType;
    int nRatio = 0;
    double dStrike = 0;
    // What the reader found (a leg of the file, and which of the lines whose absence differs
    // from an empty value).
    bool bRead = false, bHasSymbol = false, bHasAction = false, bHasOptionType = false;
};
struct OrderTemplateFields {
    std::string parentId, complexId, root, orderType, route, expiration, user, account, domain;
    int nNumLegs = 0;
    int nQuantity = 0;
    long nExecPrntQty = 0;
    double dNetPrice = 0;           // the ticket's own price: the form's sign applies on the file
    std::vector<long> chamCodes;    // as many as the file held, up to the form's count
    std::vector<OrderTemplateLeg> legs; // written: one per entry; read: by the file's Leg number
    bool bHasRoot = false, bHasNumLegs = false;
};
// The template's text (lines ended by LF; the file holds them ended by CR LF).
std::string OrderTemplateText(const OrderTemplateFields& f, const OrderTemplateForm& form);
// Reads the template file into *pFields (cleared first): false when it cannot be opened. NumLegs
// is as written (each reader holds it to its record), a Leg outside 1 to the form's legs fills
// nothing (legs holds at least five entries, up to the highest Leg read), the
// ChamCodes line gives its numbers up to the form's count.
bool ReadOrderTemplateFields(const char* pszFile, OrderTemplateFields* pFields, const OrderTemplateForm& form);

// True when the text holds a "." and a further "." after it.
bool HasTwoDots(const char* pszText);

#endif
