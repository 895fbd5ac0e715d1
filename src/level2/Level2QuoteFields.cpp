/*
 * Brings feed quotes to a Level II window in two steps: UpdateLevel2QuoteCache compares the record
 * with the window's cache and sets bits in abCacheFlags, then RefreshLevel2QuoteFields writes the
 * marked fields and clears the bits. The refresh takes field values from the cache, so an update
 * has to come first. Buy and Sell captions are worked out from order type, price, button width and
 * symbol, and rewritten on a change. The rest derives order sizes from position and defaults, and
 * sets titles, hot buttons and ticket increments.
 */
#include "level2/Level2QuoteFields.h"

#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "level2/OrderTypes.h"
#include "level2/TicketState.h"
#include "quotes/SymbolDefaults.h"
#include "toolkit/ChildItems.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

namespace {

// Null until SetLevel2PositionSource is called; ComputeAutoSize then works with a position of 0.
Level2PositionFn s_pfnPosition;

// Stored and compared as an exact marker. The refresh shows it as "0.00" for the percent change
// and as an empty field for the VWAP.
const float kNoFloat = -FLT_MAX;  // "no value" of the percent change and the VWAP

bool IsOptionKind(int nKind) { return nKind == 2 || nKind == 5; }

// The installation types whose Sell button reads "Sell Close" on skins 9 and 12.
bool IsCloseInstall(int n) { return n == 125 || n == 137 || n == 140; }

// A control the window does not have is passed over, so the refresh can go through its fields
// whatever the layout holds.
void SetText(HWND hWnd, int nId, const char* psz) {
    if (HWND h = FindChildItem(hWnd, nId)) SetWindowTextA(h, psz);
}

void FormatSymbolPrice(char* pszOut, double d, int nSymbol) {
    WtFormatPrice(pszOut, d, static_cast<int>(SymbolPriceFormat(nSymbol)), 0, 0);
}

// Compares and stores in one go; the result says whether the field changed, which is what sets the
// dirty bits.
template <typename T> bool Store(T* pField, T v) {
    if (*pField == v) return false;
    *pField = v;
    return true;
}

} // namespace

// An unknown type is stored as index 0, while its caption class is asked for with the negative
// code itself. ComputeCaptions reads both values: index 2 is "MKT", and class 2 shows prices.
void SetLevel2OrderTypeRead(tdLevel2Data* d, const char* pszType) {
    int nCode = OrderTypeCode(pszType);
    d->wOrderTypeIndex = static_cast<uint16_t>(nCode < 0 ? 0 : nCode);
    d->wCaptionClass = static_cast<uint16_t>(OrderTypePriceKind(nCode));
}

