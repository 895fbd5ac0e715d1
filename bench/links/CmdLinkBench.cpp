// The command link's line work, each beside a baseline of the same run: naming and masking
// lines (the command looked up by name, the password hidden for the log) beside cutting each
// line at its colon; and executing lines that are answered with an error (an unregistered
// window, an unknown command), their log lines batched, beside formatting the replies.
//
// Run: wine build/bin/cmdlink_bench.exe
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "links/CmdLink.h"
#include "toolkit/EventLog.h"

int main() {
    std::vector<std::string> lines;
    for (int i = 1; i <= LINK_CMD_COUNT; ++i)
        lines.push_back(std::string(LinkCommandName(i)) + ":trader1,DEMO,Secret1,ACCT1");
    const int kRounds = 2000;
    const int nLines = kRounds * (int)lines.size();

    volatile int nSink = 0;
    char sz[1100];
    double t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r)
        for (auto& l : lines) {
            const char* colon = strchr(l.c_str(), ':');
            std::string name(l.c_str(), (size_t)(colon - l.c_str()));
            nSink = nSink + FindLinkCommand(name.c_str());
            MaskLinkLine(l.c_str(), sz, sizeof sz);
            nSink = nSink + sz[0];
        }
    double tName = BenchNow() - t0;
    t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r)
        for (auto& l : lines) {
            const char* colon = strchr(l.c_str(), ':');
            size_t n = (size_t)(colon - l.c_str());
            memcpy(sz, l.c_str(), n);
            sz[n] = 0;
            strcpy(sz + n + 1, colon + 1);
            nSink = nSink + sz[0];
        }
    double tCut = BenchNow() - t0;
    if (tCut <= 0) tCut = 1e-9;
    printf("naming and masking: %d lines, %.0f lines/s; cutting at the colon %.0f lines/s; ratio %.1f\n", nLines,
           nLines / tName, nLines / tCut, tName / tCut);

    // Lines answered with an error to a row no client holds (the reply goes nowhere), the log
    // in memory, written once.
    const char* const kErr[] = {"GETWNDPOS:12345", "NOSUCHCOMMAND:x", "exit:"};
    const int kExec = 2000;
    SetEventLogBatch(true);
    t0 = BenchNow();
    for (int i = 0; i < kExec; ++i) ExecuteLinkCommand(kErr[i % 3], 0);
    FlushEventLog();
    double tExec = BenchNow() - t0;
    SetEventLogBatch(false);
    t0 = BenchNow();
    for (int i = 0; i < kExec; ++i) nSink = nSink + snprintf(sz, sizeof sz, "ERROR:%s,%s\r\n", kErr[i % 3], "Bad Window Handle");
    double tFmt = BenchNow() - t0;
    if (tFmt <= 0) tFmt = 1e-9;
    printf("executing: %d error lines, %.0f lines/s; formatting the replies %.0f lines/s; ratio %.1f\n", kExec,
           kExec / tExec, kExec / tFmt, tExec / tFmt);
    return 0;
}
