// The profile setup view ("KD Settings", view 14433) and its settings pages (view 10992) as real
// windows over a throw-away installation: the tabs and profile choice, save-as, switching,
// OK and Apply with their saves and default profile choice, and the profile lists.
#include "DefaultsFixture.h"

#include <functional>

#include "../../resources/profilesetup_ids.h"
#include "../../resources/tddialog_ids.h"
#include "defaults/ProfileSetup.h"
#include "defaults/TdDialog.h"
#include "defaults/TdFile.h"
#include "defaults/WindowPrefs.h"
#include "links/LoginAccount.h"
#include "support/ModalScript.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// The two arrays run in parallel: index i names one kind's file here and gives its type number in
// kSixTypes. Index 2 pairs "OPL_Profile.def" with type 3 and index 5 pairs "Pairs_Profile.def"
// with type 8, so a change of order or length in one needs the same change in the other.
const char* const kSixFiles[6] = {"LII_Profile.def", "OE_Profile.def", "OPL_Profile.def", "Batch_Profile.def",
                                  "Spindrel_Profile.def", "Pairs_Profile.def"};
// The type numbers have gaps (no 2, 5 or 7), so loops over the kinds walk this array instead of
// counting from 0 to 5. The same number is stored in each file's record as bWindowType.
const int kSixTypes[6] = {0, 1, 3, 4, 6, 8};

