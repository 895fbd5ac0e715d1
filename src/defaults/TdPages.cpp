// The trade defaults dialog's fixed pages: the working values and the record, the control table,
// the table-driven data exchange with its error box, the page set-up and the enable rules.
#include "defaults/TdDialog.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../../resources/tddialog_ids.h"
#include "toolkit/MsgBoxWnd.h"

// Raised by OnExchangeError before its box opens and not lowered there.
bool TdEntryRefused = false;

namespace {

// Bit helpers of the option bytes.
inline uint8_t Bit(uint8_t b, int n) { return static_cast<uint8_t>((b >> n) & 1); }
// Changes one bit and keeps the other seven: 0x05 with bit 1 switched on becomes 0x07. Options
// that share a byte can therefore be stored one after the other.
inline void SetBit(uint8_t* p, int n, bool bOn) {
    if (bOn) *p = static_cast<uint8_t>(*p | (1 << n));
    else *p = static_cast<uint8_t>(*p & ~(1 << n));
}
// A 0/1 option of the record as a check box value (anything but 0 to 2 shows unchecked).
inline uint8_t Check(long v) { return v >= 0 && v <= 2 ? static_cast<uint8_t>(v) : 3; }
// Only an exact 1 counts as on. The other check box values, 0, 2 and the 3 made by Check, are all
// stored as 0.
inline int16_t Flag16(uint8_t b) { return b == 1 ? 1 : 0; }

} // namespace

// ---- the fixed pages' control table ----

const TdStaticControl kTdStaticControls[] = {
    // "Order Settings"
    {kTdPageOrder, IDC_TD_RESERVE, TDK_CHECK8, "Order_Reserve", 0},
    {kTdPageOrder, IDC_TD_PREF_MMID, TDK_CHECK8, "Order_PerfMMID", 0},
    {kTdPageOrder, IDC_TD_PREPOST_DAY, TDK_CHECK8, "Order_PrePostDay", 0},
    {kTdPageOrder, IDC_TD_SHORT, TDK_CHECK8, "Order_Short", 0},
    {kTdPageOrder, IDC_TD_BID_OFFER, TDK_CHECK8, "Order_BidOffer", 0},
    {kTdPageOrder, IDC_TD_NO_SMART_SHORT, TDK_CHECK8, "Order_NoSmartShort", 0},
    {kTdPageOrder, IDC_TD_NO_TRADE_AGAINST, TDK_CHECK8, "Order_NoTradeAgainst", 0},
    {kTdPageOrder, IDC_TD_DUP_WARNING, TDK_CHECK8, "Order_DupWarning", 0},
    {kTdPageOrder, IDC_TD_NDIRECT, TDK_CHECK8, "Order_NDirect", 0},
    {kTdPageOrder, IDC_TD_NO_CHG_LMT, TDK_CHECK8, "Order_NoChgLmtType", 0},
    // "Price Settings"
    {kTdPagePrice, IDC_TD_TRAIL_STOP, TDK_FLOAT, "Price_TrailStopInc", 0},
    {kTdPagePrice, IDC_TD_TRAIL_STOP_LABEL, TDK_LABEL, "Price_TrailStopInc", 0},
    {kTdPagePrice, IDC_TD_USE_DISC_PRICE, TDK_CHECK8, "Price_UseDiscPrice", 0},
    {kTdPagePrice, IDC_TD_JOIN_BIDASK, TDK_CHECK8, "Price_OptionSpreadJoin", 0},
    {kTdPagePrice, IDC_TD_DISC_DEFAULT, TDK_FLOAT, "Price_UseDiscPrice", 0},
    {kTdPagePrice, IDC_TD_LMT_RANGE_WARN, TDK_CHECK8, "Price_LmtRangeWarning", 0},
    {kTdPagePrice, IDC_TD_LMT_RANGE, TDK_FLOAT, "Price_LmtRangeWarning", 0},
    {kTdPagePrice, IDC_TD_LMT_DOLLARS, TDK_RADIO16, "Price_LmtRangeDollars", 2},
    {kTdPagePrice, IDC_TD_LMT_PERCENT, TDK_RADIO16, "Price_LmtRangePercent", -1},
    {kTdPagePrice, IDC_TD_FOLLOW_MM, TDK_CHECK8, "Price_FollowBidAsk", 0},
    {kTdPagePrice, IDC_TD_FOLLOW_MM_TEXT, TDK_TEXT, "Price_FollowBidAsk", 0},
    // "Share Settings"
    {kTdPageShare, IDC_TD_ADJ_LESS_PENDING, TDK_CHECK8, "Share_AdjustLessPenOpen", 0},
    {kTdPageShare, IDC_TD_DEF_TO_POSITION, TDK_CHECK8, "Share_DefToPositionSize", 0},
    {kTdPageShare, IDC_TD_SHOW_PENDING, TDK_CHECK8, "Share_ShowOrderMontage", 0},
    {kTdPageShare, IDC_TD_ADJ_TO_PENDING, TDK_CHECK8, "Share_AdjustPendingSize", 0},
    {kTdPageShare, IDC_TD_RESET_AFTER_EXEC, TDK_CHECK8, "Share_DefAfterExecution", 0},
    {kTdPageShare, IDC_TD_RESET_ON_SYMBOL, TDK_CHECK8, "Share_DefOnSymbolChange", 0},
    {kTdPageShare, IDC_TD_ROUND_VOLUME, TDK_CHECK8, "Share_RoundVolumeSpinner", 0},
    {kTdPageShare, IDC_TD_ODD_LOT, TDK_CHECK8, "Share_OddLotTrading", 0},
    // "Cancel Settings"
    {kTdPageCancel, IDC_TD_CXL_ALL, TDK_RADIO16, "Cancel_All", 5},
    {kTdPageCancel, IDC_TD_CXL_SAME_SYMBOL, TDK_RADIO16, "Cancel_AllSameSymbol", -1},
    {kTdPageCancel, IDC_TD_CXL_LAST_PLACED, TDK_RADIO16, "Cancel_LastTradePlaced", -1},
    {kTdPageCancel, IDC_TD_CXL_LAST_THIS, TDK_RADIO16, "Cancel_LastTradeThis", -1},
    {kTdPageCancel, IDC_TD_CXL_LAST_CUR_SYMBOL, TDK_RADIO16, "Cancel_LastCurSymbol", -1},
    {kTdPageCancel, IDC_TD_CXL_REPETITIVE, TDK_CHECK8, "Cancel_WaitForOut", 0},
    // "Display"
    {kTdPageDisplay, IDC_TD_DRAG_AMOUNT, TDK_INT, "DragDrop_Amount", 0},
    {kTdPageDisplay, IDC_TD_DRAG_AMOUNT_LABEL, TDK_LABEL, "DragDrop_Amount", 0},
    {kTdPageDisplay, IDC_TD_DRAG_SIDE, TDK_LIST, "DragDrop_Side", 0},
    {kTdPageDisplay, IDC_TD_DRAG_SIDE_LABEL, TDK_LABEL, "DragDrop_Side", 0},
    {kTdPageDisplay, IDC_TD_NET_PRICE, TDK_CHECK8, "Display_NetPrice", 0},
    {kTdPageDisplay, IDC_TD_SIGN, TDK_CHECK8, "Display_Sign", 0},
    {kTdPageDisplay, IDC_TD_QTY_MODE, TDK_CHECK8, "Display_QtyMode", 0},
    {kTdPageDisplay, IDC_TD_SHOW_TAB_DATA, TDK_CHECK8, "Display_ShowTabData", 0},
    {kTdPageDisplay, IDC_TD_INDIVIDUAL, TDK_CHECK8, "Display_Individual", 0},
    {kTdPageDisplay, IDC_TD_INV_TOB, TDK_CHECK8, "Display_InvTOB", 0},
    {kTdPageDisplay, IDC_TD_SPREAD_ID, TDK_CHECK8, "Display_SpreadID", 0},
    {kTdPageDisplay, IDC_TD_NO_BIDASK, TDK_CHECK8, "Display_NoBidAsk", 0},
    {kTdPageDisplay, IDC_TD_ZERO_NO_BIDASK, TDK_CHECK8, "Display_ZeroNoBidAsk", 0},
    {kTdPageDisplay, IDC_TD_REALTIME_NET, TDK_CHECK8, "Display_RealTimeNetPrice", 0},
    {kTdPageDisplay, IDC_TD_NBBO, TDK_RADIO16, "Display_SimpleNBBO", 2},
    {kTdPageDisplay, IDC_TD_ROUTE_BASED, TDK_RADIO16, "Display_RouteBased", -1},
    {kTdPageDisplay, IDC_TD_SPINNER_SIGN, TDK_CHECK8, "Display_SpinnerUseSign", 0},
    // "Exchange Defaults"
    {kTdPageExchanges, IDC_TD_EXCHANGE_LIST, TDK_CUSTOM, "", 0},
};
// Taken from the table itself, so adding a row needs no second change.
const int kTdStaticControlCount = static_cast<int>(sizeof kTdStaticControls / sizeof kTdStaticControls[0]);