namespace {

// The order type of the window's order-type box, with its index and caption class.
void ReadOrderType(HWND hWnd, tdLevel2Data* d) {
    char sz[32] = "";
    if (HWND h = FindChildItem(hWnd, IDC_L2_ORDER_TYPE)) {
        // The selected list line comes first; the box's own text is used when nothing is selected
        // or the line is too long.
        int n = static_cast<int>(SendComboReadMessage(h, CB_GETCURSEL, 0, 0));
        // CB_GETLBTEXT takes no buffer size, so the length is checked first: at most 31 characters
        // and the terminator fit in sz.
        if (n >= 0 && SendComboReadMessage(h, CB_GETLBTEXTLEN, n, 0) < static_cast<LRESULT>(sizeof sz))
            SendComboReadMessage(h, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
        else GetWindowTextA(h, sz, sizeof sz);
    }
    // An empty box falls back to the order type kept in the quote cache.
    if (!sz[0]) lstrcpynA(sz, d->Quote.szOrderType, sizeof sz);
    SetLevel2OrderTypeRead(d, sz);
}

// A missing button gives 0. That counts as measured, so ComputeCaptions does not ask again and
// treats the button as narrow.
int ButtonWidth(HWND hWnd, int nId) {
    RECT rc;
    HWND h = FindChildItem(hWnd, nId);
    if (!h || !GetWindowRect(h, &rc)) return 0;
    return rc.right - rc.left;
}

// A caption's text for a state; the Sell button's "Sell Close" is the installation's word.
void StateText(int nState, const char* pszText, char* pszOut, int cch) {
    // Indexed by the L2CAP_ state, so the texts must stand in the order of those values. Entries
    // that end in a blank are the ones that take a price or symbol after them.
    static const char* const kTexts[] = {"Buy Mkt", "Buy", "Buy ", "Bid", "Bid ", "Short Mkt", "Short",
                                         "Sell Mkt", "Sell", "Short ", "Sell ", "Offer", "Offer "};
    const char* p = nState >= 0 && nState <= L2CAP_OFFER_TEXT ? kTexts[nState] : "";
    // Only these states append pszText: L2CAP_BUY_TEXT with "25.10" gives "Buy 25.10", while
    // L2CAP_BUY ignores the text and gives "Buy".
    bool bText = nState == L2CAP_BUY_TEXT || nState == L2CAP_BID_TEXT || nState == L2CAP_SHORT_TEXT ||
                 nState == L2CAP_SELL_TEXT || nState == L2CAP_OFFER_TEXT;
    snprintf(pszOut, cch, "%s%s", p, bText && pszText ? pszText : "");
}

// A state and, for the states that take one, the text behind it. The texts stay empty otherwise,
// so comparing state and text together finds each change.
struct Captions {
    int nBuy = L2CAP_BUY, nSell = L2CAP_SELL;
    char szBuy[32] = "", szSell[32] = "";
};

// The quote price of a side: the alternate one where the cache marks it and the record has one.
double QuotePrice(const tdLevel2Data* d, int nSymbol, bool bAsk) {
    // The alternate price needs both the cache's mark and a usable value in this record, since
    // nSymbol may be another symbol than the cached one. FLT_MAX and values not above 0 count as
    // no price. The index is not checked here; the callers keep negative ones out.
    const tdQBufRec& q = QBuf[nSymbol];
    if (bAsk) {
        if (d->Quote.bAltAsk && q.fRegionPAsk != FLT_MAX && q.fRegionPAsk > 0) return q.fRegionPAsk;
        return q.fAsk;
    }
    if (d->Quote.bAltBid && q.fRegionPBid != FLT_MAX && q.fRegionPBid > 0) return q.fRegionPBid;
    return q.fBid;
}

// The price text a priced caption shows for one side.
void SidePriceText(HWND hWnd, const tdLevel2Data* d, int nSymbol, bool bAsk, char* pszOut) {
    char szPrice[32] = "";
    // A price in the ticket wins over the quote, so both buttons then show the same number.
    GetChildItemText(hWnd, IDC_L2_PRICE, szPrice, 20);
    if (szPrice[0]) {
        lstrcpynA(pszOut, szPrice, 20);
        return;
    }
    double dPrice;
    if (d->Defaults.Flat.wFollowMm && d->pMontage && d->Defaults.Flat.szFollowMm[0] &&
        IsSymbolIndex(nSymbol) && QExt[nSymbol].bAllowAnyPrice) {
        // The named maker's quote comes with the montage's own look-up; a symbol that allows a
        // zero price then shows 0.
        dPrice = 0;
    } else {
        dPrice = QuotePrice(d, nSymbol, bAsk);
    }
    FormatSymbolPrice(pszOut, dPrice, nSymbol);
}

// Works out both captions without writing to the buttons. It does fill in the button widths and
// the order type in d when they are not known yet.
Captions ComputeCaptions(HWND hWnd, tdLevel2Data* d, const char* pszSymbol, int nSymbol) {
    Captions c;
    // -1 means not measured; ResetOrderButtonCaptions sets it so that a changed layout is measured
    // again.
    if (d->nBuyWidth < 0) d->nBuyWidth = ButtonWidth(hWnd, IDC_L2_BUY);
    if (d->nSellWidth < 0) d->nSellWidth = ButtonWidth(hWnd, IDC_L2_SELL);
    // 0xFFFF in either field means the order type was not read since the last reset.
    if (d->wCaptionClass == 0xFFFF || d->wOrderTypeIndex == 0xFFFF) ReadOrderType(hWnd, d);
    bool bWideBuy = d->nBuyWidth > kL2WideButton, bWideSell = d->nSellWidth > kL2WideButton;
    bool bShort = d->nShort != 0, bBidOffer = d->nBidOffer != 0;
    // Tested before the caption class, so a market order never shows a price or the symbol.
    if (d->wOrderTypeIndex == 2) {  // "MKT"
        c.nBuy = bWideBuy ? L2CAP_BUY_MKT : L2CAP_BUY;
        if (bShort) c.nSell = bWideSell ? L2CAP_SHORT_MKT : L2CAP_SHORT;
        else c.nSell = bWideSell ? L2CAP_SELL_MKT : L2CAP_SELL;
    } else if (d->wCaptionClass == 2) {
        // Buy takes the ask and Sell the bid; Bid/Offer pricing reads the other way round.
        bool bBuyAsk = !bBidOffer;
        // With a bid of 25.10, an ask of 25.12, wide buttons and no ticket price, the captions are
        // "Buy 25.12" and "Sell 25.10". With nBidOffer set they are "Bid 25.10" and "Offer 25.12".
        if (bWideBuy) {
            c.nBuy = bBidOffer ? L2CAP_BID_TEXT : L2CAP_BUY_TEXT;
            SidePriceText(hWnd, d, nSymbol, bBuyAsk, c.szBuy);
        } else {
            c.nBuy = bBidOffer ? L2CAP_BID : L2CAP_BUY;
        }
        if (bWideSell) {
            // Short wins over Offer in the word, but the price side still follows nBidOffer: in
            // the example above the button reads "Short 25.12".
            c.nSell = bShort ? L2CAP_SHORT_TEXT : bBidOffer ? L2CAP_OFFER_TEXT : L2CAP_SELL_TEXT;
            SidePriceText(hWnd, d, nSymbol, !bBuyAsk, c.szSell);
        } else {
            c.nSell = bShort ? L2CAP_SHORT : bBidOffer ? L2CAP_OFFER : L2CAP_SELL;
        }
    } else {
        // The remaining order types have no price to show, so a wide button carries the symbol:
        // "Buy ABC".
        if (bWideBuy) {
            c.nBuy = L2CAP_BUY_TEXT;
            lstrcpynA(c.szBuy, pszSymbol, sizeof c.szBuy);
        } else {
            c.nBuy = L2CAP_BUY;
        }
        if (bWideSell) {
            c.nSell = bShort ? L2CAP_SHORT_TEXT : L2CAP_SELL_TEXT;
            lstrcpynA(c.szSell, pszSymbol, sizeof c.szSell);
        } else {
            c.nSell = bShort ? L2CAP_SHORT : L2CAP_SELL;
        }
    }
    return c;
}

// Writes a caption into its button when it changed; the Sell button of the close installations
// reads "Sell Close" whenever it is written.
void StoreCaption(HWND h, const char* psz) {
    // DefWindowProcA stores the text without going through the button's own procedure; the
    // invalidation leaves the drawing to the next paint.
    DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(psz));
    InvalidateRect(h, nullptr, TRUE);
}

void WriteCaption(HWND hWnd, const tdLevel2Data* d, bool bSell, int nState, const char* pszText) {
    char sz[64];
    // "Sell Close" replaces whatever state was worked out, including Short and the priced texts.
    if (bSell && SellReadsSellClose(g_Host.nInstallType, d->Options.wStyle)) lstrcpyA(sz, "Sell Close");
    else StateText(nState, pszText, sz, sizeof sz);
    HWND h = FindChildItem(hWnd, bSell ? IDC_L2_SELL : IDC_L2_BUY);
    if (!h) return;
    // A plain push button repaints itself, at once and whole, as its text is set (a round of
    // drawing through the window server); a priced caption changes with every order, so its
    // text is stored and the button drawn with the window's next paint, off the send.
    char szClass[16];
    // The type bits of BS_PUSHBUTTON and BS_DEFPUSHBUTTON are 0 and 1; other button types and
    // other window classes get their text the ordinary way.
    bool bPlain = GetClassNameA(h, szClass, sizeof szClass) && _stricmp(szClass, "Button") == 0 &&
                  (GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
    // A hidden button has nothing to draw, so the deferred way would gain nothing.
    if (!bPlain || !IsWindowVisible(h)) {
        SetChildItemText(hWnd, bSell ? IDC_L2_SELL : IDC_L2_BUY, sz);
        return;
    }
    // On a key's way to its order the caption goes in after the order left.
    if (!HoldChildItemText(hWnd, bSell ? IDC_L2_SELL : IDC_L2_BUY, sz, StoreCaption)) StoreCaption(h, sz);
}

} // namespace

bool SellReadsSellClose(int nInstallType, int nSkin) { return IsCloseInstall(nInstallType) && (nSkin == 9 || nSkin == 12); }

void SetLevel2PositionSource(Level2PositionFn pfn) { s_pfnPosition = pfn; }

// Returns 0 when the cache was brought up to date and -1 when there is no window data, symbol or
// usable record; the cached prices and their dirty bits then stay as they were.
int UpdateLevel2QuoteCache(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return -1;
    tdLevel2QuoteCache& c = d->Quote;
    // The symbol is subscribed on first use, and again on each call while no index above 0 comes
    // back. Failures are stored as 0.
    if (d->nSymbolIndex < 1) {
        char sz[kLevel2SymbolUsed + 1];
        lstrcpynA(sz, d->szSymbol, sizeof sz);
        d->nSymbolIndex = sz[0] ? SubscribeSymbol(sz) : 0;
        if (d->nSymbolIndex < 1) {
            d->nSymbolIndex = 0;
            return -1;
        }
        // A newly subscribed symbol has to replace every field, even where its value equals the
        // cached one.
        d->bQuoteDirty = 1;
    }
    int n = d->nSymbolIndex;
    if (!IsSymbolIndex(n)) return -1;
    // An option window shows its underlying's quote.
    if (d->Options.nEquityWithOption && IsOptionKind(QExt[n].eProductType)) {
        // The feed links an option to its underlying's record.
        if (c.nUnderlyingIndex == -1) c.nUnderlyingIndex = QBuf[n].nLinkedIndex > 0 ? QBuf[n].nLinkedIndex : -2;
        // -1 means not looked up yet and -2 means no link was found. Only -1 starts a look-up, so
        // after -2 each call ends here.
        if (c.nUnderlyingIndex < 1) return -1;
        n = c.nUnderlyingIndex;
    }
    // From here on n and q stand for the underlying when the window shows one.
    const tdQBufRec& q = QBuf[n];
    uint8_t* dirty = d->abCacheFlags;
    // Going through uint8_t keeps a char above 127 from turning negative. Types outside 1 to 31
    // leave the last stored one in place.
    int nType = static_cast<uint8_t>(q.cExchange);
    if (nType >= 1 && nType <= 31) c.bRecordType = static_cast<uint8_t>(nType);
    // Bid and ask, or the better alternate ones of an OTC quote.
    float fBid = q.fBid, fAsk = q.fAsk;
    uint8_t bAltBid = 0, bAltAsk = 0;
    char cClass = q.cRegion;
    if (!(d->Options.bFlags2 & 0x10) && nType == 11 &&
        (cClass == 'k' || cClass == 'p' || cClass == '0' || cClass == 0 || cClass == ' ')) {
        // The higher bid is the better one; FLT_MAX marks an alternate without a value and must
        // not win the comparison.
        if (q.fRegionPBid != FLT_MAX && q.fRegionPBid > fBid) {
            fBid = q.fRegionPBid;
            bAltBid = 1;
        }
        // The lower ask is the better one, but 0 means there is none. An ask of 0 with an
        // alternate of 1.25 takes 1.25 and marks it; an ask of 1.20 stays. A negative ask ends up
        // as 0.
        float a = fAsk > 0 ? fAsk : 0, alt = q.fRegionPAsk != FLT_MAX && q.fRegionPAsk > 0 ? q.fRegionPAsk : 0;
        if (alt > 0 && (a <= 0 || alt < a)) {
            fAsk = alt;
            bAltAsk = 1;
        } else {
            fAsk = a;
        }
    }
    // The single | is deliberate: all four Store calls must run. With || the first change would
    // stop the row and leave the later fields stale.
    if (Store(&c.fBid, fBid) | Store(&c.bAltBid, bAltBid) | Store(&c.chBidTick, q.cTickMark ? q.cTickMark : ' ') |
        Store(&c.chBidMarker, q.cTickInd ? q.cTickInd : ' '))
        dirty[0] |= L2Q_D0_BID;
    if (Store(&c.fAsk, fAsk) | Store(&c.bAltAsk, bAltAsk)) dirty[0] |= L2Q_D0_ASK;
    // Bid and ask volume: what traded at the shown bid or ask since it was set.
    if (c.fBidVolumeAt == 0 && c.fAskVolumeAt == 0 && c.nBidVolume == 0 && c.nAskVolume == 0) {
        // While nothing has been recorded, the present prices become the reference, so a last
        // trade at the bid or ask can be counted at once instead of first passing through the
        // reset below.
        c.fBidVolumeAt = fBid;
        c.fAskVolumeAt = fAsk;
    }
    int nLastSize = static_cast<int>(q.fLastsize);
    // Must be worked out before the Store calls further down put the new last price, size and
    // volume into the cache; after them the comparison would find no difference.
    bool bNewTrade = q.fLast != c.fLast || nLastSize != c.nLastSize || q.dCvol != c.dVolume;
    // A moved bid starts its count again. Trades of 300 and 200 at a bid of 10.00 add up to 500;
    // when the bid goes to 10.01 the count is 0. The field is marked only if there was a count to
    // clear.
    if (fBid != c.fBidVolumeAt) {
        c.fBidVolumeAt = fBid;
        if (c.nBidVolume != 0) dirty[0] |= L2Q_D0_BIDVOL;
        c.nBidVolume = 0;
    } else if (bNewTrade && q.fLast == fBid && q.dCvol != c.dVolume) {
        c.nBidVolume += nLastSize;
        dirty[0] |= L2Q_D0_BIDVOL;
    }
    // The same rule for the ask. When bid and ask are equal, a trade at that price counts on both
    // sides.
    if (fAsk != c.fAskVolumeAt) {
        c.fAskVolumeAt = fAsk;
        if (c.nAskVolume != 0) dirty[0] |= L2Q_D0_ASKVOL;
        c.nAskVolume = 0;
    } else if (bNewTrade && q.fLast == fAsk && q.dCvol != c.dVolume) {
        c.nAskVolume += nLastSize;
        dirty[0] |= L2Q_D0_ASKVOL;
    }
    // Change, percent, VWAP, the closing flag and the direction of the last price.
    float fChange = q.fLast - q.fPrev;
    // Taken from the plain difference, before the next line may replace a zero by the feed's net
    // change.
    bool bNotNegative = fChange >= 0;
    if (fChange == 0 && q.fNetChange != 0) fChange = q.fNetChange;
    uint8_t bClosing = strncmp(q.Name1, "<Close>", 7) == 0 ? 1 : 0;
    // Without a previous close there is nothing to divide by, so the marker is stored instead; the
    // VWAP does the same for a zero size total.
    float fPercent = q.fPrev != 0 ? fChange / q.fPrev : kNoFloat;
    float fVwap = q.fVwapSizeTotal != 0 ? q.fVwapSizexLast / q.fVwapSizeTotal : kNoFloat;
    // Compared before the new price is stored. An unchanged price keeps the last direction.
    if (q.fLast != c.fLast) c.bLastRose = q.fLast > c.fLast ? 1 : 0;
    c.bChangeNotNegative = bNotNegative ? 1 : 0;
    if (Store(&c.fLast, q.fLast)) dirty[1] |= L2Q_D1_LAST;
    if (Store(&c.bClosing, bClosing)) dirty[1] |= L2Q_D1_CLOSING;
    if (Store(&c.fChange, fChange)) dirty[1] |= L2Q_D1_CHANGE;
    if (Store(&c.fPercentChange, fPercent)) dirty[1] |= L2Q_D1_PERCENT;
    if (Store(&c.fPrevClose, q.fPrev)) dirty[2] |= L2Q_D2_CLOSE;
    if (Store(&c.fOpen, q.fOpen)) dirty[2] |= L2Q_D2_OPEN;
    if (Store(&c.fHigh, q.fHigh)) dirty[2] |= L2Q_D2_HIGH;
    if (Store(&c.fLow, q.fLow)) dirty[2] |= L2Q_D2_LOW;
    if (Store(&c.fVwap, fVwap)) dirty[1] |= L2Q_D1_VWAP;
    if (Store(&c.nLastSize, nLastSize)) dirty[0] |= L2Q_D0_LASTSIZE;
    if (Store(&c.dVolume, q.dCvol)) dirty[0] |= L2Q_D0_VOLUME;
    // The exchange text, "CBO" for an option quoted "CIN" and "NDX" for "1B".
    char szExchange[sizeof c.szExchange];
    // The text is translated in a local copy first, so the comparison is between displayed names
    // and a translated one is not marked as changed on every call.
    lstrcpynA(szExchange, q.XChange, sizeof szExchange);
    if (IsOptionKind(QExt[n].eProductType) && strcmp(szExchange, "CIN") == 0) lstrcpyA(szExchange, "CBO");
    else if (strcmp(szExchange, "1B") == 0) lstrcpyA(szExchange, "NDX");
    if (strcmp(szExchange, c.szExchange) != 0) {
        lstrcpyA(c.szExchange, szExchange);
        dirty[2] |= L2Q_D2_EXCHANGE;
    }
    if (d->bDataFeed1) SendDataFeed1(hWnd, d);
    return 0;
}

int RefreshLevel2QuoteFields(HWND hWnd, int nFlag) {
    (void)nFlag;
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return -1;
    tdLevel2QuoteCache& c = d->Quote;
    uint8_t* dirty = d->abCacheFlags;
    // A full rewrite is asked for by setting every bit, after which the ordinary path does the
    // work.
    if (d->bQuoteDirty) {
        dirty[0] = dirty[1] = dirty[2] = 0xFF;
        d->bQuoteDirty = 0;
    }
    int n = d->nSymbolIndex;
    // The | operators bind before &&, so this asks for an index of at least 1 and any bit set.
    // Without an index the bits are kept for a later call.
    if (n >= 1 && dirty[0] | dirty[1] | dirty[2]) {
        char sz[64];
        bool bComma = d->Options.sCommaInVolume != 0;
        if (dirty[0] & L2Q_D0_VOLUME) {
            // The volume is a double; it is printed whole and cut at the decimal point, so 1234567
            // does not pass through an int.
            snprintf(sz, sizeof sz, "%f", c.dVolume);
            if (char* p = strchr(sz, '.')) *p = 0;
            if (bComma) WtInsertThousands(sz);
            SetText(hWnd, IDC_L2_VOLUME_TEXT, sz);
        }
        if (dirty[0] & L2Q_D0_BIDVOL) {
            snprintf(sz, sizeof sz, "%d", c.nBidVolume);
            SetText(hWnd, IDC_L2_BIDVOL, sz);
        }
        if (dirty[0] & L2Q_D0_ASKVOL) {
            snprintf(sz, sizeof sz, "%d", c.nAskVolume);
            SetText(hWnd, IDC_L2_ASKVOL, sz);
        }
        if (dirty[0] & L2Q_D0_LASTSIZE) {
            snprintf(sz, sizeof sz, "%d", c.nLastSize);
            SetText(hWnd, IDC_L2_LASTSIZE, sz);
        }
        // UpdateLevel2QuoteCache does not set this bit; it is also raised by a full rewrite. A
        // count below 1 empties the field.
        if (dirty[1] & L2Q_D1_ETB) {
            if (c.nEasyToBorrow >= 1) {
                snprintf(sz, sizeof sz, "%d", c.nEasyToBorrow);
                if (bComma) WtInsertThousands(sz);
                SetText(hWnd, IDC_L2_ETB, sz);
            } else {
                SetText(hWnd, IDC_L2_ETB, "");
            }
        }
        if (dirty[0] & L2Q_D0_ASK) {
            FormatSymbolPrice(sz, c.fAsk, n);
            SetText(hWnd, IDC_L2_ASK, sz);
            // The "p" marks a price taken from the alternate quote.
            SetText(hWnd, IDC_L2_ASK_MARK, c.bAltAsk ? "p" : "");
        }
        if (dirty[0] & L2Q_D0_BID) {
            FormatSymbolPrice(sz, c.fBid, n);
            size_t k = strlen(sz);
            // With arrows only the marker follows the price, without a blank. Otherwise a blank,
            // the tick and the marker follow: "25.10" with tick "+" and no marker becomes "25.10
            // +", and with neither it stays "25.10".
            if (d->Options.bFlags1 & kL2F1TickAsArrow) {
                if (c.chBidMarker != ' ' && c.chBidMarker && k + 1 < sizeof sz) {
                    sz[k++] = c.chBidMarker;
                    sz[k] = 0;
                }
            } else if (k + 3 < sizeof sz) {
                sz[k++] = ' ';
                sz[k++] = c.chBidTick ? c.chBidTick : ' ';
                sz[k++] = c.chBidMarker ? c.chBidMarker : ' ';
                sz[k] = 0;
                // The trailing blanks of an empty tick stay out of the field.
                while (k > 0 && sz[k - 1] == ' ') sz[--k] = 0;
            }
            SetText(hWnd, IDC_L2_BID, sz);
            SetText(hWnd, IDC_L2_BID_MARK, c.bAltBid ? "p" : "");
        }
        // Last price, closing suffix and change are written together, so a change in one of them
        // refreshes both fields.
        if (dirty[1] & (L2Q_D1_CLOSING | L2Q_D1_LAST | L2Q_D1_CHANGE)) {
            FormatSymbolPrice(sz, c.fLast, n);
            if (c.bClosing) strncat(sz, "  <Close>", sizeof sz - strlen(sz) - 1);
            SetText(hWnd, IDC_L2_LAST, sz);
            char szChange[40];
            FormatSymbolPrice(szChange, c.fChange, n);
            if (c.fChange > 0) snprintf(sz, sizeof sz, "+%s", szChange);
            else lstrcpynA(sz, szChange, sizeof sz);
            SetText(hWnd, IDC_L2_CHANGE, sz);
        }
        if (dirty[1] & L2Q_D1_PERCENT) {
            // No value and no change look the same, without a percent sign. The cache holds a
            // fraction: 0.0125 is shown as "+1.25%".
            if (c.fPercentChange == kNoFloat || c.fPercentChange == 0) {
                lstrcpyA(sz, "0.00");
            } else {
                double p = c.fPercentChange * 100.0;
                snprintf(sz, sizeof sz, "%s%.2f%%", p > 0 ? "+" : "", p);
            }
            SetText(hWnd, IDC_L2_PERCENT, sz);
        }
        if (dirty[1] & L2Q_D1_VWAP) {
            if (c.fVwap == kNoFloat) sz[0] = 0;
            else FormatSymbolPrice(sz, c.fVwap, n);
            SetText(hWnd, IDC_L2_VWAP, sz);
        }
        // Four fields with the same treatment; the row names the flag byte and bit that guard
        // each, and carries the cached value.
        struct PriceField {
            int nByte;
            uint8_t bBit;
            int nId;
            float fValue;
        } kPrices[] = {{2, L2Q_D2_CLOSE, IDC_L2_CLOSE_PRICE, c.fPrevClose},
                       {2, L2Q_D2_OPEN, IDC_L2_OPEN_PRICE, c.fOpen},
                       {2, L2Q_D2_HIGH, IDC_L2_HIGH, c.fHigh},
                       {2, L2Q_D2_LOW, IDC_L2_LOW, c.fLow}};
        for (const PriceField& f : kPrices) {
            if (!(dirty[f.nByte] & f.bBit)) continue;
            FormatSymbolPrice(sz, f.fValue, n);
            SetText(hWnd, f.nId, sz);
        }
        if (dirty[2] & L2Q_D2_EXCHANGE) SetText(hWnd, IDC_L2_EXCHANGE, c.szExchange);
        // Cleared only after all fields are written. The bits lie inside the index check, so they
        // are not lost for a window without a symbol.
        dirty[0] = dirty[1] = dirty[2] = 0;
    }
    // Priced captions follow the quote and are worked out on each refresh. Other captions do not
    // depend on it and are needed only until the first one has been stored after a reset.
    if (d->wCaptionClass == 2 || d->wBuyState == 0xFFFF) UpdateOrderButtonCaptions(hWnd, d);
    return 0;
}

void UpdateOrderButtonCaptions(HWND hWnd, tdLevel2Data* d) {
    if (!d || !d->szSymbol[0] || d->nSymbolIndex < 0) return;
    Captions c = ComputeCaptions(hWnd, d, d->szSymbol, d->nSymbolIndex);
    // The stored state and text are compared, not the button itself. After a reset the state
    // 0xFFFF differs from each real one, so the caption is written.
    if (c.nBuy != d->wBuyState || strcmp(c.szBuy, d->szBuyCaption) != 0) {
        d->wBuyState = static_cast<uint16_t>(c.nBuy);
        lstrcpynA(d->szBuyCaption, c.szBuy, sizeof d->szBuyCaption);
        d->bBuyCaptionDirty = 1;
        WriteCaption(hWnd, d, false, c.nBuy, c.szBuy);
    }
    if (c.nSell != d->wSellState || strcmp(c.szSell, d->szSellCaption) != 0) {
        d->wSellState = static_cast<uint16_t>(c.nSell);
        lstrcpynA(d->szSellCaption, c.szSell, sizeof d->szSellCaption);
        d->bSellCaptionDirty = 1;
        WriteCaption(hWnd, d, true, c.nSell, c.szSell);
    }
}

// Shows captions for a symbol that need not be the window's own. The stored states describe the
// window's symbol, so they are left alone and the texts on the buttons are compared instead.
void UpdateOrderButtonCaptionsForSymbol(HWND hWnd, const char* pszSymbol) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !pszSymbol || !pszSymbol[0]) return;
    char sz[kLevel2SymbolUsed + 1];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    int n = SubscribeSymbol(sz);
    if (n < 0) return;
    Captions c = ComputeCaptions(hWnd, d, pszSymbol, n);
    char szOld[64], szNew[64];
    GetChildItemText(hWnd, IDC_L2_BUY, szOld, sizeof szOld);
    StateText(c.nBuy, c.szBuy, szNew, sizeof szNew);
    if (strcmp(szOld, szNew) != 0) WriteCaption(hWnd, d, false, c.nBuy, c.szBuy);
    GetChildItemText(hWnd, IDC_L2_SELL, szOld, sizeof szOld);
    StateText(c.nSell, c.szSell, szNew, sizeof szNew);
    // StateText does not know this wording; without the line the comparison would differ each time
    // and the button would be rewritten on every call.
    if (SellReadsSellClose(g_Host.nInstallType, d->Options.wStyle)) lstrcpyA(szNew, "Sell Close");
    if (strcmp(szOld, szNew) != 0) WriteCaption(hWnd, d, true, c.nSell, c.szSell);
}

