// The installation's flag and configuration files give the start-up settings.
#include <gtest/gtest.h>

#include <string>

#include "support/Process.h"
#include "frame/Frame.h"

namespace {

// Reads start-up settings from small files written for the purpose and compares the resulting
// StartupSettings, palette, names and command lines. The file tests follow one order: write the
// files into a temporary installation folder, make that folder current, then call the reader,
// because the readers take no path. The remaining tests pass strings directly to functions that
// build a mutex name, judge a help address or build the command line that opens a document.
struct FreeCase {
    const char* pszFile; // null: no "free.cfg"
    bool bFree;
    bool bWasFree;
};

class FreeCfg : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeCfg, NumberGivesBothModeFlags) {
    kdtest::InstallDir dir;
    if (GetParam().pszFile) {
        ASSERT_TRUE(dir.Write("free.cfg", GetParam().pszFile));
    }
    kdtest::CurrentDir cd(dir.Path());
    StartupSettings s;
    ReadFreeCfg(s);
    EXPECT_EQ(s.bFreeWindows, GetParam().bFree);
    EXPECT_EQ(s.bWasFreeWindows, GetParam().bWasFree);
}

// A missing file and an empty one differ: the first gives false for both flags, the second true
// for both. A number outside 1 to 4, such as 7, also gives true for both. Numbers 3 and 4 are the
// cases where the flags disagree.
INSTANTIATE_TEST_SUITE_P(Table, FreeCfg,
                         ::testing::Values(FreeCase{nullptr, false, false},
                                           FreeCase{"1 KDDM_ISFREEWINDOWS\n", true, true},
                                           FreeCase{"2 KDDM_ISMDI\n", false, false},
                                           FreeCase{"3 KDDM_WASFREEWINDOWS\n", false, true},
                                           FreeCase{"4 KDDM_WASMDI\n", true, false},
                                           FreeCase{"7\n", true, true}, FreeCase{"", true, true}));

TEST(KalderCfg, LinesSixToFourteenWithTheirMinimums) {
    kdtest::InstallDir dir;
    ASSERT_TRUE(dir.Write("kalder.cfg", "a\nb\nc\nd\ne\ncompress=Y\ng\n50\ni\nY\nk\nN\nm\n500\n"));
    kdtest::CurrentDir cd(dir.Path());
    StartupSettings s;
    // Set to false first, so the true expected below has to come from the reader and not from the
    // default.
    s.bSingleOptionLink = false;
    ReadKalderCfg(s);
    EXPECT_TRUE(s.bEnableCompression);
    EXPECT_EQ(s.nDeletePerRequest, 100);
    EXPECT_TRUE(s.bBufferLevel2);
    EXPECT_TRUE(s.bSingleOptionLink); // line 12 says N; always on
    EXPECT_EQ(s.nDeleteQuoteFrequency, 1000);
}

TEST(KalderCfg, ReadOnlyFileIsStillRead) {
    kdtest::InstallDir dir;
    ASSERT_TRUE(dir.Write("kalder.cfg", "\n\n\n\n\n\n\n250\n\n\n\n\n\n2500\n"));
    std::string path = dir.Path() + "\\kalder.cfg";
    // Opening a read-only file for writing fails on Windows, so the reader must ask for read
    // access alone.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    kdtest::CurrentDir cd(dir.Path());
    StartupSettings s;
    ReadKalderCfg(s);
    // Windows refuses to delete a read-only file, so the attribute has to go before the folder can
    // be removed.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(s.nDeletePerRequest, 250);
    EXPECT_EQ(s.nDeleteQuoteFrequency, 2500);
}

