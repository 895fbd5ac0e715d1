// The dynamic fundamental-data columns: the offered fields from the master list, the chosen
// fields as the three Dyn_Header columns, the rows' cells from the fundamental data, and the
// per-row request under the alternative fundamental symbol.
#include "QuoteRowsFixture.h"

#include "feed/Sis.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "../../resources/datafields_ids.h"

namespace {

// Builds the string from a braced list of two chars, low byte first, so a zero byte stays in it.
// 260 gives the bytes 04 01; bits above the sixteenth are dropped.
std::string U16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }
// The count is the text's bytes without a terminator: "Cl" becomes 02 00 'C' 'l', and an empty
// text is the two count bytes alone.
std::string Counted16(const std::string& t) { return U16((int)t.size()) + t; }

// One entry of the master list as ListPart writes it. An entry of kind 1 has no name on the wire,
// so its name member is ignored there.
struct Field {
    int id, kind, section;
    std::string first, name;
};

// Makes the body of a list reply: a 20-byte head with the entry count at offset 12, then the
// entries back to back. Nothing separates the entries, so the reader finds the next one solely by
// consuming the right number of strings.
std::string ListPart(const std::vector<Field>& fields)
{
    Body b(20);
    b.U16(8, 1).U16(10, SIS_ST_LAST).U16(12, (int)fields.size());
    std::string s = b.b;
    for (const Field& f : fields) {
        s += U16(f.id) + U16(0) + U16(0) + U16(f.kind) + U16(f.section) + Counted16(f.first);
        // An entry of kind 1 ends after its first text; the other kinds carry two more, the last
        // one empty here. Writing them for kind 1 too would shift every entry that follows.
        if (f.kind != 1) s += Counted16(f.name) + Counted16("");
    }
    return s;
}

// Makes the body of a data reply for one symbol. The values go by position: they must stand in the
// order of the section's offered fields, here Close, DivYield, PERatio.
std::string DataReply(int nSection, const std::string& symbol, const std::vector<std::string>& values)
{
    Body b(32);
    b.U16(8, 3).U16(10, SIS_ST_LAST).U16(12, 1).I32(20, nSection).I32(24, (int)values.size()).I32(28, 1);
    // The symbol is led by a byte 1 that its count includes, so "IBM" is sent with a count of 4.
    std::string s = b.b + U16((int)symbol.size() + 1) + std::string(1, '\1') + symbol;
    for (const std::string& v : values) s += Counted16(v);
    return s;
}

// Puts the message type and the body's length before the body and hands the whole to the reply
// handler, as if the server had sent it. The length has 16 bits, so a body must stay under 65536
// bytes. The tests take 0 as accepted.
int Reply(const std::string& body)
{
    std::string m = U16(MSG_SIS_REPLY) + U16((int)body.size()) + body;
    return HandleSisReply(m.data());
}

// Gives each test a quote page with a known master list already received. The list and the
// fundamental data outlive a test, so they are freed on both sides of it.
class FundamentalsTest : public QuoteRowsTest {
public:
    void SetUp() override
    {
        QuoteRowsTest::SetUp();
        // The state is emptied and the file deleted before the feed slot is reported up, so that a
        // list from an earlier test or run cannot mix with the one sent below.
        FreeSisAll();
        remove(SisFileName);
        OnSisFeedSlot(true);
        // Six entries, of which three can be offered: Close, DivYield and PERatio. The section
        // number 10 is the list's own; the offered fields and the data replies use the section's
        // index, 0.
        ASSERT_EQ(0, Reply(ListPart({
            {1, 1, 10, "Prices", ""},
            {101, 2, 10, "Cl", "Close"},
            {102, 2, 10, "Yld", "DivYield"},
            {103, 2, 10, "Pe", "PERatio"},
            {104, 2, 10, "Nd", "NoData"},
            {105, 0, 10, "A label", ""},
        })));
    }
    void TearDown() override
    {
        // Freed while the page still exists; the base class takes the window down afterwards.
        FreeSisAll();
        QuoteRowsTest::TearDown();
    }
    // Reads the title the table shows over a column. The buffer starts empty, so a title that is
    // not delivered compares as "".
    std::string Header(int nColumn)
    {
        char sz[64] = "";
        WtGetColumnInfo(t, 0, nColumn, 11, sz);
        return sz;
    }
    bool Hidden(int nColumn) { return (WtGet(t, WT_COL_FLAGS, nColumn, nullptr) & WT_CF_HIDDEN) != 0; }
    // Makes a choice the way a test needs it: the names are stored for the page first, then the
    // three columns are written from them. The other order would show the previous choice. An
    // empty list is a valid choice of nothing.
    void Choose(std::vector<const char*> names)
    {
        SetQuotePageChosenFields(hPage, names.data(), (int)names.size());
        SetDynHeaderColumns(hPage, hTable, true);
    }
    // Counts the requests among all messages the host has recorded so far. The count never starts
    // over by itself, so a test compares it with an earlier count or clears the messages first.
    int SisRequestCount()
    {
        int n = 0;
        for (auto& m : host_.msgs) n += m.first == MSG_SIS_REQUEST;
        return n;
    }
};

