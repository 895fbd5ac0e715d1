// The Pairs Order Entry window's arithmetic and checks, kept apart from the window so that they
// run alone in a test: the leg row of the legs table, quantity and notional at the leg's price,
// the pair models' distance from the limit and their texts, the session times, the whole pair's
// validation, the window's default file and the PairOrder message with its two order records.
// Dependency rule: the C runtime, the order message codec, the trade record layout and the price
// text splitter; never window, feed or link code (the window passes in what they know).
#ifndef KD_BATCH_PAIRSCALC_H
#define KD_BATCH_PAIRSCALC_H

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

struct tdBigTradeRec;
class CLegOrderMsg;

// ---- the legs table's row (table "CPairsOrderEntryWinTbl", two rows) ----
#pragma pack(push, 1)
struct PairsLegRow {
    char szSide[32];            // 0: "BUY", "BUY COVER", "SELL", "SHORT"
    char szSymbol[32];          // 32
    int32_t iQuantity;          // 64
    char iClipQuantity[16];     // 68: text of a whole number
    char iMinQuantity[16];      // 84: text of a whole number
    int32_t iPercentVolume;     // 100
    double dLimitPrice;         // 104
    int32_t iNotional;          // 112
    int32_t iSymId;             // 116: symbol index, 0 none
    char szAccount[16];         // 120
    float fBid;                 // 136
    float fAsk;                 // 140
};
#pragma pack(pop)
static_assert(offsetof(PairsLegRow, szSymbol) == 32, "PairsLegRow.szSymbol");
static_assert(offsetof(PairsLegRow, iQuantity) == 64, "PairsLegRow.iQuantity");
static_assert(offsetof(PairsLegRow, iClipQuantity) == 68, "PairsLegRow.iClipQuantity");
static_assert(offsetof(PairsLegRow, iMinQuantity) == 84, "PairsLegRow.iMinQuantity");
static_assert(offsetof(PairsLegRow, iPercentVolume) == 100, "PairsLegRow.iPercentVolume");
static_assert(offsetof(PairsLegRow, dLimitPrice) == 104, "PairsLegRow.dLimitPrice");
static_assert(offsetof(PairsLegRow, iNotional) == 112, "PairsLegRow.iNotional");
static_assert(offsetof(PairsLegRow, iSymId) == 116, "PairsLegRow.iSymId");
static_assert(offsetof(PairsLegRow, szAccount) == 120, "PairsLegRow.szAccount");
static_assert(offsetof(PairsLegRow, fBid) == 136, "PairsLegRow.fBid");
static_assert(offsetof(PairsLegRow, fAsk) == 140, "PairsLegRow.fAsk");
static_assert(sizeof(PairsLegRow) == 144, "PairsLegRow");

enum { PAIRS_MODE_NEW = 0, PAIRS_MODE_REPLACE = 1, PAIRS_MODE_DISPLAY = 2 };
enum { PAIRS_QTY_QUANTITY = 1, PAIRS_QTY_NOTIONAL = 2 };
enum { PAIR_SPREAD = 0, PAIR_RATIO = 1, PAIR_SPREAD_PCT = 2, PAIR_INV_SPREAD = 3, PAIR_INV_RATIO = 4,
       PAIR_INV_SPREAD_PCT = 5, PAIR_MODEL_COUNT = 6 };
// The pair model list's texts, by model index.
extern const char* const kPairModelNames[PAIR_MODEL_COUNT];

// Quantity clamps of the legs table.
enum { PAIRS_MAX_QUANTITY = 999999999 };
#define PAIRS_MAX_LIMIT_PRICE 9999999.99

// A side that sells ('S': SELL, SHORT) converts at the bid, every other at the ask.
bool IsSellSide(const char* pszSide);
double LegConversionPrice(const PairsLegRow& row, float fBid, float fAsk);
// The legs table's colour entry of a side: 3 "Buy" (blue) for a side beginning with 'B' (BUY,
// BUY COVER), else 1 "Sell" (red).
enum { PAIRS_COLOUR_SELL = 1, PAIRS_COLOUR_BUY = 3 };
int PairsSideColour(const char* pszSide);
// Row of the buy leg (1 when leg 1 sells, else 0); the sell leg is the other.
int BuyLegRow(const PairsLegRow rows[2]);
// Both symbols given and one side buying, the other selling.
bool IsCompletePair(const PairsLegRow rows[2]);

