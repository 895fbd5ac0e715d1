// The per-symbol order defaults: "Symbols.def" in both forms read from and written to a
// throw-away installation, the look-ups the tickets make, and the "Symbol Defaults" dialog
// driven inside its own modal loop as a trader would (typing, picking, Add/Update, OK).
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "FramePeerSetup.h"
#include "TestViews.h"
#include "links/Routes.h"
#include "quotes/Quotes.h"
#include "quotes/SymbolDefaults.h"
#include "quotes/SymbolDefaultsDlg.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"

using namespace kdtest;

namespace {

// Null until the dialog is on screen. The steps take that as "not yet" and answer false, so they
// are tried again.
HWND Dialog() { return FindThreadWindow(nullptr, "Symbol Defaults"); }

// Takes the whole memory of an object, zeros and unused field ends included, so two records can be
// compared as strings.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// Nearly every field gets a non-zero value, so one that is dropped on the way to the file or the
// table shows up in a byte comparison.
SymbolDefaultsRec Rec(const char* pszSymbol, int nShares, const char* pszMnemonic)
{
    // The zeroing matters: strcpy writes only up to the terminator, and the tests that compare
    // whole records need the rest of each text field to be zero too.
    SymbolDefaultsRec r = {};
    strcpy(r.szSymbol, pszSymbol);
    r.nShares = nShares;
    r.nShareIncrement = 100;
    r.nReserve = 200;
    r.fDiscretion = 0.05f;
    r.fPriceIncrement = 0.01f;
    strcpy(r.szRoute, "ARCA");
    strcpy(r.szOrderType, "Limit");
    r.bFlags = SYMDEF_RESTRICTED;
    r.bAccountType = 2;
    r.bVolumeType = 1;
    // SetSymbolDefaults has no argument for this field, so the 7 reaches the table only when the
    // record goes through AddSymbolDefaults.
    r.b91 = 7;
    strcpy(r.szMnemonic, pszMnemonic);
    return r;
}
void Add(const SymbolDefaultsRec& r) { AddSymbolDefaults(&r); }
// Passes the record field by field. The result is 1 when the symbol was already there and was
// updated, and 0 when it was appended, but also 0 when the user refused a duplicate mnemonic. A
// caller that must tell the last two apart checks SymbolDefaultsCount.
int Set(const SymbolDefaultsRec& r)
{
    return SetSymbolDefaults(r.szSymbol, r.nShares, r.nShareIncrement, r.nReserve, r.fDiscretion, r.fPriceIncrement,
                             r.szRoute, r.szOrderType, (r.bFlags & SYMDEF_RESTRICTED) != 0,
                             (r.bFlags & SYMDEF_UNTRADEABLE) != 0, r.bAccountType, r.bVolumeType, r.szMnemonic);
}

// Joins the entries with "|". A blank first entry shows as a leading bar: "", "ARCA" and "NSDQ"
// give "|ARCA|NSDQ". An entry has to fit in sz with its terminator, since CB_GETLBTEXT is given no
// size.
std::string ComboItems(HWND hDlg, int nId)
{
    std::string s;
    int n = static_cast<int>(SendDlgItemMessageA(hDlg, nId, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[64] = "";
        SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        s += std::string(i ? "|" : "") + sz;
    }
    return s;
}
// Same form as ComboItems. The list also begins with a blank entry, so with no deleted records the
// record at table index 0 is list item 1.
std::string ListItems(HWND hDlg)
{
    std::string s;
    int n = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[64] = "";
        SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        s += std::string(i ? "|" : "") + sz;
    }
    return s;
}
std::string Field(HWND hDlg, int nId) { return Text(GetDlgItem(hDlg, nId)); }
// The comparison turns any non-zero BOOL into true, so std::to_string of the result gives exactly
// "1" or "0" in the strings the tests build.
bool Enabled(HWND hDlg, int nId) { return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE; }
// What the user does, delivered as the controls would report it.
void Type(HWND hDlg, int nId, const char* psz) { SetDlgItemTextA(hDlg, nId, psz); }
void Pick(HWND hDlg, int nId, int nItem)
{
    SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, nItem, 0);
    // CB_SETCURSEL does not notify the parent, so the dialog would not learn of the choice without
    // this message. It is sent, not posted, so whatever the dialog does in answer, such as
    // refilling the order types, is done on return.
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}
void PickListEntry(HWND hDlg, int nItem)
{
    SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_SETCURSEL, nItem, 0);
    // LB_SETCURSEL is silent as well; this message is what makes the dialog fill its fields from
    // the chosen entry.
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_SD_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDC_SD_LIST)));
}
void Click(HWND hDlg, int nId) { SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0); }

