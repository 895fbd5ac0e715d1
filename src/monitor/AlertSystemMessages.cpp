// The system messages window of the links: one CAlertWnd, made on the first message the links
// announce, with the frame as owner; "&Get all System Msgs" drains the links' queue into it.
#include "monitor/AlertWnd.h"

namespace {
CAlertWnd* s_pSystemMessages = nullptr;
}

CAlertWnd* SystemMessageWindow() { return s_pSystemMessages; }

void ShowSystemMessage(HWND hFrame, const char* pszLine)
{
    if (!s_pSystemMessages)
        s_pSystemMessages = new CAlertWnd(hFrame, "SYSTEM MESSAGES:", 1, 0, "sysmsgwnd", 1, 2, 0, nullptr);
    s_pSystemMessages->AddMessage(pszLine ? pszLine : "", nullptr, -1);
}

void FreeSystemMessageWindow()
{
    delete s_pSystemMessages;
    s_pSystemMessages = nullptr;
}