// Gives the address of a control's working value, or null if the control has none of its own. The
// size is set to 0 except for text, where it is the buffer size with the terminator.
void* TdDlgFieldForControl(TdDlgData* d, int nId, int* pcch) {
    if (pcch) *pcch = 0;
    TdDlgValues& v = d->v;
    switch (nId) {
    case IDC_TD_RESERVE: return &v.bReserve;
    case IDC_TD_PREF_MMID: return &v.bPrefMmid;
    case IDC_TD_PREPOST_DAY: return &v.bPrePostDay;
    case IDC_TD_SHORT: return &v.bShort;
    case IDC_TD_BID_OFFER: return &v.bBidOffer;
    case IDC_TD_NO_SMART_SHORT: return &v.bNoSmartShort;
    case IDC_TD_NO_TRADE_AGAINST: return &v.bNoTradeAgainst;
    case IDC_TD_DUP_WARNING: return &v.bDupWarning;
    case IDC_TD_NDIRECT: return &v.bNDirect;
    case IDC_TD_NO_CHG_LMT: return &v.bNoChgLmtType;
    case IDC_TD_TRAIL_STOP: return &v.fTrailStopInc;
    case IDC_TD_USE_DISC_PRICE: return &v.bUseDiscPrice;
    case IDC_TD_JOIN_BIDASK: return &v.bJoinBidAsk;
    case IDC_TD_DISC_DEFAULT: return &v.fDiscDefault;
    case IDC_TD_LMT_RANGE_WARN: return &v.bLimitRangeWarning;
    case IDC_TD_LMT_RANGE: return &v.fLimitRange;
    // A radio group is reached through its first button only. The other buttons of the group fall
    // to the default and give null, so one value is never bound twice.
    case IDC_TD_LMT_DOLLARS: return &v.wLimitRangeGroup;
    case IDC_TD_FOLLOW_MM: return &v.bFollowMm;
    case IDC_TD_FOLLOW_MM_TEXT:
        // 15 characters and the terminator; the edit limit in TdSetupFixedPage has to agree with
        // this.
        if (pcch) *pcch = 16;
        return v.szFollowMm;
    case IDC_TD_ADJ_LESS_PENDING: return &v.bAdjustLessPending;
    case IDC_TD_DEF_TO_POSITION: return &v.bDefToPosition;
    case IDC_TD_SHOW_PENDING: return &v.bShowPending;
    case IDC_TD_ADJ_TO_PENDING: return &v.bAdjustToPending;
    case IDC_TD_RESET_AFTER_EXEC: return &v.bResetAfterExec;
    case IDC_TD_RESET_ON_SYMBOL: return &v.bResetOnSymbol;
    case IDC_TD_ROUND_VOLUME: return &v.bRoundVolume;
    case IDC_TD_ODD_LOT: return &v.bOddLot;
    case IDC_TD_CXL_ALL: return &v.wCancelGroup;
    case IDC_TD_CXL_REPETITIVE: return &v.bRepetitive;
    case IDC_TD_DRAG_AMOUNT: return &v.nDragAmount;
    case IDC_TD_DRAG_SIDE: return &v.nDragSide;
    case IDC_TD_NET_PRICE: return &v.bNetPrice;
    case IDC_TD_SIGN: return &v.bSign;
    case IDC_TD_QTY_MODE: return &v.bQtyMode;
    case IDC_TD_SHOW_TAB_DATA: return &v.bShowTabData;
    case IDC_TD_INDIVIDUAL: return &v.bIndividual;
    case IDC_TD_INV_TOB: return &v.bInvTob;
    case IDC_TD_SPREAD_ID: return &v.bSpreadId;
    case IDC_TD_NO_BIDASK: return &v.bNoBidAsk;
    case IDC_TD_ZERO_NO_BIDASK: return &v.bZeroNoBidAsk;
    case IDC_TD_REALTIME_NET: return &v.bRealTimeNet;
    case IDC_TD_NBBO: return &v.wNbboGroup;
    case IDC_TD_SPINNER_SIGN: return &v.bSpinnerSign;
    default: return nullptr;
    }
}