// Forgets widths, order type and states so that the next caption update measures, reads and writes
// them anew.
void ResetOrderButtonCaptions(HWND hWnd, tdLevel2Data* d) {
    if (!d) return;
    d->nBuyWidth = d->nSellWidth = -1;
    d->wOrderTypeIndex = d->wCaptionClass = 0xFFFF;
    d->wBuyState = d->wSellState = 0xFFFF;
    // These installations get their fixed wording at once, with the state stored as plain Sell.
    if (SellReadsSellClose(g_Host.nInstallType, d->Options.wStyle)) {
        lstrcpyA(d->szSellCaption, "Sell");
        d->wSellState = L2CAP_SELL;
        SetText(hWnd, IDC_L2_SELL, "Sell Close");
    }
}

// Returns the signed position whatever the mode, or 0 without defaults or symbol; the size goes
// out through the pointers, each of which may be null. The bracket needs room for 32 characters
// and the size text for 16.
int ComputeAutoSize(const TradeDefaults* t, const char* pszSymbol, int nSide, int* pnSize, char* pszBracket,
                    char* pszSizeText, int nSymbolIndex) {
    // Cleared first because a window without either size option returns early: an empty size text
    // tells ApplyAutoSize that no automatic size applies.
    if (pnSize) *pnSize = 0;
    if (pszBracket) *pszBracket = 0;
    if (pszSizeText) *pszSizeText = 0;
    if (!t || !pszSymbol) return 0;
    char szSymbol[32];
    lstrcpynA(szSymbol, pszSymbol, sizeof szSymbol);
    StripSymbolQualifier(szSymbol);
    int nPosition = s_pfnPosition ? s_pfnPosition(szSymbol) : 0;
    (void)nSymbolIndex;
    long nDefault = SymbolDefaultSize(t, szSymbol, 0, 0, 0);
    // 1 fills the position up to a multiple of the default size, 2 takes the position itself, 3
    // does both depending on the side, and 0 does neither.
    int nMode = (t->Flat.nAdjustLessPending ? 1 : 0) + (t->Flat.nDefaultToPosition ? 2 : 0);
    long nAbs = labs(static_cast<long>(nPosition));
    long nSize = 0;
    if (nMode == 1) {
        // A default of 500 and a position of 1,200 give 500 - 200 = 300; a position of 1,000 gives
        // the full 500. A default of 0 is caught before the division.
        nSize = nDefault ? nDefault - nAbs % nDefault : 0;
    } else if (nMode == 2) {
        nSize = nAbs ? nAbs : nDefault;
    } else if (nMode == 3) {
        long nBuy = nDefault, nSell = nDefault;
        // With a default of 500, a long position of 1,200 gives "[B:300,S:1200]" and a short one
        // "[B:1200,S:300]". Without a position both sides are 500.
        long nRest = nDefault ? nDefault - nAbs % nDefault : 0;
        if (nPosition > 0) {
            nBuy = nRest;
            nSell = nAbs;
        } else if (nPosition < 0) {
            nBuy = nAbs;
            nSell = nRest;
        }
        // The size depends on the side: 1 is Buy, other values are Sell, and 0 means not chosen
        // yet and gives 0. The text is therefore "Auto" instead of a number.
        if (pnSize) *pnSize = nSide == 0 ? 0 : nSide == 1 ? static_cast<int>(nBuy) : static_cast<int>(nSell);
        if (pszBracket) snprintf(pszBracket, 32, "[B:%ld,S:%ld]", nBuy, nSell);
        if (pszSizeText) lstrcpyA(pszSizeText, "Auto");
        return nPosition;
    } else {
        return nPosition;
    }
    if (pnSize) *pnSize = static_cast<int>(nSize);
    if (pszSizeText) snprintf(pszSizeText, 16, "%ld", nSize);
    return nPosition;
}