// Answers the "Duplicate Mnemonic Found" box with the button, noting its text.
std::function<bool()> AnswerDuplicate(ModalScript& script, int nButton)
{
    // The script is captured by reference and also holds this step, so it must live until the box
    // has been answered. False means the box is not up yet.
    return [&script, nButton] {
        HWND hBox = FindThreadWindow("#32770", "Duplicate Mnemonic Found");
        if (!hBox) return false;
        // The control with this id holds the message text of the box. It is noted before the
        // answer, because the box and its controls are gone afterwards.
        script.Notes.push_back(Text(GetDlgItem(hBox, 0xFFFF)));
        // Posted, so the step returns to the script before the box begins to close.
        PostMessageA(hBox, WM_COMMAND, nButton, 0);
        return true;
    };
}

class SymbolDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        StartKit();
        InstallFrameQuoteHostSymbol();
        // The host settings and the route table are globals that outlive a test, so the old type
        // is kept here for TearDown to put back.
        m_nInstallType = g_Host.nInstallType;
        g_Host.nInstallType = 1;
        g_Host.bFreeWindows = false;
        // Leaves only the routes a test adds itself. AddRoute also relies on the zeros for the
        // flags and the order types it does not write.
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        LoadSymbolDefaults("Symbols.def");   // none in the new installation: an empty table
    }
    void TearDown() override {
        FreeSymbolDefaults();
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        g_Host.nInstallType = m_nInstallType;
    }
    // Runs the dialog with the steps; a step answers false to be tried again on the next tick.
    int Run(std::vector<std::function<bool()>> steps) {
        // The steps must be added before the dialog opens, because OpenSymbolDefaults does not
        // return until the dialog is closed. One of the steps therefore has to post IDOK or
        // IDCANCEL. The result is 1 after OK and 0 after Cancel.
        ModalScript script;
        for (auto& s : steps) script.Add(s);
        int r = OpenSymbolDefaults(nullptr);
        EXPECT_TRUE(script.Finished());
        // The last note tells how far a stuck script came; the check is needed because back() on
        // an empty vector is undefined.
        EXPECT_FALSE(script.GaveUp()) << (script.Notes.empty() ? "" : script.Notes.back());
        return r;
    }
    // Writes into a zeroed slot: order types past the given ones stay empty, and a route that is
    // not hidden keeps flags of 0.
    void AddRoute(int i, const char* pszName, std::vector<const char*> types, bool bHidden) {
        strcpy(g_aRoutes[i].szName, pszName);
        for (size_t k = 0; k < types.size(); ++k) strcpy(g_aRoutes[i].aszOrderTypes[k], types[k]);
        if (bHidden) g_aRoutes[i].nFlags = ROUTE_FLAG_NOT_LISTED;
    }
    // Built before SetUp runs and destroyed after TearDown, so the folder exists for every load
    // and save of a test.
    InstallDir dir;
    int m_nInstallType = 0;
};