void* TdDlgExchangeField(TdDlgData* d, uint32_t uKey, int nColumn, int* pcch) {
    if (pcch) *pcch = 0;
    tdExchangeDefaultsRec* e = nullptr;
    // The entry is searched for at each call, so callers keep a key rather than a pointer into the
    // array. The loop is held by the array size as well as by the count.
    for (int i = 0; i < d->nExchanges && i < kTdDlgMaxExchanges; ++i) {
        if (TdExchangeKey(&d->aExchanges[i]) == uKey) {
            e = &d->aExchanges[i];
            break;
        }
    }
    // A key that no longer matches an entry gives null, with the size left at 0.
    if (!e) return nullptr;
    // Text columns report their buffer size. The two columns that aren't text, 0 and 5, leave it
    // at 0, which tells a caller which sort of field it has.
    auto text = [pcch](char* p, int n) -> void* {
        if (pcch) *pcch = n;
        return p;
    };
    switch (nColumn) {
    case 0: return &e->EnableRoute;
    case 1: return text(e->Route, 20);
    case 2: return text(e->SubRoute, 20);
    case 3: return text(e->Type, 16);
    case 4: return text(e->Account, 8);
    case 5: return &e->VolTypeCode;
    case 6: return text(e->Expiration, 16);
    case 7: return text(e->AfterHours, 20);
    case 8: return text(e->AHrsSubRoute, 20);
    case 9: return text(e->SelectiveRoute, 80);
    default: return nullptr;
    }
}

// Translates the record's cancel code into the position of the radio button on the "Cancel
// Settings" page. Code 4 is button 2, the last trade placed. An unknown code selects button 0.
int TdCancelGroupOfCode(int nCode) {
    switch (nCode) {
    case 2: return 0;
    case 1: return 1;
    case 4: return 2;
    case 0: return 3;
    case 3: return 4;
    default: return 0;
    }
}

int TdCancelCodeOfGroup(int nGroup) {
    // The inverse of TdCancelGroupOfCode, indexed by button: code 4 loads as button 2 and is
    // stored as 4 again. The two must be changed together.
    static const int kCodes[5] = {2, 1, 4, 0, 3};
    // The exchange leaves -1 when no button is checked. That is stored as code 0, which loads
    // again as button 3.
    return nGroup >= 0 && nGroup <= 4 ? kCodes[nGroup] : 0;
}

// ---- record and working values ----

bool TdDlgLoad(TdDlgData* d, const TradeDefaults* r) {
    const tdTradeDefaultsFlat& f = r->Flat;
    TdDlgValues& v = d->v;
    // Window type 6 works with scope 0 whatever the record says; TdDlgStore applies the same rule
    // on the way back.
    d->wScope = f.bWindowType == 6 ? 0 : f.wScope;
    // Check keeps 0 to 2 and turns anything else into 3. A record value of 7 becomes 3 here, and
    // the exchange then resets it to 0 when it fills the box.
    v.bReserve = Check(f.wReserve);
    v.bPrefMmid = Check(f.wPrefMmid);
    // Several options are single bits of one byte. The bit numbers here must match those in
    // TdDlgStore, or one option would be saved as another.
    v.bPrePostDay = Bit(f.bOrderOptions, 2);
    v.bShort = Check(f.wShort);
    v.bBidOffer = Check(f.wBidOffer);
    v.bNoSmartShort = Check(f.wNoSmartShort);
    v.bNoTradeAgainst = Bit(f.bOrderOptions, 1);
    v.bDupWarning = Check(f.wDuplicateWarning);
    v.bNDirect = Check(f.wNDirect);
    v.bNoChgLmtType = Check(f.wNoChangeIfLmt);
    v.fTrailStopInc = f.f48;
    v.bUseDiscPrice = Bit(f.bOrderOptions, 5);
    v.bJoinBidAsk = Bit(f.bOrderOptions, 6);
    v.fDiscDefault = f.f464;
    v.bLimitRangeWarning = Check(f.wLimitRangeWarning);
    v.fLimitRange = f.fLimitRange;
    // The bit doubles as the radio position: 0 is dollars, 1 is percent.
    v.wLimitRangeGroup = Bit(f.bOrderOptions, 4);
    v.bFollowMm = Check(f.wFollowMm);
    // Clearing all of the buffer and copying only 15 bytes leaves the last byte zero, so the text
    // is terminated even if the record's is not.
    memset(v.szFollowMm, 0, sizeof v.szFollowMm);
    memcpy(v.szFollowMm, f.szFollowMm, 15);
    v.bAdjustLessPending = Check(f.nAdjustLessPending);
    v.bDefToPosition = Check(f.nDefaultToPosition);
    v.bShowPending = Check(f.wShowPending);
    v.bAdjustToPending = Check(f.wAdjustToPending);
    v.bResetAfterExec = Check(f.wResetAfterExec);
    v.bResetOnSymbol = Check(f.w24);
    v.bRoundVolume = Bit(f.bOrderOptions, 0);
    v.bOddLot = Check(f.bOddLot);
    v.wCancelGroup = static_cast<int16_t>(TdCancelGroupOfCode(f.w344));
    v.bRepetitive = Bit(f.bOrderOptions, 3);
    v.nDragAmount = f.nDragAmount;
    v.nDragSide = f.nDragSide;
    v.bSign = Bit(f.bDisplayOptions, 0);
    v.bNetPrice = Bit(f.bDisplayOptions, 1);
    v.bQtyMode = Bit(f.bDisplayOptions, 2);
    v.bShowTabData = Bit(f.bDisplayOptions, 3);
    v.bIndividual = Bit(f.bDisplayOptions, 4);
    v.bInvTob = Bit(f.bDisplayOptions, 5);
    v.bSpreadId = Bit(f.bDisplayOptions, 6);
    v.bNoBidAsk = Bit(f.bDisplayOptions, 7);
    v.bZeroNoBidAsk = Bit(f.bSpreadOptions, 0);
    v.bRealTimeNet = Bit(f.bSpreadOptions, 1);
    // Button 0 of this group is the NBBO choice, button 1 the route based one.
    v.wNbboGroup = Bit(f.bSpreadOptions, 2);
    v.bSpinnerSign = Bit(f.bSpreadOptions, 4);

    // The count has to be below the array size, not equal to it. The plain values above are
    // already replaced when this returns false, so a failed load does not leave the old working
    // data intact.
    if (r->nMarkets >= kTdDlgMaxMarkets || r->nMarkets < 0) return false;
    // Slots past the count are left as zeros instead of keeping a former record's markets.
    memset(d->aMarkets, 0, sizeof d->aMarkets);
    if (r->nMarkets && r->pMarkets) memcpy(d->aMarkets, r->pMarkets, sizeof(tdMarketDefaultsRec) * r->nMarkets);
    // A count without an array is treated as no entries, so nothing later walks over slots that
    // were never filled.
    d->nMarkets = r->pMarkets ? r->nMarkets : 0;
    // The markets have been taken over by now; a refusal here leaves them new and the exchanges
    // old.
    if (r->nExchanges >= kTdDlgMaxExchanges || r->nExchanges < 0) return false;
    memset(d->aExchanges, 0, sizeof d->aExchanges);
    if (r->nExchanges && r->pExchanges)
        memcpy(d->aExchanges, r->pExchanges, sizeof(tdExchangeDefaultsRec) * r->nExchanges);
    d->nExchanges = r->pExchanges ? r->nExchanges : 0;
    v.bOptionFlag0 = Bit(f.bOptionFlags, 0);
    return true;
}