// Holds one ProfileManager whose view the tests drive from outside. ShowProfileSetup blocks until
// the view closes, so a test first queues its steps in a ModalScript and then calls Run; the steps
// execute inside that call and read the manager's state through m. Much of the rest of the state
// is global, which is why SetUp and TearDown both reset it.
struct ProfileSetup : ::testing::Test {
    kdtest::InstallDir dir;
    HWND hFrame = nullptr;
    ProfileManager m;
    int nOpeningBoxes = 0;
    // Field and view registration is needed once, before the first view of the suite is created;
    // nothing here is repeated for the single tests.
    static void SetUpTestSuite() {
        pvInitFields(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    // The order matters. The folder paths have to be set before ProfilesFolder and its two
    // siblings are used, the parent folder has to exist before its children because
    // CreateDirectoryA makes only one level, and the Level II defaults have to be on disk before
    // InitProfiles seeds the profile files from them.
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_bStressMode = true;  // boxes are logged, not shown
        dir.Write("TradeDefaults.def", tdtest::SmallDef());
        SetProfileFolders(dir.Path().c_str());
        CreateDirectoryA(ProfilesFolder, nullptr);
        CreateDirectoryA(DefaultProfileFolder, nullptr);
        CreateDirectoryA(StandardProfileFolder, nullptr);
        memset(Level2WindowBlock, 0, sizeof Level2WindowBlock);
        TradeDefaultsClear();
        // The clear comes first and would wipe these two values, so tag and version are put into
        // the global record afterwards and just before it is saved.
        Level2TradeDefaults.Flat.uTag = kTradeDefaultsTag;
        Level2TradeDefaults.Flat.nVersion = 10;
        SaveLevel2Defaults(&Level2TradeDefaults, nullptr);
        InitProfiles();
        hFrame = CreateWindowA("static", "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g_Host.hFrame = hFrame;
        // With both rights at zero the view offers four tabs. A test that wants the Spindrel or
        // Pairs tab has to grant the right before it calls Run.
        SpindrelRight = PairsRight = 0;
    }
    // The manager is freed while its frame window still exists, and the host structure, which
    // holds that window's handle, is reset last. The rights and the stress flag are process-wide,
    // so leaving them set would change the tabs and the message boxes of the next test.
    void TearDown() override {
        m.ProfileManagerFree();
        DestroyWindow(hFrame);
        g_bStressMode = false;
        SpindrelRight = PairsRight = 0;
        TradeDefaultsClear();
        g_Host = ToolkitHost();
    }
    // The path is joined without a separator, so ProfilesFolder must end in a backslash. A
    // profile's folder is its name behind a dot: P(".Mine\\LII_Profile.def") is the Level II file
    // of "Mine", while P("KDSettings.def") lies directly in the profiles folder.
    std::string P(const std::string& rel) { return std::string(ProfilesFolder) + rel; }
    std::string Read(const std::string& rel) { return kdtest::ReadWholeFile(P(rel)); }
    // True for a folder as well as for a file, since only the existence of attributes is tested.
    bool Exists(const std::string& rel) { return GetFileAttributesA(P(rel).c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string Log() { return dir.ReadEventLogs(); }
    // An absent file, section or key gives the same empty string as an empty value, because the
    // fallback passed to the call is "".
    std::string DefaultOf(const char* section) {
        char sz[32] = "";
        GetPrivateProfileStringA(section, "DEFAULT_PROFILE", "", sz, sizeof sz, P("KDSettings.def").c_str());
        return sz;
    }
    // A user profile with a file of every kind, each marked with the value.
    void Profile(const char* name, uint32_t mark, int skipType = -1) {
        // The folder has to be made first: SaveProfileFile does not create it and fails without
        // it.
        CreateDirectoryA(P(std::string(".") + name).c_str(), nullptr);
        for (int t : kSixTypes) {
            // The default of -1 equals none of the six type numbers, so all six files are written
            // unless a caller names a kind to leave out.
            if (t == skipType) continue;
            TradeDefaults r;
            r.Flat.nVersion = 10;
            r.Flat.n476 = mark;
            r.Flat.bWindowType = static_cast<uint8_t>(t);
            TdSetProfileName(&r, name);
            BYTE ab[kLevel2WindowBlockBytes] = {};
            // A fatal assertion in a helper returns from the helper only. The failure is recorded,
            // but the calling test goes on with an incomplete profile.
            ASSERT_TRUE(SaveProfileFile(name, t, &r, ab, nullptr));
        }
    }

    // The view, once up; then the page of the current tab.
    HWND View() { return m.ViewWindow() && IsWindowVisible(m.ViewWindow()) ? m.ViewWindow() : nullptr; }
    HWND Item(int id) { return GetDlgItem(m.ViewWindow(), id); }
    // Gives null when the rights leave the tab without a page, and also when the page exists but
    // its window has not been created yet.
    HWND PageItem(int tab, int id) {
        ProfileSettingsPage* p = m.PageOfTab(tab);
        return p && p->Window() ? GetDlgItem(p->Window(), id) : nullptr;
    }
    std::string Selected(HWND hCombo) { return ProfileComboSelection(hCombo, 64); }
    // CB_SETCURSEL sends no notification of its own, so CBN_SELCHANGE is added by hand. It is
    // posted, not sent: "<save as...>" leads to a modal name dialog, and a sent message would hold
    // the running step inside that dialog, so that the next step could not answer it. A text that
    // is not in the list gives CB_ERR, which clears the selection.
    void Choose(HWND hCombo, const char* text, HWND hNotify) {
        LRESULT n = SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
        PostMessageA(hNotify, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hCombo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    }
    // The click goes straight to the window as a command, whatever the state of the button, and is
    // handled only after the step has returned. Its effect therefore has to be checked in the
    // following step.
    void Press(HWND hWnd, int id) { PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // A step run once the view is up.
    std::function<bool()> OnView(std::function<void()> fn) {
        // The closure keeps its own copy of fn, as the argument is gone by the time the step runs.
        // Returning false means "not yet", so the step is tried again; true ends it, even if an
        // expectation inside fn failed.
        return [this, fn] {
            // The embedded trade defaults dialog reports the zeroed test records' values it
            // cannot show while the view opens; those boxes are noted and dismissed.
            HWND hBox = kdtest::FindThreadWindow(nullptr, "Invalid Entry in Trade Defaults");
            if (hBox && IsWindowVisible(hBox)) {
                ++nOpeningBoxes;
                PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                // One box is dismissed per attempt. Returning false here keeps fn from running
                // while a box still covers the view or another is about to follow.
                return false;
            }
            if (!View()) return false;
            // Messages posted by the step before, such as a button press or a list choice, are
            // handled here, so fn sees their result.
            kdtest::PumpPending();
            fn();
            return true;
        };
    }
    // The script must be filled before this call, because ShowProfileSetup does not return while
    // the view is open. The result tells how the view was closed: 1 after OK, 2 after Cancel. The
    // two script checks catch a view that closed too early or a step whose window never appeared.
    int Run(kdtest::ModalScript& s) {
        m.ProfileManagerInit(nullptr, 0, SUBPAGE_SETTINGS, nullptr, nullptr);
        int n = m.ShowProfileSetup();
        EXPECT_TRUE(s.Finished());
        EXPECT_FALSE(s.GaveUp());
        return n;
    }
};

// Answers the name dialog that a save-as opens. The name is captured by value because the caller's
// string may be a temporary, while s must outlive the step. IDOK is posted so that the step is
// over before the dialog acts on it.
std::function<bool()> TypeName(kdtest::ModalScript& s, const std::string& name) {
    return [&s, name] {
        HWND h = kdtest::FindThreadWindow(nullptr, "New Profile Name");
        if (!h || !IsWindowVisible(h)) return false;
        SetWindowTextA(kdtest::FindControl(h, 11100), name.c_str());
        s.Notes.push_back("typed " + name);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    };
}

TEST_F(ProfileSetup, TheFrameOpensLevelIIWithStandardOnEveryTabAndHotKeysHideTheProfile) {
    // Removed first, so that the text compared after Run can only have been written by this
    // opening of the view.
    DeleteFileA(P("KDSettings.def").c_str());
    kdtest::ModalScript s;
    s.Add(OnView([&] {
        kdtest::ShotIfAsked(View(), "kd-settings");
        EXPECT_EQ("KD Settings (Level II - Preference Settings)", kdtest::Text(View()));
        HWND hTabs = Item(IDC_PS_TABS);
        ASSERT_EQ(4, TabCtrl_GetItemCount(hTabs));
        const char* names[4] = {"Level II", "Option Page Link", "Order Entry", "Batch Order"};
        for (int i = 0; i < 4; ++i) {
            char sz[64] = "";
            TCITEMA it = {};
            it.mask = TCIF_TEXT;
            it.pszText = sz;
            it.cchTextMax = sizeof sz;
            // The message is named in its ANSI form to match TCITEMA, whichever character set the
            // build selects. The caption is then searched for the name, not compared, so it may
            // carry extra characters around it.
            SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
            EXPECT_NE(nullptr, strstr(sz, names[i])) << i << " " << sz;
        }
        EXPECT_EQ(0, TabCtrl_GetCurSel(hTabs));
        EXPECT_EQ(0, m.CurrentTab());
        EXPECT_EQ(4, m.PageCount());
        for (int i = 0; i < m.PageCount(); ++i) EXPECT_STREQ("<standard>", TdProfileName(&m.Page(i)->Record()->Td)) << i;
        EXPECT_EQ("<standard>", Selected(Item(IDC_PS_NAME_LIST)));
        EXPECT_TRUE(kdtest::Checked(Item(IDC_PS_SAVE_TO_PROFILE)));
        EXPECT_NE(CB_ERR, SendMessageA(Item(IDC_PS_NAME_LIST), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>("<save as...>")));
        EXPECT_EQ("Apply to all open Level II Windows", kdtest::Text(PageItem(0, IDC_PP_APPLY_ALL)));
        EXPECT_FALSE(kdtest::Visible(PageItem(0, IDC_PP_APPLY_CURRENT)));  // no window behind the tab
        EXPECT_FALSE(kdtest::Enabled(PageItem(0, IDC_PP_FUNDAMENTALS)));
        COLORREF text = 0, back = 0;
        vwGetFieldColors(vwGetView(m.PageOfTab(0)->Window()), IDC_PP_SETTINGS, &text, &back);
        EXPECT_EQ(RGB(0, 0, 210), back);
        EXPECT_EQ(RGB(255, 255, 255), text);
        Press(m.PageOfTab(0)->Window(), IDC_PP_HOTKEYS);
    }));
    s.Add(OnView([&] {
        EXPECT_EQ("KD Settings (Level II - Hot Keys)", kdtest::Text(View()));
        for (int id : {IDC_PS_NAME_LIST, IDC_PS_NAME_LABEL, IDC_PS_SAVE_TO_PROFILE}) EXPECT_FALSE(kdtest::Visible(Item(id))) << id;
        // Control 3 is the Apply button. The hot keys do not belong to a profile, so the profile
        // choice, the default choice and Apply all go away together; the next step checks that
        // returning to the settings brings them back.
        EXPECT_FALSE(kdtest::Enabled(Item(3)));
        for (int id : {IDC_PP_DEFAULT_LIST, IDC_PP_DEFAULT_LABEL, IDC_PP_APPLY_ALL})
            EXPECT_FALSE(kdtest::Visible(PageItem(0, id))) << id;
        Press(m.PageOfTab(0)->Window(), IDC_PP_SETTINGS);
    }));
    s.Add(OnView([&] {
        EXPECT_EQ("KD Settings (Level II - Preference Settings)", kdtest::Text(View()));
        for (int id : {IDC_PS_NAME_LIST, IDC_PS_NAME_LABEL, IDC_PS_SAVE_TO_PROFILE}) EXPECT_TRUE(kdtest::Visible(Item(id))) << id;
        EXPECT_TRUE(kdtest::Enabled(Item(3)));
        EXPECT_TRUE(kdtest::Visible(PageItem(0, IDC_PP_DEFAULT_LIST)));
        PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(2, Run(s));
    // The missing defaults file was written whole.
    std::string kd = Read("KDSettings.def");
    // The match has to start at position 0, so the file opens with an empty line, and "[Spindrel /
    // Spread Ticket]" must follow the Level II section directly. Both sections appear although
    // this view has no Spindrel or Pairs tab.
    EXPECT_EQ(0u, kd.find("\r\n[Level II]\r\nDEFAULT_PROFILE=<standard>\r\n\r\n[Spindrel / Spread Ticket]\r\n"));
    EXPECT_NE(std::string::npos, kd.find("[Pairs]\r\nDEFAULT_PROFILE=<standard>\r\n"));
}

// The rights come from the login account's flag word: bit 26 the Spindrel tab, bit 31 the Pairs
// tab. Whatever the view shows, a save-as writes a file of every kind.
TEST_F(ProfileSetup, TheFlagWordsRightsChooseTheTabsAndSaveAsWritesSixFiles) {
    // Each right adds one tab to the basic four: no bits give 4, either bit alone gives 5, both
    // give 6. The names differ from case to case, so a later save-as never meets the folder of an
    // earlier one and no overwrite question interrupts the script.
    const struct {
        unsigned uFlags;
        int nTabs;
        const char* pszName;
    } kCases[] = {{0, 4, "None"}, {1u << 26, 5, "Spin"}, {1u << 31, 5, "Pairs"}, {(1u << 26) | (1u << 31), 6, "Both"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // The rights have to be in place before Run, as the tabs are chosen when the view is
        // built.
        SetLoginAccountRights(c.uFlags);
        kdtest::ModalScript s;
        s.Add(OnView([&] {
            EXPECT_EQ(c.nTabs, TabCtrl_GetItemCount(Item(IDC_PS_TABS)));
            EXPECT_EQ(c.nTabs, m.PageCount());
            EXPECT_EQ((c.uFlags & (1u << 26)) != 0, m.PageOfTab(1) != nullptr);
            // PageOfTab takes the fixed tab number, while Page takes a position. With bit 31 alone
            // there are five pages at positions 0 to 4, yet the Pairs page is still found under
            // tab 5 and tab 1 has none.
            EXPECT_EQ((c.uFlags & (1u << 31)) != 0, m.PageOfTab(5) != nullptr);
            Choose(Item(IDC_PS_NAME_LIST), "<save as...>", View());
        }));
        s.Add(TypeName(s, c.pszName));
        s.Add(OnView([&] {
            EXPECT_STREQ(c.pszName, m.ProfileName());
            PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(2, Run(s));
        // The same manager is opened again in the next round, so its pages are released first.
        // TearDown calls this once more after the last round.
        m.ProfileManagerFree();
        for (int i = 0; i < 6; ++i) {
            TradeDefaults r;
            BYTE ab[kLevel2WindowBlockBytes];
            ASSERT_TRUE(LoadProfileFile(c.pszName, kSixTypes[i], &r, ab, nullptr)) << kSixFiles[i];
            EXPECT_STREQ(c.pszName, TdProfileName(&r)) << kSixFiles[i];
        }
    }
}

TEST_F(ProfileSetup, SaveAsWritesSixFilesWithoutTheRightsAndTheListShowsItOnReopening) {
    kdtest::ModalScript s;
    s.Add(OnView([&] { Choose(Item(IDC_PS_NAME_LIST), "<save as...>", View()); }));
    s.Add(TypeName(s, "Mine"));
    s.Add(OnView([&] {
        EXPECT_EQ("Mine", Selected(Item(IDC_PS_NAME_LIST)));
        EXPECT_STREQ("Mine", m.ProfileName());
        EXPECT_NE(CB_ERR, SendMessageA(PageItem(0, IDC_PP_DEFAULT_LIST), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>("Mine")));
        PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(2, Run(s));
    for (int i = 0; i < 6; ++i) {
        TradeDefaults r;
        BYTE ab[kLevel2WindowBlockBytes];
        ASSERT_TRUE(LoadProfileFile("Mine", kSixTypes[i], &r, ab, nullptr)) << kSixFiles[i];
        EXPECT_STREQ("Mine", TdProfileName(&r)) << kSixFiles[i];
        // Each file must carry its own kind's number. A save-as that wrote one page's record six
        // times would pass the name check above but fail here.
        EXPECT_EQ(kSixTypes[i], r.Flat.bWindowType) << kSixFiles[i];
    }
    // Frees the manager so that the second opening has to build its list anew, from the folder the
    // save-as left on disk.
    m.ProfileManagerFree();
    kdtest::ModalScript again;
    again.Add(OnView([&] {
        EXPECT_NE(CB_ERR, SendMessageA(Item(IDC_PS_NAME_LIST), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>("Mine")));
        PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(2, Run(again));
}

TEST_F(ProfileSetup, OkWithSaveToProfileClearedStoresLocalAndSavesNoProfile) {
    std::string before = Read(".Standard\\LII_Profile.def");
    kdtest::ModalScript s;
    s.Add(OnView([&] {
        // CheckDlgButton changes the mark without sending a click, so the view learns of it only
        // when Apply reads the box.
        CheckDlgButton(View(), IDC_PS_SAVE_TO_PROFILE, BST_UNCHECKED);
        PostMessageA(View(), WM_COMMAND, 3, 0);   // Apply
    }));
    s.Add(OnView([&] {
        EXPECT_STREQ("<local>", m.ProfileName());
        EXPECT_EQ("", Selected(Item(IDC_PS_NAME_LIST)));
        // Checking "Save to Profile" over "<local>" is undone at once.
        CheckDlgButton(View(), IDC_PS_SAVE_TO_PROFILE, BST_CHECKED);
        // Sent, not posted, so the handler has finished and the mark can be checked in the next
        // statement. "<local>" has no folder to save to, which is why the box cannot stay checked.
        SendMessageA(View(), WM_COMMAND, MAKEWPARAM(IDC_PS_SAVE_TO_PROFILE, BN_CLICKED), 0);
        EXPECT_FALSE(kdtest::Checked(Item(IDC_PS_SAVE_TO_PROFILE)));
        PostMessageA(View(), WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(1, Run(s));
    EXPECT_STREQ("<local>", m.ProfileName());
    EXPECT_EQ(before, Read(".Standard\\LII_Profile.def"));
}

TEST_F(ProfileSetup, ANewDefaultProfileIsCopiedIntoDefaultAndKdSettings) {
    Profile("Alpha", 77);
    kdtest::ModalScript s;
    s.Add(OnView([&] { Press(m.PageOfTab(0)->Window(), IDC_PP_SETTINGS); }));
    s.Add(OnView([&] {
        EXPECT_EQ("KD Settings (Level II - Preference Settings)", kdtest::Text(View()));
        HWND hList = PageItem(0, IDC_PP_DEFAULT_LIST);
        // No change notification is sent for this list, unlike in Choose. The page's selection is
        // read when Apply runs.
        SendMessageA(hList, CB_SETCURSEL,
                     static_cast<WPARAM>(SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>("Alpha"))), 0);
        // Apply leaves the view open, so the next step can compare the files and the page's own
        // record of the default before anything is closed.
        PostMessageA(View(), WM_COMMAND, 3, 0);
    }));
    s.Add(OnView([&] {
        EXPECT_EQ(Read(".Alpha\\LII_Profile.def"), Read(".Default\\LII_Profile.def"));
        EXPECT_EQ("Alpha", DefaultOf("Level II"));
        EXPECT_EQ("<standard>", DefaultOf("Order Entry"));   // only the tab whose choice changed
        EXPECT_STREQ("Alpha", m.PageOfTab(0)->DefaultProfile());
        PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(2, Run(s));
}

TEST_F(ProfileSetup, AFailedCopyOrSaveShowsFailedToSaveKeepsTheViewAndChangesNoDefault) {
    CreateDirectoryA(P(".Gone").c_str(), nullptr);   // listed, but holds no file to copy
    Profile("Ro", 12);
    std::string defaultFile = Read(".Default\\LII_Profile.def");
    kdtest::ModalScript s;
    s.Add(OnView([&] { Press(m.PageOfTab(0)->Window(), IDC_PP_SETTINGS); }));
    s.Add(OnView([&] {
        HWND hList = PageItem(0, IDC_PP_DEFAULT_LIST);
        SendMessageA(hList, CB_SETCURSEL,
                     static_cast<WPARAM>(SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>("Gone"))), 0);
        // A successful OK would close the view and Run would return 1. The copy from the empty
        // folder fails, so the view stays and the next step can still find it.
        PostMessageA(View(), WM_COMMAND, IDOK, 0);
    }));
    s.Add(OnView([&] {
        // Still open; the choice was not recorded.
        EXPECT_NE(std::string::npos, Log().find("Message Box(Error):Failed to save profile"));
        EXPECT_EQ("<standard>", DefaultOf("Level II"));
        EXPECT_EQ(defaultFile, Read(".Default\\LII_Profile.def"));
        EXPECT_STRNE("Gone", m.PageOfTab(0)->DefaultProfile());
        // Now a profile whose file cannot be written.
        HWND hList = PageItem(0, IDC_PP_DEFAULT_LIST);
        SendMessageA(hList, CB_SETCURSEL,
                     static_cast<WPARAM>(SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>("Ro"))), 0);
        Choose(Item(IDC_PS_NAME_LIST), "Ro", View());
    }));
    s.Add(OnView([&] {
        EXPECT_STREQ("Ro", m.ProfileName());
        DeleteFileA(P(".Ro\\LII_Profile.def").c_str());
        // A folder that bears the file's name makes the file impossible to open for reading or
        // writing. This has to wait until the switch to "Ro" is complete, because the switch
        // itself reads all the files.
        CreateDirectoryA(P(".Ro\\LII_Profile.def").c_str(), nullptr);
        PostMessageA(View(), WM_COMMAND, IDOK, 0);
    }));
    s.Add(OnView([&] {
        std::string log = Log();
        // The log already holds the same box from the "Gone" attempt, so the search starts behind
        // the load error for "Ro". If that error is absent, the inner search gives npos, the outer
        // one then finds nothing either, and the check fails as it should.
        size_t at = log.find("Message Box(Error):Failed to save profile", log.find("Error:Failed to load Ro profile."));
        EXPECT_NE(std::string::npos, at);
        EXPECT_EQ("<standard>", DefaultOf("Level II"));
        EXPECT_EQ(defaultFile, Read(".Default\\LII_Profile.def"));
        PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(2, Run(s));
}

TEST_F(ProfileSetup, ASwitchToAProfileMissingOneKindsFileChangesNoPage) {
    Profile("Half", 55, PT_OPTION_PAGE_LINK);
    Profile("Full", 66);
    kdtest::ModalScript s;
    s.Add(OnView([&] { Choose(Item(IDC_PS_NAME_LIST), "Half", View()); }));
    s.Add(OnView([&] {
        EXPECT_EQ("<standard>", Selected(Item(IDC_PS_NAME_LIST)));
        EXPECT_STREQ("<standard>", m.ProfileName());
        for (int i = 0; i < m.PageCount(); ++i) {
            EXPECT_STREQ("<standard>", TdProfileName(&m.Page(i)->Record()->Td)) << i;
            // The switch is all or nothing. Five files of "Half" could be read, but the mark 55
            // must not have reached the pages they belong to.
            EXPECT_NE(55u, m.Page(i)->Record()->Td.Flat.n476) << i;
        }
        EXPECT_NE(std::string::npos, Log().find("Error: Failed to switch profiles"));
        Choose(Item(IDC_PS_NAME_LIST), "Full", View());
    }));
    s.Add(OnView([&] {
        EXPECT_STREQ("Full", m.ProfileName());
        EXPECT_EQ("Full", Selected(Item(IDC_PS_NAME_LIST)));
        for (int i = 0; i < m.PageCount(); ++i) {
            EXPECT_STREQ("Full", TdProfileName(&m.Page(i)->Record()->Td)) << i;
            EXPECT_EQ(66u, m.Page(i)->Record()->Td.Flat.n476) << i;
            // The profile's name and mark are the same on every page, so the window type is what
            // shows that each page got the file of its own kind.
            EXPECT_EQ(ProfileTabToType(m.Page(i)->TabIndex()), m.Page(i)->Record()->Td.Flat.bWindowType) << i;
        }
        PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(2, Run(s));
}

TEST_F(ProfileSetup, TheProfileListsSortByByteValueAndSkipSystemLongAndDottedFolders) {
    // Three of these folders are to be listed. "0123456789abcdef" has 16 characters, one more than
    // a name may have, and "a.b" contains a dot. ".DEFAULT" and ".standard" differ only in case
    // from the folders made in SetUp, so on Windows they name those same folders.
    for (const char* f : {".zeta", ".Alpha", ".1st", ".0123456789abcdef", ".a.b", ".DEFAULT", ".standard"})
        CreateDirectoryA(P(f).c_str(), nullptr);
    dir.Write("Profiles\\.afile", "not a folder");
    HMENU h = BuildProfileMenu(nullptr, "ALPHA", 0);
    ASSERT_NE(nullptr, h);
    // Byte order puts '1' (0x31) before '<' (0x3C), then 'A' (0x41), then 'z' (0x7A); between the
    // two bracketed entries 'e' comes before 't'. An order by language rules could place the
    // brackets elsewhere. Command ids follow the position, so "Alpha" at index 3 has id 20003.
    const char* want[5] = {"1st", "<setup...>", "<standard>", "Alpha", "zeta"};
    ASSERT_EQ(5, GetMenuItemCount(h));
    for (int i = 0; i < 5; ++i) {
        char sz[32] = "";
        GetMenuStringA(h, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ(want[i], sz) << i;
        EXPECT_EQ(static_cast<UINT>(20000 + i), GetMenuItemID(h, i));
        // The current profile was passed as "ALPHA", so the check mark on "Alpha" shows that the
        // names are compared without regard to case.
        EXPECT_EQ(i == 3, (GetMenuState(h, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0) << i;
        EXPECT_EQ(want[i], ProfileMenuMap[20000 + i]);
    }
    EXPECT_EQ(5u, ProfileMenuMap.size());
    DestroyMenu(h);
    HWND hCombo = CreateWindowA("combobox", "", WS_POPUP | CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    // A leftover entry, to show that filling the list empties it first. The count of four then
    // comes from the three valid folders and "<standard>".
    SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    FillProfileCombo(hCombo);
    EXPECT_EQ(4, SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(CB_ERR, SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("old")));
    EXPECT_NE(CB_ERR, SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("<standard>")));
    DestroyWindow(hCombo);
}

TEST_F(ProfileSetup, AnOpenBookTabIsUnsupported) {
    // No script is needed: the message goes to the log and the call returns by itself, with the
    // same 2 that Cancel gives.
    m.ProfileManagerInit(nullptr, 6, SUBPAGE_TRADE_DEFAULTS, nullptr, nullptr);
    EXPECT_EQ(2, m.ShowProfileSetup());
    EXPECT_NE(std::string::npos, Log().find("Message Box(Errror):Unsupported!"));
}

} // namespace

// File > Setup KD Settings opens here: the embedded trade defaults dialog inside the Level II page.
TEST_F(ProfileSetup, OpensOnTheTradeDefaultsSubPage) {
    kdtest::ModalScript s;
    s.Add(OnView([&] {
        EXPECT_EQ("KD Settings (Level II - Trade Defaults)", kdtest::Text(View()));
        PostMessageA(View(), WM_COMMAND, IDCANCEL, 0);
    }));
    // Run is not used because it opens on the settings sub-page. The script is already filled
    // here, since the next call blocks until its step has closed the view.
    m.ProfileManagerInit(nullptr, 0, SUBPAGE_TRADE_DEFAULTS, nullptr, nullptr);
    EXPECT_EQ(2, m.ShowProfileSetup());
    EXPECT_TRUE(s.Finished());
}
