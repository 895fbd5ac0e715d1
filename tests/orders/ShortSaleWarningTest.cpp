// The Short Sell Notice as the order checks open it: a throw-away installation's "SSFirms.txt",
// the notice run modally over an owner, driven from a script inside its loop and read back, and
// the order form it gives back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "orders/LayoutControls.h"
#include "orders/ShortSaleWarning.h"
#include "orders_ids.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

using namespace kdtest;

namespace {

// Each test prepares the order form and, where needed, the firm list, runs ShowShortSaleWarning
// with a ModalScript working the notice, and then checks the result, the form and the file. A
// successful Ok sets the locate flag and stores the texts; Cancel, closing or a refused opening
// returns false with that flag clear. The form lives for the whole test, so a second notice opens
// with what the first one stored. The installation folder is made anew for each test, so a list
// written by one test does not reach the next.
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// Looked up again on each use, so a step never holds the handle of a notice that has closed; a
// hidden notice counts as none.
HWND Notice()
{
    HWND h = FindThreadWindow(nullptr, "Short Sell Notice");
    return h && IsWindowVisible(h) ? h : nullptr;
}
HWND Item(int id) { return GetDlgItem(Notice(), id); }
std::string ItemText(int id) { return kdtest::Text(Item(id)); }

std::string ComboItem(HWND hCombo, int i)
{
    // CB_GETLBTEXT is not told the buffer's size, so an item has to fit into these 4096 bytes with
    // its terminator.
    char sz[4096] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
    return sz;
}
int ComboCount(HWND hCombo) { return static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0)); }

void ClickButton(int id)
{
    // Posted, so the step ends before the view handles the click; a refused Ok opens a message
    // box, which a later step has to answer.
    PostMessageA(Notice(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
}

class ShortSaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitLayoutControls(QuietKit); }
    void SetUp() override
    {
        // Made before the notice runs, since the notice reads its firm list from this folder, and
        // deleted last in TearDown.
        m_pDir = new InstallDir();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        m_hOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        // Clears the flags as well as the texts, so a locate flag found later was set by the test
        // or by the notice.
        memset(&m_form, 0, sizeof m_form);
    }
    void TearDown() override
    {
        DestroyWindow(m_hOwner);
        delete m_pDir;
    }
    // Fills the texts the notice opens with. snprintf cuts a value that is too long for its field
    // and still ends it with a null.
    void Locate(const char* pszFirm, const char* pszContact, const char* pszPhone)
    {
        snprintf(m_form.szLocateFirm, sizeof m_form.szLocateFirm, "%s", pszFirm);
        snprintf(m_form.szLocateContact, sizeof m_form.szLocateContact, "%s", pszContact);
        snprintf(m_form.szLocatePhone, sizeof m_form.szLocatePhone, "%s", pszPhone);
    }
    static std::function<bool()> OnNotice(std::function<void(HWND)> fn)
    {
        return WhenShown([] { return Notice(); }, std::move(fn));
    }
    static std::function<bool()> Then(std::function<void()> fn)
    {
        return [fn] {
            if (!Notice()) return false;
            fn();
            return true;
        };
    }
    static std::function<bool()> Answer(ModalScript* s, const char* pszCaption)
    {
        // The caption is kept as a pointer, not copied, so it must outlive the step; the callers
        // pass string literals.
        return [s, pszCaption] {
            HWND h = FindShownMessageBox(pszCaption);
            if (!h) return false;
            // Read before OK is posted, while the box still has its text.
            s->Notes.push_back(MessageBoxText(h));
            PostMessageA(h, WM_COMMAND, IDOK, 0);
            return true;
        };
    }
    // Types the three values into the edits (after emptying them) and clicks Ok.
    static std::function<bool()> TypeAndOk(const char* pszFirm, const char* pszContact, const char* pszPhone)
    {
        // Copied into strings because the step runs later, inside the notice's loop, when the
        // caller's pointers need not be valid any more.
        std::string firm = pszFirm, contact = pszContact, phone = pszPhone;
        return OnNotice([=](HWND) {
            // The edits open with the form's texts, so without emptying them a second notice in
            // the same test would get the typed text added to the old one.
            SetWindowTextA(Item(IDC_SSN_FIRM), "");
            SetWindowTextA(Item(IDC_SSN_POC), "");
            SetWindowTextA(Item(IDC_SSN_PHONE), "");
            TypeText(Item(IDC_SSN_FIRM), firm);
            TypeText(Item(IDC_SSN_POC), contact);
            TypeText(Item(IDC_SSN_PHONE), phone);
            ClickButton(IDOK);
        });
    }

    InstallDir* m_pDir = nullptr;
    HWND m_hOwner = nullptr;
    tdOrderFormRec m_form;
};

} // namespace

