// Test fixture of the drawn items: a shown host window owning a CDrawPanel, which gets every
// message first (the host returns at once when the panel handled it), and which records the
// WM_COMMAND, WM_SIZE and private messages it gets; and a 32-bit memory canvas read back pixel
// by pixel.
#ifndef KD_TESTS_TOOLKIT_DRAWTESTHOST_H
#define KD_TESTS_TOOLKIT_DRAWTESTHOST_H

#include <windows.h>

#include <functional>
#include <vector>

#include "toolkit/DrawCtrl.h"
#include "support/MemCanvas.h"
#include "support/WinTest.h"

namespace drawtest {

struct HostMsg {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

class DrawTestHost {
 public:
    // A top-level window at (x, y) with a client area of w by h, shown without activation.
    explicit DrawTestHost(int w = 400, int h = 300, int x = 40, int y = 40) {
        static bool s_bRegistered = false;
        if (!s_bRegistered) {
            WNDCLASSA wc = {};
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = HostProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
            wc.lpszClassName = "KdDrawTestHost";
            RegisterClassA(&wc);
            s_bRegistered = true;
        }
        RECT rc = {0, 0, w, h};
        AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
        m_hWnd = CreateWindowExA(0, "KdDrawTestHost", "draw test host", WS_POPUP | WS_BORDER, x, y,
                                 rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), this);
        ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        UpdateWindow(m_hWnd);
        Pump();
        m_msgs.clear();
    }
    ~DrawTestHost() {
        if (m_hWnd) DestroyWindow(m_hWnd);
    }
    DrawTestHost(const DrawTestHost&) = delete;
    DrawTestHost& operator=(const DrawTestHost&) = delete;

    HWND Wnd() const { return m_hWnd; }
    CDrawPanel& Panel() { return m_panel; }

    // Runs the thread's pending messages (posted Tab moves among them).
    void Pump() { kdtest::PumpPending(); }

    // What the host got, oldest first.
    const std::vector<HostMsg>& Messages() const { return m_msgs; }
    void ClearMessages() { m_msgs.clear(); }
    int Count(UINT uMsg) const {
        int n = 0;
        for (const HostMsg& m : m_msgs) n += m.uMsg == uMsg;
        return n;
    }
    // WM_COMMAND messages carrying this id and notification code.
    int CountCommand(int nId, int nCode) const {
        int n = 0;
        for (const HostMsg& m : m_msgs)
            n += m.uMsg == WM_COMMAND && LOWORD(m.wParam) == nId && HIWORD(m.wParam) == nCode;
        return n;
    }
    // The last message of this number; false when none came.
    bool Last(UINT uMsg, HostMsg* pOut = nullptr) const {
        for (auto it = m_msgs.rbegin(); it != m_msgs.rend(); ++it)
            if (it->uMsg == uMsg) {
                if (pOut) *pOut = *it;
                return true;
            }
        return false;
    }

    // Validates the whole client area, so that a later invalidation can be read back.
    void Validate() { ValidateRect(m_hWnd, nullptr); }
    // The pending update region's bounds; empty when nothing is invalid.
    RECT UpdateRect() const {
        RECT rc = {};
        GetUpdateRect(m_hWnd, &rc, FALSE);
        return rc;
    }
    bool HasUpdate() const { return GetUpdateRect(m_hWnd, nullptr, FALSE) != 0; }

    // Called for every message after the panel, before the default procedure; answering true
    // (with the result) stops there.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> onMessage;

 private:
    static bool Records(UINT uMsg) { return uMsg == WM_COMMAND || uMsg == WM_SIZE || uMsg >= WM_USER; }

    static LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        if (uMsg == WM_NCCREATE) {
            DrawTestHost* pNew = static_cast<DrawTestHost*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)pNew);
            pNew->m_hWnd = hWnd;
        }
        DrawTestHost* p = reinterpret_cast<DrawTestHost*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (!p) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if (Records(uMsg)) p->m_msgs.push_back({uMsg, wParam, lParam});
        RECT rcUpdate = {};
        if (uMsg == WM_PAINT) GetUpdateRect(hWnd, &rcUpdate, FALSE);
        int bHandled = 0;
        LRESULT lr = p->m_panel.WndProc(uMsg, wParam, lParam, DPW_ALL, &rcUpdate, &bHandled);
        if (bHandled) return lr;
        if (p->onMessage) {
            LRESULT lrHook = 0;
            if (p->onMessage(uMsg, wParam, lParam, &lrHook)) return lrHook;
        }
        if (uMsg == UM_DRAWTABFOCUS) return lr;
        if (uMsg == WM_NCDESTROY) {
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
            p->m_hWnd = nullptr;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
    CDrawPanel m_panel;
    std::vector<HostMsg> m_msgs;
};

// The shared memory canvas under the name these tests use.
using DrawCanvas = kdtest::MemCanvas;

}  // namespace drawtest

#endif
