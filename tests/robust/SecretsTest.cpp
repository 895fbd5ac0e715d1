// No password, digest or key leaves the program in what it writes for people to read: after a
// login of every kind against the server peer (the directory login direct over triple-DES and
// through the gateway over plain, compressed, TLS and compressed TLS links, then the feed and
// trading logins), the event log, the traces, the tap and the wire recording, the links' reports
// and the Debug Log lines hold none of them, nor does the crash report of a program that falls
// over with the password and its digest in its registers.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "LoginTestUtil.h"
#include "frame/Crash.h"
#include "frame/Frame.h"
#include "links/ConnMgr.h"
#include "links/ConnWindow.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LoginDigest.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/PeerLink.h"
#include "links/StatusLine.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"

using namespace kdtest;

// The crash path is built into this program without the rest of the frame; the frame's state it
// reads.
StartupSettings g_Settings;
HWND g_hFrameWnd;
bool g_bClosing;
bool FileExists(const char* pszPath) { return GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES; }

namespace {

const char kUser[] = "trader1";
const char kPassword[] = "Wxq7Secret";

std::string s_seen; // every byte tapped, recorded, reported or echoed to the Debug Log

void Notify(int nEvent, int, const void* pData) { kdtest::AppendLinkTraffic(&s_seen, nEvent, pData); }
const LinkHost kHost = {Notify, nullptr};

void DebugLine(int, const char* pszLine) { s_seen += std::string(pszLine ? pszLine : "") + "\n"; }

std::string Hex(const std::string& s, bool bUpper)
{
    static const char kLower[] = "0123456789abcdef", kUpper[] = "0123456789ABCDEF";
    const char* d = bUpper ? kUpper : kLower;
    std::string out;
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// The secrets to look for, each with a name for the failure message: the password in any case
// (looked for in lower-cased text), the digest raw and in hex, the triple-DES key raw and in hex.
struct Secret {
    std::string name, bytes;
    bool bAnyCase;
};

std::vector<Secret> SecretsOf(const std::string& digest)
{
    std::string keyHex;
    std::string keyFile = ReadWholeFile(std::string(getenv("KD_SOURCE_DIR") ? "Z:" : "") +
                                        (getenv("KD_SOURCE_DIR") ? getenv("KD_SOURCE_DIR") : ".") +
                                        "/tests/peers/des3test.key");
    size_t at = keyFile.find("\nkey=");
    if (at != std::string::npos)
        keyHex = keyFile.substr(at + 5, 48);
    std::vector<Secret> v = {{"the password", kPassword, true}};
    if (!digest.empty()) {
        v.push_back({"the digest", digest, false});
        v.push_back({"the digest in hex", Hex(digest, false), true});
    }
    if (keyHex.size() == 48) {
        v.push_back({"the triple-DES key", Unhex(keyHex), false});
        v.push_back({"the triple-DES key in hex", keyHex, true});
    }
    return v;
}

// Where one of the secrets occurs in the bytes, or "" when none does.
std::string Leaks(const std::string& where, const std::string& bytes, const std::vector<Secret>& secrets)
{
    std::string out, lower = Lower(bytes);
    for (const Secret& s : secrets) {
        size_t at = s.bAnyCase ? lower.find(Lower(s.bytes)) : bytes.find(s.bytes);
        if (at != std::string::npos)
            out += where + " holds " + s.name + " at " + std::to_string(at) + "\n";
    }
    return out;
}

// Every file under the folder, with its path below it.
void ListFiles(const std::string& dir, const std::string& rel, std::vector<std::string>* pOut)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(dir + "\\" + name, rel + name + "\\", pOut);
        else
            pOut->push_back(rel + name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

class Secrets : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartLinkLayer();
        m_pPeer.reset(new PeerControl);
        RecordBoxes();
        SetLinkHost(&kHost);
        SetDebugLogSink(DebugLine);
        s_seen.clear();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        ASSERT_TRUE(m_pPeer->Ok("login reset"));
        ASSERT_TRUE(m_pPeer->Ok(std::string("login user ") + kUser + " " + kPassword));
        // The frame's first messages run before the connection window is made in it.
        ASSERT_TRUE(IsWindow(TestFrame()));
        RunUntil([] { return false; }, 500);
        for (int i = 0; i < 3 && !m_hWnd; ++i) {
            m_hWnd = CreateConnectionWindowView(GetModuleHandleA(nullptr), TestMdiClient());
            if (!m_hWnd)
                RunUntil([] { return false; }, 1000);
        }
        ASSERT_NE(nullptr, m_hWnd) << "the connection window (error " << GetLastError() << ")";
        ShowWindow(m_hWnd, SW_SHOW);
        for (int id : {IDC_CW_HOST, IDC_CW_INET_DNS, IDC_CW_DIRECT_DNS, IDC_CW_GATEWAY})
            SetDlgItemTextA(m_hWnd, id, "AUTO");
        CheckDlgButton(m_hWnd, IDC_CW_DIRECT, BST_UNCHECKED);
        CheckDlgButton(m_hWnd, IDC_CW_DIRECT_FAILOVER, BST_UNCHECKED);
    }
    void TearDown() override
    {
        AbortAllConnections(1);
        RunUntil([] { return false; }, 300);
        SetDebugLogSink(nullptr);
        SetLinkHost(nullptr);
        m_pPeer->Do("login reset");
    }
    bool PeerSaw(int nType, int nAtLeast)
    {
        DWORD dwLast = 0;
        return RunUntil([&] {
            if (GetTickCount() - dwLast < 250)
                return false;
            dwLast = GetTickCount();
            return m_pPeer->Number("login count " + std::to_string(nType)) >= nAtLeast;
        });
    }

    std::unique_ptr<PeerControl> m_pPeer;
    HWND m_hWnd = nullptr;
    InstallDir m_dir;
};

} // namespace