void SetLevel2OrderSize(HWND hWnd, long nSize, long nShowSize, bool bReserve, bool bAuto) {
    char szSize[24];
    // Only a caller that passes bAuto gets the word; for the others a size of 0 is written as "0".
    if (nSize == 0 && bAuto) lstrcpyA(szSize, "Auto");
    else snprintf(szSize, sizeof szSize, "%ld", nSize);
    int nType = g_Host.nInstallType;
    // Without a ticked reserve box only the volume field is written and nShowSize is not used.
    if (bReserve && IsChildItemChecked(hWnd, IDC_L2_RESERVE_CHECK) == BST_CHECKED) {
        char szShow[24];
        bool bFull = nShowSize == 0 && (nType == 3 || nType == 99 || nType == 120 || IsCloseInstall(nType));
        if (bFull) lstrcpyA(szShow, "Full");
        else snprintf(szShow, sizeof szShow, "%ld", nShowSize);
        bool bVolumeFirst = nType == 1 || nType == 3 || nType == 6 || nType == 99 || nType == 120 || IsCloseInstall(nType);
        // The installation type decides which field holds the total. For 1,000 with 100 shown,
        // these types put 1000 in the volume and 100 in the reserve field; the others put them the
        // other way round.
        if (bVolumeFirst) {
            SetText(hWnd, IDC_L2_VOLUME, szSize);
            SetText(hWnd, IDC_L2_RESERVE, szShow);
        } else {
            SetText(hWnd, IDC_L2_RESERVE, szSize);
            snprintf(szShow, sizeof szShow, "%ld", nShowSize);
            SetText(hWnd, IDC_L2_VOLUME, szShow);
        }
        return;
    }
    SetText(hWnd, IDC_L2_VOLUME, szSize);
}

