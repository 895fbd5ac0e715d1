// Downloads: saved through a temporary file named by kind and id, installed whole in one step,
// the old file kept on any failure, and only bare file names accepted.
#include "orders/OrdersFixture.h"

#include "links/FileManager.h"
#include "links/OrderServerMsg.h"

using namespace kdtest;

namespace {

// Builds the body of an announcement: kind, id and pending count as three numbers, then a text
// field given as 20 and the same name in two fields given as 80. The handler test reads such a
// name back both as a file name and as a description.
std::string Announce(int nKind, int nId, const std::string& name, int nPending = 0)
{
    std::string b = Int32(nKind) + Int32(nId) + Int32(nPending) + Text("TEXT", 20) +
                    Text(name, 80) + Text(name, 80);
    return b;
}

// Builds the body of a chunk message. With the default of -1 the count is the true data size;
// another value is written as it stands, so a test can make the header disagree with the data.
// Count 900 with "3,x,BAD", for example, announces 900 bytes and carries 7.
std::string Chunk(int nKind, int nId, const std::string& data, bool bLast, int nCount = -1)
{
    return Int32(nKind) + Int32(nId) + Int32(nCount < 0 ? (int)data.size() : nCount) +
           std::string(1, bLast ? '\1' : '\0') + data;
}

class FileManagerTest : public OrdersTest {
protected:
    // Hides the free function of the same name, hence the :: in the call. The done flag is cleared
    // first so that a true left by an earlier last chunk can't pass for this one's; the kind and
    // name keep their old values until a call fills them.
    int Chunk(int nKind, int nId, const std::string& data, bool bLast, int nCount = -1)
    {
        std::string c = ::Chunk(nKind, nId, data, bLast, nCount);
        m_bDone = false;
        return ReceiveFileChunk(c.data(), (int)c.size(), &m_bDone, &m_nKind, m_szName);
    }
    // The slot decides which transfers ClearDownloadsOnPort ends, so tests that don't care about
    // it share slot 9.
    bool Announce(int nKind, int nId, const std::string& name, int nSlot = 9)
    {
        std::string a = ::Announce(nKind, nId, name);
        return OnFileAnnounce(a.data(), (int)a.size(), nSlot);
    }
    bool m_bDone = false;
    int m_nKind = 0;
    // The extra byte leaves room for the terminating zero when a name fills the whole field.
    char m_szName[FILE_NAME_BYTES + 1] = "";
};

} // namespace

