// The feed layer's one door to the rest of the program: sending on the links, window messages,
// the Debug Log window, the record store's string pool and the chart history store.
// Dependency rule: the C runtime only; the program installs its implementation at start-up and
// tests install their own, so the feed core links alone.
#ifndef KD_FEED_FEEDHOST_H
#define KD_FEED_FEEDHOST_H

#include <stddef.h>
#include <stdint.h>

struct tdQBufRec;

// A bar of a history series, 32 bytes, as the quote record's routines write it.
struct tdHistoryBar {
    uint32_t nDay;         // day number; element 0 of an array: the bar count
    uint32_t nTime;        // byte 2 the minute, byte 3 the hour; 0 in daily bars
    float fOpen;
    float fHigh;
    float fLow;
    float fClose;          // the last price
    float fVolume;         // the day's volume (daily), the last trade size (intraday)
    uint32_t nExtra;       // open interest in daily bars, copied unchanged; 0 intraday
};
static_assert(sizeof(tdHistoryBar) == 32, "a history bar is 32 bytes");
static_assert(offsetof(tdHistoryBar, nTime) == 4, "tdHistoryBar.nTime");
static_assert(offsetof(tdHistoryBar, fOpen) == 8, "tdHistoryBar.fOpen");
static_assert(offsetof(tdHistoryBar, fHigh) == 12, "tdHistoryBar.fHigh");
static_assert(offsetof(tdHistoryBar, fLow) == 16, "tdHistoryBar.fLow");
static_assert(offsetof(tdHistoryBar, fClose) == 20, "tdHistoryBar.fClose");
static_assert(offsetof(tdHistoryBar, fVolume) == 24, "tdHistoryBar.fVolume");
static_assert(offsetof(tdHistoryBar, nExtra) == 28, "tdHistoryBar.nExtra");

// Element 0 of a loaded daily series: the count, and the header values the seed takes.
struct tdSeriesHead {
    int32_t nCount;
    uint32_t nWord1;
    uint32_t nScale;       // copied unchanged into fMultiplier
    uint32_t nWord3;
    uint32_t nWord4;
    float fFormat;         // the price format code
    float fType;
    uint32_t nWord7;
};
static_assert(sizeof(tdSeriesHead) == 32, "tdSeriesHead");
static_assert(offsetof(tdSeriesHead, nScale) == 8, "tdSeriesHead.nScale");
static_assert(offsetof(tdSeriesHead, fFormat) == 20, "tdSeriesHead.fFormat");
static_assert(offsetof(tdSeriesHead, fType) == 24, "tdSeriesHead.fType");

// The program's series request block as the seed reads it.
struct tdSeriesRequest {
    tdHistoryBar* pBars;   // element 0 a tdSeriesHead, bars 1 to count
    char szExchange[32];
};

enum { HISTORY_INFO_BYTES = 224, HISTORY_INFO_LENGTH = 220 };
enum { FORMULA_FLOAT = 1, FORMULA_DOUBLE = 2, FORMULA_S8 = 3, FORMULA_U32 = 4 };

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

    // Window messages go only to windows that still exist.
    virtual bool WindowExists(uintptr_t hWnd);
    // The wait cursor while the fundamental data service is asked, the arrow again after.
    virtual void ShowWaitCursor(bool bWait);
    // A price as the table control writes prices of a format code (trailing zeros trimmed).
    virtual void FormatPrice(char* pszOut, int cchOut, float fValue, uint32_t uFormat);

    // Formula variable tables: one per symbol (null from the null host: no formulas) and the
    // program-wide one (pTable null), where a name bound again replaces its address.
    virtual void* NewFormulaTable();
    virtual void DeleteFormulaTable(void* pTable);
    virtual bool AddFormulaVariable(void* pTable, const char* pszName, int nType, void* pAddress);

    // Chart history store, as the feed calls it. A file handle is 0 when there is none.
    virtual intptr_t OpenHistoryDb(const char* pszName);
    // Mode 0x4000: -1 when the record does not exist; mode 0x200 deletes it (0, -1).
    virtual int VfmOpenRecord(intptr_t hFile, const char* pszName, int nMode);
    // Loads a daily series into a request block; 0 on success (then FreeHistoryBars(pBars)).
    virtual int LoadSymbolHistory(tdSeriesRequest* pRequest, int nFlag, const char* pszName);
    // A series as an array of bars whose element 0 holds the count; its header record
    // (HISTORY_INFO_BYTES) into pHeader. Null when it cannot be read or holds no bar.
    virtual tdHistoryBar* LoadHistorySeries(const char* pszName, uint8_t* pHeader, int nFlag);
    virtual void FreeHistoryBars(tdHistoryBar* pBars);
    // Packs a record by a field layout (count, then widths; negative: text); packed length.
    virtual int VfmPackRecord(uint8_t* pOut, const uint8_t* pRecord, const int* pLayout);
    virtual int VfmCreateSeries(intptr_t hFile, const char* pszName, const uint8_t* pPackedHeader);
    virtual int VfmAppendBars(intptr_t hFile, const char* pszName, const tdHistoryBar* pBars, int nCount);
    // Merges bars into an in-memory bar array (element 0 the count); the possibly moved array.
    virtual tdHistoryBar* VfmMergeBars(intptr_t hFile, const char* pszName, const tdHistoryBar* pBars,
                                       int nCount, tdHistoryBar* pArray);
    // Renames a record; refused (-1) when the new name exists.
    virtual int VfmRenameRecord(intptr_t hFile, const char* pszOld, const char* pszNew);
    // The record name of the series being downloaded from the server ("" when none).
    virtual const char* HistoryDownloadName();
    // True while a series the server is downloading is pszKey or the symbol pszSymbol (the
    // history server downloads on two streams; this default knows only HistoryDownloadName).
    virtual bool IsDownloadingHistory(const char* pszKey, const char* pszSymbol);
};

// The installed host (never null: the null host, which sends nothing, until one is installed;
// set before any code runs, as a constant).
extern IFeedHost* g_pFeedHost;
inline IFeedHost* FeedHost() { return g_pFeedHost; }
// Installs a host; null puts the null host back. Returns the previous one.
IFeedHost* SetFeedHost(IFeedHost* pHost);

#endif
