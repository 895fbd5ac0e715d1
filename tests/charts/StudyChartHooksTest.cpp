// The chart side of the comparison studies: the history request of the comparison symbol in
// the chart request block, byte by byte, sent at once.
#include <gtest/gtest.h>

#include <string.h>

#include "charts/ChartWindow.h"
#include "charts/HistoryFiles.h"
#include "charts/StudyChartHooks.h"
#include "toolkit/ToolkitHost.h"

namespace {

// StudyEngine runs study 21 with hooks set here, and CountSend stands in for the host's send
// function, keeping a count and a copy of the packet. Lock supplies a header holding period 101,
// and the null load hook supplies no bars. The test then reads the copied bytes at fixed offsets,
// so a changed record layout fails here.
int g_nSent;
uint8_t g_block[sizeof(tdRequestRec)];
int CountSend(const void* pPacket)
{
    g_nSent++;
    memcpy(g_block, pPacket, sizeof g_block);
    return 0;
}

int Lock(void*, const uint8_t** pp)
{
    // Static, because the caller reads the header through the returned pointer after this function
    // has ended.
    static uint8_t header[kChartHeaderBytes];
    int32_t period = 101;
    memcpy(header + kChartHeaderPeriod, &period, 4);
    *pp = header;
    return 2;
}

}  // namespace

TEST(StudyChartHooks, ComparisonHistoryRequestBlock)
{
    // The 0x5A fill exposes stale bytes: a position the request leaves unset would fail the zero
    // checks below. Only szText2 is set beforehand and expected back, at offset 84.
    memset(&g_ChartRequest, 0x5A, sizeof g_ChartRequest);
    strcpy(g_ChartRequest.szText2, ".US1");
    g_nSent = 0;
    ForgetChartRequests();
    g_Host.pfnSendFeedRequest = CountSend;
    SetStudyChartHooks({Lock, nullptr, nullptr, StudyCompareRequestHistory});
    ChartBar bars[3] = {};
    bars[0].uDate = 2;
    bars[1].uDate = 739987, bars[1].fClose = 10;
    bars[2].uDate = 739988, bars[2].fClose = 11;
    StudyOutput out[4] = {};
    StudyRequest r = {};
    r.bars = bars;
    r.out = out;
    r.count = 2;
    r.study = 21;
    r.compareSymbol = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    StudyEngine(r);
    SetStudyChartHooks({});
    g_Host.pfnSendFeedRequest = nullptr;
    ASSERT_EQ(g_nSent, 1);
    uint16_t kind, len;
    memcpy(&kind, g_block, 2);
    memcpy(&len, g_block + 2, 2);
    EXPECT_EQ(kind, 11);
    EXPECT_EQ(len, 132);
    EXPECT_STREQ((const char*)g_block + 4, "ABCDEFGHIJKLMNOPQRS");
    for (int i = 4 + 19; i < 84; i++)
        EXPECT_EQ(g_block[i], 0) << i;
    EXPECT_STREQ((const char*)g_block + 84, ".US1");
    int32_t w[5];
    memcpy(w, g_block + 104, sizeof w);
    EXPECT_EQ(w[0], 0);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], 0);
    EXPECT_EQ(w[3], 0);
    EXPECT_EQ(w[4], 101);
    // No comparison bars could be loaded: the line is missing throughout.
    EXPECT_TRUE(IsStudyMissing(out[1].main));
    EXPECT_TRUE(IsStudyMissing(out[2].main));
}
