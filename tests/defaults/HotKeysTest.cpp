// Hot key definitions in a throw-away installation: the keys they are stored under in
// "oentry.ctl", the key press finding what an editor saved (here and in a restarted program),
// the values by command number, a damaged store, the algorithm reset and the report.
#include "DefaultsFixture.h"

#include <stdlib.h>

#include <algorithm>

#include "defaults/HotKeyDefs.h"
#include "frame/HotKeys.h"
#include "level2/Level2.h"
#include "support/ModalScript.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"
#include "viewkit.h"
#include "support/WinTest.h"

namespace {

// Fixture for tests that work on a real store. They open "oentry.ctl" by its bare name but pass
// dir.Path() to StoredByte, so both must lead to the same folder while a test runs. The editor
// window is created on demand and kept in hEditor.
struct HotKeyStore : ::testing::Test {
    kdtest::InstallDir dir;
    HWND hEditor = nullptr;
    static void SetUpTestSuite() {
        pvInitFields(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    // The loader and g_Host are globals of the process, so a value left by another test would
    // still be in force here.
    void SetUp() override {
        SetHotKeyLoader(nullptr);
        g_Host.hInstance = GetModuleHandleA(nullptr);
    }
    // Destroying the parent window destroys its child lists with it, so hEditor is the one handle
    // to release.
    void TearDown() override {
        if (hEditor) DestroyWindow(hEditor);
        g_Host = ToolkitHost();
    }
    // The key texts the store holds.
    std::vector<std::string> StoredKeys() {
        std::vector<std::string> out;
        VfmFile* f = VfmOpen("oentry.ctl");
        // A missing store gives the same empty list as a store without records.
        if (!f) return out;
        VfmEnum e;
        // An enumeration result of 0 means that e holds a record; the first other value ends the
        // loop.
        for (int r = VfmFirstRecord(f, &e); r == 0; r = VfmNextRecord(&e)) out.push_back(e.szName);
        VfmClose(f);
        // Sorted so that expected lists do not depend on the store's own order. In byte order '+'
        // comes before the letters, so "+000..." keys lead.
        std::sort(out.begin(), out.end());
        return out;
    }
    // An editor window with the three lists of the hot key views, chosen as given.
    void Editor(int nKind, const char* pszName, const char* pszApp) {
        // The window is built once per test; later calls change what is selected. It is never
        // shown, as the messages work on hidden controls too.
        if (!hEditor) {
            hEditor = CreateWindowA("static", "editor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            CreateWindowA("listbox", "", WS_CHILD, 0, 0, 5, 5, hEditor, reinterpret_cast<HMENU>(IDC_HOTKEY_KIND), nullptr, nullptr);
            CreateWindowA("listbox", "", WS_CHILD, 0, 0, 5, 5, hEditor, reinterpret_cast<HMENU>(IDC_HOTKEY_NAME), nullptr, nullptr);
            CreateWindowA("combobox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 5, 50, hEditor,
                          reinterpret_cast<HMENU>(IDC_HOTKEY_APP), nullptr, nullptr);
            // The texts are added in the order of the kind numbers, so that a list position can be
            // used as the kind in LB_SETCURSEL below.
            for (int k = 0; k < kHotKeyKinds; ++k)
                SendDlgItemMessageA(hEditor, IDC_HOTKEY_KIND, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(HotKeyKindEditorText(k)));
            for (const char* a : {"Global", "Listed", "OTC", "Options"})
                SendDlgItemMessageA(hEditor, IDC_HOTKEY_APP, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a));
        }
        SendDlgItemMessageA(hEditor, IDC_HOTKEY_KIND, LB_SETCURSEL, static_cast<WPARAM>(nKind), 0);
        HWND hNames = GetDlgItem(hEditor, IDC_HOTKEY_NAME);
        // The name list holds at most one entry. With a null pszName it stays empty and without a
        // selection, the case in which no key text can be built.
        SendMessageA(hNames, LB_RESETCONTENT, 0, 0);
        if (pszName) {
            SendMessageA(hNames, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszName));
            SendMessageA(hNames, LB_SETCURSEL, 0, 0);
        }
        // Selects by text, searching from the top (-1). CB_SELECTSTRING matches the beginning of
        // an entry and leaves the old selection when nothing matches, so pszApp must be one of the
        // four texts added above.
        SendDlgItemMessageA(hEditor, IDC_HOTKEY_APP, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszApp));
    }
    std::string EditorText(int nKind = -1) {
        char sz[64];
        return BuildEditorHotKeyText(hEditor, sz, nKind) ? sz : "<none>";
    }
    // Saves a definition of one command with a value.
    void Define(const std::string& key, int nSet, int nCommand, const char* pszValue = "") {
        tdWindowStateRec r;
        memset(&r, 0, sizeof r);
        SetHotKeyCommand(&r, nCommand, pszValue);
        FinishHotKeyDefinition(&r);
        // A failing ASSERT leaves Define but not the calling test, which goes on; the key in the
        // message tells which definition failed.
        ASSERT_EQ(kWindowStateBytes, SaveWindowState(&r, nSet, key.c_str())) << key;
    }
    // Tests of ordinary saving and loading expect this file to be absent at their end.
    bool Marker() { return dir.Exists("crash.ctl"); }
};

// Two numberings look at the same 16-bit words. Command n lies at byte 4 + 2n and action n at byte
// 2n, so an action number is the command number plus 2: command 80 and action 82 both mean byte
// 164. Action 80 is command 78, which was not set.
TEST_F(HotKeyStore, CommandAndActionWordsAreOneArray) {
    tdWindowStateRec r;
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 80, "");
    EXPECT_EQ(1, r.abByte[164]) << "command 80 is the word at byte 4 + 160";
    EXPECT_EQ(1, HotKeyCommandWord(&r, 80));
    EXPECT_EQ(1, HotKeyActionWord(&r, 82)) << "action 82 of the key press code is VASK";
    EXPECT_EQ(0, HotKeyActionWord(&r, 80));
    EXPECT_EQ(0, HotKeyCommandWord(&r, 200));
}

