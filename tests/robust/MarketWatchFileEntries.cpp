// The Market Watch's files: "mwcurrent.def" (a table settings block and its names section) with
// "mwcurrent.cfg" (the position section) read into a hidden Market Watch table as a layout
// restore reads them, and "MWCurrent.mw" (the raw colour block). The position and colour files
// are gone after the read; names stay within their 15 characters.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "quotes/MarketWatch.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

tdWinTableRec* WatchTable() {
    static HWND s_h = nullptr;
    if (!s_h || !IsWindow(s_h)) {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        s_h = CreateWindowExA(0, "WinTbl", "MarketWatchTbl", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    }
    return s_h ? WtFromWindow(s_h) : nullptr;
}

bool Exists(const char* psz) { return GetFileAttributesA(psz) != INVALID_FILE_ATTRIBUTES; }

} // namespace

void AddMarketWatchFileEntries(std::vector<Entry>& v) {
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.marketwatch";
    e.seeds = {"[RorUru64]\r\nROWDATAIDF, 16052,1126,\r\nROWDATA, IBM,Blue,\r\nROWDATA, MSFT, ,\r\n\r\n"
               "[End Of WinTable]\r\n[Symbol Name]\r\nBig Blue\r\nA name far longer than fifteen\r\n\r\n",
               "[Symbol Name]\n\n\n[Market Watch]\nWindow X Position = 10\nWindow Width      = 300\n"};
    e.run = [](const std::string& in) {
        tdWinTableRec* t = WatchTable();
        if (!t) return false;
        WriteWholeFile("mwcurrent.def", in);
        WriteWholeFile("mwcurrent.cfg", in);
        tdViewSettingsRec s;
        memset(&s, 0, sizeof s);
        tdViewParamsRec p;
        MarketWatchBuiltInParams(&p);
        int n = LoadMarketWatchTable(t, 0, &s, &p);
        std::string fault;
        if (n < 0) fault = "a negative row count";
        // The settings file goes only when it loaded; the position file always.
        if (Exists("mwcurrent.cfg")) fault = "the position file was left behind";
        for (int i = 0; fault.empty() && i < n; ++i) {
            MarketWatchRow r;
            if (WtDo(t, WT_ROW_READ, i, &r) >= 0 && strnlen(r.szWatch, sizeof r.szWatch) > kMarketWatchNameChars)
                fault = "a watch name past 15 characters";
        }
        if (!memchr(p.szFace, 0, sizeof p.szFace)) fault = "an unterminated face name";
        DeleteFileA("mwcurrent.def");
        DeleteFileA("mwcurrent.cfg");
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);

    e = Entry();
    e.shape = SHAPE_BINARY;
    e.name = "file.mw";
    {
        tdViewParamsRec p;
        MarketWatchBuiltInParams(&p);
        e.seeds = {std::string(reinterpret_cast<const char*>(&p), sizeof p), "short"};
    }
    e.run = [](const std::string& in) {
        WriteWholeFile("MWCurrent.mw", in);
        tdViewParamsRec p;
        memset(&p, 0x55, sizeof p);
        LoadMarketWatchParams(&p, 0);
        bool bLeft = Exists("MWCurrent.mw");
        DeleteFileA("MWCurrent.mw");
        if (bLeft) throw std::runtime_error("the colour file was left behind");
        if (in.size() >= sizeof p && memcmp(&p, in.data(), sizeof p) != 0)
            throw std::runtime_error("a whole colour block was not taken");
        return true;
    };
    v.push_back(e);
}

} // namespace robust