// ---- a new window's place ----
// The step of the cascade: the caption height plus 4, or 23 for a caption below 19 pixels.
int PairsCascadeStep(int nCaptionHeight);
// Moves a new window's top-left (*pnLeft, *pnTop; its size cx, cy) right and down by the step
// while another window's top-left lies within step - 2 pixels of it both ways; an edge past
// nMaxRight or nMaxBottom brings that side back to the step. At most 101 moves.
struct PairsCorner {
    int x, y;
};
void CascadePairsPlace(int* pnLeft, int* pnTop, int cx, int cy, const std::vector<PairsCorner>& others, int nStep,
                       int nMaxRight, int nMaxBottom);

// ---- the window's five trade defaults ----
// From the "Pairs" market entry of the window's trade defaults: the quantity step (0 or less:
// 100), the maximum shares (0 or less: 50000), the rebalance threshold (negative: 500), the
// default clip and minimum quantities (negative: none).
struct PairsWindowDefaults {
    float fQuantityStep = 100.0f;
    int nMaxShares = 50000, nRebalance = 500, nClip = -1, nMin = -1;
};
PairsWindowDefaults PairsDefaultsOf(float fStep, int nMaxShares, int nRebalance, int nClip, int nMin);

// ---- spin buttons of the legs table ----
// One spin (nDirection +1 up, -1 down) of the row's cell of that field id at the quote's bid and
// ask: Qty by the quantity step in Quantity mode (the notional follows, 0 in cancel/replace),
// ClipQty and MinQty by the step, % of Vol by 1 in a new pair, Notional by 1000 in Notional
// mode (the quantity follows), Limit by 0.01 (from 0: the leg's price). False when the spin
// changes nothing (display mode, another column or mode); *pbRecalc: the ratio and distance follow.
bool SpinPairLeg(PairsLegRow* pRow, int nField, int nDirection, int nMode, int nQuantityMode, float fStep, float fBid,
                 float fAsk, bool* pbRecalc);

// ---- quantity and notional ----
// Whole currency units of quantity x price, truncated. False (and 0) when the product does not
// fit a 32-bit integer: the caller shows "Buying power exceeded" and clears the leg.
bool PairsNotionalOf(int32_t nQuantity, double dPrice, int32_t* pnNotional);
// Shares of notional / price, truncated toward zero; false (and 0) outside the int range or for
// a price of 0 or below.
bool PairsQuantityOf(int32_t nNotional, double dPrice, int32_t* pnQuantity);

// ---- distance from the limit ----
struct PairDistanceInputs {
    double A, B;                // buy leg's ask, sell leg's bid
    double PA, PB;              // previous closes of the buy and sell leg
    double C1, C2, C3, C4;      // coefficients, offset, limit
};
// The model's distance; false when its condition fails (the caller keeps the previous value).
bool PairDistance(int nModel, const PairDistanceInputs& in, double* pdDistance);
// "<=" for the plain models, ">=" for the INV ones.
const char* PairComparison(int nModel);
// Whether the distance meets the model's comparison (shown dark green, else red).
bool PairDistanceMet(int nModel, double dDistance);
// "+1.25", "-0.40" or, for the percentage models, "+5.00%".
std::string FormatPairDistance(int nModel, double dDistance);

// What the distance label shows, from the window's state and the last distance.
struct PairDistanceView {
    std::string text;           // value label
    std::string comparison;     // "" when unchanged
    bool bShown = false;        // labels shown with their colour
    bool bMet = false;
    bool bChanged = false;      // false: nothing changes on screen
};
PairDistanceView PairsDistanceView(int nModel, bool bComplete, int nBuySymId, int nSellSymId,
                                   const PairDistanceInputs& in, float* pfLastDistance);

// ---- texts ----
// "For Every 1 %s bought, SELL %.4f Share(s) %s." or "" (incomplete, or a quantity of 0 or less).
std::string PairsRatioText(const PairsLegRow rows[2], int nExecutedBuy, int nExecutedSell);
struct PairFormulaLabels {
    std::string product1, closing1, product2, closing2, caption;
    bool bDeltas = false;       // the percentage models show the two delta labels
};
PairFormulaLabels PairsFormulaLabels(int nModel, const char* pszTitle, const char* pszBuy, const char* pszSell);

// ---- session times ----
bool IsValidPairTime(const char* pszText);
// One minute up or down from the text ("Now", "Close" or H:M[:S]); the new text.
std::string StepPairTime(const char* pszText, bool bUp);
// The colons dropped, padded on the right with '0' to six characters; at most cchOut - 1.
void CompactPairTime(const char* pszText, char* pszOut, size_t cchOut);
// Six digits of a loaded StartTime/EndTime shown as "HH:MM:SS"; a shorter text is padded as
// CompactPairTime pads.
std::string ExpandPairTime(const char* pszDigits);

