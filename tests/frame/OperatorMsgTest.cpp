// Operator messages: the "Messages to User" dialog driven from inside its modal loop, and
// message 755 from the server peer shown as the order server's handler shows it.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "MsgLogSession.h"
#include "support/ModalScript.h"
#include "frame/OperatorMsg.h"
#include "portfolio/HedgeRequest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"

using namespace kdtest;

namespace {

struct DialogSeen {
    std::string text, caption;
    bool bNo = false, bOk = false, bYes = false, bNoMore = true, bModalFlag = false;
    COLORREF crText = 0, crBack = 0;
};

HWND OperatorDialog() {
    HWND h = GetModalWindow();
    return h && IsWindow(h) && GetDlgItem(h, 100) && GetDlgItem(h, 103) ? h : nullptr;
}

// A step that waits for the dialog, reads it and presses the button.
std::function<bool()> ReadAndPress(DialogSeen* pSeen, int nButton) {
    return [pSeen, nButton] {
        HWND h = OperatorDialog();
        if (!h || !IsWindowVisible(h)) return false;
        pSeen->text = Text(GetDlgItem(h, 100));
        pSeen->caption = Text(h);
        pSeen->bNo = IsWindowVisible(GetDlgItem(h, 101)) != 0;
        pSeen->bOk = IsWindowVisible(GetDlgItem(h, 102)) != 0;
        pSeen->bYes = IsWindowVisible(GetDlgItem(h, 103)) != 0;
        pSeen->bNoMore = IsWindowVisible(GetDlgItem(h, 104)) != 0;
        pSeen->bModalFlag = g_bModalBoxUp;
        // The colours every control gets, as the static text asks for them.
        HDC hDC = CreateCompatibleDC(nullptr);
        SendMessageA(h, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(GetDlgItem(h, 100)));
        pSeen->crText = GetTextColor(hDC);
        pSeen->crBack = GetBkColor(hDC);
        DeleteDC(hDC);
        PostMessageA(h, WM_COMMAND, static_cast<WPARAM>(nButton), 0);
        return true;
    };
}

class OperatorMsg : public MsgLogSession {
protected:
    void SetUp() override { StartSession(true); }   // free-floating windows: the modal rules hold
    INT_PTR Show(OperatorMsgRec* pMsg, DialogSeen* pSeen, int nButton) {
        ModalScript script;
        script.Add(ReadAndPress(pSeen, nButton));
        COperatorMsgDlg dlg(g_hFrameWnd, pMsg);
        INT_PTR r = dlg.DoModal();
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
        EXPECT_EQ(nullptr, GetModalWindow());
        return r;
    }
};

TEST(OperatorMsgText, LinesJoinWithCrLfAndNoLinesSaySo) {
    struct Case {
        std::vector<std::string> lines;
        const char* pszText;
    } cases[] = {
        {{"A", "B", "C"}, "A\r\nB\r\nC"},
        {{"only"}, "only"},
        {{}, "Operator Message Text is Empty."},
    };
    for (const Case& c : cases) {
        OperatorMsgRec m;
        for (const std::string& s : c.lines) EXPECT_GE(m.AddLine(s.c_str()), 0);
        EXPECT_EQ(c.pszText, COperatorMsgDlg::JoinedText(m));
        m.Clear();
        EXPECT_TRUE(m.lines.empty());
    }
}

TEST(OperatorMsgText, The755LinesAreReadAsAtMost80CharactersAndTheKindFromTheFlags) {
    unsigned char body[OPMSG_BODY_BYTES];
    memset(body, 0, sizeof body);
    for (int i = 0; i < OPMSG_LINE_COUNT; ++i)
        memset(body + OPMSG_LINES_AT + i * OPMSG_LINE_BYTES, 'A' + i, OPMSG_LINE_BYTES);   // no zero anywhere
    struct Case {
        unsigned char flags;
        int kind;
    } cases[] = {{0x00, 0}, {0x01, 2}, {0x02, 1}, {0x03, 2}, {0x08, 0}, {0x0A, 1}};
    for (const Case& c : cases) {
        body[OPMSG_FLAGS_AT] = c.flags;
        OperatorMsgRec m;
        ReadOperatorMessage(body, &m);
        EXPECT_EQ(c.kind, m.kind) << int(c.flags);
        ASSERT_EQ(6u, m.lines.size());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(std::string(80, static_cast<char>('A' + i)), m.lines[i]);
    }
    // Empty lines are left out.
    memset(body + OPMSG_LINES_AT, 0, OPMSG_LINE_COUNT * OPMSG_LINE_BYTES);
    memcpy(body + OPMSG_LINES_AT + 2 * OPMSG_LINE_BYTES, "third", 5);
    OperatorMsgRec m;
    ReadOperatorMessage(body, &m);
    ASSERT_EQ(1u, m.lines.size());
    EXPECT_EQ("third", m.lines[0]);
}

TEST_F(OperatorMsg, KindsShowTheirButtonsAndColoursAndAnswerThePressedOne) {
    struct Case {
        int kind;
        int button;
        bool bQuestion;
        bool bUrgent;
    } cases[] = {{0, 102, false, false}, {1, 103, true, false}, {1, 101, true, false}, {2, 102, false, true}};
    for (const Case& c : cases) {
        OperatorMsgRec m;
        m.AddLine("A");
        m.AddLine("B");
        m.AddLine("C");
        m.kind = c.kind;
        DialogSeen seen;
        EXPECT_EQ(c.button, Show(&m, &seen, c.button)) << c.kind;
        EXPECT_EQ("A\r\nB\r\nC", seen.text);
        EXPECT_EQ("", seen.caption);
        EXPECT_EQ(c.bQuestion, seen.bYes) << c.kind;
        EXPECT_EQ(c.bQuestion, seen.bNo) << c.kind;
        EXPECT_EQ(!c.bQuestion, seen.bOk) << c.kind;
        EXPECT_FALSE(seen.bNoMore) << c.kind;
        EXPECT_EQ(c.bUrgent ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNTEXT), seen.crText) << c.kind;
        EXPECT_EQ(c.bUrgent ? RGB(255, 0, 0) : GetSysColor(COLOR_BTNFACE), seen.crBack) << c.kind;
        m.Clear();
    }
}

