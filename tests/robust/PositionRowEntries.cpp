// The position pages' readers of outside bytes: an order server's 168-byte closed-trade record
// (message 564) made into a Position Tracker row of a (hidden) window's tracker table, and an
// account's second block (586, 312 bytes) made into the totals and the trade counters' texts.
#include <string.h>

#include <stdexcept>
#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "portfolio/PositionPages.h"
#include "portfolio/SummaryPages.h"
#include "robust/RobustEntries.h"
#include "toolkit/ToolkitHost.h"

namespace robust {

namespace {

// Feeds outside bytes to the position pages and checks what they leave behind. TrackerHost()
// builds a never-shown window with one table and keeps it in a static, so later inputs reuse it
// for as long as the window exists. The first entry adds a row through the current-record pointer,
// reads the table's rows back and wants a terminating zero in their texts. The second passes a
// 312-byte block to the totals and counters and measures three pane texts. A broken rule is
// thrown, which the harness's runner records against the input.
HWND TrackerHost()
{
    static HWND s_hWnd = nullptr;
    if (s_hWnd && IsWindow(s_hWnd)) return s_hWnd;
    if (!QBuf && InitSymbolTable() != 0) throw std::runtime_error("no symbol table");
    WtRegisterClasses(GetModuleHandleA(nullptr));
    s_hWnd = CreateWindowExA(0, "STATIC", "Position Tracker", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    HWND hTable = CreateWindowExA(0, "WinTbl", "PosiTrackWinTbl", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, s_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(PORT_TABLE_TRACKER)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (!hTable || WtLoadConfigResource(WtFromWindow(hTable), "PosiTrackWinTbl") < 0)
        throw std::runtime_error("no Position Tracker table");
    return s_hWnd;
}

// N is deduced from the array itself, so a pointer cannot be passed by mistake. strnlen gives N
// when no zero lies within the field; a text of N - 1 characters still passes.
template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N) throw std::runtime_error(std::string(pszName) + " without its end");
}

// Starts from zeroed bytes, so padding and the fields not set here are the same in each run and
// the seeds stay reproducible.
std::string ClosedSeed(int nSide, int nLot, const char* pszOpen, const char* pszClose)
{
    tdPosTrackRec r;
    memset(&r, 0, sizeof r);
    strcpy(r.szOpenOrderNo, pszOpen);
    strcpy(r.szCloseOrderNo, pszClose);
    strcpy(r.szSymbol, "IBM");
    strcpy(r.szAccount, "ACC1");
    r.bLot = (uint8_t)nLot;
    r.nSide = nSide;
    r.nShares = 100;
    r.dOpenPrice = 10.5;
    r.dClosePrice = 10.25;
    r.nPriceFormat = 0x200;
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

} // namespace

void AddPositionRowEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "rec564.trackerrow";
    e.seeds = {ClosedSeed(1, 1, "20261217-000001", "20261217-000002"), ClosedSeed(2, 2, "123", ""),
               ClosedSeed(3, 0, "20261217-0000000000001", "20261217-0000000000002")};
    e.run = [](const std::string& in) {
        HWND h = TrackerHost();
        tdPosTrackRec r;
        memset(&r, 0, sizeof r);
        // A short input leaves the tail of the record zero, and bytes beyond the record are
        // ignored, so input of any length is usable.
        memcpy(&r, in.data(), in.size() < sizeof r ? in.size() : sizeof r);
        SetCurrentPosTrackRec(&r);
        AddPositionTrackerRow(h, 1);
        // r is local to this call, so the current-record pointer must not keep its address after
        // the row is made.
        SetCurrentPosTrackRec(nullptr);
        tdWinTableRec* t = WtFromWindow(FindWindowExA(h, nullptr, "WinTbl", nullptr));
        for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
            POSITRAC p;
            if (WtDo(t, WT_ROW_READAT, i, &p) < 0) throw std::runtime_error("a row does not read back");
            Ended(p.szOpenOrderNo, "OrderNo In");
            Ended(p.Symbol, "Symbol");
            Ended(p.szPosition, "Position");
            Ended(p.szOpenPrice, "Price In");
            Ended(p.szCloseOrderNo, "Order Out");
            Ended(p.szClosePrice, "Price Out");
            Ended(p.szAccount, "Account");
        }
        WtClearRows(t, 0);
        return true;
    };
    v.push_back(e);

    Entry b;
    b.shape = SHAPE_BINARY;
    b.name = "block586.counters";
    std::string seed(312, '\0');
    const int32_t anCounts[] = {12, 3, 4200, 10};
    // Four 4-byte counts fill offsets 60 to 75; the four 8-byte totals below fill 80 to 111.
    memcpy(&seed[60], anCounts, sizeof anCounts);
    const double adTotals[] = {1, 2, 1540, 2149};
    memcpy(&seed[80], adTotals, sizeof adTotals);
    // With all bits set, a signed integer field reads as -1 and a double as NaN.
    b.seeds = {seed, std::string(312, '\xFF')};
    b.run = [](const std::string& in) {
        std::string block(312, '\0');
        memcpy(&block[0], in.data(), in.size() < block.size() ? in.size() : block.size());
        SetAccountTotals(0, block.data());
        if (ShowTradeCounters(TrackerHost(), block.data()) != 1) throw std::runtime_error("no counters shown");
        for (int nPane : {6795, 6796, 6797}) {
            const char* psz = GetStatusPaneText(nPane);
            if (!psz || strlen(psz) > 20) throw std::runtime_error("a counter text beyond its number");
        }
        return true;
    };
    v.push_back(b);
}

} // namespace robust
