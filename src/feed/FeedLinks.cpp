// The program's feed host over the link layer, the record store wrapper and Win32.
#include "feed/FeedLinks.h"

#include <windows.h>

#include "WinTbl.h"
#include "charts/HistoryFeedHost.h"
#include "charts/VfmBars.h"
#include "feed/Feed.h"
#include "feed/Sis.h"
#include "options/KdOption.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/OrderServerMsg.h"
#include "toolkit/EventLog.h"

namespace {

// The history store is the history record files; the formula tables are, for now, the
// in-memory stand-ins.
class LinkFeedHost : public CHistoryFeedHost {
public:
    void PortfolioSymbolChanged(int nIndex) override
    {
        if (g_pfnPortfolioSymbolChanged) g_pfnPortfolioSymbolChanged(nIndex);
    }
    // The current trading day as yyyymmdd, from the socket layer's clock.
    int CurrentDayStamp() override { return g_nWsDate; }
    void SpreadTicketUnderlying(int nLeg, int nUnderlying) override
    {
        if (g_SpreadTicketFeedHooks.pfnUnderlying) g_SpreadTicketFeedHooks.pfnUnderlying(nLeg, nUnderlying);
    }
    void SpreadTicketLeg(int nLeg, int nSymbol) override
    {
        if (g_SpreadTicketFeedHooks.pfnLeg) g_SpreadTicketFeedHooks.pfnLeg(nLeg, nSymbol);
    }
    void SpreadLegEvent(int nValue1, int nValue2) override
    {
        if (g_SpreadTicketFeedHooks.pfnLegEvent) g_SpreadTicketFeedHooks.pfnLegEvent(nValue1, nValue2);
    }
    int SendRaw(int nSlot, const void* pMsg, int nLen) override
    {
        return SendConPortRaw(nLen, pMsg, nSlot, 1, 0) ? 1 : -1;
    }
    int SendMsg(int nSlot, int nType, const void* pBody, int nLen) override
    {
        return SendConPortMsg(nType, nLen, pBody, nSlot) ? 1 : -1;
    }
    intptr_t SendWindowMessage(uintptr_t hWnd, int nMsg, int wParam, int lParam) override
    {
        return (intptr_t)SendMessageA((HWND)hWnd, (UINT)nMsg, (WPARAM)wParam, (LPARAM)lParam);
    }
    // The Debug Log window shows the trace lines of the day.
    void DebugLogLine(int, const char* pszLine) override { LogTrace(pszLine); }
    void Beep(int nHz, int nMs) override { ::Beep((DWORD)nHz, (DWORD)nMs); }
    // A trade feeds the symbol's mini-chart strip: its price, then its size, at the minute.
    void ChartTrade(int nIndex, float fPrice, int nSize, int nMinuteOfDay) override
    {
        UpdateMiniChartSeries(nIndex, fPrice, nMinuteOfDay, 1);
        UpdateMiniChartSeries(nIndex, (float)nSize, nMinuteOfDay, 2);
    }
    const char* InternString(int nPool, const char* pszText) override
    {
        const char* p = "";
        g_Kdf.AddString(nPool, pszText, &p);
        return p ? p : "";
    }
    const char* LoginDomain() override { return GetLoginDomain(); }
    // Option analytics data blocks: loaded through the instance of the wrapper that asked.
    void FreeKdOptionData(void* pData) override { ::FreeKdOptionData(pData); }
    int KdOptionLoadSymbolData(void* pInstance, const char* pszText, void** ppHandle) override
    {
        return ::KdOptionLoadSymbolData(static_cast<CKdOptionCalc*>(pInstance), pszText, ppHandle) ? 0 : -1;
    }
    int KdOptionLoadSymbolData2(void* pInstance, const char* pszText, void** ppHandle) override
    {
        return ::KdOptionLoadSymbolData2(static_cast<CKdOptionCalc*>(pInstance), pszText, ppHandle) ? 0 : -1;
    }
    int KdOptionLoadGlobalData(void* pInstance, const char* pszText, void** ppHandle) override
    {
        return ::KdOptionLoadGlobalData(static_cast<CKdOptionCalc*>(pInstance), pszText, ppHandle) ? 0 : -1;
    }
    // A type 31 record's time goes to the status line's feed clock.
    void ShowFeedClock(int nHour, int nMin, int nSec, int nFlag) override
    {
        ::ShowFeedClock(nHour, nMin, nSec, nFlag);
    }
    // The version the order server announced in its login reply (0 before one came).
    int OrderServerVersion() override { return (int)g_uLoginSessionId; }
    bool WindowExists(uintptr_t hWnd) override { return hWnd && IsWindow((HWND)hWnd); }
    void ShowWaitCursor(bool bWait) override { SetCursor(LoadCursor(nullptr, bWait ? IDC_WAIT : IDC_ARROW)); }
    void FormatPrice(char* pszOut, int cchOut, float fValue, uint32_t uFormat) override
    {
        char sz[64];
        WtFormatFloat(sz, fValue, (int)uFormat);
        lstrcpynA(pszOut, sz, cchOut);
    }

};

LinkFeedHost s_Host;

} // namespace

SpreadTicketFeedHooks g_SpreadTicketFeedHooks;
void (*g_pfnPortfolioSymbolChanged)(int nIndex) = nullptr;

namespace {

int FirstDispatch(const char* pMsg) { return CspFirstDispatch(pMsg); }
void PumpHandler(const char* pMsg) { FeedPumpDispatch(const_cast<char*>(pMsg)); }

} // namespace

int StartFeedClient()
{
    SetFeedHost(&s_Host);
    g_pfnCspFirstDispatch = FirstDispatch;
    static const int kPumpTypes[] = {51,  52,  53,  54,  55,  56,  57,  58,  59,  67,
                                     68,  71,  MSG_SIS_REPLY, MSG_SIS_SAVE, MSG_SIS_LOAD,
                                     335, 336, 337, 910};
    for (int nType : kPumpTypes) SetPumpHandler(nType, PumpHandler);
    return CspInit(SendFramedMessage);
}

void OnFeedSlotMasterList(int nSlot)
{
    if (nSlot != CON_FEED) return;
    OnSisFeedSlot(g_ConPort[CON_FEED].bConnected != 0);
}
