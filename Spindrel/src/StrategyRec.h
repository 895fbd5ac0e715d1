// The spread strategy record: one complex option order as the spread tickets build it, with its
// array of legs (up to 1024) and the ticket's order settings. Copies are deep; the record owns
// its leg array.
// Also the strategies file "Strategies.cfg", the filling from a ticket on screen with its
// complex id, and the automatic description of a leg combination.
// Dependency rule: the C runtime and <windows.h> (the strategy lists are list boxes); the .cpp
// files use the feed and the toolkit.
#ifndef KD_SPINDREL_STRATEGYREC_H
#define KD_SPINDREL_STRATEGYREC_H

#include <stddef.h>
#include <stdint.h>

#include <windows.h>

#include <string>
#include <vector>

enum { STRATEGY_MAX_LEGS = 1024 };

struct StrategyLeg {
    char side;                  // 0: 'B' buy, 'S' sell
    char positionEffect;        // 1: 'O' open, 'C' close
    char contraPositionEffect;  // 2
    char Symbol[32];            // 3: the leg's option or equity symbol
    char Root[32];              // 35: the leg's underlying
    int32_t symbolIndex;        // 68: in the quote table; 0 or less: not looked up
    int32_t Amount;             // 72: quantity
    float LmtMkt;               // 76
    int32_t ExpDate;            // 80: yyyymmdd, 0 for an equity leg
    int32_t Ratio;              // 84
    float Strike;               // 88
    float bid, ask, bidSize, askSize; // 92
    char OptionType[8];         // 108: "CALL", "PUT" or "CASH"
    char Side[32];              // 116: "Buy to Open" ... or the action code "BO", "SO", "BC", "SC"
    char Description[40];       // 148
    float delta;                // 188
    uint32_t flags;             // 192: bit 0 the selected leg, bit 1 a price the user changed
};
static_assert(sizeof(StrategyLeg) == 196, "StrategyLeg");
static_assert(offsetof(StrategyLeg, Symbol) == 3, "StrategyLeg.Symbol");
static_assert(offsetof(StrategyLeg, Root) == 35, "StrategyLeg.Root");
static_assert(offsetof(StrategyLeg, symbolIndex) == 68, "StrategyLeg.symbolIndex");
static_assert(offsetof(StrategyLeg, Amount) == 72, "StrategyLeg.Amount");
static_assert(offsetof(StrategyLeg, ExpDate) == 80, "StrategyLeg.ExpDate");
static_assert(offsetof(StrategyLeg, Ratio) == 84, "StrategyLeg.Ratio");
static_assert(offsetof(StrategyLeg, Strike) == 88, "StrategyLeg.Strike");
static_assert(offsetof(StrategyLeg, OptionType) == 108, "StrategyLeg.OptionType");
static_assert(offsetof(StrategyLeg, Side) == 116, "StrategyLeg.Side");
static_assert(offsetof(StrategyLeg, Description) == 148, "StrategyLeg.Description");
static_assert(offsetof(StrategyLeg, delta) == 188, "StrategyLeg.delta");
static_assert(offsetof(StrategyLeg, flags) == 192, "StrategyLeg.flags");

// Leg kinds are read from OptionType by its third character: 'L' a call, 'S' an equity (cash)
// leg, anything else a put. An empty type names no kind: a leg whose option was not described
// is not taken for a put.
enum { STRATEGY_LEG_CALL = 0, STRATEGY_LEG_PUT = 1, STRATEGY_LEG_CASH = 2, STRATEGY_LEG_NONE = 3 };
inline int StrategyLegKind(const StrategyLeg& leg)
{
    if (!leg.OptionType[0]) return STRATEGY_LEG_NONE;
    char c = leg.OptionType[1] ? leg.OptionType[2] : 0;
    return c == 'L' ? STRATEGY_LEG_CALL : c == 'S' ? STRATEGY_LEG_CASH : STRATEGY_LEG_PUT;
}