// The editor and the key press build their key text in separate functions, and a definition is
// found only if both give the same text. The editor also appends the application's name, except
// for "Global", which adds nothing.
TEST_F(HotKeyStore, EditorTextsAreTheKeyPressTexts) {
    char szPress[32];
    Editor(HK_CTRL, "F5", "Global");
    ASSERT_TRUE(BuildHotKeyText(VK_F5, false, true, false, szPress, sizeof szPress));
    EXPECT_EQ(std::string(szPress), EditorText());
    EXPECT_EQ("CTL-F5", EditorText());
    Editor(HK_KEYS, "F5", "Listed");
    ASSERT_TRUE(BuildHotKeyText(VK_F5, false, false, false, szPress, sizeof szPress));
    EXPECT_EQ(std::string(szPress) + "Listed", EditorText());
    EXPECT_EQ("+000F5Listed", EditorText());
    // Each text is a four-character prefix, the key name and the application. "+SFT" is Ctrl with
    // Shift while "SFT+" is Shift alone, so the two are easily confused. The last case has no key
    // name selected and must give no text.
    struct { int nKind; const char* pszName; const char* pszApp; const char* pszText; } cases[] = {
        {HK_CTRL_ALT, "B", "Options", "+ALTBOptions"},
        {HK_CTRL_SHIFT, "A", "OTC", "+SFTAOTC"},
        {HK_SHIFT, "F12", "Global", "SFT+F12"},
        {HK_BUTTONS, "3", "Global", "BUT+3"},
        {HK_CTRL, nullptr, "Global", "<none>"},
    };
    for (const auto& c : cases) {
        Editor(c.nKind, c.pszName, c.pszApp);
        EXPECT_EQ(c.pszText, EditorText()) << c.pszText;
    }
    Editor(HK_CTRL, "F1", "Global");
    EXPECT_EQ("+SFTF1", EditorText(HK_CTRL_SHIFT)) << "a kind given wins over the list";
}