TEST(FlagFiles, PresenceSetsAndWinMaxActsInReverse) {
    kdtest::InstallDir dir;
    for (const char* f : {"buttons.cfg", "WinMax.cfg", "Formulas.cfg", "chsmooth1.cfg", "abrevacct.cfg",
                          "chsmooth.cfg"}) {
        ASSERT_TRUE(dir.Write(f, "YES"));
    }
    // Despite its extension this is a text file here; its number becomes nInstallType.
    ASSERT_TRUE(dir.Write("kalder.dll", "120\n"));
    kdtest::CurrentDir cd(dir.Path());
    StartupSettings s;
    ReadFlagFiles(s);
    EXPECT_TRUE(s.bHideTopButtons);
    // The default is true, and the presence of WinMax.cfg turns it off.
    EXPECT_FALSE(s.bStartMaximized);
    EXPECT_TRUE(s.bAlertFormulas);
    EXPECT_TRUE(s.bChartSmoothing);
    EXPECT_TRUE(s.bAbbrevAccounts);
    EXPECT_EQ(s.nInstallType, 120);
    // The file was written with "YES" above, so finding no content now means that ReadFlagFiles
    // removed it. Smoothing itself is set by chsmooth1.cfg.
    EXPECT_FALSE(kdtest::ReadWholeFile("chsmooth.cfg").size() > 0) << "the old flag name is deleted";
}

TEST(FlagFiles, FreshInstallationKeepsDefaults) {
    kdtest::InstallDir dir;
    kdtest::CurrentDir cd(dir.Path());
    StartupSettings s;
    ReadFlagFiles(s);
    ReadBuildName(s);
    ReadMailTo(s);
    EXPECT_FALSE(s.bHideTopButtons);
    EXPECT_TRUE(s.bStartMaximized);
    EXPECT_FALSE(s.bFreeWindows);
    EXPECT_EQ(s.nInstallType, 0);
    EXPECT_STREQ(s.szTitleBase, "Kalderon [");
    EXPECT_STREQ(s.szMailServer, "");
}

