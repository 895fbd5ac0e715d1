// The alert options record in "Alerts.opt" byte for byte, the flag files' hand-over, mailto.ini
// and the sound the record chooses.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <memory>
#include <string>

#include "monitor/AlertOptions.h"
#include "monitor/AlertState.h"
#include "support/WinTest.h"
#include "toolkit/VfmFile.h"

namespace kdtest {
namespace {

// Checks the alert options through a throw-away installation that each test gets anew, with the
// global alert flags back at their defaults before and after. Records and files are written
// through the options functions or planted by hand, then read back by the other route, so a
// mistake shared by writer and reader still shows. The flag tests also depend on the global flags,
// which outlive a single call and are reset between cases.
class AlertOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pDir.reset(new InstallDir());
        g_AlertFlags = AlertFlags();
    }
    void TearDown() override
    {
        g_AlertFlags = AlertFlags();
        m_pDir.reset();
    }
    std::unique_ptr<InstallDir> m_pDir;
};

// Fetches the record's raw bytes through the file layer, bypassing ReadAlertOptionsRecord, so
// offsets can be checked. A file that does not open and an absent record both give an empty
// string.
std::string StoredRecord()
{
    VfmFile* f = VfmOpen("Alerts.opt");
    if (!f) return "";
    std::string b;
    // Existence is asked first, so the length and read calls below get a record that is there.
    if (VfmOpenRecord(f, "Alerts.opt", VFM_OPEN_EXISTS) != VFM_NO_RECORD) {
        VfmRecord* r = VfmOpenRecord(f, "Alerts.opt", VFM_OPEN_READ);
        b.resize(VfmRecordLength(r));
        VfmRead(r, &b[0], static_cast<int>(b.size()));
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return b;
}

TEST_F(AlertOptionsTest, TheRecordIsStoredWholeAndReadBack)
{
    AlertOptionsRec r;
    // Filled with non-zero bytes so that the all-zero result must come from the read itself.
    memset(&r, 0x5A, sizeof r);
    EXPECT_TRUE(ReadAlertOptionsRecord(&r));
    AlertOptionsRec zero = {};
    EXPECT_EQ(0, memcmp(&r, &zero, sizeof r)) << "no record: all zero";

    r.bFlags = ALERTOPT_POPUP | ALERTOPT_CUSTOM_SOUND;
    strcpy(r.szSoundFile, "ding.wav");
    r.fLastGreaterOffset = 0.25f;
    r.fLastLessOffset = -0.25f;
    r.wKeepSorted = 1;
    // Index 885 lands on the record's last byte, 1031, which shows that the tail is stored too.
    r.abReserved3[885] = 7; // kept as read
    ASSERT_TRUE(WriteAlertOptionsRecord(&r));
    std::string b = StoredRecord();
    ASSERT_EQ(1032u, b.size());
    EXPECT_EQ(0x09, static_cast<uint8_t>(b[0]));
    EXPECT_STREQ("ding.wav", b.c_str() + 1);
    float f;
    // Copied out because the bytes in a string cannot be read as a float in place.
    memcpy(&f, b.data() + 132, 4);
    EXPECT_FLOAT_EQ(0.25f, f);
    memcpy(&f, b.data() + 136, 4);
    EXPECT_FLOAT_EQ(-0.25f, f);
    EXPECT_EQ(1, b[144]);
    EXPECT_EQ(7, b[1031]);
    AlertOptionsRec back;
    ASSERT_TRUE(ReadAlertOptionsRecord(&back));
    EXPECT_EQ(0, memcmp(&r, &back, sizeof r));

    // A shorter record fills the start and leaves the rest; an unterminated path is cut.
    VfmFile* pf = VfmOpen("Alerts.opt");
    ASSERT_NE(nullptr, pf);
    VfmOpenRecord(pf, "Alerts.opt", VFM_OPEN_DELETE);
    VfmRecord* pr = VfmOpenRecord(pf, "Alerts.opt", VFM_OPEN_CREATE);
    // One flag byte and 128 path bytes with no terminator: the path field is filled to its end, so
    // the read keeps 127 characters.
    std::string shortRec(129, 'x');
    shortRec[0] = 0x02;
    VfmWrite(pr, shortRec.data(), static_cast<int>(shortRec.size()));
    VfmCloseRecord(pr);
    VfmClose(pf);
    ASSERT_TRUE(ReadAlertOptionsRecord(&back));
    EXPECT_EQ(ALERTOPT_WINDOW_FOCUS, back.bFlags);
    EXPECT_EQ(127u, strlen(back.szSoundFile));
    // Offset 132 lies beyond the 129 stored bytes, so the 0.25 is left in "back" from the earlier
    // read.
    EXPECT_FLOAT_EQ(0.25f, back.fLastGreaterOffset);
}

TEST_F(AlertOptionsTest, FlagFilesTurnTheirFlagsOnSetTheirBitsAndGo)
{
    struct Case {
        const char* pszFile;
        uint8_t bBit;
        // A pointer to member lets one loop body check a different flag in each case.
        int AlertFlags::*pFlag;
    } kCases[] = {{"Alerts.cfg", ALERTOPT_POPUP, &AlertFlags::bPopUp},
                  {"AlertFocus.cfg", ALERTOPT_WINDOW_FOCUS, &AlertFlags::bFocus},
                  {"AlertsOnTop.cfg", ALERTOPT_ON_TOP, &AlertFlags::bOnTop}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszFile);
        g_AlertFlags = AlertFlags();
        WriteAlertFlagFile(c.pszFile, true);
        EXPECT_EQ("YES", m_pDir->Read(c.pszFile));
        AlertOptionsRec r = {};
        TakeAlertFlags(&r);
        EXPECT_EQ(c.bBit, r.bFlags);
        EXPECT_EQ(1, g_AlertFlags.*c.pFlag);
        EXPECT_FALSE(m_pDir->Exists(c.pszFile));
        // The record's bit alone turns the flag on; a clear bit leaves a flag on.
        g_AlertFlags = AlertFlags();
        // The file is gone by now, but r still holds the bit from the first call.
        TakeAlertFlags(&r);
        EXPECT_EQ(1, g_AlertFlags.*c.pFlag);
        AlertOptionsRec none = {};
        TakeAlertFlags(&none);
        EXPECT_EQ(1, g_AlertFlags.*c.pFlag);
        WriteAlertFlagFile(c.pszFile, false);
        EXPECT_FALSE(m_pDir->Exists(c.pszFile));
    }
}

