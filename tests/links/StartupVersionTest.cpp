// kalder.exe refuses to run against a record store of another version: it names both versions
// in an "Error" box and exits with -1 once the box is closed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "support/Process.h"

namespace {

const char kExpectedPrefix[] =
    "This application requires KdfApi.dll version 1.000 09/09/2011.\r\n"
    "You are using KdfApi.dll version  ";
const char kExpectedSuffix[] =
    ".\r\nPlease upgrade before continuing or contact Technical support.\r\n";

struct MismatchCase {
    const char* pszLibraryVersion; // what the stand-in library writes back, or null
    const char* pszShown;          // the version the box must name
};

class StartupVersion : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(StartupVersion, MismatchShowsBothVersionsAndExitsMinusOne) {
    const MismatchCase& c = GetParam();
    kdtest::InstallDir dir;
    ASSERT_TRUE(kdtest::InstallProgram(dir.Path(), (kdtest::BinDir() + "\\fakekdf\\KdfApi.dll").c_str()));
    SetEnvironmentVariableA("KD_FAKE_KDF_VERSION", c.pszLibraryVersion);

    kdtest::Process app;
    ASSERT_TRUE(app.Start(dir.Path() + "\\kalder.exe", dir.Path()));
    SetEnvironmentVariableA("KD_FAKE_KDF_VERSION", nullptr);

    HWND hBox = app.WaitForDialog("Error", 120000);
    ASSERT_NE(hBox, nullptr) << "no \"Error\" box appeared";
    EXPECT_EQ(kdtest::MessageBoxText(hBox),
              std::string(kExpectedPrefix) + c.pszShown + kExpectedSuffix);
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);

    DWORD dwCode = 0;
    ASSERT_TRUE(app.WaitForExit(60000, &dwCode));
    EXPECT_EQ(dwCode, 0xFFFFFFFFu);
    std::string log = dir.ReadEventLogs();
    EXPECT_NE(log.find(" | Message Box(Error):This application requires KdfApi.dll version"),
              std::string::npos)
        << log;
}

INSTANTIATE_TEST_SUITE_P(Versions, StartupVersion,
                         ::testing::Values(MismatchCase{nullptr, "Unknown"},
                                           MismatchCase{"0.900 01/01/2009", "0.900 01/01/2009"}));

TEST(StartupVersionMatch, RealLibraryStartsAndEndsCleanly) {
    kdtest::InstallDir dir;
    ASSERT_TRUE(kdtest::InstallProgram(dir.Path()));
    kdtest::Process app;
    ASSERT_TRUE(app.Start(dir.Path() + "\\kalder.exe", dir.Path()));
    // With the versions confirmed the program comes up; it ends when its frame is closed and
    // the exit dialog is answered "No" (save nothing).
    HWND hFrame = kdtest::WaitForProcessWindow(app.Id(), "kalder", nullptr, 120000);
    ASSERT_NE(hFrame, nullptr);
    PostMessageA(hFrame, WM_CLOSE, 0, 0);
    HWND hExit = kdtest::WaitForProcessWindow(app.Id(), nullptr, "Save Layout", 60000);
    ASSERT_NE(hExit, nullptr);
    PostMessageA(hExit, WM_COMMAND, 122, 0);
    DWORD dwCode = 1;
    ASSERT_TRUE(app.WaitForExit(120000, &dwCode));
    EXPECT_EQ(dwCode, 0u);
}

} // namespace