// A record's key is the name, cut to 31 characters, followed by the set number. "CTL-F10" in set 0
// is therefore stored as "CTL-F100", and "BUT+3" gives two separate records, "BUT+30" and
// "BUT+31".
TEST_F(HotKeyStore, DefinitionsAreStoredUnderKeyAndSet) {
    Define("CTL-F10", kHotKeySetLevel2, 1, "100");
    Define("BUT+3", kHotKeySetLevel2, 20);
    Define("BUT+3", kHotKeySetButtons, 21);
    Define("+000F5Listed", kHotKeySetLevel2, 27);
    // The name has 43 characters. The cut is made before the set number is added, so the 7
    // survives as the 32nd character.
    Define(std::string(31, 'K') + "TAIL-CUT-OFF", 7, 27);
    EXPECT_EQ((std::vector<std::string>{"+000F5Listed0", "BUT+30", "BUT+31", "CTL-F100", std::string(31, 'K') + "7"}),
              StoredKeys());
    tdWindowStateRec r;
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&r, 1, "BUT+3"));
    EXPECT_EQ(1, HotKeyCommandWord(&r, 21));
    EXPECT_EQ(0, HotKeyCommandWord(&r, 20));
    // The record carries its own length in its size word.
    EXPECT_EQ(1492, r.HotKey.wSize);
    EXPECT_EQ(0, r.HotKey.wZero);
    // Set 2 holds no "BUT+3": a load without a record returns 0 instead of a byte count.
    EXPECT_EQ(0, LoadWindowState(&r, 2, "BUT+3"));
    EXPECT_EQ(0, SaveWindowState(&r, 0, "")) << "an empty name";
    // The new record sets command 2 alone. If saving merged with the stored record, command 1
    // would still be there.
    Define("CTL-F10", kHotKeySetLevel2, 2, "LMT");
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&r, 0, "CTL-F10"));
    EXPECT_EQ(0, HotKeyCommandWord(&r, 1)) << "saving again replaces the record";
    EXPECT_STREQ("LMT", r.HotKey.szOrderType);
    // Still the five records from the start: replacing "CTL-F10" added none.
    EXPECT_EQ(5u, StoredKeys().size());
    EXPECT_FALSE(Marker());
}

// Follows a definition from the editor's lists into the store and back through the key press,
// first in this process and then in a new one, where nothing kept in memory can answer in place of
// the file.
TEST_F(HotKeyStore, TheKeyPressFindsWhatTheEditorSaved) {
    Editor(HK_CTRL, "F5", "Global");
    tdWindowStateRec r;
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 1, "500");
    SetHotKeyCommand(&r, 20, "");
    FinishHotKeyDefinition(&r);
    char szKey[64];
    ASSERT_TRUE(BuildEditorHotKeyText(hEditor, szKey, -1));
    ASSERT_EQ(kWindowStateBytes, SaveWindowState(&r, kHotKeySetLevel2, szKey));
    char szPress[32];
    ASSERT_TRUE(BuildHotKeyText(VK_F5, false, true, false, szPress, sizeof szPress));
    // The key press code takes a plain byte buffer and fills it with the record found, which is
    // why it is read through a cast below.
    BYTE ab[kWindowStateBytes] = {};
    EXPECT_EQ(1, HasHotKeyAction(ab, 0, szPress));
    EXPECT_STREQ("500", reinterpret_cast<tdWindowStateRec*>(ab)->HotKey.szShares);
    // Ctrl+F6 has no definition, so the answer must be 0 although ab still holds the record of
    // Ctrl+F5.
    ASSERT_TRUE(BuildHotKeyText(VK_F6, false, true, false, szPress, sizeof szPress));
    EXPECT_EQ(0, HasHotKeyAction(ab, 0, szPress));
    EXPECT_FALSE(Marker());

    // The same in a program started afresh in this installation.
    char szExe[MAX_PATH];
    GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    char szFilter[512] = "";
    // The length is 0 when the variable is not set. bHadFilter remembers this, so that the
    // variable is removed again afterwards rather than set to an empty text.
    bool bHadFilter = GetEnvironmentVariableA("GTEST_FILTER", szFilter, sizeof szFilter) > 0;
    // A child process takes a copy of the environment when it starts, so both variables must be
    // set before Start and can be put back straight after it.
    SetEnvironmentVariableA("KD_HOTKEY_CHILD", "1");
    SetEnvironmentVariableA("GTEST_FILTER", "HotKeyChild.*");
    kdtest::Process child;
    bool bStarted = child.Start(szExe, dir.Path());
    SetEnvironmentVariableA("KD_HOTKEY_CHILD", nullptr);
    SetEnvironmentVariableA("GTEST_FILTER", bHadFilter ? szFilter : nullptr);
    // Checked after the environment is restored: a failing ASSERT returns at once and would leave
    // the child's filter set for this process.
    ASSERT_TRUE(bStarted);
    // Starts out nonzero, so an exit code that was not filled in cannot pass for success. A gtest
    // program returns 0 when no test failed.
    DWORD dwCode = 99;
    ASSERT_TRUE(child.WaitForExit(120000, &dwCode));
    EXPECT_EQ(0u, dwCode) << "the restarted program does not find CTL-F5";
    EXPECT_FALSE(Marker());
}