TEST_F(SymbolDefaults, SavedFileHoldsTheTagAndEveryLiveRecordByteForByte) {
    SymbolDefaultsRec a = Rec("IBM", 500, "BIG"), b = Rec("MSFT", 300, "SOFT"), c = Rec("AAPL", 100, "");
    c.bFlags = SYMDEF_RESTRICTED | SYMDEF_UNTRADEABLE;
    c.bVolumeType = 3;
    for (const SymbolDefaultsRec* r : {&a, &b, &c}) AddSymbolDefaults(r);
    ASSERT_EQ(1, DeleteSymbolDefaults("MSFT"));
    ASSERT_TRUE(SaveSymbolDefaults("Symbols.def"));
    // The length 4 takes in the terminator, so the tag is "V01" and a zero byte. The live records
    // follow in table order, with the deleted MSFT left out.
    EXPECT_EQ(std::string("V01", 4) + Bytes(&a, sizeof a) + Bytes(&c, sizeof c), dir.Read("Symbols.def"));
    // A save goes through this temporary name, and a successful one must leave nothing under it.
    EXPECT_FALSE(dir.Exists("Symbols.def.tmp"));

    LoadSymbolDefaults("Symbols.def");
    // Loading closes the gap: AAPL was at index 2 before the save, behind the deleted MSFT, and is
    // now at index 1.
    ASSERT_EQ(2, SymbolDefaultsCount());
    EXPECT_EQ(Bytes(&a, sizeof a), Bytes(SymbolDefaultsAt(0), sizeof a));
    EXPECT_EQ(Bytes(&c, sizeof c), Bytes(SymbolDefaultsAt(1), sizeof c));
    // TearDown frees the table once more, so FreeSymbolDefaults has to accept a table that is
    // already empty.
    FreeSymbolDefaults();
    EXPECT_EQ(0, SymbolDefaultsCount());
}

TEST_F(SymbolDefaults, TextsOfTheFileEndInsideTheirFields) {
    SymbolDefaultsRec r;
    // No text field has a terminator, so each length below holds only if the loader puts one in
    // the field's last byte: the 992 bytes of szMnemonic leave 991 characters.
    memset(&r, 'X', sizeof r);
    // The five bytes of "short" are less than a record and must be ignored, which is why the count
    // below is 1.
    ASSERT_TRUE(dir.Write("Symbols.def", std::string("V01", 4) + Bytes(&r, sizeof r) + "short"));
    LoadSymbolDefaults("Symbols.def");
    ASSERT_EQ(1, SymbolDefaultsCount());
    const SymbolDefaultsRec* p = SymbolDefaultsAt(0);
    EXPECT_EQ(35u, strlen(p->szSymbol));
    EXPECT_EQ(15u, strlen(p->szRoute));
    EXPECT_EQ(15u, strlen(p->szOrderType));
    EXPECT_EQ(991u, strlen(p->szMnemonic));
}

