// The Orders window's hot keys: the key text of the press is logged and looked up as a saved
// ticket state; a known key goes to the global hot-key handler, whose answer ends the message.
#include "portfolio/OrdersPage.h"

#include <stdio.h>

#include "level2/Level2.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/KeyModifiers.h"

namespace {
// The size of a saved ticket state record.
const int kStateSize = 1492;
} // namespace

int OrdersHotKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM)
{
    if (uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN)
        return 0;
    UINT uVk = static_cast<UINT>(wParam);
    int nAnswer = g_Host.pfnHandleHotKey ? g_Host.pfnHandleHotKey(hWnd, uVk) : 0;
    char szKey[32];
    KeyModifiers m = ReadKeyModifiers();
    if (!g_Host.pfnBuildHotKeyText || !g_Host.pfnBuildHotKeyText(uVk, m.bShift, m.bCtrl, m.bAlt, szKey, sizeof szKey, false))
        return 0;
    LogEvent("%s", szKey);
    static unsigned char s_abState[kStateSize];
    if (LoadWindowState(s_abState, 0, szKey) == kStateSize) {
        LogEvent("Executing Hot Key CTL-%s %ld", szKey, reinterpret_cast<long>(hWnd));
        return nAnswer;
    }
    LogEvent("Hot Key Not Found %s", szKey);
    return 0;
}
