// The Ticker's settings and files: the ".WAF" record (792 + 1,568 bytes, mark 2356 at byte 2),
// a record of another mark ignored, the "wfdefalt" defaults of new tickers, the free-name check,
// the name limit, the symbol file, the exclusion list's two forms and its matching, and the
// board's volume and exchange rules.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "frame/Frame.h"
#include "frame/ViewParams.h"
#include "quotes/TickerSettings.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"

namespace {

// Checks the ticker's settings code against real files, with a new install directory for each test
// that also serves as the current directory, so bare names such as "TAPE.WAF" land there. The file
// tests either save through the code under test and look at the raw bytes, or lay down bytes by
// hand and load them through it. SetUp also builds the ticker defaults and hooks them into the
// shared g_Host before the test body runs. The list, volume and exchange tests need no files and
// just compare results.
class TickerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = new kdtest::InstallDir();
        m_cd = new kdtest::CurrentDir(m_dir->Path());
        BuildTickerDefaults();
        g_Host.pTickerDefaults = TickerDefaults;
    }
    void TearDown() override {
        g_Host.pTickerDefaults = nullptr;
        // Goes before the directory itself: Windows does not remove a directory that is still a
        // process's current directory.
        delete m_cd;
        delete m_dir;
    }
    kdtest::InstallDir* m_dir = nullptr;
    kdtest::CurrentDir* m_cd = nullptr;
};

