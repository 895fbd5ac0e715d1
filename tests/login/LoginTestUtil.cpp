#include "LoginTestUtil.h"

#include <string.h>

#include "links/ConnMgr.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "vovo.h"
#include "viewkit.h"

namespace kdtest {

namespace {

HWND s_hFrame, s_hClient;
std::vector<std::string> s_boxes;

LRESULT CALLBACK FrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcA(hWnd, s_hClient, uMsg, wParam, lParam);
}

void Box(const char* pszText, const char* pszCaption)
{
    s_boxes.push_back(std::string(pszCaption) + "|" + pszText);
}

} // namespace

HWND TestFrame()
{
    if (s_hFrame)
        return s_hFrame;
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    g_Kdf.CheckKdfApiVersion(); // the store starts as the program starts it
    pvInitFields(hInst);
    vwInitViews(hInst);
    VOVOInit(hInst);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "KdLoginTestFrame";
    RegisterClassA(&wc);
    s_hFrame = CreateWindowExA(0, wc.lpszClassName, "Login test", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700,
                               nullptr, nullptr, hInst, nullptr);
    CLIENTCREATESTRUCT ccs = {nullptr, 1000};
    s_hClient = CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 880, 660,
                                s_hFrame, nullptr, hInst, &ccs);
    ShowWindow(s_hFrame, SW_SHOWNOACTIVATE);
    return s_hFrame;
}

HWND TestMdiClient()
{
    TestFrame();
    return s_hClient;
}

bool RunUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs)
{
    DWORD dwStart = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        WsPollTick();
        PumpQuoteMessages();
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(2);
    }
    return true;
}

std::vector<std::string>& Boxes() { return s_boxes; }
void RecordBoxes() { SetConnMgrBoxHook(Box); }

std::vector<std::string> DrainSystemTexts()
{
    std::vector<std::string> out;
    while (char* m = MsgQueueGet(&g_SysMsgQueue))
        out.push_back(m + 4);
    return out;
}

} // namespace kdtest