// Writes the working values back to a record. Bits of the option bytes that the dialog has no
// value for keep what the record held.
bool TdDlgStore(TdDlgData* d, TradeDefaults* r) {
    // Both counts of the target are tested before the first write, so a refusal here leaves the
    // record as it was.
    if (r->nExchanges >= static_cast<int>(kTdDlgMaxExchanges) || r->nMarkets > static_cast<int>(kTdMaxMarkets)) return false;
    tdTradeDefaultsFlat& f = r->Flat;
    const TdDlgValues& v = d->v;
    f.wScope = f.bWindowType == 6 ? 0 : d->wScope;
    f.wReserve = Flag16(v.bReserve);
    f.wPrefMmid = Flag16(v.bPrefMmid);
    // The comparison with 1 does for bits what Flag16 does for whole fields: an undecided or
    // invalid box is stored as off.
    SetBit(&f.bOrderOptions, 2, v.bPrePostDay == 1);
    f.wShort = Flag16(v.bShort);
    f.wBidOffer = Flag16(v.bBidOffer);
    f.wNoSmartShort = Flag16(v.bNoSmartShort);
    SetBit(&f.bOrderOptions, 1, v.bNoTradeAgainst == 1);
    f.wDuplicateWarning = Flag16(v.bDupWarning);
    f.wNDirect = Flag16(v.bNDirect);
    f.wNoChangeIfLmt = Flag16(v.bNoChgLmtType);
    f.f48 = v.fTrailStopInc;
    SetBit(&f.bOrderOptions, 5, v.bUseDiscPrice == 1);
    SetBit(&f.bOrderOptions, 6, v.bJoinBidAsk == 1);
    f.f464 = v.fDiscDefault;
    f.wLimitRangeWarning = Flag16(v.bLimitRangeWarning);
    f.fLimitRange = v.fLimitRange;
    SetBit(&f.bOrderOptions, 4, v.wLimitRangeGroup == 1);
    f.wFollowMm = Flag16(v.bFollowMm);
    memcpy(f.szFollowMm, v.szFollowMm, 15);
    // The terminator is written separately because only 15 bytes were copied over whatever the
    // record held.
    f.szFollowMm[15] = 0;
    f.nAdjustLessPending = v.bAdjustLessPending == 1 ? 1 : 0;
    f.nDefaultToPosition = v.bDefToPosition == 1 ? 1 : 0;
    f.wShowPending = Flag16(v.bShowPending);
    f.wAdjustToPending = Flag16(v.bAdjustToPending);
    f.wResetAfterExec = Flag16(v.bResetAfterExec);
    f.w24 = static_cast<uint16_t>(Flag16(v.bResetOnSymbol));
    SetBit(&f.bOrderOptions, 0, v.bRoundVolume == 1);
    f.bOddLot = v.bOddLot == 1 ? 1 : 0;
    // The record keeps the code, not the button position, so the group has to be translated back.
    f.w344 = static_cast<uint16_t>(TdCancelCodeOfGroup(v.wCancelGroup));
    SetBit(&f.bOrderOptions, 3, v.bRepetitive == 1);
    f.nDragAmount = v.nDragAmount;
    f.nDragSide = v.nDragSide;
    SetBit(&f.bDisplayOptions, 0, v.bSign == 1);
    SetBit(&f.bDisplayOptions, 1, v.bNetPrice == 1);
    SetBit(&f.bDisplayOptions, 2, v.bQtyMode == 1);
    SetBit(&f.bDisplayOptions, 3, v.bShowTabData == 1);
    SetBit(&f.bDisplayOptions, 4, v.bIndividual == 1);
    SetBit(&f.bDisplayOptions, 5, v.bInvTob == 1);
    SetBit(&f.bDisplayOptions, 6, v.bSpreadId == 1);
    SetBit(&f.bDisplayOptions, 7, v.bNoBidAsk == 1);
    SetBit(&f.bSpreadOptions, 0, v.bZeroNoBidAsk == 1);
    SetBit(&f.bSpreadOptions, 1, v.bRealTimeNet == 1);
    SetBit(&f.bSpreadOptions, 2, v.wNbboGroup == 1);
    SetBit(&f.bSpreadOptions, 4, v.bSpinnerSign == 1);
    SetBit(&f.bOptionFlags, 0, v.bOptionFlag0 == 1);

    const int kMaxM = static_cast<int>(kTdMaxMarkets), kMaxE = static_cast<int>(kTdMaxExchanges);
    // Counts are brought into the record's range first: a negative one becomes 0 and one above the
    // limit is cut to it, so entries beyond the limit are not stored.
    int nMarkets = d->nMarkets < 0 ? 0 : (d->nMarkets > kMaxM ? kMaxM : d->nMarkets);
    int nExchanges = d->nExchanges < 0 ? 0 : (d->nExchanges > kMaxE ? kMaxE : d->nExchanges);
    // The counts are set before the copies, because the copies go to the record's arrays as these
    // calls leave them. When one fails the result is false, but the plain fields above have
    // already been written.
    if (!TdSetExchangeCount(r, nExchanges) || !TdSetMarketCount(r, nMarkets)) return false;
    if (nMarkets) memcpy(r->pMarkets, d->aMarkets, sizeof(tdMarketDefaultsRec) * nMarkets);
    if (nExchanges) memcpy(r->pExchanges, d->aExchanges, sizeof(tdExchangeDefaultsRec) * nExchanges);
    return true;
}

