// The feed layer's one door to the rest of the program: sending on the links, window messages,
// the Debug Log window, the record store's string pool and the chart history store.
// Dependency rule: the C runtime only; the program installs its implementation at start-up and
// tests install their own, so the feed core links alone.
#ifndef KD_FEED_FEEDHOST_H
#define KD_FEED_FEEDHOST_H

#include <stdint.h>

struct tdQBufRec;

class IFeedHost {
public:
    virtual ~IFeedHost() {}
    // A whole framed message (16-bit type, 16-bit body length, body) sent raw on a slot.
    virtual int SendRaw(int nSlot, const void* pMsg, int nLen);
    // A body framed and queued by the link layer on a slot (message 588 on slot 9).
    virtual int SendMsg(int nSlot, int nType, const void* pBody, int nLen);
    // SendMessage to a subscriber's window.
    virtual intptr_t SendWindowMessage(uintptr_t hWnd, int nMsg, int wParam, int lParam);
    // One line for the Debug Log window: level 3 for errors, 2 otherwise.
    virtual void DebugLogLine(int nLevel, const char* pszLine);
    // The feed clock of a type 31 record, for the status line.
    virtual void ShowFeedClock(int nHour, int nMin, int nSec, int nFlag);
    virtual void Beep(int nHz, int nMs);
    // Interns a text in a string pool of the record store; the result lives for the process.
    virtual const char* InternString(int nPool, const char* pszText);
    // Version the order server announced (message 588 needs 2008 or later); 0 when none.
    virtual int OrderServerVersion();
    // Domain of the login record, the default of message 588.
    virtual const char* LoginDomain();
    // The program's day stamp copied into a symbol at its first trade of a day.
    virtual int CurrentDayStamp();
    // Option analytics data blocks are released through the option library.
    virtual void FreeKdOptionData(void* pData);
    // The option analytics library loads a collected text block through an instance (an
    // option window's wrapper) into a data block stored in *ppHandle; 0, or -1 when it did not.
    virtual int KdOptionLoadSymbolData(void* pInstance, const char* pszText, void** ppHandle);
    virtual int KdOptionLoadSymbolData2(void* pInstance, const char* pszText, void** ppHandle);
    virtual int KdOptionLoadGlobalData(void* pInstance, const char* pszText, void** ppHandle);
    // The portfolio pages hear of a symbol whose snapshot arrived.
    virtual void PortfolioSymbolChanged(int nIndex);
    // The spread ticket: a leg's new underlying, a leg's symbol, a leg event (message 68).
    virtual void SpreadTicketUnderlying(int nLeg, int nUnderlying);
    virtual void SpreadTicketLeg(int nLeg, int nSymbol);
    virtual void SpreadLegEvent(int nValue1, int nValue2);
    // The chart code builds a basket's daily history from its legs; false while it cannot.
    virtual bool BuildBasketHistory(int nIndex, const char* pszBasket);
    // Chart front end: a trade's price and size with the feed clock's minute of the day.
    virtual void ChartTrade(int nIndex, float fPrice, int nSize, int nMinuteOfDay);
    // Basket symbols are loaded by the chart code instead of being requested from the feed.
    virtual void LoadBasket(int nIndex);

    // Chart history store. These are the store's entry points as the feed calls them; until
    // the store exists the defaults do the least that lets a quote go on.
    // Seeds a newly requested symbol's record from its daily series; false when no series.
    virtual bool LoadDailySeed(int nIndex, const char* pszSeries);
    // Merges a trade into the symbol's intraday series; 0 while that series is being
    // downloaded (the trade is then not notified), else 1.
    virtual int MergeIntradayBar(tdQBufRec* pRec, const char* pszKey, int nSummary);
    // Writes the day's bar into the symbol's daily series at the close.
    virtual void WriteDailyBar(tdQBufRec* pRec, const char* pszKey);
};

// The installed host (never null: a null host that sends nothing is installed at first use).
IFeedHost* FeedHost();
// Installs a host; null puts the null host back. Returns the previous one.
IFeedHost* SetFeedHost(IFeedHost* pHost);

#endif
