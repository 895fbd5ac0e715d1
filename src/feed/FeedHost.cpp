// The null host: sends nothing, shows nothing; the history store has no series yet.
#include "feed/FeedHost.h"

#include <string.h>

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
bool IFeedHost::LoadDailySeed(int, const char*) { return false; }
int IFeedHost::MergeIntradayBar(tdQBufRec*, const char*, int) { return 1; }
void IFeedHost::WriteDailyBar(tdQBufRec*, const char*) {}

static IFeedHost s_NullHost;
static IFeedHost* s_pHost = &s_NullHost;

IFeedHost* FeedHost() { return s_pHost; }

IFeedHost* SetFeedHost(IFeedHost* pHost)
{
    IFeedHost* pOld = s_pHost;
    s_pHost = pHost ? pHost : &s_NullHost;
    return pOld;
}