// Gives an empty string when the file or the record cannot be opened, so a caller has to check the
// size before reading at fixed offsets. VfmOpenRecord has two failure values to test for, null and
// VFM_NO_RECORD.
std::string RecordBytes(const char* pszFile, const char* pszKey) {
    std::string out;
    VfmFile* f = VfmOpen(pszFile);
    if (!f) return out;
    VfmRecord* r = VfmOpenRecord(f, pszKey, VFM_OPEN_READ);
    if (r && r != VFM_NO_RECORD) {
        out.resize(VfmRecordLength(r));
        // The second resize cuts the string to the count VfmRead returns, so a short read shows up
        // as a wrong size.
        out.resize(static_cast<size_t>(VfmRead(r, &out[0], static_cast<int>(out.size()))));
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return out;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper alone; the
// calling test carries on.
void WriteRecord(const char* pszFile, const char* pszKey, const std::string& bytes) {
    VfmFile* f = VfmOpen(pszFile);
    ASSERT_NE(f, nullptr);
    VfmRecord* r = VfmOpenRecord(f, pszKey, VFM_OPEN_CREATE);
    ASSERT_TRUE(r && r != VFM_NO_RECORD);
    VfmWrite(r, bytes.data(), static_cast<int>(bytes.size()));
    VfmCloseRecord(r);
    VfmClose(f);
}

TEST_F(TickerFiles, TheRecordIsTheBlockThenTheSettingsMarked2356) {
    tdViewParamsRec p;
    TickerSystemDefaults(&p);
    p.aText[4] = RGB(1, 2, 3);
    TickerSettings s;
    TickerBuiltInSettings(&s);
    EXPECT_STREQ(s.szMMList, "ISL,ARC,INCA,MKXT,Island,Arca,Redi,_,BTRD,Insti") << "the frame's built-in list, plain";
    EXPECT_EQ(s.bShowTrades, 1);
    EXPECT_EQ(s.bFilterL2SizeChanges, 1);
    s.fMinTradeSize = 500;
    s.nStyle = 1;
    // Stands for a change by the user; the last check of this test, that the name is taken,
    // depends on it.
    s.bUntouched = 0;
    // Zeroed so that the mark found in the file must have been put there by the save, not by the
    // caller.
    p.wVersion = 0;
    ASSERT_EQ(0, SaveTickerRecord("TAPE", &p, s));
    const std::string rec = RecordBytes("TAPE.WAF", "TAPE.wf");
    ASSERT_EQ(rec.size(), static_cast<size_t>(kTickerRecordBytes));
    uint16_t wMark;
    memcpy(&wMark, rec.data() + 2, 2);
    EXPECT_EQ(wMark, 2356);
    // The settings follow the block exactly as they lie in memory: 792 + 1,568 = 2,360 bytes in
    // all.
    EXPECT_EQ(0, memcmp(rec.data() + 792, &s, sizeof s));
    int16_t nStyle;
    // Fixed offsets pin the file format: the style is at byte 792 + 544 = 1336 and the untouched
    // mark at 792 + 580 = 1372. Moving a field in TickerSettings would break records already on
    // disk.
    memcpy(&nStyle, rec.data() + 792 + 544, 2);
    EXPECT_EQ(nStyle, 1);
    EXPECT_EQ(static_cast<uint8_t>(rec[792 + 580]), 0);

    tdViewParamsRec p2{};
    TickerSettings s2{};
    // The result names the source: 0 the ticker's own record, 1 the "wfdefalt" record, 2 the
    // built-in values, -1 a refused name. The style asked for here is 0, yet the saved 1 wins.
    EXPECT_EQ(0, LoadTickerRecord("TAPE", 0, &p2, &s2));
    EXPECT_EQ(p2.aText[4], RGB(1, 2, 3));
    EXPECT_EQ(s2.fMinTradeSize, 500.0f);
    EXPECT_EQ(s2.nStyle, 1) << "its own record keeps its style";
    EXPECT_FALSE(ReadTickerRecordFile("TAPE.WAF")) << "set up by the user: the name is not free";
}

TEST_F(TickerFiles, DefaultsForTickersWithoutTheirOwnRecord) {
    tdViewParamsRec p{};
    TickerSettings s{};
    // Neither record: the built-in colours and settings, the style chosen, untouched.
    EXPECT_EQ(2, LoadTickerRecord("NEW1", 2, &p, &s));
    // A COLORREF is 0x00BBGGRR, so 0xFF8000 is blue 255, green 128, red 0, and 0x00008E below is
    // red 142.
    EXPECT_EQ(p.aText[1], 0xFF8000u);
    EXPECT_EQ(p.aBack[5], 0x00008Eu);
    EXPECT_EQ(p.nFontHeight, -10);
    EXPECT_EQ(s.nStyle, 2);
    EXPECT_EQ(s.bUntouched, 1);
    EXPECT_TRUE(ReadTickerRecordFile("NEW1.WAF")) << "no record of its own: the name may be reused";
    // "Save as Default": the defaults file's record, but the style chosen for the new ticker.
    tdViewParamsRec d;
    TickerSystemDefaults(&d);
    d.aText[0] = RGB(9, 9, 9);
    TickerSettings ds;
    TickerBuiltInSettings(&ds);
    ds.bShowMMs = 1;
    // Differs from the style 1 asked for below, to show that the argument beats the default's
    // style.
    ds.nStyle = 0;
    ASSERT_EQ(0, SaveTickerRecord("wfdefalt", &d, ds));
    EXPECT_EQ(1, LoadTickerRecord("NEW2", 1, &p, &s));
    EXPECT_EQ(p.aText[0], RGB(9, 9, 9));
    EXPECT_EQ(s.bShowMMs, 1);
    EXPECT_EQ(s.nStyle, 1);
    EXPECT_EQ(s.bUntouched, 1);
    // Saved once with the untouched mark: still free.
    ASSERT_EQ(0, SaveTickerRecord("NEW2", &p, s));
    // The file now exists, but its record still carries bUntouched 1, and that decides.
    EXPECT_TRUE(ReadTickerRecordFile("NEW2.WAF"));
}

TEST_F(TickerFiles, ARecordOfAnotherMarkIsIgnoredAsAWhole) {
    tdViewParamsRec p;
    TickerSystemDefaults(&p);
    p.wVersion = 1234;
    p.aText[0] = RGB(7, 7, 7);
    TickerSettings s{};
    s.bShowMMs = 1;
    // Built by hand at the full record size, so that the mark is the one reason to reject it.
    std::string bytes(reinterpret_cast<const char*>(&p), sizeof p);
    bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
    WriteRecord("OLD.WAF", "OLD.wf", bytes);
    tdViewParamsRec p2{};
    TickerSettings s2{};
    EXPECT_EQ(2, LoadTickerRecord("OLD", 0, &p2, &s2));
    EXPECT_EQ(p2.aText[0], 0u);
    EXPECT_EQ(s2.bShowMMs, 0);
    EXPECT_EQ(s2.bShowTrades, 1);
    // The rejected record has bUntouched 0, which would make the name taken if its mark counted.
    EXPECT_TRUE(ReadTickerRecordFile("OLD.WAF"));
    EXPECT_TRUE(ReadTickerRecordFile("MISSING.WAF"));
}

TEST_F(TickerFiles, ANameOfMoreThanEightCharactersIsRefused) {
    tdViewParamsRec p{};
    TickerSettings s{};
    EXPECT_TRUE(IsTickerName("ABCDEFGH"));
    // One case each for nine characters, no characters, a path separator, a Windows device name
    // and a colon.
    for (const char* psz : {"ABCDEFGHI", "", "A\\B", "CON", "a:b"}) {
        SCOPED_TRACE(psz);
        EXPECT_FALSE(IsTickerName(psz));
        EXPECT_EQ(-1, LoadTickerRecord(psz, 0, &p, &s));
        EXPECT_EQ(-1, SaveTickerRecord(psz, &p, s));
    }
    EXPECT_FALSE(m_dir->Exists("ABCDEFGHI.WAF"));
}

TEST_F(TickerFiles, TheSymbolFile) {
    ASSERT_EQ(0, WriteTickerSymbolFile("TAPE.tic", {"IBM", "MSFT"}));
    EXPECT_EQ(m_dir->Read("TAPE.tic"), "IBM\nMSFT\n");
    ASSERT_TRUE(m_dir->Write("LONG.tic", "IBM\r\n" + std::string(35, 'A') + "\nT"));
    // A line of 35 letters is split at 30 and the remaining 5 become an entry of their own. The
    // "\r" is dropped, and the last line counts without a newline.
    EXPECT_EQ(ReadTickerSymbolFile("LONG.tic"),
              (std::vector<std::string>{"IBM", std::string(30, 'A'), std::string(5, 'A'), "T"}));
    EXPECT_TRUE(ReadTickerSymbolFile("NONE.tic").empty());
}

TEST_F(TickerFiles, TheExclusionListInItsTwoForms) {
    // The stored form has a comma at both ends and no blanks, and cuts ids to four characters:
    // "Island" becomes "Isla".
    EXPECT_EQ(StoredMMList("ISL,ARC,INCA,MKXT,Island,Arca,Redi,_,BTRD,Insti"), ",ISL,ARC,INCA,MKXT,Isla,Arca,Redi,_,BTRD,Inst,");
    EXPECT_EQ(ShownMMList("ISL,ARC,INCA,MKXT,Island,Arca,Redi,_,BTRD,Insti"), "ISL, ARC, INCA, MKXT, Isla, Arca, Redi, _, BTRD, Inst");
    EXPECT_EQ(StoredMMList("  GSCO , , MLCO,"), ",GSCO,MLCO,");
    EXPECT_EQ(ShownMMList(",GSCO,MLCO,"), "GSCO, MLCO");
    EXPECT_EQ(ShownMMList(""), "");
    EXPECT_EQ(StoredMMList(""), ",");
    // One-letter ids grow by two characters each when stored; only the ids that fit are kept.
    std::string many;
    for (int i = 0; i < 400; ++i) many += "a,";
    std::string stored = StoredMMList(many.c_str());
    EXPECT_LE(stored.size(), 511u);
    // The opening comma plus two characters per id gives 1 + 2 * 255 = 511; a 256th id would make
    // 513.
    EXPECT_EQ(stored.size(), 511u);
    EXPECT_EQ(stored.substr(0, 5), ",a,a,");
    std::string shown = ShownMMList(many.c_str());
    // Shown, an id takes three characters except the last, which has no ", " after it: 255 * 3 - 2
    // = 763. A buffer sized for the stored form is too small for this one.
    EXPECT_EQ(shown.size(), 255u * 3 - 2);
    TickerSettings s{};
    // Strictly less, to leave room for the terminating null.
    ASSERT_LT(stored.size(), sizeof s.szMMList);
}

TEST_F(TickerFiles, MarketMakersExcludedBySubstringAndTheUnderscoreRule) {
    const char* pszList = "ISL,ARC,INCA,MKXT,Island,Arca,Redi,_,BTRD,Insti";
    // "AR" is excluded because it lies inside "ARC", and "GSCO" because of its second id. "X_Y"
    // falls to the list's "_" entry, while "_X", with the underscore in front, does not. An empty
    // id matches nothing.
    struct Case { const char* pszId; const char* pszSecond; bool bExcluded; } cases[] = {
        {"ARC", "", true}, {"AR", "", true}, {"GSCO", "INCA", true}, {"X_Y", "", true},
        {"GSCO", "", false}, {"_X", "", false}, {"", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsExcludedMM(pszList, c.pszId, c.pszSecond), c.bExcluded) << c.pszId;
    EXPECT_FALSE(IsExcludedMM(",ISL,", "X_Y", nullptr)) << "no \",_,\" in the list";
}

TEST_F(TickerFiles, BoardVolumeAndPrimaryExchange) {
    // Below a thousand the number keeps six decimals; above, it is divided and cut to two, as in
    // 1500 / 1000 = "1.50K".
    EXPECT_EQ(TickerVolumeText(999), "999.000000");
    EXPECT_EQ(TickerVolumeText(1500), "1.50K");
    EXPECT_EQ(TickerVolumeText(1234567), "1.23M");
    EXPECT_TRUE(TickerExchangeAllowed(13, "NYS"));
    EXPECT_FALSE(TickerExchangeAllowed(13, "NAS"));
    EXPECT_TRUE(TickerExchangeAllowed(14, "ASE"));
    EXPECT_FALSE(TickerExchangeAllowed(14, "NYS"));
    EXPECT_TRUE(TickerExchangeAllowed(1, "NAS"));
}

} // namespace
