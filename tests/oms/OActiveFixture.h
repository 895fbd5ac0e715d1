// The OMS Active window opened on a real view over the session dialled to the server peer, with
// its tables read back row by row.
#ifndef KD_TESTS_OMS_OACTIVEFIXTURE_H
#define KD_TESTS_OMS_OACTIVEFIXTURE_H

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "OmsFixture.h"
#include "WinTbl.h"
#include "links/LoginRecord.h"
#include "oms/OActiveInternal.h"
#include "oms/OActiveWnd.h"
#include "oms/OmsRow.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "oms_ids.h"

namespace omstest {

class OActiveWndTest : public OmsTest {
protected:
    static void SetUpTestSuite() {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override {
        OmsTest::SetUp();
        m_saved = g_Host;
        m_login = g_LoginRec;
        snprintf(g_LoginRec.UserName, sizeof g_LoginRec.UserName, "%s", "trader1");
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.pfnInitViewRecords = [](HWND, void*, int, const tdViewSettingsRec*) {
            return reinterpret_cast<HANDLE>(1);
        };
        g_Host.pfnFreeViewRecords = nullptr;
    }
    void TearDown() override {
        if (HWND h = FindOActiveWnd()) DestroyWindow(h);
        g_Host = m_saved;
        g_LoginRec = m_login;
        OmsTest::TearDown();
    }
    HWND Open() {
        HWND h = OpenOActiveWnd(nullptr, 400, nullptr);
        EXPECT_NE(nullptr, h);
        return h;
    }
    static tdWinTableRec* Table(HWND h, int nId) { return WtFromWindow(GetDlgItem(h, nId)); }
    // The rows in display order: order number and the order number of the row's tree parent.
    static std::vector<std::pair<int, int>> Rows(tdWinTableRec* t) {
        std::vector<std::pair<int, int>> v;
        for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
            OMSREC r;
            int nRow = WtDo(t, WT_ROW_READAT, i, &r);
            if (nRow < 0) continue;
            int nParent = WtGet(t, WT_GRP_PARENT, nRow, nullptr);
            OMSREC p = {};
            if (nParent >= 0) WtDo(t, WT_ROW_READ, nParent, &p);
            v.push_back({r.iOrderNo, nParent >= 0 ? p.iOrderNo : 0});
        }
        return v;
    }
    void FocusRow(HWND h, int nPos) {
        tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
        tdWtCellPos pos = {0, nPos, 0};
        WtSet(t, WT_CELL_FOCUS, 0, reinterpret_cast<INT_PTR>(&pos), 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_ORDERS, WTN_FOCUSCHANGED),
                     reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_OA_ORDERS)));
    }
    ToolkitHost m_saved;
    tdLoginRec m_login;
};

// The window fixture for the commands: the login domain, the peer's record cleared, a book
// section for the orders, and the requests as the peer decoded them.
class OmsCommandTest : public OActiveWndTest {
protected:
    void SetUp() override {
        OActiveWndTest::SetUp();
        if (HasFatalFailure()) return;
        s_pEvents = &m_events;
        SetDebugLogSink(CatchEvent);
        snprintf(g_LoginRec.Domain, sizeof g_LoginRec.Domain, "%s", "DOM1");
        ASSERT_TRUE(m_pPeer->Ok("oms clear"));
        m_hSection = Section(Book("BOOK1"), "DESK1");
    }
    // Selects the order rows at these display positions (the first takes the focus).
    void Select(HWND h, std::initializer_list<int> positions) {
        tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
        WtClearSelection(t, 0);
        bool bFirst = true;
        for (int nPos : positions) {
            if (bFirst) FocusRow(h, nPos);
            bFirst = false;
            WtMarkRowSelected(t, 0, WtGetRowAt(t, 0, nPos), 1);
        }
        t->eventCell.pane = 0;
        t->eventCell.row = WtGetRowAt(t, 0, *positions.begin());
        UpdateOActiveButtons(t);
    }
    void Menu(HWND h, int nTable, int nCommand) {
        tdWinTableRec* t = Table(h, nTable);
        t->lastMenuCommand = nCommand;
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nTable, WTN_MENUCOMMAND), (LPARAM)GetDlgItem(h, nTable));
    }
    static void Click(HWND h, int nId) {
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(h, nId));
    }
    // The newest request of a type as the peer decoded it, once it is there.
    std::string Peer(int nType) {
        std::string s;
        kdtest::PollUntil([&] {
            s = m_pPeer->Do("oms last " + std::to_string(nType));
            return s.size() > 3;
        }, 10000);
        return s.size() > 3 ? s.substr(3) : s;
    }
    void TearDown() override {
        SetDebugLogSink(nullptr);
        s_pEvents = nullptr;
        g_bStressMode = false;
        OActiveWndTest::TearDown();
    }
    // The event-log lines holding the text.
    int Count(const std::string& part) {
        int n = 0;
        for (const std::string& e : m_events) n += e.find(part) != std::string::npos;
        return n;
    }
    static void CatchEvent(int, const char* psz) {
        if (s_pEvents) s_pEvents->push_back(psz);
    }
    static inline std::vector<std::string>* s_pEvents = nullptr;
    std::vector<std::string> m_events;
    uint32_t m_hSection = 0;
};

// The shown window of this thread with that caption.
inline HWND Shown(const char* pszCaption) {
    HWND h = kdtest::FindThreadWindow(nullptr, pszCaption);
    return h && IsWindowVisible(h) ? h : nullptr;
}

// Runs the action and the thread's messages until the script is done; false when it gave up.
inline bool RunScript(kdtest::ModalScript& s, const std::function<void()>& action) {
    action();
    kdtest::PumpUntil([&] { return s.Finished() || s.GaveUp(); });
    return s.Finished() && !s.GaveUp();
}

// The items of a popped-up menu: text, '-' when greyed, '*' when checked, a separator empty; a
// submenu's items follow in brackets.
inline std::string MenuItems(HMENU m) {
    std::string s;
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
        char sz[64] = "";
        GetMenuStringA(m, (UINT)i, sz, sizeof sz, MF_BYPOSITION);
        UINT u = GetMenuState(m, (UINT)i, MF_BYPOSITION);
        s += i ? "|" : "";
        if (u & MF_SEPARATOR) continue;
        s += std::string(sz) + (u & MF_GRAYED ? "-" : "") + (u & MF_CHECKED ? "*" : "");
        if (HMENU hSub = GetSubMenu(m, i)) s += "[" + MenuItems(hSub) + "]";
    }
    return s;
}

} // namespace omstest

#endif