// ---- the whole pair ----
enum { PAIRS_FOCUS_NONE = 0, PAIRS_FOCUS_SYMBOL = 1, PAIRS_FOCUS_ROW = 2, PAIRS_FOCUS_EDIT = 3 };
enum { PAIRS_ID_REBALANCE = 14320, PAIRS_ID_START = 14321, PAIRS_ID_FINISH = 14322, PAIRS_ID_COEF1 = 14323,
       PAIRS_ID_COEF2 = 14324, PAIRS_ID_OFFSET = 14325, PAIRS_ID_LIMIT = 14326 };
struct PairsCheckInput {
    bool bRowsRead = true;
    PairsLegRow rows[2] = {};
    uint8_t abExchangeId[2] = {};           // of the quote records; 0 not defined
    bool abExchangeTextEmpty[2] = {};
    int anSecurityType[2] = {};             // 1 equity
    int nQuantityMode = PAIRS_QTY_QUANTITY;
    int nMode = PAIRS_MODE_NEW;
    std::string coef1, coef2, offset, limit, rebalance, route, start, finish;
    bool bStartChecked = false, bFinishChecked = false;
    int nMaxShares = 50000;
};
struct PairsCheckResult {
    bool bOk = false;
    std::string text, caption;              // the box; empty text: none shown
    int nFocusKind = PAIRS_FOCUS_NONE;
    int nFocus = 0;                         // row (0 or 1) or edit id
};
// The 18 checks in order; the first to fail is the result. The maximum-shares question is asked
// through bAskContinue (true: go on).
PairsCheckResult ValidatePairs(const PairsCheckInput& in, const std::function<bool()>& bAskContinue,
                               std::string* pLog = nullptr);

// ---- "PairsOrderDefault.def" ----
#pragma pack(push, 1)
struct PairsDefaultFile {
    int32_t nModel;             // 0: pair model list selection
    int32_t nQuantityMode;      // 4: non-zero Quantity, zero Notional
    char szStart[12];           // 8
    char szFinish[12];          // 20
    uint8_t bStartCheck;        // 32
    uint8_t bFinishCheck;       // 33
    uint8_t ab34[2];            // 34: zero
};
#pragma pack(pop)
static_assert(offsetof(PairsDefaultFile, nQuantityMode) == 4, "PairsDefaultFile.nQuantityMode");
static_assert(offsetof(PairsDefaultFile, szStart) == 8, "PairsDefaultFile.szStart");
static_assert(offsetof(PairsDefaultFile, szFinish) == 20, "PairsDefaultFile.szFinish");
static_assert(offsetof(PairsDefaultFile, bStartCheck) == 32, "PairsDefaultFile.bStartCheck");
static_assert(offsetof(PairsDefaultFile, bFinishCheck) == 33, "PairsDefaultFile.bFinishCheck");
static_assert(sizeof(PairsDefaultFile) == 36, "PairsDefaultFile");
// The file's bytes from the window's settings (texts cut to 11 characters).
void MakePairsDefault(PairsDefaultFile* pFile, int nModel, bool bQuantity, const char* pszStart,
                      const char* pszFinish, bool bStartCheck, bool bFinishCheck);
// Reads the file's bytes; false for a file of another size. The texts come back NUL-ended and
// the model within 0 to 5 (else 0).
bool ReadPairsDefault(const void* pBytes, size_t nBytes, PairsDefaultFile* pOut);

// ---- a working pair's settings, read back from its orders' algorithm texts ----
// The pair's key=value items ("Strategy=3|Direction=1|..."), each value cut to the size the
// window's fields hold. Absent items keep their defaults (model -1, times empty).
struct PairAlgoSettings {
    int nModel = -1, nDirection = 0, nPercentOfVol = 0;
    double dLimitPrice = 0;
    std::string start, end, rebalance, clip, min, offset, limit, coefficient;
};
PairAlgoSettings ReadPairAlgoText(const char* pszText);

