// RecordWireMessage per 200-byte message beside writing the same line bytes with one fwrite, and
// a CreateSolidBrush/DeleteObject pair through the object spy's hooks beside the unhooked pair.
#include <stdio.h>
#include <string.h>

#include <string>

#include <windows.h>

#include "BenchClock.h"
#include "frame/DevTools.h"
#include "frame/ObjectSpy.h"

namespace {

const int kMessages = 50000;
const int kPairs = 100000;
const int kRounds = 3;

double Recorded(const std::string& body) {
    double t0 = BenchNow();
    for (int i = 0; i < kMessages; ++i) RecordWireMessage(true, 200 + (i & 7), 200, body.data(), 0, 0);
    return BenchNow() - t0;
}

double PlainWrites(FILE* f, const std::string& line) {
    double t0 = BenchNow();
    for (int i = 0; i < kMessages; ++i) fwrite(line.data(), 1, line.size(), f);
    return BenchNow() - t0;
}

double BrushPairs() {
    double t0 = BenchNow();
    for (int i = 0; i < kPairs; ++i) DeleteObject(CreateSolidBrush(RGB(i & 255, 1, 2)));
    return BenchNow() - t0;
}

} // namespace

int main() {
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    strcat(szDir, "kd_devtools_bench");
    CreateDirectoryA(szDir, nullptr);
    SetCurrentDirectoryA(szDir);

    std::string body(200, 'x');
    for (int i = 0; i < 200; ++i) body[i] = static_cast<char>(i * 7);
    g_DevSettings.bFlagsA = DEVA_RECORDING | DEVA_RECORD_FEED;
    strcpy(g_DevSettings.szRecordFile, "bench.csv");
    ResolveRecordingFile();
    const std::string line = FormatWireRecord(true, 200, 200, body.data(), 0, 0);
    double bestRec = 1e9, bestPlain = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        OpenRecordingFile();
        double a = Recorded(body);
        CloseRecordingFile();
        FILE* f = fopen("plain.csv", "wb");
        double b = f ? PlainWrites(f, line) : 0;
        if (f) fclose(f);
        if (a < bestRec) bestRec = a;
        if (b < bestPlain) bestPlain = b;
    }
    printf("devtools_bench: %d messages of 200 bytes\n", kMessages);
    printf("  RecordWireMessage:      %.3f us per message\n", bestRec * 1e6 / kMessages);
    printf("  one fwrite of the line: %.3f us per message\n", bestPlain * 1e6 / kMessages);
    printf("  ratio: %.2f\n", bestPlain > 0 ? bestRec / bestPlain : 0.0);

    double bestPlainPair = 1e9, bestHooked = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        double a = BrushPairs();
        if (a < bestPlainPair) bestPlainPair = a;
    }
    int nHooked = InstallObjectHooks(1);
    for (int r = 0; r < kRounds; ++r) {
        double a = BrushPairs();
        if (a < bestHooked) bestHooked = a;
    }
    printf("devtools_bench: %d CreateSolidBrush/DeleteObject pairs (%d functions hooked)\n", kPairs, nHooked);
    printf("  unhooked: %.3f us per pair\n", bestPlainPair * 1e6 / kPairs);
    printf("  hooked:   %.3f us per pair\n", bestHooked * 1e6 / kPairs);
    printf("  ratio: %.2f\n", bestPlainPair > 0 ? bestHooked / bestPlainPair : 0.0);
    DeleteFileA("bench.csv");
    DeleteFileA("plain.csv");
    return 0;
}