TEST_F(Secrets, NoLogTraceRecordingOrCrashReportHoldsAPasswordDigestOrKey)
{
    // The directory login of each kind, each followed by the feed and trading logins.
    struct Case {
        const char* pszEntry; // directory file line: transport, login kind, then the host
        const char* pszListener;
        int nLoginType;       // what the directory receives
    };
    const Case cases[] = {
        {"2,0,:0;127.0.0.1:", "des3", 962},   {"0,1,:0;127.0.0.1:", "plain", 5000},
        {"1,1,:0;127.0.0.1:", "zlib", 5000},  {"3,1,:0;127.0.0.1:", "tls", 5000},
        {"4,1,:0;127.0.0.1:", "tlszlib", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszListener);
        int nDir = m_pPeer->Number("login count " + std::to_string(c.nLoginType));
        int nFeed = m_pPeer->Number("login count 10") + m_pPeer->Number("login count 5000");
        ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", c.pszEntry + std::to_string(PeerPort(c.pszListener)) + "\n"));
        SetDlgItemTextA(m_hWnd, IDC_CW_USER, kUser);
        SetDlgItemTextA(m_hWnd, IDC_CW_PASSWORD, kPassword);
        SetDlgItemTextA(m_hWnd, IDC_CW_DOMAIN, "DOM");
        SetDlgItemTextA(m_hWnd, IDC_CW_ACCOUNT, "acc1");
        SetStatusPaneText(PANE_USER, "", 0);
        SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_CONNECT, 0);
        ASSERT_TRUE(RunUntil([] { return std::string(GetStatusPaneText(PANE_USER)) == "trader1 DOM"; }))
            << "no login";
        ASSERT_TRUE(PeerSaw(c.nLoginType, nDir + 1));
        // The feed logs in (10 directly, 5000 through the gateway) and the trading link follows.
        EXPECT_TRUE(RunUntil([&] {
            return m_pPeer->Number("login count 10") + m_pPeer->Number("login count 5000") > nFeed + (c.nLoginType == 5000);
        }));
        AbortAllConnections(1);
        RunUntil([] { return false; }, 500);
    }
    EXPECT_GE(m_pPeer->Number("login count 501"), 1) << "a trading login";
    FlushEventLog();

    // A crash with the password and its digest in reach of the registers writes its report.
    {
        char szExe[MAX_PATH];
        GetModuleFileNameA(nullptr, szExe, MAX_PATH);
        SetEnvironmentVariableA("KD_SECRETS_CRASH", "1");
        Process child;
        ASSERT_TRUE(child.Start(szExe, m_dir.Path()));
        SetEnvironmentVariableA("KD_SECRETS_CRASH", nullptr);
        HWND hBox = child.WaitForDialog("SHUTDOWN WARNING!!!", 120000);
        ASSERT_NE(nullptr, hBox);
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        DWORD dwCode = 0;
        ASSERT_TRUE(child.WaitForExit(60000, &dwCode));
        EXPECT_NE(0u, dwCode);
    }
    std::string report = m_dir.Read(m_dir.Read("crash.crs").c_str());
    ASSERT_EQ(static_cast<size_t>(kCaptureSize), report.size()) << "the crash report";
    const CrashCapture* pReport = reinterpret_cast<const CrashCapture*>(report.data());
    EXPECT_GT(pReport->dwBlocks, 0u);

    std::string digest = Unhex(m_pPeer->Do(std::string("login digest ") + kUser + " " + kPassword).substr(3));
    ASSERT_EQ(64u, digest.size());
    std::vector<Secret> secrets = SecretsOf(digest);
    ASSERT_EQ(5u, secrets.size()) << "the key file was read";
    // What the program holds in memory is what the test looks for (the test is not blind).
    EXPECT_STREQ(kPassword, g_LoginRec.Password);

    std::string leaks = Leaks("the tap, the recording and the Debug Log", s_seen, secrets);
    for (const std::string& r : Reports())
        leaks += Leaks("the links' report \"" + r + "\"", r, secrets);
    std::vector<std::string> files;
    ListFiles(m_dir.Path(), "", &files);
    bool bEventLog = false, bTrace = false;
    for (const std::string& f : files) {
        bEventLog = bEventLog || f.find(".eve") != std::string::npos;
        bTrace = bTrace || f.find(".qqq") != std::string::npos;
        leaks += Leaks(f, m_dir.Read(f), secrets);
    }
    EXPECT_FALSE(s_seen.empty());
    EXPECT_TRUE(bEventLog) << "an event log was written";
    EXPECT_TRUE(bTrace) << "a trace was written";
    EXPECT_EQ("", leaks);
}

