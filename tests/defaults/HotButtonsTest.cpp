// Hot buttons' multi-key lists: "Button.ctl" in its stored form and its bad forms, a save that
// fails, and the real view 9270 driven from its own modal loop.
#include "DefaultsFixture.h"

#include "../../resources/resource_ids.h"
#include "../../resources/defaults_ids.h"
#include "defaults/HotButtons.h"
#include "support/ModalScript.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// Tests the hot button key lists at two levels. HotButtonFile fills the global HotButtons table,
// saves and loads it, and compares the bytes of the file with those of the table. MultiKeyView
// hands one button's record to ShowMultiHotKeySetup, which does not return until the view closes,
// so the tests first queue their steps and then make the call; the steps note what the view shows,
// and the notes and the record are checked afterwards.
struct HotButtonFile : ::testing::Test {
    kdtest::InstallDir dir;
    void SetUp() override { memset(&HotButtons, 0, sizeof HotButtons); }
    void TearDown() override {
        SetFileAttributesA(dir.File(kHotButtonFile).c_str(), FILE_ATTRIBUTE_NORMAL);
        memset(&HotButtons, 0, sizeof HotButtons);
    }
    static void Keys(tdHotButtonRec* r, std::initializer_list<const char*> keys) {
        // nKeys starts at zero and doubles as the write index, so a list must not hold more keys
        // than the record has slots. Zeroing also fixes the unused bytes, which the byte
        // comparisons include.
        memset(r, 0, sizeof *r);
        for (const char* k : keys) lstrcpynA(r->aszKey[r->nKeys++], k, kHotButtonKeyChars);
    }
    static std::string Raw(const tdHotButtonTable& t) { return std::string(reinterpret_cast<const char*>(&t), sizeof t); }
};

TEST_F(HotButtonFile, TheStoredFormIsTheTableWithLineFeedsDoubled) {
    // Ten keys make the count 0x0A, the line feed byte, so the very first byte of the table has to
    // be stored as 0D 0A.
    Keys(&HotButtons.aButton[0], {"CTL-F1", "CTL-F2", "CTL-F3", "CTL-F4", "CTL-F5", "CTL-F6", "CTL-F7", "CTL-F8",
                                  "CTL-F9", "+000F5"});
    Keys(&HotButtons.aButton[15], {"SFT+F2"});
    HotButtons.abFlags[0] = 0x1A;     // the byte that ends a text-mode read
    tdHotButtonTable saved = HotButtons;
    ASSERT_TRUE(SaveHotButtons());
    std::string raw = Raw(saved);
    // 16 records of 164 bytes (a 4-byte count and ten 16-character texts) and 4 flag bytes. The
    // count of button 0 is the one 0x0A among them, so the file has 2629.
    ASSERT_EQ(2628u, raw.size());
    std::string file = dir.Read(kHotButtonFile);
    EXPECT_EQ(tdtest::TextMode(raw), file);
    EXPECT_EQ(raw.size() + static_cast<size_t>(std::count(raw.begin(), raw.end(), '\n')), file.size());
    EXPECT_EQ(std::string("\r\n\0\0", 4), file.substr(0, 4)) << "a count of 10";
    EXPECT_EQ('\x1A', file[file.size() - 4]);
    EXPECT_FALSE(dir.Exists("Button.ctl.tmp"));
    memset(&HotButtons, 0, sizeof HotButtons);
    ASSERT_TRUE(LoadHotButtons());
    EXPECT_EQ(raw, Raw(HotButtons)) << "read back byte for byte, 0x1A and all";
    EXPECT_EQ(10u, HotButtons.aButton[0].nKeys);
}

TEST_F(HotButtonFile, BadFilesReadAsEmptyLists) {
    tdHotButtonTable t;
    memset(&t, 0, sizeof t);
    Keys(&t.aButton[0], {"CTL-F1"});
    Keys(&t.aButton[1], {"CTL-F2"});
    Keys(&t.aButton[2], {"CTL-F3", "CTL-F4"});
    t.aButton[1].nKeys = 11;
    // All 16 characters are filled, so reading the text would run on past its slot.
    memset(t.aButton[2].aszKey[1], 'K', kHotButtonKeyChars);   // a key text without its zero
    ASSERT_TRUE(dir.Write(kHotButtonFile, tdtest::TextMode(Raw(t))));
    // Bad records are emptied one by one and the load still succeeds: button 0 keeps its key, and
    // button 2 loses the good CTL-F3 along with the bad text.
    EXPECT_TRUE(LoadHotButtons());
    EXPECT_EQ(1u, HotButtons.aButton[0].nKeys);
    EXPECT_STREQ("CTL-F1", HotButtons.aButton[0].aszKey[0]);
    EXPECT_EQ(0u, HotButtons.aButton[1].nKeys) << "a count of 11";
    EXPECT_STREQ("", HotButtons.aButton[1].aszKey[0]);
    EXPECT_EQ(0u, HotButtons.aButton[2].nKeys) << "a key text without its zero";
    EXPECT_STREQ("", HotButtons.aButton[2].aszKey[0]);

    std::string whole = tdtest::TextMode(Raw(t));
    // 2000 of 2628 bytes: button 0 lies whole within them, yet nothing of it is kept, unlike a bad
    // record in a full file.
    ASSERT_TRUE(dir.Write(kHotButtonFile, whole.substr(0, 2000)));
    EXPECT_FALSE(LoadHotButtons());
    EXPECT_EQ(std::string(sizeof HotButtons, '\0'), Raw(HotButtons)) << "a short file gives an empty table";
    DeleteFileA(kHotButtonFile);
    // A count put in by hand shows that the load itself clears the table when the file is missing.
    HotButtons.aButton[0].nKeys = 1;
    EXPECT_FALSE(LoadHotButtons());
    EXPECT_EQ(0u, HotButtons.aButton[0].nKeys) << "no file gives an empty table";
}

