// The "Equity and Option Link Setup" dialog over a page's parameters, driven inside its modal
// loop as a trader clicks it: the opening state, "Same as Above", the refusal of equal groups
// with "Link to Root Symbol", and what OK stores (or clears) in the parameters.
#include "PortfolioWindowFixture.h"

#include <string.h>

#include "portfolio/LinkGroupDialog.h"
#include "portfolio_ids.h"
#include "support/ModalScript.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"

using namespace kdtest;

namespace {

// Null until the dialog is both created and visible, so a script step that polls it does not act
// on a half-built window.
HWND Dialog()
{
    HWND h = FindThreadWindow(nullptr, "Equity and Option Link Setup");
    return h && IsWindowVisible(h) ? h : nullptr;
}
// The warning (the system message of kind 0).
HWND SystemMessage()
{
    HWND h = FindThreadWindow(nullptr, "Warning");
    return h && IsWindowVisible(h) ? h : nullptr;
}
std::string Combo(HWND h, int nId)
{
    // Stays empty if no text is read. A group letter needs two bytes, and longer text would be cut
    // at 7 characters.
    char sz[8] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}
void Click(HWND h, int nId)
{
    HWND hItem = GetDlgItem(h, nId);
    // Sent, not posted: the dialog has handled the click by the time this returns, so the caller
    // can read the new state on its next line.
    SendMessageA(hItem, BM_CLICK, 0, 0);
}
void Choose(HWND h, int nId, char c)
{
    // The list index is the letter's distance from 'A', so 'G' selects entry 6. This holds only
    // while the list starts at A and runs in order.
    SendDlgItemMessageA(h, nId, CB_SETCURSEL, c - 'A', 0);
    // CB_SETCURSEL does not raise CBN_SELCHANGE by itself. Without this message the dialog would
    // never learn of the choice, and the options group could not follow the equity group.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(h, nId)));
}

} // namespace

class LinkGroupDialogTest : public PortfolioWndTest {
protected:
    void SetUp() override
    {
        PortfolioWndTest::SetUp();
        memset(&m_params, 0, sizeof m_params);
        m_params.nViewType = static_cast<ViewType>(40);
        // The dialog is answered by each test's own script, not by the desk.
        if (m_uDesk) KillTimer(nullptr, m_uDesk);
        // The killed timer's id is dropped, as the system may hand the same number to a later
        // timer.
        m_uDesk = 0;
        // Windows in the frame: no free-floating window's popup holds the input.
        m_bFree = g_Host.bFreeWindows;
        // g_Host is global and outlives the test, so the old value is saved first and put back in
        // TearDown.
        g_Host.bFreeWindows = false;
    }
    void TearDown() override
    {
        g_Host.bFreeWindows = m_bFree;
        PortfolioWndTest::TearDown();
    }
    bool m_bFree = false;
    tdViewSettingsRec m_params;
};

// The call blocks in the modal loop, so the script is queued first. It records what it sees in a
// list, which is checked once the dialog has closed.
TEST_F(LinkGroupDialogTest, APageWithoutLinksOpensOnAAndSameAsAboveAndCancelKeepsIt)
{
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(WhenShown(Dialog, [&](HWND h) {
        ShotIfAsked(h, "link_group_dialog");
        seen.push_back(Combo(h, IDC_LINK_EQUITY_COMBO) + Combo(h, IDC_LINK_OPTIONS_COMBO));
        seen.push_back(Checked(GetDlgItem(h, IDC_LINK_SAME_AS_ABOVE)) ? "same" : "not same");
        seen.push_back(Checked(GetDlgItem(h, IDC_LINK_ENABLE)) ? "enabled" : "disabled");
        seen.push_back(Enabled(GetDlgItem(h, IDC_LINK_EQUITY_COMBO)) ? "equity on" : "equity off");
        // Enabling the links opens the equity half; "Same as Above" keeps the options half shut.
        Click(h, IDC_LINK_ENABLE);
        seen.push_back(Enabled(GetDlgItem(h, IDC_LINK_EQUITY_COMBO)) ? "equity on" : "equity off");
        seen.push_back(Enabled(GetDlgItem(h, IDC_LINK_OPTIONS_COMBO)) ? "options on" : "options off");
        seen.push_back(Enabled(GetDlgItem(h, IDC_LINK_TO_ROOT)) ? "root on" : "root off");
        // The options group follows the equity group while "Same as Above" is ticked.
        Choose(h, IDC_LINK_EQUITY_COMBO, 'G');
        // Only the equity combo was touched, so a G here can only have come through "Same as
        // Above".
        seen.push_back(Combo(h, IDC_LINK_OPTIONS_COMBO));
        // Posted, so that this step finishes with a live window before the dialog starts to close.
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }));
    // A copy of the whole record lets memcmp catch a change in any field, not just the link ones.
    tdViewSettingsRec before = m_params;
    EXPECT_EQ(LinkPageToGroup(nullptr, nullptr, &m_params), IDCANCEL);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(seen, (std::vector<std::string>{"AA", "same", "disabled", "equity off", "equity on", "options off",
                                              "root off", "G"}));
    EXPECT_EQ(memcmp(&before, &m_params, sizeof before), 0);
}

