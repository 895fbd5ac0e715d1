// The Portfolio window's record (one zero-filled 1544-byte block per window, the view's long
// data): its statistics block and the Portfolio Window Options, which "FillAlert.dat" keeps.
// Dependency rule: the C runtime only.
#ifndef KD_PORTFOLIO_PORTFOLIOWINDOWREC_H
#define KD_PORTFOLIO_PORTFOLIOWINDOWREC_H

#include <stddef.h>
#include <stdint.h>

// Bits of bRejectFlags (offset 1366).
enum : uint8_t {
    PWO_REJECT_SOUND = 0x01, PWO_REJECT_NOTIFY = 0x02, PWO_REJECT_CUSTOM_SOUND = 0x04,
    PWO_CANREP_DBLCLK = 0x08, PWO_COLOR_CANCELS = 0x10, PWO_SYSMSGBOX_OFF = 0x20,
    PWO_ZERO_MM_NO_CLOSE = 0x40, PWO_REAL_COMMISSIONS = 0x80,
};
// Bits of bViewFlags (offset 1367).
enum : uint8_t {
    PWO_HILITE_OPEN = 0x01, PWO_CLASSIC_COLORS = 0x02, PWO_HOT_BUTTONS = 0x04,
    PWO_CURRENT_USER_ONLY = 0x08, PWO_SPREAD_CXLREP = 0x10, PWO_HIDE_PARENTS = 0x20,
    PWO_SPREAD_SPAWN = 0x40, PWO_APPLY_ACCMON = 0x80,
};

#pragma pack(push, 1)
struct PortfolioWindowRec {
    double dMarketValue;            // 0: control 101
    double dPctDayChange;           // 8: control 103
    double dDayChange;              // 16: control 102
    char szCash[80];                // 24: control 106, as typed
    double dCashPlusStocks;         // 104: control 109
    double dTotalPnl;               // 112: control 5266
    double dInvestCost;             // 120: control 5637
    uint8_t abPad128[908];          // 128
    // ---- the options (1036-1536) ----
    uint8_t bFillSound;             // 1036: "Play Sound"
    uint8_t bFillNotify;            // 1037: "Notify Message"
    uint8_t bCombineUsers;          // 1038: "Combine Fills w/ Diff Users"
    uint8_t bNoHighlight;           // 1039: "Remove Highlight Bar"
    float fCommission;              // 1040: per share
    float fFee;                     // 1044: per million
    uint8_t bCancelAllWarning;      // 1048: "Warning Box" (Cancel All)
    uint8_t bPad1049;               // 1049
    uint8_t bBell;                  // 1050: "Play Bell"
    uint8_t bCustomFillSound;       // 1051: "Play Custom Sound For Fills"
    char szFillSound[128];          // 1052
    uint8_t bNoPendingWarning;      // 1180: the inverse of "Pending Warning Box"
    uint8_t bCombineDayOv;          // 1181: "Combine Day/Ov Positions"
    uint8_t bIntradayOnly;          // 1182: "Show Only IntraDay Orders"
    uint8_t bCombinePrefs;          // 1183: "Combine Fills w/ Diff Prefs"
    uint8_t abMarks[180];           // 1184: 0xFF at the window's initialisation
    uint8_t bRunningSort;           // 1364: Orders and Open Positions tables (option 0x10)
    uint8_t bAllDayPnl;             // 1365: "All Day Bid/Ask P&&L"
    uint8_t bRejectFlags;           // 1366: PWO_REJECT_* ...
    uint8_t bViewFlags;             // 1367: PWO_HILITE_OPEN ...
    char szRejectSound[128];        // 1368
    int32_t nDefaultTab;            // 1496: a page index
    int32_t nFocusNotify;           // 1500: "Give Focus to Notify"
    uint8_t bCombineRoutes;         // 1504: "Combine Fills w/ Diff Routes"
    uint8_t bFileFlag2;             // 1505: kept in the file only
    uint8_t abPad1506[2];           // 1506
    int32_t nClassicAlert;          // 1508: "Classic Alert Window"
    int32_t nFileFlag3;             // 1512: written to the file, not read back
    int32_t nPartFillColor;         // 1516: "Enable Part-Fill Color"
    int32_t nSingleLineAlerts;      // 1520: "Single Line Alert Display"
    int32_t nPnlPrice;              // 1524: 0 "KD Default" .. 6 "Contra"
    uint8_t bFileFlag4;             // 1528: kept in the file only
    uint8_t bUseDefaultPrice;       // 1529: "If price unavailable, use KD Default"
    uint8_t bSingleLineSpreads;     // 1530: "Single Line Option Spreads"
    uint8_t bCombineSameSide;       // 1531: "Combine Same Side"
    uint8_t bHideCancelAll;         // 1532: "Hide Cancel All Button"
    uint8_t bWarnOtherUsers;        // 1533: "Other Users"
    uint8_t bWarnOwnUser;           // 1534: "Own User"
    uint8_t bBringToFront;          // 1535: "Bring to Front on App Activation"
    uint8_t bNoCancelAllMenu;       // 1536: "Remove Cancel All Menu Actions"
    uint8_t abPad1537[7];           // 1537
};
#pragma pack(pop)

