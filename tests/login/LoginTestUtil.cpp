#include "LoginTestUtil.h"

#include <stdlib.h>
#include <string.h>

#include "links/ConnMgr.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "toolkit/VovoButton.h"
#include "vovo.h"
#include "viewkit.h"
#include "support/WinTest.h"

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
    RegisterVovoButtonClass(hInst);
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
        kdtest::PumpPending();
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

namespace {
struct ShownFind {
    int nId;
    const char* pszCaption;
    HWND hFound;
};
bool Matches(HWND hWnd, const ShownFind* f)
{
    if (!IsWindowVisible(hWnd) || !GetDlgItem(hWnd, f->nId))
        return false;
    if (f->pszCaption) {
        char sz[256] = "";
        GetWindowTextA(hWnd, sz, sizeof(sz));
        if (strcmp(sz, f->pszCaption) != 0)
            return false;
    }
    return true;
}
BOOL CALLBACK MatchShownChild(HWND hWnd, LPARAM lParam)
{
    ShownFind* f = reinterpret_cast<ShownFind*>(lParam);
    if (!Matches(hWnd, f))
        return TRUE;
    f->hFound = hWnd;
    return FALSE;
}
// A view may be a top-level window or, once the views have an MDI client, a window inside it.
BOOL CALLBACK MatchShown(HWND hWnd, LPARAM lParam)
{
    ShownFind* f = reinterpret_cast<ShownFind*>(lParam);
    if (Matches(hWnd, f)) {
        f->hFound = hWnd;
        return FALSE;
    }
    EnumChildWindows(hWnd, MatchShownChild, lParam);
    return f->hFound ? FALSE : TRUE;
}
} // namespace

HWND ShownWindowWith(int nChildId, const char* pszCaption)
{
    ShownFind f = {nChildId, pszCaption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchShown, reinterpret_cast<LPARAM>(&f));
    return f.hFound;
}

void TypeInto(HWND hEdit, const char* pszText)
{
    for (const char* p = pszText; *p; ++p)
        SendMessageA(hEdit, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

void PostClick(HWND hWnd, int nId)
{
    HWND hButton = GetDlgItem(hWnd, nId);
    if (!hButton || !IsWindowEnabled(hButton) || !IsWindowVisible(hButton))
        return; // a closed or hidden button takes no click
    LONG nKind = GetWindowLongA(hButton, GWL_STYLE) & BS_TYPEMASK;
    if (nKind == BS_AUTORADIOBUTTON || nKind == BS_AUTOCHECKBOX) {
        // These change their own state on the click: let the button have it.
        PostMessageA(hButton, BM_CLICK, 0, 0);
        return;
    }
    // A push button tells its owner, whatever has the focus or the capture.
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

void AppendLinkTraffic(std::string* pOut, int nEvent, const void* pData)
{
    if (nEvent == LE_TAP_OUTBOUND || nEvent == LE_TAP_INBOUND) {
        const unsigned char* p = static_cast<const unsigned char*>(pData);
        unsigned short w[2];
        memcpy(w, p, 4);
        pOut->append(reinterpret_cast<const char*>(p), w[1] + 4u);
    } else if (nEvent == LE_RECORD_WIRE) {
        const LinkWireRecord* r = static_cast<const LinkWireRecord*>(pData);
        if (r->pBody)
            pOut->append(static_cast<const char*>(r->pBody), static_cast<size_t>(r->nLength));
    }
}

std::string Unhex(const std::string& h)
{
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += static_cast<char>(strtol(h.substr(i, 2).c_str(), nullptr, 16));
    return out;
}

} // namespace kdtest