// The child half of the test above: run with KD_HOTKEY_CHILD set in the installation.
TEST(HotKeyChild, FindsCtrlF5) {
    // In an ordinary run no store has been prepared for this test, so it skips itself. The
    // parent's filter selects it by name.
    if (!getenv("KD_HOTKEY_CHILD")) GTEST_SKIP() << "run by TheKeyPressFindsWhatTheEditorSaved";
    char szPress[32];
    ASSERT_TRUE(BuildHotKeyText(VK_F5, false, true, false, szPress, sizeof szPress));
    BYTE ab[kWindowStateBytes] = {};
    EXPECT_EQ(1, HasHotKeyAction(ab, 0, szPress));
    EXPECT_EQ(1, HotKeyCommandWord(reinterpret_cast<tdWindowStateRec*>(ab), 20));
}

// Sets values in one record, finishes it, and follows it through the store and back to the values
// an editor would show. It also covers the price commands that share a slot: 62 is kept as 1 in
// word 73 and 63 as 2.
TEST_F(HotKeyStore, ValuesByCommandNumber) {
    tdWindowStateRec r;
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 63, "1.25");
    // Nineteen digits for a field that keeps 15, so the cut shows.
    SetHotKeyCommand(&r, 1, "1234567890123456789");
    SetHotKeyCommand(&r, 9, "nite");
    SetHotKeyCommand(&r, 10, "");
    // Set after command 10 on purpose: the finished record must hold LMT even though MKT was the
    // last order type given.
    SetHotKeyCommand(&r, 2, "MKT");
    SetHotKeyCommand(&r, 66, "Yes");
    SetHotKeyCommand(&r, 33, "200");
    // The sub-route and the label keep 19 characters each. Here the cut falls just after a blank,
    // so the expected sub-route ends in one.
    SetHotKeySubRoute(&r, "a sub-route longer than twenty");
    SetHotKeyButtonLabel(&r, "a label longer than twenty", RGB(1, 2, 3), RGB(4, 5, 6));
    FinishHotKeyDefinition(&r);
    EXPECT_EQ(2, HotKeyCommandWord(&r, 73)) << "Set Price to Ask folds into slot 73";
    EXPECT_EQ(0, HotKeyCommandWord(&r, 63));
    EXPECT_FLOAT_EQ(1.25f, r.HotKey.fPrice);
    EXPECT_STREQ("123456789012345", r.HotKey.szShares) << "texts are cut to their field";
    EXPECT_STREQ("NITE", r.HotKey.szMmid);
    EXPECT_EQ(1, r.HotKey.nMmidPref);
    EXPECT_EQ(1, r.HotKey.nBidOffer);
    EXPECT_STREQ("LMT", r.HotKey.szOrderType) << "Bid/Offer needs a limit type";
    EXPECT_EQ(2, HotKeyCommandWord(&r, 67)) << "66's Yes goes into slot 67";
    EXPECT_EQ(1, r.HotKey.nTierSize) << "no Tier Size still stores 1";
    EXPECT_STREQ("1", r.HotKey.szTierSize);
    EXPECT_STREQ("a sub-route longer ", r.HotKey.szSubRoute);
    EXPECT_STREQ("a label longer than", r.HotKey.szLabel);
    EXPECT_EQ(RGB(1, 2, 3), r.HotKey.uFaceColour);
    ASSERT_EQ(kWindowStateBytes, SaveWindowState(&r, 0, "SFT+F2"));
    tdWindowStateRec back;
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&back, 0, "SFT+F2"));
    // Compares all bytes, which works because the record was cleared first: bytes that no field
    // covers are zero instead of random.
    EXPECT_EQ(0, memcmp(&r, &back, sizeof r));
    EXPECT_EQ(1, back.HotKey.nTierSize);
    EXPECT_STREQ("1", back.HotKey.szTierSize);
    // The stored form keeps the folded slot, so a reader has to unfold before it asks for command
    // 62 or 63.
    UnfoldHotKeyPriceSlots(&back);
    EXPECT_EQ(1, HotKeyCommandWord(&back, 63)) << "read back it is Set Price to Ask again";
    EXPECT_EQ(0, HotKeyCommandWord(&back, 73));
    char sz[32];
    // The price was stored as a number, so its text is made anew from 1.25; a call returns false
    // when the record has no value for the command.
    EXPECT_TRUE(GetHotKeyCommandValue(&back, 63, sz, sizeof sz));
    EXPECT_STREQ("1.25", sz);
    EXPECT_TRUE(GetHotKeyCommandValue(&back, 33, sz, sizeof sz));
    EXPECT_STREQ("200", sz);
    EXPECT_FALSE(GetHotKeyCommandValue(&back, 31, sz, sizeof sz)) << "no bump value";
    EXPECT_FALSE(GetHotKeyCommandValue(&back, 20, sz, sizeof sz));

    // The other half of the pair: 62 folds to 1 in word 73 and comes back as command 62. A Tier
    // Size that is given, 25, replaces the 1 stored by default, in the number and in the text.
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 48, "25");
    SetHotKeyCommand(&r, 62, "0");
    FinishHotKeyDefinition(&r);
    EXPECT_EQ(25, r.HotKey.nTierSize);
    EXPECT_STREQ("25", r.HotKey.szTierSize);
    EXPECT_EQ(1, HotKeyCommandWord(&r, 73));
    UnfoldHotKeyPriceSlots(&r);
    EXPECT_EQ(1, HotKeyCommandWord(&r, 62));
    EXPECT_FALSE(Marker());
}

