// The book files under "BOOK" of a throw-away installation folder.
#include <string.h>

#include <string>
#include <vector>

#include "links/ConPort.h"
#include "links/LinkSettings.h"
#include "oms/OmsFixture.h"

namespace omstest {
namespace {

// Yields 0 when the four bytes don't fit, so a file that is too short fails a comparison with a
// non-zero value instead of being read past its end.
uint32_t U32(const std::string& s, size_t at) {
    uint32_t v = 0;
    if (at + 4 <= s.size()) memcpy(&v, s.data() + at, 4);
    return v;
}

// The marker, the record's whole length including these eight bytes, then zeros. nLength must be
// at least 8, or the copy would overrun the string.
std::string Record(uint32_t nLength) {
    std::string r(nLength, '\0');
    uint32_t w[2] = {OMS_FILE_MARKER, nLength};
    memcpy(&r[0], w, 8);
    return r;
}

class OmsFilesTest : public OmsTest {
protected:
    void SetUp() override {
        // The base SetUp turns persistence off and zeroes the date, so both are set after it, and
        // Restart then opens a session under the new values.
        OmsTest::SetUp();
        SetOmsDateNumber(20260105);
        SetOmsBookPersistence(true);
        Restart();
    }
    // A new session, as at the next start of the link.
    void Restart() {
        DestroyOmsSession();
        CreateOmsSession();
        m_log.clear();
        // Set only after CreateOmsSession, so m_log holds nothing logged while the session is
        // created. The lambda captures nothing and reaches the log through the static s_pLines.
        S()->pfnLog = [](const char* psz) { s_pLines->push_back(psz); };
        s_pLines = &m_log;
    }
    static std::vector<std::string>* s_pLines;
};
std::vector<std::string>* OmsFilesTest::s_pLines = nullptr;

std::vector<std::string> g_wsReports;

TEST_F(OmsFilesTest, ADaysOrderFileGrowsInStepsAndIsCutAtClose) {
    g_wsReports.clear();
    SetWsReportHook([](const char* psz) { g_wsReports.push_back(psz); });
    struct Restore {
        // Takes the hook out at a failed ASSERT's early return as well as at the end of the test.
        ~Restore() { SetWsReportHook(nullptr); }
    } restore;
    uint32_t hSec = Section(Book("B"), "S");
    EXPECT_EQ(m_pDir->Read("BOOK\\B.vdb").size(), 36u);
    std::string vdb = m_pDir->Read("BOOK\\B-S.vdb");
    ASSERT_EQ(vdb.size(), 36u);
    EXPECT_EQ(U32(vdb, 0), OMS_FILE_MARKER);
    EXPECT_EQ(vdb.substr(16, 2), std::string("S\0", 2));
    Order(hSec, 1);
    std::string ord = m_pDir->Read("BOOK\\B\\S\\20260105.ord");
    // The order's record is 1914 bytes, yet the file already has the size of a full step; the rest
    // is room for later records until the close cuts it off.
    ASSERT_EQ(ord.size(), (size_t)OMS_FILE_STEP);
    EXPECT_EQ(U32(ord, 0), OMS_FILE_MARKER);
    EXPECT_EQ(U32(ord, 4), 1914u);
    // The growth goes to the socket layer's trace.
    bool bGrew = false;
    for (const std::string& r : g_wsReports)
        bGrew |= r.find("Grew (") == 0 && r.find("20260105.ord) to 4 MB.") != std::string::npos;
    EXPECT_TRUE(bGrew);
    DestroyOmsSession();
    EXPECT_EQ(m_pDir->Read("BOOK\\B\\S\\20260105.ord").size(), 1914u);
    // The section wrote no detail: no detail file.
    EXPECT_FALSE(m_pDir->Exists("BOOK\\B\\S\\20260105.det"));
}

TEST_F(OmsFilesTest, AGrownOrShorterDetailIsSupersededAndAppended) {
    uint32_t hOrder = Order(Section(Book("B"), "S"), 1);
    uint32_t hDetail = Detail(hOrder, 1, 1);
    // The length of a detail without attachments, 2278 bytes. The attachment adds 24 bytes plus
    // its data, so 10 bytes of data make a copy of 2312 and 2 bytes one of 2304.
    const uint32_t nBase = 20 + 80 + 224 + 1816 + 138;
    uint8_t att[36 + 10] = {};
    memcpy(att, &hDetail, 4);
    uint32_t n = 10;
    memcpy(att + 28, &n, 4);
    Apply(2230, att, sizeof att);
    OmsMsgDetailUpdate up = {};
    up.hDetail = hDetail;
    up.R.Id.nOrderNo = 1;
    up.R.Msg.wSeq = 1;
    Apply(2229, up);
    Apply(2229, up); // the same length: over the new copy
    // The attachment's data shrinks: the next copy is shorter, and goes to the end too.
    COmsDetail* d = Node<COmsDetail>(hDetail, OMS_KIND_DETAIL);
    uint8_t rep[28 + 2] = {};
    uint32_t hAtt = d->Attachments.Items().front()->hHandle, n2 = 2;
    memcpy(rep, &hAtt, 4);
    memcpy(rep + 20, &n2, 4);
    Apply(2231, rep, sizeof rep);
    Apply(2229, up);
    DestroyOmsSession();
    std::string det = m_pDir->Read("BOOK\\B\\S\\20260105.det");
    uint32_t nGrown = nBase + 24 + 10, nShort = nBase + 24 + 2;
    // 2278 + 2312 + 2304 = 6894 bytes. Had the second update appended instead of overwriting,
    // another 2312 would be here.
    ASSERT_EQ(det.size(), (size_t)(nBase + nGrown + nShort));
    EXPECT_EQ(U32(det, 16) & 1, 1u);                 // the first copy superseded
    EXPECT_EQ(U32(det, nBase + 4), nGrown);
    EXPECT_EQ(U32(det, nBase + 16) & 1, 1u);         // the grown copy superseded by the shorter
    EXPECT_EQ(U32(det, nBase + nGrown + 4), nShort);
    EXPECT_EQ(U32(det, nBase + nGrown + 16), 6u);    // names and aux2 present, live
    EXPECT_EQ(U32(det, nBase + nGrown + 12), 1u);    // one attachment
    // The walk passes every copy.
    FILE* fp = fopen(m_pDir->File("BOOK\\B\\S\\20260105.det").c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(FindBookFileEnd(fp, "det", nullptr), (int64_t)det.size());
    fclose(fp);
}

TEST_F(OmsFilesTest, StartUpCutsYesterdaysFilesOnly) {
    std::string recs = Record(100) + Record(100) + Record(100);
    std::string grown = recs + std::string(OMS_FILE_STEP - recs.size(), '\0');
    CreateDirectoryA(m_pDir->File("BOOK").c_str(), nullptr);
    CreateDirectoryA(m_pDir->File("BOOK\\X").c_str(), nullptr);
    CreateDirectoryA(m_pDir->File("BOOK\\X\\Y").c_str(), nullptr);
    m_pDir->Write("BOOK\\X\\Y\\20260104.det", grown);
    m_pDir->Write("BOOK\\X\\Y\\20260103.det", grown);
    m_pDir->Write("BOOK\\X\\Y\\20260105.det", grown);
    // A header whose length points 2 GB ahead ends the walk there, logged.
    std::string insane = Record(28) + std::string(28, '\0');
    // The second header starts at 28, its length field at 32. The next step would land on 28 +
    // 0x80000000 = 0x8000001C, the position in the expected log line, so the file is cut to 28,
    // the end of the last good record.
    uint32_t nFar = 0x80000000u;
    memcpy(&insane[28 + 4], &nFar, 4);
    memcpy(&insane[28], "\xfe\xff\xfe\xfe", 4);
    m_pDir->Write("BOOK\\X\\Y\\20260104.ord", insane + std::string(1000, '\0'));
    // SetUp's session began before these files existed, so a new one has to start to find them.
    // With the date at 20260105, the files of 20260104 are cut and the older one stays at full
    // size.
    Restart();
    EXPECT_EQ(m_pDir->Read("BOOK\\X\\Y\\20260104.det").size(), 300u);
    EXPECT_EQ(m_pDir->Read("BOOK\\X\\Y\\20260103.det").size(), (size_t)OMS_FILE_STEP);
    EXPECT_EQ(m_pDir->Read("BOOK\\X\\Y\\20260105.det").size(), (size_t)OMS_FILE_STEP);
    EXPECT_EQ(m_pDir->Read("BOOK\\X\\Y\\20260104.ord").size(), 28u);
    EXPECT_NE(m_pDir->ReadEventLogs().find("LimitedSetFilePointer exceeded INSANE_FILE_SIZE at 8000001C"),
              std::string::npos);
}

TEST_F(OmsFilesTest, TodaysPregrownFileIsAppendedAfterItsRecords) {
    CreateDirectoryA(m_pDir->File("BOOK").c_str(), nullptr);
    CreateDirectoryA(m_pDir->File("BOOK\\B").c_str(), nullptr);
    CreateDirectoryA(m_pDir->File("BOOK\\B\\S").c_str(), nullptr);
    std::string one = Record(1914);
    m_pDir->Write("BOOK\\B\\S\\20260105.ord", one + std::string(OMS_FILE_STEP - one.size(), '\0'));
    Order(Section(Book("B"), "S"), 1);
    DestroyOmsSession();
    std::string ord = m_pDir->Read("BOOK\\B\\S\\20260105.ord");
    // The new record starts at 1914, right behind the existing one and not behind the zeros, and
    // the close leaves 3828 bytes.
    ASSERT_EQ(ord.size(), 2u * 1914u);
    EXPECT_EQ(U32(ord, 1914), OMS_FILE_MARKER);
}

TEST_F(OmsFilesTest, NamesThatAreNoFileNamesKeepNoFiles) {
    for (const char* psz : {"..", "a:b", ""}) {
        SCOPED_TRACE(psz);
        m_log.clear();
        uint32_t hBook = Book(psz);
        // The book still gets its handle; a refused name costs only the files and leaves a log
        // line, checked for each name because m_log is cleared per pass.
        ASSERT_NE(hBook, 0u);
        Order(Section(hBook, "S"), 1);
        EXPECT_FALSE(m_log.empty());
    }
    DestroyOmsSession();
    // Joined into a path, ".." would lead from BOOK back to the installation folder, and on NTFS
    // "a:b" means a stream b of a file a.
    EXPECT_FALSE(m_pDir->Exists("S"));
    EXPECT_FALSE(m_pDir->Exists("BOOK\\..vdb"));
    EXPECT_FALSE(m_pDir->Exists("BOOK\\a"));
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(m_pDir->File("BOOK\\*.*").c_str(), &fd);
    int nFiles = 0;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, "..")) ++nFiles;
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    EXPECT_EQ(nFiles, 0);
}

TEST_F(OmsTest, TheLinkSettingsKeepTheBook) {
    // The last text has no omsbook line and must leave the setting off, like omsbook=0.
    for (const char* psz : {"omsbook=1\n", "omsbook=0\n", "tlscafile=x\n"}) {
        m_pDir->Write("links.cfg", psz);
        ASSERT_TRUE(LoadLinkSettings(m_pDir->File("links.cfg").c_str()));
        EXPECT_EQ(g_LinkSettings.bOmsBook, strcmp(psz, "omsbook=1\n") == 0) << psz;
    }
    LoadLinkSettings(m_pDir->File("none.cfg").c_str());
}

TEST_F(OmsTest, WithPersistenceOffNothingIsWritten) {
    // OmsTest::SetUp leaves persistence off; the same book and section names do give files in the
    // first test.
    Detail(Order(Section(Book("B"), "S"), 1), 1, 1);
    DestroyOmsSession();
    EXPECT_FALSE(m_pDir->Exists("BOOK\\B.vdb"));
    EXPECT_FALSE(m_pDir->Exists("BOOK\\B"));
}

} // namespace
} // namespace omstest