TEST_F(SymbolDefaults, AnOldFileOfThreeRecordsLoadsInTheCurrentForm) {
    // The old form has no tag: the file is just the records one after another.
    std::string bytes;
    const char* symbols[] = {"IBM", "ABCDEFGHIJKLMNOPQRST", "GE"};
    for (int i = 0; i < 3; ++i) {
        SymbolDefaultsOldRec o;
        memset(&o, 0, sizeof o);
        memcpy(o.szSymbol, symbols[i], strlen(symbols[i]));   // the second fills its 20 bytes
        // The numbers differ from record to record, so mixed-up records would be noticed: the
        // second has 200 shares, increment 11, reserve 21 and discretion 1.5.
        o.nShares = 100 * (i + 1);
        o.nShareIncrement = 10 + i;
        o.nReserve = 20 + i;
        o.fDiscretion = 0.5f + i;
        o.fPriceIncrement = 0.25f;
        strcpy(o.szRoute, "NSDQ");
        memcpy(o.szOrderType, "Stop-Limit-Order", 16);   // no terminator in the old field
        o.bFlags = static_cast<uint8_t>(i);
        o.bAccountType = 1;
        o.bVolumeType = 2;
        o.b91 = 9;
        memcpy(o.szMnemonic, "MNEMONIC1234", 12);
        // Filler that must not find its way into the converted record; the zero check behind the
        // mnemonic would catch it there.
        memset(o.abUnused, 'Z', sizeof o.abUnused);
        bytes += Bytes(&o, sizeof o);
    }
    ASSERT_TRUE(dir.Write("Symbols.def", bytes));
    LoadSymbolDefaults("Symbols.def");
    ASSERT_EQ(3, SymbolDefaultsCount());
    for (int i = 0; i < 3; ++i) {
        const SymbolDefaultsRec* r = SymbolDefaultsAt(i);
        EXPECT_STREQ(symbols[i], r->szSymbol);
        EXPECT_EQ(100 * (i + 1), r->nShares);
        EXPECT_EQ(10 + i, r->nShareIncrement);
        EXPECT_EQ(20 + i, r->nReserve);
        EXPECT_FLOAT_EQ(0.5f + i, r->fDiscretion);
        EXPECT_FLOAT_EQ(0.25f, r->fPriceIncrement);
        EXPECT_STREQ("NSDQ", r->szRoute);
        // The 16 characters of the old field lose their last one to the terminator. The 20 letters
        // of the second symbol survive whole, as the current symbol field is longer.
        EXPECT_STREQ("Stop-Limit-Orde", r->szOrderType);
        EXPECT_EQ(i, r->bFlags);
        EXPECT_EQ(1, r->bAccountType);
        EXPECT_EQ(2, r->bVolumeType);
        EXPECT_EQ(9, r->b91);
        EXPECT_STREQ("MNEMONIC1234", r->szMnemonic);
        EXPECT_EQ(std::string(992 - 12, '\0'), Bytes(r->szMnemonic + 12, 992 - 12));
    }
    // The next save writes the current form.
    ASSERT_TRUE(SaveSymbolDefaults(nullptr));
    // The 4 bytes are the tag, which the old file lacked. A null name saved to "Symbols.def", the
    // file loaded just before.
    EXPECT_EQ(4u + 3u * SYMBOL_DEFAULTS_BYTES, dir.Read("Symbols.def").size());
}

TEST_F(SymbolDefaults, LookUpsAreExactAndSkipDeletedRecords) {
    Add(Rec("MSFT", 1, "SOFT"));
    // IBM's mnemonic is the other record's symbol, so the text "MSFT" must give a different record
    // for each kind of look-up.
    Add(Rec("IBM", 2, "MSFT"));
    // By mnemonic, "MSFT" finds IBM although the record with that symbol comes first, so a
    // mnemonic wins over a symbol. "IBM" is nobody's mnemonic and still finds IBM, so the symbol
    // is the fallback. Case counts, and an empty text finds nothing.
    struct Case {
        const char* pszText;
        bool bByMnemonic;
        const char* pszFound;   // null: none
    } cases[] = {
        {"SOFT", true, "MSFT"},  {"soft", true, nullptr}, {"SOFT", false, nullptr},
        {"MSFT", true, "IBM"},   {"MSFT", false, "MSFT"}, {"ibm", false, nullptr},
        {"IBM", true, "IBM"},    {"", true, nullptr},
    };
    for (const Case& c : cases) {
        const SymbolDefaultsRec* r = FindSymbolDefaults(c.pszText, c.bByMnemonic);
        // EXPECT_STREQ takes two null pointers as equal and null against a text as different, so
        // null can stand for "none" on both sides.
        EXPECT_STREQ(c.pszFound, r ? r->szSymbol : nullptr) << c.pszText << " " << c.bByMnemonic;
    }
    EXPECT_EQ(1, DeleteSymbolDefaults("MSFT"));
    EXPECT_EQ(0, DeleteSymbolDefaults("MSFT"));
    EXPECT_EQ(nullptr, FindSymbolDefaults("SOFT", true));
    EXPECT_EQ(nullptr, FindSymbolDefaults("MSFT", false));
    EXPECT_STREQ("IBM", FindSymbolDefaults("MSFT", true)->szSymbol);
    // Deleting keeps the slot and puts "!!" before the symbol, so the indexes of the other records
    // do not move. The slot still counts until the table is saved and loaded again.
    EXPECT_STREQ("!!MSFT", SymbolDefaultsAt(0)->szSymbol);
}