// A record's byte as the store file of a folder holds it, read past the program's own access;
// -1 without the record.
int StoredByte(const std::string& folder, const char* pszKey, int nAt) {
    VfmFile* f = VfmOpen((folder + "\\oentry.ctl").c_str());
    if (!f) return -1;
    int n = -1;
    // The EXISTS mode is asked first and the record is opened for reading only if it is there.
    VfmRecord* r = VfmOpenRecord(f, pszKey, VFM_OPEN_EXISTS) != VFM_NO_RECORD ? VfmOpenRecord(f, pszKey, VFM_OPEN_READ)
                                                                               : VFM_NO_RECORD;
    if (r != VFM_NO_RECORD) {
        tdWindowStateRec rec;
        // A short read leaves n at -1, so part of a record cannot pass for a match. nAt must be
        // below kWindowStateBytes.
        if (VfmRead(r, &rec, kWindowStateBytes) == kWindowStateBytes) n = rec.abByte[nAt];
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return n;
}

// SaveWindowStateSoon puts off the write. The test shows three ways it gets done: another access
// of the store, the idle time of the message loop and an explicit flush. Byte 200 numbers the
// versions, so the value in the file tells which save arrived.
TEST_F(HotKeyStore, ASaveMadeSoonIsInTheStoreWhenIdleBeforeAnyAccessAndInItsOwnFolder) {
    tdWindowStateRec r;
    memset(&r, 0, sizeof r);
    r.abByte[200] = 7;
    SaveWindowStateSoon(&r, 0, "IBM");
    // The size word is filled in the caller's record at once, not at the time of the write.
    EXPECT_EQ(kWindowStateBytes, r.HotKey.wSize);
    EXPECT_EQ(-1, StoredByte(dir.Path(), "IBM0", 200)) << "not yet written";
    // Another access of the store writes it first.
    tdWindowStateRec back;
    memset(&back, 0, sizeof back);
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&back, 0, "IBM"));
    EXPECT_EQ(7, back.abByte[200]);
    EXPECT_EQ(7, StoredByte(dir.Path(), "IBM0", 200));
    // Two saves of one key while busy: the later is written, once the waiting messages are done.
    r.abByte[200] = 8;
    SaveWindowStateSoon(&r, 0, "IBM");
    r.abByte[200] = 9;
    SaveWindowStateSoon(&r, 0, "IBM");
    // StoredByte goes round the program's store access and so does not set off the pending write;
    // the file still has version 7.
    EXPECT_EQ(7, StoredByte(dir.Path(), "IBM0", 200));
    DWORD dwEnd = GetTickCount() + 10000;
    while (StoredByte(dir.Path(), "IBM0", 200) != 9 && GetTickCount() < dwEnd) {
        // Waits up to 100 ms for a message and then handles what is queued, which gives the
        // program its idle time. The loop gives up after ten seconds, and the check below it then
        // fails.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        kdtest::PumpPending();
    }
    EXPECT_EQ(9, StoredByte(dir.Path(), "IBM0", 200));
    // A save asked for in one folder goes to that folder's store, whatever folder is current then.
    kdtest::InstallDir other;
    r.abByte[200] = 5;
    // Set by name, so that the test does not depend on which folder is current after the second
    // InstallDir is made.
    SetCurrentDirectoryA(dir.Path().c_str());
    SaveWindowStateSoon(&r, 0, "MSFT");
    SetCurrentDirectoryA(other.Path().c_str());
    FlushWindowStateSaves();
    EXPECT_EQ(5, StoredByte(dir.Path(), "MSFT0", 200));
    EXPECT_EQ(-1, StoredByte(other.Path(), "MSFT0", 200));
    char szNow[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof szNow, szNow);
    EXPECT_STRCASEEQ(other.Path().c_str(), szNow) << "the current folder is left as it was";
    // Windows does not remove a folder that is some process's current one, and other goes away at
    // the end of this body.
    SetCurrentDirectoryA(dir.Path().c_str());
}

