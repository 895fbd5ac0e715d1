// The agreement and password change dialogs as a trader meets them: shown modally, typed into,
// pressed, and read back, boxes and all.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "LoginTestUtil.h"
#include "links/ConnMgr.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LoginDialogs.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/PeerLink.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"

using namespace kdtest;

namespace {

const char kAgreementText[] = "Customer agreement, version 7.\r\nRead it all.";

std::string ItemText(HWND hWnd, int nId) { return Text(GetDlgItem(hWnd, nId)); }

void SetItem(HWND hWnd, int nId, const char* pszText)
{
    SetDlgItemTextA(hWnd, nId, "");
    TypeInto(GetDlgItem(hWnd, nId), pszText);
}

// A step that waits for the red system box, notes its two lines and presses its OK.
std::function<bool()> AnswerSystemBox(ModalScript& s)
{
    return [&s] {
        HWND hBox = ShownWindowWith(IDC_SYSMSG_LINE1);
        if (!hBox)
            return false;
        s.Notes.push_back(ItemText(hBox, IDC_SYSMSG_LINE1) + "|" + ItemText(hBox, IDC_SYSMSG_LINE2));
        PostClick(hBox, IDOK);
        return true;
    };
}

// A step that waits until no system box is up.
bool NoSystemBox() { return ShownWindowWith(IDC_SYSMSG_LINE1) == nullptr; }

class LoginDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartLinkLayer();
        TestFrame();
        RecordBoxes();
        Boxes().clear();
        memset(&g_LoginRec, 0, sizeof(g_LoginRec));
        strcpy(g_LoginRec.UserName, "trader1");
        strcpy(g_LoginRec.Password, "Secret1");
        memset(g_abIdentityQuery, 0, sizeof(g_abIdentityQuery));
        ASSERT_TRUE(m_dir.Write("agree.txt", kAgreementText));
        m_rec = {};
        strcpy(m_rec.szCaption, "Customer Agreement");
        snprintf(m_rec.szPath, sizeof(m_rec.szPath), "%s", m_dir.File("agree.txt").c_str());
    }
    void TearDown() override { g_bConnectActive = false; }

    InstallDir m_dir;
    AgreementDialogRec m_rec;
};

} // namespace

TEST_F(LoginDialogs, AgreementTakesOnlyTheLoggedInUsersCredentials)
{
    m_rec.nDocType = 4;
    ModalScript s;
    HWND hDlg = nullptr;
    s.Add([&] {
        hDlg = ShownWindowWith(107, "Customer Agreement");
        if (!hDlg)
            return false;
        // The text of the file, Decline chosen, the credentials closed.
        s.Notes.push_back(ItemText(hDlg, 100));
        s.Notes.push_back(std::string(Checked(GetDlgItem(hDlg, 106)) ? "decline" : "-") +
                          (Enabled(GetDlgItem(hDlg, 107)) ? " open" : " closed"));
        PostClick(hDlg, 105);
        return true;
    });
    s.Add([&] {
        if (!Enabled(GetDlgItem(hDlg, 107)))
            return false;
        SetItem(hDlg, 107, "trader1");
        SetItem(hDlg, 108, "wrong");
        PostClick(hDlg, IDOK);
        return true;
    });
    s.Add(AnswerSystemBox(s));
    s.Add(NoSystemBox);
    s.Add([&] {
        SetItem(hDlg, 108, "");
        PostClick(hDlg, IDOK);
        return true;
    });
    s.Add(AnswerSystemBox(s));
    s.Add(NoSystemBox);
    s.Add([&] {
        s.Notes.push_back(IsWindow(hDlg) ? "still up" : "gone");
        // User name and password compare without case.
        SetItem(hDlg, 107, "TRADER1");
        SetItem(hDlg, 108, "secret1");
        PostClick(hDlg, IDOK);
        return true;
    });
    int n = ShowAgreementDialog(TestFrame(), &m_rec);
    EXPECT_FALSE(s.GaveUp());
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(AGREE_ACCEPTED, n);
    EXPECT_EQ(AGREE_ACCEPTED, m_rec.nResult);
    const std::vector<std::string> want = {kAgreementText,
                                           "decline closed",
                                           "User Name or Password Invalid.|",
                                           "Must Enter User Name and Password|",
                                           "still up"};
    EXPECT_EQ(want, s.Notes);
    EXPECT_STREQ("Secret1", g_LoginRec.Password);
}