TEST(BuildNameAndMailTo, FirstLineTrimmedAndFourthLine) {
    kdtest::InstallDir dir;
    // The leading blank and tab and the carriage return at the end of the line must go, while the
    // blank inside the name and the bracket stay.
    ASSERT_TRUE(dir.Write("buildname.tab", " \tAcme Trader [\r\nsecond\n"));
    ASSERT_TRUE(dir.Write("mailto.ini", "one\ntwo\nthree\nsmtp.example.com\nfive\n"));
    SetFileAttributesA((dir.Path() + "\\mailto.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    kdtest::CurrentDir cd(dir.Path());
    StartupSettings s;
    ReadBuildName(s);
    ReadMailTo(s);
    SetFileAttributesA((dir.Path() + "\\mailto.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_STREQ(s.szTitleBase, "Acme Trader [");
    EXPECT_STREQ(s.szMailServer, "smtp.example.com");
}

// The flag is compared along with the colour, so an entry with the right colour but without
// PC_RESERVED fails too.
bool Same(const PALETTEENTRY& e, int r, int g, int b) {
    return e.peRed == r && e.peGreen == g && e.peBlue == b && e.peFlags == PC_RESERVED;
}

TEST(Palette, RgbTabFillsFromEntryTenAndHighColoursOverwriteSevenToSixteen) {
    kdtest::InstallDir dir;
    ASSERT_TRUE(dir.Write("rgb.tab", "1,2,3\n4,4,4\n5,5,5\n6,6,6\n7,7,7\n8,8,8\n9,9,9\n10,20,30\n"));
    kdtest::CurrentDir cd(dir.Path());
    PaletteBlock p;
    BuildPaletteBlock(&p);
    EXPECT_EQ(p.wVersion, 0x300);
    EXPECT_EQ(p.wCount, 256);
    EXPECT_TRUE(Same(p.aEntries[0], 0, 0, 0));
    EXPECT_TRUE(Same(p.aEntries[6], 0, 128, 128));
    EXPECT_TRUE(Same(p.aEntries[10], 255, 0, 0)) << "line 1 lands in 10, then the high colours";
    EXPECT_TRUE(Same(p.aEntries[16], 255, 255, 255));
    EXPECT_TRUE(Same(p.aEntries[17], 10, 20, 30)) << "line 8 is the first that survives";
    EXPECT_TRUE(Same(p.aEntries[18], 0, 0, 0)) << "entries no line fills are black";
    EXPECT_TRUE(Same(p.aEntries[246], 255, 251, 240));
    EXPECT_TRUE(Same(p.aEntries[255], 255, 255, 255));
}

TEST(SingleInstance, MutexNameTakesOnlyTheLastFolderName) {
    char sz[160];
    SingleInstanceMutexName("C:\\Trading\\Kalder", sz, sizeof sz);
    EXPECT_STREQ(sz, "Kalder32Kalder");
    // Another drive and parent folder give the same name, so two installations whose last folder
    // is called alike share one mutex. A drive root has no text after its backslash, which leaves
    // the bare prefix.
    SingleInstanceMutexName("D:\\Other\\Kalder", sz, sizeof sz);
    EXPECT_STREQ(sz, "Kalder32Kalder");
    SingleInstanceMutexName("C:\\", sz, sizeof sz);
    EXPECT_STREQ(sz, "Kalder32");
}

// The scheme must be http or https in either case, something must follow the slashes, and a blank
// refuses the address. Null is refused as well, so a caller need not test for it first.
TEST(HelpUrl, OnlyWebAddressesAreLaunched) {
    EXPECT_TRUE(IsWebAddress("http://help.example.com/kd"));
    EXPECT_TRUE(IsWebAddress("HTTPS://help.example.com/"));
    EXPECT_FALSE(IsWebAddress("calc.exe"));
    EXPECT_FALSE(IsWebAddress("file:///c:/windows/system32/calc.exe"));
    EXPECT_FALSE(IsWebAddress("http://a b"));
    EXPECT_FALSE(IsWebAddress("http://"));
    EXPECT_FALSE(IsWebAddress(nullptr));
}

} // namespace

namespace {

struct OpenCase {
    const char* pszRegistered;
    const char* pszFile;
    const char* pszLine; // null: refused
};

class OpenCommand : public ::testing::TestWithParam<OpenCase> {};

// Only the program is taken from the registered command: the text between quotes, or up to the
// first blank when it is not quoted. Its own arguments, such as %1 and /x, are dropped, and
// program and file are each put in quotes.
TEST_P(OpenCommand, ProgramQuotedWithTheFileAsItsOneArgument) {
    char szProgram[MAX_PATH], szLine[600];
    bool b = BuildOpenCommand(GetParam().pszRegistered, GetParam().pszFile, szProgram, sizeof szProgram,
                              szLine, sizeof szLine);
    if (!GetParam().pszLine) {
        // A refusal is judged by the return value alone; the buffers are not looked at.
        EXPECT_FALSE(b);
    } else {
        ASSERT_TRUE(b);
        EXPECT_STREQ(szLine, GetParam().pszLine);
    }
}

// Three inputs are refused: an opening quote that is never closed, an empty command, and a file
// name containing a quote, which would end the quoted argument early. Blanks and & in a file name
// are accepted, since they stay inside the quotes.
INSTANTIATE_TEST_SUITE_P(
    Commands, OpenCommand,
    ::testing::Values(
        OpenCase{"\"C:\\Program Files\\Reader\\rd.exe\" \"%1\"", "C:\\kd\\adobe1.pdf",
                 "\"C:\\Program Files\\Reader\\rd.exe\" \"C:\\kd\\adobe1.pdf\""},
        OpenCase{"C:\\rd.exe %1 /x", "C:\\my kd\\adobe2.pdf", "\"C:\\rd.exe\" \"C:\\my kd\\adobe2.pdf\""},
        OpenCase{"  C:\\rd.exe", "C:\\kd\\a&b.pdf", "\"C:\\rd.exe\" \"C:\\kd\\a&b.pdf\""},
        OpenCase{"\"C:\\unterminated", "C:\\kd\\adobe1.pdf", nullptr},
        OpenCase{"", "C:\\kd\\adobe1.pdf", nullptr},
        OpenCase{"C:\\rd.exe", "C:\\kd\\x\".pdf", nullptr}));

} // namespace