// True only when the size fields were rewritten. The side is passed as 0, so the decision rests on
// the size text, not on nSize.
bool ApplyAutoSize(HWND hWnd, tdLevel2Data* d) {
    if (!d) return false;
    int nSize = 0;
    char szBracket[32], szText[16];
    ComputeAutoSize(&d->Defaults, d->szSymbol, 0, &nSize, szBracket, szText, d->nSymbolIndex);
    char szVolume[24] = "";
    GetChildItemText(hWnd, IDC_L2_VOLUME, szVolume, sizeof szVolume);
    char szResult[24];
    if (!szText[0]) {
        // With no size option on, a number in the field is left alone; only a leftover "Auto" is
        // replaced by the symbol's default size.
        if (strncmp(szVolume, "Auto", 4) != 0) return false;
        snprintf(szResult, sizeof szResult, "%d", SymbolDefaultSize(&d->Defaults, d->szSymbol, 0, 0, 0));
    } else {
        lstrcpynA(szResult, szText, sizeof szResult);
    }
    if (strcmp(szResult, szVolume) == 0) return false;
    char szReserve[24] = "";
    GetChildItemText(hWnd, IDC_L2_RESERVE, szReserve, sizeof szReserve);
    // "Auto" travels as 0 and is turned back into the word by the bAuto argument. The present
    // reserve is read first and handed back, so it is not lost in the rewrite.
    long nValue = strcmp(szResult, "Auto") == 0 ? 0 : atol(szResult);
    SetLevel2OrderSize(hWnd, nValue, atol(szReserve), true, true);
    return true;
}