TEST_F(AlertOptionsTest, MailSetupPairsByPositionAndCutsAt60)
{
    AlertMailSetup m;
    EXPECT_FALSE(ReadAlertMailSetup(&m));
    m.strServer = "";
    m.strTo = std::string(70, 'a');
    m.strFrom = "desk@example.com";
    ASSERT_TRUE(WriteAlertMailSetup(m));
    // The empty server keeps its blank line; values are found by position, so dropping it would
    // shift the later ones.
    EXPECT_EQ("MAILSERVER\r\n\r\nHOSTNAME\r\n" + std::string(60, 'a') + "\r\nAction\r\ndesk@example.com\r\n",
              m_pDir->Read("mailto.ini"));
    // Keys are not compared; trailing blanks go.
    ASSERT_TRUE(m_pDir->Write("mailto.ini", "X\r\nsmtp.example.com  \r\nY\r\ntrader@example.com\r\nZ\r\nfrom\r\n"));
    AlertMailSetup r;
    ASSERT_TRUE(ReadAlertMailSetup(&r));
    EXPECT_EQ("smtp.example.com", r.strServer);
    EXPECT_EQ("trader@example.com", r.strTo);
    EXPECT_EQ("from", r.strFrom);
}

TEST_F(AlertOptionsTest, TheRecordChoosesTheSound)
{
    // The counter is running, so only the difference counts: three calls, the null record
    // included, add three.
    int n = AlertSoundsPlayed();
    AlertOptionsRec r = {};
    PlayAlertSoundFor(&r);
    strcpy(r.szSoundFile, "missing.wav");
    r.bFlags = ALERTOPT_CUSTOM_SOUND; // a file that cannot play falls back to the beep
    PlayAlertSoundFor(&r);
    PlayAlertSoundFor(nullptr);
    EXPECT_EQ(n + 3, AlertSoundsPlayed());
}

} // namespace
} // namespace kdtest