TEST_F(SymbolDefaults, SettingUpdatesOrAppendsAndTheTableGrowsByBlocks) {
    SymbolDefaultsRec r = Rec("IBM", 500, "BIG");
    EXPECT_EQ(0, Set(r));
    r.nShares = 900;
    r.bFlags = SYMDEF_UNTRADEABLE;   // only the two flag bits are set or cleared
    // The update replaces the flags: SYMDEF_RESTRICTED, set by Rec, is gone afterwards because Set
    // passed false for it.
    EXPECT_EQ(1, Set(r));
    ASSERT_EQ(1, SymbolDefaultsCount());
    EXPECT_EQ(900, SymbolDefaultsAt(0)->nShares);
    EXPECT_EQ(SYMDEF_UNTRADEABLE, SymbolDefaultsAt(0)->bFlags);
    // A symbol of 40 characters keeps 33.
    EXPECT_EQ(0, SetSymbolDefaults("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", 1, 0, 0, 0, 0, "", "", false, false, 0, 0, ""));
    // 26 letters and then A to G make the 33 that are kept.
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG", SymbolDefaultsAt(1)->szSymbol);
    // Starts at 2 because IBM and the long symbol hold indexes 0 and 1; S002 to S128 bring the
    // count to 129. The empty mnemonics matter, as a shared one would open a box that nobody
    // answers here.
    for (int i = 2; i < 129; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "S%03d", i);
        EXPECT_EQ(0, Set(Rec(sz, i, "")));
    }
    ASSERT_EQ(129, SymbolDefaultsCount());
    // Each record is looked up again after the last append, to show that growing the table lost or
    // changed none of them.
    for (int i = 2; i < 129; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "S%03d", i);
        const SymbolDefaultsRec* p = FindSymbolDefaults(sz, false);
        ASSERT_NE(nullptr, p) << sz;
        EXPECT_EQ(i, p->nShares);
    }
    EXPECT_EQ(900, FindSymbolDefaults("IBM", false)->nShares);
}