void FormatLevel2PositionTitle(char* pszOut, int cch, const char* pszFirst, int nPosition, const char* pszBracket,
                               const char* pszName) {
    // A long 1,200 with the bracket of the example above reads "ABC [Long 1,200][B:300,S:1200]
    // Name". A short position is shown as a positive count after "Short", and a flat one has no
    // position part.
    if (nPosition > 0)
        snprintf(pszOut, cch, "%s [Long %s]%s %s", pszFirst, FormatIntWithCommas(nPosition), pszBracket, pszName);
    else if (nPosition < 0)
        snprintf(pszOut, cch, "%s [Short %s]%s %s", pszFirst, FormatIntWithCommas(-static_cast<long>(nPosition)),
                 pszBracket, pszName);
    else
        snprintf(pszOut, cch, "%s %s %s", pszFirst, pszBracket, pszName);
    // A title without a bracket or a name does not end in blanks.
    size_t n = strlen(pszOut);
    while (n > 0 && pszOut[n - 1] == ' ') pszOut[--n] = 0;
}

// Goes through the open Level II windows, at most 128, after an order's numbers changed. Each
// window on the symbol gets a new title; a new size goes only to one whose ticket matches the
// order.
void UpdateLevel2PositionCaptions(const char* pszSymbol, long nShares, long nExecuted, long nRemaining, int nAction) {
    if (!pszSymbol || !g_Host.pfnGetViewsOfType) return;
    HWND ah[128];
    int nWindows = g_Host.pfnGetViewsOfType(ah, VT_LEVEL2, 128);
    for (int i = 0; i < nWindows; ++i) {
        tdLevel2Data* d = Level2DataOf(ah[i]);
        if (!d || _stricmp(d->szSymbol, pszSymbol) != 0) continue;
        const tdTradeDefaultsFlat& f = d->Defaults.Flat;
        if (f.wAdjustToPending || f.w24 || f.wResetAfterExec) {
            // nShares2 takes precedence when it is not 0. Shares and action must both match the
            // order, so a ticket meant for something else keeps its size.
            long nFormShares = d->Form.nShares2 ? d->Form.nShares2 : d->Form.nShares;
            if (nShares == nFormShares && nAction == d->Form.bAction) {
                long nSize = 0;
                if (f.wAdjustToPending || f.nDefaultToPosition || f.nAdjustLessPending) {
                    nSize = nRemaining;
                    // Nothing remains and all shares were executed, so the ticket may go back to
                    // the market's default size.
                    if (nSize == 0 && nShares == nExecuted) {
                        int nMarket = GetExchangeMarketIndex(&d->Defaults, 0, 0, 0);
                        if (nMarket == 1 || nMarket == 2 || f.w24) nSize = GetMarketDefaultSize(&d->Defaults, nMarket);
                    }
                    // Covers an order with shares left although nRemaining is 0: 1,000 ordered and
                    // 400 executed give 600.
                    if (nSize == 0 && nShares != nExecuted) nSize = nShares - nExecuted;
                    nSize = labs(nSize);
                }
                // Comes last and so overrides the sizes worked out above.
                if (f.wResetAfterExec) nSize = SymbolDefaultSize(&d->Defaults, d->szSymbol, 0, 0, 0);
                long nShow = SymbolShowSize(&d->Defaults, d->szSymbol, 0, 0, 0);
                SetLevel2OrderSize(ah[i], nSize, nShow, true, false);
            }
        }
        char szBracket[32], szText[16], szTitle[160];
        // Only the position and the bracket are wanted here; the size is left out by passing null.
        int nPosition = ComputeAutoSize(&d->Defaults, d->szSymbol, 0, nullptr, szBracket, szText, d->nSymbolIndex);
        const char* pszName = IsSymbolIndex(d->nSymbolIndex) ? QExt[d->nSymbolIndex].szCompanyName : "";
        FormatLevel2PositionTitle(szTitle, sizeof szTitle, d->szSymbol, nPosition, szBracket, pszName);
        SetWindowTextA(ah[i], szTitle);
    }
}