static_assert(sizeof(PortfolioWindowRec) == 1544, "PortfolioWindowRec");
static_assert(offsetof(PortfolioWindowRec, dPctDayChange) == 8, "per cent day change");
static_assert(offsetof(PortfolioWindowRec, dDayChange) == 16, "day change");
static_assert(offsetof(PortfolioWindowRec, szCash) == 24, "cash");
static_assert(offsetof(PortfolioWindowRec, dCashPlusStocks) == 104, "cash plus stocks");
static_assert(offsetof(PortfolioWindowRec, dTotalPnl) == 112, "total P&L");
static_assert(offsetof(PortfolioWindowRec, dInvestCost) == 120, "investment cost");
static_assert(offsetof(PortfolioWindowRec, bFillSound) == 1036, "fill sound");
static_assert(offsetof(PortfolioWindowRec, bFillNotify) == 1037, "fill notify");
static_assert(offsetof(PortfolioWindowRec, bCombineUsers) == 1038, "combine users");
static_assert(offsetof(PortfolioWindowRec, bNoHighlight) == 1039, "no highlight");
static_assert(offsetof(PortfolioWindowRec, fCommission) == 1040, "commission");
static_assert(offsetof(PortfolioWindowRec, fFee) == 1044, "fee");
static_assert(offsetof(PortfolioWindowRec, bCancelAllWarning) == 1048, "cancel-all warning");
static_assert(offsetof(PortfolioWindowRec, bBell) == 1050, "bell");
static_assert(offsetof(PortfolioWindowRec, bCustomFillSound) == 1051, "custom fill sound");
static_assert(offsetof(PortfolioWindowRec, szFillSound) == 1052, "fill sound file");
static_assert(offsetof(PortfolioWindowRec, bNoPendingWarning) == 1180, "no pending warning");
static_assert(offsetof(PortfolioWindowRec, bCombineDayOv) == 1181, "combine day/ov");
static_assert(offsetof(PortfolioWindowRec, bIntradayOnly) == 1182, "intraday only");
static_assert(offsetof(PortfolioWindowRec, bCombinePrefs) == 1183, "combine prefs");
static_assert(offsetof(PortfolioWindowRec, abMarks) == 1184, "marks");
static_assert(offsetof(PortfolioWindowRec, bRunningSort) == 1364, "running sort");
static_assert(offsetof(PortfolioWindowRec, bAllDayPnl) == 1365, "all-day P&L");
static_assert(offsetof(PortfolioWindowRec, bRejectFlags) == 1366, "flag byte 1366");
static_assert(offsetof(PortfolioWindowRec, bViewFlags) == 1367, "flag byte 1367");
static_assert(offsetof(PortfolioWindowRec, szRejectSound) == 1368, "reject sound file");
static_assert(offsetof(PortfolioWindowRec, nDefaultTab) == 1496, "default tab");
static_assert(offsetof(PortfolioWindowRec, nFocusNotify) == 1500, "focus notify");
static_assert(offsetof(PortfolioWindowRec, bCombineRoutes) == 1504, "combine routes");
static_assert(offsetof(PortfolioWindowRec, bFileFlag2) == 1505, "1505");
static_assert(offsetof(PortfolioWindowRec, nClassicAlert) == 1508, "classic alert");
static_assert(offsetof(PortfolioWindowRec, nFileFlag3) == 1512, "1512");
static_assert(offsetof(PortfolioWindowRec, nPartFillColor) == 1516, "part-fill colour");
static_assert(offsetof(PortfolioWindowRec, nSingleLineAlerts) == 1520, "single-line alerts");
static_assert(offsetof(PortfolioWindowRec, nPnlPrice) == 1524, "P&L price");
static_assert(offsetof(PortfolioWindowRec, bFileFlag4) == 1528, "1528");
static_assert(offsetof(PortfolioWindowRec, bUseDefaultPrice) == 1529, "use default price");
static_assert(offsetof(PortfolioWindowRec, bSingleLineSpreads) == 1530, "single-line spreads");
static_assert(offsetof(PortfolioWindowRec, bCombineSameSide) == 1531, "same side");
static_assert(offsetof(PortfolioWindowRec, bHideCancelAll) == 1532, "hide cancel all");
static_assert(offsetof(PortfolioWindowRec, bWarnOtherUsers) == 1533, "other users");
static_assert(offsetof(PortfolioWindowRec, bWarnOwnUser) == 1534, "own user");
static_assert(offsetof(PortfolioWindowRec, bBringToFront) == 1535, "bring to front");
static_assert(offsetof(PortfolioWindowRec, bNoCancelAllMenu) == 1536, "no cancel-all menu");

#endif