TEST_F(FundamentalsTest, NoDataAndLabelsAreNeverOffered)
{
    BuildSisFieldList(hPage);
    // The kind 1 heading, the kind 0 label and the field named "NoData" drop out of the six
    // entries.
    EXPECT_EQ(3, OfferedSisFieldCount());
    ASSERT_NE(nullptr, FindOfferedSisField("Close"));
    EXPECT_EQ(0, FindOfferedSisField("Close")->nSection);
    // The caller word is the field's place among the offered ones: Close 0, DivYield 1, PERatio 2.
    // That is also the place of its value in a data reply.
    EXPECT_EQ(2u, FindOfferedSisField("PERatio")->dwCallerWord);
    EXPECT_EQ(nullptr, FindOfferedSisField("NoData"));
    EXPECT_EQ(nullptr, FindOfferedSisField("A label"));
}

TEST_F(FundamentalsTest, TwoFieldsShowTwoColumnsAndNoneHidesRenamesAndClearsAllThree)
{
    char ibm[] = "IBM";
    QBuf[SubscribeSymbol(ibm)].cExchange = 1;
    int r = AddRow("IBM");
    // The data is there before the choice is made, so Choose alone must fill the cells.
    // DataArrivingLaterFillsItsRow takes the opposite order.
    ASSERT_EQ(0, Reply(DataReply(0, "IBM", {"181.5", "2.1", "19"})));
    BuildSisFieldList(hPage);
    Choose({"Close", "DivYield"});
    EXPECT_EQ("Close", Header(50));
    EXPECT_EQ("DivYield", Header(51));
    // A column without a field goes back to its own placeholder title, which must not be mistaken
    // for a field name when the headers are read back.
    EXPECT_EQ("Dyn_Header3", Header(52));
    EXPECT_FALSE(Hidden(50));
    EXPECT_FALSE(Hidden(51));
    EXPECT_TRUE(Hidden(52));
    QuotePageRow row = Row(r);
    EXPECT_STREQ("181.5", row.szDyn_Header1);
    EXPECT_STREQ("2.1", row.szDyn_Header2);
    EXPECT_STREQ("", row.szDyn_Header3);
    EXPECT_TRUE(row.iFQStatus & FQS_FIELDS_CHOSEN);

    // The headers are the choice: a page loaded with them chooses the same fields.
    LoadDynHeaderSelection(hPage, hTable, 2);
    // The hidden third column with its placeholder title does not count as a choice.
    EXPECT_EQ(2, QuotePageChosenCount(hPage));

    Choose({});
    for (int c = 50; c <= 52; ++c) {
        EXPECT_TRUE(Hidden(c)) << c;
        // Column 50 is Dyn_Header1, hence c - 49.
        EXPECT_EQ("Dyn_Header" + std::to_string(c - 49), Header(c));
    }
    row = Row(r);
    EXPECT_STREQ("", row.szDyn_Header1);
    EXPECT_STREQ("", row.szDyn_Header2);
    EXPECT_FALSE(row.iFQStatus & FQS_FIELDS_CHOSEN);
    LoadDynHeaderSelection(hPage, hTable, 2);
    EXPECT_EQ(0, QuotePageChosenCount(hPage));
}

