// The Level II windows of a test desktop: the montage's table and pane classes, the quote pages'
// host and the frame's opener of kind 60, with the next window's template settings reset.
#pragma once

#include <windows.h>

#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "DesktopSession.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "support/WinTest.h"
#include "toolkit/ViewRecords.h"
#include "support/WinTest.h"

namespace kdtest {

inline void InstallLevel2Desktop() {
    // The montage's panes are table windows, made as in the program.
    WtRegisterClasses(GetModuleHandleA(nullptr));
    RegisterLvl2MontageClass(GetModuleHandleA(nullptr));
    InstallQuotePageHost();
    InstallLevel2Opener();
    *Level2TemplateSettings() = tdViewSettingsRec();
    ForgetLevel2ProcessOptions();
}

// Opens a Level II window on the symbol through the frame's opener, its start-up messages run.
inline HWND OpenLevel2For(const char* pszSymbol) {
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    HWND h = CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, sz);
    PumpPending();
    return h;
}

// A desktop with the Level II windows, the symbol table made, and no box holding a test up.
class Level2Desktop : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        InstallLevel2Desktop();
        g_bStressMode = true;
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
    }
    void TearDown() override {
        g_bStressMode = false;
        SetViewOpener(VT_LEVEL2, nullptr);
        Desktop::TearDown();
    }
};

// A file of the source tree (a path below its root, "\\" between folders).
inline std::string SourceFile(const char* pszPath)
{
    // The source tree: named by the test's environment, else two folders above the program.
    const char* pszSource = getenv("KD_SOURCE_DIR");
    std::string root;
    if (pszSource && *pszSource) {
        root = std::string("Z:") + pszSource;
    } else {
        char sz[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, sz, sizeof sz);
        root = sz;
        for (int i = 0; i < 3 && root.find_last_of("\\/") != std::string::npos; ++i)
            root.resize(root.find_last_of("\\/"));
    }
    return root + "\\" + pszPath;
}

// A file of the peer's fixtures (tests/peers/files).
inline std::string PeerFile(const char* pszName) { return SourceFile((std::string("tests\\peers\\files\\") + pszName).c_str()); }

} // namespace kdtest
