// What the in-process frame tests share: a session in a throw-away installation folder (the
// folder is the current one and the install path), the work and global buffers, the feed
// client running and message boxes logged instead of shown; and an empty account store with
// the frame's order host installed for the login account USER1 / DOM1 / ACC1.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include "support/Process.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/Frame.h"
#include "frame/StartupResources.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "toolkit/MsgBox.h"

namespace kdtest {

struct FrameSessionTest : ::testing::Test {
    InstallDir dir;
    CurrentDir* cd = nullptr;
    void SetUp() override {
        cd = new CurrentDir(dir.Path());
        GetCurrentDirectoryA(sizeof g_Settings.szInstallPath, g_Settings.szInstallPath);
        AllocWorkBuffers();
        AllocGlobalBuffers();
        if (!CspStarted()) StartFeedClient();
        g_bStressMode = true;  // boxes are logged, not shown
    }
    void TearDown() override {
        g_bStressMode = false;
        delete cd;
    }
};

inline void ResetAccountStoreForFrameHost() {
    ASSERT_EQ(0, g_Kdf.CheckKdfApiVersion());
    DestroyAccountDb();
    CreateAccountDb();
    g_Kdf.ClearKdfAccounts(1);
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    InstallFrameOrderHost();
}

}  // namespace kdtest