// The page's "Fundamental Setup...": the offered fields in the data field setup, at most three
// chosen; Apply shows the choice at once, OK keeps it, Cancel after Apply keeps what Apply did.
TEST_F(FundamentalsTest, SetupDialogChoosesAndAppliesTheFields)
{
    char ibm[] = "IBM";
    QBuf[SubscribeSymbol(ibm)].cExchange = 1;
    int r = AddRow("IBM");
    ASSERT_EQ(0, Reply(DataReply(0, "IBM", {"181.5", "2.1", "19"})));
    auto dialog = [] { return kdtest::FindThreadWindow("pvView32", "Fundamental Setup"); };
    // Selects one field by its exact name and presses Add. The selection is cleared first, since
    // the list allows several and Add would take along what an earlier pick left selected. Returns
    // false when the name is not in the list.
    auto pick = [](HWND h, const char* pszName) {
        HWND hList = GetDlgItem(h, IDC_DF_AVAILABLE);
        int i = (int)SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszName);
        SendMessageA(hList, LB_SETSEL, FALSE, -1);
        SendMessageA(hList, LB_SETSEL, TRUE, i);
        // LB_SETSEL does not notify the parent, so the selection change is reported by hand.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DF_AVAILABLE, LBN_SELCHANGE), (LPARAM)hList);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DF_ADD, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_DF_ADD));
        return i >= 0;
    };
    // Posted, not sent: the script's step can return before the dialog handles the button and
    // closes.
    auto press = [](HWND h, int nId) {
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(h, nId));
    };
    std::string applied;
    {
        kdtest::ModalScript script;
        // The step must be in place before the command is sent, because the command returns only
        // after the modal dialog has closed.
        script.Add([&] {
            HWND h = dialog();
            if (!h) return false;
            EXPECT_TRUE(pick(h, "Close"));
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DF_APPLY, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_DF_APPLY));
            // Taken while the dialog is still open; after it closes, the title could no longer
            // tell Apply's work from OK's.
            applied = Header(50);
            EXPECT_TRUE(pick(h, "PERatio"));
            press(h, IDOK);
            return true;
        });
        SendMessageA(hPage, WM_COMMAND, 9588, 0);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ("Close", applied) << "Apply shows the choice while the dialog is open";
    EXPECT_EQ("Close", Header(50));
    EXPECT_EQ("PERatio", Header(51));
    EXPECT_TRUE(Hidden(52));
    EXPECT_STREQ("181.5", Row(r).szDyn_Header1);
    // "19" is the third value of the reply but shows in the second column: a cell follows its
    // field, not the column's position.
    EXPECT_STREQ("19", Row(r).szDyn_Header2);
    {
        kdtest::ModalScript script;
        script.Add([&] {
            HWND h = dialog();
            if (!h) return false;
            // The dialog opens with the page's two fields already on the chosen side, so one more
            // pick reaches the limit of three.
            EXPECT_EQ(2, (int)SendMessageA(GetDlgItem(h, IDC_DF_VISIBLE), LB_GETCOUNT, 0, 0)) << "the page's choice";
            EXPECT_TRUE(pick(h, "DivYield"));
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DF_APPLY, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_DF_APPLY));
            press(h, IDCANCEL);
            return true;
        });
        SendMessageA(hPage, WM_COMMAND, 9588, 0);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ("DivYield", Header(52)) << "Cancel keeps what Apply wrote";
    EXPECT_EQ(3, QuotePageChosenCount(hPage));
}

// A master list without fields offers nothing: the popup menu grays "Fundamental Setup...".
TEST_F(FundamentalsTest, PopupMenuGraysTheSetupWithoutOfferedFields)
{
    // The test adds the menu item itself, so that the notification has something to gray.
    WtAddMenuItem(t, 0, MF_STRING, 9588, "Fundamental Setup...");
    HandleQuotePageTableNotify(hTable, WTN_POPUPMENU);
    EXPECT_EQ(0, WtGetMenuItemState(t, 0, 9588) & MF_GRAYED);
    FreeSisAll();
    // The state is worked out anew at each popup: the same item turns gray once the list is gone.
    HandleQuotePageTableNotify(hTable, WTN_POPUPMENU);
    EXPECT_EQ((int)MF_GRAYED, WtGetMenuItemState(t, 0, 9588) & MF_GRAYED);
}

// A symbol typed over another in a row: the new symbol's fundamental data is asked for (the old
// request does not stand for it), and Act Symbol names the record the new symbol redirects to.
TEST_F(FundamentalsTest, ATypedSymbolAsksForItsOwnDataAndNamesItsRedirect)
{
    int nIbm = Traded("IBM");
    int nMsft = Traded("MSFT");
    int nTarget = Traded("MSFT.O");
    (void)nIbm;
    BuildSisFieldList(hPage);
    Choose({"Close"});
    // Plays an edit of the symbol cell: the row is read, changed and written back whole so its
    // other cells survive, then the table's event cell is set, and the notification is sent last
    // because the handler takes the row from that cell. A failed ASSERT leaves just this lambda,
    // not the test.
    auto type = [&](int nRow, const char* pszSymbol) {
        QuotePageRow row = Row(nRow);
        snprintf(row.Symbol, sizeof row.Symbol, "%s", pszSymbol);
        ASSERT_GE(WtWriteRow(t, 0, nRow, &row), 0);
        t->eventCell = {0, nRow, 0};
        ASSERT_EQ(16052, (int)WtGetColumnRec(t, 0, 0)->fieldId) << "column 0 is the symbol";
        HandleQuotePageTableNotify(hTable, WTN_EDITSTORED);
    };
    int r = AddRow("");
    type(r, "IBM");
    ASSERT_NE(nullptr, QuotePageRowFundSymbol(hPage, r));
    EXPECT_STREQ("IBM", QuotePageRowFundSymbol(hPage, r));
    EXPECT_EQ(FQS_FIELDS_CHOSEN | FQS_REQUESTED, Row(r).iFQStatus & (FQS_FIELDS_CHOSEN | FQS_REQUESTED));
    int nRequests = SisRequestCount();
    // The redirect has to be in the record before the symbol is typed, since the handler looks at
    // it during the edit.
    QBuf[nMsft].bRedirect = 1;
    QBuf[nMsft].nRedirectIndex = nTarget;
    type(r, "MSFT");
    // Two symbols live side by side in the row: the fundamental data stays under the typed MSFT,
    // while Act Symbol shows the target MSFT.O.
    EXPECT_STREQ("MSFT", QuotePageRowFundSymbol(hPage, r)) << "the new symbol's data is asked for";
    EXPECT_GT(SisRequestCount(), nRequests);
    EXPECT_STREQ("MSFT.O", Row(r).szActualSymbol);
    // Without chosen fields nothing is asked for and the row carries no fundamental flags.
    Choose({});
    // Counted again after Choose, so that a message sent by the choice itself is not blamed on the
    // edit.
    nRequests = SisRequestCount();
    type(r, "IBM");
    EXPECT_EQ(0, Row(r).iFQStatus & (FQS_FIELDS_CHOSEN | FQS_REQUESTED));
    EXPECT_EQ(nRequests, SisRequestCount());
}

