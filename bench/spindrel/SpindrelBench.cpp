// "Strategies.cfg" of 500 strategies with four legs each, in a folder of its own: the whole file
// read into a list box (list mode), 50 strategies looked up by name (the first, middle and last
// ones in turn), and the file rewritten from the list; beside them, in the same run, the same
// bytes read line by line and written with plain stdio, as ratios.
//
// Run: tools/bench spindrel_bench
#include "../BenchClock.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "StrategyRec.h"
#include "feed/Feed.h"

namespace {

// Builds a strategy file in memory, saves it in a scratch folder and times the strategy reader and
// writer on it against plain stdio. main makes that folder the current directory, as the files are
// opened by bare name. A round then runs list read, lookups, rewrite, plain read and plain write
// in that order: the rewrite needs the list just filled, the plain read and the next round start
// from the rewritten file, and the plain write needs the text just read.
const int kStrategies = 500;

// The record lives for one pass of the loop: filled, appended to s as text, then its legs are
// freed.
std::string MakeFile(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        StrategyRec r;
        InitStrategyRec(&r);
        SetStrategyLegCount(&r, 4);
        for (int k = 0; k < 4; ++k) {
            StrategyLeg& l = r.legs[k];
            snprintf(l.Symbol, sizeof l.Symbol, "XYZ%03d%c", i, 'A' + k);
            snprintf(l.Root, sizeof l.Root, "XYZ");
            snprintf(l.Side, sizeof l.Side, k % 2 ? "Sell to Open" : "Buy to Open");
            snprintf(l.OptionType, sizeof l.OptionType, k < 2 ? "CALL" : "PUT");
            snprintf(l.Description, sizeof l.Description, "XYZ JAN7 %d.00 %s", 40 + k * 5, k < 2 ? "CALL" : "PUT");
            l.Ratio = 1;
            l.Amount = 10;
            // Strikes run 40, 45, 50, 55, with calls for k = 0 and 1 and puts after, matching the
            // fixed SpreadID below; change them together.
            l.Strike = 40.0f + 5.0f * (float)k;
            l.ExpDate = 20270115;
        }
        snprintf(r.SpreadID, sizeof r.SpreadID, "C40|C45|P50|P55 (XYZ)");
        snprintf(r.OrderType, sizeof r.OrderType, "LMT");
        r.NetPrice = 1.25f;
        char szName[32];
        // The lookups in main format their names the same way ("Strategy 007 (XYZ)" for 7); if the
        // two differ, nothing is found.
        snprintf(szName, sizeof szName, "Strategy %03d (XYZ)", i);
        AppendStrategyText(&s, szName, &r);
        FreeStrategyLegs(&r);
    }
    return s;
}

} // namespace

int main()
{
    const int nStrategies = BenchScale(kStrategies, 20);
    const int nRounds = BenchScale(10, 1), nLookups = BenchScale(50, 3);
    char szTemp[MAX_PATH], szDir[MAX_PATH];
    GetTempPathA(sizeof szTemp, szTemp);
    // GetTempPathA ends its path with a backslash, so none is added; the process id keeps
    // simultaneous runs apart.
    snprintf(szDir, sizeof szDir, "%sspindrel_bench_%lu", szTemp, GetCurrentProcessId());
    CreateDirectoryA(szDir, nullptr);
    SetCurrentDirectoryA(szDir);
    if (InitSymbolTable() != 0) {
        printf("no symbol table\n");
        return 1;
    }
    std::string sFile = MakeFile(nStrategies);
    FILE* f = fopen("Strategies.cfg", "w");
    if (!f || fwrite(sFile.data(), 1, sFile.size(), f) != sFile.size()) {
        printf("cannot write the file\n");
        return 1;
    }
    fclose(f);
    HWND hList = CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    double dList = 0, dLookup = 0, dWrite = 0, dPlainRead = 0, dPlainWrite = 0;
    int nFound = 0;
    for (int k = 0; k < nRounds; ++k) {
        double t0 = BenchNow();
        ReadStrategiesFile(nullptr, nullptr, hList);
        dList += BenchNow() - t0;
        t0 = BenchNow();
        for (int i = 0; i < nLookups; ++i) {
            char szName[32];
            // With 500 strategies this gives 0, 250 and 499 in turn, so 50 lookups split 17, 17
            // and 16.
            int n = i % 3 == 0 ? 0 : i % 3 == 1 ? nStrategies / 2 : nStrategies - 1;
            snprintf(szName, sizeof szName, "Strategy %03d (XYZ)", n);
            if (StrategyRec* p = ReadStrategiesFile(nullptr, szName, nullptr)) {
                ++nFound;
                // The caller owns the record found; its legs go first because they are reached
                // through it.
                FreeStrategyLegs(p);
                free(p);
            }
        }
        dLookup += BenchNow() - t0;
        t0 = BenchNow();
        WriteStrategiesFile(nullptr, nullptr, nullptr, hList);
        dWrite += BenchNow() - t0;
        // The items are freed while the list still leads to them, then the list is emptied, or the
        // next round would add to the old entries.
        FreeStrategyListItems(hList);
        SendMessageA(hList, LB_RESETCONTENT, 0, 0);

        t0 = BenchNow();
        std::string sRead;
        if (FILE* g = fopen("Strategies.cfg", "r")) {
            char sz[256];
            // A line over 255 characters arrives in pieces, which the appending joins again.
            while (fgets(sz, sizeof sz, g))
                sRead += sz;
            fclose(g);
        }
        dPlainRead += BenchNow() - t0;
        t0 = BenchNow();
        if (FILE* g = fopen("Plain.cfg", "w")) {
            fwrite(sRead.data(), 1, sRead.size(), g);
            fclose(g);
        }
        dPlainWrite += BenchNow() - t0;
    }
    DestroyWindow(hList);
    printf("Strategies.cfg: %d strategies of 4 legs, %u bytes, %d rounds\n", nStrategies, (unsigned)sFile.size(), nRounds);
    printf("list mode read: %.1f ms a round; plain stdio read %.2f ms; ratio %.1f\n", dList * 1e3 / nRounds,
           dPlainRead * 1e3 / nRounds, dPlainRead > 0 ? dList / dPlainRead : 0);
    // Both sums cover all rounds, so the round count cancels and the ratio is one lookup to one
    // plain read.
    printf("lookup by name: %.2f ms each (%d found of %d); ratio to the plain read %.1f\n",
           dLookup * 1e3 / (nRounds * nLookups), nFound, nRounds * nLookups,
           dPlainRead > 0 ? (dLookup / nLookups) / dPlainRead : 0);
    printf("rewrite from the list: %.1f ms a round; plain stdio write %.2f ms; ratio %.1f\n", dWrite * 1e3 / nRounds,
           dPlainWrite * 1e3 / nRounds, dPlainWrite > 0 ? dWrite / dPlainWrite : 0);
    // RemoveDirectoryA needs an empty folder that is not the current directory, hence files first,
    // then the move out.
    DeleteFileA("Strategies.cfg");
    DeleteFileA("Plain.cfg");
    SetCurrentDirectoryA(szTemp);
    RemoveDirectoryA(szDir);
    return 0;
}