TEST_F(ShortSaleTest, OpensInEntryModeWithTheFormsTexts)
{
    Locate("Old Firm", "Old Contact", "2125550100");
    // Two flags are set so that the end of the test can show that only the locate flag is taken
    // away and the manual time flag is kept.
    m_form.bTicketFlags = FORM_TICKET_LOCATE_OK | FORM_TICKET_MANUAL_TIME;
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnNotice([&](HWND h) {
        ShotIfAsked(h, "short_sell_notice");
        seen.push_back(ItemText(IDC_SSN_BANNER));
        // Only the first 36 characters are compared, which is exactly "By entering the required
        // information".
        seen.push_back(ItemText(IDC_SSN_WARNING).substr(0, 36));
        seen.push_back(ItemText(IDC_SSN_FIRM) + "/" + ItemText(IDC_SSN_POC) + "/" + ItemText(IDC_SSN_PHONE));
        seen.push_back(std::string(Checked(Item(IDC_SSN_TYPE_NEW)) ? "102 ticked" : "102 clear") +
                       (Checked(Item(IDC_SSN_FROM_LIST)) ? " 103 ticked" : " 103 clear"));
        seen.push_back(std::string(Enabled(Item(IDC_SSN_FIRM)) ? "edits on" : "edits off") +
                       (Enabled(Item(IDC_SSN_FIRM_LIST)) ? " list on" : " list off") +
                       (Enabled(Item(IDOK)) ? " ok on" : " ok off") +
                       (Visible(Item(IDC_SSN_ADD_TO_LIST)) ? " add shown" : " add hidden"));
        // Emptying one edit disables Ok; the list can not be chosen without firms.
        SetWindowTextA(Item(IDC_SSN_POC), "");
        // The button's state is read straight after the text change, so the view has to react
        // while SetWindowTextA is still running.
        seen.push_back(Enabled(Item(IDOK)) ? "ok on" : "ok off");
        ClickButton(IDC_SSN_FROM_LIST);
    }));
    // A separate step, because the posted click on the list choice is handled only after the first
    // step has returned. The first choice must still be ticked.
    s.Add(Then([&] {
        seen.push_back(std::string(Checked(Item(IDC_SSN_TYPE_NEW)) ? "102 ticked" : "102 clear") +
                       (Checked(Item(IDC_SSN_FROM_LIST)) ? " 103 ticked" : " 103 clear"));
        PostMessageA(Notice(), WM_COMMAND, IDCANCEL, 0);
    }));
    // The script leaves through Cancel, so the result is false although the form held a complete
    // locate.
    EXPECT_FALSE(ShowShortSaleWarning(m_hOwner, &m_form));
    ASSERT_FALSE(s.GaveUp());
    std::vector<std::string> want = {"Notice", "By entering the required information",
                                     "Old Firm/Old Contact/2125550100", "102 ticked 103 clear",
                                     "edits on list off ok on add hidden", "ok off", "102 ticked 103 clear"};
    EXPECT_EQ(seen, want);
    // Cancel keeps the texts and leaves the affirmation cleared; nothing was written.
    EXPECT_STREQ(m_form.szLocateFirm, "Old Firm");
    EXPECT_EQ(m_form.bTicketFlags, FORM_TICKET_MANUAL_TIME);
    EXPECT_FALSE(m_pDir->Exists("SSFirms.txt"));
}