TEST_F(FundamentalsTest, DataArrivingLaterFillsItsRow)
{
    char msft[] = "MSFT";
    QBuf[SubscribeSymbol(msft)].cExchange = 1;
    int r = AddRow("MSFT");
    BuildSisFieldList(hPage);
    Choose({"PERatio"});
    // A cell whose data is missing shows the placeholder text, not an empty cell.
    EXPECT_STREQ(SisNoDataText, Row(r).szDyn_Header1) << "asked for, not there yet";
    int n = LookupSymbolIndex("MSFT", 0);
    QBuf[n].bSvrAck = 1;
    QBuf[n].fLast = 10;
    EXPECT_EQ(0, Update(r, n)); // the row asks for its symbol's data
    EXPECT_STREQ("MSFT", QuotePageRowFundSymbol(hPage, r));
    ASSERT_EQ(0, Reply(DataReply(0, "MSFT", {"300", "0.8", "35"})));
    // The reply only stores the data; the row changes when this message, with the row number and
    // the symbol, is handled. The test sends it by hand.
    EXPECT_TRUE(HandleQuotePageSisMessage(hPage, UM_SIS_DATA, (WPARAM)r, (LPARAM) "MSFT"));
    EXPECT_STREQ("35", Row(r).szDyn_Header1);
    // A changed list reads the choice back from the headers; a closed list forgets the rows.
    EXPECT_TRUE(HandleQuotePageSisMessage(hPage, UM_SIS_LIST, 0, 0));
    EXPECT_EQ(1, QuotePageChosenCount(hPage));
    // After this the row no longer holds a fundamental symbol.
    EXPECT_TRUE(HandleQuotePageSisMessage(hPage, UM_SIS_CLOSED, 0, 0));
    EXPECT_EQ(nullptr, QuotePageRowFundSymbol(hPage, r));
    // False tells the caller that the message was not one of these and still needs handling.
    EXPECT_FALSE(HandleQuotePageSisMessage(hPage, WM_USER, 0, 0));
}

TEST_F(FundamentalsTest, AnAlternativeSymbolIsAskedForOnce)
{
    int n = Add("BRK B");
    strcpy(QBuf[n].szAltFundSymbol, "BRK.B");
    QBuf[n].bSvrAck = 1;
    QBuf[n].fLast = 400;
    int r = AddRow("BRK B");
    BuildSisFieldList(hPage);
    Choose({"Close"});
    // Cleared after Choose, so that just the requests made by the updates are counted.
    host_.msgs.clear();
    int nBefore = SisSubscriberCount();
    EXPECT_EQ(0, Update(r, n));
    int nAsked = SisRequestCount();
    EXPECT_GT(nAsked, 0);
    // A row update runs with every quote. Without the memory of what was asked, each quote would
    // send the request again.
    EXPECT_EQ(0, Update(r, n));
    EXPECT_EQ(0, Update(r, n));
    EXPECT_EQ(nAsked, SisRequestCount()) << "asked once";
    // However many messages the request took, the row is one subscriber, and clearing the page's
    // state below gives that one back.
    EXPECT_EQ(nBefore + 1, SisSubscriberCount());
    EXPECT_STREQ("BRK.B", QuotePageRowFundSymbol(hPage, r));
    int nStatus = Row(r).iFQStatus;
    EXPECT_TRUE(nStatus & FQS_REQUESTED);
    EXPECT_TRUE(nStatus & FQS_ALTERNATIVE);
    ClearQuotePageSisState(hPage);
    EXPECT_EQ(nBefore, SisSubscriberCount());
    EXPECT_EQ(nullptr, QuotePageRowFundSymbol(hPage, r));
}

} // namespace