// The crashing child: the login record holds the password, a copy of it and its digest lie on
// the heap, and the fault comes with registers pointing at all three.
static int RunCrashChildIfAsked()
{
    char sz[8] = "";
    if (!GetEnvironmentVariableA("KD_SECRETS_CRASH", sz, sizeof sz))
        return 0;
    CaptureSystemInfo();
    SetUnhandledExceptionFilter(CrashExceptionFilter);
    SetCrashLoginNames("DOM", kUser);
    lstrcpynA(g_LoginRec.UserName, kUser, sizeof g_LoginRec.UserName);
    lstrcpynA(g_LoginRec.Password, kPassword, sizeof g_LoginRec.Password);
    char* pCopy = static_cast<char*>(malloc(300));
    memset(pCopy, 'x', 300);
    // The upper-cased copy a feed login sends runs across a 256-byte boundary.
    char* pUpper = pCopy + (256 - (reinterpret_cast<UINT_PTR>(pCopy) & 255)) - 4;
    if (pUpper < pCopy)
        pUpper += 256;
    for (size_t i = 0; kPassword[i]; ++i)
        pUpper[i] = kPassword[i] >= 'a' && kPassword[i] <= 'z' ? static_cast<char>(kPassword[i] - 32) : kPassword[i];
    uint8_t* pDigest = static_cast<uint8_t*>(malloc(64));
    int n = 0;
    BuildLoginDigest(kUser, kPassword, pDigest, &n);
    static volatile UINT_PTR s_uNowhere = 0;
    static const void* volatile s_apIn[3];
    s_apIn[0] = g_LoginRec.Password;
    s_apIn[1] = pUpper;
    s_apIn[2] = pDigest;
    asm volatile("movl %0, %%esi\n\tmovl %1, %%edi\n\tmovl %2, %%ebx\n\tmovl %3, %%eax\n\tmovl $1, (%%eax)"
                 :
                 : "m"(s_apIn[0]), "m"(s_apIn[1]), "m"(s_apIn[2]), "m"(s_uNowhere)
                 : "esi", "edi", "ebx", "eax", "memory");
    return 1;
}

int main(int argc, char** argv)
{
    if (int n = RunCrashChildIfAsked())
        return n;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
