// Profiles in a throw-away installation: seeding, the file format, the fall-back chain, names,
// the real name dialog (view 14437) and the default profile of a window kind.
#include "DefaultsFixture.h"

#include "defaults/TdFile.h"
#include "defaults/WindowPrefs.h"
#include "support/ModalScript.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"
#include "viewkit.h"

namespace {

const char* const kSixFiles[6] = {"LII_Profile.def", "OE_Profile.def", "OPL_Profile.def", "Batch_Profile.def",
                                  "Spindrel_Profile.def", "Pairs_Profile.def"};

// Works mostly on files: a test puts old or damaged files into the installation, calls the profile
// functions and compares bytes or log text. InitProfiles is deliberately left to the tests,
// because several of them must place their own files before the seeding runs.
struct Profiles : ::testing::Test {
    kdtest::InstallDir dir;
    HWND hOwner = nullptr;
    static void SetUpTestSuite() {
        pvInitFields(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_bStressMode = true;  // boxes are logged, not shown
        dir.Write("TradeDefaults.def", tdtest::SmallDef());
        SetProfileFolders(dir.Path().c_str());
        CreateDirectoryA(ProfilesFolder, nullptr);
        CreateDirectoryA(DefaultProfileFolder, nullptr);
        CreateDirectoryA(StandardProfileFolder, nullptr);
        memset(Level2WindowBlock, 0, sizeof Level2WindowBlock);
        // A mark in the otherwise zero global block. A profile whose block has 1 at byte 4 got its
        // block from here, which the seeding and fall-back tests rely on.
        Level2WindowBlock[4] = 1;
        TradeDefaultsClear();
        Level2TradeDefaults.Flat.uTag = kTradeDefaultsTag;
        Level2TradeDefaults.Flat.nVersion = 10;
        Level2TradeDefaults.Flat.n476 = 4242;  // a value no refresh touches
        SaveLevel2Defaults(&Level2TradeDefaults, nullptr);  // as the start-up leaves it
        // The owner for the name dialog and for MakeDefaultProfile, which fails when it is given
        // no window.
        hOwner = CreateWindowA("static", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        DestroyWindow(hOwner);
        g_bStressMode = false;
        TradeDefaultsClear();
        g_Host = ToolkitHost();
    }
    std::string P(const std::string& rel) { return std::string(ProfilesFolder) + rel; }
    std::string Read(const std::string& rel) { return kdtest::ReadWholeFile(P(rel)); }
    bool Exists(const std::string& rel) { return GetFileAttributesA(P(rel).c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string Log() { return dir.ReadEventLogs(); }
    // A user profile's folder, as the name dialog makes it.
    void Folder(const char* name) { CreateDirectoryA(P(std::string(".") + name).c_str(), nullptr); }
    // Profile files are written with each line feed stored as CR LF, so raw offsets shift with the
    // content. This drops a CR only when an LF follows: "a\r\nb" becomes the three bytes "a\nb",
    // while a lone CR is data and stays. Sizes and offsets in the tests refer to the result.
    static std::string Undo(const std::string& raw) {
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i)
            if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) out += raw[i];
        return out;
    }
    // The record a profile holds (type 0 unless given), read through the profile reader.
    bool Load(const char* name, TradeDefaults* r, BYTE* block = nullptr, tdDataFieldList* list = nullptr,
              int type = 0) {
        // Scratch space for callers that do not look at the block.
        BYTE ab[kLevel2WindowBlockBytes];
        return LoadProfileFile(name, type, r, block ? block : ab, list);
    }
};

TEST_F(Profiles, AFreshInstallationReceivesTwelveFilesWithEmptyLists) {
    InitProfiles();
    for (const char* f : kSixFiles) {
        EXPECT_TRUE(Exists(std::string(".Standard\\") + f)) << f;
        EXPECT_TRUE(Exists(std::string(".Default\\") + f)) << f;
    }
    std::string lii = Undo(Read(".Default\\LII_Profile.def"));
    TradeDefaults r;
    ASSERT_TRUE(LoadLevel2Defaults(&r, nullptr));
    size_t n = static_cast<size_t>(TradeDefaultsSize(&r));  // "lvliidef.def" with the definition's tables
    // The layout of a Level II file: the record with its tables (n bytes), the 1060-byte window
    // block, an 8-byte count and 360 bytes for three list entries of 120 each. The count is the
    // digit as text, padded with zero bytes, so the expected strings need explicit lengths.
    ASSERT_EQ(n + 1060 + 8 + 360, lii.size());
    EXPECT_EQ(std::string("0\0\0\0\0\0\0\0", 8), lii.substr(n + 1060, 8));
    EXPECT_EQ(std::string(360, '\0'), lii.substr(n + 1068));
    EXPECT_EQ(1, lii[n + 4]);  // the block is the global one
    EXPECT_EQ(std::string("<standard>"), lii.substr(592, 10));
    // A batch file is the record alone: no block and no list follow it.
    EXPECT_EQ(n, Undo(Read(".Standard\\Batch_Profile.def")).size());
    // Offset 504 holds the window type in the stored record, and 6 is the spread ticket's number.
    // The seeding therefore stamps each kind's number on a copy of the same source.
    EXPECT_EQ(6, static_cast<unsigned char>(Undo(Read(".Standard\\Spindrel_Profile.def"))[504]));
    // "<local>" counts as existing though it has no folder, in any letter case.
    EXPECT_TRUE(ProfileExists("<local>", 4));
    EXPECT_TRUE(ProfileExists("<LOCAL>", 2));
    ASSERT_TRUE(Load("<DEFAULT>", &r));
    EXPECT_EQ(4242u, r.Flat.n476);
}

TEST_F(Profiles, OnlyAMissingStandardFileKeepsTheTradersDefault) {
    InitProfiles();
    dir.Write("Profiles\\.Default\\OE_Profile.def", "trader's own");
    DeleteFileA(P(".Standard\\OE_Profile.def").c_str());
    // Changed between the two seedings: a rebuilt standard file shows 7, while one left over from
    // the first run would still show 4242.
    Level2TradeDefaults.Flat.n476 = 7;
    SaveLevel2Defaults(&Level2TradeDefaults, "lvliidef.def");
    InitProfiles();
    EXPECT_EQ("trader's own", Read(".Default\\OE_Profile.def"));
    TradeDefaults r;
    ASSERT_TRUE(Load("<standard>", &r, nullptr, nullptr, 1));
    EXPECT_EQ(7u, r.Flat.n476);
    // A missing ".Default\" file has ".Standard\" rewritten too.
    dir.Write("Profiles\\.Standard\\Pairs_Profile.def", "old standard");
    // The two cases are not symmetric. A missing standard file is replaced alone, but a missing
    // default file causes both to be written, so the "old standard" text is lost and the two files
    // end up equal.
    DeleteFileA(P(".Default\\Pairs_Profile.def").c_str());
    InitProfiles();
    EXPECT_NE("old standard", Read(".Standard\\Pairs_Profile.def"));
    EXPECT_EQ(Read(".Standard\\Pairs_Profile.def"), Read(".Default\\Pairs_Profile.def"));
}

TEST_F(Profiles, OlderFilesSeedOnlyWhenTheyReadWhole) {
    // "oentry.def": window state, block, record, 16 bytes, a list of one entry; raw bytes.
    std::string block(1060, '\x05');
    tdtest::Bytes rec = tdtest::Flat(10);
    rec.U32(476, 900);
    // The same 368 bytes a profile ends with: the count "1", one entry filled with 'L', and two
    // unused entries of zeros.
    std::string list = std::string("1\0\0\0\0\0\0\0", 8) + std::string(120, 'L') + std::string(240, '\0');
    std::string whole = std::string(792, 's') + block + rec.s + std::string(16, 't') + list;
    dir.Write("oentry.def", whole);
    InitProfiles();
    TradeDefaults r;
    BYTE ab[kLevel2WindowBlockBytes];
    tdDataFieldList l = {};
    ASSERT_TRUE(Load("<default>", &r, ab, &l, 1));
    EXPECT_EQ(900u, r.Flat.n476);
    // Together with the mark 900 and the 'L' entry this shows that record, block and list were all
    // taken from the older file, each from its right offset.
    EXPECT_EQ(5, ab[0]);
    EXPECT_EQ(1, l.nCount);
    EXPECT_EQ('L', l.aEntry[0][119]);
    // Cut inside its record: the built-in set is written instead.
    dir.Write("optl.def", std::string(792 + 228 + 132, 's') + block + rec.s.substr(0, 500));
    InitProfiles();  // nothing missing: nothing written
    // The first seeding already wrote both OPL files, so the cut file is not looked at until one
    // of them is gone.
    DeleteFileA(P(".Default\\OPL_Profile.def").c_str());
    InitProfiles();
    ASSERT_TRUE(Load("<default>", &r, ab, &l, 3));
    EXPECT_EQ(4242u, r.Flat.n476);
    // The cut file's block was readable and full of 5s. A zero shows that it was not mixed with
    // the built-in record: the block is the global one, whose byte 0 is zero.
    EXPECT_EQ(0, ab[0]);
}

TEST_F(Profiles, AOneEntryListAndLineFeedsAndByte1AReadBack) {
    TradeDefaults r;
    TradeDefaultsCopy(&r, &Level2TradeDefaults);
    ASSERT_TRUE(TdSetMarketCount(&r, 1));
    // 0x1A ends the input when a file is read in text mode, and 0x0A and 0x0D are the bytes that
    // line-end translation alters. Placing them in a table, at both ends of the block and in the
    // list shows that the reader restores every part exactly.
    r.pMarkets[0].SizeDefNum = 0x1A;
    BYTE block[kLevel2WindowBlockBytes] = {};
    block[0] = 0x0A;
    block[1] = 0x1A;
    block[1059] = 0x0D;
    tdDataFieldList list = {};
    list.nCount = 1;
    memset(list.aEntry[0], 0x0A, 120);
    EXPECT_FALSE(SaveProfileFile("Mine", 0, &r, block, &list));  // no folder yet
    Folder("Mine");
    ASSERT_TRUE(SaveProfileFile("Mine", 0, &r, block, &list));
    std::string raw = Read(".Mine\\LII_Profile.def");
    std::string c = Undo(raw);
    size_t n = static_cast<size_t>(TradeDefaultsSize(&r));
    // The count is taken after the CR bytes are removed. The raw file is longer, as each of the
    // 120 line feeds in the list entry alone adds one byte.
    ASSERT_EQ(n + 1060 + 368, c.size());
    EXPECT_EQ(std::string("1\0\0\0\0\0\0\0", 8), c.substr(n + 1060, 8));
    EXPECT_EQ(std::string(120, '\n'), c.substr(n + 1068, 120));
    EXPECT_EQ(std::string(240, '\0'), c.substr(n + 1188));
    // The first two block bytes, 0x0A and 0x1A, appear on disk as three: the line feed gains a CR
    // and 0x1A is stored unchanged.
    EXPECT_NE(std::string::npos, raw.find(std::string("\r\n\x1a", 3)));
    TradeDefaults back;
    BYTE b2[kLevel2WindowBlockBytes];
    tdDataFieldList l2 = {};
    ASSERT_TRUE(Load("Mine", &back, b2, &l2));
    EXPECT_EQ(0, memcmp(block, b2, sizeof block));
    ASSERT_EQ(1, l2.nCount);
    EXPECT_EQ(0, memcmp(list.aEntry[0], l2.aEntry[0], 120));
    ASSERT_EQ(3, back.nMarkets);  // the definition file's markets carry the stored values
    EXPECT_EQ(0x1A, back.pMarkets[0].SizeDefNum);
    // Written without a list the file ends after the block and reads an empty list.
    ASSERT_TRUE(SaveProfileFile("Mine", 0, &r, block, nullptr));
    // Set to a wrong value first, so that a zero afterwards proves the reader stores the count
    // even when the file has no list.
    l2.nCount = 2;
    ASSERT_TRUE(Load("Mine", &back, b2, &l2));
    EXPECT_EQ(0, l2.nCount);
    // A read-only profile still loads.
    SetFileAttributesA(P(".Mine\\LII_Profile.def").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(Load("Mine", &back, b2, &l2));
    EXPECT_FALSE(SaveProfileFile("Mine", 0, &r, block, nullptr));  // and is not overwritten
    // Windows does not delete a read-only file, so the attribute is taken off before the test
    // ends.
    SetFileAttributesA(P(".Mine\\LII_Profile.def").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Profiles, AProfileCutInsideItsBlockFailsAndChangesNothing) {
    TradeDefaults r;
    TradeDefaultsCopy(&r, &Level2TradeDefaults);
    BYTE block[kLevel2WindowBlockBytes] = {};
    Folder("Cut");
    ASSERT_TRUE(SaveProfileFile("Cut", 0, &r, block, nullptr));
    std::string raw = Read(".Cut\\LII_Profile.def");
    // Saved without a list, the file ends with the block, so dropping 100 bytes leaves 960 of its
    // 1060. The block is all zeros, so no added CR bytes disturb that sum.
    kdtest::WriteWholeFile(P(".Cut\\LII_Profile.def"), raw.substr(0, raw.size() - 100));
    TradeDefaults keep;
    // Values a load would overwrite. They must survive, because the reader may hand over its
    // result only after the whole file has been read.
    keep.Flat.n476 = 1;
    BYTE kb[kLevel2WindowBlockBytes];
    memset(kb, 9, sizeof kb);
    EXPECT_FALSE(LoadProfileFile("Cut", 0, &keep, kb, nullptr));
    EXPECT_EQ(1u, keep.Flat.n476);
    EXPECT_EQ(9, kb[0]);
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("WindowPrefs,("));
    EXPECT_NE(std::string::npos, log.find("Error:Failed to load profile: Cut."));
    EXPECT_NE(std::string::npos, log.find("Message Box(Error):Error:Failed to load Cut profile."));
    // LoadProfile reports the same failure in its own wording, which tells the two entry points
    // apart in the log.
    EXPECT_FALSE(LoadProfile("Cut", 0, &keep));
    EXPECT_NE(std::string::npos, Log().find("Error:Failed to load profile - Cut."));
}

TEST_F(Profiles, TheFallBackChainEndsWithTheGlobalValues) {
    InitProfiles();
    // The chain goes from "<default>" to "<standard>" to the global values. Each stage is forced
    // by damaging one more file, and the name in the loaded record shows which stage supplied it.
    dir.Write("Profiles\\.Default\\LII_Profile.def", "damaged");
    TradeDefaults r;
    ASSERT_TRUE(Load("<default>", &r));
    EXPECT_STREQ("<standard>", TdProfileName(&r));
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("Loading Standard Profile..."));
    EXPECT_NE(std::string::npos, log.find("Message Box(Error):Error:Failed to load <default> profile. <standard> profile loaded"));
    dir.Write("Profiles\\.Standard\\LII_Profile.def", "damaged too");
    BYTE block[kLevel2WindowBlockBytes] = {};
    ASSERT_TRUE(Load("<default>", &r, block));
    // Values from the global record belong to no profile folder, hence the name "<local>". The
    // load still returns true, so a caller can tell the fall-back only by the name or the log.
    EXPECT_STREQ("<local>", TdProfileName(&r));
    EXPECT_EQ(0, r.Flat.bWindowType);
    EXPECT_EQ(4242u, r.Flat.n476);
    EXPECT_EQ(1, block[4]);
    log = Log();
    size_t a = log.find("Message Box(Error):Error:Failed to load <standard> profile.");
    size_t b = log.find("Error:Failed to load Standard profile. Loading global values...");
    // Searched from the end, because the first load already logged a message that begins with the
    // same words. A forward search would find that one, ahead of a and b, and the order check
    // would fail.
    size_t c = log.rfind("Message Box(Error):Error:Failed to load <default> profile.");
    ASSERT_NE(std::string::npos, a);
    ASSERT_NE(std::string::npos, b);
    ASSERT_NE(std::string::npos, c);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // An empty name does not enter the fall-back chain; it simply fails.
    EXPECT_FALSE(LoadProfileFile("", 0, &r, block, nullptr));
}

TEST_F(Profiles, NamesThatAreNotFolderNamesAreRefusedEverywhere) {
    char sz[MAX_PATH];
    // The limit is 15 characters, so 16 are refused. "Default" and "standard" are refused bare but
    // accepted in brackets, where they mean the system folders. Names ending in a space or a dot
    // are refused because Windows strips these, and "Standard " would end up in the folder of
    // "Standard".
    struct { const char* name; bool ok; } k[] = {
        {"", false}, {"Default", false}, {"standard", false}, {"0123456789abcdef", false},
        {"Standard ", false}, {"x\\..\\y", false}, {"a/b", false}, {"a:b", false}, {"end.", false},
        {"tab\t", false}, {"q?", false}, {"<local>", false},
        {"0123456789abcde", true}, {"Good.Name", true}, {"<Default>", true}, {"<STANDARD>", true},
    };
    for (const auto& c : k) EXPECT_EQ(c.ok, ProfilePath(c.name, 0, sz, sizeof sz)) << c.name;
    ASSERT_TRUE(ProfilePath("<default>", 8, sz, sizeof sz));
    EXPECT_EQ(std::string(DefaultProfileFolder) + "Pairs_Profile.def", sz);
    // No kind has the number 9, so there is no file name to build, however valid the profile name
    // is.
    EXPECT_FALSE(ProfilePath("Mine", 9, sz, sizeof sz));
    EXPECT_FALSE(ProfilePath("Mine", 0, nullptr, 10));
    TradeDefaults r;
    EXPECT_FALSE(SaveProfileFile("x\\..\\..\\y", 4, &r, nullptr, nullptr));
    // Where the refused name would have led: ".x\\..\\..\\y" climbs out of the profiles folder
    // into a sibling called "y".
    EXPECT_FALSE(Exists("..\\y\\Batch_Profile.def"));
}

// The name dialog: types a name and presses OK, noting what the dialog shows.
std::function<bool()> TypeName(kdtest::ModalScript& s, const std::string& name) {
    return [&s, name] {
        HWND h = kdtest::FindThreadWindow(nullptr, "New Profile Name");
        if (!h || !IsWindowVisible(h)) return false;
        SetWindowTextA(kdtest::FindControl(h, 11100), name.c_str());
        // Lets the dialog take in and draw the new text before the optional screenshot.
        kdtest::PumpPending();
        kdtest::ShotIfAsked(h, "profile-name-dialog");
        s.Notes.push_back("typed " + name);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    };
}
std::function<bool()> CancelName() {
    return [] {
        HWND h = kdtest::FindThreadWindow(nullptr, "New Profile Name");
        if (!h || !IsWindowVisible(h)) return false;
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    };
}
// Waits for a real message box, so it works only while g_bStressMode is off; otherwise boxes go to
// the log and no window appears. The text is noted before the answer is posted, as the box is gone
// afterwards.
std::function<bool()> AnswerBox(kdtest::ModalScript& s, int nButton) {
    return [&s, nButton] {
        HWND box = FindWindowA("#32770", "Error");
        if (!box || !IsWindowVisible(box)) return false;
        s.Notes.push_back(kdtest::MessageBoxText(box));
        PostMessageA(box, WM_COMMAND, nButton, 0);
        return true;
    };
}

TEST_F(Profiles, TheNameDialogRefusesBadNamesAndAcceptsAnInnerDot) {
    kdtest::ModalScript s;
    // All six names are typed during one ProfileNameDlg call. A refused name does not end that
    // call, so the next step finds the dialog waiting again.
    for (const char* n : {"", "DEFAULT", "0123456789abcdef", "Standard ", "x\\..\\y"}) s.Add(TypeName(s, n));
    s.Add(TypeName(s, "Good.Name"));
    char szName[16] = "";
    EXPECT_TRUE(ProfileNameDlg(hOwner, szName));
    EXPECT_TRUE(s.Finished());
    EXPECT_STREQ("Good.Name", szName);
    EXPECT_TRUE(Exists(".Good.Name"));
    std::string log = Log();
    const char* texts[] = {"Profile name cannot be empty.",
                           "Default / Standard are system keywords. Please choose a different profile name.",
                           "Profile Name too long", "Problem creating Profile"};
    size_t at = 0;
    for (const char* t : texts) {
        // Each search starts at the previous hit, so the four texts must occur in this order. A
        // text that is not found leaves the position where it was, and the remaining ones can
        // still be checked.
        size_t n = log.find(std::string("Message Box(Error):") + t, at);
        EXPECT_NE(std::string::npos, n) << t;
        if (n != std::string::npos) at = n;
    }
    EXPECT_FALSE(Exists(".Standard \\"));
    kdtest::ModalScript c;
    c.Add(CancelName());
    EXPECT_FALSE(ProfileNameDlg(hOwner, szName));
}

TEST_F(Profiles, OverwriteStopsAtAFileHeldOpenAndThenDeletesTheRest) {
    g_bStressMode = false;  // the real Yes/No box, answered by the script
    TradeDefaults r;
    Folder("Held");
    // Only two of the six files exist, which is enough to make the name count as taken.
    for (int t : {0, 4}) ASSERT_TRUE(SaveProfileFile("Held", t, &r, nullptr, nullptr));
    // Share mode 0 denies all other access, deletion included, for as long as the handle is open.
    HANDLE h = CreateFileA(P(".Held\\Batch_Profile.def").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    kdtest::ModalScript s;
    s.Add(TypeName(s, "Held"));
    s.Add(AnswerBox(s, IDYES));   // "A profile with that name exists. Overwrite ?"
    s.Add(AnswerBox(s, IDOK));    // the deletion failed
    // Releases the file between the two attempts. Clearing h keeps the call after the dialog from
    // closing the handle a second time; that call is there for a script that stopped before this
    // step.
    s.Add([&] { CloseHandle(h); h = nullptr; return true; });
    s.Add(TypeName(s, "Held"));
    s.Add(AnswerBox(s, IDYES));
    char szName[16] = "";
    EXPECT_TRUE(ProfileNameDlg(hOwner, szName));
    if (h) CloseHandle(h);
    ASSERT_TRUE(s.Finished());
    // Two typed names, two overwrite questions and one failed deletion. The step that closes the
    // handle adds no note.
    ASSERT_EQ(5u, s.Notes.size());
    EXPECT_EQ("A profile with that name exists. Overwrite ?", s.Notes[1]);
    EXPECT_EQ("Problem deleting profile. Make sure you have access to it and it's not open.", s.Notes[2]);
    EXPECT_FALSE(Exists(".Held\\Batch_Profile.def"));
    EXPECT_FALSE(Exists(".Held\\LII_Profile.def"));
    // Only the files are deleted. The folder stays, because the accepted name needs it for the new
    // profile.
    EXPECT_TRUE(Exists(".Held"));
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("User opted to delete profile - "));
    EXPECT_NE(std::string::npos, log.find("Error:Problem deleting "));
    EXPECT_NE(std::string::npos, log.find("Deleted profile file - "));
    EXPECT_NE(std::string::npos, log.find("Successfully deleted profile - Held."));
}

TEST_F(Profiles, MakeDefaultProfileForEachKindOfWindow) {
    InitProfiles();
    char szSettings[MAX_PATH];
    KdSettingsPath(szSettings, sizeof szSettings);
    // A spread ticket whose profile is already its kind's default: nothing is written.
    TradeDefaults t6;
    TradeDefaultsCopy(&t6, &Level2TradeDefaults);
    TdSetProfileName(&t6, "<standard>");
    // The setting is written in capitals while the record has small letters, so the two count as
    // equal only if case is ignored.
    WritePrivateProfileStringA("Spindrel / Spread Ticket", "DEFAULT_PROFILE", "<STANDARD>", szSettings);
    std::string before = Read(".Default\\Spindrel_Profile.def");
    // Makes the record differ from its file, so that an unwanted write would show in the
    // comparison.
    t6.Flat.n476 = 1;
    EXPECT_TRUE(MakeDefaultProfile(hOwner, 6, &t6, nullptr));
    EXPECT_EQ(before, Read(".Default\\Spindrel_Profile.def"));
    // A Level II window always rewrites its profile and the ".Default\" copy.
    TradeDefaults t0;
    TradeDefaultsCopy(&t0, &Level2TradeDefaults);
    TdSetProfileName(&t0, "<standard>");
    t0.Flat.n476 = 555;
    BYTE block[kLevel2WindowBlockBytes] = {};
    block[0] = 0x33;
    // The name was already "<standard>", yet the changed mark 555 and block byte 0x33 must reach
    // both files: type 0 does not take the early way out that the spread ticket took.
    ASSERT_TRUE(MakeDefaultProfile(hOwner, 0, &t0, block));
    EXPECT_EQ(Read(".Standard\\LII_Profile.def"), Read(".Default\\LII_Profile.def"));
    TradeDefaults r;
    BYTE b2[kLevel2WindowBlockBytes];
    ASSERT_TRUE(Load("<default>", &r, b2));
    EXPECT_EQ(555u, r.Flat.n476);
    EXPECT_EQ(0x33, b2[0]);
    char sz[32];
    GetPrivateProfileStringA("Level II", "DEFAULT_PROFILE", "", sz, sizeof sz, szSettings);
    EXPECT_STREQ("<standard>", sz);
    // A window with local settings asks for a name; the new profile has all six files.
    TradeDefaults t4;
    TradeDefaultsCopy(&t4, &Level2TradeDefaults);
    TdSetProfileName(&t4, "<local>");
    t4.Flat.n476 = 44;
    kdtest::ModalScript s;
    s.Add(TypeName(s, "Desk1"));
    // "<local>" has no folder to write to, so the name dialog opens inside this call and the
    // script has to be ready beforehand. The chosen name is also written back into the caller's
    // record.
    ASSERT_TRUE(MakeDefaultProfile(hOwner, 4, &t4, nullptr));
    EXPECT_STREQ("Desk1", TdProfileName(&t4));
    for (const char* f : kSixFiles) EXPECT_TRUE(Exists(std::string(".Desk1\\") + f)) << f;
    EXPECT_EQ(Read(".Desk1\\Batch_Profile.def"), Read(".Default\\Batch_Profile.def"));
    ASSERT_TRUE(LoadProfileFile("Desk1", 4, &r, nullptr, nullptr));
    EXPECT_EQ(44u, r.Flat.n476);
    EXPECT_EQ(4, r.Flat.bWindowType);
    ASSERT_TRUE(Load("Desk1", &r, b2, nullptr, 1));  // another kind: a copy of its standard
    EXPECT_STREQ("Desk1", TdProfileName(&r));
    // Only the batch file gets the window's own values. The other five are copied from the
    // standard profile, but each carries the new name and its own type.
    EXPECT_EQ(1, r.Flat.bWindowType);
    GetPrivateProfileStringA("Batch Order", "DEFAULT_PROFILE", "", sz, sizeof sz, szSettings);
    EXPECT_STREQ("Desk1", sz);
    // A cancelled name dialog fails and writes nothing.
    TradeDefaults t8;
    kdtest::ModalScript c;
    c.Add(CancelName());
    std::string pairs = Read(".Default\\Pairs_Profile.def");
    EXPECT_FALSE(MakeDefaultProfile(hOwner, 8, &t8, nullptr));
    EXPECT_EQ(pairs, Read(".Default\\Pairs_Profile.def"));
    // Without an owner window the call fails as well; no step is queued here to answer a dialog.
    EXPECT_FALSE(MakeDefaultProfile(nullptr, 8, &t8, nullptr));
}

TEST_F(Profiles, AFailedWriteStopsBeforeTheDefaultAndTheSettings) {
    InitProfiles();
    char szSettings[MAX_PATH];
    KdSettingsPath(szSettings, sizeof szSettings);
    TradeDefaults t;
    TradeDefaultsCopy(&t, &Level2TradeDefaults);
    TdSetProfileName(&t, "Desk2");
    Folder("Desk2");
    // The file has to exist before it can be made read-only, and that attribute makes the write
    // inside MakeDefaultProfile fail.
    ASSERT_TRUE(SaveProfileFile("Desk2", 8, &t, nullptr, nullptr));
    SetFileAttributesA(P(".Desk2\\Pairs_Profile.def").c_str(), FILE_ATTRIBUTE_READONLY);
    std::string before = Read(".Default\\Pairs_Profile.def");
    EXPECT_FALSE(MakeDefaultProfile(hOwner, 8, &t, nullptr));
    EXPECT_EQ(before, Read(".Default\\Pairs_Profile.def"));
    char sz[32];
    GetPrivateProfileStringA("Pairs", "DEFAULT_PROFILE", "", sz, sizeof sz, szSettings);
    // The three writes happen in order: the profile, the ".Default\" copy, the setting. The first
    // one failed, so the key is still absent and the fallback "" comes back.
    EXPECT_STREQ("", sz);
    SetFileAttributesA(P(".Desk2\\Pairs_Profile.def").c_str(), FILE_ATTRIBUTE_NORMAL);
    // Loading a profile into a window also records it as the default of that kind: the key that
    // was absent a moment ago now holds "Desk2".
    EXPECT_TRUE(LoadWindowProfile(hOwner, 8, &t, nullptr));
    GetPrivateProfileStringA("Pairs", "DEFAULT_PROFILE", "", sz, sizeof sz, szSettings);
    EXPECT_STREQ("Desk2", sz);
}

TEST_F(Profiles, BatchDefaultsComeFromTheKeyedStoreAndAMissingStoreIsNotMade) {
    TradeDefaults r;
    EXPECT_FALSE(LoadBatchDefaults(&r, nullptr));
    // A failed read must not leave an empty store behind, since a later seeding would find a file
    // there.
    EXPECT_FALSE(dir.Exists("BatOrd.oet"));
    // The batch window's record: a 792-byte header, then the record in its keyed-store form.
    tdtest::Bytes rec = tdtest::Flat(10, 1, 272, 1);
    rec.U32(476, 321);
    rec += tdtest::Market("Equities", 250, 0.01f);
    rec += tdtest::Exchange(13, "BATCH");
    // The test writes the store itself: 792 header bytes, then the record with one market and one
    // exchange behind it.
    std::string body = std::string(792, 'h') + rec.s;
    VfmFile* f = VfmOpen("BatOrd.oet");
    ASSERT_NE(nullptr, f);
    VfmRecord* w = VfmOpenRecord(f, "BatOrd.oet", VFM_OPEN_CREATE);
    ASSERT_EQ(static_cast<int>(body.size()), VfmWrite(w, body.data(), static_cast<int>(body.size())));
    // The record is closed before the file that contains it, and both before the reader opens the
    // store by name.
    VfmCloseRecord(w);
    VfmClose(f);
    BYTE header[792] = {};
    ASSERT_TRUE(LoadBatchDefaults(&r, header));
    // The last header byte, which shows that all 792 were delivered and the record was read from
    // right behind them.
    EXPECT_EQ('h', header[791]);
    EXPECT_EQ(321u, r.Flat.n476);
    EXPECT_EQ(250, r.pMarkets[0].SizeDefNum);
    EXPECT_STREQ("BATCH", FindExchangeByKey(&r, 13)->Route);
    InitProfiles();  // seeds the batch profiles from it
    TradeDefaults b;
    ASSERT_TRUE(LoadProfileFile("<default>", 4, &b, nullptr, nullptr));
    EXPECT_EQ(321u, b.Flat.n476);
    // The seeding keeps the stored values but puts in the profile's name and the type 4, so the
    // record is not a plain copy of the store.
    EXPECT_STREQ("<standard>", TdProfileName(&b));
    EXPECT_EQ(4, b.Flat.bWindowType);
}

} // namespace