// A record whose length is not kWindowStateBytes counts as damage to the store. Loading it returns
// 0, leaves the caller's buffer alone and deletes the .ctl files of the folder, whatever their
// names; other files stay.
TEST_F(HotKeyStore, ARecordOfAnotherSizeDeletesTheControlFiles) {
    Define("CTL-F1", 0, 1, "100");
    {
        VfmFile* f = VfmOpen("oentry.ctl");
        ASSERT_NE(nullptr, f);
        // Written with the store's own functions, because SaveWindowState cannot produce a wrong
        // length. The final 0 is the set number, so this is the record that loading "CTL-F2" from
        // set 0 finds.
        VfmRecord* r = VfmOpenRecord(f, "CTL-F20", VFM_OPEN_CREATE);
        ASSERT_NE(VFM_NO_RECORD, r);
        tdWindowStateRec bad;
        memset(&bad, 0, sizeof bad);
        bad.HotKey.wSize = 1400;
        ASSERT_EQ(1400, VfmWrite(r, &bad, 1400));
        VfmCloseRecord(r);
        VfmClose(f);
    }
    for (const char* p : {"charts.ctl", "Button.ctl", "other.ctl"}) ASSERT_TRUE(dir.Write(p, "x"));
    ASSERT_TRUE(dir.Write("keep.txt", "kept"));
    tdWindowStateRec r;
    // A fill pattern other than zero shows whether the failed load touched the buffer.
    memset(&r, 0x55, sizeof r);
    EXPECT_EQ(0, LoadWindowState(&r, 0, "CTL-F2"));
    EXPECT_EQ(0x55, r.abByte[100]) << "nothing is read";
    for (const char* p : {"oentry.ctl", "charts.ctl", "Button.ctl", "other.ctl", "crash.ctl"})
        EXPECT_FALSE(dir.Exists(p)) << p;
    EXPECT_EQ("kept", dir.Read("keep.txt"));
    BYTE ab[kWindowStateBytes];
    EXPECT_EQ(0, HasHotKeyAction(ab, 0, "CTL-F1")) << "the other keys went with the store";
}

