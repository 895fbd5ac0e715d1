// The Level II montage under the feed's Level 2 messages: book starts and ends (44, 45), maker
// rows (85) and quote records (100), dispatched as the quote pump does while a montage watches
// the symbol. Every pane stays whole: best price first on each side, tiers 1 to 6, no more rows
// than the book holds.
#include <windows.h>

#include <string.h>

#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/SizeBar.h"
#include "level2/Montage.h"
#include "level2/BookMessages.h"
#include "level2/MontageInt.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string Frame(int nType, const std::string& body) { return kdtest::L2Frame(nType, body); }
std::string Edge() { return kdtest::L2BookEdge("IBM"); }
std::string Row(const char* id, float bid, float ask, int bs, int as) { return kdtest::L2BookRow("IBM", id, bid, ask, bs, as); }

// The body opens with one 0x0A byte ahead of the record text. It is added as a string of length 1,
// apart from the literal, so the text's first characters cannot be taken into the hex escape.
std::string Record(const std::string& text) { return Frame(100, std::string(1, '\x0a') + text); }

struct Watched {
    HWND hWnd = nullptr;
    CLvl2Montage* m = nullptr;
    int nSymbol = 0;
};

// Built on the first call and shared from then on by the run and check steps, so the window, its
// subscription and the book outlive a single input. The window classes are registered before
// CreateWindowExA needs them. If the window cannot be made, hWnd stays null and the next call goes
// through the set-up again.
Watched& Montage() {
    static Watched s;
    if (!s.hWnd) {
        HINSTANCE h = GetModuleHandleA(nullptr);
        WtRegisterClasses(h);
        RegisterSizeBarClass(h);
        RegisterLvl2MontageClass(h);
        if (!CspStarted()) StartFeedClient();
        char sz[] = "IBM";
        s.nSymbol = SubscribeSymbol(sz);
        s.hWnd = CreateWindowExA(0, LVL2MONTAGE_CLASS, "", WS_POPUP, 0, 0, 600, 300, nullptr, nullptr, h, nullptr);
        s.m = MontageFromWindow(s.hWnd);
        MontageSetDisplayFlags(s.m, MDF_BIDASK | MDF_TSALES | MDF_HEATMAP);
    }
    return s;
}

// Returns an empty string for a whole pane, otherwise the first fault found. Row a is the one
// before row b, so it is compared only from the second row on. Equal prices pass: bids of 163.27,
// 163.26, 163.25 are in order, and so are asks of 163.30, 163.31, 163.35.
std::string PaneWhole(CLvl2MontagePane* p, bool bBid, int nBook) {
    int n = MontagePaneRowCount(p);
    if (n > nBook) return "pane of " + std::to_string(n) + " rows over a book of " + std::to_string(nBook);
    Level2Entry a, b;
    for (int i = 0; i < n; i++) {
        if (!MontagePaneReadRow(p, i, &b)) return "row " + std::to_string(i) + " unreadable";
        if (RowTierOf(b) < 1 || RowTierOf(b) > 6) return "tier " + std::to_string(RowTierOf(b));
        if (i > 0 && (bBid ? a.fPrice < b.fPrice : a.fPrice > b.fPrice)) return "row " + std::to_string(i) + " out of order";
        a = b;
    }
    return "";
}

} // namespace

void AddMontageBookEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "feed.montage";
    e.shape = SHAPE_FRAMES;
    // The second seed starts a new book straight after the first one ends and sends no rows for
    // it, so a filled book is followed by an empty one.
    e.seeds = {
        Frame(44, Edge()) + Frame(85, Row("MMAA", 163.25f, 163.35f, 500, 300)) +
            Frame(85, Row("MMAB", 163.27f, 163.31f, 200, 100)) + Frame(85, Row("ARCA", 163.26f, 163.30f, 100, 900)) +
            Frame(45, Edge()) + Record("IBMf2f66,15150101q16330p700r16332x400") +
            Record("IBMf2f66,15150102q16320p0r16340x100") + Record("IBMf2t16331i300z093001"),
        Frame(44, Edge()) + Frame(85, Row("GSCO", 10.0f, 10.5f, 1, 1)) + Frame(45, Edge()) + Frame(44, Edge()) +
            Frame(45, Edge()),
    };
    e.run = [](const std::string& in) {
        Watched& w = Montage();
        if (!w.m || w.nSymbol <= 0) return false;
        QBuf[w.nSymbol].uiFormat = 0x200;
        MontageSetSymbol(w.m, w.nSymbol);
        size_t i = 0;
        bool bWhole = true;
        while (i + 4 <= in.size()) {
            // The length is two bytes, low byte first, and leaves out the 4-byte header: 2C 01
            // gives 300, so the next frame starts 304 bytes on. The uint8_t casts keep bytes of
            // 0x80 and above from turning negative. A frame cut short ends the loop, but the
            // frames before it have already been dispatched.
            size_t n = (uint8_t)in[i + 2] | (size_t)(uint8_t)in[i + 3] << 8;
            if (i + 4 + n > in.size()) {
                bWhole = false;
                break;
            }
            // The pump's copy: writable, with a spare byte after it.
            std::string msg = in.substr(i, 4 + n) + std::string(1, '\0');
            CspFirstDispatch(&msg[0]);
            i += 4 + n;
        }
        MontageRefreshAll(w.m);
        return bWhole;
    };
    e.check = [] {
        Watched& w = Montage();
        if (!w.m) return std::string("no montage");
        const tdQBufRec& q = QBuf[w.nSymbol];
        // A side without a book counts as 0, so its pane must then show no rows. Below, the
        // empty() tests keep the first fault from being overwritten by a later pane's result.
        int nBid = q.pBidBook ? q.pBidBook->nCount : 0, nAsk = q.pAskBook ? q.pAskBook->nCount : 0;
        std::string s = PaneWhole(GetMontagePane(w.m, MONTAGE_PANE_BID), true, nBid);
        if (s.empty()) s = PaneWhole(GetMontagePane(w.m, MONTAGE_PANE_ASK), false, nAsk);
        if (s.empty() && MontagePaneRowCount(GetMontagePane(w.m, MONTAGE_PANE_TSALES)) > 100) s = "time and sales over 100 rows";
        return s;
    };
    v.push_back(e);
}

} // namespace robust