TEST_F(LoginDialogs, AgreementButtonsByDocumentKind)
{
    struct Case {
        int nDocType;
        int nPress;       // the button pressed (0: the window closed)
        int nResult;
        const char* pszOk; // the OK button's text
        bool bCancelShown;
    };
    const Case cases[] = {{1, IDOK, AGREE_ACCEPTED, "Ok", false},
                          {2, IDOK, AGREE_ACCEPTED, "Ok", true},
                          {3, IDOK, AGREE_ACCEPTED, "I Agree", true},
                          {3, IDCANCEL, AGREE_CANCELLED, "I Agree", true},
                          {4, IDCANCEL, AGREE_CANCELLED, "Continue", true},
                          {4, 0, AGREE_CLOSED, "Continue", true}};
    for (const Case& c : cases) {
        m_rec.nDocType = c.nDocType;
        m_rec.nResult = 0;
        ModalScript s;
        s.Add([&] {
            HWND h = ShownWindowWith(100, "Customer Agreement");
            if (!h)
                return false;
            s.Notes.push_back(ItemText(h, IDOK));
            s.Notes.push_back(Visible(GetDlgItem(h, IDCANCEL)) ? "cancel" : "no cancel");
            s.Notes.push_back(Visible(GetDlgItem(h, 107)) ? "credentials" : "no credentials");
            // With Decline chosen (the default of kind 4) Continue is closed.
            s.Notes.push_back(Enabled(GetDlgItem(h, IDOK)) ? "continue" : "no continue");
            if (c.nPress)
                PostClick(h, c.nPress);
            else
                PostMessageA(h, WM_CLOSE, 0, 0);
            return true;
        });
        int n = ShowAgreementDialog(TestFrame(), &m_rec);
        EXPECT_TRUE(s.Finished()) << c.nDocType;
        EXPECT_EQ(c.nResult, n) << c.nDocType << "/" << c.nPress;
        EXPECT_EQ(c.nResult, m_rec.nResult);
        const std::vector<std::string> want = {c.pszOk, c.bCancelShown ? "cancel" : "no cancel",
                                               c.nDocType == 4 ? "credentials" : "no credentials",
                                               c.nDocType == 4 ? "no continue" : "continue"};
        EXPECT_EQ(want, s.Notes) << c.nDocType;
    }
}

TEST_F(LoginDialogs, AgreementWithoutItsFileSaysSoAndShowsNothing)
{
    ModalScript s;
    s.Add(AnswerSystemBox(s));
    s.Add(AnswerSystemBox(s));
    strcpy(m_rec.szPath, "missing-agreement.txt");
    EXPECT_EQ(0, ShowAgreementDialog(TestFrame(), &m_rec));
    m_rec.szPath[0] = 0;
    EXPECT_EQ(0, ShowAgreementDialog(TestFrame(), &m_rec));
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    const std::vector<std::string> want = {"Cannot access agreement file.|", "Invalid agreement file name.|"};
    EXPECT_EQ(want, s.Notes);
    EXPECT_EQ(0, m_rec.nResult);
}