// ---- numbers ----

bool ParseNumberText(const char* pszText, double* pOut) {
    *pOut = 0;
    // Null is read like an empty text.
    const char* p = pszText ? pszText : "";
    while (*p == ' ' || *p == '\t') ++p;
    // Blank text is a valid 0 here. Callers for which blank is an error have to test for it first,
    // as the increment list does.
    if (!*p) return true;
    char* pEnd = nullptr;
    double d = strtod(p, &pEnd);
    // strtod leaves its end pointer at the start when it finds no number, as with "abc".
    if (pEnd == p) return false;
    while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
    // Anything but blanks after the number refuses the whole text, so "1/16" and "12x" are not
    // taken as 1 and 12.
    if (*pEnd) return false;
    // A result of zero is believed only if the text begins with the digit 0. "0" and "0.00" pass,
    // ".0" and "-0" do not.
    if (d == 0 && *p != '0') return false;
    *pOut = d;
    return true;
}

// Writes a float the way a user would type it. 0.05 held as a float is slightly more than 0.05; it
// is printed as "0.05000000" and cut to "0.05".
void FormatWorkingFloat(double d, char* pszOut, int cch) {
    char sz[64];
    // Seven significant digits without an exponent.
    int nWhole = d == 0 ? 1 : static_cast<int>(floor(log10(fabs(d)))) + 1;
    // The digits before the point use up part of the seven: 1234.5 has four, so three decimals are
    // printed, "1234.500", and the zeros are then cut. For 0.05 nWhole is -1, which gives eight
    // decimals.
    int nDecimals = 7 - nWhole;
    // From eight whole digits on, the difference would be negative; such numbers are printed
    // without decimals.
    if (nDecimals < 0) nDecimals = 0;
    // Keeps very small values from asking for more and more decimals; those too small for 20
    // places are shown as 0.
    if (nDecimals > 20) nDecimals = 20;
    snprintf(sz, sizeof sz, "%.*f", nDecimals, d);
    // Zeros are cut only behind a point. Without this test 12345670, which is printed with no
    // decimals, would lose its last digit.
    if (strchr(sz, '.')) {
        char* e = sz + strlen(sz) - 1;
        while (*e == '0') *e-- = 0;
        // When all decimals were zeros the bare point is left over, as in "100.", and goes too.
        if (*e == '.') *e = 0;
    }
    // A negative zero, or a tiny negative number rounded away, would otherwise be shown with a
    // sign.
    if (!strcmp(sz, "-0")) strcpy(sz, "0");
    snprintf(pszOut, static_cast<size_t>(cch), "%s", sz);
}

// ---- the data exchange ----