TEST_F(OperatorMsg, AnotherModalWindowUpAnswersMinusOneAndShowsNothing) {
    HWND hOther = CreateWindowA("STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetModalWindow(hOther);
    OperatorMsgRec m;
    m.AddLine("never shown");
    COperatorMsgDlg dlg(g_hFrameWnd, &m);
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(hOther, GetModalWindow());
    SetModalWindow(nullptr);
    DestroyWindow(hOther);
}

TEST_F(OperatorMsg, TheFontIsTahomaASixthOfTheScreensDotsPerInch) {
    OperatorMsgRec m;
    COperatorMsgDlg dlg(g_hFrameWnd, &m);
    HDC hDC = GetDC(g_hFrameWnd);
    int nDpi = GetDeviceCaps(hDC, LOGPIXELSY);
    ReleaseDC(g_hFrameWnd, hDC);
    EXPECT_EQ(nDpi / 6, dlg.LogFont().lfHeight);
    if (nDpi == 96) {
        EXPECT_EQ(16, dlg.LogFont().lfHeight);
    }
    EXPECT_EQ(FW_NORMAL, dlg.LogFont().lfWeight);
    EXPECT_STREQ("Tahoma", dlg.LogFont().lfFaceName);
    EXPECT_NE(nullptr, dlg.Font());
}

TEST_F(OperatorMsg, PeersMessageWithFullLinesIsShownWithTheModalFlagSet) {
    DialogSeen seen;
    ModalScript script;
    script.Add(ReadAndPress(&seen, 102));
    ASSERT_TRUE(PeerSends("operator 00 0 - full"));
    ASSERT_TRUE(PollUntil([&] { return script.Finished() || script.GaveUp(); }, 60000));
    ASSERT_FALSE(script.GaveUp());
    std::string want;
    for (int i = 0; i < 6; ++i) want += (i ? "\r\n" : "") + std::string(80, static_cast<char>('A' + i));
    EXPECT_EQ(want, seen.text);
    EXPECT_TRUE(seen.bOk);
    EXPECT_TRUE(seen.bModalFlag);
    ASSERT_TRUE(PollUntil([] { return GetModalWindow() == nullptr; }));
    EXPECT_FALSE(g_bModalBoxUp);
}

TEST_F(OperatorMsg, PeersQuestionWithBit3GoesToTheHedgeWindowAfterTheAnswer) {
    int nBefore = LastHedgeOperatorRequest().nCount;
    DialogSeen seen;
    ModalScript script;
    script.Add(ReadAndPress(&seen, 103));
    ASSERT_TRUE(PeerSends("operator 0a 77 IBM Locate IBM?|Reply Yes to hedge"));
    ASSERT_TRUE(PollUntil([&] { return LastHedgeOperatorRequest().nCount > nBefore; }, 60000));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ("Locate IBM?\r\nReply Yes to hedge", seen.text);
    EXPECT_TRUE(seen.bYes);
    EXPECT_FALSE(seen.bOk);
    EXPECT_EQ(77, LastHedgeOperatorRequest().nValue);
    EXPECT_STREQ("IBM", LastHedgeOperatorRequest().szText);
}

TEST_F(OperatorMsg, PeersMessageWithoutLinesSaysTheTextIsEmpty) {
    DialogSeen seen;
    ModalScript script;
    script.Add(ReadAndPress(&seen, 102));
    ASSERT_TRUE(PeerSends("operator 01 0 -"));
    ASSERT_TRUE(PollUntil([&] { return script.Finished() || script.GaveUp(); }, 60000));
    EXPECT_EQ("Operator Message Text is Empty.", seen.text);
    EXPECT_EQ(RGB(255, 0, 0), seen.crBack);
}

} // namespace
