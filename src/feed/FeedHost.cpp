// The null host: sends nothing, shows nothing, binds no formula; its history store has no series.
#include "feed/FeedHost.h"

#include <stdio.h>
#include <string.h>

// These bodies are also the defaults that a derived host inherits for whatever it does not
// override; -1 tells the caller that nothing went out.
int IFeedHost::SendRaw(int, const void*, int) { return -1; }
int IFeedHost::SendMsg(int, int, const void*, int) { return -1; }
intptr_t IFeedHost::SendWindowMessage(uintptr_t, int, int, int) { return 0; }
void IFeedHost::DebugLogLine(int, const char*) {}
void IFeedHost::ShowFeedClock(int, int, int, int) {}
void IFeedHost::Beep(int, int) {}
// Without the record store every text interns as the shared empty text.
const char* IFeedHost::InternString(int, const char*) { return ""; }
int IFeedHost::OrderServerVersion() { return 0; }
const char* IFeedHost::LoginDomain() { return ""; }
int IFeedHost::CurrentDayStamp() { return 0; }
void IFeedHost::FreeKdOptionData(void*) {}
// The three loaders leave *ppHandle unwritten, so only the -1 tells a caller that there is no
// block.
int IFeedHost::KdOptionLoadSymbolData(void*, const char*, void**) { return -1; }
int IFeedHost::KdOptionLoadSymbolData2(void*, const char*, void**) { return -1; }
int IFeedHost::KdOptionLoadGlobalData(void*, const char*, void**) { return -1; }
void IFeedHost::PortfolioSymbolChanged(int) {}
void IFeedHost::SpreadTicketUnderlying(int, int) {}
void IFeedHost::SpreadTicketLeg(int, int) {}
void IFeedHost::SpreadLegEvent(int, int) {}
bool IFeedHost::BuildBasketHistory(int, const char*) { return false; }
void IFeedHost::ChartTrade(int, float, int, int) {}
void IFeedHost::LoadBasket(int) {}
// No window system is asked here, so every nonzero handle counts as existing.
bool IFeedHost::WindowExists(uintptr_t hWnd) { return hWnd != 0; }
void IFeedHost::ShowWaitCursor(bool) {}
// Without the table control: the value with up to four decimals, trailing zeros trimmed.
void IFeedHost::FormatPrice(char* pszOut, int cchOut, float fValue, uint32_t)
{
    if (!pszOut || cchOut <= 0) return;
    // A small buffer cuts the text but still ends it with a zero: 12.5 with cchOut 4 gives "12.",
    // which the trimming below turns into "12".
    snprintf(pszOut, (size_t)cchOut, "%.4f", fValue);
    char* p = strchr(pszOut, '.');
    if (!p) return;
    // The walk back from the end stops just after the point, so zeros of the whole part survive:
    // "12.5000" becomes "12.5", and "100.0000" becomes "100." and then "100".
    char* e = pszOut + strlen(pszOut);
    while (e > p + 1 && e[-1] == '0') *--e = 0;
    if (e == p + 1) *p = 0;
}
void* IFeedHost::NewFormulaTable() { return nullptr; }
void IFeedHost::DeleteFormulaTable(void*) {}
bool IFeedHost::AddFormulaVariable(void*, const char*, int, void*) { return false; }
intptr_t IFeedHost::OpenHistoryDb(const char*) { return 0; }
int IFeedHost::VfmOpenRecord(intptr_t, const char*, int) { return -1; }
// pRequest is not touched, so its pBars holds nothing to free after the -1.
int IFeedHost::LoadSymbolHistory(tdSeriesRequest*, int, const char*) { return -1; }
tdHistoryBar* IFeedHost::LoadHistorySeries(const char*, uint8_t*, int) { return nullptr; }
void IFeedHost::FreeHistoryBars(tdHistoryBar*) {}
int IFeedHost::VfmPackRecord(uint8_t*, const uint8_t*, const int*) { return -1; }
int IFeedHost::VfmCreateSeries(intptr_t, const char*, const uint8_t*) { return -1; }
int IFeedHost::VfmAppendBars(intptr_t, const char*, const tdHistoryBar*, int) { return -1; }
tdHistoryBar* IFeedHost::VfmMergeBars(intptr_t, const char*, const tdHistoryBar*, int, tdHistoryBar* pArray)
{
    // Handing the caller's array back unchanged lets it store the result over its own pointer
    // without losing the bars.
    return pArray;
}
int IFeedHost::VfmRenameRecord(intptr_t, const char*, const char*) { return -1; }
const char* IFeedHost::HistoryDownloadName() { return ""; }
bool IFeedHost::IsDownloadingHistory(const char* pszKey, const char* pszSymbol)
{
    // The call is virtual, so a host that overrides only HistoryDownloadName gets a matching
    // answer here.
    const char* p = HistoryDownloadName();
    // An empty name means no download; without the p[0] test it would equal an empty key.
    return p && p[0] && ((pszKey && strcmp(p, pszKey) == 0) || (pszSymbol && strcmp(p, pszSymbol) == 0));
}

static IFeedHost s_NullHost;
IFeedHost* g_pFeedHost = &s_NullHost;

IFeedHost* SetFeedHost(IFeedHost* pHost)
{
    IFeedHost* pOld = g_pFeedHost;
    // Only the pointer is kept, so a host must outlive its installation.
    g_pFeedHost = pHost ? pHost : &s_NullHost;
    return pOld;
}