TEST_F(HotButtonFile, ASaveIntoAReadOnlyFileKeepsTheOldFile) {
    ASSERT_TRUE(dir.Write(kHotButtonFile, "old content"));
    SetFileAttributesA(dir.File(kHotButtonFile).c_str(), FILE_ATTRIBUTE_READONLY);
    Keys(&HotButtons.aButton[0], {"CTL-F1"});
    EXPECT_FALSE(SaveHotButtons());
    EXPECT_EQ("old content", dir.Read(kHotButtonFile));
    EXPECT_FALSE(dir.Exists("Button.ctl.tmp"));
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("Button.ctl could not be written"));
}

// View 9270 over a record, driven by steps in its own modal loop.
struct MultiKeyView : ::testing::Test {
    kdtest::InstallDir dir;
    HWND hOwner = nullptr;
    kdtest::ModalScript s;
    tdHotButtonRec rec;
    static void SetUpTestSuite() {
        pvInitFields(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        dir.Write("ctrl.tab", "F1\r\nF10\r\nf10\r\nA\r\n");
        dir.Write("ctrlalt.tab", "B\r\n");
        dir.Write("ctrlsft.tab", "C\r\n");
        dir.Write("keys.tab", "F5\r\nF6\r\nF7\r\nF8\r\nF9\r\nRARROW\r\n");
        // F3 is followed by blanks in the file; Add compares whole names, so it finds F3 just when
        // the view has trimmed them.
        dir.Write("shift.tab", "F2\r\nF3  \r\n");
        memset(&rec, 0, sizeof rec);
        hOwner = CreateWindowA("static", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        DestroyWindow(hOwner);
        g_Host = ToolkitHost();
    }
    // The comparison stops after 29 characters because the caption goes on with the button number.
    // The thread check keeps out a view of the same name from another process.
    static HWND View() {
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char sz[80] = "";
            GetWindowTextA(w, sz, sizeof sz);
            if (strncmp(sz, "Hot Button Multi-HotKey Setup", 29) == 0 && IsWindowVisible(w) &&
                GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
                return w;
        }
        return nullptr;
    }
    static std::vector<std::string> Listed(HWND h) {
        std::vector<std::string> out;
        HWND hList = GetDlgItem(h, IDC_MHK_LIST);
        int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[64] = "";
            SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
            out.push_back(sz);
        }
        return out;
    }
    // Chooses a name in a key list (exact, by case) and presses Add.
    void Add(int nList, const char* pszName) {
        // The step keeps the pointer, not a copy, so the name must outlive the modal loop; the
        // tests pass literals. It returns false as long as no view is up.
        s.Add([nList, pszName] {
            HWND h = View();
            if (!h) return false;
            HWND hCombo = GetDlgItem(h, nList);
            int n = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char sz[32] = "";
                SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
                // strcmp tells F10 from f10; the combo box's own exact search ignores case.
                if (strcmp(sz, pszName) == 0) SendMessageA(hCombo, CB_SETCURSEL, i, 0);
            }
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(nList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
            HWND hAdd = GetDlgItem(h, IDC_MHK_ADD);
            // Posted, because Add can open the error box: a sent message would hold this step
            // until the box is closed, and the step that closes it comes later.
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_MHK_ADD, BN_CLICKED), reinterpret_cast<LPARAM>(hAdd));
            return true;
        });
    }
    // Selects the entry with the text and presses Remove.
    void Remove(const char* pszShown) {
        s.Add([pszShown] {
            HWND h = View();
            if (!h) return false;
            HWND hList = GetDlgItem(h, IDC_MHK_LIST);
            SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                              reinterpret_cast<LPARAM>(pszShown))), 0);
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_MHK_REMOVE, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_MHK_REMOVE)));
            return true;
        });
    }
    // Notes the caption and the list.
    void Note() {
        // A note step adds two entries, the caption and then the list joined by bars, so the tests
        // find a list one place after its caption.
        s.Add([this] {
            HWND h = View();
            if (!h) return false;
            char sz[80] = "";
            GetWindowTextA(h, sz, sizeof sz);
            s.Notes.push_back(sz);
            std::string all;
            for (const std::string& e : Listed(h)) all += e + "|";
            s.Notes.push_back(all);
            return true;
        });
    }
    void End(int nId) {
        s.Add([nId] {
            HWND h = View();
            if (!h) return false;
            kdtest::ShotIfAsked(h, "multi-hotkey-setup");
            PostMessageA(h, WM_COMMAND, nId, 0);
            return true;
        });
    }
    void AnswerError() {
        s.Add([this] {
            HWND box = FindWindowA("#32770", "Multi-HotKey Error");
            if (!box || !IsWindowVisible(box)) return false;
            s.Notes.push_back(kdtest::MessageBoxText(box));
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        });
    }
};

