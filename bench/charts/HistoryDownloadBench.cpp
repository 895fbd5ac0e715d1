// The history downloads: 1,000 series of 2,000 daily bars played by the server peer on the
// feed slot in blocks of 100 bars, bars per second from the socket through the quote pump and
// the handlers into "US1.VFM", beside VfmAppendBars of the same decoded bars (in blocks of 100)
// into a fresh file in the same run. Then daily, weekly and 15-minute LoadStudySeries of those
// series beside VfmLoadSeries of the same records. KD_BENCH_SERIES sets the series count.
//
// Run: tools/bench history_download_bench
#include <winsock2.h>

#include "../BenchClock.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"

using namespace kdtest;

namespace {

enum { BARS = 2000, BLOCK = 100 };
int s_nEnded = 0;
void OnEnd(const char* p)
{
    EndHistoryFile(p, 4 + (p[2] & 0xFF) + ((p[3] & 0xFF) << 8));
    ++s_nEnded;
}

std::string Name(int k, const char* pszSuffix) { return "S" + std::to_string(k) + pszSuffix; }

}  // namespace

int main()
{
    int nSeries = getenv("KD_BENCH_SERIES") ? atoi(getenv("KD_BENCH_SERIES")) : 1000;
    if (PeerPort("control") == 0) {
        printf("the server peer is not running (%s)\n", PeerDir().c_str());
        return 1;
    }
    StartLinkLayer();
    PeerControl peer;
    static CHistoryFeedHost host;
    SetFeedHost(&host);
    CspInit(SendFramedMessage);
    g_bMuteRegistration = true;
    InstallHistoryPumpHandlers();
    SetPumpHandler(25, OnEnd);
    ConfigureSlot(CON_FEED, PeerPort("plain"), false, CON_SEC_NONE);
    if (!PollUntil([] { return g_ConPort[CON_FEED].bConnected != 0; }) || !peer.Ok("wait plain")) {
        printf("the feed slot did not connect\n");
        return 1;
    }
    std::string r = peer.Do("hist plain gen " + std::to_string(nSeries) + " " + std::to_string(BARS) + " " +
                            std::to_string(BLOCK));
    double dWireBytes = atof(r.c_str() + 3);
    double t0 = BenchNow();
    peer.Ok("go plain");
    while (s_nEnded < nSeries) {
        WsPollTick();
        PumpQuoteMessages();
    }
    double tDownload = BenchNow() - t0;
    double dBars = (double)nSeries * BARS;

    // The same decoded bars appended by the store alone, in blocks of 100.
    VfmFile* f = OpenHistoryDb("US1.VFM");
    std::vector<VfmBar*> loaded;
    for (int k = 0; k < nSeries; ++k)
        loaded.push_back(VfmLoadSeries(f, Name(k, ".US1").c_str()));
    VfmFile* g = VfmOpen("APPEND.VFD");
    double t1 = BenchNow();
    for (int k = 0; k < nSeries; ++k) {
        std::string n = Name(k, ".US1");
        VfmCreateSeries(g, n.c_str(), VfmSeriesHeader(loaded[k]));
        for (uint32_t i = 0; i < VfmBarsHeld(loaded[k]); i += BLOCK)
            VfmAppendBars(g, n.c_str(), loaded[k] + 1 + i, BLOCK);
    }
    double tAppend = BenchNow() - t1;
    VfmClose(g);
    printf("download through the handlers  %10.0f bars/s (%.1f MB on the wire)\n", dBars / tDownload, dWireBytes / 1e6);
    printf("VfmAppendBars of the same bars %10.0f bars/s   ratio %.2f\n", dBars / tAppend, tDownload / tAppend);

    // Minute series of the same bars for the 15-minute loads (09:30 onwards, one day of 390).
    for (int k = 0; k < nSeries; ++k) {
        std::vector<VfmBar> m(loaded[k] + 1, loaded[k] + 1 + VfmBarsHeld(loaded[k]));
        for (size_t i = 0; i < m.size(); ++i) {
            m[i].uDate = 740000 + (uint32_t)(i / 390);
            m[i].uTime = BarTimeOf(9 + (int)(30 + i % 390) / 60, (int)(30 + i % 390) % 60);
        }
        std::string n = Name(k, ".USI");
        VfmCreateSeries(f, n.c_str(), VfmSeriesHeader(loaded[k]));
        VfmAppendBars(f, n.c_str(), m.data(), (int)m.size());
        VfmFreeSeries(loaded[k]);
    }
    struct Load {
        const char* pszWhat;
        int nPeriod;
        const char* pszSuffix;
    } loads[] = {{"daily", 100, ".US1"}, {"weekly", 101, ".US1"}, {"15-minute", 104, ".USI"}};
    for (const Load& l : loads) {
        SeriesDescriptor d = {};
        double t2 = BenchNow();
        uint32_t nOut = 0;
        for (int k = 0; k < nSeries; ++k) {
            LoadStudySeries(&d, Name(k, "").c_str(), l.nPeriod, 5000, false, 0, 0, 15, BarTimeOf(9, 30), 0, 0, 0,
                            nullptr, true);
            nOut += VfmBarsHeld(d.pBars);
        }
        double tStudy = BenchNow() - t2;
        FreeSeriesOf(&d);
        double t3 = BenchNow();
        for (int k = 0; k < nSeries; ++k)
            VfmFreeSeries(VfmLoadSeries(f, Name(k, l.pszSuffix).c_str()));
        double tPlain = BenchNow() - t3;
        printf("LoadStudySeries %-10s %10.0f bars/s  VfmLoadSeries %10.0f bars/s   ratio %.2f (%u bars out)\n",
               l.pszWhat, dBars / tStudy, dBars / tPlain, tStudy / tPlain, (unsigned)nOut);
    }
    StopSlot(CON_FEED);
    CloseHistoryDbs();
    return 0;
}
