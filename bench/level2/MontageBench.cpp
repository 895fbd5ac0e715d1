// Level II montages under a busy book: 2,000 maker quote updates over 50 makers a side, from the
// feed record through the book, the watchers and one or ten montages' panes; beside the feed's
// Level2BookApply of the same updates alone, in the same run. The refresh (re-tier, re-colour,
// repaint of the changed rows and of the heat maps) is measured apart, as a display would run it: once per
// 100 updates (20 a second at 2,000 updates a second).
//
// Prints the cost per update and per refresh, their ratio to the book alone, and the share of
// one processor that 2,000 updates and 20 refreshes a second take.
#include "../BenchClock.h"
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "frame/SizeBar.h"
#include "level2/BookMessages.h"
#include "level2/Montage.h"

namespace {

const int kMakers = 50;
const int kUpdates = 2000;
const int kPerRefresh = 100;

int NoSend(const void*, int) { return 1; }

// The maker ids, and the same ids as the feed's code text (octal pairs of six-bit letters).
std::string MakerId(int i) { return std::string("MM") + (char)('A' + i / 26) + (char)('A' + i % 26); }
std::string CodeText(const std::string& id) {
    std::string s;
    char sz[4];
    for (char c : id) {
        snprintf(sz, sizeof sz, "%02o", c - 'A' + 1);
        s += sz;
    }
    return s;
}

void LoadBook(const char* pszSymbol) {
    std::string m = kdtest::L2Frame(44, kdtest::L2BookEdge(pszSymbol));
    BeginLevel2Book(&m[0]);
    for (int i = 0; i < kMakers; i++) {
        std::string r = kdtest::L2Frame(85, kdtest::L2BookRow(pszSymbol, MakerId(i).c_str(), 163.00f + 0.01f * (i % 20),
                                                              163.25f + 0.01f * (i % 20), 100 * (1 + i % 9),
                                                              100 * (1 + i % 7)));
        ApplyLevel2Row(&r[0]);
    }
    std::string e = kdtest::L2Frame(45, kdtest::L2BookEdge(pszSymbol));
    CompleteLevel2Book(&e[0]);
}

struct Update {
    std::string record; // the feed record
    Level2Entry bid, ask; // the same change as book entries
};

std::vector<Update> MakeUpdates() {
    std::vector<Update> v;
    unsigned seed = 15;
    for (int k = 0; k < kUpdates; k++) {
        seed = seed * 1103515245u + 12345u;
        int i = (int)((seed >> 8) % kMakers);
        int bid = 16290 + (int)((seed >> 16) % 25), ask = bid + 5 + (int)((seed >> 4) % 10);
        int bs = 100 * (1 + (int)((seed >> 12) % 20)), as = 100 * (1 + (int)((seed >> 20) % 20));
        Update u;
        char sz[128];
        snprintf(sz, sizeof sz, "%cIBMf2f66,%sq%dp%dr%dx%d", 10, CodeText(MakerId(i)).c_str(), bid, bs, ask, as);
        u.record = sz;
        memset(&u.bid, 0, sizeof u.bid);
        memcpy(u.bid.mmid, MakerId(i).data(), 4);
        u.bid.event = L2EV_CHANGED;
        u.bid.side = 1;
        u.bid.price = bid / 100.0f;
        u.bid.size = bs;
        u.ask = u.bid;
        u.ask.side = 2;
        u.ask.price = ask / 100.0f;
        u.ask.size = as;
        v.push_back(u);
    }
    return v;
}

// The feed's book alone: the same changes applied to a book no montage watches.
double BookAlone(int nSymbol, const std::vector<Update>& v) {
    double t0 = BenchNow();
    for (const Update& u : v) {
        Level2Entry b = u.bid, a = u.ask;
        Level2BookApply(QBuf[nSymbol].pBidBook, &b);
        Level2BookApply(QBuf[nSymbol].pAskBook, &a);
    }
    return (BenchNow() - t0) / (double)v.size();
}

struct Run {
    double dUpdate;  // seconds per update
    double dRefresh; // seconds per refresh of every montage
    double dTiers;   // of which re-tiering and re-colouring (before any painting)
};

Run Montages(int nSymbol, int nCount, const std::vector<Update>& v) {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    std::vector<HWND> windows;
    std::vector<CLvl2Montage*> montages;
    for (int i = 0; i < nCount; i++) {
        HWND h = CreateWindowExA(0, LVL2MONTAGE_CLASS, "", WS_POPUP | WS_VISIBLE, 20 * i, 20 * i, 600, 400, nullptr,
                                 nullptr, hInst, nullptr);
        CLvl2Montage* m = MontageFromWindow(h);
        MontageSetDisplayFlags(m, MDF_BIDASK | MDF_TSALES | MDF_HEATMAP);
        SendMessageA(h, WM_SIZE, 0, MAKELPARAM(600, 400));
        MontageSetSymbol(m, nSymbol); // replays the loaded book into the panes
        MontageRefreshAll(m);
        windows.push_back(h);
        montages.push_back(m);
    }
    double dUpdates = 0, dRefresh = 0, dTiers = 0;
    int nRefreshes = 0;
    for (size_t k = 0; k < v.size(); k++) {
        std::string r = v[k].record;
        double t0 = BenchNow();
        CspProcessRecord(&r[0], (int)r.size());
        dUpdates += BenchNow() - t0;
        if ((k + 1) % kPerRefresh == 0) {
            t0 = BenchNow();
            for (CLvl2Montage* m : montages) MontageRefreshAll(m);
            dTiers += BenchNow() - t0;
            // As the tables' paint tick does: each table's paint refreshes its pane first (its
            // paint notification) and draws the rows that changed; then the heat maps.
            for (size_t i = 0; i < montages.size(); i++) {
                for (int p = 0; p < 3; p++) WtPaintTable(GetMontagePaneTable(montages[i], p), 0);
                RedrawWindow(windows[i], nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
            }
            dRefresh += BenchNow() - t0;
            nRefreshes++;
        }
    }
    for (HWND h : windows) DestroyWindow(h);
    return {dUpdates / (double)v.size(), nRefreshes ? (dRefresh + dTiers) / nRefreshes : 0,
            nRefreshes ? dTiers / nRefreshes : 0};
}

} // namespace

int main() {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    RegisterSizeBarClass(hInst);
    RegisterLvl2MontageClass(hInst);
    CspInit(NoSend);
    char a[] = "IBM", b[] = "IBMX";
    int nSymbol = SubscribeSymbol(a);
    int nAlone = SubscribeSymbol(b);
    QBuf[nSymbol].uiFormat = QBuf[nAlone].uiFormat = 0x200;
    LoadBook("IBM");
    LoadBook("IBMX");
    std::vector<Update> v = MakeUpdates();
    BookAlone(nAlone, v); // warm-up
    double dBook = BookAlone(nAlone, v);
    printf("level2_bench: %d updates over %d makers a side; refresh every %d updates\n", kUpdates, kMakers,
           kPerRefresh);
    printf("  book alone (Level2BookApply, both sides): %8.2f us/update\n", dBook * 1e6);
    for (int n : {1, 10}) {
        Run r = Montages(nSymbol, n, v);
        double dCpu = (r.dUpdate * 2000 + r.dRefresh * 20) * 100;
        printf("  %2d montage(s): %8.2f us/update (%.1fx the book), refresh %8.2f ms (tiers and colours %.2f ms),"
               " CPU at 2,000/s %.1f%%\n", n, r.dUpdate * 1e6, dBook > 0 ? r.dUpdate / dBook : 0, r.dRefresh * 1e3,
               r.dTiers * 1e3, dCpu);
    }
    CspShutdown();
    return 0;
}