struct StrategyRec {
    StrategyLeg* legs;          // 0: owned; null when there are none
    int32_t legCount;           // 4: 0 to 1024
    float EquityPrice;          // 8: 3.4028235e38 means no price
    float OptionPrice;          // 12
    float NetPrice;             // 16: below 0 a credit
    char SpreadID[64];          // 20: the description (automatic or the user's name)
    char OrderType[16];         // 84
    char Route[8];              // 100
    char Expiration[32];        // 108: the time-in-force choice, as text
    char ChamHdr[6][32];        // 140
    char ChamCode[6][32];       // 332
    int32_t anChamSel[6];       // 524
    char ComplexID[32];         // 548: the complex order id
    char User[16];              // 580
    char Account[16];           // 596
    char Domain[16];            // 612
    char TradeType[32];         // 628: "Delta Adjusted" ...
    char Delta[32];             // 660
    char Delta1[32];            // 692
    char UnderlySym[20];        // 724
    char TradeInAccount[16];    // 744
    int32_t symbolIndex;        // 760: the underlying's index; 0 or less: not looked up
    uint8_t SendIndiv;          // 764
    uint8_t EquityLock;
    uint8_t OptionLock;
    uint8_t DebitCredit;
    uint8_t DeltaLock;
    uint8_t changed;
    uint8_t loadCancelled;
    uint8_t LockTabName;
    uint8_t UserPriceChg;       // 772
    uint8_t ab773[3];
    float marketBid;            // 776
    float marketAsk;            // 780
    int32_t marketBidSize;      // 784
    int32_t marketAskSize;      // 788
    uint8_t marketInverted;     // 792
    uint8_t ab793[3];
    float LockedOptionPrice;    // 796
    int32_t ExpChecks;          // 800
    uint8_t TicketOnTop;        // 804
    uint8_t NetLock;            // 805
    uint8_t fromFile;           // 806
    uint8_t ab807;
    // The ticket's own values behind the shared fields.
    int32_t Quantity;           // 808: the spread quantity
    char GtcDate[16];           // 812: the good-till date text of a GTC order
    int32_t TriggerQty;         // 828: the algorithm text's TRIGGERQTY
    uint8_t loaded;             // 832: filled from an order (template or store record)
    uint8_t converted;          // 833: built from a single order's store record
    uint8_t SellFlag;           // 834: the order's side text begins with 'S'
    uint8_t abTicket[49];       // 835
};
static_assert(sizeof(StrategyRec) == 884, "StrategyRec");
static_assert(offsetof(StrategyRec, NetPrice) == 16, "StrategyRec.NetPrice");
static_assert(offsetof(StrategyRec, SpreadID) == 20, "StrategyRec.SpreadID");
static_assert(offsetof(StrategyRec, OrderType) == 84, "StrategyRec.OrderType");
static_assert(offsetof(StrategyRec, Route) == 100, "StrategyRec.Route");
static_assert(offsetof(StrategyRec, Expiration) == 108, "StrategyRec.Expiration");
static_assert(offsetof(StrategyRec, ComplexID) == 548, "StrategyRec.ComplexID");
static_assert(offsetof(StrategyRec, User) == 580, "StrategyRec.User");
static_assert(offsetof(StrategyRec, Account) == 596, "StrategyRec.Account");
static_assert(offsetof(StrategyRec, TradeType) == 628, "StrategyRec.TradeType");
static_assert(offsetof(StrategyRec, UnderlySym) == 724, "StrategyRec.UnderlySym");
static_assert(offsetof(StrategyRec, symbolIndex) == 760, "StrategyRec.symbolIndex");
static_assert(offsetof(StrategyRec, marketBid) == 776, "StrategyRec.marketBid");
static_assert(offsetof(StrategyRec, LockedOptionPrice) == 796, "StrategyRec.LockedOptionPrice");
static_assert(offsetof(StrategyRec, fromFile) == 806, "StrategyRec.fromFile");
static_assert(offsetof(StrategyRec, Quantity) == 808, "StrategyRec.Quantity");
static_assert(offsetof(StrategyRec, GtcDate) == 812, "StrategyRec.GtcDate");
static_assert(offsetof(StrategyRec, EquityPrice) == 8, "StrategyRec.EquityPrice");
static_assert(offsetof(StrategyRec, OptionPrice) == 12, "StrategyRec.OptionPrice");
static_assert(offsetof(StrategyRec, ChamHdr) == 140, "StrategyRec.ChamHdr");
static_assert(offsetof(StrategyRec, ChamCode) == 332, "StrategyRec.ChamCode");
static_assert(offsetof(StrategyRec, anChamSel) == 524, "StrategyRec.anChamSel");
static_assert(offsetof(StrategyRec, Domain) == 612, "StrategyRec.Domain");
static_assert(offsetof(StrategyRec, Delta) == 660, "StrategyRec.Delta");
static_assert(offsetof(StrategyRec, Delta1) == 692, "StrategyRec.Delta1");
static_assert(offsetof(StrategyRec, TradeInAccount) == 744, "StrategyRec.TradeInAccount");
static_assert(offsetof(StrategyRec, SendIndiv) == 764, "StrategyRec.SendIndiv");
static_assert(offsetof(StrategyRec, UserPriceChg) == 772, "StrategyRec.UserPriceChg");
static_assert(offsetof(StrategyRec, marketInverted) == 792, "StrategyRec.marketInverted");
static_assert(offsetof(StrategyRec, ExpChecks) == 800, "StrategyRec.ExpChecks");
static_assert(offsetof(StrategyRec, TicketOnTop) == 804, "StrategyRec.TicketOnTop");
static_assert(offsetof(StrategyRec, NetLock) == 805, "StrategyRec.NetLock");
static_assert(offsetof(StrategyRec, TriggerQty) == 828, "StrategyRec.TriggerQty");
static_assert(offsetof(StrategyRec, loaded) == 832, "StrategyRec.loaded");
static_assert(offsetof(StrategyRec, converted) == 833, "StrategyRec.converted");
static_assert(offsetof(StrategyRec, SellFlag) == 834, "StrategyRec.SellFlag");
static_assert(offsetof(StrategyLeg, side) == 0, "StrategyLeg.side");
static_assert(offsetof(StrategyLeg, positionEffect) == 1, "StrategyLeg.positionEffect");
static_assert(offsetof(StrategyLeg, LmtMkt) == 76, "StrategyLeg.LmtMkt");
static_assert(offsetof(StrategyLeg, bid) == 92, "StrategyLeg.bid");

