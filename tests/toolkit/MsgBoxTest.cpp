// Message boxes: every box is logged, the modal-box flag covers nested boxes, and in
// free-window mode a box hangs on a hidden owner and is topmost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

struct BoxSeen {
    std::string caption;
    HWND hOwner = nullptr;
    HWND hOwnersOwner = nullptr;
    std::string ownerName;
    bool bTopmost = false;
    bool bFlagUp = false;
    int nNesting = 0;
};
std::vector<BoxSeen> g_seen;
int g_nNestedOpened = 0;
bool g_bOpenInner = false; // the watcher opens a box inside the outer one

BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam) {
    char szClass[16] = "", szText[64] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    GetWindowTextA(hWnd, szText, sizeof szText);
    if (strcmp(szClass, "#32770") == 0 && IsWindowVisible(hWnd) &&
        strcmp(szText, reinterpret_cast<const char*>(lParam) + sizeof(HWND)) == 0) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindThreadBox(const char* pszCaption) {
    struct {
        HWND h;
        char sz[64];
    } q = {nullptr, ""};
    lstrcpynA(q.sz, pszCaption, sizeof q.sz);
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&q));
    return q.h;
}

// Runs inside a box's own loop: notes what it sees and closes the box (or opens the inner one).
VOID CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD) {
    const char* pszCaption = g_nNestedOpened == 1 ? "Inner" : "Outer";
    HWND hBox = FindThreadBox(pszCaption);
    if (!hBox) return;
    BoxSeen s;
    s.caption = pszCaption;
    s.hOwner = GetWindow(hBox, GW_OWNER);
    char sz[64] = "";
    if (s.hOwner) GetWindowTextA(s.hOwner, sz, sizeof sz);
    s.ownerName = sz;
    if (s.hOwner) s.hOwnersOwner = GetWindow(s.hOwner, GW_OWNER);
    s.bTopmost = (GetWindowLongA(hBox, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    s.bFlagUp = g_bModalBoxUp;
    s.nNesting = MessageBoxNesting();
    g_seen.push_back(s);
    if (g_nNestedOpened == 0 && g_bOpenInner) {
        g_nNestedOpened = 1;
        ShowMessageBox(nullptr, "inner text", "Inner", MB_OK); // a box opened inside a box
        g_nNestedOpened = 2;
        BoxSeen after;
        after.caption = "after inner";
        after.bFlagUp = g_bModalBoxUp;
        after.nNesting = MessageBoxNesting();
        g_seen.push_back(after);
    }
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}

class MsgBox : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        g_nNestedOpened = 0;
        g_bOpenInner = false;
        m_hFrame = CreateWindowA("static", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
        g_Host.hFrame = m_hFrame;
    }
    void TearDown() override {
        g_Host = ToolkitHost();
        DestroyWindow(m_hFrame);
    }
    kdtest::InstallDir m_dir; // the current directory while the test runs
    HWND m_hFrame = nullptr;
};

TEST_F(MsgBox, LoggedAndTheFlagCoversNestedBoxes) {
    g_bOpenInner = true;
    UINT_PTR t = SetTimer(nullptr, 0, 50, Watch);
    EXPECT_EQ(ShowMessageBox(m_hFrame, "outer text", "Outer", MB_OK), IDOK);
    KillTimer(nullptr, t);
    EXPECT_FALSE(g_bModalBoxUp);
    EXPECT_EQ(MessageBoxNesting(), 0);
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].caption, "Outer");
    EXPECT_TRUE(g_seen[0].bFlagUp);
    EXPECT_EQ(g_seen[0].hOwner, m_hFrame) << "MDI mode: owned by the caller's owner";
    EXPECT_EQ(g_seen[1].caption, "Inner");
    EXPECT_EQ(g_seen[1].nNesting, 2);
    EXPECT_EQ(g_seen[2].caption, "after inner");
    EXPECT_TRUE(g_seen[2].bFlagUp) << "the flag stays until the outer box closes";
    EXPECT_EQ(g_seen[2].nNesting, 1);
    std::string log = m_dir.ReadEventLogs();
    EXPECT_NE(log.find(" | Message Box(Outer):outer text:"), std::string::npos) << log;
    EXPECT_NE(log.find(" | Message Box(Inner):inner text:"), std::string::npos) << log;
}

