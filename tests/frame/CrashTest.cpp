// Crash capture: a fault writes the report file, names it in "crash.crs", tells the user and
// ends the process with a non-zero code; the text report and the diagnostic text field.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "support/Process.h"
#include "frame/Crash.h"
#include "frame/Frame.h"
#include "WcFatal.h"

namespace {

// The child half: run by the same test program with KD_CRASH_CHILD set (see FrameTestMain).
TEST(CrashCapture, FaultWritesReportAndCrsAndEndsWithFailure) {
    kdtest::InstallDir dir;
    char szExe[MAX_PATH];
    GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    SetEnvironmentVariableA("KD_CRASH_CHILD", "fault");
    kdtest::Process child;
    ASSERT_TRUE(child.Start(szExe, dir.Path()));
    SetEnvironmentVariableA("KD_CRASH_CHILD", nullptr);
    HWND hBox = child.WaitForDialog("SHUTDOWN WARNING!!!", 120000);
    ASSERT_NE(hBox, nullptr);
    EXPECT_NE(kdtest::MessageBoxText(hBox).find("THIS PROGRAM WILL NOW SHUTDOWN !!!"), std::string::npos);
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    DWORD dwCode = 0;
    ASSERT_TRUE(child.WaitForExit(60000, &dwCode));
    EXPECT_NE(dwCode, 0u) << "a crash must not read as success";
    EXPECT_EQ(dir.Read("crash.crs"), std::string("Unknown.RP1", 12));
    std::string report = dir.Read("Unknown.RP1");
    ASSERT_EQ(report.size(), static_cast<size_t>(kCaptureSize));
    const CrashCapture* c = reinterpret_cast<const CrashCapture*>(report.data());
    EXPECT_EQ(c->dwLength, static_cast<DWORD>(kCaptureSize));
    EXPECT_EQ(*reinterpret_cast<const DWORD*>(c->abException), 0xC0000005u) << "the access violation";
    DWORD dwTag;
    memcpy(&dwTag, c->abTagged, 4);
    EXPECT_EQ(dwTag, 0x80000001u);
}

// Runs this program's child half of a crash test (KD_CRASH_CHILD=MODE) in a throw-away
// installation, presses OK on its shutdown warning, and gives its exit code and the report's
// diagnostic text.
void RunCrashChild(const char* pszMode, DWORD* pdwCode, std::string* pDiagnostic) {
    kdtest::InstallDir dir;
    char szExe[MAX_PATH];
    GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    SetEnvironmentVariableA("KD_CRASH_CHILD", pszMode);
    kdtest::Process child;
    ASSERT_TRUE(child.Start(szExe, dir.Path()));
    SetEnvironmentVariableA("KD_CRASH_CHILD", nullptr);
    HWND hBox = child.WaitForDialog("SHUTDOWN WARNING!!!", 120000);
    ASSERT_NE(hBox, nullptr);
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(child.WaitForExit(60000, pdwCode));
    std::string report = dir.Read("Unknown.RP1");
    ASSERT_EQ(report.size(), static_cast<size_t>(kCaptureSize));
    const CrashCapture* c = reinterpret_cast<const CrashCapture*>(report.data());
    *pDiagnostic = std::string(c->szDiagnostic, strnlen(c->szDiagnostic, sizeof c->szDiagnostic));
}

TEST(CrashCapture, DiagnosticTextIsCutTo139Characters) {
    DWORD dwCode = 0;
    std::string text;
    RunCrashChild("diagnostic", &dwCode, &text);
    EXPECT_NE(dwCode, 0u);
    EXPECT_EQ(text, std::string(139, 'D'));
}

// A stop of the chart code goes through the hook the frame installs: its text in the report and
// its own exit code.
TEST(CrashCapture, AChartStopRecordsItsTextAndEndsWithItsCode) {
    DWORD dwCode = 0;
    std::string text;
    RunCrashChild("stop", &dwCode, &text);
    EXPECT_EQ(dwCode, static_cast<DWORD>(-3));
    EXPECT_EQ(text, "Exit - No 3");
}

TEST(CrashCapture, TextReportDoesNotOverwriteAnExistingReport) {
    kdtest::InstallDir dir;
    kdtest::CurrentDir cd(dir.Path());
    WriteTextCrashReport("first");
    EXPECT_EQ(kdtest::ReadWholeFile("Unknown.RP1"), "first");
    EXPECT_EQ(kdtest::ReadWholeFile("crash.crs"), std::string("Unknown.RP1", 12));
    WriteTextCrashReport("second");
    EXPECT_EQ(kdtest::ReadWholeFile("Unknown.RP1"), "first");
}

TEST(CrashCapture, ReportNameUsesOnlySafeCharactersOfTheLogin) {
    SetCrashLoginNames("dom\\..", "us:er");
    char sz[256];
    MakeReportFileName(sz, sizeof sz);
    std::string name = sz;
    EXPECT_EQ(name.find_first_of("\\/:"), std::string::npos) << name;
    EXPECT_EQ(name.substr(0, 10), "dom.._user");
    EXPECT_EQ(name.substr(name.size() - 4), ".RP1");
    EXPECT_EQ(name.size(), 10u + 1 + 6 + 4);
}

} // namespace

// Runs the child half of the crash tests when asked; 0 when not asked.
int RunCrashChildIfAsked() {
    char sz[32] = "";
    if (!GetEnvironmentVariableA("KD_CRASH_CHILD", sz, sizeof sz)) return 0;
    CaptureSystemInfo();
    SetUnhandledExceptionFilter(CrashExceptionFilter);
    if (strcmp(sz, "diagnostic") == 0) SetDiagnosticText(std::string(200, 'D').c_str());
    if (strcmp(sz, "stop") == 0) {
        // As the frame installs it at start-up.
        SetChartLibFatalHook([](const char* pszText, int nExitCode) {
            EndWithDiagnosticText(pszText, static_cast<UINT>(nExitCode));
        });
        ChartLibFatal("Exit - No 3", -3);
    }
    // An address the compiler cannot see is null, so the store really faults.
    static volatile UINT_PTR s_addr = 0;
    *reinterpret_cast<volatile int*>(s_addr) = 1;
    return 1;
}