void SetupHotButtons(HWND hWnd, bool bKeepLayout) {
    (void)bKeepLayout;
    bool bChanged = false;
    for (int n = 1; n <= 16; ++n) {
        HWND h = FindChildItem(hWnd, HotButtonControl(n));
        if (!h) continue;
        char szKey[16];
        snprintf(szKey, sizeof szKey, "BUT+%d", n);
        tdWindowStateRec rec;
        // Anything but a complete record counts as a button without an action.
        bool bAction = LoadWindowState(&rec, 0, szKey) == kWindowStateBytes;
        bool bVisible = IsWindowVisible(h) != 0;
        if (bAction) {
            // One byte longer than the stored label, so a label that fills its field is still
            // ended properly.
            char szLabel[sizeof rec.HotKey.szLabel + 1];
            lstrcpynA(szLabel, rec.HotKey.szLabel, sizeof szLabel);
            // An empty label shows the key instead, such as "BUT+3".
            SetWindowTextA(h, szLabel[0] ? szLabel : szKey);
            EnableWindow(h, TRUE);
        } else {
            // bVisible was read before the button is hidden. Only a button that disappears changes
            // the layout; buttons with an action are enabled here but not shown.
            if (bVisible) bChanged = true;
            SetWindowTextA(h, "");
            EnableWindow(h, FALSE);
            ShowWindow(h, SW_HIDE);
        }
    }
    // Sent once after the loop, so the window lays itself out again a single time however many
    // buttons went.
    if (bChanged) SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
}