TEST_F(LinkGroupDialogTest, EqualGroupsWithRootAreRefusedAndOtherGroupsAreStored)
{
    ModalScript s;
    s.Add(WhenShown(Dialog, [&](HWND h) {
        Click(h, IDC_LINK_ENABLE);
        Click(h, IDC_LINK_SAME_AS_ABOVE);   // off: the options half and the root check open
        Click(h, IDC_LINK_TO_ROOT);
        // Both combos still read A, the opening state of zeroed parameters, so this OK runs into
        // the equal-groups rule.
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    // Answers false until the warning is up, and true once it has been read and dismissed.
    s.Add([&s] {
        HWND h = SystemMessage();
        if (!h) return false;
        s.Notes.push_back(kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE1)) + "/" + kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE2)));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    s.Add([&s] {
        HWND h = Dialog();
        // The dialog stays visible behind its warning, so finding it is not enough: the warning
        // must be gone before the combos are changed.
        if (!h || SystemMessage()) return false;
        s.Notes.push_back("still open");
        Choose(h, IDC_LINK_EQUITY_COMBO, 'C');
        Choose(h, IDC_LINK_OPTIONS_COMBO, 'D');
        // C and D differ, so this OK is accepted with the root link still ticked.
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(LinkPageToGroup(nullptr, nullptr, &m_params), IDOK);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(s.Notes, (std::vector<std::string>{
                           "Both Equity and Options Group cannot have the same link when/'Link to Root Symbol' is "
                           "enabled.   Select a different link Group.",
                           "still open"}));
    // The equity letter lands in two fields, nLinkGroup and nLinkPlain; the options letter goes to
    // nLinkHash alone.
    EXPECT_EQ(m_params.nLinkGroup, 'C');
    EXPECT_EQ(m_params.nLinkPlain, 'C');
    EXPECT_EQ(m_params.nLinkHash, 'D');
    EXPECT_EQ(m_params.nRelatedLink, 1);
    LinkGroupSettings back = PageLinkSettings(m_params);
    EXPECT_EQ(back.nLinkEnabled, 1);
    EXPECT_EQ(back.cEquityGroup, 'C');
    EXPECT_EQ(back.cOptionsGroup, 'D');
}

TEST_F(LinkGroupDialogTest, OkWithLinksDisabledClearsAllFour)
{
    m_params.nLinkGroup = 'B';
    m_params.nLinkPlain = 'B';
    m_params.nLinkHash = 'E';
    m_params.nRelatedLink = 1;
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(WhenShown(Dialog, [&](HWND h) {
        seen.push_back(Combo(h, IDC_LINK_EQUITY_COMBO) + Combo(h, IDC_LINK_OPTIONS_COMBO));
        seen.push_back(Checked(GetDlgItem(h, IDC_LINK_ENABLE)) ? "enabled" : "disabled");
        seen.push_back(Checked(GetDlgItem(h, IDC_LINK_TO_ROOT)) ? "root" : "no root");
        // The box opened ticked from the stored groups, so a single click turns the links off.
        Click(h, IDC_LINK_ENABLE);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(LinkPageToGroup(nullptr, nullptr, &m_params), IDOK);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(seen, (std::vector<std::string>{"BE", "enabled", "root"}));
    EXPECT_EQ(m_params.nLinkGroup, 0);
    EXPECT_EQ(m_params.nLinkPlain, 0);
    EXPECT_EQ(m_params.nLinkHash, 0);
    EXPECT_EQ(m_params.nRelatedLink, 0);
}

TEST_F(LinkGroupDialogTest, TheObjectsOperationsReadAndWriteItsSettings)
{
    // While another modal window holds the input the dialog is not shown.
    g_Host.bFreeWindows = true;
    // The made-up handle just marks the input as held. ShowDialog then returns -1, which is
    // neither IDOK nor IDCANCEL, without entering a loop that no script here would end.
    SetModalWindow(reinterpret_cast<HWND>(0x4321));
    LinkGroupDialog blocked(nullptr, nullptr, 40);
    EXPECT_EQ(blocked.ShowDialog(), -1);
    // This state is shared, so it is reset before anything else could be blocked by it.
    SetModalWindow(nullptr);
    g_Host.bFreeWindows = false;
    LinkGroupSettings in = {1, 1, 'X', 'Y', {0, 0}};
    LinkGroupDialog* d = new LinkGroupDialog(reinterpret_cast<HWND>(0x1234), &in, 40);
    EXPECT_EQ(d->GetEquityGroup(), 'X');
    EXPECT_EQ(d->GetOptionsGroup(), 'Y');
    EXPECT_EQ(d->GetLinkToRoot(), 1);
    // ClearLinkToRoot and SetLinkToRoot return the value they leave behind, 0 and 1.
    EXPECT_EQ(d->ClearLinkToRoot(), 0);
    EXPECT_EQ(d->GetLinkToRoot(), 0);
    EXPECT_EQ(d->SetLinkToRoot(), 1);
    d->PutLinkToRoot(0);
    d->SetEquityGroup('M');
    EXPECT_EQ(d->GetSettings()->cEquityGroup, 'M');
    EXPECT_EQ(d->GetOwnerWindow(), reinterpret_cast<HWND>(0x1234));
    // ShowDialog was never called on this object, so it has no window, while the invented owner
    // handle above is simply handed back.
    EXPECT_EQ(d->GetDialogWindow(), nullptr);
    delete d;
}
