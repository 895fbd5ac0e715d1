// kalder.exe refuses an option analytics library of another interface version: it names both
// versions in an "Error" box and exits with -1 once the box is closed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/Process.h"

namespace {

TEST(KdOptionStartup, AnotherLibraryVersionShowsBothAndExitsMinusOne)
{
    kdtest::InstallDir dir;
    ASSERT_TRUE(kdtest::InstallProgram(dir.Path()));
    ASSERT_TRUE(CopyFileA((kdtest::BinDir() + "\\kdoption-other\\KdOption.dll").c_str(),
                          (dir.Path() + "\\KdOption.dll").c_str(), FALSE));
    kdtest::Process app;
    ASSERT_TRUE(app.Start(dir.Path() + "\\kalder.exe", dir.Path()));
    HWND hBox = app.WaitForDialog("Error", 120000);
    ASSERT_NE(hBox, nullptr) << "no \"Error\" box appeared";
    EXPECT_EQ(kdtest::MessageBoxText(hBox),
              "This application requires KdOption.dll version  1.001 02/18/2011.\r\n"
              "You are using KdOption.dll version  1.000 06/30/2010.\r\n"
              "Please upgrade before continuing or contact Technical support.\r\n");
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    DWORD dwCode = 0;
    ASSERT_TRUE(app.WaitForExit(60000, &dwCode));
    EXPECT_EQ(dwCode, 0xFFFFFFFFu);
}

} // namespace