void RefreshAllHotButtons(HWND hWnd) {
    if (hWnd) SetupHotButtons(hWnd, false);
    if (!g_Host.pfnGetViewsOfType) return;
    HWND ah[128];
    int n = g_Host.pfnGetViewsOfType(ah, VT_LEVEL2, 128);
    // The given window was done first and is skipped in the list, so it is not set up twice.
    for (int i = 0; i < n; ++i)
        if (ah[i] != hWnd) SetupHotButtons(ah[i], false);
}

void RefreshTicketIncrements(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !d->szSymbol[0]) return;
    d->fVolumeIncrement = static_cast<float>(SymbolSizeIncrement(&d->Defaults, d->szSymbol, 0, 0, 0));
    // Captions of a window that follows a market maker are brought up to date here as well.
    if (d->Defaults.Flat.wFollowMm) UpdateOrderButtonCaptions(hWnd, d);
    double dIncrement = SymbolPriceIncrement(&d->Defaults, d->szSymbol, 0, 0, 0);
    long nShow = SymbolShowSize(&d->Defaults, d->szSymbol, 0, 0, 0);
    // The symbol's own record overrides the trade defaults, but only with values that are not 0.
    if (const SymbolDefaultsRec* s = FindSymbolDefaults(d->szSymbol, false)) {
        if (s->fPriceIncrement != 0) dIncrement = s->fPriceIncrement;
        if (s->nReserve != 0) nShow = s->nReserve;
    }
    float fIncrement = static_cast<float>(dIncrement);
    // n480 receives the raw bits of the float, so a reader has to copy them back the same way
    // instead of converting the number.
    memcpy(&d->Defaults.Flat.n480, &fIncrement, sizeof fIncrement);
    d->Defaults.Flat.n476 = static_cast<uint32_t>(nShow);
    // Keeps the text form in step with n476; both come from the same nShow.
    snprintf(d->Defaults.Flat.szSizeShow, sizeof d->Defaults.Flat.szSizeShow, "%ld", nShow);
}