TEST_F(ShortSaleTest, TypedLocateIsAffirmedAndKeptFirstInTheList)
{
    m_pDir->Write("SSFirms.txt", "Firm A|Con A|2125550100\r\n");
    ModalScript s;
    s.Add(TypeAndOk("Lender Co", "Pat Doe", "(212) 555-0142"));
    // The result is true only when the locate was affirmed; the form then holds the texts as
    // typed, with the phone's brackets and dash.
    EXPECT_TRUE(ShowShortSaleWarning(m_hOwner, &m_form));
    ASSERT_FALSE(s.GaveUp());
    EXPECT_STREQ(m_form.szLocateFirm, "Lender Co");
    EXPECT_STREQ(m_form.szLocateContact, "Pat Doe");
    EXPECT_STREQ(m_form.szLocatePhone, "(212) 555-0142");
    EXPECT_EQ(m_form.bTicketFlags & FORM_TICKET_LOCATE_OK, FORM_TICKET_LOCATE_OK);
    // The new firm goes above the line that was there before, and the whole list is written again.
    EXPECT_EQ(m_pDir->Read("SSFirms.txt"), "Lender Co|Pat Doe|(212) 555-0142\r\nFirm A|Con A|2125550100\r\n");

    // The same firm again is a second, identical line.
    ModalScript again;
    // The second notice needs its own script. It opens with the form's texts from the first run,
    // which TypeAndOk empties before typing.
    again.Add(TypeAndOk("Lender Co", "Pat Doe", "(212) 555-0142"));
    EXPECT_TRUE(ShowShortSaleWarning(m_hOwner, &m_form));
    ASSERT_FALSE(again.GaveUp());
    EXPECT_EQ(m_pDir->Read("SSFirms.txt"),
              "Lender Co|Pat Doe|(212) 555-0142\r\nLender Co|Pat Doe|(212) 555-0142\r\nFirm A|Con A|2125550100\r\n");
}