TEST_F(HotKeyStore, TheAlgorithmResetWritesTheKeysSection) {
    // The section exists beforehand with values that differ from the reset ones and with one key
    // the reset does not know, which must survive.
    ASSERT_TRUE(dir.Write("HKVASK.ini", "[CTL-F5]\nSTRATEGY=4\nSTRATEGY NAME=Fast\nOTHER=kept\n"));
    Editor(HK_CTRL, "F5", "Global");
    // The second argument is part of the file name, "HK" + "VASK" + ".ini", and the editor's key
    // text "CTL-F5" names the section.
    SaveHotKeyAlgo(hEditor, "VASK");
    std::string file = dir.File("HKVASK.ini");
    auto Value = [&](const char* k) {
        char sz[64];
        // The default text separates a key that is missing from one that is present but empty, as
        // STRATEGY NAME is after the reset. The full path matters: Windows looks for a bare ini
        // name in its own directory.
        GetPrivateProfileStringA("CTL-F5", k, "<absent>", sz, sizeof sz, file.c_str());
        return std::string(sz);
    };
    struct { const char* k; const char* v; } want[] = {
        {"STRATEGY", "-1"}, {"STARTTIME", "0"}, {"ENDTIME", "0"}, {"ANONYMOUS", "0"}, {"PARTRATE", "0"},
        {"DURATION", "0"}, {"MODE", "1"}, {"STRATEGY NAME", ""}, {"OTHER", "kept"},
    };
    for (const auto& w : want) EXPECT_EQ(w.v, Value(w.k)) << w.k;
    Editor(HK_CTRL, nullptr, "Global");
    SaveHotKeyAlgo(hEditor, "XYZ");
    EXPECT_FALSE(dir.Exists("HKXYZ.ini")) << "no key name, nothing written";
}

TEST_F(HotKeyStore, KeyTablesAndAMissingTable) {
    // Blanks and tabs at the end of a line are dropped, and so are empty and all-blank lines.
    // LONGKEYNAME is cut to the 8 characters asked for, which leaves three names of five lines.
    ASSERT_TRUE(dir.Write("keys.tab", "F1  \r\n\r\n   \r\nLONGKEYNAME\r\nUARROW\t\r\n"));
    std::vector<std::string> names;
    ASSERT_TRUE(ReadHotKeyTable("keys.tab", 8, &names));
    EXPECT_EQ((std::vector<std::string>{"F1", "LONGKEYN", "UARROW"}), names);
    Editor(HK_KEYS, nullptr, "Global");
    LoadHotKeyNames(hEditor, "keys.tab");
    EXPECT_EQ(3, SendDlgItemMessageA(hEditor, IDC_HOTKEY_NAME, LB_GETCOUNT, 0, 0));
    // The name "button" gives the numbers 1 to 16, with no such file written by this test. They
    // replace the three names loaded before.
    LoadHotKeyNames(hEditor, "button");
    ASSERT_EQ(16, SendDlgItemMessageA(hEditor, IDC_HOTKEY_NAME, LB_GETCOUNT, 0, 0));
    char sz[8];
    SendDlgItemMessageA(hEditor, IDC_HOTKEY_NAME, LB_GETTEXT, 15, reinterpret_cast<LPARAM>(sz));
    EXPECT_STREQ("16", sz);
    kdtest::ModalScript s;
    // The script must be in place before LoadHotKeyNames is called, because that call does not
    // return until the message box is closed. The step reports false while the box is not yet
    // visible, and posts IDOK so that it can return before the box goes away.
    s.Add([&s] {
        HWND h = kdtest::FindThreadWindow(nullptr, "System Message");
        if (!h || !IsWindowVisible(h)) return false;
        s.Notes.push_back(kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE1)));
        s.Notes.push_back(kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE2)));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    LoadHotKeyNames(hEditor, "shift.tab");
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ((std::vector<std::string>{"Error Opening Key File [shift.tab]!", "Hot Key Command File Not Available."}),
              s.Notes);
    // The 16 button numbers are gone: a failed load leaves an empty list, not the old names.
    EXPECT_EQ(0, SendDlgItemMessageA(hEditor, IDC_HOTKEY_NAME, LB_GETCOUNT, 0, 0));
    std::string log = dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, log.find("Error Opening Key File [shift.tab]!"));
    EXPECT_NE(std::string::npos, log.find("Hot Key Command File Not Available."));
}

