// Time and Sales: the server's message 120 (an answer's prints) read into the feed's update record
// and handed to a live Time and Sales window, which checks every print it is handed; Top Ten: the
// server's message 18, plain or packed, into the list buffer, and its lists file "texch.tab".
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../RorUru64/src/WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/Frame.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "news/TimeSalesFiles.h"
#include "news/TimeSalesPrints.h"
#include "news/TimeSalesRecords.h"
#include "news/TimeSalesWindow.h"
#include "news/TopTenFiles.h"
#include "news/TopTenList.h"
#include "news/TopTenRows.h"
#include "news/TradeSummaryWindow.h"
#include "frame/ViewRegistry.h"
#include "toolkit/VfmFile.h"
#include "toolkit/VfmPack.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Turns byte inputs into calls on the feed handlers, the file loaders and live windows, and throws
// when a result breaks a rule. Framed inputs go through PumpFramesOfType to a handler; file inputs
// are first written to disk under the name the loader opens. Each run returns whether its input
// was accepted, so a refused input is no failure. The helpers build the seeds from the same record
// structs the readers use. TargetProc and the print entry's run share s_fault, which the run
// clears before pumping and reads afterwards.
std::string s_fault;

// The print is read from the global g_FeedEvent, not from the message parameters. A broken rule is
// only noted here, because a C++ exception must not cross the system's window call; the run throws
// it later. The bounded strnlen keeps a field without its zero from being read past its end, and
// such a field then counts as its full size. If several rules break, the last one noted wins.
LRESULT CALLBACK TargetProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_TSPRINT) {
        if (strnlen(g_FeedEvent.szSymbol, sizeof g_FeedEvent.szSymbol) > 19) s_fault = "a symbol past 19 characters";
        if (strnlen(g_FeedEvent.szMmid, sizeof g_FeedEvent.szMmid) > 15) s_fault = "a market maker past 15 characters";
        if (strnlen(g_FeedEvent.szExchange, sizeof g_FeedEvent.szExchange) > 11) s_fault = "a region past 11 characters";
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// Made on first use and then kept, so every answer built in this process carries the same handle.
// The window has no visible style and is never shown. It is registered as a Time and Sales window
// before its handle is given out.
HWND Target() {
    static HWND s_h;
    if (s_h) return s_h;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdRobustTas";
    RegisterClassA(&wc);
    s_h = CreateWindowA("KdRobustTas", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    RegisterTimeSalesWindow(s_h);
    return s_h;
}

// Hands each frame of the type to the handler as the quote pump does: the frame as received, its
// type, length and as many bytes. False when there was none.
bool PumpFramesOfType(const std::string& in, int nWant, void (*pfn)(const char*)) {
    bool bTaken = false;
    for (const auto& f : SplitFrames(in)) {
        // The type is little-endian, and both bytes go through unsigned char so that a byte of
        // 0x80 or more does not extend its sign over the result. Only the low 11 bits are
        // compared: 0x0878 masked with 0x7FF is 0x78, so it too passes as 120.
        int nType = static_cast<unsigned char>(in[f.first]) | (static_cast<unsigned char>(in[f.first + 1]) << 8);
        if ((nType & 0x7FF) != nWant) continue;
        pfn(in.data() + f.first);
        bTaken = true;
    }
    return bTaken;
}

// The 4-byte head is the type and then the length of the body alone, not counting the head. The
// length is 16 bits wide, so a body must stay below 65536 bytes or the stored length wraps.
std::string Frame(const std::string& body) {
    uint16_t w[2] = {MSG_TIME_SALES, static_cast<uint16_t>(body.size())};
    return std::string(reinterpret_cast<const char*>(w), 4) + body;
}

// nCount goes into the head as given and is not derived from the prints, so a caller must keep the
// two in step if it wants a consistent answer. The window handle fits the 32-bit field because
// Windows handles have only 32 significant bits, even in a 64-bit process.
std::string Answer(const char* pszSymbol, int nType, int nEnd, const std::string& prints, int nCount) {
    tdTimeSalesMsgHead h = {};
    h.cRecordType = static_cast<uint8_t>(nType);
    lstrcpynA(h.szSymbol, pszSymbol, sizeof h.szSymbol);
    h.nPrints = nCount;
    h.nEnd = nEnd;
    h.hTarget = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(Target()));
    return Frame(std::string(reinterpret_cast<const char*>(&h), sizeof h) + prints);
}

// The kind picks the member that is filled: pszMmid is ignored for a trade, and any other kind is
// filled as a quote. The whole record is returned either way, so prints can be joined end to end.
// lstrcpynA cuts a long market maker and still ends it.
std::string Print(int nKind, int nTime, int nCond, const char* pszMmid) {
    tdTimeSalesPrint p = {};
    p.cKind = static_cast<uint8_t>(nKind);
    p.nTime = nTime;
    if (nKind == TS_PRINT_TRADE) {
        p.trade.nSize = 300;
        p.trade.fPrice = 10.25f;
        p.trade.wSaleCondition = static_cast<uint16_t>(nCond);
        p.trade.cExchange = 'q';
    } else {
        p.quote.fBid = 10.2f;
        p.quote.nBidSize = 3;
        p.quote.fAsk = 10.3f;
        p.quote.nAskSize = 4;
        p.quote.wQuoteCondition = static_cast<uint16_t>(nCond);
        lstrcpynA(p.quote.szMmid, pszMmid, sizeof p.quote.szMmid);
        p.quote.cExchange = 'q';
    }
    return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

// A real Time and Sales window, opened once on the harness's frame; its requests go nowhere.
HWND TimeSalesView() {
    static HWND s_h;
    // An input's command may have closed the window, so a kept handle is tested before reuse and a
    // new window is opened when it is gone.
    if (s_h && IsWindow(s_h)) return s_h;
    if (!MakeDeskFrame()) return nullptr;
    if (!QBuf) StartFeedClient();
    static bool s_bClasses;
    if (!s_bClasses) {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        s_bClasses = true;
    }
    // Set before the window opens, so that a request made during the opening already meets this
    // stub, which reports success.
    g_Host.pfnSendFeedRequest = [](const void*) { return 1; };
    s_h = OpenTimeSales(g_hMDIClient, 0, const_cast<char*>("IBM"));
    return s_h;
}

} // namespace

// Building the seeds already has effects: Answer creates the target window, and the record file
// seed is written to disk, read back and deleted.
void AddTimeSalesEntries(std::vector<Entry>& v) {
    Entry e;
    e.name = "feed.tsales120";
    std::string prints = Print(3, 93001, 8, "") + Print(2, 93002, 9, "") + Print(2, 93003, 41, "GSCO") +
                         Print(2, 93004, 40, "") + Print(3, 93005, 131, "");
    // The first seed is one answer spread over two frames, with nEnd 0 and then 1; the others are
    // single frames with nEnd 1.
    e.seeds = {Answer("IBM", 10, 0, prints, 5) + Answer("IBM", 10, 1, Print(3, 93006, 208, ""), 1),
               Answer("ABCD#", 11, 1, prints, 5), Answer("XYZ", 13, 1, prints, 5)};
    e.run = [](const std::string& in) {
        // Without this, a fault noted for an earlier input would be blamed on the present one.
        s_fault.clear();
        Target();
        bool bTaken = PumpFramesOfType(in, MSG_TIME_SALES, OnTimeSalesRecord);
        if (!s_fault.empty()) throw std::runtime_error(s_fault);
        return bTaken;
    };
    v.push_back(e);

    Entry tt;
    tt.name = "feed.topten18";
    tdTopTenMsg m = {};
    m.nType = MSG_TOP_TEN;
    m.nLength = TOP_TEN_BODY;
    lstrcpynA(m.szListName, "Int3 Most Active", sizeof m.szListName);
    const char* const kSymbols[] = {"IBM", "MSFT", "", "ORCL", "A"};
    for (int i = 0; i < 5; ++i) lstrcpynA(m.aszSymbols[i], kSymbols[i], TOP_TEN_SYMBOL_BYTES);
    std::string plain(reinterpret_cast<const char*>(&m), sizeof m);
    static const VfmLayout kLayout[] = {11, -20, -20, -20, -20, -20, -20, -20, -20, -20, -20, -20};
    // The buffer starts at the packer's bound plus 4 and is then cut to the length the packer
    // returns, so no unused zeros trail the frame. The last seed joins both forms, which makes the
    // run split them again.
    std::string packed(VfmPackedBound(kLayout) + 4, '\0');
    packed.resize(VfmPackRecord(&packed[0], plain.data(), kLayout));
    tt.seeds = {plain, packed, plain + packed};
    tt.run = [](const std::string& in) {
        return PumpFramesOfType(in, MSG_TOP_TEN, [](const char* p) { StoreTopTenRecord(p); });
    };
    // Inspects the list buffer the run left behind; an empty string means no fault. A strnlen
    // result equal to the field's size means no zero was found in it.
    tt.check = [] {
        const tdTopTenMsg& l = TopTenList();
        if (strnlen(l.szListName, sizeof l.szListName) >= sizeof l.szListName) return std::string("a list name without its end");
        for (const auto& sz : l.aszSymbols)
            if (strnlen(sz, TOP_TEN_SYMBOL_BYTES) >= TOP_TEN_SYMBOL_BYTES) return std::string("a symbol without its end");
        return std::string();
    };
    v.push_back(tt);

    // The Top Ten window's lists and sort keys.
    Entry tab;
    tab.name = "file.texch";
    tab.shape = SHAPE_TEXT;
    // These cover a blank line, a sort key without a name, cut-off key words, a 300-character
    // name, a field the callback refuses and a last line without its end.
    tab.seeds = {"NYSE Most Active     TT_SORT_DESC 16088\r\nGainers\r\nTT_SORT_ASC 16706\r\n\r\n",
                 "Losers TT_SORT_A\nTT_SORT_D 1\n" + std::string(300, 'L') + " TT_SORT_DESC 99999999\n",
                 "OTCBB Most Active TT_SORT_DESC 16088"};
    tab.run = [](const std::string& in) {
        WriteWholeFile("texch.tab", in);
        // The callback stands in for the field table and knows two fields only, so any other field
        // in a returned key is a fault.
        std::vector<TopTenListEntry> lists =
            ReadTopTenExchangeList("texch.tab", [](int nField, void*) { return nField == 16088 || nField == 16706; }, nullptr);
        for (const TopTenListEntry& e : lists) {
            if (e.sName.empty() || e.sName.size() > 63) throw std::runtime_error("a list name empty or past 63 characters");
            int nField = TopTenSortField(e.dwKey), nDirection = TopTenSortDirection(e.dwKey);
            // A key must be wholly absent or wholly present. Field 16088 without a direction fails
            // the direction test, and field -1 with a direction fails the field test.
            bool bNone = nField == -1 && nDirection == TT_SORT_NONE;
            if (!bNone && nField != 16088 && nField != 16706) throw std::runtime_error("a key on a field the table lacks");
            if (!bNone && nDirection != TT_SORT_ASCENDING && nDirection != TT_SORT_DESCENDING)
                throw std::runtime_error("a key without a direction");
        }
        return !lists.empty();
    };
    v.push_back(tab);

    // A window's ".tos" record file: the keyed record file's bytes, its one record read into the
    // window's blocks (another length gives the global ones); the texts stay inside their fields.
    Entry tos;
    tos.name = "file.tsales.tos";
    tos.shape = SHAPE_BINARY;
    {
        // The seed comes from the real writer, so it follows the record's current layout. The
        // window number 0x4242 becomes the file name as eight hex digits.
        tdViewParamsRec p = *TimeSalesSystemParams();
        tdTimeSalesRequestRec r = {};
        r.nEntriesBack = 100;
        lstrcpynA(r.szStartTime, "09:30", sizeof r.szStartTime);
        SaveTimeSalesParams(0x4242, &p, &r);
        tos.seeds = {ReadWholeFile("00004242.tos")};
        DeleteFileA("00004242.tos");
    }
    tos.run = [](const std::string& in) {
        WriteWholeFile("00004242.tos", in);
        tdViewParamsRec p = {};
        tdTimeSalesRequestRec r = {};
        int n = LoadTimeSalesParams(0x4242, &p, &r);
        if (strnlen(r.szStartTime, sizeof r.szStartTime) >= sizeof r.szStartTime ||
            strnlen(r.szStartDate, sizeof r.szStartDate) >= sizeof r.szStartDate ||
            strnlen(r.szEndTime, sizeof r.szEndTime) >= sizeof r.szEndTime || strnlen(p.szFace, sizeof p.szFace) >= sizeof p.szFace)
            throw std::runtime_error("a text without its end");
        // Loading has to use the file up, whether or not its record was accepted.
        if (GetFileAttributesA("00004242.tos") != INVALID_FILE_ATTRIBUTES) throw std::runtime_error("the file was kept");
        return n == TS_LOAD_RECORD;
    };
    v.push_back(tos);

    // The Top Ten window's ".tt" block file.
    Entry ttf;
    ttf.name = "file.topten.tt";
    ttf.shape = SHAPE_BINARY;
    ttf.seeds = {std::string(reinterpret_cast<const char*>(TopTenGlobalParams()), sizeof(tdViewParamsRec))};
    ttf.run = [](const std::string& in) {
        WriteWholeFile("00004444.tt", in);
        tdViewParamsRec p = {};
        bool bFallback = false;
        LoadTopTenParams(0x4444, &p, &bFallback);
        if (strnlen(p.szFace, sizeof p.szFace) >= sizeof p.szFace) throw std::runtime_error("a face name without its end");
        // The block starts zeroed, so this also catches a loader that refuses the file but leaves
        // the block unfilled instead of falling back to usable values.
        if (p.nWord137 == 0) throw std::runtime_error("an invalid block taken");
        return !bFallback && in.size() >= sizeof p;
    };
    v.push_back(ttf);

    // The Trade Summary window's "TradeSum.cfg", read by a real window as it opens.
    Entry tsum;
    tsum.name = "file.tradesum";
    tsum.shape = SHAPE_BINARY;
    tsum.seeds = {std::string(792, '\0'), std::string(100, 'x')};
    tsum.nHangSeconds = 60;
    tsum.run = [](const std::string& in) {
        // The file and the host hooks must be in place before the window opens, since it reads the
        // file while opening.
        WriteWholeFile("TradeSum.cfg", in);
        if (!MakeDeskFrame()) throw std::runtime_error("no frame");
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        HWND h = OpenTradeSummary(g_hMDIClient);
        if (!h) throw std::runtime_error("no Trade Summary window");
        char sz[64] = "";
        GetDlgItemTextA(h, IDC_TSUM_NET, sz, sizeof sz);
        // The text is fetched before the window goes, and the window goes before the test can
        // throw, so a failure leaves none open. The total has to read 0.00 whatever the file held.
        DestroyWindow(h);
        if (strcmp(sz, "0.00") != 0) throw std::runtime_error("the net total is not shown");
        return in.size() >= 792;
    };
    v.push_back(tsum);

    // The command link's commands to a Time and Sales window (message 5994): the number, its
    // terminator and the parameters.
    Entry link;
    link.name = "tsales.linkcommand";
    link.shape = SHAPE_TEXT;
    // The explicit lengths keep the zero inside the string: 2 digits, the zero and 4 letters make
    // 7. Parameters that begin with a digit are joined separately, because "\0" followed by "20"
    // would be read as the single octal escape \020.
    link.seeds = {std::string("02\0MSFT", 7), std::string("54\0", 3), std::string("28\0", 3), std::string("29\0", 3),
                  std::string("02\0", 3) + std::string(60, 'S') + ",X", std::string("52\0", 3) + "1,0,1",
                  std::string("52\0", 3) + "1,1,1,1,1," + std::string(90, 'M'),
                  std::string("53\0", 3) + "20240102,09:30,16:00,7000,1"};
    link.run = [](const std::string& in) {
        HWND h = TimeSalesView();
        if (!h) throw std::runtime_error("no Time and Sales window");
        // The command block: the text as sent, with room for its ends.
        std::string block = in + std::string(4, '\0');
        // The added zeros give an input of just "02" both its terminator and an empty parameter
        // text. SendMessageA returns only after the window has handled the command, so the local
        // block lives long enough.
        return SendMessageA(h, WM_COMMAND, 5994, reinterpret_cast<LPARAM>(block.c_str())) == 1;
    };
    // TimeSalesView reopens a window the input closed, so the symbol tested may be the new
    // window's.
    link.check = [] {
        HWND h = TimeSalesView();
        if (!h) return std::string("the window is gone");
        if (strnlen(TimeSalesSymbol(h), 30) >= 30) return std::string("a symbol past its field");
        return std::string();
    };
    v.push_back(link);
}

} // namespace robust