// The record's fixed part: the legs, prices, texts and chamber codes up to the complex id, which
// a template read clears (the rest is the caller's to clear).
enum { STRATEGY_FIXED_BYTES = 584 };
// The largest float: no price.
#define STRATEGY_NO_PRICE 3.4028235e38f

// Clears the whole record (its legs are not freed: call FreeStrategyLegs first for a used one).
StrategyRec* InitStrategyRec(StrategyRec* p);
// Frees the leg array: legs null, legCount 0.
void FreeStrategyLegs(StrategyRec* p);
// Resizes the leg array to n legs (0 to 1024), keeping the legs already there; false for n out
// of range or when memory runs out (the record then has no legs).
bool SetStrategyLegCount(StrategyRec* p, int n);
// Sets UnderlySym and every leg's Root (19 characters) and the symbol index of the underlying;
// false for no text.
bool SetStrategyUnderlying(StrategyRec* p, const char* pszUnderlying);

// The first leg's Root when the record has a leg array, else UnderlySym.
inline const char* GetStrategyUnderlying(const StrategyRec* p)
{
    if (!p)
        return "";
    return p->legs && p->legCount > 0 ? p->legs[0].Root : p->UnderlySym;
}

// ---- copies, comparison and description ----

void ClearStrategyRec(StrategyRec* p);
// A deep copy: dst's legs are freed, every field copied, then dst gets its own legs (false when
// memory for them ran out: dst then has none).
bool CopyStrategyRec(StrategyRec* pDst, const StrategyRec* pSrc);
bool StrategyHasSymbol(const StrategyRec* p);
const char* GetStrategyLegSymbol(const StrategyRec* p, int i);
// 0 when the two are the same strategy, 1 otherwise.
int StrategiesDiffer(const StrategyRec* a, const StrategyRec* b);
// Rebuilds SpreadID from the legs (or "No Legs (root)"); nonzero when it changed.
int UpdateStrategyDescription(StrategyRec* p);
// The long side text of a leg's side code ("BO" gives "Buy to Open" ...), else the text itself.
const char* StrategySideText(const char* pszSide);

// The description of a leg combination (side, month, strikes, name of the spread; with rootLast
// the underlying at the end in parentheses); 0 when written, -1 (out untouched) for no output,
// no legs or count < 1.
int AutoIdentifySpread(char* pszOut, int nSize, const StrategyLeg* pLegs, int nCount, float fPrice, bool bRootLast);
// "Jan" ... "Dec" of a yyyymmdd date into out (left as it was for another month); out.
char* ExpirationMonthText(char* pszOut, int nDate);

// ---- the ticket on screen and the complex id ----
// Fills the record from the ticket's panes (event 1760): leg -1 the whole strategy and its
// complex id, -2 the whole strategy without one (the tabs' own copy), else one leg. False when
// no complex id could be assigned.
bool LoadFromScreen(StrategyRec* p, HWND hTicket, int nLeg);
// Finds the record's legs (the first five) in "SpreadOrder.dat" or numbers a new complex id and
// appends its line; false when the file cannot be opened (message box) or there are no legs.
bool AssignStrategyComplexId(StrategyRec* p);
// Matches a key line's text behind its 12-character prefix; on a match sets ComplexID.
bool MatchSpreadOrderLine(StrategyRec* p, const char* pszLine);

// ---- "Strategies.cfg" (file none = "Strategies.cfg" in the installation folder) ----
// With a name: a new heap record of the first strategy of that name, or null. Without: every
// strategy added to the list box (text the name, data a new record); null.
StrategyRec* ReadStrategiesFile(const char* pszFile, const char* pszName, HWND hList);
// Rewrites the file through a temporary one (a failed write keeps the old file and answers false).
bool WriteStrategiesFile(const char* pszFile, const char* pszName, const StrategyRec* pRec, HWND hList);
bool FindStrategyInFile(const char* pszFile, const char* pszName, int n);
// The names ("Identifier" lines) of the file's strategies, in file order.
std::vector<std::string> StrategyIdentifiers(const char* pszFile);
bool StrategyDiffersFromFile(const char* pszFile, const char* pszName, const StrategyRec* pRec);
// Replaces the last strategy of that name (and renames it to the end when newName is given);
// false when it is not found or the file could not be written.
bool ReplaceStrategyInFile(const char* pszFile, const char* pszName, const char* pszNewName, const StrategyRec* pRec);
void FreeStrategyListItems(HWND hList);
// The record's text as the file keeps it.
void AppendStrategyText(std::string* pOut, const char* pszName, const StrategyRec* p);

#endif