TEST_F(HotKeyStore, TheActiveKeysReport) {
    // The key tables decide which keys the report asks the store for. F1 and F2 are listed here
    // without a definition and must produce no line.
    ASSERT_TRUE(dir.Write("ctrl.tab", "F1\r\nF10 \r\n\r\nF2\r\n"));
    ASSERT_TRUE(dir.Write("ctrlalt.tab", "B\r\n"));
    ASSERT_TRUE(dir.Write("ctrlsft.tab", "A\r\n"));
    ASSERT_TRUE(dir.Write("keys.tab", "F5\r\nRARROW\r\n"));
    ASSERT_TRUE(dir.Write("shift.tab", "F12\r\n"));
    // FinishHotKeyDefinition changes the record passed in, so r is cleared before each new
    // definition; otherwise commands of the last one would carry over.
    auto Save = [](const char* key, tdWindowStateRec& r) {
        FinishHotKeyDefinition(&r);
        ASSERT_EQ(kWindowStateBytes, SaveWindowState(&r, 0, key)) << key;
    };
    tdWindowStateRec r;
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 1, "500");
    SetHotKeyCommand(&r, 5, "ARCA");
    SetHotKeyCommand(&r, 20, "");
    Save("CTL-F10", r);
    memset(&r, 0, sizeof r);
    // Set directly, slot 73 keeps its own meaning and is reported as "Last 12.50"; the folded 62
    // further down is reported as "Bid".
    SetHotKeyCommand(&r, 73, "12.5");
    SetHotKeyCommand(&r, 33, "100");
    Save("+ALTB", r);
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 62, "0");
    SetHotKeyCommand(&r, 31, "0.05");
    Save("+SFTA", r);
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 27, "");
    Save("+000F5Listed", r);
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 48, "3");
    Save("SFT+F12Options", r);
    memset(&r, 0, sizeof r);
    SetHotKeyButtonLabel(&r, "Buy 1K", RGB(0, 255, 0), 0);
    SetHotKeyCommand(&r, 76, "");
    Save("BUT+3", r);
    memset(&r, 0, sizeof r);
    SetHotKeyButtonLabel(&r, "Empty", 0, 0);
    Save("BUT+4", r);                 // a label and no command: left out
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 20, "");
    Save("CTL-F3", r);                // not in the key table: left out
    memset(&r, 0, sizeof r);
    SetHotKeyCommand(&r, 21, "");
    // Has a command but no label: it is reported, with the label left blank.
    Save("BUT+2Listed", r);

    ASSERT_TRUE(WriteHotKeyReport("temp.txt"));
    // Every application gets its heading, even OTC, which has no keys. Commands appear by rising
    // number, so the Volume Up of command 33 comes before the price in slot 73. In both groups
    // with buttons these follow the keys, and the key names are spelled out, "CTL+F10" for the
    // stored "CTL-F10".
    EXPECT_EQ("-----------Global HotKeys-----------\r\n"
              "CTL+F10,Number of Shares 500 ,Execution Route ARCA ,Buy Execution\r\n"
              "CTL+ALT+B,Volume Up 100 Shares ,Set Price:  Last 12.50 \r\n"
              "CTL+SFT+A,Price Up 0.05 ,Set Price:  Bid\r\n"
              "BUTTON+3, Label: Buy 1K,Multi-HotKey\r\n"
              "-----------Listed HotKeys-----------\r\n"
              "F5,Cancel All\r\n"
              "BUTTON+2, Label: ,Sell Execution\r\n"
              "-----------OTC HotKeys-----------\r\n"
              "-----------Options HotKeys-----------\r\n"
              "SHIFT+F12,Tier Size 3 \r\n",
              dir.Read("temp.txt"));
    EXPECT_FALSE(Marker());
}

} // namespace
