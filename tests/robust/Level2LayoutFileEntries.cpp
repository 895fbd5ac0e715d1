// The Level II layout window file ("<layout><number>.L2"): a parameter block, the display
// options, a trade defaults record and the fundamental field list, read the way a window
// restored from a layout reads it.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "defaults/TdFile.h"
#include "defaults/TradeDefaults.h"
#include "level2/Level2Data.h"
#include "level2/Level2Window.h"
#include "robust/RobustEntries.h"
#include "toolkit/ViewRecords.h"

namespace robust {

namespace {

std::string s_fault;

std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// A file as a save writes it: a block of colours, options with a few fields set, the program's
// trade defaults and an empty field list.
std::string SavedSeed() {
    BYTE abParams[kViewParamsSize];
    memset(abParams, 0x5A, sizeof abParams);
    tdLevel2Options o = {};
    o.nDisplayMontage = 1;
    o.nExcludeMMs = 1;
    o.wStyle = 3;
    std::string s = Bytes(abParams, sizeof abParams) + Bytes(&o, sizeof o);
    // The trade defaults as the window stores them: untranslated, through the store's writer.
    TradeDefaults t;
    TdSetProfileName(&t, "Desk");
    {
        TdFile f;
        if (f.OpenWrite("RBSTL2TD.def", false)) {
            TradeDefaultsWrite(&t, &f);
            f.Commit();
        }
    }
    s += ReadWholeFile("RBSTL2TD.def");
    DeleteFileA("RBSTL2TD.def");
    char abList[8 + 3 * 120] = {'0'};
    return s + Bytes(abList, sizeof abList);
}

} // namespace

void AddLevel2LayoutFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "file.l2layout";
    e.shape = SHAPE_BINARY;
    e.seeds = {SavedSeed(), std::string(kViewParamsSize + 1060, '\0')};
    e.run = [](const std::string& in) {
        s_fault.clear();
        HANDLE f = CreateFileA("RBST7.L2", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write the input file");
        DWORD n = 0;
        WriteFile(f, in.data(), static_cast<DWORD>(in.size()), &n, nullptr);
        CloseHandle(f);
        // Guards on both sides of each block: a reader that writes past one shows.
        struct Guarded {
            BYTE abBefore[16];
            BYTE abParams[kViewParamsSize];
            tdLevel2Options Options;
            BYTE abAfter[16];
        } g;
        memset(&g, 0xEE, sizeof g);
        TradeDefaults t;
        int nBlocks = ReadLevel2LayoutWindowFile("RBST7.L2", g.abParams, &g.Options, &t);
        DeleteFileA("RBST7.L2");
        for (BYTE b : g.abBefore)
            if (b != 0xEE) s_fault = "written before the parameter block";
        for (BYTE b : g.abAfter)
            if (b != 0xEE) s_fault = "written past the options";
        if (nBlocks < 0 || nBlocks > 3) s_fault = "blocks " + std::to_string(nBlocks);
        if (nBlocks == 3 && !TdProfileName(&t)[0]) s_fault = "trade defaults read without a profile name";
        if (nBlocks == 3 && TradeDefaultsSize(&t) <= 0) s_fault = "trade defaults of no size";
        return nBlocks == 3;
    };
    e.check = [] { return s_fault; };
    v.push_back(e);
}

} // namespace robust