TEST_F(SymbolDefaults, ASecondSymbolWithTheFirstsMnemonicAsksFirst) {
    Add(Rec("MSFT", 100, "SOFT"));
    // A copy, not a pointer, so there is something to compare with if the call changes the record
    // in the table.
    SymbolDefaultsRec before = *SymbolDefaultsAt(0);
    {
        ModalScript script;
        // Added before Set is called, because Set does not return until the box is answered.
        script.Add(AnswerDuplicate(script, IDCANCEL));
        // Cancel also gives 0, so the count and the bytes checked below are what prove that
        // nothing was stored.
        EXPECT_EQ(0, Set(Rec("IBM", 200, "SOFT")));
        EXPECT_TRUE(script.Finished());
        ASSERT_EQ(1u, script.Notes.size());
        EXPECT_EQ("The mnemonic \"SOFT\" is presently associated with MSFT.  Continue?", script.Notes[0]);
    }
    ASSERT_EQ(1, SymbolDefaultsCount());
    EXPECT_EQ(Bytes(&before, sizeof before), Bytes(SymbolDefaultsAt(0), sizeof before));
    {
        ModalScript script;
        script.Add(AnswerDuplicate(script, IDOK));
        EXPECT_EQ(0, Set(Rec("IBM", 200, "SOFT")));
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(2, SymbolDefaultsCount());
    // Both records now have the mnemonic SOFT, and the look-up gives the one that comes first in
    // the table.
    EXPECT_STREQ("MSFT", FindSymbolDefaults("SOFT", true)->szSymbol);
    // A deleted holder of the mnemonic, or an empty one, asks nothing.
    DeleteSymbolDefaults("MSFT");
    Add(Rec("GE", 1, ""));
    EXPECT_EQ(0, Set(Rec("AAPL", 300, "")));
    // No script is running here, so a box would hang the test. IBM keeps its own mnemonic, and the
    // other holder, MSFT, is deleted.
    EXPECT_EQ(1, Set(Rec("IBM", 250, "SOFT")));
    // MSFT's deleted slot is counted along with IBM, GE and AAPL.
    EXPECT_EQ(4, SymbolDefaultsCount());
}

TEST_F(SymbolDefaults, AFailedSaveKeepsTheOldFile) {
    Add(Rec("IBM", 1, ""));
    ASSERT_TRUE(SaveSymbolDefaults("Symbols.def"));
    std::string old = dir.Read("Symbols.def");
    Add(Rec("MSFT", 2, ""));
    // The temporary file cannot be made: a folder holds its name.
    ASSERT_TRUE(CreateDirectoryA(dir.File("Symbols.def.tmp").c_str(), nullptr));
    // The save fails at the temporary file, before "Symbols.def" is touched, so the old contents
    // with IBM alone remain.
    EXPECT_FALSE(SaveSymbolDefaults("Symbols.def"));
    EXPECT_EQ(old, dir.Read("Symbols.def"));
    RemoveDirectoryA(dir.File("Symbols.def.tmp").c_str());
    // Without the file the table is empty, and nothing is made by loading.
    LoadSymbolDefaults("Missing.def");
    // The two records added above are gone: a load replaces the table even when there is no file
    // to read.
    EXPECT_EQ(0, SymbolDefaultsCount());
    EXPECT_FALSE(dir.Exists("Missing.def"));
}

TEST_F(SymbolDefaults, DialogListsRoutesAndTheirOrderTypesAndStoresARecord) {
    AddRoute(0, "ARCA", {"Limit", "Market"}, false);
    // The hidden route sits between the listed ones, so an entry's place does not give its route
    // by a fixed offset. ARCA is entry 1 and route 0, but NSDQ is entry 2 and route 2; taking
    // route 1 would offer "Hidden".
    AddRoute(1, "DARK", {"Hidden"}, true);
    AddRoute(2, "NSDQ", {"Limit", "Stop", "Pegged"}, false);
    Add(Rec("GE", 1, ""));
    std::string routes, types, account, volume, list, afterAdd;
    // All start as true and are expected to be false, so a step that never ran cannot pass for a
    // right answer.
    bool bDeleteAtStart = true, bAddAtStart = true, bUntradeableAtStart = true, bAddAfterAdd = true;
    int r = Run({[&] {
        HWND h = Dialog();
        if (!h) return false;
        routes = ComboItems(h, IDC_SD_ROUTE);
        account = ComboItems(h, IDC_SD_ACCOUNT);
        volume = ComboItems(h, IDC_SD_VOLUME);
        list = ListItems(h);
        bDeleteAtStart = Enabled(h, IDC_SD_DELETE);
        bAddAtStart = Enabled(h, IDC_SD_ADD);
        bUntradeableAtStart = Enabled(h, IDC_SD_UNTRADEABLE);
        Type(h, IDC_SD_SYMBOL, "ibm");
        Pick(h, IDC_SD_ROUTE, 2);   // NSDQ
        // Read only after the route is picked, since the order types offered are those of the
        // chosen route.
        types = ComboItems(h, IDC_SD_ORDER_TYPE);
        // Entry 0 is blank, so entry 2 is "Stop".
        Pick(h, IDC_SD_ORDER_TYPE, 2);
        Type(h, IDC_SD_SHARES, "700");
        Type(h, IDC_SD_SHARE_INC, "100");
        Type(h, IDC_SD_RESERVE, "300");
        Type(h, IDC_SD_DISCRETION, "0.02");
        Type(h, IDC_SD_PRICE_INC, "0.05");
        Pick(h, IDC_SD_ACCOUNT, 2);
        Pick(h, IDC_SD_VOLUME, 2);
        Type(h, IDC_SD_MNEMONIC, "bluE");
        // Comes before the next click because "Un-Tradeable" is disabled until "Restricted" is
        // checked.
        Click(h, IDC_SD_RESTRICTED);
        Click(h, IDC_SD_UNTRADEABLE);
        Click(h, IDC_SD_ADD);
        // Shows the new entry and the cleared form at once: "|GE|IBM//0" is the list, an empty
        // symbol and 0 shares.
        afterAdd = ListItems(h) + "/" + Field(h, IDC_SD_SYMBOL) + "/" + Field(h, IDC_SD_SHARES);
        bAddAfterAdd = Enabled(h, IDC_SD_ADD);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    }});
    EXPECT_EQ(1, r);
    EXPECT_EQ("|ARCA|NSDQ", routes);
    EXPECT_EQ("|Limit|Stop|Pegged", types);
    EXPECT_EQ("|Cash|Margin", account);
    EXPECT_EQ("|Part|AON", volume);
    EXPECT_EQ("|GE", list);
    EXPECT_FALSE(bDeleteAtStart);
    EXPECT_FALSE(bAddAtStart);
    EXPECT_FALSE(bUntradeableAtStart);
    EXPECT_EQ("|GE|IBM//0", afterAdd);
    EXPECT_FALSE(bAddAfterAdd);

    // Zeroed because the whole record is compared, so b91 and the bytes behind each text must be 0
    // in the stored record as well.
    SymbolDefaultsRec want = {};
    strcpy(want.szSymbol, "IBM");
    want.nShares = 700;
    want.nShareIncrement = 100;
    want.nReserve = 300;
    want.fDiscretion = 0.02f;
    want.fPriceIncrement = 0.05f;
    strcpy(want.szRoute, "NSDQ");
    strcpy(want.szOrderType, "Stop");
    want.bFlags = SYMDEF_RESTRICTED | SYMDEF_UNTRADEABLE;
    want.bAccountType = 2;
    want.bVolumeType = 2;
    // The symbol and the mnemonic were typed as "ibm" and "bluE"; both are stored in upper case.
    strcpy(want.szMnemonic, "BLUE");
    SymbolDefaultsRec ge = Rec("GE", 1, "");
    // OK alone writes the file; the test makes no save call of its own. GE was there first and
    // comes first.
    EXPECT_EQ(std::string("V01", 4) + Bytes(&ge, sizeof ge) + Bytes(&want, sizeof want), dir.Read("Symbols.def"));
}

TEST_F(SymbolDefaults, DialogShowsPicksAndDeletesRecords) {
    AddRoute(0, "ARCA", {"Limit", "Market"}, false);
    AddRoute(1, "NSDQ", {"Limit", "Stop"}, false);
    SymbolDefaultsRec ibm = Rec("IBM", 500, "BIG");
    strcpy(ibm.szRoute, "NSDQ");
    strcpy(ibm.szOrderType, "Stop");
    ibm.bFlags = SYMDEF_RESTRICTED | SYMDEF_UNTRADEABLE;
    AddSymbolDefaults(&ibm);
    // Begins with IBM's whole symbol, so the two can be told apart only by an exact match or by
    // their order.
    Add(Rec("IBMX", 1, ""));
    Add(Rec("GE", 2, ""));
    std::vector<std::string> seen;
    int r = Run({[&] {
        HWND h = Dialog();
        if (!h) return false;
        PickListEntry(h, 1);
        // The four digits at the end are "Restricted" checked, "Un-Tradeable" checked,
        // "Un-Tradeable" enabled and Delete enabled, hence "1111" for IBM. The prices show three
        // decimals, so 0.05 reads "0.050".
        seen.push_back(Field(h, IDC_SD_SYMBOL) + "," + Field(h, IDC_SD_SHARES) + "," + Field(h, IDC_SD_SHARE_INC) +
                       "," + Field(h, IDC_SD_RESERVE) + "," + Field(h, IDC_SD_DISCRETION) + "," +
                       Field(h, IDC_SD_PRICE_INC) + "," + Field(h, IDC_SD_ROUTE) + "," +
                       Field(h, IDC_SD_ORDER_TYPE) + "," + Field(h, IDC_SD_ACCOUNT) + "," +
                       Field(h, IDC_SD_VOLUME) + "," + Field(h, IDC_SD_MNEMONIC) + "," +
                       std::to_string(IsDlgButtonChecked(h, IDC_SD_RESTRICTED)) +
                       std::to_string(IsDlgButtonChecked(h, IDC_SD_UNTRADEABLE)) +
                       std::to_string(Enabled(h, IDC_SD_UNTRADEABLE)) + std::to_string(Enabled(h, IDC_SD_DELETE)));
        // Typing selects the first entry that begins with the text in upper case.
        Type(h, IDC_SD_SYMBOL, "ge");
        // Entries are blank, IBM, IBMX and GE, so "ge" selects 3.
        seen.push_back(std::to_string(SendDlgItemMessageA(h, IDC_SD_LIST, LB_GETCURSEL, 0, 0)));
        Type(h, IDC_SD_SYMBOL, "Q");
        // Nothing begins with Q, so the selection falls back to the blank entry 0 while Add is
        // enabled for the new symbol: "01".
        seen.push_back(std::to_string(SendDlgItemMessageA(h, IDC_SD_LIST, LB_GETCURSEL, 0, 0)) +
                       std::to_string(Enabled(h, IDC_SD_ADD)));
        // Unchecking "Restricted" clears and disables "Un-Tradeable".
        PickListEntry(h, 1);
        Click(h, IDC_SD_RESTRICTED);
        seen.push_back(std::to_string(IsDlgButtonChecked(h, IDC_SD_UNTRADEABLE)) +
                       std::to_string(Enabled(h, IDC_SD_UNTRADEABLE)));
        // A symbol not beginning with a letter is not stored.
        PickListEntry(h, 0);
        // Picking the blank entry empties the form and disables Add, which gives ",0,0.000,0".
        seen.push_back(Field(h, IDC_SD_SYMBOL) + "," + Field(h, IDC_SD_SHARES) + "," + Field(h, IDC_SD_DISCRETION) +
                       "," + std::to_string(Enabled(h, IDC_SD_ADD)));
        Type(h, IDC_SD_SYMBOL, "9AB");
        Click(h, IDC_SD_ADD);
        seen.push_back(ListItems(h));
        // Typing the full symbol selects IBMX, not the shorter IBM before it, so Delete removes
        // only IBMX.
        Type(h, IDC_SD_SYMBOL, "ibmx");
        Click(h, IDC_SD_DELETE);
        seen.push_back(ListItems(h));
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    }});
    EXPECT_EQ(0, r);
    // An ASSERT, because the indexes below would run past the end if the step had stopped early.
    ASSERT_EQ(7u, seen.size());
    EXPECT_EQ("IBM,500,100,200,0.050,0.010,NSDQ,Stop,Margin,Part,BIG,1111", seen[0]);
    EXPECT_EQ("3", seen[1]);
    EXPECT_EQ("01", seen[2]);
    EXPECT_EQ("00", seen[3]);
    EXPECT_EQ(",0,0.000,0", seen[4]);
    EXPECT_EQ("|IBM|IBMX|GE", seen[5]);
    EXPECT_EQ("|IBM|GE", seen[6]);
    EXPECT_EQ(nullptr, FindSymbolDefaults("9AB", false));
    // Cancel writes nothing.
    EXPECT_FALSE(dir.Exists("Symbols.def"));
}

TEST_F(SymbolDefaults, LabelsFollowTheInstallationType) {
    for (int nType : {1, 3}) {
        // Set before Run, as each pass opens a new dialog that takes its labels from the type.
        // TearDown restores the saved value.
        g_Host.nInstallType = nType;
        std::string labels;
        Run({[&] {
            HWND h = Dialog();
            if (!h) return false;
            labels = Field(h, IDC_SD_RESERVE_LABEL) + "/" + Field(h, IDC_SD_ROUTE_LABEL);
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
            return true;
        }});
        EXPECT_EQ(nType == 1 ? "Default Reserve Display Amt/Exchange" : "Default Reserve Show Amt/Route", labels);
    }
}

} // namespace