TEST_F(MultiKeyView, OpensWithTheButtonsKeysInDisplayForm) {
    // Stored and shown forms differ: CTL- is shown as CTRL+, +SFT as CTRL+SHFT+, +ALT as
    // CTRL+ALT+, SFT+ as SHFT+, and +000 disappears.
    lstrcpynA(rec.aszKey[0], "CTL-F1", 16);
    lstrcpynA(rec.aszKey[1], "+SFTC", 16);
    lstrcpynA(rec.aszKey[2], "+ALTB", 16);
    lstrcpynA(rec.aszKey[3], "SFT+F2", 16);
    lstrcpynA(rec.aszKey[4], "+000F5", 16);
    rec.nKeys = 5;
    tdHotButtonRec before = rec;
    Note();
    // A change before Cancel, so that an unchanged record proves it was thrown away.
    Add(IDC_MHK_KEYS, "F6");
    End(IDCANCEL);
    EXPECT_EQ(2, ShowMultiHotKeySetup(hOwner, 3, &rec));
    EXPECT_TRUE(s.Finished());
    ASSERT_EQ(2u, s.Notes.size());
    EXPECT_EQ("Hot Button Multi-HotKey Setup - Button #3", s.Notes[0]);
    EXPECT_EQ("CTRL+ALT+B|CTRL+F1|CTRL+SHFT+C|F5|SHFT+F2|", s.Notes[1]) << "sorted by display text";
    EXPECT_EQ(0, memcmp(&before, &rec, sizeof rec)) << "Cancel keeps the record";
    // No step is left to close a view, so a null record has to return by itself.
    EXPECT_EQ(0, ShowMultiHotKeySetup(hOwner, 3, nullptr));
}

TEST_F(MultiKeyView, TenKeysAtMostAFreedSlotIsReusedAndOkLeavesNoGap) {
    // Slots counted from 0: CTRL+F10 takes 0, CTRL+ALT+B 1, CTRL+SHFT+C 2, F5 to F9 take 3 to 7,
    // SHFT+F2 8 and RARROW 9. The adds of F1 and f10 take none, so the list is exactly full at the
    // first note.
    Add(IDC_MHK_CTRL, "F10");
    Add(IDC_MHK_CTRL, "F1");       // begins CTRL+F10: taken as present
    Add(IDC_MHK_CTRL, "f10");      // the same key in other letter case
    Add(IDC_MHK_CTRL_ALT, "B");
    Add(IDC_MHK_CTRL_SHIFT, "C");
    for (const char* k : {"F5", "F6", "F7", "F8", "F9"}) Add(IDC_MHK_KEYS, k);
    Add(IDC_MHK_SHIFT, "F2");
    Add(IDC_MHK_KEYS, "RARROW");
    Note();
    Add(IDC_MHK_SHIFT, "F3");      // the eleventh
    AnswerError();
    Remove("F6");
    Add(IDC_MHK_SHIFT, "F3");      // takes slot 7, the one F6 left
    Remove("CTRL+ALT+B");
    Note();
    End(IDOK);
    EXPECT_EQ(1, ShowMultiHotKeySetup(hOwner, 1, &rec));
    EXPECT_TRUE(s.Finished());
    ASSERT_EQ(5u, s.Notes.size());
    EXPECT_EQ("CTRL+ALT+B|CTRL+F10|CTRL+SHFT+C|F5|F6|F7|F8|F9|RARROW|SHFT+F2|", s.Notes[1]);
    EXPECT_EQ("Can't have more than 10(ten) keys assigned to a Button!", s.Notes[2]);
    EXPECT_EQ("CTRL+F10|CTRL+SHFT+C|F5|F7|F8|F9|RARROW|SHFT+F2|SHFT+F3|", s.Notes[4]);
    EXPECT_EQ(9u, rec.nKeys);
    std::vector<std::string> keys;
    // All ten slots are read, past nKeys, to see the last one empty. SHFT+F3 took F6's slot 4,
    // counted from 0; dropping CTRL+ALT+B from slot 1 moved the later keys down, so it ends at 3.
    for (int i = 0; i < kHotButtonKeys; ++i) keys.push_back(rec.aszKey[i]);
    EXPECT_EQ((std::vector<std::string>{"CTL-F10", "+SFTC", "+000F5", "SFT+F3", "+000F7", "+000F8", "+000F9",
                                        "SFT+F2", "+000RARROW", ""}),
              keys)
        << "slot order, the freed slot reused, no gap";
}

} // namespace