namespace {

// Describes a failed binding for OnExchangeError. In such a record nKind holds the error code,
// while the kind of control moves to nControlKind.
void Fail(FieldBinding* pRec, const TdBinding& b, int nError, int nDirection, int nValue) {
    memset(pRec, 0, sizeof *pRec);
    pRec->nKind = nError;
    pRec->nControlKind = b.nKind;
    pRec->nDirection = nDirection;
    pRec->hDialog = b.hPage;
    pRec->nControlId = b.nControlId;
    // The page key travels along so that the page can still be found if the window handle doesn't
    // lead to it.
    pRec->nUserValue = b.nPageKey;
    pRec->nValue = nValue;
    pRec->dFirst = b.dMin;
    pRec->nFirst = b.nMin;
    pRec->nSecond = b.nMax;
    pRec->dSecond = b.dMax;
}

std::string ItemText(HWND hCtrl) {
    // Up to 255 characters are read. The empty initial value makes a failed read come out as an
    // empty text.
    char sz[256] = "";
    GetWindowTextA(hCtrl, sz, sizeof sz);
    return sz;
}

float ItemFloat(HWND hCombo, int i) {
    LRESULT l = SendMessageA(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    // The item data is the bit pattern stored by FillIncrementList. It is copied into the float,
    // since a cast would convert the number instead.
    uint32_t u = static_cast<uint32_t>(l);
    float f;
    memcpy(&f, &u, 4);
    return f;
}

// Finds the list item for a value, or -1. Both sides are compared as text with six significant
// digits, so an item "1/3" is found for a stored 0.333333 although the two floats differ. If "1/2"
// and "0.5" are both listed, the first one wins.
int FindIncrement(HWND hCombo, float fValue) {
    char szWant[32], szHave[32];
    snprintf(szWant, sizeof szWant, "%.6g", static_cast<double>(fValue));
    int n = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        snprintf(szHave, sizeof szHave, "%.6g", static_cast<double>(ItemFloat(hCombo, i)));
        if (!strcmp(szHave, szWant)) return i;
    }
    return -1;
}

// One binding in one direction: 0 when it went, else the error code.
int ExchangeOne(const TdBinding& b, int nDirection, int* pnValue) {
    HWND hCtrl = GetDlgItem(b.hPage, b.nControlId);
    *pnValue = 0;
    // A page without this control is no error: the exchange counts as done and the working value
    // is untouched.
    if (!hCtrl) return 0;
    switch (b.nKind) {
    case TDK_RADIO16: {
        int16_t* p = static_cast<int16_t*>(b.pValue);
        // For a radio group nMax carries the number of buttons. Their ids have to follow one
        // another, because button i is addressed as the first id plus i.
        int nCount = b.nMax;
        if (nDirection == 0) {
            for (int i = 0; i < nCount; ++i)
                CheckDlgButton(b.hPage, b.nControlId + i, *p == i ? BST_CHECKED : BST_UNCHECKED);
        } else {
            *p = -1;
            // The value was set to -1 just before, so it stays -1 if no button is checked.
            for (int i = 0; i < nCount; ++i)
                if (IsDlgButtonChecked(b.hPage, b.nControlId + i) == BST_CHECKED) *p = static_cast<int16_t>(i);
        }
        return 0;
    }
    case TDK_CHECK8: {
        uint8_t* p = static_cast<uint8_t*>(b.pValue);
        if (nDirection == 0) {
            // The correction is made in the working value too, not only on the screen. This is
            // where the 3 from Check becomes 0. A 2 is shown as the undecided state, and reading
            // the box back turns it into 0.
            if (*p > 2) *p = 0;
            CheckDlgButton(b.hPage, b.nControlId, *p);
        } else {
            *p = IsDlgButtonChecked(b.hPage, b.nControlId) == BST_CHECKED ? 1 : 0;
        }
        return 0;
    }
    case TDK_TEXT: {
        char* p = static_cast<char*>(b.pValue);
        if (nDirection == 0) {
            SetWindowTextA(hCtrl, p);
            return 0;
        }
        std::string s = ItemText(hCtrl);
        // nLength includes the terminator, so a buffer of 16 takes 15 characters. The test comes
        // before the buffer is cleared, and a refused text leaves the old one in place.
        if (static_cast<int>(s.size()) > b.nLength - 1) return TDE_TOO_LONG;
        // Clearing first removes the tail of a longer old text and supplies the terminator for the
        // new one.
        memset(p, 0, static_cast<size_t>(b.nLength));
        memcpy(p, s.data(), s.size());
        return 0;
    }
    case TDK_INT: {
        int32_t* p = static_cast<int32_t*>(b.pValue);
        if (nDirection == 0) {
            char sz[32] = "";
            // INT32_MIN stands for blank and is shown as an empty edit, not as a number.
            if (*p != INT32_MIN) snprintf(sz, sizeof sz, "%ld", static_cast<long>(*p));
            SetWindowTextA(hCtrl, sz);
            return 0;
        }
        std::string s = ItemText(hCtrl);
        const char* q = s.c_str();
        while (*q == ' ' || *q == '\t') ++q;
        if (!*q) {
            // Blank is accepted only where the binding allows it, and is then kept as INT32_MIN.
            if (b.bMayBeEmpty) {
                *p = INT32_MIN;
                return 0;
            }
            return TDE_NOT_NUMBER;
        }
        char* pEnd = nullptr;
        // The wider type lets values beyond 32 bits be noticed. "3000000000" is parsed in full and
        // refused by the range test; still longer numbers are held at the type's limit and refused
        // the same way.
        long long n = strtoll(q, &pEnd, 10);
        while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
        // Left-over characters refuse the entry too, so "12.5" is not cut to 12. The working value
        // is written only after all of these tests.
        if (*pEnd || pEnd == q || n < INT32_MIN || n > INT32_MAX) return TDE_NOT_NUMBER;
        *p = static_cast<int32_t>(n);
        *pnValue = static_cast<int>(n);
        return 0;
    }
    case TDK_FLOAT: {
        float* p = static_cast<float*>(b.pValue);
        if (nDirection == 0) {
            char sz[64];
            FormatWorkingFloat(*p, sz, sizeof sz);
            SetWindowTextA(hCtrl, sz);
            return 0;
        }
        double d = 0;
        // An empty edit gives 0 here, since ParseNumberText accepts blank text.
        if (!ParseNumberText(ItemText(hCtrl).c_str(), &d)) return TDE_NOT_NUMBER;
        *p = static_cast<float>(d);
        return 0;
    }
    case TDK_LIST: {
        int32_t* p = static_cast<int32_t*>(b.pValue);
        if (nDirection == 0) {
            int n = static_cast<int>(SendMessageA(hCtrl, CB_GETCOUNT, 0, 0));
            // The item is searched by its item data, not its position, so the order of the list
            // doesn't matter.
            int nFound = -1;
            for (int i = 0; i < n && nFound < 0; ++i)
                if (static_cast<int32_t>(SendMessageA(hCtrl, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == *p) nFound = i;
            SendMessageA(hCtrl, CB_SETCURSEL, static_cast<WPARAM>(nFound), 0);
            *pnValue = *p;
            // A value that the list doesn't have is an error even while filling: the selection is
            // cleared and the value itself stays as it was.
            return nFound < 0 ? TDE_NO_SELECTION : 0;
        }
        int i = static_cast<int>(SendMessageA(hCtrl, CB_GETCURSEL, 0, 0));
        // With nothing selected the old working value is kept.
        if (i < 0) return TDE_NO_SELECTION;
        *p = static_cast<int32_t>(SendMessageA(hCtrl, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        return 0;
    }
    case TDK_INC_LIST:
    case TDK_INC_LIST_TEXT: {
        float* p = static_cast<float*>(b.pValue);
        if (nDirection == 0) {
            int i = FindIncrement(hCtrl, *p);
            SendMessageA(hCtrl, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            if (i >= 0) return 0;
            // A plain list can't show a value outside its items, so filling it fails. The text
            // variant goes on and shows the number in its edit part.
            if (b.nKind == TDK_INC_LIST) return TDE_NO_SELECTION;
            char sz[64];
            FormatWorkingFloat(*p, sz, sizeof sz);
            // The text has to be set after the selection was cleared, because clearing the
            // selection empties the edit part.
            SetWindowTextA(hCtrl, sz);
            return 0;
        }
        int i = static_cast<int>(SendMessageA(hCtrl, CB_GETCURSEL, 0, 0));
        // A selected item gives its stored float, not its text. That is how "1/16" can be chosen
        // although the number parser would refuse it.
        if (i >= 0) {
            *p = ItemFloat(hCtrl, i);
            return 0;
        }
        if (b.nKind == TDK_INC_LIST) return TDE_NO_SELECTION;
        std::string s = ItemText(hCtrl);
        const char* q = s.c_str();
        while (*q == ' ' || *q == '\t') ++q;
        double d = 0;
        // Blank must be caught here, as ParseNumberText would take it for 0. A typed decimal such
        // as "0.05" is accepted; a typed "1/16" is refused because the parser stops at the slash.
        if (!*q || !ParseNumberText(q, &d)) return TDE_NO_SELECTION;
        *p = static_cast<float>(d);
        return 0;
    }
    default: return 0;
    }
}

} // namespace

// Direction 0 writes the working values to the controls, any other direction reads them back. A
// control id of -1 means all controls and a user value of 0 all pages; other values narrow the
// run.
bool CTradeDefaultsDlg::DoDataExchange(FieldBinding* pRec, int nDirection, int nControlId, int nUserValue) {
    bool bOk = true;
    FieldBinding last;
    memset(&last, 0, sizeof last);
    // An error doesn't end the loop. The remaining bindings are still exchanged, so after a false
    // result some values are new, and the error reported is the last one met.
    for (const TdBinding& b : m_bindings) {
        if (nControlId != -1 && b.nControlId != nControlId) continue;
        if (nUserValue != 0 && b.nPageKey != nUserValue) continue;
        if (b.nKind == TDK_CUSTOM) {
            if (!b.pCustom) continue;
            FieldBinding rec;
            memset(&rec, 0, sizeof rec);
            // A custom control runs its own exchange over its own fields and reports through a
            // record of its own, which replaces any earlier error.
            if (!b.pCustom->DoDataExchange(&rec, nDirection, -1, b.nPageKey)) {
                bOk = false;
                last = rec;
                // What the custom control left open is filled in from its binding, so the focus
                // can at least go to the control as a whole.
                if (!last.nControlId) last.nControlId = b.nControlId;
                if (!last.hDialog) last.hDialog = b.hPage;
                last.nUserValue = b.nPageKey;
            }
            continue;
        }
        // A binding without a value has nothing to exchange.
        if (!b.pValue) continue;
        int nValue = 0;
        int nError = ExchangeOne(b, nDirection, &nValue);
        if (nError) {
            bOk = false;
            Fail(&last, b, nError, nDirection, nValue);
        }
    }
    // On success the caller gets a record of zeros, so old contents never look like an error.
    if (pRec) *pRec = last;
    // In quiet mode no box appears, but the caller still gets false and the record.
    if (!bOk && !m_bQuiet) OnExchangeError(&last);
    return bOk;
}

void CTradeDefaultsDlg::OnExchangeError(FieldBinding* pRec) {
    const char* pszText;
    switch (pRec->nKind) {
    case TDE_TOO_LOW: pszText = "This value is too Low"; break;
    case TDE_TOO_HIGH: pszText = "This value is too High"; break;
    case TDE_TOO_LONG: pszText = "This text is too long"; break;
    case TDE_NO_SELECTION: pszText = "No Selection Made"; break;
    // TDE_NOT_NUMBER, the usual result of a bad numeric entry, ends up here along with unknown
    // codes.
    default: pszText = "Invalid Entry"; break;
    }
    // Raised first, so code that runs while the box is open already sees it.
    TdEntryRefused = true;
    {
        HWND hOwner = m_hWnd;
        // An embedded dialog is a child window, so the box is given the top-level window above it
        // as owner.
        if (m_bEmbedded && m_hWnd) hOwner = GetAncestor(m_hWnd, GA_ROOT);
        CMsgBoxWnd box(hOwner, "Invalid Entry in Trade Defaults", MB_OK | MB_ICONWARNING, GetSysColor(COLOR_BTNFACE));
        box.AddLine(pszText, RGB(0, 0, 0), static_cast<COLORREF>(-1), kLineCentred, 10);
        box.DoModal();
    }
    // The page is looked up only after the box has closed. It comes from the window of the error
    // if possible, otherwise from the page key.
    TdPage* pPage = PageOfWindow(pRec->hDialog);
    if (!pPage && pRec->nUserValue) pPage = FindPage(pRec->nUserValue);
    if (pPage) {
        // The refused control may be on a page that isn't visible, so the page is brought up
        // before the focus is set.
        ShowPage(pPage->nPageKey);
        HWND hCtrl = GetDlgItem(pRec->hDialog ? pRec->hDialog : PageWindow(pPage->nPageKey), pRec->nControlId);
        if (hCtrl) SetFocus(hCtrl);
    }
}

// ---- page set-up and enable rules ----

void TdSetupFixedPage(CTradeDefaultsDlg* pDlg, int nPageKey, HWND hPage) {
    switch (nPageKey) {
    case kTdPagePrice: {
        int n = pDlg->m_nInstallationType;
        bool bFirm = n == 3 || n == 120 || n == 125 || n == 137 || n == 140;
        // Hiding alone would not be enough. The box and the working value are cleared as well, so
        // an option loaded as on is stored as off for these installation types.
        if (!bFirm) {
            ShowWindow(GetDlgItem(hPage, IDC_TD_USE_DISC_PRICE), SW_HIDE);
            CheckDlgButton(hPage, IDC_TD_USE_DISC_PRICE, BST_UNCHECKED);
            pDlg->m_data.v.bUseDiscPrice = 0;
        }
        // Stops typing at the 15 characters the 16 byte buffer can take, so the length error of
        // the exchange is not reached by typing.
        SendDlgItemMessageA(hPage, IDC_TD_FOLLOW_MM_TEXT, EM_LIMITTEXT, 15, 0);
        break;
    }
    case kTdPageShare:
        // The odd lot box is offered for window type 6 only. It is just hidden here; its working
        // value stays and is still stored.
        if (pDlg->WindowType() != 6) ShowWindow(GetDlgItem(hPage, IDC_TD_ODD_LOT), SW_HIDE);
        break;
    case kTdPageCancel: {
        int n = pDlg->m_nInstallationType;
        // The same installation types as on the price page. Only the caption of the check box
        // changes, not the value behind it.
        if (n == 3 || n == 120 || n == 125 || n == 137 || n == 140)
            SetDlgItemTextA(hPage, IDC_TD_CXL_REPETITIVE, "Wait for Out");
        break;
    }
    case kTdPageDisplay: {
        HWND hList = GetDlgItem(hPage, IDC_TD_DRAG_SIDE);
        static const char* const kSides[4] = {"Buy to Open", "Buy to Close", "Sell to Open", "Sell to Close"};
        // Emptied first, so a second set-up doesn't double the entries.
        SendMessageA(hList, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < 4; ++i) {
            int n = static_cast<int>(SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kSides[i])));
            // The item data is the value kept in nDragSide, counted from 1: "Sell to Open" is 3.
            // The index returned by the list is used because sorting may move an item.
            SendMessageA(hList, CB_SETITEMDATA, static_cast<WPARAM>(n), i + 1);
        }
        // Only a starting selection; the first exchange replaces it, or clears it if nDragSide
        // isn't 1 to 4.
        SendMessageA(hList, CB_SETCURSEL, 0, 0);
        break;
    }
    default: break;
    }
}

// Applies what follows from a change of control nId. The rules look at the controls, not the
// working values, so after a fill they must run when the exchange is done.
void CTradeDefaultsDlg::RunEnableRules(int nPageKey, int nId) {
    HWND h = PageWindow(nPageKey);
    if (!h) return;
    auto checked = [h](int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; };
    // Setting a check this way sends no click notification, so clearing a box doesn't set off its
    // own rule.
    auto uncheck = [h](std::initializer_list<int> ids) {
        for (int id : ids) CheckDlgButton(h, id, BST_UNCHECKED);
    };
    switch (nPageKey) {
    case kTdPagePrice:
        if (nId == IDC_TD_LMT_RANGE_WARN) {
            // The amount and both unit buttons follow the warning box. They are only greyed, and
            // keep their contents.
            BOOL b = checked(IDC_TD_LMT_RANGE_WARN);
            EnableWindow(GetDlgItem(h, IDC_TD_LMT_RANGE), b);
            EnableWindow(GetDlgItem(h, IDC_TD_LMT_DOLLARS), b);
            EnableWindow(GetDlgItem(h, IDC_TD_LMT_PERCENT), b);
        } else if (nId == IDC_TD_FOLLOW_MM) {
            EnableWindow(GetDlgItem(h, IDC_TD_FOLLOW_MM_TEXT), checked(IDC_TD_FOLLOW_MM));
        }
        break;
    case kTdPageShare:
        // Only switching a box on has an effect on the others; switching one off clears nothing.
        if (!checked(nId)) break;
        switch (nId) {
        case IDC_TD_ADJ_LESS_PENDING:
        // These two may be on together, but neither goes with adjusting to pending or with either
        // of the resets.
        case IDC_TD_DEF_TO_POSITION: uncheck({IDC_TD_ADJ_TO_PENDING, IDC_TD_RESET_AFTER_EXEC, IDC_TD_RESET_ON_SYMBOL}); break;
        // The reset on a symbol change is not in this list: it may stay on next to adjusting to
        // pending, and its own case leaves this box alone in turn.
        case IDC_TD_ADJ_TO_PENDING: uncheck({IDC_TD_ADJ_LESS_PENDING, IDC_TD_DEF_TO_POSITION, IDC_TD_RESET_AFTER_EXEC}); break;
        case IDC_TD_RESET_AFTER_EXEC:
            // The reset after an execution excludes all four of the others.
            uncheck({IDC_TD_ADJ_LESS_PENDING, IDC_TD_DEF_TO_POSITION, IDC_TD_ADJ_TO_PENDING, IDC_TD_RESET_ON_SYMBOL});
            break;
        case IDC_TD_RESET_ON_SYMBOL: uncheck({IDC_TD_ADJ_LESS_PENDING, IDC_TD_DEF_TO_POSITION, IDC_TD_RESET_AFTER_EXEC}); break;
        default: break;
        }
        break;
    case kTdPageCancel:
        // Relies on the ids of the five cancel buttons being consecutive, as the radio exchange
        // does.
        if (nId >= IDC_TD_CXL_ALL && nId <= IDC_TD_CXL_LAST_CUR_SYMBOL) {
            // The repetitive box is available only for the last trade placed and the last of the
            // current symbol. With no button checked it stays as it is, and greying it does not
            // clear its check.
            if (checked(IDC_TD_CXL_LAST_THIS) || checked(IDC_TD_CXL_SAME_SYMBOL) || checked(IDC_TD_CXL_ALL))
                EnableWindow(GetDlgItem(h, IDC_TD_CXL_REPETITIVE), FALSE);
            else if (checked(IDC_TD_CXL_LAST_CUR_SYMBOL) || checked(IDC_TD_CXL_LAST_PLACED))
                EnableWindow(GetDlgItem(h, IDC_TD_CXL_REPETITIVE), TRUE);
        }
        break;
    default:
        // Market pages have no case of their own, since their keys run upwards from kTdPageMarket.
        if (nPageKey >= kTdPageMarket && nId == IDC_TD_USE_MIN_INC) {
            // With the minimum increment in use, the fractional and decimal lists are greyed.
            // Their selections remain and are still exchanged.
            BOOL b = !checked(IDC_TD_USE_MIN_INC);
            EnableWindow(GetDlgItem(h, IDC_TD_PRICE_FRAC), b);
            EnableWindow(GetDlgItem(h, IDC_TD_PRICE_DEC), b);
        }
        break;
    }
}