TEST_F(ShortSaleTest, OkRefusesMissingValuesAndShortPhones)
{
    // Only digits count towards the ten: "555-0142" has seven and "(21) 555 014" has eight. The
    // rows with an empty firm or contact carry a ten-digit phone, so the missing value alone
    // causes their box.
    struct Case {
        const char *firm, *contact, *phone, *box;
    } cases[] = {
        {"Lender Co", "Pat Doe", "555-0142", "Phone number must have at least 10 digits"},
        {"Lender Co", "Pat Doe", "(21) 555 014", "Phone number must have at least 10 digits"},
        {"Lender Co", "", "2125550142", "All fields must have a value."},
        {"", "Pat Doe", "2125550142", "All fields must have a value."},
    };
    for (const Case& c : cases) {
        ModalScript s;
        s.Add(OnNotice([&](HWND) {
            SetWindowTextA(Item(IDC_SSN_FIRM), c.firm);
            SetWindowTextA(Item(IDC_SSN_POC), c.contact);
            SetWindowTextA(Item(IDC_SSN_PHONE), c.phone);
            // The Enter key's Ok, which reaches the view even while the button is disabled.
            PostMessageA(Notice(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }));
        s.Add(Answer(&s, "Short Sale Warning"));
        // The notice stays open after the box.
        s.Add(Then([] { PostMessageA(Notice(), WM_COMMAND, IDCANCEL, 0); }));
        EXPECT_FALSE(ShowShortSaleWarning(m_hOwner, &m_form)) << c.phone;
        ASSERT_FALSE(s.GaveUp()) << c.phone;
        // Exactly one box per refused Ok; a second one would be left unanswered and the script
        // could not reach its Cancel.
        EXPECT_EQ(s.Notes, std::vector<std::string>{c.box}) << c.firm << "/" << c.contact << "/" << c.phone;
        EXPECT_EQ(m_form.bTicketFlags & FORM_TICKET_LOCATE_OK, 0);
    }
    // Checked once after all rows: no refused Ok has created the list.
    EXPECT_FALSE(m_pDir->Exists("SSFirms.txt"));
}

TEST_F(ShortSaleTest, ChosenFirmFromTheListAndLinesWithFewerParts)
{
    // LF-only and CR LF lines, a line without its phone, one without a line end.
    m_pDir->Write("SSFirms.txt", "Firm A|Con A|2125550100\nFirm B|Contact B\r\nFirm C|Con C|(646) 555-0199|ext 4");
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnNotice([&](HWND) {
        HWND hList = Item(IDC_SSN_FIRM_LIST);
        for (int i = 0; i < ComboCount(hList); ++i)
            seen.push_back(ComboItem(hList, i));
        // The first firm is selected when the notice opens, so choosing the list at once gives a
        // usable selection.
        seen.push_back("selected " + std::to_string(SendMessageA(hList, CB_GETCURSEL, 0, 0)));
        ClickButton(IDC_SSN_FROM_LIST);
    }));
    s.Add(Then([&] {
        // With the list chosen, Ok is enabled although the three edits are empty, because the
        // values now come from the selected line.
        seen.push_back(std::string(Checked(Item(IDC_SSN_FROM_LIST)) ? "103 ticked" : "103 clear") +
                       (Enabled(Item(IDC_SSN_FIRM)) ? " edits on" : " edits off") +
                       (Enabled(Item(IDC_SSN_FIRM_LIST)) ? " list on" : " list off") +
                       (Enabled(Item(IDOK)) ? " ok on" : " ok off"));
        // Index 1 is Firm B, the line without a phone. The ten-digit rule for typed phones does
        // not stop a firm taken from the list.
        SendMessageA(Item(IDC_SSN_FIRM_LIST), CB_SETCURSEL, 1, 0);
        ClickButton(IDOK);
    }));
    EXPECT_TRUE(ShowShortSaleWarning(m_hOwner, &m_form));
    ASSERT_FALSE(s.GaveUp());
    // A line is split at its first two separators only, so "(646) 555-0199|ext 4" stays whole as
    // the phone. A missing phone leaves an empty third part after the last comma.
    std::vector<std::string> want = {"Firm A, Con A, 2125550100", "Firm B, Contact B, ",
                                     "Firm C, Con C, (646) 555-0199|ext 4", "selected 0",
                                     "103 ticked edits off list on ok on"};
    EXPECT_EQ(seen, want);
    EXPECT_STREQ(m_form.szLocateFirm, "Firm B");
    EXPECT_STREQ(m_form.szLocateContact, "Contact B");
    EXPECT_STREQ(m_form.szLocatePhone, "");
    EXPECT_EQ(m_form.bTicketFlags & FORM_TICKET_LOCATE_OK, FORM_TICKET_LOCATE_OK);
    // Rewritten in list order, each line ending CR LF.
    EXPECT_EQ(m_pDir->Read("SSFirms.txt"),
              "Firm A|Con A|2125550100\r\nFirm B|Contact B|\r\nFirm C|Con C|(646) 555-0199|ext 4\r\n");
}

TEST_F(ShortSaleTest, TheEditsRefuseTheSeparator)
{
    // A separator already in the form is dropped as the edit is filled: "Old|Firm" shows as
    // "OldFirm".
    Locate("Old|Firm", "", "");
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnNotice([&](HWND) {
        seen.push_back(ItemText(IDC_SSN_FIRM));
        SetWindowTextA(Item(IDC_SSN_FIRM), "");
        // The list file divides its values with this character, so one kept inside a firm or
        // contact would shift the later parts when the line is read back.
        TypeText(Item(IDC_SSN_FIRM), "Len|der");
        TypeText(Item(IDC_SSN_POC), "|Pat|");
        // A paste arrives as one change of the whole text.
        SetWindowTextA(Item(IDC_SSN_PHONE), "212|555|0142|99");
        seen.push_back(ItemText(IDC_SSN_FIRM) + "/" + ItemText(IDC_SSN_POC) + "/" + ItemText(IDC_SSN_PHONE));
        ClickButton(IDOK);
    }));
    EXPECT_TRUE(ShowShortSaleWarning(m_hOwner, &m_form));
    ASSERT_FALSE(s.GaveUp());
    // The pasted "212|555|0142|99" becomes 212555014299, twelve digits, which passes the phone
    // check.
    std::vector<std::string> want = {"OldFirm", "Lender/Pat/212555014299"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(m_pDir->Read("SSFirms.txt"), "Lender|Pat|212555014299\r\n");
}

TEST_F(ShortSaleTest, LongValuesAreCutForTheFormAndKeptWholeInTheFile)
{
    // The line comes to 612 characters before its line end: 300 and 200 and 110 with two
    // separators.
    std::string firm(300, 'F'), contact(200, 'C'), phone = "2125550100" + std::string(100, '9');
    // A line longer than any line buffer stays one firm.
    m_pDir->Write("SSFirms.txt", firm + "|" + contact + "|" + phone + "\r\n");
    ModalScript s;
    s.Add(OnNotice([&](HWND) {
        // A line split by a fixed buffer would show up here as more than one firm.
        EXPECT_EQ(ComboCount(Item(IDC_SSN_FIRM_LIST)), 1);
        ClickButton(IDC_SSN_FROM_LIST);
    }));
    s.Add(Then([] { ClickButton(IDOK); }));
    EXPECT_TRUE(ShowShortSaleWarning(m_hOwner, &m_form));
    ASSERT_FALSE(s.GaveUp());
    // The form keeps 79 characters of the firm and the contact and 55 of the phone, while the file
    // check below shows that the list is not written from these shortened texts.
    EXPECT_EQ(std::string(m_form.szLocateFirm), firm.substr(0, 79));
    EXPECT_EQ(std::string(m_form.szLocateContact), contact.substr(0, 79));
    EXPECT_EQ(std::string(m_form.szLocatePhone), phone.substr(0, 55));
    EXPECT_EQ(m_pDir->Read("SSFirms.txt"), firm + "|" + contact + "|" + phone + "\r\n");
}

TEST_F(ShortSaleTest, FileIsKeptWhenNothingOrNothingNewCanBeWritten)
{
    // An empty list leaves an existing file as it was.
    m_pDir->Write("SSFirms.txt", "");
    {
        ModalScript s;
        // WM_CLOSE ends the notice as Cancel does: false, and nothing is affirmed.
        s.Add(OnNotice([](HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); }));
        EXPECT_FALSE(ShowShortSaleWarning(m_hOwner, &m_form));
        ASSERT_FALSE(s.GaveUp());
        EXPECT_TRUE(m_pDir->Exists("SSFirms.txt"));
        EXPECT_EQ(m_pDir->Read("SSFirms.txt"), "");
    }
    // A list that can not be written: the box, and the affirmation still stands.
    DeleteFileA(m_pDir->File("SSFirms.txt").c_str());
    // A directory under the list's name makes the file impossible to open for writing. The empty
    // file had to be deleted first, because CreateDirectoryA fails on a name that exists.
    ASSERT_TRUE(CreateDirectoryA(m_pDir->File("SSFirms.txt").c_str(), nullptr));
    ModalScript s;
    s.Add(TypeAndOk("Lender Co", "Pat Doe", "2125550142"));
    s.Add(Answer(&s, "Short Sale Warning"));
    EXPECT_TRUE(ShowShortSaleWarning(m_hOwner, &m_form));
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(s.Notes, std::vector<std::string>{"Error opening Short Sell Warning Firm list"});
    // The failed write leaves no temporary file behind.
    EXPECT_FALSE(m_pDir->Exists("SSFirms.txt.tmp"));
    RemoveDirectoryA(m_pDir->File("SSFirms.txt").c_str());
}

TEST_F(ShortSaleTest, NotShownWhileAnotherModalWindowHoldsTheInput)
{
    HWND hOther = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    SetModalWindow(hOther);
    // Set beforehand to show that an earlier affirmation does not survive a notice that could not
    // be shown.
    m_form.bTicketFlags = FORM_TICKET_LOCATE_OK;
    // No script is queued, so the call has to return by itself without entering a loop.
    EXPECT_FALSE(ShowShortSaleWarning(m_hOwner, &m_form));
    EXPECT_EQ(m_form.bTicketFlags, 0);
    // Given back before the window is destroyed, so later tests do not find a dead window holding
    // the input.
    SetModalWindow(nullptr);
    DestroyWindow(hOther);
}