TEST_F(MsgBox, FreeWindowModeHangsTheBoxOnAHiddenOwner) {
    g_Host.bFreeWindows = true;
    UINT_PTR t = SetTimer(nullptr, 0, 50, Watch);
    ShowMessageBox(nullptr, "free", "Outer", MB_OK);
    KillTimer(nullptr, t);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen[0].ownerName, "MsgBoxParent");
    EXPECT_EQ(g_seen[0].hOwnersOwner, m_hFrame) << "no owner given: centred on the frame";
    EXPECT_FALSE(IsWindow(g_seen[0].hOwner)) << "the hidden owner lives for one box";
}

TEST_F(MsgBox, StressModeLogsAndShowsNothing) {
    g_bStressMode = true;
    EXPECT_EQ(ShowMessageBox(nullptr, "quiet 100%s", "Stress", MB_OK), 0);
    g_bStressMode = false;
    EXPECT_NE(m_dir.ReadEventLogs().find("Message Box(Stress):quiet 100%s:"), std::string::npos);
}

TEST_F(MsgBox, HiddenOwnerTableHoldsTwentyThenAnswersTheReference) {
    std::vector<HWND> owners;
    for (int i = 0; i < kHiddenOwnerSlots; ++i) {
        HWND h = CreateHiddenOwner(m_hFrame, "Test");
        EXPECT_NE(h, m_hFrame);
        owners.push_back(h);
    }
    EXPECT_EQ(CreateHiddenOwner(m_hFrame, "Test"), m_hFrame);
    for (HWND h : owners) DestroyHiddenOwner(h);
    HWND h = CreateHiddenOwner(m_hFrame, "Again");
    EXPECT_NE(h, m_hFrame);
    DestroyHiddenOwner(h);
}

// The caption of the shown two-line question (the dialog with the question's upper line), which
// is then answered Yes.
std::string g_questionCaption;
BOOL CALLBACK FindQuestion(HWND hWnd, LPARAM lParam) {
    if (!IsWindowVisible(hWnd) || !GetDlgItem(hWnd, IDC_SHORT_LINE1)) return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}
VOID CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR, DWORD) {
    HWND h = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindQuestion, reinterpret_cast<LPARAM>(&h));
    if (!h) return;
    char sz[128] = "";
    GetWindowTextA(h, sz, sizeof sz);
    g_questionCaption = sz;
    PostMessageA(h, WM_COMMAND, IDOK, 0);
}

TEST_F(MsgBox, AQuestionCarriesTheNameOfTheWindowItSpeaksFor) {
    g_Host.hInstance = GetModuleHandleA(nullptr);
    vwInitViews(GetModuleHandleA(nullptr));
    HWND hPane = CreateWindowA("static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, m_hFrame, nullptr, nullptr, nullptr);
    HWND hBare = CreateWindowA("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        const char* pszWhat;
        HWND hRef;
        const char* pszLine1;
        int nMode;
        const char* pszCaption;
    };
    for (const Case& c : std::vector<Case>{
             {"a pane of a captioned window", hPane, "Display Reserve Shares Exceeds Volume Shares", 0, "Frame"},
             {"a window without a caption", hBare, "One or More Orders Pending !", 0, "Kalderon"},
             {"kind 2", hPane, "Cancel Order 7", 2, "Confirmation"},
             {"the template's own lines", hPane, "", 0, "Short Rule Violation"}}) {
        SetSystemMessageLine(g_szSysMsgLine1, c.pszLine1);
        SetSystemMessageLine(g_szSysMsgLine2, c.pszLine1[0] ? "Do You Wish To Continue w/ This Order?" : "");
        g_questionCaption = "(not shown)";
        UINT_PTR t = SetTimer(nullptr, 0, 50, AnswerQuestion);
        EXPECT_EQ(ShowShortSaleConfirm(c.hRef, c.nMode, c.hRef), 1) << c.pszWhat;
        KillTimer(nullptr, t);
        EXPECT_EQ(g_questionCaption, c.pszCaption) << c.pszWhat;
    }
    g_szSysMsgLine1[0] = g_szSysMsgLine2[0] = 0;
    DestroyWindow(hBare);
}

TEST(SystemMessageLines, CutTo127Characters) {
    SetSystemMessageLine(g_szSysMsgLine1, std::string(300, 'x').c_str());
    EXPECT_EQ(strlen(g_szSysMsgLine1), 127u);
}

} // namespace