TEST_F(LoginDialogs, PasswordChangeRefusesBadFieldsAndKeepsTheDialogUp)
{
    struct Case {
        const char *pszCur, *pszNew, *pszRepeat;
    };
    // Typed as a person would: the new password fields stop at 15 characters, so the long one
    // arrives cut and the two still match.
    const Case cases[] = {{"", "newpass1", "newpass1"},
                          {"Secret1", "", ""},
                          {"Secret1", "newpass1", "newpass2"},
                          {"Secret1", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"}};
    ModalScript s;
    HWND hDlg = nullptr;
    s.Add([&] {
        hDlg = ShownWindowWith(104, "Change Account Password");
        if (!hDlg)
            return false;
        s.Notes.push_back(Enabled(GetDlgItem(hDlg, IDCANCEL)) ? "cancel" : "no cancel");
        return true;
    });
    size_t nBoxes = 0;
    std::string typed;
    for (const Case& c : cases) {
        s.Add([&, c] {
            SetItem(hDlg, 101, c.pszCur);
            SetItem(hDlg, 104, c.pszNew);
            SetItem(hDlg, 106, c.pszRepeat);
            typed = ItemText(hDlg, 104);
            nBoxes = Boxes().size();
            PostClick(hDlg, IDOK);
            return true;
        });
        s.Add([&] {
            // Refused: a box; taken: the dialog ends.
            if (Boxes().size() == nBoxes && IsWindow(hDlg) && IsWindowVisible(hDlg))
                return false;
            s.Notes.push_back(Boxes().size() > nBoxes ? Boxes().back() : "sent " + typed);
            return true;
        });
    }
    int n = ShowChangePasswordDialog(TestFrame(), false);
    PumpUntil([&] { return s.Finished(); }, 20000);
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(1, n);
    const std::vector<std::string> want = {"cancel",
                                           "No Password Found|You must enter your current password",
                                           "No New Password Found|New Password must have length",
                                           "Password Match Failure|New Password fields do not match",
                                           "sent abcdefghijklmno"};
    EXPECT_EQ(want, s.Notes);
}

TEST_F(LoginDialogs, AnExpiredPasswordCannotBeCancelledAndClosingLogsOut)
{
    g_bConnectActive = true;
    ModalScript s;
    s.Add([&] {
        HWND h = ShownWindowWith(104, "Password expired!");
        if (!h)
            return false;
        s.Notes.push_back(Enabled(GetDlgItem(h, IDCANCEL)) ? "cancel" : "no cancel");
        PostMessageA(h, WM_CLOSE, 0, 0);
        return true;
    });
    EXPECT_EQ(2, ShowChangePasswordDialog(TestFrame(), true));
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(std::vector<std::string>{"no cancel"}, s.Notes);
    EXPECT_FALSE(g_bConnectActive);

    // Not forced: Cancel ends it and the session stays.
    g_bConnectActive = true;
    ModalScript s2;
    s2.Add([&] {
        HWND h = ShownWindowWith(104, "Change Account Password");
        if (!h)
            return false;
        PostClick(h, IDCANCEL);
        return true;
    });
    EXPECT_EQ(2, ShowChangePasswordDialog(TestFrame(), false));
    EXPECT_TRUE(s2.Finished());
    EXPECT_TRUE(g_bConnectActive);
}

TEST_F(LoginDialogs, AnAboutToExpireWarningAsksOncePerRun)
{
    g_nPasswordWarnings = 0;
    strcpy(g_LoginRec.Account, "ACC1");
    char r[220] = {};
    r[56] = 1;
    r[162] = 1;
    strcpy(r + 57, "Your password expires in 3 days");
    ModalScript s;
    s.Add([&s] {
        HWND h = ShownWindowWith(IDC_SYSMSG_LINE1);
        if (!h)
            return false;
        s.Notes.push_back(ItemText(h, IDC_SYSMSG_LINE1) + "|" + ItemText(h, IDC_SYSMSG_LINE2));
        PostClick(h, IDCANCEL); // not now
        return true;
    });
    ProcessLoginResult(r);
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(std::vector<std::string>{"Your password expires in 3 days|Would you like to change now?"}, s.Notes);
    // The next answers of this run, with or without an account, ask nothing.
    ProcessLoginResult(r);
    g_LoginRec.Account[0] = 0;
    ProcessLoginResult(r);
    EXPECT_EQ(3, g_nPasswordWarnings);
    EXPECT_FALSE(g_bPasswordExpired);
    EXPECT_EQ(nullptr, ShownWindowWith(IDC_SYSMSG_LINE1));
}
