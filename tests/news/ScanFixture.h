// The throw-away installation the scan tests run in: a feed without a server (requests muted),
// boxes logged instead of shown, a fixed today, the built-in catalog and a page TECH; and daily
// series put into the history store with its own appends.
#ifndef KD_TESTS_NEWS_SCANFIXTURE_H
#define KD_TESTS_NEWS_SCANFIXTURE_H

#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <vector>

#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "charts/Playlist.h"
#include "feed/Feed.h"
#include "news/ScanRun.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"

namespace scantest {

const int kToday = 740100;
inline int FixedToday() { return kToday; }
inline int SendNothing(const void*, int) { return 1; }

struct ScanInstall {
    std::unique_ptr<kdtest::InstallDir> dir;
    CHistoryFeedHost host;
    void Begin()
    {
        dir.reset(new kdtest::InstallDir());
        CspShutdown();
        SetFeedHost(&host);
        CspInit(SendNothing);
        g_bMuteRegistration = true;
        g_bStressMode = true;
        g_pfnScanToday = FixedToday;
        ResetScanCatalog();
        ResetScanPage();
        memset(g_ScanSlots, 0, sizeof g_ScanSlots);
        snprintf(g_ScanPage.szName, sizeof g_ScanPage.szName, "TECH");
        g_bScanDaily = 1;
        g_bScanIntraday = 0;
        PlaylistName()[0] = 0;
    }
    void End()
    {
        CloseHistoryDbs();
        CspShutdown();
        SetFeedHost(nullptr);
        g_bMuteRegistration = false;
        g_bStressMode = false;
        g_bPlaylistAll = false;
        dir.reset();
    }
};

// Daily bars from closes, the last one today; high and low a quarter either side.
inline void PutSeries(const char* pszName, const std::vector<float>& closes)
{
    VfmFile* f = OpenHistoryDb(pszName);
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(0, VfmCreateSeries(f, pszName, nullptr));
    std::vector<VfmBar> bars;
    for (size_t i = 0; i < closes.size(); i++) {
        uint32_t day = (uint32_t)(kToday - (int)(closes.size() - 1 - i));
        bars.push_back(VfmBar{day, 0, closes[i], closes[i] + 0.25f, closes[i] - 0.25f, closes[i], 1000, 0});
    }
    VfmAppendBars(f, pszName, bars.data(), (int)bars.size());
}

}  // namespace scantest

#endif
