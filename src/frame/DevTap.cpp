// The message tap: an outside monitor window gets a WM_COPYDATA copy of every server message.
#include "frame/DevTools.h"

#include <stdint.h>
#include <string.h>

#include "toolkit/EventLog.h"

namespace {
HWND s_hMonitor;

bool TapAllowed() {
    return (g_DevSettings.bFlagsB & DEVB_REALTIME_VIEWING) && DeveloperAccess();
}

LRESULT CopyTo(HWND hMonitor, ULONG_PTR dwData, int nSize, const void* p) {
    COPYDATASTRUCT cds;
    cds.dwData = dwData;
    cds.cbData = static_cast<DWORD>(nSize < 0 ? 0 : nSize);
    cds.lpData = const_cast<void*>(p);
    return SendMessageA(hMonitor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

HWND Monitor() {
    if (s_hMonitor && (!IsWindow(s_hMonitor) || !TapAllowed())) return nullptr;
    return s_hMonitor;
}
} // namespace

HWND TapMonitorWindow() { return Monitor(); }

LRESULT MsgTapFilter(HWND hFrame, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != UM_MSGTAP || !TapAllowed()) return 0;
    int nRequest = LOWORD(lParam);
    HWND hAnswer = reinterpret_cast<HWND>(static_cast<UINT_PTR>(HIWORD(lParam)));
    LPARAM lAnswer = static_cast<LPARAM>((reinterpret_cast<UINT_PTR>(hFrame) & 0xFFFF) * 65536 + 6);
    HWND hMonitor = reinterpret_cast<HWND>(wParam);
    DWORD dwPid = 0;
    if (nRequest == 1) {
        GetWindowThreadProcessId(hMonitor, &dwPid);
        LogEvent("Message tap: window %p of process %lu registered", static_cast<void*>(hMonitor), dwPid);
        s_hMonitor = hMonitor;
        PostMessageA(hAnswer, UM_MSGTAP, 2, lAnswer);
    } else if (nRequest == 3) {
        LogEvent("Message tap: monitor unregistered");
        s_hMonitor = nullptr;
        PostMessageA(hAnswer, UM_MSGTAP, 4, lAnswer);
    }
    return 0;
}

void TapInboundMessage(const void* pData, const void* pHeader) {
    HWND h = Monitor();
    if (!h || !pData || !pHeader) return;
    uint16_t w[2];
    memcpy(w, pHeader, 4);
    CopyTo(h, w[0] & 0x7FFF, w[1], static_cast<const char*>(pData) + 4);
}

LRESULT TapOutboundMessage(const void* pPayload, int nType, int nLength) {
    HWND h = Monitor();
    if (!h || !pPayload) return 0;
    return CopyTo(h, static_cast<ULONG_PTR>(nType) + 65536, nLength, static_cast<const char*>(pPayload) + 4);
}
