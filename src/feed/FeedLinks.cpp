// The program's feed host over the link layer, the record store wrapper and Win32.
#include "feed/FeedLinks.h"

#include <windows.h>

#include "WinTbl.h"
#include "charts/FormulaSymbols.h"
#include "charts/HistoryStandIn.h"
#include "feed/Feed.h"
#include "feed/Sis.h"
#include "kdoption.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/OrderServerMsg.h"
#include "toolkit/EventLog.h"

namespace {

class LinkFeedHost : public IFeedHost {
public:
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
    const char* InternString(int nPool, const char* pszText) override
    {
        const char* p = "";
        g_Kdf.AddString(nPool, pszText, &p);
        return p ? p : "";
    }
    const char* LoginDomain() override { return GetLoginDomain(); }
    // Option analytics data blocks: the option library's stand-in for now.
    void FreeKdOptionData(void* pData) override { ::FreeKdOptionData(pData); }
    int KdOptionLoadSymbolData(void* pInstance, const char* pszText, void** ppHandle) override
    {
        return ::KdOptionLoadSymbolData(pInstance, pszText, ppHandle);
    }
    int KdOptionLoadSymbolData2(void* pInstance, const char* pszText, void** ppHandle) override
    {
        return ::KdOptionLoadSymbolData2(pInstance, pszText, ppHandle);
    }
    int KdOptionLoadGlobalData(void* pInstance, const char* pszText, void** ppHandle) override
    {
        return ::KdOptionLoadGlobalData(pInstance, pszText, ppHandle);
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

    // Formula tables: the formula language's symbol tables.
    void* NewFormulaTable() override { return new CFormulaSymbols(); }
    void DeleteFormulaTable(void* p) override { delete static_cast<CFormulaSymbols*>(p); }
    bool AddFormulaVariable(void* pTable, const char* pszName, int nType, void* p) override
    {
        CFormulaSymbols* t = pTable ? static_cast<CFormulaSymbols*>(pTable) : &ProgramFormulaSymbols();
        switch (nType) {
        case FORMULA_FLOAT: return t->AddFloat(pszName, (float*)p);
        case FORMULA_DOUBLE: return t->AddDouble(pszName, (double*)p);
        case FORMULA_S8: return t->AddS8(pszName, (signed char*)p);
        case FORMULA_U32: return t->AddU32(pszName, (uint32_t*)p);
        default: return false;
        }
    }

    // The chart history store: for now the store kept in memory.
    intptr_t OpenHistoryDb(const char* pszName) override { return HistoryStandIn().OpenHistoryDb(pszName); }
    int VfmOpenRecord(intptr_t h, const char* pszName, int nMode) override
    {
        return HistoryStandIn().OpenRecord(h, pszName, nMode);
    }
    int LoadSymbolHistory(tdSeriesRequest* r, int, const char* pszName) override
    {
        return HistoryStandIn().LoadSymbolHistory(r, pszName);
    }
    tdHistoryBar* LoadHistorySeries(const char* pszName, uint8_t* pHeader, int) override
    {
        return HistoryStandIn().LoadSeries(pszName, pHeader);
    }
    void FreeHistoryBars(tdHistoryBar* p) override { HistoryStandIn().FreeBars(p); }
    int VfmPackRecord(uint8_t* pOut, const uint8_t* pRecord, const int* pLayout) override
    {
        return HistoryStandIn().PackRecord(pOut, pRecord, pLayout);
    }
    int VfmCreateSeries(intptr_t h, const char* pszName, const uint8_t* pHeader) override
    {
        return HistoryStandIn().CreateSeries(h, pszName, pHeader);
    }
    int VfmAppendBars(intptr_t h, const char* pszName, const tdHistoryBar* p, int n) override
    {
        return HistoryStandIn().AppendBars(h, pszName, p, n);
    }
    tdHistoryBar* VfmMergeBars(intptr_t, const char*, const tdHistoryBar* p, int n, tdHistoryBar* a) override
    {
        return HistoryStandIn().MergeBars(p, n, a);
    }
    int VfmRenameRecord(intptr_t h, const char* pszOld, const char* pszNew) override
    {
        return HistoryStandIn().RenameRecord(h, pszOld, pszNew);
    }
    const char* HistoryDownloadName() override { return HistoryStandIn().DownloadName(); }
};

LinkFeedHost s_Host;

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