// ---- a working pair read back (cancel/replace and display) ----
// One leg order of a working pair as the order store holds it.
struct PairLegOrder;
struct PairWorkingOrder {
    std::string orderNo;        // the store's key
    std::string linkOrderNo;    // the partner leg's order number
    std::string action;         // the action text: "BUY", "SELL", "SHORT"
    int nAction = 0;            // the action code (1 buy)
    bool bCover = false;        // both cover flag characters ('C', 'Y') set
    std::string symbol, account, route;
    int nSymId = 0;
    int32_t nShares = 0, nPending = 0;
    std::string algoText;
    uint8_t abCham[8][3] = {};  // code, value low byte, value high byte; a zero code ends them
};
// The order store as the window reads it: an order by its store id (the store's code, above 0
// when read) and a store id by order number (below 1 when there is none).
struct PairOrderStore {
    std::function<int(int, PairWorkingOrder*)> read;
    std::function<int(const std::string&)> find;
};
// The loaded order and its partner (the order its link number names). 0 when both were read;
// else what failed, with the store's code in *pnCode.
enum { PAIR_READ_OK = 0, PAIR_READ_LOADED = 1, PAIR_READ_NO_PARTNER = 2, PAIR_READ_PARTNER = 3 };
int ReadWorkingPair(const PairOrderStore& store, int nOrderId, PairWorkingOrder* pLoaded, PairWorkingOrder* pPartner,
                    int* pnCode);
// The pair as the window shows it: rows 0 and 1 by order number (the smaller first, the loaded
// order first on equal ones), the buy order (the loaded one unless its action text begins with
// 'S') and the sell order, their executed and pending shares, the settings of the algorithm
// texts and the cham presets (the loaded order's entries, then the partner's of other codes).
struct PairLoaded {
    PairsLegRow rows[2] = {};
    int nBuyRow = 0;
    std::string buyOrderNo, sellOrderNo;
    int nExecutedBuy = 0, nPendingBuy = 0, nExecutedSell = 0, nPendingSell = 0;
    int nModel = -1;
    bool bDirectionValid = true;    // direction 1 or 2: the coefficients were taken
    std::string start = "Now", finish = "Close", rebalance, offset, limit, coef1, coef2, route;
    std::vector<uint8_t> chamPresets;   // runs of 3 bytes
};
PairLoaded LoadWorkingPair(const PairWorkingOrder& loaded, const PairWorkingOrder& partner);
// A cancel/replace's order numbers (offset 88, by side) and pending shares (offset 244, by side)
// into the two legs of the message.
void SetPairReplaceNumbers(PairLegOrder legs[2], const std::string& buyOrderNo, const std::string& sellOrderNo,
                           int nPendingBuy, int nPendingSell);

// ---- the PairOrder message ----
struct PairLegOrder {
    PairsLegRow row = {};
    uint8_t bExchangeId = 0;
    std::string orderNo;        // mode 1: the working order of the same side
    int32_t nPendingShares = -1; // mode 1: the loaded pair's pending shares, else the quantity
    uint8_t abCham[6][3] = {};
    int nCham = 0;
};
struct PairOrderInput {
    std::string user, domain, route;
    int nModel = 0;
    std::string modelText;      // the pair model list's text
    std::string offset, limit, rebalance, coef1, coef2, start, finish;
    bool bStartChecked = false, bFinishChecked = false;
    bool bAllowShort = false;
    PairLegOrder legs[2];
};
// A cham list's selection: its label's text and the chosen entry's code and value.
struct PairChamPick {
    std::string label;
    int nCode = 0;
    int nValue = 0;
};
// Each pick becomes an entry (code, value low byte, value high byte) of both legs, except one
// whose label reads "SHORTLOCATE" (any case), which goes to the selling leg only.
void AssignPairCham(PairOrderInput* pIn, const PairChamPick* pPicks, int nPicks);

// One route of an account as the route list sees it.
struct PairRouteInfo {
    std::string name;
    uint8_t bFlags1 = 0, bFlags2 = 0;
};
// Whether a route may carry pairs: bit 0x02 of its second flag byte, neither 0x02 nor 0x40 of
// its first.
bool IsPairRoute(const PairRouteInfo& r);
// The pair routes of the first account (its first 100) that the second account has too, in the
// second account's order.
std::vector<std::string> PairsSharedRoutes(const std::vector<PairRouteInfo>& first,
                                           const std::vector<PairRouteInfo>& second);

// The Account column's choices, tab-separated: with the multi-account feature the login's
// active accounts (the login account first, each once, in capitals, cut to 15 characters),
// else the login account alone.
struct PairAccountEntry {
    std::string name;
    bool bActive = false;
};
std::string PairsAccountChoices(const std::vector<PairAccountEntry>& accounts, bool bMultiAccount,
                                const std::string& login);

// The order record of leg 0 or 1, zero-filled first.
void FillPairLegRecord(const PairOrderInput& in, int nLeg, tdBigTradeRec* pRec);
// The message's members in their order, each leg's record from FillPairLegRecord; the log line
// of its settings into *pLog when given.
void BuildPairOrderMessage(const PairOrderInput& in, const tdBigTradeRec* pLeg1, const tdBigTradeRec* pLeg2,
                           CLegOrderMsg* pMsg, std::string* pLog = nullptr);

#endif
