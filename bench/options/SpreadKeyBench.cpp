// The spread key look-up over a day's key file of 5,000 lines ("SpreadOrder.dat"), the key at its
// end, beside only reading the file's lines. One run, the look-up's ratio to the plain reading.
//
// Run: tools/bench spread_key_bench
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "options/SpreadTemplates.h"

// Returns 0 when the look-up found the key in the file, 2 when it reports a new key and 1 when the
// file could not be created.
int main()
{
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    std::string dir = std::string(szDir) + "kd_spread_key_bench";
    CreateDirectoryA(dir.c_str(), nullptr);
    SetCurrentDirectoryA(dir.c_str());
    FILE* f = fopen("SpreadOrder.dat", "w");
    if (!f)
        return 1;
    // Each root occurs on one line only, so a search for R5000 has to go through to the last line.
    for (int i = 1; i <= 5000; ++i)
        fprintf(f, "12302026%04d~R%d_CB_%04d_2,R%d,Symbol: R%dAA#;Side: Buy to Open;Ratio: %d,Symbol: R%dAB#;Side: Sell to Open;Ratio: 1\n",
                i % 10000, i, i % 10000, i, i, 1 + i % 7, i);
    fclose(f);
    ZedadiDivirData d;
    memset(&d, 0, sizeof d);
    strcpy(d.Order.Root, "R5000");
    d.Order.NumLegs = 2;
    strcpy(d.Order.legs[0].Symbol, "R5000AB#");
    d.Order.legs[0].Action = SPREAD_ACT_SELL_OPEN;
    d.Order.legs[0].Ratio = 1;
    strcpy(d.Order.legs[1].Symbol, "R5000AA#");
    d.Order.legs[1].Action = SPREAD_ACT_BUY_OPEN;
    // The same formula as in the file: 5000 % 7 is 2, so the ratio is 3.
    d.Order.legs[1].Ratio = 1 + 5000 % 7;
    const int nPasses = BenchScale(50, 2);
    double t0 = BenchNow();
    size_t nLines = 0;
    // The file is opened anew on each pass, so the baseline includes the cost of opening it. The
    // buffer is longer than any line written above, so one fgets is one line.
    for (int p = 0; p < nPasses; ++p) {
        FILE* r = fopen("SpreadOrder.dat", "r");
        char sz[672];
        while (r && fgets(sz, sizeof sz, r))
            ++nLines;
        if (r)
            fclose(r);
    }
    double tRead = (BenchNow() - t0) / nPasses;
    char szId[64] = "";
    t0 = BenchNow();
    // The same order record and id buffer serve all passes; what is printed is their state after
    // the last one.
    for (int p = 0; p < nPasses; ++p)
        LookupSpreadOrderId(nullptr, &d, szId, sizeof szId);
    double tLookup = (BenchNow() - t0) / nPasses;
    printf("lines read: %.3f ms a pass (%zu lines)\n", tRead * 1e3, nLines / (size_t)nPasses);
    printf("LookupSpreadOrderId: %.3f ms a pass, %.2fx the plain reading (found %s, new %d)\n", tLookup * 1e3,
           tLookup / tRead, szId, (int)d.bNewKey);
    DeleteFileA("SpreadOrder.dat");
    return d.bNewKey == 0 ? 0 : 2;
}