TEST_F(FileManagerTest, ADownloadGoesThroughItsTemporaryFileAndIsInstalledWhole)
{
    CreateDirectoryA("downloads", nullptr);
    m_pDir->Write("downloads\\r.txt", "old contents");
    ASSERT_TRUE(Announce(FILE_KIND_ROUTES, 7, "r.txt"));
    std::string tmp = FileTransferTempPath(FILE_KIND_ROUTES, 7);
    EXPECT_NE(tmp.find("\\downloads\\xx1002_7.tmp"), std::string::npos) << tmp;
    EXPECT_EQ(Chunk(FILE_KIND_ROUTES, 7, "first part, ", false), 0);
    EXPECT_FALSE(m_bDone);
    // The first chunk went to the temporary file, so a reader of the target still sees the old
    // text until the last chunk arrives.
    EXPECT_EQ(m_pDir->Read("downloads\\r.txt"), "old contents");
    EXPECT_EQ(Chunk(FILE_KIND_ROUTES, 7, "second part", true), 0);
    EXPECT_TRUE(m_bDone);
    EXPECT_EQ(m_nKind, FILE_KIND_ROUTES);
    EXPECT_STREQ(m_szName, "r.txt");
    EXPECT_EQ(m_pDir->Read("downloads\\r.txt"), "first part, second part");
    EXPECT_EQ(GetFileAttributesA(tmp.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CountFileTransfers(), 0);
    // A last chunk with no bytes installs what came before.
    ASSERT_TRUE(Announce(FILE_KIND_PLAIN, 8, "r.txt"));
    EXPECT_EQ(Chunk(FILE_KIND_PLAIN, 8, "x", false), 0);
    // Empty data gives count 0, so this chunk carries nothing but the last flag.
    EXPECT_EQ(Chunk(FILE_KIND_PLAIN, 8, "", true), 0);
    EXPECT_EQ(m_pDir->Read("downloads\\r.txt"), "x");
}

TEST_F(FileManagerTest, AFailedChunkKeepsTheOldFileAndTheLastChunkAnswersTheFailure)
{
    CreateDirectoryA("downloads", nullptr);
    m_pDir->Write("downloads\\routes.txt", "good routes");
    ASSERT_TRUE(Announce(FILE_KIND_ROUTES_NEW, 3, "routes.txt"));
    // The header claims 900 bytes and 7 follow, which makes the write fail.
    EXPECT_EQ(Chunk(FILE_KIND_ROUTES_NEW, 3, "3,x,BAD", false, 900), FILE_RESULT_WRITE_FAILED);
    EXPECT_STREQ(FileResultText(), "downloads\\routes.txt");
    // This chunk's own count is right, yet it fails too: the failure sticks to the transfer,
    // otherwise a file with a gap could be installed.
    EXPECT_EQ(Chunk(FILE_KIND_ROUTES_NEW, 3, "more", false), FILE_RESULT_WRITE_FAILED);
    EXPECT_EQ(Chunk(FILE_KIND_ROUTES_NEW, 3, "end", true), FILE_RESULT_WRITE_FAILED);
    // Done is set although the result is a failure, so a caller has to look at the result as well
    // as the flag.
    EXPECT_TRUE(m_bDone);
    EXPECT_EQ(m_pDir->Read("downloads\\routes.txt"), "good routes");
    EXPECT_EQ(CountFileTransfers(), 0);
    EXPECT_FALSE(m_pDir->Exists("downloads\\xx1003_3.tmp"));
}

TEST_F(FileManagerTest, OnlyBareFileNamesAreAccepted)
{
    for (const char* bad : {"", "..\\kalder.cfg", "sub\\x.txt", "sub/x.txt", "C:x.txt", "x:y",
                            "a..b", "x.", "x ", "NUL", "nul.txt", "CON", "com1.log", "LPT9",
                            "aux .txt", "a*b", "a?b", "a|b"}) {
        EXPECT_FALSE(IsSafeDownloadName(bad)) << bad;
        EXPECT_FALSE(Announce(FILE_KIND_PLAIN, 1, bad)) << bad;
    }
    // The last two begin like device names but are none: COM10 has two digits and console goes on
    // after "con".
    for (const char* good : {"routes.txt", "ACC1.lst", "ALGO_FAST.DLX", "COM10.txt", "console.txt"})
        EXPECT_TRUE(IsSafeDownloadName(good)) << good;
    // One character more than the 80 that the announcement's name field is given.
    EXPECT_FALSE(IsSafeDownloadName(std::string(81, 'a').c_str()));
    EXPECT_EQ(CountFileTransfers(), 0);
}

TEST_F(FileManagerTest, TenTransfersAtMostAndKindsKeepTheirOwnFiles)
{
    // Ids 0 to 4 go to slot 9 and the rest to slot 10, so that closing one slot can be told from
    // closing both.
    for (int i = 0; i < MAX_FILE_XFERS; ++i)
        ASSERT_TRUE(Announce(FILE_KIND_LAYOUT, i, "f" + std::to_string(i) + ".DLX", i < 5 ? 9 : 10));
    EXPECT_FALSE(Announce(FILE_KIND_LAYOUT, 99, "late.DLX"));
    EXPECT_TRUE(Logged("Could not find file transfer object for late.DLX"));
    EXPECT_EQ(Chunk(FILE_KIND_LAYOUT, 99, "x", true), FILE_RESULT_NO_TRANSFER);
    EXPECT_STREQ(FileResultText(), "Maximum downloads limit exceeded");
    // Closing slot 9 ends its five transfers and deletes their temporary files.
    std::string tmp0 = FileTransferTempPath(FILE_KIND_LAYOUT, 0);
    // No chunk was sent for id 0: the announcement alone has already created the temporary file.
    EXPECT_NE(GetFileAttributesA(tmp0.c_str()), INVALID_FILE_ATTRIBUTES);
    ClearDownloadsOnPort(9);
    EXPECT_EQ(CountFileTransfers(), 5);
    EXPECT_EQ(GetFileAttributesA(tmp0.c_str()), INVALID_FILE_ATTRIBUTES);
    ClearAllDownloads();
    // The same id under two kinds: two transfers, two files.
    ASSERT_TRUE(Announce(FILE_KIND_ROUTES, 4, "a.txt"));
    ASSERT_TRUE(Announce(FILE_KIND_ACCOUNT_LIST, 4, "b.lst"));
    EXPECT_NE(std::string(FileTransferTempPath(FILE_KIND_ROUTES, 4)),
              std::string(FileTransferTempPath(FILE_KIND_ACCOUNT_LIST, 4)));
    EXPECT_EQ(Chunk(FILE_KIND_ROUTES, 4, "AAA", true), 0);
    EXPECT_EQ(Chunk(FILE_KIND_ACCOUNT_LIST, 4, "BBB", true), 0);
    EXPECT_EQ(m_pDir->Read("downloads\\a.txt"), "AAA");
    EXPECT_EQ(m_pDir->Read("downloads\\b.lst"), "BBB");
}

TEST_F(FileManagerTest, TheHandlerShowsChunkErrorsAndKeepsThePendingList)
{
    Feed(828, ::Announce(FILE_KIND_PLAIN, 21, "note.txt", 1), 9);
    ASSERT_EQ(PendingFileCount(), 1);
    EXPECT_STREQ(PendingFileAt(0)->szDescription, "note");
    EXPECT_STREQ(PendingFileAt(0)->szFileName, "note.txt");
    // Id 22 was never announced, so the box shows the limit text and a code, while the failed
    // write below names the target path.
    Feed(829, ::Chunk(FILE_KIND_PLAIN, 22, "x", true), 9);
    ASSERT_EQ(BoxesSeen().size(), 1u);
    EXPECT_EQ(BoxesSeen()[0], "File Error|Error Saving Downloaded File\nMaximum downloads limit exceeded\n Code[-1]");
    Feed(829, ::Chunk(FILE_KIND_PLAIN, 21, "x", true, 5000), 9);
    ASSERT_EQ(BoxesSeen().size(), 2u);
    EXPECT_EQ(BoxesSeen()[1], "File Error|Error Saving Downloaded File\ndownloads\\note.txt\n(Unable to Write File)");
    EXPECT_FALSE(m_pDir->Exists("downloads\\note.txt"));
}
